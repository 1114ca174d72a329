#pragma once
// The room script factory table: 85 rows of room id and factory, searched
// in table order, and one more for the demo's own room (DemoGameRoom.h)
// before the last. The last row, room 0x0ff, serves every id that is not in
// the table.

#include "scene/cRoom.h"

#include <cstddef>

struct RoomFactoryRow {
    int room;
    RoomFactoryFunc create;
};

constexpr std::size_t kRoomFactoryRows = 87;
constexpr int kFallbackRoom = 0x0ff;

const RoomFactoryRow* RoomFactoryTable();
// The first row of the room; the last row when none matches. Never null.
const RoomFactoryRow& FindRoomFactory(int room);
// Hands the table to the scenario manager.
void InstallRoomFactory();
// Takes back all InstallRoomFactory handed out: no room scripts, the
// built-in phase, area and group condition rows, no special scene query.
void UninstallRoomFactory();
