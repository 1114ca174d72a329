#include "obj/ObjLinkManager.h"

#include <atomic>

namespace ObjLinkManager {

namespace {
// Read from the UI step, written by the objects' workers.
std::atomic<std::uint32_t> gFlags{0};
} // namespace

int TestHold()
{
    return (gFlags.load(std::memory_order_relaxed) & kHoldBit) != 0 ? 1 : 0;
}

void SetRelease()
{
    gFlags.fetch_or(kReleaseBit, std::memory_order_relaxed);
}

void SetFlags(std::uint32_t mask, int on)
{
    if (on != 0)
        gFlags.fetch_or(mask, std::memory_order_relaxed);
    else
        gFlags.fetch_and(~mask, std::memory_order_relaxed);
}

std::uint32_t GetFlags()
{
    return gFlags.load(std::memory_order_relaxed);
}

} // namespace ObjLinkManager
