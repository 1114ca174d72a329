// A companion's follow frame (pre-update, update and post-update while she
// walks after the player on a floor) beside the bone-matrix update of her
// model (goal: at most 3x).

#include "player/side/SummonedBodies.h"

#include "demodata/DemoEscort.h"
#include "file/FileRegistry.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjCommandQueue.h"
#include "player/side/pl0045/pl0045.h"
#include "support/BenchAtEnd.h"
#include "support/BenchSideBySide.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The floor she walks on: without one she falls, and the height she falls
// through turns her walk into a run and back every few frames.
struct cEscortFloor {
    Hw::cHeapSystem heap;
    fixtures::Bytes block;
    bool ready = false;

    cEscortFloor()
    {
        if (heap.Create(16u << 20) != 1 || ColMeshManager::Startup(&heap) != 1)
            return;
        ColckList::Startup();
        ColQueryThread::Startup();
        fixtures::ColBlockSpec floor;
        fixtures::AddColFloorQuad(floor, D3DXVECTOR3(-50, 0, -50), 100, 100);
        block = fixtures::BuildColBlock(floor);
        ready = ColMeshManager::Register(block.data(), block.size(), nullptr, 0) != nullptr;
    }
    ~cEscortFloor()
    {
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        heap.Destroy();
    }
};

struct cEscortBench {
    std::unique_ptr<body_test::cBodyWorld> world = std::make_unique<body_test::cBodyWorld>();
    cEscortFloor floor;
    fixtures::Bytes pack = demodata::EscortPack();
    pl0045* companion = nullptr;

    cEscortBench()
    {
        if (!world->ready || !floor.ready || !world->MakePlayer() ||
            FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "pl0045.dat") != 1)
            return;
        gPlayer = world->p;
        world->p->Position() = world->p->centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        companion = world->Make<pl0045>(pl0045::kId);
    }
    ~cEscortBench()
    {
        ObjCommandQueue::Clear();
        gPlayer = nullptr;
    }
    // Back 2.5 units from the player, walking (the player stands still).
    void Reset()
    {
        companion->Position() = D3DXVECTOR4(0.0f, 0.0f, 2.5f, 1.0f);
        companion->velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        companion->SetAction(cObj::kModeNormal, pl0045::kWalk, 0, 0);
    }
};

cEscortBench& Escort()
{
    return benchsupport::OneAtATime<cEscortBench>();
}

// Runs a row on the companion's bench (skipped without her).
template <class Row>
void WithEscort(benchmark::State& state, Row row)
{
    cEscortBench& b = Escort();
    if (b.companion == nullptr) {
        state.SkipWithError("no companion");
        return;
    }
    row(b);
}

void FollowFrame(cEscortBench& b)
{
    pl0045& c = *b.companion;
    if (c.action != pl0045::kWalk)
        b.Reset();
    c.PreUpdate();
    c.Update();
    c.PostUpdate();
}

// The follow frame's required work alone: the walk motion's step, the head
// look, the ground snap, the matrix update, and of the post step the mesh
// groups and the expressions. The commands, the check, the root motion, the
// health and poison ticks, the face steps, the blockers, the gauge and the
// loop sound are left out, so the row is a lower bound of the frame.
void FollowFloor(pl0045& c)
{
    benchmark::DoNotOptimize(c.motion.Update());
    c.UpdateLookAt();
    c.previousPosition = c.Position();
    c.SnapToGround();
    c.UpdateMatrices();
    c.MeshGroups().Apply();
    c.expression.Update();
}

void BM_EscortFollowFrame(benchmark::State& state)
{
    WithEscort(state, [&state](cEscortBench& b) {
        b.Reset();
        for (auto _ : state)
            FollowFrame(b);
    });
}
BENCHMARK(BM_EscortFollowFrame);

// Her walk motion's step alone (the share of the follow frame that is the
// motion library's).
void BM_EscortWalkMotion(benchmark::State& state)
{
    WithEscort(state, [&state](cEscortBench& b) {
        pl0045& c = *b.companion;
        b.Reset();
        c.PreUpdate();
        c.Update();
        for (auto _ : state)
            benchmark::DoNotOptimize(c.motion.Update());
    });
}
BENCHMARK(BM_EscortWalkMotion);

// The floor alone.
void BM_EscortFollowFrame_PartFloor(benchmark::State& state)
{
    WithEscort(state, [&state](cEscortBench& b) {
        pl0045& c = *b.companion;
        b.Reset();
        c.PreUpdate();
        c.Update();
        for (auto _ : state)
            FollowFloor(c);
    });
}
BENCHMARK(BM_EscortFollowFrame_PartFloor);

// A step and the bone update in turn, 20 of each an iteration, after one
// frame into the walk (its motion playing).
void BesideBoneUpdate(benchmark::State& state, void (*step)(cEscortBench&))
{
    WithEscort(state, [&state, step](cEscortBench& b) {
        b.Reset();
        FollowFrame(b);
        benchsupport::TimeBeside(state, 20, [&b, step] { step(b); }, [&b] { b.companion->UpdateMatrices(); });
    });
}

// The goal's figure under one load: the frame and the baseline in turn in
// each iteration ("ratio").
void BM_EscortFollowFrameBesideBoneUpdate(benchmark::State& state)
{
    BesideBoneUpdate(state, FollowFrame);
}
BENCHMARK(BM_EscortFollowFrameBesideBoneUpdate);

// The floor's figure the same way.
void BM_EscortFollowFrame_PartFloorBesideBoneUpdate(benchmark::State& state)
{
    BesideBoneUpdate(state, [](cEscortBench& b) { FollowFloor(*b.companion); });
}
BENCHMARK(BM_EscortFollowFrame_PartFloorBesideBoneUpdate);

void BM_EscortBoneUpdate(benchmark::State& state)
{
    WithEscort(state, [&state](cEscortBench& b) {
        for (auto _ : state)
            b.companion->UpdateMatrices();
    });
}
BENCHMARK(BM_EscortBoneUpdate);

} // namespace
