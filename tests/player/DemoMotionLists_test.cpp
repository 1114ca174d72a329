// The demo motion writers keep their results per process: a bare motion per
// frame count and loop, the member lists and the player's motion pack as
// first written; every caller gets its own copy.

#include "demodata/DemoHandMotions.h"
#include "demodata/DemoKickMotions.h"
#include "demodata/DemoMotionRows.h"
#include "demodata/DemoPlayer.h"
#include "fixtures/motion/MotWriter.h"
#include "model/MotFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The bare motion as written before it was kept (the motion writer's own
// cache gives its input's image).
fixtures::Bytes FreshBareMotion(int frames, bool loop)
{
    fixtures::MotSpec spec = fixtures::SampleMotion(frames, 0);
    std::erase_if(spec.curves, [](const fixtures::MotCurveSpec& c) { return c.bone < 0; });
    spec.frameCount = static_cast<std::uint16_t>(frames);
    spec.flags = loop ? MotLayout::kFlagLoop : 0;
    return fixtures::WriteMot(spec);
}

TEST(DemoMotionLists, BareMotionsAreKeptPerFramesAndLoopAsWritten)
{
    struct cCase {
        int frames;
        bool loop;
    };
    const cCase cases[] = {{30, false}, {30, true}, {31, false}, {1, true}};
    std::vector<fixtures::Bytes> seen;
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << (c.loop ? " looped" : ""));
        fixtures::Bytes first = demodata::BareMotion(c.frames, c.loop);
        EXPECT_EQ(first, FreshBareMotion(c.frames, c.loop));
        EXPECT_EQ(std::find(seen.begin(), seen.end(), first), seen.end()) << "another case's image";
        seen.push_back(first);
        first.assign(first.size(), 0xAB);
        EXPECT_EQ(demodata::BareMotion(c.frames, c.loop), seen.back()) << "an edited copy came back";
    }
}

TEST(DemoMotionLists, ListsAndPacksAreCopiesOfTheFirstWritten)
{
    std::vector<fixtures::DatMember> hand = demodata::HandMotionMembers();
    const std::vector<fixtures::DatMember> kick = demodata::KickMotionMembers();
    ASSERT_FALSE(hand.empty());
    ASSERT_FALSE(kick.empty());
    EXPECT_NE(hand.front().name, kick.front().name) << "each list keeps its own members";
    const std::vector<fixtures::DatMember> kept = hand;
    hand.front().data.clear();
    hand.pop_back();
    const std::vector<fixtures::DatMember> again = demodata::HandMotionMembers();
    ASSERT_EQ(again.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(again[i].name, kept[i].name);
        EXPECT_EQ(again[i].data, kept[i].data) << kept[i].name;
    }
    fixtures::Bytes pack = demodata::PlayerMotionPack();
    const fixtures::Bytes packKept = pack;
    ASSERT_FALSE(pack.empty());
    pack[0] ^= 0xFF;
    EXPECT_EQ(demodata::PlayerMotionPack(), packKept);
}

} // namespace
