// The worn cloth pieces wp0110-wp0115: their bones follow the carrier's,
// the carrier's activity and displacement reach them, the first cloth
// steps until a group is selected and the second after, the mesh groups
// of the break stages, the one-cloth wp0112, and the skipped steps after
// a wind force or a hide.

#include "EnemyWeaponWorld.h"

#include "fixtures/ClothWriter.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/wp0110.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

// 30 bones and five meshes; both cloths hang from bones 26 to 28.
fixtures::Bytes WornPack(const std::string& id, bool secondCloth)
{
    // Five meshes, one for each entry in the `shown` rows of the break stage test.
    std::vector<demodata::cWeaponMesh> meshes(5);
    for (std::size_t m = 0; m < meshes.size(); ++m)
        meshes[m].bone = static_cast<int>(m);
    std::vector<fixtures::DatMember> members = {
        {id + ".wmb", "wmb", demodata::WeaponPiecesModel(30, meshes)},
        {id + ".wtb", "wtb", demodata::TextureImage()},
        {id + "_0_0.clp", "clp", fixtures::WriteClp(fixtures::ChainCloth(1, 3, 26))}};
    if (secondCloth)
        members.push_back({id + "_0_1.clp", "clp", fixtures::WriteClp(fixtures::ChainCloth(1, 3, 26))});
    return fixtures::BuildDat(members);
}

struct Wp0110Test : ::testing::Test {
    cWeaponWorld w;
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(w.AddPack(WornPack("wp0110", true), "wp0110.dat"));
        // The wp0112 pack gets a second cloth on purpose: if that cloth stays empty, it is because
        // the piece doesn't read it and not because the file is absent.
        ASSERT_TRUE(w.AddPack(WornPack("wp0112", true), "wp0112.dat"));
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
    }
    void TearDown() override
    {
        tables.reset();
        // One test switches the holder off and moves it, so both are undone here, before the made
        // objects go.
        w.holder->Activate();
        w.holder->frameMoveDelta = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        w.DestroyMade();
    }
    // The piece is attached to the carrier first and its cloth loaded after that, with the same
    // carrier. Every test therefore starts with one LoadCloth call already made.
    wp0110* Piece(std::uint32_t id)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        auto* p = AsWp0110(w.Make(id, spawn));
        if (p != nullptr) {
            p->Activate();
            EXPECT_EQ(p->AttachToBone(w.holder, 0), 1);
            wp0110::LoadCloth(p, w.holder);
        }
        return p;
    }
    // A missing mesh and a hidden one both give 0.
    static int Shown(wp0110& p, int mesh)
    {
        const cModelMesh* m = p.GetMesh(mesh);
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0 ? 1 : 0;
    }
    static D3DXVECTOR3 At(const cModelNode* n) { return D3DXVECTOR3(n->world._41, n->world._42, n->world._43); }
};

// Uses one piece throughout: bones first, then the first cloth, the switch to the second, and last
// the carrier's activity.
TEST_F(Wp0110Test, TheClothFollowsItsCarrierAndTheSecondRunsAfterSelectGroup1)
{
    wp0110* p = Piece(Wp(0x110));
    ASSERT_NE(p, nullptr);
    // A cloth without points would make the tip index below -1, so the test stops here in that
    // case.
    ASSERT_GT(p->Cloth(0)->GetPointCount(), 0);
    ASSERT_GT(p->Cloth(1)->GetPointCount(), 0);
    // The carrier's bones 11, 18 and 25 carry the piece's 5, 6 and 7.
    w.holder->GetBone(11)->translation = D3DXVECTOR4(0.3f, 0.2f, 0.0f, 1.0f);
    // The carrier's bone was just moved, and its world matrix must be current before the piece
    // copies it.
    w.holder->UpdateMatrices();
    w.holder->frameMoveDelta = D3DXVECTOR4(0.5f, 0.0f, 0.0f, 0.0f);
    cWeaponWorld::Step(*p);
    for (const auto& [own, carrier] : {std::pair{5, 11}, std::pair{6, 18}, std::pair{7, 25}})
        EXPECT_EQ(At(p->GetBone(own)), At(w.holder->GetBone(carrier))) << own;
    EXPECT_EQ(p->clothSteps[0], 1);
    EXPECT_EQ(p->clothSteps[1], 0);
    p->SelectGroup1();
    EXPECT_EQ(p->clothSelect, 1);
    // The first cloth rests now but still moves with the carrier.
    const int tip = p->Cloth(0)->GetPointCount() - 1;
    // A copy, not a reference, so it keeps the old position while the steps move the point.
    const D3DXVECTOR4 before = p->Cloth(0)->GetPoints()[tip].position;
    for (int f = 0; f < 3; ++f)
        cWeaponWorld::Step(*p);
    // Three frames at 0.5 along x give 1.5. The step count of this cloth stays at 1, so the
    // movement comes from the carrier's displacement and not from simulation.
    EXPECT_NEAR(p->Cloth(0)->GetPoints()[tip].position.x - before.x, 1.5f, 1e-4f);
    EXPECT_EQ(p->clothSteps[0], 1);
    EXPECT_EQ(p->clothSteps[1], 3);
    // The carrier's activity.
    w.holder->Deactivate();
    // The carrier's activity reaches the piece only through a step, both when it is switched off
    // and when it comes back.
    cWeaponWorld::Step(*p);
    EXPECT_EQ(p->IsActive(), 0);
    w.holder->Activate();
    cWeaponWorld::Step(*p);
    EXPECT_EQ(p->IsActive(), 1);
}

// The stages are selected one after another on the same piece, so each must also hide what the one
// before showed: stage 3 leaves only mesh 4, and stage 4 leaves none.
TEST_F(Wp0110Test, TheBreakStagesShowTheirMeshGroups)
{
    wp0110* p = Piece(Wp(0x110));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(wp0110::BreakStage(p), 0);
    struct Case {
        void (*select)(cGameObj*);
        int group;
        int shown[5];
    } cases[] = {{wp0110::ShowBreakStage1, 1, {0, 1, 1, 0, 0}},
                 {wp0110::ShowBreakStage3, 3, {0, 0, 0, 0, 1}},
                 {wp0110::ShowBreakStage4, 4, {0, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        c.select(p);
        EXPECT_EQ(wp0110::BreakStage(p), c.group);
        for (int m = 0; m < 5; ++m)
            EXPECT_EQ(Shown(*p, m), c.shown[m]) << "group " << c.group << " mesh " << m;
    }
    // No piece gives -1, which can't be mistaken for stage 0 of a whole one. The select call on
    // null below has to return without doing anything.
    EXPECT_EQ(wp0110::BreakStage(nullptr), -1);
    wp0110::ShowBreakStage1(nullptr);
}

TEST_F(Wp0110Test, BothClothsMeasureTheirScaleOnBone2AndTheirSpheresOnTheCarriersBone26)
{
    for (std::uint32_t id : {Wp(0x110), Wp(0x112)}) {
        wp0110* p = Piece(id);
        ASSERT_NE(p, nullptr);
        // Cloth 1 is checked on wp0112 too, so its bone numbers must be set even though that cloth
        // is never loaded.
        for (int n = 0; n < 2; ++n) {
            EXPECT_EQ(p->Cloth(n)->scaleBone, 2u) << std::hex << id << " cloth " << n;
            EXPECT_EQ(p->Cloth(n)->sphereScaleBone, 26u) << std::hex << id << " cloth " << n;
        }
    }
}

TEST_F(Wp0110Test, Wp0112LoadsOnlyItsFirstCloth)
{
    wp0110* p = Piece(Wp(0x112));
    ASSERT_NE(p, nullptr);
    EXPECT_GT(p->Cloth(0)->GetPointCount(), 0);
    EXPECT_EQ(p->Cloth(1)->GetPointCount(), 0) << "its pack's second cloth is not read";
    // Empties the record because the helper has already loaded the cloth once; the 1 below belongs
    // to the explicit call alone.
    EnemyWeaponCalls::Reset();
    wp0110::LoadCloth(p, w.holder);
    EXPECT_EQ(EnemyWeaponCalls::Count(eEnemyWeaponOp::LoadCloth), 1);
}

// The second cloth's count tells which steps ran. It stays at 0 in the step after the wind and
// then reaches 1; it stays at 1 in the step after the hide and then reaches 2. Each event
// therefore costs exactly one step.
TEST_F(Wp0110Test, AWindForceSkipsTheSecondClothsNextStepAndAHideBoth)
{
    wp0110* p = Piece(Wp(0x110));
    ASSERT_NE(p, nullptr);
    // Selecting a group makes the second cloth the one that steps; without it the count would stay
    // at 0 whatever the wind did.
    p->SelectGroup3();
    p->ApplyWindForce(D3DXVECTOR4(0.1f, 0.0f, 0.0f, 0.0f));
    cWeaponWorld::Step(*p);
    EXPECT_EQ(p->clothSteps[1], 0);
    cWeaponWorld::Step(*p);
    EXPECT_EQ(p->clothSteps[1], 1);
    p->EventHide();
    cWeaponWorld::Step(*p);
    EXPECT_EQ(p->clothSteps[1], 1);
    cWeaponWorld::Step(*p);
    EXPECT_EQ(p->clothSteps[1], 2);
}

} // namespace
