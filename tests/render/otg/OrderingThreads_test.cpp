// Entries from the "MoveJob" workers and from other threads at once.

#include "render/OTGManager.h"

#include "OrderingTestSupport.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/JobManager.h"
#include "hw/thread/ThreadTestSupport.h"
#include "render/cOrderingTable.h"

#include <algorithm>
#include <thread>

namespace {

constexpr int kWorkers = 5;
constexpr int kMoveJobCpus[] = {0, 2, 3, 1, 5};
constexpr int kPerWriter = 1000;
constexpr int kNumber = 121;
constexpr std::uint32_t kBucket = 9;
// Writers: the five workers, the kicking thread and one plain thread.
constexpr int kWriters = kWorkers + 2;

struct cWriterItems {
    cDrawLog* log;
    std::vector<cLogItem> items;
};

// Ids are writer * kPerWriter + entry number.
void EnterAll(cWriterItems& mine, int writer)
{
    for (int i = 0; i < kPerWriter; ++i) {
        mine.items[i] = cLogItem(mine.log, writer * kPerWriter + i);
        ASSERT_EQ(OTGManager::Entry(&mine.items[i], kNumber, kBucket), 1);
    }
}

struct ThreadsTest : ThreadTableTest {
    void SetUp() override
    {
        ThreadTableTest::SetUp();
        ASSERT_EQ(heap.Create(16 << 20), 1);
        ASSERT_EQ(workers.Startup(kWorkers, kMoveJobCpus, 0, nullptr, "MoveJob"), 1);
        ASSERT_EQ(OTGManager::Startup(&workers, &heap), 1);
        for (cWriterItems& w : writers)
            w = {&log, std::vector<cLogItem>(kPerWriter)};
    }
    void TearDown() override
    {
        OTGManager::Cleanup();
        workers.Shutdown();
        ThreadTableTest::TearDown();
    }

    static void WorkerJob(void*, void* data)
    {
        auto* self = static_cast<ThreadsTest*>(data);
        const int index = self->workers.GetWorkerIndex();
        EnterAll(self->writers[index], index);
    }

    Hw::cHeapSystem heap;
    JobManager workers;
    cDrawLog log;
    cWriterItems writers[kWriters];
};

TEST_F(ThreadsTest, WorkersKeepTheirOwnSubListsAndTheSharedOneIsGuarded)
{
    workers.SetProcess(WorkerJob, this, -1);
    ASSERT_EQ(workers.Kick(kWorkers, JobManager::kKickNoWait), kWorkers);
    // Beside worker 0, two more writers of sub-list 0.
    std::thread plain([this] { EnterAll(writers[kWorkers + 1], kWorkers + 1); });
    EnterAll(writers[kWorkers], kWorkers);
    plain.join();
    workers.Wait();

    OTGManager::Update();
    log.ids.clear();
    OTGManager::GetTable(kNumber)->Draw();
    ASSERT_EQ(log.ids.size(), std::size_t{kWriters * kPerWriter});

    // Sub-list 0 first: worker 0, the kicking thread and the plain thread,
    // interleaved, each in its own entry order.
    const std::size_t shared = 3 * kPerWriter;
    std::vector<int> last(kWriters, -1);
    for (std::size_t i = 0; i < shared; ++i) {
        const int writer = log.ids[i] / kPerWriter;
        ASSERT_TRUE(writer == 0 || writer >= kWorkers) << "writer " << writer << " in sub-list 0";
        ASSERT_GT(log.ids[i], last[writer]);
        last[writer] = log.ids[i];
    }
    // Then workers 1..4 one after the other, each in entry order.
    for (std::size_t i = shared; i < log.ids.size(); ++i)
        ASSERT_EQ(log.ids[i], static_cast<int>(kPerWriter + (i - shared))) << i;
}

// Owners whose entries the workers make, two kicks a frame: which worker
// runs which owner must not change the order drawn. Owner o (serial 10 - o)
// enters ids o * 10 + n: two in bucket 9 and one in bucket 3 in the first
// kick, one more in bucket 9 in the second. The kicking thread enters id 90
// (no owner) before the kicks, worker 0's job id 91 (no owner) in the first.
constexpr int kOwners = 6;

struct cOwnedFill {
    const JobManager* workers;
    cLogItem* items;
    Hw::cEntryOwner owners[kOwners];
    // The worker that runs owner o in each kick.
    const int (*assigned)[kOwners];
    int kick;
};

cLogItem* ItemOf(cLogItem* items, int id)
{
    return &items[id];
}

void EnterOwned(void*, void* data)
{
    auto* fill = static_cast<cOwnedFill*>(data);
    const int me = fill->workers->GetWorkerIndex();
    if (me == 0 && fill->kick == 0)
        OTGManager::Entry(ItemOf(fill->items, 91), kNumber, kBucket);
    for (int o = 0; o < kOwners; ++o) {
        if (fill->assigned[fill->kick][o] != me)
            continue;
        Hw::cOrderingTable::SetEntryOwner(&fill->owners[o]);
        if (fill->kick == 0) {
            OTGManager::Entry(ItemOf(fill->items, o * 10), kNumber, kBucket);
            OTGManager::Entry(ItemOf(fill->items, o * 10 + 1), kNumber, 3);
            OTGManager::Entry(ItemOf(fill->items, o * 10 + 2), kNumber, kBucket);
        } else {
            OTGManager::Entry(ItemOf(fill->items, o * 10 + 3), kNumber, kBucket);
        }
        Hw::cOrderingTable::SetEntryOwner(nullptr);
    }
}

TEST_F(ThreadsTest, WhicheverWorkerRunsAnOwnerItsEntriesDrawInTheOrderOfTheOwnersSerials)
{
    std::vector<cLogItem> items(100);
    for (int i = 0; i < 100; ++i)
        items[i] = cLogItem(&log, i);
    // Per case, the worker of each owner in kick 0 and kick 1.
    const int assignments[][2][kOwners] = {
        {{0, 1, 2, 3, 4, 0}, {4, 3, 2, 1, 0, 4}},
        {{4, 4, 3, 3, 2, 1}, {0, 1, 2, 3, 4, 4}},
        {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
        {{2, 1, 4, 0, 3, 1}, {2, 1, 4, 0, 3, 1}},
    };
    // Bucket 3 first, then 9: no owner (90, then 91), then serials 5 .. 10.
    std::vector<int> expected;
    for (int o = kOwners - 1; o >= 0; --o)
        expected.push_back(o * 10 + 1);
    expected.insert(expected.end(), {90, 91});
    for (int o = kOwners - 1; o >= 0; --o)
        expected.insert(expected.end(), {o * 10, o * 10 + 2, o * 10 + 3});
    for (const auto& assigned : assignments) {
        cOwnedFill fill{&workers, items.data(), {}, assigned, 0};
        for (int o = 0; o < kOwners; ++o)
            fill.owners[o].serial = static_cast<std::uint32_t>(10 - o);
        OTGManager::Entry(&items[90], kNumber, kBucket);
        workers.SetProcess(EnterOwned, &fill, -1);
        for (fill.kick = 0; fill.kick < 2; ++fill.kick)
            ASSERT_EQ(workers.Kick(kWorkers, 0), kWorkers);
        OTGManager::Update();
        log.ids.clear();
        OTGManager::GetTable(kNumber)->Draw();
        EXPECT_EQ(log.ids, expected) << "owners on workers " << assigned[0][0] << assigned[0][1] << assigned[0][2]
                                     << assigned[0][3] << assigned[0][4] << assigned[0][5];
        OTGManager::Update();
    }
}

struct cOneEntryEach {
    JobManager* workers;
    cLogItem* item;
    std::atomic<int> results[kWorkers];
};

void EnterOne(void*, void* data)
{
    auto* job = static_cast<cOneEntryEach*>(data);
    job->results[job->workers->GetWorkerIndex()] = OTGManager::Entry(job->item, kNumber, 0);
}

TEST_F(ThreadsTest, AUsedUpSubListLeavesTheOthersWorking)
{
    cLogItem item(&log, 0);
    for (std::uint32_t i = 0; i < OTGManager::kNodesPerSubList; ++i)
        ASSERT_EQ(OTGManager::Entry(&item, kNumber, 0), 1);
    ASSERT_EQ(OTGManager::Entry(&item, kNumber, 0), 0) << "the 8,193rd entry of sub-list 0";

    cOneEntryEach job{&workers, &item, {}};
    workers.SetProcess(EnterOne, &job, -1);
    ASSERT_EQ(workers.Kick(kWorkers, 0), kWorkers);
    EXPECT_EQ(job.results[0], 0) << "worker 0 shares the used-up sub-list";
    for (int w = 1; w < kWorkers; ++w)
        EXPECT_EQ(job.results[w], 1) << "worker " << w;
}

} // namespace
