// One em0080 frame (PreUpdate, Update, PostUpdate) standing still (action
// 0 with holdStill: its sight segment, ground probe, face motion and head
// look) over the battle floor, its player five units off, beside seven
// cModel::UpdateMatrices of its model (itself and its six weapon children;
// goal: at most 3x).

#include "enemy/em0080/Em0080World.h"

#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cEm0080Bench {
    std::unique_ptr<em0080test::cEm0080World> world = std::make_unique<em0080test::cEm0080World>();
    em0080* enemy = nullptr;

    cEm0080Bench()
    {
        if (!world->packReady || world->Player(em0080test::At(0.0f, 0.0f, 5.0f)) == nullptr)
            return;
        enemy = world->Enemy(em0080test::At(0.0f, 0.0f, 0.0f), {0, 4, 0, 0});
    }
};

cEm0080Bench& Bench()
{
    return benchsupport::Shared<cEm0080Bench>();
}

void BM_Em0080Frame(benchmark::State& state)
{
    em0080* e = Bench().enemy;
    if (e == nullptr) {
        state.SkipWithError("no em0080");
        return;
    }
    for (auto _ : state) {
        // The stand poses after its idle time: it starts again.
        if (e->action != em0080::kActStand)
            e->SetAction(0, em0080::kActStand, 0, 0);
        e->PreUpdate();
        e->Update();
        e->PostUpdate();
        benchmark::DoNotOptimize(e->action);
    }
}
BENCHMARK(BM_Em0080Frame);

void BM_Em0080SevenModelMatrices(benchmark::State& state)
{
    em0080* e = Bench().enemy;
    if (e == nullptr) {
        state.SkipWithError("no em0080");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i)
            e->cModel::UpdateMatrices();
        benchmark::DoNotOptimize(e->Root().world);
    }
}
BENCHMARK(BM_Em0080SevenModelMatrices);

} // namespace
