/*
 * Does arithmetic on packed 8-bit colours and converts them to words. The integer operators
 * compute each channel in a wider type and pass the results to Make, which keeps the low 8 bits.
 * The float paths go through TruncateToByte instead. Neither saturates, so a result above 255
 * starts again from 0.
 */
#include "hw/color/cColor8.h"

#include "hw/math/HwFloatToInt.h"

namespace Hw {

namespace {

constexpr float kFloatToByte = 255.0f;

std::uint8_t Low8(std::uint32_t v) { return static_cast<std::uint8_t>(v); }

// Callers need not mask: 200 + 100 arrives as 300 and is stored as 44.
cColor8 Make(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha)
{
    cColor8 c;
    c.r = Low8(red);
    c.g = Low8(green);
    c.b = Low8(blue);
    c.a = Low8(alpha);
    return c;
}

// A whole-number quotient, not rescaled to 255: 200 / 100 gives 2. The zero test also keeps the
// integer division defined.
std::uint8_t DivideChannel(std::uint8_t x, std::uint8_t y) { return y == 0 ? 255 : static_cast<std::uint8_t>(x / y); }

} // namespace

std::uint32_t cColor8::GetWord() const
{
    // Built with shifts, so the value does not depend on the byte order of the machine. SetWord is
    // the inverse.
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(r) << 16 |
           static_cast<std::uint32_t>(g) << 8 | b;
}

void cColor8::SetWord(std::uint32_t argb) { *this = Make(argb >> 16, argb >> 8, argb, argb >> 24); }

void cColor8::Set(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha)
{
    *this = Make(static_cast<std::uint32_t>(red), static_cast<std::uint32_t>(green), static_cast<std::uint32_t>(blue),
                 static_cast<std::uint32_t>(alpha));
}

void cColor8::SetFloat(float red, float green, float blue, float alpha)
{
    r = TruncateToByte(red * kFloatToByte);
    g = TruncateToByte(green * kFloatToByte);
    b = TruncateToByte(blue * kFloatToByte);
    a = TruncateToByte(alpha * kFloatToByte);
}

cColor8 cColor8::operator+(const cColor8& c) const { return Make(r + c.r, g + c.g, b + c.b, a + c.a); }

cColor8 cColor8::operator-(const cColor8& c) const
{
    // The differences are signed ints; the cast makes a negative one wrap, so 10 - 20 is stored as
    // 246.
    return Make(static_cast<std::uint32_t>(r - c.r), static_cast<std::uint32_t>(g - c.g),
                static_cast<std::uint32_t>(b - c.b), static_cast<std::uint32_t>(a - c.a));
}

// The product is not divided by 255: 255 * 255 is 65025, stored as 1, so white times white is not
// white.
cColor8 cColor8::operator*(const cColor8& c) const { return Make(r * c.r, g * c.g, b * c.b, a * c.a); }

cColor8 cColor8::operator/(const cColor8& c) const
{
    return Make(DivideChannel(r, c.r), DivideChannel(g, c.g), DivideChannel(b, c.b), DivideChannel(a, c.a));
}

cColor8 cColor8::operator*(float s) const
{
    cColor8 out;
    // The channel is already in 0 to 255, so it is scaled by s alone and not by kFloatToByte.
    out.r = TruncateToByte(r * s);
    out.g = TruncateToByte(g * s);
    out.b = TruncateToByte(b * s);
    out.a = TruncateToByte(a * s);
    return out;
}

} // namespace Hw
