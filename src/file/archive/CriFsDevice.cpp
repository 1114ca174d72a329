/*
 * Runs the archive library's I/O and decode jobs, on a thread per device or one step at a time
 * from the caller. Queue puts a job on a device's list; RunOne then takes one, calls its server
 * with the lock released and lets the answer decide whether it goes back. The list, the current
 * job and the running count are shared under the device's lock. criFsDevice_Initialize must come
 * before a path can be matched to a device, and criFsDevice_Finalize ends the devices and forgets
 * the decoder.
 */
#include "file/archive/CriFsDevice.h"

#include "file/archive/CriFsLoader.h"
#include "file/archive/CrilaylaDecoder.h"
#include "file/archive/CriFsReport.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t kThreadNameLimit = 31;
constexpr std::size_t kDecoderWork = 300;

cCriFsDevice gDevices[kCriFsDeviceCount];
cCriFsDevice gDecodeDevice;
// Back-ends that criFsDevice_SetIoInterface puts back when given null; entries other than the
// native and memory ids stay null.
const CriFsIoInterface* gDefaultIo[kCriFsDeviceCount];
using DecoderFactory = CrilaylaDecoder* (*)(void* work, std::size_t workSize);
DecoderFactory gDefaultFactory = nullptr;
alignas(16) unsigned char gDecoderWork[kDecoderWork];
CrilaylaDecoder* gDefaultDecoder = nullptr;

bool AcceptAll(const char*) { return true; }
bool AcceptNone(const char*) { return false; }

} // namespace

bool cCriFsDevice::Create(const char* threadName, const CriFsIoInterface* io, Selector selector, bool threaded)
{
    if (created_)
        return false;
    // A name of 31 characters passes, one of 32 is refused.
    if (std::strlen(threadName) > kThreadNameLimit) {
        CriFsReport("E2012042052:device thread name is too long.(length must be under %d.)",
                    static_cast<int>(kThreadNameLimit));
        return false;
    }
    io_.store(io);
    selector_ = selector;
    threaded_ = threaded;
    // The thread starts after the fields above are set, since Drain may run at once. If it fails
    // to start, created_ stays false and Create can be called again.
    if (threaded && !thread_.Start(threadName, &cCriFsDevice::Drain, this))
        return false;
    created_ = true;
    return true;
}

void cCriFsDevice::Destroy()
{
    if (!created_)
        return;
    // Stopped before the list is cleared, because the clearing takes no lock. Jobs still queued
    // are dropped without their server being called.
    thread_.Stop();
    created_ = false;
    head_ = current_ = nullptr;
}

void cCriFsDevice::Queue(CriFsJob* job)
{
    {
        Kit::cLockScope scope(lock_);
        // Overwrites the link, so a job must not be queued again while it is still in a list.
        job->next = nullptr;
        CriFsJob** tail = &head_;
        while (*tail)
            tail = &(*tail)->next;
        *tail = job;
    }
    if (threaded_)
        thread_.Wake();
}

void cCriFsDevice::Step()
{
    if (threaded_) {
        thread_.Wake();
        return;
    }
    // Only the caller that changes stepping_ from 0 to 1 runs a job. A second thread, or a job
    // whose server calls Step on its own device, returns without running anything.
    if (Kit::Exchange(stepping_, 1) == 0) {
        RunOne();
        stepping_.store(0, std::memory_order_release);
    }
}

bool cCriFsDevice::Idle()
{
    Kit::cLockScope scope(lock_);
    // running_ covers a job that Take has removed but Return has not yet handed back; without it
    // the device would look idle in mid-job.
    return !head_ && !current_ && running_ == 0;
}

bool cCriFsDevice::Withdraw(CriFsJob* job)
{
    if (threaded_)
        return false;
    Kit::cLockScope scope(lock_);
    if (current_ == job) {
        current_ = nullptr;
        return true;
    }
    for (CriFsJob** at = &head_; *at; at = &(*at)->next)
        if (*at == job) {
            *at = job->next;
            return true;
        }
    return false;
}

CriFsJob* cCriFsDevice::Take()
{
    Kit::cLockScope scope(lock_);
    // The current job goes first, even when a queued one has a higher priority.
    CriFsJob* job = current_;
    if (job) {
        current_ = nullptr;
    } else {
        CriFsJob** best = nullptr;
        // The strict comparison keeps the earliest of equals: with priorities 1, 3, 3 the second
        // job is taken.
        for (CriFsJob** at = &head_; *at; at = &(*at)->next)
            if (!best || (*at)->priority.load() > (*best)->priority.load())
                best = at;
        if (best) {
            job = *best;
            *best = job->next;
        }
    }
    if (job)
        ++running_;
    return job;
}

void cCriFsDevice::Return(CriFsJob* job, int result)
{
    Kit::cLockScope scope(lock_);
    --running_;
    // A finished job belongs to its owner again: do not touch it.
    if (result == kJobDone)
        return;
    if (result == kJobCurrent && !current_) {
        current_ = job;
        return;
    }
    // An unfinished job goes to the front, so it is taken again before others of equal priority,
    // while a higher priority still overtakes it. A job asking to be current also lands here if
    // that place is filled.
    job->next = head_;
    head_ = job;
}

bool cCriFsDevice::RunOne()
{
    CriFsJob* job = Take();
    if (!job)
        return false;
    Return(job, job->server(job->argument));
    return true;
}

// Device thread body: runs jobs until the queue is empty.
void cCriFsDevice::Drain(void* self)
{
    auto* device = static_cast<cCriFsDevice*>(self);
    while (device->RunOne()) {
    }
}

// Needs a Finalize between two calls: Create refuses a device that already exists, and the failure
// path then destroys the running ones.
int criFsDevice_Initialize(bool threaded)
{
    char name[64];
    std::snprintf(name, sizeof(name), "%s %d", "CRI FS File Access", kCriFsNativeDevice);
    gDefaultIo[kCriFsNativeDevice] = criFsIo_NativeInterface();
    gDefaultIo[kCriFsMemoryDevice] = criFsIo_MemoryInterface();
    if (!gDevices[kCriFsNativeDevice].Create(name, criFsIo_NativeInterface(), AcceptAll, threaded) ||
        !gDevices[kCriFsMemoryDevice].Create("CRI FS Memory File System", criFsIo_MemoryInterface(),
                                             criFsIo_IsMemoryPath, threaded)) {
        CriFsReport("E2008071739:Failed to create read device.");
        criFsDevice_Finalize();
        return -1;
    }
    gDefaultFactory = crifsdecomplayla_Create;
    gDefaultDecoder = gDefaultFactory(gDecoderWork, sizeof(gDecoderWork));
    std::snprintf(name, sizeof(name), "%s%d", "CRI FS Data Decompression ", 0);
    if (!gDefaultDecoder || !gDecodeDevice.Create(name, nullptr, AcceptNone, threaded)) {
        CriFsReport("E2008071735:Failed to create decode device.");
        criFsDevice_Finalize();
        return -1;
    }
    return 0;
}

void criFsDevice_Finalize()
{
    // The decode device stops before its decoder pointer is cleared, so its jobs don't lose the
    // decoder midway.
    gDecodeDevice.Destroy();
    gDefaultDecoder = nullptr;
    for (int id = kCriFsDeviceCount - 1; id >= 0; --id)
        gDevices[id].Destroy();
}

cCriFsDevice* criFsDevice_Select(const char* path)
{
    // The order matters: the native device accepts any path, so the memory device must be asked
    // first. A match without a back-end ends the search instead of falling through to a lower id.
    for (int id = kCriFsDeviceCount - 1; id >= 0; --id) {
        cCriFsDevice& d = gDevices[id];
        if (d.Created() && d.Accepts(path)) {
            if (!d.Io()) {
                CriFsReport("E2008091602:Invalid I/O interface.");
                return nullptr;
            }
            return &d;
        }
    }
    CriFsReport("E2008091601:Invalid device ID. (path = %s)", path ? path : "");
    return nullptr;
}

cCriFsDevice* criFsDevice_Get(int id) { return id >= 0 && id < kCriFsDeviceCount ? &gDevices[id] : nullptr; }
cCriFsDevice* criFsDecodeDevice_Get() { return gDecodeDevice.Created() ? &gDecodeDevice : nullptr; }

void criFsDevice_StepAll(bool devices, bool decode)
{
    if (devices)
        for (int id = kCriFsDeviceCount - 1; id >= 0; --id)
            if (gDevices[id].Created())
                gDevices[id].Step();
    if (decode && gDecodeDevice.Created())
        gDecodeDevice.Step();
}

// The native device can answer for the others because Initialize gives them all the same flag.
bool criFsDevice_Threaded() { return gDevices[kCriFsNativeDevice].Threaded(); }

bool criFsDevice_WaitIdle(int milliseconds)
{
    // Unthreaded, the server steps the jobs: nothing runs beside the caller.
    if (!criFsDevice_Threaded())
        return true;
    const auto busy = [] {
        if (criFsLoader_AnyLoading())
            return true;
        for (cCriFsDevice& d : gDevices)
            if (d.Created() && d.Threaded() && !d.Idle())
                return true;
        return gDecodeDevice.Created() && gDecodeDevice.Threaded() && !gDecodeDevice.Idle();
    };
    // Counts sleeps, not clock time, so the wait can last longer than asked. With 2 it tests three
    // times and sleeps twice; with 0 it tests once and doesn't sleep.
    for (int waited = 0; busy(); ++waited) {
        if (waited >= milliseconds)
            return false;
        Kit::Sleep1ms();
    }
    return true;
}

CrilaylaDecoder* criFsDecodeDevice_GetDecoder(int kind)
{
    CrilaylaDecoder* decoder = kind == kDecoderKindDefault ? gDefaultDecoder : nullptr;
    if (!decoder)
        CriFsReport("E2011121404:criFsDecodeDevice_GetDecoder return NULL.");
    return decoder;
}

void criFsDevice_SetIoInterface(int id, const CriFsIoInterface* io)
{
    if (id >= 0 && id < kCriFsDeviceCount)
        gDevices[id].SetIo(io ? io : gDefaultIo[id]);
}
