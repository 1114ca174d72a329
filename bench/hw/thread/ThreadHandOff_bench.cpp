// Cost of handing control to another thread and back: an empty job on the
// "MoveJob" pool, one task switch, and beside each the same semaphore
// hand-off between bare threads.

#include "hw/thread/HwThread.h"
#include "hw/thread/JobManager.h"
#include "hw/thread/TaskManager.h"
#include "platform/os/Semaphore.h"

#include <benchmark/benchmark.h>

#include <atomic>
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
