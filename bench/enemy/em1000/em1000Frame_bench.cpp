// em1000's standing frame (its player far off and held off by the
// hold-off time: slots idle, the sequence volumes, the ground probe) beside
// an em0000 frame in the same world and UpdateMatrices of em1000's own
// 150-bone model (goal: at most 1.5x the em0000 frame's per bone, under
// 60 us); and the shared gun slot step of four active slots (goal: a few
// hundred nanoseconds).

#include "enemy/em1000/Em1000World.h"

#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cDoubleBench {
    std::unique_ptr<em1000test::cEm1000World> world = std::make_unique<em1000test::cEm1000World>();
    em1000* e = nullptr;
    em0000* soldier = nullptr;

    cDoubleBench()
    {
        if (!world->packReady)
            return;
        e = world->Enemy(em1000::kId, 1, 1);
        soldier = world->Soldier();
        world->Player(D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
        if (soldier != nullptr) {
            soldier->Position() = D3DXVECTOR4(10.0f, 0.0f, 0.0f, 1.0f);
            soldier->UpdateMatrices();
        }
    }
};

cDoubleBench& Bench()
{
    return benchsupport::Shared<cDoubleBench>();
}

void BM_DoubleStandingFrame(benchmark::State& state)
{
    em1000* e = Bench().e;
    if (e == nullptr) {
        state.SkipWithError("no double");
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
BENCHMARK(BM_DoubleStandingFrame);

void BM_DoubleModelMatrices(benchmark::State& state)
{
    em1000* e = Bench().e;
    if (e == nullptr) {
        state.SkipWithError("no double");
        return;
    }
    for (auto _ : state) {
        e->cModel::UpdateMatrices();
        benchmark::DoNotOptimize(e->Root().world);
    }
}
BENCHMARK(BM_DoubleModelMatrices);

void BM_SoldierFrameBeside(benchmark::State& state)
{
    em0000* s = Bench().soldier;
    if (s == nullptr) {
        state.SkipWithError("no soldier");
        return;
    }
    for (auto _ : state) {
        s->PreUpdate();
        s->Update();
        s->PostUpdate();
        benchmark::DoNotOptimize(s->action);
    }
}
BENCHMARK(BM_SoldierFrameBeside);

void BM_GunSlotStepOfFour(benchmark::State& state)
{
    em1000* e = Bench().e;
    if (e == nullptr) {
        state.SkipWithError("no double");
        return;
    }
    for (int i = 0; i < em1000::kGuns; ++i)
        e->StartSlotAim(i, 1.0e9f, 0.0f, 0.0f, 1.0f, 1.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(e->UpdateGunSlots(GunSlots::kOnTimer, 0, 1.0f));
    e->ClearSlotTargets();
}
BENCHMARK(BM_GunSlotStepOfFour);

} // namespace
