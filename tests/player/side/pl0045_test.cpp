// The escort companion on the demo's pack: her damage rule, drain and
// regeneration, grace and alarm, hazard contact, the follow distances and
// catch-up, the call's cry count, the game over of her collapse, captive
// stage 9 and the fatal bite (each once), the enemies' queued writes, the
// carry poses and the references that forget a retired captor.

#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "camera/cCamera.h"
#include "demodata/DemoEscort.h"
#include "enemy/Em0070Words.h"
#include "effectobj/et000e.h"
#include "enemy/em0070.h"
#include "enemy/em1010/Em1010Names.h"
#include "file/FileRegistry.h"
#include "file/ObjPackTables.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/memory/HwHeapOs.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjCommandQueue.h"
#include "obj/cLookAtCtrl.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/PlayerSideCharacters.h"
#include "obj/TargetManager.h"
#include "player/PlayerFixture.h"
#include "player/side/SummonedBodies.h"
#include "player/side/pl0045/pl0045.h"
#include "prop/PartnerPropState.h"
#include "scene/GameOver.h"
#include "ui/hud/cHudTwoBarGauge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Matches may overlap, because the search restarts one character after the last hit: "aa" in "aaa"
// counts 2. The log checks below use it to tell a game over that started once from one that
// started again.
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Builds a fresh world per test with the player at the origin and the companion half a unit away
// on z. Tests then write her public fields directly and run one phase or a single method, so that
// a result can be pinned to one step.
struct EscortTest : ::testing::Test {
    // A member object rather than calls in SetUp: members are built in declaration order and
    // destroyed in reverse, so the two hit lists exist before the world and the attack volume are
    // built and are shut down after both are gone.
    struct cHitLists {
        cHitLists()
        {
            AtHitList::Startup();
            DmgWkList::Startup();
        }
        ~cHitLists()
        {
            AtHitList::Shutdown();
            DmgWkList::Shutdown();
        }
    } hitLists;
    body_test::cBodyWorld w;
    fixtures::Bytes pack = demodata::EscortPack();
    pl0045* c = nullptr;
    cAtHit attack;

    void SetUp() override
    {
        // The flag words and the game over state are global, so whatever an earlier test left
        // there has to go before she is made.
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        GameOverReset();
        ASSERT_TRUE(w.ready);
        // The pack is registered before she is made, and under the name that the motion paths in
        // these tests start with ("pl0045.dat").
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "pl0045.dat"), 1);
        ASSERT_TRUE(w.MakePlayer());
        gPlayer = w.p;
        w.p->Position() = w.p->centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        // Her catch-up acts only for a player on the ground. Tests that place her far away without
        // wanting her moved set this back to 0.
        w.p->groundFlag = 1;
        c = w.Make<pl0045>(pl0045::kId);
        ASSERT_NE(c, nullptr);
        // Half a unit is inside the distance at which an idle companion stays put, so she does not
        // begin to walk unless a test moves her.
        c->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.5f, 1.0f);
        // With a scale of 1 her timers lose one per frame, which lets the tests give delays as
        // frame counts.
        c->timeScale = 1.0f;
    }
    void TearDown() override
    {
        // The queue is shared between tests. A command left waiting would otherwise reach into the
        // next test, after the objects it names are gone.
        ObjCommandQueue::Clear();
        gPlayer = nullptr;
    }
    // One frame of her phases.
    void Frame()
    {
        // The order matters to the tests: hits, poison and regeneration are handled in the
        // pre-update, queued commands and actions in the update, and the gauge and the
        // from-a-frame face motion in the post-update.
        c->PreUpdate();
        c->Update();
        c->PostUpdate();
    }
    // An enemy's sphere on her hurt volume, then her pre-update.
    void Strike(int power)
    {
        cDmgWk& d = c->HurtVolume();
        // The volume's world points have to be refreshed first, as the midpoint taken next is read
        // from them.
        d.UpdateWorld();
        // Halfway between the volume's two end points, so that even a sphere of radius 0.05 is
        // certain to overlap it wherever her pose has put it.
        const D3DXVECTOR4 mid = (d.worldA + d.worldB) * 0.5f;
        attack.Reset();
        // The power is not the damage itself: in the tests below a power of 10 takes 100 points,
        // and a power of 0 takes none but still counts as a hit.
        attack.SetTypePower(11, power, 0.0f);
        attack.SetSphere(0, &w.p->hitOwner, D3DXVECTOR4(mid.x, mid.y, mid.z, 1.0f), 0.05f);
        attack.UpdateWorld();
        c->PreUpdate();
        // Taken down again after the one pre-update, so that a later pre-update in the same test
        // does not meet the old sphere.
        attack.Reset();
    }
};

TEST_F(EscortTest, InitGivesAThousandPointsActionZeroAndTheCompanionReference)
{
    EXPECT_EQ(c->hp, 1000);
    EXPECT_EQ(c->maxHp, 1000);
    // The drain target starts equal to her hit points. While the two match nothing drains; a blow
    // lowers the target first and the points follow.
    EXPECT_EQ(c->drainTarget, 1000);
    EXPECT_TRUE(c->IsAction(0, pl0045::kIdle));
    EXPECT_EQ(gCompanion.Get(), c);
    ASSERT_EQ(gPlayerPartner, c) << "the camera's partner";
    EXPECT_EQ(gPlayerPartner->Object(), c);
    EXPECT_EQ(gPlayerPartner->IsActiveState(), 1);
    c->SetFlag(pl0045::kDistressed);
    // The partner is still registered here; only its active state changes with the distress flag.
    EXPECT_EQ(gPlayerPartner->IsActiveState(), 0) << "not camera-free while distressed";
    c->Release();
    EXPECT_EQ(gCompanion.Get(), nullptr) << "her release clears the reference";
    EXPECT_EQ(gPlayerPartner, nullptr);
}

TEST_F(EscortTest, HerPostStepFeedsThePartnerGaugeAndHerReleaseClosesIt)
{
    cHudTwoBarGauge& g = HudTwoBarGauge();
    // The gauge is a shared object, so it is started afresh here and once more at the end of the
    // test, leaving no close or post behind for others.
    g.Start();
    c->Activate();
    struct cCase {
        std::uint32_t scripted;
        std::int32_t targetable;
        bool active;
        int visible;
    };
    // Either of the two top bits of flag word 2 hides the gauge, and so does being untargetable or
    // inactive. The last row repeats the first to show that the gauge comes back once the reasons
    // to hide it are gone.
    const cCase cases[] = {{0, 1, true, 1},           {0x80000000u, 1, true, 0}, {0x40000000u, 1, true, 0},
                           {0, 0, true, 0},           {0, 1, false, 0},          {0, 1, true, 1}};
    for (const cCase& k : cases) {
        // Both bits are cleared before the row's own are set; otherwise the second row's bit would
        // still hide the gauge in the third and later rows.
        GameFlags::ClearBits(2, 0xc0000000u);
        GameFlags::SetBits(2, k.scripted);
        c->enemyTargetable = k.targetable;
        if (k.active)
            c->Activate();
        else
            c->Deactivate();
        c->PostUpdate();
        EXPECT_EQ(g.GetVisible(), k.visible) << std::hex << k.scripted << " " << k.targetable << " " << k.active;
    }
    GameFlags::ClearBits(2, 0xc0000000u);
    // The two values differ on purpose, so that bars fed the wrong way round would fail: 700 must
    // arrive in bar A and 400 in bar B.
    c->hp = 700;
    c->drainTarget = 400;
    c->damaged = 0;
    c->PostUpdate();
    const cHudTwoBarGauge::cPost post = g.PendingPost();
    EXPECT_EQ(post.pending, 1);
    EXPECT_EQ(post.maximum, 1000);
    EXPECT_FLOAT_EQ(post.a, 700.0f) << "bar A: her hit points";
    EXPECT_FLOAT_EQ(post.b, 400.0f) << "bar B: the drain target";
    EXPECT_EQ(g.IsPulsePending(), 0);
    // The same post with the damaged mark set: the pulse comes from the mark and not from the gap
    // between the two bars, which was already there in the post before.
    c->damaged = 1;
    c->PostUpdate();
    EXPECT_EQ(g.IsPulsePending(), 1) << "damaged: the gauge flashes";
    c->Release();
    EXPECT_EQ(g.IsClosePending(), 1);
    // Her release only asks for the close. The gauge carries it out in its own frame, and her last
    // post is dropped there with it.
    g.Frame();
    EXPECT_EQ(g.IsClosePending(), 0);
    EXPECT_EQ(g.PendingPost().pending, 0) << "the close drops her last post";
    g.Start();
}

TEST_F(EscortTest, EnemiesMayTargetHerOnlyWhileSheIsTargetableAndTheScriptAllowsIt)
{
    struct cCase {
        std::int32_t action;
        std::int32_t allowed, hp;
        int fighting;
    };
    // One condition changes at a time from the first row: the script's permission, then the
    // waiting, captive and carried actions, then zero hit points. Each is enough alone to make her
    // no target.
    const cCase cases[] = {
        {pl0045::kIdle, 1, 1000, 1}, {pl0045::kIdle, 0, 1000, 0}, {pl0045::kWait, 1, 1000, 0},
        {pl0045::kCaptive, 1, 1000, 0}, {pl0045::kCarried, 1, 1000, 0}, {pl0045::kIdle, 1, 0, 0},
    };
    // With the player off the ground the catch-up stays out of these updates.
    w.p->groundFlag = 0;
    for (const cCase& k : cases) {
        SCOPED_TRACE(k.action);
        c->SetAction(0, k.action, 0, 0);
        c->enemyTargetable = k.allowed;
        // Both are set together so that no drain runs during the update and the row's hit points
        // are what the check sees.
        c->hp = c->drainTarget = k.hp;
        c->Update();
        EXPECT_EQ(Pl0045IsFighting(), k.fighting);
    }
    // The fighting mark is global and outlives her, so it is put back to 0 by hand.
    SetPl0045Fighting(0);
}

TEST_F(EscortTest, ABlowFromTenOrMoreLeavesOneAndFromNineOrFewerKills)
{
    struct cCase {
        std::int32_t before, amount;
        int keepOne;
        std::uint32_t cannotDie, noDamage;
        std::int32_t target, hp;
    };
    // What counts is the points before the blow. From 10, a blow of 100 leaves a target of 1 and
    // the points stay at 10 to drain; from 9 it gives 0 and the points drop to 0 at once. Keep-one
    // or cannot-die turns that 0 into 1. Starting low does not kill by itself: 3 less 2 leaves 1,
    // while 2 less 2 kills.
    const cCase cases[] = {
        {1000, 100, 0, 0, 0, 900, 1000}, {10, 100, 0, 0, 0, 1, 10}, {100, 100, 0, 0, 0, 1, 100},
        {9, 100, 0, 0, 0, 0, 0},         {9, 100, 1, 0, 0, 1, 9},   {9, 100, 0, 1, 0, 1, 9},
        {50, 100, 0, 0, 1, 50, 50},       {3, 2, 0, 0, 0, 1, 3},     {2, 2, 0, 0, 0, 0, 0},
    };
    for (const cCase& k : cases) {
        SCOPED_TRACE(k.before);
        c->hp = c->drainTarget = k.before;
        c->damageFree[1] = k.cannotDie;
        c->damageFree[2] = k.noDamage;
        c->damaged = 0;
        c->TakeDamage(k.amount, k.keepOne);
        EXPECT_EQ(c->drainTarget, k.target);
        EXPECT_EQ(c->hp, k.hp);
        EXPECT_FLOAT_EQ(c->regenDelay, pl0045::kRegenDelay);
        // With the no-damage entry set the blow is not marked as damage, so in that row neither
        // the target nor the mark changes.
        EXPECT_EQ(c->damaged, k.noDamage != 0 ? 0 : 1);
    }
}

TEST_F(EscortTest, PointsDrainOneEveryTwoFramesAndRegenerateToOneBelowTheMaximum)
{
    c->TakeDamage(10, 0);
    EXPECT_EQ(c->hp, 1000);
    // The first call of a drain takes a point and then every second call does, so twenty calls
    // take exactly the ten points between 1000 and 990.
    for (int f = 0; f < 20; ++f)
        c->DrainHp();
    EXPECT_EQ(c->hp, 990) << "ten points in twenty frames";
    for (int f = 0; f < 10; ++f)
        c->DrainHp();
    EXPECT_EQ(c->hp, 990) << "not below the drain target";
    // A running drain completes at once on the next blow.
    c->TakeDamage(10, 0);
    EXPECT_EQ(c->hp, 990);
    // The second blow set the target to 980 from 990. Had the count of the earlier drain carried
    // over, the first point might have gone a frame later.
    c->DrainHp();
    EXPECT_EQ(c->hp, 989) << "a drain starts on its first frame";
    // Three points short of where regeneration stops. Ten pre-updates are more than it needs, so
    // the result shows the stop at 999 and not just the climb.
    c->hp = c->drainTarget = 996;
    c->regenDelay = 0.0f;
    for (int f = 0; f < 10; ++f)
        c->PreUpdate();
    EXPECT_EQ(c->hp, 999) << "regeneration stops at the maximum - 1";
    // The target rises along with the points. If it stayed at 996 the next drain would take the
    // regained points away again.
    EXPECT_EQ(c->drainTarget, 999);
    // One pre-update cannot use up a delay of 5, so the points have to stay at 500 even though
    // they are far below the maximum.
    c->regenDelay = 5.0f;
    c->hp = c->drainTarget = 500;
    c->PreUpdate();
    EXPECT_EQ(c->hp, 500) << "none while the regen delay runs";
}

TEST_F(EscortTest, AHitStartsTheGraceAPowerlessHitOnlyTheGraceAndTheAlarmKeepsOnePoint)
{
    Strike(10);
    // The target is checked and not the hit points, which have barely started to drain after one
    // pre-update.
    EXPECT_EQ(c->drainTarget, 900);
    EXPECT_FLOAT_EQ(c->noDamageTimer, pl0045::kGraceFrames);
    EXPECT_TRUE(c->IsAction(0, pl0045::kCollapse));
    EXPECT_EQ(w.p->partnerSlowFrames, 60);
    EXPECT_EQ(w.p->partnerHitEffects, 1) << "the player shows the hit";
    // In the grace: ignored.
    Strike(10);
    EXPECT_EQ(c->drainTarget, 900);
    // Power 0: the grace only.
    c->noDamageTimer = 0.0f;
    Strike(0);
    EXPECT_EQ(c->drainTarget, 900);
    EXPECT_FLOAT_EQ(c->noDamageTimer, pl0045::kGraceFrames);
    // With the alarm flag a killing blow leaves 1 and no collapse starts.
    c->SetAction(0, pl0045::kCower, 3, 0);
    // At 5 points she is below the limit of 10 at which a blow leaves one point of itself, so the
    // 1 that remains can only come from the alarm flag.
    c->hp = c->drainTarget = 5;
    c->noDamageTimer = 0.0f;
    c->SetFlag(pl0045::kAlarm);
    Strike(10);
    EXPECT_EQ(c->drainTarget, 1);
    EXPECT_GT(c->hp, 0);
    EXPECT_TRUE(c->IsAction(0, pl0045::kCower));
}

// A hit asks the camera to look at her for the next 60 of her updates (a
// request the main camera takes as its update starts), not again within
// the 300-frame cooldown; a companion gone before the take is not looked at.
TEST_F(EscortTest, AHitHasTheCameraLookAtHerForSixtyFramesThroughItsRequests)
{
    // The requests are global state; one left by another test would be counted as hers.
    CameraObjectRequests::Reset();
    cCamera& camera = CameraManager::MainCamera();
    Strike(10);
    EXPECT_FLOAT_EQ(c->cameraCooldown, 300.0f);
    int asked = 0;
    // Runs 20 updates longer than the look lasts, so the count of 60 shows that the asking stops
    // as well as that it starts.
    for (int f = 0; f < 80; ++f) {
        c->Update();
        cGameObj* look = nullptr;
        float angle = 0.0f;
        int bone = -1;
        // Taking a request also removes it. Since one is taken after each update, the count equals
        // the number of updates that asked.
        if (CameraObjectRequests::TakeLookAt(&look, &angle, &bone)) {
            ++asked;
            EXPECT_EQ(look, c);
            EXPECT_FLOAT_EQ(angle, 0.6981317f);
            EXPECT_EQ(bone, 0);
        }
    }
    EXPECT_EQ(asked, 60);
    // The camera takes the request as its own one-frame look.
    c->cameraLookTime = 1.0f;
    c->Update();
    camera.TakeObjectRequests();
    EXPECT_EQ(camera.lookAtObject, static_cast<cModel*>(c));
    EXPECT_NEAR(camera.lookAtAngle, 0.6981317f, 1e-6f);
    // The main camera is shared and outlives this test, so it must not keep a pointer to her.
    camera.lookAtObject = nullptr;
    // In the cooldown a second hit asks nothing more.
    c->noDamageTimer = 0.0f;
    Strike(10);
    EXPECT_FLOAT_EQ(c->cameraLookTime, 0.0f);
    // Asked for an object gone before the take: nothing is looked at.
    cObj* gone = ObjFactoryCreate(ObjManager::Heap(), 0x20000);
    ASSERT_NE(gone, nullptr);
    CameraObjectRequests::AskLookAt(static_cast<cGameObj*>(gone), 0.5f, 0);
    gone->Destroy(true);
    EXPECT_FALSE(CameraObjectRequests::TakeLookAt(nullptr, nullptr, nullptr));
}

TEST_F(EscortTest, HazardContactFirstDeals100LeavingOneThenTicksKillIntoTheCollapse)
{
    // The first contact takes 100, more than the 50 she has, but the rule for 10 points or more
    // turns the result into a target of 1.
    c->hp = c->drainTarget = 50;
    c->poisoned = 1;
    c->SetFlag(pl0045::kExposedFlag);
    c->PreUpdate();
    EXPECT_EQ(c->poisonFirstHit, 1);
    EXPECT_EQ(c->drainTarget, 1);
    // Her points may already have begun to drain towards 1 within this pre-update, so only the
    // lower bound is fixed.
    EXPECT_GE(c->hp, 1);
    c->hp = c->drainTarget = 1;
    // Less than one frame is left on the tick, so it falls due in the next pre-update. From 1
    // point the tick gives 0, and the collapse follows in that same call.
    c->poisonTick = 0.5f;
    c->PreUpdate();
    EXPECT_EQ(c->hp, 0);
    EXPECT_TRUE(c->IsAction(0, pl0045::kCollapse));
}

TEST_F(EscortTest, BitesHurtTwoPointsEveryThreeFramesOnlyWhileDistressed)
{
    for (int f = 0; f < 6; ++f) {
        // The bite mark is raised again before each pre-update, so that both loops have her bitten
        // in all six frames and differ only in her distress.
        c->bitten = 1;
        c->PreUpdate();
    }
    EXPECT_EQ(c->drainTarget, 1000) << "not distressed: no bite damage";
    // Starting from a full interval, six frames hold two ticks of 2 points each: 1000 - 4 = 996.
    c->biteTick = 3.0f;
    for (int f = 0; f < 6; ++f) {
        c->bitten = 1;
        c->SetFlag(pl0045::kDistressed);
        c->PreUpdate();
    }
    EXPECT_EQ(c->drainTarget, 996);
    // The bite that empties her starts the fatal bite.
    c->hp = c->drainTarget = 2;
    c->biteTick = 0.5f;
    c->bitten = 1;
    c->SetFlag(pl0045::kDistressed);
    c->PreUpdate();
    EXPECT_TRUE(c->IsAction(0, pl0045::kFatalBite));
    EXPECT_EQ(w.p->partnerHitsSeen, 1);
}

TEST_F(EscortTest, WhileCarriedSheKeepsAtLeastOnePoint)
{
    c->held = 1;
    c->SetCarryPose(3);
    EXPECT_TRUE(c->IsActionStep(0, pl0045::kCarried, 6));
    // Written to zero behind the damage rule's back. Her update is what raises the points to 1
    // again while she is held.
    c->hp = c->drainTarget = 0;
    c->Update();
    EXPECT_EQ(c->hp, 1);
    EXPECT_TRUE(c->Flag(pl0045::kHeld));
    struct cCase {
        int type, step;
    };
    // Types 1, 3 and 9 start at twice their number, but 10 starts at 22, so the step cannot be had
    // by doubling. Types outside the table, here 11 and -4, fall back to step 0 as type 0 does.
    for (const cCase k : {cCase{1, 2}, cCase{9, 18}, cCase{10, 22}, cCase{0, 0}, cCase{11, 0}, cCase{-4, 0}}) {
        c->SetCarryPose(k.type);
        EXPECT_EQ(c->step, k.step) << k.type;
    }
    // Once she is let go a pose request has to be ignored, or it would pull her back into the
    // carried action.
    c->held = 0;
    c->SetAction(0, 0, 0, 0);
    c->SetCarryPose(3);
    EXPECT_TRUE(c->IsAction(0, 0)) << "only while held";
}

TEST_F(EscortTest, SheStandsBeyondFifteenWalksFromOneAndAHalfRunsBeyondThree)
{
    struct cCase {
        std::int32_t from;
        float distance;
        std::int32_t to;
    };
    // The limits depend on what she is doing. An idle companion sets off past 1.5, but one already
    // walking keeps on until about 1; a runner drops to a walk at 1.9 yet still runs at 2.5, where
    // an idle one would walk. The gaps stop her from flickering between gaits. Exactly 3.0 is
    // still a walk, and at 16 she stays where she is.
    const cCase cases[] = {
        {pl0045::kIdle, 1.0f, pl0045::kIdle}, {pl0045::kIdle, 2.0f, pl0045::kWalk}, {pl0045::kIdle, 3.0f, pl0045::kWalk},
        {pl0045::kIdle, 4.0f, pl0045::kRun},  {pl0045::kIdle, 16.0f, pl0045::kIdle}, {pl0045::kWalk, 0.9f, pl0045::kIdle},
        {pl0045::kWalk, 2.0f, pl0045::kWalk}, {pl0045::kWalk, 3.5f, pl0045::kRun},  {pl0045::kRun, 1.9f, pl0045::kWalk},
        {pl0045::kRun, 2.5f, pl0045::kRun},
    };
    w.p->groundFlag = 0; // no catch-up
    for (const cCase& k : cases) {
        SCOPED_TRACE(testing::Message() << k.from << " at " << k.distance);
        // Step 1 puts her past the start of the action, where the distance is looked at on each
        // run.
        c->SetAction(0, k.from, 1, 0);
        // The player stands at the origin, so z alone is the distance between them.
        c->Position() = D3DXVECTOR4(0.0f, 0.0f, k.distance, 1.0f);
        c->Dispatch();
        EXPECT_EQ(c->action, k.to);
    }
}

TEST_F(EscortTest, ActionsFromNineteenAndTheLargestUnsignedRunActionZero)
{
    // 19 is the first number past the last action. -1 read as unsigned becomes the largest value,
    // so a single upper check catches it too. Ending at step 1 shows that action 0's first step
    // really ran.
    for (std::int32_t outside : {19, 400, -1}) {
        c->SetAction(0, outside, 0, 0);
        c->Dispatch();
        EXPECT_TRUE(c->IsActionStep(0, 0, 1)) << outside;
    }
}

TEST_F(EscortTest, TheCollapseStartsTheGameOverOnce)
{
    c->hp = c->drainTarget = 0;
    c->SetAction(0, pl0045::kCollapse, 0, 0);
    // The game over is observed through its debug line, so the capture has to be open before the
    // frames that may write it.
    Hw::cDebugCapture log;
    // Three motion lengths leave plenty of frames after the motion has ended, in which a second
    // start would show up in the count.
    for (int f = 0; f < 3 * demodata::kEscortMotionFrames; ++f)
        c->Dispatch();
    EXPECT_EQ(Count(log.Text(), "[pl0045] game over"), 1) << log.Text();
}

TEST_F(EscortTest, CaptiveStageNineDropsThePropAndEndsTheGame240FramesAfterItsMotionOnce)
{
    c->StartCaptive();
    EXPECT_TRUE(c->IsAction(0, pl0045::kCaptive));
    // The stage goes into the queue and changes nothing until her update. Stage n then enters at
    // step 2n + 1: stage 3 gives 7, and stage 9 gives 19.
    CompanionSetCaptiveStage(c, 3);
    c->Update();
    EXPECT_EQ(c->captiveStage, 3) << "the queued stage is taken as her update starts";
    EXPECT_EQ(c->step, 7);
    CompanionSetCaptiveStage(c, 9);
    Hw::cDebugCapture log;
    int frames = 0;
    c->Update();
    EXPECT_EQ(c->step, 19);
    // Step 19 lasts as long as its motion. The limit of 100 turns a motion that does not end into
    // a failed check instead of an endless loop.
    while (c->step == 19 && frames < 100) {
        c->Dispatch();
        ++frames;
    }
    EXPECT_EQ(c->step, 20);
    int wait = 0;
    while (Count(log.Text(), "[pl0045] game over") == 0 && wait < 400) {
        c->Dispatch();
        ++wait;
    }
    // The first run of step 20 sets the timer and the following 240 count it down, which makes 241
    // runs.
    EXPECT_EQ(wait, 241) << "step 20 starts the 240 frames";
    for (int f = 0; f < 30; ++f)
        c->Dispatch();
    EXPECT_EQ(Count(log.Text(), "[pl0045] game over"), 1);
    // Stage 0 brings her back to the first loop.
    c->captiveStage = 0;
    c->Dispatch();
    EXPECT_EQ(c->step, 1);
}

TEST_F(EscortTest, TheFatalBiteEndsTheGame290FramesInUnlessItsMotionEndsFirst)
{
    c->SetAction(0, pl0045::kFatalBite, 0, 0);
    // Long enough for the motion to finish, which moves her to step 2 before the 290 frames are
    // over.
    for (int f = 0; f < demodata::kEscortMotionFrames * 2; ++f)
        c->Dispatch();
    EXPECT_EQ(c->step, 2) << "the motion ended: the timer stops";
    Hw::cDebugCapture log;
    // More than the whole 290 frames, so a timer that kept running in step 2 would have fired
    // within this loop.
    for (int f = 0; f < 400; ++f)
        c->Dispatch();
    EXPECT_EQ(Count(log.Text(), "[pl0045] game over"), 0);
}

TEST_F(EscortTest, TheFatalBitesTimerEndsTheGameOnceWhileItsMotionRuns)
{
    c->SetAction(0, pl0045::kFatalBite, 0, 0);
    c->Dispatch();
    EXPECT_FLOAT_EQ(c->timerA, 289.0f) << "290 from its first frame";
    // Near the end of the 290 frames, its motion still running.
    c->timerA = 2.0f;
    // From 2 the first dispatch leaves 1 and nothing happens; the second reaches 0 and starts the
    // game over, with the motion still in step 1.
    Hw::cDebugCapture log;
    c->Dispatch();
    EXPECT_EQ(Count(log.Text(), "[pl0045] game over"), 0);
    c->Dispatch();
    EXPECT_EQ(Count(log.Text(), "[pl0045] game over"), 1);
    EXPECT_EQ(c->step, 1) << "the motion runs on";
    // Lets the motion come to its end with the timer already spent: the step moves on to 2 and the
    // count stays at 1.
    for (int f = 0; f < demodata::kEscortMotionFrames; ++f)
        c->Dispatch();
    EXPECT_EQ(Count(log.Text(), "[pl0045] game over"), 1) << "started once";
    EXPECT_EQ(c->step, 2);
}

// Ids her tests make without a pack request.
constexpr int kEscortNoPackIds[] = {0x10010, 0x10045, 0x10046, -1};

TEST_F(EscortTest, SetDownSheLeavesAPlayerDoubleThatHerTakeUpRetires)
{
    // The tables must be in place before she is set down, because her double (0x10046) is created
    // while the action runs and has no pack in this world. The list ends at -1.
    w.tables.noPackIds = kEscortNoPackIds;
    ObjPackTables::Set(&w.tables);
    c->held = 1;
    c->SetDown();
    EXPECT_EQ(c->held, 0);
    // Stops as soon as step 3 is reached, with three motion lengths as the limit.
    for (int f = 0; f < 3 * demodata::kEscortMotionFrames && c->step < 3; ++f)
        c->Dispatch();
    ASSERT_EQ(c->step, 3);
    cObj* twin = c->playerDouble.Get();
    ASSERT_NE(twin, nullptr) << "a pl0046 where she was set down";
    EXPECT_EQ(twin->objId, 0x10046u);
    EXPECT_TRUE(c->Flag(pl0045::kExposedFlag));
    // Reverses what setting her down did: the double is retired, her reference to it is cleared
    // and she is held again.
    c->TakeUp();
    EXPECT_TRUE(twin->IsRetired());
    EXPECT_EQ(c->playerDouble.Get(), nullptr);
    EXPECT_TRUE(c->IsActionStep(0, pl0045::kCarried, 0));
    EXPECT_EQ(c->held, 1);
}

TEST_F(EscortTest, TheCryCountCyclesZeroOneTwo)
{
    c->Position() = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
    // Starting from 0 the count goes up by one per call and wraps after 2. Setting the action
    // again each time makes one dispatch count as one new call.
    for (int expected : {1, 2, 0, 1}) {
        c->SetAction(0, pl0045::kCall, 0, 0);
        c->Dispatch();
        EXPECT_EQ(c->cryCount, expected);
    }
}

TEST_F(EscortTest, ASeizeScalesByTheCaptorAndARetiredCaptorIsForgotten)
{
    auto* enemy = w.MakeBare<cGameObj>(0x20000);
    ASSERT_NE(enemy, nullptr);
    enemy->objId = 0x20000;
    // A y scale of 0 cannot be divided by. Her own scale is 1 divided by the captor's y, so 0 is
    // treated as 1 here, and the 2 set further down gives 0.5.
    enemy->Scale() = D3DXVECTOR4(1.0f, 0.0f, 1.0f, 1.0f);
    c->SeizeBy(enemy);
    EXPECT_TRUE(c->IsAction(0, pl0045::kHeldByEnemy));
    EXPECT_FLOAT_EQ(c->Scale().x, 1.0f) << "a y scale of 0 counts as 1";
    enemy->Scale().y = 2.0f;
    c->SeizeBy(enemy);
    EXPECT_FLOAT_EQ(c->Scale().x, 0.5f);
    EXPECT_EQ(c->captor.Get(), enemy);
    // Retired, it is forgotten by her hold; she resumes on her own.
    enemy->Retire();
    c->Dispatch();
    EXPECT_EQ(c->captor.Get(), nullptr);
    c->Resume();
    EXPECT_TRUE(c->IsAction(0, pl0045::kIdle));
    // Gone at its purge, a reference to it reads null.
    cObj* other = ObjFactoryCreate(ObjManager::Heap(), 0x20000);
    ASSERT_NE(other, nullptr);
    c->cowerTarget.Set(other);
    other->Destroy(true);
    EXPECT_EQ(c->cowerTarget.Get(), nullptr);
}

// An em0070 seizing her goes through the queue both ways: she takes its
// bone at her update, it takes her as its held companion at its own; a
// seizer gone before her update seizes nothing.
TEST_F(EscortTest, AnEm0070SeizesHerThroughTheQueueAndTakesHerAtItsOwnUpdate)
{
    auto* jaws = w.MakeBare<em0070>(0x20070);
    ASSERT_NE(jaws, nullptr);
    jaws->Scale() = D3DXVECTOR4(2.0f, 2.0f, 2.0f, 1.0f);
    ResetEm0070Words();
    // The seize is counted at the call, yet both effects wait: her action changes in her own
    // update, and the enemy's reference to her is set when it applies its own commands. Neither
    // object writes into the other directly.
    Em0070Seize(jaws, c);
    EXPECT_EQ(Em0070Words().seizes, 1);
    EXPECT_TRUE(c->IsAction(0, pl0045::kIdle)) << "not before her update";
    EXPECT_EQ(jaws->partnerActor.Get(), nullptr);
    c->Update();
    EXPECT_TRUE(c->IsAction(0, pl0045::kHeldByEnemy));
    EXPECT_EQ(c->captor.Get(), jaws);
    EXPECT_FLOAT_EQ(c->Scale().y, 0.5f);
    EXPECT_EQ(jaws->partnerActor.Get(), nullptr) << "not before the enemy's own update";
    jaws->ApplyQueuedCommands();
    EXPECT_EQ(jaws->partnerActor.Get(), c);
    // A seizer gone before her update.
    c->SetAction(0, pl0045::kIdle, 0, 0);
    c->captor.Set(nullptr);
    cObj* gone = ObjFactoryCreate(ObjManager::Heap(), 0x20070);
    ASSERT_NE(gone, nullptr);
    Em0070Seize(gone, c);
    // The command is already queued when its seizer goes. At her update the seizer is found to be
    // gone and the command has no effect.
    gone->Destroy(true);
    c->Update();
    EXPECT_EQ(c->captor.Get(), nullptr);
    EXPECT_FALSE(c->IsAction(0, pl0045::kHeldByEnemy));
}

// Her blockers take the places she gives them from the queue as their own
// updates start: startled, the front blocker 25 ahead of her; in the
// exposed pose, the foot blocker 1 below her with her rotation.
TEST_F(EscortTest, HerBlockersTakeTheirPlacesAtTheirOwnUpdates)
{
    // Blocks of her own (the world has no core pack to make hers from).
    auto* front = w.MakeBare<et000e>(et000e::kId);
    auto* foot = w.MakeBare<et000e>(et000e::kId);
    ASSERT_NE(front, nullptr);
    ASSERT_NE(foot, nullptr);
    c->frontBlocker.Set(front);
    c->footBlocker.Set(foot);
    // Taken as a copy, since the position itself is about to change.
    const D3DXVECTOR4 frontBefore = front->Position();
    c->SetAction(0, pl0045::kStartle, 0, 0);
    c->Update();
    EXPECT_TRUE(c->Flag(pl0045::kAlarm));
    EXPECT_FLOAT_EQ(front->Position().z, frontBefore.z) << "not before its own update";
    front->Update();
    // The third row of her rotation is her forward axis, so 25 times that row added to her
    // position is the point 25 ahead of her whichever way she faces.
    EXPECT_NEAR(front->Position().x, c->Position().x + 25.0f * c->RotationMatrix()._31, 1e-4f);
    EXPECT_NEAR(front->Position().z, c->Position().z + 25.0f * c->RotationMatrix()._33, 1e-4f);
    EXPECT_NE(front->flags.load() & cObj::kFlagBodyPush, 0u);
    // The exposed pose: the foot blocker under her, turned as she is.
    c->Angles().y = 0.5f;
    c->UpdateMatrices();
    c->SetAction(0, pl0045::kExposed, 0, 0);
    c->Update();
    foot->Update();
    // The second row's y is 1 for a turn about y alone, so the block ends up one unit below her.
    EXPECT_NEAR(foot->Position().y, c->Position().y - c->RotationMatrix()._22, 1e-4f);
    EXPECT_FLOAT_EQ(foot->RotationMatrix()._11, c->RotationMatrix()._11);
    EXPECT_FLOAT_EQ(foot->RotationMatrix()._13, c->RotationMatrix()._13);
    // The front blocker has not been updated again since she left the alarm: its push flag goes
    // off without waiting for its own update, unlike its position.
    EXPECT_EQ(front->flags.load() & cObj::kFlagBodyPush, 0u) << "no alarm: the front blocker is off";
}

TEST_F(EscortTest, TheEnemiesWritesWaitInTheQueueUntilHerUpdate)
{
    auto* spirit = w.MakeBare<em1010>(em1010::kId);
    auto* jaws = w.MakeBare<cGameObj>(0x20070);
    ASSERT_NE(spirit, nullptr);
    ASSERT_NE(jaws, nullptr);
    c->StartCaptive();
    // The grab comes first, because the stage call that follows names only the spirit and not the
    // companion it is meant for.
    Em1010Names::Grab(spirit, c);
    Em1010Names::SetCaptiveStage(spirit, 4);
    EXPECT_EQ(c->captiveStage, 0) << "not before her update";
    c->Update();
    EXPECT_EQ(c->captiveStage, 4);
    EXPECT_EQ(c->step, 9);
    ResetEm0070Words();
    Em0070Take(jaws, c, 1);
    c->Update();
    EXPECT_TRUE(c->IsAction(0, pl0045::kTaken));
    EXPECT_EQ(c->parameter, 1);
    Em0070Bite(jaws, c);
    EXPECT_EQ(c->bitten, 0);
    c->Update();
    EXPECT_EQ(c->bitten, 1);
    EXPECT_EQ(Em0070Words().bites, 1);
    // The grab is released so that no link between the spirit and her is left for a later test.
    Em1010Names::ReleaseGrab(spirit);
    // An escort's placement of her lands at her update too.
    cCompanionPlacement place;
    place.position = D3DXVECTOR4(2.0f, 0.0f, 7.0f, 1.0f);
    place.angles = D3DXVECTOR4(0.0f, 1.5f, 0.0f, 0.0f);
    D3DXMatrixRotationY(&place.rotation, 1.0f);
    CompanionPlace(c, place);
    EXPECT_NE(c->Position().z, 7.0f) << "not before her update";
    c->Update();
    EXPECT_NEAR(c->Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(c->Position().z, 7.0f, 1e-4f);
    EXPECT_FLOAT_EQ(c->Angles().y, 1.5f);
    EXPECT_FLOAT_EQ(c->RotationMatrix()._13, place.rotation._13);
}

// Five workers of em0070 stand-ins bite her and set her stage while she
// updates on the main thread: every write lands in one of her updates.
TEST_F(EscortTest, FiveWorkersBitingHerWhileSheUpdatesLoseNoWrite)
{
    constexpr int kWorkers = 5, kBites = 200;
    std::vector<cGameObj*> biters;
    for (int k = 0; k < kWorkers; ++k) {
        biters.push_back(w.MakeBare<cGameObj>(0x20070));
        ASSERT_NE(biters.back(), nullptr);
    }
    ResetEm0070Words();
    // A waiting companion keeps the updates of the loop simple: the stages arrive without her
    // being in the captive action.
    c->SetAction(0, pl0045::kWait, 0, 0);
    std::atomic<int> done{0};
    std::vector<std::thread> workers;
    for (int k = 0; k < kWorkers; ++k)
        workers.emplace_back([&, k] {
            for (int n = 0; n < kBites; ++n) {
                Em0070Bite(biters[static_cast<std::size_t>(k)], c);
                CompanionSetCaptiveStage(c, k + 1);
            }
            done.fetch_add(1);
        });
    int applied = 0;
    while (done.load() < kWorkers) {
        // Cleared before each update, so the sum counts updates in which at least one bite
        // arrived. Several bites taken in one update still leave a single mark, which is why the
        // sum is checked only against 1 and not against 1000.
        c->bitten = 0;
        c->Update();
        applied += c->bitten;
    }
    for (std::thread& t : workers)
        t.join();
    // Bites queued after the loop's last update are still waiting. With the workers joined nothing
    // more can be added, so one further update has to leave the queue empty.
    c->bitten = 0;
    c->Update();
    applied += c->bitten;
    EXPECT_EQ(Em0070Words().bites, kWorkers * kBites);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0);
    EXPECT_GE(applied, 1);
    // Which worker's stage comes last depends on the threads, so any of the values from 1 to 5 is
    // accepted.
    EXPECT_GE(c->captiveStage, 1);
    EXPECT_LE(c->captiveStage, kWorkers);
}

// Her catch-up on a floor of 100 x 100 units (no camera: nothing is in view).
// Her face motions show mesh group 1 while they play and group 0 again
// once they end; the once motion steps in her update, the from-a-frame one
// in her post-update; a missing or null motion changes nothing.
TEST_F(EscortTest, AFaceMotionShowsTheFaceGroupUntilItEnds)
{
    // Meshes 1 and 2 make up the normal face group and 3 and 4 the face motion's group, so exactly
    // one of the pairs should be showing.
    auto shown = [this](int mesh) { return (c->GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0; };
    ASSERT_NE(c->GetMesh(4), nullptr);
    for (int from : {0, 1}) {
        SCOPED_TRACE(from);
        // The two kinds of face motion keep separate playing marks, and the rest of the loop works
        // on whichever belongs to this pass.
        std::int32_t& playing = from != 0 ? c->faceFromPlaying : c->faceOncePlaying;
        if (from != 0)
            c->PlayFaceMotionFrom("pl0045.dat\\pl0045_802.mot", 2.0f);
        else
            c->PlayFaceMotion("pl0045.dat\\pl0045_802.mot");
        ASSERT_EQ(playing, 1);
        EXPECT_TRUE(shown(3) && shown(4));
        EXPECT_FALSE(shown(1) || shown(2));
        int frames = 0;
        while (playing != 0 && frames < 200) {
            if (from != 0)
                c->StepFaceFrom();
            else
                c->StepFaceOnce();
            ++frames;
        }
        EXPECT_EQ(playing, 0);
        // A motion that ended at once would pass the checks on the restored group, so it has to
        // have run for a few frames.
        EXPECT_GT(frames, 2);
        EXPECT_TRUE(shown(1) && shown(2));
        EXPECT_FALSE(shown(3) || shown(4));
    }
    c->PlayFaceMotion(nullptr);
    c->PlayFaceMotion("pl0045.dat\\pl0045_8ff.mot");
    EXPECT_EQ(c->faceOncePlaying, 0);
    EXPECT_TRUE(shown(1));
    // Taken by an enemy she plays her frightened face.
    c->StartTaken(0);
    Frame();
    EXPECT_EQ(c->faceOncePlaying, 1);
    EXPECT_TRUE(shown(3));
}

// A cut-scene marks her event meshes (unless told not to) and shows the
// face group; its end puts them back.
TEST_F(EscortTest, ACutSceneMarksHerEventMeshesAndItsEndRestoresThem)
{
    constexpr std::uint32_t kInit = 0x40u, kEvent = 0x800000u;
    constexpr std::uint32_t kMeshFlag2000 = 0x2000u;
    cModelMesh* m2 = c->GetMesh(2);
    ASSERT_NE(m2, nullptr);
    EXPECT_NE(m2->GetFlags() & kMeshFlag2000, 0u) << "on from her Init";
    // Switched on beforehand, because marking is expected to swap this flag for the event flag,
    // and the end of the scene to swap them back.
    m2->SetFlags(kInit, 1);
    struct Case {
        int flag;
        bool marked;
    };
    // With 0 the event flag replaces the other; with 1 both stay as they were. The face group and
    // the cleared 0x2000 flag come with either value, so the argument decides the marking alone.
    for (const Case& k : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(k.flag);
        c->OnEventBegin(k.flag);
        EXPECT_EQ((m2->GetFlags() & kEvent) != 0, k.marked);
        EXPECT_EQ((m2->GetFlags() & kInit) != 0, !k.marked);
        EXPECT_EQ(c->MeshGroups().GetCurrent(), 1);
        EXPECT_EQ(m2->GetFlags() & kMeshFlag2000, 0u);
        c->OnEventEnd(k.flag);
        EXPECT_NE(m2->GetFlags() & kMeshFlag2000, 0u);
        EXPECT_EQ(m2->GetFlags() & kEvent, 0u);
        EXPECT_NE(m2->GetFlags() & kInit, 0u);
        EXPECT_EQ(c->MeshGroups().GetCurrent(), 0);
    }
}

// The prop's mesh swap hides its mesh 1 and shows its mesh 2 (any model
// serves: hers here); its cloth binding records the parent; null changes
// nothing.
// Hiding only asks her cloths to start from her bones at their next step.
TEST_F(EscortTest, HidingAsksHerClothsForABoneStartAtTheirNextStep)
{
    c->EventHide();
    for (int k = 0; k < pl0045::kCloths; ++k)
        EXPECT_EQ(c->Cloth(k)->resetRequest, 1u) << k;
}

TEST_F(EscortTest, ThePropsMeshSwapAndClothBindingOnAnyModel)
{
    partner_prop::Reset();
    auto shown = [this](int mesh) { return (c->GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0; };
    // The opposite of what the swap should leave, so that a swap that did nothing would be
    // noticed.
    c->ShowMesh(1);
    c->HideMesh(2);
    partner_prop::SwapMesh(nullptr);
    partner_prop::Bind(nullptr, c);
    EXPECT_EQ(partner_prop::State().swaps, 0);
    EXPECT_EQ(partner_prop::State().boundTo, nullptr);
    partner_prop::SwapMesh(c);
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_EQ(partner_prop::State().swaps, 1);
    partner_prop::Bind(c, w.p);
    EXPECT_EQ(partner_prop::State().boundTo, w.p);
    // Taken up she swaps her prop's meshes (when she has one).
    const int before = partner_prop::State().swaps;
    c->TakeUp();
    EXPECT_EQ(partner_prop::State().swaps, before + (c->prop.Get() != nullptr ? 1 : 0));
    partner_prop::Reset();
}

// Her head turns toward the player beside her while she is calm and
// outside scripted scenes; in a scripted scene it turns back.
TEST_F(EscortTest, HerHeadTurnsTowardThePlayerAndBackInAScriptedScene)
{
    // Three units to her side at the same z, so that looking at the player needs a clear turn of
    // the head.
    w.p->Position() = w.p->centre = D3DXVECTOR4(3.0f, 0.0f, 0.5f, 1.0f);
    w.p->UpdateMatrices();
    auto turned = [this] {
        // Adds the size of the three angles, so the check does not depend on which axis or in
        // which direction the head turns.
        const D3DXVECTOR4& a = c->HeadLook().currentAngles;
        return std::fabs(a.x) + std::fabs(a.y) + std::fabs(a.z);
    };
    for (int f = 0; f < 20; ++f)
        Frame();
    const float toward = turned();
    EXPECT_GT(toward, 0.05f);
    GameFlags::SetBits(2, 0x80000000u);
    for (int f = 0; f < 40; ++f)
        Frame();
    // The head eases back over several frames, so the check asks for less than half of the earlier
    // turn and not for zero.
    EXPECT_LT(turned(), toward * 0.5f);
    GameFlags::ClearBits(2, 0x80000000u);
}

// The flee stumbles only on a draw above 0.75: a draw of exactly 0.75
// keeps her running, the next value up makes her stumble.
TEST_F(EscortTest, AnEnemyNearHerExposedPoseDrawsTheCameraIn)
{
    CameraObjectRequests::Reset();
    auto* enemy = w.MakeBare<cGameObj>(0x20000);
    ASSERT_NE(enemy, nullptr);
    enemy->objId = 0x20000;
    // The enemy is given hit points and the targetable flag before it is added, so that it stands
    // as a living target near her.
    enemy->hp = 10;
    enemy->flags.fetch_or(cObj::kFlagTargetable);
    ASSERT_EQ(TargetManager::Add(enemy), 1);
    struct cCase {
        float away;
        bool asks;
    };
    for (const cCase& k : {cCase{12.0f, false}, cCase{3.0f, true}}) {
        SCOPED_TRACE(k.away);
        enemy->Position() = D3DXVECTOR4(k.away, 0.0f, 0.5f, 1.0f);
        // The target list is refreshed after the move, so that her dispatch works from the new
        // position and not from the row before.
        TargetManager::Update();
        c->SetAction(0, pl0045::kExposed, 1, 0);
        c->Dispatch();
        float distance = 0.0f;
        EXPECT_EQ(CameraObjectRequests::TakeDistance(&distance), k.asks);
        if (k.asks) {
            EXPECT_FLOAT_EQ(distance, 10.0f);
        }
    }
    // The enemy is taken off the shared list before the world that made it goes away.
    TargetManager::Remove(enemy);
    TargetManager::Update();
}

TEST_F(EscortTest, FleeingSheStumblesOnlyOnADrawAboveThreeQuarters)
{
    // The seed whose next step is `next` (the generator's inverse step).
    auto seedBefore = [](std::uint32_t next) {
        // Finds the number that undoes the multiplication modulo 2^32. The multiplier is odd, so a
        // first guess of 1 is right in at least the lowest bit, and each round doubles the number
        // of right bits: 1, 2, 4, 8, 16, 32. Five rounds are therefore enough.
        std::uint32_t inverse = 1;
        for (int k = 0; k < 5; ++k)
            inverse *= 2u - 1664525u * inverse;
        // The step multiplies and then adds, so going back subtracts first and multiplies by the
        // inverse after. Unsigned overflow wraps, which is exactly the modulo needed.
        return (next - 1013904223u) * inverse;
    };
    struct Case {
        std::uint32_t next;
        std::int32_t step;
    };
    // 0x40000000 draws exactly 0.75; one step of the draw's 24 bits lower
    // draws just above it.
    for (const Case& k : {Case{0x40000000u, 1}, Case{0x3fffff00u, 9}}) {
        SCOPED_TRACE(k.next);
        const std::uint32_t saved = gRandom.GetSeed();
        gRandom.SetSeed(seedBefore(k.next));
        // The draw is looked at on a copy, so the shared generator still has this very draw ahead
        // of it when she flees.
        cRandom probe(gRandom);
        const float draw = probe.RangeFloat(0.0f, 1.0f);
        if (k.step == 1) {
            EXPECT_EQ(draw, 0.75f);
        } else {
            EXPECT_GT(draw, 0.75f);
        }
        c->SetAction(0, pl0045::kFlee, 1, 0);
        // Half a frame is left, so the timer runs out in this one dispatch and the draw is made
        // there. Step 1 then means she runs on, and step 9 that she stumbles.
        c->timerA = 0.5f;
        c->Dispatch();
        EXPECT_EQ(c->step, k.step);
        gRandom.SetSeed(saved);
    }
}

// Adds a collision world with one flat floor, for the catch-up tests that need ground to put her
// on.
struct EscortFloorTest : EscortTest {
    Hw::cHeapSystem heap;
    std::unique_ptr<fixtures::Bytes> block;

    void SetUp() override
    {
        EscortTest::SetUp();
        ASSERT_EQ(heap.Create(16 << 20), 1);
        // The mesh manager is started on the heap, so the heap has to be created before it and
        // destroyed after it.
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        ColckList::Startup();
        ColQueryThread::Startup();
        fixtures::ColBlockSpec floor;
        // From the corner at -50 by 100 units along x and z: the floor spans -50 to 50 at height
        // 0, wide enough for all the positions used below.
        fixtures::AddColFloorQuad(floor, D3DXVECTOR3(-50, 0, -50), 100, 100);
        // Kept as a member because the mesh manager is handed a pointer to these bytes; they must
        // last until it has been shut down in TearDown.
        block = std::make_unique<fixtures::Bytes>(fixtures::BuildColBlock(floor));
        ASSERT_NE(ColMeshManager::Register(block->data(), block->size(), nullptr, 0), nullptr);
    }
    void TearDown() override
    {
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        heap.Destroy();
        EscortTest::TearDown();
    }
};

TEST_F(EscortFloorTest, FifteenBehindAGroundedPlayerSheIsPutEightAndAHalfFromItOnHerSide)
{
    struct cCase {
        const char* what;
        D3DXVECTOR4 from;
        bool grounded;
        D3DXVECTOR4 to;
    };
    // Past 15 from a grounded player she is brought to 8 from it along the line she was on: 20
    // becomes 8 and -16 becomes -8. At 14, or with the player in the air, she keeps her place.
    const cCase cases[] = {
        {"behind on +z", {0.0f, 0.0f, 20.0f, 1.0f}, true, {0.0f, 0.0f, 8.0f, 1.0f}},
        {"behind on -x", {-16.0f, 0.0f, 0.0f, 1.0f}, true, {-8.0f, 0.0f, 0.0f, 1.0f}},
        {"within 15", {0.0f, 0.0f, 14.0f, 1.0f}, true, {0.0f, 0.0f, 14.0f, 1.0f}},
        {"player in the air", {0.0f, 0.0f, 20.0f, 1.0f}, false, {0.0f, 0.0f, 20.0f, 1.0f}},
    };
    for (const cCase& k : cases) {
        SCOPED_TRACE(k.what);
        w.p->groundFlag = k.grounded ? 1 : 0;
        c->Position() = k.from;
        c->SetAction(0, pl0045::kIdle, 1, 0);
        c->CatchUpWithPlayer();
        EXPECT_NEAR(c->Position().x, k.to.x, 1e-3f);
        EXPECT_NEAR(c->Position().y, k.to.y, 1e-3f);
        EXPECT_NEAR(c->Position().z, k.to.z, 1e-3f);
    }
}

// The camera the catch-up hides from: she is not moved while she is in
// view, nor onto a point in view.
TEST_F(EscortFloorTest, TheCatchUpNeitherMovesHerInViewNorPutsHerInView)
{
    // Static, so that the lambda below can return its address without a capture.
    static Hw::cCameraView view;
    const ObjCameraPort previous = GetObjCameraPort();
    ObjCameraPort port = previous;
    port.currentView = [] { return static_cast<const Hw::cCameraView*>(&view); };
    SetObjCameraPort(port);
    struct cCase {
        const char* what;
        D3DXVECTOR4 eye, target;
        float z;
    };
    // Both ends of the move are checked. The first camera sees her at z 20; the second sees only
    // the point at z 8 where she would be put; each is enough to leave her at 20. The third looks
    // away from both, and she is moved to 8.
    const cCase cases[] = {
        {"looking at her", {0.0f, 1.0f, 40.0f, 1.0f}, {0.0f, 1.0f, 20.0f, 1.0f}, 20.0f},
        {"looking at the point only", {10.0f, 0.0f, 8.0f, 1.0f}, {0.0f, 0.0f, 8.0f, 1.0f}, 20.0f},
        {"looking away", {0.0f, 1.0f, -40.0f, 1.0f}, {0.0f, 1.0f, -60.0f, 1.0f}, 8.0f},
    };
    for (const cCase& k : cases) {
        SCOPED_TRACE(k.what);
        view.Set(k.eye, k.target, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
        c->Position() = D3DXVECTOR4(0.0f, 0.0f, 20.0f, 1.0f);
        c->SetAction(0, pl0045::kIdle, 1, 0);
        c->CatchUpWithPlayer();
        EXPECT_NEAR(c->Position().z, k.z, 1e-3f);
    }
    // The port is global, and the one set here points to this test's view, so the earlier one is
    // put back.
    SetObjCameraPort(previous);
}

} // namespace
