// The drones' flights after a hit, whole frames on the battle room's floor
// (walls 30 units out): the time limits of the flights that meet nothing,
// the slam's bounce or landing by when it meets the floor, the arc that
// cannot land while it is steep, the blow back that stops short of a wall,
// the spin's armour, and the landing's stun and fall.

#include "enemy/em0010/Em0010World.h"

#include "gimmick/base/GimmickTestPlayer.h"
#include "gimmick/gm00/gm004f.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using em0010test::At;

class Em0010FlightsTest : public em0010test::Em0010Test {
protected:
    // Whole frames until the drone leaves the action (at most `cap`); the
    // frames run.
    static int RunWhile(em0010& e, std::int32_t action, int cap)
    {
        int frames = 0;
        while (e.action == action && frames < cap) {
            Step(e);
            ++frames;
        }
        return frames;
    }
    static em0010* Start(std::int32_t variant, const D3DXVECTOR4& at, std::int32_t action)
    {
        em0010* e = Drone(0x20010, variant, at);
        if (e == nullptr)
            return nullptr;
        Step(*e);
        e->SetAction(0, action, 0, 0);
        return e;
    }
};

// Far above the floor nothing ends a flight but its limit: 19 flinches,
// the others die. The limits of 21 and 22 count from their fall.
TEST_F(Em0010FlightsTest, AFlightThatMeetsNothingEndsByItsLimit)
{
    struct Case {
        std::int32_t action;
        int least, most;
        std::int32_t next;
    };
    const Case cases[] = {
        {em0010::kActLaunchedUp, 120, 121, em0010::kActFlinch},
        {em0010::kActSlammed, 90, 91, em0010::kActDeathStart},
        {em0010::kActPoppedUp, 600, 700, em0010::kActDeathStart},
        {em0010::kActBounce, 300, 400, em0010::kActDeathStart},
    };
    for (const Case& c : cases) {
        em0010* e = Start(0, At(20.0f, 400.0f, 10.0f), c.action);
        ASSERT_NE(e, nullptr);
        const int frames = RunWhile(*e, c.action, 1000);
        EXPECT_GE(frames, c.least) << c.action;
        EXPECT_LE(frames, c.most) << c.action;
        EXPECT_EQ(e->action, c.next) << c.action;
        EXPECT_EQ(e->inReaction, 1) << "raised to the last frame of " << c.action;
    }
}

TEST_F(Em0010FlightsTest, TheSlamBouncesOffTheFloorInItsFirstFourFramesAndLandsLater)
{
    struct Case {
        float height;
        std::int32_t next;
    };
    for (const Case c : {Case{1.2f, em0010::kActBounce}, Case{5.0f, em0010::kActLanded}}) {
        em0010* e = Start(0, At(20.0f, c.height, 10.0f), em0010::kActSlammed);
        ASSERT_NE(e, nullptr);
        RunWhile(*e, em0010::kActSlammed, 100);
        EXPECT_EQ(e->action, c.next) << c.height;
        EXPECT_NEAR(e->Position().y, 0.0f, 0.05f) << "put on the floor from " << c.height;
    }
}

// Launched from just over the floor it passes through while its arc is at
// 45 degrees or steeper and lands only after.
TEST_F(Em0010FlightsTest, TheLaunchLandsOnlyOnceItsArcIsBelow45Degrees)
{
    em0010* e = Start(0, At(20.0f, 0.3f, 0.0f), em0010::kActLaunchedUp);
    ASSERT_NE(e, nullptr);
    float steepest = 0.0f;
    while (e->action == em0010::kActLaunchedUp && e->actionTimer < 130.0f) {
        steepest = e->workFactor;
        Step(*e);
    }
    EXPECT_EQ(e->action, em0010::kActLanded);
    EXPECT_LT(steepest, 3.1415927f / 4.0f) << "the arc's angle on its landing frame";
    EXPECT_GT(e->actionTimer, 50.0f) << "not before the arc has bent down";
}

// Blown back into the wall at z = -30: it stops short of it by its size
// and flinches.
TEST_F(Em0010FlightsTest, TheBlowBackStopsShortOfAWallByTheBodysSize)
{
    ASSERT_NE(Player(At(20.0f, 0.0f, -20.0f)), nullptr);
    struct Case {
        std::uint32_t id;
        float reach;
    };
    for (const Case c : {Case{0x20010, 0.6f}, Case{0x20011, 1.0f}}) {
        em0010* e = Drone(c.id, 0, At(20.0f, 2.0f, -27.0f));
        ASSERT_NE(e, nullptr);
        Step(*e);
        e->SetAction(0, em0010::kActBlownBack, 0, 0);
        // Facing the player (at +z from the wall), it flies back toward -z.
        RunWhile(*e, em0010::kActBlownBack, 60);
        ASSERT_EQ(e->action, em0010::kActFlinch) << std::hex << c.id;
        EXPECT_LT(e->actionTimer, 40.0f) << "the wall, not the limit";
        EXPECT_NEAR(e->Position().z, -30.0f + c.reach, 0.1f) << std::hex << c.id;
        e->Retire();
    }
}

TEST_F(Em0010FlightsTest, TheSpinTurnsOnceAndIsArmouredFor18Frames)
{
    ASSERT_NE(Player(At(20.0f, 0.0f, 0.0f)), nullptr);
    em0010* e = Start(0, At(20.0f, 3.0f, 10.0f), em0010::kActSpin);
    ASSERT_NE(e, nullptr);
    // The angle of the frame after t: a full turn that slows to a stop at
    // 38 (the demo's motion ends first).
    int armoured = 0, frames = 0;
    while (e->action == em0010::kActSpin && frames < 60) {
        // The action's first frame starts its timer at 0.
        const float t = frames == 0 ? 0.0f : e->actionTimer;
        Step(*e);
        ++frames;
        const float want = (1.0f - std::sin(std::min(t, 38.0f) / 76.0f * 3.1415927f)) * 6.2831855f;
        EXPECT_NEAR(e->workFactor, want, 1e-4f) << t;
        armoured += e->guardMode == 1 && e->guardBreakMask == 0x8001 ? 1 : 0;
    }
    EXPECT_EQ(e->action, em0010::kActApproach);
    EXPECT_EQ(armoured, 18);
}

// The landing holds its stun on the floor and gets up to the hover; taken
// off the floor while stunned, it falls again from action 21's fall.
TEST_F(Em0010FlightsTest, TheLandingGetsUpOnTheFloorAndFallsAgainWithout)
{
    em0010* e = Start(0, At(20.0f, 0.0f, 10.0f), em0010::kActLanded);
    ASSERT_NE(e, nullptr);
    RunWhile(*e, em0010::kActLanded, 400);
    EXPECT_EQ(e->action, em0010::kActHover);

    em0010* f = Start(0, At(22.0f, 0.0f, 10.0f), em0010::kActLanded);
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 200 && f->action == em0010::kActLanded && f->step < 3; ++i)
        Step(*f);
    ASSERT_EQ(f->step, 3);
    f->Position().y = 20.0f;
    f->lastBonePos = f->Position();
    Step(*f);
    EXPECT_EQ(f->action, em0010::kActPoppedUp);
    EXPECT_EQ(f->step, 2) << "its fall, not the rise";
}

} // namespace

namespace {

using em0010test::At;

class Em0010DownedTest : public em0010test::Em0010Test {
protected:
    static em0010* Start(const D3DXVECTOR4& at, std::int32_t action, std::int32_t step = 0)
    {
        em0010* e = Drone(0x20010, 0, at);
        if (e == nullptr)
            return nullptr;
        Step(*e);
        e->SetAction(0, action, step, 0);
        return e;
    }
};

// Knocked down over the floor: it falls, lies, turns over and lies 300
// frames, rises and hovers again; lying it is downed, and the rise lowers
// the word.
TEST_F(Em0010DownedTest, TheDownedCycleLiesAndRisesBackToTheHover)
{
    // Just over the floor: it meets it while its knock-down still plays.
    em0010* e = Start(At(20.0f, 0.3f, 10.0f), em0010::kActDowned);
    ASSERT_NE(e, nullptr);
    std::vector<std::int32_t> steps;
    int frames = 0, lyingTurned = 0;
    float highest = 0.0f;
    while (e->action == em0010::kActDowned && frames < 1000) {
        Step(*e);
        ++frames;
        if (e->action != em0010::kActDowned)
            break;
        if (steps.empty() || steps.back() != e->step)
            steps.push_back(e->step);
        if (e->step == 5 || e->step == 7) {
            EXPECT_EQ(e->downed, 1) << "step " << e->step;
            highest = std::max(highest, std::fabs(e->Position().y));
        }
        lyingTurned += e->step == 7 ? 1 : 0;
    }
    EXPECT_EQ(e->action, em0010::kActHover);
    EXPECT_EQ(e->downed, 0);
    EXPECT_EQ(steps, (std::vector<std::int32_t>{1, 4, 5, 6, 7, 8, 9}));
    EXPECT_GE(lyingTurned, 299);
    EXPECT_LT(highest, 0.05f) << "it lay on the floor";
}

TEST_F(Em0010DownedTest, LostGroundRestartsTheFallAndALongFallKills)
{
    // Lying (step 5) on a ledge that goes: five frames without ground.
    em0010* e = Start(At(20.0f, 0.0f, 10.0f), em0010::kActDowned, 4);
    ASSERT_NE(e, nullptr);
    e->driftTarget = At(20.0f, 0.0f, 10.0f);
    Step(*e);
    ASSERT_EQ(e->step, 5);
    e->Position() = At(20.0f, 50.0f, 10.0f);
    e->lastBonePos = e->Position();
    int frames = 0;
    while (e->step == 5 && frames < 20) {
        e->driftTarget = e->Position();
        Step(*e);
        ++frames;
    }
    EXPECT_EQ(e->step, 2) << "the fall again";
    EXPECT_EQ(frames, 5);

    // The fall from high up: more than 48 frames of it end in the death.
    em0010* f = Start(At(24.0f, 400.0f, 10.0f), em0010::kActDowned, 2);
    ASSERT_NE(f, nullptr);
    frames = 0;
    while (f->action == em0010::kActDowned && frames < 100) {
        Step(*f);
        ++frames;
    }
    EXPECT_EQ(f->action, em0010::kActDeathStart);
    EXPECT_EQ(frames, 50);
}

TEST_F(Em0010DownedTest, ThePinLastsAtMost600FramesAndThePlayerLetsItUpOrThrowsIt)
{
    em0010* e = Start(At(20.0f, 0.0f, 10.0f), em0010::kActPinned);
    ASSERT_NE(e, nullptr);
    int frames = 0;
    while (e->action == em0010::kActPinned && frames < 700) {
        Step(*e);
        ++frames;
    }
    EXPECT_EQ(frames, 601) << "the frame its timer reaches 600";
    EXPECT_EQ(e->action, em0010::kActDowned);
    EXPECT_EQ(e->step, 8) << "it gets up";

    em0010* f = Start(At(22.0f, 0.0f, 10.0f), em0010::kActPinned);
    ASSERT_NE(f, nullptr);
    Step(*f);
    f->ThrowFromPin(2);
    EXPECT_EQ(f->action, em0010::kActHurled);
    EXPECT_EQ(f->parameter, 2);
    f->EnterPinned();
    f->ReleasePin();
    EXPECT_EQ(f->action, em0010::kActDowned);
    EXPECT_EQ(f->step, 8);
    f->ReleasePin();
    EXPECT_EQ(f->step, 8) << "only from the pin";
}

TEST_F(Em0010DownedTest, TheRollEndsLyingTurnedOver)
{
    em0010* e = Start(At(20.0f, 0.0f, 10.0f), em0010::kActRolled);
    ASSERT_NE(e, nullptr);
    int frames = 0;
    while (e->action == em0010::kActRolled && frames < 100) {
        Step(*e);
        ++frames;
    }
    EXPECT_EQ(e->action, em0010::kActDowned);
    EXPECT_EQ(e->step, 6);
    EXPECT_EQ(e->downed, 1);
}

} // namespace

namespace {

using em0010test::At;

class Em0010IntroTest : public em0010test::Em0010Test {
protected:
    // The player stands at x, z facing +z: its position and its root.
    static void PlacePlayer(cGameObj& p, float x, float z)
    {
        p.Position() = p.centre = At(x, 0.0f, z);
        D3DXMatrixTranslation(&p.Root().world, x, 0.0f, z);
    }
};

// Each intro drone counts the live drones made before it and itself: three
// started one after another sit at depths -1, -2 and -3.
TEST_F(Em0010IntroTest, ThreeIntroDronesStackAtDepthsOneTwoThree)
{
    cGameObj* p = Player(At(0, 0, 0));
    ASSERT_NE(p, nullptr);
    PlacePlayer(*p, 0.0f, 0.0f);
    float depths[3] = {};
    for (int i = 0; i < 3; ++i) {
        em0010* e = Drone(0x20010, 0, At(-4.0f + 4.0f * static_cast<float>(i), 3.0f, 12.0f));
        ASSERT_NE(e, nullptr);
        Step(*e);
        TargetManager::Update();
        e->SetAction(0, em0010::kActIntroAppear, 0, 0);
        Step(*e);
        depths[i] = e->introOffset.z;
    }
    EXPECT_FLOAT_EQ(depths[0], -1.0f);
    EXPECT_FLOAT_EQ(depths[1], -2.0f);
    EXPECT_FLOAT_EQ(depths[2], -3.0f);
}

// On the track (here the plain point, no track held), the drone floats 9
// ahead of the player about its head's height and follows it as it moves.
TEST_F(Em0010IntroTest, TheIntroDroneKeepsItsPlaceAheadOfTheMovingPlayer)
{
    cGameObj* p = Player(At(0, 0, 0));
    ASSERT_NE(p, nullptr);
    PlacePlayer(*p, 0.0f, 0.0f);
    em0010* e = Drone(0x20010, 0, At(0.0f, 3.0f, 12.0f));
    ASSERT_NE(e, nullptr);
    Step(*e);
    e->SetAction(0, em0010::kActIntroAppear, 0, 0);
    for (int i = 0; i < 150; ++i)
        Step(*e);
    const D3DXVECTOR4 before = e->Position();
    EXPECT_NEAR(before.x, 0.0f, 3.3f);
    EXPECT_NEAR(before.y, 3.6f, 3.3f) << "about the player's head";
    EXPECT_NEAR(before.z, 9.0f - 1.0f, 3.3f) << "9 ahead, at its depth";
    PlacePlayer(*p, 10.0f, 0.0f);
    for (int i = 0; i < 150; ++i)
        Step(*e);
    EXPECT_NEAR(e->Position().x, before.x + 10.0f, 3.3f);
    EXPECT_TRUE(e->action == em0010::kActIntroHold || e->action == em0010::kActIntroWander) << e->action;
}

TEST_F(Em0010IntroTest, WithoutAPlayerTheIntroGivesUpAfter360Frames)
{
    em0010* e = Drone(0x20010, 0, At(0.0f, 3.0f, 12.0f));
    ASSERT_NE(e, nullptr);
    Step(*e);
    e->SetAction(0, em0010::kActIntroHold, 0, 0);
    int frames = 0;
    while ((e->action == em0010::kActIntroHold || e->action == em0010::kActIntroWander) && frames < 500) {
        Step(*e);
        ++frames;
        if (e->action == em0010::kActIntroHold) {
            EXPECT_LE(e->actionTimer, 1.0f) << "cleared every frame";
        }
    }
    EXPECT_EQ(e->action, em0010::kActIdleDrift);
    EXPECT_EQ(frames, 360);
}

// Closes, holds closed just over 120 frames, opens with its motion played
// backwards, then chooses a move.
TEST_F(Em0010IntroTest, TheCurlClosesHoldsAndOpensBackwards)
{
    em0010* e = Drone(0x20010, 0, At(20.0f, 3.0f, 10.0f));
    ASSERT_NE(e, nullptr);
    Step(*e);
    e->SetAction(0, em0010::kActCurlUp, 0, 0);
    int frames = 0, held = 0, backwards = 0;
    while (e->action == em0010::kActCurlUp && frames < 500) {
        const float before = e->motion.GetFrame();
        Step(*e);
        ++frames;
        held += e->step == 3 ? 1 : 0;
        backwards += e->step == 5 && e->motion.GetFrame() < before ? 1 : 0;
    }
    EXPECT_NE(e->action, em0010::kActCurlUp);
    EXPECT_GE(held, 121);
    EXPECT_LE(held, 123);
    EXPECT_GT(backwards, 20);
}

} // namespace

namespace {

using em0010test::At;

class Em0010SetPieceTest : public em0010test::Em0010Test {};

// Start mode 5: two passes of its motion, then 0.5 a frame along x toward
// the player's side for 480 frames; gone 60 frames later.
TEST_F(Em0010SetPieceTest, TheGiantSweepsTowardThePlayersSideAndLeaves)
{
    ASSERT_NE(Player(At(10.0f, 0.0f, 0.0f)), nullptr);
    em0010* e = Drone(0x20010, 0, At(-10.0f, 3.0f, 10.0f), 5);
    ASSERT_NE(e, nullptr);
    int frames = 0;
    for (; frames < 2000 && !e->IsRetired(); ++frames) {
        Step(*e);
        if (e->action != em0010::kActGiantSweep)
            break;
    }
    ASSERT_TRUE(e->IsRetired()) << "action " << e->action << " step " << e->step;
    // 480 frames of the sweep and the 60 before it goes, at 0.5 a frame.
    EXPECT_NEAR(e->Position().x, -10.0f + 0.5f * 541.0f, 1.0f) << "toward +x, the player's side";
    EXPECT_EQ(e->isGiant, 1);
    EXPECT_EQ(e->guardMode, 1) << "armoured the whole way";
}

// Start mode 6: it circles 1080 frames of circle time, then stops and is
// gone 60 frames later (the circling flag cleared, or it never left).
TEST_F(Em0010SetPieceTest, TheFigureOfEightStopsCirclingAfter1080FramesAndLeaves)
{
    ASSERT_NE(Player(At(0.0f, 0.0f, 0.0f)), nullptr);
    em0010* e = Drone(0x20010, 0, At(0.0f, 6.0f, 20.0f), 6);
    ASSERT_NE(e, nullptr);
    int circling = 0, frames = 0;
    for (; frames < 3000 && !e->IsRetired(); ++frames) {
        Step(*e);
        if (e->action != em0010::kActGiantEight)
            break;
        circling += e->workFlag != 0 ? 1 : 0;
    }
    ASSERT_TRUE(e->IsRetired()) << "action " << e->action << " step " << e->step;
    EXPECT_NEAR(circling, 1080, 2);
}

// A killed intro drone collapses, falls and bursts 20 frames into its fall
// at the latest, then is retired 121 frames later.
TEST_F(Em0010SetPieceTest, AKilledIntroDroneBurstsWithin20FramesAndIsRetired)
{
    cGameObj* p = Player(At(0, 0, 0));
    ASSERT_NE(p, nullptr);
    D3DXMatrixTranslation(&p->Root().world, 0.0f, 0.0f, 0.0f);
    em0010* e = Drone(0x20010, 0, At(0.0f, 3.0f, 12.0f));
    ASSERT_NE(e, nullptr);
    Step(*e);
    e->SetAction(0, em0010::kActIntroCollapse, 0, 0);
    int frames = 0;
    while (e->action == em0010::kActIntroCollapse && frames < 100) {
        Step(*e);
        ++frames;
    }
    ASSERT_EQ(e->action, em0010::kActIntroDeath);
    EXPECT_LE(frames, 22);
    frames = 0;
    while (e->step < 2 && frames < 100) {
        Step(*e);
        ++frames;
    }
    EXPECT_LE(frames, 22) << "the burst";
    EXPECT_EQ(e->hp, 0);
    frames = 0;
    while (!e->IsRetired() && frames < 400) {
        Step(*e);
        ++frames;
    }
    EXPECT_TRUE(e->IsRetired());
    EXPECT_NEAR(frames, 122, 3);
}

} // namespace

namespace {

using em0010test::At;

class Em0010CarrierRideTest : public em0010test::Em0010Test {
protected:
    static em0010* Rider(std::uint32_t startMode, bool withCarrier)
    {
        ObjSpawnInfo spawn;
        spawn.spawnWordA = withCarrier ? 1 : 0;
        spawn.spawnWordB = startMode;
        spawn.position = At(0.0f, 3.0f, 8.0f);
        return AsEm0010(ObjManager::Create(0x20010, &spawn, -1));
    }
};

// Start mode 11 drives carrier type 5, start mode 7 type 1; the rider
// steps its carrier, rides to the end of its motion and goes 120 frames
// later, the carrier kept.
TEST_F(Em0010CarrierRideTest, TheRiderDrivesItsCarriersTypeAndGoesAfterItsEnd)
{
    struct Case {
        std::uint32_t mode;
        std::int32_t type;
    };
    for (const Case c : {Case{11, 5}, Case{7, 1}}) {
        em0010* e = Rider(c.mode, true);
        ASSERT_NE(e, nullptr);
        gm004f* carrier = AsGm004f(e->carrierObj.Get());
        ASSERT_NE(carrier, nullptr);
        Step(*e);
        EXPECT_EQ(e->action, em0010::kActCarrierRide) << c.mode;
        EXPECT_EQ(carrier->motionType, c.type) << c.mode;
        EXPECT_EQ(carrier->selfStep, 0) << "the rider steps it";
        int frames = 0, afterEnd = -1;
        while (!e->IsRetired() && frames < 4000) {
            Step(*e);
            ++frames;
            if (afterEnd < 0 && e->step >= 4) {
                EXPECT_EQ(carrier->IsMotionDone(), 1) << "only the carrier's end moves it on";
                EXPECT_FALSE(carrier->IsRetired()) << "the ride leaves its carrier";
                afterEnd = 0;
            } else if (afterEnd >= 0) {
                ++afterEnd;
            }
        }
        EXPECT_TRUE(e->IsRetired()) << c.mode << " step " << e->step;
        EXPECT_NEAR(afterEnd, 121, 2);
    }
}

TEST_F(Em0010CarrierRideTest, WithoutACarrierTheRideGivesUpAfter360Frames)
{
    em0010* e = Rider(9, false);
    ASSERT_NE(e, nullptr);
    int frames = 0;
    while (frames < 1000) {
        Step(*e);
        ++frames;
        if (e->action != em0010::kActCarrierRide)
            break;
    }
    EXPECT_EQ(e->action, em0010::kActScriptHover);
    EXPECT_GT(frames, 360);
    EXPECT_LT(frames, 460);
}

// A downed drone tells a player who takes stand-on requests that it stands
// on it: grounded, within 4 units, its up axis near the drone's; the player
// takes the serial as its update starts (here: the request word).
TEST_F(Em0010DownedTest, APlayerStandingOnADownedDroneIsToldTheDronesSerial)
{
    class cStandingPlayer : public cGimmickTestPlayer {
    public:
        int IsGrounded() const override { return grounded; }
        int grounded = 1;
    };
    struct Case {
        const char* name;
        float distance, tilt;
        int enabled, grounded, downed, hp;
        bool told, standing; // told by the drone; the check alone
    };
    const Case cases[] = {
        {"on it", 1.0f, 0.0f, 1, 1, 1, 250, true, true},
        {"at the reach", 3.9f, 0.0f, 1, 1, 1, 250, true, true},
        {"beyond the reach", 4.2f, 0.0f, 1, 1, 1, 250, false, false},
        {"tilted away", 1.0f, 1.2f, 1, 1, 1, 250, false, false},
        {"not taking requests", 1.0f, 0.0f, 0, 1, 1, 250, false, false},
        {"in the air", 1.0f, 0.0f, 1, 0, 1, 250, false, false},
        {"not downed", 1.0f, 0.0f, 1, 1, 0, 250, false, true},
        {"dead", 1.0f, 0.0f, 1, 1, 1, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cStandingPlayer player;
        player.hp = 100;
        player.grounded = c.grounded;
        player.standOnEnabled = c.enabled;
        player.Angles().x = c.tilt;
        player.UpdateRotationMatrix();
        gPlayer = &player;
        em0010* e = Drone(0x20010, 0, At(20.0f, 0.3f, 10.0f), 1);
        ASSERT_NE(e, nullptr);
        const D3DXVECTOR4 at = e->Position();
        player.Position() = At(at.x, at.y, at.z + c.distance);
        e->downed = c.downed;
        e->hp = c.hp;
        player.standOnRequest.Store(0);
        e->Update();
        EXPECT_EQ(player.standOnRequest.Load(), c.told ? e->serial : 0u);
        EXPECT_EQ(PlayerStandOnCheck(*e), c.standing) << "the check alone";
        e->Retire();
        gPlayer = nullptr;
    }
}

} // namespace

namespace {

using em0010test::At;

// Every reaction's first motion ends the object's first effect chain (the
// hover shot's glow), and the flinch runs its first frame at once.
TEST_F(Em0010FlightsTest, AReactionEndsTheGlowOfTheMoveItBreaks)
{
    const std::int32_t reactions[] = {em0010::kActFlinch,   em0010::kActBumped,   em0010::kActSpin,
                                      em0010::kActBlownBack, em0010::kActLaunchedUp, em0010::kActSlammed,
                                      em0010::kActPoppedUp,  em0010::kActBounce};
    float x = -20.0f;
    for (const std::int32_t reaction : reactions) {
        em0010* e = Drone(0x20011, 0, At(x, 40.0f, 10.0f));
        x += 5.0f;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(em0010test::FirstEffectsAfter(*e, reaction), 0) << reaction;
        if (reaction == em0010::kActFlinch) {
            EXPECT_GT(e->motion.GetFrame(), 0.0f) << "the flinch's step 1 runs in its first frame";
            EXPECT_EQ(e->useChannel1, 1);
        }
        e->Retire();
    }
}

} // namespace

#include "weapon/cHeldWeapon.h"

namespace {

using em0010test::At;

// Put on its anchor every frame, the intro drone has its weapon's trail
// start afresh each frame, with or without a player; so has a follower
// while it waits or appears, and every set piece.
TEST_F(Em0010IntroTest, TheIntroResetsItsWeaponsTrailEveryFrame)
{
    for (const bool withPlayer : {true, false}) {
        cGameObj* p = withPlayer ? Player(At(0, 0, 0)) : nullptr;
        if (withPlayer) {
            ASSERT_NE(p, nullptr);
            PlacePlayer(*p, 0.0f, 0.0f);
        } else {
            gPlayer = nullptr;
        }
        em0010* e = Drone(0x20010, 0, At(0, 3.0f, 12.0f), 4);
        ASSERT_NE(e, nullptr);
        auto* weapon = dynamic_cast<cHeldWeapon*>(e->weaponObj.Get());
        ASSERT_NE(weapon, nullptr);
        for (std::int32_t a : {em0010::kActIntroAppear, em0010::kActIntroHold, em0010::kActIntroWander,
                               em0010::kActIntroFlinch, em0010::kActIntroCollapse, em0010::kActFollowerAwait,
                               em0010::kActFollowerAppear, em0010::kActGiantSweep, em0010::kActGiantEight,
                               em0010::kActCarrierRide}) {
            weapon->reseedOnce = 0;
            e->timeScale = 1.0f;
            e->SetAction(0, a, 0, 0);
            e->RunAction();
            EXPECT_EQ(weapon->reseedOnce, 1) << a << (withPlayer ? "" : " without a player");
        }
        e->Retire();
    }
}

// The passive drone's flinch and the intro drone's flinch and collapse end
// the object's first effects as the other reactions do.
TEST_F(Em0010FlightsTest, ThePassiveAndIntroFlinchesEndTheFirstEffects)
{
    struct Case {
        std::uint32_t flags;
        std::int32_t action, step;
    };
    float x = -10.0f;
    for (const Case c : {Case{0x20000000u, em0010::kActPassive, 2}, Case{0, em0010::kActIntroFlinch, 0},
                         Case{0, em0010::kActIntroCollapse, 0}}) {
        em0010* e = Drone(0x20011, 0, At(x, 40.0f, 10.0f), 0, c.flags);
        x += 10.0f;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(em0010test::FirstEffectsAfter(*e, c.action, c.step), 0) << c.action;
    }
}

} // namespace
