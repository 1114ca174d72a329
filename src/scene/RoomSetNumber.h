#pragma once
// The room's set number: a word the room script writes from its room data
// (room 300: its road section) and scenery reads to choose its mesh set;
// -1 while no room has set it. Read on the object workers: atomic.

#include <atomic>
#include <cstdint>

namespace RoomWords {
inline std::atomic<std::int32_t> gRoomSetNumber{-1};
}

inline std::int32_t RoomSetNumber()
{
    return RoomWords::gRoomSetNumber.load(std::memory_order_relaxed);
}

inline void SetRoomSetNumber(std::int32_t n)
{
    RoomWords::gRoomSetNumber.store(n, std::memory_order_relaxed);
}
