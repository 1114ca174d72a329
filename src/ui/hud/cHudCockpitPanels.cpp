/*
 * Drives thin cockpit elements by moving, scaling and repatterning their parts. The hint classes
 * share one flow: Start calls the input mode handler, which asks Hints for a table, sets each
 * part's picture and then lets Arrange place the row. The handlers read the global HudInputDevice
 * and ignore their argument. Moves and widenings are computed from base values, so repeated
 * switches do not accumulate.
 */
#include "ui/hud/cHudCockpitPanels.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {
constexpr float kCockpitPi = 3.14159265f;
} // namespace

// ---- progress dial

void cHudProgressDial::SetNeedle(float v)
{
    D3DXVECTOR4 rot = GetPartBaseRotation(100);
    // Degrees become radians: v = 0 gives 140 degrees, 0.5 gives 205 and 1 gives 270.
    rot.z = (v * 130.0f + 140.0f) * kCockpitPi / 180.0f;
    SetPartRotation(100, rot);
}

void cHudProgressDial::SetOffset(float v)
{
    D3DXVECTOR4 p = GetPartBasePosition(10);
    p.y = v * 225.0f;
    SetPartPosition(10, p);
}

// ---- count panel

int cHudCountPanel::IsPastThreeQuarters(int a, int b)
{
    // Flooring lowers the threshold: for b = 10 it is 7, so 8 passes and 7 does not.
    return a > static_cast<int>(std::floor(static_cast<float>(b) * 0.75f)) ? 1 : 0;
}

int cHudCountPanel::Start()
{
    mode = GetHudId() == kSecondId ? 2 : 0;
    return cHudBasicWork::Start();
}

void cHudCountPanel::ShowValues(int a, int b)
{
    // Negative values are shown as 0, since the cast to unsigned would turn them into huge
    // numbers.
    ShowNumber(static_cast<std::uint32_t>(a < 0 ? 0 : a), 1, 11, 10);
    ShowNumber(static_cast<std::uint32_t>(b < 0 ? 0 : b), 1, 21, 20);
    // The playing test lets repeated calls leave a running flash alone. Mode 2, set in Start for
    // the second id, never flashes, and without a linked frame nothing starts.
    if (mode != 2 && IsPastThreeQuarters(a, b) != 0 && IsPartPlaying(12, 0xFFFFFFFFu) == 0 &&
        frameElement != nullptr)
        ShowPartFrom(12, frameElement, 900, kPlay, 1, 0, 512);
}

void cHudCountPanel::SetMarked()
{
    if (mode == 1)
        return;
    SetPartCell(100, 1, 1, 0);
    mode = 1;
}

// ---- accessory mark and bonus hint

int cHudAccessoryMarkElement::Start()
{
    const int started = cHudBasicWork::Start();
    // Applied once at the start, so the right parts show before any device change arrives.
    OnInputModeChanged(HudInputDevice);
    return started;
}

void cHudAccessoryMarkElement::OnInputModeChanged(int)
{
    const int pad = HudInputDevice == 1 ? 1 : 0;
    SetPartVisible(2, pad, 1);
    SetPartVisible(3, pad, 1);
    SetPartVisible(4, 1 - pad, 1);
    NoteInputDevice(HudInputDevice);
}

int cHudBonusGameHint::Start()
{
    const int started = cHudBasicWork::Start();
    OnInputModeChanged(HudInputDevice);
    return started;
}

void cHudBonusGameHint::OnInputModeChanged(int)
{
    const int pad = HudInputDevice == 1 ? 1 : 0;
    SetPartVisible(103, pad, 1);
    SetPartVisible(100, pad, 1);
    SetPartVisible(102, 1 - pad, 1);
    SetPartVisible(101, 1 - pad, 1);
    NoteInputDevice(HudInputDevice);
}

// ---- key hints

int cHudCockpitKeyHint::Start()
{
    const int started = cHudBasicWork::Start();
    OnInputModeChanged(HudInputDevice);
    return started;
}

float cHudCockpitKeyHint::Width(int part)
{
    const D3DXVECTOR4* s = GetPartCurrentScale(part);
    return s != nullptr ? s->x : 0.0f;
}

void cHudCockpitKeyHint::ShowWideGlyph(int part, int button)
{
    cHudKeyGlyph glyph;
    // The scale is reset before the lookup, so a button without a glyph does not keep the previous
    // glyph's widening.
    ResetPartScale(part);
    if (FindKeyGlyph(button, 0, &glyph) == 0)
        return;
    SetPartPattern(part, glyph.pattern, glyph.cell, 1, 0);
    const D3DXVECTOR4 s = GetPartBaseScale(part);
    // A width class of 2 doubles the base width; height is unchanged.
    SetPartScale(part, D3DXVECTOR4(s.x * static_cast<float>(glyph.widthClass), s.y, s.z, s.w));
}

void cHudCockpitKeyHint::OnInputModeChanged(int)
{
    const cHint* hints = nullptr;
    const int n = Hints(&hints);
    for (int i = 0; i < n; ++i) {
        if (HudInputDevice == 1) {
            // Undoes the widening a key glyph may have left on this part.
            ResetPartScale(hints[i].part);
            SetPartPattern(hints[i].part, hints[i].padPattern, hints[i].padCell, 1, 0);
        } else {
            ShowWideGlyph(hints[i].part, hints[i].button);
        }
    }
    // Must follow the loop, because Arrange measures the widths just set.
    Arrange();
    NoteInputDevice(HudInputDevice);
}

int cHudButtonHint::Hints(const cHint** out) const
{
    // Static storage keeps the table valid after the return. The returned count must match its
    // rows.
    static constexpr cHint kHints[] = {{33, 1, 3, 26}};
    *out = kHints;
    return 1;
}

int cHudBonusShopHint::Hints(const cHint** out) const
{
    static constexpr cHint kHints[] = {{10, 1, 3, 26}, {20, 1, 1, 27}};
    *out = kHints;
    return 2;
}

void cHudBonusShopHint::Arrange()
{
    // With widths 30, 40 and 10 for parts 20, 21 and 3, the sum is 18 + 36 + 10 = 64. Part 101
    // moves left by 64 and part 20 by 40 + 106.7.
    const float sum = 0.6f * Width(20) + 0.9f * Width(21) + Width(3);
    ResetPartPosition(101);
    const D3DXVECTOR4 p = GetPartBasePosition(101);
    SetPartPosition(101, D3DXVECTOR4(p.x - sum, p.y, p.z, p.w));
    const float shift = 1.6666666f * sum;
    for (auto [part, less] : {std::pair<int, int>{20, 21}, std::pair<int, int>{10, 11}}) {
        ResetPartPosition(part);
        const D3DXVECTOR4 q = GetPartBasePosition(part);
        SetPartPosition(part, D3DXVECTOR4(q.x - Width(less) - shift, q.y, q.z, q.w));
    }
}

int cHudBonusKeyHint::Hints(const cHint** out) const
{
    static constexpr cHint kHints[] = {{14, 1, 3, 26}, {16, 1, 1, 38}};
    *out = kHints;
    return 2;
}

void cHudBonusKeyHint::Arrange()
{
    const float w13 = Width(13), w14 = Width(14), w15 = Width(15), w16 = Width(16);
    const float sum = w13 + w14;
    const struct {
        int part;
        // With widths 10, 20, 5 and 15 for parts 13 to 16, the sum is 30: part 40 moves right by
        // 10, part 15 right by 30 and part 14 left by 30. Equal pairs leave part 40 at its base.
        float dx;
    } moves[] = {{40, sum - w15 - w16}, {15, sum}, {14, -sum}};
    for (const auto& m : moves) {
        ResetPartPosition(m.part);
        const D3DXVECTOR4 q = GetPartBasePosition(m.part);
        SetPartPosition(m.part, D3DXVECTOR4(q.x + m.dx, q.y, q.z, q.w));
    }
}
