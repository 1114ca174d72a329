// The shop's price table and purchases over the progress record: paying
// never leaves the currency below 0 or above the cap, buying by category,
// the listed test and category 0's cursor skip.

#include "scene/Currency.h"
#include "state/HudStatusWord.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "state/ProgressPlayer.h"
#include "ui/menu/ShopItemTable.h"

#include <gtest/gtest.h>

namespace {

// Calls the shop's table functions directly, with no menu or layout, and reads the outcome back
// from gGameProgress, the inventory or the status timer. Entries are addressed by category and
// index, which the table turns into a weapon, item, accessory or flag. The fixture clears the
// progress record around each test and installs this player, whose answers are fixed and whose
// notifications do nothing.
class cShopPlayer : public cProgressPlayer {
public:
    int Vitality() const override { return 100; }
    bool GaugeBlocked() const override { return false; }
    bool BonusSuppressed() const override { return false; }
    void NoteCounterChanged() override {}
    void ApplyItem(int, int) override {}
};

class ShopItemTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cGameProgress::Clear();
        gGameProgress.weaponSets.Reset();
        previous = SetProgressPlayer(&player);
    }
    void TearDown() override
    {
        // The player is a member of the fixture and dies with it, so the earlier pointer has to go
        // back or the global one would dangle.
        SetProgressPlayer(previous);
        cGameProgress::Clear();
    }
    cShopPlayer player;
    cProgressPlayer* previous = nullptr;
};

TEST_F(ShopItemTableTest, CountsAndPricesFollowTheTable)
{
    EXPECT_EQ(ShopCategoryCount(0), 8);
    EXPECT_EQ(ShopCategoryCount(1), 11);
    EXPECT_EQ(ShopCategoryCount(2), 8);
    EXPECT_EQ(ShopCategoryCount(3), 12);
    // A category outside 0 to 3 still counts 4, so the count does not prove that a category
    // exists; ShopEntry returns null for it.
    EXPECT_EQ(ShopCategoryCount(7), 4);
    EXPECT_EQ(ShopCategoryCount(-1), 4);
    EXPECT_EQ(ShopPrice(0, 5), 40000);
    EXPECT_EQ(ShopPrice(1, 0), 500);
    EXPECT_EQ(ShopPrice(3, 11), 15000);
    // Indices run from 0 to count - 1: category 1 has 11 entries, so 11 is one past the end.
    EXPECT_EQ(ShopEntry(1, 11), nullptr);
    EXPECT_EQ(ShopEntry(4, 0), nullptr);
    EXPECT_EQ(ShopEntry(0, -1), nullptr);
    EXPECT_EQ(ShopEntry(0, 7)->visibility, 6);
    EXPECT_EQ(ShopEntry(2, 3)->word3, 0x50000);
}

TEST_F(ShopItemTableTest, PayingNeverLeavesTheCurrencyBelowZeroOrAboveTheCap)
{
    struct Case {
        int currency, category, index, after;
    };
    // 100 - 500 stops at 0. A currency above the cap is brought down to it before paying, so
    // 2000000000 ends at the cap less 2000. An unknown category or index costs nothing, and 700
    // stays 700.
    for (const Case& c : {Case{10000, 1, 0, 9500}, Case{100, 1, 0, 0}, Case{500, 1, 0, 0}, Case{0, 0, 5, 0},
                          Case{cGameProgress::kCurrencyCap, 1, 0, cGameProgress::kCurrencyCap - 500},
                          Case{2000000000, 1, 1, cGameProgress::kCurrencyCap - 2000}, Case{700, 9, 0, 700},
                          Case{700, 1, 40, 700}}) {
        gGameProgress.currency = c.currency;
        HudStatusTimer = 0;
        ShopPay(c.category, c.index);
        EXPECT_EQ(gGameProgress.currency, c.after) << c.currency << " " << c.category << ":" << c.index;
    }
    HudStatusTimer = 0;
    gGameProgress.currency = 900;
    ShopPay(1, 0);
    // Paying also restarts the status timer at its full count.
    EXPECT_EQ(HudStatusTimer.load(), kHudStatusShowFrames);
}

TEST_F(ShopItemTableTest, BuyingMarksEachCategoryOwned)
{
    EXPECT_EQ(ShopIsOwned(0, 1), 0);
    // The index is not the id: entry 1 is weapon 13. Below, entry 3 of category 2 is accessory 4,
    // and entry 5 of category 3 sets flag 18.
    ShopBuy(0, 1);
    EXPECT_EQ(gGameProgress.weaponSets.IsWeaponOwned(13), 1);
    EXPECT_EQ(ShopIsOwned(0, 1), 1);
    ShopBuy(2, 3);
    EXPECT_EQ(gGameProgress.weaponSets.IsAccessoryOwned(4), 1);
    EXPECT_EQ(ShopIsOwned(2, 3), 1);
    EXPECT_EQ(ShopIsOwned(3, 5), 0);
    ShopBuy(3, 5);
    EXPECT_EQ(cGameProgress::TestFlagSet3(18), 1);
    EXPECT_EQ(ShopIsOwned(3, 5), 1);
    const int before = ItemGetCount(3);
    ShopBuy(1, 0);
    EXPECT_EQ(ItemGetCount(3), before + 1);
    // Category 1 adds to a count and can be bought again, so it does not become owned.
    EXPECT_EQ(ShopIsOwned(1, 0), 0);
}

TEST_F(ShopItemTableTest, ItemsFourteenAndSixteenByDifficulty)
{
    struct Case {
        int difficulty, storedGauge, storedVitality;
    };
    // Items 16 and 14 are entries 9 and 8 of category 1.
    for (const Case& c : {Case{0, 5, 8}, Case{1, 5, 8}, Case{2, 6, 8}, Case{3, 6, 8}}) {
        cGameProgress::SetDifficulty(c.difficulty);
        // Purchases change these values, so each round starts again from 5 and 7.
        gGameProgress.gaugeUnits = 5;
        gGameProgress.vitalityUnits = 7;
        gGameProgress.gauge = 0.0f;
        ShopBuy(1, 9);
        // From difficulty 2 the unit count rises from 5 to 6; below that it stays 5. The gauge
        // goes from 0 to 50 either way.
        EXPECT_EQ(gGameProgress.gaugeUnits, c.difficulty >= 2 ? 6 : 5) << c.difficulty;
        EXPECT_FLOAT_EQ(gGameProgress.gauge, 50.0f) << c.difficulty;
        ShopBuy(1, 8);
        EXPECT_EQ(gGameProgress.vitalityUnits, c.storedVitality) << c.difficulty;
        // The stored value goes from 7 to 8 at every difficulty, but the getter reports 10 below
        // difficulty 2.
        EXPECT_EQ(cGameProgress::GetVitalityUnits(), c.difficulty >= 2 ? 8 : 10) << c.difficulty;
    }
}

TEST_F(ShopItemTableTest, CategoryZeroJumpsOverHiddenWeaponsAndStaysWhenAllAreHidden)
{
    // Only weapon 0 owned: every other entry is hidden.
    EXPECT_EQ(ShopIsListed(0, 0), 1);
    EXPECT_EQ(ShopIsListed(0, 3), 0);
    EXPECT_EQ(ShopSkipHidden(0, 0, 1), 0);
    EXPECT_EQ(ShopSkipHidden(0, 0, 4), 0);
    // Weapons 3 and 9 owned: entries 3 and 6 are listed.
    gGameProgress.weaponSets.SetWeaponOwned(3);
    gGameProgress.weaponSets.SetWeaponOwned(9);
    // The arguments are category, start and wanted entry. From 0 to 1, entries 1 and 2 are hidden,
    // so the cursor lands on 3.
    EXPECT_EQ(ShopSkipHidden(0, 0, 1), 3);
    EXPECT_EQ(ShopSkipHidden(0, 3, 4), 6);
    // Entry 7 is the last and hidden, so the search wraps to 0.
    EXPECT_EQ(ShopSkipHidden(0, 6, 7), 0);
    // The wanted entry lies below the start and the result is 0; a forward search from 2 would
    // have stopped at 3.
    EXPECT_EQ(ShopSkipHidden(0, 6, 2), 0);
    // Other categories list everything and never skip.
    EXPECT_EQ(ShopIsListed(1, 10), 1);
    EXPECT_EQ(ShopSkipHidden(1, 0, 1), 1);
    EXPECT_EQ(ShopGridColumns(1), 6);
    EXPECT_EQ(ShopGridRows(3), 3);
}

} // namespace
