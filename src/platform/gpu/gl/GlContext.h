#pragma once
// The GL context a backend renders with. The thread that makes it current
// owns it: only that thread calls GL.

#include <functional>
#include <memory>

class cGlContext {
public:
    virtual ~cGlContext() = default;
    virtual const char* Name() const = 0;
    // Makes the context current on the calling thread.
    virtual bool MakeCurrent() = 0;
    // Shows the window's framebuffer; nothing when there is no window.
    virtual void Swap() = 0;
    // Whether framebuffer 0 is a window that presents show.
    virtual bool HasWindow() const = 0;
    // The window's drawable size in pixels (0 x 0 without a window).
    virtual void WindowSize(int* width, int* height) const = 0;
};

// A context with no window and no X server: EGL on Mesa's surfaceless
// platform, OpenGL 4.5 core. Null (with a message) when none can be made.
std::unique_ptr<cGlContext> GlCreateHeadlessContext();

// A context some window layer made (an SDL window's, for instance), given as
// its three operations.
struct cGlWindowHooks {
    std::function<bool()> makeCurrent;
    std::function<void()> swap;
    std::function<void(int*, int*)> size;
};
std::unique_ptr<cGlContext> GlWrapWindowContext(cGlWindowHooks hooks);

