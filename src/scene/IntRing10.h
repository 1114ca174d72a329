#pragma once
// The last ten ints an owner noted, oldest overwritten first.

#include <cstdint>

struct IntRing10 {
    static constexpr int kCapacity = 10;

    std::int32_t values[kCapacity] = {};
    std::int32_t next = 0;

    // Stores at the write index, which then advances and wraps to 0 after 9.
    void Push(std::int32_t value);
};
