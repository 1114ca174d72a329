#pragma once
// Floats of layout data as the evaluators take them: a value that is not a
// number or infinite reads as 0, and magnitudes stop at kIdValueLimit, so
// that sums and products of a few of them stay finite and every integer
// part taken of them fits.

#include "file/archive/ByteLoad.h"

#include <cstdint>

constexpr float kIdValueLimit = 1.0e7f;

inline float IdClampValue(float v)
{
    if (!(v >= -kIdValueLimit))
        return v == v ? -kIdValueLimit : 0.0f;
    return v > kIdValueLimit ? kIdValueLimit : v;
}

// A clock or other run-time float: not a number or infinite gives 0.
inline float IdFiniteOr0(float v)
{
    return v - v == 0.0f ? v : 0.0f;
}

inline float IdReadFloat(const std::uint8_t* p)
{
    return IdClampValue(ByteLoad::LEF32(p));
}
