/*
 * Loads files or parts of them into caller memory in the background and can unpack archive entries
 * within the same buffer. A load call resolves its target from a path, a binder entry or an open
 * handle, checks the sizes, fills the core and queues a job on the read device. The device calls
 * LoaderServer, which advances the core's state machine and moves the job to the decode device for
 * unpacking. Status and callback announce the end. criFsLoader_Initialize must come first; busy
 * turns away overlapping load and target calls, and serverLock admits one server step at a time.
 */
#include "file/archive/CriFsLoader.h"

#include "file/archive/CriFsBinder.h"
#include "file/archive/CriFsReport.h"
#include "file/archive/CrilaylaDecoder.h"

#include <climits>
#include <cstring>
#include <new>

// One loader, built inside a pool element with its path buffer directly behind it. The target
// fields describe what to load and survive a load, so a registered file can be loaded again; core
// holds the progress of the current load.
struct CriFsLoaderObj {
    // While this is kLoaderLoading the core belongs to the server step; other calls may ask for a
    // stop but must not change the target.
    std::atomic<int> status{kLoaderStop};
    // Tried, never waited for: a call that finds it taken returns -4.
    std::atomic<int> busy{0};
    std::atomic<int> serverLock{0};
    // Set by a stop on a loader that is not loading, and cleared when the next load starts.
    std::atomic<int> stopped{0};
    bool internal = false;
    char* pathBuffer = nullptr;

    // target
    const char* path = nullptr;
    CriFsFileHn file = nullptr;
    // stored and extracted stay -1 unless the binder found the target. When they differ, the entry
    // is compressed.
    std::int64_t position = 0, stored = -1, extracted = -1;
    CriFsBinderId binderId = 0;
    int codec = 0;
    bool fromBinder = false;
    cCriFsDevice* readDevice = nullptr;
    // The device the job was last queued on; LoaderServer compares it with readDevice to decide
    // whether the job has to move.
    cCriFsDevice* queuedOn = nullptr;

    // settings
    int priority = 0;
    bool closeAfterLoad = true;
    bool checkExists = false;

    CriFsLoaderCallback userCallback = nullptr;
    void* userArgument = nullptr;
    // Copy of the user's pair taken when a load starts, so a callback set during a load applies to
    // the next one.
    CriFsLoaderCallback callback = nullptr;
    void* callbackArgument = nullptr;
    int retries = 0;
    CriFsJob job{};
    CriFsLoaderCore core{};
};

namespace {

// Largest single read. A stop request is looked at between chunks, so this also bounds how much is
// read before a stop takes effect.
constexpr std::int64_t kReadUnit = 4 * 1024 * 1024;
// Sizes must stay below this, so a load fits a signed 32-bit count.
constexpr std::int64_t kMaxLoad = std::int64_t(1) << 31;
constexpr int kMaxPriority = INT_MAX;
constexpr int kMinMaxPath = 28;
// A back-end that keeps answering -2 would retry for ever.
constexpr int kMaxRetries = 8;

Kit::cHandlePool gUserPool, gInternalPool;
bool gStarted = false;
int gMaxPath = 0;

// The path buffer shares the element with the object, so maxPath must be the same for the size
// query and for both pools.
std::size_t ElementSize(int maxPath) { return sizeof(CriFsLoaderObj) + static_cast<std::size_t>(maxPath); }

// Takes the busy lock; false when another call holds it.
bool Enter(CriFsLoaderHn loader) { return Kit::Exchange(loader->busy, 1) == 0; }
void Leave(CriFsLoaderHn loader) { loader->busy.store(0, std::memory_order_release); }

// Closes only a file the core opened itself. A borrowed handle, from the binder or the caller,
// stays in core.file and remains open.
void CoreClose(CriFsLoaderCore& core)
{
    if (core.file && core.ownsFile && core.io)
        core.io->close(core.file);
    if (core.ownsFile)
        core.file = nullptr;
    core.ownsFile = false;
}

void CoreFail(CriFsLoaderCore& core, int kind)
{
    core.errorKind = kind;
    core.state = CriFsLoaderCore::kError;
}

// One step of a core. Inputs: the request fields set by CoreRequest. State:
// state, the open file, loaded bytes, a read in flight. Outputs: the next
// state; on kComplete the loaded size, on kError the error kind and ioResult.
void CoreStep(CriFsLoaderCore& core)
{
    using S = CriFsLoaderCore;
    switch (core.state) {
    case S::kOpen: {
        // A borrowed or kept file skips the existence check and the open; only its size is asked
        // for.
        if (!core.file) {
            if (core.checkExists) {
                int exists = 0;
                if (core.io->exists(core.path, &exists) != 0 || !exists) {
                    CoreFail(core, kLoadNotFound);
                    return;
                }
            }
            CriFsFileHn file = nullptr;
            const int r = core.io->open(core.path, kOpenExisting, kAccessRead, &file);
            if (r != 0 || !file) {
                // A back-end that reports success without a file is treated as an I/O error of -1.
                core.ioResult = r != 0 ? r : -1;
                CoreFail(core, kLoadOpenFailed);
                return;
            }
            core.file = file;
            core.ownsFile = true;
        }
        std::int64_t size = 0;
        if (core.io->getFileSize(core.file, &size) != 0) {
            core.ioResult = -1;
            CoreFail(core, kLoadOpenFailed);
            return;
        }
        core.fileSize = size;
        // A zero size reaches this state only to open the file, so the load is finished here.
        core.state = core.size == 0 ? S::kComplete : S::kRead;
        return;
    }
    case S::kRead: {
        const std::int64_t loaded = core.loaded;
        // A chunk takes two passes: one issues the read, this one collects it. With an
        // asynchronous back-end the step returns here until the read is complete.
        if (core.inFlight) {
            int complete = 0;
            core.io->isReadComplete(core.file, &complete);
            if (!complete)
                return;
            core.inFlight = false;
            std::int64_t n = -1;
            core.io->getReadSize(core.file, &n);
            if (n <= 0) {
                // No progress on a chunk that lies inside the file is an error too.
                core.ioResult = -1;
                core.state = S::kReadDone;
                return;
            }
            core.loaded = loaded + n;
            const std::int64_t at = core.position + loaded + n;
            // Reading ends when the request is met, the buffer is full or the file ends. Otherwise
            // the state stays kRead and the next pass issues another chunk.
            if (core.loaded >= core.size || core.loaded >= core.bufferSize || at >= core.fileSize)
                core.state = S::kReadDone;
            return;
        }
        const std::int64_t at = core.position + loaded;
        // For a request of 10 MiB from a file of 9 MiB the chunks are 4, 4 and 1 MiB: the last is
        // cut from 2 to 1 by what the file still holds.
        std::int64_t chunk = core.size - loaded;
        if (chunk > kReadUnit)
            chunk = kReadUnit;
        std::int64_t rest = core.fileSize - at;
        if (rest > kMaxLoad - 1)
            rest = kMaxLoad - 1;
        if (chunk > rest)
            chunk = rest;
        // Nothing is left, for instance when the position lies at or past the end of the file.
        // This is not an I/O error; kReadDone decides whether the short result is acceptable.
        if (chunk <= 0) {
            core.state = S::kReadDone;
            return;
        }
        const int r = core.io->read(core.file, at, chunk, core.buffer + loaded, core.bufferSize - loaded);
        // Failures go through kReadDone too, so closing the file and setting the error happen in
        // one place.
        if (r != 0) {
            core.ioResult = r;
            core.state = S::kReadDone;
            return;
        }
        core.chunk = chunk;
        core.inFlight = true;
        // Goes one level deep at most: inFlight is set now, so the inner call takes the collecting
        // branch, which does not call CoreStep.
        CoreStep(core); // synchronous back-ends are done already
        return;
    }
    case S::kReadDone: {
        const bool failed = core.ioResult != 0;
        // After a failure an owned file is closed even if it was to be kept, so a retry opens it
        // afresh.
        if (core.closeAfterLoad || failed)
            CoreClose(core);
        if (failed) {
            CoreFail(core, kLoadReadFailed);
            return;
        }
        std::int64_t total = core.loaded;
        if (total > core.size)
            total = core.size;
        if (total > core.bufferSize)
            total = core.bufferSize;
        // Negative when the position is past the end of the file, which the next check turns into
        // 0.
        if (total > core.fileSize - core.position)
            total = core.fileSize - core.position;
        if (total < 0)
            total = 0;
        // A plain file that is shorter than requested completes with the smaller count; a request
        // marked exact fails instead.
        if (core.exactSize && total < core.size) {
            CriFsReport("CriFsLoader: %lld of %lld bytes could be read (path = %s)", static_cast<long long>(total),
                        static_cast<long long>(core.size), core.path ? core.path : "");
            CoreFail(core, kLoadReadFailed);
            return;
        }
        core.loaded = total;
        core.state = core.decompress ? S::kDecompress : S::kComplete;
        return;
    }
    case S::kDecompress: {
        // The decoded size is read from the loaded data itself, so it is checked against the
        // buffer here although StartLoad has already compared the binder's figure.
        std::uint64_t size = 0;
        if (CrilaylaDecoder::GetDecodedSize(core.decoder, core.buffer, static_cast<std::uint64_t>(core.loaded.load()),
                                            &size) != 0 ||
            size == 0) {
            CriFsReport("E2008090501:Failed to get compressed data size.");
            CoreFail(core, kLoadDecode);
            return;
        }
        if (static_cast<std::uint64_t>(core.bufferSize) < size) {
            CriFsReport("E2008082710:Buffer size is insufficient to decompress data.");
            CoreFail(core, kLoadDecode);
            return;
        }
        // Source and destination are the same buffer, so it must hold the decoded size, not just
        // the stored bytes.
        if (CrilaylaDecoder::Decode(core.decoder, core.buffer, static_cast<std::uint64_t>(core.loaded.load()),
                                    core.buffer, size) != size) {
            CriFsReport("E2008090502:Decoded size is incorrect.");
            CoreFail(core, kLoadDecode);
            return;
        }
        // From here on loaded counts decoded bytes, which is what criFsLoader_GetLoadSize then
        // reports.
        core.loaded = static_cast<std::int64_t>(size);
        core.state = S::kComplete;
        return;
    }
    default: return;
    }
}

// One load as StartLoad describes it. The pointers are copied, not what they point to, so path and
// buffer must stay valid until the load ends. A decoder asks for unpacking after the read.
struct cCoreRequest {
    const CriFsIoInterface* io;
    CriFsFileHn file;
    const char* path;
    std::int64_t position, size, bufferSize;
    std::uint8_t* buffer;
    bool closeAfterLoad, checkExists, exactSize;
    CrilaylaDecoder* decoder;
};

// Prepares the core for a load without doing any I/O beyond closing a file. A refused request
// returns -1 before anything in the core has changed.
int CoreRequest(CriFsLoaderCore& core, const cCoreRequest& r)
{
    using S = CriFsLoaderCore;
    if (core.state != S::kIdle && core.state != S::kComplete && core.state != S::kError) {
        CriFsReport("E2008071102:Load function has been called though previous I/O requests remain.");
        return -1;
    }
    if (r.bufferSize < r.size) {
        CriFsReport("E2008072901:Buffer size is smaller than read size.");
        return -1;
    }
    if (r.position < 0) {
        CriFsReport("E2010051301:Invalid load offset.");
        return -1;
    }
    // A file the core opened stays open for the next load of the same path.
    const bool keep = core.file && core.ownsFile && !r.file && core.io == r.io && core.path && r.path &&
                      std::strcmp(core.path, r.path) == 0;
    // Has to come before io is replaced, because a file must be closed by the table that opened
    // it.
    if (!keep)
        CoreClose(core);
    if (r.file) {
        core.file = r.file;
        // The handle belongs to someone else, so CoreClose must leave it open.
        core.ownsFile = false;
    }
    core.io = r.io;
    core.path = r.path;
    core.position = r.position;
    core.size = r.size;
    core.buffer = r.buffer;
    core.bufferSize = r.bufferSize;
    core.closeAfterLoad = r.closeAfterLoad;
    core.checkExists = r.checkExists;
    core.exactSize = r.exactSize;
    core.decoder = r.decoder;
    core.decompress = r.decoder != nullptr;
    core.loaded = 0;
    core.chunk = 0;
    core.ioResult = 0;
    core.errorKind = 0;
    core.inFlight = false;
    // Clears a stop meant for an earlier load, which would otherwise end this one at its first
    // step.
    core.stopRequest = 0;
    // A zero-size request reads nothing. It closes a file the core owns when closeAfterLoad is
    // set, opens one ahead of time when the flag is off and no file is present, and otherwise
    // completes at once.
    if (r.size == 0) {
        if (core.file && core.ownsFile && r.closeAfterLoad) {
            CoreClose(core);
            core.state = S::kComplete;
        } else if (!core.file && !r.closeAfterLoad) {
            core.state = S::kOpen; // opens only, and keeps the file
        } else {
            core.state = S::kComplete;
        }
        return 0;
    }
    core.state = S::kOpen;
    return 0;
}

// From LoaderServer the callback runs under the server lock, so it must not destroy its own
// loader: criFsLoader_Destroy waits for that lock. From a zero-size load it runs while busy is
// held, and a new load on the same loader gets -4.
void SetStatus(CriFsLoaderHn loader, int status)
{
    // Once the status is out, the owner may start the next load: read the
    // callback of this one first.
    const CriFsLoaderCallback callback = loader->callback;
    void* argument = loader->callbackArgument;
    Kit::Exchange(loader->status, status);
    if (callback)
        callback(argument, loader);
}

// Device job of a loader: steps its core under the server lock.
int LoaderServer(void* argument)
{
    auto* loader = static_cast<CriFsLoaderHn>(argument);
    // The load has already ended, so the job is dropped without touching the core.
    if (loader->status.load() != kLoaderLoading)
        return kJobDone;
    // Another step is running. The job is offered again after a short sleep instead of blocking
    // the device.
    if (Kit::Exchange(loader->serverLock, 1) != 0) {
        Kit::Sleep1ms();
        return kJobAgain;
    }
    using S = CriFsLoaderCore;
    CriFsLoaderCore& core = loader->core;
    int result = kJobDone;
    cCriFsDevice* moveTo = nullptr;
    // A stop is honoured before the next step. The file is closed only when closeAfterLoad is set,
    // and the idle state lets CoreRequest accept the next load.
    if (core.stopRequest.load()) {
        if (core.closeAfterLoad)
            CoreClose(core);
        core.state = S::kIdle;
        SetStatus(loader, kLoaderStop);
    } else {
        CoreStep(core);
        // The stop came during the step: the job is asked for again so that the next call takes
        // the branch above. A load that has just completed or failed keeps its own result.
        if (core.stopRequest.load() && core.state != S::kComplete && core.state != S::kError)
            result = kJobAgain;
        else
            switch (core.state) {
            case S::kIdle: SetStatus(loader, kLoaderStop); break;
            case S::kOpen:
            case S::kRead:
            case S::kReadDone:
                // Opening and reading belong on the read device; a job found elsewhere is sent
                // back. On the right device, kJobCurrent marks a read still in flight.
                if (loader->queuedOn != loader->readDevice)
                    moveTo = loader->readDevice;
                else
                    result = core.inFlight ? kJobCurrent : kJobAgain;
                break;
            case S::kCrcCheck:
            case S::kDecompress:
                // Unpacking moves to the decode device, so it does not hold up reads. StartLoad
                // made sure that this device exists before it accepted a compressed load.
                if (loader->queuedOn == loader->readDevice)
                    moveTo = criFsDecodeDevice_Get();
                else
                    result = kJobAgain;
                break;
            case S::kComplete: SetStatus(loader, kLoaderComplete); break;
            case S::kError: {
                const int kind = core.errorKind;
                // Only an I/O result of -2 is retried, at most 8 times with 10 ms between
                // attempts. The native and memory back-ends answer -1, so their errors end the
                // load at once, as do a missing file and a decode error.
                const bool retry = (kind == kLoadOpenFailed || kind == kLoadReadFailed || kind == kLoadCrc) &&
                                   core.ioResult == -2 && loader->retries < kMaxRetries;
                if (retry) {
                    ++loader->retries;
                    // A retry starts over from the open and discards the bytes already counted.
                    core.state = S::kOpen;
                    core.loaded = 0;
                    core.ioResult = 0;
                    Kit::Sleep10ms();
                    if (loader->queuedOn != loader->readDevice)
                        moveTo = loader->readDevice;
                    else
                        result = kJobAgain;
                } else {
                    SetStatus(loader, kLoaderError);
                }
                break;
            }
            default:
                CriFsReport("E2008071741:Invalid loader status.");
                SetStatus(loader, kLoaderError);
                break;
            }
    }
    // queuedOn is set under the lock and the job is queued only after the release, since the new
    // device may step it at once. Without a move the loader is not touched after the release,
    // because its owner may already be destroying it.
    if (moveTo)
        loader->queuedOn = moveTo;
    loader->serverLock.store(0, std::memory_order_release);
    if (moveTo)
        moveTo->Queue(&loader->job);
    return result;
}

// Copies the path with backslashes as separators. If it does not fit, path stays null and
// SetTarget reports it: a limit of 28 holds 27 characters and the terminator.
void StorePath(CriFsLoaderHn loader, const char* path)
{
    loader->path = nullptr;
    if (!path)
        return;
    const std::size_t n = std::strlen(path);
    if (n + 1 > static_cast<std::size_t>(gMaxPath))
        return;
    for (std::size_t i = 0; i <= n; ++i)
        loader->pathBuffer[i] = path[i] == '/' ? '\\' : path[i];
    loader->path = loader->pathBuffer;
}

void ResetTarget(CriFsLoaderHn loader)
{
    loader->path = nullptr;
    loader->file = nullptr;
    loader->position = 0;
    loader->stored = loader->extracted = -1;
    loader->binderId = 0;
    loader->codec = 0;
    loader->fromBinder = false;
    loader->readDevice = nullptr;
}

// Sets the target by path (id < 0) or by id, through the binder when given.
int SetTarget(CriFsLoaderHn loader, CriFsBinderHn binder, const char* path, std::int32_t id, CriFsFileHn file)
{
    if (loader->status.load() == kLoaderLoading) {
        CriFsReport("E2008071780:Can not execute this function while loading.");
        return -1;
    }
    // Cleared first, so that no handle, offset or size of the previous target mixes with the new
    // one.
    ResetTarget(loader);
    StorePath(loader, path);
    if (binder) {
        if (path && id >= 0) {
            CriFsReport("E2010122401:Specified name or ID is invalid.");
            Kit::Exchange(loader->status, kLoaderError);
            return -1;
        }
        CriFsBinderFileInfo info{};
        int found = 0;
        // An unknown ID is an error, since there is no path to fall back on. An unknown path gives
        // at most a warning and is then loaded as a plain file; with an empty binder even the
        // warning is left out.
        if (id >= 0) {
            criFsBinder_FindById(binder, id, &info, &found);
            if (!found) {
                CriFsReport("E2008082702:Specified file ID was not found in the binder. (ID = %d)", id);
                Kit::Exchange(loader->status, kLoaderError);
                return -1;
            }
        } else if (loader->path) {
            criFsBinder_Find(binder, loader->path, &info, &found);
            if (!found && !criFsBinder_IsEmpty(binder))
                CriFsReport("W2008082701:Specified file was not found in the binder. (path = %s)", path);
        }
        if (found) {
            if (!info.fileHandle) {
                CriFsReport("E2013030601:CPK File Handle is previously closed.");
                Kit::Exchange(loader->status, kLoaderError);
                return -1;
            }
            // The binder's path replaces the requested one and so decides the read device below.
            // The handle is borrowed, and position is the entry's start within that file.
            StorePath(loader, info.path);
            loader->file = info.fileHandle;
            loader->position = info.offset;
            loader->stored = info.readSize;
            loader->extracted = info.extractSize;
            loader->binderId = info.binderId;
            loader->codec = static_cast<int>(info.codec);
            loader->fromBinder = true;
        }
    }
    // With a caller's handle the path still selects the device and appears in messages.
    if (file)
        loader->file = file;
    if (!loader->path) {
        CriFsReport("E2008092451:Can not store path. (Increase max_path of CriFsConfiguration.)");
        Kit::Exchange(loader->status, kLoaderError);
        return -1;
    }
    loader->readDevice = criFsDevice_Select(loader->path);
    if (!loader->readDevice) {
        CriFsReport("E2012061402:Faild to select read I/O.");
        Kit::Exchange(loader->status, kLoaderError);
        return -1;
    }
    return 0;
}

// Checks one load against the target, then hands it to the core and the read device. Sizes out of
// range return -2 and leave the status alone; a load that does not fit the target returns -1 and
// sets kLoaderError.
int StartLoad(CriFsLoaderHn loader, std::int64_t offset, std::int64_t size, void* buffer, std::int64_t bufferSize)
{
    if (size >= kMaxLoad || bufferSize >= kMaxLoad) {
        CriFsReport("E2009051110:Can not load over 2GB size at a time.");
        return -2;
    }
    // The load calls skip SetTarget while a load is running and end up here, so the running load
    // goes on undisturbed.
    if (loader->status.load() == kLoaderLoading) {
        CriFsReport("E2008071750:Load function has been called though previous request remains.");
        return -1;
    }
    if (size < 0 || bufferSize < 0) {
        CriFsReport("E2008080181");
        return -2;
    }
    auto fail = [loader](const char* text) {
        CriFsReport("%s", text);
        Kit::Exchange(loader->status, kLoaderError);
        return -1;
    };
    CrilaylaDecoder* decoder = nullptr;
    // An entry stored in 300 bytes and extracted to 1000 is compressed; one with equal sizes is
    // read as it is. Targets outside the binder have -1 in both and count as plain.
    const bool compressed = loader->stored >= 0 && loader->stored != loader->extracted;
    if (compressed) {
        if (offset != 0)
            return fail("E2008082703:Can not load compressed data from nonzero offset.");
        // With 1000 extracted bytes a size of 500 is refused, while 1000 or more is accepted and
        // later cut to the stored size. Zero passes, as it asks for no data.
        if (size > 0 && size < loader->extracted)
            return fail("E2008090510:Can not load a part of compressed data. Load whole of data at a time.");
        if (bufferSize > 0 && bufferSize < loader->extracted)
            return fail("E2008090511:Buffer size is insufficient to decompress data.");
        if (size != 0 && bufferSize != 0) {
            decoder = criFsDecodeDevice_GetDecoder(loader->codec);
            if (!decoder) {
                Kit::Exchange(loader->status, kLoaderError);
                return -1;
            }
        }
    }
    if (!loader->readDevice || (decoder && !criFsDecodeDevice_Get()))
        return fail("E2009102210:Target device is NULL.");
    if (loader->stored >= 0) {
        // Turns the size into bytes to read and keeps the read inside the entry. With 300 stored
        // bytes, a request for 1000 reads 300 and one from offset 250 reads at most 50; an offset
        // past the end reads none.
        const std::int64_t rest = offset < loader->stored ? loader->stored - offset : 0;
        if (size > rest)
            size = rest;
    }
    // Nothing stored cannot decode to the entry: a zero-length load would
    // complete at once with none of it.
    if (decoder && size == 0)
        return fail("E2008090501:Failed to get compressed data size.");
    cCoreRequest r{};
    r.io = loader->readDevice->Io();
    r.file = loader->file;
    r.path = loader->path;
    // The offset counts from the start of the entry; position places it in the archive. For a
    // plain file position is 0.
    r.position = loader->position + offset;
    r.size = size;
    r.buffer = static_cast<std::uint8_t*>(buffer);
    r.bufferSize = bufferSize;
    // The archive handle belongs to the binder, so closeAfterLoad is ignored for its entries.
    r.closeAfterLoad = loader->fromBinder ? false : loader->closeAfterLoad;
    r.checkExists = loader->checkExists;
    // An archive entry must arrive whole.
    r.exactSize = loader->fromBinder;
    r.decoder = decoder;
    loader->callback = loader->userCallback;
    loader->callbackArgument = loader->userArgument;
    // Left set, this would make criFsLoader_GetStatus report the finished load as stopped.
    loader->stopped = 0;
    loader->retries = 0;
    if (CoreRequest(loader->core, r) != 0) {
        Kit::Exchange(loader->status, kLoaderError);
        return -1;
    }
    // The zero-size load ended inside CoreRequest, so no job is queued and the callback runs
    // before this call returns.
    if (loader->core.state == CriFsLoaderCore::kComplete) {
        SetStatus(loader, kLoaderComplete);
        return 0;
    }
    loader->job.server = LoaderServer;
    loader->job.argument = loader;
    loader->job.priority = loader->priority;
    loader->job.self = &loader->job;
    loader->queuedOn = loader->readDevice;
    // Must precede Queue: the device may step the job at once, and LoaderServer drops a job whose
    // loader is not loading. queuedOn is set before it for the same reason.
    Kit::Exchange(loader->status, kLoaderLoading);
    loader->readDevice->Queue(&loader->job);
    return 0;
}

int Create(Kit::cHandlePool& pool, bool internal, CriFsLoaderHn* out)
{
    if (!out) {
        CriFsReport("E2008071727");
        return -2;
    }
    *out = nullptr;
    if (!gStarted) {
        CriFsReport("E2008102820:criFsLoader_Create has been called before the library initialization.");
        return -1;
    }
    void* element = pool.Alloc();
    if (!element) {
        CriFsReport("E2008070931:Can not allocate loader handle. (Increase num_loaders of CriFsConfiguration.)");
        return -1;
    }
    // The pool supplies raw memory, so the object is constructed in place; criFsLoader_Destroy
    // runs the destructor by hand.
    auto* loader = new (element) CriFsLoaderObj();
    loader->internal = internal;
    loader->pathBuffer = reinterpret_cast<char*>(loader + 1);
    *out = loader;
    return 0;
}

// Stops a load whose job waits on an unthreaded device, as its server step
// would: a caller waiting for the stop may be the only one who steps it.
bool WithdrawWaiting(CriFsLoaderHn loader)
{
    // The devices a load can wait on; queuedOn belongs to the server step.
    cCriFsDevice* read = loader->readDevice;
    cCriFsDevice* decode = criFsDecodeDevice_Get();
    if (loader->status.load() != kLoaderLoading ||
        !((read && read->Withdraw(&loader->job)) || (decode && decode->Withdraw(&loader->job))))
        return false;
    // The job has been taken off its device, so no server step will run for it and the core can be
    // changed without the server lock.
    CriFsLoaderCore& core = loader->core;
    if (core.closeAfterLoad)
        CoreClose(core);
    core.state = CriFsLoaderCore::kIdle;
    SetStatus(loader, kLoaderStop);
    return true;
}

void DestroyAll(Kit::cHandlePool& pool)
{
    for (std::size_t i = 0; i < pool.Count(); ++i)
        if (auto* loader = static_cast<CriFsLoaderHn>(pool.Taken(i)))
            criFsLoader_Destroy(loader);
}

// Looks at the status alone, so a loader whose stop has been requested but not yet honoured still
// counts as loading.
bool AnyLoading(Kit::cHandlePool& pool)
{
    for (std::size_t i = 0; i < pool.Count(); ++i)
        if (const auto* loader = static_cast<CriFsLoaderHn>(pool.Taken(i)))
            if (loader->status.load() == kLoaderLoading)
                return true;
    return false;
}

} // namespace

bool criFsLoader_AnyLoading()
{
    return gStarted && (AnyLoading(gUserPool) || AnyLoading(gInternalPool));
}

std::size_t criFsLoader_GetWorkSize(int userLoaders, int internalLoaders, int maxPath)
{
    // Raised the same way as in criFsLoader_Initialize; a differing limit would make the block
    // size disagree with the pools.
    if (maxPath < kMinMaxPath)
        maxPath = kMinMaxPath;
    return Kit::cHandlePool::WorkSize(ElementSize(maxPath), static_cast<std::size_t>(userLoaders > 0 ? userLoaders : 0)) +
           Kit::cHandlePool::WorkSize(ElementSize(maxPath),
                                      static_cast<std::size_t>(internalLoaders > 0 ? internalLoaders : 0));
}

int criFsLoader_Initialize(int userLoaders, int internalLoaders, int maxPath, void* work, std::size_t workSize)
{
    if (gStarted) {
        CriFsReport("E2008071723:CriFsLoader is initialized twice.");
        return -1;
    }
    if (maxPath < kMinMaxPath)
        maxPath = kMinMaxPath;
    // The user pool takes the first userBytes of the block and the internal pool the rest. A pool
    // with no loaders is not created.
    const std::size_t userBytes = Kit::cHandlePool::WorkSize(ElementSize(maxPath), static_cast<std::size_t>(userLoaders));
    auto* block = static_cast<std::uint8_t*>(work);
    if (workSize < criFsLoader_GetWorkSize(userLoaders, internalLoaders, maxPath) ||
        (userLoaders > 0 && !gUserPool.Create(ElementSize(maxPath), static_cast<std::size_t>(userLoaders), block,
                                              userBytes)) ||
        (internalLoaders > 0 && !gInternalPool.Create(ElementSize(maxPath), static_cast<std::size_t>(internalLoaders),
                                                      block + userBytes, workSize - userBytes)))
        return -3;
    gMaxPath = maxPath;
    gStarted = true;
    return 0;
}

void criFsLoader_Finalize()
{
    if (!gStarted) {
        CriFsReport("E2008071795:CriFsLoader is finalized before initialization.");
        return;
    }
    // gStarted is cleared last because criFsLoader_Destroy returns -6 without it and would leave
    // the loaders behind.
    DestroyAll(gUserPool);
    DestroyAll(gInternalPool);
    gUserPool.Destroy();
    gInternalPool.Destroy();
    gStarted = false;
}

bool criFsLoader_IsInitialized() { return gStarted; }

int criFsLoader_GetMaxPath()
{
    if (!gStarted) {
        CriFsReport("E2011021005");
        return -6;
    }
    return gMaxPath;
}

int criFsLoader_Create(CriFsLoaderHn* out) { return Create(gUserPool, false, out); }
int criFsLoader_CreateInternal(CriFsLoaderHn* out) { return Create(gInternalPool, true, out); }

// Waits until the load has ended, closes a file the core still owns and returns the element to its
// pool. It can block for as long as a device needs to reach its next step.
int criFsLoader_Destroy(CriFsLoaderHn loader)
{
    if (!gStarted)
        return -6;
    if (!loader) {
        CriFsReport("E2008071728");
        return -2;
    }
    // Bounded by the devices: a stop request is honoured at their next step,
    // and a job waiting on an unthreaded device is taken off here.
    while (loader->status.load() == kLoaderLoading || loader->serverLock.load() != 0) {
        // Repeated on each round. The loop also runs when the status has already changed but the
        // last server step still holds the lock, perhaps inside the callback.
        criFsLoader_Stop(loader);
        if (!WithdrawWaiting(loader))
            Kit::Sleep10ms();
    }
    CriFsLoaderCore& core = loader->core;
    if (core.state != CriFsLoaderCore::kIdle && core.state != CriFsLoaderCore::kComplete &&
        core.state != CriFsLoaderCore::kError) {
        CriFsReport("W2008072401:CriFsLoaderCore is destroyed though it is still used.");
        core.state = CriFsLoaderCore::kIdle;
    }
    CoreClose(core);
    // Read before the destructor ends the object's life; it names the pool the element goes back
    // to.
    const bool internal = loader->internal;
    loader->~CriFsLoaderObj();
    (internal ? gInternalPool : gUserPool).Free(loader);
    return 0;
}

// Used when the next load is queued; a job already queued keeps its priority.
int criFsLoader_SetPriority(CriFsLoaderHn loader, int priority)
{
    if (!loader) {
        CriFsReport("E2008071729");
        return -2;
    }
    loader->priority = priority;
    return 0;
}

// Applies from the next load on. With the flag off, the opened file stays in the core until a
// later request or the destruction of the loader closes it.
int criFsLoader_SetCloseAfterLoad(CriFsLoaderHn loader, bool flag)
{
    if (!loader) {
        CriFsReport("E2008071730");
        return -2;
    }
    loader->closeAfterLoad = flag;
    return 0;
}

// Checks for the file before opening it, so a missing one is reported as not found instead of as a
// failed open. It has no effect when a handle is already there.
int criFsLoader_SetCheckExists(CriFsLoaderHn loader, bool flag)
{
    if (!loader) {
        CriFsReport("E2012060603");
        return -2;
    }
    loader->checkExists = flag;
    return 0;
}

int criFsLoader_SetCallback(CriFsLoaderHn loader, CriFsLoaderCallback callback, void* argument)
{
    if (!loader) {
        CriFsReport("E2009012901");
        return -2;
    }
    // The lock keeps a starting load from copying a new callback together with an old argument.
    if (!Enter(loader)) {
        CriFsReport("E2010120825");
        return -4;
    }
    loader->userCallback = callback;
    loader->userArgument = argument;
    Leave(loader);
    return 0;
}

int criFsLoader_Load(CriFsLoaderHn loader, CriFsBinderHn binder, const char* path, std::int64_t offset,
                     std::int64_t size, void* buffer, std::int64_t bufferSize)
{
    if (!loader || !path || offset < 0) {
        CriFsReport("E2008071796");
        return -2;
    }
    if (!Enter(loader)) {
        CriFsReport("E2008071736");
        return -4;
    }
    // A running load must keep its target, so resolving is skipped and StartLoad reports the
    // clash.
    int r = loader->status.load() == kLoaderLoading ? 0 : SetTarget(loader, binder, path, -1, nullptr);
    if (r == 0)
        r = StartLoad(loader, offset, size, buffer, bufferSize);
    Leave(loader);
    return r;
}

int criFsLoader_LoadById(CriFsLoaderHn loader, CriFsBinderHn binder, std::int32_t id, std::int64_t offset,
                         std::int64_t size, void* buffer, std::int64_t bufferSize)
{
    if (!loader || !binder || id < 0 || offset < 0) {
        CriFsReport("E2009012902");
        return -2;
    }
    if (!Enter(loader)) {
        CriFsReport("E2008071787");
        return -4;
    }
    int r = loader->status.load() == kLoaderLoading ? 0 : SetTarget(loader, binder, nullptr, id, nullptr);
    if (r == 0)
        r = StartLoad(loader, offset, size, buffer, bufferSize);
    Leave(loader);
    return r;
}

// Resolves the target without loading. For an archive entry criFsLoader_GetFileSize then already
// knows the extracted size, so the caller can size the buffer first.
int criFsLoader_RegisterFile(CriFsLoaderHn loader, CriFsBinderHn binder, const char* path)
{
    if (!loader || !path) {
        CriFsReport("E2012060603");
        return -2;
    }
    if (!Enter(loader)) {
        CriFsReport("E2008012995");
        return -4;
    }
    const int r = SetTarget(loader, binder, path, -1, nullptr);
    Leave(loader);
    return r;
}

int criFsLoader_RegisterFileById(CriFsLoaderHn loader, CriFsBinderHn binder, std::int32_t id)
{
    if (!loader || !binder || id < 0) {
        CriFsReport("E2013030101");
        return -2;
    }
    if (!Enter(loader)) {
        CriFsReport("E2008012995");
        return -4;
    }
    const int r = SetTarget(loader, binder, nullptr, id, nullptr);
    Leave(loader);
    return r;
}

int criFsLoader_LoadRegisteredFile(CriFsLoaderHn loader, std::int64_t offset, std::int64_t size, void* buffer,
                                   std::int64_t bufferSize)
{
    if (!loader || offset < 0) {
        CriFsReport("E2008071796");
        return -2;
    }
    if (!Enter(loader)) {
        CriFsReport("E2008071736");
        return -4;
    }
    // The target stays in place after a load, so further parts can be read with other offsets.
    // Without a registered path the answer is -1 and nothing is reported.
    const int r = loader->path ? StartLoad(loader, offset, size, buffer, bufferSize) : -1;
    Leave(loader);
    return r;
}

// The handle stays the caller's: the loader never closes it, and it must remain open until the
// load has ended.
int criFsLoader_LoadWithHandle(CriFsLoaderHn loader, CriFsFileHn file, const char* path, std::int64_t offset,
                               std::int64_t size, void* buffer, std::int64_t bufferSize)
{
    if (!loader || !file || !path || offset < 0) {
        CriFsReport("E2009012903");
        return -2;
    }
    if (!Enter(loader)) {
        CriFsReport("E2008071788");
        return -4;
    }
    int r = loader->status.load() == kLoaderLoading ? 0 : SetTarget(loader, nullptr, path, -1, file);
    if (r == 0)
        r = StartLoad(loader, offset, size, buffer, bufferSize);
    Leave(loader);
    return r;
}

int criFsLoader_GetStatus(CriFsLoaderHn loader, int* out)
{
    if (!loader || !out) {
        CriFsReport("E2008071811");
        return -2;
    }
    // The status is read once, so the test and the answer agree even if a device changes it in
    // between.
    const int status = loader->status.load();
    *out = (status == kLoaderComplete || status == kLoaderError) && loader->stopped.load() ? kLoaderStop : status;
    return 0;
}

// Returns at once and does not wait. For a running load it only leaves a request, so the caller
// must poll until the status is no longer kLoaderLoading; the load may still end as complete or
// failed.
int criFsLoader_Stop(CriFsLoaderHn loader)
{
    if (!loader) {
        CriFsReport("E2008071870");
        return -2;
    }
    if (loader->status.load() == kLoaderLoading) {
        loader->core.stopRequest = 1;
        // Raises the priority of this job only; the next load sets it again from the loader's own
        // value.
        loader->job.priority = kMaxPriority;
    } else {
        loader->stopped = 1;
        Kit::Exchange(loader->status, kLoaderStop);
    }
    return 0;
}

// During a load this is the number of bytes read so far. For a compressed entry it counts stored
// bytes until unpacking is done, then jumps to the decoded size.
int criFsLoader_GetLoadSize(CriFsLoaderHn loader, std::int64_t* out)
{
    if (!loader || !out) {
        CriFsReport("E2008072802");
        return -2;
    }
    *out = loader->status.load() == kLoaderStop ? 0 : loader->core.loaded.load();
    return 0;
}

int criFsLoader_GetFileSize(CriFsLoaderHn loader, std::int64_t* out)
{
    if (!loader || !out) {
        CriFsReport("E2008073101");
        return -2;
    }
    *out = -1;
    // The binder's figure comes first, as it is known before any load. Otherwise the size is that
    // of the file the core still holds, so after a load that closed its file the answer is -1.
    if (loader->extracted >= 0)
        *out = loader->extracted;
    else if (loader->core.file && loader->status.load() != kLoaderLoading)
        *out = loader->core.fileSize;
    return 0;
}

// Null during a load, while the server step may still open or close the file. The handle is lent
// out: the loader or the binder still owns it.
int criFsLoader_GetFileHandle(CriFsLoaderHn loader, CriFsFileHn* out)
{
    if (!loader || !out) {
        CriFsReport("E2009012904");
        return -2;
    }
    *out = loader->status.load() == kLoaderLoading ? nullptr : loader->core.file;
    return 0;
}

// Covers failed opens and reads only. A missing file, an entry cut short or a decode error leaves
// 0 here, so the status has to be checked as well.
int criFsLoader_GetIoError(CriFsLoaderHn loader, int* out)
{
    if (!loader || !out) {
        CriFsReport("E2009012994");
        return -2;
    }
    *out = loader->core.ioResult;
    return 0;
}
