/*
 * Turns tables of motion numbers into pack members. Each row gives a length, a loop flag and a
 * window kind; MembersOf walks a table and writes one "mot" for a number through BorrowedMotionOf
 * and one "seq" for each row through BorrowedSequenceOf. The window kind decides which flag
 * windows the sequence holds and whether it has a hit window. The public functions only choose the
 * table, and all but the gimmick one go through MadeOnce.
 */
#include "demodata/DemoBorrowedMotions.h"

#include "fixtures/FixtureCache.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "model/MotFile.h"

#include <cstdio>

namespace demodata {

namespace {

// Flags count from the top bit down: 0 is 0x80000000, 6 is 0x02000000 and 31 is 1. n must stay
// within 0 to 31, as a longer shift of a 32-bit value is undefined.
constexpr std::uint32_t BorrowedBit(int n) { return 0x80000000u >> n; }

// A flags go in the third value of a flag window and B flags in the fourth, both through
// BorrowedBit. A new kind needs its own case in BorrowedSequenceOf; without one its sequence would
// come out with no windows.
enum class eBorrowedWindow : std::uint8_t {
    kNone,
    kHit,     // A18 4-6, A6 8-12, B14 14-16, A4 16 on, A2 18 on, a hand hit 4-12
    kAirHit,  // kHit without A2 (air hits that play to their end)
    kPickup,  // B12 with B31 at 12, A2 24 on
    kLoop,    // a hand hit throughout (the spin's loop)
    kPlay,    // A2 from the middle
    kHeavy,   // kHit with B16 from 17 (the carry from the first hit)
    kThrow,   // B14 at 6-7 (the heavy throw), A2 from 16
    kLongA6,  // A6 throughout, a hand hit throughout
    kRing,    // A6 6-7 (the rings), B14 10-11, A2 16 on
    kHitPulse,  // kHit with A20 8-9 and A21 10-11
};

// One row makes one sequence. The number is printed as three hex digits in the member names, with
// the sequence number after it in the "seq" name; a row that leaves the latter out gets "_0.seq".
struct cBorrowedMotion {
    int number;
    int frames;
    bool loop;
    eBorrowedWindow window;
    int sequence = 0;  // "_N.seq"
};

// 820-822 and 823-825 differ only in A2: the first three open it from frame 18, the other three
// have no A2 window.
constexpr cBorrowedMotion kWeaponMotions[] = {
    {0x820, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x821, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x822, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x823, kBorrowedHitFrames, false, eBorrowedWindow::kAirHit},
    {0x824, kBorrowedHitFrames, false, eBorrowedWindow::kAirHit},
    {0x825, kBorrowedHitFrames, false, eBorrowedWindow::kAirHit},
    {0x826, 30, true, eBorrowedWindow::kNone},
    {0x827, 20, false, eBorrowedWindow::kHit},
    {0x828, 16, false, eBorrowedWindow::kNone},
    {0x829, 16, false, eBorrowedWindow::kNone},
    {0x82a, 16, false, eBorrowedWindow::kPlay},
};

// 0x160 is the one row here with a sequence number of its own, so it is packed as "pl0010_160.mot"
// with "pl0010_160_6.seq".
constexpr cBorrowedMotion kOwnMotions[] = {
    {0x00a, kPickupFrames, false, eBorrowedWindow::kPickup},
    {0x00b, 20, true, eBorrowedWindow::kLoop},
    {0x064, 16, false, eBorrowedWindow::kPlay},
    {0x840, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x841, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x842, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x843, kBorrowedHitFrames, false, eBorrowedWindow::kAirHit},
    {0x844, kBorrowedHitFrames, false, eBorrowedWindow::kAirHit},
    {0x845, kBorrowedHitFrames, false, eBorrowedWindow::kAirHit},
    // 251: opening, lunge, finisher
    {0x846, 16, false, eBorrowedWindow::kHit},
    {0x847, 20, true, eBorrowedWindow::kLoop},
    {0x848, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    // 274's throw
    {0x160, kBorrowedHitFrames, false, eBorrowedWindow::kHit, 6},
};

// The two 0x804 rows give one motion with two sequences and must stay next to each other.
// MembersOf compares a number only with the row before it, so a row between them would pack
// "pl0010_804.mot" twice.
constexpr cBorrowedMotion kHeavyMotions[] = {
    {0x800, kBorrowedHitFrames, false, eBorrowedWindow::kHeavy},
    {0x801, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x802, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x806, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x807, 16, false, eBorrowedWindow::kNone},
    {0x808, 16, false, eBorrowedWindow::kNone},
    {0x809, 16, false, eBorrowedWindow::kNone},
    {0x803, 30, true, eBorrowedWindow::kNone},
    {0x804, 16, false, eBorrowedWindow::kThrow},
    {0x804, 16, false, eBorrowedWindow::kThrow, 1},
    {0x805, 20, false, eBorrowedWindow::kPlay},
    {0x80a, 16, false, eBorrowedWindow::kNone},
    {0x80b, 16, false, eBorrowedWindow::kNone},
    {0x80c, 16, false, eBorrowedWindow::kNone},
    {0x80d, 16, false, eBorrowedWindow::kNone},
    // 270's wind-up, loop and release
    {0x890, 12, false, eBorrowedWindow::kNone},
    {0x891, 30, false, eBorrowedWindow::kNone},
    {0x892, 20, false, eBorrowedWindow::kRing},
    // 272 and 273: wind-up, loop, strike, the drift's loop, the finish
    {0x893, 12, false, eBorrowedWindow::kNone},
    {0x894, 8, true, eBorrowedWindow::kNone},
    {0x895, 20, false, eBorrowedWindow::kRing},
    {0x896, 12, false, eBorrowedWindow::kNone},
    {0x897, 30, false, eBorrowedWindow::kNone},
    {0x899, 12, false, eBorrowedWindow::kNone},
    {0x89a, 8, true, eBorrowedWindow::kNone},
    {0x89b, 20, false, eBorrowedWindow::kRing},
};

// 253 and 254: the strikes, the holds they carry into, the closings.
constexpr cBorrowedMotion kWp0170Motions[] = {
    {0x8b0, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x8b1, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x8b2, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x8b3, kBorrowedHitFrames, false, eBorrowedWindow::kAirHit},
    {0x8b4, kBorrowedHitFrames, false, eBorrowedWindow::kAirHit},
    {0x8b5, kBorrowedHitFrames, false, eBorrowedWindow::kAirHit},
    {0x8c0, 30, false, eBorrowedWindow::kNone},
    {0x8c1, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x8c2, 30, false, eBorrowedWindow::kNone},
    {0x8c3, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x8c4, 30, false, eBorrowedWindow::kNone},
    {0x8c5, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x8c6, 30, false, eBorrowedWindow::kNone},
    {0x8c7, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x8c8, 30, false, eBorrowedWindow::kNone},
    {0x8c9, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x8ca, 30, false, eBorrowedWindow::kNone},
    {0x8cb, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
};

// The one looping row, 0x813, has no windows; of the rows that hit, only 0x812 lacks A2.
constexpr cBorrowedMotion kShieldMotions[] = {
    {0x810, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x812, kBorrowedHitFrames, false, eBorrowedWindow::kAirHit},
    {0x813, 30, true, eBorrowedWindow::kNone},
    {0x814, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x815, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x816, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x817, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x818, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
};

// 880-884 and 885-889 match row for row in length, loop flag and windows. The fifth of each has 10
// frames of kPlay, so its A2 opens from 5 to 10.
constexpr cBorrowedMotion kRapidMotions[] = {
    {0x880, 8, false, eBorrowedWindow::kNone},  {0x881, 12, false, eBorrowedWindow::kNone},
    {0x882, 20, true, eBorrowedWindow::kNone},  {0x883, 12, false, eBorrowedWindow::kNone},
    {0x884, 10, false, eBorrowedWindow::kPlay}, {0x885, 8, false, eBorrowedWindow::kNone},
    {0x886, 12, false, eBorrowedWindow::kNone}, {0x887, 20, true, eBorrowedWindow::kNone},
    {0x888, 12, false, eBorrowedWindow::kNone}, {0x889, 10, false, eBorrowedWindow::kPlay},
    // The pair's ground string.
    {0x850, kBorrowedHitFrames, false, eBorrowedWindow::kHitPulse},
    {0x851, kBorrowedHitFrames, false, eBorrowedWindow::kHitPulse},
    {0x852, kBorrowedHitFrames, false, eBorrowedWindow::kHitPulse},
};

// The loops 0x861 and 0x865 are 12 frames long, so their hit window from 4 to 12 ends with the
// motion.
constexpr cBorrowedMotion kChainMotions[] = {
    {0x860, kBorrowedHitFrames, false, eBorrowedWindow::kHit}, {0x861, 12, true, eBorrowedWindow::kLoop},
    {0x862, kBorrowedHitFrames, false, eBorrowedWindow::kHit}, {0x863, kBorrowedHitFrames, false, eBorrowedWindow::kHitPulse},
    {0x864, kBorrowedHitFrames, false, eBorrowedWindow::kAirHit}, {0x865, 12, true, eBorrowedWindow::kLoop},
    {0x866, kBorrowedHitFrames, false, eBorrowedWindow::kAirHit}, {0x867, kBorrowedHitFrames, false, eBorrowedWindow::kAirHit},
};

// Open-ended windows follow the row's length: 0x85d has 30 frames, so its A4 runs from 16 to 30
// and its A2 from 18 to 30.
constexpr cBorrowedMotion kSlashMotions[] = {
    {0x85a, 12, false, eBorrowedWindow::kNone},
    {0x85b, 20, true, eBorrowedWindow::kLongA6},
    {0x85c, 16, false, eBorrowedWindow::kHit},
    {0x85d, 30, false, eBorrowedWindow::kHit},
};

// Only the first four rows hit; the six after them get sequences with no windows.
constexpr cBorrowedMotion kGunMotions[] = {
    {0x831, kBorrowedHitFrames, false, eBorrowedWindow::kHit},  {0x832, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x833, kBorrowedHitFrames, false, eBorrowedWindow::kAirHit}, {0x834, kBorrowedHitFrames, false, eBorrowedWindow::kAirHit},
    {0x835, kBorrowedHitFrames, false, eBorrowedWindow::kNone}, {0x836, kBorrowedHitFrames, false, eBorrowedWindow::kNone},
    {0x839, kBorrowedHitFrames, false, eBorrowedWindow::kNone}, {0x83a, kBorrowedHitFrames, false, eBorrowedWindow::kNone},
    {0x83d, kBorrowedHitFrames, false, eBorrowedWindow::kNone}, {0x83e, kBorrowedHitFrames, false, eBorrowedWindow::kNone},
};

constexpr cBorrowedMotion kGm0189Motions[] = {
    {0x871, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x872, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
    {0x873, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
};

constexpr cBorrowedMotion kGm018aMotions[] = {
    {0x870, kBorrowedHitFrames, false, eBorrowedWindow::kHit},
};

fixtures::Bytes BorrowedMotionOf(const cBorrowedMotion& m)
{
    fixtures::MotSpec spec = fixtures::SampleMotion(m.frames, 0);
    // Curves with a negative bone number are dropped; the rest of the sample motion stays.
    std::erase_if(spec.curves, [](const fixtures::MotCurveSpec& c) { return c.bone < 0; });
    // Length and flags are set from the row, whatever SampleMotion put there, so the table alone
    // decides what loops. The length must fit 16 bits.
    spec.frameCount = static_cast<std::uint16_t>(m.frames);
    spec.flags = m.loop ? MotLayout::kFlagLoop : 0;
    return fixtures::WriteMot(spec);
}

fixtures::Bytes BorrowedSequenceOf(const cBorrowedMotion& m)
{
    fixtures::SeqSpec seq;
    const float last = static_cast<float>(m.frames);
    bool hit = false;
    switch (m.window) {
    case eBorrowedWindow::kNone:
        // The sequence is still written, just without windows, so each row gets its "seq" member.
        break;
    case eBorrowedWindow::kHit:
    case eBorrowedWindow::kAirHit:
    case eBorrowedWindow::kHeavy:
    case eBorrowedWindow::kHitPulse:
        // Both pulses fall inside the A6 window of 8 to 12, which is pushed after them, so the
        // list is not in order of start.
        if (m.window == eBorrowedWindow::kHitPulse) {
            seq.flagWindows.push_back({8.0f, 9.0f, BorrowedBit(20), 0});
            seq.flagWindows.push_back({10.0f, 11.0f, BorrowedBit(21), 0});
        }
        // For 0x800, with its 24 frames, B16 runs from 17 to 24: it starts after B14 has ended at
        // 16 and before A2 opens at 18.
        if (m.window == eBorrowedWindow::kHeavy)
            seq.flagWindows.push_back({17.0f, last, 0, BorrowedBit(16)});
        // The timeline the hits share. With 24 frames it is A18 4-6, A6 8-12, B14 14-16, A4 16-24
        // and A2 18-24. A6 and B14 take their times from the header's constants, so change them
        // there and not here.
        seq.flagWindows.push_back({4.0f, 6.0f, BorrowedBit(18), 0});
        seq.flagWindows.push_back({kBorrowedChainFrom, kBorrowedChainTo, BorrowedBit(6), 0});
        seq.flagWindows.push_back({kBorrowedBreakFrom, kBorrowedBreakTo, 0, BorrowedBit(14)});
        seq.flagWindows.push_back({16.0f, last, BorrowedBit(4), 0});
        if (m.window != eBorrowedWindow::kAirHit)
            seq.flagWindows.push_back({18.0f, last, BorrowedBit(2), 0});
        hit = true;
        break;
    case eBorrowedWindow::kPickup:
        // B12 and B31 share one window, 12 to 13, and one value, 0x00080001.
        seq.flagWindows.push_back({kPickupTake, kPickupTake + 1.0f, 0, BorrowedBit(12) | BorrowedBit(31)});
        seq.flagWindows.push_back({24.0f, last, BorrowedBit(2), 0});
        break;
    case eBorrowedWindow::kLoop:
        // No flags at all: the sequence holds only the hit window set below, with the same frames
        // as a strike's.
        hit = true;
        break;
    case eBorrowedWindow::kRing:
        seq.flagWindows.push_back({6.0f, 7.0f, BorrowedBit(6), 0});
        seq.flagWindows.push_back({10.0f, 11.0f, 0, BorrowedBit(14)});
        seq.flagWindows.push_back({16.0f, last, BorrowedBit(2), 0});
        break;
    case eBorrowedWindow::kLongA6:
        seq.flagWindows.push_back({0.0f, last, BorrowedBit(6), 0});
        hit = true;
        break;
    case eBorrowedWindow::kThrow:
        seq.flagWindows.push_back({6.0f, 7.0f, 0, BorrowedBit(14)});
        seq.flagWindows.push_back({16.0f, last, BorrowedBit(2), 0});
        break;
    case eBorrowedWindow::kPlay:
        // A motion of 16 frames opens A2 from 8 to 16.
        seq.flagWindows.push_back({last / 2.0f, last, BorrowedBit(2), 0});
        break;
    }
    if (hit) {
        fixtures::SeqWindowSpec strike;
        strike.start = 4.0f;
        // Ends at 12, or with the motion if that is shorter. The start is fixed at 4, so a motion
        // that hits needs more than 4 frames; the shortest such row in the tables has 12.
        strike.end = 12.0f < last ? 12.0f : last;
        strike.kind = 1;
        strike.bone = 12;
        strike.size[0] = 0.8f;
        seq.windows.push_back(strike);
    }
    return fixtures::WriteSeq(seq);
}

// Members come out in table order, each motion before its sequences. The "mot" takes its length
// and loop flag from the first row of its number; a following row with the same number adds only a
// sequence, timed by its own length.
std::vector<fixtures::DatMember> MembersOf(const cBorrowedMotion* motions, std::size_t count)
{
    std::vector<fixtures::DatMember> members;
    char name[32];
    for (std::size_t i = 0; i < count; ++i) {
        const cBorrowedMotion& m = motions[i];
        // A motion with two sequences follows itself in the table.
        if (i == 0 || motions[i - 1].number != m.number) {
            std::snprintf(name, sizeof(name), "pl0010_%03x.mot", static_cast<unsigned>(m.number));
            members.push_back({name, "mot", BorrowedMotionOf(m)});
        }
        // The two 0x804 rows give "pl0010_804_0.seq" and "pl0010_804_1.seq"; 0x00a keeps its
        // zeros, as "pl0010_00a_0.seq".
        std::snprintf(name, sizeof(name), "pl0010_%03x_%d.seq", static_cast<unsigned>(m.number), m.sequence);
        members.push_back({name, "seq", BorrowedSequenceOf(m)});
    }
    return members;
}

} // namespace

std::vector<fixtures::DatMember> BorrowedWeaponMembers()
{
    // The vector is returned by value, so a caller can add to it or move from it without touching
    // another caller's.
    return fixtures::MadeOnce([] {
        return MembersOf(kWeaponMotions, std::size(kWeaponMotions));
    });
}

std::vector<fixtures::DatMember> BorrowedOwnMembers()
{
    return fixtures::MadeOnce([] { return MembersOf(kOwnMotions, std::size(kOwnMotions)); });
}

std::vector<fixtures::DatMember> BorrowedHeavyMembers()
{
    return fixtures::MadeOnce([] { return MembersOf(kHeavyMotions, std::size(kHeavyMotions)); });
}

std::vector<fixtures::DatMember> BorrowedWp0170Members()
{
    return fixtures::MadeOnce([] { return MembersOf(kWp0170Motions, std::size(kWp0170Motions)); });
}

std::vector<fixtures::DatMember> BorrowedShieldMembers()
{
    return fixtures::MadeOnce([] { return MembersOf(kShieldMotions, std::size(kShieldMotions)); });
}

std::vector<fixtures::DatMember> BorrowedRapidMembers()
{
    return fixtures::MadeOnce([] { return MembersOf(kRapidMotions, std::size(kRapidMotions)); });
}

std::vector<fixtures::DatMember> BorrowedChainMembers()
{
    return fixtures::MadeOnce([] { return MembersOf(kChainMotions, std::size(kChainMotions)); });
}

std::vector<fixtures::DatMember> BorrowedSlashMembers()
{
    return fixtures::MadeOnce([] { return MembersOf(kSlashMotions, std::size(kSlashMotions)); });
}

std::vector<fixtures::DatMember> BorrowedGunMembers()
{
    return fixtures::MadeOnce([] { return MembersOf(kGunMotions, std::size(kGunMotions)); });
}

std::vector<fixtures::DatMember> BorrowedGimmickMembers(bool gm018a)
{
    // Built anew on each call, as no MadeOnce wraps it; the flag picks the table of one row or the
    // one of three.
    return gm018a ? MembersOf(kGm018aMotions, std::size(kGm018aMotions))
                  : MembersOf(kGm0189Motions, std::size(kGm0189Motions));
}

} // namespace demodata
