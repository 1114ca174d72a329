/*
 * Holds the script's flag word in one atomic and derives the pause request from it.
 */
#include "obj/RoomEventFlags.h"

namespace {

constexpr std::uint32_t kPauseBit = 0x8u;
constexpr std::uint32_t kPauseOffBit = 0x1u;

std::atomic<std::uint32_t> gRoomScriptWord{0};

} // namespace

void SetRoomScriptFlagWord(std::uint32_t word) { gRoomScriptWord.store(word, std::memory_order_relaxed); }

std::uint32_t RoomScriptFlagWord() { return gRoomScriptWord.load(std::memory_order_relaxed); }

int RoomScriptPauseRequested()
{
    // Loaded once so that both bits come from the same value: 0x8 gives 1, 0x9 gives 0.
    const std::uint32_t w = RoomScriptFlagWord();
    return (w & kPauseBit) != 0 && (w & kPauseOffBit) == 0 ? 1 : 0;
}
