// The tower gm0501's 77 piece capsules registered through its class's
// members and tables against the same 77 registered from a flat array
// (goal: at most 1.3x); and the whole piece set-up (meshes shown, effect
// handles aimed) beside them.

#include "model/ModelFixture.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm05/gm0501.h"
#include "hit/HitVolumeLists.h"
#include "hit/cDmgWk.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace pieces = gm0501_pieces;

// Sets up one tower from a generated pack and times three ways of filling its piece capsules:
// through the class's own registration, through the full piece set-up, and straight into a flat
// array. The two hit lists are started before the tower is created and shut down after it is
// destroyed, in reverse order. Each benchmark builds and tears down its own tower, and runs only
// if Init succeeded and left the piece volumes in place.
struct cTowerBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack;
    gm0501* tower = nullptr;
    bool ready = env.ready;

    cTowerBench()
    {
        InstallGimmickClassMakes();
        AtHitList::Startup();
        DmgWkList::Startup();
        fixtures::cGimmickPackSpec spec("gm0501", 114);
        spec.withCollision = true;
        spec.motions = {0, 1};
        pack = fixtures::GimmickPack(spec);
        cObj* o = ready ? ObjFactoryCreate(ObjManager::Heap(), gm0501::kId) : nullptr;
        // A dynamic_cast of null gives null, so an environment that is not ready, a failed
        // creation and an object of another type all end in the one test below.
        tower = dynamic_cast<gm0501*>(o);
        if (tower == nullptr) {
            ready = false;
            return;
        }
        o->objId = gm0501::kId;
        o->buildContext = &ObjManager::BuildContext();
        o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        ready = tower->Init() == 1 && tower->pieceVolumes != nullptr;
    }
    ~cTowerBench()
    {
        if (tower != nullptr) {
            // Release comes before Destroy, and both before the lists are shut down.
            tower->Release();
            tower->Destroy(true);
        }
        DmgWkList::Shutdown();
        AtHitList::Shutdown();
    }
};

void BM_TowerPiecesThroughTheClass(benchmark::State& state)
{
    cTowerBench b;
    if (!b.ready) {
        state.SkipWithError("no tower");
        return;
    }
    for (auto _ : state) {
        b.tower->RegisterPieceVolumes();
        // Handing the pointer to the benchmark library keeps the compiler from dropping the work
        // as unused.
        benchmark::DoNotOptimize(b.tower->pieceVolumes);
    }
}
BENCHMARK(BM_TowerPiecesThroughTheClass);

void BM_TowerPieceSetUp(benchmark::State& state)
{
    cTowerBench b;
    if (!b.ready) {
        state.SkipWithError("no tower");
        return;
    }
    for (auto _ : state) {
        b.tower->SetupPieces();
        benchmark::DoNotOptimize(b.tower->pieceVolumes);
    }
}
BENCHMARK(BM_TowerPieceSetUp);

void BM_TowerPiecesFromAFlatArray(benchmark::State& state)
{
    cTowerBench b;
    if (!b.ready) {
        state.SkipWithError("no tower");
        return;
    }
    // Allocated once outside the loop, so the timing covers filling the capsules and not the
    // allocation.
    auto flat = std::make_unique<cDmgWk[]>(pieces::kPieces);
    for (auto _ : state) {
        for (int i = 0; i < pieces::kPieces; ++i) {
            // The size acts as a half length: 1.5 gives a start at y = -1.5 and a last argument of
            // 3.0. Bone, size and radius come from the same tables by piece index, and the owner
            // is the tower's own.
            const float size = pieces::SizeOf(i);
            flat[static_cast<std::size_t>(i)].SetCapsule(2, &b.tower->hitOwner, pieces::BoneOf(i),
                                                         D3DXVECTOR4(0.0f, -size, 0.0f, 1.0f), pieces::RadiusOf(i),
                                                         2.0f * size);
        }
        benchmark::DoNotOptimize(flat.get());
    }
}
BENCHMARK(BM_TowerPiecesFromAFlatArray);

} // namespace
