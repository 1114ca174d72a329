// One idle frame of the fixture player (pre-update, update, post-update)
// beside cModel::UpdateMatrices of the same 150-bone model, in one run: the
// player's own work is the difference.

#include "PlayerFixture.h"
#include "player/PlayerMoveTable.h"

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

// The move index of each move code with the table's cell, beside a bare
// read of the same cells (goal: at most 2x).
void BM_MoveIndexAndLookup(benchmark::State& state)
{
    cBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    int code = 0;
    for (auto _ : state) {
        const cPlayerMove& m = PlayerMoveTable::At(b.player->GetMoveIndex(code));
        benchmark::DoNotOptimize(m.action);
        code = (code + 1) & 63;
    }
}
BENCHMARK(BM_MoveIndexAndLookup);

void BM_BareMoveCellRead(benchmark::State& state)
{
    const auto& cells = PlayerMoveTable::Cells();
    int code = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cells[static_cast<std::size_t>(code)].action);
        code = (code + 1) & 63;
    }
}
BENCHMARK(BM_BareMoveCellRead);

} // namespace
