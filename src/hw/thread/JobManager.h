#pragma once
// Fixed pool of worker threads. Each kick hands every kicked worker a process
// function (and optionally a fetch function that feeds it items until it
// answers 0); the kicking thread waits for all of them at once, or later.
// While it waits, the kicker runs the jobs of workers 1 and up that have not
// started yet itself, in that worker's thread slot and under its index (a
// waiting kick of two or more jobs runs its last job on the kicker from the
// start, and after it worker 0's too when that worker is late); whoever
// claims a job first runs it, once. A kick of one job or one that does not
// wait leaves job 0 to worker 0. A kick that runs here (kKickHere) wakes no
// worker: the kicker runs every job.
//
// Waits spin only where the spinning thread has a processor to itself: the
// kicker and the first (usable processors - 1) workers may spin, the other
// workers sleep at once. A worker done with its job spins on while the
// kicker waits for the kick and for a short while after the last pass
// ended (a frame's passes follow one another closely: its workers stay
// awake from the first pass to the last), never longer than
// kWorkerSpinLimitMicroseconds in one wait, only while the kicker is awake,
// and never on the processor the kicker last ran on: a worker woken onto
// the kicker's processor would keep the kicker from its own job (and from
// the wakes it still owes) for as long as it spun. The kicker spins only
// while each job it waits for has a processor of its own and they show
// progress (Beat, or every one of them under way). A sleeping kicker is
// woken as soon as the jobs still out leave it a processor. The workers
// sleep on one word, each under its own bit: a kick wakes every sleeper it
// needs in one call.

#include "hw/thread/JobGate.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Hw {
class cHeap;
}

class JobManager;

// Next work item, or null when there are no more.
using JobFetchFunc = void* (*)(void* fetchData);
using JobProcessFunc = void (*)(void* item, void* processData);

// A cache line or more of its own: a worker's steps (beats, done) never
// disturb the next worker's spin on its start word.
struct alignas(64) JobWorker {
    JobManager* manager = nullptr;
    int index = 0;
    std::uint32_t thread = 0;
    // start.value counts the kicks; claimed is the last kick whose job a
    // thread took (the worker or the kicker); done the last kick finished.
    JobGate start;
    std::atomic<std::uint32_t> claimed{0};
    std::atomic<std::uint32_t> done{0};
    // Counts the steps of its jobs (Beat); seenBeats: the kicker's last look.
    std::atomic<std::uint32_t> beats{0};
    std::uint32_t seenBeats = 0;
    // Whether the worker spins for its next kick (0: it sleeps at once),
    // after the last pass for the manager's bridge.
    int spinMicroseconds = 0;
    JobFetchFunc fetch = nullptr;
    void* fetchData = nullptr;
    JobProcessFunc process = nullptr;
    void* processData = nullptr;
};

class JobManager {
public:
    // Priority flags bit 0: the workers run below normal priority.
    static constexpr int kPriorityLow = 1;
    // Kick flags bit 0: return at once; the caller must Wait later.
    static constexpr int kKickNoWait = 1;
    // Kick flags bit 1: wake no worker; the kicker runs every job in order,
    // each in its worker's thread slot and under its index (work too small
    // to pay for a wake).
    static constexpr int kKickHere = 2;
    static constexpr int kMaxCpuWorkers = 6;
    static constexpr int kCpuCount = 32;
    static constexpr std::size_t kWorkerStackSize = 8192;
    // The longest a worker spins in one wait, however busy the kicker.
    static constexpr int kWorkerSpinLimitMicroseconds = 500;

    JobManager() = default;
    ~JobManager() { Shutdown(); }
    JobManager(const JobManager&) = delete;
    JobManager& operator=(const JobManager&) = delete;

    // 1 on success. cpuList (may be null) gives each worker's CPU; it is
    // recorded only. On a failure everything started is undone. With
    // slotBase >= 0 worker i runs in thread slot slotBase + i (HwThreadSlot.h).
    int Startup(int count, const int* cpuList, int priorityFlags, Hw::cHeap* heap, const char* name,
                int slotBase = -1);
    // index < 0: every worker; index >= count: nothing.
    void SetFetch(JobFetchFunc fetch, void* data, int index);
    void SetProcess(JobProcessFunc process, void* data, int index);
    // Starts the first n workers (n capped at the count); returns how many.
    // Without kKickNoWait the kicker runs job n-1 itself (n >= 2) and then
    // the others no worker took yet; with kKickHere it runs them all.
    int Kick(int n, int flags);
    // Waits for the workers of the last Kick (a Kick waits for the one before
    // it first).
    void Wait();
    // Called by a job at each step of its work (each fetched item counts
    // one): shows the kicker that the calling worker makes progress.
    static void Beat()
    {
        if (JobWorker* w = tWorker_)
            w->beats.store(w->beats.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }
    // While a kick is outstanding, the job of worker i >= 1 gets i (on
    // whichever thread runs it); worker 0 and every other thread get 0.
    int GetWorkerIndex() const;
    void Shutdown();

    int GetCount() const { return count_; }
    const char* GetName() const { return name_; }
    bool IsStarted() const { return (flags_ & kStarted) != 0; }
    int GetKicked() const { return kicked_.load(std::memory_order_relaxed); }
    std::uint32_t GetWorkerThread(int index) const;
    int GetWorkerCpu(int index) const;
    int GetCpuWorker(int cpu) const;
    // The processors the pool's threads may use (taken at start-up).
    int GetUsableCpus() const { return usableCpus_; }
    // How long a worker now spins after a pass for the next kick.
    std::int64_t GetBridgeNanoseconds() const { return bridge_.load(std::memory_order_relaxed); }
    // The bridge after a kick that came `gap` nanoseconds after the last
    // pass ended (negative: no pass yet).
    static std::int64_t NextBridge(std::int64_t bridge, std::int64_t gap);

    // Wakes the sleeping workers that may spin, ahead of a kick the caller
    // expects soon (a frame's first pass, after its serial steps): they spin
    // for it at most kWorkerSpinLimitMicroseconds, then sleep again. Only
    // the kicking thread calls it; the workers it woke.
    int Rouse();
    // Counts since start-up (for the benchmarks and tests): the kicks that
    // posted jobs to workers (not kKickHere), the sleeping workers those
    // kicks had to wake, those Rouse woke, the workers' sleeps waiting for
    // a kick, and the kicker's sleeps waiting for its jobs.
    std::uint64_t KickCount() const { return kicks_.load(std::memory_order_relaxed); }
    std::uint64_t WokenCount() const { return wokenWorkers_.load(std::memory_order_relaxed); }
    std::uint64_t RousedCount() const { return rousedWorkers_.load(std::memory_order_relaxed); }
    std::uint64_t SleepCount() const;
    std::uint64_t KickerSleepCount() const { return finished_.SleepCount(); }
    // The workers not asleep now (spinning or at work).
    int AwakeWorkers() const;

private:
    static constexpr int kStarted = 1;
    static constexpr int kQuitting = 2;

    static void WorkerBody(void* argument);
    // Applies set to worker index, or to every worker when index < 0.
    template <typename Set>
    void ForWorkers(int index, Set set);
    // Whether each of the first `kicked` workers finished its last kick;
    // how many did not.
    bool AllDone(int kicked) const;
    int Unfinished(int kicked) const;
    // Takes w's job of kick `kick` unless a thread took it or a later kick's
    // job already; whether it did. (A worker that looks at an old kick late
    // must neither run that job again nor undo the next kick's claim.)
    static bool Claim(JobWorker& w, std::uint32_t kick)
    {
        std::uint32_t last = w.claimed.load();
        while (static_cast<std::int32_t>(kick - last) > 0)
            if (w.claimed.compare_exchange_weak(last, kick))
                return true;
        return false;
    }
    // Runs w's job of that kick on the calling thread (in w's slot), then
    // publishes it done; whether that woke the kicker on a kick with more
    // threads than processors (the worker then sleeps at once).
    bool RunJob(JobWorker& w, std::uint32_t kick);
    // Runs w's fetched items (or its one call) on the calling thread, in w's
    // slot and as w while it runs.
    void RunBody(JobWorker& w);
    // Runs the unclaimed jobs of workers kicked-1 down to helpFrom_.
    void Help(int kicked);
    // Whether one of those jobs is unclaimed.
    bool Claimable(int kicked) const;

    // The worker the calling thread is, while it runs jobs.
    static inline thread_local JobWorker* tWorker_ = nullptr;

    // Three lines: what only start-up and shut-down write, which every
    // thread reads; the jobs' finishing count, which a job's end writes
    // while the kicker sleeps; what each kick writes. (On one line, every
    // job's count at its end took from the others the fields they were
    // about to read.)
    JobWorker* workers_ = nullptr;
    int usableCpus_ = 1;
    int count_ = 0;
    int slotBase_ = -1;
    std::atomic<int> flags_{0};
    // Counts the jobs finished while the kicker sleeps; it sleeps on it.
    alignas(64) JobGate finished_;
    // The word the workers sleep on, each under its own bit.
    std::atomic<std::uint32_t> workerWakes_{0};
    // The threads the last kick runs on: the woken workers and the kicker.
    int kickThreads_ = 0;
    // The first job the kicker may take while it waits (0 once it ran its own).
    int helpFrom_ = 1;
    std::atomic<int> kicked_{0};
    // Whether the kicker waits for the kick out (a kick without
    // kKickNoWait, or Wait).
    std::atomic<bool> awaited_{false};
    // The processor the kicker ran on at its last kick or look (stored
    // only when it changes: the spinning workers read it).
    std::atomic<int> kickerCpu_{-1};
    // When the last pass's wait ended (steady clock nanoseconds).
    std::atomic<std::int64_t> passEnd_{0};
    // The workers' spin after a pass (nanoseconds), learnt from the gaps
    // between passes at each kick (only the kicker writes it).
    std::atomic<std::int64_t> bridge_{0};
    void NoteKickerCpu();
    // Learns the gap between the last pass's end and this kick.
    void LearnGap(std::int64_t now);
    // How many rouses there were and when the last was (steady clock
    // nanoseconds): a roused worker leaves its sleep to spin again. A line
    // of their own: the spinning workers read the count at every look.
    alignas(64) std::atomic<std::uint32_t> rouses_{0};
    std::atomic<std::int64_t> rousedAt_{0};
    // Only the kicker writes these.
    alignas(64) std::atomic<std::uint64_t> kicks_{0};
    std::atomic<std::uint64_t> wokenWorkers_{0};
    std::atomic<std::uint64_t> rousedWorkers_{0};
    // Takes each sleeper among workers [0, n) that `take` admits and wakes
    // them in one call; how many (added to `count`).
    template <typename Take>
    int WakeSleepers(int n, Take take, std::atomic<std::uint64_t>& count);
    // The pool's name (the workers' thread names' start).
    char name_[16] = {};
    int cpuOfWorker_[kMaxCpuWorkers] = {-1, -1, -1, -1, -1, -1};
    int workerOfCpu_[kCpuCount] = {};
};
