// The em0040's launch, straight flights and knock-down: the launch's
// delayed impulse, its 360 frames in the air on its own time scale (kept
// while frozen) and its landing; the air hit's landings; the blow-away's flight and its ends;
// the airborne heavy hit's pull toward an airborne player and its ends;
// hurled one unit a frame
// for 60 frames (backward from the hit heading, or turned about first),
// then down with the pose; a body that struck something plays the air
// hit at once; the fall off a wall hurting by its length, deadly past 120
// frames; the knock-down's end by wall and hit points.

#include "enemy/em0040/Em0040World.h"

#include "fixtures/motion/MotWriter.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "model/node/cModelNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using em0040test::At;
using em0040test::cArmouredWorld;

class Em0040FlightsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        ASSERT_NE(world.Player(At(40.0f, 40.0f)), nullptr);
    }
    em0040* In(int action)
    {
        em0040* e = world.Enemy(em0040::kFirstId, 6, 0, At(0.0f, 0.0f));
        if (e == nullptr)
            return nullptr;
        e->timeScale = 1.0f;
        e->Angles().y = 0.0f;
        e->hitHeading = 0.0f;
        e->SetAction(0, action, 0, 0);
        return e;
    }
    static void Frame(em0040& e, int action)
    {
        e.ResetFrame();
        (e.*em0040::ActionExecTable[action])();
    }
    // The launch's first motion and the airborne heavy hit's, 30 frames
    // once.
    static std::vector<fixtures::DatMember> LaunchMembers()
    {
        fixtures::MotSpec m;
        m.frameCount = 30;
        const fixtures::Bytes mot = fixtures::WriteMot(m);
        return {{"em0040_210.mot", "mot", mot}, {"em0040_21c.mot", "mot", mot}, {"em0040_21d.mot", "mot", mot}};
    }
    cArmouredWorld world{LaunchMembers()};
};

TEST_F(Em0040FlightsTest, HurledOneUnitAFrameForSixtyFramesThenDownWithThePose)
{
    struct cCase {
        int action;
        float dz;
    };
    // 37 flies backward from the hit heading; 50 turns about first.
    for (const cCase& c : {cCase{em0040::kActHurled, -1.0f}, cCase{50, 1.0f}}) {
        SCOPED_TRACE(c.action);
        em0040* e = In(c.action);
        ASSERT_NE(e, nullptr);
        // The flight starts in the action's first frame.
        const D3DXVECTOR4 start = e->Position();
        int frames = 0;
        while (e->IsAction(0, c.action) && frames < 100) {
            Frame(*e, c.action);
            ++frames;
            if (frames == 1) {
                EXPECT_EQ(e->step, 1);
            }
            if (frames == 10) {
                EXPECT_NEAR(e->Position().z - start.z, 10.0f * c.dz, 1e-3f);
                EXPECT_NEAR(e->Position().x - start.x, 0.0f, 1e-3f);
                EXPECT_EQ(e->gravityOn, 0);
                EXPECT_EQ(e->flying, 1);
            }
        }
        EXPECT_EQ(frames, 60);
        EXPECT_NEAR(e->Position().z - start.z, 60.0f * c.dz, 1e-2f);
        EXPECT_TRUE(e->IsAction(0, em0040::kActDownHit));
        EXPECT_EQ(e->poseFlag, 1);
    }
}

TEST_F(Em0040FlightsTest, AFlyingBodyThatStruckSomethingPlaysTheAirHitAtOnce)
{
    for (const int action : {static_cast<int>(em0040::kActHurled), 50}) {
        SCOPED_TRACE(action);
        em0040* e = In(action);
        ASSERT_NE(e, nullptr);
        Frame(*e, action);
        Frame(*e, action);
        EXPECT_TRUE(e->IsAction(0, action));
        e->velocity = D3DXVECTOR4(0.3f, 0.3f, 0.3f, 1.0f);
        e->bodyAttack().hitCount.store(1);
        Frame(*e, action);
        EXPECT_TRUE(e->IsAction(0, em0040::kActAirJuggle));
        EXPECT_EQ(e->velocity.x, 0.0f);
        EXPECT_EQ(e->velocity.y, 0.0f);
    }
}

TEST_F(Em0040FlightsTest, TheKnockDownEndsInTheGetUpTheWallFallOrTheDeath)
{
    struct cCase {
        std::int32_t onWall, wallDamage, hp;
        int next;
    };
    const cCase cases[] = {
        {0, 0, 100, em0040::kActGetUp},
        {1, 30, 100, em0040::kActGetUp},
        {0, 31, 100, em0040::kActGetUp},
        {1, 31, 100, em0040::kActWallHit},
        {0, 0, 0, em0040::kActDeath},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onWall << " " << c.wallDamage << " " << c.hp);
        em0040* e = In(em0040::kActDownHit);
        ASSERT_NE(e, nullptr);
        e->onWall = c.onWall;
        e->wallDamage = c.wallDamage;
        e->hp = c.hp;
        // Its motions are not in the pack here: each ends at once.
        Frame(*e, em0040::kActDownHit);
        EXPECT_EQ(e->downFlag, 1);
        Frame(*e, em0040::kActDownHit);
        EXPECT_TRUE(e->IsAction(0, c.next));
    }
}

TEST_F(Em0040FlightsTest, TheFallOffAWallHurtsByItsLengthAndPast120FramesKills)
{
    // 100 frames of falling deal 100 damage on landing (what a hit of 100
    // takes under the game's doubling rules), then the get-up of 36.
    em0040* twin = In(em0040::kActIdle);
    ASSERT_NE(twin, nullptr);
    twin->hp = 1000;
    twin->ApplyDamage(100, 0, 0);
    em0040* e = In(em0040::kActWallHit);
    ASSERT_NE(e, nullptr);
    e->hp = 1000;
    e->onWall = 1;
    e->wallDamage = 50;
    Frame(*e, em0040::kActWallHit);
    EXPECT_EQ(e->onWall, 0);
    EXPECT_EQ(e->wallDamage, 0);
    EXPECT_NEAR(e->RotationMatrix()._22, 1.0f, 1e-5f);
    // The first frame falls too: 100 in all.
    for (int i = 0; i < 99; ++i)
        Frame(*e, em0040::kActWallHit);
    e->groundFlag = 1;
    e->CheckWallFall();
    EXPECT_EQ(e->hp, twin->hp);
    EXPECT_LT(e->hp, 1000);
    EXPECT_TRUE(e->IsActionStep(0, em0040::kActBlownAway, 4));

    // Past 120 frames a living enemy has no hit points left and dies after
    // the grace, still in the air.
    em0040* f = In(em0040::kActWallHit);
    ASSERT_NE(f, nullptr);
    f->hp = 1000;
    int frames = 0;
    while (f->IsAction(0, em0040::kActWallHit) && frames < 200) {
        Frame(*f, em0040::kActWallHit);
        ++frames;
    }
    EXPECT_TRUE(f->IsAction(0, em0040::kActDeath));
    EXPECT_EQ(f->hp, 0);
    EXPECT_GT(frames, 120);
    EXPECT_LE(frames, 140);
}

TEST_F(Em0040FlightsTest, TheLaunchRisesAfterFiveFramesForSevenFrames)
{
    em0040* e = In(em0040::kActAirHit);
    ASSERT_NE(e, nullptr);
    e->velocity = D3DXVECTOR4(0.2f, 0.0f, 0.0f, 1.0f);
    // The delay counts from the action's first frame.
    Frame(*e, em0040::kActAirHit);
    for (int i = 0; i < 4; ++i)
        Frame(*e, em0040::kActAirHit);
    EXPECT_EQ(e->velocity.y, 0.0f);
    for (int i = 0; i < 10; ++i)
        Frame(*e, em0040::kActAirHit);
    EXPECT_NEAR(e->velocity.y, 7.0f * 0.057f, 1e-5f);
    EXPECT_EQ(e->gravity, 0.03f);
    EXPECT_EQ(e->airReaction, 1);
    // Damped sideways by 5 % a frame.
    EXPECT_NEAR(e->velocity.x, 0.2f * std::pow(0.95f, 15.0f), 1e-5f);
    EXPECT_TRUE(e->IsActionStep(0, em0040::kActAirHit, 1));
}

TEST_F(Em0040FlightsTest, NeverLandingItDiesAfter360FramesWithoutThePlayersCredit)
{
    struct cCase {
        float scale;
        bool dies;
    };
    // A frozen time channel keeps it in the air.
    for (const cCase& c : {cCase{1.0f, true}, cCase{0.0f, false}}) {
        SCOPED_TRACE(c.scale);
        em0040* e = In(em0040::kActAirHit);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, em0040::kActAirHit, 2, 0);
        e->velocity.y = 0.1f;
        Frame(*e, em0040::kActAirHit);
        e->timeScale = c.scale;
        int frames = 0;
        while (e->IsAction(0, em0040::kActAirHit) && frames < 400) {
            Frame(*e, em0040::kActAirHit);
            ++frames;
        }
        EXPECT_EQ(frames, c.dies ? 360 : 400);
        EXPECT_EQ(e->IsAction(0, em0040::kActDeath), c.dies);
        EXPECT_EQ(e->playerCredit, c.dies ? 0 : 1);
        EXPECT_EQ((e->flags.load() & 0x10000u) != 0, c.dies);
    }
}

TEST_F(Em0040FlightsTest, TheLaunchLandsIntoTheGetUp)
{
    for (const int step : {1, 3}) {
        SCOPED_TRACE(step);
        em0040* e = In(em0040::kActAirHit);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, em0040::kActAirHit, step, 0);
        e->groundFlag = 1;
        e->CheckLaunched();
        EXPECT_TRUE(e->IsActionStep(0, em0040::kActAirHit, 4));
        // The get-up motion is not in the pack here: it ends at once.
        for (int i = 0; i < 3 && e->IsAction(0, em0040::kActAirHit); ++i)
            Frame(*e, em0040::kActAirHit);
        EXPECT_TRUE(e->IsAction(0, em0040::kActGetUp));
    }
}

TEST_F(Em0040FlightsTest, TheBlowAwayFliesBackAndDownAndEndsByWhatItMeets)
{
    em0040* e = In(em0040::kActBlownAway);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, em0040::kActBlownAway, 2, 0);
    Frame(*e, em0040::kActBlownAway);
    EXPECT_TRUE(e->IsActionStep(0, em0040::kActBlownAway, 3));
    EXPECT_FLOAT_EQ(e->velocity.y, -20.0f * e->gravity);
    EXPECT_FLOAT_EQ(e->velocity.z, -0.2f);
    EXPECT_EQ(e->flying, 1);

    struct cCase {
        std::int32_t struck, ground, onWall;
        int action, step;
        float immune;
    };
    const cCase cases[] = {
        // Its body struck something: relaunched, briefly deaf to bodies.
        {1, 1, 0, em0040::kActAirHit, 0, 5.0f},
        {0, 1, 1, em0040::kActWallHit, 0, 0.0f},
        {0, 1, 0, em0040::kActBlownAway, 4, 0.0f},
        {0, 0, 0, em0040::kActBlownAway, 3, 0.0f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.struck << c.ground << c.onWall);
        em0040* f = In(em0040::kActBlownAway);
        ASSERT_NE(f, nullptr);
        f->SetAction(0, em0040::kActBlownAway, 3, 0);
        f->bodyHitImmune = 0.0f;
        f->bodyAttack().hitCount.store(c.struck);
        f->groundFlag = c.ground;
        f->onWall = c.onWall;
        f->CheckBlownAway();
        EXPECT_TRUE(f->IsActionStep(0, c.action, c.step));
        EXPECT_EQ(f->bodyHitImmune, c.immune);
    }

    // A strike in the flight's frame itself plays the air hit.
    em0040* g = In(em0040::kActBlownAway);
    ASSERT_NE(g, nullptr);
    g->SetAction(0, em0040::kActBlownAway, 3, 0);
    g->velocity = D3DXVECTOR4(0.0f, -0.2f, -0.2f, 1.0f);
    g->workTimer2 = 100.0f;
    g->bodyAttack().hitCount.store(1);
    Frame(*g, em0040::kActBlownAway);
    EXPECT_TRUE(g->IsAction(0, em0040::kActAirJuggle));
    EXPECT_EQ(g->velocity.z, 0.0f);
}

TEST_F(Em0040FlightsTest, TheAirborneHeavyHitRisesTowardAnAirbornePlayerThatStruckIt)
{
    struct cCase {
        bool byPlayer;
        float playerHeight, rise;
    };
    // 0.8 of the height difference, a tenth of what is left each frame for
    // 15 frames; only toward the player that struck it, within 2.5 units.
    const float full = 1.6f * (1.0f - std::pow(0.9f, 15.0f));
    const cCase cases[] = {{true, 2.0f, full}, {false, 2.0f, 0.0f}, {true, 3.0f, 0.0f}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.byPlayer << " " << c.playerHeight);
        gPlayer->Position() = gPlayer->centre = At(1.0f, c.playerHeight, 0.0f);
        em0040* e = In(44);
        ASSERT_NE(e, nullptr);
        e->lastHitAttacker = c.byPlayer ? gPlayer : nullptr;
        const float y0 = e->Position().y;
        for (int i = 0; i < 20; ++i)
            Frame(*e, 44);
        EXPECT_NEAR(e->Position().y - y0, c.rise, 1e-3f);
        EXPECT_TRUE(e->IsAction(0, 44));
        EXPECT_FLOAT_EQ(e->velocity.y, c.rise > 0.0f ? 0.0f : 0.12f);
    }
    // On the ground outside flag 6 its check gets it up (34 at step 4).
    em0040* e = In(44);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, 44, 1, 0);
    e->groundFlag = 1;
    e->CheckHeavyHitAir();
    EXPECT_TRUE(e->IsActionStep(0, em0040::kActAirHit, 4));
}

TEST_F(Em0040FlightsTest, TheAirHitLandsSoftlyOnlyAliveSlowAndNotJuggled)
{
    struct cCase {
        std::int32_t juggle;
        float speed;
        std::int32_t hp;
        int action, step;
    };
    const cCase cases[] = {
        {0, -0.05f, 100, em0040::kActLand, 0},
        {1, -0.05f, 100, em0040::kActAirHit, 4},
        {0, -0.2f, 100, em0040::kActAirHit, 4},
        {0, -0.05f, 0, em0040::kActAirHit, 4},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.juggle << " " << c.speed << " " << c.hp);
        em0040* e = In(em0040::kActAirJuggle);
        ASSERT_NE(e, nullptr);
        e->SetAction(0, em0040::kActAirJuggle, 3, 0);
        e->workFlag = c.juggle;
        e->landingSpeed = c.speed;
        e->hp = c.hp;
        e->groundFlag = 1;
        e->CheckAirHit();
        EXPECT_TRUE(e->IsActionStep(0, c.action, c.step));
    }
    // In the air it falls on, the 360-frame limit counting.
    em0040* e = In(em0040::kActAirJuggle);
    ASSERT_NE(e, nullptr);
    Frame(*e, em0040::kActAirJuggle);
    EXPECT_EQ(e->workCount, 9) << "ten full-speed frames, the first as it starts";
    int frames = 0;
    while (e->IsAction(0, em0040::kActAirJuggle) && frames < 400) {
        Frame(*e, em0040::kActAirJuggle);
        ++frames;
    }
    EXPECT_TRUE(e->IsAction(0, em0040::kActDeath));
    EXPECT_EQ(e->playerCredit, 0);
    EXPECT_GE(frames, 360);
    EXPECT_LE(frames, 392);
}

TEST_F(Em0040FlightsTest, TheAirHitsGetUpStartedFromOutsideIsLoggedOnceAndGetsUp)
{
    Hw::cDebugCapture log;
    em0040* e = In(em0040::kActAirJuggle);
    ASSERT_NE(e, nullptr);
    e->SetAction(0, em0040::kActAirJuggle, 4, 0);
    for (int i = 0; i < 3 && e->IsAction(0, em0040::kActAirJuggle); ++i)
        Frame(*e, em0040::kActAirJuggle);
    EXPECT_TRUE(e->IsAction(0, em0040::kActGetUp));
    const std::string text = log.Text();
    const char* line = "[em0040] action 35 step 4 started from outside";
    EXPECT_NE(text.find(line), std::string::npos) << text;
    EXPECT_EQ(text.find(line), text.rfind(line));
}

} // namespace


namespace {

// Every flight reaction starts by putting the bone scales back and runs
// its first step in the frame it starts.
TEST_F(Em0040FlightsTest, TheFlightsResetTheBoneScalesAndRunTheirFirstStepAtOnce)
{
    struct cCase {
        int action;
        const char* sign;
    };
    const cCase cases[] = {{34, "air word"}, {35, "air word"}, {36, "no gravity"},
                           {37, "moved"},    {38, "fall time"}, {39, "eased"}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.action);
        em0040* e = world.Enemy(em0040::kFirstId, 6, 0, At(0.0f, 0.0f));
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->ResetFrame();
        cModelNode* bone = e->GetBone(1);
        ASSERT_NE(bone, nullptr);
        bone->scale = D3DXVECTOR4(2.0f, 2.0f, 2.0f, 1.0f);
        e->slowBlendIn = 0.0f;
        e->airReaction = 0;
        const D3DXVECTOR4 start = e->Position();
        e->SetAction(0, c.action, 0, 0);
        (e->*em0040::ActionExecTable[c.action])();
        EXPECT_EQ(bone->scale.x, 1.0f);
        switch (c.action) {
        case 34:
        case 35:
            EXPECT_EQ(e->airReaction, 1) << c.sign;
            break;
        case 36:
            EXPECT_EQ(e->gravityOn, 0) << c.sign;
            break;
        case 37:
            EXPECT_GT(Hw::DistanceSq(e->Position(), start), 0.5f) << c.sign;
            break;
        case 38:
            EXPECT_EQ(e->workTimer, 1.0f) << c.sign;
            break;
        default:
            EXPECT_EQ(e->slowBlendIn, 1.0f) << c.sign;
            break;
        }
    }
}

} // namespace
