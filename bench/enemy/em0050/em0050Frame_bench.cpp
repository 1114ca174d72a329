// One em0050 frame (PreUpdate, Update, PostUpdate in its idle stance, action
// 2, on the battle floor, its player five units ahead while the shared
// attack wait runs: the line of sight and the ground probe are its segment
// queries) beside cModel::UpdateMatrices of its model (goal: at most 3x,
// under 40 us); and twenty em0050 in combat on the five workers of the
// "MoveJob" queue (one kick a frame) beside the same twenty one after
// another (goal: at most 1.3x the serial time over 5; the BesideSerial row
// times both in each iteration): with the running demo's fighting motions, each one
// back in its idle stance starts the next of a round of attacks and moves
// (the shared attack wait holds Think).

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
    std::unique_ptr<em0050test::cArmourWorld> world =
        std::make_unique<em0050test::cArmourWorld>(demodata::Em0050Pack(), true, demodata::Em0050FightMembers());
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

// The round of the crowd's fighting actions.
constexpr em0050::eAction kFights[] = {em0050::kActSideDash, em0050::kActFarAttack, em0050::kActBeam,
                                       em0050::kActCloseAttack, em0050::kActSweep, em0050::kActStep,
                                       em0050::kActLeap, em0050::kActCloseSpecial};
constexpr int kFightCount = static_cast<int>(sizeof kFights / sizeof kFights[0]);

// Between frames (on the calling thread, in the timed loop of both): an
// idle one starts its next fight.
void KeepFighting(std::vector<em0050*>& crowd, int& next)
{
    for (em0050* e : crowd)
        if (e->action == em0050::kActIdle) {
            e->SetAction(0, kFights[next], 0, 0);
            next = (next + 1) % kFightCount;
        }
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
    int next = 0;
    for (auto _ : state) {
        KeepFighting(crowd, next);
        for (em0050* e : crowd)
            Step(e);
    }
}
BENCHMARK(BM_TwentyEm0050Serial)->UseRealTime();

void BM_TwentyEm0050OnFiveWorkers(benchmark::State& state)
{
    auto& crowd = Bench().crowd;
    if (static_cast<int>(crowd.size()) < kCrowd) {
        state.SkipWithError("no crowd");
        return;
    }
    int next = 0;
    benchsupport::RunOnWorkers(state, kWorkers, crowd, [](auto* e) { Step(e); }, [&] { KeepFighting(crowd, next); });
}
BENCHMARK(BM_TwentyEm0050OnFiveWorkers)->UseRealTime();

// The goal's pair in one run: the twenty serially and on the queue in each
// iteration (ratio: at most 1.3).
void BM_TwentyEm0050OnFiveWorkersBesideSerial(benchmark::State& state)
{
    auto& crowd = Bench().crowd;
    if (static_cast<int>(crowd.size()) < kCrowd) {
        state.SkipWithError("no crowd");
        return;
    }
    int next = 0;
    benchsupport::RunBesideSerial(state, kWorkers, crowd, [](auto* e) { Step(e); }, [&] { KeepFighting(crowd, next); });
}
BENCHMARK(BM_TwentyEm0050OnFiveWorkersBesideSerial)->UseRealTime();

} // namespace
