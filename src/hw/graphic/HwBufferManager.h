#pragma once
// The static buffer caches: write-only vertex and index buffers keyed by the
// address of their source data, so a second request for the same data gets
// the same buffer. Acquire is serialised by each cache's lock because meshes
// load on several threads; ReleaseRange takes no lock.

#include "platform/gpu/GpuDevice.h"

#include <cstddef>

namespace Hw {

class cVertexStream;
class cIndexStream;
class cBufferConverter;

struct cBufferSlot {
    cGpuBuffer* buffer;
    const void* source; // null: the slot is free
    UINT width;         // stride or index width in bytes
    UINT count;
};

namespace VertexBufferManager {
constexpr int kSlotCount = 2048;
int Startup();
int Acquire(cVertexStream* stream, const void* source, UINT stride, UINT count,
            cBufferConverter* converter = nullptr);
cBufferSlot* FindOrCreate(const void* source, UINT stride, UINT count, cBufferConverter* converter = nullptr);
IDirect3DVertexBuffer9* Find(const void* source);
cBufferSlot* FreeSlot();
void ReleaseSlot(cBufferSlot* slot);
void ReleaseRange(const void* start, std::size_t bytes);
void Shutdown();
int GetUsedSlots();
} // namespace VertexBufferManager

namespace IndexBufferManager {
constexpr int kSlotCount = 4096;
int Startup();
int Acquire(cIndexStream* stream, const void* source, UINT width, UINT count, cBufferConverter* converter = nullptr);
cBufferSlot* FindOrCreate(const void* source, UINT width, UINT count, cBufferConverter* converter = nullptr);
IDirect3DIndexBuffer9* Find(const void* source);
cBufferSlot* FreeSlot();
void ReleaseSlot(cBufferSlot* slot);
void ReleaseRange(const void* start, std::size_t bytes);
void Shutdown();
int GetUsedSlots();
} // namespace IndexBufferManager

} // namespace Hw
