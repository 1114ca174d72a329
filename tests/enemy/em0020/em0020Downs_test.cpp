// The em0020 brought down, on its demo packs: heavy damage ends the downed
// state at once, the revival that a second serpent near the player takes
// away and that runs out after two, the stand-up at one hit point that
// sends it back to its perch, the fall that never lands, and the defeat
// that drops at once after its effects and retires after 242 frames.

#include "enemy/em0020/Em0020World.h"

#include "obj/RoomScriptFlags.h"

#include <gtest/gtest.h>

namespace {

using em0020test::At;
using em0020test::cSerpentWorld;
using S = em0020;

class Em0020DownsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a world
    // without its packs.
    void SetUp() override { ASSERT_TRUE(world.packsReady); }
    // Returns null when no serpent could be made, so each caller asserts first. The tests call the
    // action bodies directly, and the time scale of 1 makes a call count as one whole frame.
    em0020* In(int placement, int action, int step, int parameter = 0)
    {
        em0020* e = world.Serpent(placement);
        if (e != nullptr) {
            e->SetAction(cObj::kModeNormal, action, step, parameter);
            e->timeScale = 1.0f;
        }
        return e;
    }

    cSerpentWorld world;
};

TEST_F(Em0020DownsTest, FiveHundredDamageWhileDownedEndsTheDownAtOnce)
{
    em0020* e = In(1, S::kActDowned, 1);
    ASSERT_NE(e, nullptr);
    // Both timers are far from their end, so neither can end the downed state within the calls
    // below.
    e->downTimer = 400.0f;
    e->actionTimer = 100.0f;
    // 499 and 500 sit on either side of the limit: the first call must stay down and the second
    // must leave, so exactly 500 is enough.
    e->damageAccumulator = 499;
    e->ActDowned();
    EXPECT_EQ(e->action, S::kActDowned);
    e->damageAccumulator = 500;
    e->ActDowned();
    EXPECT_EQ(e->action, S::kActStandUp);
    em0020* last = In(1, S::kActDowned, 1);
    ASSERT_NE(last, nullptr);
    last->downTimer = 400.0f;
    last->actionTimer = 100.0f;
    // 900 is well over the limit of 500, so it is the single hit point that keeps this one down.
    last->damageAccumulator = 900;
    last->hp = 1;
    last->ActDowned();
    EXPECT_EQ(last->action, S::kActDowned) << "at 1 hit point the down goes on";
}

TEST_F(Em0020DownsTest, TheRevivalNeedsTheSerpentAloneAndRunsOutAfterTwo)
{
    em0020* e = world.Serpent(1);
    ASSERT_NE(e, nullptr);
    e->hp = 1;
    // nearCount is written by hand here; in a normal frame PreUpdate fills it from the
    // TargetManager's count.
    e->nearCount = 2;
    e->RevivalCheck();
    EXPECT_EQ(e->hp, 1) << "two near the player: no revival";
    // Placement 1 starts with the revival allowed and 10000 hit points, so each revival gives back
    // a quarter of them. The first one leaves reviveAllowed at 1 for another.
    e->nearCount = 1;
    e->RevivalCheck();
    EXPECT_EQ(e->hp, 2500);
    EXPECT_EQ(e->reviveAllowed, 1);
    e->hp = 1;
    e->RevivalCheck();
    EXPECT_EQ(e->hp, 2500);
    EXPECT_EQ(e->reviveCount, 2);
    EXPECT_EQ(e->reviveAllowed, 0);
    // The second revival has cleared reviveAllowed, so this third call leaves the 1 hit point as
    // it is, although the serpent is still alone.
    e->hp = 1;
    e->RevivalCheck();
    EXPECT_EQ(e->hp, 1);
}

TEST_F(Em0020DownsTest, StandingUpAtOneHitPointSendsItBackToItsPerch)
{
    em0020* e = In(1, S::kActStandUp, 0);
    ASSERT_NE(e, nullptr);
    e->hp = 1;
    int f = 0;
    // The limit of 200 turns a stand-up that never ends into a failed check instead of an endless
    // loop.
    while (e->action == S::kActStandUp && f < 200) {
        e->ActStandUp();
        ++f;
    }
    EXPECT_EQ(e->action, S::kActReturnToPerch);
    EXPECT_EQ(e->hp, 1000);
    EXPECT_FLOAT_EQ(e->phaseTimer, 0.0f);
    // The counterpart keeps its 10000 hit points and so takes the other branch: into one of the
    // two hovers, with the phase timer at 900 instead of 0. Which hover it picks is left open.
    em0020* healthy = In(1, S::kActStandUp, 0);
    ASSERT_NE(healthy, nullptr);
    f = 0;
    while (healthy->action == S::kActStandUp && f < 200) {
        healthy->ActStandUp();
        ++f;
    }
    EXPECT_TRUE(healthy->action == S::kActHighHover || healthy->action == S::kActLowHover);
    EXPECT_FLOAT_EQ(healthy->phaseTimer, 900.0f);
}

TEST_F(Em0020DownsTest, AFallThatNeverLandsEndsInTheDefeat)
{
    em0020* e = world.Serpent(0, em0020::kId, 0, 0, At(0.0f, 200.0f, 0.0f));
    ASSERT_NE(e, nullptr);
    // Written again after the spawn, so the fall starts at this height whatever the placement's
    // set-up did with the position.
    e->Position() = At(0.0f, 200.0f, 0.0f);
    e->SetAction(cObj::kModeNormal, S::kActFalling, 0, 0);
    int f = 0;
    while (e->action == S::kActFalling && f < 1000) {
        e->timeScale = 1.0f;
        // The check comes first and may change the action itself, so the body runs only if the
        // serpent is still falling.
        e->CheckFalling();
        if (e->action == S::kActFalling)
            e->ActFalling();
        ++f;
    }
    EXPECT_EQ(e->action, S::kActDefeat);
    // Only the upper bound is tested: 332 frames, 2 of them slack. The loop's own limit of 1000
    // lies far above it, so a late defeat shows up here.
    EXPECT_LE(f, 30 + 300 + 2) << "the first motion, then 300 frames";
}

TEST_F(Em0020DownsTest, AFallOverTheFloorLands)
{
    em0020* e = world.Serpent(0, em0020::kId, 0, 0, At(0.0f, 0.3f, 0.0f));
    ASSERT_NE(e, nullptr);
    e->Position() = At(0.0f, 0.3f, 0.0f);
    // Step 1 skips the fall's first motion. From 0.3 above the floor a single check must both
    // change the action and put the height on the floor.
    e->SetAction(cObj::kModeNormal, S::kActFalling, 1, 0);
    e->CheckFalling();
    EXPECT_EQ(e->action, S::kActCrashLanding);
    EXPECT_NEAR(e->Position().y, 0.0f, 1e-3f);
}

TEST_F(Em0020DownsTest, TheDefeatAfterTheEffectsDropsAtOnceAndRetiresLater)
{
    struct Case {
        int parameter;
        int stepAfterThree;
    };
    // Three calls carry parameter 1 to step 3 while parameter 0 is still at step 1. Both are
    // already marked defeated with no hit points.
    for (const Case& c : {Case{1, 3}, Case{0, 1}}) {
        em0020* e = In(0, S::kActDefeat, 0, c.parameter);
        ASSERT_NE(e, nullptr);
        for (int f = 0; f < 3; ++f)
            e->ActDefeat();
        EXPECT_EQ(e->step, c.stepAfterThree) << c.parameter;
        EXPECT_EQ(e->defeated, 1);
        EXPECT_EQ(e->hp, 0);
        EXPECT_EQ(e->glowRunning, c.parameter == 0 ? 1 : 0) << "parameter 1 skips the glow";
    }
    em0020* e = In(0, S::kActDefeat, 0, 1);
    ASSERT_NE(e, nullptr);
    int f = 0;
    while (!e->IsRetired() && f < 400) {
        e->ActDefeat();
        ++f;
    }
    EXPECT_TRUE(e->IsRetired());
    // Three calls reach step 3 and 242 frames follow, so about 245 calls are expected, with one
    // either way allowed for the frame on which a step changes.
    EXPECT_GE(f, 3 + 242 - 1);
    EXPECT_LE(f, 3 + 242 + 1);
}

// The report's lambda captures nothing, so it has to count into a variable outside the test.
int gArenaDefeats = 0;

// Only the arena's placements 7 and 8 report their defeat to its script,
// once, at the defeat's first step.
TEST_F(Em0020DownsTest, TheArenaPlacementsReportTheirDefeatOnce)
{
    SetArenaDefeatReport([](const D3DXMATRIX&) { ++gArenaDefeats; });
    for (const int placement : {7, 8, 1, 2, 10}) {
        gArenaDefeats = 0;
        em0020* e = In(placement, S::kActDefeat, 0, 1);
        ASSERT_NE(e, nullptr);
        // Five calls go beyond the first step, so a report repeated on later frames would give a
        // count above 1.
        for (int f = 0; f < 5; ++f)
            e->ActDefeat();
        EXPECT_EQ(gArenaDefeats, placement == 7 || placement == 8 ? 1 : 0) << placement;
    }
    // The report is not part of the world and would outlive this test, so it is taken out again.
    SetArenaDefeatReport(nullptr);
}

TEST_F(Em0020DownsTest, TheDeathMotionsHandOverToTheDefeat)
{
    for (int action : {S::kActDeathA, S::kActDeathB}) {
        em0020* e = In(0, action, 0);
        ASSERT_NE(e, nullptr);
        int f = 0;
        // The body is looked up in the action table by the action under test, and the loop stops
        // as soon as that action hands over.
        while (e->action == action && f < 100) {
            (e->*S::ActionExecTable[action])();
            ++f;
        }
        EXPECT_EQ(e->action, S::kActDefeat);
        EXPECT_EQ(f, 45);
        // The B motion hands over parameter 1, with which the defeat drops at once; the A motion
        // hands over 0.
        EXPECT_EQ(e->parameter, action == S::kActDeathB ? 1 : 0);
        EXPECT_EQ(e->glowRunning, 1);
    }
}

} // namespace

#include "effectobj/SoundLog.h"
#include "obj/ObjectSoundTable.h"

namespace {

// The defeat's end sound: em0020's entry 5 of its own table; em0021 takes
// the shared table 6's entry instead and plays none of the family's.
TEST(Em0020DefeatSoundTest, TheSecondModelsDefeatSoundsAreTheSharedTables)
{
    em0020test::cSerpentWorld world;
    ASSERT_TRUE(world.packsReady);
    // Entry n carries cue 100 + n, so a logged cue names its entry: 105 is entry 5 and 101 is
    // entry 1. Both tables share the cues, and only the bank name tells them apart.
    static constexpr ObjectSoundCue kCues[6] = {{100, 0, 0}, {101, 0, 0}, {102, 0, 0},
                                                {103, 0, 0}, {104, 0, 0}, {105, 0, 0}};
    static constexpr ObjectSoundTable kTables[2] = {{em0020::kOwner, "em0020", kCues, 6}, {6, "shared", kCues, 6}};
    InstallObjectSoundTables(kTables, 2);
    for (const std::uint32_t id : {em0020::kId, em0020::kSecondId}) {
        em0020* e = world.Serpent(0, id);
        ASSERT_NE(e, nullptr);
        effectobj_test::cSoundLog log;
        e->SetAction(cObj::kModeNormal, em0020::kActDefeat, 1, 1);
        e->ActDefeat();
        int own = 0, shared = 0;
        // Only plays by this serpent count, each matched on both bank and cue, so a sound from the
        // wrong table cannot pass for the right one.
        for (const auto& c : effectobj_test::cSoundLog::plays) {
            own += c.object == e && c.bank == "em0020" && c.cue == 105 ? 1 : 0;
            shared += c.object == e && c.bank == "shared" && c.cue == 101 ? 1 : 0;
        }
        EXPECT_EQ(own, id == em0020::kId ? 1 : 0) << std::hex << id;
        EXPECT_EQ(shared, id == em0020::kId ? 0 : 1) << std::hex << id;
        e->Retire();
    }
    // The installed tables are global and would otherwise stay in force for later tests.
    InstallObjectSoundTables(nullptr, 0);
}

} // namespace
