/*
 * Checks the bit tables that keep 1024 flags per room in a limited number of room slots. A write
 * claims a slot for its room, reads look that slot up, and a room that finds none reads as clear.
 * Bits can be set singly, in records of ten, ten records at a time or all together, and some
 * tables are paired so that setting a bit in one clears it in the other. The same storage is also
 * read as the room layer tables.
 */
#include "scene/RoomFlagTables.h"

#include "obj/RoomLayerTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using namespace RoomFlagTables;

class RoomFlagTablesTest : public ::testing::Test {
protected:
    void SetUp() override { ClearAllTables(); }
};

TEST_F(RoomFlagTablesTest, RoomIdsShareASlotByTheirLow12Bits)
{
    // 0x1120 & 0xFFF is 0x120, so both ids name one room, and the key is stored in the short form.
    SetBit(kTable0, 0x1120, 7);
    EXPECT_EQ(TestBit(kTable0, 0x120, 7), 1);
    EXPECT_EQ(Claim(kTable0, 0x120), 0);
    EXPECT_EQ(RoomKey(kTable0, 0), 0x120);
    EXPECT_EQ(RoomKey(kTable0, 1), 0);
}

TEST_F(RoomFlagTablesTest, SeventeenthRoomWritesNoOtherRoomsBits)
{
    // Rooms start at 1 because an empty slot reads as key 0.
    for (int room = 1; room <= 16; ++room)
        EXPECT_EQ(Claim(kTable0, room), room - 1);
    // With all 16 slots taken, Claim returns kSlots, one past the last index. It means no slot and
    // must not be used as an index.
    EXPECT_EQ(Claim(kTable0, 17), kSlots);
    SetBit(kTable0, 17, 100);
    EXPECT_EQ(TestBit(kTable0, 16, 100), 0) << "the 16th room keeps its bits";
    EXPECT_EQ(TestBit(kTable0, 15, 100), 0);
    EXPECT_EQ(TestBit(kTable0, 17, 100), 0) << "a room without a slot reads clear";
    EXPECT_EQ(Find(kTable0, 17), kSlots);
    for (int slot = 0; slot < kSlots; ++slot)
        EXPECT_NE(RoomKey(kTable0, slot), 17);
}

TEST_F(RoomFlagTablesTest, TheTablesAreTheRoomLayerTables)
{
    SetAll(kAttachOn, 0x205);
    EXPECT_EQ(RoomLayerTable::GetTable(RoomLayerTable::kAttachOnTable).ids[0], 0x205u);
    // Word 31 is the last of the 32 that hold the 1024 bits.
    EXPECT_EQ(RoomLayerTable::GetTable(RoomLayerTable::kAttachOnTable).sets[0][31], 0xFFFFFFFFu);
    SetBit(kEventOff, 0x205, 3);
    // Bits count from the top of each word, so bit 3 is 0x10000000.
    EXPECT_NE(RoomLayerTable::FindSet(RoomLayerTable::kEventOffTable, 0x205)[0] & (0x80000000u >> 3), 0u);
    // Visibility is read after Update has taken in the tables. Layers 2 and 3 are both attached,
    // but the event-off bit hides layer 3.
    RoomLayerTable::Update();
    EXPECT_EQ(RoomLayerTable::IsLayerVisible(0x205, 2), 1);
    EXPECT_EQ(RoomLayerTable::IsLayerVisible(0x205, 3), 0);
}

TEST_F(RoomFlagTablesTest, PairsAreComplementary)
{
    struct cCase {
        eTable first, second;
    };
    for (const cCase c : {cCase{kTable1, kTable2}, cCase{kTable3, kTable4}}) {
        SetBit(c.first, 0x300, 5);
        EXPECT_EQ(TestBit(c.first, 0x300, 5), 1);
        SetBit(c.second, 0x300, 5);
        EXPECT_EQ(TestBit(c.first, 0x300, 5), 0);
        EXPECT_EQ(TestBit(c.second, 0x300, 5), 1);
        SetAll(c.first, 0x300);
        // Bit 1023 is the last one, so this shows that setting a whole table clears its partner
        // right to the end.
        EXPECT_EQ(TestBit(c.second, 0x300, 1023), 0);
        EXPECT_EQ(TestBit(c.first, 0x300, 1023), 1);
        // Record 4 is bits 40 to 49. Only those ten move to the other table, so record 5 stays set
        // in the first.
        SetRecord(c.second, 0x300, 4);
        EXPECT_EQ(GetRecord(c.second, 0x300, 4), 0x3FFu);
        EXPECT_EQ(GetRecord(c.first, 0x300, 4), 0u);
        EXPECT_EQ(GetRecord(c.first, 0x300, 5), 0x3FFu);
    }
    // Naming either table of a pair clears both, along with their room keys; the pair of tables 3
    // and 4 keeps its bits.
    ClearPair(kTable2);
    EXPECT_EQ(TestBit(kTable1, 0x300, 0), 0);
    EXPECT_EQ(RoomKey(kTable1, 0), 0);
    EXPECT_EQ(TestBit(kTable3, 0x300, 0), 1);
    ClearSceneTables();
    EXPECT_EQ(TestBit(kTable3, 0x300, 0), 0);
}

TEST_F(RoomFlagTablesTest, RecordThreeSpansTwoWords)
{
    SetRecord(kTable0, 0x210, 3);
    std::uint32_t set[32] = {};
    // Rebuilds the words from single bit reads, because record 3 starts at bit 30 and so crosses
    // from word 0 into word 1.
    for (int n = 0; n < kBits; ++n)
        if (TestBit(kTable0, 0x210, n))
            set[n >> 5] |= 0x80000000u >> (n & 31);
    EXPECT_EQ(set[0], 0x3u);          // bits 30 and 31
    EXPECT_EQ(set[1], 0xFF000000u);   // bits 32 to 39
    ClearRecord(kTable0, 0x210, 3);
    EXPECT_EQ(GetRecord(kTable0, 0x210, 3), 0u);
    SetTenRecords(kTable0, 0x210, 1); // records 10-19: bits 100-199
    EXPECT_EQ(TestBit(kTable0, 0x210, 99), 0);
    EXPECT_EQ(TestBit(kTable0, 0x210, 100), 1);
    EXPECT_EQ(TestBit(kTable0, 0x210, 199), 1);
    EXPECT_EQ(TestBit(kTable0, 0x210, 200), 0);
}

TEST_F(RoomFlagTablesTest, BitsBeyondTheSetAreIgnored)
{
    SetRecord(kTable0, 0x110, 102);   // bits 1020-1029: the first four only
    SetRecord(kTable0, 0x110, 500);
    SetRecord(kTable0, 0x110, -1);
    SetBit(kTable0, 0x110, 1024);
    SetBit(kTable0, 0x110, -5);
    SetTenRecords(kTable0, 0x110, 0xFFFF);
    // Bits 1020 to 1023 are the first four of the record's ten, and the first is the highest:
    // 1111000000 in binary, or 0x3C0.
    EXPECT_EQ(GetRecord(kTable0, 0x110, 102), 0x3C0u);
    // Setting bit 0 claims the slot after room 0x110's, so a write that ran past the first set
    // would show here; the loop therefore starts at bit 1.
    SetBit(kTable0, 0x120, 0);        // the next room's slot is untouched
    for (int n = 1; n < kBits; ++n)
        ASSERT_EQ(TestBit(kTable0, 0x120, n), 0) << n;
    std::uint8_t bits[kSetBytes];
    std::memset(bits, 0xFF, sizeof(bits));
    CopySet(0x130, bits);             // not claimed: lands in the default set
    EXPECT_EQ(TestBit(kTable0, 0x130, 1023), 0);
    EXPECT_EQ(TestBit(kTable0, 0x120, 1023), 0);
    // Once the room holds a slot, the same copy reaches its own set.
    Claim(kTable0, 0x130);
    CopySet(0x130, bits);
    EXPECT_EQ(TestBit(kTable0, 0x130, 1023), 1);
}

} // namespace
