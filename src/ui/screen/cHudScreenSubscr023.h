#pragma once
// The item mixing view (subscr023): a row cursor over the three
// ingredients (items 0, 1, 2) and the recipe list, amounts 0..30 capped by
// the held counts, smoothed gauges, and the recipe the amounts match.

#include "ui/screen/cHudScreen.h"

class cHudScreenSubscr023 : public cHudScreen {
public:
    static constexpr int kIngredients = 3, kRows = 4, kMaxAmount = 30, kFallbackResult = 7;

    void OnStart() override;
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
    int row_ = 0;
    int amounts_[kIngredients] = {};
    float gauges_[kIngredients] = {};
    int valid_ = 0;
};
