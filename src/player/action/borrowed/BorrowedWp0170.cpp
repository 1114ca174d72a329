// The strings of wp0170 (253 on the ground, 254 in the air; motions in
// "wp0170.dat", after 243 and 244): a strike whose first hit on a target
// carries into a hold that lasts while the target lives, then a closing
// motion. The strike rows and the first-hit rule are hand code 18's.

#include "player/action/borrowed/Borrowed.h"

#include "player/action/code18/Code18Set.h"

namespace borrowed {

namespace {

constexpr char kWp0170Pack[] = "wp0170.dat";
constexpr std::uint32_t kWp0170 = 0x30170;
constexpr int kWp0170FirstHit = 2;  // actInt[2]: actInt[0] is the use latch
constexpr int kWp0170StrikeCue = 5;

struct cWp0170String {
    int strikeCommand;  // + the string place
    int holdCommand;    // + the follow-up's offset from the first
    int holdFirst;      // the first follow-up motion
    int effectBase;     // + the string place
};
const cWp0170String k253{12, 18, 0x8c0, 0};
const cWp0170String k254{15, 24, 0x8c6, 3};

// The effect on the player and its copy on the object; none without one.
void Wp0170Effect(pl0000& p, int number, int handle)
{
    if (p.HeldObject() == nullptr)
        return;
    StartEffect(p, kWp0170, Sub(number, handle));
    StartEffect(p, kWp0170, Obj(number, handle));
}

int FollowUpCommand(const cWp0170String& s, const code18::cCode18Row& row)
{
    return s.holdCommand + (row.motion - s.holdFirst);
}

// A follow-up's motion (no turn, no discharge), its use latch and command.
void PlayFollowUp(pl0000& p, const code18::cCode18Row& row, int command, float blend, std::uint32_t flags)
{
    p.PlayActionMotion(kWp0170Pack, row.motion, 0, blend, 0.0f, flags);
    SetInt(p, kUseLatch, 1);
    Command(p, command);
}

} // namespace

void ExecWp0170String(pl0000& p)
{
    Prologue(p, false);
    const bool air = p.action == Wp0170AirString;
    const cWp0170String& s = air ? k254 : k253;
    const int n = p.parameter < 0 ? 0 : (p.parameter > 2 ? 2 : p.parameter);
    // The strike (steps 0-1), the hold (2-3), the closing (4-5).
    int stage = code18::kFinisherStrike;
    if (p.step >= 4)
        stage = code18::kFinisherClosing;
    else if (p.step >= 2)
        stage = code18::kFinisherHold;
    const code18::cCode18Row& row = code18::FinisherRow(air, stage, n);
    const int command = stage == code18::kFinisherStrike ? s.strikeCommand + n : FollowUpCommand(s, row);
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            StartMotion(p, kWp0170Pack, row.motion);
            Command(p, command);
            Wp0170Effect(p, s.effectBase + n, 0);
            SetInt(p, kWp0170FirstHit, 1);
            p.mAutoRangeAsked = 0;
            go(1);
            return eFrame::kOn;
        case 1: {
            Command(p, command);
            const bool ended = p.UpdateActionMotion() != 0;
            code18::Damp(p, row.damp);
            if (!ended)
                return eFrame::kOn;
            if (air && n == 2) {
                p.step = 2;
                return eFrame::kOn;
            }
            EndMove(p);
            return eFrame::kLeft;
        }
        case 2:
            PlayFollowUp(p, row, command, 6.0f, code18::kFinisherHoldFlags);
            Wp0170Effect(p, code18::kFinisherHoldEffect, 2);
            go(3);
            return eFrame::kOn;
        case 3:
            Command(p, command);
            if (p.UpdateActionMotion() != 0) {
                p.step = 4;
                return eFrame::kOn;
            }
            code18::Damp(p, code18::eDamp::kAirAlways);
            if (code18::TargetGone(p.mAttackTarget))
                p.step = 4;
            return eFrame::kOn;
        case 4:
            PlayFollowUp(p, row, command, 0.0f, code18::kFinisherCloseFlags);
            p.mAutoRangeAsked = 0;
            go(5);
            return eFrame::kOn;
        case 5: {
            Command(p, command);
            const bool ended = p.UpdateActionMotion() != 0;
            code18::Damp(p, row.damp);
            return EndIf(p, ended);
        }
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    MovementTail(p);
    code18::LatchFirstHit(p, kWp0170FirstHit);
    CountUses(p);
    BreakRule(p);
    if (!air && own_moves::A(p, kPulseWindow)) {
        p.PlaySe(kWp0170StrikeCue, static_cast<int>(kWp0170), 1, 0);
        p.Vibrate(0.5f, 0.5f, 10);
    }
    if (p.AnyAttackHit() != 0) {
        p.mNoAttackTimer = row.hitTimer;
        p.HitVibration(0);
    }
}

} // namespace borrowed

void pl0000::ExecBorrowedWp0170String() { borrowed::ExecWp0170String(*this); }
