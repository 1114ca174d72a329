// The holds of the fight with em0600 (338-347): the three prompt
// counters, the hold after a counter-hit, the throw, the four blow
// reactions and the knock-back; the entries em0600's hit intake and
// attacks call.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/MotQuery.h"
#include "obj/EnemyPartnerCalls.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "player/action/PairedMot.h"
#include "player/pl0021.h"
#include "scene/SceneUi.h"

namespace em0600_links {

using linked_hold::cRumble;
constexpr char kPack[] = "em0600.dat";
constexpr std::uint32_t kBank = 0x20600;
// The entries of 341 to 345 write this into both damage timers, and the throw, blow and knock-back
// actions pass it to LinkBlock on every call, so it is renewed rather than counted from the start.
constexpr float kBlowGuard = 60.0f;
// 338.
constexpr int kCounter = 0x7f5, kCounterSub = 0xc18;
// 339.
constexpr int kHeld = 0x7f6;
constexpr float kHeldFrames = 410.0f;
// 340.
constexpr int kTurn = 0x7d2, kTurnOverlay = 0xb11, kTurnSub = 0xc19, kTurnEffect = 78;
constexpr float kTurnFrames = 120.0f;
// 341.
constexpr int kThrow = 0x7d0;
// 342-345: the motion and the effect (-1: none).
struct cBlow {
    int action, motion, effect;
};
// Looked up by action number, so the order of the rows is free, but the numbers must stay
// distinct: the loop in em0600BlowReaction does not stop at a match. Action 343, for example,
// plays 0x7db with effect 81, and 345 plays 0x7d9 with none.
constexpr cBlow kBlows[] = {{342, 0x7d3, 79}, {343, 0x7db, 81}, {344, 0x7d4, 80}, {345, 0x7d9, -1}};
// 346.
constexpr int kKnock = 0x7df;
constexpr float kKnockTurn = -1.5707964f, kKnockWaitFrames = 60.0f, kKnockGroundBlock = 60.0f;
// 347.
constexpr int kCompanion = 0x7dc, kCompanionFinish = 0x7dd, kCompanionOverlay = 0xb12, kCompanionSub = 0xc1a;
constexpr int kCompanionTypeA = 12, kCompanionTypeB = 13, kCompanionEffect = 56, kCompanionEffectSub = 3;
constexpr std::uint32_t kEt006a = 0x6006a;
// The spawn latch of 338's A6 window.
constexpr int kSpawnLatch = 1;

constexpr cRumble kCompanionRumble[] = {{20, 0.2f, 2}};

// The sequence pointer and size that FindPackMotion hands back are dropped; callers here need only
// the motion, for a start pose or for the sub and overlay layers.
MotFile Mot(int number)
{
    const void* seq = nullptr;
    std::uint32_t size = 0;
    return player_paired::FindPackMotion(kPack, number, nullptr, nullptr, &seq, &size);
}

} // namespace em0600_links

// ---- entries

void pl0000::EnterAction341(cGameObj* partner)
{
    using namespace em0600_links;
    // Recursive, so a thread that already holds it can come in again. It is held until the return,
    // so the timers, the partner and the action change together for other code that takes the same
    // lock.
    std::lock_guard<std::recursive_mutex> hold(Lock());
    noDamageTimer = damageImmuneFrames = kBlowGuard;
    frame.mActionBusy = 1;
    // Taken before the action is set, because step 0 of em0600Thrown places the player from
    // LinkedPartner().
    TakeBossPartner(partner);
    SetAction(kModeNormal, 341, 0, 0);
}

// Expects one of the action numbers in kBlows; the same number later picks the motion and the
// effect in em0600BlowReaction. Unlike the throw, this takes no partner.
void pl0000::EnterEm0600Blow(int action)
{
    using namespace em0600_links;
    std::lock_guard<std::recursive_mutex> hold(Lock());
    noDamageTimer = damageImmuneFrames = kBlowGuard;
    frame.mActionBusy = 1;
    SetAction(kModeNormal, action, 0, 0);
}

void pl0000::EnterAction346()
{
    std::lock_guard<std::recursive_mutex> hold(Lock());
    // A player with no vitality left keeps its present action. The guard timers are not set here:
    // em0600KnockBack asks for the guard itself on its first call.
    if (vitality <= 0)
        return;
    SetAction(kModeNormal, 346, 0, 0);
}

// ---- 338

// pl0000::em0600Counter. In: the start pose of "pl0010_7f5" (authored in
// world space), em0600 (linkPartner). State: step, actInt[1] (the spawn
// latch). Out: the player at the pose; one em0612 at the first frame of
// each A6 window.
void pl0000::em0600Counter()
{
    using namespace em0600_links;
    HoldBlockStart(linked_hold::kBoneCtrl | linked_hold::kNoForced);
    frame.secondaryPoseSkip = 1;
    auto& w = actionWork;
    switch (step) {
    case 0: {
        const MotFile m = PlayPackMotion(kPack, kCounter, true, 0.0f, timeScale, 0);
        D3DXVECTOR3 t(0.0f, 0.0f, 0.0f), r(0.0f, 0.0f, 0.0f);
        MotGetBoneStartPose(m, &t, &r, linked_hold::kStartPoseBone);
        D3DXMATRIX rotation;
        MatrixRotationEuler(&rotation, r, EULER_ZYX);
        SetRotationMatrix(rotation);
        RebuildInverseRotation();
        // The pose's translation is written as it is, with nothing added from the partner or from
        // where the player stood.
        Position() = D3DXVECTOR4(t.x, t.y, t.z, 1.0f);
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        PlaySubMotion(Mot(kCounterSub), 0, 0.0f, 1);
        mBodySweep.RestartSweep();
        ClearGround();
        // Cleared before the fall-through, since the A6 test below runs on this same call; a 1
        // left in the slot by an earlier action would swallow the first spawn.
        w.actInt[kSpawnLatch] = 0;
        step = 1;
        [[fallthrough]];
    }
    case 1:
        if (motion.Update() != 0) {
            EndAction(0);
            return;
        }
        break;
    default: break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Once a window, not every frame of it (each call would make another
    // and keep only the last).
    if (motion.seq.TestFlagA(6) != 0) {
        // With a window open on frames 10 to 14, frame 10 spawns and sets the latch, 11 to 14 find
        // it set, and frame 15 clears it for the next window.
        if (w.actInt[kSpawnLatch] == 0) {
            w.actInt[kSpawnLatch] = 1;
            EnemyPartnerCalls::SpawnEm0612(LinkedPartner(), gGameProgress.variantClass);
        }
    } else {
        w.actInt[kSpawnLatch] = 0;
    }
    // A short guard renewed on every call, so little of it outlasts the action. The call that ends
    // the motion returns before this line and leaves the value of the frame before.
    noDamageTimer = 2.0f;
    frame.mActionBusy = 1;
    frame.auxMoveFlag = 0;
    RumbleByFlags();
}

// ---- 339

void pl0000::CheckEm0600Held()
{
    // em0600HeldAfterCounter ends the hold only by its timer; a link state of 1 is the early
    // release. The return keeps the partner check from running on an action already ended.
    if (pairedHold.linkState == 1) {
        HwDebugPrint("[pl0000] hold 339: let go after %d frames\n", actionWork.actInt[0]);
        EndAction(0);
        return;
    }
    LinkedPartnerCheck();
}

void pl0000::em0600HeldAfterCounter()
{
    using namespace em0600_links;
    HoldBlockStart(linked_hold::kNoForced);
    auto& w = actionWork;
    switch (step) {
    case 0:
        PlayPackMotion(kPack, kHeld, false, 0.0f, timeScale, 0);
        w.actFloat[0] = kHeldFrames;
        w.actInt[0] = 0;
        step = 1;
        [[fallthrough]];
    case 1:
        motion.Update();
        // Scaled time, while actInt[0] counts calls. Step 0 falls through, so the first call
        // already subtracts: at a timeScale of 1 the 410 frames run out on call 410, at 0.5 on
        // call 820. The end of the motion itself does not end the hold.
        w.actFloat[0] -= timeScale;
        ++w.actInt[0];
        if (w.actFloat[0] <= 0.0f) {
            HwDebugPrint("[pl0000] hold 339: its time ran out after %d frames\n", w.actInt[0]);
            EndAction(0);
            return;
        }
        break;
    default: break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    frame.mActionBusy = 1;
    noDamageTimer = 2.0f;
    frame.auxMoveFlag = 0;
}

// ---- 340

void pl0000::em0600CounterTurn()
{
    using namespace em0600_links;
    HoldBlockStart(linked_hold::kBoneCtrl | linked_hold::kNoForced | linked_hold::kNoLinked);
    auto& w = actionWork;
    switch (step) {
    case 0:
        PlayPackMotion(kPack, kTurn, true, 0.0f, timeScale, 0);
        EspManager::CallEffectOnObject(kBank, kTurnEffect, &timeScaleHandle, this, -1, nullptr, 0);
        PlayOverlayMotion(Mot(kTurnOverlay), 0.0f);
        PlaySubMotion(Mot(kTurnSub), 0, 0.0f, 1);
        CopyLinkPlacement(LinkedPartner(), false);
        w.actFloat[0] = kTurnFrames;
        step = 1;
        [[fallthrough]];
    case 1:
        // The camera's no-offset frames.
        if (w.actFloat[0] > 0.0f) {
            // At a timeScale of 1 this branch is taken on 120 calls, the first of them the call
            // that starts the motion. Slow motion stretches it over more calls.
            w.actFloat[0] -= timeScale;
            RaiseCameraAdjustOff();
        }
        if (motion.Update() != 0) {
            EndAction(0);
            return;
        }
        break;
    default: break;
    }
    HoldBlockEnd(linked_hold::kEndAll);
    HoldBlockA6();
}

// ---- 341

// pl0000::em0600Thrown. In: em0600's world matrix, the start pose of
// "pl0010_7d0" (not negated). Out: the player in the partner's frame, then
// the standard end.
void pl0000::em0600Thrown()
{
    using namespace em0600_links;
    HoldBlockStart(linked_hold::kBoneCtrl);
    frame.slowTimeMute = 1;
    frame.auxMoveFlag = 0;
    LinkBlock(kLinkGuard | kLinkUpkeep, kBlowGuard);
    cGameObj* e = LinkedPartner();
    switch (step) {
    case 0: {
        ResetWeaponMotions();
        const MotFile m = Mot(kThrow);
        // Without a partner the placement is skipped and the throw plays from where the player is.
        if (e != nullptr) {
            D3DXVECTOR3 t(0.0f, 0.0f, 0.0f), r(0.0f, 0.0f, 0.0f);
            MotGetBoneStartPose(m, &t, &r, linked_hold::kStartPoseBone);
            D3DXMATRIX world = e->Root().world, pose, rotation;
            // With w at 0 the transform turns the offset but adds no translation, which is added
            // by hand below. For an unrotated, unscaled partner at (10, 0, 5) and a pose of (0, 0,
            // 2), the player lands at (10, 0, 7).
            const D3DXVECTOR4 local(t.x, t.y, t.z, 0.0f);
            D3DXVECTOR4 offset;
            D3DXVec4Transform(&offset, &local, &world);
            Position() = D3DXVECTOR4(world._41 + offset.x, world._42 + offset.y, world._43 + offset.z, 1.0f);
            savedPosition = Position();
            // The translation must not enter the rotation product, so it is removed from this
            // local copy, after the position above has read it.
            world._41 = world._42 = world._43 = 0.0f;
            MatrixRotationEuler(&pose, r, EULER_ZYX);
            // Row vectors: the pose applies first and the partner's frame second, so the factors
            // cannot be swapped.
            D3DXMatrixMultiply(&rotation, &pose, &world);
            SetRotationMatrix(rotation);
            RebuildInverseRotation();
            Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, Angles().w);
        }
        PlayPackMotion(kPack, kThrow, true, 0.0f, timeScale, 0);
        EndHoldSlowMotion();
        ClearGround();
        step = 1;
        [[fallthrough]];
    }
    case 1:
        if (motion.Update() != 0) {
            EndLinked();
            return;
        }
        break;
    default: break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    autoTarget = e;
    comboFreezeFrame = 1;
    HoldBlockA6(true);
}

// ---- 342-345

void pl0000::em0600BlowReaction()
{
    using namespace em0600_links;
    // Immune for the whole reaction; the hands and the costume are left to
    // the motion.
    LinkBlock(kLinkGuard | kLinkUpkeep, kBlowGuard);
    LinkBlock(kLinkGameFlag | kLinkForcedFrame | kLinkLinkedFrame);
    switch (step) {
    case 0:
        for (const cBlow& b : kBlows) {
            if (b.action != action)
                continue;
            ResetWeaponMotions();
            PlayPackMotion(kPack, b.motion, true, 0.0f, 1.0f, 0);
            if (b.effect >= 0)
                EspManager::CallEffectOnObject(kBank, b.effect, &timeScaleHandle, this, -1, nullptr, 0);
        }
        EndHoldSlowMotion();
        ClearGround();
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0) {
            EndLinked();
            return;
        }
        break;
    default: break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    HoldBlockA6(true);
}

// ---- 346

void pl0000::em0600KnockBack()
{
    using namespace em0600_links;
    // Written again on every call, so the 60 frames count from the last call of the action, not
    // from the first.
    groundCheckBlockFrames = kKnockGroundBlock;
    LinkBlock(kLinkGuard | kLinkUpkeep | kLinkGameFlag | kLinkForcedFrame | kLinkLinkedFrame, kBlowGuard);
    auto& w = actionWork;
    switch (step) {
    case 0:
        PlayPackMotion(kPack, kKnock, false, 0.0f, timeScale, 0);
        // A yaw of 0.5 becomes about -1.07, a quarter turn. It belongs to step 0 so that it is
        // applied once; in step 1 it would spin the player every frame.
        Angles().y = WrapAngle(Angles().y + kKnockTurn);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        // Step 2 runs on the call after the motion ends and falls into the wait, so that call
        // already counts. At a timeScale of 1 the action ends on the 60th call of the wait.
        w.actFloat[0] = kKnockWaitFrames;
        step = 3;
        [[fallthrough]];
    case 3:
        motion.Update();
        w.actFloat[0] -= timeScale;
        if (w.actFloat[0] <= 0.0f) {
            EndAction(0);
            return;
        }
        break;
    default: break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    frame.auxMoveFlag = 0;
}

// ---- 347

void pl0000::em0600CompanionCounter()
{
    using namespace em0600_links;
    HoldBlockStart(linked_hold::kBoneCtrl);
    // Clears these two bits in one atomic step and keeps the others, so 0x7 becomes 0x1. It is
    // repeated on every call, so a bit set between calls does not last.
    flags.fetch_and(~std::uint32_t(0x2 | 0x4));
    frame.slowTimeMute = 1;
    frame.auxMoveFlag = 0;
    frame.collisionResponseOff = 1;
    frame.moveFrameWord = 0;
    frame.secondaryPoseSkip = 1;
    switch (step) {
    case 0:
        PlayPackMotion(kPack, kCompanion, true, 0.0f, timeScale, 0);
        PlayOverlayMotion(Mot(kCompanionOverlay), 0.0f);
        PlaySubMotion(Mot(kCompanionSub), 0, 0.0f, 1);
        CopyLinkPlacement(LinkedPartner(), false);
        BringOutCompanions(kCompanionTypeA, kCompanionEffect, 2);
        SceneUi::HudSetTarget(LinkedPartner());
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2: {
        PlayPackMotion(kPack, kCompanionFinish, true, 0.0f, timeScale, 0);
        // Null when there is no object and also when it is not a cGameObj. The scene and the
        // effect are then skipped, while the kEt006a object is still created and the steps go on.
        auto* a = dynamic_cast<cGameObj*>(companionModelA.Get());
        if (a != nullptr)
            pl0021::PlayScene(a, kCompanionTypeB);
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.position = Position();
        spawn.angles[1] = Angles().y;
        spawn.rotation = RotationMatrix();
        ObjManager::Create(kEt006a, &spawn, ObjManager::kCategoryAsTable);
        if (a != nullptr)
            EspManager::CallEffectOnHandleSub(&actionEffects[0], kBank, kCompanionEffect, kCompanionEffectSub,
                                              &timeScaleHandle, a, -1, nullptr, 0);
        step = 3;
        [[fallthrough]];
    }
    case 3:
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlayPackMotion(kPack, kCompanionFinish, false, 0.0f, timeScale, 0);
        ReleaseCompanionModels();
        step = 5;
        [[fallthrough]];
    case 5:
        // Held here until em0600 moves the player on.
        motion.Update();
        // Raised again after each Update during the wait. No branch of this method ends the
        // action, so step 5 repeats until the action is changed from outside.
        motion.seq.SetFlagA(7);
        break;
    default: break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    LinkBlock(kLinkGuard | kLinkUpkeep, 2.0f);
    frame.auxMoveFlag = 0;
    HoldRumble(kCompanionRumble);
}
