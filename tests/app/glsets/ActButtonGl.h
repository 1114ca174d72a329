#pragma once
// The HUD's main action button in a read-back picture: the key glyph's
// yellow letter texels (keyboard mode) and the pad picture's cyan square
// (pad mode) in a box round the button's anchor.

#include "demodata/DemoHudGauge.h"
#include "demodata/DemoPicture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace demo_gl {

struct cButtonTints {
    int key = 0, pad = 0;
};

inline bool IsKeyTint(std::uint32_t c)
{
    const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
              b = static_cast<int>(c & 0xFF);
    return r > 180 && g > 160 && b < 110;
}

inline bool IsPadTint(std::uint32_t c)
{
    const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
              b = static_cast<int>(c & 0xFF);
    return r < 110 && g > 160 && b > 160;
}

// The tints in the box of that half side (design units) round the button's
// centre.
inline cButtonTints ButtonRegion(const demodata::cPicture& p, float half)
{
    const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
    const float cx = demodata::kActButtonX, cy = demodata::kActButtonY;
    const int x0 = std::max(static_cast<int>((640.0f + cx - half) * sx), 0);
    const int x1 = std::min(static_cast<int>((640.0f + cx + half) * sx), p.width);
    const int y0 = std::max(static_cast<int>((360.0f - cy - half) * sy), 0);
    const int y1 = std::min(static_cast<int>((360.0f - cy + half) * sy), p.height);
    cButtonTints n;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                             static_cast<std::size_t>(x)];
            n.key += IsKeyTint(c) ? 1 : 0;
            n.pad += IsPadTint(c) ? 1 : 0;
        }
    return n;
}

} // namespace demo_gl
