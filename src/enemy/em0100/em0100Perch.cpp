// em0100's debris-perch actions: the climb to the perch (34), the pose
// (35), the ceiling strike that arms the debris sequence (36), the wait
// for it (37, twice) and the leave with 10000 hp back (38).

#include "enemy/em0100.h"
#include "enemy/em0100/em0100Shared.h"

#include "hit/cAtHit.h"
#include "hw/app/AppGlobalFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "model/cMotion.h"
#include "obj/SlowMotionManager.h"
#include "ui/hud/HudFacade.h"

#include <algorithm>
#include <atomic>

namespace em0100Perch {

constexpr float kClimbRise = 40.0f, kClimbFrames = 120.0f, kOverPerch = 10.0f;
constexpr float kTurnRate = 0.01f, kTurnStep = 0.01745329f;
constexpr float kDebrisAttackFrames = 300.0f;
constexpr float kWaitFrames = 300.0f;
constexpr std::int32_t kHpBack = 10000;
constexpr int kPromptType = 15;
constexpr int kCameraStrike = 7, kCameraPerch = 6;

std::atomic<bool> gClimbCutReported{false};

} // namespace em0100Perch

namespace pc = em0100Perch;
namespace sh = em0100Shared;

float em0100::climbStepLimit = em0100::kClimbStepFrames;

void em0100::PerchFrameWords(bool raised)
{
    flags.fetch_and(~0x4u);
    pushEnable = 0;
    noStaggerB = 1;
    noReset = 1;
    if (raised)
        raisedStance = 1;
}

// Action 34: up 40 units for 120 frames, over the perch and onto it, turning
// to the perch heading. A step that has not come within a unit of its
// point after climbStepLimit frames puts the boss there.
void em0100::ActPerchClimb()
{
    PerchFrameWords(true);
    const D3DXVECTOR4 perch(kPerchPoint[0], kPerchPoint[1], kPerchPoint[2], 1.0f);
    const auto approach = [this](float gain, float maximum) {
        motion.Update();
        MoveToward(moveVector, gain, maximum);
        climbStepTime += 1.0f;
        const D3DXVECTOR4 d = moveVector - Position();
        if (d.x * d.x + d.y * d.y + d.z * d.z < 1.0f)
            return true;
        if (climbStepLimit > 0.0f && climbStepTime >= climbStepLimit) {
            if (!pc::gClimbCutReported.exchange(true, std::memory_order_relaxed))
                HwDebugPrint("[em0100] the perch climb did not reach its point: put there\n");
            Position().x = moveVector.x;
            Position().y = moveVector.y;
            Position().z = moveVector.z;
            return true;
        }
        return false;
    };
    switch (step) {
    case 0:
        PlayBody(0x021, 0, 20.0f);
        PartMotion(kPartEm0104, 3);
        strongCooldown = 0.0f;
        moveVector = Position() + D3DXVECTOR4(0.0f, pc::kClimbRise, 0.0f, 0.0f);
        workTimer[0] = pc::kClimbFrames;
        targetAngle = kPerchHeading;
        step = 1;
        [[fallthrough]];
    case 1:
        motion.Update();
        if (workTimer[0] > 0.0f) {
            MoveToward(moveVector, 0.03f, 0.4f);
            workTimer[0] -= timeScale;
        }
        if (workTimer[0] <= 0.0f)
            step = 2;
        break;
    case 2:
        moveVector = perch + D3DXVECTOR4(0.0f, pc::kOverPerch, 0.0f, 0.0f);
        climbStepTime = 0.0f;
        step = 3;
        [[fallthrough]];
    case 3:
        if (approach(0.03f, 0.4f))
            step = 4;
        break;
    case 4:
        moveVector = perch;
        climbStepTime = 0.0f;
        step = 5;
        [[fallthrough]];
    default:
        if (approach(0.02f, 0.3f)) {
            TurnToTargetAngle(pc::kTurnRate, pc::kTurnStep);
            StartAction(kActPerchPose);
            return;
        }
        break;
    }
    TurnToTargetAngle(pc::kTurnRate, pc::kTurnStep);
}

// Action 35: 02f; the neck sways once its 45 frames are over; 36 at its end.
void em0100::ActPerchPose()
{
    PerchFrameWords(false);
    if (step == 0) {
        PlayBody(0x02f, 0, 3.0f);
        PartMotion(kPartEm0104, 4);
        BodyEffect(&motionEffects.effectA, 66, this, 255);
        workTimer[0] = 45.0f;
        step = 1;
    }
    if (motion.Update() != 0) {
        StartAction(kActCeilingStrike);
        return;
    }
    if (workTimer[0] > 0.0f) {
        workTimer[0] -= timeScale;
        if (workTimer[0] <= 0.0f)
            StartNeckSways();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Action 36: 063 with the heads and em0101; the debris strike on seq flag
// 6; once a window volume was active the later windows build none; at its
// end the debris sequence is armed and 37 waits.
void em0100::ActCeilingStrike()
{
    PerchFrameWords(false);
    AppGlobalFlags().fetch_or(sh::kBothHeadsBroken);
    if (step == 0) {
        PlayBody(0x063, 0, 20.0f);
        BodyEffect(&motionEffects.effectA, 20, this, 0);
        if (cObj* e0101 = parts[kPartEm0101].Get(); e0101 != nullptr && !e0101->IsRetired()) {
            PartMotion(kPartEm0101, 1);
            BodyEffect(&motionEffects.effectA, 20, static_cast<cGameObj*>(e0101), 1);
        }
        if (em0102* a = LiveHead(0)) {
            HeadMotion(0, 67, true);
            BodyEffect(&motionEffects.effectA, 20, a, 2);
        }
        if (em0102* b = LiveHead(1)) {
            HeadMotion(1, 68, true);
            BodyEffect(&motionEffects.effectA, 20, b, 3);
        }
        workCounter[1] = 0;
        step = 1;
    }
    if (motion.Update() != 0) {
        ArmDebrisSequence();
        StartAction(kActPerchWait, parameter);
        return;
    }
    cameraRequest = SeqFlag(4) != 0 ? pc::kCameraStrike : pc::kCameraPerch;
    if (SeqFlag(6) != 0)
        debrisAttackTimer = pc::kDebrisAttackFrames;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (SeqFlag(30) != 0)
        SetPadVibration(0, 0.5f, 0.5f, 2, 0);
    if (SeqFlag(31) != 0)
        SetPadVibration(0, 1.0f, 1.0f, 2, 0);
    for (int i = 0; i < kAttackVolumes; ++i)
        if (windowAttack(i).active != 0)
            workCounter[1] = 1;
    if (workCounter[1] != 0)
        seqAttackBlock = 1;
}

// Action 37: 006 for at least 300 frames and until the debris sequence is
// over; then 36 once more, else 38. The type-15 prompt once after a slow
// motion that ran during it.
void em0100::ActPerchWait()
{
    PerchFrameWords(false);
    AppGlobalFlags().fetch_or(sh::kBothHeadsBroken);
    cameraRequest = pc::kCameraStrike;
    if (step == 0) {
        PlayBody(0x006, 0, 20.0f);
        workTimer[1] = pc::kWaitFrames;
        workCounter[0] = 0;
        step = 1;
    }
    if (workTimer[1] > 0.0f)
        workTimer[1] -= timeScale;
    if (motion.Update() != 0 && workTimer[1] <= 0.0f && IsDebrisSequenceRunning() == 0) {
        const int next = parameter + 1;
        if (next <= 1)
            StartAction(kActCeilingStrike, next);
        else
            StartAction(kActLeavePerch, next);
        return;
    }
    if (SlowMotionManager::IsRunning() != 0) {
        workCounter[0] = 1;
    } else if (workCounter[0] != 0) {
        workCounter[0] = 0;
        HudShowActionPrompt(0, pc::kPromptType);
        ++prompts15Shown;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Action 38: 02d with 10000 hp back (not above the maximum); the raised
// idle drifting to the centre at its end.
void em0100::ActLeavePerch()
{
    PerchFrameWords(true);
    if (step == 0) {
        PlayBody(0x02d, 0, 20.0f);
        PartMotion(kPartEm0104, 2);
        hp = std::min(maxHp, hp + pc::kHpBack);
        step = 1;
    }
    if (motion.Update() != 0) {
        StartAction(kActRaisedIdle, 1);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
