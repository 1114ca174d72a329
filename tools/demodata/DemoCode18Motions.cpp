/*
 * Turns each row of a table into a motion file and, where the row asks for one, a sequence file
 * with the times of its flags and its strike. Code18MotionMembers walks the table in order, names
 * the members by motion number and passes the row to Code18MotionOf and Code18SequenceOf. Rows
 * choose a window kind instead of listing times, so changing a kind changes the sequences of all
 * rows that use it. Some times are header constants that the tests read too.
 */
#include "demodata/DemoCode18Motions.h"

#include "fixtures/FixtureCache.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "model/MotFile.h"

#include <cstdio>

namespace demodata {

namespace {

// Flags are numbered from the most significant bit: Bit(0) is 0x80000000, Bit(6) is 0x02000000 and
// Bit(30) is 0x2. n must lie in 0 to 31, since a longer shift of a 32-bit value is undefined.
constexpr std::uint32_t Bit(int n) { return 0x80000000u >> n; }

// Flag windows by name.
enum eCode18Window : std::uint8_t {
    // Adds no flag window. The strike is decided apart from this, by the row's hit field.
    kNoWindow,
    kHit,       // A18 4-6, A6 8-12, A4 14 on, A2 16 on, A30 to 20
    kHitBare,   // the same without A30
    kShot,      // A6 10-12, A30 throughout
    kRing,      // A6 6-7, A30 throughout
    kKeep,      // A30 throughout
    kHitB9,     // kHit with B9 2-14 (the guard bursts)
    kHitB14,    // kHit with B14 10-13 (what the held release drives)
    kHitB18,    // kHit with B18 2-4 (the hand back strike's rise)
    kProbe,     // kHit with A3 0-8 and A23 6-9
    kA6Long,    // A6 and A30 throughout, A18 2-4
    kHitNoEnd,  // kHit without A2 (air moves that play to their end)
};

// One motion with its optional sequence. For example {0x847, 20, true, kKeep, true, 2, true} gives
// "pl0010_847.mot", a looping motion of 20 frames that moves its root, and "pl0010_847_2.seq" with
// A30 from 0 to 20 and a strike from 4 to 12.
struct cCode18Motion {
    int number;
    // Also the end time of windows that last as long as the motion. It must fit in 16 bits, the
    // width it is written with.
    int frames;
    bool loop;
    // This and hit shape the sequence file alone, so they take effect only when sequence is above
    // 0.
    eCode18Window window;
    bool hit;
    int sequence;  // "_1" (0: none, the layers)
    bool root = false;  // keeps the sample's root movement in the ground plane
};

// The number becomes the member's name, so a repeated number would give two members one name. Rows
// of the kHit family need at least 16 frames, because A2 opens at 16 and closes at the motion's
// end.
constexpr cCode18Motion kCode18Motions[] = {
    // 215, 216 and its dive and landing
    {0x820, kCode18HitFrames, false, kHit, true, 1},
    {0x821, kCode18HitFrames, false, kHit, true, 1},
    {0x822, kCode18HitFrames, false, kHit, true, 1},
    {0x823, kCode18HitFrames, false, kHit, true, 1},
    {0x824, kCode18HitFrames, false, kHit, true, 1},
    {0x825, kCode18HitFrames, false, kHit, true, 1},
    {0x826, 30, true, kKeep, true, 1},
    {0x827, 20, false, kHit, true, 1},
    // 222, 223 and its dive and landing
    {0x850, kCode18HitFrames, false, kHit, true, 1},
    {0x851, kCode18HitFrames, false, kHit, true, 1, true},
    {kCode18NoHoldMotion, kCode18HitFrames, false, kHitBare, true, 1},
    {0x853, kCode18HitFrames, false, kHit, true, 1},
    {0x854, kCode18HitFrames, false, kHit, true, 1},
    {0x855, kCode18HitFrames, false, kHit, true, 1},
    {0x856, 30, true, kKeep, true, 1},
    {0x857, 20, false, kHit, true, 1},
    // 237 and 238 with their aim layers
    {0x831, 30, false, kShot, false, 1},
    {0x832, 30, false, kShot, false, 1},
    {0x833, 30, false, kShot, false, 1},
    {0x834, 30, false, kShot, false, 1},
    {0x835, 30, false, kNoWindow, false, 0},
    {0x836, 30, false, kNoWindow, false, 0},
    {0x839, 30, false, kNoWindow, false, 0},
    {0x83a, 30, false, kNoWindow, false, 0},
    {0x83d, 30, false, kNoWindow, false, 0},
    {0x83e, 30, false, kNoWindow, false, 0},
    // 224: lead-in, wind-up, held loop, release, close (ground and air)
    {0x880, 8, false, kKeep, false, 1},
    {0x881, 12, false, kKeep, false, 1},
    {0x882, 20, true, kKeep, false, 1},
    {0x883, 12, false, kKeep, false, 1},
    {0x884, 10, false, kKeep, false, 1},
    {0x885, 8, false, kKeep, false, 1},
    {0x886, 12, false, kKeep, false, 1},
    {0x887, 20, true, kKeep, false, 1},
    {0x888, 12, false, kKeep, false, 1},
    {0x889, 10, false, kKeep, false, 1},
    // 233-236: wind-ups, loops, releases and strikes, drifts, finishes,
    // 234's fall and landing
    {0x890, 12, false, kKeep, false, 1},
    {0x891, kCode18RingLoopFrames, false, kKeep, false, 1},
    {0x892, 20, false, kRing, true, 1},
    {0x893, 12, false, kKeep, true, 1},
    {0x894, 10, true, kKeep, true, 1},
    {0x895, 12, false, kKeep, true, 1},
    {0x896, 12, false, kKeep, false, 1},
    {0x897, kCode18RingLoopFrames, false, kKeep, false, 1},
    {0x898, 20, false, kRing, true, 1},
    {0x899, 12, false, kKeep, true, 1},
    {0x89a, 10, true, kKeep, true, 1},
    {0x89b, 12, false, kKeep, true, 1},
    {0x89c, 30, true, kKeep, false, 1},
    {0x89d, 12, false, kKeep, false, 1},
    // 231's stages (ground, air)
    {0x800, kCode18HitFrames, false, kHitB14, true, 1},
    {0x801, kCode18HitFrames, false, kHitB14, true, 1},
    {0x802, kCode18HitFrames, false, kHitB14, true, 1},
    {0x8a0, kCode18HitFrames, false, kHitB14, true, 1},
    {0x8a1, kCode18HitFrames, false, kHitB14, true, 1},
    {0x8a2, kCode18HitFrames, false, kHitB14, true, 1},
    // 229 and 230 with its fall and landing
    {0x810, kCode18HitFrames, false, kHitB9, true, 1},
    {0x811, kCode18HitFrames, false, kHitB9, true, 1},
    {0x812, kCode18HitFrames, false, kHitB9, true, 1},
    {0x813, 30, true, kKeep, false, 1},
    {0x814, kCode18HitFrames, false, kHitB9, true, 1},
    // 220 and 221: opening, lunge, finisher; 241's back strikes
    {0x846, 16, false, kHit, true, 2},
    {0x847, 20, true, kKeep, true, 2, true},
    {0x848, kCode18HitFrames, false, kHit, true, 2},
    {0x849, 16, false, kHit, true, 2},
    {0x84a, 20, true, kKeep, true, 2, true},
    {0x84b, kCode18HitFrames, false, kHit, true, 2},
    {0x84c, kCode18HitFrames, false, kHit, true, 0},
    {0x84d, kCode18HitFrames, false, kHit, true, 0},
    // 240: opening, loop, close; 239
    {0x85a, 12, false, kKeep, true, 1},
    {0x85b, 20, true, kA6Long, true, 1},
    {0x85c, 16, false, kHit, true, 1},
    {0x85d, 30, false, kProbe, true, 1},
    // 225-228: first, looping middle, last
    {0x860, kCode18HitFrames, false, kHit, true, 1},
    {0x861, 12, true, kKeep, true, 1},
    {0x862, kCode18HitFrames, false, kHit, true, 1},
    {0x863, kCode18HitFrames, false, kHit, true, 1},
    {0x864, kCode18HitFrames, false, kHitNoEnd, true, 1},
    {0x865, 12, true, kKeep, true, 1},
    {0x866, kCode18HitFrames, false, kHitNoEnd, true, 1},
    {0x867, kCode18HitFrames, false, kHitNoEnd, true, 1},
    // 242: the strikes (ground, air), the loop, the close
    {0x88a, kCode18HitFrames, false, kHitB18, true, 1},
    {0x88b, 10, true, kKeep, true, 1},
    {0x88c, kCode18HitFrames, false, kHit, true, 1},
    {0x88d, kCode18HitFrames, false, kHitB18, true, 1},
    // 243 and 244: strikes, long looping holds (a wrap ends the hold) and
    // closings
    {0x8b0, kCode18HitFrames, false, kHit, true, 1},
    {0x8b1, kCode18HitFrames, false, kHit, true, 1},
    {0x8b2, kCode18HitFrames, false, kHit, true, 1},
    {0x8b3, kCode18HitFrames, false, kHitNoEnd, true, 1},
    {0x8b4, kCode18HitFrames, false, kHitNoEnd, true, 1},
    {0x8b5, kCode18HitFrames, false, kHitNoEnd, true, 1},
    {0x8c0, kCode18HoldFrames, true, kKeep, true, 1},
    {0x8c1, 20, false, kHit, true, 1},
    {0x8c2, kCode18HoldFrames, true, kKeep, true, 1},
    {0x8c3, 20, false, kHit, true, 1},
    {0x8c4, kCode18HoldFrames, true, kKeep, true, 1},
    {0x8c5, 20, false, kHit, true, 1},
    {0x8c6, kCode18HoldFrames, true, kKeep, true, 1},
    {0x8c7, 20, false, kHit, true, 1},
    {0x8c8, kCode18HoldFrames, true, kKeep, true, 1},
    {0x8c9, 20, false, kHit, true, 1},
    {0x8ca, kCode18HoldFrames, true, kKeep, true, 1},
    {0x8cb, 20, false, kHit, true, 1},
};

// Starts from the sample motion at the row's length and strips its root curves, so the pose plays
// in place and the motion itself does not carry the figure.
fixtures::Bytes Code18MotionOf(const cCode18Motion& m)
{
    fixtures::MotSpec spec = fixtures::SampleMotion(m.frames, 0);
    // A root that moves keeps only its ground-plane translation (x, z).
    const bool root = m.root;
    // A negative bone marks a root curve. Without the root field all of these go; with it channels
    // 0 and 2 stay, and height and the other root channels still go. Curves of real bones are kept
    // in either case.
    std::erase_if(spec.curves, [root](const fixtures::MotCurveSpec& c) {
        return c.bone < 0 && !(root && (c.channel == 0 || c.channel == 2));
    });
    spec.frameCount = static_cast<std::uint16_t>(m.frames);
    spec.flags = m.loop ? MotLayout::kFlagLoop : 0;
    return fixtures::WriteMot(spec);
}

// Builds the flag windows from the row's kind, then adds the strike. In a flag window the third
// value is the A mask and the fourth the B mask, so a bit put in the wrong place sets a different
// flag.
fixtures::Bytes Code18SequenceOf(const cCode18Motion& m)
{
    fixtures::SeqSpec seq;
    const float last = static_cast<float>(m.frames);
    switch (m.window) {
    case kNoWindow:
        break;
    // The hit kinds share this body and differ by the tests below. There is no default case, so a
    // new kind that is not listed gets no flag windows.
    case kHit:
    case kHitBare:
    case kHitB9:
    case kHitB14:
    case kHitB18:
    case kProbe:
    case kHitNoEnd:
        seq.flagWindows.push_back({4.0f, 6.0f, Bit(18), 0});
        seq.flagWindows.push_back({kCode18FollowFrom, kCode18FollowTo, Bit(6), 0});
        // A4 opens first and A2 two frames later, both to the end: in a 24-frame hit they run 14
        // to 24 and 16 to 24.
        seq.flagWindows.push_back({14.0f, last, Bit(4), 0});
        if (m.window != kHitNoEnd)
            seq.flagWindows.push_back({16.0f, last, Bit(2), 0});
        // This end is fixed at 20 whatever the length, so a 24-frame hit spends its last frames
        // without A30, while kKeep covers the whole motion.
        if (m.window != kHitBare)
            seq.flagWindows.push_back({0.0f, 20.0f, Bit(30), 0});
        if (m.window == kHitB9)
            seq.flagWindows.push_back({2.0f, 14.0f, 0, Bit(9)});
        if (m.window == kHitB14)
            seq.flagWindows.push_back({10.0f, 13.0f, 0, Bit(14)});
        if (m.window == kHitB18)
            seq.flagWindows.push_back({2.0f, 2.5f, 0, Bit(18)});
        // A3 closes at 8, just as the shared A6 window opens; A23 overlaps that window from 8 to
        // 9.
        if (m.window == kProbe) {
            seq.flagWindows.push_back({0.0f, 8.0f, Bit(3), 0});
            seq.flagWindows.push_back({6.0f, 9.0f, Bit(23), 0});
        }
        break;
    // A6 lasts the whole motion here, so a looping row such as 0x85b has it set in every pass,
    // unlike the hits' short window at 8 to 12.
    case kA6Long:
        seq.flagWindows.push_back({0.0f, last, Bit(6), 0});
        seq.flagWindows.push_back({0.0f, last, Bit(30), 0});
        seq.flagWindows.push_back({2.0f, 4.0f, Bit(18), 0});
        break;
    // Both end frames count, so 10 to 12 is three frames, as 6 to 7 is two for kRing.
    case kShot:
        seq.flagWindows.push_back({kCode18ShotFrom, kCode18ShotTo, Bit(6), 0});
        seq.flagWindows.push_back({0.0f, last, Bit(30), 0});
        break;
    case kRing:
        seq.flagWindows.push_back({kCode18RingFrom, kCode18RingTo, Bit(6), 0});
        seq.flagWindows.push_back({0.0f, last, Bit(30), 0});
        break;
    case kKeep:
        seq.flagWindows.push_back({0.0f, last, Bit(30), 0});
        break;
    }
    // The strike follows the hit field for every window kind, so a looping kKeep row can strike
    // too.
    if (m.hit) {
        fixtures::SeqWindowSpec strike;
        strike.start = 4.0f;
        // Keeps the strike inside short motions: 0x894 has 10 frames, so its strike runs 4 to 10
        // instead of 4 to 12. A row of four frames or fewer would leave it no length.
        strike.end = 12.0f < last ? 12.0f : last;
        strike.kind = kCode18AttackId;
        strike.bone = 12;
        strike.size[0] = 0.8f;
        seq.windows.push_back(strike);
    }
    return fixtures::WriteSeq(seq);
}

} // namespace

// Gives the members in table order, each motion directly followed by its sequence if it has one.
std::vector<fixtures::DatMember> Code18MotionMembers()
{
    // The lambda captures nothing, so its result depends on no argument of the call; the table
    // alone decides which members there are.
    return fixtures::MadeOnce([] {
        std::vector<fixtures::DatMember> members;
        char name[32];
        for (const cCode18Motion& m : kCode18Motions) {
            // The number is printed in hex with at least three digits, so 0x820 gives
            // "pl0010_820.mot". The buffer can be used again for the sequence because the member
            // holds its own copy of the name.
            std::snprintf(name, sizeof(name), "pl0010_%03x.mot", static_cast<unsigned>(m.number));
            members.push_back({name, "mot", Code18MotionOf(m)});
            // Sequence 0 means a motion alone, as for the aim layers. Otherwise the value is the
            // name's suffix, not a count: 0x846 has 2 and gets "pl0010_846_2.seq" but no "_1".
            if (m.sequence > 0) {
                std::snprintf(name, sizeof(name), "pl0010_%03x_%d.seq", static_cast<unsigned>(m.number), m.sequence);
                members.push_back({name, "seq", Code18SequenceOf(m)});
            }
        }
        return members;
    });
}

} // namespace demodata
