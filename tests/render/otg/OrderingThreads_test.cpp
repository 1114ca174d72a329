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
