// The em0040's moves out of sight: the vanish's end (the travel, or the
// silent removal once dismissed), the travel's arrival rules in their
// order, the glide and the hidden frame, the spawn entry's wait, the up
// turn that the straight-back travel skips, the ambush's sinking under the
// player and its rise into the fall, and the reappearance's end.

#include "enemy/em0040/Em0040World.h"

#include "fixtures/motion/MotWriter.h"
#include "model/node/cModelNode.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0040test::At;
using em0040test::cArmouredWorld;

// Short motions (3 frames, once) for the vanish, the reappearance and the
// ambush's sinking, and the ambush's effects.
std::vector<fixtures::DatMember> WarpMembers()
{
    fixtures::MotSpec m;
    m.frameCount = 3;
    const fixtures::Bytes mot = fixtures::WriteMot(m);
    // The bank with the ambush's sinking and rising effects.
    return {{"em0040_030.mot", "mot", mot},
            {"em0040_031.mot", "mot", mot},
            {"em0040_309.mot", "mot", mot},
            em0040test::EffectBank({0, 1, 2, 20, 21})};
}

class Em0040WarpTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        player = world.Player(At(0.0f, 0.0f));
        ASSERT_NE(player, nullptr);
    }
    em0040* In(int action, int step, int parameter, const D3DXVECTOR4& at = At(0.0f, 4.0f, 4.0f))
    {
        return world.EnemyIn(action, step, parameter, at);
    }
    // Runs an action's body until it leaves the action, at most n frames.
    static int FramesIn(em0040& e, int action, int n)
    {
        int frames = 0;
        while (e.IsAction(0, action) && frames < n) {
            e.ResetFrame();
            (e.*em0040::ActionExecTable[action])();
            ++frames;
        }
        return frames;
    }
    cArmouredWorld world{WarpMembers()};
    cGameObj* player = nullptr;
};

TEST_F(Em0040WarpTest, TheVanishTravelsOnOrIsRemovedWhenDismissed)
{
    for (const std::int32_t stay : {1, 0}) {
        SCOPED_TRACE(stay);
        em0040* e = In(em0040::kActVanish, 0, 0);
        ASSERT_NE(e, nullptr);
        e->stayInBattle = stay;
        e->warpPos = At(99.0f, 99.0f);
        EXPECT_LT(FramesIn(*e, em0040::kActVanish, 10), 10);
        if (stay != 0) {
            EXPECT_TRUE(e->IsActionStep(0, em0040::kActWarpTravel, 2));
            EXPECT_EQ(e->parameter, 1);
            // A new point within reach of the player.
            EXPECT_LT(std::fabs(e->warpPos.x), 7.0f);
            EXPECT_LT(std::fabs(e->warpPos.z), 7.0f);
        } else {
            EXPECT_TRUE(e->IsAction(0, em0040::kActVanishDeath));
        }
        EXPECT_EQ(e->gravityOn, 0);
    }
}

TEST_F(Em0040WarpTest, TheArrivalRulesInTheirOrder)
{
    struct cCase {
        int parameter;
        std::int32_t returning;
        float distSq;
        std::int32_t ground;
        float height;
        bool playerAway;
        int action, step, nextParameter;
        std::int32_t returningAfter;
    };
    constexpr int kTravel = em0040::kActWarpTravel, kShow = em0040::kActReappear;
    const cCase cases[] = {
        // Straight back, or already returning home: shows itself, even away.
        {3, 0, 4.0f, 0, 4.0f, true, kShow, 0, 0, 0},
        {1, 1, 400.0f, 0, 4.0f, true, kShow, 0, 0, 1},
        // The player left the home area: around home from now on.
        {0, 0, 4.0f, 1, 0.0f, true, kTravel, 2, 1, 1},
        {2, 0, 4.0f, 1, 0.0f, true, kTravel, 2, 1, 1},
        // The spawn wander picks a point around itself; near itself shows.
        {0, 0, 4.0f, 1, 0.0f, false, kTravel, 2, 2, 0},
        {2, 0, 4.0f, 0, 4.0f, false, kShow, 0, 0, 0},
        // Near the player: too far picks again; on the ground, or ground
        // within a unit below, shows; in the air picks again.
        {1, 0, 101.0f, 1, 0.0f, false, kTravel, 2, 1, 0},
        {1, 0, 4.0f, 1, 4.0f, false, kShow, 0, 0, 0},
        {1, 0, 4.0f, 0, 0.5f, false, kShow, 0, 0, 0},
        {1, 0, 4.0f, 0, 4.0f, false, kTravel, 2, 1, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "p" << c.parameter << " r" << c.returning << " d" << c.distSq << " g"
                                        << c.ground << " h" << c.height << " away" << c.playerAway);
        player->Position() = player->centre = c.playerAway ? At(500.0f, 0.0f) : At(0.0f, 0.0f);
        em0040* e = In(kTravel, 3, c.parameter, D3DXVECTOR4(2.0f, c.height, 2.0f, 1.0f));
        ASSERT_NE(e, nullptr);
        e->warpPos = e->Position();
        e->workTimer = 0.0f;
        e->returningHome = c.returning;
        e->playerDistSq = c.distSq;
        e->groundFlag = c.ground;
        e->ActWarpTravel();
        EXPECT_TRUE(e->IsActionStep(0, c.action, c.step));
        if (c.action == kTravel) {
            EXPECT_EQ(e->parameter, c.nextParameter);
        }
        EXPECT_EQ(e->returningHome, c.returningAfter);
    }
}

TEST_F(Em0040WarpTest, TheTravelGlidesHiddenAndTurnsItsUpUnlessStraightBack)
{
    // The player stands on a wall: its up is the world's x axis.
    const D3DXMATRIX wall(0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    player->ApplyRotationMatrix(wall);
    for (const int parameter : {1, 3}) {
        SCOPED_TRACE(parameter);
        em0040* e = In(em0040::kActWarpTravel, 3, parameter);
        ASSERT_NE(e, nullptr);
        e->warpPos = At(10.0f, 4.0f);
        const cModelNode* bone = e->GetBone(0);
        ASSERT_NE(bone, nullptr);
        const D3DXVECTOR4 pivot(bone->world._41, bone->world._42, bone->world._43, 1.0f);
        const D3DXVECTOR4 start = e->Position();
        e->ResetFrame();
        e->ActWarpTravel();
        // 8 % of the way; the turn of its up swings the body about bone 0.
        const D3DXVECTOR4 glided = start + (e->warpPos - start) * 0.08f;
        EXPECT_FLOAT_EQ(glided.x, 0.8f);
        const auto dist = [&](const D3DXVECTOR4& a) {
            const D3DXVECTOR4 d = a - pivot;
            return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        };
        if (parameter == 3)
            EXPECT_FLOAT_EQ(e->Position().x, 0.8f);
        else
            EXPECT_NEAR(dist(e->Position()), dist(glided), 1e-4f);
        EXPECT_EQ(e->IsActive(), 0);
        EXPECT_EQ(e->flags.load() & (cObj::kFlagTargetable | cObj::kFlagBodyPush | cObj::kFlagBackground), 0u);
        EXPECT_EQ(e->noDamageTimer, 2.0f);
        EXPECT_EQ(e->gravityOn, 0);
        // Up toward the player's by at most 30 degrees, or not at all.
        const float upY = e->RotationMatrix()._22;
        if (parameter == 3)
            EXPECT_FLOAT_EQ(upY, 1.0f);
        else
            EXPECT_LT(upY, 0.999f);
        EXPECT_GE(upY, std::cos(0.5235988f) - 1e-4f);
    }
}

TEST_F(Em0040WarpTest, TheSpawnEntrySinksAUnitAndWaitsThirtyFramesAtThePoint)
{
    em0040* e = In(em0040::kActWarpTravel, 0, 0);
    ASSERT_NE(e, nullptr);
    e->ResetFrame();
    e->ActWarpTravel();
    EXPECT_FLOAT_EQ(e->warpPos.y, 4.0f);
    EXPECT_NEAR(e->Position().y, 3.08f, 1e-5f);
    EXPECT_TRUE(e->IsActionStep(0, em0040::kActWarpTravel, 1));
    // 30 frames counted from its coming within 0.3 units, then the wander.
    int frames = 0;
    while (e->step == 1 && frames < 60) {
        e->ResetFrame();
        e->ActWarpTravel();
        ++frames;
    }
    EXPECT_GE(frames, 30);
    EXPECT_LT(frames, 60);
    EXPECT_TRUE(e->IsActionStep(0, em0040::kActWarpTravel, 2));
    EXPECT_EQ(e->parameter, 2);
}

TEST_F(Em0040WarpTest, TheAmbushSinksUnderThePlayerOrWhereItWas)
{
    struct cCase {
        float playerHeight;
        float x, y, z;
    };
    // On the floor it comes up under the player; with no ground within ten
    // units below the player it rises where it sank.
    for (const cCase& c : {cCase{0.0f, 3.0f, 0.0f, -2.0f}, cCase{30.0f, 6.0f, 4.0f, 6.0f}}) {
        SCOPED_TRACE(c.playerHeight);
        player->Position() = player->centre = D3DXVECTOR4(3.0f, c.playerHeight, -2.0f, 1.0f);
        em0040* e = In(17, 2, 0, D3DXVECTOR4(6.0f, 4.0f, 6.0f, 1.0f));
        ASSERT_NE(e, nullptr);
        e->ResetFrame();
        e->ActAmbushStrike();
        EXPECT_NEAR(e->Position().x, c.x, 1e-4f);
        EXPECT_NEAR(e->Position().y, c.y, 1e-4f);
        EXPECT_NEAR(e->Position().z, c.z, 1e-4f);
        EXPECT_EQ(e->step, 3);
        EXPECT_EQ(e->IsActive(), 0);
        EXPECT_EQ(e->noDamageTimer, 2.0f);
        // Hidden for 30 frames, then the rise and the fall.
        int hidden = 1;
        while (e->step == 3 && hidden < 40) {
            e->ResetFrame();
            e->ActAmbushStrike();
            ++hidden;
        }
        EXPECT_EQ(hidden, 30);
        EXPECT_LT(FramesIn(*e, 17, 200), 200);
        EXPECT_TRUE(e->IsAction(0, em0040::kActFall));
    }
}

// The ambush's body effects ride the kept handle (a later motion without
// flag 0x20 leaves them); the placement's entry at step 4 keeps the hard
// word as it was and waits a frame before its motion runs.
TEST_F(Em0040WarpTest, TheAmbushEffectsStayAndThePlacedRiseKeepsItsHardWord)
{
    ASSERT_NE(world.Make(em004f::kId, ObjSpawnInfo{}, false), nullptr) << "the family's bank";
    const int difficulty = gGameProgress.difficulty;
    gGameProgress.difficulty = 0;
    em0040* e = In(17, 0, 0);
    ASSERT_NE(e, nullptr);
    e->ActAmbushStrike();
    EXPECT_GE(e->motionEffects.effectA.Count(), 1);
    EXPECT_EQ(e->motionEffects.effectC.Count(), 0);
    e->PlayMotion(0x30a, 0.0f);
    EXPECT_GE(e->motionEffects.effectA.Count(), 1) << "the sinking's effect stays";

    gGameProgress.difficulty = 3;
    em0040* placed = In(17, 4, 0);
    ASSERT_NE(placed, nullptr);
    placed->hardVariant = 0;
    placed->ActAmbushStrike();
    EXPECT_EQ(placed->hardVariant, 0);
    EXPECT_EQ(placed->step, 5);
    EXPECT_EQ(placed->motion.GetFrame(), 0.0f);
    EXPECT_GE(placed->motionEffects.effectA.Count(), 1);
    gGameProgress.difficulty = difficulty;
}

TEST_F(Em0040WarpTest, TheReappearanceEndsInTheIdleOrTheRunningStun)
{
    for (const float stun : {0.0f, 50.0f}) {
        SCOPED_TRACE(stun);
        em0040* e = In(em0040::kActReappear, 0, 0);
        ASSERT_NE(e, nullptr);
        e->stunTimer = stun;
        EXPECT_LT(FramesIn(*e, em0040::kActReappear, 10), 10);
        EXPECT_TRUE(e->IsAction(0, stun > 0.0f ? em0040::kActStunned : em0040::kActIdle));
    }
}

} // namespace
