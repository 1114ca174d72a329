// em00d0's frame in a side attack with its eight parts (three segments,
// three arms, the tip, two side pieces: the body's phases, the parts'
// Update and PostUpdate), beside UpdateMatrices of the same nine models
// (goal: at most 3x); and both in one run, side by side. The world has the
// game's scene heap, which the objects' motion key cursors come from.

#include "enemy/em00d0/Em00d0World.h"

#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeapOs.h"
#include "support/BenchAtEnd.h"
#include "support/BenchSideBySide.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The scene heap, made before the world (without it no object has key
// cursors, and every curve is searched from its first key).
struct cSceneHeap {
    bool made = Hw::InitHeaps() == 1 &&
                static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene))->Create(4 << 20, Hw::GetRootHeap());
};

struct cBossBench {
    cSceneHeap scene;
    std::unique_ptr<em00d0test::cEm00d0World> world = std::make_unique<em00d0test::cEm00d0World>();
    em00d0* boss = nullptr;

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

// The first piece's strike, held in its first steps (out of line: a
// profile counts one call a frame).
[[gnu::noinline]] void SideAttackFrame(em00d0& e)
{
    if (e.action != em00d0::kActFirst8 || e.step > 1)
        e.SetAction(cObj::kModeNormal, em00d0::kActFirst8, 0, 0);
    em00d0test::cEm00d0World::Frame(e);
    benchmark::DoNotOptimize(e.action);
}

[[gnu::noinline]] void NineModelsMatrices(em00d0& e)
{
    e.UpdateMatrices();
    em00d0test::cEm00d0World::EachPart(e, [](cGameObj& p) { p.UpdateMatrices(); });
    benchmark::DoNotOptimize(e.Position());
}

void BM_BossSideAttackFrame(benchmark::State& state)
{
    em00d0* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    for (auto _ : state)
        SideAttackFrame(*e);
}
BENCHMARK(BM_BossSideAttackFrame);

void BM_BossModelsUpdateMatrices(benchmark::State& state)
{
    em00d0* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    for (auto _ : state)
        NineModelsMatrices(*e);
}
BENCHMARK(BM_BossModelsUpdateMatrices);

// The goal in one run, 20 of each side by side ("ratio").
void BM_BossSideAttackFrameBesideMatrices(benchmark::State& state)
{
    em00d0* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    benchsupport::SideBySide(
        state, 20, "frame_ns", [e] { SideAttackFrame(*e); }, "matrices_ns", [e] { NineModelsMatrices(*e); });
}
BENCHMARK(BM_BossSideAttackFrameBesideMatrices);

} // namespace
