#include "demodata/DemoCode6Motions.h"

#include "demodata/DemoMotionRows.h"

#include "fixtures/FixtureCache.h"
#include "fixtures/motion/SeqWriter.h"

#include <span>

namespace demodata {

namespace {

constexpr std::uint32_t Code6Bit(int n) { return 0x80000000u >> n; }

enum class eCode6Role : std::uint8_t {
    kOpening,   // A6 over the last frames, a strike
    kFireStart, // a strike
    kLoop,      // looped, no sequence
    kFinisher,  // A2 from two thirds on (ground), a strike
    kAirFinisher,
    kSwitch,    // the long opening of a form switch (played from frame 40)
    kSwitchLoop,
    // 155-163: the launcher's opening (B18, the rise, from its third frame
    // to its end, A6 at its end), the technique-8 middle (a long strike), the
    // offered hold's loop (looped, B3 and B4 fire the hand slots).
    kRiseOpening,
    kMiddle,
    kHoldLoop,
    kRushLoop,  // looped; a strike, A6 over its last frames
    kPair,      // a strike, A6 over its middle (the extra hits)
    kHoldApproach, // 163's approach: a strike, as long as its blend
};

struct cCode6Motion {
    int number;
    eCode6Role role;
    int sequences;
};

using R = eCode6Role;
constexpr cCode6Motion kHandRows[] = {
    // 132: openings, firing starts, loops, finishers
    {0x2c0, R::kOpening, 2}, {0x2c1, R::kOpening, 2}, {0x2c2, R::kOpening, 2},
    {0x2c5, R::kFireStart, 1}, {0x2c6, R::kFireStart, 1}, {0x2c9, R::kFireStart, 1},
    {0x2c3, R::kLoop, 0}, {0x2c7, R::kLoop, 0}, {0x2ca, R::kLoop, 0},
    {0x2c4, R::kFinisher, 1}, {0x2c8, R::kFinisher, 1}, {0x2cb, R::kFinisher, 1},
    // 133
    {0x2e0, R::kOpening, 2}, {0x2e1, R::kOpening, 2}, {0x2e2, R::kOpening, 2},
    {0x2e3, R::kFireStart, 1}, {0x2e6, R::kFireStart, 1}, {0x2e9, R::kFireStart, 1},
    {0x2e4, R::kLoop, 0}, {0x2e7, R::kLoop, 0}, {0x2ea, R::kLoop, 0},
    {0x2e5, R::kAirFinisher, 1}, {0x2e8, R::kAirFinisher, 1}, {0x2eb, R::kAirFinisher, 1},
    // 134: opening, spin, closing
    {0x2f0, R::kSwitch, 2}, {0x2f1, R::kSwitchLoop, 2}, {0x2f2, R::kAirFinisher, 1},
    // 155: openings (ground, air), second motions, held follow-up, firing,
    // finisher
    {0x2cd, R::kRiseOpening, 2}, {0x2ed, R::kRiseOpening, 2}, {0x2ee, R::kOpening, 2}, {0x2ce, R::kOpening, 2},
    {0x2dd, R::kFireStart, 1}, {0x2de, R::kLoop, 0}, {0x2df, R::kFinisher, 1},
    // 156 and 157: opening, middle, third motion, held follow-up, firing,
    // finisher
    {0x2cc, R::kFireStart, 2}, {0x350, R::kMiddle, 2}, {0x351, R::kOpening, 2},
    {0x2fb, R::kFireStart, 1}, {0x2fc, R::kLoop, 0}, {0x2fd, R::kFinisher, 1},
    {0x2ec, R::kFireStart, 2}, {0x352, R::kMiddle, 2}, {0x353, R::kOpening, 2},
    {0x354, R::kFireStart, 1}, {0x355, R::kLoop, 0}, {0x356, R::kAirFinisher, 1},
    // 158 and 159: opening, held follow-up, firing, finisher
    {0x2f7, R::kOpening, 1}, {0x2f8, R::kFireStart, 1}, {0x2f9, R::kLoop, 0}, {0x2fa, R::kFinisher, 1},
    {0x2ef, R::kOpening, 1}, {0x357, R::kFireStart, 1}, {0x358, R::kLoop, 0}, {0x359, R::kAirFinisher, 1},
    // 163: approach, loop, finish
    {0x35a, R::kHoldApproach, 1}, {0x35b, R::kHoldLoop, 2}, {0x35c, R::kAirFinisher, 2},
    // The combined finisher of the rush and the flurry.
    {0x2f6, R::kPair, 2},
};
// In "pl0010.dat": the rushes (147, 148): opening, loop, light and strong
// finishers.
constexpr cCode6Motion kSharedRows[] = {
    {0x1ec, R::kOpening, 1}, {0x1ed, R::kRushLoop, 3}, {0x1ee, R::kFinisher, 1}, {0x1ef, R::kFinisher, 3},
    {0x12a, R::kOpening, 1}, {0x12b, R::kRushLoop, 3}, {0x12c, R::kAirFinisher, 1}, {0x12d, R::kAirFinisher, 3},
};
constexpr cCode6Motion kFootRows[] = {
    // 137
    {0x2d0, R::kOpening, 2}, {0x2d1, R::kOpening, 2}, {0x2d2, R::kOpening, 2},
    {0x2d3, R::kFireStart, 1}, {0x2d6, R::kFireStart, 1}, {0x2d9, R::kFireStart, 1},
    {0x2d4, R::kLoop, 0}, {0x2d7, R::kLoop, 0}, {0x2da, R::kLoop, 0},
    {0x2d5, R::kFinisher, 1}, {0x2d8, R::kFinisher, 1}, {0x2db, R::kFinisher, 1},
    // 135
    {0x2f3, R::kSwitch, 2}, {0x2f4, R::kSwitchLoop, 2}, {0x2f5, R::kAirFinisher, 1},
    // 141 with hand code 9: its firing motion
    {0x4aa, R::kLoop, 0},
};

int FramesOf(eCode6Role r)
{
    switch (r) {
    case R::kOpening: return kCode6OpeningFrames;
    case R::kFireStart: return kCode6FireStartFrames;
    case R::kLoop: return 40;
    case R::kFinisher:
    case R::kAirFinisher: return kCode6FinisherFrames;
    case R::kSwitch: return kCode6SwitchOpeningFrames;
    case R::kSwitchLoop: return 30;
    case R::kRiseOpening: return kCode6OpeningFrames;
    case R::kMiddle: return kCode6MiddleFrames;
    case R::kHoldLoop: return kCode6HoldLoopFrames;
    case R::kRushLoop: return kCode6RushLoopFrames;
    case R::kPair: return kCode6FinisherFrames;
    case R::kHoldApproach: return kCode6HoldApproachFrames;
    }
    return 1;
}

fixtures::Bytes Code6Sequence(eCode6Role r, int frames)
{
    fixtures::SeqSpec seq;
    const float last = static_cast<float>(frames);
    if (r == R::kOpening || r == R::kRiseOpening)
        seq.flagWindows.push_back({last - static_cast<float>(kCode6ExitFrames), last, Code6Bit(6), 0});
    if (r == R::kRiseOpening)
        seq.flagWindows.push_back({kCode6RiseFrom, last, 0, Code6Bit(18)});
    if (r == R::kHoldLoop)
        seq.flagWindows.push_back({kCode6ShotAt, kCode6ShotAt + 1.0f, 0, Code6Bit(3) | Code6Bit(4)});
    if (r == R::kFinisher)
        seq.flagWindows.push_back({last * 2.0f / 3.0f, last, Code6Bit(2), 0});
    if (r == R::kRushLoop)
        seq.flagWindows.push_back({last - static_cast<float>(kCode6ExitFrames), last, Code6Bit(6), 0});
    if (r == R::kPair)
        seq.flagWindows.push_back({2.0f, last - 2.0f, Code6Bit(6), 0});
    const bool strikes = r == R::kOpening || r == R::kFireStart || r == R::kFinisher || r == R::kAirFinisher ||
                         r == R::kRiseOpening || r == R::kMiddle || r == R::kRushLoop || r == R::kPair ||
                         r == R::kHoldApproach;
    if (strikes) {
        fixtures::SeqWindowSpec strike;
        strike.start = 2.0f;
        strike.end = last < 8.0f ? last : 8.0f;
        strike.kind = 1;
        strike.bone = 12;
        strike.size[0] = 1.0f;
        seq.windows.push_back(strike);
    }
    return fixtures::WriteSeq(seq);
}

std::vector<fixtures::DatMember> Code6Members(std::span<const cCode6Motion> rows)
{
    std::vector<fixtures::DatMember> members;
    for (const cCode6Motion& m : rows) {
        const int frames = FramesOf(m.role);
        const bool loop = m.role == R::kLoop || m.role == R::kHoldLoop || m.role == R::kRushLoop;
        AddMotionMembers(members, m.number, BareMotion(frames, loop), Code6Sequence(m.role, frames), m.sequences);
    }
    return members;
}

} // namespace

std::vector<fixtures::DatMember> Code6HandMotionMembers()
{
    return fixtures::MadeOnce([] { return Code6Members(kHandRows); });
}
std::vector<fixtures::DatMember> Code6FootMotionMembers()
{
    return fixtures::MadeOnce([] { return Code6Members(kFootRows); });
}
std::vector<fixtures::DatMember> Code6SharedMotionMembers()
{
    return fixtures::MadeOnce([] { return Code6Members(kSharedRows); });
}

std::vector<int> Code6HandEffects()
{
    return {10, 11, 12, 40, 41, 42, 50, 51, 54, 55, 60, 62, 70, 71, 72, 73,
            // the rush's shots and the combined finishers
            64, 65, 66, 67, 68, 118};
}
std::vector<int> Code6FootEffects()
{
    return {20, 21, 22, 52, 53, 56, 57, 61, 63, 80, 81, 82, 83, 87, 90, 91, 127, 134, 135,
            // the dives' openings and landings, the flurry's kicks, the foot
            // finishers' openings
            95, 96, 97, 98, 139, 140, 141, 142, 69, 119, 115, 159, 84, 85, 86, 89, 110, 111, 112, 113, 124, 125,
            126, 133, 154, 155, 156, 157};
}

} // namespace demodata
