/*
 * Splits a number into decimal digits and shows each on its own element, made on demand. Layout,
 * priority, layer and visibility are stored here as well as passed on, so that SetValue can hand
 * them to digits made later. A digit shows only if the row is visible and it lies no higher than
 * topDigit.
 */
#include "ui/hud/cHudDigitCounter.h"

#include "ui/element/HudWorkManager.h"
#include "ui/layout/cIdWorkBase.h"

namespace {
// 10^-i as single-precision floats, as the digits are taken.
constexpr float kDigitFactors[cHudDigitCounter::kDigits] = {1.0f, 0.1f, 0.01f, 0.001f, 0.0001f, 0.00001f};
} // namespace

// Drops the handles without closing them, so live digits need Release first. visible, layer and
// displayMask keep their values.
void cHudDigitCounter::Init()
{
    position = D3DXVECTOR4(0, 0, 0, 0);
    spacingScale = 1.0f;
    priority = 0;
    priorityReference = -1;
    absolutePriority = 0;
    for (int i = 0; i < kDigits; ++i) {
        digits[i] = nullptr;
        cells[i] = -1;
    }
    initialised = 1;
}

void cHudDigitCounter::Forget(const cHudWork* work)
{
    for (cHudWork*& d : digits) {
        if (work == nullptr || d == work)
            d = nullptr;
    }
}

void cHudDigitCounter::Release()
{
    for (int i = 0; i < kDigits; ++i) {
        if (digits[i] != nullptr)
            digits[i]->Close();
        digits[i] = nullptr;
        cells[i] = -1;
    }
    initialised = 0;
}

void cHudDigitCounter::SetValue(std::uint32_t value, std::int32_t positionSlot)
{
    // The added half keeps rounding in the float product from truncating a whole quotient one too
    // low.
    const float v = static_cast<float>(value) + 0.5f;
    bool created = false;
    topDigit = 0;
    for (int i = 0; i < kDigits; ++i) {
        const std::uint32_t q = static_cast<std::uint32_t>(v * kDigitFactors[i]);
        // A leading zero leaves its element and cell untouched; ApplyVisible hides it through
        // topDigit. The units are exempt, so 0 still shows one digit.
        if (i > 0 && q == 0)
            continue;
        // For 307 the quotients are 307, 30 and 3, giving the digits 7, 0 and 3.
        const int digit = static_cast<std::uint8_t>(q - 10u * static_cast<std::uint32_t>(static_cast<float>(q) * 0.1f));
        if (digits[i] == nullptr) {
            digits[i] = HudWorkManager::Create(kDigitId, HudWorkManager::kPriorityDefault, -1);
            // A failed creation skips this digit; the next SetValue that reaches it tries again.
            if (digits[i] == nullptr)
                continue;
            digits[i]->SetOffsetIndex(positionSlot);
            created = true;
        }
        // The inner 0 of 307 is passed over, and the 3 at index 2 then sets topDigit.
        if (digit != 0)
            topDigit = i;
        cells[i] = digit;
        digits[i]->SetPartCell(kDigitPart, digit, 1, 0);
    }
    // A new digit has none of the stored settings, so the whole row gets them again. SetScale also
    // runs Place, which puts the new digits at their spacing.
    if (created) {
        SetScale(D3DXVECTOR4(spacingScale, 1, 1, 1));
        for (cHudWork* d : digits) {
            if (d == nullptr)
                continue;
            // priority is an unsigned 16-bit field: an offset of -1 is stored as 65535, and the
            // cast turns it back into -1.
            if (absolutePriority == 1)
                d->SetPriority(priority & 0xFF);
            else
                d->SetPriorityOffset(static_cast<std::int16_t>(priority), priorityReference);
            d->SetDisplayMask(displayMask);
            d->SetLayer(layer);
        }
    }
    ApplyVisible();
}

void cHudDigitCounter::Place()
{
    for (int i = 0; i < kDigits; ++i) {
        if (digits[i] != nullptr)
            digits[i]->SetPartPosition(kDigitPart,
                                       D3DXVECTOR4(position.x - static_cast<float>(i) * spacingScale * kDigitSpacing,
                                                   position.y, position.z, position.w));
    }
}

void cHudDigitCounter::SetPosition(const D3DXVECTOR4& value)
{
    position = value;
    Place();
}

void cHudDigitCounter::SetScale(const D3DXVECTOR4& scale)
{
    spacingScale = scale.x;
    for (cHudWork* d : digits) {
        if (d == nullptr)
            continue;
        // Scaling from the base, not the current scale, keeps repeated calls from compounding.
        const D3DXVECTOR4 base = d->GetPartBaseScale(kDigitPart);
        d->SetPartScale(kDigitPart, D3DXVECTOR4(base.x * scale.x, base.y * scale.y, base.z * scale.z, base.w * scale.w));
    }
    Place();
}

void cHudDigitCounter::SetSpacingScale(float factor)
{
    spacingScale = factor;
    Place();
}

void cHudDigitCounter::ApplyVisible()
{
    for (int i = 0; i < kDigits; ++i) {
        if (digits[i] != nullptr)
            digits[i]->SetAllVisible(visible != 0 && i <= topDigit ? 1 : 0);
    }
}

void cHudDigitCounter::SetVisible(int value)
{
    visible = value;
    ApplyVisible();
}

void cHudDigitCounter::SetLayerMask(int value, std::uint32_t mask)
{
    layer = value;
    displayMask = mask;
    for (cHudWork* d : digits) {
        if (d != nullptr) {
            d->SetDisplayMask(mask);
            d->SetLayer(value);
        }
    }
}

void cHudDigitCounter::SetColor(const D3DXVECTOR4& colour)
{
    for (cHudWork* d : digits) {
        if (d != nullptr)
            d->SetPartColor(kDigitPart, colour);
    }
}

// Colours only the first digit that exists, then reads back what it now holds. With no digit the
// caller's value stays as it was.
void cHudDigitCounter::ReadColor(D3DXVECTOR4* colour)
{
    for (cHudWork* d : digits) {
        if (d == nullptr)
            continue;
        d->SetPartColor(kDigitPart, *colour);
        if (const D3DXVECTOR4* now = d->GetPartCurrentColor(kDigitPart))
            *colour = *now;
        return;
    }
}

void cHudDigitCounter::SetPriority(int value)
{
    absolutePriority = 1;
    priority = static_cast<std::uint16_t>(value);
    for (cHudWork* d : digits) {
        if (d != nullptr)
            d->SetPriority(value);
    }
}

void cHudDigitCounter::SetPriorityOffset(int offset, std::int32_t reference)
{
    absolutePriority = 0;
    priority = static_cast<std::uint16_t>(offset);
    priorityReference = reference;
    for (cHudWork* d : digits) {
        if (d != nullptr)
            d->SetPriorityOffset(offset, reference);
    }
}

int cHudDigitCounter::IsDigitShown(int i) const
{
    return i >= 0 && i < kDigits && digits[i] != nullptr && visible != 0 && i <= topDigit ? 1 : 0;
}
