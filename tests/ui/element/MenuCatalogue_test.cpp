// The menu catalogue's lookups over the progress record: defaults for
// missing keys, owned lists, file unlocks and weapon pieces.

#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "state/ProgressBits.h"
#include "ui/element/HudId.h"
#include "ui/element/MenuCatalogue.h"

#include <gtest/gtest.h>

namespace {

// Checks the menu catalogue's tables and the lookups that combine them with the global progress
// record. Each test writes ownership, unlock or item state into that record and then reads counts,
// positions, names and messages back. Missing keys and positions out of range give a fallback
// value, which can look like a real entry, so the tests pin these cases down. The fixture resets
// the record, the variant and the seen test, since all three are shared state.
class cMenuCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gGameProgress = cGameProgress{};
        // The owned weapons are cleared apart from the record's defaults, as the counts below
        // start from nothing owned.
        gGameProgress.weaponSets.ownedWeapons = 0;
        // On this difficulty the accessory list has no extra entry. The accessory test changes it
        // to 1 to get one.
        gGameProgress.difficulty = 2;
        HudVariant::Set(0);
    }
    void TearDown() override
    {
        gGameProgress = cGameProgress{};
        HudVariant::Set(0);
        // The seen test is a static hook. Left in place, it would make entries look unseen in
        // later tests.
        MenuCatalogue::SetSeenTest(nullptr);
    }
    static WeaponSetState& Weapons() { return gGameProgress.weaponSets; }
};

TEST_F(cMenuCatalogueTest, TablesHaveTheirRowCountsAndTellingRows)
{
    using namespace MenuCatalogue;
    EXPECT_EQ(WeaponCatalogue()[0].code, 0);
    EXPECT_EQ(WeaponCatalogue()[0].name[1], 0x4000001Cu);
    EXPECT_EQ(WeaponCatalogue()[kWeaponRows - 1].code, 15);
    EXPECT_EQ(GetWeaponCell(8), 4);
    EXPECT_EQ(GetWeaponMask(8), 2);
    EXPECT_EQ(GetWeaponCell(10), GetWeaponCell(11));
    EXPECT_EQ(GetWeaponName(11), 0x4000002Au);
    EXPECT_EQ(AccessoryCatalogue()[kAccessoryRows - 1].id, 11);
    EXPECT_EQ(GetAccessoryName(5), 0x40000043u);
    EXPECT_EQ(ItemCatalogue()[kItemRows - 1].item, 70);
    EXPECT_EQ(GetItemName(25), 0x40000055u);
    EXPECT_EQ(TechniqueCatalogue()[0].key, 24);
    EXPECT_EQ(GetTechniqueCell(24), 12);
    EXPECT_EQ(FileCatalogue2()[22].index, 27) << "item 62";
    int rows = 0;
    // The call returns the first row of the list and writes the number of rows through the
    // pointer, so index 4 is the last of 5.
    EXPECT_EQ(WeaponSlotLists(1, &rows)[4].code, 18);
    EXPECT_EQ(rows, 5);
}

TEST_F(cMenuCatalogueTest, MissingKeysGiveTheirDefaults)
{
    using namespace MenuCatalogue;
    EXPECT_EQ(GetWeaponCell(99), GetWeaponCell(0));
    // An unknown weapon gets both mask bits, 1 for the first slot and 2 for the second, so it fits
    // either slot.
    EXPECT_EQ(GetWeaponMask(99), 3);
    EXPECT_EQ(GetWeaponName(-1), WeaponCatalogue()[0].name[0]);
    EXPECT_EQ(GetAccessoryCell(0), AccessoryCatalogue()[0].cell);
    EXPECT_EQ(GetItemRow(500), &ItemCatalogue()[0]);
    EXPECT_EQ(GetTechniqueCell(99), 0);
    EXPECT_EQ(GetTechniqueValue(99), 0);
    // Variant 1 is chosen so that the fallback can be told apart: in variant 0 the same name would
    // come back either way.
    HudVariant::Set(1);
    EXPECT_EQ(GetTechniqueName(99), TechniqueCatalogue()[0].name[0]) << "variant 0's whatever the variant";
    EXPECT_EQ(GetExtraItemCell(99), 0);
    EXPECT_EQ(GetExtraItemCell(8), 15) << "variant 1";
    EXPECT_EQ(GetExtraItemName(99), ExtraItemCatalogue()[0].name);
    EXPECT_EQ(GetFileName(0, 28), 0u) << "above the table's last";
    EXPECT_EQ(GetPieceLabelCell(99), WeaponPieceTable()[0].labelCell);
}

TEST_F(cMenuCatalogueTest, OwnedWeaponsByMask)
{
    using namespace MenuCatalogue;
    EXPECT_EQ(CountOwnedWeapons(3, 1), 1) << "nothing owned: 1";
    EXPECT_EQ(CountOwnedWeapons(-1, 1), 0);
    EXPECT_EQ(GetOwnedWeapon(0, 3, 0), 0);
    // Code 2 fits the first slot, 8 the second and 0 both. So mask 1 lists 0 and 2, mask 2 lists 0
    // and 8, and mask 3 with the last argument at 1 counts all four.
    for (int code : {0, 2, 8, 13})
        Weapons().SetWeaponOwned(code);
    EXPECT_EQ(CountOwnedWeapons(1, 0), 2) << "0 and 2 on the first slot";
    EXPECT_EQ(CountOwnedWeapons(2, 0), 2) << "0 and 8 on the second";
    EXPECT_EQ(CountOwnedWeapons(3, 1), 4) << "with the special form";
    EXPECT_EQ(GetOwnedWeapon(1, 2, 0), 8);
    EXPECT_EQ(GetOwnedWeapon(5, 2, 0), 0) << "out of range: row 0's code";
    EXPECT_EQ(IndexOfOwnedWeapon(2, 8, 0), 1);
    // There are two different misses: -1 for a weapon owned outside the mask, and the list's count
    // for one not owned. A check for -1 alone misses the second.
    EXPECT_EQ(IndexOfOwnedWeapon(1, 8, 0), -1) << "owned outside the mask";
    EXPECT_EQ(IndexOfOwnedWeapon(1, 3, 0), 2) << "not owned: the count";
    EXPECT_EQ(HasSpecialForm(1), 1);
    EXPECT_EQ(HasSpecialForm(6), 0);
    EXPECT_EQ(SpecialFormCode(3), 12);
    Weapons().SetWeapon(1, 1, 8);
    EXPECT_EQ(IsWeaponInSet(2, 8), 1);
    EXPECT_EQ(IsWeaponInSet(0, 8), 0);
    EXPECT_EQ(CountSlotWeapons(0), 2);
    EXPECT_EQ(GetSlotWeapon(0, 1), 2);
    // The slot's list is 0 and 2, so its valid positions are 0 and 1. A position of 2 is still
    // passed through, and 4 falls back to 0.
    EXPECT_EQ(GetSlotPosition(0, 2), 2) << "n equal to the count: row n";
    EXPECT_EQ(GetSlotPosition(0, 4), 0) << "beyond: the first row";
}

TEST_F(cMenuCatalogueTest, AccessoriesWithTheExtraEntry)
{
    using namespace MenuCatalogue;
    Weapons().SetAccessoryOwned(3);
    Weapons().SetAccessoryOwned(9);
    EXPECT_EQ(CountOwnedAccessories(), 2);
    EXPECT_EQ(GetOwnedAccessory(1), 9);
    // Only accessories 3 and 9 are listed, so index 2 is past the end. The 1 it gives is row 0's
    // id and does not mean that accessory 1 is owned.
    EXPECT_EQ(GetOwnedAccessory(2), 1) << "no extra entry on this difficulty: row 0";
    gGameProgress.difficulty = 1;
    EXPECT_EQ(CountOwnedAccessories(), 3);
    // The extra entry, id 11, comes after the owned ones.
    EXPECT_EQ(GetOwnedAccessory(2), 11);
    // The result is not a position in the owned list: 9 stands at position 1 there but gives 8,
    // and the unowned 4 gives 12.
    EXPECT_EQ(IndexOfOwnedAccessory(9), 8);
    EXPECT_EQ(IndexOfOwnedAccessory(4), 12);
    Weapons().EquipAccessory(1, 9);
    EXPECT_EQ(IsAccessoryEquipped(9), 1);
}

TEST_F(cMenuCatalogueTest, FileRowsAndUnlockedNeighbours)
{
    using namespace MenuCatalogue;
    EXPECT_EQ(GetFileRow(1, 0), &FileCatalogue1()[0]);
    HudVariant::Set(1);
    // Variant 1 starts seven rows further on, which agrees with the file count of 7 for this list.
    EXPECT_EQ(GetFileRow(1, 0), &FileCatalogue1()[7]);
    EXPECT_EQ(GetFileRow(1, 0)->layout, 0x60607000u);
    HudVariant::Set(0);
    // When nothing is found the start index itself comes back, so AnyUnlockedAfter is needed to
    // tell a real neighbour from none.
    EXPECT_EQ(NextUnlocked(0, 5), 5) << "none unlocked";
    EXPECT_EQ(PreviousUnlocked(0, 5), 5);
    EXPECT_EQ(AnyUnlockedAfter(0, 5), 0);
    ProgressBits::Set(&gGameProgress.unlock3, 1, 9);
    // Files 2 and 9 are now unlocked around 5, which itself stays locked, so each search has one
    // target.
    ProgressBits::Set(&gGameProgress.unlock3, 1, 2);
    EXPECT_EQ(IsFileUnlocked(0, 9), 1);
    EXPECT_EQ(NextUnlocked(0, 5), 9);
    EXPECT_EQ(PreviousUnlocked(0, 5), 2);
    // The search leaves out the start index, so the unlocked file 2 does not count as lying before
    // itself.
    EXPECT_EQ(AnyUnlockedBefore(0, 2), 0);
    EXPECT_EQ(IsFileUnlocked(0, 40), 0);
    EXPECT_EQ(FileCount(1), 7);
    EXPECT_EQ(FileIndexOfItem(62), 27);
    EXPECT_EQ(FileItemOfIndex(27), 62);
    // Files of list 2 open through obtained items: item 45 opens index 5 with no unlock bit set
    // here.
    ItemMarkObtained(45);
    EXPECT_EQ(IsFileUnlocked(2, 5), 1);
}

TEST_F(cMenuCatalogueTest, WeaponPiecesCountHeldPieces)
{
    using namespace MenuCatalogue;
    const cWeaponPieceRow& sixRow = WeaponPieceTable()[3];
    // Confirms that the row belongs to weapon 6, as the expected cells and texts below are read
    // from it.
    ASSERT_EQ(sixRow.code, 6);
    EXPECT_EQ(GetPieceMessage(6), kNoPieceMessage);
    ItemSetCount(26, 1);
    ItemSetCount(28, 1);
    EXPECT_EQ(CountPieces(6), 2);
    EXPECT_EQ(GetPieceIconCell(6), sixRow.cellBase + 2);
    // Two held pieces select heldText[1], so the text index is the number held less one.
    EXPECT_EQ(GetPieceMessage(6), sixRow.heldText[1]);
    // Item 25 outranks the pieces: 26 and 28 are still held, but the icon goes from the base plus
    // 2 back to the base.
    ItemSetCount(25, 1);
    EXPECT_EQ(GetPieceIconCell(6), sixRow.cellBase) << "owned: the cell base";
    EXPECT_EQ(GetPieceMessage(6), sixRow.name);
    Weapons().SetWeaponOwned(6);
    EXPECT_EQ(GetPieceMessage(6), sixRow.text);
    EXPECT_EQ(HasUnseenPieceWeapon(), 0) << "not usable yet";
    // Owning weapon 6 was not enough for it to count as ready. It takes the obtained mark of item
    // 25 as well.
    ItemMarkObtained(25);
    EXPECT_EQ(AnyPieceReady(), 1);
    EXPECT_EQ(HasUnseenPieceWeapon(), 0) << "without a seen test all is seen";
    // Answers 0, not seen, only for bit 6 of set 1, the code of the weapon made ready above.
    SetSeenTest([](int set, int bit) { return set == 1 && bit == 6 ? 0 : 1; });
    EXPECT_EQ(HasUnseenPieceWeapon(), 1);
}

TEST_F(cMenuCatalogueTest, TechniquesListedByOwnership)
{
    using namespace MenuCatalogue;
    EXPECT_EQ(CountTechniques(), 1) << "key 24 is always listed";
    EXPECT_EQ(GetTechnique(0), 24);
    EXPECT_EQ(GetTechnique(3), 24) << "out of range: row 0's key";
    gGameProgress.techniquesOwned = ProgressBits::Mask(10) | ProgressBits::Mask(3);
    EXPECT_EQ(CountTechniques(), 3);
    // Owned techniques follow key 24 in the table's order and not by number: 24, 10, 3.
    EXPECT_EQ(GetTechnique(1), 10);
    EXPECT_EQ(GetTechniqueCellByIndex(2), GetTechniqueCell(3));
    // Techniques are asked about in set 0 and weapons in set 1, so a bit number means something
    // only together with its set.
    SetSeenTest([](int set, int bit) { return set == 0 && bit == 3 ? 0 : 1; });
    EXPECT_EQ(HasUnseenTechnique(), 1);
}

} // namespace
