// em0500's cloth step with its 21 strands (the body's UpdateCloth and each
// strand's), beside the same cCloth::Simulate calls in a bare loop (goal:
// at most 1.1x).

#include "enemy/em0500/Em0500World.h"

#include "model/cCloth.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times one cloth step two ways on the boss that Bench() hands out: through the UpdateCloth
// methods, and as direct Simulate calls on pointers gathered before timing starts. The gap between
// the rows is what the methods add around the simulation. Both rows check for the boss and its
// strands first and skip with an error without them.
constexpr int kAllStrandPacks = 7;

struct cBossBench {
    std::unique_ptr<em0500test::cEm0500World> world =
        std::make_unique<em0500test::cEm0500World>(true, true, kAllStrandPacks);
    em0500* boss = nullptr;

    // An early return leaves boss null, which each row tests before use.
    cBossBench()
    {
        if (!world->packReady)
            return;
        boss = world->Boss();
        world->Player(D3DXVECTOR4(0.0f, 0.0f, 10.0f, 1.0f));
        if (boss == nullptr)
            return;
        boss->timeScale = 1.0f;
        for (int i = 0; i < em0500::kParts; ++i)
            if (cGameObj* p = static_cast<cGameObj*>(boss->Part(i)))
                p->timeScale = 1.0f;
    }
};

cBossBench& Bench()
{
    return benchsupport::Shared<cBossBench>();
}

void BM_Em0500UpdateCloth(benchmark::State& state)
{
    em0500* e = Bench().boss;
    // The full count lets the timed loop call through Part(i) without null tests.
    if (e == nullptr || e->parts.CountLive() != em0500::kParts) {
        state.SkipWithError("no boss with its 21 strands");
        return;
    }
    for (auto _ : state) {
        e->UpdateCloth();
        for (int i = 0; i < em0500::kParts; ++i)
            e->Part(i)->UpdateCloth();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Em0500UpdateCloth);

void BM_Em0500BareSimulate(benchmark::State& state)
{
    em0500* e = Bench().boss;
    if (e == nullptr || e->parts.CountLive() != em0500::kParts) {
        state.SkipWithError("no boss with its 21 strands");
        return;
    }
    // Two body cloths and 21 strands fill all 23 entries; the timed loop walks the whole array, so
    // a null entry would be dereferenced.
    cCloth* cloths[2 + em0500::kParts] = {};
    int n = 0;
    cloths[n++] = e->cloth(0);
    cloths[n++] = e->cloth(1);
    for (int i = 0; i < em0500::kParts; ++i)
        cloths[n++] = AsEm0501(e->Part(i))->pieceCloth();
    for (auto _ : state) {
        for (cCloth* c : cloths)
            c->Simulate(1.0f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Em0500BareSimulate);

} // namespace
