#pragma once
// The training list's toggle hint (0x402): the key glyph of the hotkey
// that shows the list (variant 0, key 141) or hides it (variant 1, key
// 142), on the pad or the keyboard part by the input device.

#include "ui/element/cHudWork.h"

class cHudListToggleHint : public cHudWork {
public:
    static constexpr std::uint32_t kHudId = 0x402u;
    static constexpr int kShowKey = 141, kHideKey = 142;
    static constexpr int kPadPart = 1, kKeyboardPart = 2, kShowPadPart = 10, kHidePadPart = 11,
                         kShowKeyPart = 21, kHideKeyPart = 24, kGlyphPart = 25, kKeyCapPart = 21;
    static constexpr float kHintX = 510.0f, kHintY = 260.0f;

    void SetVariant(int v) { variant = v != 0 ? 1 : 0; }
    int GetVariant() const { return variant; }
    void OnInputModeChanged(int device) override;

private:
    std::int32_t variant = 0;
};
