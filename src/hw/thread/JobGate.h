#pragma once
// One-way hand-off between two threads: the poster publishes a new value;
// the waiter spins briefly on it, then sleeps on the semaphore, which the
// poster signals only when the waiter said it sleeps. Job queues kick their
// workers through gates, and task lists hand control to their tasks and back.

#include "hw/thread/HwSemaphore.h"

#include <atomic>
#include <cstdint>

struct JobGate {
    std::atomic<std::uint32_t> value{0};
    std::atomic<bool> sleeping{false};
    HwSemaphore sem;

    // 1 when the semaphore was made (see HwSemaphore::Create).
    int Create() { return sem.Create(0, 1); }
    void Post(std::uint32_t v);
    // Return once the value equals v / differs from v; the value seen.
    // spinMicroseconds: how long to spin before sleeping.
    std::uint32_t WaitEqual(std::uint32_t v, int spinMicroseconds = kSpinMicroseconds);
    std::uint32_t WaitChange(std::uint32_t seen, int spinMicroseconds = kSpinMicroseconds);

    // Long enough to bridge the gaps between the kicks of one frame, short
    // enough to keep idle workers idle.
    static constexpr int kSpinMicroseconds = 30;

private:
    template <typename Ready>
    std::uint32_t WaitUntil(Ready ready, int spinMicroseconds);
};
