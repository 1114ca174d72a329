// bm052d's per-mesh fade (each mesh its own alpha, the near mesh kept)
// over a 20-mesh model against the object system's per-mesh fade on the
// same model and sight (goal: at most 1.2x).

#include "support/BenchFadingRow.h"

#include "prop/break/BreakFadeCloth.h"
#include "prop/break/BreakMakes.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kMeshes = 20;

using cFadingBreakable = cBenchFadingRow<bm052d>;

void BM_Bm052dPerMeshFade(benchmark::State& state)
{
    cFadingBreakable g(kMeshes, 0xc052d, InstallBreakMakes);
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
    cFadingBreakable g(kMeshes, 0xc052d, InstallBreakMakes);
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
