// The passive soldier em0008 on its demo pack: made idle with 100 hit
// points, its first volume's hits remembered for good, its armour by hit
// points, never a target, and a room of them losing one every 30 frames
// while GameFlags bit 3 is set, the claims made on five threads.

#include "scene/battle/BattleWorld.h"
#include "enemy/SoldierWorld.h"

#include "demodata/DemoData.h"
#include "demodata/DemoEm0008.h"
#include "fixtures/DatWriter.h"
#include "enemy/ObjWorkerPool.h"
#include "enemy/em0008.h"
#include "hit/cAtHit.h"
#include "hit/HitVolumeLists.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "model/cMeshCtrl.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"
#include "weapon/EnemyWeaponCalls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using enemytest::At;
using enemytest::cSoldierWorld;

constexpr int kBitsetWord = 10;
// Bits are counted from the top of the word: bit 3 is 0x80000000 >> 3, or 0x10000000.
constexpr std::uint32_t kDeathEveryBit = 0x80000000u >> 3;

class Em0008Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        ASSERT_TRUE(world.AddPack(demodata::Em0008Pack(), "em0008.dat"));
        // The flag words are global, so they are cleared before each test as well as after it. A
        // bit 3 left set would start killing soldiers in tests that do not expect it.
        GameFlags::ClearWords(0, GameFlags::kWordCount);
    }
    void TearDown() override { GameFlags::ClearWords(0, GameFlags::kWordCount); }
    // Returns null when the object cannot be made or is not an em0008, so each caller asserts the
    // result. The position is written again after the making and the matrices rebuilt from it,
    // before a strike reads the body volumes.
    em0008* Make(const D3DXVECTOR4& at)
    {
        ObjSpawnInfo spawn;
        spawn.position = at;
        auto* e = AsEm0008(world.Make(em0008::kId, spawn));
        if (e != nullptr) {
            e->Position() = at;
            e->UpdateMatrices();
        }
        return e;
    }
    // A sphere of the attacker's at the middle of a body volume, both placed
    // as the hit phase places them: the hit intake takes it, then the hit
    // stop runs out.
    static void Strike(em0008& e, cGameObj& attacker, cAtHit& attack, int volume, int power)
    {
        cDmgWk& d = e.BodyDmg(volume);
        // The world ends of the volume have to be current before their midpoint is taken. Ends at
        // heights 1 and 2 would put the sphere at 1.5.
        d.UpdateWorld();
        const D3DXVECTOR4 mid = (d.worldA + d.worldB) * 0.5f;
        attack.Reset();
        attack.SetTypePower(11, power, 0.0f);
        attack.SetSphere(1, &attacker.hitOwner, D3DXVECTOR4(mid.x, mid.y, mid.z, 1.0f), 0.05f);
        attack.UpdateWorld();
        e.PreUpdate();
        // The attack is live for one PreUpdate only. It is emptied before the four updates, which
        // run without another PreUpdate, so one strike counts as one hit.
        attack.Reset();
        for (int f = 0; f < 4; ++f)
            e.Update();
    }

    // The attack and damage lists the hit intake asks, kept past the world.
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
    // Declared after hitLists on purpose: members are destroyed in reverse order, so the world
    // goes first while the lists still exist. Swapping the two would shut the lists down under
    // living objects.
    cSoldierWorld world;
};

TEST_F(Em0008Test, ItIsMadeIdleWithItsHundredHitPointsAndIsNeverATarget)
{
    em0008* e = Make(At(0, 3));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->hp, 100);
    EXPECT_EQ(e->action, 0);
    EXPECT_EQ(e->firstVolumeHit, 0);
    EXPECT_FLOAT_EQ(e->Scale().y, 0.7f);
    cGameObj* player = world.Player(At(0, 0));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(e->IsTargetable(), 0);
    EXPECT_EQ(e->CanBeCaught(), 0);
    EXPECT_EQ(e->IsCaughtFromAfar(), 0);
    EXPECT_EQ(e->CanBeFlung(), 0);
    // The soldier stands well within the radius of 50, so a null result means it was refused and
    // not that it was out of reach.
    EXPECT_EQ(TargetManager::FindNearestCatchable(player->Position(), 50.0f), nullptr);
    cSoldierWorld::Step(*e);
    EXPECT_EQ(e->action, 0);
}

// Its children are made through the object manager, from their packs.
TEST(Em0008Children, ItsArmourIsBoundToItAsArmour)
{
    constexpr std::uint32_t kWp0110 = 0x30110;
    battletest::cBattleWorld battle({{kWp0110, fixtures::BuildDat({{"wp0110.wmb", "wmb", demodata::ModelImage()},
                                                       {"wp0110.wtb", "wtb", demodata::TextureImage()}})},
                         {em0008::kId, demodata::Em0008Pack()}});
    ASSERT_TRUE(battle.ready);
    // Both packs have to be loaded before the soldier is created, since its armour is made along
    // with it.
    for (std::uint32_t id : {em0008::kId, kWp0110})
        ASSERT_TRUE(battle.LoadPack(id));
    // Cleared before the making, so the one LoadCloth call counted below belongs to this soldier.
    EnemyWeaponCalls::Reset();
    em0008* e = AsEm0008(ObjManager::Create(em0008::kId, nullptr, -1));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->armor.Get(), nullptr);
    EXPECT_EQ(EnemyWeaponCalls::Count(eEnemyWeaponOp::LoadCloth), 1);
    EXPECT_EQ(EnemyWeaponCalls::Last().holder, e);
}

TEST_F(Em0008Test, AnyAcceptedHitOnItsFirstVolumeIsRememberedForGood)
{
    cGameObj* player = world.Player(At(0, -2));
    ASSERT_NE(player, nullptr);
    cAtHit attack;
    em0008* head = Make(At(0, 3));
    ASSERT_NE(head, nullptr);
    Strike(*head, *player, attack, 2, 10);
    EXPECT_EQ(head->firstVolumeHit, 0) << "a leg is volume 2";
    // Shows that the leg hit was really taken. Without this, firstVolumeHit staying 0 could also
    // mean that the strike had missed.
    EXPECT_EQ(head->hitWord, 1);
    EXPECT_LT(head->hp, 100);
    Strike(*head, *player, attack, 0, 10);
    EXPECT_EQ(head->firstVolumeHit, 1);
    Strike(*head, *player, attack, 3, 10);
    EXPECT_EQ(head->firstVolumeHit, 1) << "a later hit elsewhere leaves it";
    // A killing hit on the head sets it too.
    em0008* killed = Make(At(5, 3));
    ASSERT_NE(killed, nullptr);
    // Far more power than the 100 hit points: they stop at 0 and do not go negative, and the hit
    // is still remembered.
    Strike(*killed, *player, attack, 0, 1000);
    EXPECT_EQ(killed->hp, 0);
    EXPECT_EQ(killed->firstVolumeHit, 1);
    EXPECT_EQ(killed->action, 1) << "the last flinch";
}

TEST(Em0008HitCues, EachAttackTypeHasItsCue)
{
    struct Case {
        int type, cue;
    };
    // Types without a cue of their own give 64, including negative and very large ones. Neighbours
    // differ, so a cue cannot be spread over a range: 285 gives 116 but 286 gives 64. Type 277 is
    // the one case that gives -1.
    const Case cases[] = {{0, 17},   {2, 17},   {4, 17},   {217, 17}, {3, 113},  {5, 18},   {7, 18},   {11, 14},
                          {14, 14},  {15, 14},  {26, 14},  {27, 14},  {266, 14}, {267, 14}, {13, 20},  {24, 20},
                          {25, 20},  {46, 20},  {191, 20}, {219, 20}, {18, 82},  {19, 83},  {20, 15},  {31, 15},
                          {33, 15},  {215, 15}, {220, 15}, {47, 19},  {112, 19}, {261, 19}, {268, 19}, {113, 54},
                          {114, 54}, {116, 142}, {135, 142}, {152, 142}, {169, 142}, {229, 55}, {237, 55}, {240, 55},
                          {243, 55}, {257, 63}, {264, 38}, {265, 38}, {277, -1}, {279, 116}, {285, 116}, {289, 116},
                          {292, 116}, {408, 116}, {1000, 64}, {-3, 64}, {12, 64}, {136, 64}, {238, 64}, {286, 64}};
    for (const Case& c : cases)
        EXPECT_EQ(em0008::HitCue(c.type), c.cue) << c.type;
}

TEST_F(Em0008Test, ItsArmourBreaksByHitPointsAndAZeroMaximumBreaksNothing)
{
    em0008* e = Make(At(0, 3));
    ASSERT_NE(e, nullptr);
    // Half the hit points break parts 2, 3 and 4 and no others, as the comparison is of the whole
    // word. At 30 of 100 the six highest bits are set.
    e->SetHp(50, 100);
    e->UpdateArmorBreak(0);
    EXPECT_EQ(e->partBits, em0000::PartBit(2) | em0000::PartBit(3) | em0000::PartBit(4));
    e->hp = 30;
    e->UpdateArmorBreak(0);
    EXPECT_EQ(e->partBits, 0xFC000000u);
    // UpdateArmorBreak settles which parts are broken, and this call carries the bits over to the
    // meshes. The controllers are read only after it.
    e->ApplyPartMeshes();
    EXPECT_EQ(e->MeshController(0).GetCurrent(), 1);
    EXPECT_EQ(e->MeshController(3).GetCurrent(), 4);
    EXPECT_EQ(e->MeshController(7).GetCurrent(), 0) << "the head pieces without the first part";
    EXPECT_EQ(e->MeshController(11).GetCurrent(), 1);
    em0008* zero = Make(At(4, 3));
    ASSERT_NE(zero, nullptr);
    // With a maximum of 0 there is no share of hit points to work out. Although hp is 0 too, it
    // must not count as fully broken.
    zero->hp = zero->maxHp = 0;
    zero->UpdateArmorBreak(0);
    EXPECT_EQ(zero->partBits, 0u);
}

TEST_F(Em0008Test, WithBit3ARoomOfFiveLosesOneEvery30FramesOneAtATimeOnFiveThreads)
{
    std::vector<em0008*> room;
    for (int i = 0; i < 5; ++i) {
        em0008* e = Make(At(static_cast<float>(3 * i), 5));
        ASSERT_NE(e, nullptr);
        room.push_back(e);
    }
    // Set only once the whole room stands, so no soldier can be claimed while the others are still
    // being made.
    GameFlags::SetBits(kBitsetWord, kDeathEveryBit);
    const std::vector<int> diedAt = enemytest::DeathFramesOnWorkers(room, 2, 150);
    ASSERT_EQ(diedAt.size(), 5u);
    for (std::size_t i = 1; i < diedAt.size(); ++i)
        EXPECT_EQ(diedAt[i] - diedAt[i - 1], 30) << i;
    for (em0008* e : room)
        EXPECT_EQ(e->hp, 0);
}

} // namespace
