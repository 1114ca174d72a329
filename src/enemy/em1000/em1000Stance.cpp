// em1000's stance and movement: stand (0), walk (1), jump (2), fall (3),
// land (4), leave a steep surface (5) and pose (8), with the checks of the
// jump and the fall and the chain into the dives.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000ActionRules.h"
#include "enemy/em1000/em1000Shared.h"

#include "hit/ColQueryThread.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"

namespace em1000Stance {

// Moves em1000 between standing, walking and the air, with an action method that plays each state
// and, for jump and fall, a check method that decides when to leave it. A jump passes its peak,
// then lands on a wall, jumps again, attacks or runs out into the fall; the fall ends on the
// ground, in a dive or in a warp back. `ChainChoice` is shared by both checks and picks the dive
// by squared distance to the player. `step` is 0 until an action has set itself up.
constexpr float kAirborneWalkFrames = 10.0f;
constexpr float kJumpRise = 25.0f, kJumpForward = 0.05f;
constexpr float kJumpHitStop = 15.0f;
constexpr int kLandCue = 3, kLeaveCue = 5;

} // namespace em1000Stance

namespace ru = em1000Rules;
namespace sh = em1000Shared;
namespace st = em1000Stance;

// 20 close by, 21 farther (em1003's 24 on half the rolls), else nothing.
int em1000::ChainChoice()
{
    // A result of 1 means an action has been started and the caller must stop. The limits are
    // squared, so 3 and 8 units: at 5 units, 25 gives the slanted dive. Exactly 9 matches neither
    // range.
    if (gPlayer == nullptr)
        return 0;
    const float d = playerDistSq;
    if (d < 9.0f) {
        Start(kActDiveDown);
        return 1;
    }
    if (d > 9.0f && d < 64.0f) {
        Start(Kind() == 3 && gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? kActBarrageAir : kActDiveSlant);
        return 1;
    }
    return 0;
}

void em1000::ActStand()
{
    if (step == 0) {
        Play(sh::kIdleMotion, 20.0f);
        actionTimer = 0.0f;
        step = 1;
    }
    Advance();
    HeadLookAt();
    if (!sh::ScriptControl())
        FacePlayer(ru::kSlowTurn);
    RootMotion();
}

void em1000::ActWalk()
{
    if (step == 0) {
        Play(sh::kWalkMotion, 10.0f);
        actionTimer = 0.0f;
        step = 1;
    }
    Advance();
    HeadLookAt();
    if (gPlayer != nullptr) {
        // Aims 2 units below the player along the player's own up axis. For an upright player that
        // point is straight below; for one on a wall it shifts the heading toward the wall.
        SetTargetAngleToPos(gPlayer->Position() - sh::UpAxis(gPlayer->RotationMatrix()) * 2.0f);
        TurnToTargetAngle(ru::kSlowTurn, ru::kQuarterTurn);
    }
    RootMotion();
    if (groundFlag != 0) {
        actionTimer = 0.0f;
        return;
    }
    // Tolerates short gaps in the ground: at a `timeScale` of 1 the eleventh call in a row off the
    // ground starts the fall, and touching ground resets the count.
    actionTimer += timeScale;
    if (actionTimer > st::kAirborneWalkFrames)
        Start(kActFall);
}

void em1000::ActJump()
{
    if (step == 0) {
        Play("pl0010_008.mot", 3.0f);
        velocity = D3DXVECTOR4(0.0f, st::kJumpRise * gravity, st::kJumpForward, 1.0f);
        noDamageTimer = st::kJumpHitStop;
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->Position() - sh::UpAxis(gPlayer->RotationMatrix()) * 4.0f);
            TurnToTargetAngle(1.0f, ru::kQuarterTurn);
        }
        step = 1;
        RootMotion();
        return;
    }
    if (Advance() != 0) {
        Start(kActFall);
        return;
    }
    RootMotion();
}

void em1000::CheckJump()
{
    // Waits until `ActJump` has set the launch speed and the rise is over, so nothing below can
    // cut the ascent short.
    if (step < 1 || velocity.y > 0.0f)
        return;
    // The request is used up only when tilted; otherwise it stays set for a later check.
    if (lowHpDrop != 0 && tilted != 0) {
        lowHpDrop = 0;
        Start(kActLeaveSteep);
        return;
    }
    if (gPlayer != nullptr && UpDot() < 0.7f && gPlayer->RotationMatrix()._22 > 0.7f) {
        Start(kActLeaveSteep);
        return;
    }
    // Order matters, since each call starts its own action on success: the obstacle jump is tried
    // only when no wall was landed on.
    if (TryWallLanding(1) != 0 || TryJumpOverObstacle() != 0)
        return;
    // The air string needs the player 1 to 4 units off in height and 3 to 6 in distance (9 and 36
    // squared).
    if (gPlayer != nullptr && airStringWord == 0 && playerDy > 1.0f && playerDy < 4.0f && playerDistSq > 9.0f &&
        playerDistSq < 36.0f) {
        Start(kActAirString);
        return;
    }
    ChainChoice();
}

void em1000::ActFall()
{
    if (step == 0) {
        Play("pl0010_006.mot", 3.0f);
        step = 1;
    }
    // The motion's end is ignored, so the fall lasts until `CheckFall` or another action ends it.
    Advance();
}

void em1000::CheckFall()
{
    if (groundFlag != 0) {
        Start(kActLand);
        return;
    }
    // While this time runs, both the dive and the warp back are held off, but landing is not.
    if (warpFallTime > 0.0f)
        return;
    if (step >= 1 && velocity.y <= 0.0f) {
        const D3DXVECTOR4 up = sh::UpAxis(RotationMatrix());
        // The segment runs from 1 unit above to 3.5 below along its own up axis. A dive is chosen
        // only when nothing is hit, so it won't start just above a surface.
        if (ColQueryThreadTestSegment(Position() + up, Position() - up * 3.5f, 0, 0, nullptr) == 0 &&
            ChainChoice() != 0)
            return;
    }
    TryWarpBack();
}

void em1000::ActLand()
{
    if (step == 0) {
        Play("pl0010_007.mot", 3.0f);
        PlaySe(st::kLandCue, static_cast<int>(kOwner), 1, 0);
        lastCue = st::kLandCue;
        step = 1;
    }
    if (Advance() != 0) {
        // `TryWallLanding` passes 1, so a wall landing goes on to the pose, while a landing from
        // `CheckFall` simply ends.
        if (parameter != 0)
            Start(kActPose);
        else
            EndAction();
        return;
    }
    RootMotion();
}

void em1000::ActLeaveSteep()
{
    if (step == 0) {
        Play("pl0010_008.mot", 3.0f);
        // Also clears `tilted`, and the old speed is dropped next so the fall starts from rest.
        StandUpright();
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        PlaySe(st::kLeaveCue, static_cast<int>(kOwner), 1, 0);
        lastCue = st::kLeaveCue;
        step = 1;
    }
    if (Advance() != 0) {
        Start(kActFall);
        return;
    }
    RootMotion();
}

void em1000::ActPose()
{
    if (step == 0) {
        Play("pl0010_020.mot", 10.0f);
        step = 1;
    }
    if (Advance() != 0) {
        // Cleared only when the pose plays to its end, not when it is interrupted.
        holdOffTime = 0.0f;
        EndAction();
        return;
    }
    FacePlayer(ru::kSlowTurn);
    RootMotion();
}
