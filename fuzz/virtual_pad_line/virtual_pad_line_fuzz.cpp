// A line of the virtual pad's file: parsed, every value in its range.

#include "platform/input/SdlVirtualPad.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Platform::VirtualPadLine line;
    if (!Platform::ParseVirtualPadLine(reinterpret_cast<const char*>(data), size, line))
        return 0;
    if (line.frames < 0 || line.frames > 1000000)
        std::abort();
    // The triggers (axes 4 and 5) hold 0..32767 only.
    for (int a = 4; a < Platform::kVirtualPadAxes; ++a)
        if (line.axes[a] < 0)
            std::abort();
    return 0;
}
