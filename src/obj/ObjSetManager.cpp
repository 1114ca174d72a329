/*
 * Keeps the pool of placement entries and the pool of request points, and drives both through a
 * scene. ObjSetStart carves the pools out of a heap; loading a room turns its obi records into
 * linked entries, and unloading returns them to the free list. In between, the frame pass steps
 * the entries' objects and the load pass steps their file loading, with ObjSetRules deciding what
 * happens to a single entry. Everything runs on one static registry, and room changes and passes
 * hold its lock. Entries exist only between ObjSetStart and ObjSetShutdown, since the walk over
 * them does nothing while the registry is not started.
 */
#include "obj/ObjSetManager.h"

#include <algorithm>
#include <cstdint>

#include "file/FileManager.h"
#include "file/ObjFileManager.h"
#include "file/cDatPack.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/ObjSetRules.h"
#include "obj/PlacementCount.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "state/GameProgress.h"
#include "state/ProgressSceneHooks.h"
#include "state/ScenarioPointTest.h"

#include <new>

namespace {

// ObjSetStart and ObjSetShutdown leave its services alone, so services installed before a start
// stay in force across restarts.
cObjSetRegistry gRegistry;

// Has two meanings: an empty room slot, and "every room" when passed to FramePass or LoadPass.
constexpr int kNoRoom = -1;
// Records with one of these ids take a chest index in AddEntries; other records get -1.
constexpr std::uint32_t kChestIds[] = {0x50090, 0x50091, 0x50095};
// The object load areas whose placement pressure the frame pass clears.
constexpr int kObjectAreas[] = {kAreaCore, kAreaPlayer, kAreaObject, kAreaScroll, kAreaIdFile, kAreaHidden};

// True when both the third and the lowest hex digit are non-zero; the digit between them does not
// count. So 0x123 is a divided sub-room, while 0x120 and 0x023 are not.
bool IsDividedSubRoom(int room)
{
    return (room & 0xF00) != 0 && (room & 0xF) != 0;
}

// The used list is a ring through the sentinel at the end of the pool, so an empty list needs no
// special case: end->prev is then the sentinel itself. Overwrites e->next, so the caller must take
// the entry off the free list first.
void LinkEntryAtEnd(cObjSetRegistry& r, ObjSetEntry* e)
{
    ObjSetEntry* end = r.UsedEnd();
    e->prev = end->prev;
    e->next = end;
    end->prev->next = e;
    end->prev = e;
}

void LinkPointAtEnd(cObjSetRegistry& r, ObjSetRequestPoint* p)
{
    ObjSetRequestPoint* end = r.PointsEnd();
    p->prev = end->prev;
    p->next = end;
    end->prev->next = p;
    end->prev = p;
}

void ClearPlacementPressure(cObjSetRegistry& r)
{
    // A named area may not exist at the moment, hence the null test for each.
    for (int a : kObjectAreas)
        if (Hw::cHeap* heap = ObjFileManager::GetNamedArea(a))
            heap->SetFlags(kShortagePlaced, 0);
    for (const cObjSetRegistry::cRoomArea& a : r.roomAreas)
        if (a.area != nullptr)
            a.area->SetFlags(kShortagePlaced, 0);
}

void RememberRoomArea(cObjSetRegistry& r, int room, Hw::cHeap* area)
{
    // A room added again replaces its area instead of taking a second slot. If all slots are taken
    // by other rooms the area is not remembered, and ClearPlacementPressure then does not reach it
    // through this table.
    for (cObjSetRegistry::cRoomArea& a : r.roomAreas)
        if (a.room == room && a.area != nullptr) {
            a.area = area;
            return;
        }
    for (cObjSetRegistry::cRoomArea& a : r.roomAreas)
        if (a.area == nullptr) {
            a = {room, area};
            return;
        }
}

void ForgetRoomArea(cObjSetRegistry& r, int room)
{
    for (cObjSetRegistry::cRoomArea& a : r.roomAreas)
        if (a.room == room)
            a = {kNoRoom, nullptr};
}

// Preload points of the area slot: wanted points get their request point,
// points no longer wanted lose it. Only while the slot's room is the
// current area room.
void EvaluatePreloadPoints(cObjSetRegistry& r)
{
    if (r.preload == nullptr || r.areaRoom != ObjSetManager::AreaRoom())
        return;
    // The table ends at the first row whose end field is non-zero. The row index serves as key2
    // with key1 0, which is how the same row's request is found again for cancelling.
    for (int i = 0; r.preload[i].end == 0; ++i) {
        ObjSetPreloadPoint& p = r.preload[i];
        const bool wanted = ProgressFlagsAllow(p.flagOn, p.flagOff) != 0;
        const bool active = (p.state & ObjSetPreloadPoint::kActive) != 0;
        // Acts only on a change, so a point that stays wanted does not add a new request on every
        // load pass.
        if (wanted && !active) {
            ObjSetAddRequest(p.position, 0, i);
            p.state |= ObjSetPreloadPoint::kActive;
        } else if (!wanted && active) {
            ObjSetCancelRequests(0, i);
            p.state &= ~ObjSetPreloadPoint::kActive;
        }
    }
}

// Cancels the requests of the active points before the table pointer is dropped, because
// afterwards their row indexes could no longer be told. Unlike EvaluatePreloadPoints it works
// whatever the current area room is.
void ReleaseAreaSlot(cObjSetRegistry& r)
{
    if (r.preload != nullptr)
        for (int i = 0; r.preload[i].end == 0; ++i) {
            ObjSetPreloadPoint& p = r.preload[i];
            if ((p.state & ObjSetPreloadPoint::kActive) != 0) {
                ObjSetCancelRequests(0, i);
                p.state &= ~ObjSetPreloadPoint::kActive;
            }
        }
    r.areaRoom = kNoRoom;
    r.preload = nullptr;
}

// The entry must be in the used list. Callable from inside ForEachEntry for the entry being
// visited, because the walk reads the next pointer before it calls out.
void RemoveEntry(cObjSetRegistry& r, ObjSetEntry& e)
{
    ObjSetRules::Release(e);
    Hw::Free(e.override);
    e.override = nullptr;
    e.prev->next = e.next;
    e.next->prev = e.prev;
    // Makes the stamp even again, so links taken while the entry was in use stop resolving even
    // after the slot is reused.
    ++e.stamp;
    e.next = r.freeList;
    e.prev = nullptr;
    r.freeList = &e;
    --r.usedCount;
}

// Parents by link id within the room; a parent chain that comes back to an
// entry gives that entry no parent (else the update order would raise the
// child's category every frame).
void ResolveParents(cObjSetRegistry& r, int room)
{
    // Each entry takes the first match in list order as its parent. The return inside the lambda
    // only skips to the next entry.
    ObjSetManager::ForEachEntry([&](ObjSetEntry& e) {
        if (e.room != room || e.fields.parentLinkId == 0)
            return;
        e.parent = nullptr;
        ObjSetManager::ForEachEntry([&](ObjSetEntry& p) {
            if (e.parent == nullptr && p.room == room && p.fields.linkId == e.fields.parentLinkId)
                e.parent = &p;
        });
    });
    // Cycles are marked first and cut afterwards. Cutting at once would hide the loop from its
    // other members: with A under B and B under A, clearing A's parent would leave B still
    // attached. Both lose their parent here, while a C under A keeps A, since its chain never
    // returns to C.
    bool cyclic[cObjSetRegistry::kEntries] = {};
    ObjSetManager::ForEachEntry([&](ObjSetEntry& e) {
        const ObjSetEntry* p = e.room == room ? e.parent : nullptr;
        // The step limit ends the walk for an entry that hangs below a loop without being part of
        // it.
        for (int steps = 0; p != nullptr && steps <= r.usedCount; ++steps, p = p->parent)
            if (p == &e) {
                cyclic[&e - r.entries] = true;
                return;
            }
    });
    ObjSetManager::ForEachEntry([&](ObjSetEntry& e) {
        if (cyclic[&e - r.entries])
            e.parent = nullptr;
    });
}

// The serial block of a room: the one it took before, else a new one (null
// when the table is full: the room's serials are then never reused).
cObjSetRegistry::cRoomSerials* RoomSerials(cObjSetRegistry& r, int room)
{
    // Blocks are kept when a room is unloaded; only ObjSetStart empties the table.
    for (int i = 0; i < r.roomSerialCount; ++i)
        if (r.roomSerials[i].room == room)
            return &r.roomSerials[i];
    if (r.roomSerialCount == cObjSetRegistry::kRoomSerials)
        return nullptr;
    cObjSetRegistry::cRoomSerials& s = r.roomSerials[r.roomSerialCount++];
    s = {room, r.nextSerial, 0, r.nextChest, 0};
    return &s;
}

// Step 4 of adding a room: an entry per record in file order while the
// pool lasts. Serials and chest indexes continue the scene's counters, or
// repeat those of the room's first adding.
void AddEntries(cObjSetRegistry& r, int room, const ObiFile::cObiFile& file)
{
    const ObjSetArea* a = ObjSetTables::FindArea(room);
    const ObjSetRule* rules = a != nullptr ? a->rules : nullptr;
    cObjSetRegistry::cRoomSerials* block = RoomSerials(r, room);
    // A block without serials counts as new, so a room whose first adding made no entries gets
    // fresh starting numbers here instead of the outdated ones in the block.
    const bool known = block != nullptr && block->serials > 0;
    if (block != nullptr && !known) {
        block->firstSerial = r.nextSerial;
        block->firstChest = r.nextChest;
    }
    int serials = 0, chests = 0;
    for (int i = 0; i < file.RecordCount() && r.freeList != nullptr; ++i) {
        ObjSetEntry* e = r.freeList;
        // Has to come before LinkEntryAtEnd, which reuses the next field for the used list.
        r.freeList = e->next;
        LinkEntryAtEnd(r, e);
        ++r.usedCount;
        const std::uint32_t id = ObiFile::cObiFile::Decode(file.RecordData(i)).id;
        int chest = -1;
        for (std::uint32_t c : kChestIds)
            if (id == c)
                chest = known && chests < block->chests ? block->firstChest + chests : r.nextChest++;
        chests += chest >= 0 ? 1 : 0;
        // Same scheme for every record: with firstSerial 10 and 5 serials, the third record gets
        // 12 again and a sixth takes the next unused serial.
        const int serial = known && serials < block->serials ? block->firstSerial + serials : r.nextSerial++;
        ++serials;
        ObjSetRules::Make(*e, file.RecordData(i), room, rules, serial, chest);
    }
    // Written only on the first adding, so later addings keep repeating the original range even if
    // they make fewer or more entries.
    if (block != nullptr && !known) {
        block->serials = serials;
        block->chests = chests;
    }
}

// One pass of both steps over the entries of one room (-1: every room).
// The pressure goes only when no numbered entry of any room waits.
void FramePass(cObjSetRegistry& r, int room)
{
    bool waiting = false;
    ObjSetManager::ForEachEntry([&](ObjSetEntry& e) {
        if (room == kNoRoom || e.room == room)
            ObjSetRules::FrameStep(e);
        // Tested outside the room check and after this entry's step, so a pass over one room still
        // sees waiting entries of the others and leaves their pressure standing.
        waiting = waiting || ObjSetRules::IsWaitingNumbered(e);
    });
    if (!waiting)
        ClearPlacementPressure(r);
}

void GatherPoints(cObjSetRegistry& r)
{
    cObjSetRegistry::cPointSet& s = r.pointSet;
    // The arrays are as long as the point pool, so the used points always fit.
    s.count = 0;
    for (const ObjSetRequestPoint* p = r.PointsBegin(); p != r.PointsEnd(); p = p->next) {
        s.x[s.count] = p->position.x;
        s.y[s.count] = p->position.y;
        s.z[s.count] = p->position.z;
        ++s.count;
    }
}

// A pass over one room's entries leaves the points' change standing for
// the other rooms' entries: only the pass over every entry clears it.
void LoadPass(cObjSetRegistry& r, int room)
{
    // Comes first because it may add or cancel requests and thereby set pointsChanged; the
    // positions gathered below then already include that change.
    EvaluatePreloadPoints(r);
    if (r.pointsChanged)
        GatherPoints(r);
    // Null while there is no player; LoadStep is then called without a reference point.
    const D3DXVECTOR4* point = gPlayer != nullptr ? &gPlayer->centre : nullptr;
    ObjSetManager::ForEachEntry([&](ObjSetEntry& e) {
        if (room == kNoRoom || e.room == room)
            ObjSetRules::LoadStep(e, r.pointsChanged, point);
    });
    if (room == kNoRoom)
        r.pointsChanged = false;
}

} // namespace

namespace ObjSetManager {

cObjSetRegistry& Get()
{
    return gRegistry;
}

// An installed service takes precedence over the progress state's room.
int AreaRoom()
{
    return gRegistry.services.areaRoom != nullptr ? gRegistry.services.areaRoom() : ProgressRoomId();
}

int ResolveRoom(int room)
{
    return room == kObjSetCurrentRoom ? AreaRoom() : room;
}

ObjSetEntry* Find(std::uint32_t id, int number, int room)
{
    const int r = ResolveRoom(room);
    ObjSetEntry* found = nullptr;
    // The walk cannot stop early, so the null test on found is what keeps the first match rather
    // than the last.
    ForEachEntry([&](ObjSetEntry& e) {
        if (found == nullptr && e.fields.id == id && e.fields.number == number && e.room == r)
            found = &e;
    });
    return found;
}

namespace {

// The pool's entry at this address, or null for any other address.
ObjSetEntry* PoolEntry(const void* entry)
{
    const cObjSetRegistry& r = gRegistry;
    if (entry == nullptr || !r.started)
        return nullptr;
    // Compares addresses as integers and never reads through the pointer, so a stale or foreign
    // address can be passed in. The end sentinel lies just past the range and is refused, as is an
    // address in the middle of an entry.
    const auto at = reinterpret_cast<std::uintptr_t>(entry);
    const auto first = reinterpret_cast<std::uintptr_t>(r.entries);
    if (at < first || at >= first + sizeof(ObjSetEntry) * cObjSetRegistry::kEntries ||
        (at - first) % sizeof(ObjSetEntry) != 0)
        return nullptr;
    return &r.entries[(at - first) / sizeof(ObjSetEntry)];
}

} // namespace

ObjSetEntry* Resolve(const void* entry, std::uint32_t stamp)
{
    // Entries start with stamp 0 and an odd stamp marks one in use, so a link with stamp 0 or any
    // other even stamp resolves to null without looking at the pool.
    ObjSetEntry* e = (stamp & 1) != 0 ? PoolEntry(entry) : nullptr;
    return e != nullptr && e->stamp == stamp ? e : nullptr;
}

std::uint32_t StampOf(const void* entry)
{
    const ObjSetEntry* e = PoolEntry(entry);
    return e != nullptr && (e->stamp & 1) != 0 ? e->stamp : 0;
}

} // namespace ObjSetManager

void ObjSetSetServices(const cObjSetServices& services)
{
    gRegistry.services = services;
}

// Returns 1 when started or already running, 0 on failure. Without a parent heap it uses the
// object manager's, which requires that manager to be started.
int ObjSetStart(Hw::cHeap* parent)
{
    cObjSetRegistry& r = gRegistry;
    if (r.started)
        return 1;
    if (parent == nullptr)
        parent = ObjManager::IsStarted() ? ObjManager::Heap().GetHeap() : nullptr;
    if (parent == nullptr)
        return 0;
    r.lock.Init();
    void* entries = parent->Alloc(sizeof(ObjSetEntry) * (cObjSetRegistry::kEntries + 1), Hw::kObjectAlignment,
                                  Hw::kAllocNormal);
    void* points = parent->Alloc(sizeof(ObjSetRequestPoint) * (cObjSetRegistry::kRequestPoints + 1),
                                 Hw::kObjectAlignment, Hw::kAllocNormal);
    // The private heap is created only once both blocks exist, so a failure here leaves just the
    // blocks and the lock to undo.
    if (entries == nullptr || points == nullptr || r.heap.Create(cObjSetRegistry::kHeapSize, parent) != 1) {
        Hw::Free(entries);
        Hw::Free(points);
        r.lock.Delete();
        return 0;
    }
    r.parent = parent;
    r.entries = static_cast<ObjSetEntry*>(entries);
    // Includes the sentinel, hence the <=; the free list built next leaves the sentinel out.
    for (int i = 0; i <= cObjSetRegistry::kEntries; ++i)
        ::new (&r.entries[i]) ObjSetEntry{};
    for (int i = 0; i < cObjSetRegistry::kEntries; ++i)
        r.entries[i].next = i + 1 < cObjSetRegistry::kEntries ? &r.entries[i + 1] : nullptr;
    r.freeList = &r.entries[0];
    // A sentinel linked to itself is the empty used list.
    r.UsedEnd()->next = r.UsedEnd()->prev = r.UsedEnd();
    r.usedCount = 0;
    r.points = static_cast<ObjSetRequestPoint*>(points);
    for (int i = 0; i <= cObjSetRegistry::kRequestPoints; ++i)
        ::new (&r.points[i]) ObjSetRequestPoint{};
    for (int i = 0; i < cObjSetRegistry::kRequestPoints; ++i)
        r.points[i].next = i + 1 < cObjSetRegistry::kRequestPoints ? &r.points[i + 1] : nullptr;
    r.freePoints = &r.points[0];
    r.PointsEnd()->next = r.PointsEnd()->prev = r.PointsEnd();
    r.pointCount = 0;
    r.pointsChanged = false;
    r.fileRoom = kNoRoom;
    r.file = {};
    r.areaRoom = kNoRoom;
    r.preload = nullptr;
    for (cObjSetRegistry::cRoomArea& a : r.roomAreas)
        a = {kNoRoom, nullptr};
    r.roomSerialCount = 0;
    r.nextSerial = 0;
    r.nextChest = 0;
    PlacementCountSum();
    // Set last, when the lists are complete, because ForEachEntry and the public calls take it as
    // leave to follow them.
    r.started = true;
    return 1;
}

void ObjSetShutdown()
{
    cObjSetRegistry& r = gRegistry;
    if (!r.started)
        return;
    // The steps up to clearing started still need it set: cancelling requests and walking entries
    // both do nothing otherwise. Removing the entries also frees their override blocks before the
    // private heap is destroyed.
    ReleaseAreaSlot(r);
    ObjSetManager::ForEachEntry([&](ObjSetEntry& e) { RemoveEntry(r, e); });
    ClearPlacementPressure(r);
    r.started = false;
    Hw::Free(r.points);
    Hw::Free(r.entries);
    r.points = nullptr;
    r.entries = nullptr;
    r.freePoints = nullptr;
    r.freeList = nullptr;
    r.fileRoom = kNoRoom;
    r.file = {};
    r.heap.Destroy();
    r.lock.Delete();
}

int ObjSetIsStarted()
{
    return gRegistry.started ? 1 : 0;
}

void ObjSetLoadRoom(int room, Hw::cHeap* area, const cDatPack& pack)
{
    cObjSetRegistry& r = gRegistry;
    if (!r.started)
        return;
    HwLockGuard guard(r.lock);
    ObiFile::cObiFile file;
    // A divided sub-room adds no entries of its own, but still goes through the area slot, the
    // remembered areas and the load-area step below.
    if (!IsDividedSubRoom(room)) {
        const void* data = pack.FindByExt("obi", 0);
        if (data != nullptr)
            file.Open(data, pack.SizeByExt("obi", 0));
    }
    // The first room with an obi file holds the slot until it is unloaded; FindFileRoomRow looks
    // only in that file.
    if (file.IsOpen() && r.fileRoom == kNoRoom) {
        r.fileRoom = room;
        r.file = file;
    }
    if (r.areaRoom == kNoRoom) {
        const ObjSetArea* a = ObjSetTables::FindArea(room);
        r.areaRoom = room;
        r.preload = a != nullptr ? a->points : nullptr;
        // The active marks live in the table itself and may be left from earlier use. A stale mark
        // would make EvaluatePreloadPoints take the request as already added.
        for (int i = 0; r.preload != nullptr && r.preload[i].end == 0; ++i)
            r.preload[i].state = 0;
        EvaluatePreloadPoints(r);
    }
    RememberRoomArea(r, room, area);
    GatherPoints(r);
    if (file.IsOpen())
        AddEntries(r, room, file);
    ObjSetManager::ForEachEntry([&](ObjSetEntry& e) {
        // Matches fileRoom, not room: entries placed in another room whose files belong to this
        // one receive the area too. It runs after AddEntries so that the new entries are covered.
        if (e.fileRoom == room) {
            e.flags |= ObjSetEntry::kLoadAreaKnown;
            e.loadArea = area;
        }
    });
    ResolveParents(r, room);
}

int ObjSetIsRoomReady(int)
{
    return 1;
}

void ObjSetStartRoom(int room)
{
    cObjSetRegistry& r = gRegistry;
    if (!r.started)
        return;
    HwLockGuard guard(r.lock);
    // Same order as in a frame: objects first, then loading.
    FramePass(r, room);
    LoadPass(r, room);
}

void ObjSetUnloadRoom(int room)
{
    cObjSetRegistry& r = gRegistry;
    if (!r.started)
        return;
    HwLockGuard guard(r.lock);
    if (r.areaRoom == room)
        ReleaseAreaSlot(r);
    ObjSetManager::ForEachEntry([&](ObjSetEntry& e) {
        // An entry of another room that loads its files from this one is released and loses its
        // load area but stays in the list; a later ObjSetLoadRoom of this room gives it an area
        // again.
        if (e.fileRoom == room) {
            ObjSetRules::Release(e);
            e.loadArea = nullptr;
            e.flags &= ~ObjSetEntry::kLoadAreaKnown;
        }
        if (e.room == room)
            RemoveEntry(r, e);
    });
    if (r.fileRoom == room) {
        r.fileRoom = kNoRoom;
        r.file = {};
    }
    ForgetRoomArea(r, room);
}

void ObjSetBeginEntry()
{
    cObjSetRegistry& r = gRegistry;
    if (!r.started)
        return;
    HwLockGuard guard(r.lock);
    D3DXVECTOR4 start;
    // Without the service, or when it reports no start, the entries are evaluated with a null
    // start position.
    const bool hasStart = r.services.playerStart != nullptr && r.services.playerStart(&start);
    ObjSetManager::ForEachEntry([&](ObjSetEntry& e) { ObjSetRules::Evaluate(e, hasStart ? &start : nullptr); });
}

// Done when every entry marked as needed at entry has been settled; with no such entry, or no
// started registry, it is done at once.
int ObjSetIsEntryDone()
{
    bool done = true;
    ObjSetManager::ForEachEntry([&](const ObjSetEntry& e) {
        if ((e.flags & ObjSetEntry::kNeededAtEntry) != 0 && (e.frameFlags & ObjSetEntry::kSettled) == 0)
            done = false;
    });
    return done ? 1 : 0;
}

void ObjSetEndEntry()
{
    // Dropping kNeededAtEntry also takes it out of kNearMask, so from here an entry counts as near
    // only through the other flags of that mask.
    ObjSetManager::ForEachEntry(
        [](ObjSetEntry& e) { e.flags &= ~(ObjSetEntry::kNeededAtEntry | ObjSetEntry::kEntrySequence); });
}

// ObjSetUpdate: the frame pass, on the update thread before the object
// phases. In: every entry's state and frame flags from the last load pass.
// Out: objects created for ready entries that are allowed, live entries
// kept, dropped or retired, retired objects forgotten, children attached to
// their parents' objects; the placement pressure on the load areas cleared
// once no numbered entry waits.
void ObjSetUpdate()
{
    cObjSetRegistry& r = gRegistry;
    if (!r.started)
        return;
    HwLockGuard guard(r.lock);
    FramePass(r, kNoRoom);
}

// ObjSetUpdateLoads: the load pass, on the update thread right after the
// frame pass. In: the player's centre, the request points, the progress
// flags and the object file manager. Out: the area's preload points
// re-evaluated, every entry's reference position, request-near and
// visibility refreshed, its frame flags recomputed and its state moved
// from idle through loading to ready; the points' changed flag cleared.
void ObjSetUpdateLoads()
{
    cObjSetRegistry& r = gRegistry;
    if (!r.started)
        return;
    HwLockGuard guard(r.lock);
    LoadPass(r, kNoRoom);
}

// ---- request points ----

ObjSetRequestPoint* ObjSetAddRequest(const D3DXVECTOR4& position, int key1, int key2)
{
    cObjSetRegistry& r = gRegistry;
    if (!r.started)
        return nullptr;
    ObjSetRequestPoint* p = r.freePoints;
    // A full pool returns the end point rather than null, which is kept for a registry that is not
    // started. Callers can compare with ObjSetRequestEnd to tell a full pool from a real point.
    if (p == nullptr)
        return r.PointsEnd();
    r.freePoints = p->next;
    p->position = position;
    p->key1 = key1;
    p->key2 = key2;
    LinkPointAtEnd(r, p);
    ++r.pointCount;
    r.pointsChanged = true;
    return p;
}

ObjSetRequestPoint* ObjSetAddRequestXyz(float x, float y, float z, int key1, int key2)
{
    return ObjSetAddRequest(D3DXVECTOR4(x, y, z, 1.0f), key1, key2);
}

// A key2 of -1 cancels every request with this key1.
void ObjSetCancelRequests(int key1, int key2)
{
    cObjSetRegistry& r = gRegistry;
    if (!r.started)
        return;
    for (ObjSetRequestPoint* p = r.PointsBegin(); p != r.PointsEnd();) {
        // Read before the unlinking, which turns p->next into a free-list link.
        ObjSetRequestPoint* next = p->next;
        if (p->key1 == key1 && (key2 == -1 || p->key2 == key2)) {
            p->prev->next = p->next;
            p->next->prev = p->prev;
            p->next = r.freePoints;
            p->prev = nullptr;
            r.freePoints = p;
            --r.pointCount;
            r.pointsChanged = true;
        }
        p = next;
    }
}

const ObjSetRequestPoint* ObjSetRequestEnd()
{
    return gRegistry.started ? gRegistry.PointsEnd() : nullptr;
}

// ---- file rooms and chests ----

namespace {

bool FindFileRoomRow(int id, std::int32_t* room)
{
    const cObjSetRegistry& r = gRegistry;
    // The cast makes the shift unsigned, so a negative id cannot smear its sign into the kind. Id
    // 0x50090 has kind 5 and is refused without a search.
    const int kind = static_cast<std::uint32_t>(id) >> 16;
    if (!r.started || r.fileRoom == kNoRoom || (kind != 0x4 && kind != 0xC))
        return false;
    for (int i = 0; i < r.file.FileRoomCount(); ++i) {
        std::uint32_t rowId;
        // Writes room for each row looked at, so its value means something only when the function
        // returns true.
        r.file.FileRoom(i, &rowId, room);
        if (rowId == static_cast<std::uint32_t>(id))
            return true;
    }
    return false;
}

} // namespace

int ObjSetGetFileRoom(int id)
{
    std::int32_t room;
    if (!FindFileRoomRow(id, &room))
        return kNoRoom;
    // A row may name -1, which stands for the current area room here; ObjSetFileRoomHook hands the
    // -1 on unchanged.
    return room == kNoRoom ? ObjSetManager::AreaRoom() : room;
}

int ObjSetFileRoomHook(int id, int* outRoom)
{
    std::int32_t room;
    if (!FindFileRoomRow(id, &room))
        return 0;
    *outRoom = room;
    return 1;
}

int ObjSetAreRequestsReady()
{
    return 1;
}

int ObjSetChestsTotal()
{
    return PlacementCountTotal();
}

// Counts the chest indexes given out since the start. Unloading a room does not lower it, and
// adding the room again does not raise it for chests that get their old index back.
int ObjSetChestsLoaded()
{
    return gRegistry.nextChest;
}

int ObjSetChestsOpened()
{
    return gGameProgress.collectiblesFound;
}

int ObjSetChestsOpenedInChapter()
{
    const int slot = cGameProgress::StageAreaIndex();
    // A negative index means there is no slot to read, so the count is 0.
    return slot >= 0 ? gGameProgress.collectibles[slot].found : 0;
}

int TreasurePercent()
{
    const std::int64_t total = PlacementCountTotal();
    const std::int64_t found = static_cast<std::int32_t>(cGameProgress::GetStatisticsWord(46));
    if (total <= 0)
        return 0;
    // The product is formed in 64 bits because found * 100 can exceed 32. Division cuts off the
    // fraction, so 7 of 9 gives 77, and the result is not limited to 100: 12 of 10 gives 120.
    return static_cast<int>(std::clamp<std::int64_t>(found * 100 / total, INT32_MIN, INT32_MAX));
}
