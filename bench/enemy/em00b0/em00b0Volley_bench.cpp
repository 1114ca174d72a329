// em00b0 with its four parts in a volley on foot: one frame of the body and
// its parts, beside the sum of their matrix updates alone (goal: at most
// 3x).

#include "enemy/em00b0/Em00b0World.h"

#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cVolleyBench {
    std::unique_ptr<em00b0test::cEm00b0World> world = std::make_unique<em00b0test::cEm00b0World>();
    em00b0* body = nullptr;

    cVolleyBench()
    {
        if (!world->ready || !world->AddBodyPack() || !world->AddPartPacks())
            return;
        body = world->BodyWithParts(2);
        if (body == nullptr)
            return;
        world->Player(enemytest::At(0.0f, 0.0f, 15.0f));
        body->SetAction(cObj::kModeNormal, em00b0::kActVolley, 0, 0);
        em00b0test::cEm00b0World::Frame(*body);
    }
};

cVolleyBench& Bench()
{
    return benchsupport::Shared<cVolleyBench>();
}

void BM_Em00b0VolleyFrame(benchmark::State& state)
{
    em00b0* e = Bench().body;
    if (e == nullptr) {
        state.SkipWithError("no em00b0");
        return;
    }
    for (auto _ : state) {
        em00b0test::cEm00b0World::Frame(*e);
        if (e->action != em00b0::kActVolley)
            e->SetAction(cObj::kModeNormal, em00b0::kActVolley, 0, 0);
        benchmark::DoNotOptimize(e->Position().x);
    }
}
BENCHMARK(BM_Em00b0VolleyFrame);

void BM_Em00b0MatricesAlone(benchmark::State& state)
{
    em00b0* e = Bench().body;
    if (e == nullptr) {
        state.SkipWithError("no em00b0");
        return;
    }
    for (auto _ : state) {
        e->UpdateMatrices();
        for (std::size_t i = 0; i < em00b0::kParts; ++i)
            if (cObj* o = e->parts[i].Get(); o != nullptr && !o->IsRetired())
                if (auto* part = dynamic_cast<cGameObj*>(o))
                    part->UpdateMatrices();
        benchmark::DoNotOptimize(e->Position().x);
    }
}
BENCHMARK(BM_Em00b0MatricesAlone);

} // namespace
