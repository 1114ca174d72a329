/*
 * Shows a technique's pictures and bound key at once and starts its message text after a delay.
 * Layout is the common path for a new technique, an input mode change and a device change: it
 * picks the key picture, restarts the text if needed and records the device in modeSeen. Update
 * steps through three states: count the delay, start the text, then watch for a device that
 * differs from modeSeen.
 */
#include "ui/menu/cTechniqueHintPanel.h"

#include "state/GameProgress.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/element/MenuCatalogue.h"

namespace {
// Columns are technique, pad message, keyboard message, action and first glyph part. Where both
// messages are equal, as for technique 13, a device change alone does not alter the wanted text.
constexpr cTechniqueHintPanel::cHintRow kTechniqueHints[] = {
    {3, 0x4f000175u, 0x4f000175u, 8, 72},  {4, 0x4f000174u, 0x4f000174u, 8, 69},
    {6, 0x4f00016du, 0x4f000179u, 0, 0},   {7, 0x4f00016eu, 0x4f00017au, 0, 0},
    {8, 0x4f00016bu, 0x4f000177u, 5, 51},  {10, 0x4f00016cu, 0x4f000178u, 5, 54},
    {13, 0x4f000172u, 0x4f000172u, 8, 63}, {14, 0x4f000173u, 0x4f000173u, 8, 66},
    {15, 0x4f00016fu, 0x4f00016fu, 8, 57}, {16, 0x4f000171u, 0x4f00017bu, 0, 0},
    {18, 0x4f000170u, 0x4f000170u, 8, 60}, {23, 0x4f000176u, 0x4f000176u, 5, 75},
};
constexpr int kHintPadPattern = 402, kHintWidePattern = 403;
constexpr int kHintMovePart = 10, kHintIconPart = 20, kHintKeyPart = 30;
constexpr int kHintMove[3] = {382, 976, 977}, kHintIcon[3] = {315, 974, 975};

int HintVariant()
{
    return PlayerModelVariant();
}

int HintPad()
{
    // Device values other than 1 count as the keyboard.
    return HudInputDevice == 1 ? 1 : 0;
}

// The first text: pad-only glyphs count as the pad.
int HintFirstTextPad()
{
    return cHudWork::InputModeForLayout() == 1 ? 1 : 0;
}
} // namespace

const cTechniqueHintPanel::cHintRow* cTechniqueHintPanel::FindHint(int t)
{
    for (const cHintRow& row : kTechniqueHints)
        if (row.technique == t)
            return &row;
    return nullptr;
}

std::uint32_t cTechniqueHintPanel::HintMessage(int t, int pad, std::uint32_t current)
{
    const cHintRow* row = FindHint(t);
    if (row == nullptr)
        return current;
    return pad != 0 ? row->pad : row->keyboard;
}

int cTechniqueHintPanel::Start()
{
    cHudWork::Start();
    technique = -1;
    delay = 0;
    message = 0;
    starts = 0;
    modeSeen = HintPad();
    return 1;
}

void cTechniqueHintPanel::OnClose()
{
    // The text is found by its message id and not by a handle, so the field must hold the id that
    // was last started.
    HudTextPlayer::KillByMessage(message);
}

void cTechniqueHintPanel::OnInputModeChanged(int)
{
    Layout(0);
}

void cTechniqueHintPanel::StartText(int pad)
{
    // The old text has to be killed before the field is overwritten, since its id is the means of
    // finding it. A technique without a row keeps the current id and starts that one again.
    HudTextPlayer::KillByMessage(message);
    message = HintMessage(technique, pad, message);
    HudTextPlayer::SetLayer(HudTextPlayer::Start(message, kTextX, kTextY, 1, 0, 0, 0), GetLayer());
    ++starts;
}

void cTechniqueHintPanel::Layout(int restartText)
{
    // An earlier layout may have shown a glyph part for another technique or key width, so the
    // whole range 51..80 is hidden first.
    for (int p = kFirstGlyphPart; p <= kLastGlyphPart; ++p)
        SetPartVisible(p, 0, 1);
    const int pad = HintPad();
    int d = kHintPadPattern;
    if (pad == 0) {
        if (technique == 6 || technique == 7 || technique == 16)
            d = kHintWidePattern;
        const cHintRow* row = FindHint(technique);
        cHudKeyGlyph glyph;
        if (row != nullptr && row->action != 0 && FindKeyGlyphInSlot(row->action, 0, &glyph) != 0) {
            // The width class is held to 1..4 and picks both the pattern and the part. For
            // technique 8 with class 2, the pattern is 402 + 2 = 404 and the part 51 + 2 - 1 = 52.
            const int w = glyph.widthClass < 1 ? 1 : (glyph.widthClass > 4 ? 4 : glyph.widthClass);
            d = kHintPadPattern + w;
            const int part = row->firstPart + w - 1;
            SetPartPattern(part, glyph.pattern, glyph.cell, 1, 0);
            SetPartVisible(part, 1, 1);
        }
    }
    const std::uint32_t wanted = HintMessage(technique, pad, message);
    // Without a forced restart, the text restarts only if one was already started and the device
    // calls for another message. The message and state tests keep a plain layout from starting the
    // text before its delay is over.
    if (restartText != 0 || (message != 0 && wanted != message && GetState() > 0))
        StartText(pad);
    modeSeen = pad;
    glyphPattern = d;
    const int variant = HintVariant();
    const int cell = MenuCatalogue::GetTechniqueCell(technique);
    SetPartPattern(kHintMovePart, kHintMove[variant], cell, 1, 0);
    SetPartPattern(kHintIconPart, kHintIcon[variant], cell, 1, 0);
    SetPartPattern(kHintKeyPart, d, cell, 1, 0);
}

void cTechniqueHintPanel::SetTechnique(int t)
{
    // Layout reads the member, so it is set first.
    technique = t;
    Layout(0);
    const int variant = HintVariant();
    const int cell = MenuCatalogue::GetTechniqueCell(technique);
    SetPartPattern(kHintMovePart, kHintMove[variant], cell, 1, 0);
    SetPartPattern(kHintIconPart, kHintIcon[variant], cell, 1, 0);
    SetPartCell(kHintKeyPart, cell, 1, 0);
}

void cTechniqueHintPanel::RefreshIfDeviceChanged()
{
    if (HintPad() != modeSeen)
        Layout(1);
}

void cTechniqueHintPanel::Update()
{
    cHudWork::Update();
    // The delay does not count until a technique has been set.
    if (technique == -1)
        return;
    switch (GetState()) {
    case 0:
        if (++delay >= kTextDelay)
            ChangeState(1);
        break;
    case 1:
        StartText(HintFirstTextPad());
        // State 2 compares against HintPad, so that value is stored here even though the text was
        // chosen by HintFirstTextPad.
        modeSeen = HintPad();
        ChangeState(2);
        break;
    case 2:
        if (HintPad() != modeSeen)
            Layout(1);
        break;
    default:
        break;
    }
}
