#pragma once
// Who makes a thread's ordering-table entries: an object, by its serial, and
// how many entries it made in the node pool's current fill. Kept by the
// owner, used by one thread at a time (cOrderingTable::SetEntryOwner).

#include <cstdint>

namespace Hw {

struct cEntryOwner {
    std::uint32_t serial = 0;
    std::uint32_t fill = 0;
    std::uint32_t entries = 0;
};

} // namespace Hw
