#pragma once
// The room-event word the player's actions raise bits of and the room
// scripts poll and clear, and the room script's pause request. The player
// writes the word from its worker while a script clears bits on its own:
// every change is one atomic operation, never a read, modify and store.

#include <atomic>
#include <cstdint>

// Bit 30: the player took a picked-up object into the hand.
inline constexpr std::uint32_t kRoomEventObjectTaken = 0x40000000u;
inline std::atomic<std::uint32_t> gRoomEventFlags{0};

inline void RaiseRoomEvent(std::uint32_t bits) { gRoomEventFlags.fetch_or(bits, std::memory_order_acq_rel); }
// Clears the bits; true when any of them was set.
inline bool TakeRoomEvent(std::uint32_t bits)
{
    return (gRoomEventFlags.fetch_and(~bits, std::memory_order_acq_rel) & bits) != 0;
}

// The running room script's flag word (0 while no script sets it).
void SetRoomScriptFlagWord(std::uint32_t word);
std::uint32_t RoomScriptFlagWord();
// 1 when bit 3 of the script's flag word is set and bit 0 is clear.
int RoomScriptPauseRequested();
