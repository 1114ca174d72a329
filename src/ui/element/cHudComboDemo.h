#pragma once
// The combo demo (0x60038003, 0x60038009): plays the command icons of one
// combo of a weapon pair as a loop on part 10 (40 frames an icon, 180 on
// the last) and shows the combo's description through the help message
// stack. The screen calls Reset when the combo changes and Step each frame.

#include "ui/element/cHudMenuWork.h"

class cMessPlayerHud;
class ComboLayout;

class cHudComboDemo : public cHudMenuWork {
public:
    static constexpr int kIconPart = 10, kPagePart = 300, kPageCountPart = 301, kPageNumberPart = 302;
    static constexpr int kKeyGlyphPartA = 21, kKeyGlyphPartB = 23;
    // The key-binding actions whose keys parts 21 and 23 show.
    static constexpr int kKeyActionA = 40, kKeyActionB = 41;
    static constexpr int kIconFrames = 40, kLastIconFrames = 180;
    static constexpr int kIdlePattern = 339, kIdleCell = 2, kPairFirstPattern = 883;
    static constexpr int kPairPlacement = 12, kPlacement = 8;

    int Start() override;
    void OnInputModeChanged(int device) override;

    void Reset();
    void ResetWithValue(int value);
    void Step(int hand, int foot, int handVariant, int footVariant, int row);

    int GetState() const { return state; }
    int GetEntry() const { return entry; }
    int GetCountdown() const { return countdown; }
    int GetValue() const { return value; }
    std::uint32_t GetMessage() const { return message; }

    // The icon pattern of an entry's source (0 hand, 1 foot, 2 and 3 fixed).
    static int IconPattern(int source, int hand, int foot, int handVariant, int footVariant);
    // The description base message of the pair.
    static std::uint32_t DescriptionBase(int hand, int foot, int handVariant, int footVariant);
    // Tests: the layout read instead of the HUD's (null: the HUD's).
    static void SetLayout(const ComboLayout* layout);

private:
    int ShowEntry(int k);

    std::int32_t state = 0;
    std::int32_t countdown = 0;
    std::int32_t entry = 0;
    std::int32_t value = 0;
    std::int32_t badRowLogged = 0;
    std::uint32_t message = 0;
    const std::uint8_t* grid = nullptr;
    std::int32_t row = 0;
    std::int32_t hand = 0, foot = 0, handVariant = 0, footVariant = 0;
    cMessPlayerHud* player = nullptr;
};
