// One em0040 frame (PreUpdate, Update, PostUpdate in its idle, action 3,
// on the battle floor with its player five units off: the sight line and
// the ground probe are its segment queries) beside cModel::UpdateMatrices
// of its model (goal: at most 3x, under 40 us).

#include "enemy/em0040/Em0040World.h"

#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cArmouredBench {
    std::unique_ptr<em0040test::cArmouredWorld> world = std::make_unique<em0040test::cArmouredWorld>();
    em0040* enemy = nullptr;

    cArmouredBench()
    {
        if (!world->packsReady || world->Player(em0040test::At(0.0f, -10.0f)) == nullptr)
            return;
        enemy = world->Enemy(em0040::kFirstId, 6, 0, em0040test::At(0.0f, -5.0f));
        if (enemy != nullptr)
            em0040test::cArmouredWorld::Step(*enemy);
    }
};

cArmouredBench& Bench()
{
    return benchsupport::Shared<cArmouredBench>();
}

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
