/*
 * Supplies the OpenGL contexts a backend runs on, behind one interface. The headless kind is
 * created through EGL on a display without surfaces, so it has no window and its Swap does
 * nothing. The window kind owns no context of its own and forwards to hooks given by the caller.
 * Creation failures on the EGL path are logged and end in a null pointer.
 */
#include "platform/gpu/gl/GlContext.h"

#include "platform/os/DriverLibraries.h"
#include "platform/os/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace {

#ifndef EGL_PLATFORM_SURFACELESS_MESA
constexpr EGLenum EGL_PLATFORM_SURFACELESS_MESA = 0x31DD;
#endif

class cGlHeadlessContext final : public cGlContext {
public:
    cGlHeadlessContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
    ~cGlHeadlessContext() override
    {
        // EGL puts off destroying a context while it is current, so it is released first.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        // The display stays initialised: Mesa keeps per-display state that
        // a later context in the same process reuses.
    }
    const char* Name() const override { return "egl-surfaceless"; }
    // Binding without draw and read surfaces leaves no default framebuffer to draw to; rendering
    // has to go to framebuffer objects.
    bool MakeCurrent() override { return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE; }
    void Swap() override {}
    bool HasWindow() const override { return false; }
    void WindowSize(int* width, int* height) const override { *width = *height = 0; }

private:
    EGLDisplay display_;
    EGLContext context_;
};

class cGlWindowContext final : public cGlContext {
public:
    explicit cGlWindowContext(cGlWindowHooks hooks) : hooks_(std::move(hooks)) {}
    const char* Name() const override { return "window"; }
    // A missing hook counts as failure, so a backend cannot be created on such a context.
    bool MakeCurrent() override { return hooks_.makeCurrent && hooks_.makeCurrent(); }
    void Swap() override
    {
        if (hooks_.swap) {
            hooks_.swap();
        }
    }
    bool HasWindow() const override { return true; }
    void WindowSize(int* width, int* height) const override
    {
        *width = *height = 0;
        // The sizes are zeroed beforehand, so a caller gets 0 by 0 when no hook is set.
        if (hooks_.size) {
            hooks_.size(width, height);
        }
    }

private:
    cGlWindowHooks hooks_;
};

EGLDisplay SurfacelessDisplay()
{
    // An extension entry point, so it is looked up at run time rather than linked. If it is absent
    // the result is EGL_NO_DISPLAY, which the caller handles like any other missing display.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

} // namespace

std::unique_ptr<cGlContext> GlCreateHeadlessContext()
{
    EGLDisplay display = SurfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
        Platform::LogPrint("[gl] no surfaceless EGL display\n");
        return nullptr;
    }
    // eglInitialize has loaded the driver.
    Platform::PinDriverLibraries();
    // EGL's default API is OpenGL ES; the desktop one must be bound on this thread before
    // eglCreateContext, which makes contexts for the bound API.
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        Platform::LogPrint("[gl] EGL %d.%d offers no desktop OpenGL\n", major, minor);
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 5,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    // No config is named, as there is no surface whose format it would have to match.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        Platform::LogPrint("[gl] no OpenGL 4.5 core context (EGL error 0x%X)\n", eglGetError());
        return nullptr;
    }
    // From here the wrapper owns the context, so the failure path below destroys it on return.
    auto made = std::make_unique<cGlHeadlessContext>(display, context);
    if (!made->MakeCurrent()) {
        Platform::LogPrint("[gl] the surfaceless context cannot be made current\n");
        return nullptr;
    }
    // The context is still current on the calling thread when it is handed over.
    return made;
}

std::unique_ptr<cGlContext> GlWrapWindowContext(cGlWindowHooks hooks)
{
    // Nothing is called yet; a hook that is missing or fails shows only when the context is used.
    return std::make_unique<cGlWindowContext>(std::move(hooks));
}
