// The three-hit strings of hand weapon code 18: 215 and 222 on the ground,
// 216 and 223 in the air, whose third hit dives and lands.

#include "player/action/code18/Code18Set.h"

#include <algorithm>

namespace code18 {

namespace {

constexpr float kAccessoryWindow = 5.0f;
// Slot numbers for Float and SetFloat, not amounts: the dive's time is counted up in slot 1, and
// the landing's shake is counted down in slot 3.
constexpr int kAirTime = 1;
constexpr int kLandingShake = 3;
constexpr float kLandingShakeFrames = 10.0f;
constexpr std::uint32_t kDiveFlags = 0x40;
constexpr int kDiveStep = 2;

struct cStringRows {
    cCode18Row hits[3];
    // The third air hit's dive and landing (motion kNone: none).
    cCode18Row dive;
    cCode18Row landing;
    // Factor on mGravity for the dive's vertical velocity, so its sign sets the direction: with a
    // gravity of 0.01, 216's -60 gives -0.6 and 223's -15 gives -0.15.
    float diveSpeed;
    float diveBlend;
};

const cCode18Row kNoRow{};

// The codes run on into 216: 0 to 2 here, 3 to 5 for the air hits, 6 for the dive and 7 for the
// landing.
const cStringRows k215{
    {{0x820, 1, {P(kWp0049, 1), DA(kWp0049, 1, 3)}, 0, eDamp::kGround, 0, Code18ChargedShot, 3.0f, kVibA18},
     {0x821, 1, {P(kWp0049, 2), DA(kWp0049, 1, 3)}, 1, eDamp::kGround, 0, Code18ChargedShot, 3.0f, kVibA18},
     {0x822, 1, {P(kWp0049, 3), DA(kWp0049, 3, 3)}, 2, eDamp::kGround, 0, Code18ChargedShot, 3.0f, kVibA18}},
    kNoRow, kNoRow, 0.0f, 0.0f};
const cStringRows k216{
    {{0x823, 1, {P0(kWp0049, 4), DA(kWp0049, 4, 3)}, 3, eDamp::kAir, 0, Code18ChargedShot, 2.0f},
     {0x824, 1, {P0(kWp0049, 5), DA(kWp0049, 5, 3)}, 4, eDamp::kAir, 0, Code18ChargedShot, 2.0f},
     {0x825, 1, {P0(kWp0049, 6, 2), DA(kWp0049, 6, 3)}, 5, eDamp::kAir, 0, Code18ChargedShot, 2.0f}},
    {0x826, 1, {}, 6, eDamp::kAir, 0, Code18ChargedShot, 2.0f},
    {0x827, 1, {P(kWp0049, 7), DA(kWp0049, 7, 3)}, 7, eDamp::kGround, 0, Code18ChargedShot, 2.0f},
    -60.0f, 6.0f};
const cStringRows k222{
    {{0x850, 1, {P(kWp004c, 0), DA(kWp004c, 0, 3)}, 14, eDamp::kGround, 0, Code18ChargedShot, 3.0f, kVibA20 | kVibA21},
     {0x851, 1, {P(kWp004c, 1), DA(kWp004c, 1, 3), DB(kWp004c, 2, 4)}, 15, eDamp::kGround, 0, Code18ChargedShot, 3.0f,
      kVibA20 | kVibA21},
     {0x852, 1, {P(kWp004c, 3), DA(kWp004c, 3, 3), DB(kWp004c, 4, 4)}, 16, eDamp::kGround, 0, Code18ChargedShot, 3.0f,
      kVibA20 | kVibA21}},
    kNoRow, kNoRow, 0.0f, 0.0f};
// Unlike 216, the dive has kNone as its code, and the landing repeats code 19 of the third hit.
const cStringRows k223{
    {{0x853, 1, {P0(kWp004c, 5), DA(kWp004c, 5, 3)}, 17, eDamp::kAirAlways, 0, Code18ChargedShot, 2.0f,
      kVibA20 | kVibA21},
     {0x854, 1, {P0(kWp004c, 6), DA(kWp004c, 6, 3), DB(kWp004c, 7, 4)}, 18, eDamp::kAirAlways, 0, Code18ChargedShot,
      2.0f, kVibA20 | kVibA21},
     {0x855, 1,
      {DA(kWp004c, 15, 3, 2), DA(kWp004c, 12, 3, 2), DA(kWp004c, 13, 3, 2), DB(kWp004c, 15, 4, 2),
       DB(kWp004c, 12, 4, 2), DB(kWp004c, 13, 4, 2)},
      19, eDamp::kAir, 0, Code18ChargedShot, 2.0f, kVibA20 | kVibA21}},
    {0x856, 1, {}, kNone, eDamp::kAir, 0, Code18ChargedShot, 2.0f, kVibA20 | kVibA21},
    {0x857, 1, {P(kWp004c, 14), DA(kWp004c, 14, 3), DB(kWp004c, 14, 4)}, 19, eDamp::kGround, 0, Code18ChargedShot,
     2.0f, kVibA20 | kVibA21},
    -15.0f, 0.0f};

// Any action other than the three cases gets 215's table, so callers can index the result without
// a check.
const cStringRows& RowsOf(int action)
{
    switch (action) {
    case Code18AirString:
        return k216;
    case Code18GroundStringB:
        return k222;
    case Code18AirStringB:
        return k223;
    default:
        return k215;
    }
}

} // namespace

// The row a string hit plays (tests and the benchmark read it).
const cCode18Row& StringRow(int action, int parameter) { return RowsOf(action).hits[std::clamp(parameter, 0, 2)]; }

} // namespace code18

using namespace code18;
using own_moves::eFrame;

// 215, 216, 222, 223: a hit per parameter; the air third hit dives
// (steps 2-3), lands (4-5) and plays out with the hold follow-up.
void pl0000::ExecCode18String()
{
    RaiseMarks(*this);
    cHandSlotTarget t(*this);
    const cStringRows& rows = RowsOf(action);
    // Keeps the index inside hits: a parameter of 5 plays the third hit, -1 the first.
    const int n = std::clamp(parameter, 0, 2);
    const bool dives = rows.dive.motion != kNone && n == 2;
    // The row follows the step the frame starts in: for a diving third hit, steps 0 and 1 use the
    // hit, 2 and 3 the dive, 4 and up the landing. Steps 2 and 4 set it again, so that Tail gets
    // the row of the step that has just run.
    const cCode18Row* row = step >= 4 && dives ? &rows.landing : step >= 2 && dives ? &rows.dive : &rows.hits[n];
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            StartStep(*this, t, rows.hits[n]);
            if (action == Code18GroundString && n == 0)
                accessoryActionWindow = kAccessoryWindow;
            SetFloat(*this, kAirTime, 0.0f);
            go(1);
            return eFrame::kOn;
        case 1: {
            bool ended = false;
            // A diving hit passes a pointer to learn of the motion's end and go on to step 2; the
            // other hits pass null and have no further step.
            const eFrame f1 = MotionStep(*this, *row, dives ? &ended : nullptr);
            if (ended)
                step = kDiveStep;
            return f1;
        }
        case 2:
            row = &rows.dive;
            mPauseWindowAlt = 1;
            TurnForAttack(0);
            // Play is called directly because the dive needs its own blend and flags, which is why
            // the code has to be sent separately below.
            Play(*this, rows.dive.motion, rows.dive.seq, rows.diveBlend, kDiveFlags);
            t.SendCode(rows.dive.code);
            mVelocity.y = mGravity * rows.diveSpeed;
            go(3);
            return eFrame::kOn;
        case 3:
            SetFloat(*this, kAirTime, Float(*this, kAirTime) + timeScale);
            UpdateActionMotion();
            // The motion's result is ignored and no next step is set here, so the dive does not
            // end with its motion.
            return eFrame::kOn;
        case 4:
            row = &rows.landing;
            mPauseWindowAlt = 1;
            TurnForAttack(0);
            // Only 216 shakes on landing. 223 clears the slot, because step 5 would otherwise
            // shake for whatever value was left in it.
            if (action == Code18AirString) {
                motion.SetEffectFadeFrames(kLandingShakeFrames);
                SetFloat(*this, kLandingShake, kLandingShakeFrames);
            } else {
                SetFloat(*this, kLandingShake, 0.0f);
            }
            PlayRow(*this, t, rows.landing);
            attackHold = 1;
            mAutoRangeAsked = 0;
            go(5);
            return eFrame::kOn;
        case 5:
            // Counts down in scaled time: 10 lasts ten frames at a timeScale of 1 and twenty at
            // 0.5. The lower bound of 0 stops the countdown from going negative.
            if (Float(*this, kLandingShake) > 0.0f) {
                SetFloat(*this, kLandingShake, std::max(Float(*this, kLandingShake) - timeScale, 0.0f));
                Vib(*this, 1.0f, 2);
            }
            return MotionStep(*this, rows.landing);
        default:
            return eFrame::kOn;
        }
    });
    // The move has been left, so the tail must not act on the player any more.
    if (f == eFrame::kLeft)
        return;
    Tail(*this, t, *row);
}
