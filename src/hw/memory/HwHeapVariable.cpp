#include "hw/memory/HwHeapVariable.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapPoison.h"
#include "platform/os/VirtualMemory.h"

#include <cstdint>
#include <cstring>

namespace Hw {

namespace {

constexpr const char* kCreateFailed = "[Hw::cHeapVariable] ヒープの作成に失敗しました。";
constexpr const char* kSubHeapCreate = "物理ヒープ内に仮想ヒープを作成しようとしました。";
constexpr const char* kSubHeapDestroy = "物理ヒープ内の仮想ヒープを開放しようとしました。";

// Freed spans from this size on give their whole pages back to the OS
// instead of being cleared by hand.
constexpr std::size_t kDiscardThreshold = 64 * 1024;

using Block = cHeapVariable::Block;
constexpr std::size_t kHeader = cHeapVariable::kHeaderSize;

inline unsigned char* Bytes(Block* b)
{
    return reinterpret_cast<unsigned char*>(b);
}

inline std::uintptr_t Addr(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

inline bool IsPowerOfTwo(std::size_t v)
{
    return v != 0 && (v & (v - 1)) == 0;
}

} // namespace

cHeapVariable::~cHeapVariable()
{
    Destroy();
}

ZV_HEAP_METADATA int cHeapVariable::Create(std::size_t size, cHeap* parent)
{
    if (lock_.Init() == 0) {
        return 0;
    }
    void* region = parent != nullptr ? parent->Alloc(size, kPageAlignment, kAllocPage) : nullptr;
    if (region == nullptr) {
        HwDebugPrint("%s", kCreateFailed);
        return 0;
    }
    memory_ = static_cast<unsigned char*>(region);
    size_ = size;
    free_ = size >= kAnchorSize ? size - kAnchorSize : 0;
    Block* anchor = reinterpret_cast<Block*>(memory_);
    if (size >= kAnchorSize) {
        // The parent's blocks are normally zero already; only a bump heap's are not.
        if (!OwnerOf(region)->HandsOutZeroed()) {
            std::memset(memory_, 0, size);
        }
        anchor->prev = nullptr;
        anchor->next = nullptr;
        anchor->used = kAnchorSize;
        anchor->gap = size - kAnchorSize;
        HeapPoison(memory_, kAnchorSize + (anchor->gap < kPoisonSpan ? anchor->gap : kPoisonSpan));
        last_ = anchor;
    } else {
        last_ = nullptr;
    }
    searchStart_ = last_;
    ClearFlags();
    return 1;
}

ZV_HEAP_METADATA void cHeapVariable::Destroy()
{
    if (memory_ != nullptr) {
        // Large regions are mappings whose release clears their poisoning.
        HeapUnpoison(memory_, size_ < kUnpoisonLimit ? size_ : kUnpoisonLimit);
        Free(memory_);
    }
    memory_ = nullptr;
    last_ = nullptr;
    searchStart_ = nullptr;
    size_ = 0;
    free_ = 0;
    ClearFlags();
    lock_.Delete();
}

// Block allocation.
// In: size, alignment (a power of two), mode (2 places the block as high as
// possible, every other mode as low as possible). State: the block list.
// Out: the user address of a block whose bytes are zero, or null when no gap
// holds the block with its alignment padding.
ZV_HEAP_METADATA void* cHeapVariable::Allocate(std::size_t size, std::size_t alignment, int mode)
{
    if (alignment < kMinAlignment) {
        alignment = kMinAlignment;
    }
    if (!IsPowerOfTwo(alignment) || size > SIZE_MAX / 2) {
        return nullptr;
    }
    const std::size_t need = size + kHeader;
    HwLockGuard guard(lock_);
    if (last_ == nullptr) {
        return nullptr;
    }
    Block* host = nullptr;
    std::uintptr_t user = 0;
    std::size_t pad = 0;
    const bool top = mode == kAllocPageTop;
    for (Block* b = top ? last_ : searchStart_; b != nullptr; b = top ? b->prev : b->next) {
        if (b->gap < need) {
            continue;
        }
        const std::uintptr_t end = Addr(b) + b->used;
        const std::uintptr_t u = (end + kHeader + alignment - 1) & ~(alignment - 1);
        const std::size_t p = u - kHeader - end;
        if (b->gap >= p + need) {
            host = b;
            user = u;
            pad = p;
            break;
        }
    }
    if (host == nullptr) {
        return nullptr;
    }
    if (top) {
        const std::size_t spare = host->gap - pad - need;
        const std::size_t shift = spare & ~(alignment - 1);
        user += shift;
        pad += shift;
    }
    Block* h = reinterpret_cast<Block*>(user - kHeader);
    HeapUnpoison(h, need);
    h->owner = this;
    h->prev = host;
    h->next = host->next;
    if (host->next != nullptr) {
        host->next->prev = h;
    }
    host->next = h;
    if (host == last_) {
        last_ = h;
    }
    h->used = need;
    h->gap = host->gap - pad - need;
    host->gap = pad;
    free_ -= need;
    if (host == searchStart_) {
        while (searchStart_->gap < kHeader && searchStart_->next != nullptr) {
            searchStart_ = searchStart_->next;
        }
    }
    HeapPoison(h, kHeader);
    HeapPoison(Bytes(h) + need, h->gap < kPoisonSpan ? h->gap : kPoisonSpan);
    // The bytes of a gap are always zero, so the block needs no clearing.
    return reinterpret_cast<void*>(user);
}

void cHeapVariable::ZeroSpan(unsigned char* address, std::size_t size)
{
    if (size < kDiscardThreshold) {
        std::memset(address, 0, size);
        return;
    }
    const std::uintptr_t page = Platform::GetPageSize();
    const std::uintptr_t begin = (Addr(address) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (Addr(address) + size) & ~(page - 1);
    std::memset(address, 0, begin - Addr(address));
    std::memset(reinterpret_cast<void*>(end), 0, Addr(address) + size - end);
    if (Platform::DiscardPages(reinterpret_cast<void*>(begin), end - begin) == 0) {
        std::memset(reinterpret_cast<void*>(begin), 0, end - begin);
    }
}

ZV_HEAP_METADATA void cHeapVariable::Deallocate(void* block)
{
    if (block == nullptr) {
        return;
    }
    HwLockGuard guard(lock_);
    Block* h = reinterpret_cast<Block*>(static_cast<unsigned char*>(block) - kHeader);
    Block* p = h->prev;
    const std::size_t used = h->used;
    if (h == last_) {
        last_ = p;
    }
    free_ += used;
    p->next = h->next;
    if (h->next != nullptr) {
        h->next->prev = p;
    }
    p->gap += used + h->gap;
    if (h == searchStart_ || Addr(p) < Addr(searchStart_)) {
        searchStart_ = p;
    }
    HeapUnpoison(h, used);
    ZeroSpan(Bytes(h), used);
    HeapPoison(h, used < kPoisonSpan ? used : kPoisonSpan);
}

ZV_HEAP_METADATA std::size_t cHeapVariable::GetMaxAllocSize()
{
    HwLockGuard guard(lock_);
    std::size_t largest = 0;
    for (Block* b = reinterpret_cast<Block*>(memory_); b != nullptr && last_ != nullptr; b = b->next) {
        if (b->gap > largest) {
            largest = b->gap;
        }
    }
    return largest >= kHeader ? largest - kHeader : 0;
}

ZV_HEAP_METADATA void* cHeapVariable::NextUsedBlock(void* block) const
{
    if (last_ == nullptr) {
        return nullptr;
    }
    const Block* b = block == nullptr ? reinterpret_cast<const Block*>(memory_)
                                      : reinterpret_cast<const Block*>(static_cast<unsigned char*>(block) - kHeader);
    return b->next != nullptr ? Bytes(b->next) + kHeader : nullptr;
}

Platform::OsHeap* cHeapVariable::CreateSubHeap(std::size_t)
{
    HwDebugPrint("%s", kSubHeapCreate);
    return nullptr;
}

void cHeapVariable::DestroySubHeap(Platform::OsHeap*, std::size_t)
{
    HwDebugPrint("%s", kSubHeapDestroy);
}

ZV_HEAP_METADATA bool cHeapVariable::CheckInvariants() const
{
    if (memory_ == nullptr) {
        return last_ == nullptr && free_ == 0;
    }
    if (size_ < kAnchorSize) {
        return last_ == nullptr;
    }
    const std::uintptr_t regionEnd = Addr(memory_) + size_;
    std::size_t gaps = 0;
    const Block* prev = nullptr;
    bool searchStartSeen = false;
    for (const Block* b = reinterpret_cast<const Block*>(memory_); b != nullptr; b = b->next) {
        if (b->prev != prev || (prev != nullptr && Addr(b) <= Addr(prev))) {
            return false;
        }
        if (b == searchStart_) {
            searchStartSeen = true;
        } else if (!searchStartSeen && b->gap >= kHeader) {
            return false;
        }
        const std::uintptr_t spanEnd = Addr(b) + b->used + b->gap;
        if (spanEnd != (b->next != nullptr ? Addr(b->next) : regionEnd)) {
            return false;
        }
        const unsigned char* gap = reinterpret_cast<const unsigned char*>(b) + b->used;
        for (std::size_t i = 0; i < b->gap; ++i) {
            if (gap[i] != 0) {
                return false;
            }
        }
        gaps += b->gap;
        if (b->next == nullptr && b != last_) {
            return false;
        }
        prev = b;
    }
    return searchStartSeen && gaps == free_;
}

} // namespace Hw
