// The special prop attacks: kinds translated by the weapons, placed by the
// target or beside the player with their range and ground rules, started
// from the pools or created, and refused by the practice weapons.

#include "PlayerFixture.h"
#include "file/ObjPackTables.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "obj/ObjManager.h"
#include "player/PropAttackTables.h"
#include "prop/cPairedProp.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

const int kPropIds[] = {0x60062, 0x60063, 0x60064, 0x60072, 0x60073, 0x60074, -1};

struct PlayerPropTest : ::testing::Test {
    player_test::cPlayerWorld world;
    cObjPackTables tables = ObjPackTables::Get();
    Hw::cHeapSystem colHeap;
    std::unique_ptr<fixtures::Bytes> floor;
    pl0000* p = nullptr;
    cGameObj* practice = nullptr;
    cGameObj* target = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        tables.noPackIds = kPropIds;
        ObjPackTables::Set(&tables);
        ASSERT_EQ(colHeap.Create(16 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
        ColckList::Startup();
        ColQueryThread::Startup();
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        cGameProgress::SetFlagSet3(5);
        gGameProgress.weaponSets.Reset();
        p->Position() = D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f);
        p->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        p->targetAngle = 0.0f;
        D3DXMATRIX upright;
        D3DXMatrixIdentity(&upright);
        p->SetRotationMatrix(upright);
        p->CreateChildren();
    }
    void TearDown() override
    {
        for (cGameObj* o : {practice, target})
            if (o != nullptr) {
                p->ForgetObject(o);
                o->Destroy(true);
            }
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        colHeap.Destroy();
        ObjPackTables::Set(nullptr);
    }
    cPairedProp* Pooled(int pool, int i) { return AsPairedProp(p->PropPool(pool)[i]); }
    // The prop of the pool that started last, or null.
    cPairedProp* Started(int pool)
    {
        for (int i = 0; i < pl0000::kPropPoolSize; ++i)
            if (cPairedProp* prop = Pooled(pool, i); prop != nullptr && prop->starts > 0)
                return prop;
        return nullptr;
    }
    void IdlePools()
    {
        for (int pool = 0; pool < pl0000::kPropPools; ++pool)
            for (cObj* o : p->PropPool(pool)) {
                cPairedProp* prop = AsPairedProp(o);
                prop->starts = prop->running = 0;
                prop->timer = 0.0f;
            }
    }
    void WearPractice(int slot)
    {
        practice = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        practice->objId = 0x30031;
        p->mWeaponObj[0][slot] = practice;
    }
    void TargetAt(float x, float y, float z)
    {
        target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        target->Position() = D3DXVECTOR4(x, y, z, 1.0f);
        target->centre = target->Position();
        p->mAttackTarget = target;
    }
    void Floor()
    {
        fixtures::ColBlockSpec spec;
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-10, 0, -10), 20, 20);
        floor = std::make_unique<fixtures::Bytes>(fixtures::BuildColBlock(spec));
        ASSERT_NE(ColMeshManager::Register(floor->data(), floor->size(), nullptr, 0), nullptr);
    }
};

void ExpectAt(cPairedProp* prop, float x, float y, float z)
{
    ASSERT_NE(prop, nullptr);
    EXPECT_NEAR(prop->Position().x, x, 1e-4f);
    EXPECT_NEAR(prop->Position().y, y, 1e-4f);
    EXPECT_NEAR(prop->Position().z, z, 1e-4f);
}

TEST_F(PlayerPropTest, ChildrenHoldThePoolsAndThePairedProps)
{
    const std::uint32_t ids[3] = {0x60062, 0x60063, 0x60064};
    for (int pool = 0; pool < pl0000::kPropPools; ++pool)
        for (int i = 0; i < pl0000::kPropPoolSize; ++i) {
            ASSERT_NE(Pooled(pool, i), nullptr);
            EXPECT_EQ(p->PropPool(pool)[i]->objId, ids[pool]);
            EXPECT_EQ(Pooled(pool, i)->IsIdle(), 1);
        }
    for (cObj* o : p->mPairedProp) {
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->variant, 2);
    }
    // A started prop is neither idle nor free until its run is over.
    cPairedProp* prop = Pooled(0, 0);
    prop->timeScale = 1.0f;
    prop->Start(p, 7, D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f), 0.5f);
    EXPECT_EQ(prop->IsIdle(), 0);
    EXPECT_EQ(prop->IsBusy(), 1);
    EXPECT_EQ(prop->Angles().y, 0.5f);
    for (int i = 0; i < 59; ++i)
        prop->Update();
    EXPECT_EQ(prop->IsIdle(), 0);
    prop->Update();
    EXPECT_EQ(prop->IsIdle(), 1);
    EXPECT_EQ(prop->IsBusy(), 0);

    // A bound prop takes the object's transform.
    p->Position() = D3DXVECTOR4(4.0f, 5.0f, 6.0f, 1.0f);
    p->Angles().y = 1.25f;
    prop->CopyBoundTransform();
    EXPECT_EQ(prop->Position().x, 1.0f) << "unbound: unchanged";
    prop->BindTo(p);
    prop->CopyBoundTransform();
    EXPECT_EQ(prop->Position().z, 6.0f);
    EXPECT_EQ(prop->Angles().y, 1.25f);
    prop->BindTo(nullptr);
}

TEST_F(PlayerPropTest, KindsTranslateByTheWeaponClass)
{
    struct Case {
        int hand, handVariant, foot, footVariant, kind;
        int pool, action;
    };
    const Case cases[] = {
        {0, 0, 8, 0, 6, prop_attack::kPoolB, 21},   // foot code 8: kind 62
        {0, 0, 0, 0, 6, prop_attack::kPoolB, 0},    // no foot weapon: kind 6
        {6, 0, 0, 0, 1, prop_attack::kPoolA, 18},   // hand class 1: kind 29
        {14, 1, 0, 0, 5, prop_attack::kPoolA, 26},  // hand class 2: kind 49
        {0, 0, 6, 1, 12, prop_attack::kPoolA, 30},  // foot class 2: kind 56
        {0, 0, 0, 0, 99, prop_attack::kPoolA, 3},   // outside 1-68: like kind 1
    };
    const int resolved[] = {62, 6, 29, 49, 56, 99};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        WeaponSetState& sets = gGameProgress.weaponSets;
        sets.SetWeapon(0, 0, c.hand);
        sets.SetWeapon(0, 1, c.foot);
        sets.SetVariant(0, 0, c.handVariant);
        sets.SetVariant(0, 1, c.footVariant);
        EXPECT_EQ(p->TrySpecialPropAttack(c.kind), 1);
        EXPECT_EQ(p->mLastPropKind, resolved[n]);
        EXPECT_EQ(p->mNoAttackTimer, 30.0f);
        cPairedProp* prop = Started(c.pool);
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->propAction, c.action);
        EXPECT_EQ(prop->starter, p);
        IdlePools();
        ++n;
    }
}

TEST_F(PlayerPropTest, PlacementWithoutATargetAndTheRangeLimit)
{
    p->TrySpecialPropAttack(1);  // group A: at the player
    ExpectAt(Started(prop_attack::kPoolA), 0.0f, 0.5f, 0.0f);
    p->TrySpecialPropAttack(13);  // group B: 2 ahead
    EXPECT_EQ(Pooled(prop_attack::kPoolA, 1)->propAction, 6);
    ExpectAt(Pooled(prop_attack::kPoolA, 1), 0.0f, 0.5f, 2.0f);

    // A target 20 ahead (radius 2): group B puts the prop 3.5 before it and
    // 2 down, which the limited range pulls to 10 from the player.
    TargetAt(0.0f, 0.5f, 20.0f);
    p->TrySpecialPropAttack(14);
    const float dz = 16.5f, dy = -2.0f, d = std::sqrt(dz * dz + dy * dy);
    ExpectAt(Pooled(prop_attack::kPoolA, 2), 0.0f, 0.5f + dy * 10.0f / d, dz * 10.0f / d);
    p->mCompanionMode = 1;
    p->TrySpecialPropAttack(15);
    ExpectAt(Pooled(prop_attack::kPoolA, 3), 0.0f, 0.5f + dy, dz);
    EXPECT_EQ(p->TrySpecialPropAttack(16), 0) << "every prop of pool A is running";
}

TEST_F(PlayerPropTest, GroundProbeChoosesTheAction)
{
    p->TrySpecialPropAttack(11);
    EXPECT_EQ(Started(prop_attack::kPoolB)->propAction, 3) << "no ground";
    ExpectAt(Started(prop_attack::kPoolB), 0.0f, 0.5f, 1.5f);
    Floor();
    p->TrySpecialPropAttack(11);
    cPairedProp* second = Pooled(prop_attack::kPoolB, 1);
    EXPECT_EQ(second->propAction, 4) << "the probe found the floor";
    ExpectAt(second, 0.0f, 0.0f, 1.5f);
}

TEST_F(PlayerPropTest, RefusalsAndTheBonusCount)
{
    WearPractice(0);
    EXPECT_EQ(p->TrySpecialPropAttack(3), 0);
    EXPECT_EQ(p->mNoAttackTimer, 0.0f) << "refused before the timer";
    EXPECT_EQ(p->TrySpecialPropAttack(13), 1);
    EXPECT_EQ(p->SpawnSpecialProp(1), nullptr);
    EXPECT_NE(p->SpawnSpecialProp(3), nullptr) << "spawned kind 3 is not a hand kind";

    PropBonusCounter = 0;
    p->mDodgeStarted = 1;
    p->TrySpecialPropAttack(14);
    p->TrySpecialPropAttack(19);
    EXPECT_EQ(PropBonusCounter, 1) << "kind 19 is not counted";
    p->TrySpecialPropAttack(20);
    EXPECT_EQ(PropBonusCounter, 2);

    cGameProgress::DisableTechnique(5);
    EXPECT_EQ(p->TrySpecialPropAttack(20), 0) << "the progress bit is clear";
    cGameProgress::SetFlagSet3(5);
    AsPairedProp(p->mPairedProp[1])->busyWord[3] = 1;
    EXPECT_EQ(p->TrySpecialPropAttack(20), 0) << "a paired prop is busy";
}

TEST_F(PlayerPropTest, SpawnedPropsAreNewPooledOrPlaced)
{
    cObj* made = p->SpawnSpecialProp(25);  // foot class 0: new et0063 N 0
    cPairedProp* prop = AsPairedProp(made);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(made->objId, 0x60063u);
    EXPECT_EQ(prop->Mode(), 2u);
    EXPECT_EQ(prop->propAction, 0);
    EXPECT_EQ(prop->startedNew, 1);
    ExpectAt(prop, -1.0f, 0.5f, 1.0f);

    cPairedProp* placed = AsPairedProp(p->SpawnSpecialProp(52));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Mode(), 5u);
    EXPECT_EQ(placed->starts, 0) << "a placed prop acts on its own";
    ExpectAt(placed, 0.0f, 0.5f, 2.0f);

    p->SpawnSpecialProp(57);
    EXPECT_EQ(Started(prop_attack::kPoolC)->propAction, 11);
    EXPECT_EQ(p->SpawnSpecialProp(0), nullptr);
    EXPECT_EQ(p->mNoAttackTimer, 30.0f);
}

TEST_F(PlayerPropTest, TheSecondCostumeGroupMakesTheTwins)
{
    p->mCostumeId = 0x10020;
    EXPECT_EQ(p->MapPropObjectId(0x60060), 0x60070u);
    EXPECT_EQ(p->MapPropObjectId(0x60067), 0x60077u);
    EXPECT_EQ(p->MapPropObjectId(0x60068), 0x60068u);
    cObj* a = p->SpawnSpecialProp(3);
    cObj* b = p->SpawnSpecialProp(20);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->objId, 0x60072u);
    EXPECT_EQ(b->objId, 0x60073u);
    EXPECT_EQ(AsPairedProp(a)->propAction, 8);
    EXPECT_EQ(AsPairedProp(b)->propAction, 16);
    p->mCostumeId = 0x10000;
    EXPECT_EQ(p->MapPropObjectId(0x60062), 0x60062u);
}

} // namespace
