#pragma once
// The stun marker (et0012) an enemy shows above its head while stunned.
// Stand-in until the effect objects exist: the marker is the catalogue's
// generic object; Start activates it and counts the start.

#include <cstdint>

class cObj;

namespace et0012 {

constexpr std::uint32_t kId = 0x60012;

// Starts the marker (an et0012; anything else is left alone).
void Start(cObj* marker);
// Starts since the program began (tests).
int StartCount();

} // namespace et0012
