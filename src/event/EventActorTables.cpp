/*
 * Answers, for an event's room, kind and number, which object stands in for an actor and which
 * object id and spawn words replace it. Both lookups have two steps: scan a table for the first
 * matching row, then scan that row's list for the actor's id and index. Substitution entries are
 * compared with the id after RemapObjectId, replacement entries with the id after UnmapObjectId.
 * The scans stop only at a match or at -1, so every list needs its end entry.
 */
#include "event/EventActorTables.h"

#include "file/ObjectId.h"

namespace {

using S = ActorSubstitution;
using R = ActorReplacementEntry;
constexpr std::int32_t kAny = kAnyActorKey;

// The events' own lists come with their rooms; until then each is empty and
// acts as no row.
constexpr S kNoSubstitutions[] = {{-1, 0, 0, 0, 0, 0, 0}};
constexpr R kNoReplacements[] = {{-1, 0, 0, 0, 0}};

// Event 0x2 keeps em0000 index 0 with spawn words 4 and 4; event 0x61 gives
// em0200 index 0 as em020d.
constexpr R kEvent02[] = {{0x20000, 0, 0x20000, 4, 4}, {-1, 0, 0, 0, 0}};
// For kind 0 in any room, Find matches 0x20200 with index 0 and GetId passes 0x2020d on through
// RemapObjectId; index 1 finds nothing and keeps its own id.
constexpr R kEvent61[] = {{0x20200, 0, 0x2020d, 0, 0}, {-1, 0, 0, 0, 0}};
// Event 0xe6 (room 0x530's grab scene) plays the room's placed em0500, the
// actor's index its placement number.
constexpr S kEventE6[] = {{0x20500, kAny, S::kPlaced, kAny, 0, 0, 0}, {-1, 0, 0, 0, 0, 0, 0}};

// The row matches any room but kind 0 only. Its empty list still ends the table search, so no
// later row answers for this event.
constexpr ActorSubstitutionRow Numbered(std::int32_t event) { return {kAny, 0, event, kNoSubstitutions}; }
constexpr ActorReplacementRow Replaced(std::int32_t event) { return {kAny, 0, event, kNoReplacements}; }

} // namespace

// Ids must be written here as RemapObjectId gives them, since the search compares them with the
// remapped id. All flags are 0, so the switch passes over none of these entries.
const ActorSubstitution DefaultActorSubstitutions[] = {
    {0x10011, kAny, S::kActorPart, 0x10000, kAny, 0, 0}, {0x1001a, kAny, S::kActorPart, 0x10019, kAny, 0, 0},
    {0x20101, kAny, S::kActorPart, 0x20100, kAny, 0, 0}, {0x20102, kAny, S::kActorPart, 0x20100, kAny, 0, 0},
    {0x20103, kAny, S::kActorPart, 0x20100, kAny, 0, 0}, {0x20104, kAny, S::kActorPart, 0x20100, kAny, 0, 0},
    {0x30100, kAny, S::kActorPart, 0x20000, kAny, 0, 0}, {0x30109, kAny, S::kActorPart, 0x20070, kAny, 0, 0},
    {0x30182, kAny, S::kActorPart, 0x20080, kAny, 0, 0}, {0x50181, kAny, S::kActorPart, 0x50180, kAny, 0, 0},
    {0x50182, kAny, S::kActorPart, 0x50180, kAny, 0, 0}, {0x50183, kAny, S::kActorPart, 0x50180, kAny, 0, 0},
    {0x50184, kAny, S::kActorPart, 0x50180, kAny, 0, 0}, {0xb0002, kAny, S::kActorPart, 0xb0000, kAny, 0, 0},
    {0xb000a, kAny, S::kActorPart, 0xb0003, kAny, 0, 0}, {0xb012f, kAny, S::kActorPart, 0xb012e, kAny, 0, 0},
    {-1, 0, 0, 0, 0, 0, 0},
};

// The first match wins, so the numbered rows stand before the row for any event of room 0x1d0: in
// that room kind 0 event 0xe6 still gets kEventE6, while event 0x01 gets the room's empty list.
const ActorSubstitutionRow ActorSubstitutionTable[] = {
    Numbered(0x10), Numbered(0x11), Numbered(0x1f), Numbered(0x2a), Numbered(0x2b), Numbered(0x2e),
    Numbered(0x2f), Numbered(0x37), Numbered(0x38), Numbered(0x42), Numbered(0x43), Numbered(0x52),
    Numbered(0x58), Numbered(0x59), Numbered(0x5a), Numbered(0x5c), Numbered(0x5e), Numbered(0x5f),
    Numbered(0x69), Numbered(0x77), Numbered(0x78), Numbered(0x79), Numbered(0x7c), Numbered(0x83),
    Numbered(0x93), Numbered(0xa4), Numbered(0xad), Numbered(0xc2), {kAny, 0, 0xe6, kEventE6},
    {0x1d0, 0, kAny, kNoSubstitutions}, {-1, 0, 0, nullptr},
};

// The default row first and last; the rows between are searched.
const ActorReplacementRow ActorReplacementTable[] = {
    {-1, -1, -1, kNoReplacements},
    {kAny, 0, 0x02, kEvent02}, Replaced(0x07), Replaced(0x10), Replaced(0x11), Replaced(0x15), Replaced(0x1c),
    Replaced(0x20), Replaced(0x26), Replaced(0x2d), Replaced(0x30), Replaced(0x39), Replaced(0x3a),
    Replaced(0x3b), Replaced(0x3f), Replaced(0x4c), Replaced(0x5b), Replaced(0x5e), Replaced(0x5f),
    {kAny, 0, 0x61, kEvent61}, Replaced(0x62), Replaced(0x75), Replaced(0x77), Replaced(0x78), Replaced(0x79),
    Replaced(0x85), Replaced(0x86), Replaced(0x87), Replaced(0xa4), Replaced(0xc2),
    {0x120, 1, 0x20, kNoReplacements}, {0x300, 1, 0x05, kNoReplacements}, {0x400, 1, 0x25, kNoReplacements},
    {-1, -1, -1, kNoReplacements},
};

namespace {

// Only the table's key acts as a wildcard, not the value asked for.
bool Matches(std::int32_t key, int value) { return key == kAny || key == value; }

} // namespace

const ActorSubstitution* FindActorSubstitutionList(int room, int kind, int number)
{
    for (const ActorSubstitutionRow* r = ActorSubstitutionTable; r->room != -1; ++r)
        if (Matches(r->room, room) && r->kind == kind && Matches(r->event, number))
            return r->list;
    // Null here, where the replacement lookup gives an empty list; FindActorSubstitutionRow
    // accepts it.
    return nullptr;
}

const ActorSubstitution* FindActorSubstitutionRow(int id, int index, const ActorSubstitution* list, int switchOn)
{
    if (list == nullptr)
        return nullptr;
    const int remapped = RemapObjectId(id);
    for (const ActorSubstitution* e = list; e->id != -1; ++e) {
        if (e->id != remapped || !Matches(e->index, index))
            continue;
        // The scan goes on, so a later entry with the same id and index can still answer.
        if (switchOn != 0 && (e->flags & ActorSubstitution::kSkipWhenSwitched) != 0)
            continue;
        return e;
    }
    return nullptr;
}

const ActorReplacementEntry* FindActorReplacementList(int room, int kind, int number)
{
    // Starts at the second row because the first has room -1, which would end the loop at once.
    const ActorReplacementRow* r = ActorReplacementTable + 1;
    for (; r->room != -1; ++r)
        if (Matches(r->room, room) && Matches(r->kind, kind) && Matches(r->event, number))
            return r->list;
    return ActorReplacementTable[0].list;
}

const ActorReplacementEntry* ActorReplacement::Find(int id, int index) const
{
    const int own = UnmapObjectId(id);
    // The index must be equal here: kAnyActorKey is no wildcard in these lists.
    for (const ActorReplacementEntry* e = list_; e != nullptr && e->id != -1; ++e)
        if (e->id == own && e->index == index)
            return e;
    return nullptr;
}

int ActorReplacement::GetId(int id, int index) const
{
    const ActorReplacementEntry* e = Find(id, index);
    // Both outcomes are remapped, so the caller gets the same form of id with or without an entry.
    return RemapObjectId(e != nullptr ? e->replacement : id);
}

int ActorReplacement::GetSpawnWordA(int id, int index) const
{
    const ActorReplacementEntry* e = Find(id, index);
    // 0 means no entry or an entry whose word is 0, as in kEvent61.
    return e != nullptr ? e->spawnWordA : 0;
}

int ActorReplacement::GetSpawnWordB(int id, int index) const
{
    const ActorReplacementEntry* e = Find(id, index);
    return e != nullptr ? e->spawnWordB : 0;
}
