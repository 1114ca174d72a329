// The em0040 family's class and frame on its small packs: the variants'
// hit points and drops, the split starts, the commands, the dispatcher,
// the armour stages and meshes' forms, the hit intake and the one drop.

#include "enemy/em0040/Em0040World.h"
#include "enemy/BaseFrameChecks.h"
#include "enemy/ObjWorkerPool.h"
#include "StubPlayerView.h"

#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "effectobj/et0004.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "fixtures/ClothWriter.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "model/cModelMesh.h"
#include "model/cPaletteTexturePool.h"
#include "obj/HitInfo.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using em0040test::At;
using em0040test::cArmouredWorld;

class Em0040Test : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        savedDifficulty = gGameProgress.difficulty;
    }
    void TearDown() override { gGameProgress.difficulty = savedDifficulty; }

    // The player's small sphere of the type and power at the middle of hurt
    // volume 0, or at the bone it shares with volume 1 (both hit), taken
    // by one pre-update; the damage dealt.
    int Strike(em0040& e, int type, int power, bool shared = false)
    {
        cDmgWk& d = e.damageVolume(0);
        d.UpdateWorld();
        e.damageVolume(1).UpdateWorld();
        const D3DXVECTOR4 at = shared ? d.worldB : (d.worldA + d.worldB) * 0.5f;
        cAtHit attack;
        attack.SetTypePower(type, power, 0.0f);
        attack.SetSphere(1, &player->hitOwner, D3DXVECTOR4(at.x, at.y, at.z, 1.0f), 0.05f);
        attack.UpdateWorld();
        const int before = e.hp;
        e.noDamageTimer = 0.0f;
        e.PreUpdate();
        attack.Reset();
        return before - e.hp;
    }

    // A hit of the type and power from the player, along +z into the
    // enemy at its position.
    HitInfo PlayerHit(const em0040& e, int type, int power) const
    {
        HitInfo hit;
        hit.type = type;
        hit.damage = power;
        hit.contact = const_cast<em0040&>(e).Position();
        hit.direction = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
        hit.attacker = player;
        return hit;
    }

    cArmouredWorld world;
    cGameObj* player = nullptr;
    int savedDifficulty = 0;
};

TEST_F(Em0040Test, TheVariantsTakeTheirHitPointsDropsAndWeapons)
{
    struct cCase {
        std::uint32_t id, wordC;
        int hp, drop;
    };
    const cCase cases[] = {
        {0x20040, 0, 5000, 400},      {0x20041, 0, 5000, 400},      {0x20042, 0x400, 7500, 2000},
        {0x20043, 0, 7500, 2000},     {0xa0521, 0, 7500, 400},      {0xa051f, 0, 5000, 400},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        em0040* e = world.Enemy(c.id, 6, c.wordC);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->hp, c.hp);
        EXPECT_EQ(e->maxHp, c.hp);
        EXPECT_EQ(e->currencyAmount, c.drop);
        EXPECT_TRUE(e->IsAction(0, em0040::kActIdle));
        if ((c.wordC & em0040::kNoWeapons) != 0) {
            EXPECT_EQ(e->weaponA.Get(), nullptr);
            EXPECT_EQ(e->weaponB.Get(), nullptr);
            EXPECT_EQ(e->weaponGlowA.Get(), nullptr);
            EXPECT_EQ(e->weaponGlowB.Get(), nullptr);
        }
    }
    // An id of no variant makes nothing.
    EXPECT_EQ(world.Enemy(0x20044), nullptr);
}

TEST_F(Em0040Test, ASplitFormStartsItsHalfWithoutHitPoints)
{
    struct cCase {
        std::uint32_t bit;
        int parameter;
    };
    for (const cCase& c : {cCase{0x80000000u, 0}, {0x40000000u, 1}, {0x20000000u, 2}, {0x10000000u, 3}}) {
        SCOPED_TRACE(c.parameter);
        em0040* e = world.Enemy(0x20040, 6, c.bit);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->IsActionStep(0, em0040::kActHalf, 0));
        EXPECT_EQ(e->parameter, c.parameter);
        EXPECT_EQ(e->hp, 0);
        EXPECT_EQ(e->currencyDropped, 1);
        EXPECT_EQ(e->itemDropped, 1);
        EXPECT_EQ(e->comboBonusGiven, 1u);
        EXPECT_EQ(e->markerWord, 0);
        // Every stage at 0 hit points, taken without its cues.
        EXPECT_EQ(e->damageStages, 0xfc000000u);
    }
}

TEST_F(Em0040Test, TheStartTypesPickTheirActionsAndActivity)
{
    struct cCase {
        int type, action, step, parameter;
        bool active;
        float knockImmune;
    };
    const cCase cases[] = {
        {1, 17, 4, 0, false, 0.0f}, {2, 17, 4, 0, false, 0.0f}, {3, 2, 0, 3, false, 0.0f},
        {4, 14, 0, 1, true, 60.0f}, {5, 14, 0, 0, true, 60.0f}, {6, 3, 0, 0, true, 0.0f},
        {0, 2, 0, 0, false, 0.0f},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.type);
        em0040* e = world.Enemy(0x20040, c.type);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->IsActionStep(0, c.action, c.step));
        EXPECT_EQ(e->parameter, c.parameter);
        EXPECT_EQ(e->IsActive() != 0, c.active);
        EXPECT_EQ(e->knockImmuneTimer, c.knockImmune);
    }
}

// Event 165 builds the bone palettes of the eleven skinned meshes of
// em0040 and em0041 only, never for argument 1; the end gives them back.
TEST_F(Em0040Test, EventOneSixtyFiveBuildsThePalettesOfTheFirstTwoIdsOnly)
{
    ASSERT_EQ(cPaletteTexturePool::Startup(), 1);
    struct cCase {
        std::uint32_t id;
        int argument, event;
        int asked;
    };
    const cCase cases[] = {
        {0x20040, 0, 165, 11}, {0x20041, 2, 165, 11}, {0x20040, 1, 165, 0},
        {0x20040, 0, 164, 0},  {0x20042, 0, 165, 0},  {0x20043, 0, 165, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << std::dec << " " << c.argument << " " << c.event);
        em0040* e = world.Enemy(c.id);
        ASSERT_NE(e, nullptr);
        ASSERT_GT(e->GetMeshCount(), 20);
        EXPECT_EQ(e->BuildEventPalettes(c.argument, c.event), c.asked);
        e->OnEventEnd(0);
        EXPECT_EQ(e->GetMesh(0)->PalettesReady(), 0);
    }
    cPaletteTexturePool::Shutdown();
}

// The cloth steps only while the cloth-enabled word is set.
TEST_F(Em0040Test, TheClothStepsOnlyWhileEnabled)
{
    em0040* e = world.Enemy(0x20042);
    ASSERT_NE(e, nullptr);
    fixtures::ClpSpec spec;
    fixtures::ClpPoint point;
    point.own = 1;
    point.parent = 0;
    spec.points.push_back(point);
    const fixtures::Bytes clp = fixtures::WriteClp(spec);
    ASSERT_NE(e->cloth(0).LoadClp(clp.data(), clp.size(), e, e, 0.5f), 0);
    ASSERT_EQ(e->cloth(0).GetPointCount(), 1);
    e->timeScale = 1.0f;
    const auto position = [&] { return e->cloth(0).GetPoints()[0].position; };
    const D3DXVECTOR4 start = position();
    e->clothEnabled = 0;
    e->UpdateCloth();
    EXPECT_EQ(position(), start) << "switched off, it holds";
    e->clothEnabled = 1;
    e->UpdateCloth();
    EXPECT_NE(position(), start) << "switched on, it falls";
}

TEST_F(Em0040Test, CommandsFiveAndSixKnockBackWithImmunityAndZeroStands)
{
    struct cCase {
        int command, action, parameter;
        float knockImmune;
        std::int32_t ground;
    };
    for (const cCase& c : {cCase{5, 14, 1, 60.0f, 0}, {6, 14, 0, 60.0f, 0}, {0, 3, 0, 0.0f, 1}, {7, 2, 0, 0.0f, 0}}) {
        SCOPED_TRACE(c.command);
        em0040* e = world.Enemy(0x20040, 0);
        ASSERT_NE(e, nullptr);
        e->groundFlag = 0;
        e->OnCommand(c.command);
        EXPECT_TRUE(e->IsAction(0, c.action));
        EXPECT_EQ(e->parameter, c.parameter);
        EXPECT_EQ(e->knockImmuneTimer, c.knockImmune);
        EXPECT_EQ(e->groundFlag, c.ground);
    }
}

TEST_F(Em0040Test, TheDispatcherSendsActionsOutsideToZero)
{
    em0040* e = world.Enemy(0x20040);
    ASSERT_NE(e, nullptr);
    for (int a : {56, 200, -1}) {
        SCOPED_TRACE(a);
        e->action = a;
        e->RunAction();
        // Action 0 (the reappearance, its motion missing here) ends in the
        // idle.
        EXPECT_TRUE(e->IsActionStep(0, em0040::kActIdle, 0));
    }
    // The idle stays and loops.
    for (int i = 0; i < 3; ++i)
        e->RunAction();
    EXPECT_TRUE(e->IsAction(0, em0040::kActIdle));
}

TEST_F(Em0040Test, ArmourPatternTwoLosesFourStagesInOneCallWithOneCue)
{
    Hw::cDebugCapture log;
    em0040* e = world.Enemy(0x20040);
    ASSERT_NE(e, nullptr);
    e->armourPattern = 2;
    EXPECT_EQ(e->damageStages, 0u);
    e->hp = e->maxHp * 55 / 100;
    e->UpdateDamageStages(0);
    EXPECT_EQ(e->damageStages, em0040::kStage29 | em0040::kStage27 | em0040::kStage30 | em0040::kStage28);
    const std::string text = log.Text();
    // In the order of the tests: 29, 28, 27, 30 (26 and 31 stay).
    const auto at = [&](const char* bit) { return text.find(std::string("armour bit ") + bit + " falls"); };
    EXPECT_LT(at("29"), at("28"));
    EXPECT_LT(at("28"), at("27"));
    EXPECT_LT(at("27"), at("30"));
    EXPECT_EQ(at("26"), std::string::npos);
    // Bits once: a second call at the same hit points changes nothing.
    e->UpdateDamageStages(0);
    EXPECT_EQ(log.Text(), text);
    // 25 %: the last stage, and the catch opens.
    EXPECT_EQ(e->CanBeCaught(), 0);
    e->hp = e->maxHp / 4;
    e->UpdateDamageStages(0);
    EXPECT_EQ(e->damageStages, 0xfc000000u);
    EXPECT_EQ(e->CanBeCaught(), 1);
}

TEST_F(Em0040Test, TheMeshControlsFollowTheStagesAndTheSplitForms)
{
    em0040* e = world.Enemy(0x20040);
    ASSERT_NE(e, nullptr);
    e->UpdateMeshes();
    const int fresh[6] = {0, 0, 2, 2, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(e->meshCtrl(i).GetCurrent(), fresh[i]) << "control " << i;
    e->damageStages = 0xfc000000u;
    e->spawnWordC |= em0040::kSplitBits[1];
    e->UpdateMeshes();
    const int bit30[6] = {3, 9, 9, 9, 1, 1};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(e->meshCtrl(i).GetCurrent(), bit30[i]) << "control " << i;
    EXPECT_EQ(e->weaponA.Get(), nullptr);
    EXPECT_EQ(e->weaponB.Get(), nullptr);
    for (const cObjRef& p : e->pieces)
        EXPECT_EQ(p.Get(), nullptr);
}

TEST_F(Em0040Test, OnlyTheFirstHitVolumeIsTakenInAFrame)
{
    player = world.Player(At(0.0f, 0.0f));
    ASSERT_NE(player, nullptr);
    const auto strike = [&](bool shared) {
        em0040* e = world.Enemy(0x20040);
        return e != nullptr ? Strike(*e, 100, 300, shared) : -1;
    };
    const int single = strike(false);
    EXPECT_GT(single, 0);
    EXPECT_EQ(strike(true), single);
}

TEST_F(Em0040Test, AGuardNeedsFiftyDamageFirst)
{
    player = world.Player(At(0.0f, 0.0f));
    ASSERT_NE(player, nullptr);
    gGameProgress.difficulty = 3;
    struct cCase {
        int counterDamage;
        bool guards;
    };
    for (const cCase& c : {cCase{0, false}, {49, false}, {50, true}}) {
        SCOPED_TRACE(c.counterDamage);
        // Facing the player, who strikes from the front with 113 (chance 1).
        em0040* e = world.Enemy(0x20040, 6, 0, At(0.0f, 3.0f));
        ASSERT_NE(e, nullptr);
        e->Angles().y = 3.1415927f;
        e->UpdateMatrices();
        e->playerDistSq = 9.0f;
        e->counterDamage = c.counterDamage;
        // From the player into its front.
        HitInfo hit = PlayerHit(*e, 113, 200);
        EXPECT_EQ(e->TryGuard(hit), c.guards ? 1 : 0);
        EXPECT_EQ(e->IsAction(0, em0040::kActGuard), c.guards);
        // A guard turns the player's string aside: its recoil is asked.
        const auto taken = enemytest::TakeCommands(*player);
        ASSERT_EQ(taken.size(), c.guards ? 1u : 0u);
        if (c.guards) {
            EXPECT_EQ(taken[0].command, kPlayerRecoilRequest);
            EXPECT_EQ(taken[0].value, 1);
        }
        EXPECT_EQ(e->counterDamage, c.guards ? 0 : c.counterDamage);
        // From behind: never.
        e->counterDamage = c.counterDamage;
        hit.direction = D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f);
        if (c.guards) {
            e->SetAction(0, em0040::kActIdle, 0, 0);
            EXPECT_EQ(e->TryGuard(hit), 0);
        }
    }
}

// A light shot from the front is deflected: no damage, the deflect action,
// and the shot goes back as a bullet of the enemy's.
TEST_F(Em0040Test, ADeflectedShotGoesBackAsABullet)
{
    player = world.Player(At(0.0f, 0.0f));
    ASSERT_NE(player, nullptr);
    em0040* e = world.Enemy(0x20040, 6, 0, At(0.0f, 3.0f));
    ASSERT_NE(e, nullptr);
    e->Angles().y = 3.1415927f;
    e->UpdateMatrices();
    e->groundFlag = 1;
    ASSERT_EQ(ObjManager::FindByIdIndex(et0004::kId, 0), nullptr);
    const HitInfo hit = PlayerHit(*e, 3, 20);
    const int hp = e->hp;
    ASSERT_EQ(e->TryDeflect(hit), 1);
    EXPECT_TRUE(e->IsAction(0, em0040::kActDeflect));
    EXPECT_EQ(e->hp, hp);
    EXPECT_NE(ObjManager::FindByIdIndex(et0004::kId, 0), nullptr);
}

// The hit stop follows the attack type, not the player's action; a
// launching hit (class 16) takes over the player's base frame.
TEST_F(Em0040Test, TheHitStopFollowsTheTypeAndALaunchTakesThePlayersFrame)
{
    player = world.Player(At(0.0f, 0.0f));
    ASSERT_NE(player, nullptr);
    const D3DXMATRIX tilted = enemytest::TiltedIdlePlayer(*player);
    for (const enemytest::cHitStopCase& c : enemytest::kHitStopCases) {
        SCOPED_TRACE(c.type);
        em0040* e = world.Enemy(0x20040, 6, 0, At(0.0f, 3.0f));
        ASSERT_NE(e, nullptr);
        const HitInfo hit = PlayerHit(*e, c.type, 10);
        e->OnHit(hit);
        EXPECT_EQ(e->hitStopLength, c.hitStop);
        EXPECT_EQ(e->IsAction(0, em0040::kActAirHit), c.launched);
        EXPECT_EQ(e->RotationMatrix()._12 == tilted._12, c.launched);
        EXPECT_EQ(e->onWall, 0);
    }
}

// Far from the player it vanishes, but not in room 0x320 while the
// player's centre is on the high ground there.
TEST_F(Em0040Test, InRoom320ItStaysWhileThePlayerIsOnTheHighGround)
{
    cStubPlayerView stub;
    cGameObj* const saved = gPlayer;
    gPlayer = &stub;
    const int savedRoom = gGameProgress.checkpoint.areaRoom;
    const D3DXVECTOR4 ledge(-17.58f, -137.48f, 18.65f, 1.0f);
    struct cCase {
        int room;
        float dy;
        bool vanishes;
    };
    for (const cCase& c : {cCase{0x320, 0.0f, false}, {0x321, 0.0f, true}, {0x320, -3.0f, true}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.room << std::dec << " " << c.dy);
        GameFlags::SetBits(2, 0x1000u);
        gGameProgress.checkpoint.areaRoom = c.room;
        stub.Position() = stub.centre = D3DXVECTOR4(ledge.x, ledge.y + c.dy, ledge.z, 1.0f);
        em0040* e = world.Enemy(0x20040);
        ASSERT_NE(e, nullptr);
        e->stayInBattle = 1;
        EXPECT_EQ(e->CheckVanish(), c.vanishes ? 1 : 0);
        EXPECT_EQ(e->IsAction(0, em0040::kActVanish), c.vanishes);
    }
    GameFlags::ClearBits(2, 0x1000u);
    gGameProgress.checkpoint.areaRoom = savedRoom;
    gPlayer = saved;
}

// The base frame's turns (upright, toward the player's up) keep bone 0
// where it was; the upright turn also leaves the wall.
TEST_F(Em0040Test, TheBaseTurnsKeepBoneZeroInPlace)
{
    player = world.Player(At(0.0f, 0.0f));
    ASSERT_NE(player, nullptr);
    for (int routine = 0; routine < 2; ++routine) {
        SCOPED_TRACE(routine);
        em0040* e = world.Enemy(0x20040);
        ASSERT_NE(e, nullptr);
        e->onWall = 1;
        enemytest::ExpectTurnKeepsBoneZero(*e, [&] {
            if (routine == 0)
                e->TurnBaseUpright();
            else
                e->TurnUpTowardTarget();
        });
        EXPECT_EQ(e->onWall, routine == 0 ? 0 : 1);
    }
}

TEST_F(Em0040Test, TheTypesThatNeverKillLeaveOneHitPoint)
{
    player = world.Player(At(0.0f, 0.0f));
    ASSERT_NE(player, nullptr);
    for (int type : {18, 66, 67, 78, 264}) {
        SCOPED_TRACE(type);
        em0040* e = world.Enemy(0x20040);
        ASSERT_NE(e, nullptr);
        Strike(*e, type, 99999);
        EXPECT_EQ(e->hp, 1);
        EXPECT_NE(e->action, em0040::kActHalf);
        EXPECT_NE(e->action, em0040::kActDeath);
    }
}

TEST_F(Em0040Test, ADyingOneDropsOneWeaponOnceAndOnlyWhenAsked)
{
    em0040* e = world.Enemy(0x20040);
    ASSERT_NE(e, nullptr);
    // Not asked: nothing, and the chance is gone.
    EXPECT_EQ(e->DropWeapons(), 0);
    EXPECT_EQ(e->dropBlocked, 1);
    e->dropRequested = 1;
    EXPECT_EQ(e->DropWeapons(), 0);

    em0040* f = world.Enemy(0x20040);
    ASSERT_NE(f, nullptr);
    f->dropRequested = 1;
    EXPECT_EQ(f->DropWeapons(), 1);
    EXPECT_EQ(f->DropWeapons(), 0) << "once a life";
    EXPECT_EQ(f->weaponA.Get(), nullptr);
}

// Made by its class without Init: every phase, a hit and the release run
// without a model, children or motion.
TEST_F(Em0040Test, AStandInWithoutInitStepsTakesAHitAndGoes)
{
    player = world.Player(At(0.0f, 0.0f));
    for (int action : {0, 3, 28, 52, 54, 55}) {
        SCOPED_TRACE(action);
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), em0040::kFirstId);
        auto* e = dynamic_cast<em0040*>(o);
        ASSERT_NE(e, nullptr);
        e->objId = em0040::kFirstId;
        e->hp = e->maxHp = 1000;
        e->SetAction(0, action, 0, 0);
        cArmouredWorld::Frames(*e, 3);
        e->damageVolume(0).SetHit(100, 2000, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e->Position());
        e->damageVolume(0).attacker = player != nullptr ? &player->hitOwner : nullptr;
        e->noDamageTimer = 0.0f;
        cArmouredWorld::Frames(*e, 3);
        e->Release();
        o->Destroy(true);
    }
}

TEST_F(Em0040Test, TheDeathsRetireAfterTheWorldsWaitTheFinishersLonger)
{
    struct cCase {
        int action, parameter;
        float frames;
        bool dying;
    };
    for (const cCase& c : {cCase{54, 0, 121.0f, true}, {54, 2, 421.0f, true}, {55, 0, 121.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.action << " " << c.parameter);
        em0040* e = world.Enemy(em0040::kFirstId);
        ASSERT_NE(e, nullptr);
        e->specialKill = 1;
        e->SetAction(0, c.action, 0, c.parameter);
        int frames = 0;
        for (; frames < 600 && !e->IsRetired(); ++frames)
            e->RunAction();
        EXPECT_TRUE(e->IsRetired());
        // The quiet death's three frames before its wait (54), one for 55.
        EXPECT_NEAR(static_cast<float>(frames), c.frames, 4.0f);
        EXPECT_EQ(e->dyingFlag != 0, c.dying);
        EXPECT_EQ(e->markerWord, 0);
        EXPECT_EQ(e->bankHolder.Get(), nullptr);
    }
}

} // namespace

namespace {

// Under word 10's bit 28 the em0040s die one per wait C: five on five
// threads claim it, one a wait.
TEST_F(Em0040Test, UnderTheDeathClaimFiveDieOneAWaitOnFiveThreads)
{
    std::vector<em0040*> room;
    for (int i = 0; i < 5; ++i) {
        em0040* e = world.Enemy(em0040::kFirstId, 6, 0, At(static_cast<float>(3 * i), 5.0f));
        ASSERT_NE(e, nullptr);
        e->noDamageTimer = 0.0f;
        room.push_back(e);
    }
    GameFlags::SetBits(10, 0x10000000u);
    const std::vector<int> diedAt = enemytest::DeathFramesOnWorkers(room, em0040::kActDeath, 150);
    GameFlags::ClearBits(10, 0x10000000u);
    ASSERT_EQ(diedAt.size(), 5u);
    for (std::size_t i = 1; i < diedAt.size(); ++i)
        EXPECT_EQ(diedAt[i] - diedAt[i - 1], 30) << i;
}

} // namespace
