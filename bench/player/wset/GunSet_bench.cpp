// One exec frame of the first hit of the set of hand codes 2 and 16 beside
// one frame of the own hand string's first hit (goal: at most 1.2x), and
// the hit's start step beside the two look-ups and the PlaySeq it makes
// (goal: at most 1.5x and under 20 us; also beside those with the one
// motion update the start step runs on into), on one fixture player in
// one run.

#include "player/SetBench.h"

namespace {

constexpr int kRestartEvery = 12;  // frames: within the hits' strike

set_bench::cSetBench& Bench()
{
    static set_bench::cSetBench bench({{"wp00a9.dat", fixtures::BuildDat(demodata::GunMotionMembers())}});
    return bench;
}

void RunHitFrames(benchmark::State& state, int code, int action)
{
    set_bench::RunHitFrames(state, Bench(), code, action, kRestartEvery);
}

void BM_OwnHandHitFrame(benchmark::State& state) { RunHitFrames(state, 0, 55); }
BENCHMARK(BM_OwnHandHitFrame);

void BM_GunHitFrame(benchmark::State& state) { RunHitFrames(state, 2, 95); }
BENCHMARK(BM_GunHitFrame);

// The start step alone: the exec of 95 at step 0 (which runs on into the
// first frame of step 1).
void BM_GunStartStep(benchmark::State& state)
{
    set_bench::cSetBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    b.HandCode(2);
    for (auto _ : state) {
        b.player->SetAction(pl0000::kModeNormal, 95, 0, 1);
        b.player->ExecGunString();
        benchmark::DoNotOptimize(b.player->step);
    }
}
BENCHMARK(BM_GunStartStep);

// What the start step cannot avoid: the motion and sequence look-ups and
// the PlaySeq.
void BM_LookupsAndPlaySeq(benchmark::State& state)
{
    set_bench::cSetBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    for (auto _ : state) {
        b.player->PlayActionMotion("wp00a9.dat", 0x162, 0, 3.0f, 0.0f, 0);
        benchmark::DoNotOptimize(b.player->motion.GetFrame());
    }
}
BENCHMARK(BM_LookupsAndPlaySeq);

} // namespace

namespace {

// The same with the one motion update the start step runs on into.
void BM_LookupsPlaySeqAndUpdate(benchmark::State& state)
{
    set_bench::cSetBench& b = Bench();
    if (b.player == nullptr) {
        state.SkipWithError("no fixture player");
        return;
    }
    for (auto _ : state) {
        b.player->PlayActionMotion("wp00a9.dat", 0x162, 0, 3.0f, 0.0f, 0);
        b.player->UpdateActionMotion();
        benchmark::DoNotOptimize(b.player->motion.GetFrame());
    }
}
BENCHMARK(BM_LookupsPlaySeqAndUpdate);

} // namespace
