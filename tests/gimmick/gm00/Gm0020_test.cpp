// The rocket gm0020: the mount spot of its offer, the engine level the
// player's pushes move (queued, taken at the update), the ride's end when
// the player leaves, the flight's explosion on a touching attack, the
// dismount's frame count against the time-scaled fade, the probe skipped
// at time scale 0 with the watch's note, and the actions outside its table.

#include "GimmickFixture.h"
#include "GimmickTestPlayer.h"

#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm0020.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "state/TimeScale.h"

#include <cmath>

namespace {

// Each test puts one kind of rocket situation together, runs whole object frames by hand and reads
// the rocket's fields after them. MakeRocket gives an idle rocket, and Mounted builds on it to
// give one that is being ridden; Launch or a cleared riddenObject then leads on to flight or
// dismount. The rocket finds the player through the global gPlayer, and its speed through the time
// scale channels, so both are shared state that SetUp and TearDown must put in order. Helpers
// return null on failure, and the tests assert on that before using the pointer.
struct Gm0020Test : GimmickFixture {
    cGimmickTestPlayer player;

    void SetUp() override
    {
        GimmickFixture::SetUp();
        InstallGimmickClassMakes();
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
        player.UpdateMatrices();
        player.timeScale = 1.0f;
        gPlayer = &player;
    }
    void TearDown() override
    {
        // gPlayer points at a member of this fixture, so it has to be cleared before the fixture
        // is destroyed.
        gPlayer = nullptr;
        // Channel values outlive the test object. Without this reset, a test that leaves channel 3
        // at 0.5 would slow the rockets of the tests after it.
        for (int c : {1, 3}) {
            TimeScaleManager::ResetChannelValue(c);
        }
        TimeScaleManager::RecomputeGroups();
        GimmickFixture::TearDown();
    }
    gm0020* MakeRocket()
    {
        auto* g = Make<gm0020>(gm0020::kId);
        if (g == nullptr)
            return nullptr;
        // The model has to be there before Init, which gives 0 without one.
        GiveModel(*g);
        g->Activate();
        return g->Init() == 1 ? g : nullptr;
    }
    static void Frame(gm0020& g)
    {
        g.PreUpdate();
        g.Update();
        g.PostUpdate();
    }
    static void Scale(int channel, float value)
    {
        // The value goes in first and the groups are recomputed after it, so that the next Frame
        // runs at the new scale.
        TimeScaleManager::SetChannelValue(channel, value);
        TimeScaleManager::RecomputeGroups();
    }
    // A mounted rocket in its ride's last step.
    gm0020* Mounted()
    {
        gm0020* g = MakeRocket();
        if (g == nullptr)
            return nullptr;
        // This must be set before the first frame. A mounted rocket that finds the player not
        // riding it goes to the dismount in that same frame, and the four frames below would never
        // reach the ride.
        player.riddenObject = g;
        g->Mount();
        // The player's paired motion starts the rocket's blend.
        g->BeginTransformBlend(g->RotationMatrix(), g->Position(), g->Angles(), 1.0f, 0.0f);
        for (int f = 0; f < 4; ++f)
            Frame(*g);
        return g;
    }
};

TEST_F(Gm0020Test, InitWithoutAModelGivesZeroAndWithOneStandsIdleAt100)
{
    auto* bare = Make<gm0020>(gm0020::kId);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->Init(), 0);
    gm0020* g = MakeRocket();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->action, gm0020::kActionIdle);
    EXPECT_EQ(g->hp, 100);
}

TEST_F(Gm0020Test, TheMountIsOfferedOnlyUprightLevelAndWithinReach)
{
    struct Case {
        float x, y, z, tilt;
        bool offered;
    };
    // acos(0.9) is about 25.84 degrees.
    const Case cases[] = {{0.0f, 0.0f, 2.5f, 0.0f, true},    {0.0f, 0.0f, 2.51f, 0.0f, false},
                          {1.7f, 0.0f, 1.7f, 0.0f, true},    {0.0f, 0.2f, 1.0f, 0.0f, true},
                          {0.0f, 0.21f, 1.0f, 0.0f, false},  {0.0f, -0.21f, 1.0f, 0.0f, false},
                          {0.0f, 0.0f, 1.0f, 0.449f, true},  {0.0f, 0.0f, 1.0f, 0.453f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z << " tilt " << c.tilt);
        gm0020* g = MakeRocket();
        ASSERT_NE(g, nullptr);
        player.Position() = D3DXVECTOR4(c.x, c.y, c.z, 1.0f);
        player.Angles().x = c.tilt;
        player.UpdateRotationMatrix();
        player.UpdateMatrices();
        // The count is cleared for every case, and just the new rocket is stepped, so the result
        // is 0 or 1 whatever the earlier cases did.
        player.fieldOffers = 0;
        Frame(*g);
        EXPECT_EQ(player.fieldOffers, c.offered ? 1 : 0);
        if (c.offered) {
            EXPECT_EQ(player.lastFieldAction, gm0020::kOfferedAction);
        }
    }
    player.Angles().x = 0.0f;
    player.UpdateRotationMatrix();
}

TEST_F(Gm0020Test, TheEngineLevelMovesByATenthAFrameWithinZeroAndOne)
{
    gm0020* g = Mounted();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->action, gm0020::kActionRide);
    EXPECT_EQ(g->engineLevel, 0.0f);
    // Ten pushes bring the level to 1 and the last three show that it stays there. The fourth
    // frame, for example, expects 0.4.
    for (int f = 1; f <= 13; ++f) {
        g->SetMoveRequest();
        EXPECT_EQ(g->engineRequest, 0) << "queued until the rocket's update";
        Frame(*g);
        EXPECT_NEAR(g->engineLevel, std::fmin(0.1f * static_cast<float>(f), 1.0f), 1e-5f) << f;
        EXPECT_EQ(g->engineRequest, 0) << "cleared after use";
    }
    EXPECT_EQ(g->engineLevel, 1.0f);
    // Without pushes the level sinks again. Ten steps of 0.1 would do, so twelve frames also show
    // that it stops at zero.
    for (int f = 1; f <= 12; ++f)
        Frame(*g);
    EXPECT_EQ(g->engineLevel, 0.0f);
}

TEST_F(Gm0020Test, APlayerWhoStopsRidingLeavesItToExplodeThirtyFramesLaterAndTheFadeIsTimeScaled)
{
    gm0020* g = Mounted();
    ASSERT_NE(g, nullptr);
    // Half speed separates the two counters: a scaled wait of 30 frames would need about 60, while
    // a scaled fade of 5 needs 10.
    Scale(3, 0.5f);
    player.riddenObject = nullptr;
    Frame(*g);
    ASSERT_EQ(g->action, gm0020::kActionDismount);
    // The -1 stays if the blast never comes, so the bounded loop ends and the comparison fails
    // instead of hanging.
    int blast = -1;
    for (int f = 1; f <= 60 && blast < 0; ++f) {
        Frame(*g);
        if (g->blasts > 0)
            blast = f;
    }
    EXPECT_EQ(blast, 32) << "30 frames whatever the time scale (and the step's own)";
    EXPECT_EQ(g->lastCue, gm0020::kCueBlast);
    EXPECT_EQ(g->Attack()->radius, gm0020::kBlastRadius);
    int gone = -1;
    for (int f = 1; f <= 40 && gone < 0; ++f) {
        Frame(*g);
        if (g->IsActive() == 0)
            gone = f;
    }
    EXPECT_EQ(gone, 10) << "five frames at half speed";
}

TEST_F(Gm0020Test, TheRideStepRunsInTheFrameTheRideEndsAndTheLaunchMotionStartsAFrameBeforeItRuns)
{
    gm0020* g = MakeRocket();
    ASSERT_NE(g, nullptr);
    // riddenObject is still null here, unlike in Mounted, so the ride ends in the very frame that
    // plays the mount cue.
    g->Mount();
    Frame(*g);
    EXPECT_EQ(g->lastCue, gm0020::kCueMount) << "the mount step ran";
    EXPECT_EQ(g->action, gm0020::kActionDismount) << "the player does not ride";
    g->Launch();
    Frame(*g);
    EXPECT_EQ(g->step, 1) << "the motion is started, not yet stepped";
    Frame(*g);
    EXPECT_EQ(g->step, 2) << "no launch motion: it ends at its first step";
}

// The launch speed and lift and the corkscrew's pivot are the rocket's
// local axes in world space: its Euler angles, then its rotation matrix.
TEST_F(Gm0020Test, TheFlightTurnsWithTheRocketsAnglesAndItsRotationMatrix)
{
    const float quarter = 1.5707964f;
    D3DXMATRIX quarterTurn;
    D3DXMatrixRotationY(&quarterTurn, quarter);
    struct Case {
        float yaw;
        bool turned;
    };
    // Launched at the first corkscrew step: returns the velocity and this
    // frame's turn about the pivot.
    const auto fly = [&](const Case& c, D3DXVECTOR4* velocity, D3DXVECTOR4* turn) {
        gm0020* g = Mounted();
        ASSERT_NE(g, nullptr);
        g->Angles() = D3DXVECTOR4(0.0f, c.yaw, 0.0f, 1.0f);
        D3DXMATRIX m;
        D3DXMatrixIdentity(&m);
        g->SetRotationMatrix(c.turned ? quarterTurn : m);
        // The inverse is rebuilt after the matrix is replaced, so that the two belong together
        // before the launch uses them.
        g->RebuildInverseRotation();
        g->Launch();
        for (int f = 0; f < 4 && g->step != 3; ++f)
            Frame(*g);
        ASSERT_EQ(g->step, 3);
        *velocity = g->velocity;
        // The position changes by the velocity plus the swing about the pivot. Taking the velocity
        // away leaves the swing alone.
        const D3DXVECTOR4 at = g->Position();
        Frame(*g);
        *turn = g->Position() - at - g->velocity;
    };
    D3DXVECTOR3 expected;
    const D3DXVECTOR3 back(-0.75f, 0.0f, 0.0f);
    // A quarter turn about Y takes (-0.75, 0, 0) to about (0, 0, 0.75).
    D3DXVec3TransformNormal(&expected, &back, &quarterTurn);
    D3DXVECTOR4 plainVelocity, plainTurn;
    fly({0.0f, false}, &plainVelocity, &plainTurn);
    EXPECT_NEAR(plainVelocity.x, -0.75f, 1e-5f);
    // One case turns the angles and the other the matrix, so each must turn the launch by itself.
    // With both set, the two turns would add up.
    for (const Case c : {Case{quarter, false}, Case{0.0f, true}}) {
        SCOPED_TRACE(testing::Message() << c.yaw << " " << c.turned);
        D3DXVECTOR4 v, turn;
        fly(c, &v, &turn);
        EXPECT_NEAR(v.x, expected.x, 1e-5f);
        EXPECT_NEAR(v.z, expected.z, 1e-5f);
        if (c.turned) {
            D3DXVECTOR3 t;
            const D3DXVECTOR3 plain(plainTurn.x, plainTurn.y, plainTurn.z);
            D3DXVec3TransformNormal(&t, &plain, &quarterTurn);
            EXPECT_NEAR(turn.x, t.x, 1e-4f) << "the pivot turns with the matrix";
            EXPECT_NEAR(turn.y, t.y, 1e-4f);
            EXPECT_NEAR(turn.z, t.z, 1e-4f);
        }
    }
}

TEST_F(Gm0020Test, ALaunchedRocketWhoseAttackTouchesExplodesTheNextFrame)
{
    gm0020* g = Mounted();
    ASSERT_NE(g, nullptr);
    g->Launch();
    for (int f = 0; f < 4 && g->step != 3; ++f)
        Frame(*g);
    ASSERT_EQ(g->step, 3);
    Frame(*g);
    Frame(*g);
    EXPECT_EQ(g->blasts, 0);
    EXPECT_EQ(g->Attack()->radius, gm0020::kFlightRadius);
    // Setting the flag by hand stands for a touch, so no target is needed. The two frames before
    // it show that the flight does not explode by itself.
    g->Attack()->hit.store(1);
    Frame(*g);
    EXPECT_EQ(g->blasts, 1);
    EXPECT_EQ(g->step, 5);
    EXPECT_EQ(g->Attack()->radius, gm0020::kBlastRadius);
}

TEST_F(Gm0020Test, TheFlightCorkscrewsAndAtTimeScaleZeroSkipsItsProbeAndIsNotedOnce)
{
    gm0020* g = Mounted();
    ASSERT_NE(g, nullptr);
    g->Launch();
    for (int f = 0; f < 4 && g->step != 3; ++f)
        Frame(*g);
    ASSERT_EQ(g->step, 3);
    const float x = g->Angles().x;
    Frame(*g);
    // The angle falls by 15 degrees, so the sum is near 0. The remainder allows for a wrap: from
    // -3.1 to 2.9214 the difference is 6.0214, and adding 0.2618 gives a full turn.
    EXPECT_NEAR(std::remainder(g->Angles().x - x + 0.2617994f, 6.2831855f), 0.0f, 1e-5f) << "15 degrees a frame";
    EXPECT_EQ(g->probesSkipped, 0);
    Scale(3, 0.0f);
    const D3DXVECTOR4 at = g->Position();
    // The capture is opened before the held frames so that it catches the note they write.
    Hw::cDebugCapture log;
    for (int f = 0; f < 602; ++f)
        Frame(*g);
    EXPECT_EQ(g->probesSkipped, 602) << "no direction to test without movement";
    EXPECT_FALSE(std::isnan(g->Position().x));
    EXPECT_EQ(g->Position().x, at.x);
    EXPECT_EQ(g->step, 3) << "the countdown waits";
    EXPECT_TRUE(log.Contains("[gm0020] countdown held"));
    Scale(3, 1.0f);
    // The 602 held frames took nothing off the countdown, so 160 more are enough for what is left
    // of the 150.
    for (int f = 0; f < 160 && g->blasts == 0; ++f)
        Frame(*g);
    EXPECT_EQ(g->blasts, 1) << "the 150 frames run out";
}

TEST_F(Gm0020Test, ActionsOutsideTheTableRunTheIdle)
{
    // The values lie on both sides of the table, and a negative one must not be used as an index.
    // Step 1 shows that the idle's first step already ran in the same frame.
    for (int a : {4, 9, -1}) {
        gm0020* g = MakeRocket();
        ASSERT_NE(g, nullptr);
        g->SetAction(0, a, 0, 0);
        Frame(*g);
        EXPECT_EQ(g->action, gm0020::kActionIdle) << a;
        EXPECT_EQ(g->step, 1) << a;
    }
}

TEST_F(Gm0020Test, TheHighlightIsQueuedAndGlowsOneFrame)
{
    gm0020* g = MakeRocket();
    ASSERT_NE(g, nullptr);
    g->SetPoleHighlight();
    Frame(*g);
    // The request is used up by the frame that shows it, so brightness is back at exactly 1 in the
    // second frame.
    EXPECT_GT(g->brightness, 1.4f);
    Frame(*g);
    EXPECT_EQ(g->brightness, 1.0f);
}

} // namespace
