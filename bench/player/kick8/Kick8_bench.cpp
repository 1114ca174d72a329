// The kick flurry's loop-kick frame (action 186 in its loop steps) beside
// the own string kick's frame (action 78 in its kick step), one Exec call
// each on the fixture player, in one run (goal: the loop-kick frame at
// most 1.2x the string kick's).

#include "Kick8Fixture.h"

#include "file/FileRegistry.h"
#include "player/action/kick8/Kick8Set.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

namespace {

struct cBench {
    player_test::cHandWorld w;
    fixtures::Bytes setPack = player_test::Kick8SetPack();
    bool ready = false;
    cBench()
    {
        ready = w.MakeWith(player_test::Kick8OwnPack()) &&
                FileRegistry::Add(setPack.data(), static_cast<std::uint32_t>(setPack.size()), "wp00a5.dat") == 1;
        gGameProgress.weaponSets.SetWeapon(gGameProgress.weaponSets.GetActiveSet(), 1, 8);
    }
};

cBench& Bench()
{
    cBench& bench = benchsupport::Shared<cBench>();
    return bench;
}

void BM_StringKickFrame(benchmark::State& state)
{
    cBench& b = Bench();
    if (!b.ready) {
        state.SkipWithError("no fixture player");
        return;
    }
    pl0000* p = b.w.p;
    p->SetPlayerAction(pl0000::kModeNormal, 78, 0, 0);
    p->ExecKick();
    for (auto _ : state) {
        // The kick step over and over (the motion restarts when it ended).
        if (p->action != 78 || p->step != 1) {
            state.PauseTiming();
            p->SetPlayerAction(pl0000::kModeNormal, 78, 0, 0);
            p->ExecKick();
            state.ResumeTiming();
        }
        p->ExecKick();
        benchmark::DoNotOptimize(p->step);
    }
}
BENCHMARK(BM_StringKickFrame);

void BM_LoopKickFrame(benchmark::State& state)
{
    cBench& b = Bench();
    if (!b.ready) {
        state.SkipWithError("no fixture player");
        return;
    }
    pl0000* p = b.w.p;
    p->SetPlayerAction(pl0000::kModeNormal, kick8::KickFlurry, 2, 0);
    p->ExecKick8();
    for (auto _ : state) {
        // The loop kicks go on: the window stays open.
        p->actionWork.SetFloat(kick8::kWindow, kick8::kWindowFrames);
        if (p->action != kick8::KickFlurry || p->step < 2 || p->step > 5) {
            state.PauseTiming();
            p->SetPlayerAction(pl0000::kModeNormal, kick8::KickFlurry, 2, 0);
            p->ExecKick8();
            state.ResumeTiming();
        }
        p->ExecKick8();
        benchmark::DoNotOptimize(p->step);
    }
}
BENCHMARK(BM_LoopKickFrame);

} // namespace
