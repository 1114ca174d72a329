// The shop room's screen calls: the scripted menu input (its steps applied
// for one frame each, malformed text refused) and the calls on no screen
// (the money's cap is the value counter's own test).

#include "ui/ShopRoomScreens.h"
#include "ui/UiStandIn.h"
#include "ui/element/HudMenuInput.h"

#include <gtest/gtest.h>

namespace {

struct ShopRoomScreensTest : ::testing::Test {
    void SetUp() override
    {
        ShopRoomScreens::Reset();
        UiStandIn::Reset();
        HudMenuInputReset();
    }
    void TearDown() override { SetUp(); }
};

TEST_F(ShopRoomScreensTest, ScriptedStepsHoldForTheirFrameOnly)
{
    ASSERT_EQ(ShopRoomScreens::ScriptInputText("2 10 0, 2 0 4, 4 20 0"), 1);
    struct Frame {
        std::uint32_t trigger, direction;
    };
    const Frame want[] = {{0, 0}, {0x10, 4}, {0, 0}, {0x20, 0}, {0, 0}};
    for (const Frame& w : want) {
        ShopRoomScreens::ApplyInput();
        EXPECT_EQ(HudMenuTrigger, w.trigger);
        EXPECT_EQ(HudMenuDirection, w.direction);
    }
}

TEST_F(ShopRoomScreensTest, ScriptedBitsLeaveTheOthersAlone)
{
    ShopRoomScreens::ScriptInput(1, 0x10, 0);
    HudMenuTrigger = 0x200;
    ShopRoomScreens::ApplyInput();
    EXPECT_EQ(HudMenuTrigger, 0x210u);
    ShopRoomScreens::ApplyInput();
    EXPECT_EQ(HudMenuTrigger, 0x200u);
}

TEST_F(ShopRoomScreensTest, MalformedTextIsRefused)
{
    for (const char* text : {"1 10", "x 10 0", "1 10 0,, 2 zz 0"})
        EXPECT_EQ(ShopRoomScreens::ScriptInputText(text), 0) << text;
    EXPECT_EQ(ShopRoomScreens::ScriptInputText(nullptr), 0);
}

TEST_F(ShopRoomScreensTest, TheCallsTakeNoScreen)
{
    MoneyDisplay::SetValue(nullptr, 100);
    MoneyDisplay::SetHidden(nullptr, 1);
    EXPECT_EQ(ShopList::GetSelected(nullptr), -1);
    EXPECT_EQ(ShopList::IsClosed(nullptr), 1);
    EXPECT_EQ(ShopDialog::IsAnimating(nullptr), 0);
    EXPECT_EQ(ShopDialog::GetPageCount(nullptr), 0);
}

} // namespace
