/*
 * Places, requests and tracks object packs, singly or as sets built from the dependency tables. An
 * id is substituted by RemapObjectId and turned into a path, and that path names the request in
 * FileManager, which keeps the load state. The set functions share one walk, ForEachInSet, while
 * PlaceOf picks the heap from the hooks and placement tables. gState holds the hooks, the load
 * areas, the stage choice and the one pending LoadNow. Areas and hooks have to be set before packs
 * are requested, because a pack without an area is refused. LoadNow asks for the main task to be
 * suspended, and CheckPending ends that once the set is ready.
 */
#include "file/ObjFileManager.h"

#include "file/FileManager.h"
#include "file/FileSystem.h"
#include "hw/debug/HwDebug.h"
#include "hw/thread/TaskManager.h"

#include <atomic>
#include <cstring>

namespace {

constexpr std::size_t kPathSize = 32;
constexpr int kNone = -1;
constexpr int kDefaultRecordRooms[] = {0xa80, 0xf1};
// Used in place of a table record in the rooms above: the object area, no room, and no flags, so
// the pack is not allocated from the top.
constexpr cObjLoadRecord kDefaultRecord = {kNone, kAreaObject, -1, 0};

// "pl" ids whose packs go to the player's area.
struct cIdRange {
    int first;
    int last;
};
// Both ends are inclusive, so a single id is written twice: {0x10010, 0x10010} admits 0x10010 but
// neither 0x1000f nor 0x10011.
constexpr cIdRange kPlayerAreaIds[] = {
    {0x10000, 0x10008}, {0x10010, 0x10010}, {0x10012, 0x10012}, {0x10016, 0x10017}, {0x10020, 0x10020},
    {0x10023, 0x10023}, {0x10025, 0x10030}, {0x1004b, 0x1004b}, {0x10060, 0x10064}, {0x10066, 0x1006e},
    {0x10070, 0x10070}, {0x10072, 0x10072}, {0x10074, 0x10075}, {0x10080, 0x10083}, {0x10085, 0x10085},
    {0x10087, 0x10087}, {0x10089, 0x1008a},
};
constexpr int kWeaponPlayerLimit = 0x30100;
constexpr int kWeaponInObjectArea = 0x30030;
constexpr int kWeaponInHiddenArea = 0x30031;

void SleepOnePass()
{
    TaskSleep(1);
}

// Areas and hooks survive Reset; the stage choice and the pending load do not.
struct cState {
    const cObjStageTable* stage = nullptr;
    // The room last given to SelectStageTable, even when no table matched it, so stage may still
    // belong to an earlier room.
    int stageRoom = kNone;
    // The caller's id as given, not the substituted one; kNone means no LoadNow is pending.
    int pendingId = kNone;
    int pendingVariant = kNone;
    Hw::cHeap* areas[kLoadAreaCount] = {};
    ObjFileManager::cHooks hooks = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, SleepOnePass};
};

cState gState;

// The optional packs found absent, each noted once.
constexpr int kAbsentNoteCount = 32;
// Holds substituted ids. Reset empties the list, so a pack that is still absent is printed again
// afterwards.
int gAbsentNoted[kAbsentNoteCount];
int gAbsentNotedCount = 0;

// kNoPack is a resident id, which needs no file and counts as loaded. kNoPath is an id no path can
// be made for, and requests refuse it.
enum ePack { kNoPack, kNoPath, kHasPath };

// The pack path of id as given (callers remap first where they must).
ePack PackOf(int id, char (&path)[kPathSize])
{
    if (IsResidentObjectId(id))
        return kNoPack;
    // path is a reference to an array, so sizeof gives 32 here; with a plain pointer parameter it
    // would give the pointer's size.
    return MakeObjectPackPath(path, sizeof path, id) != 0 ? kHasPath : kNoPath;
}

void PrintObject(const char* what, int id)
{
    char name[8] = "?";
    MakeObjectName(name, sizeof name, id);
    HwDebugPrint("[ObjFileManager] %s: %s (0x%x)\n", name, what, static_cast<unsigned>(id));
}

// What the look-ups last answered for optional packs: a set's readiness,
// release and size ask for each of them every time, and the answer only
// changes with the file sources' stamp or the pack tables. A slot's word is
// the substituted id (high half), then the stamp it was found under, a valid
// bit and the answer; any thread may fill one (a lost race only looks up
// again). Other tables empty every slot.
constexpr int kPresenceSlotBits = 6;
constexpr std::uint64_t kPresenceValid = 2;
constexpr std::uint64_t kPresencePresent = 1;
constexpr std::uint32_t kPresenceStampMask = 0x3FFFFFFFu;
std::atomic<std::uint64_t> gPresence[1 << kPresenceSlotBits];
std::atomic<std::uint32_t> gPresenceTables{0};

// The top 6 bits of the 32-bit product pick one of 64 slots. Ids that share a slot overwrite each
// other, which costs a new look-up but gives no wrong answer, as the word holds the whole id.
std::atomic<std::uint64_t>& PresenceSlot(int id)
{
    return gPresence[(static_cast<std::uint32_t>(id) * 2654435761u) >> (32 - kPresenceSlotBits)];
}

// Id 0x10010 under stamp 5 puts 0x10010 in the high half and 5 * 4 + 2 = 0x16 in the low half, or
// 0x17 when present. The mask drops the stamp's top two bits to make room for the flags.
std::uint64_t PresenceWord(int id, std::uint32_t stamp, bool present)
{
    return (std::uint64_t{static_cast<std::uint32_t>(id)} << 32) |
           (std::uint64_t{stamp & kPresenceStampMask} << 2) | kPresenceValid | (present ? kPresencePresent : 0);
}

// A slot is a complete answer in one word and no other data is published through it, so relaxed
// order is enough.
void ForgetPresence()
{
    for (std::atomic<std::uint64_t>& slot : gPresence)
        slot.store(0, std::memory_order_relaxed);
}

// A resident id counts as present without asking the file system; an id without a path counts as
// absent.
bool LooksUpPresent(int r)
{
    char path[kPathSize];
    const ePack pack = PackOf(r, path);
    return pack == kNoPack || (pack == kHasPath && Hw::FileExists(path) != 0);
}

// An optional pack takes part in its set only while its file exists.
bool IsOptionalPresent(int id)
{
    const int r = RemapObjectId(id);
    const std::uint32_t tables = ObjPackTables::SetCount();
    // Another table count means the kept answers were found under other tables, so they are
    // dropped before the slot is read.
    if (gPresenceTables.load(std::memory_order_acquire) != tables) {
        ForgetPresence();
        gPresenceTables.store(tables, std::memory_order_release);
    }
    // The stamp before the look-up: a change during it leaves a word that
    // no later stamp matches.
    const std::uint32_t stamp = Hw::GetFileSourcesStamp();
    std::atomic<std::uint64_t>& slot = PresenceSlot(r);
    const std::uint64_t kept = slot.load(std::memory_order_relaxed);
    // Setting the present bit on the kept word lets one comparison accept both answers: 0x16 and
    // 0x17 both become 0x17. An empty slot becomes 1, lacks the valid bit and so misses.
    if ((kept | kPresencePresent) == PresenceWord(r, stamp, true))
        return (kept & kPresencePresent) != 0;
    const bool present = LooksUpPresent(r);
    slot.store(PresenceWord(r, stamp, present), std::memory_order_relaxed);
    if (present)
        return true;
    for (int i = 0; i < gAbsentNotedCount; ++i)
        if (gAbsentNoted[i] == r)
            return false;
    // The bound keeps the list within its 32 entries; a later absent id is printed without being
    // remembered.
    if (gAbsentNotedCount < kAbsentNoteCount)
        gAbsentNoted[gAbsentNotedCount++] = r;
    PrintObject("optional pack absent, left out", r);
    return false;
}

enum eSetPart { kRequiredOnly, kWithOptional };

// The own pack, then each dependency of the entry, then (kWithOptional)
// each optional one that exists; stops when f returns false.
template <typename F>
bool ForEachInSet(int id, int variant, F&& f, eSetPart part = kWithOptional)
{
    if (!f(id))
        return false;
    // Only this one entry is used: the dependencies of a dependency are not followed, so the
    // tables must list every pack a set needs.
    const cObjDependency* d = FindObjectDependencies(id, variant);
    if (d == nullptr)
        return true;
    // A 0 ends the list early, so a, b, 0, c yields a and b. f gets the ids as the table holds
    // them and has to substitute them itself.
    for (int i = 0; i < kObjDependencyCount && d->dependencies[i] != 0; ++i)
        if (!f(d->dependencies[i]))
            return false;
    // Testing part first means kRequiredOnly does no presence look-up at all.
    for (int i = 0; part == kWithOptional && i < kObjOptionalDependencyCount && d->optional[i] != 0; ++i)
        if (IsOptionalPresent(d->optional[i]) && !f(d->optional[i]))
            return false;
    return true;
}

// The first match wins, a kNone id ends the table, and a null table counts as empty.
const cObjLoadRecord* FindRecord(const cObjLoadRecord* records, int id)
{
    for (const cObjLoadRecord* r = records; r != nullptr && r->id != kNone; ++r)
        if (r->id == id)
            return r;
    return nullptr;
}

Hw::cHeap* RoomArea(int room)
{
    return room != kNone && gState.hooks.roomArea != nullptr ? gState.hooks.roomArea(room) : nullptr;
}

bool InRanges(int id)
{
    for (const cIdRange& r : kPlayerAreaIds)
        if (id >= r.first && id <= r.last)
            return true;
    return false;
}

// The high half of the id is its kind: 0x40012 has kind 0x4 and goes to the scroll area, as does
// anything below 0x10000. In kind 0x3, 0x30030 goes to the object area, 0x30031 to the hidden one,
// the other ids below 0x30100 to the player's, and those from 0x30100 on to the object area.
int KindArea(int id)
{
    const int kind = id >> 16;
    if (id < 0x10000 || kind == 0x4 || kind == 0x5 || kind == 0xc || kind == 0x10)
        return kAreaScroll;
    if (kind == 0xa || kind == 0xd)
        return kAreaIdFile;
    if (kind == 0x1 && InRanges(id))
        return kAreaPlayer;
    if (kind == 0x3 && id < kWeaponPlayerLimit) {
        if (id == kWeaponInObjectArea)
            return kAreaObject;
        return id == kWeaponInHiddenArea ? kAreaHidden : kAreaPlayer;
    }
    return kAreaObject;
}

struct cPlace {
    Hw::cHeap* area;
    int room;
    int top;
};

// Inputs: the substituted id, the scene, the stage table, the placement
// registry. Output: the area of the pack, the room whose slot holds it, and
// whether it is allocated from the top.
cPlace PlaceOf(int id)
{
    const int r = RemapObjectId(id);
    const cObjPackTables& t = ObjPackTables::Get();
    // The first record found wins, in this order: scene, special table, stage table, default
    // rooms, common table. Changing the order moves packs to other heaps.
    const cObjLoadRecord* rec = gState.hooks.sceneRecord != nullptr ? gState.hooks.sceneRecord(r) : nullptr;
    if (rec == nullptr && gState.hooks.specialTableActive != nullptr && gState.hooks.specialTableActive() != 0)
        rec = FindRecord(t.specialRecords, r);
    if (rec == nullptr) {
        // The stage and common tables are searched by the unmapped id, while the scene hook and
        // the special records take the substituted one.
        const int u = UnmapObjectId(r);
        if (gState.stage != nullptr)
            rec = FindRecord(gState.stage->records, u);
        // This comes before the common table, so in these two rooms the common records are not
        // consulted. With stageRoom at 0xf1, an id without an earlier record goes to the object
        // area.
        for (int room : kDefaultRecordRooms)
            if (rec == nullptr && gState.stageRoom == room)
                rec = &kDefaultRecord;
        if (rec == nullptr)
            rec = FindRecord(t.commonRecords, u);
    }
    if (rec != nullptr) {
        const int top = (rec->flags & kLoadRecordFromTop) != 0 ? 1 : 0;
        // A valid area index takes precedence over the room's heap. With an index out of range,
        // such as -1, the heap is that of the room's slot, which may be null.
        if (rec->area >= 0 && rec->area < kLoadAreaCount)
            return {gState.areas[rec->area], rec->room, top};
        return {RoomArea(rec->room), rec->room, top};
    }
    const int kind = r >> 16;
    int room = kNone;
    // The registry may answer with kNone for the current room. Without a currentRoom hook the room
    // stays kNone and the area null, and the request is then refused.
    if ((kind == 0x4 || kind == 0xc) && gState.hooks.fileRoom != nullptr && gState.hooks.fileRoom(r, &room) != 0) {
        if (room == kNone && gState.hooks.currentRoom != nullptr)
            room = gState.hooks.currentRoom();
        return {RoomArea(room), room, 0};
    }
    return {gState.areas[KindArea(r)], kNone, 0};
}

// The pack of the substituted id into its own area; 1 when taken.
int RequestInPlace(int id, int refKind, bool unlessStarved)
{
    const cPlace p = PlaceOf(id);
    // p.top, 0 or 1, travels as the flags argument of the request.
    return unlessStarved ? ObjFileManager::RequestPackUnlessStarved(id, p.area, refKind, p.top)
                         : ObjFileManager::RequestPack(id, p.area, refKind, p.top);
}

// All or nothing: the first refusal ends the walk, and the packs taken so far are released in
// reverse order with the same refKind. If the third pack is refused, the second and then the first
// are let go. An optional pack that exists but is refused ends the request too.
int RequestSet(int id, int variant, int refKind, bool unlessStarved)
{
    int taken[1 + kObjDependencyCount];
    int count = 0;
    const bool ok = ForEachInSet(id, variant, [&](int x) {
        if (RequestInPlace(x, refKind, unlessStarved) == 0)
            return false;
        taken[count++] = x;
        return true;
    });
    if (ok)
        return 1;
    while (count > 0)
        ObjFileManager::ReleasePack(taken[--count], refKind);
    return 0;
}

FileRequest* RequestOf(int id)
{
    char path[kPathSize];
    return PackOf(RemapObjectId(id), path) == kHasPath ? FileManager::FindByName(path) : nullptr;
}

// Expects an id that is already substituted, unlike RequestOf; GetPackData, FindPack and
// FindLoadedObjectPack pass theirs straight through. The size is cleared first, so it reads 0 for
// an id without a path.
void* DataOf(int id, std::uint32_t* outSize)
{
    char path[kPathSize];
    if (outSize != nullptr)
        *outSize = 0;
    return PackOf(id, path) == kHasPath ? FileManager::GetDataByName(path, outSize) : nullptr;
}

} // namespace

// An entry with variant kNone fits whatever variant is asked for, and the first fit wins: with
// (id, -1) ahead of (id, 2), asking for 2 gives the -1 entry. Asking for kNone finds nothing,
// which reduces a set to its own pack.
const cObjDependency* FindObjectDependencies(int id, int variant)
{
    if (variant == kNone)
        return nullptr;
    const int r = RemapObjectId(id);
    for (const cObjDependency* d = ObjPackTables::Get().dependencies; d != nullptr && d->id != kNone; ++d)
        if (d->id == r && (d->variant == kNone || d->variant == variant))
            return d;
    return nullptr;
}

void* FindLoadedObjectPack(int id)
{
    return DataOf(id, nullptr);
}

namespace ObjFileManager {

void SetHooks(const cHooks& hooks)
{
    gState.hooks = hooks;
    // RequestAndWait calls waitFrame without a null check, so a null one is replaced here.
    // ResetHooks depends on this as well.
    if (gState.hooks.waitFrame == nullptr)
        gState.hooks.waitFrame = SleepOnePass;
}

void ResetHooks()
{
    SetHooks(cHooks{});
}

void SetLoadArea(int area, Hw::cHeap* heap)
{
    if (area >= 0 && area < kLoadAreaCount)
        gState.areas[area] = heap;
}

Hw::cHeap* GetNamedArea(int area)
{
    return area >= 0 && area < kLoadAreaCount ? gState.areas[area] : nullptr;
}

int Init()
{
    Reset();
    return 1;
}

// Requests already made are not released here; their holders still have to do that.
void Reset()
{
    gAbsentNotedCount = 0;
    ForgetPresence();
    gState.stage = nullptr;
    gState.stageRoom = kNone;
    gState.pendingId = kNone;
    gState.pendingVariant = kNone;
}

void SelectStageTable(int room)
{
    gState.stageRoom = room;
    for (const cObjStageTable* s = ObjPackTables::Get().stageTables; s != nullptr && s->room != kNone; ++s)
        if (s->room == room) {
            gState.stage = s;
            return;
        }
}

const cObjStageTable* CurrentStageTable()
{
    return gState.stage;
}

std::uint32_t GetPackSize(int id)
{
    char path[kPathSize];
    return PackOf(RemapObjectId(id), path) == kHasPath ? Hw::GetFileSize(path) : 0;
}

static int RequestPackWith(int id, Hw::cHeap* area, int refKind, int flags, bool unlessStarved)
{
    char path[kPathSize];
    const int r = RemapObjectId(id);
    const ePack pack = PackOf(r, path);
    // A resident id succeeds before the area is looked at, so a null area does not matter for it.
    if (pack == kNoPack)
        return 1;
    if (pack == kNoPath || area == nullptr) {
        PrintObject(pack == kNoPath ? "no pack path" : "no load area", r);
        return 0;
    }
    const int request = unlessStarved ? FileManager::LoadUnlessStarved(kFileClassObject, path, area, refKind, flags)
                                      : FileManager::Request(kFileClassObject, path, area, refKind, flags);
    // The request's number is reduced to 1, so the result cannot serve as a request id.
    return request != 0 ? 1 : 0;
}

int RequestPack(int id, Hw::cHeap* area, int refKind, int flags)
{
    return RequestPackWith(id, area, refKind, flags, false);
}

int RequestPackUnlessStarved(int id, Hw::cHeap* area, int refKind, int flags)
{
    return RequestPackWith(id, area, refKind, flags, true);
}

// Returns 1 even when there was nothing to release, which lets the walk in Release reach the whole
// set.
int ReleasePack(int id, int refKind)
{
    char path[kPathSize];
    if (PackOf(RemapObjectId(id), path) == kHasPath)
        FileManager::ReleaseByName(path, refKind);
    return 1;
}

// Done means there is nothing left to wait for, not that the pack is loaded: an id without a path
// can be done while IsPackLoaded gives 0 for it.
int IsPackDone(int id)
{
    char path[kPathSize];
    const int r = RemapObjectId(id);
    const ePack pack = PackOf(r, path);
    if (pack == kNoPack)
        return 1;
    // A pending layout holds the pack back even when its own file has arrived. Resident ids have
    // already returned and skip this check.
    if (gState.hooks.layoutPending != nullptr && gState.hooks.layoutPending(r) != 0)
        return 0;
    return pack == kNoPath ? 1 : FileManager::IsDoneByName(path);
}

int IsPackLoaded(int id)
{
    char path[kPathSize];
    const ePack pack = PackOf(RemapObjectId(id), path);
    return pack == kNoPack ? 1 : pack == kHasPath ? FileManager::IsLoadedByName(path) : 0;
}

int IsPackWaitingForMemory(int id)
{
    char path[kPathSize];
    return PackOf(RemapObjectId(id), path) == kHasPath ? FileManager::IsWaitingForMemoryByName(path) : 0;
}

void* GetPackData(int id, std::uint32_t* outSize)
{
    return DataOf(id, outSize);
}

void Pin(int id)
{
    char path[kPathSize];
    if (PackOf(RemapObjectId(id), path) == kHasPath)
        FileManager::PinByName(path);
}

void Unpin(int id)
{
    char path[kPathSize];
    if (PackOf(RemapObjectId(id), path) == kHasPath)
        FileManager::UnpinByName(path);
}

Hw::cHeap* GetPackArea(int id, int* outTop)
{
    const cPlace p = PlaceOf(id);
    if (outTop != nullptr)
        *outTop = p.top;
    return p.area;
}

int GetPackRoom(int id)
{
    return PlaceOf(id).room;
}

void GetPackAreaAndRoom(Hw::cHeap** outArea, int* outRoom, int id)
{
    const cPlace p = PlaceOf(id);
    if (outArea != nullptr)
        *outArea = p.area;
    if (outRoom != nullptr)
        *outRoom = p.room;
}

Hw::cHeap* GetHeap(int id)
{
    const FileRequest* r = RequestOf(id);
    // In any state other than 6 the caller gets null, just as for an id with no request.
    return r != nullptr && r->state == 6 ? r->area : nullptr;
}

int Request(int id, int variant, int refKind)
{
    return RequestSet(id, variant, refKind, false);
}

int RequestUnlessStarved(int id, int variant)
{
    return RequestSet(id, variant, kFileRefPlain, true);
}

// Being ready includes having failed, so the result comes from a separate loaded check. A 0 after
// the wait leaves the requests held, and the caller still has to release them; a 0 from a refused
// request leaves none.
int RequestAndWait(int id, int variant, int refKind)
{
    if (Request(id, variant, refKind) == 0)
        return 0;
    while (IsReady(id, variant) == 0)
        gState.hooks.waitFrame();
    return IsLoaded(id, variant);
}

// Pass the id, variant and refKind of the request, since the set is worked out anew from the
// tables.
void Release(int id, int variant, int refKind)
{
    ForEachInSet(id, variant, [&](int x) { return ReleasePack(x, refKind) != 0; });
}

// Packs of the set that have no request are passed over; none is created for them.
void AddRef(int id, int variant)
{
    ForEachInSet(id, variant, [](int x) {
        if (const FileRequest* r = RequestOf(x))
            FileManager::AddUser(r->id);
        return true;
    });
}

int IsReady(int id, int variant)
{
    return ForEachInSet(id, variant, [](int x) { return IsPackDone(x) != 0; }) ? 1 : 0;
}

// An optional pack that failed leaves the set loaded without it.
int IsLoaded(int id, int variant)
{
    return ForEachInSet(id, variant, [](int x) { return IsPackLoaded(x) != 0; }, kRequiredOnly) ? 1 : 0;
}

// The callback returns false for a waiting pack, so a walk cut short means 1: a single waiting
// pack is enough.
int IsWaitingForMemory(int id, int variant)
{
    return ForEachInSet(id, variant, [](int x) { return IsPackWaitingForMemory(x) == 0; }) ? 0 : 1;
}

// The walk stops at the first failure and the result is inverted. A pack without a request does
// not count as failed, while an id without a path does. Optional packs are left out, as in
// IsLoaded.
int HasFailed(int id, int variant)
{
    return ForEachInSet(id, variant, [](int x) {
               char path[kPathSize];
               const ePack pack = PackOf(RemapObjectId(x), path);
               if (pack == kNoPack)
                   return true;
               if (pack == kNoPath)
                   return false;
               const FileRequest* r = FileManager::FindByName(path);
               return r == nullptr || FileManager::HasFailed(r->id) == 0;
           }, kRequiredOnly)
               ? 0
               : 1;
}

void PinWithDependencies(int id, int variant)
{
    ForEachInSet(id, variant, [](int x) { return Pin(x), true; });
}

void UnpinWithDependencies(int id, int variant)
{
    ForEachInSet(id, variant, [](int x) { return Unpin(x), true; });
}

// A plain sum: a pack listed twice in the set counts twice, and resident ids add 0.
std::uint32_t GetTotalSize(int id, int variant)
{
    std::uint32_t total = 0;
    ForEachInSet(id, variant, [&](int x) {
        total += GetPackSize(x);
        return true;
    });
    return total;
}

// The request made here is dropped before returning, so the pointer stays good only while another
// holder keeps the pack. A resident own id can give 1 with *outPack null.
int GetPack(void** outPack, int id, int variant)
{
    if (outPack != nullptr)
        *outPack = nullptr;
    if (Request(id, variant, kFileRefPlain) == 0)
        return 0;
    const int loaded = IsLoaded(id, variant);
    if (loaded != 0 && outPack != nullptr)
        *outPack = DataOf(RemapObjectId(id), nullptr);
    Release(id, variant, kFileRefPlain);
    return loaded;
}

// A resident id gives 1 with a null pointer, so test the pointer before using it.
int FindPack(void** outPack, int id)
{
    void* data = DataOf(id, nullptr);
    if (outPack != nullptr)
        *outPack = data;
    if (data != nullptr || IsResidentObjectId(id))
        return 1;
    PrintObject("pack not loaded", id);
    return 0;
}

// Inputs: the set of (id, variant). Stops the main task until the set is
// ready, then hands out the own pack's data; the set's request is released
// again before returning, so the data stays only while the caller holds it.
int LoadNow(void** outData, int id, int variant)
{
    if (outData != nullptr)
        *outData = nullptr;
    const int r = RemapObjectId(id);
    // Success without data: *outData stays null for a resident id.
    if (IsResidentObjectId(r))
        return 1;
    if (Request(id, variant, kFileRefPlain) == 0)
        return 0;
    if (DataOf(r, nullptr) == nullptr) {
        // The pending set has to be stored before requestSuspend, because CheckPending reads it to
        // decide when the suspend may end. The eviction enabled here is turned off there too.
        gState.pendingId = id;
        gState.pendingVariant = variant;
        FileManager::EnableEviction(FileManager::kEvictionObjectPacks);
        if (gState.hooks.requestSuspend != nullptr)
            gState.hooks.requestSuspend();
    }
    // Looked up again because a failed load ends the wait as well. Only the own pack's data
    // decides the result; a dependency that failed does not turn it into 0.
    void* data = DataOf(r, nullptr);
    if (data == nullptr)
        PrintObject("pack not loaded", r);
    else if (outData != nullptr)
        *outData = data;
    Release(id, variant, kFileRefPlain);
    return data != nullptr ? 1 : 0;
}

// A set that failed is also ready, so it ends the suspend too. The pending id is cleared before
// endSuspend is called, which makes further calls return at once.
void CheckPending()
{
    if (gState.pendingId == kNone || IsReady(gState.pendingId, gState.pendingVariant) == 0)
        return;
    gState.pendingId = kNone;
    gState.pendingVariant = kNone;
    FileManager::DisableEviction(FileManager::kEvictionObjectPacks);
    if (gState.hooks.endSuspend != nullptr)
        gState.hooks.endSuspend();
}

int GetPendingId()
{
    return gState.pendingId;
}

// The variant kNone limits each request to the own pack. Packs load one after another, and a
// refused or failed one is printed and does not stop the rest.
void LoadResident()
{
    for (const int* p = ObjPackTables::Get().residentIds; p != nullptr && *p != kNone; ++p) {
        if (Request(*p, kNone, kFileRefResident) == 0) {
            PrintObject("resident pack refused", *p);
            continue;
        }
        // Start-up code: the loads are pumped here, as the game task's own are.
        while (IsReady(*p, kNone) == 0)
            FileManager::PumpAndUpdate();
        if (IsLoaded(*p, kNone) == 0)
            PrintObject("resident pack not loaded", *p);
    }
}

// The kind has to match the one LoadResident used, and the tables must still list the same ids.
void ReleaseResident()
{
    for (const int* p = ObjPackTables::Get().residentIds; p != nullptr && *p != kNone; ++p)
        Release(*p, kNone, kFileRefResident);
}

} // namespace ObjFileManager
