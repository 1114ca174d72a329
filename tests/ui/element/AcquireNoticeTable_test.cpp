/*
 * Checks the table that ties each kind of acquired item to its notice, and the sets of pieces that
 * combine into one item. The lookups read fixed rows, while the piece counts come from the live
 * inventory, which is shared by the process and therefore emptied before and after each test.
 * Combining removes the pieces only when the set is complete.
 */
#include "ui/element/AcquireNoticeTable.h"

#include "scene/ItemInventory.h"

#include <gtest/gtest.h>

namespace {

struct AcquireNoticeTableTest : ::testing::Test {
    void SetUp() override { ItemResetInventory(); }
    void TearDown() override { ItemResetInventory(); }
};

TEST_F(AcquireNoticeTableTest, RowsAndLookups)
{
    // Several kinds fill more than one row, such as 29 with four, so a row number cannot be worked
    // out from a kind. A list shorter than kRows would be padded with 0 and fail against the extra
    // rows.
    const int kinds[AcquireNoticeTable::kRows] = {31, 0,  1,  2,  29, 29, 29, 29, 3,  4,  7,  8,  9,  10, 30, 30,
                                                  5,  6,  11, 14, 16, 15, 17, 12, 13, 18, 19, 19, 19, 20, 20, 20,
                                                  21, 21, 21, 21, 22, 22, 22, 22, 23, 23, 23, 23, 24, 25, 26};
    for (int i = 0; i < AcquireNoticeTable::kRows; ++i) {
        EXPECT_EQ(AcquireNoticeTable::Row(i).kind, kinds[i]) << i;
        EXPECT_EQ(AcquireNoticeTable::Row(i).modelPack, -1) << i;
    }
    EXPECT_EQ(AcquireNoticeTable::Find(31)->item, 82);
    EXPECT_EQ(AcquireNoticeTable::Find(23)->item, 33);
    EXPECT_EQ(AcquireNoticeTable::Find(23)->textMessage, 0x4005006du);
    EXPECT_EQ(AcquireNoticeTable::Find(26)->labelKey, 17);
    EXPECT_EQ(AcquireNoticeTable::Find(27), nullptr);
    EXPECT_EQ(AcquireNoticeTable::ShownMessage(27), AcquireNoticeTable::kDefaultText); // no row
}

TEST_F(AcquireNoticeTableTest, KindFifteenWithFourPiecesCombines)
{
    // Kind 15 counts four of one item, whereas kind 20 below needs one each of items 23 and 24.
    ItemSetCount(15, 4);
    EXPECT_EQ(AcquireNoticeTable::PiecesHeld(15), 4);
    EXPECT_EQ(AcquireNoticeTable::PiecesNeeded(15), 4);
    EXPECT_EQ(AcquireNoticeTable::IsSetComplete(15), 1);
    const int before = ItemGetCount(14);
    // The answer is the item gained: the four pieces of item 15 go and one item 14 is added.
    EXPECT_EQ(AcquireNoticeTable::CombineSet(15), 14);
    EXPECT_EQ(ItemGetCount(15), 0);
    EXPECT_EQ(ItemGetCount(14), before + 1);
}

TEST_F(AcquireNoticeTableTest, KindTwentyWithOnePieceDoesNotCombine)
{
    ItemSetCount(23, 1);
    EXPECT_EQ(AcquireNoticeTable::PiecesHeld(20), 1);
    // The need is not the number of rows: kind 20 has three rows in the table but asks for two
    // pieces.
    EXPECT_EQ(AcquireNoticeTable::PiecesNeeded(20), 2);
    EXPECT_EQ(AcquireNoticeTable::IsSetComplete(20), 0);
    // A refused combine answers -1 and must leave the single piece in the inventory.
    EXPECT_EQ(AcquireNoticeTable::CombineSet(20), -1);
    EXPECT_EQ(ItemGetCount(23), 1);
    // While the set is incomplete the message shown is the one right after the row's own.
    EXPECT_EQ(AcquireNoticeTable::ShownMessage(20), AcquireNoticeTable::Find(20)->textMessage + 1);
    ItemSetCount(24, 1);
    EXPECT_EQ(AcquireNoticeTable::CombineSet(20), 20);
    EXPECT_EQ(ItemGetCount(23) + ItemGetCount(24), 0);
}

} // namespace
