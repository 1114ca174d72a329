#pragma once
// Readings of the ranking browser's rows in a presented picture.

#include "demodata/DemoPicture.h"
#include "demodata/DemoRankingScreens.h"

#include <algorithm>
#include <cstdint>

namespace demo_gl {

// Texels of the rank digits' tint (sky blue: blue high, green a little below
// it, red low; the checker's deeper blue has far less green).
inline int RankTintTexels(const demodata::cPicture& p, const demodata::cPixelRect& r)
{
    int n = 0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, p.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, p.width); ++x) {
            const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                             static_cast<std::size_t>(x)];
            const int red = static_cast<int>((c >> 16) & 0xFF), green = static_cast<int>((c >> 8) & 0xFF),
                      blue = static_cast<int>(c & 0xFF);
            if (blue > 150 && green > blue - 60 && green < blue - 15 && red < green - 60)
                ++n;
        }
    return n;
}

// Visible row `row`'s rank rectangle in the picture: the 1280 x 720 UI
// fills the picture's width, centred in its height.
inline demodata::cPixelRect RankRect(const demodata::cPicture& p, int row)
{
    const float s = static_cast<float>(p.width) / 1280.0f, top = (static_cast<float>(p.height) - 720.0f * s) * 0.5f;
    const demodata::cDemoScreenRect& r = demodata::kDemoRankDigits;
    const float dy = demodata::kDemoRankRowStep * static_cast<float>(row);
    return {static_cast<int>(r.x0 * s) - 2, static_cast<int>(top + (r.y0 + dy) * s) - 2,
            static_cast<int>(r.x1 * s) + 2, static_cast<int>(top + (r.y1 + dy) * s) + 2};
}

// At least two digits' thin strokes of a row's rank (the digit cells draw
// at the strip's size, small in the rectangle).
constexpr int kRankDigitTexels = 20;

} // namespace demo_gl
