// One em0050 frame (PreUpdate, Update, PostUpdate in its idle stance, action
// 2, on the battle floor, its player five units ahead while the shared
// attack wait runs: the line of sight and the ground probe are its segment
// queries) beside cModel::UpdateMatrices of its model (goal: at most 3x,
// under 40 us); and twenty idle em0050 on five workers (a barrier per
// frame) beside the same twenty one after another (goal: at most 1.3x the
// serial time over 5).

#include "enemy/em0050/Em0050World.h"

#include "obj/ObjManager.h"
#include "support/BenchAtEnd.h"
#include "support/BenchWorkers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kCrowd = 20;
constexpr int kWorkers = 5;
constexpr float kWaitForever = 1.0e9f;

struct cArmouredBench {
    std::unique_ptr<em0050test::cArmourWorld> world = std::make_unique<em0050test::cArmourWorld>();
    em0050* one = nullptr;
    std::vector<em0050*> crowd;

    cArmouredBench()
    {
        if (!world->packsReady || world->Player(em0050test::At(0.0f, 0.0f)) == nullptr)
            return;
        // The shared attack wait never ends: Think starts nothing.
        ObjManager::ExtendWaitB(kWaitForever);
        one = Idle(em0050test::At(0.0f, -5.0f));
        for (int i = 0; i < kCrowd; ++i) {
            const float a = 0.7f * float(i), r = 3.0f + 0.1f * float(i);
            if (em0050* e = Idle(em0050test::At(r * std::sin(a), r * std::cos(a))))
                crowd.push_back(e);
        }
    }
    em0050* Idle(const D3DXVECTOR4& at)
    {
        em0050* e = world->Armoured(at, 4);
        if (e != nullptr)
            em0050test::cArmourWorld::Step(*e);
        return e;
    }
};

cArmouredBench& Bench()
{
    return benchsupport::Shared<cArmouredBench>();
}

void Step(em0050* e)
{
    e->PreUpdate();
    e->Update();
    e->PostUpdate();
}

void BM_Em0050Frame(benchmark::State& state)
{
    em0050* e = Bench().one;
    if (e == nullptr) {
        state.SkipWithError("no em0050");
        return;
    }
    for (auto _ : state) {
        Step(e);
        benchmark::DoNotOptimize(e->action);
    }
    if (e->action != em0050::kActIdle)
        state.SkipWithError("the em0050 left its idle stance");
}
BENCHMARK(BM_Em0050Frame);

void BM_Em0050ModelMatrices(benchmark::State& state)
{
    em0050* e = Bench().one;
    if (e == nullptr) {
        state.SkipWithError("no em0050");
        return;
    }
    for (auto _ : state) {
        e->cModel::UpdateMatrices();
        benchmark::DoNotOptimize(e->Root().world);
    }
}
BENCHMARK(BM_Em0050ModelMatrices);

void BM_TwentyEm0050Serial(benchmark::State& state)
{
    auto& crowd = Bench().crowd;
    if (static_cast<int>(crowd.size()) < kCrowd) {
        state.SkipWithError("no crowd");
        return;
    }
    for (auto _ : state)
        for (em0050* e : crowd)
            Step(e);
}
BENCHMARK(BM_TwentyEm0050Serial)->UseRealTime();

void BM_TwentyEm0050OnFiveWorkers(benchmark::State& state)
{
    auto& crowd = Bench().crowd;
    if (static_cast<int>(crowd.size()) < kCrowd) {
        state.SkipWithError("no crowd");
        return;
    }
    benchsupport::RunOnWorkers(state, kWorkers, crowd, [](auto* e) { Step(e); });
}
BENCHMARK(BM_TwentyEm0050OnFiveWorkers)->UseRealTime();

} // namespace
