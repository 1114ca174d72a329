#pragma once
// The two room lists of the progress store: up to 16 rooms (their low 12
// bits), each with a 128-byte mask in each list. A set piece fills one
// room's masks (all on in the first list and off in the second, or the
// other way round) and clears them all when it ends. What the masks
// switch belongs to the rooms that read them.

#include <cstdint>

namespace RoomMaskLists {

constexpr int kRooms = 16;
constexpr int kMaskBytes = 128;
constexpr std::uint32_t kRoomBits = 0xfff;

void SetAllOn(std::uint32_t room);
void SetAllOff(std::uint32_t room);
void ClearAll();
// The room's mask byte of list 0 or 1; -1 when the room is not listed or
// the list or byte is out of range.
int MaskByte(int list, std::uint32_t room, int byte);
int RoomCount();

} // namespace RoomMaskLists
