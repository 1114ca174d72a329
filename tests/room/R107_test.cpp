// Room 0x107, the liftable object field: the grid's marking and occupancy
// rule, the pools' refill limits and retries, the offer search and what
// Start sets up.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "hw/math/cRandom.h"
#include "room/RoomFactoryTable.h"
#include "room/cR107.h"

#include <cmath>
#include <cstring>
#include <map>

namespace {

namespace Pool = ScenarioManager;

// Fixture for the tests below. They step the room by calling its methods directly and check its
// slots, countdowns and grid, along with what the world and player doubles recorded. One call of
// RefillPools or Update counts as one frame.
struct R107 : RoomDataTest {
    void SetUp() override
    {
        RoomDataTest::SetUp();
        InstallRoomFactory();
        gPlayer = &player;
        // A fixed seed makes the random cells and countdowns repeat from run to run. The tests
        // that count draws or bound a share rely on that.
        gRandom.SetSeed(77);
        // The factory has to be installed before this call. The static_cast checks nothing at run
        // time, so the class name is compared before a test uses the pointer.
        room = static_cast<cR107*>(Pool::CreateRoomScript(0x107));
        ASSERT_NE(room, nullptr);
        ASSERT_STREQ(room->ClassName(), "cR107");
    }
    void TearDown() override
    {
        // The room goes while player and world still exist, since members are destroyed only after
        // TearDown, and before gPlayer and the factory are reset.
        Hw::Delete(room);
        gPlayer = nullptr;
        Pool::SetRoomFactory(nullptr);
        RoomDataTest::TearDown();
    }
    // An object the test places into a pool slot.
    cGameObj* Put(cObjRef& slot, float x, float y, float z)
    {
        // The world owns the object. The slot and the returned pointer only refer to it, so a test
        // can move it later and the room sees the new position.
        cGameObj& o = world.objects.emplace_back();
        o.Position() = D3DXVECTOR4(x, y, z, 1.0f);
        slot.Set(&o);
        return &o;
    }
    // Every slot empty, every countdown far off, the grid clear.
    void Empty()
    {
        for (auto& s : room->largeSlots)
            s.Clear();
        for (auto& s : room->mediumSlots)
            s.Clear();
        for (auto& s : room->smallSlots)
            s.Clear();
        for (float& t : room->largeTimers)
            t = 1e9f;
        for (float& t : room->mediumTimers)
            t = 1e9f;
        for (float& t : room->smallTimers)
            t = 1e9f;
        std::memset(room->cellGrid, 0, sizeof room->cellGrid);
    }
    int CountMade(std::uint32_t id) const { return world.Count(id); }

    cArenaTestPlayer player;
    cArenaWorld world;
    cR107* room = nullptr;
};

TEST_F(R107, StartMakesTheBossAndTheCentreCrateAndMarksItsCells)
{
    room->Start();
    EXPECT_EQ(CountMade(cR107::kEm0100), 1);
    ASSERT_EQ(CountMade(cR107::kGm0110), 1);
    // Index 1 relies on the order of creation: the boss is made first, then the crate that goes
    // into large slot 0.
    EXPECT_EQ(room->largeSlots[0].Get(), world.made[1].object);
    EXPECT_FLOAT_EQ(world.made[1].spawn.position.y, -40.0f);
    EXPECT_LE(room->largeTimers[0], 180.0f);
    for (float t : room->smallTimers)
        EXPECT_LE(t, 1800.0f);
    // Radius 22.5: cells within 28.5 of the centre (corners -24 to 24) hold 7.
    int marked = 0;
    for (int i = 0; i < cR107::kCells; ++i)
        for (int k = 0; k < cR107::kCells; ++k)
            if (room->cellGrid[i][k] != 0) {
                EXPECT_EQ(room->cellGrid[i][k], 7);
                ++marked;
            }
    EXPECT_EQ(marked, 5 * 5);
    // Index i stands for the corner at -84 + 12 * i. Index 5 is -24, inside the reach of 28.5,
    // while index 4 is -36 and stays clear.
    EXPECT_EQ(room->cellGrid[5][5], 7);
    EXPECT_EQ(room->cellGrid[4][7], 0);
}

TEST_F(R107, CellValuesGoByRadiusAndAPointHighAboveMarksNothing)
{
    const struct {
        float radius;
        std::int32_t value;
    } cases[] = {{3.9f, 3}, {4.0f, 4}, {5.0f, 4}, {7.5f, 4}, {9.0f, 5}, {14.0f, 6}, {19.0f, 7}, {22.5f, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(cR107::CellValue(c.radius), c.value) << c.radius;
    Empty();
    room->MarkCells(D3DXVECTOR4(0.0f, 40.5f, 0.0f, 1.0f), 5.0f);
    for (auto& row : room->cellGrid)
        for (std::int32_t v : row)
            EXPECT_EQ(v, 0);
    // The height limit is inclusive: 40.0 still marks, 40.5 above did not.
    room->MarkCells(D3DXVECTOR4(0.0f, 40.0f, 0.0f, 1.0f), 5.0f);
    EXPECT_EQ(room->cellGrid[7][7], 4);
    // h = 11: corners 0 +- 11 only, so only cell 7 on each axis.
    EXPECT_EQ(room->cellGrid[6][7], 0);
    EXPECT_EQ(room->cellGrid[8][7], 0);
}

TEST_F(R107, TheOccupancyTestKeepsTheBorderAndTheMarkedCells)
{
    Empty();
    const struct {
        float x, z, radius;
        bool blocked;
    } border[] = {
        {-90.0f + 5.0f, 0.0f, 5.0f, false}, {-90.0f + 4.9f, 0.0f, 5.0f, true}, {90.0f - 5.0f, 0.0f, 5.0f, false},
        {90.0f - 4.9f, 0.0f, 5.0f, true},   {0.0f, 90.0f - 22.4f, 22.5f, true}, {0.0f, -67.5f, 22.5f, false},
    };
    for (const auto& c : border)
        EXPECT_EQ(room->IsBlocked(D3DXVECTOR4(c.x, -40.0f, c.z, 1.0f), c.radius), c.blocked)
            << c.x << " " << c.z << " r " << c.radius;
    // A cell of value 2 blocks only radii below 7.5; any other value blocks all.
    room->cellGrid[7][7] = 2;
    const D3DXVECTOR4 centre(0.0f, -40.0f, 0.0f, 1.0f);
    EXPECT_TRUE(room->IsBlocked(centre, 5.0f));
    EXPECT_TRUE(room->IsBlocked(centre, 7.4f));
    EXPECT_FALSE(room->IsBlocked(centre, 7.5f));
    EXPECT_FALSE(room->IsBlocked(centre, 22.5f));
    room->cellGrid[7][7] = 3;
    EXPECT_TRUE(room->IsBlocked(centre, 22.5f));
    // Beyond r + 6 a marked cell does not count.
    EXPECT_FALSE(room->IsBlocked(D3DXVECTOR4(12.0f, -40.0f, 0.0f, 1.0f), 5.0f));
    // The same spot with a larger radius: the reach is now 7.5 + 6 = 13.5, which covers the marked
    // corner 12 units away. With radius 5 it was 11.
    EXPECT_TRUE(room->IsBlocked(D3DXVECTOR4(12.0f, -40.0f, 0.0f, 1.0f), 7.5f));
}

TEST_F(R107, WithFourGroundedLargeObjectsNoNewOneAppears)
{
    Empty();
    // Four grounded large objects in a row along z = -60 (high ones do not
    // count as grounded).
    for (int i = 0; i < 4; ++i)
        Put(room->largeSlots[i], -60.0f + 40.0f * static_cast<float>(i), -40.0f, -60.0f);
    for (int i = 4; i < cR107::kLargeSlots; ++i)
        room->largeTimers[i] = 0.0f;
    for (int f = 0; f < 60; ++f) {
        // The grid is rebuilt before each refill so that the cell check works on the objects'
        // current positions.
        room->RebuildGrid();
        room->RefillPools();
    }
    EXPECT_EQ(CountMade(cR107::kGm0110), 0);
    // One of them lifted above 5: the pool may fill again.
    room->largeSlots[0].Get()->Position().y = 6.0f;
    // A drawn cell may be blocked and cost a wait, so the loop allows many frames and stops at the
    // first object made. With three grounded ones left, the new one brings the count back to four,
    // and the other due slots must add nothing in that same call.
    for (int f = 0; f < 400 && CountMade(cR107::kGm0110) == 0; ++f) {
        room->RebuildGrid();
        room->RefillPools();
    }
    EXPECT_EQ(CountMade(cR107::kGm0110), 1);
}

TEST_F(R107, ABlockedCellRetriesAfterTenFrames)
{
    Empty();
    // The value 7 blocks every radius, so whichever cell is drawn, the attempt fails.
    for (auto& row : room->cellGrid)
        for (std::int32_t& v : row)
            v = 7;
    room->smallTimers[0] = 0.0f;
    // The seed moves only when a random number is drawn, so comparing it shows whether a frame
    // tried a cell, even when no object results.
    const std::uint32_t seed = gRandom.GetSeed();
    room->RefillPools();
    EXPECT_NE(gRandom.GetSeed(), seed) << "a cell was drawn";
    EXPECT_FLOAT_EQ(room->smallTimers[0], 10.0f);
    for (int f = 0; f < 9; ++f) {
        const std::uint32_t before = gRandom.GetSeed();
        room->RefillPools();
        EXPECT_EQ(gRandom.GetSeed(), before) << "frame " << f;
    }
    const std::uint32_t before = gRandom.GetSeed();
    room->RefillPools();
    EXPECT_NE(gRandom.GetSeed(), before) << "the tenth frame tries again";
    EXPECT_EQ(world.made.size(), 0u);

    // On a free grid the object is made on a cell corner and marked.
    std::memset(room->cellGrid, 0, sizeof room->cellGrid);
    room->smallTimers[0] = 0.0f;
    room->RefillPools();
    ASSERT_EQ(CountMade(cR107::kGm0114), 1);
    const D3DXVECTOR4& at = world.made[0].spawn.position;
    // Corners lie at -84 + 12 * i, so adding 84 must leave a multiple of 12.
    EXPECT_FLOAT_EQ(std::fmod(at.x + 84.0f, 12.0f), 0.0f);
    EXPECT_FLOAT_EQ(at.y, -40.0f);
    EXPECT_LE(room->smallTimers[0], 180.0f);
    // This spot was free when the object was placed, so the border cannot be what blocks it now.
    // The mark was made by RefillPools itself, without a RebuildGrid in between.
    EXPECT_TRUE(room->IsBlocked(at, 5.0f));
}

TEST_F(R107, TheMediumPoolShiftsItsCellsAndMakesGm0112OneDrawInFour)
{
    std::map<std::uint32_t, int> kinds;
    for (int n = 0; n < 400; ++n) {
        // Clearing everything each round leaves one due slot and a free grid, so earlier objects
        // cannot influence the next draw.
        Empty();
        room->mediumTimers[0] = 0.0f;
        const std::size_t before = world.made.size();
        room->RefillPools();
        // A draw can still fail on an empty grid, because a corner shifted to -90 leaves no room
        // for the radius at the border. Such rounds are left out of the share.
        if (world.made.size() == before)
            continue;
        const cArenaWorld::cMade& m = world.made.back();
        ++kinds[m.id];
        EXPECT_FLOAT_EQ(std::fmod(m.spawn.position.x + 90.0f, 12.0f), 0.0f) << "shifted by -6";
    }
    const int total = kinds[cR107::kGm0111] + kinds[cR107::kGm0112];
    ASSERT_GT(total, 300);
    // The lookups for the total already put both ids in the map, so a size of 2 shows that no
    // third kind was made.
    EXPECT_EQ(kinds.size(), 2u);
    EXPECT_NEAR(kinds[cR107::kGm0112] / double(total), 0.25, 0.06);
}

TEST_F(R107, TheOfferTakesTheNearestObjectAheadBeyond15Units)
{
    Empty();
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    player.SetRotationMatrix(identity);
    player.RebuildInverseRotation();
    // Ahead is +z under the identity rotation. The expected object is about 30.1 units away, yet
    // three others are closer: one at 14.9 is under the minimum, one at 20 is behind, and one at
    // about 28.3 is 45 degrees off to the side. Taking simply the nearest would fail here.
    cGameObj* tooNear = Put(room->smallSlots[0], 0.0f, 0.0f, 14.9f);
    cGameObj* near = Put(room->smallSlots[1], 2.0f, 0.0f, 30.0f);
    cGameObj* farther = Put(room->mediumSlots[0], 0.0f, 0.0f, 40.0f);
    cGameObj* behind = Put(room->largeSlots[0], 0.0f, 0.0f, -20.0f);
    cGameObj* wide = Put(room->largeSlots[1], 20.0f, 0.0f, 20.0f);
    for (cGameObj* o : {tooNear, near, farther, behind, wide})
        o->SetRotationMatrix(identity);
    EXPECT_EQ(room->Offer(), near);
    ASSERT_EQ(player.offers.size(), 1u);
    EXPECT_EQ(player.offers[0], near);
    EXPECT_EQ(near->liftOffered, 1);
    EXPECT_EQ(world.lastMask, cR107::kOfferMask);

    // Not liftable, or too low: the next one.
    world.unliftable.insert(near);
    EXPECT_EQ(room->Offer(), farther);
    farther->Position().y = -35.0f;
    // A height of -35 lies inside the window of 40, so this refusal comes from a separate lower
    // limit on the object's height.
    EXPECT_EQ(room->FindOffer(10000.0f, 40.0f), nullptr);
    farther->Position().y = 0.0f;
    // Beyond 50 units only the second search finds it.
    farther->Position().z = 60.0f;
    // The first argument is a squared distance: 2500 is 50 units and 10000 is 100. The object at
    // 60 falls between the two searches.
    EXPECT_EQ(room->FindOffer(2500.0f, 20.0f), nullptr);
    EXPECT_EQ(room->Offer(), farther);
    // The height window: 25 up is found only with the window of 40.
    farther->Position() = D3DXVECTOR4(0.0f, 25.0f, 40.0f, 1.0f);
    // The squared distance is 40 * 40 + 25 * 25 = 2225, under 2500, so height alone rejects it
    // here.
    EXPECT_EQ(room->FindOffer(2500.0f, 20.0f), nullptr);
    EXPECT_EQ(room->FindOffer(10000.0f, 40.0f), farther);
    // The object's up axis along the sight line rejects it.
    farther->Position() = D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f);
    D3DXMATRIX tipped;
    D3DXMatrixRotationX(&tipped, 1.5707964f);
    farther->SetRotationMatrix(tipped);
    // Row 2 of the matrix is the object's up axis. After a quarter turn about x it points along
    // +z, the line of sight, so the dot product is about 1.
    ASSERT_GT(tipped._23, 0.7f);
    EXPECT_EQ(room->FindOffer(2500.0f, 20.0f), nullptr);
    D3DXMatrixRotationX(&tipped, 0.7f);
    farther->SetRotationMatrix(tipped);
    EXPECT_EQ(room->FindOffer(2500.0f, 20.0f), farther) << "up . direction = sin 0.7 < 0.7";
    farther->SetRotationMatrix(identity);
    // A wall within the first 15 units of the sight line rejects it; one
    // beyond does not.
    world.unliftable.clear();
    EXPECT_EQ(room->FindOffer(2500.0f, 20.0f), near);
    // The line to the nearest object runs from x = 0 to x = 2 over about 30 units, so it reaches x
    // = 1 after 15. It meets x = 0.5 within that stretch and x = 1.5 beyond it. The farther object
    // lies at x = 0, so its line crosses neither.
    world.wallX = 0.5f;
    EXPECT_EQ(room->FindOffer(2500.0f, 20.0f), farther);
    world.wallX = 1.5f;
    EXPECT_EQ(room->FindOffer(2500.0f, 20.0f), near);
}

TEST_F(R107, TheUpdateClearsRetiredSlotsAndRescuesALongFall)
{
    room->Start();
    cObj* crate = room->largeSlots[0].Get();
    ASSERT_NE(crate, nullptr);
    crate->Retire();
    // The test never clears this flag, so each Update sees the fall as still going on. The warp
    // must come on the 241st call and not before.
    player.longFall = 1;
    for (int f = 0; f < 240; ++f)
        room->Update();
    // The slot may be empty or already refilled by now, so the check only asks that it no longer
    // holds the retired crate.
    EXPECT_NE(room->largeSlots[0].Get(), crate);
    EXPECT_TRUE(player.warps.empty());
    room->Update();
    ASSERT_EQ(player.warps.size(), 1u);
    EXPECT_FLOAT_EQ(player.warps[0].position.x, 0.0f);
}

} // namespace
