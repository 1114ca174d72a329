// em1000's short reactions: the recoil when the player breaks an attack
// (40), the stun (41) and the flinches the hit intake chooses (42-48), on
// the player's own hit-reaction motions. The flinches hand the clock over
// from the slowed channel and die late when no hit points are left.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000ActionRules.h"
#include "enemy/em1000/em1000Shared.h"

#include "hw/math/cRandom.h"
#include "obj/Player.h"

namespace em1000Reactions {

// Runs each reaction as a small state machine on `step`: step 0 starts the motion and timers, and
// later calls advance the motion until the action ends or hands over to another. The ground and
// knocked flinches arm `attackLanded` and `actionTimer` at step 0, and `ClockHandOver` and
// `LateDeath` count them down in the same call and the ones after. The juggle arms `attackLanded`
// alone and keeps its lift in `timer3` and `drift`. Where a flinch can die, hit points are tested
// again when its motion ends.
constexpr int kLightCue = 39, kHitCue = 40;
constexpr float kCooldown = 30.0f, kLateDeath = 15.0f;
constexpr int kShortClock = 8, kLongClock = 10;
constexpr float kEighth = 0.7853982f, kThreeEighths = 2.3561945f;
constexpr int kGetUpBit = 6;
constexpr int kGetUpStep = 4;
constexpr float kDamp = 0.05f;
constexpr std::uint32_t kKeepFlag = 0x2;

} // namespace em1000Reactions

namespace re = em1000Reactions;
namespace ru = em1000Rules;
namespace sh = em1000Shared;

// The flinch's frame counter: its own clock while it runs, then the blend
// back to the slowed channel.
void em1000::ClockHandOver()
{
    // Counts calls, not scaled time. Armed with 8, it sets `useOwnClock` on seven calls; the
    // eighth reaches 0 and sets `timeBlend` once, and later calls return here.
    if (attackLanded <= 0)
        return;
    --attackLanded;
    if (attackLanded > 0)
        useOwnClock = 1;
    else
        timeBlend = 1.0f;
}

void em1000::LateDeath()
{
    // Counts scaled time: 15 lasts 15 calls at a `timeScale` of 1 and 30 at 0.5. The timer keeps
    // running below zero, so hit points lost later in the motion still bring death on the next
    // call.
    actionTimer -= timeScale;
    if (actionTimer <= 0.0f && hp <= 0)
        Start(kActDeath);
}

const char* em1000::DirectionalFlinch(float relative, float relativeAbs)
{
    // The default covers the front, up to 45 degrees either side. Past 135 degrees it is 405, and
    // between the two the sign picks 406 (negative) or 407 (positive), so 1.57 gives 407. The
    // comparisons are strict, so an angle exactly on a limit keeps 404.
    const char* m = "pl0010_404.mot";
    if (relativeAbs > re::kThreeEighths)
        m = "pl0010_405.mot";
    if (relative > -re::kThreeEighths && relative < -re::kEighth)
        m = "pl0010_406.mot";
    else if (relative > re::kEighth && relative < re::kThreeEighths)
        m = "pl0010_407.mot";
    return m;
}

void em1000::ActRecoil()
{
    if (step == 0) {
        Play("pl0010_404.mot", 3.0f);
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->centre);
            TurnToTargetAngle(1.0f, ru::kHalfTurn);
        }
        step = 1;
    }
    if (EndAtMotionEnd())
        return;
    TurningTail();
    RootMotion();
}

void em1000::ActStunned()
{
    // Written on every call, not only at step 0.
    reactingWord = 1;
    switch (step) {
    case 0:
        Play(sh::kIdleMotion, 10.0f, cMotion::kPlayKillEffectA);
        step = 1;
        [[fallthrough]];
    case 1:
        Advance();
        // 6.25 is 2.5 squared: it turns and creeps forward only while the player is farther than
        // 2.5 units, and stands still inside that.
        if (IsPlayerNear() != 0 && playerDistSq > 6.25f) {
            FacePlayer(ru::kSlowTurn);
            MoveAlongAngle(0.05f, Angles().y);
        }
        // The motion's end is ignored in this step, so only `stunTimer` ends the stun. The new
        // step is taken up on the next call.
        if (stunTimer <= 0.0f)
            step = 2;
        break;
    case 2:
        Play(sh::kIdleMotion, 6.0f);
        step = 3;
        [[fallthrough]];
    default:
        if (EndAtMotionEnd())
            return;
        break;
    }
    RootMotion();
}

// 42 and 43: a flinch on the ground.
void em1000::ActFlinch()
{
    reactingWord = 1;
    if (step == 0) {
        // 42 picks one of two motions at random and leaves `flinchCooldown` alone; the other
        // action picks by hit direction and sets it.
        if (action == kActFlinch) {
            Play(gRandom.RangeInt(0, 1) == 1 ? "pl0010_401.mot" : "pl0010_400.mot", 3.0f, cMotion::kPlayKillEffectA);
            Cue(re::kLightCue);
        } else {
            Play(DirectionalFlinch(hitRelAngle, hitRelAngleAbs), 3.0f, cMotion::kPlayKillEffectA);
            Cue(re::kHitCue);
            flinchCooldown = re::kCooldown;
        }
        attackLanded = re::kShortClock;
        actionTimer = re::kLateDeath;
        step = 1;
    }
    ClockHandOver();
    // A motion shorter than the late-death timer still ends in death here when no hit points are
    // left.
    if (Advance() != 0) {
        if (hp < 1)
            Start(kActDeath);
        else
            EndAction();
        return;
    }
    RootMotion();
    LateDeath();
}

// 44 and 45: hit in the air and juggled; nothing while the clock stands.
void em1000::ActAirFlinch()
{
    // Both words are set before the time check, so they hold while the clock stands. Step 0 then
    // waits until time runs again.
    reactingWord = hurtWord = 1;
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        if (action == kActTurnedHit) {
            Play("pl0010_434.mot", 3.0f, cMotion::kPlayKillEffectA);
        } else {
            Play(gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? "pl0010_43c.mot" : "pl0010_43d.mot", 3.0f,
                 cMotion::kPlayKillEffectA);
            Lift();
        }
        Cue(re::kHitCue);
        attackLanded = re::kLongClock;
        step = 1;
    }
    if (step == 1) {
        ClockHandOver();
        // The action is tested first because only the air flinch calls `Lift`, which resets
        // `timer3` and `drift`.
        if (action == kActAirFlinch && timer3 > 0.0f) {
            timer3 -= timeScale;
            // Each time unit moves it by a tenth of the remaining drift. A drift of 0.8 moves 0.08
            // and leaves 0.72, so the lift starts fast and eases out.
            const D3DXVECTOR4 s = drift * (0.1f * timeScale);
            drift = drift - s;
            Position() = Position() + sh::Through(s, RotationMatrix());
            Position().w = 1.0f;
            velocity.y = 0.0f;
        }
        if (Advance() != 0) {
            if (action == kActAirFlinch && hp < 1)
                Start(kActDeath);
            else
                Start(kActFall);
            return;
        }
    }
    // Sideways speed loses 5 percent per time unit: 1.0 becomes 0.95, then 0.9025.
    const float keep = 1.0f - timeScale * re::kDamp;
    velocity.x *= keep;
    velocity.z *= keep;
}

// The juggle's lift toward an airborne player close by.
void em1000::Lift()
{
    // Cleared before the early returns, so a hit that earns no lift can't reuse an earlier one's
    // drift.
    timer3 = 0.0f;
    drift = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (gPlayer == nullptr || lastHitAttacker != gPlayer)
        return;
    const cPlayerView* view = MainPlayerView();
    if (view == nullptr || view->IsGrounded() != 0)
        return;
    // Measured in the player's own frame, so `d.y` is the height along the player's up axis even
    // on a wall. The limits are 2.5 units sideways and 2.5 in height.
    const D3DXVECTOR4 d = sh::Through(Position() - gPlayer->Position(), gPlayer->InverseRotationMatrix());
    if (d.x * d.x + d.z * d.z >= 6.25f || std::fabs(d.y) >= 2.5f)
        return;
    timer3 = 15.0f;
    // The sign is reversed to close the height gap: 1 unit above gives -0.8. With a tenth used per
    // frame, 15 frames at normal speed cover about 0.64 of that unit.
    drift = D3DXVECTOR4(0.0f, -d.y * 0.8f, 0.0f, 1.0f);
}

// 46-48: slammed down, knocked back, knocked up.
void em1000::ActKnocked()
{
    reactingWord = 1;
    if (step == 0) {
        std::uint32_t flags = cMotion::kPlayKillEffectA;
        if (action != kActKnockDown && parameter != 1)
            flags |= re::kKeepFlag;
        if (action == kActKnockDown) {
            Play("pl0010_433.mot", 3.0f, flags);
            // The sign is opposite to the jump's launch speed, so this drives it down.
            velocity = D3DXVECTOR4(0.0f, gravity * -20.0f, 0.0f, 1.0f);
        } else {
            Play(action == kActSpinHit ? "pl0010_431.mot" : "pl0010_432.mot", 3.0f, flags);
        }
        Cue(re::kHitCue);
        flinchCooldown = re::kCooldown;
        attackLanded = re::kShortClock;
        actionTimer = re::kLateDeath;
        step = 1;
    }
    ClockHandOver();
    // Cleared on every call, so no vertical speed builds up before the fall starts at the motion's
    // end.
    if (action == kActSpinHitAir)
        velocity.y = 0.0f;
    if (Advance() != 0) {
        if (hp < 1)
            Start(kActDeath);
        else if (action == kActSpinHitAir)
            Start(kActFall);
        else
            Start(kActBlown, 0, re::kGetUpStep);
        return;
    }
    RootMotion();
    LateDeath();
}

void em1000::CheckKnocked()
{
    // Leaves the motion early for the get-up step, but only with hit points left; otherwise the
    // action must run on to reach its death.
    if (hp > 0 && WindowA(re::kGetUpBit) != 0)
        Start(kActBlown, 0, re::kGetUpStep);
}
