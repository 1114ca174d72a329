/*
 * Checks the static OTGManager through its public calls: which table a number leads to, which
 * entries are refused, and in what order items draw. Items write their id to a shared log when
 * drawn, so a typical test enters items, calls Update to make that fill the drawn one, and
 * compares the log. ManagerTest starts the manager on a new heap for each test and cleans it up
 * afterwards; the last two tests start it themselves to make startup fail.
 */
#include "render/OTGManager.h"

#include "OrderingTestSupport.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapVariable.h"
#include "render/cOrderingTable.h"

#include <cmath>
#include <limits>

namespace {

// What TestEye reports. Tests change both values, so SetUp puts them back each time.
D3DXVECTOR3 gEye{};
bool gHasCamera = true;

// Writes the eye even when it reports no camera, so the result and not the output tells whether
// there is one.
bool TestEye(D3DXVECTOR3* eye)
{
    *eye = gEye;
    return gHasCamera;
}

struct ManagerTest : HeapTest {
    void SetUp() override
    {
        HeapTest::SetUp();
        // Without a job manager every entry here comes from the test's own thread and lands in
        // sub-list 0.
        ASSERT_EQ(OTGManager::Startup(nullptr, &heap), 1);
        gEye = {};
        gHasCamera = true;
        OTGManager::SetEyeSource(TestEye);
    }
    void TearDown() override
    {
        OTGManager::SetEyeSource(nullptr);
        // Must run while the fixture's heap still exists, since the tables were allocated from it.
        OTGManager::Cleanup();
    }
    // Draw log of the table mapped to `number` after one Update.
    std::vector<int> DrawnAfterUpdate(int number)
    {
        // Entries become drawable only at this flip. The call therefore also moves the manager on
        // by a frame, and a second call shows only what was entered since the first.
        OTGManager::Update();
        log.ids.clear();
        OTGManager::GetTable(number)->Draw();
        return log.ids;
    }
    // Compares table pointers, so the answer follows the mapping in force at the call; -1 means no
    // table matched.
    int TableIndexOf(int number)
    {
        for (int t = 0; t < OTGManager::kTableCount; ++t)
            if (OTGManager::GetTableByIndex(t) == OTGManager::GetTable(number))
                return t;
        return -1;
    }

    // Declared before the set, whose items keep a pointer to it. Item i logs id i.
    cDrawLog log;
    cItemSet set{&log, 8};
    std::vector<cLogItem>& items = set.items;
};

struct MappingCase {
    int number;
    int table;
    std::uint32_t buckets;
};

TEST_F(ManagerTest, NumbersMapToTablesAsTheDefaultMappingSays)
{
    // Number and index agree in the cases up to 115. Number 116 then goes to index 126, 117 to 122
    // sit one index lower (117 is table 116), 123 agrees again, 124 is table 122 and 125 is table
    // 127.
    const MappingCase cases[] = {
        {0, 0, 5},       {95, 95, 5},     {96, 96, 5},     {105, 105, 5},   {106, 106, 32},  {107, 107, 10},
        {108, 108, 10},  {109, 109, 128}, {110, 110, 128}, {111, 111, 128}, {112, 112, 32},  {113, 113, 32},
        {114, 114, 32},  {115, 115, 1024}, {116, 126, 8},  {117, 116, 128}, {118, 117, 5},   {119, 118, 16},
        {120, 119, 1},   {121, 120, 256}, {122, 121, 256}, {123, 123, 2},   {124, 122, 16},  {125, 127, 4},
    };
    for (const MappingCase& c : cases) {
        EXPECT_EQ(TableIndexOf(c.number), c.table) << "number " << c.number;
        EXPECT_EQ(OTGManager::GetBucketCount(c.number), c.buckets) << "number " << c.number;
    }
    // The spares have as many buckets as tables 111 and 115, so a bucket that is valid under one
    // mapping stays valid under the other.
    EXPECT_EQ(OTGManager::GetTableByIndex(124)->GetBucketCount(), 128u);
    EXPECT_EQ(OTGManager::GetTableByIndex(125)->GetBucketCount(), 1024u);
}

TEST_F(ManagerTest, AlternateMappingSendsOnly111And115ToTheSparesUntilTheNextUpdate)
{
    OTGManager::SetAlternateMapping();
    EXPECT_EQ(TableIndexOf(111), 124);
    EXPECT_EQ(TableIndexOf(115), 125);
    EXPECT_EQ(TableIndexOf(109), 109);
    EXPECT_EQ(TableIndexOf(110), 110);
    EXPECT_EQ(TableIndexOf(114), 114);
    EXPECT_EQ(TableIndexOf(116), 126);
    // The number is resolved when the entry is made. Going back to the default mapping does not
    // move the item, so below it is looked for by index 124 and not by number 111.
    ASSERT_EQ(OTGManager::Entry(&items[0], 111, 0), 1);
    OTGManager::ResetMapping();
    EXPECT_EQ(TableIndexOf(111), 111);
    OTGManager::Update();
    log.ids.clear();
    OTGManager::GetTableByIndex(124)->Draw();
    EXPECT_EQ(log.ids, std::vector<int>{0}) << "the entry went to the spare";
    // Set again because ResetMapping has already restored the default; otherwise Update would have
    // nothing to undo.
    OTGManager::SetAlternateMapping();
    OTGManager::Update();
    EXPECT_EQ(TableIndexOf(115), 115) << "Update restores the default mapping";
}

// The object system's deferred entry lists start again at each Update and
// at ResetTables; going back from the alternate mapping keeps them.
TEST_F(ManagerTest, OnlyTheFlipsResetTheDeferredEntryLists)
{
    // Static so that the lambda can count without a capture. The value would survive a repeated
    // run, hence the assignment of 0 below.
    static int resets = 0;
    OTGManager::cDeferredDrawHooks hooks;
    hooks.reset = [] { ++resets; };
    OTGManager::SetDeferredDrawHooks(hooks);
    resets = 0;
    OTGManager::SetAlternateMapping();
    OTGManager::ResetMapping();
    EXPECT_EQ(resets, 0);
    OTGManager::Update();
    EXPECT_EQ(resets, 1);
    OTGManager::ResetTables();
    EXPECT_EQ(resets, 2);
    // Empty hooks replace the lambda, so later tests no longer call it.
    OTGManager::SetDeferredDrawHooks(OTGManager::cDeferredDrawHooks{});
}

TEST_F(ManagerTest, EntryRefusesNumbersOutsideTheTables)
{
    Hw::cDebugCapture capture;
    // Indices 126 and 127 do exist as tables, so a number has to be checked against the range of
    // numbers, which ends at 125.
    for (int number : {126, 127, 200, -1, std::numeric_limits<int>::min()})
        EXPECT_EQ(OTGManager::Entry(&items[0], number, 0), 0) << number;
    EXPECT_TRUE(capture.Contains("範囲外"));
    EXPECT_EQ(OTGManager::GetBucketCount(126), 0u);
    EXPECT_EQ(OTGManager::Entry(&items[0], 125, 4), 0) << "bucket count of table 125";
    EXPECT_EQ(OTGManager::Entry(&items[0], 125, 3), 1);
}

TEST_F(ManagerTest, ItemsDrawInTheFrameAfterTheirEntryBucketThenSubListThenEntry)
{
    ASSERT_EQ(OTGManager::Entry(&items[0], 121, 7), 1);
    ASSERT_EQ(OTGManager::Entry(&items[1], 121, 3), 1);
    ASSERT_EQ(OTGManager::Entry(&items[2], 121, 7), 1);
    log.ids.clear();
    OTGManager::Draw();
    EXPECT_TRUE(log.ids.empty()) << "not drawn in the frame of the entry";
    OTGManager::Update();
    // Made after the flip, this entry goes into the other half: the Draw below still shows only
    // the earlier three, bucket 3 before bucket 7, and item 3 waits for the next Update.
    ASSERT_EQ(OTGManager::Entry(&items[3], 121, 0), 1); // frame N+1
    log.ids.clear();
    OTGManager::Draw();
    EXPECT_EQ(log.ids, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(DrawnAfterUpdate(121), std::vector<int>{3});
}

TEST_F(ManagerTest, EntriesMadeTogetherDrawAsEnteredOneByOneAndReleaseTheSharedGuard)
{
    Hw::cDebugCapture capture;
    // Three of the eight are bad: number 200, bucket 256 of a table with 256 buckets, and the null
    // item. A bad request does not stop those after it.
    const OTGManager::cEntryRequest requests[] = {
        {&items[0], 121, 7}, {&items[1], 121, 3}, {&items[2], 200, 0}, {&items[3], 121, 7},
        {&items[4], 121, 256}, {&items[5], 120, 0}, {nullptr, 121, 0}, {&items[6], 121, 3},
    };
    EXPECT_EQ(OTGManager::EntryAll(requests, 8), 5) << "a bad number, bucket or item is left out";
    EXPECT_TRUE(capture.Contains("範囲外"));
    EXPECT_EQ(OTGManager::EntryAll(requests, 0), 0);
    // The guard is free again: a plain entry on this thread does not wait.
    ASSERT_EQ(OTGManager::Entry(&items[7], 121, 0), 1);
    OTGManager::Update();
    log.ids.clear();
    OTGManager::GetTable(121)->Draw();
    // Bucket 0 holds 7, bucket 3 holds 1 and 6, bucket 7 holds 0 and 3. Item 7 was entered last
    // but has the lowest bucket.
    EXPECT_EQ(log.ids, (std::vector<int>{7, 1, 6, 0, 3}));
    log.ids.clear();
    OTGManager::GetTable(120)->Draw();
    EXPECT_EQ(log.ids, std::vector<int>{5});
}

TEST_F(ManagerTest, TheDistanceBucketIsTheOneEntryByDistanceTakes)
{
    gEye = {5.0f, 0.0f, -7.0f};
    for (const float distance : {0.0f, 0.15f, 50.0f, 102.3f, 1e30f}) {
        std::uint32_t bucket = 0;
        const D3DXVECTOR3 position{5.0f, distance, -7.0f};
        ASSERT_TRUE(OTGManager::DistanceBucket(position, 3, &bucket));
        // Items 1 and 2 use the computed bucket and item 0 goes in by distance between them. If
        // the two calculations disagreed, item 0 would draw first or last.
        ASSERT_EQ(OTGManager::Entry(&items[1], OTGManager::kDistanceNumber, bucket), 1);
        ASSERT_EQ(OTGManager::EntryByDistance(&items[0], position, 3), 1);
        ASSERT_EQ(OTGManager::Entry(&items[2], OTGManager::kDistanceNumber, bucket), 1);
        EXPECT_EQ(DrawnAfterUpdate(OTGManager::kDistanceNumber), (std::vector<int>{1, 0, 2})) << distance;
    }
    gHasCamera = false;
    // A marker value: a refused call must leave the output as it was.
    std::uint32_t bucket = 77;
    EXPECT_FALSE(OTGManager::DistanceBucket(D3DXVECTOR3{}, 0, &bucket));
    EXPECT_EQ(bucket, 77u);
}

TEST_F(ManagerTest, ResetTablesDropsTheFrameWithoutDrawingItLater)
{
    ASSERT_EQ(OTGManager::Entry(&items[0], 120, 0), 1);
    OTGManager::ResetTables();
    ASSERT_EQ(OTGManager::Entry(&items[1], 120, 0), 1);
    EXPECT_EQ(DrawnAfterUpdate(120), std::vector<int>{1});
}

TEST_F(ManagerTest, TheNodePoolIsSharedByAllTablesPerFrame)
{
    // The entries are spread over all numbers, so no single table takes them all; the next one
    // fails because the tables draw on one pool.
    for (std::uint32_t i = 0; i < OTGManager::kNodesPerSubList; ++i)
        ASSERT_EQ(OTGManager::Entry(&items[0], static_cast<int>(i % OTGManager::kNumberCount), 0), 1) << i;
    EXPECT_EQ(OTGManager::Entry(&items[1], 125, 0), 0) << "the 8,193rd entry of sub-list 0";
    OTGManager::Update();
    EXPECT_EQ(OTGManager::Entry(&items[1], 125, 0), 1);
}

struct DistanceCase {
    float distance;
    int base;
    std::uint32_t bucket;
};

TEST_F(ManagerTest, DistanceEntriesSortFarItemsIntoLowBucketsAndClamp)
{
    const float inf = std::numeric_limits<float>::infinity();
    // The values fit 1023 - base - 10 * distance, with the product cut to a whole number and the
    // result clamped to 0..1023: distance 10 and base 20 give 1023 - 20 - 100 = 903. Distance 1e30
    // with the lowest base still expects 1023, so the distance part has to be limited before the
    // base is applied.
    const DistanceCase cases[] = {
        {0.0f, 0, 1023},   {50.0f, 0, 523},     {102.3f, 0, 0},      {500.0f, 0, 0},
        {0.0f, -5, 1023},  {0.05f, 0, 1023},    {0.15f, 0, 1022},    {10.0f, 20, 903},
        {1e30f, 0, 0},     {inf, 0, 0},         {1e30f, -2147483647 - 1, 1023}, {0.0f, 2147483647, 0},
        {1e30f, 2147483647, 0}, {10.0f, -200, 1023},
    };
    // The eye shares x and z with every position below, which leaves y as the whole distance.
    gEye = {5.0f, 0.0f, -7.0f};
    for (const DistanceCase& c : cases) {
        // Markers 1 and 2 in the expected bucket around the entry: the entry
        // draws between them only when it landed in that bucket.
        const D3DXVECTOR3 position{5.0f, c.distance, -7.0f};
        ASSERT_EQ(OTGManager::Entry(&items[1], OTGManager::kDistanceNumber, c.bucket), 1);
        ASSERT_EQ(OTGManager::EntryByDistance(&items[0], position, c.base), 1);
        ASSERT_EQ(OTGManager::Entry(&items[2], OTGManager::kDistanceNumber, c.bucket), 1);
        EXPECT_EQ(DrawnAfterUpdate(OTGManager::kDistanceNumber), (std::vector<int>{1, 0, 2}))
            << "distance " << c.distance << " base " << c.base;
    }
    const D3DXVECTOR3 nanPosition{std::nanf(""), 0.0f, 0.0f};
    ASSERT_EQ(OTGManager::EntryByDistance(&items[0], nanPosition, 0), 1) << "a NaN distance counts as 0";
    // Distance 0 means bucket 1023, so a marker in 1022 has to draw before the NaN item although
    // it was entered later.
    ASSERT_EQ(OTGManager::Entry(&items[2], OTGManager::kDistanceNumber, 1022), 1);
    EXPECT_EQ(DrawnAfterUpdate(OTGManager::kDistanceNumber), (std::vector<int>{2, 0}));
}

TEST_F(ManagerTest, DistanceEntriesWithoutACameraAreRefused)
{
    gHasCamera = false;
    EXPECT_EQ(OTGManager::EntryByDistance(&items[0], D3DXVECTOR3{}, 0), 0);
    // A missing source has to be refused in the same way as a source that reports no camera.
    OTGManager::SetEyeSource(nullptr);
    EXPECT_EQ(OTGManager::EntryByDistance(&items[0], D3DXVECTOR3{}, 0), 0);
}

TEST_F(ManagerTest, OverlayAndDebugEntriesGoToTheirNumbers)
{
    // Entered first but drawn after item 1, which is in bucket 0 of the same table. The overlay
    // item belongs to number 116, so DrawSuspended does not log it.
    ASSERT_EQ(OTGManager::EnterDebug2D(&items[0]), 1);
    ASSERT_EQ(OTGManager::Entry(&items[1], 125, 0), 1);
    ASSERT_EQ(OTGManager::EnterOverlay3D(&items[2]), 1);
    OTGManager::Update();
    log.ids.clear();
    OTGManager::DrawSuspended();
    EXPECT_EQ(log.ids, (std::vector<int>{1, 0})) << "debug 2D is bucket 1 of 125";
    log.ids.clear();
    OTGManager::GetTable(116)->Draw();
    EXPECT_EQ(log.ids, std::vector<int>{2});
}

TEST(OTGManagerStartup, FailsWithoutAHeapAndRefusesEntriesUntilStarted)
{
    EXPECT_EQ(OTGManager::Startup(nullptr, nullptr), 0);
    cDrawLog log;
    cLogItem item(&log, 0);
    EXPECT_EQ(OTGManager::Entry(&item, 0, 0), 0);
    // With no tables, the frame calls and Cleanup must simply return.
    OTGManager::Update();
    OTGManager::Draw();
    OTGManager::Cleanup();
}

TEST_F(HeapTest, StartupOnAHeapTooSmallFailsAndReleasesEverything)
{
    Hw::cHeapVariable small;
    ASSERT_EQ(small.Create(1536 << 10, &heap), 1); // the pool fits, the tables do not
    // Taken after Create, so the comparison below covers only what Startup takes and gives back,
    // including the pool it had already allocated.
    const std::size_t before = small.GetUsedSize();
    EXPECT_EQ(OTGManager::Startup(nullptr, &small), 0);
    EXPECT_EQ(small.GetUsedSize(), before);
    EXPECT_EQ(OTGManager::GetTable(0), nullptr);
}

} // namespace
