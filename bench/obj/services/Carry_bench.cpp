// The carry of 384 riders standing on eight turning lifts, and the whole
// move phase (grounds refreshed, meshes updated, riders carried).
#include "obj/OnMoveObjList.h"

#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/cHitScr.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/cGameObj.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kLifts = 8;
// Rounding down keeps the riders added below within the list's capacity; with 384 places, each of
// the 8 lifts takes 48.
constexpr int kRidersPerLift = OnMoveObjList::kCapacity / kLifts;

// The heap is declared first and so destroyed last, after the destructor body has shut the mesh
// manager down. The block is a member so that the bytes given to BindBlock stay in place as long
// as the world does.
struct cLiftWorld {
    Hw::cHeapSystem heap;
    fixtures::Bytes block;
    std::vector<cGameObj*> lifts;
    int frame = 0;

    cLiftWorld()
    {
        heap.Create(128u << 20);
        ColMeshManager::Startup(&heap);
        OnMoveObjList::Init();
        fixtures::ColBlockSpec spec;
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-4, 0, -4), 8, 8);
        block = fixtures::BuildColBlock(spec);
        for (int l = 0; l < kLifts; ++l) {
            // Lifts stand 20 units apart and each floor is 8 wide, so no two floors overlap.
            cGameObj* lift = New(static_cast<float>(l) * 20.0f, 0.0f, 0.0f);
            lift->UpdateMatrices();
            cHitScr* mesh = ColMeshManager::BindBlock(block.data(), block.size(), &lift->colOwner,
                                                      ColMeshManager::kOwnBindBone, 1);
            lifts.push_back(lift);
            for (int r = 0; r < kRidersPerLift; ++r) {
                cGameObj* rider =
                    New(lift->Position().x + static_cast<float>(r % 8) - 3.5f, 0.0f, static_cast<float>(r / 8) - 3.0f);
                rider->SetGroundMesh(lift, mesh);
                rider->groundFace = 0;
                OnMoveObjList::Add(rider, 1, 1);
            }
        }
    }
    // The mesh manager's pool lies in the world's heap: it goes first.
    ~cLiftWorld() { ColMeshManager::Shutdown(); }
    cGameObj* New(float x, float y, float z)
    {
        cGameObj* o = ObjNew<cGameObj>(&heap);
        o->Position() = D3DXVECTOR4(x, y, z, 1.0f);
        return o;
    }
    // The lifts sway back and forth and turn a little each frame.
    void MoveLifts()
    {
        // Odd frames add 0.01 and even frames take it back, so height and angle stay near their
        // start however many iterations run.
        const float step = (++frame & 1) != 0 ? 0.01f : -0.01f;
        for (cGameObj* lift : lifts) {
            // The old matrices must be saved before the pose changes and the new ones built after
            // it, or the two sets would not span this frame's step.
            lift->SavePrevMatrices();
            lift->Position().y += step;
            lift->Angles().y += step;
            lift->UpdateMatrices();
        }
    }
};

cLiftWorld& World()
{
    return benchsupport::Shared<cLiftWorld>();
}

void BM_Carry384Riders(benchmark::State& state)
{
    cLiftWorld& w = World();
    for (auto _ : state) {
        // Moving the lifts and refreshing grounds and meshes must come before the carry, but is
        // kept off the clock, so only Carry is measured.
        state.PauseTiming();
        OnMoveObjList::BeginFrame();
        w.MoveLifts();
        OnMoveObjList::RefreshGrounds();
        ColMeshManager::UpdateAll();
        state.ResumeTiming();
        OnMoveObjList::Carry();
    }
}
BENCHMARK(BM_Carry384Riders)->Unit(benchmark::kMicrosecond);

void BM_MovePhase384Riders(benchmark::State& state)
{
    cLiftWorld& w = World();
    for (auto _ : state) {
        OnMoveObjList::BeginFrame();
        w.MoveLifts();
        OnMoveObjList::RefreshGrounds();
        ColMeshManager::UpdateAll();
        OnMoveObjList::Carry();
    }
}
BENCHMARK(BM_MovePhase384Riders)->Unit(benchmark::kMicrosecond);

} // namespace
