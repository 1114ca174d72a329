#include "ui/screen/cHudScreenSubscr023.h"

#include "scene/ItemInventory.h"
#include "ui/screen/PauseMixRecipe.h"

void cHudScreenSubscr023::OnStart()
{
    row_ = valid_ = 0;
    for (int i = 0; i < kIngredients; ++i) {
        amounts_[i] = 0;
        gauges_[i] = 0.0f;
    }
}

void cHudScreenSubscr023::UpdateMix()
{
    if (IsUpRepeat(1) != 0 && row_ > 0)
        --row_;
    else if (IsDownRepeat(1) != 0 && row_ < kRows - 1)
        ++row_;
    if (row_ < kIngredients) {
        int& a = amounts_[row_];
        const int held = ItemGetCount(row_);
        if (IsRightRepeat(1) != 0 && a < kMaxAmount && a < held)
            ++a;
        else if (IsLeftRepeat(1) != 0 && a > 0)
            --a;
        if (a > held)
            a = held < 0 ? 0 : held;
    }
    for (int i = 0; i < kIngredients; ++i)
        gauges_[i] = amounts_[i] / static_cast<float>(kMaxAmount) * 0.08f + gauges_[i] * 0.92f;
    if (IsDecidePressed() != 0)
        valid_ = PauseMixRecipe::Find(amounts_[0], amounts_[1], amounts_[2]) != 0 ? 1 : 0;
}

void cHudScreenSubscr023::Commit()
{
    for (int i = 0; i < kIngredients; ++i) {
        ItemRemove(i, amounts_[i]);
        amounts_[i] = 0;
    }
}

int cHudScreenSubscr023::GetResult() const
{
    const int result = PauseMixRecipe::Find(amounts_[0], amounts_[1], amounts_[2]);
    return result != 0 ? result : kFallbackResult;
}
