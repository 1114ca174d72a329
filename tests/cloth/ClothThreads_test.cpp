// Five "MoveJob" workers at once: segment, sphere and capsule queries on the
// room and on a moving rigid object, and one cloth step each (ground on, on
// the worker's query slot), while the main thread registers more meshes.
// Every answer equals the one-thread run's.

#include "ClothTestSupport.h"

#include "fixtures/ColWriter.h"
#include "fixtures/FakeMeshOwner.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"

#include <cstring>

using namespace cloth_test;
using namespace fixtures;

namespace {

constexpr int kWorkers = 5;
constexpr int kFrames = 12;
constexpr int kChains = 2, kLinks = 4;
constexpr int kPoints = kChains * kLinks;
// Per worker and frame: 6 query answers (position, hit in w), the points and
// the chain bones' world translations.
constexpr int kRecord = 6 + kPoints * 2;

D3DXVECTOR4 P(float x, float y, float z) { return {x, y, z, 1}; }

struct Stage {
    cFakeMeshOwner mover;
    cClothObj* cloths[kWorkers] = {};
    std::vector<D3DXVECTOR4> out;
    int frame = 0;
};

void Query(D3DXVECTOR4* out, int at, float x, float y0, float z)
{
    D3DXVECTOR4 p;
    int hit = ColQueryThreadSegmentPos(&p, P(x, y0 + 2, z), P(x, y0 - 1, z), 0, 0, nullptr);
    out[at] = D3DXVECTOR4(p.x, p.y, p.z, float(hit));
    hit = ColQueryThreadSpherePos(&p, P(x, y0 + 0.2f, z), 0.3f, 0, 0, nullptr);
    out[at + 1] = D3DXVECTOR4(p.x, p.y, p.z, float(hit));
    hit = ColQueryThreadCapsulePos(&p, P(x, y0 + 0.3f, z), P(x + 1, y0 + 0.3f, z + 1), 0.4f, 0, 0, nullptr);
    out[at + 2] = D3DXVECTOR4(p.x, p.y, p.z, float(hit));
}

// Worker w's part of one frame.
void Work(Stage& s, int w)
{
    D3DXVECTOR4* out = s.out.data() + (std::size_t(s.frame) * kWorkers + std::size_t(w)) * kRecord;
    const float f = float(s.frame);
    Query(out, 0, 0.3f + 0.7f * float(w) + 0.01f * f, 0.0f, 0.4f + 0.05f * f);
    Query(out, 3, 4.6f + 0.3f * float(w), 0.5f, 4.5f + 0.02f * f); // on the mover
    cClothObj& o = *s.cloths[w];
    o.UpdateCloth();
    for (int i = 0; i < kPoints; ++i) {
        out[6 + i] = o.cloth.GetPoints()[i].position;
        const cModelNode& n = *o.GetBone(ChainBone(i / kLinks, i % kLinks, kLinks));
        out[6 + kPoints + i] = D3DXVECTOR4(At(n), n.world._11);
    }
}

class ClothThreadsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fx.env.ready);
        ASSERT_EQ(ColMeshManager::Startup(&fx.env.heap), 1);
        ColckList::Startup();
        ASSERT_EQ(ThreadStartup(kHwThreadCount), 1);
        for (const ColBlockSpec& spec : {ColFloor(8), ColWall()}) {
            blocks_.push_back(std::make_unique<Bytes>(BuildColBlock(spec)));
            ASSERT_NE(ColMeshManager::Register(blocks_.back()->data(), blocks_.back()->size(), nullptr, 0), nullptr);
        }
        ColBlockSpec far;
        AddColFloorQuad(far, {100, 0, 100}, 2, 2);
        farBlock_ = BuildColBlock(far);
        moverBlock_ = BuildColBlock(ColFloor(2));
        clp_ = WriteClp(ChainCloth(kChains, kLinks, 1, true, true));
        clh_ = WriteClh({ClhSphere{0, 0, 1.0f, 0.3f, {0.25f, -1.2f, 0.3f}, {}}});
    }
    void TearDown() override
    {
        ThreadShutdown();
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
    }

    // One run of kFrames frames; parallel on five workers or in one thread.
    std::vector<D3DXVECTOR4> Run(bool parallel)
    {
        Stage s;
        s.out.assign(std::size_t(kFrames) * kWorkers * kRecord, D3DXVECTOR4(0, 0, 0, 0));
        s.mover.bonesPresent = 1;
        cHitScr* moverMesh = ColMeshManager::BindBlock(moverBlock_.data(), moverBlock_.size(), &s.mover, 0, 1);
        EXPECT_NE(moverMesh, nullptr);
        for (int w = 0; w < kWorkers; ++w) {
            s.cloths[w] = ObjNew<cClothObj>(ObjManager::Heap().GetHeap());
            cClothObj& o = *s.cloths[w];
            EXPECT_TRUE(fx.Setup(o, ClothChainModel(kChains, kLinks)));
            // Cloth 4 hangs over the mover, the others over the room floor,
            // all reaching below the ground.
            o.Root().translation = w == 4 ? P(4.6f, -1.5f, 4.6f) : P(1.0f + 1.2f * float(w), -1.5f, 1.0f);
            o.UpdateMatrices();
            EXPECT_EQ(o.cloth.LoadClp(clp_.data(), clp_.size(), &o, nullptr, 0.5f), 1);
            EXPECT_EQ(o.cloth.LoadClh(clh_.data(), clh_.size(), &o), 1);
            o.cloth.groundOn = 1;
        }
        JobManager move;
        if (parallel) {
            EXPECT_EQ(move.Startup(kWorkers, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
            move.SetProcess([](void*, void* data) { Work(*static_cast<Stage*>(data), ColQuerySlot()); }, &s, -1);
        }
        for (int f = 0; f < kFrames; ++f) {
            s.frame = f;
            D3DXMatrixTranslation(&s.mover.bones[0], 4.0f + 0.05f * float(f), 0.5f, 4.0f);
            ColMeshManager::UpdateAll();
            for (cClothObj* o : s.cloths)
                o->UpdateMatrices();
            if (parallel) {
                move.Kick(kWorkers, 0);
                // Meshes register while the workers query.
                for (int k = 0; k < 2; ++k)
                    EXPECT_NE(ColMeshManager::Register(farBlock_.data(), farBlock_.size(), nullptr, 0), nullptr);
                move.Wait();
            } else {
                for (int w = 0; w < kWorkers; ++w)
                    Work(s, w);
                for (int k = 0; k < 2; ++k)
                    EXPECT_NE(ColMeshManager::Register(farBlock_.data(), farBlock_.size(), nullptr, 0), nullptr);
            }
        }
        move.Shutdown();
        for (cClothObj* o : s.cloths) {
            o->cloth.Release();
            o->Destroy(true);
        }
        s.mover.retired = true;
        ColMeshManager::Prune();
        return s.out;
    }

    cClothFixture fx;
    std::vector<std::unique_ptr<Bytes>> blocks_;
    Bytes farBlock_, moverBlock_, clp_, clh_;
};

TEST_F(ClothThreadsTest, FiveWorkersAgreeWithOneThread)
{
    const std::vector<D3DXVECTOR4> single = Run(false);
    // The answers mean something: floors hit, the mover carried, the
    // chains lifted by the ground.
    int hits = 0;
    for (int f = 0; f < kFrames; ++f)
        for (int w = 0; w < kWorkers; ++w) {
            const D3DXVECTOR4* r = single.data() + (std::size_t(f) * kWorkers + std::size_t(w)) * kRecord;
            hits += int(r[0].w) + int(r[3].w);
            EXPECT_EQ(r[3].y, 0.5f) << "the mover's floor under segment " << f << " " << w;
            float lowest = 10;
            for (int i = 0; i < kPoints; ++i)
                lowest = std::min(lowest, r[6 + i].y);
            // Hanging free the chains would reach -0.5 and lower.
            EXPECT_GT(lowest, -0.2f) << "held up by the ground " << f << " " << w;
        }
    EXPECT_EQ(hits, 2 * kFrames * kWorkers);
    const std::vector<D3DXVECTOR4> parallel = Run(true);
    ASSERT_EQ(parallel.size(), single.size());
    for (std::size_t i = 0; i < single.size(); ++i)
        ASSERT_EQ(std::memcmp(&parallel[i], &single[i], sizeof single[i]), 0) << "record " << i;
}

} // namespace
