/*
 * Keeps the loaded rooms' data files in a fixed array, each stored room holding one count on its
 * area's slot. StoreRoom and ReleaseRoom change the entry and the count under one lock, so the two
 * stay in step. The dea and eva tables are separate instances with their own locks.
 */
#include "obj/RoomDataTable.h"

void RoomDataTable::Reset()
{
    HwLockGuard hold(lock_);
    for (cRoom& r : rooms_)
        r = cRoom{};
    areas_.Reset();
}

int RoomDataTable::AcquireArea(int room)
{
    HwLockGuard hold(lock_);
    return areas_.Acquire(room);
}

int RoomDataTable::StoreRoom(int room, void* file, std::size_t size)
{
    HwLockGuard hold(lock_);
    // The area comes first: when it gets no slot, no entry has been written and nothing needs
    // undoing.
    if (areas_.Acquire(room) == kNone)
        return 0;
    for (cRoom& r : rooms_) {
        if (r.room == kNone) {
            r = cRoom{room, 1, file, size};
            return 1;
        }
    }
    // No entry: the release will not find the room, so the count goes back.
    areas_.Drop(room);
    return 0;
}

void RoomDataTable::ReleaseRoom(int room)
{
    HwLockGuard hold(lock_);
    for (cRoom& r : rooms_) {
        // Frees one entry per call, so a room stored twice needs two releases.
        if (r.room != kNone && r.room == room) {
            r = cRoom{};
            areas_.Drop(room);
            return;
        }
    }
}

RoomDataTable::cRoom RoomDataTable::FindRoom(int room) const
{
    HwLockGuard hold(lock_);
    for (const cRoom& r : rooms_)
        if (r.room != kNone && r.room == room)
            return r;
    return cRoom{};
}

RoomDataTable::cRoom RoomDataTable::GetRoom(int i) const
{
    HwLockGuard hold(lock_);
    return i >= 0 && i < kRooms ? rooms_[i] : cRoom{};
}

RoomDataTable::cArea RoomDataTable::GetArea(int slot) const
{
    HwLockGuard hold(lock_);
    return areas_.Get(slot);
}

RoomDataTable& DeaTable()
{
    static RoomDataTable table;
    return table;
}

RoomDataTable& EvaTable()
{
    static RoomDataTable table;
    return table;
}
