// The figure mix-in and its shared operations on a fixture figure: the
// motion step's drift, the cloth pushes after creation, bone-driven meshes,
// mesh switches passed to the children and the release of the children.

#include "model/ModelFixture.h"

#include "event/figure/FigureOps.h"
#include "event/figure/cFigureObj.h"
#include "fixtures/motion/MotWriter.h"
#include "model/MotFile.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFactoryTable.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr std::uint32_t kFigureId = 0x80020;
constexpr std::uint32_t kChildId = 0x80021;
constexpr std::uint32_t kMissingId = 0x80022; // its Init fails

// Empty until SetUp writes the model into it. The figure's Init reads these bytes, so they must be
// there before the object is created.
fixtures::WmbImage gFigureWmb;
fixtures::WtbWriter gFigureWtb = model_test::TextureBank({0});

// Three meshes over bones 2, 3 and 4.
fixtures::WmbModel FigureModel()
{
    fixtures::WmbModel m = model_test::BoneChainModel({2, 3, 4}, 1);
    // The mesh is copied out before the list is replaced by three copies of it. The tests address
    // the copies by index 0 to 2, and each is paired with one of the bones 2 to 4.
    fixtures::WmbMesh mesh = m.meshes[0];
    m.meshes = {mesh, mesh, mesh};
    m.meshes[1].name = "second";
    m.meshes[2].name = "third";
    return m;
}

class cChildProbe : public cGameObj {
public:
    int Init() override { return objId == kMissingId ? 0 : 1; }
    void SetMeshFlag10(int on) override { flag10 = on; }
    // Stays at -1 until the switch is passed on, so a child that was never called differs from one
    // that was told 0.
    int flag10 = -1;
};

class cTestFigure : public cFigureObj<cCatalogueObj<cGameObj>> {
public:
    using cFigureObj<cCatalogueObj<cGameObj>>::cFigureObj;
    int Init() override
    {
        // The context is set before LoadModel is called; the looks tests prepare their actor in
        // the same order.
        buildContext = &ObjManager::BuildContext();
        return LoadModel(gFigureWmb.bytes.data(), gFigureWmb.bytes.size(), gFigureWtb.bytes.data(),
                         gFigureWtb.bytes.size());
    }
    void CreateChildren() override
    {
        CreateChild(0, kChildId, -1);
        // This child's Init returns 0, which leaves slot 1 null between two live children. Any
        // loop over the children has to step over the gap and still reach slot 2.
        CreateChild(1, kMissingId, -1);
        CreateChild(2, kChildId, 2);
    }
    // The update is the motion step alone, so the drift test sees no other change of the position.
    void Update() override { StepFigureMotion(*this); }
};

cObj* MakeFigure(cObjHeap& heap) { return ObjClassMakeAs<cTestFigure>(&heap, ObjClasses::id1000, nullptr); }
cObj* MakeChild(cObjHeap& heap) { return ObjNew<cChildProbe>(heap.GetHeap()); }
// The failing id has a valid row and the same maker as the good child, so its creation fails in
// Init and not in the table lookup.
const ObjFactoryRow kFigureRows[] = {{kFigureId, MakeFigure, 1}, {kChildId, MakeChild, 1}, {kMissingId, MakeChild, 1}};

class FigureTest : public ::testing::Test {
protected:
    model_test::cModelEnvironment env;
    cTestFigure* figure = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        gFigureWmb = fixtures::WriteWmb(FigureModel());
        // Create finds the ids through these rows, so they are set first. The table is global
        // state, which is why TearDown takes it out again for the tests that follow.
        ObjFactorySetExtraRows(kFigureRows, std::size(kFigureRows));
        figure = static_cast<cTestFigure*>(ObjManager::Create(kFigureId, nullptr, ObjManager::kCategoryAsTable));
        ASSERT_NE(figure, nullptr);
    }
    void TearDown() override { ObjFactorySetExtraRows(nullptr, 0); }
};

TEST_F(FigureTest, TheMotionStepDrawsTheFigureTowardTheOriginAndLeavesTheOriginAlone)
{
    figure->Position() = D3DXVECTOR4(100.0f, -50.0f, 20.0f, 1.0f);
    // One step multiplies all four components by 0.99999, w included: x goes from 100 to 99.999
    // and w from 1 to 0.99999.
    figure->Update();
    EXPECT_FLOAT_EQ(figure->Position().x, 100.0f * 0.99999f);
    EXPECT_FLOAT_EQ(figure->Position().y, -50.0f * 0.99999f);
    EXPECT_FLOAT_EQ(figure->Position().z, 20.0f * 0.99999f);
    EXPECT_FLOAT_EQ(figure->Position().w, 0.99999f);
    // With the step above these make 100 steps, and 100 * 0.99999^100 is about 99.9. The tolerance
    // takes up the float rounding gathered over the steps.
    for (int i = 0; i < 99; ++i)
        figure->Update();
    EXPECT_NEAR(figure->Position().x, 100.0f * std::pow(0.99999, 100.0), 1e-3);

    figure->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    figure->Update();
    EXPECT_EQ(figure->Position().x, 0.0f);
    EXPECT_EQ(figure->Position().y, 0.0f);
    EXPECT_EQ(figure->Position().z, 0.0f);
}

TEST(FigureClothTest, PushesDecreaseOverTheFirstFourFramesThenStop)
{
    std::uint32_t frames = 0;
    // The push at frame n is -0.2 * (4 - n), so frame 0 gives -0.8 and frame 3 gives -0.2; from
    // frame 4 on it is 0.
    const float expected[] = {-0.8f, -0.6f, -0.4f, -0.2f, 0.0f, 0.0f, 0.0f};
    // Null cloths are allowed in the list. The push is still worked out and returned, and the
    // counter still advances.
    cCloth* none[2] = {nullptr, nullptr};
    for (float e : expected)
        EXPECT_FLOAT_EQ(SettleFigureCloth(frames, none, 2, FigureOps::kPushY), e);
    // The counter is passed by reference and goes on counting after the pushes have ended.
    EXPECT_EQ(frames, 7u);
    // Rounded once from double: the nearest float to -0.6.
    std::uint32_t second = 1;
    // Compared exactly, unlike the loop above: arithmetic done in float could land on a
    // neighbouring value that EXPECT_FLOAT_EQ would let through.
    EXPECT_EQ(SettleFigureCloth(second, none, 0, FigureOps::kPushZ), static_cast<float>(-0.6));
}

TEST_F(FigureTest, BoneDrivenMeshesFadeAndHideByTheBonesDepth)
{
    struct Case {
        float z;
        float alpha;
        bool shown;
    };
    // The bone's z becomes the mesh's alpha. Values close to either end become exactly 1 or 0, and
    // at alpha 0 the mesh is also no longer shown.
    const Case cases[] = {{0.995f, 1.0f, true}, {0.005f, 0.0f, false}, {0.5f, 0.5f, true}};
    // Each entry is a mesh and then a bone. The last two name mesh 7 and bone 99, which the figure
    // lacks, and must be skipped; {0, 99} must also leave mesh 0 as the first entry set it.
    const FigureOps::BoneDrivenMesh table[] = {{0, 2}, {1, 3}, {2, 4}, {7, 2}, {0, 99}};
    for (int i = 0; i < 3; ++i) {
        cModelNode* bone = figure->GetBone(2 + i);
        ASSERT_NE(bone, nullptr);
        bone->translation = D3DXVECTOR4(0.25f, 0.5f, cases[i].z, 1.0f);
    }
    UpdateBoneDrivenMeshes(*figure, table, 5);
    for (int i = 0; i < 3; ++i) {
        const cMeshDrawState* s = figure->GetMesh(i)->DrawState();
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->colour[3], cases[i].alpha) << i;
        EXPECT_EQ((s->flags & cModelMesh::kShown) != 0, cases[i].shown) << i;
        // The bone's x of 0.25 comes out as 1 - 0.25 = 0.75. The y of 0.5 would read the same with
        // or without such a flip.
        EXPECT_FLOAT_EQ(s->uv1[0], 0.75f);
        EXPECT_FLOAT_EQ(s->uv1[1], 0.5f);
    }
}

TEST_F(FigureTest, MeshSwitchesReachEveryChildAndAMissingChildIsSkippedAtRelease)
{
    ASSERT_NE(figure->children[0], nullptr);
    EXPECT_EQ(figure->children[1], nullptr);
    ASSERT_NE(figure->children[2], nullptr);
    figure->SetMeshFlag10(1);
    EXPECT_EQ(static_cast<cChildProbe*>(figure->children[0])->flag10, 1);
    EXPECT_EQ(static_cast<cChildProbe*>(figure->children[2])->flag10, 1);
    // The switch acts on the figure's own meshes as well as on the children.
    EXPECT_NE(figure->GetMesh(0)->GetFlags() & 0x10u, 0u);

    // Retire empties the child slots, so the pointers are kept here to look at the children
    // afterwards.
    cObj* first = figure->children[0];
    cObj* third = figure->children[2];
    figure->Retire();
    for (cObj* c : figure->children)
        EXPECT_EQ(c, nullptr);
    EXPECT_TRUE(first->IsRetired());
    EXPECT_TRUE(third->IsRetired());
    EXPECT_EQ(first->IsActive(), 0);
}

} // namespace
