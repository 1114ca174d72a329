// The em0070's idle, walk and turn: what idle's Check starts from the
// player's place, the turn motion's rotation scaled to the heading and its
// end in the choice or idle, the walk's turn weight and its stop inside the
// spacing radius; the fall's landings and the jump's rise.

#include "enemy/em0070/Em0070World.h"

#include "gimmick/base/GimmickTestPlayer.h"
#include "hw/debug/HwDebug.h"
#include "model/cMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using em0070test::At;
using em0070test::cEm0070World;

class Em0070MovesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packReady); }

    // An em0070 facing +z at the origin in the action, the player at the
    // point (none when null), measured.
    em0070* InAction(std::int32_t action, const D3DXVECTOR4* player)
    {
        em0070* e = world.Enemy(em0070::kFirstId);
        if (e == nullptr)
            return nullptr;
        gPlayer = nullptr;
        if (player != nullptr && world.Player(*player) == nullptr)
            return nullptr;
        e->SetAction(cObj::kModeNormal, action, 0, 0);
        e->MeasurePlayer();
        return e;
    }

    cEm0070World world;
};

TEST_F(Em0070MovesTest, IdleStartsTheMoveByThePlayersPlace)
{
    struct Case {
        const char* name;
        bool player;
        D3DXVECTOR4 at;
        int playerHp;
        int action;
    };
    const Case cases[] = {
        {"no player: stays", false, At(0, 0, 20), 100, 5},
        {"a dead player: stays", true, At(0, 0, 20), 0, 5},
        {"far ahead: walks", true, At(0, 0, 20), 100, 6},
        {"far behind: turns", true, At(0, 0, -20), 100, 7},
        // The choice starts its first approach, the slash (15).
        {"near ahead: the choice, not the walk", true, At(0, 0, 3.1f), 100, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = InAction(em0070::kDefaultAction, c.player ? &c.at : nullptr);
        ASSERT_NE(e, nullptr);
        if (gPlayer != nullptr)
            gPlayer->hp = c.playerHp;
        e->closeRange = 0;
        e->rangedWait = 10.0f;
        e->RunAction();
        EXPECT_EQ(e->action, c.action);
        const bool near = c.player && c.playerHp > 0 && c.at.z > 0.0f && c.at.z < 4.0f;
        EXPECT_EQ(e->closeRange, near ? 1 : 0) << "the choice ran";
        e->Retire();
    }
}

// A 45-degree heading plays the 90-degree motion at half its rotation; at
// the motion's end a player the choice has nothing for leaves it idle.
TEST_F(Em0070MovesTest, TheTurnScalesTheNinetyDegreeMotionToTheHeading)
{
    struct Case {
        const char* name;
        float degrees;
        float scale;
    };
    const Case cases[] = {{"45 right", 45.0f, 0.5f}, {"90 left", -90.0f, 1.0f}, {"135 right", 135.0f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float r = c.degrees * 3.1415927f / 180.0f;
        const D3DXVECTOR4 at = At(30.0f * std::sin(r), 0, 30.0f * std::cos(r));
        em0070* e = InAction(7, &at);
        ASSERT_NE(e, nullptr);
        e->RunAction();
        EXPECT_EQ(e->step, 1);
        EXPECT_NEAR(e->actionTimer, c.scale, 1e-3f);
        int frames = 0;
        while (e->action == 7 && e->step == 1 && frames < 200) {
            e->RunAction();
            ++frames;
        }
        EXPECT_LT(frames, 200) << "the motion ends";
        EXPECT_EQ(e->action, 5) << "facing the player, the choice has nothing";
        EXPECT_LT(std::fabs(e->PlayerHeading()), 0.1f) << "the demo's quarter turn, scaled, faces it (its last frame short)";
        e->Retire();
    }
}

TEST_F(Em0070MovesTest, TheWalkTurnsItsLayersTowardThePlayerAndStopsInsideTheSpacing)
{
    struct Case {
        const char* name;
        float degrees;
        float blend;
    };
    const Case cases[] = {{"ahead", 0.0f, 0.0f}, {"10 right", 10.0f, 1.0f / 3.0f}, {"60 left", -60.0f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float r = c.degrees * 3.1415927f / 180.0f;
        const D3DXVECTOR4 at = At(4.0f * std::sin(r), 0, 4.0f * std::cos(r));
        em0070* e = InAction(6, &at);
        ASSERT_NE(e, nullptr);
        e->RunAction();
        EXPECT_EQ(e->step, 1);
        EXPECT_NEAR(e->turnBlend, c.blend, 1e-3f);
        ASSERT_NE(e->turnLayerA, nullptr);
        ASSERT_NE(e->turnLayerB, nullptr);
        EXPECT_NEAR(e->turnLayerA->weight, c.blend < 0.0f ? -c.blend : 0.0f, 1e-3f);
        EXPECT_NEAR(e->turnLayerB->weight, c.blend > 0.0f ? c.blend : 0.0f, 1e-3f);
        EXPECT_EQ(e->actionTimer2, 60.0f - e->timeScale);
        EXPECT_EQ(e->action, 6);
        gPlayer->Position() = gPlayer->centre = At(0, 0, 1);
        e->MeasurePlayer();
        e->RunAction();
        EXPECT_NE(e->action, 6) << "inside the spacing radius";
        e->Retire();
    }
}

// The fall's Check from step 1: down on the ground lands (the jump's
// landing with motionSet 3, keeping the yaw), faster than gravity x 180
// warps out, else it keeps falling.
TEST_F(Em0070MovesTest, TheFallLandsOrWarpsOutBySpeedAndGround)
{
    struct Case {
        const char* name;
        float vy;
        int ground, motionSet;
        int action, step, parameter;
    };
    const Case cases[] = {
        {"down on the ground", -0.1f, 1, 0, 9, 0, 2},
        {"motionSet 3: the jump's landing", -0.1f, 1, 3, 10, 4, 0},
        {"rising on the ground", 0.1f, 1, 0, 8, 1, 2},
        {"fast in the air", -1.9f, 0, 0, 3, 0, 0},
        {"slow in the air", -1.0f, 0, 0, 8, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = InAction(8, nullptr);
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, 8, 1, 2);
        e->Angles().y = 0.7f;
        e->velocity.y = c.vy;
        e->groundFlag = static_cast<std::uint32_t>(c.ground);
        e->motionSet = c.motionSet;
        e->gravity = 0.01f;
        (e->*em0070::ActionCheckTable[8])();
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->step, c.step);
        EXPECT_EQ(e->parameter, c.parameter);
        if (c.action == 10) {
            EXPECT_FLOAT_EQ(e->savedYaw, 0.7f);
        }
        e->Retire();
    }
}

// The jump's rise: gravity x 45, or with motionSet 3 the doubled gravity
// x 20; then the air step.
TEST_F(Em0070MovesTest, TheJumpRisesByItsMotionSet)
{
    for (const int set : {0, 3}) {
        SCOPED_TRACE(set);
        em0070* e = InAction(10, nullptr);
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, 10, 2, 0);
        e->motionSet = set;
        e->gravity = 0.01f;
        e->RunAction();
        EXPECT_FLOAT_EQ(e->velocity.y, set == 3 ? 0.4f : 0.45f);
        EXPECT_EQ(e->step, 3);
        e->Retire();
    }
}

// The give-up for the warp out: far away, blocked from view with the
// player well above, or on a surface turned over; never while going home.
TEST_F(Em0070MovesTest, TheTurnAroundGivesUpOnAFarOrUnreachablePlayer)
{
    struct Case {
        const char* name;
        D3DXVECTOR4 player;
        float blocked;
        bool upsideDown;
        int returning;
        int started;
    };
    const Case cases[] = {
        {"near and level", At(0, 0, 5), 0.0f, false, 0, 0},
        {"beyond 40", At(0, 0, 41), 0.0f, false, 0, 1},
        {"beyond 40, going home", At(0, 0, 41), 0.0f, false, 1, 0},
        {"blocked, 8 above", At(0, 8, 5), 121.0f, false, 0, 1},
        {"blocked, level", At(0, 0, 5), 121.0f, false, 0, 0},
        {"blocked 120 frames only, 8 above", At(0, 8, 5), 120.0f, false, 0, 0},
        {"on a surface turned over", At(0, 0, 5), 0.0f, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = InAction(em0070::kDefaultAction, nullptr);
        ASSERT_NE(e, nullptr);
        cGimmickTestPlayer player;
        player.Position() = player.centre = c.player;
        player.hp = 100;
        D3DXMATRIX turn;
        D3DXMatrixRotationX(&turn, c.upsideDown ? 3.1415927f : 0.0f);
        player.SetRotationMatrix(turn);
        gPlayer = &player;
        e->MeasurePlayer();
        e->blockedTime = c.blocked;
        e->returning = c.returning;
        EXPECT_EQ(e->CheckTurnAround(), c.started);
        EXPECT_EQ(e->action, c.started != 0 ? 3 : 5);
        gPlayer = nullptr;
        e->Retire();
    }
}

// The entrances end in idle, B with parameter 1 in its rush (15) and C
// on a stunned body in the stun (37), whose entries the log names. B
// clears `entering` at its end.
TEST_F(Em0070MovesTest, TheEntrancesEndWhereTheirParametersSay)
{
    struct Case {
        const char* name;
        int action, parameter;
        float stun;
        int next;
    };
    const Case cases[] = {
        {"A", 0, 0, 0.0f, 5}, {"B", 1, 0, 0.0f, 5}, {"B, the rush", 1, 1, 0.0f, 15},
        {"C", 2, 0, 0.0f, 5}, {"C, stunned", 2, 0, 50.0f, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = InAction(c.action, nullptr);
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, c.action, 0, c.parameter);
        std::fill(std::begin(e->enteredActions), std::end(e->enteredActions), 0u);
        e->entering = 1;
        Hw::cDebugCapture log;
        int frames = 0;
        while (e->action == c.action && frames < 100) {
            e->stunTimer = c.stun;
            e->RunAction();
            ++frames;
        }
        EXPECT_GT(frames, 2) << "the motion played";
        EXPECT_EQ(e->action, c.next);
        e->RunAction();
        char entered[48];
        std::snprintf(entered, sizeof entered, "] #%d action %d\n", static_cast<int>(e->serial), c.next);
        EXPECT_TRUE(log.Contains(entered)) << log.Text();
        EXPECT_FALSE(log.Contains("is not built")) << log.Text();
        if (c.action == 1) {
            EXPECT_EQ(e->entering, 0);
        }
        e->Retire();
    }
}

// The warp in once at its point and settled: where the parameter and the
// player send it (again near home, again near the player, or entrance C);
// before that it closes on the point by 0.08 of the gap a frame.
TEST_F(Em0070MovesTest, TheWarpInComesBackOrHandsOverToEntranceC)
{
    struct Case {
        const char* name;
        int parameter, returning;
        D3DXVECTOR4 player;
        float timer;
        int action, step, parameterAfter;
    };
    const Case cases[] = {
        {"first arrival: near home", 0, 0, At(0, 0, 5), 0.0f, 4, 2, 2},
        {"the player beyond 10: near the player", 1, 0, At(0, 0, 15), 0.0f, 4, 2, 1},
        {"the player near, on the ground: entrance C", 1, 0, At(0, 0, 5), 0.0f, 2, 0, 0},
        {"near home: entrance C", 2, 0, At(0, 0, 15), 0.0f, 2, 0, 0},
        {"going home: entrance C", 0, 1, At(0, 0, 5), 0.0f, 2, 0, 0},
        {"still settling", 1, 0, At(0, 0, 15), 30.0f, 4, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = InAction(4, &c.player);
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, 4, 3, c.parameter);
        e->groundFlag = 1;
        e->returning = c.returning;
        e->homePoint = At(0, 0, -2);
        e->actionPoint = e->Position();
        e->actionTimer = c.timer;
        e->RunAction();
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->step, c.step);
        EXPECT_EQ(e->parameter, c.parameterAfter);
        if (c.action == 4 && c.step == 2) {
            // The warp point: within 6 (each way) of home on the first
            // arrival, of the player beyond 10 after.
            const D3DXVECTOR4 centre = c.parameterAfter == 2 ? At(0, 0, -2) : c.player;
            EXPECT_LE(std::fabs(e->actionPoint.x - centre.x), 6.0f + 1e-4f);
            EXPECT_LE(std::fabs(e->actionPoint.z - centre.z), 6.0f + 1e-4f);
            EXPECT_GT(std::fabs(e->actionPoint.z - (c.parameterAfter == 2 ? c.player.z : -2.0f)), 0.0f);
        }
        e->Retire();
    }
    em0070* e = InAction(4, nullptr);
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, 4, 3, 1);
    const D3DXVECTOR4 from = e->Position();
    e->actionPoint = from + At(0, 0, 10) - At(0, 0, 0);
    e->RunAction();
    EXPECT_NEAR(e->Position().z - from.z, 0.8f, 1e-4f);
    EXPECT_EQ(e->action, 4);
}

} // namespace
