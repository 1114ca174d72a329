#pragma once
// The landing feedback of the player: an effect and a cue by landing kind
// (0-3) and ground surface.

#include <cstdint>

namespace landing {

struct cLandingFeedback {
    std::int16_t effect;     // -1: none
    std::uint8_t playerBank; // else the core bank
    std::int16_t cue;
};

// The row for the surface word (any value: surfaces without a row take the
// default one) at the water depth class; kinds outside 0-3 give no effect
// and cue -1.
cLandingFeedback Lookup(int kind, int surface, int depthClass, bool wallRunning);
// The effect every landing of kind 0 and 1 starts first (-1: none).
cLandingFeedback Lead(int kind, bool wallRunning);

} // namespace landing
