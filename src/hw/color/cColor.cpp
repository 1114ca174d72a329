/*
 * Converts float colours from and to packed bytes. Each way in ends in ByteToFloat, which keeps
 * the low 8 bits and scales them to [0, 1]; ToArgb goes back by way of TruncateToByte. The two
 * packed orders differ, so FromArgb picks channels by shift and FromBgra by index.
 */
#include "hw/color/cColor.h"

#include "hw/color/cColor8.h"
#include "hw/math/HwFloatToInt.h"

namespace Hw {

namespace {

// 1/255 as stored in single precision.
constexpr float kByteToFloat = 0.003921569f;
constexpr float kFloatToByte = 255.0f;

// The mask lets callers pass a shifted word with higher channels still in it.
float ByteToFloat(std::uint32_t byte) { return static_cast<float>(byte & 0xFFu) * kByteToFloat; }

} // namespace

cColor::cColor(const cColor8& bytes) { *this = bytes; }

cColor& cColor::operator=(const cColor8& bytes)
{
    // Must keep the order FromBgra reads: blue first, alpha last.
    const std::uint8_t raw[4] = {bytes.b, bytes.g, bytes.r, bytes.a};
    FromBgra(raw);
    return *this;
}

void cColor::SetBytes(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t alpha)
{
    // A negative argument wraps: -1 becomes 0xFFFFFFFF, whose low byte gives 1.0.
    r = ByteToFloat(static_cast<std::uint32_t>(red));
    g = ByteToFloat(static_cast<std::uint32_t>(green));
    b = ByteToFloat(static_cast<std::uint32_t>(blue));
    a = ByteToFloat(static_cast<std::uint32_t>(alpha));
}

void cColor::FromArgb(std::uint32_t argb)
{
    r = ByteToFloat(argb >> 16);
    g = ByteToFloat(argb >> 8);
    b = ByteToFloat(argb);
    a = ByteToFloat(argb >> 24);
}

void cColor::FromBgra(const std::uint8_t* bytes)
{
    r = ByteToFloat(bytes[2]);
    g = ByteToFloat(bytes[1]);
    b = ByteToFloat(bytes[0]);
    a = ByteToFloat(bytes[3]);
}

std::uint32_t cColor::ToArgb() const
{
    // No clamp and no rounding: 0.5 gives 127.5 and so 0x7F, while 2.0 gives 510 and so 0xFE.
    return static_cast<std::uint32_t>(TruncateToByte(a * kFloatToByte)) << 24 |
           static_cast<std::uint32_t>(TruncateToByte(r * kFloatToByte)) << 16 |
           static_cast<std::uint32_t>(TruncateToByte(g * kFloatToByte)) << 8 |
           static_cast<std::uint32_t>(TruncateToByte(b * kFloatToByte));
}

} // namespace Hw
