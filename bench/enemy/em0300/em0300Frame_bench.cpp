// em0300's idle frame with its 17 parts (eleven segments, three faces,
// three striking parts: the body's phases, the parts' Update and
// PostUpdate), beside UpdateMatrices of the same 18 models (goal: at most
// 2x, and 150 us).

#include "enemy/em0300/Em0300World.h"

#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cBossBench {
    std::unique_ptr<em0300test::cEm0300World> world = std::make_unique<em0300test::cEm0300World>();
    em0300* boss = nullptr;

    cBossBench()
    {
        if (!world->packReady)
            return;
        boss = world->Boss();
        world->Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
        if (boss != nullptr)
            boss->timeScale = 1.0f;
    }
};

cBossBench& Bench()
{
    return benchsupport::Shared<cBossBench>();
}

template <class F>
void EachPart(em0300& e, F&& f)
{
    for (int i = 0; i < em0300::kSegments; ++i)
        if (em0301* s = e.Segment(i))
            f(*s);
    for (int i = 0; i < em0300::kFaces; ++i)
        if (em0302* s = e.Face(i))
            f(*s);
    for (int i = 0; i < em0300::kSides; ++i)
        if (em0303* s = e.Side(i))
            f(*s);
}

void BM_BossIdleFrame(benchmark::State& state)
{
    em0300* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    for (auto _ : state) {
        // Idle: no attack is chosen while the start delay runs.
        e->startDelay = 60.0f;
        e->PreUpdate();
        e->Update();
        EachPart(*e, [](MotionTablePart& p) { p.Update(); });
        EachPart(*e, [](MotionTablePart& p) { p.PostUpdate(); });
        e->PostUpdate();
        benchmark::DoNotOptimize(e->action);
    }
}
BENCHMARK(BM_BossIdleFrame);

void BM_BossModelsUpdateMatrices(benchmark::State& state)
{
    em0300* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    for (auto _ : state) {
        e->UpdateMatrices();
        EachPart(*e, [](MotionTablePart& p) { p.UpdateMatrices(); });
        benchmark::DoNotOptimize(e->Position());
    }
}
BENCHMARK(BM_BossModelsUpdateMatrices);

} // namespace
