#pragma once
// The cue runtime's microsecond clock: advanced by each full server pass by
// the counter's elapsed time, clamped so a stall moves it by at most the
// clamp. Readers on other threads see the current time atomically.

#include <atomic>
#include <cstdint>

class AtomExTimer {
public:
    // A frequency of 0 is taken as 1.
    void Start(std::uint64_t counter, std::uint64_t frequency, std::uint64_t clampUs);
    void SetClamp(std::uint64_t clampUs) { clamp_ = clampUs; }
    // Adds the clamped time since the last tick.
    void Tick(std::uint64_t counter);
    void ResetElapsed() { elapsed_ = 0; }
    // The next tick measures from this counter value.
    void Rebase(std::uint64_t counter) { last_ = counter; }

    std::uint64_t Now() const { return now_.load(std::memory_order_relaxed); }
    std::uint64_t Elapsed() const { return elapsed_; }
    std::uint64_t Clamp() const { return clamp_; }

private:
    std::atomic<std::uint64_t> now_{0};
    std::uint64_t last_ = 0, frequency_ = 1, elapsed_ = 0, clamp_ = 0;
};
