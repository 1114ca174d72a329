// gm0509's fade of the meshes between the camera and the player (about
// bone 1, a mesh left alone, half-width boxes, its own step) over a
// 64-mesh model against the object system's per-mesh fade on the same
// model and sight (goal: at most 1.2x).

#include "model/ModelFixture.h"

#include "fixtures/motion/MotionModel.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm05/gm0509.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjOcclusionFade.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kMeshes = 64;

struct cFadingBody {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb;
    gm0509* object = nullptr;
    bool ready = env.ready;
    // Through the middle meshes, the eye outside them.
    ObjOcclusionFade::cSight sight =
        ObjOcclusionFade::MakeSight(D3DXVECTOR3(0.0f, 0.0f, -20.0f), D3DXVECTOR3(0.0f, 0.0f, 20.0f));

    cFadingBody()
    {
        // A row of unit boxes along x, two units apart.
        const fixtures::WmbModel m = fixtures::MeshRowModel(kMeshes, 2.0f, "m%02d");
        wmb = fixtures::WriteWmb(m);
        InstallGimmickClassMakes();
        object = ready ? dynamic_cast<gm0509*>(ObjFactoryCreate(ObjManager::Heap(), gm0509::kId)) : nullptr;
        if (object != nullptr)
            object->buildContext = &ObjManager::BuildContext();
        ready = object != nullptr && object->LoadModel(wmb.bytes.data(), wmb.bytes.size(), bank.bytes.data(),
                                                       bank.bytes.size()) == 1;
        if (ready) {
            object->SetMeshFlag(0x4000000, 1);
            object->UpdateMatrices();
        }
    }
    ~cFadingBody()
    {
        if (object != nullptr)
            object->Destroy(true);
    }
};

void BM_Gm0509FadeOccluders(benchmark::State& state)
{
    cFadingBody g;
    if (!g.ready) {
        state.SkipWithError("no model");
        return;
    }
    for (auto _ : state)
        g.object->FadeOccluders(g.sight);
    state.SetItemsProcessed(state.iterations() * kMeshes);
}
BENCHMARK(BM_Gm0509FadeOccluders);

void BM_ObjPerMeshFade64(benchmark::State& state)
{
    cFadingBody g;
    if (!g.ready) {
        state.SkipWithError("no model");
        return;
    }
    for (auto _ : state)
        ObjOcclusionFade::PerMesh(*g.object, g.sight);
    state.SetItemsProcessed(state.iterations() * kMeshes);
}
BENCHMARK(BM_ObjPerMeshFade64);

} // namespace
