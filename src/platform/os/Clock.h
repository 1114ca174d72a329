#pragma once
// Monotonic clock: the tick counter with its frequency, and a millisecond
// counter from boot.

#include <cstdint>

namespace Platform {

// Monotonic ticks in nanoseconds.
std::int64_t GetTicks();
// Ticks per second of GetTicks.
constexpr std::int64_t kTicksPerSecond = 1'000'000'000;
// Milliseconds since boot, as a wrapping 32-bit counter.
std::uint32_t GetMilliseconds();
// Sleeps the calling thread.
void SleepMilliseconds(std::uint32_t ms);
void SleepTicks(std::int64_t ticks);
// Milliseconds the threads of the process have spent ready to run but
// waiting for a core (the kernel's run-queue wait, summed over the threads
// alive now); -1 where the system does not tell.
double ProcessQueueWaitMilliseconds();

struct LocalTime {
    int year, month, day, weekday, hour, minute, second, millisecond;
};
LocalTime GetLocalTime();

} // namespace Platform
