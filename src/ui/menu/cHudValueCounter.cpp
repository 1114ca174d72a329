/*
 * Shows a clamped number with its unused digits hidden and its label moved to suit the digit
 * count. The setters only store their input; Update then compares it with the last shown value,
 * flashes the digits on a drop, redraws, and plays the panel once per SetHidden call.
 */
#include "ui/menu/cHudValueCounter.h"

int cHudValueCounter::DigitCount(int v)
{
    int n = 1;
    // Zero still counts as one digit: 0 gives 1 and 305 gives 3, capped at kDigits.
    for (int rest = v / 10; rest > 0 && n < kDigits; rest /= 10)
        ++n;
    return n;
}

float cHudValueCounter::LabelX(int digits)
{
    return digits <= 1 ? kLabelX : kLabelX - kDigitStep * static_cast<float>(digits - 1);
}

int cHudValueCounter::Start()
{
    value = 0;
    shownValue = 0;
    hidden = 0;
    changed = 0;
    flashes = 0;
    PlayPart(kPanelPart, kPlayReverse, 1);
    SetPartTrackFrame(kPanelPart, 0.0f, HudTrackBits::kAll, 1);
    return 1;
}

void cHudValueCounter::SetValue(int v)
{
    value = v < 0 ? 0 : (v > kMaxValue ? kMaxValue : v);
}

void cHudValueCounter::SetHidden(int h)
{
    changed = 1;
    hidden = h != 0 ? 1 : 0;
}

void cHudValueCounter::Update()
{
    cHudWork::Update();
    // Must run before shownValue is overwritten below, or no drop would be noticed.
    if (value < shownValue) {
        for (int i = 0; i < kDigits; ++i)
            ShowPartAs(kFirstDigitPart + i, kFlashNode, kPlay, 1, HudTrackBits::kScale | HudTrackBits::kColour |
                                                                     HudTrackBits::kAlpha, 0);
        ++flashes;
    }
    shownValue = value;
    int cells[kDigits];
    for (int i = 0; i < kDigits; ++i)
        cells[i] = kFirstCellPart + i;
    ShowNumber(static_cast<std::uint32_t>(value), 1, cells, kDigits);
    const int n = DigitCount(value);
    for (int i = 0; i < kDigits; ++i)
        SetPartVisible(kFirstDigitPart + i, 0, 1);
    for (int i = 0; i < n; ++i)
        SetPartVisible(kFirstDigitPart + i, 1, 1);
    D3DXVECTOR4 at = GetPartBasePosition(kLabelPart);
    at.x = LabelX(n);
    SetPartPosition(kLabelPart, at);
    if (changed != 0) {
        PlayPart(kPanelPart, hidden != 0 ? kPlayReverse : kPlay, 1);
        changed = 0;
    }
}
