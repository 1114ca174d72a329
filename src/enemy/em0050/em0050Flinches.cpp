// The em0050's reactions on the ground: the four flinches (34 light, 35,
// 36 heavy, 37 guarded) with their timer rules and dying grace, the stun
// (33), the evasion (29), the air recovery (30) and the two holds (44
// under a status effect, 45 under another object's special reaction).

#include "enemy/em0050.h"

#include "enemy/common/StatusHold.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/Player.h"

#include <cmath>
#include <cstdio>

// ---- 34 to 37, the flinches

struct em0050::cFlinch {
    // Indexed by the result of HitSide; a table whose first two motions are equal is not split by
    // side and uses entry 0 throughout.
    int motions[4];
    bool sequence;
    int effects[4], twinEffects[4];
    bool keptHandle;
    int cue;
    float fxBlock, noFlinch;
    // 'T' with the roll, 't' T asking Think(1) first, 'H' T without the roll
    // (stun at 0 too), 'U' the guarded rule.
    char rule;
};

// Quarters the circle by hitRelYaw, the angle OnHit stored, with borders at 45 and 135 degrees.
// 1.57 gives 3, -1.57 gives 2, 3.0 and -3.0 give 1; the rest, an angle exactly on a border
// included, gives 0.
int em0050::HitSide() const
{
    if (hitRelYawAbs > 2.35619f)
        return 1;
    if (hitRelYaw > -2.35619f && hitRelYaw < -0.785398f)
        return 2;
    if (hitRelYaw > 0.785398f && hitRelYaw < 2.35619f)
        return 3;
    return 0;
}

// The shared body of the four flinches: the table supplies motion, effect and timers at step 0,
// and its rule letter decides how the flinch may be cut short. A motion that ends first returns to
// idle before the rules are asked.
void em0050::RunFlinch(const cFlinch& f)
{
    inReaction = 1;
    attackCountered = 0;
    const int side = f.motions[1] != f.motions[0] ? HitSide() : 0;
    if (step == 0) {
        ResetBoneScales();
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "%03x", static_cast<unsigned>(f.motions[side]));
        if (f.sequence)
            PlayMotionName(suffix, 3.0f, 0x20);
        else
            PlayMotionNoSeq(suffix, 3.0f, 0x20);
        const int effect = IsTwin() ? f.twinEffects[side] : f.effects[side];
        if (f.keptHandle)
            KeptEffect(effect, effect);
        else
            EspManager::CallEffectOnObject(kOwner, effect, &timeScaleHandle, this, static_cast<int>(kEffectKey),
                                           nullptr, 0);
        if (f.cue >= 0)
            PlaySe(f.cue, static_cast<int>(kOwner), 1, 0);
        if (f.fxBlock > 0.0f)
            fxBlockTimer = f.fxBlock;
        if (f.noFlinch > 0.0f)
            noFlinchTimer = f.noFlinch;
        // Eight frames ask for channel 1, this one included.
        workCount = 8;
        workTimer = 15.0f;
        // Whole frames, counted only at 0 hit points, while workTimer runs by timeScale. At a
        // timeScale of 0.5 workTimer needs 30 frames, yet a body at 0 from the start dies on the
        // 15th.
        workFlag = 15;
        step = 1;
    }
    if (workCount > 0) {
        --workCount;
        useChannel1 = 1;
    }
    if (motion.Update() != 0) {
        ReturnToIdle();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // The guarded rule keeps asking on each frame once its 15 units are over, and it knows death
    // only: no stun, no step away.
    if (f.rule == 'U') {
        workTimer -= timeScale;
        if (workTimer <= 0.0f && hp < 1) {
            SetAction(kModeNormal, kActDeath, 0, 0);
            return;
        }
    } else if (workTimer > 0.0f) {
        // The other rules decide once, on the frame workTimer reaches zero: death first, then the
        // stun, then the step away.
        workTimer -= timeScale;
        if (workTimer <= 0.0f) {
            if (hp < 1) {
                SetAction(kModeNormal, kActDeath, 0, 0);
                return;
            }
            if (f.rule == 'H' ? stunTimer >= 0.0f : stunTimer > 0.0f) {
                SetAction(kModeNormal, kActStun, 0, 0);
                return;
            }
            // 25 is the square of 5 units. Rule 't' lets Think(1) choose first, and the return
            // keeps its choice from being overwritten by the step.
            if (f.rule != 'H' && R() <= 25 && playerDistSq < 25.0f) {
                if (f.rule == 't' && Think(1) != 0)
                    return;
                noDamageTimer = 10.0f;
                SetAction(kModeNormal, kActStep, 0, 0);
                return;
            }
        }
    }
    // The dying grace: at most 15 frames at 0 hit points.
    if (hp < 1 && --workFlag < 1)
        SetAction(kModeNormal, kActDeath, 0, 0);
}

void em0050::ActFlinchLight()
{
    static constexpr cFlinch kLight{{0x104, 0x105, 0x106, 0x107}, false, {39, 40, 41, 42}, {39, 40, 41, 42}, false,
                                    95, 0.0f, 0.0f, 'T'};
    RunFlinch(kLight);
}

void em0050::ActFlinch()
{
    static constexpr cFlinch kFlinch{{0x100, 0x101, 0x102, 0x103}, true, {35, 36, 37, 38}, {104, 105, 106, 107},
                                     false, 96, 45.0f, 30.0f, 't'};
    RunFlinch(kFlinch);
}

void em0050::ActFlinchHeavy()
{
    static constexpr cFlinch kHeavy{{0x10f, 0x10f, 0x10f, 0x10f}, true, {32, 32, 32, 32}, {32, 32, 32, 32}, true,
                                    96, 0.0f, 30.0f, 'H'};
    RunFlinch(kHeavy);
}

void em0050::ActFlinchGuard()
{
    // Four equal motions skip the side test, cue -1 keeps the flinch silent, and an fxBlock of 0
    // leaves fxBlockTimer as it was.
    static constexpr cFlinch kGuard{{0x108, 0x108, 0x108, 0x108}, true, {43, 43, 43, 43}, {43, 43, 43, 43}, false,
                                    -1, 0.0f, 30.0f, 'U'};
    RunFlinch(kGuard);
}

// ---- 33, the stun: drifts to 2.5 units of the player while it lasts

void em0050::ActStunned()
{
    inReaction = 1;
    attackCountered = 0;
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x112, 10.0f, 0x20);
        step = 1;
    }
    if (step == 1) {
        motion.Update();
        // 6.25 is 2.5 squared. The turn comes before the move so that the drift follows the new
        // heading.
        if (IsPlayerNear() != 0 && gPlayer != nullptr && playerDistSq > 6.25f) {
            TurnToPlayer(0.05f, kHalfPi);
            MoveAlongAngle(0.05f, Angles().y);
        }
        // The recovery starts on the next frame.
        if (stunTimer <= 0.0f)
            step = 2;
    } else {
        if (step == 2) {
            PlayMotion(0x113, 6.0f);
            step = 3;
        }
        if (motion.Update() != 0) {
            ReturnToIdle();
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 29, the evasion, and 30, the air recovery

void em0050::CheckEvade()
{
    // Once the sequence raises this flag a new decision may cut the evasion; until then the motion
    // plays on.
    if (motion.seq.TestFlagA(2) != 0)
        Think(1);
}

void em0050::ActEvade()
{
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x110, 3.0f, 0x20);
        KeptEffect(33, 84);
        step = 1;
    }
    if (motion.Update() != 0)
        ReturnToIdle();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0050::ActAirRecover()
{
    if (step == 0) {
        ResetBoneScales();
        PlayMotion(0x115, 3.0f, 0x20);
        step = 1;
    }
    // Idle is the fallback for a decision that chose nothing; when Think(1) did choose, setting
    // idle would overwrite it.
    if (motion.Update() != 0 && Think(1) == 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 44 and 45, the holds

void em0050::CheckStatusHold()
{
    EndStatusHold(*this, kActDeath, kActFlinch);
}

void em0050::ActStatusHold()
{
    inReaction = 1;
    // ResetFrame clears offerPrompt each frame, so it is raised again here for UpdatePrompt, which
    // runs after the action.
    if (action == kActStatusHit) {
        offerPrompt = 1;
        sweepMaskOn = 0;
    } else {
        SuspendInStatusHold(*this);
    }
    if (step == 0) {
        ResetBoneScales();
        PlayMotionNoSeq("124", 0.0f, 0x20);
        armourTimer = 0.0f;
        workTimer = 0.0f;
        step = 1;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
}
