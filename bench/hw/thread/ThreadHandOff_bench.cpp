// Cost of handing control to another thread and back: an empty job on the
// "MoveJob" pool, a frame's short passes on it (back to back, and the first
// after an idle pause), one task switch, and beside them the same semaphore
// hand-off between bare threads.

#include "hw/thread/HwThread.h"
#include "hw/thread/JobManager.h"
#include "hw/thread/TaskManager.h"
#include "platform/os/Semaphore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int kMoveJobWorkers = 5;
constexpr int kMoveJobCpus[] = {0, 2, 3, 1, 5};

void EmptyJob(void*, void*) {}

// Kick n workers of a 5-worker "MoveJob" pool with an empty job and wait.
void BM_MoveJobKickToDone(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ThreadStartup(kHwThreadCount);
    {
        JobManager pool;
        pool.Startup(kMoveJobWorkers, kMoveJobCpus, 0, nullptr, "MoveJob");
        pool.SetFetch(nullptr, nullptr, -1);
        pool.SetProcess(EmptyJob, nullptr, -1);
        for (auto _ : state)
            pool.Kick(n, 0);
    }
    ThreadShutdown();
}
BENCHMARK(BM_MoveJobKickToDone)->Arg(1)->Arg(kMoveJobWorkers)->UseRealTime();

// The median and the 90th percentile of the passes' times, in microseconds:
// on a shared machine the mean is the few passes whose threads lost their
// processor.
void Percentiles(benchmark::State& state, std::vector<double>& passes)
{
    if (passes.empty())
        return;
    std::sort(passes.begin(), passes.end());
    state.counters["p50_us"] = passes[passes.size() / 2];
    state.counters["p90_us"] = passes[passes.size() * 9 / 10];
}

// A few microseconds of private arithmetic: a short pass's share.
float ShortWork(float seed)
{
    float v = seed;
    for (int i = 0; i < 2000; ++i)
        v = v * 0.999f + 1.0f;
    return v;
}

void ShortJob(void*, void* data)
{
    auto* out = static_cast<float*>(data);
    *out = ShortWork(*out);
}

// A 5-worker "MoveJob" pool whose every job is one ShortJob, handed to
// passes(pool) between its start and its shut-down.
template <typename Passes>
void OnShortJobPool(Passes passes)
{
    ThreadStartup(kHwThreadCount);
    {
        JobManager pool;
        pool.Startup(kMoveJobWorkers, kMoveJobCpus, 0, nullptr, "MoveJob");
        float outs[kMoveJobWorkers] = {};
        pool.SetFetch(nullptr, nullptr, -1);
        for (int w = 0; w < kMoveJobWorkers; ++w)
            pool.SetProcess(ShortJob, &outs[w], w);
        passes(pool);
    }
    ThreadShutdown();
}

// A frame's short passes: n jobs of a few microseconds each, kicked one
// after another as the object lists kick their categories. job_us: one
// job's length on this thread.
void BM_MoveJobShortPasses(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    OnShortJobPool([&](JobManager& pool) {
        const auto from = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ShortWork(1.0f));
        state.counters["job_us"] =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
        std::vector<double> passes;
        passes.reserve(1 << 20);
        for (auto _ : state) {
            const auto at = std::chrono::steady_clock::now();
            pool.Kick(n, 0);
            if (passes.size() < passes.capacity())
                passes.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - at).count());
        }
        Percentiles(state, passes);
    });
}
BENCHMARK(BM_MoveJobShortPasses)->Arg(2)->Arg(kMoveJobWorkers)->UseRealTime();

// The first pass of a frame: the workers asleep after two milliseconds
// without a kick, then n short jobs; the time is the kick's to its return.
void BM_MoveJobPassAfterIdle(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    OnShortJobPool([&](JobManager& pool) {
        std::vector<double> passes;
        for (auto _ : state) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            const auto from = std::chrono::steady_clock::now();
            pool.Kick(n, 0);
            const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
            state.SetIterationTime(took);
            passes.push_back(took * 1e6);
        }
        Percentiles(state, passes);
    });
}
BENCHMARK(BM_MoveJobPassAfterIdle)->Arg(2)->Arg(kMoveJobWorkers)->Iterations(300)->UseManualTime();

// The same hand-off without the pool: n bare threads, each woken by its own
// start semaphore and answering on its own done semaphore.
void BM_BareThreadsHandOff(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    struct Worker {
        Platform::Semaphore* start = Platform::Semaphore::Create(0, 1);
        Platform::Semaphore* done = Platform::Semaphore::Create(0, 1);
    };
    std::vector<Worker> workers(static_cast<std::size_t>(n));
    std::atomic<bool> quit{false};
    std::vector<std::thread> threads;
    for (Worker& w : workers)
        threads.emplace_back([&w, &quit] {
            for (;;) {
                w.start->Wait();
                if (quit.load())
                    return;
                w.done->Signal();
            }
        });
    for (auto _ : state) {
        for (Worker& w : workers)
            w.start->Signal();
        for (Worker& w : workers)
            w.done->Wait();
    }
    quit = true;
    for (Worker& w : workers)
        w.start->Signal();
    for (std::thread& t : threads)
        t.join();
    for (Worker& w : workers) {
        Platform::Semaphore::Destroy(w.start);
        Platform::Semaphore::Destroy(w.done);
    }
}
BENCHMARK(BM_BareThreadsHandOff)->Arg(1)->Arg(kMoveJobWorkers)->UseRealTime();

void YieldForever(void*)
{
    for (;;)
        TaskSleep(0);
}

// One pass of a list with one task: resume it and wait for its yield.
void BM_TaskSwitch(benchmark::State& state)
{
    ThreadStartup(kHwThreadCount);
    {
        TaskManager tasks;
        tasks.Startup(4, 4096, nullptr, "MainTask");
        tasks.CreateTask(YieldForever, nullptr, 0, -1);
        tasks.Run(); // starts the task's thread outside the timing
        for (auto _ : state)
            tasks.Run();
        tasks.Shutdown();
    }
    ThreadShutdown();
}
BENCHMARK(BM_TaskSwitch)->UseRealTime();

} // namespace
