/*
 * Generates the motions, sequences and weapon pack of the kick set from small tables. Each table
 * row pairs a motion number with a role, and the role alone decides the length, the looping and
 * the windows of the sequence. Add turns a row into archive members, while the bound rows yield a
 * sequence without a motion. Kick8WeaponPack gathers the set's members and an effect bank into one
 * archive; the foot string's motions are returned separately for the player's pack.
 */
#include "demodata/DemoKick8Motions.h"

#include "demodata/DemoMotionRows.h"
#include "demodata/DemoWeapons.h"

#include "fixtures/FixtureCache.h"
#include "fixtures/motion/SeqWriter.h"

#include <algorithm>
#include <cstdio>

namespace demodata {

// A named namespace: the unity batch meets the other writers' names.
namespace kick8_demo {

// Counts bits from the top: Flag(0) is 0x80000000, Flag(4) is 0x08000000 and Flag(25) is 0x40. The
// bit must be 0 to 31.
constexpr std::uint32_t Flag(int bit) { return 0x80000000u >> bit; }

// A new role needs a length in Frames and a case in SequenceOf; without the latter its sequence
// comes out empty.
enum eRole : std::uint8_t { kKick, kRecovery, kOpening, kLoop, kClosing, kSpin, kSkateLoop, kSkateOnce };

struct cMotion {
    int number;
    eRole role;
    int sequences;  // "_0" .. (sequence numbers below)
};

// The set's own motions.
constexpr cMotion kSetMotions[] = {
    // 184: take-off, rise (looped), landing; 185: loop, finisher, start, end.
    {0x3d0, kSkateOnce, 1}, {0x3d1, kSkateLoop, 1}, {0x3d2, kSkateOnce, 1}, {0x3d3, kSkateLoop, 1},
    {0x3d4, kSkateLoop, 3}, {0x3d5, kSkateOnce, 1}, {0x3d6, kSkateOnce, 1},
    // 191's flurry, 192's openings and spins.
    {0x3d7, kOpening, 1}, {0x3d8, kLoop, 1}, {0x3d9, kLoop, 1}, {0x3da, kLoop, 1}, {0x3db, kLoop, 1},
    {0x3dc, kClosing, 1}, {0x3dd, kOpening, 1}, {0x3de, kSpin, 1}, {0x3df, kOpening, 1}, {0x450, kSpin, 1},
    // 186's flurries.
    {0x3e0, kOpening, 1}, {0x3e1, kOpening, 1}, {0x3e2, kLoop, 1}, {0x3e3, kLoop, 1}, {0x3e4, kLoop, 1},
    {0x3e5, kLoop, 1}, {0x3e6, kClosing, 1}, {0x3e7, kOpening, 1}, {0x3e8, kLoop, 1}, {0x3e9, kLoop, 1},
    {0x3ea, kLoop, 1}, {0x3eb, kLoop, 1}, {0x3ec, kClosing, 1}, {0x3ed, kOpening, 1}, {0x3ee, kLoop, 1},
    {0x3ef, kLoop, 1}, {0x3f0, kLoop, 1}, {0x3f1, kClosing, 1}, {0x3f2, kClosing, 1},
    // 187's flurry, 189's long-string kick, 188's and 190's spins.
    {0x3f3, kOpening, 1}, {0x3f4, kLoop, 1}, {0x3f5, kLoop, 1}, {0x3f6, kClosing, 1}, {0x3f8, kKick, 1},
    {0x3f7, kOpening, 1}, {0x3f9, kSpin, 1}, {0x3fa, kClosing, 1}, {0x3fb, kOpening, 1}, {0x3fc, kSpin, 1},
    {0x3fd, kClosing, 1}, {0x3fe, kOpening, 1}, {0x3ff, kSpin, 1},
};

// Sequences the set binds to the player's own motions (number, track).
struct cBound {
    int number;
    int track;
    eRole role;
};
// The track becomes the file name's suffix, so {0x11e, 2} yields "pl0010_11e_2.seq". It has to
// match the track under which the move looks up its sequence.
constexpr cBound kBound[] = {
    {0x11e, 2, kKick}, {0x11b, 1, kKick}, {0x13c, 2, kKick}, {0x1c0, 1, kKick}, {0x1c4, 2, kKick},
    {0x1c5, 2, kKick}, {0x1c8, 1, kKick}, {0x1f0, 2, kKick}, {0x1d5, 2, kKick}, {0x1d7, 2, kKick},
    {0x1d9, 2, kKick}, {0x154, 1, kLoop}, {0x155, 1, kLoop}, {0x156, 1, kLoop},
};

// The foot string's kicks and recoveries in the player's pack.
constexpr cMotion kOwnMotions[] = {
    {0x110, kKick, 1}, {0x111, kRecovery, 1}, {0x112, kKick, 1}, {0x113, kRecovery, 1},
    {0x114, kKick, 1}, {0x115, kRecovery, 1}, {0x116, kKick, 1}, {0x117, kRecovery, 1},
};

int Frames(eRole role)
{
    switch (role) {
    case kKick: return kKick8Frames;
    case kRecovery: return 20;
    case kOpening: return kKick8OpeningFrames;
    case kLoop: return kKick8LoopFrames;
    case kClosing: return kKick8ClosingFrames;
    case kSpin: return kKick8SpinFrames;
    case kSkateLoop: return 20;
    case kSkateOnce: return 10;
    }
    // Reached only by a value outside the enumerators, since the switch covers them all.
    return kKick8Frames;
}

// kLoop is not among them: its motion is built as non-looping, and its sequence opens a flag
// window near the end instead.
bool Loops(eRole role) { return role == kSpin || role == kSkateLoop; }


// A strike window on the foot bone; fields not set here keep the defaults of SeqWindowSpec.
fixtures::SeqWindowSpec FootStrike(float from, float to)
{
    fixtures::SeqWindowSpec w;
    w.start = from;
    w.end = to;
    w.kind = 1;
    w.bone = kKick8FootBone;
    w.size[0] = 0.6f;
    return w;
}

// Windows that run to the end use last, so they follow a change in Frames, while the literal frame
// numbers don't. A shorter role length must stay above them.
fixtures::Bytes SequenceOf(eRole role)
{
    const float last = static_cast<float>(Frames(role));
    // The same three flags (A4, A5 and A19) from which the hand motions' hits cancel, here
    // 0x0C001000 in all.
    const std::uint32_t cancel = Flag(4) | Flag(5) | Flag(19);
    fixtures::SeqSpec seq;
    switch (role) {
    case kKick:
        seq.windows.push_back(FootStrike(4.0f, 10.0f));
        // The third value of a flag window holds the A flags and the fourth the B flags, so this
        // one sets B0, the lunge, and the next sets A25.
        seq.flagWindows.push_back({2.0f, 8.0f, 0, Flag(0)});
        seq.flagWindows.push_back({6.0f, 8.0f, Flag(25), 0});
        seq.flagWindows.push_back({kKick8CancelFrom, last, cancel, 0});
        break;
    case kRecovery:
        seq.flagWindows.push_back({10.0f, last, cancel | Flag(2), 0});
        break;
    case kLoop:
        seq.windows.push_back(FootStrike(2.0f, 5.0f));
        seq.flagWindows.push_back({kKick8NextFrom, last, Flag(6), Flag(5)});
        break;
    case kClosing:
        // Covers the final third of the motion, whatever its length.
        seq.flagWindows.push_back({last * 2.0f / 3.0f, last, Flag(2), 0});
        break;
    case kSpin:
    case kSkateLoop:
        // These motions repeat, so the strike spans the whole length and leaves no gap between
        // passes.
        seq.windows.push_back(FootStrike(0.0f, last));
        break;
    case kOpening:
    // No windows at all, yet a sequence is still written, so the motion has its member.
    case kSkateOnce:
        break;
    }
    return fixtures::WriteSeq(seq);
}

void Add(std::vector<fixtures::DatMember>& members, const cMotion& m)
{
    // One sequence serves all of a motion's tracks: 0x3d4 asks for three, and they get the same
    // bytes.
    AddMotionMembers(members, m.number, BareMotion(Frames(m.role), Loops(m.role)), SequenceOf(m.role), m.sequences);
}

} // namespace kick8_demo

std::vector<fixtures::DatMember> Kick8SetMotionMembers()
{
    return fixtures::MadeOnce([] {
        std::vector<fixtures::DatMember> members;
        for (const kick8_demo::cMotion& m : kick8_demo::kSetMotions)
            kick8_demo::Add(members, m);
        char name[32];
        for (const kick8_demo::cBound& b : kick8_demo::kBound) {
            std::snprintf(name, sizeof(name), "pl0010_%03x_%d.seq", static_cast<unsigned>(b.number), b.track);
            members.push_back({name, "seq", kick8_demo::SequenceOf(b.role)});
        }
        return members;
    });
}

fixtures::Bytes Kick8WeaponPack(std::vector<fixtures::DatMember> members, bool spinLooksShown)
{
    // Moving out of the members is allowed because the function returns its vector by value; the
    // loop empties only that temporary, which lives until the loop ends.
    for (fixtures::DatMember& m : Kick8SetMotionMembers())
        members.push_back(std::move(m));
    // The full-body weapons' pieces start 0-7 and 30-33 of the same bank.
    std::vector<int> effects{0, 1, 2, 3, 4, 5, 6, 7, 30, 31, 32, 33};
    // Number 30 (0x1e) is in both lists, so the search keeps it from entering the bank twice. The
    // merged list has 12 + 34 = 46 numbers.
    for (int n : Kick8Effects())
        if (std::find(effects.begin(), effects.end(), n) == effects.end())
            effects.push_back(n);
    members.push_back({"wp0005.eff", "eff", LookedWeaponBank(effects, kKick8SpinLooks, spinLooksShown)});
    return fixtures::BuildDat(members);
}

// Four runs with gaps between them: 8 to 30, 40 to 46, 61 to 64, and 68, which makes 35 numbers.
std::vector<int> Kick8Effects()
{
    std::vector<int> effects;
    for (int n = 8; n <= 0x1e; ++n)
        effects.push_back(n);
    for (int n = 0x28; n <= 0x2e; ++n)
        effects.push_back(n);
    for (int n = 0x3d; n <= 0x40; ++n)
        effects.push_back(n);
    effects.push_back(0x44);
    return effects;
}

// The lambda captures nothing, so the result depends on the constant table alone; anything that
// varied between calls would not belong inside it.
std::vector<fixtures::DatMember> Kick8OwnMotionMembers()
{
    return fixtures::MadeOnce([] {
        std::vector<fixtures::DatMember> members;
        for (const kick8_demo::cMotion& m : kick8_demo::kOwnMotions)
            kick8_demo::Add(members, m);
        return members;
    });
}

} // namespace demodata
