#include "hw/thread/HwCriticalSection.h"

#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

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
