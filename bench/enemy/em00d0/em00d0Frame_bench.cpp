// em00d0's frame in a side attack with its eight parts (three segments,
// three arms, the tip, two side pieces: the body's phases, the parts'
// Update and PostUpdate), beside UpdateMatrices of the same nine models
// (goal: at most 3x).

#include "enemy/em00d0/Em00d0World.h"

#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cBossBench {
    std::unique_ptr<em00d0test::cEm00d0World> world = std::make_unique<em00d0test::cEm00d0World>();
    em00d0* boss = nullptr;

    cBossBench()
    {
        if (!world->packReady)
            return;
        boss = world->Boss();
        world->Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
        if (boss != nullptr)
            boss->timeScale = 1.0f;
    }
};

cBossBench& Bench()
{
    return benchsupport::Shared<cBossBench>();
}

void BM_BossSideAttackFrame(benchmark::State& state)
{
    em00d0* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    for (auto _ : state) {
        // The first piece's strike, held in its first steps.
        if (e->action != em00d0::kActFirst8 || e->step > 1)
            e->SetAction(cObj::kModeNormal, em00d0::kActFirst8, 0, 0);
        em00d0test::cEm00d0World::Frame(*e);
        benchmark::DoNotOptimize(e->action);
    }
}
BENCHMARK(BM_BossSideAttackFrame);

void BM_BossModelsUpdateMatrices(benchmark::State& state)
{
    em00d0* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    for (auto _ : state) {
        e->UpdateMatrices();
        em00d0test::cEm00d0World::EachPart(*e, [](cGameObj& p) { p.UpdateMatrices(); });
        benchmark::DoNotOptimize(e->Position());
    }
}
BENCHMARK(BM_BossModelsUpdateMatrices);

} // namespace
