/*
 * Drives the menu's helper functions and checks what they leave behind in process-wide state: the
 * confirm and movie words, the fade, the requested room and the player's flags. The fixture gives
 * the fade manager a heap of its own, and its teardown leaves the menu before that manager and the
 * heap go, so one test's words do not reach the next. The sound test cases need none of this state
 * and compare the group and track lookups with the gallery table's rows.
 */
#include "app/MenuSupport.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "render/FadeManager.h"
#include "room/SoundGalleryTable.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

namespace {

struct MenuSupport : ::testing::Test {
    void SetUp() override
    {
        ASSERT_EQ(heap.Create(1 << 20), 1);
        ASSERT_EQ(cFadeManager::Init(&heap), 1);
    }
    void TearDown() override
    {
        // Comes first because it ends the menu's fade, which needs the fade manager still up; 0
        // keeps it from requesting a scene.
        MenuLeave(0);
        cFadeManager::Shutdown();
        heap.Destroy();
    }
    Hw::cHeapSystem heap;
};

TEST_F(MenuSupport, FadeOutTwiceRemovesTheFirstFade)
{
    MenuFadeOut();
    EXPECT_TRUE(MenuFadeIsRunning());
    EXPECT_EQ(cFadeManager::Count(), 1);
    // The second fade replaces the first, so the count stays at 1 instead of growing to 2.
    MenuFadeOut();
    EXPECT_EQ(cFadeManager::Count(), 1);
    // 60 frames, then done.
    for (int i = 0; i < 59; ++i)
        cFadeManager::Update();
    // After 59 updates the fade still runs; the 60th, below, ends it.
    EXPECT_TRUE(MenuFadeIsRunning());
    cFadeManager::Update();
    EXPECT_FALSE(MenuFadeIsRunning());
    MenuFadeRelease();
    EXPECT_EQ(cFadeManager::Count(), 0);
    EXPECT_FALSE(MenuFadeIsRunning());
}

TEST_F(MenuSupport, LeaveClearsTheMenuWordsAndRequestsTheSceneOnlyWithFlagOne)
{
    constexpr int kEarlierRoom = 0x123;
    // A room set beforehand makes both outcomes visible: MenuLeave(0) must keep 0x123,
    // MenuLeave(1) must replace it.
    SceneManager::SetEntryRoom(kEarlierRoom, 0);
    MenuSetConfirmed();
    MenuMovieSet(42);
    MenuFadeIn();
    EXPECT_TRUE(MenuIsConfirmHeld());
    EXPECT_TRUE(MenuMovieIsSet());
    MenuLeave(0);
    EXPECT_FALSE(MenuIsConfirmHeld());
    EXPECT_FALSE(MenuMovieIsSet());
    EXPECT_FALSE(MenuFadeIsRunning());
    EXPECT_EQ(SceneManager::GetRequestedRoom(), kEarlierRoom);
    MenuLeave(1);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), kMenuLeaveScene);
    EXPECT_TRUE(SceneManager::IsLeaving());
}

TEST_F(MenuSupport, ExtrasWordsAndViewModes)
{
    // Nonzero values throughout, so the reset to 0 shows in each word; selection 6 counts as
    // special and 0 does not.
    gExtrasSelection = 6;
    gViewMode = 2;
    gLastExtrasChoice = 13;
    EXPECT_TRUE(IsExtrasSpecialSelection());
    EXPECT_TRUE(IsViewMode(2));
    ExtrasStateReset();
    EXPECT_EQ(gExtrasSelection, 0);
    EXPECT_EQ(gViewMode, 0);
    EXPECT_EQ(gLastExtrasChoice, 0);
    EXPECT_FALSE(IsExtrasSpecialSelection());
}

// With no element made (the HUD system gives none yet) every cockpit call is
// harmless and leaves the menu's own state as it was.
TEST_F(MenuSupport, CockpitCallsWithNoElementDoNothing)
{
    constexpr int kEarlierRoom = 0x124;
    SceneManager::SetEntryRoom(kEarlierRoom, 0);
    // Both words and a running fade are set up first, so a cockpit call that cleared one of them
    // would be noticed.
    MenuSetConfirmed();
    MenuMovieSet(7);
    MenuFadeIn();
    const int fades = cFadeManager::Count();
    auto expectUntouched = [&](const char* after) {
        EXPECT_TRUE(MenuIsConfirmHeld()) << after;
        EXPECT_TRUE(MenuMovieIsSet()) << after;
        EXPECT_TRUE(MenuFadeIsRunning()) << after;
        EXPECT_EQ(cFadeManager::Count(), fades) << after;
        EXPECT_EQ(SceneManager::GetRequestedRoom(), kEarlierRoom) << after;
    };
    // The order matters: the first three calls run before the create, the last one on a cockpit
    // already closed.
    const struct {
        const char* name;
        void (*call)();
    } calls[] = {
        {"stop before create", CockpitWorkStop},
        {"slide out before create", CockpitWorkSlideOut},
        {"close before create", CockpitWorkClose},
        {"create", [] { EXPECT_EQ(CockpitWorkCreate(), 1); }},
        {"stop", CockpitWorkStop},
        {"slide out", CockpitWorkSlideOut},
        {"close", CockpitWorkClose},
        {"close twice", CockpitWorkClose},
    };
    for (const auto& c : calls) {
        c.call();
        expectUntouched(c.name);
    }
}

TEST_F(MenuSupport, TriggerTestsOutOfRangeGiveZero)
{
    EXPECT_EQ(MenuTriggerTest(-1), 0);
    // The count itself is the first index past the end, so this and -1 test both borders.
    EXPECT_EQ(MenuTriggerTest(kMenuTriggerTests), 0);
    EXPECT_EQ(MenuIsCancel(), 0);
}

TEST_F(MenuSupport, ReleasePlayerDisablesThePlayerThenClearsTheMenuWords)
{
    cGameObj player;
    gPlayer = &player;
    MenuSetConfirmed();
    MenuMovieSet(9);
    MenuReleasePlayer();
    // The player lives on this test's stack, so the global must let go of it before the test ends;
    // the second half also needs it null.
    gPlayer = nullptr;
    EXPECT_NE(player.flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_FALSE(MenuIsConfirmHeld());
    EXPECT_FALSE(MenuMovieIsSet());
    // Without a player only the words are cleared.
    MenuSetConfirmed();
    MenuReleasePlayer();
    EXPECT_FALSE(MenuIsConfirmHeld());
}

TEST_F(MenuSupport, SoundTestGroupsSplitTheTrackListInOrder)
{
    const SoundGalleryRow* rows = SoundGalleryTable::Rows();
    // Each first row is the sum of the counts before it, for example 24 + 23 = 47 for group 2.
    // Groups 7, -1 and 100 are out of range and fall back to group 0.
    const struct {
        int group;
        int first;
        int count;
    } cases[] = {{0, 0, 24},   {1, 24, 23},  {2, 47, 15}, {3, 62, 9},  {4, 71, 23},
                 {5, 94, 23},  {6, 117, 10}, {7, 0, 24},  {-1, 0, 24}, {100, 0, 24}};
    for (const auto& c : cases) {
        EXPECT_EQ(SoundTestGroup(c.group), rows + c.first) << "group " << c.group;
        EXPECT_EQ(SoundTestGroupCount(c.group), c.count) << "group " << c.group;
    }
    // The seven counts add up to 127, which must be the whole table, so a row added to it needs a
    // place in a group.
    int total = 0;
    for (int g = 0; g < kSoundTestGroups; ++g)
        total += SoundTestGroupCount(g);
    EXPECT_EQ(total, SoundGalleryTable::kRows);
}

TEST_F(MenuSupport, SoundTestFindTrackGivesTheKeysTrackOrMinusOne)
{
    const SoundGalleryRow* rows = SoundGalleryTable::Rows();
    // Rows 23 and 24 lie on either side of the border between groups 0 and 1; the others are the
    // table's ends.
    for (int i : {0, 23, 24, SoundGalleryTable::kRows - 1})
        EXPECT_EQ(SoundTestFindTrack(rows[i].listIndex), rows[i].track) << "row " << i;
    EXPECT_EQ(SoundTestFindTrack(-1), -1);
    EXPECT_EQ(SoundTestFindTrack(SoundGalleryTable::kRows), -1);
}

} // namespace
