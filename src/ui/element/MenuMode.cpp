/*
 * Keeps the current menu mode and the one before it in relaxed atomics; setting the mode that is
 * already current changes neither, so repeats don't overwrite the previous mode.
 */
#include "ui/element/MenuMode.h"

#include <atomic>

namespace MenuMode {

namespace {
std::atomic<int> gCurrent{0};
std::atomic<int> gPrevious{0};
} // namespace

int Get()
{
    return gCurrent.load(std::memory_order_relaxed);
}

int GetPrevious()
{
    return gPrevious.load(std::memory_order_relaxed);
}

void Set(int mode)
{
    const int old = gCurrent.load(std::memory_order_relaxed);
    if (old == mode)
        return;
    gPrevious.store(old, std::memory_order_relaxed);
    gCurrent.store(mode, std::memory_order_relaxed);
}

} // namespace MenuMode
