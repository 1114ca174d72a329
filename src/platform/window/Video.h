#pragma once
// The video system: start-up, displays (our adapters) and their modes.
// Main thread only.

#include <vector>

namespace Platform {

struct DisplayMode {
    int width;
    int height;
    int refreshRate;
};

struct ScreenRect {
    int x, y, width, height;
};

// Starts the video subsystem (counted; each start needs a shut-down) and
// disables the screen saver. False when no video driver can be opened.
bool VideoStartup();
void VideoShutdown();
bool IsVideoStarted();
// The last failure text of the video system.
const char* GetVideoError();
// True when no real display is behind the video system (dummy or offscreen
// driver, or none started): modal dialogs then answer themselves.
bool IsHeadless();

int GetDisplayCount();
// Bounds of display i; the primary display's bounds when i is out of range.
ScreenRect GetDisplayBounds(int display);
// The union of every display's bounds.
ScreenRect GetDesktopBounds();
// Every full-screen mode of a display, in the system's order.
std::vector<DisplayMode> GetDisplayModes(int display);

// Ends any input-method composition and stops text input.
void StopTextComposition();

// Shows or hides the system cursor.
void SetCursorVisible(bool visible);

} // namespace Platform
