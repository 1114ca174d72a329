// The kit services the archive library stands on.

#include "EventWait.h"
#include "platform/kit/Kit.h"
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

TEST(KitHandlePool, HandsOutZeroedElementsUntilEmptyAndTakesThemBack)
{
    // 13 is not a multiple of 8, so the pool must pad its elements to keep each one aligned.
    // WorkSize has to include that padding.
    constexpr std::size_t kCount = 5, kSize = 13;
    std::vector<std::uint8_t> block(Kit::cHandlePool::WorkSize(kSize, kCount));
    Kit::cHandlePool pool;
    // A block one byte too small is refused, and the same pool object can still be created
    // afterwards.
    EXPECT_FALSE(pool.Create(kSize, kCount, block.data(), block.size() - 1));
    ASSERT_TRUE(pool.Create(kSize, kCount, block.data(), block.size()));
    std::vector<void*> taken;
    for (std::size_t i = 0; i < kCount; ++i) {
        auto* p = static_cast<std::uint8_t*>(pool.Alloc());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u);
        for (std::size_t k = 0; k < kSize; ++k)
            EXPECT_EQ(p[k], 0);
        // Dirties the element so that the zero check after the reuse below proves that Alloc
        // clears it again. A fresh block would be zero anyway.
        std::fill(p, p + kSize, 0xEE);
        taken.push_back(p);
    }
    EXPECT_EQ(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.InUse(), kCount);
    // The count drops from 5 to 4 only, because the second pointer lies inside an element. With a
    // single element free, the next Alloc has to return taken[2].
    pool.Free(taken[2]);
    pool.Free(static_cast<std::uint8_t*>(taken[3]) + 1); // not an element: ignored
    EXPECT_EQ(pool.InUse(), kCount - 1);
    auto* again = static_cast<std::uint8_t*>(pool.Alloc());
    EXPECT_EQ(again, taken[2]);
    EXPECT_EQ(again[0], 0);
}

TEST(KitServer, RunServerCallsEverySlotInOrder)
{
    // Static so that the lambdas can reach it without a capture, which a plain function pointer
    // does not allow. It outlives the test, hence the clear.
    static std::string calls;
    calls.clear();
    // Slot 6 is registered before slot 1 but must be called after it: the slot number decides, not
    // the order of registration. The second run adds only "1", giving "161".
    ASSERT_TRUE(Kit::RegisterServer(6, [](void*) { calls += "6"; }, nullptr));
    ASSERT_TRUE(Kit::RegisterServer(1, [](void*) { calls += "1"; }, nullptr));
    EXPECT_FALSE(Kit::RegisterServer(Kit::kServerSlots, [](void*) {}, nullptr));
    Kit::RunServer();
    EXPECT_EQ(calls, "16");
    Kit::UnregisterServer(6);
    Kit::RunServer();
    EXPECT_EQ(calls, "161");
    Kit::UnregisterServer(1);
}

TEST(KitThread, RunsOnEveryWakeAndJoinsOnStop)
{
    // Static for the captureless lambda, and atomic because the thread adds to it while the test
    // reads it.
    static std::atomic<int> runs{0};
    runs = 0;
    Kit::cThread thread;
    // A name past the system's limit is cut, not refused.
    ASSERT_TRUE(thread.Start("CRI FS Memory File System", [](void*) { ++runs; }, nullptr));
    for (int i = 0; i < 3; ++i) {
        // Read before the wake, or a quick run could be counted into it and the wait would then
        // look for a further one.
        const int before = runs.load();
        thread.Wake();
        const std::uint32_t start = Platform::GetMilliseconds();
        while (runs.load() == before && Platform::GetMilliseconds() - start < testwait::kHungAfterMs)
            Platform::SleepMilliseconds(1);
        EXPECT_GT(runs.load(), before);
    }
    thread.Stop();
    EXPECT_FALSE(thread.Running());
}

TEST(KitErrors, CallbackGetsLevelAndText)
{
    struct cSeen {
        int level = -1;
        std::string text;
    } seen;
    // The object pointer comes back as the first argument of the callback, which is how a plain
    // function reaches the local struct.
    Kit::SetErrorCallback(
        [](void* object, int level, const char* text) {
            auto* s = static_cast<cSeen*>(object);
            s->level = level;
            s->text = text;
        },
        &seen);
    Kit::ReportError(Kit::kLevelWarning, "W1:text");
    EXPECT_EQ(seen.level, 1);
    EXPECT_EQ(seen.text, "W1:text");
    // Removed before seen goes out of scope. The next report must leave the stored text unchanged.
    Kit::SetErrorCallback(nullptr, nullptr);
    Kit::ReportError(Kit::kLevelError, "E2:ignored");
    EXPECT_EQ(seen.text, "W1:text");
}

TEST(KitHeap, KindsAndAlignment)
{
    for (int kind = 0; kind < Kit::kHeapKinds; ++kind) {
        void* p = Kit::HeapAlloc(kind, 100, 64);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 64, 0u);
        Kit::HeapFree(kind, p);
    }
    // Both bad arguments give null: a kind past the last one, and an alignment of 24, which is not
    // a power of two.
    EXPECT_EQ(Kit::HeapAlloc(4, 100, 8), nullptr);
    EXPECT_EQ(Kit::HeapAlloc(0, 100, 24), nullptr);
}

} // namespace
