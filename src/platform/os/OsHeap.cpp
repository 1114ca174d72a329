#include "platform/os/OsHeap.h"

#include "platform/os/VirtualMemory.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace Platform {

namespace {

// Blocks from this size on are mapped on their own; smaller ones come from
// the C heap.
constexpr std::size_t kMapThreshold = 128 * 1024;

struct alignas(16) BlockRecord {
    BlockRecord* prev;
    BlockRecord* next;
    std::size_t total; // bytes of the allocation, record included
    bool mapped;
};

} // namespace

struct OsHeap {
    BlockRecord* blocks = nullptr;
};

OsHeap* OsHeapCreate()
{
    return new (std::nothrow) OsHeap;
}

namespace {

void Release(BlockRecord* record)
{
    if (record->mapped) {
        UnmapMemory(record, record->total);
    } else {
        std::free(record);
    }
}

} // namespace

void OsHeapDestroy(OsHeap* heap)
{
    if (heap == nullptr) {
        return;
    }
    for (BlockRecord* r = heap->blocks; r != nullptr;) {
        BlockRecord* next = r->next;
        Release(r);
        r = next;
    }
    delete heap;
}

void* OsHeapAlloc(OsHeap* heap, std::size_t size)
{
    if (heap == nullptr || size > SIZE_MAX / 2) {
        return nullptr;
    }
    const std::size_t total = size + sizeof(BlockRecord);
    const bool mapped = total >= kMapThreshold;
    void* memory = mapped ? MapMemory(total) : std::calloc(1, total);
    if (memory == nullptr) {
        return nullptr;
    }
    auto* record = static_cast<BlockRecord*>(memory);
    record->prev = nullptr;
    record->next = heap->blocks;
    record->total = total;
    record->mapped = mapped;
    if (heap->blocks != nullptr) {
        heap->blocks->prev = record;
    }
    heap->blocks = record;
    return record + 1;
}

void OsHeapFree(OsHeap* heap, void* block)
{
    if (heap == nullptr || block == nullptr) {
        return;
    }
    BlockRecord* record = static_cast<BlockRecord*>(block) - 1;
    if (record->prev != nullptr) {
        record->prev->next = record->next;
    } else {
        heap->blocks = record->next;
    }
    if (record->next != nullptr) {
        record->next->prev = record->prev;
    }
    Release(record);
}

} // namespace Platform
