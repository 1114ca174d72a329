// The held-fire step machine of the set of codes 6 and 14.

#include "player/action/wset/HeldFire.h"

#include "hw/debug/HwDebug.h"
#include "player/action/wset/Code6Set.h"

namespace wset {

namespace {

// Takes a held strike from its opening to its end, with a row deciding which steps are visited.
// The opening watches the button; at the decision a held strike goes to the held kick, the firing
// start or the loop, and an unheld one ends, waits or finishes. The loop leads to the refire wait
// or, without one, to the finisher. Progress is kept on the player in step, attackHold and the
// work words, so a caller may rebuild the row between frames as long as it still describes the
// same strike.
constexpr float kLoopPulse = 0.2f;
constexpr int kLoopPulseFrames = 2;

bool PressBuffered(const pl0000& p)
{
    return p.windows.mHandPressWindow > 0 || p.windows.mFootPressWindow > 0 || p.windows.shootWindow > 0;
}

} // namespace

void HeldFire::Start(pl0000& p, const cMotion& m)
{
    // A null pack starts nothing, so the motion already playing goes on.
    if (m.pack != nullptr)
        StartMotion(p, m.pack, m.number, m.seq, m.blend);
}

void HeldFire::Damp(pl0000& p, eDamp d)
{
    switch (d) {
    case eDamp::kNone: break;
    case eDamp::kPlain: DampPlain(p); break;
    case eDamp::kByTarget: DampByTarget(p); break;
    }
}

void HeldFire::DetectHold(pl0000& p, const cRow& row)
{
    const int button = c6::ButtonOf(row.side);
    if (p.IsButtonDown(button) != 0) {
        // The count grows by timeScale, so at half speed a hold takes twice as many frames to
        // register. Below the limit attackHold is left as it was, which is what keeps a startHeld
        // press held from the first frame.
        const float held = p.actionWork.Float(own_moves::kHoldCountWord) + p.timeScale;
        p.actionWork.SetFloat(own_moves::kHoldCountWord, held);
        if (held >= own_moves::kHoldFrames)
            p.attackHold = 1;
    } else {
        p.actionWork.SetFloat(own_moves::kHoldCountWord, 0.0f);
        p.attackHold = 0;
    }
    // The block comes last so that it overrides the button. It leaves the count alone, so a button
    // still down past the limit sets the flag again on the first frame without a block.
    if (row.holdBlockable && (p.roomHoldBlock != 0 || p.enemyHoldBlock != 0))
        p.attackHold = 0;
}

bool HeldFire::LoopFrame(pl0000& p, const cRow& row)
{
    if ((row.holdPhases & kPhaseLoop) != 0)
        c6::HoldSideMotion(p, row.side);
    // The pulse is renewed on each loop frame and asks for two frames, so it needs no stop when
    // the loop ends.
    p.Vibrate(kLoopPulse, kLoopPulse, kLoopPulseFrames);
    p.UpdateActionMotion();
    Damp(p, row.loopDamp);
    // The button is asked before the timer, so letting go on the very frame the timer would end
    // fires no shot. The caller gets true either way and cannot tell the two exits apart.
    if (p.IsButtonDownUnlessPressed(c6::ButtonOf(row.side), c6::OtherButtonOf(row.side)) == 0)
        return true;
    if (!own_moves::CountDown(p, c6::fireTimer))
        return false;
    // The shot object has no look of its own yet: the log names it.
    HwDebugPrint("[Player] charged shot et0004 kind %d\n", row.shotType);
    p.FireChargeShot(row.shotType, row.shotLevel);
    return true;
}

// HeldFire::Run. In: the row, the step, the buttons, the motion's flags
// and end. State: the step, holdFrames and holdFlag, fireTimer, the loop
// count. Out: motions, weapon codes, effects, sounds, the charged shot,
// the end of the action (kLeft).
own_moves::eFrame HeldFire::Run(pl0000& p, const cRow& row)
{
    using own_moves::eFrame;
    return own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case kOpen:
            NoteStart(p);
            c6::StartSideAttack(p, row.side);
            Start(p, row.open);
            c6::SideMotion(p, row.side, row.openCode);
            c6::Effect(p, row.openEffect.handle, row.openEffect.bank, row.openEffect.effect, row.openEffect.slot);
            p.actionWork.SetFloat(own_moves::kHoldCountWord, 0.0f);
            p.attackHold = row.startHeld ? 1 : 0;
            p.attackFaceTimer = kTurnFrames;
            DischargeAndFlash(p);
            p.mAutoRangeAsked = 0;
            // The hook runs after the shared start words, so a value it writes to one of them
            // replaces the one set above.
            if (row.onOpen != nullptr)
                row.onOpen(p);
            go(kHold);
            return eFrame::kOn;
        case kHold: {
            if ((row.holdPhases & kPhaseHold) != 0)
                c6::HoldSideMotion(p, row.side);
            if (row.onHold != nullptr)
                row.onHold(p);
            const bool ended = p.UpdateActionMotion() != 0;
            Damp(p, row.holdDamp);
            DetectHold(p, row);
            // The button was read just above, so the decision works with this frame's hold and not
            // the last one's.
            const bool decide = ended || own_moves::A(p, kCancelWindow) || own_moves::A(p, kExitPoint);
            if (decide && own_moves::HoldOrAuto(p, c6::ButtonOf(row.side))) {
                // The held kick takes precedence over the firing start. A row with neither goes
                // straight to the loop, as the row of 138 and 139 does.
                p.step = row.heldKick.pack != nullptr ? kHeldKick : row.fireStart.pack != nullptr ? kFireStart : kLoopStart;
                return eFrame::kOn;
            }
            // Without unheldAtDecision an unheld strike stays in the opening past the marker, and
            // the hold is asked again on later decision frames up to the motion's end.
            if (!decide || (!ended && !row.unheldAtDecision)) {
                if (p.attackHold != 0 && row.whileHeld != nullptr)
                    row.whileHeld(p);
                return eFrame::kOn;
            }
            switch (row.unheld) {
            case eUnheld::kEnd: EndAttack(p); return eFrame::kLeft;
            case eUnheld::kFinisher: p.step = kFinisher; break;
            case eUnheld::kRefire: p.step = kRefire; break;
            }
            return eFrame::kOn;
        }
        case kFireStart:
            Start(p, row.fireStart);
            c6::SideMotion(p, row.side, row.fireStartCode);
            go(kFireStartWait);
            return eFrame::kOn;
        case kFireStartWait:
            if ((row.holdPhases & kPhaseFireStart) != 0)
                c6::HoldSideMotion(p, row.side);
            Damp(p, row.fireStartDamp);
            if (p.UpdateActionMotion() != 0)
                p.step = kLoopStart;
            return eFrame::kOn;
        case kLoopStart:
            Start(p, row.loop);
            c6::SideMotion(p, row.side, row.loopCode);
            c6::MotionSound(p, row.loopSound);
            c6::Effect(p, row.loopEffect.handle, row.loopEffect.bank, row.loopEffect.effect, row.loopEffect.slot);
            p.actionWork.SetFloat(c6::fireTimer, row.fireFrames);
            // The word comes back to 1 in kRefire and nowhere else in these steps, so a row that
            // sets loopDropsAttack also needs a refire motion.
            if (row.loopDropsAttack)
                p.mPauseWindowAlt = 0;
            if (row.onFire != nullptr)
                row.onFire(p);
            go(kLoop);
            return eFrame::kOn;
        case kLoop:
            if (LoopFrame(p, row))
                p.step = row.refire.pack != nullptr ? kRefire : kFinisher;
            return eFrame::kOn;
        case kRefire:
            Start(p, row.refire);
            c6::SideMotion(p, row.side, row.refireCode);
            // The wait reuses the loop's timer word, which the loop no longer needs; a strike that
            // skipped the loop gets its first value here.
            p.actionWork.SetFloat(c6::fireTimer, row.refireFrames);
            if (row.loopDropsAttack)
                p.mPauseWindowAlt = 1;
            go(kRefireWait);
            return eFrame::kOn;
        case kRefireWait:
            if ((row.holdPhases & kPhaseRefire) != 0)
                c6::HoldSideMotion(p, row.side);
            // The end of the motion is ignored: the timer alone closes the wait, after 17 frames
            // for 132 and 30 for 138 at normal speed.
            p.UpdateActionMotion();
            Damp(p, row.refireDamp);
            // The timer is zeroed before CountDown looks at it, so a buffered press can end the
            // wait on this same frame.
            if (row.pressCutsRefire && PressBuffered(p))
                p.actionWork.SetFloat(c6::fireTimer, 0.0f);
            if (own_moves::CountDown(p, c6::fireTimer))
                p.step = kFinisher;
            return eFrame::kOn;
        case kFinisher:
            if (row.finisher.pack == nullptr) {
                EndAttack(p);
                return eFrame::kLeft;
            }
            Start(p, row.finisher);
            c6::SideMotion(p, row.side, row.finisherCode);
            if (row.onFinish != nullptr)
                row.onFinish(p);
            go(kFinishWait);
            return eFrame::kOn;
        case kFinishWait:
            if ((row.holdPhases & kPhaseFinish) != 0)
                c6::HoldSideMotion(p, row.side);
            if (row.whileFinishing != nullptr)
                row.whileFinishing(p);
            if (p.UpdateActionMotion() != 0) {
                if (row.finishFalls)
                    p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
                else
                    EndAttack(p);
                return eFrame::kLeft;
            }
            Damp(p, row.finishDamp);
            return eFrame::kOn;
        case kHeldKick:
            Start(p, row.heldKick);
            // The held kick has no weapon code of its own and plays the opening's again.
            c6::SideMotion(p, row.side, row.openCode);
            c6::Effect(p, row.heldKickEffect.handle, row.heldKickEffect.bank, row.heldKickEffect.effect,
                       row.heldKickEffect.slot);
            p.actionWork.SetInt(c6::kLoopCount, row.heldKickLoops);
            go(kHeldKickLoop);
            return eFrame::kOn;
        case kHeldKickLoop:
            c6::HoldSideMotion(p, row.side);
            DampPlain(p);
            if (p.UpdateActionMotion() != 0) {
                // The count covers the play already started: with 3, the first end leaves 2 and
                // restarts, the second leaves 1 and restarts, the third leaves 0 and goes to the
                // finisher. A count of 0 or less still plays the kick once.
                const int left = p.actionWork.Int(c6::kLoopCount) - 1;
                p.actionWork.SetInt(c6::kLoopCount, left);
                if (left < 1)
                    p.step = kFinisher;
                else
                    Start(p, row.heldKick);
            }
            return eFrame::kOn;
        // A step without a case, such as kTailOnly, keeps the action alive and does nothing here,
        // which leaves the frame to the action's own tail.
        default:
            return eFrame::kOn;
        }
    });
}

} // namespace wset
