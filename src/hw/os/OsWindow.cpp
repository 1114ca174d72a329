#include "hw/os/OsWindow.h"

#include "hw/debug/HwDebug.h"
#include "platform/window/InstanceLock.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/Video.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace Hw {
namespace OsWindow {

namespace {

constexpr int kKeyWords = 7;
constexpr int kKeyAltLeft = 157;
constexpr int kKeyAltRight = 158;
constexpr int kKeyEnter = 10;
constexpr int kKeyPadEnter = 181;
constexpr int kInitialClientWidth = 640;
constexpr int kInitialClientHeight = 480;

struct cWindowKeys {
    std::uint32_t down[kKeyWords] = {};
    std::uint32_t pressed[kKeyWords] = {};

    bool IsDown(int k) const { return (down[k >> 5] >> (k & 31)) & 1u; }
    bool IsPressed(int k) const { return (pressed[k >> 5] >> (k & 31)) & 1u; }
};

struct cRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct cWindowState {
    char name[kNameSize] = "HW APP";
    bool registered = false;
    int mode = kModeWindowed;
    int currentMode = kModeWindowed;
    int clientWidth = kInitialClientWidth;
    int clientHeight = kInitialClientHeight;
    int screenWidth = kInitialClientWidth;
    int screenHeight = kInitialClientHeight;
    int backWidth = 0;
    int backHeight = 0;
    int monitor = -1;
    cRect saved;
    bool savedValid = false;
    bool shownOnce = false;
    bool topMost = false;
    bool cursorCentred = false;
    bool hadFocus = false;
    bool confineAllowed = true;
    bool clipActive = false;
    int displaySwitched = 0;
    cWindowKeys keys;
    cMousePosition mouse{0.0f, 0.0f, 0.0f, 0.0f, false};
    void (*pendingRelease)(void*) = nullptr;
    void* pendingObject = nullptr;
    KeyboardSource keyboard = nullptr;
    int instanceAttempts = 10;
    unsigned instanceStepMs = 1000;
    std::thread::id mainThread;
};

cWindowState gState;
Platform::cNativeWindow gWindow;
Platform::cInstanceLock gInstance;
std::atomic<int> gActive{0};
std::atomic<int> gClipRequest{0};
std::atomic<bool> gApplyRequested{false};
std::atomic<bool> gSizeRequested{false};
std::atomic<int> gRequestedWidth{0};
std::atomic<int> gRequestedHeight{0};

bool OnMainThread()
{
    return gState.mainThread == std::thread::id() || gState.mainThread == std::this_thread::get_id();
}

Platform::eWindowStyle StyleOf(int mode)
{
    return mode == kModeWindowed ? Platform::eWindowStyle::Decorated : Platform::eWindowStyle::Borderless;
}

void BackBufferSize(int& w, int& h)
{
    w = gState.backWidth > 0 ? gState.backWidth : gState.clientWidth;
    h = gState.backHeight > 0 ? gState.backHeight : gState.clientHeight;
}

int MonitorOfWindow()
{
    return gState.monitor >= 0 ? gState.monitor : gWindow.GetDisplayIndex();
}

void ApplyModeNow()
{
    if (!gWindow.IsOpen())
        return;
    int bw, bh;
    BackBufferSize(bw, bh);
    const int mode = gState.mode;
    const Platform::ScreenRect monitor = Platform::GetDisplayBounds(MonitorOfWindow());
    Platform::eWindowStyle style = Platform::eWindowStyle::Borderless;
    Platform::ScreenRect r = monitor;
    bool topMost = false;
    switch (mode) {
    case kModeWindowed:
        style = Platform::eWindowStyle::Decorated;
        if (gState.savedValid) {
            r = Platform::ScreenRect{gState.saved.x, gState.saved.y, gState.saved.width, gState.saved.height};
            gState.savedValid = false;
        } else {
            r = Platform::ScreenRect{monitor.x + (monitor.width - bw) / 2, monitor.y + (monitor.height - bh) / 2, bw, bh};
        }
        break;
    case kModeFullWindow:
        break;
    case kModeFullScreen:
        style = Platform::eWindowStyle::FullScreen;
        r = Platform::ScreenRect{monitor.x, monitor.y, bw, bh};
        topMost = true;
        break;
    default:
        // The virtual desktop: a borderless window over every display.
        r = Platform::GetDesktopBounds();
        break;
    }
    // Full screen takes the display that the window is on, so move first.
    if (style == Platform::eWindowStyle::FullScreen)
        gWindow.SetBounds(r);
    gWindow.SetStyle(style, Platform::DisplayMode{bw, bh, 0});
    if (style != Platform::eWindowStyle::FullScreen)
        gWindow.SetBounds(r);
    gWindow.Show();
    gState.clientWidth = r.width;
    gState.clientHeight = r.height;
    gState.topMost = topMost;
    gState.currentMode = mode;
    gState.confineAllowed = mode != kModeFullScreen;
    if (!gState.cursorCentred) {
        gState.cursorCentred = true;
        gWindow.WarpMouse(gState.clientWidth / 2, gState.clientHeight / 2);
    }
}

void SetClientSizeNow(int width, int height)
{
    gState.clientWidth = width;
    gState.clientHeight = height;
    if (!gWindow.IsOpen())
        return;
    int left, top, right, bottom;
    gWindow.GetFrameSize(left, top, right, bottom);
    const Platform::ScreenRect old = gWindow.GetBounds();
    const int cx = old.x + old.width / 2;
    const int cy = old.y + old.height / 2;
    const int x = std::max(cx - width / 2, left);
    const int y = std::max(cy - height / 2, top);
    gWindow.SetBounds(Platform::ScreenRect{x, y, width, height});
}

// The client area is read as the window has it now: the window manager may
// have sized it otherwise than asked.
void MouseStep()
{
    int x = 0, y = 0;
    gWindow.GetMousePosition(x, y);
    const Platform::ScreenRect client = gWindow.GetBounds();
    gState.mouse = MapMouse(x, y, client.width, client.height);
    const bool clip = gActive.load() != 0 && (gState.topMost || gClipRequest.load() != 0);
    if (clip) {
        if (gState.mouse.outside)
            gWindow.WarpMouse(static_cast<int>(gState.mouse.normalX * static_cast<float>(client.width)),
                              static_cast<int>(gState.mouse.normalY * static_cast<float>(client.height)));
        if (!gState.clipActive)
            gWindow.SetMouseConfined(true);
        gState.clipActive = true;
    } else if (gState.clipActive) {
        gWindow.SetMouseConfined(false);
        gState.clipActive = false;
    }
}

} // namespace

cMousePosition MapMouse(int x, int y, int clientWidth, int clientHeight)
{
    cMousePosition m{0.0f, 0.0f, 0.0f, 0.0f, false};
    if (clientWidth <= 0 || clientHeight <= 0)
        return m;
    m.outside = x < 0 || y < 0 || x >= clientWidth || y >= clientHeight;
    m.normalX = std::clamp(static_cast<float>(x) / static_cast<float>(clientWidth), 0.0f, 1.0f);
    m.normalY = std::clamp(static_cast<float>(y) / static_cast<float>(clientHeight), 0.0f, 1.0f);
    m.screenX = m.normalX * static_cast<float>(kScreenWidth);
    m.screenY = m.normalY * static_cast<float>(kScreenHeight);
    return m;
}

int CloseOtherInstances()
{
    if (!gInstance.Acquire(gState.name, gState.instanceAttempts, gState.instanceStepMs))
        HwDebugPrint("[HW::OsWindow] 他のインスタンスが終了しません");
    return 1;
}

int RegisterClass()
{
    if (!Platform::VideoStartup()) {
        HwDebugPrint("[HW::OsWindow] ウィンドウクラスの登録に失敗しました");
        HwDebugPrint("[HW::OsWindow] %s", Platform::GetVideoError());
        return 0;
    }
    gState.registered = true;
    return 1;
}

int Create()
{
    const Platform::ScreenRect primary = Platform::GetDisplayBounds(0);
    if (primary.width > 0 && primary.height > 0) {
        gState.screenWidth = primary.width;
        gState.screenHeight = primary.height;
    }
    if (gState.mode == kModeFullWindow || gState.mode == kModeFullScreen) {
        gState.clientWidth = gState.screenWidth;
        gState.clientHeight = gState.screenHeight;
    }
    if (!gWindow.Create(gState.name, -1, -1, gState.clientWidth, gState.clientHeight, StyleOf(gState.mode), true)) {
        HwDebugPrint("[HW::OsWindow] ウィンドウの作成に失敗しました");
        HwDebugPrint("[HW::OsWindow] %s", Platform::GetVideoError());
        return 0;
    }
    if (gState.mode == kModeFullWindow)
        gWindow.Maximise();
    else
        gWindow.Show();
    gState.currentMode = gState.mode;
    gState.confineAllowed = gState.mode != kModeFullScreen;
    CancelIme();
    return 1;
}

int Startup()
{
    gState.mainThread = std::this_thread::get_id();
    CloseOtherInstances();
    if (!RegisterClass())
        return 0;
    if (!Create())
        return 0;
    gState.keys = cWindowKeys{};
    gState.shownOnce = false;
    gState.hadFocus = false;
    // The game draws its own cursor.
    Platform::SetCursorVisible(false);
    return 1;
}

int PumpMessages()
{
    if (!gWindow.IsOpen())
        return 0;
    if (!gState.shownOnce) {
        gState.shownOnce = true;
        gWindow.Raise();
    }
    Platform::PumpResult r = Platform::PumpEvents();
    if (!r.quit && gInstance.IsCloseRequested()) {
        // A newer copy asked this one to close, as the user would.
        gWindow.Destroy();
        r.quit = true;
    }
    if (r.quit || !gWindow.IsOpen()) {
        gWindow.Destroy();
        gActive = 0;
        return 0;
    }
    return 1;
}

// Inputs: the pending release, the keyboard source, window focus, the
// event queue, the cursor. State: window flags, own key state, mouse
// position, confinement. Output: 0 once the quit arrived, else 1.
int UpdateCursor()
{
    if (gState.pendingRelease != nullptr) {
        void (*release)(void*) = gState.pendingRelease;
        gState.pendingRelease = nullptr;
        release(gState.pendingObject);
        gState.pendingObject = nullptr;
    }
    if (gSizeRequested.exchange(false))
        SetClientSizeNow(gRequestedWidth.load(), gRequestedHeight.load());
    if (gApplyRequested.exchange(false))
        ApplyModeNow();

    std::uint32_t down[kKeyWords] = {};
    if (gState.keyboard != nullptr)
        gState.keyboard(down);
    for (int i = 0; i < kKeyWords; ++i) {
        gState.keys.pressed[i] = down[i] & ~gState.keys.down[i];
        gState.keys.down[i] = down[i];
    }

    const bool focus = gWindow.HasFocus();
    if (focus && !gState.hadFocus)
        Platform::SetCursorVisible(false);
    gActive = focus ? 1 : 0;
    gState.hadFocus = focus;

    if (!PumpMessages())
        return 0;
    MouseStep();
    return 1;
}

void ApplyMode()
{
    if (OnMainThread())
        ApplyModeNow();
    else
        gApplyRequested = true;
}

int SetClientSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return 0;
    if (OnMainThread()) {
        SetClientSizeNow(width, height);
    } else {
        gRequestedWidth = width;
        gRequestedHeight = height;
        gSizeRequested = true;
    }
    return 1;
}

int Destroy()
{
    const bool had = gWindow.IsOpen();
    gWindow.Destroy();
    if (gState.registered) {
        Platform::PumpEvents();
        Platform::SetCursorVisible(true);
        Platform::VideoShutdown();
        gState.registered = false;
    }
    gInstance.Release();
    gActive = 0;
    gState.clipActive = false;
    gState.cursorCentred = false;
    return had ? 1 : 0;
}

void SetWindowed(int flag)
{
    gState.mode = flag == 1 ? kModeWindowed : kModeFullScreen;
}

void SetFullWindow(int flag)
{
    if (flag == 1)
        gState.mode = kModeFullWindow;
}

void SetRequestedMode(int mode)
{
    gState.mode = std::clamp(mode, 0, 3);
}

int GetRequestedMode()
{
    return gState.mode;
}

int GetCurrentMode()
{
    return gState.currentMode;
}

int IsWindowedPresent()
{
    return gState.mode != kModeFullScreen ? 1 : 0;
}

int IsWindowActive()
{
    return gActive.load();
}

void SetCursorConfine(int flag)
{
    gState.confineAllowed = flag != 0;
}

int GetCursorConfine()
{
    return gState.confineAllowed ? 1 : 0;
}

void SetCursorClipRequest(int flag)
{
    gClipRequest = flag != 0 ? 1 : 0;
}

float GetMouseX()
{
    return gState.mouse.screenX;
}

float GetMouseY()
{
    return gState.mouse.screenY;
}

float GetMouseNormalX()
{
    return gState.mouse.normalX;
}

float GetMouseNormalY()
{
    return gState.mouse.normalY;
}

void SetPendingRelease(void (*release)(void*), void* object)
{
    gState.pendingRelease = release;
    gState.pendingObject = object;
}

// The game reads keys, never composed text.
void CancelIme()
{
    Platform::StopTextComposition();
}

int GetDisplaySwitched()
{
    return gState.displaySwitched;
}

void SetDisplaySwitched(int value)
{
    gState.displaySwitched = value;
}

int GetClientWidth()
{
    return gState.clientWidth;
}

int GetClientHeight()
{
    return gState.clientHeight;
}

void SetWindowTitle(const char* text)
{
    if (text == nullptr)
        return;
    std::strncpy(gState.name, text, kNameSize - 1);
    gState.name[kNameSize - 1] = '\0';
    gWindow.SetTitle(gState.name);
}

const char* GetWindowTitle()
{
    return gState.name;
}

Platform::cNativeWindow* NativeWindow()
{
    return &gWindow;
}

int HasWindow()
{
    return gWindow.IsOpen() ? 1 : 0;
}

void BringToFront()
{
    gWindow.Raise();
}

void SetBackBufferSize(int width, int height)
{
    gState.backWidth = width;
    gState.backHeight = height;
}

void SetMonitor(int display)
{
    gState.monitor = display;
}

void SetSavedWindowRect(int x, int y, int width, int height)
{
    gState.saved = cRect{x, y, width, height};
    gState.savedValid = width > 0 && height > 0;
}

void SetKeyboardSource(KeyboardSource source)
{
    gState.keyboard = source;
}

void SetInstanceWait(int attempts, unsigned stepMs)
{
    gState.instanceAttempts = std::max(attempts, 0);
    gState.instanceStepMs = stepMs;
}

} // namespace OsWindow
} // namespace Hw

int IsDisplaySwitchKey(int pressed)
{
    using namespace Hw::OsWindow;
    const auto& keys = gState.keys;
    if (!keys.IsDown(kKeyAltLeft) && !keys.IsDown(kKeyAltRight))
        return 0;
    if (pressed == 1) {
        if (keys.IsPressed(kKeyEnter) || keys.IsPressed(kKeyPadEnter)) {
            gState.displaySwitched = 1;
            return 1;
        }
        return 0;
    }
    return (keys.IsDown(kKeyEnter) || keys.IsDown(kKeyPadEnter)) ? 1 : 0;
}
