// Twenty pl0003 bodies in flight around the player (one Update and
// PostUpdate each, relaunched once parked) beside twenty bare bone-matrix
// updates of the same bodies (goal: at most 2x, and under 20 us in all).

#include "player/side/SummonedBodies.h"

#include "player/side/pl0003/pl0003.h"
#include "support/BenchAtEnd.h"
#include "support/BenchSideBySide.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kBodies = 20;

struct cSwarmBench {
    std::unique_ptr<body_test::cBodyWorld> world = std::make_unique<body_test::cBodyWorld>();
    std::vector<pl0003*> bodies;

    cSwarmBench()
    {
        if (!world->ready || !world->MakePlayer())
            return;
        world->p->timeScale = 1.0f;
        for (int i = 0; i < kBodies; ++i)
            if (pl0003* b = world->Make<pl0003>(i == 0 ? 0x10003 : 0x10004))
                bodies.push_back(b);
        for (pl0003* b : bodies)
            Launch(*b);
    }
    static void Launch(pl0003& b)
    {
        b.Launch(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), D3DXVECTOR4(0.3f, 0.1f, 0.2f, 0.0f),
                 D3DXVECTOR4(0.5f, 1.0f, 0.5f, 1.0f));
    }
    bool Ready() const { return bodies.size() == kBodies; }
};

cSwarmBench& Swarm()
{
    return benchsupport::OneAtATime<cSwarmBench>();
}

// Runs a row on the swarm (skipped without all twenty).
template <class Row>
void WithSwarm(benchmark::State& state, Row row)
{
    cSwarmBench& b = Swarm();
    if (!b.Ready()) {
        state.SkipWithError("no swarm");
        return;
    }
    row(b);
}

void SwarmFrame(cSwarmBench& b)
{
    for (pl0003* body : b.bodies) {
        if (body->action == 0)
            cSwarmBench::Launch(*body);
        body->Update();
        body->PostUpdate();
    }
}

// The flight's required work alone, for each of the twenty: the flight
// motion's step and the bone update of the bones it moved. The relaunch,
// the damped velocity or homing, the contact sphere and the timers are left
// out, so the row is a lower bound of the swarm.
void SwarmFloor(cSwarmBench& b)
{
    for (pl0003* body : b.bodies) {
        benchmark::DoNotOptimize(body->motion.Update());
        benchmark::DoNotOptimize(body->UpdateDirtyBones());
    }
}

void BareBoneUpdates(cSwarmBench& b)
{
    for (pl0003* body : b.bodies)
        body->UpdateMatrices();
}

void BM_TwentyBodiesInFlight(benchmark::State& state)
{
    WithSwarm(state, [&state](cSwarmBench& b) {
        for (auto _ : state)
            SwarmFrame(b);
    });
}
BENCHMARK(BM_TwentyBodiesInFlight);

// The floor alone.
void BM_TwentyBodiesInFlight_PartFloor(benchmark::State& state)
{
    WithSwarm(state, [&state](cSwarmBench& b) {
        for (auto _ : state)
            SwarmFloor(b);
    });
}
BENCHMARK(BM_TwentyBodiesInFlight_PartFloor);

// The goal's figure under one load: the frame and the baseline in turn in
// each iteration ("ratio").
void BM_TwentyBodiesBesideBareUpdates(benchmark::State& state)
{
    WithSwarm(state, [&state](cSwarmBench& b) {
        benchsupport::TimeBeside(state, 2, [&b] { SwarmFrame(b); }, [&b] { BareBoneUpdates(b); });
    });
}
BENCHMARK(BM_TwentyBodiesBesideBareUpdates);

// The floor's figure the same way.
void BM_TwentyBodies_PartFloorBesideBareUpdates(benchmark::State& state)
{
    WithSwarm(state, [&state](cSwarmBench& b) {
        benchsupport::TimeBeside(state, 2, [&b] { SwarmFloor(b); }, [&b] { BareBoneUpdates(b); });
    });
}
BENCHMARK(BM_TwentyBodies_PartFloorBesideBareUpdates);

void BM_TwentyBareBoneUpdates(benchmark::State& state)
{
    WithSwarm(state, [&state](cSwarmBench& b) {
        for (auto _ : state)
            BareBoneUpdates(b);
    });
}
BENCHMARK(BM_TwentyBareBoneUpdates);

} // namespace
