/*
 * Turns a room id into layout requests and releases at IdDataManager, steered by progress flags.
 * ApplyRoom walks the room's list and requests or releases each entry by its flags, while gTracker
 * records which entries are outstanding, so repeated calls do not request an entry twice. Entries
 * are told apart by their address in the static tables, not by kind and number, so a layout listed
 * for two rooms is requested once for each. Startup has to run first, because without a tracker
 * requests are silently skipped.
 */
#include "ui/layout/IdPreload.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "render/cFixedList.h"
#include "state/ProgressFlags.h"
#include "scene/StageFlow.h"
#include "ui/layout/IdDataManager.h"

namespace {

// Heap A, the 0xB400000-byte variable heap; heap B, the 0xA000000-byte one.
Hw::cHeap* const kHeapA = Hw::GetGameHeap(Hw::kHeapObject);
Hw::cHeap* const kHeapB = Hw::GetGameHeap(Hw::kHeapScroll);

constexpr int kObj = kIdKindObject;
constexpr int kMsg = kIdKindMessage;

// Only the kind of -1 ends a list; the loops stop there before reading the other fields.
constexpr IdPreloadEntry End()
{
    return {-1, 0, nullptr, -1, 0, -1, -1};
}
// An entry without flag conditions, which IsWanted accepts at any time. With no heap given either,
// the request passes null on to IdDataManager.
IdPreloadEntry Plain(int kind, int number, Hw::cHeap* heap = nullptr, std::uint32_t flags = 0)
{
    return {kind, number, heap, -1, flags, -1, -1};
}

const IdPreloadEntry kRoom110[] = {Plain(kObj, 0x61100), Plain(kMsg, 0x500, kHeapB), Plain(kMsg, 0x510, kHeapB),
                                   Plain(kMsg, 0x511, kHeapB), End()};
// Wanted once flag 397 is set and until flag 403 is set.
const IdPreloadEntry kRoom120[] = {{kObj, 0x61101, kHeapA, -1, 0, 397, 403}, End()};
// With a null heap and room resource 307, the heap is looked up at the moment of the request, not
// when this table is built.
const IdPreloadEntry kRoom130[] = {{kMsg, 0x500, nullptr, 307, 1, 517, 520}, {kMsg, 0x514, nullptr, 307, 1, 517, 520}, End()};
// No required flag here, so both layouts are wanted from the start until flag 775 is set.
const IdPreloadEntry kRoom150[] = {{kMsg, 0x500, nullptr, 337, 0, -1, 775}, {kMsg, 0x524, nullptr, 337, 0, -1, 775}, End()};
const IdPreloadEntry kNoEntries[] = {End()};
const IdPreloadEntry kRoom200[] = {Plain(kObj, 0x61103), End()};
const IdPreloadEntry kRoom210[] = {{kObj, 0x61104, nullptr, -1, 0, -1, 1587}, End()};
const IdPreloadEntry kRoom300[] = {{kObj, 0x61105, nullptr, -1, 0, -1, 1671}, End()};
const IdPreloadEntry kRoom320[] = {{kObj, 0x61107, nullptr, -1, 0, -1, 1923}, End()};
const IdPreloadEntry kRoom400[] = {{kObj, 0x61108, nullptr, -1, 0, -1, 2062}, End()};
const IdPreloadEntry kRoom510[] = {{kMsg, 0x500, kHeapB, -1, 1, -1, 2568}, {kMsg, 0x534, kHeapB, -1, 1, -1, 2568}, End()};
const IdPreloadEntry kRoom5a0[] = {Plain(kMsg, 0x500, kHeapA, 1), Plain(kMsg, 0x528, kHeapA, 1), End()};
const IdPreloadEntry kRoomF00[] = {Plain(kMsg, 0x500), Plain(kMsg, 0x531), End()};
// These 27 entries take most of the tracker's 32 places, leaving five for entries of other rooms
// held at the same time.
const IdPreloadEntry kRoomE2[] = {
    Plain(kMsg, 0x500, kHeapA), Plain(kMsg, 0x509, kHeapA), Plain(kMsg, 0x510, kHeapA), Plain(kMsg, 0x511, kHeapA),
    Plain(kMsg, 0x512, kHeapA), Plain(kMsg, 0x513, kHeapA), Plain(kMsg, 0x514, kHeapA), Plain(kMsg, 0x515, kHeapA),
    Plain(kMsg, 0x516, kHeapA), Plain(kMsg, 0x517, kHeapA), Plain(kMsg, 0x518, kHeapA), Plain(kMsg, 0x519, kHeapA),
    Plain(kMsg, 0x520, kHeapA), Plain(kMsg, 0x521, kHeapA), Plain(kMsg, 0x522, kHeapA), Plain(kMsg, 0x523, kHeapA),
    Plain(kMsg, 0x524, kHeapA), Plain(kMsg, 0x525, kHeapA), Plain(kMsg, 0x526, kHeapA), Plain(kMsg, 0x527, kHeapA),
    Plain(kMsg, 0x528, kHeapA), Plain(kMsg, 0x529, kHeapA), Plain(kMsg, 0x530, kHeapA), Plain(kMsg, 0x531, kHeapA),
    Plain(kMsg, 0x532, kHeapA), Plain(kMsg, 0x533, kHeapA), Plain(kMsg, 0x534, kHeapA), End()};
const IdPreloadEntry kRoomE3[] = {
    Plain(kObj, 0x61100, kHeapA), Plain(kObj, 0x61101, kHeapA), Plain(kObj, 0x61102, kHeapA),
    Plain(kObj, 0x61103, kHeapA), Plain(kObj, 0x61104, kHeapA), Plain(kObj, 0x61105, kHeapA),
    Plain(kObj, 0x61106, kHeapA), Plain(kObj, 0x61107, kHeapA), Plain(kObj, 0x61108, kHeapA),
    Plain(kObj, 0x61109, kHeapA), Plain(kObj, 0x6110a, kHeapA), End()};

// The entries requested, by their addresses in the table.
using IdPreloadTracker = cFixedList;
IdPreloadTracker gTracker;

// Compares addresses, so callers must pass the table's own entry; a copy with equal fields is not
// found.
cFixedList::cNode* FindTracked(const IdPreloadEntry& entry)
{
    for (cFixedList::cNode* n = gTracker.Begin(); n != gTracker.End(); n = n->next)
        if (n->value == &entry)
            return n;
    return nullptr;
}

void RequestEntry(const IdPreloadEntry& entry)
{
    if (!gTracker.IsCreated() || FindTracked(entry) != nullptr)
        return;
    // A request the tracker cannot hold would never be released.
    if (gTracker.IsFull()) {
        HwDebugPrint("[IdPreload] the tracker is full (%d): layout %d:%x not requested", IdPreload::kTrackerEntries,
                     entry.kind, static_cast<unsigned>(entry.number));
        return;
    }
    // An explicit heap wins over roomResource, which is consulted only when the heap is null.
    Hw::cHeap* heap = entry.heap;
    if (heap == nullptr && entry.roomResource != -1)
        heap = StageFlow::FindRoomResource(entry.roomResource);
    IdDataManager::Request(entry.kind, entry.number, heap, entry.flags);
    // The cast only fits the list's value type. The pointer serves as an identity, and the const
    // table must not be written through it.
    gTracker.Insert(gTracker.End(), const_cast<IdPreloadEntry*>(&entry));
}

void ReleaseEntry(const IdPreloadEntry& entry)
{
    cFixedList::cNode* n = FindTracked(entry);
    // While IsCachedDone answers 0 nothing is released and the entry stays tracked, so a later
    // ApplyRoom or ReleaseRoom has to try again.
    if (n == nullptr || IdDataManager::IsCachedDone(entry.kind, entry.number) == 0)
        return;
    IdDataManager::Release(entry.kind, entry.number);
    gTracker.Erase(n);
}

} // namespace

// FindRoom searches from the top and stops at the row with room -1, so new rows go before it.
// Rooms 0x1a0 and 0x310 are known but have nothing to load.
const IdRoomPreload IdRoomPreloadTable[] = {
    {0x110, kRoom110}, {0x120, kRoom120}, {0x130, kRoom130},   {0x150, kRoom150}, {0x1a0, kNoEntries},
    {0x200, kRoom200}, {0x210, kRoom210}, {0x300, kRoom300},   {0x310, kNoEntries}, {0x320, kRoom320},
    {0x400, kRoom400}, {0x510, kRoom510}, {0x5a0, kRoom5a0},   {0xf00, kRoomF00}, {0xe2, kRoomE2},
    {0xe3, kRoomE3},   {-1, nullptr},
};

// Both conditions must hold, so with both flags set the forbidding one wins. For flags 397 and
// 403: neither set gives 0, only 397 gives 1, both give 0.
int IdPreloadEntry::IsWanted(const IdPreloadEntry& entry)
{
    if (entry.requiredFlag != -1 && IsProgressFlagSet(entry.requiredFlag) == 0)
        return 0;
    if (entry.forbiddingFlag != -1 && IsProgressFlagSet(entry.forbiddingFlag) != 0)
        return 0;
    return 1;
}

namespace IdPreload {

int Startup(Hw::cHeap* heap)
{
    // A second call keeps the existing tracker and its entries, and ignores the heap passed in.
    if (gTracker.IsCreated())
        return 1;
    return gTracker.Create(kTrackerEntries, heap != nullptr ? heap : Hw::GetGameHeap(Hw::kHeapLayout));
}

void Shutdown()
{
    gTracker.Destroy();
}

const IdRoomPreload* FindRoom(int room)
{
    for (const IdRoomPreload* r = IdRoomPreloadTable; r->room != -1; ++r)
        if (r->room == room)
            return r;
    return nullptr;
}

// Touches this room's entries alone; what another room requested stays held until ReleaseRoom is
// called for that room. Calling it again after a flag changes requests or releases just the
// entries affected.
void ApplyRoom(int room)
{
    const IdRoomPreload* row = FindRoom(room);
    if (row == nullptr)
        return;
    for (const IdPreloadEntry* e = row->entries; !IdPreloadEntry::IsEnd(*e); ++e) {
        if (IdPreloadEntry::IsWanted(*e))
            RequestEntry(*e);
        else
            ReleaseEntry(*e);
    }
}

// Progress flags play no part here: entries that are still wanted are released too.
void ReleaseRoom(int room)
{
    const IdRoomPreload* row = FindRoom(room);
    if (row == nullptr)
        return;
    for (const IdPreloadEntry* e = row->entries; !IdPreloadEntry::IsEnd(*e); ++e)
        ReleaseEntry(*e);
}

int IsEntryReady(const IdPreloadEntry& entry)
{
    // An untracked entry counts as ready, so one ruled out by its flags, or never requested,
    // cannot keep the room waiting.
    if (FindTracked(entry) == nullptr || IdDataManager::IsCachedDone(entry.kind, entry.number) == 0)
        return 1;
    return IdDataManager::IsReady(entry.kind, entry.number);
}

// One entry that is not ready decides the answer; an empty list gives 1.
int IsRoomReady(int room)
{
    const IdRoomPreload* row = FindRoom(room);
    if (row == nullptr)
        return 1;
    for (const IdPreloadEntry* e = row->entries; !IdPreloadEntry::IsEnd(*e); ++e)
        if (IsEntryReady(*e) == 0)
            return 0;
    return 1;
}

int IsTracked(const IdPreloadEntry& entry)
{
    return FindTracked(entry) != nullptr ? 1 : 0;
}

int TrackedCount()
{
    return static_cast<int>(gTracker.GetCount());
}

} // namespace IdPreload
