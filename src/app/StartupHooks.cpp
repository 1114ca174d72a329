#include "app/StartupHooks.h"

#include "hw/app/FramePacer.h"
#include "hw/debug/HwDebug.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace StartupHooks {

int DevSettingsClear()
{
    // STAND-IN: there is no settings store yet; every lookup is a default.
    return 1;
}

// STAND-IN heaps: a heap is its budget; a child must fit in what is left of
// its parent. No memory is reserved: allocations come from malloc.
namespace {
struct cHeapBudget {
    const char* label;
    std::size_t size;
    std::size_t used;
    cHeapBudget* parent;
    bool live;
};
constexpr int kMaxHeaps = 256;
cHeapBudget gHeaps[kMaxHeaps];
int gHeapCount = 0;
} // namespace

void* CreateHeap(const char* label, eHeapKind, std::size_t size, void* parent)
{
    auto* p = static_cast<cHeapBudget*>(parent);
    if (p && size > p->size - p->used) {
        HwDebugPrint("[Heap] %s: 0x%zx bytes do not fit in its parent\n", label ? label : "", size);
        return nullptr;
    }
    cHeapBudget* h = nullptr;
    for (int i = 0; i < gHeapCount && !h; ++i)
        if (!gHeaps[i].live)
            h = &gHeaps[i];
    if (!h && gHeapCount < kMaxHeaps)
        h = &gHeaps[gHeapCount++];
    if (!h)
        return nullptr;
    *h = cHeapBudget{label, size, 0, p, true};
    if (p)
        p->used += size;
    return h;
}

void DestroyHeap(void* heap)
{
    auto* h = static_cast<cHeapBudget*>(heap);
    if (!h || !h->live)
        return;
    if (h->parent)
        h->parent->used -= h->size;
    h->live = false;
}

void SetHeapFallback(void*, void*) {}
void ClearHeapFlags(void*, std::uint32_t) {}
void SetDefaultHeap(void*) {}

// STAND-IN OS: no window; the quit comes from SIGINT or SIGTERM.
namespace {
std::atomic<int> gQuitSignal{0};
std::atomic<int> gOverlayPause{0};
std::atomic<int> gQuitRequested{0};
bool gOsStarted = false;

extern "C" void OnQuitSignal(int)
{
    gQuitSignal.store(1);
}
} // namespace

void InstallQuitSignals()
{
    struct sigaction sa{};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

int ApplyDisplaySettings()
{
    gQuitRequested.store(0);
    gOsStarted = true;
    // The frame clock restarts when the graphics device is created.
    Hw::AppFramePacer().ResetTarget();
    return 1;
}

void HwOsShutdown()
{
    gOsStarted = false;
}

int HwOsUpdate()
{
    return gQuitSignal.load() ? 0 : 1;
}

void RequestQuit()
{
    gQuitRequested.store(1);
}

int IsQuitRequested()
{
    return gQuitRequested.load();
}

int QuitExitCode()
{
    return 0;
}

bool IsWindowActive()
{
    return true;
}

bool IsOverlayPauseSet()
{
    return gOverlayPause.load() != 0;
}

void SetOverlayPause()
{
    gOverlayPause.store(1);
}

void ClearOverlayPause()
{
    gOverlayPause.store(0);
}

int IsDisplaySwitchKey(int)
{
    return 0;
}

int GetDisplayModeIndex()
{
    return 2;
}

void ApplyDisplayModeIndex(int) {}
void BuildDisplayModes() {}
int GetAdapterCount()
{
    return 1;
}

int GetDisplayModeCount(int)
{
    return 1;
}

void ApplyStoredDisplaySettings(const std::int32_t (&)[14]) {}

void* FrameGeometryBuffer(int)
{
    return nullptr;
}

int MoveJobKickedWorkerIndex()
{
    return 0;
}

int RandomStartup()
{
    // STAND-IN: the generator's seed reset belongs to the maths library.
    return 1;
}

int GetLanguage()
{
    return 1;
}

void SetGameLanguage(int) {}
void DevSettingsApply() {}

bool IsConfirmHeld()
{
    return false;
}

bool IsCancelKeyTriggered()
{
    return false;
}

std::uint32_t MenuTriggerWord()
{
    return 0;
}

int ThreadStartup(int)
{
    return 1;
}

void ThreadShutdown() {}

int FileRegistryStartup(int)
{
    return 1;
}

void FileRegistryShutdown() {}

// STAND-IN job queues: only "SystemJob" exists, as three plain threads that
// each run one function per kick; the other queues have no workers yet.
namespace {

class cSystemJobThreads {
public:
    static constexpr int kWorkers = 3;

    void Start()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (started_)
            return;
        started_ = true;
        stop_ = false;
        for (int i = 0; i < kWorkers; ++i)
            threads_[i] = std::thread([this, i] { Work(i); });
    }

    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!started_)
                return;
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
        std::lock_guard<std::mutex> lock(mutex_);
        started_ = false;
    }

    // Runs the three functions, one per worker, and waits for all of them.
    // Without workers they run here in order.
    void Run(void (*const (&jobs)[kWorkers])())
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!started_) {
            lock.unlock();
            for (auto job : jobs)
                job();
            return;
        }
        for (int i = 0; i < kWorkers; ++i)
            jobs_[i] = jobs[i];
        pending_ = kWorkers;
        ++generation_;
        wake_.notify_all();
        done_.wait(lock, [this] { return pending_ == 0; });
    }

private:
    void Work(int index)
    {
        std::uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_)
                return;
            seen = generation_;
            void (*job)() = jobs_[index];
            lock.unlock();
            job();
            lock.lock();
            if (--pending_ == 0)
                done_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::thread threads_[kWorkers];
    void (*jobs_[kWorkers])() = {};
    int pending_ = 0;
    std::uint64_t generation_ = 0;
    bool started_ = false;
    bool stop_ = false;
};

cSystemJobThreads gSystemJobs;

} // namespace

int JobManagerStartup(const cJobQueueSetup* queues, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (std::strcmp(queues[i].name, "SystemJob") == 0 && queues[i].workers == cSystemJobThreads::kWorkers)
            gSystemJobs.Start();
    return 1;
}

void JobManagerShutdown()
{
    gSystemJobs.Stop();
}

void RunSystemJobs(void (*update)(), void (*draw)(), void (*sound)())
{
    void (*const jobs[cSystemJobThreads::kWorkers])() = {update, draw, sound};
    gSystemJobs.Run(jobs);
}

// STAND-IN files: no loose-file table and no archives; a missing archive
// counts as mounted.
int FileSystemStartup(const char*)
{
    return 1;
}

int MountArchive(const char*, int)
{
    return 1;
}

int MountArchives(const cArchiveMount* archives, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (!MountArchive(archives[i].name, archives[i].binderWorkSize))
            return 0;
    return 1;
}

void FileSystemShutdown() {}
void PumpFileSystem() {}
void LooseFileFlagReset() {}

// STAND-IN splash: no window is shown.
int StartupWindow(const char*, const char*)
{
    return 1;
}

void CloseStartupWindow() {}

// STAND-IN input: no devices; nothing is ever down.
int InputStartup()
{
    return 1;
}

void InputEnd() {}
void InputUpdate() {}

// STAND-IN graphics device: nothing to draw into or present.
int FrameGeometryBuffersCreate(int, std::size_t, std::size_t, std::size_t, void*)
{
    return 1;
}

void FrameGeometryBuffersDestroy() {}
void FrameGeometryBuffersFlip() {}
void FrameGeometryBuffersReset() {}
void ResetDeviceStreams() {}
void PresentFrame() {}

int cTaskList::Startup(const char* name, int taskCount, std::size_t, void*)
{
    if (started_)
        return 0;
    name_ = name;
    capacity_ = taskCount < kMaxTasks ? taskCount : kMaxTasks;
    count_ = 0;
    started_ = true;
    return 1;
}

void cTaskList::Shutdown()
{
    started_ = false;
    count_ = 0;
}

int cTaskList::CreateTask(Step step)
{
    if (!started_ || !step || count_ >= capacity_) {
        HwDebugPrint("[TaskManager] %s: cannot create a task\n", name_);
        return 0;
    }
    steps_[count_++] = step;
    return 1;
}

void cTaskList::Run()
{
    if (!started_)
        return;
    for (int i = 0; i < count_; ++i)
        steps_[i]();
}

} // namespace StartupHooks
