// The drones' deaths on the demo packs: the burst on the first frame of
// the death, the body hidden 18 or 20 frames later and gone 121 frames of
// world time after it, at full speed in slow motion; the leader's death
// that takes its whole ring and waits for the list to empty.

#include "enemy/em0010/Em0010World.h"

#include "hw/debug/HwDebug.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using em0010test::At;

class Em0010DeathsTest : public em0010test::Em0010Test {};

int Count(const std::string& text, const char* what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(Em0010DeathsTest, TheDeathBurstsAtOnceHidesTheBodyAndRetiresIt)
{
    struct Case {
        std::uint32_t id;
        int hideAfter;
    };
    for (const Case c : {Case{0x20010, 18}, Case{0x20011, 20}}) {
        em0010* e = Drone(c.id, 0, At(0, 3.0f, 10.0f));
        ASSERT_NE(e, nullptr);
        Hw::cDebugCapture capture;
        e->hp = 0;
        Step(*e);
        EXPECT_EQ(e->action, em0010::kActDeathStart);
        EXPECT_EQ(e->IsDefeated(), 1);
        for (int f = 0; f < 10 && e->action != em0010::kActDeath; ++f)
            Step(*e);
        ASSERT_EQ(e->action, em0010::kActDeath);
        EXPECT_EQ(Count(capture.Text(), "[em0010] burst"), 0);
        Step(*e);
        EXPECT_EQ(Count(capture.Text(), "[em0010] burst"), 1) << "on its first frame";
        EXPECT_FLOAT_EQ(e->timeScale, 1.0f);
        int hidden = -1, gone = -1;
        for (int f = 1; f < 200 && gone < 0; ++f) {
            Step(*e);
            if (hidden < 0 && e->IsActive() == 0)
                hidden = f;
            if (e->IsRetired())
                gone = f;
        }
        EXPECT_EQ(hidden, c.hideAfter) << std::hex << c.id;
        EXPECT_GE(gone, 121) << "121 frames of world time after the burst";
        EXPECT_LE(gone, 124);
        EXPECT_EQ(Count(capture.Text(), "[em0010] burst"), 1);
    }
}

TEST_F(Em0010DeathsTest, TheLeadersDeathTakesItsRingAndWaitsForTheListToEmpty)
{
    gGameProgress.difficulty = 4;
    em0010* leader = Drone(0x20012, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->followerCount, 9);
    em0010* ring[9];
    for (int i = 0; i < 9; ++i)
        ring[i] = leader->Follower(i);
    Hw::cDebugCapture capture;
    leader->hp = 0;
    bool leaderGone = false;
    int emptyAt = -1;
    for (int f = 0; f < 400 && !leaderGone; ++f) {
        // The object manager's order: the leader's category before theirs.
        for (em0010* e : ring)
            if (!e->IsRetired())
                e->PreUpdate();
        leader->PreUpdate();
        leader->Update();
        if (emptyAt < 0 && leader->followerCount == 0)
            emptyAt = f;
        for (em0010* e : ring)
            if (!e->IsRetired()) {
                e->Update();
                e->PostUpdate();
            }
        leader->PostUpdate();
        leaderGone = leader->IsRetired();
        if (emptyAt < 0) {
            EXPECT_FALSE(leaderGone) << "not while followers remain";
        }
    }
    EXPECT_TRUE(leaderGone);
    ASSERT_GE(emptyAt, 0);
    for (em0010* e : ring) {
        EXPECT_EQ(e->leaderLost, 1);
        EXPECT_EQ(e->hp, 0);
        EXPECT_TRUE(e->action == em0010::kActFollowerDeath || e->IsRetired());
    }
    EXPECT_EQ(leader->itemDropped, 1u) << "once";
    EXPECT_EQ(Count(capture.Text(), "[em0010] burst"), 10) << "the leader and each of its ring, once";
}

} // namespace

namespace {

using em0010test::At;

// The finishing push moves the body twice a frame: once by its push turned
// by the body and once by the drift.
TEST_F(Em0010DeathsTest, TheFinishingPushMovesTwiceAFrame)
{
    em0010* e = Drone(0x20010, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    const float x = e->Position().x;
    e->SetAction(0, em0010::kActFling, 0, 0);
    e->RunAction();
    EXPECT_NEAR(e->Position().x - x, 0.64f, 1e-4f) << "0.4 damped to 0.32, twice";
}

// The downed, pinned and rolled bodies and the death's first moves end the
// object's first effects (a hover shot's glow) with their first motion.
TEST_F(Em0010DeathsTest, TheGroundAndDeathMovesEndTheGlowOfTheMoveTheyBreak)
{
    const std::int32_t actions[] = {em0010::kActDowned, em0010::kActPinned, em0010::kActRolled, em0010::kActFling,
                                    em0010::kActDeathStart};
    float x = -20.0f;
    for (const std::int32_t a : actions) {
        em0010* e = Drone(0x20011, 0, At(x, 3.0f, 10.0f));
        x += 5.0f;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(em0010test::FirstEffectsAfter(*e, a), 0) << a;
        e->Retire();
    }
}

} // namespace

#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"

namespace {

using em0010test::At;

// The leader's and a follower's deaths in slow motion each count once on
// the scene's slow-motion tally.
TEST_F(Em0010DeathsTest, TheFormationDeathsCountInSlowMotion)
{
    struct Case {
        std::uint32_t id;
        std::int32_t variant, action;
    };
    float x = -6.0f;
    for (const Case c : {Case{0x20012, 0, em0010::kActLeaderDeath}, Case{0x20010, 4, em0010::kActFollowerDeath}}) {
        em0010* e = Drone(c.id, c.variant, At(x, 3.0f, 10.0f));
        x += 12.0f;
        ASSERT_NE(e, nullptr);
        TargetManager::Update();
        const std::int32_t before = gSlowMotionKillCount;
        SlowMotionManager::playerSlowState.store(1);
        e->SetAction(0, c.action, 0, 0);
        e->RunAction();
        SlowMotionManager::playerSlowState.store(0);
        TargetManager::Update();
        EXPECT_EQ(gSlowMotionKillCount, before + 1) << c.action;
    }
}

// The formation's flinches and collapses end the first effects with their
// motion as the drones' reactions do.
TEST_F(Em0010DeathsTest, TheFormationReactionsEndTheFirstEffects)
{
    struct Case {
        std::uint32_t id;
        std::int32_t variant, action;
    };
    float x = -20.0f;
    for (const Case c : {Case{0x20012, 0, em0010::kActLeaderFlinch}, Case{0x20012, 0, em0010::kActLeaderCollapse},
                         Case{0x20010, 4, em0010::kActFollowerFlinch}, Case{0x20010, 4, em0010::kActFollowerCollapse}}) {
        em0010* e = Drone(c.id, c.variant, At(x, 3.0f, 10.0f));
        x += 10.0f;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(em0010test::FirstEffectsAfter(*e, c.action), 0) << c.action;
    }
}

} // namespace
