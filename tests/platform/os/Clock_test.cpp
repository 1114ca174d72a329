#include "platform/os/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, TicksAreMonotonicAndSleepWaitsAtLeastTheTime)
{
    const std::int64_t a = Platform::GetTicks();
    Platform::SleepMilliseconds(5);
    const std::int64_t b = Platform::GetTicks();
    EXPECT_GE(b - a, 5'000'000);
}

TEST(Clock, LocalTimeIsInRange)
{
    const Platform::LocalTime t = Platform::GetLocalTime();
    EXPECT_GE(t.year, 2020);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_LE(t.millisecond, 999);
}
