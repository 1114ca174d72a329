#pragma once
// The landed run frame (action 6, the stick pushed straight ahead), the
// measure the movement actions' frames are set beside.

#include "player/pl0000.h"

#include <benchmark/benchmark.h>

namespace run_frame_bench {

inline void RunFrames(benchmark::State& state, pl0000* player)
{
    if (player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    pl0000& p = *player;
    p.SetAction(0, 6, 1, 0);
    p.stick.mStickMag2 = 640000.0f;
    p.stick.mStickYaw = 0.0f;
    for (auto _ : state) {
        p.ExecRun();
        benchmark::DoNotOptimize(p.Position());
    }
}

} // namespace run_frame_bench
