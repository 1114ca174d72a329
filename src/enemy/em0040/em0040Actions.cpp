// The em0040's last actions: the player's timed presses (28, its check),
// the status holds (48, 49), the split halves' collapse (52), the drifting
// collapse (53), the death (54) and the silent removal (55).

#include "enemy/em0040.h"
#include "enemy/em0040/em0040Shared.h"

#include "enemy/LinkedPartnerRules.h"
#include "enemy/common/StatusHold.h"
#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"
#include "state/TimeScale.h"

namespace sh = em0040Shared;

namespace {

// The play flag of the actions' motions.
constexpr std::uint32_t kActionPlay = 0x20;

} // namespace

void em0040::CheckLinkedStruggle()
{
    cPlayerView* player = MainPlayerView();
    const cPlayerPairedHold* hold = player != nullptr ? player->PairedHold() : nullptr;
    const Hw::cSharedWord<std::int32_t>* signal = player != nullptr ? player->LinkSignal() : nullptr;
    if (hold != nullptr && signal != nullptr)
        CheckLinkedStruggle(hold->linkState, *signal, HeldInPlayerLink(*this));
}

void em0040::CheckLinkedStruggle(int linkState, int linkSignal, bool held)
{
    if (!held) {
        if (step == 8 || step == 9) {
            TakeLinkPressBlow(*this, linkPresses, kAfterBlowAction, kDeathAction);
            return;
        }
        SetAction(kModeNormal, kLetGoAction, 0, 0);
        HwDebugPrint("[em0040] let go from the timed presses\n");
        return;
    }
    // A failed press (the player's signal 5, 6, 7) takes the held step
    // after that press on to its failure; the failure steps then hold.
    int next = step;
    if (linkSignal >= 5 && linkSignal <= 7) {
        if (step == 2 * linkSignal - 7)
            next = 2 * linkSignal;
    } else {
        next = LinkPhaseStep(step, linkState, 4);
    }
    if (next == step)
        return;
    step = next;
    HwDebugPrint("[em0040] action %d step %d\n", action, step);
}

// ---- 48 and 49, held stiff by a status effect

void em0040::CheckStatusHold()
{
    EndStatusHold(*this, kActDeath, kActFlinchDirectional);
}

// Actions 48 and 49: the stiff pose 257 (48 with the weapons in theirs);
// 49 holds it in the air, untargetable and deaf to hits, the status kept
// from running out.
void em0040::ActStatusHold()
{
    inReaction = 1;
    const bool suspended = action == kActSpecialA;
    if (suspended) {
        SuspendInStatusHold(*this);
    } else {
        statusPose = 1;
    }
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x257, 0.0f, kActionPlay);
        if (!suspended)
            PlayWeapons(54);
        flinchLock = 0.0f;
        workTimer = 0.0f;
        step = 1;
    } else {
        motion.Update();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Action 52: a half of a split kill falls apart, rises a little and drops
// ever faster, then dies (54 with parameter 1).
void em0040::ActSpawnCollapse()
{
    flags.fetch_and(~kFlagBodyPush);
    dyingFlag = 1;
    fullSpeed = 1;
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    switch (step) {
    case 0: {
        ResetBoneScales();
        constexpr int kMotion[4] = {0x251, 0x250, 0x255, 0x256};
        constexpr int kEffect[4] = {44, 44, 45, 45};
        constexpr int kSub[4] = {1, 0, 0, 1};
        const int p = parameter >= 0 && parameter < 4 ? parameter : 0;
        PlayMotion(kMotion[p], 3.0f, kActionPlay, true);
        EspManager::CallEffectOnObjectSub(kOwner, kEffect[p], kSub[p], &timeScaleHandle, this, -1, nullptr, 0);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workTimer = 30.0f;
        step = 1;
        break;
    }
    case 1:
        motion.Update();
        workTimer -= timeScale;
        if (workTimer <= 0.0f)
            step = 2;
        break;
    case 2:
        workTimer2 = 0.0f;
        workTimer = 60.0f;
        bodySweep().StopAttackSweep();
        step = 3;
        [[fallthrough]];
    default:
        RiseAndFall();
        if (motion.Update() != 0)
            SetAction(kModeNormal, kActDeath, 0, 1);
        break;
    }
    gravityOn = 0;
}

// The collapses' rise and fall: along its up axis (straight up in a room's
// intro) by workTimer2, which gravity runs down.
void em0040::RiseAndFall()
{
    const D3DXMATRIX& r = RotationMatrix();
    const bool intro = GameFlags::Test(sh::kAppWord, sh::kRoomIntro);
    const float move = workTimer2 * timeScale;
    D3DXVECTOR4& p = Position();
    if (intro) {
        p.y += move;
    } else {
        p.x += r._21 * move;
        p.y += r._22 * move;
        p.z += r._23 * move;
    }
    workTimer2 -= gravity * timeScale;
}

// Action 53: a collapse drifting by its parameter, then the rise and fall
// of 52 until it lies upright on the ground or 60 frames pass; then 54. No
// routine of the class starts it, so its start is logged.
void em0040::ActDriftCollapse()
{
    flags.fetch_and(~kFlagBodyPush);
    dyingFlag = 1;
    fullSpeed = 1;
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    downFlag = 1;
    switch (step) {
    case 0: {
        HwDebugPrint("[em0040] action 53 started from outside\n");
        ResetBoneScales();
        PlayMotion(0x214, 3.0f, kActionPlay);
        PlayWeapons(0);
        workTimer = 30.0f;
        constexpr float kDrift[4][3] = {{0.1f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -0.05f}, {0.0f, 0.0f, 0.05f}};
        const int k = parameter >= 0 && parameter < 4 ? parameter : 1;
        const D3DXVECTOR4 d = sh::Through(D3DXVECTOR4(kDrift[k][0], kDrift[k][1], kDrift[k][2], 0.0f), Root().world);
        workVec = D3DXVECTOR4(d.x * 0.01f, d.y * 0.01f, d.z * 0.01f, 0.01f);
        driftAccum = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 1;
        break;
    }
    case 1:
        driftAccum.x += workVec.x * timeScale;
        driftAccum.y += workVec.y * timeScale;
        driftAccum.z += workVec.z * timeScale;
        motion.Update();
        workTimer -= timeScale;
        if (workTimer <= 0.0f)
            step = 2;
        break;
    case 2:
        workTimer2 = 0.0f;
        workTimer = 60.0f;
        bodySweep().StopAttackSweep();
        step = 3;
        break;
    default:
        RiseAndFall();
        driftAccum.x *= 0.95f;
        driftAccum.y *= 0.95f;
        driftAccum.z *= 0.95f;
        if (groundFlag != 0 && RotationMatrix()._22 > sh::kWallUp)
            workTimer = 0.0f;
        motion.Update();
        workTimer -= timeScale;
        if (workTimer <= 0.0f)
            SetAction(kModeNormal, kActDeath, 0, 0);
        break;
    }
    const D3DXVECTOR4 move = sh::Through(driftAccum, Root().world);
    D3DXVECTOR4& p = Position();
    p.x += move.x * timeScale;
    p.y += move.y * timeScale;
    p.z += move.z * timeScale;
    motion.ApplyRootMotion(1.0f, 1.0f);
    gravityOn = 0;
}

// Action 54: the drops, the glow and the wait of 121 frames (421 after the
// finisher) on the world's clock, then the body retires.
void em0040::ActDeath()
{
    flags.fetch_and(~kFlagBodyPush);
    dyingFlag = 1;
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    fullSpeed = 1;
    noDamageTimer = 2.0f;
    switch (step) {
    case 0:
        markerWord = 0;
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        motionEffects.effectC.EndAll(10.0f, 0);
        hp = 0;
        motion.sounds.StopAll();
        motion.seq.Reset();
        AddComboBonusOnce();
        EspManager::KillByKey(1, this, 0);
        dropRequested = 1;
        DropWeapons();
        if (SlowMotionManager::IsRunning() != 0)
            TargetManager::QueueKillTally(1, 0, 0);
        workTimer = 0.0f;
        if (specialKill == 0) {
            PlaySe(23, static_cast<int>(kOwner), 1, 0);
            EspManager::CallEffectOnObject(kOwner, 1, &timeScaleHandle, this, -1, nullptr, 0);
            StartGlow();
            workTimer = 40.0f;
        }
        step = 1;
        break;
    case 1:
        if (workTimer > 0.0f) {
            workTimer -= 1.0f;
            if (workTimer <= 0.0f) {
                EspManager::CallEffectOnObject(kOwner, 0, &GlobalTimeScaleHandles[4], this, -1, nullptr, 0);
                step = 2;
            }
            break;
        }
        Deactivate();
        step = 2;
        break;
    case 2:
        DropDefaultCurrency();
        DropItem(0);
        EspManager::KillByKey(0, this, 0);
        workTimer = parameter == 2 ? 421.0f : RetireAfter::kFrames;
        step = 3;
        [[fallthrough]];
    default:
        Deactivate();
        brightness = 0.0f;
        if (RetireAfter::Tick(workTimer, GlobalTimeScaleHandles[2].GetScale())) {
            RetireAfter::Finish(*this);
            ReleaseChildren();
        }
        break;
    }
}

// Action 55: gone without a trace (no drops, no glow), after the same wait.
void em0040::ActVanishDeath()
{
    flags.fetch_and(~kFlagBodyPush);
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    fullSpeed = 1;
    noDamageTimer = 2.0f;
    if (step == 0) {
        markerWord = 0;
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        motion.sounds.StopAll();
        motion.seq.Reset();
        AddComboBonusOnce();
        EspManager::KillByKey(1, this, 0);
        workTimer = RetireAfter::kFrames;
        step = 1;
        return;
    }
    Deactivate();
    brightness = 0.0f;
    if (RetireAfter::Tick(workTimer, GlobalTimeScaleHandles[2].GetScale())) {
        RetireAfter::Finish(*this);
        ReleaseChildren();
    }
}
