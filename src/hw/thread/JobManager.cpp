#include "hw/thread/JobManager.h"

#include "hw/debug/HwDebug.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadHeap.h"
#include "hw/thread/HwThreadSlot.h"
#include "platform/os/Thread.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <new>

namespace {
constexpr const char* kStartupFailed = "ジョブマネージャーの初期化に失敗しました。";
constexpr std::size_t kWorkerAlignment = alignof(JobWorker);
// The kicker spins while a worker it waits for showed progress this
// recently, and at most this long in all before it sleeps: the workers'
// short bridge between kicks, no more. A longer spin only pays on idle
// processors; where programs share them it takes theirs (two milliseconds
// cost an eighth of a run of the battle room's CPU, beside other runs).
constexpr auto kProgressWindow = std::chrono::microseconds(50);
constexpr int kKickerSpinMicroseconds = JobGate::kSpinMicroseconds;

// A kick's start words go out as release stores, then one fence orders them
// all before the looks at the sleepers. gcc's race detector takes no fence:
// under it each store is a full one itself.
#if defined(__SANITIZE_THREAD__)
constexpr std::memory_order kPostOrder = std::memory_order_seq_cst;
void FencePosts() {}
#else
constexpr std::memory_order kPostOrder = std::memory_order_release;
void FencePosts()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
}
#endif

std::int64_t NowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

int JobManager::Startup(int count, const int* cpuList, int priorityFlags, Hw::cHeap* heap, const char* name,
                        int slotBase)
{
    if (IsStarted() || count <= 0)
        return 0;
    void* block = HwThreadAlloc(heap, sizeof(JobWorker) * static_cast<std::size_t>(count), kWorkerAlignment);
    if (!block)
        return 0;
    workers_ = static_cast<JobWorker*>(block);
    for (int i = 0; i < count; ++i)
        new (&workers_[i]) JobWorker();

    for (int& worker : workerOfCpu_)
        worker = -1;
    for (int i = 0; i < kMaxCpuWorkers; ++i) {
        cpuOfWorker_[i] = cpuList && i < count ? cpuList[i] : -1;
        if (cpuOfWorker_[i] >= 0 && cpuOfWorker_[i] < kCpuCount)
            workerOfCpu_[cpuOfWorker_[i]] = i;
    }
    count_ = count;
    slotBase_ = slotBase;
    flags_ = kStarted;
    kicked_ = 0;
    std::snprintf(name_, sizeof(name_), "%s", name ? name : "JobManager");
    kicks_.store(0, std::memory_order_relaxed);
    wokenWorkers_.store(0, std::memory_order_relaxed);
    rousedWorkers_.store(0, std::memory_order_relaxed);
    // The kicker keeps one processor; the workers beyond the rest sleep at once.
    usableCpus_ = Platform::UsableCpuCount();
    bridge_.store(static_cast<std::int64_t>(JobGate::kSpinMicroseconds) * 1000, std::memory_order_relaxed);

    const int priority = (priorityFlags & kPriorityLow) ? kHwThreadPriorityLow : 0;
    for (int i = 0; i < count; ++i) {
        JobWorker& worker = workers_[i];
        char threadName[kHwThreadNameLength + 1];
        if (name)
            std::snprintf(threadName, sizeof(threadName), "%s_Job%d", name, i);
        else
            std::snprintf(threadName, sizeof(threadName), "JobManager_Job%d", i);
        worker.manager = this;
        worker.index = i;
        worker.thread = 0;
        worker.spinMicroseconds = i < usableCpus_ - 1 ? JobGate::kSpinMicroseconds : 0;
        // The workers sleep on one word: a kick wakes its sleepers in one call.
        worker.start.ShareWakeWord(workerWakes_, 1u << (i % 32));
        worker.thread = CreateHwThread(WorkerBody, &worker, kWorkerStackSize, priority,
                                       i < kMaxCpuWorkers ? cpuOfWorker_[i] : -1, threadName);
        if (worker.thread == 0) {
            HwDebugPrint("%s", kStartupFailed);
            Shutdown();
            return 0;
        }
    }
    return 1;
}

template <typename Set>
void JobManager::ForWorkers(int index, Set set)
{
    if (index >= count_)
        return;
    const int first = index < 0 ? 0 : index;
    const int end = index < 0 ? count_ : index + 1;
    for (int i = first; i < end; ++i)
        set(workers_[i]);
}

// Stored only when they change: callers set the same job before each kick,
// and a store would take the line from the worker about to read it.
void JobManager::SetFetch(JobFetchFunc fetch, void* data, int index)
{
    ForWorkers(index, [&](JobWorker& w) {
        if (w.fetch != fetch || w.fetchData != data) {
            w.fetch = fetch;
            w.fetchData = data;
        }
    });
}

void JobManager::SetProcess(JobProcessFunc process, void* data, int index)
{
    ForWorkers(index, [&](JobWorker& w) {
        if (w.process != process || w.processData != data) {
            w.process = process;
            w.processData = data;
        }
    });
}

int JobManager::Kick(int n, int flags)
{
    if (n <= 0 || !IsStarted())
        return 0;
    if (n > count_)
        n = count_;
    // A kick still out is waited for first: every job counts against its own kick.
    Wait();
    if (flags & kKickHere) {
        // Every worker is idle: the kicker takes their places in turn.
        kicked_ = n;
        for (int i = 0; i < n; ++i)
            RunBody(workers_[i]);
        passEnd_.store(NowNanoseconds(), std::memory_order_relaxed);
        kicked_ = 0;
        return n;
    }
    LearnGap(NowNanoseconds());
    NoteKickerCpu();
    // A kick the kicker waits for is a pass its workers stay awake through;
    // one it collects later leaves them to sleep once done.
    awaited_.store(!(flags & kKickNoWait), std::memory_order_relaxed);
    // The posts' release stores below publish it with the rest.
    kicked_.store(n, std::memory_order_relaxed);
    // A waiting kicker takes the last job before it is posted: its worker
    // is not woken (a spinning one sees the kick and finds it taken).
    const bool own = !(flags & kKickNoWait) && n >= 2;
    const int woken = own ? n - 1 : n;
    kickThreads_ = woken + 1;
    // Worker 0 had the kicker's own job's length to start its job.
    helpFrom_ = own ? 0 : 1;
    std::uint32_t ownKick = 0;
    if (own) {
        JobWorker& last = workers_[n - 1];
        ownKick = last.start.value.load(std::memory_order_relaxed) + 1;
        last.claimed.store(ownKick, std::memory_order_relaxed);
        last.start.value.store(ownKick, kPostOrder);
    }
    // Every kick is published before the first wake: spinning workers start
    // while the sleeping ones are signalled. The stores go out together (a
    // full store waited for each worker's line in turn); the fence pairs
    // with a sleeping worker's announcement and last look.
    for (int i = 0; i < woken; ++i) {
        std::atomic<std::uint32_t>& value = workers_[i].start.value;
        value.store(value.load(std::memory_order_relaxed) + 1, kPostOrder);
    }
    FencePosts();
    kicks_.store(kicks_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    WakeSleepers(woken, [](const JobWorker&) { return true; }, wokenWorkers_);
    if (own)
        RunJob(workers_[n - 1], ownKick);
    if (!(flags & kKickNoWait))
        Wait();
    return n;
}

template <typename Take>
int JobManager::WakeSleepers(int n, Take take, std::atomic<std::uint64_t>& count)
{
    std::uint32_t sleepers = 0;
    int taken = 0;
    for (int i = 0; i < n; ++i)
        if (take(workers_[i]) && workers_[i].start.TakeSleeper()) {
            sleepers |= workers_[i].start.bit;
            ++taken;
        }
    if (sleepers != 0)
        JobGate::WakeGroup(workerWakes_, sleepers);
    count.store(count.load(std::memory_order_relaxed) + static_cast<std::uint64_t>(taken), std::memory_order_relaxed);
    return taken;
}

int JobManager::Rouse()
{
    if (!IsStarted())
        return 0;
    // The time before the count: a worker that sees the new count finds
    // the new time.
    rousedAt_.store(NowNanoseconds());
    rouses_.fetch_add(1);
    // A worker that may not spin would only sleep again.
    return WakeSleepers(count_, [](const JobWorker& w) { return w.spinMicroseconds > 0; }, rousedWorkers_);
}

std::uint64_t JobManager::SleepCount() const
{
    std::uint64_t n = 0;
    for (int i = 0; i < count_; ++i)
        n += workers_[i].start.SleepCount();
    return n;
}

int JobManager::AwakeWorkers() const
{
    int n = 0;
    for (int i = 0; i < count_; ++i)
        n += workers_[i].start.WaiterAsleep() ? 0 : 1;
    return n;
}

// A gap the workers could have spun through sets the bridge to it and a
// quarter more at once; a longer one (the frame's end, an idle spell) lets
// it shrink by an eighth, down to the gate's own spin.
std::int64_t JobManager::NextBridge(std::int64_t bridge, std::int64_t gap)
{
    const std::int64_t floor = static_cast<std::int64_t>(JobGate::kSpinMicroseconds) * 1000;
    const std::int64_t limit = static_cast<std::int64_t>(kWorkerSpinLimitMicroseconds) * 1000;
    const std::int64_t shrunk = std::max(floor, bridge - bridge / 8);
    return gap >= 0 && gap < limit ? std::max(shrunk, std::min(limit, gap + gap / 4)) : shrunk;
}

void JobManager::NoteKickerCpu()
{
    const int cpu = Platform::CurrentCpu();
    if (kickerCpu_.load(std::memory_order_relaxed) != cpu)
        kickerCpu_.store(cpu, std::memory_order_relaxed);
}

void JobManager::LearnGap(std::int64_t now)
{
    bridge_.store(NextBridge(bridge_.load(std::memory_order_relaxed), now - passEnd_.load(std::memory_order_relaxed)),
                  std::memory_order_relaxed);
}

int JobManager::Unfinished(int kicked) const
{
    int n = 0;
    for (int i = 0; i < kicked; ++i)
        n += workers_[i].done.load() != workers_[i].start.value.load(std::memory_order_relaxed) ? 1 : 0;
    return n;
}

bool JobManager::AllDone(int kicked) const
{
    for (int i = 0; i < kicked; ++i)
        if (workers_[i].done.load() != workers_[i].start.value.load(std::memory_order_relaxed))
            return false;
    return true;
}

bool JobManager::Claimable(int kicked) const
{
    for (int i = kicked - 1; i >= helpFrom_; --i) {
        const JobWorker& w = workers_[i];
        if (w.claimed.load(std::memory_order_relaxed) != w.start.value.load(std::memory_order_relaxed))
            return true;
    }
    return false;
}

void JobManager::Help(int kicked)
{
    for (int i = kicked - 1; i >= helpFrom_; --i) {
        JobWorker& w = workers_[i];
        const std::uint32_t kick = w.start.value.load(std::memory_order_relaxed);
        if (w.claimed.load(std::memory_order_relaxed) != kick && Claim(w, kick))
            RunJob(w, kick);
    }
}

// Runs the jobs no worker took yet, whenever it finds one. Spins while each
// unfinished job has a processor besides the kicker's and the jobs make
// progress (a beat within the window, or every one of them under way);
// otherwise, and once the spin is over, sleeps until a worker wakes it (see
// RunJob) and looks again.
void JobManager::Wait()
{
    const int kicked = kicked_.load();
    if (kicked == 0)
        return;
    awaited_.store(true, std::memory_order_relaxed);
    auto lastProgress = std::chrono::steady_clock::now();
    const auto progressing = [this, kicked, &lastProgress] {
        const auto now = std::chrono::steady_clock::now();
        bool underWay = true;
        for (int i = 0; i < kicked; ++i) {
            JobWorker& w = workers_[i];
            const std::uint32_t beats = w.beats.load(std::memory_order_relaxed);
            if (beats != w.seenBeats) {
                w.seenBeats = beats;
                lastProgress = now;
            }
            const std::uint32_t kick = w.start.value.load(std::memory_order_relaxed);
            if (w.done.load(std::memory_order_relaxed) != kick && w.claimed.load(std::memory_order_relaxed) != kick)
                underWay = false;
        }
        return underWay || now - lastProgress < kProgressWindow;
    };
    std::uint32_t seen = finished_.value.load(std::memory_order_acquire);
    for (;;) {
        Help(kicked);
        if (AllDone(kicked))
            break;
        const int spin = Unfinished(kicked) <= usableCpus_ - 1 ? kKickerSpinMicroseconds : 0;
        // Workers publish done before they count: a count seen here that
        // differs from `seen` means some job finished since.
        seen = finished_.WaitUntil(
            [this, kicked, seen](std::uint32_t x) { return x != seen || AllDone(kicked) || Claimable(kicked); }, spin,
            progressing);
        lastProgress = std::chrono::steady_clock::now();
        NoteKickerCpu();
    }
    passEnd_.store(NowNanoseconds(), std::memory_order_relaxed);
    awaited_.store(false, std::memory_order_release);
    // Read by the kicker itself and, before their done, by the kick's jobs.
    kicked_.store(0, std::memory_order_relaxed);
}

int JobManager::GetWorkerIndex() const
{
    if (kicked_.load(std::memory_order_relaxed) == 0)
        return 0;
    const JobWorker* self = tWorker_;
    return self != nullptr && self->manager == this ? self->index : 0;
}

void JobManager::Shutdown()
{
    if (!IsStarted())
        return;
    // What the pool's passes cost in wakes and sleeps (the wake after a
    // sleep is the dearest part of a short pass).
    if (KickCount() > 0)
        HwDebugPrint("[JobManager] %s: %llu kicks, %llu sleeping workers woken by them, %llu roused, %llu worker "
                     "sleeps, %llu kicker sleeps\n",
                     name_, static_cast<unsigned long long>(KickCount()),
                     static_cast<unsigned long long>(WokenCount()), static_cast<unsigned long long>(RousedCount()),
                     static_cast<unsigned long long>(SleepCount()),
                     static_cast<unsigned long long>(KickerSleepCount()));
    flags_ |= kQuitting;
    for (int i = 0; i < count_; ++i) {
        JobWorker& worker = workers_[i];
        if (worker.thread) {
            worker.start.Post(worker.start.value.load(std::memory_order_relaxed) + 1);
            JoinHwThread(worker.thread);
        }
        worker.thread = 0;
    }
    for (int i = 0; i < count_; ++i)
        workers_[i].~JobWorker();
    HwThreadFree(workers_, kWorkerAlignment);
    workers_ = nullptr;
    count_ = 0;
    slotBase_ = -1;
    flags_ = 0;
    kicked_ = 0;
}

std::uint32_t JobManager::GetWorkerThread(int index) const
{
    return index >= 0 && index < count_ ? workers_[index].thread : 0;
}

int JobManager::GetWorkerCpu(int index) const
{
    return index >= 0 && index < kMaxCpuWorkers ? cpuOfWorker_[index] : -1;
}

int JobManager::GetCpuWorker(int cpu) const
{
    return cpu >= 0 && cpu < kCpuCount ? workerOfCpu_[cpu] : -1;
}

void JobManager::RunBody(JobWorker& w)
{
    // A job run for another worker takes that worker's place for its length.
    JobWorker* const outer = tWorker_;
    const bool foreign = outer != &w;
    const int outerSlot = foreign ? Hw::GetThreadSlot() : 0;
    if (foreign) {
        tWorker_ = &w;
        Hw::SetThreadSlot(slotBase_ >= 0 ? slotBase_ + w.index : Hw::kThreadSlotOther);
    }
    // Its start is its first step: the kicker sees it under way.
    Beat();
    if (w.fetch) {
        while (void* item = w.fetch(w.fetchData)) {
            if (w.process)
                w.process(item, w.processData);
            Beat();
        }
    } else if (w.process) {
        w.process(nullptr, w.processData);
    }
    if (foreign) {
        tWorker_ = outer;
        Hw::SetThreadSlot(outerSlot);
    }
}

bool JobManager::RunJob(JobWorker& w, std::uint32_t kick)
{
    RunBody(w);
    // The job is published as done, then the kicker's sleep looked at: a
    // kicker awake sees the done itself (it looks at every job's), so the
    // job leaves the count alone, which would take its line from the other
    // jobs' ends and from the kicker's looks. A sleeping kicker announced
    // its sleep before its last look at the jobs (both sequentially
    // consistent, as done and this look): either that look saw this done or
    // this job sees the announcement. Such a job counts, so the kicker's
    // wait sees a change, and wakes it when the jobs still out (this one
    // done) fit the processors beside it; when the kick's threads outnumber
    // the processors, a worker that wakes it leaves it its processor and
    // sleeps at once. kicked_ and kickThreads_ are read before done: once
    // done is out, the next kick rewrites them.
    const int kicked = kicked_.load(std::memory_order_relaxed);
    const int threads = kickThreads_;
    w.done.store(kick);
    if (!finished_.sleeping.load())
        return false;
    finished_.Add(1);
    return Unfinished(kicked) <= usableCpus_ - 1 && finished_.Wake() && threads > usableCpus_;
}

// Each worker, from its start to the manager's shut-down: wait for a kick,
// run the job (the fetched items, or one call with item 0) unless the
// kicker took it, report done.
void JobManager::WorkerBody(void* argument)
{
    auto* worker = static_cast<JobWorker*>(argument);
    JobManager* manager = worker->manager;
    if (manager->slotBase_ >= 0)
        Hw::SetThreadSlot(manager->slotBase_ + worker->index);
    // Spins while the kicker is awake on another processor and either waits
    // for a pass (its next pass is near), the last pass ended within the
    // worker's spin, or the kicker roused the workers within the spin limit.
    const bool spins = worker->spinMicroseconds > 0;
    const auto nextPassNear = [manager, spins] {
        if (manager->finished_.WaiterAsleep())
            return false;
        const int cpu = Platform::CurrentCpu();
        if (cpu >= 0 && cpu == manager->kickerCpu_.load(std::memory_order_relaxed))
            return false;
        if (manager->awaited_.load(std::memory_order_acquire))
            return true;
        if (!spins)
            return false;
        const std::int64_t now = NowNanoseconds();
        return now - manager->passEnd_.load(std::memory_order_relaxed) <
                   manager->bridge_.load(std::memory_order_relaxed) ||
               now - manager->rousedAt_.load(std::memory_order_relaxed) <
                   static_cast<std::int64_t>(kWorkerSpinLimitMicroseconds) * 1000;
    };
    tWorker_ = worker;
    std::uint32_t seen = 0;
    const int limit = worker->spinMicroseconds > 0 ? kWorkerSpinLimitMicroseconds : 0;
    int spin = limit;
    // With a processor for the kicker and one for each worker, the workers
    // keep off the kicker's: woken there (the system wakes a thread on its
    // waker's processor) a worker would stop the kicker's own job, or wait
    // behind it and sleep at once, never spinning between passes.
    const bool avoidKicker = manager->usableCpus_ > manager->count_;
    const Platform::CpuMask mask = Platform::CurrentCpuMask();
    int avoided = -1;
    for (;;) {
        if (avoidKicker) {
            const int kicker = manager->kickerCpu_.load(std::memory_order_relaxed);
            if (kicker >= 0 && kicker != avoided && Platform::RunOnMaskBut(mask, kicker))
                avoided = kicker;
        }
        // A rouse ends a sleep (or a spin) without a kick: the worker then
        // spins again, now for the kick the rouse announced.
        const std::uint32_t roused = manager->rouses_.load();
        const std::uint32_t kick = worker->start.WaitUntil(
            [seen, manager, roused](std::uint32_t x) {
                return x != seen || manager->rouses_.load() != roused;
            },
            spin, nextPassNear);
        if (manager->flags_.load() & kQuitting)
            break;
        if (kick == seen) {
            spin = limit;
            continue;
        }
        seen = kick;
        const bool yield = Claim(*worker, seen) && manager->RunJob(*worker, seen);
        spin = yield ? 0 : limit;
    }
    tWorker_ = nullptr;
}
