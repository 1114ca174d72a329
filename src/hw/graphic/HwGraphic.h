#pragma once
// Graphics start-up and shut-down: the device and every shared object of the
// graphics layer. Main thread.

#include <cstddef>

namespace Hw {

class cHeap;

constexpr std::size_t kGraphicChildHeapSize = 0x10000;

// 1, or 0 at the first failure. The caller reports it.
int GraphicStartup(cHeap* heap, int ignored);
void GraphicShutdown();
// The layer's child heap (null outside start-up and shut-down).
cHeap* GetGraphicHeap();
// After a reset: the device is back at its defaults, so the caches are
// forgotten and the start-up states sent again.
void RestoreDeviceStates();

} // namespace Hw
