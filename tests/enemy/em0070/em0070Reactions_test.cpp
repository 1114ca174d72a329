// The em0070's stun and reactions and what other objects ask of it: the
// stun held 240 frames, the finisher hold's pay-out at the recovery, the
// flinch by side and a killed body's fall after 15 frames, the heavy hits'
// way back into the stun; the catch and target tests, the commands, the
// queued forced death, and a disable in a scripted scene.

#include "enemy/em0070/Em0070World.h"

#include "demodata/DemoEm0070.h"
#include "hw/app/GameFlags.h"
#include "camera/CameraObjectRequests.h"
#include "enemy/OneKillReport.h"
#include "model/cMotion.h"
#include "StubPlayerView.h"
#include "obj/SlowMotionManager.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using em0070test::At;
using em0070test::cEm0070World;

class Em0070ReactionsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packReady); }

    em0070* InAction(std::int32_t action, std::int32_t step = 0, std::int32_t parameter = 0)
    {
        em0070* e = world.Enemy(em0070::kFirstId);
        if (e == nullptr || world.Player(At(0, 0, 30)) == nullptr)
            return nullptr;
        e->SetAction(cObj::kModeNormal, action, step, parameter);
        e->MeasurePlayer();
        return e;
    }

    cEm0070World world;
};

// Without further hits the stun's loop lasts at least the 240 frames its
// first motion holds it at, counted down by the body's own frame.
TEST_F(Em0070ReactionsTest, TheStunIsHeldTwoHundredFortyFrames)
{
    for (const int parameter : {0, 1, 2}) {
        SCOPED_TRACE(parameter);
        em0070* e = InAction(37, 0, parameter);
        ASSERT_NE(e, nullptr);
        e->stunTimer = 10.0f;
        int frames = 0;
        while (e->action == 37 && e->step < 4 && frames < 1000) {
            cEm0070World::Frames(*e, 1);
            ++frames;
        }
        EXPECT_GE(frames, 240);
        EXPECT_LT(frames, 300);
        EXPECT_EQ(e->step, 4) << "the recovery next";
        while (e->action == 37 && frames < 1000) {
            cEm0070World::Frames(*e, 1);
            ++frames;
        }
        EXPECT_NE(e->action, 37);
        e->Retire();
    }
}

TEST_F(Em0070ReactionsTest, TheRecoveryPaysOutTheFinisherHoldAndTheSecondEndsTheOffers)
{
    struct Case {
        const char* name;
        int hp, stunCount, offerAgain;
        int hpAfter, stunCountAfter, offerAllowedAfter;
        float thresholdAfter;
    };
    const Case cases[] = {
        {"held, first recovery", 1, 0, 1, 5000, 1, 1, 200.0f},
        {"held, second recovery", 1, 1, 1, 5000, 2, 0, 200.0f},
        {"held, second, offers kept", 1, 1, 0, 5000, 2, 1, 200.0f},
        {"not held", 300, 1, 1, 300, 1, 1, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = InAction(37, 4);
        ASSERT_NE(e, nullptr);
        e->hp = c.hp;
        e->stunCount = c.stunCount;
        e->offerAgain = c.offerAgain;
        e->offerAllowed = 1;
        e->stunThreshold = 50.0f;
        e->stunMeter = 30.0f;
        e->RunAction();
        EXPECT_EQ(e->hp, c.hpAfter);
        EXPECT_EQ(e->stunCount, c.stunCountAfter);
        EXPECT_EQ(e->offerAllowed, c.offerAllowedAfter);
        EXPECT_EQ(e->stunThreshold, c.thresholdAfter);
        EXPECT_EQ(e->stunMeter, c.hp <= 1 ? 0.0f : 30.0f);
        e->Retire();
    }
}

TEST(Em0070Rules, TheFlinchFollowsTheHitsSide)
{
    constexpr float kPi = 3.1415927f;
    struct Case {
        float yawAbs, yawRel;
        int motion;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0x113},          {kPi / 4.0f, kPi / 4.0f, 0x113}, {kPi / 4.0f, -kPi / 4.0f, 0x113},
        {1.0f, 1.0f, 0x115},          {1.0f, -1.0f, 0x116},            {2.5f, 2.5f, 0x114},
        {2.5f, -2.5f, 0x114},         {2.0f, -2.0f, 0x116},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.yawAbs << " " << c.yawRel);
        EXPECT_EQ(em0070::FlinchMotion(c.yawAbs, c.yawRel), c.motion);
    }
}

// The flinch's 30-frame motion: a living body goes back to idle (or the
// stun) at its end, a killed one falls into the death after 15 frames.
TEST_F(Em0070ReactionsTest, AFlinchOnAKilledBodyDiesAfterFifteenFrames)
{
    struct Case {
        const char* name;
        int hp;
        float stun;
        int next, minFrames, maxFrames;
    };
    const Case cases[] = {
        {"killed", 0, 0.0f, 49, 15, 15},
        {"alive", 100, 0.0f, 5, 29, 31},
        {"stunned", 100, 40.0f, 37, 29, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = InAction(38);
        ASSERT_NE(e, nullptr);
        e->hp = c.hp;
        int frames = 0;
        while (e->action == 38 && frames < 100) {
            e->stunTimer = c.stun;
            e->RunAction();
            ++frames;
        }
        EXPECT_EQ(e->action, c.next);
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        e->Retire();
    }
}

TEST_F(Em0070ReactionsTest, TheHeavyHitsGoBackIntoTheLoopOrTheRecovery)
{
    struct Case {
        const char* name;
        int action;
        float stun;
        int step;
        float stunAfter;
    };
    const Case cases[] = {
        {"into the stun, time left", 39, 100.0f, 2, 100.0f},
        {"into the stun, 2 frames left", 39, 2.0f, 4, 0.0f},
        {"while stunned, time left", 43, 50.0f, 2, 50.0f},
        {"while stunned, 1 frame left", 43, 1.0f, 4, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = InAction(c.action);
        ASSERT_NE(e, nullptr);
        int frames = 0;
        while (e->action == c.action && frames < 100) {
            e->stunTimer = c.stun;
            e->RunAction();
            ++frames;
        }
        EXPECT_EQ(e->action, 37);
        EXPECT_EQ(e->step, c.step);
        EXPECT_EQ(e->stunTimer, c.stunAfter);
        e->Retire();
    }
}

TEST_F(Em0070ReactionsTest, TheCatchAndTargetTestsAndTheCommands)
{
    em0070* e = InAction(em0070::kDefaultAction);
    ASSERT_NE(e, nullptr);
    SlowMotionManager::EndPlayerSlow();
    ASSERT_EQ(SlowMotionManager::IsRunning(), 0);
    EXPECT_EQ(e->IsTargetable(), 1);
    EXPECT_EQ(e->CanBeCaught(), 0) << "no slow motion";
    EXPECT_EQ(e->IsCaughtFromAfar(), 1);
    SlowMotionManager::StartPlayerSlow(1);
    ASSERT_NE(SlowMotionManager::IsRunning(), 0);
    EXPECT_EQ(e->CanBeCaught(), 1);
    e->statusActive = 1;
    EXPECT_EQ(e->CanBeCaught(), 0) << "a status effect runs";
    e->statusActive = 0;
    e->halfHpLocked = 1;
    EXPECT_EQ(e->IsTargetable(), 0) << "locked at half";
    e->halfHpLocked = 0;
    e->hp = 0;
    EXPECT_EQ(e->IsTargetable(), 0);
    EXPECT_EQ(e->CanBeCaught(), 0);
    EXPECT_EQ(e->IsCaughtFromAfar(), 0);
    SlowMotionManager::EndPlayerSlow();
    e->hp = 100;

    e->SetAction(cObj::kModeNormal, 15, 3, 7);
    e->OnCommand(1);
    EXPECT_EQ(e->action, 15);
    EXPECT_EQ(e->step, 3);
    EXPECT_EQ(e->parameter, 7);
    e->OnCommand(0);
    EXPECT_EQ(e->action, em0070::kDefaultAction);
    EXPECT_EQ(e->OnCaught(), 1);
    EXPECT_EQ(e->action, 42);

    e->thirdHpArmour = 1;
    e->commandDone = 1;
    e->BeginAction31();
    EXPECT_EQ(e->action, 31);
    EXPECT_EQ(e->thirdHpArmour, 0);
    EXPECT_EQ(e->commandDone, 0);
    e->ReturnToIdle();
    EXPECT_EQ(e->action, em0070::kDefaultAction);
}

// The stage gimmick's forced death lands at the enemy's next Update, and
// only on an em0070.
TEST_F(Em0070ReactionsTest, TheQueuedForcedDeathLandsAtTheNextUpdate)
{
    em0070* e = InAction(em0070::kDefaultAction);
    ASSERT_NE(e, nullptr);
    em0070::QueueForceAction48(e);
    em0070::QueueForceAction48(gPlayer);
    EXPECT_EQ(e->forceAction48, 0) << "not before its update";
    e->ApplyQueuedCommands();
    EXPECT_EQ(e->forceAction48, 1);
    std::fill(std::begin(e->enteredActions), std::end(e->enteredActions), 0u);
    e->RunAction();
    // 48 is not built yet: entered, it stands in idle.
    EXPECT_NE(e->enteredActions[1] & (1u << 16), 0u) << "action 48 entered";
}

// A disable in a scripted scene resets the sequence at once (its flags
// go); elsewhere it keeps playing.
TEST_F(Em0070ReactionsTest, ADisableInAScriptedSceneStopsItsSequenceAtOnce)
{
    for (const bool scene : {false, true}) {
        SCOPED_TRACE(scene);
        em0070* e = InAction(15);
        ASSERT_NE(e, nullptr);
        e->RunAction();
        e->RunAction();
        ASSERT_NE(e->motion.seq.TestFlagA(demodata::kEm0070SeqMarkFlag), 0);
        GameFlags::ClearWords(2, 1);
        if (scene)
            GameFlags::SetBits(2, 0x40000000u);
        e->SetDisabled(1);
        EXPECT_NE(e->flags.load() & cObj::kFlagDisabled, 0u);
        EXPECT_EQ(e->motion.seq.TestFlagA(demodata::kEm0070SeqMarkFlag) != 0, !scene);
        e->SetDisabled(0);
        EXPECT_EQ(e->flags.load() & cObj::kFlagDisabled, 0u);
        GameFlags::ClearWords(2, 1);
        e->Retire();
    }
}


// The death by parameter: the frame the defeat's step 2 (the rewards) comes
// (the 40th for the ordinary one),
// and the frames to the retire after it; the rewards drop once; a thrown
// body is bright.
TEST_F(Em0070ReactionsTest, TheDeathWaitsDropsOnceAndRetiresByItsParameter)
{
    struct Case {
        const char* name;
        int parameter, thrown;
        int rewardsAt, retireAfter;
        bool offAtOnce;
        float brightness;
    };
    const Case cases[] = {
        {"ordinary: the glow's 40 frames", 0, 0, 39, 180, false, 1.0f},
        {"quiet: off at once, 360 later", 2, 0, 0, 360, true, 1.0f},
        {"quiet, short", 3, 0, 0, 121, true, 1.0f},
        {"with effect 118", 4, 0, 0, 180, false, 1.0f},
        {"thrown, quiet: bright", 3, 1, 0, 121, true, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = InAction(49, 0, c.parameter);
        ASSERT_NE(e, nullptr);
        e->deathByThrow = c.thrown;
        e->currencyDropped = 0;
        int frame = 0, rewardsAt = -1;
        bool offAtOnce = false;
        e->Activate();
        while (!e->IsRetired() && frame < 1000) {
            e->RunAction();
            if (frame == 0)
                offAtOnce = e->IsActive() == 0;
            if (rewardsAt < 0 && e->step == 3)
                rewardsAt = frame;
            if (rewardsAt >= 0) {
                EXPECT_EQ(e->currencyDropped, 1u) << frame;
            }
            ++frame;
        }
        EXPECT_TRUE(e->IsRetired());
        EXPECT_EQ(rewardsAt, c.rewardsAt);
        EXPECT_EQ(frame - 1 - rewardsAt, c.retireAfter);
        EXPECT_EQ(offAtOnce, c.offAtOnce);
        EXPECT_EQ(e->brightness, c.brightness);
        EXPECT_EQ(e->hp, 0);
        EXPECT_EQ(e->targetCounted, 0);
    }
}

// The scripted death gives no rewards and ends quietly; the removal
// retires after 121 frames without them.
TEST_F(Em0070ReactionsTest, TheScriptedDeathAndTheRemovalDropNothing)
{
    for (const int action : {48, 50}) {
        SCOPED_TRACE(action);
        em0070* e = InAction(action);
        ASSERT_NE(e, nullptr);
        int frame = 0;
        bool quiet = false;
        while (!e->IsRetired() && frame < 1000) {
            e->RunAction();
            if (e->action == 49 && e->parameter == 2)
                quiet = true;
            ++frame;
        }
        EXPECT_TRUE(e->IsRetired());
        EXPECT_EQ(e->noCurrencyDrop != 0 || action == 50, true);
        EXPECT_EQ(e->itemDropped != 0 || action == 50, true);
        if (action == 48) {
            EXPECT_TRUE(quiet) << "into the quiet death";
        } else {
            EXPECT_EQ(frame, 121);
            EXPECT_EQ(e->currencyDropped, 0u);
        }
    }
}


// The room scripts' calls reach the body itself: two em0070 of one set keep
// their own words; the second stage is the scripted finish (67, parameter
// 1 once the final stage is broken).
TEST_F(Em0070ReactionsTest, TheRoomCallsRunOnTheBodyItself)
{
    em0070* a = InAction(em0070::kDefaultAction);
    em0070* b = world.Enemy(em0070::kFirstId);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->thirdHpArmour = 1;
    a->BeginAction31();
    EXPECT_EQ(a->action, 31);
    EXPECT_EQ(a->thirdHpArmour, 0);
    a->thirdHpReached = 1;
    EXPECT_EQ(b->thirdHpReached, 0) << "its own word";
    a->ReturnToIdle();
    EXPECT_EQ(a->action, em0070::kDefaultAction);
    b->BreakAllArmour();
    EXPECT_EQ(b->pieceDamage & 0x78000000u, 0x78000000u) << "all four stages";
    EXPECT_EQ(a->pieceDamage, 0u);

    a->StripArmourA();
    EXPECT_EQ(a->pieceDamage & em0070::kAllPieces, em0070::kAllPieces);
    EXPECT_EQ(a->StartDamage() & 0x80000004u, 0x80000004u);
    a->StripArmourKeepHead();
    EXPECT_EQ(a->StartDamage() & 0xc0000004u, 0u);
    a->finishDone = 1;
    a->BeginScriptedFinish();
    EXPECT_EQ(a->action, 67);
    EXPECT_EQ(a->parameter, 1);
    EXPECT_EQ(a->finishDone, 0);
    b->BeginScriptedFinish();
    EXPECT_EQ(b->parameter, 0) << "the final stage still on";
}


// Accessory 7 fills the rage meter and cuts a running rage to at most 2
// frames (em0090 holds its own at 2 at least); the rage begins only where
// an action allows it.
TEST_F(Em0070ReactionsTest, AccessorySevenCutsTheRageToTwoFramesAtMost)
{
    em0070* e = InAction(em0070::kDefaultAction);
    ASSERT_NE(e, nullptr);
    WeaponSetState& sets = gGameProgress.weaponSets;
    const WeaponSetState saved = sets;
    sets.SetAccessoryOwned(cEnemyObj::kTimedAccessory);
    sets.EquipAccessory(0, cEnemyObj::kTimedAccessory);
    e->timeScale = 1.0f;
    e->timedStateEnable = 1;
    e->UpdateTimedState();
    EXPECT_EQ(e->timedStateActive, 0u) << "no action allowed it";
    EXPECT_EQ(e->damageTotal, 99999.0f);
    e->moveMode = 1;
    e->UpdateTimedState();
    ASSERT_NE(e->timedStateActive, 0u);
    e->UpdateTimedState();
    EXPECT_LE(e->timedStateLength, 2.0f) << "cut in its first frame";
    int frames = 0;
    while (e->timedStateActive != 0 && frames < 700) {
        e->UpdateTimedState();
        ++frames;
    }
    EXPECT_EQ(frames, 2) << "then 2 frames left";
    // The kit's step (em0090's) keeps an accessory's state at 2 frames at
    // least; em0070's own step above cuts it to 2 at most.
    ASSERT_NE(e->BeginTimedState(600), 0);
    bool accessory = false;
    for (int n = 0; n < 10; ++n)
        e->StepTimedState(false, accessory);
    EXPECT_TRUE(accessory);
    EXPECT_NE(e->timedStateActive, 0u);
    EXPECT_EQ(e->timedStateLength, 590.0f);
    e->timedStateLength = 1.0f;
    e->StepTimedState(false, accessory);
    EXPECT_EQ(e->timedStateLength, 2.0f);
    EXPECT_NE(e->timedStateActive, 0u) << "held at 2";
    e->EndTimedState();
    sets = saved;
    e->damageTotal = 1000.0f;
    e->UpdateTimedState();
    ASSERT_NE(e->timedStateActive, 0u) << "a full meter and moveMode";
    frames = 0;
    while (e->timedStateActive != 0 && frames < 700) {
        e->UpdateTimedState();
        ++frames;
    }
    EXPECT_EQ(frames, 600);
}

// A stunned body held at 1 hit point offers the finisher alone near the
// player; em0073, a second family member near, or a body not stunned get
// none.
TEST_F(Em0070ReactionsTest, TheFinisherIsOfferedToALoneStunnedBodyAtOneHitPoint)
{
    struct Case {
        const char* name;
        std::uint32_t id;
        int hp;
        float stun;
        int offered;
    };
    const Case cases[] = {
        {"held and stunned", em0070::kFirstId, 1, 100.0f, 1},
        {"not stunned", em0070::kFirstId, 1, 0.0f, 0},
        {"2 hit points", em0070::kFirstId, 2, 100.0f, 0},
        {"em0073", em0070::kEm0073, 1, 100.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = world.Enemy(c.id);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(world.Player(At(0, 0, 3)), nullptr);
        e->Activate();
        e->hp = c.hp;
        e->stunTimer = c.stun;
        e->offerPosted = 0;
        e->UpdateFinisherOffer();
        EXPECT_EQ(e->offerPosted, c.offered);
        e->Retire();
    }
}


// The kneeling and signalling set-ups post their own prompts in place of
// the finisher (the player's tests take their acceptance); a frame's
// noOffer posts nothing.
TEST_F(Em0070ReactionsTest, TheKneelingAndSignallingSetUpsOfferTheirOwnPrompts)
{
    struct Case {
        const char* name;
        std::uint32_t startMode;
        int kneel;
        int noOffer;
        int posted;
    };
    const Case cases[] = {
        {"kneeling", 0, 1, 0, 1},
        {"signalling", 5, 0, 0, 1},
        {"no offer this frame", 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = world.Enemy(em0070::kFirstId, c.startMode);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(world.Player(At(0, 0, 3)), nullptr);
        e->Activate();
        e->kneelMode = c.kneel;
        e->noOffer = c.noOffer;
        e->hp = 1;
        e->stunTimer = 100.0f;
        e->offerPosted = 0;
        e->UpdateFinisherOffer();
        EXPECT_EQ(e->offerPosted, c.posted);
        e->Retire();
    }
}

// The knock-away's body strikes (flag A2 from frame 5): a body the
// collision held to less than half its root move slams (step 2) with no
// wall behind; one that moved its whole way does not.
TEST_F(Em0070ReactionsTest, AKnockAwayStoppedShortSlams)
{
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held);
        em0070* e = InAction(40);
        ASSERT_NE(e, nullptr);
        e->hitYaw = 0.0f;
        e->timeScale = 1.0f;
        for (int i = 0; i < 8; ++i)
            e->RunAction();
        ASSERT_EQ(e->step, 1);
        ASSERT_NE(e->motion.seq.TestFlagA(2), 0);
        ASSERT_GT(e->actionTimer, 0.0f) << "the root moved it";
        if (held)
            e->Position() = e->actionPoint;
        e->RunAction();
        EXPECT_EQ(e->step, held ? 3 : 1) << "the slam plays in the same frame";
        e->Retire();
    }
}

// Sixty frames of sliding do 600 damage on landing, which hands to the
// knock-away's step 4; that step stands up after its 360-frame bound, or
// dies there with no hit points left.
TEST_F(Em0070ReactionsTest, SixtySlideFramesDoSixHundredAndTheStrandedStepIsBounded)
{
    for (const int hp : {5000, 600, 1200}) {
        SCOPED_TRACE(hp);
        em0070* e = InAction(41);
        ASSERT_NE(e, nullptr);
        e->hp = hp;
        e->timeScale = 1.0f;
        e->groundFlag = 0;
        for (int i = 0; i < 61; ++i)
            e->RunAction();
        EXPECT_EQ(e->actionTimer, 600.0f);
        em0070* reference = world.Enemy(em0070::kFirstId);
        ASSERT_NE(reference, nullptr);
        reference->hp = hp;
        reference->ApplyDamage(600, 0, 0);
        e->groundFlag = 1;
        e->RunAction();
        EXPECT_EQ(e->hp, reference->hp) << "600 as the kit's damage counts it";
        EXPECT_LT(e->hp, hp);
        EXPECT_EQ(e->action, 40);
        EXPECT_EQ(e->step, 4);
        // The landing frame ran the first of the bound's frames.
        int frames = 1;
        while (e->action == 40 && frames < 1000) {
            e->RunAction();
            ++frames;
        }
        EXPECT_EQ(frames, 360);
        EXPECT_EQ(e->action, e->hp > 0 ? em0070::kDefaultAction : 49);
        e->Retire();
        reference->Retire();
    }
}

// Caught, the body turns to the player and slides into place 1.5 in front
// of it, then leaves for idle.
TEST_F(Em0070ReactionsTest, ACaughtBodySlidesInFrontOfThePlayer)
{
    em0070* e = InAction(em0070::kDefaultAction);
    ASSERT_NE(e, nullptr);
    gPlayer->Position() = At(4, 0, 4);
    D3DXMATRIX still;
    D3DXMatrixIdentity(&still);
    gPlayer->SetRotationMatrix(still);
    gPlayer->UpdateMatrices();
    e->timeScale = 1.0f;
    ASSERT_EQ(e->OnCaught(), 1);
    int frames = 0;
    while (e->action == 42 && frames < 200) {
        e->RunAction();
        ++frames;
    }
    EXPECT_EQ(e->action, em0070::kDefaultAction);
    const D3DXVECTOR4 d = e->Position() - At(4, 0, 5.5f);
    EXPECT_LT(std::sqrt(d.x * d.x + d.z * d.z), 0.2f);
}


// The grab's reach by the player's side and height; exactly 90 degrees off
// the facing counts as behind. A reach whose window catches nothing plays
// its first motion alone and goes back to idle.
TEST_F(Em0070ReactionsTest, TheGrabReachesByThePlayersSideAndMissesBackToIdle)
{
    struct Case {
        const char* name;
        D3DXVECTOR4 player;
        int kind;
    };
    const Case cases[] = {
        {"in front", At(0, 0, 2), 0},          {"behind", At(0, 0, -2), 1},
        {"exactly 90 degrees", At(2, 0, 0), 1}, {"in front, above", At(0, 3, 2), 2},
        {"behind, above", At(0, 3, -2), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        em0070* e = InAction(21);
        ASSERT_NE(e, nullptr);
        e->Angles().y = 0.0f;
        gPlayer->Position() = c.player;
        e->MeasurePlayer();
        EXPECT_EQ(e->GrabKind(), c.kind);
        e->RunAction();
        EXPECT_EQ(e->parameter, c.kind);
        int frames = 0;
        while (e->action == 21 && frames < 200) {
            e->RunAction();
            ++frames;
        }
        EXPECT_EQ(e->action, em0070::kDefaultAction) << "no catch";
        EXPECT_LT(frames, 40) << "only the first motion";
        e->Retire();
    }
}

// The hold's place: the passes try 10 x 7 x 3 x 8 and then 9 x 12 x 5 x 8
// candidates and stop at the first free one; with none the body stays.
TEST(Em0070Rules, TheHoldSpotSearchTriesItsTwoPassesAndStopsAtTheFirstFree)
{
    D3DXMATRIX upright;
    D3DXMatrixIdentity(&upright);
    const D3DXVECTOR4 centre(0.0f, 5.0f, 0.0f, 1.0f);
    const auto never = [](const D3DXVECTOR4&, const D3DXVECTOR4&, const D3DXVECTOR4&) { return false; };
    const em0070::cHoldSpot none = em0070::SearchHoldSpot(centre, upright, 0.0f, never);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.tries, 10 * 7 * 3 * 8 + 9 * 12 * 5 * 8);

    int calls = 0;
    const auto third = [&](const D3DXVECTOR4&, const D3DXVECTOR4&, const D3DXVECTOR4&) { return ++calls == 3; };
    const em0070::cHoldSpot first = em0070::SearchHoldSpot(centre, upright, 0.0f, third);
    EXPECT_TRUE(first.found);
    EXPECT_EQ(first.tries, 3);
    EXPECT_EQ(first.yaw, 0.0f) << "a = 0, e = 0, f = 0, z negated";

    // Free only once the second pass's first angle (5 degrees) comes.
    const auto second = [](const D3DXVECTOR4& c, const D3DXVECTOR4& far, const D3DXVECTOR4&) {
        const float yaw = std::atan2(far.x - c.x, far.z - c.z);
        return std::fabs(std::fabs(yaw) - 0.0872665f) < 1e-4f;
    };
    const em0070::cHoldSpot later = em0070::SearchHoldSpot(centre, upright, 0.0f, second);
    EXPECT_TRUE(later.found);
    EXPECT_EQ(later.tries, 10 * 7 * 3 * 8 + 1);
    EXPECT_NEAR(later.yaw, 0.0872665f, 1e-5f);
}

} // namespace

namespace {

struct cPairedPlayer : cStubPlayerView {
    int InForcedAction() const override { return forced; }
    int forced = 0;
};

// The hand-over leaves for idle once the player's paired action is over,
// and the dispatcher runs the idle's Exec once in that frame; while it
// lasts the hand-over's frame keeps the body out of dodges.
TEST_F(Em0070ReactionsTest, TheHandOverRunsTheIdleOnceWhenThePairingEnds)
{
    cPairedPlayer view;
    view.hp = 100;
    em0070* e = world.Enemy(em0070::kFirstId);
    ASSERT_NE(e, nullptr);
    cGameObj* held = world.Player(At(0, 0, 9));
    ASSERT_NE(held, nullptr);
    e->weapon.Set(held);
    gPlayer = &view;
    view.forced = 1;
    e->SetAction(cObj::kModeNormal, 36, 0, 0);
    e->noDodge = 0;
    e->RunAction();
    EXPECT_EQ(e->noDodge, 1);
    EXPECT_EQ(e->action, em0070::kDefaultAction) << "the Exec hands over at once";

    view.forced = 0;
    e->SetAction(cObj::kModeNormal, 36, 0, 0);
    e->RunAction();
    EXPECT_EQ(e->action, em0070::kDefaultAction);
    EXPECT_EQ(e->step, 1);
    EXPECT_EQ(e->motion.GetFrame(), 0.0f) << "the idle's motion started, not yet advanced";
    gPlayer = nullptr;
}

// While its 60-frame count runs the knock-away asks the camera to look at
// the body at 40 degrees.
TEST_F(Em0070ReactionsTest, TheKnockAwayAsksTheCameraToLookAtTheBody)
{
    em0070* e = InAction(40, 1);
    ASSERT_NE(e, nullptr);
    cGameObj* object = nullptr;
    float angle = 0.0f;
    int bone = -1;
    CameraObjectRequests::TakeLookAt(&object, &angle, &bone);
    e->actionTimer2 = 10.0f;
    e->ActKnockAway();
    ASSERT_TRUE(CameraObjectRequests::TakeLookAt(&object, &angle, &bone));
    EXPECT_EQ(object, e);
    EXPECT_FLOAT_EQ(angle, 0.6981317f);
    EXPECT_EQ(bone, 0);
    e->SetAction(cObj::kModeNormal, 40, 1, 0);
    e->actionTimer2 = 0.0f;
    e->ActKnockAway();
    EXPECT_FALSE(CameraObjectRequests::TakeLookAt(&object, &angle, &bone)) << "the count ran out";
}

} // namespace

namespace {

int gOneKills = 0;
void CountOneKill(const D3DXMATRIX&)
{
    ++gOneKills;
}

// The death of the ledge set-up (start mode 9) is reported to the room
// script once, with the pose; another start mode's death is not.
TEST_F(Em0070ReactionsTest, TheLedgeSetUpsDeathIsReportedToTheRoom)
{
    const OneKillReport::Handler before = OneKillReport::GetHandler();
    OneKillReport::SetHandler(CountOneKill);
    for (const std::uint32_t mode : {9u, 0u}) {
        SCOPED_TRACE(mode);
        gOneKills = 0;
        em0070* e = world.Enemy(em0070::kFirstId, mode);
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, 49, 0, 2);
        e->ActDeath();
        e->ActDeath();
        EXPECT_EQ(gOneKills, mode == 9 ? 1 : 0);
    }
    OneKillReport::SetHandler(before);
}

} // namespace
