// em0606: spawn word 3 starts the finale, 2 the hold; the hold growls every
// 250-350 frames whatever the time scale and never after StopFinaleCue;
// follow lasts one frame; the limbs' motions by set and variant (outside
// 1..6: variant 0's); the room's calls reach it.

#include "enemy/em0600/Em0600World.h"

#include "enemy/RocketAscentEnemies.h"
#include "enemy/em0600/em0606.h"
#include "enemy/em0600/em060e.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using em0600test::cEm0600World;

// Checks em0606's body by spawning it into a test world and calling its Update directly, one call
// for each frame. The fixture registers only the body's own pack, and the spawn word passed to
// Body picks the action the body starts in. The tests then read its public state, or steer it
// through the RocketAscentEnemies calls, which take the body's pointer.
struct Em0606Test : ::testing::Test {
    cEm0600World world;
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(demodata::Em0606Pack(), "em0606.dat"));
    }
    em0606* Body(std::uint32_t first = 0)
    {
        ObjSpawnInfo spawn;
        spawn.spawnWordA = first;
        return AsEm0606(world.Make(em0606::kId, spawn, false));
    }
};

// Its cues take the sound priority 68; a limb follows the body's active
// state and its mesh flag 2 switch in its PostUpdate.
TEST_F(Em0606Test, ALimbFollowsTheBodysActiveStateAndMeshFlagTwo)
{
    ASSERT_TRUE(world.AddPack(demodata::Em0600CompanionPack("em060e"), "em060e.dat"));
    em0606* e = Body();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->soundPart, 68);
    auto* limb = dynamic_cast<em060e*>(world.Make(em060e::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(limb, nullptr);
    limb->AttachToBone(e, 100);
    // The limb is first set to the opposite of the body's switch, so the two can agree only if
    // PostUpdate copied the body's value over. Going 0, 1, 0 covers both directions of the change.
    for (const int on : {0, 1, 0}) {
        e->SetMeshFlag2(on);
        limb->SetMeshFlag2(1 - on);
        limb->PostUpdate();
        EXPECT_EQ(limb->GetFlag2Switch(), on);
    }
    e->Deactivate();
    limb->PostUpdate();
    EXPECT_EQ(limb->IsActive(), 0);
    e->Activate();
    limb->PostUpdate();
    EXPECT_NE(limb->IsActive(), 0);
}

TEST_F(Em0606Test, SpawnWordTwoOrThreeStartsInThatAction)
{
    struct cCase {
        std::uint32_t word;
        std::int32_t action;
    };
    for (const cCase c : {cCase{0, em0606::kActRise}, cCase{1, em0606::kActRise}, cCase{2, em0606::kActHold},
                          cCase{3, em0606::kActFinale}, cCase{4, em0606::kActRise}}) {
        em0606* e = Body(c.word);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->IsAction(0, c.action)) << c.word;
    }
}

TEST_F(Em0606Test, TheHoldGrowlsEvery250To350FramesUnscaledUntilTheCueStops)
{
    em0606* e = Body(2);
    ASSERT_NE(e, nullptr);
    world.Player(D3DXVECTOR4(5.0f, 0.0f, 5.0f, 1.0f));
    std::vector<int> at;
    // With gaps of at most 351 frames, the third growl comes by frame 1053 (3 x 351), so 1100
    // frames are enough for the three growls asserted below.
    for (int f = 0; f < 1100; ++f) {
        const int before = e->growls;
        e->Update();
        if (e->growls != before)
            at.push_back(f);
    }
    ASSERT_GE(at.size(), 3u);
    EXPECT_GE(at[0], 250);
    EXPECT_LE(at[0], 351);
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 250) << i;
        EXPECT_LE(at[i] - at[i - 1], 351) << i;
    }
    // It keeps to the player.
    EXPECT_EQ(e->Position().x, 5.0f);
    RocketAscentEnemies::StopSound(e);
    EXPECT_EQ(e->quiet, 1);
    const int growls = e->growls;
    // 800 frames is more than twice the longest gap of 351, so a growl still pending when the cue
    // stopped would show up in the count.
    for (int f = 0; f < 800; ++f)
        e->Update();
    EXPECT_EQ(e->growls, growls);
}

TEST_F(Em0606Test, TheRoomsCallsStartItsActionsAndFollowLastsOneFrame)
{
    em0606* e = Body();
    ASSERT_NE(e, nullptr);
    world.Player(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    RocketAscentEnemies::Engage(e);
    EXPECT_TRUE(e->IsAction(0, em0606::kActFollow));
    // One Update uses up the follow action: it sets scripted and passes on to the hold, so the
    // action must be checked for follow before this call and for hold after it.
    e->Update();
    EXPECT_EQ(e->scripted, 1);
    EXPECT_TRUE(e->IsAction(0, em0606::kActHold));
    RocketAscentEnemies::Finish(e);
    EXPECT_TRUE(e->IsAction(0, em0606::kActFinale));
    RocketAscentEnemies::ResetEm0606(e);
    EXPECT_TRUE(e->IsAction(0, em0606::kActSettle));
    EXPECT_EQ(e->Scale().x, 1.0f);
    // The flag is reached through the class, not through a body, so its value outlasts this test.
    // It is cleared first so that the 1 can only come from ReleasePlayer, and cleared again so
    // that later tests start from 0.
    em0606::HoldReleased().store(0);
    RocketAscentEnemies::ReleasePlayer(e);
    EXPECT_EQ(em0606::HoldReleased().load(), 1);
    em0606::HoldReleased().store(0);
}

TEST_F(Em0606Test, TheLimbsMotionsBySetAndVariant)
{
    // The variant comes first and the set second: MotionOf(4, 2) is variant 4 of set 2.
    EXPECT_EQ(em060e::MotionOf(3, 1), 0x604);
    EXPECT_EQ(em060e::MotionOf(0, 0), 0x000);
    EXPECT_EQ(em060e::MotionOf(4, 2), 0x101);
    for (int set = 0; set < em060e::kSets; ++set) {
        EXPECT_EQ(em060e::MotionOf(9, set), em060e::MotionOf(0, set)) << set;
        EXPECT_EQ(em060e::MotionOf(-1, set), em060e::MotionOf(0, set)) << set;
    }
}

} // namespace
