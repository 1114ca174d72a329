// The player's movement helpers: velocity integration with gravity and the
// fall ramp, air damping and steering, the attack lunge that refuses bad
// ground, the local velocity, the fall starts and the scripted launches;
// and the least forms of the attack request and the dive effect.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "state/StateFlags.h"
#include "hit/ColQueryThread.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjMath.h"
#include "obj/RoomScriptFlags.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"

#include <algorithm>
#include <cmath>

namespace {

// Works on two sets of words: mVelocity, held in the player's own turned frame, and the slide and
// local pushes. The steering, damping, hover and start helpers write these words, and
// IntegrateVelocity, which Update calls once after the action dispatch, turns the velocity into
// world space and adds it to the position. AttackLunge and ApplyLocalVelocity bypass that step and
// write the position themselves. The ride starts all end in StartRide, whose mKeepFacing word
// halts the integration. Requests such as the custom fall rate are only stored here and read
// later.
constexpr int kAppWord = 2;
constexpr std::uint32_t kAppNoMove = 0x40000000u;
constexpr int kFormNoGravity = 3;
constexpr float kRideGravity = 1.5f;
constexpr float kGravityScale = 0.85f;
constexpr float kRampBase = 0.75f;
constexpr float kRampLow = 0.75f;
constexpr float kRampHigh = 1.2f;
constexpr float kSlideDecay = 0.3f;
constexpr float kSeparation = 0.2f;
constexpr float kSeparationPush = 0.1f;
constexpr float kDampNear2 = 25.0f * 25.0f;
constexpr float kAirDamp = 0.9f;
constexpr float kFloorGravities = -10.0f;
constexpr float kSteerKeep = 0.9f;
constexpr float kSteerIdle = 0.93f;
constexpr float kDriftKeep = 0.95f;
constexpr std::uint32_t kSurfaceWallWalk = 0x100;
constexpr std::uint32_t kSurfaceUnstable = 0x8000;
constexpr std::uint32_t kSurfaceNoLunge = 0x10000;
constexpr std::uint32_t kSurfaceRoom400 = 0x2;
constexpr int kRoom400 = 0x400;
constexpr float kNear2 = 2.25f;
constexpr float kNearHeight = 2.0f;
constexpr float kNearHeightAir = 8.0f;
constexpr float kFallSpeed = -0.5f;
constexpr float kFastFallGravities = -4.0f;
constexpr float kLaunchTimer = 10.0f;
constexpr float kLaunchRise = 15.0f;
constexpr int kLaunchParameter = 7;
constexpr int kFallParameter = 2;
constexpr std::uint32_t kRideBankOwner = 0xF5A0;
constexpr int kRideEffect = 2;
constexpr std::uint32_t kPlayerBank = 0x10000;
constexpr int kDiveEffect = 19;
constexpr int kDiveKey = 4;

float Length2(float x, float z) { return x * x + z * z; }

} // namespace

// The ramp divides by the gravity word: without a positive one it is
// skipped (factor 1).
float pl0000::FallRamp(float vy, float g)
{
    if (!(g > 0.0f))
        return 1.0f;
    // Falling (negative vy) raises the factor above 0.75: with g 0.01, vy -0.03 gives 0.75 + 0.3 =
    // 1.05, and from -0.045 down the cap of 1.2 holds. A rising vy stays at the lower bound.
    return std::clamp(kRampBase - vy / (10.0f * g), kRampLow, kRampHigh);
}

// pl0000::IntegrateVelocity. In: velocity, slide push, gravity words, the
// body sweep, the frame's physics word. Out: the position moved, the
// vertical speed after gravity.
void pl0000::IntegrateVelocity()
{
    if (GameFlags::Test(kAppWord, kAppNoMove))
        return;
    // An action that turned the step off this frame moves the player by
    // root motion and its own writes alone.
    if (mPhysicsOn == 0) {
        // Zeroed so that no old speed or push carries on in the first frame the step runs again.
        mVelocity = mSlideDir = mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    // Unlike the branch above, these cases keep the velocity, so motion resumes with it once they
    // end.
    if (pinned != 0 || mKeepFacing != 0 || frame.velocityMotionOn == 0)
        return;
    const float t = timeScale;
    D3DXVECTOR4& p = Position();
    if (mBodySweep.GetHitCount() != 0) {
        // Both points go through the inverse rotation so that the gap is measured in the player's
        // own floor plane; the difference along its up axis is ignored.
        const D3DXVECTOR3 other = ObjMath::Through(mBodySweep.Result().GetPos(), InverseRotationMatrix());
        const D3DXVECTOR3 own = ObjMath::Through(p, InverseRotationMatrix());
        const float dx = own.x - other.x, dz = own.z - other.z;
        const float d = std::sqrt(Length2(dx, dz));
        // The lower bound guards the division: with both points at the same place there is no
        // direction to push in, and the slide is left as it was.
        if (d < kSeparation && d > 0.0f) {
            const D3DXVECTOR3 away = ObjMath::Turned(D3DXVECTOR3(dx / d, 0.0f, dz / d), RotationMatrix());
            mSlideDir = D3DXVECTOR4(away.x * kSeparationPush, away.y * kSeparationPush, away.z * kSeparationPush, 1.0f);
            mLocalVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        }
    }
    // The push is applied before it decays, so a fresh 0.1 moves the player 0.1, then 0.03, then
    // 0.009 at time scale 1. The decay itself is per call, not scaled by time. On the ground
    // Update clears mSlideDir before each dispatch, so there a push lasts one frame.
    p.x += mSlideDir.x * t;
    p.y += mSlideDir.y * t;
    p.z += mSlideDir.z * t;
    mSlideDir.x *= kSlideDecay;
    mSlideDir.y *= kSlideDecay;
    mSlideDir.z *= kSlideDecay;
    mSlideDir.w *= kSlideDecay;

    const float g = mGravity;
    if (mFormRequest != kFormNoGravity) {
        // The first match wins, so a ride overrides a custom fall. With g 0.01 and time scale 1
        // the speed loses 0.015 on a ride, 0.0085 while rising or with flat gravity, and 0.006375
        // to 0.0102 on the ramp.
        if (rideActive != 0)
            mVelocity.y -= g * t * kRideGravity;
        else if (mCustomFall != 0)
            mVelocity.y -= mCustomFallRate * t;
        else if (mVelocity.y > 0.0f || mFlatGravity != 0)
            mVelocity.y -= g * t * kGravityScale;
        else
            mVelocity.y -= g * FallRamp(mVelocity.y, g) * t * kGravityScale;
    }
    // One request serves one integration: an action calls SetTimedFloat again for each frame it
    // wants its own rate. The early returns above leave a pending request standing.
    mCustomFall = 0;
    // Turned after gravity was taken, so gravity pulls along the player's own down axis.
    // mVelocityFactor scales only the distance moved, never the stored velocity.
    const D3DXVECTOR3 v = ObjMath::Turned(D3DXVECTOR3(mVelocity.x, mVelocity.y, mVelocity.z), RotationMatrix());
    const float s = t * kGravityScale * mVelocityFactor;
    p.x += v.x * s;
    p.y += v.y * s;
    p.z += v.z * s;
}

void pl0000::AirDampVelocity(cObj* target, float floor, int useFloor)
{
    if (IsGrounded() != 0)
        return;
    // A null target, or one that is no cGameObj, fails the cast and leaves the caller's choice of
    // floor. A target within 25 units forces the caller's floor.
    if (auto* g = dynamic_cast<cGameObj*>(target)) {
        D3DXVECTOR4 at;
        g->GetTargetPos(&at);
        const D3DXVECTOR4& p = Position();
        if (ObjMath::Square(at.x - p.x) + ObjMath::Square(at.y - p.y) + ObjMath::Square(at.z - p.z) <= kDampNear2)
            useFloor = 1;
    }
    mVelocity.x *= kAirDamp;
    mVelocity.z *= kAirDamp;
    // Limits downward speed only; a faster rise passes untouched. Without the caller's floor, a
    // gravity of 0.01 gives a limit of -0.1.
    mVelocity.y = std::max(mVelocity.y, useFloor != 0 ? floor : kFloorGravities * mGravity);
}

void pl0000::AirSteer(float speed, int force)
{
    if (!stick.IsPushed() && force == 0) {
        mVelocity.x *= kSteerIdle;
        mVelocity.z *= kSteerIdle;
        return;
    }
    // Each call covers a tenth of the way to the wanted speed: from rest with speed 0.2 along one
    // axis, 0.02 and then 0.038. Force steers along targetAngle without the stick.
    mVelocity.x = kSteerKeep * mVelocity.x + (1.0f - kSteerKeep) * std::sin(targetAngle) * speed;
    mVelocity.z = kSteerKeep * mVelocity.z + (1.0f - kSteerKeep) * std::cos(targetAngle) * speed;
}

void pl0000::AirDrift(float speed, float stickSpeed)
{
    float dx = std::sin(targetAngle) * speed, dz = std::cos(targetAngle) * speed;
    if (stick.IsPushed()) {
        dx += std::sin(stick.mStickYaw) * stickSpeed;
        dz += std::cos(stick.mStickYaw) * stickSpeed;
    }
    // The base drift along targetAngle needs no stick; a pushed stick adds its own direction to
    // the goal, and the velocity closes 5% of the gap per call.
    mVelocity.x = kDriftKeep * mVelocity.x + (1.0f - kDriftKeep) * dx;
    mVelocity.z = kDriftKeep * mVelocity.z + (1.0f - kDriftKeep) * dz;
}

void pl0000::AddStickPush(D3DXVECTOR4* vector, float speed, float maxLength, float scale) const
{
    if (vector == nullptr)
        return;
    if (!stick.IsPushed()) {
        vector->x *= scale;
        vector->y *= scale;
        vector->z *= scale;
        return;
    }
    vector->x += std::sin(targetAngle) * speed;
    vector->z += std::cos(targetAngle) * speed;
    // Height counts in the length, so a large y also shortens the horizontal part: (3, 4, 0) with
    // a limit of 2.5 is halved to (1.5, 2, 0).
    const float length = std::sqrt(vector->x * vector->x + vector->y * vector->y + vector->z * vector->z);
    if (length > maxLength && length > 0.0f) {
        const float k = maxLength / length;
        vector->x *= k;
        vector->y *= k;
        vector->z *= k;
    }
}

void pl0000::AirShotHover(int kind)
{
    if (firingSlot < 0 || firingSlot > 3)
        return;
    const WeaponSetState& sets = gGameProgress.weaponSets;
    // Slots 0 and 1 read active weapon 0, slots 2 and 3 read weapon 1. Special mode uses code 0,
    // so it takes the general values below.
    const int code = mSpecialModeActive != 0 ? 0 : sets.GetActiveWeapon(firingSlot < 2 ? 0 : 1);
    const float g = mGravity;
    float floor, push;
    if (code == 1 || code == 13) {
        floor = kind == 1 ? 8.0f * g : 10.0f * g;
        push = kind == 1 ? -0.1f : -0.075f;
    } else if (kind == 1) {
        floor = g, push = -0.03f;
    } else if (kind == 2) {
        floor = 2.0f * g, push = 0.03f;
    } else if (kind == 3) {
        floor = -g, push = -0.01f;
    } else {
        floor = g, push = -0.025f;
    }
    // The floor raises a slower vertical speed, so a positive one lifts the player: kind 2 with g
    // 0.01 gives at least 0.02, while kind 3 still lets it sink at 0.01. The horizontal speed is
    // replaced, not blended, and a negative push moves against the facing.
    mVelocity.y = std::max(mVelocity.y, floor);
    const float yaw = Angles().y;
    mVelocity.x = std::sin(yaw) * push;
    mVelocity.z = std::cos(yaw) * push;
}

// pl0000::AttackLunge. In: the target (or none), the forward step, the
// height and close-stop rules. Out: root motion at the strength the
// distance allows and the step along the facing, or nothing over ground a
// lunge must not cross.
void pl0000::AttackLunge(cObj* target, float step, int ignoreHeight, int closeStop)
{
    if (mNoTargeting != 0 || noTargetingB != 0)
        return;
    if (rideActive == 0 && mHeld == 0 && carrying == 0 && mInWater == 0) {
        cColInfo info;
        // Probes one unit ahead, from 1 above to 2 below. A miss does not stop the lunge; only a
        // hit with a barred surface does, and each return comes before root motion, so nothing of
        // the lunge is applied.
        if (ProbeLocal(&info, D3DXVECTOR4(0.0f, 1.0f, 1.0f, 1.0f), D3DXVECTOR4(0.0f, -2.0f, 1.0f, 1.0f), Angles().y,
                       0) != 0) {
            const std::uint32_t s = info.surfaceFlags;
            const int foot = FootCode(), hand = HandCode();
            const int footVariant = gGameProgress.weaponSets.GetActiveVariant(1);
            const bool footBlade = foot == 6 || foot == 14;
            // True means the surface refuses the lunge; it is false only with foot and hand codes
            // both 6 or 14 and variant 1.
            auto unstableRule = [&]() {
                return !(footBlade && footVariant == 1 && (hand == 6 || hand == 14) && footVariant == 1);
            };
            if ((s & kSurfaceWallWalk) != 0 && !(foot == 8 || (footBlade && footVariant != 1)))
                return;
            if ((s & kSurfaceUnstable) != 0 && unstableRule())
                return;
            if ((s & kSurfaceNoLunge) != 0)
                return;
            if (SceneManager::GetRoomId() == kRoom400 && Room400ScriptFlag() && (s & kSurfaceRoom400) != 0)
                return;
        }
    }
    const float t = timeScale;
    auto stepForward = [&]() {
        const D3DXVECTOR4 ahead = LocalToWorld(D3DXVECTOR4(0.0f, 0.0f, step * t, 1.0f), Angles().y);
        Position() = ahead;
    };
    auto* g = dynamic_cast<cGameObj*>(target);
    if (g == nullptr) {
        motion.ApplyRootMotion(1.0f, 1.0f);
        stepForward();
        return;
    }
    D3DXVECTOR4 aim;
    g->GetTargetPos(&aim);
    D3DXVECTOR3 local = ObjMath::Through(aim, InverseRotationMatrix());
    const D3DXVECTOR3 own = ObjMath::Through(Position(), InverseRotationMatrix());
    local -= own;
    const float yaw = Angles().y;
    const float lx = local.x * std::cos(yaw) - local.z * std::sin(yaw);
    const float lz = local.x * std::sin(yaw) + local.z * std::cos(yaw);
    // A target point one unit above the player counts as level. With ignoreHeight the height test
    // passes at any difference.
    const float ly = ignoreHeight != 0 ? 0.0f : local.y - 1.0f;
    const float h2 = Length2(lx, lz), dy = std::fabs(ly);
    const bool ground = IsGrounded() != 0;
    // 2.25 is a squared distance, so near means under 1.5 units. Turning by the yaw keeps the
    // length, so the facing has no say in it.
    bool near = h2 < kNear2 && dy < kNearHeight;
    if (closeStop != 0 && !ground && h2 < kNear2 && dy < kNearHeightAir)
        near = true;
    // Near in the air applies no root motion at all, and near on the ground halves its first
    // factor. The step forward follows in every case.
    if (!near)
        motion.ApplyRootMotion(1.0f, 1.0f);
    else if (ground)
        motion.ApplyRootMotion(0.5f, 1.0f);
    stepForward();
}

void pl0000::ApplyLocalVelocity(float decay)
{
    // Moves by the full push per call, without the time scale, and decays afterwards; a decay of 0
    // makes it a single push.
    const D3DXVECTOR3 v = ObjMath::Turned(D3DXVECTOR3(mLocalVelocity.x, mLocalVelocity.y, mLocalVelocity.z),
                                          Root().world);
    D3DXVECTOR4& p = Position();
    p.x += v.x;
    p.y += v.y;
    p.z += v.z;
    mLocalVelocity.x *= decay;
    mLocalVelocity.y *= decay;
    mLocalVelocity.z *= decay;
}

void pl0000::StartFall()
{
    groundFlag = 0;
    SetPlayerAction(kModeNormal, kActionFall, 0, kFallParameter);
    // Written after the action is entered, so this speed stands whatever the entry did to the
    // velocity.
    mVelocity = D3DXVECTOR4(0.0f, kFallSpeed, 0.0f, 1.0f);
}

void pl0000::StartFastFall()
{
    groundFlag = 0;
    SetPlayerAction(kModeNormal, kActionFall, 0, kFallParameter);
    // Follows the gravity word where StartFall is fixed: -0.04 with a gravity of 0.01.
    mVelocity = D3DXVECTOR4(0.0f, kFastFallGravities * mGravity, 0.0f, 1.0f);
}

void pl0000::StartLaunchJump(float speed)
{
    mJumpCooldown = kLaunchTimer;
    mRiseTimer = kLaunchRise;
    jumpHintTimer = 0.0f;
    launchWord = 1;
    mVelocity = D3DXVECTOR4(0.0f, speed, 0.0f, 1.0f);
    SetPlayerAction(kModeNormal, kActionFall, 0, kLaunchParameter);
}

void pl0000::StartRideAtPoint(const D3DXVECTOR4& point, float distance)
{
    if (mKeepFacing != 0)
        return;
    // Cleared before the start: a null object marks a ride to ridePoint, and RestartRide then does
    // nothing.
    mRideEm0603Obj = nullptr;
    ridePoint = point;
    StartRide(distance);
}

void pl0000::RestartRide(cObj* object, float distance)
{
    if (mKeepFacing != 0 || object == nullptr || mRideEm0603Obj == nullptr)
        return;
    StartRide(distance);
}

void pl0000::StartRideOn(cObj* object, float distance)
{
    if (mKeepFacing != 0 || object == nullptr)
        return;
    mRideEm0603Obj = object;
    StartRide(distance);
}

void pl0000::StartRide(float distance)
{
    // Bars a second start and stops IntegrateVelocity. StartRide does not test the word itself, so
    // its callers must do so first.
    mKeepFacing = 1;
    mEm0603Dist = distance;
    mEm0603Offset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    SetPlayerAction(kModeNormal, kActionFall, 0, kFallParameter);
    EspManager::CallEffectOnObject(kRideBankOwner, kRideEffect, &timeScaleHandle, this, -1, nullptr, 0);
}

void pl0000::RequestBounce(const D3DXVECTOR4& point, int quiet)
{
    mBounceTarget = point;
    mBounceQuiet = quiet;
    mBounceRequest = 1;
}

void pl0000::SetCollisionResponse(float a, float b)
{
    collisionResponse[0] = a;
    collisionResponse[1] = b;
}

void pl0000::SetTimedFloat(float rate)
{
    mCustomFall = 1;
    // Taken off the vertical speed in place of gravity, so 0 keeps that speed constant. A ride or
    // form request 3 overrides it.
    mCustomFallRate = rate;
}

void pl0000::UpdateDiveEffect()
{
    // Cleared before the comparison below, so the running effect ends in this same call.
    if (IsStateFlag(0) != 0 || IsStateFlag(1) != 0 || mSliding != 0)
        frame.moves.mFlagDiveActive = 0;
    // mDiveEffectOn remembers what was started, so the effect is called or killed only on a
    // change. Both calls must use the same key, or the kill would miss it.
    if (frame.moves.mFlagDiveActive == 0 && mDiveEffectOn != 0) {
        EspManager::KillByKey(kDiveKey, this, 0);
        mDiveEffectOn = 0;
    } else if (frame.moves.mFlagDiveActive != 0 && mDiveEffectOn == 0) {
        EspManager::CallEffectOnObject(kPlayerBank, kDiveEffect, &timeScaleHandle, this, kDiveKey, this, 0);
        mDiveEffectOn = 1;
    }
}
