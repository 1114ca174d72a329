#pragma once
// Counting semaphore through which job queues and task lists hand work and
// control between threads. Waiting on a semaphore that was never created
// returns at once; signalling it fails.

#include <cstdint>

namespace Platform {
class Semaphore;
}

class HwSemaphore {
public:
    HwSemaphore() = default;
    ~HwSemaphore() { Close(); }
    HwSemaphore(const HwSemaphore&) = delete;
    HwSemaphore& operator=(const HwSemaphore&) = delete;

    // 1 on success; 0 when it already exists (the old one is kept) or the OS
    // refuses (reported).
    int Create(long initial, long maximum);
    void Wait();
    // For bounded waits: false when the time ran out or it was never created.
    bool WaitFor(std::uint32_t milliseconds);
    // 1 when a count was released, 0 past the maximum or when not created.
    int Signal();
    void Close();
    bool IsCreated() const { return handle_ != nullptr; }

private:
    Platform::Semaphore* handle_ = nullptr;
};

// OS sleep, then the calling table thread's suspension point.
void HwSleep(std::uint32_t milliseconds);
