/*
 * Each Update decides afresh whether the cursor part shows, and converts the mouse position only
 * when it does. A hidden cursor keeps its last place.
 */
#include "ui/hud/cHudMouseCursor.h"

#include "hw/input/InputPoll.h"
#include "hw/os/OsWindow.h"
#include "ui/element/HudMenuInput.h"

namespace {

cHudMouseCursor::DisplayModeQuery gCursorDisplayMode = nullptr;

int CurrentDisplayMode()
{
    return gCursorDisplayMode != nullptr ? gCursorDisplayMode() : Hw::OsWindow::GetCurrentMode();
}

} // namespace

void cHudMouseCursor::SetDisplayModeQuery(DisplayModeQuery query)
{
    gCursorDisplayMode = query;
}

void cHudMouseCursor::Update()
{
    cHudWork::Update();
    if (started == 0) {
        started = 1;
        shown = 1;
    }
    if (HudInputDevice == 1 || CurrentDisplayMode() == Hw::OsWindow::kModeFullScreen) {
        SetPartVisible(kCursorPart, 0, 1);
        shown = 0;
        return;
    }
    SetPartVisible(kCursorPart, 1, 1);
    shown = 1;
    // The mouse counts y down from the top left, parts count it up from the centre: (640, 360)
    // becomes (-3, 3).
    const float x = gMouseState.cursorX - 640.0f - kTipOffset;
    const float y = 360.0f - gMouseState.cursorY + kTipOffset;
    SetPartPosition(kCursorPart, D3DXVECTOR4(x, y, 0.0f, 1.0f));
}
