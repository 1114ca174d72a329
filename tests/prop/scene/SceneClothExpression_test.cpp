// The cloth and expression props of one model: es0006's cloths step at 1.0
// in slow motion, es007f keeps its default channel's scale (no refresh in
// its post-update) where es0080 refreshes from channel 3, es0001 mirrors
// flag 0x20 into 0x800000 on meshes 1, 7 and 8, and the row table.

#include "ScenePropFixture.h"

#include "prop/scene/SceneClothExpressionProps.h"

namespace sceneprop_test {

namespace {

using ClothExpressionTest = ScenePropFixture;

} // namespace

// The three props share a base class but treat timeScale differently. es0006 ignores it for its
// cloths, es007f uses the value it already has, and es0080 overwrites it in PostUpdate.
TEST_F(ClothExpressionTest, Es0006StepsAtOneAndEs007fKeepsItsDefaultScale)
{
    auto* e6 = MakeReady<es0006>(es0006::kId, 24);
    auto* e7f = MakeReady<cClothExpressionProp>(0xb007f, 4);
    auto* e80 = MakeReady<cClothExpressionProp>(0xb0080, 4);
    ASSERT_TRUE(e6 != nullptr && e7f != nullptr && e80 != nullptr);
    // 0.25 serves as a marker: where it is still there after PostUpdate, no refresh took place.
    for (cClothExpressionProp* p : {static_cast<cClothExpressionProp*>(e6), e7f, e80})
        p->timeScale = 0.25f;
    EXPECT_EQ(e6->ClothScale(), 1.0f) << "slow motion leaves es0006's cloths at 1.0";
    e7f->PostUpdate();
    e80->PostUpdate();
    EXPECT_EQ(e7f->timeScale, 0.25f) << "es007f's post-update does not refresh";
    EXPECT_EQ(e7f->ClothScale(), 0.25f);
    // Compared with the handle's own scale rather than a fixed number, so the check does not
    // depend on what the channel holds.
    EXPECT_EQ(e80->timeScale, e80->timeScaleHandle.GetScale()) << "es0080 refreshes from its channel";
    // es0006's own mesh set-up.
    const auto shown = [&](int m) { return (e6->GetMesh(m)->GetFlags() & cModelMesh::kShown) != 0; };
    for (int m : {1, 2, 6, 7, 14, 19, 20})
        EXPECT_FALSE(shown(m)) << m;
    for (int m : {3, 4, 5, 13})
        EXPECT_TRUE(shown(m)) << m;
    EXPECT_NE(e6->GetMesh(8)->GetFlags() & 0x2000000, 0u);
}

TEST_F(ClothExpressionTest, Es0001MirrorsTheMarkFlagOnItsThreeMeshesAndTheRowsAreDistinct)
{
    auto* p = MakeReady<es0001>(0xb0001, 10);
    ASSERT_NE(p, nullptr);
    // On first, then off, so the mirror has to clear 0x800000 as well as set it. Mesh 2 gets the
    // same 0x20 as a control and must never show the mirrored flag.
    for (int on : {1, 0}) {
        for (int m : {1, 7, 8, 2})
            p->GetMesh(m)->SetFlags(0x20, on);
        p->PostUpdate();
        for (int m : {1, 7, 8})
            EXPECT_EQ((p->GetMesh(m)->GetFlags() & 0x800000) != 0, on == 1) << m;
        EXPECT_EQ(p->GetMesh(2)->GetFlags() & 0x800000, 0u) << "only meshes 1, 7 and 8";
    }
    for (const cClothExpressionRow& r : kClothExpressionRows) {
        // Comparing addresses also catches a repeated id: the lookup can return only one of the
        // two rows, so the other fails.
        EXPECT_EQ(FindClothExpressionRow(r.id), &r);
        EXPECT_GE(r.cloths, 1);
        EXPECT_LE(r.cloths, 8);
    }
    EXPECT_EQ(FindClothExpressionRow(0xb0006), nullptr) << "es0006 sets itself up";
}

TEST_F(ClothExpressionTest, Es0090LightsOnlyInEventFortyEightAndKeepsItsFlagsOutsideKindZero)
{
    auto* p = MakeReady<es0090>(es0090::kId, 4);
    ASSERT_NE(p, nullptr);
    const auto lit = [&] { return (p->GetMesh(2)->GetFlags() & 0x2000) != 0; };
    // The order matters, as each case starts from the flags the one before left. Event 12 outside
    // kind 0 keeps the light of the first case, event 12 in kind 0 clears it, and event 48 outside
    // kind 0 cannot bring it back.
    const struct {
        bool kind0;
        int event;
        bool lit;
    } cases[] = {{true, 48, true}, {false, 12, true}, {true, 12, false}, {false, 48, false}, {true, 48, true}};
    for (const auto& c : cases) {
        p->UpdateEventMeshes(c.kind0, c.event);
        EXPECT_EQ(lit(), c.lit) << c.kind0 << " " << c.event;
    }
}

} // namespace sceneprop_test
