/*
 * Draws the font's Latin-1 glyphs into a square grid of equal cells and records, for each drawn
 * one, its advance and texture rectangle. The cell size follows from the atlas size, and the font
 * must fit it in height before any output is written. Glyphs are then placed by character code, so
 * a code alone gives its cell. A glyph that is too wide stops the run and leaves the output partly
 * filled.
 */
#include "uidata/FontAtlas.h"

#include "uidata/GlyphRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

namespace uidata {

namespace {

constexpr int kAtlasColumns = 16;

// Releases the handles on every return path. The face goes first, because closing the library also
// destroys the faces opened from it.
struct cFace {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    ~cFace()
    {
        if (face != nullptr)
            FT_Done_Face(face);
        if (lib != nullptr)
            FT_Done_FreeType(lib);
    }
};

} // namespace

bool RenderLatin1Atlas(int pixels, int size, cFontAtlas* out)
{
    cFace f;
    if (FT_Init_FreeType(&f.lib) != 0) {
        std::fprintf(stderr, "uidata: FreeType cannot start\n");
        return false;
    }
    if (FT_New_Face(f.lib, FontPath(), 0, &f.face) != 0 ||
        FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixels)) != 0) {
        std::fprintf(stderr, "uidata: cannot open the font %s at %d pixels\n", FontPath(), pixels);
        return false;
    }
    const int cell = size / kAtlasColumns;
    // FreeType gives these in 1/64 pixel, hence the shift. The descender is negative below the
    // baseline: 19 and -5 make a height of 24.
    const int ascender = static_cast<int>(f.face->size->metrics.ascender >> 6);
    const int descender = static_cast<int>(f.face->size->metrics.descender >> 6);
    const int glyphHeight = ascender - descender;
    if (glyphHeight > cell) {
        std::fprintf(stderr, "uidata: the font at %d pixels is taller than its cell\n", pixels);
        return false;
    }
    out->size = size;
    out->lineHeight = pixels;
    out->glyphHeight = glyphHeight;
    out->alpha.assign(static_cast<std::size_t>(size) * size, 0);
    for (int code = 0; code < 256; ++code) {
        cAtlasGlyph& g = out->glyphs[code];
        // With cells of 32, code 65 is column 1, row 4, so its corner is at (32, 128).
        const int x0 = (code % kAtlasColumns) * cell, y0 = (code / kAtlasColumns) * cell;
        // Control codes and glyphs that fail to load keep their entry untouched, which is all zero
        // in a fresh cFontAtlas.
        if (code < 0x20 || (code >= 0x7F && code < 0xA0) || FT_Load_Char(f.face, static_cast<FT_ULong>(code), FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = f.face->glyph;
        const int advance = static_cast<int>(slot->advance.x >> 6);
        if (advance > cell) {
            std::fprintf(stderr, "uidata: glyph %d is wider than its cell\n", code);
            return false;
        }
        const FT_Bitmap& bitmap = slot->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int x = slot->bitmap_left + static_cast<int>(col);
                const int y = ascender - slot->bitmap_top + static_cast<int>(row);
                // Ink outside the cell is dropped, or it would show up in the neighbouring glyph.
                if (x < 0 || y < 0 || x >= cell || y >= cell)
                    continue;
                std::uint8_t& texel = out->alpha[static_cast<std::size_t>(y0 + y) * size + (x0 + x)];
                texel = std::max(texel, bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col]);
            }
        const float s = static_cast<float>(size);
        g.advance = static_cast<float>(advance);
        g.u0 = static_cast<float>(x0) / s;
        g.v0 = static_cast<float>(y0) / s;
        // The rectangle ends at the advance, not at the cell's edge, so its width in texels equals
        // the pen step.
        g.u1 = static_cast<float>(x0 + advance) / s;
        g.v1 = static_cast<float>(y0 + glyphHeight) / s;
    }
    return true;
}

} // namespace uidata
