#pragma once
// Settable words of the set pieces: the flag word of the last chapter's
// flight scripts (bit kFlightGlideBit: the scripted glide). Read by the
// player's actions and the enemies on the workers.

#include <atomic>
#include <cstdint>

extern std::atomic<std::uint32_t> flightScriptFlags;

inline constexpr std::uint32_t kFlightGlideBit = 0x40000000u;
