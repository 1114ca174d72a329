// The em0000 actions that change the fight around it: the pose with its
// open window (37), the rally that sends the followers in (38), the start
// of the timed state (39) and of the aura (40). Their checks decide anew
// in the motion's exit window.

#include "enemy/em0000.h"

#include "esp/EspCallEffect.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/TargetManager.h"
#include "weapon/EnemyWeaponCalls.h"

namespace {

constexpr int kPoseExitFlag = 4, kPoseWindowFlag = 6;
constexpr float kPoseHalfPi = 1.5707964f;
constexpr int kPoseMotions[4] = {0x009, 0x305, 0x306, 0x303};
constexpr float kVariantOne = 0.33f, kVariantTwo = 0.66f;
constexpr int kWeakPoseEffect = 134, kPoseKey = 5;
constexpr int kWeakPoseSubState = 15, kWeakPoseArmourState = 28;
constexpr int kRallyMotion = 0x304;
constexpr float kPressFrames = 300.0f, kPressRadius = 20.0f;
constexpr int kPowerMotion = 0x302;
constexpr int kPowerSubState = 14, kPowerArmourState = 27;
constexpr std::uint32_t kTimedStateFrames = 600;
constexpr int kTimedStateEffect = 109, kTimedStateCue = 144;

void RunToIdle(em0000& e)
{
    if (e.motion.Update() != 0) {
        e.DecideWaitOrWalk();
        return;
    }
    e.motion.ApplyRootMotion(1.0f, 1.0f);
}

} // namespace

void em0000::CheckAtExitWindow()
{
    if (motion.seq.TestFlagA(kPoseExitFlag) != 0)
        DecideNextAction();
}

// ---- 37: pose

// em0000::ActPose. In: the hit points. Out: the variant (parameter: 0-2
// by two independent draws, 3 at a quarter of the maximum or below)
// posed; the open window raised at sequence flag 6.
void em0000::ActPose()
{
    if (step == 0) {
        int variant = 0;
        if (gRandom.RangeFloat(0.0f, 1.0f) > kVariantOne)
            variant = 1;
        if (gRandom.RangeFloat(0.0f, 1.0f) > kVariantTwo)
            variant = 2;
        if (hp <= maxHp / 4)
            variant = 3;
        parameter = variant;
        PlayMotion(kPoseMotions[variant], 20.0f, 0, 0);
        if (variant == 3) {
            EspManager::CallEffectOnHandle(&effHandleA, kFamilyOwner, kWeakPoseEffect, &timeScaleHandle, this,
                                           kPoseKey, this, 0);
            wp0101::SetState(Child(childWp0101), kWeakPoseSubState);
            wp0100::SetState(Child(childWp0100), kWeakPoseArmourState);
        }
        step = 1;
    }
    if (parameter == 0)
        powerUpLook = 1;
    if (motion.seq.TestFlagA(kPoseWindowFlag) != 0)
        openWindow = 1;
    RunToIdle(*this);
}

// ---- 38: rally

void em0000::ActRally()
{
    if (step == 0) {
        PlayMotion(kRallyMotion, 20.0f, 0, 0);
        step = 1;
    }
    if (motion.seq.TestFlagA(kPoseWindowFlag) != 0)
        TargetManager::NotifyEm0000NearPlayer(kPressRadius, static_cast<int>(kPressFrames));
    TurnToTarget(0.05f, kPoseHalfPi);
    RunToIdle(*this);
}

// ---- 39: timed state start

void em0000::ActTimedStateStart()
{
    powerUpLook = 1;
    if (step == 0) {
        PlayMotion(kPowerMotion, 20.0f, 0, 0);
        wp0101::SetState(Child(childWp0101), kPowerSubState);
        wp0100::SetState(Child(childWp0100), kPowerArmourState);
        BeginTimedState(kTimedStateFrames);
        if (cGameObj* armour = Child(childWp0100))
            MarkTimedStateMeshes(*armour);
        EspManager::CallEffectOnHandle(&effHandleA, kFamilyOwner, kTimedStateEffect, &timeScaleHandle, this, kPoseKey,
                                       this, 0);
        PlaySe(kTimedStateCue, static_cast<int>(kFamilyOwner), 1, 0);
        step = 1;
    }
    if (motion.seq.TestFlagA(kPoseWindowFlag) != 0)
        openWindow = 1;
    RunToIdle(*this);
}

// ---- 40: aura start

void em0000::ActAuraStart()
{
    powerUpLook = 1;
    if (step == 0) {
        PlayMotion(kPowerMotion, 20.0f, 0, 0);
        wp0101::SetState(Child(childWp0101), kPowerSubState);
        wp0100::SetState(Child(childWp0100), kPowerArmourState);
        StartAuraTimer();
        step = 1;
    }
    RunToIdle(*this);
}
