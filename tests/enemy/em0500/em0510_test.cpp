// em0510 on em0500's body with its own pack: the load (scale, hit points,
// prop), the action number's bound, the hit intake (deflect by distance,
// the lethal hit, armour), the decision's distance bounds, the lunge's
// scale, the blows' ends and the 044 chain, the long attacks 22 and 23 and
// the aimed shot, the rush's speed, the clash, and the death with its
// children.

#include "enemy/em0500/Em0500World.h"

#include "camera/CameraObjectRequests.h"
#include "enemy/MainListObjects.h"
#include "enemy/em0510.h"
#include "effectobj/et0003.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "state/TimeScale.h"
#include "model/cMotion.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "player/PlayerClashWords.h"
#include "prop/ScenePropWords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using em0500test::cEm0500World;

class Em0510Made : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(demodata::Em0510Pack(), "em0510.dat"));
        ASSERT_TRUE(world.AddPack(demodata::Es0024Pack(), "es0024.dat"));
        ObjSpawnInfo spawn;
        boss = AsEm0510(world.Make(em0510::kId, spawn, true));
        ASSERT_NE(boss, nullptr);
        // The object manager here has no load areas: the prop and a stand-in
        // weapon are made as CreateChildren would hold them.
        prop = static_cast<cGameObj*>(world.Make(es0024::kId, ObjSpawnInfo{}, false));
        weapon = static_cast<cGameObj*>(world.Make(es0024::kId, ObjSpawnInfo{}, false));
        ASSERT_NE(prop, nullptr);
        ASSERT_NE(weapon, nullptr);
        boss->prop.Set(prop);
        boss->weapon.Set(weapon);
        player.Position() = player.centre = D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f);
        player.hp = 100;
        gPlayer = &player;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        PlayerClashWords().active = 0;
        PlayerClashWords().result = 0;
    }
    // The player d (squared) straight ahead.
    void PlayerAtDistSq(float d)
    {
        player.Position() = player.centre = D3DXVECTOR4(0.0f, 0.0f, std::sqrt(d), 1.0f);
        boss->MeasurePlayer();
    }
    int RunWhile(int action, int n)
    {
        int f = 0;
        while (f < n && boss->action == action) {
            boss->Update();
            ++f;
        }
        return f;
    }
    cEm0500World world;
    em0500test::cStrugglePlayer player;
    em0510* boss = nullptr;
    cGameObj* prop = nullptr;
    cGameObj* weapon = nullptr;
};

TEST_F(Em0510Made, LoadsAtScaleTwoWithItsHitPointsAndProp)
{
    EXPECT_FLOAT_EQ(boss->Scale().x, 2.0f);
    EXPECT_EQ(boss->hp, em0510::kMaxHp);
    EXPECT_EQ(boss->action, em0510::kActIdle);
    ASSERT_NE(boss->Prop(), nullptr);
    EXPECT_EQ(boss->Prop()->objId, es0024::kId);
    // The room's prop flag reaches the prop through its queue.
    boss->ShowPropFlag();
    boss->Prop()->Update();
    EXPECT_EQ(static_cast<es0024*>(boss->Prop())->display, 1);
    boss->HidePropFlag();
    boss->Prop()->Update();
    EXPECT_EQ(static_cast<es0024*>(boss->Prop())->display, 0);
}

TEST_F(Em0510Made, ActionNumbersPastTheTableRunTheIdle)
{
    for (int n : {36, 40, -1}) {
        boss->action = n;
        boss->step = 3;
        boss->Update();
        EXPECT_EQ(boss->action, em0510::kActIdle) << n;
    }
}

// The player's hold queues its grab start; the body takes it as its next
// update starts, once, and writes nothing of the camera's.
TEST_F(Em0510Made, ThePlayersGrabStartIsTakenFromItsQueue)
{
    ObjCommandQueue::Push(boss, kCatcherCaught, 1);
    EXPECT_EQ(boss->playerGrabs, 0);
    boss->Update();
    EXPECT_EQ(boss->playerGrabs, 1);
    boss->Update();
    EXPECT_EQ(boss->playerGrabs, 1);
    boss->cameraView1Request = 1;
    boss->PostUpdate();
    ASSERT_NE(boss->CameraRecord(), nullptr);
    EXPECT_EQ(boss->CameraRecord()->stage[0], boss->cameraView1Request) << "its first view, in its own record";
}

TEST_F(Em0510Made, LightShotsFromTheFrontDeflectFromNineOn)
{
    struct cCase {
        int type;
        float distSq;
        bool deflects;
    };
    for (const cCase& c : {cCase{0, 9.0f, true}, cCase{7, 20.0f, true}, cCase{3, 8.9f, false},
                           cCase{8, 20.0f, false}}) {
        boss->StartAction(em0510::kActIdle);
        boss->armourTimer = 0.0f;
        PlayerAtDistSq(c.distSq);
        const int took = boss->TryDeflect(cEm0500World::Hit(c.type, 10));
        EXPECT_EQ(took, c.deflects ? 1 : 0) << c.type << " " << c.distSq;
        EXPECT_EQ(boss->action, c.deflects ? em0510::kActGuard : em0510::kActIdle) << c.type;
    }
}

// A missed catch draws the counter (action 10), not the guard.
TEST_F(Em0510Made, AMissedCatchCounters)
{
    boss->StartAction(em0510::kActIdle);
    boss->armourTimer = 0.0f;
    boss->OnCatchMissed();
    EXPECT_EQ(boss->action, em0510::kActCounter);
}

// A hit the reaction (or the lethal hit) took, on a gauge of 400, queues
// the body as the player's finisher target; a lower gauge, or a hit an
// earlier link took (the deflection), queues nothing.
TEST_F(Em0510Made, OnlyATakenHitOnAFullGaugeOffersTheFinisherTarget)
{
    struct cCase {
        float gauge;
        int type, hp;
        bool offered;
    } cases[] = {{400.0f, 40, 40000, true}, {399.0f, 40, 40000, false}, {400.0f, 0, 40000, false},
                 {400.0f, 40, 5, true}};
    const float gauge = gGameProgress.gauge;
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "gauge " << c.gauge << " type " << c.type);
        boss->StartAction(em0510::kActIdle);
        boss->armourTimer = 0.0f;
        boss->hp = c.hp;
        PlayerAtDistSq(20.0f);
        enemytest::TakeCommands(player);
        gGameProgress.gauge = c.gauge;
        EXPECT_EQ(boss->HandleHit(cEm0500World::Hit(c.type, 10)), 1);
        const std::vector<ObjCommandQueue::cCommand> queued = enemytest::TakeCommands(player);
        ASSERT_EQ(queued.size(), c.offered ? 1u : 0u);
        if (c.offered) {
            EXPECT_EQ(queued[0].command, kPlayerOfferedTarget);
            EXPECT_EQ(static_cast<std::uint32_t>(queued[0].value), boss->serial);
        }
    }
    gGameProgress.gauge = gauge;
}

// The look-at request is taken every update, under script control too.
TEST_F(Em0510Made, TheLookAtIsTakenUnderScriptControlToo)
{
    GameFlags::Store(2, 0x80000000u);
    boss->lookAtActive = 1;
    boss->Update();
    EXPECT_EQ(boss->lookAtActive, 0);
    GameFlags::Store(2, 0u);
}

// Actions 0 to 11 look at the player's bone 5; the attacks 12 to 27 take
// the player's frame without the look.
TEST_F(Em0510Made, OnlyTheMovesAndCloseActionsLookAtThePlayer)
{
    ASSERT_NE(world.BonedPlayer(), nullptr);
    EXPECT_EQ(em0500test::LooksOf(*boss, {em0510::kActIdle, em0510::kActLunge, em0510::kActGuard, em0510::kActShot045,
                                          em0510::kActAttack042, em0510::kActAttack044, em0510::kActAttack056,
                                          em0510::kActAttack04b, em0510::kActRush}),
              (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0}));
    gPlayer = &player;
}

// The attacks' effects ride the main motion's first handle, or its third
// where they end with the motion (044's, the rising shots', the sky
// emitters' and the rush's).
TEST_F(Em0510Made, TheAttacksEffectsRideTheMotionsHandles)
{
    struct cCase {
        int action, step, parameter;
        bool third;
    } cases[] = {
        {em0510::kActShot045, 0, 0, false},  {em0510::kActAttack042, 0, 0, false},
        {em0510::kActAttack044, 0, 1, true}, {em0510::kActAttack044, 0, 0, true},
        {em0510::kActAttack056, 0, 0, false}, {em0510::kActAttack04b, 0, 0, true},
        {em0510::kActAttack046, 0, 0, true}, {em0510::kActAttack046, 4, 0, false},
        {em0510::kActRush, 0, 0, true},
    };
    for (const cCase& c : cases) {
        boss->motionEffects.effectA.KillAll(0);
        boss->motionEffects.effectC.KillAll(0);
        boss->SetAction(cObj::kModeNormal, c.action, c.step, c.parameter);
        (boss->*em0510::ActionExecTable[c.action])();
        EspHandle& on = c.third ? boss->motionEffects.effectC : boss->motionEffects.effectA;
        EXPECT_GE(on.Count(), 1) << c.action << " step " << c.step;
        EXPECT_EQ(boss->effect.Count(), 0) << c.action;
    }
}

TEST_F(Em0510Made, ALethalHitLeavesZeroAndStartsNothing)
{
    boss->StartAction(em0510::kActRetreat);
    boss->hp = 50;
    EXPECT_EQ(boss->TakeHit(cEm0500World::Hit(40, 500)), 1);
    EXPECT_EQ(boss->hp, 0);
    EXPECT_EQ(boss->defeatedFlag, 1);
    EXPECT_EQ(boss->IsDefeated(), 1);
    EXPECT_EQ(boss->action, em0510::kActRetreat);
    // The flag stays over the next frames; the spent body waits for outside
    // code, named once past 600 frames, until its ForceDeath.
    Hw::cDebugCapture log;
    for (int f = 0; f < 700; ++f)
        boss->Update();
    EXPECT_EQ(boss->defeatedFlag, 1);
    EXPECT_EQ(boss->hp, 0);
    EXPECT_NE(boss->action, em0510::kActDeath);
    const std::string line = "[em0510] #" + std::to_string(boss->serial) + " action " + std::to_string(boss->action) +
                             " waited 601 frames for outside code";
    EXPECT_TRUE(log.Contains(line)) << log.Text();
    boss->ForceDeath(0);
    boss->Update();
    EXPECT_EQ(boss->outsideWait.waitedFrames, 0);
}

TEST_F(Em0510Made, ArmourLetsType66ReactAndShakesOnAFlinchingType)
{
    // Type 11 flinches (cEnemyObj::CanFlinch); 66 pierces the armour.
    boss->StartAction(em0510::kActIdle);
    boss->armourTimer = 30.0f;
    ASSERT_EQ(boss->CanFlinch(11), 1);
    EXPECT_EQ(boss->TakeHit(cEm0500World::Hit(11, 10)), 0);
    EXPECT_FLOAT_EQ(boss->shakeFrames, 10.0f);
    EXPECT_EQ(boss->action, em0510::kActIdle);
    EXPECT_EQ(boss->TakeHit(cEm0500World::Hit(66, 10)), 1);
    EXPECT_EQ(boss->action, em0510::kActHitReactB);
}

TEST_F(Em0510Made, TheDecisionsDistanceBounds)
{
    struct cCase {
        float distSq;
        float angle;
        int expected;
    };
    // Seeds are not needed where every path is fixed: 256 approaches, 36
    // with the player behind turns (cooldown clear).
    boss->decisionWait = 0.0f;
    for (const cCase& c : {cCase{256.0f, 0.0f, em0510::kActApproach}, cCase{300.0f, 0.0f, em0510::kActApproach},
                           cCase{35.9f, 1.0f, em0510::kActTurnAttack}}) {
        boss->StartAction(em0510::kActIdle);
        boss->turnAttackCooldown = 0.0f;
        player.Position() = player.centre =
            D3DXVECTOR4(std::sqrt(c.distSq) * std::sin(c.angle), 0.0f, std::sqrt(c.distSq) * std::cos(c.angle), 1.0f);
        boss->MeasurePlayer();
        EXPECT_EQ(boss->ChooseAction(1), 1) << c.distSq;
        EXPECT_EQ(boss->action, c.expected) << c.distSq;
    }
    // At 36 exactly the turn does not apply: never the turn attack.
    for (int i = 0; i < 20; ++i) {
        boss->StartAction(em0510::kActIdle);
        boss->turnAttackCooldown = 0.0f;
        player.Position() = player.centre = D3DXVECTOR4(0.0f, 0.0f, -6.0f, 1.0f);
        boss->MeasurePlayer();
        ASSERT_FLOAT_EQ(boss->playerDistSq, 36.0f);
        boss->ChooseAction(1);
        EXPECT_NE(boss->action, em0510::kActTurnAttack);
    }
    // Mode 0 waits for decisionWait.
    boss->decisionWait = 10.0f;
    boss->StartAction(em0510::kActIdle);
    PlayerAtDistSq(300.0f);
    EXPECT_EQ(boss->ChooseAction(0), 0);
    // At 0 hit points only the idle.
    boss->hp = 0;
    boss->StartAction(em0510::kActRetreat);
    EXPECT_EQ(boss->ChooseAction(1), 1);
    EXPECT_EQ(boss->action, em0510::kActIdle);
}

TEST_F(Em0510Made, TheLungesScaleByDistanceAndScale)
{
    EXPECT_FLOAT_EQ(boss->LungeScale(4.0f), 0.2f);
    EXPECT_NEAR(boss->LungeScale(14.4f * 14.4f), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(boss->LungeScale(1.0e6f), 2.0f);
    boss->Scale().z = 0.0f;
    EXPECT_NEAR(boss->LungeScale(8.2f * 8.2f), 1.0f, 1e-5f);
}

TEST_F(Em0510Made, Attack040NeverConfirmsAndEndsInTheRetreat)
{
    PlayerAtDistSq(25.0f);
    boss->StartAction(em0510::kActAttack040);
    boss->Update();
    boss->workA = 1;
    boss->workB = 1;
    for (int f = 0; f < 60 && boss->action == em0510::kActAttack040; ++f) {
        boss->Update();
        EXPECT_NE(boss->action, em0510::kActHitConfirm);
    }
    EXPECT_TRUE(boss->action == em0510::kActCloseIn || boss->action == em0510::kActRetreat);
}

TEST_F(Em0510Made, Attack044ChainsOncePer900Frames)
{
    PlayerAtDistSq(25.0f);
    boss->StartAction(em0510::kActAttack044, 0);
    for (int f = 0; f < 30 && boss->parameter == 0; ++f)
        boss->Update();
    // The 047 form chained into the 044 form at flag 6.
    EXPECT_EQ(boss->action, em0510::kActAttack044);
    EXPECT_EQ(boss->parameter, 1);
    EXPECT_EQ(boss->step, 0);
    EXPECT_FLOAT_EQ(boss->attack044ChainCooldown, 900.0f);
    EXPECT_FLOAT_EQ(boss->attack044Cooldown, 120.0f);
    // Within the 900 frames the 047 form passes its flag-6 frames unchained.
    boss->StartAction(em0510::kActAttack044, 0);
    for (int f = 0; f < 25; ++f) {
        boss->Update();
        ASSERT_EQ(boss->action, em0510::kActAttack044);
        EXPECT_EQ(boss->parameter, 0);
    }
    // While the 120 frames run the decision picks the lunge for 21.
    boss->decisionWait = 0.0f;
    boss->attack044Cooldown = 100.0f;
    for (int i = 0; i < 20; ++i) {
        boss->StartAction(em0510::kActIdle);
        PlayerAtDistSq(200.0f);
        boss->ChooseAction(1);
        EXPECT_NE(boss->action, em0510::kActAttack044);
    }
}

TEST_F(Em0510Made, TheDesperateRushTakesItsSpeedFromTheDistance)
{
    struct cCase {
        float dist, speed;
    };
    for (const cCase& c : {cCase{12.0f, 0.8f}, cCase{30.0f, 2.0f}, cCase{45.0f, 2.0f}}) {
        boss->hp = boss->maxHp / 8;
        boss->StartAction(em0510::kActRush);
        PlayerAtDistSq(c.dist * c.dist);
        boss->Update();
        EXPECT_EQ(boss->parameter, 1);
        EXPECT_FLOAT_EQ(boss->rushSpeed, 1.0f);
        // The first flag-6 frame (frame 5) sets the speed.
        for (int f = 0; f < 6; ++f) {
            player.Position() = player.centre = boss->Position() + D3DXVECTOR4(0.0f, 0.0f, c.dist, 0.0f);
            boss->Update();
        }
        EXPECT_NEAR(boss->rushSpeed, c.speed, 1e-4f) << c.dist;
        EXPECT_EQ(boss->IsClashable(), 1);
    }
}

TEST_F(Em0510Made, TheClashTakesNoHitsAndEndsWhenTheClashWordDrops)
{
    for (int stepAt : {0, 2, 3}) {
        PlayerClashWords().active = 1;
        PlayerClashWords().result = 0;
        boss->EnterClash();
        boss->Update();
        EXPECT_FLOAT_EQ(boss->noDamageTimer, 2.0f);
        EXPECT_EQ(boss->forceOpaque, 1);
        if (stepAt == 0)
            boss->step = 0;
        for (int f = 0; f < 20 && boss->step < stepAt; ++f)
            boss->Update();
        PlayerClashWords().active = 0;
        boss->Update();
        EXPECT_EQ(boss->action, em0510::kActIdle) << stepAt;
    }
    // Result 1 holds in step 5; from step 4 on the words are not read.
    PlayerClashWords().active = 1;
    boss->EnterClash();
    for (int f = 0; f < 20 && boss->step < 3; ++f)
        boss->Update();
    PlayerClashWords().result = 1;
    boss->Update();
    PlayerClashWords().active = 0;
    for (int f = 0; f < 40; ++f)
        boss->Update();
    EXPECT_EQ(boss->action, em0510::kActClash);
    EXPECT_EQ(boss->step, 5);
}

// The clash's first steps blend the body toward the transform the player's
// clash move stores after taking it (until it stores one, toward where the
// body stands), with the camera looking at the player.
TEST_F(Em0510Made, TheClashBlendsTowardTheStoredTransformWithTheCameraOnThePlayer)
{
    PlayerClashWords().active = 1;
    PlayerClashWords().result = 0;
    const D3DXVECTOR4 start = boss->Position();
    CameraObjectRequests::Reset();
    boss->EnterClash();
    boss->Update();
    ASSERT_EQ(boss->action, em0510::kActClash);
    ASSERT_EQ(boss->step, 1);
    EXPECT_NEAR(boss->Position().x, start.x, 1e-3f) << "nothing stored: it stays";
    cGameObj* looked = nullptr;
    float angle = 0.0f;
    ASSERT_TRUE(CameraObjectRequests::TakeLookAt(&looked, &angle, nullptr));
    EXPECT_EQ(looked, &player);
    EXPECT_FLOAT_EQ(angle, 0.5235988f);

    boss->EnterClash();
    boss->BeginTransformBlend(boss->RotationMatrix(), start + D3DXVECTOR4(4.0f, 0.0f, 0.0f, 0.0f), boss->Angles(),
                              0.0f, 0.25f);
    float last = start.x;
    for (int f = 0; f < 4; ++f) {
        boss->Update();
        ASSERT_EQ(boss->action, em0510::kActClash);
        EXPECT_GT(boss->Position().x, last) << f;
        last = boss->Position().x;
    }
    EXPECT_NEAR(last, start.x + 4.0f, 0.05f) << "the blend's weight reached 1";
    CameraObjectRequests::Reset();
}

// Action 22: three bursts (et0003 variant 24, the burst's value its index)
// at frames 60, 105 and 150, held on the loop motion until the last, then
// the closing motion and the idle.
TEST_F(Em0510Made, TheGroundBurstComboMakesThreeBurstsFortyFiveFramesApart)
{
    boss->StartAction(em0510::kActCombo050);
    std::vector<int> at;
    int frames = 0;
    while (boss->action == em0510::kActCombo050 && frames < 600) {
        const int before = boss->burstIndex;
        boss->Update();
        ++frames;
        if (boss->burstIndex != before)
            at.push_back(frames);
        EXPECT_EQ(boss->cameraView1Request, 1);
    }
    EXPECT_EQ(at, (std::vector<int>{60, 105, 150}));
    EXPECT_EQ(boss->action, em0510::kActIdle);
    auto* burst = dynamic_cast<et0003*>(boss->SpawnGroundBurst(2));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->variant, 24);
    EXPECT_EQ(burst->soundPick, 2);
}

// Action 23: the aim layers take the player's height (above: the up layer),
// the pitch and the turn stop at the first hit and the windows stay
// blocked.
TEST_F(Em0510Made, TheBeamsAimLayersFollowThePlayerUntilItsFirstHit)
{
    player.Position() = player.centre = D3DXVECTOR4(3.0f, 8.0f, 10.0f, 1.0f);
    boss->MeasurePlayer();
    boss->StartAction(em0510::kActCombo053);
    for (int f = 0; f < 10; ++f)
        boss->Update();
    ASSERT_EQ(boss->action, em0510::kActCombo053);
    ASSERT_NE(boss->aimLayerUp, nullptr);
    ASSERT_NE(boss->aimLayerDown, nullptr);
    ASSERT_NE(boss->motion.seq.TestFlagA(3), 0);
    EXPECT_LT(boss->aimValue, 0.0f) << "the player above: the aim rises";
    EXPECT_GT(boss->aimLayerUp->weight, 0.0f);
    EXPECT_FLOAT_EQ(boss->aimLayerDown->weight, 0.0f);
    EXPECT_GT(boss->Angles().y, 0.0f) << "it turns toward the player on +x";
    boss->attackVolume(0).hit.store(1);
    boss->Update();
    boss->attackVolume(0).hit.store(0);
    EXPECT_EQ(boss->hitLanded, 1);
    const float aim = boss->aimValue, yaw = boss->Angles().y;
    for (int f = 0; f < 5; ++f) {
        boss->Update();
        EXPECT_FLOAT_EQ(boss->attackWindowBlock, 2.0f);
        EXPECT_FLOAT_EQ(boss->aimValue, aim);
        EXPECT_FLOAT_EQ(boss->Angles().y, yaw);
    }
    for (int f = 0; f < demodata::kEm0500AttackFrames && boss->action == em0510::kActCombo053; ++f)
        boss->Update();
    EXPECT_EQ(boss->action, em0510::kActIdle);
}

// The aimed shot (et0003 variant 29) leaves along the forward axis turned
// toward the player's chest, at most 45 degrees; length 1, 1.5 enraged.
TEST_F(Em0510Made, TheAimedShotTurnsAtMostFortyFiveDegreesTowardThePlayer)
{
    struct cCase {
        D3DXVECTOR4 player;
        std::int32_t hp;
        float length, minForward;
    };
    const float cos45 = std::cos(0.7853982f);
    for (const cCase& c : {cCase{D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f), em0510::kMaxHp, 1.0f, 0.99f},
                           cCase{D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f), em0510::kMaxHp / 2, 1.5f, 0.99f},
                           cCase{D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f), em0510::kMaxHp, 1.0f, cos45 - 0.01f}}) {
        player.Position() = player.centre = c.player;
        boss->hp = c.hp;
        auto* shot = dynamic_cast<et0003*>(boss->FireAimedShot());
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->variant, 29);
        const D3DXVECTOR4& d = shot->drift;
        EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), c.length, 1e-4f) << c.player.x;
        EXPECT_GE(d.z / c.length, c.minForward) << c.player.x;
        EXPECT_LE(d.z / c.length, c.minForward < 0.9f ? cos45 + 0.01f : 1.0f) << c.player.x;
        EXPECT_GE(d.x, 0.0f) << c.player.x;
    }
}

// The pillar stands on the ground under the player (the floor at y 0), not
// at its feet in the air; variant 31 enraged.
TEST_F(Em0510Made, ThePillarStandsOnTheGroundUnderThePlayer)
{
    player.Position() = player.centre = D3DXVECTOR4(0.0f, 3.0f, 10.0f, 1.0f);
    auto* pillar = dynamic_cast<et0003*>(boss->SpawnGroundPillar());
    ASSERT_NE(pillar, nullptr);
    EXPECT_EQ(pillar->variant, 30);
    EXPECT_NEAR(pillar->Position().y, 0.0f, 0.05f);
    boss->hp = em0510::kMaxHp / 2;
    pillar = dynamic_cast<et0003*>(boss->SpawnGroundPillar());
    ASSERT_NE(pillar, nullptr);
    EXPECT_EQ(pillar->variant, 31);
}

// The developer arena's first action: only with "[DEV_BOSS]" naming this
// id and a number inside the table; it starts at the next update.
TEST_F(Em0510Made, TheArenasFirstActionNeedsItsIdAndANumberInTheTable)
{
    struct cCase {
        const char* text;
        int first;
    };
    for (const cCase& c : {cCase{"[DEV_BOSS] 20510\n[DEV_BOSS_ACTION] 22\n", 22},
                           cCase{"[DEV_BOSS] 20500\n[DEV_BOSS_ACTION] 22\n", 0},
                           cCase{"[DEV_BOSS] 20510\n[DEV_BOSS_ACTION] 36\n", 0},
                           cCase{"[DEV_BOSS] 20510\n[DEV_BOSS_ACTION] -1\n", 0}}) {
        const std::string text = c.text;
        DevSettings::SetText(text.data(), text.size());
        ASSERT_EQ(DevSettings::Parse(), 1);
        boss->TakeDevFirstAction(em0510::kActionCount, "em0510");
        EXPECT_EQ(boss->devFirstAction, c.first) << c.text;
        boss->StartAction(em0510::kActIdle);
        boss->decisionWait = 1000.0f;
        boss->Update();
        EXPECT_EQ(boss->action, c.first) << c.text;
        EXPECT_EQ(boss->devFirstAction, 0);
    }
    DevSettings::Clear();
}

TEST_F(Em0510Made, TheRisingShotsEndTheFrameAfterTheirHoldStartsWithNoShotAlive)
{
    boss->hp = boss->maxHp / 2;
    boss->StartAction(em0510::kActAttack04b);
    boss->Update();
    EXPECT_EQ(boss->workA, 2) << "two shots at half the hit points";
    for (int f = 0; f < demodata::kEm0500AttackFrames + 5 && boss->step < 3; ++f)
        boss->Update();
    ASSERT_EQ(boss->step, 3);
    ASSERT_EQ(boss->action, em0510::kActAttack04b);
    boss->Update();
    EXPECT_EQ(boss->action, em0510::kActIdle);
    // A player in a hit reaction draws a follow-up at once.
    player.hurt = 1;
    boss->StartAction(em0510::kActAttack04b);
    boss->Update();
    EXPECT_NE(boss->action, em0510::kActAttack04b);
}

TEST_F(Em0510Made, TheFreezeReachesTheBodyAndPropNotTheWeapon)
{
    prop->timeScaleHandle.SetChannel(2);
    weapon->timeScaleHandle.SetChannel(2);
    boss->SetFreeze(10.0f);
    ASSERT_NE(prop->timeScaleHandle.GetNode(), nullptr);
    ASSERT_NE(weapon->timeScaleHandle.GetNode(), nullptr);
    EXPECT_FLOAT_EQ(prop->timeScaleHandle.GetNode()->ownFrames, 10.0f);
    EXPECT_FLOAT_EQ(weapon->timeScaleHandle.GetNode()->ownFrames, 0.0f);
}

// The shop room's calls on the body: Disable and Enable reach it, its prop
// and its weapon; the prop flag reaches the prop of the area's em0510.
TEST_F(Em0510Made, TheShopsCallsReachTheBodyItsPropAndItsWeapon)
{
    boss->Disable();
    for (cObj* o : {static_cast<cObj*>(boss), boss->Prop(), boss->Weapon()})
        EXPECT_NE(o->flags.load() & cObj::kFlagDisabled, 0u) << o->objId;
    boss->Enable();
    for (cObj* o : {static_cast<cObj*>(boss), boss->Prop(), boss->Weapon()})
        EXPECT_EQ(o->flags.load() & cObj::kFlagDisabled, 0u) << o->objId;
    enemytest::cMainListEntries entries;
    entries.Insert(boss);
    em0510::ShowPropFlagOf(1);
    boss->Prop()->Update();
    EXPECT_EQ(static_cast<es0024*>(boss->Prop())->display, 0) << "inactive: not the area's em0510";
    boss->Activate();
    em0510::ShowPropFlagOf(1);
    boss->Prop()->Update();
    EXPECT_EQ(static_cast<es0024*>(boss->Prop())->display, 1);
    em0510::ShowPropFlagOf(0);
    boss->Prop()->Update();
    EXPECT_EQ(static_cast<es0024*>(boss->Prop())->display, 0);
}

TEST_F(Em0510Made, ForceDeathRetiresItWithItsChildren)
{
    boss->ForceDeath(0);
    int frames = 0;
    while (!boss->IsRetired() && frames < 200) {
        boss->Update();
        ++frames;
    }
    EXPECT_TRUE(boss->IsRetired());
    EXPECT_GE(frames, 121);
    EXPECT_TRUE(prop->IsRetired());
    EXPECT_TRUE(weapon->IsRetired());
    EXPECT_EQ(boss->Prop(), nullptr);
    EXPECT_EQ(boss->Weapon(), nullptr);
    EXPECT_EQ(boss->IsDefeated(), 1);
}

} // namespace
