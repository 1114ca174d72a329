/*
 * Turns decide and cancel into depth steps for the item view and the mixing page, and shows the
 * item box over the menu. The item view remembers the list's item at depth 1 and shows it at depth
 * 2. The mixing page runs its panel at depth 2 and hands over the made item at depth 3. An open
 * box marks that a depth's entry work is done.
 */
#include "ui/menu/cHudItemSubPages.h"

#include "scene/ItemInventory.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/menu/cHudCompoundPanel.h"
#include "ui/menu/cHudItemPageList.h"
#include "ui/menu/cHudSetSelectMenu.h"

namespace {
constexpr int kItemBoxPart = 1;
} // namespace

void cHudItemSubPage::OnClose()
{
    CloseItemBox();
    CloseChildren();
}

int cHudItemSubPage::DepthStep(int)
{
    if (IsDecideTriggered() != 0)
        return 1;
    return IsCancelTriggered() != 0 ? -1 : 0;
}

void cHudItemSubPage::ShowItemBox(int item)
{
    if (box == nullptr)
        box = HudWorkManager::Create(kItemBoxId, SetSelectPriority(kBoxRole), -1);
    if (box != nullptr)
        box->SetPartPattern(kItemBoxPart, kItemBoxPattern, MenuCatalogue::GetItemCell(item), 1, 0);
}

void cHudItemSubPage::CloseItemBox()
{
    HudCloseHeld(box);
}

int cHudItemViewPage::DepthStep(int depth)
{
    if (depth == 1) {
        // The item is taken again each frame at depth 1, so depth 2 shows the one last selected;
        // with no row it is -1 and decide stays here.
        shownItem = list != nullptr ? list->GetSelectedItem() : -1;
        if (IsDecideTriggered() != 0)
            return shownItem >= 0 ? 1 : 0;
        return IsCancelTriggered() != 0 ? -1 : 0;
    }
    if (depth == 2) {
        if (box == nullptr)
            ShowItemBox(shownItem);
        if (IsDecideTriggered() != 0 || IsCancelTriggered() != 0) {
            CloseItemBox();
            return -1;
        }
        return 0;
    }
    return cHudItemSubPage::DepthStep(depth);
}

int cHudCompoundPage::Start()
{
    const int r = cHudItemSubPage::Start();
    panel = nullptr;
    made = -1;
    return r;
}

void cHudCompoundPage::Update()
{
    cHudItemSubPage::Update();
    for (int i = 0; i < cHudCompoundPanel::kIngredients; ++i) {
        const int n = ItemGetCount(cHudCompoundPanel::kIngredientItems[i]);
        ShowNumber(static_cast<std::uint32_t>(n < 0 ? 0 : n > 999 ? 999 : n), 0, kCountParts[i], 3);
    }
}

int cHudCompoundPage::DepthStep(int depth)
{
    switch (depth) {
    case 2: {
        if (panel == nullptr)
            panel = HudWorkManager::Create(cHudCompoundPanel::kId, SetSelectPriority(kBoxRole), -1);
        auto* mixer = dynamic_cast<cHudCompoundPanel*>(panel);
        // The panel's result is negative for back, 0 while it runs, and otherwise the made item's
        // number. Without a panel, cancel still leads back.
        const int result = mixer != nullptr ? mixer->Step() : (IsCancelTriggered() != 0 ? -1 : 0);
        if (result < 0) {
            HudCloseHeld(panel);
            return -1;
        }
        if (result > 0) {
            made = result;
            return 1;
        }
        return 0;
    }
    case 3:
        // The open box keeps this block from running again, so the item is not added a second time
        // while it is shown.
        if (box == nullptr && made >= 0) {
            ShowItemBox(made);
            ItemAdd(made, 1);
            if (list != nullptr)
                list->AddItemRow(made);
        }
        if (IsDecideTriggered() != 0 || IsCancelTriggered() != 0) {
            CloseItemBox();
            made = -1;
            return -1;
        }
        return 0;
    default:
        return cHudItemSubPage::DepthStep(depth);
    }
}
