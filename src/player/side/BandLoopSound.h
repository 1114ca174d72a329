#pragma once
// The loop sound of a hit-point band effect, shared by the companion and
// the player double: entry 230 of the player's table starts on the object
// while the band effect is on and no loop is kept; when the effect goes
// off a kept loop is stopped over 3 frames and forgotten.

#include <cstdint>

class cGameObj;

namespace side_sound {

void UpdateBandLoop(cGameObj& object, bool bandOn, std::uint32_t& handle);

} // namespace side_sound
