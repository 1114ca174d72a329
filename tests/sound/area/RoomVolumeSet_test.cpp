// Presence volumes: priorities, the holding room and the other room at a
// point, on "rma" members the room pack writer lays out.

#include "fixtures/RoomPackWriter.h"
#include "sound/area/RoomVolumeSet.h"

#include <gtest/gtest.h>

namespace {

using namespace fixtures;

// The axis stands at (x, 0, 0). The tests query points at y and z 0, so the distance along x alone
// decides whether a point is inside.
TriggerVolumeSpec Column(float x, float radius)
{
    return TriggerCylinder(D3DXVECTOR3(x, 0, 0), radius, -10, 10);
}

TEST(RoomVolumeSet, TheHigherPriorityRoomHoldsThePoint)
{
    const Bytes rma = BuildRma({{0x120, 0, Column(0, 5)}, {0x121, kRmaPriorityUp, Column(2, 5)}});
    RoomVolumeSet set;
    EXPECT_FALSE(set.InUse());
    ASSERT_EQ(set.Bind(rma.data(), rma.size(), 0x120), 2);
    EXPECT_TRUE(set.InUse());
    EXPECT_EQ(set.Room(), 0x120);
    // x = 1 lies 1 from both axes, well within the radius of 5, so both rooms' volumes contain it
    // and priority has to decide.
    const D3DXVECTOR3 p(1, 0, 0);
    EXPECT_EQ(set.MaxPriorityAt(p), 1);
    // The last argument is a priority to hold the point at: 0x120 has priority 0, so it fails at 1
    // and passes at 0.
    EXPECT_FALSE(set.RoomHoldsPoint(p, 0x120, 1));
    EXPECT_TRUE(set.RoomHoldsPoint(p, 0x120, 0));
    EXPECT_EQ(set.OtherRoomAt(p, 0x120, 1), 0x121);
    EXPECT_EQ(set.OtherRoomAt(p, 0x121, 0), 0x120);
    // x = 50 is outside both cylinders, so there is no other room to name and the answer is -1.
    EXPECT_EQ(set.OtherRoomAt(D3DXVECTOR3(50, 0, 0), 0x120, -1), -1);
    set.Release();
    EXPECT_FALSE(set.InUse());
    EXPECT_EQ(set.MaxPriorityAt(p), RoomVolumeSet::kNoPriority);
}

TEST(RoomVolumeSet, TheSignedCountBindsThatManyVolumes)
{
    // Two records, then the volumes: a negative count means none, and the
    // bytes after the records are never taken for records.
    const Bytes rma = BuildRma({{0x120, 0, Column(0, 5)}, {0x121, kRmaPriorityUp, Column(2, 5)}});
    const struct {
        std::int32_t count;
        int bound;
    } cases[] = {{-1, 0}, {-2, 0}, {INT32_MIN, 0}, {0, 0}, {1, 1}, {2, 2}};
    for (const auto& c : cases) {
        Bytes copy = rma;
        // The volume count sits at byte 8 of the member. Each case patches a fresh copy, so one
        // case's count never reaches the next.
        SetLE32(copy, 8, static_cast<std::uint32_t>(c.count));
        RoomVolumeSet set;
        EXPECT_EQ(set.Bind(copy.data(), copy.size(), 0x120), c.bound) << c.count;
        // With one volume bound the maximum is the first record's 0; with two it is the second's
        // 1. Hence bound - 1, and no priority when nothing is bound.
        EXPECT_EQ(set.MaxPriorityAt(D3DXVECTOR3(1, 0, 0)), c.bound == 0 ? RoomVolumeSet::kNoPriority : c.bound - 1)
            << c.count;
    }
}

TEST(RoomVolumeSet, PriorityFromTheFlagBits)
{
    const struct {
        std::uint32_t flags;
        int priority;
    } cases[] = {
        {0, 0},
        {kRmaPriorityUp, 1},
        {kRmaPriorityDown, -1},
        {kRmaPriorityUp | kRmaPriorityDown, 1},
    };
    for (const auto& c : cases) {
        const Bytes rma = BuildRma({{0x120, c.flags, Column(0, 5)}});
        RoomVolumeSet set;
        ASSERT_EQ(set.Bind(rma.data(), rma.size(), 0x120), 1);
        EXPECT_EQ(set.MaxPriorityAt(D3DXVECTOR3(0, 0, 0)), c.priority) << std::hex << c.flags;
    }
}

TEST(RoomVolumeSet, ExclusiveVolumesOfRoomsTheStageDoesNotHold)
{
    const Bytes rma = BuildRma({{0x12c, kRmaStall | kRmaPriorityUp, Column(0, 5)}});
    RoomVolumeSet set;
    ASSERT_EQ(set.Bind(rma.data(), rma.size(), 0x120), 1);
    // The volume is bound and contains the point, yet it gives no priority despite its up bit: a
    // stall volume does not compete for the point.
    EXPECT_EQ(set.MaxPriorityAt(D3DXVECTOR3(0, 0, 0)), RoomVolumeSet::kNoPriority);
    // The callback tells whether the stage holds a room. The exclusive volume counts as foreign
    // while the callback returns 0 for 0x12c and stops counting once it returns 1.
    EXPECT_TRUE(set.InForeignExclusive(D3DXVECTOR3(0, 0, 0), [](int) { return 0; }));
    EXPECT_FALSE(set.InForeignExclusive(D3DXVECTOR3(0, 0, 0), [](int room) { return room == 0x12c ? 1 : 0; }));
    // x = 9 is beyond the radius of 5, so the missing room does not matter there.
    EXPECT_FALSE(set.InForeignExclusive(D3DXVECTOR3(9, 0, 0), [](int) { return 0; }));
}

} // namespace
