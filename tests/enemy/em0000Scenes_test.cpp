// The em0000 actions tied to the player on the demo's packs: the paired
// scene's removal when the hold ends, its struggle layers, its stage
// steps, the carried body's launch signal, the track rider's side-only
// follow, the track actions without a player, and the take-over entries.

#include "enemy/PairedWorld.h"

#include "esp/EspCallEffect.h"
#include "gimmick/cCarrierSlots.h"
#include "state/GameProgress.h"
#include "weapon/EnemyWeaponCalls.h"

#include <gtest/gtest.h>

namespace {

using enemytest::At;
using enemytest::cSoldierWorld;

// One object that is both a plain game object and a set of carrier slots, so the same pointer can
// be bound as the enemy's carrier and asked about its riders.
struct cRiderCarrier : enemytest::cPlainObj, cCarrierSlots {};

class Em0000ScenesTest : public enemytest::cPairedFixture {
protected:
    void SetUp() override
    {
        cPairedFixture::SetUp();
        // Each test of this fixture starts with the hold already running on e. Em0000TrackTest
        // below does not begin one.
        hold.Begin(e);
    }
};

TEST_F(Em0000ScenesTest, AHeldEnemyIsRemovedTheFrameTheHoldEnds)
{
    // Ample hit points, so the retirement checked at the end comes from the hold's end and not
    // from a death.
    e->hp = 100000;
    e->maxHp = 100000;
    Enter(eActScene101, 0);
    EXPECT_FALSE(e->IsRetired());
    EXPECT_TRUE(Playing(0x110));
    hold.End();
    // A single frame follows End, so a removal that came even one frame late would fail here.
    e->RunAction();
    EXPECT_TRUE(e->IsRetired());
}

TEST_F(Em0000ScenesTest, TheStruggleBalanceWeightsOneLayerOfTwo)
{
    Enter(eActScene101, 0);
    ASSERT_NE(e->pairedLayer, nullptr);
    ASSERT_NE(e->pairedLayerB, nullptr);
    // The sign of the balance picks the layer and its size is the weight. 0.4 gives pairedLayer
    // 0.4 and pairedLayerB 0, while -0.4 gives 0 and 0.4, so neither weight goes negative.
    for (float b : {0.4f, -0.4f}) {
        hold.blendLayerWeight = b;
        e->RunAction();
        EXPECT_FLOAT_EQ(e->pairedLayer->weight, b > 0.0f ? 0.4f : 0.0f) << "112 at " << b;
        EXPECT_FLOAT_EQ(e->pairedLayerB->weight, b > 0.0f ? 0.0f : 0.4f) << "111 at " << b;
    }
}

TEST_F(Em0000ScenesTest, ThePlayersStagePicksTheScenesSteps)
{
    // Indexed by the stage. The steps rise by two except at the end, where stage 6 gives 14 and
    // stage 7 gives 12. Entry 0 is not compared: at stage 0 the step must stay at the 1 set before
    // the sync.
    const int first[8] = {0, 2, 4, 6, 8, 10, 14, 12};
    for (int stage = 7; stage >= 0; --stage) {
        // The action is entered afresh for each stage, so a step left by the stage before cannot
        // pass for this one's.
        e->SetAction(cObj::kModeNormal, eActScene101, 1, 1);
        hold.linkState = stage;
        e->CheckPlayerSync();
        EXPECT_EQ(e->step, stage == 0 ? 1 : first[stage]) << stage;
    }
    // Stage 9 lies past the table's last stage, 7, so the sync has to leave the step alone. 5 is
    // not among the table's steps, which makes a wrong write visible.
    hold.linkState = 9;
    e->step = 5;
    e->CheckPlayerSync();
    EXPECT_EQ(e->step, 5);
}

TEST_F(Em0000ScenesTest, TheCarriedBodysSignalLaunchesTwoRidersAFrame)
{
    auto* ride = ObjNew<cRiderCarrier>(ObjManager::Heap().GetHeap());
    ASSERT_NE(ride, nullptr);
    world.made.push_back(ride);
    e->carrier.Set(ride);
    // Five filled slots are an odd number, so launching in pairs has to end on a lone rider.
    for (int i = 0; i < 5; ++i)
        ride->slotWords[i] = 1;
    Enter(eActRideCarrier, 2);
    EXPECT_TRUE(Playing(0x303));
    int frames = 0;
    // The loop ends on the frame that empties the slots. The limit of 60 keeps a signal that never
    // comes from hanging the test, and the check below then fails.
    while (CarrierHasRiders(ride) != 0 && frames++ < 60)
        e->RunAction();
    EXPECT_EQ(CarrierHasRiders(ride), 0);
    // A missing carrier is a valid argument: nothing is launched and the count is 0.
    EXPECT_EQ(CarrierLaunchRiders(nullptr, 2), 0);
}

TEST_F(Em0000ScenesTest, TheTrackRiderFollowsSideAndHeightButNeverDistance)
{
    Enter(eActEntrySpreadShot, 0);
    for (int f = 0; f < 30; ++f) {
        e->RunAction();
        // Compared exactly and on each frame: the follow must put nothing at all in z, while y is
        // expected to have grown above 0 by the end.
        EXPECT_EQ(e->workVec.z, 0.0f) << f;
    }
    EXPECT_GT(e->workVec.y, 0.0f) << "drawn toward the player's chest";
}

TEST_F(Em0000ScenesTest, WithoutAPlayerTheTrackActionsPlayInPlace)
{
    // Cleared after the set-up, which needs no change for this test. The three actions must run
    // without reading through the null pointer.
    gPlayer = nullptr;
    for (int action : {eActEntrySpreadShot, eActSlump, eActSlumpDeath}) {
        // Put back before each action, so drift from one cannot hide or cause a failure in the
        // next. Only x and z are checked, which leaves the height free.
        e->Position() = At(1.0f, 0.0f, 2.0f);
        Enter(action, 0);
        for (int f = 0; f < 10; ++f)
            e->RunAction();
        EXPECT_FLOAT_EQ(e->Position().x, 1.0f) << action;
        EXPECT_FLOAT_EQ(e->Position().z, 2.0f) << action;
    }
}

TEST_F(Em0000ScenesTest, AFlungRiderThatMeetsNothingDiesAtTheAirLimit)
{
    // Far off the floor: the fling finds no collision.
    player->Position() = player->centre = At(500.0f, 0.0f, 500.0f);
    player->UpdateMatrices();
    Enter(eActSlump, 0);
    int frames = 0;
    // When the action changes, frames holds the number of runs made, which is what the check
    // against 180 needs. 400 is only the stop for an action that never ends.
    while (e->action == eActSlump && frames++ < 400)
        e->RunAction();
    EXPECT_EQ(e->action, eActDeath);
    EXPECT_NEAR(frames, 180, 2);

    // Over the floor it slides back instead.
    player->Position() = player->centre = At(0, -3);
    player->UpdateMatrices();
    // The first half left this same enemy in eActDeath, so it needs hit points again before the
    // second fling.
    e->hp = 100;
    Enter(eActSlump, 0);
    frames = 0;
    while (e->action == eActSlump && frames++ < 400)
        e->RunAction();
    EXPECT_EQ(e->action, eActSlumpDeath);
}

TEST_F(Em0000ScenesTest, TheTakeOverBindsAndReleasesThroughThePairedEntry)
{
    e->EnterPairedAction(eActScene105, 0);
    EXPECT_EQ(e->action, eActScene105);
    // The entry call sets the action at once, but the motion and sceneLock are checked only after
    // the action's first frame.
    e->RunAction();
    EXPECT_TRUE(Playing(0x117));
    EXPECT_EQ(e->sceneLock, 1);
    e->EnterPairedAction(eActScene106, 0);
    EXPECT_EQ(e->action, eActScene106);
    int frames = 0;
    while (e->action == eActScene106 && frames++ < 200)
        e->RunAction();
    EXPECT_EQ(e->action, eActDeath);
    EXPECT_EQ(e->parameter, 1);
}

class Em0000TrackTest : public enemytest::cPairedFixture {
protected:
    static constexpr std::uint32_t kShot = 0x60002, kHeldProp = 0x30200, kTwoPart = 0x30106;
    Em0000TrackTest() : cPairedFixture({kHeldProp, kTwoPart}) {}
    // The difficulty is a global, so it is put back here or the 3 set by the shot test would reach
    // later tests.
    void TearDown() override
    {
        gGameProgress.difficulty = 0;
        cPairedFixture::TearDown();
    }
    static int Shots()
    {
        int n = 0;
        // The declaration in the condition ends the walk at the first null. Retired objects can
        // still be found by index, so they are passed over without being counted.
        for (int i = 0; cObj* o = ObjManager::FindByIdIndex(kShot, i); ++i)
            n += o->IsRetired() ? 0 : 1;
        return n;
    }
};

TEST_F(Em0000TrackTest, TheTrackActionsRideWithThePlayerWithoutAVelocityStepOfTheirOwn)
{
    e->childWp0200.Set(Plain(kHeldProp));
    player->move.SetVector(D3DXVECTOR4(0.05f, 0.0f, 0.02f, 0.0f));
    for (int action : {eActEntrySpreadShot, eActSlump, eActSlumpDeath}) {
        e->hp = 100;
        e->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        e->SetAction(cObj::kModeNormal, action, 0, 0);
        // The recorded calls are cleared for each action, so the SetMoving count below cannot come
        // from the one before.
        EnemyWeaponCalls::Reset();
        for (int f = 0; f < 20 && e->action == action; ++f) {
            cSoldierWorld::Step(*e);
            EXPECT_FLOAT_EQ(e->velocity.y, 0.0f) << action << " frame " << f << ": no gravity of its own";
            EXPECT_FLOAT_EQ(e->move.GetVector().x, 0.05f) << action << " frame " << f;
        }
        EXPECT_GT(EnemyWeaponCalls::Count(eEnemyWeaponOp::SetMoving), 0) << action << ": the held prop is told";
    }
}

TEST_F(Em0000TrackTest, TheRidersShotIsTheSpreadShotWithItsWeaponsEffect)
{
    gGameProgress.difficulty = 3;
    e->childWp0106.Set(Plain(kTwoPart));
    e->SetAction(cObj::kModeNormal, eActEntrySpreadShot, 2, 1);
    const int before = EspManager::EffectCallCount();
    e->RunAction();
    EXPECT_GT(EspManager::EffectCallCount(), before);
    EXPECT_EQ(EspManager::LastEffectCall().effect, 54) << "effect 54 on the two-part weapon";
    // Counted as a difference from here, after the action's first frame, so shots already in the
    // world do not add to the four.
    const int shots = Shots();
    for (int f = 0; f < 200 && e->step != 0; ++f)
        e->RunAction();
    ASSERT_EQ(e->step, 0) << "the shot ran to its end";
    EXPECT_EQ(Shots() - shots, 4) << "the spread shot: four on difficulty 3";
}

TEST_F(Em0000TrackTest, TheTakeOverHoldsOffHitsForTwoFrames)
{
    e->BindToPlayer();
    EXPECT_EQ(e->action, eActScene105);
    EXPECT_FLOAT_EQ(e->noDamageTimer, 2.0f);
    // Cleared by hand, so the second 2 can only come from ReleaseFromPlayer.
    e->noDamageTimer = 0.0f;
    e->ReleaseFromPlayer();
    EXPECT_EQ(e->action, eActScene106);
    EXPECT_FLOAT_EQ(e->noDamageTimer, 2.0f);
}

TEST_F(Em0000ScenesTest, ThePlayersScenesHoldTheSoldierWithoutAVelocityStepAndTheHeldOneOffHits)
{
    struct cCase {
        int action;
        // The noDamageTimer expected after one frame. Scenes 105 and 106 give 0 here because
        // SetAction enters them directly; the 2 in the test above comes with BindToPlayer and
        // ReleaseFromPlayer.
        float hitStop;
    };
    for (const cCase& c : {cCase{eActScene101, 2.0f}, cCase{eActScene105, 0.0f}, cCase{eActScene106, 0.0f},
                           cCase{eActRideCarrier, 0.0f}}) {
        e->hp = 1000;
        e->noDamageTimer = 0.0f;
        // Set to 1 first, so that the action's clearing of it can be seen.
        e->move.carryPosition = 1;
        e->SetAction(cObj::kModeNormal, c.action, 0, 0);
        e->RunAction();
        EXPECT_EQ(e->move.carryPosition, 0) << c.action;
        EXPECT_FLOAT_EQ(e->noDamageTimer, c.hitStop) << c.action;
    }
}

} // namespace
