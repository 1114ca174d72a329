/*
 * Places a glyph or icon by writing its centre, size and colour as the base values of its own
 * node, which the base class's update then turns into a quad. A glyph takes its texture straight
 * from a font bank, so the checks for a missing pattern are overridden. The untextured flag, set
 * by either setup method, decides whether the object can draw or batch.
 */
#include "ui/layout/cIdWorkGlyph.h"

#include "hw/graphic/cTextureBank.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IddFormat.h"

#include <cmath>
#include <cstring>

void cIdWorkGlyph::WidenUv(float* u0, float* u1, float width)
{
    if (width == 0.0f)
        return;
    // For u from 0.25 to 0.5 drawn 32 wide, du is 0.25 / 32, about 0.0078, giving roughly 0.2422
    // to 0.5078. A mirrored range, with u0 above u1, flips the sign so that it still widens.
    const float du = kGlyphMargin * std::fabs(*u1 - *u0) / width;
    const float d = *u0 <= *u1 ? du : -du;
    *u0 -= d;
    *u1 += d;
}

void cIdWorkGlyph::Place(float cx, float cy, float w, float h, const float* colour, std::uint8_t priority)
{
    SetBasePosition(cx, cy);
    SetBaseScaleXY(w, h);
    SetBaseColor(colour[0], colour[1], colour[2], colour[3]);
    if (node != nullptr)
        node->priority = priority;
}

void cIdWorkGlyph::SetupGlyph(std::uint16_t number, const cTextureBank* bank, std::uint16_t texture, const float* uv,
                              std::uint16_t glyphTag, float cx, float cy, float w, float h, const float* colour,
                              std::uint8_t priority)
{
    glyph = number;
    tag = glyphTag;
    iconSet = -1;
    Place(cx, cy, w, h, colour, priority);
    // The custom texture and UVs are cleared as well, so an object used again does not keep its
    // previous glyph's picture.
    if (bank == nullptr || texture >= bank->GetCount()) {
        customTexture = nullptr;
        SetCustomUV(nullptr);
        untextured = true;
        return;
    }
    float u0 = uv[0], u1 = uv[2];
    WidenUv(&u0, &u1, w);
    const float corners[8] = {u0, uv[1], u1, uv[1], u0, uv[3], u1, uv[3]};
    SetCustomTextureUV(bank, corners, texture);
    untextured = false;
}

void cIdWorkGlyph::SetupIcon(int set, int index, std::uint16_t glyphTag, float cx, float cy, float w, float h,
                             const float* colour, std::uint8_t priority)
{
    glyph = 0;
    tag = glyphTag;
    iconSet = set;
    iconIndex = index;
    Place(cx, cy, w, h, colour, priority);
    customTexture = nullptr;
    SetCustomUV(nullptr);
    untextured = true;
}

void cIdWorkGlyph::TakeAnimation(const IdNodeRecord* record)
{
    if (record == nullptr || node == nullptr)
        return;
    for (int b = Idd::kBlockC; b <= Idd::kBlockF; ++b)
        std::memcpy(node->Block(b), record->Block(b), Idd::kBlockSizes[b]);
    ResolveBlocks();
    ComputeAnimRange();
}

int cIdWorkGlyph::UpdateVisibility()
{
    // The base step comes first; lowering the bits before it would let its texture step raise them
    // again.
    const int r = cIdWorkBase::UpdateVisibility();
    // The node names no pattern: the font texture stands in for it.
    if (customTexture != nullptr)
        playState.Lower(IdPlayState::kTextureMissingA | IdPlayState::kCellMissingA);
    return r;
}

int cIdWorkGlyph::IsDrawable()
{
    return untextured ? 0 : cIdWorkBase::IsDrawable();
}

int cIdWorkGlyph::CanBatch()
{
    return (lifeFlags & kRetired) == 0 && IsDrawable() != 0 && drawKind == kDrawQuad ? 1
                                                                                                               : 0;
}
