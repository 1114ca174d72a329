// em0100's raised-stance alternating head shots (26): both heads charge,
// then fire in turn (a single live head fires both), the body aiming its
// layers at the player's bearing and hovering at the player's height.

#include "enemy/em0100.h"

#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/Player.h"

#include <algorithm>
#include <cmath>

namespace em0100RaisedShots {

constexpr float kAimClamp = 0.5235988f, kAimScale = 1.909859f;
constexpr float kTurnRate = 0.05f, kTurnStep = 0.034906585f;
constexpr float kBobStep = 0.034906585f, kBelowPlayer = 14.0f, kBobAmplitude = 2.0f;
constexpr float kHeightGain = 0.02f, kHeightMax = 0.1f;
constexpr int kShots = 2;

} // namespace em0100RaisedShots

namespace rsh = em0100RaisedShots;

float em0100::RaisedShotHeight(float playerHeight, float bobPhase)
{
    return std::max(0.0f, playerHeight - rsh::kBelowPlayer + rsh::kBobAmplitude * std::sin(bobPhase));
}

// The step after a shot, or the first: the side given unless its head is
// missing or broken (then the other).
int em0100::ShotStepFor(int side) const
{
    if (side == 0)
        return LiveHead(0) != nullptr ? 2 : 4;
    return LiveHead(1) != nullptr ? 4 : 2;
}

void em0100::ActRaisedShots()
{
    pushEnable = 0;
    raisedStance = 1;
    const cAimSetting aim{rsh::kAimClamp, rsh::kAimScale, true};
    const auto fire = [this](int side) {
        PlayBody(0x15e, 0, 5.0f);
        AddAimLayers(0x162, 0x166);
        HeadMotion(side, 14, false);
        HeadMotion(1 - side, 13, true);
        FireHeadShot(side);
        step = side == 0 ? 3 : 5;
    };
    switch (step) {
    case 0:
        ComputeHardVariant();
        PlayBody(0x15c, VariantSeq(), 20.0f);
        AddAimLayers(0x160, 0x164);
        aimValue = 0.0f;
        for (int which = 0; which < 2; ++which)
            if (LiveHead(which) != nullptr) {
                HeadMotion(which, hardVariant != 0 ? 12 : 11, true);
                HeadFadeEffect(which, hardVariant != 0 ? 86 : 18);
            }
        workTimer[0] = 0.0f;
        workCounter[0] = rsh::kShots;
        step = 1;
        [[fallthrough]];
    case 1:
        HoldArmour();
        AimAtPlayer(aim);
        if (motion.Update() != 0) {
            const int percent = gRandom.RangeInt(0, 100);
            step = ShotStepFor(percent >= 50 ? 0 : 1);
        }
        break;
    case 2:
    case 4:
        fire(step == 2 ? 0 : 1);
        [[fallthrough]];
    case 3:
    case 5: {
        HoldArmour();
        AimAtPlayer(aim);
        const bool ended = motion.Update() != 0;
        if (ended || SeqFlag(2) != 0) {
            const int fired = step == 3 ? 0 : 1;
            step = --workCounter[0] <= 0 ? 6 : ShotStepFor(1 - fired);
        }
        break;
    }
    case 6:
        PlayBody(0x15f, 0, 20.0f);
        AddAimLayers(0x163, 0x167);
        ApplyAimWeights();
        HeadMotions(15, 15, false);
        step = 7;
        [[fallthrough]];
    default:
        // The ending frame still moves, turns and hovers below.
        if (motion.Update() != 0)
            StartAction(kActRaisedIdle);
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (gPlayer == nullptr)
        return;
    SetTargetAngleToPos(gPlayer->Position());
    TurnToTargetAngle(rsh::kTurnRate, rsh::kTurnStep);
    bobPhase += timeScale * rsh::kBobStep;
    const float target = RaisedShotHeight(gPlayer->Position().y, bobPhase);
    Position().y += std::clamp((target - Position().y) * rsh::kHeightGain, -rsh::kHeightMax, rsh::kHeightMax) * timeScale;
    FollowRaisedPath();
}
