#include "hw/color/cColor.h"
#include "hw/color/cColor8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using Hw::cColor;
using Hw::cColor8;

namespace {

cColor8 Bytes(int r, int g, int b, int a)
{
    cColor8 c;
    c.Set(r, g, b, a);
    return c;
}

} // namespace

TEST(cColor, WordAndByteConversions)
{
    const cColor c(0x80FF0000u);
    EXPECT_EQ(c, cColor(1.0f, 0.0f, 0.0f, 0.5019608f));
    EXPECT_EQ(c.a, 128 * 0.003921569f);
    EXPECT_EQ(cColor(0.999f, 0.5f, 0.0f, 1.0f).ToArgb(), 0xFFFE7F00u);
    const std::uint8_t bgra[4] = {0x10, 0x20, 0x30, 0x40};
    cColor d;
    d.FromBgra(bgra);
    EXPECT_EQ(d, cColor(0x40302010u));
    cColor e;
    e.SetBytes(0x130, 0x20, 0x10, 0x40); // low 8 bits only
    EXPECT_EQ(e, cColor(0x40302010u));
    e = 0xFF000000u;
    EXPECT_EQ(e, cColor(0, 0, 0, 1));
    e = Bytes(0x30, 0x20, 0x10, 0x40);
    EXPECT_EQ(e, d);
    EXPECT_TRUE(d == 0x40302010u);
    EXPECT_TRUE(d == Bytes(0x30, 0x20, 0x10, 0x40));
    EXPECT_TRUE(d != 0x40302011u);
    cColor white;
    white.SetWhite();
    EXPECT_EQ(white.ToArgb(), 0xFFFFFFFFu);
}

TEST(cColor, ToArgbOfOutOfRangeValuesIsDefined)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Values are truncated and keep their low 8 bits; NaN and huge values do not overflow.
    EXPECT_EQ(cColor(300.0f / 255.0f, -1.0f / 255.0f, 0, 0).ToArgb() & 0x00FFFF00u, 0x002CFF00u);
    EXPECT_NO_FATAL_FAILURE((void)cColor(inf, -inf, nan, 1e30f).ToArgb());
    EXPECT_EQ(cColor(nan, 0, 0, 1).ToArgb(), 0xFF000000u);
}

TEST(cColor, Arithmetic)
{
    const cColor a(1, 2, 3, 4), b(0.5f, 0.25f, 2, 8);
    EXPECT_EQ(a + b, cColor(1.5f, 2.25f, 5, 12));
    EXPECT_EQ(a - b, cColor(0.5f, 1.75f, 1, -4));
    EXPECT_EQ(a * b, cColor(0.5f, 0.5f, 6, 32));
    EXPECT_EQ(a / b, cColor(2, 8, 1.5f, 0.5f));
    EXPECT_EQ(a * 2.0f, cColor(2, 4, 6, 8));
    // One reciprocal, then products.
    const float third = 1.0f / 3.0f;
    EXPECT_EQ(a / 3.0f, cColor(1 * third, 2 * third, 3 * third, 4 * third));
    cColor c = a;
    c += b;
    c -= b;
    c *= b;
    c /= b;
    EXPECT_EQ(c, a);
    // With bytes: converted as from memory order first.
    const cColor8 bytes = Bytes(255, 0, 255, 0);
    EXPECT_EQ(a * bytes, cColor(1, 0, 3, 0));
    c = a;
    c += bytes;
    EXPECT_EQ(c, cColor(2, 2, 4, 4));
}

TEST(cColor8, LayoutAndWords)
{
    cColor8 c;
    c.SetWord(0x80FF0000u);
    EXPECT_EQ(c.a, 128);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.GetWord(), 0x80FF0000u);
    // Memory order b, g, r, a: the bytes read as a little-endian word.
    c.SetWord(0x11223344u);
    std::uint8_t raw[4];
    std::memcpy(raw, &c, 4);
    EXPECT_EQ(raw[0], 0x44);
    EXPECT_EQ(raw[3], 0x11);
    c.SetWhite();
    EXPECT_EQ(c, 0xFFFFFFFFu);
    c.Set(256 + 7, -1, 2, 3);
    EXPECT_EQ(c, Bytes(7, 255, 2, 3));
}

TEST(cColor8, FloatConversionTruncates)
{
    cColor8 c;
    c.SetFloat(1.0f, 0.5f, 0.0f, 1.0f);
    EXPECT_EQ(c, Bytes(255, 127, 0, 255));
    EXPECT_EQ(cColor8(cColor(1.0f, 0.5f, 0.0f, 1.0f)), c);
    EXPECT_TRUE(c == cColor(1.0f, 0.5f, 0.0f, 1.0f));
    // Out of range: low 8 bits of the truncated value, and no undefined conversion.
    c.SetFloat(300.0f / 255.0f, -1.0f / 255.0f, std::numeric_limits<float>::quiet_NaN(), 1e20f);
    EXPECT_EQ(c.r, 300 & 0xFF);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 0);
}

TEST(cColor8, ChannelArithmeticWraps)
{
    const cColor8 a = Bytes(200, 10, 7, 100), b = Bytes(100, 20, 2, 3);
    EXPECT_EQ(a + b, Bytes(44, 30, 9, 103));
    EXPECT_EQ(a - b, Bytes(100, 246, 5, 97));
    EXPECT_EQ(a * b, Bytes((200 * 100) & 0xFF, 200, 14, 300 & 0xFF));
    EXPECT_EQ(a / b, Bytes(2, 0, 3, 33));
    cColor8 c = a;
    c += b;
    EXPECT_EQ(c, a + b);
    c /= b;
    EXPECT_EQ(c, (a + b) / b);
    // With a float colour: converted to bytes first.
    EXPECT_EQ(a + cColor(0, 1, 0, 0), Bytes(200, 9, 7, 100));
    // By a float: truncated.
    EXPECT_EQ(a * 0.5f, Bytes(100, 5, 3, 50));
    EXPECT_EQ(a / 4.0f, Bytes(50, 2, 1, 25));
}

TEST(cColor8, DivisionByZeroIsGuarded)
{
    const cColor8 a = Bytes(200, 0, 7, 100), zero = Bytes(0, 0, 0, 1);
    EXPECT_EQ(a / zero, Bytes(255, 255, 255, 100));
    // Dividing by 0.0f goes through an infinite reciprocal without undefined conversion.
    EXPECT_NO_FATAL_FAILURE((void)(a / 0.0f));
    EXPECT_EQ((a / 0.0f).g, 0); // 0 x inf is NaN, which converts to 0
}
