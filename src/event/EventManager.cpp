/*
 * Keeps events ready to play in a fixed set of slots, each found by its (kind, number) with a
 * linear search. A request claims a free slot and begins it, and Update steps the slots until the
 * data can be fetched. Requests through the installed EventSource count a user, the preload's own
 * do not, and Release frees a slot once the count is zero. The preload works from the cached event
 * list of one room and marks what it has asked for.
 */
#include "event/EventManager.h"

#include "event/EventSlot.h"
#include "event/EventSource.h"
#include "event/RoomEventList.h"
#include "file/FileManager.h"
#include "file/FileSystem.h"
#include "hw/memory/HwHeapLayout.h"
#include "scene/MovieFront.h"
#include "scene/StageFlow.h"

#include <cstdio>

namespace EventManager {
namespace {

constexpr std::size_t kNameSize = 32;
// The longest room event list.
constexpr int kListEntries = 32;

class cManagerSource final : public EventSource {
public:
    int ProbeFile(int kind, int number) override { return EventManager::ProbeFile(kind, number); }
    int RequestEvent(int kind, int number) override
    {
        if (EventManager::RequestEvent(kind, number) == 0)
            return 0;
        // The plain RequestEvent counts no user, so it is added here; two Modules sharing a slot
        // make two, and the first Release then leaves the slot alone.
        ++FindSlot(kind, number)->users;
        return 1;
    }
    int IsLoaded(int kind, int number) override { return EventManager::IsLoaded(kind, number); }
    EventData* GetData(int kind, int number) override { return EventManager::GetData(kind, number); }
    void Release(int kind, int number) override { EventManager::Release(kind, number); }
    int IsSlotBusy(int kind, int number) override { return EventManager::IsSlotBusy(kind, number); }
};

struct cManager {
    int preloadEnabled = 0;
    EventSlot slots[kSlots];
    std::uint32_t marks[kMarkWords] = {};
    // The last room whose list was looked up, its list and the entries of
    // it whose condition can ever hold (those the preload looks at).
    int listRoom = -1;
    const RoomEventEntry* list = nullptr;
    const RoomEventEntry* candidates[kListEntries] = {};
    int candidateCount = 0;
};

cManager gManager;
cManagerSource gSource;

void ClearMarks()
{
    for (std::uint32_t& w : gManager.marks)
        w = 0;
}

void Mark(int number)
{
    // Bits run from the top of each word, and IsMarked relies on the same order: number 37 is word
    // 1, mask 0x80000000 >> 5 = 0x04000000. Numbers outside 0 to 255 are dropped and so never read
    // as marked.
    if (number >= 0 && number < kMarkWords * 32)
        gManager.marks[number / 32] |= 0x80000000u >> (number % 32);
}

// The file manager's shortage bit of event packs.
void ClearHeapWaitBits()
{
    Hw::ClearGameHeapFlags(kShortageEvent);
    StageFlow::ClearRoomHeapFlags(kShortageEvent);
}

// Looks the list up only when the room differs from the last one asked for, and rebuilds the
// candidates with it. The initial room of -1 pairs with a null list and no candidates.
const RoomEventEntry* ListOf(int room)
{
    if (room == gManager.listRoom)
        return gManager.list;
    gManager.listRoom = room;
    gManager.list = FindRoomEventList(room);
    gManager.candidateCount = 0;
    for (const RoomEventEntry* e = gManager.list; e != nullptr && e->event != -1; ++e)
        if (RoomEventCanHold(*e) && gManager.candidateCount < kListEntries)
            gManager.candidates[gManager.candidateCount++] = e;
    return gManager.list;
}

bool Exists(const char* name) { return Hw::FileExists(name) != 0; }

} // namespace

void Startup()
{
    for (EventSlot& s : gManager.slots)
        s = EventSlot{};
    gManager.preloadEnabled = 0;
    ClearMarks();
    SetEventSource(&gSource);
}

void Reset()
{
    gManager.preloadEnabled = 0;
    ClearMarks();
}

void ReleaseAll()
{
    for (EventSlot& s : gManager.slots)
        if (s.IsInUse())
            s.Release();
    Reset();
}

void Shutdown()
{
    ReleaseAll();
    ClearHeapWaitBits();
    if (GetEventSource() == &gSource)
        SetEventSource(nullptr);
}

// EventManager::Update. In: the current area room and its event list, the
// progress flags, the slots. State: the preload marks, the slots. Out: the
// preloads asked for, each slot in use stepped, the heaps' wait bit
// cleared once nothing is preparing.
void Update()
{
    // Preloading comes before the loop so that a slot claimed now gets its first step in this same
    // call.
    if (gManager.preloadEnabled != 0)
        Preload(EventSlot::Hooks().areaRoom());
    bool preparing = false;
    for (EventSlot& s : gManager.slots) {
        s.Step();
        // Read after the step, so a slot that finishes preparing now no longer holds back the
        // clearing below.
        preparing = preparing || s.IsPreparing();
    }
    if (!preparing)
        ClearHeapWaitBits();
}

int ProbeFile(int kind, int number)
{
    // Only kind 0 is looked up on disk, and the order decides: a movie wins over a data file, and
    // the placeholder is tried last.
    if (kind != 0)
        return EventSource::kFileData;
    char name[kNameSize];
    MovieEventName(name, sizeof name, number);
    if (Exists(name))
        return EventSource::kFileMovie;
    // Number 26 gives ev1a.dat; only the low byte counts, so 282 (0x11a) gives the same name.
    std::snprintf(name, sizeof name, "event\\ev%02x.dat", number & 0xff);
    if (Exists(name))
        return EventSource::kFileData;
    MovieDummyName(name, sizeof name);
    return Exists(name) ? EventSource::kFilePlaceholder : EventSource::kFileNone;
}

EventSlot* FindSlot(int kind, int number)
{
    for (EventSlot& s : gManager.slots)
        if (s.Holds(kind, number))
            return &s;
    return nullptr;
}

EventSlot& GetSlot(int i) { return gManager.slots[i >= 0 && i < kSlots ? i : 0]; }

int RequestEvent(int kind, int number)
{
    // One slot per (kind, number): a second one would stay hidden behind the first in FindSlot.
    if (FindSlot(kind, number) != nullptr)
        return 1;
    for (int i = 0; i < kSlots; ++i) {
        EventSlot& s = gManager.slots[i];
        if (s.IsInUse())
            continue;
        s.Setup(i, kind, number, ProbeFile(kind, number));
        s.Begin();
        return 1;
    }
    return 0;
}

int IsSlotBusy(int kind, int number)
{
    const EventSlot* s = FindSlot(kind, number);
    return s != nullptr && s->GetState() != EventSlot::kFree ? 1 : 0;
}

int IsLoaded(int kind, int number)
{
    const EventSlot* s = FindSlot(kind, number);
    return s != nullptr ? s->IsLoaded() : 0;
}

EventData* GetData(int kind, int number)
{
    EventSlot* s = FindSlot(kind, number);
    return s != nullptr ? s->GetData() : nullptr;
}

// The last Module to give the slot back releases it (two Modules can play
// one slot: an event started again while it ends).
void Release(int kind, int number)
{
    EventSlot* s = FindSlot(kind, number);
    if (s == nullptr)
        return;
    // With two users the first call goes from 2 to 1 and the slot stays; the second reaches 0 and
    // frees it. A count already at 0 stays there and the slot is released at once.
    if (s->users > 0)
        --s->users;
    if (s->users == 0)
        s->Release();
}

EventSource& Source() { return gSource; }

int KeepEvent(int kind, int number)
{
    EventSlot* s = FindSlot(kind, number);
    if (s == nullptr)
        return 0;
    s->Keep();
    return 1;
}

void EnablePreload() { gManager.preloadEnabled = 1; }
int IsPreloadEnabled() { return gManager.preloadEnabled; }

int IsMarked(int number)
{
    if (number < 0 || number >= kMarkWords * 32)
        return 0;
    return (gManager.marks[number / 32] & (0x80000000u >> (number % 32))) != 0 ? 1 : 0;
}

void Preload(int room)
{
    // Called for its effect on the candidates, since IsRoomReady may have left those of another
    // room.
    ListOf(room);
    for (int i = 0; i < gManager.candidateCount; ++i) {
        const RoomEventEntry& e = *gManager.candidates[i];
        if (RoomEventConditionHolds(e) == 0 || IsMarked(e.event) != 0 || FindSlot(0, e.event) != nullptr)
            continue;
        // The mark outlives the slot, so an event already released is not preloaded again until
        // the marks are cleared.
        Mark(e.event);
        RequestEvent(0, e.event);
    }
}

int IsRoomReady(int room)
{
    // Optional entries, and required ones whose condition fails, do not hold the room back; a
    // required event that no slot holds counts as not loaded.
    for (const RoomEventEntry* e = ListOf(room); e != nullptr && e->event != -1; ++e)
        if ((e->flags & RoomEventEntry::kRequired) != 0 && RoomEventConditionHolds(*e) != 0 &&
            IsLoaded(0, e->event) == 0)
            return 0;
    return 1;
}

int IsRoomPreloadReady() { return IsRoomReady(EventSlot::Hooks().areaRoom()); }

const RoomEventEntry* FindRoomEventEntry(int kind, int number)
{
    // The leading :: picks the global function; without it this function would call itself.
    return kind == 0 ? ::FindRoomEventEntry(EventSlot::Hooks().areaRoom(), number) : nullptr;
}

} // namespace EventManager
