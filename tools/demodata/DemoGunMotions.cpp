#include "demodata/DemoGunMotions.h"

#include "demodata/DemoMotionRows.h"

#include "fixtures/FixtureCache.h"
#include "fixtures/motion/SeqWriter.h"

#include <cstring>
#include <string>

namespace demodata {

namespace {

constexpr std::uint32_t Bit(int n) { return 0x80000000u >> n; }

// Flag windows by name.
enum eWindow : std::uint8_t {
    kNoWindow,
    kCancel,      // A4, A5, A19 to the end
    kRecovery,    // A4, A5, A19 from the start
    kDelay,       // the delayed-press windows B11, B21 over frames 10-14
    kExit,        // A6 near the end
    kEndLate,     // A2 from two thirds on
    kLunge,       // B0 over frames 1-3 (the strike's lunge)
    kRise,        // B18 over the first half
    kShotAt,      // B3 over frames 4-5 (the rev's shot)
    kPropAt,      // A25 over frames 2-3 (the special prop's moment)
};

struct cHit {
    std::int16_t bone;
    float radius;
    std::int16_t attackId;
};

struct cGunMotion {
    const char* pack;
    int number;
    int frames;
    bool loop;
    eWindow windows[3];
    cHit hit;        // bone -1: none
    int sequences;   // "_0" .. (0: no sequence)
};

constexpr cHit kNoHit{-1, 0.0f, 0};
constexpr cHit kHandHit{12, 0.8f, kGunAttackId};
constexpr cHit kWideHit{12, 1.6f, kGunAttackId};
constexpr char kSet[] = "wp00a9.dat";
constexpr char kOwn[] = "pl0010.dat";

constexpr cGunMotion kMotions[] = {
    // 95: the four string hits and their recoveries
    {kOwn, 0x160, kGunHitFrames, false, {kCancel, kEndLate}, kHandHit, 3},
    {kSet, 0x162, kGunHitFrames, false, {kCancel, kEndLate}, kHandHit, 3},
    {kSet, 0x164, kGunHitFrames, false, {kCancel, kEndLate}, kHandHit, 3},
    {kSet, 0x166, kGunHitFrames, false, {kCancel, kEndLate}, kHandHit, 3},
    {kSet, 0x281, 20, false, {kRecovery, kDelay, kEndLate}, kNoHit, 1},
    {kSet, 0x283, 20, false, {kRecovery, kDelay, kEndLate}, kNoHit, 1},
    {kSet, 0x285, 20, false, {kRecovery, kDelay, kEndLate}, kNoHit, 1},
    {kSet, 0x287, 20, false, {kRecovery, kDelay, kEndLate}, kNoHit, 1},
    // 96: the air hits and recoveries
    {kSet, 0x170, kGunHitFrames, false, {kCancel}, kHandHit, 3},
    {kSet, 0x172, kGunHitFrames, false, {kCancel}, kHandHit, 3},
    {kSet, 0x174, kGunHitFrames, false, {kCancel}, kHandHit, 3},
    {kSet, 0x176, kGunHitFrames, false, {kCancel}, kHandHit, 3},
    {kSet, 0x171, 16, false, {kEndLate}, kNoHit, 1},
    {kSet, 0x173, 16, false, {kEndLate}, kNoHit, 1},
    {kSet, 0x175, 16, false, {kEndLate}, kNoHit, 1},
    {kSet, 0x177, 16, false, {kEndLate}, kNoHit, 1},
    // The stance and idle of the set (looped)
    {kSet, 0x030, 30, true, {}, kNoHit, 0},
    {kSet, 0x040, 30, true, {}, kNoHit, 0},
    {kSet, 0x043, 10, false, {}, kNoHit, 1},
    // 99: wind-ups, the hold loop, the release (six sequences)
    {kSet, 0x1f2, 12, false, {}, kNoHit, 1},
    {kSet, 0x1f3, 12, false, {}, kNoHit, 1},
    {kSet, 0x1f4, 12, false, {}, kNoHit, 1},
    {kSet, 0x1f5, 12, false, {}, kNoHit, 1},
    {kSet, 0x27f, 12, false, {}, kNoHit, 1},
    {kSet, 0x28b, 12, false, {}, kNoHit, 1},
    {kSet, 0x168, 10, false, {}, kNoHit, 1},
    {kSet, 0x169, 20, true, {}, kNoHit, 0},
    {kSet, 0x16b, 20, true, {}, kNoHit, 0},
    {kSet, 0x16a, 30, false, {kEndLate}, kWideHit, kGunReleaseSequences},
    // 100: start, strikes, the two finishers
    {kSet, 0x16c, 10, false, {}, kNoHit, 3},
    {kSet, 0x16d, 8, false, {kLunge}, kHandHit, 3},
    {kSet, 0x16e, 8, false, {kLunge}, kHandHit, 3},
    {kSet, 0x16f, 8, false, {kLunge}, kHandHit, 3},
    {kSet, 0x18e, 24, false, {kEndLate}, kWideHit, 3},
    {kSet, 0x18c, 30, false, {kEndLate}, kWideHit, 3},
    // 100 and 101: the charged start's wind-ups, 100's short follow-up; 101:
    // start, strikes, finisher, the three-part finisher (the dive loops)
    {kSet, 0x163, 10, false, {}, kNoHit, 3},
    {kSet, 0x298, 10, false, {}, kNoHit, 3},
    {kSet, 0x18b, 20, false, {kEndLate}, kHandHit, 3},
    {kSet, 0x29b, 10, false, {}, kNoHit, 3},
    {kSet, 0x29c, 8, false, {kLunge}, kHandHit, 3},
    {kSet, 0x29d, 8, false, {kLunge}, kHandHit, 3},
    {kSet, 0x29e, 8, false, {kLunge}, kHandHit, 3},
    {kSet, 0x29f, 24, false, {kEndLate}, kWideHit, 3},
    {kSet, 0x2a7, 20, false, {}, kWideHit, 3},
    {kSet, 0x2a8, 20, true, {}, kHandHit, 3},
    {kSet, 0x2a9, 20, false, {kEndLate}, kWideHit, 3},
    // 112: leave, rev, held pose
    {kSet, 0x042, 10, false, {}, kNoHit, 0},
    {kSet, 0x037, 20, false, {}, kNoHit, 1},
    {kSet, 0x274, 20, true, {}, kNoHit, 0},
    // 113 and 114: the release (the shot, the reach at its exit point)
    {kSet, 0x275, 20, false, {kShotAt, kExit, kEndLate}, kNoHit, 2},
    // 115: the mash lead-in, the mash, the finish
    {kSet, 0x242, 40, false, {}, kNoHit, 1},
    {kSet, 0x243, 60, false, {}, kNoHit, 1},
    {kSet, 0x244, 20, false, {}, kWideHit, 1},
    // 102 and 103: the launch (the rise window B18), the rise
    {kSet, 0x180, 30, false, {kRise, kEndLate, kPropAt}, kHandHit, 4},
    {kSet, 0x18a, 30, false, {kRise, kEndLate}, kHandHit, 4},
    {kSet, 0x038, 30, false, {}, kNoHit, 1},
    {kSet, 0x039, 30, false, {}, kNoHit, 1},
    // 106 and 108/109: the short strike, the hand-over strike
    {kSet, 0x288, 20, false, {kLunge, kEndLate}, kHandHit, 3},
    {kSet, 0x272, 30, false, {kEndLate}, kWideHit, 3},
    // 104: start, dash, strike (ground); 105
    {kSet, 0x185, 8, false, {}, kNoHit, 1},
    {kSet, 0x289, 30, true, {}, kHandHit, 1},
    {kSet, 0x28a, 20, false, {kEndLate}, kWideHit, 3},
    {kSet, 0x27a, 24, false, {kLunge, kEndLate}, kWideHit, 2},
    // 110: wind-up, spin, end
    {kSet, 0x182, 8, false, {}, kNoHit, 1},
    {kSet, 0x183, 20, true, {}, kWideHit, 3},
    {kSet, 0x184, 10, false, {}, kNoHit, 1},
};


void AddWindow(fixtures::SeqSpec& seq, eWindow w, float last)
{
    switch (w) {
    case kNoWindow:
        break;
    case kCancel:
        seq.flagWindows.push_back({kGunCancelFrom, last, Bit(4) | Bit(5) | Bit(19), 0});
        break;
    case kRecovery:
        seq.flagWindows.push_back({0.0f, last, Bit(4) | Bit(5) | Bit(19), 0});
        break;
    case kDelay:
        seq.flagWindows.push_back({10.0f, 14.0f, 0, Bit(11) | Bit(21)});
        break;
    case kExit:
        seq.flagWindows.push_back({last - 2.0f, last, Bit(6), 0});
        break;
    case kEndLate:
        seq.flagWindows.push_back({last * 2.0f / 3.0f, last, Bit(2), 0});
        break;
    case kLunge:
        seq.flagWindows.push_back({1.0f, kGunLungeTo < last ? kGunLungeTo : last, 0, Bit(0)});
        break;
    case kRise:
        seq.flagWindows.push_back({0.0f, last / 2.0f, 0, Bit(18)});
        break;
    case kShotAt:
        seq.flagWindows.push_back({4.0f, 5.0f, 0, Bit(3)});
        break;
    case kPropAt:
        seq.flagWindows.push_back({2.0f, 3.0f, Bit(25), 0});
        break;
    }
}

fixtures::Bytes SequenceOf(const cGunMotion& m)
{
    fixtures::SeqSpec seq;
    const float last = static_cast<float>(m.frames);
    for (eWindow w : m.windows)
        AddWindow(seq, w, last);
    if (m.hit.bone >= 0) {
        fixtures::SeqWindowSpec strike;
        strike.start = kGunStrikeFrom;
        strike.end = kGunStrikeTo < last ? kGunStrikeTo : last;
        strike.kind = m.hit.attackId;
        strike.bone = m.hit.bone;
        strike.size[0] = m.hit.radius;
        seq.windows.push_back(strike);
    }
    return fixtures::WriteSeq(seq);
}

std::vector<fixtures::DatMember> MembersOf(const char* pack)
{
    std::vector<fixtures::DatMember> members;
    for (const cGunMotion& m : kMotions) {
        if (std::strcmp(m.pack, pack) != 0)
            continue;
        AddMotionMembers(members, m.number, BareMotion(m.frames, m.loop), SequenceOf(m), m.sequences);
    }
    return members;
}

} // namespace

std::vector<fixtures::DatMember> GunMotionMembers()
{
    return fixtures::MadeOnce([] { return MembersOf(kSet); });
}
std::vector<fixtures::DatMember> GunOwnMotionMembers()
{
    return fixtures::MadeOnce([] { return MembersOf(kOwn); });
}

} // namespace demodata
