/*
 * Copies vertex and index data into GPU buffers once and hands the same buffer to later requests
 * for the same source address. Both namespaces are thin fronts for one template, instantiated once
 * per buffer kind with its own slot table, lock and messages. Acquire is the usual path: under the
 * lock it looks the address up, creates and fills a buffer on a miss, and describes it in the
 * caller's stream. Startup must come first; the other functions do not enter the lock, so their
 * callers have to keep them apart from concurrent use.
 */
#include "hw/graphic/HwBufferManager.h"

#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwVertexStream.h"
#include "hw/thread/HwCriticalSection.h"

#include <cstring>

namespace Hw {
namespace {

// The debug lines of one cache. The two tables below fill it by position, so their strings must
// keep this field order.
struct cCacheMessages {
    const char* noSlot;
    const char* createFailed;
    const char* lockFailed;
    const char* countMismatch;
    const char* widthMismatch;
};

constexpr cCacheMessages kVertexMessages = {
    "[Hw::VertexBufferManager] 頂点ワークが不足しています。",
    "[Hw::VertexBufferManager] 頂点バッファの作成に失敗しました。",
    "[Hw::VertexBufferManager] 頂点バッファの書き込みに失敗しました。",
    "[Hw::VertexBufferManager] 頂点数の不一致が発生しました。",
    "[Hw::VertexBufferManager] 頂点幅の不一致が発生しました。",
};

constexpr cCacheMessages kIndexMessages = {
    "[Hw::IndexBufferManager] インデックスワークが不足しています。",
    "[Hw::IndexBufferManager] インデックスバッファの作成に失敗しました。",
    "[Hw::IndexBufferManager] インデックスバッファの書き込みに失敗しました。",
    "[Hw::IndexBufferManager] インデックス数の不一致が発生しました。",
    "[Hw::IndexBufferManager] インデックス幅の不一致が発生しました。",
};

// One cache: a fixed slot table keyed by source address, its lock and the
// buffer kind it creates.
template <int kSlots, bool kIndex>
class cStaticBufferCache {
public:
    explicit cStaticBufferCache(const cCacheMessages& messages) : messages_(messages) {}

    // Creates the lock only when there is none, but always empties the table. That drops the slots
    // without releasing their buffers, so call it while no slot is in use.
    int Startup()
    {
        if (!lock_.IsInitialised() && lock_.Init() == 0)
            return 0;
        std::memset(slots_, 0, sizeof slots_);
        end_ = 0;
        return 1;
    }

    HwCriticalSection& Lock() { return lock_; }

    cBufferSlot* Lookup(const void* source)
    {
        // Null marks a free slot, so searching for it would match a hole.
        if (source == nullptr)
            return nullptr;
        for (int i = 0; i < end_; ++i) {
            if (slots_[i].source == source)
                return &slots_[i];
        }
        return nullptr;
    }

    // Takes the lowest hole before extending the searched part. The slot is not reserved: until
    // its source is set it still counts as free, and another call returns the same one.
    cBufferSlot* FreeSlot()
    {
        for (int i = 0; i < end_; ++i) {
            if (slots_[i].source == nullptr)
                return &slots_[i];
        }
        if (end_ < kSlots)
            return &slots_[end_++];
        HwDebugPrint("%s\n", messages_.noSlot);
        return nullptr;
    }

    // The address alone is the key, and a hit copies nothing. Release the entry before its memory
    // is changed or reused, or the old contents are returned. A hit with another width or count is
    // refused, not rebuilt.
    cBufferSlot* FindOrCreate(const void* source, UINT width, UINT count, cBufferConverter* converter)
    {
        if (source == nullptr)
            return nullptr;
        if (cBufferSlot* found = Lookup(source)) {
            if (found->width != width) {
                HwDebugPrint("%s\n", messages_.widthMismatch);
                return nullptr;
            }
            if (found->count != count) {
                HwDebugPrint("%s\n", messages_.countMismatch);
                return nullptr;
            }
            return found;
        }
        cBufferSlot* slot = FreeSlot();
        if (slot == nullptr)
            return nullptr;
        // Multiplied in 64 bits so that an oversized request is noticed: 65536 * 65536 would wrap
        // to 0 in 32 bits. A size of zero and a missing device end in the same failure message.
        const std::uint64_t bytes = static_cast<std::uint64_t>(width) * count;
        IDirect3DDevice9Ex* device = GetDevice();
        cGpuBuffer* buffer = bytes <= UINT32_MAX && bytes > 0 && device != nullptr
                                 ? CreateBuffer(device, static_cast<UINT>(bytes), width)
                                 : nullptr;
        if (buffer == nullptr) {
            HwDebugPrint("%s\n", messages_.createFailed);
            return nullptr;
        }
        void* data = nullptr;
        // Offset and size 0 lock the whole buffer. No slot refers to it yet, so a failure has to
        // release it here.
        if (FAILED(buffer->Lock(0, 0, &data, 0)) || data == nullptr) {
            buffer->Release();
            HwDebugPrint("%s\n", messages_.lockFailed);
            return nullptr;
        }
        if (converter != nullptr)
            converter->Copy(data, source, static_cast<std::size_t>(bytes));
        else
            std::memcpy(data, source, static_cast<std::size_t>(bytes));
        // The slot is filled only after the copy, so every failure above leaves it free for the
        // next request.
        buffer->Unlock();
        *slot = cBufferSlot{buffer, source, width, count};
        return slot;
    }

    void ReleaseSlot(cBufferSlot* slot)
    {
        if (slot == nullptr)
            return;
        if (slot->buffer != nullptr)
            slot->buffer->Release();
        *slot = cBufferSlot{};
        // Pulls the end back over all trailing holes. With slots 0 to 4 in use, releasing 3 leaves
        // end_ at 5; releasing 4 then drops it to 3.
        while (end_ > 0 && slots_[end_ - 1].source == nullptr)
            --end_;
    }

    // Only the address where a source begins counts, in a half-open range: start 0x1000 with 0x100
    // bytes covers 0x10FF but not 0x1100. Data that begins earlier and reaches into the range is
    // kept.
    void ReleaseRange(const void* start, std::size_t bytes)
    {
        const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(start);
        // Runs downwards because ReleaseSlot can lower end_ during the loop.
        for (int i = end_ - 1; i >= 0; --i) {
            cBufferSlot& slot = slots_[i];
            const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(slot.source);
            // Comparing the distance avoids computing start + bytes, which could overflow.
            if (slot.source != nullptr && at >= first && at - first < bytes)
                ReleaseSlot(&slot);
        }
    }

    // Deletes the lock without entering it, so no other thread may still be using the cache.
    void Shutdown()
    {
        for (int i = end_ - 1; i >= 0; --i)
            ReleaseSlot(&slots_[i]);
        end_ = 0;
        lock_.Delete();
    }

    int UsedSlots() const
    {
        int used = 0;
        for (int i = 0; i < end_; ++i)
            used += slots_[i].source != nullptr ? 1 : 0;
        return used;
    }

private:
    static cGpuBuffer* CreateBuffer(IDirect3DDevice9Ex* device, UINT bytes, UINT width)
    {
        if constexpr (kIndex) {
            IDirect3DIndexBuffer9* buffer = nullptr;
            // Width 2 selects 16-bit indices; any other width is treated as 32-bit.
            const D3DFORMAT format = width == 2 ? D3DFMT_INDEX16 : D3DFMT_INDEX32;
            if (FAILED(device->CreateIndexBuffer(bytes, D3DUSAGE_WRITEONLY, format, D3DPOOL_DEFAULT, &buffer, nullptr)))
                return nullptr;
            return buffer;
        } else {
            (void)width;
            IDirect3DVertexBuffer9* buffer = nullptr;
            if (FAILED(device->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &buffer, nullptr)))
                return nullptr;
            return buffer;
        }
    }

    const cCacheMessages& messages_;
    HwCriticalSection lock_;
    cBufferSlot slots_[kSlots]{};
    // Every slot from here on is free: the searches stop at it.
    int end_ = 0;
};

cStaticBufferCache<VertexBufferManager::kSlotCount, false> gVertexCache(kVertexMessages);
cStaticBufferCache<IndexBufferManager::kSlotCount, true> gIndexCache(kIndexMessages);

} // namespace

namespace VertexBufferManager {

int Startup()
{
    return gVertexCache.Startup();
}

int Acquire(cVertexStream* stream, const void* source, UINT stride, UINT count, cBufferConverter* converter)
{
    if (stream == nullptr)
        return 0;
    // Held across search and creation, so two threads asking for the same source cannot each
    // create a buffer.
    HwLockGuard guard(gVertexCache.Lock());
    cBufferSlot* slot = gVertexCache.FindOrCreate(source, stride, count, converter);
    if (slot == nullptr)
        return 0;
    // This cache creates vertex buffers only, which makes the downcast valid.
    stream->buffer = static_cast<IDirect3DVertexBuffer9*>(slot->buffer);
    stream->offset = 0;
    stream->stride = stride;
    stream->count = count;
    return 1;
}

cBufferSlot* FindOrCreate(const void* source, UINT stride, UINT count, cBufferConverter* converter)
{
    return gVertexCache.FindOrCreate(source, stride, count, converter);
}

// Never creates: a source that is not cached gives null.
IDirect3DVertexBuffer9* Find(const void* source)
{
    cBufferSlot* slot = gVertexCache.Lookup(source);
    return slot != nullptr ? static_cast<IDirect3DVertexBuffer9*>(slot->buffer) : nullptr;
}

cBufferSlot* FreeSlot()
{
    return gVertexCache.FreeSlot();
}

void ReleaseSlot(cBufferSlot* slot)
{
    gVertexCache.ReleaseSlot(slot);
}

void ReleaseRange(const void* start, std::size_t bytes)
{
    gVertexCache.ReleaseRange(start, bytes);
}

void Shutdown()
{
    gVertexCache.Shutdown();
}

int GetUsedSlots()
{
    return gVertexCache.UsedSlots();
}

} // namespace VertexBufferManager

namespace IndexBufferManager {

int Startup()
{
    return gIndexCache.Startup();
}

int Acquire(cIndexStream* stream, const void* source, UINT width, UINT count, cBufferConverter* converter)
{
    if (stream == nullptr)
        return 0;
    // A separate lock from the vertex cache's, so index and vertex loads do not wait for each
    // other.
    HwLockGuard guard(gIndexCache.Lock());
    cBufferSlot* slot = gIndexCache.FindOrCreate(source, width, count, converter);
    // The stream is written only on success and keeps its old contents otherwise.
    if (slot == nullptr)
        return 0;
    stream->buffer = static_cast<IDirect3DIndexBuffer9*>(slot->buffer);
    stream->start = 0;
    stream->width = width;
    stream->count = count;
    return 1;
}

cBufferSlot* FindOrCreate(const void* source, UINT width, UINT count, cBufferConverter* converter)
{
    return gIndexCache.FindOrCreate(source, width, count, converter);
}

IDirect3DIndexBuffer9* Find(const void* source)
{
    cBufferSlot* slot = gIndexCache.Lookup(source);
    return slot != nullptr ? static_cast<IDirect3DIndexBuffer9*>(slot->buffer) : nullptr;
}

cBufferSlot* FreeSlot()
{
    return gIndexCache.FreeSlot();
}

void ReleaseSlot(cBufferSlot* slot)
{
    gIndexCache.ReleaseSlot(slot);
}

void ReleaseRange(const void* start, std::size_t bytes)
{
    gIndexCache.ReleaseRange(start, bytes);
}

void Shutdown()
{
    gIndexCache.Shutdown();
}

int GetUsedSlots()
{
    return gIndexCache.UsedSlots();
}

} // namespace IndexBufferManager

} // namespace Hw
