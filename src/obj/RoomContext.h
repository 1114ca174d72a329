#pragma once
// What a room load slot hands to the room hooks: the room's id, its loaded
// pack, which stays in memory until the room is released (and, for what the
// hooks retired, two object purges after that), and the slot's load area.

#include "file/cDatPack.h"

#include <cstdint>

namespace Hw {
class cHeap;
}

struct cRoomContext {
    int roomId = -1;
    cDatPack pack;
    Hw::cHeap* area = nullptr;
    // Bit 0: the scene's first room, while its start hooks run.
    std::uint32_t startFlags = 0;
};
