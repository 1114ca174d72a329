/*
 * Wraps SDL's video subsystem: starts and stops are counted, and the display queries turn SDL's
 * failures into empty or fallback values. gVideoStarts counts successful VideoStartup calls alone,
 * while IsVideoStarted asks SDL, so it is also true when other code started video. The text and
 * cursor calls do nothing until then.
 */
#include "platform/window/Video.h"

#include "platform/os/DriverLibraries.h"

#include <SDL.h>

#include <cstring>

namespace Platform {

namespace {
int gVideoStarts = 0;
}

bool VideoStartup()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // The video driver may have loaded the display's libraries.
    PinDriverLibraries();
    ++gVideoStarts;
    SDL_DisableScreenSaver();
    return true;
}

void VideoShutdown()
{
    // A shut-down without a start of ours must not release a reference that other code holds on
    // SDL's counted subsystem.
    if (gVideoStarts == 0)
        return;
    --gVideoStarts;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool IsVideoStarted()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

const char* GetVideoError()
{
    return SDL_GetError();
}

bool IsHeadless()
{
    if (!IsVideoStarted())
        return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

int GetDisplayCount()
{
    const int count = SDL_GetNumVideoDisplays();
    return count > 0 ? count : 0;
}

ScreenRect GetDisplayBounds(int display)
{
    SDL_Rect r{0, 0, 0, 0};
    // r stays all zero when no display answers, so the caller then gets an empty rectangle.
    if (display < 0 || display >= GetDisplayCount() || SDL_GetDisplayBounds(display, &r) != 0)
        SDL_GetDisplayBounds(0, &r);
    return ScreenRect{r.x, r.y, r.w, r.h};
}

ScreenRect GetDesktopBounds()
{
    const int count = GetDisplayCount();
    if (count == 0)
        return ScreenRect{0, 0, 0, 0};
    SDL_Rect all{0, 0, 0, 0};
    SDL_GetDisplayBounds(0, &all);
    // A 1920x1080 display at 0, 0 and a 1280x1024 one at -1280, 0 give -1280, 0, 3200, 1080: the
    // origin can be negative.
    for (int i = 1; i < count; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayBounds(i, &r) == 0)
            SDL_UnionRect(&all, &r, &all);
    }
    return ScreenRect{all.x, all.y, all.w, all.h};
}

std::vector<DisplayMode> GetDisplayModes(int display)
{
    std::vector<DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(display);
    // A failed query gives a negative count and so an empty list.
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) == 0)
            modes.push_back(DisplayMode{m.w, m.h, m.refresh_rate});
    }
    return modes;
}

void StopTextComposition()
{
    if (IsVideoStarted())
        SDL_StopTextInput();
}

void SetCursorVisible(bool visible)
{
    if (IsVideoStarted())
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace Platform
