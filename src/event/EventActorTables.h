#pragma once
// How an event's actors map to objects. The substitution table gives, per
// event (or room), which existing object stands in for an actor, with a
// default list that maps variant objects to the objects they stand for; the
// replacement table gives, per event, another object id and its two spawn
// words for an actor.

#include <cstdint>

struct ActorSubstitution {
    // Lookup kinds.
    static constexpr std::int32_t kPlaced = 1, kSetEnemy = 2, kActorPart = 3;
    // Flags: the entry is passed over while the selector's switch is on.
    static constexpr std::uint32_t kSkipWhenSwitched = 0x1;

    std::int32_t id; // -1 ends a list
    std::int32_t index; // 0xffff: any
    std::int32_t lookup;
    std::int32_t a, b, c;
    std::uint32_t flags;
};

struct ActorSubstitutionRow {
    std::int32_t room; // 0xffff: any; -1 ends the table
    std::int32_t kind;
    std::int32_t event; // 0xffff: any
    const ActorSubstitution* list;
};

struct ActorReplacementEntry {
    std::int32_t id; // -1 ends a list
    std::int32_t index;
    std::int32_t replacement;
    std::int32_t spawnWordA, spawnWordB;
};

struct ActorReplacementRow {
    std::int32_t room, kind, event; // 0xffff: any
    const ActorReplacementEntry* list;
};

constexpr std::int32_t kAnyActorKey = 0xffff;

extern const ActorSubstitutionRow ActorSubstitutionTable[];
extern const ActorSubstitution DefaultActorSubstitutions[];
extern const ActorReplacementRow ActorReplacementTable[];

// The list of the first matching row, else null.
const ActorSubstitution* FindActorSubstitutionList(int room, int kind, int number);
// The first entry for RemapObjectId(id) whose index is any or equal and
// that the switch does not pass over; null when none (or no list).
const ActorSubstitution* FindActorSubstitutionRow(int id, int index, const ActorSubstitution* list,
                                                  int switchOn = 0);
// The first row's list matching the room, kind and number, else the
// default row's (empty) list.
const ActorReplacementEntry* FindActorReplacementList(int room, int kind, int number);

// An event's replacement list as the actors ask it.
class ActorReplacement {
public:
    explicit ActorReplacement(const ActorReplacementEntry* list) : list_(list) {}
    // The entry's replacement id, else the id, through RemapObjectId.
    int GetId(int id, int index) const;
    int GetSpawnWordA(int id, int index) const;
    int GetSpawnWordB(int id, int index) const;

private:
    const ActorReplacementEntry* Find(int id, int index) const;
    const ActorReplacementEntry* list_;
};
