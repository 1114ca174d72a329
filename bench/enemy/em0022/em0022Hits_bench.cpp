// The em0022's 16 damage capsules asked for a hit with none there, through
// its hit intake, beside 16 bare cDmgWk::IsHit of the same capsules (goal:
// at most 1.5x).

#include "enemy/em0022/Em0022World.h"

#include "hit/cDmgWk.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// serpent stays null when the packs, the player or the serpent itself can't be had; both rows test
// for that before timing and skip with an error.
struct cGreatSerpentBench {
    std::unique_ptr<em0022test::cGreatSerpentWorld> world = std::make_unique<em0022test::cGreatSerpentWorld>();
    em0022* serpent = nullptr;
    cDmgWk bare[em0022::kDamageVolumes];

    cGreatSerpentBench()
    {
        if (!world->packsReady || world->Player(em0022test::At(0.0f, 0.0f, -300.0f)) == nullptr)
            return;
        serpent = world->Serpent();
        if (serpent == nullptr)
            return;
        // One frame runs before the copy below, so the bare volumes take worldA and radius as that
        // frame left them.
        em0022test::cGreatSerpentWorld::Step(*serpent);
        for (int i = 0; i < em0022::kDamageVolumes; ++i) {
            const cDmgWk& d = serpent->damageVolume(i);
            // Only worldA and the radius come from the serpent's volume; the other arguments are
            // the same for all the copies.
            bare[i].SetCapsule(1, nullptr, -1, d.worldA, d.radius, 1.0f);
            bare[i].flags |= 2;
        }
    }
};

cGreatSerpentBench& Bench()
{
    return benchsupport::Shared<cGreatSerpentBench>();
}

void BM_GreatSerpentHitIntakeNoHit(benchmark::State& state)
{
    em0022* e = Bench().serpent;
    if (e == nullptr) {
        state.SkipWithError("no serpent");
        return;
    }
    for (auto _ : state) {
        // TakeHit is called directly, not through PreUpdate, so the rest of a frame stays out of
        // the figure.
        benchmark::DoNotOptimize(e->TakeHit());
    }
    // Lost hp means some pass met a hit, so the row's time would not be the no-hit cost.
    if (e->hp != em0022::kStartHp)
        state.SkipWithError("the serpent was hit");
}
BENCHMARK(BM_GreatSerpentHitIntakeNoHit);

void BM_SixteenBareDamageVolumes(benchmark::State& state)
{
    cGreatSerpentBench& b = Bench();
    if (b.serpent == nullptr) {
        state.SkipWithError("no serpent");
        return;
    }
    for (auto _ : state) {
        int hits = 0;
        // Summing the results into one observed value keeps the compiler from dropping any of the
        // calls.
        for (cDmgWk& d : b.bare)
            hits += d.IsHit();
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_SixteenBareDamageVolumes);

} // namespace
