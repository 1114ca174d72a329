/*
 * Runs heaps that pass each block request on to an OS heap and keep a signed byte budget beside
 * it. cHeapOs holds the shared part: BeginCreate sets up the lock, Allocate and Deallocate keep
 * the block list and the budget, and Clear returns to the uncreated state. cHeapSystem creates its
 * OS heap directly and counts graphics memory in its figures, while cHeapVirtual obtains one from
 * a parent, whose budget carries the full size until Destroy.
 */
#include "hw/memory/HwHeapOs.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapPoison.h"
#include "platform/os/OsHeap.h"

#include <atomic>
#include <cstdint>

namespace Hw {

namespace {

constexpr const char* kAddressCheckFailed = "ヒープのアドレス検証に失敗。";

// Signed, so that a negative AddGraphicsMemory takes bytes back.
std::atomic<std::int64_t> gGraphicsMemory{0};

inline std::uintptr_t Addr(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

inline unsigned char* UserOf(cHeapOs::Block* h)
{
    return reinterpret_cast<unsigned char*>(h) + cHeapOs::kHeaderSize;
}

} // namespace

void AddGraphicsMemory(std::int64_t bytes)
{
    gGraphicsMemory.fetch_add(bytes);
}

std::int64_t GetGraphicsMemory()
{
    return gGraphicsMemory.load();
}

// Gives enough bytes for header and aligned block wherever the allocation starts: at least rounded
// + alignment + header, while the block begins at most header + alignment - 1 bytes in. For size
// 100, alignment 32 and a header of, say, 48 bytes, rounded is 128 and the result (128 + 64 + 47)
// & ~31 = 224.
std::size_t cHeapOs::RawSize(std::size_t size, std::size_t alignment)
{
    if (alignment < kMinAlignment) {
        alignment = kMinAlignment;
    }
    const std::size_t rounded = (size + alignment - 1) & ~(alignment - 1);
    return (rounded + 2 * alignment + kHeaderSize - 1) & ~(alignment - 1);
}

// On success the lock is set up, so a Create that fails later must call Clear. A heap with a
// handle is refused before its lock is touched.
int cHeapOs::BeginCreate()
{
    if (handle_ != nullptr || lock_.Init() == 0) {
        return 0;
    }
    return 1;
}

void cHeapOs::Clear()
{
    handle_ = nullptr;
    newest_ = nullptr;
    size_ = 0;
    free_ = 0;
    ClearFlags();
    lock_.Delete();
}

// OS block allocation.
// In: size, alignment (a power of two), mode (0 with any alignment, 1 to 3
// with 4096 only). State: the OS heap, the newest-first block list, the
// budget. Out: a zero-filled block from its own OS allocation, or null.
ZV_HEAP_METADATA void* cHeapOs::Allocate(std::size_t size, std::size_t alignment, int mode)
{
    if (alignment < kMinAlignment) {
        alignment = kMinAlignment;
    }
    if ((alignment & (alignment - 1)) != 0 || size > SIZE_MAX / 4 || alignment > SIZE_MAX / 8) {
        return nullptr;
    }
    const std::size_t rawSize = RawSize(size, alignment);
    HwLockGuard guard(lock_);
    const bool modeOk = mode == kAllocNormal || (mode >= kAllocPage && mode <= kAllocPageOs && alignment == kPageAlignment);
    if (!modeOk || handle_ == nullptr) {
        return nullptr;
    }
    void* raw = Platform::OsHeapAlloc(handle_, rawSize);
    if (raw == nullptr) {
        return nullptr;
    }
    const std::uintptr_t user = (Addr(raw) + kHeaderSize + alignment - 1) & ~(alignment - 1);
    if (user + size > Addr(raw) + rawSize) {
        HwDebugPrint("%s", kAddressCheckFailed);
        Platform::OsHeapFree(handle_, raw);
        return nullptr;
    }
    Block* h = reinterpret_cast<Block*>(user - kHeaderSize);
    h->owner = this;
    h->raw = raw;
    h->rawSize = rawSize;
    h->mode = mode;
    h->older = newest_;
    h->newer = nullptr;
    if (newest_ != nullptr) {
        newest_->newer = h;
    }
    // The raw size is charged, not the requested one. The budget does not limit allocation, so
    // free_ may go below zero.
    free_ -= static_cast<std::int64_t>(rawSize);
    newest_ = h;
    // Poisons the header with the gap before it, then the tail, leaving just the requested bytes
    // usable.
    HeapPoison(raw, user - Addr(raw));
    HeapPoison(reinterpret_cast<void*>(user + size), Addr(raw) + rawSize - user - size);
    // OS blocks come zero-filled, so the block needs no clearing here.
    return reinterpret_cast<void*>(user);
}

ZV_HEAP_METADATA void cHeapOs::Deallocate(void* block)
{
    if (block == nullptr) {
        return;
    }
    HwLockGuard guard(lock_);
    Block* h = reinterpret_cast<Block*>(static_cast<unsigned char*>(block) - kHeaderSize);
    void* raw = h->raw;
    const std::size_t rawSize = h->rawSize;
    free_ += static_cast<std::int64_t>(rawSize);
    if (h->newer != nullptr) {
        h->newer->older = h->older;
    }
    if (h->older != nullptr) {
        h->older->newer = h->newer;
    }
    if (h == newest_) {
        newest_ = h->older;
    }
    // Small blocks go back to the C heap unpoisoned; releasing a mapping
    // clears its poisoning by itself.
    if (rawSize <= kUnpoisonLimit) {
        HeapUnpoison(raw, rawSize);
    }
    // The header lies inside raw, so it has to be read and unlinked before this call.
    Platform::OsHeapFree(handle_, raw);
}

std::size_t cHeapOs::GetUsedSize() const
{
    return static_cast<std::size_t>(static_cast<std::int64_t>(size_) - free_);
}

std::size_t cHeapOs::GetMaxAllocSize()
{
    return free_ >= static_cast<std::int64_t>(kHeaderSize) ? static_cast<std::size_t>(free_) : 0;
}

// Goes from the newest block to the oldest, the reverse of the one-time heap.
ZV_HEAP_METADATA void* cHeapOs::NextUsedBlock(void* block) const
{
    if (block == nullptr) {
        return newest_ != nullptr ? UserOf(newest_) : nullptr;
    }
    Block* h = reinterpret_cast<Block*>(static_cast<unsigned char*>(block) - kHeaderSize);
    return h->older != nullptr ? UserOf(h->older) : nullptr;
}

// The child gets an OS heap of its own; only the budget ties it to this one. Creating the 30 MiB
// "ID  " heap lowers the root's free_ by 30 MiB, and blocks taken in the child then change the
// child's budget only.
Platform::OsHeap* cHeapOs::CreateSubHeap(std::size_t size)
{
    Platform::OsHeap* handle = Platform::OsHeapCreate();
    if (handle != nullptr) {
        free_ -= static_cast<std::int64_t>(size);
    }
    return handle;
}

void cHeapOs::DestroySubHeap(Platform::OsHeap* handle, std::size_t size)
{
    if (handle != nullptr) {
        free_ += static_cast<std::int64_t>(size);
        Platform::OsHeapDestroy(handle);
    }
}

cHeapSystem::~cHeapSystem()
{
    Destroy();
}

int cHeapSystem::Create(std::size_t size)
{
    if (BeginCreate() == 0) {
        return 0;
    }
    handle_ = Platform::OsHeapCreate();
    if (handle_ == nullptr) {
        // Uncreated as before: a later Create may still succeed.
        Clear();
        return 0;
    }
    newest_ = nullptr;
    size_ = size;
    free_ = static_cast<std::int64_t>(size);
    ClearFlags();
    return 1;
}

// Sets the budget to just what one Allocate with these arguments charges, which brings free_ to 0.
int cHeapSystem::CreateForBlock(std::size_t size, std::size_t alignment)
{
    return Create(RawSize(size, alignment));
}

void cHeapSystem::Destroy()
{
    Platform::OsHeapDestroy(handle_);
    Clear();
}

std::size_t cHeapSystem::GetUsedSize() const
{
    return static_cast<std::size_t>(static_cast<std::int64_t>(size_) - free_ + GetGraphicsMemory());
}

std::size_t cHeapSystem::GetMaxAllocSize()
{
    // With 100 MiB free and 30 MiB of graphics memory this gives 70 MiB; with 120 MiB it is
    // negative and the answer is 0.
    const std::int64_t left = static_cast<std::int64_t>(cHeapOs::GetMaxAllocSize()) - GetGraphicsMemory();
    return left > 0 ? static_cast<std::size_t>(left) : 0;
}

cHeapVirtual::~cHeapVirtual()
{
    Destroy();
}

int cHeapVirtual::Create(std::size_t size, cHeap* parent)
{
    if (BeginCreate() == 0) {
        return 0;
    }
    // Asks the parent itself, not its fall-back chain. A fixed or one-time heap as parent answers
    // null.
    handle_ = parent != nullptr ? parent->CreateSubHeap(size) : nullptr;
    if (handle_ == nullptr) {
        // Uncreated as before: a later Create may still succeed.
        Clear();
        return 0;
    }
    parent_ = parent;
    newest_ = nullptr;
    size_ = size;
    free_ = static_cast<std::int64_t>(size);
    ClearFlags();
    return 1;
}

void cHeapVirtual::Destroy()
{
    // The parent must still be alive here, and Clear has to wait because it wipes the handle and
    // size passed back.
    if (handle_ != nullptr && parent_ != nullptr) {
        parent_->DestroySubHeap(handle_, size_);
    }
    parent_ = nullptr;
    Clear();
}

} // namespace Hw
