// The hand strings of the set of codes 6 and 14: 132 (ground) and 133
// (air) of the first hand form in "wp00ac.dat", 138 (ground) and 139 (air)
// in "pl0010.dat"; a press held into the burst fires both hand guns.

#include "player/action/wset/HeldFire.h"
#include "player/action/wset/Wp00a3Set.h"

#include <algorithm>

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;

namespace wset::c6 {

namespace strings {

using cRow = HeldFire::cRow;
using eDamp = HeldFire::eDamp;

// Turns the action number, the string position in parameter and the form of slot 0 into a HeldFire
// row, and runs that row for one frame. ExecCode6HandString rebuilds the row on each call, so the
// row holds no state: progress lives in step, attackHold and the actionWork words. The row
// builders pick the motions, weapon codes, effects and shot kind, and hang small hook functions on
// the row for the words an action needs. HeldFire::Run calls those hooks from inside its steps,
// and the movement tail follows if Run reports that the action is still on.
constexpr int kOpenG[3] = {0x2c0, 0x2c1, 0x2c2}, kOpenA[3] = {0x2e0, 0x2e1, 0x2e2};
constexpr int kFireStartG[3] = {0x2c5, 0x2c6, 0x2c9}, kFireStartA[3] = {0x2e3, 0x2e6, 0x2e9};
constexpr int kLoopG[3] = {0x2c3, 0x2c7, 0x2ca}, kLoopA[3] = {0x2e4, 0x2e7, 0x2ea};
constexpr int kFinishG[3] = {0x2c4, 0x2c8, 0x2cb}, kFinishA[3] = {0x2e5, 0x2e8, 0x2eb};
constexpr int kFireStartCodes[3] = {4, 7, 10}, kLoopCodes[3] = {5, 8, 11}, kFinishCodes[3] = {6, 9, 12};
// Ground codes fill 1 to 12 and air codes 13 to 24: three openings, then a firing start, a loop
// and a finish for each of the three positions.
constexpr int kAirCodeShift = 12;
constexpr int kOpenEffectG = 10, kOpenEffectA = 40, kLoopEffect = 50, kLoopEffectLast = 51;
constexpr float kRefireFrames132 = 17.0f;

constexpr int kOpen138[4] = {0x1e3, 0x1e5, 0x102, 0x104}, kOpen139[4] = {0x128, 0x120, 0x122, 0x124};
constexpr int kFire138[4] = {0x20b, 0x200, 0x202, 0x204}, kFire139[4] = {0x228, 0x220, 0x222, 0x224};
constexpr int kFinish138[4] = {0x1e4, 0x101, 0x103, 0x105}, kFinish139[4] = {0x129, 0x121, 0x123, 0x125};
constexpr int kOpenEffect138 = 30, kOpenEffect139 = 70;
constexpr int kSecondOpenCode = 48, kFirstOpenCode = 54, kSecondFireCode = 50, kFirstFireCode = 56;
constexpr float kOpenBlend138 = 6.0f, kLaterBlend = 5.0f;
constexpr float kAccessoryWindow = 5.0f;
constexpr float kLastCompanionDelay = 15.0f;
constexpr float kRiseWithTarget = 0.084f, kRiseAlone = 0.024f;
constexpr float kLungeLast = 0.2f, kLunge = 0.15f;

// Keeps a string position inside its motion table: a parameter past the end plays the last strike,
// a negative one the first.
int Clamp(int n, int last) { return std::clamp(n, 0, last); }

// 132 and 133: the start words; 133 spawns its special prop at the start.
void OpenFirstForm(pl0000& p)
{
    p.weaponHoldTime = 0.0f;
    p.weaponHoldLevel = 0;
    // The air string settles its prop here and leaves; the ground string spawns its own later,
    // from ExecCode6HandString.
    if (p.action == 133) {
        if (wp3::PropsOn(p))
            p.SpawnSpecialProp(p.parameter == 1 || p.parameter == 3 ? 4 : 3);
        return;
    }
    if (p.parameter == 0) {
        p.stringStartTarget = p.mAttackTarget;
        if (FormOf(0) == 0)
            p.accessoryActionWindow = kAccessoryWindow;
    }
}

void Open138(pl0000& p)
{
    const int n = Clamp(p.parameter, 3);
    if (p.action == 138) {
        wp3::ResetLunge(p);
        if (n == 0) {
            p.stringStartTarget = p.mAttackTarget;
            p.accessoryActionWindow = kAccessoryWindow;
        }
    } else {
        // The air strike replaces its vertical speed outright, whatever the fall had built up.
        p.mVelocity.y = p.mAttackTarget != nullptr ? kRiseWithTarget : kRiseAlone;
    }
    p.actionWork.SetFloat(kSecondTimer, 1.0f);
    // The delay is loaded for the fourth press alone. Zero keeps Hold138 from counting, so the
    // other presses do not raise comboAuraFlag there.
    p.actionWork.SetFloat(companionUseDelay, n == 3 ? kLastCompanionDelay : 0.0f);
    if (wp3::PropsOn(p))
        p.SpawnSpecialProp(n == 1 || n == 3 ? 6 : 5);
}

void Hold138(pl0000& p)
{
    // The word is tested for a positive value first, so a delay that was not loaded or has run out
    // is not counted again.
    if (p.actionWork.Float(companionUseDelay) > 0.0f && own_moves::CountDown(p, companionUseDelay) &&
        p.mCompanionPart != nullptr)
        p.comboAuraFlag = 1;
    if (p.action == 138 && p.parameter == 3 && A(p, kAttackInputWindow))
        p.frame.lastHitInputFlag = 1;
}

// Runs at the loop's start, a step that an unheld strike skips, so this clear belongs to held
// strikes.
void Fire138(pl0000& p) { p.weaponSetAttack = 0; }

void Finish138(pl0000& p)
{
    if (p.parameter == 3)
        p.frame.lastHitInputFlag = 1;
}

cRow FirstFormRow(const pl0000& p)
{
    const bool air = p.action == 133;
    const int n = Clamp(p.parameter, 2);
    const int form = FormOf(0);
    const int shift = air ? kAirCodeShift : 0;
    cRow r;
    r.side = eSide::kHand;
    r.open = {kHandPack, (air ? kOpenA : kOpenG)[n], form};
    r.fireStart = {kHandPack, (air ? kFireStartA : kFireStartG)[n], 0};
    r.loop = {kHandPack, (air ? kLoopA : kLoopG)[n], pl0000::kMotionNone};
    // The wait repeats the loop's motion. refireCode stays -1, so the weapons get no new motion
    // for it.
    r.refire = r.loop;
    r.finisher = {kHandPack, (air ? kFinishA : kFinishG)[n], 0};
    // Action 133 at parameter 1 gives n 1 and shift 12: opening 0x2e1 with code 14, then codes 19,
    // 20 and 21 for the firing start, the loop and the finish.
    r.openCode = 1 + n + shift;
    r.fireStartCode = kFireStartCodes[n] + shift;
    r.loopCode = kLoopCodes[n] + shift;
    r.finisherCode = kFinishCodes[n] + shift;
    if (form == 0)
        r.openEffect = air ? HeldFire::cEffect{kHandBank, kOpenEffectA + n, 0, -1}
                           : HeldFire::cEffect{kHandBank, kOpenEffectG + n, 0, n == 2 ? 1 : 0};
    r.loopEffect = {kHandBank, n == 2 ? kLoopEffectLast : kLoopEffect, 1, n == 2 ? 1 : 0};
    r.loopSound = kSoundShort;
    // unheld stays kEnd in this row, so a tap that lets go before the decision plays the opening
    // out and ends without a loop or finisher.
    r.startHeld = true;
    r.refireFrames = kRefireFrames132;
    // The first form raises the shot level with the position, the second keeps level 0 and adds 4
    // to the kind. The third press therefore fires kind 1 at level 2, or kind 5 at level 0.
    if (form == 0) {
        r.shotType = n == 2 ? 1 : 0;
        r.shotLevel = n;
    } else {
        r.shotType = n == 2 ? 5 : 4;
    }
    r.loopDropsAttack = true;
    if (air) {
        r.holdDamp = r.fireStartDamp = r.loopDamp = eDamp::kByTarget;
        r.refireDamp = r.finishDamp = eDamp::kNone;
    }
    r.onOpen = OpenFirstForm;
    return r;
}

cRow SecondFormRow(const pl0000& p)
{
    const bool air = p.action == 139;
    const int n = Clamp(p.parameter, 3);
    const int form = FormOf(0);
    const bool setCode = IsSetCode(p.HandCode());
    // Hands that hold another code get -1 here and below: their weapons get no motion while the
    // player's own motions still run.
    const int openCode = setCode ? (form == 1 ? kSecondOpenCode : kFirstOpenCode) : -1;
    cRow r;
    r.side = eSide::kHand;
    r.open = {kSharedPack, (air ? kOpen139 : kOpen138)[n], 1, air ? kStartBlend : kOpenBlend138};
    // This row sets no firing start, so a held strike goes from the opening straight into the
    // loop.
    r.loop = {kSharedPack, (air ? kFire139 : kFire138)[n], 0, kLaterBlend};
    r.refire = r.loop;
    r.finisher = {kSharedPack, (air ? kFinish139 : kFinish138)[n], 0, kLaterBlend};
    r.openCode = openCode;
    r.loopCode = setCode ? (form == 1 ? kSecondFireCode : kFirstFireCode) : -1;
    r.refireCode = air ? -1 : openCode;
    r.finisherCode = openCode;
    r.openEffect = air ? HeldFire::cEffect{kHandBank, kOpenEffect139 + n, 0, -1}
                       : HeldFire::cEffect{kHandBank, kOpenEffect138 + n, 0, n == 0 ? 0 : 1};
    if (setCode && form == 1) {
        // Positions 0 and 3 use slot 0, positions 1 and 2 use slot 1, and shotType below follows
        // the same split. The second form at position 2 gives effect 55 on slot 1 and kind 1 + 4 =
        // 5.
        const bool handA = n == 0 || n == 3;
        r.loopEffect = {kHandBank, handA ? 54 : 55, 1, handA ? 0 : 1};
    }
    if (setCode && (air || form == 1))
        r.loopSound = kSoundLong;
    // An unheld strike jumps to the wait at the decision and plays the firing motion for 30
    // frames, without the loop's sound, effect or charged shot.
    r.unheld = HeldFire::eUnheld::kRefire;
    r.unheldAtDecision = true;
    r.refireFrames = kFireFrames;
    r.shotType = (n == 1 || n == 2 ? 1 : 0) + (form == 1 ? 4 : 0);
    r.loopDamp = air ? eDamp::kByTarget : eDamp::kPlain;
    r.refireDamp = r.finishDamp = eDamp::kNone;
    r.holdPhases = HeldFire::kPhaseHold | HeldFire::kPhaseLoop | HeldFire::kPhaseRefire | HeldFire::kPhaseFinish;
    r.onOpen = Open138;
    r.onHold = Hold138;
    r.onFire = Fire138;
    r.whileFinishing = Finish138;
    return r;
}

} // namespace strings

} // namespace wset::c6

using namespace wset;

// Actions 132, 133 (first hand form, three presses) and 138, 139 (four
// presses) by the string position.
void pl0000::ExecCode6HandString()
{
    using namespace wset::c6;
    using namespace wset::c6::strings;
    RaiseSetWords(*this);
    const bool second = action == 138 || action == 139;
    const HeldFire::cRow row = second ? SecondFormRow(*this) : FirstFormRow(*this);
    // Run can change step, so the step this frame began in is kept. The frame that starts the
    // finisher still gets the tail, as it did not begin in the wait.
    const int begun = step;
    // Once Run has left, this action is over, so none of its movement may follow.
    if (HeldFire::Run(*this, row) == eFrame::kLeft)
        return;
    if (!second) {
        // The finisher's wait runs no tail.
        if (begun == HeldFire::kFinishWait)
            return;
        // 132 and 133: face every frame, turn while the turn frames run.
        CommonTail(*this, {.weaponMarker = false, .deflect = false, .hitFeedback = false});
        // CommonTail's own hit feedback is switched off above, which leaves this call as the one
        // that gives it.
        own_moves::HitFeedback(*this, 3.0f);
        if (action == 132 && A(*this, kSpecialPropWindow) && wp3::PropsOn(*this))
            SpawnSpecialProp(parameter == 2 ? 4 : 3);
        return;
    }
    if (turnFrames > 0.0f || step > 1)
        own_moves::FaceAttackTarget(*this);
    if (action == 138) {
        if (B(*this, 0))
            wp3::SetLungeAmount(*this, parameter == 3 ? kLungeLast : kLunge);
        wp3::LungeAndDecay(*this);
    } else {
        AttackLunge(mAttackTarget, 0.0f, 0, 0);
    }
    ApplyLocalVelocity(0.95f);
    own_moves::HitFeedback(*this, 3.0f);
}
