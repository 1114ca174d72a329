// One em0060 frame (PreUpdate, Update, PostUpdate) pausing in the air
// (action 4: its hover probe, the surface probe and the line of sight are
// its segment queries) over the battle floor, its player five units off,
// beside cModel::UpdateMatrices of its model (goal: at most 3x, under
// 40 us).

#include "enemy/em0060/Em0060World.h"

#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cEm0060Bench {
    std::unique_ptr<em0060test::cEm0060World> world = std::make_unique<em0060test::cEm0060World>();
    em0060* enemy = nullptr;

    cEm0060Bench()
    {
        if (!world->packReady || world->Player(em0060test::At(0.0f, 0.0f, 5.0f)) == nullptr)
            return;
        enemy = world->Enemy(em0060test::At(0.0f, 1.0f, 0.0f), 4);
        if (enemy != nullptr)
            enemy->SetAction(0, em0060::kActHoverPause, 0, 0);
    }
};

cEm0060Bench& Bench()
{
    return benchsupport::Shared<cEm0060Bench>();
}

void BM_Em0060Frame(benchmark::State& state)
{
    em0060* e = Bench().enemy;
    if (e == nullptr) {
        state.SkipWithError("no em0060");
        return;
    }
    for (auto _ : state) {
        // The pause ends with its motion: it starts again where it was.
        if (e->action != em0060::kActHoverPause)
            e->SetAction(0, em0060::kActHoverPause, 1, 0);
        e->PreUpdate();
        e->Update();
        e->PostUpdate();
        benchmark::DoNotOptimize(e->action);
    }
}
BENCHMARK(BM_Em0060Frame);

void BM_Em0060ModelMatrices(benchmark::State& state)
{
    em0060* e = Bench().enemy;
    if (e == nullptr) {
        state.SkipWithError("no em0060");
        return;
    }
    for (auto _ : state) {
        e->cModel::UpdateMatrices();
        benchmark::DoNotOptimize(e->Root().world);
    }
}
BENCHMARK(BM_Em0060ModelMatrices);

} // namespace
