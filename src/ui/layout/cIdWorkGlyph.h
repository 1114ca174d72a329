#pragma once
// Type 66: one glyph or button icon of a message text. Set up by the text
// players on a node record of its own: a quad of the glyph's size at its
// centre, textured from a cell of a font bank. Glyphs of one font texture
// batch into one draw.

#include "ui/layout/cIdWorkBase.h"

#include <cstdint>

class cIdWorkGlyph : public cIdWorkBase {
public:
    // Texels each side of a glyph's UV rectangle, scaled by texels per
    // drawn pixel, so the filter does not clip the glyph's edge.
    static constexpr float kGlyphMargin = 1.0f;

    // The u range widened by the margin for a glyph drawn `width` wide (a
    // width of 0 keeps it).
    static void WidenUv(float* u0, float* u1, float width);

    // uv: u0, v0, u1, v1 of the glyph in its font texture (widened here);
    // centre in centred space (y up); colour on 0..255. A texture the bank
    // does not hold leaves the object untextured: it is not drawn.
    void SetupGlyph(std::uint16_t glyph, const cTextureBank* bank, std::uint16_t texture, const float* uv,
                    std::uint16_t tag, float cx, float cy, float w, float h, const float* colour,
                    std::uint8_t priority);
    // Icon cells come from the icon sets, which have no textures here yet:
    // the quad is placed and not drawn.
    void SetupIcon(int set, int index, std::uint16_t tag, float cx, float cy, float w, float h,
                   const float* colour, std::uint8_t priority);

    // A glyph tag's animation: the position, scale, rotation and colour
    // blocks (C to F) of the record copied into the own node, set up before
    // SetupGlyph or SetupIcon places the object (null: nothing).
    void TakeAnimation(const IdNodeRecord* record);

    int UpdateVisibility() override;
    // A glyph or icon set up without a texture does not draw (a node of
    // type 66 from a layout file draws as a plain quad).
    int IsDrawable() override;
    int CanBatch() override;

    std::uint16_t glyph = 0;
    std::uint16_t tag = 0;
    int iconSet = -1;
    int iconIndex = 0;
    bool untextured = false;

private:
    void Place(float cx, float cy, float w, float h, const float* colour, std::uint8_t priority);
};
