// The em0050 made through the object manager with its packs: its pieces,
// the cutting death that makes the other half through the manager's
// creation alone (each half with its mesh and the pieces of its side).

#include "scene/battle/BattleWorld.h"

#include "demodata/DemoEm0050.h"
#include "enemy/em0050.h"
#include "hit/cDmgWk.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kWp0201 = 0x30201;

// Looks through the first eight em0050s of the object manager and returns the first that is not
// the given one. An empty index is skipped rather than ending the search, and null means that no
// other was found.
em0050* OtherThan(const em0050* one)
{
    for (int i = 0; i < 8; ++i) {
        auto* e = AsEm0050(ObjManager::FindByIdIndex(em0050::kId, i));
        if (e != nullptr && e != one)
            return e;
    }
    return nullptr;
}

// The packs are loaded before the enemy is created, so that its model and pieces can be found. The
// object manager makes the enemy and the fixture keeps a plain pointer to it.
class Em0050SplitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        for (std::uint32_t id : {em0050::kId, em005f::kId, kWp0201})
            ASSERT_TRUE(world.LoadPack(id)) << std::hex << id;
        world.MovePlayer(0.0f, 0.0f, 0.0f);
        ObjSpawnInfo spawn;
        spawn.position = D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f);
        spawn.variant = 4;
        e = AsEm0050(ObjManager::Create(em0050::kId, &spawn, -1));
        ASSERT_NE(e, nullptr);
        e->noDamageTimer = 0.0f;
    }
    battletest::cBattleWorld world{{{em0050::kId, demodata::Em0050Pack()},
                                    {em005f::kId, demodata::Em005fPack()},
                                    {kWp0201, demodata::Wp0201Pack()}}};
    em0050* e = nullptr;
};

TEST_F(Em0050SplitTest, ACategory2DeathLeavesMesh22HereAndMesh21InTheOtherHalf)
{
    for (int i = 0; i < em0050::kPieces; ++i)
        ASSERT_NE(e->pieces[i].Get(), nullptr) << "piece " << i + 1;
    EXPECT_EQ(OtherThan(e), nullptr);
    // The hit is written straight into the first volume: 20000 against 10000 hit points kills at
    // once, and type 56 selects the cut with parameter 1.
    cDmgWk& d = e->damageVolume(0);
    d.SetHit(56, 20000, D3DXVECTOR4(0.0f, 0.0f, -1.0f, 0.0f), e->Position());
    d.attacker = &world.player->hitOwner;
    d.attackerSecondOwner = nullptr;
    e->OnHit(d);
    ASSERT_TRUE(e->IsActionStepParam(0, em0050::kActHalf, 0, 1));
    // The mesh is read after PostUpdate, on this half and on the other one below.
    e->PostUpdate();
    EXPECT_EQ(e->meshCtrl(0).GetCurrent(), 3) << "mesh 22";
    EXPECT_EQ(e->pieces[0].Get(), nullptr);
    EXPECT_EQ(e->pieces[1].Get(), nullptr);
    for (int i = 2; i < 5; ++i)
        EXPECT_NE(e->pieces[i].Get(), nullptr) << "piece " << i + 1;
    for (int c = 1; c < em0050::kMeshCtrls; ++c)
        EXPECT_EQ(e->meshCtrl(c).GetCurrent(), 9) << "control " << c << " hidden";

    // The same search found nothing before the hit, so this enemy was made by the death. Its
    // pieces must be the exact complement: 1 and 2 here, 3 to 5 on the first half.
    em0050* other = OtherThan(e);
    ASSERT_NE(other, nullptr) << "the other half is made";
    EXPECT_EQ(other->spawnWordC & 0xf0000000u, 0x80000000u) << "bit 31's half";
    EXPECT_TRUE(other->IsActionStepParam(0, em0050::kActHalf, 0, 0));
    EXPECT_EQ(other->hp, 0);
    other->PostUpdate();
    EXPECT_EQ(other->meshCtrl(0).GetCurrent(), 2) << "mesh 21";
    EXPECT_NE(other->pieces[0].Get(), nullptr);
    EXPECT_NE(other->pieces[1].Get(), nullptr);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(other->pieces[i].Get(), nullptr) << "piece " << i + 1;
}

} // namespace
