// A footfall through the player's sound mapping beside a bare read of its
// cue table cell, in one run (goal: at most 5x); the same call in the
// silenced game state, which answers at once, is the call's own floor.

#include "BenchFixture.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjHeap.h"
#include "player/FootfallCueTable.h"
#include "player/pl0000.h"

#include <benchmark/benchmark.h>

namespace {

struct cStanding {
    Hw::cHeapSystem heap;
    pl0000* player = nullptr;
    cStanding()
    {
        if (heap.Create(16 << 20) != 1)
            return;
        player = ObjNew<pl0000>(&heap);
        if (player != nullptr) {
            player->groundFlag = 1;
            player->groundSurface = 3;
            // Standing upright, as on the ground.
            player->UpdateRotationMatrix();
        }
    }
    ~cStanding()
    {
        if (player != nullptr)
            player->Destroy(true);
    }
};

cStanding& Standing() { return benchsupport::OneAtATime<cStanding>(); }

// A right step through the standing player's mapping, its answers summed.
void MapRightSteps(benchmark::State& state)
{
    pl0000* p = Standing().player;
    if (p == nullptr) {
        state.SkipWithError("no player");
        return;
    }
    int entry = 1;
    int sum = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(entry);
        sum += p->MapSoundIndex(nullptr, entry);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_MapSoundIndexFootfall(benchmark::State& state)
{
    MapRightSteps(state);
}
BENCHMARK(BM_MapSoundIndexFootfall);

void BM_MapSoundIndexSilenced(benchmark::State& state)
{
    constexpr std::uint32_t kSilenced = 0x100;
    GameFlags::SetBits(2, kSilenced);
    MapRightSteps(state);
    GameFlags::ClearBits(2, kSilenced);
}
BENCHMARK(BM_MapSoundIndexSilenced);

void BM_FootfallCellBare(benchmark::State& state)
{
    int row = 3;
    int column = 1;
    int sum = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(row);
        benchmark::DoNotOptimize(column);
        // Summed: the cell itself given to DoNotOptimize is only addressed.
        sum += footfall::kCueTable[row][column];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FootfallCellBare);

} // namespace
