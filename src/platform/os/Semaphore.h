#pragma once
// Counting semaphore with a maximum count: a signal that would pass the
// maximum fails and leaves the count alone.

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Platform {

class Semaphore {
public:
    // Null when the counts are invalid (initial < 0, maximum < 1, initial >
    // maximum) or the OS refuses.
    static Semaphore* Create(long initial, long maximum);
    static void Destroy(Semaphore* semaphore);

    void Wait();
    // False when the time ran out.
    bool WaitFor(std::uint32_t milliseconds);
    // False when the count is at its maximum.
    bool Signal();

private:
    Semaphore(long initial, long maximum) : count_(initial), maximum_(maximum) {}

    std::mutex mutex_;
    std::condition_variable wake_;
    long count_;
    long maximum_;
};

// Test hook: after `successes` more creations succeed, the next one fails as
// if the OS had refused (once). A negative value switches the hook off.
void SetSemaphoreCreateFailure(int successes);

} // namespace Platform
