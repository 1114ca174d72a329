/*
 * Keeps the enemy sets of one room at a time in gTable. Load checks the room's table, builds a set
 * per record and applies the group conditions and the arm-only list, so both must be in place
 * before it runs. The other room calls compare their room with the owner first, and Release must
 * free the table before another room can load. The object preload functions at the end don't touch
 * gTable; they request, poll and release a fixed list of objects for a room.
 */
#include "scene/EnemySetTable.h"

#include "file/ObjFileManager.h"
#include "file/cDatPack.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "scene/BattleControl.h"
#include "scene/EndingMode.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <new>

namespace {

// The room tables of the game: which rows they hold is data still to come;
// the rooms of the preload rows are known.
constexpr EnemySetGroupCondition kNoConditions[] = {{EnemySetGroupCondition::kEnd, 0, -1, -1, 0, nullptr}};
constexpr RoomGroupConditionRow RoomGroupConditionTable[] = {{-1, kNoConditions}};
constexpr RoomObjectPreloadRow RoomObjectPreloadTable[] = {
    {0x100, {0, 0, 0, 0}},
    {0x1a0, {0, 0, 0, 0}},
    {0x1c0, {0, 0, 0, 0}},
    {-1, {0, 0, 0, 0}},
};

std::atomic<const RoomGroupConditionRow*> gConditions{nullptr};
std::atomic<const RoomObjectPreloadRow*> gPreloadRows{nullptr};

// An owner of -1 means the table is free. A room can own it with no sets, and sets is then null.
struct cTable {
    int owner = -1;
    int count = 0;
    EnemySet* sets = nullptr;
};
cTable gTable;
// The sets that alone arm (ArmOnly); a count of -1: every set.
std::array<int, EnemySetTable::kMaxArmOnly> gArmOnlySets{};
std::atomic<int> gArmOnlyCount{-1};

// A null pointer selects the built-in rows, so storing null goes back to them. The acquire pairs
// with the setter's release, which makes the rows' contents visible along with the pointer.
const RoomGroupConditionRow* Conditions()
{
    const RoomGroupConditionRow* t = gConditions.load(std::memory_order_acquire);
    return t != nullptr ? t : RoomGroupConditionTable;
}

const RoomObjectPreloadRow* PreloadRow(int room)
{
    const RoomObjectPreloadRow* t = gPreloadRows.load(std::memory_order_acquire);
    for (const RoomObjectPreloadRow* r = t != nullptr ? t : RoomObjectPreloadTable; r->room != -1; ++r)
        if (r->room == room)
            return r;
    return nullptr;
}

// Stops at the first id of 0 or after four, so a row of {5, 0, 7, 0} yields just 5. A room without
// a row yields nothing.
template <typename F>
void ForEachPreload(int room, F f)
{
    const RoomObjectPreloadRow* r = PreloadRow(room);
    for (int i = 0; r != nullptr && i < 4 && r->ids[i] != 0; ++i)
        f(static_cast<int>(r->ids[i]));
}

// Exchanges two numbers and passes others through: with 4 and 20, 4 gives 20, 20 gives 4 and 7
// stays 7. Applying it twice gives the first value back.
int Swap(int value, int a, int b)
{
    return value == a ? b : value == b ? a : value;
}

} // namespace

namespace EnemySetTable {

void SetGroupConditionTable(const RoomGroupConditionRow* rows)
{
    gConditions.store(rows, std::memory_order_release);
}

const EnemySetGroupCondition* FindGroupCondition(int room, int group)
{
    for (const RoomGroupConditionRow* r = Conditions(); r->room != -1; ++r) {
        if (r->room != room)
            continue;
        for (const EnemySetGroupCondition* c = r->conditions; c != nullptr && c->group != EnemySetGroupCondition::kEnd;
             ++c)
            if (c->group == group)
                return c;
        // The first row of a room decides; a later row for the same room is not looked at.
        return nullptr;
    }
    return nullptr;
}

int RemapSetNumber(int room, int number)
{
    if (!IsSpecialGameMode())
        return number;
    if (room == 0x120)
        return Swap(number, 4, 20);
    if (room == 0x210)
        return Swap(number, 10, 40);
    return number;
}

int RemapGroup(int room, int group)
{
    if (!IsSpecialGameMode())
        return group;
    // Groups here exchange 10 and 20, while set numbers exchange 4 and 20, so the two mappings
    // can't be merged.
    if (room == 0x120)
        return Swap(group, 10, 20);
    if (room == 0x210)
        return Swap(group, 10, 40);
    return group;
}

void ArmOnly(int number)
{
    if (number < 0)
        ArmOnlySets(nullptr, -1);
    else
        ArmOnlySets(&number, 1);
}

// Null or a negative count lifts the restriction, while a count of 0 with a valid pointer disables
// every set. Numbers past kMaxArmOnly are dropped. The list takes effect at the next Load.
void ArmOnlySets(const int* numbers, int count)
{
    if (numbers == nullptr || count < 0) {
        gArmOnlyCount.store(-1, std::memory_order_release);
        return;
    }
    const int kept = count < kMaxArmOnly ? count : kMaxArmOnly;
    for (int i = 0; i < kept; ++i)
        gArmOnlySets[static_cast<std::size_t>(i)] = numbers[i];
    // Stored after the numbers, so a Load that acquires this count also sees the numbers written
    // before it.
    gArmOnlyCount.store(kept, std::memory_order_release);
}

void Load(int room, const cDatPack& pack)
{
    const int member = pack.IndexByExt(EnemySetFile::kExtension, 0);
    if (member < 0 || gTable.owner != -1)
        return;
    const void* data = pack.GetData(member);
    const std::size_t size = pack.GetSize(member);
    if (!EnemySetFile::Check(data, size))
        return;
    const EnemySetFile::cHeader h = EnemySetFile::ReadHeader(data);
    if (h.version > EnemySetFile::kNewestVersion) {
        HwDebugPrint("[EnemySetTable] room %x: version %.2f is newer than 4.3; no sets\n", static_cast<unsigned>(room),
                     static_cast<double>(h.version));
        return;
    }
    // Claimed before the allocation: a room whose table is empty or gets no memory still owns it
    // and has to be released.
    gTable.owner = room;
    gTable.count = h.count;
    Hw::cHeap* heap = BattleHeap();
    void* block = h.count > 0 && heap != nullptr
                      ? heap->Alloc(sizeof(EnemySet) * static_cast<std::size_t>(h.count), Hw::kObjectAlignment,
                                    Hw::kAllocNormal)
                      : nullptr;
    gTable.sets = static_cast<EnemySet*>(block);
    if (gTable.sets == nullptr) {
        if (h.count > 0)
            HwDebugPrint("[EnemySetTable] room %x: no room for %d sets\n", static_cast<unsigned>(room), h.count);
        gTable.count = 0;
    }
    // The heap hands out raw bytes, so each set is constructed in place; Release runs the
    // destructors by hand to match.
    for (int i = 0; i < gTable.count; ++i)
        ::new (&gTable.sets[i]) EnemySet;
    for (int i = 0; i < gTable.count; ++i) {
        const EnemySetFile::EnemySetRecord r = EnemySetFile::ReadRecord(data, size, i);
        gTable.sets[i].Init(data, size, i, FindGroupCondition(room, r.group), heap, room);
    }
    // Comes after Init, which gives each set its number. With a count of 0 the searched range is
    // empty, so no number is found and each set is disabled.
    const int only = gArmOnlyCount.load(std::memory_order_acquire);
    if (only >= 0)
        for (int i = 0; i < gTable.count; ++i) {
            const auto begin = gArmOnlySets.begin(), end = begin + only;
            if (std::find(begin, end, gTable.sets[i].number) == end)
                gTable.sets[i].flags |= EnemySet::kDisabled;
        }
    HwDebugPrint("[EnemySetTable] room %x: %d sets loaded\n", static_cast<unsigned>(room), gTable.count);
    if (gPlayer != nullptr)
        for (int i = 0; i < gTable.count; ++i)
            gTable.sets[i].UpdatePreload(&gPlayer->centre);
}

namespace {

// 1 when every member's pack set is in (or, with failedIn, has failed).
int MemberPacksIn(int room, bool failedIn)
{
    // A room that doesn't own the table has nothing to wait for, so the answer is 1.
    if (room != gTable.owner)
        return 1;
    for (int i = 0; i < gTable.count; ++i) {
        const EnemySet& s = gTable.sets[i];
        // Walks the nodes directly rather than through ForEachMember, which skips nodes without an
        // object: a reserved node's pack has to be in before its enemy exists.
        for (const EnemySet::cNode* n = s.end.next; n != &s.end; n = n->next) {
            const int id = static_cast<int>(n->objectId);
            // A failed pack is passed over, so it can't hold the answer at 0 for a caller that
            // only needs loading to settle.
            if (failedIn && ObjFileManager::HasFailed(id, n->variant))
                continue;
            if (!ObjFileManager::IsReady(id, n->variant) || !ObjFileManager::IsLoaded(id, n->variant))
                return 0;
        }
    }
    return 1;
}

} // namespace

int ArePacksReady(int room)
{
    return MemberPacksIn(room, false);
}

int ArePacksSettled(int room)
{
    return MemberPacksIn(room, true);
}

void CreateAnchors(int room)
{
    if (room != gTable.owner)
        return;
    for (int i = 0; i < gTable.count; ++i)
        gTable.sets[i].CreateAnchor();
}

void Release(int room)
{
    // The second test matters while the table is free: its owner is then -1 too, and a room of -1
    // would match it.
    if (room != gTable.owner || room == -1)
        return;
    for (int i = 0; i < gTable.count; ++i) {
        gTable.sets[i].Release();
        gTable.sets[i].~EnemySet();
    }
    Hw::Free(gTable.sets);
    gTable = cTable{};
}

EnemySet* FindByNumber(int number, int room)
{
    if (room != gTable.owner)
        return nullptr;
    // The argument is cut to 16 bits before the comparison, so -1 looks for set 65535. The first
    // match wins.
    for (int i = 0; i < gTable.count; ++i)
        if (gTable.sets[i].number == static_cast<std::uint16_t>(number))
            return &gTable.sets[i];
    return nullptr;
}

int OwnerRoom()
{
    return gTable.owner;
}

int Count()
{
    return gTable.count;
}

EnemySet* Get(int i)
{
    return i >= 0 && i < gTable.count ? &gTable.sets[i] : nullptr;
}

} // namespace EnemySetTable

namespace RoomObjectPreload {

void SetTable(const RoomObjectPreloadRow* rows)
{
    gPreloadRows.store(rows, std::memory_order_release);
}

const RoomObjectPreloadRow* BuiltInTable()
{
    return RoomObjectPreloadTable;
}

void Request(int room)
{
    ForEachPreload(room, [](int id) { ObjFileManager::Request(id, 0, 0); });
}

int IsReady(int room)
{
    int ready = 1;
    ForEachPreload(room, [&](int id) { ready &= ObjFileManager::IsReady(id, 0) && ObjFileManager::IsLoaded(id, 0); });
    return ready;
}

// Looks the row up again, so the table must be the one Request used, or other ids would be
// released.
void Release(int room)
{
    ForEachPreload(room, [](int id) { ObjFileManager::Release(id, 0, 0); });
}

} // namespace RoomObjectPreload
