// The player's double em1000-em1003 on its demo packs: the set-up by level
// and kind, a missing model, the dispatcher's guard, the finished report,
// the decision layer's level rules, the hit intake's chain (counter,
// deflection, escape, the ordinary hit) and the player's motion set.

#include "enemy/em1000/Em1000World.h"

#include "enemy/em1000/Em1000Names.h"
#include "enemy/em1000/em1000Shared.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "demodata/DemoData.h"
#include "demodata/DemoEnemies.h"
#include "demodata/DemoEm1000.h"
#include "effectobj/et0005.h"
#include "gimmick/gm00/gm0026.h"
#include "player/TrialWords.h"
#include "player/side/costume/cCostumePart.h"
#include "hit/cDmgWk.h"
#include "hw/math/cCameraView.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "hw/thread/HwThreadSlot.h"
#include "obj/HitInfo.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjCommandQueue.h"
#include "model/cModelMesh.h"
#include "model/cPaletteTexturePool.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeapOs.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "effectobj/et0011.h"
#include "obj/Player.h"

#include "model/cCloth.h"

#include <gtest/gtest.h>

#include <vector>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <thread>

namespace {

using em1000test::At;
using em1000test::cEm1000World;

Hw::cCameraView gView;

class Em1000Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packReady);
        ObjCommandQueue::Clear();
    }
    void TearDown() override
    {
        SetObjCameraPort(ObjCameraPort{});
        ObjCommandQueue::Clear();
    }

    // A camera behind the origin looking down +z: em1000 at the origin
    // stands in its cone.
    static void CameraOnIt()
    {
        ObjCameraPort port;
        port.currentView = [] { return static_cast<const Hw::cCameraView*>(&gView); };
        SetObjCameraPort(port);
        gView.SetEye(D3DXVECTOR4(0.0f, 2.0f, -10.0f, 1.0f));
        gView.SetTarget(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
    }

    // A hit on hurt volume v travelling along -z (from em1000's front).
    static HitInfo FrontHit(em1000& e, int type, int damage, cGameObj* attacker = nullptr, int v = 0)
    {
        cDmgWk& d = e.hurtVolume(v);
        d.SetHit(type, damage, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), e.Position() + D3DXVECTOR4(0, 1, 0.3f, 0));
        d.attacker = attacker != nullptr ? &attacker->hitOwner : nullptr;
        d.attackerSecondOwner = nullptr;
        return HitFromVolume(d);
    }

    cEm1000World world;
};

TEST_F(Em1000Test, LevelAndKindGiveHitPointsGaugeAndFirstAction)
{
    struct Case {
        std::uint32_t id;
        std::uint32_t level;
        int hp, gauge, action;
    };
    const Case cases[] = {
        {em1000::kId, 0, 5000, 1, em1000::kActPose},       {em1000::kId, 1, 10000, 2, em1000::kActStand},
        {em1000::kId, 2, 25000, 3, em1000::kActStand},     {em1000::kId, 3, 50000, 4, em1000::kActStand},
        {em1000::kId, 4, 5000, 1, em1000::kActStand},      {em1000::kId, 6, 5000, 1, em1000::kActStand},
        {em1000::kId, 9, 5000, 1, em1000::kActPose},       {em1000::kId1003, 1, 10000, 2, em1000::kActStand},
        {em1000::kId1003, 4, 50000, 5, em1000::kActStand}, {em1000::kId1003, 5, 50000, 5, em1000::kActStand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << std::dec << " level " << c.level);
        em1000* e = world.Enemy(c.id, 1, c.level);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->hp, c.hp);
        EXPECT_EQ(e->maxHp, c.hp);
        EXPECT_EQ(e->gaugeBars, c.gauge);
        EXPECT_EQ(e->action, c.action);
        EXPECT_EQ(e->Kind(), static_cast<int>(c.id - em1000::kId));
    }
}

// The player's trial-strength word doubles the hit points and the drop of
// levels 4-6 only; em1003 keeps its own hit points there.
TEST_F(Em1000Test, TheTrialStrengthWordDoublesLevelsFourToSix)
{
    struct Case {
        std::uint32_t id;
        std::uint32_t level;
        int strength, hp, currency;
    };
    const Case cases[] = {
        {em1000::kId, 4, 0, 5000, 1000},      {em1000::kId, 4, 1, 10000, 2000}, {em1000::kId, 5, 0, 5000, 2000},
        {em1000::kId, 5, 1, 10000, 4000},     {em1000::kId, 6, 0, 5000, 3000},  {em1000::kId, 6, 1, 10000, 6000},
        {em1000::kId, 1, 1, 10000, 1000},     {em1000::kId, 0, 1, 5000, 1000},
        {em1000::kId1003, 4, 1, 50000, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << std::dec << " level " << c.level << " strength "
                                        << c.strength);
        PlayerTrial::SetStrength(c.strength);
        em1000* e = world.Enemy(c.id, 1, c.level);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->hp, c.hp);
        EXPECT_EQ(e->maxHp, c.hp);
        EXPECT_EQ(e->currencyAmount, c.currency);
    }
    PlayerTrial::Reset();
}

TEST_F(Em1000Test, AKindWithoutItsModelIsNotMade)
{
    Hw::cDebugCapture log;
    EXPECT_EQ(world.Enemy(em1000::kId1001, 1, 1), nullptr) << "no em1001.dat";
    EXPECT_EQ(world.Enemy(em1000::kId1002, 1, 1), nullptr) << "no em1002.dat";
    EXPECT_TRUE(log.Contains("em1001.dat\\pl0041.wmb does not load"));
    EXPECT_NE(world.Enemy(em1000::kId, 1, 1), nullptr);
}

TEST_F(Em1000Test, AnActionOutsideTheTablesRunsTheStand)
{
    for (std::int32_t n : {67, 200, -1}) {
        SCOPED_TRACE(n);
        em1000* e = world.Enemy(em1000::kId, 1, 1);
        ASSERT_NE(e, nullptr);
        e->SetAction(cObj::kModeNormal, n, 0, 0);
        cEm1000World::Step(*e);
        EXPECT_EQ(e->action, em1000::kActStand);
        EXPECT_EQ(e->step, 1) << "the stand's body ran in the same frame";
    }
}

// Room 0x120 waits on it: the reset raises the word each frame, action 52
// lowers it while it runs.
TEST_F(Em1000Test, IsFinishedAnswersAtOneHitPointOutsideTheSwing)
{
    em1000* e = world.Enemy(em1000::kId, 1, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->IsFinished(), 0) << "full hit points";
    e->hp = 1;
    cEm1000World::Step(*e);
    EXPECT_EQ(e->IsFinished(), 1);
    e->hp = 2;
    EXPECT_EQ(e->IsFinished(), 0);
    e->hp = 0;
    e->OnFlung();
    cEm1000World::Step(*e);
    EXPECT_EQ(e->action, em1000::kActSwung);
    EXPECT_EQ(e->IsFinished(), 0) << "held and swung";
    e->mode = cObj::kModeEvent;
    e->SetAction(cObj::kModeEvent, em1000::kActStand, 0, 0);
    cEm1000World::Step(*e);
    EXPECT_EQ(e->IsFinished(), 0) << "in an event";
}

TEST_F(Em1000Test, LevelsZeroAndFourNeverSummonNorGrabAndFourStartsNoBarrage)
{
    CameraOnIt();
    const std::set<int> never0 = {25, 29, 30, 31, 32, 33, 34, 35, 36, 37};
    std::set<int> never4 = never0;
    never4.insert({23, 24});
    cGameObj* p = world.Player(At(0.0f, 3.0f));
    ASSERT_NE(p, nullptr);
    for (std::uint32_t level : {0u, 4u, 2u}) {
        SCOPED_TRACE(level);
        em1000* e = world.Enemy(em1000::kId, 1, level);
        ASSERT_NE(e, nullptr);
        std::set<int> started;
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            gRandom.SetSeed(seed);
            p->Position() = p->centre = At(0.0f, 2.0f + 0.5f * static_cast<float>(seed % 30));
            e->barrageWait = e->attackWait = e->grabWait = e->holdOffTime = 0.0f;
            e->SetAction(cObj::kModeNormal, em1000::kActStand, 1, 0);
            e->UpdatePlayerRelation();
            if (e->Decide(0) != 0)
                started.insert(e->action);
            e->SetAction(cObj::kModeNormal, em1000::kActStand, 1, 0);
            if (e->TrySummon() != 0)
                started.insert(e->action);
        }
        const std::set<int>& never = level == 4 ? never4 : never0;
        if (level == 2) {
            EXPECT_TRUE(started.count(29) + started.count(30) + started.count(31) + started.count(32) > 0)
                << "level 2 summons";
            continue;
        }
        if (level == 0) {
            EXPECT_FALSE(started.empty()) << "it decided something";
        }
        for (int n : started)
            EXPECT_EQ(never.count(n), 0u) << "started " << n;
    }
}

TEST_F(Em1000Test, TheChainSummonCountsItsChainAndOnlyEm1003GoesTwice)
{
    CameraOnIt();
    struct Case {
        std::uint32_t id, level;
        int chain;
        bool may;
    };
    const Case cases[] = {{em1000::kId, 1, 0, false}, {em1000::kId, 2, 0, true},   {em1000::kId, 2, 1, false},
                          {em1000::kId1003, 3, 1, true}, {em1000::kId1003, 6, 2, false}};
    ASSERT_NE(world.Player(At(0.0f, 8.0f)), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << std::dec << " level " << c.level << " chain " << c.chain);
        em1000* e = world.Enemy(c.id, 1, c.level);
        ASSERT_NE(e, nullptr);
        bool chained = false;
        for (std::uint32_t seed = 1; seed <= 30 && !chained; ++seed) {
            gRandom.SetSeed(seed);
            e->SetAction(cObj::kModeNormal, 29, 1, c.chain);
            if (e->TryChainSummon() != 0) {
                chained = true;
                EXPECT_GE(e->action, 29);
                EXPECT_LE(e->action, 32);
                EXPECT_EQ(e->parameter, c.chain + 1);
                EXPECT_FLOAT_EQ(e->attackWait, 600.0f);
            }
        }
        EXPECT_EQ(chained, c.may);
    }
}

TEST_F(Em1000Test, TheHitSoundsAndTheDefenceListsByAttackType)
{
    struct Case {
        int type, cue, slowCue;
        bool counter;
        int escape;
    };
    const Case cases[] = {
        {0, 25, 25, false, 0},   {3, 42, 42, false, 0},   {6, 26, 26, false, 0},   {12, 17, 41, true, 0},
        {13, 28, 41, true, 1},   {16, 19, 41, true, 0},   {30, 19, 41, false, 0},  {50, 27, 43, true, 0},
        {113, 30, 30, true, 1},  {120, 112, 112, false, 0}, {124, 112, 112, false, 1}, {230, 31, 31, false, 0}, {257, 32, 32, false, 0},
        {300, 16, 41, false, 1}, {325, 16, 41, false, 2},  {400, 16, 41, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(em1000::HitSoundCue(c.type, false), c.cue);
        EXPECT_EQ(em1000::HitSoundCue(c.type, true), c.slowCue);
        EXPECT_EQ(em1000::CountsForCounter(c.type), c.counter);
        EXPECT_EQ(em1000::EscapeKind(c.type), c.escape);
    }
}

// The third qualifying hit counters and asks the player for its recoil
// through the queue (never a store from em1000's worker).
TEST_F(Em1000Test, TheThirdCountedHitCountersAndQueuesThePlayersRecoil)
{
    gGameProgress.difficulty = 3;
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    cGameObj* p = world.Player(At(0.0f, 3.0f));
    ASSERT_NE(p, nullptr);
    e->UpdatePlayerRelation();
    // Type 113 doubles the chance past 1: every hit counts.
    EXPECT_EQ(e->TryCounter(FrontHit(*e, 113, 10, p)), 0);
    EXPECT_EQ(e->TryCounter(FrontHit(*e, 113, 10, p)), 0);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0);
    EXPECT_EQ(e->TryCounter(FrontHit(*e, 113, 10, p)), 1);
    EXPECT_EQ(e->action, em1000::kActCounter);
    EXPECT_EQ(e->counterHits, 0);
    EXPECT_EQ(ObjCommandQueue::Pending(), 1);
    e->noCounter = 1;
    EXPECT_EQ(e->TryCounter(FrontHit(*e, 113, 10, p)), 0) << "noCounter";
    EXPECT_EQ(e->counterHits, 0);
}

TEST_F(Em1000Test, AShotFromItsFacingsFrontIsDeflectedOnlyFromAfar)
{
    // The front is its facing: the yaw of its root node (a shot along -z
    // meets a double facing +z head on, one facing -z from behind).
    struct Case {
        float playerZ;
        int type;
        float yaw;
        float shotZ;
        bool deflects;
    };
    constexpr float kAbout = 3.1415927f;
    const Case cases[] = {{8.0f, 0, 0.0f, -1.0f, true},     {8.0f, 7, 0.0f, -1.0f, true},
                          {8.0f, 8, 0.0f, -1.0f, false},    {3.0f, 0, 0.0f, -1.0f, false},
                          {8.0f, 0, kAbout, -1.0f, false}, {-8.0f, 0, kAbout, 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player at " << c.playerZ << " type " << c.type << " yaw " << c.yaw);
        em1000* e = world.Enemy(em1000::kId, 1, 1);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(world.Player(At(0.0f, c.playerZ)), nullptr);
        e->groundFlag = 1;
        e->Angles().y = c.yaw;
        e->UpdateMatrices();
        e->UpdatePlayerRelation();
        HitInfo hit = FrontHit(*e, c.type, 10);
        hit.direction = D3DXVECTOR4(0.0f, 0.0f, c.shotZ, 0.0f);
        EXPECT_EQ(e->TryDeflect(hit), c.deflects ? 1 : 0);
        if (c.deflects) {
            EXPECT_EQ(e->action, em1000::kActDeflect);
        }
    }
}

TEST_F(Em1000Test, AForcedEscapeIsAlwaysDueAndLevelZeroTakesTheWallEscape)
{
    struct Case {
        std::uint32_t level;
        float wallWait;
        std::set<int> actions;
    };
    const Case cases[] = {{0, 0.0f, {em1000::kActDodge}},
                          {1, 0.0f, {em1000::kActDodge, em1000::kActJump, em1000::kActCompanionRun}},
                          {0, 100.0f, {em1000::kActDodge, em1000::kActJump, em1000::kActCompanionRun}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " wall wait " << c.wallWait);
        gRandom.SetSeed(7);
        em1000* e = world.Enemy(em1000::kId, 1, c.level);
        ASSERT_NE(e, nullptr);
        e->wallEscapeWait = c.wallWait;
        e->escapeDamage = 50;
        e->forceEscape = 1;
        EXPECT_EQ(e->TryEscape(FrontHit(*e, 400, 10)), 1);
        EXPECT_EQ(c.actions.count(e->action), 1u) << e->action;
        EXPECT_EQ(e->escapeDamage, 0);
        EXPECT_FLOAT_EQ(e->noDamageTimer, 15.0f);
        if (c.level == 0 && c.wallWait <= 0.0f) {
            EXPECT_EQ(e->parameter, 4);
        }
    }
}

// Without a player the escape is due by the damage threshold alone.
TEST_F(Em1000Test, WithoutAPlayerTheEscapeWaitsForTheDamageThreshold)
{
    gGameProgress.difficulty = 2;
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    gPlayer = nullptr;
    e->escapeDamage = 299;
    EXPECT_EQ(e->TryEscape(FrontHit(*e, 400, 10)), 0);
    e->escapeDamage = 300;
    EXPECT_EQ(e->TryEscape(FrontHit(*e, 400, 10)), 1);
}

TEST_F(Em1000Test, TheOrdinaryHitTakesDamageKeepsTheLastPointAndReacts)
{
    struct Case {
        int type, hpBefore, damage, hpAfter;
        bool riding;
        bool shakesOnly;
    };
    const Case cases[] = {
        {18, 1, 500, 1, false, false},     {12, 1, 500, 0, false, false},   {12, 8000, 500, 7500, false, false},
        {12, 10501, 500, 10001, true, true}, {12, 5000, 500, 4500, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " hp " << c.hpBefore << " riding " << c.riding);
        em1000* e = world.Enemy(em1000::kId, 1, 3);
        ASSERT_NE(e, nullptr);
        e->hp = c.hpBefore;
        cGameObj* bike = nullptr;
        if (c.riding) {
            bike = world.Player(At(30.0f, 30.0f));
            gPlayer = nullptr;
            e->rideObj.Set(bike);
        }
        e->SetAction(cObj::kModeNormal, em1000::kActStand, 1, 0);
        EXPECT_EQ(e->TakeHit(FrontHit(*e, c.type, c.damage)), 1);
        EXPECT_EQ(e->hp, c.hpAfter);
        EXPECT_EQ(e->escapeDamage, c.damage);
        if (c.shakesOnly) {
            EXPECT_EQ(e->action, em1000::kActStand);
            EXPECT_FLOAT_EQ(e->shakeTimer, 10.0f);
            EXPECT_NE(e->rideObj.Get(), nullptr);
        } else {
            EXPECT_GE(e->action, em1000::kActFlinch);
            EXPECT_LE(e->action, em1000::kActBlown);
        }
        if (c.riding && !c.shakesOnly) {
            EXPECT_EQ(e->rideObj.Get(), nullptr) << "the bike broke down";
            EXPECT_EQ(e->action, em1000::kActBlown);
        }
    }
}

// A real bike (made by hand: the test world has no load areas): a hit at
// or below 10,000 points wrecks it (inactive, left to retire itself) and
// em1000 is blown off; above, the ride goes on.
TEST_F(Em1000Test, TheRiddenBikeBreaksDownAtTenThousandPointsAndRetiresItself)
{
    const fixtures::Bytes bikePack = demodata::Em1000BodyPack("gm0026");
    struct Case {
        int hpBefore;
        bool wrecks;
    };
    for (const Case c : {Case{20500, false}, Case{10501, false}, Case{10500, true}, Case{3000, true}}) {
        SCOPED_TRACE(testing::Message() << "hp " << c.hpBefore);
        em1000* e = world.Enemy(em1000::kId, 1, 3);
        ASSERT_NE(e, nullptr);
        e->StartRide();
        EXPECT_NEAR(e->drift.z, 0.462963f, 1.0e-6f) << "the riding speed";
        EXPECT_EQ(e->action, em1000::kActRide);
        gm0026* bike = gm0026::Of(ObjFactoryCreate(ObjManager::Heap(), gm0026::kId));
        ASSERT_NE(bike, nullptr);
        bike->objId = gm0026::kId;
        bike->buildContext = &ObjManager::BuildContext();
        bike->ownPack.Set(bikePack.data(), static_cast<std::uint32_t>(bikePack.size()));
        ASSERT_EQ(bike->Init(), 1);
        bike->rider.Set(e);
        e->rideObj.Set(bike);
        EXPECT_EQ(e->IsTargetable(), 0);
        ASSERT_NE(bike->GetBone(gm0026::kFrontWheel), nullptr);
        const float wheel = bike->GetBone(gm0026::kFrontWheel)->rotation.x;
        Em1000Names::RollWheels(bike, 0.5f);
        EXPECT_NE(bike->GetBone(gm0026::kFrontWheel)->rotation.x, wheel) << "the wheels roll by the distance";
        e->hp = c.hpBefore;
        EXPECT_EQ(e->TakeHit(FrontHit(*e, 12, 500)), 1);
        EXPECT_EQ(bike->wrecked, c.wrecks ? 1 : 0);
        EXPECT_FALSE(bike->IsRetired()) << "the wreck counts down on its own";
        if (c.wrecks) {
            EXPECT_EQ(bike->IsActive(), 0);
            EXPECT_EQ(e->rideObj.Get(), nullptr);
            EXPECT_EQ(e->action, em1000::kActBlown);
        } else {
            EXPECT_EQ(e->rideObj.Get(), bike);
            EXPECT_FLOAT_EQ(e->shakeTimer, 10.0f);
        }
        // A wreck is no longer em1000's to retire.
        e->ReleaseChildren();
        EXPECT_EQ(bike->IsRetired(), !c.wrecks);
        if (!bike->IsRetired())
            bike->Retire();
        bike->Destroy(true);
    }
}

// em1002's second costume pl004e hangs on its bone 0 with its meshes'
// palettes made; the double's Disable reaches it as its own call.
TEST_F(Em1000Test, ThePl004eCostumeHangsOnBoneZeroWithItsPalettesMade)
{
    ASSERT_TRUE(world.AddPack(demodata::Em1000BodyPack("pl004e"), "pl004e.dat"));
    ASSERT_TRUE(world.AddPack(demodata::Em1000BodyPack("em1002"), "em1002.dat"));
    em1000* e = world.Enemy(em1000::kId1002, 4, 1);
    ASSERT_NE(e, nullptr);
    // The palettes come from the scene heap, as in the game (the heaps go
    // after the part made below, before the world).
    ASSERT_EQ(Hw::InitHeaps(), 1);
    ASSERT_EQ(static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene))->Create(1 << 20, Hw::GetRootHeap()), 1);
    ASSERT_EQ(cPaletteTexturePool::Startup(), 1);
    struct cPool {
        ~cPool()
        {
            cPaletteTexturePool::Shutdown();
            Hw::ShutdownHeaps();
            Hw::DestroyRootHeaps();
        }
    } pool;
    // Made by hand: it goes before the heaps it drew from.
    cObj* made = ObjFactoryCreate(ObjManager::Heap(), 0x1004e);
    ASSERT_NE(made, nullptr);
    made->objId = 0x1004e;
    made->buildContext = &ObjManager::BuildContext();
    struct cGone {
        cObj* o;
        ~cGone()
        {
            if (!o->IsRetired())
                o->Retire();
            o->Destroy(true);
        }
    } gone{made};
    ASSERT_EQ(made->Init(), 1);
    auto* part = dynamic_cast<cGameObj*>(made);
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->GetMesh(0), nullptr);
    EXPECT_EQ(part->GetMesh(0)->PalettesReady(), 0);
    e->AttachPl004e(part);
    EXPECT_EQ(e->pl004eObj.Get(), part);
    EXPECT_EQ(part->GetAttachParent(), e) << "on the double";
    for (int m = 0; part->GetMesh(m) != nullptr; ++m)
        EXPECT_EQ(part->GetMesh(m)->PalettesReady(), 1) << "mesh " << m;
    e->Disable();
    EXPECT_NE(part->flags.load() & cObj::kFlagDisabled, 0u);
    e->Enable();
    EXPECT_EQ(part->flags.load() & cObj::kFlagDisabled, 0u);
    e->AttachPl004e(nullptr);
    EXPECT_EQ(e->pl004eObj.Get(), part) << "nothing made: nothing changes";
}

// PostUpdate marks em1000 and the children drawn with it for the skip
// draw, shows the partner only while em1000 shows, and places the marker
// only while em1000 stands tilted on the ground in the room's intro.
TEST_F(Em1000Test, PostUpdateMarksTheDependantsHidesThePartnerAndPlacesTheMarkerOnlyTilted)
{
    ASSERT_TRUE(world.AddPack(demodata::Em1000BodyPack("pl0012"), "pl0012.dat"));
    em1000* e = world.Enemy(em1000::kId1003, 0, 1);
    ASSERT_NE(e, nullptr);
    // The test world makes no children: em1003's pl0012 is made here.
    cCostumePart* partner = AsCostumePart(world.Make(0x10012, ObjSpawnInfo{}, false));
    ASSERT_NE(partner, nullptr);
    e->partnerObj.Set(partner);
    cObj* companion = e->companion.Get();
    if (companion == nullptr) {
        // The companion's pack is not in the world: a stand-in takes its place.
        companion = world.Player(At(20.0f, 20.0f));
        gPlayer = nullptr;
        e->companion.Set(companion);
    }
    ASSERT_NE(companion, nullptr);
    e->Activate();
    e->PostUpdate();
    EXPECT_NE(e->flags.load() & em1000::kFlagSkipDraw, 0u);
    EXPECT_NE(companion->flags.load() & em1000::kFlagSkipDraw, 0u);
    EXPECT_EQ(partner->flags.load() & em1000::kFlagSkipDraw, 0u) << "the partner is not one of them";
    EXPECT_EQ(partner->visibleFlag, 1);
    e->swapVisible = 1;
    e->PostUpdate();
    EXPECT_EQ(partner->visibleFlag, 0) << "the companion shows instead";
    EXPECT_EQ(e->IsActive(), 0);
    e->Activate();
    e->swapVisible = 0;
    e->PostUpdate();
    EXPECT_EQ(partner->visibleFlag, 1);

    et0005* marker = AsEt0005(world.Make(et0005::kId, ObjSpawnInfo{}, false));
    ASSERT_NE(marker, nullptr);
    e->markerObj.Set(marker);
    struct Case {
        bool tilted, ground, intro;
    };
    const Case cases[] = {{true, true, true},   {false, true, true}, {true, false, true},
                          {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tilted " << c.tilted << " ground " << c.ground << " intro " << c.intro);
        D3DXMATRIX m;
        D3DXMatrixRotationX(&m, c.tilted ? 1.2f : 0.0f);
        e->SetRotationMatrix(m);
        e->groundFlag = c.ground ? 1 : 0;
        GameFlags::Store(em1000Shared::kAppWord, c.intro ? 0x100000u : 0u);
        marker->placed = 0;
        e->Activate();
        e->PostUpdate();
        EXPECT_EQ(e->tilted, c.tilted ? 1 : 0);
        EXPECT_EQ(marker->placed, c.tilted && c.ground && c.intro ? 1 : 0);
    }
    GameFlags::Store(em1000Shared::kAppWord, 0u);
}

// A burst hit on the first volume while bursts are ignored lets a later
// volume's hit be taken.
TEST(Em1000Intake, TheFirstVolumeWithAHitIsTakenSkippingIgnoredBursts)
{
    struct Case {
        std::array<int, em1000::kHurtVolumes> types;
        bool ignoreBursts;
        int taken;
    };
    const Case cases[] = {
        {{-1, -1, -1, -1, -1}, false, -1}, {{266, -1, 12, -1, -1}, true, 2}, {{266, -1, 12, -1, -1}, false, 0},
        {{267, 266, -1, -1, -1}, true, -1}, {{-1, 5, 12, -1, -1}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.types[0] << " " << c.types[1] << " " << c.types[2] << " ignore "
                                        << c.ignoreBursts);
        EXPECT_EQ(em1000::FirstTakenVolume(c.types, c.ignoreBursts), c.taken);
    }
}

// Each kind binds its expression and loads its cloth from its own pack
// (em1003's sixth cloth follows its bones by 0.02); its body pushes.
TEST_F(Em1000Test, EachKindLoadsItsExpressionAndClothAndItsBodyPushes)
{
    for (std::uint32_t id : {em1000::kId, em1000::kId1003}) {
        SCOPED_TRACE(testing::Message() << std::hex << id);
        em1000* e = world.Enemy(id, 1, 1);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(static_cast<bool>(e->expression.GetFile()));
        ASSERT_NE(e->cloth(0), nullptr);
        EXPECT_GT(e->cloth(0)->GetPointCount(), 0);
        ASSERT_NE(e->cloth(5), nullptr);
        EXPECT_FLOAT_EQ(e->cloth(5)->followStrength, id == em1000::kId1003 ? 0.02f : 0.0f);
        ASSERT_NE(e->GetMesh(0), nullptr);
        EXPECT_EQ((e->GetMesh(0)->GetFlags() & 0x2000000u) != 0, id == em1000::kId);
        world.Frames(*e, 1);
        EXPECT_NE(e->flags.load() & cObj::kFlagBodyPush, 0u);
    }
}

// On a void surface an upright em1000 warps above the player however near
// it stands and falls; a tilted one leaves the surface; none while the body
// contact holds it.
TEST_F(Em1000Test, AVoidSurfaceWarpsAnUprightDoubleAndSendsATiltedOneOff)
{
    struct cCase {
        bool tilted, touching;
        int result, action;
    };
    for (const cCase c : {cCase{false, false, 1, em1000::kActFall}, cCase{true, false, 1, em1000::kActLeaveSteep},
                          cCase{false, true, 0, em1000::kActStand}}) {
        SCOPED_TRACE(testing::Message() << "tilted " << c.tilted << " touching " << c.touching);
        em1000* e = world.Enemy(em1000::kId, 1, 1);
        ASSERT_NE(e, nullptr);
        cGameObj* player = world.Player(At(3.0f, 0.0f));
        ASSERT_NE(player, nullptr);
        e->Start(em1000::kActStand);
        e->groundFlag = 1;
        e->warpHoldTime = 0.0f;
        e->groundQuery().Result().surfaceFlags = 0x1000u;
        if (c.tilted) {
            D3DXMATRIX side;
            D3DXMatrixRotationZ(&side, 1.2f);
            e->SetRotationMatrix(side);
        }
        if (c.touching)
            e->contact.SetTouching();
        else
            e->contact.ClearTouching();
        EXPECT_EQ(e->CheckFooting(), c.result);
        EXPECT_EQ(e->action, c.action);
        if (c.action == em1000::kActFall) {
            EXPECT_NEAR(e->Position().y, player->Position().y + 4.0f, 0.01f);
            EXPECT_FLOAT_EQ(e->warpFallTime, 60.0f);
        }
    }
}

// A hit taken keys its hit stop by its attack type (not the player's
// action) and, with the gauge at 400 or more, makes em1000 the player's
// last enemy hit so, through the player's queue.
TEST_F(Em1000Test, ATakenHitStopsByItsTypeAndOffersItselfAtAFullGauge)
{
    const float gauge = gGameProgress.gauge;
    for (const float g : {500.0f, 100.0f}) {
        SCOPED_TRACE(testing::Message() << "gauge " << g);
        gGameProgress.gauge = g;
        em1000* e = world.Enemy(em1000::kId, 1, 1);
        ASSERT_NE(e, nullptr);
        cGameObj* p = world.Player(At(0.0f, 20.0f));
        ASSERT_NE(p, nullptr);
        p->action = 0;
        e->UpdatePlayerRelation();
        e->noDamageTimer = 0.0f;
        e->hitStopLength = 0.0f;
        e->RunHitChain(FrontHit(*e, 12, 10, p));
        EXPECT_EQ(e->hp, e->maxHp - 10);
        EXPECT_FLOAT_EQ(e->hitStopLength, 3.0f);
        std::vector<ObjCommandQueue::cCommand> got;
        ObjCommandQueue::Drain(
            *p, [](cObj&, const ObjCommandQueue::cCommand& c, void* out) {
                static_cast<std::vector<ObjCommandQueue::cCommand>*>(out)->push_back(c);
            }, &got);
        bool offered = false;
        for (const ObjCommandQueue::cCommand& c : got)
            offered = offered || (c.command == kPlayerOfferedTarget && c.value == static_cast<std::int32_t>(e->serial));
        EXPECT_EQ(offered, g >= 400.0f);
        ObjCommandQueue::Clear();
    }
    gGameProgress.gauge = gauge;
}

TEST_F(Em1000Test, ATimeBlendLeftAfterSlowMotionEndsAtOnce)
{
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    e->timeBlend = 0.5f;
    e->UpdateTimeScale();
    EXPECT_FLOAT_EQ(e->timeBlend, 0.0f);
    EXPECT_FLOAT_EQ(e->timeScale, 1.0f);
}

TEST_F(Em1000Test, DisableReachesTheChildrenThatExist)
{
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    cGameObj* child = world.Player(At(5.0f, 5.0f));
    gPlayer = nullptr;
    e->et0011Obj.Set(child);
    e->companion.Set(nullptr);
    e->Disable();
    EXPECT_NE(e->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_NE(child->flags.load() & cObj::kFlagDisabled, 0u);
    e->Enable();
    EXPECT_EQ(e->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_EQ(child->flags.load() & cObj::kFlagDisabled, 0u);
}

// Without "em100f.dat" nothing plays, yet every body still ends.
TEST(Em1000Bare, WithoutMotionsTheBodiesStillEndAndTheStandRuns)
{
    cEm1000World world(false);
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(world.Player(At(0.0f, 2.0f)), nullptr);
    for (int n : {em1000::kActHandString, em1000::kActBarrage, em1000::kActStunned}) {
        SCOPED_TRACE(n);
        e->SetAction(cObj::kModeNormal, n, 0, 0);
        // The barrage holds its aim for its 90 frames, motions or not.
        cEm1000World::Frames(*e, n == em1000::kActBarrage ? 120 : 40);
        EXPECT_EQ(e->action, em1000::kActStand);
    }
}

// The motion set's rows are found byte for byte: the mixed-case names stay
// as the rows spell them.
TEST(Em1000MotionSet, EveryRowLoadsFromAPackThatSpellsItsNames)
{
    cEm1000World world(false);
    ASSERT_TRUE(world.ready);
    const struct {
        const PlayerMotionSet& set;
        const char* pack;
    } sets[] = {{em1000Shared::kMotionSet, "em100f.dat"},
                {em1000Shared::kLinkedMotionSet, "em100e.dat"},
                {em1000Shared::kRideMotionSet, "gm0026.dat"}};
    for (const auto& s : sets) {
        std::vector<fixtures::DatMember> members;
        for (const cPlayerMotionRow& r : s.set.Rows()) {
            members.push_back({r.motion, "mot", demodata::FamilyMotionImage({0, 20, false, 0.0f, 0, 0, 0})});
            if (r.seq != nullptr)
                members.push_back({r.seq, "seq", fixtures::WriteSeq(fixtures::SeqSpec{})});
        }
        ASSERT_TRUE(world.AddPack(fixtures::BuildDat(members), s.pack));
    }
    ASSERT_NE(em1000Shared::kMotionSet.Find("pl0010_15A.mot"), nullptr);
    EXPECT_STREQ(em1000Shared::kMotionSet.Find("pl0010_15A.mot")->seq, "em1000_15a_0.seq");
    EXPECT_EQ(em1000Shared::kMotionSet.Find("pl0010_15a.mot"), nullptr) << "names compare byte for byte";
    EXPECT_EQ(em1000Shared::kMotionSet.Find("pl0010_0a3.mot"), nullptr) << "the ride's rows are the bike pack's";
    for (const auto& s : sets)
        for (const cPlayerMotionRow& r : s.set.Rows()) {
            SCOPED_TRACE(testing::Message() << s.pack << " " << r.motion);
            EXPECT_TRUE(s.set.Motion(r).IsValid());
            std::uint32_t size = 0;
            if (r.seq != nullptr) {
                EXPECT_NE(s.set.Sequence(r, true, &size), nullptr) << "the strong form falls back";
            } else {
                EXPECT_EQ(s.set.Sequence(r, true, &size), nullptr) << "a row without a sequence";
            }
        }
}

} // namespace

namespace {

// The rooms' names reach the class: the warp settles it on the floor in
// its pose, the ride starts 58 and its end stands it.
TEST(Em1000Entry, TheRoomsNamesPlaceItRideAndEndTheRide)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    e->Position() = At(1.0f, 0.6f, 2.0f);
    Em1000Names::WarpToIdle(e);
    EXPECT_NEAR(e->Position().y, 0.0f, 1.0e-3f) << "dropped onto the floor below";
    EXPECT_EQ(e->action, em1000::kActPose);
    Em1000Names::MountBike(e);
    EXPECT_EQ(e->action, em1000::kActRide);
    Em1000Names::DismountBike(e);
    EXPECT_EQ(e->action, em1000::kActStand);
    EXPECT_EQ(Em1000Names::IsOffBike(e), 1);
    EXPECT_EQ(e->IsRideFree(), 1);
}

} // namespace

namespace {

// The shared slot step by mode: which slots request a shot, of which kind.
TEST(Em1000Guns, TheSlotStepFiresByModeAndOnlyTheGivenSlotInModesOneAndThree)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    struct Case {
        int mode, slot;
        float firstDelay;
        std::array<int, em1000::kGuns> shots;
    };
    constexpr int A = cSlotAim::kShotAlongAim, T = cSlotAim::kShotAtTarget, B = cSlotAim::kShotFromBarrel;
    const Case cases[] = {
        {GunSlots::kGivenSlot, 2, 10.0f, {0, 0, A, 0}},  {GunSlots::kAtPoint, 1, 10.0f, {0, T, 0, 0}},
        {GunSlots::kHold, 1, 0.0f, {0, 0, 0, 0}},        {GunSlots::kOnTimer, 0, 0.5f, {A, A, A, A}},
        {GunSlots::kOnTimer, 0, 10.0f, {0, 0, 0, 0}},    {GunSlots::kTimerNoTurn, 3, 0.5f, {B, B, B, B}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " slot " << c.slot);
        for (int i = 0; i < em1000::kGuns; ++i) {
            e->StartSlotAim(i, c.firstDelay, 0.0f, 0.0f, 1.0f, 1.0f);
            e->gunSlots[i].mPendingShot = cSlotAim::kShotNone;
        }
        const bool any = c.shots != std::array<int, em1000::kGuns>{0, 0, 0, 0};
        EXPECT_EQ(e->UpdateGunSlots(c.mode, c.slot, 1.0f), any ? 1 : 0);
        for (int i = 0; i < em1000::kGuns; ++i)
            EXPECT_EQ(e->gunSlots[i].mPendingShot, c.shots[static_cast<std::size_t>(i)]) << "slot " << i;
    }
    e->ClearSlotTargets();
    EXPECT_EQ(e->UpdateGunSlots(GunSlots::kOnTimer, 0, 1.0f), 0) << "no slot active";
}

// Fire-straight aims at its point this update and has dropped it by the
// next; the interval (4) reloads the timer after a shot.
TEST(Em1000Guns, FireStraightDropsItsTargetAndTheIntervalReloads)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    e->StartSlotAim(1, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f);
    e->SetSlotTargetPoint(1, At(0.0f, 1.0f, 9.0f));
    e->gunSlots[1].fireStraight = 1;
    EXPECT_EQ(e->UpdateGunSlots(GunSlots::kOnTimer, 0, 1.0f), 1);
    EXPECT_EQ(e->gunSlots[1].mPendingShot, cSlotAim::kShotFromBarrel);
    EXPECT_EQ(e->gunSlots[1].mHasTarget, 0);
    EXPECT_FLOAT_EQ(e->gunSlots[1].mFireTimer, 4.0f);
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(e->UpdateGunSlots(GunSlots::kOnTimer, 0, 1.0f), 0) << f;
    EXPECT_EQ(e->UpdateGunSlots(GunSlots::kOnTimer, 0, 1.0f), 1) << "the fourth frame";
}

TEST(Em1000Guns, SequenceWindowKindsGiveTheirAttackTypes)
{
    struct Case {
        int kind, type;
        float extra;
    };
    const Case cases[] = {{0, 334, 0.0f}, {1, 335, 0.0f},  {6, 335, 0.0f},  {2, 336, 0.0f}, {3, 337, 0.0f},
                          {7, 335, 90.0f}, {8, 367, 0.0f}, {9, 342, 0.0f}, {10, 343, 90.0f}, {-3, 334, 0.0f}};
    for (const Case& c : cases) {
        float extra = -1.0f;
        EXPECT_EQ(em1000::SeqHitType(c.kind, &extra), c.type) << c.kind;
        EXPECT_FLOAT_EQ(extra, c.extra) << c.kind;
    }
}

} // namespace

namespace {

// Two doubles fight on two workers at once, each countering the player's
// hits: the recoil requests cross only through the queue, drained on a
// third worker (the race detector's build runs it).
TEST(Em1000Workers, TwoDoublesOnTheirOwnWorkersWriteThePlayerOnlyThroughTheQueue)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    gGameProgress.difficulty = 3;
    ObjCommandQueue::Clear();
    em1000* a = world.Enemy(em1000::kId, 1, 2, At(-2.0f, 0.0f));
    em1000* b = world.Enemy(em1000::kId1003, 1, 2, At(2.0f, 0.0f));
    cGameObj* p = world.Player(At(0.0f, 3.0f));
    ASSERT_TRUE(a != nullptr && b != nullptr && p != nullptr);
    constexpr int kFrames = 60;
    std::atomic<int> counters{0};
    const auto fight = [&counters](em1000* e, int worker) {
        // As the object workers run: each its own query slot.
        Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + worker);
        for (int f = 0; f < kFrames; ++f) {
            cDmgWk& d = e->hurtVolume(0);
            d.SetHit(113, 10, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), e->Position());
            d.attacker = nullptr;
            d.attackerSecondOwner = nullptr;
            e->UpdatePlayerRelation();
            if (e->TryCounter(HitFromVolume(d)) != 0)
                counters.fetch_add(1);
            cEm1000World::Step(*e);
        }
    };
    std::atomic<bool> done{false};
    int drained = 0;
    std::thread first(fight, a, 0), second(fight, b, 1);
    std::thread drainer([&] {
        while (!done.load())
            drained += ObjCommandQueue::Drain(*p, [](cObj&, const ObjCommandQueue::cCommand&, void*) {}, nullptr);
    });
    first.join();
    second.join();
    done.store(true);
    drainer.join();
    drained += ObjCommandQueue::Drain(*p, [](cObj&, const ObjCommandQueue::cCommand&, void*) {}, nullptr);
    EXPECT_GT(counters.load(), 0);
    EXPECT_EQ(drained, counters.load()) << "one recoil request a counter";
}


// Two doubles of the companion variant with their children on five
// workers, each phase run category by category as the object manager runs
// them (the doubles' 3 first, so em1000's steps of its companion and its
// writes into its children come before their own phases): strikes on the
// hurt volumes of one draw its counters while the other barrages and
// fires; every write into the player goes through its queue.
TEST(Em1000Workers, TwoDoublesAndTheirChildrenRunOnFiveWorkersCategoryByCategory)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    gGameProgress.difficulty = 3;
    ObjCommandQueue::Clear();
    em1000* a = world.Enemy(em1000::kId, 0, 2, At(-2.0f, 0.0f));
    em1000* b = world.Enemy(em1000::kId1003, 0, 2, At(2.0f, 0.0f));
    cGameObj* p = world.Player(At(0.0f, 5.0f));
    ASSERT_TRUE(a != nullptr && b != nullptr && p != nullptr);
    std::vector<cObj*> objects = {a, b};
    for (em1000* e : {a, b})
        e->Children().Each([&objects](cObj& o) { objects.push_back(&o); });
    std::map<int, std::vector<cObj*>> byCategory;
    for (cObj* o : objects)
        byCategory[ObjFactoryCategory(o->objId)].push_back(o);
    ASSERT_EQ(byCategory.begin()->first, ObjFactoryCategory(em1000::kId)) << "the doubles' category runs first";
    EXPECT_GE(byCategory.size(), 2u) << "the children run in later categories";
    const auto onFive = [&byCategory](const std::function<void(cObj&)>& phase) {
        for (auto& entry : byCategory) {
            const std::vector<cObj*>& list = entry.second;
            std::vector<std::thread> workers;
            for (int w = 0; w < 5; ++w)
                workers.emplace_back([&list, &phase, w] {
                    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + w);
                    for (std::size_t i = static_cast<std::size_t>(w); i < list.size(); i += 5)
                        if (!list[i]->IsRetired())
                            phase(*list[i]);
                });
            for (std::thread& t : workers)
                t.join();
        }
    };
    std::atomic<int> counters{0};
    std::atomic<bool> done{false};
    // The recoil requests among the player's commands.
    int recoils = 0;
    const auto drain = [&p, &recoils] {
        ObjCommandQueue::Drain(
            *p,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* n) {
                if (c.command == kPlayerRecoilRequest)
                    ++*static_cast<int*>(n);
            },
            &recoils);
    };
    std::thread drainer([&] {
        while (!done.load())
            drain();
    });
    a->Start(em1000::kActBarrage);
    b->Start(em1000::kActHandString);
    const int shotsBefore = a->shotRequests;
    for (int f = 0; f < 90; ++f) {
        onFive([&counters, b](cObj& o) {
            if (em1000* e = AsEm1000(&o); e == b) {
                cDmgWk& d = e->hurtVolume(0);
                d.SetHit(113, 10, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), e->Position());
                d.attacker = nullptr;
                d.attackerSecondOwner = nullptr;
                e->UpdatePlayerRelation();
                if (e->TryCounter(HitFromVolume(d)) != 0)
                    counters.fetch_add(1);
            }
            o.PreUpdate();
        });
        onFive([](cObj& o) { o.Update(); });
        onFive([](cObj& o) { o.PostUpdate(); });
    }
    done.store(true);
    drainer.join();
    drain();
    EXPECT_GT(counters.load(), 0);
    EXPECT_EQ(recoils, counters.load()) << "one recoil request a counter";
    EXPECT_GT(a->shotRequests, shotsBefore) << "the barrage fired";
    EXPECT_GT(objects.size(), 2u) << "children ran beside the doubles";
}
} // namespace

namespace {

// The camera's fight framing counter is its focus frames, one less a frame.
TEST(Em1000Camera, TheRecordsCounterCountsTheFocusFramesDown)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->CameraRecord(), nullptr);
    e->camFocusFrames = 3.0f;
    for (int expected : {2, 1, 0, 0}) {
        cEm1000World::Step(*e);
        EXPECT_EQ(e->CameraRecord()->counter, expected);
    }
}

} // namespace

namespace {

// The fade: back up while the eye is far, 1 while paired; the hand guns
// follow their own fade and hide with gunsHidden.
TEST(Em1000Looks, TheFadeAndTheHandGunsFollowTheirWords)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    // Far from the origin, where a camera would stand.
    em1000* e = world.Enemy(em1000::kId, 1, 1, At(0.0f, 50.0f));
    ASSERT_NE(e, nullptr);
    e->alpha = 0.5f;
    e->UpdateFade();
    EXPECT_FLOAT_EQ(e->alpha, 0.5f) << "no player: nothing";
    ASSERT_NE(world.Player(At(0.0f, 55.0f)), nullptr);
    cGameObj* gun = static_cast<cGameObj*>(ObjManager::Create(et0011::kId, nullptr, -1));
    ASSERT_NE(gun, nullptr);
    e->guns[0].Set(gun);
    e->Activate();
    e->UpdateFade();
    EXPECT_NEAR(e->alpha, 0.6f, 1.0e-5f) << "the eye is far";
    e->pairedWord = 1;
    e->UpdateFade();
    EXPECT_FLOAT_EQ(e->alpha, 1.0f) << "paired";
    e->handGunsAlpha = 1.0f;
    e->handGunsShown = 0;
    e->UpdateFade();
    EXPECT_NEAR(e->handGunsAlpha, 0.9f, 1.0e-5f);
    EXPECT_NE(gun->IsActive(), 0);
    e->gunsHidden = 1;
    e->UpdateFade();
    EXPECT_EQ(gun->IsActive(), 0) << "hidden guns";
    e->guns[0].Set(nullptr);
    gun->Retire();
}

} // namespace

namespace {

// A body of three bones (none of the hurt capsules', guns' or look-at's),
// no motions, no player, no children: it still stands, walks through its
// actions, takes hits and dies.
TEST(Em1000Bare, AFewBonedBodyWithoutPlayerOrMotionsRunsEveryAction)
{
    cEm1000World world(false, fixtures::BuildDat({{"em1000.wmb", "wmb", demodata::ModelImage()},
                                                  {"em1000.wtb", "wtb", demodata::TextureImage()}}));
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 2);
    ASSERT_NE(e, nullptr);
    gPlayer = nullptr;
    for (int n = 0; n < em1000::kActionCount - 2 && !e->IsRetired(); ++n) {
        e->SetAction(cObj::kModeNormal, n, 0, 0);
        cEm1000World::Frames(*e, 2);
        HitInfo hit;
        hit.type = (n * 31) % 330;
        hit.damage = 100;
        hit.contact = e->Position();
        if (e->TryEscape(hit) == 0)
            e->TakeHit(hit);
        e->UpdateFade();
        e->UpdateGunSlots(n % 5, n % 4, 1.0f);
        e->OpenBurstHit();
    }
    e->ForceDeath(0);
    cEm1000World::Frames(*e, 130);
    EXPECT_NE(e->IsRetired(), 0) << "the forced death retires it";
}

} // namespace

namespace {

// Seen across the open floor; through a wall the hidden time grows by the
// time scale, and a free line clears it.
TEST(Em1000Movement, ThePlayerHiddenBehindAWallCountsHiddenTime)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    // Beyond the room's wall at z 30; the player inside, or beyond it too.
    em1000* e = world.Enemy(em1000::kId, 1, 1, At(0.0f, 34.0f));
    ASSERT_NE(e, nullptr);
    e->UpdatePlayerVisibility();
    EXPECT_EQ(e->playerVisible, 0) << "no player";
    cGameObj* p = world.Player(At(0.0f, 0.0f, 38.0f));
    ASSERT_NE(p, nullptr);
    e->timeScale = 1.0f;
    e->UpdatePlayerVisibility();
    EXPECT_EQ(e->playerVisible, 1);
    p->centre = At(0.0f, 0.0f, 20.0f);
    e->UpdatePlayerVisibility();
    e->UpdatePlayerVisibility();
    EXPECT_EQ(e->playerVisible, 0);
    EXPECT_FLOAT_EQ(e->hiddenTime, 2.0f);
    p->centre = At(0.0f, 0.0f, 38.0f);
    e->UpdatePlayerVisibility();
    EXPECT_EQ(e->playerVisible, 1);
    EXPECT_FLOAT_EQ(e->hiddenTime, 0.0f);
}

// Landing stops it (all three components of its velocity); without object
// flag 4 (just after a warp) it does not land.
TEST(Em1000Movement, ALandingStopsItAndItNeverLandsWithoutFlagFour)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    struct cCase {
        bool flag4;
        int landed;
    };
    for (const cCase c : {cCase{true, 1}, cCase{false, 0}}) {
        SCOPED_TRACE(testing::Message() << "flag 4 " << c.flag4);
        em1000* e = world.Enemy(em1000::kId, 1, 1);
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->previousPosition = e->Position() + D3DXVECTOR4(0.0f, 0.2f, 0.0f, 0.0f);
        e->Position() = e->Position() + D3DXVECTOR4(0.0f, 0.1f, 0.0f, 0.0f);
        e->velocity = D3DXVECTOR4(0.2f, -0.1f, 0.3f, 1.0f);
        if (c.flag4)
            e->flags.fetch_or(cObj::kFlagBackground);
        else
            e->flags.fetch_and(~cObj::kFlagBackground);
        EXPECT_EQ(e->SnapToGround(), c.landed);
        EXPECT_EQ(e->groundFlag, c.landed);
        if (c.landed != 0) {
            EXPECT_FLOAT_EQ(e->velocity.x, 0.0f);
            EXPECT_FLOAT_EQ(e->velocity.y, 0.0f);
            EXPECT_FLOAT_EQ(e->velocity.z, 0.0f);
        }
    }
}

// The escape's wall probes look behind em1000 as it faces: facing +x with
// the room's wall at z 30 four units to its left, the probe a quarter turn
// off finds it.
TEST(Em1000Movement, TheWallProbesLookBehindItAsItFaces)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 0, At(0.0f, 26.0f));
    ASSERT_NE(e, nullptr);
    gPlayer = nullptr;
    e->Angles().y = 1.5707964f;
    e->UpdateMatrices();
    EXPECT_NEAR(std::fabs(WrapAngle(e->FindWallYaw() - 1.5707964f)), 0.7853982f, 1.0e-4f);
    // Facing -z the wall is straight behind, two units on.
    e->Position() = At(0.0f, 28.5f);
    e->Angles().y = 3.1415927f;
    e->UpdateMatrices();
    EXPECT_EQ(e->HasWallBehind(), 1);
    e->Angles().y = 0.0f;
    e->UpdateMatrices();
    EXPECT_EQ(e->HasWallBehind(), 0);
}

// Standing upright turns the body about its bone 0: the bone stays where it
// stood, the feet swing under it.
TEST(Em1000Movement, StandingUprightTurnsAboutBoneZero)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1, At(0.0f, 5.0f));
    ASSERT_NE(e, nullptr);
    D3DXMATRIX side;
    D3DXMatrixRotationZ(&side, 1.5707964f);
    e->SetRotationMatrix(side);
    e->RebuildInverseRotation();
    e->UpdateMatrices();
    cModelNode* bone = e->GetBone(0);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR4 before(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    const D3DXVECTOR4 at = e->Position();
    e->StandUpright();
    e->UpdateMatrices();
    EXPECT_NEAR(e->RotationMatrix()._22, 1.0f, 1.0e-3f);
    EXPECT_NEAR(bone->world._41, before.x, 1.0e-3f);
    EXPECT_NEAR(bone->world._42, before.y, 1.0e-3f);
    EXPECT_NEAR(bone->world._43, before.z, 1.0e-3f);
    const D3DXVECTOR4 moved = e->Position() - at;
    EXPECT_GT(moved.x * moved.x + moved.y * moved.y, 0.01f) << "bone 0 stands off its position";
}

// An event's moving step lets it fall and land like its own frame.
TEST(Em1000Movement, TheEventStepFallsAndLands)
{
    cEm1000World world;
    ASSERT_TRUE(world.packReady);
    em1000* e = world.Enemy(em1000::kId, 1, 1);
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->flags.fetch_or(cObj::kFlagBackground);
    e->Position() = e->Position() + D3DXVECTOR4(0.0f, 0.3f, 0.0f, 0.0f);
    e->previousPosition = e->Position();
    e->UpdateMatrices();
    e->groundFlag = 0;
    e->physicsOn = 0;
    e->velocity = D3DXVECTOR4(0.0f, -0.5f, 0.0f, 1.0f);
    e->EventPhysicsStep();
    EXPECT_EQ(e->groundFlag, 1);
    EXPECT_NEAR(e->Position().y, 0.0f, 1.0e-3f);
}

} // namespace
