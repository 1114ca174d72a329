/*
 * Checks the table that maps room keys to banks, and the functions that validate, search and
 * convert those banks. The region tests build bank bytes with the fixture helpers, register them
 * under a room key in a cleared table, then let the search walk that table for a position. A key
 * takes a slot and counts as one use of its room group, and the search consults the bits set
 * through SetEnabled. Register receives a plain pointer, so the byte arrays stay in scope while
 * the table is searched.
 */
#include "render/filter/cFilterRoomTable.h"

#include "FilterFixtures.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapOs.h"
#include "render/filter/FilterBank.h"

#include <gtest/gtest.h>

using namespace filtertest;

namespace {

const int kBank = 0; // any address stands for a bank in the table tests

// Returned by value, so the table type has to stay copyable or movable.
cFilterRoomTable Cleared()
{
    cFilterRoomTable t;
    t.Clear();
    return t;
}

TEST(cFilterRoomTable, KeysOfOneRoomGroupShareAGroupRecord)
{
    cFilterRoomTable t = Cleared();
    EXPECT_EQ(t.Register(0x120, &kBank, 4), 1);
    EXPECT_EQ(t.Register(0x12D, &kBank, 4), 1);
    EXPECT_EQ(t.GroupKey(0), 0x120u);
    EXPECT_EQ(t.GroupUse(0), 2);
    t.SetEnabled(0x120, 5, false);
    // With one of two keys gone the count drops from 2 to 1 and the cleared bit 5 survives. The
    // last removal is what frees the group record.
    t.Remove(0x12D);
    EXPECT_EQ(t.GroupUse(0), 1);
    EXPECT_FALSE(t.IsEnabled(0x120, 5));
    EXPECT_TRUE(t.IsEnabled(0x120, 6));
    t.Remove(0x120);
    EXPECT_EQ(t.GroupKey(0), cFilterRoomTable::kFree);
    EXPECT_EQ(t.Slot(0).state, cFilterRoomTable::kStateRemoved);
}

TEST(cFilterRoomTable, AFourthRoomGroupIsNotStored)
{
    cFilterRoomTable t = Cleared();
    for (std::uint32_t key : {0x100u, 0x200u, 0x300u}) {
        EXPECT_EQ(t.Register(key, &kBank, 4), 1);
    }
    // Slots are still free here, so the refusal comes from the three group records being taken.
    EXPECT_EQ(t.Register(0x400, &kBank, 4), 0);
    EXPECT_EQ(t.Find(0x400), nullptr);
    // The special keys form one group of their own.
    cFilterRoomTable s = Cleared();
    for (std::uint32_t key : {0xFFFDu, 0xFFFEu, 0xFFFFu}) {
        EXPECT_EQ(s.Register(key, &kBank, 4), 1);
    }
    EXPECT_EQ(s.GroupUse(0), 3);
    EXPECT_EQ(s.Register(0x100, &kBank, 4), 1);
    EXPECT_EQ(s.Register(0x200, &kBank, 4), 1);
    EXPECT_EQ(s.Register(0x300, &kBank, 4), 0);
}

TEST(cFilterRoomTable, AFullSlotTableUndoesTheGroupUse)
{
    cFilterRoomTable t = Cleared();
    for (std::uint32_t i = 0; i < cFilterRoomTable::kSlotCount; ++i) {
        ASSERT_EQ(t.Register(0x100 + i, &kBank, 4), 1);
    }
    EXPECT_EQ(t.GroupUse(0), 7);
    // 0x200 would open a second group and 0x108 would raise the first from 7 to 8. A failed
    // Register has to take that use back, or the group could not reach zero once its stored keys
    // are removed.
    EXPECT_EQ(t.Register(0x200, &kBank, 4), 0);
    EXPECT_EQ(t.Register(0x108, &kBank, 4), 0);
    EXPECT_EQ(t.GroupUse(0), 7);
    EXPECT_EQ(t.GroupKey(1), cFilterRoomTable::kFree);
    // Removing a key that was never stored leaves the groups alone.
    t.Remove(0x108);
    EXPECT_EQ(t.GroupUse(0), 7);
    for (std::uint32_t i = 0; i < cFilterRoomTable::kSlotCount; ++i) {
        t.Remove(0x100 + i);
    }
    EXPECT_EQ(t.GroupKey(0), cFilterRoomTable::kFree);
    // Slots marked as removed can be taken again without a Clear.
    EXPECT_EQ(t.Register(0x200, &kBank, 4), 1);
}

TEST(cFilterRoomTable, IsEnabledNeedsALoadedSlotAndABitInRange)
{
    cFilterRoomTable t = Cleared();
    t.Register(0x120, &kBank, 4);
    EXPECT_TRUE(t.IsEnabled(0x120, 127));
    EXPECT_FALSE(t.IsEnabled(0x120, 128));
    EXPECT_FALSE(t.IsEnabled(0x121, 0)); // group exists, no slot with the key
    // 32 and 33 are neighbours, so clearing one must not touch the other.
    t.SetEnabled(0x120, 33, false);
    EXPECT_FALSE(t.IsEnabled(0x120, 33));
    EXPECT_TRUE(t.IsEnabled(0x120, 32));
}

struct RegionCase {
    const char* name;
    float x;
    int expectSet; // -1: none
};

TEST(FilterBank, RegionSearchOrderAndEnableBits)
{
    // Room 0x120: region set 1 covers [0, 10] but flag 3 is cleared below,
    // set 2 covers [5, 20], set 3 [5, 30]; room 0x200 (no group record):
    // set 4 covers [40, 50], always enabled.
    const Bytes a = RegionBankBytes({{0, 10, 3, 0x120, 1}, {5, 20, 4, 0x120, 2}, {5, 30, 0xFFFF, 0x120, 3}});
    const Bytes b = RegionBankBytes({{40, 50, 0xFFFF, 0x200, 4}});
    cFilterRoomTable t = Cleared();
    ASSERT_TRUE(FilterBank::CheckRegions(a.data(), a.size(), "fla"));
    t.Register(0x120, a.data(), a.size());
    cFilterRoomTable other = Cleared();
    other.Register(0x200, b.data(), b.size());
    t.SetEnabled(0x120, 3, false);

    const RegionCase cases[] = {
        {"cleared flag skipped", 2, -1},
        {"first listed wins", 7, 2},
        {"later entry", 25, 3},
        {"outside", 35, -1},
    };
    // Position 2 lies only in set 1's volume, whose flag is cleared. Position 7 lies in all three,
    // and with the first skipped, set 2 is listed before set 3. The player at -99 is outside every
    // volume, so a hit has to come from the camera.
    for (const RegionCase& c : cases) {
        FilterBank::cRegion r;
        const bool found = FilterBank::FindRegion(t, D3DXVECTOR4(c.x, 0, 0, 1), D3DXVECTOR4(-99, 0, 0, 1),
                                                  InRange, &r);
        EXPECT_EQ(found ? r.setKey : -1, c.expectSet) << c.name;
    }
    FilterBank::cRegion r;
    ASSERT_TRUE(FilterBank::FindRegion(other, D3DXVECTOR4(45, 0, 0, 1), D3DXVECTOR4(0, 0, 0, 1), InRange, &r));
    EXPECT_EQ(r.setKey, 4);
    // The region was listed without fade times and reads back 15 for both.
    EXPECT_EQ(r.fadeIn, 15);
    EXPECT_EQ(r.fadeOut, 15);
}

TEST(FilterBank, RegionTestsThePlayerInPositionModeOne)
{
    // The trailing 7, 9 and 1 are fade in, fade out and position mode; the second region leaves
    // them out and is tested against the camera.
    const Bytes a = RegionBankBytes({{0, 10, 0xFFFF, 0x120, 1, 7, 9, 1}, {20, 30, 0xFFFF, 0x120, 2}});
    cFilterRoomTable t = Cleared();
    t.Register(0x120, a.data(), a.size());
    FilterBank::cRegion r;
    // Camera in region 2's volume but the player in region 1's: region 1.
    ASSERT_TRUE(FilterBank::FindRegion(t, D3DXVECTOR4(25, 0, 0, 1), D3DXVECTOR4(5, 0, 0, 1), InRange, &r));
    EXPECT_EQ(r.setKey, 1);
    EXPECT_EQ(r.fadeIn, 7);
    EXPECT_EQ(r.fadeOut, 9);
    ASSERT_TRUE(FilterBank::FindArea(t, D3DXVECTOR4(5, 0, 0, 1), InRange, &r));
    EXPECT_EQ(r.setKey, 1);
}

TEST(FilterBank, BadBanksAreRefused)
{
    Hw::cDebugCapture capture;
    Bytes fls = FilterBankBytes({{0, Defaults()}, {40, Defaults()}});
    EXPECT_TRUE(FilterBank::Check(fls.data(), fls.size(), sizeof(cFilterParam), "fls"));
    EXPECT_FALSE(FilterBank::Check(fls.data(), fls.size() - 1, sizeof(cFilterParam), "fls"));
    // Seven bytes cannot hold even the tag and the count, four bytes each.
    EXPECT_FALSE(FilterBank::Check(fls.data(), 7, sizeof(cFilterParam), "fls"));
    Bytes many = fls;
    // Offset 4 holds the count. At eight bytes an entry this one gives 2^33, which wraps to 0 in
    // 32 bits, so a check multiplying in 32 bits would let it pass.
    fixtures::SetLE32(many, 4, 0x40000000);
    EXPECT_FALSE(FilterBank::Check(many.data(), many.size(), sizeof(cFilterParam), "fls"));
    Bytes odd = fls;
    fixtures::SetLE32(odd, 12, 26); // misaligned record
    EXPECT_FALSE(FilterBank::Check(odd.data(), odd.size(), sizeof(cFilterParam), "fls"));
    EXPECT_TRUE(capture.Contains("[FilterBank]"));

    const Bytes fla = RegionBankBytes({{0, 1}});
    EXPECT_FALSE(FilterBank::CheckRegions(fla.data(), fla.size() - 16, "fla"));
    // A volume offset past the bank's end is skipped by the search.
    Bytes wild = fla;
    fixtures::SetLE32(wild, 16, 0x10000);
    cFilterRoomTable t = Cleared();
    t.Register(0x120, wild.data(), wild.size());
    FilterBank::cRegion r;
    // 0.5 lies inside [0, 1], so the position is not what causes the miss.
    EXPECT_FALSE(FilterBank::FindRegion(t, D3DXVECTOR4(0.5f, 0, 0, 1), D3DXVECTOR4(0.5f, 0, 0, 1), InRange, &r));
}

TEST(FilterBank, FindSetAndKeyClasses)
{
    cFilterParam a = Defaults();
    a.glareThreshold = 1;
    cFilterParam b = Defaults();
    b.glareThreshold = 2;
    const Bytes fls = FilterBankBytes({{3, a}, {3, b}, {100, b}});
    // Key 3 is listed twice and the first record wins, giving 1 and not 2.
    EXPECT_EQ(FilterBank::FindSet(fls.data(), fls.size(), 3)->glareThreshold, 1.0f);
    EXPECT_EQ(FilterBank::FindSet(fls.data(), fls.size(), 4), nullptr);
    EXPECT_EQ(FilterBank::KeyClass(39), 0u);
    EXPECT_EQ(FilterBank::KeyClass(40), 40u);
    EXPECT_EQ(FilterBank::KeyClass(99), 40u);
    EXPECT_EQ(FilterBank::KeyClass(100), 100u);
}

TEST(FilterBank, ConvertLegacyBuildsAnAlignedOldBank)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(1 << 20), 1);
    // Two legacy records with keys 5 and 9; the second has exposure key 2.
    Bytes fld;
    fixtures::PutLE(fld, 0x00444C46, 4);
    fixtures::PutLE(fld, 2, 4);
    fixtures::PutLE(fld, 5, 4);
    fixtures::PutLE(fld, 24, 4);
    fixtures::PutLE(fld, 9, 4);
    fixtures::PutLE(fld, 24 + 1328, 4);
    // The header takes 8 + 2 x 8 = 24 bytes, which is why the first record's offset is 24. The
    // resize fills both 1328-byte records with zeros.
    fld.resize(24 + 2 * 1328, 0);
    const float key = 2.0f;
    std::memcpy(&fld[24 + 1328 + 1132], &key, 4);

    std::uint32_t size = 0;
    void* bank = FilterBank::ConvertLegacyBank(fld.data(), fld.size(), &heap, &size);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bank) % 16, 0u);
    EXPECT_EQ(size, 4512u + 32 + 32); // 2244 x 2 rounded up to 32, 16 rounded up, 32
    EXPECT_EQ(FilterBank::Tag(bank, size), FilterBank::kTagOld);
    EXPECT_EQ(FilterBank::Count(bank, size), 2u);
    const cFilterParam* first = FilterBank::FindSet(bank, size, 5);
    const cFilterParam* second = FilterBank::FindSet(bank, size, 9);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 32, 0u);
    // The first record must clear the 24 header bytes. A bank at 16 modulo 32 puts it at offset
    // 48, and 48 + 4488 = 4536 still fits in the 4576 bytes.
    EXPECT_GE(reinterpret_cast<const std::uint8_t*>(first), static_cast<std::uint8_t*>(bank) + 24);
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(second) - reinterpret_cast<const std::uint8_t*>(first), 2244);
    EXPECT_EQ(second->exposureKey, 2.0f);
    // The legacy record is all zeros, so these bits are set by the conversion.
    EXPECT_EQ(first->flags, 0xF0000000u);
    // The caller owns the converted bank and returns it while the heap still exists.
    Hw::Free(bank);

    Hw::cDebugCapture capture;
    // One byte short cuts the last record; the size from the earlier success must be reset too.
    EXPECT_EQ(FilterBank::ConvertLegacyBank(fld.data(), fld.size() - 1, &heap, &size), nullptr);
    EXPECT_EQ(size, 0u);
}

} // namespace
