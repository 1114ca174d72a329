#pragma once
// The room's flag-bound parameter list: entries that drive a room object
// parameter (such as a collision group of an object id) from two progress
// flags. One global reference holds the current room's list; the scene
// flow installs it and evaluates it each frame (scene/RoomFlagParamUpdate.h).

#include <cstdint>

struct RoomFlagParamEntry {
    static constexpr std::int32_t kEnd = -1;
    static constexpr std::int32_t kNoFlag = -1;
    static constexpr std::int32_t kCurrentRoom = -1;

    std::int32_t type;  // kEnd ends the list
    std::int32_t room;
    std::uint32_t key;  // the object id
    std::int32_t flagA; // set, or kNoFlag
    std::int32_t flagB; // clear, or kNoFlag
    std::int32_t invert;
    std::int32_t state; // the state last applied
};

namespace RoomFlagParamList {

// The current list, or null.
RoomFlagParamEntry* Current();
void SetCurrent(RoomFlagParamEntry* list);
// No list is current.
void Reset();

} // namespace RoomFlagParamList
