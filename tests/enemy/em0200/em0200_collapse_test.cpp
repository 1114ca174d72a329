// em0200 with both arms gone, on its demo packs: the chest breaks and the
// all-broken test, the rocks of the collapse, the core's finish lifting the
// boss to 10000, the finale's camera tracks and its completion word; the
// core's watch, rotation and collapse.

#include "Em0200World.h"
#include "OpenProgressPlayer.h"
#include "StubPlayerView.h"

#include "enemy/em0200/em0200Shared.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/AttackTypeTables.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "scene/cButtonMash.h"
#include "state/GameProgress.h"
#include "state/ProgressPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using em0200test::cEm0200World;
using Act = em0200::Act;
using Commands = std::vector<ObjCommandQueue::cCommand>;

// Takes what is waiting in the object's command queue, in the order the queue hands it over. A
// null object gives an empty list, which is why Frame can run in tests that never create a player.
Commands DrainOf(cObj* o)
{
    Commands out;
    if (o != nullptr)
        ObjCommandQueue::Drain(
            *o,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
                // The lambda captures nothing, so the result list travels through the untyped
                // context pointer. The type in this cast must stay the same as the type of `out`,
                // since the compiler cannot check it.
                static_cast<Commands*>(context)->push_back(c);
            },
            &out);
    return out;
}

// Counts by command number alone and ignores the value. Tests that care about the value walk the
// list themselves.
int CountOf(const Commands& list, std::int32_t command)
{
    int n = 0;
    for (const auto& c : list)
        n += c.command == command ? 1 : 0;
    return n;
}

// Shared starting point for the boss tests and, through inheritance, for the core, catcher, flyer
// and minion tests: both arms marked gone, chest points present, global state reset. Tests drive
// it with Start to enter an action and Frame to advance it, then read the boss and the gathered
// player commands.
class Em0200Collapse : public ::testing::Test {
protected:
    // The hardest difficulty hangs all five chest points.
    Em0200Collapse() : world(4) {}
    // A fatal assertion here keeps the test body from running, so the tests may use the boss and
    // its chest points without checking them again. The global systems are reset before the boss
    // is fetched and changed.
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        cButtonMash::Reset();
        SlowMotionManager::Init();
        ObjCommandQueue::Clear();
        // With a fixed seed the random draws repeat from run to run, so frame counts and attack
        // choices in the tests do not vary by chance.
        gRandom.SetSeed(0x228);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        boss->armGoneA = boss->armGoneB = 1;
        // The chest slots run from 4 to 8, with kWeakSlots as the exclusive end. Tests below index
        // 4 to 8 directly and rely on this check.
        for (int slot = em0200::kFirstChestSlot; slot < em0200::kWeakSlots; ++slot)
            ASSERT_NE(boss->WeakPoint(slot), nullptr) << slot;
    }
    // Undoes the process-wide state a test may leave behind. The game flags matter because a break
    // action sets the grab refusal bit in word 6, and a test can end while it is still set.
    void TearDown() override
    {
        cButtonMash::Reset();
        ObjCommandQueue::Clear();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
    }
    // Enters an action of the normal mode at its step 0. Tests that need a later step call
    // SetAction themselves, whose third argument is the step and fourth the parameter.
    void Start(int action, int parameter = 0) { boss->SetAction(cObj::kModeNormal, action, 0, parameter); }
    // One frame of the boss and its parts, the player's commands gathered.
    void Frame()
    {
        // The step comes before the drain, so commands the parts queue for the player in this
        // frame are gathered in this same frame. The list keeps growing over frames until a test
        // clears it.
        cEm0200World::StepAll(*boss, 1);
        const Commands p = DrainOf(gPlayer);
        player.insert(player.end(), p.begin(), p.end());
    }
    // Takes both ends of the slot range as inclusive and writes the hit points directly. No blow
    // is struck, so the boss has to notice the broken points through its own test.
    void BreakChest(int first, int last)
    {
        for (int slot = first; slot <= last; ++slot)
            boss->WeakPoint(slot)->hp = 0;
    }

    cEm0200World world;
    em0200* boss = nullptr;
    // Player commands gathered since the test began or last cleared the list, oldest first.
    Commands player;
};

TEST_F(Em0200Collapse, TheChestTableGivesEachVariantItsEffectTrackViewAndReaction)
{
    struct Case {
        int variant, effect, track, view, reaction;
    };
    // Variants 7 and -1 lie outside the table and must give the row of variant 0. Variants 1 and 5
    // share effect 136 and view 3 but differ in track (8 and 12) and reaction (3 and 0), so one
    // cannot stand in for the other.
    for (const Case c : {Case{0, 133, 2, 0, 0}, Case{1, 136, 8, 3, 3}, Case{2, 137, 10, 4, 3}, Case{3, 134, 6, 2, 2},
                         Case{4, 135, 4, 1, 1}, Case{5, 136, 12, 3, 0}, Case{6, 137, 14, 4, 0},
                         Case{7, 133, 2, 0, 0}, Case{-1, 133, 2, 0, 0}}) {
        const em0200::cBreakRow& r = em0200::BreakRowOf(c.variant);
        EXPECT_EQ(r.effect, c.effect) << c.variant;
        EXPECT_EQ(r.cameraTrack, c.track) << c.variant;
        EXPECT_EQ(r.breakView, c.view) << c.variant;
        EXPECT_EQ(r.reaction, c.reaction) << c.variant;
    }
    // Slot 8 at 0 counts as broken, slots 4-7 need less than 1.
    BreakChest(4, 7);
    // With slots 4 to 7 already at 0, slot 8 alone decides the answer: 1 hit point keeps it false,
    // 0 turns it true.
    boss->WeakPoint(8)->hp = 1;
    EXPECT_FALSE(boss->AllChestPointsBroken());
    boss->WeakPoint(8)->hp = 0;
    EXPECT_TRUE(boss->AllChestPointsBroken());
}

TEST_F(Em0200Collapse, ABreakReactsAtFlagA6ButTheLastPointBrokenOnTheWayGoesToTheCoreWithoutAReaction)
{
    // Without a player Frame gathers nothing, and the reaction counts below would read 0 whatever
    // the boss does.
    world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    // Slots 7 and 8 stay up, so the first break has to end in Collapsed and not at the core.
    BreakChest(4, 6);
    Start(Act::WeakPointBreak, 3);
    // The frame limit keeps an action that never ends from hanging the test; the check after the
    // loop then reports it.
    for (int f = 0; f < 100 && boss->IsAction(cObj::kModeNormal, Act::WeakPointBreak); ++f)
        Frame();
    EXPECT_EQ(boss->action, Act::Collapsed) << "two points still stand";
    ASSERT_EQ(CountOf(player, kPlayerReactCoreHit), 1);
    for (const auto& c : player) {
        if (c.command == kPlayerReactCoreHit) {
            EXPECT_EQ(c.value, 2) << "variant 3 reacts with 2";
        }
    }
    EXPECT_EQ(GameFlags::Get(6) & em0200::kGrabsRefused, 0u) << "the grabs are taken again";

    // Drops the reaction of the first run, so the count of 0 at the end speaks for the second
    // break alone.
    player.clear();
    Start(Act::WeakPointBreak, 4);
    Frame();
    EXPECT_NE(GameFlags::Get(6) & em0200::kGrabsRefused, 0u);
    // The last two points fall after the break has begun and run one frame. The boss therefore has
    // to test the chest during the action, not just when it enters it.
    BreakChest(7, 8);
    int frames = 0;
    while (boss->IsAction(cObj::kModeNormal, Act::WeakPointBreak) && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(boss->action, Act::CoreExpose);
    // One frame ran before the counting loop, so fewer than 30 counted frames means the whole
    // action took at most 30.
    EXPECT_LT(frames, 30) << "at flag A 6, not at the motion's end";
    EXPECT_EQ(CountOf(player, kPlayerReactCoreHit), 0);
    EXPECT_EQ(boss->partsBroken & em0200::kAllBrokenBits, em0200::kAllBrokenBits);
}

// Every frame of the collapse and core actions holds the player's up-turn
// rate and cap at 0.2; the finale leaves them to the player.
TEST_F(Em0200Collapse, TheCollapseAndCoreActionsHoldThePlayersUpTurnAtPointTwoEachFrameTheFinaleDoesNot)
{
    world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    for (int action : {35, 36, 37, 38, 39, 55}) {
        SCOPED_TRACE(action);
        Start(action);
        // Clearing after each Start removes the commands gathered for the previous action, so the
        // count covers this action's three frames.
        player.clear();
        for (int f = 0; f < 3; ++f)
            Frame();
        int held = 0;
        for (const auto& c : player)
            if (c.command == kPlayerUpTurnRate) {
                ++held;
                EXPECT_FLOAT_EQ(CommandFloat(c.value), 0.2f);
            }
        // Three frames must give exactly three rate commands. A command sent at entry alone would
        // give 1, and one sent twice a frame would give 6. Action 55 is the finale and sends none.
        EXPECT_EQ(held, action == 55 ? 0 : 3);
    }
}

TEST_F(Em0200Collapse, TheCollapseDropsRocksEvery120FramesButNoneNearALivingChestPoint)
{
    struct Case {
        bool nearPoint;
        int rocks;
    };
    // The far case runs first and expects rocks at about frames 60, 180 and 300, which makes 3.
    // The near case runs just as long, so its 0 cannot come from too short a wait.
    for (const Case c : {Case{false, 3}, Case{true, 0}}) {
        D3DXVECTOR4 at = enemytest::At(0.0f, 0.0f, -300.0f);
        if (c.nearPoint) {
            const cModelNode* b = boss->WeakPoint(5)->GetBone(0);
            ASSERT_NE(b, nullptr);
            // Takes the world translation of the point's bone and stands the player 10 units
            // beside it along x, close enough that a living point must hold back the rocks.
            at = D3DXVECTOR4(b->world._41 + 10.0f, b->world._42, b->world._43, 1.0f);
        }
        // The first pass creates the player; the second finds it through gPlayer and moves it.
        // Position and centre are set together so that the code sees the same place through
        // either.
        cGameObj* p = gPlayer != nullptr ? gPlayer : world.Player(at);
        p->Position() = p->centre = at;
        boss->rocksThrown = 0;
        Start(Act::Collapsed);
        // 60 frames to the first, then one each 120: 3 in 300 frames.
        for (int f = 0; f < 300; ++f) {
            // Written again before each frame, so the distance to the chest point stays that of
            // the case whatever the frame does to the player.
            p->Position() = p->centre = at;
            Frame();
        }
        EXPECT_EQ(boss->rocksThrown, c.rocks) << c.nearPoint;
        EXPECT_EQ(boss->action, Act::Collapsed);
    }
}

TEST_F(Em0200Collapse, CollapseStartReportsStageOneMakesTheChestTargetableAndGoesOnToCollapsed)
{
    Hw::cDebugCapture log;
    // Parameter 1 asks for the core's hum, which the last check of this test reads through the
    // core's counter.
    Start(Act::CollapseStart, 1);
    Frame();
    EXPECT_EQ(boss->bodyHitOn, 1);
    EXPECT_EQ(em0200::StageWord(), 1);
    // The chest must become targetable, and the body collider replace the far one, within the
    // first frame of the action and not at its end.
    EXPECT_NE(boss->WeakPoint(6)->flags.load() & cObj::kFlagTargetable, 0u);
    ASSERT_NE(boss->colliders[em0200::kColliderBody], nullptr);
    EXPECT_TRUE(boss->colliders[em0200::kColliderBody]->IsEnabled());
    EXPECT_FALSE(boss->colliders[em0200::kColliderFar]->IsEnabled());
    for (int f = 0; f < 60 && boss->action == Act::CollapseStart; ++f)
        Frame();
    EXPECT_EQ(boss->action, Act::Collapsed);
    EXPECT_GE(boss->Core()->humsStarted, 1) << "parameter 1 starts the core's hum";
}

TEST_F(Em0200Collapse, TheOpenCoreAtOneHitPointCollapsesItAndItsFinishLiftsTheBossTo10000)
{
    world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    Start(Act::CoreExpose);
    Frame();
    EXPECT_EQ(em0200::StageWord(), 4);
    EXPECT_EQ(boss->coreOpen, 1);
    // This test breaks no chest point itself, so the chest bits found here come with opening the
    // core.
    EXPECT_EQ(boss->partsBroken & em0200::kChestBits, em0200::kChestBits);
    for (int f = 0; f < 100 && boss->action == Act::CoreExpose; ++f)
        Frame();
    ASSERT_EQ(boss->action, Act::CoreExposed);
    EXPECT_EQ(CountOf(player, kPlayerReactCoreHit), 1);
    em0204* core = boss->Core();
    ASSERT_NE(core, nullptr);
    // One hit point is the state that makes the open core collapse. It is written directly here,
    // in place of wearing the boss down with blows.
    boss->hp = 1;
    int finishFrame = -1;
    // The loop ends as soon as the hit points change, so the check after it sees the first value
    // the boss was given. The 600 frames leave room for the hold of 240 and what surrounds it.
    for (int f = 0; f < 600 && boss->hp == 1; ++f) {
        Frame();
        // The negative start value of finishFrame lets this block run once, on the first frame the
        // core reports its finish. In that frame the boss must still be at 1; the lift to 10000
        // follows on a later frame.
        if (core->finishes == 1 && finishFrame < 0) {
            finishFrame = f;
            EXPECT_EQ(boss->hp, 1) << "the boss reads the core's finish a frame later";
        }
    }
    ASSERT_GE(finishFrame, 240) << "the 240-frame hold comes first";
    EXPECT_EQ(boss->hp, 10000);
    EXPECT_EQ(boss->finishPrompts, 1);
    EXPECT_EQ(core->finishes, 1) << "the collapse was asked for once";
    // A finisher not taken: beaten down to 1 again, the core collapses again.
    for (int f = 0; f < 300 && core->action == 12; ++f)
        Frame();
    ASSERT_NE(core->action, 12) << "the collapse goes back to the fight";
    // Lowered again once the core has left action 12. The second finish counted below must
    // therefore come from a new collapse and not from the tail of the first.
    boss->hp = 1;
    for (int f = 0; f < 900 && boss->hp == 1; ++f)
        Frame();
    EXPECT_EQ(boss->hp, 10000);
    EXPECT_EQ(core->finishes, 2);
    EXPECT_EQ(boss->finishPrompts, 2);
}

TEST_F(Em0200Collapse, TheFinalesCameraTrackGoesUpByTwoToEightAndOnlyItsEndRaisesTheCompletionWord)
{
    world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    Hw::cDebugCapture log;
    // The stages come at 90, 162, 234 and 306 frames: the 300-frame mash
    // ends at the fourth (track 6); held longer the track stops at 8.
    for (const bool held : {true, false}) {
        Start(Act::Finale);
        // Holds the distinct camera tracks in order of appearance. The track is sampled each frame
        // of step 3 and stored when it differs from the last one stored.
        std::vector<int> tracks;
        int frames = 0, stageFrames = 0;
        for (; frames < 2000 && boss->completionWord.load() == 0; ++frames) {
            Frame();
            if (boss->step == 3) {
                // Putting the timer back to 10 for the first 699 frames of step 3 keeps the mash
                // from running out, so the track can climb to its limit. After that, or when not
                // held, the timer runs down by itself.
                if (held && ++stageFrames < 700)
                    boss->ActionScratch.timer0 = 10.0f;
                const int t = boss->motion.CameraTrackBase();
                if (tracks.empty() || tracks.back() != t)
                    tracks.push_back(t);
            }
            // The completion word may rise in step 5 and not before. Checking each earlier frame
            // catches one raised too soon, which the check after the loop could not tell apart.
            if (boss->step < 5) {
                EXPECT_EQ(boss->completionWord.load(), 0);
            }
        }
        EXPECT_EQ(tracks, held ? (std::vector<int>{0, 2, 4, 6, 8}) : (std::vector<int>{0, 2, 4, 6})) << held;
        // The track is twice the stage: stage 4 stands with track 8 in the held run, stage 3 with
        // track 6 in the other.
        EXPECT_EQ(boss->ActionScratch.stage, held ? 4 : 3);
        EXPECT_EQ(boss->completionWord.load(), 1);
        EXPECT_GT(frames, 300);
        // The frame loop runs while the word is 0, so the second run needs it cleared to start at
        // all. After the second run it stays at 1 for the checks below the loop.
        if (held)
            boss->completionWord.store(0);
    }
    EXPECT_EQ(boss->strugglePropsAsked, 6) << "three props each time";
    EXPECT_STREQ(boss->strugglePropPack, "et0061.dat");
    EXPECT_NE(log.Text().find("[em0200] completion"), std::string::npos);
    // It stays in the last frame.
    for (int f = 0; f < 30; ++f)
        Frame();
    // After 30 more frames the action, step 5 and parameter 0 must be unchanged, so the finale
    // neither restarts nor hands over to another action.
    EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, Act::Finale, 5, 0));
    EXPECT_EQ(em0200::EndWord(boss), 1) << "the room reads it through the class";
}

// A scripted run from the collapse: the player strikes each chest point
// down, the core opens and fights on its own, the boss is worn to one hit
// point, the core collapses and lifts it to 10000, the finisher starts the
// finale and its end raises the completion word.
TEST_F(Em0200Collapse, AScriptedRunFromTheCollapseToTheCompletionWord)
{
    world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    Hw::cDebugCapture log;
    int frames = 0;
    // Runs frames until the condition holds or the budget is spent. The counter lies outside the
    // lambda, so the 20000 frames are shared by the whole run. The condition is read once more at
    // the end, so one met in the very last frame still counts.
    const auto runUntil = [&](auto done) {
        while (!done() && frames < 20000) {
            // Keeps the player's hit points at 1 or more before each frame, so the core's own
            // attacks cannot end the run by killing the player.
            gPlayer->hp = std::max(gPlayer->hp, 1);
            Frame();
            ++frames;
        }
        return done();
    };
    Start(Act::CollapseStart, 1);
    ASSERT_TRUE(runUntil([&] { return boss->action == Act::Collapsed; }));
    for (int slot = em0200::kFirstChestSlot; slot < em0200::kWeakSlots; ++slot) {
        em020c* w = boss->WeakPoint(slot);
        // Allows up to ten blows for a point. Before each one the point is moved to its parent,
        // then its matrices and damage volume are refreshed in that order, because no frame runs
        // between blows and the strike needs the volume where the point now is.
        for (int blow = 0; blow < 10 && w->hp > 0; ++blow) {
            w->FollowParent();
            w->UpdateMatrices();
            w->damageVolume().UpdateWorld();
            world.StrikeAt(*boss, w->Position(), 11, 5000);
        }
        ASSERT_LE(w->hp, 0) << slot;
        ASSERT_TRUE(runUntil([&] { return boss->action == Act::WeakPointBreak; })) << slot;
        // A break with points still standing leads back to Collapsed, and the last one leads to
        // the core. Accepting either lets one wait serve all five slots.
        ASSERT_TRUE(runUntil([&] {
            return boss->action == Act::Collapsed || boss->action == Act::CoreExpose ||
                   boss->action == Act::CoreExposed;
        })) << slot;
    }
    ASSERT_TRUE(runUntil([&] { return boss->action == Act::CoreExposed; }));
    EXPECT_EQ(em0200::StageWord(), 4);
    // The core decides on its own once open.
    ASSERT_TRUE(runUntil([&] { return boss->Core()->decisions > 0; }));
    // Written directly once the core has shown that it decides by itself; the rest of the run then
    // follows from the boss's own logic.
    boss->hp = 1;
    ASSERT_TRUE(runUntil([&] { return boss->hp == 10000; }));
    // Called by the test in place of a player answering the finish prompt. The wait above has
    // already seen the 10000 hit points that come with that prompt.
    boss->BeginFinisher();
    ASSERT_TRUE(runUntil([&] { return boss->completionWord.load() != 0; }));
    EXPECT_LT(frames, 20000);
    EXPECT_NE(log.Text().find("[em0200] completion"), std::string::npos);
    EXPECT_EQ(em0200::EndWord(boss), 1);
}

// ---- the core

class Em0204Actions : public Em0200Collapse {};

TEST_F(Em0204Actions, ParameterOneWaits120FramesAndHighDrawsFollowTheRotationAcrossReturns)
{
    world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    em0204* core = boss->Core();
    ASSERT_NE(core, nullptr);
    core->SetAction(cObj::kModeNormal, 3, 0, 1);
    // Steps the core alone, without the boss. All 120 waiting frames must pass without a decision,
    // and the next step must bring the first.
    for (int f = 0; f < 120; ++f)
        cEm0200World::Step(*core);
    EXPECT_EQ(core->decisions, 0);
    cEm0200World::Step(*core);
    EXPECT_EQ(core->decisions, 1);
    core->SetAction(cObj::kModeNormal, 3, 0, 0);
    cEm0200World::Step(*core);
    EXPECT_EQ(core->decisions, 2) << "parameter 0 decides at once";
    // The test has already let the core decide twice, which may have moved the cycle. Setting it
    // to 0 gives the rotation a known start, and six draws show the pattern 6, 8, 7 twice over.
    core->attackCycle = 0;
    std::vector<int> rotation;
    for (int i = 0; i < 6; ++i)
        rotation.push_back(core->NextInRotation());
    EXPECT_EQ(rotation, (std::vector<int>{6, 8, 7, 6, 8, 7}));
}

TEST_F(Em0204Actions, TheCollapseEnteredAtStepTwoHolds240FramesAndSignalsItsFinishOnce)
{
    em0204* core = boss->Core();
    ASSERT_NE(core, nullptr);
    // Enters the collapse at step 2, past its opening steps, so the frames counted below are those
    // of the hold itself.
    core->SetAction(cObj::kModeNormal, 12, 2, 0);
    int frames = 0;
    while (core->finishes == 0 && frames < 400) {
        cEm0200World::Step(*core);
        ++frames;
        // Checked after each step, including the one that signals the finish, so the reaction must
        // stay held through the entire wait.
        EXPECT_EQ(core->holdReaction, 1);
    }
    EXPECT_GE(frames, 240);
    EXPECT_LE(frames, 243);
    // A hundred more frames take the core back to action 3 and would expose a second finish
    // signal.
    for (int f = 0; f < 100; ++f)
        cEm0200World::Step(*core);
    EXPECT_EQ(core->finishes, 1);
    EXPECT_EQ(core->action, 3) << "back to the watch";
}

// The struggle's check reads the player's struggle byte as its view shows
// it: 2 (the player won) moves it to step 2, 3 (lost) to step 4, and only
// while it waits in steps 0 and 1.
TEST_F(Em0204Actions, TheStrugglesCheckFollowsThePlayersStruggleByteOnlyWhileItWaits)
{
    class cStrugglingPlayer : public cStubPlayerView {
    public:
        int StruggleByte() const override { return byte; }
        int byte = 0;
    };
    em0204* core = boss->Core();
    ASSERT_NE(core, nullptr);
    cStrugglingPlayer player;
    player.Position() = player.centre = enemytest::At(0.0f, 0.0f, -60.0f);
    cGameObj* const was = gPlayer;
    gPlayer = &player;
    struct cCase {
        int byte;
        int step;
    };
    for (const cCase c : {cCase{0, 1}, cCase{1, 1}, cCase{2, 2}, cCase{3, 4}}) {
        SCOPED_TRACE(c.byte);
        // The core's own frame runs with the byte at 0, so it always arrives waiting in step 1.
        // The byte under test is set afterwards and judged by the direct call to CheckStruggle.
        player.byte = 0;
        core->SetAction(cObj::kModeNormal, 11, 0, 0);
        cEm0200World::Step(*core);
        ASSERT_EQ(core->step, 1);
        player.byte = c.byte;
        core->CheckStruggle();
        EXPECT_EQ(core->step, c.step);
    }
    // Byte 3 would send a waiting core to step 4. Starting in step 3, outside the waiting steps,
    // the same byte must leave the step alone.
    core->SetAction(cObj::kModeNormal, 11, 3, 0);
    player.byte = 3;
    core->CheckStruggle();
    EXPECT_EQ(core->step, 3) << "a byte that comes late changes nothing";
    gPlayer = was;
}


// ---- the catcher

class Em020aCatcher : public Em0200Collapse {
protected:
    // The base setup has to come first because it supplies the boss, and through it the core.
    // Catcher and core are then joined in both directions: the catcher reads its parent through
    // the link, and the core reaches the catcher through its handle.
    void SetUp() override
    {
        Em0200Collapse::SetUp();
        core = boss->Core();
        ASSERT_NE(core, nullptr);
        catcher = AsEm020a(world.Make(em020a::kId, ObjSpawnInfo{}, false));
        ASSERT_NE(catcher, nullptr);
        catcher->link.Attach(core, -1);
        core->catcher.Set(catcher);
    }
    // The catcher's frame (its commands, Update, PostUpdate).
    void CatcherFrame(int frames = 1)
    {
        // Steps the catcher alone. The tests step the core themselves, which lets them choose
        // which of the two sees a command or a change first.
        for (int f = 0; f < frames; ++f)
            cEm0200World::Step(*catcher);
    }
    em0204* core = nullptr;
    em020a* catcher = nullptr;
};

TEST(Em020aCommands, OneToFourAreTheirActionsFiveAndSixTheStrugglesEndsAnyOtherTheRest)
{
    struct Case {
        int n, action, step;
    };
    // Commands 5 and 6 share action 4 with command 4 but enter it later, at steps 2 and 4. Numbers
    // outside 1 to 6 give action 0, step 0, which is the rest.
    for (const Case c : {Case{1, 1, 0}, Case{2, 2, 0}, Case{3, 3, 0}, Case{4, 4, 0}, Case{5, 4, 2}, Case{6, 4, 4},
                         Case{0, 0, 0}, Case{7, 0, 0}, Case{-1, 0, 0}, Case{1000, 0, 0}}) {
        // Both results start at -1, a value the table never gives, so the cases expecting 0 prove
        // that the function writes its outputs.
        int a = -1, st = -1;
        em020a::CommandTarget(c.n, &a, &st);
        EXPECT_EQ(a, c.action) << c.n;
        EXPECT_EQ(st, c.step) << c.n;
    }
}

// In the struggle the core's and the catcher's layers follow the player's
// struggle gauge (its hold's progress), not the mash gauge of the tear-offs.
TEST_F(Em020aCatcher, TheStruggleLayersOfCoreAndCatcherFollowThePlayersStruggleGauge)
{
    class cStrugglingPlayer : public cStubPlayerView {
    public:
        float StruggleGauge() const override { return gauge; }
        // A fixed value that matches neither struggle gauge used below, so a layer driven by the
        // mash gauge would show 0.25 and fail.
        float MashGauge() const override { return 0.25f; }
        float gauge = 0.0f;
    };
    cStrugglingPlayer player;
    player.Position() = player.centre = enemytest::At(0.0f, 0.0f, -60.0f);
    cGameObj* const was = gPlayer;
    gPlayer = &player;
    core->SetAction(cObj::kModeNormal, 11, 0, 0);
    // The core goes first: its entry into action 11 orders the catcher into the struggle, and the
    // catcher obeys in the frame stepped right after.
    cEm0200World::Step(*core);
    CatcherFrame();
    ASSERT_EQ(catcher->action, 4);
    ASSERT_NE(core->struggleLayer, nullptr);
    ASSERT_NE(catcher->struggleLayer, nullptr);
    // The gauge falls from 0.6 to 0.3, so a weight that could merely rise would fail the second
    // round.
    for (const float g : {0.6f, 0.3f}) {
        player.gauge = g;
        cEm0200World::Step(*core);
        CatcherFrame();
        ASSERT_EQ(core->step, 1);
        EXPECT_FLOAT_EQ(core->struggleWeight, g);
        EXPECT_FLOAT_EQ(core->struggleLayer->weight, g);
        EXPECT_FLOAT_EQ(catcher->struggleWeight, g);
        EXPECT_FLOAT_EQ(catcher->struggleLayer->weight, g);
    }
    gPlayer = was;
}

// The catcher's mesh flag 2 follows its parent's switch each post-update.
TEST_F(Em020aCatcher, TheCatchersMeshFlagTwoFollowsItsParents)
{
    // Going on and then off again shows that the flag is copied each time and not just set once.
    for (int on : {0, 1, 0}) {
        core->SetMeshFlag2(on);
        catcher->PostUpdate();
        EXPECT_EQ(catcher->GetFlag2Switch(), on);
    }
}

// Every bone of the model carries bone flag 1 (and it has bones).
void ExpectEveryBoneFlagged(cModel& model)
{
    int bones = 0;
    // Starts at the node after the one Root() returns and follows the next links to the end, so
    // the root node itself is not checked. The count guards against an empty chain, which would
    // pass without testing anything.
    for (const cModelNode* bone = model.Root().next; bone != nullptr; bone = bone->next, ++bones)
        EXPECT_NE(bone->flags & cModelNode::kScaleCompensation, 0u) << bone->boneId;
    EXPECT_GT(bones, 0);
}

TEST_F(Em020aCatcher, EveryBoneOfTheCatcherCompensatesItsParentsScale)
{
    ExpectEveryBoneFlagged(*catcher);
}

TEST_F(Em020aCatcher, ABiteIsActiveAndAnswersCountersOnlyWhileItRunsAndCommandSevenPutsItToRest)
{
    ObjCommandQueue::Push(catcher, em020a::kCommandNumber, 2);
    CatcherFrame();
    ASSERT_EQ(catcher->action, 2);
    EXPECT_EQ(catcher->AcceptsCounter(), 1);
    EXPECT_EQ(catcher->IsActive(), 1);
    // Command 7 lies outside 1 to 6 and so maps to the rest. One catcher frame must end the bite
    // and with it both the counter window and the active state.
    ObjCommandQueue::Push(catcher, em020a::kCommandNumber, 7);
    CatcherFrame();
    EXPECT_EQ(catcher->action, 0);
    EXPECT_EQ(catcher->AcceptsCounter(), 0);
    EXPECT_EQ(catcher->IsActive(), 0) << "inactive from the PostUpdate of the frame it rests";
    ObjCommandQueue::Push(catcher, em020a::kCommandNumber, 4);
    CatcherFrame(3);
    EXPECT_EQ(catcher->action, 4);
    EXPECT_EQ(catcher->AcceptsCounter(), 0) << "not in the struggle";
    EXPECT_NE(catcher->struggleLayer, nullptr);
}

TEST_F(Em020aCatcher, ItsBitesCarryType363AndExtra0AgainstTheCoresWindows)
{
    world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    ObjCommandQueue::Push(catcher, em020a::kCommandNumber, 1);
    int built = 0;
    // Stops after the first frame with an active volume, so the count is the number of volumes
    // active in that one frame and not a sum over the bite.
    for (int f = 0; f < 30 && built == 0; ++f) {
        CatcherFrame();
        for (int i = 0; i < em020a::kAttackVolumes; ++i)
            if (catcher->attackVolume(i).active != 0) {
                EXPECT_EQ(catcher->attackVolume(i).attackType, 363);
                EXPECT_FLOAT_EQ(catcher->attackVolume(i).attackValue, 0.0f);
                ++built;
            }
    }
    EXPECT_EQ(built, 1) << "one window, from the bite's sequence";
}

TEST_F(Em020aCatcher, CommandsFiveAndSixStartTheirMotionAtOnceWithoutTheLayer)
{
    const MotionNames names("em020a.dat", "em020a", "em020a");
    for (const int n : {5, 6}) {
        // Back to rest before each command, so the second round does not begin inside the struggle
        // action left by the first.
        catcher->SetAction(cObj::kModeNormal, 0, 0, 0);
        CatcherFrame();
        ObjCommandQueue::Push(catcher, em020a::kCommandNumber, n);
        CatcherFrame();
        // Command 5 enters at step 2 and command 6 at step 4. Finding steps 3 and 5 after one
        // frame shows that the entry step started the motion and moved on at once.
        EXPECT_TRUE(catcher->IsActionStep(cObj::kModeNormal, 4, n == 5 ? 3 : 5)) << n;
        EXPECT_EQ(catcher->struggleLayer, nullptr) << n;
        EXPECT_TRUE(catcher->motion.GetMotion() == names.FindMotion(n == 5 ? 0x045 : 0x046)) << n;
    }
}

TEST_F(Em020aCatcher, TheCatchQueuedThisFrameIsSeenByTheCatcherNextFrameAndByTheCoreAfter)
{
    world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    core->SetAction(cObj::kModeNormal, 10, 0, 0);
    cEm0200World::Step(*core);
    CatcherFrame();
    // Pushing merely queues the catch. The flag changes when the catcher runs its own frame, so it
    // must still read 0 on the next line.
    ObjCommandQueue::Push(catcher, em020a::kCommandCaught, 1);
    EXPECT_EQ(catcher->caught.load(), 0) << "the damage intake's frame";
    CatcherFrame();
    EXPECT_EQ(catcher->caught.load(), 1);
    // Lunge B holds the catch 30 frames, then the struggle.
    int frames = 0;
    // The catcher's flag stays set while the core alone is stepped, so the frames counted are the
    // core's own hold before it goes over to action 11.
    while (core->action == 10 && frames < 60) {
        cEm0200World::Step(*core);
        ++frames;
    }
    EXPECT_EQ(core->action, 11);
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
}


// ---- the flyers

TEST(Em0209Flights, WordBPicksTheFlightAndItsMotionOutOfRangeTheFirst)
{
    struct Case {
        std::uint32_t wordB;
        int action, parameter, motion;
        bool mirrored;
    };
    // Each flight in the first groups has five parameters: word 4 is action 0 with parameter 4,
    // and word 5 starts action 1 with the same first motion, mirrored. Words 31 and 0xffffffff are
    // past the end and fall back to word 0's flight.
    for (const Case c : {Case{0, 0, 0, 0x001, false}, Case{31, 0, 0, 0x001, false}, Case{0xffffffffu, 0, 0, 0x001, false},
                         Case{4, 0, 4, 0x005, false}, Case{5, 1, 0, 0x001, true}, Case{10, 2, 0, 0x00b, false},
                         Case{11, 3, 0, 0x00b, true}, Case{16, 4, 4, 0x00c, false}, Case{13, 4, 1, 0x00d, false},
                         Case{21, 5, 4, 0x00c, true}, Case{24, 6, 2, 0x008, false}, Case{27, 7, 0, 0x010, false},
                         Case{30, 10, 0, 0x011, true}}) {
        int a = -1, p = -1;
        em0209::FlightOf(c.wordB, &a, &p);
        EXPECT_EQ(a, c.action) << c.wordB;
        EXPECT_EQ(p, c.parameter) << c.wordB;
        // Uses the action and parameter just found, so an error in the word lookup also shows as a
        // wrong motion.
        const em0209::cFlight f = em0209::FlightMotion(a, p);
        EXPECT_EQ(f.number, c.motion) << c.wordB;
        EXPECT_EQ(f.mirrored, c.mirrored) << c.wordB;
        EXPECT_EQ(f.vanishAtEnd, a != 6) << c.wordB;
    }
}

class Em0209Pair : public Em0200Collapse {
protected:
    // Word A tells the two of a pair apart, 0 for the first and 1 for the second, and word B picks
    // the flight. The boss becomes the owner, whose state the flyer reads. A failed cast returns
    // null, which the tests check.
    em0209* Flyer(std::uint32_t wordA, std::uint32_t wordB)
    {
        ObjSpawnInfo at;
        at.spawnWordA = wordA;
        at.spawnWordB = wordB;
        auto* f = dynamic_cast<em0209*>(world.Make(em0209::kId, at, false));
        if (f != nullptr)
            f->SetOwner(boss, 0.0f);
        return f;
    }
    static bool Striking(const em0209& f)
    {
        for (int i = 0; i < em0209::kAttackVolumes; ++i)
            if (f.attackVolume(i).active != 0)
                return true;
        return false;
    }
};

TEST_F(Em0209Pair, EveryBoneOfAFlyerCompensatesItsParentsScale)
{
    em0209* flyer = Flyer(0, 12);
    ASSERT_NE(flyer, nullptr);
    ExpectEveryBoneFlagged(*flyer);
}

TEST_F(Em0209Pair, TheFirstWaits20InvisibleFramesAndStrikesTheSecondStartsAtOnceAndNeverDoes)
{
    world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    em0209* first = Flyer(0, 12);
    em0209* second = Flyer(1, 12);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    bool firstStruck = false, secondStruck = false;
    int waited = 0;
    for (int f = 0; f < 45; ++f) {
        cEm0200World::Step(*first);
        cEm0200World::Step(*second);
        // A negative flight number means the flyer has not started, so these frames are its wait.
        // It must stay inactive in each of them.
        if (first->flightNumber < 0) {
            ++waited;
            EXPECT_EQ(first->IsActive(), 0) << f;
        }
        // Remembers a strike seen in any frame of the 45. A volume may be active for a few frames
        // only, so looking after the loop could miss it.
        firstStruck = firstStruck || Striking(*first);
        secondStruck = secondStruck || Striking(*second);
    }
    EXPECT_EQ(waited, 20);
    EXPECT_EQ(second->flightNumber, 0x00c) << "started in its first frame";
    EXPECT_TRUE(firstStruck);
    EXPECT_FALSE(secondStruck);
    if (const cModelNode* root = second->GetBone(0)) {
        EXPECT_FLOAT_EQ(root->scale.x, 0.3f);
        EXPECT_FLOAT_EQ(root->scale.y, 0.3f);
    }
}

TEST_F(Em0209Pair, TheOwnersScriptedFramesSendItToVanishEvenDuringItsWait)
{
    em0209* first = Flyer(0, 1);
    ASSERT_NE(first, nullptr);
    cEm0200World::Step(*first);
    ASSERT_GT(first->startDelay, 0.0f);
    // Set on the owner and not on the flyer, which has to find it during its own next step, while
    // its start delay is still running.
    boss->scriptedFrame = 1;
    cEm0200World::Step(*first);
    EXPECT_EQ(first->action, em0209::kActVanish);
    EXPECT_EQ(first->startDelay, 0.0f);
    EXPECT_EQ(first->vanishing, 1);
    // The owner's flag is cleared again to show that a vanish once begun runs to the end without
    // it.
    boss->scriptedFrame = 0;
    // Starts at 1 because the step that entered the vanish has already run.
    int frames = 1;
    while (!first->IsRetired() && frames < 300) {
        cEm0200World::Step(*first);
        ++frames;
    }
    EXPECT_TRUE(first->IsRetired());
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 123);
}


// ---- the seeker bombs

TEST(Em020bTimes, IndexThreeFlies30LongerTheHardestSettings30ShorterAndTheirDiveIsTwiceAsFast)
{
    struct Case {
        std::uint32_t index;
        int difficulty;
        float flight, pause, dive;
    };
    // Index 0 flies 130 frames at difficulty 2 and 100 at 3; index 3 adds 30 to either, giving
    // 160, or 130 at difficulty 4. Index 9 is out of range and flies as long as index 0. The pause
    // falls from 30 to 20 to 10 frames as the difficulty rises.
    for (const Case c : {Case{0, 2, 130, 20, 0.5f}, Case{3, 2, 160, 20, 0.5f}, Case{0, 3, 100, 10, 1.0f},
                         Case{3, 4, 130, 10, 1.0f}, Case{1, 0, 140, 30, 0.5f}, Case{9, 1, 130, 30, 0.5f}}) {
        EXPECT_FLOAT_EQ(em020b::FlightFrames(c.index, c.difficulty), c.flight) << c.index << " " << c.difficulty;
        EXPECT_FLOAT_EQ(em020b::PauseFrames(c.difficulty), c.pause) << c.difficulty;
        EXPECT_FLOAT_EQ(em020b::DiveSpeed(c.difficulty), c.dive) << c.difficulty;
    }
    EXPECT_FLOAT_EQ(em020b::FanRoll(7), em020b::FanRoll(0));
}

// Runs each bomb test once for every difficulty listed at the instantiation, each time in a fresh
// world built for that difficulty.
class Em020bDive : public ::testing::TestWithParam<int> {
protected:
    Em020bDive() : world(GetParam()) {}
    cEm0200World world;
};

TEST_P(Em020bDive, ADiveThatMeetsNothingEndsAfter60FramesWithoutTheBurstAndTheBoxStandsOnlyWhileItDives)
{
    ASSERT_TRUE(world.packReady);
    auto* bomb = dynamic_cast<em020b*>(world.Make(em020b::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->hp, 50);
    // High above the arena's floor, diving level.
    bomb->Position() = D3DXVECTOR4(0.0f, 500.0f, 0.0f, 1.0f);
    bomb->UpdateMatrices();
    // Step 4 of the flight is the dive, so approach and pause are skipped and the frame counts
    // cover the dive alone.
    bomb->SetAction(cObj::kModeNormal, em020b::kActFlight, 4, 0);
    const D3DXVECTOR4 start = bomb->Position();
    int boxed = 0, frames = 0;
    while (bomb->action == em020b::kActFlight && frames < 200) {
        cEm0200World::Step(*bomb);
        boxed += bomb->attackVolume().active != 0 ? 1 : 0;
        ++frames;
    }
    EXPECT_EQ(bomb->action, em020b::kActRemoval);
    EXPECT_EQ(bomb->bursts, 0);
    EXPECT_EQ(bomb->diveFrames, 60);
    EXPECT_EQ(boxed, 59) << "every dive frame but the last, which ends it";
    const float moved = std::sqrt(em0200Shared::DistSq(bomb->Position(), start));
    // Sixty frames at the dive speed make 30 units at difficulty 2 (0.5 a frame) and 60 units at
    // difficulty 3 (1.0 a frame).
    EXPECT_NEAR(moved, 60.0f * em020b::DiveSpeed(GetParam()), 0.01f);
    cEm0200World::Step(*bomb);
    EXPECT_EQ(bomb->attackVolume().active, 0);
    for (int f = 0; f < 130 && !bomb->IsRetired(); ++f)
        cEm0200World::Step(*bomb);
    EXPECT_TRUE(bomb->IsRetired()) << "121 frames after its removal";
}

TEST_P(Em020bDive, ADiveOntoTheFloorBurstsWhereItMeetsIt)
{
    ASSERT_TRUE(world.packReady);
    auto* bomb = dynamic_cast<em020b*>(world.Make(em020b::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(bomb, nullptr);
    bomb->Position() = D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f);
    // A quarter turn about x points the bomb straight at the floor. From a height of 5 it should
    // meet it well within the 60 frames a dive may last, even at 0.5 a frame.
    bomb->Angles().x = 1.5707964f;
    bomb->UpdateMatrices();
    bomb->SetAction(cObj::kModeNormal, em020b::kActFlight, 4, 0);
    for (int f = 0; f < 60 && bomb->bursts == 0; ++f)
        cEm0200World::Step(*bomb);
    EXPECT_EQ(bomb->bursts, 1);
    EXPECT_LT(bomb->diveFrames, 60);
    EXPECT_LT(bomb->Position().y, 5.0f);
}

// The second launcher: four at once with word B 1, fanned apart toward
// their own waypoints, each pausing and diving after its own flight.
TEST_P(Em020bDive, TheSecondLaunchersFourFanApartAndPauseInTheOrderOfTheirIndex)
{
    ASSERT_TRUE(world.packReady);
    world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    std::vector<em020b*> bombs;
    for (std::uint32_t i = 0; i < 4; ++i) {
        ObjSpawnInfo at;
        at.position = D3DXVECTOR4(0.0f, 300.0f, 0.0f, 1.0f);
        at.spawnWordA = i;
        // Word B 1 selects the second launcher's flight, and word A is the index that decides the
        // waypoint and the flight time.
        at.spawnWordB = 1;
        auto* b = dynamic_cast<em020b*>(world.Make(em020b::kId, at, false));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->action, em020b::kActSecondFlight);
        bombs.push_back(b);
    }
    std::vector<int> pausedAt(4, -1);
    for (int f = 0; f < 200; ++f)
        for (int i = 0; i < 4; ++i) {
            cEm0200World::Step(*bombs[static_cast<std::size_t>(i)]);
            // Records the frame in which a bomb first reaches step 2, and never overwrites it. The
            // -1 it starts from marks a bomb that has not paused yet.
            if (pausedAt[static_cast<std::size_t>(i)] < 0 && bombs[static_cast<std::size_t>(i)]->step >= 2)
                pausedAt[static_cast<std::size_t>(i)] = f;
        }
    for (int i = 1; i < 4; ++i) {
        // Each index flies 10 frames longer than the one before, in keeping with the 130, 140 and
        // 160 frames of indices 0, 1 and 3 at difficulty 2. The differences are compared, so the
        // test holds for the shorter flights of difficulty 3 as well.
        EXPECT_EQ(pausedAt[static_cast<std::size_t>(i)] - pausedAt[static_cast<std::size_t>(i - 1)], 10) << i;
        EXPECT_GT(em0200Shared::DistSq(bombs[static_cast<std::size_t>(i)]->Position(),
                                       bombs[static_cast<std::size_t>(i - 1)]->Position()),
                  0.01f)
            << i;
    }
}

// Difficulties 2 and 3 lie on either side of the change in flight time, pause and dive speed.
INSTANTIATE_TEST_SUITE_P(Difficulty, Em020bDive, ::testing::Values(2, 3));


// ---- em0206 and em0207

class Em0206Minions : public Em0200Collapse {
protected:
    // Spawns 300 units up and casts to the wanted type, giving null when the object is of another
    // type. Word B chooses the starting action: an em0206 begins in the hover dive with 0 and in
    // the formation with 1.
    template <class T>
    T* MakeOf(std::uint32_t id, std::uint32_t wordB = 0)
    {
        ObjSpawnInfo at;
        at.position = D3DXVECTOR4(0.0f, 300.0f, 0.0f, 1.0f);
        at.spawnWordB = wordB;
        return dynamic_cast<T*>(world.Make(id, at, false));
    }
};

TEST_F(Em0206Minions, AnUnhitEm0206Dies600FramesAfterItsInit)
{
    auto* m = MakeOf<em0206>(em0206::kId);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->hp, 500);
    EXPECT_EQ(m->action, em0206::kActHoverDive);
    // Its dive without ground in reach ends by the dive's own timer (333
    // frames); following (which never ends by itself) its life ends it.
    for (int f = 0; f < 400 && m->action != em0206::kActDeath; ++f)
        cEm0200World::Step(*m);
    EXPECT_EQ(m->action, em0206::kActDeath);
    // The first one is already dying, so a fresh one is made, whose life is counted from its own
    // start.
    m = MakeOf<em0206>(em0206::kId);
    ASSERT_NE(m, nullptr);
    m->SetAction(cObj::kModeNormal, em0206::kActFollow, 0, 0);
    int frames = 0;
    while (m->action != em0206::kActDeath && frames < 700) {
        cEm0200World::Step(*m);
        ++frames;
    }
    EXPECT_EQ(m->action, em0206::kActDeath);
    EXPECT_EQ(m->hp, 0);
    EXPECT_GE(frames, 600);
    EXPECT_LE(frames, 602);
    for (int f = 0; f < 130 && !m->IsRetired(); ++f)
        cEm0200World::Step(*m);
    EXPECT_TRUE(m->IsRetired());
}

TEST_F(Em0206Minions, AKindSevenHitOnlyShakesItAndEightOrAboveKnocksItTowardTheBoss)
{
    auto* m = MakeOf<em0206>(em0206::kId, 1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->action, em0206::kActFormation);
    m->hp = 400;
    m->AfterHit(7);
    EXPECT_FLOAT_EQ(m->shakeTimer, 10.0f);
    EXPECT_EQ(m->hp, 400);
    // The minion was spawned at x 0 and z 0, so the hit lies 5 units away on the ground plane. The
    // drift is that direction at length 1: 3/5 = 0.6 in x and 4/5 = 0.8 in z.
    m->hitPosition = D3DXVECTOR4(3.0f, 0.0f, 4.0f, 1.0f);
    m->AfterHit(8);
    EXPECT_EQ(m->hp, 0);
    EXPECT_EQ(m->action, em0206::kActKnocked);
    EXPECT_FLOAT_EQ(m->drift.x, 0.6f);
    EXPECT_FLOAT_EQ(m->drift.z, 0.8f);
    // Knocked, its blast is set while it flies; the shake runs down and
    // the bone comes back to its rest place.
    world.Player(enemytest::At(0.0f, 0.0f, -60.0f));
    cEm0200World::Step(*m);
    EXPECT_EQ(m->attackVolume().attackType, 266);
    // Together with the step above this makes 13 frames, enough for the shake timer of 10 to run
    // out and stop at 0 without going below.
    for (int f = 0; f < 12; ++f)
        cEm0200World::Step(*m);
    EXPECT_FLOAT_EQ(m->shakeTimer, 0.0f);
}

TEST_F(Em0206Minions, TheTurretLiesFlatUntilWokenRisesNearThePlayerAndAKnockFlattensItIn45Frames)
{
    auto* t = MakeOf<em0207>(em0207::kId);
    ASSERT_NE(t, nullptr);
    world.Player(enemytest::At(0.0f, 300.0f, 5.0f));
    // The player stands close by for these 30 frames, which shows that nearness alone does not
    // raise the turret before Wake is called.
    for (int f = 0; f < 30; ++f)
        cEm0200World::Step(*t);
    EXPECT_EQ(t->action, em0207::kActLying);
    EXPECT_FLOAT_EQ(t->Scale().y, 0.1f);
    EXPECT_EQ(t->IsActive(), 0);
    EXPECT_EQ(t->hp, 0);
    t->Wake();
    EXPECT_EQ(t->hp, 500);
    for (int f = 0; f < 60 && t->action != em0207::kActWatch; ++f)
        cEm0200World::Step(*t);
    EXPECT_EQ(t->action, em0207::kActWatch);
    EXPECT_FLOAT_EQ(t->Scale().y, 1.0f);
    t->Knock();
    int frames = 0;
    while (t->action == em0207::kActSink && frames < 100) {
        cEm0200World::Step(*t);
        ++frames;
    }
    EXPECT_EQ(t->action, em0207::kActLying);
    EXPECT_GE(frames, 45);
    EXPECT_LE(frames, 46);
}

// A player's blow on either minion gives the gauge its hit's gain and
// stops the minion for the blow's hit-stop frames.
TEST_F(Em0206Minions, APlayersBlowFillsTheGaugeAndStopsEitherMinionForItsFrames)
{
    constexpr int kType = 22;
    // The expected stop is read from the table, not written out. It must be above 0, since the
    // timers are compared against a length reset to 0 and would otherwise match without any
    // hit-stop.
    const int frames = AttackTypes::kHitStopFrames.LookupInt(kType);
    ASSERT_GT(frames, 0);
    cGameObj* player = world.Player(enemytest::At(0.0f, 300.0f, 5.0f));
    auto* diver = MakeOf<em0206>(em0206::kId);
    auto* turret = MakeOf<em0207>(em0207::kId);
    ASSERT_NE(diver, nullptr);
    ASSERT_NE(turret, nullptr);
    // A lying turret has no hit points and is inactive, so it is woken and brought to its watch
    // before it can take the blow.
    turret->Wake();
    for (int f = 0; f < 60 && turret->action != em0207::kActWatch; ++f)
        cEm0200World::Step(*turret);
    ASSERT_EQ(turret->action, em0207::kActWatch);
    cOpenProgressPlayer open;
    cProgressPlayer* const was = SetProgressPlayer(&open);
    const float gauge = gGameProgress.gauge;
    const auto units = gGameProgress.gaugeUnits;
    gGameProgress.gaugeUnits = 8;
    for (em0200Minion* m : {static_cast<em0200Minion*>(diver), static_cast<em0200Minion*>(turret)}) {
        SCOPED_TRACE(m->action);
        // Gauge, hit-stop and the no-damage timer are reset for each minion, so the second result
        // cannot be carried over from the first.
        gGameProgress.gauge = 0.0f;
        m->hitStopLength = 0.0f;
        m->noDamageTimer = 0.0f;
        cDmgWk& d = m->damageVolume();
        // The damage volume must be at its world position first, because the blow's small sphere
        // is placed exactly on it.
        d.UpdateWorld();
        cAtHit blow;
        blow.SetTypePower(kType, 10, 0.0f);
        // The sphere belongs to the player's hit owner, which makes this a player's blow; the
        // gauge gain checked below depends on that.
        blow.SetSphere(1, &player->hitOwner, d.worldA, 0.05f);
        blow.UpdateWorld();
        // The minion takes in the hit during PreUpdate, so no full frame is needed. The blow is
        // then reset so that it cannot reach the next minion.
        m->PreUpdate();
        blow.Reset();
        EXPECT_LT(m->hp, 500);
        EXPECT_GT(gGameProgress.gauge, 0.0f);
        EXPECT_FLOAT_EQ(m->hitStopLength, static_cast<float>(frames));
        ASSERT_NE(m->timeScaleHandle.GetNode(), nullptr);
        EXPECT_FLOAT_EQ(m->timeScaleHandle.GetNode()->ownFrames, static_cast<float>(frames));
    }
    gGameProgress.gauge = gauge;
    gGameProgress.gaugeUnits = units;
    SetProgressPlayer(was);
}

// The watch turns toward the player; the burst holds its aim.
TEST_F(Em0206Minions, TheTurretTurnsWhileItWatchesAndNotWhileItFires)
{
    auto* t = MakeOf<em0207>(em0207::kId);
    ASSERT_NE(t, nullptr);
    world.Player(enemytest::At(20.0f, 0.0f, 0.0f));
    t->AttachToBone(boss, -1);
    t->UpdateMatrices();
    t->Wake();
    struct Case {
        int action;
        bool turns;
    };
    for (const Case c : {Case{em0207::kActWatch, true}, Case{em0207::kActBurst, false}}) {
        t->SetAction(cObj::kModeNormal, c.action, 1, 0);
        t->timerA = 100.0f;
        // One handler is called directly, without a frame around it, so a change of the angle can
        // come from that action alone.
        const float before = t->Angles().y;
        if (c.action == em0207::kActWatch)
            t->ActWatch();
        else
            t->ActBurst();
        EXPECT_EQ(t->Angles().y != before, c.turns) << c.action;
    }
}

TEST_F(Em0206Minions, TheTurretFiresThreeShots15FramesApartTheFirstAtOnceAndLeavingTheConeEndsTheBurst)
{
    auto* t = MakeOf<em0207>(em0207::kId);
    ASSERT_NE(t, nullptr);
    cGameObj* p = world.Player(enemytest::At(0.0f, 300.0f, 8.0f));
    t->Wake();
    t->SetAction(cObj::kModeNormal, em0207::kActBurst, 0, 0);
    // The first shot falls in this step, before the cone is looked at. The loop below therefore
    // records frame 0 without stepping again.
    cEm0200World::Step(*t);
    if (!t->PlayerInCone())
        GTEST_SKIP() << "the test player has no bone 2 in the turret's cone";
    std::vector<int> shotFrames;
    for (int f = 0; f < 40 && t->action == em0207::kActBurst; ++f) {
        const int before = t->shotsFired;
        if (f > 0)
            cEm0200World::Step(*t);
        if (f == 0 || t->shotsFired != before)
            shotFrames.push_back(f);
    }
    // Shots at frames 0, 15 and 30 fit into the 40 frames allowed, and a fourth would have to come
    // after the turret has gone back to its watch.
    EXPECT_EQ(shotFrames, (std::vector<int>{0, 15, 30}));
    EXPECT_EQ(t->shotsFired, 3);
    EXPECT_EQ(t->action, em0207::kActWatch);

    t->shotsFired = 0;
    t->SetAction(cObj::kModeNormal, em0207::kActBurst, 0, 0);
    cEm0200World::Step(*t);
    EXPECT_EQ(t->shotsFired, 1);
    p->Position() = p->centre = enemytest::At(0.0f, 300.0f, -30.0f);
    // The matrices are refreshed after the move because the cone test works from a bone of the
    // player, which would otherwise still stand at the old place.
    p->UpdateMatrices();
    cEm0200World::Step(*t);
    EXPECT_EQ(t->action, em0207::kActWatch) << "out of the cone the burst ends";
    EXPECT_EQ(t->shotsFired, 1);
}

} // namespace
