/*
 * Places the cancel and decide prompts side by side, cancel first and decide shifted left by the
 * room cancel took. A prompt whose key has no glyph is hidden and takes no room, so decide then
 * stays at its own place.
 */
#include "ui/menu/MenuPromptPair.h"

namespace MenuPromptPair {

int LayOut(cHudWork* w, const cPrompt (&prompts)[2], int pad)
{
    if (w == nullptr)
        return 0;
    constexpr int kButtons[2] = {kCancelButton, kDecideButton};
    constexpr int kPadCells[2] = {kPadCancelCell, kPadDecideCell};
    float offset = 0.0f;
    int shown = 0;
    for (int i = 0; i < 2; ++i) {
        const cPrompt& p = prompts[i];
        cHudKeyGlyph glyph;
        // Stays 1 with the pad, whose cells are fixed; only the key lookup can fail.
        int found = 1;
        if (pad != 0) {
            glyph.pattern = kPadPattern;
            glyph.cell = kPadCells[i];
            glyph.widthClass = 1;
        } else {
            found = cHudWork::FindKeyGlyph(kButtons[i], 0, &glyph);
        }
        w->SetPartVisible(p.part, found != 0 ? 1 : 0, 1);
        if (found == 0)
            continue;
        ++shown;
        w->ResetPartPosition(p.part);
        D3DXVECTOR4 at = w->GetPartBasePosition(p.part);
        at.x -= offset;
        w->SetPartPosition(p.part, at);
        w->ShowKeyGlyphScaled(p.iconPart, glyph);
        const float iconWidth = w->GetPartBaseScale(p.iconPart).x;
        w->ResetPartPosition(p.iconPart);
        D3DXVECTOR4 icon = w->GetPartBasePosition(p.iconPart);
        icon.x -= 1.666f * w->GetPartBaseScale(p.widthPart).x;
        w->SetPartPosition(p.iconPart, icon);
        // The next prompt moves by 1.6 icon widths plus the gap part's width: an icon of 30 and a
        // gap of 10 give 30 + 18 + 10 = 58.
        offset += iconWidth + 0.6f * iconWidth + w->GetPartBaseScale(kGapPart).x;
    }
    return shown;
}

} // namespace MenuPromptPair
