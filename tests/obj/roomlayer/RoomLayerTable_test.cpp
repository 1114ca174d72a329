/*
 * Checks the room layer sets and the camera trigger entries behind RoomLayerTable. Sets are
 * written and queried directly, while entries come from packs that are built in memory from
 * records and handed to Load under an owner number. The table is static and shared by the tests,
 * so the fixture resets it on both sides of a test, together with the flag and the callbacks that
 * steer its answers. Entries are read back by position, which works because a reset table fills
 * from entry 0 upwards.
 */
#include "obj/RoomLayerTable.h"

#include "fixtures/DatWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/roomlayer/IscWriter.h"
#include "platform/math/D3DXMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using fixtures::Bytes;
using isc_test::BuildIsc;
using isc_test::IscRecord;

namespace {

// Puts the isc bytes beside an unrelated "wmb" member, so Load has to pick its member out of a
// pack.
Bytes PackWith(const Bytes& isc)
{
    return fixtures::BuildDat({{"cam", "isc", isc}, {"other", "wmb", Bytes(16, 1)}});
}

class RoomLayerTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RoomLayerTable::Reset();
        // This bit lives in GameFlags, outside the table. Left set by an earlier test, it would
        // make IsLayerEnabled answer 1 for rooms and layers that should be off.
        GameFlags::ClearBits(RoomLayerTable::kAllLayersWord, RoomLayerTable::kAllLayersBit);
    }
    void TearDown() override
    {
        // Without an eye source CameraInside answers 0, so a callback left installed here would
        // change the "no camera" check of a later test.
        RoomLayerTable::SetEyeSource(nullptr);
        RoomLayerTable::SetVolumeTest(nullptr);
        RoomLayerTable::Reset();
    }
};

} // namespace

TEST_F(RoomLayerTableTest, EveryLayerIsOnBeforeAnyIdIsListed)
{
    // Room 0x121 ends in a nonzero nibble, so it would answer 0 as soon as some other room was
    // listed. The 1 here depends on the table being empty.
    EXPECT_EQ(RoomLayerTable::IsLayerEnabled(0x121, 5), 1);
    EXPECT_EQ(RoomLayerTable::IsLayerEnabled(0x300, 1023), 1);
}

TEST_F(RoomLayerTableTest, ListedIdsAnswerByTheirBitsAndUnlistedByTheLowNibble)
{
    RoomLayerTable::SetLayer(0x205, 3);
    // Layer 40 falls in the second word of the set (40 / 32 = 1, bit 40 % 32 = 8), so the queries
    // reach past word 0.
    RoomLayerTable::SetLayer(0x205, 40);
    EXPECT_EQ(RoomLayerTable::IsLayerEnabled(0x205, 3), 1);
    EXPECT_EQ(RoomLayerTable::IsLayerEnabled(0x205, 40), 1);
    EXPECT_EQ(RoomLayerTable::IsLayerEnabled(0x205, 4), 0);
    EXPECT_EQ(RoomLayerTable::IsLayerEnabled(0xF205, 3), 1) << "ids compare on their low 12 bits";
    // Neither room is listed, but 0x205 is, so the nibble rule applies: 0x120 ends in 0 and is on,
    // 0x121 ends in 1 and is off.
    EXPECT_EQ(RoomLayerTable::IsLayerEnabled(0x120, 9), 1);
    EXPECT_EQ(RoomLayerTable::IsLayerEnabled(0x121, 9), 0);
    // Layer bits are most significant first within each word.
    EXPECT_EQ(RoomLayerTable::FindSet(0, 0x205)[0], 0x80000000u >> 3);
}

TEST_F(RoomLayerTableTest, Layer0xFFFFCountsAsLayer0AndHighLayersAreIgnored)
{
    RoomLayerTable::SetLayer(0x205, 0);
    EXPECT_EQ(RoomLayerTable::IsLayerEnabled(0x205, 0xFFFF), 1);
    // A set covers layers 0 to 1023, which makes 1024 the first one outside. The query of layer 0
    // below shows that the write did not wrap round to the first bit.
    RoomLayerTable::SetLayer(0x206, 1024);
    EXPECT_EQ(RoomLayerTable::IsLayerEnabled(0x206, 1024), 0);
    EXPECT_EQ(RoomLayerTable::IsLayerEnabled(0x206, 0), 0);
}

TEST_F(RoomLayerTableTest, TheAllLayersFlagOverridesTheSets)
{
    // With only layer 1 set, layer 2 of this room would answer 0, and so would the unlisted 0x121.
    // Both answers below turn to 1 through the flag alone.
    RoomLayerTable::SetLayer(0x205, 1);
    GameFlags::SetBits(RoomLayerTable::kAllLayersWord, RoomLayerTable::kAllLayersBit);
    EXPECT_EQ(RoomLayerTable::IsLayerEnabled(0x205, 2), 1);
    EXPECT_EQ(RoomLayerTable::IsLayerEnabled(0x121, 2), 1);
}

TEST_F(RoomLayerTableTest, SixteenthIdAndBeyondShareTheFallbackSet)
{
    // Ids 0x101 to 0x110 take slots 0 to 15 in the order they are added.
    for (std::uint32_t i = 1; i <= 16; ++i)
        EXPECT_EQ(RoomLayerTable::AddId(0x100 + i), static_cast<int>(i - 1));
    // The result 16 is one past the last slot and means that the id was not given one.
    EXPECT_EQ(RoomLayerTable::AddId(0x200), 16);
    // An id already listed gets its existing slot back even when the table is full: 0x103 was the
    // third one added, hence slot 2.
    EXPECT_EQ(RoomLayerTable::AddId(0x103), 2);
    RoomLayerTable::FillSet(0x999);
    // A room without a slot writes the default set, never another room's.
    EXPECT_EQ(RoomLayerTable::FindSet(0, 0x110)[31], 0u);
    // Both sides are addresses, so this asks for the very same set and not for one with equal
    // bits.
    EXPECT_EQ(RoomLayerTable::FindSet(0, 0x999), RoomLayerTable::GetTable(0).defaultSet);
    EXPECT_EQ(RoomLayerTable::GetTable(0).defaultSet[31], 0xFFFFFFFFu);
}

TEST_F(RoomLayerTableTest, LoadFillsEntriesAndOwnersManageThem)
{
    // Two records for owner 7 take entries 0 and 1, so the single record of owner 8 lands in entry
    // 2.
    const Bytes pack = PackWith(BuildIsc({{0, 0, 0, 0x12345678, {0x101, 0x102}}, {0, 0, 0, 0, {0x200}}}));
    RoomLayerTable::Load({7, pack.data(), static_cast<std::uint32_t>(pack.size())});
    const Bytes other = PackWith(BuildIsc({{0, 0, 0, 0, {0x300}}}));
    RoomLayerTable::Load({8, other.data(), static_cast<std::uint32_t>(other.size())});

    const LayerTriggerEntry& e0 = RoomLayerTable::GetEntry(0);
    // Only the upper half of the record's flags survives: 0x12345678 becomes 0x12340000, and the
    // in-use bit is added to it.
    EXPECT_EQ(e0.flags, 0x12340000u | RoomLayerTable::kInUse);
    EXPECT_EQ(e0.roomIds[0], 0x101u);
    EXPECT_EQ(e0.roomIds[1], 0x102u);
    EXPECT_EQ(e0.roomIds[2], 0u);
    EXPECT_EQ(e0.owner, 7u);
    // The record's switch list field is 0, which gives a null pointer and not a list at offset 0.
    EXPECT_EQ(e0.switchList, nullptr);
    EXPECT_EQ(RoomLayerTable::GetEntry(1).index, 1u);
    EXPECT_EQ(RoomLayerTable::GetEntry(2).owner, 8u);

    RoomLayerTable::SuspendOwner(7);
    EXPECT_NE(RoomLayerTable::GetEntry(1).flags & RoomLayerTable::kSuspended, 0u);
    EXPECT_EQ(RoomLayerTable::GetEntry(2).flags & RoomLayerTable::kSuspended, 0u);
    RoomLayerTable::ResumeOwner(7);
    EXPECT_EQ(RoomLayerTable::GetEntry(1).flags & RoomLayerTable::kSuspended, 0u);

    // Removal frees entries in place and moves nothing: owner 8 keeps entry 2, and the next load
    // starts at entry 0 again.
    RoomLayerTable::RemoveOwner(7);
    EXPECT_EQ(RoomLayerTable::GetEntry(0).flags & RoomLayerTable::kInUse, 0u);
    EXPECT_EQ(RoomLayerTable::GetEntry(1).flags & RoomLayerTable::kInUse, 0u);
    EXPECT_NE(RoomLayerTable::GetEntry(2).flags & RoomLayerTable::kInUse, 0u);
    // Freed entries are reused first.
    RoomLayerTable::Load({9, other.data(), static_cast<std::uint32_t>(other.size())});
    EXPECT_EQ(RoomLayerTable::GetEntry(0).owner, 9u);
}

TEST_F(RoomLayerTableTest, MoreRecordsThanFreeEntriesKeepsTheFirstOnes)
{
    std::vector<IscRecord> many(RoomLayerTable::kEntryCount + 5);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i].roomIds = {static_cast<std::uint32_t>(i)};
    const Bytes pack = PackWith(BuildIsc(many));
    RoomLayerTable::Load({1, pack.data(), static_cast<std::uint32_t>(pack.size())});
    // The last entry carries the position of its own record, so records were placed in file order
    // and the five surplus ones displaced none of them.
    EXPECT_EQ(RoomLayerTable::GetEntry(RoomLayerTable::kEntryCount - 1).index,
              static_cast<std::uint32_t>(RoomLayerTable::kEntryCount - 1));
}

TEST_F(RoomLayerTableTest, DamagedFilesAndRecordsAreRefused)
{
    Hw::cDebugCapture capture;
    struct Case {
        const char* what;
        std::vector<IscRecord> records;
        // Zero leaves the file at its full length; a zero countOverride likewise leaves the stored
        // record count alone.
        std::size_t truncateTo;
        std::uint32_t countOverride;
    };
    const Case cases[] = {
        {"header cut", {{0, 0, 0, 0, {1}}}, 8, 0},
        {"record array past the end", {{0, 0, 0, 0, {1}}}, 0, 1000},
        {"ten room ids", {{0, 0, 0, 0, {}, 10}}, 0, 0},
        {"volume list outside", {{0xFFFFFF00, 0, 0, 0, {1}}}, 0, 0},
        {"switch list outside", {{0, 0x7FFFFFFF, 0, 0, {1}}}, 0, 0},
    };
    for (const Case& c : cases) {
        // From an empty table an accepted record would land in entry 0, so one look at that entry
        // tells whether the row was refused.
        RoomLayerTable::Reset();
        Bytes isc = BuildIsc(c.records);
        if (c.truncateTo)
            isc.resize(c.truncateTo);
        // The record count sits at byte 8, so a row that cuts the file to 8 bytes cannot also
        // override the count.
        if (c.countOverride)
            fixtures::SetLE32(isc, 8, c.countOverride);
        const Bytes pack = PackWith(isc);
        RoomLayerTable::Load({3, pack.data(), static_cast<std::uint32_t>(pack.size())});
        EXPECT_EQ(RoomLayerTable::GetEntry(0).flags & RoomLayerTable::kInUse, 0u) << c.what;
    }
    EXPECT_TRUE(capture.Contains("[RoomLayerTable]"));
    // A pack without an "isc" member is simply skipped.
    const Bytes none = fixtures::BuildDat({{"x", "wmb", Bytes(8, 0)}});
    RoomLayerTable::Load({3, none.data(), static_cast<std::uint32_t>(none.size())});
    EXPECT_EQ(RoomLayerTable::GetEntry(0).flags & RoomLayerTable::kInUse, 0u);
}

namespace {
D3DXVECTOR3 gEye;
bool EyeAt(D3DXVECTOR3* eye)
{
    *eye = gEye;
    return true;
}
// Stands in for a real volume test: it reads three floats and compares only the first with the
// eye's x, within 0.5. That is enough to tell the two loaded entries apart.
bool NearPoint(const void* volume, std::size_t size, const D3DXVECTOR3& p)
{
    if (size < 12)
        return false;
    float v[3];
    // Copied because an untyped pointer into file bytes promises neither float alignment nor a
    // float object.
    std::memcpy(v, volume, sizeof v);
    return std::fabs(v[0] - p.x) < 0.5f;
}
} // namespace

TEST_F(RoomLayerTableTest, CameraInsideTestsTheEntryVolumesWithTheCurrentEye)
{
    const Bytes pack = PackWith(BuildIsc({{0, 0, 0, 0, {1}}, {0, 0, 0, 0, {2}}}));
    RoomLayerTable::Load({1, pack.data(), static_cast<std::uint32_t>(pack.size())});
    const LayerTriggerEntry& e1 = RoomLayerTable::GetEntry(1);
    EXPECT_EQ(RoomLayerTable::CameraInside(e1.volumes, e1.volumesSize), 0) << "no camera";

    RoomLayerTable::SetEyeSource(EyeAt);
    RoomLayerTable::SetVolumeTest(NearPoint);
    // At x = 1 the eye matches the volume of entry 1 and misses that of entry 0.
    gEye = D3DXVECTOR3(1, 0, 0);
    EXPECT_EQ(RoomLayerTable::CameraInside(e1.volumes, e1.volumesSize), 1);
    const LayerTriggerEntry& e0 = RoomLayerTable::GetEntry(0);
    EXPECT_EQ(RoomLayerTable::CameraInside(e0.volumes, e0.volumesSize), 0);
    // The pointer is the good one from above; the stated size of 8 alone makes the answer 0.
    EXPECT_EQ(RoomLayerTable::CameraInside(e1.volumes, 8), 0) << "list shorter than its header";
    EXPECT_EQ(RoomLayerTable::CameraInside(nullptr, 0), 0);
}
