#pragma once
// One-way hand-off between two threads: the poster publishes a new value;
// the waiter spins briefly on it, then sleeps on its wake word, which the
// poster changes and wakes only when the waiter said it sleeps. Gates can
// share one wake word, each with its own bit: one call then wakes every
// sleeper of a group (TakeSleeper on each, then WakeGroup). Job queues kick
// their workers through gates, and task lists hand control to their tasks
// and back.

#include "platform/os/Futex.h"

#include <atomic>
#include <chrono>
#include <cstdint>

struct JobGate {
    std::atomic<std::uint32_t> value{0};
    std::atomic<bool> sleeping{false};
    // The waiter's own wake word, used unless ShareWakeWord named another.
    std::atomic<std::uint32_t> ownWord{0};
    std::atomic<std::uint32_t>* word = &ownWord;
    std::uint32_t bit = ~0u;
    // How often the waiter went to sleep (only the waiter writes it).
    std::atomic<std::uint32_t> sleeps{0};

    JobGate() = default;
    JobGate(const JobGate&) = delete;
    JobGate& operator=(const JobGate&) = delete;

    // Sleeps on a group's word under bit `bit` (before any waiter sleeps).
    void ShareWakeWord(std::atomic<std::uint32_t>& shared, std::uint32_t groupBit)
    {
        word = &shared;
        bit = groupBit;
    }
    void Post(std::uint32_t v);
    // Adds n to the value (a gate that counts) without waking the waiter;
    // the new value.
    std::uint32_t Add(std::uint32_t n) { return value.fetch_add(n) + n; }
    // Wakes the waiter when it sleeps; whether it did.
    bool Wake();
    // Takes the waiter's sleep announcement: whether it sleeps (the caller
    // then owes it a wake, as WakeGroup gives).
    bool TakeSleeper() { return sleeping.load() && sleeping.exchange(false); }
    // Wakes the sleepers on the shared word whose bits meet `bits`: one call.
    static void WakeGroup(std::atomic<std::uint32_t>& shared, std::uint32_t bits)
    {
        shared.fetch_add(1);
        Platform::FutexWake(shared, bits);
    }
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
    // The sleeps so far.
    std::uint32_t SleepCount() const { return sleeps.load(std::memory_order_relaxed); }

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
    // value or the poster sees the flag and changes the word after `seen`
    // was read, so the sleep returns (all seq_cst).
    for (;;) {
        const std::uint32_t seen = word->load();
        sleeping.store(true);
        v = value.load();
        if (!ready(v)) {
            sleeps.store(sleeps.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
            Platform::FutexWait(*word, seen, bit);
            v = value.load();
        }
        if (ready(v)) {
            // A poster that took the flag meanwhile only changes the word.
            sleeping.store(false);
            return v;
        }
    }
}
