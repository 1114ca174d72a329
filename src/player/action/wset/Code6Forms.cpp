// The form switches of the set of codes 6 and 14: 134 flips the hand
// slot's form and spins three turns while both hand guns fire, 135 flips
// the foot slot's form and stands while the foot guns fire.

#include "player/action/wset/Code6Set.h"

#include "hw/math/HwAngle.h"
#include "state/GameProgress.h"

using own_moves::eFrame;

namespace wset::c6 {

namespace forms {

struct cFormSwitch {
    eSide side;
    int slot;
    const char* pack;
    int open, middle, close;
    // Move ids: to the second form (ground, air), to the first.
    int toSecond[2], toFirst[2];
    // Weapon codes at the switch (to the second form, to the first), at
    // the middle and the closing motion (-1: none).
    int switchCode[2], middleCode, closeCode;
    std::uint32_t bank;
    int effect[2];  // to the second form, to the first
    bool spin;
};
constexpr cFormSwitch kHands{eSide::kHand, 0,        kHandPack, 0x2f0, 0x2f1, 0x2f2, {5460, 5486}, {5408, 5434},
                             {43, 43},     44,       45,        kHandBank, {60, 62}, true};
constexpr cFormSwitch kFeet{eSide::kFoot, 1,        kFootPack, 0x2f3, 0x2f4, 0x2f5, {5461, 5487}, {5409, 5435},
                            {53, 59},     -1,       -1,        kFootBank, {61, 63}, false};

constexpr float kOpenFrom = 40.0f;
constexpr float kSpinStep = 0.62831855f;  // 36 degrees a frame
constexpr int kSweptHalf = 4;

enum eStep { kSwitch, kOpening, kMiddleStart, kMiddle, kCloseStart, kClose };

} // namespace forms

} // namespace wset::c6

using namespace wset;

// Actions 134 (hands) and 135 (feet). The form is flipped at the start;
// the sequences are those of the form entered.
void pl0000::ExecCode6FormSwitch()
{
    using namespace wset::c6;
    using namespace wset::c6::forms;
    const cFormSwitch& s = action == 135 ? kFeet : kHands;
    RaiseSetWords(*this);
    const int begun = step;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case kSwitch: {
            NoteStart(*this);
            weaponSetAttack = 1;
            if (s.side == eSide::kHand)
                CountChallengeA();
            else
                CountChallengeB();
            ClearLockTarget();
            ResetCombo(0);
            const int entered = FormOf(s.slot) == 1 ? 0 : 1;
            const int air = IsGrounded() ? 0 : 1;
            lastMoveIndex = entered == 1 ? s.toSecond[air] : s.toFirst[air];
            cGameProgress::CountMoveUse(lastMoveIndex);
            PlayActionMotion(s.pack, s.open, entered, kStartBlend, kOpenFrom, 0);
            gGameProgress.weaponSets.SetActiveVariant(s.slot, entered);
            SetSideEffectState(*this, s.side, static_cast<std::uint32_t>(entered));
            SideMotion(*this, s.side, s.switchCode[entered == 1 ? 0 : 1]);
            Effect(*this, 0, s.bank, s.effect[entered == 1 ? 0 : 1], -1);
            ClearStickSweep();
            go(kOpening);
            return eFrame::kOn;
        }
        case kOpening:
            stickRotated = 0;
            if (s.side == eSide::kFoot)
                HoldSideMotion(*this, s.side);
            if (UpdateActionMotion() != 0)
                step = kMiddleStart;
            return eFrame::kOn;
        case kMiddleStart:
            StartMotion(*this, s.pack, s.middle, FormOf(s.slot), kStartBlend);
            SideMotion(*this, s.side, s.middleCode);
            actionWork.SetFloat(fireTimer, kFireFrames);
            go(kMiddle);
            return eFrame::kOn;
        case kMiddle: {
            HoldSideMotion(*this, s.side);
            stickRotated = 0;
            for (int i = 0; i < kSweptHalf; ++i)
                stick.mSampleHistory[i] = 0.0f;
            if (s.spin)
                Angles().y = WrapAngle(Angles().y + kSpinStep);
            const bool ended = UpdateActionMotion() != 0;
            const bool out = own_moves::CountDown(*this, fireTimer);
            if (out && (s.spin || ended))
                step = kCloseStart;
            return eFrame::kOn;
        }
        case kCloseStart:
            StartMotion(*this, s.pack, s.close, 0, kStartBlend);
            SideMotion(*this, s.side, s.closeCode);
            go(kClose);
            return eFrame::kOn;
        case kClose:
            return MotionThenEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    // The closing wait runs no tail.
    if (f == eFrame::kLeft || begun == kClose)
        return;
    AttackLunge(mAttackTarget, 0.0f, 0, 0);
    ApplyLocalVelocity(0.95f);
    own_moves::HitFeedback(*this, 3.0f, parameter == 0);
}
