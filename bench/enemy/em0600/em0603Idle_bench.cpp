// em0603 idling: one frame of its sixteen parts (the hit test of each,
// the bob of the loose ones, the mesh groups), beside sixteen bare damage
// volume tests (goal: at most 2x), and its bone matrices alone.

#include "enemy/em0600/Em0600World.h"

#include "enemy/em0600/em0603.h"
#include "hit/cDmgWk.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "support/BenchAtEnd.h"
#include "support/BenchSideBySide.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

struct cBodyBench {
    std::unique_ptr<em0600test::cEm0600World> world = std::make_unique<em0600test::cEm0600World>();
    em0603* body = nullptr;

    cBodyBench()
    {
        if (!world->packReady || !world->AddPack(demodata::Em0603Pack(), "em0603.dat"))
            return;
        body = AsEm0603(world->Make(em0603::kId, ObjSpawnInfo{}, false));
        if (body == nullptr)
            return;
        world->Player(D3DXVECTOR4(0.0f, 0.0f, -40.0f, 1.0f));
        // Part 4 gone: six parts float and bob.
        body->partHp[4] = 0;
        for (int f = 0; f < 2; ++f) {
            body->PreUpdate();
            body->Update();
            body->PostUpdate();
        }
    }
};

cBodyBench& BodyBench()
{
    return benchsupport::OneAtATime<cBodyBench>();
}

// Each iteration one step of the body (a frame or one of its phases).
template <class Step>
void TimeBody(benchmark::State& state, Step step)
{
    cBodyBench& b = BodyBench();
    if (b.body == nullptr) {
        state.SkipWithError("no em0603");
        return;
    }
    for (auto _ : state)
        step(*b.body);
}

void IdleFrame(em0603& body)
{
    body.PreUpdate();
    body.Update();
    body.PostUpdate();
    benchmark::DoNotOptimize(body.hp);
}

void BareHitTests(em0603& body)
{
    int hits = 0;
    for (int i = 0; i < em0603::kParts; ++i)
        if (cDmgWk* d = body.PartVolume(i))
            hits += d->IsHit();
    benchmark::DoNotOptimize(hits);
}

// The idle frame's required work alone: the hit intake (PreUpdate: the
// sixteen volume tests), the bob of the loose parts, the matrix update, the
// lock-on part nearest the player, the hit point sum and the mesh groups
// (PostUpdate: sixteen selects and applies). The dispatcher, the carry, the
// camera point and the collision bits (unchanged while no part breaks) are
// left out, so the row is a lower bound of the frame.
void FloorSteps(em0603& body)
{
    body.PreUpdate();
    const float s = std::sin(body.bobPhase);
    for (int i = 0; i < em0603::kParts; ++i)
        if (body.IsPartLoose(i) != 0)
            if (cModelNode* b = body.GetBone(em0603::kBobBone + i))
                b->translation.y = body.bobBase[i].y + s;
    body.UpdateMatrices();
    // The lock-on part: the live part nearest the player's centre.
    benchmark::DoNotOptimize(body.FindNearestLivePart(nullptr, gPlayer->centre));
    int sum = 0;
    for (std::int32_t h : body.partHp)
        sum += h;
    benchmark::DoNotOptimize(sum);
    body.PostUpdate();
    benchmark::DoNotOptimize(body.Root().world);
}

// The step and the sixteen bare tests in turn, 20 of each an iteration.
void TimeBeside(benchmark::State& state, void (*step)(em0603&))
{
    cBodyBench& b = BodyBench();
    if (b.body == nullptr) {
        state.SkipWithError("no em0603");
        return;
    }
    em0603& body = *b.body;
    benchsupport::TimeBeside(state, 20, [&body, step] { step(body); }, [&body] { BareHitTests(body); });
}

void BM_Em0603IdleFrame(benchmark::State& state)
{
    TimeBody(state, [](em0603& body) { IdleFrame(body); });
}
BENCHMARK(BM_Em0603IdleFrame);

// The frame's phases one at a time: the hit tests (PreUpdate), the update
// (the bob, the bone matrices, the lock-on and camera point) and the mesh
// sets (PostUpdate).
void BM_Em0603HitTests(benchmark::State& state)
{
    TimeBody(state, [](em0603& body) {
        body.PreUpdate();
        benchmark::DoNotOptimize(body.partHits);
    });
}
BENCHMARK(BM_Em0603HitTests);

void BM_Em0603Update(benchmark::State& state)
{
    TimeBody(state, [](em0603& body) {
        body.Update();
        benchmark::DoNotOptimize(body.hp);
    });
}
BENCHMARK(BM_Em0603Update);

void BM_Em0603MeshSets(benchmark::State& state)
{
    TimeBody(state, [](em0603& body) {
        body.PostUpdate();
        benchmark::DoNotOptimize(body.hp);
    });
}
BENCHMARK(BM_Em0603MeshSets);

// The bone matrices alone (what the frame cannot skip while parts bob).
void BM_Em0603MatricesAlone(benchmark::State& state)
{
    TimeBody(state, [](em0603& body) {
        body.UpdateMatrices();
        benchmark::DoNotOptimize(body.Root().world);
    });
}
BENCHMARK(BM_Em0603MatricesAlone);

// The floor alone.
void BM_Em0603IdleFrame_PartFloor(benchmark::State& state)
{
    TimeBody(state, [](em0603& body) { FloorSteps(body); });
}
BENCHMARK(BM_Em0603IdleFrame_PartFloor);

// The goal's figure under one load: the frame and the baseline in turn in
// each iteration ("ratio").
void BM_Em0603IdleFrameBesideHitTests(benchmark::State& state)
{
    TimeBeside(state, IdleFrame);
}
BENCHMARK(BM_Em0603IdleFrameBesideHitTests);

// The floor's figure the same way.
void BM_Em0603IdleFrame_PartFloorBesideHitTests(benchmark::State& state)
{
    TimeBeside(state, FloorSteps);
}
BENCHMARK(BM_Em0603IdleFrame_PartFloorBesideHitTests);

void BM_SixteenBareHitTests(benchmark::State& state)
{
    TimeBody(state, [](em0603& body) { BareHitTests(body); });
}
BENCHMARK(BM_SixteenBareHitTests);

} // namespace
