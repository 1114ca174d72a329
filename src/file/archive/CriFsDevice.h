#pragma once
// I/O devices of the archive library: eight ids, each with a back-end, a
// path selector and a job queue run on the device's own thread (or stepped by
// the server function), plus the decode device that owns the decoders.

#include "file/archive/CriFsIo.h"
#include "platform/kit/Kit.h"

#include <atomic>

struct CrilaylaDecoder;

// A queued piece of work. server answers 0 (back to the queue), 1 (keep as
// the current job) or 2 (done).
struct CriFsJob {
    int (*server)(void* argument);
    void* argument;
    CriFsJob* next;
    // Raised by a stop from the owner's thread while the job is queued.
    std::atomic<int> priority;
    void* self;
};

enum eCriFsJobResult { kJobAgain = 0, kJobCurrent = 1, kJobDone = 2 };

class cCriFsDevice {
public:
    using Selector = bool (*)(const char* path);

    bool Create(const char* threadName, const CriFsIoInterface* io, Selector selector, bool threaded);
    void Destroy();
    bool Created() const { return created_; }
    bool Accepts(const char* path) const { return selector_ && selector_(path); }
    const CriFsIoInterface* Io() const { return io_.load(std::memory_order_acquire); }
    void SetIo(const CriFsIoInterface* io) { io_.store(io, std::memory_order_release); }

    // Appends the job and wakes the device.
    void Queue(CriFsJob* job);
    // Threaded: wakes the thread. Otherwise runs one job step here.
    void Step();
    bool Idle();
    bool Threaded() const { return threaded_; }
    // Unthreaded only: takes a waiting job off the queue (nobody else would
    // run it before the next server call). False when the device is threaded
    // or the job is not waiting here (running, or queued elsewhere).
    bool Withdraw(CriFsJob* job);

private:
    static void Drain(void* self);
    CriFsJob* Take();
    void Return(CriFsJob* job, int result);
    bool RunOne();

    bool created_ = false, threaded_ = false;
    std::atomic<const CriFsIoInterface*> io_{nullptr};
    Selector selector_ = nullptr;
    Kit::cLock lock_;
    CriFsJob* head_ = nullptr;
    CriFsJob* current_ = nullptr;
    int running_ = 0;
    std::atomic<int> stepping_{0};
    Kit::cThread thread_;
};

constexpr int kCriFsDeviceCount = 8;
constexpr int kCriFsNativeDevice = 0;
constexpr int kCriFsMemoryDevice = 7;
constexpr int kDecoderKindDefault = 0;

// Creates devices 0 and 7 and the decode device (threaded or not).
int criFsDevice_Initialize(bool threaded);
void criFsDevice_Finalize();
// The device for a path, from id 7 down to 0; null with a message when none.
cCriFsDevice* criFsDevice_Select(const char* path);
cCriFsDevice* criFsDevice_Get(int id);
cCriFsDevice* criFsDecodeDevice_Get();
// Steps every device (and the decode device when asked).
void criFsDevice_StepAll(bool devices, bool decode);
// True when the devices run their own threads.
bool criFsDevice_Threaded();
// Threaded: waits until no loader is loading and every device and the
// decode device have run all their queued jobs, at most `milliseconds`;
// false when one is still busy.
bool criFsDevice_WaitIdle(int milliseconds);
// The decoder for a decoder kind; null with a message when none is installed.
CrilaylaDecoder* criFsDecodeDevice_GetDecoder(int kind);


// Replaces a device's back-end (tests inject faults); null restores it.
void criFsDevice_SetIoInterface(int id, const CriFsIoInterface* io);
