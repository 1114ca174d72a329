/*
 * Shows one hint of a fixed table: a cell, a button or key picture and a text. ShowHint lays out
 * the pictures for the current input device, starts the text player and notes the device in
 * modeSeen. Update counts the delay down, raises the fade and calls ReLayout when the device
 * differs from modeSeen. Close sets the hint to -1, after which Update and ReLayout do nothing.
 */
#include "ui/menu/cTutorialHintPanel.h"

#include "hw/app/GameFlags.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudTextPlayer.h"

namespace {
constexpr cTutorialHintPanel::cHintRow TutorialHintTable[cTutorialHintPanel::kHints] = {
    {0x21c00003u, 1, 0, 0, 0}, {0x21c00004u, 0, 1, 0, 0}, {0x21c00005u, 2, 2, 0, 0},
    {0x21c00006u, 3, 3, 8, 50}, {0x21c00007u, 4, 4, 0, 0}, {0x21c00008u, 8, 7, 0, 0},
    {0x21c00009u, 7, 6, 0, 0}, {0x21c0000bu, 6, 5, 5, 53}, {0x21c0000au, 7, 6, 0, 0},
};
constexpr int kHint6 = 6;
constexpr std::uint32_t kHint6Text = 0x21c0000au;

int HintPadOnly()
{
    return GameFlags::Test(14, HudForcePadGlyphs) ? 1 : 0;
}

int HintPadInUse()
{
    return HudInputDevice == 1 ? 1 : 0;
}

// Patterns 90-92 and 100 are the caps that fit hint 3's slot.
int HintCapFits(const cHudKeyGlyph& g)
{
    return (g.pattern >= 90 && g.pattern <= 92) || g.pattern == 100;
}
} // namespace

const cTutorialHintPanel::cHintRow* cTutorialHintPanel::Hint(int h)
{
    return h >= 0 && h < kHints ? &TutorialHintTable[h] : nullptr;
}

int cTutorialHintPanel::Start()
{
    const int r = cHudWork::Start();
    player = nullptr;
    hint = -1;
    fade = 0.0f;
    delay = 0;
    glyphSlot = 0;
    SetAllVisible(0);
    PlayAll(kStop);
    modeSeen = HintPadInUse();
    return r;
}

void cTutorialHintPanel::Close()
{
    HudTextPlayer::Kill(player);
    player = nullptr;
    hint = -1;
    cHudWork::Close();
}

void cTutorialHintPanel::LayOutPictures(const cHintRow& row)
{
    glyphSlot = 0;
    // The forced pad setting is tested first, so it wins over the device in use.
    if (HintPadOnly() != 0) {
        SetPartCell(kPicturePart, row.cell20, 1, 0);
        SetPartVisible(kGlyphPanelPart, 0, 1);
        return;
    }
    if (HintPadInUse() != 0) {
        SetPartPattern(kPicturePart, kPadPattern, row.cell20, 1, 0);
        SetPartVisible(kGlyphPanelPart, 0, 1);
        return;
    }
    SetPartVisible(kGlyphPanelPart, 1, 1);
    cHudKeyGlyph glyph;
    const int found = row.action != 0 && FindKeyGlyph(row.action, 0, &glyph) != 0;
    // The width picks both slot and pattern: hint 7 with widthClass 2 uses part 53 + 2 = 55 and
    // picture pattern 507 + 2 = 509. Clamping to 1..3 keeps the slot within the six slot parts.
    const int width = glyph.widthClass < 1 ? 1 : (glyph.widthClass > 3 ? 3 : glyph.widthClass);
    if (found != 0)
        glyphSlot = row.firstSlot + width;
    // firstSlot 50 leads to parts 51 to 53 and firstSlot 53 to parts 54 to 56. With no glyph
    // found, glyphSlot is 0 and all six are hidden.
    for (int p = 51; p <= 56; ++p)
        SetPartVisible(p, p == glyphSlot ? 1 : 0, 1);
    if (found == 0) {
        SetPartPattern(kPicturePart, kNoGlyphPattern, row.cell20, 1, 0);
        return;
    }
    if (row.firstSlot == 50 && HintCapFits(glyph) == 0) {
        SetPartPattern(kPicturePart, kNoGlyphPattern, 3, 1, 0);
        SetPartPattern(glyphSlot, 91, glyph.cell, 1, 0);
        // The part three below the slot lends its position, for example 49 for slot 52. It is
        // reset first so that its own layout position is copied.
        ResetPartPosition(glyphSlot - 3);
        SetPartPosition(glyphSlot, GetPartBasePosition(glyphSlot - 3));
        return;
    }
    SetPartPattern(kPicturePart, kPadPattern + width, row.cell20, 1, 0);
    SetPartPattern(glyphSlot, glyph.pattern, glyph.cell, 1, 0);
}

void cTutorialHintPanel::ShowHint(int h, int keepProgress)
{
    const cHintRow* row = Hint(h);
    if (row == nullptr || (h == hint && player != nullptr))
        return;
    SetAllVisible(1);
    SetPartCell(kCellPart, row->cell10, 1, 0);
    LayOutPictures(*row);
    PlayAll(kPlay);
    const std::uint32_t text = h == kHint6 ? kHint6Text : row->message;
    player = HudTextPlayer::PlayAt(text, kTextX, kTextY, 0, 0, GetPriority() + 1, -1);
    HudTextPlayer::SetLayer(player, GetLayer());
    modeSeen = HintPadInUse();
    if (keepProgress == 0) {
        fade = 0.0f;
        delay = kTextDelay;
        hint = h;
    }
    // The new player takes the fade at once: 0 for a new hint, the value reached so far after a
    // re-layout.
    HudTextPlayer::SetAlpha(player, fade);
}

void cTutorialHintPanel::ReLayout()
{
    if (hint < 0)
        return;
    HudTextPlayer::Kill(player);
    // With a null player ShowHint no longer takes the hint for one already shown.
    player = nullptr;
    ShowHint(hint, 1);
}

void cTutorialHintPanel::Update()
{
    cHudWork::Update();
    if (hint < 0 || player == nullptr)
        return;
    if (fade < 1.0f) {
        // With a delay of 170 the text first gains alpha on the 171st Update and is full about 20
        // frames later.
        if (delay > 0) {
            --delay;
        } else {
            fade = fade + kFadeStep > 1.0f ? 1.0f : fade + kFadeStep;
            HudTextPlayer::SetAlpha(player, fade);
        }
    }
    if (HintPadInUse() != modeSeen)
        ReLayout();
}
