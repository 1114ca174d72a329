// The two small classes of the em0000 family: em000e, which holds the
// family's effect bank for as long as any holder lives, and em0009, the
// soldier as a prop.

#include "enemy/SoldierWorld.h"

#include "enemy/em0009.h"
#include "enemy/em000e.h"
#include "esp/EspBankTable.h"
#include "hit/HitVolumeLists.h"
#include "model/cMeshCtrl.h"
#include "obj/TargetManager.h"

#include <gtest/gtest.h>

namespace {

using enemytest::cSoldierPacks;
using enemytest::cSoldierWorld;

// A null from Make passes through the cast unchanged, so callers can compare the result with
// nullptr when no holder is made.
em000e* Holder(cSoldierWorld& world)
{
    return static_cast<em000e*>(world.Make(em000e::kId, ObjSpawnInfo{}));
}

TEST(Em000e, TwoHoldersShareTheBankAndItStaysWhileOneLives)
{
    cSoldierWorld world;
    ASSERT_TRUE(world.ready);
    // The bank must be absent first, or the later check for 1 would pass without these holders
    // having registered it.
    EXPECT_EQ(EspManager::HasBank(em000e::kBankOwner), 0);
    em000e* a = Holder(world);
    em000e* b = Holder(world);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(EspManager::HasBank(em000e::kBankOwner), 1);
    EXPECT_EQ(a->IsActive(), 0) << "a holder deactivates itself";

    // Presence follows the number of living holders: with two, the first Retire leaves one and the
    // bank stays; the second leaves none and it goes.
    a->Retire();
    EXPECT_EQ(EspManager::HasBank(em000e::kBankOwner), 1) << "the other holder still uses it";
    b->Retire();
    EXPECT_EQ(EspManager::HasBank(em000e::kBankOwner), 0);
}

TEST(Em000e, WithoutThePlaceholderModelNoHolderIsMadeAndNoBankRegistered)
{
    cSoldierPacks p;
    // The pack itself is valid and the world still becomes ready; it just has no model entry, so
    // the failure falls on the holder's creation.
    p.core = fixtures::BuildDat({{"other.bin", "bin", fixtures::Bytes(16, 1)}});
    cSoldierWorld world(p);
    ASSERT_TRUE(world.ready);
    EXPECT_EQ(Holder(world), nullptr);
    EXPECT_EQ(EspManager::HasBank(em000e::kBankOwner), 0);
}

TEST(Em000e, WithoutTheFamilyBankTheHolderStillStands)
{
    cSoldierPacks p;
    // This family pack holds one motion and no effect bank. Unlike the missing model, that does
    // not stop the holder from being made; it only leaves bankRegistered at 0.
    p.family = fixtures::BuildDat({{"em0000_000.mot", "mot", fixtures::Bytes(16, 0)}});
    cSoldierWorld world(p);
    ASSERT_TRUE(world.ready);
    em000e* h = Holder(world);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->bankRegistered, 0);
    // Retiring a holder that registered nothing must also work and leave the bank absent.
    h->Retire();
    EXPECT_EQ(EspManager::HasBank(em000e::kBankOwner), 0);
}

// Adds the prop's own pack, model and texture, to a fresh world for each test. A failed assertion
// in SetUp keeps the test body from running.
class Em0009Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        ASSERT_TRUE(world.AddPack(fixtures::BuildDat({{"em0000.wmb", "wmb", demodata::SoldierModelImage()},
                                                      {"em0000.wtb", "wtb", demodata::SoldierTextureImage()}}),
                                  "em0009.dat"));
    }
    cSoldierWorld world;
};

TEST_F(Em0009Test, APlacedBodyNeverMovesTakesNoDamageAndIsNoTarget)
{
    // Both counts are taken before the body is made, so the checks compare against whatever the
    // world already registered rather than against zero.
    const int volumes = DmgWkList::Count();
    const int targets = TargetManager::Count();
    ObjSpawnInfo spawn;
    spawn.position = D3DXVECTOR4(3.0f, 0.0f, 5.0f, 1.0f);
    auto* body = static_cast<em0009*>(world.Make(em0009::kId, spawn));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(DmgWkList::Count(), volumes) << "no damage volume";
    EXPECT_EQ(TargetManager::Count(), targets) << "not on the target list";
    EXPECT_EQ(body->IsTargetable(), 0);
    EXPECT_EQ(body->hp, 0);
    EXPECT_FLOAT_EQ(body->Scale().x, 0.7f);
    // Sixty steps give any motion or action change time to show; x and z must still equal the
    // spawn point.
    for (int f = 0; f < 60; ++f)
        cSoldierWorld::Step(*body);
    EXPECT_FLOAT_EQ(body->Position().x, 3.0f);
    EXPECT_FLOAT_EQ(body->Position().z, 5.0f);
    EXPECT_EQ(body->action, 0);
}

TEST_F(Em0009Test, ItIsMadeAnIntactSoldierWithThePlainBelt)
{
    auto* body = static_cast<em0009*>(world.Make(em0009::kId, ObjSpawnInfo{}));
    ASSERT_NE(body, nullptr);
    // Controller, group shown, meshes of that group.
    struct cCase {
        int controller, group, meshes;
    };
    // For example, {2, 2, 2} means controller 2 shows group 2, which has two meshes. Controllers 6
    // and 11 stand at group 0 with no meshes in it.
    for (const cCase& c : {cCase{0, 0, 1}, cCase{1, 0, 1}, cCase{2, 2, 2}, cCase{3, 1, 2}, cCase{4, 0, 1},
                           cCase{6, 0, 0}, cCase{11, 0, 0}}) {
        // Names the controller in a failure message, since all cases share the same two checks.
        SCOPED_TRACE(c.controller);
        EXPECT_EQ(body->MeshController(c.controller).GetCurrent(), c.group);
        EXPECT_EQ(body->MeshController(c.controller).GetCount(c.group), c.meshes);
    }
    // Group 5 is counted while controller 2 shows group 2, so a group's meshes can be checked
    // without showing it.
    EXPECT_EQ(body->MeshController(2).GetCount(5), 2) << "the broken armour's group is set up too";
}

TEST_F(Em0009Test, ItsLooksAndDisableReachOnlyItsOwnPieces)
{
    auto* body = static_cast<em0009*>(world.Make(em0009::kId, ObjSpawnInfo{}));
    ASSERT_NE(body, nullptr);
    // Controller 1 goes from group 0 to 2 and back to 0.
    body->ShowGrabbedLook();
    EXPECT_EQ(body->MeshController(1).GetCurrent(), 2);
    body->ShowNormalLook();
    EXPECT_EQ(body->MeshController(1).GetCurrent(), 0);
    body->Disable();
    // Masking tests the disabled bit alone, whatever other flags are set.
    EXPECT_NE(body->flags.load() & cObj::kFlagDisabled, 0u);
    body->Enable();
    EXPECT_EQ(body->flags.load() & cObj::kFlagDisabled, 0u);
    body->OnEventBegin(1);
    EXPECT_EQ(body->eventPalettes, 0) << "kind 1 never builds palettes";
    body->OnEventBegin(0);
    EXPECT_EQ(body->eventPalettes, 0) << "no event of the list plays";
}

// Uses a plain world instead of Em0009Test, whose SetUp would add the very pack that has to be
// absent here.
TEST(Em0009, WithoutItsModelItIsNotMade)
{
    cSoldierWorld world;
    ASSERT_TRUE(world.ready);
    EXPECT_EQ(world.Make(em0009::kId, ObjSpawnInfo{}), nullptr);
}

} // namespace
