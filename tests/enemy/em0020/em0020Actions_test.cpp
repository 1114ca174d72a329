// The em0020's tables, dispatcher and decisions on its demo packs: the two
// tables' order, an action outside the table, the hover choices at their
// edges, the surfacing points, the Checks without a player; and its
// attacks: the enhanced choice, the far low sweep, the roar's aim and the
// jaw's one shot.

#include "enemy/em0020/Em0020World.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "model/cAddMotion.h"
#include "model/cMotion.h"
#include "obj/ObjActionTable.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>

namespace {

using em0020test::At;
using em0020test::cSerpentWorld;
using S = em0020;

// Puts a fresh serpent straight into a chosen action and step, calls a Check or a body on it, and
// reads the outcome from its action, step and parameter. A Check decides whether to leave the
// action and the body carries it out; Dispatch runs both through the two tables. Many choices hang
// on where the player stands, so the player is placed before the Check is called. The jaw has a
// state of its own, jawStep, which UpdateJaw moves on and the roar tests drive without the
// dispatcher.
class Em0020ActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        // The difficulty is a global that some tests raise, so it is put back to 0 before each
        // one.
        gGameProgress.difficulty = 0;
    }
    // A serpent of placement 0 at the origin facing +z, in the action at
    // the step, its phase timer running.
    em0020* Hovering(int action, int step)
    {
        em0020* e = world.Serpent(0);
        if (e != nullptr) {
            e->SetAction(cObj::kModeNormal, action, step, 0);
            // A hover Check that finds this timer at 0 returns to the perch, so it is kept above 0
            // for the tests that want an attack.
            e->phaseTimer = 100.0f;
            e->actionTimer = 0.0f;
        }
        return e;
    }
    static int Count(const std::string& text, const std::string& needle)
    {
        int n = 0;
        for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
            ++n;
        return n;
    }

    cSerpentWorld world;
};

TEST_F(Em0020ActionsTest, BothTablesHoldFiftyEntriesInActionOrder)
{
    // Checked while compiling, so a table that grows or shrinks fails the build before a wrong
    // index can run.
    static_assert(std::size(S::ActionCheckTable) == 50 && std::size(S::ActionExecTable) == 50);
    // The Checks that decide, by action; all others are the empty one.
    const std::pair<int, S::Handler> checks[] = {
        {0, &S::CheckIdle},         {3, &S::CheckFallDowned},  {4, &S::CheckHighHover},   {5, &S::CheckLowHover},
        {11, &S::CheckFallStandUp}, {12, &S::CheckFallReturn}, {13, &S::CheckFallDrop},   {26, &S::CheckSubmerged},
        {35, &S::CheckFallKnocked}, {36, &S::CheckFalling},    {37, &S::CheckFallCrash},  {43, &S::CheckRideMash},
    };
    int empty = 0;
    for (int i = 0; i < S::kActionCount; ++i) {
        // Actions missing from the list must hold the empty Check, so a new deciding Check has to
        // be listed above and the count below lowered: 50 - 12 = 38.
        S::Handler expected = &S::CheckNone;
        for (const auto& [action, check] : checks)
            if (action == i)
                expected = check;
        EXPECT_TRUE(S::ActionCheckTable[i] == expected) << i;
        empty += S::ActionCheckTable[i] == &S::CheckNone ? 1 : 0;
    }
    EXPECT_EQ(empty, 38);
    // The six fall Checks are separate routines.
    const S::Handler falls[] = {&S::CheckFallDowned, &S::CheckFallStandUp, &S::CheckFallReturn,
                                &S::CheckFallDrop,   &S::CheckFallKnocked, &S::CheckFallCrash};
    for (std::size_t a = 0; a < std::size(falls); ++a)
        for (std::size_t b = a + 1; b < std::size(falls); ++b)
            EXPECT_FALSE(falls[a] == falls[b]) << a << " " << b;
    // No body stands twice, and the built ones are at their actions.
    for (int a = 0; a < S::kActionCount; ++a)
        for (int b = a + 1; b < S::kActionCount; ++b)
            EXPECT_FALSE(S::ActionExecTable[a] == S::ActionExecTable[b]) << a << " " << b;
    const std::pair<int, S::Handler> bodies[] = {
        {0, &S::ActIdle},      {1, &S::ActTurnAround},  {2, &S::ActFrontStrike}, {4, &S::ActHighHover},
        {5, &S::ActLowHover},  {13, &S::ActDropToHover}, {34, &S::ActPause},     {6, &S::ActHighShot},
        {7, &S::ActTailSweep},    {12, &S::ActReturnToPerch}, {18, &S::ActPerchArrive}, {19, &S::ActPerchA},
        {20, &S::ActPerchB},      {21, &S::ActPerchHang},     {22, &S::ActPerchIntro},  {23, &S::ActPerchC},
        {24, &S::ActPerchD},      {31, &S::ActPerchE},        {32, &S::ActPerchF},      {3, &S::ActDowned},
        {11, &S::ActStandUp},     {35, &S::ActKnockedDown},   {36, &S::ActFalling},     {37, &S::ActCrashLanding},
        {38, &S::ActDownedHeavyHit}, {39, &S::ActHighHoverHeavyHit}, {40, &S::ActLowHoverHeavyHit},
        {41, &S::ActDropA},       {42, &S::ActDropB},         {25, &S::ActSubmerge},    {26, &S::ActSubmerged},
        {27, &S::ActSurfaceUnder}, {28, &S::ActSurfaceAhead}, {29, &S::ActSurfaceAtPoint}, {14, &S::ActFlybyRise},
        {15, &S::ActFlybyPass},   {16, &S::ActFlybyCross},    {17, &S::ActFlybyShot},   {30, &S::ActPoseHold},
        {33, &S::ActPoseLoop},
        {8, &S::ActLowShot},   {9, &S::ActLowStrike},   {10, &S::ActLowSweep}, {46, &S::ActDeathA},
        {47, &S::ActDeathB},   {48, &S::ActDefeat},     {49, &S::ActVanish},   {43, &S::ActRide},
        {44, &S::ActFinisher}, {45, &S::ActKillScene},
    };
    // The list names all 50 actions, so two bodies that changed places are caught here, which the
    // test for doubles would let through.
    for (const auto& [action, body] : bodies)
        EXPECT_TRUE(S::ActionExecTable[action] == body) << action;
}

TEST_F(Em0020ActionsTest, AnActionOutsideTheTableRunsTheIdleThatFrame)
{
    // 50 is the first index past the table and -1 the last before it; both must fall back to the
    // idle, not read outside.
    for (std::int32_t outside : {50, 51, 1000, -1}) {
        em0020* e = world.Serpent(0);
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, outside, 0, 0);
        e->Dispatch();
        EXPECT_EQ(e->action, S::kActIdle) << outside;
        // Step 1 from a start at step 0 shows that the idle ran within this same Dispatch, not a
        // frame later.
        EXPECT_EQ(e->step, 1) << "the idle's body ran: " << outside;
    }
}

TEST_F(Em0020ActionsTest, TheHighHoverAlwaysShootsAtFifteenUnitsAhead)
{
    world.Player(At(0, 0, 15));
    // The choice may be drawn, so one pass proves little; each of the 12 rounds takes a new
    // serpent because the Check changes its action.
    for (int i = 0; i < 12; ++i) {
        em0020* e = Hovering(S::kActHighHover, 1);
        ASSERT_NE(e, nullptr);
        e->CheckHighHover();
        EXPECT_EQ(e->action, S::kActHighShot) << i;
    }
}

TEST_F(Em0020ActionsTest, TheLowHoverStartsOnlyTheSweepBetweenFourAndEightUnits)
{
    world.Player(At(0, 0, 6));
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
        em0020* e = Hovering(S::kActLowHover, 1);
        ASSERT_NE(e, nullptr);
        e->CheckLowHover();
        seen.insert(e->action);
    }
    // Both outcomes must turn up within the 40 rounds, staying in the hover and sweeping; a shot
    // or a strike would add a third and fail.
    EXPECT_EQ(seen, (std::set<int>{S::kActLowHover, S::kActLowSweep}));
}

TEST_F(Em0020ActionsTest, TheLowHoverShootsFarAndStrikesNear)
{
    struct Case {
        float z, x;
        int action;
    };
    // Beyond 10 units the sweep's draw is out; beyond 30 degrees both are.
    const Case cases[] = {{11.0f, 0.0f, S::kActLowShot}, {3.0f, 0.0f, S::kActLowHover}, {11.5f, 3.0f, S::kActLowShot},
                          {8.0f, 8.0f, S::kActLowHover}};
    for (const Case& c : cases) {
        // The serpent faces +z, so x 3 at z 11.5 is about 15 degrees off and 11.9 away and draws
        // the shot, while x 8 at z 8 is 45 degrees off and starts nothing.
        world.Player(At(c.x, 0, c.z));
        em0020* e = Hovering(S::kActLowHover, 1);
        ASSERT_NE(e, nullptr);
        e->CheckLowHover();
        // For the player at 3 units the listed hover is only a marker: the strike and the sweep
        // are both allowed, but staying is not.
        if (c.action == S::kActLowHover && c.z < 4.0f)
            EXPECT_TRUE(e->action == S::kActLowStrike || e->action == S::kActLowSweep) << c.z;
        else
            EXPECT_EQ(e->action, c.action) << c.z << " " << c.x;
    }
}

TEST_F(Em0020ActionsTest, TheThirdSurfacingTakesTheFixedPointNearestThePlayer)
{
    world.Player(At(12.0f, 0.0f, -12.0f));
    em0020* e = Hovering(S::kActSubmerged, 1);
    ASSERT_NE(e, nullptr);
    // The parameter counts the surfacings: 2 are behind it, so this one is the third, goes to a
    // fixed point and starts the count again at 0.
    e->parameter = 2;
    e->CheckSubmerged();
    EXPECT_EQ(e->action, S::kActSurfaceAtPoint);
    EXPECT_EQ(e->parameter, 0);
    // The player at (12, -12) is about 0.45 from this point. The Check itself moves the serpent
    // there, as no body has run yet.
    EXPECT_FLOAT_EQ(e->Position().x, 12.4f);
    EXPECT_FLOAT_EQ(e->Position().y, -2.0f);
    EXPECT_FLOAT_EQ(e->Position().z, -12.2f);
    em0020* arena = world.Serpent(7);
    ASSERT_NE(arena, nullptr);
    // The count is 0 here, so it is the height of the floor that leads to the point, not the third
    // surfacing.
    arena->SetAction(cObj::kModeNormal, S::kActSubmerged, 1, 0);
    arena->actionTimer = 0.0f;
    arena->CheckSubmerged();
    EXPECT_EQ(arena->action, S::kActSurfaceAtPoint) << "the floor is above -58: the arena's point";
    EXPECT_FLOAT_EQ(arena->Position().x, 339.0f);
    EXPECT_FLOAT_EQ(arena->Angles().y, 1.5707964f);
}

TEST_F(Em0020ActionsTest, WithoutAPlayerOnlyThePhaseTimerAndPresenceDecide)
{
    ASSERT_EQ(gPlayer, nullptr);
    const int actions[] = {S::kActIdle, S::kActHighHover, S::kActLowHover, S::kActSubmerged};
    for (int action : actions) {
        em0020* e = Hovering(action, 1);
        ASSERT_NE(e, nullptr);
        (e->*S::ActionCheckTable[action])();
        EXPECT_EQ(e->action, action) << action;
    }
    em0020* timedOut = Hovering(S::kActHighHover, 1);
    ASSERT_NE(timedOut, nullptr);
    // Running out of phase time needs no player: the hover ends in the return flight and the
    // damage gathered so far, 300, is dropped.
    timedOut->phaseTimer = 0.0f;
    timedOut->damageAccumulator = 300;
    timedOut->CheckHighHover();
    EXPECT_EQ(timedOut->action, S::kActReturnToPerch);
    EXPECT_EQ(timedOut->damageAccumulator, 0);
    em0020* low = Hovering(S::kActLowHover, 0);
    ASSERT_NE(low, nullptr);
    low->phaseTimer = 0.0f;
    low->CheckLowHover();
    EXPECT_EQ(low->action, S::kActReturnToPerch);
    EXPECT_EQ(low->step, 2);
    EXPECT_EQ(low->parameter, 1);
    em0020* dismissed = Hovering(S::kActLowHover, 1);
    ASSERT_NE(dismissed, nullptr);
    // The phase timer still stands at 100, so the vanishing comes from the presence alone.
    dismissed->presence = 0;
    dismissed->CheckLowHover();
    EXPECT_EQ(dismissed->action, S::kActVanish);
}

TEST_F(Em0020ActionsTest, TheTimedStateGivesTheEnhancedAttackOnAnyDifficulty)
{
    world.Player(At(0, 0, 6));
    struct Case {
        int difficulty;
        bool timed;
        int enhanced;
    };
    // Difficulty 3 and up is enough by itself; below that only the timed state gives 1, as at 0
    // and 1.
    const Case cases[] = {{0, false, 0}, {2, false, 0}, {3, false, 1}, {4, false, 1}, {0, true, 1}, {1, true, 1}};
    for (const Case& c : cases) {
        gGameProgress.difficulty = c.difficulty;
        em0020* e = Hovering(S::kActHighShot, 0);
        ASSERT_NE(e, nullptr);
        e->timedStateActive = c.timed ? 1 : 0;
        e->ActHighShot();
        EXPECT_EQ(e->parameter, c.enhanced) << c.difficulty << " " << c.timed;
        EXPECT_EQ(e->hoverHigh, 1);
        EXPECT_EQ(e->heavyFlinchHigh, 1);
    }
}

TEST_F(Em0020ActionsTest, TheFarLowSweepIsAlwaysThePlainOne)
{
    std::uint32_t size = 0;
    const void* plain = FindFile("em002f.dat\\em0020_14b.mot", &size);
    const void* near = FindFile("em002f.dat\\em0020_14f.mot", &size);
    ASSERT_NE(plain, nullptr);
    for (float z : {8.0f, 9.0f}) {
        world.Player(At(0, 0, z));
        em0020* e = Hovering(S::kActLowSweep, 0);
        ASSERT_NE(e, nullptr);
        // The timed state makes the high shot enhanced, so the parameter of 0 shows that it has no
        // such effect on the far sweep.
        e->timedStateActive = 1;
        // The body is called without a frame before it, so the squared distance is filled in by
        // hand: 64 and 81 count as far, 25 below as near.
        e->playerDistSq = z * z;
        e->ActLowSweep();
        EXPECT_EQ(e->motion.GetMotion().Data(), plain) << z;
        EXPECT_EQ(e->parameter, 0) << z;
    }
    world.Player(At(0, 0, 5));
    em0020* e = Hovering(S::kActLowSweep, 0);
    ASSERT_NE(e, nullptr);
    e->playerDistSq = 25.0f;
    e->ActLowSweep();
    EXPECT_EQ(e->motion.GetMotion().Data(), near);
}

TEST_F(Em0020ActionsTest, ARoarIsAskedOnlyWithTheHeadTowardThePlayer)
{
    struct Case {
        float z;
        float cooldown;
        int result, jawStep;
    };
    // The head stands 2.4 ahead; 15 beyond it a plain roar, 25 the roar
    // with its shot once the cooldown is out; behind it none.
    const Case cases[] = {{17.4f, 180.0f, 1, 2}, {27.4f, 0.0f, 1, 4}, {27.4f, 50.0f, 0, 0}, {-20.0f, 0.0f, 0, 0}};
    for (const Case& c : cases) {
        world.Player(At(0.0f, 3.6f, c.z));
        em0020* e = world.Serpent(0);
        ASSERT_NE(e, nullptr);
        e->roarCooldown = c.cooldown;
        // The cooldown holds back only the roar with the shot: at 15 units 180 left does not
        // matter, while at 25 units 50 left gives nothing, not even the plain roar.
        EXPECT_EQ(e->CheckRoar(), c.result) << c.z << " " << c.cooldown;
        EXPECT_EQ(e->jawStep, c.jawStep) << c.z;
    }
}

TEST_F(Em0020ActionsTest, TheJawShootsOnceAndNotWhenItsLayerEndsFirst)
{
    world.Player(At(0.0f, 3.6f, 30.0f));
    em0020* e = world.Serpent(0);
    ASSERT_NE(e, nullptr);
    Hw::cDebugCapture log;
    e->jawStep = 4;
    for (int f = 0; f < 80; ++f) {
        // The request is set again for each frame, since the jaw goes to rest in an update that
        // finds it at 0.
        e->jawActive = 1;
        e->UpdateJaw();
    }
    EXPECT_EQ(Count(log.Text(), "[em0020] roar"), 1);
    EXPECT_EQ(Count(log.Text(), "[em0020] shot"), 1);
    EXPECT_EQ(e->jawStep, 1) << "back to the plain jaw";
    log.Clear();
    // A layer of 20 frames: it ends before the 25-frame timer.
    std::uint32_t size = 0;
    void* shortMotion = FindFile("em002f.dat\\em0020_120.mot", &size);
    ASSERT_NE(shortMotion, nullptr);
    e->roarLayer().Play(MotFile::Make(shortMotion, size), 0.0f, 1.0f, 0);
    // The shot is due at 25 frames but the layer stops at 20, so the shot is lost; 40 updates take
    // the test past both.
    e->jawTimer = 25.0f;
    e->jawStep = 5;
    for (int f = 0; f < 40; ++f) {
        e->jawActive = 1;
        e->UpdateJaw();
    }
    EXPECT_EQ(Count(log.Text(), "[em0020] shot"), 0);
    e->jawActive = 0;
    e->UpdateJaw();
    EXPECT_EQ(e->jawStep, 0) << "no request: the jaw rests";
}

TEST(Em0020BareActionsTest, WithoutBonesOrMotionsEveryActionRunsClean)
{
    // A plain TEST, because the fixture builds its world from the full packs; this one has a model
    // lacking bone 25 and a family pack with no motions.
    cSerpentWorld world(demodata::Em0020PackWith(demodata::Em0020Model(3)),
                        fixtures::BuildDat({{"a.bin", "bin", fixtures::Bytes(16, 1)}}));
    ASSERT_TRUE(world.packsReady);
    world.Player(At(0, 0, 6));
    for (int action = 0; action < S::kActionCount; ++action) {
        em0020* e = world.Serpent(0);
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, action, 0, 0);
        cSerpentWorld::Frames(*e, 3);
        e->jawActive = 1;
        e->jawStep = 4;
        e->UpdateJaw();
        // Apart from CheckRoar nothing is compared: the jaw, the shot and the three frames of each
        // action only have to return without the bones or motions.
        e->FireShot(0);
        EXPECT_EQ(e->CheckRoar(), 0) << "no bone 25";
    }
}

} // namespace

#include "enemy/em002f.h"
#include "model/cAddMotion.h"

namespace {

// An attack's effect is the object's own (the next attack's motion ends it).
TEST_F(Em0020ActionsTest, TheAttacksEffectsAreTheObjectsOwn)
{
    ASSERT_NE(world.Make(em002f::kId, ObjSpawnInfo{}, false), nullptr) << "the family's bank";
    const std::int32_t attacks[] = {S::kActHighShot, S::kActLowShot, S::kActLowStrike, S::kActLowSweep};
    for (const std::int32_t a : attacks) {
        em0020* e = Hovering(a, 0);
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->Dispatch();
        EXPECT_EQ(e->motionEffects.effectA.Count(), 1) << a;
        e->Retire();
    }
}

// Near the floor the high shot pushes its tail (bone 24) out of it.
TEST_F(Em0020ActionsTest, TheHighShotPushesItsTailOutOfWalls)
{
    em0020* e = Hovering(S::kActHighShot, 0);
    ASSERT_NE(e, nullptr);
    e->Position() = At(0, 1.0f, 0);
    // Rebuilt after the move so that bone 24 is at the new height when the body tests it.
    e->UpdateMatrices();
    e->timeScale = 1.0f;
    const float y = e->Position().y;
    e->Dispatch();
    EXPECT_GT(e->Position().y, y + 1e-4f);
}

// The roar layer runs at the time scale, and in the ride at the mash speed
// times it.
TEST_F(Em0020ActionsTest, TheRoarLayerFollowsTheTimeScaleAndTheMash)
{
    struct Case {
        int jawStep;
        float mash, speed;
    };
    // Time scale 0.5 gives 0.5 at step 5; at step 7, the ride, the mash speed of 3 makes it 0.5 *
    // 3 = 1.5.
    for (const Case c : {Case{5, 1.0f, 0.5f}, Case{7, 3.0f, 1.5f}}) {
        em0020* e = world.Serpent(0);
        ASSERT_NE(e, nullptr);
        e->timeScale = 0.5f;
        e->jawActive = 1;
        e->jawStep = c.jawStep;
        e->mashSpeed = c.mash;
        // A start speed that neither case expects, so the result can only come from UpdateJaw.
        e->roarLayer().SetSpeed(1.0f);
        e->UpdateJaw();
        EXPECT_FLOAT_EQ(e->roarLayer().Speed(), c.speed) << c.jawStep;
        e->Retire();
    }
}

} // namespace
