/*
 * Carves blocks off one parent region by moving a cursor upwards, with a header below each block
 * that links it to its neighbours. Deallocate only takes a block off that list; the cursor goes
 * back in Reset, which Create also uses to set the starting state. Allocate and Deallocate take
 * the lock, while Reset and Destroy do not, so those two need other threads kept out.
 */
#include "hw/memory/HwHeapOneTime.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapPoison.h"

#include <cstdint>

namespace Hw {

namespace {
constexpr const char* kCreateFailed = "[Hw::cHeapOneTime] ヒープの作成に失敗しました。";
constexpr const char* kSubHeapCreate = "ワンタイムヒープ内に仮想ヒープを作成しようとしました。";
constexpr const char* kSubHeapDestroy = "ワンタイムヒープ内の仮想ヒープを開放しようとしました。";
// Alignment of the region taken from the parent.
constexpr std::size_t kRegionAlignment = 32;

inline std::uintptr_t Addr(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}
} // namespace

// Destroy is pure virtual in cHeap, so the base destructor cannot give the region back. After an
// explicit Destroy memory_ is null and nothing is freed twice.
cHeapOneTime::~cHeapOneTime()
{
    Destroy();
}

int cHeapOneTime::Create(std::size_t size, cHeap* parent)
{
    if (memory_ != nullptr || lock_.Init() == 0) {
        return 0;
    }
    void* region = parent != nullptr ? parent->Alloc(size, kRegionAlignment, kAllocNormal) : nullptr;
    if (region == nullptr) {
        HwDebugPrint("%s", kCreateFailed);
        // Uncreated as before: a later Create may still succeed.
        lock_.Delete();
        return 0;
    }
    memory_ = static_cast<unsigned char*>(region);
    end_ = memory_ + size;
    size_ = size;
    Reset();
    return 1;
}

// Forgets the blocks without visiting them, so pointers handed out before are no longer valid.
void cHeapOneTime::Reset()
{
    cursor_ = memory_;
    first_ = nullptr;
    last_ = nullptr;
    free_ = size_;
    HeapPoison(memory_, size_);
    ClearFlags();
}

void cHeapOneTime::Destroy()
{
    if (memory_ != nullptr) {
        HeapUnpoison(memory_, size_);
        Free(memory_);
    }
    memory_ = nullptr;
    end_ = nullptr;
    size_ = 0;
    cursor_ = nullptr;
    first_ = nullptr;
    last_ = nullptr;
    free_ = 0;
    ClearFlags();
    lock_.Delete();
}

// Bump allocation.
// In: size, alignment, mode (only 0). State: the cursor and the block list.
// Out: the next aligned span after the cursor (not cleared), or null when it
// would pass the end of the region.
ZV_HEAP_METADATA void* cHeapOneTime::Allocate(std::size_t size, std::size_t alignment, int mode)
{
    if (mode != kAllocNormal || memory_ == nullptr) {
        return nullptr;
    }
    if (alignment < kMinAlignment) {
        alignment = kMinAlignment;
    }
    if ((alignment & (alignment - 1)) != 0 || size > SIZE_MAX / 2 || alignment > SIZE_MAX / 4) {
        return nullptr;
    }
    HwLockGuard guard(lock_);
    // Leaves room for the header, then aligns the user address. A cursor at 0x1000 with a 32-byte
    // header, alignment 16 and size 100 gives user 0x1020 and a new cursor at 0x1084; the next
    // such block starts at 0x10B0.
    const std::uintptr_t user = (Addr(cursor_) + kHeaderSize + alignment - 1) & ~(alignment - 1);
    // The position is tested first, as the subtraction would wrap if user lay past end_.
    if (user > Addr(end_) || size > Addr(end_) - user) {
        return nullptr;
    }
    Block* h = reinterpret_cast<Block*>(user - kHeaderSize);
    h->owner = this;
    h->prev = last_;
    if (last_ != nullptr) {
        last_->next = h;
    } else {
        first_ = h;
    }
    h->next = nullptr;
    h->span = size + kHeaderSize;
    last_ = h;
    cursor_ = reinterpret_cast<unsigned char*>(user + size);
    // Measured from the cursor, so headers and alignment gaps count as used.
    free_ = static_cast<std::size_t>(end_ - cursor_);
    HeapUnpoison(reinterpret_cast<void*>(user), size);
    return reinterpret_cast<void*>(user);
}

// free_ stays as it is, so GetUsedSize goes on counting the block until Reset.
ZV_HEAP_METADATA void cHeapOneTime::Deallocate(void* block)
{
    if (block == nullptr) {
        return;
    }
    HwLockGuard guard(lock_);
    Block* h = reinterpret_cast<Block*>(static_cast<unsigned char*>(block) - kHeaderSize);
    if (h->prev != nullptr) {
        h->prev->next = h->next;
    } else {
        first_ = h->next;
    }
    if (h->next != nullptr) {
        h->next->prev = h->prev;
    } else {
        last_ = h->prev;
    }
    HeapPoison(block, h->span - kHeaderSize);
}

// Walks in the order of allocation; null starts the walk and null ends it.
ZV_HEAP_METADATA void* cHeapOneTime::NextUsedBlock(void* block) const
{
    const Block* h = block == nullptr ? first_
                                      : reinterpret_cast<const Block*>(static_cast<unsigned char*>(block) - kHeaderSize)->next;
    return h != nullptr ? const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(h)) + kHeaderSize : nullptr;
}

Platform::OsHeap* cHeapOneTime::CreateSubHeap(std::size_t)
{
    HwDebugPrint("%s", kSubHeapCreate);
    return nullptr;
}

void cHeapOneTime::DestroySubHeap(Platform::OsHeap*, std::size_t)
{
    HwDebugPrint("%s", kSubHeapDestroy);
}

} // namespace Hw
