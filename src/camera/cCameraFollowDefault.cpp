// The default follow handler (the ordinary third-person camera), its
// variants for sub-modes 1, 4, 8 and 9, and the automatic yaw, follow
// target and goal distances that many handlers share.

#include "camera/CameraFollowMath.h"
#include "camera/PlayerCameraWords.h"
#include "camera/PlayerPartner.h"
#include "camera/cCamera.h"
#include "hw/app/GameFlags.h"
#include "obj/PlayerCore.h"
#include "state/GameProgress.h"

#include <cmath>

using namespace CameraVector;
using namespace CameraFollow;

namespace {

constexpr int kPlayerWord = 6;
constexpr std::uint32_t kInputLockBits = 0x4000000 | 0x200000;
// The dead zone is only a gate and is not subtracted from the stick value, so the turn starts at
// about 0.6 degrees just past 300 instead of growing from zero.
constexpr float kStickTurnDeadZone = 300.0f;
constexpr float kStickTurnRate = 0.034906585f; // 2 degrees at full stick
// The camera stick's x in the player's pad block (the second stick's axes
// are words 6 and 7).
constexpr int kCameraStickXWord = 6;
// An angle in radians times this gives 1 at 25 degrees, so the turn toward the point runs at its
// full rate from there on and at half rate at 12.5 degrees.
constexpr float kTurnPointScale = 2.2918313f;  // 1 / 25 degrees
constexpr float kDriftScale = 1.1459156f;      // 1 / 50 degrees
constexpr float kFixedDistance = 6.75f;
constexpr float kFallOff = 0.63661975f; // 2 / pi
constexpr float kSteepPitch = -0.7853982f;
// Its inverse is 35 degrees, so the steep-pitch ramp runs from -45 degrees to -80. Both factors in
// that product are negative, which makes the result positive.
constexpr float kSteepScale = -1.6370223f;
constexpr int kAccessoryFar = 11;
constexpr float kPartnerRange = 4.0f;

bool InputLocked() { return GameFlags::Test(kPlayerWord, kInputLockBits); }

} // namespace

// Handlers ----------------------------------------------------------------------

namespace {

// Sub-modes 8 and 9: the camera stick turns the yaw by up to 2 degrees a
// frame while no manual rotation did.
void StickTurn(cCamera& c)
{
    // Relies on ApplyManualRotation having run earlier in the frame, because rotated must tell
    // whether the yaw was already turned by hand.
    if (c.rotated != 0 || InputLocked())
        return;
    const float x = BlockFloat(c.padBlock, kCameraStickXWord);
    // The stick value is scaled by a thousandth: 500 turns 1 degree and 1000 turns 2.
    const float step = 0.001f * std::fabs(x) * kStickTurnRate;
    if (x < -kStickTurnDeadZone)
        c.TargetYaw += step;
    else if (x > kStickTurnDeadZone)
        c.TargetYaw -= step;
}

// How a variant places the eye: after the up-blend test with or without the
// distance override, never, or always.
enum class ePlace { kOverride, kPlain, kNever, kAlways };

// The default handler's steps, with the stick turn of sub-modes 8 and 9.
void DefaultSteps(cCamera& c, bool stickTurn, ePlace place)
{
    // The order matters: the yaw and pitch goals are changed before UpdateAngles, and the follow
    // target is chosen before the eye is placed. Lag, obstruction and up vector come last and work
    // on the finished goals.
    c.ApplyManualRotation();
    if (stickTurn)
        StickTurn(c);
    // StickTurn does not set rotated, so on the same frame this can add its own turn to the
    // stick's.
    c.AutoYaw();
    c.UpdateAutoPitch();
    // Cleared between UpdateAutoPitch and UpdateAngles, so a bias left by the automatic pitch does
    // not reach the angle update in the stick-turn variants.
    if (stickTurn) {
        c.pitchBiasClass = 0;
        c.pitchBiasGoal = 0.0f;
    }
    c.UpdateAngles();
    c.ChooseFollowTarget();
    const bool blendTested = place == ePlace::kOverride || place == ePlace::kPlain;
    // kNever leaves the goal distance and the eye goal as they were, and kAlways ignores the
    // up-blend. The other two skip this block while upBlendActive is 1.
    if (place == ePlace::kAlways || (blendTested && c.upBlendActive != 1)) {
        c.UpdateGoalDistance();
        // Has to follow UpdateGoalDistance, which writes TargetDistance itself. The distance lag
        // chosen there stays in force for the override.
        if (place == ePlace::kOverride && c.overrides.distanceOn != 0)
            c.TargetDistance = c.overrides.distance;
        c.PlaceFollowEyeFromAngles(0);
    }
    c.UpdateFollowLag();
    c.ResolveObstruction(0);
    c.UpdateUpVector();
}

} // namespace

void cCamera::FollowDefault() { DefaultSteps(*this, false, ePlace::kOverride); }

// Same steps as FollowDefault, but a distance override is ignored.
void cCamera::FollowFar() { DefaultSteps(*this, false, ePlace::kPlain); }

void cCamera::FollowStickTurn() { DefaultSteps(*this, true, ePlace::kNever); }

void cCamera::FollowStickTurnPlaced() { DefaultSteps(*this, true, ePlace::kAlways); }

void cCamera::FollowLockOn()
{
    // Taken before ChooseLockOnYaw so that a side chosen during this frame can be told from one
    // that was already active.
    const int sideAtEntry = lockSide;
    ApplyManualRotation();
    ChooseLockOnYaw();
    PitchTowardLockPoint();
    UpdateAngles();
    PlaceFollowTarget();
    // A lock side found behind a wall this frame cuts to it at once.
    const auto cut = [&] { return sideAtEntry == 0 && lockSide != 0 && obstructed != 0; };
    // While the up-blend is active the eye is not placed here, yet the cut below can still happen.
    if (upBlendActive != 1) {
        UpdateGoalDistance();
        PlaceFollowEyeFromAngles(cut() ? 1 : 0);
    }
    UpdateFollowLag();
    // The condition is evaluated afresh here. The zeros are written after UpdateFollowLag, so they
    // replace whatever that call left in these six lags before the obstruction step runs.
    if (cut()) {
        for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagUp, kLagDistance})
            FollowLag[lag] = 0.0f;
        PlayerOnCameraCut();
    }
    ResolveObstruction(0);
    UpdateUpVector();
}

// Shared operations -----------------------------------------------------------

// Inputs: the turn point of the camera tracks, the special enemy, the
// player's facing and movement. Output: TargetYaw turned a little toward
// what the player should see.
void cCamera::AutoYaw()
{
    // Leaves before the countdowns, so they stand still during the held action.
    if (TargetObject == nullptr || TargetObject->IsAction(cObj::kModeNormal, kActionHeld))
        return;
    const cPlayerCameraWords& w = PlayerCameraWords();
    if (!TargetObject->IsAction(cObj::kModeNormal, 0) && !TargetObject->IsAction(cObj::kModeNormal, 1))
        pitchSettling = 1;
    // A countdown can end slightly below zero, since a whole frameStep is taken off; it is then
    // left alone.
    for (float& countdown : autoYawCountdowns)
        if (countdown > 0.0f)
            countdown -= frameStep;
    // Placed after the countdown loop, so the countdowns keep running while the player turns the
    // camera by hand.
    if (rotated != 0)
        return;
    float s = 0.0f;
    // The sources are tried in order: turn point, special enemy, timed special distance, plain
    // drift. Being inside a dead zone ends the method and does not pass control to the next
    // source.
    if (turnToPoint != 0 && wasRotated == 0) {
        // The error is measured at the shown eye, between the direction to the turn point and the
        // direction to the shown target, not from the goal angles.
        const D3DXVECTOR3 E = ToFrame(view_.GetEye()), T = ToFrame(view_.GetTarget()), P = ToFrame(turnPoint);
        const float d = WrapAngle(Bearing(P - E) - Bearing(T - E));
        if (std::fabs(d) <= turnDeadZone)
            return;
        s = Clamp(turnRate * kTurnPointScale * d, -turnRate, turnRate);
    } else if (specialEnemy != nullptr) {
        float Y = Bearing(ToFrame(SubTargetPos(*specialEnemy)) - ToFrame(TargetObject->centre));
        const float V = GetViewYaw();
        const bool gm0180 = specialEnemy->objId == kKindGm0180;
        // The aim is shifted 30 degrees off this enemy, or 20 with the flag set, and 20 more while
        // specialDistanceTime runs, so the offset lies between 20 and 50 degrees.
        if (gm0180 && Gm0180RecordOf(specialEnemy).rideState == 0) {
            Y = WrapAngle(Y + (GameFlags::Test(18, 0x08000000) ? Degrees(20.0f) : Degrees(30.0f)));
            if (specialDistanceTime > 0.0f)
                Y = WrapAngle(Y + Degrees(20.0f));
        }
        const float d = WrapAngle(Y - V);
        if (std::fabs(d) <= (gm0180 ? Degrees(5.0f) : Degrees(10.0f)))
            return;
        // Turns by 2 percent of the remaining error each frame, so 30 degrees off gives 0.6
        // degrees, with kDegree as the limit.
        s = Clamp(d * 0.02f, -kDegree, kDegree);
    } else if (specialDistanceTime <= 0.0f) {
        // DriftYawToFacing does the whole job in this case, so the method returns without reaching
        // the shared TargetYaw step.
        if (w.offsetTarget == 0 && w.movementMode != 0)
            DriftYawToFacing();
        return;
    } else {
        const float r = w.movementMode == 2 ? kDegree : Degrees(2.0f);
        const float F = TargetObject->Angles().y, V = GetViewYaw();
        // The goal is 45 degrees off the facing, on the side where the view already is. With
        // facing 0 and view -90 the goal is -45, so d is 45 and the step is 0.9 of r.
        const float goal = WrapAngle(F - V) > 0.0f ? F - Degrees(45.0f) : F + Degrees(45.0f);
        const float d = WrapAngle(goal - V);
        // Close to the goal the yaw rests, and beyond 150 degrees it is not pulled round at all.
        if (!(std::fabs(d) > Degrees(10.0f) && std::fabs(d) < Degrees(150.0f)))
            return;
        s = Clamp(r * kDriftScale * d, -r, r);
    }
    TargetYaw = WrapAngle(TargetYaw + s);
}

void cCamera::ChooseFollowTarget()
{
    if (TargetObject == nullptr)
        return;
    // First match wins. During the up-blend the target lies 1.2 along the player's own up axis, so
    // it follows the player's tilt; an offset target counts only while no lock is active.
    if (upBlendActive == 1) {
        NewTarget = Point(TransformPoint(D3DXVECTOR3(0.0f, 1.2f, 0.0f), TargetObject->RotationMatrix()) +
                          Centre(*TargetObject));
    } else if (TargetObject->IsAction(cObj::kModeNormal, kActionHeld) ||
               TargetObject->IsAction(cObj::kModeNormal, kActionRaised)) {
        SetTargetAbovePlayer();
    } else if (PlayerCameraWords().offsetTarget != 0 && lockActive == 0) {
        SetTargetFromPlayerOffset();
    } else {
        PlaceFollowTarget();
    }
}

namespace {

// The second player-side object's distance: 8 in its second state, 12 in
// range; 0 when it does not count.
float PartnerDistance(float d)
{
    cPlayerPartner* p = gPlayerPartner;
    // Without an active partner the distance passed in comes back unchanged.
    if (p == nullptr || p->IsActiveState() == 0)
        return d;
    if (p->IsSecondState() != 0)
        d = 8.0f;
    // Tested last, so 12 wins over 8 when both conditions hold.
    if (p->IsWithinRange(kPartnerRange) != 0)
        d = 12.0f;
    return d;
}

// The close-fight distance of the em0070 family: 4 and up as it nears.
float Em0070Distance(const cCamera& c, float k)
{
    // Gives 4 + k up to a distance of 7, falling evenly to 4 at 12 and beyond. With k = 10, a
    // distance of 9.5 gives 9.
    return std::max(0.0f, 5.0f - std::max(0.0f, c.specialDistance2D - 7.0f)) * 0.2f * k + 4.0f;
}

} // namespace

// Inputs: the player's words, the pitch, the nearby targets, the special
// enemy, the lock target. Outputs: TargetDistance and the distance lag.
void cCamera::UpdateGoalDistance()
{
    if (TargetObject == nullptr)
        return;
    const cPlayerCameraWords& w = PlayerCameraWords();
    // Set on every call, so the shorter lag of an earlier lock-on frame does not linger.
    FollowLag[kLagDistance] = 10.0f;
    if (w.fixedDistance != 0 || GameFlags::Test(10, 0x4000000)) {
        TargetDistance = kFixedDistance;
        return;
    }
    const bool grounded = PlayerIsGrounded() != 0;
    float D = DefaultDistance;
    if (!grounded && w.verticalSpeed > 0.0f)
        D = DefaultDistance * 1.15f;
    // Starts again from DefaultDistance and so discards the airborne factor. The result grows from
    // 1 to 1.5 times the default.
    if (CurPitch < kSteepPitch && pitchLimitHold == 0)
        D = (1.0f + 0.5f * Clamp((CurPitch - kSteepPitch) * kSteepScale, 0.0f, 1.0f)) * DefaultDistance;
    const std::int32_t* m = w.movementState;
    if (tightSpace == 0 && secondSituation == 0 && (m[0] != 0 || m[1] != 0 || m[2] != 0 || m[3] != 0))
        D = DefaultDistance;
    // Two nearby targets add 1, three add 1.5, and six or more add 3 in total.
    const int n = nearbyTargets;
    if (n > 1)
        D += 1.0f;
    for (int more = 2; more <= 5; ++more)
        if (n > more)
            D += 0.5f;
    // Replaces everything gathered so far, including the crowd's share; only the 3 units below are
    // still added on top.
    if (specialDistanceTime > 0.0f)
        D = specialDistance;
    if (m[1] != 0 || m[2] != 0)
        D += 3.0f;

    if (lockActive == 0) {
        if (n > 0 && D < 6.0f)
            D = 6.0f;
        D = PartnerDistance(D);
        // This overwrites even the partner's distance. Past 10 degrees the distance falls from 5.5
        // in a straight line: 55 degrees gives 2.75 and 100 degrees gives 0.
        if (distanceSwitch == 0) {
            const float c = pitchBiasSmoothed + TargetPitch;
            if (c > Degrees(10.0f))
                D = 5.5f - (c - Degrees(10.0f)) * kFallOff * 5.5f;
        }
        if (IsEm0070Family(KindOf(specialEnemy)) && specialNear != 0)
            D = Em0070Distance(*this, specialEnemy->Scale().y > 1.5f ? 10.0f : 4.0f);
        TargetDistance = D;
        return;
    }

    // The locked branch starts over and uses nothing of D. Down to the lock-kind test, each rule
    // replaces the earlier value, so their order is their priority; the last two rules only raise
    // it.
    float d = 4.0f;
    if (lockTarget != nullptr && lockTarget->Scale().y > 1.0f)
        d = 4.0f * lockTarget->Scale().y;
    if (lockOneFrame[0] == 0 && n > 1)
        d = 6.0f;
    if (specialEnemy != nullptr)
        d = 7.0f;
    if (w.weaponMode == 1 || (gGameProgress.weaponSets.IsAccessoryEquipped(kAccessoryFar) != 0 && w.accessory == 0))
        d = 7.0f;
    d = PartnerDistance(d);
    if (KindOf(specialEnemy) == 0x20200)
        d = 10.0f;
    const std::uint32_t lockKindNow = KindOf(lockTarget);
    if (lockKindNow == 0x200a0 || lockKindNow == 0x200a2 || lockKindNow == 0x200a3)
        d = 8.0f;
    if (specialDistanceTime > 0.0f)
        d = std::max(d, specialDistance);
    d = std::max(d, GetFitDistanceForObjects(lockTarget, nullptr, nullptr));
    FollowLag[kLagDistance] = 5.0f;
    TargetDistance = d;
    // Drawing in uses a lag of 10, while moving out keeps the 5 set above.
    if (Distance > d)
        FollowLag[kLagDistance] = 10.0f;
}

void cCamera::UpdateGoalDistanceNearEnemy()
{
    if (specialEnemy == nullptr) {
        UpdateGoalDistance();
        return;
    }
    if (TargetObject == nullptr)
        return;
    // Must come first, because the close-fight rule below replaces its result. The factors here
    // are 4 and 2, so that rule peaks at 8 or 6, against 14 or 8 in UpdateGoalDistance.
    DefaultOrSpecialDistance();
    if (IsEm0070Family(specialEnemy->objId) && specialNear != 0)
        TargetDistance = Em0070Distance(*this, specialEnemy->Scale().y > 1.5f ? 4.0f : 2.0f);
}

float cCamera::GetFitDistanceForObjects(cGameObj* a, cGameObj* b, cGameObj* c) const
{
    // The player is always part of the list and null objects are skipped, so with three nulls the
    // result still fits the player and is never below 2.
    float best = 2.0f;
    for (cGameObj* o : {a, b, c, TargetObject})
        if (o != nullptr)
            best = std::max(best, FitDistanceOf(o, o->aimFloatA));
    return best;
}

float cCamera::GetFitDistanceForPointAndObjects(const D3DXVECTOR4& point, cGameObj* b, cGameObj* c) const
{
    return std::max(GetFitDistance(point, 1.0f), GetFitDistanceForObjects(nullptr, b, c));
}
