/*
 * Tests the chains of deferred draw entries and the per-thread pools that supply them. Append
 * takes an entry from the pool of the current thread slot and links it at the chain's end; once
 * the pool refuses one, the chain stays closed until Clear. The fixture gives the pools a heap,
 * which has to outlive them.
 */
#include "obj/DeferredDraw.h"

#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThreadSlot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct DeferredDrawTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_EQ(heap.Create(0x40000), 1);
        DeferredDrawPool::Init(&heap);
    }
    void TearDown() override
    {
        DeferredDrawPool::Free();
        heap.Destroy();
    }
    Hw::cHeapSystem heap;
};

// Made-up addresses, 16 bytes apart so that they differ; the tests only compare them and never
// look behind them.
cDrawItem* Item(int n)
{
    return reinterpret_cast<cDrawItem*>(static_cast<std::uintptr_t>(0x1000 + 16 * n));
}

TEST_F(DeferredDrawTest, AFullPoolStopsTheChainUntilItIsCleared)
{
    DeferredDrawChain chain;
    for (int i = 0; i < DeferredDrawPool::kEntriesPerPool; ++i)
        chain.Append(Item(i), 3, 1);
    EXPECT_EQ(DeferredDrawPool::Used(Hw::GetThreadSlot()), DeferredDrawPool::kEntriesPerPool);
    chain.Append(Item(999), 3, 1);
    int n = 0;
    for (DeferredDrawEntry* e = chain.first; e != nullptr; e = e->next, ++n)
        EXPECT_EQ(e->item, Item(n));
    EXPECT_EQ(n, DeferredDrawPool::kEntriesPerPool) << "the 513th entry is not made; the earlier ones stay";
    // Room in the pool is not enough: the chain remembers its refusal.
    DeferredDrawPool::Reset();
    chain.Append(Item(1), 3, 1);
    EXPECT_EQ(chain.first->item, Item(0)) << "a refused chain takes nothing until cleared";
    chain.Clear();
    chain.Append(Item(1), 3, 1);
    EXPECT_EQ(chain.first->item, Item(1));
    EXPECT_EQ(chain.first, chain.last);
}

TEST_F(DeferredDrawTest, EachThreadSlotFillsItsOwnPool)
{
    const int mine = Hw::GetThreadSlot();
    DeferredDrawChain a;
    a.Append(Item(1), 0, 0);
    // Switches the slot of the running thread, so one thread can fill two pools.
    Hw::SetThreadSlot(2);
    DeferredDrawChain b;
    b.Append(Item(2), 0, 0);
    b.Append(nullptr, 0, 0);
    EXPECT_EQ(DeferredDrawPool::Used(2), 2);
    Hw::SetThreadSlot(mine);
    EXPECT_EQ(DeferredDrawPool::Used(mine), 1);
    // Submitting with no ordering tables refuses the entries but empties the
    // chain; a null item is skipped.
    b.Submit();
    EXPECT_EQ(b.first, nullptr);
}

TEST(DeferredDrawPoolTest, WithoutBlocksEveryAddIsRefused)
{
    DeferredDrawPool::Init(nullptr);
    EXPECT_EQ(DeferredDrawPool::Add(Item(0), 0, 0), nullptr);
    DeferredDrawPool::Free();
}

} // namespace
