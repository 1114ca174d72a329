// The cloth pair es0003/es000a: event 76's lit meshes by the cut, the
// child's cloths reset with the parent's by EventHide, the child disabled
// before its parent, and the parent's release retiring its child.

#include "ScenePropFixture.h"

#include "model/cCloth.h"
#include "prop/scene/SceneClothPair.h"

namespace sceneprop_test {

namespace {

struct ClothPairTest : ScenePropFixture {
    es0003* parent = nullptr;
    es000a* child = nullptr;
    void SetUp() override
    {
        ScenePropFixture::SetUp();
        parent = MakeReady<es0003>(es0003::kId, 10);
        child = MakeReady<es000a>(es000a::kId, 4);
        ASSERT_NE(parent, nullptr);
        ASSERT_NE(child, nullptr);
        parent->TakeChild(child);
    }
    bool Lit(int mesh) const { return (parent->GetMesh(mesh)->GetFlags() & 0x2000) != 0; }
};

} // namespace

TEST_F(ClothPairTest, EventSeventySixLightsMeshesSixAndSevenForCutsSeventyNineToEightyOne)
{
    EXPECT_EQ(parent->Child(), child);
    const struct {
        bool kind0;
        int event, cut;
        bool lit;
    } cases[] = {{true, 76, 79, true}, {true, 76, 78, false}, {true, 76, 81, true}, {true, 76, 82, false},
                 {true, 76, 80, true}, {true, 75, 0, true},   {false, 76, 10, true}, {true, 76, 0, false},
                 {false, 0, 0, false}};
    // Another event and a frame outside kind-0 events leave the flags as
    // they were.
    for (const auto& c : cases) {
        parent->UpdateEventMeshes(c.kind0, c.event, c.cut);
        EXPECT_EQ(Lit(6), c.lit) << c.event << " " << c.cut;
        EXPECT_EQ(Lit(7), c.lit) << c.event << " " << c.cut;
        EXPECT_FALSE(Lit(5));
    }
    // Flag 0x20 mirrored into 0x800000 during kind-0 events.
    parent->GetMesh(6)->SetFlags(0x20, 1);
    parent->UpdateEventMeshes(true, 1, 0);
    EXPECT_NE(parent->GetMesh(6)->GetFlags() & 0x800000, 0u);
    parent->GetMesh(6)->SetFlags(0x20, 0);
    parent->UpdateEventMeshes(true, 1, 0);
    EXPECT_EQ(parent->GetMesh(6)->GetFlags() & 0x800000, 0u);
}

TEST_F(ClothPairTest, EventHideResetsTheChildsClothsAndItsOwnAndDisableReachesTheChildFirst)
{
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(parent->Cloth(i), nullptr);
        ASSERT_NE(child->Cloth(i), nullptr);
        parent->Cloth(i)->resetRequest = 0;
        child->Cloth(i)->resetRequest = 0;
    }
    parent->EventHide();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parent->Cloth(i)->resetRequest, 1) << i;
        EXPECT_EQ(child->Cloth(i)->resetRequest, 1) << i;
    }
    parent->Disable();
    EXPECT_NE(child->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_NE(parent->flags.load() & cObj::kFlagDisabled, 0u);
    parent->Enable();
    EXPECT_EQ(child->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_EQ(parent->flags.load() & cObj::kFlagDisabled, 0u);
    // The mesh switches reach the child.
    parent->SetMeshFlag20(0);
    EXPECT_EQ(child->GetMesh(0)->GetFlags() & 0x20, 0u);
    parent->SetMeshFlag20(1);
    EXPECT_NE(child->GetMesh(0)->GetFlags() & 0x20, 0u);
    parent->Release();
    EXPECT_TRUE(child->IsRetired());
    EXPECT_EQ(parent->Child(), nullptr);
    parent->EventHide();
}

} // namespace sceneprop_test
