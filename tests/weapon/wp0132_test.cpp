// The accessory wp0132: only motion 000 plays unless a type is given (its
// follow-ups by table), bone 1 grows to 1.5, mesh 3's texture scrolls and
// wraps, and it goes inactive with its carrier.

#include "EnemyWeaponWorld.h"

#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "weapon/wp0132.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

// The motions carry the wp0009 prefix although the pack is wp0132's own. Number 000 serves type 0
// and 030 serves type 11.
fixtures::Bytes AccessoryPack()
{
    std::vector<fixtures::DatMember> members = {
        {"wp0132.wmb", "wmb", demodata::WeaponPiecesModel(4, {{0}, {1}, {2}, {3}})},
        {"wp0132.wtb", "wtb", demodata::TextureImage()}};
    for (const char* n : {"000", "030", "00e"})
        members.push_back({std::string("wp0009_") + n + ".mot", "mot", fullbody_world::Motion(4, false)});
    return fixtures::BuildDat(members);
}

struct Wp0132Test : ::testing::Test {
    cWeaponWorld w;
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(w.AddPack(AccessoryPack(), "wp0132.dat"));
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
    }
    void TearDown() override
    {
        tables.reset();
        w.holder->Activate();
        w.DestroyMade();
    }
    wp0132* Accessory()
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        auto* a = AsWp0132(w.Make(Wp(0x132), spawn));
        if (a != nullptr) {
            EXPECT_EQ(a->AttachToBone(w.holder, 12), 1);
            a->Activate();
        }
        return a;
    }
};

TEST_F(Wp0132Test, OnlyMotion000PlaysUntilATypeIsGivenThenTheFollowUpsRun)
{
    wp0132* a = Accessory();
    ASSERT_NE(a, nullptr);
    // Without a requested type the motion must stay at 0 over many steps, even when it reaches its
    // end and starts over.
    for (int f = 0; f < 30; ++f) {
        cWeaponWorld::Step(*a);
        ASSERT_EQ(a->motionType, 0) << f;
    }
    a->PlayMotion(11);
    for (int f = 0; f < 30 && a->motionType == 11; ++f)
        cWeaponWorld::Step(*a);
    EXPECT_EQ(a->motionType, 12) << "11 continues with 12";
    for (int f = 0; f < 30; ++f)
        cWeaponWorld::Step(*a);
    EXPECT_EQ(a->motionType, 12) << "12 keeps its motion";

    // The seq column only says whether a sequence name is given. The next column forms chains: 17
    // continues with 13, and 13 with 0. Type 15 has -1 as its follow-up, while 45 and -1 fall back
    // to motion 000 and type 0.
    struct Case {
        int type;
        const char* number;
        bool seq;
        int next;
    } cases[] = {{0, "000", false, 0},  {1, "001", true, 0},   {4, "002", false, 0}, {11, "030", true, 12},
                 {13, "031", true, 0},  {15, "00a", false, -1}, {17, "00c", false, 13}, {26, "008", false, 0},
                 {27, "014", false, 0}, {44, "025", false, 0},  {45, "000", false, 0}, {-1, "000", false, 0}};
    for (const Case& c : cases) {
        // Reset for every row, so a name left by an earlier type cannot pass for this one's.
        const char* seq = nullptr;
        EXPECT_STREQ(wp0132::MotionOf(c.type, &seq), c.number) << c.type;
        EXPECT_EQ(seq != nullptr, c.seq) << c.type;
        EXPECT_EQ(wp0132::NextType(c.type), c.next) << c.type;
    }
}

TEST_F(Wp0132Test, WhileActiveBone1GrowsAndTheTextureScrollsAndItStopsWithItsCarrier)
{
    wp0132* a = Accessory();
    ASSERT_NE(a, nullptr);
    for (int f = 0; f < 60; ++f) {
        cWeaponWorld::Step(*a);
        // The range is checked after every step, because a wrap that comes one step late would be
        // hidden in the final value.
        ASSERT_GE(a->uvOffset[1], 0.0f) << f;
        ASSERT_LT(a->uvOffset[1], 1.0f) << f;
    }
    // Exact equality requires the growth to be held at the top value; adding steps until it is
    // passed would overshoot.
    EXPECT_EQ(a->boneScale, wp0132::kBoneScaleTop);
    ASSERT_NE(a->GetBone(1), nullptr);
    EXPECT_EQ(a->GetBone(1)->scale.x, wp0132::kBoneScaleTop);
    // Sixty steps of 0.02 take 1.2 off a start of 1, giving -0.2, and one wrap adds 1 for a result
    // of 0.8. The tolerance covers the rounding of repeated subtraction.
    EXPECT_NEAR(a->uvOffset[1], 1.0f - 60 * 0.02f + 1.0f, 1e-3f) << "wrapped once";
    w.holder->Deactivate();
    cWeaponWorld::Step(*a);
    EXPECT_EQ(a->IsActive(), 0);
    // The effect has to go off in the same step as the accessory, not stay on after its carrier.
    EXPECT_EQ(a->effectOn, 0);
}

} // namespace
