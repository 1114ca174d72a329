// One mash frame of the flurry of hand code 9 (a press every frame: the
// press effect, the attack sphere with its three draws, the sound timer)
// beside one frame of the set's first string hit and of the string hit of
// the set of hand codes 2 and 16, on one fixture player in one run (goal:
// the mash frame at most 1.3x the string frames).

#include "demodata/DemoWp00a3Motions.h"
#include "player/SetBench.h"
#include "player/action/wset/Wp00a3Set.h"

namespace {

constexpr int kRestartEvery = 12;  // frames: within the hits' strike

set_bench::cSetBench& Bench()
{
    static set_bench::cSetBench bench({{"wp00a3.dat", fixtures::BuildDat(demodata::Wp00a3MotionMembers())},
                                       {"wp00a9.dat", fixtures::BuildDat(demodata::GunMotionMembers())}});
    return bench;
}

void RunStringFrames(benchmark::State& state, int code, int action)
{
    set_bench::RunHitFrames(state, Bench(), code, action, kRestartEvery);
}

void BM_Wp00a3StringFrame(benchmark::State& state) { RunStringFrames(state, 9, 195); }
BENCHMARK(BM_Wp00a3StringFrame);

void BM_GunStringFrame(benchmark::State& state) { RunStringFrames(state, 2, 95); }
BENCHMARK(BM_GunStringFrame);

// The mash step with a new hand press in every frame, the rate held at 1
// (the loop plays its 60 frames at its own speed) and the minimum time
// never out; the loop restarts at its end, so its blend-in (10 frames)
// comes once a pass as in play.
void BM_Wp00a3MashFrame(benchmark::State& state)
{
    set_bench::cSetBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.HandCode(9);
    pl0000& p = *b.player;
    const std::uint32_t hand = cGameProgress::GetActionButtons(0);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % demodata::kWp00a3FlurryLoopFrames == 0)
            p.SetAction(pl0000::kModeNormal, 197, 2, 0);
        p.actionWork.SetFloat(wset::wp3::kMashRate, 1.0f);
        p.actionWork.SetFloat(wset::wp3::kMinTime, 1000.0f);
        p.mPadInput.pressed = hand;
        p.DispatchAction();
        benchmark::DoNotOptimize(p.mAttackRequest.size);
    }
    p.mPadInput.pressed = 0;
}
BENCHMARK(BM_Wp00a3MashFrame);

} // namespace
