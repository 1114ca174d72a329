// The thread table's cooperative suspension and forced ends, and threads
// started outside the table.

#include "ThreadTestSupport.h"

#include "hw/thread/HwSemaphore.h"
#include "hw/thread/HwThread.h"
#include "platform/os/Thread.h"

#include <atomic>

namespace {

// A thread that counts its HwSleep rounds until told to stop; `ended` is
// set by a destructor, so it shows the stack was unwound.
struct cSleeper {
    // Raised before each sleep, so a count of 1 shows that the thread is inside its loop.
    std::atomic<int> rounds{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> ended{false};
    // Set only when the loop ends through stop. A killed thread has ended true and returned false;
    // one that stopped by itself has both true.
    std::atomic<bool> returned{false};
};

struct cEndMark {
    std::atomic<bool>* ended;
    ~cEndMark() { ended->store(true); }
};

void Sleeper(void* p)
{
    auto* s = static_cast<cSleeper*>(p);
    cEndMark mark{&s->ended};
    while (!s->stop.load()) {
        s->rounds.fetch_add(1);
        // The point where a suspension or a kill takes hold; the loop has no other call that could
        // park or end the thread.
        HwSleep(0);
    }
    s->returned.store(true);
}

// SuspendHwThread returns before the thread has necessarily stopped. A test must wait here before
// it relies on the thread standing still.
void WaitUntilParked(std::uint32_t number)
{
    while (!IsHwThreadParked(number))
        std::this_thread::yield();
}

void WaitForRounds(const cSleeper& s, int n)
{
    while (s.rounds.load() < n)
        std::this_thread::yield();
}

using HwThreadSuspend = ThreadTableTest;

TEST_F(HwThreadSuspend, ASuspendedThreadParksAtItsSleepUntilEveryResume)
{
    cSleeper s;
    const std::uint32_t n = CreateHwThread(Sleeper, &s, 0, 0, -1, "Sleeper");
    ASSERT_NE(n, 0u);
    WaitForRounds(s, 1);
    // Suspend and resume both answer the count as it was before the call: 0 and 1 going up, then
    // 2, 1 and 0 coming down.
    EXPECT_EQ(SuspendHwThread(n), 0);
    EXPECT_EQ(SuspendHwThread(n), 1) << "counts nest";
    WaitUntilParked(n);
    // Read only once the thread is parked, since the count could still rise before that.
    const int parkedAt = s.rounds.load();
    EXPECT_EQ(ResumeHwThread(n), 2);
    EXPECT_EQ(IsHwThreadParked(n), 1) << "one suspension is still held";
    EXPECT_EQ(s.rounds.load(), parkedAt);
    EXPECT_EQ(ResumeHwThread(n), 1);
    // One round more than at parking, say 8 after 7, proves that the thread runs again.
    WaitForRounds(s, parkedAt + 1);
    EXPECT_EQ(ResumeHwThread(n), 0) << "the count stays at 0";
    s.stop.store(true);
    JoinHwThread(n); // 0 when it has already ended
    EXPECT_TRUE(s.returned.load());
}

TEST_F(HwThreadSuspend, UnknownNumbersChangeNothing)
{
    for (std::uint32_t n : {0u, 7u}) {
        // An unknown number answers -1 because 0 is a valid earlier count.
        EXPECT_EQ(SuspendHwThread(n), -1);
        EXPECT_EQ(ResumeHwThread(n), -1);
        EXPECT_EQ(IsHwThreadParked(n), 0);
        EXPECT_EQ(KillHwThread(n), 0);
    }
    SuspendCurrentHwThread(); // the main thread is not a table thread: returns
    KillAllHwThreads();
}

TEST_F(HwThreadSuspend, AThreadSuspendingItselfWaitsForItsResume)
{
    struct cSelf {
        std::atomic<bool> resumed{false};
    } self;
    const std::uint32_t n = CreateHwThread(
        [](void* p) {
            SuspendCurrentHwThread();
            static_cast<cSelf*>(p)->resumed.store(true);
        },
        &self, 0, 0, -1, "Self");
    ASSERT_NE(n, 0u);
    // The resume must not come before the thread has suspended itself: it would find a count of 0
    // and change nothing, and the thread would then park with nobody left to wake it.
    WaitUntilParked(n);
    EXPECT_FALSE(self.resumed.load());
    EXPECT_EQ(ResumeHwThread(n), 1);
    JoinHwThread(n); // 0 when it has already ended
    EXPECT_TRUE(self.resumed.load());
}

TEST_F(HwThreadSuspend, KillsUnwindRunningAndParkedThreadsAndFreeTheirSlots)
{
    cSleeper running, parked, other;
    const std::uint32_t a = CreateHwThread(Sleeper, &running, 0, 0, -1, "A");
    const std::uint32_t b = CreateHwThread(Sleeper, &parked, 0, 0, -1, "B");
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    // Makes sure the thread is in Sleeper, with its end mark on the stack, when the kill comes.
    WaitForRounds(running, 1);
    SuspendHwThread(b);
    WaitUntilParked(b);
    EXPECT_EQ(KillHwThread(a), 1);
    // Read without a join in between: KillHwThread returns only after the thread has unwound.
    EXPECT_TRUE(running.ended.load());
    EXPECT_FALSE(running.returned.load()) << "ended at its sleep, not by its own return";
    EXPECT_EQ(JoinHwThread(a), 0) << "the slot is free";
    EXPECT_EQ(KillHwThread(b), 1) << "a parked thread is woken to end";
    EXPECT_TRUE(parked.ended.load());
    EXPECT_EQ(GetLiveHwThreadCount(), 0);

    const std::uint32_t c = CreateHwThread(Sleeper, &other, 0, 0, -1, "C");
    cSleeper fourth;
    const std::uint32_t d = CreateHwThread(Sleeper, &fourth, 0, 0, -1, "D");
    ASSERT_NE(c, 0u);
    ASSERT_NE(d, 0u);
    // There is no wait for parking here, so KillAllHwThreads has to end this thread whether it is
    // already parked or still on its way there.
    SuspendHwThread(d);
    KillAllHwThreads();
    EXPECT_EQ(GetLiveHwThreadCount(), 0);
    EXPECT_TRUE(other.ended.load() && fourth.ended.load());
    EXPECT_NE(CreateHwThread([](void*) {}, nullptr, 0, 0, -1, "After"), 0u) << "the table stays open";
}

TEST(HwOsThread, StartsOutsideTheTableAndIsJoinedByItsHandle)
{
    cWatchdog watchdog;
    struct cRun {
        // Starts at a value other than 0, so that the 0 expected below can only have been stored
        // by the thread.
        std::atomic<std::uint32_t> number{99};
    } run;
    Platform::ThreadHandle handle;
    ASSERT_TRUE(StartOsThread(
        [](void* p) -> void* {
            static_cast<cRun*>(p)->number.store(GetCurrentThreadNumber());
            return nullptr;
        },
        &run, 0, kHwThreadPriorityLow, "Outside", &handle));
    Platform::JoinThread(handle);
    EXPECT_EQ(run.number.load(), 0u) << "not a table thread";
    EXPECT_FALSE(StartOsThread(nullptr, nullptr, 0, 0, "None", &handle));
}

} // namespace
