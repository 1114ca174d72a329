// One em0040 frame (PreUpdate, Update, PostUpdate in its idle, action 3,
// on the battle floor with its player five units off: the sight line and
// the ground probe are its segment queries) beside cModel::UpdateMatrices
// of its model (goal: at most 3x, under 40 us).

#include "Em0040Bench.h"

#include <benchmark/benchmark.h>

namespace {

using em0040bench::Bench;

void BM_Em0040Frame(benchmark::State& state)
{
    em0040* e = Bench().enemy;
    if (e == nullptr) {
        state.SkipWithError("no em0040");
        return;
    }
    for (auto _ : state) {
        e->PreUpdate();
        e->Update();
        e->PostUpdate();
        benchmark::DoNotOptimize(e->action);
    }
    if (e->action != em0040::kActIdle)
        state.SkipWithError("the em0040 left its idle");
}
BENCHMARK(BM_Em0040Frame);

void BM_Em0040ModelMatrices(benchmark::State& state)
{
    em0040* e = Bench().enemy;
    if (e == nullptr) {
        state.SkipWithError("no em0040");
        return;
    }
    for (auto _ : state) {
        e->cModel::UpdateMatrices();
        benchmark::DoNotOptimize(e->Root().world);
    }
}
BENCHMARK(BM_Em0040ModelMatrices);

} // namespace
