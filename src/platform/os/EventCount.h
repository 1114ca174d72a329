#pragma once
// An event that counts its occurrences: waiters wait until the count reaches
// a value, so a waiter that arrives late, or many waiters, all see it.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Platform {

class EventCount {
public:
    std::uint64_t Value();
    // Counts one occurrence and wakes every waiter.
    void Advance();
    void WaitUntil(std::uint64_t value);
    // False when the time ran out first.
    bool WaitUntilFor(std::uint64_t value, std::uint32_t milliseconds);

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::uint64_t value_ = 0;
};

} // namespace Platform
