// The em0050's action bodies on its demo packs (a motion the pack lacks
// ends in the frame it starts): the two tables against the action list;
// the quarter turn's limits, the turns ending face to face, the side
// dash's one step, the dash advance's follow-ups, the charge's cycles and its hit, the fall's warp, the warp
// strike without volumes, the hit side at 45 degrees, the launches and
// falls under slow motion, the hazard fall's damage, the death counted in
// slow motion, the timed state kept by accessory 7, the place before a
// player facing a wall, the actions nothing starts and the finisher's last
// blow; on sequences with bit-6 windows the dash's lock-off, one shot, the
// beam's marks and the appearance without events; on the running game's
// fighting motions the rides' phases, their last blow and the jump strike.

#include "enemy/em0050/Em0050World.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "gimmick/base/GimmickTestPlayer.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/PlayerRecord.h"
#include "obj/ObjPlayerHooks.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using em0050test::At;
using em0050test::cArmourWorld;
using E = em0050;

class Em0050ActionsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packsReady); }
    // An enemy at (0, 0, z) facing +z, the player at (px, 0, pz).
    em0050* Facing(float px, float pz, float z = 0.0f)
    {
        player = world.Player(At(px, 0.0f, pz));
        em0050* e = world.Armoured(At(0.0f, 0.0f, z), 4);
        if (e == nullptr || player == nullptr)
            return nullptr;
        e->UpdatePlayerRange();
        e->noDamageTimer = 0.0f;
        return e;
    }
    static void Frame(em0050& e)
    {
        e.timeScale = 1.0f;
        e.RunAction();
    }
    static bool Plays(const em0050& e, const char* suffix)
    {
        char path[48];
        std::snprintf(path, sizeof path, "em005f.dat\\em0050_%s.mot", suffix);
        const void* data = FindFile(path);
        return data != nullptr && e.motion.GetMotion().Data() == data;
    }
    cArmourWorld world;
    cGameObj* player = nullptr;
};

TEST(Em0050ActionTables, EachRowHoldsTheListsCheckAndBody)
{
    struct Row {
        E::Handler check, exec;
    };
    const Row rows[E::kActionCount] = {
        {&E::CheckNone, &E::ActAppear},
        {&E::CheckNone, &E::ActAppearLate},
        {&E::CheckIdle, &E::ActIdle},
        {&E::CheckApproach, &E::ActApproach},
        {&E::CheckCircle, &E::ActCircle},
        {&E::CheckSideDash, &E::ActSideDash},
        {&E::CheckNone, &E::ActTurn},
        {&E::CheckNone, &E::ActTurnAround},
        {&E::CheckJump, &E::ActJump},
        {&E::CheckFall, &E::ActFall},
        {&E::CheckNone, &E::ActLand},
        {&E::CheckQuickDash, &E::ActQuickDash},
        {&E::CheckDashAdvance, &E::ActDashAdvance},
        {&E::CheckNone, &E::ActDashStart},
        {&E::CheckNone, &E::ActPull},
        {&E::CheckNone, &E::ActTurnSlash},
        {&E::CheckCharge, &E::ActCharge},
        {&E::CheckNone, &E::ActWarpOut},
        {&E::CheckStrike, &E::ActStrike},
        {&E::CheckLunge, &E::ActLunge},
        {&E::CheckWarpStrike, &E::ActWarpStrike},
        {&E::CheckSweep, &E::ActSweep},
        {&E::CheckJumpStrike, &E::ActJumpStrike},
        {&E::CheckNone, &E::ActCountered},
        {&E::CheckNone, &E::ActBeam},
        {&E::CheckNone, &E::ActShot},
        {&E::CheckNone, &E::ActSpin},
        {&E::CheckTaunt, &E::ActTaunt},
        {&E::CheckPowerUp, &E::ActPowerUp},
        {&E::CheckEvade, &E::ActEvade},
        {&E::CheckNone, &E::ActAirRecover},
        {&E::CheckPlayerHold, &E::ActPlayerHold},
        {&E::CheckPlayerHold2, &E::ActPlayerHold2},
        {&E::CheckNone, &E::ActStunned},
        {&E::CheckNone, &E::ActFlinchLight},
        {&E::CheckNone, &E::ActFlinch},
        {&E::CheckNone, &E::ActFlinchHeavy},
        {&E::CheckNone, &E::ActFlinchGuard},
        {&E::CheckLaunched, &E::ActLaunched},
        {&E::CheckAirHit, &E::ActAirHit},
        {&E::CheckBlownAway, &E::ActBlownAway},
        {&E::CheckSlammed, &E::ActSlammed},
        {&E::CheckHazardFall, &E::ActHazardFall},
        {&E::CheckNone, &E::ActCaught},
        {&E::CheckStatusHold, &E::ActStatusHold},
        {&E::CheckSpecialHold, &E::ActSpecialHold},
        {&E::CheckSpunAway, &E::ActSpunAway},
        {&E::CheckPlayerFinisher, &E::ActPlayerFinisher},
        {&E::CheckNone, &E::ActSink},
        {&E::CheckNone, &E::ActDeath},
        {&E::CheckNone, &E::ActVanish},
    };
    for (int a = 0; a < E::kActionCount; ++a) {
        EXPECT_TRUE(E::ActionCheckTable[a] == rows[a].check) << "the Check of action " << a;
        EXPECT_TRUE(E::ActionExecTable[a] == rows[a].exec) << "the body of action " << a;
    }
}

// Straight ahead the turn plays 032 without turning; at its end 5.5 units
// (30.25) is ReturnToIdle's, nearer the charge, farther a ranged attack.
TEST_F(Em0050ActionsTest, TheQuarterTurnsLimitsAndItsZeroAngle)
{
    struct Case {
        float distSq;
        int next;
    };
    const Case cases[] = {{30.25f, E::kActIdle}, {30.0f, E::kActFarAttack}, {625.0f, E::kActIdle}};
    for (const Case& c : cases) {
        em0050* e = Facing(0.0f, 5.5f);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, E::kActQuarterTurn, 0, 0);
        e->playerDistSq = c.distSq;
        Frame(*e);
        ASSERT_EQ(e->action, E::kActQuarterTurn);
        EXPECT_TRUE(Plays(*e, "032"));
        EXPECT_FLOAT_EQ(e->workTimer, 0.0f) << "no root rotation";
        for (int f = 0; f < 40 && e->action == E::kActQuarterTurn; ++f) {
            e->playerDistSq = c.distSq;
            Frame(*e);
        }
        EXPECT_EQ(e->action, c.next) << c.distSq;
    }
    em0050* e = Facing(0.0f, -5.5f);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, E::kActTurn, 0, 0);
    e->Angles().y = 0.0f;
    gPlayer = nullptr;
    Frame(*e);
    EXPECT_TRUE(Plays(*e, "030")) << "without a player the turn-around keeps its angle";
    EXPECT_FLOAT_EQ(e->workTimer, 0.0f);
}

// On the demo pack's turn motions (a quarter turn of the root each, 030/032
// toward a lower yaw, 031/033 a higher one) each turn, its root turn
// scaled to the angle it needs, ends facing the player: behind it on
// either side for the turn-around, ahead and to a side for the quarter
// turn.
TEST_F(Em0050ActionsTest, TheTurnsEndFacingThePlayer)
{
    struct Case {
        int action;
        float px, pz;
        const char* motion;
    };
    const Case cases[] = {
        {E::kActTurn, 4.0f, -6.0f, "031"},      {E::kActTurn, -4.0f, -6.0f, "030"},
        {E::kActTurn, 0.5f, -7.0f, "031"},      {E::kActTurn, -9.0f, -1.0f, "030"},
        {E::kActQuarterTurn, 5.0f, 4.0f, "033"}, {E::kActQuarterTurn, -6.0f, 2.0f, "032"},
    };
    for (const Case& c : cases) {
        em0050* e = Facing(c.px, c.pz);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, c.action, 0, 0);
        const float before = e->AngleToPlayer();
        Frame(*e);
        ASSERT_EQ(e->action, c.action);
        EXPECT_TRUE(Plays(*e, c.motion)) << c.px << ", " << c.pz;
        for (int f = 0; f < 60 && e->action == c.action; ++f)
            Frame(*e);
        EXPECT_NE(e->action, c.action) << "the turn ended";
        EXPECT_GT(before, 0.5f);
        EXPECT_LT(e->AngleToPlayer(), 0.05f) << "facing the player from " << c.px << ", " << c.pz;
    }
}

// The pack has no dash motions: each step's motion ends at once. workFlag
// 1 makes one sideways step (steps 2-3), then the end motion (6-7).
TEST_F(Em0050ActionsTest, ASideDashOfOneStepGoesStraightToItsEnd)
{
    em0050* e = Facing(0.0f, 10.0f);
    ASSERT_NE(e, nullptr);
    std::vector<int> draws;
    for (int seed = 1; seed <= 60; ++seed) {
        e->SetAction(0, E::kActSideDash, 0, 0);
        e->playerDistSq = 100.0f;
        gRandom.SetSeed(static_cast<std::uint32_t>(seed) * 2654435761u);
        Frame(*e);
        ASSERT_EQ(e->step, 3);
        ASSERT_GE(e->workFlag, 1);
        ASSERT_LE(e->workFlag, 3);
        draws.push_back(e->workFlag);
    }
    EXPECT_NE(std::count(draws.begin(), draws.end(), 1), 0);
    EXPECT_NE(std::count(draws.begin(), draws.end(), 3), 0);
    e->SetAction(0, E::kActSideDash, 0, 0);
    e->playerDistSq = 100.0f;
    Frame(*e);
    e->workFlag = 1;
    Frame(*e);
    EXPECT_EQ(e->step, 7) << "one sideways step";
    EXPECT_EQ(e->workCount, 1);
}

// 8 units away the dash advance follows with the lunge, never the strike;
// at 15 it never follows and makes its four dashes.
TEST_F(Em0050ActionsTest, TheDashAdvanceLungesAt8AndDashesOnAt15)
{
    em0050* e = Facing(0.0f, 8.0f);
    ASSERT_NE(e, nullptr);
    int lunges = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        gRandom.SetSeed(static_cast<std::uint32_t>(seed) * 2654435761u);
        e->SetAction(0, E::kActLeap, 0, 0);
        e->playerDistSq = 64.0f;
        Frame(*e);
        EXPECT_NE(e->action, E::kActCloseAttack);
        lunges += e->action == E::kActLunge ? 1 : 0;
    }
    EXPECT_GT(lunges, 0);
    for (int seed = 1; seed <= 10; ++seed) {
        gRandom.SetSeed(static_cast<std::uint32_t>(seed) * 2654435761u);
        e->SetAction(0, E::kActLeap, 0, 0);
        int dashes = 0;
        while (e->action == E::kActLeap && dashes < 10) {
            e->playerDistSq = 225.0f;
            ++dashes;
            Frame(*e);
        }
        EXPECT_EQ(dashes, 4) << seed;
        EXPECT_NE(e->action, E::kActCloseAttack);
        EXPECT_NE(e->action, E::kActLunge);
    }
}

// Without its motions each running cycle ends in a frame: four cycles with
// the player in front, one when it is more than 5 behind; a hit during the
// loop ends the charge in the taunt.
TEST_F(Em0050ActionsTest, TheChargesCyclesAndItsHit)
{
    struct Case {
        float playerZ;
        bool hit;
        int cycles, end;
    };
    // Behind, ReturnToIdle turns it round.
    const Case cases[] = {{20.0f, false, 4, E::kActIdle}, {-6.0f, false, 1, E::kActTurn}, {20.0f, true, 2, E::kActTaunt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playerZ);
        em0050* e = Facing(0.0f, c.playerZ);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, E::kActFarAttack, 0, 0);
        int cycles = 0;
        for (int f = 0; f < 20 && e->action == E::kActFarAttack; ++f) {
            if (e->step == 3) {
                ++cycles;
                if (c.hit)
                    e->seqAttackVolume(0).hitCount.store(1);
            }
            e->playerDistSq = c.playerZ * c.playerZ;
            Frame(*e);
        }
        EXPECT_EQ(cycles, c.cycles);
        EXPECT_EQ(e->action, c.end);
    }
}

// A fall that never lands warps away and back on its 180th frame.
TEST_F(Em0050ActionsTest, TheFallWarpsOnItsFrame180)
{
    em0050* e = Facing(0.0f, 10.0f);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, E::kActFall, 0, 0);
    int frames = 0;
    while (e->action == E::kActFall && frames < 400) {
        e->groundFlag = 0;
        Frame(*e);
        ++frames;
    }
    EXPECT_EQ(frames, 180);
    EXPECT_EQ(e->action, E::kActLeave);
    EXPECT_EQ(e->parameter, 1);
}

// The strike after warping in (303 has a window from frame 10): with
// parameter 1 it builds none of its volumes.
TEST_F(Em0050ActionsTest, AWarpStrikeOfParameter1MakesNoVolumes)
{
    for (int p = 0; p < 2; ++p) {
        em0050* e = Facing(0.0f, 10.0f);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, E::kActWarpStrike, 0, p);
        int armed = 0;
        for (int f = 0; f < 25 && e->action == E::kActWarpStrike; ++f) {
            cArmourWorld::Step(*e);
            armed += e->seqAttackVolume(0).active != 0 ? 1 : 0;
        }
        if (p == 0) {
            EXPECT_GT(armed, 0);
        } else {
            EXPECT_EQ(armed, 0);
        }
    }
}

// The strike after warping in marks its arrival where it arrives, not
// where it vanished.
TEST_F(Em0050ActionsTest, TheWarpStrikesEffectStandsWhereItArrives)
{
    em0050* e = Facing(0.0f, 10.0f);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, E::kActWarpStrike, 0, 0);
    const int calls = EspManager::EffectCallCount();
    Frame(*e);
    ASSERT_GT(EspManager::EffectCallCount(), calls);
    const EspManager::cEffectCall call = EspManager::LastEffectCall();
    EXPECT_EQ(call.effect, 70);
    EXPECT_GT(e->Position().z, 15.0f) << "placed ahead of the player";
    EXPECT_NEAR(call.matrix._41, e->Position().x, 1e-3f);
    EXPECT_NEAR(call.matrix._43, e->Position().z, 1e-3f);
    EXPECT_NEAR(call.matrix._33, -1.0f, 1e-3f) << "facing the player";
}

// Killed inside a window of its strike, the death lets go of the strike's
// sequence: no window of it is left to build a volume from.
TEST_F(Em0050ActionsTest, ADeathInsideAStrikeWindowLetsGoOfItsSequence)
{
    em0050* e = Facing(0.0f, 10.0f);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, E::kActWarpStrike, 0, 0);
    for (int f = 0; f < 25 && e->seqAttackVolume(0).active == 0; ++f)
        cArmourWorld::Step(*e);
    ASSERT_NE(e->seqAttackVolume(0).active, 0);
    e->SetAction(0, E::kActDeath, 0, 0);
    Frame(*e);
    SeqWindow windows[E::kSeqVolumes] = {};
    EXPECT_EQ(e->motion.seq.GetActiveWindows(windows, E::kSeqVolumes), 0);
    EXPECT_EQ(e->motion.seq.IsBound(), 0);
}

TEST_F(Em0050ActionsTest, AHitAt45DegreesIsFromTheFront)
{
    em0050* e = Facing(0.0f, 10.0f);
    ASSERT_NE(e, nullptr);
    const struct {
        float yaw;
        int side;
    } cases[] = {{0.785398f, 0}, {-0.785398f, 0}, {0.8f, 3}, {-0.8f, 2}, {2.4f, 1}, {-2.4f, 1}, {0.0f, 0}};
    for (const auto& c : cases) {
        e->hitRelYaw = c.yaw;
        e->hitRelYawAbs = std::fabs(c.yaw);
        EXPECT_EQ(e->HitSide(), c.side) << c.yaw;
    }
}

// The stun's recovery 113 starts the frame after its timer runs out.
TEST_F(Em0050ActionsTest, TheStunRecoversOnTheFrameAfterItsTimer)
{
    em0050* e = Facing(0.0f, 10.0f);
    ASSERT_NE(e, nullptr);
    e->stunTimer = 30.0f;
    e->SetAction(0, E::kActStun, 0, 0);
    Frame(*e);
    EXPECT_TRUE(Plays(*e, "112"));
    e->stunTimer = 0.0f;
    Frame(*e);
    EXPECT_TRUE(Plays(*e, "112"));
    Frame(*e);
    EXPECT_TRUE(Plays(*e, "113"));
    int frames = 1;
    for (; frames < 60 && e->action == E::kActStun; ++frames)
        Frame(*e);
    EXPECT_NE(e->action, E::kActStun);
    EXPECT_LE(frames, 31);
}

// 109 ending on the ground gets up at once; in the air it flies first.
TEST_F(Em0050ActionsTest, TheBlownAwayOnTheGroundSkipsItsFlight)
{
    for (int ground = 0; ground < 2; ++ground) {
        SCOPED_TRACE(ground);
        em0050* e = Facing(0.0f, 10.0f);
        ASSERT_NE(e, nullptr);
        e->hitYaw = 0.0f;
        e->SetAction(0, E::kActBlownAway, 0, 0);
        bool flew = false, gotUp = false;
        for (int f = 0; f < 40 && e->action == E::kActBlownAway && !gotUp; ++f) {
            e->groundFlag = ground;
            Frame(*e);
            flew = flew || e->step == 2 || e->step == 3;
            gotUp = e->step >= 4;
        }
        EXPECT_EQ(flew, ground == 0);
        EXPECT_EQ(gotUp, ground == 1);
    }
}

// While slow motion runs the flight of 40 takes half the time scale, the
// hazard fall and the throw backwards a quarter.
TEST_F(Em0050ActionsTest, SlowMotionSlowsTheFlightsByHalfAndAQuarter)
{
    struct Case {
        int action, step;
        float scale;
    };
    const Case cases[] = {{E::kActBlownAway, 3, 0.5f}, {E::kActHazard, 1, 0.25f}, {E::kActSpecialReaction2, 1, 0.25f}};
    for (int slow = 0; slow < 2; ++slow) {
        SlowMotionManager::primaryRunning.store(slow);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "action " << c.action << " slow " << slow);
            em0050* e = Facing(0.0f, 10.0f);
            ASSERT_NE(e, nullptr);
            e->SetAction(0, c.action, c.step, 0);
            e->workTimer = 0.0f;
            e->workTimer2 = 100.0f;
            e->groundFlag = 0;
            Frame(*e);
            EXPECT_FLOAT_EQ(e->timeScale, slow != 0 ? c.scale : 1.0f);
            if (c.action == E::kActHazard) {
                EXPECT_FLOAT_EQ(e->workTimer, 10.0f * e->timeScale) << "the fall's damage by the time scale";
            }
        }
    }
    SlowMotionManager::primaryRunning.store(0);
}

// Twelve frames of the hazard fall at time scale 1: 120 damage on landing,
// then the get-up.
TEST_F(Em0050ActionsTest, AHazardFallOf12FramesPasses120)
{
    em0050* e = Facing(0.0f, 10.0f);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, E::kActHazard, 0, 0);
    for (int f = 0; f < 12; ++f) {
        e->groundFlag = 0;
        Frame(*e);
    }
    ASSERT_EQ(e->action, E::kActHazard);
    const int before = e->hp;
    e->groundFlag = 1;
    Frame(*e);
    EXPECT_EQ(before - e->hp, 120);
    EXPECT_EQ(e->action, E::kActBlownAway);
    EXPECT_GE(e->step, 4) << "the get-up";
}

// The throw backwards runs along the back of the turned body, tilted by
// its base frame: one unit a frame.
TEST_F(Em0050ActionsTest, TheThrowBackwardsFollowsTheTiltedBody)
{
    for (float tilt : {0.0f, 0.5f}) {
        SCOPED_TRACE(tilt);
        em0050* e = Facing(0.0f, 10.0f);
        ASSERT_NE(e, nullptr);
        D3DXMATRIX frame;
        D3DXMatrixRotationX(&frame, tilt);
        e->SetRotationMatrix(frame);
        e->Angles().y = 0.0f;
        e->groundFlag = 0;
        const D3DXVECTOR4 from = e->Position();
        e->SetAction(0, E::kActSpecialReaction2, 0, 0);
        Frame(*e);
        ASSERT_EQ(e->action, E::kActSpecialReaction2);
        const float dx = e->Position().x - from.x, dy = e->Position().y - from.y, dz = e->Position().z - from.z;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 1.0f, 1e-4f);
        EXPECT_NEAR(std::fabs(dy), std::sin(tilt), 1e-4f);
        EXPECT_GT(dz, 0.0f) << "turned round, its back faces +z";
    }
}

// A fall that never lands kills after 360 frames; from the air hit the kill
// counts nothing for the player, from the slam it still does.
TEST_F(Em0050ActionsTest, AnAirHitsEndlessFallCountsNoKillForThePlayer)
{
    const struct {
        int action, credit;
    } cases[] = {{E::kActAirHit, 0}, {E::kActWallSlam, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        em0050* e = Facing(0.0f, 10.0f);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, c.action, 0, 0);
        int frames = 0;
        while (e->action == c.action && frames < 800) {
            e->groundFlag = 0;
            Frame(*e);
            ++frames;
        }
        EXPECT_EQ(e->action, E::kActDeath);
        EXPECT_GT(frames, 360);
        EXPECT_NE(e->flags.load() & 0x10000u, 0u);
        EXPECT_EQ(e->playerCredit, c.credit);
    }
}

// A death while slow motion runs is counted once at the serial point; one
// outside it is not.
TEST_F(Em0050ActionsTest, ADeathInSlowMotionCountsOnceAtTheSerialPoint)
{
    for (int slow = 0; slow < 2; ++slow) {
        em0050* e = Facing(0.0f, 10.0f);
        ASSERT_NE(e, nullptr);
        TargetManager::Update();
        const std::int32_t before = gSlowMotionKillCount;
        SlowMotionManager::primaryRunning.store(slow);
        e->SetAction(0, E::kActDeath, 0, 0);
        for (int f = 0; f < 3; ++f)
            Frame(*e);
        SlowMotionManager::primaryRunning.store(0);
        EXPECT_EQ(gSlowMotionKillCount, before) << "not from the object's phase";
        TargetManager::Update();
        EXPECT_EQ(gSlowMotionKillCount - before, slow) << slow;
    }
}

// Nothing in the class starts the circling steps (4), the jump (8) or the
// dash's lead-in (13): started, each says so once and runs its course.
TEST_F(Em0050ActionsTest, TheActionsNoRoutineStartsSayWhenStarted)
{
    struct Case {
        int action;
        const char* line;
    };
    const Case cases[] = {{E::kActFour, "[em0050] the circling steps (4) started\n"},
                          {E::kActJump, "[em0050] the jump (8) started\n"},
                          {E::kActThirteen, "[em0050] the dash's lead-in (13) started\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        em0050* e = Facing(0.0f, 10.0f);
        ASSERT_NE(e, nullptr);
        Hw::cDebugCapture log;
        e->SetAction(0, c.action, 0, 0);
        int frames = 0;
        for (; frames < 120 && e->action == c.action; ++frames)
            cArmourWorld::Step(*e);
        const std::string text = log.Text();
        const std::size_t at = text.find(c.line);
        EXPECT_NE(at, std::string::npos) << text;
        EXPECT_EQ(text.find(c.line, at + 1), std::string::npos) << "once";
        EXPECT_NE(e->action, c.action) << "it ran its course";
    }
}

// With accessory 7 worn and the player within 50 units the next decision
// starts the power-up, whose timed state then never runs out; 60 units
// away it never starts.
TEST_F(Em0050ActionsTest, AccessorySevenWithin50EntersTheTimedStateForGood)
{
    const std::int32_t worn = gGameProgress.weaponSets.accessorySlots[0];
    gGameProgress.weaponSets.accessorySlots[0] = 7;
    for (float away : {40.0f, 60.0f}) {
        SCOPED_TRACE(away);
        em0050* e = Facing(0.0f, away);
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->UpdateTimedState();
        e->SetAction(0, E::kActIdle, 1, 0);
        e->Think(0);
        if (away > 50.0f) {
            EXPECT_NE(e->action, E::kActTimed);
            continue;
        }
        ASSERT_EQ(e->action, E::kActTimed);
        Frame(*e);
        ASSERT_NE(e->timedStateActive, 0);
        for (int f = 0; f < 1200; ++f)
            e->UpdateTimedState();
        EXPECT_NE(e->timedStateActive, 0) << "past its 600 frames";
    }
    gGameProgress.weaponSets.accessorySlots[0] = worn;
}

// A warp strike before a player 3 units from the wall it faces stands 2.5
// units in front of it; in the open 7 units.
TEST_F(Em0050ActionsTest, PlacedInFrontOfAPlayerFacingAWall)
{
    for (float playerZ : {27.0f, 0.0f}) {
        em0050* e = Facing(0.0f, playerZ, -10.0f);
        ASSERT_NE(e, nullptr);
        player->UpdateMatrices();
        e->PlaceInFrontOfPlayer();
        EXPECT_NEAR(e->Position().z - playerZ, playerZ > 0.0f ? 2.5f : 7.0f, 0.05f) << playerZ;
        EXPECT_NEAR(e->Position().x, 0.0f, 0.05f);
    }
}

int gFinishKills = -1, gFinishCombo = -1;

// The finisher's extra drop as an object that needs no files.
class cFixtureDrop : public cGameObj {
public:
    int Init() override { return 1; }
};

cObj* CreateDrop(cObjHeap& heap)
{
    return ObjNew<cFixtureDrop>(heap.GetHeap());
}

// The finisher's last blow: a survivor takes the heavy flinch; the kill by
// time counts no link kill, the kill at a wall behind counts one.
TEST_F(Em0050ActionsTest, TheFinishersLastBlowByTimeOrAtAWall)
{
    const cObjPlayerHooks saved = ObjPlayerHooks();
    cObjPlayerHooks hooks = saved;
    hooks.pairedFinishes = [](int kills, int combo) {
        gFinishKills = kills;
        gFinishCombo = combo;
    };
    SetObjPlayerHooks(hooks);
    struct Case {
        float z;
        int hp;
        int frames, next, kills, effect;
    };
    // The battle floor's wall at z = 30: 28.5 facing -z has it 1.5 behind.
    // A survivor of the blow shows 73 (the last effect of its frame), a
    // kill never.
    const Case cases[] = {{0.0f, 500, 60, E::kActHeavyFlinch, -1, 73}, {0.0f, 50, 60, E::kActDeath, 0, -1},
                          {28.5f, 50, 1, E::kActDeath, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        em0050* e = Facing(0.0f, c.z - 5.0f, c.z);
        ASSERT_NE(e, nullptr);
        e->Angles().y = 3.14159265f;
        e->UpdateMatrices();
        TargetManager::Update();
        gFinishKills = gFinishCombo = -1;
        e->SetAction(0, E::kActTakedown, 7, 0);
        e->workTimer = 60.0f;
        e->hp = c.hp;
        gPlayerRecord.dropEnable = 1;
        const ObjFactoryRow row{0x90010, CreateDrop, 9};
        ObjFactorySetExtraRows(&row, 1);
        const int consumables = ObjManager::CountById(0x90010, 0);
        int frames = 0, blowEffect = -1;
        while (e->action == E::kActTakedown && frames < 100) {
            const int calls = EspManager::EffectCallCount();
            Frame(*e);
            ++frames;
            if (e->action != E::kActTakedown && EspManager::EffectCallCount() != calls)
                blowEffect = EspManager::LastEffectCall().effect;
        }
        EXPECT_EQ(frames, c.frames);
        if (c.effect >= 0)
            EXPECT_EQ(blowEffect, c.effect);
        else
            EXPECT_NE(blowEffect, 73);
        EXPECT_EQ(e->action, c.next);
        EXPECT_EQ(e->hp, c.hp > 100 ? c.hp - 100 : 0);
        EXPECT_EQ(ObjManager::CountById(0x90010, 0) - consumables, c.next == E::kActDeath ? 1 : 0)
            << "a kill spawns the finisher's drop";
        gPlayerRecord.dropEnable = 0;
        ObjFactorySetExtraRows(nullptr, 0);
        TargetManager::Update();
        EXPECT_EQ(gFinishKills, c.kills);
        EXPECT_EQ(gFinishCombo, c.kills < 0 ? -1 : 10);
    }
    SetObjPlayerHooks(saved);
}

} // namespace

namespace {

// Motions of 40 frames whose sequences hold sequence bit 6 over the given
// frame windows.
fixtures::DatMember BitSixMotion(const char* suffix)
{
    fixtures::MotSpec m;
    m.frameCount = 40;
    char name[32];
    std::snprintf(name, sizeof name, "em0050_%s.mot", suffix);
    return {name, "mot", fixtures::WriteMot(m)};
}

fixtures::DatMember BitSixSequence(const char* suffix, std::initializer_list<std::pair<float, float>> windows)
{
    fixtures::SeqSpec s;
    for (const auto& [start, end] : windows) {
        fixtures::SeqFlagWindowSpec w;
        w.start = start;
        w.end = end;
        w.a = 0x80000000u >> 6;
        s.flagWindows.push_back(w);
    }
    char name[32];
    std::snprintf(name, sizeof name, "em0050_%s_0.seq", suffix);
    return {name, "seq", fixtures::WriteSeq(s)};
}

// The sweep (306) with one attack window of kind 4 on bone 0 over its
// frames.
std::vector<fixtures::DatMember> KindFourSweep()
{
    fixtures::SeqSpec s;
    fixtures::SeqWindowSpec w;
    w.start = 0.0f;
    w.end = 40.0f;
    w.kind = 4;
    w.bone = 0;
    w.size[0] = w.size[1] = w.size[2] = 1.0f;
    s.windows.push_back(w);
    return {BitSixMotion("306"), {"em0050_306_0.seq", "seq", fixtures::WriteSeq(s)}};
}

std::vector<fixtures::DatMember> BitSixMembers()
{
    return {BitSixMotion("022"), BitSixSequence("022", {{5.0f, 25.0f}}),
            BitSixMotion("25b"), BitSixSequence("25b", {{5.0f, 10.0f}, {20.0f, 25.0f}}),
            BitSixMotion("210"), BitSixSequence("210", {{10.0f, 30.0f}}),
            BitSixMotion("040"), BitSixSequence("040", {{0.0f, 40.0f}}), KindFourSweep()[0], KindFourSweep()[1]};
}

class Em0050WindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        player = world.Player(At(0.0f, 0.0f, 10.0f));
        ASSERT_NE(player, nullptr);
        e = world.Armoured(At(0.0f, 0.0f, 0.0f), 4);
        ASSERT_NE(e, nullptr);
        e->UpdatePlayerRange();
    }
    cArmourWorld world{demodata::Em0050Pack(), true, BitSixMembers()};
    cGameObj* player = nullptr;
    em0050* e = nullptr;
};

// Targetable for the first five frames of the quick dash's bit-6 window,
// not from the sixth to its end, again on the first frame after it.
TEST_F(Em0050WindowsTest, TheQuickDashLocksOffFromTheSixthFrameOfItsWindow)
{
    e->SetAction(0, E::kActStep, 0, 0);
    std::vector<int> inWindow;
    bool after = false, targetableAfter = false;
    for (int f = 0; f < 38 && e->action == E::kActStep; ++f) {
        e->PreUpdate();
        e->timeScale = 1.0f;
        e->Update();
        const bool targetable = (e->flags.load() & cObj::kFlagTargetable) != 0;
        if (e->motion.seq.TestFlagA(6) != 0) {
            inWindow.push_back(targetable ? 1 : 0);
        } else if (!inWindow.empty() && !after) {
            after = true;
            targetableAfter = targetable;
        }
        e->PostUpdate();
    }
    ASSERT_GT(inWindow.size(), 10u);
    for (std::size_t i = 0; i < inWindow.size(); ++i)
        EXPECT_EQ(inWindow[i], i < 5 ? 1 : 0) << "window frame " << i + 1;
    EXPECT_TRUE(after);
    EXPECT_TRUE(targetableAfter);
}

// A player whose frozen word the dashes read.
class cFrozenPlayer : public cGimmickTestPlayer {
public:
    int IsFrozen() const override { return 1; }
};

// While the player is frozen the dash never shakes off its lock-on.
TEST_F(Em0050WindowsTest, AFrozenPlayerKeepsItsLockOn)
{
    cFrozenPlayer frozen;
    frozen.Position() = At(0.0f, 0.0f, 10.0f);
    frozen.hp = 100;
    gPlayer = &frozen;
    e->SetAction(0, E::kActStep, 0, 0);
    int windowFrames = 0, untargetable = 0;
    for (int f = 0; f < 38 && e->action == E::kActStep; ++f) {
        e->flags.fetch_or(cObj::kFlagTargetable);
        e->timeScale = 1.0f;
        e->RunAction();
        windowFrames += e->motion.seq.TestFlagA(6) != 0 ? 1 : 0;
        untargetable += (e->flags.load() & cObj::kFlagTargetable) == 0 ? 1 : 0;
    }
    gPlayer = player;
    EXPECT_GT(windowFrames, 10);
    EXPECT_EQ(untargetable, 0);
}

// A window of kind 4 arms type 359 with its extra value 120, none while
// noExtraTimer runs.
TEST_F(Em0050WindowsTest, AKindFourWindowLosesItsExtraUnderTheNoExtraTimer)
{
    for (float noExtra : {0.0f, 30.0f}) {
        e->SetAction(0, E::kActSweep, 0, 0);
        e->timeScale = 1.0f;
        e->RunAction();
        e->RunAction();
        e->noExtraTimer = noExtra;
        e->UpdateSeqAttacks();
        const cAtHit& v = e->seqAttackVolume(0);
        ASSERT_NE(v.active, 0);
        EXPECT_EQ(v.attackType, 359);
        EXPECT_FLOAT_EQ(v.attackValue, noExtra > 0.0f ? 0.0f : 120.0f) << noExtra;
    }
}

TEST_F(Em0050WindowsTest, TheShotFiresOncePerAction)
{
    Hw::cDebugCapture log;
    e->SetAction(0, E::kActShot, 0, 0);
    for (int f = 0; f < 45 && e->action == E::kActShot; ++f)
        cArmourWorld::Step(*e);
    const std::string text = log.Text();
    int shots = 0;
    for (std::size_t at = text.find("[em0050] shot\n"); at != std::string::npos; at = text.find("[em0050] shot\n", at + 1))
        ++shots;
    EXPECT_EQ(shots, 1) << "two bit-6 windows, one shot";
}

// At time scale 0.5 the beam marks on every second frame of its window.
TEST_F(Em0050WindowsTest, TheBeamAtHalfSpeedMarksEverySecondFrame)
{
    e->SetAction(0, E::kActBeam, 0, 0);
    std::vector<int> marked;
    for (int f = 0; f < 90 && e->action == E::kActBeam; ++f) {
        const float before = e->workTimer2;
        e->timeScale = 0.5f;
        e->RunAction();
        if (e->motion.seq.TestFlagA(6) != 0)
            marked.push_back(e->workTimer2 == 1.0f && before != 1.0f ? 1 : 0);
    }
    ASSERT_GT(marked.size(), 20u);
    for (std::size_t i = 0; i < marked.size(); ++i)
        EXPECT_EQ(marked[i], i % 2 == 0 ? 1 : 0) << "window frame " << i + 1;
}

// Bit 31 of spawn word B: the appearance plays 040 without its sequence and
// clears the bit, so the next appearance binds it.
TEST_F(Em0050WindowsTest, TheAppearanceWithoutEventsClearsItsBit)
{
    e->spawnWordB |= 0x80000000u;
    e->SetAction(0, E::kActStart, 0, 0);
    e->timeScale = 1.0f;
    e->RunAction();
    e->RunAction();
    EXPECT_EQ(e->motion.seq.TestFlagA(6), 0) << "no sequence";
    EXPECT_EQ(e->spawnWordB & 0x80000000u, 0u);
    e->SetAction(0, E::kActStart, 0, 0);
    e->RunAction();
    e->RunAction();
    EXPECT_EQ(e->motion.seq.TestFlagA(6), 1) << "the sequence bound";
}

} // namespace

namespace {

// The running demo's family pack, with the rides' motions.
class Em0050RidesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packsReady); }
    cArmourWorld world{demodata::Em0050Pack(), true, demodata::Em0050FightMembers()};
};

// Each phase step of the rides plays its motion and moves to the step
// after it, taking no hits; the long ride's last phase lets go at its end,
// the short ride waits in step 6 (the player's phase 3) for the let-go.
TEST_F(Em0050RidesTest, EachPhaseStepPlaysItsMotion)
{
    struct Case {
        int action, step;
        const char* motion;
    };
    const Case cases[] = {{E::kGunRideAction, 0, "541"},      {E::kGunRideAction, 2, "542"},
                          {E::kGunRideAction, 4, "543"},      {E::kGunRideAction, 6, "544"},
                          {E::kGunRideAction, 8, "545"},      {E::kShortGunRideAction, 0, "54a"},
                          {E::kShortGunRideAction, 2, "54b"}, {E::kShortGunRideAction, 4, "54c"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " step " << c.step);
        em0050* e = world.Armoured(At(0.0f, 0.0f, 0.0f), 4);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, c.action, c.step, 0);
        e->noDamageTimer = 0.0f;
        e->timeScale = 1.0f;
        e->RunAction();
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->step, c.step + 1);
        char path[48];
        std::snprintf(path, sizeof path, "em005f.dat\\em0050_%s.mot", c.motion);
        EXPECT_EQ(e->motion.GetMotion().Data(), FindFile(path));
        EXPECT_FLOAT_EQ(e->noDamageTimer, 2.0f);
        EXPECT_EQ(e->finishable, 0);
    }
    em0050* e = world.Armoured(At(0.0f, 0.0f, 0.0f), 4);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, E::kGunRideAction, 8, 0);
    int frames = 0;
    for (; frames < 60 && e->action == E::kGunRideAction; ++frames) {
        e->timeScale = 1.0f;
        e->RunAction();
    }
    EXPECT_EQ(e->action, E::kLetGoAction) << "545 ended";
    EXPECT_GT(frames, 20);
    e->SetAction(0, E::kShortGunRideAction, 6, 0);
    for (int f = 0; f < 100; ++f) {
        e->timeScale = 1.0f;
        e->RunAction();
    }
    EXPECT_TRUE(e->IsActionStep(0, E::kShortGunRideAction, 6)) << "waits for the let-go";
}

// The effects the dashes start on their motions' sides, each read from the
// effect calls' record in the frame it starts: the side dash's 48 then 50
// with 257 and 259 (turning right), 154 then 155 with 253 and 255; the
// circling steps' 48 and 50 on both sides, 154 and 155 at difficulty 3.
TEST_F(Em0050RidesTest, TheDashesStartTheirEffectsBySide)
{
    struct Case {
        int action;
        float playerX;
        std::int32_t difficulty;
        int first, second;
    };
    const Case cases[] = {{E::kActSideDash, 5.0f, 2, 48, 50},  {E::kActSideDash, -5.0f, 2, 154, 155},
                          {E::kActFour, 5.0f, 2, 48, 50},      {E::kActFour, -5.0f, 2, 48, 50},
                          {E::kActFour, 5.0f, 3, 154, 155},    {E::kActFour, -5.0f, 3, 154, 155}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " player x " << c.playerX << " difficulty " << c.difficulty);
        gGameProgress.difficulty = c.difficulty;
        ASSERT_NE(world.Player(At(c.playerX, 0.0f, 10.0f)), nullptr);
        em0050* e = world.Armoured(At(0.0f, 0.0f, 0.0f), 4);
        ASSERT_NE(e, nullptr);
        e->UpdatePlayerRange();
        e->SetAction(0, c.action, 0, 0);
        // Each effect as the last call of the frame its step starts in.
        std::vector<int> started;
        int second = -1;
        for (int f = 0; f < 200 && e->action == c.action && second < 0; ++f) {
            const int calls = EspManager::EffectCallCount(), step = e->step;
            e->playerDistSq = 100.0f;
            e->timeScale = 1.0f;
            e->RunAction();
            if (EspManager::EffectCallCount() == calls || e->step == step)
                continue;
            const EspManager::cEffectCall call = EspManager::LastEffectCall();
            EXPECT_EQ(call.owner, static_cast<int>(E::kOwner));
            EXPECT_EQ(call.parent, e);
            started.push_back(call.effect);
            if (step != 0)
                second = call.effect;
        }
        ASSERT_GE(started.size(), 2u);
        EXPECT_EQ(started[0], c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(e->parameter, c.playerX > 0.0f ? 1 : 0) << "the side of the turn";
    }
    cGameProgress::ResetDifficulty();
}

// Let go in the long ride's last blow (step 7): 1, 2, 4 and 5 presses
// deal 1500, 3000, 3000 and 5000.
TEST_F(Em0050RidesTest, TheLastBlowDealsByThePresses)
{
    const int presses[] = {1, 2, 4, 5}, damage[] = {1500, 3000, 3000, 5000};
    for (int i = 0; i < 4; ++i) {
        em0050* e = world.Armoured(At(0.0f, 0.0f, 0.0f), 4);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, E::kGunRideAction, 7, 0);
        e->linkPresses = presses[i];
        e->CheckPlayerHold(3, false);
        EXPECT_EQ(e->maxHp - e->hp, damage[i]) << presses[i];
        EXPECT_EQ(e->action, E::kTauntAction);
    }
}

// The jump strike's near motion (304) at 2.5 units, the far one (305)
// beyond.
TEST_F(Em0050RidesTest, TheJumpStrikePlays304At2AndAHalfUnits)
{
    cGameObj* player = world.Player(At(0.0f, 0.0f, 2.5f));
    ASSERT_NE(player, nullptr);
    for (float d : {6.25f, 6.3f}) {
        em0050* e = world.Armoured(At(0.0f, 0.0f, 0.0f), 4);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, E::kActAntiAir, 0, 0);
        e->playerDistSq = d;
        e->timeScale = 1.0f;
        e->ActJumpStrike();
        const void* near = FindFile("em005f.dat\\em0050_304.mot");
        const void* far = FindFile("em005f.dat\\em0050_305.mot");
        ASSERT_NE(near, nullptr);
        EXPECT_EQ(e->motion.GetMotion().Data(), d > 6.25f ? far : near) << d;
    }
}

} // namespace
