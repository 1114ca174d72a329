// gm0180's action tables and the actions the hit reaction starts: the
// retreat (11), the ride phase (18) and the ride finish (24). The others
// hold their motion until they are built.

#include "gimmick/gm01/gm0180/gm0180.h"
#include "gimmick/gm01/gm0180/gm0182.h"
#include "gimmick/gm01/gm015c.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"

#include <algorithm>

namespace gm0180Actions {

constexpr float kPi = 3.1415927f;
constexpr float kTwoDegrees = 0.034906585f;
constexpr float kRiseLimit = 100.0f, kFlightLimit = 500.0f, kFollowShare = 0.02f;
constexpr int kHoverMotion = 0x021, kRidePhaseMotion = 0x70f, kRideCircleMotion = 0x710;
constexpr std::uint32_t kHoldPose = 0x10;
constexpr float kElapsedFrames = 90.0f, kCueFrames = 178.0f;
constexpr int kRoomCue = 530;
constexpr float kCameraResetFrames = 60.0f;

// The part's motion order (a null part: nothing).
void Order(cGameObj* part, std::int32_t command, int value)
{
    if (part != nullptr)
        ObjCommandQueue::Push(part, command, value);
}

} // namespace gm0180Actions

namespace ac = gm0180Actions;

using A = gm0180;
constinit const gm0180::Handler gm0180::kChecks[kActionCount] = {
    &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone,
    &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone,
    &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone,
    &A::CheckNone, &A::CheckNone, &A::CheckNone, &A::CheckNone,
};
constinit const gm0180::Handler gm0180::kActions[kActionCount] = {
    &A::ActHold,      &A::ActHold, &A::ActHold, &A::ActHold, &A::ActHold, &A::ActHold,
    &A::ActHold,      &A::ActHold, &A::ActHold, &A::ActHold, &A::ActHold, &A::ActRetreat,
    &A::ActHold,      &A::ActHold, &A::ActHold, &A::ActHold, &A::ActHold, &A::ActHold,
    &A::ActRidePhase, &A::ActHold, &A::ActHold, &A::ActHold, &A::ActHold, &A::ActHold,
    &A::ActRideFinish,
};

void gm0180::ActRetreat()
{
    if (step == 0) {
        PlayBody(ac::kHoverMotion, 20.0f);
        // The climb and the flight start from the last hover goals.
        timerA = heightGoal;
        timerB = distanceGoal;
        retreat = 1;
        step = 1;
    }
    if (gPlayer != nullptr) {
        targetAngle = GetAngleToPos(gPlayer->Position()) + ac::kPi;
        TurnToTargetAngle(0.05f, ac::kTwoDegrees);
    }
    timerA = std::min(timerA + timeScale, ac::kRiseLimit);
    timerB = std::min(timerB + timeScale, ac::kFlightLimit);
    Position().y += (timerA - Position().y) * ac::kFollowShare * timeScale;
    KeepDistance(timerB);
    motion.Update();
}

void gm0180::ActRidePhase()
{
    rideStarted = 1;
    cGameObj* p = RidePartner();
    if (step == 0) {
        PlayBody(ac::kRidePhaseMotion, 20.0f, ac::kHoldPose);
        ac::Order(PartAt(kPartLeftArm), gm0180Part::kCommandMotion, 44);
        ac::Order(PartAt(kPartRightArm), gm0180Part::kCommandMotion, 45);
        ac::Order(p, gm015c::kCommandMotion, gm015c::kMotionLast);
        ac::Order(PartAt(kPartTail), gm0180Part::kCommandMotion, 2);
        timerA = ac::kElapsedFrames;
        timerB = ac::kCueFrames;
        oneShot = 1;
        step = 1;
    }
    timerA -= timeScale;
    if (timerA <= 0.0f)
        rideTimerElapsed = 1;
    const float before = timerB;
    timerB -= timeScale;
    if (before > 0.0f && timerB <= 0.0f && p != nullptr)
        ObjSoundPlaySeOnObject("room", ac::kRoomCue, p, -1);
    if (motion.Update() != 0 || !motion.GetMotion()) {
        damageFloor = 0;
        ac::Order(p, gm015c::kCommandStep, gm015c::kStepHideSideParts);
        rideFinished = 1;
        rideAttackTimer = kRideAttackFrames;
        StartAction(kActRideStrike);
        return;
    }
    if (SeqFlag(6) != 0) {
        motion.SetPlayFlags(ac::kHoldPose, 1);
        return;
    }
    if (oneShot != 0) {
        oneShot = 0;
        CameraManager::MainCamera().Reset(ac::kCameraResetFrames, 1);
    }
    motion.SetPlayFlags(ac::kHoldPose, 0);
}

void gm0180::ActRideFinish()
{
    if (step == 0) {
        retreat = 1;
        PlayBody(ac::kRideCircleMotion, 20.0f);
        ac::Order(PartAt(kPartLeftArm), gm0180Part::kCommandMotion, 46);
        ac::Order(PartAt(kPartRightArm), gm0180Part::kCommandMotion, 47);
        ac::Order(RidePartner(), gm015c::kCommandMotion, 7);
        step = 1;
    }
    motion.Update();
}
