#include "sound/bgm/BgmRig.h"

#include <gtest/gtest.h>

#include "scene/MenuScreens.h"
#include "ui/HudScreens.h"

namespace {

class MenuScreensTest : public bgmtest::cBgmTest {
protected:
    void SetUp() override
    {
        cBgmTest::SetUp();
        HudSystem::CloseAllScreens();
        WeaponSetMenuMode::Reset();
    }
    void TearDown() override
    {
        MusicScreen::Close();
        ShopScreens::Close();
        HudSystem::CloseAllScreens();
        WeaponSetMenuMode::Reset();
        cBgmTest::TearDown();
    }
    static constexpr unsigned kShopIds[ShopScreens::kScreens] = {0x60501000u, 0x60506000u, 0x60510000u};
};

TEST_F(MenuScreensTest, TheMusicScreenHoldsTheWeaponSetsAndPlaysTrack16UntilItClosesWithAFade)
{
    Bank({bgmtest::TrackOf(MusicScreen::kMusicTrack, 0)}, 0);
    MusicScreen::Open();
    MusicScreen::Open();
    EXPECT_EQ(HudSystem::OpenScreenCount(), 1) << "opened once";
    ASSERT_NE(HudSystem::FindScreen(MusicScreen::kScreen), nullptr);
    EXPECT_EQ(WeaponSetMenuMode::IsOn(), 1);
    MusicFrame();
    const std::uint32_t id = BgmManager::TrackIdOf(MusicScreen::kMusicGroup, MusicScreen::kMusicTrack);
    const cBgmTrack* track = Track(id);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(BgmManager::IsTrackPlaying(MusicScreen::kMusicGroup, MusicScreen::kMusicTrack), 1);
    MusicScreen::Close();
    EXPECT_EQ(MusicScreen::IsOpen(), 0);
    EXPECT_EQ(HudSystem::OpenScreenCount(), 0);
    EXPECT_TRUE(track->IsStopping()) << "faded out, not cut";
    EXPECT_EQ(WeaponSetMenuMode::IsOn(), 1) << "the menu mode has its own reset";
    WeaponSetMenuMode::Reset();
    EXPECT_EQ(WeaponSetMenuMode::IsOn(), 0);
}

TEST_F(MenuScreensTest, TheShopListCursorWrapsByRowAndByPage)
{
    ASSERT_EQ(ShopScreens::Open(kShopIds, 200, 10, 4), 1);
    EXPECT_EQ(ShopScreens::Open(kShopIds, 200, 10, 4), 0) << "already open";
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
    ShopScreens::MoveCursor(1);
    EXPECT_EQ(ShopScreens::Cursor(), 0);
    ASSERT_EQ(ShopScreens::Open(kShopIds, 200, 5, 5), 1);
    const struct {
        int answer, decision, selected, cancelled;
    } cases[] = {
        {HudScreens::kNoAnswer, 0, 0, 0},
        {HudScreens::kConfirm, 1, 1, 0},
        {HudScreens::kCancel, 2, 0, 1},
        {7, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ShopScreens::Screen(ShopScreens::kList)->SetAnswer(c.answer);
        EXPECT_EQ(ShopScreens::Decision(), c.decision) << c.answer;
        EXPECT_EQ(ShopScreens::IsSelected(), c.selected) << c.answer;
        EXPECT_EQ(ShopScreens::IsCancelled(), c.cancelled) << c.answer;
    }
    ShopScreens::Screen(ShopScreens::kList)->SetAnswer(HudScreens::kConfirm);
    ShopScreens::ClearDecision();
    EXPECT_EQ(ShopScreens::Decision(), 0);
    ShopScreens::Close();
    EXPECT_EQ(HudSystem::OpenScreenCount(), 0);
    EXPECT_EQ(ShopScreens::Screen(ShopScreens::kDetail), nullptr);
}

TEST_F(MenuScreensTest, TheShopScreensOpenAllOrNone)
{
    for (int i = 0; i < HudScreens::kSlots - 2; ++i)
        ASSERT_NE(HudSystem::OpenScreen(0x100u + unsigned(i)), nullptr);
    EXPECT_EQ(ShopScreens::Open(kShopIds, 200, 5, 5), 0);
    EXPECT_EQ(ShopScreens::IsOpen(), 0);
    EXPECT_EQ(HudSystem::OpenScreenCount(), HudScreens::kSlots - 2) << "the two it had opened are closed again";
    HudSystem::CloseScreen(HudSystem::FindScreen(0x100u));
    EXPECT_EQ(ShopScreens::Open(kShopIds, 200, 5, 5), 1);
    EXPECT_EQ(HudSystem::OpenScreen(0x999u), nullptr) << "every slot is open";
}

} // namespace
