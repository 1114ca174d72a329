// Twenty soldiers of the crowd in combat stepped on five workers (each its
// MoveJob slot, four soldiers a frame, a barrier per frame) beside the same
// twenty frames run one after another (goal: the workers' frame at most
// 1.3x the serial time over 5).

#include "SoldierBench.h"

#include "hw/thread/HwThreadSlot.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <barrier>
#include <thread>

namespace {

using enemybench::Bench;

constexpr int kSoldiers = 20;
constexpr int kWorkers = 5;

void StepSoldier(em0000* e)
{
    e->PreUpdate();
    e->Update();
    e->PostUpdate();
}

void BM_TwentySoldiersOnFiveWorkers(benchmark::State& state)
{
    auto& crowd = Bench().crowd;
    if (static_cast<int>(crowd.size()) < kSoldiers) {
        state.SkipWithError("no crowd");
        return;
    }
    std::atomic<bool> stop{false};
    std::barrier start(kWorkers + 1), done(kWorkers + 1);
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + w);
            for (;;) {
                start.arrive_and_wait();
                if (stop.load())
                    return;
                for (int i = w; i < kSoldiers; i += kWorkers)
                    StepSoldier(crowd[static_cast<std::size_t>(i)]);
                done.arrive_and_wait();
            }
        });
    for (auto _ : state) {
        start.arrive_and_wait();
        done.arrive_and_wait();
    }
    stop.store(true);
    start.arrive_and_wait();
    for (std::thread& t : workers)
        t.join();
}
BENCHMARK(BM_TwentySoldiersOnFiveWorkers)->UseRealTime();

void BM_TwentySoldiersSerial(benchmark::State& state)
{
    auto& crowd = Bench().crowd;
    if (static_cast<int>(crowd.size()) < kSoldiers) {
        state.SkipWithError("no crowd");
        return;
    }
    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob);
    for (auto _ : state)
        for (int i = 0; i < kSoldiers; ++i)
            StepSoldier(crowd[static_cast<std::size_t>(i)]);
}
BENCHMARK(BM_TwentySoldiersSerial)->UseRealTime();

} // namespace
