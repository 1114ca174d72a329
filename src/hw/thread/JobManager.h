#pragma once
// Fixed pool of worker threads. Each kick hands every kicked worker a process
// function (and optionally a fetch function that feeds it items until it
// answers 0); the kicking thread waits for all of them at once, or later.
//
// Waits spin only where the spinning thread has a processor to itself: the
// kicker and the first (usable processors - 1) workers may spin, the other
// workers sleep at once. The kicker spins only while each worker it waits
// for has a processor of its own and they show progress (Beat), a worker
// only while the kicker is awake and only briefly. A sleeping kicker is
// woken as soon as the workers still out leave it a processor.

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

struct JobWorker {
    JobManager* manager = nullptr;
    int index = 0;
    std::uint32_t thread = 0;
    // start.value counts the kicks; done is the last kick finished.
    JobGate start;
    std::atomic<std::uint32_t> done{0};
    // Counts the steps of its jobs (Beat); seenBeats: the kicker's last look.
    std::atomic<std::uint32_t> beats{0};
    std::uint32_t seenBeats = 0;
    // How long the worker spins for its next kick.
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
    static constexpr int kMaxCpuWorkers = 6;
    static constexpr int kCpuCount = 32;
    static constexpr std::size_t kWorkerStackSize = 8192;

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
    // While a kick is outstanding, worker i >= 1 gets i; worker 0 and every
    // other thread get 0.
    int GetWorkerIndex() const;
    void Shutdown();

    int GetCount() const { return count_; }
    bool IsStarted() const { return (flags_ & kStarted) != 0; }
    int GetKicked() const { return kicked_.load(std::memory_order_relaxed); }
    std::uint32_t GetWorkerThread(int index) const;
    int GetWorkerCpu(int index) const;
    int GetCpuWorker(int cpu) const;
    // The processors the pool's threads may use (taken at start-up).
    int GetUsableCpus() const { return usableCpus_; }

private:
    static constexpr int kStarted = 1;
    static constexpr int kQuitting = 2;

    static void WorkerBody(void* argument);
    // Applies set to worker index, or to every worker when index < 0.
    template <typename Set>
    void ForWorkers(int index, Set set);
    // Whether each of the first `kicked` workers finished its last kick.
    bool AllDone(int kicked) const;

    // The worker the calling thread is, while it runs jobs.
    static inline thread_local JobWorker* tWorker_ = nullptr;

    JobWorker* workers_ = nullptr;
    // Counts the jobs finished; the kicker sleeps on it. kickBase_: the
    // count when the last kick began.
    JobGate finished_;
    std::uint32_t kickBase_ = 0;
    int usableCpus_ = 1;
    int count_ = 0;
    int slotBase_ = -1;
    std::atomic<int> flags_{0};
    std::atomic<int> kicked_{0};
    int cpuOfWorker_[kMaxCpuWorkers] = {-1, -1, -1, -1, -1, -1};
    int workerOfCpu_[kCpuCount] = {};
};
