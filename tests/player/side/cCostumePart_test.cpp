// The costume part: its ids and record, binding and cloth modes, the follow
// effect, the strand and ribbon looks, the glow and fades, and its state
// following the parent.

#include "CostumeWorld.h"

#include "hw/app/GameFlags.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/ObjFactoryTable.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace costume_world;

namespace {

// The tests name ids by look: 0x10011, 0x10013 and 0x10031 get the strand return rate 0.005, while
// 0x10012 and 0x10033 keep the ribbon rate 0.002.
constexpr std::uint32_t kPl0011 = 0x10011, kPl0012 = 0x10012, kPl0013 = 0x10013, kPl0031 = 0x10031,
                        kPl0033 = 0x10033;
constexpr std::uint32_t kAllParts[] = {0x10011, 0x10012, 0x10013, 0x1001a, 0x10031,
                                       0x10033, 0x1004c, 0x10053, 0x10054};

// Each test gets a new world, but the flag words are global, so they are cleared both before and
// after. Tests set a part's inputs by hand (bones, switches, timers), then either run whole frames
// or call one update directly when only that step is meant.
struct CostumePartTest : ::testing::Test {
    cCostumeWorld w;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        GameFlags::ClearWords(0, 8);
    }
    void TearDown() override { GameFlags::ClearWords(0, 8); }
    // The pack goes in before the part is asked for, because the set-up loads the part's cloths
    // out of it.
    cCostumePart& Made(std::uint32_t id)
    {
        EXPECT_TRUE(w.AddPack(id));
        cCostumePart* p = w.Part(id);
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // The mesh index has to exist in the model, since the result of GetMesh is used without a
    // check.
    static bool Shown(const cCostumePart& p, int mesh)
    {
        return (p.GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0;
    }
    // Bone `to` of the part this far along x from its parent bone.
    static void Stretch(cCostumePart& p, int to, float by)
    {
        // The whole translation is replaced, so the distance to the parent bone is exactly `by`,
        // whatever the model's own pose was.
        p.GetBone(to)->translation = D3DXVECTOR4(by, 0.0f, 0.0f, 1.0f);
    }
};

TEST_F(CostumePartTest, EveryIdIsAPartWithItsDefaultsAndAnIdOfNoneFailsInit)
{
    for (std::uint32_t id : kAllParts) {
        SCOPED_TRACE(IdName(id));
        // The object comes straight from the factory with no record and no Init, so the checks
        // below see the values that creation alone leaves.
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        cCostumePart* p = AsCostumePart(o);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 32, 0u);
        EXPECT_EQ(p->clothMode, cCostumePart::kNoMode);
        EXPECT_EQ(p->visibleFlag, 1);
        EXPECT_EQ(p->enabledFlag, 1);
        EXPECT_EQ(p->shapeReturnRate, 0.002f);
        EXPECT_EQ(p->baseWeight, 1.0f);
        EXPECT_EQ(p->partFade, 1.0f);
        EXPECT_EQ(p->tint.w, 1.0f);
        // Cloth indices run from 0 to 5, and an index on either side of that gives null instead of
        // a wrong cloth.
        ASSERT_NE(p->GetCloth(5), nullptr);
        EXPECT_EQ(p->GetCloth(6), nullptr);
        EXPECT_EQ(p->GetCloth(-1), nullptr);
        // The factory was called directly, so the id is filled in by hand before Init runs.
        p->objId = id;
        EXPECT_EQ(p->Init(), 0) << "no pack: no model";
        p->Destroy(true);
    }
    ObjSpawnInfo spawn;
    spawn.Init();
    EXPECT_EQ(w.Make(0x10014, spawn, false, kPl0011), nullptr) << "an id of no part fails";
}

TEST_F(CostumePartTest, SetupLoadsTheFamilysClothsFromTheIdsOwnPack)
{
    struct cCase {
        std::uint32_t id;
        int cloths;
        float shapeReturn;
    };
    // The writer gives cloths 0-2; strands read 0-3, ribbons 0-2, the
    // one-cloth ribbon 0-1.
    for (const cCase& c : {cCase{kPl0011, 3, 0.005f}, cCase{kPl0013, 3, 0.005f}, cCase{kPl0012, 3, 0.002f},
                           cCase{kPl0033, 2, 0.002f}, cCase{kPl0031, 3, 0.005f}}) {
        SCOPED_TRACE(IdName(c.id));
        cCostumePart& p = Made(c.id);
        // The count is what the family asks for, limited by what the pack holds: pl0011 asks for
        // four and finds three, while pl0033 asks for two and leaves the third unread.
        EXPECT_EQ(p.clothsLoaded, c.cloths);
        EXPECT_EQ(p.shapeReturnRate, c.shapeReturn);
        EXPECT_EQ(p.clothMode, cCostumePart::kNoMode);
        EXPECT_EQ(p.GetCloth(0)->groundOn, 1u);
    }
    // pl0013 reads the pl0011 names: a pack of its own names has none.
    demodata::cCostumePackSpec own = PackSpecOf(0x10054);
    // Only the cloth names differ from the usual pack. The part asks for other names, finds none,
    // and still has to come up with zero cloths.
    own.cloth = "pl0054";
    ASSERT_TRUE(w.AddPack(0x10054, own));
    cCostumePart* bare = w.Part(0x10054);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->clothsLoaded, 0);
    // The cloth object exists even when nothing was loaded into it. It simply has no points, and
    // the frame below has to run over it.
    EXPECT_EQ(bare->GetCloth(0)->GetPointCount(), 0);
    w.Frame(*bare);
}

TEST_F(CostumePartTest, ModeSwitchesLoadOnceAndStartTheBlendByFamily)
{
    cCostumePart& strands = Made(kPl0011);
    cCostumePart& ribbon = Made(kPl0012);
    // Strand modes 0-2 (and numbers outside 1-8) start at 0, 3-8 at 1;
    // ribbons always at 0.
    for (int mode : {0, 1, 2, 3, 5, 6, 7, 8, 11}) {
        SCOPED_TRACE(mode);
        // 0.5 is a start value of neither family, so a 0 or 1 afterwards proves that the call
        // wrote the blend.
        strands.clothBlend = 0.5f;
        strands.SetClothMode(mode, 1);
        // At the edges of the range, mode 2 gives 0, modes 3 and 8 give 1, and 11 gives 0 again.
        EXPECT_EQ(strands.clothBlend, mode >= 3 && mode <= 8 ? 1.0f : 0.0f);
        ribbon.clothBlend = 0.5f;
        ribbon.SetClothMode(mode, 1);
        EXPECT_EQ(ribbon.clothBlend, 0.0f);
    }
    // The same mode without force loads nothing.
    strands.SetClothMode(1, 0);
    // The part is in mode 1 by now. The marker 0.5 survives the repeated call only if that call
    // leaves before it restarts the blend.
    strands.clothBlend = 0.5f;
    strands.SetClothMode(1, 0);
    EXPECT_EQ(strands.clothBlend, 0.5f);
    // A new set-up: the next call loads whatever the mode.
    strands.SetupCloth();
    strands.SetClothMode(1, 0);
    EXPECT_EQ(strands.clothBlend, 0.0f);
    // From 0 the blend reaches 1 after 20 frames.
    for (int f = 1; f <= 20; ++f) {
        ribbon.PostUpdate();
        if (f == 19) {
            EXPECT_LT(ribbon.clothBlend, 1.0f);
        }
    }
    EXPECT_FLOAT_EQ(ribbon.clothBlend, 1.0f);
    // The blend is handed on to the cloths as the weight of their angle limits.
    EXPECT_FLOAT_EQ(ribbon.GetCloth(0)->angleLimitWeight, 1.0f);
    // Mode 6 reads the winds of set 5; 9 loads set 0.
    strands.SetClothMode(5, 1);
    // The strength of the first wind serves as the mark of which set is loaded.
    const float five = strands.GetCloth(0)->GetWinds()[0].baseStrength;
    strands.SetClothMode(0, 1);
    const float zero = strands.GetCloth(0)->GetWinds()[0].baseStrength;
    strands.SetClothMode(6, 1);
    EXPECT_EQ(strands.GetCloth(0)->GetWinds()[0].baseStrength, five);
    strands.SetClothMode(9, 1);
    EXPECT_EQ(strands.GetCloth(0)->GetWinds()[0].baseStrength, zero);
    // The two sets have to differ here, or the equalities above would hold whichever set was
    // loaded.
    EXPECT_NE(five, zero);
}

TEST_F(CostumePartTest, FollowOffsetKeepsTheFirstPointAndSkipsTwoRooms)
{
    cCostumePart& p = Made(kPl0011);
    w.parent->Position() = D3DXVECTOR4(2.0f, 0.0f, 0.0f, 1.0f);
    w.parent->Angles() = D3DXVECTOR4(0.3f, 0.0f, 0.0f, 1.0f);
    // No frame has run since the parent was moved, so its matrices are rebuilt by hand before the
    // follow point is taken.
    w.parent->UpdateMatrices();
    p.SetFollowOffset(30.0f, 1);
    EXPECT_EQ(p.effectTimer, 30.0f);
    const D3DXVECTOR4 first = p.followPoint;
    EXPECT_NEAR(first.x, 2.0f, 1e-5f);
    // This is minus a quarter turn in radians. The fresh start further down, with another second
    // argument and an upright parent, gives plus a quarter turn.
    EXPECT_FLOAT_EQ(p.followAngles.x, -1.5707964f);
    // While running: only the time, even a shorter one.
    w.parent->Position() = D3DXVECTOR4(9.0f, 0.0f, 0.0f, 1.0f);
    w.parent->UpdateMatrices();
    // The effect still has time left, so this call replaces 30 by 5 but keeps the point at x = 2,
    // although the parent now stands at 9.
    p.SetFollowOffset(5.0f, 2);
    EXPECT_EQ(p.effectTimer, 5.0f);
    EXPECT_EQ(p.followPoint.x, first.x);
    EXPECT_FLOAT_EQ(p.followAngles.x, -1.5707964f);
    // The effect pins mode 8.
    p.SetClothMode(2, 0);
    EXPECT_EQ(p.clothMode, 8);
    // ClearGlow ends the running effect. Without it the next SetFollowOffset would change only the
    // time and keep the old point and angles.
    p.ClearGlow();
    w.parent->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    w.parent->UpdateMatrices();
    p.SetFollowOffset(5.0f, 2);
    EXPECT_FLOAT_EQ(p.followAngles.x, 1.5707964f);
    EXPECT_NEAR(p.followPoint.y, 2.5f, 1e-5f);
    // Rooms 0x1b0 and 0x1c0: nothing, not even the timer.
    GameFlags::SetBits(2, 0x1000);
    for (int room : {0x1b0, 0x1c0}) {
        gGameProgress.checkpoint.areaRoom = room;
        p.ClearGlow();
        p.SetFollowOffset(40.0f, 0);
        EXPECT_EQ(p.effectTimer, 0.0f);
    }
    // The room is global and TearDown resets only the flag words, so it is put back here for the
    // tests that follow.
    gGameProgress.checkpoint.areaRoom = 0;
}

TEST_F(CostumePartTest, StrandsStretchOneLevelEveryThreeFrames)
{
    cCostumePart& p = Made(kPl0031); // no strand cloth moves bones 11-21
    // Releasing the cloth keeps it from moving bones, so the distances set by hand stay as they
    // are.
    p.GetCloth(0)->Release();
    // Row 0 measures bones 11 and 21.
    Stretch(p, 21, 0.3f);
    // The first step comes at once and the next ones three frames apart, in frames 0, 3 and 6.
    // Level 3 is the top, so frame 9 adds nothing.
    const int expectUp[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 3};
    for (int f = 0; f < 10; ++f) {
        w.Frame(p);
        EXPECT_EQ(p.strandLevel[0], expectUp[f]) << "frame " << f;
    }
    Stretch(p, 21, 0.0f);
    // The last rise was in frame 6 of the loop above. The three-frame wait is over by now, so the
    // first step down comes at once, and level 0 is the bottom.
    const int expectDown[] = {2, 2, 2, 1, 1, 1, 0, 0};
    for (int f = 0; f < 8; ++f) {
        w.Frame(p);
        EXPECT_EQ(p.strandLevel[0], expectDown[f]) << "frame " << f;
    }
    Stretch(p, 21, 0.22f);
    for (int f = 0; f < 4; ++f)
        w.Frame(p);
    EXPECT_EQ(p.strandLevel[0], 0) << "0.22 is not stretched";
    // Speed: 0 up to 0.05, full from 0.45.
    for (auto [d, s] : {std::pair{0.05f, 0.0f}, std::pair{0.25f, 0.04f}, std::pair{0.45f, 0.08f},
                        std::pair{0.9f, 0.08f}}) {
        // The speed follows the distance in the same frame, without the wait of the levels. At
        // 0.25 it is (0.25 - 0.05) / 0.4 = half of 0.08, and 0.9 is held at the full 0.08.
        Stretch(p, 21, d);
        w.Frame(p);
        EXPECT_NEAR(p.strandSpeed[0], s, 1e-6f) << d;
    }
}

TEST_F(CostumePartTest, RibbonRowsNeverScrollSlowerThanTheirFloor)
{
    cCostumePart& p = Made(kPl0012);
    for (int i = 0; i < cCostumePart::kCloths; ++i)
        p.GetCloth(i)->Release();
    w.Frame(p);
    // An unstretched strand would stand still, but a ribbon row keeps 15 percent of the full
    // speed: 0.15 * 0.08 = 0.012.
    for (int k = 0; k < 8; ++k)
        EXPECT_FLOAT_EQ(p.strandSpeed[k], 0.15f * 0.08f) << k;
    // Row 0 of a ribbon is measured at bone 16. It is at full speed by 0.3, where the strand scale
    // would give only 0.05.
    Stretch(p, 16, 0.3f);
    w.Frame(p);
    EXPECT_FLOAT_EQ(p.strandSpeed[0], 0.08f);
    EXPECT_EQ(p.strandLevel[0], 1);
}

TEST_F(CostumePartTest, RibbonFadesFollowTheCarrierBonesAndTheHideRequestLastsAFrame)
{
    cCostumePart& p = Made(kPl0012);
    w.Carrier(149, 0.25f, 0.5f, 1.0f);
    w.Carrier(148, 0.0f, 0.1f, 1.0f);
    w.Frame(p);
    EXPECT_TRUE(Shown(p, 17));
    EXPECT_TRUE(Shown(p, 18));
    // The scroll is one minus the x given to carrier bone 149: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(p.GetMesh(17)->GetUvScroll()[0], 0.75f);
    EXPECT_TRUE(Shown(p, 0)) << "ribbonV 0.9: rows shown";
    EXPECT_NEAR(p.strandUv[0].v, 0.9f, 1e-6f);
    EXPECT_TRUE(Shown(p, 16));
    // UpdateCloth is called alone because a whole frame would start with PreUpdate, which clears
    // the request before it could hide anything.
    p.meshHideRequest = 1;
    p.UpdateCloth();
    EXPECT_FALSE(Shown(p, 17));
    EXPECT_FALSE(Shown(p, 18));
    w.Frame(p);
    EXPECT_TRUE(Shown(p, 17)) << "PreUpdate clears the request";
    // ribbonV at 0.501 or less hides the rows.
    w.Carrier(148, 0.0f, 0.6f, 1.0f);
    w.Frame(p);
    EXPECT_FALSE(Shown(p, 0));
    EXPECT_FALSE(Shown(p, 16)) << "1 - 2y below 0";
}

TEST_F(CostumePartTest, OneClothGlowRunsEndsAndSettles)
{
    cCostumePart& p = Made(kPl0033);
    EXPECT_EQ(p.glowState, 0);
    p.SetFollowOffset(20.0f, 0);
    // Running: the glow fades in, then the base out.
    for (int f = 0; f < 15; ++f)
        w.Frame(p);
    // State 1 is the running effect. The two fades come one after the other, so the look never
    // drops out between base and glow, and both are done within 15 of the 20 frames.
    EXPECT_EQ(p.glowState, 1);
    EXPECT_EQ(p.glowWeight, 1.0f);
    EXPECT_EQ(p.baseWeight, 0.0f);
    // A weight of 0 also hides the mesh: mesh 0 goes with the base weight and mesh 5 with the glow
    // weight.
    EXPECT_FALSE(Shown(p, 0));
    EXPECT_TRUE(Shown(p, 5));
    for (int f = 0; f < 5; ++f)
        w.Frame(p);
    // 15 and 5 frames use up the timer of 20. State 2 is the way back, and it becomes 0 once both
    // weights have returned.
    EXPECT_EQ(p.glowState, 2) << "the timer ran out";
    for (int f = 0; f < 20; ++f)
        w.Frame(p);
    EXPECT_EQ(p.glowState, 0);
    EXPECT_EQ(p.glowWeight, 0.0f);
    EXPECT_EQ(p.baseWeight, 1.0f);
    EXPECT_TRUE(Shown(p, 0));
    EXPECT_FALSE(Shown(p, 5));
}

TEST_F(CostumePartTest, PartFadeReturnsAtTheStepWithNoCompanion)
{
    cCostumePart& p = Made(kPl0011);
    // The global player is set for this test only and cleared at the end, since the parent goes
    // away with the world.
    gPlayer = w.parent;
    w.Carrier(145, 0.0f, 0.0f, 0.0f);
    p.partFade = 0.5f;
    for (int f = 1; f <= 10; ++f) {
        p.UpdateCloth();
        // UpdateCloth alone moves the fade by 0.05 a call: 0.55 after the first and 1 after the
        // tenth, where the cap holds it.
        EXPECT_NEAR(p.partFade, std::min(0.5f + 0.05f * f, 1.0f), 1e-5f);
    }
    gPlayer = nullptr;
}

TEST_F(CostumePartTest, ThePartFollowsItsParentAndBothSwitches)
{
    cCostumePart& p = Made(kPl0012);
    p.Activate();
    // Only the parent is switched off here. The part has to go off in the same PostUpdate, or it
    // would be drawn for one frame without its parent.
    w.parent->Deactivate();
    p.PostUpdate();
    EXPECT_EQ(p.IsActive(), 0) << "the same PostUpdate";
    w.parent->Activate();
    p.PostUpdate();
    EXPECT_EQ(p.IsActive(), 1);
    p.visibleFlag = 0;
    p.PostUpdate();
    EXPECT_EQ(p.IsActive(), 0);
    // Each switch is tried while the other one is on, so either of them alone is enough to turn
    // the part off.
    p.visibleFlag = 1;
    p.enabledFlag = 0;
    p.PostUpdate();
    EXPECT_EQ(p.IsActive(), 0);
    // Off cloths do not step.
    p.enabledFlag = 1;
    p.clothOff = 1;
    p.UpdateCloth();
    // UpdateCloth writes the cloth's enabled word from clothOff on each call, so clearing the
    // switch brings the cloth back without a new set-up.
    EXPECT_EQ(p.GetCloth(0)->enabled, 0u);
    p.clothOff = 0;
    p.UpdateCloth();
    EXPECT_EQ(p.GetCloth(0)->enabled, 1u);
}

// A part whose model lacks the named bones and meshes, on a parent without
// the carrier bones, runs every look.
TEST_F(CostumePartTest, ModelsWithoutTheNamedBonesRunClean)
{
    for (std::uint32_t id : {kPl0011, kPl0012, kPl0031, kPl0033}) {
        SCOPED_TRACE(IdName(id));
        demodata::cCostumePackSpec spec = PackSpecOf(id);
        spec.withModel = false;
        std::vector<fixtures::DatMember> members;
        // The model has three bones but carries the file names the part asks for. Loading
        // succeeds, and only the later look-ups of bones and meshes come up empty.
        members.push_back({spec.model + ".wmb", "wmb", demodata::WeaponPiecesModel(3, {{1}})});
        members.push_back({spec.model + ".wtb", "wtb", demodata::TextureImage()});
        ASSERT_TRUE(w.Add(w.Keep(fixtures::BuildDat(members)), (IdName(id) + ".dat").c_str()));
        cCostumePart* p = w.Part(id, false);
        ASSERT_NE(p, nullptr);
        cGameObj* small = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        // Keep leaves the bytes with the world, so they outlast this loop pass and the model made
        // from them.
        fixtures::Bytes& model = w.Keep(demodata::WeaponPiecesModel(8, {{0}}));
        fixtures::Bytes& tex = w.Keep(demodata::TextureImage());
        // This parent is not made by the manager, so it is given the build context by hand before
        // its model is loaded.
        small->buildContext = &ObjManager::BuildContext();
        ASSERT_EQ(small->cObjMot::LoadModel(model.data(), model.size(), tex.data(), tex.size()), 1);
        small->Activate();
        ASSERT_EQ(p->AttachToBone(small, cCostumePart::kParentBone), 1);
        p->SetupCloth();
        p->SetFollowOffset(5.0f, 1);
        for (int f = 0; f < 8; ++f) {
            // The modes run 0 to 5 and then 0 and 1 again. The five-frame effect ends within the
            // eight frames, so the looks run both with it and after it.
            p->SetClothMode(f % 6, 0);
            w.Frame(*p);
        }
        // The part is retired before the parent it is attached to.
        p->Retire();
        small->Retire();
        small->Destroy(true);
    }
}

} // namespace
