#include "platform/os/DriverLibraries.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>

// The system libraries that keep a few allocations past exit: Mesa's drivers
// and, with a display, the D-Bus client the window system connects through.
// Under LeakSanitizer only those are excused, by library name, in every
// program that opens a window or a GL context.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libEGL_mesa.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libglapi.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLX.so\n"
           "leak:libGL.so\n"
           "leak:libdbus-1.so\n";
}

// An excused leak is nothing for the user to read: the list of suppressions
// used stays off standard error.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// The sanitizer's own record of dynamic thread-local blocks, kept by
// intercepting __tls_get_addr, goes stale under this C library once the GL
// driver has loaded: the leak check's walk of it then crashes in the
// sanitizer. Our code's thread-locals are all static; the driver's dynamic
// ones hold nothing the check needs (their leaks are excused above).
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

namespace Platform {

namespace {

bool IsDriverLibrary(const char* name)
{
    for (const char* part : {"mesa", "_dri", "gallium", "LLVM", "glapi", "/libGL", "/libEGL"}) {
        if (std::strstr(name, part) != nullptr)
            return true;
    }
    return false;
}

} // namespace

void PinDriverLibraries()
{
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            if (info->dlpi_name != nullptr && IsDriverLibrary(info->dlpi_name))
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &paths);
    for (const std::string& path : paths) {
        // The extra reference is never dropped: that is the point.
        dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

} // namespace Platform
