#pragma once
// What the five-worker benchmarks share: the calling thread's processor
// time and the program's one "MoveJob" queue of workers.

#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <time.h>

namespace benchsupport {

// The calling thread's processor time, in microseconds.
inline double ThreadCpuMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// The "MoveJob" queue of that many workers, started once (a benchmark runs
// several times, and the thread table keeps a slot per worker ever
// started); null when it cannot start. Its workers' records lie in a heap
// that static destruction may end first: the queue stops when the
// benchmarks have run.
inline JobManager* MoveJobQueue(int workers)
{
    static JobManager move;
    static const bool started = ThreadStartup(kHwThreadCount) == 1 &&
                                move.Startup(workers, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob) == 1;
    static const bool stopsAtEnd = (AtEnd([] { move.Shutdown(); }), true);
    static_cast<void>(stopsAtEnd);
    return started ? &move : nullptr;
}

// A queue's wakes and its kicker's sleeps a pass, from the counts taken
// before the passes (Of) to those after (Report): woken_per_pass, the
// sleeping workers a pass had to wake, kicker_sleeps_per_pass, how often
// the kicker slept waiting for a pass.
struct cWakeCounts {
    std::uint64_t woken = 0, kickerSleeps = 0;
    static cWakeCounts Of(const JobManager& queue) { return {queue.WokenCount(), queue.KickerSleepCount()}; }
    void Report(benchmark::State& state, const JobManager& queue) const
    {
        const double passes = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["woken_per_pass"] = static_cast<double>(queue.WokenCount() - woken) / passes;
        state.counters["kicker_sleeps_per_pass"] = static_cast<double>(queue.KickerSleepCount() - kickerSleeps) / passes;
    }
};

} // namespace benchsupport
