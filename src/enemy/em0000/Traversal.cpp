// The em0000 traversal actions: the leap onto a ledge (9), the drop toward
// the player's side (10), the climb along a wall (11) and the fall (41).
// A leap or drop that stays in the air too long, or a fall of 360 frames,
// ends in the vanish (2), so the enemy comes back elsewhere.

#include "enemy/em0000.h"

#include "esp/EspCallEffect.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "weapon/EnemyWeaponCalls.h"

#include <algorithm>

namespace {

// Moves the enemy through leaps, climbs and falls, with the Exec and Act methods playing the
// motions and the Check methods watching for the ground. In the leap and the drop the airborne
// step only counts time; it is the check that moves step on to the landing, so without it they
// would end in the vanish. The fall has no landing of its own and hands over to another action,
// while the wall climb depends on its motions alone. The work fields are reused with a different
// meaning in each action and are filled in before they are read.
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTurnRate = 0.05f;

// Leap (9).
constexpr int kLeapCrouch = 0x012, kLeapAir = 0x013, kLeapLand = 0x014;
constexpr float kCrouchBlend = 20.0f, kAirBlend = 5.0f, kLandBlend = 3.0f;
constexpr float kLeapClearance = 2.5f, kLeapGravityPerUnit = 0.003076923f, kLeapGravityLeast = 0.01f;
constexpr float kLeapRise = 25.0f, kLeapForward = 0.02f;
constexpr float kAirRootScale = 1.5f;
constexpr float kLeapAirFrames = 120.0f;
constexpr int kLeapCue = 4, kLandCue = 3, kSplashCue = 17, kRoomCueTable = 0;
constexpr int kSplashEffect = 110;
// Drop (10).
constexpr float kDropForward = 0.1f;
// In radians, 10 degrees.
constexpr float kDropSpread = 0.17453292f;
constexpr float kDropFrames = 180.0f;
constexpr float kKnockFrames = 30.0f;
constexpr int kBurnEffect = 33, kBurnKey = 1;
constexpr float kShieldBlend = 10.0f;
// Climb (11).
constexpr int kClimbUp = 0x162, kClimbUpEnd = 0x163, kClimbDown = 0x164, kClimbDownEnd = 0x165;
constexpr float kClimbBlend = 5.0f;
constexpr D3DXVECTOR3 kClimbUpOffset{0.0f, 1.4435f, 1.4405f};
constexpr D3DXVECTOR3 kClimbDownOffset{0.0f, 1.3062f, -1.3968f};
// Fall (41).
constexpr int kFallMotion = 0x01e;
constexpr float kFallBlend = 20.0f, kFallFrames = 360.0f;
constexpr int kMainFalling = 11;

} // namespace

// The landing of the leap and the drop: a splash in water, else the step.
void em0000::PlayLanding()
{
    PlayMotion(kLeapLand, kLandBlend, 0);
    if (inWater != 0) {
        const D3DXMATRIX at = Root().world;
        EspManager::CallEffectMatrixDefault(kFamilyOwner, kSplashEffect, &timeScaleHandle, &at, -1, this, 0);
        PlaySe(kSplashCue, kRoomCueTable, 1, 0);
    } else {
        PlaySe(kLandCue, static_cast<int>(kFamilyOwner), 1, 0);
    }
}

// ---- 9: leap onto a ledge

void em0000::CheckClimbLedgeAction()
{
    // The test for a falling velocity is needed because groundFlag may still be set just after the
    // launch; without it the leap could land on its first frame.
    if (step == 3 && velocity.y <= 0.0f && groundFlag != 0)
        step = 4;
}

// workVec holds the launch velocity, workFloat0 the air time, workFloat2
// the root-motion scale and workFloat3 the leap's gravity.
void em0000::ExecClimbLedge()
{
    switch (step) {
    case 0:
        PlayMotion(kLeapCrouch, kCrouchBlend, 0, 0);
        Angles().y = ledgeAngle;
        // For a ledge 4 units up the gravity is 6.5 * 0.003076923 = 0.02 and the launch speed 25 *
        // 0.02 = 0.5. Under that constant pull the speed is spent in 25 frames, at about 0.25 /
        // 0.04 = 6.25 units, which clears the ledge. Ledges lower than 0.75 use the least gravity
        // of 0.01.
        workFloat3 = std::max(kLeapGravityLeast, (ledgeHeight + kLeapClearance) * kLeapGravityPerUnit);
        workVec = D3DXVECTOR4(0.0f, kLeapRise * workFloat3, kLeapForward, workVec.w);
        // The enemy stays put while it crouches; the launch velocity waits in workVec until step
        // 2.
        velocity.x = velocity.y = velocity.z = 0.0f;
        workFloat1 = kLeapForward;
        workFloat2 = 1.0f;
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        TurnToTarget(kTurnRate, kHalfPi);
        break;
    case 2:
        PlayMotion(kLeapAir, kAirBlend, 0);
        velocity = workVec;
        PlaySe(kLeapCue, static_cast<int>(kFamilyOwner), 1, 0);
        workFloat2 = kAirRootScale;
        workFloat0 = 0.0f;
        step = 3;
        [[fallthrough]];
    case 3:
        gravity = workFloat3;
        motion.Update();
        TurnToTarget(kTurnRate, kHalfPi);
        // Air time in scaled frames: past 120 without a landing the leap is given up.
        workFloat0 += timeScale;
        if (workFloat0 > kLeapAirFrames)
            SetAction(kModeNormal, eActVanish, 0, 0);
        break;
    case 4:
        PlayLanding();
        workFloat2 = 1.0f;
        step = 5;
        [[fallthrough]];
    case 5:
        if (motion.Update() != 0)
            SetAction(kModeNormal, eActApproach, 0, 0);
        break;
    default:
        break;
    }
    // The scale is 1.5 in the air and 1 for the crouch and the landing, so the air motion carries
    // the body further than it was animated to.
    motion.ApplyRootMotion(workFloat2, 1.0f);
}

// ---- 10: drop toward the player's side

void em0000::CheckJumpToPlayer()
{
    // The same condition on time as in ExecJumpToPlayer, so a frozen frame cannot move the drop on
    // to its landing.
    if (step == 1 && timeScale > 0.0f && groundFlag != 0)
        step = 2;
}

// workFloat0 counts the frames, workFloat1 the frames left to land.
void em0000::ExecJumpToPlayer()
{
    if (timeScale <= 0.0f)
        return;
    switch (step) {
    case 0:
        SnapUpToPlayer();
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        PlayMotion(kLeapAir, kAirBlend, 0);
        wp0101::SetState(Child(childWp0101), 0);
        wp0103::SetState(Child(childWp0103), 0);
        wp0100::SetState(Child(childWp0100), 0);
        wp010a::SetState(Child(childWp010a), 0, kShieldBlend);
        knockTimer = kKnockFrames;
        damageTotal = 0.0f;
        // A forward speed between 0.1 and 0.2.
        velocity.z = kDropForward + kDropForward * gRandom.RangeFloat(0.0f, 1.0f);
        if (cGameObj* t = Target()) {
            // Faces the target in a single turn of up to half a circle. The random offset of up to
            // 10 degrees has to come after the turn, which would otherwise remove it.
            SetTargetAngleToPos(t->Position());
            TurnToTargetAngle(1.0f, kPi);
            Angles().y += gRandom.RangeFloat(0.0f, 1.0f) * kDropSpread;
        }
        workFloat0 = 0.0f;
        workFloat1 = kDropFrames;
        step = 1;
        [[fallthrough]];
    case 1:
        // No root motion is applied in this step: the velocity set in step 0 carries the drop.
        workFloat0 += timeScale;
        workFloat1 -= timeScale;
        motion.Update();
        if (workFloat1 <= 0.0f)
            SetAction(kModeNormal, eActVanish, 0, 0);
        break;
    case 2:
        PlayLanding();
        // A dead enemy gets the burn effect as it lands, but the landing motion still plays to its
        // end.
        if (hp < 1)
            EspManager::CallEffectOnObject(kFamilyOwner, kBurnEffect, &timeScaleHandle, this, kBurnKey, this, 0);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0)
            SetAction(kModeNormal, eActCombatWait, 0, 0);
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    default:
        break;
    }
}

// ---- 11: climb along a wall (parameter 0 up, 1 down)

void em0000::ExecSideLeap()
{
    // Only the value 1 means down; any other parameter climbs up.
    const bool down = parameter == 1;
    switch (step) {
    case 0:
        PlayMotion(down ? kClimbDown : kClimbUp, kClimbBlend, 0, 0);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2: {
        // The climb motion plays without root motion, so its travel is made up here in one move,
        // turned into world space by the root's matrix. The end motion then starts with no blend,
        // from the new place.
        D3DXVECTOR3 offset;
        D3DXVec3TransformNormal(&offset, down ? &kClimbDownOffset : &kClimbUpOffset, &Root().world);
        Position().x += offset.x;
        Position().y += offset.y;
        Position().z += offset.z;
        // Without this the jump in position would look like movement to whatever compares the two.
        previousPosition = Position();
        // Stands the enemy upright to the world in one step, whatever surface it climbed from.
        TurnUpToward(D3DXVECTOR3(0.0f, 1.0f, 0.0f), 1.0f, kPi);
        PlayMotion(down ? kClimbDownEnd : kClimbUpEnd, 0.0f, 0, 0);
        step = 3;
        [[fallthrough]];
    }
    case 3:
        if (motion.Update() != 0)
            SetAction(kModeNormal, down ? eActBackOff : eActCombatWait, 0, down ? 1 : 0);
        motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    default:
        break;
    }
}

// ---- 41: fall (parameter 1: the landing point becomes the new home)

void em0000::CheckFall()
{
    if (groundFlag == 0)
        return;
    // Done before SetAction, which is given a parameter of 0 for the landing.
    if (parameter != 0)
        SetHome(Position(), territoryRadius, RotationMatrix());
    SetAction(kModeNormal, eActLand, 0, 0);
}

void em0000::ActFall()
{
    if (step == 0) {
        PlayMotion(kFallMotion, kFallBlend, 0);
        wp0100::SetState(Child(childWp0100), kMainFalling);
        workFloat0 = kFallFrames;
        step = 1;
    }
    if (parameter != 0)
        KeepFullSpeed();
    motion.Update();
    // Counts down from 360 in scaled frames, beginning on the same call as step 0. Landing is left
    // entirely to CheckFall, so a fall that finds no ground ends here.
    workFloat0 -= timeScale;
    if (workFloat0 <= 0.0f)
        SetAction(kModeNormal, eActVanish, 0, 0);
}
