#pragma once
// The fuzz input as a room's pack: an exact-size copy, so that any read past
// the input shows, behind a room context.

#include "obj/RoomContext.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace fuzzinput {

struct cRoomInput {
    cRoomInput(const std::uint8_t* data, std::size_t size, int roomId)
        : bytes(new std::uint8_t[size > 0 ? size : 1]), size(size)
    {
        std::copy(data, data + size, bytes);
        room.roomId = roomId;
        room.pack = cDatPack(bytes, static_cast<std::uint32_t>(size));
    }
    ~cRoomInput() { delete[] bytes; }
    cRoomInput(const cRoomInput&) = delete;
    cRoomInput& operator=(const cRoomInput&) = delete;

    std::uint8_t* bytes;
    std::size_t size;
    cRoomContext room;
};

} // namespace fuzzinput
