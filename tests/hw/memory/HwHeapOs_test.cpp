/*
 * Covers the heaps that take each block from the OS and keep a budget only as a count. A block is
 * charged its raw size, meaning payload, header and alignment padding, and freeing it gives the
 * same amount back. The root heap stands alone, while a virtual heap needs a parent and charges
 * its full size there once, at creation. Blocks are released through Hw::Free, which is given no
 * heap and has to find the owner from the pointer.
 */
#include "hw/memory/HwHeapOs.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapVariable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Hw::cHeapOs;

std::uintptr_t Addr(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

TEST(HwHeapOs, RawSizeCoversHeaderAndAlignment)
{
    EXPECT_EQ(cHeapOs::kHeaderSize, 48u);
    struct Case {
        // For 100 bytes at 32: 100 rounds up to 128, plus 64 plus 47 is 239, and rounding down to
        // 32 gives 224. A zero-size request still costs 0 + 64 + 47 = 111, rounded down to 96.
        std::size_t size, alignment, raw;
    };
    // (size rounded up) + 2 x alignment + 47, rounded down to the alignment.
    for (Case c : {Case{100, 32, 224}, Case{4096, 4096, 12288}, Case{1, 8, 64}, Case{0, 32, 96}}) {
        EXPECT_EQ(cHeapOs::RawSize(c.size, c.alignment), c.raw) << c.size << "/" << c.alignment;
    }
}

TEST(HwHeapOs, AllocationChargesTheBudgetWithTheRawSize)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1 << 20), 1);
    void* a = heap.Allocate(100, 32, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Addr(a) % 32, 0u);
    EXPECT_EQ(heap.GetFree(), (1 << 20) - 224);
    void* page = heap.Allocate(4096, 4096, Hw::kAllocPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Addr(page) % 4096, 0u);
    EXPECT_EQ(heap.GetFree(), (1 << 20) - 224 - 12288);
    EXPECT_EQ(heap.GetUsedSize(), 224u + 12288u);
    const auto* bytes = static_cast<const unsigned char*>(page);
    // Memory from the page mode must arrive zeroed.
    EXPECT_TRUE(std::all_of(bytes, bytes + 4096, [](unsigned char c) { return c == 0; }));
    Hw::Free(a);
    Hw::Free(page);
    EXPECT_EQ(heap.GetFree(), 1 << 20);
}

TEST(HwHeapOs, ModesNeedPageAlignment)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1 << 20), 1);
    EXPECT_EQ(heap.Allocate(64, 32, Hw::kAllocPage), nullptr);
    // Mode 4 is refused even with page alignment; modes 1 to 3 are the ones accepted below.
    EXPECT_EQ(heap.Allocate(64, 4096, 4), nullptr);
    for (int mode = 1; mode <= 3; ++mode) {
        void* p = heap.Allocate(64, 4096, mode);
        EXPECT_NE(p, nullptr) << mode;
        Hw::Free(p);
    }
    // The lock was left on the refusals: another thread can still allocate.
    std::thread([&] { Hw::Free(heap.Allocate(8, 8, 0)); }).join();
    // Each block was freed and the refusals charged nothing, so the budget is whole again.
    EXPECT_EQ(heap.GetFree(), 1 << 20);
}

TEST(HwHeapOs, BudgetIsBookkeepingOnly)
{
    Hw::cHeapSystem root;
    ASSERT_EQ(root.Create(1 << 20), 1);
    Hw::cHeapVirtual empty;
    ASSERT_EQ(empty.Create(0, &root), 1);
    void* p = empty.Alloc(64 * 1024, 32, 0);
    ASSERT_NE(p, nullptr);
    // The free count is signed and may go below zero. By the raw-size rule 64 KiB at alignment 32
    // costs 65536 + 64 + 47 rounded down to 32, which is 65632, against a budget of 0.
    EXPECT_LT(empty.GetFree(), 0);
    // A negative free count must be reported as 0 here, because converted to an unsigned size it
    // would look like a huge one.
    EXPECT_EQ(empty.GetMaxAllocSize(), 0u);
    Hw::Free(p);
    EXPECT_EQ(empty.GetFree(), 0);
    EXPECT_EQ(empty.GetMaxAllocSize(), 0u);
}

TEST(HwHeapOs, VirtualHeapIsChargedToItsParent)
{
    Hw::cHeapSystem root;
    ASSERT_EQ(root.Create(64 << 20), 1);
    {
        Hw::cHeapVirtual sub;
        ASSERT_EQ(sub.Create(10 << 20, &root), 1);
        EXPECT_EQ(sub.GetParent(), &root);
        // Creating a live heap again is refused and must not charge the parent twice; the next
        // check would show 20 MiB gone instead of 10.
        EXPECT_EQ(sub.Create(10 << 20, &root), 0);
        EXPECT_EQ(root.GetFree(), (64 << 20) - (10 << 20));
        void* p = sub.Allocate(1000, 32, 0);
        EXPECT_EQ(Hw::OwnerOf(p), &sub);
        EXPECT_EQ(root.GetFree(), (64 << 20) - (10 << 20)) << "the sub-heap's blocks stay in its own budget";
        // Destroying the heap takes its live blocks with it.
    }
    // The inner scope ended with a block still live. The destructor has to release it and return
    // the 10 MiB to the root.
    EXPECT_EQ(root.GetFree(), 64 << 20);
    EXPECT_EQ(root.GetMaxAllocSize(), std::size_t{64} << 20);
}

TEST(HwHeapOs, NextUsedBlockGoesFromNewestToOldest)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1 << 20), 1);
    std::vector<void*> made;
    for (int i = 0; i < 4; ++i) {
        made.push_back(heap.Allocate(16, 8, 0));
    }
    // Frees a block from the middle, so the walk also shows that the list is joined up around the
    // gap. Blocks 0, 2 and 3 remain and are visited as 3, 2, 0.
    Hw::Free(made[1]);
    made.erase(made.begin() + 1);
    std::vector<void*> walked;
    // Null starts the walk and null ends it. Each step needs the previous block to be live still,
    // so a loop that frees blocks must fetch the next one first.
    for (void* b = heap.NextUsedBlock(nullptr); b != nullptr; b = heap.NextUsedBlock(b)) {
        walked.push_back(b);
    }
    std::reverse(made.begin(), made.end());
    EXPECT_EQ(walked, made);
}

TEST(HwHeapOs, CreationRules)
{
    Hw::cHeapSystem heap;
    EXPECT_EQ(heap.Allocate(8, 8, 0), nullptr) << "not created";
    ASSERT_EQ(heap.Create(100), 1);
    EXPECT_EQ(heap.Create(100), 0);
    heap.Destroy();
    EXPECT_EQ(heap.IsCreated(), 0);
    // A destroyed heap can be created again. CreateForBlock sizes the budget to the raw size of
    // one such block, 224 for 100 bytes at 32.
    ASSERT_EQ(heap.CreateForBlock(100, 32), 1);
    EXPECT_EQ(heap.GetSize(), 224u);
    Hw::Free(heap.Allocate(100, 32, 0));

    Hw::cHeapVirtual orphan;
    // A virtual heap has no budget source without a parent, so creation fails.
    EXPECT_EQ(orphan.Create(100, nullptr), 0);
}

TEST(HwHeapOs, RootReportsIncludeGraphicsMemory)
{
    Hw::cHeapSystem root;
    ASSERT_EQ(root.Create(1 << 20), 1);
    Hw::AddGraphicsMemory(4096);
    // Nothing was allocated from this heap: the 4096 bytes come from the graphics counter alone,
    // and they lower the largest possible allocation as well.
    EXPECT_EQ(root.GetUsedSize(), 4096u);
    EXPECT_EQ(root.GetMaxAllocSize(), (1u << 20) - 4096u);
    // The counter is not tied to any heap object, so it is taken back by hand; otherwise the root
    // heaps of later tests would report it too.
    Hw::AddGraphicsMemory(-4096);
    Hw::cHeapVirtual sub;
    ASSERT_EQ(sub.Create(4096, &root), 1);
    EXPECT_EQ(sub.GetUsedSize(), 0u);
}

} // namespace
