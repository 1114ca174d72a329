/*
 * Jobs pass through a first-in, first-out list to one worker thread, which runs them outside the
 * lock and reports each through its done word. Start creates the worker, Queue links a job and
 * wakes it, and Stop lets it empty the list before joining it. The list and the running and
 * stopping flags are guarded by the queue's lock.
 */
#include "save/SaveIoThread.h"

#include "hw/memory/HwHeap.h"
#include "hw/thread/HwThread.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/Thread.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>

namespace {

constexpr unsigned kFolderMode = 0700;
constexpr std::size_t kReadAlignment = 32;
constexpr std::size_t kStackBytes = 256 * 1024;
constexpr auto kBurstWait = std::chrono::microseconds(200);

struct cQueue {
    // Tells AwaitNext, which holds no lock, that the list has a job. The worker's wait tests the
    // list itself, so a stale value here loses no job.
    std::atomic<bool> queued{false};
    std::mutex lock;
    std::condition_variable wake;
    cSaveIoJob* first = nullptr;
    cSaveIoJob* last = nullptr;
    bool stopping = false;
    bool running = false;
    Platform::ThreadHandle thread;
};

cQueue gQueue;

void* ReadBuffer(std::size_t size)
{
    return Hw::DefaultAlloc(size, kReadAlignment);
}

void FreeReadBuffer(void* block)
{
    Hw::Free(block);
}

std::string FolderOf(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    // "/save/a.bin" gives "/save"; a path without a slash gives an empty folder.
    return slash != nullptr ? std::string(path, static_cast<std::size_t>(slash - path)) : std::string();
}

// A set of files comes one job after another: after a job the thread
// looks for the next for a moment before it sleeps again.
void AwaitNext()
{
    const auto until = std::chrono::steady_clock::now() + kBurstWait;
    while (!gQueue.queued.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until) {
#if defined(__x86_64__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
    }
}

void* ThreadMain(void*)
{
    std::unique_lock<std::mutex> hold(gQueue.lock);
    for (;;) {
        // The predicate is tested before sleeping, so a job queued while the worker was busy is
        // found even though its notify met no waiter.
        gQueue.wake.wait(hold, [] { return gQueue.first != nullptr || gQueue.stopping; });
        cSaveIoJob* job = gQueue.first;
        // No job here means stopping. Jobs still linked are taken first, so a stop never drops
        // one.
        if (job == nullptr)
            return nullptr;
        // The job is unlinked before it runs: once done is 1 its owner may clear or reuse it, and
        // next could no longer be relied on.
        gQueue.first = job->next;
        if (gQueue.first == nullptr) {
            gQueue.last = nullptr;
            gQueue.queued.store(false, std::memory_order_relaxed);
        }
        hold.unlock();
        SaveIoThread::Run(job);
        AwaitNext();
        hold.lock();
    }
}

} // namespace

void cSaveIoJob::Clear()
{
    operation = 0;
    path[0] = '\0';
    data = nullptr;
    target = nullptr;
    size = 0;
    error = 0;
    absent = false;
    buffer = nullptr;
    length = 0;
    bytes = 0;
    done.store(0, std::memory_order_relaxed);
    next = nullptr;
}

namespace SaveIoThread {

int Start()
{
    std::lock_guard<std::mutex> hold(gQueue.lock);
    if (gQueue.running)
        return 1;
    gQueue.stopping = false;
    if (!StartOsThread(ThreadMain, nullptr, kStackBytes, 0, "SaveIo", &gQueue.thread))
        return 0;
    gQueue.running = true;
    return 1;
}

void Stop()
{
    {
        std::lock_guard<std::mutex> hold(gQueue.lock);
        if (!gQueue.running)
            return;
        gQueue.stopping = true;
    }
    // The join happens without the lock, because the worker takes it again after each job and
    // would never finish otherwise. Meanwhile running stays true, so Start makes no second worker,
    // and stopping makes Queue refuse.
    gQueue.wake.notify_one();
    Platform::JoinThread(gQueue.thread);
    std::lock_guard<std::mutex> hold(gQueue.lock);
    gQueue.running = false;
    gQueue.stopping = false;
}

int IsRunning()
{
    std::lock_guard<std::mutex> hold(gQueue.lock);
    return gQueue.running ? 1 : 0;
}

bool Queue(cSaveIoJob* job)
{
    {
        std::lock_guard<std::mutex> hold(gQueue.lock);
        if (!gQueue.running || gQueue.stopping)
            return false;
        job->next = nullptr;
        // A reused job still holds the 1 of its last run and would look finished at once.
        job->done.store(0, std::memory_order_relaxed);
        if (gQueue.last != nullptr)
            gQueue.last->next = job;
        else
            gQueue.first = job;
        gQueue.last = job;
        gQueue.queued.store(true, std::memory_order_release);
    }
    gQueue.wake.notify_one();
    return true;
}

void Run(cSaveIoJob* job)
{
    job->error = 0;
    switch (job->operation) {
    case cSaveIoJob::kRead: {
        Platform::FileReadResult read;
        job->error = job->target != nullptr ? Platform::ReadFileInto(job->path, job->target, job->size, &read)
                                            : Platform::ReadFile(job->path, job->size, ReadBuffer, FreeReadBuffer, &read);
        job->buffer = read.buffer;
        job->length = read.length;
        job->bytes = read.bytes;
        break;
    }
    case cSaveIoJob::kWrite:
        // A folder that cannot be made shows in the write's own error.
        Platform::MakeFolders(FolderOf(job->path).c_str(), kFolderMode);
        job->error = Platform::ReplaceFile(job->path, job->data, job->size);
        job->bytes = job->error == 0 ? job->size : 0;
        break;
    case cSaveIoJob::kDelete:
        job->error = Platform::RemoveFile(job->path, &job->absent);
        break;
    default:
        // A cleared job has operation 0 and ends here; it is still marked done, so its poller does
        // not wait forever.
        job->error = EINVAL;
        break;
    }
    // This must stay the last access to the job. The release store makes the results above visible
    // to a reader that sees 1.
    job->done.store(1, std::memory_order_release);
}

} // namespace SaveIoThread
