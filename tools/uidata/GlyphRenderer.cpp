/*
 * Renders one line of text into a coverage picture of a given size. RenderText opens the font
 * afresh for each call through cLibrary, which owns the FreeType handles until the call ends. It
 * goes over the text twice, once to add up the advances and once to draw, since the starting
 * position depends on the full width.
 */
#include "uidata/GlyphRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

namespace uidata {

namespace {

// Owns the library and its face; a copy would release both twice, so copying is off.
class cLibrary {
public:
    cLibrary() { ok_ = FT_Init_FreeType(&lib_) == 0; }
    ~cLibrary()
    {
        if (face_ != nullptr)
            FT_Done_Face(face_);
        if (ok_)
            FT_Done_FreeType(lib_);
    }
    cLibrary(const cLibrary&) = delete;
    cLibrary& operator=(const cLibrary&) = delete;

    // The returned face stays owned by this object and must not outlive it.
    FT_Face Open(int pixels)
    {
        if (!ok_ || FT_New_Face(lib_, FontPath(), 0, &face_) != 0) {
            face_ = nullptr;
            return nullptr;
        }
        // face_ stays set on this failure, so the destructor still releases it.
        if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)) != 0)
            return nullptr;
        return face_;
    }

private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
    bool ok_ = false;
};

} // namespace

const char* FontPath()
{
    return ZV_UI_FONT;
}

cCoverage RenderText(const std::string& text, int pixels, int width, int height)
{
    cLibrary library;
    FT_Face face = library.Open(pixels);
    if (face == nullptr) {
        std::fprintf(stderr, "uidata: cannot open the font %s at %d pixels\n", FontPath(), pixels);
        return {};
    }
    // First the line's extent, then the glyphs drawn centred on it.
    int advance = 0;
    // Each byte is one character code, so text is read as Latin-1; unsigned keeps codes above 127
    // from turning negative.
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_DEFAULT) != 0) {
            std::fprintf(stderr, "uidata: no glyph for '%c'\n", ch);
            return {};
        }
        advance += static_cast<int>(face->glyph->advance.x >> 6);
    }
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descender = static_cast<int>(face->size->metrics.descender >> 6);
    cCoverage out;
    out.width = width;
    out.height = height;
    out.alpha.assign(static_cast<std::size_t>(width) * height, 0);
    // Text wider than the picture starts at a negative x and is clipped on both sides.
    int penX = (width - advance) / 2;
    // Centres the span from ascender to descender: height 32 with 19 and -5 puts the baseline at
    // 23, leaving 4 rows above and below.
    const int baseline = (height + ascender + descender) / 2;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0)
            return {};
        const FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bitmap = g->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int x = penX + g->bitmap_left + static_cast<int>(col);
                const int y = baseline - g->bitmap_top + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                std::uint8_t& texel = out.alpha[static_cast<std::size_t>(y) * width + x];
                // Neighbouring glyph boxes can overlap; the maximum keeps an empty texel from
                // erasing ink already drawn.
                texel = std::max(texel, bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col]);
            }
        }
        // Cut to whole pixels just as in the first pass, so the drawn line matches the measured
        // width.
        penX += static_cast<int>(g->advance.x >> 6);
    }
    return out;
}

} // namespace uidata
