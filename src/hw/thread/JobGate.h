#pragma once
// One-way hand-off between two threads: the poster publishes a new value;
// the waiter spins briefly on it, then sleeps on the semaphore, which the
// poster signals only when the waiter said it sleeps. Job queues kick their
// workers through gates, and task lists hand control to their tasks and back.

#include "hw/thread/HwSemaphore.h"

#include <atomic>
#include <chrono>
#include <cstdint>

struct JobGate {
    std::atomic<std::uint32_t> value{0};
    std::atomic<bool> sleeping{false};
    HwSemaphore sem;

    // 1 when the semaphore was made (see HwSemaphore::Create).
    int Create() { return sem.Create(0, 1); }
    void Post(std::uint32_t v);
    // Adds n to the value (a gate that counts) without waking the waiter;
    // the new value.
    std::uint32_t Add(std::uint32_t n) { return value.fetch_add(n) + n; }
    // Wakes the waiter when it sleeps; whether it did.
    bool Wake();
    // Return once the value equals v / differs from v; the value seen.
    // spinMicroseconds: how long to spin before sleeping.
    std::uint32_t WaitEqual(std::uint32_t v, int spinMicroseconds = kSpinMicroseconds);
    std::uint32_t WaitChange(std::uint32_t seen, int spinMicroseconds = kSpinMicroseconds);
    // Returns once ready(value) holds; the value seen. Spins at most
    // spinMicroseconds, only while keepSpinning() holds (the thread it waits
    // for runs) and until the spinner itself loses its processor, then
    // sleeps.
    template <typename Ready, typename KeepSpinning>
    std::uint32_t WaitUntil(Ready ready, int spinMicroseconds, KeepSpinning keepSpinning);
    // Whether the waiter announced that it sleeps and no post woke it yet.
    bool WaiterAsleep() const { return sleeping.load(std::memory_order_relaxed); }

    // Long enough to bridge the gaps between the kicks of one frame, short
    // enough to keep idle workers idle.
    static constexpr int kSpinMicroseconds = 30;
    // A gap this long between two looks of a spin ends it.
    static constexpr int kPreemptedMicroseconds = 50;
    static constexpr int kPausesPerCheck = 32;

    static void CpuPause()
    {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__)
        asm volatile("yield");
#endif
    }
};

template <typename Ready, typename KeepSpinning>
std::uint32_t JobGate::WaitUntil(Ready ready, int spinMicroseconds, KeepSpinning keepSpinning)
{
    std::uint32_t v = value.load(std::memory_order_acquire);
    if (ready(v))
        return v;
    if (spinMicroseconds > 0 && keepSpinning()) {
        auto last = std::chrono::steady_clock::now();
        const auto deadline = last + std::chrono::microseconds(spinMicroseconds);
        for (;;) {
            for (int i = 0; i < kPausesPerCheck; ++i) {
                CpuPause();
                v = value.load(std::memory_order_acquire);
                if (ready(v))
                    return v;
            }
            // A long gap between two looks means the spinner lost its
            // processor: another thread wants it, so spinning is theft.
            const auto now = std::chrono::steady_clock::now();
            if (!keepSpinning() || now >= deadline || now - last > std::chrono::microseconds(kPreemptedMicroseconds))
                break;
            last = now;
        }
    }
    // Announce the sleep, then look once more: either this load sees the new
    // value or the poster sees the flag and signals (all seq_cst).
    for (;;) {
        sleeping.store(true);
        v = value.load();
        if (ready(v)) {
            // Taking the flag back means no signal comes; otherwise one is owed.
            if (!sleeping.exchange(false))
                sem.Wait();
            return v;
        }
        sem.Wait();
        v = value.load();
        if (ready(v))
            return v;
    }
}
