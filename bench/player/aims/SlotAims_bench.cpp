// The slot aims' step over four active slots beside four bare bone
// controller updates on the same bones, in one run (goal: at most 1.5x).

#include "PlayerFixture.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kYaw = 1.2217305f;
constexpr float kPitch = 1.0471976f;

struct cAimBench {
    player_test::cPlayerWorld world;
    pl0000* player = nullptr;
    cLookAtCtrl bare[4];
    D3DXVECTOR4 target{3.0f, 1.5f, 6.0f, 1.0f};
    cAimBench()
    {
        player = world.ready ? world.MakePlayer() : nullptr;
        if (player == nullptr)
            return;
        world.Frame();
        player->timeScale = 1.0f;
        // Aim set 1: the slots need no weapon objects.
        player->frame.moves.mSlotAimSet = 1;
        for (int s = 0; s < 4; ++s) {
            player->InitSlotAim(s, 1);
            player->StartSlotAim(s, 1e9f, 0.0f, 0.0f, kYaw, kPitch);
            player->SetSlotTargetPointChecked(s, &target);
            bare[s] = player->mSlotAim[1][s].mLook;
        }
    }
};

cAimBench& Bench()
{
    cAimBench& bench = benchsupport::Shared<cAimBench>();
    return bench;
}

void BM_UpdateSlotAimsFourSlots(benchmark::State& state)
{
    cAimBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    for (auto _ : state) {
        // Timed fire whose timers never run out: aim and count down.
        benchmark::DoNotOptimize(b.player->UpdateSlotAims(0, 0, 1.0f));
        b.player->frame.moves.mFootAimActive = 0;
    }
}
BENCHMARK(BM_UpdateSlotAimsFourSlots);

void BM_LookAtUpdateFourBare(benchmark::State& state)
{
    cAimBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    for (auto _ : state)
        for (cLookAtCtrl& look : b.bare)
            benchmark::DoNotOptimize(look.Update(b.target, true));
}
BENCHMARK(BM_LookAtUpdateFourBare);

} // namespace
