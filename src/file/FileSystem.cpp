/*
 * Reads whole files into caller or heap memory through an archive library, from loose files or
 * bound archives. An asynchronous request becomes a cFileLoader in gPool whose readId is the
 * caller's handle, and FileSystemServer steps it through queued, reading and complete until it
 * goes back to the pool. Synchronous reads drive the same state machine with a loader on the
 * stack. Sizes reported to callers are rounded up to whole units, and buffers are checked against
 * that rounded size. Reads start only after FileSystemStartup has succeeded, which is also where
 * the limits, heap size and loader count take effect.
 */
#include "file/FileSystem.h"

#include "file/ArchiveBinder.h"
#include "file/FileSystemContext.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapFixed.h"
#include "hw/thread/TaskManager.h"
#include "platform/os/Clock.h"

#include <atomic>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace Hw {

namespace {

// Settings and their defaults.
int gDirNodeLimit = cDvdFst::kDefaultDirNodeLimit;
int gFileItemLimit = cDvdFst::kDefaultFileItemLimit;
std::size_t gNamePoolSize = cDvdFst::kDefaultNamePoolSize;
std::size_t gLibraryHeapSize = 1048576;
int gBindCount = 16;
// Goes to the library's setup and is also the block count of gPool, so it caps the pooled reads
// alive at once, those waiting for a retry included. StartRead returns 0 when the blocks run out.
int gLoaderCount = 192;
int gLocalization = 0;
int (*gLanguage)() = nullptr;
int gReadSpeedEmulation = 0;
std::atomic<int> gLockstepReads{0};
// How long a lockstep server step waits for the library's reads.
constexpr int kLockstepWaitMs = 10000;
int gReadStatistics = 0;
int (*gStatisticsBucket)(const char*, std::uint32_t) = nullptr;
void (*gRecentCallback)(const char*) = nullptr;
// Copied to gContext.runtime by the next FileSystemStartup; a library already running is not
// affected.
cArchiveRuntime* gNextRuntime = nullptr;

constexpr int kLibraryMaxPath = 256;
// Read-speed emulation: a read lasts at least size / 6815 + 240 ms.
constexpr std::uint32_t kEmulatedBytesPerMs = 6815;
// A 1048576-byte read lasts at least 1048576 / 6815 + 240 = 153 + 240 = 393 ms. The size is the
// one handed to Arm, not the exact file size.
constexpr std::uint32_t kEmulatedLatencyMs = 240;
constexpr int kRecentNames = 256;
constexpr std::size_t kRecentNameSize = 40;
constexpr int kRecentShowFrames = 60;
constexpr int kFailedIdsKept = 256;

cFileSystemContext gContext;

// A loader that is kIdle holds no library loader. That covers both one waiting for its retry and
// one whose failure is final; the retry count tells them apart.
enum eLoaderState : int {
    kIdle = 0,
    kQueued = 1,
    kReading = 2,
    kComplete = 3,
    kStopping = 4,
    kStopped = 5,
    kFailed = 6,
};

enum eLoaderFlags : std::uint32_t {
    // Set by CancelRead; keeps a later failure from starting a retry or being recorded in
    // gFailedIds.
    kCancelled = 1,
    kPermanent = 2, // retrying cannot help: the read ends as failed
    kLinked = 4,    // in the active list
};

// One read. Arm fills the fields of the current attempt, while the request fields keep what the
// caller asked for, so that Pump can arm again from scratch after a failure. New loaders start
// zeroed, so zero has to stay a valid idle value for each field.
struct cFileLoader {
    int state;
    ArchiveBinder* source;
    CriFsLoaderHn loader;
    // Name after localisation; it can differ from requestName and is resolved again on each retry.
    char path[kFileNameSize];
    std::uint32_t minDuration;
    std::uint32_t startTime;
    void* buffer;
    std::uint32_t size;
    int priority;
    cFileLoader* prev;
    cFileLoader* next;
    char requestName[kFileNameSize];
    void* requestBuffer;
    std::uint32_t requestSize;
    int readId;
    // Pumps left before the next attempt; 0 when no retry is pending.
    int retry;
    std::uint32_t flags;
    int requestPriority;
    std::uint32_t expected; // exact size of the source file
};

struct cReadStatistics {
    std::uint64_t bytes;
    std::uint64_t milliseconds;
};

cHeapFixed gPool;
bool gPoolCreated = false;
std::uint32_t gNextId = 1;
cFileLoader* gActiveHead = nullptr;
cFileLoader* gActiveTail = nullptr;
// The one loader allowed to read while emulation or statistics are on. Unlink clears it, which
// lets the next loader through.
cFileLoader* gGateHolder = nullptr;
char gRecent[kRecentNames][kRecentNameSize];
int gRecentIndex = 0;
int gRecentCountdown = 0;
cReadStatistics gStatistics[kReadStatisticsBuckets];
int gFailedIds[kFailedIdsKept];
int gFailedIndex = 0;

// Only Pump tells the two failures apart, to choose between another wait and giving up. StartRead
// and ReadSync refuse the read on either.
enum eArm { kArmed, kArmTransient, kArmPermanent };

// Copies the whole name or nothing: a 64-byte dst takes at most 63 characters. A null name fails
// without a message.
bool CopyName(char* dst, std::size_t dstSize, const char* name)
{
    const std::size_t length = name != nullptr ? std::strlen(name) : 0;
    if (name == nullptr || dst == nullptr || length >= dstSize) {
        if (name != nullptr)
            HwDebugPrint("FileSystem: name %s is longer than %zu characters", name, dstSize - 1);
        return false;
    }
    std::memcpy(dst, name, length + 1);
    return true;
}

// Works in 64 bits so that sizes near 4 GiB do not wrap. 0 stays 0, 1 gives 4096, 4096 stays 4096
// and 4097 gives 8192.
std::uint64_t RoundUp(std::uint64_t size)
{
    return (size + kFileSizeUnit - 1) / kFileSizeUnit * kFileSizeUnit;
}

// Values outside -2 to 2 become 0 and are not clamped: 5 gives 0, not 2. PassesGate still compares
// the caller's own number, which Arm keeps in the loader.
int LibraryPriority(int priority)
{
    return priority == 1 || priority == 2 || priority == -1 || priority == -2 ? priority : 0;
}

// Skips 0 when the counter wraps, because 0 means "no read" to callers. Past 2147483647 the
// handles turn negative, so test them against 0 and not for being positive.
int NextReadId()
{
    const int id = static_cast<int>(gNextId);
    if (++gNextId == 0)
        gNextId = 1;
    return id;
}

void PushRecent(const char* path)
{
    const char* base = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/')
            base = p + 1;
    }
    // Advancing before writing leaves gRecentIndex on the newest name, where GetRecentFileName
    // reads it.
    gRecentIndex = (gRecentIndex + 1) % kRecentNames;
    // A display line: a long name is cut here, never refused.
    const std::size_t length = std::min(std::strlen(base), kRecentNameSize - 1);
    std::memcpy(gRecent[gRecentIndex], base, length);
    gRecent[gRecentIndex][length] = '\0';
    gRecentCountdown = kRecentShowFrames;
}

void Link(cFileLoader* ld)
{
    ld->prev = gActiveTail;
    ld->next = nullptr;
    (gActiveTail != nullptr ? gActiveTail->next : gActiveHead) = ld;
    gActiveTail = ld;
    ld->flags |= kLinked;
}

void Unlink(cFileLoader* ld)
{
    // Comes before the kLinked test because the loader of ReadSync is outside the list and can
    // still hold the gate.
    if (gGateHolder == ld)
        gGateHolder = nullptr;
    if (!(ld->flags & kLinked))
        return;
    (ld->prev != nullptr ? ld->prev->next : gActiveHead) = ld->next;
    (ld->next != nullptr ? ld->next->prev : gActiveTail) = ld->prev;
    ld->prev = ld->next = nullptr;
    ld->flags &= ~kLinked;
}

// With emulation or statistics on, reads run one at a time, highest priority first.
bool PassesGate(cFileLoader* ld)
{
    if (!gReadSpeedEmulation && !gReadStatistics)
        return true;
    // A holder keeps the gate until Unlink, even if a loader with a higher priority is queued
    // meanwhile.
    if (gGateHolder != nullptr && gGateHolder != ld)
        return false;
    // Only a strictly higher number blocks, so among equals the first one stepped wins.
    for (const cFileLoader* other = gActiveHead; other != nullptr; other = other->next) {
        if (other->priority > ld->priority)
            return false;
    }
    gGateHolder = ld;
    return true;
}

// Destroys the library loader if there is one and returns to kIdle. Calling it twice does no harm,
// but the runtime must still be running while a loader is held.
void ReleaseLibraryLoader(cFileLoader* ld)
{
    if (ld->loader != nullptr)
        gContext.Runtime().DestroyLoader(ld->loader);
    ld->loader = nullptr;
    ld->state = kIdle;
}

// The ring keeps the last 256 failed ids; a further failure overwrites the oldest, after which
// IsReadFailed no longer knows that handle.
void RecordFailure(int readId)
{
    gFailedIndex = (gFailedIndex + 1) % kFailedIdsKept;
    gFailedIds[gFailedIndex] = readId;
}

// Finds the source of name and prepares a library loader for it (state 1).
eArm Arm(cFileLoader* ld, const char* name, void* buffer, std::uint32_t size, int priority)
{
    // A loader still held would be lost by the assignment below, so SettleFailure releases it
    // before a retry gets here.
    if (ld->loader != nullptr)
        return kArmTransient;
    if (!ResolveLocalizedName(ld->path, sizeof ld->path, name))
        return kArmPermanent;
    ld->source = FindArchiveSlotFor(ld->path);
    std::uint32_t exact = 0;
    // An empty file counts as not found, as it does in GetFileSize.
    if (ld->source == nullptr || !ld->source->GetSize(ld->path, &exact) || exact == 0) {
        HwDebugPrint("FileSystem: %s not found", ld->path);
        return kArmPermanent;
    }
    // The buffer has to hold the rounded size: a 5000-byte file needs 8192 bytes, and a buffer of
    // exactly 5000 is refused.
    if (RoundUp(exact) > size) {
        HwDebugPrint("FileSystem: %s (%u bytes) does not fit %u bytes", ld->path, exact, size);
        return kArmPermanent;
    }
    // Running out of library loaders may pass, so this is the failure that makes a retry wait
    // again and not end.
    ld->loader = gContext.Runtime().CreateLoader(LibraryPriority(priority));
    if (ld->loader == nullptr)
        return kArmTransient;
    ld->buffer = buffer;
    ld->size = size;
    ld->expected = exact;
    ld->priority = priority;
    ld->minDuration = size / kEmulatedBytesPerMs + kEmulatedLatencyMs;
    // Linked only once nothing can fail any more, so the failing returns above have no list entry
    // to undo.
    Link(ld);
    ld->state = kQueued;
    return kArmed;
}

// A loose file removed after the table was built will not come back by retrying.
bool LooseFileGone(const cFileLoader* ld)
{
    char diskPath[kLibraryMaxPath];
    if (ld->source->GetKind() != ArchiveBinder::kLooseFolder ||
        !gContext.fst.GetDiskPath(ld->path, diskPath, sizeof diskPath))
        return false;
    char full[cFileSystemContext::kDataPathSize + kLibraryMaxPath];
    std::snprintf(full, sizeof full, "%s%s", gContext.dataPath, diskPath);
    struct stat st;
    // errno is meaningful only after stat has failed. Errors other than a missing file leave the
    // retry possible.
    return stat(full, &st) != 0 && errno == ENOENT;
}

// Unlinking here opens the gate to other loaders during the retry wait. The library loader stays
// held until SettleFailure or ReadSync releases it.
void Fail(cFileLoader* ld, bool permanent)
{
    FileReadErrorHook(0);
    Unlink(ld);
    if (permanent)
        ld->flags |= kPermanent;
    ld->state = kFailed;
}

// In lockstep: the read just started (or any still running) ends before the
// loader looks at it, so it takes the same steps on every run.
void WaitInLockstep()
{
    if (gLockstepReads.load(std::memory_order_relaxed) != 0 && gContext.libraryStarted &&
        !gContext.Runtime().WaitIdle(kLockstepWaitMs))
        HwDebugPrint("FileSystem: the library's reads still run after %d ms: the frame goes on", kLockstepWaitMs);
}

// One handler of the loader's state; true when it made progress.
bool StepOnce(cFileLoader* ld)
{
    cArchiveRuntime& rt = gContext.Runtime();
    switch (ld->state) {
    case kQueued: {
        // A loader held back here stays queued and asks again at its next step.
        if (!PassesGate(ld))
            return false;
        const char* path = ld->path;
        char diskPath[kLibraryMaxPath];
        if (ld->source->GetKind() == ArchiveBinder::kLooseFolder) {
            // The loose file is opened by its name on disk, whatever case the game used.
            if (!gContext.fst.GetDiskPath(ld->path, diskPath, sizeof diskPath)) {
                Fail(ld, true);
                return true;
            }
            path = diskPath;
        }
        // A refused start is retried unless the loose file has vanished from disk.
        if (!rt.StartLoad(ld->loader, ld->source->GetBinder(), path, ld->size, ld->buffer)) {
            HwDebugPrint("FileSystem: read of %s refused", ld->path);
            Fail(ld, LooseFileGone(ld));
            return true;
        }
        PushRecent(ld->path);
        ld->startTime = Platform::GetMilliseconds();
        ld->state = kReading;
        // Returning true makes Step go straight on to kReading, so after this wait a finished read
        // can complete within the same pump.
        WaitInLockstep();
        return true;
    }
    case kReading: {
        if (gReadSpeedEmulation) {
            // Repeated on each step to keep the name on display for as long as the emulated read
            // lasts.
            PushRecent(ld->path);
            if (Platform::GetMilliseconds() - ld->startTime < ld->minDuration)
                return false;
        }
        const int status = rt.GetLoadStatus(ld->loader);
        if (status == cArchiveRuntime::kLoading)
            return false;
        if (status == cArchiveRuntime::kComplete) {
            const std::int64_t loaded = rt.GetLoadedSize(ld->loader);
            // The library reported success, but the buffer would hold only part of the file. The
            // failure is permanent because the source itself is shorter than its recorded size.
            if (loaded < static_cast<std::int64_t>(ld->expected)) {
                HwDebugPrint("FileSystem: %s gave %lld of %u bytes", ld->path, static_cast<long long>(loaded),
                             ld->expected);
                Fail(ld, true);
                return true;
            }
            if (gReadStatistics && gStatisticsBucket != nullptr) {
                const int bucket = gStatisticsBucket(ld->path, ld->size);
                // The callback can leave a read out of the statistics by returning a number
                // outside 0 to 7.
                if (bucket >= 0 && bucket < kReadStatisticsBuckets) {
                    gStatistics[bucket].bytes += ld->size;
                    // The time runs until a step notices the end, so it includes the wait for the
                    // next pump. The bytes are the requested size, not the exact one.
                    gStatistics[bucket].milliseconds += Platform::GetMilliseconds() - ld->startTime;
                }
            }
            Unlink(ld);
            ld->state = kComplete;
            return true;
        }
        // The library's verdict is asked for only on kError. Any other status that is neither
        // loading nor complete is retried, unless the loose file is gone.
        const bool permanent =
            (status == cArchiveRuntime::kError && rt.IsPermanentFailure(ld->loader)) || LooseFileGone(ld);
        HwDebugPrint("FileSystem: read of %s failed%s", ld->path, permanent ? "" : "; retrying");
        Fail(ld, permanent);
        return true;
    }
    case kStopping: {
        const int status = rt.GetLoadStatus(ld->loader);
        if (status == cArchiveRuntime::kLoading)
            return false;
        // A read can complete before the stop reaches it; that counts as stopped too, since the
        // caller has given it up.
        ld->state = status == cArchiveRuntime::kStop || status == cArchiveRuntime::kComplete ? kStopped : kFailed;
        return true;
    }
    default:
        return false;
    }
}

// Runs handlers until one has to wait or the state has none, so a loader can pass through several
// states in one pump.
void Step(cFileLoader* ld)
{
    while (StepOnce(ld)) {
    }
}

// After a step: a failed loader lets go of its library loader and, unless it
// was cancelled or cannot succeed, waits kReadRetryFrames pumps.
void SettleFailure(cFileLoader* ld)
{
    // Runs after each step or failed re-arm and turns kFailed into kIdle, with retry set only when
    // another attempt is due. IsDone relies on this: idle with no retry pending means finished.
    if (ld->state != kFailed)
        return;
    ReleaseLibraryLoader(ld);
    if (!(ld->flags & (kCancelled | kPermanent)))
        ld->retry = kReadRetryFrames;
}

bool IsDone(const cFileLoader* ld)
{
    return ld->retry == 0 && ld->state != kQueued && ld->state != kReading && ld->state != kStopping &&
           ld->state != kFailed;
}

// Unlink and the release do nothing for a loader that has already gone through them. A cancelled
// read is not recorded, so IsReadFailed answers 0 for it.
void FreeLoader(cFileLoader* ld)
{
    Unlink(ld);
    ReleaseLibraryLoader(ld);
    if ((ld->flags & kPermanent) && !(ld->flags & kCancelled))
        RecordFailure(ld->readId);
    gPool.Deallocate(ld);
}

// Loader pump for one pooled loader: counts down a pending retry (re-arming
// it from the request copy when it expires), else steps its state machine;
// a loader that is done leaves the pool and its handle stops being busy.
void Pump(cFileLoader* ld)
{
    // With retry at 60, the 60th pump arms the read again and the pump after that takes its first
    // step.
    if (ld->retry > 0) {
        if (--ld->retry != 0)
            return;
        const eArm armed = Arm(ld, ld->requestName, ld->requestBuffer, ld->requestSize, ld->requestPriority);
        if (armed == kArmTransient)
            ld->retry = kReadRetryFrames;
        // A re-armed loader starts stepping at the next pump, and a transient failure has just set
        // a new wait. Only a permanent one goes on, to be settled and freed below.
        if (armed != kArmPermanent)
            return;
        Fail(ld, true);
    } else {
        Step(ld);
    }
    SettleFailure(ld);
    if (IsDone(ld))
        FreeLoader(ld);
}

// Walks the used blocks, so the cost grows with the reads in flight. Handle 0 is refused because a
// loader not yet given its id holds 0.
cFileLoader* FindLoader(int handle)
{
    if (!gPoolCreated || handle == 0)
        return nullptr;
    for (void* b = gPool.NextUsedBlock(nullptr); b != nullptr; b = gPool.NextUsedBlock(b)) {
        cFileLoader* ld = static_cast<cFileLoader*>(b);
        if (ld->readId == handle)
            return ld;
    }
    return nullptr;
}

// Takes a pool block, arms it and returns its readId. The buffer must stay valid until IsReadBusy
// turns 0, since the library writes into it across frames.
int StartRead(const char* name, void* buffer, std::uint32_t size, int priority)
{
    if (!gPoolCreated || name == nullptr || buffer == nullptr)
        return 0;
    char request[kFileNameSize];
    if (!CopyName(request, sizeof request, name))
        return 0;
    void* block = gPool.AllocBlock();
    if (block == nullptr) {
        HwDebugPrint("FileSystem: no free loader for %s", name);
        return 0;
    }
    cFileLoader* ld = static_cast<cFileLoader*>(block);
    std::memset(ld, 0, sizeof *ld);
    // A first attempt that cannot be armed is refused at once, even for a transient reason;
    // retries begin only after a handle has been given out.
    if (Arm(ld, request, buffer, size, priority) != kArmed) {
        ReleaseLibraryLoader(ld);
        gPool.Deallocate(ld);
        return 0;
    }
    // The name as asked for, before localisation, so that a retry picks the localised or plain
    // file afresh.
    std::memcpy(ld->requestName, request, sizeof request);
    ld->requestBuffer = buffer;
    ld->requestSize = size;
    ld->requestPriority = priority;
    ld->readId = NextReadId();
    return ld->readId;
}

// Allocates the rounded size, which is what Arm demands of the buffer. outSize therefore reports
// 8192 for a 5000-byte file.
void* AllocFor(const char* name, std::uint32_t* outSize, cHeap* heap, std::size_t alignment)
{
    const std::uint32_t size = GetFileSize(name);
    *outSize = size;
    if (size == 0 || heap == nullptr)
        return nullptr;
    void* data = heap->Alloc(size, alignment, kAllocPage);
    if (data == nullptr)
        HwDebugPrint("FileSystem: no memory for %s (%u bytes)", name, size);
    return data;
}

// Clears both outputs first, so that on failure the caller sees a null pointer and size 0.
bool BeginAlloc(void** outData, std::uint32_t* outSize, const char* name, cHeap* heap, std::size_t alignment)
{
    *outData = nullptr;
    if (outSize != nullptr)
        *outSize = 0;
    std::uint32_t size = 0;
    void* data = AllocFor(name, &size, heap, alignment);
    if (data == nullptr)
        return false;
    *outData = data;
    if (outSize != nullptr)
        *outSize = size;
    return true;
}

void UndoAlloc(void** outData, std::uint32_t* outSize)
{
    Free(*outData);
    *outData = nullptr;
    if (outSize != nullptr)
        *outSize = 0;
}

// The rounded size of name (also to outSize), or 0 when it is missing or does not fit.
std::uint32_t SizeThatFits(std::uint32_t* outSize, std::uint32_t bufferSize, const char* name)
{
    // outSize is set even when the file does not fit, so a caller that gets 0 can still learn the
    // size it needs.
    const std::uint32_t size = GetFileSize(name);
    if (outSize != nullptr)
        *outSize = size;
    return size <= bufferSize ? size : 0;
}

// The order matters: IsReadFailed answers 0 while a read is busy, so asking before WaitRead
// returned would look like success.
int WaitFor(int handle)
{
    if (handle == 0)
        return 0;
    WaitRead(handle);
    return IsReadFailed(handle) ? 0 : 1;
}

// Runs one read to its end on the calling thread.
int ReadSync(const char* name, void* buffer, std::uint32_t size, int priority)
{
    // Needs the library but not the pool, so it works when all pooled loaders are taken. There are
    // no retries: a failure that might pass ends the read as well.
    if (!gContext.libraryStarted || name == nullptr || buffer == nullptr)
        return 0;
    cFileLoader ld = {};
    if (Arm(&ld, name, buffer, size, priority) != kArmed) {
        ReleaseLibraryLoader(&ld);
        return 0;
    }
    // Arm has linked this stack object into the active list; left there, the list would point at
    // dead memory after the return.
    Unlink(&ld); // outside the pool and its active list
    for (;;) {
        Step(&ld);
        if (ld.state == kComplete || ld.state == kFailed || ld.state == kStopped)
            break;
        // The caller blocks here, so the library's server step has to be run from this loop for
        // the read to advance.
        gContext.Runtime().RunServer();
        Platform::SleepMilliseconds(1);
    }
    const int ok = ld.state == kComplete ? 1 : 0;
    ReleaseLibraryLoader(&ld);
    return ok;
}

} // namespace

cFileSystemContext& FileSystemContext()
{
    return gContext;
}

int SetDataPath(const char* path)
{
    return CopyName(gContext.dataPath, sizeof gContext.dataPath, path) ? 1 : 0;
}

const char* GetDataPath()
{
    return gContext.dataPath;
}

int ChangeDataPath(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return 0;
    // Built in a local buffer, so a failure leaves the current data path unchanged and the caller
    // may pass gContext.dataPath itself, as FileSystemStartup does.
    char absolute[cFileSystemContext::kDataPathSize];
    std::size_t used = 0;
    // A path without a leading slash or backslash is put behind the working folder: "data" in
    // /game becomes "/game/data/".
    if (path[0] != '/' && path[0] != '\\') {
        if (getcwd(absolute, sizeof absolute) == nullptr)
            return 0;
        used = std::strlen(absolute);
        if (used + 1 < sizeof absolute && absolute[used - 1] != '/')
            absolute[used++] = '/';
    }
    for (const char* p = path; *p != '\0'; ++p) {
        // Keeps two bytes free for the closing slash and the terminator added after the loop.
        if (used + 2 >= sizeof absolute) {
            HwDebugPrint("FileSystem: data path %s is too long", path);
            return 0;
        }
        absolute[used++] = *p == '\\' ? '/' : *p;
    }
    if (absolute[used - 1] != '/')
        absolute[used++] = '/';
    absolute[used] = '\0';
    // Changes the working folder of the whole process, so later relative paths start from the data
    // folder.
    if (chdir(absolute) != 0) {
        HwDebugPrint("FileSystem: cannot enter the data path %s", absolute);
        return 0;
    }
    std::memcpy(gContext.dataPath, absolute, used + 1);
    return 1;
}

void SetDirNodeLimit(int count)
{
    gDirNodeLimit = count;
}

void SetFileItemLimit(int count)
{
    gFileItemLimit = count;
}

void SetNamePoolSize(std::size_t bytes)
{
    gNamePoolSize = bytes;
}

void SetLibraryHeapSize(std::size_t bytes)
{
    gLibraryHeapSize = bytes;
}

void SetBindCount(int count)
{
    gBindCount = count;
}

void SetLoaderCount(int count)
{
    gLoaderCount = count;
}

void SetLocalization(int on)
{
    gLocalization = on;
    // Makes GetFileSourcesStamp change, since a name may now resolve to another file.
    gContext.NoteSourcesChanged();
}

void SetLanguageSource(int (*language)())
{
    gLanguage = language;
    gContext.NoteSourcesChanged();
}

void SetReadSpeedEmulation(int on)
{
    gReadSpeedEmulation = on;
}

void SetLockstepReads(int on)
{
    gLockstepReads.store(on != 0 ? 1 : 0, std::memory_order_relaxed);
}

int GetLockstepReads()
{
    return gLockstepReads.load(std::memory_order_relaxed);
}

void SetReadStatistics(int on)
{
    gReadStatistics = on;
}

void SetReadStatisticsCallback(int (*bucketOf)(const char*, std::uint32_t))
{
    gStatisticsBucket = bucketOf;
}

std::uint64_t GetReadRate(int bucket)
{
    if (bucket < 0 || bucket >= kReadStatisticsBuckets || gStatistics[bucket].milliseconds == 0)
        return 0;
    // Bytes per second: 1048576 bytes in 500 ms give 2097152. The zero-time case has already
    // returned 0 above.
    return gStatistics[bucket].bytes * 1000 / gStatistics[bucket].milliseconds;
}

int GetActiveReadCount()
{
    // Counts used pool blocks, so reads waiting for a retry are included and synchronous ones are
    // not.
    return gPoolCreated ? static_cast<int>(gPool.GetUsedCount()) : 0;
}

void SetRecentFileNameCallback(void (*callback)(const char*))
{
    gRecentCallback = callback;
}

const char* GetRecentFileName()
{
    return gRecent[gRecentIndex];
}

// Meant to be called once per frame: a name is shown for 60 calls after it was pushed, and a newer
// one starts the count again.
void ShowRecentFileName()
{
    if (gRecentCountdown <= 0)
        return;
    if (gRecentCallback != nullptr)
        gRecentCallback(GetRecentFileName());
    --gRecentCountdown;
}

void SetArchiveRuntime(cArchiveRuntime* runtime)
{
    gNextRuntime = runtime;
}

int FileSystemStartup(cHeap* heap)
{
    // Makes a second start begin from nothing. The failing paths below use the same call, which
    // undoes only the parts that exist.
    FileSystemShutdown();
    if (heap == nullptr)
        return 0;
    // A game folder without a data folder starts with no loose files and no
    // archives, as one whose data folder is empty.
    struct stat folder {};
    const bool hasData = stat(gContext.dataPath, &folder) == 0 && S_ISDIR(folder.st_mode);
    if (!hasData)
        HwDebugPrint("FileSystem: no data folder at %s; no game data is available", gContext.dataPath);
    // Turns the data path into an absolute one before the table and the library receive it.
    if (hasData && !ChangeDataPath(gContext.dataPath))
        return 0;
    gContext.heap = heap;
    gContext.runtime = gNextRuntime;
    gContext.fst.SetLimits(gDirNodeLimit, gFileItemLimit, gNamePoolSize);
    if ((hasData && !gContext.fst.Build(gContext.dataPath, heap)) || !gContext.libraryHeap.Create(gLibraryHeapSize, heap)) {
        FileSystemShutdown();
        return 0;
    }
    const cArchiveRuntimeSetup setup = {heap, &gContext.libraryHeap, gContext.dataPath, gBindCount + 1,
                                        gLoaderCount, kLibraryMaxPath};
    if (!gContext.Runtime().Start(setup)) {
        HwDebugPrint("FileSystem: the archive library did not start");
        FileSystemShutdown();
        return 0;
    }
    // Set only after Start succeeded, because FileSystemShutdown takes it as the sign that slots
    // must be released and the runtime ended.
    gContext.libraryStarted = true;
    GetLooseSlot()->MakeLooseFolder();
    if (gLoaderCount <= 0 || !gPool.Create(sizeof(cFileLoader), static_cast<std::size_t>(gLoaderCount),
                                           alignof(cFileLoader), heap)) {
        FileSystemShutdown();
        return 0;
    }
    gPoolCreated = true;
    gNextId = 1;
    gActiveHead = gActiveTail = gGateHolder = nullptr;
    std::memset(gRecent, 0, sizeof gRecent);
    gRecentIndex = gRecentCountdown = 0;
    std::memset(gStatistics, 0, sizeof gStatistics);
    // Handles start again at 1, so ids left from an earlier run would make new reads look failed.
    std::memset(gFailedIds, 0, sizeof gFailedIds);
    gFailedIndex = 0;
    gContext.NoteSourcesChanged();
    return 1;
}

void FileSystemShutdown()
{
    // Shutdown runs in reverse order of start: library loaders go back while the runtime still
    // runs, then the slots, then the runtime, and last the heap the library was given. Reads in
    // progress are dropped, and their handles are no longer busy.
    if (gPoolCreated) {
        for (void* b = gPool.NextUsedBlock(nullptr); b != nullptr; b = gPool.NextUsedBlock(b))
            ReleaseLibraryLoader(static_cast<cFileLoader*>(b));
        gPool.Destroy();
        gPoolCreated = false;
    }
    gActiveHead = gActiveTail = gGateHolder = nullptr;
    if (gContext.libraryStarted) {
        ReleaseAllSlots();
        gContext.Runtime().End();
        gContext.libraryStarted = false;
    }
    if (gContext.libraryHeap.IsCreated())
        gContext.libraryHeap.Destroy();
    gContext.fst.Destroy();
    gContext.heap = nullptr;
    gContext.NoteSourcesChanged();
}

// The file-system pump, once per frame on the main thread. In: the pool's
// loaders in pool order, the library's state. Each loader is counted down or
// stepped (queued -> reading -> complete, stopping -> stopped, failures to a
// retry in kReadRetryFrames pumps or, when permanent, to failed); finished
// loaders leave the pool. Then the library's server step runs.
void FileSystemServer()
{
    // Lets reads started by the previous server step finish before any loader looks at its status.
    WaitInLockstep();
    if (gPoolCreated) {
        void* b = gPool.NextUsedBlock(nullptr);
        while (b != nullptr) {
            // Fetched before Pump, which may return the current block to the pool.
            void* next = gPool.NextUsedBlock(b);
            Pump(static_cast<cFileLoader*>(b));
            b = next;
        }
    }
    if (gContext.libraryStarted)
        gContext.Runtime().RunServer();
}

namespace {

// Indexed by the language number; row 0 has no suffix.
const char* const kLanguageSuffixes[] = {nullptr, "_us", "_en", "_gr", "_fr", "_sp", "_it"};
constexpr int kLanguageBits = 3;
// GetFileSourcesStamp packs the row into the low 3 bits, which hold 0 to 7. A table of more than 8
// rows would spill into the change count.
static_assert(std::size(kLanguageSuffixes) <= (1u << kLanguageBits));

// The suffix table's row of the localised names now: 0 for none.
int SuffixRow()
{
    // Asks the language source on each call, so a new language shows without anyone announcing it.
    // Numbers outside 1 to 6 fall back to row 0.
    const int language = gLocalization && gLanguage != nullptr ? gLanguage() : 0;
    return language > 0 && language < static_cast<int>(std::size(kLanguageSuffixes)) ? language : 0;
}

} // namespace

std::uint32_t GetFileSourcesStamp()
{
    const std::uint32_t changes = gContext.sourcesChanged.load(std::memory_order_acquire);
    // With 5 changes and row 2 the stamp is 5 * 8 + 2 = 42; switching to row 3 gives 43.
    return (changes << kLanguageBits) | static_cast<std::uint32_t>(SuffixRow());
}

int LocalizeFileName(char* dst, std::size_t dstSize, const char* name)
{
    const char* suffix = kLanguageSuffixes[SuffixRow()];
    if (suffix == nullptr || name == nullptr)
        return CopyName(dst, dstSize, name) ? 1 : 0;
    const std::size_t length = std::strlen(name);
    std::size_t dot = length;
    // Looks for the last dot of the file name only, stopping at a separator. In row 1
    // "ui\title.dat" becomes "ui\title_us.dat", while "v1.0\title" has no dot in its last part and
    // becomes "v1.0\title_us".
    for (std::size_t i = length; i-- > 0 && name[i] != '\\' && name[i] != '/';) {
        if (name[i] == '.') {
            dot = i;
            break;
        }
    }
    const int n = std::snprintf(dst, dstSize, "%.*s%s%s", static_cast<int>(dot), name, suffix, name + dot);
    if (n < 0 || static_cast<std::size_t>(n) >= dstSize) {
        HwDebugPrint("FileSystem: localised name of %s does not fit", name);
        if (dstSize != 0)
            dst[0] = '\0';
        return 0;
    }
    return 1;
}

int ResolveLocalizedName(char* dst, std::size_t dstSize, const char* name)
{
    // The localised name is taken only if such a file exists; otherwise dst is overwritten with
    // the plain name. The result of 1 says the name fits, not that the file exists.
    if (gLocalization && LocalizeFileName(dst, dstSize, name) && GetSourceFileSize(dst) != 0)
        return 1;
    return CopyName(dst, dstSize, name) ? 1 : 0;
}

std::uint32_t GetRawFileSize(const char* name)
{
    char path[kFileNameSize];
    if (!CopyName(path, sizeof path, name))
        return 0;
    const std::uint64_t rounded = RoundUp(GetSourceFileSize(path));
    // The largest size that passes is 4294963200; one byte more rounds up to 4294967296, which
    // does not fit 32 bits.
    if (rounded > 0xFFFFFFFFull) {
        HwDebugPrint("FileSystem: %s is too large to read", name);
        return 0;
    }
    return static_cast<std::uint32_t>(rounded);
}

std::uint32_t GetFileSize(const char* name)
{
    char localised[kFileNameSize];
    if (gLocalization && LocalizeFileName(localised, sizeof localised, name)) {
        // Tries the localised file first, in the same order as ResolveLocalizedName, so the size
        // belongs to the file Arm will open.
        const std::uint32_t size = GetRawFileSize(localised);
        if (size != 0)
            return size;
    }
    return GetRawFileSize(name);
}

int FileExists(const char* name)
{
    return GetFileSize(name) != 0 ? 1 : 0;
}

int LoadFileAlloc(void** outData, std::uint32_t* outSize, const char* name, cHeap* heap, std::size_t alignment,
                  int priority)
{
    if (outData == nullptr || !BeginAlloc(outData, outSize, name, heap, alignment))
        return 0;
    // On success the memory belongs to the caller, but it is not filled until the handle stops
    // being busy.
    const int handle = StartRead(name, *outData, GetFileSize(name), priority);
    if (handle == 0)
        UndoAlloc(outData, outSize);
    return handle;
}

int LoadFileAlloc(void** outData, const char* name, cHeap* heap, std::size_t alignment, int priority)
{
    return LoadFileAlloc(outData, nullptr, name, heap, alignment, priority);
}

int ReadFileInto(std::uint32_t* outSize, void* buffer, std::uint32_t bufferSize, const char* name, int priority)
{
    const std::uint32_t size = SizeThatFits(outSize, bufferSize, name);
    // Passes on the file's rounded size and not bufferSize, so a large buffer does not lengthen
    // the emulated time or inflate the statistics.
    return size != 0 ? StartRead(name, buffer, size, priority) : 0;
}

int ReadFileAsync(void* buffer, std::uint32_t bufferSize, const char* name, int priority)
{
    return ReadFileInto(nullptr, buffer, bufferSize, name, priority);
}

int LoadFileAllocWait(void** outData, std::uint32_t* outSize, const char* name, cHeap* heap, std::size_t alignment,
                      int priority)
{
    // On failure the memory is given back and the outputs cleared, so the caller has nothing to
    // free.
    const int ok = WaitFor(LoadFileAlloc(outData, outSize, name, heap, alignment, priority));
    if (!ok && outData != nullptr)
        UndoAlloc(outData, outSize);
    return ok;
}

int LoadFileAllocWait(void** outData, const char* name, cHeap* heap, std::size_t alignment, int priority)
{
    return LoadFileAllocWait(outData, nullptr, name, heap, alignment, priority);
}

int ReadFileIntoWait(std::uint32_t* outSize, void* buffer, std::uint32_t bufferSize, const char* name, int priority)
{
    return WaitFor(ReadFileInto(outSize, buffer, bufferSize, name, priority));
}

int ReadFileIntoWait(void* buffer, std::uint32_t bufferSize, const char* name, int priority)
{
    return ReadFileIntoWait(nullptr, buffer, bufferSize, name, priority);
}

int LoadFileAllocSync(void** outData, std::uint32_t* outSize, const char* name, cHeap* heap, std::size_t alignment,
                      int priority)
{
    if (outData == nullptr || !BeginAlloc(outData, outSize, name, heap, alignment))
        return 0;
    if (!ReadSync(name, *outData, GetFileSize(name), priority)) {
        UndoAlloc(outData, outSize);
        return 0;
    }
    return 1;
}

int LoadFileAllocSync(void** outData, const char* name, cHeap* heap, std::size_t alignment, int priority)
{
    return LoadFileAllocSync(outData, nullptr, name, heap, alignment, priority);
}

int ReadFileIntoSync(std::uint32_t* outSize, void* buffer, std::uint32_t bufferSize, const char* name, int priority)
{
    const std::uint32_t size = SizeThatFits(outSize, bufferSize, name);
    return size != 0 ? ReadSync(name, buffer, size, priority) : 0;
}

int ReadFileIntoSync(void* buffer, std::uint32_t bufferSize, const char* name, int priority)
{
    return ReadFileIntoSync(nullptr, buffer, bufferSize, name, priority);
}

int IsReadBusy(int handle)
{
    return FindLoader(handle) != nullptr ? 1 : 0;
}

void FileReadErrorHook(int) {}

int IsReadFailed(int handle)
{
    if (handle == 0 || IsReadBusy(handle))
        return 0;
    // Unused places hold 0 and cannot match, since handle 0 has already returned.
    for (int id : gFailedIds) {
        if (id == handle)
            return 1;
    }
    return 0;
}

// A handle stops being busy when Pump frees its loader, so FileSystemServer has to keep running
// while this task sleeps.
void WaitRead(int handle)
{
    while (IsReadBusy(handle))
        TaskSleep(1);
}

// Only marks the read; a later pump frees the loader. Keep the buffer until IsReadBusy turns 0,
// because a read in progress may still be writing to it.
void CancelRead(int handle)
{
    cFileLoader* ld = FindLoader(handle);
    if (ld == nullptr)
        return;
    if (ld->state == kQueued) {
        Unlink(ld);
        ld->state = kStopped;
    } else if (ld->state == kReading) {
        gContext.Runtime().StopLoad(ld->loader);
        // Leaves the list now and not when the stop is confirmed, so the gate opens to other
        // loaders at once.
        Unlink(ld);
        ld->state = kStopping;
    }
    ld->flags |= kCancelled;
    // A loader waiting for its retry is idle, so with the count at 0 the next pump finds it done
    // and frees it.
    ld->retry = 0;
}

} // namespace Hw
