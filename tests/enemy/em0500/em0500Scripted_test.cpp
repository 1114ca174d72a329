// em0500's scripted actions on the demo packs: the finisher window's slow
// motion and prompt, the phase shifts' refills, the struggles' results and
// damage, the grab kill's result, the arena events' restart, slow motion
// and early end, the old gimmick's collapse, and the death with its parts
// gone.

#include "enemy/em0500/Em0500World.h"

#include "camera/CameraObjectRequests.h"
#include "enemy/LabTowerWords.h"
#include "gimmick/gm05/gm0523.h"
#include "hw/app/FramePacer.h"
#include "hw/debug/HwDebug.h"
#include "model/cMotion.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using em0500test::cEm0500World;

// Resumes one character past each match, so overlapping matches count too: "aa" in "aaa" gives 2.
// The wait test uses it to tell one logged line from several.
int Occurrences(const std::string& text, const std::string& needle)
{
    int n = 0;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

// Drives a boss from the demo packs against a scripted player with no game loop. Tests set the
// player's hold words by hand, call Update themselves and read the result. The boss belongs to the
// world, while the player is a member that gPlayer points at only for the length of one test.
class Em0500Scripted : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, so TearDown must not
        // touch boss, which may still be null.
        ASSERT_TRUE(world.packReady);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        player.Position() = player.centre = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
        gPlayer = &player;
        TimeScaleManager::Init();
        // The window's prompts need the HUD on (a room's script control
        // turns it off).
        HudSetDisabled(0);
    }
    void TearDown() override
    {
        // Slow motion, time scales, the frame rate request, gPlayer and the battle words all
        // outlive the fixture. Left alone, they would carry one test's state into the next, and
        // gPlayer would point at a destroyed player.
        SlowMotionManager::Stop(1, SlowMotionManager::kChosenByType, 0);
        TimeScaleManager::Init();
        ResetFrameRateRequest();
        gPlayer = nullptr;
        em0500::Battle() = cEm0500BattleWords{};
    }
    // Frames until the action changes (at most n); the frames run.
    int RunWhile(int action, int n)
    {
        // The action is tested before each frame, so the frame that changes it is counted. A
        // return of n does not tell whether the action changed on the last frame or not at all,
        // which is why callers check the action afterwards. If the action already differs, no
        // frame runs and the result is 0.
        int f = 0;
        while (f < n && boss->action == action) {
            boss->Update();
            ++f;
        }
        return f;
    }
    static float Channel(int c)
    {
        // The channels are updated before the read, so a call here also advances the time scale
        // manager. The value is then the one that follows from the requests made so far.
        TimeScaleManager::Update();
        return TimeScaleManager::GetRawChannelValue(c);
    }
    cEm0500World world;
    em0500test::cStrugglePlayer player;
    em0500* boss = nullptr;
};

// ---- the finisher window

TEST_F(Em0500Scripted, AnUnansweredWindowClosesAndTheNextLethalHitOpensANewOne)
{
    // One hit point is far from the refill value, so finding kFinisherHp later proves that the
    // window itself restored it.
    boss->hp = 1;
    boss->StartAction(em0500::kActFinisherWindow);
    for (int f = 0; f < 7; ++f)
        boss->Update();
    EXPECT_NE(SlowMotionManager::primaryRunning.load(), 0);
    EXPECT_NEAR(Channel(2), 0.001f, 1e-6f);
    EXPECT_GT(boss->workWord, 50);
    // Cleared in mid-window, so the 15 read below must have been set during the window's remaining
    // frames and not at its opening.
    HudManager::State().promptType = 0;
    for (int f = 0; f < 60 && boss->workWord > 0; ++f)
        boss->Update();
    EXPECT_EQ(boss->workWord, 0);
    EXPECT_EQ(SlowMotionManager::primaryRunning.load(), 0);
    EXPECT_FLOAT_EQ(Channel(2), 1.0f);
    EXPECT_FLOAT_EQ(Channel(3), 1.0f);
    EXPECT_EQ(HudManager::State().promptType, 15);
    // The stagger runs to its end with the refilled hit points, same phase.
    RunWhile(em0500::kActFinisherWindow, demodata::kEm0500StaggerFrames);
    EXPECT_EQ(boss->action, em0500::kActIdle);
    EXPECT_EQ(boss->hp, em0500::kFinisherHp);
    EXPECT_EQ(boss->phase, 0);
    // The hit must not be turned away by the no-damage time still running from the stagger. With
    // it cleared, 5000 damage is lethal again and the window starts over at step 0.
    boss->noDamageTimer = 0.0f;
    EXPECT_EQ(boss->TakeHit(cEm0500World::Hit(11, 5000)), 1);
    EXPECT_EQ(boss->action, em0500::kActFinisherWindow);
    EXPECT_EQ(boss->step, 0);
}

TEST_F(Em0500Scripted, PhaseTwoWindowTakesComboCreditForGood)
{
    boss->phase = 2;
    boss->hp = 1;
    boss->StartAction(em0500::kActFinisherWindow);
    for (int f = 0; f < 8; ++f)
        boss->Update();
    // Read once inside the window and again after the action has ended and three more frames have
    // run, so a flag that lasted only as long as the window would fail the second check.
    EXPECT_EQ(boss->noComboCredit, 1);
    RunWhile(em0500::kActFinisherWindow, demodata::kEm0500StaggerFrames);
    for (int f = 0; f < 3; ++f)
        boss->Update();
    EXPECT_EQ(boss->noComboCredit, 1);
}

// Only the phase-two answer is the room's mid-battle request.
TEST_F(Em0500Scripted, ThePhaseTwoAnswerIsTheMidBattleRequest)
{
    // Phase 1 gets the same answer as a control. The request word is shared battle state, so it is
    // cleared on each pass and once more after the loop.
    for (int phase : {1, 2}) {
        SCOPED_TRACE(phase);
        em0500::Battle().midRequest = 0;
        boss->phase = phase;
        boss->hp = 1;
        boss->StartAction(em0500::kActFinisherWindow);
        boss->Update();
        // Set between two updates: the first runs the window's opening frame, the second finds the
        // answer waiting.
        boss->promptAccepted = 1;
        boss->Update();
        EXPECT_EQ(boss->finisherAccepted, phase == 2 ? 1 : 0);
        EXPECT_EQ(em0500::Battle().midRequest, phase == 2 ? 1 : 0);
    }
    em0500::Battle().midRequest = 0;
}

// ---- the phase shifts

TEST_F(Em0500Scripted, PhaseOneRefillsAt1155AndAtItsEndAndAsksHalfRate)
{
    boss->EnterPhaseOne();
    ASSERT_EQ(boss->action, em0500::kActPhaseOneShift);
    for (int f = 0; f < 40 && boss->step < 5; ++f)
        boss->Update();
    ASSERT_EQ(boss->step, 5);
    ApplyFrameRateRequest();
    EXPECT_TRUE(GameFlags::Test(2, GameFlags::kFrameRate30));
    // The hold waits for the player's struggle to end, at the paired speed
    // times the player's own time scale.
    player.hold.linkedFrame = 1;
    // Worked number for the check below: 2.0 paired speed times 0.25 player time scale, with the
    // boss's own scale at 1.0, gives a motion speed of 0.5.
    player.hold.motionSpeedFactor = 2.0f;
    player.timeScale = 0.25f;
    boss->timeScale = 1.0f;
    boss->Update();
    EXPECT_FLOAT_EQ(boss->motion.GetSpeed(), 0.5f);
    player.hold.motionSpeedFactor = 1.0f;
    player.timeScale = 1.0f;
    for (int f = 0; f < 4; ++f)
        boss->Update();
    EXPECT_EQ(boss->step, 5);
    // Clearing linkedFrame is what releases the hold. Two updates then carry the shift from step 5
    // to step 7, where the refill by motion frame takes place.
    player.hold.linkedFrame = 0;
    boss->Update();
    boss->Update();
    ASSERT_EQ(boss->step, 7);
    // A low marker value shows which side of the threshold refills: at 1150 the 10 must survive
    // the update, at 1156 it must become maxHp.
    boss->hp = 10;
    boss->motion.SetFrame(1150.0f);
    boss->Update();
    EXPECT_EQ(boss->hp, 10);
    boss->motion.SetFrame(1156.0f);
    boss->Update();
    EXPECT_EQ(boss->hp, boss->maxHp);
    // Lowered again after the first refill, so the full value at the end can only come from a
    // second refill as the action finishes.
    boss->hp = 20;
    RunWhile(em0500::kActPhaseOneShift, demodata::kEm0500ShiftFrames);
    EXPECT_EQ(boss->action, em0500::kActIdle);
    EXPECT_EQ(boss->hp, boss->maxHp);
    EXPECT_EQ(em0500::Battle().stage, 1u);
    // The request reaches the game flag through this call, so it has to be made again before the
    // flag can show that the half rate ended with the shift.
    ApplyFrameRateRequest();
    EXPECT_FALSE(GameFlags::Test(2, GameFlags::kFrameRate30));
}

TEST_F(Em0500Scripted, PhaseTwoRefillsAt1000AndFollowsTheGauge)
{
    boss->EnterPhaseTwo();
    for (int f = 0; f < 40 && boss->step < 5; ++f)
        boss->Update();
    ASSERT_EQ(boss->step, 5);
    player.hold.linkedFrame = 1;
    player.hold.blendLayerWeight = 0.4f;
    boss->Update();
    EXPECT_FLOAT_EQ(boss->blendLayerWeight, 0.4f);
    // linkedFrame stays at 1 here. Unlike the phase one test, which ends the hold by clearing it,
    // this hold must move on from the result alone.
    player.hold.linkState = 1;
    boss->Update();
    boss->Update();
    ASSERT_EQ(boss->step, 7);
    boss->hp = 10;
    boss->motion.SetFrame(1001.0f);
    boss->Update();
    EXPECT_EQ(boss->hp, boss->maxHp);
    EXPECT_EQ(boss->gaugeEnabled, 1u);
    RunWhile(em0500::kActPhaseTwoShift, demodata::kEm0500ShiftFrames);
    EXPECT_EQ(boss->action, em0500::kActIdle);
    EXPECT_EQ(em0500::Battle().stage, 4u);
    EXPECT_FLOAT_EQ(boss->eventTimerB, 1800.0f);
}

// ---- the struggles

TEST_F(Em0500Scripted, StruggleAFollowsOnlyTheResultsThatFitItsStep)
{
    // Each row is a step, the player's result at that step, and the step and action expected
    // afterwards. The same result means different things by step: 2 is ignored at step 1 but leads
    // from 5 to 6, and 4 is ignored at 1 but ends the struggle from 5. Step 3 does not wait for
    // the player, so even result 3 leaves it alone.
    struct cCase {
        int step, result, expectedStep, expectedAction;
    };
    for (const cCase& c : {cCase{1, 2, 1, em0500::kActStruggleA}, cCase{1, 4, 1, em0500::kActStruggleA},
                           cCase{1, 1, 2, em0500::kActStruggleA}, cCase{1, 3, 8, em0500::kActStruggleA},
                           cCase{5, 1, 5, em0500::kActStruggleA}, cCase{5, 2, 6, em0500::kActStruggleA},
                           cCase{5, 4, 0, em0500::kActStruggleAEnd}, cCase{7, 3, 8, em0500::kActStruggleA},
                           cCase{3, 3, 3, em0500::kActStruggleA}}) {
        boss->EnterStruggleA();
        boss->step = c.step;
        player.hold.linkState = c.result;
        // Restored for every row, because result 3 costs 2000 hit points and the losses would
        // otherwise add up across the table.
        boss->hp = 5000;
        // Called directly instead of through Update, so the step read below is the one the result
        // chose, before any of that step's own work could move it further.
        boss->CheckStruggleA();
        EXPECT_EQ(boss->step, c.expectedStep) << c.step << " " << c.result;
        EXPECT_EQ(boss->action, c.expectedAction) << c.step << " " << c.result;
    }
    // Without a result a hold step holds.
    boss->EnterStruggleA();
    player.hold.linkState = 0;
    for (int f = 0; f < 30; ++f)
        boss->Update();
    EXPECT_EQ(boss->action, em0500::kActStruggleA);
    EXPECT_EQ(boss->step, 1);
}

// A struggle step with no result from the player waits: past 600 frames
// one line names it; a result moves it on and the count starts again.
TEST_F(Em0500Scripted, AStruggleLeftWithoutAResultIsNamedOncePastSixHundredFrames)
{
    boss->EnterStruggleA();
    player.hold.linkState = 0;
    boss->Update();
    ASSERT_EQ(boss->step, 1);
    // The text carries the boss's serial, the number of the struggle action and the step, so a
    // change to the action's number or to the wording must be made here too.
    const std::string line = "[em0500] #" + std::to_string(boss->serial) + " action 28 step 1 waited 601 frames";
    Hw::cDebugCapture log;
    // One frame has already run, so these 599 stay within the limit and must log nothing. The 300
    // after them cross it early and then go on long enough to show that the line is not repeated.
    for (int f = 0; f < 599; ++f)
        boss->Update();
    EXPECT_FALSE(log.Contains("waited"));
    for (int f = 0; f < 300; ++f)
        boss->Update();
    EXPECT_EQ(boss->action, em0500::kActStruggleA) << "it goes on waiting";
    EXPECT_EQ(boss->step, 1);
    EXPECT_TRUE(log.Contains(line)) << log.Text();
    EXPECT_EQ(Occurrences(log.Text(), "waited"), 1);
    player.hold.linkState = 1;
    boss->Update();
    EXPECT_NE(boss->step, 1);
    // The count must restart with the step, or the next wait would be reported too soon.
    EXPECT_EQ(boss->outsideWait.waitedFrames, 0);
}

TEST_F(Em0500Scripted, StruggleDamageLeavesOneHitPoint)
{
    boss->EnterStruggleA();
    for (int hp : {5000, 100, 1}) {
        boss->hp = hp;
        // Result 3 moves the struggle to step 8, so the step is put back to one that accepts it
        // before each value.
        boss->step = 1;
        player.hold.linkState = 3;
        boss->CheckStruggleA();
        // The damage is 2000 with a floor of one: 5000 becomes 3000, while 100 and 1 both end at
        // 1. A struggle can therefore weaken the boss but not kill it.
        EXPECT_EQ(boss->hp, hp > 2000 ? hp - 2000 : 1) << hp;
    }
    // Struggle B's flag-6 strikes.
    boss->EnterStruggleB();
    // Few enough hit points that the strikes would take them below one if the floor did not hold
    // here as well.
    boss->hp = 50;
    player.hold.linkState = 1;
    RunWhile(em0500::kActStruggleB, 200);
    EXPECT_EQ(boss->action, em0500::kActIdle);
    EXPECT_EQ(boss->hp, 1);
}

TEST_F(Em0500Scripted, TheLateStruggleEndPlaysOnlyItsLastMotion)
{
    // The prompt word is global and may still hold 15 from an earlier window, so it is cleared
    // before checking that the late end shows none.
    HudManager::State().promptType = 0;
    boss->EnterStruggleAEndLate();
    boss->Update();
    EXPECT_EQ(boss->step, 3);
    EXPECT_EQ(HudManager::State().promptType, 0);
    // One short of the motion's length because the update above already ran its first frame. The
    // full end below loses one frame in the same way, out of two motions.
    EXPECT_EQ(RunWhile(em0500::kActStruggleAEnd, 100), demodata::kEm0500ScriptFrames - 1);
    // The full end shows the prompt and plays both motions.
    boss->EnterStruggleAEnd();
    boss->Update();
    EXPECT_EQ(HudManager::State().promptType, 15);
    EXPECT_EQ(RunWhile(em0500::kActStruggleAEnd, 100), 2 * demodata::kEm0500ScriptFrames - 1);
}

TEST_F(Em0500Scripted, TheSecondStruggleSwitchesTheArenaEffectsOff)
{
    // Static so that the handler can write it without a capture. The initial -1 tells a handler
    // that was not called from one called with 0. TearDown's reset of the battle words removes the
    // handler.
    static int last = -1;
    em0500::Battle().arenaEffects = [](int on) { last = on; };
    boss->EnterStruggleB();
    player.hold.linkState = 2;
    RunWhile(em0500::kActStruggleB, 200);
    EXPECT_EQ(boss->action, em0500::kActIdle);
    EXPECT_EQ(last, 0);
}

// ---- the grab kill

TEST_F(Em0500Scripted, TheGrabKillFreesThePlayerOrEndsTheGame)
{
    boss->EnterGrabKill();
    // Checked before any update: entering the action starts the slow motion by itself.
    EXPECT_NE(SlowMotionManager::primaryRunning.load(), 0);
    EXPECT_NEAR(Channel(3), 0.001f, 1e-6f);
    boss->Update();
    EXPECT_EQ(boss->step, 1);
    // Result 1 frees the player and sends the boss into its hit reaction. The second entry below
    // gets result 2, which keeps the grab kill going, reaches step 3 in a single update and ends
    // the slow motion.
    player.hold.linkState = 1;
    boss->Update();
    EXPECT_EQ(boss->action, em0500::kActHitReactC);
    boss->EnterGrabKill();
    boss->Update();
    player.hold.linkState = 2;
    boss->Update();
    EXPECT_EQ(boss->step, 3);
    EXPECT_EQ(SlowMotionManager::primaryRunning.load(), 0);
    EXPECT_FLOAT_EQ(Channel(2), 1.0f);
}

// The grab's effect rides the motion's second handle: the next motion
// kills it; the death clears the first and second handles.
TEST_F(Em0500Scripted, TheGrabKillsEffectEndsWithItsMotionAndDeathClearsTheHandles)
{
    boss->EnterGrabKill();
    boss->Update();
    ASSERT_EQ(boss->step, 1);
    EXPECT_GE(boss->motionEffects.effectB.Count(), 1);
    player.hold.linkState = 2;
    boss->Update();
    EXPECT_EQ(boss->motionEffects.effectB.Count(), 0);
    // The knock-up's landing puts its effect on the first handle.
    boss->StartAction(em0500::kActKnockUp);
    // Goes straight to the landing, so the effect is made in one update without playing the whole
    // knock-up.
    boss->step = 6;
    boss->Update();
    EXPECT_GE(boss->motionEffects.effectA.Count(), 1);
    boss->ForceDeath(0);
    boss->Update();
    EXPECT_EQ(boss->motionEffects.effectA.Count(), 0);
    EXPECT_EQ(boss->motionEffects.effectB.Count(), 0);
}

// ---- the arena events

TEST_F(Em0500Scripted, ARestartPlaysEventAShortWithoutPlatformOrSlowMotion)
{
    boss->resumedAtCheckpoint = 1;
    boss->StartAction(em0500::kActEventA);
    boss->Update();
    EXPECT_EQ(boss->parameter, 0);
    // Cleared after the update, so the reference reset found below must have been asked for by
    // PostUpdate.
    CameraObjectRequests::Reset();
    boss->PostUpdate();
    EXPECT_TRUE(CameraObjectRequests::TakeResetReference()) << "asked of the camera";
    // Marks each step seen at the end of a frame, with anything above 7 sharing the last slot. A
    // restarted event must pass through 5 without being seen at 2 or 3.
    int steps[8] = {};
    for (int f = 0; f < 40 && boss->action == em0500::kActEventA; ++f) {
        boss->Update();
        steps[std::min(boss->step, 7)] = 1;
    }
    EXPECT_EQ(steps[2] + steps[3], 0);
    EXPECT_EQ(steps[5], 1);
    EXPECT_EQ(SlowMotionManager::primaryRunning.load(), 0);
}

TEST_F(Em0500Scripted, EventASlowMotionEndsAfter300FramesWithTheViewFour)
{
    cGameObj* old = world.Player(D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
    ASSERT_NE(old, nullptr);
    // The object just made by world.Player serves as the old arena gimmick, so gPlayer is pointed
    // at the fixture's player again before the event starts.
    gPlayer = &player;
    boss->StartAction(em0500::kActEventA);
    boss->Update();
    EXPECT_EQ(boss->parameter, 1);
    boss->step = 5;
    // Well above the 300 frames run below, so the step's own timer does not end the event before
    // the slow motion does.
    boss->actionTimer = 600.0f;
    boss->oldArenaGimmick.Set(old);
    old->motion.seq.SetFlagA(6);
    boss->Update();
    // The test does not update this object, so its flags are stepped by hand once the boss has
    // read flag 6.
    old->motion.seq.UpdateFlags();
    EXPECT_NE(SlowMotionManager::primaryRunning.load(), 0);
    // The frame that starts the slow motion already counts: 300 becomes 299. The 298 frames below
    // leave 1, with slow motion still on, and the single update after them reaches 0, ends it and
    // asks for the view.
    EXPECT_EQ(boss->slowCount, 299);
    for (int f = 0; f < 298; ++f)
        boss->Update();
    EXPECT_NE(SlowMotionManager::primaryRunning.load(), 0);
    EXPECT_EQ(boss->cameraView4Request, 0);
    boss->Update();
    EXPECT_EQ(SlowMotionManager::primaryRunning.load(), 0);
    EXPECT_EQ(boss->cameraView4Request, 1);
}

// The old gimmick's flag 4 collapses it (inactive, its collision off) once;
// the event goes on until its flag 2.
TEST_F(Em0500Scripted, TheOldGimmicksFlagFourCollapsesIt)
{
    cGameObj* old = world.Player(D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
    ASSERT_NE(old, nullptr);
    gPlayer = &player;
    old->EnableCollision();
    boss->StartAction(em0500::kActEventA);
    boss->Update();
    boss->step = 5;
    boss->actionTimer = 600.0f;
    boss->oldArenaGimmick.Set(old);
    EXPECT_FALSE(gm0523::IsCollapsed(old));
    old->motion.seq.SetFlagA(4);
    boss->Update();
    EXPECT_TRUE(gm0523::IsCollapsed(old));
    EXPECT_EQ(old->IsActive(), 0);
    // Collapsed is not retired: the object stays alive but inactive, and the event keeps running.
    // Flag 2, in the next test, is the one that retires it.
    EXPECT_FALSE(old->IsRetired());
    EXPECT_EQ(boss->action, em0500::kActEventA);
    // The flag has not been stepped since it was set, so this frame meets an already collapsed
    // gimmick and must leave it as it is.
    boss->Update();
    EXPECT_TRUE(gm0523::IsCollapsed(old));
    // A null gimmick must be accepted without a fault.
    gm0523::Collapse(nullptr);
}

TEST_F(Em0500Scripted, TheOldGimmicksFlagTwoEndsEventA)
{
    // The player's hurt state picks the follow-up: unhurt, the boss returns to idle; hurt, it
    // enters the struggle's end at step 2 instead of its beginning. Each pass needs a new gimmick
    // because the event retires the last one.
    for (int hurt : {0, 1}) {
        cGameObj* old = world.Player(D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
        ASSERT_NE(old, nullptr);
        gPlayer = &player;
        player.hurt = hurt;
        boss->StartAction(em0500::kActEventA);
        boss->Update();
        boss->step = 5;
        boss->actionTimer = 600.0f;
        boss->oldArenaGimmick.Set(old);
        old->motion.seq.SetFlagA(2);
        boss->Update();
        EXPECT_TRUE(old->IsRetired()) << hurt;
        EXPECT_EQ(boss->oldArenaGimmick.Get(), nullptr) << hurt;
        EXPECT_EQ(boss->action, hurt != 0 ? em0500::kActStruggleAEnd : em0500::kActIdle) << hurt;
        EXPECT_EQ(boss->step, hurt != 0 ? 2 : 0) << hurt;
    }
}

TEST_F(Em0500Scripted, EventCPlacesTheBodyAtTheOriginAndHolds)
{
    static int last = -1;
    em0500::Battle().arenaEffects = [](int on) { last = on; };
    // The body is moved and turned first, so the unrotated matrix is the event's doing. A yaw left
    // at 1.0 radian would give _11 of about 0.54.
    boss->Position() = D3DXVECTOR4(3.0f, 4.0f, 5.0f, 1.0f);
    boss->Angles().y = 1.0f;
    boss->StartAction(em0500::kActEventC);
    boss->Update();
    EXPECT_EQ(last, 1);
    const D3DXMATRIX& m = boss->RotationMatrix();
    EXPECT_FLOAT_EQ(m._11, 1.0f);
    EXPECT_FLOAT_EQ(m._22, 1.0f);
    EXPECT_FLOAT_EQ(m._13, 0.0f);
    EXPECT_FLOAT_EQ(boss->Angles().y, 0.0f);
    // The event has no end of its own within these frames: it stays at step 5.
    for (int f = 0; f < 100; ++f)
        boss->Update();
    EXPECT_EQ(boss->action, em0500::kActEventC);
    EXPECT_EQ(boss->step, 5);
}

// While an event's motion places the view, each post-update asks the game
// camera's hold for its next frame; an idle frame asks nothing.
TEST_F(Em0500Scripted, TheEventsHoldTheCameraOnlyWhileTheirMotionPlacesTheView)
{
    CameraObjectRequests::Reset();
    boss->StartAction(em0500::kActEventC);
    for (int f = 0; f < 3; ++f) {
        boss->Update();
        boss->PostUpdate();
        // Taking the words uses them up, so the hold has to be asked for again on each of the
        // three frames. That also lets the idle frame below start from nothing.
        EXPECT_NE(CameraObjectRequests::TakeWords() & CameraObjectRequests::kHold, 0u) << f;
    }
    boss->StartAction(em0500::kActIdle);
    boss->Update();
    boss->PostUpdate();
    EXPECT_EQ(CameraObjectRequests::TakeWords() & CameraObjectRequests::kHold, 0u);
}

TEST_F(Em0500Scripted, LeadInsEndOnTheirTimerAndStartTheEvent)
{
    struct cCase {
        int leadIn, event;
        float distSq;
        int frames;
    };
    // With no player, nothing the player does can cut a lead-in short, so the frames counted are
    // those of its timer.
    gPlayer = nullptr;
    for (const cCase& c : {cCase{em0500::kActEventALeadIn, em0500::kActEventA, 25.0f, 61},
                           cCase{em0500::kActEventBLeadIn, em0500::kActEventB, 25.0f, 61},
                           cCase{em0500::kActEventCLeadIn, em0500::kActEventC, 25.0f, 61}}) {
        boss->StartAction(c.leadIn);
        const int f = RunWhile(c.leadIn, 100);
        EXPECT_EQ(boss->action, c.event) << c.leadIn;
        // The two bounds accept 59 to 61 frames, which leaves room for how the first and last
        // frames are counted.
        EXPECT_LE(f, c.frames) << c.leadIn;
        EXPECT_GE(f, c.frames - 2) << c.leadIn;
    }
}

// Event B's last 300 frames play the idle motion, then the idle starts.
TEST_F(Em0500Scripted, EventBsWaitPlaysTheIdleMotion)
{
    boss->SetAction(cObj::kModeNormal, em0500::kActEventB, 6, 0);
    boss->Update();
    ASSERT_EQ(boss->step, 7);
    const float first = boss->motion.GetFrame();
    for (int f = 0; f < 3; ++f)
        boss->Update();
    EXPECT_GT(boss->motion.GetFrame(), first);
    // The wait is 300 frames: one update entered step 7 and three more ran above, which leaves
    // 296.
    EXPECT_EQ(RunWhile(em0500::kActEventB, 400), 296);
    EXPECT_EQ(boss->action, em0500::kActIdle);
}

// ---- gone partners

// Every step of the scripted actions runs three frames with the player
// gone and the arena gimmicks and grab prop retired under it.
TEST_F(Em0500Scripted, EveryScriptedStepRunsWithItsPartnersGone)
{
    // The second number is how many steps to try, starting from 0: a row with 12 covers steps 0 to
    // 11. An action that gains a step needs its row raised to stay covered.
    struct cRow {
        int action, steps;
    };
    for (const cRow& r : {cRow{em0500::kActEventA, 6}, cRow{em0500::kActEventB, 8}, cRow{em0500::kActEventC, 6},
                          cRow{em0500::kActStruggleA, 12}, cRow{em0500::kActStruggleAEnd, 4},
                          cRow{em0500::kActStruggleB, 10}, cRow{em0500::kActStruggleBEnd, 2},
                          cRow{em0500::kActGrabKill, 4}, cRow{em0500::kActPhaseOneShift, 8},
                          cRow{em0500::kActPhaseTwoShift, 8}, cRow{em0500::kActFinisherWindow, 2}}) {
        for (int step = 0; step < r.steps; ++step) {
            SCOPED_TRACE(testing::Message() << r.action << " step " << step);
            cGameObj* old = world.Player(D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
            cGameObj* arena = world.Player(D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f));
            cGameObj* prop = world.Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
            ASSERT_NE(prop, nullptr);
            boss->oldArenaGimmick.Set(old);
            boss->arenaGimmick.Set(arena);
            boss->grabProp.Set(prop);
            gPlayer = &player;
            // Reset for each step so that struggle damage does not add up over the table and the
            // check for at least one hit point judges this step alone.
            boss->hp = 5000;
            boss->SetAction(0, r.action, step, 1);
            // One frame runs with every partner present, so the step can take hold of them before
            // they are retired.
            boss->Update();
            old->Retire();
            arena->Retire();
            prop->Retire();
            gPlayer = nullptr;
            for (int f = 0; f < 3; ++f)
                boss->Update();
            EXPECT_GE(boss->hp, 1);
            // Some of these steps start slow motion, which is global and would otherwise run on
            // into the next step tried.
            SlowMotionManager::Stop(1, SlowMotionManager::kChosenByType, 0);
        }
    }
}

// ---- the death

TEST_F(Em0500Scripted, DeathWithItsPartsGoneReleasesNothingTwice)
{
    // A slot without a part gives null and is skipped. The rest are retired before the death,
    // which then has to cope with handles whose objects are gone.
    for (int i = 0; i < em0500::kParts; ++i)
        if (cObj* p = boss->Part(i))
            p->Retire();
    boss->ForceDeath(0);
    int frames = 0;
    // The limit turns a death that does not finish into a failed check instead of an endless loop.
    while (!boss->IsRetired() && frames < 200) {
        boss->Update();
        ++frames;
    }
    EXPECT_TRUE(boss->IsRetired());
    EXPECT_EQ(boss->parts.CountLive(), 0);
}

} // namespace
