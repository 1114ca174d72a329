// The worn props: their links to the player's bones, their cloth only with
// a player, wp000f's looks, wp000e's mesh groups, the self-hiding with an
// inactive player, and their weapons showing them.

#include "WeaponWorld.h"

#include "demodata/DemoWeapons.h"
#include "esp/EspBankTable.h"
#include "fixtures/motion/MotWriter.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/Player.h"
#include "render/shader/ModelShaderInUse.h"
#include "state/GameProgress.h"
#include "weapon/WeaponPlayerHooks.h"
#include "weapon/cWeaponProp.h"
#include "weapon/wp0003.h"

#include <gtest/gtest.h>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::CountLive;
using weapon_world::Wp;

// Makes the five worn props from packs built in memory, hangs them on the world's holder and
// checks links, cloth, meshes and effects after calls and frame steps. Two switches decide what
// the props are told about the player: gPlayer, which is null until a test sets it, and the hooks
// installed by SetUp, which answer with gShowProps and gAltGroup. A test changes these values and
// then steps the object with Frame to see the result. The hooks, gPlayer and progress flag 1 are
// global, so TearDown puts them back.
fixtures::Bytes PropModel()
{
    std::vector<demodata::cWeaponMesh> meshes;
    // Shown uses the result of GetMesh unchecked and the tests ask for meshes up to 4, so five are
    // needed.
    for (int m = 0; m < 5; ++m)
        meshes.push_back({m, {}});
    return demodata::WeaponPiecesModel(80, meshes);
}

// A looping motion of 30 frames that slides bone 1.
fixtures::Bytes PropMotion()
{
    fixtures::MotSpec spec;
    spec.flags = 1;
    spec.frameCount = 30;
    // One value a frame, from 0.0 at frame 0 to 2.9 at frame 29; the length has to agree with
    // frameCount.
    std::vector<float> xs;
    for (int f = 0; f < 30; ++f)
        xs.push_back(0.1f * static_cast<float>(f));
    spec.curves.push_back(fixtures::MotFloatCurve(1, 0, xs));
    return fixtures::WriteMot(spec);
}

// The hook lambdas capture nothing, so their answers live at namespace scope, where a test can
// change them between frames.
int gShowProps = 1, gAltGroup = 0;

struct WeaponPropTest : ::testing::Test {
    cWeaponWorld w;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        // Pack and prop numbers differ: the files of wp000d sit in wp00a5.dat, those of wp0011 in
        // wp00a3.dat.
        const std::pair<const char*, const char*> packs[] = {
            {"wp00a5.dat", "wp000d"}, {"wp00ab.dat", "wp000e"}, {"wp00a2.dat", "wp000f"},
            {"wp00a4.dat", "wp0010"}, {"wp00a3.dat", "wp0011"}};
        for (auto [pack, prop] : packs) {
            const std::string p = prop;
            ASSERT_TRUE(w.AddPack(fixtures::BuildDat({{p + ".wmb", "wmb", PropModel()},
                                                      {p + ".wtb", "wtb", demodata::TextureImage()},
                                                      {p + "_0_0.clp", "clp", demodata::WeaponSetCloth()},
                                                      {p + "_000.mot", "mot", PropMotion()},
                                                      {p + ".eff", "eff", weapon_world::TestBank()},
                                                      {"wp0003.wmb", "wmb", PropModel()},
                                                      {"wp0003.wtb", "wtb", demodata::TextureImage()}}),
                                  pack));
        }
        ASSERT_TRUE(w.AddPack(fixtures::BuildDat({{"wp0003.wmb", "wmb", PropModel()},
                                                  {"wp0003.wtb", "wtb", demodata::TextureImage()}}),
                              "wp0003.dat"));
        cWeaponPlayerHooks hooks;
        hooks.canShowProps = [](cGameObj*) { return gShowProps; };
        hooks.altPropGroup = [](cGameObj*) { return gAltGroup; };
        SetWeaponPlayerHooks(hooks);
        // An earlier test may have left other values, so both answers start from their defaults
        // again.
        gShowProps = 1;
        gAltGroup = 0;
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        SetWeaponPlayerHooks({});
        ClearProgressFlag(1);
    }
    // Attaches the prop to bone 0 of the holder and activates it. gPlayer is not touched, so a
    // test that wants a prop made with a player must set it before this call.
    cWeaponProp* Prop(std::uint32_t id)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        auto* prop = dynamic_cast<cWeaponProp*>(w.Make(id, spawn));
        EXPECT_NE(prop, nullptr);
        if (prop != nullptr) {
            prop->AttachToBone(w.holder, 0);
            prop->Activate();
        }
        return prop;
    }
    static void Frame(cObj& o) { enemytest::cSoldierMaker::Step(o); }
    // Reads the mesh's own flag; it does not tell whether the prop itself is active.
    static bool Shown(cGameObj& o, int mesh) { return (o.GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0; }
};

TEST_F(WeaponPropTest, EachPropLinksItsOwnSetOfThePlayersBones)
{
    const std::pair<std::uint32_t, int> cases[] = {
        {Wp(0x0d), 8}, {Wp(0x0e), 61}, {Wp(0x0f), 5}, {Wp(0x10), 6}, {Wp(0x11), 27}}; // wp000f: 3 links in 5 slots
    for (auto [id, links] : cases) {
        cWeaponProp* prop = Prop(id);
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->boneLinkCount, links) << std::hex << id;
    }
    // This makes another wp0010 besides the one in the loop, since the call needs the derived
    // type.
    EXPECT_EQ(dynamic_cast<wp0010*>(Prop(Wp(0x10)))->GetCenterBoneId(), 5);
}

TEST_F(WeaponPropTest, ThePropsHaveClothOnlyWithAPlayer)
{
    for (std::uint32_t id : {Wp(0x0d), Wp(0x0f), Wp(0x11)}) {
        cWeaponProp* bare = Prop(id);
        ASSERT_NE(bare, nullptr);
        // Without a player the cloth object still exists but holds no points, so Cloth() is not
        // null and the count is what tells the cases apart.
        ASSERT_NE(bare->Cloth(), nullptr);
        EXPECT_EQ(bare->Cloth()->GetPointCount(), 0) << std::hex << id;
        // Stepping with cloth switched on must also work for a cloth of zero points.
        bare->clothEnabled = 1;
        Frame(*bare);
    }
    // Set before the prop is made: the wp0011 made in the loop had 0 points, and this new one has
    // some.
    gPlayer = w.holder;
    cWeaponProp* worn = Prop(Wp(0x11));
    ASSERT_NE(worn, nullptr);
    EXPECT_GT(worn->Cloth()->GetPointCount(), 0);
}

TEST_F(WeaponPropTest, Wp000fLook5ShowsNothingAndKeepsItsEffectFlagUntilTheLookChanges)
{
    auto* prop = dynamic_cast<wp000f*>(Prop(Wp(0x0f)));
    ASSERT_NE(prop, nullptr);
    prop->SetLook(1);
    Frame(*prop);
    EXPECT_EQ(CountLive(wp000f::kBankOwner, 2), 1);
    // The meshes are checked straight after SetLook, before a frame, while the effect is counted
    // after the next step. Look 1 goes with effect 2, and look 3 with effect 3.
    prop->SetLook(5);
    for (int m = 0; m < 4; ++m)
        EXPECT_FALSE(Shown(*prop, m)) << m;
    Frame(*prop);
    EXPECT_EQ(CountLive(wp000f::kBankOwner, 2), 0);
    EXPECT_EQ(prop->effectFlag, 1u);
    // A second frame shows that the flag is kept and not just late in clearing.
    Frame(*prop);
    EXPECT_EQ(prop->effectFlag, 1u);
    prop->SetLook(3);
    EXPECT_TRUE(Shown(*prop, 3));
    Frame(*prop);
    EXPECT_EQ(CountLive(wp000f::kBankOwner, 3), 1);
}

TEST_F(WeaponPropTest, Wp000fsMotionRunsOnWhileThePropIsHidden)
{
    auto* prop = dynamic_cast<wp000f*>(Prop(Wp(0x0f)));
    ASSERT_NE(prop, nullptr);
    ASSERT_TRUE(prop->motion.GetMotion().IsValid());
    for (const bool shown : {true, false}) {
        if (shown)
            prop->Activate();
        else
            prop->Deactivate();
        // Read anew for each pass. The motion loops after 30 frames, but only two are stepped
        // here, so the frame number does not wrap and "greater than" holds.
        const float before = prop->motion.GetFrame();
        Frame(*prop);
        EXPECT_GT(prop->motion.GetFrame(), before) << shown;
    }
}

TEST_F(WeaponPropTest, Wp000dDrawsMeshes2And3InTheOverlayAtOrder19DuringAnEvent)
{
    cWeaponProp* prop = Prop(Wp(0x0d));
    ASSERT_NE(prop, nullptr);
    prop->OnEventBegin(0);
    for (int m : {2, 3}) {
        EXPECT_NE(prop->GetMesh(m)->GetFlags() & wp000d::kEventMeshFlag, 0u) << m;
        EXPECT_EQ(prop->GetMesh(m)->GetSortBias(), wp000d::kEventMeshOrder) << m;
    }
    // Mesh 1 is the control: the event must leave its order alone.
    EXPECT_EQ(prop->GetMesh(1)->GetSortBias(), 0);
    prop->OnEventEnd(0);
    for (int m : {2, 3}) {
        EXPECT_EQ(prop->GetMesh(m)->GetFlags() & wp000d::kEventMeshFlag, 0u) << m;
        EXPECT_EQ(prop->GetMesh(m)->GetSortBias(), 0) << m;
    }
}

TEST_F(WeaponPropTest, Wp000eTakesItsSecondMeshGroupInThePlayersStates)
{
    cWeaponProp* prop = Prop(Wp(0x0e));
    ASSERT_NE(prop, nullptr);
    // No player is set yet, and the prop shows mesh 3 and hides mesh 1. With a player and
    // gAltGroup at 1, the next frame shows meshes 1 and 2 instead.
    Frame(*prop);
    EXPECT_TRUE(Shown(*prop, 3));
    EXPECT_FALSE(Shown(*prop, 1));
    gPlayer = w.holder;
    gAltGroup = 1;
    Frame(*prop);
    EXPECT_TRUE(Shown(*prop, 1));
    EXPECT_TRUE(Shown(*prop, 2));
    EXPECT_FALSE(Shown(*prop, 4));
}

TEST_F(WeaponPropTest, APropOfAnInactivePlayerHidesItselfWhateverItsWeaponWants)
{
    gPlayer = w.holder;
    SetProgressFlag(1);
    auto* weapon = dynamic_cast<wp0003*>(w.Piece(Wp(0x03), 0, 12));
    ASSERT_NE(weapon, nullptr);
    cObj* prop = weapon->GetChildProp();
    ASSERT_NE(prop, nullptr);
    weapon->childVisible = 1;
    // Clears the marks so that those read below come from the weapon's next frame.
    ModelShaderResetUsed();
    Frame(*weapon);
    EXPECT_EQ(weapon->IsChildPropActive(), 1);
    EXPECT_EQ(ModelShaderIsMarkedUsed(1), 1);
    EXPECT_EQ(ModelShaderIsMarkedUsed(0), 0);
    // childVisible was set to 1 above, yet the hook's answer of 0 is enough to turn the prop off.
    gShowProps = 0;
    Frame(*weapon);
    EXPECT_EQ(weapon->IsChildPropActive(), 0);
    gShowProps = 1;
    w.holder->Deactivate();
    // The order matters: the weapon steps first and may want its prop shown, then the prop's own
    // step has the last word and hides it.
    Frame(*weapon);
    Frame(*prop);
    EXPECT_EQ(prop->IsActive(), 0);
    w.holder->Activate();
}

} // namespace
