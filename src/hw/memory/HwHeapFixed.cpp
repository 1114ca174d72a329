/*
 * Serves equal-sized blocks out of one region taken from a parent heap, each block preceded by a
 * node with its list links and owner. Create sizes the region and ends in Reset, which marks the
 * blocks as never handed out. Allocate takes from the free list first and from the untouched
 * blocks after that, and appends the block to the used list; Deallocate moves it back. A block is
 * zeroed when it is given up, so blocks waiting to be handed out are already zero.
 */
#include "hw/memory/HwHeapFixed.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapPoison.h"

#include <cstdint>
#include <cstring>

namespace Hw {

namespace {
constexpr const char* kCreateFailed = "[Hw::cHeapFixed] ヒープの作成に失敗しました。";
constexpr const char* kSubHeapCreate = "固定長ヒープ内に仮想ヒープを作成しようとしました。";
constexpr const char* kSubHeapDestroy = "固定長ヒープ内の仮想ヒープを開放しようとしました。";

inline unsigned char* UserOf(const cHeapFixed::Node* n)
{
    return const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(n)) + cHeapFixed::kHeaderSize;
}

inline cHeapFixed::Node* NodeOf(void* user)
{
    return reinterpret_cast<cHeapFixed::Node*>(static_cast<unsigned char*>(user) - cHeapFixed::kHeaderSize);
}
} // namespace

cHeapFixed::~cHeapFixed()
{
    Destroy();
}

// Rounds header plus block up to the alignment, so that once the first block is aligned the
// following ones are too. With a 24-byte header, 40-byte blocks aligned to 16 give (40 + 24 + 15)
// & ~15 = 64. The mask needs a power of two.
std::size_t cHeapFixed::StrideOf(std::size_t blockSize, std::size_t blockAlign)
{
    return (blockSize + kHeaderSize + blockAlign - 1) & ~(blockAlign - 1);
}

std::size_t cHeapFixed::RequiredBytes(std::size_t blockSize, std::size_t blockCount, std::size_t blockAlign)
{
    if (blockAlign < kMinAlignment) {
        blockAlign = kMinAlignment;
    }
    // The extra blockAlign covers the gap FirstNode may leave before the first node, at most
    // blockAlign - 1 bytes.
    return blockAlign + blockCount * StrideOf(blockSize, blockAlign);
}

// Aligns the address handed to users, not the node: the node sits directly below it, which puts
// its owner word where OwnerOf looks.
cHeapFixed::Node* cHeapFixed::FirstNode() const
{
    const std::uintptr_t m = reinterpret_cast<std::uintptr_t>(memory_);
    return reinterpret_cast<Node*>(((m + kHeaderSize + blockAlign_ - 1) & ~(blockAlign_ - 1)) - kHeaderSize);
}

int cHeapFixed::Create(std::size_t blockSize, std::size_t blockCount, std::size_t blockAlign, cHeap* parent)
{
    if (blockAlign < kMinAlignment) {
        blockAlign = kMinAlignment;
    }
    // Bounds the inputs so that neither the stride nor count times stride can wrap. The
    // power-of-two test comes first because StrideOf relies on it.
    const bool sane = (blockAlign & (blockAlign - 1)) == 0 && blockSize < SIZE_MAX / 4 && blockAlign < SIZE_MAX / 8 &&
                      (blockCount == 0 || blockCount < (SIZE_MAX / 2) / StrideOf(blockSize, blockAlign));
    // A heap already created fails before Init, so its lock stays as it is.
    if (memory_ != nullptr || !sane || lock_.Init() == 0) {
        HwDebugPrint("%s", kCreateFailed);
        return 0;
    }
    const std::size_t total = RequiredBytes(blockSize, blockCount, blockAlign);
    void* region = parent != nullptr ? parent->Alloc(total, blockAlign, kAllocNormal) : nullptr;
    if (region == nullptr) {
        HwDebugPrint("%s", kCreateFailed);
        // Uncreated as before: a later Create may still succeed.
        lock_.Delete();
        return 0;
    }
    memory_ = static_cast<unsigned char*>(region);
    // The region may come from a fall-back of the parent, so the heap that really handed it out is
    // asked.
    if (!OwnerOf(region)->HandsOutZeroed()) {
        std::memset(memory_, 0, total);
    }
    blockSize_ = blockSize;
    total_ = total;
    blockAlign_ = blockAlign;
    const unsigned char* first = reinterpret_cast<unsigned char*>(FirstNode());
    blockCount_ = static_cast<std::size_t>(memory_ + total_ - first) / Stride();
    Reset();
    return 1;
}

ZV_HEAP_METADATA void cHeapFixed::Reset()
{
    if (memory_ == nullptr) {
        return;
    }
    // Free blocks are kept zero: clear what the forgotten blocks hold.
    for (Node* n = usedFirst; n != nullptr; n = n->next) {
        HeapUnpoison(UserOf(n), blockSize_);
        ClearBlock(UserOf(n), blockSize_, kAllocNormal);
    }
    HeapPoison(memory_, total_);
    freeHead = nullptr;
    fresh_ = 0;
    usedFirst = nullptr;
    usedLast = nullptr;
    freeCount_ = blockCount_;
    ClearFlags();
}

void cHeapFixed::Destroy()
{
    if (memory_ != nullptr) {
        HeapUnpoison(memory_, total_ <= kUnpoisonLimit ? total_ : kUnpoisonLimit);
        Free(memory_);
    }
    memory_ = nullptr;
    total_ = 0;
    blockSize_ = 0;
    blockCount_ = 0;
    blockAlign_ = 0;
    freeCount_ = 0;
    fresh_ = 0;
    freeHead = nullptr;
    usedFirst = nullptr;
    usedLast = nullptr;
    ClearFlags();
    lock_.Delete();
}

// Block allocation.
// In: size (at most the block size), alignment (accepted when a multiple of
// the block alignment), mode (only 0). State: the free and used lists and
// the first block not handed out since Reset. Out: the most recently freed
// block, else the next block never handed out, whose bytes are zero; null
// when none is free.
ZV_HEAP_METADATA void* cHeapFixed::Allocate(std::size_t size, std::size_t alignment, int mode)
{
    if (mode != kAllocNormal || size > blockSize_ || (alignment & (blockAlign_ - 1)) != 0 || memory_ == nullptr) {
        return nullptr;
    }
    Node* n;
    {
        HwLockGuard guard(lock_);
        n = freeHead;
        if (n != nullptr) {
            freeHead = n->next;
            if (freeHead != nullptr) {
                freeHead->prev = nullptr;
            }
        } else if (fresh_ < blockCount_) {
            // The node is written here for the first time since Reset, hence the owner; a block
            // from the free list still has it. With a stride of 64 and fresh_ at 2 the node lies
            // 128 bytes after the first.
            n = reinterpret_cast<Node*>(reinterpret_cast<unsigned char*>(FirstNode()) + fresh_++ * Stride());
            n->owner = this;
        } else {
            return nullptr;
        }
        // Appended at the tail, so NextUsedBlock walks from the oldest hand-out to the newest.
        n->prev = usedLast;
        n->next = nullptr;
        if (usedLast != nullptr) {
            usedLast->next = n;
        } else {
            usedFirst = n;
        }
        usedLast = n;
        --freeCount_;
    }
    // Free blocks are kept zero, so the block needs no clearing here.
    HeapUnpoison(UserOf(n), size);
    return UserOf(n);
}

ZV_HEAP_METADATA void cHeapFixed::Deallocate(void* block)
{
    if (block == nullptr) {
        return;
    }
    Node* n = NodeOf(block);
    // Cleared before it goes on the free list: once there another thread may
    // take it.
    HeapUnpoison(block, blockSize_);
    ClearBlock(block, blockSize_, kAllocNormal);
    HeapPoison(block, blockSize_);
    {
        HwLockGuard guard(lock_);
        if (n->prev != nullptr) {
            n->prev->next = n->next;
        } else {
            usedFirst = n->next;
        }
        if (n->next != nullptr) {
            n->next->prev = n->prev;
        } else {
            usedLast = n->prev;
        }
        // Pushed at the head, so the block freed last is handed out next.
        n->prev = nullptr;
        n->next = freeHead;
        if (freeHead != nullptr) {
            freeHead->prev = n;
        }
        freeHead = n;
        ++freeCount_;
    }
}

int cHeapFixed::CanAlloc(std::size_t size, std::size_t count) const
{
    return size <= blockSize_ && freeCount_ >= count ? 1 : 0;
}

// Null starts the walk and null ends it. Fetch the next block before freeing the current one:
// Deallocate reuses its next link for the free list.
ZV_HEAP_METADATA void* cHeapFixed::NextUsedBlock(void* block) const
{
    const Node* n = block == nullptr ? usedFirst : NodeOf(block)->next;
    return n != nullptr ? UserOf(n) : nullptr;
}

// The null answer makes cHeapVirtual::Create fail when this heap is its parent.
Platform::OsHeap* cHeapFixed::CreateSubHeap(std::size_t)
{
    HwDebugPrint("%s", kSubHeapCreate);
    return nullptr;
}

void cHeapFixed::DestroySubHeap(Platform::OsHeap*, std::size_t)
{
    HwDebugPrint("%s", kSubHeapDestroy);
}

} // namespace Hw
