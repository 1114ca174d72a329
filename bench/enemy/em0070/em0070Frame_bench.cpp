// One em0070 frame (PreUpdate, Update, PostUpdate) standing in the base
// pose on the battle floor, its player five units off (in combat range),
// beside cModel::UpdateMatrices of its model (goal: at most 3x, under
// 50 us).

#include "enemy/em0070/Em0070World.h"

#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cEm0070Bench {
    std::unique_ptr<em0070test::cEm0070World> world = std::make_unique<em0070test::cEm0070World>();
    em0070* enemy = nullptr;

    cEm0070Bench()
    {
        if (!world->packReady || world->Player(em0070test::At(0.0f, 0.0f, 5.0f)) == nullptr)
            return;
        enemy = world->Enemy(em0070::kFirstId);
    }
};

cEm0070Bench& Bench()
{
    return benchsupport::Shared<cEm0070Bench>();
}

void BM_Em0070Frame(benchmark::State& state)
{
    em0070* e = Bench().enemy;
    if (e == nullptr) {
        state.SkipWithError("no em0070");
        return;
    }
    for (auto _ : state) {
        e->PreUpdate();
        e->Update();
        e->PostUpdate();
        benchmark::DoNotOptimize(e->action);
    }
}
BENCHMARK(BM_Em0070Frame);

void BM_Em0070ModelMatrices(benchmark::State& state)
{
    em0070* e = Bench().enemy;
    if (e == nullptr) {
        state.SkipWithError("no em0070");
        return;
    }
    for (auto _ : state) {
        e->cModel::UpdateMatrices();
        benchmark::DoNotOptimize(e->Root().world);
    }
}
BENCHMARK(BM_Em0070ModelMatrices);

} // namespace
