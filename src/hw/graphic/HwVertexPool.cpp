/*
 * Hands out parts of one large dynamic buffer by advancing an atomic counter. Create makes the
 * buffer, Reserve claims a range and writes it into a stream record, and the record then locks
 * that range itself. Discard leaves the counter alone, so ResetFill has to go with it before
 * offsets restart at 0. Records borrow the buffer without a reference of their own and must not be
 * used after Release.
 */
#include "hw/graphic/HwVertexPool.h"

#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwVertexStream.h"

namespace Hw {
namespace {

// Locks the whole buffer for discarding and unlocks it at once.
HRESULT DiscardBuffer(cGpuBuffer* buffer, void*& locked)
{
    if (buffer == nullptr)
        return D3DERR_INVALIDCALL;
    void* data = nullptr;
    if (SUCCEEDED(buffer->Lock(0, 0, &data, D3DLOCK_DISCARD)))
        locked = data;
    const HRESULT hr = buffer->Unlock();
    locked = nullptr;
    return hr;
}

// Claims n units of a pool whose counter is `fill`; the first unit's index
// in `first`. Sizes and offsets are 64-bit so that no product wraps.
bool Claim(std::atomic<std::uint64_t>& fill, std::uint64_t size, std::uint64_t n, std::uint64_t& first)
{
    const std::uint64_t old = fill.fetch_add(n);
    // With size 100 and a counter of 80, a claim of 20 fits exactly. A claim of 30 fails and
    // leaves 110, so a later claim of 5 fails too. The second test catches a sum that wraps past
    // 64 bits.
    if (old + n > size || old + n < old)
        return false;
    first = old;
    return true;
}

} // namespace

cVertexPool::~cVertexPool()
{
    Release();
}

int cVertexPool::Create(UINT bytes)
{
    IDirect3DDevice9Ex* device = GetDevice();
    if (device == nullptr || buffer_ != nullptr)
        return 0;
    if (FAILED(device->CreateVertexBuffer(bytes, kPoolUsage, 0, D3DPOOL_DEFAULT, &buffer_, nullptr))) {
        buffer_ = nullptr;
        // With the pointer null, Release only resets the fields and subtracts no video memory,
        // which is right because none has been added yet.
        Release();
        return 0;
    }
    size_ = bytes;
    fill_.store(0);
    AddVideoMemory(static_cast<std::int64_t>(size_));
    return 1;
}

HRESULT cVertexPool::Discard()
{
    return DiscardBuffer(buffer_, locked_);
}

int cVertexPool::Reserve(cVertexStream* stream, UINT stride, UINT count)
{
    if (stream == nullptr || buffer_ == nullptr)
        return 0;
    std::uint64_t offset = 0;
    if (!Claim(fill_, size_, static_cast<std::uint64_t>(stride) * count, offset))
        return 0;
    stream->buffer = buffer_;
    stream->offset = static_cast<UINT>(offset);
    stream->stride = stride;
    stream->count = count;
    stream->flags |= kStreamFromPool;
    // Claims between two resets never overlap, which is what lets a writer promise not to
    // overwrite data that earlier draws still use.
    stream->lockFlags = D3DLOCK_NOOVERWRITE;
    return 1;
}

void cVertexPool::Release()
{
    fill_.store(0);
    if (buffer_ != nullptr) {
        buffer_->Release();
        buffer_ = nullptr;
        SubVideoMemory(static_cast<std::int64_t>(size_));
    }
    size_ = 0;
    locked_ = nullptr;
}

cIndexPool::~cIndexPool()
{
    Release();
}

int cIndexPool::Create(UINT width, UINT count)
{
    IDirect3DDevice9Ex* device = GetDevice();
    const std::uint64_t bytes = static_cast<std::uint64_t>(width) * count;
    if (device == nullptr || buffer_ != nullptr || bytes > UINT32_MAX)
        return 0;
    const D3DFORMAT format = width == 2 ? D3DFMT_INDEX16 : D3DFMT_INDEX32;
    if (FAILED(device->CreateIndexBuffer(static_cast<UINT>(bytes), kPoolUsage, format, D3DPOOL_DEFAULT, &buffer_,
                                         nullptr))) {
        buffer_ = nullptr;
        Release();
        return 0;
    }
    width_ = width;
    // Counted in indices, unlike the vertex pool's bytes: width 2 and count 3000 allocate 6000
    // bytes but set 3000 here, and Reserve claims indices as well.
    size_ = count;
    fill_.store(0);
    AddVideoMemory(static_cast<std::int64_t>(bytes));
    return 1;
}

HRESULT cIndexPool::Discard()
{
    return DiscardBuffer(buffer_, locked_);
}

int cIndexPool::Reserve(cIndexStream* stream, UINT count)
{
    if (stream == nullptr || buffer_ == nullptr)
        return 0;
    std::uint64_t start = 0;
    if (!Claim(fill_, size_, count, start))
        return 0;
    stream->buffer = buffer_;
    stream->start = static_cast<UINT>(start);
    stream->width = width_;
    stream->count = count;
    stream->flags |= kStreamFromPool;
    stream->lockFlags = D3DLOCK_NOOVERWRITE;
    return 1;
}

void cIndexPool::Release()
{
    fill_.store(0);
    if (buffer_ != nullptr) {
        buffer_->Release();
        buffer_ = nullptr;
        // Must run before the fields are zeroed, as the byte count given back is rebuilt from
        // them.
        SubVideoMemory(static_cast<std::int64_t>(size_ * width_));
    }
    size_ = 0;
    width_ = 0;
    locked_ = nullptr;
}

} // namespace Hw
