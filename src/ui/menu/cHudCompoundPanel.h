#pragma once
// The set select menu's mixing panel (element 0x60100016): five positions
// (the three ingredients, mix, reset); on an ingredient right and left use
// one more or one less of it, between 0 and min(30, held). Mixing a recipe
// removes the used ingredients and answers the made item.

#include "ui/element/cHudMenuWork.h"

class cHudCompoundPanel : public cHudMenuWork {
public:
    static constexpr std::uint32_t kId = 0x60100016u;
    static constexpr int kIngredients = 3, kPositions = 5, kMix = 3, kReset = 4, kMaxUsed = 30;
    static constexpr int kCursorCue = 31;
    // The ingredient items of positions 0..2.
    static constexpr int kIngredientItems[kIngredients] = {0, 1, 2};

    // The recipe lookup: the made item of three used counts, or -1 (tests;
    // without one the item mixing table decides).
    using RecipeLookup = int (*)(int first, int second, int third);
    static void SetRecipeLookup(RecipeLookup lookup);
    static std::uint32_t HelpMessage(int position);

    int Start() override;
    // Once a frame: -1 cancelled, the made item after a mix, else 0.
    int Step();

    int GetPosition() const { return position; }
    int GetUsed(int i) const { return i >= 0 && i < kIngredients ? used[i] : 0; }

private:
    void Show();

    std::int32_t position = 0;
    std::int32_t used[kIngredients] = {};
};
