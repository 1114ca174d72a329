// em0500's 45 actions on one table: the checks and the decision step, the
// movement bodies (0-4), the lunge, swipes, counter and guard (5-10), the
// body attacks (11-18; the long ones 19-23 in em0500Ranged.cpp, the
// scripted ones 24-36 and 43 in em0500Scripted.cpp), the hit reactions
// (37-42) and the death (44).

#include "enemy/em0500.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cColck.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "hit/ColQueryThread.h"
#include "obj/MotionNames.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using E = em0500;

// Five rows a line.
constinit const em0500::Handler em0500::ActionCheckTable[kActionCount] = {
    &E::CheckIdle,       &E::CheckApproach,   &E::CheckCloseIn,    &E::CheckPlayerOnBody, &E::CheckStrafe,
    &E::CheckAttackEnd,  &E::CheckAttackEnd,  &E::CheckAttackEnd,  &E::CheckAttackEnd,    &E::CheckCounterEnd,
    &E::CheckGuard,      &E::CheckPhaseTwoEnd, &E::CheckPhaseTwoEnd, &E::CheckPhaseTwoEnd, &E::CheckPhaseTwoEnd,
    &E::CheckPhaseTwoEnd, &E::CheckNone,      &E::CheckPhaseTwoEnd, &E::CheckPhaseTwoEnd,  &E::CheckNone,
    &E::CheckNone,       &E::CheckNone,       &E::CheckNone,       &E::CheckNone,         &E::CheckNone,
    &E::CheckNone,       &E::CheckNone,       &E::CheckNone,       &E::CheckStruggleA,    &E::CheckNone,
    &E::CheckNone,       &E::CheckNone,       &E::CheckStruggleB,  &E::CheckNone,         &E::CheckGrabKill,
    &E::CheckPhaseShift, &E::CheckPhaseShift, &E::CheckCounterEnd, &E::CheckCounterEnd,   &E::CheckCounterEnd,
    &E::CheckCounterEnd, &E::CheckKnockUp,    &E::CheckNone,       &E::CheckNone,         &E::CheckNone,
};

// Indexed by the same action number as ActionCheckTable, so a row moved or added here needs the
// same change there. Several rows share one body that works out its variant from the action
// number: ActSwipe subtracts kActSwipeA, and ActHitReact compares against its own action
// constants.
constinit const em0500::Handler em0500::ActionExecTable[kActionCount] = {
    &E::ActIdle,       &E::ActApproach,    &E::ActCloseIn,  &E::ActPlayerOnBody, &E::ActStrafe,
    &E::ActLunge,      &E::ActSwipe,       &E::ActSwipe,    &E::ActSwipe,        &E::ActCounter,
    &E::ActGuard,      &E::ActAttack040,   &E::ActAttack041, &E::ActAttack058,   &E::ActAttack059,
    &E::ActAttack042,  &E::ActAttack044,   &E::ActTurnAttack, &E::ActAttack043,  &E::ActCombo050,
    &E::ActCombo053,   &E::ActAttack056,   &E::ActAttack04b, &E::ActCeilingAttack, &E::ActEventALeadIn,
    &E::ActEventA,     &E::ActEventBLeadIn, &E::ActEventB,   &E::ActStruggleA,    &E::ActStruggleAEnd,
    &E::ActEventCLeadIn, &E::ActEventC,     &E::ActStruggleB, &E::ActStruggleBEnd, &E::ActGrabKill,
    &E::ActPhaseOneShift, &E::ActPhaseTwoShift,  &E::ActHitReact, &E::ActHitReact,     &E::ActHitReact,
    &E::ActHitReact,   &E::ActKnockUp,     &E::ActCaught,   &E::ActFinisherWindow, &E::ActDeath,
};

namespace em0500Actions {

constexpr float kPi = 3.1415927f;
// Turn limits in radians for 10, 30, 45 and 90 degrees. ChooseAction also uses the 30 and 45
// degree values as limits on the angle to the player.
constexpr float kTurn10 = 0.17453292f, kTurn30 = 0.5235988f, kTurn45 = 0.785398f, kTurn90 = 1.5707964f;
// Number of the motion sequence flag that the check steps test before they let an action be cut
// short. The motion data thus decides from which frame a new choice is possible.
constexpr int kFlagLeave = 4;
constexpr std::uint32_t kPlayFlags = 0x20;

// Each call draws a new number, so two tests in one condition are independent rolls, and a roll
// behind a failed && or || is not drawn at all.
float Random01()
{
    return gRandom.RangeFloat(0.0f, 1.0f);
}

// The point through the matrix (rotation only) plus its translation.
D3DXVECTOR4 Turned(const D3DXMATRIX& m, const D3DXVECTOR4& v)
{
    // Row vector times the upper 3x3 part; the fourth row of the matrix is not read. The result
    // has w = 0, so it can be added to a position without changing that position's w. With
    // InverseRotationMatrix() it takes a world offset into the body's own axes.
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

bool PlayerAlive()
{
    return gPlayer != nullptr && gPlayer->hp > 0;
}

} // namespace em0500Actions

namespace ac = em0500Actions;

void em0500::RunAction()
{
    ObjActionTable<em0500, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em0500& e) {
        ObjLogFirstEntry("em0500", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
    // Evaluated after Run, so it sees the action and step that this frame's check and body have
    // left behind.
    outsideWait.Frame(WaitsForOutsideCode(), "em0500", static_cast<int>(serial), action, step);
}

// The struggles' result waits, event C's hold (until struggle B), the grab
// kill's result and the phase shifts' hold on the player's struggle.
bool em0500::WaitsForOutsideCode() const
{
    switch (action) {
    case kActStruggleA: return step == 1 || step == 5 || step == 7;
    case kActStruggleB: return step == 3;
    case kActEventC: return step == 5;
    case kActGrabKill: return step == 1;
    case kActPhaseOneShift:
    case kActPhaseTwoShift: return step == 5;
    default: return false;
    }
}

void em0500::StartAction(int n, int parameter)
{
    SetAction(kModeNormal, n, 0, parameter);
}

const MotionNames& em0500::OwnMotions()
{
    static constexpr MotionNames kNames("em0500.dat", "em0500", "em0500");
    return kNames;
}

int em0500::PlayMotion(int number, int k, float blend, std::uint32_t playFlags)
{
    return motionSet->Play(motion, number, k, blend, timeScale, playFlags);
}

// Returns the k value that the lunge and the swipes hand to PlayMotion. The conditional operator
// binds more loosely than ||, so the whole chain of tests picks 1 or 0. The swipes pass false and
// so depend on difficulty alone; the lunge also turns strong during the timed state.
int em0500::StrongVariant(bool timedToo) const
{
    const int d = gGameProgress.difficulty;
    return d == 3 || d == 4 || (timedToo && timedStateActive != 0) ? 1 : 0;
}

// ---- the decision step

bool em0500::PlayerStandsOnBody()
{
    if (gPlayer == nullptr)
        return false;
    // The second row of the player's matrix is the player's own up axis in world space. The probe
    // follows it, so the test also works when the player stands on a wall or ceiling.
    const D3DXMATRIX& pm = gPlayer->RotationMatrix();
    const D3DXVECTOR4 up(pm._21, pm._22, pm._23, 0.0f);
    const D3DXVECTOR4& c = gPlayer->centre;
    // The segment starts one unit above the player's centre and ends five below it, along the
    // player's up axis. If nothing is hit the answer is no.
    const D3DXVECTOR4 from = c + up, to = c - up * 5.0f;
    D3DXVECTOR4 hit = to;
    if (ColQueryThreadSegmentPos(&hit, from, to, 0, 0, nullptr) == 0)
        return false;
    // The hit point is measured in the body's own axes: less than 10 units from its vertical axis
    // (100 is the square) and more than 1 unit above its origin. At (6, 2, 7) the sum is 85, so it
    // counts; at (8, 2, 7) it is 113 and does not.
    const D3DXVECTOR4 rel = ac::Turned(InverseRotationMatrix(), hit - Position());
    return rel.x * rel.x + rel.z * rel.z < 100.0f && rel.y > 1.0f;
}

// em0500::ChooseAction. In: mode 0 (honours decisionWait, may choose the
// far moves), 1 or 2 (2: action 16 for a very close player in front).
// Out: 1 when it set an action.
int em0500::ChooseAction(int mode)
{
    if (gPlayer == nullptr)
        return 0;
    // Without hit points the only choice left is idle. It returns 0 when already idle, so that
    // idle is not restarted every frame.
    if (hp <= 0) {
        if (action != kActIdle) {
            StartAction(kActIdle);
            return 1;
        }
        return 0;
    }
    // Tested before decisionWait, so a player on the body gets a response in mode 0 even while the
    // wait is still running.
    if (PlayerStandsOnBody()) {
        StartAction(kActPlayerOnBody);
        return 1;
    }
    // Size of the turn needed to face the player, wrapped first so that angles on either side of
    // the half-turn seam compare correctly. 0 means straight ahead.
    const float angle = std::fabs(WrapAngle(GetAngleToPos(gPlayer->centre) - Angles().y));
    if (mode == 0 && decisionWait > 0.0f)
        return 0;
    // The timed events come before any ordinary attack and need the arena object. Each start
    // reloads its timers in the same step, otherwise the next decision would start the event
    // again.
    if (ArenaGimmick() != nullptr) {
        if (phase == 1) {
            // Event C runs once, guarded by eventCDone. It leaves eventTimerB at 1800, half of
            // what eventTimerA gets, so event A's lead-in comes due next in this phase.
            if (eventTimerA <= 0.0f && eventCDone == 0) {
                eventTimerA = 3600.0f;
                eventCDone = 1;
                eventTimerB = 1800.0f;
                StartAction(kActEventCLeadIn);
                return 1;
            }
            if (eventTimerB <= 0.0f) {
                eventTimerB = 3600.0f;
                eventTimerA = 1800.0f;
                StartAction(kActEventALeadIn);
                return 1;
            }
        } else if (phase == 2) {
            // The timers are reloaded even when event B has already been played. In that case
            // nothing is started and the decision carries on to the ordinary attacks below.
            if (eventTimerB <= 0.0f) {
                eventTimerB = 3600.0f;
                eventTimerA = 1800.0f;
                if (eventBDone == 0) {
                    eventBDone = 1;
                    StartAction(kActEventBLeadIn);
                    return 1;
                }
            }
        } else if (eventTimerB <= 0.0f) {
            eventTimerB = 3600.0f;
            StartAction(kActEventALeadIn);
            return 1;
        }
    }
    // Player within 6 units but more than 30 degrees off the front. This branch always picks
    // something, so every later test at under 6 units can count on an angle of at most 30 degrees.
    if (playerDistSq < 36.0f && angle > ac::kTurn30) {
        if (turnAttackCooldown <= 0.0f) {
            turnAttackCooldown = 180.0f;
            StartAction(kActTurnAttack);
        } else {
            StartAction(kActSwipeA, 1);
        }
        return 1;
    }
    // Within 4 units and in front. Mode 2 comes from CheckCloseIn and goes straight to the 0x044
    // attack without setting decisionWait.
    if (playerDistSq < 16.0f && angle < ac::kTurn45) {
        if (mode == 2) {
            StartAction(kActAttack044);
            return 1;
        }
        decisionWait = 60.0f;
        // From phase 1 on, action 0x059 has half the chance, and 0x058 and 0x042 a quarter each.
        // In phase 0 the first roll is skipped and the last two share the chance equally.
        if (phase >= 1 && ac::Random01() > 0.5f)
            StartAction(kActAttack059);
        else
            StartAction(ac::Random01() > 0.5f ? kActAttack058 : kActAttack042);
        return 1;
    }
    // Between 4 and 8 units, one chance in four. When the roll fails the decision goes on, so from
    // 6 to 8 units a far move can still be chosen.
    if (playerDistSq > 16.0f && playerDistSq < 64.0f && ac::Random01() > 0.75f && angle < ac::kTurn45) {
        decisionWait = 60.0f;
        StartAction(playerHeightAbs > 1.0f ? kActAttack041 : kActAttack040);
        return 1;
    }
    // Mode 0 only. Between 6 and 12 units half of the decisions end here, in a lunge or the 0x043
    // attack; beyond 12 units all of them do, with an approach. In mode 0 the long attacks below
    // are therefore reached only from 6 to 12 units.
    if (playerDistSq > 36.0f && mode == 0 && (ac::Random01() > 0.5f || playerDistSq > 144.0f)) {
        if (playerDistSq < 144.0f)
            StartAction(ac::Random01() > 0.5f ? kActLunge : kActAttack043);
        else
            StartAction(kActApproach);
        return 1;
    }
    if (timedStateActive != 0)
        return 0;
    if (playerDistSq > 36.0f) {
        // _22 is the y part of the body's up axis. Below -0.7 the body hangs upside down, tilted
        // more than about 134 degrees from upright, which this attack requires.
        if (ceilingAttackCooldown <= 0.0f && phase >= 1 && RotationMatrix()._22 < -0.7f && ac::Random01() > 0.75f) {
            ceilingAttackCooldown = 1800.0f;
            StartAction(kActCeilingAttack);
            return 1;
        }
        if (attack04bCooldown <= 0.0f && ac::Random01() > 0.75f) {
            attack04bCooldown = 1800.0f;
            StartAction(kActAttack04b);
            return 1;
        }
        // The combos are held back unless IsInCameraCone reports nonzero. The roll stands first,
        // so the cone is tested for about half of the decisions that get here.
        if (ac::Random01() > 0.5f && IsInCameraCone() != 0) {
            decisionWait = 60.0f;
            const float r = ac::Random01();
            // One roll split into three nearly equal parts: 0.2 gives combo 050, 0.5 gives combo
            // 053 and 0.9 gives attack 056.
            StartAction(r <= 0.33f ? kActCombo050 : r <= 0.66f ? kActCombo053 : kActAttack056);
            return 1;
        }
    }
    // Nothing was chosen and the action is unchanged. The caller decides what happens then: some
    // checks fall back to idle, others let the current action run on.
    return 0;
}

// ---- check steps

void em0500::CheckIdle()
{
    if (!ac::PlayerAlive() || hp <= 0 || ChooseAction(0) != 0)
        return;
    // Used when the decision chose nothing. Beyond 10 units it approaches, and under 2.5 units it
    // takes the action that drives backwards. In between it stays idle until ActIdle's own timer
    // sends it strafing.
    if (playerDistSq > 100.0f)
        StartAction(kActApproach);
    else if (playerDistSq < 6.25f)
        StartAction(kActPlayerOnBody);
}

void em0500::CheckApproach()
{
    if (!ac::PlayerAlive() || hp <= 0 || playerDistSq >= 16.0f)
        return;
    if (ChooseAction(0) == 0 && playerDistSq < 16.0f)
        StartAction(kActIdle);
}

void em0500::CheckCloseIn()
{
    // ActCloseIn loads actionTimer in its step 0. Before that the timer can still hold an earlier
    // action's value, so without the step test this action could end before it began.
    if (step <= 0 || actionTimer > 0.0f)
        return;
    if (playerDistSq < 9.0f)
        StartAction(kActAttack044);
    else if (ChooseAction(2) == 0)
        StartAction(kActIdle);
}

void em0500::CheckPlayerOnBody()
{
    if (!ac::PlayerAlive() || hp <= 0 || actionTimer > 0.0f)
        return;
    // Same limits as PlayerStandsOnBody, but on the player's centre and without a collision query.
    // While the player stays in that space the action is held, even after its 45 frames are over.
    const D3DXVECTOR4 rel = ac::Turned(InverseRotationMatrix(), gPlayer->centre - Position());
    if (rel.x * rel.x + rel.z * rel.z < 100.0f && rel.y > 1.0f)
        return;
    // Mode 1 ignores decisionWait. If nothing is chosen and the player is no more than 8 units
    // away, the action simply goes on and the choice is tried again next frame.
    if (ChooseAction(1) == 0 && playerDistSq > 64.0f) {
        if (ac::Random01() > 0.5f)
            StartAction(kActStrafe, 0);
        else
            StartAction(kActIdle);
    }
}

void em0500::CheckStrafe()
{
    if (!ac::PlayerAlive() || hp <= 0 || playerDistSq >= 16.0f)
        return;
    if (ChooseAction(0) == 0 && playerDistSq < 6.25f)
        StartAction(kActPlayerOnBody);
}

void em0500::CheckAttackEnd()
{
    // In step 0 the body has not started its motion yet, so the flag would be read from the motion
    // before it. If ChooseAction picks nothing, the attack plays to its end and its body sets the
    // next action.
    if (step > 0 && motion.seq.TestFlagA(ac::kFlagLeave) != 0)
        ChooseAction(1);
}

void em0500::CheckCounterEnd()
{
    if (step <= 0 || motion.seq.TestFlagA(ac::kFlagLeave) == 0)
        return;
    // Rolled again on each frame the flag is up and nothing has been chosen, so the overall chance
    // of the swipe is higher than one half when the flag lasts several frames.
    if (ac::Random01() > 0.5f)
        StartAction(kActSwipeA, 1);
    else
        ChooseAction(1);
}

void em0500::CheckGuard()
{
    bool chose = false;
    // An early way out of the guard, for a guard held over 60 frames with the player within 6
    // units.
    if (step > 0 && guardHeldFrames > 60.0f && playerDistSq < 36.0f && gPlayer != nullptr) {
        const D3DXMATRIX& a = RotationMatrix();
        const D3DXMATRIX& b = gPlayer->RotationMatrix();
        // Dot product of the two up axes. Above 0.7 they are within about 45 degrees of each
        // other, so both stand on much the same surface.
        if (a._21 * b._21 + a._22 * b._22 + a._23 * b._23 > 0.7f)
            chose = ChooseAction(1) != 0;
    }
    // Step 3 plays the motion that ends the guard. chose keeps a second decision from replacing
    // the one just made above.
    if (!chose && step > 2)
        ChooseAction(0);
}

void em0500::CheckPhaseTwoEnd()
{
    // Outside phase 2 this check does nothing and the body runs to its end. In phase 2 the action
    // is cut at the flag, falling back to idle if no attack is chosen.
    if (phase != 2 || motion.seq.TestFlagA(ac::kFlagLeave) == 0)
        return;
    if (ChooseAction(0) == 0)
        StartAction(kActIdle);
}

void em0500::CheckKnockUp()
{
    if (step > 0 && motion.seq.TestFlagA(ac::kFlagLeave) != 0) {
        if (ac::Random01() > 0.5f || playerHeight < 0.0f) {
            StartAction(kActSwipeA, 1);
            return;
        }
        if (ChooseAction(1) != 0)
            return;
    }
    // Touching ground during the fall in step 3 sends ActKnockUp to its landing at step 6. If the
    // fall motion ends first, the body goes to step 4 instead.
    if (step == 3 && groundFlag != 0)
        step = 6;
}

// ---- the frame steps of the movement actions

void em0500::FollowPlayerFrame(bool lookAt)
{
    if (gPlayer == nullptr)
        return;
    // Bone 5 of the player gives the look target. Without the bone, or with lookAt false, target
    // and lookAtActive keep what they had.
    if (const cModelNode* bone = lookAt ? gPlayer->GetBone(5) : nullptr) {
        lookAtTarget = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
        lookAtActive = 1;
    }
    // The body takes over the player's whole orientation, so it stands on the same surface as the
    // player. The inverse must be rebuilt right after, because the checks use it to bring world
    // offsets into the body's axes.
    SetRotationMatrix(gPlayer->RotationMatrix());
    RebuildInverseRotation();
    move.ClearPending();
    CopyGround(gPlayer);
}

void em0500::RaiseRequests()
{
    loopSoundRequest = 1;
    playerRiding = 1;
}

void em0500::FacePlayer(float rate, float maxStep)
{
    if (gPlayer == nullptr)
        return;
    SetTargetAngleToPos(gPlayer->centre);
    TurnToTargetAngle(rate, maxStep);
}

// Speeds the body up in its own axes and moves it. Callers run FollowPlayerFrame and FacePlayer
// first, since both the rotation and targetAngle are read here.
void em0500::Drive(const D3DXVECTOR4& accel, float topSpeed)
{
    if (gPlayer != nullptr) {
        const float c = std::cos(targetAngle), s = std::sin(targetAngle);
        // Turns the acceleration about the body's up axis to point along targetAngle. With a
        // target of 90 degrees, (0, 0, 0.01) becomes (0.01, 0, 0). The rotation matrix then takes
        // it into world space.
        const D3DXVECTOR4 yawed(accel.x * c + accel.z * s, accel.y, -accel.x * s + accel.z * c, 0.0f);
        velocity = velocity + ac::Turned(RotationMatrix(), yawed) * timeScale;
        const float len2 = velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z;
        // Limits the length and keeps the direction: a speed of 0.4 with a top speed of 0.3 is
        // scaled by 0.75. The test on squares saves the root when below the limit.
        if (len2 > topSpeed * topSpeed) {
            const float k = topSpeed / std::sqrt(len2);
            velocity = D3DXVECTOR4(velocity.x * k, velocity.y * k, velocity.z * k, 0.0f);
        }
    }
    // Runs without a player too, so the body drifts on at its last velocity.
    Position() = Position() + D3DXVECTOR4(velocity.x, velocity.y, velocity.z, 0.0f) * timeScale;
}

void em0500::Finish(float rate, float maxStep)
{
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Comes after the root motion, so the height is corrected from where the motion has left the
    // body.
    KeepHoverHeight(hoverHeight, rate, maxStep);
}

float em0500::LungeScale(float distSq)
{
    // Scales the lunge's root motion to the distance, with 1.0 at 8.2 units. At 10 units it gives
    // about 1.29; at 2 units or less the lower limit of 0.2 applies, and beyond about 14.4 units
    // the upper limit of 2.0. Negative input is raised to 0 before the root.
    return std::clamp((std::sqrt(std::max(distSq, 0.0f)) - 2.0f) * 0.16129033f, 0.2f, 2.0f);
}

// ---- movement (0-4)

void em0500::ActIdle()
{
    if (step == 0) {
        PlayMotion(0x000, -1, 20.0f, 0);
        actionTimer = 120.0f;
        step = 1;
    }
    RaiseRequests();
    FollowPlayerFrame();
    motion.Update();
    FacePlayer(0.1f, ac::kTurn10);
    Finish(0.1f, 0.1f);
    actionTimer -= timeScale;
    // Idle and strafe hand over to each other every 120 frames until a check picks something else.
    // The parameter selects the side.
    if (actionTimer <= 0.0f)
        StartAction(kActStrafe, ac::Random01() > 0.5f ? 0 : 1);
}

void em0500::ActApproach()
{
    if (step == 0) {
        PlayMotion(0x020, -1, 20.0f, 0);
        actionTimer = 0.0f;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        hoverHeight = 0.0f;
        step = 1;
    }
    RaiseRequests();
    FollowPlayerFrame();
    motion.Update();
    FacePlayer(0.1f, ac::kTurn10);
    // Gains 0.01 per frame along the facing direction, so from rest it reaches the top speed of
    // 0.3 after about 30 frames at time scale 1.
    Drive(D3DXVECTOR4(0.0f, 0.0f, 0.01f, 0.0f), 0.3f);
    Finish(0.1f, 0.1f);
}

void em0500::ActCloseIn()
{
    if (step == 0) {
        PlayMotion(0x028, -1, 3.0f, 0);
        actionTimer = 25.0f;
        hoverHeight = 0.0f;
        step = 1;
    }
    FollowPlayerFrame();
    motion.Update();
    FacePlayer(0.1f, ac::kTurn10);
    Finish(0.2f, 0.2f);
    // This body never ends by itself. CheckCloseIn waits for the timer to run out and then picks
    // the follow-up.
    if (actionTimer > 0.0f)
        actionTimer -= timeScale;
}

void em0500::ActPlayerOnBody()
{
    if (step == 0) {
        PlayMotion(0x021, -1, 20.0f, 0);
        actionTimer = 45.0f;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        hoverHeight = ac::Random01() > 0.5f ? 2.0f : 0.0f;
        step = 1;
    }
    RaiseRequests();
    FollowPlayerFrame();
    motion.Update();
    FacePlayer(0.1f, ac::kTurn10);
    // Negative z drives it away from the player it is facing.
    Drive(D3DXVECTOR4(0.0f, 0.0f, -0.01f, 0.0f), 0.3f);
    if (actionTimer > 0.0f)
        actionTimer -= timeScale;
    Finish(0.1f, 0.1f);
}

void em0500::ActStrafe()
{
    if (step == 0) {
        PlayMotion(parameter == 1 ? 0x023 : 0x022, -1, 20.0f, 0);
        actionTimer = 120.0f;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        step = 1;
    }
    RaiseRequests();
    FollowPlayerFrame();
    motion.Update();
    FacePlayer(0.1f, ac::kTurn10);
    Drive(D3DXVECTOR4(parameter == 1 ? 0.01f : -0.01f, 0.0f, 0.0f, 0.0f), 0.1f);
    Finish(0.1f, 0.1f);
    actionTimer -= timeScale;
    if (actionTimer <= 0.0f)
        StartAction(kActIdle);
}

// ---- lunge, swipes, counter, guard (5-10)

void em0500::ActLunge()
{
    FollowPlayerFrame();
    if (step == 0) {
        PlayMotion(0x024, StrongVariant(true), 3.0f, ac::kPlayFlags);
        hoverHeight = 0.0f;
        // Measured once at the start. A player who moves during the lunge changes its direction,
        // through FacePlayer, but not its reach.
        lungeScale = LungeScale(playerDistSq);
        step = 1;
    }
    forceFlinchAttack = 1;
    armourTimer = 2.0f;
    const bool ended = motion.Update() != 0;
    FacePlayer(0.3f, ac::kTurn30);
    motion.ApplyRootMotion(lungeScale, 1.0f);
    KeepHoverHeight(hoverHeight, 0.3f, 0.3f);
    if (ended)
        StartAction(kActIdle);
}

void em0500::ActSwipe()
{
    FollowPlayerFrame();
    // 0 to 2, giving motions 0x025 to 0x027. Only the first picks a hover height and keeps to it;
    // the other two leave height to their motion.
    const int which = action - kActSwipeA;
    if (step == 0) {
        PlayMotion(0x025 + which, StrongVariant(false), 3.0f, ac::kPlayFlags);
        noDamageTimer = 15.0f;
        if (which == 0)
            hoverHeight = ac::Random01() > 0.5f ? 2.0f : 0.0f;
        step = 1;
    }
    forceFlinchAttack = 1;
    armourTimer = 2.0f;
    const bool ended = motion.Update() != 0;
    FacePlayer(0.1f, ac::kTurn10);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (which == 0)
        KeepHoverHeight(hoverHeight, 0.1f, 0.1f);
    if (ended)
        StartAction(kActIdle);
}

void em0500::ActCounter()
{
    FollowPlayerFrame();
    if (step == 0) {
        PlayMotion(0x004, 0, 2.0f, ac::kPlayFlags);
        // Rate 1 with a limit of half a turn lets it face the player at once. Later frames follow
        // at a rate of only 0.05.
        FacePlayer(1.0f, ac::kPi);
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    FacePlayer(0.05f, ac::kTurn90);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        StartAction(kActIdle);
}

void em0500::ActGuard()
{
    FollowPlayerFrame();
    bool ended = false;
    if (step == 0) {
        PlayMotion(0x002, -1, 1.0f, ac::kPlayFlags);
        // Any other parameter keeps the velocity of the previous action, so the body slides into
        // the guard.
        if (parameter == 0)
            velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        actionTimer = 60.0f;
        step = 1;
    }
    // Not chained to step 0 above, so the first guard frame already raises guardRaised and updates
    // the motion. Likewise step 2 passes into step 3 within one call.
    if (step == 1) {
        guardRaised = 1;
        motion.Update();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            step = 2;
    } else if (step == 2) {
        PlayMotion(0x003, -1, 1.0f, ac::kPlayFlags);
        step = 3;
    }
    if (step == 3)
        ended = motion.Update() != 0;
    if (gPlayer != nullptr) {
        FacePlayer(0.1f, ac::kTurn10);
        if (playerDistSq > 25.0f) {
            Drive(D3DXVECTOR4(0.0f, 0.0f, 0.01f, 0.0f), 0.3f);
        } else {
            // Within 5 units the body brakes by a tenth per frame at time scale 1: 0.3 becomes
            // 0.27, then 0.243.
            velocity = velocity * (1.0f - 0.1f * timeScale);
            Position() = Position() + D3DXVECTOR4(velocity.x, velocity.y, velocity.z, 0.0f) * timeScale;
        }
    } else {
        Position() = Position() + D3DXVECTOR4(velocity.x, velocity.y, velocity.z, 0.0f) * timeScale;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    KeepHoverHeight(hoverHeight, 0.1f, 0.1f);
    if (ended)
        StartAction(kActIdle);
}

// ---- body attacks (11-18)

namespace em0500Actions {

// The differences of the body attacks: motion, effects (normal / strong),
// armour frames, whether the height is cleared (and the hit-landed word),
// the turn (always, or while flag 3 with the hover), the next action, and
// the per-frame extra (1 follow-up, 2 one hit only, 3 no deflect).
struct cBodyAttack {
    int motion;
    int effect, strongEffect;
    float armour;
    bool lowers, clearsLanded;
    bool turnAlways, hover;
    float rate, maxStep;
    int next;
    int extra;
    // False makes ActBodyAttack use variant 0 at every difficulty, as for motion 0x044, which also
    // has the same effect number in both columns.
    bool strongRow;
};
// Row order must follow the action numbers 11 to 18, as the row is found by subtracting
// kActAttack040. The rows that clear hitLanded are exactly those whose extra is 1 or 2, the ones
// that read it later.
constexpr cBodyAttack kBodyAttacks[] = {
    {0x040, 6, 61, 60.0f, false, false, true, false, 0.05f, kTurn90, em0500::kActIdle, 0, true},
    {0x041, 7, 62, 60.0f, false, false, false, false, 0.05f, kTurn10, em0500::kActIdle, 0, true},
    {0x058, 4, 66, 90.0f, true, false, false, true, 0.05f, kTurn10, em0500::kActIdle, 0, true},
    {0x059, 48, 67, 30.0f, true, true, false, true, 0.2f, kTurn10, em0500::kActPlayerOnBody, 1, true},
    {0x042, 18, 63, 30.0f, true, true, false, true, 0.05f, kTurn10, em0500::kActPlayerOnBody, 1, true},
    {0x044, 20, 20, 30.0f, true, false, false, true, 0.05f, kTurn10, em0500::kActPlayerOnBody, 0, false},
    {0x04e, 25, 65, 30.0f, true, true, false, true, 0.05f, kTurn10, em0500::kActSwipeA, 2, true},
    {0x043, 19, 64, 60.0f, true, false, false, true, 0.05f, kTurn10, em0500::kActIdle, 3, true},
};
constexpr int kFlagTurn = 3, kFlagFollowUp = 6;

} // namespace em0500Actions

// Wider than StrongVariant: difficulty 2 also counts from phase 2 on, and the timed state counts
// without being asked for.
int em0500::BodyAttackStrong() const
{
    const int d = gGameProgress.difficulty;
    return (d == 2 && phase >= 2) || d == 3 || d == 4 || timedStateActive != 0 ? 1 : 0;
}

// em0500::ActBodyAttack: actions 11-18, one procedure over their table.
void em0500::ActBodyAttack()
{
    const ac::cBodyAttack& row = ac::kBodyAttacks[action - kActAttack040];
    playerRiding = 1;
    FollowPlayerFrame(false);
    if (step == 0) {
        // Overwrites the parameter given at the start. From here on it holds the strong choice,
        // which selects both the motion variant and the effect.
        parameter = row.strongRow ? BodyAttackStrong() : 0;
        PlayMotion(row.motion, parameter, 2.0f, 0);
        EspManager::CallEffect(&effect, kOwner, parameter != 0 ? row.strongEffect : row.effect, &timeScaleHandle,
                               this, nullptr, nullptr, static_cast<int>(0x80000000u), this, 0);
        armourTimer = row.armour;
        if (row.lowers)
            hoverHeight = 0.0f;
        if (row.clearsLanded)
            hitLanded = 0;
        step = 1;
    }
    if (row.extra == 3)
        noDeflectThisFrame = 1;
    const bool ended = motion.Update() != 0;
    // Only motion 0x040 turns throughout; the others turn while their sequence raises the flag.
    // The height correction sits inside the same window, so outside it a hovering row moves by
    // root motion alone.
    if (gPlayer != nullptr && (row.turnAlways || motion.seq.TestFlagA(ac::kFlagTurn) != 0)) {
        FacePlayer(row.rate, row.maxStep);
        if (row.hover)
            KeepHoverHeight(hoverHeight, 0.3f, 0.3f);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Latches the hit, because the follow-up flag may be raised on a later frame than the contact.
    if (row.extra == 1 || row.extra == 2)
        if (AnyAttackHit() != 0)
            hitLanded = 1;
    if (row.extra == 2 && hitLanded != 0)
        attackWindowsOff = 1;
    // The end of the motion wins over the follow-up, so only one StartAction runs per frame.
    if (ended) {
        StartAction(row.next);
        return;
    }
    // After a hit with 0x059 or 0x042 it closes in for 25 frames, and CheckCloseIn then starts
    // attack 0x044 if the player is within 3 units.
    if (row.extra == 1 && hitLanded != 0 && motion.seq.TestFlagA(ac::kFlagFollowUp) != 0)
        StartAction(kActCloseIn);
}

// ---- reactions (37-42)

void em0500::ActHitReact()
{
    reacting = 1;
    if (step == 0) {
        // Defaults for the one hit reaction not named in the tests below. A and B choose between
        // two motions at random and use sound 56; D changes only the motion and keeps 57.
        int number = 0x084, sound = 57;
        if (action == kActHitReactA) {
            number = ac::Random01() > 0.5f ? 0x080 : 0x081;
            sound = 56;
        } else if (action == kActHitReactB) {
            number = ac::Random01() > 0.5f ? 0x082 : 0x083;
            sound = 56;
        } else if (action == kActHitReactD) {
            number = 0x085;
        }
        PlayMotion(number, 0, 3.0f, ac::kPlayFlags);
        PlaySe(sound, static_cast<int>(kOwner), 1, 0);
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        StartAction(kActIdle);
}

void em0500::ActKnockUp()
{
    reacting = 1;
    bool ended = false;
    // Even steps start a motion and fall through to the odd step that runs it. Steps 0-1 and the
    // fall in 2-3 lead to 4-5; a fall that meets the ground goes to 6-7, moved there by
    // CheckKnockUp. Steps 5 and 7 end in idle.
    switch (step) {
    case 0:
        PlayMotion(0x086, -1, 3.0f, ac::kPlayFlags);
        PlaySe(57, static_cast<int>(kOwner), 1, 0);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 4;
        break;
    case 2:
        PlayMotion(0x087, -1, 3.0f, ac::kPlayFlags);
        step = 3;
        [[fallthrough]];
    case 3: {
        // The fall goes along the body's own down axis, half a unit per frame at time scale 1, so
        // it is not always straight down in the world.
        const D3DXVECTOR4 down = ac::Turned(RotationMatrix(), D3DXVECTOR4(0.0f, -0.5f, 0.0f, 0.0f));
        Position() = Position() + down * timeScale;
        if (motion.Update() != 0)
            step = 4;
        break;
    }
    case 4:
        PlayMotion(0x088, 0, 3.0f, ac::kPlayFlags);
        hoverHeight = 0.0f;
        step = 5;
        [[fallthrough]];
    case 5:
        ended = motion.Update() != 0;
        if (!ended)
            KeepHoverHeight(hoverHeight, 0.05f, 0.02f);
        break;
    case 6:
        PlayMotion(0x08a, 0, 3.0f, ac::kPlayFlags);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 2, &timeScaleHandle, this,
                                       static_cast<int>(0x80000000u), this, 0);
        hoverHeight = 0.0f;
        step = 7;
        [[fallthrough]];
    default:
        ended = motion.Update() != 0;
        if (!ended)
            KeepHoverHeight(hoverHeight, 0.05f, 0.02f);
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        StartAction(kActIdle);
}

void em0500::ActCaught()
{
    reacting = 1;
    fastChannelNextFrame = 1;
    if (step == 0) {
        if (gPlayer != nullptr) {
            SetRotationMatrix(gPlayer->RotationMatrix());
            RebuildInverseRotation();
            FacePlayer(1.0f, ac::kPi);
        }
        PlayMotion(0x081, -1, 3.0f, ac::kPlayFlags);
        PlaySe(56, static_cast<int>(soundOwner), 1, 0);
        workWord = 8;
        actionTimer = 10.0f;
        moveTarget = Position();
        if (gPlayer != nullptr)
            moveTarget = gPlayer->Position() +
                         ac::Turned(gPlayer->RotationMatrix(), D3DXVECTOR4(0.0f, 0.0f, 1.5f, 0.0f));
        // From here moveTarget is the offset still to travel, not a point. It is fixed now, so
        // later player movement does not shift the goal. w is cleared so that adding it leaves the
        // position's w alone.
        moveTarget = moveTarget - Position();
        moveTarget.w = 0.0f;
        step = 1;
    }
    if (step == 1) {
        enableWords[0] = 0;
        if (motion.Update() != 0) {
            StartAction(kActIdle);
            return;
        }
        // With parameter 0 the hold lasts 10 frames and then passes to the pull. With another
        // value it plays the motion to its end and goes to idle.
        if (parameter == 0) {
            actionTimer -= timeScale;
            if (actionTimer <= 0.0f)
                step = 2;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    }
    if (step == 2) {
        PlayMotion(0x080, -1, 3.0f, 0);
        fallVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 3;
        workWord = 1;
    }
    if (gPlayer != nullptr && workWord != 0) {
        enableWords[0] = 0;
        const float len =
            std::sqrt(moveTarget.x * moveTarget.x + moveTarget.y * moveTarget.y + moveTarget.z * moveTarget.z);
        if (len < 0.1f)
            workWord = 0;
        // Covers 30 percent of what is left per frame at time scale 1: 4 units shrink to 2.8, then
        // 1.96, and fall below 0.1 after eleven frames. workWord then drops to 0 and root motion
        // takes over.
        const D3DXVECTOR4 stepBy = moveTarget * (0.3f * timeScale);
        Position() = Position() + stepBy;
        moveTarget = moveTarget - stepBy;
    } else {
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
    if (motion.Update() != 0)
        StartAction(kActIdle);
}

// ---- the death

// The end: 121 frames of the world's time scale inactive, then the strands
// go and it retires.
void em0500::ActDeath()
{
    flags.fetch_and(~kFlagBodyPush);
    // Everything above the step test is set again on each frame, so nothing else can leave the
    // body slowed or reacting while it waits to retire.
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    defeatedFlag = 1;
    noReaction = 1;
    enableWords[0] = 0;
    fastChannelNextFrame = 1;
    if (step == 0) {
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        effect.KillAll(0);
        hp = 0;
        actionTimer = RetireAfter::kFrames;
        step = 1;
    }
    Deactivate();
    // Counts with a global time scale, because the body's own was just forced to 1 and would
    // ignore a slowed world.
    if (RetireAfter::Tick(actionTimer, GlobalTimeScaleHandles[2].GetScale())) {
        // Parts are released before Finish retires the object that owns them.
        ReleaseParts();
        RetireAfter::Finish(*this);
    }
}
