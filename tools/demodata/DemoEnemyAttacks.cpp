/*
 * Builds the .mot and .seq members that give the soldier its strikes. StrikeSequence describes one
 * timeline; StrikeMembers encodes whichever spec it is handed and files it under every strike
 * motion, so a caller can swap the sequence and keep the names.
 */
#include "demodata/DemoEnemyAttacks.h"

#include "demodata/DemoEnemies.h"

#include <cstdio>

namespace demodata {
namespace {

constexpr std::uint32_t Flag(int n)
{
    return 0x80000000u >> n;
}

// The body lunges 0.03 a frame; the sphere rides two units ahead of the hand.
constexpr float kStrikeLunge = 0.03f;
constexpr float kStrikeSwingFrom = 12.0f, kStrikeSwingTo = 22.0f;
constexpr float kStrikeReach = 2.4f, kStrikeRadius = 1.8f;

} // namespace

fixtures::SeqSpec StrikeSequence()
{
    fixtures::SeqSpec s;
    s.flagWindows.push_back({0.0f, 14.0f, Flag(3), 0});
    // One frame wide, starting where the turn window ends and two frames into the swing.
    s.flagWindows.push_back({14.0f, 15.0f, Flag(18), 0});
    s.flagWindows.push_back({32.0f, float(kStrikeFrames), Flag(4), 0});
    fixtures::SeqWindowSpec w;
    w.start = kStrikeSwingFrom;
    w.end = kStrikeSwingTo;
    w.kind = 1;
    w.bone = kStrikeBone;
    w.offset[2] = kStrikeReach;
    w.size[0] = kStrikeRadius;
    s.windows.push_back(w);
    return s;
}

std::vector<fixtures::DatMember> StrikeMembers(const fixtures::SeqSpec& spec)
{
    std::vector<fixtures::DatMember> members;
    const fixtures::Bytes seq = fixtures::WriteSeq(spec);
    char name[32];
    // Each motion yields one .mot and kStrikeSequences .seq members: 050 gives em0000_050.mot and
    // em0000_050_0.seq to em0000_050_2.seq, twelve members over the three motions.
    for (int number : kStrikeMotions) {
        const cEnemyMotionRow row{number, kStrikeFrames, false, kStrikeLunge, 0, 0, 0};
        std::snprintf(name, sizeof name, "em0000_%03x.mot", number);
        members.push_back({name, "mot", FamilyMotionImage(row)});
        for (int k = 0; k < kStrikeSequences; ++k) {
            std::snprintf(name, sizeof name, "em0000_%03x_%d.seq", number, k);
            members.push_back({name, "seq", seq});
        }
    }
    return members;
}

} // namespace demodata
