#pragma once
// Giving back the device objects made from data in a memory range, before
// the range is freed.

#include <cstddef>

namespace Hw {

// Releases every texture bank whose data starts in [start, start + bytes),
// then every cached index and vertex buffer made from data there.
void ReleaseGpuResourcesInRange(const void* start, std::size_t bytes);

} // namespace Hw
