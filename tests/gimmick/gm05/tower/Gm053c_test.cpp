// The spin pole gm053c on its fixture pack: the grip and the gauge under a
// steady spin, Done kept, the gears turning back after a let-go, the
// player's spin strength through the queue, the prompt and the hold, and
// the event commands.

#include "Gm02Fixture.h"

#include "camera/CameraObjectRequests.h"
#include "fixtures/motion/Gm05PackWriter.h"
#include "gimmick/gm05/gm053c.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"

namespace {

// Turns the pole with a simulated player and follows grip, drive, gauge and gears from update to
// update. The player's spinningPole pointer is what makes the pole held; clearing it is letting
// go. Frames opens the command queue before each pole update, so spin sent through the queue
// arrives with the next frame. Camera requests are global and are reset on both sides of every
// test.
struct SpinPole : Gm02Test {
    gm053c* pole = nullptr;

    void SetUp() override
    {
        Gm02Test::SetUp();
        CameraObjectRequests::Reset();
        pole = Make<gm053c>(gm053c::kId);
        ASSERT_NE(pole, nullptr);
        packs.push_back(fixtures::Gm053cPack());
        pole->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        ASSERT_EQ(pole->Init(), 1);
    }
    void TearDown() override
    {
        // The player keeps a raw pointer to the pole, so it is cleared before the base fixture
        // tears down.
        player.spinningPole = nullptr;
        CameraObjectRequests::Reset();
        Gm02Test::TearDown();
    }
    void Hold()
    {
        player.spinningPole = pole;
        Frames(2);
        ASSERT_EQ(pole->Held, 1u);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            ObjCommandQueue::BeginFrame();
            Frame(*pole);
        }
    }
};

TEST_F(SpinPole, ASteadySpinGripsInTwentyUpdatesFillsTheGaugeAndKeepsDone)
{
    ASSERT_NE(pole->Gear1, nullptr);
    Frames(1);
    EXPECT_EQ(player.lastFieldAction, gm053c::kPrompt) << "offered while idle";
    Hold();
    // The two frames run by Hold may already have moved these values, so both go back to zero to
    // give the count of twenty a known start.
    pole->Grip = 0.0f;
    pole->SetGauge(0.0f);
    pole->SetSpinInput(1.0f);
    Frames(19);
    EXPECT_LT(pole->drive, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(pole->drive, 1.0f) << "the grip full after 20 updates";
    const float g = pole->Gauge();
    Frames(1);
    // With the grip full and the spin at 1, one update adds 0.02 to the gauge.
    EXPECT_NEAR(pole->Gauge() - g, 0.02f, 1e-5f);
    int n = 0;
    // The limit of 400 updates keeps the loop finite if Done is never set.
    while (pole->Done == 0 && n < 400) {
        Frames(1);
        ++n;
    }
    EXPECT_EQ(pole->Gauge(), gm053c::kFull);
    EXPECT_EQ(gm053c::IsGearReady(pole), 1);
    // Let go: the gauge drains, Done stays.
    player.spinningPole = nullptr;
    Frames(600);
    EXPECT_EQ(pole->Gauge(), 0.0f);
    EXPECT_EQ(pole->Done, 1u);
}

TEST_F(SpinPole, LetGoAtOneTheGearsRunBackForAHundredUpdatesThenTheLoopStops)
{
    // The gauge is set with nobody holding the pole, so the let-go behaviour starts straight away.
    pole->SetGauge(1.0f);
    const float start = pole->Gear1->rotation.x;
    int back = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        if (pole->drive == gm053c::kBackDrive)
            ++back;
        // The loop is only required to be on for the first 99 updates, because its stop falls near
        // the hundredth. The count of backward updates is likewise allowed to be off by one.
        if (i < 99) {
            EXPECT_EQ(pole->LoopOn, 1u) << i;
        }
    }
    EXPECT_NEAR(back, 100, 1);
    EXPECT_EQ(pole->LoopOn, 0u);
    EXPECT_EQ(pole->Gauge(), 0.0f);
    // The gear's turn must equal the number of backward updates times the drive, scaled to an
    // angle, so its direction follows the sign of kBackDrive.
    EXPECT_NEAR(pole->Gear1->rotation.x - start, back * gm053c::kBackDrive * 0.0034906585f, 1e-4f);
}

TEST_F(SpinPole, ThePlayersSpinArrivesThroughTheQueueAndTheHoldPullsTheCamera)
{
    Hold();
    // The call goes through the base class and only queues the value. SpinInput reads 0 until the
    // next frame opens the queue.
    static_cast<cFieldGimmick*>(pole)->SetDriveInput(0.75f);
    EXPECT_EQ(pole->SpinInput, 0.0f) << "not written from the player's worker";
    Frames(1);
    EXPECT_EQ(pole->SpinInput, 0.75f);
    CameraObjectRequests::cPull pull;
    ASSERT_TRUE(CameraObjectRequests::TakePull(&pull));
    EXPECT_EQ(pull.distance, 18.0f);
    player.spinningPole = nullptr;
    Frames(1);
    EXPECT_EQ(pole->action, gm053c::kIdle);
}

TEST_F(SpinPole, EventCommandsChargeLaunchResetAndFiveOnlyHides)
{
    pole->SetSwitch(5);
    EXPECT_EQ(pole->action, gm053c::kIdle);
    EXPECT_EQ(pole->IsShown(), 1) << "the object stays shown, its meshes hide";
    pole->SetSwitch(0);
    Frames(1);
    EXPECT_EQ(pole->action, gm053c::kCharged);
    EXPECT_EQ(pole->Gauge(), gm053c::kFull);
    EXPECT_EQ(pole->drive, 2.0f);
    pole->SetSwitch(1);
    Frames(2);
    // Two updates after command 1 the gauge is 0.1 above kFull, so kFull is not a ceiling during
    // the launch.
    EXPECT_FLOAT_EQ(pole->Gauge(), gm053c::kFull + 0.1f);
    pole->SetSwitch(2);
    Frames(1);
    EXPECT_EQ(pole->Gauge(), gm053c::kLaunched);
    EXPECT_EQ(pole->MainEffectOn, 0u);
    // No handler exists for 7, and the update must leave the number alone instead of falling back
    // to another action.
    pole->action = 7;
    Frames(1);
    EXPECT_EQ(pole->action, 7) << "outside the table nothing runs";
}

} // namespace
