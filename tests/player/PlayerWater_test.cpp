// The player's water state from its ground material: shallow water, the
// water volume of a water area by depth, dry ground; and the footfall that
// the material then selects.

#include "PlayerFixture.h"
#include "hit/ColMeshManager.h"
#include "obj/ObjectSoundTable.h"

#include <gtest/gtest.h>

namespace {

// Checks how ground flags, standing state and the water line become the player's material, depth,
// depth class and surface point, and how footfall cues and the post-update depend on that result.
// Each case first places the player with deliberately stale water values, then runs the update and
// reads the fields. The cue table is shared by all tests here and holds its own index in each
// entry, so a returned cue tells which entry was picked.
ObjectSoundCue kCues[300] = {};

struct PlayerWaterTest : ::testing::Test {
    player_test::cPlayerWorld world;
    pl0000* p = nullptr;
    ObjectSoundTable table{0, "pl0010", kCues, 300};

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        for (int i = 0; i < 300; ++i)
            kCues[i].cue = i;
        InstallObjectSoundTables(&table, 1);
    }
    // The installed table is a member of the fixture, so it is withdrawn before the fixture is
    // destroyed.
    void TearDown() override { InstallObjectSoundTables(nullptr, 0); }

    // The player at height y on ground of the given surface flags, in a
    // water area up to waterTop when waterTop is given.
    void Stand(float y, std::uint32_t flags, int grounded, const float* waterTop)
    {
        p->Position() = D3DXVECTOR4(2.0f, y, -1.0f, 1.0f);
        p->mGroundQuery.Result().surfaceFlags = flags;
        p->groundFlag = static_cast<std::uint32_t>(grounded);
        p->mSliding = 0;
        p->areaKind = waterTop != nullptr ? cGameObj::kAreaWater : cGameObj::kAreaNone;
        p->waterHeight = waterTop != nullptr ? *waterTop : y;
        // Wrong on purpose: in water, 9 deep, class 3. A case that expects dry ground passes only
        // if the update really rewrites all three.
        p->mInWater = 1;
        p->mWaterDepth = 9.0f;
        p->mWaterDepthClass = 3;
    }
};

TEST_F(PlayerWaterTest, WaterWordsFollowTheGroundMaterial)
{
    // Marks a row without a water area; it is turned into a null pointer before Stand sees it.
    constexpr float kNone = -100.0f;
    struct Case {
        float y;
        std::uint32_t flags;
        int grounded;
        float waterTop;
        int material, inWater;
        float depth;
        int depthClass;
        float pointY;
        const char* what;
    };
    // Depth is the water line less the player's height: 5.0 - 4.25 = 0.75. Above 0.7 the class is
    // 2, above 1.5 it is 3, and both limits themselves still belong to the lower class. Inside a
    // volume the surface point lies on the water line; in shallow water it lies 0.2 above the
    // player, 1.0 giving 1.2.
    const Case cases[] = {
        {1.0f, 1u << 24, 1, kNone, 11, 1, 0.2f, 0, 1.2f, "shallow water: fixed depth, point raised"},
        {1.0f, 0x20000000u, 1, kNone, 11, 1, 0.2f, 0, 1.2f, "the shallow-water category"},
        {4.5f, 0, 1, 5.0f, 12, 1, 0.5f, 0, 5.0f, "a water volume, not deep"},
        {0.0f, 0, 1, 0.7f, 12, 1, 0.7f, 0, 0.7f, "0.7 is not above 0.7"},
        {4.25f, 2u << 24, 1, 5.0f, 12, 1, 0.75f, 2, 5.0f, "wading: the volume wins over the ground"},
        {0.0f, 0, 1, 1.5f, 12, 1, 1.5f, 2, 1.5f, "1.5 is not above 1.5"},
        {3.0f, 0, 0, 5.0f, 12, 1, 2.0f, 3, 5.0f, "deep, even off the ground"},
        {6.0f, 2u << 24, 1, 5.0f, 3, 0, 0.0f, 0, 6.0f, "above the water line: the ground"},
        {1.0f, 1u << 24, 0, kNone, 0, 0, 0.0f, 0, 1.0f, "shallow water counts only when standing"},
        {1.0f, 2u << 24, 1, kNone, 3, 0, 0.0f, 0, 1.0f, "dry ground"},
    };
    for (const Case& c : cases) {
        Stand(c.y, c.flags, c.grounded, c.waterTop == kNone ? nullptr : &c.waterTop);
        EXPECT_EQ(p->UpdateWaterState(), c.material) << c.what;
        EXPECT_EQ(p->groundSurface, c.material) << c.what;
        EXPECT_EQ(p->mInWater, c.inWater) << c.what;
        EXPECT_FLOAT_EQ(p->mWaterDepth, c.depth) << c.what;
        EXPECT_EQ(p->mWaterDepthClass, c.depthClass) << c.what;
        EXPECT_FLOAT_EQ(p->mWaterSurfacePoint.y, c.pointY) << c.what;
        // The surface point keeps the player's own x and z, the 2 and -1 set by Stand.
        EXPECT_FLOAT_EQ(p->mWaterSurfacePoint.x, 2.0f) << c.what;
        EXPECT_FLOAT_EQ(p->mWaterSurfacePoint.z, -1.0f) << c.what;
    }
}

// The footfall of a step reads the material the water state classified.
TEST_F(PlayerWaterTest, FootfallsTakeTheClassifiedRow)
{
    const float waterTop = 5.0f;
    struct Case {
        float y;
        std::uint32_t flags;
        const float* water;
        int entry, cue;
        const char* what;
    };
    // Entry 1 gives the cue after entry 0, 138 after 137. Both water rows stand on flags of 0,
    // which alone would give cue 20, so the depth class decides them.
    const Case cases[] = {
        {0.0f, 2u << 24, nullptr, 0, 137, "type 2 is material 3"},
        {0.0f, 2u << 24, nullptr, 1, 138, ""},
        {0.0f, 0x10000000u, nullptr, 0, 77, "the first category is material 10"},
        {0.0f, 0, nullptr, 0, 20, "plain ground is material 0"},
        {3.0f, 0, &waterTop, 0, 122, "deep water takes row 14"},
        {4.25f, 0, &waterTop, 0, 107, "wading takes row 13"},
    };
    for (const Case& c : cases) {
        Stand(c.y, c.flags, 1, c.water);
        // Has to run before the lookup, which uses the stored classification and not the new
        // ground flags.
        p->UpdateWaterState();
        EXPECT_EQ(p->MapSoundIndex(nullptr, c.entry), c.cue) << c.what;
    }
}

// The post-update classifies the ground the frame's collision left.
TEST_F(PlayerWaterTest, PostUpdateClassifiesTheGround)
{
    // Read before anything updates the player; -1 keeps "not yet classified" apart from plain
    // ground, which is material 0.
    EXPECT_EQ(p->groundSurface, -1) << "not classified before the first frame";
    Stand(0.0f, 7u << 24, 1, nullptr);
    p->PostUpdate();
    EXPECT_EQ(p->groundSurface, 6);
    EXPECT_EQ(p->mInWater, 0);
    // A second, different ground shows that each post-update classifies again instead of keeping
    // the first result.
    Stand(0.0f, 1u << 24, 1, nullptr);
    p->PostUpdate();
    EXPECT_EQ(p->groundSurface, 11);
    EXPECT_EQ(p->mInWater, 1);
}

} // namespace
