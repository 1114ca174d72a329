/*
 * Builds the motion and sequence members for the player's kicks from one table of motion numbers
 * and roles. The role alone decides a motion's length, whether it loops and which windows its
 * sequence holds; the number alone decides how many sequences are asked for. KickMotionMembers
 * walks the table in row order, passes each number through these helpers and lets AddMotionMembers
 * append the result to one list.
 */
#include "demodata/DemoKickMotions.h"

#include "demodata/DemoHandMotions.h"
#include "demodata/DemoMotionRows.h"

#include "fixtures/FixtureCache.h"
#include "fixtures/motion/SeqWriter.h"

namespace demodata {

namespace {

// Bits count down from the top: Flag(0) is 0x80000000 and Flag(5) is 0x04000000. The argument must
// stay within 0 to 31, since a wider shift is undefined.
constexpr std::uint32_t Flag(int bit) { return 0x80000000u >> bit; }

// A new role needs a case in both Frames and SequenceOf, or it falls back to kKickFrames and a
// sequence without windows; Loops must name it too if it repeats.
enum eRole { kStart, kHold, kHoldOnce, kRecovery, kOnce, kPlunge, kFlurry, kSpin, kLift, kFlight, kPress };

struct cKickMotion {
    int number;
    eRole role;
};

// Row order is the order of the members. Nothing filters duplicates, so a number listed twice
// would be added twice.
constexpr cKickMotion kKickMotions[] = {
    // The string kicks: start, hold, recovery.
    {0x1e6, kStart}, {0x1e8, kStart}, {0x1ea, kStart}, {0x1c0, kStart}, {0x1c8, kStart}, {0x11e, kStart},
    {0x11b, kStart}, {0x1c4, kStart}, {0x1c5, kStart}, {0x1f0, kStart}, {0x13c, kStart}, {0x1d5, kStart},
    {0x1d7, kStart}, {0x1d9, kStart},
    {0x24d, kHold}, {0x24e, kHold}, {0x24f, kHoldOnce}, {0x218, kHold}, {0x219, kHold}, {0x21f, kHold},
    {0x217, kHold}, {0x21b, kHold}, {0x21d, kHold}, {0x250, kHold}, {0x249, kHold}, {0x24a, kHold},
    {0x24b, kHold}, {0x24c, kHold},
    {0x1e7, kRecovery}, {0x1e9, kRecovery}, {0x1eb, kRecovery}, {0x1c1, kRecovery}, {0x21a, kRecovery},
    {0x1c9, kRecovery}, {0x11c, kRecovery}, {0x21c, kRecovery}, {0x21e, kRecovery}, {0x1f1, kRecovery},
    {0x13d, kRecovery}, {0x1d6, kRecovery}, {0x1d8, kRecovery}, {0x1da, kRecovery},
    // The dive kick, the finishers.
    {0x1cb, kStart}, {0x13a, kPlunge}, {0x13b, kRecovery}, {0x1d4, kStart}, {0x1cc, kRecovery}, {0x139, kStart},
    // The flurries.
    {0x153, kOnce}, {0x154, kFlurry}, {0x155, kFlurry}, {0x156, kFlurry}, {0x15f, kRecovery}, {0x157, kRecovery},
    {0x1cd, kOnce}, {0x1ce, kFlurry}, {0x1cf, kFlurry}, {0x1d0, kFlurry}, {0x1d1, kFlurry}, {0x1d3, kRecovery},
    {0x1d2, kRecovery},
    // The hover kick: start, lift, spin, closing.
    {0x1c2, kStart}, {0x1c3, kLift}, {0x248, kSpin}, {0x1ca, kRecovery},
    // The flying kick and its bounce; the command kick.
    {0x138, kFlight}, {0x03a, kOnce}, {0x14c, kStart}, {0x239, kHold}, {0x14d, kRecovery}, {0x14e, kRecovery},
    // The rising kick.
    {0x15b, kStart}, {0x246, kHold}, {0x15c, kRecovery},
    // The command kick of technique 7; the spinning gun kick.
    {0x119, kStart}, {0x1ff, kStart}, {0x147, kFlight}, {0x148, kSpin}, {0x149, kRecovery},
    // The air foot special.
    {0x158, kOnce}, {0x159, kSpin}, {0x15a, kRecovery},
    // The partner stomp.
    {0x23f, kPress}, {0x240, kPress}, {0x241, kRecovery}, {0x251, kRecovery},
    // The rapid-fire kick; the evade kick's rise and slam (its dive is 13a).
    {0x15d, kStart}, {0x247, kHold}, {0x15e, kRecovery}, {0x11d, kOnce}, {0x1c7, kRecovery},
};

// The set of codes 6 and 14 plays these with the foot form's sequences
// too ("_2" first form, "_3" second, "_4" the second form's openings).
constexpr int kFormSequenced[] = {
    0x1cb, 0x13a, 0x13b, 0x139, 0x1cc, 0x154, 0x155, 0x156, 0x1ce, 0x1cf, 0x1d0, 0x1d1, 0x15f, 0x1d3,
    0x1c4, 0x1c5, 0x1f0, 0x11e, 0x1d5, 0x1d7, 0x1d9, 0x13c,
};
// The usual two sequences, "_0" and "_1", plus the three form ones "_2" to "_4".
constexpr int kFormSequences = 5;

// A linear search is enough for this short list: 0x1cb is in it and gives 5, 0x1c2 is not and
// gives 2.
int SequencesOf(int number)
{
    for (int n : kFormSequenced)
        if (n == number)
            return kFormSequences;
    return 2;
}

int Frames(eRole role)
{
    switch (role) {
    case kStart: return kKickFrames;
    case kHold: return kKickHoldFrames;
    case kHoldOnce: return kKickHoldOnceFrames;
    case kRecovery: return kKickRecoveryFrames;
    case kOnce: return 10;
    case kPlunge: return 20;
    case kFlurry: return kFlurryKickFrames;
    case kSpin: return kKickSpinFrames;
    case kLift: return kKickLiftFrames;
    case kFlight: return kFlightFrames;
    case kPress: return 30;
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return kKickFrames;
}

// kHoldOnce is deliberately absent: unlike kHold, its longer motion is not marked as looping.
bool Loops(eRole role) { return role == kHold || role == kPlunge || role == kSpin; }


// Times are in frames. Only the first size component is set here; the others keep the defaults of
// SeqWindowSpec.
fixtures::SeqWindowSpec Strike(float from, float to)
{
    fixtures::SeqWindowSpec w;
    w.start = from;
    w.end = to;
    w.kind = 1;
    w.bone = 0;
    w.size[0] = 0.6f;
    return w;
}

// A flag window is written as start, end, A flags, B flags, so cancel goes in the third place and
// delay in the fourth.
fixtures::SeqSpec SequenceOf(eRole role)
{
    const float last = static_cast<float>(Frames(role));
    const std::uint32_t cancel = Flag(4) | Flag(5) | Flag(19);
    const std::uint32_t delay = Flag(11) | Flag(21);
    fixtures::SeqSpec seq;
    switch (role) {
    case kStart:
        seq.windows.push_back(Strike(4.0f, 10.0f));
        seq.flagWindows.push_back({2.0f, 8.0f, 0, Flag(0)});
        seq.flagWindows.push_back({kKickCancelFrom, last, cancel, 0});
        break;
    case kHold:
        seq.flagWindows.push_back({0.0f, last, Flag(5), 0});
        break;
    case kRecovery:
        // The two windows meet at frame 10: cancelling is open for all 20 frames, with the delayed
        // press before that point and the end flag after it.
        seq.flagWindows.push_back({0.0f, kKickRecoveryEndFrom, cancel, delay});
        seq.flagWindows.push_back({kKickRecoveryEndFrom, last, cancel | Flag(2), 0});
        break;
    case kFlurry:
        seq.windows.push_back(Strike(2.0f, 5.0f));
        // The shot flags cover the last frame of the strike, 4 to 5, well inside the 8 frames of
        // the motion.
        seq.flagWindows.push_back({4.0f, 5.0f, 0, Flag(5) | Flag(6)});
        break;
    case kSpin:
        // Counted back from the end, so with 20 frames the window runs from 16 to 20 and follows
        // any change of length.
        seq.flagWindows.push_back({last - 4.0f, last, Flag(6), 0});
        break;
    case kFlight:
        seq.windows.push_back(Strike(2.0f, last));
        seq.flagWindows.push_back({0.0f, last, 0, Flag(0)});
        break;
    case kPress:
        seq.flagWindows.push_back({5.0f, last, Flag(6), 0});
        break;
    case kHoldOnce:
    case kOnce:
    case kPlunge:
    case kLift:
        break;
    }
    // Roles that only break above return a sequence with no windows, which is still written out as
    // a member.
    return seq;
}

} // namespace

std::vector<fixtures::DatMember> KickMotionMembers()
{
    // The lambda captures nothing and reads only constants, so its result never depends on the
    // caller.
    return fixtures::MadeOnce([] {
        std::vector<fixtures::DatMember> members;
        // Row 0x13a, a kPlunge, becomes a looping motion of 20 frames with an empty sequence and a
        // sequence count of 5.
        for (const cKickMotion& m : kKickMotions)
            AddMotionMembers(members, m.number, BareMotion(Frames(m.role), Loops(m.role)),
                             fixtures::WriteSeq(SequenceOf(m.role)), SequencesOf(m.number));
        return members;
    });
}

} // namespace demodata
