#pragma once
// The wind every cloth feels: the cut-scene cloth unit sets its parameters,
// the event system steps it once a frame, and each cloth adds the two
// outputs (base wind plus offset) to its points. The event phase writes it
// while no object step runs, so the steps read it without a lock.

#include "platform/math/D3DXMath.h"

#include <cstdint>

struct GlobalClothWindRecord {
    std::uint32_t active = 0;
    // From here on the record is zeroed when the wind is turned off.
    std::uint32_t set = 0;
    D3DXVECTOR4 directionA{0, 0, 0, 0}, directionB{0, 0, 0, 0};
    float strength = 0, period = 0, depth = 0, phaseStep = 0, restartDelay = 0;
    float frameCounter = 0;
    // Outputs.
    D3DXVECTOR4 baseWind{0, 0, 0, 0}, windOffset{0, 0, 0, 0};
    float phase = 0, intensity = 0, delayCounter = 0;
};

GlobalClothWindRecord& GlobalClothWind();
