#pragma once
// The one application window: creation in a window mode, the switch between
// modes, the per-frame window step (pump, focus, cursor, mouse position in
// the 1280 x 720 game space) and the display-switch key test.
// Main thread only; ApplyMode, SetClientSize and the clip request may come
// from other threads and are then applied by the next window step.

#include <cstddef>
#include <cstdint>

namespace Platform {
class cNativeWindow;
}

namespace Hw {
namespace OsWindow {

enum eWindowMode {
    kModeWindowed = 0,
    kModeFullWindow = 1,
    kModeFullScreen = 2,
    kModeVirtualDesktop = 3,
};

constexpr std::size_t kNameSize = 260;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

int Startup();
// Asks a copy of the program that is already running to close and waits a
// bounded time for it. 1.
int CloseOtherInstances();
int RegisterClass();
int Create();
// The per-frame window step. 0 once the quit arrived.
int UpdateCursor();
int PumpMessages();
// Restyles the window for the requested mode at the back-buffer size.
void ApplyMode();
int SetClientSize(int width, int height);
// Destroys the window and consumes the quit that follows. 1, or 0 when no
// window existed.
int Destroy();

void SetWindowed(int flag);
void SetFullWindow(int flag);
// The mode that the next ApplyMode uses (display settings).
void SetRequestedMode(int mode);
int GetRequestedMode();
int GetCurrentMode();
int IsWindowedPresent();
int IsWindowActive();
void SetCursorConfine(int flag);
int GetCursorConfine();
void SetCursorClipRequest(int flag);
float GetMouseX();
float GetMouseY();
float GetMouseNormalX();
float GetMouseNormalY();
// The next window step calls release (object) once.
void SetPendingRelease(void (*release)(void*), void* object);
void CancelIme();
int GetDisplaySwitched();
void SetDisplaySwitched(int value);
int GetClientWidth();
int GetClientHeight();
void SetWindowTitle(const char* text);
const char* GetWindowTitle();
// True while the window exists.
int HasWindow();
// The main window itself (for the GL context the device renders with).
Platform::cNativeWindow* NativeWindow();
// Brings the window to the foreground (after the splash window closes).
void BringToFront();

// Set by the graphics device: the back-buffer size, the display (adapter)
// the window belongs to (-1: the one it is on) and the saved windowed
// client rectangle.
void SetBackBufferSize(int width, int height);
void SetMonitor(int display);
void SetSavedWindowRect(int x, int y, int width, int height);

// The keyboard source of the window's own key state: fills the down bits of
// key codes 0..223 from the input layer's last keyboard read. Without one
// no key is ever down.
using KeyboardSource = void (*)(std::uint32_t down[7]);
void SetKeyboardSource(KeyboardSource source);

// How long CloseOtherInstances waits: attempts x stepMs.
void SetInstanceWait(int attempts, unsigned stepMs);

struct cMousePosition {
    float normalX, normalY; // [0, 1] over the client area
    float screenX, screenY; // in the 1280 x 720 game space
    bool outside;           // the cursor was outside the client area
};
// Client coordinates -> normalised and game-space position.
cMousePosition MapMouse(int x, int y, int clientWidth, int clientHeight);

} // namespace OsWindow
} // namespace Hw

namespace HW = Hw;

// Alt (157, 158) with Enter (10, 181): pressed = 1 tests for Enter pressed
// this frame and marks the display as switched; pressed = 0 for Enter down.
int IsDisplaySwitchKey(int pressed);
