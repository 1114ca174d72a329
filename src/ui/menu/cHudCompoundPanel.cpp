#include "ui/menu/cHudCompoundPanel.h"

#include "scene/BattleLookups.h"
#include "scene/ItemInventory.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/cHudMessageStack.h"

#include <algorithm>

namespace {
cHudCompoundPanel::RecipeLookup gCompoundRecipe = nullptr;
constexpr int kCompoundLeftParts[3][3] = {{9, 10, 11}, {13, 14, 15}, {17, 18, 19}};
constexpr int kCompoundUsedParts[3][2] = {{23, 24}, {25, 26}, {27, 28}};
constexpr int kCompoundGaugeParts[3] = {8, 12, 16};
} // namespace

void cHudCompoundPanel::SetRecipeLookup(RecipeLookup lookup)
{
    gCompoundRecipe = lookup;
}

std::uint32_t cHudCompoundPanel::HelpMessage(int p)
{
    return p == kMix ? 0x40000142u : (p == kReset ? 0x40000143u : 0x40000141u);
}

int cHudCompoundPanel::Start()
{
    cHudMenuWork::Start();
    position = 0;
    for (int& u : used)
        u = 0;
    Show();
    return 1;
}

void cHudCompoundPanel::Show()
{
    for (int i = 0; i < kIngredients; ++i) {
        const int held = ItemGetCount(kIngredientItems[i]);
        const int left = std::max(0, held - used[i]);
        ShowNumber(static_cast<std::uint32_t>(left), 0, kCompoundLeftParts[i][2], kCompoundLeftParts[i][1],
                   kCompoundLeftParts[i][0]);
        ShowNumber(static_cast<std::uint32_t>(used[i]), 0, kCompoundUsedParts[i][1], kCompoundUsedParts[i][0]);
        const float fill = static_cast<float>(used[i]) / static_cast<float>(kMaxUsed);
        SetPartScale(kCompoundGaugeParts[i], {fill, 1.0f, 1.0f, 1.0f});
    }
}

int cHudCompoundPanel::Step()
{
    if (IsCancelTriggered() != 0)
        return -1;
    if (IsDecideTriggered() != 0) {
        if (position == kReset) {
            for (int& u : used)
                u = 0;
            Show();
            return 0;
        }
        if (position == kMix) {
            const int made = gCompoundRecipe != nullptr ? gCompoundRecipe(used[0], used[1], used[2])
                                                        : ItemMixResult(used[0], used[1], used[2]);
            if (made <= 0)
                return 0;
            for (int i = 0; i < kIngredients; ++i)
                ItemRemove(kIngredientItems[i], used[i]);
            for (int& u : used)
                u = 0;
            Show();
            return made;
        }
        return 0;
    }
    const int before = position;
    MoveGridCursorWrap(&position, kPositions, 1, kPositions, kCursorCue);
    if (position != before)
        cHudMessageStack::Push(HelpMessage(position), 0);
    if (position < kIngredients) {
        const int cap = std::min(kMaxUsed, ItemGetCount(kIngredientItems[position]));
        int& u = used[position];
        if (IsRightMoved(1) != 0)
            u = std::min(cap, u + 1);
        else if (IsLeftMoved(1) != 0)
            u = std::max(0, u - 1);
        u = std::clamp(u, 0, std::max(0, cap));
    }
    Show();
    return 0;
}
