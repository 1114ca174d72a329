// Room 0x200's collapsing structure gm0141: the run holds once for 200
// frames at frame 250; armed, its windows open at 490 and 585 (slow motion
// started at the serial point, the difficulty's length), standing on
// attribute 15 then 6 passes them and 690 only sets succeeded; a timeout
// sets failed and ends the checks; the speed factor decays by 0.9 to 0.01
// and recovers 0.06 a frame; a slow motion already running refuses the
// start either way round; the collapse's rates.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/TowerGimmicks.h"
#include "gimmick/gm01/gm0141.h"
#include "hit/cHitScr.h"
#include "obj/SlowMotionManager.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Drives a gm0141 tick by tick through its long motion and checks what happens at set frames, both
// on the object and in the slow-motion manager. The fixture builds the structure from a generated
// pack, Tick runs one frame with the serial step in it, and RunTo repeats Tick up to a motion
// frame. Tests act on the object directly or through the TowerGimmicks calls, then read its flags.
// Slow motion and time scale are shared by the whole program, so tear-down resets both.
struct Gm0141Test : SmallGimmickTest {
    gimmicktest::cNamedPacks named;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        named.Start();
        SlowMotionManager::Init();
        // Difficulty 2 gives a window of 300 and a collapse rate of 0.5. The timeout test
        // overrides it with 4 before it makes its structure.
        gGameProgress.difficulty = 2;
    }
    void TearDown() override
    {
        // The windows test leaves the player standing on the structure's mesh, so the pointer is
        // dropped before the objects are torn down.
        player.groundMesh = nullptr;
        SlowMotionManager::Init();
        // All values are reset here, where the base tear-down resets channel 3 alone; the groups
        // are recomputed after the values have changed.
        TimeScaleManager::ResetAllValues();
        TimeScaleManager::RecomputeGroups();
        named.Stop();
        SmallGimmickTest::TearDown();
    }
    gm0141* MakeStructure()
    {
        fixtures::cGimmickPackSpec spec("gm0141", 11, 12);
        spec.motions = {0x001, 0x002, 0x020, 0x021, 0x022, 0x040};
        // The last check sits at frame 690, so the motion has to be longer than that for RunTo to
        // get there.
        spec.frames = 800;
        spec.withCollision = true;
        // The pack is built and registered once per test. A second call, as in the refusal test,
        // makes another structure on the same stored bytes.
        if (named.registered.empty()) {
            named.registered.push_back(fixtures::GimmickPack(spec));
            fixtures::Bytes& b = named.registered.back();
            EXPECT_EQ(FileRegistry::Add(b.data(), static_cast<std::uint32_t>(b.size()), "gm0141.dat"), 1);
        }
        auto* g = Make<gm0141>(gm0141::kId);
        if (g == nullptr)
            return nullptr;
        const fixtures::Bytes& b = named.registered.back();
        g->ownPack.Set(b.data(), static_cast<std::uint32_t>(b.size()));
        return g->Init() == 1 ? g : nullptr;
    }
    // One object frame with the slow-motion manager's start and the serial
    // point.
    static void Tick(gm0141& g)
    {
        // The order matters: the manager goes first, then the object's phases with SerialUpdate
        // between Update and PostUpdate. The base fixture's Frame has no SerialUpdate, which is
        // where the structure's slow motion gets started, so Frame cannot replace Tick here.
        SlowMotionManager::UpdateFrame();
        g.PreUpdate();
        g.Update();
        g.SerialUpdate();
        g.PostUpdate();
    }
    static int RunTo(gm0141& g, float frame, int most = 2000)
    {
        int n = 0;
        // Ends on the first tick that brings the motion to the frame or past it. The limit stops
        // the loop if the motion stands still; that is not reported as an error, so callers check
        // the state they expect afterwards.
        while (g.motion.GetFrame() < frame && n < most) {
            Tick(g);
            ++n;
        }
        return n;
    }
};

TEST_F(Gm0141Test, TheRunHoldsOnceFor200FramesAtFrame250)
{
    gm0141* g = MakeStructure();
    ASSERT_NE(g, nullptr);
    g->StartRun();
    RunTo(*g, 250.0f);
    const float held = g->motion.GetFrame();
    int hold = 0;
    // The tick that moves the motion on is counted too: 200 ticks leave the frame unchanged and
    // the 201st changes it. The limit of 400 keeps an endless hold from hanging the test.
    while (g->motion.GetFrame() == held && hold < 400) {
        Tick(*g);
        ++hold;
    }
    EXPECT_EQ(hold, 201) << "200 frames held, then it moves";
    RunTo(*g, 480.0f);
    EXPECT_EQ(g->pausedOnce, 1);
    EXPECT_EQ(g->pauseCounter, 0) << "once only";
    EXPECT_EQ(g->window, 0) << "not armed: no window";
}

TEST_F(Gm0141Test, ArmedItsWindowsPassOnAttributes15Then6And690OnlySetsSucceeded)
{
    gm0141* g = MakeStructure();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->mesh, nullptr);
    TowerGimmicks::Gm0141StartRide(g);
    EXPECT_EQ(g->action, gm0141::kActionRun);
    EXPECT_EQ(g->arming, 1);
    RunTo(*g, 490.0f);
    EXPECT_EQ(g->window, 1);
    EXPECT_EQ(SlowMotionManager::primaryRunning.load(), 1) << "started at the serial point";
    EXPECT_EQ(SlowMotionManager::windowTotal, 300) << "difficulty 2";
    player.groundMesh = g->mesh;
    // The first stage wants 15 and the second 6, so the wrong code is tried first and must leave
    // the window open. The parameter then counts the stages passed: 1 after the 15, 2 after the 6
    // in the window at 585.
    g->mesh->SetAttrWord(6);
    Tick(*g);
    EXPECT_EQ(g->window, 1) << "the second stage's code does not pass the first";
    g->mesh->SetAttrWord(15);
    Tick(*g);
    EXPECT_EQ(g->window, 0);
    EXPECT_EQ(g->parameter, 1);
    EXPECT_EQ(SlowMotionManager::primaryRunning.load(), 0);
    RunTo(*g, 585.0f);
    EXPECT_EQ(g->window, 1);
    g->mesh->SetAttrWord(6);
    Tick(*g);
    EXPECT_EQ(g->parameter, 2);
    RunTo(*g, 690.0f);
    Tick(*g);
    EXPECT_EQ(g->HasSucceeded(), 1);
    EXPECT_EQ(TowerGimmicks::Gm0141LandingReached(g), 1);
    EXPECT_EQ(g->window, 0) << "690 opens no window";
    EXPECT_EQ(g->HasFailed(), 0);
}

TEST_F(Gm0141Test, ATimeoutSetsFailedAndEndsTheChecksWhileTheFactorDecaysAndRecovers)
{
    gGameProgress.difficulty = 4;
    gm0141* g = MakeStructure();
    ASSERT_NE(g, nullptr);
    g->StartRun();
    g->ArmChecks();
    RunTo(*g, 490.0f);
    ASSERT_EQ(g->window, 1);
    EXPECT_EQ(SlowMotionManager::windowTotal, 180) << "difficulty 4";
    // The expected value is worked from the factor as it stands now, not from 1, since the window
    // is already open.
    float before = g->speedFactor;
    Tick(*g);
    EXPECT_NEAR(g->speedFactor, std::max(before * 0.9f, 0.01f), 1e-6f);
    // From 1, 0.9 to the power 44 is about 0.0097, so the floor is reached after some 44 ticks.
    // 100 ticks are enough for that and still fewer than the window's 180.
    for (int f = 0; f < 100; ++f)
        Tick(*g);
    EXPECT_FLOAT_EQ(g->speedFactor, 0.01f) << "floored";
    int frames = 0;
    while (g->HasFailed() == 0 && frames < 400) {
        Tick(*g);
        ++frames;
    }
    EXPECT_EQ(g->HasFailed(), 1);
    EXPECT_EQ(TowerGimmicks::Gm0141RideFailed(g), 1);
    EXPECT_EQ(g->window, 0);
    EXPECT_EQ(SlowMotionManager::primaryRunning.load(), 0);
    before = g->speedFactor;
    Tick(*g);
    EXPECT_FLOAT_EQ(g->speedFactor, 1.0f) << "back to 1 on the timeout, kept within [0.01, 1]";
    // Set by hand below the cap to make the recovery visible: from 1 the added 0.06 would be cut
    // off again, while 0.5 becomes 0.56.
    g->speedFactor = 0.5f;
    Tick(*g);
    EXPECT_NEAR(g->speedFactor, 0.56f, 1e-6f) << "recovers 0.06 a frame";
    // This run passes 585, where an armed structure would open its second window.
    RunTo(*g, 600.0f);
    EXPECT_EQ(g->window, 0) << "no more checks after the failure";
}

TEST_F(Gm0141Test, ASlowMotionAlreadyRunningRefusesTheStartEitherWayRound)
{
    gm0141* g = MakeStructure();
    ASSERT_NE(g, nullptr);
    // Start answers 1 when it accepts. With this one running, the structure's own start at 490 is
    // turned down and counted in startsRefused.
    ASSERT_EQ(SlowMotionManager::Start(0), 1) << "the room's own";
    g->StartRun();
    g->ArmChecks();
    RunTo(*g, 490.0f);
    EXPECT_EQ(g->startsRefused, 1);
    // The manager must be idle again before the second structure reaches its window, or its start
    // would be refused as well.
    SlowMotionManager::Stop(0);
    SlowMotionManager::Init();
    gm0141* h = MakeStructure();
    ASSERT_NE(h, nullptr);
    h->StartRun();
    h->ArmChecks();
    RunTo(*h, 490.0f);
    EXPECT_EQ(h->startsRefused, 0);
    EXPECT_EQ(SlowMotionManager::Start(0), 0) << "the structure's runs: the room's start answers 0";
}

TEST_F(Gm0141Test, TheCollapsePlaysAtTheArmingAndWindowRates)
{
    // The rate grows with the argument. The armed tick further down advances by the 0.5 of
    // difficulty 2, the value SetUp chose.
    EXPECT_FLOAT_EQ(gm0141::CollapseRate(0), 0.3f);
    EXPECT_FLOAT_EQ(gm0141::CollapseRate(4), 0.75f);
    EXPECT_FLOAT_EQ(gm0141::CollapseRate(2), 0.5f);
    gm0141* g = MakeStructure();
    ASSERT_NE(g, nullptr);
    // Moved off its place first, so that the return to home by the collapse can be seen.
    g->Position() = D3DXVECTOR4(5.0f, 0.0f, 0.0f, 1.0f);
    g->StartCollapse();
    Tick(*g);
    EXPECT_FLOAT_EQ(g->Position().x, g->home.x) << "back at home";
    EXPECT_FLOAT_EQ(g->motion.GetFrame(), 0.0f) << "not armed: held";
    g->ArmChecks();
    Tick(*g);
    EXPECT_NEAR(g->motion.GetFrame(), 0.5f, 1e-5f) << "armed in the window: 900 / 1800";
    g->CloseWindow();
    Tick(*g);
    EXPECT_NEAR(g->motion.GetFrame(), 1.5f, 1e-5f) << "full speed";
    g->Abort();
    EXPECT_EQ(g->HasFailed(), 1);
}

TEST_F(Gm0141Test, TheRoomsCallsRunOntoItsOperations)
{
    gm0141* g = MakeStructure();
    ASSERT_NE(g, nullptr);
    TowerGimmicks::Gm0141StartBattleRun(g);
    Tick(*g);
    EXPECT_EQ(g->action, gm0141::kActionBreakA);
    // The collapse: held from the jump run, slow once the beast run arms
    // it, full speed from the run's end.
    TowerGimmicks::Gm0141StartJumpRun(g);
    Tick(*g);
    Tick(*g);
    EXPECT_EQ(g->action, gm0141::kActionCollapse);
    EXPECT_FLOAT_EQ(g->motion.GetFrame(), 0.0f);
    TowerGimmicks::Gm0141StartBeastRun(g);
    Tick(*g);
    EXPECT_NEAR(g->motion.GetFrame(), 0.5f, 1e-5f);
    TowerGimmicks::Gm0141EndRun(g);
    Tick(*g);
    EXPECT_NEAR(g->motion.GetFrame(), 1.5f, 1e-5f);
    EXPECT_EQ(TowerGimmicks::Gm0141RideFailed(g), 0);
    // Opened by hand, so that the checks below show EndRide closing a window and not one that was
    // never open.
    g->window = 1;
    TowerGimmicks::Gm0141EndRide(g);
    EXPECT_EQ(TowerGimmicks::Gm0141RideFailed(g), 1);
    EXPECT_EQ(g->window, 0);
    EXPECT_FLOAT_EQ(g->speedFactor, 1.0f);
    // The hide hook hides "N01"-"N10", not the structure.
    TowerGimmicks::Gm0141Hide(g);
    EXPECT_EQ(g->IsShown(), 1);
    // An object of another class reports neither outcome, whatever its
    // action.
    cGameObj other;
    // The id matches the structure's but the class does not, so the id alone must not be enough to
    // read an outcome from the action.
    other.objId = gm0141::kId;
    for (int a : {30, 31}) {
        other.action = a;
        EXPECT_EQ(TowerGimmicks::Gm0141LandingReached(&other), 0) << a;
        EXPECT_EQ(TowerGimmicks::Gm0141RideFailed(&other), 0) << a;
    }
}

} // namespace
