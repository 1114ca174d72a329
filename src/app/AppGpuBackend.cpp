/*
 * Chooses the device's backend from the environment and from what the window can do.
 * AppMakeGpuBackend tries OpenGL when the value allows it, and a missing window, a context that
 * cannot be made current or a failed Create all fall through to the reference backend. The caller
 * therefore gets a backend either way, and only the debug log tells of the fallback.
 */
#include "app/AppGpuBackend.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/OsWindow.h"
#include "platform/gpu/gl/GlBackend.h"
#include "platform/gpu/ref/RefBackend.h"
#include "platform/window/NativeWindow.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool GpuValueWantsGl(const char* value, std::string* complaint)
{
    if (value == nullptr || value[0] == '\0' || std::strcmp(value, "opengl") == 0)
        return true;
    if (std::strcmp(value, "reference") == 0)
        return false;
    // An accepted value leaves the string untouched, so a caller that passes an empty one can test
    // it for emptiness afterwards.
    if (complaint != nullptr) {
        // Appended piece by piece: gcc 12 sees a chain of + on literals as
        // writing past the first string's buffer (a false -Warray-bounds).
        const char* const pieces[] = {"zorvane: ", kGpuBackendVariable, "=", value,
                                      " names no backend (opengl or reference): using the opengl backend\n"};
        complaint->clear();
        for (const char* piece : pieces)
            complaint->append(piece);
    }
    return true;
}

bool AppWantsGlBackend()
{
    static std::atomic<bool> told{false};
    std::string complaint;
    const bool gl = GpuValueWantsGl(std::getenv(kGpuBackendVariable), &complaint);
    // The exchange runs only when there is a complaint, and lets a single caller print it even if
    // several threads ask at once.
    if (!complaint.empty() && !told.exchange(true))
        std::fputs(complaint.c_str(), stderr);
    return gl;
}

std::shared_ptr<cGpuBackend> AppMakeGpuBackend()
{
    if (AppWantsGlBackend()) {
        Platform::cNativeWindow* window = Hw::OsWindow::NativeWindow();
        if (window != nullptr && window->MakeGlCurrent()) {
            cGlWindowHooks hooks;
            // The hooks hold the raw window pointer, so the window must outlive the backend that
            // uses them.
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
    auto reference = std::make_shared<cRefBackend>();
    // Nothing in the program reads the recorded draws: they are made only
    // for the debug log.
    reference->SetDrawRecording(HwDebugLogOn());
    const char* noPixels = std::getenv(kNoPixelsVariable);
    // Only the exact value "1" counts, and it has no effect when OpenGL was created above.
    if (noPixels != nullptr && std::strcmp(noPixels, "1") == 0) {
        reference->SetPixelWork(false);
        HwDebugPrint("[gpu] the reference backend copies no pixels (%s=1)\n", kNoPixelsVariable);
    }
    return reference;
}
