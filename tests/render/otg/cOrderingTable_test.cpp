/*
 * Tests the ordering table and its node pool directly, without the manager. An entry takes a node
 * from the pool and joins a bucket of the half being filled; after both objects flip, Draw walks
 * that half from bucket 0 upwards. The fixture keeps the sizes tiny so that a few entries use up a
 * sub-list. Owner tests add OrderDrawn between flip and draw, and the last tests cover refused and
 * failed creation.
 */
#include "render/cOrderingTable.h"

#include "OrderingTestSupport.h"
#include "hw/memory/HwHeapVariable.h"

namespace {

struct TableTest : HeapTest {
    void SetUp() override
    {
        HeapTest::SetUp();
        // The pool comes first because the table is created on it. There are five sub-lists, but
        // this single thread uses only sub-list 0.
        ASSERT_EQ(pool.Create(kNodes, 5, &heap), 1);
        ASSERT_EQ(table.Create(kBuckets, 5, &pool, &heap, nullptr), 1);
    }
    // Table and pool flip as a pair, since the half to be drawn uses nodes that the pool handed
    // out in the same frame.
    void NextFrame()
    {
        table.Flip();
        pool.Flip();
    }
    std::vector<int> Drawn()
    {
        log.ids.clear();
        table.Draw();
        return log.ids;
    }

    static constexpr std::uint32_t kNodes = 8;
    static constexpr std::uint32_t kBuckets = 4;
    // Declared before the table, so it is destroyed after it; the heap in the base class outlives
    // both.
    Hw::cOrderingNodePool pool;
    Hw::cOrderingTable table;
    cDrawLog log;
    cItemSet set{&log, 16};
    std::vector<cLogItem>& items = set.items;
};

TEST_F(TableTest, EntriesOfOneFrameDrawAfterTheNextFlipBucketsFirstThenEntryOrder)
{
    ASSERT_EQ(table.Entry(&items[0], 2), 1);
    ASSERT_EQ(table.Entry(&items[1], 0), 1);
    ASSERT_EQ(table.Entry(&items[2], 2), 1);
    ASSERT_EQ(table.Entry(&items[3], 3), 1);
    ASSERT_EQ(table.Entry(&items[4], 0), 1);
    EXPECT_TRUE(Drawn().empty()) << "nothing is drawn before the flip";

    NextFrame();
    ASSERT_EQ(table.Entry(&items[9], 0), 1); // next frame's entry
    // Bucket 0 holds 1 and 4, bucket 2 holds 0 and 2, bucket 3 holds 3. Item 9 is in the other
    // half and must not show yet.
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 4, 0, 2, 3}));
    EXPECT_EQ(Drawn(), (std::vector<int>{1, 4, 0, 2, 3})) << "drawing does not consume";

    NextFrame();
    EXPECT_EQ(Drawn(), std::vector<int>{9});
    // This brings back the half that held items 0 to 4, so it also shows that the half was emptied
    // before its reuse.
    NextFrame();
    EXPECT_TRUE(Drawn().empty()) << "a flip starts the new half empty";
}

TEST_F(TableTest, RefusesBadEntriesAndAUsedUpSubList)
{
    EXPECT_EQ(table.Entry(nullptr, 0), 0);
    EXPECT_EQ(table.Entry(&items[0], kBuckets), 0);
    EXPECT_EQ(table.Entry(&items[0], 0xFFFFFFFFu), 0);
    // The refused calls above took no node: this entry and the seven below make exactly kNodes.
    EXPECT_EQ(table.Entry(&items[1], kBuckets - 1), 1);
    for (std::uint32_t i = 1; i < kNodes; ++i)
        ASSERT_EQ(table.Entry(&items[1 + i], 0), 1);
    EXPECT_EQ(pool.GetUseCount(0), kNodes);
    EXPECT_EQ(table.Entry(&items[15], 0), 0) << "entry past the pool's capacity";

    NextFrame();
    const std::vector<int> drawn = Drawn();
    // Item 1 was entered first but sits in the last bucket, so it draws after the seven in bucket
    // 0.
    EXPECT_EQ(drawn, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 1}));
    EXPECT_EQ(pool.GetUseCount(0), 0u);
    EXPECT_EQ(table.Entry(&items[15], 0), 1) << "the next frame has nodes again";
}

TEST_F(TableTest, ResetStartsThePoolOverWithoutToggling)
{
    ASSERT_EQ(table.Entry(&items[0], 0), 1);
    // No Flip comes between the entry and the count, so the 0 is due to Reset alone.
    pool.Reset();
    EXPECT_EQ(pool.GetUseCount(0), 0u);
}

TEST_F(TableTest, CreatingTwiceFailsAndLeavesTheTableReleased)
{
    // A second Create does not keep the existing table: it fails and releases it, and only then
    // can a further Create succeed.
    EXPECT_EQ(table.Create(kBuckets, 5, &pool, &heap, nullptr), 0);
    EXPECT_EQ(table.GetBucketCount(), 0u);
    EXPECT_EQ(table.Entry(&items[0], 0), 0);
    table.Flip();
    table.Draw(); // released: nothing to walk
    EXPECT_EQ(table.Create(kBuckets, 5, &pool, &heap, nullptr), 1);
}

// Entries of one thread under owners: after the flips, ordering the drawn
// half puts, in each bucket, the entries of no owner first (in entry order),
// then each owner's by serial, in its entry order, an owner's later entries
// after its earlier ones whatever came between.
TEST_F(TableTest, OrderingTheDrawnHalfPutsNoOwnerFirstThenOwnersBySerial)
{
    // The number is the serial, so entries of a draw before those of b within a bucket.
    Hw::cEntryOwner a{3}, b{7};
    const struct {
        Hw::cEntryOwner* owner;
        std::uint32_t bucket;
    } entries[] = {{&b, 1}, {nullptr, 1}, {&a, 1}, {&a, 0}, {&b, 1}, {nullptr, 1}, {&a, 3}, {&b, 3}};
    int id = 0;
    for (const auto& e : entries) {
        // The owner stays set until it is changed, so it has to be cleared after the loop or later
        // entries would count as the last owner's.
        Hw::cOrderingTable::SetEntryOwner(e.owner);
        ASSERT_EQ(table.Entry(&items[id++], e.bucket), 1);
    }
    Hw::cOrderingTable::SetEntryOwner(nullptr);
    EXPECT_EQ(Hw::cOrderingTable::GetEntryOwner(), nullptr);
    NextFrame();
    EXPECT_EQ(Drawn(), (std::vector<int>{3, 0, 1, 2, 4, 5, 6, 7})) << "the walk before ordering: entry order";
    Hw::cOrderingTable::OrderDrawn(pool);
    // In bucket 1 the entry order 0, 1, 2, 4, 5 becomes 1, 5 (no owner), 2 (serial 3), 0, 4
    // (serial 7). Buckets are never mixed: 3 stays first, 6 and 7 last.
    EXPECT_EQ(Drawn(), (std::vector<int>{3, 1, 5, 2, 0, 4, 6, 7}));
    Hw::cOrderingTable::OrderDrawn(pool);
    EXPECT_EQ(Drawn(), (std::vector<int>{3, 1, 5, 2, 0, 4, 6, 7})) << "ordering twice changes nothing";

    // The next fill counts each owner's entries from 0 again.
    Hw::cOrderingTable::SetEntryOwner(&b);
    ASSERT_EQ(table.Entry(&items[10], 2), 1);
    // Owner b made three entries in the previous fill, so a count of 1 shows that it started over.
    EXPECT_EQ(b.entries, 1u);
    Hw::cOrderingTable::SetEntryOwner(&a);
    ASSERT_EQ(table.Entry(&items[11], 2), 1);
    Hw::cOrderingTable::SetEntryOwner(nullptr);
    NextFrame();
    Hw::cOrderingTable::OrderDrawn(pool);
    // Item 10 was entered first, but its owner has the higher serial.
    EXPECT_EQ(Drawn(), (std::vector<int>{11, 10}));
    NextFrame();
    // Ordering a half without entries must work too.
    Hw::cOrderingTable::OrderDrawn(pool);
    EXPECT_TRUE(Drawn().empty());
}

struct BadCreate {
    const char* what;
    std::uint32_t buckets;
    std::uint32_t subLists;
    bool withPool;
};

TEST_F(HeapTest, CreateRefusesOutOfRangeCounts)
{
    Hw::cOrderingNodePool pool;
    ASSERT_EQ(pool.Create(4, 3, &heap), 1);
    // The pool has three sub-lists. In the size case 0x40000000 * 3 is 0xC0000000, which still
    // fits 32 bits as a count, so the check has to look at the size in bytes.
    const BadCreate cases[] = {
        {"no buckets", 0, 3, true},
        {"no sub-lists", 4, 0, true},
        {"more sub-lists than the pool", 4, 4, true},
        {"more sub-lists than a table holds", 4, 7, true},
        {"size over 32 bits", 0x40000000u, 3, true},
        {"no pool", 4, 3, false},
    };
    for (const BadCreate& c : cases) {
        // A new table for each case, so that no case depends on the state an earlier one left.
        Hw::cOrderingTable table;
        EXPECT_EQ(table.Create(c.buckets, c.subLists, c.withPool ? &pool : nullptr, &heap, nullptr), 0) << c.what;
        EXPECT_EQ(table.GetBucketCount(), 0u) << c.what;
    }
    Hw::cOrderingNodePool again;
    EXPECT_EQ(again.Create(4, 7, &heap), 0);
    // As with the table, creating a live pool again fails and also releases it.
    EXPECT_EQ(pool.Create(4, 3, &heap), 0) << "already created";
    EXPECT_EQ(pool.GetCapacity(), 0u) << "and released";
}

TEST_F(HeapTest, AFailedAllocationReleasesTheTable)
{
    Hw::cHeapVariable small;
    ASSERT_EQ(small.Create(120 << 10, &heap), 1); // one half of 1024 x 5 buckets only
    const std::size_t before = small.GetUsedSize();
    Hw::cOrderingNodePool pool;
    // The pool comes from the large heap, so that the allocation failing on the small one is the
    // table's own.
    ASSERT_EQ(pool.Create(4, 5, &heap), 1);
    Hw::cOrderingTable table;
    EXPECT_EQ(table.Create(1024, 5, &pool, &small, nullptr), 0);
    EXPECT_EQ(small.GetUsedSize(), before);
    // Half the buckets let both halves fit, and the same table object is usable again after its
    // failure.
    EXPECT_EQ(table.Create(512, 5, &pool, &small, nullptr), 1);
}

} // namespace
