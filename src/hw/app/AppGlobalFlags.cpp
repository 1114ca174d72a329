/*
 * Keeps one process-wide atomic flag word and sets or clears its reduced-HUD bit, leaving the
 * other bits alone.
 */
#include "hw/app/AppGlobalFlags.h"

std::atomic<std::uint32_t>& AppGlobalFlags()
{
    static std::atomic<std::uint32_t> word{0};
    return word;
}

void SetReducedHudFlag(bool on)
{
    if (on)
        AppGlobalFlags().fetch_or(kReducedHudFlag, std::memory_order_relaxed);
    else
        AppGlobalFlags().fetch_and(~kReducedHudFlag, std::memory_order_relaxed);
}
