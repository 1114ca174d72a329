#pragma once
// What is left of one job's share of a kick's items, in one word (the front
// in the low half, the end in the high half; a cache line of its own): the
// job's own thread takes its items from the front, the kick's other jobs,
// once out of their own, take from the end, never below the first `kept`
// items (those stay with the share's own thread). Every item is taken once.

#include <atomic>
#include <cstdint>

struct alignas(64) JobSpan {
    std::atomic<std::uint64_t> span{0};

    // count items, none taken (before the kick).
    void Reset(std::uint32_t count) { span.store(static_cast<std::uint64_t>(count) << 32, std::memory_order_relaxed); }
    // The position of the first item left, or -1 when none is.
    int TakeFront()
    {
        std::uint64_t s = span.load(std::memory_order_relaxed);
        for (;;) {
            const auto front = static_cast<std::uint32_t>(s), end = static_cast<std::uint32_t>(s >> 32);
            if (front >= end)
                return -1;
            if (span.compare_exchange_weak(s, s + 1, std::memory_order_relaxed))
                return static_cast<int>(front);
        }
    }
    // The position of the last item left at or past `kept`, or -1.
    int TakeBack(std::uint32_t kept = 0)
    {
        std::uint64_t s = span.load(std::memory_order_relaxed);
        for (;;) {
            const auto front = static_cast<std::uint32_t>(s), end = static_cast<std::uint32_t>(s >> 32);
            if (end <= front || end <= kept)
                return -1;
            const std::uint64_t taken = (static_cast<std::uint64_t>(end - 1) << 32) | front;
            if (span.compare_exchange_weak(s, taken, std::memory_order_relaxed))
                return static_cast<int>(end - 1);
        }
    }
};
