/*
 * Lays out a key hint whenever the input device changes. The device picks the pad or keyboard
 * part, the variant picks the caption part and the key, and the key's glyph entry then sets the
 * picture and the cap width.
 */
#include "ui/element/cHudListToggleHint.h"

#include "ui/element/HudKeyGlyphTable.h"

#include <initializer_list>

namespace {
// Part 21 goes to part 20, 22 or 23 by the glyph's width class 1..3; of
// parts 26..28 only the one of the class shows.
constexpr int kToggleWidthParts[3] = {20, 22, 23};
constexpr int kToggleCapParts[3] = {26, 27, 28};
} // namespace

void cHudListToggleHint::OnInputModeChanged(int device)
{
    const int pad = device != 0 ? 1 : 0;
    const D3DXVECTOR4 at(kHintX, kHintY, 0.0f, 1.0f);
    SetPartPosition(kPadPart, at);
    SetPartPosition(kKeyboardPart, at);
    SetPartVisible(kPadPart, pad, 1);
    SetPartVisible(kKeyboardPart, pad ^ 1, 1);
    // All four captions are hidden first, so one left from another device or variant cannot stay
    // beside the new one.
    for (int part : {kShowPadPart, kHidePadPart, kShowKeyPart, kHideKeyPart})
        SetPartVisible(part, 0, 1);
    if (pad != 0)
        SetPartVisible(variant == 0 ? kShowPadPart : kHidePadPart, 1, 1);
    else
        SetPartVisible(variant == 0 ? kShowKeyPart : kHideKeyPart, 1, 1);
    const KeyGlyphEntry* glyph = HudSystem::FindKeyGlyph(variant == 0 ? kShowKey : kHideKey);
    if (glyph == nullptr)
        return;
    SetPartPattern(kGlyphPart, glyph->pattern, glyph->cell, 0, 0);
    const int w = glyph->widthClass;
    // Width class 2 moves the cap to part 22's base position and shows part 27 alone. A class
    // outside 1..3 leaves the position as it was and hides all three caps.
    if (w >= 1 && w <= 3)
        SetPartPosition(kKeyCapPart, GetPartBasePosition(kToggleWidthParts[w - 1]));
    for (int i = 0; i < 3; ++i)
        SetPartVisible(kToggleCapParts[i], i + 1 == w ? 1 : 0, 1);
}
