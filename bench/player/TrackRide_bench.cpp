// The track ride's frame (388 riding: track evaluation, lean layers, the
// slot shots on every other frame) beside the run frame (action 6) of the
// same fixture player, in one run (goal: at most 2x and under 60 us).

#include "BenchFixture.h"
#include "PlayerFixture.h"
#include "RunFrameBench.h"

#include "state/GameProgress.h"

#include <benchmark/benchmark.h>

namespace track_ride_bench {

struct cRideBench {
    player_test::cPlayerWorld world;
    pl0000* player = nullptr;
    cRideBench()
    {
        player = world.ready ? world.MakePlayer() : nullptr;
        if (player != nullptr)
            world.Frame();
    }
};

cRideBench& RideBench()
{
    return benchsupport::OneAtATime<cRideBench>();
}

void BM_TrackRideFrame(benchmark::State& state)
{
    cRideBench& b = RideBench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    pl0000& p = *b.player;
    p.groundFlag = 1;
    p.SetAction(0, 388, 0, 0);
    p.TrackRide();
    p.stick.mStickMag2 = 640000.0f;
    p.stick.mStickYaw = -1.57f;
    const std::uint32_t shot = cGameProgress::GetActionButtons(0);
    int n = 0;
    for (auto _ : state) {
        p.step = 1;
        p.mPadInput.pressed = (++n & 1) != 0 ? shot : 0;
        p.TrackRide();
        benchmark::DoNotOptimize(p.Position());
    }
    p.mPadInput.pressed = 0;
}
BENCHMARK(BM_TrackRideFrame);

void BM_RunFrameBesideTheRide(benchmark::State& state)
{
    run_frame_bench::RunFrames(state, RideBench().player);
}
BENCHMARK(BM_RunFrameBesideTheRide);

} // namespace track_ride_bench
