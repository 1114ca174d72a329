/*
 * Lets the player set amounts of three ingredients and matches them against the recipes. UpdateMix
 * moves the row, changes that row's amount, eases the gauges, redraws through ShowRow and ShowMix,
 * and takes the valid flag on decide. The amounts are only a plan: the inventory stays untouched
 * until Commit removes them. GetResult works from the same amounts, so it has to be read before
 * Commit clears them.
 */
#include "ui/screen/cHudScreenSubscr023.h"

#include "scene/ItemInventory.h"
#include "ui/element/cHudWork.h"
#include "ui/screen/PauseMixRecipe.h"

#include <algorithm>

namespace {

// Row i's parts: the held count's digits 10 + 10 i .. 12 + 10 i, the
// amount's 13 + 10 i and 14 + 10 i, the gauge 16 + 10 i, the marker
// 17 + 10 i; the row's own part 100 + i (the recipe row's 200).
constexpr int MixHeldPart(int row) { return 10 + 10 * row; }
constexpr int MixAmountPart(int row) { return 13 + 10 * row; }
constexpr int MixGaugePart(int row) { return 16 + 10 * row; }
constexpr int MixMarkerPart(int row) { return 17 + 10 * row; }
// The recipe row breaks the pattern: row 2 is part 102, but row 3 is part 200.
constexpr int MixRowPart(int row) { return row < cHudScreenSubscr023::kIngredients ? 100 + row : 200; }

} // namespace

void cHudScreenSubscr023::OnStart()
{
    row_ = valid_ = 0;
    for (int i = 0; i < kIngredients; ++i) {
        amounts_[i] = 0;
        gauges_[i] = 0.0f;
    }
}

void cHudScreenSubscr023::OnTrackStart(int track)
{
    cHudWork* work = GetTrackWork(track);
    if (work == nullptr)
        return;
    if (track == kCountTrack) {
        for (int i = 0; i < kIngredients; ++i) {
            // The clamp comes before the cast because a negative count would turn into a huge
            // unsigned number.
            work->ShowNumber(static_cast<std::uint32_t>(std::max(ItemGetCount(i), 0)), 1, MixHeldPart(i),
                             MixHeldPart(i) + 1, MixHeldPart(i) + 2);
            work->SetPartScaleX(MixGaugePart(i), 0.0f, 0);
            work->SetPartVisible(MixMarkerPart(i), 0, 1);
        }
        work->SetPartVisible(MixMarkerPart(0), 1, 1);
        work->PlayPart(MixRowPart(0), cHudWork::kPlay, 1);
    } else if (track == kRecipeTrack) {
        work->SetAllVisible(ItemIsUsable(kRecipeItem) != 0 ? 1 : 0);
        for (int p = 0; p < kRecipeListParts; ++p)
            work->PlayPart(kFirstRecipePart + p, cHudWork::kPlayReverse, 1);
    } else if (track == kHiddenTrack) {
        work->SetAllVisible(0);
    }
}

void cHudScreenSubscr023::ShowRow(int previous)
{
    cHudWork* work = GetTrackWork(kCountTrack);
    // UpdateMix calls this every time, so an unchanged row returns early and its part is not
    // played again.
    if (work == nullptr || previous == row_)
        return;
    work->PlayPart(MixRowPart(row_), cHudWork::kPlay, 1);
    // On the recipe row no ingredient index matches, so all three markers are hidden.
    for (int i = 0; i < kIngredients; ++i)
        work->SetPartVisible(MixMarkerPart(i), i == row_ ? 1 : 0, 1);
}

void cHudScreenSubscr023::ShowMix()
{
    if (cHudWork* work = GetTrackWork(kCountTrack))
        for (int i = 0; i < kIngredients; ++i) {
            // Shows what would be left after mixing: 12 held with 5 chosen shows 7.
            const int rest = std::max(ItemGetCount(i) - amounts_[i], 0);
            work->ShowNumber(static_cast<std::uint32_t>(rest), 1, MixHeldPart(i), MixHeldPart(i) + 1,
                             MixHeldPart(i) + 2);
            work->ShowNumber(static_cast<std::uint32_t>(amounts_[i]), 1, MixAmountPart(i), MixAmountPart(i) + 1);
            work->SetPartScaleX(MixGaugePart(i), gauges_[i], 0);
        }
    if (cHudWork* recipes = GetTrackWork(kRecipeTrack)) {
        const int result = PauseMixRecipe::Find(amounts_[0], amounts_[1], amounts_[2]);
        // Result 7 plays part 200 forward and the other eight in reverse. Find gives 0 for no
        // match, and as the table holds no 0, all nine then play in reverse.
        for (int p = 0; p < kRecipeParts; ++p)
            recipes->PlayPart(kFirstRecipePart + p,
                              kRecipePartResults[p] == result ? cHudWork::kPlay : cHudWork::kPlayReverse, 1);
    }
}

void cHudScreenSubscr023::UpdateMix()
{
    const int previous = row_;
    if (IsUpRepeat(1) != 0 && row_ > 0)
        --row_;
    else if (IsDownRepeat(1) != 0 && row_ < kRows - 1)
        ++row_;
    ShowRow(previous);
    if (row_ < kIngredients) {
        int& a = amounts_[row_];
        const int held = ItemGetCount(row_);
        // The amount stops at 30 or at the held count, whichever is smaller.
        if (IsRightRepeat(1) != 0 && a < kMaxAmount && a < held)
            ++a;
        else if (IsLeftRepeat(1) != 0 && a > 0)
            --a;
        // The held count can have dropped below an amount chosen earlier; a negative count gives
        // 0.
        if (a > held)
            a = held < 0 ? 0 : held;
    }
    // Each call covers 8% of the distance to amount / 30. With amount 15 the target is 0.5, and a
    // gauge at 0 goes to 0.04, then 0.0768.
    for (int i = 0; i < kIngredients; ++i)
        gauges_[i] = amounts_[i] / static_cast<float>(kMaxAmount) * 0.08f + gauges_[i] * 0.92f;
    ShowMix();
    // The flag changes only on decide, so it keeps the last answer while the amounts move on.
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
    // The fallback 7 is also a real recipe result, so this value alone does not tell whether a
    // recipe matched.
    return result != 0 ? result : kFallbackResult;
}
