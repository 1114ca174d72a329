// The held artefact gm022a on a 105-bone model with its named pack
// "gm022a.dat": the held motions and their blends, the signals, the hide
// beyond 500 units with its ornaments, the burst's scale, the countdown in
// whole frames, the pull without a player, the table without a clamp, and
// its ornaments' phases.

#include "ShatterWorld.h"

#include "gimmick/GimmickRiderHooks.h"
#include "gimmick/gm02/gm022a.h"
#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/SlowMotionManager.h"
#include "sound/SoundSpecialMix.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Adds the artefact's own pack to the world of ShatterTest. The base SetUp has to run first,
// because it starts the named packs that Register appends to. The pack registered here is then the
// last one in named.registered, and MakeArtefact counts on that.
struct Gm022aTest : ShatterTest {
    void SetUp() override
    {
        ShatterTest::SetUp();
        Register("gm022a.dat", fixtures::ArtefactPack());
    }
    // Returns null when the object can't be made or its Init doesn't answer 1, so a test asserts
    // the result before using it. The word and the pack are set before Init runs.
    gm022a* MakeArtefact(std::uint32_t second = 0)
    {
        auto* g = Make<gm022a>(gm022a::kId);
        if (g == nullptr)
            return nullptr;
        g->spawnWordA = second;
        // The last registered pack is the one SetUp added. The object's own pack and the pack
        // found by name are therefore the same bytes, and a test that registered another pack
        // before this call would hand over the wrong one.
        const fixtures::Bytes& pack = named.registered.back();
        g->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        return g->Init() == 1 ? g : nullptr;
    }
    // An ornament with a pack of one motion of `frames` frames.
    gm0236* MakeOrnament(int frames)
    {
        auto* o = Make<gm0236>(gm0236::kId);
        if (o == nullptr)
            return nullptr;
        std::vector<fixtures::DatMember> members = {{"m", "wmb", wmb.bytes, false}, {"m", "wtb", bank.bytes, false}};
        // With 0 frames the motion is left out altogether, which gives the ornament without a
        // motion that the phase test needs.
        if (frames > 0)
            members.push_back({"m", "mot", shatter_test::Motion(frames), false});
        // The archive is stored in the fixture because ownPack is given a bare pointer and a size,
        // and a local array would end with this function.
        packs.push_back(fixtures::BuildDat(members));
        o->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        return o->Init() == 1 ? o : nullptr;
    }
};

// The cases run in order on one artefact, so each start comes on top of what the one before left.
// Motions 0 and 11 both give 0x770 at blend 20, and BeginHold gives the same motion at blend 0, so
// the blend is what tells the hold from a replay.
TEST_F(Gm022aTest, HeldMotionsRestartTheFirstAtBlend20AndTheHoldStartsItAtBlend0)
{
    gm022a* g = MakeArtefact();
    ASSERT_NE(g, nullptr);
    struct Case {
        const char* what;
        // A lambda that captures nothing converts to this plain function pointer, which is why the
        // artefact is passed in as an argument.
        void (*start)(gm022a&);
        int motion;
        float blend;
    };
    const Case cases[] = {
        {"PlayHeldMotion(0)", [](gm022a& a) { a.PlayHeldMotion(0); }, 0x770, 20.0f},
        {"PlayHeldMotion(11)", [](gm022a& a) { a.PlayHeldMotion(11); }, 0x770, 20.0f},
        {"BeginHold", [](gm022a& a) { a.BeginHold(); }, 0x770, 0.0f},
        {"PlayHeldMotion(1)", [](gm022a& a) { a.PlayHeldMotion(1); }, 0x771, 10.0f},
        {"PlayHeldMotion(4)", [](gm022a& a) { a.PlayHeldMotion(4); }, 0x779, 10.0f},
        {"the player's event 3", [](gm022a& a) { Gm022aReact(&a, 3); }, 0x773, 0.0f},
        {"PlayHeldMotion(10)", [](gm022a& a) { a.PlayHeldMotion(10); }, 0x77a, 1.0f},
    };
    for (const Case& c : cases) {
        c.start(*g);
        Frame(*g);
        EXPECT_TRUE(g->IsAction(cObj::kModeNormal, gm022a::kActionHeld)) << c.what;
        EXPECT_EQ(g->playing, c.motion) << c.what;
        EXPECT_FLOAT_EQ(g->motion.GetBlendFrames(), c.blend) << c.what;
        EXPECT_EQ(g->step % 2, 1) << c.what << ": on to the odd step in the same frame";
    }
    // Four more starts ran after BeginHold, so this also shows that neither PlayHeldMotion nor the
    // player's event 3 lowers the flag again. EndHold does.
    EXPECT_EQ(g->held, 1) << "only BeginHold raised it";
    EXPECT_EQ(gm022a::IsHeld(g), 1);
    g->EndHold();
    EXPECT_EQ(gm022a::IsHeld(g), 0);
    EXPECT_TRUE(g->IsAction(cObj::kModeNormal, gm022a::kActionPose));
}

TEST_F(Gm022aTest, HeldItTakesThePlayersPoseAndHidesBehindItsTwin)
{
    gm022a* g = MakeArtefact();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    Frame(*g);
    EXPECT_EQ(g->shown, 1) << "the pose plays a show motion (seen from the next frame)";
    user.Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    user.Angles() = D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f);
    g->BeginHold();
    Frame(*g);
    Frame(*g);
    EXPECT_EQ(g->Position().x, 1.0f);
    EXPECT_EQ(g->Position().z, 3.0f);
    EXPECT_FLOAT_EQ(g->Angles().y, 0.5f);
    EXPECT_EQ(g->shown, 0) << "a held motion is no show motion";
    EXPECT_EQ(g->IsActive(), 0);
    g->EndHold();
    // The player moves away from the x of 1 that the hold copied. An artefact that still followed
    // would be at 9 after the next frame.
    user.Position().x = 9.0f;
    Frame(*g);
    EXPECT_NE(g->Position().x, 9.0f) << "let go, it stays in its pose";
}

TEST_F(Gm022aTest, EverySignalStopsTheTurnAndSevenDoesNothingMore)
{
    gm022a* g = MakeArtefact();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    g->SetSwitch(15);
    EXPECT_EQ(g->turning, 1);
    // Read after the signal and before the frame, so the difference is exactly one step: 1.2
    // degrees, about 0.0209 radians.
    const float yaw = g->Angles().y;
    Frame(*g);
    EXPECT_NEAR(g->Angles().y - yaw, gm022a::kTurnStep, 1e-6f) << "1.2 degrees a frame";
    // Signal 7 is compared with the state just before it, since it may end the turn but must leave
    // action and step alone.
    const int action = g->action, step = g->step;
    g->SetSwitch(7);
    EXPECT_EQ(g->turning, 0);
    EXPECT_EQ(g->action, action);
    EXPECT_EQ(g->step, step);
    // Pairs of signal and resulting action. The two signals that lead to action 0 follow ones that
    // leave another action (5 leaves 4, 11 leaves 3), so a signal that did nothing would be
    // noticed.
    for (const auto& [code, expected] : {std::pair{3, 6}, {5, 4}, {2, 0}, {11, 3}, {10, 0}}) {
        g->SetSwitch(code);
        EXPECT_EQ(g->action, expected) << code;
    }
    g->SetSwitch(0);
    EXPECT_NE(SlowMotionManager::gimmickSlowState.load(), 0) << "the sixth word";
    g->SetSwitch(1);
    EXPECT_EQ(SlowMotionManager::gimmickSlowState.load(), 0);
    // Started again so that 255 has a slow state to end; signal 1 has already ended the first.
    g->SetSwitch(0);
    g->SetSwitch(255);
    EXPECT_EQ(SlowMotionManager::gimmickSlowState.load(), 0) << "255 ends it without the effect";
}

TEST_F(Gm022aTest, BeyondFiveHundredUnitsTheArtefactAndItsOrnamentsHide)
{
    gm022a* g = MakeArtefact();
    ASSERT_NE(g, nullptr);
    gm0236* ornament = MakeOrnament(60);
    ASSERT_NE(ornament, nullptr);
    g->ornaments[0].Set(ornament);
    // The two centres differ in z alone, so z is the distance: 501 lies just beyond the limit and
    // 499 below just inside it. The value at exactly 500 is not fixed by this test.
    user.centre = D3DXVECTOR4(0.0f, 0.0f, 501.0f, 1.0f);
    g->centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    g->Update();
    EXPECT_EQ(g->IsShown(), 0);
    EXPECT_EQ(ornament->IsShown(), 0);
    user.centre = D3DXVECTOR4(0.0f, 0.0f, 499.0f, 1.0f);
    g->Update();
    EXPECT_EQ(g->IsShown(), 1);
    EXPECT_EQ(ornament->IsShown(), 1);
    ornament->Retire();
    EXPECT_EQ(g->Ornament(0), nullptr) << "a retired ornament reads as none";
    user.centre = D3DXVECTOR4(0.0f, 0.0f, 600.0f, 1.0f);
    // The slot now belongs to a retired ornament, so this update also has to hide the artefact
    // without an ornament to pass the hiding on to.
    g->Update();
    EXPECT_EQ(g->IsShown(), 0);
}

// The show from step 4: flag 268 while it runs, the camera's look from the
// fixed eye, the special mix until the player's interaction stage 1, and
// back to step 0 with flag 268 cleared.
TEST_F(Gm022aTest, TheShowRunsItsStepsWithFlagsCameraAndMix)
{
    gm022a* g = MakeArtefact();
    ASSERT_NE(g, nullptr);
    cCamera& camera = CameraManager::MainCamera();
    // The main camera is reached through a static call and outlives a test, so the look point is
    // switched off before the show is expected to set it.
    camera.lookAtPointOn = 0;
    g->StartShowAt4();
    Frame(*g);
    EXPECT_TRUE(GameFlags::TestBit(268)) << "flag 268";
    EXPECT_EQ(camera.lookAtObject, static_cast<cModel*>(g)) << "the follow look";
    int frames = 0;
    bool sawStep6 = false;
    // The limit of 60 frames turns a show that gets stuck into a failed assertion instead of an
    // endless loop.
    while (g->step != 9 && frames < 60) {
        Frame(*g);
        ++frames;
        if (g->step == 6) {
            sawStep6 = true;
            EXPECT_FLOAT_EQ(camera.lookAtPoint.x, -70.0f) << "step 6 looks as step 7 does";
        }
    }
    EXPECT_TRUE(sawStep6);
    ASSERT_EQ(g->step, 9);
    EXPECT_EQ(SoundSpecialMixIsOn(), 1);
    EXPECT_EQ(g->cameraHold, 1);
    EXPECT_FLOAT_EQ(camera.lookAtPoint.x, -70.0f) << "the fixed eye";
    EXPECT_FLOAT_EQ(camera.lookAtPoint.y, 58.0f);
    // The fake player returns this field as its interaction phase. One frame at phase 1 is enough
    // to release the camera and the mix.
    user.phase = 1;
    Frame(*g);
    EXPECT_EQ(g->cameraHold, 0);
    EXPECT_EQ(SoundSpecialMixIsOn(), 0);
    user.phase = 0;
    // The count goes on from the first loop, so both loops share 120 frames; the single frame run
    // for the player's phase is not counted.
    while (g->step != 0 && frames < 120) {
        Frame(*g);
        ++frames;
    }
    EXPECT_EQ(g->step, 0);
    EXPECT_FALSE(GameFlags::TestBit(268)) << "cleared at the end";
    EXPECT_EQ(g->idleEffectOn, 1);
}

TEST_F(Gm022aTest, TheBurstLeavesScaleFive)
{
    gm022a* g = MakeArtefact();
    ASSERT_NE(g, nullptr);
    g->SetSwitch(5);
    // Thirty frames outlast both motions of the test pack. The step then stays at 6 and the scale
    // is left at 5 rather than put back.
    for (int f = 0; f < 30; ++f)
        Frame(*g);
    EXPECT_EQ(g->step, 6) << "both motions over";
    EXPECT_FLOAT_EQ(g->Scale().x, 5.0f);
    EXPECT_FLOAT_EQ(g->Scale().z, 5.0f);
    EXPECT_EQ(g->idleEffectOn, 0);
}

TEST_F(Gm022aTest, TheCountdownIs180WholeFramesAtAnyTimeScale)
{
    // At a quarter of the normal speed a scaled countdown of 180 would need 720 frames. The loop
    // below gives up at 400, so such a countdown fails the equality.
    TimeScaleManager::SetChannelValue(1, 0.25f);
    TimeScaleManager::RecomputeGroups();
    gm022a* g = MakeArtefact();
    ASSERT_NE(g, nullptr);
    g->SetAction(cObj::kModeNormal, gm022a::kActionCountdown, 0, 0);
    // This frame takes the action from step 0 to step 1 and is left out of the count.
    Frame(*g);
    int frames = 0;
    while (g->step == 1 && frames < 400) {
        Frame(*g);
        ++frames;
    }
    EXPECT_EQ(frames, 180);
    // The loop ends at the first frame that leaves step 1, so the step goes from 1 to 3 within one
    // frame.
    EXPECT_EQ(g->step, 3);
    EXPECT_NE(SlowMotionManager::gimmickSlowState.load(), 0);
    g->StopSlowMotion(0);
}

TEST_F(Gm022aTest, ThePullWithoutAPlayerStaysInStepZeroAndWithOneRunsOnWholeFrames)
{
    gm022a* g = MakeArtefact();
    ASSERT_NE(g, nullptr);
    // Without a player the pull has no one to aim at and must wait in step 0, ready to start as
    // soon as gPlayer is set again.
    gPlayer = nullptr;
    g->SetSwitch(3);
    for (int f = 0; f < 3; ++f)
        Frame(*g);
    EXPECT_TRUE(g->IsAction(cObj::kModeNormal, gm022a::kActionPull));
    EXPECT_EQ(g->step, 0);
    gPlayer = &user;
    TimeScaleManager::SetChannelValue(1, 0.5f);
    TimeScaleManager::RecomputeGroups();
    Frame(*g);
    EXPECT_EQ(g->step, 1);
    // The timer starts at 180. With the channel at 0.5 a scaled timer would read 179.5 here.
    EXPECT_FLOAT_EQ(g->pullTimer, 179.0f) << "one whole frame whatever the time scale";
    // More frames than the 179 left, so a timer that isn't held at 0 would end at -21 and carry
    // the scale past its end value of 1 - 0.8 = 0.2.
    for (int f = 0; f < 200; ++f)
        Frame(*g);
    EXPECT_FLOAT_EQ(g->pullTimer, 0.0f) << "not below 0";
    EXPECT_NEAR(g->GetBone(0)->scale.x, 0.2f, 1e-5f) << "1 - 0.8 t at t = 1";
    EXPECT_NEAR(g->GetBone(0)->world._43, g->pullTarget.z, 1e-4f);
}

TEST_F(Gm022aTest, AnActionOutsideTheTableRunsNothingAndSaysSoOnce)
{
    gm022a* g = MakeArtefact();
    ASSERT_NE(g, nullptr);
    // Reports are remembered beyond one object, so they are cleared first; otherwise an earlier
    // report could swallow the one expected here.
    ObjActionTable<gm022a, gm022a::kActionCount, eActionGuard::kNoGuard>::ResetReports();
    Hw::cDebugCapture log;
    // With seven actions the valid range is 0 to 6, so 7 is the first value above it and -1 the
    // first below. Two frames for each make four runs outside the table, and one report for all of
    // them.
    for (int a : {7, -1}) {
        g->action = a;
        g->step = 0;
        Frame(*g);
        Frame(*g);
        EXPECT_EQ(g->action, a) << "left as it is";
        EXPECT_EQ(g->step, 0);
    }
    const std::string text = log.Text();
    EXPECT_EQ(small_gimmick::CountOf(text, "outside the 7 actions"), 1) << text;
}

TEST_F(Gm022aTest, OrnamentsLoopFromTheirSerialsPhase)
{
    for (int k = 0; k < 7; ++k) {
        gm0236* o = MakeOrnament(400);
        ASSERT_NE(o, nullptr);
        // The serial is set after Init and before the first Update, because that update goes from
        // step 0 to 1 and picks the start frame. Serial 5 starts at frame 150 and serial 6 is back
        // at 0; a motion of 400 frames holds all these phases.
        o->serial = static_cast<std::uint32_t>(k);
        o->Update();
        EXPECT_EQ(o->step, 1);
        EXPECT_FLOAT_EQ(o->motion.GetFrame(), static_cast<float>((k % 6) * 30)) << k;
    }
    gm0236* bare = MakeOrnament(0);
    ASSERT_NE(bare, nullptr);
    bare->Update();
    EXPECT_EQ(bare->step, 2) << "no motion: nothing more ever";
}

} // namespace

namespace {

// The wall gm0139's request lands at the artefact's own Update as its show
// action at the queued step.
TEST_F(Gm022aTest, TheWallsQueuedShowStepLandsAtItsOwnUpdate)
{
    gm022a* g = MakeArtefact();
    ASSERT_NE(g, nullptr);
    Frame(*g);
    ObjCommandQueue::Push(g, gm022a::kCommandShowStep, 4);
    EXPECT_FALSE(g->IsAction(cObj::kModeNormal, gm022a::kActionShow)) << "not from the wall's worker";
    Frame(*g);
    EXPECT_TRUE(g->IsAction(cObj::kModeNormal, gm022a::kActionShow));
    // A lower bound, since the same Update may carry the show on from the step it entered.
    EXPECT_GE(g->step, 4) << "entered at the queued step";
}

} // namespace
