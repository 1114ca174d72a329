// The scripted em0000 movers and the firing posts: the flight along the
// stage's six points (112) to its fixed point (113), the hover beside the
// player (114), and the posts that face the player and throw or shoot
// (120 any range, 121 within 30, 122 within 30 with a close guard, 123
// within 150 and never leaving).

#include "enemy/em0000.h"

#include "enemy/em0000/PlayerWatch.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "weapon/EnemyWeaponCalls.h"

#include <cmath>

namespace {

constexpr float kPostHalfPi = 1.5707964f, kPostTenDegrees = 0.17453292f, kPostPi = 3.1415927f;
constexpr std::uint32_t kPushFlag = cObj::kFlagBodyPush, kBackgroundFlag = cObj::kFlagBackground;
constexpr std::uint32_t kTargetableFlag = cObj::kFlagTargetable;
// Written back to noDamageTimer on every frame of the path flight, so the timer can't run down
// while the course is flown.
constexpr float kHoldOffHits = 2.0f;

// The course of 112 and the point 113 holds: world points of one stage.
constexpr int kPathPoints = 6;
// Point 0 is only the starting place: the flight sets the body there and heads for point 1. The
// pause index below counts into this same table.
const D3DXVECTOR4 kPath[kPathPoints] = {
    {1.8f, 3.3f, 3.5f, 1.0f},       {-5.64f, 0.91f, -9.32f, 1.0f}, {-12.21f, 1.0f, -13.51f, 1.0f},
    {-13.37f, 7.74f, -13.24f, 1.0f}, {-4.05f, 13.39f, -20.63f, 1.0f}, {-2.0f, 4.7f, -10.0f, 1.0f},
};
const D3DXVECTOR4 kFixedPoint(6.21f, -25.81f, 68.57f, 1.0f);
constexpr int kPausePoint = 3;
constexpr float kPauseFrames = 120.0f, kAfterPathFrames = 60.0f;
// The Sq values are squares, compared with squared lengths so that no root is needed. kPathSpeedSq
// must stay the square of kPathSpeed (0.2 * 0.2 = 0.04); the same holds for kHoverSpeedSq and
// kHoverSpeed.
constexpr float kReachSq = 1.0f, kPathGain = 0.025f, kPathSpeedSq = 0.040000003f, kPathSpeed = 0.2f;
constexpr float kPointNearSq = 0.25f, kPointSpeed = 0.25f;
constexpr int kFlightMotion = 0x850, kHoverMotion = 0x855, kFlightArmourState = 18;
// 114.
constexpr float kHoverRangeSq = 36.0f, kWallProbe = 5.0f;
constexpr float kSideAccel = 0.01f, kBackAccel = -0.002f, kHoverSpeedSq = 0.0225f, kHoverSpeed = 0.15f;
constexpr float kHoverAbove = 1.0f, kHoverCloseSq = 9.0f, kHoverCloseDrop = 2.0f;
constexpr float kHoverBand = 0.3f, kHoverClimb = 0.05f;
// 120-123.
constexpr int kRestMotion = 0x000, kRestLiftedMotion = 0x007, kThrowMotion = 0x052;
constexpr float kRestFrames = 180.0f, kRestExtra = 240.0f;
constexpr float kCueFrames = 60.0f, kCueExtra = 240.0f;
constexpr int kPostCue = 104;
// Squared distances again: 900 is 30 units and 22500 is 150.
constexpr float kNearRangeSq = 900.0f, kFarRangeSq = 22500.0f;
constexpr float kFacingWindow = 0.2617994f;
constexpr float kLeaveSq = 100.0f, kLeaveAxesDot = 0.7f;
constexpr float kGuardNearSq = 9.0f, kGuardHeight = 0.5f, kGuardChance = 0.75f;
constexpr int kThrowFlag = 4, kTurnFlag = 3, kFireFlag = 6;
constexpr int kThrowState = 1, kThrowEffect = 13, kShotEffect = 54;

void Lift(em0000& e)
{
    e.weaponStance.store(1, std::memory_order_relaxed);
    e.move.carryPosition = 0;
}

void Clear(em0000& e, std::uint32_t bits)
{
    e.flags.fetch_and(~bits);
}

void MoveBy(em0000& e, const D3DXVECTOR4& v, float k)
{
    e.Position().x += v.x * k;
    e.Position().y += v.y * k;
    e.Position().z += v.z * k;
}

float LengthSq(const D3DXVECTOR4& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

// Rescales v to the given speed only when it is over the limit, so slower vectors keep their
// length. With a positive limit the root is never zero. The w component is scaled too, which does
// no harm because LengthSq and MoveBy read only x, y and z.
void CapSpeed(D3DXVECTOR4& v, float limitSq, float speed)
{
    const float l2 = LengthSq(v);
    if (l2 > limitSq)
        v = v * (speed / std::sqrt(l2));
}

void TurnToward(em0000& e, const D3DXVECTOR4& point, float rate, float maxStep)
{
    e.SetTargetAngleToPos(point);
    e.TurnToTargetAngle(rate, maxStep);
}

// Gives 0 to 3 for actions 120 to 123. It relies on the four post actions being numbered in a row,
// and the kind tests in CheckPost and ActPost depend on that order.
int PostKind(int action)
{
    return action - eActEntryShootA;
}

} // namespace

// ---- 112, 113: the flight along the course, then to its point

// em0000::ActPathFlight. State: the point flown to (workInt0), the pause
// (workFloat0), the frames after the last point (workFloat1), the action
// velocity (workVec). Out: the six points flown in order at up to 0.2,
// one pause of 120 frames at point 3, then 113.
void em0000::ActPathFlight()
{
    Clear(*this, kPushFlag | kBackgroundFlag);
    noDamageTimer = kHoldOffHits;
    Lift(*this);
    if (step == 0) {
        PlayMotion(kFlightMotion, 20.0f, 0);
        wp0100::SetState(Child(childWp0100), kFlightArmourState);
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        Position() = kPath[0];
        workInt0 = 1;
        // A rate of 1 with a limit of half a turn lets the body face point 1 at once, instead of
        // easing round as it does later in flight.
        targetAngle = GetAngleToPos(kPath[1]);
        TurnToTargetAngle(1.0f, kPostPi);
        workFloat0 = 0.0f;
        workFloat1 = kAfterPathFrames;
        step = 1;
    }
    motion.Update();
    if (workFloat0 > 0.0f)
        workFloat0 -= timeScale;
    // The index test also guards the table: after the last point workInt0 is 6, and kPath[6] must
    // not be read.
    if (workInt0 >= kPathPoints || workFloat0 > 0.0f) {
        DampActionVelocity();
    } else {
        D3DXVECTOR4 e = kPath[workInt0] - Position();
        // Reaching a point means coming within 1 unit of it. The index moves on now, but e still
        // aims at the old point for this frame. Reaching point 3 sets 120 frames of pause and
        // index 4, so the next frames damp the velocity until the pause has run out.
        if (LengthSq(e) < kReachSq) {
            if (workInt0 == kPausePoint)
                workFloat0 = kPauseFrames;
            ++workInt0;
        }
        const float l = std::sqrt(LengthSq(e));
        if (l > 0.0f)
            e = e * (1.0f / l);
        // Steering adds velocity toward the point instead of setting it, so the path bends round
        // the corners. From rest at time scale 1 the gain of 0.025 reaches the cap of 0.2 in 8
        // frames.
        workVec = workVec + e * (kPathGain * timeScale);
        CapSpeed(workVec, kPathSpeedSq, kPathSpeed);
    }
    MoveBy(*this, workVec, timeScale);
    // With no horizontal velocity atan2 would give heading 0 and swing the body round, so the last
    // heading is kept.
    if (workVec.x != 0.0f || workVec.z != 0.0f) {
        targetAngle = std::atan2(workVec.x, workVec.z);
        TurnToTargetAngle(0.05f, kPostTenDegrees);
    }
    // Runs from the frame in which the last point is reached, while the velocity is being damped,
    // and hands over after 60 frames at time scale 1.
    if (workInt0 >= kPathPoints) {
        workFloat1 -= timeScale;
        if (workFloat1 <= 0.0f)
            SetAction(kModeNormal, eActScriptPoseB, 0, 0);
    }
}

// Flies straight at a constant 0.25 per frame, with no build-up of speed as in the path flight.
// Once there it holds the place and turns to the player; nothing in this method ends the action.
void em0000::ActGoToPoint()
{
    Clear(*this, kPushFlag | kBackgroundFlag);
    Lift(*this);
    if (step == 0) {
        PlayMotion(kFlightMotion, 20.0f, 0);
        wp0100::SetState(Child(childWp0100), kFlightArmourState);
        workInt0 = 0;
        step = 1;
    }
    motion.Update();
    const D3DXVECTOR4 d = kFixedPoint - Position();
    // Near means within 0.5 units. That is wider than one step of 0.25 at time scale 1, so the
    // body settles instead of jumping back and forth over the point. The division below also has a
    // length of at least 0.5 here.
    if (LengthSq(d) >= kPointNearSq) {
        workVec = d * (1.0f / std::sqrt(LengthSq(d)));
        workVec.w = 1.0f;
        MoveBy(*this, workVec, kPointSpeed * timeScale);
        TurnToward(*this, kFixedPoint, 0.05f, kPostTenDegrees);
    } else {
        TurnToPlayer(0.05f, kPostTenDegrees);
    }
    Clear(*this, kTargetableFlag);
}

// ---- 114: hover beside the player

void em0000::ActHoverStrafe()
{
    Lift(*this);
    hovering = 1;
    if (step == 0) {
        PlayMotion(kHoverMotion, 20.0f, 0);
        wp0100::SetState(Child(childWp0100), kFlightArmourState);
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workInt0 = 0;
        workFloat0 = 0.0f;
        // workInt1 is the strafing side: 0 pushes along the root's +x, 1 along its -x.
        workInt1 = 0;
        step = 1;
    }
    motion.Update();
    cGameObj* player = gPlayer;
    // From 6 units outward the sideways drift dies away. The height control further down still
    // works at that range as long as there is a player.
    if (player == nullptr || targetDistSqXZ >= kHoverRangeSq) {
        DampActionVelocity();
    } else {
        // The probe runs 5 units to the strafing side, 1 unit above the root and in the root's own
        // space. A hit flips the side for the next frame; this frame still pushes the old way,
        // because side was read before the test.
        const D3DXMATRIX& root = Root().world;
        const float side = workInt1 == 0 ? 1.0f : -1.0f;
        const D3DXVECTOR3 from(0.0f, 1.0f, 0.0f), to(side * kWallProbe, 1.0f, 0.0f);
        D3DXVECTOR3 a, b;
        D3DXVec3TransformCoord(&a, &from, &root);
        D3DXVec3TransformCoord(&b, &to, &root);
        D3DXVECTOR4 hit;
        if (ColQueryThreadSegmentPos(&hit, D3DXVECTOR4(a.x, a.y, a.z, 1.0f), D3DXVECTOR4(b.x, b.y, b.z, 1.0f), 0, 0,
                                     nullptr) != 0)
            workInt1 ^= 1;
        const D3DXVECTOR3 accel(side * kSideAccel, 0.0f, kBackAccel);
        D3DXVECTOR3 w;
        // Transformed as a direction, so the root's position does not leak into the push. The
        // small negative z makes the body back away slowly while it circles.
        D3DXVec3TransformNormal(&w, &accel, &root);
        workVec = workVec + D3DXVECTOR4(w.x, w.y, w.z, 1.0f) * timeScale;
        CapSpeed(workVec, kHoverSpeedSq, kHoverSpeed);
    }
    if (player != nullptr) {
        // g is the height above the wanted level, which is 1 over the player, or 3 over when
        // closer than 3 units. With both roots level with each other at close range, g is -1 - 2 =
        // -3, so the body climbs 0.05 per frame. Within 0.3 of the level it is left alone, which
        // prevents jitter.
        float g = Position().y - (player->Position().y + kHoverAbove);
        if (targetDistSqXZ < kHoverCloseSq)
            g -= kHoverCloseDrop;
        if (g > kHoverBand)
            Position().y -= kHoverClimb * timeScale;
        else if (g < -kHoverBand)
            Position().y += kHoverClimb * timeScale;
    }
    MoveBy(*this, workVec, timeScale);
    TurnToPlayer(0.05f, kPostTenDegrees);
}

// ---- 120-123: the firing posts

// em0000::CheckPost. In: the player, its distance, height and heading, the
// weapons, the rest timer. Out: the vanish when the post is released, the
// close guard of 122, the throw (step 2) or shot (step 4) when the player
// is in range within 15 degrees of the facing, the leave by the post's
// rule (45 with wp0106, 4 without).
void em0000::CheckPost()
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    const int kind = PostKind(action);
    if (kind != 3 && mayReappear == 0) {
        SetAction(kModeNormal, eActVanish, 0, 0);
        return;
    }
    // Post 123 skips this test and the vanish above, so it goes on firing when the others would
    // stop.
    if (kind != 3 && em0000Player::IsKeepingAway() != 0)
        return;
    if (childWp0106.Get() != nullptr)
        weaponStance.store(1, std::memory_order_relaxed);
    if (strikesHeld == 0 && kind == 2 && targetDistSqXZ < kGuardNearSq && targetHeightAbs < kGuardHeight) {
        ObjManager::StartWaitB();
        // With wp0107 or wp0103 the strike is certain and no random number is drawn. Otherwise
        // kGuardChance is the chance of not striking: a roll of 0.75 or more strikes, about one
        // call in four, and the roll is repeated on each call while the player stays close.
        if (childWp0107.Get() != nullptr || childWp0103.Get() != nullptr ||
            gRandom.RangeFloat(0.0f, 1.0f) >= kGuardChance) {
            ObjManager::StartWaitB();
            SetAction(kModeNormal, eActStrikeB, 0, 0);
            return;
        }
    }
    // A negative range stands for no limit, as the test below accepts it before comparing
    // distances.
    const float rangeSq = kind == 0 ? -1.0f : kind == 3 ? kFarRangeSq : kNearRangeSq;
    // Only step 1 may start an attack, so one that is already running is not restarted. The
    // difference has to be wrapped: a facing of 3.1 and a heading of -3.1 differ by -6.2, which is
    // really about 0.08 and inside the window.
    if (strikesHeld == 0 && step == 1 && workFloat0 <= 0.0f && (rangeSq < 0.0f || targetDistSqXZ < rangeSq) &&
        std::fabs(WrapAngle(GetAngleToPos(player->Position()) - Angles().y)) < kFacingWindow) {
        // wp0103 comes first when both weapons are held. Only the step is changed here; ActPost
        // plays the attack, and the return keeps the leave rule from cutting it off in this call.
        if (childWp0103.Get() != nullptr) {
            step = 2;
            return;
        }
        if (childWp0106.Get() != nullptr) {
            step = 4;
            return;
        }
    }
    bool leave = false;
    if (kind == 0) {
        // Post 120 gives way within 10 units at any step, even during a throw. The 121 and 122
        // rule below waits for the resting step.
        leave = targetDistSqXZ < kLeaveSq;
    } else if (kind == 1 || (kind == 2 && startAction122 == 0)) {
        const D3DXMATRIX& r = RotationMatrix();
        const D3DXVECTOR3 up(r._21, r._22, r._23);
        const D3DXVECTOR3 playerUp = em0000Player::UpAxis();
        // The two up axes must lie within about 45 degrees, so a player close by on a differently
        // tilted surface does not release the post.
        leave = step == 1 && targetDistSqXZ < kLeaveSq && D3DXVec3Dot(&up, &playerUp) >= kLeaveAxesDot;
    }
    if (leave)
        SetAction(kModeNormal, childWp0106.Get() != nullptr ? eActReadyStance : eActCombatWait, 0, 0);
}

// em0000::ActPost. State: the rest timer (workFloat0), the shot pending
// (workInt0). Out: the post rests (000, or 007 with wp0106), throws (052)
// and rests again, or shoots (05a) and goes circling (45).
void em0000::ActPost()
{
    const int kind = PostKind(action);
    LookAtPlayerHead();
    // Renewed on each frame, so neither the armour timer runs out nor stun builds up while the
    // post is held.
    armourTimer = 2.0f;
    stunMeter = 0.0f;
    switch (step) {
    case 0:
        PlayMotion(childWp0106.Get() != nullptr ? kRestLiftedMotion : kRestMotion, 20.0f, 0);
        // The rest motion has no aim layers.
        aimDown = aimUp = nullptr;
        workInt0 = 0;
        // 120 and 121 rest 180 frames and 122 rests 180 to 420. 123 sets no rest, so after a throw
        // it can attack again as soon as CheckPost finds the player in range and in front.
        if (kind == 0 || kind == 1)
            workFloat0 = kRestFrames;
        else if (kind == 2)
            workFloat0 = kRestFrames + kRestExtra * gRandom.RangeFloat(0.0f, 1.0f);
        step = 1;
        [[fallthrough]];
    case 1:
        if (workFloat0 > 0.0f)
            workFloat0 -= timeScale;
        // 120 and 121 keep their heading while resting, so the player has to come into their 15
        // degree window; 122 and 123 turn to bring the player into it.
        if (kind >= 2)
            TurnToPlayer(0.05f, kPostTenDegrees);
        motion.Update();
        if (postCueTimer <= 0.0f) {
            postCueTimer = kCueFrames + kCueExtra * gRandom.RangeFloat(0.0f, 1.0f);
            PlaySe(kPostCue, static_cast<int>(kFamilyOwner), 1, 0);
            return;
        }
        break;
    case 2:
        PlayMotion(kThrowMotion, 20.0f, 0, 0);
        // The weapon may be gone by now. The throw motion then still plays, without the weapon's
        // state and effect.
        if (cGameObj* gun = Child(childWp0103)) {
            wp0103::SetState(gun, kThrowState);
            EspManager::CallEffectOnHandle(&effHandleB, kFamilyOwner, kThrowEffect, &timeScaleHandle, gun, -1, this,
                                           0);
        }
        workInt0 = 1;
        step = 3;
        [[fallthrough]];
    case 3:
        attackingFlag = 1;
        // workInt0 is the shot still owed. Clearing it gives one shot per throw even if the motion
        // flag stays up for several frames.
        if (motion.seq.TestFlagA(kThrowFlag) != 0 && workInt0 != 0) {
            workInt0 = 0;
            ShootAtPlayer(kind == 0 ? 1 : 0);
        }
        // Back to step 0, which restarts the rest motion and the rest timer.
        if (motion.Update() != 0) {
            step = 0;
            return;
        }
        break;
    case 4:
        StartAimMotion(5.0f);
        pendingAngles = Angles();
        if (cGameObj* weapon = Child(childWp0106))
            EspManager::CallEffectOnHandle(&effHandleB, kFamilyOwner, kShotEffect, &timeScaleHandle, weapon, -1, this,
                                           0);
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 5;
        [[fallthrough]];
    case 5:
        UpdateAimLayers(gPlayer);
        if (motion.seq.TestFlagA(kTurnFlag) != 0)
            TurnToPlayer(0.05f, kPostHalfPi);
        if (motion.seq.TestFlagA(kFireFlag) != 0 && workInt0 != 0) {
            workInt0 = 0;
            ShootSpread();
        }
        if (workInt0 != 0)
            attackTurnFlag = 1;
        // Unlike the throw, the shot gives up the post when its motion ends.
        if (motion.Update() != 0) {
            SetAction(kModeNormal, eActReadyStance, 0, 0);
            return;
        }
        break;
    default:
        break;
    }
    // Reached only by the steps that break. Those that return, after a change of action, the end
    // of a throw or the cue, move no root this frame.
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// The three wrappers share ActPost, which tells the posts apart by the action number and not by
// the caller.
void em0000::ActPostRanged()
{
    ActPost();
}

void em0000::ActPostGuarded()
{
    ActPost();
}

void em0000::ActPostFar()
{
    ActPost();
}
