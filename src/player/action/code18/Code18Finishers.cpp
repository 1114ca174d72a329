// The finishers of hand weapon code 18 (243 on the ground, 244 in the
// air): a strike whose first hit locks on and carries into a hold motion
// that lasts while the target lives, then a closing motion.

#include "player/action/code18/Code18Set.h"

#include <algorithm>

namespace code18 {

namespace {

// A three-stage attack runs from tables of strike, hold and closing rows, one set for the ground
// and one for the air. The strike either ends the move or leads to the hold, through a first hit
// that gives a target or, for the third air strike, through its motion end alone. The hold gives
// way to the closing when its motion ends or the target is gone. FinisherRow and LatchFirstHit
// open the rows and the hit rule to other moves with the same step numbers: 0-1 strike, 2-3 hold,
// 4-5 closing.
constexpr int kLatch = 0;  // actInt[0]
constexpr int kStrikeCue = 59;

struct cFinisherRows {
    cCode18Row strike[3], hold[3], closing[3];
    // With base 3 the third air strike starts effect 5, and with base 0 the third ground strike
    // starts effect 2.
    int effectBase;  // wp0053 #(base + parameter)
};

// Fills what the rows have in common: sequence 1, no effects of their own and the barrage as
// follow-up. The casts are needed because braces refuse to narrow an int that isn't a constant.
constexpr cCode18Row Strike(int motion, int code, eDamp d, int button, float timer)
{
    return {static_cast<std::int16_t>(motion), 1, {}, static_cast<std::int16_t>(code), d,
            static_cast<std::int8_t>(button), Code18ShotBarrage, timer};
}

// Hold and closing motions alternate without gaps from 0x8c0 to 0x8c5. FollowUpCommand of the
// wp0170 strings counts on that: closing 0x8c5 gives 18 + 5 = command 23. Renumbering a motion
// here shifts the commands there.
const cFinisherRows k243{
    {Strike(0x8b0, 92, eDamp::kGround, 1, 3.0f), Strike(0x8b1, 93, eDamp::kGround, 1, 3.0f),
     Strike(0x8b2, 94, eDamp::kGround, 1, 3.0f)},
    {Strike(0x8c0, 98, eDamp::kAirAlways, 1, 3.0f), Strike(0x8c2, 100, eDamp::kAirAlways, 1, 3.0f),
     Strike(0x8c4, 102, eDamp::kAirAlways, 1, 3.0f)},
    {Strike(0x8c1, 99, eDamp::kGround, 1, 3.0f), Strike(0x8c3, 101, eDamp::kGround, 1, 3.0f),
     Strike(0x8c5, 103, eDamp::kGround, 1, 3.0f)},
    0};
// Strike and hold keep the air damping, while the closing rows use the ground form. The follow-ups
// start at 0x8c6, the holdFirst of k254.
const cFinisherRows k244{
    {Strike(0x8b3, 95, eDamp::kAirAlways, 0, 2.0f), Strike(0x8b4, 96, eDamp::kAirAlways, 0, 2.0f),
     Strike(0x8b5, 97, eDamp::kAirAlways, 0, 2.0f)},
    {Strike(0x8c6, 104, eDamp::kAirAlways, 0, 2.0f), Strike(0x8c8, 106, eDamp::kAirAlways, 0, 2.0f),
     Strike(0x8ca, 108, eDamp::kAirAlways, 0, 2.0f)},
    {Strike(0x8c7, 105, eDamp::kGround, 0, 2.0f), Strike(0x8c9, 107, eDamp::kGround, 0, 2.0f),
     Strike(0x8cb, 109, eDamp::kGround, 0, 2.0f)},
    3};

// The player and display A effects of a stage, only with display A.
void StageEffects(pl0000& p, cCode18Target& t, int n, int handle)
{
    if (t.DisplayObjectA() == nullptr)
        return;
    StartEffect(p, t, P0(kWp0053, n, handle));
    StartEffect(p, t, DA(kWp0053, n, 3, handle));
}

} // namespace

// Gives a reference into a constant table, so callers may keep it through the frame. A stage other
// than hold or closing gives the strike row, and n is clamped to the three places.
const cCode18Row& FinisherRow(bool air, int stage, int n)
{
    const cFinisherRows& rows = air ? k244 : k243;
    const int i = std::clamp(n, 0, 2);
    switch (stage) {
    case kFinisherHold:
        return rows.hold[i];
    case kFinisherClosing:
        return rows.closing[i];
    default:
        return rows.strike[i];
    }
}

// Call it after the steps of the frame. The caller names the int slot of the latch and sets it to
// 1 at the start; the wp0170 strings pass slot 2 because slot 0 is already their use latch.
void LatchFirstHit(pl0000& p, int latch)
{
    if (p.AnyAttackHit() == 0 || Int(p, latch) != 1)
        return;
    // A target the player already has is kept. Otherwise the first object hit becomes the target,
    // provided it carries the targetable flag.
    if (p.mAttackTarget == nullptr) {
        cObj* hit = p.GetFirstHitObject();
        if (hit != nullptr && (hit->flags.load() & cObj::kFlagTargetable) != 0)
            p.mAttackTarget = hit;
    }
    // The step limit keeps a late hit from sending the hold or closing back to the start of the
    // hold.
    if (p.step < 2 && p.mAttackTarget != nullptr)
        p.step = 2;
    // The latch is spent even when the hit gave no target, so one start gets one chance at the
    // hold.
    SetInt(p, latch, 0);
}

} // namespace code18

using namespace code18;
using own_moves::eFrame;

void pl0000::ExecCode18Finisher()
{
    code18::RaiseMarks(*this);
    cHandSlotTarget t(*this);
    const bool air = action == Code18AirFinisher;
    const cFinisherRows& rows = air ? k244 : k243;
    const int n = std::clamp(parameter, 0, 2);
    // Reset to the strike on each call; the later steps point it at their own row, because the
    // tail reads the hit timer through it.
    const cCode18Row* row = &rows.strike[n];
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            wset::NoteStart(*this);
            StartItems(*this, true);
            PlayRow(*this, t, *row);
            StageEffects(*this, t, rows.effectBase + n, 1);
            if (!air && n == 0)
                accessoryActionWindow = 5.0f;
            SetFloat(*this, 4, 0.0f);
            attackHold = 1;
            SetInt(*this, kLatch, 1);
            mAutoRangeAsked = 0;
            go(1);
            return eFrame::kOn;
        case 1: {
            bool ended = false;
            // With ended passed in, MotionStep reports the motion end and leaves the choice here:
            // the third air strike goes on to the hold without a hit, the others end the move.
            const eFrame f1 = MotionStep(*this, *row, &ended);
            if (!ended)
                return f1;
            if (air && n == 2) {
                step = 2;
                return eFrame::kOn;
            }
            EndMove(*this);
            return eFrame::kLeft;
        }
        case 2:
            row = &rows.hold[n];
            PlayRow(*this, t, *row, kFinisherHoldFlags);
            StageEffects(*this, t, kFinisherHoldEffect, 2);
            go(3);
            return eFrame::kOn;
        case 3:
            row = &rows.hold[n];
            // The motion end is tested first and moves on without damping; otherwise a lost target
            // cuts the hold short after this frame's damping.
            if (UpdateActionMotion() != 0) {
                step = 4;
                return eFrame::kOn;
            }
            Damp(*this, eDamp::kAirAlways);
            if (TargetGone(mAttackTarget))
                step = 4;
            return eFrame::kOn;
        case 4:
            row = &rows.closing[n];
            // Played directly because PlayRow has a fixed blend of 6 and the closing has to follow
            // the hold with none. That is why the code is sent separately on the next line.
            Play(*this, row->motion, row->seq, 0.0f, kFinisherCloseFlags);
            t.SendCode(row->code);
            mAutoRangeAsked = 0;
            go(5);
            return eFrame::kOn;
        case 5:
            row = &rows.closing[n];
            return MotionStep(*this, *row);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    RootMotionUnlessNear(*this);
    FaceObject(mAttackTarget, 0);
    TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    // After the steps, so a hit found now changes the step for the next call and this frame still
    // finishes as a strike.
    LatchFirstHit(*this, kLatch);
    HoldWhileA30(*this, t);
    if (!air && own_moves::A(*this, code18::kPulseWindowA)) {
        PlaySe(kStrikeCue, static_cast<int>(code18::kCues), 1, 0);
        Vib(*this, 0.5f, 10);
    }
    if (AnyAttackHit() != 0) {
        mNoAttackTimer = row->hitTimer;
        HitVibration(0);
    }
}
