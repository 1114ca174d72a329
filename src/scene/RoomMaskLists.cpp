/*
 * Keeps two parallel mask lists under one mutex in a store made on first use. An entry index means
 * the same room in both lists, so one count serves both and filling a room writes the two masks
 * together. Entries are added by the fills and removed only by clearing everything.
 */
#include "scene/RoomMaskLists.h"

#include "hw/debug/HwDebug.h"

#include <cstring>
#include <mutex>

namespace {

struct cRoomMaskList {
    std::uint32_t rooms[RoomMaskLists::kRooms];
    std::uint8_t masks[RoomMaskLists::kRooms][RoomMaskLists::kMaskBytes];
};

struct cRoomMaskStore {
    std::mutex lock;
    cRoomMaskList lists[2] = {};
    int count = 0;
};

// The store is handed out unlocked; its users take the lock before they touch it, and EntryOf
// relies on that.
cRoomMaskStore& Store()
{
    static cRoomMaskStore store;
    return store;
}

// The room's entry (registered when new); -1 when the lists are full.
int EntryOf(cRoomMaskStore& s, std::uint32_t room)
{
    for (int i = 0; i < s.count; ++i)
        if (s.lists[0].rooms[i] == room)
            return i;
    if (s.count >= RoomMaskLists::kRooms) {
        HwDebugPrint("[RoomMaskLists] no entry left for room %03x\n", static_cast<unsigned>(room));
        return -1;
    }
    const int i = s.count++;
    // Both lists get the id, as MaskByte searches the list it was asked for.
    s.lists[0].rooms[i] = s.lists[1].rooms[i] = room;
    return i;
}

void Fill(std::uint32_t room, std::uint8_t first, std::uint8_t second)
{
    cRoomMaskStore& s = Store();
    std::lock_guard<std::mutex> hold(s.lock);
    // Room 0x1520 is stored as 0x520, and MaskByte cuts its id the same way. With no entry left,
    // no mask changes.
    const int i = EntryOf(s, room & RoomMaskLists::kRoomBits);
    if (i < 0)
        return;
    std::memset(s.lists[0].masks[i], first, RoomMaskLists::kMaskBytes);
    std::memset(s.lists[1].masks[i], second, RoomMaskLists::kMaskBytes);
}

} // namespace

namespace RoomMaskLists {

void SetAllOn(std::uint32_t room) { Fill(room, 0xff, 0x00); }

void SetAllOff(std::uint32_t room) { Fill(room, 0x00, 0xff); }

void ClearAll()
{
    cRoomMaskStore& s = Store();
    std::lock_guard<std::mutex> hold(s.lock);
    s.lists[0] = s.lists[1] = cRoomMaskList{};
    s.count = 0;
}

int MaskByte(int list, std::uint32_t room, int byte)
{
    if (list < 0 || list > 1 || byte < 0 || byte >= kMaskBytes)
        return -1;
    cRoomMaskStore& s = Store();
    std::lock_guard<std::mutex> hold(s.lock);
    room &= kRoomBits;
    for (int i = 0; i < s.count; ++i)
        if (s.lists[list].rooms[i] == room)
            return s.lists[list].masks[i][byte];
    return -1;
}

int RoomCount()
{
    cRoomMaskStore& s = Store();
    std::lock_guard<std::mutex> hold(s.lock);
    return s.count;
}

} // namespace RoomMaskLists
