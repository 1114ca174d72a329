#pragma once
// Stream records: a region of a vertex or index buffer as drawing code binds
// it, either a whole static buffer shared through the buffer caches or a
// region reserved from a dynamic pool for one frame.

#include "platform/gpu/GpuResource.h"

#include <cstddef>
#include <cstdint>

namespace Hw {

class cVertexPool;
class cIndexPool;

constexpr DWORD kStreamFromPool = 1;
constexpr DWORD kStreamDefaultLockFlags = D3DLOCK_NOOVERWRITE;

// Copies source data into a freshly locked static buffer (model loading
// supplies converters that rewrite vertex formats on the way).
class cBufferConverter {
public:
    virtual ~cBufferConverter() = default;
    virtual void Copy(void* dest, const void* source, std::size_t bytes) = 0;
};

class cVertexStream {
public:
    cVertexStream() { Clear(); }
    void Clear();
    bool IsValid() const { return buffer != nullptr; }
    UINT GetCount() const { return count; }
    // The region's bytes; null on failure or without a buffer.
    void* Lock();
    void Unlock();
    // Only when stride and count are the record's. 1 / 0.
    int Write(const void* data, UINT stride, UINT count);
    int AcquireStatic(const void* source, UINT stride, UINT count);
    int AcquireStaticConverted(const void* source, UINT stride, UINT count, cBufferConverter* converter);
    int Alloc(UINT stride, UINT count, cVertexPool& pool);

    IDirect3DVertexBuffer9* buffer;
    UINT offset;
    UINT stride;
    UINT count;
    std::uintptr_t reserved;
    int skipUnlock;
    DWORD flags;
    DWORD lockFlags;
};

class cIndexStream {
public:
    cIndexStream() { Clear(); }
    void Clear();
    bool IsValid() const { return buffer != nullptr; }
    UINT GetCount() const { return count; }
    UINT GetStart() const { return start; }
    void* Lock();
    void Unlock();
    int Write(const void* data, UINT width, UINT count);
    int AcquireStatic(const void* source, UINT width, UINT count);
    int AcquireStaticConverted(const void* source, UINT width, UINT count, cBufferConverter* converter);
    int Alloc(UINT count, cIndexPool& pool);

    IDirect3DIndexBuffer9* buffer;
    UINT start;
    UINT width;
    UINT count;
    std::uintptr_t reserved;
    int skipUnlock;
    DWORD flags;
    DWORD lockFlags;
};

} // namespace Hw
