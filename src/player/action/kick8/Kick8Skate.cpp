// The skate moves of foot weapon code 8: the stick spin (185), started by a
// circled stick, whose level rises while it spins and which a foot press
// finishes; and the dash jump kick (184) after a long run, rising while
// the foot button stays down. Both go back to the run (action 6).

#include "player/action/kick8/Kick8Set.h"

#include "esp/EspCallEffect.h"
#include "player/action/KickStep.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <utility>

namespace kick8 {

namespace {

using own_moves::eFrame;

// Both moves are step machines. A frame sets the shared skate words, runs the current step, then
// applies root motion and hit reactions unless that step has already left the action. State
// between frames lives in the action work words, which the two moves use differently: kLoopIndex
// is the stick spin's level but the jump kick's rising flag, and kLevelTimer is a countdown in one
// and a speed in the other. RunCircleCheck times the circled stick and starts the spin with its
// turning sense; the spin's later steps clear that stick record again.
constexpr float kLevelFrames = 60.0f;
constexpr int kMaxLevel = 2;
constexpr int kLoops = 2;
constexpr int kFinisherLoops = 5;
constexpr float kGestureFrames = 60.0f;
constexpr int kGroundFinisherMove = 5617;
constexpr int kAirFinisherMove = 5643;
constexpr float kRiseSpeed = 0.15f;
constexpr float kRiseFrames = 10.0f;
constexpr std::uint32_t kKeepEffects = 0x40;
constexpr float kSinkSpeed = -0.02f;
constexpr float kHitPause = 6.0f;
constexpr float kCircleFrames = 15.0f;

void SkateWords(pl0000& p)
{
    p.mFlagRecover = 1;
    p.frame.frameAttacking = 1;
    p.frame.cameraKeepMark = 1;
    p.frame.frameSlotAimA = 1;
    p.frame.shortHandShots = 1;
}

void SkateTail(pl0000& p)
{
    p.motion.ApplyRootMotion(1.0f, 1.0f);
    if (p.AnyAttackHit() == 0)
        return;
    p.frame.frameAttackHit = 1;
    p.mNoAttackTimer = kHitPause;
    p.HitVibration(0);
}

// A frame of a skate move: its words, the steps, and the tail unless the
// steps left the action.
template <class Steps>
void RunSkateSteps(pl0000& p, Steps&& steps)
{
    SkateWords(p);
    // A step that returns kLeft has already set another action, so the tail is skipped; otherwise
    // this move's root motion and hit pause would land on the new action.
    if (own_moves::RunSteps(p, std::forward<Steps>(steps)) == eFrame::kLeft)
        return;
    SkateTail(p);
}

// One loop spent; with none left, on to the end (step 6).
void SpendLoop(cPlayerActionWork& w, const own_moves::cStepGo& go)
{
    // Called when a clip ends. With 2 loops the first end leaves 1 and the step goes on; the
    // second leaves 0 and moves to the closing.
    const int left = w.WordA(kExtensions) - 1;
    w.SetWordA(kExtensions, left);
    if (left <= 0)
        go(6);
}

// Wipes the spun mark and the four stick samples and restarts the gesture timer, so a circle made
// before or during the finisher does not count toward another spin.
void ClearGesture(pl0000& p)
{
    p.kick8.stickGestureTimer = kGestureFrames;
    p.stick.mStickSpun = 0;
    for (int k = 0; k < 4; ++k)
        p.stick.mSampleHistory[k] = 0.0f;
}


} // namespace

void ExecStickSpin(pl0000& p)
{
    // Rewritten before the steps run, so the player sinks at a constant slow rate instead of
    // gathering fall speed; w is kept.
    p.mVelocity = D3DXVECTOR4(0.0f, kSinkSpeed, 0.0f, p.mVelocity.w);
    // Bit 0 of the parameter picks the turning sense, and a value of 2 or more skips the spin.
    // Parameter 3 thus gives flags 0 and goes from step 1 straight to the finisher, at the level 0
    // written in step 0.
    const std::uint32_t flags = (p.parameter & 1) != 0 ? 0u : 2u;
    cPlayerActionWork& w = p.actionWork;
    RunSkateSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            p.mPauseWindowAlt = 1;
            p.ClearLockTarget();
            PlayClip(p, Wp(0x3d5), 10.0f, 0.0f, flags);
            w.SetWordA(kLoopIndex, 0);
            go(1);
            return eFrame::kOn;
        case 1:
            p.frame.footSkateMode = 1;
            if (p.UpdateActionMotion() != 0)
                go(p.parameter < 2 ? 2 : 4);
            return eFrame::kOn;
        case 2: {
            p.mPauseWindowAlt = 1;
            p.ClearLockTarget();
            PlayClip(p, Wp(0x3d3), 1.0f, 7.0f, flags);
            const bool ground = p.IsGrounded() != 0;
            FootPair(p, &p.espHandle[2], ground ? (flags == 0 ? 0x10 : 0x11) : (flags == 0 ? 0x23 : 0x24));
            w.SetFloat(kLevelTimer, kLevelFrames);
            w.SetWordA(kExtensions, kLoops);
            w.SetWordA(kFinisher, 0);
            go(3);
            return eFrame::kOn;
        }
        case 3: {
            // A circled stick refills the loops before the clip end is tested, so the spin runs on
            // while circling continues and ends two clip ends after the last refill.
            if (p.stick.mStickSpun != 0)
                w.SetWordA(kExtensions, kLoops);
            // The press is latched here and acted on when the clip ends, so the finisher does not
            // cut a turn short.
            if (p.windows.mFootPressWindow > 0)
                w.SetWordA(kFinisher, 1);
            const bool ended = p.UpdateActionMotion() != 0;
            const float timer = w.Float(kLevelTimer) - p.timeScale;
            w.SetFloat(kLevelTimer, timer);
            if (timer <= 0.0f) {
                // At time scale 1 the level becomes 1 after 60 frames and 2 after 120, then stays
                // at 2. It later selects the finisher clip.
                w.SetWordA(kLoopIndex, std::min(w.WordA(kLoopIndex) + 1, kMaxLevel));
                w.SetFloat(kLevelTimer, kLevelFrames);
            }
            if (!ended)
                return eFrame::kOn;
            // Tested before a loop is spent, so a latched press wins even on the last loop.
            if (w.WordA(kFinisher) != 0) {
                go(4);
                return eFrame::kOn;
            }
            SpendLoop(w, go);
            return eFrame::kOn;
        }
        case 4: {
            p.CountChallengeB();
            p.ResetCombo(0);
            // Ground or air is judged as the finisher starts, not when the spin began, and the
            // same index is then counted as a move use.
            p.mLastMoveIndex = p.IsGrounded() != 0 ? kGroundFinisherMove : kAirFinisherMove;
            cGameProgress::CountMoveUse(p.mLastMoveIndex);
            const int level = std::clamp(w.WordA(kLoopIndex), 0, kMaxLevel);
            PlayClip(p, Wp(0x3d4, level), 3.0f, p.parameter < 2 ? 0.0f : 7.0f, flags);
            FootPair(p, &p.espHandle[2], flags == 0 ? 0x12 : 0x13);
            w.SetWordA(kExtensions, kFinisherLoops);
            go(5);
            return eFrame::kOn;
        }
        case 5: {
            ClearGesture(p);
            if (p.UpdateActionMotion() == 0)
                return eFrame::kOn;
            SpendLoop(w, go);
            return eFrame::kOn;
        }
        case 6:
            PlayClip(p, Wp(0x3d6), 3.0f, 0.0f, flags);
            go(7);
            return eFrame::kOn;
        case 7:
            p.frame.footSkateMode = 1;
            ClearGesture(p);
            if (p.UpdateActionMotion() != 0) {
                p.SetPlayerAction(pl0000::kModeNormal, kRunAction, 0, 0);
                return eFrame::kLeft;
            }
            return eFrame::kOn;
        default:
            go(0);
            return eFrame::kOn;
        }
    });
}

// The opening leads to the rise, and the closing returns to the run on the ground or to a fall in
// the air. No flags are passed to FootPair's choice of effect, as this move has no turning sense.
void ExecDashJumpKick(pl0000& p)
{
    cPlayerActionWork& w = p.actionWork;
    RunSkateSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            p.mPauseWindowAlt = 1;
            p.CountChallengeB();
            p.ClearLockTarget();
            PlayClip(p, Wp(0x3d0), 3.0f);
            FootPair(p, &p.espHandle[2], 8);
            go(1);
            return eFrame::kOn;
        case 1:
            p.frame.footSkateMode = 1;
            if (p.UpdateActionMotion() != 0)
                go(2);
            return eFrame::kOn;
        case 2:
            PlayClip(p, Wp(0x3d1), 1.0f, 0.0f, kKeepEffects);
            p.mVelocity = D3DXVECTOR4(0.0f, kRiseSpeed, 0.0f, p.mVelocity.w);
            w.SetFloat(kLevelTimer, kRiseSpeed);
            w.SetWordA(kLoopIndex, 1);
            w.SetFloat(kWindow, kRiseFrames);
            go(3);
            return eFrame::kOn;
        case 3: {
            // The rise stops for good once the foot is up, the hand pressed
            // or the rise time spent.
            const float left = w.Float(kWindow);
            // Nothing in this step sets the flag back to 1, so pressing the button again does not
            // resume the rise. At time scale 1 with the button held, the speed is written for ten
            // frames, and the eleventh finds 0 left and stops.
            if (p.IsButtonDownUnlessPressed(own_moves::kFootButton, own_moves::kHandButton) == 0 || left <= 0.0f)
                w.SetWordA(kLoopIndex, 0);
            if (left > 0.0f)
                w.SetFloat(kWindow, left - p.timeScale);
            // Once the flag is down, y is no longer overwritten here and keeps whatever the rest
            // of the movement makes of it.
            if (w.WordA(kLoopIndex) != 0)
                p.mVelocity.y = w.Float(kLevelTimer);
            p.UpdateActionMotion();
            return eFrame::kOn;
        }
        case 4:
            PlayClip(p, Wp(0x3d2), 3.0f);
            go(5);
            return eFrame::kOn;
        case 5:
            p.frame.footSkateMode = 1;
            if (p.UpdateActionMotion() == 0)
                return eFrame::kOn;
            if (p.IsGrounded() != 0)
                p.SetPlayerAction(pl0000::kModeNormal, kRunAction, 0, 1);
            else
                p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
            return eFrame::kLeft;
        default:
            go(0);
            return eFrame::kOn;
        }
    });
}

// Returns true when it has changed the action. The time must build up without a break: another
// foot code or an uncircled stick puts it back to 0. At time scale 1 the sixteenth frame starts
// the spin, since exactly 15 is not enough.
bool RunCircleCheck(pl0000& p)
{
    if (p.FootCode() != kFootCode) {
        p.kick8.stickCircleTime = 0.0f;
        return false;
    }
    if (p.stick.mStickSpun == 0) {
        p.kick8.stickCircleTime = 0.0f;
        return false;
    }
    p.kick8.stickCircleTime += p.timeScale;
    if (p.kick8.stickCircleTime <= kCircleFrames)
        return false;
    p.kick8.stickCircleTime = 0.0f;
    p.SetPlayerAction(pl0000::kModeNormal, StickSpin, 0, CircleSense(p.stick.mSampleHistory));
    return true;
}

} // namespace kick8
