// Position-jump members read from our writer's bytes: member names by room,
// the spots, the first of two equal ids, more than 64 spots, every member
// that does not fit, and warps with and without a player.

#include "player/PosJumpTable.h"

#include "camera/CameraManager.h"
#include "fixtures/PosWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/Player.h"
#include "player/pl0000.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using fixtures::Bytes;
using fixtures::PosSpot;

// Indexes 0 and 2 share id 7 but carry values 11 and 13, so a lookup by id shows which of the two
// it took. The name at index 1 is 64 characters long and is expected back whole.
std::vector<PosSpot> Spots()
{
    return {
        {7, {1.0f, 2.0f, 3.0f}, {0.0f, 1.5f, 0.0f}, 11, "gate"},
        {9, {-4.0f, 0.0f, 8.0f}, {0.0f, -0.5f, 0.0f}, 12, std::string(64, 'x')},
        {7, {5.0f, 5.0f, 5.0f}, {0.0f, 0.0f, 0.0f}, 13, "second gate"},
    };
}

// Rooms from 0x100 up lose their last hex digit, so 0x12b reads r120 and 0xf0f reads rf00, while
// rooms below 0x100 keep it, so 0xff stays r0ff.
TEST(PosJumpTable, MemberNamesUseTheAreaRoomsFile)
{
    struct cCase {
        int room;
        const char* name;
    };
    const cCase cases[] = {{0x12b, "posjump.dat\\r120.pos"}, {0x28, "posjump.dat\\r028.pos"},
                           {0x3, "posjump.dat\\r003.pos"},   {0x5a0, "posjump.dat\\r5a0.pos"},
                           {0xf0f, "posjump.dat\\rf00.pos"}, {0xff, "posjump.dat\\r0ff.pos"}};
    for (const cCase& c : cases) {
        char name[PosJumpTable::kMemberNameSize];
        PosJumpTable::MemberName(c.room, name, sizeof name);
        EXPECT_STREQ(name, c.name) << std::hex << c.room;
    }
}

TEST(PosJumpTable, SpotsAreReadByIndexAndTheFirstIdWins)
{
    const Bytes file = fixtures::PosFile(Spots());
    PosJumpTable t;
    ASSERT_TRUE(t.Set(file.data(), file.size()));
    EXPECT_EQ(t.Count(), 3u);
    D3DXVECTOR4 p, a;
    std::uint32_t value = 0;
    // Value 11 identifies the spot at index 0; a search that ran on to the last match would return
    // 13 and x = 5.
    ASSERT_EQ(t.FindEntry(7, &p, &a, &value), 1);
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.w, 1.0f);
    EXPECT_EQ(a.y, 1.5f);
    EXPECT_EQ(value, 11u);
    EXPECT_EQ(t.FindEntry(8, &p, &a, &value), 0);
    t.GetEntry(1, &p, &a);
    EXPECT_EQ(p.z, 8.0f);
    EXPECT_EQ(a.y, -0.5f);
    // The value 99 is a marker: index 3 equals the count, so GetEntry must return without writing
    // to its outputs.
    p.x = 99.0f;
    t.GetEntry(3, &p, &a);
    EXPECT_EQ(p.x, 99.0f);
    EXPECT_EQ(t.Name(0), "gate");
    EXPECT_EQ(t.Name(1), std::string(64, 'x'));
    EXPECT_EQ(t.Name(3), "");
}

TEST(PosJumpTable, SpotsPastTheSixtyFourthHaveNoNameButStayReachable)
{
    std::vector<PosSpot> spots(70);
    for (std::uint32_t i = 0; i < 70; ++i) {
        spots[i].id = 100 + i;
        spots[i].position[0] = static_cast<float>(i);
        spots[i].name = "spot";
    }
    const Bytes file = fixtures::PosFile(spots);
    PosJumpTable t;
    ASSERT_TRUE(t.Set(file.data(), file.size()));
    EXPECT_EQ(t.Name(63), "spot");
    EXPECT_EQ(t.Name(64), "");
    D3DXVECTOR4 p;
    // Id 169 is 100 + 69, the last of the 70 spots, so the search by id has to run past the 64
    // named ones. Null outputs are allowed for what the caller doesn't want.
    ASSERT_EQ(t.FindEntry(169, &p, nullptr, nullptr), 1);
    EXPECT_EQ(p.x, 69.0f);
}

TEST(PosJumpTable, MembersThatDoNotFitLeaveTheTableEmpty)
{
    const Bytes good = fixtures::PosFile(Spots());
    struct cCase {
        const char* name;
        Bytes bytes;
        bool ok;
        std::uint32_t count;
    };
    // The first four bytes hold the count, so the cuts at 4 and 3 bytes fall just after it and
    // inside it. For spots of 96 bytes, 0x2AAAAAAB * 96 is 0x1000000020, which leaves 32 in 32
    // bits: a size check in 32-bit arithmetic would let that count through. Surplus bytes at the
    // end are accepted.
    const cCase cases[] = {
        {"whole", good, true, 3},
        {"empty member", fixtures::PosFile({}), true, 0},
        {"one byte short", Bytes(good.begin(), good.end() - 1), false, 0},
        {"count only", Bytes(good.begin(), good.begin() + 4), false, 0},
        {"no count", Bytes(good.begin(), good.begin() + 3), false, 0},
        {"nothing", Bytes(), false, 0},
        {"huge count", fixtures::PosFileClaiming(0xFFFFFFFFu, Spots()), false, 0},
        {"count wrapping 32 bits", fixtures::PosFileClaiming(0x2AAAAAABu, Spots()), false, 0},
        {"extra bytes after", [&] { Bytes b = good; b.resize(b.size() + 10); return b; }(), true, 3},
    };
    for (const cCase& c : cases) {
        PosJumpTable t;
        // The table is filled first, so a count of 0 after a refused member shows that Set drops
        // the old spots as well as returning false.
        ASSERT_TRUE(t.Set(good.data(), good.size()));
        // An exact-size copy, so a read past the member is caught.
        const Bytes bytes = c.bytes;
        EXPECT_EQ(t.Set(bytes.empty() ? nullptr : bytes.data(), bytes.size()), c.ok) << c.name;
        EXPECT_EQ(t.Count(), c.count) << c.name;
        PosJumpSpot s;
        // Index 3 is one past the largest count here, so each case also checks a refused read.
        for (std::uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(t.Read(i, &s), i < c.count) << c.name;
        EXPECT_EQ(t.FindEntry(7, nullptr, nullptr, nullptr), c.count > 0 ? 1 : 0) << c.name;
    }
}

// A warp that resets the camera turns the main camera behind the player
// (and makes the player its target): the test puts it back as it found it,
// for the tests after it that steer by its view.
struct PosJumpWarpTest : ::testing::Test {
    Hw::cHeapSystem heap;
    pl0000* player = nullptr;
    // Copied when the fixture is constructed, which is before SetUp and before a warp can turn the
    // camera.
    cCamera savedCamera = CameraManager::MainCamera();
    void SetUp() override
    {
        ASSERT_EQ(heap.Create(64 << 20), 1);
        gPlayer = nullptr;
    }
    void TearDown() override
    {
        // The camera and gPlayer are put back before the player goes, and the heap is destroyed
        // last because the player was allocated from it. The player is still null when a test
        // stops before creating it.
        CameraManager::MainCamera() = savedCamera;
        gPlayer = nullptr;
        if (player != nullptr)
            player->Destroy(true);
        heap.Destroy();
    }
};

TEST_F(PosJumpWarpTest, WarpsPutThePlayerOnTheSpotInIdle)
{
    std::vector<PosSpot> spots = Spots();
    // These two ids exist, so a refusal of them comes from the non-finite position or angle and
    // not from a failed search.
    spots.push_back({20, {NAN, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0, "bad"});
    spots.push_back({21, {0.0f, 0.0f, 0.0f}, {0.0f, INFINITY, 0.0f}, 0, "bad angle"});
    const Bytes file = fixtures::PosFile(spots);
    PosJumpTable t;
    ASSERT_TRUE(t.Set(file.data(), file.size()));
    EXPECT_EQ(t.WarpPlayer(7, 0), 0);  // no player
    player = ObjNew<pl0000>(&heap);
    ASSERT_NE(player, nullptr);
    gPlayer = player;
    // Action 30 at step 2 is a recognisable state: the three refused warps below must leave it as
    // it is, and the accepted one must replace it with action 0, step 0.
    player->SetAction(0, 30, 2, 0);
    EXPECT_EQ(t.WarpPlayer(8, 0), 0);
    EXPECT_EQ(t.WarpPlayer(20, 0), 0);
    EXPECT_EQ(t.WarpPlayer(21, 0), 0);
    EXPECT_TRUE(player->IsActionStep(0, 30, 2));
    EXPECT_EQ(t.WarpPlayer(7, 0), 1);
    EXPECT_TRUE(player->IsActionStep(0, 0, 0));
    EXPECT_EQ(player->Position().x, 1.0f);
    EXPECT_EQ(player->Angles().y, 1.5f);
    t.WarpToIndex(1);
    EXPECT_EQ(player->Position().z, 8.0f);
    // The table holds five spots, so index 9 is out of range and the player stays at z = 8 from
    // the warp before.
    t.WarpToIndex(9);
    EXPECT_EQ(player->Position().z, 8.0f);
    t.Clear();
    EXPECT_EQ(t.WarpPlayer(7, 0), 0);
}

} // namespace
