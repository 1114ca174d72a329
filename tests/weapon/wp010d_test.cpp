// The cloth weapon wp010d: held by its enemy the motion stands and the
// cloth steps with the holder; a frame that advanced the motion skips the
// cloth; the grab point of bone 6 and its absence; the holder's sound.

#include "EnemyWeaponWorld.h"

#include "file/FileRegistry.h"
#include "fixtures/ClothWriter.h"
#include "model/MotFile.h"
#include "model/cCloth.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/wp010d.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

// `bones` bones; the cloth hangs from bones 2 to 5.
fixtures::Bytes ClothWeaponPack(int bones)
{
    std::vector<fixtures::DatMember> members = {
        {"wp010d.wmb", "wmb", demodata::WeaponPiecesModel(bones, {{0}, {1}})},
        {"wp010d.wtb", "wtb", demodata::TextureImage()},
        {"wp010d.eff", "eff", weapon_world::TestBank()},
        {"wp010d_0_0.clp", "clp", fixtures::WriteClp(fixtures::ChainCloth(1, 3, 2))}};
    // These motions are longer than the handful of frames the tests run, so a changed frame number
    // shows clearly.
    for (const char* n : {"000", "001", "100", "101"})
        members.push_back({std::string("wp010d_") + n + ".mot", "mot", fullbody_world::Motion(20, true)});
    return fixtures::BuildDat(members);
}

struct Wp010dTest : ::testing::Test {
    cWeaponWorld w;
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;

    // Called by each test instead of a SetUp, because the bone count differs: 8 bones include bone
    // 6, 4 bones do not.
    void Load(int bones)
    {
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(w.AddPack(ClothWeaponPack(bones), "wp010d.dat"));
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
    }
    void TearDown() override
    {
        tables.reset();
        w.DestroyMade();
    }
    // Makes the weapon and attaches it to bone 12 of the world's holder, whose movement, motion
    // and sound the tests then use.
    wp010d* Weapon()
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = 0x40000000;
        auto* o = AsWp010d(w.Make(Wp(0x10d), spawn));
        if (o != nullptr) {
            o->Activate();
            // An EXPECT, since gtest's ASSERT macros need a function that returns void.
            EXPECT_EQ(o->AttachToBone(w.holder, 12), 1);
        }
        return o;
    }
    // The world's step runs the cloth phase too.
    static void Frame(wp010d& o) { cWeaponWorld::Step(o); }
};

// Motion and cloth exclude each other within a frame: five frames with the enemy give five cloth
// steps and no motion, then three with the player give motion and no cloth step.
TEST_F(Wp010dTest, HeldByTheEnemyOnlyTheClothMovesAndAMotionFrameSkipsIt)
{
    Load(8);
    wp010d* o = Weapon();
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->action, cEnemyWeapon::kHeldByEnemy);
    EXPECT_EQ(o->durability, 4u);
    EXPECT_EQ(o->hudIcon, 7);
    const float frame = o->motion.GetFrame();
    // Gives the holder a movement for the cloth to step with; it is set back at the end of the
    // test.
    w.holder->frameMoveDelta = D3DXVECTOR4(0.5f, 0.0f, 0.0f, 0.0f);
    for (int f = 0; f < 5; ++f)
        Frame(*o);
    EXPECT_EQ(o->motion.GetFrame(), frame) << "the holder plays no motion on it";
    EXPECT_EQ(o->clothSteps, 5);
    // Taken by the player the held switch advances the motion: no cloth
    // step in those frames.
    o->SetAction(0, cEnemyWeapon::kHeldByPlayer, 0, 0);
    for (int f = 0; f < 3; ++f)
        Frame(*o);
    // Still the 5 from before, although three more frames have run.
    EXPECT_EQ(o->clothSteps, 5);
    EXPECT_NE(o->motion.GetFrame(), frame);
    w.holder->frameMoveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

// The holder stands in for the player and is held at frame 6, so a pose that copies the player's
// frame is told apart from one that starts at 0.
TEST_F(Wp010dTest, InGripATheHeldPoseStartsAtThePlayersFrameAndTheTakeAtZero)
{
    Load(8);
    wp010d* o = Weapon();
    ASSERT_NE(o, nullptr);
    std::uint32_t size = 0;
    void* data = FindFile("wp010d.dat\\wp010d_000.mot", &size);
    ASSERT_NE(data, nullptr);
    w.holder->motion.Play(MotFile::Make(data, size), 0.0f, 0.0f, 1.0f, 0, 0);
    w.holder->motion.SetFrame(6.0f);
    gPlayer = w.holder;
    o->TakeInGripA(w.holder);
    Frame(*o);
    EXPECT_EQ(o->playerMotionState, 1) << "the take";
    // The step may already have advanced the motion a little, so the test asks for less than 2 and
    // not for exactly 0. A copied frame would be 6 or more.
    EXPECT_LT(o->motion.GetFrame(), 2.0f);
    // State 2 with a changed grip is set by hand, so the next step has to choose the held pose,
    // state 9.
    o->playerMotionState = 2;
    o->gripChanged = 1;
    Frame(*o);
    EXPECT_EQ(o->playerMotionState, 9);
    EXPECT_GE(o->motion.GetFrame(), 6.0f);
    gPlayer = nullptr;
}

TEST_F(Wp010dTest, TheGrabPointIsBone6AndWithoutItNothingIsWritten)
{
    // Four bones are numbered 0 to 3, so there is no bone 6 to grab.
    Load(4);
    wp010d* o = Weapon();
    ASSERT_NE(o, nullptr);
    // Filled with sevens so that any write shows; with no bone the call must return 0 and leave
    // all four as they are.
    D3DXVECTOR4 out(7.0f, 7.0f, 7.0f, 7.0f);
    EXPECT_EQ(wp010d::GetGrabPoint(o, &out), 0);
    EXPECT_EQ(out, D3DXVECTOR4(7.0f, 7.0f, 7.0f, 7.0f));
    // A null weapon is a valid argument and also returns 0.
    EXPECT_EQ(wp010d::GetGrabPoint(nullptr, &out), 0);
    EnemyWeaponCalls::Reset();
    // The holder's sound is recorded under the operation PlayRattle, which is the name to look for
    // in the call record.
    wp010d::PlayHolderSe(o);
    EXPECT_EQ(EnemyWeaponCalls::Count(eEnemyWeaponOp::PlayRattle), 1);
    EXPECT_EQ(wp010d::GetClothValue(o), 0.0f);
}

TEST_F(Wp010dTest, WithBone6TheGrabPointIsItsWorldPosition)
{
    Load(8);
    wp010d* o = Weapon();
    ASSERT_NE(o, nullptr);
    // Brings the world matrices up to date first, since both the grab point and the expected value
    // come from them.
    o->UpdateMatrices();
    D3DXVECTOR4 out;
    ASSERT_EQ(wp010d::GetGrabPoint(o, &out), 1);
    const cModelNode* bone = o->GetBone(6);
    ASSERT_NE(bone, nullptr);
    // The position is the fourth row of the bone's world matrix, with the last component set to 1.
    EXPECT_EQ(out, D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f));
}

} // namespace
