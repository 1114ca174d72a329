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
#include "fixtures/motion/PairedPropPacks.h"
#include "prop/paired/et0062.h"
#include "prop/paired/et0063.h"
#include "prop/paired/et0064.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ends with -1, as the table receives a bare pointer without a length.
const int kPropIds[] = {0x60062, 0x60063, 0x60064, 0x60072, 0x60073, 0x60074, -1};

struct PlayerPropTest : ::testing::Test {
    player_test::cPlayerWorld world;
    cObjPackTables tables = ObjPackTables::Get();
    Hw::cHeapSystem colHeap;
    // Keeps the collision block alive after Floor returns, since ColMeshManager is handed a raw
    // pointer into it.
    std::unique_ptr<fixtures::Bytes> floor;
    // Holds the packs made for et0072 and et0073, whose raw bytes go to FileRegistry.
    std::vector<fixtures::Bytes> twins;
    pl0000* p = nullptr;
    cGameObj* practice = nullptr;
    cGameObj* target = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        tables.noPackIds = kPropIds;
        ObjPackTables::Set(&tables);
        // 16 << 20 is 16 MiB. The heap has to exist before the mesh manager starts on it, and
        // TearDown releases them in the opposite order.
        ASSERT_EQ(colHeap.Create(16 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&colHeap), 1);
        ColckList::Startup();
        ColQueryThread::Startup();
        for (const char* tag : {"et0072", "et0073"}) {
            twins.push_back(fixtures::PairedPropPack(tag, 6));
            ASSERT_EQ(FileRegistry::Add(twins.back().data(), static_cast<std::uint32_t>(twins.back().size()),
                                        (std::string(tag) + ".dat").c_str()),
                      1);
        }
        p = world.MakePlayer();
        ASSERT_NE(p, nullptr);
        // Special prop attacks are refused while this progress bit is clear, so without it nearly
        // every test here would see 0.
        cGameProgress::SetFlagSet3(5);
        gGameProgress.weaponSets.Reset();
        // The player stands half a unit above the ground and faces +z. The expected positions in
        // the tests are built on this: "2 ahead" means (0, 0.5, 2).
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
                // The player still refers to these objects as a worn weapon or an attack target,
                // so it has to let go of them before they are destroyed.
                p->ForgetObject(o);
                o->Destroy(true);
            }
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        colHeap.Destroy();
        ObjPackTables::Set(nullptr);
    }
    // Gives null for an empty slot or for an object that is not a paired prop, which is why the
    // loops below test the pointer.
    cPairedProp* Pooled(int pool, int i) { return dynamic_cast<cPairedProp*>(p->PropPool(pool)[i]); }
    // The kind a special prop was started with.
    static int KindOf(cObj* o)
    {
        // Each class is tried in turn. The third keeps its number in strike rather than kind, and
        // -1 stands for an object of none of the three.
        if (et0062* a = AsEt0062(o))
            return a->kind;
        if (et0063* b = AsEt0063(o))
            return b->kind;
        if (et0064* c = AsEt0064(o))
            return c->strike;
        return -1;
    }
    // The prop of the pool that started (is shown), or null.
    cPairedProp* Started(int pool)
    {
        // Returns the lowest running index, so it suits the first start after the pools were idle.
        // Tests that start several props address the later ones by index.
        for (int i = 0; i < pl0000::kPropPoolSize; ++i)
            if (cPairedProp* prop = Pooled(pool, i); prop != nullptr && prop->IsActive() != 0)
                return prop;
        return nullptr;
    }
    // One post-update of every shown pooled prop: a prop started this frame
    // has faded in and is no longer free.
    void Settle()
    {
        // Without this step a prop started in the same frame would still count as free, and the
        // next attack could take it again. Props whose fade has already begun are skipped, so
        // their fade does not advance twice.
        for (int pool = 0; pool < pl0000::kPropPools; ++pool)
            for (int i = 0; i < pl0000::kPropPoolSize; ++i)
                if (cPairedProp* prop = Pooled(pool, i); prop != nullptr && prop->IsActive() != 0 &&
                                                         prop->fadeValue <= 0.0f)
                    prop->PostUpdate();
    }
    // Every pooled prop idle again.
    void IdlePools()
    {
        for (int pool = 0; pool < pl0000::kPropPools; ++pool)
            for (int i = 0; i < pl0000::kPropPoolSize; ++i) {
                cPairedProp* prop = Pooled(pool, i);
                prop->HideNow();
            }
    }
    void WearPractice(int slot)
    {
        practice = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        // This id is what makes the object a practice weapon to the player.
        practice->objId = 0x30031;
        // Written straight into the hand or foot slot of the first weapon set, so no equipping
        // code runs.
        p->mWeaponObj[0][slot] = practice;
    }
    void TargetAt(float x, float y, float z)
    {
        target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        target->Position() = D3DXVECTOR4(x, y, z, 1.0f);
        // The centre is set along with the position, so both describe the same place for a prop
        // placed by the target.
        target->centre = target->Position();
        p->mAttackTarget = target;
    }
    void Floor()
    {
        fixtures::ColBlockSpec spec;
        // The quad starts at (-10, 0, -10) and measures 20 by 20, so it covers -10 to 10 on both
        // axes at height 0, half a unit below the player.
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-10, 0, -10), 20, 20);
        floor = std::make_unique<fixtures::Bytes>(fixtures::BuildColBlock(spec));
        ASSERT_NE(ColMeshManager::Register(floor->data(), floor->size(), nullptr, 0), nullptr);
    }
};

void ExpectAt(cPairedProp* prop, float x, float y, float z)
{
    // A fatal assertion in a helper leaves just the helper. It avoids reading a null prop, while
    // the calling test goes on.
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
        ASSERT_NE(AsEt0062(o), nullptr);
        EXPECT_EQ(o->variant, 0) << "the link props have no spawn record";
        EXPECT_EQ(o->category, PairedProp::kLinkCategory);
    }
    // A started prop is neither idle nor free until its fade is over (its
    // motion is missing here: it ends at once).
    auto* prop = AsEt0062(Pooled(0, 0));
    ASSERT_NE(prop, nullptr);
    // Places and turns the prop at once: the 0.5 is the yaw that is read back from Angles().y
    // below.
    prop->StartSpecial(p, 7, D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f), 0.5f);
    EXPECT_EQ(prop->IsActive(), 1);
    EXPECT_EQ(prop->Angles().y, 0.5f);
    prop->PostUpdate();
    EXPECT_EQ(prop->IsIdle(), 0) << "shown";
    int frames = 0;
    // The limit of 20 ends the loop for a prop that does not become idle, and the idle check after
    // it then fails.
    while (prop->IsIdle() == 0 && frames < 20) {
        prop->Update();
        prop->PostUpdate();
        ++frames;
    }
    EXPECT_EQ(prop->IsIdle(), 1);
    EXPECT_LE(frames, 4) << "faded in by 0.2 once, out by 0.1";
    EXPECT_EQ(prop->IsActive(), 0);

    // The player puts a prop on an object's frame.
    p->Position() = D3DXVECTOR4(4.0f, 5.0f, 6.0f, 1.0f);
    p->Angles().y = 1.25f;
    prop->PlaceAt(p, p->Position(), p->Angles().y);
    EXPECT_EQ(prop->Position().z, 6.0f);
    EXPECT_EQ(prop->Angles().y, 1.25f);
}

TEST_F(PlayerPropTest, KindsTranslateByTheWeaponClass)
{
    struct Case {
        int hand, handVariant, foot, footVariant, kind;
        int pool, action;
    };
    // Each row gives the worn weapons, the requested kind, and the pool and action expected after
    // translation. Class 2 is reached through a variant of 1, as with hand 14 and foot 6.
    const Case cases[] = {
        {0, 0, 8, 0, 6, prop_attack::kPoolB, 21},   // foot code 8: kind 62
        {0, 0, 0, 0, 6, prop_attack::kPoolB, 0},    // no foot weapon: kind 6
        {6, 0, 0, 0, 1, prop_attack::kPoolA, 18},   // hand class 1: kind 29
        {14, 1, 0, 0, 5, prop_attack::kPoolA, 26},  // hand class 2: kind 49
        {0, 0, 6, 1, 12, prop_attack::kPoolA, 30},  // foot class 2: kind 56
        {0, 0, 0, 0, 99, prop_attack::kPoolA, 3},   // outside 1-68: like kind 1
    };
    // The translated kinds, in the same order as the cases. For 99 the recorded kind stays 99
    // although the prop runs like kind 1.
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
        EXPECT_EQ(KindOf(prop), c.action);
        // Started finds the first running prop, so one left over from this case would be mistaken
        // for the next case's result.
        IdlePools();
        ++n;
    }
}

TEST_F(PlayerPropTest, PlacementWithoutATargetAndTheRangeLimit)
{
    p->TrySpecialPropAttack(1);  // group A: at the player
    ExpectAt(Started(prop_attack::kPoolA), 0.0f, 0.5f, 0.0f);
    Settle();
    p->TrySpecialPropAttack(13);  // group B: 2 ahead
    // Prop 0 is still running from the first attack, so this one takes index 1, and the following
    // attacks take 2 and 3.
    EXPECT_EQ(KindOf(Pooled(prop_attack::kPoolA, 1)), 6);
    ExpectAt(Pooled(prop_attack::kPoolA, 1), 0.0f, 0.5f, 2.0f);

    // A target 20 ahead (radius 2): group B puts the prop 3.5 before it and
    // 2 down, which the limited range pulls to 10 from the player.
    TargetAt(0.0f, 0.5f, 20.0f);
    Settle();
    p->TrySpecialPropAttack(14);
    // From the player the prop would be 16.5 ahead and 2 down, a distance of about 16.62. Scaling
    // both parts by 10 / 16.62 gives about z = 9.93 and y = 0.5 - 1.20 = -0.70.
    const float dz = 16.5f, dy = -2.0f, d = std::sqrt(dz * dz + dy * dy);
    ExpectAt(Pooled(prop_attack::kPoolA, 2), 0.0f, 0.5f + dy * 10.0f / d, dz * 10.0f / d);
    // In this mode the range limit does not apply, so the same placement stays at its full
    // distance, (0, -1.5, 16.5).
    p->mCompanionMode = 1;
    Settle();
    p->TrySpecialPropAttack(15);
    ExpectAt(Pooled(prop_attack::kPoolA, 3), 0.0f, 0.5f + dy, dz);
    Settle();
    EXPECT_EQ(p->TrySpecialPropAttack(16), 0) << "every prop of pool A is running";
}

TEST_F(PlayerPropTest, GroundProbeChoosesTheAction)
{
    p->TrySpecialPropAttack(11);
    EXPECT_EQ(KindOf(Started(prop_attack::kPoolB)), 3) << "no ground";
    ExpectAt(Started(prop_attack::kPoolB), 0.0f, 0.5f, 1.5f);
    // Makes the first prop count as taken, so the second attack starts index 1 and its action can
    // be compared with the first.
    Settle();
    Floor();
    p->TrySpecialPropAttack(11);
    cPairedProp* second = Pooled(prop_attack::kPoolB, 1);
    EXPECT_EQ(KindOf(second), 4) << "the probe found the floor";
    // With ground below, the prop drops from the player's height of 0.5 to the floor at 0; without
    // it, it kept the player's height.
    ExpectAt(second, 0.0f, 0.0f, 1.5f);
}

TEST_F(PlayerPropTest, RefusalsAndTheBonusCount)
{
    // Slot 0 is the hand. Kind 3 is refused with it while kind 13 still starts, so the practice
    // weapon blocks some kinds and not the whole attack.
    WearPractice(0);
    EXPECT_EQ(p->TrySpecialPropAttack(3), 0);
    EXPECT_EQ(p->mNoAttackTimer, 0.0f) << "refused before the timer";
    EXPECT_EQ(p->TrySpecialPropAttack(13), 1);
    EXPECT_EQ(p->SpawnSpecialProp(1), nullptr);
    EXPECT_NE(p->SpawnSpecialProp(3), nullptr) << "spawned kind 3 is not a hand kind";

    // A global counter, so it is cleared here to be independent of earlier attacks. Kinds 14 and
    // 20 raise it after a dodge has started, and 19 does not.
    PropBonusCounter = 0;
    p->mDodgeStarted = 1;
    p->TrySpecialPropAttack(14);
    p->TrySpecialPropAttack(19);
    EXPECT_EQ(PropBonusCounter, 1) << "kind 19 is not counted";
    p->TrySpecialPropAttack(20);
    EXPECT_EQ(PropBonusCounter, 2);

    cGameProgress::DisableTechnique(5);
    EXPECT_EQ(p->TrySpecialPropAttack(20), 0) << "the progress bit is clear";
    // Set again so that the next refusal comes from the busy paired prop and not from the progress
    // bit.
    cGameProgress::SetFlagSet3(5);
    AsEt0062(p->mPairedProp[1])->linkMode[1] = 1;
    EXPECT_EQ(p->TrySpecialPropAttack(20), 0) << "a paired prop is busy";
}

TEST_F(PlayerPropTest, SpawnedPropsAreNewPooledOrPlaced)
{
    // This kind creates a new object instead of taking one from a pool, which the variant and the
    // temporary flag below confirm.
    cObj* made = p->SpawnSpecialProp(25);  // foot class 0: new et0063 N 0
    et0063* prop = AsEt0063(made);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(made->objId, 0x60063u);
    EXPECT_EQ(prop->variant, 2) << "a temporary et0063";
    EXPECT_EQ(prop->temporary, 1);
    EXPECT_EQ(prop->tintGroup, 0) << "kind 0's row";
    EXPECT_EQ(prop->IsActive(), 1);
    ExpectAt(prop, -1.0f, 0.5f, 1.0f);

    et0062* placed = AsEt0062(p->SpawnSpecialProp(52));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->variant, 5) << "thrown, type 3";
    EXPECT_EQ(placed->IsActive(), 0) << "a thrown prop starts on its own";
    EXPECT_EQ(placed->step, 0);
    ExpectAt(placed, 0.0f, 0.5f, 2.0f);

    // This kind does come from a pool, so the prop is looked up there by its running state.
    p->SpawnSpecialProp(57);
    EXPECT_EQ(KindOf(Started(prop_attack::kPoolC)), 11);
    EXPECT_EQ(p->SpawnSpecialProp(0), nullptr);
    EXPECT_EQ(p->mNoAttackTimer, 30.0f);
}

TEST_F(PlayerPropTest, TheSecondCostumeGroupMakesTheTwins)
{
    // With this costume, ids 0x60060 and 0x60067 are raised by 0x10, while the next id, 0x60068,
    // stays as it is. The two calls mark the ends of the mapped range.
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
    // The twins have other ids but are still recognised as the same classes, so code that casts a
    // prop by its class works for both costumes.
    ASSERT_NE(AsEt0062(a), nullptr);
    ASSERT_NE(AsEt0063(b), nullptr);
    EXPECT_EQ(AsEt0062(a)->tintGroup, 1) << "temporary kind 8";
    EXPECT_EQ(AsEt0063(b)->tintGroup, 3) << "temporary kind 16";
    // Back on the first costume the same function returns the id unchanged, so the mapping follows
    // the current costume and is not remembered.
    p->mCostumeId = 0x10000;
    EXPECT_EQ(p->MapPropObjectId(0x60062), 0x60062u);
}

} // namespace
