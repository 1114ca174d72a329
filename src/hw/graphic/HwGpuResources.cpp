#include "hw/graphic/HwGpuResources.h"

#include "hw/graphic/HwBufferCache.h"
#include "hw/graphic/TextureBankTable.h"

namespace Hw {

void ReleaseGpuResourcesInRange(const void* start, std::size_t bytes)
{
    TextureBankTable::ReleaseRange(start, bytes);
    ReleaseIndexBuffersInRange(start, bytes);
    ReleaseVertexBuffersInRange(start, bytes);
}

} // namespace Hw
