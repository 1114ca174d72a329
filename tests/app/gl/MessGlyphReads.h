#pragma once
// A message player's typed glyphs read in a presented picture: how far a
// glyph's text texels reach below those of a glyph that stands on the
// baseline, so a tail cut off at the baseline shows.

#include "demodata/DemoPicture.h"
#include "ui/mess/cMessPlayerHud.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace demo_gl {

// A texel of the message texts' colour (247, 242, 217), filtered edges aside.
inline bool MessTextTexel(std::uint32_t argb)
{
    const int r = static_cast<int>((argb >> 16) & 0xFF), g = static_cast<int>((argb >> 8) & 0xFF),
              b = static_cast<int>(argb & 0xFF);
    return std::abs(r - 247) <= 12 && std::abs(g - 242) <= 12 && std::abs(b - 217) <= 12;
}

// The quad of the player's first glyph `code` in the picture's pixels (the
// glyphs stand in the 1280 x 720 layout, its origin in the middle, y up).
inline bool GlyphQuad(const demodata::cPicture& p, const cMessPlayerHud& player, std::uint16_t code,
                      demodata::cPixelRect* out)
{
    const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
    for (const cMessGlyphObject& o : player.Objects())
        if (!o.icon && o.glyph == code) {
            *out = {static_cast<int>((o.cx - o.w / 2.0f + 640.0f) * sx),
                    static_cast<int>((360.0f - o.cy - o.h / 2.0f) * sy),
                    static_cast<int>((o.cx + o.w / 2.0f + 640.0f) * sx),
                    static_cast<int>((360.0f - o.cy + o.h / 2.0f) * sy)};
            return true;
        }
    return false;
}

// The lowest row of the text colour inside `quad`, between columns x0 and
// x1, not of that colour in `behind` (a panel of the same cream); -1 when
// there is none.
inline int LowestTextRow(const demodata::cPicture& p, const demodata::cPicture* behind,
                         const demodata::cPixelRect& quad, int x0, int x1)
{
    if (behind != nullptr && (behind->width != p.width || behind->height != p.height))
        return -1;
    for (int y = std::min(quad.y1, p.height) - 1; y >= std::max(quad.y0, 0); --y)
        for (int x = std::max(x0, 0); x < std::min(x1, p.width); ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                   static_cast<std::size_t>(x);
            if (MessTextTexel(p.pixels[at]) && (behind == nullptr || !MessTextTexel(behind->pixels[at])))
                return y;
        }
    return -1;
}

// A glyph's tail reaches at least its quad's height over this below the
// baseline (drawn whole, 10 rows of 57; cut at the baseline, 3 of 48).
constexpr int kTailDivisor = 8;

struct cTailReading {
    int depth = 0;      // rows the tail's texels reach below the reference's
    int quadHeight = 0; // rows of the tail glyph's quad
    bool found = false; // both glyphs typed, both showing
};

// How far a glyph with a part below the baseline ("g", "p", "y": its quad
// `tail`) reaches below one that stands on it ("n": its quad `reference`)
// in the picture: the tail's whole quad, the reference's middle half (its
// neighbours' edges aside).
inline cTailReading ReadTail(const demodata::cPicture& p, const demodata::cPicture* behind,
                             const demodata::cPixelRect& tail, const demodata::cPixelRect& reference)
{
    cTailReading r;
    const int quarter = (reference.x1 - reference.x0) / 4;
    const int tailRow = LowestTextRow(p, behind, tail, tail.x0, tail.x1);
    const int baseRow = LowestTextRow(p, behind, reference, reference.x0 + quarter, reference.x1 - quarter);
    r.found = tailRow >= 0 && baseRow >= 0;
    r.depth = tailRow - baseRow;
    r.quadHeight = tail.y1 - tail.y0;
    return r;
}

// The same for the player's first glyphs `tail` and `reference`; not found
// when either is not typed.
inline cTailReading ReadTail(const demodata::cPicture& p, const demodata::cPicture* behind,
                             const cMessPlayerHud& player, std::uint16_t tail, std::uint16_t reference)
{
    demodata::cPixelRect t, n;
    if (!GlyphQuad(p, player, tail, &t) || !GlyphQuad(p, player, reference, &n))
        return {};
    return ReadTail(p, behind, t, n);
}

} // namespace demo_gl
