/*
 * Plays a body through one of a few fixed set pieces: StartSetPiece picks the place, motion and
 * action by number, and ActSweep or ActFade then moves the body by the motion's root. The main
 * object creates a second object of the same class as its companion, and alone carries the attack
 * spheres. In ActFade the gone mark ends the voices and effects and fades the body out, and the
 * main object passes that mark to its companion. Update sets the time scale first, as the
 * scrolling, timers and motion all use it.
 */
#include "gimmick/gm00/gm00d1.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "model/cModelMesh.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/SceneFlagStore.h"
#include "state/GameProgress.h"

#include <cmath>

namespace {

using BodyActions = ObjActionTable<gm00d1, gm00d1::kActionCount>;

// One step is 1.2 / 29, so the thickest sphere in BodyAttacks, at 29 steps, has a radius of 1.2.
constexpr float kBodyRadiusStep = 0.04137931f;
constexpr int kBodyAttackType = 407, kBodyAttackPower = 80;
constexpr std::uint32_t kBodyMotionFlags = 256;
constexpr int kBodySetPieceFar = 10;

struct cSetPiece {
    int value;
    D3DXVECTOR4 position;
    int action;
    const char* motion;
};
const cSetPiece kBodySetPieces[] = {
    {1, {-165.62050f, -23.790701f, -177.25110f, 1.0f}, 1, "gm00d1.dat\\gm00d1_010.mot"},
    {2, {-274.51080f, 200.66920f, -192.66700f, 1.0f}, 2, "gm00d1.dat\\gm00d1_020.mot"},
    {kBodySetPieceFar, {697.56000f, 723.15000f, 1110.6500f, 1.0f}, 3, "gm00d1.dat\\gm00d1_030.mot"},
};

const cSetPiece* FindSetPiece(int value)
{
    // The caller must handle null, which is the answer for 0 and for any number not in the table.
    for (const cSetPiece& p : kBodySetPieces)
        if (p.value == value)
            return &p;
    return nullptr;
}

} // namespace

cAtHit* gm00d1::Volume(int n) const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, n));
}

int gm00d1::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile("gm00d1.dat\\gm00d1.wmb", &wmbSize);
    const void* wtb = FindFile("gm00d1.dat\\gm00d1.wtb", &wtbSize);
    // The model is the one file Init cannot do without; a missing effect bank or collision is
    // passed over.
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    if (cHitScr* m = CreateCollisionFromPack(0, -1, 1))
        SetHitMesh(m);
    std::uint32_t size = 0;
    if (const void* bank = FindFile("gm00d1.dat\\gm00d1.eff", &size); bank != nullptr && size != 0)
        ObjRegisterEffectBank(kId, "gm00d1", bank, size);
    LoadSoundBank();
    gone = 0;
    voices[0] = voices[1] = 0;
    SetMeshFlag40(0);
    if (Role() == kRoleMain)
        ResetSceneValues();
    StartSetPiece();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    if (Role() == kRoleCompanion)
        SetAllBoneFlags(1);
    SetMeshFlag10(1);
    UpdateMatrices();
    // Seeds the last positions from the fresh matrices. Otherwise the first BodyAttacks would take
    // the jump from the old values as the body's movement.
    for (int i = 0; i < kBones; ++i)
        if (const cModelNode* b = GetBoneCount() > 0 ? GetBone(i) : nullptr)
            previousBones[i] = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    return 1;
}

void gm00d1::StartSetPiece()
{
    const cSetPiece* p = FindSetPiece(SetPiece());
    if (p == nullptr) {
        // Set piece 0 stays where it was placed; an unknown one at the
        // origin, its home left unset.
        homePosition = SetPiece() == 0 ? Position() : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        SetAction(kModeNormal, 0, 0, 0);
        return;
    }
    homePosition = p->position;
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
    Position() = p->position;
    motionName = p->motion;
    // Set piece 2 has a second motion for difficulties 0 and 1; the place and action stay the
    // same.
    if (p->value == 2 && gGameProgress.difficulty < 2)
        motionName = "gm00d1.dat\\gm00d1_021.mot";
    const bool main = Role() == kRoleMain;
    if (p->value == kBodySetPieceFar) {
        // These handles are kept because ActFade and Release stop the voices by them. The other
        // set pieces do not keep theirs.
        voices[0] = ObjSoundPlaySeOnObject("gm00d1", 2, this, 8);
        voices[1] = ObjSoundPlaySeOnObject("gm00d1", 4, this, -1);
        SetAction(kModeNormal, p->action, 0, 0);
        return;
    }
    if (main) {
        ObjSoundPlaySeOnObject("gm00d1", 2, this, 8);
        ObjSoundPlaySeOnObject("gm00d1", 4, this, -1);
    } else {
        ObjSoundPlaySeOnObject("gm00d1", 3, this, -1);
    }
    // The main object starts at step 0 and waits 60 frames; any other role enters at step 2 and
    // moves at once.
    SetAction(kModeNormal, p->action, main ? 0 : 2, 0);
}

void gm00d1::CreateChildren()
{
    // The companion is of this same class, so without the role test it would create a companion in
    // turn, and so on without end.
    if (Role() != kRoleMain)
        return;
    ObjSpawnInfo spawn;
    spawn.variant = kRoleCompanion;
    // Handing on the same word gives the companion the same set piece, and so the same place and
    // motion.
    spawn.spawnWordA = spawnWordA;
    spawn.position = Position();
    if (cObj* c = ObjManager::Create(kId, &spawn, -1))
        companion.Set(c);
}

void gm00d1::Release()
{
    for (std::uint32_t& v : voices)
        if (v != 0) {
            ObjSoundStop(v, 1.0f);
            // Zeroed here and in ActFade, so a voice is never stopped twice.
            v = 0;
        }
    ObjReleaseEffectBank(kId, 1);
    cRoomObj::Release();
    // The companion does not outlive the main object. The reference may already be empty, for
    // instance when none was created.
    if (cObj* c = companion.Get()) {
        c->Deactivate();
        c->Retire();
    }
    companion.Clear();
}

void gm00d1::ScrollTexture()
{
    static constexpr int kMeshes[4] = {0, 1, 4, 5};
    for (int k = 0; k < 4; ++k) {
        scroll[k] -= 0.06f * timeScale;
        // Keeps the offset from 0 up to 1: 0.02 less 0.06 is -0.04, which becomes 0.96.
        scroll[k] -= std::floor(scroll[k]);
        if (cModelMesh* m = GetMesh(kMeshes[k]))
            m->SetUvScroll(0.0f, scroll[k]);
    }
}

void gm00d1::Update()
{
    static constexpr BodyActions::Handler kTable[kActionCount] = {&gm00d1::ActHome, &gm00d1::ActSweep,
                                                                  &gm00d1::ActSweep, &gm00d1::ActFade};
    timeScale = timeScaleHandle.GetScale();
    ScrollTexture();
    const bool companionRole = Role() == kRoleCompanion;
    if (companionRole)
        if (cModelNode* b = GetBoneCount() > 0 ? GetBone(0) : nullptr)
            b->scale = D3DXVECTOR4(0.3f, 0.3f, 1.0f, b->scale.w);
    // The table has entries for 0 to 3 only, so a higher action falls back to ActHome instead of
    // indexing past the end.
    if (action > 3)
        action = 0;
    BodyActions::RunEntry(*this, kTable);
    if (companionRole)
        for (int i = 0; i < GetMeshCount(); ++i)
            if (cModelMesh* m = GetMesh(i))
                m->SetAlpha(CompanionAlpha());
    ApproachCues();
    UpdateMatrices();
}

void gm00d1::PostUpdate()
{
    if (!ObjFlags::OthersHeld())
        UpdateMatrices();
}

void gm00d1::ApproachCues()
{
    if (gone != 0)
        return;
    const D3DXVECTOR4 from = gPlayer != nullptr ? gPlayer->Position() : CameraManager::GetEye(0);
    if (Hw::Distance(from, Position()) > kApproach) {
        // Leaving the range arms the cues again, so they play once per approach and not on every
        // frame spent near.
        playerNear = 0;
        return;
    }
    if (playerNear != 0)
        return;
    const int role = Role();
    if (role == kRoleMain || (role >= 10 && role <= 12)) {
        ObjSoundPlaySeOnObject("gm00d1", 5, this, -1);
        ObjSoundPlaySeOnObject("gm00d1", 6, this, -1);
    } else if (role == kRoleCompanion) {
        ObjSoundPlaySeOnObject("gm00d1", 7, this, -1);
    }
    ++approachCues;
    playerNear = 1;
}

void gm00d1::BodyAttacks()
{
    if (Role() != kRoleMain)
        return;
    for (int k = 0; k < kBones; ++k) {
        // Bones 23, 0, 1, ... 22, the radii from 29 steps down to 6.
        const int bone = k == 0 ? kBones - 1 : k - 1;
        const float radius = static_cast<float>(29 - k) * kBodyRadiusStep;
        // Starts from the last position, so a bone that cannot be read counts as not having moved.
        D3DXVECTOR4 at = previousBones[bone];
        if (const cModelNode* b = GetBoneCount() > 0 ? GetBone(bone) : nullptr)
            at = D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
        D3DXVECTOR4 d(at.x - previousBones[bone].x, at.y - previousBones[bone].y, at.z - previousBones[bone].z, 0.0f);
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // Gives the sphere the bone's direction of travel at unit length: a move of (0, 3, 4)
        // becomes (0, 0.6, 0.8). A bone at rest passes a zero vector, which avoids dividing by
        // zero.
        if (len > 0.0f)
            d = D3DXVECTOR4(d.x / len, d.y / len, d.z / len, 0.0f);
        if (cAtHit* a = Volume(k)) {
            a->SetTypePower(kBodyAttackType, kBodyAttackPower, 0.0f);
            a->SetSphereDir(0, &hitOwner, at, radius, d);
            ++attacksArmed;
        }
        // Stored whether or not a volume was there, so the next direction always spans one call.
        previousBones[bone] = at;
    }
}

void gm00d1::PlaySetPieceMotion(float speed)
{
    // There is no motion name when the set piece was not found, and nothing is played then.
    if (motionName != nullptr)
        PlayMotionFile(motionName, 0.0f, 0.0f, speed, kBodyMotionFlags);
}

void gm00d1::ActHome()
{
    if (step == 0) {
        Position() = homePosition;
        step = 1;
    }
}

void gm00d1::ActSweep()
{
    switch (step) {
    case 0:
        timer = 60.0f;
        step = 1;
        return;
    case 1:
        timer -= timeScale;
        if (timer <= 0.0f)
            step = 2;
        return;
    case 2:
        Position() = homePosition;
        PlaySetPieceMotion(1.0f);
        if (Role() == kRoleMain && ObjHasEffectBank(kId) != 0)
            EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
        step = 3;
        // Falls through so that the motion already advances, and the attacks are set, on the frame
        // it starts.
        [[fallthrough]];
    default:
        SetMeshFlag8(0);
        motion.SetSpeed(timeScale);
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        BodyAttacks();
        return;
    }
}

void gm00d1::ActFade()
{
    // Once set, the mark stays, even if the scene flag is cleared later.
    if (gone == 0 && SceneFlagStore::Test(kGoneFlag, 1, -1) != 0)
        gone = 1;
    switch (step) {
    case 0:
        Position() = homePosition;
        // Started at speed 0 so that the update only poses the body; step 1 then runs it at the
        // time scale.
        PlaySetPieceMotion(0.0f);
        motion.Update();
        if (ObjHasEffectBank(kId) != 0)
            EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
        step = 1;
        return;
    case 1:
        SetMeshFlag8(0);
        motion.SetSpeed(timeScale);
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        BodyAttacks();
        // Tested after the motion, so even a mark set before the start lets step 1 run for one
        // frame.
        if (gone != 0)
            step = 2;
        return;
    case 2:
        EspManager::EndByKey(kFadeFrames, 0, this, 0);
        for (std::uint32_t& v : voices)
            if (v != 0) {
                ObjSoundStop(v, 1.0f);
                v = 0;
            }
        fadeTimer = kFadeFrames;
        // The fade starts from the current alpha, so a body that is already half transparent does
        // not jump to full first.
        fadeBase = GetAlpha();
        // The companion notices the mark in its own ActFade and runs the same fade from there.
        if (auto* c = dynamic_cast<gm00d1*>(companion.Get()))
            c->gone = 1;
        HwDebugPrint("[gm00d1] fades\n");
        step = 3;
        return;
    default:
        // Held at 0 so that the alpha cannot go negative. With half the time left the alpha is
        // half of fadeBase.
        fadeTimer = std::fmax(fadeTimer - timeScale, 0.0f);
        SetAlpha(fadeBase * fadeTimer / kFadeFrames);
        if (fadeTimer <= 0.0f)
            HideAllMeshes();
        // The motion plays on during the fade, but without root motion or attacks, so the
        // vanishing body stays in place and does no new damage.
        motion.SetSpeed(timeScale);
        motion.Update();
        return;
    }
}
