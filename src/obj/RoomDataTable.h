#pragma once
// A table of per-room data files ("dea" or "eva" members) for the rooms
// that are loaded: seven room entries and three area slots
// (cRoomAreaSlots) that the rooms of one area share.

#include "hw/thread/HwCriticalSection.h"
#include "model/light/RoomAreaSlots.h"

#include <cstddef>
#include <cstdint>

class RoomDataTable {
public:
    static constexpr int kRooms = 7;
    static constexpr int kNone = -1;
    using cArea = cRoomAreaSlots::cSlot;

    struct cRoom {
        int room = kNone;
        int inUse = 0;
        // The room pack's own bytes: flags written at run time stay there.
        void* file = nullptr;
        std::size_t size = 0;
    };
    RoomDataTable() { lock_.Init(); }

    // Every entry and slot free.
    void Reset();
    // The slot of the room's area, its count raised (a new slot gets its
    // words set to -1); -1 when three other areas hold the slots.
    int AcquireArea(int room);
    // Acquires the area and stores the file in the first free room entry;
    // 1 when stored. With all seven entries in use the area's count is
    // given back, so that the room's release finds it as it was.
    int StoreRoom(int room, void* file, std::size_t size);
    // Frees the room's entry and drops one count of its area slot; a room
    // without an entry changes nothing.
    void ReleaseRoom(int room);

    // Copies, taken under the lock.
    cRoom FindRoom(int room) const;
    // Entry i (0-6) in slot order.
    cRoom GetRoom(int i) const;
    cArea GetArea(int slot) const;

private:
    mutable HwCriticalSection lock_;
    cRoom rooms_[kRooms];
    cRoomAreaSlots areas_;
};

// The room pack's first "dea" and "eva" members.
RoomDataTable& DeaTable();
RoomDataTable& EvaTable();
