/*
 * Checks how a model's meshes reach the numbered draw tables, and the parts this rests on: palette
 * sizes, depth keys, the mirror plane and the pool of palette textures. SubmitTest builds a small
 * model, draws it through camera 0 and flips the tables; a replaced item drawer then records what
 * a table holds instead of rendering it. The mirror plane and the pool work across frame ends,
 * which the tests step by hand with EndFrame and Tick. SkinningTest swaps in a larger random model
 * and compares its matrices bit for bit. The drawer and the scene services are global, so the
 * submission tests take back what they install.
 */
#include "model/ModelFixture.h"

#include "camera/CameraManager.h"
#include "camera/CameraModelHooks.h"
#include "hw/memory/HwHeapOneTime.h"
#include "model/ModelDrawServices.h"
#include "model/cMirrorPlane.h"
#include "model/cModel.h"
#include "model/cModelDrawItem.h"
#include "model/cModelMesh.h"
#include "model/cPaletteTexturePool.h"
#include "model/light/LightList.h"
#include "obj/RenderRequests.h"
#include "render/OTGManager.h"
#include "render/cOrderingTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using fixtures::WmbBatch;
using fixtures::WmbBone;
using fixtures::WmbMesh;
using fixtures::WmbModel;

namespace {

// Palette sides ---------------------------------------------------------------

TEST(PaletteSide, DoublesUpTo1024ThenTakesTheTarget)
{
    // A target of 0 still gives a side of 1. Above 1024 the doubling stops, so 1025 comes back as
    // it is instead of growing to 2048.
    const struct {
        int target, side;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {1024, 1024}, {1025, 1025}, {1500, 1500}};
    for (const auto& c : cases)
        EXPECT_EQ(cModelMesh::PaletteSide(c.target), c.side) << c.target;
}

TEST(DepthKey, NeutralWithoutDepthRangeAndClampedBeforeConverting)
{
    // An empty or reversed range gives the middle key 128; with near and far both 10 the formula
    // would divide by zero.
    EXPECT_EQ(cModel::DepthKey(5.0f, 10.0f, 10.0f), 128);
    EXPECT_EQ(cModel::DepthKey(5.0f, 10.0f, 1.0f), 128);
    // 128 + trunc(8192 z / (far - near)).
    EXPECT_EQ(cModel::DepthKey(1.0f, 0.0f, 8192.0f), 129);
    // The offset keeps its sign, so a key may fall below 0: here it is -8064.
    EXPECT_EQ(cModel::DepthKey(-8192.0f, 0.0f, 8192.0f), 128 - 8192);
    // Far beyond any key: held, never undefined.
    EXPECT_EQ(cModel::DepthKey(-1e30f, 0.0f, 1e-3f), 128 - 1048576);
    // 8192 x 1e30 / 1e-3 does not fit an int, and C++ leaves such a conversion undefined, so the
    // offset is held at 1048576 (2 to the 20th) first.
    EXPECT_EQ(cModel::DepthKey(1e30f, 0.0f, 1e-3f), 128 + 1048576);
}

// Mirror plane ----------------------------------------------------------------

struct MirrorTest : ::testing::Test {
    void SetUp() override
    {
        CameraManager::Init();
        InstallCameraModelHooks();
        cMirrorPlane::Init();
        // Camera 0 is the main view, and camera 6 receives its reflection. The expected mirrored
        // heights are worked out from this eye at height 5.
        CameraManager::GetCamera(0)->View().Set(D3DXVECTOR4(1, 5, 10, 1), D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 1, 0, 0));
        CameraManager::GetCamera(0)->UpdateView();
    }
};

TEST_F(MirrorTest, AHorizontalPlaneReflectsEyeAndUp)
{
    // The point and the upward normal give the plane y = 0, so only the y of eye and up changes
    // sign: 5 becomes -5. The third argument restricts the reflected models and the fourth selects
    // the size.
    cMirrorPlane::Set(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 1, 0, 0), 0, 1);
    const Hw::cCameraView& v = CameraManager::GetCamera(6)->View();
    EXPECT_FLOAT_EQ(v.GetEye().x, 1.0f);
    EXPECT_FLOAT_EQ(v.GetEye().y, -5.0f);
    EXPECT_FLOAT_EQ(v.GetEye().z, 10.0f);
    EXPECT_FLOAT_EQ(v.GetUp().y, -1.0f);
    EXPECT_FLOAT_EQ(CameraManager::GetCamera(6)->GetFovy(), CameraManager::GetCamera(0)->GetFovy());
    // With the view's x axis negated, a point on the plane is where the
    // main view sees it.
    D3DXVECTOR3 p(2, 0, -3);
    D3DXVECTOR4 a, b;
    D3DXVec3Transform(&a, &p, &CameraManager::GetCamera(0)->View().GetViewMatrix());
    D3DXVec3Transform(&b, &p, &CameraManager::GetCamera(6)->View().GetViewMatrix());
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(MirrorTest, ARequestLastsOneFrame)
{
    cMirrorPlane::Set(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 1, 0, 0), 1, 3);
    // EndFrame moves the current request into the prev fields and clears active. The second call,
    // with no Set in between, therefore passes on an inactive one.
    cMirrorPlane::EndFrame();
    EXPECT_EQ(cMirrorPlane::Get().prevActive, 1);
    EXPECT_EQ(cMirrorPlane::Get().prevRestricted, 1);
    EXPECT_EQ(cMirrorPlane::Get().prevMode, 3);
    EXPECT_EQ(cMirrorPlane::Get().active, 0);
    cMirrorPlane::EndFrame();
    EXPECT_EQ(cMirrorPlane::Get().prevActive, 0);
}

// The mirror pass draws the plane of the frame that ended: set during a
// frame it is not yet drawn, after the frame end it is (its size, its
// restriction, the pass mode kept), and a frame without one draws none.
TEST_F(MirrorTest, TheMirrorPassDrawsThePlaneOfTheEndedFrame)
{
    // The pointer is fetched once and read again after each EndFrame, so the request has to be
    // updated in place.
    const cMirrorRequest* pass = cMirrorPlane::PassRequest();
    ASSERT_NE(pass, nullptr);
    // The mode is set apart from the plane and has to outlast frames with and without one.
    cMirrorPlane::SetPassMode(cMirrorRequest::kRenderTarget);
    cMirrorPlane::Set(D3DXVECTOR4(1, 2, 3, 1), D3DXVECTOR4(0, 1, 0, 1), 1, 2);
    EXPECT_EQ(pass->enabled, 0);
    cMirrorPlane::EndFrame();
    EXPECT_EQ(pass->enabled, 1);
    EXPECT_FLOAT_EQ(pass->point.y, 2.0f);
    EXPECT_FLOAT_EQ(pass->normal.y, 1.0f);
    EXPECT_EQ(pass->sizeIndex, 2);
    EXPECT_EQ(pass->extra, 1);
    EXPECT_EQ(pass->mode, cMirrorRequest::kRenderTarget);
    // The next frame's plane is not drawn before that frame ends.
    cMirrorPlane::Set(D3DXVECTOR4(0, 9, 0, 1), D3DXVECTOR4(0, 1, 0, 1), 0, 1);
    EXPECT_FLOAT_EQ(pass->point.y, 2.0f);
    EXPECT_EQ(pass->sizeIndex, 2);
    cMirrorPlane::EndFrame();
    EXPECT_EQ(pass->sizeIndex, 1);
    cMirrorPlane::EndFrame();
    EXPECT_EQ(pass->enabled, 0);
    EXPECT_EQ(pass->mode, cMirrorRequest::kRenderTarget);
}

// The object system's mirror call is the same plane: its size reaches the
// pass, its extra word restricts the reflected models.
TEST_F(MirrorTest, TheObjectSystemsMirrorCallSetsTheSamePlane)
{
    SetMirrorPlane(D3DXVECTOR3(0, 4, 0), D3DXVECTOR3(0, 1, 0), 1, 1);
    SetMirrorMode(cMirrorRequest::kClipPlane);
    EXPECT_EQ(cMirrorPlane::Get().active, 1);
    // The eye at height 5, mirrored in the plane y = 4, lands at 2 x 4 - 5 = 3.
    EXPECT_FLOAT_EQ(CameraManager::GetCamera(6)->View().GetEye().y, 3.0f);
    cMirrorPlane::EndFrame();
    EXPECT_EQ(cMirrorPlane::Get().prevRestricted, 1);
    const cMirrorRequest* pass = cMirrorPlane::PassRequest();
    EXPECT_EQ(pass->enabled, 1);
    EXPECT_EQ(pass->sizeIndex, 1);
    EXPECT_EQ(pass->extra, 1);
    EXPECT_EQ(pass->mode, cMirrorRequest::kClipPlane);
}

// Palette pool ----------------------------------------------------------------

struct PoolTest : ::testing::Test {
    model_test::cModelEnvironment env;
    void SetUp() override { ASSERT_TRUE(env.ready); }
    // TearDown runs before the members are destroyed, so the pool shuts down while env and its
    // heap still exist.
    void TearDown() override { cPaletteTexturePool::Shutdown(); }
};

TEST_F(PoolTest, TakeBeforeStartupAndFromAFullPoolGiveNull)
{
    cPaletteTexturePool::Shutdown();
    EXPECT_EQ(cPaletteTexturePool::Take(), nullptr);
    ASSERT_EQ(cPaletteTexturePool::Startup(), 1);
    for (int i = 0; i < cPaletteTexturePool::kSlots; ++i)
        ASSERT_NE(cPaletteTexturePool::Take(), nullptr) << i;
    EXPECT_EQ(cPaletteTexturePool::Take(), nullptr);
}

TEST_F(PoolTest, AGivenBackTextureLivesTwoTicksAndGoesOnTheThird)
{
    ASSERT_EQ(cPaletteTexturePool::Startup(), 1);
    cPaletteTexture* t = cPaletteTexturePool::Take();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->Create(&env.heap, 4, 3, cPaletteTexture::kFormatFloat4), 1);
    const int slot = cPaletteTexturePool::SlotOf(t);
    cPaletteTexturePool::GiveBack(t);
    // The state counts up from -3 by one each tick. After two ticks it is -1 and the texture still
    // exists; the third brings it to 0, which destroys the texture and frees the slot.
    EXPECT_EQ(cPaletteTexturePool::StateOf(slot), -3);
    cPaletteTexturePool::Tick();
    cPaletteTexturePool::Tick();
    EXPECT_TRUE(t->IsCreated());
    EXPECT_EQ(cPaletteTexturePool::StateOf(slot), -1);
    cPaletteTexturePool::Tick();
    EXPECT_FALSE(t->IsCreated());
    EXPECT_EQ(cPaletteTexturePool::StateOf(slot), 0);
    EXPECT_EQ(cPaletteTexturePool::Take(), t);
}

TEST_F(PoolTest, AGivenBackTextureNeverCreatedFreesItsSlot)
{
    ASSERT_EQ(cPaletteTexturePool::Startup(), 1);
    cPaletteTexture* t = cPaletteTexturePool::Take();
    cPaletteTexturePool::GiveBack(t);
    // With no created texture there is nothing to keep alive, so the state goes straight to 0
    // instead of -3.
    EXPECT_EQ(cPaletteTexturePool::StateOf(cPaletteTexturePool::SlotOf(t)), 0);
    EXPECT_EQ(cPaletteTexturePool::Take(), t);
    cPaletteTexture outside;
    // A texture from outside the pool and a null pointer both have to be tolerated.
    cPaletteTexturePool::GiveBack(&outside);
    cPaletteTexturePool::GiveBack(nullptr);
}

// Submission ------------------------------------------------------------------

struct cDrawn {
    int kind;
    const cMeshSnapshot* snapshot;
};
// These are global because the item drawer and the heap source are lambdas without captures, which
// cannot reach the fixture.
std::vector<cDrawn> gDrawn;
Hw::cHeapOneTime* gFrameHeap = nullptr;

// A table entry of the test's own. Its kind of -1 shows where it falls among the model's items.
struct cMarker final : cDrawItem {
    void Draw() override { gDrawn.push_back({-1, nullptr}); }
};

bool TestEye(D3DXVECTOR3* eye)
{
    *eye = D3DXVECTOR3(0, 0, 10);
    return true;
}

// Two bones in a chain, each one unit above the last, and one mesh of two batches: the first uses
// both bones, the second only bone 1. That makes three batch bones in all, the total the palette
// width is worked out from.
WmbModel SkinnedModel()
{
    WmbModel m;
    m.flags = fixtures::WmbFlagsFor(0, false, &m.uvSets);
    m.materials = {fixtures::WmbMaterial{0, {0}, {}}};
    for (int i = 0; i < 2; ++i) {
        WmbBone b;
        b.id = i;
        b.parent = i - 1;
        b.relative[1] = 1.0f;
        b.absolute[1] = static_cast<float>(i + 1);
        m.bones.push_back(b);
    }
    WmbMesh mesh;
    mesh.name = "body";
    mesh.boundsKind = 1;
    mesh.radius = 1.0f;
    mesh.boxMax[0] = mesh.boxMax[1] = mesh.boxMax[2] = 1.0f;
    mesh.boxMin[0] = mesh.boxMin[1] = mesh.boxMin[2] = -1.0f;
    WmbBatch a;
    a.hasBones = true;
    a.bones = {0, 1};
    WmbBatch b = a;
    b.bones = {1};
    mesh.batches = {a, b};
    m.meshes = {mesh};
    return m;
}

struct SubmitTest : ::testing::Test {
    // Declared first and so destroyed last, because the frame heap is created from this
    // environment's heap.
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage image;
    cModel model;
    Hw::cHeapOneTime frame;

    // Called from SetUp and not from a constructor, so a derived fixture's override supplies the
    // model.
    virtual WmbModel Spec() { return SkinnedModel(); }
    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        ASSERT_EQ(frame.Create(1 << 20, &env.heap), 1);
        gFrameHeap = &frame;
        ModelDrawServices::SetWorkerHeapSource([] { return gFrameHeap; });
        // Stands in for real drawing: each item only leaves its kind and snapshot in gDrawn.
        ModelDrawServices::SetItemDrawer([](const cModelDrawItem& item) { gDrawn.push_back({item.kind, item.snapshot}); });
        ASSERT_EQ(OTGManager::Startup(nullptr, &env.heap), 1);
        OTGManager::SetEyeSource(TestEye);
        CameraManager::Init();
        InstallCameraModelHooks();
        CameraManager::SetCurrent(0);
        CameraManager::GetCamera(0)->View().Set(D3DXVECTOR4(0, 0, 10, 1), D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 1, 0, 0));
        CameraManager::GetCamera(0)->UpdateView();
        CameraManager::GetCamera(3)->View().Set(D3DXVECTOR4(0, 0, 10, 1), D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 1, 0, 0));
        CameraManager::GetCamera(3)->UpdateView();
        CameraManager::GetCamera(0)->View().Set(D3DXVECTOR4(0, 0, 10, 1), D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 1, 0, 0));
        CameraManager::GetCamera(0)->UpdateView();
        cMirrorPlane::Init();
        ASSERT_EQ(cPaletteTexturePool::Startup(), 1);
        image = fixtures::WriteWmb(Spec());
        ASSERT_EQ(model.Setup(image.bytes.data(), image.bytes.size(), bank.bytes.data(), bank.bytes.size(),
                              ObjManager::BuildContext()),
                  1);
        model.UpdateMatrices();
    }
    void TearDown() override
    {
        // The model goes before the pool, since its meshes may still hold palette textures taken
        // from it.
        model.Release();
        cPaletteTexturePool::Shutdown();
        OTGManager::SetEyeSource(nullptr);
        OTGManager::Cleanup();
        ModelDrawServices::SetItemDrawer(nullptr);
        ModelDrawServices::SetWorkerHeapSource(nullptr);
        gDrawn.clear();
    }
    cModelMesh& Mesh() { return *model.GetMesh(0); }
    // Kinds drawn from each table after the frame flips.
    std::vector<int> Drawn(int number)
    {
        // Emptied on entry, so the result covers this one table, with the kinds in the order the
        // table draws them.
        gDrawn.clear();
        OTGManager::GetTable(number)->Draw();
        std::vector<int> kinds;
        for (const cDrawn& d : gDrawn)
            kinds.push_back(d.kind);
        return kinds;
    }
    void Frame()
    {
        // Drawing clears the valid mark, so it has to be set again for each frame. Update then
        // flips the tables, and only after that does Drawn find the entries.
        model.SetMatricesValid(1);
        model.DrawWithCurrentCamera();
        OTGManager::Update();
    }
};

TEST_F(SubmitTest, AnOpaqueMeshGoesToItsGroupTable)
{
    Frame();
    EXPECT_EQ(Drawn(110), (std::vector<int>{}));
    EXPECT_EQ(Drawn(111), (std::vector<int>{cMeshDrawPacket::kGroupC}));
    EXPECT_EQ(Mesh().IsPrepared(), 1);
    EXPECT_EQ(model.MatricesValid(), 0);
}

TEST_F(SubmitTest, FadeAlphaZeroLeavesOnlyTheMirrorAndCamera3Items)
{
    Mesh().SetFadeAlpha(0.0f);
    Mesh().SetFlags(cModelMesh::kLevel15Table, 1);
    cMirrorPlane::Set(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 1, 0, 0), 0, 1);
    // A plane counts for drawing once its frame has ended, so this call has to come before the
    // model is drawn.
    cMirrorPlane::EndFrame();
    Frame();
    EXPECT_TRUE(Drawn(111).empty());
    EXPECT_TRUE(Drawn(110).empty());
    // Table 106 takes the mirror item and table 107 the one for camera 3. A fade alpha of 0
    // empties the group tables but not these two.
    EXPECT_EQ(Drawn(106), (std::vector<int>{cModelDrawItem::kPlain}));
    EXPECT_EQ(Drawn(107), (std::vector<int>{cMeshDrawPacket::kTable107}));
}

TEST_F(SubmitTest, AFrameWithoutSetLeavesNoMirrorItemNextFrame)
{
    cMirrorPlane::Set(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 1, 0, 0), 0, 1);
    // The first call hands the plane on to the next frame. The second finds no new plane and drops
    // it, so the draw below sees none.
    cMirrorPlane::EndFrame();
    cMirrorPlane::EndFrame();
    Frame();
    EXPECT_TRUE(Drawn(106).empty());
}

TEST_F(SubmitTest, TranslucentWithFlag2000000IsOpaque)
{
    Mesh().SetAlpha(0.5f);
    Mesh().SetFlags(0x2000000, 1);
    Frame();
    EXPECT_TRUE(Drawn(OTGManager::kDistanceNumber).empty());
    // The flag also keeps the mesh out of the group sort: item 0.
    EXPECT_EQ(Drawn(111), (std::vector<int>{cMeshDrawPacket::kMain}));
    // The mesh keeps its alpha of 0.5. Without the flag it moves to the distance table, so the
    // flag alone had made it opaque.
    Mesh().SetFlags(0x2000000, 0);
    Frame();
    EXPECT_FALSE(Drawn(OTGManager::kDistanceNumber).empty());
    EXPECT_TRUE(Drawn(111).empty());
}

TEST_F(SubmitTest, OverlayWithSortBias30GoesToTable114AtPriority10)
{
    Mesh().SetFlags(0x2000, 1);
    Mesh().SetSortBias(30);
    // Markers at priorities 9 and 11 enclose the mesh item, so the drawn order shows that its
    // priority is 10. They have to be entered between the draw and Update, which is why Frame is
    // not used here.
    cMarker before, after;
    model.SetMatricesValid(1);
    model.DrawWithCurrentCamera();
    OTGManager::Entry(&before, 114, 9);
    OTGManager::Entry(&after, 114, 11);
    OTGManager::Update();
    EXPECT_EQ(Drawn(114), (std::vector<int>{-1, cMeshDrawPacket::kMain, -1}));
    EXPECT_TRUE(Drawn(113).empty());
}

TEST_F(SubmitTest, AModelOutsideTheViewSubmitsNoMainItem)
{
    // The eye stands at z = 10 and looks toward the origin, so a model at z = 100 is behind it.
    model.Root().translation = D3DXVECTOR4(0, 0, 100, 1);
    model.UpdateMatrices();
    Frame();
    EXPECT_TRUE(Drawn(111).empty());
    ModelDrawServices::cSceneServices s;
    // With noCull answering 1, the model is submitted from the same place after all.
    s.noCull = [] { return 1; };
    ModelDrawServices::SetSceneServices(s);
    Frame();
    ModelDrawServices::SetSceneServices({});
    EXPECT_EQ(Drawn(111).size(), 1u);
}

TEST_F(SubmitTest, ItemsKeepTheirFramesMatricesWhenTheNextUpdateRuns)
{
    Frame();
    gDrawn.clear();
    OTGManager::GetTable(111)->Draw();
    ASSERT_EQ(gDrawn.size(), 1u);
    const cMeshSnapshot* s = gDrawn[0].snapshot;
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->batches[0].bones, nullptr);
    const D3DXMATRIX before = s->batches[0].bones[1];
    // The frame heap is not reset between the two draws, so the old snapshot can still be read
    // below. The second draw has to make a snapshot of its own, because writing over this one
    // would change items already in a table.
    model.Root().translation = D3DXVECTOR4(3, 0, 0, 1);
    model.UpdateMatrices();
    model.SetMatricesValid(1);
    model.DrawWithCurrentCamera();
    EXPECT_EQ(std::memcmp(&before, &s->batches[0].bones[1], sizeof before), 0);
    EXPECT_NE(Mesh().FrameSnapshot(), s);
}

TEST_F(SubmitTest, TwoFillsWriteDifferentTexturesAndGoBackOnRelease)
{
    ASSERT_EQ(Mesh().BuildPalettes(&env.heap), 1);
    // Building already fills one texture. Each FillPalettes then switches to the other, so the
    // second call comes back to this one.
    const cTextureBank* first = Mesh().DrawState()->paletteTexture;
    ASSERT_EQ(Mesh().FillPalettes(), 1);
    const cTextureBank* second = Mesh().DrawState()->paletteTexture;
    EXPECT_NE(first, second);
    EXPECT_EQ(Mesh().FillPalettes(), 1);
    EXPECT_EQ(Mesh().DrawState()->paletteTexture, first);
    cPaletteTexture* t = Mesh().PaletteTexture(0);
    // Two batches of 2 and 1 bones: width 4 (bone total 3), height 8 (3 x 2).
    EXPECT_EQ(t->GetWidth(), 4);
    EXPECT_EQ(t->GetHeight(), 8);
    Frame();
    EXPECT_EQ(Drawn(109), (std::vector<int>{cModelDrawItem::kPalette}));
    Mesh().ReleasePalettes();
    // The texture had been created, so it goes back with the full delay of -3. The pool owns the
    // object, so t can still be looked up after the release.
    EXPECT_EQ(cPaletteTexturePool::StateOf(cPaletteTexturePool::SlotOf(t)), -3);
    EXPECT_EQ(Mesh().PalettesReady(), 0);
}

TEST_F(SubmitTest, AFillWritesEachBatchsBonesAsThreeColumnTexels)
{
    model.Root().translation = D3DXVECTOR4(3, 4, 5, 1);
    model.UpdateMatrices();
    // The first fill (at build) goes to texture 0.
    ASSERT_EQ(Mesh().BuildPalettes(&env.heap), 1);
    cPaletteTexture* t = Mesh().PaletteTexture(0);
    void* bits = nullptr;
    std::int32_t pitch = 0;
    ASSERT_EQ(t->Lock(0, &bits, &pitch), 1);
    // The pitch is in bytes, so the row is stepped on a byte pointer before the cast. One texel is
    // four floats, hence 4 x column.
    const auto texel = [&](int row, int column) {
        return reinterpret_cast<const float*>(static_cast<const std::uint8_t*>(bits) + std::size_t(pitch) * row) +
               4 * column;
    };
    // Batch 0 holds bones 0 and 1, batch 1 bone 1 (row block 1).
    const struct {
        int block, column, bone;
    } cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}};
    for (const auto& c : cases) {
        const D3DXMATRIX& m = model.GetBoneMatrices()[c.bone];
        for (int r = 0; r < 3; ++r) {
            // Texel row r holds column r of the matrix, so the translation in m[3][r] lands in the
            // fourth float. The matrix's last column is not stored, which leaves three rows a
            // batch: batch 1 fills rows 3 to 5.
            const float* v = texel(3 * c.block + r, c.column);
            for (int k = 0; k < 4; ++k)
                EXPECT_FLOAT_EQ(v[k], m.m[k][r]) << c.block << " " << c.column << " " << r << " " << k;
        }
    }
    EXPECT_EQ(t->Unlock(), 1);
    Mesh().ReleasePalettes();
}

// A model of 40 bones in random branches and three meshes whose batches
// name random bones, in any order and repeated.
struct SkinningTest : SubmitTest {
    static constexpr int kBones = 40;
    // Wherever the pose puts the model, it is drawn.
    void SetUp() override
    {
        SubmitTest::SetUp();
        ModelDrawServices::cSceneServices s;
        s.noCull = [] { return 1; };
        ModelDrawServices::SetSceneServices(s);
    }
    void TearDown() override
    {
        ModelDrawServices::SetSceneServices({});
        SubmitTest::TearDown();
    }
    WmbModel Spec() override
    {
        // The fixed seed builds the same model on each run.
        std::mt19937 random(79);
        WmbModel m = SkinnedModel();
        m.bones.clear();
        for (int i = 0; i < kBones; ++i) {
            WmbBone b;
            b.id = i;
            // The remainder by i keeps a parent's index below its child's: bone 5 gets a parent
            // from 0 to 4. The bones therefore form a tree without cycles.
            b.parent = i == 0 ? -1 : static_cast<int>(random() % static_cast<unsigned>(i));
            b.relative[i % 3] = 0.5f;
            b.absolute[0] = 0.1f * static_cast<float>(i);
            b.absolute[1] = static_cast<float>(i % 7);
            b.absolute[2] = -0.3f * static_cast<float>(i % 5);
            m.bones.push_back(b);
        }
        // Copied by value, because the clear below destroys the original.
        const WmbMesh first = m.meshes[0];
        m.meshes.clear();
        for (int k = 0; k < 3; ++k) {
            WmbMesh mesh = first;
            mesh.name = "part" + std::to_string(k);
            mesh.batches.clear();
            for (int j = 0; j < 2; ++j) {
                WmbBatch batch;
                batch.hasBones = true;
                for (int n = 0; n < 9; ++n)
                    batch.bones.push_back(static_cast<std::uint8_t>(random() % kBones));
                mesh.batches.push_back(batch);
            }
            m.meshes.push_back(mesh);
        }
        return m;
    }
};

// The product the skinning matrices were made with before any of its forms
// was vectorised: one element at a time.
D3DXMATRIX ElementProduct(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    D3DXMATRIX r;
    // The four products are added from left to right. Float addition is not associative, so
    // another order could change the last bits and fail SameBits.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

// Stricter than comparing floats: 0 and -0 differ here, while a NaN matches one with the same
// bits. The matrix is 16 floats without padding, so no stray bytes enter the comparison.
bool SameBits(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Holds bare pointers, so it is emptied before each pose's items are collected and again at the
// end of the test.
std::vector<const cModelDrawItem*> gItems;

TEST_F(SkinningTest, TheSkinningMatricesOfEveryPoseAreTheElementProductsBits)
{
    // Replaces the drawer from SetUp, since this test needs the whole item and not just its kind.
    // TearDown removes it.
    ModelDrawServices::SetItemDrawer([](const cModelDrawItem& item) { gItems.push_back(&item); });
    std::mt19937 random(2);
    std::uniform_real_distribution<float> angle(-3.2f, 3.2f), move(-20.0f, 20.0f), scale(0.25f, 3.0f);
    for (int pose = 0; pose < 50; ++pose) {
        model.Root().translation = D3DXVECTOR4(move(random), move(random), move(random) - 30.0f, 1);
        for (int i = 0; i < kBones; ++i) {
            cModelNode* bone = model.GetBoneAt(i);
            bone->rotation = D3DXVECTOR4(angle(random), angle(random), angle(random), 1);
            bone->translation = D3DXVECTOR4(move(random), move(random), move(random), 1);
            // Odd poses also give the bones new scales; even poses do not set the scale.
            if (pose % 2 == 1)
                bone->scale = D3DXVECTOR4(scale(random), scale(random), scale(random), 0);
        }
        model.UpdateMatrices();
        // All 50 poses use the same 1 MiB frame heap, so it is emptied before each draw.
        frame.Reset();
        Frame();
        // The expected matrices are computed from the pose itself, inverse bind times world, so
        // the test does not depend on which random values come out.
        std::vector<D3DXMATRIX> want(kBones);
        for (int i = 0; i < kBones; ++i) {
            want[static_cast<std::size_t>(i)] = ElementProduct(model.GetInverseBinds()[i], model.GetBoneAt(i)->world);
            ASSERT_TRUE(SameBits(model.GetBoneMatrices()[i], want[static_cast<std::size_t>(i)])) << pose << " " << i;
        }
        gItems.clear();
        OTGManager::GetTable(111)->Draw();
        ASSERT_EQ(gItems.size(), 3u) << pose;
        // The matrices already checked on the model are checked again in each item's full list and
        // in its batches. A batch's boneTable turns its local bone j into the model's bone index,
        // which is where repeated and unordered bones matter.
        for (const cModelDrawItem* item : gItems) {
            ASSERT_EQ(item->matrixCount, kBones);
            for (int i = 0; i < kBones; ++i)
                ASSERT_TRUE(SameBits(item->matrices[i], want[static_cast<std::size_t>(i)])) << pose << " " << i;
            for (int b = 0; b < item->batchCount; ++b) {
                const cModelBatch* batch = item->ModelBatch(b);
                ASSERT_NE(batch, nullptr);
                for (int j = 0; j < batch->boneCount; ++j)
                    ASSERT_TRUE(SameBits(item->batches[b].bones[j], want[batch->boneTable[j]])) << pose << " " << b;
            }
        }
    }
    gItems.clear();
}

// While the light list uses the event-mode masks, the event mask names a
// built-in environment set (bits 27..24), the cut-scene's own maps (bit 23
// or bit 31 with the area table active) or none; otherwise the model flags
// and the position's area decide.
TEST_F(SubmitTest, TheEventModeMaskChoosesTheEnvironment)
{
    // Static, so that the lambda below can read it without a capture.
    static int areaActive = 0;
    ModelDrawServices::cSceneServices services;
    services.environmentIndexAt = [](const float*) -> std::int32_t { return 5; };
    services.eventEnvironment = [](std::int32_t* index) {
        *index = 3;
        return areaActive;
    };
    ModelDrawServices::SetSceneServices(services);
    LightList::Init();
    struct cCase {
        bool eventMasks;
        std::uint32_t mask;
        std::uint32_t modelFlags;
        int area;
        std::int32_t want;
    };
    // Bits 27 down to 24 give -9 to -6, and the higher bit wins: 27 with 24 gives -9. They also
    // win over model flag 0x40000000, which in turn wins over the area table. Index 3 is the event
    // service's answer and 5 the position's. Bit 23 gives -1 unless bit 31 is set and the table is
    // active. Without event masks the mask is ignored.
    const cCase cases[] = {
        {true, 1u << 27 | 1u << 24, 0, 0, -9},
        {true, 1u << 26, 0, 0, -8},
        {true, 1u << 25, 0x40000000u, 0, -7},
        {true, 1u << 24 | 1u << 23, 0, 1, -6},
        {true, 1u << 23, 0, 1, -1},
        {true, 1u << 23 | 0x80000000u, 0, 0, -1},
        {true, 1u << 23 | 0x80000000u, 0, 1, 3},
        {true, 0x80000000u, 0, 1, 3},
        {true, 0x80000000u, 0x40000000u, 1, -9},
        {true, 0x80000000u, 0, 0, 5},
        {true, 4, 0x80000000u, 1, -1},
        {false, 1u << 27 | 0x80000000u, 0, 1, 5},
    };
    for (const cCase& c : cases) {
        // Also ends the event masks of the case before. The last case runs without them and would
        // otherwise inherit them.
        LightList::Reset();
        if (c.eventMasks)
            LightList::UseEventMasks();
        areaActive = c.area;
        model.SetLightMask(c.mask);
        // Clears all flags before setting the case's own, because the cases share one model.
        model.SetModelFlags(0xFFFFFFFFu, 0);
        model.SetModelFlags(c.modelFlags, 1);
        model.PrepareEnvironment();
        EXPECT_EQ(model.GetEnvironmentIndex(), c.want) << std::hex << c.mask << " " << c.modelFlags << " " << c.area;
    }
    LightList::Release();
    ModelDrawServices::SetSceneServices(ModelDrawServices::cSceneServices{});
}

TEST_F(SubmitTest, AReleasedModelDrawsNothing)
{
    // TearDown releases the model once more, so a second Release has to be accepted.
    model.Release();
    model.PrepareEnvironment();
    Frame();
    EXPECT_TRUE(Drawn(111).empty());
    EXPECT_EQ(model.IsReleased(), 1);
}

} // namespace
