/*
 * Builds the hand moves' motions and sequences from a table that gives each motion number a role.
 * The role decides the length, the loop flag, the flag windows and the hit, so rows of one role
 * differ in nothing but their number. HandMotionMembers walks that table first and then adds the
 * volley poses, which share one stance motion and are added without a sequence.
 */
#include "demodata/DemoHandMotions.h"

#include "demodata/DemoMotionRows.h"
#include "demodata/DemoPlayer.h"
#include "fixtures/FixtureCache.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "model/MotFile.h"

#include <cstdio>
#include <string>

namespace demodata {

namespace {

// Flags count from the top bit, so 0 is 0x80000000 and 19 is 0x1000.
constexpr std::uint32_t FlagA(int bit) { return 0x80000000u >> bit; }
// Same arithmetic as FlagA; the name marks a bit that belongs in a window's fourth value, not its
// third.
constexpr std::uint32_t FlagB(int bit) { return 0x80000000u >> bit; }

// A new role needs a case in both Frames and SequenceOf: without one it would take the hit's
// length and an empty sequence.
enum eRole { kHit, kStance, kFollow, kAirFollow, kReturn, kWindUp, kLoop, kRise, kMash };

struct cHandMotion {
    int number;
    eRole role;
};

// Actions 55-63: hits, stances, follow-throughs and returns, ground and air.
constexpr cHandMotion kHandMotions[] = {
    // 55 and 56
    {0x1e3, kHit}, {0x1e5, kHit}, {0x102, kHit}, {0x104, kHit},
    {0x20b, kFollow}, {0x200, kFollow}, {0x202, kFollow}, {0x204, kFollow},
    {0x1e4, kReturn}, {0x101, kReturn}, {0x103, kReturn}, {0x105, kReturn},
    {0x128, kHit}, {0x120, kHit}, {0x122, kHit}, {0x124, kHit},
    {0x228, kStance}, {0x220, kStance}, {0x222, kStance}, {0x224, kStance},
    {0x129, kAirFollow}, {0x121, kAirFollow}, {0x123, kAirFollow}, {0x125, kAirFollow},
    // 57-63: hit, stance, return (ground / air)
    {0x140, kHit}, {0x1f6, kHit}, {0x23a, kStance}, {0x1f7, kStance}, {0x141, kReturn}, {0x1f8, kAirFollow},
    {0x20c, kHit}, {0x229, kHit}, {0x20d, kStance}, {0x22a, kStance}, {0x20e, kReturn}, {0x22b, kAirFollow},
    {0x14a, kHit}, {0x1f9, kHit}, {0x238, kStance}, {0x1fa, kStance}, {0x14b, kReturn}, {0x1fb, kAirFollow},
    {0x14f, kHit}, {0x1fc, kHit}, {0x245, kStance}, {0x1fd, kStance}, {0x150, kReturn}, {0x1fe, kAirFollow},
    {0x10d, kHit}, {0x206, kStance}, {0x107, kReturn},
    {0x252, kHit}, {0x253, kStance}, {0x254, kReturn},
    // 66: rise (entered at frame 40), spin, end; 67 and 68: wind-up,
    // barrage loop, strong finisher, weak end
    {0x144, kRise}, {0x145, kStance}, {0x146, kReturn},
    {0x1ec, kWindUp}, {0x1ed, kLoop}, {0x1ef, kReturn}, {0x1ee, kReturn},
    {0x12a, kWindUp}, {0x12b, kLoop}, {0x12d, kReturn}, {0x12c, kReturn},
    // 69: approach, mash loop (replayed), finisher
    {0x23c, kRise}, {0x23d, kMash}, {0x23e, kReturn},
    // 64: spin, closing (looped); 65: first spin, spin loop, closing
    {0x108, kMash}, {0x109, kLoop}, {0x10a, kMash}, {0x10b, kLoop}, {0x10c, kReturn},
    // 49-54: the volleys' openings and closings
    {0x304, kWindUp}, {0x4ee, kWindUp}, {0x306, kWindUp}, {0x307, kWindUp}, {0x308, kReturn}, {0x309, kReturn},
};

// The volleys' pose motions for parity 0; parity 1 is the next number.
constexpr int kVolleyPoses[] = {0x310, 0x316, 0x312, 0x314, 0x328, 0x324, 0x326, 0x318, 0x322, 0x320, 0x31a, 0x32a,
                                0x31c, 0x31e, 0x32c, 0x4d0, 0x4d6, 0x4d2, 0x4d4, 0x4e8, 0x4e4, 0x4e6, 0x4d8, 0x4e2,
                                0x4e0, 0x4da, 0x4ea, 0x4dc, 0x4de, 0x4ec, 0x330, 0x336, 0x332, 0x334, 0x348, 0x344,
                                0x346, 0x338, 0x342, 0x340};

constexpr int kRootBone = -1;

int Frames(eRole role)
{
    switch (role) {
    case kHit: return kHitFrames;
    case kStance: return kStanceFrames;
    case kFollow:
    case kAirFollow: return kFollowFrames;
    case kReturn: return kReturnFrames;
    case kWindUp: return kWindUpFrames;
    case kLoop: return kLoopFrames;
    case kRise: return kRiseFrames;
    case kMash: return kMashFrames;
    }
    // Reached just by a value outside the enum, as every listed role returns above.
    return kHitFrames;
}

fixtures::Bytes MotionOf(eRole role)
{
    fixtures::MotSpec spec = fixtures::SampleMotion(Frames(role), 0);
    // Drops the sample's curves for bone -1, so the written motion does not move the root by
    // itself.
    std::erase_if(spec.curves, [](const fixtures::MotCurveSpec& c) { return c.bone == kRootBone; });
    // The count is stored in 16 bits, so a role's length must not exceed 65535 frames.
    spec.frameCount = static_cast<std::uint16_t>(Frames(role));
    // Stances and loops get the loop flag. A mash does not, so its motion is written as one that
    // ends.
    spec.flags = role == kStance || role == kLoop ? MotLayout::kFlagLoop : 0;
    return fixtures::WriteMot(spec);
}

fixtures::SeqSpec SequenceOf(eRole role)
{
    const float last = static_cast<float>(Frames(role));
    // The masks come to 0x0C001000 for cancel, an A mask, and 0x00100400 for delay, a B mask.
    const std::uint32_t cancel = FlagA(4) | FlagA(5) | FlagA(19);
    const std::uint32_t delay = FlagB(11) | FlagB(21);
    fixtures::SeqSpec seq;
    switch (role) {
    case kHit: {
        fixtures::SeqWindowSpec strike;
        // The voice event below reads strike.start too, so moving the hit moves the shout with it.
        strike.start = 4.0f;
        strike.end = 10.0f;
        strike.kind = kHandAttackId;
        strike.bone = 0;
        strike.size[0] = 0.6f;
        seq.windows.push_back(strike);
        // B0 comes on two frames before the hit starts and goes off two frames before it ends.
        seq.flagWindows.push_back({2.0f, 8.0f, 0, FlagB(0)});
        seq.flagWindows.push_back({kHitCancelFrom, last, cancel, 0});
        // The shout of the strike.
        seq.events.push_back({strike.start, static_cast<std::uint32_t>(kPlayerVoiceTable), kHitVoiceLine});
        break;
    }
    case kStance:
        // A5 alone, for the whole stance; A4 and A19 of the cancel mask stay off.
        seq.flagWindows.push_back({0.0f, last, FlagA(5), 0});
        break;
    case kFollow:
        seq.flagWindows.push_back({0.0f, last, cancel, 0});
        // Lies over the cancel window without a clash, since one sets A flags and the other B
        // flags.
        seq.flagWindows.push_back({kDelayFrom, kDelayTo, 0, delay});
        break;
    case kAirFollow:
        // The first and last windows meet at kAirEndFrom, so cancel holds from start to end and A2
        // joins it for the tail. The ground follow-through above has no A2 at all.
        seq.flagWindows.push_back({0.0f, kAirEndFrom, cancel, 0});
        seq.flagWindows.push_back({kDelayFrom, kDelayTo, 0, delay});
        seq.flagWindows.push_back({kAirEndFrom, last, cancel | FlagA(2), 0});
        break;
    case kReturn:
        // Here the delay flags are on from frame 0 and go off at kReturnEndFrom, the frame at
        // which A2 comes on.
        seq.flagWindows.push_back({0.0f, kReturnEndFrom, cancel, delay});
        seq.flagWindows.push_back({kReturnEndFrom, last, cancel | FlagA(2), 0});
        break;
    case kWindUp:
    case kRise:
    case kMash:
        // These roles still get sequence members, written from a spec with no windows and no
        // events.
        break;
    case kLoop:
        // A6 is on from kLoopEndFrom to the last frame, the one flag a loop sets.
        seq.flagWindows.push_back({kLoopEndFrom, last, FlagA(6), 0});
        break;
    }
    return seq;
}

} // namespace

void AddMotionWithSequences(std::vector<fixtures::DatMember>& members, int number, const fixtures::Bytes& motion,
                            const fixtures::Bytes& seq)
{
    // Both sequences of the motion are made from the same bytes.
    AddMotionMembers(members, number, motion, seq, 2);
}

std::vector<fixtures::DatMember> HandMotionMembers()
{
    return fixtures::MadeOnce([] {
        std::vector<fixtures::DatMember> members;
        char name[32];
        for (const cHandMotion& m : kHandMotions)
            AddMotionWithSequences(members, m.number, MotionOf(m.role), fixtures::WriteSeq(SequenceOf(m.role)));
        // One looped stance motion serves all 80 pose members, 40 bases times two parities.
        const fixtures::Bytes pose = MotionOf(kStance);
        for (int base : kVolleyPoses)
            for (int parity = 0; parity < 2; ++parity) {
                // Base 0x31a gives pl0010_31a.mot and pl0010_31b.mot. The bases are all even, so
                // no parity 1 name runs into another base.
                std::snprintf(name, sizeof(name), "pl0010_%03x.mot", base + parity);
                members.push_back({name, "mot", pose});
            }
        return members;
    });
}

} // namespace demodata
