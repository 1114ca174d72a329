#pragma once
// The message font: glyphs 0-255 (Latin-1) of DejaVu Sans drawn with
// FreeType into one square atlas of 16 x 16 cells, coverage as 0..255, with
// each glyph's advance (FreeType's metrics) and its cell's texture
// coordinates: from the ascender line down to the descender line, so the
// tails below the baseline are drawn whole. No kerning.

#include <cstdint>
#include <vector>

namespace uidata {

struct cAtlasGlyph {
    float advance = 0.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

struct cFontAtlas {
    int size = 0;       // width and height in texels
    int lineHeight = 0; // pixels (the em)
    int glyphHeight = 0; // pixels from the ascender line to the descender line
    std::vector<std::uint8_t> alpha; // size x size, rows top down
    cAtlasGlyph glyphs[256];
};

// False, with a message on standard error naming what is missing, when the
// font cannot be opened at that size or a glyph does not fit its cell.
bool RenderLatin1Atlas(int pixels, int size, cFontAtlas* out);

} // namespace uidata
