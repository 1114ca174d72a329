/*
 * Sets up items, money, difficulty and unlock bits, then checks what the shop offers, charges and
 * grants. ShopState answers from the progress record as it stands at the call, so a change shows
 * at once, whereas the stock flags keep their old values until ShopRefreshStockFlags runs. ShopBuy
 * takes the price from the record's currency and writes the goods back, and later checks in a test
 * often build on those purchases.
 */
#include "ProgressTestSupport.h"
#include "ShopTestSupport.h"

#include "scene/ShopCatalogue.h"

namespace {

class ShopTest : public ProgressTest {};

TEST_F(ShopTest, ItemLimitsAndPurchaseCounters)
{
    ItemAdd(3, 3);
    EXPECT_EQ(ShopState(kShopItems, 3), kShopSoldOut);
    ItemRemove(3, 1);
    EXPECT_EQ(ShopState(kShopItems, 3), kShopBuyable);
    EXPECT_EQ(ShopState(kShopItems, 99), kShopBuyable);

    // Item 14: five purchases on difficulty 2 and up, none below.
    int bought = 0;
    g.currency = 10000000;
    // Money cannot end this loop: five purchases at 30000 take 150000 of 10000000. The cap of 10
    // ends it if the purchase limit fails, and `bought` then shows 10 instead of 5.
    while (ShopCanBuy(kShopItems, 14) && bought < 10) {
        ShopBuy(kShopItems, 14);
        ++bought;
    }
    EXPECT_EQ(bought, 5);
    EXPECT_EQ(g.purchases14, 5);
    EXPECT_EQ(g.currency, 10000000 - 5 * 30000);
    g.difficulty = 1;
    EXPECT_EQ(ShopState(kShopItems, 14), kShopLocked);
    EXPECT_EQ(ShopState(kShopItems, 16), kShopLocked);
    g.difficulty = 2;
    g.purchases16 = 7;
    EXPECT_EQ(ShopState(kShopItems, 16), kShopBuyable);
    g.purchases16 = 8;
    EXPECT_EQ(ShopState(kShopItems, 16), kShopSoldOut);
    // The counter has to stay at its top value, since a wrap to 0 would put item 14 back below its
    // limit of five.
    g.purchases14 = 0xFFFF;
    ShopBuy(kShopItems, 14);
    EXPECT_EQ(g.purchases14, 0xFFFF);
}

TEST_F(ShopTest, StockFlagsMarkTheListedItemsThePlayerHoldsNoneOf)
{
    ItemAdd(3, 1);
    ItemAdd(13, 2);
    ItemAdd(12, 1); // held but not sold
    ShopRefreshStockFlags();
    // A flag is 1 for a listed item with none held, as 4, 14 and 16 here. Held items, the unsold
    // 12 and the numbers 0, -1 and kShopStockFlags give 0.
    const struct {
        int item, flag;
    } cases[] = {{3, 0}, {13, 0}, {4, 1}, {16, 1}, {14, 1}, {12, 0}, {0, 0}, {-1, 0}, {kShopStockFlags, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ShopStockFlag(c.item), c.flag) << c.item;

    ItemRemove(3, 1);
    EXPECT_EQ(ShopStockFlag(3), 0) << "only a refresh changes the flags";
    ShopRefreshStockFlags();
    EXPECT_EQ(ShopStockFlag(3), 1);
}

TEST_F(ShopTest, PayingNeedsTheWholePrice)
{
    struct cCase {
        eShopKind kind;
        int number, price;
    };
    const cCase cases[] = {{kShopItems, 4, 3500}, {kShopTechniques, 18, 10000}, {kShopAccessories, 8, 200000}};
    for (const cCase& c : cases) {
        EXPECT_EQ(ShopPrice(c.kind, c.number), c.price);
        g.currency = c.price - 1;
        EXPECT_EQ(ShopCanBuy(c.kind, c.number), 0) << c.number;
        g.currency = c.price;
        EXPECT_EQ(ShopCanBuy(c.kind, c.number), 1) << c.number;
    }
    EXPECT_EQ(ShopPrice(kShopWeapons, 1), 0);
    EXPECT_EQ(ShopFind(kShopExtras, 14), nullptr);
}

TEST_F(ShopTest, StatesFollowTheirConditions)
{
    struct cCase {
        const char* name;
        eShopKind kind;
        int number;
        int before;
        // A plain function pointer takes lambdas without captures, which is why the rows reach the
        // record through globals and static calls.
        void (*meet)();
        int after;
    };
    const cCase cases[] = {
        {"weapon 13 needs weapon 1", kShopWeapons, 13, kShopLocked, [] { gGameProgress.weaponSets.SetWeaponOwned(1); }, kShopBuyable},
        {"unlisted weapon shows owned", kShopWeapons, 3, kShopLocked, [] { gGameProgress.weaponSets.SetWeaponOwned(3); }, kShopSoldOut},
        {"accessory 9 needs unlock bit 10", kShopAccessories, 9, kShopLocked, [] { cGameProgress::SetFlagSet2(10); }, kShopBuyable},
        {"owned accessory", kShopAccessories, 2, kShopBuyable, [] { gGameProgress.weaponSets.SetAccessoryOwned(2); }, kShopSoldOut},
        {"technique 23 needs technique 3", kShopTechniques, 23, kShopLocked, [] { cGameProgress::SetFlagSet3(3); }, kShopBuyable},
        {"extra 2 needs weapon 8", kShopExtras, 2, kShopLocked, [] { gGameProgress.weaponSets.SetWeaponOwned(8); }, kShopBuyable},
        {"extra 5 needs unlock bit 12", kShopExtras, 5, kShopLocked, [] { cGameProgress::SetFlagSet2(12); }, kShopBuyable},
        {"extra 9 is bought once", kShopExtras, 9, kShopLocked, [] { cGameProgress::SetFlagSet2(14); cGameProgress::SetUnlock4(3); }, kShopSoldOut},
    };
    for (const cCase& c : cases) {
        // Without the clear, a row would inherit what earlier ones set, such as the unlock bits,
        // and its `before` state could be wrong.
        cGameProgress::Clear();
        EXPECT_EQ(ShopState(c.kind, c.number), c.before) << c.name;
        c.meet();
        EXPECT_EQ(ShopState(c.kind, c.number), c.after) << c.name;
    }
}

TEST_F(ShopTest, PurchasesGrantTheirGoods)
{
    g.currency = 99999999;
    // The purchase of technique 16 reaches number 17 as well: flag 17 is set and offer 17 is sold
    // out.
    ShopBuy(kShopTechniques, 16);
    EXPECT_EQ(ShopState(kShopTechniques, 17), kShopSoldOut);
    EXPECT_EQ(cGameProgress::TestFlagSet3(17), 1);

    cGameProgress::SetFlagSet2(12);
    // Extra 5 does not sell out, so two purchases in a row both charge: 2 * 999999 = 1999998.
    const int before = g.currency;
    ShopBuy(kShopExtras, 5);
    ShopBuy(kShopExtras, 5);
    EXPECT_EQ(ShopState(kShopExtras, 5), kShopBuyable);
    EXPECT_EQ(g.currency, before - 2 * 999999);

    g.weaponSets.SetWeaponOwned(3);
    ShopBuy(kShopExtras, 0);
    EXPECT_EQ(ItemGetCount(69), 0);           // a key item: obtained, no count
    EXPECT_EQ(ItemIsObtained(69), 1);
    EXPECT_NE(g.unlock2 & 0x40000000u, 0u);
    EXPECT_EQ(ShopState(kShopExtras, 0), kShopSoldOut);

    g.variantClass = 1;
    ShopBuy(kShopExtras, 7);
    EXPECT_EQ(cGameProgress::TestUnlock4(1), 1);
    EXPECT_NE(g.unlock2 & 0x40000u, 0u);
    ShopBuy(kShopWeapons, 13);
    EXPECT_EQ(g.weaponSets.IsWeaponOwned(13), 1);
    ShopBuy(kShopAccessories, 11);
    EXPECT_EQ(g.weaponSets.IsAccessoryOwned(11), 1);
}

// Buying whatever can be bought until nothing can: then no offer is
// available, and one sold-out offer coming back makes it available again.
TEST_F(ShopTest, AvailabilityEndsWhenEveryOfferIsBoughtOrLocked)
{
    // Difficulty 1 locks items 14 and 16, so their purchase limits play no part here.
    g.difficulty = 1;
    EXPECT_EQ(ShopAvailability(), 1) << "a fresh record can buy items";
    ShopBuyEverything();
    EXPECT_EQ(ShopAvailability(), 0);
    EXPECT_EQ(ShopState(kShopItems, 3), kShopSoldOut);
    // Item 3 falls from 3 to 2, below its limit, and this single offer is enough for availability.
    ItemRemove(3, 1);
    EXPECT_EQ(ShopAvailability(), 1);
}

} // namespace
