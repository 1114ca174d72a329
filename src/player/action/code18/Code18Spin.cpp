// The steered spin of hand weapon code 18 (217): it plays no motion of its
// own and spins the player for 180 frames with a box attack around it; the
// stick's sector changes keep it fast and the box wide.

#include "player/action/code18/Code18Set.h"

#include "esp/EspCallEffect.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/math/HwAngle.h"
#include "obj/Player.h"
#include "scene/InputMode.h"

#include <algorithm>
#include <cmath>

namespace code18 {

namespace {

// Word 4 of the float words is left out of this list because the own moves keep their hold count
// there.
constexpr int kSector = 0;      // actInt[0]
constexpr int kBoost = 1;       // actFloat[1]
constexpr int kSpinLeft = 2;    // actFloat[2]
constexpr int kSpin = 5;        // actFloat[5]
constexpr int kBox = 6;         // actFloat[6]
constexpr int kHitPause = 7;    // actFloat[7]
constexpr float kSpinFrames = 180.0f;
constexpr float kBoostFrames = 10.0f;
constexpr float kSpinStep = 0.02f;
constexpr float kBoxStep = 0.1f;
constexpr float kBoxMax = 10.0f;
constexpr float kFar = 640000.0f;
// The turn per frame is the base of 5 degrees plus up to 15 more at full spin, so it lies between
// 5 and 20 degrees at time scale 1.
constexpr float kSpinTurn = Hw::kPi / 12.0f;
constexpr float kBaseTurn = Hw::kPi / 36.0f;
constexpr float kPauseAfterHit = 3.0f;
constexpr int kSpinButton = 4;
constexpr int kStartEffect = 80;
constexpr int kStartEffectKey = 11;
constexpr int kPromptKind = 17;
constexpr int kPrompt = 123;
constexpr float kGestureFrames = 60.0f;

} // namespace

// The sector of a steering angle: 1 behind, 2 and 3 the sides, 0 ahead.
int SpinSector(float a)
{
    // Expects an angle within -pi to pi. The comparisons are strict, so an angle exactly on a
    // border, such as pi/4, counts as ahead.
    constexpr float kQuarter = Hw::kPi / 4.0f;
    if (a > 3.0f * kQuarter || a < -3.0f * kQuarter)
        return 1;
    if (a > -3.0f * kQuarter && a < -kQuarter)
        return 2;
    if (a > kQuarter && a < 3.0f * kQuarter)
        return 3;
    return 0;
}


bool SpinFrame(pl0000& p)
{
    pl0000::ShowSpinPrompt();
    p.frame.moveFrameWord = 0;
    // The input mode picks which of the two sticks steers; magnitude and angle must come from the
    // same one.
    const bool left = gInputModeWord.load(std::memory_order_relaxed) != 0;
    const float mag = left ? p.stick.mStickMag2 : p.stick.mAltInputMag2;
    const float angle = left ? p.stick.mStickRawYaw : p.stick.mAltInputYaw;
    if (mag > kFar) {
        const int sector = SpinSector(angle);
        // Only a change of sector renews the boost, so the stick has to keep circling; held in one
        // direction, it lets the boost run out after 10 frames. The sector starts at 0, so a first
        // push straight ahead gives nothing.
        if (sector != Int(p, kSector)) {
            SetFloat(p, kBoost, kBoostFrames);
            SetInt(p, kSector, sector);
        }
    }
    float spin = Float(p, kSpin), box = Float(p, kBox);
    if (Float(p, kBoost) > 0.0f) {
        SetFloat(p, kBoost, Float(p, kBoost) - p.timeScale);
        // Spin and box change by fixed steps per call, while the timers follow the time scale.
        // Under constant boost the spin goes from 0 to 1 in 50 calls and the box from 1 to 10 in
        // 90.
        spin += kSpinStep;
        box = std::min(box + kBoxStep, kBoxMax);
    } else {
        spin -= kSpinStep;
        box = std::max(box - kBoxStep, 1.0f);
    }
    spin = std::clamp(spin, 0.0f, 1.0f);
    SetFloat(p, kSpin, spin);
    SetFloat(p, kBox, box);
    // At half spin and time scale 1 this takes 7.5 + 5 = 12.5 degrees off the yaw.
    p.Angles().y = WrapAngle(p.Angles().y - (spin * kSpinTurn + kBaseTurn) * p.timeScale);
    p.UpdateActionMotion();
    SetFloat(p, kSpinLeft, Float(p, kSpinLeft) - p.timeScale);
    // Leaves before the hit handling, so the frame in which the time runs out requests no box.
    if (Float(p, kSpinLeft) <= 0.0f)
        return true;
    // The hit is consumed here and starts a pause. At time scale 1 the count goes 3, 2, 1, 0,
    // which skips the box in the hit frame and the two after it; the fourth frame requests it
    // again.
    if (p.attackHitFlag != 0) {
        p.attackHitFlag = 0;
        SetFloat(p, kHitPause, kPauseAfterHit);
    }
    if (Float(p, kHitPause) > 0.0f)
        SetFloat(p, kHitPause, Float(p, kHitPause) - p.timeScale);
    else
        p.RequestAttackBox(box);
    return false;
}

} // namespace code18

using namespace code18;
using own_moves::eFrame;

void pl0000::ShowSpinPrompt()
{
    // SpinFrame asks for the prompt anew in each frame of the spin; without a player nothing is
    // requested.
    if (gPlayer != nullptr)
        gActionPromptManager.Request(kPromptKind, kPrompt, 0, nullptr, 0);
}

void pl0000::NoteAttackHit()
{
    // Only ever raises the flag. SpinFrame lowers it, so a hit noted in another step waits until
    // the spin reads it.
    if (AnyAttackHit() != 0 || mRequestVolume.hit.load(std::memory_order_relaxed) != 0)
        attackHitFlag = 1;
}

void pl0000::ExecCode18Spin()
{
    code18::RaiseMarks(*this);
    // Comes before the steps so that SpinFrame sees a hit in the same frame.
    NoteAttackHit();
    cHandSlotTarget t(*this);
    if (IsButtonDown(kSpinButton) == 0)
        attackHold = 0;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            wset::NoteStart(*this);
            CountChallengeA();
            StartEffect(*this, t, PH(code18::kWp0049, 8, 2));
            t.SendCode(8);
            ResetCombo(0);
            go(1);
            return eFrame::kOn;
        case 1:
            if (UpdateActionMotion() != 0)
                step = 2;
            return eFrame::kOn;
        case 2:
            EspManager::CallEffectOnHandle(&espHandle[1], own_moves::kOwnBank, kStartEffect, &timeScaleHandle, this,
                                           kStartEffectKey, this, 0);
            // SpinFrame reads all six words, so they are set before step 3 can run. The box starts
            // at 1, the lower limit it also shrinks back to.
            SetInt(*this, kSector, 0);
            SetFloat(*this, kSpinLeft, kSpinFrames);
            SetFloat(*this, kBoost, 0.0f);
            SetFloat(*this, kSpin, 0.0f);
            SetFloat(*this, kBox, 1.0f);
            SetFloat(*this, kHitPause, 0.0f);
            go(3);
            return eFrame::kOn;
        case 3:
            if (SpinFrame(*this))
                step = 4;
            return eFrame::kOn;
        case 4:
            go(5);
            return eFrame::kOn;
        case 5:
            if (UpdateActionMotion() != 0) {
                // This leaves the action, hence kLeft, which skips the tail below.
                move_words::EndOrFall(*this, 0, 2);
                return eFrame::kLeft;
            }
            return eFrame::kOn;
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    RootTail(*this, t);
    mNoAttackTimer = 2.0f;
}

// 217's Check: jump and evade only; leaving clears the press buffers and
// the stick gestures.
void pl0000::CheckCode18Spin()
{
    // Without a jump or evade the buffers and gestures stay as they are, so presses made during
    // the spin are not lost while it goes on.
    if (CheckJumpEvadeInput() == 0)
        return;
    windows.Window(0) = windows.Window(1) = 0;
    kick8.stickGestureTimer = kGestureFrames;
    stick.mStickSpun = 0;
}
