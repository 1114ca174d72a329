#pragma once
// The demo player gauge's front bar in a read-back picture: its pale blue
// tint has every channel high and blue above red.

#include <cstdint>

namespace demo_gl {

inline bool IsGaugeFrontTint(std::uint32_t c)
{
    const int red = static_cast<int>((c >> 16) & 0xFF), green = static_cast<int>((c >> 8) & 0xFF),
              blue = static_cast<int>(c & 0xFF);
    return red > 140 && green > 160 && blue > 175 && blue > red + 15;
}

} // namespace demo_gl
