/*
 * Opens, fills and closes the shop's three panels, held in file-level pointers that are null while
 * a panel is absent. The ShopPanels functions create a panel on first use and hand the request on
 * to it; the tab and detail panels then make their own child elements and close them again in
 * OnClose. OnClose also calls Forget, so the pointers here do not outlive the panels. Creation
 * goes through null checks throughout, so opening something already open reuses it.
 */
#include "ui/menu/ShopPanels.h"

#include "state/GameProgress.h"
#include "ui/element/HudIconCell.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/menu/ShopItemTable.h"
#include "ui/menu/cShopItemGrid.h"

namespace {
constexpr int kShopPanelPriority = 100;
constexpr int kShopTextPriority = 255;
constexpr int kShopAffordable = 900, kShopTooDear = 901, kShopOwned = 902;
constexpr std::uint32_t kShopLinkMask = 0x6ffu;

cShopTabPanel* gShopTabs = nullptr;
cShopItemGrid* gShopGrid = nullptr;
cShopItemDetail* gShopDetail = nullptr;

// Creates the element only while the slot is empty; otherwise the held one comes back and the id
// and priority are ignored. If Create gives null the slot stays empty, so the next call tries
// again.
cHudWork* MakeOnce(cHudWork*& held, std::uint32_t id, int priority)
{
    if (held == nullptr)
        held = HudWorkManager::Create(id, priority, -1);
    return held;
}

// Takes the entry's item id, not its position in the category. Any category other than the three
// named ones reads the technique names.
std::uint32_t ShopNameOf(int category, int item)
{
    switch (category) {
    case ShopItems::kWeapons: return MenuCatalogue::GetWeaponName(item);
    case ShopItems::kItems: return MenuCatalogue::GetItemName(item);
    case ShopItems::kAccessories: return MenuCatalogue::GetAccessoryName(item);
    default: return MenuCatalogue::GetTechniqueName(item);
    }
}

std::uint32_t ShopTextOf(int category, int item)
{
    switch (category) {
    case ShopItems::kWeapons: return MenuCatalogue::GetWeaponText(item);
    case ShopItems::kItems: return MenuCatalogue::GetItemText(item);
    case ShopItems::kAccessories: return MenuCatalogue::GetAccessoryText(item);
    default: return MenuCatalogue::GetTechniqueText(item);
    }
}

} // namespace

// ---- tab panel

int cShopTabPanel::Start()
{
    tab = 0;
    // The slots must start null, because MakeOnce takes any other value for a live element and
    // would create nothing.
    for (cHudWork*& c : children)
        c = nullptr;
    return 1;
}

void cShopTabPanel::OnClose()
{
    for (cHudWork*& c : children)
        HudCloseHeld(c);
    ShopPanels::Forget(this);
}

// Can be called again on an open panel to change tab: the children are kept and only the shown
// part is chosen anew.
void cShopTabPanel::Open(int t)
{
    tab = t;
    const int own = GetPriority();
    MakeOnce(children[0], kBarId, own);
    MakeOnce(children[1], kTabsId, own + 1);
    MakeOnce(children[2], kSourceId, own);
    // Needs both elements, since a part of one is shown from a part of the other. The part number
    // steps by ten from 10: tab 0 shows part 10 and tab 2 part 30.
    if (children[1] != nullptr && children[2] != nullptr)
        children[1]->ShowPartFrom(kTabStep * (tab + 1), children[2], kTabSourcePart, 0, 1, kTabMask, kTabFlags);
}

// ---- detail

int cShopItemDetail::Start()
{
    category = 0;
    index = 0;
    background = picture = frame = price = colour = linked = nullptr;
    nameMessage = descriptionMessage = 0;
    return 1;
}

void cShopItemDetail::OnClose()
{
    HudCloseHeld(background);
    HudCloseHeld(picture);
    HudCloseHeld(frame);
    HudCloseHeld(price);
    HudCloseHeld(colour);
    HudCloseHeld(linked);
    // The texts are played by HudTextPlayer and not held as elements, so closing the elements does
    // not cover them; the kept message ids are what finds them again.
    HudTextPlayer::KillByMessage(nameMessage);
    HudTextPlayer::KillByMessage(descriptionMessage);
    ShopPanels::Forget(this);
}

// Each element gets its contents only at the moment it is made. Calling this on a detail that
// already has its elements updates category and index but not the picture, texts or price, so
// showing another entry takes a close first.
void cShopItemDetail::Fill(int c, int i)
{
    const cShopItemEntry* entry = ShopEntry(c, i);
    // An unknown category or index leaves the panel as it was, with the previous category and
    // index still in place.
    if (entry == nullptr)
        return;
    category = c;
    index = i;
    const int money = gGameProgress.currency;
    const int cost = entry->price;
    const int owned = ShopIsOwned(c, i);
    MakeOnce(background, kBackgroundId, 104);
    // MakeOnce also returns an element that already exists, so the null test in front is what
    // limits this block to the first creation. Without it each call would start the texts again.
    if (picture == nullptr && MakeOnce(picture, kPictureId, 105) != nullptr) {
        // All three picture parts are hidden first, then the one for the category is shown, so
        // exactly one stays visible.
        picture->SetPartVisible(kItemPicture, 0, 1);
        picture->SetPartVisible(kWeaponPicture, 0, 1);
        picture->SetPartVisible(kOtherPicture, 0, 1);
        if (c == ShopItems::kWeapons) {
            picture->SetPartVisible(kWeaponPicture, 1, 1);
            picture->SetPartCell(kWeaponPicture, i, 1, 0);
        } else if (c == ShopItems::kItems) {
            picture->SetPartVisible(kItemPicture, 1, 1);
            // Items choose their cell by item id through HudIconCellOf, whereas weapons and the
            // remaining categories use the position in the list directly.
            picture->SetPartCell(kItemPicture, HudIconCellOf(entry->item), 1, 0);
        } else {
            picture->SetPartVisible(kOtherPicture, 1, 1);
            picture->SetPartCell(kOtherPicture, i, 1, 0);
        }
        nameMessage = ShopNameOf(c, entry->item);
        descriptionMessage = ShopTextOf(c, entry->item);
        // The texts take their places from two parts of the picture, so they can only be started
        // once the picture exists. The coordinates are cut to whole numbers.
        const D3DXVECTOR4 name = picture->GetPartBasePosition(kNamePart);
        const D3DXVECTOR4 text = picture->GetPartBasePosition(kDescriptionPart);
        HudTextPlayer::PlayAt(nameMessage, static_cast<int>(name.x), static_cast<int>(name.y), 1, 0,
                              kShopTextPriority, 1);
        HudTextPlayer::PlayAt(descriptionMessage, static_cast<int>(text.x), static_cast<int>(text.y), 1, 0,
                              kShopTextPriority, 1);
    }
    if (frame == nullptr && MakeOnce(frame, kFrameId, 106) != nullptr) {
        // For the unlocks category parts 100 and 200 show and 300 is hidden; for the others it is
        // the reverse.
        const int unlocks = c == ShopItems::kUnlocks ? 1 : 0;
        frame->SetPartVisible(100, unlocks, 1);
        frame->SetPartVisible(200, unlocks, 1);
        frame->SetPartVisible(300, 1 - unlocks, 1);
    }
    MakeOnce(colour, kColourId, 255);
    if (price == nullptr && MakeOnce(price, kPriceId, 106) != nullptr) {
        // Without a picture there is no anchor to read, and the price keeps its own position.
        if (picture != nullptr)
            price->SetPartPosition(1, picture->GetPartBasePosition(kPriceAnchor));
        cShopItemGrid::ShowPrice(price, owned, cost);
    }
    // Nothing makes the link element yet: the colour parts stay prepared.
    if (linked != nullptr && picture != nullptr && colour != nullptr && price != nullptr) {
        const int source = owned != 0 ? kShopOwned : (money < cost ? kShopTooDear : kShopAffordable);
        linked->ShowPartFrom(1, colour, source, 0, 1, kShopLinkMask, 0x10u);
        price->ShowPartFrom(1, colour, source, 0, 1, kShopLinkMask, 0x110u);
    }
}

// ---- the facade's operations

void ShopPanels::OpenTabPanel(int tab)
{
    if (gShopTabs == nullptr)
        gShopTabs = dynamic_cast<cShopTabPanel*>(HudWorkManager::Create(cShopTabPanel::kId, kShopPanelPriority, -1));
    // The cast gives null when nothing was created or the element has another type. The pointer
    // then stays null, the request is dropped and the next call tries again.
    if (gShopTabs != nullptr)
        gShopTabs->Open(tab);
}

void ShopPanels::CloseTabPanel()
{
    HudCloseHeld(gShopTabs);
}

void ShopPanels::OpenGrid(int category)
{
    if (gShopGrid == nullptr)
        gShopGrid = dynamic_cast<cShopItemGrid*>(HudWorkManager::Create(cShopItemGrid::kId, kShopPanelPriority, -1));
    if (gShopGrid != nullptr)
        gShopGrid->Build(category);
}

void ShopPanels::CloseGrid()
{
    HudCloseHeld(gShopGrid);
}

int ShopPanels::GridInput()
{
    return gShopGrid != nullptr ? gShopGrid->Input() : 0;
}

void ShopPanels::OpenDetail(int category, int index)
{
    if (gShopDetail == nullptr)
        gShopDetail =
            dynamic_cast<cShopItemDetail*>(HudWorkManager::Create(cShopItemDetail::kId, kShopPanelPriority, -1));
    if (gShopDetail != nullptr)
        gShopDetail->Fill(category, index);
}

void ShopPanels::CloseDetail()
{
    HudCloseHeld(gShopDetail);
}

void ShopPanels::CloseAll()
{
    CloseTabPanel();
    CloseGrid();
    CloseDetail();
}

// Only compares addresses and never reads through the pointer, so it can be called while the panel
// is closing, and a panel not held here changes nothing. Without it the next Open call would use a
// closed panel.
void ShopPanels::Forget(const cHudWork* panel)
{
    if (panel == gShopTabs)
        gShopTabs = nullptr;
    if (panel == gShopGrid)
        gShopGrid = nullptr;
    if (panel == gShopDetail)
        gShopDetail = nullptr;
}

cShopTabPanel* ShopPanels::GetTabPanel()
{
    return gShopTabs;
}

cShopItemGrid* ShopPanels::GetGrid()
{
    return gShopGrid;
}

cShopItemDetail* ShopPanels::GetDetail()
{
    return gShopDetail;
}
