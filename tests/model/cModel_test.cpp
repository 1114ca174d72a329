/*
 * Builds small model files in memory, sets a model up from them and checks bones, matrices,
 * meshes, level of detail and draw batches against values that can be worked out by hand. A test
 * takes a description from one of the two builders, changes the part it is about and passes it to
 * the fixture, which writes it to bytes and runs Setup with a shared three-texture bank. Meshes
 * and bone nodes come from global pools, so the fixture releases the model after each test and
 * expects both pools empty. A test that sets its model up again releases it first. Where signed
 * zeros or NaN matter, matrices and colours are compared by their bytes.
 */
#include "model/ModelFixture.h"

#include "model/cMeshCtrl.h"
#include "model/cModel.h"
#include "model/cModelBuildContext.h"
#include "model/cModelMesh.h"
#include "model/node/BoneNodePool.h"
#include "render/shader/cModelShaderLib.h"
#include "render/shader/cModelShaderVariant.h"
#include "fixtures/ByteWriter.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

using fixtures::WmbBatch;
using fixtures::WmbBone;
using fixtures::WmbMesh;
using fixtures::WmbModel;

namespace {

// Returns a description without bones: one material, number 0, and the asked number of meshes
// named mesh0, mesh1 and so on. The meshes keep the batches a new WmbMesh comes with, which
// callers then edit in place.
WmbModel PlainModel(int meshes = 1)
{
    WmbModel m;
    // The call also fills in uvSets through the pointer, so the flags and the number of UV sets
    // agree.
    m.flags = fixtures::WmbFlagsFor(0, false, &m.uvSets);
    m.materials = {fixtures::WmbMaterial{0, {0}, {}}};
    // Drops any mesh a new description already holds, so that the count is exactly the argument.
    m.meshes.clear();
    for (int i = 0; i < meshes; ++i) {
        WmbMesh mesh;
        mesh.name = "mesh" + std::to_string(i);
        mesh.boundsKind = 1;
        mesh.radius = 1.0f;
        // A box from -1 to 1 on each axis has its corner sqrt(3) from the centre, while the radius
        // above is 1, so a test can tell which of the two a result came from.
        mesh.boxMax[0] = mesh.boxMax[1] = mesh.boxMax[2] = 1.0f;
        mesh.boxMin[0] = mesh.boxMin[1] = mesh.boxMin[2] = -1.0f;
        m.meshes.push_back(mesh);
    }
    return m;
}

// Bones with ids 0, 2, 5 in a chain (0 the top), every batch naming them.
WmbModel ChainModel()
{
    WmbModel m = PlainModel();
    const int ids[] = {0, 2, 5};
    for (int i = 0; i < 3; ++i) {
        WmbBone b;
        b.id = ids[i];
        // The parent is a position in the bone list and not an id: -1, 0, 1 for the three bones,
        // with -1 marking the top.
        b.parent = i - 1;
        b.relative[0] = 1.0f;
        // The absolute x is the sum of the relative steps of 1 down the chain: 1, 2, 3. Tests rely
        // on this for bind positions and inverse binds.
        b.absolute[0] = static_cast<float>(i + 1);
        m.bones.push_back(b);
    }
    for (WmbMesh& mesh : m.meshes)
        for (WmbBatch& batch : mesh.batches) {
            batch.hasBones = true;
            // These are positions in the bone list, not ids; ids 1, 3 and 4 do not exist in this
            // chain.
            batch.bones = {0, 1, 2};
        }
    return m;
}

// Members are built in the order declared and destroyed in reverse, so the environment is up
// before the model exists and outlives it.
struct cModelTest : ::testing::Test {
    model_test::cModelEnvironment env;
    // Texture 0 has no flag, texture 1 has flag A and texture 2 has flag B. The batch grouping
    // test depends on this order.
    fixtures::WtbWriter bank = model_test::TextureBank({0, kWtbFlagA, kWtbFlagB});
    // Held by the fixture so that the file's bytes outlive SetupModel and stay in place while the
    // test uses the model.
    fixtures::WmbImage image;
    cModel model;

    // A fatal failure here makes gtest skip the test body, so no test runs on a half-made
    // environment.
    void SetUp() override { ASSERT_TRUE(env.ready); }
    void TearDown() override
    {
        // The model's destructor runs after TearDown, so without this call the pools would still
        // hold its meshes and bones when they are counted. It also runs after tests whose setup
        // failed on purpose, which checks that a failed build gives everything back.
        model.Release();
        EXPECT_EQ(ObjManager::MeshPool().GetUsedCount(), 0u);
        EXPECT_EQ(ObjManager::NodePool().GetUsedCount(), 0u);
    }
    // Writes the description to bytes and builds the model from them, returning what Setup
    // returns: 1 when built, 0 when refused. Writing replaces the previous bytes, so call Release
    // before a second use in one test.
    int SetupModel(const WmbModel& m)
    {
        image = fixtures::WriteWmb(m);
        return model.Setup(image.bytes.data(), image.bytes.size(), bank.bytes.data(), bank.bytes.size(),
                           ObjManager::BuildContext());
    }
};

} // namespace

TEST_F(cModelTest, ModelWithoutBones)
{
    ASSERT_EQ(SetupModel(PlainModel(2)), 1);
    EXPECT_EQ(model.GetBoneCount(), 0);
    // Without bones there is still a matrix array to read, but no inverse binds, and the root
    // stands in as the centre node.
    EXPECT_NE(model.GetBoneMatrices(), nullptr);
    EXPECT_EQ(model.GetInverseBinds(), nullptr);
    EXPECT_EQ(model.GetCenterNode(), &model.Root());
    // With no bones to build, building them counts as success and not as a failure.
    EXPECT_EQ(model.BuildBones(ObjManager::BuildContext()), 1);
    EXPECT_EQ(model.GetMeshCount(), 2);
    EXPECT_EQ(ObjManager::MeshPool().GetUsedCount(), 2u);
    EXPECT_EQ(model.GetMesh(0)->GetNext(), model.GetMesh(1));
    EXPECT_EQ(model.GetMesh(2), nullptr);
    EXPECT_EQ(model.FindMesh("mesh1"), model.GetMesh(1));
    // This lookup matches part of a name: "sh0" is found inside "mesh0".
    EXPECT_EQ(model.HasMeshNamed("sh0"), 1);
    // sqrt(1 + 1 + 1), the distance to the box corner, and not the mesh radius of 1.
    EXPECT_FLOAT_EQ(model.GetRadius(), std::sqrt(3.0f));
    const std::uint32_t f = model.GetMesh(0)->GetFlags();
    EXPECT_EQ(f & (cModelMesh::kShown | cModelMesh::kBuilt), cModelMesh::kShown | cModelMesh::kBuilt);
}

// Ids 0, 2, 5 sit at indices 0, 1, 2, so a lookup by id and one by index give different bones for
// the same number. Ids in a gap or past the last give null, and -1 names the root.
TEST_F(cModelTest, BoneIdsWithGaps)
{
    ASSERT_EQ(SetupModel(ChainModel()), 1);
    ASSERT_EQ(model.GetBoneCount(), 3);
    EXPECT_EQ(model.GetBoneIdAt(1), 2);
    EXPECT_EQ(model.GetBone(2), model.GetBoneAt(1));
    EXPECT_EQ(model.GetBone(1), nullptr);
    EXPECT_EQ(model.GetBone(4000), nullptr);
    EXPECT_EQ(model.GetBone(-1), &model.Root());
    EXPECT_EQ(model.GetLastBoneId(), 5);
    EXPECT_EQ(model.GetBoneAt(2)->parent, model.GetBoneAt(1));
    EXPECT_EQ(model.GetBoneAt(0)->parent, &model.Root());
    // The root heads the linked list of nodes, so a walk along next goes from it to the first
    // bone.
    EXPECT_EQ(model.Root().next, model.GetBoneAt(0));
    // Bind pose and inverse binds.
    D3DXVECTOR4 p;
    model.GetBindPosition(&p, 5);
    EXPECT_FLOAT_EQ(p.x, 3.0f);
    D3DXMATRIX inv;
    model.GetInverseBindMatrix(&inv, 2);
    // Bone id 2 binds at x = 2, so its inverse bind moves by -2.
    EXPECT_FLOAT_EQ(inv._41, -2.0f);
    D3DXMATRIX untouched;
    D3DXMatrixIdentity(&untouched);
    // Id 3 lies in a gap: the output matrix is left as the caller had it, here the identity, so
    // callers must initialise it.
    model.GetInverseBindMatrix(&untouched, 3);
    EXPECT_FLOAT_EQ(untouched._41, 0.0f);
    EXPECT_EQ(model.GetDepthKeyNode(), &model.Root());
    // The centre node is bone 0; the bounds are relative to it.
    EXPECT_EQ(model.GetCenterNode(), model.GetBoneAt(0));
    const float centre = model.GetBoundsCentre().x;
    model.SetCenterBone(-1);
    EXPECT_EQ(model.GetCenterNode(), &model.Root());
    // Bone 0 binds at x = 1. The same point measured from the root therefore has an x one greater
    // than when measured from that bone.
    EXPECT_FLOAT_EQ(model.GetBoundsCentre().x, centre + 1.0f);
}

// The skeleton alone: the bones in their chain without a mesh or a texture
// bank, posed by UpdateMatrices, and given back to the pool on release; a
// bad file builds nothing.
TEST_F(cModelTest, TheSkeletonAloneGivesBonesToPoseAndRead)
{
    image = fixtures::WriteWmb(ChainModel());
    ASSERT_EQ(model.SetupSkeleton(image.bytes.data(), image.bytes.size(), ObjManager::BuildContext()), 1);
    ASSERT_EQ(model.GetBoneCount(), 3);
    EXPECT_EQ(model.GetMeshCount(), 0);
    EXPECT_EQ(ObjManager::NodePool().GetUsedCount(), 3u);
    EXPECT_EQ(model.GetBone(5)->parent, model.GetBone(2));
    EXPECT_EQ(model.GetCenterNode(), model.GetBoneAt(0));
    // The root's offset shows that posing starts at the root and not at bone 0: 10 + 1 + 1 + 1 =
    // 13.
    model.Root().translation = D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f);
    model.UpdateMatrices();
    EXPECT_FLOAT_EQ(model.GetBone(5)->world._41, 13.0f) << "three relative steps of 1 from the root";
    model.Release();
    EXPECT_EQ(ObjManager::NodePool().GetUsedCount(), 0u);
    const std::uint8_t junk[8] = {};
    EXPECT_EQ(model.SetupSkeleton(junk, sizeof junk, ObjManager::BuildContext()), 0);
    EXPECT_EQ(model.GetBoneCount(), 0);
}

// Marks only the top bone and expects one walk to carry the change to the end of the chain, since
// a recomputed parent makes its child recompute too. The marks stay until ClearBoneDirty takes
// them away.
TEST_F(cModelTest, DirtyTopOfChainRecomputesTheChainInOneCall)
{
    ASSERT_EQ(SetupModel(ChainModel()), 1);
    model.UpdateMatrices();
    cModelNode* top = model.GetBoneAt(0);
    top->translation.y = 5.0f;
    // The local is brought up to date by hand before the mark, so the walk has the new y of 5 to
    // pass down.
    top->UpdateLocal();
    top->flags |= cModelNode::kDirty;
    model.UpdateDirtyBones();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(model.GetBoneAt(i)->world._42, 5.0f) << i;
        EXPECT_NE(model.GetBoneAt(i)->flags & cModelNode::kRecomputed, 0u) << i;
    }
    // The mark travels downwards only: the root above the dirty bone is not touched.
    EXPECT_EQ(model.Root().flags & cModelNode::kRecomputed, 0u);
    model.ClearBoneDirty();
    EXPECT_EQ(top->flags & (cModelNode::kDirty | cModelNode::kRecomputed), 0u);
    // Previous-matrix copies only when asked.
    model.SavePrevMatrices();
    // The world's y is already 5 here, so a 0 shows that the first save copied nothing.
    EXPECT_FLOAT_EQ(top->previousWorld._42, 0.0f);
    model.SetKeepPrevious(1);
    model.SavePrevMatrices();
    EXPECT_FLOAT_EQ(model.GetBoneAt(2)->previousWorld._42, 5.0f);
    EXPECT_EQ(model.UpdateBoneMatrices(), 1);
    EXPECT_FLOAT_EQ(model.GetBoneMatrices()[2]._41, 0.0f); // world x 3, inverse bind -3
}

// A marked holder node (the root's parent) or none: the walk redoes what it
// reaches and, with nothing marked anywhere, leaves every world as it is.
TEST_F(cModelTest, DirtyWalkStartsFromARecomputedHolderNodeAndSkipsAnUnmarkedModel)
{
    ASSERT_EQ(SetupModel(ChainModel()), 1);
    // Lives on this function's stack, while the model is released later in TearDown. The root's
    // parent link must be cleared before the body ends or it would dangle.
    cModelNode holder;
    holder.world._42 = 3.0f;
    model.Root().parent = &holder;
    model.UpdateMatrices();
    // 42 is a value the pose cannot give, so a world that still holds it was not rewritten.
    for (int i = 0; i < 3; ++i)
        model.GetBoneAt(i)->world._42 = 42.0f;
    model.Root().world._42 = 42.0f;
    model.UpdateDirtyBones();
    EXPECT_EQ(model.Root().world._42, 42.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(model.GetBoneAt(i)->world._42, 42.0f) << i;
    holder.flags |= cModelNode::kRecomputed;
    model.UpdateDirtyBones();
    // The holder's y of 3 reaches every node unchanged because the root and the bones add nothing
    // along y.
    EXPECT_FLOAT_EQ(model.Root().world._42, 3.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(model.GetBoneAt(i)->world._42, 3.0f) << i;
        EXPECT_NE(model.GetBoneAt(i)->flags & cModelNode::kRecomputed, 0u) << i;
    }
    model.Root().parent = nullptr;
}

// The walk without the scan: each way a mark reaches the bones after a
// clean scan (a walk left behind, the flag setter, a marked root, a
// recomputed holder node) still recomputes the chain; with none it skips.
TEST_F(cModelTest, TheMarkedWalkRunsWheneverTheFullOneWould)
{
    // UpdateMarkedBones may skip its work after a clean scan, so each case first brings the model
    // to that state, adds one kind of mark and then checks both the return value and which bones
    // were rewritten.
    ASSERT_EQ(SetupModel(ChainModel()), 1);
    cModelNode holder;
    model.Root().parent = &holder;
    model.UpdateMatrices();
    struct cCase {
        const char* what;
        void (*mark)(cModel&, cModelNode&);
        // What UpdateMarkedBones must return: 1 when it walked, 0 when it skipped.
        int walks;
        // The bones of the chain the walk redoes (a bone recomputed before
        // and not cleared is left).
        int redone;
    };
    const cCase cases[] = {
        {"nothing marked", [](cModel&, cModelNode&) {}, 0, 0},
        {"a walk not cleared",
         [](cModel& m, cModelNode&) {
             // The first walk recomputes all three bones and leaves their marks. On the second,
             // bone 0 is still dirty and is redone, while bones 1 and 2 count as already
             // recomputed and are left, hence one bone redone.
             m.GetBoneAt(0)->flags |= cModelNode::kDirty;
             m.UpdateDirtyBones();
         },
         1, 1},
        {"the flag setter", [](cModel& m, cModelNode&) { m.SetAllBoneFlags(cModelNode::kDirty); }, 1, 3},
        {"a dirty root", [](cModel& m, cModelNode&) { m.Root().flags |= cModelNode::kDirty; }, 1, 3},
        {"a recomputed holder node", [](cModel&, cModelNode& h) { h.flags |= cModelNode::kRecomputed; }, 1, 3},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The holder is cleared first, because a recomputed holder alone would make the scan below
        // walk again.
        holder.flags = 0;
        model.ClearBoneDirty();
        // A return of 0 shows the scan was clean. After the case with a dirty root, this also
        // needs ClearBoneDirty to have cleared the root and not just the bones.
        EXPECT_EQ(model.UpdateDirtyBones(), 0);
        c.mark(model, holder);
        // The holder's y runs from 1 to 5 over the five cases, so a bone that is redone cannot
        // land on 42 by chance.
        holder.world._42 += 1.0f;
        for (int i = 0; i < 3; ++i)
            model.GetBoneAt(i)->world._42 = 42.0f;
        EXPECT_EQ(model.UpdateMarkedBones(), c.walks);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(model.GetBoneAt(i)->world._42 != 42.0f, i < c.redone) << i;
    }
    // The holder is about to go out of scope, before TearDown releases the model.
    model.Root().parent = nullptr;
}

// Rebuilt after each change of the rotation, set or turned, the inverse is
// bit for bit the inverse of the rotation as it stands.
TEST_F(cModelTest, InverseRotationFollowsEveryRotationBitForBit)
{
    ASSERT_EQ(SetupModel(ChainModel()), 1);
    const float nan = std::nanf("");
    struct cStep {
        const char* what;
        bool turn; // UpdateRotationMatrix by the angles, else SetRotationMatrix
        D3DXVECTOR3 angles;
    };
    // The steps run in order on one model, so each starts from the rotation the last one left. +0
    // and -0 are equal as floats but differ in their bits, and NaN differs from itself as a float
    // though its bits repeat, so a kept inverse has to be judged by bits.
    const cStep steps[] = {
        {"turned", true, {0.0f, 0.5f, 0.0f}},
        {"turned again", true, {0.2f, 0.0f, -0.1f}},
        {"set", false, {0.3f, 0.1f, 0.0f}},
        {"set the same", false, {0.3f, 0.1f, 0.0f}},
        {"set back", false, {0.0f, 0.0f, 0.0f}},
        {"set -0", false, {-0.0f, 0.0f, 0.0f}},
        {"set NaN", false, {nan, 0.0f, 0.0f}},
        {"set NaN again", false, {nan, 0.0f, 0.0f}},
        {"set finite", false, {0.3f, 0.1f, 0.0f}},
        {"turned by nothing", true, {0.0f, 0.0f, 0.0f}},
    };
    for (const cStep& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.turn) {
            model.Root().rotation = D3DXVECTOR4(s.angles.x, s.angles.y, s.angles.z, 1.0f);
            // Turning needs no separate rebuild here: the inverse must be current when this
            // returns. After SetRotationMatrix the test asks for the rebuild itself.
            model.UpdateRotationMatrix();
        } else {
            D3DXMATRIX m;
            MatrixRotationEuler(&m, s.angles, 5);
            // A translation in the matrix makes its inverse differ from its transpose, so
            // transposing would not pass.
            m._41 = 1.0f;
            model.SetRotationMatrix(m);
            model.RebuildInverseRotation();
        }
        D3DXMATRIX expected;
        MatrixInverse(&expected, model.RotationMatrix());
        // Comparing bytes lets equal NaN patterns match and tells -0 from +0; a float comparison
        // would do the opposite in both cases.
        EXPECT_EQ(std::memcmp(&expected, &model.InverseRotationMatrix(), sizeof expected), 0);
    }
}

TEST_F(cModelTest, UpdateMatricesAppliesRootRotationAndPosition)
{
    ASSERT_EQ(SetupModel(ChainModel()), 1);
    model.Root().translation = D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f);
    // The y angle is a quarter turn, pi / 2.
    model.Root().rotation = D3DXVECTOR4(0.0f, 1.5707964f, 0.0f, 1.0f);
    model.UpdateRotationMatrix();
    // The angles are taken into the rotation matrix and then reset, so a second call does not
    // apply the same turn again.
    EXPECT_FLOAT_EQ(model.Root().rotation.y, 0.0f);
    model.UpdateMatrices();
    EXPECT_EQ(model.MatricesValid(), 1);
    // Bone 0 sits one unit along the root's x, turned a quarter about y.
    EXPECT_NEAR(model.GetBoneAt(0)->world._41, 10.0f, 1e-5f);
    // A quarter turn about y takes (1, 0, 0) to (0, 0, -1). With the root at x = 10 the bone ends
    // at (10, 0, -1), within float error.
    EXPECT_NEAR(model.GetBoneAt(0)->world._43, -1.0f, 1e-5f);
}

// Frames of pose changes: after each UpdateMatrices every bone's local and
// world are bit for bit what a fresh build from its parts gives, whether
// its parts moved, stayed, flipped the sign of a zero or went NaN, with and
// without scale compensation.
class cModelRebuildTest : public cModelTest, public testing::WithParamInterface<std::uint32_t> {};

// Runs the whole frame list twice, once with no bone flags and once with scale compensation on
// every bone.
INSTANTIATE_TEST_SUITE_P(BoneFlags, cModelRebuildTest, testing::Values(0u, cModelNode::kScaleCompensation));

TEST_P(cModelRebuildTest, UpdateMatricesRebuildsExactlyTheLocalsAFreshBuildGives)
{
    ASSERT_EQ(SetupModel(ChainModel()), 1);
    model.SetAllBoneFlags(GetParam());
    const float nan = std::nanf("");
    struct cFrame {
        const char* what;
        // A position in the bone list, not an id.
        int bone;
        D3DXVECTOR4 rotation, scale;
        int order;
        // Only y is set; the bone keeps its bind x of 1.
        float ty;
    };
    // The order matters: a frame changes one bone and the others keep their parts from earlier
    // frames. Repeated frames test that held parts give the same bits, and neighbours that differ
    // in one part test that the change is noticed. The +0 to -0 scale step would be missed by
    // comparing floats.
    const cFrame frames[] = {
        {"bind pose", 0, {0, 0, 0, 1}, {1, 1, 1, 0}, 5, 0.0f},
        {"bind pose again", 0, {0, 0, 0, 1}, {1, 1, 1, 0}, 5, 0.0f},
        {"top turned", 0, {0.3f, -0.2f, 0.1f, 1}, {1, 1, 1, 0}, 5, 0.0f},
        {"held", 0, {0.3f, -0.2f, 0.1f, 1}, {1, 1, 1, 0}, 5, 0.0f},
        {"moved only", 0, {0.3f, -0.2f, 0.1f, 1}, {1, 1, 1, 0}, 5, 2.0f},
        {"order changed", 0, {0.3f, -0.2f, 0.1f, 1}, {1, 1, 1, 0}, 0, 2.0f},
        {"middle scaled", 1, {0, 1.0f, 0, 1}, {2, 0.5f, 1, 0}, 5, 1.0f},
        {"scale +0", 2, {0, 0, 0.5f, 1}, {0.0f, 1, 1, 0}, 3, 0.0f},
        {"scale -0", 2, {0, 0, 0.5f, 1}, {-0.0f, 1, 1, 0}, 3, 0.0f},
        {"angle NaN", 2, {nan, 0, 0.5f, 1}, {1, 1, 1, 0}, 3, 0.0f},
        {"angle NaN held", 2, {nan, 0, 0.5f, 1}, {1, 1, 1, 0}, 3, 0.0f},
        {"angle back", 2, {0, 0, 0.5f, 1}, {1, 1, 1, 0}, 3, 0.0f},
        // One angle at a time: the others keep their sines and cosines.
        {"x alone moves", 0, {0.5f, -0.2f, 0.1f, 1}, {1, 1, 1, 0}, 0, 2.0f},
        {"y alone moves", 0, {0.5f, 0.7f, 0.1f, 1}, {1, 1, 1, 0}, 0, 2.0f},
        {"y to 0", 0, {0.5f, 0.0f, 0.1f, 1}, {1, 1, 1, 0}, 0, 2.0f},
        {"y back", 0, {0.5f, 0.7f, 0.1f, 1}, {1, 1, 1, 0}, 0, 2.0f},
        {"z to -0", 0, {0.5f, 0.7f, -0.0f, 1}, {1, 1, 1, 0}, 0, 2.0f},
        {"z back", 0, {0.5f, 0.7f, 0.1f, 1}, {1, 1, 1, 0}, 0, 2.0f},
        {"NaN beside new angles", 1, {nan, 1.0f, 0.2f, 1}, {2, 0.5f, 1, 0}, 5, 1.0f},
        {"finite again, the others held", 1, {0.4f, 1.0f, 0.2f, 1}, {2, 0.5f, 1, 0}, 5, 1.0f},
    };
    const auto same = [](const D3DXMATRIX& a, const D3DXMATRIX& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const cFrame& f : frames) {
        SCOPED_TRACE(f.what);
        cModelNode* n = model.GetBoneAt(f.bone);
        n->rotation = f.rotation;
        n->scale = f.scale;
        n->order = f.order;
        n->translation.y = f.ty;
        // Whatever game code left in a local is overwritten.
        model.GetBoneAt(0)->local._12 = 42.0f;
        model.UpdateMatrices();
        // All bones are checked, not just the changed one, because a new world at the top also
        // moves the bones below it.
        for (int i = 0; i < model.GetBoneCount(); ++i) {
            const cModelNode* bone = model.GetBoneAt(i);
            // Works on a copy so that the check does not repair the bone it is testing. The copy
            // keeps the parent link, so its world is built from the parent's world that
            // UpdateMatrices has just written.
            cModelNode fresh = *bone;
            fresh.UpdateLocal();
            fresh.UpdateWorld();
            EXPECT_TRUE(same(fresh.local, bone->local)) << "bone " << i;
            EXPECT_TRUE(same(fresh.world, bone->world)) << "bone " << i;
        }
    }
    // A locked local is left as it stands.
    cModelNode* top = model.GetBoneAt(0);
    // With the lock on, the same stray 42 that each frame above overwrote has to survive the
    // update.
    top->flags |= cModelNode::kLocalLocked;
    top->local._12 = 42.0f;
    model.UpdateMatrices();
    EXPECT_EQ(top->local._12, 42.0f);
}

TEST_F(cModelTest, SecondTextureBankFailsUntilCleared)
{
    ASSERT_EQ(SetupModel(PlainModel()), 1);
    fixtures::WtbWriter other = model_test::TextureBank({0});
    ASSERT_EQ(model.SetTextureBank(other.bytes.data(), other.bytes.size()), 1);
    // Setting a second bank after the meshes are built must reach them: each mesh's draw state
    // points to the binding the model owns.
    EXPECT_EQ(model.GetMesh(0)->DrawState()->alternateTextures, &model.GetAltTextureBankBinding());
    // While a second bank is attached another is refused, even the same one, until
    // ClearTextureBank has run.
    EXPECT_EQ(model.SetTextureBank(other.bytes.data(), other.bytes.size()), 0);
    model.ClearTextureBank();
    EXPECT_EQ(model.GetMesh(0)->DrawState()->alternateTextures, nullptr);
    EXPECT_EQ(model.SetTextureBank(other.bytes.data(), other.bytes.size()), 1);
}

TEST_F(cModelTest, MeshCtrlKeepsFifteenPerGroupAndShowsTheCurrentGroup)
{
    ASSERT_EQ(SetupModel(PlainModel(9)), 1);
    cMeshCtrl ctrl;
    // Adds the same mesh sixteen times to group 0. The group holds fifteen, so the last is
    // dropped, and repeats take up room like any other entry.
    for (int i = 0; i < 16; ++i)
        ctrl.Add(model, 0, 0);
    EXPECT_EQ(ctrl.GetCount(0), 15);
    // The nine meshes have indices 0 to 8, so 9 is one past the end and -1 lies before the start.
    ctrl.Add(model, 9, 1);
    ctrl.Add(model, -1, 1);
    cMeshCtrl groups;
    // Puts mesh g alone in group g, so the shown flags tell directly which group is current.
    for (int g = 0; g < 9; ++g)
        groups.Add(model, g, g);
    groups.Select(3);
    groups.Apply();
    for (int g = 0; g < 9; ++g)
        EXPECT_EQ(model.GetMesh(g)->GetFlags() & cModelMesh::kShown, g == 3 ? 1u : 0u) << g;
    // No group: every group hidden; a group past it is ignored.
    groups.Select(cMeshCtrl::kNoGroup);
    groups.Select(10);
    EXPECT_EQ(groups.GetCurrent(), cMeshCtrl::kNoGroup);
    groups.Apply();
    for (int g = 0; g < 9; ++g)
        EXPECT_EQ(model.GetMesh(g)->GetFlags() & cModelMesh::kShown, 0u) << g;
}

TEST_F(cModelTest, MeshWideSettersReachEveryMesh)
{
    ASSERT_EQ(SetupModel(PlainModel(2)), 1);
    struct cCase {
        const char* name;
        void (*set)(cModel&, int);
        std::uint32_t flag;
        // True where setting the value to 1 clears the bit.
        bool inverted;
    };
    const cCase cases[] = {
        {"8", [](cModel& m, int v) { m.SetMeshFlag8(v); }, 0x8, false},
        {"2", [](cModel& m, int v) { m.SetMeshFlag2(v); }, 0x2, false},
        {"10", [](cModel& m, int v) { m.SetMeshFlag10(v); }, 0x10, false},
        {"20", [](cModel& m, int v) { m.SetMeshFlag20(v); }, 0x20, false},
        {"4", [](cModel& m, int v) { m.SetMeshFlag4(v); }, 0x4, false},
        {"40", [](cModel& m, int v) { m.SetMeshFlag40(v); }, 0x40, false},
        {"1000", [](cModel& m, int v) { m.SetMeshFlag1000(v); }, 0x1000, false},
        {"2000", [](cModel& m, int v) { m.SetMeshFlag2000(v); }, 0x2000, false},
        {"8000", [](cModel& m, int v) { m.SetMeshFlag8000(v); }, 0x8000, false},
        {"10000", [](cModel& m, int v) { m.SetMeshFlag10000(v); }, 0x10000, false},
        {"20000", [](cModel& m, int v) { m.SetMeshFlag20000(v); }, 0x20000, false},
        {"80000", [](cModel& m, int v) { m.SetMeshFlag80000(v); }, 0x80000, false},
        {"100000", [](cModel& m, int v) { m.SetMeshFlag100000(v); }, 0x100000, false},
        {"200000", [](cModel& m, int v) { m.SetMeshFlag200000(v); }, 0x200000, false},
        {"800000", [](cModel& m, int v) { m.SetMeshFlag800000(v); }, 0x800000, false},
        {"2000000", [](cModel& m, int v) { m.SetMeshFlag2000000(v); }, 0x2000000, false},
        {"8000000", [](cModel& m, int v) { m.SetMeshFlag8000000(v); }, 0x8000000, false},
        {"40000", [](cModel& m, int v) { m.SetMeshFlag40000(v); }, 0x40000, false},
        {"80", [](cModel& m, int v) { m.SetMeshFlag80(v); }, 0x80, true},
        {"grouping", [](cModel& m, int v) { m.SetMeshGroupingOff(v); }, 0x400000, false},
        {"shown", [](cModel& m, int v) { v ? m.ShowAllMeshes() : m.HideAllMeshes(); }, 0x1, false},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        // 1 first, then 0, so the setter is seen to switch the bit both ways. For the inverted
        // 0x80, a value of 1 wants the bit clear: (1 != 0) != true is false.
        for (const int v : {1, 0}) {
            c.set(model, v);
            const bool want = (v != 0) != c.inverted;
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ((model.GetMesh(i)->GetFlags() & c.flag) != 0, want);
        }
    }
    // The loop above left this bit off. Turning it on again shows that it also raises a flag on
    // the model itself.
    model.SetMeshFlag40000(1);
    EXPECT_NE(model.GetModelFlags() & cModel::kModelFlagForcedTranslucent, 0u);
    EXPECT_EQ(model.GetMeshFlag40000(), 1);
    // The bytes are alpha, red, green, blue. Red FF gives 1.0 and alpha 80 gives 128 / 255 =
    // 0.50196, which goes to the second colour while the first keeps an alpha of 1.
    model.SetColorPacked(0x80FF0000u);
    for (int i = 0; i < 2; ++i) {
        const cMeshDrawState& s = *model.GetMesh(i)->DrawState();
        EXPECT_FLOAT_EQ(s.colour[0], 1.0f);
        EXPECT_FLOAT_EQ(s.colour[1], 0.0f);
        EXPECT_FLOAT_EQ(s.colour[3], 1.0f);
        EXPECT_NEAR(s.colour2[3], 0.50196f, 1e-5f);
    }
    // The model packs once for all its meshes: each holds the floats as
    // given and their clamped bytes.
    const struct {
        float rgba[4];
        // Alpha is the top byte, then red, green, blue. For the first row: 0.25 * 255 = 63.75
        // gives 3F, 0.5 gives 127 or 7F, 1.2 is clamped to FF and -1 to 00, so 3F7FFF00.
        std::uint32_t packed;
    } colours[] = {
        {{0.5f, 1.2f, -1.0f, 0.25f}, 0x3F7FFF00u},
        {{10.0f, 0.0f, 0.999f, 1.0f}, 0xFFFF00FEu},
        {{std::nanf(""), 0.1f, 0.2f, 0.0f}, 0x00001933u},
    };
    for (const auto& c : colours) {
        model.SetColor(c.rgba[0], c.rgba[1], c.rgba[2], c.rgba[3]);
        for (int i = 0; i < 2; ++i) {
            const cMeshDrawState& s = *model.GetMesh(i)->DrawState();
            EXPECT_EQ(s.packedColour, c.packed) << i;
            // Compared as bytes because one row holds a NaN, which would not equal itself. The
            // floats keep values outside 0 to 1; clamping affects only the packed colour.
            EXPECT_EQ(std::memcmp(s.colour, c.rgba, sizeof c.rgba), 0) << i;
        }
    }
    model.SetDrawLayer(7);
    EXPECT_EQ(model.GetMesh(1)->DrawState()->drawLayer, 7);
    // The live state changes; the snapshot only when refreshed.
    EXPECT_EQ(model.GetMesh(1)->Packet()->snapshot->fogIndex, 0);
}

// ShowOnlyMeshes leaves every mesh's flags as HideAllMeshes then ShowMesh of
// each index would: other bits untouched, indices past the meshes or
// negative showing none, from any starting pattern.
TEST_F(cModelTest, ShowingOnlySomeMeshesIsHidingAllThenShowingEach)
{
    ASSERT_EQ(SetupModel(PlainModel(5)), 1);
    // A second model of the same shape, taken through the three separate calls as the yardstick.
    cModel reference;
    const fixtures::WmbImage other = fixtures::WriteWmb(PlainModel(5));
    ASSERT_EQ(reference.Setup(other.bytes.data(), other.bytes.size(), bank.bytes.data(), bank.bytes.size(),
                              ObjManager::BuildContext()),
              1);
    // With meshes 0 to 4 these cover one valid index, two, the same one twice, one past the end
    // and none at all.
    const std::pair<int, int> pairs[] = {{0, -1}, {1, 3}, {2, 2}, {4, 6}, {-1, -1}, {5, 0}, {3, -7}};
    // Five meshes give 2^5 = 32 patterns of shown and hidden; bit i of start is mesh i.
    for (std::uint32_t start = 0; start < 32; ++start) {
        for (const auto& [a, b] : pairs) {
            for (cModel* m : {&model, &reference})
                for (int i = 0; i < 5; ++i) {
                    m->GetMesh(i)->SetFlags(cModelMesh::kShown, (start >> i) & 1u);
                    // An unrelated flag set on the odd meshes, to reveal a call that writes more
                    // than the shown bit.
                    m->GetMesh(i)->SetFlags(0x40, i % 2);
                }
            model.ShowOnlyMeshes(a, b);
            reference.HideAllMeshes();
            reference.ShowMesh(a);
            reference.ShowMesh(b);
            for (int i = 0; i < 5; ++i)
                ASSERT_EQ(model.GetMesh(i)->GetFlags(), reference.GetMesh(i)->GetFlags())
                    << start << " " << a << " " << b << " mesh " << i;
        }
    }
    // Its five meshes come from the same pool as the fixture's model and must be returned before
    // TearDown counts it.
    reference.Release();
}

// When mesh 1 of three fails, the build stops there: the count stays at the file's 3, the failed
// mesh is taken from the pool and linked after mesh 0, and mesh 2 is never made. Callers must
// therefore expect null for an index below the count.
TEST_F(cModelTest, FailingSecondMeshStaysLinkedAndCounted)
{
    WmbModel m = PlainModel(3);
    m.materials.push_back(fixtures::WmbMaterial{200, {0}, {}}); // no variant has id 200
    m.meshes[1].batches[0].material = 1;
    EXPECT_EQ(SetupModel(m), 0);
    EXPECT_EQ(model.GetMeshCount(), 3);
    EXPECT_EQ(ObjManager::MeshPool().GetUsedCount(), 2u);
    EXPECT_EQ(model.GetMesh(0)->GetNext(), model.GetMesh(1));
    EXPECT_EQ(model.GetMesh(2), nullptr);
}

TEST_F(cModelTest, CorruptModelsFailTheMeshBuild)
{
    WmbModel missingBones = ChainModel();
    // The model has bones but this batch lists none, which makes the mesh build fail.
    missingBones.meshes[0].batches[0].hasBones = false;
    EXPECT_EQ(SetupModel(missingBones), 0);
    model.Release();
    // Ids that the map does not hold: fewer present ids than bones.
    WmbModel shortMap = ChainModel();
    shortMap.boneMap = false;
    EXPECT_EQ(SetupModel(shortMap), 0);
}

// The file ends inside the second mesh's material: one byte short of its
// variant's record fails that mesh, the exact record builds.
TEST_F(cModelTest, MaterialCutByTheFileEndFailsItsMesh)
{
    const std::uint16_t shaderId = 54; // two textures and material vectors
    // The lookup takes a pointer to the id, and the cast gives access to the variant's
    // description. It is null if the variant is of another type, which ends the test before the
    // sizes are used.
    const auto* variant = dynamic_cast<const cModelShaderTableVariant*>(FindModelShaderById(&shaderId));
    ASSERT_NE(variant, nullptr);
    const ModelShaderDesc::cModelShaderDesc& d = variant->Desc();
    // The record is a 4-byte header, 4 bytes for each texture and 16 for each vector of four
    // floats. Two textures and n vectors take 4 + 8 + 16n bytes.
    const std::size_t record =
        4 + 4 * static_cast<std::size_t>(d.samplerCount) + 16 * static_cast<std::size_t>(d.blockCounts[0] + d.blockCounts[1]);
    WmbModel m = PlainModel(3);
    m.materials.push_back(fixtures::WmbMaterial{shaderId, {0}, {}});
    m.meshes[1].batches[0].material = 1;
    const fixtures::WmbImage whole = fixtures::WriteWmb(m);
    // A record cut inside its header is refused by the reader, one cut
    // inside its vectors by the mesh build.
    const struct {
        std::size_t cut;
        const char* message;
    } cases[] = {{2, "leaves the file"}, {record - 1, "is short"}, {record, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut);
        // Released before the bytes it was built from are replaced below.
        model.Release();
        // Material 1 moves to the end of the file, its first `cut` bytes kept.
        image = whole;
        const auto at = static_cast<std::uint32_t>(image.bytes.size());
        // Grows the file by the cut alone, so its end falls at that point in the record. The new
        // bytes are zero, so the texture numbers present read as 0, a valid entry in the bank.
        image.bytes.resize(at + c.cut, 0);
        // Writes two bytes, which fit because the smallest cut is 2.
        std::memcpy(&image.bytes[at], &shaderId, sizeof shaderId);
        // The table has 4-byte entries, so + 4 is the one for material 1. Entries are offsets from
        // the material base, hence the subtraction.
        fixtures::SetLE32(image.bytes, image.manifest.materialTableAt + 4, at - image.manifest.materialBase);
        // Made anew for each case and before Setup, so the text searched below belongs to this
        // build alone.
        Hw::cDebugCapture capture;
        const int ok = model.Setup(image.bytes.data(), image.bytes.size(), bank.bytes.data(), bank.bytes.size(),
                                   ObjManager::BuildContext());
        EXPECT_EQ(ok, c.message == nullptr ? 1 : 0);
        EXPECT_EQ(model.GetMeshCount(), 3);
        if (c.message != nullptr) {
            EXPECT_NE(capture.Text().find(c.message), std::string::npos) << capture.Text();
            // Mesh 0 and the failed mesh 1 hold pool slots; mesh 2 was not reached.
            EXPECT_EQ(ObjManager::MeshPool().GetUsedCount(), 2u);
        }
    }
}

// The second argument limits how many characters are read. With 6, "abcdUV_03" ends at "abcdUV"
// and the tag is not found. Both digits are required, text after them is allowed, and a missing
// group or a null name gives -1.
TEST(cModelMesh, UvGroupIsReadFromTwoDigitsInsideTheName)
{
    EXPECT_EQ(cModelMesh::ParseUvGroup("arm_UV_03", 32), 3);
    EXPECT_EQ(cModelMesh::ParseUvGroup("UV_12x", 32), 12);
    EXPECT_EQ(cModelMesh::ParseUvGroup("UV_3", 32), -1);
    EXPECT_EQ(cModelMesh::ParseUvGroup("UV_a3", 32), -1);
    EXPECT_EQ(cModelMesh::ParseUvGroup("abcdUV_03", 6), -1);
    EXPECT_EQ(cModelMesh::ParseUvGroup(nullptr, 32), -1);
}

TEST(cModelMesh, ColourComponentsPackClamped)
{
    EXPECT_EQ(cModelMesh::PackComponent(1.5f), 255u);
    // 0.5 * 255 = 127.5 is cut to 127, not rounded up to 128.
    EXPECT_EQ(cModelMesh::PackComponent(0.5f), 127u);
    EXPECT_EQ(cModelMesh::PackComponent(-0.5f), 0u);
    EXPECT_EQ(cModelMesh::PackComponent(std::nanf("")), 0u);
}

TEST_F(cModelTest, MeshBuildCases)
{
    WmbModel m = PlainModel(3);
    m.meshes[0].name = "arm_UV_03";
    m.meshes[0].boundsKind = 0; // no LOD distances
    m.meshes[0].batches[0].lodFlags = 1;
    // 6000 indices at radius 10 and 30.
    std::vector<std::uint16_t> many(6000, 0);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = static_cast<std::uint16_t>(i % 3);
    m.meshes[1].radius = 10.0f;
    m.meshes[1].batches[0].indices = many;
    m.meshes[2].radius = 30.0f;
    m.meshes[2].batches[0].indices = many;
    ASSERT_EQ(SetupModel(m), 1);
    cModelMesh& a = *model.GetMesh(0);
    EXPECT_EQ(a.GetUvGroup(), 3);
    // Slot 1 is the far distance and slot 0 the near one. With none in the file they come out as
    // 20 and 10.
    EXPECT_FLOAT_EQ(a.GetLodDistance(1), 20.0f);
    EXPECT_FLOAT_EQ(a.GetLodDistance(0), 10.0f);
    // Both batches have the same index count, so the radius decides: 10 is too small to be
    // instanceable and 30 is enough.
    EXPECT_EQ(model.GetMesh(1)->Geometry()->batches[0].instanceable, 0);
    EXPECT_EQ(model.GetMesh(2)->Geometry()->batches[0].instanceable, 1);
    cModelMesh* out[3];
    // The 3 is the uv group and the result is the number of meshes found; only mesh 0 has the tag
    // in its name.
    EXPECT_EQ(model.FindMeshesByUvGroup(out, 3), 1);

    struct cLod {
        float far, near, distance;
        int level;
    };
    // Each row is far, near, distance and the expected level. Below near is level 0, from near up
    // to far is 1, and from far on is 2; both limits belong to the farther level. A near of 0
    // removes the middle level, so 19.9 gives 0 and not 1.
    for (const cLod c : {cLod{20, 10, 9.9f, 0}, cLod{20, 10, 10, 1}, cLod{20, 10, 20, 2}, cLod{20, 0, 19.9f, 0},
                         cLod{20, 0, 20, 2}}) {
        a.SetLodDistance(1, c.far);
        a.SetLodDistance(0, c.near);
        a.SelectLod(c.distance);
        EXPECT_EQ(a.DrawState()->lodLevel, c.level) << c.far << " " << c.near << " " << c.distance;
    }
}

TEST_F(cModelTest, BatchLevelsSetTheirMeshFlags)
{
    // The bits in set must all be on and those in clear all off; a bit in neither is not checked.
    // Level 15 brings its own pair of flags, levels 1 and 2 turn on switching, and lodFlags 1
    // turns on filtering at the levels tried.
    struct cCase {
        int level, lodFlags;
        std::uint32_t set, clear;
    };
    constexpr std::uint32_t kLevel15Flags = cModelMesh::kLevel15 | cModelMesh::kLevel15Table;
    for (const cCase c : {cCase{15, 0, kLevel15Flags, cModelMesh::kLodFiltering | cModelMesh::kLodSwitching},
                          cCase{15, 1, kLevel15Flags, cModelMesh::kLodFiltering},
                          cCase{0, 1, cModelMesh::kLodFiltering, kLevel15Flags},
                          cCase{1, 0, cModelMesh::kLodSwitching, kLevel15Flags | cModelMesh::kLodFiltering},
                          cCase{2, 1, cModelMesh::kLodSwitching | cModelMesh::kLodFiltering, kLevel15Flags},
                          cCase{14, 0, 0, kLevel15Flags | cModelMesh::kLodFiltering | cModelMesh::kLodSwitching}}) {
        WmbModel m = PlainModel();
        m.meshes[0].batches[0].lodLevel = c.level;
        m.meshes[0].batches[0].lodFlags = c.lodFlags;
        ASSERT_EQ(SetupModel(m), 1);
        const std::uint32_t f = model.GetMesh(0)->GetFlags();
        EXPECT_EQ(f & c.set, c.set) << "level " << c.level << " flags " << c.lodFlags;
        EXPECT_EQ(f & c.clear, 0u) << "level " << c.level << " flags " << c.lodFlags;
        // Frees the mesh before the next case sets the same model up again.
        model.Release();
    }
}

// The file flag alone is not enough to share one palette: each bone's id must equal its index.
// Otherwise the mesh drops the shared flag and gets a palette of its own.
TEST_F(cModelTest, SharedPaletteNeedsIdsThatAreIndices)
{
    WmbModel m = ChainModel();
    m.flags |= cWmbReader::kFlagSharedPalette;
    m.bones[0].id = 1;
    ASSERT_EQ(SetupModel(m), 1) << "ids 1, 2, 5 at indices 0, 1, 2";
    const cModelMesh& mesh = *model.GetMesh(0);
    EXPECT_EQ(mesh.GetFlags() & cModelMesh::kSharedPalette, 0u);
    EXPECT_NE(mesh.DrawState()->palette, nullptr);
    model.Release();
    WmbModel identity = ChainModel();
    identity.flags |= cWmbReader::kFlagSharedPalette;
    // Ids are now 0, 1, 2 at indices 0, 1, 2, so the shared palette applies and the mesh's own
    // palette pointer stays null.
    identity.bones[1].id = 1;
    identity.bones[2].id = 2;
    ASSERT_EQ(SetupModel(identity), 1);
    EXPECT_NE(model.GetMesh(0)->GetFlags() & cModelMesh::kSharedPalette, 0u);
    EXPECT_EQ(model.GetMesh(0)->DrawState()->palette, nullptr);
    EXPECT_EQ(model.GetMesh(0)->Geometry()->drawBatches[0].boneCount, 3);
}

TEST_F(cModelTest, BatchesAreGroupedByTheirTextureFlags)
{
    WmbModel m = PlainModel();
    // Textures 0 (none), 1 (flag A: group B), 2 (flag B: group A).
    m.materials = {fixtures::WmbMaterial{0, {0}, {}}, fixtures::WmbMaterial{0, {1}, {}},
                   fixtures::WmbMaterial{0, {2}, {}}};
    WmbBatch b;
    m.meshes[0].batches.clear();
    // One batch for each entry, with textures none, flag A, flag B, none. Sorted into groups A, B,
    // C they become material 2, material 1, then the two of material 0.
    for (const int material : {0, 1, 2, 0}) {
        b.material = material;
        m.meshes[0].batches.push_back(b);
    }
    ASSERT_EQ(SetupModel(m), 1);
    const cMeshGeometry& g = *model.GetMesh(0)->Geometry();
    EXPECT_EQ(g.countA, 1u);
    EXPECT_EQ(g.countB, 1u);
    EXPECT_EQ(g.countC, 2u);
    // The batches themselves are reordered: the flag B batch, third in the file, now comes first.
    EXPECT_EQ(g.batches[0].markA, 1);
    EXPECT_EQ(g.batches[1].markB, 1);
    // Group B starts right after the single batch of group A, at index 1.
    EXPECT_EQ(g.firstB, &g.drawBatches[1]);
    // The draw batches must follow the same new order, each pointing to the indices of the batch
    // at its own position.
    for (std::uint32_t i = 0; i < g.batchCount; ++i)
        EXPECT_EQ(g.drawBatches[i].indices, &g.batches[i].indices);
    const cMeshDrawPacket& p = *model.GetMesh(0)->Packet();
    // Group C starts after one A and one B batch: 1 + 1 = 2.
    EXPECT_EQ(p.items[cMeshDrawPacket::kGroupC].firstBatchNumber, 2);
    // The snapshot points to the geometry's own array of draw batches and holds no copy, so that
    // array must outlive it.
    EXPECT_EQ(p.snapshot->batches, g.drawBatches);
}
