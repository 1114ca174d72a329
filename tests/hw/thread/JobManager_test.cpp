#include "hw/thread/JobManager.h"

#include "ThreadTestSupport.h"
#include "hw/debug/HwDebug.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "platform/os/Semaphore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <dirent.h>
#include <fstream>
#include <sched.h>
#include <string>
#include <thread>
#include <pthread.h>

namespace {

constexpr const char* kStartupFailed = "ジョブマネージャーの初期化に失敗しました。";
constexpr int kMoveJobCpus[] = {0, 2, 3, 1, 5};

// What each worker saw during its job.
struct WorkerLog {
    std::atomic<int> calls{0};
    std::atomic<int> index{-1};
    std::atomic<void*> lastItem{reinterpret_cast<void*>(1)};
};

void Record(void* item, void* data)
{
    auto* log = static_cast<WorkerLog*>(data);
    log->lastItem = item;
    ++log->calls;
}

struct PoolTest : ThreadTableTest {
    void SetUp() override
    {
        ThreadTableTest::SetUp();
        ASSERT_EQ(pool.Startup(5, kMoveJobCpus, 0, nullptr, "MoveJob"), 1);
        for (int i = 0; i < 5; ++i)
            pool.SetProcess(Record, &logs[i], i);
        gPool = &pool;
    }
    void TearDown() override
    {
        pool.Shutdown();
        gPool = nullptr;
        ThreadTableTest::TearDown();
    }

    static inline JobManager* gPool = nullptr;
    JobManager pool;
    WorkerLog logs[8];
};

void RecordIndex(void* item, void* data)
{
    auto* log = static_cast<WorkerLog*>(data);
    log->index = PoolTest::gPool->GetWorkerIndex();
    log->lastItem = item;
    ++log->calls;
}

TEST_F(PoolTest, KickCapsAtTheWorkerCountAndWaitsForAll)
{
    EXPECT_EQ(pool.Kick(0, 0), 0);
    EXPECT_EQ(pool.Kick(8, 0), 5);
    EXPECT_EQ(pool.GetKicked(), 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(logs[i].calls, 1) << "worker " << i;
        EXPECT_EQ(logs[i].lastItem, nullptr) << "no fetch: one call with item 0";
    }
    EXPECT_EQ(pool.Kick(3, 0), 3);
    EXPECT_EQ(logs[2].calls, 2);
    EXPECT_EQ(logs[3].calls, 1);
}

struct Gate {
    HwSemaphore open;
    std::atomic<int> finished{0};
};

void WaitAtGate(void*, void* data)
{
    auto* gate = static_cast<Gate*>(data);
    gate->open.Wait();
    ++gate->finished;
}

TEST_F(PoolTest, KickWithoutWaitReturnsAtOnceAndWaitCollects)
{
    Gate gate;
    ASSERT_EQ(gate.open.Create(0, 2), 1);
    pool.SetProcess(WaitAtGate, &gate, -1);
    EXPECT_EQ(pool.Kick(2, JobManager::kKickNoWait), 2);
    EXPECT_EQ(pool.GetKicked(), 2);
    EXPECT_EQ(gate.finished, 0) << "the jobs are still held at the gate";
    gate.open.Signal();
    gate.open.Signal();
    pool.Wait();
    EXPECT_EQ(gate.finished, 2);
    EXPECT_EQ(pool.GetKicked(), 0);
    pool.Wait(); // nothing outstanding: returns at once
}

struct Items {
    std::atomic<int> left{3};
};

void* FetchThree(void* data)
{
    auto* items = static_cast<Items*>(data);
    const int n = items->left.fetch_sub(1);
    return n > 0 ? reinterpret_cast<void*>(static_cast<std::uintptr_t>(n)) : nullptr;
}

TEST_F(PoolTest, FetchFeedsItemsUntilItAnswersZero)
{
    Items items;
    pool.SetFetch(FetchThree, &items, 0);
    pool.Kick(2, 0);
    EXPECT_EQ(logs[0].calls, 3);
    EXPECT_EQ(logs[0].lastItem, reinterpret_cast<void*>(1));
    EXPECT_EQ(logs[1].calls, 1);
    EXPECT_EQ(logs[1].lastItem, nullptr);

    // A shared fetch hands out the items among all workers.
    Items shared;
    pool.SetFetch(FetchThree, &shared, -1);
    for (WorkerLog& log : logs)
        log.calls = 0;
    pool.Kick(5, 0);
    int calls = 0;
    for (int i = 0; i < 5; ++i)
        calls += logs[i].calls;
    EXPECT_EQ(calls, 3);
}

// Plain (non-atomic) writes by the workers: a kick that let a worker run twice
// or skip, or a Wait that returned before a write, shows as a wrong count or
// a race under the thread sanitizer.
struct Round {
    int done[5] = {};
};

void CountRound(void*, void* data)
{
    ++*static_cast<int*>(data);
}

TEST_F(PoolTest, BackToBackKicksRunEachWorkerOnceAndPublishItsWrites)
{
    Round round;
    for (int i = 0; i < 5; ++i)
        pool.SetProcess(CountRound, &round.done[i], i);
    int expected[5] = {};
    for (int k = 0; k < 2000; ++k) {
        const int n = 1 + k % 5;
        // Now and then the workers are left long enough to fall asleep.
        if (k % 200 == 199)
            HwSleep(2);
        pool.Kick(n, k % 3 == 0 ? JobManager::kKickNoWait : 0);
        if (k % 3 == 0)
            pool.Wait();
        for (int i = 0; i < n; ++i)
            ++expected[i];
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(round.done[i], expected[i]) << "worker " << i << ", kick " << k;
    }
}

// Jobs of a millisecond or more outlast the kicker's spin, so it sleeps
// while they run; the jobs that end then must count and wake it (those that
// ended while it was awake left the count alone). Every kick returns with
// every job done, the kicker having slept.
void SpinFor(void*, void* data)
{
    auto* spin = static_cast<std::atomic<int>*>(data);
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(spin->load());
    while (std::chrono::steady_clock::now() < end) {
    }
    spin->store(-spin->load());
}

TEST_F(PoolTest, AKickerAsleepOnLongJobsIsWokenByTheirEnds)
{
    cWatchdog watchdog(60);
    std::atomic<int> spins[5];
    for (int i = 0; i < 5; ++i)
        pool.SetProcess(SpinFor, &spins[i], i);
    const std::uint64_t sleptBefore = pool.KickerSleepCount();
    for (int k = 0; k < 60; ++k) {
        // The jobs end at different times, the kicker's own (the last) first.
        for (int i = 0; i < 5; ++i)
            spins[i] = i == 4 ? 10 : 300 + 400 * ((i + k) % 4);
        pool.Kick(5, k % 2 == 0 ? JobManager::kKickNoWait : 0);
        if (k % 2 == 0)
            pool.Wait();
        for (int i = 0; i < 5; ++i)
            ASSERT_LT(spins[i].load(), 0) << "job " << i << " of kick " << k << " not done when the kick returned";
    }
    EXPECT_GT(pool.KickerSleepCount(), sleptBefore);
}

// How many of the process's threads named with the prefix are running or
// waiting for a processor (state R): a spinning worker is.
int RunnableThreadsNamed(const std::string& prefix)
{
    int n = 0;
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return -1;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string task = std::string("/proc/self/task/") + e->d_name;
        std::ifstream comm(task + "/comm");
        std::string name;
        std::getline(comm, name);
        if (name.rfind(prefix, 0) != 0)
            continue;
        std::ifstream stat(task + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t close = line.rfind(')');
        if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'R')
            ++n;
    }
    closedir(dir);
    return n;
}

// Workers kept awake by back-to-back passes stop spinning once the passes
// stop (the spin is bounded), and the next kick, which finds them all
// asleep on the pool's one wake word, still runs every job once.
TEST_F(PoolTest, WorkersSleepOnceThePassesStopAndOneKickWakesThemAll)
{
    Round round;
    for (int i = 0; i < 5; ++i)
        pool.SetProcess(CountRound, &round.done[i], i);
    for (int k = 0; k < 500; ++k)
        pool.Kick(5, 0);
    int runnable = -1;
    for (int look = 0; look < 500 && runnable != 0; ++look) {
        HwSleep(10);
        runnable = RunnableThreadsNamed("MoveJob_Job");
    }
    EXPECT_EQ(runnable, 0) << "workers still spinning 5 s after the last pass";
    // Each job waits for a second thread to enter a job: the kicker alone
    // (no worker woken) would wait out the 5 s.
    struct cMeeting {
        std::atomic<int> entered{0};
        std::atomic<int> onWorkers{0};
    } meeting;
    pool.SetProcess(
        [](void*, void* data) {
            auto* m = static_cast<cMeeting*>(data);
            ++m->entered;
            char name[32] = {};
            pthread_getname_np(pthread_self(), name, sizeof name);
            if (std::string(name).rfind("MoveJob_Job", 0) == 0)
                ++m->onWorkers;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (m->entered.load() < 2 && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
        },
        &meeting, -1);
    pool.Kick(5, 0);
    EXPECT_EQ(meeting.entered.load(), 5);
    EXPECT_GE(meeting.onWorkers.load(), 1) << "no sleeping worker woke for the kick";
}

// The workers' spin after a pass follows the gaps between passes: a gap
// under the limit is covered at once with a quarter to spare (never past the
// limit), a longer one or none lets the bridge shrink by an eighth, never
// below the gate's own spin.
TEST(JobManagerBridge, TheBridgeCoversTheGapsUnderTheLimitAndShrinksAfterLongerOnes)
{
    constexpr std::int64_t us = 1000;
    const std::int64_t floor = JobGate::kSpinMicroseconds * us;
    const std::int64_t limit = JobManager::kWorkerSpinLimitMicroseconds * us;
    struct cCase {
        std::int64_t bridge, gap, next;
    };
    const cCase cases[] = {
        {floor, 100 * us, 125 * us},          // covered with a quarter more
        {400 * us, 100 * us, 350 * us},       // a shorter gap: shrinks by an eighth only
        {floor, 450 * us, limit},             // the quarter capped at the limit
        {floor, limit - 1, limit},            // just under the limit
        {limit, limit, limit - limit / 8},    // at the limit: too long to spin through
        {limit, 10000 * us, limit - limit / 8},
        {floor, 10000 * us, floor},           // never below the gate's spin
        {40 * us, 1 * us, 35 * us},           // a tiny gap: the shrink rules
        {floor, -1, floor},                   // no pass yet
    };
    for (const cCase& c : cases)
        EXPECT_EQ(JobManager::NextBridge(c.bridge, c.gap), c.next) << c.bridge << " after a gap of " << c.gap;
}

// The pool starts with the gate's spin, and an idle spell longer than the
// limit between two kicks shrinks what back-to-back kicks learnt.
TEST_F(PoolTest, AnIdleSpellBetweenKicksShrinksTheBridge)
{
    const std::int64_t floor = JobGate::kSpinMicroseconds * 1000;
    EXPECT_EQ(pool.GetBridgeNanoseconds(), floor);
    for (int k = 0; k < 200; ++k)
        pool.Kick(5, 0);
    const std::int64_t learnt = pool.GetBridgeNanoseconds();
    EXPECT_GE(learnt, floor);
    EXPECT_LE(learnt, JobManager::kWorkerSpinLimitMicroseconds * 1000);
    std::this_thread::sleep_for(std::chrono::microseconds(2 * JobManager::kWorkerSpinLimitMicroseconds));
    pool.Kick(5, 0);
    EXPECT_EQ(pool.GetBridgeNanoseconds(), std::max(floor, learnt - learnt / 8));
}

// Waits (5 s at most) until no worker of the pool is awake; whether none is.
bool AllAsleep(const JobManager& pool)
{
    for (int look = 0; look < 5000; ++look) {
        if (pool.AwakeWorkers() == 0)
            return true;
        HwSleep(1);
    }
    return false;
}

// The counts follow the wakes: a waiting kick of five jobs on sleeping
// workers wakes the four whose jobs the kicker does not take (one call),
// a kick of one wakes worker 0, and every worker slept before each.
TEST_F(PoolTest, AKickCountsTheSleepingWorkersItWakes)
{
    ASSERT_TRUE(AllAsleep(pool));
    const std::uint64_t kicks = pool.KickCount(), woken = pool.WokenCount();
    const std::uint64_t sleeps = pool.SleepCount();
    EXPECT_GE(sleeps, 5u) << "each worker slept once started";
    pool.Kick(5, 0);
    EXPECT_EQ(pool.KickCount(), kicks + 1);
    EXPECT_EQ(pool.WokenCount(), woken + 4);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(logs[i].calls.load(), 1);
    ASSERT_TRUE(AllAsleep(pool));
    EXPECT_GE(pool.SleepCount(), sleeps + 4) << "the woken workers slept again";
    pool.Kick(1, 0);
    EXPECT_EQ(pool.WokenCount(), woken + 5);
    EXPECT_EQ(logs[0].calls.load(), 2);
    // A kick here wakes nobody and posts nothing.
    ASSERT_TRUE(AllAsleep(pool));
    pool.Kick(5, JobManager::kKickHere);
    EXPECT_EQ(pool.KickCount(), kicks + 2);
    EXPECT_EQ(pool.WokenCount(), woken + 5);
    EXPECT_EQ(logs[4].calls.load(), 2);
}

// Rouse wakes the sleeping workers that may spin, in one call, and they
// spin for the kick that follows: a kick soon after finds them awake and
// wakes none. (A roused worker that went back to sleep at once would be
// found asleep; the kick follows the rouse by a tenth of the spin limit,
// and of twenty tries one must find every worker awake.) Roused workers
// nobody kicks sleep again.
TEST_F(PoolTest, RousedWorkersSpinForTheNextKickAndSleepAgainWithoutOne)
{
    const int spinners = std::clamp(pool.GetUsableCpus() - 1, 0, 5);
    if (spinners < 5)
        GTEST_SKIP() << "five spinning workers need six processors";
    ASSERT_TRUE(AllAsleep(pool));
    const std::uint64_t woken = pool.WokenCount(), roused = pool.RousedCount();
    EXPECT_EQ(pool.Rouse(), 5);
    EXPECT_EQ(pool.RousedCount(), roused + 5);
    EXPECT_EQ(pool.WokenCount(), woken);
    ASSERT_TRUE(AllAsleep(pool)) << "roused workers still awake 5 s later";
    bool foundAwake = false;
    for (int attempt = 0; attempt < 20 && !foundAwake; ++attempt) {
        ASSERT_TRUE(AllAsleep(pool));
        pool.Rouse();
        // On the processor the whole time: a sleep here could outlast the
        // workers' spin on a loaded machine.
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::microseconds(JobManager::kWorkerSpinLimitMicroseconds / 10);
        while (std::chrono::steady_clock::now() < until) {
        }
        const std::uint64_t before = pool.WokenCount();
        pool.Kick(5, 0);
        foundAwake = pool.WokenCount() == before;
    }
    EXPECT_TRUE(foundAwake) << "every kick after a rouse had to wake a worker";
    for (int i = 0; i < 5; ++i)
        EXPECT_GE(logs[i].calls.load(), 1);
}

// The same rounds on a pool started on one and on two processors: the
// workers past the first (processors - 1) sleep at once, and a kicker with
// more workers out than processors to spare sleeps until the first one ends.
TEST_F(ThreadTableTest, OnFewerProcessorsThanWorkersKicksStillRunEachWorkerOnce)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    for (const int cpus : {1, 2}) {
        cpu_set_t some;
        CPU_ZERO(&some);
        int taken = 0;
        for (int c = 0; c < CPU_SETSIZE && taken < cpus; ++c)
            if (CPU_ISSET(c, &all)) {
                CPU_SET(c, &some);
                ++taken;
            }
        if (taken < cpus)
            continue;
        // The workers take the affinity of the thread that starts them.
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        {
            JobManager pool;
            ASSERT_EQ(pool.Startup(5, kMoveJobCpus, 0, nullptr, "MoveJob"), 1);
            EXPECT_EQ(pool.GetUsableCpus(), cpus);
            Round round;
            for (int i = 0; i < 5; ++i)
                pool.SetProcess(CountRound, &round.done[i], i);
            int expected[5] = {};
            for (int k = 0; k < 500; ++k) {
                const int n = 1 + k % 5;
                pool.Kick(n, k % 3 == 0 ? JobManager::kKickNoWait : 0);
                if (k % 3 == 0)
                    pool.Wait();
                for (int i = 0; i < n; ++i)
                    ++expected[i];
                for (int i = 0; i < 5; ++i)
                    ASSERT_EQ(round.done[i], expected[i]) << cpus << " processors, worker " << i << ", kick " << k;
            }
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    }
}

TEST_F(PoolTest, SettersIgnoreIndexesPastTheCount)
{
    WorkerLog other;
    pool.SetProcess(Record, &other, 5);
    pool.SetFetch(FetchThree, nullptr, 5);
    pool.Kick(5, 0);
    EXPECT_EQ(other.calls, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(logs[i].calls, 1);
}

TEST_F(PoolTest, WorkerIndexesAndNames)
{
    for (int i = 0; i < 5; ++i)
        pool.SetProcess(RecordIndex, &logs[i], i);
    EXPECT_EQ(pool.GetWorkerIndex(), 0);
    pool.Kick(5, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(logs[i].index, i);

    Gate gate;
    ASSERT_EQ(gate.open.Create(0, 1), 1);
    pool.SetProcess(WaitAtGate, &gate, -1);
    pool.Kick(1, JobManager::kKickNoWait);
    EXPECT_EQ(pool.GetWorkerIndex(), 0) << "the main thread while a kick is outstanding";
    gate.open.Signal();
    pool.Wait();

    for (int i = 0; i < 5; ++i) {
        char name[32];
        ASSERT_EQ(GetHwThreadName(pool.GetWorkerThread(i), name, sizeof(name)), 1);
        EXPECT_EQ(std::string(name), "MoveJob_Job" + std::to_string(i));
        EXPECT_EQ(pool.GetWorkerCpu(i), kMoveJobCpus[i]);
        EXPECT_EQ(pool.GetCpuWorker(kMoveJobCpus[i]), i);
    }
    EXPECT_EQ(pool.GetCpuWorker(4), -1);
}

TEST_F(PoolTest, StartupRefusesWhileStarted)
{
    EXPECT_EQ(pool.Startup(2, nullptr, 0, nullptr, "Again"), 0);
    EXPECT_EQ(pool.GetCount(), 5);
}

using JobManagerStartup = ThreadTableTest;

TEST_F(JobManagerStartup, UnstartedPoolsAndZeroCounts)
{
    JobManager pool;
    pool.Shutdown();
    EXPECT_EQ(pool.Kick(3, 0), 0);
    pool.Wait();
    EXPECT_EQ(pool.GetWorkerIndex(), 0);
    EXPECT_EQ(pool.Startup(0, nullptr, 0, nullptr, "None"), 0);
    EXPECT_EQ(GetLiveHwThreadCount(), 0);
}

TEST_F(JobManagerStartup, UnnamedWorkersGetTheDefaultName)
{
    JobManager pool;
    ASSERT_EQ(pool.Startup(1, nullptr, JobManager::kPriorityLow, nullptr, nullptr), 1);
    char name[32];
    ASSERT_EQ(GetHwThreadName(pool.GetWorkerThread(0), name, sizeof(name)), 1);
    EXPECT_STREQ(name, "JobManager_Job0");
}

TEST_F(JobManagerStartup, AFullThreadTableFailsAndUndoesStartup)
{
    cTableFiller filler(kHwThreadCount - 3);
    JobManager pool;
    {
        Hw::cDebugCapture capture;
        EXPECT_EQ(pool.Startup(5, kMoveJobCpus, 0, nullptr, "MoveJob"), 0);
        EXPECT_TRUE(capture.Contains(kStartupFailed));
    }
    EXPECT_FALSE(pool.IsStarted());
    EXPECT_EQ(GetLiveHwThreadCount(), kHwThreadCount - 3) << "the three started workers were joined";
}

// The workers and the kicker sleep on words of the pool itself: a machine
// that refuses semaphores still starts the pool, and its kicks still run.
TEST_F(JobManagerStartup, APoolNeedsNoSemaphore)
{
    JobManager pool;
    Platform::SetSemaphoreCreateFailure(0);
    const int started = pool.Startup(5, kMoveJobCpus, 0, nullptr, "MoveJob");
    Platform::SetSemaphoreCreateFailure(-1);
    ASSERT_EQ(started, 1);
    std::atomic<int> calls{0};
    pool.SetProcess([](void*, void* data) { ++*static_cast<std::atomic<int>*>(data); }, &calls, -1);
    for (int k = 0; k < 20; ++k)
        pool.Kick(5, 0);
    EXPECT_EQ(calls.load(), 100);
    pool.Shutdown();
    EXPECT_EQ(GetLiveHwThreadCount(), 0);
}

TEST(JobManagerPools, TheFourPoolsOfStartupLeaveNoThreadAfterShutdown)
{
    cWatchdog watchdog;
    ASSERT_EQ(ThreadStartup(kHwThreadCount), 1);
    struct PoolSetup {
        const char* name;
        int count;
        int cpus[5];
        int flags;
    };
    const PoolSetup setups[] = {
        {"MoveJob", 5, {0, 2, 3, 1, 5}, 0},
        {"LowerJob", 2, {0, 2}, JobManager::kPriorityLow},
        {"SceneLowerJob", 2, {3, 1}, JobManager::kPriorityLow},
        {"SystemJob", 3, {0, 5, 4}, 0},
    };
    JobManager pools[4];
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(pools[i].Startup(setups[i].count, setups[i].cpus, setups[i].flags, nullptr, setups[i].name), 1);
    EXPECT_EQ(GetLiveHwThreadCount(), 12);
    EXPECT_EQ(CountThreadsNamed("MoveJob_Job"), 5);
    EXPECT_EQ(CountThreadsNamed("SceneLowerJob_J"), 2);
    WorkerLog logs[3];
    for (int i = 0; i < 3; ++i)
        pools[3].SetProcess(Record, &logs[i], i);
    pools[3].Kick(3, 0);
    for (const WorkerLog& log : logs)
        EXPECT_EQ(log.calls, 1);
    for (JobManager& pool : pools)
        pool.Shutdown();
    ThreadShutdown();
    for (const char* prefix : {"MoveJob", "LowerJob", "SceneLowerJob", "SystemJob"})
        EXPECT_EQ(CountThreadsNamedAfterJoin(prefix), 0) << prefix;
}

} // namespace

namespace {
void RecordSlot(void*, void* data)
{
    static_cast<std::atomic<int>*>(data)->store(Hw::GetThreadSlot());
}
} // namespace

// Each queue's workers take the slots from their base on; a queue started
// without a base and every other thread share the last slot.
TEST_F(ThreadTableTest, WorkersRunInTheirQueuesThreadSlots)
{
    struct Case {
        int count;
        int base;
    };
    const Case cases[] = {{5, Hw::kThreadSlotMoveJob}, {2, Hw::kThreadSlotLowerJob}, {2, Hw::kThreadSlotSceneLowerJob},
                          {3, -1}};
    for (const Case& c : cases) {
        JobManager pool;
        ASSERT_EQ(pool.Startup(c.count, nullptr, 0, nullptr, "Slots", c.base), 1);
        std::atomic<int> seen[5];
        for (int i = 0; i < c.count; ++i) {
            seen[i] = -2;
            pool.SetProcess(RecordSlot, &seen[i], i);
        }
        pool.Kick(c.count, 0);
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(seen[i], c.base < 0 ? Hw::kThreadSlotOther : c.base + i) << "base " << c.base << " worker " << i;
        pool.Shutdown();
    }
    EXPECT_EQ(Hw::GetThreadSlot(), Hw::kThreadSlotOther);
    Hw::SetThreadSlot(42);
    EXPECT_EQ(Hw::GetThreadSlot(), Hw::kThreadSlotOther);
}

namespace {
// What one job saw: plain counts (a job run twice at once shows as a race
// under the thread sanitizer), the slot and worker index it ran under and
// the thread that ran it.
struct JobSeen {
    int runs = 0;
    int slot = -1;
    int index = -1;
    std::uint32_t thread = 0;
    int spinMicroseconds = 0;
};

JobManager* gSeenPool = nullptr;

void RecordSeen(void*, void* data)
{
    auto* seen = static_cast<JobSeen*>(data);
    ++seen->runs;
    seen->slot = Hw::GetThreadSlot();
    seen->index = gSeenPool->GetWorkerIndex();
    seen->thread = GetCurrentThreadNumber();
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(seen->spinMicroseconds);
    while (std::chrono::steady_clock::now() < end) {
    }
}
} // namespace

// A waiting kick runs its last job on the kicker, and the kicker takes the
// jobs of workers 1 and up that have not started when it waits, and after
// its own job worker 0's too: each job still runs once a kick, in its
// worker's slot and under its index, and worker 0's job on worker 0 in a
// kick of one job or one that does not wait. The jobs take turns at being slow and
// the workers now and then fall asleep, so that jobs are taken both ways.
TEST_F(ThreadTableTest, JobsTheKickerTakesRunOnceInTheirWorkersSlot)
{
    cWatchdog watchdog(60);
    JobManager pool;
    ASSERT_EQ(pool.Startup(5, kMoveJobCpus, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
    gSeenPool = &pool;
    JobSeen seen[5];
    for (int i = 0; i < 5; ++i)
        pool.SetProcess(RecordSeen, &seen[i], i);
    const std::uint32_t self = GetCurrentThreadNumber();
    int expected[5] = {};
    int onKicker = 0;
    int onKickerFirst = 0;
    for (int k = 0; k < 3000; ++k) {
        const int n = 1 + k % 5;
        const bool noWait = k % 4 == 0;
        // After an idle spell the workers sleep: the kick then has no slow
        // job, so the kicker is done with its own long before worker 0 wakes.
        const bool afterIdle = k % 300 == 299;
        for (int i = 0; i < 5; ++i)
            seen[i].spinMicroseconds = i == (k / 5) % 5 && !afterIdle ? 20 : 0;
        if (afterIdle)
            HwSleep(2);
        pool.Kick(n, noWait ? JobManager::kKickNoWait : 0);
        if (noWait)
            pool.Wait();
        for (int i = 0; i < n; ++i)
            ++expected[i];
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(seen[i].runs, expected[i]) << "job " << i << ", kick " << k;
            if (i >= n)
                continue;
            ASSERT_EQ(seen[i].slot, Hw::kThreadSlotMoveJob + i) << "job " << i << ", kick " << k;
            ASSERT_EQ(seen[i].index, i) << "job " << i << ", kick " << k;
            onKicker += seen[i].thread == self ? 1 : 0;
        }
        if (noWait || n == 1) {
            ASSERT_EQ(seen[0].thread, pool.GetWorkerThread(0)) << "kick " << k;
        } else {
            ASSERT_TRUE(seen[0].thread == pool.GetWorkerThread(0) || seen[0].thread == self) << "kick " << k;
            onKickerFirst += seen[0].thread == self ? 1 : 0;
        }
        if (!noWait && n >= 2) {
            ASSERT_EQ(seen[n - 1].thread, self) << "the last job of a waiting kick, kick " << k;
        }
        ASSERT_EQ(Hw::GetThreadSlot(), Hw::kThreadSlotOther) << "the kicker's own slot is back";
        ASSERT_EQ(pool.GetWorkerIndex(), 0);
    }
    EXPECT_GT(onKicker, 0);
    // Worker 0 now and then asleep: the kicker takes its job at least once.
    EXPECT_GT(onKickerFirst, 0);
    pool.Shutdown();
    gSeenPool = nullptr;
}

// A kick that runs here wakes no worker: the kicker runs every job, in
// order, each in its worker's slot and under its index. Mixed with ordinary
// kicks and with a kick left out (which it waits for first), every job still
// runs once a kick.
TEST_F(ThreadTableTest, AKickHereRunsEveryJobOnTheKickerInItsWorkersPlace)
{
    cWatchdog watchdog(60);
    JobManager pool;
    ASSERT_EQ(pool.Startup(5, kMoveJobCpus, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
    gSeenPool = &pool;
    JobSeen seen[5];
    for (int i = 0; i < 5; ++i)
        pool.SetProcess(RecordSeen, &seen[i], i);
    const std::uint32_t self = GetCurrentThreadNumber();
    int expected[5] = {};
    for (int k = 0; k < 600; ++k) {
        const int n = 1 + k % 5;
        const int kind = k % 3; // 0: here, 1: ordinary, 2: left out, then here
        if (kind == 2) {
            EXPECT_EQ(pool.Kick(5, JobManager::kKickNoWait), 5);
            for (int& e : expected)
                ++e;
        }
        EXPECT_EQ(pool.Kick(n, kind == 1 ? 0 : JobManager::kKickHere), n);
        EXPECT_EQ(pool.GetKicked(), 0) << "kick " << k;
        for (int i = 0; i < n; ++i)
            ++expected[i];
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(seen[i].runs, expected[i]) << "job " << i << ", kick " << k;
            if (i >= n)
                continue;
            ASSERT_EQ(seen[i].slot, Hw::kThreadSlotMoveJob + i) << "job " << i << ", kick " << k;
            ASSERT_EQ(seen[i].index, i) << "job " << i << ", kick " << k;
            if (kind != 1) {
                ASSERT_EQ(seen[i].thread, self) << "job " << i << ", kick " << k;
            }
        }
        if (kind == 1 && n == 1) {
            ASSERT_EQ(seen[0].thread, pool.GetWorkerThread(0)) << "kick " << k;
        }
        ASSERT_EQ(Hw::GetThreadSlot(), Hw::kThreadSlotOther) << "the kicker's own slot is back";
        ASSERT_EQ(pool.GetWorkerIndex(), 0);
    }
    pool.Shutdown();
    gSeenPool = nullptr;
}
