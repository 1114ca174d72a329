/*
 * Turns an object about y between two angles, either by its own step machine or under the control
 * of a crank. PreUpdate drains the command queue before it runs TurnStep, so a queued call takes
 * effect in the same pass. BeginCrankTurn has to come first in a crank turn, because SetCrankTurn
 * and EndCrankTurn work from the start angle and span it stores.
 */
#include "gimmick/gm03/gm0322.h"

#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// The attribute bit of each slot.
constexpr int kSlotBits[4] = {2, 3, 0, 1};
// With the eye's x between 33.0 and 40.6, neither of these two meshes may fade.
constexpr int kMeshNear = 17, kMeshFar = 18;
constexpr float kNearX = 40.6f, kFarX = 33.0f;

} // namespace

int gm0322::Init()
{
    if (InitModel() == 0)
        return 0;
    collision = CreateCollisionFromPack(0, -1, 1);
    SetHitMesh(collision);
    // Index 0, whose first turn goes to the angle 0; placed at 0 already it
    // starts at 1, so that the first turn goes to pi (and does not stand).
    turnIndex = std::fabs(WrapAngle(Angles().y - kAngles[1])) < 1e-4f ? 1 : 0;
    targetAngle = kAngles[turnIndex];
    turnStep = kTurnIdle;
    SetBatchValue(1);
    UpdateMatrices();
    const int meshes = GetMeshCount();
    for (int i = 0; i < kMaxFadeMeshes; ++i) {
        meshFadeFlags[i] = 0;
        char name[32] = {};
        if (cModelMesh* mesh = i < meshes ? GetMesh(i) : nullptr) {
            mesh->GetName(name, sizeof name);
            meshFadeFlags[i] = std::strstr(name, "AON") != nullptr ? 1 : 0;
        }
    }
    sinkFlag = 0;
    return 1;
}

void gm0322::PreUpdate()
{
    ObjCommandQueue::DrainInto(*this);
    TurnStep();
    ClearLastHit();
    if (sinkFlag == 0)
        return;
    D3DXVECTOR4& s = Scale();
    // Shrinks by 0.5% a frame while dropping 0.01, then stays pinned at 0.01 and stops dropping.
    // From scale 1 that takes about 780 frames.
    if (s.x < 0.02f) {
        s.x = s.y = s.z = 0.01f;
    } else {
        Position().y -= 0.01f;
        s = D3DXVECTOR4(s.x * 0.995f, s.y * 0.995f, s.z * 0.995f, s.w * 0.995f);
    }
}

void gm0322::ApplyCommand(std::int32_t command, std::int32_t value)
{
    switch (command) {
    case kCmdBeginCrankTurn: BeginCrankTurn(); break;
    case kCmdSetCrankTurn: SetCrankTurn(std::bit_cast<float>(value)); break;
    case kCmdEndCrankTurn: EndCrankTurn(value & 1, (value & 2) != 0 ? 1 : 0); break;
    case kCmdSetSlotAttr: SetSlotAttr(value & 0xff, (value >> 8) & 1); break;
    default: break;
    }
}

void gm0322::StartTurnTo(int index)
{
    turnIndex = index & 1;
    targetAngle = kAngles[turnIndex];
    turnStep = kTurnStart;
}

void gm0322::TurnStep()
{
    float& y = Angles().y;
    switch (turnStep) {
    case kTurnStart:
        turnRate = kTurnRate;
        crankStart = y;
        // A quarter turn ahead gives 1.5708 / 0.004363323, about 360 frames.
        framesLeft = WrapAngle(targetAngle - y) / turnRate;
        turnStep = kTurnRunning;
        [[fallthrough]];
    case kTurnRunning:
        framesLeft -= timeScale;
        if (framesLeft < 0.0f) {
            turnStep = kTurnFinish;
            framesLeft = 0.0f;
        }
        y = WrapAngle(y + turnRate);
        break;
    case kTurnFinish:
        // Lands exactly on the target, dropping the rounding left by the repeated additions.
        y = targetAngle;
        turnStep = kTurnIdle;
        break;
    default:
        break;
    }
}

void gm0322::BeginCrankTurn()
{
    turnIndex = (turnIndex + 1) & 1;
    targetAngle = kAngles[turnIndex];
    crankStart = Angles().y;
    // The span is unsigned, so the sign of the crank's t picks the direction: from angle 0 with
    // span pi, t = -0.5 gives -pi/2.
    crankSpan = std::fabs(WrapAngle(targetAngle - crankStart));
}

void gm0322::SetCrankTurn(float t)
{
    // The value arrives as raw float bits, so an infinity or NaN is dropped before it reaches the
    // angle.
    if (std::isfinite(t))
        Angles().y = crankSpan * t + crankStart;
}

void gm0322::EndCrankTurn(int done, int positive)
{
    // An undone turn restores the start angle and takes back the index flip made by
    // BeginCrankTurn.
    if (done == 0) {
        Angles().y = crankStart;
        turnIndex = (turnIndex + 1) & 1;
        return;
    }
    Angles().y = targetAngle;
    if (positive != 0)
        return;
    // Back two (three from -pi/2) on the two angles.
    const int back = crankStart == -kPi / 2.0f ? 3 : 2;
    // The + 2 is needed because % keeps the sign of a negative left side: index 0 back 3 gives -1,
    // then 1, while back 2 returns to 0.
    turnIndex = ((turnIndex - back) % 2 + 2) % 2;
    Angles().y = kAngles[turnIndex];
}

void gm0322::SetHitAttr(int on, int bit)
{
    if (collision == nullptr)
        return;
    if (on != 0)
        collision->SetAttrBitChain(bit);
    else
        collision->ClearAttrBitChain(bit);
}

void gm0322::SetSlotAttr(int slot, int on)
{
    if (static_cast<unsigned>(slot) < 4u)
        SetHitAttr(on, kSlotBits[slot]);
}

bool gm0322::MeshMayFade(int mesh, const D3DXVECTOR3& eyeLocal)
{
    if (mesh == kMeshNear)
        return eyeLocal.x >= kNearX;
    if (mesh == kMeshFar)
        return eyeLocal.x <= kFarX;
    return true;
}

void gm0322::UpdateFade()
{
    if (GameFlags::Test(ObjFlags::kAppWord, 0x40400000u)) {
        cModel::SetFadeAlpha(1.0f);
        return;
    }
    FadeMeshes();
}

void gm0322::FadeMeshes()
{
    ObjOcclusionFade::cSight sight;
    cModelNode* bone = GetBone(1);
    if (bone == nullptr || !ObjOcclusionFade::CurrentSight(&sight))
        return;
    ObjOcclusionFade::FadeFlaggedMeshes(*this, sight, bone->world, meshFadeFlags, kMaxFadeMeshes, kFadeStep,
                                        &MeshMayFade);
}
