// The title's options entry over the option pages' fixture layouts: the
// option menu opened, activated once set up, driven by pad 0's presses,
// and closed once it has left.

#include "MenuPageTestSupport.h"

#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"
#include "ui/menu/TitleOptions.h"
#include "ui/menu/cOptionControlsPage.h"
#include "ui/menu/cOptionMenuPage.h"

namespace title_options_test {

using namespace menu_test;

class cTitleOptionsTest : public cPages {
protected:
    void SetUp() override
    {
        cPages::SetUp();
        cOptionControlsPage::SetVibrationHooks({[](int, int) {}, [](int, float, float, int, int) {}});
    }
    void TearDown() override
    {
        TitleOptionsClose();
        HudMenuSetInputFed(0);
        gPadState[0] = Hw::cPadState{};
        cOptionControlsPage::SetVibrationHooks({});
        cPages::TearDown();
    }
    // One frame as the title room runs it: the entry's step, then the UI.
    static int Frame(std::uint32_t pad0 = 0)
    {
        gPadState[0].pressed = pad0;
        const int done = TitleOptionsStep();
        HudWorkManager::Update();
        gPadState[0].pressed = 0;
        return done;
    }
};

TEST_F(cTitleOptionsTest, TheMenuRunsOnPad0AndClosesOnceItHasLeft)
{
    EXPECT_EQ(TitleOptionsStep(), 1) << "nothing open: done at once";
    ASSERT_EQ(TitleOptionsOpen(), 1);
    EXPECT_EQ(TitleOptionsState(), 1);
    auto* menu = dynamic_cast<cOptionMenuPage*>(HudWorkManager::Find(cOptionMenuPage::kHudId));
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 30 && TitleOptionsState() == 1; ++i)
        ASSERT_EQ(Frame(), 0);
    ASSERT_EQ(TitleOptionsState(), 2) << "activated once set up";
    Frame();
    const int before = menu->GetCursor();
    EXPECT_EQ(Frame(Hw::kPadDown), 0);
    EXPECT_EQ(menu->GetCursor(), before + 1) << "pad 0's Down moves the list";
    EXPECT_EQ(Frame(Hw::kPadB), 0);
    EXPECT_EQ(menu->GetState(), cOptionMenuPage::kLeaving);
    int frames = 0;
    while (frames < 40 && Frame() == 0)
        ++frames;
    EXPECT_GE(frames, cOptionMenuPage::kFadeFrames - 1) << "closed only after its fade";
    EXPECT_LT(frames, 40);
    EXPECT_EQ(TitleOptionsState(), 0);
    EXPECT_EQ(menu->IsDead(), 1);
    EXPECT_EQ(HudMenuTrigger | HudMenuDirection, 0u) << "no menu word left for the title";
}

// A cancel in the set-up's first frames is not taken: the menu goes on to
// be ready.
TEST_F(cTitleOptionsTest, AnEarlyCancelDoesNotLeaveAMenuSettingUp)
{
    ASSERT_EQ(TitleOptionsOpen(), 1);
    ASSERT_EQ(TitleOptionsState(), 1);
    cHudWork* menu = HudWorkManager::Find(cOptionMenuPage::kHudId);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Frame(Hw::kPadB), 0);
    EXPECT_EQ(menu->IsDead(), 0);
    for (int i = 0; i < 30 && TitleOptionsState() == 1; ++i)
        ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(TitleOptionsState(), 2);
}

// With the input layer feeding the menu words (the program), the words it
// built from the bound keys this frame drive the menu: a back key leaves it.
TEST_F(cTitleOptionsTest, TheKeysWordsDriveTheMenuWhenTheInputLayerFeedsThem)
{
    HudMenuSetInputFed(1);
    ASSERT_EQ(TitleOptionsOpen(), 1);
    auto* menu = dynamic_cast<cOptionMenuPage*>(HudWorkManager::Find(cOptionMenuPage::kHudId));
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 30 && TitleOptionsState() == 1; ++i)
        ASSERT_EQ(Frame(), 0);
    ASSERT_EQ(TitleOptionsState(), 2);
    Frame();
    const int before = menu->GetCursor();
    HudMenuDirection = HudMenuInput::kDown;
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(menu->GetCursor(), before + 1) << "the Down key's word moves the list";
    HudMenuDirection = 0;
    HudMenuTrigger = HudMenuInput::kCancelA;
    EXPECT_EQ(Frame(), 0);
    HudMenuTrigger = 0;
    EXPECT_EQ(menu->GetState(), cOptionMenuPage::kLeaving) << "the back key's word leaves";
    int frames = 0;
    while (frames < 40 && Frame() == 0)
        ++frames;
    EXPECT_EQ(TitleOptionsState(), 0) << "closed after its fade";
}

} // namespace title_options_test
