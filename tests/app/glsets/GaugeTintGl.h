#pragma once
// The demo player gauge's front bar in a read-back picture: its pale blue
// tint has every channel high and blue above red.

#include "demodata/DemoHudGauge.h"
#include "demodata/DemoPicture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace demo_gl {

inline bool IsGaugeFrontTint(std::uint32_t c)
{
    const int red = static_cast<int>((c >> 16) & 0xFF), green = static_cast<int>((c >> 8) & 0xFF),
              blue = static_cast<int>(c & 0xFF);
    return red > 140 && green > 160 && blue > 175 && blue > red + 15;
}

// The front-bar pixels inside bar 0 (centred design coordinates, y up, 4
// and 2 pixels in from its edges) and that inner area's size.
struct cGaugeBarRead {
    int front = 0, area = 0;
};

inline cGaugeBarRead ReadGaugeBar(const demodata::cPicture& p)
{
    const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
    const float x0 = 640.0f + demodata::kGaugeBarX - demodata::kGaugeBarWidth / 2;
    const float y0 = 360.0f - demodata::kGaugeBarY - demodata::kGaugeBarHeight / 2;
    const demodata::cPixelRect bar{static_cast<int>((x0 + 4) * sx), static_cast<int>((y0 + 2) * sy),
                                   static_cast<int>((x0 + demodata::kGaugeBarWidth - 4) * sx),
                                   static_cast<int>((y0 + demodata::kGaugeBarHeight - 2) * sy)};
    cGaugeBarRead r;
    for (int y = std::max(bar.y0, 0); y < std::min(bar.y1, p.height); ++y)
        for (int x = std::max(bar.x0, 0); x < std::min(bar.x1, p.width); ++x)
            r.front += IsGaugeFrontTint(p.pixels[static_cast<std::size_t>(y) * p.width + x]) ? 1 : 0;
    r.area = (bar.x1 - bar.x0) * (bar.y1 - bar.y0);
    return r;
}

} // namespace demo_gl
