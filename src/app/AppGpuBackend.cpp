#include "app/AppGpuBackend.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/OsWindow.h"
#include "platform/gpu/gl/GlBackend.h"
#include "platform/gpu/ref/RefBackend.h"
#include "platform/window/NativeWindow.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kBackendVariable = "ZORVANE_GPU";

} // namespace

bool AppWantsGlBackend()
{
    const char* wanted = std::getenv(kBackendVariable);
    return wanted == nullptr || std::strcmp(wanted, "reference") != 0;
}

std::shared_ptr<cGpuBackend> AppMakeGpuBackend()
{
    if (AppWantsGlBackend()) {
        Platform::cNativeWindow* window = Hw::OsWindow::NativeWindow();
        if (window != nullptr && window->MakeGlCurrent()) {
            cGlWindowHooks hooks;
            hooks.makeCurrent = [window] { return window->MakeGlCurrent(); };
            hooks.swap = [window] { window->SwapGl(); };
            hooks.size = [window](int* w, int* h) { window->GetGlDrawableSize(*w, *h); };
            if (std::shared_ptr<cGlBackend> gl = cGlBackend::Create(GlWrapWindowContext(std::move(hooks)))) {
                return gl;
            }
        }
        HwDebugPrint("[gpu] no OpenGL 4.5 context for the window: the device uses the reference backend and "
                     "draws nothing\n");
    }
    return std::make_shared<cRefBackend>();
}
