// The mouse cursor element on a one-part fixture layout, moved by the
// mouse state and hidden by the pad and by exclusive full-screen mode.

#include "ui/element/ListTestSupport.h"

#include "hw/input/InputPoll.h"
#include "hw/os/OsWindow.h"
#include "ui/hud/cHudMouseCursor.h"

#include <gtest/gtest.h>

namespace {

// Kept at namespace scope because the query is a plain function pointer and can carry no state of
// its own; a test changes the mode by writing here.
int gTestDisplayMode = Hw::OsWindow::kModeWindowed;
int TestDisplayMode()
{
    return gTestDisplayMode;
}

class cMouseCursorTest : public list_test::cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        ASSERT_EQ(RegisterFor(cHudMouseCursor::kHudId, {list_test::Numbered(80, {1})}), 1);
        cHudMouseCursor::SetDisplayModeQuery(TestDisplayMode);
        gTestDisplayMode = Hw::OsWindow::kModeWindowed;
        HudInputDevice = 0;
    }
    // The query, the device and the mouse state are all globals, so each is put back before the
    // base fixture goes down.
    void TearDown() override
    {
        cHudMouseCursor::SetDisplayModeQuery(nullptr);
        HudInputDevice = 0;
        gMouseState.Clear();
        cListElements::TearDown();
    }
};

TEST_F(cMouseCursorTest, FollowsTheMouseWithKeyboardAndHidesOnThePad)
{
    auto* cursor = dynamic_cast<cHudMouseCursor*>(HudWorkManager::Create(cHudMouseCursor::kHudId, 20, -1));
    ASSERT_NE(cursor, nullptr);
    // The part's origin lies near the middle of the screen with y pointing up: the mouse at 640,
    // 360 puts the part at -3, 3, and at 100, 50 it goes to -543, 313. These values are exact in a
    // float, so plain equality is enough.
    const struct {
        int mode;
        float x, y;
    } cases[] = {{Hw::OsWindow::kModeWindowed, 100.0f, 50.0f}, {Hw::OsWindow::kModeFullWindow, 640.0f, 360.0f}};
    for (const auto& c : cases) {
        gTestDisplayMode = c.mode;
        gMouseState.cursorX = c.x;
        gMouseState.cursorY = c.y;
        cursor->Update();
        EXPECT_EQ(cursor->IsShown(), 1) << "mode " << c.mode;
        EXPECT_EQ(cursor->IsPartVisible(1), 1);
        const D3DXVECTOR4 at = cursor->GetPartBasePosition(1);
        EXPECT_EQ(at.x, c.x - 643.0f) << "mode " << c.mode;
        EXPECT_EQ(at.y, 363.0f - c.y) << "mode " << c.mode;
    }
    HudInputDevice = 1;
    cursor->Update();
    EXPECT_EQ(cursor->IsShown(), 0) << "the pad hides it at once";
    EXPECT_EQ(cursor->IsPartVisible(1), 0);
    // The device returns to the keyboard first, so that the display mode is the one remaining
    // reason for the cursor to be hidden.
    HudInputDevice = 0;
    gTestDisplayMode = Hw::OsWindow::kModeFullScreen;
    cursor->Update();
    EXPECT_EQ(cursor->IsShown(), 0) << "exclusive full screen hides it";
}

} // namespace
