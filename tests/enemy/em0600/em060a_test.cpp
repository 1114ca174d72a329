// em060a: thrown toward the centre it crosses the arena and lands on the
// far wall at 58.5; it rolls on that sphere after the player; its speed by
// difficulty; its life and crush box stop while the player is down, and it
// fades.

#include "enemy/em0600/Em0600World.h"

#include "enemy/em0600/em060a.h"
#include "hit/cAtHit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0600test::cEm0600World;

// Checks em060a's flight across the arena, its roll on the wall, its speed, its fade and its
// lifetime. Roller makes one and moves it to the given start, and the tests then count Update
// calls as frames. PostUpdate is added where the crush volume is read afterwards.
struct Em060aTest : ::testing::Test {
    cEm0600World world;
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(demodata::Em0600CompanionPack("em060a"), "em060a.dat"));
    }
    em060a* Roller(const D3DXVECTOR4& at)
    {
        em060a* r = AsEm060a(world.Make(em060a::kId, ObjSpawnInfo{}, false));
        if (r != nullptr) {
            r->Position() = at;
            r->UpdateMatrices();
        }
        return r;
    }
    // The arena's sphere is centred on the origin, so a point's length is its distance from the
    // centre. The w component is left out because it is 1 for a position and would skew the
    // result.
    static float Radius(const D3DXVECTOR4& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }
};

TEST_F(Em060aTest, ThrownTowardTheCentreItLandsOnTheFarWallAndRollsOnIt)
{
    cGameObj* player = world.Player(D3DXVECTOR4(30.0f, 0.0f, 40.0f, 1.0f));
    player->centre = player->Position();
    em060a* r = Roller(D3DXVECTOR4(0.0f, 0.0f, -40.0f, 1.0f));
    ASSERT_NE(r, nullptr);
    int frames = 0;
    while (r->landed == 0 && frames < 200) {
        r->Update();
        ++frames;
    }
    EXPECT_EQ(r->landed, 1);
    EXPECT_NEAR(r->Position().z, 58.5f, 1e-3f);
    EXPECT_NEAR(Radius(r->Position()), 58.5f, 1e-3f);
    // From z -40 to 58.5 is 98.5 units, so the flight covers about one unit a frame.
    EXPECT_EQ(frames, 100);
    for (int f = 0; f < 60; ++f) {
        r->Update();
        r->PostUpdate();
        // The radius is checked on every frame, not just at the end, so the test stops at the
        // first step that leaves the sphere.
        ASSERT_NEAR(Radius(r->Position()), 58.5f, 1e-2f) << f;
    }
    EXPECT_EQ(r->step, 5);
    EXPECT_EQ(r->CrushVolume()->attackType, 391);
    EXPECT_EQ(r->CrushVolume()->halfExtents.x, 4.0f);
    EXPECT_EQ(r->CrushVolume()->halfExtents.y, 0.5f);
    EXPECT_EQ(r->CrushVolume()->halfExtents.z, 4.0f);
    EXPECT_TRUE(r->IsAction(0, em060a::kActRoll));
}

TEST_F(Em060aTest, SpeedByDifficulty)
{
    struct cCase {
        int difficulty;
        float speed;
    };
    for (const cCase c : {cCase{0, 0.5f}, cCase{2, 0.5f}, cCase{3, 1.0f}, cCase{4, 1.0f}}) {
        gGameProgress.difficulty = c.difficulty;
        EXPECT_EQ(em060a::Speed(), c.speed) << c.difficulty;
    }
    // The difficulty is global and Speed reads it without an object, so it is set back to 2 for
    // the tests that follow.
    gGameProgress.difficulty = 2;
}

TEST_F(Em060aTest, APlayerDownStopsItsLifeAndCrushAndItFades)
{
    cGameObj* player = world.Player(D3DXVECTOR4(30.0f, 0.0f, 40.0f, 1.0f));
    em060a* r = Roller(D3DXVECTOR4(0.0f, 0.0f, -40.0f, 1.0f));
    ASSERT_NE(r, nullptr);
    for (int f = 0; f < 10; ++f)
        r->Update();
    // The life has already dropped below its full value here, which shows that it was counting;
    // only then does the equality after the player falls prove that it stopped.
    const float life = r->life;
    EXPECT_LT(life, em060a::kLife);
    player->hp = 0;
    // The volume is cleared first, so a nonzero attack type afterwards could only have been set
    // during the frame being tested.
    r->CrushVolume()->Reset();
    r->Update();
    r->PostUpdate();
    EXPECT_EQ(r->life, life);
    EXPECT_TRUE(r->IsAction(0, em060a::kActFade));
    EXPECT_EQ(r->CrushVolume()->attackType, 0);
    int frames = 0;
    while (!r->IsRetired() && frames < 400) {
        r->Update();
        ++frames;
    }
    EXPECT_EQ(r->faded, 1);
    // The update that started the fade ran before this count, so the 131 frames begin with the one
    // after it.
    EXPECT_EQ(frames, 131);
}

TEST_F(Em060aTest, ItsLifeEndsAfter300Frames)
{
    world.Player(D3DXVECTOR4(30.0f, 0.0f, 40.0f, 1.0f));
    em060a* r = Roller(D3DXVECTOR4(0.0f, 0.0f, -40.0f, 1.0f));
    ASSERT_NE(r, nullptr);
    int frames = 0;
    // The flight belongs to the roll action and uses up life too. From this start the crossing
    // takes about 100 frames, which leaves about 200 of the 300 for rolling on the wall.
    while (r->IsAction(0, em060a::kActRoll) && frames < 400) {
        r->Update();
        ++frames;
    }
    EXPECT_EQ(frames, 300);
}

} // namespace
