#include "hw/thread/HwReadMostlyLock.h"

#include "EventWait.h"
#include "hw/thread/HwThreadSlot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace {
namespace readmostly {

using Hw::cReadMostlyLock;

// Until the test holds (the cap only ends a hung run).
template <typename Test>
bool Eventually(Test test)
{
    return testwait::Until(test, [] { std::this_thread::yield(); });
}

// Readers of several slots (two on one slot) hold the lock at once; a
// writer waits until the last of them lets go.
TEST(HwReadMostlyLock, ReadersShareAndAWriterWaitsForTheLast)
{
    cReadMostlyLock lock;
    constexpr int kReaders = 4;
    const int slots[kReaders] = {0, 3, Hw::kThreadSlotOther, Hw::kThreadSlotOther};
    std::atomic<int> holding{0};
    std::atomic<bool> release{false}, written{false};
    std::vector<std::thread> readers;
    for (int slot : slots)
        readers.emplace_back([&, slot] {
            Hw::SetThreadSlot(slot);
            std::shared_lock<cReadMostlyLock> hold(lock);
            holding.fetch_add(1);
            while (!release.load())
                std::this_thread::yield();
        });
    ASSERT_TRUE(Eventually([&] { return holding.load() == kReaders; })) << "the readers shut each other out";
    EXPECT_EQ(lock.ReadsUnderWay(), kReaders);
    std::thread writer([&] {
        const std::lock_guard<cReadMostlyLock> hold(lock);
        written = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(written.load()) << "the writer did not wait for the reads";
    release = true;
    for (std::thread& t : readers)
        t.join();
    writer.join();
    EXPECT_TRUE(written.load());
    EXPECT_EQ(lock.ReadsUnderWay(), 0);
}

// A read that meets an announced writer waits for it; a thread's read
// within its own read goes on (the writer waits for the outer one).
TEST(HwReadMostlyLock, ANestedReadPassesAWaitingWriterAFreshOneWaits)
{
    cReadMostlyLock lock;
    lock.lock_shared();
    std::atomic<bool> written{false}, freshRead{false};
    std::thread writer([&] {
        const std::lock_guard<cReadMostlyLock> hold(lock);
        written = true;
    });
    ASSERT_TRUE(Eventually([&] { return lock.WriterAnnounced(); }));
    std::thread fresh([&] {
        Hw::SetThreadSlot(1);
        const std::shared_lock<cReadMostlyLock> hold(lock);
        freshRead = true;
    });
    lock.lock_shared(); // nested: must not wait for the writer
    lock.unlock_shared();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(written.load());
    EXPECT_FALSE(freshRead.load()) << "a fresh read went past the announced writer";
    lock.unlock_shared();
    writer.join();
    fresh.join();
    EXPECT_TRUE(written.load());
    EXPECT_TRUE(freshRead.load());
    EXPECT_EQ(lock.ReadsUnderWay(), 0);
}

// Readers on five slots and a writer that keeps two words equal: no read
// sees them apart.
TEST(HwReadMostlyLock, ReadsNeverSeeAWriteHalfDone)
{
    cReadMostlyLock lock;
    int a = 0, b = 0;
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0}, reads{0};
    std::vector<std::thread> readers;
    for (int slot = 0; slot < 5; ++slot)
        readers.emplace_back([&, slot] {
            Hw::SetThreadSlot(slot);
            while (!stop.load()) {
                const std::shared_lock<cReadMostlyLock> hold(lock);
                if (a != b)
                    torn.fetch_add(1);
                reads.fetch_add(1);
            }
        });
    for (int i = 1; i <= 2000; ++i) {
        const std::lock_guard<cReadMostlyLock> hold(lock);
        a = i;
        std::this_thread::yield();
        b = i;
    }
    ASSERT_TRUE(Eventually([&] { return reads.load() > 1000; }));
    stop = true;
    for (std::thread& t : readers)
        t.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(lock.ReadsUnderWay(), 0);
}

} // namespace readmostly
} // namespace
