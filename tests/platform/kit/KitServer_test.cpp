// The kit's server service by drive, the server manager's thread, and the
// error reporter's reasons and counts.

#include "EventWait.h"
#include "platform/kit/Kit.h"
#include "platform/os/Clock.h"
#include "platform/os/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

// Each slot of the first test appends its own digit, so the string shows which slots ran and in
// what order.
std::string gCalls;

TEST(KitServer, PumpsRunPumpSlotsAndAFullPassRunsAll)
{
    gCalls.clear();
    ASSERT_TRUE(Kit::RegisterServer(3, [](void*) { gCalls += "3"; }, nullptr, Kit::kDriveManager));
    ASSERT_TRUE(Kit::RegisterServer(5, [](void*) { gCalls += "5"; }, nullptr));
    // Slot 3 is registered for the manager drive, so this pass leaves it out and adds only "5".
    // The full pass below adds "35", slot 3 before slot 5, which makes "535".
    Kit::RunServer();
    EXPECT_EQ(gCalls, "5");
    Kit::ExecuteServer();
    EXPECT_EQ(gCalls, "535");
    Kit::UnregisterServer(3);
    Kit::UnregisterServer(5);
    Kit::ExecuteServer();
    EXPECT_EQ(gCalls, "535");
}

TEST(KitServer, UnregisterWaitsForTheRunningPass)
{
    // Static, because a lambda without captures can still reach them. They outlive one run of the
    // test, so they are set back before use.
    static std::atomic<bool> inside{false}, release{false}, finished{false};
    static std::atomic<pid_t> unregistering{0};
    inside = release = finished = false;
    // Stored before the server thread starts, since the callback watches this thread for falling
    // asleep inside UnregisterServer.
    unregistering = testwait::ThisThreadId();
    ASSERT_TRUE(Kit::RegisterServer(
        2,
        [](void*) {
            inside = true;
            while (!release)
                Platform::SleepMilliseconds(1);
            // The pass ends once the unregistering thread sleeps waiting
            // for it (or, if it does not wait, has gone on).
            testwait::UntilAsleepOr(unregistering, [] { return false; });
            finished = true;
        },
        nullptr));
    std::thread server([] { Kit::RunServer(); });
    // Until the callback is known to be inside, slot 2 is not surely busy and the second pass
    // below could run it itself.
    while (!inside)
        Platform::SleepMilliseconds(1);
    // A second pass meanwhile skips the busy slot instead of waiting.
    Kit::RunServer();
    // Must come before UnregisterServer: the callback spins until it sees this flag, and this
    // thread is about to block on that callback.
    release = true;
    Kit::UnregisterServer(2);
    EXPECT_TRUE(finished.load());
    server.join();
}

TEST(KitServerManager, ThreadRunsManagerSlotsAtTheFrequency)
{
    static std::atomic<int> runs{0};
    static std::atomic<bool> inManager{false};
    runs = 0;
    ASSERT_TRUE(Kit::StartServerManager(0));
    EXPECT_TRUE(Kit::SetServerFrequency(100.0f));
    // 100 passes a second leave 1000 / 100 = 10 ms for each.
    EXPECT_EQ(Kit::ServerPeriodMs(), 10u);
    {
        Platform::cLogCapture capture;
        EXPECT_FALSE(Kit::SetServerFrequency(60.0f));
        EXPECT_TRUE(capture.Contains("E2010042609:Server frequency has already been set."));
        // The refused starts take no reference: the single StopServerManager at the end still
        // stops the manager.
        EXPECT_FALSE(Kit::StartServerManager(1));
        EXPECT_TRUE(capture.Contains("E2010021001:Thread model are different from previous initialization."));
        EXPECT_FALSE(Kit::StartServerManager(3));
        EXPECT_TRUE(capture.Contains("E2010021002:Server drive type are different from previous initialization."));
    }
    Kit::RegisterServer(
        3,
        [](void*) {
            // Read inside the callback because the answer depends on the calling thread. The
            // test's own thread gets false below while the manager is still running.
            inManager = Kit::InManagerPass();
            ++runs;
        },
        nullptr, Kit::kDriveManager);
    // The wait is bounded, so a manager that does not run its slot fails the count check instead
    // of hanging the test. The unsigned difference stays right when the millisecond counter wraps.
    const std::uint32_t start = Platform::GetMilliseconds();
    while (runs < 10 && Platform::GetMilliseconds() - start < testwait::kHungAfterMs)
        Platform::SleepMilliseconds(2);
    EXPECT_GE(runs.load(), 10);
    EXPECT_TRUE(inManager.load());
    EXPECT_FALSE(Kit::InManagerPass());
    Kit::UnregisterServer(3);
    Kit::StopServerManager();
    EXPECT_FALSE(Kit::ServerManagerRunning());
    // Stopping also forgets the frequency, which could be set only once while the manager ran.
    EXPECT_FALSE(Kit::ServerFrequencySet());
}

TEST(KitServerManager, EventDriveRunsOnSignal)
{
    static std::atomic<int> runs{0};
    runs = 0;
    // Two starts with the same argument both succeed and count two references, so the first stop
    // at the end leaves the manager running and the second ends it.
    ASSERT_TRUE(Kit::StartServerManager(3));
    ASSERT_TRUE(Kit::StartServerManager(3));  // shared by reference
    Kit::RegisterServer(3, [](void*) { ++runs; }, nullptr, Kit::kDriveManager);
    // Until the manager thread sleeps waiting for its signal (or has run
    // the slot without one).
    pid_t manager = 0;
    testwait::Until([&] { return (manager = testwait::ThreadNamed("CRI Server Manager")) != 0; },
                    [] { Platform::SleepMilliseconds(1); });
    ASSERT_NE(manager, 0) << "no manager thread";
    // Without this wait the zero below could just mean that the thread had not got as far as its
    // first pass.
    testwait::Until([&] { return runs.load() != 0 || testwait::ThreadSleeps(manager); },
                    [] { Platform::SleepMilliseconds(1); });
    EXPECT_EQ(runs.load(), 0);
    Kit::SignalServer();
    const std::uint32_t start = Platform::GetMilliseconds();
    while (runs == 0 && Platform::GetMilliseconds() - start < testwait::kHungAfterMs)
        Platform::SleepMilliseconds(1);
    EXPECT_EQ(runs.load(), 1);
    Kit::UnregisterServer(3);
    Kit::StopServerManager();
    EXPECT_TRUE(Kit::ServerManagerRunning());
    Kit::StopServerManager();
    EXPECT_FALSE(Kit::ServerManagerRunning());
}

TEST(KitErrors, ReasonsCountsAndSuppressedWarnings)
{
    std::string seen;
    Kit::SetErrorCallback([](void* s, int, const char* text) { *static_cast<std::string*>(s) += std::string(text) + "\n"; },
                          &seen);
    Kit::ResetErrorCounts();
    // 0 to -6 have texts of their own; -7 and 3 lie outside them and both read as unknown. All
    // nine reports count as errors, even reason 0.
    for (int reason : {0, -1, -2, -3, -4, -5, -6, -7, 3})
        Kit::ReportReason("E1", reason);
    EXPECT_EQ(seen, "E1:<No Error>\nE1:Some kind of error.\nE1:Invalid parameter.\nE1:Failed to allocate memory.\n"
                    "E1:Thread-unsafe function has been executed in parallel.\nE1:Function not implemented.\n"
                    "E1:Initialize the library before calling this function.\nE1:Unknown Error.\nE1:Unknown Error.\n");
    seen.clear();
    Kit::Report("W2:%s %d", "warn", 5);
    // Suppression keeps a warning from the callback but not from the count: W3 is missing from the
    // text, yet the warning count is 2.
    Kit::SuppressWarnings(true);
    Kit::Report("W3:hidden");
    Kit::SuppressWarnings(false);
    EXPECT_EQ(seen, "W2:warn 5\n");
    EXPECT_EQ(Kit::ErrorCount(), 9);
    EXPECT_EQ(Kit::WarningCount(), 2);
    // The callback holds a pointer to the local string, so it has to be removed before the string
    // goes.
    Kit::SetErrorCallback(nullptr, nullptr);
}

TEST(KitRandom, SeedsRepeatAndRangesHold)
{
    Kit::cRandom a, b;
    a.Seed(42);
    b.Seed(42);
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t v = a.Next(10);
        EXPECT_LT(v, 10u);
        EXPECT_EQ(v, b.Next(10));
    }
    a.Seed(0);  // zero would stick: the default seed is taken
    EXPECT_NE(a.Next(), 0u);
    // A range of zero has no value below it; the result is 0.
    EXPECT_EQ(a.Next(0), 0u);
}

TEST(KitCounter, MicrosecondsAdvance)
{
    const std::uint64_t before = Kit::ReadMicroCounter();
    Platform::SleepMilliseconds(5);
    // Asks for 4000 of the 5000 microseconds slept, which leaves room for the two clocks to differ
    // a little.
    EXPECT_GE(Kit::ReadMicroCounter() - before, 4000u);
}

} // namespace

// A thread object that goes while its thread still runs stops and joins it
// (a static owner destroyed at exit used to hang on the wake-up event).
TEST(KitThread, GoingWhileRunningStopsTheThread)
{
    // Declared outside the block so that it outlives the thread, which may go on counting until
    // the thread object's destructor has joined it.
    std::atomic<int> runs{0};
    {
        Kit::cThread t;
        ASSERT_TRUE(t.Start("KitThreadTest", [](void* o) { ++*static_cast<std::atomic<int>*>(o); }, &runs));
        t.Wake();
        // Waits for the first run, so the thread is surely started when the block ends.
        while (runs.load() == 0)
            std::this_thread::yield();
    }
    EXPECT_GE(runs.load(), 1);
}
