#pragma once
// Five status words, the second a flag word: the movie player's published
// status (its state, the flags, the last frame copied, the frame count and
// the frame rate in frames per 1,000 seconds).

#include <cstdint>

struct cStatusBlock {
    std::int32_t state = 0;
    std::uint32_t statusFlags = 0; // bit 0: the movie information was read
    std::int32_t frameNumber = 0;
    std::int32_t totalFrames = 0;
    std::int32_t frameRateMilli = 0;

    void Clear() { *this = cStatusBlock{}; }
    void SetBits(std::uint32_t bits) { statusFlags |= bits; }
    void ClearBits(std::uint32_t bits) { statusFlags &= ~bits; }
    int TestBits(std::uint32_t bits) const { return (statusFlags & bits) != 0 ? 1 : 0; }
};
