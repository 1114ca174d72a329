// One em0080 frame (PreUpdate, Update, PostUpdate) standing still (action
// 0 with holdStill: its sight segment, ground probe, face motion and head
// look) over the battle floor, its player five units off, beside seven
// cModel::UpdateMatrices of its model (itself and its six weapon children;
// goal: at most 3x); five selections on the target list's snapshot beside
// a bare loop of distances (goal: at most 2x).

#include "enemy/em0080/Em0080World.h"

#include "enemy/PlainObjects.h"

#include "support/BenchAtEnd.h"
#include "support/BenchFloors.h"

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>

namespace {

struct cEm0080Bench {
    std::unique_ptr<em0080test::cEm0080World> world = std::make_unique<em0080test::cEm0080World>();
    em0080* enemy = nullptr;

    cEm0080Bench()
    {
        if (!world->packReady || world->Player(em0080test::At(0.0f, 0.0f, 5.0f)) == nullptr)
            return;
        enemy = world->Enemy(em0080test::At(0.0f, 0.0f, 0.0f), {0, 4, 0, 0});
    }
};

cEm0080Bench& Bench()
{
    return benchsupport::Shared<cEm0080Bench>();
}

void BM_Em0080Frame(benchmark::State& state)
{
    em0080* e = Bench().enemy;
    if (e == nullptr) {
        state.SkipWithError("no em0080");
        return;
    }
    for (auto _ : state) {
        // The stand poses after its idle time: it starts again.
        if (e->action != em0080::kActStand)
            e->SetAction(0, em0080::kActStand, 0, 0);
        e->PreUpdate();
        e->Update();
        e->PostUpdate();
        benchmark::DoNotOptimize(e->action);
    }
}
BENCHMARK(BM_Em0080Frame);

void BM_Em0080SevenModelMatrices(benchmark::State& state)
{
    em0080* e = Bench().enemy;
    if (e == nullptr) {
        state.SkipWithError("no em0080");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i)
            e->cModel::UpdateMatrices();
        benchmark::DoNotOptimize(e->Root().world);
    }
}
BENCHMARK(BM_Em0080SevenModelMatrices);

} // namespace

namespace {

// Five em0080 choosing (SelectAction, mode 0, from the stand) on the target
// list's snapshot of 30 targets (the five, the frame's em0080 and plain
// objects around the player), beside a bare loop of the five's squared distances to the 30
// (their points copied out; goal: at most 2x).
constexpr std::uint32_t kPlainTarget = 0x2ff00;
constexpr int kChoosers = 5, kTargets = 30;

// On the frame's world (one world of the services at a time), its player
// and standing em0080 among the targets.
struct cSelectBench {
    em0080test::cEm0080World* world = Bench().world.get();
    std::unique_ptr<enemytest::cPlainObjects> plain = std::make_unique<enemytest::cPlainObjects>(
        std::initializer_list<std::uint32_t>{kPlainTarget});
    em0080* choosers[kChoosers] = {};
    D3DXVECTOR4 points[kTargets] = {};
    bool ready = false;

    cSelectBench()
    {
        if (!world->packReady || gPlayer == nullptr)
            return;
        for (int i = 0; i < kChoosers; ++i)
            if ((choosers[i] = world->Enemy(em0080test::At(3.0f * static_cast<float>(i) - 6.0f, 0.0f, 4.5f))) ==
                nullptr)
                return;
        for (int i = TargetManager::Count(); i < kTargets; ++i) {
            ObjSpawnInfo spawn;
            spawn.position = em0080test::At(static_cast<float>(i % 6) * 4.0f - 10.0f, 0.0f, -static_cast<float>(i / 6) * 4.0f);
            auto* object = static_cast<cGameObj*>(world->Make(kPlainTarget, spawn, false));
            if (object == nullptr || TargetManager::Add(object) == 0)
                return;
        }
        TargetManager::Update();
        ready = TargetManager::Count() >= kTargets;
        for (int i = 0; ready && i < kTargets; ++i)
            points[i] = TargetManager::Entry(i)->Position();
    }
};

void BM_Em0080FiveSelections(benchmark::State& state)
{
    cSelectBench& b = benchsupport::Shared<cSelectBench>();
    if (!b.ready) {
        state.SkipWithError("no em0080 or targets");
        return;
    }
    for (auto _ : state)
        for (em0080* e : b.choosers) {
            e->SetAction(cObj::kModeNormal, em0080::kActStand, 1, 0);
            e->midWait = e->attackWait = 0.0f;
            benchmark::DoNotOptimize(e->SelectAction(0));
        }
}
BENCHMARK(BM_Em0080FiveSelections);

void BM_Em0080FiveDistanceLoops(benchmark::State& state)
{
    cSelectBench& b = benchsupport::Shared<cSelectBench>();
    if (!b.ready) {
        state.SkipWithError("no em0080 or targets");
        return;
    }
    benchsupport::DistanceLoops(state, b.choosers, b.points);
}
BENCHMARK(BM_Em0080FiveDistanceLoops);

} // namespace
