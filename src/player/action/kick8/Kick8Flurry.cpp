// The kick flurry of foot weapon code 8: an opening, loop kicks while a
// 45-frame window is open (foot presses counted), then a closing motion
// or the finisher. Action 186 runs it from step 0; 187 and 191 from step
// 4, after their kick.

#include "player/action/kick8/Kick8Set.h"

#include "esp/EspCallEffect.h"
#include "player/action/KickStep.h"

namespace kick8 {

namespace {

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;

constexpr int kFinisherPresses = 4;
constexpr float kLoopBlend = 2.0f;
constexpr float kOpeningBlend = 10.0f;
constexpr float kClosingBlend = 3.0f;
constexpr int kFinisherEffect = 0x1a;


// 186 by parameter (3 and 4 share the loop; 3 has the finisher).
constexpr cFlurry kFlurries[5] = {
    {2, Wp(0x3e0), {Own(0x155, kPack, 1), Own(0x154, kPack, 1), Own(0x156, kPack, 1), Own(0x154, kPack, 1)}, 4, 0x16, false,
     {kOwnPack, 0x157, nullptr, 0}, -0.1f, kNone, false, false, false},
    {2, Wp(0x3e1), {Wp(0x3e5), Wp(0x3e2), Wp(0x3e3), Wp(0x3e4)}, 4, 0x17, false, Wp(0x3e6), -0.1f, kNone, false, false,
     false},
    {2, Wp(0x3e7), {Wp(0x3e8), Wp(0x3e9), Wp(0x3ea), Wp(0x3eb)}, 4, 0x18, false, Wp(0x3ec), -0.1f, kNone, false, false,
     false},
    {2, Wp(0x3ed), {Wp(0x3ef), Wp(0x3ee), Wp(0x3f0), Wp(0x3ee)}, 4, 0x19, false, Wp(0x3f1), -0.1f, kNone, true, false,
     false},
    {2, Wp(0x3ed), {Wp(0x3ef), Wp(0x3ee), Wp(0x3f0), Wp(0x3ee)}, 4, 0x19, false, Wp(0x3f1), -0.1f, kNone, false, false,
     false},
};
constexpr cClip kFinisherClip = Wp(0x3f2);

// A parameter outside 0..4 falls back to row 0, which keeps the index inside the table.
const cFlurry& FlurryOf(int parameter) { return kFlurries[parameter >= 0 && parameter <= 4 ? parameter : 0]; }

// Foot codes 1, 7, 13 and 15 take the gun delay, the rest the plain one. With the opening's 4 and
// 20, code 7 waits 20 and code 8 waits 4.
float SlotDelay(const pl0000& p, float plain, float gun)
{
    const int foot = p.FootCode();
    return foot == 1 || foot == 7 || foot == 13 || foot == 15 ? gun : plain;
}

void AimFootSlot(pl0000& p, float plain, float gun)
{
    p.ClearSlotAims();
    p.StartSlotAim(3, SlotDelay(p, plain, gun), 0.0f, 0.0f, 1.2217305f, 1.0471976f);
}

void OpeningEffects(pl0000& p)
{
    EspManager::CallEffectOnObject(kBank, kOpeningEffect, &p.timeScaleHandle, &p, -1, nullptr, 0);
    p.PlaySe(kCue, kCues, 1, 0);
}

// Counts the window and the presses of a loop frame.
void CountPresses(pl0000& p)
{
    // The window shrinks by timeScale, so slow motion stretches it. It is tested after the
    // subtraction: from 45 at scale 1, the 44th loop frame leaves 1 and still counts a press, the
    // 45th leaves 0 and does not. Only loop frames call this, so the opening uses up none of the
    // window.
    const float window = p.actionWork.Float(kWindow) - p.timeScale;
    p.actionWork.SetFloat(kWindow, window);
    if (window > 0.0f && p.IsButtonTriggered(own_moves::kFootButton) != 0) {
        p.actionWork.SetWordA(kPresses, p.actionWork.WordA(kPresses) + 1);
        // Besides counting, a press marks the hold that lets the second kick of a pair be cut
        // short at event 6.
        p.attackHold = 1;
    }
}

// Loop kicks run in pairs, first at kickStep and second at kickStep + 2. With two loop clips the
// position in the pair picks the clip; otherwise the running index does, wrapping from 3 to 0. The
// index moves on in both cases.
void LoopKick(pl0000& p, const cFlurry& f, bool first)
{
    const int index = p.actionWork.WordA(kLoopIndex) & 3;
    const cClip& clip = f.loopCount == 2 ? f.loops[first ? 0 : 1] : f.loops[index];
    PlayClip(p, clip, kLoopBlend);
    FootPair(p, f.loopEffectOnHandle ? &p.espHandle[0] : nullptr, f.loopEffect);
    p.actionWork.SetWordA(kLoopIndex, (index + 1) & 3);
    // The hold is cleared only at the start of a pair, so a press during the first kick still
    // counts when the second one looks for an early exit.
    if (first) {
        p.attackHold = 0;
        kick_step::Discharge(p);
    }
}

} // namespace

// This resets the index, the window and the presses that the loop steps read, so it must run
// before the first loop kick. Action 186 does the same resets in its own step 0.
void OpenFlurry(pl0000& p, const cClip& opening)
{
    p.mPauseWindowAlt = 1;
    p.TurnForAttack(0);
    p.actionWork.SetWordA(kLoopIndex, 0);
    PlayClip(p, opening, kOpeningBlend);
    ResetVec(p);
    OpeningEffects(p);
    p.actionWork.SetFloat(kWindow, kWindowFrames);
    p.attackHold = 0;
    p.actionWork.SetWordA(kPresses, 0);
}

eFrame RunFlurry(pl0000& p, const cFlurry& f, const own_moves::cStepGo& go)
{
    const int kick = f.kickStep;
    // All steps are offsets from kickStep. The finisher takes kick + 4 and kick + 5, and the
    // closing comes after it. With kick 2 the closing is at 8 whether or not there is a finisher;
    // with kick 6 and no finisher it is at 10.
    const int closing = f.finisher || kick == 2 ? kick + 6 : kick + 4;
    const int s = p.step;
    if (s == kick - 2) {
        // 187 and 191: the opening inside the action.
        OpenFlurry(p, f.opening);
        go(kick - 1);
        return eFrame::kOn;
    }
    // The frame steps move on in the next frame: their work runs once a
    // frame.
    const auto next = [&p](int n) { p.step = n; };
    if (s == kick - 1) {
        p.attackFaceTimer = 10.0f;
        const bool ended = p.UpdateActionMotion() != 0;
        p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
        if (ended)
            next(kick);
        return eFrame::kOn;
    }
    // Starting a motion and running it are separate steps: LoopKick runs once here, and the step
    // after it updates the motion every frame.
    if (s == kick || s == kick + 2) {
        LoopKick(p, f, s == kick);
        go(s + 1);
        return eFrame::kOn;
    }
    if (s == kick + 1 || s == kick + 3) {
        p.attackFaceTimer = 10.0f;
        const bool ended = p.UpdateActionMotion() != 0;
        p.AirDampVelocity(p.mAttackTarget, f.damp, 0);
        CountPresses(p);
        // Events 5 and 6 each fire a shot of their own, so a frame that raises both fires two.
        if (f.downShots) {
            if (B(p, 5))
                p.FireDownShot();
            if (B(p, 6))
                p.FireDownShot();
        }
        const bool a6 = A(p, 6);
        // The first kick of a pair moves on without looking at the window or the presses, so a
        // pair is finished even if the window runs out during its first kick.
        if (s == kick + 1) {
            if (ended || a6)
                next(kick + 2);
            return eFrame::kOn;
        }
        // The loop kicks do not move the player: no root motion is applied.
        if (p.actionWork.Float(kWindow) > 0.0f) {
            // While the window is open the pair starts again, at the end of the motion or already
            // at event 6 if a press has set the hold.
            if (ended || (p.attackHold != 0 && a6))
                next(kick);
            return eFrame::kOn;
        }
        if (f.closeAtOut) {
            if (ended || a6)
                next(closing);
            return eFrame::kOn;
        }
        // Once the window is out, four or more presses allow the exit at event 6, to the finisher
        // if the row has one and else to the closing. With three or fewer the kick plays to its
        // end and then closes.
        const bool enough = p.actionWork.WordA(kPresses) >= kFinisherPresses;
        if (enough && (ended || a6))
            next(f.finisher ? kick + 4 : closing);
        else if (!enough && ended)
            next(closing);
        return eFrame::kOn;
    }
    if (f.finisher && s == kick + 4) {
        PlayClip(p, kFinisherClip, kClosingBlend);
        FootPair(p, nullptr, kFinisherEffect);
        kick_step::Discharge(p);
        AimFootSlot(p, 8.0f, 30.0f);
        p.TurnForAttack(0);
        p.attackFaceTimer = 10.0f;
        p.attackHold = 1;
        CompanionSetUp(p);
        p.NoteNearTarget();
        go(kick + 5);
        return eFrame::kOn;
    }
    // EndAtEnd advances the motion itself, so this step must not call UpdateActionMotion as well;
    // a second call would advance it twice in one frame.
    if (f.finisher && s == kick + 5) {
        p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
        return EndAtEnd(p);
    }
    if (s == closing) {
        PlayClip(p, f.closing, kClosingBlend);
        p.attackHold = 1;
        go(closing + 1);
        return eFrame::kOn;
    }
    if (s == closing + 1) {
        // 191 keeps damping and always falls.
        if (f.downShots)
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
        return EndAtEnd(p, f.downShots);
    }
    // A step that no branch above takes starts the flurry over: step 0 for action 186, step 4 for
    // the actions that play a kick first. Step 6 in a row with kick 2 and no finisher ends up
    // here.
    go(kick == 2 ? 0 : 4);
    return eFrame::kOn;
}

void ExecFlurry(pl0000& p)
{
    Prologue(p, 0, true);
    const cFlurry& f = FlurryOf(p.parameter);
    const bool p3 = p.parameter == 3;
    // These are the frame steps of the opening, both loop kicks and the finisher. The closing
    // frames (step 9) do not raise the flag.
    if (p3 && (p.step == 1 || p.step == 3 || p.step == 5 || p.step == 7))
        p.frame.companionJoin = 1;
    if (own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        if (p.step != 0)
            return RunFlurry(p, f, go);
        kick_step::BeginKick(p, 0);
        PlayClip(p, f.opening, kOpeningBlend);
        // Parameter 1 starts at the second entry of its loop list and so plays 0x3e2, 0x3e3,
        // 0x3e4, then 0x3e5.
        p.actionWork.SetWordA(kLoopIndex, p.parameter == 1 ? 1 : 0);
        OpeningEffects(p);
        ResetVec(p);
        p.attackHold = 0;
        p.actionWork.SetFloat(kWindow, kWindowFrames);
        AimFootSlot(p, 4.0f, 20.0f);
        p.actionWork.SetWordA(kPresses, 0);
        // A timer of 0 makes the first TimedProps call whose condition is met spawn a prop at
        // once; a count of 0 makes that the first of the alternation.
        p.kick8.specialPropTimer = 0.0f;
        p.kick8.specialPropCount = 0;
        go(1);
        return eFrame::kOn;
    }) == eFrame::kLeft)
        return;
    cTailRule tail;
    tail.lungeB0 = 0.3f;
    Tail(p, tail);
    if (A(p, 25))
        p.TrySpecialPropAttack(6);
    // The step is read after RunSteps, so it is the one the player has now, which may differ from
    // the one that did this frame's work.
    if (p.step >= 3 && p.step <= 5)
        TimedProps(p, kNone);
}

} // namespace kick8
