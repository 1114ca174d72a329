// em0400's ride and end on the demo packs: the steering's drift, the
// strike's prompt answered by itself on the easiest difficulty, the second
// ride's motion and strikes, the timer's end without a prop, the outcome
// queued to the player; the finishing offer, the defeat's last step, the
// small form's death on the world's scale, the room scripts' calls.

#include "enemy/em0400/Em0400World.h"
#include "model/cModelMesh.h"

#include "demodata/DemoEm0400.h"
#include "prop/paired/PairedFinishers.h"
#include "file/FileRegistry.h"
#include "fixtures/motion/PairedPropPacks.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "obj/ObjCommandQueue.h"
#include "prop/paired/et0062.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0400test::cEm0400World;
using em0400test::Em0400Made;

constexpr std::uint32_t kMountSeed = 1u;

// The outcomes queued to the player, taken off its queue.
std::vector<int> Outcomes(cGameObj& player)
{
    std::vector<int> out;
    ObjCommandQueue::Drain(
        player,
        [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
            if (c.command == kPlayerLinkSignal)
                static_cast<std::vector<int>*>(context)->push_back(c.value);
        },
        &out);
    return out;
}

TEST(Em0400Ride, TheDriftMovesAHundredthAFrameAndTheStickOverrulesIt)
{
    struct cCase {
        float steer;
        bool right;
        int stick;
        bool boost;
        float want;
    };
    const cCase cases[] = {
        {0.0f, true, 0, false, 0.01f},   {0.0f, false, 0, false, -0.01f}, {0.0f, true, -1, false, -0.005f},
        {0.0f, false, 1, true, 0.02f},   {0.995f, true, 1, false, 1.0f},  {-0.995f, false, -1, true, -1.0f},
    };
    for (const cCase& c : cases)
        EXPECT_NEAR(em0400::RideSteerStep(c.steer, c.right, c.stick, c.boost, 1.0f), c.want, 1.0e-5f)
            << c.steer << " " << c.right << " " << c.stick << " " << c.boost;
}

class Em0400Riding : public Em0400Made {
protected:
    // The ride started by the player's row, its opening run through.
    void Ride(int difficulty)
    {
        gGameProgress.difficulty = difficulty;
        boss->EnterPairedAction(em0400::kActRidden, 0);
        ASSERT_EQ(boss->action, em0400::kActRidden);
        int f = 0;
        while (boss->step < 3 && f < 100) {
            cEm0400World::Frame(*boss);
            ++f;
        }
        ASSERT_EQ(boss->step, 3);
    }
};

class Em0400RidingWithProps : public Em0400Riding {
protected:
    // The props the ride made, as the test world makes them (its object
    // manager loads no packs), the player's at the point.
    void Props(const D3DXVECTOR4& at)
    {
        // The ride prop's model is its own pack's.
        if (FindFile("et0062.dat\\et0062.wmb") == nullptr) {
            ASSERT_EQ(FileRegistry::Add(ridePack.data(), static_cast<std::uint32_t>(ridePack.size()), "et0062.dat"), 1);
        }
        // The player's prop needs its own pack too.
        if (FindFile("et0065.dat\\et0065.wmb") == nullptr) {
            ASSERT_EQ(FileRegistry::Add(ownPack.data(), static_cast<std::uint32_t>(ownPack.size()), "et0065.dat"), 1);
        }
        ride = dynamic_cast<et0062*>(world.Make(et0062::kId, ObjSpawnInfo{}, false));
        own = dynamic_cast<et0065*>(world.Make(et0065::kId, ObjSpawnInfo{}, false));
        ASSERT_NE(ride, nullptr);
        ASSERT_NE(own, nullptr);
        own->Position() = at;
        boss->rideProp.Set(ride);
        boss->playerProp.Set(own);
    }
    // One frame of the body, then the props' (they take their queue).
    void Frame()
    {
        cEm0400World::Frame(*boss);
        for (cGameObj* p : {static_cast<cGameObj*>(ride), static_cast<cGameObj*>(own)})
            if (p != nullptr && !p->IsRetired())
                p->Update();
    }
    et0062* ride = nullptr;
    et0065* own = nullptr;
    fixtures::Bytes ridePack = fixtures::PairedPropPack("et0062", 6);
    fixtures::Bytes ownPack = fixtures::PairedPropPack("et0065", 5);
};

// The closing branches by where the player's prop stands.
TEST_F(Em0400RidingWithProps, TheBranchesTellThePropsTheirSteps)
{
    struct cCase {
        D3DXVECTOR4 prop;
        float lock;
        int step, rideStep, ownPhase;
    };
    const cCase cases[] = {
        // Behind: broken off (8); the ride prop's 2x4, the player's phase 3.
        {{0.0f, 0.0f, -200.0f, 1.0f}, 1000.0f, 8, 8, 3},
        // Within 60 ahead: the ride's end (10) on the closed body.
        {{0.0f, 0.0f, 20.0f, 1.0f}, 1000.0f, 10, 10, 1},
        // Ahead with the lock run out: a strike (4); the player's prop is
        // told no phase.
        {{0.0f, 0.0f, 300.0f, 1.0f}, 0.0f, 4, 4, -1},
    };
    for (const cCase& c : cases) {
        boss->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        boss->Angles().y = 0.0f;
        boss->UpdateMatrices();
        Ride(2);
        ASSERT_NO_FATAL_FAILURE(Props(c.prop));
        boss->lockTimer = c.lock;
        boss->driftTimer = 1000.0f;
        for (int f = 0; f < 3 && boss->step == 3; ++f)
            Frame();
        EXPECT_EQ(boss->step, c.step) << c.prop.z;
        for (int f = 0; f < 2; ++f)
            Frame();
        EXPECT_EQ(ride->step, c.rideStep) << c.prop.z;
        EXPECT_EQ(own->phase, c.ownPhase) << c.prop.z;
        if (c.step == 8 || c.step == 10) {
            EXPECT_EQ(boss->rideProp.Get(), nullptr) << "forgotten, not retired";
            EXPECT_FALSE(ride->IsRetired());
        }
        ride->Retire();
        own->Retire();
        boss->StartAction(em0400::kActWait);
        cEm0400World::Frame(*boss);
        Outcomes(*player);
    }
}

// While steering, the prompt on the side of the player's prop: 107 when it
// lies more than 3 degrees to the positive side, 106 to the negative, none
// straight ahead.
TEST_F(Em0400RidingWithProps, TheSteeringShowsThePromptOnThePropsSide)
{
    struct cCase {
        float x;
        int prompt;
    };
    for (const cCase& c : {cCase{100.0f, 107}, cCase{-100.0f, 106}, cCase{0.0f, 0}}) {
        boss->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        boss->Angles().y = 0.0f;
        boss->UpdateMatrices();
        Ride(2);
        ASSERT_NO_FATAL_FAILURE(Props(D3DXVECTOR4(boss->Position().x + c.x, 0.0f, boss->Position().z + 300.0f, 1.0f)));
        boss->lockTimer = boss->driftTimer = 1000.0f;
        gActionPromptManager.Clear();
        Frame();
        ASSERT_EQ(boss->step, 3) << c.x;
        const ActionPromptManager::cSlot& shown = gActionPromptManager.slots[0];
        EXPECT_EQ(shown.conditionKind != 0 ? shown.promptKind : 0, c.prompt) << c.x;
        ride->Retire();
        own->Retire();
        boss->StartAction(em0400::kActWait);
        cEm0400World::Frame(*boss);
        Outcomes(*player);
    }
    gActionPromptManager.Clear();
}

TEST_F(Em0400RidingWithProps, ThePropsRetiredAtAnyStepOfTheRideLeaveItSound)
{
    for (int step : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
        Ride(2);
        ASSERT_NO_FATAL_FAILURE(Props(D3DXVECTOR4(0.0f, 0.0f, 100.0f, 1.0f)));
        boss->step = step;
        ride->Retire();
        own->Retire();
        for (int f = 0; f < 3; ++f)
            Frame();
        EXPECT_EQ(em0400::PropOf(boss->rideProp), nullptr) << step;
        boss->StartAction(em0400::kActWait);
        cEm0400World::Frame(*boss);
        Outcomes(*player);
    }
}

TEST_F(Em0400Riding, WithNoStickTheDriftSteersAndFlipsEvery120To180Frames)
{
    Ride(2);
    float last = boss->rideSteer;
    int flips = boss->driftFlips, frames = 0;
    for (int f = 0; f < 500 && boss->step == 3; ++f) {
        cEm0400World::Frame(*boss);
        ++frames;
        // A hundredth a frame until it meets the clamp.
        if (std::fabs(boss->rideSteer) < 0.99f) {
            EXPECT_NEAR(std::fabs(boss->rideSteer - last), 0.01f, 1.0e-4f) << f;
        }
        last = boss->rideSteer;
    }
    EXPECT_EQ(frames, 500);
    const int n = boss->driftFlips - flips;
    EXPECT_GE(n, 500 / 180);
    EXPECT_LE(n, 500 / 120 + 1);
}

// The pad's button 0x40 pressed in a steering frame holds the boost at 10
// frames; without it the boost runs down by the time scale.
TEST_F(Em0400Riding, ThePadsBoostButtonHoldsTheBoostAtTenFrames)
{
    const Hw::cPadState* source = gInputMapper.sourcePad;
    gInputMapper.sourcePad = nullptr;
    gPadCombined.pressed = 0;
    Ride(2);
    boss->driftTimer = 1000.0f;
    EXPECT_EQ(boss->boostTimer, 0.0f);
    struct cCase {
        std::uint32_t pressed;
        float boost;
    };
    for (const cCase& c : {cCase{0x40u, 10.0f}, cCase{0u, 9.0f}, cCase{0u, 8.0f}, cCase{0x40u | 0x1u, 10.0f},
                           cCase{0x20u, 9.0f}}) {
        gPadCombined.pressed = c.pressed;
        cEm0400World::Frame(*boss);
        ASSERT_EQ(boss->step, 3);
        EXPECT_NEAR(boss->boostTimer, c.boost, 1.0e-4f) << c.pressed;
    }
    gPadCombined.pressed = 0;
    gInputMapper.sourcePad = source;
}

TEST_F(Em0400Riding, WithoutThePlayersPropOnlyTheTimerEndsTheRideAndTheOutcomeIsQueued)
{
    Ride(2);
    ASSERT_EQ(em0400::PropOf(boss->playerProp), nullptr) << "the test world makes no prop";
    Outcomes(*player);
    int f = 0;
    while (boss->step == 3 && f < 700) {
        cEm0400World::Frame(*boss);
        ++f;
    }
    // 600 frames less the opening's (the timer starts at step 0).
    EXPECT_GE(f, 600 - 40);
    EXPECT_LE(f, 600);
    EXPECT_EQ(boss->step, 10) << "the closed body's end";
    cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->step, 11);
    EXPECT_EQ(boss->bodyExposed, 1);
    EXPECT_EQ(Outcomes(*player), std::vector<int>{1});
    EXPECT_EQ(boss->rideRoomState, 1);
}

TEST_F(Em0400Riding, TheExposedRideEndHoldsInStepThreeWithTheFinishedWord)
{
    boss->bodyExposed = 1;
    Ride(2);
    EXPECT_EQ(em0400::IsFirstStageDone(boss), 0);
    boss->rideTimer = 1.0f;
    cEm0400World::Frame(*boss);
    cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->step, 3);
    EXPECT_EQ(boss->rideFinished, 1);
    EXPECT_EQ(boss->playerPaired, 0);
    // Room 0x420's dive waits for the boss to report its first stage done.
    EXPECT_EQ(em0400::IsFirstStageDone(boss), 1);
}

TEST_F(Em0400Riding, TheStrikesPromptAnswersItselfOnTheEasiestDifficultyOnly)
{
    for (int difficulty : {0, 2}) {
        boss->rodeBefore = 0;
        Ride(difficulty);
        boss->SetAction(cObj::kModeNormal, em0400::kActRidden, 4, 0);
        int f = 0;
        while (boss->action == em0400::kActRidden && boss->step >= 4 && boss->step <= 5 && f < 100) {
            cEm0400World::Frame(*boss);
            ++f;
        }
        // Answered: the check moves 5 to 6, which plays 305 (step 7) that
        // frame; missed: the ride is broken off.
        EXPECT_EQ(boss->step, difficulty == 0 ? 7 : 8) << difficulty;
        Outcomes(*player);
        boss->StartAction(em0400::kActWait);
        cEm0400World::Frame(*boss);
    }
}

TEST_F(Em0400Riding, TheSecondRidePlays411AndAllowsTwoStrikesTheFirstAfter180WhenExposed)
{
    Ride(2);
    EXPECT_EQ(boss->strikesLeft, 1);
    boss->StartAction(em0400::kActWait);
    cEm0400World::Frame(*boss);
    boss->bodyExposed = 1;
    boss->EnterPairedAction(em0400::kActRidden, 0);
    cEm0400World::Frame(*boss);
    EXPECT_TRUE(boss->motion.GetMotion() == em0400::Motions().FindMotion(0x411));
    EXPECT_EQ(boss->strikesLeft, 2);
    int f = 0;
    while (boss->step < 3 && f < 100) {
        cEm0400World::Frame(*boss);
        ++f;
    }
    EXPECT_FLOAT_EQ(boss->lockTimer, 180.0f);
    EXPECT_EQ(boss->word9, 1u) << "the player's row reads the second ride";
}

TEST_F(Em0400Riding, TheMountLoopsThePairedMotions)
{
    // The branch is a coin toss on the body's own stream: seeded here, so
    // that what earlier tests drew from it does not decide.
    boss->random.SetSeed(kMountSeed);
    boss->EnterPairedAction(em0400::kActPaired, 0);
    EXPECT_EQ(boss->action, em0400::kActPaired);
    EXPECT_EQ(boss->playerPaired, 1);
    bool branched = false;
    for (int f = 0; f < 2000 && !branched; ++f) {
        cEm0400World::Frame(*boss);
        branched = boss->action != em0400::kActPaired;
    }
    EXPECT_TRUE(branched);
    EXPECT_TRUE(boss->action == em0400::kActPaired002 || boss->action == em0400::kActPaired003 ||
                boss->action == em0400::kActPaired004);
    int f = 0;
    while (boss->action != em0400::kActPaired && f < 100) {
        cEm0400World::Frame(*boss);
        ++f;
    }
    EXPECT_EQ(boss->action, em0400::kActPaired);
}

// ---- the end

TEST(Em0400Defeat, TheFinishIsOfferedOnlyInTheWallStageAtOneHitPoint)
{
    struct cCase {
        int hp, active;
        bool grounded;
        int small, wall, started;
        bool offered;
    };
    const cCase cases[] = {
        {1, 1, true, 0, 1, 0, true},  {1, 1, true, 0, 0, 0, false}, {2, 1, true, 0, 1, 0, false},
        {0, 1, true, 0, 1, 0, false}, {1, 0, true, 0, 1, 0, false}, {1, 1, false, 0, 1, 0, false},
        {1, 1, true, 1, 1, 0, false}, {1, 1, true, 0, 1, 1, false},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(em0400::FinisherOffered(c.hp, c.active, c.grounded, c.small, c.wall, c.started), c.offered)
            << c.hp << " " << c.wall << " " << c.started;
}

TEST_F(Em0400Made, TheOfferRepeatsEveryFrameAndStopsOnceTheDefeatStarts)
{
    boss->decisionDelay = 100000.0f;
    boss->wallPhase = 1;
    boss->hp = 1;
    boss->StartAction(em0400::kActWallWait);
    for (int f = 0; f < 5; ++f)
        cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->finisherOffers, 5);
    EXPECT_EQ(boss->finisherOffered, 1);
    boss->EnterPairedAction(em0400::kActDefeat, 0);
    EXPECT_EQ(boss->defeatStarted, 1);
    for (int f = 0; f < 5; ++f)
        cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->finisherOffers, 5);
}

TEST_F(Em0400Made, TheDefeatNeverLeavesItsLastStep)
{
    boss->StartDefeat();
    int f = 0;
    while (boss->defeated == 0 && f < 200) {
        cEm0400World::Frame(*boss);
        ++f;
    }
    EXPECT_EQ(boss->defeated, 1);
    EXPECT_EQ(boss->defeatPropCalls, 1);
    for (int i = 0; i < 100; ++i)
        cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->action, em0400::kActDefeat);
    EXPECT_EQ(boss->step, 5);
    EXPECT_FALSE(boss->IsRetired());
}

// The small form's death turns it black (its colour value 0, which the
// fade gives the model), the fade's alpha left as it is.
TEST_F(Em0400Made, TheSmallFormsDeathTurnsItBlack)
{
    em0400* small = world.Boss(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1, false);
    ASSERT_NE(small, nullptr);
    small->StartAction(em0400::kActSmallDeath);
    cEm0400World::Frame(*small);
    small->fadeAlpha = 1.0f;
    small->UpdateFade();
    ASSERT_GT(small->GetMeshCount(), 0);
    const std::uint32_t argb = small->GetMesh(0)->GetColorPacked();
    EXPECT_EQ(argb & 0x00ffffffu, 0u) << "black";
    EXPECT_EQ(argb >> 24, 0xffu) << "whole: the fade's alpha";
}

TEST_F(Em0400Made, TheSmallFormsDeathRunsOnTheWorldsScale)
{
    em0400* small = world.Boss(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1, false);
    ASSERT_NE(small, nullptr);
    // Its own channels slowed: the death's 121 frames do not stretch.
    TimeScaleManager::SetChannelScale(1, 0.1f);
    TimeScaleManager::SetChannelScale(2, 0.1f);
    small->StartAction(em0400::kActSmallDeath);
    int f = 0;
    while (!small->IsRetired() && f < 400) {
        cEm0400World::Frame(*small);
        ++f;
    }
    TimeScaleManager::SetChannelScale(1, 1.0f);
    TimeScaleManager::SetChannelScale(2, 1.0f);
    EXPECT_TRUE(small->IsRetired());
    EXPECT_LE(f, 125);
    EXPECT_EQ(small->hp, 0);
    EXPECT_EQ(small->defeated, 1);
}

TEST_F(Em0400Made, TheStunMarkerStandsWhileTheStunLastsAndGoesAfter)
{
    boss->decisionDelay = 100000.0f;
    boss->stunTimer = 5.0f;
    cEm0400World::Frame(*boss);
    cObj* marker = boss->stunMarker.Get();
    ASSERT_NE(marker, nullptr);
    for (int f = 0; f < 10; ++f)
        cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->stunMarker.Get(), nullptr);
    EXPECT_TRUE(marker->IsRetired());
}

TEST_F(Em0400Made, TheRoomsBreakAllPartsAndHeadFlags)
{
    boss->BreakAllParts();
    EXPECT_EQ(boss->hp, 80000);
    EXPECT_EQ(boss->bodyExposed, 1);
    EXPECT_EQ(boss->partFlags & 0x5e000000u, 0x5e000000u);
    cEm0400World::Frame(*boss);
    for (int k = 0; k < em0400::kParts; ++k)
        EXPECT_EQ(boss->Part(k) == nullptr || boss->Part(k)->hp <= 0, true) << k;
    struct cCase {
        int type;
        std::uint32_t bit;
    };
    for (const cCase c : {cCase{0, 1u << 29}, cCase{1, 1u << 24}, cCase{2, 1u << 23}, cCase{3, 0u}}) {
        boss->partFlags = 0;
        boss->SetHeadFlag(c.type);
        EXPECT_EQ(boss->partFlags, c.bit) << c.type;
    }
}

} // namespace
