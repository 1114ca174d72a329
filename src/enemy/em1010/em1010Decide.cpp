// em1010's dispatcher: the two 32-entry tables, the player relation, the
// per-frame reset with its timers, the Check entries and the decision layer
// the idle, approach and taunt actions call.

#include "enemy/em1010/em1010.h"
#include "enemy/em1010/em1010Shared.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"

#include <cmath>

namespace sh = em1010Shared;
using E = em1010;

// Check table: run first; a Check that starts an action hands the frame to
// the new action's body at step 0.
constinit const E::Handler E::ActionCheckTable[kActionCount] = {
    &E::CheckIdle,      &E::CheckApproach,  &E::CheckCeilingDrop, &E::CheckFall,      &E::CheckNone,
    &E::CheckNone,      &E::CheckNone,      &E::CheckNone,        &E::CheckBackJump,  &E::CheckNone,
    &E::CheckTaunt,     &E::CheckNone,      &E::CheckCountered,   &E::CheckCountered, &E::CheckCountered,
    &E::CheckNone,      &E::CheckNone,      &E::CheckNone,        &E::CheckNone,      &E::CheckNone,
    &E::CheckGetUpRule, &E::CheckGetUpRule, &E::CheckNone,        &E::CheckNone,      &E::CheckNone,
    &E::CheckKnockDown, &E::CheckSlam,      &E::CheckNone,        &E::CheckNone,      &E::CheckNone,
    &E::CheckNone,      &E::CheckNone,
};

// Indexed by the same action number as ActionCheckTable, so an action's Check and Act must sit at
// the same place in both: entry 8 pairs CheckBackJump with ActBackJump, entries 12 to 14 put
// CheckCountered before the string, the dash and the spin.
constinit const E::Handler E::ActionExecTable[kActionCount] = {
    &E::ActIdle,         &E::ActApproach,       &E::ActCeilingDrop,    &E::ActFall,        &E::ActLand,
    &E::ActGetUp,        &E::ActTurnUpright,    &E::ActDodge,          &E::ActBackJump,    &E::ActBarGridThrow,
    &E::ActTaunt,        &E::ActDeflect,        &E::ActString,         &E::ActDash,        &E::ActSpin,
    &E::ActGunSweep,     &E::ActRecoil,         &E::ActStunned,        &E::ActLightHit,    &E::ActDirectionalHit,
    &E::ActHeavyHit,     &E::ActKnockedBack,    &E::ActKnockedBackAir, &E::ActLaunched,    &E::ActJuggled,
    &E::ActKnockDown,    &E::ActSlam,           &E::ActCaught,         &E::ActFlung,       &E::ActDefeated,
    &E::ActCarry,        &E::ActRemoval,
};

void em1010::Dispatch()
{
    Actions::Run(*this, ActionCheckTable, ActionExecTable,
                 [](em1010& e) { ObjLogFirstEntry("em1010", e.enteredActions, static_cast<int>(e.serial), e.action); });
}

// Takes the parameter before the step, while SetAction wants the step first. A nonzero atStep
// enters an action partway, as the landings below do with step 4 of the knock-down.
void em1010::Start(int n, int parameter, int atStep)
{
    SetAction(kModeNormal, n, atStep, parameter);
}

void em1010::EndAction()
{
    Start(stunTimer > 0.0f ? kActStunned : kActIdle);
}

// The dot of its up axis and the player's (1 without a player).
float em1010::UpDot() const
{
    // Both second rows are up axes, so the result is 1 on surfaces facing the same way, 0 on
    // perpendicular ones and -1 on opposed ones. The 0.7 the callers compare with is about 45
    // degrees.
    if (gPlayer == nullptr)
        return 1.0f;
    const D3DXMATRIX& a = RotationMatrix();
    const D3DXMATRIX& b = gPlayer->RotationMatrix();
    return a._21 * b._21 + a._22 * b._22 + a._23 * b._23;
}

void em1010::MeasurePlayer()
{
    playerDistSq = 25.0f;
    playerDyAbs = 0.0f;
    if (gPlayer == nullptr)
        return;
    // The offset is turned into its own axes, so on a wall or ceiling the height is still measured
    // along its own up axis and the distance along the surface it stands on.
    const D3DXVECTOR4 d = sh::Through(gPlayer->Position() - Position(), InverseRotationMatrix());
    playerDyAbs = std::fabs(d.y);
    playerDistSq = d.x * d.x + d.z * d.z;
}

void em1010::FrameReset()
{
    // Counts whole frames whatever the time scale, unlike the four waits below: 15 lasts 15
    // resets.
    if (noDamageTimer > 0.0f)
        noDamageTimer = std::max(0.0f, noDamageTimer - 1.0f);
    // These words last only until the next reset, so an action that must stay busy, guarded or
    // attacking has to set them again every frame.
    flinchRequest = busyWord = guardWord = attackingWord = reactBlock = attackActive = sweepMaskHold = 0;
    reactionWord = knockWord = 0;
    physicsOn = 1;
    // The last subtraction may leave a wait slightly below zero, which is why readers test for > 0
    // or <= 0 and never for equality.
    for (float* t : {&rangedWait, &dashWait, &flinchCooldown, &decideWait})
        if (*t > 0.0f)
            *t -= timeScale;
    flags.fetch_or(6);
    for (const cSlotAim& a : gunSlots)
        if (cModelNode* bone = GetBone(a.mAimBone))
            bone->flags &= ~0x20u;
    Activate();
    flags.fetch_or(kFlagTargetable);
    EnableSlopeAlign();
}

// A decision's action, logged.
void em1010::Chosen(int n, int parameter)
{
    HwDebugPrint("[em1010] #%d decide: action %d\n", static_cast<int>(serial), n);
    Start(n, parameter);
}

// em1010::Decide. In: the mode (0 idle and approach, 2 taunt), the player,
// the timers. Out: 1 when an action was set or the dash timer re-armed.
int em1010::Decide(int mode)
{
    if (gPlayer == nullptr)
        return 0;
    // Without hit points it returns to idle once. When already idle it answers 0, so the idle
    // action isn't restarted on every call.
    if (hp <= 0) {
        if (action == kActIdle)
            return 0;
        Chosen(kActIdle);
        return 1;
    }
    if (decideWait > 0.0f)
        return 0;
    const D3DXVECTOR4& pp = gPlayer->Position();
    const float a = std::fabs(WrapAngle(GetAngleToPos(pp) - Angles().y));
    const D3DXVECTOR4 d = pp - Position();
    const float distSq = d.x * d.x + d.y * d.y + d.z * d.z;
    // The two stand on differently turned surfaces. The 180 wait is set before anything is chosen,
    // so even a look that finds nothing blocks the next decisions for that long.
    if (mode == 0 && UpDot() < 0.7f) {
        decideWait = 180.0f;
        // Compares points one unit up along each one's own up axis. Less than 5 apart leads to a
        // dodge; otherwise the gun sweep needs more than 10 units between the positions.
        const D3DXVECTOR4 ownUp = Position() + sh::UpAxis(RotationMatrix());
        const D3DXVECTOR4 theirUp = pp + sh::UpAxis(gPlayer->RotationMatrix());
        const D3DXVECTOR4 u = theirUp - ownUp;
        if (u.x * u.x + u.y * u.y + u.z * u.z < 25.0f) {
            Chosen(kActDodge, 1);
            return 1;
        }
        if (rangedWait <= 0.0f && distSq > 100.0f) {
            rangedWait = 300.0f;
            Chosen(kActGunSweep);
            return 1;
        }
        return 0;
    }
    // Ranged attacks need more than 6 units in a straight line and share one wait. The bar grid
    // also needs a roll of 5 or more and under 8 units along the surface: at 7 units a 6 throws
    // the grid and a 4 sweeps.
    if (rangedWait <= 0.0f && distSq > 36.0f && IsInCameraCone() != 0) {
        rangedWait = 300.0f;
        const int r = gRandom.RangeInt(0, 10);
        Chosen(r >= 5 && playerDistSq < 64.0f ? kActBarGridThrow : kActGunSweep);
        return 1;
    }
    // Arms the ceiling drop once, below a fifth of the hit points. The latch stays set, so the
    // drop isn't armed again here after CheckCeilingDrop clears it.
    if (hp < maxHp / 5 && lowHpLatched == 0) {
        lowHpLatched = 1;
        ceilingDropArmed = 1;
    }
    // The up axis points mostly down, so it hangs from something close to a ceiling.
    if (ceilingDropArmed != 0 && onWall != 0 && RotationMatrix()._22 < -0.7f && IsInCameraCone() != 0) {
        Chosen(kActCeilingDrop);
        return 1;
    }
    // Within 2.5 units and half a unit of height: the string if the player is less than 30 degrees
    // off its heading, otherwise the spin.
    if (playerDistSq < 6.25f && playerDyAbs < 0.5f) {
        Chosen(a < 0.5235988f ? kActString : kActSpin);
        return 1;
    }
    if (mode != 0 && mode != 2)
        return 0;
    // The dash is for 3.5 to 6 units, both ends excluded.
    if (dashWait > 0.0f || !(playerDistSq > 12.25f) || !(playerDistSq < 36.0f))
        return 0;
    const int r = gRandom.RangeInt(0, 10);
    // Holds the dash back for 30 and returns 1 although no action was set, which also keeps
    // CheckIdle from starting an approach in that frame. The taunt's mode 2 ignores this roll and
    // always dashes.
    if (r < 5 && mode != 2) {
        dashWait = 30.0f;
        return 1;
    }
    Chosen(kActDash);
    dashWait = 600.0f;
    return 1;
}

// ---- the Check entries

void em1010::CheckIdle()
{
    if (gPlayer == nullptr || gPlayer->hp <= 0 || hp <= 0)
        return;
    if (CheckFloorSurface() != 0 || Decide(0) != 0)
        return;
    // Uses the 2.5 units at which Decide turns to close attacks, so it doesn't walk up to a player
    // already in reach.
    if (UpDot() > 0.7f && playerDistSq > 6.25f)
        Start(kActApproach);
}

void em1010::CheckApproach()
{
    if (CheckFloorSurface() != 0)
        return;
    if (stunTimer > 0.0f) {
        Start(kActStunned);
        return;
    }
    if (gPlayer == nullptr)
        return;
    // With the player down EndAction leads to idle, since a running stun has already returned
    // above.
    if (gPlayer->hp > 0)
        Decide(0);
    else
        EndAction();
}

void em1010::CheckCeilingDrop()
{
    // Waits until it no longer moves upward, then clears the arming so that one arming gives one
    // turn upright.
    if (step > 0 && velocity.y <= 0.0f && ceilingDropArmed != 0 && onWall != 0) {
        ceilingDropArmed = 0;
        Start(kActTurnUpright);
    }
}

void em1010::CheckFall()
{
    if (groundFlag != 0)
        Start(kActLand);
}

void em1010::CheckBackJump()
{
    if (step <= 0 || actionTimer > 0.0f)
        return;
    // Attaching to a wall is tried first; landing is considered only when that returns 0.
    if (IntroWallAttach() == 0 && groundFlag != 0)
        Start(kActLand);
}

void em1010::CheckTaunt()
{
    if (step > 0 && actionTimer <= 0.0f)
        Decide(2);
}

void em1010::CheckCountered()
{
    if (countered != 0)
        Start(kActRecoil);
}

// Heavy hit and knocked back: on the high difficulties flag A bit 6 gets
// it up at once.
void em1010::CheckGetUpRule()
{
    const int d = Difficulty();
    if (hp > 0 && motion.seq.TestFlagA(6) != 0 && (d == 3 || d == 4))
        Start(kActGetUp, action == kActHeavyHit ? 1 : 0);
}

void em1010::CheckKnockDown()
{
    // Ground contact moves step 3 on to step 4 of the same action with its parameter kept. A
    // stopped clock holds this back.
    if (timeScale > 0.0f && step == 3 && groundFlag != 0)
        Start(kActKnockDown, parameter, 4);
}

// The slam lands: the frames it fell as damage.
void em1010::CheckSlam()
{
    if (timeScale <= 0.0f || step <= 0 || groundFlag == 0)
        return;
    // The fraction is dropped, so a timer of 42.7 gives 42 damage. The knock-down is then entered
    // at step 4, its landed part.
    slamDamage = static_cast<std::int32_t>(actionTimer);
    ApplyDamage(slamDamage, 0, 0);
    Start(kActKnockDown, parameter, 4);
}
