#pragma once
// The item mixing view (subscr023): a row cursor over the three
// ingredients (items 0, 1, 2) and the recipe list, amounts 0..30 capped by
// the held counts, smoothed gauges, and the recipe the amounts match.

#include "ui/screen/cHudScreen.h"

class cHudScreenSubscr023 : public cHudScreen {
public:
    static constexpr int kIngredients = 3, kRows = 4, kMaxAmount = 30, kFallbackResult = 7;
    static constexpr int kCountTrack = 1, kRecipeTrack = 2, kHiddenTrack = 3, kRecipeItem = 42;
    static constexpr int kFirstRecipePart = 200, kRecipeParts = 9, kRecipeListParts = 10;
    // The results the recipe list's parts 200..208 stand for.
    static constexpr int kRecipePartResults[kRecipeParts] = {7, 8, 3, 4, 9, 10, 5, 6, 11};

    void OnStart() override;
    void OnTrackStart(int track) override;
    // The mixing page's call each frame: the cursor and amounts moved, the
    // gauges eased; the valid flag taken on decide.
    void UpdateMix();
    // The chosen amounts taken out of items 0, 1, 2 and cleared.
    void Commit();
    // The recipe's item, else 7.
    int GetResult() const;
    int GetValidFlag() const { return valid_; }
    int GetAmount(int i) const { return i >= 0 && i < kIngredients ? amounts_[i] : 0; }
    int GetRow() const { return row_; }
    float GetGauge(int i) const { return i >= 0 && i < kIngredients ? gauges_[i] : 0.0f; }

private:
    // The counts, amounts, gauges and the matching recipe shown.
    void ShowMix();
    void ShowRow(int previous);

    int row_ = 0;
    int amounts_[kIngredients] = {};
    float gauges_[kIngredients] = {};
    int valid_ = 0;
};
