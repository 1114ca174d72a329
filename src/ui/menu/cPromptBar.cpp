/*
 * Redraws a bar's prompts for the input device in use: OnInputModeChanged looks the bar up by
 * HudId, first in the glyph table and otherwise in a switch of special cases. For a table bar each
 * slot becomes a pad picture or a key glyph, after which labels are shifted where the bar needs
 * it. Shifts are sums of part widths applied from the layout position, so switching devices back
 * and forth does not make parts drift.
 */
#include "ui/menu/cPromptBar.h"

namespace {

constexpr int kPadPattern = 1;

struct cGlyphSlot {
    int part;
    int padCell;
    int action;
};

// The bars whose prompts are plain glyph slots.
struct cGlyphBar {
    std::uint32_t id;
    int count;
    cGlyphSlot slots[4];
};

// Each count must equal the slots filled in, because the rest are zero and would be drawn as part
// 0.
constexpr cGlyphBar kGlyphBars[] = {
    {cPromptBar::kRankingHeader, 4, {{1, 2, 32}, {2, 0, 31}, {3, 1, 27}, {4, 3, 26}}},
    {cPromptBar::kShopPrompt, 1, {{14, 3, 26}}},
    {cPromptBar::kSavePrompt, 3, {{14, 3, 26}, {12, 2, 29}, {16, 1, 27}}},
    {cPromptBar::kPausePrompt, 1, {{20, 3, 26}}},
    {cPromptBar::kListPrompt, 1, {{33, 3, 26}}},
    {cPromptBar::kJukeboxPrompt, 4, {{16, 0, 30}, {14, 2, 28}, {12, 3, 26}, {1, 1, 27}}},
};

const cGlyphBar* GlyphBarOf(std::uint32_t id)
{
    for (const cGlyphBar& bar : kGlyphBars)
        if (bar.id == id)
            return &bar;
    return nullptr;
}

} // namespace

int cPromptBar::Start()
{
    const std::uint32_t id = GetHudId();
    // The starting flags: both prompts of the viewer footer, but only the right arrow of the
    // jukebox.
    if (id == kViewerFooter) {
        firstFlag = secondFlag = 1;
    } else if (id == kJukeboxArrows) {
        firstFlag = 0;
        secondFlag = 1;
    }
    return cHudWork::Start();
}

void cPromptBar::SetFlags(int first, int second)
{
    firstFlag = first != 0 ? 1 : 0;
    secondFlag = second != 0 ? 1 : 0;
}

int cPromptBar::ShowActionGlyph(int part, int action)
{
    cHudKeyGlyph glyph;
    if (FindKeyGlyphInSlot(action, 0, &glyph) == 0)
        return 0;
    return ShowKeyGlyphScaled(part, glyph);
}

void cPromptBar::ShowPadButton(int part, int cell)
{
    // ShowKeyGlyphScaled may have left the part scaled for a key glyph, so the layout scale comes
    // back first.
    ResetPartScale(part);
    SetPartPattern(part, kPadPattern, cell, 1, 0);
}

// The part's base x scale serves as its width, so the offsets built from it are in that unit.
float cPromptBar::Width(int part) const
{
    return GetPartBaseScale(part).x;
}

// Resets before adding, so two calls with 10 leave the part 10 from its layout position, not 20.
void cPromptBar::PlaceFromLayout(int part, float dx)
{
    ResetPartPosition(part);
    if (dx != 0.0f)
        AddPartPosition(part, D3DXVECTOR4(dx, 0.0f, 0.0f, 0.0f));
}

void cPromptBar::OnInputModeChanged(int usePad)
{
    const std::uint32_t id = GetHudId();
    if (const cGlyphBar* bar = GlyphBarOf(id)) {
        for (int i = 0; i < bar->count; ++i) {
            const cGlyphSlot& slot = bar->slots[i];
            if (usePad != 0) {
                ShowPadButton(slot.part, slot.padCell);
                if (id == kRankingHeader)
                    ResetPartPosition(slot.part);
            } else {
                ShowActionGlyph(slot.part, slot.action);
            }
        }
        if (id == kListPrompt) {
            constexpr int kLabel = 30;
            // With keys the label moves by half the width difference: widths 40, 60 and 20 give
            // (40 + 60 - 20) * 0.5 = 40. Pad mode puts it back.
            PlaceFromLayout(kLabel, usePad != 0 ? 0.0f : (Width(34) + Width(33) - Width(31)) * 0.5f);
        }
        Recentre();
        return;
    }
    switch (id) {
    case kViewerFooter:
        // usePad picks the pair of parts and the flags say which prompts of that pair show; the
        // other pair is hidden.
        SetPartVisible(12, usePad != 0 ? firstFlag : 0, 1);
        SetPartVisible(15, usePad != 0 ? secondFlag : 0, 1);
        SetPartVisible(13, usePad != 0 ? 0 : firstFlag, 1);
        SetPartVisible(14, usePad != 0 ? 0 : secondFlag, 1);
        break;
    case kViewerPages:
        SetPartCell(101, usePad != 0 ? 3 : 14, 1, 0);
        SetPartCell(102, usePad != 0 ? 2 : 13, 1, 0);
        break;
    case kListSwitch:
        SetPartVisible(26, usePad, 1);
        SetPartVisible(24, usePad, 1);
        SetPartVisible(25, usePad != 0 ? 0 : 1, 1);
        SetPartVisible(23, usePad != 0 ? 0 : 1, 1);
        break;
    case kJukeboxArrows:
        // An arrow whose flag is off is left as it is, neither shown nor hidden here.
        if (firstFlag != 0) {
            SetPartVisible(200, usePad, 1);
            SetPartVisible(2, usePad != 0 ? 0 : 1, 1);
        }
        if (secondFlag != 0) {
            SetPartVisible(201, usePad, 1);
            SetPartVisible(3, usePad != 0 ? 0 : 1, 1);
        }
        break;
    case kTitlePromptA:
    case kTitlePromptB:
    case kTitlePromptC:
        // The sense is reversed here: 1 gives the key glyph.
        if (usePad != 0)
            ShowActionGlyph(33, 19);
        else
            ShowPadButton(33, 3);
        break;
    default:
        break;
    }
}

// Spaces the parts of two bars around part 13; other bars are left alone. With part 13 at width
// 100 and part 3 at 10, part 14 moves by -50 and part 30 by 50 + 10 = 60.
void cPromptBar::Recentre()
{
    const std::uint32_t id = GetHudId();
    if (id == kSavePrompt) {
        PlaceFromLayout(40, (Width(12) + Width(11) + Width(4) + Width(14) - Width(15) - Width(16)) * 0.5f);
        PlaceFromLayout(10, -Width(3) - Width(13) * 0.5f - Width(14) - Width(4));
        PlaceFromLayout(12, -Width(11));
        PlaceFromLayout(14, -Width(13) * 0.5f);
        PlaceFromLayout(30, Width(13) * 0.5f + Width(3));
        PlaceFromLayout(15, Width(16));
    } else if (id == kJukeboxPrompt) {
        PlaceFromLayout(11, 0.0f);
        PlaceFromLayout(12, -Width(11));
        PlaceFromLayout(10, -(Width(13) * 0.5f + Width(14) + Width(4) + Width(3)));
        PlaceFromLayout(14, -Width(13) * 0.5f);
        PlaceFromLayout(30, Width(13) * 0.5f + Width(3));
        PlaceFromLayout(15, Width(16));
        PlaceFromLayout(40, (Width(3) + Width(14) + Width(4)) * 0.5f);
        PlaceFromLayout(1, -2.0f * Width(2));
    }
}
