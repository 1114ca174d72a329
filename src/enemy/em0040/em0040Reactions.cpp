// The em0040's guard and deflect (23, 24), its recoil (25), its get-up
// (27), its stun (30), its light flinches (31, 32, 33), its heavy hits on
// the ground (40, 41, 43) and the heavy turn (42), with the reactions'
// shared rules: the full-speed frames, the dying grace, the counter roll
// and the end of a light reaction.

#include "enemy/em0040.h"
#include "enemy/em0040/em0040Shared.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "weapon/wp0126.h"

#include <algorithm>
#include <cmath>

namespace sh = em0040Shared;

namespace {

// Passed to PlayMotion by the flinches, the heavy hits and the stun's opening motion. The guard,
// deflect, recoil, get-up and the stun's closing motion leave it out.
constexpr std::uint32_t kReactionPlay = 0x20;
constexpr float kGraceFrames = 15.0f;

} // namespace

// ---- the shared rules

void em0040::BackOff()
{
    // Squared distance: 16 is 4 units. Closer than that a coin picks between the evade and the
    // jump (6), farther away it goes idle.
    if (playerDistSq < 16.0f)
        SetAction(kModeNormal, gRandom.RangeInt(0, 1) == 0 ? kActEvade : 6, 0, 1);
    else
        SetAction(kModeNormal, kActIdle, 0, 0);
}

// Spends workCount, one frame a call, so a reaction sets workCount at step 0 and calls this every
// frame after. With workCount 1 the first call already brings it to 0, giving one full-speed
// frame, and sets slowBlendIn on that same frame. At 0 or below nothing is touched.
void em0040::FullSpeedFrames()
{
    if (workCount <= 0)
        return;
    --workCount;
    fullSpeed = 1;
    if (workCount == 0)
        slowBlendIn = 1.0f;
}

// The grace a dying reaction gives: 15 frames below 1 hit point, then 54.
bool em0040::DyingGrace()
{
    return DyingGrace(workFlag);
}

// Counts calls, not scaled time, and only while hp is below 1. A counter of 15 returns true on the
// 15th call, and one of 1 or less on the first. True means the action has already been changed to
// the death.
bool em0040::DyingGrace(std::int32_t& counter)
{
    if (hp >= 1)
        return false;
    if (--counter > 0)
        return false;
    SetAction(kModeNormal, kActDeath, 0, 0);
    return true;
}

// LightReaction calls this on each frame after its grace, so a lost coin toss only delays the roll
// to a later frame while the conditions hold. A won toss clears counterDamage, so damage has to
// build up to the threshold again before the next one.
void em0040::CounterRoll()
{
    if (hp < 1 || stunTimer > 0.0f || counterDamage < counterThreshold || gPlayer == nullptr ||
        SlowMotionManager::IsRunning() != 0)
        return;
    if (gRandom.RangeInt(0, 1) != 0)
        return;
    const int r = gRandom.RangeInt(0, 100);
    noDamageTimer = 15.0f;
    counterDamage = 0;
    // 51 and up gives the jump (6), the rest the evade. The evade's last argument is 1 when the
    // player is within 90 degrees of the facing and 0 when behind.
    if (r > 50) {
        SetAction(kModeNormal, 6, 0, 1);
        return;
    }
    const float off = std::fabs(WrapAngle(GetAngleToPos(gPlayer->Position()) - Angles().y));
    SetAction(kModeNormal, kActEvade, 0, off < 1.5707964f ? 1 : 0);
}

// The order matters: death comes before the stun, and the stun before the idle, so a dying em0040
// with stun time left still dies.
void em0040::EndLightReaction()
{
    SetAction(kModeNormal, hp < 1 ? kActDeath : stunTimer > 0.0f ? kActStunned : kActIdle, 0, 0);
}

// ---- 23, the guard

void em0040::CheckGuard()
{
    if (motion.seq.TestFlagA(2) == 0)
        return;
    // Flag 2 of the guard's motion opens a counterattack: 1 gives action 14, 2 gives 16, 0 gives
    // 12. The numbers are rows of the action tables. hardVariant is set before the new action
    // starts.
    const int r = gRandom.RangeInt(0, 2);
    hardVariant = 1;
    SetAction(kModeNormal, r == 1 ? 14 : r == 2 ? 16 : 12, 0, 1);
}

void em0040::ActGuard()
{
    attackRunning = 1;
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x231, 1.0f, 0, true);
        PlayWeapons(0);
        step = 1;
    }
    if (motion.Update() != 0) {
        BackOff();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 24, the deflect

void em0040::ActDeflect()
{
    // Even steps start a motion and odd steps play it: 0x232 in step 1, 0x233 in 3, 0x234 in 5.
    // When a motion ends the step goes up by one, and the next motion starts on the following
    // frame.
    deflecting = 1;
    switch (step) {
    case 0:
        ResetBoneScales();
        PlayMotion(0x232, 3.0f);
        PlayWeapons(0);
        step = 1;
        break;
    case 2:
        PlayMotion(0x233, 3.0f);
        step = 3;
        break;
    case 4:
        PlayMotion(0x234, 3.0f);
        step = 5;
        break;
    default:
        break;
    }
    if (motion.Update() != 0) {
        if (step != 5) {
            ++step;
        } else {
            // Beyond 15 units (225 squared), or with playerHeight over 3, it jumps. Otherwise it
            // evades, where r of 1 passes 2, 2 passes 3, and both 0 and 3 pass 0.
            if (playerDistSq > 225.0f || playerHeight > 3.0f) {
                SetAction(kModeNormal, 6, 0, 0);
            } else {
                const int r = gRandom.RangeInt(0, 3);
                SetAction(kModeNormal, kActEvade, 0, r == 1 ? 2 : r == 2 ? 3 : 0);
            }
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 25, the recoil after being repelled

void em0040::ActRepelled()
{
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x235, 0.0f, 0, true);
        PlayWeapons(0);
        step = 1;
    }
    if (motion.Update() != 0) {
        // Remaining stun time goes to the stun and leaves at once. The idle case runs on, so the
        // last frame's root motion is still applied.
        if (stunTimer > 0.0f) {
            SetAction(kModeNormal, kActStunned, 0, 0);
            return;
        }
        SetAction(kModeNormal, kActIdle, 0, 0);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 31, 32, 33, the light flinches

int em0040::FlinchSide() const
{
    constexpr float kQuarter = 0.7853982f, kThreeQuarters = 2.3561945f;
    // Quarters of the hit angle: 0 within 45 degrees of the front, 1 beyond 135 degrees, 2 the
    // negative side, 3 the positive side. For example -2.0 gives 2, 1.2 gives 3 and 3.0 gives 1.
    // The bounds are exclusive, so exactly 45 degrees stays 0. The result indexes kBySide in
    // LightReaction.
    int side = hitAngleAbs > kThreeQuarters ? 1 : 0;
    if (hitAngle > -kThreeQuarters && hitAngle < -kQuarter)
        side = 2;
    if (hitAngle > kQuarter && hitAngle < kThreeQuarters)
        side = 3;
    return side;
}

// Shared body of actions 31, 32 and 33; kind chooses the motion, the cue and whether a counter
// roll may follow. Step 0 falls straight into the per-frame part, so the first frame also updates
// the motion and both grace counters.
void em0040::LightReaction(int kind)
{
    inReaction = 1;
    if (step == 0) {
        ResetBoneScales();
        int number = 0x200;
        if (kind == kActFlinch) {
            number = gRandom.RangeInt(0, 1) == 1 ? 0x201 : 0x200;
        } else if (kind == kActStagger) {
            number = 0x222;
        } else {
            // Rows follow FlinchSide. Sides 0 and 1 have two motions and a 0 as filler, so their
            // random index must stop at 1; sides 2 and 3 use all three columns.
            constexpr int kBySide[4][3] = {
                {0x206, 0x202, 0}, {0x207, 0x203, 0}, {0x208, 0x204, 0x20a}, {0x209, 0x205, 0x20b}};
            const int side = FlinchSide();
            number = kBySide[side][gRandom.RangeInt(0, side < 2 ? 1 : 2)];
        }
        PlayMotion(number, 3.0f, kReactionPlay);
        PlayWeapons(0);
        if (kind != kActFlinch) {
            // kStage31 is the stage reached at 0.3 of the full hit points. The plain flinch (31)
            // neither marks lowHpFlinched nor sets recentHitTime.
            if ((damageStages & kStage31) != 0 && lowHpFlinched == 0)
                lowHpFlinched = 1;
            recentHitTime = 30.0f;
        }
        PlaySe(kind == kActFlinch ? 85 : 86, static_cast<int>(kOwner), 1, 0);
        workCount = 1;
        // Two graces of 15 run side by side: workTimer falls by timeScale, workFlag by one a call
        // once hp is below 1. At time scale 0.2 workTimer still holds 12 after 15 frames, but
        // workFlag has run out, so slow motion doesn't hold back the death.
        workTimer = kGraceFrames;
        workFlag = static_cast<std::int32_t>(kGraceFrames);
        step = 1;
    }
    FullSpeedFrames();
    if (motion.Update() != 0) {
        EndLightReaction();
        // Death and stun end the frame here. The idle goes on, so the code below may still replace
        // it with a counter roll.
        if (action != kActIdle)
            return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    workTimer -= timeScale;
    if (workTimer <= 0.0f) {
        if (hp < 1) {
            SetAction(kModeNormal, kActDeath, 0, 0);
            return;
        }
        if (kind != kActStagger)
            CounterRoll();
        return;
    }
    DyingGrace();
}

void em0040::ActFlinch()
{
    LightReaction(kActFlinch);
}

void em0040::ActFlinchDirectional()
{
    LightReaction(kActFlinchDirectional);
}

void em0040::ActStagger()
{
    LightReaction(kActStagger);
}

// ---- 27, the get-up

void em0040::ActGetUp()
{
    if (step == 0) {
        ResetBoneScales();
        HardRule();
        // poseFlag is left by the hit or fall before and also chose the lying motion in ActDown,
        // so both must read the same value. The glow is 90 or 91 with the pose, 92 or 93 without,
        // the odd ones for the hard variant.
        const bool pose = poseFlag != 0;
        PlayMotion(pose ? 0x220 : 0x221, 10.0f, 0, true, hardVariant != 0 ? 1 : 0);
        // The glow on the body and each weapon, ended by the next motion.
        const int glow = (pose ? 90 : 92) + (hardVariant != 0 ? 1 : 0);
        BodyEffect(glow, this, 0, &motionEffects.effectB);
        if (cObj* a = LiveObject(weaponA))
            BodyEffect(glow, a, 1, &motionEffects.effectB);
        if (cObj* b = LiveObject(weaponB))
            BodyEffect(glow, b, 2, &motionEffects.effectB);
        step = 1;
    }
    if (motion.Update() != 0) {
        SetAction(kModeNormal, stunTimer > 0.0f ? kActStunned : kActIdle, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0040::CheckGetUp()
{
    CheckWallSurface(0);
}

// ---- 30, the stun

void em0040::ActStunned()
{
    inReaction = 1;
    switch (step) {
    case 0:
        // The stun has two forms, and dizzyAfterStrike must keep its value until step 2 so that
        // the closing motion matches: 0x240 ends with 0x241, 0x243 with 0x244.
        if (dizzyAfterStrike != 0) {
            PlayMotion(0x240, 10.0f, kReactionPlay, true);
            PlayWeapons(30);
            parameter = 1;
        } else {
            PlayMotion(0x243, 10.0f, kReactionPlay, true);
            PlayWeapons(0);
            parameter = 0;
        }
        step = 1;
        [[fallthrough]];
    case 1:
        motion.Update();
        // Follows a near player but stops at 2.5 units (6.25 squared). It turns first, so the move
        // goes along the new heading.
        if (gPlayer != nullptr && IsPlayerNear() != 0 && playerDistSq > 6.25f) {
            SetTargetAngleToPos(gPlayer->Position());
            TurnToTargetAngle(0.05f, 1.5707964f);
            MoveAlongAngle(0.05f, Angles().y);
        }
        if (stunTimer <= 0.0f)
            step = 2;
        break;
    case 2:
        if (dizzyAfterStrike != 0) {
            // Cleared here so that the next stun takes the plain form unless it is set again. Once
            // step 3 is reached stunTimer is no longer read, and the motion's end leads to the
            // idle.
            dizzyAfterStrike = 0;
            PlayMotion(0x241, 6.0f, 0, true);
            if (wp0126* w = AsWp0126(LiveObject(weaponA)))
                w->ResetHold();
            PlayWeapons(31);
        } else {
            PlayMotion(0x244, 6.0f, 0, true);
            PlayWeapons(0);
        }
        step = 3;
        break;
    default:
        if (motion.Update() != 0) {
            SetAction(kModeNormal, kActIdle, 0, 0);
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 40, 41, 43, the heavy hits on the ground

// The death glow of a heavy hit: below 1 hit point it is dying, glows and
// dies once the glow is full.
void em0040::DeathGlow()
{
    if (hp >= 1)
        return;
    dyingFlag = 1;
    StartGlow();
    // The time scale test keeps the death from starting while time stands still, even with the
    // glow full. Callers go on after this returns, so the action may already have changed.
    if (brightness >= 10.0f && timeScale > 0.0001f)
        SetAction(kModeNormal, kActDeath, 0, 0);
}

// Shared body of 40, 41 and 43. It ends in the down action (26), or in death below 1 hit point.
// downFlag and poseFlag carry the lying state on to ActDown and ActGetUp.
void em0040::HeavyHit(int kind)
{
    inReaction = 1;
    if (hp < 1)
        flags.fetch_and(~kFlagBodyPush);
    if (step == 0) {
        ResetBoneScales();
        int number = 0x225;
        if (kind == kActHeavyHit) {
            number = parameter == 2 || parameter == 3 ? 0x227 : 0x226;
            PlaySe(7, static_cast<int>(kOwner), 1, 0);
        } else if (kind == kActHeavySpin) {
            const bool front = hitAngleAbs < 1.5707964f;
            // Parameter 0 from the front gives 0x21a and from behind 0x21b; any other parameter
            // swaps the two.
            number = (parameter == 0) == front ? 0x21a : 0x21b;
        } else {
            // Arms cue 7 for kActHeavyHitB, played once when flag 6 of the motion comes up;
            // kActHeavyHit plays it at the start.
            workFlag = 1;
        }
        PlayMotion(number, 1.0f, kReactionPlay, true);
        PlaySe(hp >= 1 ? 86 : 113, static_cast<int>(kOwner), 1, 0);
        workCount = 1;
        recentHitTime = 30.0f;
        hoverTime = 0.0f;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        flinchLock = 10.0f;
        step = 1;
    }
    FullSpeedFrames();
    if (kind == kActHeavyHit)
        airChainTime = 2.0f;
    // Read before the motion update, so it holds the flag as the previous frame left it. The spin
    // skips this and sets poseFlag itself whenever it goes down.
    if (kind != kActHeavySpin)
        poseFlag = motion.seq.TestFlagA(24);
    const bool ended = motion.Update() != 0;
    const bool bit2 = motion.seq.TestFlagA(2) != 0;
    // Flag 2 lets a dying one go before the motion ends. For the spin the end alone doesn't count
    // here; it takes the down action below.
    if (hp < 1 && (bit2 || (ended && kind != kActHeavySpin))) {
        SetAction(kModeNormal, kActDeath, 0, 1);
        return;
    }
    if (kind == kActHeavySpin) {
        // On a wall with kStage31 reached, a living one cuts the spin short at flag 2 and goes
        // down at once.
        if (bit2 && hp >= 1 && (damageStages & kStage31) != 0 && onWall != 0) {
            downFlag = poseFlag = 1;
            SetAction(kModeNormal, kActDown, 0, 0);
            return;
        }
        if (motion.seq.TestFlagA(10) != 0)
            downFlag = poseFlag = 1;
    } else if (motion.seq.TestFlagA(10) != 0) {
        downFlag = 1;
    }
    if (kind == kActHeavyHitB && workFlag != 0 && motion.seq.TestFlagA(6) != 0) {
        workFlag = 0;
        PlaySe(7, static_cast<int>(kOwner), 1, 0);
    }
    if (ended) {
        downFlag = 1;
        if (kind == kActHeavySpin)
            poseFlag = 1;
        SetAction(kModeNormal, kActDown, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (kind != kActHeavySpin) {
        // While flag 14 holds it hangs still, with no velocity and no gravity; without the flag it
        // counts as down.
        if (motion.seq.TestFlagA(14) != 0) {
            velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            gravityOn = 0;
        } else {
            downFlag = 1;
        }
    }
    DeathGlow();
}

// 44's air pull: toward an airborne player that struck it within 2.5
// units across and height, 0.8 of the height difference over about 15
// frames.
void em0040::StartAirPull()
{
    if (gPlayer == nullptr || lastHitAttacker != gPlayer || MainPlayerGrounded())
        return;
    // Both points are turned into its own axes, so across and height are measured along the
    // surface it stands on, whichever way that faces.
    const D3DXMATRIX& inverse = InverseRotationMatrix();
    const D3DXVECTOR4 pl = sh::Through(gPlayer->Position(), inverse);
    const D3DXVECTOR4 me = sh::Through(Position(), inverse);
    const float dx = pl.x - me.x, dz = pl.z - me.z, d = pl.y - me.y;
    if (dx * dx + dz * dz < 6.25f && std::fabs(d) < 2.5f) {
        airPullTime = 15.0f;
        workVec = D3DXVECTOR4(0.0f, 0.8f * d, 0.0f, 1.0f);
    }
}

void em0040::StepAirPull()
{
    if (airPullTime <= 0.0f)
        return;
    // Each frame moves a tenth of what is left, scaled by time. With a height difference of 2
    // workVec.y starts at 1.6, the first step is 0.16 and the next 0.144; after 15 frames at
    // normal speed about 1.27 is covered. The step is turned back to world axes before it is
    // added.
    airPullTime -= timeScale;
    const float k = 0.1f * timeScale;
    const D3DXVECTOR4 m(workVec.x * k, workVec.y * k, workVec.z * k, workVec.w * k);
    workVec.x -= m.x;
    workVec.y -= m.y;
    workVec.z -= m.z;
    workVec.w -= m.w;
    const D3DXVECTOR4 move = sh::Through(D3DXVECTOR4(m.x, m.y, m.z, 0.0f), RotationMatrix());
    D3DXVECTOR4& p = Position();
    p.x += move.x;
    p.y += move.y;
    p.z += move.z;
    // Cleared on each frame of the pull so that the fall doesn't work against it. This also
    // cancels the 0.12 lift of ActHeavyHitAir, which therefore acts only when no pull started.
    velocity.y = 0.0f;
}

void em0040::CheckHeavyHitAir()
{
    // Ground contact is ignored while flag 6 holds; after that, touching the ground hands over to
    // the air hit action.
    if (motion.seq.TestFlagA(6) == 0 && groundFlag != 0)
        SetAction(kModeNormal, kActAirHit, 4, 0);
}

// 44: 21c or 21d by the side and the parameter, lifted a little and pulled
// toward an airborne player; the fall (7) at its end.
void em0040::ActHeavyHitAir()
{
    inReaction = 1;
    if (hp < 1)
        flags.fetch_and(~kFlagBodyPush);
    if (step == 0) {
        ResetBoneScales();
        const bool behind = hitAngleAbs >= 1.5707964f;
        // Parameter 0 gives 0x21c from the front and 0x21d from behind; any other parameter swaps
        // them.
        PlayMotion((parameter == 0) == behind ? 0x21d : 0x21c, 1.0f, kReactionPlay, true);
        PlaySe(hp >= 1 ? 86 : 113, static_cast<int>(kOwner), 1, 0);
        workCount = 1;
        recentHitTime = 30.0f;
        hoverTime = 0.0f;
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        flinchLock = 10.0f;
        // Cleared before StartAirPull, which returns without writing when its conditions fail; an
        // old pull would otherwise go on.
        airPullTime = 0.0f;
        workVec = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        StartAirPull();
        velocity.y = 0.12f;
        step = 1;
    }
    FullSpeedFrames();
    StepAirPull();
    const bool ended = motion.Update() != 0;
    if (hp < 1 && (ended || motion.seq.TestFlagA(2) != 0)) {
        SetAction(kModeNormal, kActDeath, 0, 1);
        return;
    }
    // Limits the fall while flag 6 holds: with gravity at 0.01, a velocity of -0.2 is raised to
    // -0.05.
    if (motion.seq.TestFlagA(6) != 0)
        velocity.y = std::max(velocity.y, -5.0f * gravity);
    if (ended) {
        SetAction(kModeNormal, kActFall, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    DeathGlow();
}

void em0040::ActHeavyHit()
{
    HeavyHit(kActHeavyHit);
}

void em0040::ActHeavyHitB()
{
    HeavyHit(kActHeavyHitB);
}

void em0040::ActHeavySpin()
{
    HeavyHit(kActHeavySpin);
}

// Action 42: a heavy hit that turns back to the player after 30 frames.
// No routine of the class starts it, so its start is logged.
void em0040::ActHeavyTurn()
{
    inReaction = 1;
    if (hp < 1)
        flags.fetch_and(~kFlagBodyPush);
    if (step == 0) {
        HwDebugPrint("[em0040] action 42 started from outside\n");
        ResetBoneScales();
        const bool front = hitAngleAbs < 1.5707964f;
        PlayMotion((parameter == 0) == front ? 0x20a : 0x20b, 1.0f, kReactionPlay);
        PlaySe(hp >= 1 ? 86 : 113, static_cast<int>(kOwner), 1, 0);
        workCount = 1;
        recentHitTime = 45.0f;
        // workTimer is the dying grace, 15 frames of scaled time, and workTimer2 the 30 before the
        // turn begins. Both slow down with timeScale, and there is no call counter beside them as
        // in LightReaction.
        workTimer = 15.0f;
        workTimer2 = 30.0f;
        workFlag = 1;
        step = 1;
    }
    FullSpeedFrames();
    if (motion.Update() != 0) {
        EndLightReaction();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    workTimer -= timeScale;
    if (workTimer <= 0.0f && hp < 1) {
        SetAction(kModeNormal, kActDeath, 0, 0);
        return;
    }
    DeathGlow();
    if (workTimer2 > 0.0f)
        workTimer2 -= timeScale;
    else
        TurnToPlayer(0.05f, 1.5707964f * timeScale);
}
