/*
 * Runs twenty blocks through waiting, shaking, release and falling, while the subclass supplies
 * the player's height, the end of the shake, the release and the fall itself. Init caches each
 * block's mesh, bone and collision part by index; RunParts latches a trigger per block and hands
 * the triggered ones to RunPart, which drives state, pad rumble and glow. This class calls neither
 * RunParts nor SwitchCollider itself, so whoever updates the object each frame must.
 */
#include "gimmick/gm05/cStepBlocksObj.h"

#include "hit/cColliderSet.h"
#include "hit/cHitScr.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFlags.h"
#include "obj/PadVibration.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float kCapsuleRadius = 60.0f;
constexpr float kCapsuleTop = 50.0f, kCapsuleBottom = -40.0f;
constexpr std::uint32_t kPartFlagsOff = 32;
constexpr float kGlowFrames = 60.0f;

} // namespace

int cStepBlocksObj::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadBank();
    mesh = CreateCollisionFromPack(0, -1, 1);
    if (mesh != nullptr)
        mesh->ClearFlagsChain(kPartFlagsOff);
    PlayerCapsule = cColliderSet::CreateBoneCapsuleAlong(&hitOwner, -1, kCapsuleRadius, D3DXVECTOR3(0.0f, 1.0f, 0.0f),
                                                         kCapsuleTop, kCapsuleBottom, 0, 0);
    Stopped = 0;
    Halted = 0;
    UpdateMatrices();
    for (int i = 0; i < kBlocks; ++i) {
        PartTriggered[i] = 0;
        PartFallSpeed[i] = 0.0f;
        PartState[i] = kWaiting;
        PartTimer[i] = 0.0f;
        PartGlow[i] = 1.0f;
        // The buffer holds exactly three characters and the terminator: i = 0 gives D01, i = 19
        // gives D20.
        char name[4];
        std::snprintf(name, sizeof name, "D%02d", i + 1);
        blockMesh_[i] = FindMesh(name);
        blockBone_[i] = GetBone(i + 1);
        // Without a collision mesh the part stays null, and Rumble then does nothing for the
        // block.
        blockPart_[i] = mesh != nullptr ? mesh->FindPartByBone(i + 1) : nullptr;
    }
    InitMarkers();
    for (int i = 0; i < kBlocks; ++i)
        TintPart(i, PartGlow[i]);
    StartStandingEffect();
    UpdateMatrices();
    return 1;
}

void cStepBlocksObj::TintPart(int i, float g)
{
    cModelMesh* m = i >= 0 && i < kBlocks ? blockMesh_[i] : nullptr;
    if (m == nullptr)
        return;
    // Blends from plain white at g = 0 to (3, 1.5, 0.75) at g = 1; g = 0.5 gives (2, 1.25, 0.875).
    // The mesh keeps its alpha.
    const float rest = 1.0f - g;
    m->SetColor(3.0f * g + rest, 1.5f * g + rest, 0.75f * g + rest, m->GetAlpha());
    m->SetUvScroll2(g, 2.0f * g);
}

void cStepBlocksObj::SwitchCollider()
{
    if (PlayerCapsule == nullptr)
        return;
    // Waiting and shaking sort below kReleased, so one such block is enough to keep the capsule
    // on.
    const bool standing = std::any_of(std::begin(PartState), std::end(PartState),
                                      [](std::uint32_t s) { return s < kReleased; });
    if (standing)
        PlayerCapsule->EnableChain();
    else
        PlayerCapsule->DisableChain();
}

void cStepBlocksObj::PostUpdate()
{
    if (!ObjFlags::OthersHeld())
        UpdateMatrices();
}

void cStepBlocksObj::Release()
{
    ReleaseMarkers();
    SetMeshFlag8(1);
    cGimmickObj::Release();
}

void cStepBlocksObj::Rumble(int i, const cModelNode& bone) const
{
    // The ground mesh is compared by pointer with the block's own part, so one block at most
    // matches the player's footing.
    if (gPlayer == nullptr || blockPart_[i] == nullptr || gPlayer->groundMesh != blockPart_[i])
        return;
    const D3DXVECTOR4 p(bone.world._41, bone.world._42, bone.world._43, 1.0f);
    const cPlayerView* view = MainPlayerView();
    if (view != nullptr && view->IsGrounded() != 0)
        PadVibrateAtPosition(3, 15, &p, 0, 0, 1.0f);
    else
        PadVibrateAtPosition(1, 10, &p, 0, 0, 1.0f);
}

void cStepBlocksObj::RunParts()
{
    for (int i = 0; i < kBlocks; ++i) {
        if (IsPartEnabled(i) == 0)
            continue;
        cModelNode* bone = blockBone_[i];
        // Stopped blocks new triggers only; a block already triggered goes on shaking and falling.
        if (Stopped == 0 && PartTriggered[i] == 0 && gPlayer != nullptr && bone != nullptr) {
            if (PlayerHeight() > bone->world._42)
                PartTriggered[i] = 1;
            PartGlow[i] = 1.0f;
            TintPart(i, 1.0f);
        }
        if (PartTriggered[i] != 0 && gPlayer != nullptr && bone != nullptr)
            RunPart(i, *bone);
    }
}

void cStepBlocksObj::RunPart(int i, cModelNode& bone)
{
    // The bone's world place holds through the step: the fall moves its
    // local translation only.
    switch (PartState[i]) {
    case kWaiting:
        // Falls through so that the shake's first frame is already counted: the timer leaves this
        // frame at timeScale, not 0.
        PartState[i] = kShaking;
        PartTimer[i] = 0.0f;
        OnShakeStart(i);
        [[fallthrough]];
    case kShaking:
        PartTimer[i] += timeScale;
        // The release waits for the next frame, whose pass then runs OnRelease and the first Fall
        // together.
        if (ShakeDone(i) != 0)
            PartState[i] = kReleased;
        Rumble(i, bone);
        break;
    case kReleased:
        PartState[i] = kFalling;
        PartFallSpeed[i] = 0.0f;
        OnRelease(i);
        [[fallthrough]];
    case kFalling:
        if (PartTimer[i] <= kRumbleFrames)
            Rumble(i, bone);
        Fall(i, bone);
        break;
    default:
        break;
    }
    // At timeScale 1 the glow loses 1/60 a frame, so it is gone after about 60 frames; the clamp
    // holds it at 0 from then on.
    PartGlow[i] = std::clamp(PartGlow[i] - timeScale / kGlowFrames, 0.0f, 1.0f);
    TintPart(i, PartGlow[i]);
}
