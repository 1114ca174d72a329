#pragma once
// Layout files kept requested while the game is in a room: a static table
// of entry lists by room id, each entry optionally bound to progress flags
// (one that must be set, one that must be clear). Applying a room's list
// requests the wanted entries and releases the others; a tracker of up to
// 32 entries remembers which ones it holds, so each is requested and
// released at most once in turn.

#include <cstdint>

namespace Hw {
class cHeap;
}

struct IdPreloadEntry {
    int kind; // IdDataKind; -1 ends a list
    int number;
    Hw::cHeap* heap;     // null: none given
    int roomResource;    // the room whose load area to use without a heap, -1 none
    std::uint32_t flags; // load flags of the request
    int requiredFlag;    // progress flag that must be set, -1 none
    int forbiddingFlag;  // progress flag that must be clear, -1 none

    static int IsEnd(const IdPreloadEntry& entry) { return entry.kind == -1 ? 1 : 0; }
    static int IsWanted(const IdPreloadEntry& entry);
};

struct IdRoomPreload {
    int room; // -1 ends the table
    const IdPreloadEntry* entries;
};

extern const IdRoomPreload IdRoomPreloadTable[];

namespace IdPreload {

constexpr int kTrackerEntries = 32;

// The tracker on the UI heap (or the given one), unless it exists.
int Startup(Hw::cHeap* heap = nullptr);
// Frees the tracker; what it still holds is not released.
void Shutdown();
// Requests the room's wanted entries and releases the others; nothing for
// a room not in the table.
void ApplyRoom(int room);
// Releases the room's tracked entries (its room is let go); nothing for a
// room not in the table.
void ReleaseRoom(int room);
// 1 when every tracked entry of the room's list is ready (or the room is
// not in the table).
int IsRoomReady(int room);
int IsEntryReady(const IdPreloadEntry& entry);
const IdRoomPreload* FindRoom(int room);
// Tests: whether the tracker holds the entry, and how many it holds.
int IsTracked(const IdPreloadEntry& entry);
int TrackedCount();

} // namespace IdPreload
