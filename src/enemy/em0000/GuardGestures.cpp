// The em0000 guard stance off the ground (33), the guard with its counter
// choice (34), the arm block (35), the turning gesture (36), the landing
// (42), the draw of wp0106's part (43) and the scripted gesture (44). The
// fall (41) is with the traversals.

#include "enemy/em0000.h"

#include "esp/EspCallEffect.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "sound/SoundApi.h"
#include "weapon/EnemyWeaponCalls.h"

#include <cmath>

namespace {

constexpr float kGestureHalfPi = 1.5707964f, kGestureTenDegrees = 0.17453292f;
constexpr int kExitFlag = 4, kDrawFlag = 6;

// 33.
constexpr int kAirGuardFirst = 0x080;
constexpr float kAirGuardPush = -0.15f, kAirGuardPushLight = -0.05f;
// 34.
constexpr int kGuardMotion = 0x084;
constexpr float kGuardArmour = 30.0f, kGuardTurnFrames = 15.0f;
constexpr float kRallyFrames = 600.0f, kRallyReach = 15.0f;
constexpr int kRallyFollowers = 1;
// 35.
constexpr int kBlockRaise = 0x070, kBlockHold = 0x071, kBlockLower = 0x072;
constexpr int kBlockRaiseState = 6, kBlockHoldState = 7, kBlockLowerState = 8;
constexpr int kBlockHolds = 3;
constexpr float kBlockAnswerAfter = 60.0f, kBlockAnswerArmour = 2.0f, kBlockAnswerCooldown = 600.0f;
constexpr std::uint32_t kNoBlockAnswer = 0x4000000;
constexpr int kBlockLowerEffect = 9;
// 36.
constexpr int kTurnGestureMotion = 0x139;
constexpr int kTurnGestureCue = 134;
// 42-44.
constexpr int kLandMotion = 0x07b, kLandArmourState = 12;
constexpr int kDrawMotion = 0x077;
constexpr int kGestureEffect = 129, kGestureKey = 2;
constexpr int kGestureRoomCue = 580;

void ResetWeapons(em0000& e)
{
    wp0101::SetState(em0000::Child(e.childWp0101), 0);
    wp0103::SetState(em0000::Child(e.childWp0103), 0);
    wp0100::SetState(em0000::Child(e.childWp0100), 0);
    wp010a::SetState(em0000::Child(e.childWp010a), 0, 10.0f);
}

} // namespace

// ---- 33: guard stance off the ground

void em0000::ActAirGuardStance()
{
    RunGuardStance(kAirGuardFirst, kAirGuardPush, kAirGuardPushLight, true);
}

// ---- 34: guard

void em0000::CheckGuard()
{
    if (parried != 0)
        SetAction(kModeNormal, eActAttackShaken, 0, 0);
}

// em0000::ActGuard. In: the target, the rally timer, the weapons. State:
// the turn frames (workFloat0). Out: 084 played while turning toward the
// target; in its exit window (sequence flag 4) the counter attack (none
// while the strikes are held) or the rally, else at its end the idle choice.
void em0000::ActGuard()
{
    if (step == 0) {
        PlayMotion(kGuardMotion, 3.0f, 0, 0);
        ResetWeapons(*this);
        step = 1;
        armourTimer = kGuardArmour;
        workFloat0 = kGuardTurnFrames;
    }
    const bool ended = motion.Update() != 0;
    if (!ended)
        motion.ApplyRootMotion(1.0f, 1.0f);
    workFloat0 -= timeScale;
    if (workFloat0 > 0.0f)
        TurnToTarget(0.1f, kGestureHalfPi);
    if (motion.seq.TestFlagA(kExitFlag) != 0) {
        if (rallyCooldown <= 0.0f && weaponStance.load(std::memory_order_relaxed) == 0 && weaponClass == 1 &&
            TargetManager::CountEm0000InRing(std::sqrt(targetDistSqXZ), kRallyReach) > kRallyFollowers) {
            rallyCooldown = kRallyFrames;
            SetAction(kModeNormal, eActRallyCall, 0, 0);
        } else if (strikesHeld != 0) {
            // No counter: the guard plays out into the idle choice.
            if (!ended)
                return;
            DecideWaitOrWalk();
        } else if (childWp010d.Get() == nullptr && childWp0107.Get() == nullptr && childWp0103.Get() == nullptr) {
            if (childWp0106.Get() != nullptr)
                SetAction(kModeNormal, eActWeaponStrikeC, 0, 0);
            else if (childWp0105.Get() == nullptr && childWp0128.Get() == nullptr)
                SetAction(kModeNormal, gRandom.RangeInt(0, 1) != 0 ? eActStrikeD : eActStrikeA, 0, 1);
            else
                SetAction(kModeNormal, eActWeaponStrikeA, 0, 0);
        } else {
            SetAction(kModeNormal, eActStrikeB, 0, 1);
        }
        return;
    }
    if (ended)
        DecideWaitOrWalk();
}

// ---- 35: arm block

// em0000::ActShieldBlock. State: the holds left (workInt0). Out: 070
// raised, 071 held three times (a block taken at step 2 with the
// parameter set gives three more without restarting it), 072 lowered; a
// weapon-class-1 enemy that has held over 60 frames answers with 22.
void em0000::ActShieldBlock()
{
    const bool shield = childWp010a.Get() != nullptr;
    switch (step) {
    case 0:
        PlayMotion(kBlockRaise, 10.0f, 0);
        wp0101::SetState(Child(childWp0101), kBlockRaiseState);
        workInt0 = kBlockHolds;
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        if (parameter == 0) {
            PlayMotion(kBlockHold, 0.0f, 0, 0);
            wp0101::SetState(Child(childWp0101), kBlockHoldState);
        } else {
            workInt0 = kBlockHolds;
            parameter = 0;
        }
        step = 3;
        [[fallthrough]];
    case 3:
        if (!shield) {
            HoldGuard(1);
            blockReady = 1;
        }
        if (motion.Update() != 0) {
            if (--workInt0 >= 1)
                step = 2;
            else
                step = 4;
        }
        if (strikesHeld == 0 && impactFxTime > kBlockAnswerAfter && (spawnWordB & kNoBlockAnswer) == 0 &&
            weaponClass == 1) {
            armourTimer = kBlockAnswerArmour;
            SetAction(kModeNormal, eActRangedAttackB, 0, 0);
            rangedCooldown = kBlockAnswerCooldown;
            return;
        }
        break;
    case 4:
        PlayMotion(kBlockLower, 10.0f, 0);
        wp0101::SetState(Child(childWp0101), kBlockLowerState);
        if (!shield)
            EspManager::CallEffectOnObject(kFamilyOwner, kBlockLowerEffect, &timeScaleHandle, this, -1, this, 0);
        step = 5;
        [[fallthrough]];
    case 5:
        if (motion.Update() != 0) {
            DecideWaitOrWalk();
            return;
        }
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    TurnToTarget(0.1f, kGestureHalfPi);
}

// ---- 36: turning gesture

void em0000::ActTurnGesture()
{
    if (step == 0) {
        PlayMotion(kTurnGestureMotion, 1.0f, 0, 0);
        ResetWeapons(*this);
        workFloat0 = kGuardTurnFrames;
        PlaySe(kTurnGestureCue, static_cast<int>(kFamilyOwner), 1, 0);
        step = 1;
    }
    if (motion.Update() != 0) {
        SetAction(kModeNormal, eActCombatWait, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (workFloat0 > 0.0f) {
        workFloat0 -= timeScale;
        TurnToTarget(0.05f, kGestureTenDegrees);
    }
}

// ---- 42: landing

void em0000::ActLand()
{
    if (step == 0) {
        PlayMotion(kLandMotion, 3.0f, 0, 0);
        wp0100::SetState(Child(childWp0100), kLandArmourState);
        step = 1;
    }
    if (motion.Update() != 0) {
        SetAction(kModeNormal, eActCombatWait, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 43: draw

void em0000::ActDraw()
{
    if (step == 0) {
        PlayMotion(kDrawMotion, 6.0f, 0, 0);
        step = 1;
    }
    if (motion.seq.TestFlagA(kDrawFlag) != 0 && childWp0106.Get() != nullptr)
        DrawSecondPart();
    if (motion.Update() != 0) {
        DecideWaitOrWalk();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 44: scripted gesture (leaves the enemy on channel 1 for good)

void em0000::ActScriptedGesture()
{
    if (step == 0) {
        PlayMotion(kDrawMotion, 6.0f, 0, 0);
        forceChannel1 = 1;
        EspManager::CallEffect(nullptr, kFamilyOwner, kGestureEffect, &timeScaleHandle, this, nullptr, nullptr,
                               kGestureKey, this, 0);
        SoundPlaySeOnObject("room", kGestureRoomCue, this, -1);
        step = 1;
    }
    if (motion.Update() != 0) {
        DecideWaitOrWalk();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
