/*
 * Decides what the shop can sell and carries out a purchase. Fixed tables give the goods and
 * prices, while the state of an offer is worked out on each query from the game progress and the
 * inventory, so no separate sold list has to be kept in step. A purchase writes to that same
 * progress and inventory, which is how it affects later queries. Only the stock flags are a stored
 * snapshot, valid as of their last refresh.
 */
#include "scene/ShopCatalogue.h"

#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "state/ProgressBits.h"

#include <span>

namespace {

constexpr cShopRow kWeapons[] = {{13, 69800}, {15, 99800}, {14, 129800}};
constexpr cShopRow kItems[] = {{3, 2000}, {4, 3500},  {7, 5000},  {8, 8000},   {9, 5000},  {10, 8000},
                               {5, 3000}, {6, 5000},  {13, 5000}, {14, 30000}, {16, 30000}};
constexpr cShopRow kAccessories[] = {{1, 100000}, {2, 100000}, {3, 100000},  {4, 100000}, {5, 100000}, {6, 100000},
                                     {7, 100000}, {8, 200000}, {9, 500000},  {10, 200000}, {11, 500000}, {12, 100000}};
constexpr cShopRow kTechniques[] = {{8, 20000},  {10, 20000}, {6, 30000},  {7, 30000},  {15, 15000},
                                    {18, 10000}, {16, 20000}, {17, 20000}, {13, 15000}, {14, 15000},
                                    {4, 30000},  {3, 20000},  {23, 20000}};
constexpr cShopRow kExtras[] = {{0, 30000},   {1, 30000},   {2, 30000},   {3, 30000},   {4, 30000},
                                {5, 999999},  {6, 100000},  {7, 100000},  {8, 100000},  {9, 100000},
                                {10, 100000}, {11, 100000}, {12, 100000}, {13, 100000}};

std::int32_t gStockFlags[kShopStockFlags] = {};

constexpr int kExtraItem = 69;
// Indexed by extra 0 to 4, like kExtraWeapons below, so the two must keep the same order and
// length.
constexpr std::uint32_t kExtraItemMarks[] = {0x40000000, 0x10000000, 0x20000000, 0x8000000, 0x4000000};
constexpr int kExtraWeapons[] = {3, 6, 8, 7, 9};
constexpr std::uint16_t kItem14Limit = 4;
constexpr std::uint16_t kItem16Limit = 8;

// An unknown kind gives an empty list, so loops over it do nothing and ShopFind returns null.
std::span<const cShopRow> List(eShopKind kind)
{
    switch (kind) {
    case kShopWeapons: return kWeapons;
    case kShopItems: return kItems;
    case kShopAccessories: return kAccessories;
    case kShopTechniques: return kTechniques;
    case kShopExtras: return kExtras;
    default: return {};
    }
}

cGameProgress& G()
{
    return gGameProgress;
}

int OwnedOr(bool owned, int otherwise)
{
    return owned ? kShopSoldOut : otherwise;
}

int WeaponState(int n)
{
    const WeaponSetState& w = G().weaponSets;
    // Weapon 13 needs weapon 1, 14 needs 6 and 15 needs 7. Any other number is never buyable: it
    // is sold out when owned and locked otherwise.
    const int need = n == 13 ? 1 : n == 14 ? 6 : n == 15 ? 7 : -1;
    if (need < 0)
        return OwnedOr(w.IsWeaponOwned(n), kShopLocked);
    if (!w.IsWeaponOwned(need))
        return kShopLocked;
    return OwnedOr(w.IsWeaponOwned(n), kShopBuyable);
}

int ItemState(int n)
{
    // These two are limited by purchases made, not by the number held, and are locked below
    // difficulty 2. The comparisons differ: item 14 is on sale at counts 0 to 4, which makes five
    // purchases, and item 16 at counts 0 to 7, which makes eight.
    if (n == 14 || n == 16) {
        if (G().difficulty < 2)
            return kShopLocked;
        if (n == 14)
            return G().purchases14 > kItem14Limit ? kShopSoldOut : kShopBuyable;
        return G().purchases16 < kItem16Limit ? kShopBuyable : kShopSoldOut;
    }
    // The limit applies to the number held now. With three of item 3 it is sold out, and once one
    // is used up it can be bought again. Numbers in neither group have no limit.
    int limit = 0;
    if (n == 3 || n == 5 || n == 7 || n == 9)
        limit = 3;
    else if (n == 4 || n == 6 || n == 8 || n == 10 || n == 13)
        limit = 1;
    else
        return kShopBuyable;
    return ItemGetCount(n) < limit ? kShopBuyable : kShopSoldOut;
}

int AccessoryState(int n)
{
    // Accessories 9 and 10 need flags 10 and 9, crosswise; 11 needs flag 11 and 12 needs flag 8.
    // The others are open from the start.
    const int need = n == 9 ? 10 : n == 10 ? 9 : n == 11 ? 11 : n == 12 ? 8 : -1;
    if (need >= 0 && !cGameProgress::TestFlagSet2(need))
        return kShopLocked;
    return OwnedOr(G().weaponSets.IsAccessoryOwned(n), kShopBuyable);
}

int TechniqueState(int n)
{
    // Techniques 3 and 4 build on technique 2, and 23 builds on 3, so buying 3 can open 23.
    const int need = n == 3 || n == 4 ? 2 : n == 23 ? 3 : -1;
    if (need >= 0 && !cGameProgress::IsTechniqueOwned(need))
        return kShopLocked;
    return OwnedOr(cGameProgress::IsTechniqueOwned(n), kShopBuyable);
}

int ExtraState(int n)
{
    // The weapon unlocks the extra, and the item tells whether it is sold: extra 2 needs weapon 8
    // and checks item 71.
    if (n >= 0 && n <= 4) {
        if (!G().weaponSets.IsWeaponOwned(kExtraWeapons[n]))
            return kShopLocked;
        return OwnedOr(ItemIsUsable(kExtraItem + n), kShopBuyable);
    }
    // Extra 5 is never reported as sold out.
    if (n == 5)
        return cGameProgress::TestFlagSet2(12) ? kShopBuyable : kShopLocked;
    // Flag 13 opens extra 6, and buying it sets flag 14, which marks it as sold and at the same
    // time opens extras 7 to 13.
    if (n == 6) {
        if (!cGameProgress::TestFlagSet2(13))
            return kShopLocked;
        return OwnedOr(cGameProgress::TestFlagSet2(14), kShopBuyable);
    }
    if (n >= 7 && n <= 13) {
        if (!cGameProgress::TestFlagSet2(14))
            return kShopLocked;
        // Unlock 0 belongs to extra 6, so extras 7 to 13 use unlocks 1 to 7.
        return OwnedOr(cGameProgress::TestUnlock4(n - 6), kShopBuyable);
    }
    return kShopBuyable;
}

// Stops at 65535 instead of wrapping to 0, which would put a sold-out item back on sale.
void Count(std::uint16_t& counter)
{
    if (counter < UINT16_MAX)
        ++counter;
}

void GrantItem(int n)
{
    // Items 14 and 16 only raise their purchase counters, the ones ItemState reads; they are not
    // added to the inventory.
    if (n == 14)
        Count(G().purchases14);
    else if (n == 16)
        Count(G().purchases16);
    else if (n >= kExtraItem && n < kExtraItem + 5)
        cGameProgress::RaiseUnlock2Mask(kExtraItemMarks[n - kExtraItem]);
    else
        ItemAdd(n, 1);
}

void GrantExtra(int n)
{
    // Marks of extras 7-13: variant class 1, other classes.
    static constexpr std::uint32_t kCostumeMarks[7][2] = {{0x40000, 0x2000000}, {0x80000, 0x1000000}, {0x10000, 0x400000},
                                                          {0, 0},               {0x20000, 0x800000},  {0, 0},
                                                          {0x8000, 0x200000}};
    const bool variantClass1 = G().variantClass == 1;
    if (n >= 0 && n <= 4) {
        ItemAdd(kExtraItem + n, 1);
        cGameProgress::RaiseUnlock2Mask(kExtraItemMarks[n]);
    } else if (n == 6) {
        cGameProgress::SetFlagSet2(14);
        cGameProgress::SetUnlock4(0);
        cGameProgress::RaiseUnlock2Mask(variantClass1 ? 0x100000 : 0x80000000);
    } else if (n >= 7 && n <= 13) {
        cGameProgress::SetUnlock4(n - 6);
        // Extra 9 uses row 2 and raises 0x10000 for variant class 1 or 0x400000 for the others.
        // The rows of extras 10 and 12 hold 0, so those raise no mark.
        cGameProgress::RaiseUnlock2Mask(kCostumeMarks[n - 7][variantClass1 ? 0 : 1]);
    }
}

} // namespace

// The returned pointer refers to a constant table and stays valid for the whole run; the caller
// must not free it.
const cShopRow* ShopFind(eShopKind kind, int n)
{
    for (const cShopRow& row : List(kind))
        if (row.number == n)
            return &row;
    return nullptr;
}

int ShopPrice(eShopKind kind, int n)
{
    const cShopRow* row = ShopFind(kind, n);
    return row != nullptr ? row->price : 0;
}

int ShopState(eShopKind kind, int n)
{
    switch (kind) {
    case kShopWeapons: return WeaponState(n);
    case kShopItems: return ItemState(n);
    case kShopAccessories: return AccessoryState(n);
    case kShopTechniques: return TechniqueState(n);
    case kShopExtras: return ExtraState(n);
    default: return kShopLocked;
    }
}

int ShopCanBuy(eShopKind kind, int n)
{
    // Having exactly the price is enough. A locked or sold-out offer fails however much currency
    // there is.
    return ShopState(kind, n) == kShopBuyable && G().currency >= ShopPrice(kind, n) ? 1 : 0;
}

int ShopAvailability()
{
    for (int kind = 0; kind < kShopKinds; ++kind)
        for (const cShopRow& row : List(static_cast<eShopKind>(kind)))
            if (ShopState(static_cast<eShopKind>(kind), row.number) == kShopBuyable)
                return 1;
    return 0;
}

void ShopBuy(eShopKind kind, int n)
{
    // Neither the state nor the funds are tested here, and the price is taken before the goods are
    // granted.
    cGameProgress::SpendCurrency(ShopPrice(kind, n));
    switch (kind) {
    case kShopWeapons:
        G().weaponSets.SetWeaponOwned(n);
        cGameProgress::SetUnlock2ByWeaponType(n);
        break;
    case kShopItems: GrantItem(n); break;
    case kShopAccessories: G().weaponSets.SetAccessoryOwned(n); break;
    case kShopTechniques:
        cGameProgress::SetFlagSet3(n);
        // Techniques 16 and 17 come as a pair: buying either one sets the flags of both.
        if (n == 16 || n == 17)
            cGameProgress::SetFlagSet3(n == 16 ? 17 : 16);
        break;
    case kShopExtras: GrantExtra(n); break;
    default: break;
    }
}

void ShopRefreshStockFlags()
{
    // Clearing comes first because the loop below writes only listed items; 0, 1, 2, 11, 12 and 15
    // are in no row and stay 0.
    for (std::int32_t& f : gStockFlags)
        f = 0;
    for (const cShopRow& row : List(kShopItems))
        if (row.number >= 0 && row.number < kShopStockFlags)
            gStockFlags[row.number] = ItemGetCount(row.number) == 0 ? 1 : 0;
}

int ShopStockFlag(int item)
{
    return item >= 0 && item < kShopStockFlags ? gStockFlags[item] : 0;
}
