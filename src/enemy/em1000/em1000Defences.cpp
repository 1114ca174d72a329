// em1000's defences: the dodge in four directions with the escape toward a
// wall (6), the back flip (7), the counter (9) and the deflection of shots
// (10). The dodge and the back flip hold the player's combo scoring.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000ActionRules.h"
#include "enemy/em1000/em1000Shared.h"

#include "hw/math/cRandom.h"
#include "obj/Player.h"

namespace em1000Defences {

// Plays em1000's evasive moves and settles what follows them. Each exec starts its motion and
// timer at step 0, then turns and moves em1000 on later passes. The dodge picks its own follow-up
// once its timer is out, while the other three leave that to their Check entries, which read the
// step and timer set here. dodgeCount carries over from one dodge to the next and limits the
// chain.
constexpr int kEscape = 4;
constexpr int kDodgeCue = 5;
constexpr float kDodgeHitStop = 35.0f, kDodgeWait = 33.0f;
constexpr float kFlipHitStop = 2.0f, kFlipWait = 26.0f;
constexpr float kTargetTurn = 0.1f;
constexpr float kCounterWait = 20.0f, kDeflectHold = 5.0f;
constexpr int kDeflectEffectA = 2, kDeflectEffectB = 4;
constexpr float kWallEscapeWait = 900.0f;

// The escape, 4, shares the motion of 1; any other value falls back to that of 0.
const char* DodgeMotion(int parameter)
{
    switch (parameter) {
    case 1: case 4: return "pl0010_01b.mot";
    case 2: return "pl0010_052.mot";
    case 3: return "pl0010_053.mot";
    default: return "pl0010_018.mot";
    }
}

} // namespace em1000Defences

namespace df = em1000Defences;
namespace ru = em1000Rules;
namespace sh = em1000Shared;

void em1000::ActDodge()
{
    forceEscape = 1;
    const bool escape = parameter == df::kEscape;
    if (step == 0) {
        Play(df::DodgeMotion(parameter), 1.0f, cMotion::kPlayKillEffectA);
        if (escape || roomFixedDodge != 0)
            targetAngle = FindWallYaw();
        // Notes at the start whether the player stands on a differently turned surface; if so,
        // even an escape turns to the player instead of the wall.
        attackLanded = gPlayer != nullptr && UpDot() < 0.7f ? 1 : 0;
        PlaySe(df::kDodgeCue, static_cast<int>(kOwner), 1, 0);
        lastCue = df::kDodgeCue;
        ++dodgeCount;
        step = 1;
        noDamageTimer = df::kDodgeHitStop;
        actionTimer = df::kDodgeWait;
    }
    FreezePlayerCombo();
    if (EndAtMotionEnd())
        return;
    actionTimer -= timeScale;
    if (actionTimer <= 0.0f && !sh::PlayerLinked()) {
        if (!escape) {
            // Cleared so that Decide can answer the dodge with an attack at once; its other waits
            // still hold.
            attackWait = barrageWait = 0.0f;
            if (Decide(0) != 0)
                return;
            if (parameter == 0 && playerDistSq > 6.25f && playerDistSq < 25.0f) {
                Start(kActRisingHand);
                return;
            }
        } else if (HasWallBehind() != 0) {
            Start(kActBackFlip);
            return;
        } else if (level == 0) {
            // The count rises at each dodge's step 0. From 0, level 0 makes four escapes and then
            // flips; other levels stop chaining at two and ask Decide.
            Start(dodgeCount < 4 ? kActDodge : kActBackFlip, dodgeCount < 4 ? df::kEscape : 0);
            return;
        } else if (dodgeCount < 2) {
            Start(kActDodge, df::kEscape);
            return;
        } else if (Decide(0) != 0) {
            return;
        } else {
            // The jump needs both the roll and a player nearer than 8 units; otherwise it flips.
            Start(gRandom.RangeFloat(0.0f, 1.0f) > 0.5f && playerDistSq < 64.0f ? kActJump : kActBackFlip);
            return;
        }
    }
    if ((!escape && roomFixedDodge == 0) || attackLanded != 0)
        FacePlayer(ru::kSlowTurn);
    else
        TurnToTargetAngle(df::kTargetTurn, ru::kQuarterTurn);
    RootMotion();
}

void em1000::ActBackFlip()
{
    // BeginFrame turns physics on each frame, so this must be repeated each pass. With it off
    // StepVelocity does nothing and the root motion carries the flip.
    physicsOn = 0;
    noDamageTimer = df::kFlipHitStop;
    if (step == 0) {
        Play("pl0010_004.mot", 3.0f, cMotion::kPlayKillEffectA);
        PlaySe(df::kDodgeCue, static_cast<int>(kOwner), 1, 0);
        lastCue = df::kDodgeCue;
        step = 1;
        actionTimer = df::kFlipWait;
    }
    FreezePlayerCombo();
    if (Advance() != 0) {
        if (groundFlag != 0) {
            EndAction();
        } else {
            // Update leaves gravity at 0.01, so the fall starts at -0.2, the speed WarpAndFall
            // uses.
            velocity = D3DXVECTOR4(0.0f, -20.0f * gravity, 0.0f, 1.0f);
            Start(kActFall);
        }
        return;
    }
    if (actionTimer > 0.0f)
        actionTimer -= timeScale;
    FacePlayer(ru::kSlowTurn);
    RootMotion();
}

void em1000::CheckBackFlip()
{
    if (step < 1 || actionTimer > 0.0f)
        return;
    // The wall is tried before the ground, once the 26 frames are out.
    if (TryWallLanding(0) != 0) {
        wallEscapeWait = df::kWallEscapeWait;
        return;
    }
    if (groundFlag != 0)
        Start(kActLand);
}

void em1000::ActCounter()
{
    HeadLookAt();
    if (step == 0) {
        Play("pl0010_011.mot", 2.0f, cMotion::kPlayKillEffectA);
        actionTimer = df::kCounterWait;
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->centre);
            // Turns with the full rate once at the start; later passes only follow the player
            // slowly.
            TurnToTargetAngle(1.0f, ru::kHalfTurn);
        }
        step = 1;
    }
    if (EndAtMotionEnd())
        return;
    FacePlayer(ru::kSlowTurn);
    RootMotion();
    actionTimer -= timeScale;
}

void em1000::ActDeflect()
{
    HeadLookAt();
    holdRequest = 1;
    if (step == 0) {
        // The parity of deflectCount alternates the two motions and their effects, so repeated
        // deflections do not look alike.
        const bool second = (deflectCount & 1) != 0;
        Play(second ? "pl0010_050.mot" : "pl0010_051.mot", 1.0f, cMotion::kPlayKillEffectA);
        Effect(second ? df::kDeflectEffectA : df::kDeflectEffectB);
        ++deflectCount;
        step = 1;
        actionTimer = df::kDeflectHold;
    }
    if (EndAtMotionEnd())
        return;
    FacePlayer(ru::kSlowTurn);
    // Stays in place for the first 5 frames, then lets the motion move it.
    if (actionTimer > 0.0f)
        actionTimer -= timeScale;
    else
        RootMotion();
}
