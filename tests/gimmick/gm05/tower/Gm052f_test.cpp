// The rising hazard gm052f: its speed against the player's height, script
// control, the strict kill line counted once, the stop at 1300 and the
// restart, and the camera modes it asks for.

#include "Gm02Fixture.h"
#include "SoundLog.h"

#include "camera/CameraObjectRequests.h"
#include "gimmick/gm05/R520Hooks.h"
#include "gimmick/gm05/gm052f.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"

namespace {

// Lets the hazard gm052f rise from height 100 against a player whose height PlayerAt sets, and
// checks its speed, kills, sound loop and camera requests after each Frame. Deaths arrive through
// a hook into this counter, which SetUp zeroes. The hazard is switched on in SetUp but begins only
// with its first frame, which sets the start speed; a test that wants another speed writes it
// after that frame or skips the starting step.
int gDeaths = 0;

struct RisingHazard : Gm02Test {
    gm052f* hazard = nullptr;

    void SetUp() override
    {
        Gm02Test::SetUp();
        gDeaths = 0;
        R520Hooks::SetCountDeath([] { ++gDeaths; });
        CameraObjectRequests::Reset();
        hazard = Make<gm052f>(gm052f::kId);
        ASSERT_NE(hazard, nullptr);
        hazard->Position() = D3DXVECTOR4(0.0f, 100.0f, 0.0f, 1.0f);
        hazard->SetSwitch(1);
    }
    void TearDown() override
    {
        // One test raises this bit; clearing it here covers a test that ends early as well.
        GameFlags::ClearBits(2, gm052f::kScriptControl);
        R520Hooks::ClearAll();
        CameraObjectRequests::Reset();
        Gm02Test::TearDown();
    }
    void PlayerAt(float y)
    {
        // Position and centre are set together, so the hazard meets the same height whichever of
        // the two it reads.
        player.Position().y = y;
        player.centre.y = y;
    }
    int Deaths() const { return gDeaths; }
};

TEST_F(RisingHazard, FarAboveTheSpeedClimbsToTheFastSpeedAndCloseBelowItSnapsToTheSlowOne)
{
    PlayerAt(500.0f);
    Frame(*hazard);
    EXPECT_FLOAT_EQ(hazard->riseSpeed, 0.55f) << "starts at the start speed";
    hazard->riseSpeed = 0.3f;
    // The rate 2 x 0.006 is taken twice a frame at time scale 1.
    Frame(*hazard);
    EXPECT_NEAR(hazard->riseSpeed, 0.324f, 1e-6f);
    // Twenty more frames at 0.024 would bring 0.324 to about 0.8, so the fast speed must have
    // stopped it.
    for (int i = 0; i < 20; ++i)
        Frame(*hazard);
    EXPECT_FLOAT_EQ(hazard->riseSpeed, 0.55f) << "not beyond the fast speed";
    // The player is 0.7 above the surface before the frame; a rise of 0.55 leaves 0.15, which is
    // within the 0.5.
    PlayerAt(hazard->Position().y + 0.5f + 0.2f);
    Frame(*hazard);
    EXPECT_FLOAT_EQ(hazard->riseSpeed, 0.26f) << "within 0.5 of the player's centre";
}

TEST_F(RisingHazard, UnderScriptControlItKeepsItsSpeedAndNeitherKillsNorCounts)
{
    PlayerAt(500.0f);
    Frame(*hazard);
    hazard->riseSpeed = 0.4f;
    GameFlags::SetBits(2, gm052f::kScriptControl);
    // About 200 below the surface, deep enough to be killed if the script were not in control.
    PlayerAt(-100.0f);
    const float y = hazard->Position().y;
    Frame(*hazard);
    EXPECT_FLOAT_EQ(hazard->riseSpeed, 0.4f);
    EXPECT_FLOAT_EQ(hazard->Position().y, y + 0.4f);
    EXPECT_EQ(Deaths(), 0);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0);
}

TEST_F(RisingHazard, ExactlySevenBelowSurvivesAndAFallBeyondKillsAndCountsOnce)
{
    // Far below, the speed is the slow one: the surface is at 100.26 after
    // the frame.
    const float after = 100.0f + 0.26f;
    // Placed exactly at the kill depth below the height the surface will have after its move, not
    // before it, because the limit itself must survive.
    PlayerAt(after - gm052f::kKillDepth);
    hazard->riseSpeed = 0.26f;
    // Skips the starting step, which would overwrite the speed with 0.55 and put the surface at
    // 100.55.
    hazard->step = 1;
    Frame(*hazard);
    ASSERT_FLOAT_EQ(hazard->Position().y, after);
    EXPECT_EQ(Deaths(), 0);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0);
    PlayerAt(0.0f);
    // The player stays below the line for all five frames, so a kill that was not remembered would
    // be counted five times.
    for (int i = 0; i < 5; ++i)
        Frame(*hazard);
    EXPECT_EQ(Deaths(), 1) << "one death, one count";
    EXPECT_EQ(ObjCommandQueue::Pending(), 1) << "the player's forced death, queued once";
}

TEST_F(RisingHazard, AboveThirteenHundredItStopsUntilCommandOneStartsItAgain)
{
    PlayerAt(2000.0f);
    // One frame at 0.55 takes it to 1300.45, just past the stop.
    hazard->Position().y = 1299.9f;
    Frame(*hazard);
    EXPECT_EQ(hazard->action, gm052f::kIdle);
    const float stopped = hazard->Position().y;
    for (int i = 0; i < 10; ++i)
        Frame(*hazard);
    EXPECT_EQ(hazard->Position().y, stopped);
    // A value unlike the start speed, so that the restart's reset can be seen. The same frame then
    // stops the hazard again because of its height.
    hazard->riseSpeed = 0.1f;
    hazard->SetSwitch(1);
    Frame(*hazard);
    EXPECT_EQ(hazard->action, gm052f::kIdle) << "already above the top";
    EXPECT_FLOAT_EQ(hazard->riseSpeed, 0.55f) << "restarted at the start speed";
}

TEST_F(RisingHazard, AStartWhileRisingLeavesOneLoopPlaying)
{
    // The log must be there before the first frame: SetUp has already switched the hazard on, but
    // its loop starts playing in that frame.
    effectobj_test::cSoundLog sounds;
    PlayerAt(500.0f);
    Frame(*hazard);
    ASSERT_EQ(sounds.Count(1), 1);
    // Kept now, because the restart adds a second play and back() will then name that one.
    const std::uint32_t first = sounds.plays.back().handle;
    hazard->SetSwitch(1);
    Frame(*hazard);
    ASSERT_EQ(sounds.Count(1), 2);
    ASSERT_EQ(sounds.stops.size(), 1u);
    EXPECT_EQ(sounds.stops[0].handle, first) << "the first loop stopped before the second";
    hazard->SetSwitch(0);
    // Switching off stops the loop at once, with no frame in between.
    ASSERT_EQ(sounds.stops.size(), 2u);
    EXPECT_EQ(sounds.stops[1].handle, sounds.plays.back().handle);
}

TEST_F(RisingHazard, ItAsksForModeFortyThreeThenFortyFourHighUp)
{
    PlayerAt(200.0f);
    Frame(*hazard);
    int mode = 0;
    // Taking a mode uses up the request, so each later success shows that the hazard asked again
    // in the frame just run.
    ASSERT_TRUE(CameraObjectRequests::TakeMode(&mode));
    EXPECT_EQ(mode, gm052f::kModeLow);
    PlayerAt(1190.0f);
    Frame(*hazard);
    ASSERT_TRUE(CameraObjectRequests::TakeMode(&mode));
    EXPECT_EQ(mode, gm052f::kModeHigh) << "the frame the player reaches the height";
    // Back at the height that gave the low mode at first, so the high mode can only come from the
    // hazard remembering it.
    PlayerAt(200.0f);
    Frame(*hazard);
    ASSERT_TRUE(CameraObjectRequests::TakeMode(&mode));
    EXPECT_EQ(mode, gm052f::kModeHigh) << "kept once high";
    hazard->SetSwitch(0);
    Frame(*hazard);
    EXPECT_FALSE(CameraObjectRequests::TakeMode(&mode)) << "stopped, no ask";
}

} // namespace
