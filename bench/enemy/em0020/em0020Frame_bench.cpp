// One em0020 frame (PreUpdate, Update, PostUpdate, flying in its idle eight
// units over the floor with the player 30 units ahead) beside cModel::UpdateMatrices of its model
// (goal: at most 3x); and its 16 damage capsules asked for a hit with none
// there, through its hit intake, beside 16 bare cDmgWk::IsHit (goal: at
// most 1.5x).

#include "enemy/em0020/Em0020World.h"

#include "hit/cDmgWk.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cSerpentBench {
    std::unique_ptr<em0020test::cSerpentWorld> world = std::make_unique<em0020test::cSerpentWorld>();
    em0020* serpent = nullptr;
    cDmgWk bare[em0020::kDamageVolumes];

    cSerpentBench()
    {
        if (!world->packsReady || world->Player(em0020test::At(0.0f, 0.0f, 30.0f)) == nullptr)
            return;
        // Eight units over the floor: too high for the surface effect.
        serpent = world->Serpent(0, em0020::kId, 0, 0, em0020test::At(0.0f, 8.0f, 0.0f));
        if (serpent == nullptr)
            return;
        serpent->Position() = serpent->previousPosition = em0020test::At(0.0f, 8.0f, 0.0f);
        em0020test::cSerpentWorld::Step(*serpent);
        for (int i = 0; i < em0020::kDamageVolumes; ++i) {
            const cDmgWk& d = serpent->damageVolume(i);
            bare[i].SetCapsule(1, nullptr, -1, d.worldA, d.radius, 1.0f);
            bare[i].flags |= 2;
        }
    }
};

cSerpentBench& Bench()
{
    return benchsupport::Shared<cSerpentBench>();
}

void BM_SerpentFrame(benchmark::State& state)
{
    em0020* e = Bench().serpent;
    if (e == nullptr) {
        state.SkipWithError("no serpent");
        return;
    }
    for (auto _ : state) {
        e->PreUpdate();
        e->Update();
        e->PostUpdate();
        benchmark::DoNotOptimize(e->action);
    }
    if (e->action != em0020::kActIdle)
        state.SkipWithError("the serpent left its idle");
}
BENCHMARK(BM_SerpentFrame);

void BM_SerpentModelMatrices(benchmark::State& state)
{
    em0020* e = Bench().serpent;
    if (e == nullptr) {
        state.SkipWithError("no serpent");
        return;
    }
    for (auto _ : state) {
        e->cModel::UpdateMatrices();
        benchmark::DoNotOptimize(e->Root().world);
    }
}
BENCHMARK(BM_SerpentModelMatrices);

void BM_SerpentHitIntakeNoHit(benchmark::State& state)
{
    em0020* e = Bench().serpent;
    if (e == nullptr) {
        state.SkipWithError("no serpent");
        return;
    }
    for (auto _ : state) {
        e->PreUpdate();
        benchmark::DoNotOptimize(e->hp);
    }
}
BENCHMARK(BM_SerpentHitIntakeNoHit);

void BM_SixteenBareDamageVolumes(benchmark::State& state)
{
    cSerpentBench& b = Bench();
    if (b.serpent == nullptr) {
        state.SkipWithError("no serpent");
        return;
    }
    for (auto _ : state) {
        int hits = 0;
        for (cDmgWk& d : b.bare)
            hits += d.IsHit();
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_SixteenBareDamageVolumes);

} // namespace
