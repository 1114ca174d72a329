// The soldier's figure id0500: its reduced Update (the model upkeep of the
// viewer: cloth, look-at, part motion, held weapon, ground, pose, matrices)
// beside em0000's own Update of a soldier of the same pack in the combat
// wait (goal: at most 0.7x), and the part of the figure's frame that no
// cut can take: its pose step and its one matrix update.

#include "SoldierBench.h"

#include "enemy/figure/id0500.h"
#include "event/figure/FigureOps.h"
#include "demodata/DemoEnemies.h"
#include "fixtures/DatWriter.h"

#include <benchmark/benchmark.h>

namespace {

struct cFigureBench {
    id0500* figure = nullptr;
    cFigureBench()
    {
        enemybench::cBench& b = enemybench::Bench();
        if (b.soldier == nullptr)
            return;
        const fixtures::Bytes pose = fixtures::BuildDat(
            {{"em0000_000.mot", "mot", demodata::FamilyMotionImage({0x000, 40, true, 0.02f, 0, 0, 0})}});
        if (!b.world->AddPack(pose, "ra80.dat"))
            return;
        ObjSpawnInfo spawn;
        spawn.position = D3DXVECTOR4(4.0f, 0.0f, -2.0f, 1.0f);
        figure = dynamic_cast<id0500*>(b.world->Make(0xa0500, spawn));
    }
};

cFigureBench& Figure()
{
    return benchsupport::Shared<cFigureBench>();
}

void BM_SoldierFigureUpdate(benchmark::State& state)
{
    id0500* f = Figure().figure;
    if (f == nullptr) {
        state.SkipWithError("no figure");
        return;
    }
    for (auto _ : state) {
        f->Update();
        benchmark::DoNotOptimize(f->Root().world);
    }
}
BENCHMARK(BM_SoldierFigureUpdate);

void BM_SoldierFigurePoseAndMatrices(benchmark::State& state)
{
    id0500* f = Figure().figure;
    if (f == nullptr) {
        state.SkipWithError("no figure");
        return;
    }
    for (auto _ : state) {
        StepFigureMotion(*f);
        f->UpdateMatrices();
        benchmark::DoNotOptimize(f->Root().world);
    }
}
BENCHMARK(BM_SoldierFigurePoseAndMatrices);

void BM_SoldierOwnUpdate(benchmark::State& state)
{
    Figure();
    em0000* e = enemybench::Bench().soldier;
    if (e == nullptr) {
        state.SkipWithError("no soldier");
        return;
    }
    for (auto _ : state) {
        e->Update();
        benchmark::DoNotOptimize(e->Root().world);
    }
    if (e->action != eActCombatWait)
        state.SkipWithError("the soldier left the combat wait");
}
BENCHMARK(BM_SoldierOwnUpdate);

} // namespace
