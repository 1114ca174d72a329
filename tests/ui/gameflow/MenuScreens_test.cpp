/*
 * Opens and closes the music screen with real screen, heap and music managers behind it. Opening
 * also switches the weapon set menu mode on and starts the screen's track; closing requests the
 * screen's end and fades the track. Some effects come a frame later, so the music frame and the
 * screen manager's update have to be run between the checks.
 */
#include "sound/bgm/BgmRig.h"

#include <gtest/gtest.h>

#include "hw/memory/HwHeapLayout.h"
#include "ui/MenuScreens.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/ScreenTestSupport.h"
#include "ui/screen/cHudScreen.h"

namespace {

class MenuScreensTest : public bgmtest::cBgmTest {
protected:
    void SetUp() override
    {
        cBgmTest::SetUp();
        // The heaps must exist before the timeline pack and the screen manager that follow.
        ASSERT_EQ(Hw::InitHeaps(), 1) << "the screens' heap";
        screen_test::Timelines timelines;
        for (const char* name : {"chapter000", "subscr501", "subscr506", "save100"})
            timelines.push_back({name, screen_test::Plain(100)});
        ASSERT_EQ(pack.Register(timelines), 1);
        HudScreenManager::Startup();
        screen_test::MenuPress(0);
        WeaponSetMenuMode::Reset();
    }
    void TearDown() override
    {
        // The screens go before their manager and the heaps last, so nothing still open is left
        // without its memory.
        MusicScreen::Close();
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
};

TEST_F(MenuScreensTest, TheMusicScreenHoldsTheWeaponSetsAndPlaysTrack16UntilItClosesWithAFade)
{
    Bank({bgmtest::TrackOf(MusicScreen::kMusicTrack, 0)}, 0);
    MusicScreen::Open();
    // Opening again while open must not create a second screen.
    MusicScreen::Open();
    EXPECT_EQ(HudSystem::OpenScreenCount(), 1) << "opened once";
    ASSERT_NE(HudSystem::FindScreen(MusicScreen::kScreen), nullptr);
    EXPECT_EQ(WeaponSetMenuMode::IsOn(), 1);
    // The open only asks for the track; it can be looked up after a music frame.
    MusicFrame();
    const std::uint32_t id = BgmManager::TrackIdOf(MusicScreen::kMusicGroup, MusicScreen::kMusicTrack);
    const cBgmTrack* track = Track(id);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(BgmManager::IsTrackPlaying(MusicScreen::kMusicGroup, MusicScreen::kMusicTrack), 1);
    MusicScreen::Close();
    EXPECT_EQ(MusicScreen::IsOpen(), 0);
    EXPECT_EQ(HudSystem::FindScreen(MusicScreen::kScreen), nullptr) << "its end requested";
    // Close already hides the screen from FindScreen, but it is removed from the count only by
    // this update.
    HudScreenManager::Update();
    EXPECT_EQ(HudSystem::OpenScreenCount(), 0);
    EXPECT_TRUE(track->IsStopping()) << "faded out, not cut";
    EXPECT_EQ(WeaponSetMenuMode::IsOn(), 1) << "the menu mode has its own reset";
    WeaponSetMenuMode::Reset();
    EXPECT_EQ(WeaponSetMenuMode::IsOn(), 0);
}

} // namespace
