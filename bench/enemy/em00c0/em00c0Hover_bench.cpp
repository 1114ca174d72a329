// em00c0 with its four parts hovering (action 12): one frame of the body
// and its parts, beside the sum of their matrix updates alone (goal: at
// most 3x).

#include "enemy/em00c0/Em00c0World.h"

#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times a hovering boss with its four parts, a whole frame in one row and the matrix updates alone
// in the other. Both rows share one boss, set up at the first Bench() call; a null boss makes them
// skip with an error. The frame row steps the boss and puts it back into its hover whenever it
// leaves it, while the matrix row leaves its action alone.
struct cHoverBench {
    std::unique_ptr<em00c0test::cEm00c0World> world = std::make_unique<em00c0test::cEm00c0World>();
    em00c0* boss = nullptr;

    cHoverBench()
    {
        if (!world->ready || !world->AddPack(demodata::Em00c0Pack(), "em00c0.dat") || !world->AddPartPacks())
            return;
        boss = world->Boss(0);
        if (boss == nullptr)
            return;
        // A boss without all four parts is dropped, so no row times a lighter load.
        if (world->HangParts(*boss) != 4) {
            boss = nullptr;
            return;
        }
        world->Player(enemytest::At(120.0f, 420.0f, 0.0f));
        boss->Position() = em00c0::kArena.hoverPoint;
        boss->SetAction(cObj::kModeNormal, em00c0Actions::kActHover, 0, 0);
        em00c0test::cEm00c0World::StepAll(*boss, 2);
    }
};

cHoverBench& Bench()
{
    return benchsupport::Shared<cHoverBench>();
}

void BM_Em00c0HoverFrame(benchmark::State& state)
{
    em00c0* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no em00c0");
        return;
    }
    for (auto _ : state) {
        em00c0test::cEm00c0World::StepAll(*e, 1);
        // Checked after the step, so the next iteration starts in the hover again.
        if (e->action != em00c0Actions::kActHover)
            e->SetAction(cObj::kModeNormal, em00c0Actions::kActHover, 0, 1);
        benchmark::DoNotOptimize(e->Position().x);
    }
}
BENCHMARK(BM_Em00c0HoverFrame);

void BM_Em00c0MatricesAlone(benchmark::State& state)
{
    em00c0* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no em00c0");
        return;
    }
    for (auto _ : state) {
        e->UpdateMatrices();
        // A part that is gone, retired or not a cGameObj is passed over and adds nothing to the
        // sum.
        for (std::size_t i = 0; i < em00c0::kParts; ++i)
            if (cObj* o = e->parts[i].Get(); o != nullptr && !o->IsRetired())
                if (auto* part = dynamic_cast<cGameObj*>(o))
                    part->UpdateMatrices();
        benchmark::DoNotOptimize(e->Position().x);
    }
}
BENCHMARK(BM_Em00c0MatricesAlone);

} // namespace
