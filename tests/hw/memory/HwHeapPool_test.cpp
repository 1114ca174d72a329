// Bump and fixed-block heaps.
#include "hw/memory/HwHeapFixed.h"
#include "hw/memory/HwHeapOneTime.h"
#include "hw/memory/HwHeapOs.h"

#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

std::uintptr_t Addr(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

// Supplies a fresh 16 MiB root for each test. Heaps declared inside a test body are destroyed
// before the fixture's root, which they need in order to give their memory back.
struct PoolFixture : ::testing::Test {
    void SetUp() override { ASSERT_EQ(root.Create(16 << 20), 1); }
    Hw::cHeapSystem root;
};

TEST_F(PoolFixture, OneTimeHeapBumpsPastItsHeader)
{
    Hw::cHeapOneTime heap;
    ASSERT_EQ(heap.Create(1024, &root), 1);
    auto* memory = static_cast<unsigned char*>(heap.GetMemory());
    void* p = heap.Allocate(10, 32, 0);
    // The first block starts after a 32-byte header. The cursor then stands at 32 + 10 = 42, which
    // leaves 1024 - 42 = 982 bytes.
    EXPECT_EQ(static_cast<unsigned char*>(p), memory + 32);
    EXPECT_EQ(heap.GetFree(), 982u);
    EXPECT_EQ(Hw::OwnerOf(p), &heap);
    void* q = heap.Allocate(10, 8, 0);
    // 42 + 32 = 74 is not a multiple of 8, so 6 bytes of padding bring the block to offset 80.
    EXPECT_EQ(static_cast<unsigned char*>(q), memory + 42 + 32 + 6) << "header after the cursor, then 8-alignment";
    // This heap is walked from the oldest block to the newest, the reverse of the OS-backed heap.
    EXPECT_EQ(heap.NextUsedBlock(nullptr), p);
    EXPECT_EQ(heap.NextUsedBlock(p), q);
    EXPECT_EQ(heap.NextUsedBlock(q), nullptr);
}

TEST_F(PoolFixture, OneTimeHeapGivesBytesBackOnlyOnReset)
{
    Hw::cHeapOneTime heap;
    ASSERT_EQ(heap.Create(1024, &root), 1);
    void* p = heap.Allocate(100, 32, 0);
    const std::size_t free = heap.GetFree();
    Hw::Free(p);
    // Freeing only takes the block off the used list. The cursor does not move back, so the next
    // allocation lands at a new address.
    EXPECT_EQ(heap.GetFree(), free);
    EXPECT_EQ(heap.NextUsedBlock(nullptr), nullptr);
    EXPECT_NE(heap.Allocate(100, 32, 0), p);
    EXPECT_EQ(heap.Allocate(2000, 32, 0), nullptr);
    EXPECT_EQ(heap.Allocate(8, 32, Hw::kAllocPage), nullptr);
    heap.SetFlags(1, 1);
    heap.Reset();
    // Reset clears the flags as well as the blocks, so a caller that relies on them has to set
    // them again.
    EXPECT_EQ(heap.TestFlags(1), 0);
    EXPECT_EQ(heap.GetFree(), 1024u);
    // The cursor is back at the start, so the same request gets the address of the very first
    // block. Pointers from before the reset must no longer be used.
    EXPECT_EQ(heap.Allocate(100, 32, 0), p);
    // The figure is simply the bytes left, without taking off the 32-byte header that a block
    // would still need.
    EXPECT_EQ(heap.GetMaxAllocSize(), heap.GetFree());
}

TEST_F(PoolFixture, OneTimeHeapFailures)
{
    // The capture has to exist before the failing calls, since the messages are looked up in it
    // afterwards.
    Hw::cDebugCapture capture;
    Hw::cHeapOneTime heap;
    EXPECT_EQ(heap.Allocate(8, 8, 0), nullptr);
    EXPECT_EQ(heap.Create(1024, nullptr), 0);
    EXPECT_TRUE(capture.Contains("[Hw::cHeapOneTime] ヒープの作成に失敗しました。"));
    Hw::cHeapOneTime ok;
    ASSERT_EQ(ok.Create(64, &root), 1);
    EXPECT_EQ(ok.Create(64, &root), 0);
    EXPECT_EQ(ok.Allocate(40, 8, 0), nullptr) << "32 + 40 passes the end";
    // 32 + 32 = 64 fills the heap exactly, so reaching the end is allowed. It also shows that the
    // refused request before it did not move the cursor.
    EXPECT_NE(ok.Allocate(32, 8, 0), nullptr);
    EXPECT_EQ(ok.GetMaxAllocSize(), 0u);
    // A one-time heap cannot hold sub-heaps. Both the create and the destroy call report a
    // message, the latter even for a null address.
    EXPECT_EQ(ok.CreateSubHeap(16), nullptr);
    ok.DestroySubHeap(nullptr, 0);
    EXPECT_TRUE(capture.Contains("ワンタイムヒープ内に仮想ヒープを作成しようとしました。"));
    EXPECT_TRUE(capture.Contains("ワンタイムヒープ内の仮想ヒープを開放しようとしました。"));
}

TEST_F(PoolFixture, FixedHeapServesItsBlocksAndReusesTheLastFreed)
{
    Hw::cHeapFixed heap;
    ASSERT_EQ(heap.Create(40, 10, 32, &root), 1);
    EXPECT_EQ(heap.GetBlockCount(), 10u);
    EXPECT_EQ(heap.GetSize(), Hw::cHeapFixed::RequiredBytes(40, 10, 32));
    EXPECT_EQ(heap.GetSize(), 32u + 10u * 64u) << "stride is 40 + 24 rounded up to 32";
    std::vector<void*> blocks;
    for (int i = 0; i < 10; ++i) {
        void* p = heap.Allocate(40, 32, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Addr(p) % 32, 0u);
        // Dirties each payload, so that the zero check after the reuse below proves the heap
        // clears a block when handing it out.
        std::memset(p, 0xCD, 40);
        blocks.push_back(p);
    }
    EXPECT_EQ(heap.Allocate(40, 32, 0), nullptr);
    EXPECT_EQ(heap.GetMaxAllocSize(), 0u);
    // Usage is counted in whole strides, 10 x 64 = 640, not in the 40 bytes asked for. The 32
    // bytes ahead of the blocks are not included.
    EXPECT_EQ(heap.GetUsedSize(), 640u);
    Hw::Free(blocks[4]);
    auto* again = static_cast<unsigned char*>(heap.Allocate(40, 32, 0));
    // With the other nine blocks in use, the one just freed is the only one that can be served.
    EXPECT_EQ(again, blocks[4]);
    EXPECT_TRUE(std::all_of(again, again + 40, [](unsigned char c) { return c == 0; }));
    // The used list is in allocation order, the reused block last.
    std::vector<void*> walked;
    for (void* b = heap.NextUsedBlock(nullptr); b != nullptr; b = heap.NextUsedBlock(b)) {
        walked.push_back(b);
    }
    std::vector<void*> expected = blocks;
    expected.erase(expected.begin() + 4);
    expected.push_back(blocks[4]);
    EXPECT_EQ(walked, expected);
    heap.Reset();
    EXPECT_EQ(heap.GetUsedCount(), 0u);
    // Reset drops live blocks without freeing them one by one, and allocation starts over at the
    // first block.
    EXPECT_EQ(heap.Allocate(40, 32, 0), blocks[0]);
}

TEST_F(PoolFixture, FixedHeapResetHandsOutEveryBlockOnceWhateverWasFreed)
{
    Hw::cHeapFixed heap;
    ASSERT_EQ(heap.Create(40, 6, 32, &root), 1);
    void* a = heap.Allocate(40, 32, 0);
    void* b = heap.Allocate(40, 32, 0);
    heap.Allocate(40, 32, 0);
    std::memset(b, 0xAB, 40);
    // Before the reset the heap holds a freed block, a dirty live one, another live one and three
    // never used. Reset has to merge these into one free set without losing a block or listing one
    // twice.
    Hw::Free(a);
    heap.Reset();
    std::vector<void*> all;
    for (void* p = heap.Allocate(40, 32, 0); p != nullptr; p = heap.Allocate(40, 32, 0)) {
        auto* bytes = static_cast<unsigned char*>(p);
        EXPECT_TRUE(std::all_of(bytes, bytes + 40, [](unsigned char c) { return c == 0; }));
        EXPECT_EQ(Hw::OwnerOf(p), &heap);
        all.push_back(p);
    }
    ASSERT_EQ(all.size(), 6u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end())) << "after a reset blocks come in address order";
    // The list is sorted, so a block handed out twice would appear as two equal neighbours.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(heap.GetUsedCount(), 6u);
}

TEST_F(PoolFixture, FixedHeapRefusals)
{
    Hw::cHeapFixed heap;
    ASSERT_EQ(heap.Create(40, 2, 32, &root), 1);
    EXPECT_EQ(heap.Allocate(41, 32, 0), nullptr);
    EXPECT_EQ(heap.Allocate(8, 16, 0), nullptr) << "alignment below the block alignment";
    EXPECT_NE(heap.Allocate(8, 64, 0), nullptr) << "multiples of the block alignment pass";
    EXPECT_EQ(heap.Allocate(8, 32, 1), nullptr);
    EXPECT_EQ(heap.CanAlloc(40, 1), 1);
    // One of the two blocks is taken by the successful allocation above, so a request for one more
    // passes and a request for two does not.
    EXPECT_EQ(heap.CanAlloc(40, 2), 0);
    EXPECT_EQ(heap.CanAlloc(41, 1), 0);

    Hw::cDebugCapture capture;
    EXPECT_EQ(heap.Create(40, 2, 32, &root), 0);
    EXPECT_TRUE(capture.Contains("[Hw::cHeapFixed] ヒープの作成に失敗しました。"));
    Hw::cHeapFixed empty;
    // A heap of zero blocks can be created; it just refuses every allocation.
    ASSERT_EQ(empty.Create(16, 0, 8, &root), 1);
    EXPECT_EQ(empty.Allocate(16, 8, 0), nullptr);
    EXPECT_EQ(empty.CreateSubHeap(16), nullptr);
    EXPECT_TRUE(capture.Contains("固定長ヒープ内に仮想ヒープを作成しようとしました。"));
    Hw::cHeapFixed orphan;
    // A fixed heap takes its region from a parent, so creation without one fails.
    EXPECT_EQ(orphan.Create(16, 4, 8, nullptr), 0);
}

} // namespace
