#include "hw/math/cRandom.h"

#include <gtest/gtest.h>

#include <thread>
#include <unordered_set>
#include <vector>

namespace {

// The seed whose next step gives next (0xFEE058C5 is the inverse of the multiplier mod 2^32).
std::uint32_t SeedBefore(std::uint32_t next) { return (next - 1013904223u) * 0xFEE058C5u; }

} // namespace

TEST(cRandom, FirstStepFromSeedZero)
{
    cRandom r;
    r.Reset();
    EXPECT_EQ(r.RangeInt(0, 9), 2); // 10 x 0x3C6E >> 16
    EXPECT_EQ(r.GetSeed(), 1013904223u);
    EXPECT_EQ(r.GetSeed(), 0x3C6EF35Fu);
    r.Reset();
    EXPECT_EQ(r.Next16(), 0x3C6Eu);
    EXPECT_EQ(r.Next32(), 1013904223u * 1664525u + 1013904223u);
}

TEST(cRandom, GlobalInstanceStartsAtZero)
{
    gRandom.SetSeed(77);
    EXPECT_EQ(RandomStartup(), 1);
    EXPECT_EQ(gRandom.GetSeed(), 0u);
}

TEST(cRandom, IntegerRanges)
{
    cRandom r;
    r.SetSeed(123);
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t before = r.GetSeed();
        EXPECT_EQ(r.RangeUInt(5, 5), 5u);
        EXPECT_NE(r.GetSeed(), before);
    }
    // The bounds are 16-bit: 0x10005 is 5.
    EXPECT_EQ(r.RangeUInt(0x10005, 5), 5u);
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t v = r.RangeInt(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 4);
        const std::uint32_t u = r.RangeUInt(100, 65535);
        ASSERT_GE(u, 100u);
        ASSERT_LE(u, 65535u);
    }
    // Extremes of the seed reach both ends.
    r.SetSeed(SeedBefore(0xFFFF0000u));
    EXPECT_EQ(r.RangeInt(-3, 4), 4);
    EXPECT_EQ(r.GetSeed(), 0xFFFF0000u);
}

TEST(cRandom, SwappedBoundsStayInTheirRange)
{
    cRandom r;
    r.SetSeed(9);
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t v = r.RangeInt(10, -10);
        ASSERT_GE(v, -10);
        ASSERT_LE(v, 10);
        const std::uint32_t u = r.RangeUInt(50, 40);
        ASSERT_GE(u, 40u);
        ASSERT_LE(u, 50u);
    }
}

TEST(cRandom, FloatForms)
{
    cRandom r;
    // Seed whose next value is 0: t = 0.
    const std::uint32_t toZero = SeedBefore(0);
    r.SetSeed(toZero);
    EXPECT_EQ(r.RangeFloat(2.0f, 4.0f), 4.0f);
    r.SetSeed(toZero);
    EXPECT_EQ(r.Unit(), 1.0f);
    r.SetSeed(toZero);
    EXPECT_EQ(r.Signed(), 1.0f);
    // Seed whose next value is all ones: the largest t, a hair past 1.
    const std::uint32_t toMax = SeedBefore(0xFFFFFFFFu);
    r.SetSeed(toMax);
    EXPECT_LT(r.Unit(), 0.0f);
    r.SetSeed(toMax);
    EXPECT_LT(r.Signed(), -1.0f);
    r.SetSeed(toMax);
    EXPECT_GE(r.RangeFloat(2.0f, 4.0f), 2.0f - 1e-6f);
    EXPECT_LE(r.Unit(), 1.0f);
    // From seed 0: t = 0x3C6EF3 x K.
    r.Reset();
    const double t = 0x3C6EF3 * (1.0 / 16777216.0) * (1.0 + 1.0 / 8388608.0);
    EXPECT_FLOAT_EQ(r.RangeFloat(0.0f, 1.0f), static_cast<float>(1.0 - t));
}

TEST(cRandom, DrawsFromManyThreadsStayOneSequence)
{
    constexpr int kThreads = 4, kDraws = 20000;
    cRandom r;
    r.SetSeed(99);
    std::vector<std::vector<std::uint32_t>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kDraws; ++i)
                drawn[t].push_back(r.Next32());
        });
    for (auto& th : threads)
        th.join();

    // Every draw is a distinct step of the one sequence from 99, and the
    // seed ends at its last step.
    std::unordered_set<std::uint32_t> expected;
    std::uint32_t s = 99;
    for (int i = 0; i < kThreads * kDraws; ++i) {
        s = s * 1664525u + 1013904223u;
        expected.insert(s);
    }
    std::size_t seen = 0;
    for (const auto& list : drawn)
        for (std::uint32_t v : list) {
            EXPECT_EQ(expected.erase(v), 1u);
            ++seen;
        }
    EXPECT_EQ(seen, std::size_t{kThreads * kDraws});
    EXPECT_TRUE(expected.empty());
    EXPECT_EQ(r.GetSeed(), s);
}
