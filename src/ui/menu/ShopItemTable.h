#pragma once
// The shop's price table: four categories (0 weapons, 1 items, 2
// accessories, 3 unlocks of the third progress bitset) of up to 12 entries,
// and the purchase operations over the progress record. A category or
// index outside the table reads as no entry: price 0, not owned, not
// listed, and paying or buying changes nothing.

#include <cstdint>

struct cShopItemEntry {
    std::int32_t slot;
    std::int32_t item;
    std::int32_t price;
    std::int32_t word3;       // 0x50000 in every entry, unused here
    std::int32_t visibility;  // category 0: the weapon that must be owned
};

namespace ShopItems {
constexpr int kCategories = 4;
constexpr int kEntries = 12;
constexpr int kWeapons = 0, kItems = 1, kAccessories = 2, kUnlocks = 3;
constexpr int kVitalityItem = 14, kGaugeItem = 16;
constexpr float kGaugeItemFill = 50.0f;
} // namespace ShopItems

extern const cShopItemEntry ShopItemTable[ShopItems::kCategories][ShopItems::kEntries];

// 8 for categories 0 and 2, 11 for 1, 12 for 3, 4 for any other value.
int ShopCategoryCount(int category);
// Null outside the table or past the category's count.
const cShopItemEntry* ShopEntry(int category, int index);
int ShopPrice(int category, int index);
int ShopIsOwned(int category, int index);
int ShopIsListed(int category, int index);
// The currency less the price, never below 0 nor above the cap; the HUD
// counter shows the change.
void ShopPay(int category, int index);
void ShopBuy(int category, int index);
// The item grid's columns and rows of the category.
int ShopGridColumns(int category);
int ShopGridRows(int category);
// Category 0's cursor step: from the moved index, steps again by the same
// amount over entries that are not listed (at most count times); an index
// outside the list becomes 0.
int ShopSkipHidden(int category, int from, int to);
