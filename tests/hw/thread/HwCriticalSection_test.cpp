#include "hw/thread/HwCriticalSection.h"

#include "EventWait.h"
#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(HwCriticalSection, InitTwiceReturnsOneThenZero)
{
    HwCriticalSection cs;
    EXPECT_EQ(cs.Init(), 1);
    EXPECT_EQ(cs.Init(), 0);
    cs.Delete();
    cs.Delete();
    EXPECT_FALSE(cs.IsInitialised());
}

TEST(HwCriticalSection, UninitialisedEnterAndLeaveReportTheirLines)
{
    Hw::cDebugCapture capture;
    HwCriticalSection cs;
    cs.Enter();
    cs.Leave();
    EXPECT_EQ(capture.Text(),
              "ASSERT:false file:common\\src\\hw\\thread\\HwCriticalSection line:40\n"
              "ASSERT:false file:common\\src\\hw\\thread\\HwCriticalSection line:51\n");
}

TEST(HwCriticalSection, IsReentrantAndExcludesOtherThreads)
{
    HwCriticalSection cs;
    cs.Init();
    cs.Enter();
    cs.Enter();
    cs.Leave();
    cs.Leave();

    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                HwLockGuard guard(cs);
                ++counter;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(counter, 40000);
}

// A thread that finds the lock held spins for a bounded while only: while
// the holder keeps it, the waiter falls asleep (counted), and it enters once
// the lock is left.
TEST(HwCriticalSection, AWaiterOnALockKeptHeldSleepsAfterItsSpinAndEntersOnceLeft)
{
    HwCriticalSection cs;
    cs.Init();
    cs.Enter();
    const std::uint64_t sleepsBefore = HwCriticalSection::SleepCount();
    std::atomic<pid_t> waiter{0};
    std::atomic<bool> entered{false};
    std::thread t([&] {
        waiter = testwait::ThisThreadId();
        HwLockGuard guard(cs);
        entered = true;
    });
    EXPECT_TRUE(testwait::UntilAsleepOr(waiter, [&] { return entered.load(); }));
    EXPECT_FALSE(entered.load());
    EXPECT_GT(HwCriticalSection::SleepCount(), sleepsBefore);
    cs.Leave();
    t.join();
    EXPECT_TRUE(entered.load());
}

TEST(HwCriticalSection, RankedLocksTakenAgainstTheOrderAreReportedInDebugBuilds)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the order check is compiled into debug builds only";
#else
    Hw::cDebugCapture capture;
    // The breach is made on a pair of its own, so that no real cycle of
    // lock order arises between the pairs.
    HwCriticalSection low, high, unranked, breachLow, breachHigh;
    for (HwCriticalSection* lock : {&low, &high, &unranked, &breachLow, &breachHigh})
        lock->Init();
    low.SetRank(kLockRankObjManager);
    high.SetRank(kLockRankHitLists);
    breachLow.SetRank(kLockRankObjManager);
    breachHigh.SetRank(kLockRankHitLists);
    const int before = HwCriticalSection::OrderViolationCount();

    // In order, re-entered, and beside an unranked lock: no report.
    low.Enter();
    high.Enter();
    unranked.Enter();
    low.Enter();
    low.Leave();
    unranked.Leave();
    high.Leave();
    low.Leave();
    EXPECT_EQ(HwCriticalSection::OrderViolationCount(), before);

    // Against the order: one report, and the held set is clean afterwards.
    breachHigh.Enter();
    breachLow.Enter();
    breachLow.Leave();
    breachHigh.Leave();
    EXPECT_EQ(HwCriticalSection::OrderViolationCount(), before + 1);
    EXPECT_NE(capture.Text().find("lock order: rank 1 taken while rank 3 is held"), std::string::npos);
    low.Enter();
    high.Enter();
    high.Leave();
    low.Leave();
    EXPECT_EQ(HwCriticalSection::OrderViolationCount(), before + 1);
#endif
}
