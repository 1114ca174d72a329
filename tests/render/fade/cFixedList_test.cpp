// The pooled fixed-capacity list: a full pool refuses, the free list hands
// back the last erased node first, Reset, Clear and Destroy empty the list.

#include "hw/memory/HwHeapOs.h"
#include "render/cFixedList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// TearDown destroys the list before it looks at the heap, so a used size of 0 shows that the pool
// was returned, also when a test created the list twice. The list stores pointers; the elements
// themselves stay in the fixture's values array.
class FixedListTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(heap.Create(1 << 20), 1); }
    void TearDown() override
    {
        list.Destroy();
        EXPECT_EQ(heap.GetUsedSize(), 0u) << "the pool went back";
        heap.Destroy();
    }
    // Follows next from Begin to the sentinel at End and counts the steps, so a wrong link or a
    // stale count shows up in whichever test calls it.
    std::vector<int> Values() const
    {
        std::vector<int> seen;
        std::size_t steps = 0;
        for (cFixedList::cNode* n = list.Begin(); n != list.End(); n = n->next, ++steps)
            seen.push_back(*static_cast<int*>(n->value));
        EXPECT_EQ(steps, list.GetCount()) << "begin reaches end after `used` steps";
        return seen;
    }

    Hw::cHeapSystem heap;
    cFixedList list;
    int values[4] = {10, 11, 12, 13};
};

TEST_F(FixedListTest, CapacityOneRefusesTheSecondInsertAndReusesTheErasedNode)
{
    ASSERT_EQ(list.Create(1, &heap), 1);
    cFixedList::cNode* first = list.Insert(list.End(), &values[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(list.IsFull());
    EXPECT_EQ(list.Insert(list.End(), &values[1]), nullptr);
    EXPECT_EQ(Values(), (std::vector<int>{10})) << "a refused insert changes nothing";
    // Erase returns the node after the erased one, which here is the sentinel.
    EXPECT_EQ(list.Erase(first), list.End());
    EXPECT_EQ(list.Begin(), list.End());
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.Insert(list.End(), &values[1]), first) << "the erased node comes back";
}

TEST_F(FixedListTest, InsertAtBeginOfAnEmptyListIsBeginAndTheSentinelsPrev)
{
    ASSERT_EQ(list.Create(3, &heap), 1);
    EXPECT_EQ(list.End()->prev, nullptr) << "empty: no last node";
    // On an empty list Begin is the sentinel itself, so inserting before Begin and before End come
    // to the same thing.
    cFixedList::cNode* n = list.Insert(list.Begin(), &values[0]);
    EXPECT_EQ(list.Begin(), n);
    EXPECT_EQ(list.End()->prev, n);
    // The chain is not circular: the first node's prev is null, not the sentinel.
    EXPECT_EQ(n->prev, nullptr);
    list.Insert(list.Begin(), &values[1]);
    list.Insert(list.End(), &values[2]);
    EXPECT_EQ(Values(), (std::vector<int>{11, 10, 12}));
    EXPECT_EQ(list.Erase(list.Begin()), n) << "erasing begin moves begin on";
    EXPECT_EQ(list.Begin(), n);
    EXPECT_EQ(Values(), (std::vector<int>{10, 12}));
}

TEST_F(FixedListTest, TheFreeListIsLastInFirstOut)
{
    ASSERT_EQ(list.Create(4, &heap), 1);
    cFixedList::cNode* n[4];
    for (int i = 0; i < 4; ++i)
        n[i] = list.Insert(list.End(), &values[i]);
    // Node 1 is freed before node 3, so 3 is handed out first. Nodes 0 and 2 stay in use, which
    // leaves nothing for the third insert.
    list.Erase(n[1]);
    list.Erase(n[3]);
    EXPECT_EQ(n[1]->value, &values[1]) << "erase leaves the value";
    EXPECT_EQ(list.Insert(list.End(), &values[0]), n[3]);
    EXPECT_EQ(list.Insert(list.End(), &values[0]), n[1]);
    EXPECT_EQ(list.Insert(list.End(), &values[0]), nullptr);
}

TEST_F(FixedListTest, ResetEmptiesAFullListAndDestroyThenCreateStartsAfresh)
{
    ASSERT_EQ(list.Create(2, &heap), 1);
    EXPECT_EQ(list.Create(5, &heap), 0) << "a second create keeps the pool";
    EXPECT_EQ(list.GetCapacity(), 2u);
    list.Insert(list.End(), &values[0]);
    list.Insert(list.End(), &values[1]);
    // Reset keeps the pool, so two values fit again below without another Create.
    list.Reset();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.Begin(), list.End());
    EXPECT_EQ(values[0], 10) << "the elements are the caller's";
    EXPECT_NE(list.Insert(list.End(), &values[2]), nullptr);
    EXPECT_NE(list.Insert(list.End(), &values[3]), nullptr);
    EXPECT_EQ(Values(), (std::vector<int>{12, 13}));

    list.Destroy();
    EXPECT_FALSE(list.IsCreated());
    // The sentinel goes with the pool, so both ends are null; they are still equal, and a walk
    // from Begin to End stops at once.
    EXPECT_EQ(list.Begin(), nullptr);
    EXPECT_EQ(list.End(), nullptr);
    EXPECT_EQ(list.Insert(list.End(), &values[0]), nullptr) << "no pool: nothing inserts";
    // Only after Destroy does Create accept a new capacity; the Create(5) above was refused and
    // left the capacity at 2.
    ASSERT_EQ(list.Create(3, &heap), 1);
    EXPECT_EQ(list.GetCapacity(), 3u);
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.Begin(), list.End());
}

// Clear empties the list and gives its nodes back: the whole capacity
// inserts again, and a full pool cleared takes new values.
TEST_F(FixedListTest, ClearGivesTheListsNodesBackToTheFreeList)
{
    ASSERT_EQ(list.Create(3, &heap), 1);
    list.Clear();
    EXPECT_EQ(list.Begin(), list.End()) << "an empty list stays empty";
    list.Insert(list.End(), &values[0]);
    list.Insert(list.End(), &values[1]);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.Begin(), list.End());
    EXPECT_EQ(list.End()->prev, nullptr);
    // Two of the three nodes were in use before Clear. All three inserts succeed only if both came
    // back; otherwise just the one unused node would be left.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(list.Insert(list.End(), &values[i]), nullptr) << i;
    EXPECT_TRUE(list.IsFull());
    EXPECT_EQ(Values(), (std::vector<int>{10, 11, 12}));
    list.Clear();
    EXPECT_FALSE(list.IsFull());
    EXPECT_NE(list.Insert(list.Begin(), &values[3]), nullptr);
    EXPECT_EQ(Values(), (std::vector<int>{13}));
}

TEST_F(FixedListTest, ThePoolIsAlignedAndACapacityOfZeroIsRefused)
{
    // A refused Create leaves the list uncreated, so the valid call after these two still
    // succeeds.
    EXPECT_EQ(list.Create(0, &heap), 0);
    EXPECT_EQ(list.Create(4, nullptr), 0);
    ASSERT_EQ(list.Create(4, &heap), 1);
    cFixedList::cNode* n = list.Insert(list.End(), &values[0]);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(n) % 32, 0u) << "node 0 starts the 32-byte aligned pool";
}

} // namespace
