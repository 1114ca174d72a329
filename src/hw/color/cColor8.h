#pragma once
// Packed 8-bit colour in the device's memory order: blue, green, red, alpha
// (read as one little-endian word: 0xAARRGGBB). Channel arithmetic is 8-bit
// and wraps.

#include "hw/color/cColor.h"

#include <cstdint>

namespace Hw {

class cColor8 {
public:
    cColor8() = default;
    explicit cColor8(const cColor& c) { SetFloat(c.r, c.g, c.b, c.a); }

    std::uint32_t GetWord() const;
    void SetWord(std::uint32_t argb);
    void SetWhite() { b = g = r = a = 255; }
    // The low 8 bits of each.
    void Set(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha);
    // Each x 255, truncated toward zero, low 8 bits.
    void SetFloat(float red, float green, float blue, float alpha);

    cColor8 operator+(const cColor8& c) const;
    cColor8 operator-(const cColor8& c) const;
    cColor8 operator*(const cColor8& c) const;
    // Unsigned division; a zero channel in the divisor gives 255.
    cColor8 operator/(const cColor8& c) const;
    cColor8& operator+=(const cColor8& c) { return *this = *this + c; }
    cColor8& operator-=(const cColor8& c) { return *this = *this - c; }
    cColor8& operator*=(const cColor8& c) { return *this = *this * c; }
    cColor8& operator/=(const cColor8& c) { return *this = *this / c; }

    cColor8 operator+(const cColor& c) const { return *this + cColor8(c); }
    cColor8 operator-(const cColor& c) const { return *this - cColor8(c); }
    cColor8 operator*(const cColor& c) const { return *this * cColor8(c); }
    cColor8 operator/(const cColor& c) const { return *this / cColor8(c); }
    cColor8& operator+=(const cColor& c) { return *this += cColor8(c); }
    cColor8& operator-=(const cColor& c) { return *this -= cColor8(c); }
    cColor8& operator*=(const cColor& c) { return *this *= cColor8(c); }
    cColor8& operator/=(const cColor& c) { return *this /= cColor8(c); }

    // Each channel x s, truncated.
    cColor8 operator*(float s) const;
    // Each channel x (1 / s), the reciprocal computed once.
    cColor8 operator/(float s) const { return *this * (1.0f / s); }

    bool operator==(const cColor8& c) const { return b == c.b && g == c.g && r == c.r && a == c.a; }
    bool operator!=(const cColor8& c) const { return !(*this == c); }
    bool operator==(const cColor& c) const { return *this == cColor8(c); }
    bool operator!=(const cColor& c) const { return !(*this == c); }
    bool operator==(std::uint32_t argb) const { return GetWord() == argb; }
    bool operator!=(std::uint32_t argb) const { return !(*this == argb); }

    std::uint8_t b, g, r, a;
};

static_assert(sizeof(cColor8) == 4);

} // namespace Hw
