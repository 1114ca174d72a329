/*
 * Lays key hints out again when the input mode changes. The usual order is pad pictures or key
 * glyphs first, then moves by part widths, so that the spacing follows what is shown. Moves start
 * from the layout position, not the current one, so repeated mode changes do not add up. The help
 * icon passes the mode to its handler in every Update, and the chapter hints hold a flag that
 * takes effect only when their handler runs.
 */
#include "ui/hud/cHudKeyHints.h"

namespace {

constexpr int kDecideButton = 26, kCancelButton = 27, kKeyIconButton = 20;

} // namespace

void cHudKeyHintWork::WidenToButton(int part, int button)
{
    cHudKeyGlyph glyph;
    if (FindKeyGlyph(button, 0, &glyph) != 0)
        ShowKeyGlyphScaled(part, glyph);
}

void cHudKeyHintWork::PadPicture(int part, int cell)
{
    ResetPartScale(part);
    SetPartPattern(part, 1, cell, 1, 0);
}

void cHudKeyHintWork::PlaceFromLayout(int part, float dx)
{
    ResetPartPosition(part);
    if (dx != 0.0f)
        AddPartPosition(part, D3DXVECTOR4(dx, 0.0f, 0.0f, 0.0f));
}

void cHudTwoKeyHint::OnInputModeChanged(int usePad)
{
    // The name kHudId is bound to this class, so it means 0x101 even when cHudChapterTwoKeyHint
    // inherits this handler.
    if (GetHudId() == kHudId)
        ResetPartPosition(30);
    ResetPartScale(14);
    ResetPartScale(16);
    if (usePad != 0) {
        PadPicture(14, 3);
        PadPicture(16, 1);
    } else {
        WidenToButton(14, kDecideButton);
        WidenToButton(16, kCancelButton);
    }
    // Shifts part 40 by half the difference between the two sides. With widths 60 (13), 40 (14),
    // 30 (16) and 50 (15) it moves (100 - 80) * 0.5 = 10 to the right.
    PlaceFromLayout(40, (SizeWidth(13) + SizeWidth(14) - SizeWidth(16) - SizeWidth(15)) * 0.5f);
    PlaceFromLayout(14, -SizeWidth(13));
    PlaceFromLayout(15, SizeWidth(16));
}

void cHudSingleKeyHint::OnInputModeChanged(int usePad)
{
    if (usePad != 0) {
        PadPicture(33, 3);
        ResetPartPosition(30);
        SetPartVisible(991, 1, 1);
        return;
    }
    SetPartVisible(991, 0, 1);
    WidenToButton(33, kDecideButton);
    // With widths 50 (34), 40 (33) and 26 (31) the shift is (50 + 16 - 26) * 0.5 = 20.
    PlaceFromLayout(30, (SizeWidth(34) + 0.4f * SizeWidth(33) - SizeWidth(31)) * 0.5f);
}

void cHudKeyPairHint::OnInputModeChanged(int usePad)
{
    struct cRecord {
        int cell, button, icon, label, frame, mark;
    };
    const cRecord records[2] = {{1, kCancelButton, 20, 21, 16, 5}, {3, kDecideButton, 10, 11, 17, 6}};
    float offset = 0.0f;
    for (const cRecord& r : records) {
        PlaceFromLayout(r.frame, offset);
        if (usePad != 0)
            PadPicture(r.icon, r.cell);
        else
            WidenToButton(r.icon, r.button);
        PlaceFromLayout(r.mark, -SizeWidth(r.label));
        // The offset carries over to the next record's frame: a label of 80, an icon of 50 and a
        // part 7 of 10 put frame 17 at 80 + 30 + 10 = 120 left of its layout place. The first
        // frame stays at its layout place.
        offset -= SizeWidth(r.label) + 0.6f * SizeWidth(r.icon) + SizeWidth(7);
    }
}

int cHudHelpIcon::CellFor(int kind, int cell, int usePad)
{
    switch (kind) {
    case 4:
        return usePad != 0 ? 9 : 19;
    case 9:
    case 10:
        // Cell 5 is kept in both modes. Any other cell is chosen from the kind alone, so the
        // result can be stored back over the cell and still be converted on the next change.
        return cell == 5 ? cell : (usePad != 0 ? 6 : 18);
    case 11:
        return usePad != 0 ? 7 : 17;
    default:
        return cell;
    }
}

void cHudHelpIcon::Set(int isActive, int newKind, int newCell)
{
    active = isActive;
    kind = newKind;
    cell = newCell;
    // Counts as already shown in mode 1: a following call with 1 returns early and leaves the part
    // alone, while a call with 0 converts the cell and writes it.
    lastMode = 1;
}

void cHudHelpIcon::Update()
{
    cHudWork::Update();
    OnInputModeChanged(HudInputDevice);
}

void cHudHelpIcon::OnInputModeChanged(int usePad)
{
    if (usePad == lastMode)
        return;
    lastMode = usePad;
    if (active != 0)
        cell = CellFor(kind, cell, usePad);
    SetPartCell(kCellPart, cell, 1, 0);
}

void cHudKeyIcon::OnInputModeChanged(int usePad)
{
    constexpr int kPadPart = 11, kKeyPart = 13, kPlainPart = 18, kWidePart = 12;
    SetPartVisible(kPadPart, usePad != 0 ? 1 : 0, 1);
    SetPartVisible(kKeyPart, usePad != 0 ? 0 : 1, 1);
    if (usePad != 0)
        return;
    cHudKeyGlyph glyph;
    if (FindKeyGlyph(kKeyIconButton, 0, &glyph) == 0)
        return;
    const int wide = IsWideKeyCap(glyph);
    // Just one of the two caps is left visible, so a key rebound from a wide cap to a plain one
    // does not leave both on screen.
    const int shown = wide != 0 ? kWidePart : kPlainPart;
    ShowKeyGlyphScaled(shown, glyph);
    SetPartVisible(shown, 1, 1);
    SetPartVisible(wide != 0 ? kPlainPart : kWidePart, 0, 1);
}

int cHudChapterKeyHint::Start()
{
    variantFlag = 0;
    return cHudKeyHintWork::Start();
}

void cHudChapterKeyHint::OnInputModeChanged(int usePad)
{
    constexpr int kVariantButton = 39;
    SetPartVisible(20, usePad != 0 ? variantFlag : 0, 1);
    SetPartVisible(22, usePad != 0 ? 0 : variantFlag, 1);
    if (usePad != 0) {
        PadPicture(10, 3);
        PadPicture(30, 1);
        PadPicture(40, 3);
    } else {
        WidenToButton(10, kDecideButton);
        WidenToButton(22, kVariantButton);
        WidenToButton(30, kCancelButton);
        WidenToButton(40, kDecideButton);
    }
    const float prompt = usePad != 0 ? SizeWidth(20) : SizeWidth(22);
    PlaceFromLayout(101, -0.8f * (SizeWidth(3) + SizeWidth(21) + prompt));
    // Parts 20 and 22 are the pad and keyboard forms of one prompt, so both move by the width of
    // the same label, 21.
    const int parts[5][2] = {{10, 11}, {20, 21}, {22, 21}, {30, 31}, {40, 41}};
    for (const auto& p : parts)
        PlaceFromLayout(p[0], -SizeWidth(p[1]));
    PlaceFromLayout(103, -(SizeWidth(31) + SizeWidth(30) + SizeWidth(3)));
}

int cHudChapterModeHint::Start()
{
    modeFlag = 0;
    return cHudKeyHintWork::Start();
}

void cHudChapterModeHint::OnInputModeChanged(int usePad)
{
    // At most one of these is 1, and with the mode flag clear both are 0, which hides all four
    // parts.
    const int keys = modeFlag != 0 && usePad == 0 ? 1 : 0;
    const int pad = modeFlag != 0 && usePad != 0 ? 1 : 0;
    SetPartVisible(23, keys, 1);
    SetPartVisible(25, keys, 1);
    SetPartVisible(24, pad, 1);
    SetPartVisible(26, pad, 1);
}
