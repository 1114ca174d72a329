#pragma once
// Float colour: red, green, blue, alpha, normally in [0, 1] but stored
// unchecked. Converts from and to the packed forms: the word 0xAARRGGBB and
// the bytes blue, green, red, alpha in memory order (cColor8).

#include <cstdint>

namespace Hw {

class cColor8;

class cColor {
public:
    // Leaves the values as they are.
    cColor() = default;
    constexpr cColor(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    explicit cColor(std::uint32_t argb) { FromArgb(argb); }
    explicit cColor(const cColor8& bytes);
    cColor& operator=(std::uint32_t argb) { FromArgb(argb); return *this; }
    cColor& operator=(const cColor8& bytes);

    void Set(float red, float green, float blue, float alpha) { r = red; g = green; b = blue; a = alpha; }
    void SetWhite() { Set(1.0f, 1.0f, 1.0f, 1.0f); }
    // Each argument's low 8 bits / 255.
    void SetBytes(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha);
    void FromArgb(std::uint32_t argb);
    // bytes[0] blue, [1] green, [2] red, [3] alpha.
    void FromBgra(const std::uint8_t* bytes);
    // Each component x 255, truncated toward zero, low 8 bits.
    std::uint32_t ToArgb() const;

    cColor operator+(const cColor& c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    cColor operator-(const cColor& c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
    cColor operator*(const cColor& c) const { return {r * c.r, g * c.g, b * c.b, a * c.a}; }
    cColor operator/(const cColor& c) const { return {r / c.r, g / c.g, b / c.b, a / c.a}; }
    cColor& operator+=(const cColor& c) { return *this = *this + c; }
    cColor& operator-=(const cColor& c) { return *this = *this - c; }
    cColor& operator*=(const cColor& c) { return *this = *this * c; }
    cColor& operator/=(const cColor& c) { return *this = *this / c; }

    cColor operator+(const cColor8& c) const { return *this + cColor(c); }
    cColor operator-(const cColor8& c) const { return *this - cColor(c); }
    cColor operator*(const cColor8& c) const { return *this * cColor(c); }
    cColor operator/(const cColor8& c) const { return *this / cColor(c); }
    cColor& operator+=(const cColor8& c) { return *this += cColor(c); }
    cColor& operator-=(const cColor8& c) { return *this -= cColor(c); }
    cColor& operator*=(const cColor8& c) { return *this *= cColor(c); }
    cColor& operator/=(const cColor8& c) { return *this /= cColor(c); }

    cColor operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // The reciprocal is computed once.
    cColor operator/(float s) const { return *this * (1.0f / s); }

    bool operator==(const cColor& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const cColor& c) const { return !(*this == c); }
    bool operator==(const cColor8& c) const { return *this == cColor(c); }
    bool operator!=(const cColor8& c) const { return !(*this == c); }
    bool operator==(std::uint32_t argb) const { return *this == cColor(argb); }
    bool operator!=(std::uint32_t argb) const { return !(*this == argb); }

    float r, g, b, a;
};

} // namespace Hw
