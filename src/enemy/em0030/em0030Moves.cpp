// The em0030's start and its quiet actions: start-up (0), appear (1),
// stand (2), display (3), idle (4) with its choices, turn (5) and the fixed
// stance of start type 3 (13).

#include "enemy/em0030.h"
#include "enemy/em0030/em0030Shared.h"

#include "esp/EspCallEffect.h"
#include "obj/EspHandle.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float kTenthDegree = 0.0017453292f;
// The inverse of 2 degrees in radians: 0.0349 times 28.648 is 1, so a yaw change of 2 degrees in a
// frame gives weight 1 and 1 degree gives 0.5.
constexpr float kTurnToWeight = 28.64789f;
constexpr float kIdleTurnRate = 0.03f;

// The mask keeps the number to three hex digits, so the path has a fixed length well inside the
// buffer. A motion that is not found gives an empty MotFile.
MotFile FindMotion(int number)
{
    char path[40];
    std::snprintf(path, sizeof path, "em0030.dat\\em0030_%03x.mot", static_cast<unsigned>(number) & 0xfffu);
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile{};
}

} // namespace

using namespace em0030Shared;

// ---- 0: start-up, 008 then 017; appearing until the second ends

void em0030::ActStartUp()
{
    busy = 1;
    appearing = 1;
    // Step 0 falls through so that 008 advances in the frame it starts; 017, started at the end of
    // 008, gets its first update a frame later. The appearing flag, raised again each frame, drops
    // as 017 ends.
    switch (step) {
    case 0:
        PlayMotion(0x008, 3.0f, 0, true);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0) {
            PlayMotion(0x017, 3.0f);
            step = 2;
        }
        break;
    case 2:
        if (motion.Update() != 0) {
            appearing = 0;
            SetAction(kModeNormal, kActIdle, 0, 0);
        }
        break;
    default:
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 1: appear

void em0030::ActAppear()
{
    busy = 1;
    if (step == 0) {
        PlayMotion(0x008, 3.0f, 0, true);
        EspManager::CallEffect(nullptr, kOwner, 39, &timeScaleHandle, this, nullptr, nullptr, -1, nullptr, 0);
        step = 1;
    }
    // A non-zero result marks the motion's end. Root motion is still applied after the change of
    // action, so the last frame's travel is not lost.
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 2: stand; 3: display at a distance

void em0030::ActStand()
{
    if (step == 0) {
        PlayMotion(0x000, 3.0f);
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
    TurnToPlayer(kTurnRate, kPi / 2.0f);
}

void em0030::ActDisplay()
{
    if (step == 0) {
        PlayMotion(0x017, 3.0f);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 15, &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
    TurnToPlayer(kTurnRate, kPi / 2.0f);
}

// ---- 4: idle; 13: the fixed stance

// Step 0 of the idle pose: the motion with its turn layers and the timers.
void em0030::StartIdlePose()
{
    PlayMotion(0x001, 3.0f, 0, true);
    turnLayerLeft = motion.AddLayer(FindMotion(0x002), 0.0f, 0);
    turnLayerRight = motion.AddLayer(FindMotion(0x003), 0.0f, 0);
    turnBlend = 0.0f;
    // Taken here so that the first UpdateTurnBlend compares with the present yaw and not with one
    // left from an earlier action.
    lastAngles = Angles();
    workTimer5 = 5.0f;
    workTimer6 = 0.0f;
    // Between 180 and 300 frames to the next voice; IdleFrame draws from the same range again each
    // time.
    workTimer4 = gRandom.RangeFloat(0.0f, 1.0f) * 120.0f + 180.0f;
    workTimer7 = 60.0f;
    // Matches none of the turn states 0, 1 and 2, so the first full IdleFrame always starts a turn
    // effect.
    workCount = -1;
    const int d = Difficulty();
    // How many ends of the idle motion pass before a choice may be made: none on settings 3 and 4,
    // two on 2, otherwise four, so that the fifth end is the first that can attack.
    workFlag = d == 2 ? 2 : d == 3 || d == 4 ? 0 : 4;
}

// The turn layers follow the yaw's change: 2 degrees a frame give the full
// weight.
void em0030::UpdateTurnBlend()
{
    // Wrapped so that crossing half a turn stays a small step: from 3.1 to -3.1 counts as about
    // 0.08 and not as -6.2.
    const float d = WrapAngle(Angles().y - lastAngles.y);
    // A running average: nine tenths of the old blend plus a tenth of the new weight. A steady 2
    // degrees a frame gives 0.1, 0.19, 0.271 and so on toward 1; below a tenth of a degree it only
    // fades. It stays within -1 and 1.
    if (std::fabs(d) < kTenthDegree)
        turnBlend *= 0.9f;
    else
        turnBlend = turnBlend * 0.9f + std::min(std::fabs(d) * kTurnToWeight, 1.0f) * (d > 0.0f ? 0.1f : -0.1f);
    // Either layer may be absent when its motion was not found. The sign picks the layer, so at
    // most one has weight at a time.
    if (turnLayerLeft != nullptr && turnLayerRight != nullptr) {
        turnLayerLeft->weight = turnBlend > 0.0f ? 0.0f : -turnBlend;
        turnLayerRight->weight = turnBlend > 0.0f ? turnBlend : 0.0f;
    }
}

// The frame's tail of the idle pose: the turn to the player, footsteps,
// voices; `full` (action 4) adds the climb, the turn effects and effect 38.
void em0030::IdleFrame(bool full)
{
    // Saved before root motion and the turn, so the next UpdateTurnBlend sees all the yaw that
    // this frame adds.
    lastAngles = Angles();
    motion.ApplyRootMotion(1.0f, 1.0f);
    TurnToPlayer(kIdleTurnRate, kPi / 2.0f);
    if (full) {
        TryClimbAhead();
        // The climb may have set another action; the timers, effects and flags below belong to the
        // idle pose and are skipped then.
        if (action != kActIdle)
            return;
    }
    workTimer5 -= timeScale;
    if (workTimer5 <= 0.0f) {
        workTimer5 = 10.0f;
        PlaySe(0, static_cast<int>(kOwner), 1, 0);
    }
    workTimer4 -= timeScale;
    if (workTimer4 <= 0.0f) {
        workTimer4 = gRandom.RangeFloat(0.0f, 1.0f) * 120.0f + 180.0f;
        CueIntoVoices((damagedBits & kDamagedBit) != 0 ? 23 : 21);
    }
    bool striking = false;
    for (int i = 0; i < kSeqVolumes; ++i)
        striking = striking || seqAttackVolume(i).active != 0;
    if (full) {
        const int e = turnBlend < -0.5f ? 1 : turnBlend > 0.5f ? 2 : 0;
        // The effect is exchanged only when the turn state changes. A blend of 0.6 gives state 2
        // and effect 20; back at 0.4 it is state 0 and effect 18.
        if (e != workCount) {
            workCount = e;
            motionEffects.effectC.EndAll(30.0f, 0);
            EspManager::CallEffectOnHandle(&motionEffects.effectC, kOwner, e == 1 ? 19 : e == 2 ? 20 : 18,
                                           &timeScaleHandle, this, -1, nullptr, 0);
        }
        workTimer6 -= timeScale;
        if (workTimer6 <= 0.0f) {
            workTimer6 = 1.0f;
            EspManager::CallEffect(nullptr, kOwner, 38, &timeScaleHandle, this, nullptr, nullptr, -1, nullptr, 0);
        }
        if (striking)
            workTimer7 = 60.0f;
        noSeqAttacks = 1;
        return;
    }
    if (striking)
        workTimer7 = 60.0f;
    // For the fixed stance: an active volume keeps refilling the timer, so sequence attacks stay
    // barred while it strikes and for about 60 frames after. The full idle bars them on every
    // frame instead.
    if (workTimer7 > 0.0f) {
        workTimer7 -= timeScale;
        noSeqAttacks = 1;
    }
}

void em0030::ActIdle()
{
    if (step == 0) {
        StartIdlePose();
        step = 1;
    }
    UpdateTurnBlend();
    // Choices fall only at the end of a pass of the motion. An attack needs the camera cone and an
    // even chance; otherwise, except on settings 3 and 4, a player more than 6 units away (36
    // squared) may bring the display.
    if (motion.Update() != 0) {
        if (workFlag > 0) {
            --workFlag;
        } else if (IsInCameraCone() != 0 && gRandom.RangeFloat(0.0f, 1.0f) > 0.5f) {
            StartRandomAttack();
        } else if (Difficulty() != 3 && Difficulty() != 4 && playerDistSq > 36.0f && gRandom.RangeInt(0, 4) == 2) {
            SetAction(kModeNormal, kActDisplay, 0, 0);
        }
        // IdleFrame would have applied the root motion, so it is done here when a new action makes
        // that call drop out.
        if (action != kActIdle) {
            motion.ApplyRootMotion(1.0f, 1.0f);
            return;
        }
    }
    IdleFrame(true);
}

void em0030::ActStandStill()
{
    if (step == 0) {
        StartIdlePose();
        // Overrides the 60 frames from StartIdlePose, so this stance may use its sequence attacks
        // from the first frame.
        workTimer7 = 0.0f;
        // A single turn at full rate. It comes after lastAngles was stored, so the blend below
        // counts it as a turn, worth at most 0.1.
        TurnToPlayer(1.0f, kPi);
        step = 1;
    }
    UpdateTurnBlend();
    // The end of the motion is ignored, so this stance never makes the choices of ActIdle.
    motion.Update();
    IdleFrame(false);
}

// ---- 5: turn on the spot (004, or 005 for parameter 1)

void em0030::ActTurn()
{
    if (step == 0) {
        PlayMotion(parameter == 1 ? 0x005 : 0x004, 3.0f);
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, 21, &timeScaleHandle, this, -1, nullptr, 0);
        PlaySe(6, static_cast<int>(kOwner), 1, 0);
        step = 1;
    }
    if (motion.Update() != 0)
        SetAction(kModeNormal, kActIdle, 0, 0);
    motion.ApplyRootMotion(1.0f, 1.0f);
}
