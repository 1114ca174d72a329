/*
 * Tests the per-frame list of sound records and the panning of a sound over four speakers. An
 * added record waits until SoundListFrameEnd takes it in; SoundListUpdate then updates the listed
 * records, and the frame end steps them and deletes those that report being finished. TestRecord
 * finishes after a chosen number of steps and counts the calls it gets in a Counters object
 * outside the list heap, so deletions can be checked once the records are gone. The list must be
 * started on a parent heap before a record is created.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/sound/SoundPlayerList.h"

namespace {

struct Counters {
    std::atomic<int> updates{0};
    std::atomic<int> steps{0};
    std::atomic<int> released{0};
    std::atomic<int> deleted{0};
};

// A record lives for a fixed number of state steps: with life 1, the first step brings life_ to 0
// and IsFreed turns true. The Counters object is held by reference and must outlive the record,
// whose destructor writes to it.
class TestRecord final : public cSoundListRecord {
public:
    TestRecord(Counters& c, int life = 1000) : c_(c), life_(life) {}
    ~TestRecord() override { ++c_.deleted; }
    void Update() override
    {
        ++updates;
        ++c_.updates;
    }
    void StateStep() override
    {
        ++c_.steps;
        --life_;
    }
    bool IsFreed() const override { return life_ <= 0; }
    void FreeParts() override { ++c_.released; }

    int updates = 0;

private:
    Counters& c_;
    int life_;
};

class SoundListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(root.Create(1 << 20), 1);
        ASSERT_EQ(SoundListStartup(kSoundListHeapSize, &root), 1);
    }
    // Every record lives at most 1000 frame ends.
    void TearDown() override
    {
        // Drains the list before the shutdown, while the counters and the root heap still exist.
        // The count matches the default life of 1000, so a test that adds a longer-lived record
        // must raise it.
        for (int i = 0; i < 1000; ++i)
            SoundListFrameEnd();
        SoundListShutdown();
    }
    Hw::cHeapSystem root;
    Counters c;
};

TEST_F(SoundListTest, RecordAddedDuringAFrameIsUpdatedFromTheNextFrame)
{
    auto* a = new TestRecord(c);
    SoundListAdd(a);
    SoundListUpdate();
    // Reading the record through the raw pointer is fine here because its life of 1000 is far from
    // used up.
    EXPECT_EQ(a->updates, 0) << "still pending";
    SoundListFrameEnd();
    SoundListUpdate();
    EXPECT_EQ(a->updates, 1);
    auto* b = new TestRecord(c);
    SoundListAdd(b);
    SoundListUpdate();
    EXPECT_EQ(a->updates, 2);
    EXPECT_EQ(b->updates, 0);
    SoundListFrameEnd();
    SoundListUpdate();
    EXPECT_EQ(a->updates, 3);
    EXPECT_EQ(b->updates, 1);
    EXPECT_EQ(c.deleted, 0);
}

TEST_F(SoundListTest, PurgeUnlinksFinishedRecordsAnywhereInTheList)
{
    // Lives of 1 end at the first frame end; the pattern puts them at the
    // head, in the middle and at the tail.
    const int lives[] = {1, 5, 1, 5, 1};
    std::vector<TestRecord*> records;
    for (int life : lives) {
        records.push_back(new TestRecord(c, life));
        SoundListAdd(records.back());
    }
    // One frame end takes in the pending records and also steps them, so lives of 1 are deleted at
    // once and lives of 5 drop to 4.
    SoundListFrameEnd();
    EXPECT_EQ(c.deleted, 3);
    EXPECT_EQ(c.released, 3);
    SoundListUpdate();
    EXPECT_EQ(c.updates, 2);
    // Just entries 1 and 3 may still be read; the other three pointers refer to deleted records.
    EXPECT_EQ(records[1]->updates, 1);
    EXPECT_EQ(records[3]->updates, 1);

    // The tail moved back to a kept record: a new record still joins the walk.
    auto* late = new TestRecord(c, 5);
    SoundListAdd(late);
    SoundListFrameEnd();
    SoundListUpdate();
    EXPECT_EQ(late->updates, 1);
}

TEST_F(SoundListTest, AllFinishedLeavesAnEmptyListThatTakesNewRecords)
{
    for (int i = 0; i < 3; ++i)
        SoundListAdd(new TestRecord(c, 1));
    SoundListFrameEnd();
    EXPECT_EQ(c.deleted, 3);
    SoundListUpdate();
    EXPECT_EQ(c.updates, 0);
    // Joining after the list has emptied shows that no link to a deleted record was kept as the
    // tail.
    auto* next = new TestRecord(c, 1);
    SoundListAdd(next);
    SoundListFrameEnd();
    EXPECT_EQ(c.deleted, 4);
    SoundListUpdate();
    EXPECT_EQ(c.updates, 0);
}

TEST_F(SoundListTest, UpdateTimeIsSavedAtFrameEnd)
{
    SoundListAdd(new TestRecord(c));
    SoundListFrameEnd();
    const float before = SoundListLastUpdateTime();
    // The time of an update is published at the next frame end, so a reader sees the same value
    // throughout a frame.
    SoundListUpdate();
    EXPECT_EQ(SoundListLastUpdateTime(), before);
    SoundListFrameEnd();
    EXPECT_GT(SoundListLastUpdateTime(), 0.0f);
}

TEST_F(SoundListTest, RecordsAddedFromWorkersWhileTheFrameEnds)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&] {
            // The workers spin until go is set, so that their adds overlap with one another and
            // with the frame loop.
            while (!go) {
            }
            for (int i = 0; i < kPerThread; ++i)
                SoundListAdd(new TestRecord(c, 1));
        });
    go = true;
    for (int frame = 0; frame < 200; ++frame) {
        SoundListUpdate();
        SoundListFrameEnd();
    }
    for (auto& w : workers)
        w.join();
    // Records added after the loop's last frame end are still pending. With the workers joined,
    // one more frame end takes in and deletes the rest, for 4 * 500 = 2000 in all.
    SoundListFrameEnd();
    EXPECT_EQ(c.deleted, kThreads * kPerThread) << "no record lost by a racing append";
}

TEST_F(SoundListTest, RecordsLiveInTheListHeap)
{
    auto* record = new TestRecord(c, 1);
    ASSERT_NE(record, nullptr);
    // Creating a record with new takes its memory from the list heap, with no heap named at the
    // call.
    EXPECT_EQ(Hw::OwnerOf(record), SoundListGetHeap());
    const std::size_t used = SoundListGetHeap()->GetUsedSize();
    EXPECT_GT(used, 0u);
    SoundListAdd(record);
    SoundListFrameEnd();
    // Back to zero, so the deletion returned the memory to this heap and the list keeps nothing of
    // its own there.
    EXPECT_EQ(SoundListGetHeap()->GetUsedSize(), 0u);
}

// Does not use the fixture, since the list heap must be absent. The shutdown in the fixture's
// TearDown matters here: a heap left over would let the record be created.
TEST(SoundListStartup, FailsWithoutAParentHeap)
{
    Hw::cDebugCapture capture;
    EXPECT_EQ(SoundListStartup(kSoundListHeapSize, nullptr), 0);
    EXPECT_TRUE(capture.Contains("heap"));
    Counters c;
    // The allocation gives null instead of throwing, and in that case the constructor is not run.
    EXPECT_EQ(new TestRecord(c), nullptr) << "no list heap, no record";
}

struct GainCase {
    float angle, amount;
    float left, right, surroundLeft, surroundRight;
};

TEST(QuadPan, Table)
{
    const float h = std::sqrt(0.5f);
    // Angles are in degrees, positive to the right, with speakers at 30 and 120 on either side.
    // Power is shared linearly between the two neighbours and the gain is its square root: 90 lies
    // 60 of the 90 degrees from front to surround, so the powers are 1/3 and 2/3. The amount
    // blends with an even quarter each: at angle 0 and amount 0.5, each front gets 0.5 * 0.5 + 0.5
    // * 0.25 = 0.375 and each surround 0.125.
    const GainCase cases[] = {
        {0, 1, h, h, 0, 0},
        {90, 1, 0, std::sqrt(1.0f / 3.0f), 0, std::sqrt(2.0f / 3.0f)},
        {-90, 1, std::sqrt(1.0f / 3.0f), 0, std::sqrt(2.0f / 3.0f), 0},
        {180, 1, 0, 0, h, h},
        {-180, 1, 0, 0, h, h},
        {30, 1, 0, 1, 0, 0},
        {-30, 1, 1, 0, 0, 0},
        {120, 1, 0, 0, 0, 1},
        {-120, 1, 0, 0, 1, 0},
        {45, 0, 0.5f, 0.5f, 0.5f, 0.5f},
        {0, 0.5f, std::sqrt(0.375f), std::sqrt(0.375f), std::sqrt(0.125f), std::sqrt(0.125f)},
        {720, 1, h, h, 0, 0},
    };
    for (const GainCase& g : cases) {
        // The 7 and 8 are markers in the two channels that panning must not write, and so they are
        // compared exactly.
        float out[6] = {0, 0, 7, 8, 0, 0};
        QuadPan(out, g.angle, g.amount);
        SCOPED_TRACE(::testing::Message() << "angle " << g.angle << " amount " << g.amount);
        EXPECT_NEAR(out[0], g.left, 1e-6f);
        EXPECT_NEAR(out[1], g.right, 1e-6f);
        EXPECT_EQ(out[2], 7.0f) << "centre left as it was";
        EXPECT_EQ(out[3], 8.0f) << "low-frequency left as it was";
        EXPECT_NEAR(out[4], g.surroundLeft, 1e-6f);
        EXPECT_NEAR(out[5], g.surroundRight, 1e-6f);
    }
}

TEST(QuadPan, AnglesWrapByWholeTurns)
{
    float a[6] = {}, b[6] = {};
    // -200 + 360 is 160, so both calls describe the same direction, a third of the way from the
    // right surround to the left one.
    QuadPan(a, -200.0f, 1.0f);
    QuadPan(b, 160.0f, 1.0f);
    for (int i : {0, 1, 4, 5})
        EXPECT_NEAR(a[i], b[i], 1e-6f);
}

} // namespace
