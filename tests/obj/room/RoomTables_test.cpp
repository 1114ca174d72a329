// The per-room data tables: seven room entries over three area slots
// shared by the rooms of one area, and the four message-area entries.

#include "obj/MsaTable.h"
#include "obj/RoomContext.h"
#include "obj/RoomDataTable.h"

#include "fixtures/DatWriter.h"

#include <gtest/gtest.h>

namespace {

// Exercises two fixed-size tables of per-room data, chiefly what happens when they fill up and
// when rooms leave. RoomDataTable needs both a free room entry and an area slot for a store, and
// counts the rooms that share each slot, so a release has to undo exactly what a successful store
// did. MsaTable takes its data from a member of the room's pack. The text here is only a payload
// whose address and size are compared.
char kFile[] = "room data";

// An area without a slot yields 0, so callers need not know which slot an area was given.
int AreaCount(const RoomDataTable& t, int key)
{
    for (int s = 0; s < cRoomAreaSlots::kSlots; ++s)
        if (t.GetArea(s).key == key)
            return t.GetArea(s).count;
    return 0;
}

TEST(RoomDataTable, RoomsOfOneAreaShareASlotAndAFourthAreaStoresNothing)
{
    RoomDataTable t;
    EXPECT_EQ(t.StoreRoom(0x121, kFile, sizeof kFile), 1);
    EXPECT_EQ(t.StoreRoom(0x12A, kFile, sizeof kFile), 1);
    // The area key is the room id with its last hex digit cleared, so 0x121 and 0x12A share one
    // slot.
    EXPECT_EQ(AreaCount(t, 0x120), 2) << "0x121 and 0x12A both count on area 0x120";
    const cRoomAreaSlots::cSlot area = t.GetArea(0);
    EXPECT_EQ(area.key, 0x120);
    for (std::int32_t w : area.words)
        EXPECT_EQ(w, -1);
    EXPECT_EQ(t.StoreRoom(0x200, kFile, sizeof kFile), 1);
    EXPECT_EQ(t.StoreRoom(0x310, kFile, sizeof kFile), 1);
    // Four of the seven room entries are in use, so it is the three area slots, held by 0x120,
    // 0x200 and 0x310, that refuse this room.
    EXPECT_EQ(t.StoreRoom(0x400, kFile, sizeof kFile), 0) << "a fourth area";
    EXPECT_EQ(t.FindRoom(0x400).room, RoomDataTable::kNone);
    EXPECT_EQ(t.FindRoom(0x12A).file, kFile);
    EXPECT_EQ(t.FindRoom(0x12A).size, sizeof kFile);

    // A room that stored nothing leaves every slot as it was.
    t.ReleaseRoom(0x400);
    // 0x125 falls in an area that is held, but it was never stored. Releasing it must not lower
    // the count that belongs to 0x121 and 0x12A.
    t.ReleaseRoom(0x125);
    EXPECT_EQ(AreaCount(t, 0x120), 2);
    EXPECT_EQ(AreaCount(t, 0x200), 1);
    t.ReleaseRoom(0x121);
    EXPECT_EQ(AreaCount(t, 0x120), 1);
    EXPECT_EQ(t.FindRoom(0x121).room, RoomDataTable::kNone);
    t.ReleaseRoom(0x12A);
    EXPECT_EQ(t.GetArea(0).key, cRoomAreaSlots::kNone) << "the last room frees the slot";
    EXPECT_EQ(t.StoreRoom(0x400, kFile, sizeof kFile), 1) << "and another area takes it";
}

// Seven rooms of one area fill the entries; the eighth gives its area count
// back, so that its release finds the slot as it was.
TEST(RoomDataTable, AFullTableGivesTheAreaCountBack)
{
    RoomDataTable t;
    for (int r = 0; r < RoomDataTable::kRooms; ++r)
        ASSERT_EQ(t.StoreRoom(0x120 + r, kFile, sizeof kFile), 1);
    EXPECT_EQ(AreaCount(t, 0x120), 7);
    // The area slot already exists and could be shared, so the refusal comes from the room
    // entries: 0x120 to 0x126 occupy all seven.
    EXPECT_EQ(t.StoreRoom(0x127, kFile, sizeof kFile), 0);
    EXPECT_EQ(AreaCount(t, 0x120), 7);
    t.ReleaseRoom(0x127);
    EXPECT_EQ(AreaCount(t, 0x120), 7);
    // Had the refused eighth room stayed counted, seven releases would leave the count at 1 and
    // the slot would never become free.
    for (int r = 0; r < RoomDataTable::kRooms; ++r)
        t.ReleaseRoom(0x120 + r);
    EXPECT_EQ(t.GetArea(0).key, cRoomAreaSlots::kNone);
}

TEST(MsaTable, FourRoomsAtMostEachWithItsFirstMember)
{
    std::vector<fixtures::Bytes> packs;
    MsaTable t;
    // One pack more than the table has entries. The first "msa" member is filled with the room's
    // index and the second with 0xEE, so the first byte tells which member was taken.
    for (int r = 0; r < MsaTable::kEntries + 1; ++r)
        packs.push_back(fixtures::BuildDat({{"a", "msa", fixtures::Bytes(8, static_cast<std::uint8_t>(r))},
                                            {"b", "msa", fixtures::Bytes(8, 0xEE)}}));
    const fixtures::Bytes none = fixtures::BuildDat({{"a", "dat", fixtures::Bytes(8, 0)}});
    // The context is given the address of the pack's bytes, so the packs must stay in place while
    // the table is in use.
    const auto room = [](int id, const fixtures::Bytes& pack) {
        cRoomContext c;
        c.roomId = id;
        c.pack = cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size()));
        return c;
    };
    t.StartRoom(room(0x99, none), "msa");
    EXPECT_EQ(t.Find(0x99).room, MsaTable::kNone) << "no member, no entry";
    // Rooms 0x100 to 0x103 take the four entries, and the fifth, 0x104, finds none free.
    for (int r = 0; r < MsaTable::kEntries + 1; ++r)
        t.StartRoom(room(0x100 + r, packs[r]), "msa");
    for (int r = 0; r < MsaTable::kEntries; ++r) {
        const MsaTable::cEntry e = t.Find(0x100 + r);
        ASSERT_EQ(e.room, 0x100 + r);
        ASSERT_EQ(e.size, 8u);
        EXPECT_EQ(static_cast<const std::uint8_t*>(e.data)[0], r) << "the first member";
    }
    EXPECT_EQ(t.Find(0x104).room, MsaTable::kNone) << "every entry in use";
    t.ReleaseRoom(0x102);
    EXPECT_EQ(t.Find(0x102).room, MsaTable::kNone);
    // The entry given up by 0x102 is available again, so the room turned away earlier now gets in.
    t.StartRoom(room(0x104, packs[4]), "msa");
    EXPECT_EQ(t.Find(0x104).room, 0x104);
}

} // namespace
