// em1010's actions 16-29 and 31: the recoil after a counter, the stun, the
// hit reactions (their first 8 frames on the player's clock), the knock-down
// and the slam, caught and flung by the player, the defeat and the removal
// after ForceDeath (121 frames of the global clock).

#include "enemy/em1010/em1010.h"
#include "enemy/em1010/em1010Shared.h"

#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/RetireAfter.h"
#include "obj/cPlayerView.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

namespace em1010Reactions {

// Plays what happens to em1010 when it is hit, caught or beaten, with the same step scheme as its
// attacks. The plain hits go through Reaction, which sets sound, cooldown and counters, and end in
// EndAction, the get-up or the fall; a catch that turns into a throw goes from ActFlung to
// ActKnockDown. Members are reused: attackLanded counts own-clock frames here or marks a running
// pull, drift is an offset or a world point, and timer2 a countdown or a blend weight. The state
// words are set again in every frame an action runs, before any early return for a stopped clock.
constexpr std::uint32_t kFlags20 = 0x20, kFlags22 = 0x22;
constexpr int kOwnClockFrames = 8;
// The faces the swung body passes through.
constexpr std::uint32_t kSwingMask = 0x400000;

// Bone 0's world position, or the object's own where it has no such bone. Holding and turning work
// on this point, as the visible body can stand away from Position().
D3DXVECTOR4 RootPoint(cGameObj& o)
{
    if (const cModelNode* b = o.GetBone(0))
        return D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    return o.Position();
}

// The offset goes in with w 0, as a direction; w is then set to 1 so the result can be used as a
// point.
D3DXVECTOR4 Ahead(cGameObj& o, float y, float z)
{
    D3DXVECTOR4 p = o.Position() + em1010Shared::Through(D3DXVECTOR4(0.0f, y, z, 0.0f), o.RotationMatrix());
    p.w = 1.0f;
    return p;
}

} // namespace em1010Reactions

namespace re = em1010Reactions;
namespace sh = em1010Shared;

// The first 8 frames of a reaction on the player's clock (channel 1).
void em1010::OwnClockCounter()
{
    // Counts calls, not scaled time: 8 set at step 0 gives useOwnClock in the start frame and the
    // seven after it, however slowly em1010 runs.
    if (attackLanded <= 0)
        return;
    --attackLanded;
    useOwnClock = 1;
}

const char* em1010::DirectionalMotion(float relative, float relativeAbs)
{
    // Splits the circle at 45 and 135 degrees: 3.0 either way gives 405, -1.0 gives 406, 1.0 gives
    // 407 and 0.2 gives 404. The tests are strict, so an angle exactly on a border also falls to
    // 404. relativeAbs must be the absolute value of relative.
    if (relativeAbs > 2.3561945f)
        return "pl0010_405.mot";
    if (relative > -2.3561945f && relative < -0.7853982f)
        return "pl0010_406.mot";
    if (relative > 0.7853982f && relative < 2.3561945f)
        return "pl0010_407.mot";
    return "pl0010_404.mot";
}

void em1010::ActRecoil()
{
    attackingWord = 1;
    if (step == 0) {
        Play("pl0010_404.mot", 3.0f);
        Face(1.0f, sh::kPi);
        step = 1;
    } else if (Advance() != 0) {
        EndAction();
        return;
    }
    TurnIn(0.2f, sh::kQuarterTurn);
    RootMotion();
}

void em1010::ActStunned()
{
    reactionWord = 1;
    switch (step) {
    case 0:
        Play("pl0010_000.mot", 10.0f, re::kFlags20);
        step = 1;
        break;
    case 1:
        Advance();
        // Walks after the player only while it is more than 2.5 units away (6.25 squared). The
        // motion's end is ignored in this step; stunTimer alone, which this method only reads,
        // lets it go on.
        if (IsPlayerNear() != 0 && playerDistSq > 6.25f) {
            Face(0.05f, sh::kQuarterTurn);
            MoveAlongAngle(0.05f, Angles().y);
        }
        if (stunTimer <= 0.0f)
            step = 2;
        break;
    case 2:
        Play("pl0010_000.mot", 6.0f);
        step = 3;
        break;
    default:
        if (Advance() != 0) {
            EndAction();
            return;
        }
        break;
    }
    RootMotion();
}

// A hit reaction's motion with its sound, the turn-in and own-clock
// counters set at its start; 1 in the frame it ends.
int em1010::Reaction(const char* name, std::uint32_t playFlags, int cue, bool cooldown)
{
    reactionWord = 1;
    // Must stay ahead of PlayThenStep, which moves step to 1 and would keep this block from ever
    // running.
    if (step == 0) {
        if (cooldown)
            flinchCooldown = 30.0f;
        PlayerCue(cue);
        actionTimer = 15.0f;
        attackLanded = re::kOwnClockFrames;
    }
    if (PlayThenStep(name, 3.0f, playFlags) != 0)
        return 1;
    OwnClockCounter();
    return 0;
}

void em1010::ActLightHit()
{
    // The random draw happens only at step 0. Later frames pass pl0010_401 whatever was drawn,
    // which does no harm because PlayThenStep uses the name only when it starts the motion.
    const char* m = step == 0 && gRandom.RangeInt(0, 1) == 0 ? "pl0010_400.mot" : "pl0010_401.mot";
    if (Reaction(m, re::kFlags20, 4, false) != 0) {
        EndAction();
        return;
    }
    actionTimer -= timeScale;
    RootMotion();
}

void em1010::ActDirectionalHit()
{
    // Worked out anew in each frame but used only at step 0, so a later change of the hit angle
    // doesn't switch the motion midway.
    if (Reaction(DirectionalMotion(hitRelAngle, hitRelAngleAbs), re::kFlags20, 5, true) != 0) {
        EndAction();
        return;
    }
    actionTimer -= timeScale;
    RootMotion();
}

void em1010::ActHeavyHit()
{
    if (step == 0)
        velocity = D3DXVECTOR4(0.0f, -20.0f * gravity, 0.0f, 1.0f);
    if (Reaction("pl0010_433.mot", re::kFlags20, 4, true) != 0) {
        Start(kActGetUp, 1);
        return;
    }
    RootMotion();
}

void em1010::ActKnockedBack()
{
    if (Reaction("pl0010_431.mot", parameter == 1 ? re::kFlags20 : re::kFlags22, 4, true) != 0) {
        Start(kActGetUp, 0);
        return;
    }
    RootMotion();
}

void em1010::ActKnockedBackAir()
{
    // Cleared in every frame, so no vertical speed builds up across the motion; the fall takes
    // over once it ends.
    velocity.y = 0.0f;
    if (Reaction("pl0010_432.mot", parameter == 1 ? re::kFlags20 : re::kFlags22, 4, true) != 0) {
        Start(kActFall);
        return;
    }
    RootMotion();
}

void em1010::ActLaunched()
{
    reactionWord = knockWord = 1;
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        Play("pl0010_434.mot", 3.0f, re::kFlags20);
        PlayerCue(5);
        step = 1;
    } else if (Advance() != 0) {
        Start(kActFall);
        return;
    }
    // Only the horizontal speed is damped, by 5% a frame at timeScale 1, which leaves about 36%
    // after 20 frames. The vertical part is left alone.
    const float keep = 1.0f - 0.05f * timeScale;
    velocity.x *= keep;
    velocity.z *= keep;
    RootMotion();
}

void em1010::ActJuggled()
{
    reactionWord = 1;
    if (step == 0) {
        Play(gRandom.RangeInt(0, 100) >= 50 ? "pl0010_43c.mot" : "pl0010_43d.mot", 1.0f, re::kFlags20);
        PlayerCue(4);
        actionTimer = 15.0f;
        attackLanded = re::kOwnClockFrames;
        // Cleared first, so that a count left by another action can't start a lift that the test
        // below didn't grant.
        timer3 = 0.0f;
        drift = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        const cPlayerView* view = MainPlayerView();
        // The lift needs a hit by the player while it is itself off the ground, within 2.5 units
        // sideways and in height.
        if (gPlayer != nullptr && lastHitAttacker == gPlayer && view != nullptr && view->IsGrounded() == 0) {
            const D3DXVECTOR4 d = sh::Through(Position() - gPlayer->Position(), gPlayer->InverseRotationMatrix());
            // Lifted most of the way to the player's height.
            if (d.x * d.x + d.z * d.z < 6.25f && std::fabs(d.y) < 2.5f) {
                timer3 = 15.0f;
                drift.y = -0.8f * d.y;
            }
        }
        step = 1;
    } else if (Advance() != 0) {
        Start(kActFall);
        return;
    }
    // Moves a tenth of what is left per frame. With em1010 2 units below, d.y is -2 and drift.y
    // 1.6: the steps are 0.16, 0.144 and so on, about 1.27 in 15 frames. Vertical speed is held at
    // zero meanwhile so that falling doesn't eat up the lift.
    if (timer3 > 0.0f) {
        timer3 -= timeScale;
        const D3DXVECTOR4 part = drift * (0.1f * timeScale);
        Position() = Position() + sh::Through(part, sh::FacingTurn(*this));
        Position().w = 1.0f;
        drift = drift - part;
        velocity.y = 0.0f;
    }
    OwnClockCounter();
    const float keep = 1.0f - 0.03f * timeScale;
    velocity.x *= keep;
    velocity.z *= keep;
    RootMotion();
}

// A throw (from action 28) knocks down with `param` 0: pl0010_408 from
// frame 7; other knock-downs with param set from frame 10.
void em1010::ActKnockDown()
{
    reactionWord = knockWord = reactBlock = 1;
    if (timeScale <= 0.0f)
        return;
    switch (step) {
    case 0:
        // At zero hp the draw is skipped and pl0010_40b always plays.
        if (hp > 0 && gRandom.RangeInt(0, 1) == 1)
            Play("pl0010_408.mot", 3.0f, re::kFlags20, parameter != 0 ? 10.0f : 7.0f);
        else
            Play("pl0010_40b.mot", 3.0f, re::kFlags20);
        PlayerCue(5);
        Angles().y = hitAngle;
        flinchCooldown = 30.0f;
        actionTimer = 15.0f;
        // Forgets a hit recorded before this knock-down, so only those of the tumbling body count.
        burstHit().hit.store(0);
        step = 1;
        break;
    case 1:
        if (gPlayer != nullptr) {
            // Takes on the player's rotation without letting the body jump. The root is read
            // first, UpdateMatrices then places the bones for the new rotation, and the position
            // is shifted by the difference: a root that went from x 1.0 to 1.5 moves em1010 by
            // -0.5. Reading it after the turn would lose the correction.
            const D3DXVECTOR4 root = re::RootPoint(*this);
            SetRotationMatrix(gPlayer->RotationMatrix());
            RebuildInverseRotation();
            UpdateMatrices();
            Position() = Position() + root - re::RootPoint(*this);
            Position().w = 1.0f;
        }
        if (Advance() != 0)
            step = 2;
        physicsOn = 0;
        motion.ApplyRootMotion(parameter != 0 ? 3.0f : 2.0f, 1.0f);
        break;
    case 2:
        velocity = D3DXVECTOR4(0.0f, -20.0f * gravity, -0.2f, 1.0f);
        timer2 = 360.0f;
        step = 3;
        break;
    case 3:
        // This method never leaves step 3 by itself: neither the motion's end nor timer2 is tested
        // here. Getting up begins once step is set to 4 from elsewhere.
        Advance();
        timer2 -= timeScale;
        break;
    case 4:
        Play("pl0010_410.mot", 3.0f);
        step = 5;
        break;
    default:
        if (Advance() != 0) {
            EndAction();
            return;
        }
        RootMotion();
        break;
    }
    if (step < 4)
        OpenBurstHit();
}

// The frames it falls count; the Check takes them as damage on landing.
void em1010::ActSlam()
{
    reactionWord = knockWord = reactBlock = 1;
    if (timeScale <= 0.0f)
        return;
    if (step == 0) {
        Play("pl0010_409.mot", 3.0f, re::kFlags20);
        PlayerCue(5);
        flinchCooldown = 30.0f;
        TurnUpright();
        velocity = D3DXVECTOR4(0.0f, -5.0f * gravity, 0.0f, 1.0f);
        actionTimer = 0.0f;
        step = 1;
    }
    // Counts up, unlike its use in other actions, and by timeScale, so a slowed fall isn't counted
    // as a longer one.
    actionTimer += timeScale;
    Advance();
    if (hp <= 0) {
        defeatedWord = 1;
        // From 0 it takes 40 running frames to reach the cap of 20.
        colorValue = std::min(20.0f, colorValue + 0.5f);
    }
    OpenBurstHit();
}

void em1010::ActCaught()
{
    reactionWord = useOwnClock = sweepMaskHold = 1;
    switch (step) {
    case 0:
        if (gPlayer != nullptr) {
            TurnToPlayerUp();
            Face(1.0f, sh::kPi);
        }
        Play(gRandom.RangeInt(0, 1) == 0 ? "pl0010_400.mot" : "pl0010_401.mot", 3.0f, re::kFlags20);
        PlayerCue(5);
        actionTimer = 10.0f;
        attackLanded = re::kOwnClockFrames;
        // The way to a point 1.5 ahead of the player, fixed at the moment of the catch; later
        // steps of the player don't change it. w is zeroed so that it stays an offset.
        drift = gPlayer != nullptr ? re::Ahead(*gPlayer, 0.0f, 1.5f) - Position() : D3DXVECTOR4(0, 0, 0, 0);
        drift.w = 0.0f;
        step = 1;
        break;
    case 1:
        physicsOn = 0;
        if (Advance() != 0) {
            EndAction();
            return;
        }
        // Only parameter 0 goes on to the pull, after 10 frames at timeScale 1; any other value
        // plays the motion out and ends.
        if (parameter == 0) {
            actionTimer -= timeScale;
            if (actionTimer <= 0.0f)
                step = 2;
        }
        RootMotion();
        break;
    case 2:
        Play("pl0010_405.mot", 3.0f);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // From here on a flag, no longer the own-clock count: 1 means the pull is still running.
        attackLanded = 1;
        step = 3;
        break;
    default: {
        if (gPlayer != nullptr && attackLanded != 0) {
            physicsOn = 0;
            const float len = std::sqrt(drift.x * drift.x + drift.y * drift.y + drift.z * drift.z);
            // Each frame covers 30% of the rest, which never quite reaches zero, so the pull is
            // called done below 0.1. From the next frame root motion takes over.
            if (len < 0.1f)
                attackLanded = 0;
            if (len > 0.0f) {
                const D3DXVECTOR4 move = drift * (0.3f * timeScale);
                Position() = Position() + move;
                Position().w = 1.0f;
                drift = drift - move;
            }
        } else {
            RootMotion();
        }
        if (Advance() != 0) {
            EndAction();
            return;
        }
        break;
    }
    }
}

// Carried by the player until its hold ends (a player without a view holds
// nothing): then thrown into the knock-down with `param` 0.
void em1010::ActFlung()
{
    reactionWord = useOwnClock = sweepMaskHold = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    if (step == 0) {
        Play("pl0010_42c.mot", 3.0f, re::kFlags20);
        PlayerCue(4);
        actionTimer = 10.0f;
        attackLanded = re::kOwnClockFrames;
        // A world point here, not an offset: it stands in for the hand when the player has no
        // paired hold.
        drift = gPlayer != nullptr ? re::Ahead(*gPlayer, 0.0f, 1.5f) : Position();
        timer2 = 0.1f;
        step = 1;
    }
    if (step == 1) {
        noDamageTimer = 2.0f;
        cPlayerView* view = MainPlayerView();
        const cPlayerPairedHold* hold = view != nullptr ? view->PairedHold() : nullptr;
        if (gPlayer != nullptr) {
            TurnToPlayerUp();
            Face(1.0f, sh::kPi);
            const D3DXVECTOR4 root = re::RootPoint(*this);
            // The point the player holds it at (the one ahead of it without).
            const D3DXVECTOR4 held = hold != nullptr ? hold->handPoint : drift;
            // Blends from the present root to the held point. The weight starts at 0.1 and gains
            // 0.05 a frame at timeScale 1, so the body is drawn in over 18 frames instead of
            // snapping to the hand.
            const D3DXVECTOR4 target = held * timer2 + root * (1.0f - timer2);
            timer2 = std::min(1.0f, timer2 + 0.05f * timeScale);
            D3DXVECTOR4 at;
            // Queried from 1.5 above the player toward the target, and the root is put where the
            // query answers, not straight at the target.
            ColQueryThreadSegmentPos(&at, re::Ahead(*gPlayer, 1.5f, 0.0f), target, re::kSwingMask, 0, nullptr);
            Position() = Position() + at - root;
            Position().w = 1.0f;
        }
        physicsOn = 0;
        Advance();
        // Tested before the throw: once the player's link no longer names em1010, it drops with
        // its own facing as the hit angle, whatever state the hold is in.
        if (gPlayer != nullptr && (view == nullptr || view->EnemyLink(1) != this)) {
            thrownWord = 1;
            hitAngle = Angles().y;
            Start(kActKnockDown, 0);
            return;
        }
        // Thrown: away from the player's facing.
        if (gPlayer != nullptr && hold != nullptr && hold->linkState == 1) {
            thrownWord = 1;
            hitAngle = WrapAngle(gPlayer->Angles().y + sh::kPi);
            Start(kActKnockDown, 0);
            return;
        }
    }
    // Cleared after the rumble, so one recorded hit shakes the pad once.
    if (burstHit().hit.load() != 0) {
        SetPadVibration(0, 1.0f, 1.0f, 5, 0);
        burstHit().hit.store(0);
    }
    OpenBurstHit();
}

// Entered only from outside (SetAction): defeated at the motion's end.
void em1010::ActDefeated()
{
    reactionWord = 1;
    switch (step) {
    case 0:
        Play("pl0010_421.mot", 3.0f, re::kFlags20);
        flinchCooldown = 30.0f;
        PlayerCue(5);
        actionTimer = 15.0f;
        step = 1;
        break;
    case 1:
        useOwnClock = 1;
        if (Advance() != 0) {
            step = 2;
            defeatedWord = 1;
        }
        break;
    default:
        // Clears the bit of value 2 in one atomic step, leaving the other bits as they are, and
        // repeats it in every later frame; this method starts no further action.
        flags.fetch_and(~2u);
        break;
    }
    RootMotion();
}

// 121 frames of the global clock, then the children and em1010 retire.
void em1010::ActRemoval()
{
    flags.fetch_and(~2u);
    // em1010's own scale is pinned to 1 here, so slowing it can't delay the removal; the countdown
    // below takes the global scale instead.
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    defeatedWord = busyWord = useOwnClock = 1;
    physicsOn = 0;
    if (step == 0) {
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        hp = 0;
        removalTimer = RetireAfter::kFrames;
        step = 1;
        // The setup frame doesn't tick, so the count starts with the next one.
        return;
    }
    Deactivate();
    if (!RetireAfter::Tick(removalTimer, GlobalTimeScaleHandles[0].GetScale()))
        return;
    finishedWord = 1;
    // The children are let go before em1010 itself is finished, while it is still there to release
    // them.
    ReleaseChildren();
    RetireAfter::Finish(*this);
}
