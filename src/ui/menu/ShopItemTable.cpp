/*
 * Holds the shop's goods and applies purchases to the progress record. ShopEntry does the range
 * check, and the price, ownership, listing, paying and buying calls go through it, so a bad index
 * ends there. Paying and granting are separate: ShopPay only takes the price and ShopBuy only
 * gives the goods, so a purchase needs both. Item numbers have a meaning only within their
 * category: 14 is a weapon in one row and the vitality item in another.
 */
#include "ui/menu/ShopItemTable.h"

#include "scene/Currency.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"

namespace {
constexpr std::int32_t kShopWord3 = 0x50000;

constexpr cShopItemEntry Entry(int slot, int item, int price, int visibility = 0)
{
    return {slot, item, price, kShopWord3, visibility};
}
} // namespace

// Rows stand in category order and each entry's slot equals its place in the row. Entry(1, 13,
// 20000, 1) sells weapon 13 for 20000 once weapon 1 is owned. Rows with fewer than 12 entries are
// filled with zeros, which would read as free goods, so ShopCategoryCount must match the entries
// written here.
const cShopItemEntry ShopItemTable[ShopItems::kCategories][ShopItems::kEntries] = {
    {Entry(0, 0, 10, 0), Entry(1, 13, 20000, 1), Entry(2, 2, 10, 2), Entry(3, 3, 10, 3), Entry(4, 8, 10, 8),
     Entry(5, 15, 40000, 7), Entry(6, 9, 10, 9), Entry(7, 14, 30000, 6)},
    {Entry(0, 3, 500), Entry(1, 4, 2000), Entry(2, 7, 3000), Entry(3, 8, 5000), Entry(4, 9, 3000), Entry(5, 10, 5000),
     Entry(6, 5, 1000), Entry(7, 6, 3000), Entry(8, 14, 15000), Entry(9, 16, 15000), Entry(10, 13, 5000)},
    {Entry(0, 1, 10000), Entry(1, 2, 10000), Entry(2, 3, 10000), Entry(3, 4, 10000), Entry(4, 5, 10000),
     Entry(5, 6, 10000), Entry(6, 7, 10000), Entry(7, 8, 10000)},
    {Entry(0, 8, 5000), Entry(1, 10, 5000), Entry(2, 6, 5000), Entry(3, 7, 5000), Entry(4, 15, 5000),
     Entry(5, 18, 5000), Entry(6, 16, 5000), Entry(7, 17, 5000), Entry(8, 13, 5000), Entry(9, 14, 5000),
     Entry(10, 4, 15000), Entry(11, 3, 15000)},
};

int ShopCategoryCount(int category)
{
    switch (category) {
    case ShopItems::kWeapons:
    case ShopItems::kAccessories:
        return 8;
    case ShopItems::kItems:
        return 11;
    case ShopItems::kUnlocks:
        return 12;
    default:
        // ShopEntry refuses an unknown category before this count could index the table.
        return 4;
    }
}

const cShopItemEntry* ShopEntry(int category, int index)
{
    if (category < 0 || category >= ShopItems::kCategories || index < 0 || index >= ShopCategoryCount(category))
        return nullptr;
    return &ShopItemTable[category][index];
}

int ShopPrice(int category, int index)
{
    const cShopItemEntry* e = ShopEntry(category, index);
    return e != nullptr ? e->price : 0;
}

int ShopIsOwned(int category, int index)
{
    const cShopItemEntry* e = ShopEntry(category, index);
    if (e == nullptr)
        return 0;
    switch (category) {
    case ShopItems::kWeapons:
        return gGameProgress.weaponSets.IsWeaponOwned(e->item);
    case ShopItems::kAccessories:
        return gGameProgress.weaponSets.IsAccessoryOwned(e->item);
    case ShopItems::kUnlocks:
        return cGameProgress::TestFlagSet3(e->item) != 0 ? 1 : 0;
    default:
        // Items are never owned, so they can be bought again.
        return 0;
    }
}

int ShopIsListed(int category, int index)
{
    const cShopItemEntry* e = ShopEntry(category, index);
    if (e == nullptr)
        return 0;
    // Tests the weapon named by visibility, not the one on sale.
    if (category == ShopItems::kWeapons)
        return gGameProgress.weaponSets.IsWeaponOwned(e->visibility);
    return 1;
}

void ShopPay(int category, int index)
{
    const cShopItemEntry* e = ShopEntry(category, index);
    if (e == nullptr)
        return;
    // An amount above the cap is cut first, so the price comes off the cap and the excess is lost.
    if (gGameProgress.currency > cGameProgress::kCurrencyCap)
        gGameProgress.currency = cGameProgress::kCurrencyCap;
    SpendCurrencyShown(e->price);
}

void ShopBuy(int category, int index)
{
    const cShopItemEntry* e = ShopEntry(category, index);
    if (e == nullptr)
        return;
    switch (category) {
    case ShopItems::kWeapons:
        gGameProgress.weaponSets.SetWeaponOwned(e->item);
        break;
    case ShopItems::kItems:
        // Two items change the progress record instead of entering the inventory: one adds a
        // vitality unit, the other adds a gauge unit and then 50 to the gauge.
        if (e->item == ShopItems::kVitalityItem) {
            cGameProgress::AddVitalityUnits(1);
        } else if (e->item == ShopItems::kGaugeItem) {
            cGameProgress::SetGaugeUnits(cGameProgress::GetGaugeUnits() + 1);
            cGameProgress::AddGauge(ShopItems::kGaugeItemFill);
        } else {
            ItemAdd(e->item, 1);
        }
        break;
    case ShopItems::kAccessories:
        gGameProgress.weaponSets.SetAccessoryOwned(e->item);
        break;
    case ShopItems::kUnlocks:
        cGameProgress::SetFlagSet3(e->item);
        break;
    default:
        break;
    }
}

int ShopGridColumns(int category)
{
    // Columns times ShopGridRows must hold the category's count: 6 x 2 for 11 items, 4 x 3 for 12
    // unlocks, 4 x 2 for 8 weapons or accessories.
    return category == ShopItems::kItems ? 6 : 4;
}

int ShopGridRows(int category)
{
    return category == ShopItems::kUnlocks ? 3 : 2;
}

int ShopSkipHidden(int category, int from, int to)
{
    const int count = ShopCategoryCount(category);
    const int step = to - from;
    if (category != ShopItems::kWeapons || step == 0)
        return to;
    int index = to;
    // Moving from 1 to 2 with entry 2 hidden goes on to 3. A target of 8 is past the list and
    // reads as not listed, so it steps to 9 and wraps to 0. The try limit ends the loop when
    // nothing it visits is listed.
    for (int tries = 0; tries < count && ShopIsListed(category, index) == 0; ++tries) {
        index += step;
        if (index < 0 || index >= count)
            index = 0;
    }
    return index;
}
