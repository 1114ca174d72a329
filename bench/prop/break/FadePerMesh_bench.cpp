// bm052d's per-mesh fade (each mesh its own alpha, the near mesh kept)
// over a 20-mesh model against the object system's per-mesh fade on the
// same model and sight (goal: at most 1.2x).

#include "model/ModelFixture.h"

#include "fixtures/motion/MotionModel.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjOcclusionFade.h"
#include "prop/break/BreakFadeCloth.h"
#include "prop/break/BreakMakes.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kMeshes = 20;

struct cFadingBreakable {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb;
    bm052d* object = nullptr;
    bool ready = env.ready;
    // Through the middle meshes, the eye outside them.
    ObjOcclusionFade::cSight sight =
        ObjOcclusionFade::MakeSight(D3DXVECTOR3(0.0f, 0.0f, -20.0f), D3DXVECTOR3(0.0f, 0.0f, 20.0f));

    cFadingBreakable()
    {
        // A row of unit boxes along x, two units apart.
        const fixtures::WmbModel m = fixtures::MeshRowModel(kMeshes, 2.0f, "m%02d");
        wmb = fixtures::WriteWmb(m);
        InstallBreakMakes();
        object = ready ? dynamic_cast<bm052d*>(ObjFactoryCreate(ObjManager::Heap(), 0xc052d)) : nullptr;
        if (object != nullptr)
            object->buildContext = &ObjManager::BuildContext();
        ready = object != nullptr && object->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(),
                                                       bank.bytes.size()) == 1;
        if (ready) {
            object->SetMeshFlag(0x4000000, 1);
            object->UpdateMatrices();
        }
    }
    ~cFadingBreakable()
    {
        if (object != nullptr)
            object->Destroy(true);
    }
};

void BM_Bm052dPerMeshFade(benchmark::State& state)
{
    cFadingBreakable g;
    if (!g.ready) {
        state.SkipWithError("no model");
        return;
    }
    for (auto _ : state)
        BreakFade::PerMeshNear(*g.object, g.sight, 0, bm052d::kKeptMesh);
    state.SetItemsProcessed(state.iterations() * kMeshes);
}
BENCHMARK(BM_Bm052dPerMeshFade);

void BM_ObjPerMeshFade(benchmark::State& state)
{
    cFadingBreakable g;
    if (!g.ready) {
        state.SkipWithError("no model");
        return;
    }
    for (auto _ : state)
        ObjOcclusionFade::PerMesh(*g.object, g.sight);
    state.SetItemsProcessed(state.iterations() * kMeshes);
}
BENCHMARK(BM_ObjPerMeshFade);

} // namespace
