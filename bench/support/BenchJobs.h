#pragma once
// What the five-worker benchmarks share: the calling thread's processor
// time and the program's one "MoveJob" queue of workers.

#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "support/BenchAtEnd.h"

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

} // namespace benchsupport
