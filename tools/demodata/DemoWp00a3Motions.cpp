/*
 * Makes the motions of the wp00a3 strikes from one table: a row gives a motion's number, length
 * and looping, and which flag windows and hit its sequence holds. For each row the sequence is put
 * together first, then handed with a bare motion to the shared member writer. The timings follow
 * from the row's frame count, so a changed length moves the windows tied to the motion's end with
 * it.
 */
#include "demodata/DemoWp00a3Motions.h"

#include "demodata/DemoMotionRows.h"

#include "fixtures/FixtureCache.h"
#include "fixtures/motion/SeqWriter.h"


namespace demodata {

namespace {

// Flags are numbered from the top bit down: Bit(0) is 0x80000000 and Bit(4) is 0x08000000. `n`
// must be 0 to 31.
constexpr std::uint32_t Bit(int n) { return 0x80000000u >> n; }

// The windows a row can ask for. A and B below are the first and second flag words of a window,
// and the number after the letter is the argument of Bit. kNoWindow must stay zero, because the
// slots a row leaves out are zero-filled.
enum eWindow : std::uint8_t {
    kNoWindow,
    kCancel,   // A4, A5, A19 from frame 14 to the end
    kExit,     // A6 over the last 4 frames
    kEndLate,  // A2 from two thirds on
    kLunge,    // B0 from frame 2
    kProps,    // A25 over frames 6-8
};

struct cMotionRow {
    int number;
    // Also the end of the flag windows that run to the motion's end.
    int frames;
    bool loop;
    eWindow windows[3];
    // Adds the one strike window that SequenceOf defines, the same for every row but for its end.
    bool hit;
    int sequences;  // "_0" .. (0: no sequence)
};

constexpr int kF = kWp00a3StrikeFrames;
// The members come out in the order of these rows. A row has room for three windows; their order
// only sets the order in which they are written.
constexpr cMotionRow kRows[] = {
    // 195 and 196: the four string hits on the ground and in the air
    {0x490, kF, false, {kCancel, kEndLate}, true, 1},
    {0x491, kF, false, {kCancel, kEndLate}, true, 1},
    {0x492, kF, false, {kCancel, kEndLate}, true, 1},
    {0x493, kF, false, {kCancel, kEndLate}, true, 1},
    {0x4b0, kF, false, {kCancel}, true, 1},
    {0x4b1, kF, false, {kCancel}, true, 1},
    {0x4b2, kF, false, {kCancel}, true, 1},
    {0x4b3, kF, false, {kCancel}, true, 1},
    // 197 and 198: opening, mash loop, weak and strong finishers
    {0x494, 10, false, {}, false, 1},
    {0x495, kWp00a3FlurryLoopFrames, false, {kExit}, false, 1},
    {0x496, 20, false, {kEndLate}, true, 1},
    {0x497, 20, false, {kEndLate}, true, 1},
    {0x4b4, 10, false, {}, false, 1},
    {0x4b5, kWp00a3FlurryLoopFrames, false, {kExit}, false, 1},
    {0x4b6, 20, false, {}, true, 1},
    {0x4b7, 20, false, {}, true, 1},
    // 199-203, 205, 207, 210, 211: the single strikes (the throw at A6)
    {0x498, kF, false, {kExit, kEndLate}, true, 1},
    {0x4b8, kF, false, {kExit}, true, 1},
    {0x499, 16, false, {kEndLate}, false, 1},
    {0x4b9, 16, false, {}, false, 1},
    {0x49a, kF, false, {kCancel, kEndLate, kProps}, true, 1},
    {0x49b, kF, false, {kCancel, kEndLate, kProps}, true, 1},
    {0x49f, kF, false, {kCancel, kLunge, kEndLate}, true, 1},
    {0x4a3, kF, false, {kCancel, kEndLate}, true, 1},
    {0x4c3, kF, false, {kCancel}, true, 1},
    // 204 and 206: the hang, the fall (looped), the landing
    {0x4ba, 10, false, {}, false, 1},
    {0x4bd, 10, false, {}, false, 1},
    {0x4bb, 20, true, {}, true, 1},
    {0x4bc, 16, false, {kEndLate}, true, 1},
    // 208 and 209: opening, charge loop, finisher
    {0x4a0, 8, false, {}, false, 1},
    {0x4a1, 30, true, {}, true, 1},
    {0x4a2, 16, false, {kEndLate}, true, 1},
    {0x4c0, 8, false, {}, false, 1},
    {0x4c1, 30, true, {}, true, 1},
    {0x4c2, 16, false, {}, true, 1},
    // 212 and 213: charge opening and loop, release, recovery
    {0x4ac, kWp00a3ChargeOpeningFrames, false, {}, false, 0},
    {0x4ad, 20, true, {}, false, 0},
    {0x4a4, 10, false, {}, false, 0},
    {0x4a5, 16, false, {kEndLate}, false, 1},
    // 214: approach, mash loop, finisher
    {0x4a6, 20, false, {}, false, 1},
    {0x4a7, 30, false, {}, true, 1},
    {0x4a9, 20, false, {}, true, 1},
};


// Appends at most one window to the sequence. `last` is the motion's frame count, and the windows
// that count back from it need a motion long enough: kExit on one under 4 frames would start below
// zero.
void AddWindow(fixtures::SeqSpec& seq, eWindow w, float last)
{
    switch (w) {
    case kNoWindow:
        break;
    case kCancel:
        seq.flagWindows.push_back({kWp00a3CancelFrom, last, Bit(4) | Bit(5) | Bit(19), 0});
        break;
    case kExit:
        seq.flagWindows.push_back({last - 4.0f, last, Bit(6), 0});
        break;
    case kEndLate:
        // For 20 frames this runs from about 13.3 to 20, for 16 from about 10.7 to 16.
        seq.flagWindows.push_back({last * 2.0f / 3.0f, last, Bit(2), 0});
        break;
    case kLunge:
        seq.flagWindows.push_back({2.0f, last, 0, Bit(0)});
        // The one window that sets the second word and leaves the first at 0.
        break;
    case kProps:
        seq.flagWindows.push_back({6.0f, 8.0f, Bit(25), 0});
        break;
    }
}

fixtures::Bytes SequenceOf(const cMotionRow& m)
{
    fixtures::SeqSpec seq;
    const float last = static_cast<float>(m.frames);
    for (eWindow w : m.windows)
        AddWindow(seq, w, last);
    if (m.hit) {
        fixtures::SeqWindowSpec strike;
        strike.start = 4.0f;
        // Cut to the motion's length: a 10-frame motion would end its strike at 10, one of 20
        // frames at 12. A row with a hit needs more than 4 frames, or the window would end no
        // later than it starts.
        strike.end = last < 12.0f ? last : 12.0f;
        strike.kind = 1;
        strike.bone = 12;
        strike.size[0] = 1.0f;
        seq.windows.push_back(strike);
    }
    return fixtures::WriteSeq(seq);
}

} // namespace

std::vector<fixtures::DatMember> Wp00a3MotionMembers()
{
    // The function given here captures nothing and reads only the constant table, so its result is
    // the same whenever it runs.
    return fixtures::MadeOnce([] {
        std::vector<fixtures::DatMember> members;
        // A sequence is built for rows with a count of 0 too; the count passed last tells the
        // writer how many to add.
        for (const cMotionRow& m : kRows)
            AddMotionMembers(members, m.number, BareMotion(m.frames, m.loop), SequenceOf(m), m.sequences);
        return members;
    });
}

} // namespace demodata
