// The em0000 reaction bodies on the demo's packs: the knock-downs'
// motions, the reel by side, the short reel's end, the burn-out of a dead
// body, the air knock-back's push, the stun's drift and cue, the flinch's
// push, the directional hit by grade, the guard recoil of a wp0128
// carrier, the downed body's stun and slide, the guard stance's push and
// the recoil of a repelled attack.

#include "enemy/SoldierWorld.h"

#include "enemy/PlainObjects.h"

#include "hw/app/GameFlags.h"
#include "model/cMotion.h"
#include "obj/ObjManager.h"
#include "obj/PlayerRecord.h"
#include "scene/ComboManager.h"

#include "hit/cColck.h"
#include "hw/math/HwAngle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using enemytest::At;
using enemytest::cSoldierPacks;
using enemytest::cSoldierWorld;

// Puts one soldier into a chosen action and checks what that action leaves behind: motion, timers,
// push, hit points and follow-up action. A test first writes the fields the action reads, then
// selects it with SetAction and advances it by RunAction alone or by whole frames through
// cSoldierWorld::Step. GameFlags, ComboManager, gPlayerRecord and ObjManager are shared by the
// whole process, so the fixture sets them up before a test and clears them after it. Table-driven
// tests mostly reuse one soldier, so a case has to rewrite each field that an earlier case may
// have changed.
constexpr float kQuarter = 0.7853982f;
constexpr float kRightAngle = 1.5707964f;
constexpr std::uint32_t kPlainWp0128 = 0x30128;

class Em0000ReactionsTest : public ::testing::Test {
protected:
    // The default argument lets TEST_F build the fixture without arguments, while a derived
    // fixture can hand in other packs.
    explicit Em0000ReactionsTest(cSoldierPacks packs = {}) : world(std::move(packs)) {}
    void SetUp() override
    {
        // A fatal failure in here skips the test body but still runs TearDown, which is why
        // TearDown touches neither player nor e.
        ASSERT_TRUE(world.ready);
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Restore();
        gPlayerRecord.alive.store(1);
        player = world.Player(At(0, -3));
        ASSERT_NE(player, nullptr);
        e = world.Soldier();
        ASSERT_NE(e, nullptr);
        // Both positions are set together so that the first frame sees no movement left over from
        // where the soldier was made.
        e->Position() = e->previousPosition = At(0, 0);
        e->UpdateMatrices();
        e->timeScale = 1.0f;
    }
    void TearDown() override
    {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        ComboManager::Shutdown();
        gPlayerRecord.alive.store(0);
        // Runs while world and plain still exist, since the fixture's members are destroyed only
        // after TearDown.
        ObjManager::RetireAll();
    }
    // Motions are told apart by their data, not by number: two numbers that resolve to the same
    // data would both count as playing.
    bool Playing(int number) const { return e->motion.GetMotion().Data() == em0000::FindMotion(number).Data(); }
    // The action's first body frame alone (the dispatcher, no frame steps).
    void Enter(int action, int step, int parameter)
    {
        // Called even when the soldier is already in this action, so consecutive cases can restart
        // the same one.
        e->SetAction(cObj::kModeNormal, action, step, parameter);
        e->RunAction();
    }
    // Whole frames until the action changes; the frames run (limit + 1
    // when it did not).
    int FramesIn(int action, int limit)
    {
        // Counting starts at 1, so a change in the first frame returns 1. With a limit of 40, an
        // action that never ends returns 41 and fails a bound such as 31.
        for (int f = 1; f <= limit; ++f) {
            cSoldierWorld::Step(*e);
            if (e->action != action)
                return f;
        }
        return limit + 1;
    }

    // Declared ahead of world, so it is built first and destroyed last. A code has to be in this
    // list before a test makes an object of it.
    enemytest::cPlainObjects plain{std::initializer_list<std::uint32_t>{kPlainWp0128}};
    cSoldierWorld world;
    cGameObj* player = nullptr;
    em0000* e = nullptr;
};

// The angle swaps the two reel motions: parameter 0 gives 03a at 0.0 and 03b at 2.0, parameter 1
// the reverse. For the collapse, 0.5 gives 143 and exactly kQuarter already gives 142. Fall-down
// parameters 6 and 9 get the same motion as 0.
TEST_F(Em0000ReactionsTest, KnockDownsAndReelsChooseTheirMotions)
{
    struct Case {
        int action, parameter;
        float angle;
        int motion;
    };
    const Case cases[] = {
        {eActFallDown, 0, 0.0f, 0x141},      {eActFallDown, 1, 0.0f, 0x144},      {eActFallDown, 2, 0.0f, 0x15e},
        {eActFallDown, 3, 0.0f, 0x147},      {eActFallDown, 4, 0.0f, 0x148},      {eActFallDown, 5, 0.0f, 0x15d},
        {eActFallDown, 6, 0.0f, 0x141},      {eActFallDown, 9, 0.0f, 0x141},      {eActCollapse, 0, 0.5f, 0x143},
        {eActCollapse, 0, kQuarter, 0x142},  {eActCollapse, 0, 2.0f, 0x142},      {eActReel, 0, 0.0f, 0x03a},
        {eActReel, 1, 0.0f, 0x03b},          {eActReel, 0, 2.0f, 0x03b},          {eActReel, 1, 2.0f, 0x03a},
        {eActLockedReel, 0, 2.0f, 0x031},    {eActLockedReel, 0, 0.0f, 0x030},    {eActShortReel, 0, 0.0f, 0x032},
        {eActShaken, 0, 0.0f, 0x076},        {eActPopUp, 0, 0.0f, 0x131},         {eActFlinch, 0, 2.0f, 0x031},
        {eActFlinch, 0, 0.0f, 0x030},        {eActGuardRecoil, 0, 0.0f, 0x073},   {eActStun, 0, 0.0f, 0x04c},
        {eActStatusRecover, 0, 0.0f, 0x140}, {eActAttackShaken, 0, 0.0f, 0x076},
    };
    for (const Case& c : cases) {
        // Has to be written before Enter, because the motion is chosen in the action's first body
        // frame.
        e->hitAngleAbs = c.angle;
        Enter(c.action, 0, c.parameter);
        EXPECT_TRUE(Playing(c.motion)) << "action " << c.action << " parameter " << c.parameter << " angle "
                                       << c.angle;
    }
}

TEST_F(Em0000ReactionsTest, DirectionalHitsPlayBySideAndGrade)
{
    struct Case {
        int weaponClass;
        float angle;
        int parameter;
        int motion;
    };
    const Case cases[] = {{3, -kRightAngle, 0, 0x137}, {1, kRightAngle, 0, 0x138}, {5, 3.0f, 0, 0x136},
                          {3, 0.0f, 1, 0x158},          {0, 0.0f, 2, 0x202}};
    // Four entries for each row, since the plain front hit further down may give either of two
    // motions; a single pass would not show that these rows have a fixed one.
    for (const Case& c : cases)
        for (int n = 0; n < 4; ++n) {
            e->weaponClass = c.weaponClass;
            e->hitAngle = c.angle;
            // The signed angle and its magnitude are separate fields, so the test keeps them in
            // step by hand.
            e->hitAngleAbs = std::fabs(c.angle);
            Enter(eActDirectionalHit, 0, c.parameter);
            EXPECT_TRUE(Playing(c.motion)) << c.weaponClass << " " << c.angle;
        }
    // The front choice without a parameter is 032 or 036.
    e->weaponClass = 0;
    e->hitAngle = e->hitAngleAbs = 0.0f;
    Enter(eActDirectionalHit, 0, 0);
    EXPECT_TRUE(Playing(0x032) || Playing(0x036));
}

TEST_F(Em0000ReactionsTest, TheShortReelKillsALastHitPointAndOtherwiseWaits)
{
    e->hp = 1;
    e->SetAction(cObj::kModeNormal, eActShortReel, 0, 0);
    EXPECT_LE(FramesIn(eActShortReel, 40), 31);
    EXPECT_EQ(e->action, eActDeathFinish);
    EXPECT_EQ(e->hp, 0);

    // The first soldier is already in its death action, so a new one is needed. FramesIn and the
    // checks work on e, hence the repointing.
    em0000* other = world.Soldier();
    ASSERT_NE(other, nullptr);
    e = other;
    e->hp = 2;
    e->SetAction(cObj::kModeNormal, eActShortReel, 0, 0);
    EXPECT_LE(FramesIn(eActShortReel, 40), 31);
    EXPECT_EQ(e->action, eActCombatWait);
    EXPECT_EQ(e->hp, 2);
    EXPECT_EQ(e->keepAlive, 1) << "hits could not take the last point";
}

TEST_F(Em0000ReactionsTest, ADeadFallEndsFifteenFramesIntoItsBurnOut)
{
    e->hp = 0;
    e->SetAction(cObj::kModeNormal, eActFallDown, 0, 0);
    // The bounds below allow one frame either side of fifteen; a fall that never ends returns 41
    // and fails the upper one.
    const int frames = FramesIn(eActFallDown, 40);
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 16);
    EXPECT_EQ(e->action, eActDeath);
    EXPECT_EQ(e->defeated, 1);
    EXPECT_GE(e->burnGlow, 10.0f);
}

TEST_F(Em0000ReactionsTest, TheAirKnockBackRisesTowardAnAirbornePlayerWithinReach)
{
    struct Case {
        D3DXVECTOR4 at;
        bool grounded;
        float push;
    };
    // Heights against the soldier at the origin: dy 1.0 gives 0.8.
    const Case cases[] = {{At(1.5f, 1.0f, 0.0f), false, 0.8f},
                          {At(1.5f, 1.0f, 0.0f), true, 0.0f},
                          {At(2.6f, 1.0f, 0.0f), false, 0.0f},
                          {At(0.5f, 2.6f, 0.0f), false, 0.0f}};
    for (const Case& c : cases) {
        player->Position() = c.at;
        player->groundFlag = c.grounded ? 1 : 0;
        e->lastAttacker.Set(player);
        e->airborne = 1;
        Enter(eActAirKnockBack, 0, 0);
        // The first body frame already leaves 90 % of the push: 0.8 becomes 0.72. The rows
        // expecting zero follow the one that left 0.72 and 14, so they also show that a new entry
        // clears both values.
        EXPECT_NEAR(e->workVec.y, c.push * 0.9f, 1e-4f) << c.at.x << " " << c.grounded;
        EXPECT_FLOAT_EQ(e->workFloat2, c.push > 0.0f ? 14.0f : 0.0f);
    }
}

TEST_F(Em0000ReactionsTest, AStunDriftsOnlyTowardAPlayerOutOfReachAndCallsWhileLong)
{
    for (float distance : {2.0f, 5.0f}) {
        player->Position() = At(0, distance);
        e->Position() = e->previousPosition = At(0, 0);
        e->stunTimer = 200.0f;
        e->SetAction(cObj::kModeNormal, eActStun, 0, 0);
        // This frame only gets the stun going; the drift is measured over the next one alone.
        cSoldierWorld::Step(*e);
        const D3DXVECTOR4 before = e->Position();
        cSoldierWorld::Step(*e);
        const float moved = std::hypot(e->Position().x - before.x, e->Position().z - before.z);
        // 2.5 merely separates the two distances tried here; it does not pin down where the reach
        // ends.
        if (distance < 2.5f)
            EXPECT_NEAR(moved, 0.0f, 1e-3f) << distance;
        else
            EXPECT_NEAR(moved, 0.05f, 2e-3f) << distance;
    }
    // The first cue at once, then every 120 frames while more than 60
    // remain: the cue timer stops below that.
    player->Position() = At(0, 2);
    e->stunTimer = 62.0f;
    e->SetAction(cObj::kModeNormal, eActStun, 0, 0);
    cSoldierWorld::Step(*e);
    EXPECT_FLOAT_EQ(e->workFloat0, 120.0f) << "the first cue played";
    cSoldierWorld::Step(*e);
    // Read after the second frame instead of assuming 120, as the cue timer may still have moved
    // in that frame. From 62, the stun is then down to the 60 at which the timer stops.
    const float held = e->workFloat0;
    for (int f = 0; f < 10; ++f)
        cSoldierWorld::Step(*e);
    EXPECT_FLOAT_EQ(e->workFloat0, held) << "no cue with 60 frames or fewer left";
}

TEST_F(Em0000ReactionsTest, AFlinchIsPushedBackTheCloserThePlayer)
{
    struct Case {
        float distance, push;
    };
    for (const Case& c : {Case{0.3f, 1.0f}, Case{0.8f, 0.5f}, Case{1.3f, 0.0f}, Case{3.0f, 0.0f}}) {
        // The field holds the squared distance: 0.8 is stored as 0.64. The rows fit a push of 1.3
        // minus the distance, so 0.8 gives 0.5, of which 0.3 is left after the first frame.
        e->targetDistSqXZ = c.distance * c.distance;
        e->hitHeading = e->hitAngleAbs = 3.1415927f;
        Enter(eActFlinch, 0, 0);
        EXPECT_TRUE(Playing(0x031));
        const float length = std::hypot(e->pushVector.x, e->pushVector.z);
        EXPECT_NEAR(length, c.push * 0.6f, 1e-4f) << c.distance << ": the first frame took 40 %";
    }
    // Parameter 1 pushes 0.3 forward from beyond 1.5.
    e->targetDistSqXZ = 4.0f;
    // Heading 0 lays the push along z, so that one component can be checked with its sign: 0.3
    // leaves 0.18.
    e->hitHeading = 0.0f;
    Enter(eActFlinch, 0, 1);
    EXPECT_NEAR(e->pushVector.z, 0.3f * 0.6f, 1e-4f);
}

TEST_F(Em0000ReactionsTest, AWp0128CarrierVanishesFifteenFramesIntoAGuardRecoil)
{
    cGameObj* carried = static_cast<cGameObj*>(world.Make(kPlainWp0128, ObjSpawnInfo{}, false));
    ASSERT_NE(carried, nullptr);
    e->childWp0128.Set(carried);
    e->SetAction(cObj::kModeNormal, eActGuardRecoil, 0, 0);
    int frames = 0;
    // Calls the body without frame steps, so the count is of bodies run. The cap of 30 only keeps
    // the loop finite; reaching it fails the exact check for 15.
    while (e->action == eActGuardRecoil && frames < 30) {
        e->RunAction();
        ++frames;
    }
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(e->action, eActVanish);
    EXPECT_EQ(e->guardCounter, 2);
}

TEST_F(Em0000ReactionsTest, ADownedBodyIsStunnedOnlyBelowAQuarterOfItsHitPoints)
{
    e->maxHp = 2000;
    // A quarter of 2000 is 500, and the comparison is strict: 500 gets no stun, 499 gets 300.
    for (int hp : {500, 499}) {
        e->hp = hp;
        // Cleared for each case, so that a stun found afterwards can only come from this entry.
        e->stunTimer = 0.0f;
        e->contact.SetTouching();
        e->groundFlag = 1;
        Enter(eActGetUp, 0, 1);
        EXPECT_FLOAT_EQ(e->stunTimer, hp < 500 ? 300.0f : 0.0f) << hp;
        EXPECT_EQ(e->downFlag, 1);
    }
    // Without the parameter no stun however hurt.
    e->hp = 10;
    e->stunTimer = 0.0f;
    Enter(eActGetUp, 0, 0);
    EXPECT_FLOAT_EQ(e->stunTimer, 0.0f);
}

TEST_F(Em0000ReactionsTest, TheSlideEndsInTheGetUpAfter360Frames)
{
    // Starts directly at step 2, so frames spent in earlier steps do not enter the count.
    e->SetAction(cObj::kModeNormal, eActGetUp, 2, 0);
    int frames = 0;
    while (e->action == eActGetUp && frames < 500) {
        e->RunAction();
        ++frames;
    }
    EXPECT_GE(frames, 360);
    EXPECT_LE(frames, 366);
    EXPECT_EQ(e->action, eActRecover);
    EXPECT_EQ(e->parameter, 2);
}

TEST_F(Em0000ReactionsTest, TheGuardStancePushesBackDecayingFivePercentAFrame)
{
    for (int parameter : {0, 1}) {
        // Parameter 0 moves 0.05, 0.0475, then 0.045125; parameter 1 starts at 0.01. Even there
        // the first decay is 0.0005, five times the tolerance, so a push that did not decay would
        // fail.
        const float first = parameter == 0 ? 0.05f : 0.01f;
        e->Position() = At(0, 0);
        e->Angles().y = 0.0f;
        e->SetAction(cObj::kModeNormal, eActGuardSlide, 0, parameter);
        float expected = first;
        for (int f = 0; f < 3; ++f) {
            const float z = e->Position().z;
            e->RunAction();
            EXPECT_EQ(e->guardMode, 1);
            // With the heading at 0, backwards is toward negative z, so old minus new z is
            // positive.
            EXPECT_NEAR(z - e->Position().z, expected, 1e-4f) << parameter << " frame " << f;
            expected *= 0.95f;
        }
    }
}

TEST_F(Em0000ReactionsTest, ARepelledAttackRecoilsFromTheIdleAndTheAttacksOnly)
{
    struct Case {
        int action;
        bool recoils;
    };
    for (const Case& c : {Case{eActIdle, true}, Case{eActStrikeA, true}, Case{eActCombatWait, false},
                          Case{eActApproach, false}}) {
        e->SetAction(cObj::kModeNormal, c.action, 1, 0);
        e->parried = 1;
        e->RunAction();
        EXPECT_EQ(e->action == eActAttackShaken, c.recoils) << c.action;
        // Also keeps the flag from being still set when the recoil below is entered.
        e->parried = 0;
    }
    // The recoil ends in the stun while one runs.
    e->stunTimer = 100.0f;
    e->SetAction(cObj::kModeNormal, eActAttackShaken, 0, 0);
    for (int f = 0; f < 60 && e->action == eActAttackShaken; ++f)
        e->RunAction();
    EXPECT_EQ(e->action, eActStun);
}

TEST_F(Em0000ReactionsTest, AGuardRecoilHoldsOffTheNextReactionFromItsFirstFrame)
{
    // Both start at zero, so the 2.0 found in each must come from the first body frame.
    e->deathTimer = e->reactGateTime = 0.0f;
    Enter(eActGuardRecoil, 0, 0);
    EXPECT_FLOAT_EQ(e->deathTimer, 2.0f);
    EXPECT_FLOAT_EQ(e->reactGateTime, 2.0f) << "a hit on the next frame only shudders";
    EXPECT_EQ(e->guardCounter, 2);
}

TEST_F(Em0000ReactionsTest, TheAirHitsPainVoiceWaitsOutItsCoolDown)
{
    // The second entry expects exactly 50, so the body must neither restart the timer nor count it
    // down itself.
    for (eAct a : {eActAirHitFall, eActAirHit}) {
        e->painCueTimer = 0.0f;
        Enter(a, 0, 0);
        EXPECT_FLOAT_EQ(e->painCueTimer, 120.0f) << a << ": the voice starts its cool-down";
        e->painCueTimer = 50.0f;
        Enter(a, 0, 0);
        EXPECT_FLOAT_EQ(e->painCueTimer, 50.0f) << a << ": no second voice while it runs";
    }
}

TEST_F(Em0000ReactionsTest, AKnockBackTurnsHalfRoundForAHitFromBehindOnly)
{
    const float toPlayer = e->GetAngleToPos(player->Position());
    struct cCase {
        int action, parameter;
        float hitAngle;
        int motion;
        bool turned;
    };
    // Parameter 1 plays 159 from the front and 15a from behind; parameter 0 swaps them. A motion
    // of -1 skips the motion check, leaving only the heading to be compared.
    const cCase cases[] = {
        {eActKnockBack, 1, 0.0f, 0x159, false},    {eActKnockBack, 1, 3.0f, 0x15a, true},
        {eActKnockBack, 0, 0.0f, 0x15a, false},    {eActKnockBack, 0, 3.0f, 0x159, true},
        {eActAirKnockBack, 0, 0.0f, -1, false},    {eActAirKnockBack, 0, 3.0f, -1, true},
    };
    for (const cCase& c : cases) {
        // A heading that matches neither expected result, so the check passes only if the action
        // really turns the soldier.
        e->Angles().y = 1.0f;
        e->hitAngleAbs = c.hitAngle;
        e->airborne = c.action == eActAirKnockBack ? 1 : 0; // else its check lands it at once
        e->SetAction(cObj::kModeNormal, c.action, 0, c.parameter);
        e->RunAction();
        if (c.motion >= 0) {
            EXPECT_TRUE(Playing(c.motion)) << c.action << " " << c.parameter << " " << c.hitAngle;
        }
        const float expected = c.turned ? WrapAngle(toPlayer + 3.1415927f) : toPlayer;
        // The difference is wrapped as well, because headings just either side of half a turn are
        // neighbours: 3.14 and -3.14 differ by 6.28 but wrap to about 0.003.
        EXPECT_NEAR(WrapAngle(e->Angles().y - expected), 0.0f, 0.05f)
            << c.action << " parameter " << c.parameter << " hit " << c.hitAngle;
    }
}

TEST_F(Em0000ReactionsTest, TheWallTestsMasksLastUntilTheNextFrameStart)
{
    const std::uint32_t masks = 0x800000u | 0x400000u;
    // A copy taken before the call. CheckWallSlam leaves its exclude bits in the body sweep's
    // filter when it returns, so sweeps made before the next BeginFrame still run with them, while
    // the type mask is already back to this value.
    const cColckFilter before = e->bodySweep().Filter();
    e->CheckWallSlam(0);
    EXPECT_EQ(e->bodySweep().Filter().fixedExclude & masks, masks);
    EXPECT_EQ(e->bodySweep().Filter().fixedType, before.fixedType) << "no type mask is left behind";
    e->BeginFrame();
    EXPECT_EQ(e->bodySweep().Filter().fixedExclude & masks, 0u);
}

} // namespace
