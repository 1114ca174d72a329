/*
 * Advances the clock from raw counter values.
 */
#include "cue/AtomExTimer.h"

void AtomExTimer::Start(std::uint64_t counter, std::uint64_t frequency, std::uint64_t clampUs)
{
    last_ = counter;
    frequency_ = frequency ? frequency : 1;
    clamp_ = clampUs;
    elapsed_ = 0;
    now_.store(0, std::memory_order_relaxed);
}

void AtomExTimer::Tick(std::uint64_t counter)
{
    // A counter that went backwards adds no time instead of a huge unsigned difference.
    const std::uint64_t delta = counter >= last_ ? counter - last_ : 0;
    last_ = counter;
    // 128-bit product: a long delta at a high frequency cannot wrap.
    std::uint64_t us = static_cast<std::uint64_t>(static_cast<unsigned __int128>(delta) * 1000000u / frequency_);
    if (us > clamp_)
        us = clamp_;
    elapsed_ = us;
    // A separate load and store, so ticks must not run on two threads at once.
    now_.store(now_.load(std::memory_order_relaxed) + us, std::memory_order_relaxed);
}
