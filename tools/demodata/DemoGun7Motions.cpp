/*
 * Turns three tables of motion numbers into pack members for the hand, the foot and the player's
 * own pack. A row holds just a number and a kind; the kind alone picks the length and the sequence
 * windows, so a change to a kind's timing reaches its moves in all three tables. Gun7MembersOf
 * joins the two halves, a bare motion and a sequence of the same length, for each row.
 */
#include "demodata/DemoGun7Motions.h"

#include "demodata/DemoMotionRows.h"
#include "fixtures/FixtureCache.h"
#include "fixtures/motion/SeqWriter.h"

#include <span>

namespace demodata {

namespace {

// Flags count from the top bit: 0 is 0x80000000 and 25 is 0x40. n must stay within 0 to 31, since
// a wider shift is undefined.
constexpr std::uint32_t Gun7Bit(int n) { return 0x80000000u >> n; }

enum eGun7Kind : std::uint8_t { kGun7Blow, kGun7Loop, kGun7Recovery };

struct cGun7Motion {
    int number;
    eGun7Kind kind;
};

// The order of the rows sets just the order of the members; nothing here looks a row up by its
// position.
constexpr cGun7Motion kGun7Hand[] = {
    // 165, 166: blows, follow-ups, loops, recoveries
    {0x370, kGun7Blow}, {0x373, kGun7Blow}, {0x376, kGun7Blow}, {0x382, kGun7Blow}, {0x380, kGun7Blow}, {0x381, kGun7Blow},
    {0x390, kGun7Blow}, {0x394, kGun7Blow}, {0x398, kGun7Blow}, {0x393, kGun7Blow}, {0x397, kGun7Blow},
    {0x372, kGun7Loop}, {0x375, kGun7Loop}, {0x378, kGun7Loop}, {0x392, kGun7Loop}, {0x396, kGun7Loop}, {0x39a, kGun7Loop},
    {0x371, kGun7Recovery}, {0x374, kGun7Recovery}, {0x377, kGun7Recovery}, {0x391, kGun7Recovery}, {0x395, kGun7Recovery},
    {0x399, kGun7Recovery},
    // 167: wind-ups, rushes and their layers, hits, recoveries
    {0x379, kGun7Blow}, {0x384, kGun7Blow}, {0x37a, kGun7Blow}, {0x385, kGun7Blow}, {0x383, kGun7Blow}, {0x386, kGun7Blow},
    {0x387, kGun7Blow}, {0x37b, kGun7Blow}, {0x388, kGun7Blow}, {0x37c, kGun7Recovery}, {0x389, kGun7Recovery},
    // 168, 170, 171, 174
    {0x37d, kGun7Blow}, {0x3c3, kGun7Blow}, {0x37f, kGun7Loop}, {0x3c4, kGun7Loop}, {0x37e, kGun7Recovery}, {0x3c5, kGun7Recovery},
    {0x38a, kGun7Blow}, {0x38d, kGun7Blow}, {0x38b, kGun7Loop}, {0x38e, kGun7Loop}, {0x38c, kGun7Recovery}, {0x38f, kGun7Recovery},
    {0x3b3, kGun7Loop}, {0x3b4, kGun7Recovery},
    // 182
    {0x3ab, kGun7Blow}, {0x3ac, kGun7Loop}, {0x3ad, kGun7Recovery},
};

constexpr cGun7Motion kGun7Foot[] = {
    // 169
    {0x3a2, kGun7Blow}, {0x3a4, kGun7Blow}, {0x3a8, kGun7Blow}, {0x3a9, kGun7Blow}, {0x3a1, kGun7Blow}, {0x3a7, kGun7Blow},
    {0x3a0, kGun7Loop}, {0x3a6, kGun7Loop}, {0x3a3, kGun7Recovery}, {0x3a5, kGun7Recovery}, {0x3aa, kGun7Recovery},
    // 172, 173, the kick loops, 181
    {0x3c0, kGun7Blow}, {0x3c1, kGun7Loop}, {0x3c2, kGun7Recovery}, {0x3b0, kGun7Blow}, {0x3b2, kGun7Loop}, {0x3b1, kGun7Recovery},
    {0x4ab, kGun7Loop}, {0x3b5, kGun7Loop}, {0x39c, kGun7Loop}, {0x3b6, kGun7Loop}, {0x3b7, kGun7Loop}, {0x3b8, kGun7Loop},
    {0x3b9, kGun7Loop}, {0x3ba, kGun7Loop}, {0x39d, kGun7Loop}, {0x39e, kGun7Loop}, {0x39f, kGun7Loop},
    {0x3bc, kGun7Blow}, {0x3bd, kGun7Loop}, {0x3be, kGun7Recovery},
};

constexpr cGun7Motion kGun7Own[] = {
    {0x10d, kGun7Blow}, {0x24f, kGun7Loop}, {0x1eb, kGun7Recovery},
    {0x11e, kGun7Blow}, {0x13c, kGun7Blow}, {0x1c8, kGun7Blow}, {0x11b, kGun7Blow}, {0x1c4, kGun7Blow}, {0x1c5, kGun7Blow},
    {0x1f0, kGun7Blow}, {0x1d5, kGun7Blow}, {0x1d7, kGun7Blow}, {0x1d9, kGun7Blow},
    {0x21a, kGun7Recovery}, {0x13d, kGun7Recovery}, {0x1c9, kGun7Recovery}, {0x11c, kGun7Recovery}, {0x21c, kGun7Recovery},
    {0x21e, kGun7Recovery}, {0x1f1, kGun7Recovery}, {0x1d6, kGun7Recovery}, {0x1d8, kGun7Recovery}, {0x1da, kGun7Recovery},
};

// Gives 24, 30 or 20 frames. A kind added to the enum would take the recovery length until it is
// named here.
int Gun7FramesOf(eGun7Kind k)
{
    return k == kGun7Blow ? kGun7BlowFrames : k == kGun7Loop ? kGun7LoopFrames : kGun7RecoveryFrames;
}

fixtures::Bytes Gun7SequenceOf(eGun7Kind k)
{
    fixtures::SeqSpec seq;
    const float last = static_cast<float>(Gun7FramesOf(k));
    switch (k) {
    case kGun7Blow: {
        // A window is start, end, A flags, B flags. A3 and B0 hold for the whole blow and the
        // later windows lie over them: at frame 13 A6 is on as well, at frame 20 A4, A19 and A2.
        seq.flagWindows.push_back({0.0f, last, Gun7Bit(3), Gun7Bit(0)});
        seq.flagWindows.push_back({4.0f, 6.0f, Gun7Bit(25), 0});
        seq.flagWindows.push_back({kGun7BlowFollow, 14.0f, Gun7Bit(6), 0});
        // Opens at 14, the frame at which the A6 window ends, and stays open to the last frame.
        seq.flagWindows.push_back({kGun7BlowWindow, last, Gun7Bit(4) | Gun7Bit(19), 0});
        seq.flagWindows.push_back({16.0f, last, Gun7Bit(2), 0});
        // The hit runs from frame 4 to 12, so it ends where the A6 window opens.
        fixtures::SeqWindowSpec strike;
        strike.start = 4.0f;
        strike.end = 12.0f;
        strike.kind = 1;
        strike.bone = 12;
        strike.size[0] = 0.8f;
        seq.windows.push_back(strike);
        break;
    }
    case kGun7Loop:
        // A6 is on from frame 20 to 22 of 30, which leaves 8 frames of the loop after it closes.
        seq.flagWindows.push_back({kGun7LoopWindow, 22.0f, Gun7Bit(6), 0});
        break;
    case kGun7Recovery:
        // The mask is 0x28000000, on for the second half of the 20 frames.
        seq.flagWindows.push_back({10.0f, last, Gun7Bit(4) | Gun7Bit(2), 0});
        break;
    }
    return fixtures::WriteSeq(seq);
}

std::vector<fixtures::DatMember> Gun7MembersOf(std::span<const cGun7Motion> rows)
{
    std::vector<fixtures::DatMember> members;
    // The false leaves loop-kind motions unlooped like the others. The 2 is the number of
    // sequences, both made from the one passed in.
    for (const cGun7Motion& m : rows)
        AddMotionMembers(members, m.number, BareMotion(Gun7FramesOf(m.kind), false), Gun7SequenceOf(m.kind), 2);
    return members;
}

} // namespace

// Returned by value, so a caller may append to its list or reorder it without changing another
// caller's.
std::vector<fixtures::DatMember> Gun7HandMotionMembers()
{
    return fixtures::MadeOnce([] { return Gun7MembersOf(kGun7Hand); });
}
std::vector<fixtures::DatMember> Gun7FootMotionMembers()
{
    return fixtures::MadeOnce([] { return Gun7MembersOf(kGun7Foot); });
}
std::vector<fixtures::DatMember> Gun7OwnMotionMembers()
{
    return fixtures::MadeOnce([] { return Gun7MembersOf(kGun7Own); });
}

// The hand and foot lists share no number.
std::vector<int> Gun7HandEffects() { return {10, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 28, 29, 38, 39, 48, 49, 51}; }
std::vector<int> Gun7FootEffects() { return {27, 30, 31, 32, 33, 34, 35, 36, 50, 52, 53, 54, 55, 56, 57, 74, 75, 76, 77}; }

} // namespace demodata
