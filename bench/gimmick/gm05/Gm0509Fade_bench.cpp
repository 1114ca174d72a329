// gm0509's fade of the meshes between the camera and the player (about
// bone 1, a mesh left alone, half-width boxes, its own step) over a
// 64-mesh model against the object system's per-mesh fade on the same
// model and sight (goal: at most 1.2x).

#include "support/BenchFadingRow.h"

#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm05/gm0509.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kMeshes = 64;

using cFadingBody = cBenchFadingRow<gm0509>;

void BM_Gm0509FadeOccluders(benchmark::State& state)
{
    cFadingBody g(kMeshes, gm0509::kId, InstallGimmickClassMakes);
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
    cFadingBody g(kMeshes, gm0509::kId, InstallGimmickClassMakes);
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
