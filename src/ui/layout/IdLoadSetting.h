#pragma once
// Where a layout file is read and with which request flags: a built-in
// table of rows by kind and number, and per-room lists, one of which the
// scene entry may choose to be searched first.

#include <cstdint>

namespace Hw {
class cHeap;
}

struct IdLoadSetting {
    int kind;           // IdDataKind; -1 ends a list
    int number;         // for kind 5 the object id
    Hw::cHeap* heap;    // null: none given
    int room;           // the room whose load slot's heap to use, -1 none
    std::uint32_t flags;
};

struct IdRoomSetting {
    int room; // -1 ends the table
    const IdLoadSetting* rows;
};

// 64 rows, ended by kind -1; no key occurs twice.
extern const IdLoadSetting IdLoadSettingTable[];
// The cache's name for the same table: where each built-in file is placed.
inline constexpr const IdLoadSetting* IdDataPlacementTable = IdLoadSettingTable;
// Eight rooms with lists of their own, ended by room -1.
extern const IdRoomSetting IdRoomSettingTable[];
