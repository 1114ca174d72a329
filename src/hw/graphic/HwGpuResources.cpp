/*
 * Passes one memory range to the texture, vertex buffer and index buffer owners in turn.
 */
#include "hw/graphic/HwGpuResources.h"

#include "hw/graphic/HwBufferManager.h"
#include "hw/graphic/TextureBankTable.h"

namespace Hw {

void ReleaseGpuResourcesInRange(const void* start, std::size_t bytes)
{
    TextureBankTable::ReleaseRange(start, bytes);
    VertexBufferManager::ReleaseRange(start, bytes);
    IndexBufferManager::ReleaseRange(start, bytes);
}

} // namespace Hw
