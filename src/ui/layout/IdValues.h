#pragma once
// Floats of layout data as the evaluators take them: magnitudes stop at
// kIdValueLimit (a value that is not a number reads as -kIdValueLimit), so
// that sums and products of a few of them stay finite and every integer
// part taken of them fits.

#include "file/archive/ByteLoad.h"

#include <cmath>
#include <cstdint>

constexpr float kIdValueLimit = 1.0e7f;
// Colour and alpha bytes to factors, degrees to radians.
constexpr float kIdByteToUnit = 0.003921569f;
constexpr float kIdDegreesToRadians = 0.017453292f;
// Rotation keys stop at a whole turn; alpha values at 1023.
constexpr float kIdRotationLimit = 360.0f;
constexpr float kIdAlphaLimit = 1023.0f;

// Two compares without branches (a maximum and a minimum instruction).
inline float IdClampValue(float v)
{
    const float low = v > -kIdValueLimit ? v : -kIdValueLimit;
    return low < kIdValueLimit ? low : kIdValueLimit;
}

// A clock or other run-time float: not a number or infinite gives 0.
inline float IdFiniteOr0(float v)
{
    return v - v == 0.0f ? v : 0.0f;
}

// fmod(c, p) without the call while |c| < 2|p| (a clock within a period or
// two of its range): the one subtraction is exact there.
inline float IdRemainder(float c, float p)
{
    const float a = std::fabs(c), q = std::fabs(p);
    if (a < q)
        return c;
    if (a < 2.0f * q)
        return c > 0.0f ? c - q : c + q;
    return std::fmod(c, p);
}

inline float IdReadFloat(const std::uint8_t* p)
{
    return IdClampValue(ByteLoad::LEF32(p));
}
