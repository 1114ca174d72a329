// The info panel's confirm test, its item text and its delayed close.

#include "ListTestSupport.h"

#include "ui/element/HudTextPlayer.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/cHudMessageStack.h"
#include "ui/element/cHudInfoPanel.h"

#include <gtest/gtest.h>

namespace {

using namespace list_test;

// Checks the info panel through its public state: which keys count as a confirm, what an item puts
// on the parts, how long closing takes, and which arrows and page figures are shown. The fixture
// registers one layout for the panel's first id. The tests steer the panel through globals and
// text hooks, and put back what they change so that later tests start from the same state.
class cInfoPanelTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        ASSERT_EQ(RegisterFor(cHudInfoPanel::kFirstId, {Numbered(20, {1, 10, 11, 21, 22, 23, 24, 300, 301, 302})}), 1);
    }
};

TEST_F(cInfoPanelTest, AnyConfirmTakesDecideAndTheCancels)
{
    // The four bits from 0x10 to 0x80 are tried one at a time, so each must confirm by itself;
    // 0x100 and 0x2000 are keys that must not.
    for (const auto& [trigger, confirmed] : std::vector<std::pair<std::uint32_t, int>>{
             {0x10u, 1}, {0x20u, 1}, {0x40u, 1}, {0x80u, 1}, {0x100u, 0}, {0x2000u, 0}, {0u, 0}}) {
        HudMenuTrigger = trigger;
        EXPECT_EQ(cHudInfoPanel::AnyConfirm(), confirmed) << std::hex << trigger;
    }
    HudMenuTrigger = 0;
}

TEST_F(cInfoPanelTest, ItemShownThenClosedAfterItsFrames)
{
    auto* panel = dynamic_cast<cHudInfoPanel*>(HudWorkManager::Create(cHudInfoPanel::kFirstId, 30, -1));
    ASSERT_NE(panel, nullptr);
    panel->ShowItem(70);
    EXPECT_EQ(panel->GetPartPattern(10), 327);
    EXPECT_EQ(panel->GetPartPattern(11), 328);
    EXPECT_EQ(panel->GetShownText(), MenuCatalogue::GetItemText(70));
    panel->ShowItem(5);
    EXPECT_EQ(panel->GetPartPattern(10), 85);
    panel->Close();
    EXPECT_EQ(panel->IsDead(), 0) << "plays out first";
    int frames = 0;
    // Close starts a count that Update runs down, so the panel dies on update kCloseFrames + 1.
    // The limit of 100 keeps a panel that never dies from hanging the test.
    while (panel->IsDead() == 0 && frames < 100) {
        panel->Update();
        ++frames;
    }
    EXPECT_EQ(frames, cHudInfoPanel::kCloseFrames + 1) << "the timed close runs out its count, then closes";
}

TEST_F(cInfoPanelTest, PageArrowsFollowTheInputDevice)
{
    auto* panel = dynamic_cast<cHudInfoPanel*>(HudWorkManager::Create(cHudInfoPanel::kFirstId, 30, -1));
    ASSERT_NE(panel, nullptr);
    const int saved = HudInputDevice;
    // The device number doubles as the expected visibility: 1 shows parts 22 and 24, 0 shows 21
    // and 23, and the other pair is hidden.
    for (int device : {1, 0}) {
        SCOPED_TRACE(device);
        HudInputDevice = device;
        panel->Update();
        EXPECT_EQ(panel->IsPartVisible(22), device);
        EXPECT_EQ(panel->IsPartVisible(24), device);
        EXPECT_EQ(panel->IsPartVisible(21), 1 - device);
        EXPECT_EQ(panel->IsPartVisible(23), 1 - device);
    }
    HudInputDevice = saved;
    panel->Close();
}

// A text of more than one page shows the page count and the shown page in
// the indicator; a one-page text hides it.
TEST_F(cInfoPanelTest, PageIndicatorFollowsTheTextsPages)
{
    // Being static, these can be used by the hooks without a capture, and a new value is seen at
    // the next call.
    static int pages = 3, page = 1;
    // Stands in for a text player by its address alone; the hooks return it as a non-null handle
    // and never read through it.
    static char fakePlayer;
    const HudTextPlayer::cHooks saved = HudTextPlayer::Hooks();
    HudTextPlayer::cHooks hooks;
    hooks.start = [](std::uint32_t, int, int, int, int, int, int) {
        return reinterpret_cast<cMessPlayerHud*>(&fakePlayer);
    };
    hooks.startShared = hooks.start;
    hooks.pageCount = [](const cMessPlayerHud*) { return pages; };
    hooks.pageNumber = [](const cMessPlayerHud*) { return page; };
    HudTextPlayer::Install(hooks);
    cHudMessageStack::Reset();
    auto* panel = dynamic_cast<cHudInfoPanel*>(HudWorkManager::Create(cHudInfoPanel::kFirstId, 30, -1));
    ASSERT_NE(panel, nullptr);
    panel->ShowItem(5);
    panel->Update();
    EXPECT_EQ(panel->IsPartVisible(300), 1);
    EXPECT_EQ(panel->GetPartCell(301), 3);
    // The page number counts from 0 and the display from 1, so page 1 of 3 sets cell 2.
    EXPECT_EQ(panel->GetPartCell(302), 2);
    pages = 1;
    panel->Update();
    EXPECT_EQ(panel->IsPartVisible(300), 0);
    panel->Close();
    HudTextPlayer::Install(saved);
    cHudMessageStack::Reset();
    // Statics keep their value when the test is run again in the same process, so the count goes
    // back to 3.
    pages = 3;
}

} // namespace
