#pragma once
// Readings of the ranking browser's rows in a presented picture.

#include "DemoGameGl.h"

#include "demodata/DemoRankingScreens.h"

namespace demo_gl {

// Texels of the rank digits' tint (sky blue: blue high, green a little below
// it, red low; the checker's deeper blue has far less green).
inline int RankTintTexels(const demodata::cPicture& p, const demodata::cPixelRect& r)
{
    return TexelsWhere(p, r, [](int red, int green, int blue) {
        return blue > 150 && green > blue - 60 && green < blue - 15 && red < green - 60;
    });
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
