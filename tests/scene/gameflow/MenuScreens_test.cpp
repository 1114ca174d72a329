/*
 * Checks the music screen and the three shop screens on the real HUD screen manager, with the
 * sound rig below them and pad presses set by hand. Opening takes effect at once, while a closed
 * screen can no longer be found but still counts until HudScreenManager::Update has run. The shop
 * is opened as a group, keeps a cursor and holds its answer until it is cleared. Open screens, the
 * pad and the weapon set mode are shared by the whole program, so the fixture resets them on both
 * sides of a test.
 */
#include "sound/bgm/BgmRig.h"

#include <gtest/gtest.h>

#include "hw/memory/HwHeapLayout.h"
#include "scene/MenuScreens.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/ScreenTestSupport.h"
#include "ui/screen/cHudScreen.h"

namespace {

class MenuScreensTest : public bgmtest::cBgmTest {
protected:
    void SetUp() override
    {
        cBgmTest::SetUp();
        // A failed ASSERT here skips the test's body, but TearDown still runs. The heaps come
        // before the screen manager's start and are shut down after it.
        ASSERT_EQ(Hw::InitHeaps(), 1) << "the screens' heap";
        screen_test::Timelines timelines;
        for (const char* name : {"chapter000", "subscr501", "subscr506", "save100"})
            timelines.push_back({name, screen_test::Plain(100)});
        ASSERT_EQ(pack.Register(timelines), 1);
        HudScreenManager::Startup();
        // No button is held at the start, so a press left by an earlier test cannot answer a
        // screen.
        screen_test::MenuPress(0);
        WeaponSetMenuMode::Reset();
    }
    void TearDown() override
    {
        // Screens are closed while their manager still runs; the timelines and the heaps they live
        // on go after that.
        MusicScreen::Close();
        ShopScreens::Close();
        HudSystem::CloseAllScreens();
        HudScreenManager::Shutdown();
        pack.Unregister();
        screen_test::MenuPress(0);
        WeaponSetMenuMode::Reset();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        cBgmTest::TearDown();
    }
    screen_test::cTimelinePack pack;
    static constexpr unsigned kShopIds[ShopScreens::kScreens] = {0x60501000u, 0x60506000u, 0x60510000u};
};

TEST_F(MenuScreensTest, TheMusicScreenHoldsTheWeaponSetsAndPlaysTrack16UntilItClosesWithAFade)
{
    Bank({bgmtest::TrackOf(MusicScreen::kMusicTrack, 0)}, 0);
    MusicScreen::Open();
    // The second call must change nothing, or the count below would be 2.
    MusicScreen::Open();
    EXPECT_EQ(HudSystem::OpenScreenCount(), 1) << "opened once";
    ASSERT_NE(HudSystem::FindScreen(MusicScreen::kScreen), nullptr);
    EXPECT_EQ(WeaponSetMenuMode::IsOn(), 1);
    MusicFrame();
    const std::uint32_t id = BgmManager::TrackIdOf(MusicScreen::kMusicGroup, MusicScreen::kMusicTrack);
    // The pointer is kept so the track can still be examined after the screen has closed.
    const cBgmTrack* track = Track(id);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(BgmManager::IsTrackPlaying(MusicScreen::kMusicGroup, MusicScreen::kMusicTrack), 1);
    MusicScreen::Close();
    EXPECT_EQ(MusicScreen::IsOpen(), 0);
    EXPECT_EQ(HudSystem::FindScreen(MusicScreen::kScreen), nullptr) << "its end requested";
    HudScreenManager::Update();
    EXPECT_EQ(HudSystem::OpenScreenCount(), 0);
    EXPECT_TRUE(track->IsStopping()) << "faded out, not cut";
    EXPECT_EQ(WeaponSetMenuMode::IsOn(), 1) << "the menu mode has its own reset";
    WeaponSetMenuMode::Reset();
    EXPECT_EQ(WeaponSetMenuMode::IsOn(), 0);
}

TEST_F(MenuScreensTest, TheShopListCursorWrapsByRowAndByPage)
{
    // Ten rows, four to a page.
    ASSERT_EQ(ShopScreens::Open(kShopIds, 10, 4), 1);
    EXPECT_EQ(ShopScreens::Open(kShopIds, 10, 4), 0) << "already open";
    EXPECT_EQ(HudSystem::OpenScreenCount(), 3);
    const struct {
        bool page;
        int step;
        int cursor;
    } steps[] = {
        {false, -1, 9}, {false, 1, 0}, {false, 3, 3}, {true, 1, 7}, {true, 1, 1},
        {true, -1, 7},  {false, 25, 2}, {true, -3, 0},
    };
    for (const auto& s : steps) {
        if (s.page)
            ShopScreens::MovePage(s.step);
        else
            ShopScreens::MoveCursor(s.step);
        EXPECT_EQ(ShopScreens::Cursor(), s.cursor) << (s.page ? "page " : "row ") << s.step;
    }
}

TEST_F(MenuScreensTest, TheShopListAnswersConfirmOrCancelAndNothingWhenClosed)
{
    EXPECT_EQ(ShopScreens::Decision(), 0);
    // With no list open the cursor does not move.
    ShopScreens::MoveCursor(1);
    EXPECT_EQ(ShopScreens::Cursor(), 0);
    ASSERT_EQ(ShopScreens::Open(kShopIds, 5, 5), 1);
    const struct {
        std::uint32_t pressed;
        int decision, selected, cancelled;
    } cases[] = {
        {0, ShopScreens::kNoAnswer, 0, 0},
        {0x10, ShopScreens::kConfirm, 1, 0},
        {0x20, ShopScreens::kCancel, 0, 1},
        {0x40, ShopScreens::kCancel, 0, 1},
        {0x80, ShopScreens::kNoAnswer, 0, 0},
    };
    for (const auto& c : cases) {
        // Clearing has to come before the press, since the answer of the previous case would
        // otherwise still be held.
        ShopScreens::ClearDecision();
        screen_test::MenuPress(c.pressed);
        EXPECT_EQ(ShopScreens::Decision(), c.decision) << c.pressed;
        // The button is let go before the two questions, so they can only be answered from the
        // stored decision.
        screen_test::MenuPress(0);
        EXPECT_EQ(ShopScreens::IsSelected(), c.selected) << c.pressed << ": kept until taken";
        EXPECT_EQ(ShopScreens::IsCancelled(), c.cancelled) << c.pressed;
    }
    screen_test::MenuPress(0x10);
    EXPECT_EQ(ShopScreens::Decision(), ShopScreens::kConfirm);
    screen_test::MenuPress(0);
    // Without this the stored confirm would hide whether the muted list reacts to the next press.
    ShopScreens::ClearDecision();
    EXPECT_EQ(ShopScreens::Decision(), 0);
    ShopScreens::Screen(ShopScreens::kList)->DisableInput();
    screen_test::MenuPress(0x10);
    EXPECT_EQ(ShopScreens::Decision(), 0) << "the list's input is muted";
    screen_test::MenuPress(0);
    ShopScreens::Close();
    HudScreenManager::Update();
    EXPECT_EQ(HudSystem::OpenScreenCount(), 0);
    EXPECT_EQ(ShopScreens::Screen(ShopScreens::kDetail), nullptr);
}

TEST_F(MenuScreensTest, TheShopScreensOpenAllOrNone)
{
    // Leaves two places free for a group of three, so the third screen is the one that fails.
    constexpr int kOthers = HudScreenManager::kMaxScreens - 2;
    for (int i = 0; i < kOthers; ++i)
        ASSERT_NE(HudSystem::OpenScreen(0x100u + unsigned(i)), nullptr);
    EXPECT_EQ(ShopScreens::Open(kShopIds, 5, 5), 0);
    EXPECT_EQ(ShopScreens::IsOpen(), 0);
    HudScreenManager::Update();
    EXPECT_EQ(HudSystem::OpenScreenCount(), kOthers) << "the two it had opened are closed again";
    // One more place makes three, just enough for the shop. The place is free only after the
    // update.
    HudSystem::CloseScreen(HudSystem::FindScreen(0x100u));
    HudScreenManager::Update();
    EXPECT_EQ(ShopScreens::Open(kShopIds, 5, 5), 1);
    EXPECT_EQ(HudSystem::OpenScreen(0x999u), nullptr) << "every place is taken";
}

} // namespace
