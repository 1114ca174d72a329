/*
 * Loads whole files through a fixed table of request slots shared by file name. Request finds or
 * fills a slot and counts a user, and Update then steps each active slot through its states: 1
 * sizes and allocates, 2 starts the read, 3 waits for it, 6 is loaded and 7 has ended without
 * data. A read that is no longer wanted leaves through 4 and 5, and a loaded file through 8 and 9.
 * State 0 marks a free slot. Nothing is freed at the moment of release: the counts in the slot
 * change, and the next step acts on them. Startup has to make the table before Request accepts
 * anything.
 */
#include "file/FileManager.h"

#include "file/FileRegistry.h"
#include "file/FileSystem.h"
#include "file/FileSystemContext.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "hw/thread/TaskManager.h"
#include "platform/os/Clock.h"

#include <cstring>

namespace {

// Sizes from 2 GiB on do not fit the signed sizes of the heaps' callers.
constexpr std::uint32_t kMaxFileSize = 0x80000000u;
// Bound on the pumps spent waiting for cancelled reads.
constexpr int kShutdownPumpLimit = 100000;

void NoRange(const void*, std::size_t) {}
void NoCall() {}
int NoQuery()
{
    return 0;
}

// Same order as the fields of cHooks: three range calls, the pump, then the two queries.
constexpr FileManager::cHooks kDefaultHooks = {NoRange, NoRange, NoRange, NoCall, NoQuery, NoQuery};

struct cManager {
    // Null until Startup succeeds and again after Shutdown; Request tests it before touching the
    // table.
    FileRequest* requests = nullptr;
    Hw::cHeap* tableHeap = nullptr;
    std::uint32_t count = 0;
    // Last id handed out; Startup sets it back to 0, so the first request gets id 1.
    int lastId = 0;
    // One bit per party that wants eviction; it runs while at least one bit is set.
    std::uint32_t evictionSwitch = 0;
    // Frames of shortage counted towards the next eviction, not a total: each eviction takes 60
    // off again.
    int evictionCounter = 0;
    // Becomes 1 at the first eviction of a shortage and stays so until ClearEviction.
    int evicted = 0;
    FileManager::cHooks hooks = kDefaultHooks;
};

cManager gManager;

// Lower-cases A-Z into a NUL-padded field; false for null or names that do
// not fit (31 characters at most), which would alias when cut.
bool MakeName(char (&dst)[FileRequest::kNameSize], const char* name)
{
    // The padding matters: lookups compare all 32 bytes with memcmp, so stale bytes after the
    // terminator would make equal names differ.
    std::memset(dst, 0, sizeof dst);
    if (name == nullptr)
        return false;
    const std::size_t n = std::strlen(name);
    if (n >= sizeof dst) {
        HwDebugPrint("[FileManager] name too long (%zu characters): %s\n", n, name);
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const char c = name[i];
        dst[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return true;
}

// States at rest are 0, 6 and 7; in the others the machine still has work to do. The waiting loops
// and IsAreaIdle depend on this split.
bool IsBusyState(int state)
{
    return (state >= 1 && state <= 5) || state == 8 || state == 9;
}

bool IsRegisteredClass(int c)
{
    return c == kFileClassCore || c == kFileClassRoom || c == kFileClassObject;
}

// Cuts everything up to the last backslash, so a request for "room\r100.dat" is registered as
// "r100.dat"; a name without a backslash is used whole.
const char* BaseName(const char* name)
{
    const char* slash = std::strrchr(name, '\\');
    return slash != nullptr ? slash + 1 : name;
}

// A full registry does not fail the load: the slot still becomes loaded and its data stays
// reachable by id or request name.
void Register(FileRequest& r)
{
    if (IsRegisteredClass(r.requestClass) && FileRegistry::Add(r.data, r.size, BaseName(r.name)) == 0)
        HwDebugPrint("[FileManager] %s: registry full, members not findable\n", r.name);
}

// Has to run while the buffer still exists, since the registry entry and the hooks are all given
// its address. Both callers free the data only afterwards.
void Unregister(FileRequest& r)
{
    if (IsRegisteredClass(r.requestClass))
        FileRegistry::Remove(r.data);
    gManager.hooks.releaseGpu(r.data, r.size);
    gManager.hooks.releaseSoundBanks(r.data, r.size);
    gManager.hooks.revalidateEffectBanks(r.data, r.size);
}

// One user or one pin is enough to keep a request, but kDropped overrules both.
bool Unwanted(const FileRequest& r)
{
    return (r.flags & FileRequest::kDropped) != 0 || (r.users <= 0 && r.pins <= 0);
}

void FreeData(FileRequest& r)
{
    if (r.data != nullptr)
        Hw::Free(r.data);
    r.data = nullptr;
}

// Setting state to 0 returns the slot to the table. Name, flags and refs keep their old values,
// which is harmless because lookups skip state 0 and Request clears the slot before using it
// again.
void FreeRequest(FileRequest& r)
{
    FreeData(r);
    r.users = 0;
    r.pins = 0;
    r.id = 0;
    r.state = 0;
    r.countdown = 0;
}

// The flag stays set through the whole countdown between attempts, so a starved request counts as
// waiting on every frame and not only on the frame of the failed allocation.
bool WaitsForMemory(const FileRequest& r)
{
    return r.id != 0 && r.state == 1 && (r.flags & FileRequest::kWaitingForMemory) != 0;
}

// Zero is skipped because callers read it as "no request" and FindEntry refuses it.
int NextId()
{
    int id = gManager.lastId + 1;
    if (id == 0)
        id = 1;
    gManager.lastId = id;
    return id;
}

// States 1 and 2 begin alike: an unwanted request is freed, and a countdown
// is run down a frame at a time. True when the step ends here.
bool FreedOrWaiting(FileRequest& r)
{
    if (Unwanted(r)) {
        FreeRequest(r);
        return true;
    }
    // The frame that brings the countdown to 0 still ends here. With 60 set, the next 60 steps
    // only count down and the 61st tries again.
    if (r.countdown > 0) {
        --r.countdown;
        return true;
    }
    return false;
}

} // namespace

// Size and allocate. Continues (returns true) only once the buffer exists.
static bool StepAllocate(FileRequest& r)
{
    if (FreedOrWaiting(r))
        return false;
    // An evicted request parks in state 1 without asking for memory, otherwise it would take back
    // the space just given up. It goes on once ClearEviction or a pin removes the mark.
    if ((r.flags & FileRequest::kEvicted) != 0)
        return false;
    const std::uint32_t size = Hw::GetFileSize(r.name);
    // Size 0 is treated as a file that cannot be loaded. The largest size accepted is 0x7FFFFFFF.
    if (size == 0 || size >= kMaxFileSize) {
        if (size != 0)
            HwDebugPrint("[FileManager] %s: size %u refused\n", r.name, static_cast<unsigned>(size));
        r.state = 7;
        return false;
    }
    r.size = size;
    const int mode = (r.flags & FileRequest::kFromTop) != 0 ? Hw::kAllocPageTop : Hw::kAllocPage;
    // A request without an area takes the same path as a full area: it is marked as waiting and
    // retried.
    r.data = r.area != nullptr ? r.area->Alloc(size, Hw::kPageAlignment, mode) : nullptr;
    if (r.data != nullptr) {
        r.flags &= ~FileRequest::kWaitingForMemory;
        r.state = 2;
        return true;
    }
    r.flags |= FileRequest::kWaitingForMemory;
    // Tells the area who is short: the event bit needs an event reference and a waiting event or
    // scene, the placed bit a placed reference and the placement flag. TestFlags keeps a bit that
    // is already up from being set again on every retry.
    if (r.area != nullptr) {
        if (r.refs[kFileRefEvent - 1] > 0 && gManager.hooks.eventOrSceneWaiting() != 0 &&
            r.area->TestFlags(kShortageEvent) == 0)
            r.area->SetFlags(kShortageEvent, 1);
        if (gManager.hooks.placementFlag() != 0 && r.refs[kFileRefPlaced - 1] > 0 &&
            r.area->TestFlags(kShortagePlaced) == 0)
            r.area->SetFlags(kShortagePlaced, 1);
    }
    r.countdown = FileManager::kRetryFrames;
    return false;
}

// One state handler; true when the machine continues at once.
static bool StepOnce(FileRequest& r)
{
    switch (r.state) {
    case 1:
        return StepAllocate(r);
    case 2:
        // Until the read starts nobody else writes to the buffer, so an unwanted request can be
        // freed here without a cancel.
        if (FreedOrWaiting(r))
            return false;
        r.readHandle = Hw::ReadFileAsync(r.data, r.size, r.name, r.readPriority);
        // Handle 0 means the read did not start. The buffer is kept, and the same read is tried
        // again after the countdown.
        if (r.readHandle == 0) {
            r.countdown = FileManager::kRetryFrames;
            return false;
        }
        r.state = 3;
        return true;
    case 3:
        // The buffer must not be freed yet, as the read may still be writing to it; states 4 and 5
        // cancel first and wait.
        if (Unwanted(r)) {
            r.state = 4;
            return true;
        }
        if (Hw::IsReadBusy(r.readHandle) != 0)
            return false;
        if (Hw::IsReadFailed(r.readHandle) != 0) {
            // The file API gave up on it: no data will come.
            HwDebugPrint("[FileManager] %s: read failed\n", r.name);
            // The slot stays in state 7 while it has users or pins, so another request for the
            // same name joins the failed slot instead of starting a new read.
            r.readHandle = 0;
            FreeData(r);
            r.failed = 1;
            r.state = 7;
            return false;
        }
        r.readHandle = 0;
        // Registered only once the read has finished, so a search of the registry never meets a
        // half-filled buffer.
        Register(r);
        r.state = 6;
        return true;
    case 4:
        Hw::CancelRead(r.readHandle);
        r.state = 5;
        return true;
    case 5:
        if (Hw::IsReadBusy(r.readHandle) != 0)
            return false;
        r.readHandle = 0;
        // A new user may have joined while the cancel was running. In that case the buffer is kept
        // and the read starts over from state 2.
        if (Unwanted(r)) {
            FreeRequest(r);
            return false;
        }
        r.state = 2;
        return true;
    case 6:
        // kDropped is not tested here: a loaded file leaves on eviction or when both counts are
        // gone.
        if ((r.flags & FileRequest::kEvicted) != 0 || (r.users <= 0 && r.pins <= 0)) {
            r.state = 8;
            return true;
        }
        return false;
    case 7:
        if (r.users <= 0 && r.pins <= 0)
            FreeRequest(r);
        return false;
    case 8:
        r.state = 9;
        return true;
    case 9:
        Unregister(r);
        // Eviction gives up the memory but keeps the slot with its id, users and refs, so the
        // holders' ids stay valid and the file can be loaded again later.
        if ((r.flags & FileRequest::kEvicted) != 0) {
            FreeData(r);
            r.state = 1;
            r.countdown = 0;
            return false;
        }
        if (Unwanted(r)) {
            FreeRequest(r);
            return false;
        }
        Register(r);
        r.state = 6;
        return false;
    default:
        return false;
    }
}

// Several states can pass in one call: a new request may go from 1 through 2 to 3 and stop there
// while its read is busy.
void FileRequest::Step()
{
    while (StepOnce(*this)) {
    }
}

// Inputs: the request's counts and state. Runs the machine as far as it goes,
// then ages a loaded object pack that only placed objects use.
void FileRequest::StepAndAge()
{
    // Done before the step, so that a pin placed since the last frame saves a marked file from
    // being unloaded, or lets an evicted one start loading again.
    if (pins > 0)
        flags &= ~kEvicted;
    Step();
    // refs[0] and refs[1] are the resident and event kinds; one of either, or a pin, resets the
    // age to 0. Leaving state 6 resets it too, so an evicted pack is not picked a second time.
    if (requestClass == kFileClassObject && state == 6 && refs[0] <= 0 && refs[1] <= 0 && pins <= 0 && users > 0)
        ++idleFrames;
    else
        idleFrames = 0;
}

namespace FileManager {

// Null entries are replaced by the do-nothing functions, which lets the rest of the code call
// hooks without testing them. Startup and Shutdown leave the hooks alone.
void SetHooks(const cHooks& hooks)
{
    cHooks h = hooks;
    h.releaseGpu = h.releaseGpu ? h.releaseGpu : NoRange;
    h.releaseSoundBanks = h.releaseSoundBanks ? h.releaseSoundBanks : NoRange;
    h.revalidateEffectBanks = h.revalidateEffectBanks ? h.revalidateEffectBanks : NoRange;
    h.pumpFileSystem = h.pumpFileSystem ? h.pumpFileSystem : NoCall;
    h.eventOrSceneWaiting = h.eventOrSceneWaiting ? h.eventOrSceneWaiting : NoQuery;
    h.placementFlag = h.placementFlag ? h.placementFlag : NoQuery;
    gManager.hooks = h;
}

void ResetHooks()
{
    gManager.hooks = kDefaultHooks;
}

// Returns 0 when a table already exists, when count is not positive or when memory runs out. The
// table comes from the file system context's heap if there is one, else from the default
// allocation.
int Startup(int count)
{
    if (gManager.requests != nullptr || count <= 0)
        return 0;
    Hw::cHeap* heap = Hw::FileSystemContext().heap;
    const std::size_t bytes = sizeof(FileRequest) * static_cast<std::size_t>(count);
    void* table = heap != nullptr ? heap->Alloc(bytes, Hw::kObjectAlignment, Hw::kAllocNormal)
                                  : Hw::DefaultAlloc(bytes, Hw::kObjectAlignment);
    if (table == nullptr) {
        HwDebugPrint("[FileManager] no memory for %d requests\n", count);
        return 0;
    }
    // All zero is the free state of a slot, so no further set-up is needed.
    std::memset(table, 0, bytes);
    gManager.requests = static_cast<FileRequest*>(table);
    gManager.count = static_cast<std::uint32_t>(count);
    gManager.lastId = 0;
    gManager.evictionSwitch = 0;
    gManager.evictionCounter = 0;
    gManager.evicted = 0;
    return 1;
}

void Shutdown()
{
    if (gManager.requests == nullptr)
        return;
    // Reads still in flight write into the buffers: cancel them all and wait
    // for the cancels before anything is freed.
    for (std::uint32_t i = 0; i < gManager.count; ++i) {
        FileRequest& r = gManager.requests[i];
        if (r.id != 0 && r.readHandle != 0)
            Hw::CancelRead(r.readHandle);
    }
    for (std::uint32_t i = 0; i < gManager.count; ++i) {
        FileRequest& r = gManager.requests[i];
        // The limit counts afresh for each request. The server is called directly here, not
        // through the pump hook, because the reads need it to finish.
        for (int n = 0; r.readHandle != 0 && Hw::IsReadBusy(r.readHandle) != 0 && n < kShutdownPumpLimit; ++n) {
            Hw::FileSystemServer();
            if (Hw::IsReadBusy(r.readHandle) != 0)
                Platform::SleepMilliseconds(1);
        }
    }
    for (std::uint32_t i = gManager.count; i-- > 0;) {
        FileRequest& r = gManager.requests[i];
        if (r.id == 0)
            continue;
        // A buffer whose read is still busy is deliberately not freed, as a late write would land
        // in memory given to someone else.
        if (r.data != nullptr && (r.readHandle == 0 || Hw::IsReadBusy(r.readHandle) == 0)) {
            // Only state 6 is registered between steps: 8 and 9 are passed within a single Step
            // call.
            if (r.state == 6)
                Unregister(r);
            FreeData(r);
        } else if (r.data != nullptr) {
            HwDebugPrint("[FileManager] %s: read would not stop; buffer kept\n", r.name);
        }
        std::memset(&r, 0, sizeof r);
    }
    Hw::Free(gManager.requests);
    gManager.requests = nullptr;
    gManager.count = 0;
}

// Eviction comes after the steps, so it judges this frame's states and idle counts; a mark it sets
// takes effect on the next Update.
void Update()
{
    for (std::uint32_t i = 0; i < gManager.count; ++i)
        if (gManager.requests[i].state != 0)
            gManager.requests[i].StepAndAge();
    if (gManager.evictionSwitch != 0)
        RunEviction();
    else
        ClearEviction();
}

void PumpAndUpdate()
{
    gManager.hooks.pumpFileSystem();
    Update();
}

// Joining an existing request only adds to its counts. The class, area and flags given by the
// first caller stand, and those of later callers are ignored.
int Request(int requestClass, const char* name, Hw::cHeap* area, int refKind, int flags)
{
    char key[FileRequest::kNameSize];
    if (gManager.requests == nullptr || !MakeName(key, name))
        return 0;
    FileRequest* found = nullptr;
    FileRequest* freeEntry = nullptr;
    // The first free slot is remembered on the way, but the search goes on, since a match may sit
    // behind it.
    for (std::uint32_t i = 0; i < gManager.count && found == nullptr; ++i) {
        FileRequest& r = gManager.requests[i];
        if (r.state != 0) {
            if (std::memcmp(r.name, key, sizeof key) == 0)
                found = &r;
        } else if (freeEntry == nullptr) {
            freeEntry = &r;
        }
    }
    FileRequest* r = found;
    if (r == nullptr) {
        if (freeEntry == nullptr) {
            HwDebugPrint("[FileManager] %s: request table full\n", key);
            return 0;
        }
        r = freeEntry;
        // Clears what the previous request left behind, such as flags, refs and idle frames,
        // before the new values go in.
        std::memset(r, 0, sizeof *r);
        r->id = NextId();
        r->requestClass = requestClass;
        std::memcpy(r->name, key, sizeof key);
        r->area = area;
        r->readPriority = requestClass == kFileClassLayout ? 1 : 0;
        if ((flags & 1) != 0)
            r->flags |= FileRequest::kFromTop;
        r->state = 1;
    }
    // Kinds outside 1 to 3 count as a user only. The release must name the same kind, or the aging
    // and shortage tests see wrong counts.
    if (refKind >= 1 && refKind <= 3)
        ++r->refs[refKind - 1];
    ++r->users;
    return r->id;
}

// Does not step the machine itself, so Update must be run by someone else while this task sleeps.
// The user count is held even when null comes back.
void* Load(int requestClass, const char* name, Hw::cHeap* area, int refKind, int flags)
{
    const int id = Request(requestClass, name, area, refKind, flags);
    while (id != 0 && IsDone(id) == 0)
        TaskSleep(1);
    return GetData(id);
}

void* LoadPumped(int requestClass, const char* name, Hw::cHeap* area, int refKind, int flags)
{
    const int id = Request(requestClass, name, area, refKind, flags);
    while (id != 0 && IsDone(id) == 0)
        PumpAndUpdate();
    return GetData(id);
}

// Stopping at a memory wait leaves the request active, with its user counted; the caller can keep
// polling the id or release it.
int LoadUnlessStarved(int requestClass, const char* name, Hw::cHeap* area, int refKind, int flags)
{
    const int id = Request(requestClass, name, area, refKind, flags);
    while (id != 0 && IsDone(id) == 0 && IsWaitingForMemory(id) == 0)
        PumpAndUpdate();
    return id;
}

FileRequest* FindEntry(int id)
{
    if (id == 0)
        return nullptr;
    for (std::uint32_t i = 0; i < gManager.count; ++i)
        if (gManager.requests[i].state != 0 && gManager.requests[i].id == id)
            return &gManager.requests[i];
    return nullptr;
}

FileRequest* FindByName(const char* name)
{
    char key[FileRequest::kNameSize];
    if (!MakeName(key, name))
        return nullptr;
    for (std::uint32_t i = 0; i < gManager.count; ++i)
        if (gManager.requests[i].state != 0 && std::memcmp(gManager.requests[i].name, key, sizeof key) == 0)
            return &gManager.requests[i];
    return nullptr;
}

namespace {

// An unknown or already freed request counts as done, which lets a waiting loop end instead of
// spinning on an id that will not return.
int DoneOf(const FileRequest* r)
{
    return r == nullptr || !IsBusyState(r->state) ? 1 : 0;
}
int LoadedOf(const FileRequest* r)
{
    return r != nullptr && r->state == 6 ? 1 : 0;
}
int WaitingOf(const FileRequest* r)
{
    return r != nullptr && WaitsForMemory(*r) ? 1 : 0;
}
void* DataOf(const FileRequest* r, std::uint32_t* outSize)
{
    // The size is known from state 1 on, but it is reported as 0 until the data can be used, so
    // pointer and size agree.
    const bool loaded = LoadedOf(r) != 0;
    if (outSize != nullptr)
        *outSize = loaded ? r->size : 0;
    return loaded ? r->data : nullptr;
}
// Only lowers the counts, with users stopping at 0. The unload follows in the next step, so data
// may remain readable until then, but must not be relied on.
void Release(FileRequest* r, int refKind)
{
    if (r == nullptr)
        return;
    if (refKind >= 1 && refKind <= 3)
        --r->refs[refKind - 1];
    if (r->users > 0)
        --r->users;
}

} // namespace

int IsDone(int id)
{
    return DoneOf(FindEntry(id));
}
int IsLoaded(int id)
{
    return LoadedOf(FindEntry(id));
}
int IsWaitingForMemory(int id)
{
    return WaitingOf(FindEntry(id));
}
// State 7 also covers files refused for their size, not just missing files and failed reads.
int HasFailed(int id)
{
    const FileRequest* r = FindEntry(id);
    return r != nullptr && r->state == 7 ? 1 : 0;
}
void* GetData(int id, std::uint32_t* outSize)
{
    return DataOf(FindEntry(id), outSize);
}
int GetUsers(int id)
{
    const FileRequest* r = FindEntry(id);
    return r != nullptr ? r->users : 0;
}
// Adds no reference kind, so its counterpart is a release with kind 0.
void AddUser(int id)
{
    if (FileRequest* r = FindEntry(id))
        ++r->users;
}
void ReleaseRef(int id, int refKind)
{
    Release(FindEntry(id), refKind);
}
void Pin(int id)
{
    if (FileRequest* r = FindEntry(id))
        ++r->pins;
}
void Unpin(int id)
{
    FileRequest* r = FindEntry(id);
    if (r != nullptr && r->pins > 0)
        --r->pins;
}

void ReleaseByName(const char* name, int refKind)
{
    Release(FindByName(name), refKind);
}
int IsDoneByName(const char* name)
{
    return DoneOf(FindByName(name));
}
int IsLoadedByName(const char* name)
{
    return LoadedOf(FindByName(name));
}
int IsWaitingForMemoryByName(const char* name)
{
    return WaitingOf(FindByName(name));
}
void* GetDataByName(const char* name, std::uint32_t* outSize)
{
    return DataOf(FindByName(name), outSize);
}
int GetUsersByName(const char* name)
{
    const FileRequest* r = FindByName(name);
    return r != nullptr ? r->users : 0;
}
void PinByName(const char* name)
{
    if (FileRequest* r = FindByName(name))
        ++r->pins;
}
void UnpinByName(const char* name)
{
    FileRequest* r = FindByName(name);
    if (r != nullptr && r->pins > 0)
        --r->pins;
}

// Only marks the requests. The following steps free those in states 1 and 2 and cancel running
// reads; IsAreaIdle tells when that is over.
void CancelArea(Hw::cHeap* area)
{
    for (std::uint32_t i = 0; i < gManager.count; ++i) {
        FileRequest& r = gManager.requests[i];
        if (r.state != 0 && r.area == area)
            r.flags |= FileRequest::kDropped;
    }
}

// Loaded and failed requests do not count as busy, so an idle area can still hold file data.
int IsAreaIdle(Hw::cHeap* area)
{
    for (std::uint32_t i = 0; i < gManager.count; ++i) {
        const FileRequest& r = gManager.requests[i];
        if (r.state != 0 && r.area == area && IsBusyState(r.state))
            return 0;
    }
    return 1;
}

// Empties the area before returning, whatever users and pins there were. A loaded file usually
// goes in one step; one marked evicted needs two, as it first falls back to state 1 and is freed
// from there.
void FlushArea(Hw::cHeap* area)
{
    for (std::uint32_t i = 0; i < gManager.count; ++i) {
        FileRequest& r = gManager.requests[i];
        if (r.state == 0 || r.area != area)
            continue;
        r.users = 0;
        r.pins = 0;
        for (int n = 0;; ++n) {
            r.Step();
            if (r.state == 0)
                break;
            if (n >= kShutdownPumpLimit) {
                HwDebugPrint("[FileManager] %s: would not leave its area\n", r.name);
                break;
            }
            Platform::SleepMilliseconds(1);
            gManager.hooks.pumpFileSystem();
        }
    }
}

void EnableEviction(std::uint32_t bits)
{
    gManager.evictionSwitch |= bits;
}

// When the last bit goes, the next Update calls ClearEviction and the evicted files begin to load
// again.
void DisableEviction(std::uint32_t bits)
{
    gManager.evictionSwitch &= ~bits;
}

// Inputs: every request's state and idle frames. After a shortage of 300
// frames the longest-idle object pack is marked evicted, then one more every
// 60 frames while the shortage lasts; when it ends the marks are cleared.
void RunEviction()
{
    bool waiting = false;
    FileRequest* candidate = nullptr;
    int best = 0;
    for (std::uint32_t i = 0; i < gManager.count; ++i) {
        FileRequest& r = gManager.requests[i];
        if (r.state == 0)
            continue;
        waiting = waiting || WaitsForMemory(r);
        // Starting from 0 leaves out requests that are not idle; between equals the lowest slot
        // wins.
        if (r.idleFrames > best) {
            best = r.idleFrames;
            candidate = &r;
        }
    }
    if (!waiting) {
        ClearEviction();
        return;
    }
    // Shortage with nothing to evict puts the count back to 0, so the full 300 frames start over
    // once a candidate appears.
    gManager.evictionCounter = candidate != nullptr ? gManager.evictionCounter + 1 : 0;
    if (gManager.evictionCounter >= kEvictionStartFrames && candidate != nullptr) {
        candidate->flags |= FileRequest::kEvicted;
        // 300 becomes 240, and 60 more frames of shortage bring it to 300 again for the next pack.
        gManager.evictionCounter -= kRetryFrames;
        if (gManager.evicted == 0)
            gManager.evicted = 1;
    }
}

// Taking the mark off is what brings evicted files back: they sit in state 1 and ask for memory on
// their next step.
void ClearEviction()
{
    for (std::uint32_t i = 0; i < gManager.count; ++i)
        if (gManager.requests[i].state != 0)
            gManager.requests[i].flags &= ~FileRequest::kEvicted;
    gManager.evictionCounter = 0;
    gManager.evicted = 0;
}

int GetEvictionCounter()
{
    return gManager.evictionCounter;
}

int GetEvictedFlag()
{
    return gManager.evicted;
}

} // namespace FileManager
