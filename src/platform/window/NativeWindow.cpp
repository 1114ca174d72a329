/*
 * Wraps SDL windows and turns their events into a quit result. Create enters the window in a
 * shared list and Destroy takes it out; PumpEvents looks up a close event's window in that list by
 * its SDL id. The GL context is made on the first MakeGlCurrent, and works only for a window
 * created while RequestGlWindows was on. The methods accept an object without a window and then do
 * nothing or return an empty answer.
 */
#include "platform/window/NativeWindow.h"

#include "platform/os/DriverLibraries.h"
#include "platform/window/Video.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace Platform {

namespace {

// Never destroyed: static windows may still unregister during exit.
std::vector<cNativeWindow*>& Windows()
{
    static auto* windows = new std::vector<cNativeWindow*>();
    return *windows;
}
EventObserver gObserver = nullptr;
bool gGlWindows = false;
void* gObserverUser = nullptr;

SDL_Window* Sdl(void* handle)
{
    return static_cast<SDL_Window*>(handle);
}

// Null for an id not in the list, such as that of a window destroyed while its events were still
// queued.
cNativeWindow* FindWindow(std::uint32_t id)
{
    for (cNativeWindow* w : Windows())
        if (w->Id() == id)
            return w;
    return nullptr;
}

} // namespace

// Replaces a window this object already has. The new one stays hidden until Show or Maximise,
// unless it starts in full screen, where SetStyle takes over. A negative x or y centres the window
// on that axis, so a position left of or above the desktop origin cannot be asked for here.
bool cNativeWindow::Create(const char* title, int x, int y, int width, int height, eWindowStyle style, bool closeQuits)
{
    Destroy();
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (style != eWindowStyle::Decorated)
        flags |= SDL_WINDOW_BORDERLESS;
    const int px = x < 0 ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : x;
    const int py = y < 0 ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : y;
    SDL_Window* w = nullptr;
    if (gGlWindows) {
        // The attributes must be set before SDL_CreateWindow, which picks the window's pixel
        // format from them. The context made later in MakeGlCurrent asks for the same 4.5 core
        // profile.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        // A driver without GL (the dummy one) still gets its plain window.
        w = SDL_CreateWindow(title, px, py, std::max(width, 1), std::max(height, 1), flags | SDL_WINDOW_OPENGL);
        // The first GL window has loaded the GL driver.
        if (w != nullptr)
            PinDriverLibraries();
    }
    if (w == nullptr)
        w = SDL_CreateWindow(title, px, py, std::max(width, 1), std::max(height, 1), flags);
    if (w == nullptr)
        return false;
    SDL_SetWindowResizable(w, SDL_FALSE);
    handle_ = w;
    id_ = SDL_GetWindowID(w);
    closeQuits_ = closeQuits;
    Windows().push_back(this);
    // Comes after handle_ is set, since SetStyle returns at once without a window. Refresh rate 0
    // leaves the rate to SDL.
    if (style == eWindowStyle::FullScreen)
        SetStyle(style, DisplayMode{width, height, 0});
    return true;
}

void cNativeWindow::Destroy()
{
    if (handle_ == nullptr)
        return;
    SDL_SetWindowGrab(Sdl(handle_), SDL_FALSE);
    // The context goes before the window it was made for.
    if (glContext_ != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
        glContext_ = nullptr;
    }
    // A failure belongs to the old window; the next one may try for a context again.
    glFailed_ = false;
    SDL_DestroyWindow(Sdl(handle_));
    handle_ = nullptr;
    id_ = 0;
    Windows().erase(std::remove(Windows().begin(), Windows().end(), this), Windows().end());
}

// Creates the context on first use and makes it current on later calls too. A failed creation is
// remembered in glFailed_, so a caller that asks once a frame does not repeat it; Destroy clears
// the mark.
bool cNativeWindow::MakeGlCurrent()
{
    if (handle_ == nullptr || glFailed_)
        return false;
    SDL_Window* w = Sdl(handle_);
    if (glContext_ == nullptr) {
        if ((SDL_GetWindowFlags(w) & SDL_WINDOW_OPENGL) == 0) {
            glFailed_ = true;
            return false;
        }
        // SDL also makes the new context current, which the swap interval set below depends on.
        glContext_ = SDL_GL_CreateContext(w);
        // A context may load more of the driver (its DRI part).
        PinDriverLibraries();
        if (glContext_ == nullptr) {
            glFailed_ = true;
            return false;
        }
        // The frame pacer keeps the rate; swaps do not wait for the display.
        SDL_GL_SetSwapInterval(0);
    }
    return SDL_GL_MakeCurrent(w, static_cast<SDL_GLContext>(glContext_)) == 0;
}

void cNativeWindow::SwapGl()
{
    if (handle_ != nullptr && glContext_ != nullptr)
        SDL_GL_SwapWindow(Sdl(handle_));
}

void cNativeWindow::GetGlDrawableSize(int& width, int& height) const
{
    width = height = 0;
    if (handle_ != nullptr)
        SDL_GL_GetDrawableSize(Sdl(handle_), &width, &height);
}

// Read when a window is created: windows that already exist keep the kind they have.
void RequestGlWindows(bool on)
{
    gGlWindows = on;
}

void cNativeWindow::SetTitle(const char* title)
{
    if (handle_ != nullptr)
        SDL_SetWindowTitle(Sdl(handle_), title);
}

void cNativeWindow::SetStyle(eWindowStyle style, const DisplayMode& fullScreenMode)
{
    if (handle_ == nullptr)
        return;
    SDL_Window* w = Sdl(handle_);
    if (style == eWindowStyle::FullScreen) {
        // Zero or unknown fields leave the choice to SDL, which looks for the closest mode at
        // least as large as the wanted one. When none is found, the window's display mode stays as
        // it was.
        SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, fullScreenMode.width, fullScreenMode.height, fullScreenMode.refreshRate, nullptr};
        SDL_DisplayMode got;
        const int display = std::max(SDL_GetWindowDisplayIndex(w), 0);
        if (SDL_GetClosestDisplayMode(display, &want, &got) != nullptr)
            SDL_SetWindowDisplayMode(w, &got);
        SDL_SetWindowSize(w, std::max(fullScreenMode.width, 1), std::max(fullScreenMode.height, 1));
        SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN);
        return;
    }
    // Full screen is left first, because SDL does not change the border of a full-screen window.
    SDL_SetWindowFullscreen(w, 0);
    SDL_SetWindowBordered(w, style == eWindowStyle::Decorated ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(w, SDL_FALSE);
}

void cNativeWindow::SetBounds(const ScreenRect& client)
{
    if (handle_ == nullptr)
        return;
    SDL_SetWindowSize(Sdl(handle_), std::max(client.width, 1), std::max(client.height, 1));
    SDL_SetWindowPosition(Sdl(handle_), client.x, client.y);
}

ScreenRect cNativeWindow::GetBounds() const
{
    ScreenRect r{0, 0, 0, 0};
    if (handle_ != nullptr) {
        SDL_GetWindowPosition(Sdl(handle_), &r.x, &r.y);
        SDL_GetWindowSize(Sdl(handle_), &r.width, &r.height);
    }
    return r;
}

void cNativeWindow::GetFrameSize(int& left, int& top, int& right, int& bottom) const
{
    left = top = right = bottom = 0;
    // SDL hands the borders out as top, left, bottom, right, unlike this method's own order. A
    // failed query gives four zeros.
    if (handle_ != nullptr && SDL_GetWindowBordersSize(Sdl(handle_), &top, &left, &bottom, &right) != 0)
        left = top = right = bottom = 0;
}

void cNativeWindow::Show()
{
    if (handle_ != nullptr) {
        SDL_ShowWindow(Sdl(handle_));
        // Restoring also brings back a window that was minimised or maximised, which showing alone
        // does not.
        SDL_RestoreWindow(Sdl(handle_));
    }
}

void cNativeWindow::Maximise()
{
    if (handle_ != nullptr) {
        SDL_ShowWindow(Sdl(handle_));
        SDL_MaximizeWindow(Sdl(handle_));
    }
}

void cNativeWindow::Raise()
{
    if (handle_ != nullptr)
        SDL_RaiseWindow(Sdl(handle_));
}

// A headless driver's window is the only one there is: nothing can take
// the focus from it, though the driver never reports it.
bool cNativeWindow::HasFocus() const
{
    return handle_ != nullptr && (IsHeadless() || (SDL_GetWindowFlags(Sdl(handle_)) & SDL_WINDOW_INPUT_FOCUS) != 0);
}

int cNativeWindow::GetDisplayIndex() const
{
    if (handle_ == nullptr)
        return 0;
    // SDL answers a negative index on failure; display 0 stands in for it.
    return std::max(SDL_GetWindowDisplayIndex(Sdl(handle_)), 0);
}

void cNativeWindow::SetMouseConfined(bool confined)
{
    if (handle_ != nullptr)
        SDL_SetWindowGrab(Sdl(handle_), confined ? SDL_TRUE : SDL_FALSE);
}

void cNativeWindow::GetMousePosition(int& x, int& y) const
{
    int gx = 0, gy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    // With the cursor at 150, 90 on the desktop and the client area at 100, 50, the result is 50,
    // 40. It is negative left of or above the window, and without a window it is the desktop
    // position.
    const ScreenRect r = GetBounds();
    x = gx - r.x;
    y = gy - r.y;
}

void cNativeWindow::WarpMouse(int x, int y)
{
    if (handle_ != nullptr)
        SDL_WarpMouseInWindow(Sdl(handle_), x, y);
}

bool cNativeWindow::ShowPixels(const std::uint8_t* rgb, int width, int height)
{
    if (handle_ == nullptr || rgb == nullptr || width <= 0 || height <= 0)
        return false;
    // A plain software surface: no renderer (and no GL driver) behind a picture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Fetched again on each call because a resize makes the old surface invalid. It belongs to the
    // window and must not be freed here.
    SDL_Surface* target = SDL_GetWindowSurface(Sdl(handle_));
    if (target == nullptr)
        return false;
    // Wraps the caller's pixels without copying them, with rows packed at width * 3 bytes (300 for
    // 100 pixels). The blit just reads them, and freeing the surface leaves them alone.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgb), width, height, 24, width * 3, SDL_PIXELFORMAT_RGB24);
    if (picture == nullptr)
        return false;
    // The blit does not scale: a larger picture is cut off, a smaller one covers the top left
    // corner.
    const bool ok = SDL_BlitSurface(picture, nullptr, target, nullptr) == 0 && SDL_UpdateWindowSurface(Sdl(handle_)) == 0;
    SDL_FreeSurface(picture);
    return ok;
}

PumpResult PumpEvents()
{
    PumpResult result;
    if (!IsVideoStarted())
        return result;
    SDL_Event e;
    // Empties the queue even after a quit, so later events still reach the observer. The observer
    // gets a pointer to this local event, valid during the call alone, and sees it before it is
    // handled here.
    while (SDL_PollEvent(&e) != 0) {
        if (gObserver != nullptr)
            gObserver(&e, gObserverUser);
        if (e.type == SDL_QUIT) {
            result.quit = true;
            result.exitCode = 0;
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) {
            cNativeWindow* w = FindWindow(e.window.windowID);
            // A window that does not close to quit stays open; its close event has no effect here
            // beyond the observer's call.
            if (w != nullptr && w->ClosesToQuit()) {
                w->Destroy();
                result.quit = true;
                result.exitCode = 0;
            }
        }
    }
    return result;
}

void SetEventObserver(EventObserver observer, void* user)
{
    // There is one observer at a time: a new one replaces the last, and null turns observing off.
    gObserver = observer;
    gObserverUser = user;
}

} // namespace Platform
