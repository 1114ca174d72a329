#include "hw/thread/JobGate.h"

#include <chrono>
#include <thread>

namespace {
constexpr int kPausesPerYield = 32;

void CpuPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}
} // namespace

void JobGate::Post(std::uint32_t v)
{
    value.store(v);
    if (sleeping.exchange(false))
        sem.Signal();
}

std::uint32_t JobGate::WaitEqual(std::uint32_t v, int spinMicroseconds)
{
    return WaitUntil([v](std::uint32_t x) { return x == v; }, spinMicroseconds);
}

std::uint32_t JobGate::WaitChange(std::uint32_t seen, int spinMicroseconds)
{
    return WaitUntil([seen](std::uint32_t x) { return x != seen; }, spinMicroseconds);
}

template <typename Ready>
std::uint32_t JobGate::WaitUntil(Ready ready, int spinMicroseconds)
{
    std::uint32_t v = value.load(std::memory_order_acquire);
    if (ready(v))
        return v;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(spinMicroseconds);
    while (spinMicroseconds > 0) {
        for (int i = 0; i < kPausesPerYield; ++i) {
            CpuPause();
            v = value.load(std::memory_order_acquire);
            if (ready(v))
                return v;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::yield();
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
