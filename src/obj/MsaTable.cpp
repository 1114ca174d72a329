/*
 * Keeps the loaded rooms' data in a fixed array of entries, all reached under one lock. An entry
 * is free while its room is kNone; StartRoom fills the first free one, and ReleaseRoom or Reset
 * empties it again. Lookups hand out copies, so a copied buffer pointer holds only until the entry
 * is released, reset or given another buffer.
 */
#include "obj/MsaTable.h"

#include "hw/memory/HwHeap.h"
#include "obj/RoomContext.h"
#include "state/ProgressSceneHooks.h"

void MsaTable::StartRoom(const cRoomContext& room, const char* extension)
{
    const int member = room.pack.IndexByExt(extension, 0);
    if (member < 0)
        return;
    HwLockGuard hold(lock_);
    for (cEntry& e : entries_) {
        if (e.room == kNone) {
            e = cEntry{room.roomId, room.pack.GetData(member), room.pack.GetSize(member), 1, nullptr};
            return;
        }
    }
}

void MsaTable::ReleaseRoom(int room)
{
    if (room == kNone)
        room = ProgressRoomId();
    HwLockGuard hold(lock_);
    for (cEntry& e : entries_) {
        // Free entries also hold kNone, so the first test keeps a kNone id from matching one.
        if (e.room != kNone && e.room == room) {
            Hw::Free(e.buffer);
            e = cEntry{};
            return;
        }
    }
}

void MsaTable::Reset()
{
    HwLockGuard hold(lock_);
    for (cEntry& e : entries_) {
        Hw::Free(e.buffer);
        e = cEntry{};
    }
}

MsaTable::cEntry MsaTable::Find(int room) const
{
    HwLockGuard hold(lock_);
    for (const cEntry& e : entries_)
        if (e.room != kNone && e.room == room)
            return e;
    return cEntry{};
}

MsaTable::cEntry MsaTable::Get(int i) const
{
    HwLockGuard hold(lock_);
    return i >= 0 && i < kEntries ? entries_[i] : cEntry{};
}

int MsaTable::SetBuffer(int room, void* buffer)
{
    HwLockGuard hold(lock_);
    for (cEntry& e : entries_)
        if (e.room != kNone && e.room == room) {
            // Setting the buffer already held must not free it, or the entry would keep a freed
            // pointer.
            if (e.buffer != buffer)
                Hw::Free(e.buffer);
            e.buffer = buffer;
            return 1;
        }
    return 0;
}

MsaTable& RoomMsaTable()
{
    static MsaTable table;
    return table;
}
