/*
 * Keeps a reference-counted cache of layout files and effect textures, keyed by kind and number,
 * in two lists under one lock. Request starts a read through Add and StartLoad; the bind comes
 * later, in Update's Step, in WaitFor or in Get. Giving up a reference only lowers a count: Step
 * then runs a countdown and unloads the entry, and a purge frees it. BindPattern takes references
 * for the patterns it binds, and the ready generation tells when a remembered miss must be
 * searched again. Startup has to run first; until then requests and look-ups by key return 0 or
 * null.
 */
#include "ui/layout/IdDataManager.h"

#include "esp/Ef2Block.h"
#include "file/FileManager.h"
#include "file/ObjFileManager.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwCriticalSection.h"
#include "hw/thread/TaskManager.h"
#include "obj/ObjSystemSteps.h"
#include "render/cFixedList.h"
#include "scene/SceneManager.h"
#include "scene/StageFlow.h"
#include "ui/layout/IdPatternRef.h"

#include <atomic>

namespace IdDataManager {

namespace {

// The entry heap is sized for both lists full at once. Dead entries keep their node until they are
// purged, so they still count against these places.
constexpr int kEntries = kLayoutEntries + kEffectEntries;
// Kind 14 without a row is read into the load area of this room.
constexpr int kGalleryRoom = 0xa50;

struct cState {
    int initialised = 0;
    cFixedList layouts;
    cFixedList effects;
    Hw::cHeapVirtual entryHeap;
    HwCriticalSection lock;
    const IdLoadSetting* roomSettings = nullptr;
    std::uint32_t pump = 0;
    // Startup resets the pump count but not this one, so a hold kept across a restart cannot match
    // a new entry's serial.
    std::uint32_t serials = 0;
    // Read without the lock by the pattern look-up's repeated misses.
    std::atomic<std::uint32_t> readyGeneration{0};
};

cState gState;

// Holds the lock for a scope. A copy would leave the lock a second time, so copying is deleted.
class cLock {
public:
    cLock() { gState.lock.Enter(); }
    ~cLock() { gState.lock.Leave(); }
    cLock(const cLock&) = delete;
    cLock& operator=(const cLock&) = delete;
};

IdDataEntry* EntryOf(const cFixedList::cNode* n)
{
    return static_cast<IdDataEntry*>(n->value);
}

cFixedList& ListFor(int kind)
{
    return kind == kIdKindEff ? gState.effects : gState.layouts;
}

// Call under the lock. Add, RegisterData and AddEffectBank look here before they make an entry, so
// a key has one live entry at most. A dead one may still sit in the list, but Reset has emptied
// its key.
IdDataEntry* FindLive(int kind, int number)
{
    cFixedList& list = ListFor(kind);
    for (cFixedList::cNode* n = list.Begin(); n != list.End(); n = n->next) {
        IdDataEntry* e = EntryOf(n);
        if (e->dead == 0 && e->kind == kind && e->number == number)
            return e;
    }
    return nullptr;
}

Hw::cHeap* DefaultHeap()
{
    return Hw::GetGameHeap(Hw::kHeapLayoutFile);
}

// Raised when a pattern may have become findable: after a bind, after a cancelled release and at
// start-up. An unload does not raise it, because losing an entry cannot turn a miss into a hit.
void MarkReadyChanged()
{
    gState.readyGeneration.fetch_add(1, std::memory_order_release);
}

// A new reference cancels a pending release.
void AddReference(IdDataEntry& e)
{
    if (e.releasePending != 0) {
        e.releasePending = 0;
        // Step cleared the ready flag when the release began. It comes back only if data is bound;
        // an entry still being read gets it from its bind.
        e.ready = e.data != nullptr ? 1 : 0;
        MarkReadyChanged();
    }
    ++e.refCount;
}

IdDataEntry* NewEntry()
{
    IdDataEntry* e = Hw::New<IdDataEntry>(&gState.entryHeap);
    // Zero is skipped when the count wraps: after 0xffffffff the next serial is 1.
    if (e != nullptr && ++gState.serials == 0)
        ++gState.serials;
    if (e != nullptr)
        e->serial = gState.serials;
    return e;
}

int BindEntry(IdDataEntry& e, const void* data, std::size_t bytes)
{
    if (e.Bind(data, bytes) == 0)
        return 0;
    MarkReadyChanged();
    return 1;
}

// Gives back only what Reset has moved into the held fields. An entry that still owns a request
// must be Reset first, as ClearList does.
void DeleteEntry(IdDataEntry* e)
{
    e->ReleaseHeld();
    Hw::Delete(e);
}

const char* ListName(int kind)
{
    return kind == kIdKindEff ? "effect texture" : "layout";
}

void BindFromRequest(IdDataEntry& e)
{
    std::uint32_t bytes = 0;
    void* data = FileManager::GetData(e.request, &bytes);
    if (data == nullptr) {
        HwDebugPrint("[IdDataManager] %s: the read ended without data", e.path);
        // Ends the attempts. With the flag left set, Step would come back here and log the same
        // line on every pump. The entry stays live but unbound, and its references still have to
        // be released.
        e.bindPending = 0;
        return;
    }
    if (BindEntry(e, data, bytes) == 0)
        e.bindPending = 0;
}

// An entry whose read has ended is bound now.
void BindIfDone(IdDataEntry& e)
{
    // Lets Get and BindPatternById use a read that ended after the last pump without waiting for
    // the next one.
    if (e.data == nullptr && e.bindPending != 0 && e.request != 0 && FileManager::IsDone(e.request) != 0)
        BindFromRequest(e);
}

void Unload(IdDataEntry& e)
{
    e.Reset(gState.pump);
}

// One entry's pump step.
void Step(IdDataEntry& e)
{
    if (e.dead != 0)
        return;
    if (e.request != 0) {
        // The file manager no longer has the data behind a bound entry, so the views would point
        // at memory that is gone. The entry is unloaded whatever its reference count.
        if (e.data != nullptr && FileManager::GetData(e.request) == nullptr) {
            Unload(e);
            return;
        }
        if (e.bindPending != 0 && FileManager::IsDone(e.request) != 0)
            BindFromRequest(e);
    }
    if (e.releasePending != 0) {
        // With a countdown of 3, an entry found unreferenced in pump 10 goes to 2 in pump 11 and 1
        // in pump 12, and is unloaded in pump 13. The next Update frees it. AddReference can stop
        // this up to the unload.
        if (e.countdown > 0 && --e.countdown == 0)
            Unload(e);
    } else if (e.refCount <= 0) {
        e.countdown = kReleaseCountdown;
        // BindPattern passes over entries that are not ready, so from here on no new pattern is
        // bound to this one unless a reference revives it.
        e.ready = 0;
        e.releasePending = 1;
    }
}

// Heap and flags of a new entry: the caller's, else the load setting's,
// else the kind's own default.
void ChooseHeap(int kind, int number, Hw::cHeap*& heap, std::uint32_t& flags)
{
    const IdLoadSetting* row = FindLoadSetting(kind, number);
    if (heap == nullptr) {
        // A row decides alone: its heap, else its room's. If neither gives one the heap stays
        // null, the kind defaults below are not tried, and StartLoad falls back to the layout file
        // heap.
        if (row != nullptr)
            heap = row->heap != nullptr ? row->heap : row->room != -1 ? StageFlow::FindRoomResource(row->room) : nullptr;
        else if (kind == kIdKindObject)
            heap = ObjFileManager::GetHeap(number);
        else if (kind == kIdKindGallery)
            heap = StageFlow::FindRoomResource(kGalleryRoom);
    }
    // Flags of 0 mean that the caller has no wish, so a caller cannot override a row's flags with
    // 0.
    if (flags == 0 && row != nullptr)
        flags = row->flags;
}

int StartLoad(IdDataEntry& e, int kind, int number, Hw::cHeap* heap, std::uint32_t flags)
{
    // Brings a new entry's count from 0 to 1, so that the first pump does not start to release it.
    AddReference(e);
    e.kind = kind;
    e.number = number;
    if (e.request == 0) {
        char tried[2][64] = {};
        if (MakeLayoutPath(e.path, sizeof e.path, kind, number, tried) == 0) {
            char name[IdDataEntry::kPathSize];
            if (MakeLayoutName(name, sizeof name, kind, number) == 0)
                HwDebugPrint("[IdDataManager] layout %d:%x has no name", kind, static_cast<unsigned>(number));
            else
                HwDebugPrint("[IdDataManager] %s.idd is in no language folder (%s missing%s%s)", name, tried[0],
                             tried[1][0] != '\0' ? ", " : "", tried[1]);
            // The entry is not in a list yet and owns no request, so Add can delete it straight
            // away.
            return 0;
        }
        // The file was found, but one or more paths tried before it were not; each is logged with
        // the path that is read instead.
        for (const auto& missing : tried)
            if (missing[0] != '\0')
                HwDebugPrint("[IdDataManager] %s missing: reading %s", missing, e.path);
        if (heap == nullptr)
            heap = DefaultHeap();
        e.request = FileManager::Request(kFileClassLayout, e.path, heap, kFileRefPlain, static_cast<int>(flags));
        if (e.request == 0) {
            HwDebugPrint("[IdDataManager] %s: the file manager took no request", e.path);
            return 0;
        }
        e.heap = heap;
    }
    // The request is only made here. This flag is what lets Step or BindIfDone bind the data once
    // the read has ended.
    e.bindPending = 1;
    return 1;
}

// Under the lock.
int Add(int kind, int number, Hw::cHeap* heap, std::uint32_t flags)
{
    // A live entry is shared as it is: the heap and flags asked for now are ignored, and the 1
    // does not mean that its read has ended.
    if (IdDataEntry* e = FindLive(kind, number)) {
        AddReference(*e);
        return 1;
    }
    cFixedList& list = ListFor(kind);
    if (list.IsFull()) {
        HwDebugPrint("[IdDataManager] the %s list is full (%zu): layout %d:%x refused", ListName(kind),
                     list.GetCapacity(), kind, static_cast<unsigned>(number));
        return 0;
    }
    IdDataEntry* e = NewEntry();
    if (e == nullptr)
        return 0;
    ChooseHeap(kind, number, heap, flags);
    if (StartLoad(*e, kind, number, heap, flags) == 0) {
        DeleteEntry(e);
        return 0;
    }
    // Inserted only after the load has started, so a refused load never shows up in the list.
    list.Insert(list.End(), e);
    return 1;
}

// Inside a task: sleeps until the entry is bound or its read has ended.
// Then one pump step; the entry's ready flag.
int WaitFor(int kind, int number)
{
    // Outside a task there is no sleeping: the entry gets its one step, and the result is 0 if its
    // read is still running.
    TaskManager* tasks = TaskManager::GetCurrent();
    if (tasks != nullptr && tasks->GetRunningTaskId() != 0) {
        for (;;) {
            // An entry that has vanished counts as done, or the loop would never end.
            bool done = true;
            {
                cLock hold;
                if (const IdDataEntry* e = FindLive(kind, number))
                    done = e->data != nullptr || FileManager::IsDone(e->request) != 0;
            }
            if (done)
                break;
            // The lock was left with the inner scope, so the pump and other tasks can work on the
            // cache during the sleep.
            TaskSleep(1);
        }
    }
    cLock hold;
    IdDataEntry* e = FindLive(kind, number);
    if (e == nullptr)
        return 0;
    // Binds a read that has just ended, so the caller need not wait for the next Update to see the
    // ready flag.
    Step(*e);
    return e->dead == 0 ? e->ready : 0;
}

// The dead entry is freed and its node erased, unless this pump unloaded
// it: then its file stays one pump more. The node after it.
cFixedList::cNode* PurgeNode(cFixedList& list, cFixedList::cNode* n)
{
    IdDataEntry* e = EntryOf(n);
    // An entry unloaded in pump 7 keeps its file through any Purge made before pump 8. Registered
    // data has no request to hold back, so its entry goes at once.
    if (e->heldRequest != 0 && e->resetPump == gState.pump)
        return n->next;
    DeleteEntry(e);
    return list.Erase(n);
}

void PurgeList(cFixedList& list)
{
    for (cFixedList::cNode* n = list.Begin(); n != list.End();)
        n = EntryOf(n)->dead != 0 ? PurgeNode(list, n) : n->next;
}

// For shutdown: unloads and frees live and dead entries alike, without the one-pump delay of
// PurgeNode. Reset comes first because DeleteEntry gives back only held requests.
void ClearList(cFixedList& list)
{
    for (cFixedList::cNode* n = list.Begin(); n != list.End(); n = list.Erase(n)) {
        IdDataEntry* e = EntryOf(n);
        e->Reset(gState.pump);
        DeleteEntry(e);
    }
}

} // namespace

std::size_t EntryHeapSize()
{
    return kEntries * Hw::cHeapOs::RawSize(sizeof(IdDataEntry), Hw::kObjectAlignment);
}

int Startup(Hw::cHeap* uiHeap)
{
    if (gState.initialised != 0)
        return 0;
    Hw::cHeap* ui = uiHeap != nullptr ? uiHeap : Hw::GetGameHeap(Hw::kHeapLayout);
    gState.lock.Init();
    // The chain stops at the first failure, yet the clean-up below destroys all three, including
    // those that were never created.
    if (gState.entryHeap.Create(EntryHeapSize(), ui) == 0 || gState.layouts.Create(kLayoutEntries, ui) == 0 ||
        gState.effects.Create(kEffectEntries, ui) == 0) {
        HwDebugPrint("[IdDataManager] start-up failed: no room on the UI heap");
        gState.layouts.Destroy();
        gState.effects.Destroy();
        gState.entryHeap.Destroy();
        gState.lock.Delete();
        return 0;
    }
    gState.roomSettings = nullptr;
    gState.pump = 0;
    // Misses remembered from before a restart no longer match and are searched again.
    MarkReadyChanged();
    // Set last, so the entry points that test it do nothing until the heap and both lists exist.
    gState.initialised = 1;
    return 1;
}

void Shutdown()
{
    if (gState.initialised == 0)
        return;
    {
        cLock hold;
        // Cleared first, so that calls made from here on, DropHold among them, return before they
        // touch the lists.
        gState.initialised = 0;
        ClearList(gState.layouts);
        ClearList(gState.effects);
        // The entries live in this heap, so both lists have to be cleared before it goes.
        gState.entryHeap.Destroy();
        gState.layouts.Destroy();
        gState.effects.Destroy();
        gState.roomSettings = nullptr;
    }
    // Outside the block above, because the guard must leave the lock before it is deleted.
    gState.lock.Delete();
}

int IsStarted()
{
    return gState.initialised;
}

// Effect textures are refused here; they come in through AddEffectBank. A 1 means that a reference
// was taken, which the caller gives back with Release.
int Request(int kind, int number, Hw::cHeap* heap, std::uint32_t flags)
{
    if (gState.initialised == 0 || kind == kIdKindEff)
        return 0;
    cLock hold;
    return Add(kind, number, heap, flags);
}

// A 0 from the wait does not undo the request: the reference stays, and the read may still end
// later.
int RequestAndWait(int kind, int number, Hw::cHeap* heap, std::uint32_t flags)
{
    if (Request(kind, number, heap, flags) == 0)
        return 0;
    return WaitFor(kind, number);
}

// The data is not copied, so the caller must keep it in place until the entry is unloaded. If the
// key is already live, the new data is ignored and only a reference is added.
int RegisterData(int kind, int number, const void* data, std::size_t size)
{
    if (gState.initialised == 0 || data == nullptr)
        return 0;
    if (kind == kIdKindEff)
        return AddEffectBank(data, size);
    cLock hold;
    if (IdDataEntry* e = FindLive(kind, number)) {
        AddReference(*e);
        return 1;
    }
    if (gState.layouts.IsFull()) {
        HwDebugPrint("[IdDataManager] the layout list is full: layout %d:%x refused", kind, static_cast<unsigned>(number));
        return 0;
    }
    IdDataEntry* e = NewEntry();
    if (e == nullptr)
        return 0;
    e->kind = kind;
    e->number = number;
    e->refCount = 1;
    if (BindEntry(*e, data, size) == 0) {
        DeleteEntry(e);
        return 0;
    }
    gState.layouts.Insert(gState.layouts.End(), e);
    return 1;
}

int AddEffectBank(const void* bank, std::size_t size)
{
    if (gState.initialised == 0 || Ef2::Ef2Block::HasMagic(bank, size) == 0 || !Ef2::Ef2Block::Check(bank, size, false))
        return 0;
    const auto* base = static_cast<const std::uint8_t*>(bank);
    const Ef2::Ef2Table table = Ef2::Ef2Block(bank).Textures();
    cLock hold;
    // Becomes 1 as soon as one texture is registered or referenced, so a 1 does not promise the
    // whole bank.
    int any = 0;
    for (std::uint32_t i = 0; i < table.Count(); ++i) {
        const int id = static_cast<int>(table.Key(i));
        if (IdDataEntry* e = FindLive(kIdKindEff, id)) {
            AddReference(*e);
            any = 1;
            continue;
        }
        if (gState.effects.IsFull()) {
            HwDebugPrint("[IdDataManager] the effect texture list is full: textures %u to %u not registered", i,
                         table.Count() - 1);
            break;
        }
        IdDataEntry* e = NewEntry();
        if (e == nullptr)
            break;
        e->kind = kIdKindEff;
        e->number = id;
        e->refCount = 1;
        const std::uint8_t* item = table.Target(i);
        // The size given is what remains of the bank from this texture on, not the texture's own:
        // an item at 0x400 in a bank of 0x1000 bytes gets 0xc00.
        if (BindEntry(*e, item, size - static_cast<std::size_t>(item - base)) == 0) {
            DeleteEntry(e);
            continue;
        }
        gState.effects.Insert(gState.effects.End(), e);
        any = 1;
    }
    return any;
}

// Moves one reference from A to B. For the same key that changes nothing, so it returns 1 without
// a look at the cache. A's reference is dropped before B is tried and stays dropped if B is
// refused.
int Replace(int kindA, int numberA, int kindB, int numberB)
{
    if (gState.initialised == 0)
        return 0;
    if (kindA == kindB && numberA == numberB)
        return 1;
    cLock hold;
    if (IdDataEntry* a = FindLive(kindA, numberA))
        if (a->refCount > 0)
            --a->refCount;
    return kindB == kIdKindEff ? 0 : Add(kindB, numberB, nullptr, 0);
}

int ReplaceAndWait(int kindA, int numberA, int kindB, int numberB)
{
    if (Replace(kindA, numberA, kindB, numberB) == 0)
        return 0;
    return WaitFor(kindB, numberB);
}

// Only lowers the count, never below 0. The unload is left to Step, so a reference taken again
// before the countdown ends keeps the file loaded.
void Release(int kind, int number)
{
    if (gState.initialised == 0)
        return;
    cLock hold;
    IdDataEntry* e = FindLive(kind, number);
    if (e != nullptr && e->refCount > 0)
        --e->refCount;
}

int AddRef(int kind, int number)
{
    if (gState.initialised == 0)
        return 0;
    cLock hold;
    IdDataEntry* e = FindLive(kind, number);
    if (e == nullptr)
        return 0;
    AddReference(*e);
    return 1;
}

int IsReady(int kind, int number)
{
    if (gState.initialised == 0)
        return 0;
    cLock hold;
    const IdDataEntry* e = FindLive(kind, number);
    // An unknown key also counts as ready, so a loop waiting for an entry that has been unloaded
    // still ends. A 1 is therefore no promise of data, nor is it after a read that failed its
    // check.
    if (e == nullptr || e->data != nullptr)
        return 1;
    return e->request != 0 && FileManager::IsDone(e->request) != 0 ? 1 : 0;
}

// Tells only whether a live entry exists; its read may still be running.
int IsCachedDone(int kind, int number)
{
    if (gState.initialised == 0)
        return 0;
    cLock hold;
    return FindLive(kind, number) != nullptr ? 1 : 0;
}

// Takes no reference, so the pointer is good only while someone else's reference keeps the entry.
// Its data is null while the read runs or after it failed.
IdDataEntry* Get(int kind, int number)
{
    if (gState.initialised == 0)
        return nullptr;
    cLock hold;
    IdDataEntry* e = FindLive(kind, number);
    if (e != nullptr)
        BindIfDone(*e);
    return e;
}

namespace {

bool IsResident(const IdDataEntry& e)
{
    // Registered data has no heap of its own; the null test keeps it from matching if the core
    // heap is null too.
    return e.heap != nullptr && e.heap == Hw::GetGameHeap(Hw::kHeapCore);
}

bool SameMiss(const IdPatternRef& ref, std::uint16_t patternId, int kind, int number, std::uint32_t generation)
{
    const IdPatternRef::cMiss& m = ref.miss;
    return m.valid && m.pattern == patternId && m.kind == kind && m.number == number && m.generation == generation;
}

// Under the lock: the entry bound and held, the earlier hold given back.
void BindAndHold(IdPatternRef& ref, IdDataEntry& e, std::uint16_t patternId)
{
    // Read out before the fields are overwritten below. The old hold is dropped after the new one
    // is taken, so binding the same entry again moves its count from 1 to 2 and back to 1.
    const IdDataEntry* earlier = ref.heldEntry;
    const std::uint32_t earlierSerial = ref.heldSerial;
    ref.BindToEntry(&e, patternId);
    AddReference(e);
    ref.heldEntry = &e;
    ref.heldSerial = e.serial;
    ref.miss.valid = false;
    DropHold(earlier, earlierSerial);
}

} // namespace

// Looks for the pattern in the asked layout first, then in the core heap's layouts, then in the
// others and last in the debug layout. The bound entry gets a reference that the IdPatternRef
// holds.
int BindPattern(IdPatternRef& ref, std::uint16_t patternId, int kind, int number)
{
    if (gState.initialised == 0)
        return 0;
    // A pattern looked up again and again in vain is answered here without the lock, until the
    // generation moves.
    if (SameMiss(ref, patternId, kind, number, gState.readyGeneration.load(std::memory_order_acquire)))
        return 0;
    cLock hold;
    // Read again under the lock, so that the miss recorded below belongs to the lists as they were
    // searched.
    const std::uint32_t generation = gState.readyGeneration.load(std::memory_order_relaxed);
    IdDataEntry* debug = nullptr;
    IdDataEntry* resident = nullptr;
    IdDataEntry* other = nullptr;
    for (cFixedList::cNode* n = gState.layouts.Begin(); n != gState.layouts.End(); n = n->next) {
        IdDataEntry* e = EntryOf(n);
        if (e->dead != 0 || e->ready == 0 || e->data == nullptr || e->FindPattern(patternId) == nullptr)
            continue;
        // Tested before the exact match, so the debug layout stays the last choice even when it is
        // the one asked for.
        if (e->kind == kIdKindDebug) {
            debug = e;
            continue;
        }
        // Only the asked layout ends the walk. In the other groups a later entry replaces an
        // earlier one: with core layouts A and B and another layout C, in that order and all
        // having the pattern, B is chosen.
        if (e->kind == kind && e->number == number) {
            BindAndHold(ref, *e, patternId);
            return 1;
        }
        (IsResident(*e) ? resident : other) = e;
    }
    IdDataEntry* chosen = resident != nullptr ? resident : other != nullptr ? other : debug;
    if (chosen == nullptr) {
        ref.miss = {true, patternId, kind, number, generation};
        return 0;
    }
    BindAndHold(ref, *chosen, patternId);
    return 1;
}

int BindPatternById(IdPatternRef& ref, std::uint16_t id)
{
    if (gState.initialised == 0)
        return 0;
    cLock hold;
    for (cFixedList::cNode* n = gState.effects.Begin(); n != gState.effects.End(); n = n->next) {
        IdDataEntry* e = EntryOf(n);
        // Compares the low 16 bits only: a texture numbered 0x10005 answers to id 5. The first
        // such entry in the list wins.
        if (e->dead != 0 || e->kind != kIdKindEff || static_cast<std::uint16_t>(e->number) != id)
            continue;
        BindIfDone(*e);
        if (e->bankSource == nullptr)
            return 0;
        // Unlike BindPattern this adds no reference, so the texture lasts only as long as the
        // references on its entry.
        ref.SetTexture(e->bankSource, e->bankSize, id);
        return 1;
    }
    return 0;
}

// The entry may have been freed since the hold was taken, so the pointer is only compared with the
// list, never followed. The serial rules out a new entry at the same address. BindAndHold calls
// this with the lock held, so the lock must let its owner enter again.
void DropHold(const IdDataEntry* entry, std::uint32_t serial)
{
    if (gState.initialised == 0 || entry == nullptr)
        return;
    cLock hold;
    for (cFixedList::cNode* n = gState.layouts.Begin(); n != gState.layouts.End(); n = n->next) {
        IdDataEntry* e = EntryOf(n);
        if (e != entry)
            continue;
        if (e->dead == 0 && e->serial == serial && e->refCount > 0)
            --e->refCount;
        return;
    }
}

std::uint32_t GetReadyGeneration()
{
    return gState.readyGeneration.load(std::memory_order_acquire);
}

// Inputs: the file manager's requests (data still held, reads ended), the
// entries' reference counts. State: both lists, the pump count. Outputs:
// dead entries freed (their files given back one pump after their unload),
// finished reads bound, entries without references counted down and
// unloaded on the third pump after the one that found them so.
void Update()
{
    if (gState.initialised == 0)
        return;
    cLock hold;
    // Raised before the walk: PurgeNode keeps entries unloaded under the current count, so those
    // from the last pump can go now.
    ++gState.pump;
    // One walk a list: the entries dead before this pump are purged, the
    // others stepped (an entry that dies in its step waits for the next).
    for (cFixedList* list : {&gState.layouts, &gState.effects}) {
        for (cFixedList::cNode* n = list->Begin(); n != list->End();) {
            IdDataEntry* e = EntryOf(n);
            if (e->dead != 0) {
                n = PurgeNode(*list, n);
                continue;
            }
            Step(*e);
            n = n->next;
        }
    }
}

// Frees dead entries without moving the pump count; live ones stay, even those without references.
void Purge()
{
    if (gState.initialised == 0)
        return;
    cLock hold;
    PurgeList(gState.layouts);
    PurgeList(gState.effects);
}

void OnRoomCreate(const cRoomContext&) {}

int IsRoomReady(const cRoomContext&)
{
    return 1;
}

void OnRoomStart(const cRoomContext&) {}

void SelectRoomSettings()
{
    const int room = SceneManager::GetRoomId();
    // A room without a row leaves the earlier settings in force; LeaveScene is what clears them.
    for (const IdRoomSetting* r = IdRoomSettingTable; r->room != -1; ++r) {
        if (r->room == room) {
            cLock hold;
            gState.roomSettings = r->rows;
            return;
        }
    }
}

void LeaveScene()
{
    {
        cLock hold;
        gState.roomSettings = nullptr;
    }
    // Purge takes the lock itself, after the block above has left it.
    Purge();
}

const IdLoadSetting* FindLoadSetting(int kind, int number)
{
    // The room's rows come before the general table, so a room can override a file's heap and
    // flags. Within a list the first matching row wins.
    for (const IdLoadSetting* list : {gState.roomSettings, static_cast<const IdLoadSetting*>(IdLoadSettingTable)}) {
        if (list == nullptr)
            continue;
        for (const IdLoadSetting* row = list; row->kind != -1; ++row)
            if (row->kind == kind && row->number == number)
                return row;
    }
    return nullptr;
}

int CountEntries(int list)
{
    if (gState.initialised == 0)
        return 0;
    cLock hold;
    // List 0 is the layouts, any other number the effect textures. Dead entries not yet purged are
    // counted.
    return static_cast<int>((list == 0 ? gState.layouts : gState.effects).GetCount());
}

Hw::cHeap* GetEntryHeap()
{
    return gState.initialised != 0 ? &gState.entryHeap : nullptr;
}

std::uint32_t GetPumpCount()
{
    return gState.pump;
}

} // namespace IdDataManager

namespace {

// The enemy base's layout reference (obj/ObjSystemSteps.h).
[[maybe_unused]] const bool gLayoutSteps = [] {
    // Runs during static initialisation, before Startup. Both functions test the started flag, so
    // an early call gets 0 or does nothing.
    cObjSystemSteps& steps = ObjSystemSteps();
    steps.layoutIsReady = IdDataManager::IsReady;
    steps.layoutRelease = IdDataManager::Release;
    return true;
}();

} // namespace
