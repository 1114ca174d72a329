// The tests' waits on another thread (tests/EventWait.h): a thread blocked
// on a lock shows as asleep, one that runs does not, a thread is found by
// its name, and a wait ends on its condition.

#include "EventWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <pthread.h>
#include <mutex>
#include <thread>

namespace {

TEST(EventWait, AThreadBlockedOnALockSleepsAndARunningOneDoesNot)
{
    std::mutex lock;
    std::atomic<pid_t> blockedId{0}, runningId{0};
    std::atomic<bool> stop{false}, through{false};
    // Taken before the thread starts, so that the thread cannot get through first.
    std::unique_lock<std::mutex> held(lock);
    std::thread blocked([&] {
        blockedId = testwait::ThisThreadId();
        const std::lock_guard<std::mutex> in(lock);
        through = true;
    });
    std::thread running([&] {
        // The name is set before the id is published, so whoever sees a non-zero id can already
        // find the thread by name.
        pthread_setname_np(pthread_self(), "waits-runner");
        runningId = testwait::ThisThreadId();
        // Spins without yielding or sleeping, so the thread stays runnable for the checks below.
        while (!stop.load())
            ;
    });
    // The second condition ends the wait even if the lock let the thread in; the next check tells
    // the two cases apart.
    EXPECT_TRUE(testwait::UntilAsleepOr(blockedId, [&] { return through.load(); }));
    EXPECT_FALSE(through.load()) << "the lock is held";
    EXPECT_TRUE(testwait::ThreadSleeps(blockedId.load()));
    // The id is 0 until the thread has stored it, and the checks below need the real one.
    testwait::Until([&] { return runningId.load() != 0; }, [] { std::this_thread::yield(); });
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(testwait::ThreadSleeps(runningId.load())) << "a running (or runnable) thread";
    EXPECT_FALSE(testwait::ThreadSleeps(testwait::ThisThreadId())) << "the caller runs";
    EXPECT_EQ(testwait::ThreadNamed("waits-runner"), runningId.load());
    EXPECT_EQ(testwait::ThreadNamed("no thread is named so"), 0);
    held.unlock();
    blocked.join();
    stop = true;
    running.join();
    EXPECT_TRUE(through.load());
    EXPECT_FALSE(testwait::ThreadSleeps(blockedId.load())) << "a thread gone";
}

TEST(EventWait, UntilStepsUntilTheConditionHolds)
{
    int steps = 0;
    // The condition is tested before each step: it fails for 0 to 4 and holds at 5, after five
    // steps.
    EXPECT_TRUE(testwait::Until([&] { return steps == 5; }, [&] { ++steps; }));
    EXPECT_EQ(steps, 5);
    EXPECT_TRUE(testwait::Until([] { return true; }, [&] { ++steps; }));
    EXPECT_EQ(steps, 5) << "no step when it already holds";
}

} // namespace
