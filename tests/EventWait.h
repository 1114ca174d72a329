#pragma once
// What a test waits for on another thread (a state, a count, a file, a
// line) is waited for itself: the step repeats until the condition holds,
// with one cap that only ends a hung run. A loaded machine (a sanitizer
// build beside other builds) may take seconds for what takes a millisecond
// alone; no cap here is one it reaches.

#include <chrono>
#include <cstdint>

namespace testwait {

inline constexpr std::uint32_t kHungAfterMs = 120000;

// Runs step() until ready() holds or kHungAfterMs pass; gives ready().
template <typename Ready, typename Step>
bool Until(Ready&& ready, Step&& step)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHungAfterMs);
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= end)
            return ready();
        step();
    }
    return true;
}

} // namespace testwait
