// The demo's soldiers in a battle world (the object file manager brings
// their packs in): the battle room's set sends them as the object manager
// creates them, with their effect-bank holder and the weapons whose packs
// are there, and the family's bank lives as long as one of them.

#include "scene/battle/BattleWorld.h"

#include "enemy/SoldierWorld.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoData.h"
#include "enemy/em000e.h"
#include "esp/EspBankTable.h"
#include "esp/EspManager.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "obj/ObjSpawnInfo.h"
#include "room/RoomFactoryTable.h"
#include "scene/BattleEntries.h"
#include "weapon/EnemyWeaponCalls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using battletest::cBattleWorld;

// The members the set has sent so far.
int Members(int set)
{
    // Counting stops at the first null, so the set is read as a list without gaps: with members at
    // 0 and 1, the call for 2 gives null and the result is 2. A set that has sent none gives 0.
    int n = 0;
    while (GetSetMember(set, n) != nullptr)
        ++n;
    return n;
}

// The two weapon ids that SetUp gives a pack and Spawn loads. No wp0120 pack is registered, and
// the first test's check for an empty wp0120 child rests on that.
constexpr std::uint32_t kWp0101 = 0x30101, kWp0110 = 0x30110;

fixtures::Bytes FigurePack(const char* name)
{
    // Both members are named after the pack, so "wp0101" holds wp0101.wmb and wp0101.wtb. The
    // images are the same for each weapon; only the names differ.
    const std::string n(name);
    return fixtures::BuildDat(
        {{n + ".wmb", "wmb", demodata::ModelImage()}, {n + ".wtb", "wtb", demodata::TextureImage()}});
}

class SoldierBattleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The floor is built on this heap, so the heap comes first, and the floor must stand
        // before any soldier is made because their body sweeps register at Init.
        ASSERT_EQ(floorHeap.Create(8u << 20), 1);
        floor = std::make_unique<enemytest::cSoldierFloor>(&floorHeap);
        ASSERT_TRUE(floor->floorReady);
        world = std::make_unique<cBattleWorld>(std::vector<test::cObjectPackFiles::cOwnPack>{
            {kWp0101, FigurePack("wp0101")}, {kWp0110, FigurePack("wp0110")}});
        ASSERT_TRUE(world->ready);
        ASSERT_EQ(FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat"), 1);
        ASSERT_EQ(effectHeap.Create(16u << 20), 1);
        EspManager::Init(&effectHeap);
    }
    void TearDown() override
    {
        // The world goes first, while the effect manager and the floor its soldiers used still
        // stand. Shutting those down earlier would pull them from under objects that are still
        // alive.
        world.reset();
        EspManager::Shutdown();
        floor.reset();
    }
    // Makes a soldier of variant 1, with `entry` as its first spawn word and `second` as its
    // third. Null means that a pack did not load or that no soldier was made, so callers assert on
    // the result.
    em0000* Spawn(std::uint32_t second, std::uint32_t entry = 6)
    {
        // The packs are asked for on every call, so a test that spawns several soldiers relies on
        // LoadPack also succeeding for a pack that is already in.
        for (std::uint32_t id : {em0000::kId, kWp0101, kWp0110})
            if (!world->LoadPack(id))
                return nullptr;
        ObjSpawnInfo info;
        info.variant = 1;
        info.spawnWordA = entry;
        info.spawnWordC = second;
        return AsEm0000(ObjManager::Create(em0000::kId, &info, -1));
    }

    fixtures::Bytes core = fixtures::BuildDat(demodata::CoreEnemyMembers());
    Hw::cHeapSystem effectHeap;
    // The battle room's floor, for the soldiers to stand on.
    Hw::cHeapSystem floorHeap;
    std::unique_ptr<enemytest::cSoldierFloor> floor;
    std::unique_ptr<cBattleWorld> world;
};

TEST_F(SoldierBattleTest, ASoldierGetsItsHolderAndTheWeaponsWhosePacksAreIn)
{
    // Clears calls counted earlier, so that the single LoadCloth expected below can only be this
    // soldier's.
    EnemyWeaponCalls::Reset();
    em0000* e = Spawn(0);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->childHolder.Get(), nullptr) << "the family pack came with the soldier's";
    EXPECT_EQ(e->childHolder.Get()->objId, em000e::kId);
    EXPECT_EQ(EspManager::HasBank(em000e::kBankOwner), 1);
    cGameObj* arm = em0000::Child(e->childWp0101);
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->GetAttachParent(), e);
    EXPECT_EQ(arm->attachBone, 17);
    EXPECT_EQ(arm->spawnWordC, 0x40000000u) << "arm weapons are made with that second flag word";
    // Spawn passed 0 as this word, so the bit was set while the soldier and its weapons were being
    // made.
    EXPECT_NE(e->spawnWordC & 0x800000u, 0u) << "the arm weapon's bit";
    cGameObj* primary = em0000::Child(e->childWp0110);
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->attachBone, 0);
    // This count has to be read before the next Spawn, since the rider below gets a primary weapon
    // too.
    EXPECT_EQ(EnemyWeaponCalls::Count(eEnemyWeaponOp::LoadCloth), 1) << "the primary weapon is told its owner";
    EXPECT_EQ(e->childWp0120.Get(), nullptr) << "no wp0120 pack";

    em0000* bare = Spawn(0xC0);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->childWp0101.Get(), nullptr) << "bit 6: no arm weapon";
    // The mask covers bit 14 and bits 16 to 23, among them the 0x800000 seen on the first soldier.
    // The 0xC0 passed in lies outside it, so the result is 0 when no weapon bit was added.
    EXPECT_EQ(bare->spawnWordC & 0xFF4000u, 0u);
    em0000* rider = Spawn(0, 32);
    ASSERT_NE(rider, nullptr);
    EXPECT_EQ(rider->childWp0101.Get(), nullptr) << "entry 32: no arm weapon";
    EXPECT_NE(rider->childWp0110.Get(), nullptr) << "but the primary weapon";
    EXPECT_EQ(rider->hp, 1);
    // With the rider gone, `e` and `bare` are the only soldiers left for the bank checks that
    // follow.
    rider->Retire();

    // The pointer is taken before Retire, so the check does not depend on what childHolder gives
    // afterwards.
    cObj* holder = e->childHolder.Get();
    e->Retire();
    EXPECT_TRUE(holder->IsRetired());
    EXPECT_TRUE(arm->IsRetired());
    EXPECT_EQ(EspManager::HasBank(em000e::kBankOwner), 1) << "the other soldier's holder keeps the bank";
    bare->Retire();
    EXPECT_EQ(EspManager::HasBank(em000e::kBankOwner), 0);
}

TEST_F(SoldierBattleTest, TheBattleRoomSendsTwoSoldiersAtOnceAndTheThirdWhenOneGoes)
{
    // The battle room's own script ends the chapter only after a graded
    // verse: here the room's set alone plays.
    EXPECT_EQ(FindRoomFactory(demodata::kBattleRoom).room, demodata::kBattleRoom);
    gGameProgress.checkpoint.areaRoom = demodata::kBattleRoom;
    ASSERT_TRUE(world->LoadRoomPack(demodata::BattleRoomPack(), demodata::kBattleRoom, cBattleWorld::kFrameLimit));
    world->MovePlayer(0, 0, 0);
    ASSERT_GT(world->RunUntil([] { return GetSetAliveCount(1) == demodata::kBattleActiveLimit; }), 0);
    // Stopping at the moment the second soldier arrives would prove little. These extra frames
    // give a third one time to appear if the limit did not hold.
    world->Frames(30);
    EXPECT_EQ(Members(1), demodata::kBattleActiveLimit) << "the active limit holds the third back";
    for (int n = 0; n < demodata::kBattleActiveLimit; ++n) {
        em0000* e = AsEm0000(GetSetMember(1, n));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->type, 1);
        EXPECT_EQ(e->hp, 2000);
        EXPECT_EQ(e->groundFlag, 1u) << "on the room's floor";
        EXPECT_NE(e->action, eActFall);
        EXPECT_EQ(e->childWp0101.Get(), nullptr);
        EXPECT_EQ(e->childWp0120.Get(), nullptr);
        EXPECT_GT(e->Position().z, 0.0f) << "ahead of the player, toward whom it comes";
    }
    // Both pointers are kept before either soldier goes, so the search below can tell a newcomer
    // from them by identity.
    cGameObj* first = GetSetMember(1, 0);
    cGameObj* second = GetSetMember(1, 1);
    first->ForceDeath(0);
    first->Retire();
    // Looks through the whole list rather than at one index, because a place in the list may
    // change when a member leaves. The first soldier is excluded as well, in case it is still
    // listed.
    const auto thirdCame = [&] {
        for (int n = 0; cGameObj* o = GetSetMember(1, n); ++n)
            if (o != first && o != second && AsEm0000(o) != nullptr)
                return true;
        return false;
    };
    EXPECT_GT(world->RunUntil(thirdCame), 0) << "the third soldier comes when the first has gone";
}

} // namespace
