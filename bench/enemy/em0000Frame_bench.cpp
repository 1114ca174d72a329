// One em0000 frame (PreUpdate, Update, PostUpdate in the combat wait on the
// battle floor, its player two units ahead: the line of sight and the
// ground probe are its two segment queries) beside cModel::UpdateMatrices
// of its 49-bone model (goal: at most 3x, under 40 us); and MeasureTarget
// of 30 soldiers on a snapshot of 30 targets beside a bare double loop over
// the same squared distances (goal: at most 2x, under 50 us in all), with
// its two parts apart: the crowd and distances, and the line of sight.

#include "SoldierBench.h"

#include <benchmark/benchmark.h>

namespace {

using enemybench::Bench;
using enemybench::cBench;
using enemybench::kCrowd;

void BM_SoldierFrame(benchmark::State& state)
{
    em0000* e = Bench().soldier;
    if (e == nullptr) {
        state.SkipWithError("no soldier");
        return;
    }
    for (auto _ : state) {
        e->PreUpdate();
        e->Update();
        e->PostUpdate();
        benchmark::DoNotOptimize(e->action);
    }
    if (e->action != eActCombatWait)
        state.SkipWithError("the soldier left the combat wait");
}
BENCHMARK(BM_SoldierFrame);

void BM_SoldierModelMatrices(benchmark::State& state)
{
    em0000* e = Bench().soldier;
    if (e == nullptr) {
        state.SkipWithError("no soldier");
        return;
    }
    for (auto _ : state) {
        e->cModel::UpdateMatrices();
        benchmark::DoNotOptimize(e->Root().world);
    }
}
BENCHMARK(BM_SoldierModelMatrices);

void BM_MeasureTargetOfThirty(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.crowd.size() != kCrowd) {
        state.SkipWithError("no crowd");
        return;
    }
    for (auto _ : state) {
        for (em0000* e : b.crowd)
            benchmark::DoNotOptimize(e->MeasureTarget());
    }
}
BENCHMARK(BM_MeasureTargetOfThirty);

// Its two parts: the crowd and distances, and the line of sight (a
// segment query each).
void BM_MeasureDistancesOfThirty(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.crowd.size() != kCrowd) {
        state.SkipWithError("no crowd");
        return;
    }
    for (auto _ : state) {
        for (em0000* e : b.crowd) {
            e->MeasureDistances();
            benchmark::DoNotOptimize(e->closerCount);
        }
    }
}
BENCHMARK(BM_MeasureDistancesOfThirty);

void BM_LineOfSightOfThirty(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.crowd.size() != kCrowd) {
        state.SkipWithError("no crowd");
        return;
    }
    for (auto _ : state) {
        for (em0000* e : b.crowd)
            benchmark::DoNotOptimize(e->UpdateLineOfSight());
    }
}
BENCHMARK(BM_LineOfSightOfThirty);

// The same squared distances to the player and the counts of the closer.
void BM_BareDoubleLoopOfThirty(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.crowd.size() != kCrowd) {
        state.SkipWithError("no crowd");
        return;
    }
    const D3DXVECTOR4 at = b.player->Position();
    const auto d2 = [&](const D3DXVECTOR4& p) {
        const float x = p.x - at.x, y = p.y - at.y, z = p.z - at.z;
        return x * x + y * y + z * z;
    };
    for (auto _ : state) {
        for (const D3DXVECTOR4& self : b.points) {
            const float limit = d2(self);
            int closer = 0;
            for (const D3DXVECTOR4& other : b.points)
                closer += d2(other) <= limit ? 1 : 0;
            benchmark::DoNotOptimize(closer);
        }
    }
}
BENCHMARK(BM_BareDoubleLoopOfThirty);

} // namespace
