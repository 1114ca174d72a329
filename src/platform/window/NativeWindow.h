#pragma once
// One system window and the event pump. Main thread only: other threads hand
// their requests to the code that owns the window.

#include "platform/window/Video.h"

#include <cstdint>

namespace Platform {

enum class eWindowStyle {
    Decorated,   // caption and close box, not resizable by the user
    Borderless,  // no frame
    FullScreen,  // exclusive full screen in a chosen mode
};

class cNativeWindow {
public:
    cNativeWindow() = default;
    ~cNativeWindow() { Destroy(); }
    cNativeWindow(const cNativeWindow&) = delete;
    cNativeWindow& operator=(const cNativeWindow&) = delete;

    // A negative x or y centres the window on the primary display. A window
    // made with closeQuits = true is destroyed when the user closes it and
    // the pump then reports the quit.
    bool Create(const char* title, int x, int y, int width, int height, eWindowStyle style, bool closeQuits);
    void Destroy();
    bool IsOpen() const { return handle_ != nullptr; }

    void SetTitle(const char* title);
    // Full-screen style switches the display to the given mode (the nearest
    // one the display has).
    void SetStyle(eWindowStyle style, const DisplayMode& fullScreenMode);
    // Client area position and size in screen coordinates.
    void SetBounds(const ScreenRect& client);
    ScreenRect GetBounds() const;
    // Frame thickness around the client area of a decorated window.
    void GetFrameSize(int& left, int& top, int& right, int& bottom) const;
    void Show();
    void Maximise();
    void Raise();
    // The window has the input focus (always under a headless driver).
    bool HasFocus() const;
    // The display holding the window's centre.
    int GetDisplayIndex() const;
    void SetMouseConfined(bool confined);
    // Cursor position relative to the client area (also outside it).
    void GetMousePosition(int& x, int& y) const;
    void WarpMouse(int x, int y);
    // Copies an RGB picture (3 bytes a pixel, rows top to bottom) to the
    // window's surface.
    bool ShowPixels(const std::uint8_t* rgb, int width, int height);

    // The window's OpenGL 4.5 core context, made on first use and made
    // current on the calling thread; false when the window has no GL surface
    // (see RequestGlWindows) or the driver offers no such context.
    bool MakeGlCurrent();
    void SwapGl();
    // The GL drawable size in pixels.
    void GetGlDrawableSize(int& width, int& height) const;

    // For the pump.
    std::uint32_t Id() const { return id_; }
    bool ClosesToQuit() const { return closeQuits_; }

private:
    void* handle_ = nullptr;
    void* glContext_ = nullptr;
    bool glFailed_ = false;
    std::uint32_t id_ = 0;
    bool closeQuits_ = false;
};

// Windows created after this call get an OpenGL surface when the video
// driver has one (off by default: tests' windows stay plain).
void RequestGlWindows(bool on);

struct PumpResult {
    bool quit = false;
    int exitCode = 0;
};

// Handles every waiting event. A closed quit-on-close window is destroyed
// here and reported as the quit with code 0.
PumpResult PumpEvents();

// Every event the pump reads is handed to this observer first (the input
// layer reads keys and the wheel through it). The pointer is the system's
// event record.
using EventObserver = void (*)(const void* event, void* user);
void SetEventObserver(EventObserver observer, void* user);

} // namespace Platform
