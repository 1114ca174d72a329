// The em0000's locomotion on the demo's packs and the battle floor: the
// walk around a wall, the turn on the spot, the leap, drop and fall that
// end in the vanish, the fall that moves home, the run of the approach and
// the power-up switch.

#include "enemy/SoldierWorld.h"

#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "model/cMotion.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using enemytest::At;
using enemytest::cSoldierWorld;

constexpr float kPi = 3.1415927f;

// Each test gets its own world, but the difficulty is a global that outlives it, so TearDown sets
// it back to 0. A world that is not ready fails in SetUp, and GoogleTest then skips the test's
// body.
class Em0000LocomotionTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.ready); }
    void TearDown() override { gGameProgress.difficulty = 0; }
    // Gives back null when no soldier could be made, and the callers check for it. The matrices
    // are rebuilt last because they depend on both the place and the yaw.
    em0000* SoldierAt(const D3DXVECTOR4& at, float yaw = 0.0f)
    {
        em0000* e = world.Soldier();
        if (e != nullptr) {
            e->Position() = e->previousPosition = at;
            e->Angles().y = yaw;
            e->UpdateMatrices();
        }
        return e;
    }
    // Frames until the action is no longer this one (at most limit); the
    // frames run.
    static int RunWhile(em0000& e, int action, int limit)
    {
        int f = 0;
        // A soldier that is not in the action gives 0. A result equal to the limit can mean that
        // the action still runs or that it ended on the last step, so callers look at the action
        // too or ask for less than the limit.
        while (f < limit && e.action == action) {
            cSoldierWorld::Step(e);
            ++f;
        }
        return f;
    }
    // The action's body has run (its first entry is logged).
    static bool Entered(const em0000& e, int action)
    {
        // One bit for each action, 32 to a word: action 37 is bit 5 of word 1. The log also
        // answers for an action that has already been left, which the current action cannot.
        return (e.actionsLogged[action / 32] & (1u << (action % 32))) != 0;
    }
    static bool Playing(const em0000& e, int number)
    {
        // Motions are compared by the address of their data, so this is true for the very same
        // motion and not for one that merely looks alike.
        return e.motion.GetMotion().Data() == em0000::FindMotion(number).Data();
    }

    cSoldierWorld world;
};

TEST_F(Em0000LocomotionTest, TheWalkAroundTakesTheOtherSideOfAWallAndItsCheckEndsItAtOne)
{
    // The room's wall at x = 30 lies 2 units to its right (+x): within the
    // probe of 4 units of the root's frame (2.8 at the soldier's scale).
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        // Eight different seeds, because a side picked at random could be the right one by luck in
        // a single run.
        gRandom.SetSeed(seed * 104729u);
        em0000* e = SoldierAt(At(28.0f, 0.0f, 0.0f));
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, eActWalkAround, 0, 0);
        cSoldierWorld::Step(*e);
        EXPECT_EQ(e->workInt0, 0) << "side 0 (-x) every time, seed " << seed;
        EXPECT_TRUE(Playing(*e, 0x005)) << seed;
        e->Retire();
    }
    em0000* toward = SoldierAt(At(28.0f, 0.0f, 0.0f));
    ASSERT_NE(toward, nullptr);
    toward->SetAction(cObj::kModeNormal, eActWalkAround, 1, 0);
    // Entering at step 1 passes over the choice of side, so side 1, toward the wall, can be
    // forced. The soldier in the open below gets the same step and words, which leaves the place
    // as the difference between stopping and going on.
    toward->workInt0 = 1;
    toward->workFloat0 = 100.0f;
    cSoldierWorld::Step(*toward);
    EXPECT_EQ(toward->action, eActCombatWait) << "walking toward the wall the check stops it";
    em0000* free = SoldierAt(At(0.0f, 0.0f, -10.0f));
    ASSERT_NE(free, nullptr);
    free->SetAction(cObj::kModeNormal, eActWalkAround, 1, 0);
    free->workInt0 = 1;
    free->workFloat0 = 100.0f;
    cSoldierWorld::Step(*free);
    EXPECT_EQ(free->action, eActWalkAround) << "in the open it goes on";
}

TEST_F(Em0000LocomotionTest, AnEighthTurnPlaysTheQuarterTurnMotionAtHalfItsRotation)
{
    struct {
        float heading;
        int motion;
    } cases[] = {{kPi / 4.0f, 0x160}, {-kPi / 4.0f, 0x161}, {kPi / 2.0f, 0x160}};
    for (const auto& c : cases) {
        // The player stands 5 units away at the wanted heading, measured from +z toward +x: for a
        // quarter of pi that is about (3.54, 0, 3.54). The soldier at the origin with yaw 0
        // therefore has to turn by exactly the heading.
        ASSERT_NE(world.Player(At(5.0f * std::sin(c.heading), 0.0f, 5.0f * std::cos(c.heading))), nullptr);
        em0000* e = SoldierAt(At(0.0f, 0.0f, 0.0f));
        ASSERT_NE(e, nullptr);
        e->attackCooldown = 1000.0f;
        e->SetAction(cObj::kModeNormal, eActReposition, 0, 0);
        cSoldierWorld::Step(*e);
        EXPECT_TRUE(Playing(*e, c.motion)) << c.heading;
        // The share of the quarter turn to cover: 45 degrees gives 0.5 and 90 degrees gives 1. The
        // sign is not in it, since it is already in the choice between the two motions.
        EXPECT_NEAR(e->workFloat0, std::fabs(c.heading) / (kPi / 2.0f), 1e-5f) << c.heading;
        const int frames = RunWhile(*e, eActReposition, 100);
        EXPECT_LT(frames, 100);
        EXPECT_EQ(e->action, eActApproach) << "then toward the target";
        // The motion turns the body by its scaled rotation, so the yaw must end at the heading,
        // here to within 0.03 radians or about 1.7 degrees.
        EXPECT_NEAR(e->Angles().y, c.heading, 0.03f) << "it covers the difference, " << c.heading;
        e->Retire();
    }
}

TEST_F(Em0000LocomotionTest, ALeapTooLongInTheAirADropAndAFallVanish)
{
    // Each row starts where no floor is reached in time: 60 units up, or outside the floor's area.
    // The bounds count from the entry, so the leap's 140 frames hold its 20 of crouch and about
    // 120 in the air.
    struct {
        const char* what;
        int action, parameter;
        D3DXVECTOR4 at;
        int least, most;
    } cases[] = {
        // The crouch of 20 frames first.
        {"leap", eActClimbLedge, 0, At(0.0f, 60.0f, 0.0f), 140, 143},
        {"drop", eActJumpToPlayer, 0, At(0.0f, 60.0f, 0.0f), 180, 182},
        {"fall beyond the floor", eActFall, 0, At(100.0f, 5.0f, 100.0f), 360, 361},
    };
    for (const auto& c : cases) {
        em0000* e = SoldierAt(c.at);
        ASSERT_NE(e, nullptr);
        e->ledgeHeight = 2.0f;
        e->groundFlag = 0;
        e->SetAction(cObj::kModeNormal, c.action, 0, c.parameter);
        // The limit lies above the longest bound of 361, so a soldier that never vanishes runs to
        // 400 and fails the upper bound too.
        const int frames = RunWhile(*e, c.action, 400);
        EXPECT_EQ(e->action, eActVanish) << c.what;
        EXPECT_GE(frames, c.least) << c.what;
        EXPECT_LE(frames, c.most) << c.what;
        e->Retire();
    }
}

TEST_F(Em0000LocomotionTest, ALeapLandsOnTheFloorAndApproaches)
{
    em0000* e = SoldierAt(At(0.0f, 0.0f, -10.0f));
    ASSERT_NE(e, nullptr);
    e->ledgeHeight = 1.0f;
    e->SetAction(cObj::kModeNormal, eActClimbLedge, 0, 0);
    float highest = 0.0f;
    int frames = 0;
    for (; frames < 300 && e->action == eActClimbLedge; ++frames) {
        cSoldierWorld::Step(*e);
        // The peak has to be kept during the run, as the soldier is back on the floor at the end.
        // With a ledge height of 1 it should be about 0.96 x 3.5 = 3.36.
        highest = std::max(highest, e->Position().y);
    }
    EXPECT_EQ(e->action, eActApproach);
    // About 0.96 x (h + 2.5) above the start.
    EXPECT_NEAR(highest, 0.96f * 3.5f, 0.25f);
    EXPECT_NEAR(e->Position().y, 0.0f, 1e-3f);
}

TEST_F(Em0000LocomotionTest, AFallWithParameterOneMakesItsLandingPointHome)
{
    // The start is 2 units up while the home is expected at height 0, so the point stored is where
    // the soldier landed and not where it began to fall.
    em0000* e = SoldierAt(At(12.0f, 2.0f, -5.0f));
    ASSERT_NE(e, nullptr);
    e->groundFlag = 0;
    e->SetAction(cObj::kModeNormal, eActFall, 0, 1);
    RunWhile(*e, eActFall, 200);
    EXPECT_TRUE(Entered(*e, eActLand)) << "the landing";
    EXPECT_NEAR(e->homePoint.x, 12.0f, 1e-3f);
    EXPECT_NEAR(e->homePoint.y, 0.0f, 1e-3f) << "the landing point";
    EXPECT_NEAR(e->homePoint.z, -5.0f, 1e-3f);

    em0000* plain = SoldierAt(At(-12.0f, 2.0f, -5.0f));
    ASSERT_NE(plain, nullptr);
    // A copy made before the fall, to be compared with the soldier's own home point afterwards.
    const D3DXVECTOR4 before = plain->homePoint;
    plain->groundFlag = 0;
    plain->SetAction(cObj::kModeNormal, eActFall, 0, 0);
    RunWhile(*plain, eActFall, 200);
    EXPECT_TRUE(Entered(*plain, eActLand));
    EXPECT_EQ(plain->homePoint, before) << "parameter 0 keeps the home";
}

TEST_F(Em0000LocomotionTest, OnTheHardDifficultiesTheApproachRunsAtEightUnits)
{
    ASSERT_NE(world.Player(At(0.0f, 0.0f, 0.0f)), nullptr);
    struct {
        int difficulty;
        bool runs;
    } cases[] = {{3, true}, {4, true}, {1, false}};
    for (const auto& c : cases) {
        gGameProgress.difficulty = c.difficulty;
        int runs = 0, walks = 0;
        for (std::uint32_t seed = 1; seed <= 16; ++seed) {
            // The seed is fixed for each soldier, so the counts are the same on every run. At even
            // odds, 16 equal choices would come up about once in 32768, so seeing both motions on
            // difficulty 1 is a fair test of the choice.
            gRandom.SetSeed(seed * 15485863u);
            em0000* e = SoldierAt(At(0.0f, 0.0f, -8.0f));
            ASSERT_NE(e, nullptr);
            e->attackCooldown = 1000.0f;
            e->SetAction(cObj::kModeNormal, eActApproach, 0, 0);
            cSoldierWorld::Step(*e);
            // A soldier that had already left the approach would play neither motion and spoil the
            // counts, so this is checked before counting.
            ASSERT_EQ(e->action, eActApproach);
            runs += Playing(*e, 0x011) ? 1 : 0;
            walks += Playing(*e, 0x010) ? 1 : 0;
            e->Retire();
        }
        if (c.runs) {
            EXPECT_EQ(runs, 16) << "difficulty " << c.difficulty;
        } else {
            EXPECT_GT(runs, 0);
            EXPECT_GT(walks, 0) << "half the time it walks";
        }
    }
}

TEST_F(Em0000LocomotionTest, APowerUpThatStartsDuringTheApproachSwitchesToItsActionTheSameFrame)
{
    ASSERT_NE(world.Player(At(0.0f, 0.0f, 0.0f)), nullptr);
    em0000* e = SoldierAt(At(0.0f, 0.0f, -12.0f));
    ASSERT_NE(e, nullptr);
    e->attackCooldown = 1000.0f;
    e->SetAction(cObj::kModeNormal, eActApproach, 0, 0);
    cSoldierWorld::Step(*e);
    cSoldierWorld::Step(*e);
    ASSERT_EQ(e->action, eActApproach);
    ASSERT_EQ(e->workInt1, 0);
    // The timed state begins after the approach has started without it, and that change is what
    // sends the soldier to the power-up on the next step.
    e->BeginTimedState(600);
    cSoldierWorld::Step(*e);
    EXPECT_EQ(e->action, eActPowerUp);

    em0000* powered = SoldierAt(At(0.0f, 0.0f, -12.0f));
    ASSERT_NE(powered, nullptr);
    powered->attackCooldown = 1000.0f;
    // Here the state begins before the approach is entered, so there is no change to answer: the
    // soldier stays in the approach and runs. Ending the state is then the change, and it leads
    // back to the wait.
    powered->BeginTimedState(600);
    powered->SetAction(cObj::kModeNormal, eActApproach, 0, 0);
    cSoldierWorld::Step(*powered);
    ASSERT_EQ(powered->action, eActApproach);
    EXPECT_TRUE(Playing(*powered, 0x011)) << "powered up it runs";
    powered->EndTimedState();
    cSoldierWorld::Step(*powered);
    EXPECT_EQ(powered->action, eActCombatWait) << "one that ends sends it back to the wait";
}

TEST_F(Em0000LocomotionTest, TheIdleFacesItsTargetOrTakesItsTurnAndLeashedGoesToTheWait)
{
    ASSERT_NE(world.Player(At(0.0f, 0.0f, 5.0f)), nullptr);
    // The soldier starts at a yaw of half pi with its target straight along +z, so facing the
    // target means yaw 0 and a yaw still at half pi means it did not turn. A next action of -1 is
    // not checked.
    struct {
        const char* what;
        int turn, leash, parameter;
        float yawAfterStart;
        bool second;
        int next;
    } cases[] = {
        {"facing its target at once", 0, 0, 1, 0.0f, false, -1},
        {"a turn request: no facing, the second motion", 1, 0, 1, kPi / 2.0f, true, -1},
        {"leashed", 0, 1, 1, 0.0f, false, eActCombatWait},
    };
    for (const auto& c : cases) {
        em0000* e = SoldierAt(At(0.0f, 0.0f, 0.0f), kPi / 2.0f);
        ASSERT_NE(e, nullptr);
        e->turnRequest = c.turn;
        e->leashActive = c.leash;
        e->ignoreLeash = 1;
        e->SetAction(cObj::kModeNormal, eActIdle, 0, c.parameter);
        cSoldierWorld::Step(*e);
        EXPECT_TRUE(Playing(*e, 0x001)) << c.what;
        EXPECT_NEAR(e->Angles().y, c.yawAfterStart, 1e-4f) << c.what;
        EXPECT_EQ(e->turnRequest, 0) << c.what << ": taken";
        bool second = false;
        for (int f = 0; f < 120 && e->action == eActIdle; ++f) {
            cSoldierWorld::Step(*e);
            // Kept once seen, because the second motion may be over before the loop ends.
            second = second || Playing(*e, 0x002);
        }
        EXPECT_EQ(second, c.second) << c.what;
        if (c.next >= 0) {
            EXPECT_EQ(e->action, c.next) << c.what;
        }
        e->Retire();
    }
    em0000* parried = SoldierAt(At(0.0f, 0.0f, 0.0f));
    ASSERT_NE(parried, nullptr);
    // Entered at step 1, past the start of the idle, so the parry is met while the action is under
    // way. The log is asked because the reaction's body must have run in that same step.
    parried->SetAction(cObj::kModeNormal, eActIdle, 1, 0);
    parried->parried = 1;
    cSoldierWorld::Step(*parried);
    EXPECT_TRUE(Entered(*parried, eActAttackShaken)) << "a parry turns the idle into 25";
}

// Stands outside the fixture because the world has to be built from changed packs.
TEST(Em0000ShortMotion, AMotionThatEndsOnItsFirstFrameStillSetsItsStartWordsAndChoosesOnThatFrame)
{
    // The back-off's motion one frame long.
    std::vector<demodata::cEnemyMotionRow> rows(demodata::EnemyMotionRows().begin(),
                                                demodata::EnemyMotionRows().end());
    // The rows are a copy, so shortening motion 0x015 does not touch the table the other tests
    // use.
    for (demodata::cEnemyMotionRow& r : rows)
        if (r.number == 0x015)
            r.frames = 1;
    enemytest::cSoldierPacks packs;
    packs.family = demodata::FamilyPack(rows);
    cSoldierWorld world(packs);
    ASSERT_TRUE(world.ready);
    gGameProgress.difficulty = 2;
    em0000* e = world.Soldier();
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, eActBackOff, 0, 1);
    // The action's body is called directly and just once, so everything checked below happened in
    // a single frame: the start words, the motion's end and the choice of the next action.
    e->ExecBackOff();
    EXPECT_EQ(e->motion.GetMotion().Data(), em0000::FindMotion(0x015).Data());
    // The pause is set to 180 and the same frame already takes one time step off it, so at a time
    // scale of 1 it reads 179.
    EXPECT_FLOAT_EQ(e->workFloat0, 180.0f - e->timeScale) << "its pause was set (and has begun)";
    EXPECT_FLOAT_EQ(e->weaponCueTimer, 15.0f);
    EXPECT_TRUE(e->action == eActCombatWait || e->action == eActWalkAround)
        << "the next action on the same frame: " << e->action;
    // There is no fixture here to set the difficulty back.
    gGameProgress.difficulty = 0;
}

TEST_F(Em0000LocomotionTest, TheFirstSpawnWordsTopBitKeepsTheIdleFromRaisingTheTwoPartWeapon)
{
    // Both runs are alike except for bit 31 of the first word: with 0 the idle must end in raising
    // the weapon, and with the bit set in something else.
    for (std::uint32_t first : {0u, 0x80000000u}) {
        em0000* e = world.Soldier(em0000::kId, 1, 6, first, 0);
        ASSERT_NE(e, nullptr);
        e->Position() = At(0.0f, 0.0f, 0.0f);
        e->UpdateMatrices();
        ObjSpawnInfo spawn;
        // Both slots are filled in both runs, so a raise that does not come cannot be due to a
        // missing half of the weapon.
        e->childWp0106.Set(ObjManager::Create(et0011::kId, &spawn, -1));
        e->childWp0100.Set(ObjManager::Create(et0011::kId, &spawn, -1));
        ASSERT_NE(e->childWp0106.Get(), nullptr);
        ASSERT_NE(e->childWp0100.Get(), nullptr);
        e->SetAction(cObj::kModeNormal, eActIdle, 0, 1);
        for (int f = 0; f < 200 && e->action == eActIdle; ++f)
            e->RunAction();
        // The idle must really have ended within its 200 frames. Otherwise the last check would
        // pass for a soldier that is still idling and has chosen nothing.
        ASSERT_NE(e->action, eActIdle);
        if (first == 0) {
            EXPECT_EQ(e->action, eActRaiseWeapon);
        } else {
            EXPECT_NE(e->action, eActRaiseWeapon) << "bit 31 of the first word blocks the raise";
        }
        e->Retire();
    }
}

} // namespace
