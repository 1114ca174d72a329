/*
 * Turns one table of motions into pack members. A row names its pack, number, length and up to
 * three kinds of flag window; ReachMembersOf picks the rows of one pack and writes a motion for
 * each, plus a sequence where the row asks for one. AddReachWindow changes each kind of window
 * into frame ranges with bits of word A. The three public functions differ only in the pack they
 * ask for, so a new motion needs only a new row.
 */
#include "demodata/DemoReachMotions.h"

#include "demodata/DemoMotionRows.h"

#include "fixtures/FixtureCache.h"
#include "fixtures/motion/SeqWriter.h"

#include <cstdio>
#include <cstring>

namespace demodata {

namespace {

// Bits are numbered from the top: A0 is 0x80000000, A6 is 0x02000000 and A31 is 1. The number must
// stay within 0 to 31, as a wider shift is undefined.
constexpr std::uint32_t BitA(int n) { return 0x80000000u >> n; }

// The windows of a row, as bit sets of word A over fractions of the
// motion or fixed frames.
enum eReachWindow : std::uint8_t {
    // This must keep the value 0: a row that lists fewer than three windows has the rest filled
    // with zero, and those entries must add nothing.
    kNone,
    kCatch,    // A6 over the catch frames
    kTail,     // A4, A5, A19 from the cancel frame; A2 from the end frame
    kSwing,    // A23 over the strike frames
    kFlight,   // A14 over the whole motion
    kThrow,    // A2 over the first half, A4 over the second
    kRelease,  // A6 over the middle third
    kSwingProp, // A23 and the special prop's A25 over the strike frames
};

// One motion of the set. The pack is compared by its text, the number is written in hex into the
// member names, and the windows count only when sequence is true.
struct cReachMotion {
    const char* pack;
    int number;
    int frames;
    bool loop;
    eReachWindow windows[3];
    bool sequence;
};

constexpr char kReachSet[] = "wp00ab.dat";
constexpr char kReachPair[] = "em000e.dat";
constexpr char kReachOwn[] = "pl0010.dat";
constexpr int kReachShort = 12;

// Row 0x190 shows the whole path: 24 frames give "pl0010_190.mot", and its sequence
// "pl0010_190_0.seq" holds A6 over 6..12, A4, A5 and A19 over 16..24, A2 over 20..24, and A23 with
// A25 over 4..12. The rows without a sequence list no windows. A row with a sequence but an empty
// list still gets its sequence member, just with no flag windows in it.
constexpr cReachMotion kReachMotions[] = {
    // 116 and 117: the string hits with their two aim layers
    {kReachSet, 0x190, kReachHitFrames, false, {kCatch, kTail, kSwingProp}, true},
    {kReachSet, 0x194, kReachHitFrames, false, {}, false},
    {kReachSet, 0x195, kReachHitFrames, false, {}, false},
    {kReachSet, 0x197, kReachHitFrames, false, {kCatch, kTail, kSwing}, true},
    {kReachSet, 0x198, kReachHitFrames, false, {}, false},
    {kReachSet, 0x199, kReachHitFrames, false, {}, false},
    {kReachSet, 0x19a, kReachHitFrames, false, {kCatch, kTail, kSwing}, true},
    {kReachSet, 0x19b, kReachHitFrames, false, {}, false},
    {kReachSet, 0x19c, kReachHitFrames, false, {}, false},
    {kReachSet, 0x1a0, kReachHitFrames, false, {kCatch, kTail, kSwing}, true},
    {kReachSet, 0x1a1, kReachHitFrames, false, {}, false},
    {kReachSet, 0x1a2, kReachHitFrames, false, {}, false},
    {kReachSet, 0x1a6, kReachHitFrames, false, {kCatch, kTail, kSwing}, true},
    {kReachSet, 0x1a7, kReachHitFrames, false, {}, false},
    {kReachSet, 0x1a8, kReachHitFrames, false, {}, false},
    {kReachSet, 0x1a9, kReachHitFrames, false, {kCatch, kTail, kSwing}, true},
    {kReachSet, 0x1aa, kReachHitFrames, false, {}, false},
    {kReachSet, 0x1ab, kReachHitFrames, false, {}, false},
    // 118: opening, loop, finisher
    {kReachSet, 0x19d, kReachShort, false, {}, true},
    {kReachSet, 0x19e, kReachShort * 2, false, {}, true},
    {kReachSet, 0x19f, kReachHitFrames, false, {kCatch, kTail}, true},
    // 119: the rising strike
    {kReachSet, 0x1b0, kReachHitFrames, false, {kCatch, kTail}, true},
    // 120-123: the single strikes; 125: the leap
    {kReachSet, 0x1b4, kReachHitFrames, false, {kTail}, true},
    {kReachSet, 0x1be, kReachHitFrames, false, {kTail}, true},
    {kReachSet, 0x1bf, kReachHitFrames, false, {kTail}, true},
    {kReachSet, 0x2bc, kReachHitFrames, false, {kTail}, true},
    {kReachSet, 0x192, kReachHitFrames, false, {kRelease}, true},
    {kReachSet, 0x1b2, kReachHitFrames, false, {kRelease}, true},
    // 124: opening, swing, the two throws
    {kReachSet, 0x1b5, kReachShort, false, {}, true},
    {kReachSet, 0x1b6, kReachSwingFrames, false, {kThrow}, true},
    {kReachSet, 0x1b7, kReachHitFrames, false, {kRelease, kTail}, true},
    {kReachSet, 0x1b8, kReachHitFrames, false, {kRelease, kTail}, true},
    // 126 and 127: the pull with its layers, the elevated pull
    {kReachSet, 0x191, 30, false, {kTail}, true},
    {kReachSet, 0x193, 30, false, {}, false},
    {kReachSet, 0x196, 30, false, {}, false},
    {kReachSet, 0x1a3, 30, false, {kTail}, true},
    {kReachSet, 0x1a4, 30, false, {}, false},
    {kReachSet, 0x1a5, 30, false, {}, false},
    {kReachSet, 0x1b1, 30, false, {kTail}, true},
    // 128: flight, rise, release by class
    {kReachSet, 0x2b0, kReachShort, false, {kFlight}, true},
    {kReachSet, 0x2b1, kReachShort, false, {kFlight}, true},
    {kReachSet, 0x2b2, kReachShort, false, {kFlight}, true},
    {kReachSet, 0x2b3, kReachShort, false, {}, true},
    {kReachSet, 0x2b4, kReachShort, false, {}, true},
    {kReachSet, 0x2b5, kReachShort, false, {}, true},
    {kReachSet, 0x2b6, 40, false, {kTail}, true},
    {kReachSet, 0x2b7, 40, false, {kTail}, true},
    {kReachSet, 0x2b8, 40, false, {kTail}, true},
    // 129 and 130: the strings after a catch
    {kReachSet, 0x1ba, kReachHitFrames, false, {kTail}, true},
    {kReachSet, 0x1bb, kReachHitFrames, false, {kTail}, true},
    {kReachSet, 0x1bc, kReachHitFrames, false, {kTail}, true},
    {kReachSet, 0x1bd, kReachHitFrames, false, {kTail}, true},
    {kReachSet, 0x1ac, kReachHitFrames, false, {kTail}, true},
    {kReachSet, 0x1ad, kReachHitFrames, false, {kTail}, true},
    {kReachSet, 0x1ae, kReachHitFrames, false, {kTail}, true},
    {kReachSet, 0x1af, kReachHitFrames, false, {kTail}, true},
    {kReachOwn, 0x121, kReachShort, false, {}, true},
    {kReachOwn, 0x123, kReachShort, false, {}, true},
    {kReachOwn, 0x125, kReachShort, false, {}, true},
    {kReachOwn, 0x127, kReachShort, false, {}, true},
    // 131: the paired lead-in, the mash (its A6 pulse every 30 frames
    // from the release window), the release
    {kReachPair, 0x560, 20, false, {}, true},
    {kReachPair, 0x561, 30, true, {kRelease}, true},
    {kReachPair, 0x562, 40, false, {kRelease, kTail}, true},
};

// Adds the ranges of one kind to the sequence; last is the motion's length in frames. Kinds may
// overlap, since each range is a separate entry.
void AddReachWindow(fixtures::SeqSpec& seq, eReachWindow w, float last)
{
    switch (w) {
    case kNone:
        break;
    case kCatch:
        // These frames are fixed and not fitted to the length, so a row with kCatch must last at
        // least 12 frames; the same holds for the two swing kinds, which also end at 12.
        seq.flagWindows.push_back({kReachCatchFrom, kReachCatchTo, BitA(6), 0});
        break;
    case kTail:
        // A motion too short for the fixed start frame opens the window at a fraction of its
        // length instead, so the range never starts at or after its end. With 16 frames the cancel
        // window would open at 9.6 and the end window at 12.8. The kTail rows of the table last 24
        // frames or more and so use the fixed 16 and 20.
        seq.flagWindows.push_back({kReachCancelFrom < last ? kReachCancelFrom : last * 0.6f, last,
                                   BitA(4) | BitA(5) | BitA(19), 0});
        seq.flagWindows.push_back({kReachEndFrom < last ? kReachEndFrom : last * 0.8f, last, BitA(2), 0});
        break;
    case kSwing:
        seq.flagWindows.push_back({4.0f, 12.0f, BitA(23), 0});
        break;
    case kSwingProp:
        seq.flagWindows.push_back({4.0f, 12.0f, BitA(23) | BitA(25), 0});
        break;
    case kFlight:
        seq.flagWindows.push_back({0.0f, last, BitA(14), 0});
        break;
    case kThrow:
        // The halves meet without a gap: the 16 frame swing has A2 over 0..8 and A4 over 8..16.
        seq.flagWindows.push_back({0.0f, last / 2.0f, BitA(2), 0});
        seq.flagWindows.push_back({last / 2.0f, last, BitA(4), 0});
        break;
    case kRelease:
        // The window scales with the motion: 24 frames give 8..16, and the looping mash of 30
        // frames gives 10..20.
        seq.flagWindows.push_back({last / 3.0f, last * 2.0f / 3.0f, BitA(6), 0});
        break;
    }
}

// Keeps the table's order and puts a motion's sequence right behind it. A pack name that matches
// no row gives an empty list.
std::vector<fixtures::DatMember> ReachMembersOf(const char* pack)
{
    std::vector<fixtures::DatMember> members;
    char name[32];
    for (const cReachMotion& m : kReachMotions) {
        if (std::strcmp(m.pack, pack) != 0)
            continue;
        // The prefix is "pl0010_" for all three packs, also for the members that go into
        // "wp00ab.dat" and "em000e.dat".
        std::snprintf(name, sizeof(name), "pl0010_%03x.mot", static_cast<unsigned>(m.number));
        members.push_back({name, "mot", BareMotion(m.frames, m.loop)});
        if (!m.sequence)
            continue;
        fixtures::SeqSpec seq;
        for (eReachWindow w : m.windows)
            AddReachWindow(seq, w, static_cast<float>(m.frames));
        std::snprintf(name, sizeof(name), "pl0010_%03x_0.seq", static_cast<unsigned>(m.number));
        members.push_back({name, "seq", fixtures::WriteSeq(seq)});
    }
    return members;
}

} // namespace

std::vector<fixtures::DatMember> ReachMotionMembers()
{
    return fixtures::MadeOnce([] { return ReachMembersOf(kReachSet); });
}
// This picks the three paired rows 0x560 to 0x562, and the next one the four landings 0x121,
// 0x123, 0x125 and 0x127.
std::vector<fixtures::DatMember> ReachPairMotionMembers() { return ReachMembersOf(kReachPair); }
std::vector<fixtures::DatMember> ReachOwnMotionMembers() { return ReachMembersOf(kReachOwn); }

} // namespace demodata
