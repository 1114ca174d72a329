// The shooting at a knocked-up em0000 (294): the pair plays one motion, the
// guns fire on its flags while the cool-down allows, and one timed press
// must be answered before the motion's last flag or the player falls.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "player/PlayerOffers.h"
#include "player/action/PairedMot.h"
#include "scene/cButtonMash.h"

namespace {

// The first frame starts the paired motion and resets the work words; later frames advance the
// blend and let the motion's flags drive the rest. Flags knock the partner, open the press prompt,
// mark when each of the four slots may fire and set the deadline for the answer. Shot buttons
// shorten the cool-down but do not fire by themselves: a slot's flag must also be up. The move
// ends through ExitDamage when the blend finishes, or through the fail action when the deadline
// passes unanswered.
constexpr int kShotCoolDown = 15;
constexpr float kKnockFrames = 20.0f;
constexpr std::uint32_t kSoldierId = 0x20000;
constexpr std::uint32_t kShootingPlayerBank = 0x10000;
constexpr int kShotEffect = 29;
constexpr int kShootingStartEffect = 15;
constexpr int kKnockAction = 79, kKnockStep = 6;
constexpr int kFailAction = 11;
constexpr int kShotButtons[] = {4, 3, 1, 0};
// The work values: cool-down (actInt 0), press answered (actInt 3), knock
// frames (actFloat 0).
constexpr int kCoolWord = 0, kAnsweredWord = 3, kKnockTimer = 0;

} // namespace

bool pl0000::ShotButtonPressed()
{
    for (int b : kShotButtons)
        if (IsButtonTriggered(b) != 0)
            return true;
    return false;
}

void pl0000::em0000AirShooting()
{
    RideFrameWords();
    LinkBlock(kLinkGameFlag | kLinkObjFlag | kLinkForcedFrame | kLinkLinkedFrame | kLinkGuard | kLinkUpkeep |
              kLinkAuxMove | kLinkAttackFrame);
    frame.frameSlotAimA = 1;  // meleeShotMode
    auto& w = actionWork;
    cGameObj* e = RidePartner();
    if (step == 0) {
        const void* seq = nullptr;
        std::uint32_t seqSize = 0;
        const MotFile m = player_paired::FindMot("em000e.dat\\pl0010_510.mot", &seq, &seqSize);
        PlayPairedMotion(m, seq, seqSize, e, 0, 1.0f, 0.0f, 0.025f, 0x20);
        EspManager::CallEffectOnHandle(&espHandle[0], kSoldierId, kShootingStartEffect, &timeScaleHandle, this, -1,
                                       nullptr, 0);
        w.ClearLinked();
        w.actInt[kCoolWord] = kShotCoolDown;
        w.actFloat[kKnockTimer] = 0.0f;
        w.actInt[kAnsweredWord] = 0;
        pairedHold.linkState = 0;
        step = 1;
        return;
    }
    if (UpdatePairedBlend() != 0) {
        ExitDamage();
        return;
    }
    if (motion.seq.TestFlagB(2) != 0 && e != nullptr && e->objId == kSoldierId) {
        e->EnterPairedAction(kKnockAction, kKnockStep);
        w.actFloat[kKnockTimer] = kKnockFrames;
    }
    const bool pressed = ShotButtonPressed();
    // A press clears the cool-down at once, so a flagged slot can fire this frame. Without
    // presses, a shot's 15 falls to 0 on the fifteenth frame after it.
    w.actInt[kCoolWord] = pressed ? 0 : w.actInt[kCoolWord] - 1;
    w.actFloat[kKnockTimer] -= 1.0f;
    // The single press prompt.
    if (motion.seq.TestFlagA(6) != 0)
        cButtonMash::StartPressPrompt(3, 0, 0);
    // Latched, because the deadline flag may come many frames after the answer. Reading it before
    // that test lets an answer on the deadline frame still count.
    if (cButtonMash::IsPressPromptDone(0) != 0)
        w.actInt[kAnsweredWord] = 1;
    if (motion.seq.TestFlagB(7) != 0) {
        if (pressed)
            ShowActionPrompt69();
        else
            ShowActionPrompt65();
    }
    // Leaves before any aiming, with the move's effects ended and linkState set to 1 before the
    // action changes.
    if (motion.seq.TestFlagB(16) != 0 && w.actInt[kAnsweredWord] == 0) {
        pairedHold.linkState = 1;
        espHandle[0].EndAll(0.0f, 1);
        SetAction(0, kFailAction, 0, 1);
        return;
    }
    frame.moveFrameWord = 0;
    mVelocity.y = 0.0f;
    autoTarget = linkPartner;
    frame.finisherFireFrame = 1;
    // Aims are dropped and built again for the slots that fire this frame, so none carries over
    // from the frame before.
    ClearSlotAims();
    slotAimBank = 1;
    // Tested once outside the loop, so slots flagged on the same frame all fire although the first
    // one restarts the cool-down. Slots 0 to 3 answer to flags 3 to 6.
    if (w.actInt[kCoolWord] < 1) {
        for (int slot = 0; slot < 4; ++slot) {
            if (motion.seq.TestFlagB(3 + slot) == 0)
                continue;
            // The three angles are 90, 70 and 60 degrees in radians.
            StartSlotAim(slot, 0.0f, 0.0f, 1.5707964f, 1.2217305f, 1.0471976f);
            SetSlotTargetChecked(slot, nullptr);
            UpdateSlotAims(1, slot, 1.0f);
            w.actInt[kCoolWord] = kShotCoolDown;
            EspManager::CallEffectOnObject(kShootingPlayerBank, kShotEffect, &timeScaleHandle, this, -1, nullptr, 0);
        }
    }
    frame.freezeComboScore = 1;
}

void pl0000::FillEnemyShootingRows(HandlerTable& check, HandlerTable& exec)
{
    check[294] = &pl0000::CheckFinisherSimple;
    exec[294] = &pl0000::em0000AirShooting;
}
