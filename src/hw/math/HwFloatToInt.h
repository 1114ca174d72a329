#pragma once
// Float to integer conversion without undefined behaviour: the value is
// clamped to the int32 range first and NaN becomes 0.

#include <cmath>
#include <cstdint>

namespace Hw {

// Truncates toward zero.
inline std::int32_t TruncateToInt32(float f)
{
    // Largest float below 2^31.
    constexpr float kMax = 2147483520.0f;
    constexpr float kMin = -2147483648.0f;
    if (std::isnan(f))
        return 0;
    if (f >= kMax)
        return static_cast<std::int32_t>(kMax);
    if (f <= kMin)
        return INT32_MIN;
    return static_cast<std::int32_t>(f);
}

// Truncates toward zero and keeps the low 8 bits.
inline std::uint8_t TruncateToByte(float f) { return static_cast<std::uint8_t>(TruncateToInt32(f)); }

} // namespace Hw
