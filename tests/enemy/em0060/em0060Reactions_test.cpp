// The em0060's reactions and ends on its demo pack: the flinches' motion by
// the side of the hit (pi/2 is the back in 42 and 43, the front in 31), the
// keep-alive flinches' ends, the deaths' glow (none with parameter 1), the
// forced death, and the ride that loops only after the carrier's motion.

#include "enemy/em0060/Em0060World.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/gm00/gm004f.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "scene/BattleControl.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using em0060test::At;
using em0060test::cEm0060World;

// The difficulty is saved and restored because two of the tests set it to 2 to get undoubled
// damage.
class Em0060ReactionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        difficulty = gGameProgress.difficulty;
    }
    void TearDown() override { gGameProgress.difficulty = difficulty; }

    static const std::uint8_t* Motion(int number)
    {
        char path[48];
        // The number becomes three lower-case hex digits: 0x054 gives em0060_054.mot inside
        // em0060.dat. The result points at the pack's own bytes, which is what lets a test
        // recognise a motion by address.
        std::snprintf(path, sizeof path, "em0060.dat\\em0060_%03x.mot", number);
        std::uint32_t size = 0;
        return static_cast<const std::uint8_t*>(FindFile(path, &size));
    }
    // Frames until it leaves the action (at most limit).
    int Leave(em0060& e, int limit)
    {
        // The starting action is the one current at the call, so SetAction has to come first. A
        // result equal to limit can mean it never left.
        const int a = e.action;
        int n = 0;
        while (e.action == a && n < limit) {
            world.Step(e);
            ++n;
        }
        return n;
    }

    cEm0060World world;
    int difficulty = 1;
};

TEST_F(Em0060ReactionsTest, TheFlinchesPlayTheirSideOfTheHit)
{
    constexpr float kHalfPi = 1.5707964f;
    struct Case {
        int action;
        float angle;
        int parameter, motion;
    };
    // The boundary is pinned from both sides. At exactly pi/2 the side flinch plays 0x054 and a
    // hair beyond it 0x055, while the turn flinch counts pi/2 itself with the larger angles: 0x052
    // there, 0x053 at 0.5. Parameter 1 changes the heavy flinch's choice, so 0.5 then gives 0x052.
    const Case cases[] = {
        {em0060::kActFlinchSide, kHalfPi, 0, 0x054},          {em0060::kActFlinchSide, kHalfPi + 0.01f, 0, 0x055},
        {em0060::kActFlinchTurn, kHalfPi, 0, 0x052},          {em0060::kActFlinchTurn, 0.5f, 0, 0x053},
        {em0060::kActFlinchHeavy, kHalfPi, 0, 0x052},         {em0060::kActFlinchHeavy, 0.5f, 1, 0x052},
        {em0060::kActFlinchHeavy, -2.0f, 1, 0x053},           {em0060::kActFlinchDirectional, 0.0f, 1, 0x050},
        {em0060::kActFlinchDirectional, 0.0f, 0, 0x054},
    };
    world.Player(At(0, 0, 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " at " << c.angle << " parameter " << c.parameter);
        em0060* e = world.Enemy(At(0, 2, 0), 4);
        ASSERT_NE(e, nullptr);
        // OnHit is bypassed, so the signed angle and its absolute value are both written here and
        // must agree.
        e->hitFromAngle = c.angle;
        e->hitFromAngleAbs = std::fabs(c.angle);
        e->SetAction(0, c.action, 0, c.parameter);
        e->Dispatch();
        // Checked first, since a missing motion would otherwise let two null pointers compare
        // equal.
        ASSERT_NE(Motion(c.motion), nullptr);
        EXPECT_EQ(e->motion.GetMotion().Data(), Motion(c.motion));
    }
}

TEST_F(Em0060ReactionsTest, TheKeepAliveFlinchesEndInTheShatteringDeathOnlyWhenDrivenDown)
{
    struct Case {
        int action, hp;
        bool shatters;
    };
    // The limit differs by one between the two: the short flinch still shatters at 1 hit point and
    // survives at 2, the other shatters at 0 and survives at 1.
    const Case cases[] = {
        {em0060::kActHeldFlinchShort, 1, true},
        {em0060::kActHeldFlinchShort, 2, false},
        {em0060::kActHeldFlinch, 1, false},
        {em0060::kActHeldFlinch, 0, true},
    };
    world.Player(At(0, 0, 3));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << " hp " << c.hp);
        em0060* e = world.Enemy(At(0, 2, 0), 4);
        ASSERT_NE(e, nullptr);
        e->hp = c.hp;
        e->SetAction(0, c.action, 0, 0);
        // One frame starts the flinch, so keepAlive is read while it still runs.
        world.Step(*e);
        EXPECT_EQ(e->keepAlive, 1);
        Leave(*e, 100);
        if (c.shatters) {
            EXPECT_EQ(e->action, em0060::kActShatterDeath);
            // The short flinch came in with 1 hit point, so the death itself has to bring it to 0.
            EXPECT_EQ(e->hp, 0);
        } else {
            EXPECT_TRUE(e->action == em0060::kActIdle || e->action == em0060::kActGroundWait) << e->action;
            EXPECT_EQ(e->hp, c.hp);
        }
    }
}

TEST_F(Em0060ReactionsTest, TheDeathGlowsFortyOneFramesButNotWithParameterOne)
{
    world.Player(At(0, 0, 3));
    for (int parameter : {0, 1}) {
        SCOPED_TRACE(parameter);
        em0060* e = world.Enemy(At(0, 2, 0), 4);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, em0060::kActFallDeath, 0, parameter);
        int frames = 0;
        // Counts the frames up to step 2, where the burst comes. With parameter 0 that is one
        // frame of step 0 and 41 of glow, 42 in all.
        while (e->step < 2 && frames < 100) {
            world.Step(*e);
            ++frames;
        }
        EXPECT_EQ(e->defeated, 1);
        EXPECT_EQ(e->hp, 0);
        EXPECT_EQ(e->glowRising, parameter == 1 ? 0 : 1);
        // Step 0 with the burst at once (1), or then the glow's 41 frames.
        EXPECT_EQ(frames, parameter == 1 ? 1 : 42);
        EXPECT_EQ(e->markerWord, 0);
        // The drop flags are read after one frame of step 2.
        world.Step(*e);
        EXPECT_EQ(e->itemDropped, 1u);
        EXPECT_EQ(e->currencyDropped, 1u);
    }
}

TEST_F(Em0060ReactionsTest, TheForcedDeathEndsInTheDeathWithoutTheGlowAfterSixtyFrames)
{
    em0060* e = world.Enemy(At(0, 2, 0), 4);
    ASSERT_NE(e, nullptr);
    e->ForceDeath(0);
    EXPECT_EQ(e->action, em0060::kActForcedDeath);
    EXPECT_EQ(Leave(*e, 100), 60);
    EXPECT_EQ(e->action, em0060::kActFallDeath);
    // Parameter 1 is the variant of the death that skips the glow, so the body does not glow after
    // the 60 frames.
    EXPECT_EQ(e->parameter, 1);
}

TEST_F(Em0060ReactionsTest, TheRideLoopsTheBurstOnlyAfterTheCarriersMotionPlayedOnce)
{
    // Motion 7 is built 20 frames long, and the frame count at the end of the test rests on that
    // number.
    demodata::cEnemyMotionRow row{7, 20, false, 0.0f, 0, 0, 0};
    ASSERT_TRUE(world.AddPack(fixtures::BuildDat({{"em0060_007.mot", "mot", demodata::FamilyMotionImage(row)},
                                                  {"gm004f.wmb", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(1)).bytes},
                                                  {"gm004f.wtb", "wtb", demodata::SolidTexture(0xFF808080u)}}),
                              "gm004f.dat"));
    em0060* e = world.Enemy(At(0, 2, 0), 2);
    ASSERT_NE(e, nullptr);
    // Variant 2 starts in the carried action by itself, so no SetAction is needed.
    ASSERT_EQ(e->action, em0060::kActCarried);
    ObjSpawnInfo spawn;
    spawn.position = At(0, 4, -3);
    // The carrier's own pack is the one just added.
    std::uint32_t packSize = 0;
    void* pack = FindFile("gm004f.dat", &packSize);
    ASSERT_NE(pack, nullptr);
    // The carrier is assembled by hand because its pack has to be in place before Init runs: first
    // the id and build context, then the pack, then Init.
    cObj* made = ObjFactoryCreate(ObjManager::Heap(), gm004f::kId);
    ASSERT_NE(made, nullptr);
    made->objId = gm004f::kId;
    auto* ride = AsGm004f(made);
    ASSERT_NE(ride, nullptr);
    ride->buildContext = &ObjManager::BuildContext();
    ride->ownPack.Set(pack, packSize);
    // Handed to the world before Init is checked, so the world already knows the object if the
    // assertion ends the test.
    world.made.push_back(ride);
    ASSERT_EQ(ride->Init(), 1);
    ASSERT_NE(ride, nullptr);
    ride->Position() = spawn.position;
    e->carrier.Set(ride);
    world.Step(*e);
    EXPECT_EQ(e->step, 1);
    // Starts at 1 because the Step above was already the first frame of the ride; that frame and
    // 19 more make the 20.
    int frames = 1;
    while (e->step == 1 && frames < 100) {
        world.Step(*e);
        ++frames;
    }
    EXPECT_EQ(frames, 20) << "the ride's first motion ran to its end";
    EXPECT_EQ(e->step, 3);
    EXPECT_NEAR(e->Position().z, -3.0f, 1e-4f) << "it rides at the carry point";
    EXPECT_EQ(e->carrierDone, 0);
}

TEST_F(Em0060ReactionsTest, ATumbleCostsTenHitPointsAFrameOfFallAndAFallThatNeverLandsDies)
{
    // Difficulty 2: no doubling of the damage.
    gGameProgress.difficulty = 2;
    world.Player(At(0, 0, 3));
    em0060* e = world.Enemy(At(0, 3, 0), 4);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, em0060::kActTumble, 0, 3);
    float fell = 0.0f;
    int n = 0;
    while (e->action == em0060::kActTumble && n < 400) {
        // The damage gathered so far is read before each frame, because the frame that lands
        // switches to the next action and the timer may no longer hold it. If it read 150 at the
        // landing, the body would be left with 2000 - 150 = 1850.
        fell = e->workTimer;
        world.Step(*e);
        ++n;
    }
    // Leaving the tumble by death, or still tumbling after 400 frames, fails here, before the
    // damage is compared.
    ASSERT_EQ(e->action, em0060::kActDownHit);
    EXPECT_GT(fell, 0.0f);
    EXPECT_EQ(e->hp, 2000 - static_cast<int>(fell));

    // Far off the floor nothing stops the fall: dead after 360 frames.
    em0060* lost = world.Enemy(At(5000, 3, 5000), 4);
    ASSERT_NE(lost, nullptr);
    lost->SetAction(0, em0060::kActTumble, 0, 3);
    // The bound of 400 lies above the expected 360, so the number measured is the action's own
    // limit and not the loop's.
    EXPECT_EQ(Leave(*lost, 400), 360);
    EXPECT_EQ(lost->action, em0060::kActFallDeath);
    EXPECT_EQ(lost->hp, 0);
}

TEST_F(Em0060ReactionsTest, TheGetUpsLimitCountsDownByTheTimeScale)
{
    em0060* e = world.Enemy(At(0, 2, 0), 4);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, em0060::kActGetUp, 0, 1);
    e->timeScale = 1.0f;
    e->Dispatch();
    // The first Dispatch both sets the limit and takes one frame off it: 360 - 1 at time scale 1.
    EXPECT_FLOAT_EQ(e->workTimer2, 359.0f);
    // Entered at step 1, so the start does not write a new limit over the 0.5 set below. One frame
    // takes that past zero, and the get-up ends in the death.
    e->SetAction(0, em0060::kActGetUp, 1, 1);
    e->workTimer2 = 0.5f;
    e->Dispatch();
    EXPECT_EQ(e->action, em0060::kActFallDeath);
    EXPECT_EQ(e->hp, 0);
}

// The launch is an airborne reaction from its first frame, not its get-up.
TEST_F(Em0060ReactionsTest, TheLaunchIsInTheAirFromItsFirstFrame)
{
    em0060* e = world.Enemy(At(0, 2, 0), 4);
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    const struct {
        int step, air;
    } cases[] = {{0, 1}, {3, 1}, {5, 0}};
    // One enemy serves all three steps, so the flag is cleared before each Dispatch and a 1 has to
    // come from the step under test. The upward velocity is renewed too, since a step may change
    // it.
    for (const auto& c : cases) {
        e->SetAction(0, em0060::kActLaunched, c.step, 0);
        e->velocity = D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f);
        e->airReaction = 0;
        e->Dispatch();
        EXPECT_EQ(e->airReaction, c.air) << c.step;
    }
}

// The holds start their first motion with 0x20, ending the effects of
// what they cut off; the finisher's first frame also runs its update.
// (No player: the hanging hold's Check would let go before it starts.)
TEST_F(Em0060ReactionsTest, TheHoldsFirstMotionsEndTheEffectsTheyCutOff)
{
    ASSERT_EQ(gPlayer, nullptr);
    for (int action : {em0060::kActHeldHanging, em0060::kActDangled, em0060::kActHeld, em0060::kActSpecialA,
                       em0060::kActCorpse}) {
        em0060* e = world.Enemy(At(0, 2, 0), 4);
        ASSERT_NE(e, nullptr);
        e->statusActive = 1;
        e->timeScale = 1.0f;
        e->SetAction(0, action, 0, 0);
        // Just the first step runs, so the play flags are those the hold's own start gave.
        e->Dispatch();
        EXPECT_NE(e->motion.GetPlayFlags() & cMotion::kPlayKillEffectA, 0u) << action;
        if (action == em0060::kActCorpse) {
            EXPECT_EQ(e->playerLinked, 1);
            // 120 is not in the pack: its first update ends it at once.
            EXPECT_EQ(e->step, 2);
        }
    }
}

// The finisher's kill window with parameter 0 cuts the battle's clear
// delay to one frame; the hidden end leaves it.
TEST_F(Em0060ReactionsTest, TheFinishersKillWindowShortensTheClearDelay)
{
    for (int parameter : {1, 0}) {
        // Battle() is shared by the whole program, so both the bit and the delay are put back to
        // nothing before each parameter.
        Battle().progress &= ~BattleState::kDelayOverride;
        Battle().endDelayOverride = 0;
        em0060* e = world.Enemy(At(0, 2, 0), 4);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, em0060::kActCorpse, 12, parameter);
        // The flag that opens the kill window is raised by hand, so the motion does not have to
        // play up to it.
        e->motion.seq.SetFlagA(2);
        e->Dispatch();
        EXPECT_EQ(e->hp, 0);
        // Both parameters kill, but the override bit and the delay of 1 come with parameter 0 and
        // not with 1.
        EXPECT_EQ((Battle().progress & BattleState::kDelayOverride) != 0, parameter == 0) << parameter;
        EXPECT_EQ(Battle().endDelayOverride, parameter == 0 ? 1u : 0u) << parameter;
    }
    Battle().progress &= ~BattleState::kDelayOverride;
}

TEST_F(Em0060ReactionsTest, TheCaughtBodyIsPulledOntoTheCatchPointInEightFrames)
{
    // An airborne player: the catch point a unit before it.
    ObjSpawnInfo spawn;
    spawn.position = At(0, 4, 6);
    auto* player = static_cast<cGameObj*>(world.Make(0x20000, spawn, false));
    ASSERT_NE(player, nullptr);
    // The position is written again and the matrices rebuilt, because the catch point is taken
    // from where the player stands.
    player->Position() = spawn.position;
    player->UpdateMatrices();
    player->groundFlag = 0;
    gPlayer = player;
    em0060* e = world.Enemy(At(0, 6, 0), 4);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, em0060::kActCaught, 0, 0);
    world.Step(*e);
    // One reading of the target is enough: the player is not stepped after this, so it stays where
    // it was put.
    const D3DXVECTOR4 target = e->CatchPoint();
    int n = 0;
    while (e->step < 3 && n < 60) {
        world.Step(*e);
        ++n;
    }
    ASSERT_EQ(e->step, 3);
    // The frame that reached step 3 already did the first of the eight pulls, so seven more
    // complete them.
    ASSERT_EQ(e->workCount, 1);
    cEm0060World::Frames(*e, 7);
    EXPECT_NEAR(e->Position().x, target.x, 0.05f);
    EXPECT_NEAR(e->Position().y, target.y, 0.05f);
    EXPECT_NEAR(e->Position().z, target.z, 0.05f);
}

TEST_F(Em0060ReactionsTest, TheFinishersEndGoesToTheDeathWithParameterTwo)
{
    world.Player(At(0, 0, 3));
    for (int parameter : {0, 1}) {
        SCOPED_TRACE(parameter);
        em0060* e = world.Enemy(At(0, 2, 0), 4);
        ASSERT_NE(e, nullptr);
        // Entered at step 10, close to the finisher's end, so three frames are enough for it to
        // hand over to the death.
        e->SetAction(0, em0060::kActCorpse, 10, parameter);
        cEm0060World::Frames(*e, 3);
        EXPECT_EQ(e->action, em0060::kActFallDeath);
        EXPECT_EQ(e->parameter, 2);
        EXPECT_EQ(e->hp, 0);
    }
}

TEST_F(Em0060ReactionsTest, AThrownBodyStruckIntoAWallTakesFiveHundredAndSticksOrDrops)
{
    // The room's wall at x = -30 faces +x; yaw pi/2 turns its back to it.
    gGameProgress.difficulty = 2;
    for (bool stick : {false, true}) {
        SCOPED_TRACE(stick);
        // The bit is set or cleared explicitly in each pass, since the flag word is global and
        // might hold a value from before.
        if (stick) {
            GameFlags::SetBits(2, 0x100000);
        } else {
            GameFlags::ClearBits(2, 0x100000);
        }
        // The body starts 1 unit in front of the wall at x -30.
        em0060* e = world.Enemy(At(-29.0f, 2.0f, 0.0f), 4);
        ASSERT_NE(e, nullptr);
        e->Angles().y = 1.5707964f;
        // The yaw was changed by hand, so the matrices are rebuilt before the wall check uses the
        // body's direction.
        e->UpdateMatrices();
        e->SetAction(0, em0060::kActThrown, 1, 0);
        ASSERT_EQ(e->CheckWallImpact(), 1);
        // 2000 hit points less 500; at difficulty 2 the damage is not doubled. Sticking or
        // dropping makes no difference to it.
        EXPECT_EQ(e->hp, 1500);
        EXPECT_EQ(e->action, stick ? em0060::kActWallStick : em0060::kActTumble);
        if (stick) {
            EXPECT_NEAR(e->Position().x, -30.0f, 1e-3f) << "at the hit point";
            EXPECT_EQ(e->poseFlag, 1);
        } else {
            EXPECT_EQ(e->parameter, 3);
        }
        // Away from the wall nothing is struck.
        em0060* free = world.Enemy(At(0.0f, 2.0f, 0.0f), 4);
        ASSERT_NE(free, nullptr);
        EXPECT_EQ(free->CheckWallImpact(), 0);
        EXPECT_EQ(free->hp, 2000);
    }
    GameFlags::ClearBits(2, 0x100000);
}

} // namespace
