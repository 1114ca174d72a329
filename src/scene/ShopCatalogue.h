#pragma once
// The shop's five kinds of goods with their price lists: the state of an
// offer, whether the player can pay for it, and the purchase (the price is
// taken, then the goods granted). Callers ask ShopCanBuy before ShopBuy.

#include <cstdint>

enum eShopKind { kShopWeapons, kShopItems, kShopAccessories, kShopTechniques, kShopExtras, kShopKinds };

constexpr int kShopBuyable = 1;
constexpr int kShopLocked = -1;
constexpr int kShopSoldOut = -2;

struct cShopRow {
    std::int32_t number;
    std::int32_t price;
};

const cShopRow* ShopFind(eShopKind kind, int n);
// The list price, 0 when not listed.
int ShopPrice(eShopKind kind, int n);
int ShopState(eShopKind kind, int n);
int ShopCanBuy(eShopKind kind, int n);
void ShopBuy(eShopKind kind, int n);
// 1 when any offer of the five lists can be bought now (unlocked and not
// sold out; the price is not asked).
int ShopAvailability();

// The shop room's stock flags, one per item number below kShopStockFlags:
// after a refresh, 1 for each item of the item list the player holds none
// of, else 0 (also for numbers outside the range).
constexpr int kShopStockFlags = 17;
void ShopRefreshStockFlags();
int ShopStockFlag(int item);
// The shop room's name for the refresh: the items not held marked.
inline void ShopMarkUnheldItems() { ShopRefreshStockFlags(); }

// The shop room's names for the price test and the purchase of each kind.
namespace Shop {
inline int CanBuyWeapon(int n) { return ShopCanBuy(kShopWeapons, n); }
inline int CanBuyAccessory(int n) { return ShopCanBuy(kShopAccessories, n); }
inline int CanBuyItem(int n) { return ShopCanBuy(kShopItems, n); }
inline int CanBuyTechnique(int n) { return ShopCanBuy(kShopTechniques, n); }
inline int CanBuyExtra(int n) { return ShopCanBuy(kShopExtras, n); }
inline void BuyWeapon(int n) { ShopBuy(kShopWeapons, n); }
inline void BuyAccessory(int n) { ShopBuy(kShopAccessories, n); }
inline void BuyItem(int n) { ShopBuy(kShopItems, n); }
inline void BuyTechnique(int n) { ShopBuy(kShopTechniques, n); }
inline void BuyExtra(int n) { ShopBuy(kShopExtras, n); }
} // namespace Shop
