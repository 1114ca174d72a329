// em1010's idle frame (its player far off and its decisions held: slots
// idle, the sequence volumes, the fade, the ground probe) beside em1003's
// standing frame in the same world on the same model, the demo player's
// (goal: at most 1.2x em1003's frame).

#include "enemy/em1010/Em1010World.h"

#include "enemy/em1000.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cEm1010Bench {
    std::unique_ptr<em1010test::cEm1010World> world = std::make_unique<em1010test::cEm1010World>();
    em1010* e = nullptr;
    em1000* twin = nullptr;

    cEm1010Bench()
    {
        if (!world->packReady || !world->AddPack(demodata::Em1000BodyPack("pl0010"), "em1003.dat") ||
            !world->AddPack(demodata::Em100fPack(), "em100f.dat"))
            return;
        e = world->Enemy(0, D3DXVECTOR4(-5.0f, 0.0f, 0.0f, 1.0f));
        ObjSpawnInfo spawn;
        spawn.position = D3DXVECTOR4(5.0f, 0.0f, 0.0f, 1.0f);
        spawn.variant = 1;
        spawn.spawnWordA = 1;
        twin = AsEm1000(world->Make(em1000::kId1003, spawn, true));
        world->Player(D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
    }
};

cEm1010Bench& Bench()
{
    return benchsupport::Shared<cEm1010Bench>();
}

void BM_Em1010IdleFrame(benchmark::State& state)
{
    em1010* e = Bench().e;
    if (e == nullptr) {
        state.SkipWithError("no em1010");
        return;
    }
    for (auto _ : state) {
        e->decideWait = 600.0f;
        e->SetAction(cObj::kModeNormal, em1010::kActIdle, 1, 0);
        e->PreUpdate();
        e->Update();
        e->PostUpdate();
        e->UpdateFade();
        benchmark::DoNotOptimize(e->action);
    }
}
BENCHMARK(BM_Em1010IdleFrame);

void BM_Em1003StandingFrameBeside(benchmark::State& state)
{
    em1000* e = Bench().twin;
    if (e == nullptr) {
        state.SkipWithError("no em1003");
        return;
    }
    for (auto _ : state) {
        e->holdOffTime = 600.0f;
        e->SetAction(cObj::kModeNormal, em1000::kActStand, 1, 0);
        e->PreUpdate();
        e->Update();
        e->PostUpdate();
        e->UpdateFade();
        benchmark::DoNotOptimize(e->action);
    }
}
BENCHMARK(BM_Em1003StandingFrameBeside);

} // namespace
