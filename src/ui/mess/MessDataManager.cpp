/*
 * Keeps a fixed table of message files, keyed by kind and number and shared by reference count. A
 * request either adds a reference to a live entry or takes a free slot and starts a read; Pump, or
 * the first lookup after the read, parses the file and makes the entry ready. Releasing only
 * lowers the count: later pumps notice zero, run a countdown, unload the entry and then free its
 * slot. Startup must come first, since requests are refused and lookups find nothing before it.
 * The helpers in the unnamed namespace take no lock themselves.
 */
#include "ui/mess/MessDataManager.h"

#include "file/FileManager.h"
#include "file/ObjFileManager.h"
#include "scene/SceneHudCalls.h"
#include "hw/debug/HwDebug.h"
#include "hw/thread/TaskManager.h"
#include "scene/StageFlow.h"
#include "ui/mess/MessFontBanks.h"
#include "ui/mess/MessKindTable.h"

#include <array>
#include <cstring>
#include <mutex>

namespace {

struct cMessCache {
    bool started = false;
    std::array<MessDataEntry, MessDataManager::kEntries> entries;
    // Not recursive: a function that holds it must call the unnamed helpers, not the public
    // functions that lock again.
    std::mutex lock;
    MessDataManager::UnloadHook unloadHook = nullptr;
};

cMessCache gMess;

using cMessLock = std::lock_guard<std::mutex>;

MessDataEntry* FindLiveEntry(int kind, int number)
{
    for (MessDataEntry& e : gMess.entries)
        if (e.IsLive() && e.kind == kind && e.number == number)
            return &e;
    return nullptr;
}

// Cancels a running unload countdown when a new reference arrives. Without it the entry would
// still be unloaded by a later Pump, whatever its count, because Pump tests dying before the
// count.
void Revive(MessDataEntry& e)
{
    if (e.dying) {
        e.ready = true;
        e.dying = false;
    }
}

bool ReadFinished(const MessDataEntry& e)
{
    // Entries made by RegisterData have request 0 and so never count as read here; their file is
    // attached from the start.
    return e.request != 0 && FileManager::IsDone(e.request) != 0;
}

// Find's rule: an unparsed entry whose read has finished is parsed first.
MessDataEntry* FindParsed(int kind, int number)
{
    MessDataEntry* e = FindLiveEntry(kind, number);
    if (e != nullptr && e->parsePending && ReadFinished(*e))
        e->Parse();
    return e;
}

// Picks the path, starts the read and stores the request and heap in the entry. On 0 the caller
// must clear the entry, since the path may already be filled in.
int StartRead(MessDataEntry& e, Hw::cHeap* heap, int flags)
{
    if (BuildMesPath(e.path, sizeof e.path, e.kind, e.number) == 0) {
        HwDebugPrint("[MessDataManager] %d:%x: no message file", e.kind, e.number);
        return 0;
    }
    // The two letters at offset 5 of the path are its language folder; a mismatch means another
    // language's file was found, which is logged but still read.
    const char* wanted = MessLanguageCode(MesPathLanguage(e.kind));
    if (std::strncmp(e.path + 5, wanted, 2) != 0)
        HwDebugPrint("[MessDataManager] %d:%x: none in \"%s\", read %s", e.kind, e.number, wanted, e.path);
    // Reached with null when HeapForKind names no heap, as for kMessDebugLoading.
    if (heap == nullptr)
        heap = ObjFileManager::GetNamedArea(kAreaIdFile);
    e.request = FileManager::Request(MessDataManager::kRequestClass, e.path, heap, kFileRefPlain, flags);
    if (e.request == 0) {
        HwDebugPrint("[MessDataManager] %s: not requested", e.path);
        return 0;
    }
    e.heap = heap;
    return 1;
}

// Needs gMess.lock held. A pair that is already live gains a reference and keeps its first heap
// and flags; the new ones are ignored.
int AddEntry(int kind, int number, Hw::cHeap* heap, int flags)
{
    if (MessDataEntry* e = FindLiveEntry(kind, number)) {
        Revive(*e);
        ++e->refCount;
        return 1;
    }
    MessDataEntry* e = nullptr;
    for (MessDataEntry& slot : gMess.entries)
        if (!slot.inUse) {
            e = &slot;
            break;
        }
    if (e == nullptr) {
        HwDebugPrint("[MessDataManager] all %d entries taken: %d:%x refused", MessDataManager::kEntries, kind, number);
        return 0;
    }
    *e = MessDataEntry{};
    e->kind = kind;
    e->number = number;
    e->refCount = 1;
    if (StartRead(*e, heap, flags) == 0) {
        *e = MessDataEntry{};
        return 0;
    }
    // Set only once the read has started, so a failed start leaves the slot free for the next
    // request.
    e->parsePending = true;
    e->inUse = true;
    return 1;
}

// Outside a running task it returns at once, as there is nothing to put to sleep; the caller's
// pump may then find the read unfinished.
void SleepUntilRead(int kind, int number)
{
    TaskManager* tasks = TaskManager::GetCurrent();
    if (tasks == nullptr || tasks->GetRunningTaskId() == 0)
        return;
    for (;;) {
        {
            // The lock lives only in this inner block. Holding it through TaskSleep would block
            // the other users of the table while this task sleeps.
            cMessLock hold(gMess.lock);
            const MessDataEntry* e = FindLiveEntry(kind, number);
            if (e == nullptr || e->file.IsAttached() || e->request == 0 || ReadFinished(*e))
                return;
        }
        TaskSleep(1);
    }
}

// After a wait: one pump of the entry; its ready flag.
int PumpOnce(int kind, int number)
{
    MessDataEntry* e = FindLiveEntry(kind, number);
    if (e == nullptr)
        return 0;
    e->Pump();
    return e->IsLive() && e->ready ? 1 : 0;
}

} // namespace

// Attaches the read data to the entry. If that fails, it swaps the request for the next language
// folder's file and waits for another parse, so one entry can go through several reads before it
// is ready.
void MessDataEntry::Parse()
{
    std::uint32_t size = 0;
    void* data = request != 0 ? FileManager::GetData(request, &size) : nullptr;
    // Cleared before the outcome is known, so a file that fails is not parsed again on each pump;
    // only a replacement read sets it again.
    parsePending = false;
    if (data == nullptr || !file.Attach(data, size)) {
        HwDebugPrint("[MessDataManager] %s: not a message file", path);
        // The next language folder's file in its place, when one is left.
        if (request == 0 || NextMesFallback(path) == 0)
            return;
        Hw::cHeap* const area = heap;
        FileManager::ReleaseRef(request, kFileRefPlain);
        request = FileManager::Request(MessDataManager::kRequestClass, path, area, kFileRefPlain, 0);
        if (request == 0) {
            HwDebugPrint("[MessDataManager] %s: not requested", path);
            return;
        }
        HwDebugPrint("[MessDataManager] read %s in its place", path);
        parsePending = true;
        return;
    }
    // A second reference, held for as long as the file is attached. Unload gives back both.
    FileManager::AddUser(request);
    ready = true;
}

void MessDataEntry::Unload()
{
    // The hook runs first, while the file is still attached and kind and number still name the
    // entry.
    if (file.IsAttached() && gMess.unloadHook != nullptr)
        gMess.unloadHook(this);
    MessFontBanks::Drop(this);
    if (request != 0) {
        // An attached file holds the reference from Parse besides the one from the request; an
        // unparsed entry has only the latter.
        if (file.IsAttached())
            FileManager::ReleaseRef(request, kFileRefPlain);
        FileManager::ReleaseRef(request, kFileRefPlain);
    }
    file.Clear();
    request = 0;
    kind = -1;
    number = -1;
    ready = false;
    dying = false;
    // The slot stays in use but dead until Purge clears it, so AddEntry cannot take it in between.
    dead = true;
}

void MessDataEntry::Pump()
{
    if (dead)
        return;
    if (request != 0) {
        // The file manager no longer has the data behind an attached file, so the entry goes at
        // once, whatever its reference count.
        if (file.IsAttached() && FileManager::GetData(request) == nullptr) {
            Unload();
            return;
        }
        if (parsePending && ReadFinished(*this))
            Parse();
    }
    // The countdown starts on the pump after the one that set it. With a countdown of 2, the next
    // pump leaves 1 and the one after reaches 0 and unloads.
    if (dying) {
        if (countdown > 0)
            --countdown;
        if (countdown <= 0)
            Unload();
        return;
    }
    if (refCount <= 0) {
        countdown = MessDataManager::kUnloadCountdown;
        ready = false;
        dying = true;
    }
}

namespace MessDataManager {

int Startup()
{
    if (gMess.started)
        return 1;
    for (MessDataEntry& e : gMess.entries)
        e = MessDataEntry{};
    gMess.started = true;
    return 1;
}

void Shutdown()
{
    if (!gMess.started)
        return;
    for (MessDataEntry& e : gMess.entries)
        if (e.IsLive())
            e.Unload();
    Purge();
    gMess.started = false;
}

int IsStarted()
{
    return gMess.started ? 1 : 0;
}

int Request(int kind, int number, Hw::cHeap* heap, int flags)
{
    if (!gMess.started)
        return 0;
    if (heap == nullptr)
        heap = HeapForKind(kind, number);
    cMessLock hold(gMess.lock);
    return AddEntry(kind, number, heap, flags);
}

// Makes an entry from data already in memory, ready at once and with no file request, so Unload
// releases nothing to the file manager for it. If the pair is already live, the data passed in is
// ignored and only the count rises.
int RegisterData(int kind, int number, const void* data, std::size_t size)
{
    if (!gMess.started || data == nullptr)
        return 0;
    cMessLock hold(gMess.lock);
    if (MessDataEntry* e = FindLiveEntry(kind, number)) {
        Revive(*e);
        ++e->refCount;
        return 1;
    }
    for (MessDataEntry& e : gMess.entries) {
        if (e.inUse)
            continue;
        e = MessDataEntry{};
        if (!e.file.Attach(data, size)) {
            HwDebugPrint("[MessDataManager] %d:%x: not a message file", kind, number);
            e = MessDataEntry{};
            return 0;
        }
        e.kind = kind;
        e.number = number;
        e.refCount = 1;
        e.ready = true;
        e.inUse = true;
        return 1;
    }
    HwDebugPrint("[MessDataManager] all %d entries taken: %d:%x refused", kEntries, kind, number);
    return 0;
}

void Release(int kind, int number)
{
    if (!gMess.started)
        return;
    cMessLock hold(gMess.lock);
    if (MessDataEntry* e = FindLiveEntry(kind, number))
        if (e->refCount > 0)
            --e->refCount;
}

int IsReady(int kind, int number)
{
    // Nothing is cached before start-up: ready, so that no caller waits.
    if (!gMess.started)
        return 1;
    cMessLock hold(gMess.lock);
    const MessDataEntry* e = FindLiveEntry(kind, number);
    // An unknown pair counts as ready too, so a wait on a refused request ends. Ready here means
    // read, not parsed: Find and MakeId parse on demand.
    if (e == nullptr || e->file.IsAttached())
        return 1;
    return ReadFinished(*e) ? 1 : 0;
}

MessDataEntry* Find(int kind, int number)
{
    if (!gMess.started)
        return nullptr;
    cMessLock hold(gMess.lock);
    return FindParsed(kind, number);
}

int Exists(int kind, int number)
{
    if (!gMess.started)
        return 0;
    cMessLock hold(gMess.lock);
    return FindLiveEntry(kind, number) != nullptr ? 1 : 0;
}

MessId MakeId(int kind, int number, int n)
{
    if (!gMess.started)
        return kNoMessId;
    cMessLock hold(gMess.lock);
    const MessDataEntry* e = FindParsed(kind, number);
    if (e == nullptr || !e->ready || !e->file.IsAttached() || e->file.IndexBase() < 0)
        return kNoMessId;
    // The id packs kind into the top 4 bits, number into the next 12 and the index into the low
    // 16. Kind 1, number 0x23, index base 100 and n 5 give index 105 (0x69) and the id 0x10230069.
    const std::uint32_t index = static_cast<std::uint32_t>(e->file.IndexBase()) + static_cast<std::uint32_t>(n);
    return static_cast<int>(static_cast<std::uint32_t>(kind) << 28 | (static_cast<std::uint32_t>(number) & 0xFFFu) << 16 |
                            (index & 0xFFFFu));
}

// Returns 1 only if the file is parsed and ready after one pump. After 0 from that pump the
// reference may still be held, for instance while a fallback language file is being read.
int RequestAndWait(int kind, int number, Hw::cHeap* heap, int flags)
{
    if (Request(kind, number, heap, flags) == 0)
        return 0;
    SleepUntilRead(kind, number);
    cMessLock hold(gMess.lock);
    return PumpOnce(kind, number);
}

int Replace(int oldKind, int oldNumber, int kind, int number)
{
    if (!gMess.started)
        return 0;
    // The same pair keeps its reference; neither count nor table is touched.
    if (oldKind == kind && oldNumber == number)
        return 1;
    Hw::cHeap* heap = HeapForKind(kind, number);
    cMessLock hold(gMess.lock);
    // The old reference is dropped before the new file is requested, so it is gone even if that
    // request is refused.
    if (MessDataEntry* e = FindLiveEntry(oldKind, oldNumber))
        if (e->refCount > 0)
            --e->refCount;
    return AddEntry(kind, number, heap, 0);
}

int ReplaceAndWait(int oldKind, int oldNumber, int kind, int number)
{
    if (Replace(oldKind, oldNumber, kind, number) == 0)
        return 0;
    SleepUntilRead(kind, number);
    cMessLock hold(gMess.lock);
    return PumpOnce(kind, number);
}

int RequestSystemFiles()
{
    Hw::cHeap* core = ObjFileManager::GetNamedArea(kAreaCore);
    // Both results are taken before they are tested, so a failure of the first file does not skip
    // the second.
    const int common = RequestAndWait(kMessCommon, 0, core, 0);
    const int resident = RequestAndWait(kMessCore, 0, core, 0);
    return common != 0 && resident != 0 ? 1 : 0;
}

void RequestRoom(int room)
{
    if (MessFileExists(kMessRoom, room))
        Request(kMessRoom, room);
    if (MessFileExists(kMessRoomEvent, room))
        Request(kMessRoomEvent, room);
}

int IsRoomReady(int room)
{
    if (Exists(kMessRoom, room))
        return IsReady(kMessRoom, room);
    if (Exists(kMessRoomEvent, room))
        return IsReady(kMessRoomEvent, room);
    return 1;
}

void ReleaseRoom(int room)
{
    if (!gMess.started)
        return;
    Release(kMessRoom, room);
    Release(kMessRoomEvent, room);
    Purge();
}

void Pump()
{
    if (!gMess.started)
        return;
    // Runs before the entries are pumped, so an entry unloaded in this pump keeps its slot until
    // the next Purge.
    Purge();
    for (MessDataEntry& e : gMess.entries)
        if (e.inUse)
            e.Pump();
}

void Purge()
{
    for (MessDataEntry& e : gMess.entries)
        if (e.inUse && e.dead)
            e = MessDataEntry{};
}

Hw::cHeap* HeapForKind(int kind, int number)
{
    const auto area = [](int a) { return ObjFileManager::GetNamedArea(a); };
    switch (kind) {
    case kMessCommon:
    case kMessCore:
        return area(kAreaCore);
    case kMessRoom:
    case kMessRoomEvent:
        // A room's own heap is preferred; the shared area serves rooms that have none.
        if (Hw::cHeap* slot = StageFlow::GetRoomHeap(number))
            return slot;
        return area(kAreaIdFile);
    case kMessSubScreen:
        return area(SubScreenArea(number, StageFlow::GetAreaRoom()));
    case kMessPause:
        return area(kAreaTemporary);
    case kMessDebugLoading:
        return nullptr;
    default:
        return area(kAreaIdFile);
    }
}

// Chooses the area from the screen number and the current area room: number 0 gives kAreaScroll in
// room 0xA20 but kAreaObject in 0xA10, while number 2 gives kAreaTemporary in every room.
int SubScreenArea(int number, int areaRoom)
{
    switch (number) {
    case 0:
        if (areaRoom == 0xA20 || areaRoom == 0xF00)
            return kAreaScroll;
        return areaRoom == 0xA10 ? kAreaObject : kAreaIdFile;
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 16:
        return kAreaTemporary;
    case 32:
    case 0xF00:
        return areaRoom == 0xF00 ? kAreaObject : kAreaIdFile;
    default:
        return kAreaIdFile;
    }
}

// The hook can run with gMess.lock held, through the pump in RequestAndWait, so it must not call
// functions here that take the lock.
void SetUnloadHook(UnloadHook hook)
{
    gMess.unloadHook = hook;
}

int CountEntries()
{
    int n = 0;
    for (const MessDataEntry& e : gMess.entries)
        n += e.IsLive() ? 1 : 0;
    return n;
}

} // namespace MessDataManager

namespace {

// The scene's message files (scene/SceneHudCalls.h).
[[maybe_unused]] const bool gSceneMessageFiles = [] {
    // Filled in during static initialisation; the returned bool only gives the initialiser a
    // value. Request needs a lambda because a function pointer cannot carry its default arguments.
    cSceneHudCalls& calls = SceneHudCalls();
    calls.requestMessageFile = [](int kind, int number) { return MessDataManager::Request(kind, number); };
    calls.isMessageFileReady = MessDataManager::IsReady;
    calls.releaseMessageFile = MessDataManager::Release;
    return true;
}();

} // namespace
