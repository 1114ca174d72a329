#pragma once
// The stage's room tables: which rooms belong to which area and which
// neighbours stay loaded with a room (the link table), which room's file
// stands for a room (the remap table) and which rooms may only start once a
// progress flag is set (the start table). Each table ends with a row whose
// room is -1; a row with a progress flag counts only while that flag is set.
// A room without a link row is a room of its own.
//
// The tables are data: the rows known so far are built in, and a test may
// put tables of its own in their place.

#include <cstdint>

constexpr int kDummyRoom1 = -11; // "DMY1": holds a slot, loads no file
constexpr int kDummyRoom2 = -12; // "DMY2"

struct cRoomLinkRow {
    std::int32_t flag; // progress flag, or -1: always counts
    std::int32_t room;
    std::int32_t areaRoom;
    std::int32_t neighbour1;
    std::int32_t neighbour2;
};

struct cRoomRemapRow {
    std::int32_t flag;
    std::int32_t room;
    std::int32_t replacement;
};

struct cRoomStartRow {
    std::int32_t flag;
    std::int32_t room;
};

struct cRoomTables {
    const cRoomLinkRow* links;
    const cRoomRemapRow* remaps;
    const cRoomStartRow* starts;
};

namespace RoomTables {
// The built-in tables.
const cRoomTables& Builtin();
// Null restores the built-in tables; the rows must outlive their use.
void Set(const cRoomTables* tables);
const cRoomTables& Current();
} // namespace RoomTables

// The LAST counting link row of the room, or null.
const cRoomLinkRow* FindRoomLink(int room);
int IsRoomLinked(int room);
int GetAreaRoom(int room);
int GetFirstNeighbour(int room);
// An area room with a row starts in its neighbour 1; any other room in itself.
int ResolveStartRoom(int room);
int RemapRoomId(int room);
// The first start row of the room decides; 1 without one.
int IsRoomStartAllowed(int room);
// The area's first rooms: the area room alone when the room is linked, else
// the room as the one divided room.
void GetStartRooms(int* common, int divided[3], int room);
// The rooms to keep loaded around a room: its area room and up to three of
// the room and its two neighbours.
void GetWantedRooms(int* common, int divided[3], int room);
// "st1\r12b.dat" for 0x12b; "" for a dummy room. Returns out.
char* RoomFileName(char* out, int size, int room);
// "R12b", "DMY1" or "DMY2" (the debug page's and the log's name). Returns out.
char* RoomLabel(char* out, int size, int room);
