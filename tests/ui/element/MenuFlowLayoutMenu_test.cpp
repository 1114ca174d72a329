#include "ui/element/MenuFlow.h"

#include "ElementTestSupport.h"

#include "hw/app/GameFlags.h"
#include "ui/element/HudFacade.h"
#include "ui/element/MenuMode.h"
#include "ui/layout/IdWorkManager.h"
#include "state/GameProgress.h"

#include <vector>

namespace {

using element_test::cElements;

struct MenuLayoutTest : cElements {
    void SetUp() override
    {
        cElements::SetUp();
        ASSERT_EQ(Register(16, {manager_test::Roots(0, 3), manager_test::Roots(1, 3)}), 1);
        ASSERT_EQ(Register(18, {manager_test::Roots(0, 2)}), 1);
        MenuFlow::Get() = MenuFlow::cMenuFlow{};
        MenuFlow::Init();
        MenuMode::Set(2);
        GameFlags::SetBits(2, HudPauseBit);
    }
    void TearDown() override
    {
        MenuFlow::Get().ReleaseLayoutPages();
        MenuMode::Set(0);
        GameFlags::ClearBits(2, HudPauseBit);
        HudMenuInputReset();
        cElements::TearDown();
    }
    static void Frame(std::uint32_t trigger = 0, std::uint32_t direction = 0)
    {
        HudMenuTrigger = trigger;
        HudMenuDirection = direction;
        MenuFlow::Update();
        HudMenuTrigger = HudMenuDirection = 0;
    }
};

TEST_F(MenuLayoutTest, TabBarOpensAPageCancelReturnsAndTheMenuButtonCloses)
{
    for (int i = 0; i < 4; ++i)
        Frame();
    ASSERT_EQ(MenuFlow::Get().IsLayoutPageBuilt(1), 1);
    EXPECT_EQ(MenuFlow::Get().GetRequestedPage(), 1);
    Frame(0, HudMenuInput::kRight); // tab 1: page 3
    EXPECT_EQ(MenuFlow::Get().GetTabCursor(), 1);
    Frame(HudMenuInput::kDecide);
    EXPECT_EQ(MenuFlow::Get().GetRequestedPage(), 3);
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(MenuFlow::Get().IsLayoutPageBuilt(3), 1);
    EXPECT_EQ(MenuFlow::Get().GetSubState(), 1);
    Frame(HudMenuInput::kCancelA);
    EXPECT_EQ(MenuFlow::Get().GetRequestedPage(), 1);
    EXPECT_EQ(MenuFlow::Get().GetTabCursor(), 5); // the same frame's cancel on the tab bar
    Frame(0, HudMenuInput::kRight);
    EXPECT_EQ(MenuFlow::Get().GetTabCursor(), 0); // wrapped above 5
    Frame(0, HudMenuInput::kLeft);
    EXPECT_EQ(MenuFlow::Get().GetTabCursor(), 5); // wrapped below 0
    Frame(MenuFlow::kMenuButton);
    EXPECT_EQ(MenuFlow::Get().GetSubState(), 2);
    Frame();
    EXPECT_EQ(MenuMode::Get(), 0);
    EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
    EXPECT_EQ(MenuFlow::Get().IsLayoutPageBuilt(1), 0);
}

// The weapon page's file: panels (scenes 0 and 2) with the ten weapon nodes
// of each slot row and the two cursors, the hands' list (scene 1, four
// items) and the feet's (scene 3, two).
fixtures::IddScene WeaponPanel(std::uint32_t scene)
{
    std::vector<int> numbers = {20, 30};
    for (int slot = 0; slot < 2; ++slot)
        for (int w = 0; w < 10; ++w)
            numbers.push_back(slot * 100 + w * 10 + 100);
    return fixtures::NumberedScene(scene, numbers, 0, true);
}

fixtures::IddScene WeaponList(std::uint32_t scene, int items)
{
    std::vector<int> numbers;
    for (int item = 0; item < items; ++item) {
        numbers.push_back(item * 100 + 110);
        numbers.push_back(item * 100 + 120);
    }
    return fixtures::NumberedScene(scene, numbers, 0, true);
}

struct MenuWeaponPageTest : MenuLayoutTest {
    void SetUp() override
    {
        MenuLayoutTest::SetUp();
        ASSERT_EQ(Register(17, {WeaponPanel(0), WeaponList(1, 4), WeaponPanel(2), WeaponList(3, 2)}), 1);
        saved = gGameProgress.weaponSets;
        gGameProgress.weaponSets.SetWeapon(0, 0, 1);
        gGameProgress.weaponSets.SetWeapon(0, 1, 0);
        gGameProgress.weaponSets.SetWeapon(1, 0, 2);
        gGameProgress.weaponSets.SetWeapon(1, 1, 1);
    }
    void TearDown() override
    {
        gGameProgress.weaponSets = saved;
        MenuLayoutTest::TearDown();
    }
    // The tab bar built, tab 0 decided and the page past its set-up frames.
    void OpenWeaponPage()
    {
        for (int i = 0; i < 4; ++i)
            Frame();
        ASSERT_EQ(MenuFlow::Get().GetTabCursor(), 0);
        Frame(HudMenuInput::kDecide);
        ASSERT_EQ(MenuFlow::Get().GetRequestedPage(), 2);
        for (int i = 0; i < 4 && MenuFlow::Get().IsLayoutPageBuilt(2) == 0; ++i)
            Frame();
        ASSERT_EQ(MenuFlow::Get().IsLayoutPageBuilt(2), 1);
        for (int i = 0; i < 8; ++i)
            Frame();
    }
    // The weapon nodes of panel p's slot row shown.
    static std::vector<int> ShownWeapons(int panel, int slot)
    {
        std::vector<int> shown;
        const int group = WeaponGroup(panel);
        for (int w = 0; w < 10; ++w) {
            cIdWorkBase* node = IdWorkManager::FindObject(group, slot * 100 + w * 10 + 100);
            if (node != nullptr && node->IsVisible() != 0)
                shown.push_back(w);
        }
        return shown;
    }
    static int WeaponGroup(int panel) { return MenuFlow::Get().GetLayoutGroup(2, panel); }
    WeaponSetState saved{};
};

TEST_F(MenuWeaponPageTest, EachSlotRowShowsItsSetsWeaponAndTheListStoresTheChosenOne)
{
    OpenWeaponPage();
    ASSERT_NE(WeaponGroup(0), -1);
    ASSERT_NE(WeaponGroup(1), -1);
    EXPECT_EQ(ShownWeapons(0, 0), std::vector<int>{1});
    EXPECT_EQ(ShownWeapons(0, 1), std::vector<int>{0});
    EXPECT_EQ(ShownWeapons(1, 0), std::vector<int>{2});
    EXPECT_EQ(ShownWeapons(1, 1), std::vector<int>{1});
    // Down to panel 1 (set 1), right to its feet, the feet's list of two:
    // down twice wraps to item 0, once more to 1; decide stores it.
    Frame(0, HudMenuInput::kDown);
    Frame(0, HudMenuInput::kRight);
    Frame(HudMenuInput::kDecide);
    Frame(0, HudMenuInput::kDown);
    Frame(0, HudMenuInput::kDown);
    Frame(0, HudMenuInput::kDown);
    EXPECT_NE(MenuFlow::Get().GetWeaponListGroup(), -1) << "the feet's list open";
    Frame(HudMenuInput::kDecide);
    EXPECT_EQ(MenuFlow::Get().GetWeaponListGroup(), -1) << "decide ends the list";
    EXPECT_EQ(gGameProgress.weaponSets.GetWeapon(1, 1), 1);
    // The hands of set 1 again (left), item 3 of four (up wraps from 0).
    Frame(0, HudMenuInput::kLeft);
    Frame(HudMenuInput::kDecide);
    Frame(0, HudMenuInput::kUp);
    Frame(HudMenuInput::kDecide);
    EXPECT_EQ(gGameProgress.weaponSets.GetWeapon(1, 0), 3);
    EXPECT_EQ(ShownWeapons(1, 0), std::vector<int>{3}) << "the row shows the stored weapon";
    // A cancelled list changes nothing; cancel on the page goes back to the tabs.
    Frame(HudMenuInput::kDecide);
    Frame(0, HudMenuInput::kDown);
    Frame(HudMenuInput::kCancelA);
    EXPECT_EQ(gGameProgress.weaponSets.GetWeapon(1, 0), 3);
    EXPECT_EQ(gGameProgress.weaponSets.GetWeapon(0, 0), 1) << "set 0 untouched";
    EXPECT_EQ(MenuFlow::Get().GetRequestedPage(), 2);
    Frame(HudMenuInput::kCancelA);
    EXPECT_EQ(MenuFlow::Get().GetRequestedPage(), 1);
}

// The page takes no input for its first six frames after its set-up.
TEST_F(MenuWeaponPageTest, ThePageIgnoresInputWhileItSetsUp)
{
    for (int i = 0; i < 4; ++i)
        Frame();
    Frame(HudMenuInput::kDecide);
    for (int i = 0; i < 4 && MenuFlow::Get().IsLayoutPageBuilt(2) == 0; ++i)
        Frame();
    ASSERT_EQ(MenuFlow::Get().IsLayoutPageBuilt(2), 1);
    Frame(HudMenuInput::kCancelA);
    EXPECT_EQ(MenuFlow::Get().GetRequestedPage(), 2) << "a cancel in the set-up frames is not taken";
    for (int i = 0; i < 6; ++i)
        Frame();
    Frame(HudMenuInput::kCancelA);
    EXPECT_EQ(MenuFlow::Get().GetRequestedPage(), 1);
}

// A tab bar with its six items (nodes 100-600) and its active marks
// (node 20 of both groups, 30 of the second).
struct MenuTabBarTest : cElements {
    void SetUp() override
    {
        cElements::SetUp();
        ASSERT_EQ(Register(16, {fixtures::NumberedScene(0, {20, 100, 200, 300, 400, 500, 600}, 0, true),
                                fixtures::NumberedScene(1, {20, 30}, 0, true)}),
                  1);
        ASSERT_EQ(Register(18, {manager_test::Roots(0, 2)}), 1);
        ASSERT_EQ(Register(17, {WeaponPanel(0), WeaponList(1, 4), WeaponPanel(2), WeaponList(3, 2)}), 1);
        MenuFlow::Get() = MenuFlow::cMenuFlow{};
        MenuFlow::Init();
        MenuMode::Set(2);
        GameFlags::SetBits(2, HudPauseBit);
    }
    void TearDown() override
    {
        MenuFlow::Get().ReleaseLayoutPages();
        MenuMode::Set(0);
        GameFlags::ClearBits(2, HudPauseBit);
        HudMenuInputReset();
        cElements::TearDown();
    }
    static cIdWorkBase* BarNode(int half, int number)
    {
        return IdWorkManager::FindObject(MenuFlow::Get().GetLayoutGroup(1, half), number);
    }
};

// The cursor's tab item plays and the others stand; the page of the
// cursor's tab is built while the bar still has the focus; the bar's
// active marks show only while it has the focus.
TEST_F(MenuTabBarTest, TabItemsFollowTheCursorAndItsPageIsShownFromTheBar)
{
    for (int i = 0; i < 5; ++i)
        MenuLayoutTest::Frame();
    ASSERT_EQ(MenuFlow::Get().IsLayoutPageBuilt(1), 1);
    ASSERT_NE(BarNode(0, 100), nullptr);
    EXPECT_EQ(BarNode(0, 100)->playMode, 0);
    EXPECT_EQ(BarNode(0, 200)->playMode, 3);
    MenuLayoutTest::Frame(0, HudMenuInput::kRight);
    EXPECT_EQ(BarNode(0, 200)->playMode, 0);
    EXPECT_EQ(BarNode(0, 100)->playMode, 3);
    for (int i = 0; i < 4; ++i)
        MenuLayoutTest::Frame();
    EXPECT_EQ(MenuFlow::Get().GetRequestedPage(), 1);
    EXPECT_EQ(MenuFlow::Get().IsLayoutPageBuilt(3), 1) << "tab 1's page shown from the bar";
    EXPECT_EQ(BarNode(0, 20)->IsVisible(), 1);
    EXPECT_EQ(BarNode(1, 30)->IsVisible(), 1);
    MenuLayoutTest::Frame(HudMenuInput::kDecide);
    MenuLayoutTest::Frame();
    EXPECT_EQ(MenuFlow::Get().GetRequestedPage(), 3);
    EXPECT_EQ(BarNode(0, 20)->IsVisible(), 0);
    EXPECT_EQ(BarNode(1, 20)->IsVisible(), 0);
    EXPECT_EQ(BarNode(1, 30)->IsVisible(), 0);
    MenuLayoutTest::Frame(0, HudMenuInput::kRight); // tab 5: no page
    MenuLayoutTest::Frame(HudMenuInput::kCancelA);
    for (int i = 0; i < 3; ++i)
        MenuLayoutTest::Frame(0, HudMenuInput::kLeft);
    MenuLayoutTest::Frame();
    EXPECT_EQ(MenuFlow::Get().GetTabCursor(), 2);
    EXPECT_EQ(MenuFlow::Get().IsLayoutPageBuilt(3), 0) << "the page of the tab left behind released";
}

} // namespace
