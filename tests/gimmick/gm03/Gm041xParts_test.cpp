// The room-400 machine's parts: gm0414's hidden meshes, gm0415's scroll
// kept in [0, 1] and its box test within 0.001, gm0419 at the shadow
// radius value with the camera inside a mesh, gm0418's cloth with the wind
// file of its role, gm041c sinking 100 units
// under the player and then no longer colliding.

#include "SmallGimmickWorld.h"

#include "fixtures/ClothWriter.h"
#include "fixtures/motion/ClothChainModel.h"
#include "gimmick/gm04/gm0414.h"
#include "gimmick/gm04/gm0415.h"
#include "gimmick/gm04/gm0418.h"
#include "gimmick/gm04/gm0419.h"
#include "gimmick/gm04/gm041c.h"
#include "hit/cHitScr.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"

#include <cmath>
#include <limits>

namespace {

using Gm041xPartsTest = SmallGimmickTest;

// Only the kShown bit is tested, so other mesh flags may change freely. Mesh 0 stands for the
// hidden ones and mesh 1 for those that stay visible.
TEST_F(Gm041xPartsTest, Gm0414HidesEveryMeshButOneAndSeven)
{
    gm0414* g = MakeSmall<gm0414>(gm0414::kId);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetMesh(0)->GetFlags() & cModelMesh::kShown, 0u);
    EXPECT_NE(g->GetMesh(1)->GetFlags() & cModelMesh::kShown, 0u);
}

TEST_F(Gm041xPartsTest, Gm0415WrapsItsScrollIntoTheUnitRange)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float in, out;
    };
    // Values already in the range stay as they are, and 1.0 is not turned into 0. Others shift by
    // whole units: 1.25 - 1 = 0.25 and -0.25 + 1 = 0.75. Whole numbers stop at the end they reach
    // first, so 3.0 gives 1.0 and -2.0 gives 0.0. Infinities and NaN, which no shift could bring
    // into range, give 0.
    for (const Case c : {Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{1.25f, 0.25f}, Case{3.0f, 1.0f},
                         Case{-0.25f, 0.75f}, Case{-2.0f, 0.0f}, Case{inf, 0.0f}, Case{-inf, 0.0f},
                         Case{std::nanf(""), 0.0f}}) {
        EXPECT_FLOAT_EQ(gm0415::WrapUnit(c.in), c.out) << c.in;
    }
    gm0415* g = MakeSmall<gm0415>(gm0415::kId);
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < 450; ++i) {
        Frame(*g);
        ASSERT_GE(g->uv[0], 0.0f);
        ASSERT_LE(g->uv[0], 1.0f);
    }
    // After 450 steps the scroll has wrapped exactly twice, so 2.0 is taken off the plain sum. The
    // tolerance covers the rounding error of 450 float additions.
    EXPECT_NEAR(g->uv[0], 450 * gm0415::kScrollStep - 2.0f, 1e-3f);
    // The object's own value must also reach mesh 1, since that is the one drawn with it.
    EXPECT_FLOAT_EQ(g->GetMesh(1)->GetUvScroll()[0], g->uv[0]);
}

TEST_F(Gm041xPartsTest, Gm0415MarksTheMeshesThePlayerIsWithinAThousandthOf)
{
    gm0415* g = MakeSmall<gm0415>(gm0415::kId);
    ASSERT_NE(g, nullptr);
    Frame(*g);
    cModelMesh* mesh = g->GetMesh(0);
    const D3DXVECTOR3 max = mesh->GetBoxCorner0();
    // The player stands at the middle of the box in y and z, so only the distance past the x face
    // decides the result.
    const float y = (max.y + mesh->GetBoxCorner1().y) * 0.5f, z = (max.z + mesh->GetBoxCorner1().z) * 0.5f;
    struct Case {
        float beyond;
        bool marked;
    };
    // 0.0009 and 0.0011 lie on either side of the 0.001 margin, and -0.5 is well inside the box.
    // Each unmarked case follows a marked one, so the test also shows that the mark is taken away
    // again.
    for (const Case c : {Case{0.0009f, true}, Case{0.0011f, false}, Case{-0.5f, true}, Case{1.0f, false}}) {
        player.centre = D3DXVECTOR4(max.x + c.beyond, y, z, 1.0f);
        Frame(*g);
        EXPECT_EQ((mesh->GetFlags() & gm0415::kInsideFlag) != 0, c.marked) << c.beyond;
    }
    // The last case left the mesh unmarked. The player now stands on the face, which would mark
    // it, so the missing mark shows that the keep flag stops the update.
    mesh->SetFlags(gm0415::kKeepFlag, 1);
    player.centre = D3DXVECTOR4(max.x, y, z, 1.0f);
    Frame(*g);
    EXPECT_EQ(mesh->GetFlags() & gm0415::kInsideFlag, 0u) << "a mesh with flag 0x80 stays as it is";
}

TEST_F(Gm041xPartsTest, Gm0419ShowsAMeshAtTheShadowRadiusWhileTheCameraIsInsideIt)
{
    gm0419* g = MakeSmall<gm0419>(gm0419::kId);
    ASSERT_NE(g, nullptr);
    // The bone's world matrix is read below to place the sight line, so it must be computed first.
    g->UpdateMatrices();
    cModelMesh* mesh = g->GetMesh(1);
    mesh->SetDrawFlag4000000();
    const cModelNode* bone = g->GetBone(1);
    ASSERT_NE(bone, nullptr);
    D3DXVECTOR3 inside;
    // The sphere centre is stored relative to the bone. The bone's world matrix turns it into the
    // world point that both sight lines are built around.
    D3DXVec3TransformCoord(&inside, &mesh->GetSphereCentre(), &bone->world);
    const D3DXVECTOR3 far(inside.x, inside.y, inside.z + 40.0f);
    const auto sightIn = ObjOcclusionFade::MakeSight(far, inside);
    // The alpha moves by a step on each call, so twelve calls let it settle. It then rests at 0.3
    // and does not go on towards 0.
    for (int i = 0; i < 12; ++i)
        g->FadeOccludersFor(sightIn);
    EXPECT_FLOAT_EQ(mesh->GetFadeAlpha(), 0.3f);
    // From beyond the mesh the player is hidden: it fades out.
    const D3DXVECTOR3 behind(inside.x, inside.y, inside.z - 40.0f);
    const auto sightAcross = ObjOcclusionFade::MakeSight(far, behind);
    g->FadeOccludersFor(sightAcross);
    // One call across the mesh lowers the alpha by a single kStep. Three more must use up the rest
    // of the 0.3, and the value ends at 0 and not below it.
    EXPECT_FLOAT_EQ(mesh->GetFadeAlpha(), 0.3f - gm0419::kStep);
    for (int i = 0; i < 3; ++i)
        g->FadeOccludersFor(sightAcross);
    EXPECT_FLOAT_EQ(mesh->GetFadeAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(g->GetMesh(0)->GetFadeAlpha(), 1.0f) << "mesh 0 never fades";
}

TEST_F(Gm041xPartsTest, Gm041cSinksAHundredUnitsUnderThePlayerThenStopsColliding)
{
    gm041c* g = MakeSmall<gm041c>(gm041c::kId);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->GetHitMesh(), nullptr);
    // With no player on it the object stays in the waiting step, so the start height is taken at
    // rest.
    for (int i = 0; i < 5; ++i)
        Frame(*g);
    EXPECT_EQ(g->step, gm041c::kStepWait);
    const float start = g->Position().y;
    player.SetGroundMesh(g, nullptr);
    int frames = 0;
    // At the final speed of 0.0784 a frame, 100 units take about 1276 frames. The cap of 3000
    // leaves ample room and still ends the loop if the object never finishes.
    while (g->step != gm041c::kStepDone && frames < 3000) {
        Frame(*g);
        ++frames;
    }
    ASSERT_EQ(g->step, gm041c::kStepDone);
    // The object may overshoot its depth, but by less than one frame's fall. The fall speed is
    // 0.0784, so 0.08 bounds the excess.
    EXPECT_LT(g->Position().y - start, -gm041c::kDepth);
    EXPECT_GT(g->Position().y - start, -gm041c::kDepth - 0.08f);
    EXPECT_NEAR(g->fallSpeed, 0.0784f, 1e-4f);
    EXPECT_EQ(g->IsActive(), 0);
    EXPECT_TRUE(g->GetHitMesh()->TestFlags(cRoomObj::kMeshDisabled));
    // One more frame after the last step must leave the height exactly unchanged, hence the
    // comparison without tolerance.
    const float y = g->Position().y;
    Frame(*g);
    EXPECT_EQ(g->Position().y, y);
}

TEST_F(Gm041xPartsTest, Gm0418LoadsItsClothAndTheWindFileOfItsRole)
{
    fixtures::ClwSource one;
    fixtures::ClwSource two[2];
    const fixtures::Bytes clp = fixtures::WriteClp(fixtures::ChainCloth(1, 3));
    // The two wind files hold different numbers of winds, so the count alone tells which file was
    // loaded.
    const fixtures::Bytes winds[2] = {fixtures::WriteClw({one}), fixtures::WriteClw({two[0], two[1]})};
    fixtures::WmbModel model = fixtures::ClothChainModel(1, 3);
    struct Case {
        std::uint32_t role;
        int winds;
    };
    // Role 0 takes w0 with one wind and role 1 takes w1 with two. Role 2 loads the cloth but no
    // wind file, although both are in the pack.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 0}}) {
        auto* g = Make<gm0418>(gm0418::kId);
        ASSERT_NE(g, nullptr);
        // The pack is built by hand because it needs cloth and wind members. ownPack receives a
        // pointer and a size, so the bytes are kept in packs, which lives longer than this loop
        // pass.
        packs.push_back(fixtures::BuildDat({{"m", "wmb", fixtures::WriteWmb(model).bytes, false},
                                            {"m", "wtb", bank.bytes, false},
                                            {"m", "clp", clp, false},
                                            {"w0", "clw", winds[0], false},
                                            {"w1", "clw", winds[1], false}}));
        g->ownPack.Set(packs.back().data(), static_cast<std::uint32_t>(packs.back().size()));
        // The role must be set before Init and LoadCloth, which run in that order.
        g->spawnWordA = c.role;
        ASSERT_EQ(g->Init(), 1);
        ASSERT_EQ(g->LoadCloth(), 1);
        EXPECT_EQ(g->Cloth()->GetPointCount(), 3) << c.role;
        EXPECT_EQ(g->Cloth()->GetWindCount(), c.winds) << c.role;
        // Runs for role 2 as well, so the update must also cope with a cloth that has no wind.
        g->UpdateCloth();
    }
}

} // namespace
