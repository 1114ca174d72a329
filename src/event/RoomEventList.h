#pragma once
// The rooms' event lists: per room, the numbered events it plays, each with
// the progress flags under which the event manager preloads it while the
// room is current, its load areas and how its sound is prepared.

#include <cstdint>

namespace Hw {
class cHeap;
}

struct RoomEventEntry {
    // Flags.
    static constexpr std::uint32_t kRequired = 0x1;     // the room is ready only once it is loaded
    static constexpr std::uint32_t kAlways = 0x2;       // preloaded whatever the flags say
    static constexpr std::uint32_t kSoundLater = 0x4;   // sound and music after the actors
    static constexpr std::uint32_t kSoundOnKeep = 0x8;  // sound and music once the event is kept
    // A resource number of 0 or -1 names none.
    static constexpr std::int32_t kNoResource = -1;

    std::int32_t event; // -1 ends a list
    std::int32_t flagSet;
    std::int32_t flagClear;
    std::uint32_t flags;
    Hw::cHeap* packArea; // null: by packResource, else the 180 MiB heap
    std::int32_t packResource;
    std::uint32_t requestArg;
    Hw::cHeap* objectArea; // null: by objectResource
    std::int32_t objectResource;
};

struct RoomEventListRow {
    std::int32_t room; // -1 ends the table
    const RoomEventEntry* entries;
};

extern const RoomEventListRow RoomEventLists[];

// The room's list, or null.
const RoomEventEntry* FindRoomEventList(int room);
// The entry of the number in the room's list, or null.
const RoomEventEntry* FindRoomEventEntry(int room, int number);
// Preloaded: flag bit 1, or the flags hold and are not both -1.
int RoomEventFlagsHold(const RoomEventEntry& entry);
// Whether the condition can ever hold: not for both flags -1 without bit 1.
inline bool RoomEventCanHold(const RoomEventEntry& entry)
{
    return (entry.flags & RoomEventEntry::kAlways) != 0 || entry.flagSet != -1 || entry.flagClear != -1;
}
inline int RoomEventConditionHolds(const RoomEventEntry& entry)
{
    if ((entry.flags & RoomEventEntry::kAlways) != 0)
        return 1;
    return RoomEventCanHold(entry) ? RoomEventFlagsHold(entry) : 0;
}
// A resource number that names a room resource.
inline bool IsRoomResource(std::int32_t n) { return n != 0 && n != RoomEventEntry::kNoResource; }
