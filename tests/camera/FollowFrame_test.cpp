// The follow frame's choices: the look-around hold, the special enemies'
// sub-modes and their lock-on rules, the overrides' order, the lock-on's
// linger, re-acquire and line of sight, and the log line every 60 frames
// and at each change of sub-mode.

#include "FollowRig.h"

#include "hw/debug/HwDebug.h"

#include <cstdio>
#include <string>

using namespace follow_test;

namespace {

// The hold must be unbroken: 45 frames leave the flag at 0, and the 46th sets it and moves the
// camera to sub-mode 70 in that same frame.
TEST_F(FollowRig, LookAroundStartsOnTheFortySixthHeldFrameAndTheResetButtonEndsIt)
{
    cPlayerCameraWords& w = PlayerCameraWords();
    w.lookAroundAllowed = 1;
    w.controlBlock[0] = 0x8000;
    Frames(45);
    EXPECT_EQ(camera.lookAround, 0);
    EXPECT_NE(camera.LastSubMode, 70);
    Frame();
    EXPECT_EQ(camera.lookAround, 1);
    EXPECT_EQ(camera.LastSubMode, 70);

    // The hold button's word is still set here, so this also shows that the reset wins over a
    // button that stays down.
    w.controlBlock[1] = 0x8000;
    Frame();
    EXPECT_EQ(camera.lookAround, 0);
    EXPECT_EQ(camera.LastSubMode, 0);

    // A frame without the button starts the count again; so does the lock bit.
    w.controlBlock[1] = 0;
    // 40 held frames, one released and 45 more make 85 held in all. They start nothing, because
    // the released frame puts the count back to zero.
    Frames(40);
    w.controlBlock[0] = 0;
    Frame();
    w.controlBlock[0] = 0x8000;
    Frames(45);
    // The bit is up for just the frame that would have been the 46th. The 45 frames after it then
    // fall one short again, so the flag must still be 0 at the end.
    GameFlags::SetBits(6, 0x200000);
    Frame();
    GameFlags::ClearBits(6, 0x200000);
    Frames(45);
    EXPECT_EQ(camera.lookAround, 0);
}

TEST_F(FollowRig, EveryHeldLookAroundStartsLevel)
{
    cPlayerCameraWords& w = PlayerCameraWords();
    w.lookAroundAllowed = 1;
    // The second pass is the real test: the first leaves manualPitchOffset at 0.5, and the next
    // start must bring it back to 0.
    for (int pass = 0; pass < 2; ++pass) {
        // The pass before ends with this word still set, so clearing it gives both passes the same
        // start.
        w.controlBlock[1] = 0;
        w.controlBlock[0] = 0x8000;
        Frames(46);
        ASSERT_EQ(camera.LastSubMode, 70) << pass;
        EXPECT_FLOAT_EQ(camera.manualPitchOffset, 0.0f) << pass;
        camera.manualPitchOffset = 0.5f; // the player looked up
        w.controlBlock[0] = 0;
        w.controlBlock[1] = 0x8000;
        Frame();
        EXPECT_EQ(camera.lookAround, 0);
        EXPECT_EQ(camera.lookAroundSecond, 0);
    }
}

struct SpecialCase {
    // Becomes the suffix of the gtest name, so it must be unique in the table and hold nothing but
    // letters, digits and underscores.
    const char* name;
    std::uint32_t kind;
    int phase;
    int extra;     // em1000 counter or gm0180 sub-state
    // 0 means that the row makes no request.
    int requested; // asked for every frame
    bool locked;   // the player holds the enemy as its lock target
    int subMode;
    int lockActive;
};

class SpecialEnemyTest : public FollowRig, public ::testing::WithParamInterface<SpecialCase> {};

// Runs whole frames rather than a handler, because the choice of sub-mode and the lock rule belong
// to the frame. The enemy stands in plain view down the corridor, so a lockActive of 0 in a locked
// row comes from the kind's rule and not from a wall.
TEST_P(SpecialEnemyTest, TheKindPicksTheSubModeAndTheLockRule)
{
    const SpecialCase& c = GetParam();
    auto* e = Enemy<cRecordedFoe>(c.kind, P(0, 1, 16), c.phase);
    ASSERT_NE(e, nullptr);
    // One column fills both words, so a row need not say which of the two its kind reads.
    e->record.counter = c.extra;
    e->record.rideSubState = c.extra;
    if (c.locked)
        gPlayerRecord.lockOnTargets[0] = e;
    for (int frame = 0; frame < 3; ++frame) {
        // A request lasts a single frame, so it is made again before each one. Otherwise the third
        // frame, whose result is checked, would run without it.
        if (c.requested != 0)
            camera.RequestMode(c.requested);
        Frame();
    }
    EXPECT_EQ(camera.LastSubMode, c.subMode);
    EXPECT_EQ(camera.lockActive, c.lockActive);
}

// The rows are best read in pairs. em0070 in phase 4 falls back to the ordinary rule, 1 with a
// lock and 0 without, while in phase 2 it takes 37 and drops the lock. Against em0020, request 2
// gives way to the enemy's own 40 but request 5 stands. em1000 with counter 0 leaves the lock
// alone; with counter 1 it takes 54 and clears it. gm0180 in phase 1 with sub-state 0 clears the
// lock although the sub-mode stays 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialEnemyTest,
    ::testing::Values(SpecialCase{"em0070_phase2", 0x20070, 2, 0, 0, false, 37, 0},
                      SpecialCase{"em0071_phase3", 0x20071, 3, 0, 0, false, 38, 0},
                      SpecialCase{"em0072_phase0", 0x20072, 0, 0, 0, false, 36, 0},
                      SpecialCase{"em0070_phase4_locked", 0x20070, 4, 0, 0, true, 1, 1},
                      SpecialCase{"em0070_phase4", 0x20070, 4, 0, 0, false, 0, 0},
                      SpecialCase{"em0070_locked_clears_the_lock", 0x20070, 2, 0, 0, true, 37, 0},
                      SpecialCase{"em0020", 0x20020, 0, 0, 0, false, 40, 0},
                      SpecialCase{"request2_replaced", 0x20020, 0, 0, 2, false, 40, 0},
                      SpecialCase{"request3_to_default", 0x20001, 0, 0, 3, false, 0, 0},
                      SpecialCase{"request5_kept", 0x20020, 0, 0, 5, false, 5, 0},
                      SpecialCase{"em0200_phase1_ignored", 0x20200, 1, 0, 0, false, 0, 0},
                      SpecialCase{"em0200", 0x20200, 0, 0, 0, false, 47, 0},
                      SpecialCase{"em1000_counter0_ignored", 0x21000, 0, 0, 0, true, 1, 1},
                      SpecialCase{"em1000_dispatch_clears_the_lock", 0x21001, 0, 1, 0, true, 54, 0},
                      SpecialCase{"gm0180_phase0", 0x50180, 0, 0, 0, false, 34, 0},
                      SpecialCase{"gm0180_phase1_sub", 0x50180, 1, 1, 0, false, 35, 0},
                      SpecialCase{"gm0180_phase1_clears_the_lock", 0x50180, 1, 0, 0, true, 0, 0},
                      SpecialCase{"plain_enemy_locked", 0x20001, 0, 0, 0, true, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct OverrideCase {
    const char* name;
    int requested;
    bool lookAt, overheadA, overheadB;
    int subMode;
};

class OverrideTest : public FollowRig, public ::testing::WithParamInterface<OverrideCase> {};

// Sets every source the row names before one frame, so they compete in that frame and the order of
// the calls here does not matter to the result.
TEST_P(OverrideTest, OverheadBWinsThenOverheadAThenTheLookAtObject)
{
    const OverrideCase& c = GetParam();
    cPlayerCameraWords& w = PlayerCameraWords();
    w.overheadView[0] = c.overheadA ? 1 : 0;
    w.overheadView[1] = c.overheadB ? 1 : 0;
    if (c.requested != 0)
        camera.RequestMode(c.requested);
    if (c.lookAt)
        camera.SetLookAtObject(player, 0.5f, 0);
    Frame();
    EXPECT_EQ(camera.LastSubMode, c.subMode);
    // One frame only: the look-at object and the request are gone.
    w.overheadView[0] = w.overheadView[1] = 0;
    // The overhead words are cleared by hand, but nothing withdraws the look-at object or the
    // request. Sub-mode 0 therefore shows that the first frame used them up.
    Frame();
    EXPECT_EQ(camera.LastSubMode, 0);
}

// Each step of the order has a row in which the loser is present too: 32 beats request 12, 55
// beats both of those, and 56 wins with all four set. The rows with one source show that it also
// works alone.
INSTANTIATE_TEST_SUITE_P(Order, OverrideTest,
                         ::testing::Values(OverrideCase{"request", 12, false, false, false, 12},
                                           OverrideCase{"look_at_over_request", 12, true, false, false, 32},
                                           OverrideCase{"look_at_alone", 0, true, false, false, 32},
                                           OverrideCase{"a_over_look_at", 12, true, true, false, 55},
                                           OverrideCase{"b_over_a", 12, true, true, true, 56},
                                           OverrideCase{"b_over_request", 2, false, false, true, 56},
                                           OverrideCase{"a_alone", 0, false, true, false, 55}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FollowRig, ADeadLockTargetKeepsTheLockForFiftyFramesOfReacquireTime)
{
    cGameObj* e = Enemy(0x20001, P(0, 1, 16));
    gPlayerRecord.lockOnTargets[0] = e;
    // Lets the lock take hold first; the two asserts below make sure that there is a lock to lose.
    Frames(3);
    ASSERT_EQ(camera.lockTarget, e);
    ASSERT_EQ(camera.LastSubMode, 1);
    // The enemy dies and the player's own slot is emptied together, so from here on the camera
    // alone keeps the target.
    e->hp = 0;
    gPlayerRecord.lockOnTargets[0] = nullptr;
    // Covers frames 1 to 49 after the death. The 50th drops the pointer but leaves lockActive at
    // 1, and the 51st clears the flag and returns to sub-mode 0. Code that reads lockActive must
    // therefore expect one frame with a null lockTarget.
    for (int frame = 1; frame < 50; ++frame) {
        Frame();
        ASSERT_EQ(camera.lockTarget, e) << frame;
        ASSERT_EQ(camera.lockActive, 1) << frame;
    }
    Frame();
    EXPECT_EQ(camera.lockTarget, nullptr);
    EXPECT_EQ(camera.lockActive, 1) << "the last linger frame";
    Frame();
    EXPECT_EQ(camera.lockActive, 0);
    EXPECT_EQ(camera.LastSubMode, 0);
}

TEST_F(FollowRig, ALockTargetBehindAWallUnlockableOrExcludedIsDroppedAtOnce)
{
    // Outside the corridor's side wall.
    cGameObj* hidden = Enemy(0x20001, P(6, 1, 12));
    gPlayerRecord.lockOnTargets[0] = hidden;
    Frame();
    EXPECT_EQ(camera.lockTarget, nullptr);
    EXPECT_EQ(camera.lockActive, 0);

    cGameObj* e = Enemy(0x20001, P(0, 1, 16));
    gPlayerRecord.lockOnTargets[0] = e;
    Frame();
    // Proves that this enemy can be locked as it stands, so each null below comes after a change
    // made to a working lock.
    ASSERT_EQ(camera.lockTarget, e);
    EXPECT_NEAR(Distance(camera.lockPoint, e->Position()), 0.0f, 1e-5f);
    e->aimWord = 0;
    Frame();
    EXPECT_EQ(camera.lockTarget, nullptr);
    e->aimWord = 1;
    // Each reason is taken back before the next is set: aimWord returns to 1 before the flag goes
    // up, and the flag is cleared before noLockRequest.
    e->flags.fetch_or(0x20000);
    Frame();
    EXPECT_EQ(camera.lockTarget, nullptr);
    e->flags.fetch_and(~0x20000u);
    camera.noLockRequest = 1;
    Frame();
    EXPECT_EQ(camera.lockTarget, nullptr);
}

TEST_F(FollowRig, EverySixtiethFollowFrameLogsTheSubModeDistanceAndEye)
{
    // Must exist before the first frame runs, since the line for frame 0 is one of those looked
    // for.
    Hw::cDebugCapture capture;
    // The frames count from 0, so 61 of them are needed to reach frame 60.
    Frames(61);
    const std::string& text = capture.Text();
    EXPECT_NE(text.find("[Camera] follow frame 0: sub-mode 0 distance"), std::string::npos) << text;
    EXPECT_NE(text.find("[Camera] follow frame 60: sub-mode 0"), std::string::npos) << text;
    // The colon ends the number, so the search cannot match frame 10 or any other that begins with
    // 1.
    EXPECT_EQ(text.find("follow frame 1:"), std::string::npos) << text;
    EXPECT_NE(text.find(" eye "), std::string::npos);
}

// A change of sub-mode is logged at once, with the eye that frame gave, and
// the 60 frames count from there.
TEST_F(FollowRig, AChangedSubModeIsLoggedAtOnceAndTheCountStartsAgain)
{
    // Uses up frames 0 to 9 before the capture starts, which makes the requested frame number 10.
    Frames(10);
    Hw::cDebugCapture capture;
    camera.RequestMode(7);
    Frame();
    // Copied before any later frame can move the eye, because the log line has to show the eye of
    // frame 10.
    const D3DXVECTOR4 eye = camera.View().GetEye();
    // Runs frames 11 to 80. The request is gone in frame 11, so that is a second change with its
    // own line, and the count from there gives the next at 11 + 60 = 71. Frame 60, due under the
    // old count, must stay silent.
    Frames(70);
    const std::string& text = capture.Text();
    char shot[64];
    std::snprintf(shot, sizeof shot, " eye %.3f %.3f %.3f", eye.x, eye.y, eye.z);
    const std::size_t seven = text.find("[Camera] follow frame 10: sub-mode 7 distance");
    ASSERT_NE(seven, std::string::npos) << text;
    // Cuts the text from the match to the end of its line, so the eye has to close that very line
    // and not a later one.
    EXPECT_TRUE(text.substr(seven, text.find('\n', seven) - seven).ends_with(shot)) << text;
    EXPECT_NE(text.find("[Camera] follow frame 11: sub-mode 0 "), std::string::npos) << text;
    EXPECT_NE(text.find("[Camera] follow frame 71: sub-mode 0 "), std::string::npos) << text;
    EXPECT_EQ(text.find("follow frame 60:"), std::string::npos) << text;
    EXPECT_EQ(text.find("follow frame 12:"), std::string::npos) << text;
}

TEST_F(FollowRig, TheDirectViewsFollowPointRidesThePlayersRootNode)
{
    // Rolled a quarter turn (on a wall), the point stands off the player's
    // side, not above it.
    player->Position() = P(1, 0, 10);
    player->Angles() = D3DXVECTOR4(0.0f, 0.0f, kPi / 2, 1.0f);
    // Comes after the new position and angles and before the follow point is taken, so the root
    // matrix read below belongs to the rolled pose.
    player->Update();
    camera.SetFollowPointFromPlayer();
    const D3DXMATRIX& root = player->Root().world;
    const D3DXVECTOR3 h(0.0f, 1.8f, 0.0f);
    D3DXVECTOR3 expected;
    // Transforms the offset as a point, with w taken as 1, so the root's translation is included
    // as well as its rotation.
    D3DXVec3TransformCoord(&expected, &h, &root);
    EXPECT_EQ(camera.direct.followPoint, 1);
    EXPECT_NEAR(camera.direct.point.x, expected.x, 1e-5f);
    EXPECT_NEAR(camera.direct.point.y, expected.y, 1e-5f);
    EXPECT_NEAR(camera.direct.point.z, expected.z, 1e-5f);
    // A quarter turn about z carries the local offset (0, 1.8, 0) onto the x axis, so the point
    // lies 1.8 from the player's x of 1. The absolute value leaves the side open.
    EXPECT_NEAR(std::fabs(camera.direct.point.x - 1.0f), 1.8f, 1e-4f);
}

TEST_F(FollowRig, WithoutAPlayerTheFollowFrameKeepsThePose)
{
    Frames(5);
    gPlayer = nullptr;
    const D3DXVECTOR4 eye = camera.View().GetEye();
    Frames(5);
    EXPECT_EQ(camera.TargetObject, nullptr);
    EXPECT_NEAR(Distance(camera.View().GetEye(), eye), 0.0f, 1e-4f);
    // The checks above are EXPECTs, which carry on after a failure, so this line puts the pointer
    // back either way.
    gPlayer = player;
}

} // namespace
