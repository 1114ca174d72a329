// The static set pieces on small models: gm015e's collision by variant, its
// looping motion picked by variant and its ct0001 marker following bone 0
// (made even without the motion), gm014a's first motion frame or bind pose,
// gm014b's mesh flag, and gm0173 breaking on 10 hit points.

#include "SmallGimmickWorld.h"

#include "fixtures/motion/MotWriter.h"
#include "gimmick/gm01/gm0144.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/ScrollLinkTable.h"
#include "obj/cScrollLinkObj.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Makes the set pieces on the small three-bone model and checks what Init, CreateChildren and a
// few frames leave on their meshes, bones and markers. Motion supplies tiny motions that hold bone
// 1 at a chosen x, so the bone's position tells which motion was applied. Pieces whose variant
// matters are made without Init, given the variant and only then initialised.
struct Gm0144Test : SmallGimmickTest {
    // Bone 1's x held at `x` for a few frames.
    static fixtures::DatMember Motion(float x)
    {
        fixtures::MotSpec mot;
        mot.frameCount = 4;
        // One value per frame, all equal, so the bone reads the same x at whatever frame the
        // motion stands.
        mot.curves.push_back(fixtures::MotFloatCurve(1, 0, std::vector<float>(4, x)));
        return {"m", "mot", fixtures::WriteMot(mot), false};
    }
};

TEST_F(Gm0144Test, OnlyVariantFifteenHasItsCollisionOn)
{
    for (int v : {0, 9, 14, 15, 16}) {
        auto* g = MakeSmall<gm015e>(gm015e::kId, "other", false);
        ASSERT_NE(g, nullptr);
        // Set between making and Init, because Init decides from the variant whether the collision
        // is on. 14 and 16 check both neighbours of 15.
        g->variant = v;
        ASSERT_EQ(g->Init(), 1);
        ASSERT_NE(g->GetHitMesh(), nullptr);
        EXPECT_EQ(g->GetHitMesh()->TestFlags(cRoomObj::kMeshDisabled), v != 15) << v;
        EXPECT_TRUE(g->GetHitMesh()->TestFlags(gm015e::kChainFlag));
    }
}

TEST_F(Gm0144Test, VariantTwelvePlaysTheThirdMotionAndMakesItsMarkerEvenWithoutIt)
{
    // Variant 12 on three motions; 13 and 14 (markers of their own numbers) on too few.
    const struct {
        int variant, motions;
        float x;
    } cases[] = {{12, 3, 30.0f}, {13, 3, 1.0f}, {14, 2, 1.0f}};
    // The motions hold x at 10, 20 and 30 in turn, so 30 proves the third one plays. An x of 1 is
    // the bind pose, which means no motion was applied.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.motions);
        std::vector<fixtures::DatMember> extra;
        for (int i = 0; i < c.motions; ++i)
            extra.push_back(Motion(10.0f * static_cast<float>(i + 1)));
        auto* g = MakeSmall<gm015e>(gm015e::kId, "other", false, extra);
        ASSERT_NE(g, nullptr);
        g->variant = c.variant;
        ASSERT_EQ(g->Init(), 1);
        // The marker is made in this step, not in Init, so the test has to call it before it looks
        // for one.
        g->CreateChildren();
        auto* m = dynamic_cast<cScrollLinkObj*>(g->marker.Get());
        ASSERT_NE(m, nullptr) << "the marker is made";
        EXPECT_EQ(m->GetLinkKey(), c.variant);
        EXPECT_EQ(ScrollLinkTable::Find(c.variant), m);
        // The marker keeps the address of the bone's matrix, not a copy, which is why Release has
        // to clear it: the marker is still there when the piece has let go.
        EXPECT_EQ(m->Followed(), &g->GetBone(0)->world);
        for (int f = 0; f < 3; ++f)
            Frame(*g);
        EXPECT_NEAR(g->GetBone(1)->translation.x, c.x, 1e-4f) << "the third motion, or still";
        g->Release();
        EXPECT_EQ(g->marker.Get(), nullptr);
        EXPECT_EQ(m->Followed(), nullptr) << "let go before the piece goes";
    }
}

TEST_F(Gm0144Test, ThePoseIsTheFirstMotionsFirstFrameOrTheBindPose)
{
    // Two frames are run to show that the pose stays; the piece made without a motion keeps bone 1
    // at its bind x of 1.
    auto* a = MakeSmall<gm014a>(gm014a::kId, "other", true, {Motion(7.0f)});
    ASSERT_NE(a, nullptr);
    Frame(*a);
    Frame(*a);
    EXPECT_NEAR(a->GetBone(1)->translation.x, 7.0f, 1e-4f);
    auto* bare = MakeSmall<gm014a>(gm014a::kId);
    ASSERT_NE(bare, nullptr);
    Frame(*bare);
    EXPECT_NEAR(bare->GetBone(1)->translation.x, 1.0f, 1e-4f) << "the bind pose";
    auto* b = MakeSmall<gm014b>(gm014b::kId);
    ASSERT_NE(b, nullptr);
    Frame(*b);
    EXPECT_EQ(b->step, 1);
}

TEST_F(Gm0144Test, TheSmallBreakableTakesTenPointsOnItsSideTwoCapsule)
{
    auto* g = MakeSmall<gm0173>(gm0173::kIdGm0173);
    ASSERT_NE(g, nullptr);
    // Read straight after Init, before any hit could lower the points.
    EXPECT_EQ(g->hp, gm0173::kHitPoints);
    ASSERT_NE(g->Volume(), nullptr);
    EXPECT_EQ(g->Volume()->side, 2);
}

TEST_F(Gm0144Test, TheAttachedPieceFollowsItsParentAndEveryPieceWithoutAModelGivesInitZero)
{
    auto* parent = MakeSmall<gm014b>(gm014b::kId);
    auto* piece = MakeSmall<gm0166>(gm0166::kId);
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(piece->GetMesh(0)->GetFlags() & 0x10u, 0u) << "mesh flag 0x10";
    ASSERT_NE(piece->AttachToBone(parent, 0), 0);
    // With no offset of its own, the piece must end up exactly where the parent's bone is.
    piece->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    parent->Position() = D3DXVECTOR4(3.0f, 4.0f, 5.0f, 1.0f);
    // The parent's matrices are brought up to date first, since the piece takes its place from the
    // parent's bone during its own frame.
    parent->UpdateMatrices();
    Frame(*piece);
    EXPECT_NEAR(piece->Root().world._41, 3.0f, 1e-4f);
    EXPECT_NEAR(piece->Root().world._43, 5.0f, 1e-4f);

    // A piece that could not be made gives -1, so it cannot pass for one whose Init answered 0.
    const auto bare = [](auto* g) { return g != nullptr ? g->Init() : -1; };
    EXPECT_EQ(bare(Make<gm0144>(gm0144::kId)), 0);
    EXPECT_EQ(bare(Make<gm014a>(gm014a::kId)), 0);
    EXPECT_EQ(bare(Make<gm014b>(gm014b::kId)), 0);
    EXPECT_EQ(bare(Make<gm015e>(gm015e::kId)), 0);
    EXPECT_EQ(bare(Make<gm0166>(gm0166::kId)), 0);
    EXPECT_EQ(bare(Make<gm0173>(gm0173::kIdGm0173)), 0);
}

} // namespace
