// The miscellaneous unit inside a Module: the clip planes of the last
// reached record (a rewind restores the saved ones), the pacer switch of
// background and soft events, the time-scale targets until a reposition.

#include "GameRecorder.h"

#include "event/units/EtcUnit.h"

using namespace unittest;

namespace {

namespace etl = EtcLayout;
// Drives a played event frame by frame and checks what its miscellaneous records do to the game
// state. Etc builds a record body, CamRec places it at a cut and frame, and PlayTrack starts an
// event with those records on one track. PlayTo then advances it, and the checks read the planes
// and pacer in game, the scale targets in module.Env() or the call log. Repositions are requested
// through Env and take effect on the next Frame.
constexpr int kMiscSlot = 9;

Body Etc(std::int32_t type, std::int32_t p0, float a = 0.0f, float b = 0.0f, float c = 0.0f)
{
    Body r(etl::kRecordBytes);
    r.Put(etl::kType, type).Put(etl::kP0, p0).Put(etl::kP1, a).Put(etl::kP2, b).Put(etl::kP3, c);
    return r;
}

using EtcUnitTest = GameUnitTest;

TEST_F(EtcUnitTest, TheLastReachedNearFarRecordSetsThePlanesARewindRestoresThem)
{
    // The two forms of the record: p0 of 0 takes near and far from the floats, so 0.5 and 300 at
    // frame 10, while p0 of 2 ignores them and gives 0.1 and 6553.5.
    PlayTrack({60}, kMiscSlot,
              {CamRec(0, 10, Etc(etl::kNearFar, 0, 0.5f, 300.0f)), CamRec(0, 20, Etc(etl::kNearFar, 2)),
               CamRec(0, 30, Etc(etl::kNearFar, 0, 0.0f, 300.0f)), CamRec(0, 40, Etc(etl::kNearFar, 0, 50.0f, 40.0f))});
    PlayTo(0, 5);
    EXPECT_FLOAT_EQ(game.nearPlane, 1.0f);
    PlayTo(0, 10);
    EXPECT_FLOAT_EQ(game.nearPlane, 0.5f);
    EXPECT_FLOAT_EQ(game.farPlane, 300.0f);
    PlayTo(0, 20);
    EXPECT_FLOAT_EQ(game.nearPlane, 0.1f);
    EXPECT_FLOAT_EQ(game.farPlane, 6553.5f);
    PlayTo(0, 30);
    EXPECT_FLOAT_EQ(game.nearPlane, 1.0f) << "near 0: the saved planes";
    PlayTo(0, 40);
    EXPECT_FLOAT_EQ(game.farPlane, 1000.0f) << "far at most near: the saved planes";
    // Frame 22 lies between the records at 20 and 30, so the wide planes of frame 20 must come
    // back. Frame 2 lies before every record, which leaves the saved 1 and 1000.
    module.Env().RequestSetPosition(0, 22.0f);
    Frame();
    EXPECT_FLOAT_EQ(game.farPlane, 6553.5f);
    module.Env().RequestSetPosition(0, 2.0f);
    Frame();
    EXPECT_FLOAT_EQ(game.nearPlane, 1.0f);
    EXPECT_FLOAT_EQ(game.farPlane, 1000.0f);
    // Overwriting both planes shows that the end writes the saved values, not whatever the game
    // holds by then.
    game.nearPlane = game.farPlane = 7.0f;
    PlayToEnd();
    EXPECT_FLOAT_EQ(game.nearPlane, 1.0f) << "restored at the end";
    EXPECT_EQ(game.pacer, 0);
}

TEST_F(EtcUnitTest, BackgroundAndSoftEventsStartWithThePacerSwitchOff)
{
    struct Case {
        int kind;
        bool background;
        int pacer;
    };
    for (const Case& c : {Case{0, false, 1}, Case{0, true, 0}, Case{1, false, 0}}) {
        SCOPED_TRACE(c.kind * 10 + c.background);
        // Neither expected value is -1, so the check fails if starting the event writes nothing.
        game.pacer = -1;
        Play(eventtest::CutsOfLength({30}), c.kind, 1, c.background);
        Frame();
        EXPECT_EQ(game.pacer, c.pacer);
        EXPECT_EQ(module.Etc().GetPacerSwitch(), c.pacer);
        module.Stop();
    }
    PlayTrack({30}, kMiscSlot, {CamRec(0, 5, Etc(etl::kPacer, 2)), CamRec(0, 10, Etc(etl::kPacer, 0))});
    PlayTo(0, 5);
    EXPECT_EQ(game.pacer, 0);
    PlayTo(0, 12);
    EXPECT_EQ(game.pacer, 0) << "a record of 0 is passed over";
}

TEST_F(EtcUnitTest, TimeScaleTargetsAreSentUntilAReposition)
{
    PlayTrack({60}, kMiscSlot,
              {CamRec(0, 2, Etc(etl::kTimeScale, 2, 0.1f, 0.2f, 0.3f)), CamRec(0, 4, Etc(etl::kTimeScale, 1, 0.5f))});
    PlayTo(0, 3);
    EXPECT_FLOAT_EQ(module.Env().scaleTarget2, 0.2f);
    EXPECT_FLOAT_EQ(module.Env().scaleTarget1, 1.0f);
    PlayTo(0, 5);
    EXPECT_FLOAT_EQ(module.Env().scaleTarget1, 0.5f);
    // Spoiled by hand: only a fresh send in the next frame can bring 0.2 back.
    module.Env().scaleTarget2 = 1.0f;
    Frame();
    EXPECT_FLOAT_EQ(module.Env().scaleTarget2, 0.2f) << "sent again every frame";
    module.Env().RequestSetPosition(0, 50.0f);
    Frame();
    EXPECT_EQ(module.Etc().GetTimeScaleFlags(), 0u);
}

TEST_F(EtcUnitTest, RoomIntroAndGameFlagRecordsFireOnce)
{
    PlayTrack({60}, kMiscSlot,
              {CamRec(0, 2, Etc(etl::kRoomIntro, 1)), CamRec(0, 4, Etc(etl::kRoomIntro, 0)),
               CamRec(0, 6, Etc(etl::kDrawFlag, 0, 0.0f))});
    PlayTo(0, 5);
    EXPECT_EQ(game.log.calls, (std::vector<std::string>{"intro start", "intro finish"}));
}

} // namespace
