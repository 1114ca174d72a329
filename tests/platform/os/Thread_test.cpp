#include "platform/os/Thread.h"

#include <gtest/gtest.h>

#include <bit>
#include <thread>

namespace {

int CountOf(const Platform::CpuMask& mask)
{
    int n = 0;
    for (std::uint64_t w : mask.words)
        n += std::popcount(w);
    return n;
}

bool Holds(const Platform::CpuMask& mask, int cpu)
{
    return ((mask.words[cpu / 64] >> (cpu % 64)) & 1u) != 0;
}

int FirstOf(const Platform::CpuMask& mask)
{
    for (int cpu = 0; cpu < Platform::kMaxMaskCpus; ++cpu)
        if (Holds(mask, cpu))
            return cpu;
    return -1;
}

// Runs body on a thread of its own, so the test's own mask stays as it was.
template <typename Body>
void OnOwnThread(Body body)
{
    std::thread t(body);
    t.join();
}

} // namespace

// The calling thread's mask is its usable processors, and one processor
// left out of it is left out of the thread's mask (the rest kept) until the
// whole mask is given back.
TEST(ThreadCpuMask, AProcessorLeftOutOfTheMaskIsLeftOutUntilTheWholeMaskIsGivenBack)
{
    OnOwnThread([] {
        const Platform::CpuMask mask = Platform::CurrentCpuMask();
        ASSERT_EQ(CountOf(mask), Platform::UsableCpuCount());
        if (CountOf(mask) < 2)
            GTEST_SKIP() << "one usable processor";
        const int out = FirstOf(mask);
        ASSERT_TRUE(Platform::RunOnMaskBut(mask, out));
        const Platform::CpuMask narrowed = Platform::CurrentCpuMask();
        EXPECT_FALSE(Holds(narrowed, out));
        EXPECT_EQ(CountOf(narrowed), CountOf(mask) - 1);
        EXPECT_NE(Platform::CurrentCpu(), out);
        ASSERT_TRUE(Platform::RunOnMaskBut(mask, -1));
        EXPECT_EQ(CountOf(Platform::CurrentCpuMask()), CountOf(mask));
    });
}

// A processor outside the mask, or the mask's only one, leaves the whole
// mask; an empty mask is refused and changes nothing.
TEST(ThreadCpuMask, AnOnlyProcessorOrOneOutsideTheMaskIsKeptAndAnEmptyMaskRefused)
{
    OnOwnThread([] {
        const Platform::CpuMask mask = Platform::CurrentCpuMask();
        const int only = FirstOf(mask);
        ASSERT_GE(only, 0);
        Platform::CpuMask one;
        one.words[only / 64] = std::uint64_t(1) << (only % 64);
        ASSERT_TRUE(Platform::RunOnMaskBut(one, only));
        EXPECT_EQ(CountOf(Platform::CurrentCpuMask()), 1);
        EXPECT_TRUE(Holds(Platform::CurrentCpuMask(), only));
        ASSERT_TRUE(Platform::RunOnMaskBut(mask, Platform::kMaxMaskCpus + 5));
        EXPECT_EQ(CountOf(Platform::CurrentCpuMask()), CountOf(mask));
        EXPECT_FALSE(Platform::RunOnMaskBut(Platform::CpuMask{}, -1));
        EXPECT_EQ(CountOf(Platform::CurrentCpuMask()), CountOf(mask));
    });
}
