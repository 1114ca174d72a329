// One idle frame of the fixture player (pre-update, update, post-update)
// beside cModel::UpdateMatrices of the same 150-bone model, in one run: the
// player's own work is the difference.

#include "PlayerFixture.h"

#include <benchmark/benchmark.h>

namespace {

struct cBench {
    player_test::cPlayerWorld world;
    pl0000* player = nullptr;
    cBench()
    {
        player = world.ready ? world.MakePlayer() : nullptr;
        if (player != nullptr)
            world.Frame();
    }
};

cBench& Bench()
{
    static cBench bench;
    return bench;
}

void BM_PlayerIdleFrame(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    for (auto _ : state) {
        b.world.Frame();
        benchmark::DoNotOptimize(b.player->Root().world);
    }
}
BENCHMARK(BM_PlayerIdleFrame);

void BM_UpdateMatricesOfThePlayerModel(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    for (auto _ : state) {
        b.player->UpdateMatrices();
        benchmark::DoNotOptimize(b.player->Root().world);
    }
}
BENCHMARK(BM_UpdateMatricesOfThePlayerModel);

} // namespace
