// em0200 with both arms, the core and seven weak points: one frame of the
// body and its parts (PreUpdate, Update, PostUpdate), beside the sum of
// their matrix updates alone (goal: at most 3x).

#include "enemy/em0200/Em0200World.h"

#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cFrameBench {
    std::unique_ptr<em0200test::cEm0200World> world = std::make_unique<em0200test::cEm0200World>(3);
    em0200* boss = nullptr;

    cFrameBench()
    {
        if (!world->packReady)
            return;
        boss = world->Boss();
        if (boss == nullptr || boss->CountWeakPoints() != 7 || boss->Core() == nullptr || boss->Arm(0) == nullptr ||
            boss->Arm(1) == nullptr) {
            boss = nullptr;
            return;
        }
        world->Player(enemytest::At(0.0f, 0.0f, -30.0f));
        em0200test::cEm0200World::StepAll(*boss, 2);
    }
};

cFrameBench& Bench()
{
    return benchsupport::Shared<cFrameBench>();
}

void BM_Em0200Frame(benchmark::State& state)
{
    em0200* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no em0200");
        return;
    }
    for (auto _ : state) {
        em0200test::cEm0200World::StepAll(*e, 1);
        benchmark::DoNotOptimize(e->Position().x);
    }
}
BENCHMARK(BM_Em0200Frame);

void BM_Em0200MatricesAlone(benchmark::State& state)
{
    em0200* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no em0200");
        return;
    }
    for (auto _ : state) {
        e->UpdateMatrices();
        for (std::size_t i = 0; i < em0200::kParts; ++i)
            if (cObj* o = e->parts[i].Get(); o != nullptr && !o->IsRetired())
                static_cast<cGameObj*>(o)->UpdateMatrices();
        for (std::size_t i = 0; i < em0200::kWeakSlots; ++i)
            if (cObj* o = e->weakPoints[i].Get(); o != nullptr && !o->IsRetired())
                static_cast<cGameObj*>(o)->UpdateMatrices();
        benchmark::DoNotOptimize(e->Position().x);
    }
}
BENCHMARK(BM_Em0200MatricesAlone);

} // namespace
