// The carrier rifleman gm0510 on its packs: the hit intake (types that
// never kill, the at-once collapse, the kill type, the frozen world), the
// deaths a riding and a standing body take, the thrown rider's momentum
// and burst ahead of the player, the aimed shot (once a firing motion,
// never behind or far), the burst without a glow ramp and the children
// retired once.

#include "RiderWorld.h"

#include "fixtures/DdsWriter.h"
#include "fixtures/WtbWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/wmb/WmbWriter.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "obj/ObjEffectPort.h"
#include "obj/PlayerRecord.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "scene/ComboManager.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

using Gm0510Test = RiderTest;

// A standing rider gets the row's first scale, 1.2. Its child links have to be filled by Init,
// since the death tests below take the objects behind them.
TEST_F(Gm0510Test, SetsUpAsAnEnemyOfKindFiveWithItsChildren)
{
    gm0510* g = Rider<gm0510>(false);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->hp, 60);
    EXPECT_EQ(g->currencyAmount, 60);
    EXPECT_FLOAT_EQ(g->Scale().x, 1.2f);
    EXPECT_EQ(g->action, gm0510::kRideAndFire);
    EXPECT_EQ(g->Row().actions, gm0510::kActions);
    EXPECT_NE(g->holder.Get(), nullptr);
    EXPECT_NE(g->rifle.Get(), nullptr);
    EXPECT_NE(g->heldWeapon.Get(), nullptr);
    EXPECT_NE(g->marker.Get(), nullptr);
    EXPECT_NE(dynamic_cast<cEnemyObj*>(g), nullptr);
    // A null carrier must neither link nor change the scale. Only the real one below switches it
    // to 0.7.
    g->AttachToCarrier(nullptr);
    EXPECT_EQ(g->CarrierObject(), nullptr) << "null is ignored";
    g->AttachToCarrier(&carrier);
    EXPECT_EQ(g->CarrierObject(), &carrier);
    EXPECT_FLOAT_EQ(g->Scale().x, 0.7f);
}

// The usual rifleman pack is swapped for one whose model carries a single bone controller, and the
// rider must then hold exactly one.
TEST_F(Gm0510Test, SetsUpTheBoneControllersItsModelCarries)
{
    fixtures::WmbModel model = fixtures::MotionTestModel(fixtures::kRiflemanBones);
    fixtures::WmbController chain;
    chain.endBone = 4;
    chain.key = 0xF01;
    chain.flags = 0x8 | 0x4;
    chain.chain = 2;
    model.controllers = {chain};
    // Taken out before the assignment below, because the registry knows the pack by its data
    // address and the new bytes replace that buffer.
    FileRegistry::Remove(rifleman.data());
    rifleman = fixtures::BuildDat(
        {{"gm0510.wmb", "wmb", fixtures::WriteWmb(model).bytes},
         {"gm0510.wtb", "wtb", fixtures::WtbWriter({{fixtures::WriteDds(fixtures::cDdsSpec{}), 0}}).bytes}});
    Register(rifleman, "gm0510.dat");
    // The scene heap is not made here: it lends from the test's.
    Hw::cHeap* scene = Hw::GetGameHeap(Hw::kHeapScene);
    // Chains the test's heap behind the scene heap while the rider is made, so the controllers'
    // memory has somewhere to come from.
    scene->SetNext(&env.heap);
    gm0510* g = Rider<gm0510>(false);
    // Undone before the assertion, so that a failed Init can't leave the shared heap linked to one
    // that dies with the test.
    scene->SetNext(nullptr);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->boneCtrls.GetCount(), 1);
}

// Both riders keep the place and rotation they were made with, but the radius differs: 100 for the
// gunner, and for the rifleman a number so large that it hardly ever limits him.
TEST_F(Gm0510Test, EachRiderKeepsItsHomeWithItsRange)
{
    gm0510* rifleman = Rider<gm0510>(false);
    gm0511* gunner = Rider<gm0511>(false);
    ASSERT_NE(rifleman, nullptr);
    ASSERT_NE(gunner, nullptr);
    EXPECT_FLOAT_EQ(rifleman->territoryRadius, 10000000.0f);
    EXPECT_FLOAT_EQ(gunner->territoryRadius, 100.0f);
    for (cEnemyShapedFrame* g : {static_cast<cEnemyShapedFrame*>(rifleman), static_cast<cEnemyShapedFrame*>(gunner)}) {
        EXPECT_EQ(g->homePoint, g->Position());
        EXPECT_EQ(g->setWords.homeMatrix, g->RotationMatrix());
    }
}

// The damage of 1000 is far above the 60 hit points, so a remaining 1 shows that the type holds
// back the kill. OnHit gives 0, and the rider goes on with its action.
TEST_F(Gm0510Test, TypesThatNeverKillLeaveOneHitPointAndAShake)
{
    for (int type : {18, 66, 67, 78, 264}) {
        SCOPED_TRACE(type);
        gm0510* g = Rider<gm0510>(false);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->OnHit(Blow(type, 1000)), 0);
        EXPECT_EQ(g->hp, 1);
        EXPECT_FLOAT_EQ(g->shakeTimer, 10.0f);
        EXPECT_EQ(g->action, gm0510::kRideAndFire);
    }
}

TEST_F(Gm0510Test, APlayersHitOnEitherRiderFeedsThePlayersGaugeAndAnothersDoesNot)
{
    gm0510* rifleman = Rider<gm0510>(false);
    gm0511* gunner = Rider<gm0511>(false);
    ASSERT_NE(rifleman, nullptr);
    ASSERT_NE(gunner, nullptr);
    // The player's hit is counted into the combo too.
    ComboManager::Restore();
    for (cEnemyShapedFrame* g : {static_cast<cEnemyShapedFrame*>(rifleman), static_cast<cEnemyShapedFrame*>(gunner)}) {
        SCOPED_TRACE(g->objId);
        // A locked gauge would hide the flash, so the lock is cleared for each rider.
        gPlayerRecord.gaugeLock = 0;
        HitInfo h = Blow(12, 1);
        // Each rider is struck by the other one first, which gives a real attacker that is not the
        // player.
        h.attacker = rifleman == g ? static_cast<cObj*>(gunner) : rifleman;
        gPlayerRecord.gaugeFlashTimer = 0.0f;
        g->OnHit(h);
        EXPECT_EQ(gPlayerRecord.gaugeFlashTimer.load(), 0.0f) << "not the player's hit";
        h.attacker = &player;
        // The same blow again with only the attacker changed, so the flash can come from nothing
        // else. A power of 1 leaves the rider alive for both hits.
        g->OnHit(h);
        EXPECT_EQ(gPlayerRecord.gaugeFlashTimer.load(), cEnemyObj::kGaugeFlashFrames);
    }
    gPlayerRecord.gaugeFlashTimer = 0.0f;
    ComboManager::Shutdown();
}

// These types end the fight without emptying the hit points: a blow of 10 leaves a rider between 0
// and 60, yet OnHit gives 1 as for a kill. Type 406 is the reverse, taking all 60 with a power of
// 1.
TEST_F(Gm0510Test, TheCollapseTypesSetActionOneAtOnceAndTheKillTypeKills)
{
    for (int type : {324, 327, 328}) {
        SCOPED_TRACE(type);
        gm0510* g = Rider<gm0510>(true);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->OnHit(Blow(type, 10)), 1);
        EXPECT_EQ(g->action, gm0510::kCollapse) << "even on a carrier";
        EXPECT_GT(g->hp, 0) << "the kill's zero is skipped";
        EXPECT_LT(g->hp, 60);
        EXPECT_FLOAT_EQ(g->shakeTimer, 0.0f);
    }
    gm0510* g = Rider<gm0510>(false);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->OnHit(Blow(406, 1)), 1);
    EXPECT_EQ(g->hp, 0);
    EXPECT_EQ(g->action, gm0510::kCollapse);
}

TEST_F(Gm0510Test, AKillingHitThrowsARiderOffButForceDeathBursts)
{
    // Far enough away that a thrown rider keeps tumbling: once the player is near, it would go
    // straight on to the burst.
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, -100.0f, 1.0f);
    gm0510* riding = Rider<gm0510>(true);
    gm0510* forced = Rider<gm0510>(true);
    ASSERT_NE(riding, nullptr);
    ASSERT_NE(forced, nullptr);
    Settle(*riding);
    StrikeRider(*riding, 0, 1000);
    EXPECT_EQ(riding->hitsTaken, 1);
    EXPECT_EQ(riding->action, gm0510::kThrownOff);
    // A forced death takes the row's forced action, which is the burst for gm0510, and doesn't ask
    // whether the rider is on a carrier.
    forced->ForceDeath(0);
    EXPECT_EQ(forced->hp, 0);
    EXPECT_EQ(forced->action, gm0510::kBurstDeath);
    // A carrier's knock-off throws a rider off without a hit.
    gm0510* knocked = Rider<gm0510>(true);
    ASSERT_NE(knocked, nullptr);
    Settle(*knocked);
    carrier.knockOff = 1;
    // The carrier's flag is read in the rider's frame, so the throw comes without any hit being
    // counted.
    Frame(*knocked);
    EXPECT_EQ(knocked->action, gm0510::kThrownOff);
    EXPECT_EQ(knocked->hitsTaken, 0);
}

// The table holds actions 0 to 4, so 5 is the first one outside. The negative numbers matter
// because a check against the upper end alone would let them through as an index.
TEST_F(Gm0510Test, AnActionOutsideTheTableRunsActionZeroNegativeOnesToo)
{
    for (std::int32_t a : {5, 9, -1, std::numeric_limits<std::int32_t>::min()}) {
        gm0510* g = Rider<gm0510>(false);
        ASSERT_NE(g, nullptr);
        g->SetAction(0, a, 7, 0);
        Frame(*g);
        EXPECT_EQ(g->action, gm0510::kRideAndFire) << a;
    }
}

TEST_F(Gm0510Test, IsFinishedOnceAtOneHitPointAfterAFrame)
{
    gm0510* g = Rider<gm0510>(false);
    ASSERT_NE(g, nullptr);
    g->hp = 1;
    // Setting the hit points alone is not enough: the frame has to see them first.
    EXPECT_EQ(g->IsFinished(), 0) << "the finish word comes with the frame";
    Frame(*g);
    EXPECT_EQ(g->IsFinished(), 1);
    g->hp = 2;
    // The hit points are tested again on each call, so raising them to 2 takes the answer back at
    // once, without another frame.
    EXPECT_EQ(g->IsFinished(), 0);
}

TEST_F(Gm0510Test, AFrozenWorldTakesNoHitAndRunsNoAction)
{
    gm0510* g = Rider<gm0510>(false);
    ASSERT_NE(g, nullptr);
    Settle(*g);
    GameFlags::SetBits(6, 0x20000000);
    // Any step other than 0 would do: a running action could move it on, so finding it unchanged
    // shows that the action stood still.
    g->step = 1;
    StrikeRider(*g, 0, 1000);
    EXPECT_EQ(g->hitsTaken, 0);
    EXPECT_EQ(g->hp, 60);
    EXPECT_EQ(g->step, 1);
}

TEST_F(Gm0510Test, AThrownRiderKeepsHalfTheCarriersHorizontalMoveAndBurstsAheadOfThePlayer)
{
    player.Position() = D3DXVECTOR4(0.0f, 0.0f, -100.0f, 1.0f);
    // Keeps the player's last move at zero, so the placement isn't read as a jump.
    player.previousPosition = player.Position();
    gm0510* g = Rider<gm0510>(true);
    ASSERT_NE(g, nullptr);
    // The rider needs one frame on the carrier before the hit, so that there is a move to inherit.
    Frame(*g);
    EXPECT_EQ(g->OnHit(Blow(0, 1000)), 1);
    ASSERT_EQ(g->action, gm0510::kThrownOff);
    // The throw starts in this frame, not in OnHit: it sets the velocity and drops the link to the
    // carrier.
    Frame(*g);
    EXPECT_FLOAT_EQ(g->velocity.x, 0.2f);
    EXPECT_FLOAT_EQ(g->velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(g->velocity.z, 0.1f);
    EXPECT_EQ(g->CarrierObject(), nullptr) << "the link is dropped";
    const D3DXVECTOR4 before = g->Position();
    Frame(*g);
    // The inherited velocity is added to the position once a frame, so x moves on by 0.2.
    EXPECT_NEAR(g->Position().x - before.x, 0.2f, 1e-4f);
    EXPECT_EQ(g->action, gm0510::kThrownOff) << "far ahead of the player: still tumbling";
    // Puts the player 19 units behind the rider along z, which is close enough to set off the
    // burst.
    player.Position() = D3DXVECTOR4(g->Position().x, 0.0f, g->Position().z - 19.0f, 1.0f);
    Frame(*g);
    EXPECT_EQ(g->action, gm0510::kBurstDeath);
}

// Each failing case breaks one condition and keeps the others: the 20 degree one stands at the
// same distance of 30 as the good one, since 0.35 radians are about 20 degrees.
TEST_F(Gm0510Test, FiresOnceAFiringMotionAndNeverBehindFarOrWhileCoolingDown)
{
    struct Case {
        const char* what;
        D3DXVECTOR4 at;
        float cooldown;
        int shots;
    };
    const Case cases[] = {
        {"ahead", {0.0f, 0.0f, 30.0f, 1.0f}, 0.0f, 1},
        {"behind", {0.0f, 0.0f, -30.0f, 1.0f}, 0.0f, 0},
        {"20 degrees off", {30.0f * std::sin(0.35f), 0.0f, 30.0f * std::cos(0.35f), 1.0f}, 0.0f, 0},
        {"150 away", {0.0f, 0.0f, 150.0f, 1.0f}, 0.0f, 0},
        {"cooling down", {0.0f, 0.0f, 30.0f, 1.0f}, 500.0f, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        player.Position() = k.at;
        player.previousPosition = k.at;
        gm0510* g = Rider<gm0510>(false);
        ASSERT_NE(g, nullptr);
        // 500 is meant to outlast the loop, so the cooldown can't run out and let a shot through.
        g->fireCooldown = k.cooldown;
        bool fired = false;
        int frames = 0;
        // Until the firing motion (if any) is over: back at step 0.
        for (; frames < 4 * fixtures::kShapedMotionFrames; ++frames) {
            Frame(*g);
            // Step 3 is the firing motion. It is remembered because the step has moved on by the
            // time the loop ends.
            fired = fired || g->step == 3;
            // Stops when the first firing motion is over, so a count above 1 would mean several
            // shots in one motion and not a second round.
            if (fired && g->step == 0)
                break;
        }
        EXPECT_EQ(g->shotsFired, k.shots);
        EXPECT_EQ(fired, k.shots > 0);
    }
}

// The shot is called directly, past the angle, distance and cooldown checks. The second call shows
// that the missing player was what stopped the first.
TEST_F(Gm0510Test, FireAtPlayerWithoutAPlayerOrItsBoneDoesNothing)
{
    gm0510* g = Rider<gm0510>(false);
    ASSERT_NE(g, nullptr);
    gPlayer = nullptr;
    g->FireAtPlayer();
    EXPECT_EQ(g->shotsFired, 0);
    gPlayer = &player;
    g->FireAtPlayer();
    EXPECT_EQ(g->shotsFired, 1);
}

TEST_F(Gm0510Test, TheCollapseSlidesBackByThePlayersSpeed)
{
    // The slide is the player's speed plus a tenth, turned backwards: 0.5 gives -0.55, and a
    // player at rest gives none.
    for (const auto& [speed, z] : {std::pair{0.5f, -0.55f}, std::pair{0.0f, 0.0f}}) {
        SCOPED_TRACE(speed);
        player.velocityLength = speed;
        // A step the player made between frames is not its speed.
        player.previousPosition = player.Position() - D3DXVECTOR4(0.0f, 0.0f, 3.0f, 0.0f);
        gm0510* g = Rider<gm0510>(false);
        ASSERT_NE(g, nullptr);
        g->SetAction(0, gm0510::kCollapse, 0, 0);
        Frame(*g);
        EXPECT_FLOAT_EQ(g->velocity.y, 0.1f);
        EXPECT_FLOAT_EQ(g->velocity.z, z);
    }
}

TEST_F(Gm0510Test, TheCollapseBurnsToTheBurstAndTheBurstRetiresTheChildrenOnce)
{
    gm0510* g = Rider<gm0510>(false);
    ASSERT_NE(g, nullptr);
    // The links are cleared during the burst, so the objects are noted first to be checked
    // afterwards.
    cObj* children[] = {g->rifle.Get(), g->heldWeapon.Get(), g->marker.Get()};
    cObj* holder = g->holder.Get();
    g->SetAction(0, gm0510::kCollapse, 0, 0);
    // RunTo gives a negative number when the action isn't reached within the limit of frames.
    ASSERT_GE(RunTo(*g, gm0510::kBurstDeath, 10), 0) << "the glow reaches 10 within a few frames";
    EXPECT_EQ(g->burning, 1);
    EXPECT_FLOAT_EQ(g->glow, 10.0f);
    int frames = 0;
    bool heldBack = false;
    for (; frames < 300 && !g->IsRetired(); ++frames) {
        Frame(*g);
        // Looks at the time between the loss of the children and the rider's own retirement, when
        // the holder must still be linked.
        if (!g->IsRetired() && g->rifle.Get() == nullptr) {
            EXPECT_EQ(g->marker.Get(), nullptr);
            EXPECT_EQ(g->heldWeapon.Get(), nullptr);
            heldBack = heldBack || g->holder.Get() == holder;
        }
    }
    EXPECT_TRUE(heldBack) << "the bank holder stays till the release";
    EXPECT_TRUE(g->IsRetired());
    // The rider stays on for at least 121 frames after the burst begins, though its children are
    // gone much earlier.
    EXPECT_GE(frames, 121);
    for (cObj* c : children)
        EXPECT_TRUE(c->IsRetired());
    EXPECT_EQ(g->holder.Get(), nullptr) << "the release retired it";
    EXPECT_TRUE(holder->IsRetired());
}

// Slow motion and the burst action are both needed: a quiet death in slow motion and a burst at
// normal speed each add nothing, for both riders.
TEST_F(Gm0510Test, ABurstInSlowMotionCountsASlowMotionKillAndNoOtherDeathDoes)
{
    struct Case {
        bool gunner, slow, burst;
        int kills;
    };
    const Case cases[] = {
        {false, true, true, 1}, {true, true, true, 1},   {false, false, true, 0},
        {true, false, true, 0}, {false, true, false, 0}, {true, true, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "gunner " << k.gunner << " slow " << k.slow << " burst " << k.burst);
        cEnemyShapedFrame* g = k.gunner ? static_cast<cEnemyShapedFrame*>(Rider<gm0511>(false)) : Rider<gm0510>(false);
        ASSERT_NE(g, nullptr);
        // Brings the target lists up to date before the count is read, so kills from the case
        // before don't fall into this one.
        TargetManager::Update();
        const int before = gSlowMotionKillCount;
        SlowMotionManager::gimmickSlowState = k.slow ? 1 : 0;
        g->SetAction(0, k.burst ? g->Row().burstAction : g->Row().quietAction, 0, 0);
        Frame(*g);
        Frame(*g);
        // Cleared before the update, so the kill has to be credited from the state at the time of
        // the burst.
        SlowMotionManager::gimmickSlowState = 0;
        TargetManager::Update();
        // The counter is global and keeps growing, so only its increase belongs to this case.
        EXPECT_EQ(gSlowMotionKillCount - before, k.kills);
    }
}

// The bursts of the em0000 bank the effect port was asked for.
std::vector<int> gBursts;

// Takes the place of the effect call and notes the effect number. Requests from other banks are
// dropped but also get 1, so the caller goes on as if the effect had started.
int RecordBurst(EspHandle*, std::uint32_t owner, int effect, TimeScaleHandle*, cObj*, const D3DXMATRIX*,
                const D3DXVECTOR4*, int, const void*, std::uint32_t, int, int, cObj*, int, float)
{
    if (owner == 0x20000)
        gBursts.push_back(effect);
    return 1;
}

TEST_F(Gm0510Test, TheBurstTakesItsOwnEffectInRoom1a0)
{
    // The port and the room are global, so both are kept here and put back at the end for the
    // tests that follow.
    const ObjEffectPort kept = GetObjEffectPort();
    ObjEffectPort port;
    port.callEffectMatrix = RecordBurst;
    SetObjEffectPort(port);
    const int room = gGameProgress.checkpoint.areaRoom;
    for (const auto& [at, effect] : {std::pair{0x1a0, 116}, std::pair{0x191, 0}}) {
        SCOPED_TRACE(at);
        gGameProgress.checkpoint.areaRoom = at;
        gm0510* g = Rider<gm0510>(false);
        ASSERT_NE(g, nullptr);
        gBursts.clear();
        g->SetAction(0, gm0510::kBurstDeath, 0, 0);
        // Step 2 comes after the burst has been asked for. The cap of 20 frames ends the loop if
        // the action gets stuck.
        for (int f = 0; f < 20 && g->step < 2; ++f)
            Frame(*g);
        EXPECT_EQ(g->step, 2);
        // Compares the whole list, so a second burst or an extra effect fails as well as a wrong
        // number: room 0x1a0 asks for 116 alone, room 0x191 for 0 alone.
        EXPECT_EQ(gBursts, std::vector<int>{effect});
    }
    gGameProgress.checkpoint.areaRoom = room;
    SetObjEffectPort(kept);
}

// With the parameter 2 a single frame does what otherwise takes several: the glow stands at 10 at
// once, the action is already in step 2 and the rider is hidden, with the burn left out.
TEST_F(Gm0510Test, ABurstWithParameterTwoSkipsTheGlowRampAndTheBurst)
{
    gm0510* g = Rider<gm0510>(false);
    ASSERT_NE(g, nullptr);
    g->SetAction(0, gm0510::kBurstDeath, 0, 2);
    Frame(*g);
    EXPECT_FLOAT_EQ(g->glow, 10.0f);
    EXPECT_EQ(g->burning, 0) << "no burn started";
    EXPECT_EQ(g->step, 2);
    EXPECT_EQ(g->IsActive(), 0);
    // The slow ramp stays at 1, its neutral end, where the effective scale is still the slow one.
    EXPECT_FLOAT_EQ(g->slowRamp, 1.0f);
}

} // namespace
