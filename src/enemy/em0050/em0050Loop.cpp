// The em0050's fighting loop: the idle stance that hands over to Think, the
// approach walk, the two turns, the three standard strikes with their
// countered recoil, and the taunt after a strike that landed.

#include "enemy/em0050.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/math/cRandom.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>


// ---- shared pieces

int em0050::CheckFalling()
{
    // A fall passes while it is no faster than 60 times gravity. Beyond that the action changes to
    // kActLeave, and the 1 returned tells the calling Check to stop, so that nothing later
    // overwrites that choice.
    if (velocity.y >= gravity * -60.0f)
        return 0;
    SetAction(kModeNormal, kActLeave, 0, 1);
    return 1;
}

int em0050::HardVariant() const
{
    // The whole || chain is the condition of the ?:, so the timed state alone gives 1 on any
    // difficulty. Actions store the result in hardVariant at step 0, which keeps their later steps
    // on one variant even if the timed state ends halfway.
    return gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4 || timedStateActive != 0 ? 1 : 0;
}

void em0050::KeptEffect(int effect, int twinEffect)
{
    EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, IsTwin() ? twinEffect : effect, &timeScaleHandle,
                                   this, static_cast<int>(kEffectKey), nullptr, 0);
}

void em0050::TurnToPlayer(float rate, float maxStep)
{
    if (gPlayer == nullptr)
        return;
    SetTargetAngleToPos(gPlayer->Position());
    TurnToTargetAngle(rate, maxStep);
}

void em0050::CountSeqHits()
{
    // This only ever sets workCount and never clears it, so a hit seen in one frame is remembered
    // until the motion ends. The action must zero workCount at its step 0, or a hit from an
    // earlier action would count as its own.
    for (int i = 0; i < kSeqVolumes; ++i)
        if (seqAttackVolume(i).hitCount.load() != 0)
            workCount = 1;
}

// ---- 2, the idle stance: the decision point

void em0050::CheckIdle()
{
    if (gPlayer == nullptr || gPlayer->hp < 1)
        return;
    // The tests run left to right and stop at the first that succeeds, so falling and hazard
    // ground come before any attack Think might choose.
    if (CheckFalling() != 0 || CheckHazardGround() != 0 || Think(0) != 0 || PlayerKeepsAway())
        return;
    if (TrySideDash() != 0)
        return;
    // The distance is squared: the walk starts beyond 5 units, and nearer than that the stance
    // simply goes on.
    if (playerDistSq > 25.0f)
        SetAction(kModeNormal, kActWalk, 0, 0);
}

void em0050::ActIdle()
{
    activeLook = 1;
    if (step == 0) {
        PlayMotionName("000", 20.0f);
        workTimer = 0.0f;
        step = 1;
    }
    motion.Update();
    TurnToPlayer(0.05f, kHalfPi);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 3, the approach walk

void em0050::CheckApproach()
{
    if (CheckFalling() != 0 || CheckHazardGround() != 0)
        return;
    // The stun is tested before the player, so it takes effect even with no player present.
    // ActCharge leaves 300 in stunTimer after a crash, and this is where a walking em0050 pays for
    // it.
    if (stunTimer > 0.0f) {
        SetAction(kModeNormal, kActStun, 0, 0);
        return;
    }
    if (gPlayer == nullptr)
        return;
    if (gPlayer->hp <= 0) {
        SetAction(kModeNormal, kActIdle, 0, 0);
        return;
    }
    if (AngleToPlayer() > kHalfPi)
        SetAction(kModeNormal, kActTurn, 0, 0);
    else
        Think(0);
}

void em0050::ActApproach()
{
    if (step == 0) {
        PlayMotion(0x010, 10.0f);
        step = 1;
    }
    const int ended = motion.Update();
    TurnToPlayer(0.05f, kTwoDegrees);
    motion.ApplyRootMotion(1.0f, 1.0f);
    // The side dash is offered only on a frame where the walk motion reports its end, not
    // throughout the stride.
    if (ended != 0)
        TrySideDash();
}

// ---- 6 and 7, the turns

void em0050::StartTurn(int left, int right, bool seqHard)
{
    // Starting from the current yaw makes the difference 0 when there is no player. The left
    // motion then plays with a turn scale of 0.
    targetAngle = Angles().y;
    workTimer = 1.0f;
    if (gPlayer != nullptr)
        SetTargetAngleToPos(gPlayer->Position());
    const float d = WrapAngle(targetAngle - Angles().y);
    const int number = d > 0.0f ? right : left;
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%03x", static_cast<unsigned>(number));
    PlayMotionName(suffix, 10.0f, 0, seqHard && hardVariant != 0 ? 1 : 0);
    // The scale fits the motion's own turn to the angle needed: a quarter turn gives 1.0, and 45
    // degrees gives 0.785 * 0.637 = 0.5. It stays in workTimer for ApplyRootMotion on every later
    // frame, so nothing else may use workTimer during a turn.
    workTimer = std::fabs(d) * kTwoOverPi;
}

void em0050::ActTurn()
{
    if (step == 0) {
        StartTurn(0x032, 0x033, false);
        step = 1;
    }
    if (motion.Update() != 0) {
        if (gPlayer != nullptr && PlayerKeepsAway()) {
            // The limits are squares of 5.5 and 25 units. A player 10 units away (100) draws
            // between two attacks and starts the ranged cooldown, one at 3 units (9) gets
            // kActFarAttack without it, and one at 30 units (900) sends the em0050 back to idle.
            ReturnToIdle();
        } else if (playerDistSq > 30.25f && playerDistSq < 625.0f) {
            SetAction(kModeNormal, gRandom.RangeInt(0, 100) < 50 ? kActBeam : kActFarAttack, 0, 0);
            rangedCooldown = 600.0f;
        } else if (playerDistSq < 30.25f) {
            SetAction(kModeNormal, kActFarAttack, 0, 0);
        } else {
            ReturnToIdle();
        }
    }
    motion.ApplyRootMotion(1.0f, workTimer);
}

void em0050::ActTurnAround()
{
    if (step == 0) {
        // This must precede StartTurn, which reads hardVariant to choose the last argument of
        // PlayMotionName.
        hardVariant = HardVariant();
        StartTurn(0x030, 0x031, true);
        const bool right = workTimer > 0.0f && WrapAngle(targetAngle - Angles().y) > 0.0f;
        KeptEffect(right ? (hardVariant != 0 ? 146 : 11) : (hardVariant != 0 ? 145 : 10),
                   right ? (hardVariant != 0 ? 146 : 11) : (hardVariant != 0 ? 145 : 10));
        step = 1;
    }
    if (motion.Update() != 0)
        ReturnToIdle();
    motion.ApplyRootMotion(1.0f, workTimer);
}

// ---- 18, 19, 21, the standard strikes

struct em0050::cStrike {
    // One row describes a strike for RunStrike: the motion number, four effects chosen by twin and
    // hard variant, whether forward travel is scaled by distance, and whether turning waits for
    // sequence flag 3.
    int motion;
    int effect, twinEffect, hardEffect, twinHardEffect;
    bool lunge, turnOnBit3;
};

void em0050::RunStrike(const cStrike& s)
{
    attackFlag = activeLook = attackActive = 1;
    if (step == 0) {
        hardVariant = HardVariant();
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "%03x", static_cast<unsigned>(s.motion));
        PlayMotionName(suffix, 10.0f, 0, hardVariant != 0 ? 1 : 0);
        KeptEffect(hardVariant != 0 ? s.hardEffect : s.effect, hardVariant != 0 ? s.twinHardEffect : s.twinEffect);
        chargeFxTimer = 30.0f;
        // Clears a counter left from an earlier action. Check runs before this on the first frame,
        // which is why CheckStrike and CheckLunge change the action only from step 1 on.
        attackCountered = 0;
        workCount = 0;
        // The stride grows with the distance at the start: 10 units give 0.5, anything under 6
        // units is held at 0.3 and anything over 30 at 1.5. It is not measured again during the
        // lunge.
        if (s.lunge)
            workTimer = std::clamp(0.05f * std::sqrt(playerDistSq), 0.3f, 1.5f);
        step = 1;
    }
    const int ended = motion.Update();
    if (!s.turnOnBit3 || motion.seq.TestFlagA(3) != 0)
        TurnToPlayer(0.05f, kHalfPi);
    motion.ApplyRootMotion(s.lunge ? workTimer : 1.0f, 1.0f);
    if (ended == 0) {
        CountSeqHits();
        return;
    }
    // The result rests on hits counted in the frames before the end, because the last frame skips
    // CountSeqHits.
    if (workCount != 0)
        SetAction(kModeNormal, kActTaunt, 0, 0);
    else
        ReturnToIdle();
}

void em0050::ActStrike()
{
    static constexpr cStrike kStrike{0x300, 21, 81, 156, 164, false, false};
    RunStrike(kStrike);
}

void em0050::ActLunge()
{
    static constexpr cStrike kLunge{0x302, 22, 82, 157, 165, true, false};
    RunStrike(kLunge);
}

void em0050::ActSweep()
{
    static constexpr cStrike kSweep{0x306, 54, 100, 160, 168, false, true};
    RunStrike(kSweep);
}

void em0050::CheckStrike()
{
    if (attackCountered == 0)
        return;
    noDamageTimer = 2.0f;
    if (step >= 1)
        SetAction(kModeNormal, kActCountered, 0, 0);
}

void em0050::CheckLunge()
{
    if (attackCountered != 0 && step >= 1)
        SetAction(kModeNormal, kActCountered, 0, 0);
}

// ---- 23, the recoil after a counter

void em0050::ActCountered()
{
    activeLook = 1;
    if (step == 0) {
        PlayMotion(0x301, 10.0f);
        KeptEffect(45, 95);
        step = 1;
    }
    const int ended = motion.Update();
    // Flag 6 can clear the counter before the recoil is over. The clear at the end covers a motion
    // in which the flag never came up.
    if (motion.seq.TestFlagA(6) != 0)
        attackCountered = 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended != 0) {
        attackCountered = 0;
        SetAction(kModeNormal, kActTaunt, 0, 0);
    }
}

// ---- 27, the taunt: 60 frames unbroken, then a hit may end it in Think

void em0050::CheckTaunt()
{
    // Until ActTaunt has run its step 0, workTimer still holds the previous action's value, so the
    // step test has to guard it.
    if (step >= 1 && workTimer <= 0.0f && shakeTimer > 0.0f)
        Think(0);
}

void em0050::ActTaunt()
{
    if (step == 0) {
        PlayMotion(0x001, 10.0f);
        KeptEffect(27, 27);
        workTimer = 60.0f;
        step = 1;
    }
    if (workTimer > 0.0f)
        workTimer -= timeScale;
    const int ended = motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Both conditions must hold, so a motion end reported inside the 60 frames does not release
    // the taunt. The timer runs on timeScale: at half speed it lasts 120 calls.
    if (ended != 0 && workTimer <= 0.0f)
        ReturnToIdle();
}
