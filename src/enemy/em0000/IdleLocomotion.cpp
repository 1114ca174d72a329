// The em0000 actions between attacks: the idle (0), the combat wait (4),
// the approach (5), the walk around the target (6), the back-off (7) and
// the turn on the spot (8). Each check entry runs the common checks, the
// situation checks and the attack choice; each body plays its motions
// ("em000e.dat\em0000_NNN.mot") with their root travel and turns to the
// target.

#include "enemy/em0000.h"

#include "enemy/em0000/PlayerWatch.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "state/GameProgress.h"
#include "weapon/EnemyWeaponCalls.h"

#include <cmath>

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
// Turns an angle in radians into a share of a quarter turn: 1.5708 times this is 1.
constexpr float kTwoOverPi = 0.6366198f;
constexpr float kTurnRate = 0.05f;
constexpr float kFastFall = -60.0f;
// The names ending in Sq are squared distances, compared with targetDistSq or targetDistSqXZ
// without a square root. 16 here means 4 units.
constexpr float kBusyRangeSq = 16.0f;
constexpr float kThrowerNearSq = 16.0f;
constexpr float kCrowdMargin = 2.0f;
constexpr float kBackOffMargin = 1.0f;
constexpr float kDecisionNearSq = 100.0f;
// The least dot product of two unit up axes that still counts as the same up; 0.7 is an angle of
// about 45 degrees.
constexpr float kAxesAgree = 0.7f;
// This is the roll from which the taunt starts, so the taunt comes up in about a quarter of the
// rolls, not in three quarters.
constexpr float kTauntChance = 0.75f;
constexpr float kCueFrames = 60.0f, kCueSpread = 240.0f;
constexpr int kApproachCue = 104;
constexpr float kRattleFirst = 15.0f, kRattleEvery = 25.0f;
constexpr std::uint32_t kNoRaise = 0x80000000u;

// Idle (0).
constexpr int kIdleMotion = 0x001, kIdleTurnMotion = 0x002;
constexpr float kIdleTurnBlend = 3.0f;
constexpr std::uint32_t kIdleFlags = 16;
constexpr int kIdleEffect = 10, kIdleTurnEffect = 11;
constexpr int kSubIdle = 11, kSubIdleAlt = 12, kSubIdleTurn = 13;
constexpr int kDeactivateFlag = 7, kNoHitFlag = 8;
constexpr float kNoHitFrames = 2.0f;
constexpr float kIdleNearSq = 9.0f;
// Combat wait (4).
constexpr int kWaitMotion = 0x000, kWaitMotionGrade3 = 0x008;
constexpr float kWaitBlend = 20.0f, kWaitPause = 10.0f, kShieldBlend = 10.0f;
// Approach (5).
constexpr int kWalk = 0x010, kRun = 0x011, kWalkGrade3 = 0x016, kRunGrade3 = 0x017, kShieldWalk = 0x01f;
constexpr float kMoveBlend = 20.0f;
constexpr float kRunRangeSq = 49.0f, kGrade3WalkRangeSq = 100.0f;
// Walk around (6).
constexpr int kSideLeft = 0x005, kSideRight = 0x006, kSideArmedLeft = 0x018, kSideArmedRight = 0x019;
constexpr int kSideGrade3Left = 0x01a, kSideGrade3Right = 0x01b;
constexpr float kSideFrames = 120.0f;
constexpr float kSideProbe = 4.0f;
// Back-off (7).
constexpr int kBack = 0x015, kBackArmed = 0x01c, kBackGrade3 = 0x01d;
constexpr float kBackPause = 180.0f;
// Turn (8).
constexpr int kTurnLeft = 0x160, kTurnRight = 0x161;
constexpr float kTurnBlend = 10.0f;

// A roll of 0 gives 60 frames, 0.5 gives 180 and 1 gives 300, so several enemies that start
// together do not sound their cue together.
float CueDelay()
{
    return kCueFrames + kCueSpread * gRandom.RangeFloat(0.0f, 1.0f);
}

} // namespace

// ---- the checks shared by the locomotion actions

int em0000::FallingTooFast()
{
    // Velocity is negative on the way down, so a value at or above the limit means the fall is
    // still slow enough. Like the other checks returning int, it gives 1 once it has set a new
    // action, and the caller must then return, or a later check could choose over that action.
    if (velocity.y >= gravity * kFastFall)
        return 0;
    SetAction(kModeNormal, eActVanish, 0, 0);
    return 1;
}

int em0000::FallsWithoutGround()
{
    // An enemy with zero gravity is meant to hang without ground, so it does not go into the fall.
    if (groundFlag != 0 || gravity == 0.0f)
        return 0;
    SetAction(kModeNormal, eActFall, 0, 0);
    return 1;
}

// The timer comes in by reference because the actions keep it in different fields: weaponCueTimer
// in the approach and the back-off, workFloat1 in the walk around, where workFloat0 already holds
// the duration.
void em0000::StepRattle(float& timer)
{
    cGameObj* spikes = Child(childWp010d);
    if (spikes == nullptr)
        return;
    // The call that finds the timer run down plays the sound and does not count. At a time scale
    // of 1 a timer of 15 is used up by 15 calls, the 16th plays, and the next sound follows 26
    // calls later.
    if (timer > 0.0f) {
        timer -= timeScale;
        return;
    }
    timer = kRattleEvery;
    wp010d::PlayHolderSe(spikes);
}

int em0000::TurnIfBehind()
{
    // The difference has to be wrapped before it is compared. Headings of 3.0 and -3.0 differ by
    // 6.0 as plain numbers, yet the real turn between them is only about 0.28, which is not
    // behind. No target counts as not behind.
    cGameObj* t = Target();
    if (t == nullptr || std::fabs(WrapAngle(GetAngleToPos(t->Position()) - Angles().y)) <= kHalfPi)
        return 0;
    SetAction(kModeNormal, eActReposition, 0, 0);
    return 1;
}

// The range the wait and the walk keep is widened by 2 in a crowd.
int em0000::ApproachIfOutOfRange()
{
    // The margin is added to the distance and the sum squared again, since it cannot be added to a
    // square. With keepDistSq at 25 the limit is 5 units, or 7 in a crowd, so the comparison is
    // with 25 or 49.
    const float r = std::sqrt(keepDistSq) + (closerCount != 0 ? kCrowdMargin : 0.0f);
    if (targetDistSqXZ <= r * r)
        return 0;
    SetAction(kModeNormal, eActApproach, 0, 0);
    return 1;
}

namespace {

// The raise of wp0106 instead of the next wait.
bool RaisesWeapon(em0000& e)
{
    // Both weapons must be held, the main one unbroken, and the top bit of spawnWordB clear; that
    // bit lets a spawn opt out of the raise.
    return e.childWp0106.Get() != nullptr && e.childWp0100.Get() != nullptr && e.mainWeaponBroken == 0 &&
           (e.spawnWordB & kNoRaise) == 0;
}

// The strafe's wall probe: 4 units to the side (1 +x, 0 -x) at a height of
// 1, from the model root.
bool SideBlocked(em0000& e, int side)
{
    // Both ends are given in model space and carried through the root matrix, so the probe turns
    // with the enemy and also follows it when it stands on a slope or a wall.
    const D3DXMATRIX& root = e.Root().world;
    const D3DXVECTOR3 from(0.0f, 1.0f, 0.0f), to(side != 0 ? kSideProbe : -kSideProbe, 1.0f, 0.0f);
    D3DXVECTOR3 a, b;
    D3DXVec3TransformCoord(&a, &from, &root);
    D3DXVec3TransformCoord(&b, &to, &root);
    return ColQueryThreadTestSegment(D3DXVECTOR4(a, 1.0f), D3DXVECTOR4(b, 1.0f), 0, 0, nullptr) != 0;
}

// Brings back to 0 what other actions set: the idle leaves wp0101 at 11 to 13 and the approach
// puts wp010a at 2. wp0107 is not among them, because the wait resets it itself in its weaponClass
// 3 branch.
void ArmsAtRest(em0000& e)
{
    wp0101::SetState(em0000::Child(e.childWp0101), 0);
    wp0103::SetState(em0000::Child(e.childWp0103), 0);
    wp0100::SetState(em0000::Child(e.childWp0100), 0);
    wp010a::SetState(em0000::Child(e.childWp010a), 0, kShieldBlend);
}

// One filled slot is enough. The walk around and the back-off ask this only after weaponClass 3
// has been ruled out, so that class keeps its own motions whatever else it carries.
bool CarriesShortArm(em0000& e)
{
    for (const cObjRef* slot : {&e.childWp0105, &e.childWp0128, &e.childWp0103, &e.childWp0109, &e.childWp010d})
        if (slot->Get() != nullptr)
            return true;
    return false;
}

} // namespace

// ---- 0: idle

void em0000::CheckIdle()
{
    // Only a parry interrupts the idle from here. The fall, stun and attack checks of the other
    // entries do not run, so the body itself decides when the idle ends.
    if (parried != 0)
        SetAction(kModeNormal, eActAttackShaken, 0, 0);
}

void em0000::ExecIdle()
{
    // The one way out of the idle, used by both motions. The leash is tested first, so a leashed
    // enemy goes to the wait even when it could raise its weapon.
    const auto next = [this] {
        if (leashActive != 0)
            SetAction(kModeNormal, eActCombatWait, 0, 0);
        else if (RaisesWeapon(*this))
            SetAction(kModeNormal, eActRaiseWeapon, 0, 0);
        else
            DecideWaitOrWalk();
    };
    switch (step) {
    case 0:
        UpdateMatrices();
        // The request is moved into workInt0 and cleared, so it counts for this idle only. It has
        // two effects: the enemy is not turned to the target at the start, and the turn motion of
        // step 2 follows the loop.
        workInt0 = turnRequest != 0 ? 1 : 0;
        turnRequest = 0;
        PlayMotion(kIdleMotion, 0.0f, kIdleFlags, parameter == 2 ? 1 : 0);
        wp0101::SetState(Child(childWp0101), parameter == 2 ? kSubIdleAlt : kSubIdle);
        wp0100::SetState(Child(childWp0100), 0);
        // A rate of 1 with a limit of pi, against 0.05 and half pi in the other actions, lets the
        // enemy face the target at once instead of easing round.
        if (workInt0 == 0 && Target() != nullptr) {
            SetTargetAngleToPos(Target()->Position());
            TurnToTargetAngle(1.0f, kPi);
        }
        EspManager::CallEffectOnHandle(&effHandleB, kFamilyOwner, kIdleEffect, &timeScaleHandle, this, -1, this, 0);
        // The step is stored before falling through, so the motion started above already advances
        // in this same frame.
        step = 1;
        [[fallthrough]];
    case 1:
        KeepFullSpeed();
        noPrompt = 1;
        if (motion.Update() == 0) {
            cHeldWeapon::RaiseRequestA(Child(childWp0200));
            break;
        }
        effHandleA.KillAll(0);
        // Without a request the turn motion plays only for an unleashed enemy with parameter 0,
        // carrying neither wp0103 nor wp0107, whose target is 3 units away or more. A squared
        // distance of 9 still plays it; 8.9 goes straight to the next action.
        if (workInt0 != 0)
            step = 2;
        else if (leashActive == 0 && parameter == 0 && targetDistSqXZ >= kIdleNearSq &&
                 childWp0103.Get() == nullptr && childWp0107.Get() == nullptr)
            step = 2;
        else
            next();
        break;
    case 2:
        PlayMotion(kIdleTurnMotion, kIdleTurnBlend, 0, 0);
        if (cGameObj* sub = Child(childWp0101)) {
            wp0101::SetState(sub, kSubIdleTurn);
            EspManager::CallEffectOnHandle(&effHandleB, kFamilyOwner, kIdleTurnEffect, &timeScaleHandle, sub, -1,
                                           this, 0);
        }
        // Empty slots are skipped. All these effects share effHandleB with the one on wp0101.
        for (cObjRef* slot : {&childWp0105, &childWp0109, &childWp0128})
            if (cGameObj* w = Child(*slot))
                EspManager::CallEffectOnHandle(&effHandleB, kFamilyOwner, kIdleTurnEffect, &timeScaleHandle, w, -1,
                                               this, 0);
        step = 3;
        [[fallthrough]];
    case 3:
        if (motion.Update() != 0)
            next();
        break;
    default:
        break;
    }
    // Applied after the switch, so the last frame of a motion still moves the enemy even when
    // next() has just set another action.
    motion.ApplyRootMotion(1.0f, 1.0f);
    cHeldWeapon::RaiseRequestB(Child(childWp0200));
    // The motion data decides when the enemy goes out of play. Only the body-push bit is cleared,
    // in one atomic step, so the other bits of flags keep their values.
    if (motion.seq.TestFlagA(kDeactivateFlag) != 0) {
        Deactivate();
        flags.fetch_and(~kFlagBodyPush);
    }
    // The timer is set again on each frame that carries the flag, so it cannot run out before the
    // flagged stretch ends.
    if (motion.seq.TestFlagA(kNoHitFlag) != 0)
        noDamageTimer = kNoHitFrames;
}

// ---- 4: combat wait

void em0000::CheckCombatWait()
{
    // The order is the priority: falls first, then stun, holds, and only then the choices about
    // the target. Each check that sets an action ends the entry.
    if (FallingTooFast() != 0 || CheckUnstableGround(0) != 0)
        return;
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, eActStun, 0, 0);
        return;
    }
    if (CheckHoldFlag() != 0 || scriptHold != 0)
        return;
    // Beyond 10 units the flag stays set, so the decision is tried again on each frame. Once the
    // target is nearer the flag is cleared and this is the last try. The entry ends here whether
    // or not an action was chosen.
    if (decisionPending != 0) {
        if (targetDistSq < kDecisionNearSq)
            decisionPending = 0;
        DecideNextAction();
        return;
    }
    if (noReaction != 0)
        return;
    if (mayReappear == 0) {
        SetAction(kModeNormal, eActVanish, 0, 0);
        return;
    }
    if (FallsWithoutGround() != 0)
        return;
    stillTime = 0.0f;
    if (CheckGiveUp() != 0)
        return;
    // Row 2 of the rotation matrix is the enemy's own up axis in the world. When it leans more
    // than about 45 degrees from the player's, as on a wall beside a player on the floor, the
    // enemy goes on waiting and picks no attack.
    if (waitSameUp != 0) {
        const D3DXMATRIX& r = RotationMatrix();
        const D3DXVECTOR3 up(r._21, r._22, r._23), playerUp = em0000Player::UpAxis();
        if (D3DXVec3Dot(&up, &playerUp) < kAxesAgree)
            return;
    }
    // This start goes straight to the attack choice and leaves out the distance checks below.
    if (startAction122 != 0) {
        DecideNextAction();
        return;
    }
    if (cGameObj* t = Target()) {
        // With the target out of health the enemy simply stays in the wait.
        if (t->hp <= 0)
            return;
        // While the player is busy in a paired action no attack is chosen; the enemy only makes
        // room when it stands within 4 units.
        if (em0000Player::IsPairedBusy() != 0) {
            if (targetDistSqXZ < kBusyRangeSq)
                SetAction(kModeNormal, eActBackOff, 0, 0);
            return;
        }
        if (DecideNextAction() != 0)
            return;
        // Tried only after the attack choice came up empty: a holder of wp0103 or wp0107 gives
        // ground when the target is within 4 units.
        if ((childWp0103.Get() != nullptr || childWp0107.Get() != nullptr) && targetDistSqXZ < kThrowerNearSq) {
            SetAction(kModeNormal, eActBackOff, 0, 0);
            return;
        }
        // The short circuit matters: a leashed enemy may still turn to a target behind it, but the
        // leash then stops the test that would send it walking.
        if (TurnIfBehind() != 0 || leashActive != 0 || ApproachIfOutOfRange() != 0)
            return;
    }
    // The step test comes first because workFloat0 holds the pause only after the body's step 0
    // has run; until then it may be a leftover of the last action. Being leashed, powered up or
    // held idle keeps the enemy in the wait.
    if (step >= 1 && leashActive == 0 && IsPoweredUp() == 0 && forceIdle == 0 && placedIdle == 0 && workFloat0 <= 0.0f)
        SetAction(kModeNormal,
                  gRandom.RangeFloat(0.0f, 1.0f) >= kTauntChance && openWindowHit == 0 ? eActTaunt : eActWalkAround,
                  0, 0);
}

void em0000::ExecCombatWait()
{
    switch (step) {
    case 0:
        if (weaponClass == 3) {
            PlayMotion(kWaitMotionGrade3, kWaitBlend, 0);
            wp0107::SetState(Child(childWp0107), 0);
        } else {
            PlayMotion(kWaitMotion, kWaitBlend, 0);
        }
        ArmsAtRest(*this);
        // The least time in the wait before a taunt or a walk; an attack does not wait for it.
        workFloat0 = kWaitPause;
        ambientCueTimer = CueDelay();
        workInt1 = IsPoweredUp();
        step = 1;
        [[fallthrough]];
    case 1:
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (ambientCueTimer <= 0.0f) {
            ambientCueTimer = CueDelay();
            PlaySe(kApproachCue, static_cast<int>(kFamilyOwner), 1, 0);
        }
        break;
    default:
        break;
    }
    // Counted in scaled time: 10 frames at a time scale of 1, 20 at 0.5.
    if (workFloat0 > 0.0f)
        workFloat0 -= timeScale;
    TurnToTarget(kTurnRate, kHalfPi);
    PowerUpSwitch(workInt1);
}

// ---- 5: approach

void em0000::CheckApproach()
{
    if (FallingTooFast() != 0 || CheckUnstableGround(0) != 0)
        return;
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, eActStun, 0, 0);
        return;
    }
    if (CheckHoldFlag() != 0)
        return;
    // A leashed enemy skips this whole block and drops to the wait below, as does one whose target
    // has no health left. With no target at all the walk goes on.
    if (leashActive == 0) {
        if (FallsWithoutGround() != 0 || CheckGiveUp() != 0 || CheckClimbLedge() != 0 || CheckSideWall() != 0)
            return;
        cGameObj* t = Target();
        if (t == nullptr)
            return;
        if (t->hp > 0) {
            if (em0000Player::IsPairedBusy() != 0) {
                if (targetDistSqXZ < kBusyRangeSq)
                    SetAction(kModeNormal, eActBackOff, 0, 0);
                return;
            }
            if (DecideNextAction() != 0)
                return;
            // At the distance it keeps: a crowd sends it back, else it waits
            // or walks around.
            if (keepDistSq > targetDistSqXZ) {
                // Two others nearer to the target count as a crowd here, while one is enough to
                // widen the range in ApproachIfOutOfRange.
                if (closerCount >= 2)
                    SetAction(kModeNormal, eActBackOff, 0, 0);
                else
                    DecideWaitOrWalk();
            }
            return;
        }
    }
    SetAction(kModeNormal, eActCombatWait, 0, 0);
}

void em0000::ExecApproach()
{
    LookAtPlayerHead();
    moveAnimFlag = 1;
    if (step == 0) {
        if (weaponClass == 3) {
            // A powered-up enemy runs at any distance, the others only from 10 units on. The same
            // choice sets the state of wp0107, 1 for the walk and 2 for the run, so weapon and
            // body must be changed together.
            const bool walk = IsPoweredUp() == 0 && targetDistSqXZ < kGrade3WalkRangeSq;
            PlayMotion(walk ? kWalkGrade3 : kRunGrade3, kMoveBlend, 0, 0);
            wp0107::SetState(Child(childWp0107), walk ? 1 : 2);
        } else if (cGameObj* shield = Child(childWp010a)) {
            // The shield is tested before the power-up, so its holder walks even when powered up.
            PlayMotion(kShieldWalk, kMoveBlend, 0, 0);
            wp010a::SetState(shield, 2, kShieldBlend);
        } else if (IsPoweredUp() != 0) {
            PlayMotion(kRun, kMoveBlend, 0, 0);
        } else if (targetDistSqXZ > kRunRangeSq) {
            // Beyond 7 units the hard sequence always runs and the draw only picks the last
            // argument of the motion. Otherwise 1 runs and 0 walks, so about half of them run.
            const int r = gRandom.RangeInt(0, 1);
            if (HardSequence() != 0)
                PlayMotion(kRun, kMoveBlend, 0, r == 1 ? 1 : 0);
            else if (r == 1)
                PlayMotion(kRun, kMoveBlend, 0, 0);
            else
                PlayMotion(kWalk, kMoveBlend, 0, 2);
        } else {
            PlayMotion(kWalk, kMoveBlend, 0, gRandom.RangeInt(0, 1) == 1 ? 1 : 0);
        }
        workInt1 = IsPoweredUp();
        // The first rattle comes sooner, after 15 frames, than the later ones at 25.
        weaponCueTimer = kRattleFirst;
        ambientCueTimer = CueDelay();
        step = 1;
    }
    if (step == 1) {
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        if (ambientCueTimer <= 0.0f) {
            ambientCueTimer = CueDelay();
            PlaySe(kApproachCue, static_cast<int>(kFamilyOwner), 1, 0);
        }
        StepRattle(weaponCueTimer);
        PowerUpSwitch(workInt1);
    }
    TurnToTarget(kTurnRate, kHalfPi);
}

// ---- 6: walk around the target

void em0000::CheckWalkAround()
{
    if (FallingTooFast() != 0 || CheckUnstableGround(0) != 0)
        return;
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, eActStun, 0, 0);
        return;
    }
    if (CheckHoldFlag() != 0 || FallsWithoutGround() != 0)
        return;
    if (leashActive != 0) {
        SetAction(kModeNormal, eActCombatWait, 0, 0);
        return;
    }
    if (CheckGiveUp() != 0 || CheckSideWall() != 0)
        return;
    if (cGameObj* t = Target()) {
        if (t->hp <= 0) {
            SetAction(kModeNormal, eActCombatWait, 0, 0);
            return;
        }
        if (em0000Player::IsPairedBusy() != 0) {
            if (targetDistSqXZ < kBusyRangeSq)
                SetAction(kModeNormal, eActBackOff, 0, 0);
            return;
        }
        if (DecideNextAction() != 0)
            return;
        if ((childWp0103.Get() != nullptr || childWp0107.Get() != nullptr) && targetDistSqXZ < kThrowerNearSq) {
            SetAction(kModeNormal, eActBackOff, 0, 0);
            return;
        }
        if (ApproachIfOutOfRange() != 0)
            return;
    }
    // workInt0 names the side only after the body's step 0 has drawn it, hence the step test. A
    // wall on that side ends the walk.
    if (step >= 1 && SideBlocked(*this, workInt0))
        SetAction(kModeNormal, eActCombatWait, 0, 0);
}

void em0000::ExecWalkAround()
{
    if (step == 0) {
        // A blocked side is swapped for the other without probing that one: if 1 is blocked, 0 is
        // taken. When both are blocked, CheckWalkAround finds it afterwards and goes back to the
        // wait.
        int side = gRandom.RangeInt(0, 1);
        if (SideBlocked(*this, side))
            side = 1 - side;
        workInt0 = side;
        if (weaponClass == 3) {
            PlayMotion(side == 0 ? kSideGrade3Left : kSideGrade3Right, kMoveBlend, 0, 0);
            wp0107::SetState(Child(childWp0107), side == 0 ? 3 : 4);
        } else if (CarriesShortArm(*this)) {
            PlayMotion(side == 0 ? kSideArmedLeft : kSideArmedRight, kMoveBlend, 0, 0);
        } else {
            PlayMotion(side == 0 ? kSideLeft : kSideRight, kMoveBlend, 0, gRandom.RangeInt(0, 1));
        }
        // Between 120 and 240 frames; a roll of 0.25 gives 150.
        workFloat0 = kSideFrames + kSideFrames * gRandom.RangeFloat(0.0f, 1.0f);
        workFloat1 = kRattleFirst;
        ambientCueTimer = CueDelay();
        workInt1 = IsPoweredUp();
        step = 1;
    }
    if (step == 1) {
        motion.Update();
        workFloat0 -= timeScale;
        if (workFloat0 > 0.0f) {
            if (ambientCueTimer <= 0.0f) {
                ambientCueTimer = CueDelay();
                PlaySe(kApproachCue, static_cast<int>(kFamilyOwner), 1, 0);
            }
            StepRattle(workFloat1);
            PowerUpSwitch(workInt1);
        } else {
            // The time is up: a roll of 0.75 or more taunts unless openWindowHit is set, anything
            // else returns to the wait, which may start another walk after its pause.
            SetAction(kModeNormal,
                      gRandom.RangeFloat(0.0f, 1.0f) >= kTauntChance && openWindowHit == 0 ? eActTaunt
                                                                                         : eActCombatWait,
                      0, 0);
        }
    }
    TurnToTarget(kTurnRate, kHalfPi);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 7: back-off

void em0000::CheckBackOff()
{
    if (FallingTooFast() != 0 || CheckUnstableGround(0) != 0 || FallsWithoutGround() != 0)
        return;
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, eActStun, 0, 0);
        return;
    }
    if (CheckSideWall() != 0)
        return;
    cGameObj* t = Target();
    // With no living target, or a player busy in a paired action, the back-off just plays on until
    // its motion ends.
    if (t == nullptr || t->hp <= 0 || em0000Player::IsPairedBusy() != 0)
        return;
    // No attack until the pause has run out, and none before step 0 has set that pause.
    if (workFloat0 <= 0.0f && step > 0 && DecideNextAction() != 0)
        return;
    // One unit beyond the kept distance: keepDistSq of 25 gives 6 units, compared as 36. The
    // approach stops inside 5, so the gap keeps the two actions from swapping back and forth at
    // the edge.
    const float r = std::sqrt(keepDistSq) + kBackOffMargin;
    if (targetDistSqXZ > r * r)
        DecideWaitOrWalk();
}

void em0000::ExecBackOff()
{
    LookAtPlayerHead();
    moveAnimFlag = 1;
    switch (step) {
    case 0:
        if (weaponClass == 3) {
            PlayMotion(kBackGrade3, kMoveBlend, 0, 0);
            wp0107::SetState(Child(childWp0107), 5);
        } else {
            PlayMotion(CarriesShortArm(*this) ? kBackArmed : kBack, kMoveBlend, 0, 0);
        }
        // With the parameter set and a difficulty below 3 the enemy holds its attacks for 180
        // frames. In the other cases the pause is 0 and it may attack as soon as the step has
        // moved on.
        workFloat0 = parameter != 0 && gGameProgress.difficulty < 3 ? kBackPause : 0.0f;
        weaponCueTimer = kRattleFirst;
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            DecideWaitOrWalk();
        else
            StepRattle(weaponCueTimer);
        break;
    default:
        break;
    }
    if (workFloat0 > 0.0f)
        workFloat0 -= timeScale;
    TurnToTarget(kTurnRate, kHalfPi);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 8: turn on the spot

void em0000::CheckReposition()
{
    if (CheckUnstableGround(0) != 0 || FallsWithoutGround() != 0)
        return;
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, eActStun, 0, 0);
        return;
    }
    cGameObj* t = Target();
    // An attack may cut the turn short. Without a living, free target the turn is played to its
    // end.
    if (t != nullptr && t->hp > 0 && em0000Player::IsPairedBusy() == 0)
        DecideNextAction();
}

// The 90-degree turning motion with its rotation scaled to the heading
// difference (1 at a quarter turn).
void em0000::ExecReposition()
{
    switch (step) {
    case 0: {
        // Without a target the enemy's own heading is used, so the difference and the rotation
        // scale are both 0 and the motion plays without turning it.
        float facing = Angles().y;
        if (cGameObj* t = Target())
            facing = GetAngleToPos(t->Position());
        const float d = WrapAngle(facing - Angles().y);
        // A positive difference is a turn to the left; zero goes with the right.
        if (d <= 0.0f)
            PlayMotion(kTurnRight, kTurnBlend, 0);
        else
            PlayMotion(kTurnLeft, kTurnBlend, 0, 0);
        // A difference of 0.785, an eighth of a circle, gives 0.5 and a half turn gives 2, so the
        // same motion ends facing the target from any angle.
        workFloat0 = std::fabs(d) * kTwoOverPi;
        step = 1;
        [[fallthrough]];
    }
    case 1:
        if (motion.Update() != 0)
            SetAction(kModeNormal, leashActive != 0 ? eActCombatWait : eActApproach, 0, 0);
        break;
    default:
        break;
    }
    // Only the rotation is scaled; the travel stays at 1. workFloat0 must be set by step 0 before
    // this line reads it.
    motion.ApplyRootMotion(1.0f, workFloat0);
}
