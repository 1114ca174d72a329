#include "hw/memory/HwHeapSlotCache.h"

#include "hw/memory/HwHeapOs.h"
#include "hw/memory/HwHeapPoison.h"
#include "hw/thread/HwThreadSlot.h"

#include <gtest/gtest.h>

#if defined(ZV_HEAP_POISON)
#include <sanitizer/asan_interface.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {
// Its own names: the unity batch shares the other heap tests' namespace.
namespace slotcache {

using Hw::cHeapSlotCache;
constexpr std::size_t kBlock = 200;
constexpr std::size_t kAlign = Hw::kObjectAlignment;
constexpr std::size_t kHeader = Hw::cHeapVariable::kHeaderSize;
constexpr int kAllCached = Hw::kThreadSlotCount * cHeapSlotCache::kBlocksPerSlot;

bool AllZero(const void* p, std::size_t n)
{
    const auto* b = static_cast<const unsigned char*>(p);
    return std::all_of(b, b + n, [](unsigned char c) { return c == 0; });
}

// Runs `body` on a thread of the slot.
template <typename Body>
void OnSlot(int slot, Body body)
{
    std::thread t([slot, &body] {
        Hw::SetThreadSlot(slot);
        body();
    });
    t.join();
}

struct SlotCacheFixture : ::testing::Test {
    static constexpr std::size_t kSize = 256 * 1024;
    void SetUp() override
    {
        ASSERT_EQ(root.Create(16 << 20), 1);
        ASSERT_EQ(heap.Create(kSize, &root), 1);
        heap.SetCachedSize(kBlock, kAlign);
    }
    void TearDown() override { Hw::SetThreadSlot(Hw::kThreadSlotOther); }
    // The blocks as the heap itself counts them (the cached ones as used).
    std::size_t HeapUsed() const { return heap.GetSize() - heap.GetFree(); }
    Hw::cHeapSystem root;
    cHeapSlotCache heap;
};

// A freed block of the size comes back, zero, to the next request of the
// size on a slot it was given to, without the heap: the heap still counts
// it used, the used size does not.
TEST_F(SlotCacheFixture, AFreedBlockOfTheSizeComesBackZeroFromTheCache)
{
    Hw::SetThreadSlot(0);
    const std::size_t used = heap.GetUsedSize();
    std::vector<void*> blocks;
    for (int i = 0; i < Hw::kThreadSlotCount; ++i) {
        void* b = heap.Alloc(kBlock, kAlign, Hw::kAllocNormal);
        ASSERT_NE(b, nullptr);
        std::memset(b, 0xa5, kBlock);
        blocks.push_back(b);
    }
    const std::size_t heapUsed = HeapUsed();
    for (void* b : blocks)
        Hw::Free(b);
    // One block for each slot.
    EXPECT_EQ(heap.CachedBlocks(), Hw::kThreadSlotCount);
    EXPECT_EQ(heap.CachedBytes(), Hw::kThreadSlotCount * (kBlock + kHeader));
    EXPECT_EQ(HeapUsed(), heapUsed);
    EXPECT_EQ(heap.GetUsedSize(), used);
    void* again = heap.Alloc(kBlock, kAlign, Hw::kAllocNormal);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), again), blocks.end());
    EXPECT_TRUE(AllZero(again, kBlock));
    EXPECT_EQ(HeapUsed(), heapUsed);
    EXPECT_EQ(heap.CachedBlocks(), Hw::kThreadSlotCount - 1);
    Hw::Free(again);
    heap.FlushCaches();
    EXPECT_EQ(heap.CachedBlocks(), 0);
    EXPECT_EQ(heap.GetUsedSize(), used);
    EXPECT_EQ(heap.NextUsedBlock(nullptr), nullptr);
    EXPECT_TRUE(heap.CheckInvariants());
}

// Only the cached request takes a cached block: another size, a larger
// alignment or the top placement comes from the heap; a freed block of
// another size goes back to the heap, one of the size to the caches.
TEST_F(SlotCacheFixture, OtherRequestsGoToTheHeap)
{
    std::set<void*> cached;
    for (int i = 0; i < Hw::kThreadSlotCount; ++i)
        cached.insert(heap.Alloc(kBlock, kAlign, Hw::kAllocNormal));
    for (void* b : cached)
        Hw::Free(b);
    struct cCase {
        const char* name;
        std::size_t size, alignment;
        int mode;
        bool freedToTheCaches;
    };
    const cCase cases[] = {{"smaller", kBlock - 8, kAlign, Hw::kAllocNormal, false},
                           {"larger", kBlock + 8, kAlign, Hw::kAllocNormal, false},
                           {"aligned more", kBlock, 4 * kAlign, Hw::kAllocNormal, true},
                           {"top", kBlock, kAlign, Hw::kAllocPageTop, true}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = heap.CachedBlocks();
        void* b = heap.Alloc(c.size, c.alignment, c.mode);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(cached.count(b), 0u);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % c.alignment, 0u);
        EXPECT_EQ(heap.CachedBlocks(), before);
        Hw::Free(b);
        EXPECT_EQ(heap.CachedBlocks(), before + (c.freedToTheCaches ? 1 : 0));
    }
    heap.FlushCaches();
    EXPECT_EQ(heap.NextUsedBlock(nullptr), nullptr);
    EXPECT_TRUE(heap.CheckInvariants());
}

// The frees of one thread feed every slot in turn; full caches leave the
// rest to the heap, and every slot's thread takes its own blocks.
TEST_F(SlotCacheFixture, OneThreadsFreesFeedEverySlotUpToItsLimit)
{
    std::vector<void*> blocks;
    for (int i = 0; i < kAllCached + 5; ++i) {
        void* b = heap.Alloc(kBlock, kAlign, Hw::kAllocNormal);
        ASSERT_NE(b, nullptr);
        blocks.push_back(b);
    }
    const std::size_t heapUsed = HeapUsed();
    for (void* b : blocks)
        Hw::Free(b);
    EXPECT_EQ(heap.CachedBlocks(), kAllCached);
    EXPECT_EQ(HeapUsed(), heapUsed - 5 * (kBlock + kHeader));
    std::set<void*> taken;
    for (int slot = 0; slot < Hw::kThreadSlotCount; ++slot)
        OnSlot(slot, [&] {
            for (int i = 0; i < cHeapSlotCache::kBlocksPerSlot; ++i)
                taken.insert(heap.Alloc(kBlock, kAlign, Hw::kAllocNormal));
        });
    EXPECT_EQ(static_cast<int>(taken.size()), kAllCached);
    EXPECT_EQ(heap.CachedBlocks(), 0);
    EXPECT_EQ(HeapUsed(), heapUsed - 5 * (kBlock + kHeader));
    for (void* b : taken)
        Hw::Free(b);
    heap.FlushCaches();
    EXPECT_EQ(heap.NextUsedBlock(nullptr), nullptr);
    EXPECT_TRUE(heap.CheckInvariants());
}

// A freed block goes to the emptiest cache: the slot that used its block
// gets the next one freed, whichever thread frees it.
TEST_F(SlotCacheFixture, TheSlotThatUsedItsBlockIsRefilledFirst)
{
    std::vector<void*> blocks;
    for (int i = 0; i < Hw::kThreadSlotCount + 1; ++i)
        blocks.push_back(heap.Alloc(kBlock, kAlign, Hw::kAllocNormal));
    for (int i = 0; i < Hw::kThreadSlotCount; ++i)
        Hw::Free(blocks[static_cast<std::size_t>(i)]);
    void* used = nullptr;
    OnSlot(2, [&] { used = heap.Alloc(kBlock, kAlign, Hw::kAllocNormal); });
    ASSERT_NE(used, nullptr);
    Hw::Free(blocks.back());
    void* next = nullptr;
    OnSlot(2, [&] { next = heap.Alloc(kBlock, kAlign, Hw::kAllocNormal); });
    EXPECT_EQ(next, blocks.back());
    Hw::Free(used);
    Hw::Free(next);
    heap.FlushCaches();
    EXPECT_EQ(heap.NextUsedBlock(nullptr), nullptr);
}

// A request the heap has no room for takes the cached blocks back first.
TEST_F(SlotCacheFixture, AHeapShortOfRoomTakesTheCachedBlocksBack)
{
    std::vector<void*> blocks;
    while (void* b = heap.Alloc(kBlock, kAlign, Hw::kAllocNormal))
        blocks.push_back(b);
    ASSERT_GT(static_cast<int>(blocks.size()), kAllCached);
    for (int i = 0; i < kAllCached; ++i)
        Hw::Free(blocks[static_cast<std::size_t>(i)]);
    ASSERT_EQ(heap.CachedBlocks(), kAllCached);
    void* other = heap.Alloc(kBlock + 8, kAlign, Hw::kAllocNormal);
    EXPECT_NE(other, nullptr);
    EXPECT_EQ(heap.CachedBlocks(), 0);
    Hw::Free(other);
    for (std::size_t i = kAllCached; i < blocks.size(); ++i)
        Hw::Free(blocks[i]);
    heap.FlushCaches();
    EXPECT_EQ(heap.NextUsedBlock(nullptr), nullptr);
    EXPECT_TRUE(heap.CheckInvariants());
}

// The heap's end gives the cached blocks back; a heap made again starts
// with empty caches.
TEST_F(SlotCacheFixture, DestroyEmptiesTheCaches)
{
    Hw::Free(heap.Alloc(kBlock, kAlign, Hw::kAllocNormal));
    ASSERT_EQ(heap.CachedBlocks(), 1);
    heap.Destroy();
    EXPECT_EQ(heap.CachedBlocks(), 0);
    ASSERT_EQ(heap.Create(kSize, &root), 1);
    EXPECT_EQ(heap.CachedBlocks(), 0);
    EXPECT_EQ(heap.NextUsedBlock(nullptr), nullptr);
}

#if defined(ZV_HEAP_POISON)
// A cached block is poisoned until it is handed out again.
TEST_F(SlotCacheFixture, ACachedBlockIsPoisoned)
{
    std::vector<void*> blocks;
    for (int i = 0; i < Hw::kThreadSlotCount; ++i)
        blocks.push_back(heap.Alloc(kBlock, kAlign, Hw::kAllocNormal));
    for (void* b : blocks) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(__asan_region_is_poisoned(b, kBlock), nullptr);
        Hw::Free(b);
        EXPECT_NE(__asan_region_is_poisoned(b, kBlock), nullptr);
    }
    Hw::SetThreadSlot(3);
    void* again = heap.Alloc(kBlock, kAlign, Hw::kAllocNormal);
    ASSERT_NE(std::find(blocks.begin(), blocks.end(), again), blocks.end());
    EXPECT_EQ(__asan_region_is_poisoned(again, kBlock), nullptr);
    Hw::Free(again);
}
#endif

// Threads of their own slots make and free blocks of the size while one
// more frees the ones they hand it: every block handed out is zero and no
// other thread's, and the heap's list stays whole.
TEST(HwHeapSlotCache, ThreadsMakeWhileAnotherFrees)
{
    Hw::cHeapSystem root;
    ASSERT_EQ(root.Create(16 << 20), 1);
    cHeapSlotCache heap;
    ASSERT_EQ(heap.Create(4 << 20, &root), 1);
    heap.SetCachedSize(kBlock, kAlign);
    constexpr int kMakers = 4, kRounds = 400, kPerRound = 6;
    std::mutex handedLock;
    std::vector<void*> handed;
    std::atomic<int> makersLeft{kMakers}, bad{0};
    std::thread freer([&] {
        for (;;) {
            const bool last = makersLeft.load() == 0;
            std::vector<void*> now;
            {
                const std::lock_guard<std::mutex> hold(handedLock);
                now.swap(handed);
            }
            for (void* b : now)
                Hw::Free(b);
            if (last)
                return;
            std::this_thread::yield();
        }
    });
    std::vector<std::thread> makers;
    for (int t = 0; t < kMakers; ++t) {
        makers.emplace_back([&, t] {
            Hw::SetThreadSlot(t);
            const auto mark = static_cast<unsigned char>(t + 1);
            for (int r = 0; r < kRounds; ++r) {
                void* mine[kPerRound];
                for (void*& b : mine) {
                    b = heap.Alloc(kBlock, kAlign, Hw::kAllocNormal);
                    if (b == nullptr || !AllZero(b, kBlock))
                        bad.fetch_add(1);
                    else
                        std::memset(b, mark, kBlock);
                }
                for (int i = 0; i < kPerRound; ++i) {
                    if (mine[i] == nullptr)
                        continue;
                    if (static_cast<unsigned char*>(mine[i])[kBlock - 1] != mark)
                        bad.fetch_add(1);
                    // Half back at once, half to the freeing thread.
                    if (i % 2 == 0) {
                        Hw::Free(mine[i]);
                    } else {
                        const std::lock_guard<std::mutex> hold(handedLock);
                        handed.push_back(mine[i]);
                    }
                }
            }
            makersLeft.fetch_sub(1);
        });
    }
    for (std::thread& t : makers)
        t.join();
    freer.join();
    EXPECT_EQ(bad.load(), 0);
    heap.FlushCaches();
    EXPECT_EQ(heap.NextUsedBlock(nullptr), nullptr);
    EXPECT_TRUE(heap.CheckInvariants());
}

} // namespace slotcache
} // namespace
