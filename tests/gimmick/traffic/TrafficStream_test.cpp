// The traffic streams: wrapped road frames, the window across the road's
// end, the convoy and escort distances, the permission bits, the choice of
// special vehicles while one lives, and the riders' seats.

#include "gimmick/traffic/cTrafficStream.h"

#include <gtest/gtest.h>

namespace {

// Builds a stream as Start does, with a limit of 8 for kind 0 and 9 for the other. A road length
// of 0 stands for no road, which switches the wrapping off.
cTrafficStream Stream(std::int32_t kind, float road = 2000.0f, int difficulty = 0)
{
    cTrafficStream s;
    s.Init(kind, kind == 0 ? 8 : 9, road, difficulty);
    return s;
}

TEST(TrafficStream, FramesWrapOntoTheRoad)
{
    cTrafficStream s = Stream(0);
    // The spawn point lies 200 ahead: 1900 + 200 = 2100, less the road's 2000 gives 100.
    s.playerFrame = 1900.0f;
    EXPECT_FLOAT_EQ(s.NormalSpawnFrame(), 100.0f);
    // A convoy spawns 110 behind: 30 - 110 = -80, which wraps up to 1920.
    s.playerFrame = 30.0f;
    s.SetConvoy(1);
    EXPECT_FLOAT_EQ(s.ConvoySpawnFrame(), 1920.0f);
    // No road: no wrap by 0.
    cTrafficStream none = Stream(0, 0.0f);
    none.playerFrame = 1900.0f;
    EXPECT_FLOAT_EQ(none.NormalSpawnFrame(), 2100.0f);
}

TEST(TrafficStream, TheWindowStraddlingTheRoadsEndKeepsBothSides)
{
    cTrafficStream s = Stream(0);
    // The start of the window is now larger than its end, so a plain start <= frame < end test
    // would reject both 5 and 1990.
    s.playerFrame = 10.0f; // window 1970 .. 310
    EXPECT_TRUE(s.InWindow(5.0f));
    EXPECT_TRUE(s.InWindow(1990.0f));
    EXPECT_FALSE(s.InWindow(1000.0f));
    // With no wrap the window is one span, and its far end is exclusive: 1300 itself is outside.
    s.playerFrame = 1000.0f; // 960 .. 1300
    EXPECT_TRUE(s.InWindow(1200.0f));
    EXPECT_FALSE(s.InWindow(950.0f));
    EXPECT_FALSE(s.InWindow(1300.0f));
    cTrafficStream b = Stream(1);
    b.playerFrame = 1800.0f; // 1700 .. 400 across the end
    EXPECT_TRUE(b.InWindow(100.0f));
    EXPECT_FALSE(b.InWindow(1000.0f));
}

TEST(TrafficStream, WindowsByKindAndConvoyMode)
{
    cTrafficStream a = Stream(0);
    EXPECT_EQ(a.windowAhead, 300.0f);
    EXPECT_EQ(a.windowBehind, -40.0f);
    EXPECT_EQ(a.spawnBehind, -70.0f);
    // Convoy mode shortens the view ahead and lengthens it behind, so vehicles that come up from
    // the rear at -110 are still inside the window, which reaches to -120.
    a.SetConvoy(1);
    EXPECT_EQ(a.windowAhead, 100.0f);
    EXPECT_EQ(a.windowBehind, -120.0f);
    EXPECT_EQ(a.spawnBehind, -110.0f);
    // Leaving convoy mode does not bring back the initial -70: the spawn point behind becomes -30.
    a.SetConvoy(0);
    EXPECT_EQ(a.spawnBehind, -30.0f);
    EXPECT_EQ(a.spawnAhead, 200.0f);
    cTrafficStream b = Stream(1);
    EXPECT_EQ(b.windowAhead, 600.0f);
    EXPECT_EQ(b.spawnAhead, 500.0f);
    EXPECT_EQ(b.limit, 9);

    // The interval shrinks up to difficulty 2, then the two higher ones share its 120.
    const float intervals[] = {168.0f, 150.0f, 120.0f, 120.0f, 120.0f};
    for (int d = 0; d < 5; ++d)
        EXPECT_EQ(Stream(0, 2000.0f, d).convoyInterval, intervals[d]) << d;
}

TEST(TrafficStream, EscortFramesAndEntries)
{
    cTrafficStream s = Stream(0);
    // Starting 5 frames before the road's end makes entries that land at 2000 or more wrap.
    // Entries 0 to 2 are set 10 further back, the rest 10 further forward.
    const float at = 1995.0f;
    for (int i = 0; i < kTrafficEscortEntries; ++i) {
        const float base = at + TrafficEscortTable[i].roadOffset;
        float want = i <= 2 ? base - 10.0f : base + 10.0f;
        if (want >= 2000.0f)
            want -= 2000.0f;
        EXPECT_NEAR(s.EscortFrame(i, at), want, 1e-3f) << i;
    }
    // The wrap at the other end: 5 - 0.1 - 10 = -5.1, which becomes 1994.9.
    EXPECT_NEAR(s.EscortFrame(0, 5.0f), 2000.0f - 5.1f, 1e-3f);
    s.SetEscort(1);
    EXPECT_NE(s.mode & cTrafficStream::kEscort, 0u);
    for (int i = 0; i < kTrafficEscortEntries; ++i) {
        ASSERT_NE(s.NextEscortEntry(), nullptr);
        // NextEscortEntry only looks at the entry. The caller counts a placement itself, so an
        // entry whose vehicle could not be made can be offered again.
        ++s.escortPlaced;
    }
    // A top-up after all eight reads nothing past the table.
    EXPECT_EQ(s.NextEscortEntry(), nullptr);
    // Ending the escort also rewinds the count, so that the next one starts from the first entry.
    s.SetEscort(0);
    EXPECT_EQ(s.mode & cTrafficStream::kEscort, 0u);
    EXPECT_EQ(s.escortPlaced, 0);
}

TEST(TrafficStream, PermissionBitsOutsideTheWordChangeNothing)
{
    cTrafficStream s = Stream(0);
    // A shift count taken modulo 32 would turn these numbers into valid bits, for example 32 into
    // bit 0, so the range has to be checked before the shift.
    for (int n : {-1, 32, 40, -33})
        s.AllowVehicle(n);
    EXPECT_EQ(s.permissions, 0u);
    s.AllowVehicle(0);
    s.AllowVehicle(5);
    // Bit n is 0x80000000 >> n: 0 gives 0x80000000 and 5 gives 0x04000000.
    EXPECT_EQ(s.permissions, 0x84000000u);
    EXPECT_TRUE(s.Allowed(5));
    // Bit 0 is set here, so a query that wrapped 32 round to 0 would wrongly say yes.
    EXPECT_FALSE(s.Allowed(32));
}

// Reports each pack as loaded, which leaves the draws, the permissions and the live counts to
// decide the choice.
bool LoadedAll(std::uint32_t, std::int32_t)
{
    return true;
}

TEST(TrafficStream, SpecialVehiclesAreNotChosenAgainWhileOneLives)
{
    cTrafficStream s = Stream(0);
    using C = cTrafficStream::Counts;
    // Without special traffic: the plain draws.
    EXPECT_EQ(s.ChooseVehicle(0.5f, 0.5f, C{}, LoadedAll).id, 0x50555u);
    EXPECT_EQ(s.ChooseVehicle(0.9f, 0.7f, C{}, LoadedAll).placement, 0);
    EXPECT_EQ(s.ChooseVehicle(0.9f, 0.5f, C{}, LoadedAll).placement, 1);
    s.SetSpecialAllowed(1);
    // Grants permissions 0 to 6, so from here on only the live counts and the cooldown can rule a
    // special vehicle out.
    for (int n = 0; n < 7; ++n)
        s.AllowVehicle(n);
    // gm0555: roles 2-4 first (the last bit set wins), then role 1, gm0556.
    cTrafficStream::Choice c = s.ChooseVehicle(0.5f, 0.5f, C{}, LoadedAll);
    EXPECT_EQ(c.id, 0x50555u);
    EXPECT_EQ(c.placement, 4);
    // Each count raised below closes one more special choice for the same draws, until the last
    // call falls back to a plain gm0555 with placement 0.
    C live;
    live.vanRole2to4 = 1;
    EXPECT_EQ(s.ChooseVehicle(0.5f, 0.5f, live, LoadedAll).placement, 1);
    live.vanRole1 = 2;
    EXPECT_EQ(s.ChooseVehicle(0.5f, 0.5f, live, LoadedAll).id, 0x50556u);
    live.gm0556 = 1;
    c = s.ChooseVehicle(0.5f, 0.5f, live, LoadedAll);
    EXPECT_EQ(c.id, 0x50555u);
    EXPECT_EQ(c.placement, 0);
    // gm0550 role 2, then its cooldown gives role 3, then none while both live.
    c = s.ChooseVehicle(0.9f, 0.9f, live, LoadedAll);
    EXPECT_EQ(c.placement, 2);
    EXPECT_EQ(s.truckRole2Cooldown, 480.0f);
    EXPECT_EQ(s.ChooseVehicle(0.9f, 0.9f, live, LoadedAll).placement, 3);
    live.truckRole3 = 1;
    EXPECT_EQ(s.ChooseVehicle(0.9f, 0.9f, live, LoadedAll).placement, 0);
}

TEST(TrafficStream, RiderSeatsFirstTruckTwoThenOne)
{
    cTrafficStream s = Stream(0);
    TrafficRiderSeat seats[3] = {};
    const struct {
        int difficulty;
        std::uint32_t second;
    } rows[] = {{0, 0x20000}, {2, 0x20004}, {3, 0x20001}, {4, 0x20001}};
    for (const auto& r : rows) {
        // Zeroing the count makes the next truck the first again. RiderPlan raises it, which is
        // why the call after the loop, made without this reset, gets a single seat.
        s.truckRidersPlaced = 0;
        ASSERT_EQ(s.RiderPlan(0x50550, r.difficulty, seats), 2);
        EXPECT_EQ(seats[0].placement, 4);
        EXPECT_EQ(seats[0].x, -0.8f);
        EXPECT_EQ(seats[1].enemyId, r.second) << r.difficulty;
        EXPECT_EQ(seats[1].z, 5.2f);
    }
    ASSERT_EQ(s.RiderPlan(0x50550, 0, seats), 1);
    EXPECT_EQ(seats[0].y, 8.0f);
    EXPECT_EQ(seats[0].placement, 2);
    ASSERT_EQ(s.RiderPlan(0x50555, 0, seats), 1);
    EXPECT_EQ(seats[0].y, 2.8f);
    EXPECT_EQ(seats[0].texture, 29);
    ASSERT_EQ(s.RiderPlan(0x50554, 0, seats), 1);
    EXPECT_EQ(seats[0].y, 4.8f);
    // A return of 0 means that the vehicle takes no riders from this plan.
    EXPECT_EQ(s.RiderPlan(0x50556, 0, seats), 0);
}

TEST(TrafficStream, SpawnCycleHoldsWhileFullOrHeld)
{
    cTrafficStream s = Stream(0);
    // Armed at 60 + jitter, counted down by the time scale.
    int frames = 0;
    // The wait is 60 + 4 = 64 frames: 63 calls return 0 and the 64th returns 1. The bound of 200
    // ends the loop if nothing ever spawns.
    while (s.SpawnStep(1.0f, 4.0f, false, 0) == 0 && frames < 200)
        ++frames;
    EXPECT_EQ(frames, 63);
    EXPECT_EQ(s.spawnState, cTrafficStream::kArm);
    // A full stream holds in the ready state: nothing made, nothing lost.
    for (int i = 0; i < 100; ++i) {
        // The wait of 60 - 8 = 52 frames runs out within these calls, but eight live vehicles fill
        // the limit of 8.
        EXPECT_EQ(s.SpawnStep(1.0f, -8.0f, false, 8), 0);
    }
    EXPECT_EQ(s.spawnState, cTrafficStream::kReady);
    // The hold flag blocks a spawn even when the stream is empty. Once it is lifted with 7 of 8
    // alive, the waiting spawn comes at once, with no new countdown.
    EXPECT_EQ(s.SpawnStep(1.0f, 0.0f, true, 0), 0);
    EXPECT_EQ(s.SpawnStep(1.0f, 0.0f, false, 7), 1);
    // The convoy's interval by difficulty.
    cTrafficStream c = Stream(0, 2000.0f, 1);
    c.SetConvoy(1);
    frames = 0;
    while (c.SpawnStep(1.0f, 0.0f, false, 0) == 0 && frames < 400)
        ++frames;
    // Difficulty 1 has an interval of 150, so 149 empty calls come before the spawn.
    EXPECT_EQ(frames, 149);
}

} // namespace
