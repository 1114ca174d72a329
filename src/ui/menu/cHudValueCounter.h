#pragma once
// The value counter of the menu room 0xf00 (0x60500005): one number of up
// to eight digits in digit parts 101..108 (cells 201..208), right-aligned
// with the label part 3 moving left as it grows; lowering the number
// flashes every digit part once with the node of part 900.

#include "ui/element/cHudWork.h"

class cHudValueCounter : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x60500005u;
    static constexpr int kMaxValue = 99999999, kDigits = 8;
    static constexpr int kPanelPart = 1, kLabelPart = 3, kFirstDigitPart = 101, kFirstCellPart = 201,
                         kFlashNode = 900;
    static constexpr float kLabelX = -70.0f, kDigitStep = 23.52f;

    int Start() override;
    void Update() override;

    // Capped at 99999999; a negative value reads as 0.
    void SetValue(int value);
    void SetHidden(int hidden);

    int GetValue() const { return value; }
    int GetShownValue() const { return shownValue; }
    int GetFlashes() const { return flashes; }
    // The digits shown for a value (at least 1) and the label's x for them.
    static int DigitCount(int value);
    static float LabelX(int digits);

private:
    std::int32_t value = 0;
    std::int32_t shownValue = 0;
    std::int32_t hidden = 0;
    std::int32_t changed = 0;
    std::int32_t flashes = 0;
};
