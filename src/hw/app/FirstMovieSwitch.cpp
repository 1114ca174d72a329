/*
 * Holds an atomic on/off switch that starts at 0 and stores any non-zero value as 1.
 */
#include "hw/app/FirstMovieSwitch.h"

#include <atomic>

namespace {

std::atomic<int> gFirstMovieSwitch{0};

} // namespace

int HwFirstMovieSwitch()
{
    return gFirstMovieSwitch.load(std::memory_order_relaxed);
}

void HwSetFirstMovieSwitch(int on)
{
    gFirstMovieSwitch.store(on != 0 ? 1 : 0, std::memory_order_relaxed);
}
