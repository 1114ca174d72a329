// em0400's waiting frame with its 48 push spheres and its pieces (four
// pods, two head pieces: the body's phases, the pieces' Update and
// PostUpdate), beside UpdateMatrices of the same models plus the world
// refresh of the 48 push spheres alone (goal: at most 2x).

#include "enemy/em0400/Em0400World.h"

#include "hit/cObjHit.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cBossBench {
    std::unique_ptr<em0400test::cEm0400World> world = std::make_unique<em0400test::cEm0400World>();
    em0400* boss = nullptr;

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
void EachPiece(em0400& e, F&& f)
{
    for (int k = 0; k < em0400::kParts; ++k)
        if (em0404* p = e.Part(k))
            f(*p);
    if (em0402* h = em0400test::cEm0400World::Head(e))
        f(*h);
    if (em0403* h = em0400test::cEm0400World::Face(e))
        f(*h);
}

void BM_BossWaitFrame(benchmark::State& state)
{
    em0400* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    for (auto _ : state) {
        // Waiting: nothing is decided while the delay runs.
        e->decisionDelay = 60.0f;
        e->PreUpdate();
        e->Update();
        EachPiece(*e, [](MotionTablePart& p) { p.Update(); });
        e->PostUpdate();
        EachPiece(*e, [](MotionTablePart& p) { p.PostUpdate(); });
        benchmark::DoNotOptimize(e->action);
    }
}
BENCHMARK(BM_BossWaitFrame);

void BM_BossMatricesAndPushSpheres(benchmark::State& state)
{
    em0400* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    for (auto _ : state) {
        e->UpdateMatrices();
        EachPiece(*e, [](MotionTablePart& p) { p.UpdateMatrices(); });
        for (int i = 0; i < em0400::kPushSpheres; ++i)
            e->pushSphere(i).UpdateWorld();
        benchmark::DoNotOptimize(e->Position());
    }
}
BENCHMARK(BM_BossMatricesAndPushSpheres);

} // namespace
