// Twenty soldiers of the crowd in combat stepped on five workers (each its
// MoveJob slot, four soldiers a frame, a barrier per frame), and on a
// "MoveJob" queue of five workers kicked once a frame, beside the same
// twenty frames run one after another (goal: the workers' frame at most
// 1.3x the serial time over 5).

#include "SoldierBench.h"

#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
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

// Worker w steps soldiers w, w + 5, ... and keeps how long that took.
struct cSoldierShare {
    std::vector<em0000*>* crowd = nullptr;
    int worker = 0;
    double micros = 0.0;
};

void StepShare(void*, void* data)
{
    auto* share = static_cast<cSoldierShare*>(data);
    const auto from = std::chrono::steady_clock::now();
    for (int i = share->worker; i < kSoldiers; i += kWorkers)
        StepSoldier((*share->crowd)[static_cast<std::size_t>(i)]);
    share->micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
}

void BM_TwentySoldiersOnMoveJob(benchmark::State& state)
{
    auto& crowd = Bench().crowd;
    if (static_cast<int>(crowd.size()) < kSoldiers) {
        state.SkipWithError("no crowd");
        return;
    }
    static const bool threads = ThreadStartup(kHwThreadCount) == 1;
    JobManager move;
    if (!threads || move.Startup(kWorkers, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob) != 1) {
        state.SkipWithError("no MoveJob queue");
        return;
    }
    cSoldierShare shares[kWorkers];
    move.SetFetch(nullptr, nullptr, -1);
    for (int w = 0; w < kWorkers; ++w) {
        shares[w] = {&crowd, w};
        move.SetProcess(StepShare, &shares[w], w);
    }
    // The longest job of each frame, summed: the rest of the frame is the
    // kick, the wake-ups and the wait.
    double longest = 0.0;
    for (auto _ : state) {
        move.Kick(kWorkers, 0);
        double frame = 0.0;
        for (const cSoldierShare& share : shares)
            frame = std::max(frame, share.micros);
        longest += frame;
    }
    move.Shutdown();
    state.counters["longest_job_us"] = longest / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TwentySoldiersOnMoveJob)->UseRealTime();

void BM_TwentySoldiersSerial(benchmark::State& state)
{
    auto& crowd = Bench().crowd;
    if (static_cast<int>(crowd.size()) < kSoldiers) {
        state.SkipWithError("no crowd");
        return;
    }
    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob);
    // Each worker's share of the frame (soldiers w, w + 5, ...): the
    // workers' frame is no shorter than the largest.
    double shares[kWorkers] = {};
    for (auto _ : state)
        for (int i = 0; i < kSoldiers; ++i) {
            const auto from = std::chrono::steady_clock::now();
            StepSoldier(crowd[static_cast<std::size_t>(i)]);
            shares[i % kWorkers] += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
        }
    const double frames = static_cast<double>(state.iterations());
    state.counters["largest_share_us"] = *std::max_element(shares, shares + kWorkers) / frames;
    state.counters["smallest_share_us"] = *std::min_element(shares, shares + kWorkers) / frames;
}
BENCHMARK(BM_TwentySoldiersSerial)->UseRealTime();

} // namespace
