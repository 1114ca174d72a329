// Twenty em0040 in combat around their player stepped on five workers
// (worker w steps enemies w, w + 5, ...; a barrier a frame) beside the same
// twenty stepped one after another (goal: the workers' frame at most 1.3x
// the serial frame over 5; serial_fifth_us gives that fifth).

#include "Em0040Bench.h"

#include "hw/thread/HwThreadSlot.h"
#include "support/BenchWorkers.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using em0040bench::Bench;

constexpr int kEnemies = em0040bench::cArmouredBench::kCrowd;
constexpr int kWorkers = 5;

void StepEnemy(em0040* e)
{
    e->PreUpdate();
    e->Update();
    e->PostUpdate();
}

void BM_TwentyEm0040OnFiveWorkers(benchmark::State& state)
{
    auto& crowd = Bench().Crowd();
    if (static_cast<int>(crowd.size()) < kEnemies) {
        state.SkipWithError("no crowd");
        return;
    }
    benchsupport::RunOnWorkers(state, kWorkers, crowd, [](em0040* e) { StepEnemy(e); });
}
BENCHMARK(BM_TwentyEm0040OnFiveWorkers)->UseRealTime();

void BM_TwentyEm0040Serial(benchmark::State& state)
{
    auto& crowd = Bench().Crowd();
    if (static_cast<int>(crowd.size()) < kEnemies) {
        state.SkipWithError("no crowd");
        return;
    }
    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob);
    double micros = 0.0;
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        for (em0040* e : crowd)
            StepEnemy(e);
        micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
    }
    state.counters["serial_fifth_us"] = micros / kWorkers / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TwentyEm0040Serial)->UseRealTime();

} // namespace
