/*
 * Carves blocks out of one region taken from a parent heap and tracks free space as the gap behind
 * each block in an address-ordered list. Allocate asks a max tree over fixed-size cells for a cell
 * with a large enough gap, walks that cell's blocks and splits the chosen gap. Deallocate folds a
 * block's whole span into its predecessor's gap and clears it, which keeps gap bytes zero and lets
 * Allocate skip clearing. Both change list, free count and index together under the heap's lock,
 * so the three stay in step. Create must succeed before blocks can be had.
 */
#include "hw/memory/HwHeapVariable.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapPoison.h"
#include "platform/os/VirtualMemory.h"

#include <algorithm>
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
    // Zero is refused explicitly because 0 & (0 - 1) is 0 too; 8 & 7 is 0 and passes, 12 & 11 is 8
    // and fails.
    return v != 0 && (v & (v - 1)) == 0;
}

// A block hosts the request when its gap holds the header, the data and
// the padding that aligns the data.
ZV_HEAP_METADATA bool Fits(const Block* b, std::size_t need, std::size_t alignment, std::uintptr_t& user,
                           std::size_t& pad)
{
    if (b->gap < need) {
        return false;
    }
    const std::uintptr_t end = Addr(b) + b->used;
    // Rounds up the data address, not the header's. With end 0x1028, a 40-byte header and
    // alignment 64, the data goes to 0x1080 and the header to 0x1058, which leaves a pad of 48
    // bytes.
    const std::uintptr_t u = (end + kHeader + alignment - 1) & ~(alignment - 1);
    const std::size_t p = u - kHeader - end;
    if (b->gap < p + need) {
        return false;
    }
    // Written on success only, so a failed try leaves the caller's earlier values alone.
    user = u;
    pad = p;
    return true;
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
        // Uncreated as before: a later Create may still succeed.
        lock_.Delete();
        return 0;
    }
    memory_ = static_cast<unsigned char*>(region);
    poisonTop_ = memory_;
    size_ = size;
    if (!MapIndex()) {
        HwDebugPrint("%s", kCreateFailed);
        Free(region);
        memory_ = nullptr;
        size_ = 0;
        lock_.Delete();
        return 0;
    }
    // A region too small for the anchor still counts as created, but has no free bytes and a null
    // last_, so each allocation from it returns null.
    free_.store(size >= kAnchorSize ? size - kAnchorSize : 0, std::memory_order_relaxed);
    Block* anchor = reinterpret_cast<Block*>(memory_);
    if (size >= kAnchorSize) {
        // The parent's blocks are normally zero already; only a bump heap's are not.
        if (!OwnerOf(region)->HandsOutZeroed()) {
            std::memset(memory_, 0, size);
        }
        // The anchor is a permanent first block without user data. It gives every user block a
        // predecessor, so Deallocate can use prev without a null test, and it owns the free space
        // at the region's start.
        anchor->prev = nullptr;
        anchor->next = nullptr;
        anchor->used = kAnchorSize;
        anchor->gap = size - kAnchorSize;
        Poison(memory_, kAnchorSize + (anchor->gap < kPoisonSpan ? anchor->gap : kPoisonSpan));
        last_ = anchor;
        cellFirst_[0] = anchor;
        SetCellMax(0, anchor->gap);
    } else {
        last_ = nullptr;
    }
    ClearFlags();
    return 1;
}

// Takes no lock, so no other thread may still be using the heap. Blocks that are still out vanish
// with the region.
ZV_HEAP_METADATA void cHeapVariable::Destroy()
{
    if (memory_ != nullptr) {
        // Large regions are mappings whose release clears their poisoning.
        HeapUnpoison(memory_, size_ < kUnpoisonLimit ? size_ : kUnpoisonLimit);
        Free(memory_);
    }
    UnmapIndex();
    memory_ = nullptr;
    poisonTop_ = nullptr;
    last_ = nullptr;
    size_ = 0;
    free_.store(0, std::memory_order_relaxed);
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
    // The size limit keeps size + kHeader from wrapping around, and the mask arithmetic in Fits
    // depends on a power of two. Size 0 is accepted and yields a block that is a header only.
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
    // The lowest qualifying block for the bottom, the highest for the top;
    // the tree skips the cells where no block can qualify.
    if (!top) {
        // The tree compares bare gaps with need and knows nothing of alignment padding, so a cell
        // it offers may still hold no fit; the search then goes on from the next cell.
        for (std::size_t c = FirstCellFrom(0, need); c != kNoCell && host == nullptr;
             c = c + 1 < leaves_ ? FirstCellFrom(c + 1, need) : kNoCell) {
            for (Block* b = cellFirst_[c]; b != nullptr && CellOf(b) == c; b = b->next) {
                if (Fits(b, need, alignment, user, pad)) {
                    host = b;
                    break;
                }
            }
        }
    } else {
        for (std::size_t c = LastCellUpTo(leaves_ - 1, need); c != kNoCell && host == nullptr;
             c = c > 0 ? LastCellUpTo(c - 1, need) : kNoCell) {
            std::uintptr_t u = 0;
            std::size_t p = 0;
            for (Block* b = cellFirst_[c]; b != nullptr && CellOf(b) == c; b = b->next) {
                if (Fits(b, need, alignment, u, p)) {
                    // No break here: the list runs upward, so the last fit found in the cell is
                    // the highest one.
                    host = b;
                    user = u;
                    pad = p;
                }
            }
        }
    }
    if (host == nullptr) {
        return nullptr;
    }
    if (top) {
        // Moves the block up in whole alignment steps, so the data stays aligned. With gap 1000,
        // pad 8, need 296 and alignment 64, spare is 696 and shift 640; pad grows to 648 and 56
        // bytes remain above the block.
        const std::size_t spare = host->gap - pad - need;
        const std::size_t shift = spare & ~(alignment - 1);
        user += shift;
        pad += shift;
    }
    Block* h = reinterpret_cast<Block*>(user - kHeader);
    Unpoison(h, need);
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
    // The host's gap is split around the new block: the part below stays with the host, the part
    // above goes to the new block. This line needs the old host gap, so it must come before the
    // next one.
    h->gap = host->gap - pad - need;
    host->gap = pad;
    // Padding remains free as the host's gap, so only need is subtracted. A separate load and
    // store suffice because writers hold the lock; the atomic serves GetFree's unlocked readers.
    free_.store(GetFree() - need, std::memory_order_relaxed);
    const std::size_t hostCell = CellOf(host);
    const std::size_t cell = CellOf(h);
    if (cell != hostCell) {
        if (cellFirst_[cell] == nullptr || Addr(h) < Addr(cellFirst_[cell])) {
            cellFirst_[cell] = h;
        }
        // The new block only adds a gap to this cell, so its maximum can rise but not fall. The
        // host's gap shrank, which is why its cell is walked afresh below.
        RaiseCell(cell, h->gap);
    }
    RecomputeCell(hostCell);
    Poison(h, kHeader);
    Poison(Bytes(h) + need, h->gap < kPoisonSpan ? h->gap : kPoisonSpan);
    // The bytes of a gap are always zero, so the block needs no clearing.
    return reinterpret_cast<void*>(user);
}

ZV_HEAP_METADATA void cHeapVariable::Deallocate(void* block)
{
    if (block == nullptr) {
        return;
    }
    HwLockGuard guard(lock_);
    // The header is read unchecked: the block must come from this heap and still be out.
    Block* h = reinterpret_cast<Block*>(static_cast<unsigned char*>(block) - kHeader);
    Block* p = h->prev;
    const std::size_t used = h->used;
    if (h == last_) {
        last_ = p;
    }
    free_.store(GetFree() + used, std::memory_order_relaxed);
    p->next = h->next;
    if (h->next != nullptr) {
        h->next->prev = p;
    }
    // The predecessor takes over header, data and gap. Undoing the page-top example, 648 + 296 +
    // 56 gives 1000 again.
    p->gap += used + h->gap;
    const std::size_t cell = CellOf(h);
    const std::size_t prevCell = CellOf(p);
    // If the block was its cell's lowest, the next one takes that place, provided its header lies
    // in the same cell.
    if (cellFirst_[cell] == h) {
        cellFirst_[cell] = h->next != nullptr && CellOf(h->next) == cell ? h->next : nullptr;
    }
    // When both headers share a cell, the merged gap is at least as large as either old one, so
    // raising the maximum is enough. Otherwise this cell lost a gap and must be walked.
    if (cell != prevCell) {
        RecomputeCell(cell);
    }
    RaiseCell(prevCell, p->gap);
    // Only the used span needs clearing, as the gap behind it is zero already. All of this happens
    // under the lock, since the span can be handed out again as soon as it is released.
    Unpoison(h, used);
    if (used < kDiscardThreshold) {
        std::memset(h, 0, used);
    } else {
        Platform::ClearPages(h, used);
    }
    Poison(h, used < kPoisonSpan ? used : kPoisonSpan);
}

void cHeapVariable::Poison(void* address, std::size_t size)
{
    HeapPoison(address, size);
    unsigned char* const end = static_cast<unsigned char*>(address) + size;
    // A high-water mark that only rises until Destroy. Poison laid directly with HeapPoison is not
    // recorded here and has to be lifted by its own HeapUnpoison, as the slot cache does.
    if (size != 0 && end > poisonTop_) {
        poisonTop_ = end;
    }
}

// A sub-heap's fresh region (hundreds of MiB) then writes none of its shadow.
void cHeapVariable::Unpoison(void* address, std::size_t size) const
{
    unsigned char* const begin = static_cast<unsigned char*>(address);
    if (begin < poisonTop_) {
        // Clipped at the mark: with poisonTop_ at offset 4128, a span of 8192 bytes from offset
        // 4000 has just 128 bytes unpoisoned.
        HeapUnpoison(begin, std::min<std::size_t>(size, static_cast<std::size_t>(poisonTop_ - begin)));
    }
}

std::size_t cHeapVariable::GetMaxAllocSize()
{
    HwLockGuard guard(lock_);
    // The root holds the largest gap of the heap. Alignment padding is not deducted, so a request
    // of the returned size can still fail at a large alignment.
    const std::size_t largest = tree_ != nullptr ? tree_[1] : 0;
    return largest >= kHeader ? largest - kHeader : 0;
}

bool cHeapVariable::MapIndex()
{
    // One cell per 2048 bytes, plus one for the tail: 65536 bytes give 33 cells and so 64 leaves.
    // Create fills in just the anchor's entries, so the rest of the mapping has to read as zero.
    const std::size_t cells = (size_ >> kCellShift) + 1;
    leaves_ = 1;
    while (leaves_ < cells) {
        leaves_ *= 2;
    }
    indexBytes_ = leaves_ * (2 * sizeof(std::size_t) + sizeof(Block*));
    void* index = Platform::MapMemory(indexBytes_);
    if (index == nullptr) {
        leaves_ = 0;
        indexBytes_ = 0;
        return false;
    }
    tree_ = static_cast<std::size_t*>(index);
    cellFirst_ = reinterpret_cast<Block**>(tree_ + 2 * leaves_);
    return true;
}

void cHeapVariable::UnmapIndex()
{
    Platform::UnmapMemory(tree_, indexBytes_);
    tree_ = nullptr;
    cellFirst_ = nullptr;
    leaves_ = 0;
    indexBytes_ = 0;
}

std::size_t cHeapVariable::CellOf(const Block* b) const
{
    // A block belongs to the cell of its header, even if its gap runs through many further cells:
    // offset 5000 is cell 2.
    return (Addr(b) - Addr(memory_)) >> kCellShift;
}

void cHeapVariable::SetCellMax(std::size_t cell, std::size_t value)
{
    std::size_t i = cell + leaves_;
    tree_[i] = value;
    for (i >>= 1; i != 0; i >>= 1) {
        const std::size_t m = tree_[2 * i] > tree_[2 * i + 1] ? tree_[2 * i] : tree_[2 * i + 1];
        // The ancestors depend on this node alone for the changed branch, so an unchanged maximum
        // ends the climb. With 64 leaves, cell 2 climbs through nodes 66, 33, 16, 8, 4, 2 and 1.
        if (tree_[i] == m) {
            break;
        }
        tree_[i] = m;
    }
}

void cHeapVariable::RaiseCell(std::size_t cell, std::size_t gap)
{
    if (gap > tree_[cell + leaves_]) {
        SetCellMax(cell, gap);
    }
}

ZV_HEAP_METADATA void cHeapVariable::RecomputeCell(std::size_t cell)
{
    std::size_t largest = 0;
    // Relies on cellFirst_ being up to date, so callers fix that entry first.
    for (const Block* b = cellFirst_[cell]; b != nullptr && CellOf(b) == cell; b = b->next) {
        if (b->gap > largest) {
            largest = b->gap;
        }
    }
    SetCellMax(cell, largest);
}

// Lowest cell at or above `cell` whose largest gap is at least `need`.
std::size_t cHeapVariable::FirstCellFrom(std::size_t cell, std::size_t need) const
{
    std::size_t i = cell + leaves_;
    if (tree_[i] < need) {
        if (cell == 0) {
            // From the first cell the climb would end at the root: start there.
            if (tree_[1] < need) {
                return kNoCell;
            }
            i = 1;
        } else {
            for (;;) {
                // An odd node is a right child, so its parent covers nothing further up; climb
                // until the node has a right sibling. With 8 leaves, cell 3 goes 11, 5, 2 and then
                // to sibling 3, which covers cells 4 to 7. Reaching 0 means nothing lies above.
                while ((i & 1) != 0) {
                    i >>= 1;
                }
                if (i == 0) {
                    return kNoCell;
                }
                i += 1;
                if (tree_[i] >= need) {
                    break;
                }
            }
        }
        while (i < leaves_) {
            i *= 2;
            // The left child is tried first to get the lowest cell. If it is too small, the right
            // one must qualify, because the parent is the maximum of both.
            if (tree_[i] < need) {
                ++i;
            }
        }
    }
    return i - leaves_;
}

// Highest cell at or below `cell` whose largest gap is at least `need`.
std::size_t cHeapVariable::LastCellUpTo(std::size_t cell, std::size_t need) const
{
    std::size_t i = cell + leaves_;
    if (tree_[i] < need) {
        for (;;) {
            // Mirror image of FirstCellFrom: left children climb, then the left sibling covers the
            // cells just below. With 8 leaves, cell 4 goes 12, 6, 3 and then to node 2, cells 0 to
            // 3.
            while (i > 1 && (i & 1) == 0) {
                i >>= 1;
            }
            if (i == 1) {
                return kNoCell;
            }
            i -= 1;
            if (tree_[i] >= need) {
                break;
            }
        }
        while (i < leaves_) {
            i = 2 * i + 1;
            if (tree_[i] < need) {
                --i;
            }
        }
    }
    return i - leaves_;
}

ZV_HEAP_METADATA void* cHeapVariable::NextUsedBlock(void* block) const
{
    if (last_ == nullptr) {
        return nullptr;
    }
    // Null starts at the anchor, so the first result is the lowest user block. No lock is taken:
    // the list must not change during a walk.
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

// Reads each gap byte and takes no lock, so it is slow on a large heap and needs the heap to be
// idle.
ZV_HEAP_METADATA bool cHeapVariable::CheckInvariants() const
{
    if (memory_ == nullptr) {
        return last_ == nullptr && GetFree() == 0;
    }
    if (size_ < kAnchorSize) {
        return last_ == nullptr;
    }
    const std::uintptr_t regionEnd = Addr(memory_) + size_;
    std::size_t gaps = 0;
    const Block* prev = nullptr;
    for (const Block* b = reinterpret_cast<const Block*>(memory_); b != nullptr; b = b->next) {
        if (b->prev != prev || (prev != nullptr && Addr(b) <= Addr(prev))) {
            return false;
        }
        // The index: each cell's lowest block and its largest gap.
        const std::size_t cell = CellOf(b);
        if ((prev == nullptr || CellOf(prev) != cell) && cellFirst_[cell] != b) {
            return false;
        }
        // Only an upper bound at this point; the pass over the cells below requires equality and
        // so also finds maxima left too high.
        if (b->gap > tree_[cell + leaves_]) {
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
    for (std::size_t c = 0; c < leaves_; ++c) {
        std::size_t largest = 0;
        for (const Block* b = cellFirst_[c]; b != nullptr && CellOf(b) == c; b = b->next) {
            largest = b->gap > largest ? b->gap : largest;
        }
        if (tree_[c + leaves_] != largest) {
            return false;
        }
    }
    // Checks the inner nodes down to the root. With a single leaf, that leaf is the root and the
    // loop does not run.
    for (std::size_t i = leaves_ - 1; i >= 1; --i) {
        if (tree_[i] != (tree_[2 * i] > tree_[2 * i + 1] ? tree_[2 * i] : tree_[2 * i + 1])) {
            return false;
        }
    }
    return gaps == GetFree();
}

} // namespace Hw
