#pragma once
// The debug build's information tables: the chapter phases by room, the
// rooms with the staff who made them, and the development room-data
// folders by language.

#include <cstdint>

// A phase of a room's chapter.
struct cPhaseEntry {
    std::uint32_t room;  // 0xFFFFFFFF ends the table
    std::uint32_t phase;
    const char* name;
    const char* description;
};

// A room with its area and the staff responsible for it.
struct cRoomStaffEntry {
    std::uint32_t room;  // 0xFFFFFFFF ends the table
    std::uint32_t area;
    const char* staff[3];
    const char* description;
};

constexpr std::uint32_t kDebugTableEnd = 0xFFFFFFFFu;
constexpr int kRoomStaffRooms = 43;

// The room's entry for the phase; the end entry (" チャプターなし") when
// none. The entries are the rooms' phase starts (the scene's phase rows),
// and phase 0 of every other room with a phase row.
const cPhaseEntry& FindPhaseEntry(std::uint32_t room, std::uint32_t phase);
// The room's entry; else, when the room's middle hex digit is not 0, the
// first entry of its area (room & 0xFF0); else the not-found entry ("不明",
// "無し").
const cRoomStaffEntry& FindRoomStaffEntry(std::uint32_t room);
// The not-found entry, for comparisons.
const cRoomStaffEntry& RoomStaffNotFound();

// The room-data folders for language index 0..6 (suffixes none, "_us",
// "_en", "_gr", "_fr", "_sp", "_it"); null for other indexes. The server
// folders need the developer setting "[DEV_ROOM_SERVER] root" (null
// without it).
const char* GetRoomFolderLocal(int language);
const char* GetRoomFolderHere(int language);
const char* GetRoomFolderServerCommon(int language);
const char* GetRoomFolderServerWin32(int language);
