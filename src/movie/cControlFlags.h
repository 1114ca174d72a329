#pragma once
// A request-flag word and one float beside it: the movie player's control
// record (bit 0 pause, bit 1 stop; the float its volume in decibels).

#include <cstdint>

struct cControlFlags {
    std::uint32_t requests = 0;
    float value = 0.0f;

    void Clear()
    {
        requests = 0;
        value = 0.0f;
    }
    void SetValue(float v) { value = v; }
    float GetValue() const { return value; }
    void SetBits(std::uint32_t bits) { requests |= bits; }
    void ClearBits(std::uint32_t bits) { requests &= ~bits; }
    int TestBits(std::uint32_t bits) const { return (requests & bits) != 0 ? 1 : 0; }
};
