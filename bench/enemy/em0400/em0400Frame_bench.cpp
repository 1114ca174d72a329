// em0400's waiting frame with its 48 push spheres and its pieces (four
// pods, two head pieces: the body's phases, the pieces' Update and
// PostUpdate), beside UpdateMatrices of the same models plus the world
// refresh of the 48 push spheres alone (goal: at most 2x), each alone and
// both in one run.

#include "enemy/em0400/Em0400World.h"

#include "hit/cObjHit.h"
#include "support/BenchAtEnd.h"
#include "support/BenchSideBySide.h"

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

// The waiting frame: nothing is decided while the delay runs.
void WaitFrame(em0400& e)
{
    e.decisionDelay = 60.0f;
    e.PreUpdate();
    e.Update();
    EachPiece(e, [](MotionTablePart& p) { p.Update(); });
    e.PostUpdate();
    EachPiece(e, [](MotionTablePart& p) { p.PostUpdate(); });
    benchmark::DoNotOptimize(e.action);
}

// The goal's measure: the models' matrices and the push spheres' refresh.
void MatricesAndPushSpheres(em0400& e)
{
    e.UpdateMatrices();
    EachPiece(e, [](MotionTablePart& p) { p.UpdateMatrices(); });
    for (int i = 0; i < em0400::kPushSpheres; ++i)
        e.pushSphere(i).UpdateWorld();
    benchmark::DoNotOptimize(e.Position());
}

void BM_BossWaitFrame(benchmark::State& state)
{
    em0400* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    for (auto _ : state)
        WaitFrame(*e);
}
BENCHMARK(BM_BossWaitFrame);

void BM_BossMatricesAndPushSpheres(benchmark::State& state)
{
    em0400* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    for (auto _ : state)
        MatricesAndPushSpheres(*e);
}
BENCHMARK(BM_BossMatricesAndPushSpheres);

// The goal in one run: each iteration times 20 waiting frames and 20 of
// the goal's measure one after the other, so both see the same load;
// "ratio" is the one over the other.
void BM_BossWaitFrameBesideMatrices(benchmark::State& state)
{
    em0400* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    benchsupport::SideBySide(
        state, 20, "frame_ns", [e] { WaitFrame(*e); }, "matrices_ns", [e] { MatricesAndPushSpheres(*e); });
}
BENCHMARK(BM_BossWaitFrameBesideMatrices);

} // namespace
