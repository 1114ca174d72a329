#include "ui/element/MenuFlow.h"

#include "ElementTestSupport.h"

#include "hw/app/GameFlags.h"
#include "ui/element/HudFacade.h"
#include "ui/element/MenuMode.h"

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

} // namespace
