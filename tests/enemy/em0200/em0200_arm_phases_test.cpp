// em0200's arm phases on its demo packs: the phase breaks, arm counters and
// staggers (the knock or the grab at flag A 25 by difficulty, the throws'
// recovery parameters, the slow motion an arm counter ends), the wrist
// phase and the tear-off struggles.

#include "Em0200World.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "scene/cButtonMash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using em0200test::cEm0200World;
using Act = em0200::Act;

// Set by the fixture's SetUp and cleared in TearDown. PhaseStandIn takes no world among its
// arguments, so this is how it reaches the running test's world, and it must be set before the
// hook can be called.
cEm0200World* gPhaseWorld = nullptr;

// The platforms: stand-in objects (a weak point's model) that keep the id.
cGameObj* PhaseStandIn(std::uint32_t id, const ObjSpawnInfo& at)
{
    auto* p = static_cast<cGameObj*>(gPhaseWorld->Make(em020c::kId, ObjSpawnInfo{}, false));
    if (p == nullptr)
        return nullptr;
    // Written over the id the object was made with, so that it answers to the platform id the boss
    // asked for.
    p->objId = id;
    p->Position() = at.position;
    // The position was written after the object was made, so the matrices are rebuilt here, before
    // the boss or a player uses the platform.
    p->UpdateMatrices();
    return p;
}

using PhaseCommands = std::vector<ObjCommandQueue::cCommand>;

// Returns the commands handed over for one object in this call. A null object gives an empty list,
// so callers can pass gPlayer or the platform without a check.
PhaseCommands DrainPhase(cObj* o)
{
    PhaseCommands out;
    if (o != nullptr)
        ObjCommandQueue::Drain(
            *o,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
                // The lambda captures nothing, so the list reaches it through the context pointer
                // passed as the last argument.
                static_cast<PhaseCommands*>(context)->push_back(c);
            },
            &out);
    return out;
}

// Both the command and its value must match. Order and repeats do not count: a command sent on
// each of five frames passes just like one sent once.
bool HasPhaseCommand(const PhaseCommands& list, std::int32_t command, std::int32_t value)
{
    for (const auto& c : list)
        if (c.command == command && c.value == value)
            return true;
    return false;
}

// The test parameter is the difficulty, handed to the world before the boss is made, since the
// weak points hung on the boss depend on it.
class Em0200Phases : public ::testing::TestWithParam<int> {
protected:
    Em0200Phases() : world(GetParam()) {}
    void SetUp() override
    {
        // A failed ASSERT here skips the test body but not TearDown, which therefore does not
        // touch the boss.
        ASSERT_TRUE(world.packReady);
        gPhaseWorld = &world;
        // The hook and the world it uses have to be in place before MakePlatform below asks for a
        // platform.
        em0200::platformMaker = &PhaseStandIn;
        // A fixed seed, set before the boss is made, makes the random draws repeat from run to
        // run.
        gRandom.SetSeed(0x227);
        SlowMotionManager::Init();
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        boss->MakePlatform(em0200::kPlatformIds[0]);
        // Cleared last, so that commands queued while the boss and platform were made are not
        // counted as a test's own.
        ObjCommandQueue::Clear();
    }
    void TearDown() override
    {
        // Slow motion is global state. A test may leave it running, as the arm counter test does
        // with its second start, and it must not reach the next test.
        if (SlowMotionManager::IsRunning() != 0)
            SlowMotionManager::Stop(0, 0, 0);
        SlowMotionManager::Init();
        ObjCommandQueue::Clear();
        // The hook goes before the world pointer, so it is never installed while gPhaseWorld is
        // null.
        em0200::platformMaker = nullptr;
        gPhaseWorld = nullptr;
    }
    // Makes the player on the first call and afterwards only puts it back, undoing whatever a
    // frame did to its place. Tests that need a world without a player must call neither this nor
    // Run.
    cGameObj* PlayerOn()
    {
        cGameObj* p = gPlayer != nullptr ? gPlayer : world.Player(enemytest::At(0.0f, 40.0f, -10.0f));
        p->Position() = p->centre = enemytest::At(0.0f, 40.0f, -10.0f);
        p->groundObject = boss->Platform();
        return p;
    }
    // The action starts at step 0, even when the boss is already in that same action.
    void Start(int action, int parameter = 0) { boss->SetAction(cObj::kModeNormal, action, 0, parameter); }
    // Frames of the boss (and its parts) while it stays in the action; the
    // player's and the platform's commands gathered.
    int Run(int action, int cap)
    {
        // Returns the number of frames run, counting the one on which the action ended. Leaving on
        // the last allowed frame also gives cap: with a cap of 200, a test for less than 200
        // passes only if the action ends by frame 199.
        for (int f = 0; f < cap; ++f) {
            PlayerOn();
            cEm0200World::StepAll(*boss, 1);
            const PhaseCommands p = DrainPhase(gPlayer), q = DrainPhase(boss->Platform());
            // The lists grow over several calls of Run, so a test that loops over actions clears
            // them itself.
            player.insert(player.end(), p.begin(), p.end());
            platform.insert(platform.end(), q.begin(), q.end());
            if (!boss->IsAction(cObj::kModeNormal, action))
                return f + 1;
        }
        return cap;
    }

    cEm0200World world;
    em0200* boss = nullptr;
    PhaseCommands player, platform;
};

// ---- phase breaks, counters, staggers

TEST_P(Em0200Phases, FlagA25KnocksThePlayerOffABrokenPlatformOrOnTheEasiestTakesTheGrabAtOnce)
{
    const bool easiest = GetParam() == 0;
    const em0200test::cSoundsAt sounds;
    for (int action : {Act::PhaseBreakA, Act::PhaseBreakB, Act::LatePhaseBreakA, Act::ArmCounterB}) {
        SCOPED_TRACE(action);
        // The list of played cues is static and cSoundsAt clears it only when constructed, so each
        // action has to clear it again or it would find the previous action's knock.
        em0200test::cSoundsAt::Played().clear();
        player.clear();
        platform.clear();
        boss->armHoldEntries = 0;
        boss->actionOffers = 0;
        Start(action);
        Run(action, 12);
        // (Every frame of the flag's window.)
        EXPECT_EQ(boss->armHoldEntries > 0, easiest);
        // At difficulty 0 the hold is entered and nothing shatters or knocks; at 2 and 4 it is the
        // other way round.
        EXPECT_EQ(HasPhaseCommand(platform, em0200::kPlatformShatter, 1), !easiest);
        EXPECT_EQ(HasPhaseCommand(player, kPlayerKnockByEnemy, 0), !easiest);
        // The knock sounds at the player (40 up, 10 in front).
        const D3DXVECTOR4* knock = em0200test::cSoundsAt::At(175);
        // Entry 175 plays as cue 1175. If it was not played, At gives null and the whole condition
        // is false, which is what the easiest setting expects. The exact float comparison works
        // because PlayerOn writes these same constants.
        EXPECT_EQ(knock != nullptr && knock->y == 40.0f && knock->z == -10.0f, !easiest);
        EXPECT_EQ(boss->actionOffers, 0) << "no prompt yet";
        // Through its hit stop the boss takes no hits.
        EXPECT_GT(boss->noDamageTimer, 0.0f);
        EXPECT_EQ(boss->holdReaction, 1);
    }
}

TEST_P(Em0200Phases, AMissedGrabIsThrownWithTheRowsRecoveryParameter)
{
    // recover is the parameter the Recover action must start with, and tag is the stateTag during
    // the break: 3 for the A rows and 4 for the B rows. The two late breaks recover with 0 on both
    // sides.
    struct Case {
        int action, recover, tag;
    };
    for (const Case c : {Case{Act::PhaseBreakA, 2, 3}, Case{Act::PhaseBreakB, 3, 4}, Case{Act::LatePhaseBreakA, 0, 3},
                         Case{Act::LatePhaseBreakB, 0, 4}, Case{Act::ArmCounterA, 2, 3},
                         Case{Act::ArmCounterB, 3, 4}}) {
        SCOPED_TRACE(c.action);
        player.clear();
        boss->actionOffers = 0;
        Start(c.action);
        // Five frames are enough for the tag to be set while the action still runs. The next Run
        // carries on from there without a restart, and the player's commands of both calls are
        // gathered together.
        Run(c.action, 5);
        EXPECT_EQ(boss->stateTag, c.tag);
        Run(c.action, 200);
        // Run stops on the very frame the action changes, so Recover is still at step 0 with the
        // parameter it was given.
        EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, Act::Recover, 0, c.recover)) << boss->action;
        EXPECT_TRUE(HasPhaseCommand(player, kPlayerThrowByEnemy, 0));
        // (Without the player's grab replacing the action, the easiest
        // goes on to the prompt too.)
        EXPECT_GT(boss->actionOffers, 0) << "the prompt on flag A 2";
        EXPECT_EQ(boss->actionPrompt, em0200::kPromptPhaseBreak);
        // The value is 80 at difficulties 0 and 2, and 40 at 4.
        EXPECT_TRUE(HasPhaseCommand(player, kPlayerSlowWorld, GetParam() >= 3 ? 40 : 80));
    }
}

TEST_P(Em0200Phases, WithoutAPlayerABreakNeitherShattersNorOffersNorThrowsAndEndsInTheIdle)
{
    // This test steps the boss in a loop of its own, because Run would make a player through
    // PlayerOn.
    ASSERT_EQ(gPlayer, nullptr);
    for (int action : {Act::PhaseBreakA, Act::LatePhaseBreakB, Act::ArmCounterA}) {
        SCOPED_TRACE(action);
        platform.clear();
        boss->armHoldEntries = 0;
        boss->actionOffers = 0;
        Start(action);
        for (int f = 0; f < 200 && boss->IsAction(cObj::kModeNormal, action); ++f) {
            cEm0200World::StepAll(*boss, 1);
            const PhaseCommands q = DrainPhase(boss->Platform());
            platform.insert(platform.end(), q.begin(), q.end());
        }
        EXPECT_TRUE(boss->IsAction(cObj::kModeNormal, Act::Idle)) << boss->action;
        EXPECT_FALSE(HasPhaseCommand(platform, em0200::kPlatformShatter, 1));
        EXPECT_EQ(boss->actionOffers, 0);
        EXPECT_EQ(boss->armHoldEntries, 0);
    }
}

TEST_P(Em0200Phases, AnArmCounterEndsTheSlowMotionItStartsIn)
{
    SlowMotionManager::Start(0, SlowMotionManager::kChosenByType, 0);
    ASSERT_NE(SlowMotionManager::primaryRunning.load(), 0);
    Start(Act::ArmCounterA);
    PlayerOn();
    // Update is called directly, once, so the checks see the state right after step 0.
    boss->Update();
    EXPECT_EQ(SlowMotionManager::primaryRunning.load(), 0) << "ended at step 0";
    EXPECT_EQ(boss->step, 1);
    // A phase break leaves it.
    SlowMotionManager::Start(0, SlowMotionManager::kChosenByType, 0);
    // The action starts again from step 0 with slow motion running, so the only difference from
    // the case above is the kind of action.
    Start(Act::PhaseBreakA);
    boss->Update();
    EXPECT_NE(SlowMotionManager::primaryRunning.load(), 0);
}

TEST_P(Em0200Phases, AStaggerPlaysOnceMirroredOnItsASideAndGoesBackToTheIdle)
{
    for (int action : {Act::StaggeredA, Act::StaggeredB}) {
        SCOPED_TRACE(action);
        Start(action);
        PlayerOn();
        cEm0200World::StepAll(*boss, 1);
        EXPECT_EQ(boss->holdReaction, 1);
        EXPECT_EQ(boss->stateTag, 0);
        // Bit 2 of the play flags marks a mirrored motion. Staggers are mirrored on side A, while
        // the wrist actions further down are mirrored on B.
        EXPECT_EQ((boss->motion.GetPlayFlags() & 2u) != 0, action == Act::StaggeredA);
        const int frames = Run(action, 200);
        EXPECT_LT(frames, 200);
        EXPECT_TRUE(boss->IsAction(cObj::kModeNormal, Act::Idle));
    }
}

// The three values fall on different sides of the limits tested: 0 is the easiest, 2 has the
// shorter wisp and rock waits but still the slow motion value of 80, and 4 has both the shorter
// waits and the value of 40.
INSTANTIATE_TEST_SUITE_P(Difficulty, Em0200Phases, ::testing::Values(0, 2, 4));

} // namespace

namespace {

using em0200test::cEm0200World;
using Act = em0200::Act;

// ---- the tear-off struggles

TEST(Em0200Struggle, TheMashScoreDealsAThousandAPointAtLeastAThousandAndTheGaugeSetsTheBalance)
{
    struct Case {
        float score;
        std::int32_t damage;
    };
    // A score of 0.4 would give 400 and is raised to 1000, while 2.1 gives 2100.
    for (const Case c : {Case{0.0f, 1000}, Case{0.4f, 1000}, Case{1.0f, 1000}, Case{2.1f, 2100}, Case{3.2f, 3200}})
        EXPECT_EQ(em0200::MashDamage(c.score), c.damage) << c.score;
    struct Balance {
        float gauge, balance;
    };
    // The balance is twice the gauge less one, held at 1 from above: 0.25 gives -0.5, and 2.0
    // would give 3 but stays at 1.
    for (const Balance b : {Balance{0.0f, -1.0f}, Balance{0.25f, -0.5f}, Balance{0.5f, 0.0f}, Balance{1.0f, 1.0f},
                            Balance{2.0f, 1.0f}})
        EXPECT_FLOAT_EQ(em0200::StruggleBalance(b.gauge), b.balance) << b.gauge;
}

class Em0200TearOff : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        // The mash slots are shared between tests. They must start out free, as one test below
        // expects its own two starts to get slots 0 and 1.
        cButtonMash::Reset();
        ObjCommandQueue::Clear();
        gRandom.SetSeed(0x227);
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
    }
    void TearDown() override
    {
        cButtonMash::Reset();
        ObjCommandQueue::Clear();
    }
    // The struggle of an action with the mash's level held at `score`
    // through its 180 frames; the frames it ran.
    int Struggle(int action, float score, int cap = 600)
    {
        boss->SetAction(cObj::kModeNormal, action, 0, 0);
        for (int f = 0; f < cap; ++f) {
            // The player is put back only if there is one and is never made here, so the same
            // helper serves the tests without a player.
            if (gPlayer != nullptr)
                gPlayer->Position() = gPlayer->centre = enemytest::At(0.0f, 40.0f, -10.0f);
            // Step 3 is the struggle, and flagWord then holds the boss's mash slot. The level is
            // written again before every frame, so it still stands at the given score when the
            // boss reads it.
            if (boss->IsAction(cObj::kModeNormal, action) && boss->step == 3)
                cButtonMash::SetSlotLevel(boss->ActionScratch.flagWord, score);
            cEm0200World::StepAll(*boss, 1);
            // No test of this fixture reads the player's commands, so they are dropped each frame
            // instead of piling up in the queue.
            if (gPlayer != nullptr)
                ObjCommandQueue::Drain(*gPlayer, [](cObj&, const ObjCommandQueue::cCommand&, void*) {}, nullptr);
            if (!boss->IsAction(cObj::kModeNormal, action))
                return f + 1;
        }
        return cap;
    }

    cEm0200World world;
    em0200* boss = nullptr;
};

TEST_F(Em0200TearOff, AGaugeOfOneHalfLeavesBothStruggleLayersAtZero)
{
    boss->SetAction(cObj::kModeNormal, Act::TearOffA, 0, 0);
    for (int f = 0; f < 100 && boss->step != 3; ++f)
        cEm0200World::StepAll(*boss, 1);
    ASSERT_EQ(boss->step, 3);
    ASSERT_NE(boss->bendLayer, nullptr);
    ASSERT_NE(boss->secondLayer, nullptr);
    struct Case {
        float gauge, first, second;
    };
    // bendWeight is the gauge. At 0.5 the balance is 0 and neither layer has weight; at 0.0 it is
    // -1, which goes to the first layer as 1; at 0.75 it is 0.5, which goes to the second.
    for (const Case c : {Case{0.5f, 0.0f, 0.0f}, Case{0.0f, 1.0f, 0.0f}, Case{0.75f, 0.0f, 0.5f}}) {
        boss->bendWeight = c.gauge;
        boss->StruggleFrame();
        EXPECT_FLOAT_EQ(boss->bendLayer->weight, c.first) << c.gauge;
        EXPECT_FLOAT_EQ(boss->secondLayer->weight, c.second) << c.gauge;
    }
}

// The struggle's effect rides the motion's second handle: the finishing
// motion ends it.
TEST_F(Em0200TearOff, TheStrugglesEffectEndsWithTheFinishingMotion)
{
    boss->SetAction(cObj::kModeNormal, Act::TearOffB, 0, 0);
    for (int f = 0; f < 100 && boss->step != 3; ++f)
        cEm0200World::StepAll(*boss, 1);
    ASSERT_EQ(boss->step, 3);
    EXPECT_EQ(boss->motionEffects.effectB.Count(), 1);
    // The cap of 300 frames outlasts the struggle's 180, so the loop ends by the step changing and
    // not by the cap.
    for (int f = 0; f < 300 && boss->step == 3; ++f)
        cEm0200World::StepAll(*boss, 1);
    ASSERT_EQ(boss->step, 4);
    // The boss has only just entered step 4 here. The effect is checked after one more frame, in
    // which that step has run.
    cEm0200World::StepAll(*boss, 1);
    EXPECT_EQ(boss->motionEffects.effectB.Count(), 0);
}

TEST_F(Em0200TearOff, AFullTearOffTakesArmAThenBAndEndsInTheCollapse)
{
    world.Player(enemytest::At(0.0f, 40.0f, -10.0f));
    Hw::cDebugCapture log;
    // The 2100 damage would leave 127900, so the bound of 110000 below allows for the tear-off's
    // own loss with room to spare.
    boss->hp = 130000;
    const int frames = Struggle(Act::TearOffA, 2.1f);
    EXPECT_GT(frames, 180) << "the struggle lasts its 180 frames";
    EXPECT_LT(frames, 600);
    EXPECT_NE(log.Text().find("[em0200] tear-off A score 2.1 damage 2100"), std::string::npos) << log.Text();
    EXPECT_EQ(boss->armGoneA, 1);
    EXPECT_EQ(boss->armGoneB, 0);
    EXPECT_GE(boss->hp, 110000);
    EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, Act::Recover, 0, 5)) << boss->action;
    EXPECT_EQ(boss->strugglePropsAsked, 3);
    for (std::size_t i = 0; i < em0200::kStruggleSlots; ++i)
        EXPECT_EQ(boss->struggleProps[i].Get(), nullptr) << "the props' slots empty at step 4";

    // The hit points are set by hand for the second tear-off: 1000 damage leaves 64000, above the
    // bound of 60000. The same log capture serves both, as their lines differ by the arm's letter.
    boss->hp = 65000;
    Struggle(Act::TearOffLastB, 0.4f);
    EXPECT_NE(log.Text().find("[em0200] tear-off B score 0.4 damage 1000"), std::string::npos) << log.Text();
    EXPECT_EQ(boss->armGoneB, 1);
    EXPECT_GE(boss->hp, 60000);
    // With both arms gone the boss goes to the collapse, where the first tear-off went to Recover.
    EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, Act::CollapseStart, 0, 1)) << boss->action;
}

TEST_F(Em0200TearOff, WithoutAFreeMashSlotTheScoreReadsOneAndWithoutAPlayerTheStruggleStillEnds)
{
    // Both slots busy: the start leaves -1.
    ASSERT_EQ(cButtonMash::Start(600, 0, 2, 10), 0);
    // These two starts take both slots, so the boss's own start inside Struggle finds none free.
    ASSERT_EQ(cButtonMash::Start(600, 0, 2, 10), 1);
    Hw::cDebugCapture log;
    boss->hp = 150000;
    // The level of 3.0 has no slot to go to. The score is logged as 1.0 all the same, which gives
    // the least damage of 1000.
    const int frames = Struggle(Act::TearOffB, 3.0f);
    EXPECT_LT(frames, 600) << "the action did not stay in step 5";
    EXPECT_EQ(boss->ActionScratch.flagWord, -1);
    EXPECT_NE(log.Text().find("tear-off B score 1.0 damage 1000"), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("tear-off ended without a player"), std::string::npos);
    EXPECT_EQ(boss->strugglePropsAsked, 0) << "no props without a player";
    EXPECT_EQ(boss->armGoneB, 1);
    EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, Act::Recover, 0, 5)) << boss->action;
}

} // namespace

namespace {

using Act = em0200::Act;

// ---- the wrist phase

std::uint32_t gPhaseHeld = 0;
// Stands in for the pad: the boss reads the held buttons through padHeldSource, and a test chooses
// them by setting gPhaseHeld.
std::uint32_t PhaseHeld()
{
    return gPhaseHeld;
}

// Takes over the platform, the player helpers and the difficulty parameter. Only the fixture is
// inherited, not its tests, so this suite needs an INSTANTIATE of its own at the end.
class Em0200Wrist : public Em0200Phases {
protected:
    void SetUp() override
    {
        Em0200Phases::SetUp();
        gPhaseHeld = 0;
        em0200::padHeldSource = &PhaseHeld;
    }
    void TearDown() override
    {
        em0200::padHeldSource = nullptr;
        Em0200Phases::TearDown();
    }
    // The player at a point of the A hand's frame (bone 10), placed again
    // each frame as the hand moves.
    void PlayerInHand(float x, float y, float z)
    {
        // PlayerOn comes first for the player and its ground object; the position it writes is
        // then replaced.
        cGameObj* p = PlayerOn();
        const cModelNode* hand = boss->GetBone(10);
        ASSERT_NE(hand, nullptr);
        const D3DXMATRIX& m = hand->world;
        // The point is multiplied as a row vector, with the translation in the matrix's fourth
        // row, so (0, 0, 0) gives the bone's origin. The matrix is the one left by the previous
        // frame, since the player is placed before the boss steps.
        p->Position() = p->centre =
            D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31 + m._41, x * m._12 + y * m._22 + z * m._32 + m._42,
                        x * m._13 + y * m._23 + z * m._33 + m._43, 1.0f);
    }
    // Frames of an action with the player held at the hand point; each
    // frame's boss afterwards through `each`.
    template <class F>
    void Hold(int action, float x, float y, float z, int frames, F each)
    {
        Start(action);
        // Ends early when the boss leaves the action, but `each` still runs for the frame on which
        // it left.
        for (int f = 0; f < frames && boss->IsAction(cObj::kModeNormal, action); ++f) {
            PlayerInHand(x, y, z);
            cEm0200World::StepAll(*boss, 1);
            const PhaseCommands p = DrainPhase(gPlayer);
            player.insert(player.end(), p.begin(), p.end());
            each(f);
        }
    }
};

TEST(Em0200WristSectors, TheWispsSectorFollowsTheAngleInTheHandsFrameMirroredOnB)
{
    struct Case {
        float x, z;
        int a, b;
    };
    // On side A the sectors run 0 at -x, 1 at -z, 2 at +x and 3 at +z. Side B swaps 0 and 2 and
    // keeps the other two. The diagonal (-1, -1), between sectors 0 and 1, belongs to 0.
    for (const Case c : {Case{-1.0f, 0.0f, 0, 2}, Case{0.0f, -1.0f, 1, 1}, Case{1.0f, 0.0f, 2, 0},
                         Case{0.0f, 1.0f, 3, 3}, Case{-1.0f, -1.0f, 0, 2}})
        EXPECT_EQ(em0200::WispSector(c.x, c.z, 0), c.a) << c.x << " " << c.z;
    for (const Case c : {Case{-1.0f, 0.0f, 0, 2}, Case{1.0f, 0.0f, 2, 0}, Case{0.0f, 1.0f, 3, 3}})
        EXPECT_EQ(em0200::WispSector(c.x, c.z, 1), c.b) << c.x << " " << c.z;
}

TEST_P(Em0200Wrist, WispsComeEvery180FramesOnTheHarderSettingsElse360AndNoPullOrRocksNearTheHand)
{
    std::vector<int> at;
    int last = boss->pairsSpawned;
    // With the longest gap of 360 frames, 800 frames have room for two spawns and so for at least
    // one gap. Only the gaps are checked, not the frame of the first spawn.
    Hold(Act::WristHoldA, 0.0f, 0.0f, 0.0f, 800, [&](int f) {
        if (boss->pairsSpawned != last)
            at.push_back(f);
        last = boss->pairsSpawned;
        EXPECT_EQ(boss->ActionScratch.timer2, 0.0f) << "no rock timer within 15 units";
    });
    ASSERT_TRUE(boss->IsAction(cObj::kModeNormal, Act::WristHoldA)) << "the player on the hand stays";
    ASSERT_GE(at.size(), 2u);
    const int gap = GetParam() >= 2 ? 180 : 360;
    for (std::size_t i = 1; i < at.size(); ++i)
        EXPECT_EQ(at[i] - at[i - 1], gap);
    EXPECT_EQ(boss->rocksThrown, 0);
    EXPECT_EQ(boss->wristOpenA, 1);
    EXPECT_EQ(boss->stateTag, 28);
}

TEST_P(Em0200Wrist, RocksComeEvery60To120FramesOnTheHarderSettingsElse120To180)
{
    std::vector<float> waits;
    float before = 0.0f;
    // A height of 20 is beyond the 15 units within which no rocks come, yet below the height at
    // which the player is thrown off, so the hold goes on.
    Hold(Act::WristHoldA, 0.0f, 20.0f, 0.0f, 900, [&](int) {
        // The timer counts down between rocks, so a rise means a new wait was just drawn. As
        // before starts at 0, the first draw is caught too.
        if (boss->ActionScratch.timer2 > before)
            waits.push_back(boss->ActionScratch.timer2);
        before = boss->ActionScratch.timer2;
    });
    ASSERT_TRUE(boss->IsAction(cObj::kModeNormal, Act::WristHoldA));
    // Even the longest waits, 180 frames, fit five times into the 900 frames run.
    ASSERT_GE(waits.size(), 4u);
    const float low = GetParam() >= 2 ? 60.0f : 120.0f;
    for (float w : waits) {
        EXPECT_GE(w, low);
        EXPECT_LE(w, low + 60.0f);
    }
}

TEST_P(Em0200Wrist, APlayerOffTheHandsAxisIsThrownWith500Damage)
{
    struct Case {
        float x, y;
        bool thrown;
    };
    // The pairs stand close on both sides of the limits: sideways 49 stays and 51 is thrown,
    // upwards 29 stays and 31 is thrown. Downwards there is far more room, with -101 the case that
    // is thrown.
    for (const Case c : {Case{49.0f, 0.0f, false}, Case{51.0f, 0.0f, true}, Case{0.0f, 31.0f, true},
                         Case{0.0f, -101.0f, true}, Case{0.0f, 29.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
        player.clear();
        Hold(Act::WristHoldA, c.x, c.y, 0.0f, 3, [](int) {});
        EXPECT_EQ(HasPhaseCommand(player, kPlayerThrowByEnemy, 0), c.thrown);
        if (c.thrown)
            EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, Act::Recover, 0, 0)) << boss->action;
        else
            EXPECT_TRUE(boss->IsAction(cObj::kModeNormal, Act::WristHoldA));
    }
}

TEST_P(Em0200Wrist, HoldingBothPadBitsAtFlagA2KeepsThePlayerInTheGrab)
{
    struct Case {
        std::uint32_t held;
        bool kept;
    };
    // Both bits must be held together; 0x4000 alone counts the same as nothing held.
    for (const Case c : {Case{0x4000u | 0x800u, true}, Case{0x4000u, false}, Case{0u, false}}) {
        SCOPED_TRACE(c.held);
        gPhaseHeld = c.held;
        player.clear();
        boss->actionOffers = 0;
        // The 25 frames cover both the counter prompt and the check of the pad, so one run shows
        // whether the player was kept and that the prompt came.
        Hold(Act::WristGrabA, 0.0f, 0.0f, 0.0f, 25, [](int) {});
        EXPECT_EQ(boss->IsAction(cObj::kModeNormal, Act::WristGrabA), c.kept) << boss->action;
        EXPECT_EQ(HasPhaseCommand(player, kPlayerThrowByEnemy, 0), !c.kept);
        EXPECT_GT(boss->actionOffers, 0) << "the grab counter on flag A 4";
        EXPECT_EQ(boss->actionPrompt, em0200::kPromptGrabCounter);
    }
}

TEST_P(Em0200Wrist, TheShakeThrowsThePlayerAndLeavesTheArmAQuarterOfItsMaximum)
{
    em0200Arm* arm = boss->Arm(0);
    ASSERT_NE(arm, nullptr);
    // A value unrelated to the maximum, so the last check shows that the shake sets the hit points
    // from maxHp and does not take them off what was left.
    arm->hp = 12345;
    Hold(Act::WristShakeA, 0.0f, 0.0f, 0.0f, 60, [](int) {});
    EXPECT_TRUE(boss->IsActionStepParam(cObj::kModeNormal, Act::Recover, 0, 3)) << boss->action;
    // The shake's throw carries the value 1, where the throws of the other actions tested here
    // carry 0.
    EXPECT_TRUE(HasPhaseCommand(player, kPlayerThrowByEnemy, 1));
    EXPECT_EQ(arm->hp, arm->maxHp / 4);
}

TEST_P(Em0200Wrist, TheArmLaidDownOpensItsWristAndGoesOnToItsHoldLoopMirroredOnB)
{
    // Both sides run on the same boss, one after the other, so side B starts from the state side A
    // left behind.
    for (int side = 0; side < 2; ++side) {
        const int first = side == 0 ? Act::WristDownA : Act::WristDownB;
        const int hold = side == 0 ? Act::WristHoldA : Act::WristHoldB;
        Start(first);
        PlayerOn();
        cEm0200World::StepAll(*boss, 1);
        EXPECT_EQ(side == 0 ? boss->wristOpenA : boss->wristOpenB, 1);
        EXPECT_EQ(boss->stateTag, side == 0 ? 28 : 30);
        EXPECT_EQ(boss->collisionSet, side == 0 ? 1 : 2);
        EXPECT_EQ((boss->motion.GetPlayFlags() & 2u) != 0, side == 1);
        // Weak point slots 2 and 3 are the wrists of A and B. The first frame of the action must
        // already have made the wrist targetable.
        em020c* wrist = boss->WeakPoint(side == 0 ? 2 : 3);
        ASSERT_NE(wrist, nullptr);
        EXPECT_NE(wrist->flags.load() & cObj::kFlagTargetable, 0u);
        const int frames = Run(first, 100);
        EXPECT_LT(frames, 100);
        EXPECT_TRUE(boss->IsAction(cObj::kModeNormal, hold)) << boss->action;
    }
}

// The wrist tests change their expected timing at 2, so 0 covers the long waits, and 2 and 4 the
// short ones.
INSTANTIATE_TEST_SUITE_P(Difficulty, Em0200Wrist, ::testing::Values(0, 2, 4));

} // namespace
