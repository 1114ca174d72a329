// em0100 and its two heads through a scripted hit burst (a weak hit every
// frame, an armour hit every fourth) with their full phases, beside the sum
// of the three models' UpdateMatrices (goal: at most 3x).

#include "enemy/em0100/Em0100World.h"

#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cBossBench {
    std::unique_ptr<em0100test::cEm0100World> world = std::make_unique<em0100test::cEm0100World>();
    em0100* boss = nullptr;

    cBossBench()
    {
        if (!world->packReady)
            return;
        boss = world->Boss();
        if (boss != nullptr)
            boss->timeScale = 1.0f;
    }
};

cBossBench& Bench()
{
    return benchsupport::Shared<cBossBench>();
}

void BM_BossHitBurstFrame(benchmark::State& state)
{
    em0100* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        e->hp = em0100::kStartHp;
        e->OnHit(em0100test::cEm0100World::Hit(11, 500));
        if (++frame % 4 == 0)
            e->OnArmourHit(em0100test::cEm0100World::Hit(20, 500));
        e->noDamageTimer = 0.0f;
        for (int i = 0; i < 2; ++i)
            if (em0102* h = e->Head(i))
                em0100test::cEm0100World::Step(*h);
        em0100test::cEm0100World::Step(*e);
        benchmark::DoNotOptimize(e->hp);
    }
}
BENCHMARK(BM_BossHitBurstFrame);

void BM_BossModelsUpdateMatrices(benchmark::State& state)
{
    em0100* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    for (auto _ : state) {
        e->UpdateMatrices();
        for (int i = 0; i < 2; ++i)
            if (em0102* h = e->Head(i))
                h->UpdateMatrices();
        benchmark::DoNotOptimize(e->Position());
    }
}
BENCHMARK(BM_BossModelsUpdateMatrices);

} // namespace
