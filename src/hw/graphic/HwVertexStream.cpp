/*
 * Gives vertex and index regions the same lock, write and acquire behaviour through shared
 * helpers. A record starts empty, gets its buffer either from a buffer manager or from a pool, and
 * can then be locked, filled and unlocked. Acquiring is refused while a buffer is held, so a
 * record has to be cleared before it can take another.
 */
#include "hw/graphic/HwVertexStream.h"

#include "hw/graphic/HwBufferManager.h"
#include "hw/graphic/HwVertexPool.h"

#include <cstring>

namespace Hw {
namespace {

// Locks `bytes` bytes at byte `offset`; sizes are 64-bit so that no
// product wraps.
void* LockRegion(cGpuBuffer* buffer, std::uint64_t offset, std::uint64_t bytes, DWORD flags)
{
    if (buffer == nullptr || offset > UINT32_MAX || bytes > UINT32_MAX)
        return nullptr;
    void* data = nullptr;
    if (FAILED(buffer->Lock(static_cast<UINT>(offset), static_cast<UINT>(bytes), &data, flags)))
        return nullptr;
    return data;
}

template <class Record>
void UnlockRegion(Record& r)
{
    // The flag works once: it swallows a single Unlock and resets itself, so the following call
    // reaches the buffer again.
    if (r.skipUnlock != 0) {
        r.skipUnlock = 0;
        return;
    }
    if (r.buffer != nullptr)
        r.buffer->Unlock();
}

template <class Record>
int WriteRegion(Record& r, const void* data, UINT width, UINT count, UINT recordWidth)
{
    // Only a write of the full region in the record's own element size passes, so the copy length
    // below equals the length that Lock maps.
    if (data == nullptr || width != recordWidth || count != r.count)
        return 0;
    void* region = r.Lock();
    if (region == nullptr)
        return 0;
    std::memcpy(region, data, static_cast<std::size_t>(width) * count);
    r.Unlock();
    return 1;
}

} // namespace

void cVertexStream::Clear()
{
    // Only forgets the buffer; nothing is released here. The constructor relies on this method to
    // set every field, since none has an initialiser of its own.
    buffer = nullptr;
    offset = 0;
    stride = 0;
    count = 0;
    reserved = 0;
    skipUnlock = 0;
    flags = 0;
    lockFlags = kStreamDefaultLockFlags;
}

void* cVertexStream::Lock()
{
    return LockRegion(buffer, offset, static_cast<std::uint64_t>(stride) * count, lockFlags);
}

void cVertexStream::Unlock()
{
    UnlockRegion(*this);
}

int cVertexStream::Write(const void* data, UINT dataStride, UINT dataCount)
{
    return WriteRegion(*this, data, dataStride, dataCount, stride);
}

int cVertexStream::AcquireStatic(const void* source, UINT sourceStride, UINT sourceCount)
{
    return AcquireStaticConverted(source, sourceStride, sourceCount, nullptr);
}

int cVertexStream::AcquireStaticConverted(const void* source, UINT sourceStride, UINT sourceCount,
                                          cBufferConverter* converter)
{
    if (buffer != nullptr)
        return 0;
    return VertexBufferManager::Acquire(this, source, sourceStride, sourceCount, converter);
}

int cVertexStream::Alloc(UINT allocStride, UINT allocCount, cVertexPool& pool)
{
    if (buffer != nullptr)
        return 0;
    // Reserve writes to the record only on success, so after a failed call it is still empty and
    // Alloc can be tried again.
    return pool.Reserve(this, allocStride, allocCount);
}

void cIndexStream::Clear()
{
    buffer = nullptr;
    start = 0;
    width = 0;
    count = 0;
    reserved = 0;
    skipUnlock = 0;
    flags = 0;
    lockFlags = kStreamDefaultLockFlags;
}

void* cIndexStream::Lock()
{
    // The start counts indices while the buffer locks by bytes: start 100, width 2 and count 50
    // lock 100 bytes at offset 200.
    return LockRegion(buffer, static_cast<std::uint64_t>(start) * width, static_cast<std::uint64_t>(width) * count,
                      lockFlags);
}

void cIndexStream::Unlock()
{
    UnlockRegion(*this);
}

int cIndexStream::Write(const void* data, UINT dataWidth, UINT dataCount)
{
    return WriteRegion(*this, data, dataWidth, dataCount, width);
}

int cIndexStream::AcquireStatic(const void* source, UINT sourceWidth, UINT sourceCount)
{
    return AcquireStaticConverted(source, sourceWidth, sourceCount, nullptr);
}

int cIndexStream::AcquireStaticConverted(const void* source, UINT sourceWidth, UINT sourceCount,
                                         cBufferConverter* converter)
{
    if (buffer != nullptr)
        return 0;
    return IndexBufferManager::Acquire(this, source, sourceWidth, sourceCount, converter);
}

int cIndexStream::Alloc(UINT allocCount, cIndexPool& pool)
{
    if (buffer != nullptr)
        return 0;
    return pool.Reserve(this, allocCount);
}

} // namespace Hw
