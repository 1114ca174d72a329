#pragma once
// A row of up to six digit elements (the core digit element, id 1, whose
// part 201 shows one cell), units at the position and each higher digit 15
// units further left. Digit elements are made the first time their
// position has something to show.

#include "ui/element/cHudWork.h"

#include <cstdint>

class cHudDigitCounter {
public:
    static constexpr int kDigits = 6;
    static constexpr std::uint32_t kDigitId = 1;
    static constexpr int kDigitPart = 201;
    static constexpr float kDigitSpacing = 15.0f;

    void Init();
    void Release();
    // Handles to the element (null: every handle) dropped without a close.
    void Forget(const cHudWork* work);
    void SetValue(std::uint32_t value, std::int32_t positionSlot);
    void SetPosition(const D3DXVECTOR4& value);
    void SetScale(const D3DXVECTOR4& scale);
    // The digits' spacing as a factor of 15 units, apart from their scale.
    void SetSpacingScale(float factor);
    void SetVisible(int value);
    void SetLayerMask(int value, std::uint32_t mask);
    void SetColor(const D3DXVECTOR4& colour);
    void ReadColor(D3DXVECTOR4* colour);
    void SetPriority(int value);
    // The relative priority: an offset from the category default of the id
    // (-1 the digit element's own).
    void SetPriorityOffset(int offset, std::int32_t reference);

    int IsInitialised() const { return initialised; }
    int GetTopDigit() const { return topDigit; }
    cHudWork* GetDigit(int i) const { return i >= 0 && i < kDigits ? digits[i] : nullptr; }
    // The cell digit i was last given (-1 never).
    int GetShownCell(int i) const { return i >= 0 && i < kDigits ? cells[i] : -1; }
    // Digit i present and shown.
    int IsDigitShown(int i) const;

private:
    void Place();
    void ApplyVisible();

    D3DXVECTOR4 position{0, 0, 0, 0};
    float spacingScale = 1.0f;
    std::uint16_t priority = 0;
    std::int32_t priorityReference = -1;
    std::int32_t absolutePriority = 0;
    cHudWork* digits[kDigits] = {};
    std::int32_t cells[kDigits] = {-1, -1, -1, -1, -1, -1};
    std::int32_t topDigit = 0;
    std::int32_t visible = 1;
    std::int32_t initialised = 0;
    std::int32_t layer = 0;
    std::uint32_t displayMask = 0xFFFFFFFFu;
};
