#pragma once
// Fixed pool of worker threads. Each kick hands every kicked worker a process
// function (and optionally a fetch function that feeds it items until it
// answers 0); the kicking thread waits for all of them at once, or later.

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
    // start.value counts the kicks; done.value is the last kick finished.
    JobGate start;
    JobGate done;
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
    // Waits for the workers of the last Kick.
    void Wait();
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

private:
    static constexpr int kStarted = 1;
    static constexpr int kQuitting = 2;

    static void WorkerBody(void* argument);
    // Applies set to worker index, or to every worker when index < 0.
    template <typename Set>
    void ForWorkers(int index, Set set);

    JobWorker* workers_ = nullptr;
    int count_ = 0;
    int slotBase_ = -1;
    std::atomic<int> flags_{0};
    std::atomic<int> kicked_{0};
    int cpuOfWorker_[kMaxCpuWorkers] = {-1, -1, -1, -1, -1, -1};
    int workerOfCpu_[kCpuCount] = {};
};
