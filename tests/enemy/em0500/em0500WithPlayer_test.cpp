// em0500 with the real player in-process, both through their whole frames
// and the player on a scripted pad: the push-back 354 starts the struggle
// 28, whose result (the player's unanswered pass, 355) ends it in 29; the
// grab kill 360 starts 34, and so does room 0x530's grab scene with its
// prop, whose missile's outcome decides it; the props' counters and
// hand-overs reach the player through its view; the press finisher 361
// starts the phase shift 35, whose motion runs at the speed the presses
// give; the partner, the machine or the platform retired at each step of
// the struggle, for three frames.

#include "enemy/em0500/Em0500World.h"
#include "enemy/LabTowerWords.h"

#include "fixtures/motion/Gm0523Packs.h"
#include "fixtures/motion/SeqWriter.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputGameHooks.h"
#include "hw/input/InputPoll.h"
#include "hw/input/PadScript.h"
#include "enemy/MainListObjects.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/cPlayerView.h"
#include "player/PlayerFixture.h"
#include "player/PlayerInputHooks.h"
#include "player/PlayerOffers.h"
#include "prop/ScenePropWords.h"
#include "scene/cButtonMash.h"
#include "scene/GameOver.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using em0500test::cEm0500World;

// The player's motions of its holds with em0500, as "em0500.dat" beside
// the boss's own pack of that name (a member path finds the pack that has
// the member): idle motions, the push's answer window A6 at frames 20-40.
fixtures::Bytes PlayerLinkPack()
{
    std::vector<fixtures::DatMember> members;
    const auto add = [&members](int number, const fixtures::SeqSpec& seq) {
        char base[24];
        std::snprintf(base, sizeof base, "pl0010_%03x", static_cast<unsigned>(number));
        members.push_back({std::string(base) + ".mot", "mot", fixtures::WriteMot(player_test::IdleMotion())});
        members.push_back({std::string(base) + "_0.seq", "seq", fixtures::WriteSeq(seq)});
    };
    for (int n : {0x785, 0x786, 0x788, 0x789, 0x78a, 0x78b, 0x78c, 0x78d, 0x78e, 0x790, 0x791, 0x792, 0x793,
                  0x950, 0x951, 0x952, 0x953, 0x954, 0x956, 0x957, 0x960, 0x961, 0x962, 0x963, 0x970, 0x971,
                  0x972, 0x973, 0x974, 0xb01, 0xb08, 0xb0d, 0xb0e, 0xb0f, 0xc16})
        add(n, {});
    fixtures::SeqSpec push;
    push.flagWindows.push_back({20.0f, 40.0f, 0x80000000u >> 6, 0});
    add(0x787, push);
    return fixtures::BuildDat(members);
}

// The machine's motions by its table's files.
fixtures::Bytes MachinePack()
{
    return fixtures::BuildDat(fixtures::Gm0523MotionMembers(fixtures::WriteMot(player_test::IdleMotion()),
                                                            fixtures::WriteSeq(fixtures::SeqSpec{})));
}

class Em0500WithPlayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(packs.costume, "pl0000.dat"));
        ASSERT_TRUE(world.AddPack(packs.motions, "pl0010.dat"));
        ASSERT_TRUE(world.AddPack(links, "em0500.dat"));
        ASSERT_TRUE(world.AddPack(machinePack, "gm0523.dat"));
        ASSERT_TRUE(world.AddPack(scenePropPack, "es010c.dat"));
        cButtonMash::Reset();
        GameOverReset();
        GameOverClearFlags();
        TimeScaleManager::Init();
        gPadCombined = Hw::cPadState{};
        // The game's words as at a start (the control scheme's buttons),
        // the world's difficulty kept.
        const int difficulty = gGameProgress.difficulty;
        cGameProgress::Clear();
        gGameProgress.difficulty = difficulty;
        boss = world.Boss(D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f));
        ASSERT_NE(boss, nullptr);
        boss->decisionWait = 100000.0f;
        Insert(boss);
        machine = Place(em0500::kArenaGimmick, D3DXVECTOR4(20.0f, 0.0f, -6.0f, 1.0f));
        platform = Place(0x5050b, D3DXVECTOR4(-3.0f, 0.0f, 0.0f, 1.0f));
        platform->partner = boss;
        em0500::SetStageObject(boss, machine);
        p = enemytest::MakeRealPlayer(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        ASSERT_NE(p, nullptr);
        p->timeScale = 1.0f;
        gPlayer = p;
        Frame();
    }
    void TearDown() override
    {
        SlowMotionManager::Stop(1, SlowMotionManager::kChosenByType, 0);
        TimeScaleManager::Init();
        gPadCombined = Hw::cPadState{};
        cButtonMash::Reset();
        GameOverClearFlags();
        entries.Clear();
        gPlayer = nullptr;
        if (p != nullptr) {
            p->Release();
            p->Destroy(true);
        }
        em0500::Battle() = cEm0500BattleWords{};
    }
    // In the main list (the player finds its partners by serial there).
    void Insert(cObj* o) { entries.Insert(o); }
    static cScriptedPartner* Place(std::uint32_t id, const D3DXVECTOR4& at) { return enemytest::PlaceScripted(id, at); }
    // One frame: the pad's record of this frame of the script, the
    // player's whole frame, then the boss's with its strands and the two
    // scripted objects'.
    void Frame()
    {
        std::uint32_t bits = 0;
        float x = 0.0f, y = 0.0f;
        Hw::PadScriptStateAt(script.data(), static_cast<int>(script.size()), frame, &bits, &x, &y);
        gPadCombined.pressed = bits & ~held;
        gPadCombined.down = bits;
        held = bits;
        ++frame;
        p->PreUpdate();
        p->Update();
        p->PostUpdate();
        if (!boss->IsRetired())
            cEm0500World::Frame(*boss);
        for (cScriptedPartner* s : {machine, platform})
            if (s != nullptr && !s->IsRetired())
                s->Step();
    }
    // Frames until the test holds (at most n); the frames run.
    template <typename Until>
    int RunUntil(Until&& until, int n)
    {
        int f = 0;
        for (; f < n && !until(); ++f)
            Frame();
        return f;
    }
    // The logical action's buttons pressed on every other frame from now
    // for `frames` frames.
    void PressEveryOtherFrame(int logical, int frames)
    {
        const std::uint32_t bits = cGameProgress::GetActionButtons(logical);
        for (int f = 0; f < frames; f += 2)
            script.push_back({frame + f, 1, bits, 0.0f, 0.0f});
    }
    player_test::cPlayerPacks packs;
    fixtures::Bytes links = PlayerLinkPack();
    fixtures::Bytes machinePack = MachinePack();
    // The grab scene's prop: a small chained model and one texture.
    fixtures::Bytes scenePropPack = fixtures::BuildDat(
        {{"es010c.wmb", "wmb", fixtures::WriteWmb(fixtures::MotionTestModel(4)).bytes},
         {"es010c.wtb", "wtb", model_test::TextureBank({0}).bytes}});
    cEm0500World world;
    em0500* boss = nullptr;
    cScriptedPartner* machine = nullptr;
    cScriptedPartner* platform = nullptr;
    pl0000* p = nullptr;
    enemytest::cMainListEntries entries;
    std::vector<Hw::cPadScriptStep> script;
    int frame = 0;
    std::uint32_t held = 0;
};

// 354 with the platform that holds em0500: 28; the passes raise the result
// 1 and the unanswered push 4, on which the player goes to 355 and the
// boss, at its waiting step, to 29.
TEST_F(Em0500WithPlayer, ThePushBackStartsTheStruggleAndItsUnansweredResultEndsIt)
{
    p->EnterAction354(platform);
    ASSERT_TRUE(p->IsAction(0, 354));
    ASSERT_EQ(boss->action, em0500::kActStruggleA);
    std::vector<int> steps = {boss->step};
    const int frames = RunUntil(
        [&] {
            if (boss->action == em0500::kActStruggleA && steps.back() != boss->step)
                steps.push_back(boss->step);
            return boss->action != em0500::kActStruggleA;
        },
        600);
    EXPECT_LT(frames, 600);
    EXPECT_TRUE(p->IsAction(0, 355)) << p->action;
    EXPECT_EQ(p->pairedHold.linkState, 4);
    EXPECT_EQ(boss->action, em0500::kActStruggleAEnd);
    // The pass's result 1 moved it on from its first wait (step 2 plays and
    // goes on in its frame); it waited at 5 for the push's.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 3, 4, 5}));
}

// The props' counters offered through the player's view, the prop as the
// enemy: 354 and 358 reach the player's prompts 52 and 54 (kind 2, the prop
// the prompt's user); 353 is no offer.
TEST_F(Em0500WithPlayer, ThePropsCountersReachThePlayersPromptsThroughItsView)
{
    const struct {
        int action;
        int prompt;
    } cases[] = {{354, 52}, {358, 54}, {353, 0}};
    // The prompts' hooks of the game (the player alive, its target).
    const cInputGameHooks saved = InputHooks();
    cInputGameHooks hooks = saved;
    PlayerFillInputHooks(hooks);
    SetInputGameHooks(hooks);
    cPlayerView* view = MainPlayerView();
    ASSERT_EQ(view, static_cast<cPlayerView*>(p));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        gActionPromptManager.Clear();
        view->OfferEnemyAction(c.action, platform, nullptr);
        const ActionPromptManager::cSlot& slot = gActionPromptManager.slots[0];
        EXPECT_EQ(slot.conditionKind, c.prompt != 0 ? 2 : 0);
        if (c.prompt != 0) {
            EXPECT_EQ(slot.promptKind, c.prompt);
            EXPECT_EQ(slot.user, OfferHandle(platform));
        }
    }
    gActionPromptManager.Clear();
    SetInputGameHooks(saved);
}

// The hand-overs of em0500's props through the player's view, the prop as
// the partner: 353 alone; 355 with the boss into 29 and the prop into its
// finish (5); 359 with the boss into 33 and the prop into its finish (2);
// an action that is not a hand-over starts nothing.
TEST_F(Em0500WithPlayer, ThePropsHandOversReachThePlayerThroughItsView)
{
    const struct {
        int action;
        int player, boss, prop;
    } cases[] = {{353, 353, em0500::kActIdle, 0},
                 {355, 355, em0500::kActStruggleAEnd, 5},
                 {359, 359, em0500::kActStruggleBEnd, 2},
                 {354, 0, em0500::kActIdle, 0}};
    cPlayerView* view = MainPlayerView();
    ASSERT_EQ(view, static_cast<cPlayerView*>(p));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        p->SetAction(0, 0, 0, 0);
        boss->StartAction(em0500::kActIdle);
        platform->SetAction(0, 0, 0, 0);
        view->EnterLinkedPropAction(c.action, platform);
        EXPECT_TRUE(p->IsAction(0, c.player)) << p->action;
        EXPECT_EQ(boss->action, c.boss);
        EXPECT_EQ(platform->action, c.prop);
        if (c.player != 0) {
            EXPECT_EQ(p->LinkedPartner(), platform);
        }
    }
    p->SetAction(0, 0, 0, 0);
    boss->StartAction(em0500::kActIdle);
}

// 360: the grab kill (34) with slow motion; the boss holds its grab while
// the player's hold runs.
TEST_F(Em0500WithPlayer, TheGrabKillRowStartsTheGrabKill)
{
    p->EnterAction360(boss);
    ASSERT_TRUE(p->IsAction(0, 360));
    EXPECT_EQ(boss->action, em0500::kActGrabKill);
    EXPECT_NE(SlowMotionManager::primaryRunning.load(), 0);
    for (int f = 0; f < 3; ++f)
        Frame();
    EXPECT_EQ(boss->action, em0500::kActGrabKill);
}

// Room 0x530's grab scene: the player's 360 with the boss (34) and the
// scene prop es010c with the boss its owner; the prop retired at each step
// of the grab kill, for three frames.
TEST_F(Em0500WithPlayer, TheGrabSceneRunsWithItsPropRetiredAtEachStep)
{
    for (int step = 0; step <= 3; ++step) {
        SCOPED_TRACE(step);
        boss->StartGrabKillScene();
        ASSERT_TRUE(p->IsAction(0, 360));
        ASSERT_EQ(boss->action, em0500::kActGrabKill);
        // The object manager here has no load areas: the prop is made as
        // the scene would make it.
        cObj* prop = boss->grabProp.Get();
        if (prop == nullptr) {
            prop = world.Make(es010c::kId, ObjSpawnInfo{}, false);
            ASSERT_NE(prop, nullptr);
            es010c::SetOwner(prop, boss);
            boss->grabProp.Set(prop);
        }
        boss->step = step;
        prop->Retire();
        for (int f = 0; f < 3; ++f)
            Frame();
        EXPECT_TRUE(prop->IsRetired());
        EXPECT_LT(static_cast<std::uint32_t>(boss->action), static_cast<std::uint32_t>(em0500::kActionCount));
        SlowMotionManager::Stop(1, SlowMotionManager::kChosenByType, 0);
        p->SetAction(0, 0, 0, 0);
        boss->StartAction(em0500::kActIdle);
        Frame();
    }
}

// The grab scene's missile decides the grab kill through the player's
// frozen hold: launched 2 units short of the boss's weak point (bone 6;
// its place on the test's model), straight at it, it hits, and its outcome 1 (60 frames on) becomes the
// hold's result: the boss is defeated (39, its defeated flag raised) and
// the player let go; launched past it, it fails (the weak point behind
// it), and its outcome 2 sends the boss on to its kill (step 2) while the
// player stays held (the first missile's last outcome, taken before this
// hold, decides nothing).
TEST_F(Em0500WithPlayer, TheGrabScenesMissileDecidesTheGrabKill)
{
    for (bool aimed : {true, false}) {
        SCOPED_TRACE(aimed);
        boss->StartGrabKillScene();
        ASSERT_TRUE(p->IsAction(0, 360));
        ASSERT_EQ(boss->action, em0500::kActGrabKill);
        Frame();
        // The weak point (the boss's place on a model without bone 6).
        const cModelNode* weak = boss->GetBone(es010c::kWeakBone);
        const D3DXVECTOR4 at = weak != nullptr ? D3DXVECTOR4(weak->world._41, weak->world._42, weak->world._43, 1.0f)
                                               : boss->Position();
        ObjSpawnInfo spawn;
        spawn.position = D3DXVECTOR4(at.x, at.y, at.z + (aimed ? -2.0f : 2.0f), 1.0f);
        // The scene's own prop stands where the room puts it: this one is
        // made at the test's point.
        if (cObj* own = boss->grabProp.Get())
            own->Retire();
        auto* missile = dynamic_cast<es010c*>(world.Make(es010c::kId, spawn, false));
        ASSERT_NE(missile, nullptr);
        es010c::SetOwner(missile, boss);
        boss->grabProp.Set(missile);
        bool defeated = false;
        int frames = 0;
        for (; frames < 400 && boss->action == em0500::kActGrabKill && boss->step < 2; ++frames) {
            ObjCommandQueue::BeginFrame();
            cEm0500World::Step(*missile);
            Frame();
            defeated = defeated || boss->defeatedFlag != 0;
        }
        EXPECT_LT(frames, 400);
        EXPECT_EQ(missile->resultSent, aimed ? 1 : 2);
        if (aimed) {
            EXPECT_TRUE(defeated);
            EXPECT_EQ(boss->action, em0500::kActHitReactC);
            Frame();
            EXPECT_FALSE(p->IsAction(0, 360)) << "let go";
        } else {
            EXPECT_FALSE(defeated);
            EXPECT_EQ(boss->action, em0500::kActGrabKill);
            EXPECT_GE(boss->step, 2);
            EXPECT_TRUE(p->IsAction(0, 360));
            EXPECT_EQ(p->pairedHold.linkState.Load(), 2);
        }
        missile->Retire();
        // The hit's outcome still queued reaches the player now: the next
        // hold starts clear of it.
        ObjCommandQueue::BeginFrame();
        Frame();
        SlowMotionManager::Stop(1, SlowMotionManager::kChosenByType, 0);
        p->SetAction(0, 0, 0, 0);
        boss->StartAction(em0500::kActIdle);
        GameOverReset();
        GameOverClearFlags();
        Frame();
    }
}

// 361 on the scripted pad: the phase shift 35 takes the speed of the
// player's presses at its held step; without presses the gauge falls and
// the boss slows with it; the player's last motion moves the shift on.
TEST_F(Em0500WithPlayer, ThePressFinisherDrivesThePhaseShiftAtThePressedSpeed)
{
    p->EnterAction361(boss);
    ASSERT_TRUE(p->IsAction(0, 361));
    ASSERT_EQ(boss->action, em0500::kActPhaseOneShift);
    ASSERT_LT(RunUntil([&] { return p->step == 5; }, 600), 600) << "the player's press step";
    ASSERT_EQ(boss->action, em0500::kActPhaseOneShift);
    PressEveryOtherFrame(4, 60);

    for (int f = 0; f < 60; ++f)
        Frame();
    ASSERT_TRUE(p->IsAction(0, 361));
    EXPECT_GT(p->pairedHold.motionSpeedFactor, 1.5f);
    ASSERT_EQ(boss->step, 5);
    EXPECT_FLOAT_EQ(boss->motion.GetSpeed(), p->pairedHold.motionSpeedFactor * boss->timeScale);
    // Without presses the gauge falls and the boss follows it; the player's
    // last motion (result 1) moves the shift on.
    const float top = p->pairedHold.motionSpeedFactor;
    for (int f = 0; f < 40; ++f)
        Frame();
    ASSERT_EQ(boss->step, 5);
    EXPECT_LT(p->pairedHold.motionSpeedFactor, top);
    EXPECT_FLOAT_EQ(boss->motion.GetSpeed(), p->pairedHold.motionSpeedFactor * boss->timeScale);
    EXPECT_LT(RunUntil([&] { return boss->step != 5; }, 400), 400);
    EXPECT_EQ(p->pairedHold.linkState, 1);
    EXPECT_EQ(boss->action, em0500::kActPhaseOneShift);
    EXPECT_GE(boss->step, 6);
}

// At each step of the struggle (28) the boss's platform, its machine or
// the boss itself retired: three frames of both run without a fault (ASan)
// and the player lets go of what is gone.
TEST_F(Em0500WithPlayer, TheStruggleRunsWithItsPartnersRetiredAtEachStep)
{
    for (const char* gone : {"platform", "machine"})
        for (int step = 0; step <= 10; ++step) {
            SCOPED_TRACE(std::string(gone) + " at step " + std::to_string(step));
            cScriptedPartner* pf = Place(0x5050b, D3DXVECTOR4(-3.0f, 0.0f, 0.0f, 1.0f));
            pf->partner = boss;
            cScriptedPartner* m = Place(em0500::kArenaGimmick, D3DXVECTOR4(20.0f, 0.0f, -6.0f, 1.0f));
            em0500::SetStageObject(boss, m);
            p->EnterAction354(pf);
            ASSERT_EQ(boss->action, em0500::kActStruggleA);
            boss->step = step;
            cObj* retired = std::string(gone) == "platform" ? static_cast<cObj*>(pf) : static_cast<cObj*>(m);
            retired->Retire();
            for (int f = 0; f < 3; ++f)
                Frame();
            EXPECT_NE(p->linkPartner, retired);
            p->SetAction(0, 0, 0, 0);
            boss->StartAction(em0500::kActIdle);
            pf->Retire();
            m->Retire();
            Frame();
        }
    // Last, the boss itself at the waiting step.
    p->EnterAction354(platform);
    boss->step = 5;
    boss->Retire();
    for (int f = 0; f < 3; ++f)
        Frame();
    EXPECT_NE(p->linkPartner, static_cast<cGameObj*>(boss));
}

} // namespace
