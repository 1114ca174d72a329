#pragma once
// The one thread that does the save folder's file work, so that the frame
// never waits on a disk. The main thread fills a job and queues it; the
// thread runs it and publishes its results by storing 1 in `done` (release),
// which the main thread polls (acquire) before it reads them. A job and
// what it points to stay untouched by the main thread until then.

#include <atomic>
#include <cstddef>
#include <cstdint>

struct cSaveIoJob {
    enum eOperation : int { kRead = 1, kWrite = 2, kDelete = 3 };
    static constexpr std::size_t kPathSize = 260;

    // In.
    int operation = 0;
    char path[kPathSize] = {};
    const void* data = nullptr; // written bytes
    void* target = nullptr;     // a read's destination (null: a new buffer)
    std::size_t size = 0;       // bytes to write, or a read's capacity
    // Out.
    int error = 0;        // errno, 0 on success
    bool absent = false;  // a delete found no file
    void* buffer = nullptr; // a read's bytes: the target, or from the default heap
    std::uint64_t length = 0;
    std::size_t bytes = 0;
    std::atomic<std::uint32_t> done{0};
    cSaveIoJob* next = nullptr;

    // Back to a job with nothing set (the caller frees an uncollected buffer).
    void Clear();
};

namespace SaveIoThread {

// 1 when the thread runs (already or now).
int Start();
// Runs what is queued, then ends the thread.
void Stop();
int IsRunning();
// False (nothing queued) when the thread does not run.
bool Queue(cSaveIoJob* job);
// Runs a job on the calling thread; what the thread does with each.
void Run(cSaveIoJob* job);

} // namespace SaveIoThread
