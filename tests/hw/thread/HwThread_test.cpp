/*
 * Exercises the thread table and the counting semaphore, checking the numbers, names and counts
 * they answer and the failures they report. Several table tests hold a thread live by blocking it
 * on a semaphore, look at the table, then signal and join. The semaphore is a local of the test,
 * so the blocked thread has to be released and ended before the test returns. Where a report
 * matters, a capture is opened before the call that may make it.
 */
#include "hw/thread/HwThread.h"

#include "EventWait.h"
#include "ThreadTestSupport.h"
#include "hw/debug/HwDebug.h"
#include "hw/thread/HwSemaphore.h"
#include "platform/os/Semaphore.h"
#include "platform/os/Thread.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr const char* kCreateFailed = "スレッドの作成に失敗しました。";

void Noop(void*) {}

// Blocks on the semaphore it is given.
void WaitOn(void* semaphore)
{
    static_cast<HwSemaphore*>(semaphore)->Wait();
}

using HwThreadTable = ThreadTableTest;

TEST_F(HwThreadTable, NumbersCountUpAcrossTheRunAndFreedSlotsAreReused)
{
    HwSemaphore gate;
    ASSERT_EQ(gate.Create(0, 1), 1);
    const std::uint32_t first = CreateHwThread(WaitOn, &gate, 0, 0, -1, "First");
    // Numbers start at 1; 0 is the answer of a failed creation and the number of the main thread.
    EXPECT_EQ(first, 1u);
    char name[32];
    ASSERT_EQ(GetHwThreadName(first, name, sizeof(name)), 1);
    EXPECT_STREQ(name, "First");
    EXPECT_EQ(GetLiveHwThreadCount(), 1);
    // The gate opens while the join waits (once the joining thread sleeps):
    // a live thread's join answers 1.
    const std::atomic<pid_t> joiner{testwait::ThisThreadId()};
    std::atomic<bool> joined{false};
    std::thread opener([&] {
        // The joined flag lets the opener finish even if the join returns without ever sleeping.
        testwait::UntilAsleepOr(joiner, [&] { return joined.load(); });
        gate.Signal();
    });
    EXPECT_EQ(JoinHwThread(first), 1);
    joined = true;
    opener.join();
    EXPECT_EQ(GetLiveHwThreadCount(), 0);

    // Each thread is joined before the next is created, so there is always a free slot, yet the
    // numbers go on to 2, 3 and 4: a number is not a slot index.
    for (std::uint32_t expected = 2; expected <= 4; ++expected) {
        const std::uint32_t number = CreateHwThread(Noop, nullptr, 0, 0, -1, "Next");
        EXPECT_EQ(number, expected);
        JoinHwThread(number);
    }
}

TEST_F(HwThreadTable, AllSlotsLiveRefusesWithAReport)
{
    {
        // The filler lives in an inner scope, so its threads are gone when the live count is read
        // after it.
        cTableFiller filler(kHwThreadCount);
        for (std::uint32_t n : filler.Numbers())
            ASSERT_NE(n, 0u);
        Hw::cDebugCapture capture;
        EXPECT_EQ(CreateHwThread(Noop, nullptr, 0, 0, -1, "Extra"), 0u);
        EXPECT_TRUE(capture.Contains(kCreateFailed));
    }
    EXPECT_EQ(GetLiveHwThreadCount(), 0);
}

TEST_F(HwThreadTable, CreationAfterJoinAllBeganFailsSilently)
{
    HwSemaphore gate;
    ASSERT_EQ(gate.Create(0, 1), 1);
    // Keeps JoinAllHwThreads waiting, so that the probes below meet a table that is closed but
    // still has a live thread.
    ASSERT_NE(CreateHwThread(WaitOn, &gate, 0, 0, -1, "Held"), 0u);
    std::thread joiner([] { JoinAllHwThreads(); });
    Hw::cDebugCapture capture;
    // Until the joiner has closed the table these succeed and end at once.
    while (std::uint32_t number = CreateHwThread(Noop, nullptr, 0, 0, -1, "Probe"))
        JoinHwThread(number);
    // A closed table also answers 0, but without the report that a full one makes.
    EXPECT_FALSE(capture.Contains(kCreateFailed));
    gate.Signal();
    joiner.join();
    EXPECT_EQ(GetLiveHwThreadCount(), 0);
}

TEST_F(HwThreadTable, NumbersOfTheMainThreadAndOfTableThreads)
{
    EXPECT_EQ(GetCurrentThreadNumber(), 0u);
    std::atomic<std::uint32_t> seen{0};
    const std::uint32_t number = CreateHwThread(
        [](void* out) { static_cast<std::atomic<std::uint32_t>*>(out)->store(GetCurrentThreadNumber()); }, &seen, 0, 0,
        -1, "Self");
    JoinHwThread(number);
    EXPECT_EQ(seen.load(), number);
}

TEST_F(HwThreadTable, JoinsOfUnknownEndedAndShared)
{
    EXPECT_EQ(JoinHwThread(0), 0);
    EXPECT_EQ(JoinHwThread(77), 0);

    HwSemaphore gate;
    ASSERT_EQ(gate.Create(0, 1), 1);
    const std::uint32_t number = CreateHwThread(WaitOn, &gate, 0, 0, -1, "Shared");
    std::atomic<int> returned{0};
    std::atomic<pid_t> ids[3] = {};
    std::vector<std::thread> joiners;
    for (int i = 0; i < 3; ++i)
        joiners.emplace_back([&, i] {
            // Stored before the join, so that the test can watch this thread fall asleep in it.
            ids[i] = testwait::ThisThreadId();
            JoinHwThread(number);
            ++returned;
        });
    // Until every joiner sleeps in its join (or one has returned).
    for (const std::atomic<pid_t>& id : ids)
        testwait::UntilAsleepOr(id, [&] { return returned.load() != 0; });
    EXPECT_EQ(returned, 0) << "no joiner returns while the thread lives";
    // One signal ends the one thread, and its end must release all three joiners.
    gate.Signal();
    for (std::thread& t : joiners)
        t.join();
    EXPECT_EQ(returned, 3);
    EXPECT_EQ(JoinHwThread(number), 0) << "an ended thread is no longer live";
}

// The two flags are read together: unwound true with after false shows that destructors ran while
// no statement behind the exit did.
struct ExitProbe {
    std::atomic<bool> unwound{false};
    std::atomic<bool> after{false};
};

struct UnwindMark {
    ExitProbe* probe;
    ~UnwindMark() { probe->unwound = true; }
};

// Exits one call below the thread function, so the unwinding has to pass through two frames;
// either frame would set after if it went on.
void ExitDeep(ExitProbe* probe)
{
    UnwindMark mark{probe};
    ExitHwThread();
    probe->after = true;
}

TEST_F(HwThreadTable, ExitHwThreadUnwindsTheThreadAndFreesItsSlot)
{
    ExitProbe probe;
    const std::uint32_t number = CreateHwThread(
        [](void* p) {
            auto* probe = static_cast<ExitProbe*>(p);
            ExitDeep(probe);
            probe->after = true;
        },
        &probe, 0, 0, -1, "Exiting");
    JoinHwThread(number);
    EXPECT_TRUE(probe.unwound);
    EXPECT_FALSE(probe.after);
    EXPECT_EQ(GetLiveHwThreadCount(), 0);

    Hw::cDebugCapture capture;
    ExitHwThread(); // the main thread is not a table thread: reports and returns
    EXPECT_FALSE(capture.Text().empty());
}

TEST_F(HwThreadTable, SmallStackRequestsGetTheMinimumAndLongNamesAreCut)
{
    struct Seen {
        std::size_t stack = 0;
        char name[32] = {};
    } seen;
    const std::uint32_t number = CreateHwThread(
        [](void* p) {
            auto* seen = static_cast<Seen*>(p);
            pthread_attr_t attr;
            // Asks for the attributes the running thread really has, not those requested. If it
            // fails, stack stays 0 and the size check below fails.
            if (pthread_getattr_np(pthread_self(), &attr) == 0) {
                pthread_attr_getstacksize(&attr, &seen->stack);
                pthread_attr_destroy(&attr);
            }
            pthread_getname_np(pthread_self(), seen->name, sizeof(seen->name));
        },
        &seen, 4096, kHwThreadPriorityLow, 3, "SceneLowerJob_Job1");
    // The fields of seen are plain, so they are read only after the join.
    JoinHwThread(number);
    EXPECT_GE(seen.stack, Platform::kMinThreadStackBytes);
    // Linux keeps 15 characters of a thread name plus the closing zero, so the 18 of the given
    // name lose their last three.
    EXPECT_STREQ(seen.name, "SceneLowerJob_J");
}

TEST(HwThreadStartup, RefusesASecondTableAndLeavesNoThreadAfterShutdown)
{
    cWatchdog watchdog;
    ASSERT_EQ(ThreadStartup(4), 1);
    EXPECT_EQ(ThreadStartup(4), 0);
    HwSemaphore gate;
    // The maximum is 2 so that both signals below count, one for each waiting thread, and both
    // threads can end before the shutdown.
    ASSERT_EQ(gate.Create(0, 2), 1);
    CreateHwThread(WaitOn, &gate, 0, 0, -1, "ZvShutA");
    CreateHwThread(WaitOn, &gate, 0, 0, -1, "ZvShutB");
    EXPECT_EQ(CountThreadsNamed("ZvShut"), 2);
    gate.Signal();
    gate.Signal();
    ThreadShutdown();
    EXPECT_EQ(CountThreadsNamedAfterJoin("ZvShut"), 0);
    EXPECT_EQ(CreateHwThread(Noop, nullptr, 0, 0, -1, "Late"), 0u);

    Hw::cDebugCapture capture;
    EXPECT_EQ(ThreadStartup(0), 0);
    EXPECT_TRUE(capture.Contains("スレッド環境の初期化に失敗しました。"));
    // A failed start-up leaves nothing behind.
    EXPECT_EQ(ThreadStartup(1), 1);
    ThreadShutdown();
}

TEST(HwSemaphore, CountsUpToItsMaximumAndKeepsAnExistingHandle)
{
    HwSemaphore s;
    EXPECT_FALSE(s.IsCreated());
    EXPECT_EQ(s.Signal(), 0);
    s.Wait(); // not created: returns at once
    ASSERT_EQ(s.Create(1, 2), 1);
    // The refused call must leave the count at 1 and the maximum at 2. Had it put 0 and 1 in their
    // place, the second WaitFor(0) below would fail.
    EXPECT_EQ(s.Create(0, 1), 0);
    // Raises the count from 1 to 2, the maximum. The next signal is refused, two waits take the
    // count to 0, and the third runs out of time.
    EXPECT_EQ(s.Signal(), 1);
    EXPECT_EQ(s.Signal(), 0) << "past the maximum";
    EXPECT_TRUE(s.WaitFor(0));
    EXPECT_TRUE(s.WaitFor(0));
    EXPECT_FALSE(s.WaitFor(10));
    s.Close();
    EXPECT_FALSE(s.IsCreated());
    s.Close();
}

TEST(HwSemaphore, RefusedCreationIsReportedAndLeavesTheHandleNull)
{
    Hw::cDebugCapture capture;
    HwSemaphore bad;
    // A starting count of 2 above the maximum of 1 is refused.
    EXPECT_EQ(bad.Create(2, 1), 0);
    // With 0 the next creation fails and the one after it succeeds; -1 below switches the hook off
    // for later tests.
    Platform::SetSemaphoreCreateFailure(0);
    HwSemaphore refused;
    EXPECT_EQ(refused.Create(0, 1), 0);
    EXPECT_FALSE(refused.IsCreated());
    EXPECT_EQ(refused.Create(0, 1), 1) << "the hook fails one creation";
    Platform::SetSemaphoreCreateFailure(-1);
    EXPECT_TRUE(capture.Contains("セマフォの作成に失敗しました。"));
}

TEST(HwSemaphore, HandsOffBetweenThreads)
{
    cWatchdog watchdog;
    HwSemaphore ping, pong;
    ASSERT_EQ(ping.Create(0, 1), 1);
    ASSERT_EQ(pong.Create(0, 1), 1);
    // A plain int, ordered by the semaphores alone: the other thread adds to it only between its
    // ping.Wait and pong.Signal.
    int shared = 0;
    std::thread other([&] {
        for (int i = 0; i < 1000; ++i) {
            ping.Wait();
            ++shared;
            pong.Signal();
        }
    });
    for (int i = 0; i < 1000; ++i) {
        // A maximum of 1 is enough, because ping is signalled again only after pong has answered
        // the round before.
        ping.Signal();
        pong.Wait();
    }
    other.join();
    EXPECT_EQ(shared, 1000);
}

} // namespace
