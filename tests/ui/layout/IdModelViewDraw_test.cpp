// The model views' draw: a type-6 node shows a game object of two meshes,
// one carrying the layout mesh flag; after the object's own draw of the
// frame, the transfer step enters that mesh's item again into the node's
// table (by layer and draw pass) at the node's priority, and nothing of
// the other mesh, of a hidden, retired or undrawn object.

#include "WorkManagerTestSupport.h"

#include "camera/CameraManager.h"
#include "camera/CameraModelHooks.h"
#include "hw/memory/HwHeapOneTime.h"
#include "hw/memory/HwModelHeap.h"
#include "model/ModelDrawServices.h"
#include "model/ModelFixture.h"
#include "model/ModelLayerLock.h"
#include "model/cMirrorPlane.h"
#include "model/cModelDrawItem.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/cObj.h"
#include "render/OTGManager.h"
#include "render/cOrderingTable.h"
#include "ui/layout/IdDrawRecord.h"
#include "ui/layout/cIdWorkModel.h"
#include "ui/layout/cIdWorkModelParticle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

namespace M = IdWorkManager;
using manager_test::cManager;
using manager_test::Roots;

Hw::cHeapOneTime gFrameHeap;
// What the tables drew: the geometry of each model item, null for a marker.
std::vector<const cMeshGeometry*> gDrawn;
cObj* gObjects[2] = {};
int gMade = 0;

struct cMarker final : cDrawItem {
    void Draw() override { gDrawn.push_back(nullptr); }
};

class IdModelViewDrawTest : public cManager {
protected:
    void SetUp() override
    {
        cManager::SetUp();
        ASSERT_EQ(heap.Create(32 << 20), 1);
        ASSERT_EQ(Hw::CreateModelHeap(&heap), 1);
        ModelLayerLock().Init();
        ASSERT_EQ(ObjManager::Init(&heap), 1);
        ASSERT_EQ(gFrameHeap.Create(1 << 20, &heap), 1);
        ModelDrawServices::SetWorkerHeapSource([] { return &gFrameHeap; });
        ModelDrawServices::SetItemDrawer([](const cModelDrawItem& item) { gDrawn.push_back(item.geometry); });
        ASSERT_EQ(OTGManager::Startup(nullptr, &heap), 1);
        CameraManager::Init();
        InstallCameraModelHooks();
        CameraManager::SetCurrent(0);
        CameraManager::GetCamera(0)->View().Set(D3DXVECTOR4(0, 0, 10, 1), D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 1, 0, 0));
        CameraManager::GetCamera(0)->UpdateView();
        cMirrorPlane::Init();

        fixtures::WmbModel spec = model_test::UnitMeshModel("flagged");
        spec.meshes.push_back(spec.meshes[0]);
        spec.meshes[1].name = "plain";
        image = fixtures::WriteWmb(spec);
        for (auto& made : objects) {
            made.emplace();
            cObj& o = *made;
            o.buildContext = &ObjManager::BuildContext();
            ASSERT_EQ(o.LoadModel(image.bytes.data(), image.bytes.size(), bank.bytes.data(), bank.bytes.size()), 1);
            ASSERT_EQ(o.GetMeshCount(), 2);
            o.GetMesh(0)->SetFlags(IdModelView::kLayoutMeshFlag, 1);
        }
        gObjects[0] = &*objects[0];
        gObjects[1] = &*objects[1];
        gMade = 0;
        IdModelView::SetMaker([](std::uint32_t) { return gMade < 2 ? gObjects[gMade++] : nullptr; });
    }
    void TearDown() override
    {
        IdModelView::SetMaker(nullptr);
        // The objects are the test's: the views let go of them first.
        for (cIdWorkBase* o : List()) {
            const std::uint8_t type = o->node->Header()[Idd::kNodeTypeAt];
            if (type == cIdWorkModel::kType)
                static_cast<cIdWorkModel*>(o)->view.model = nullptr;
            if (type == cIdWorkModelParticle::kType)
                static_cast<cIdWorkModelParticle*>(o)->view.model = nullptr;
        }
        for (auto& o : objects)
            o.reset();
        OTGManager::Cleanup();
        ModelDrawServices::SetItemDrawer(nullptr);
        ModelDrawServices::SetWorkerHeapSource(nullptr);
        gFrameHeap.Destroy();
        ObjManager::Shutdown();
        Hw::DestroyModelHeap();
        ModelLayerLock().Delete();
        heap.Destroy();
        gDrawn.clear();
        cManager::TearDown();
    }

    // Scene 10 of one type-6 node showing pattern 1, edited by `edit`,
    // registered as `number` and built on `layer` at `priority`; its group.
    int Group(int number, int layer, int priority, const std::function<void(fixtures::IddNode&)>& edit = nullptr)
    {
        fixtures::IddScene s = Roots(10, 1);
        s.nodes[0].type = cIdWorkModel::kType;
        fixtures::IddPatternBlockSpec a;
        a.patternId = 1;
        s.nodes[0].blocks[Idd::kBlockA] = a.Image();
        if (edit)
            edit(s.nodes[0]);
        fixtures::IddSpec spec;
        spec.textureBank = fixtures::IddTestBank({{256, 128}});
        spec.patterns = {work_test::Pattern(1, 1)};
        spec.scenes = {s};
        files.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
        EXPECT_EQ(IdDataManager::RegisterData(manager_test::kKind, number, files.back()->data(), files.back()->size()),
                  1);
        int h = -1;
        EXPECT_EQ(Build(&h, number, 10, priority, 0, layer), 1);
        M::PlayGroup(h, cIdWorkBase::kPlay);
        return h;
    }
    // The view of such a group in draw pass `pass`.
    cIdWorkModel* View(int number, int layer, std::uint8_t pass, int priority)
    {
        cIdWorkBase* o = M::FindObject(Group(number, layer, priority), 1);
        if (o != nullptr)
            M::SetObjectDrawPass(o, pass);
        return static_cast<cIdWorkModel*>(o);
    }
    // One frame: the layout step, the shown objects' own draw (unless
    // `objectsDraw` is off), the transfer step with markers one bucket
    // below and above `bucket` of `table`, the flip; then what `table`
    // draws.
    std::vector<const cMeshGeometry*> Frame(int table, std::uint32_t bucket, bool objectsDraw = true)
    {
        for (cIdWorkBase* o : List())
            M::StepObject(o);
        if (objectsDraw)
            for (auto& o : objects)
                if (o->IsActive() != 0) {
                    o->SetMatricesValid(1);
                    o->DrawWithCurrentCamera();
                }
        M::DrawPrepare();
        cMarker below, above;
        if (bucket > 0)
            OTGManager::Entry(&below, table, bucket - 1);
        OTGManager::Entry(&above, table, bucket + 1);
        OTGManager::Update();
        gDrawn.clear();
        for (int t : {121, 122, 124})
            if (t != table)
                OTGManager::GetTable(t)->Draw();
        EXPECT_TRUE(gDrawn.empty()) << "nothing in the other tables";
        gDrawn.clear();
        OTGManager::GetTable(table)->Draw();
        gFrameHeap.Reset();
        return gDrawn;
    }
    const cMeshGeometry* Flagged(int i = 0) const { return objects[i]->GetMesh(0)->Geometry(); }

    Hw::cHeapSystem heap;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage image;
    std::optional<cObj> objects[2];
};

using Drawn = std::vector<const cMeshGeometry*>;

TEST_F(IdModelViewDrawTest, TheFlaggedMeshIsEnteredOnceInTheNodesTableAtItsPriority)
{
    const struct {
        int layer;
        std::uint8_t pass;
        int table;
    } cases[] = {{0, 0, 121}, {0, 1, 122}, {0, 2, 124}, {43, 0, 124}, {64, 1, 124}, {72, 0, 124}};
    int number = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layer << " pass " << int{c.pass});
        gMade = 0;
        cIdWorkModel* view = View(number++, c.layer, c.pass, 5);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->view.model, &*objects[0]);
        ASSERT_EQ(view->node->priority, 5);
        ASSERT_EQ(IdDrawTableOf(view), c.table);
        // The object is shown from the first transfer step on, and draws
        // from the frame after.
        const cMeshGeometry* g = Flagged();
        EXPECT_EQ(Frame(c.table, 5), (Drawn{nullptr, nullptr}));
        EXPECT_EQ(Frame(c.table, 5), (Drawn{nullptr, g, nullptr}));
        EXPECT_EQ(Frame(c.table, 5), (Drawn{nullptr, g, nullptr})) << "again each frame";
        view->view.model = nullptr;
        int h = view->groupHandle;
        M::ReleaseGroup(&h);
        M::PurgeDead(M::kListObjects);
        objects[0]->Deactivate();
    }
}

TEST_F(IdModelViewDrawTest, NothingIsEnteredForAHiddenRetiredOrUndrawnObject)
{
    cIdWorkModel* view = View(1, 0, 0, 5);
    ASSERT_NE(view, nullptr);
    Frame(121, 5);
    ASSERT_EQ(Frame(121, 5), (Drawn{nullptr, Flagged(), nullptr}));
    // The object's draw left out this frame: last frame's copies are gone.
    EXPECT_EQ(Frame(121, 5, false), (Drawn{nullptr, nullptr}));
    ASSERT_EQ(Frame(121, 5), (Drawn{nullptr, Flagged(), nullptr}));
    // The flagged mesh hidden.
    objects[0]->GetMesh(0)->SetFlags(cModelMesh::kShown, 0);
    EXPECT_EQ(Frame(121, 5), (Drawn{nullptr, nullptr}));
    objects[0]->GetMesh(0)->SetFlags(cModelMesh::kShown, 1);
    // The node hidden: the object is deactivated and draws nothing.
    view->SetVisible(0);
    EXPECT_EQ(Frame(121, 5), (Drawn{nullptr, nullptr}));
    EXPECT_EQ(objects[0]->IsActive(), 0);
    view->SetVisible(1);
    Frame(121, 5);
    ASSERT_EQ(Frame(121, 5), (Drawn{nullptr, Flagged(), nullptr}));
    // The object retired by its own code while still drawn.
    objects[0]->Retire();
    EXPECT_EQ(Frame(121, 5), (Drawn{nullptr, nullptr}));
}

TEST_F(IdModelViewDrawTest, APriorityPastTheTableEntersNothing)
{
    // Table 124 has 16 buckets: the view at 15 enters its object's mesh,
    // the one at 16 nothing.
    ASSERT_NE(View(1, 43, 0, 15), nullptr);
    ASSERT_NE(View(2, 43, 0, 16), nullptr);
    ASSERT_EQ(gMade, 2);
    Frame(124, 14);
    EXPECT_EQ(Frame(124, 14), (Drawn{nullptr, Flagged(0), nullptr}));
    EXPECT_EQ(OTGManager::GetTable(124)->GetBucketCount(), 16u);
}

TEST_F(IdModelViewDrawTest, AModelParticleEntersItsOwnObjectsFlaggedMeshAndItsEmitterNone)
{
    const int h = Group(1, 0, 3, [](fixtures::IddNode& n) {
        n.flags = Idd::kNodeEmitter;
        fixtures::IddEmitterBlockSpec e;
        e.count = 1;
        e.lifetime = 100;
        n.blocks[Idd::kBlockH] = e.Image();
    });
    cIdWorkBase* emitter = M::FindObject(h, 1);
    ASSERT_EQ(M::SpawnParticles(M::kListObjects, emitter, 1), 1);
    cIdWorkModelParticle* particle = nullptr;
    for (cIdWorkBase* o : List())
        if (o->IsParticle())
            particle = dynamic_cast<cIdWorkModelParticle*>(o);
    ASSERT_NE(particle, nullptr);
    ASSERT_EQ(particle->view.model, &*objects[1]);
    // Later particles find no object left and draw nothing.
    Frame(121, 3);
    // The emitter node draws only its particles: its own object stays
    // hidden.
    EXPECT_EQ(Frame(121, 3), (Drawn{nullptr, Flagged(1), nullptr}));
    EXPECT_EQ(objects[0]->IsActive(), 0);
}

} // namespace
