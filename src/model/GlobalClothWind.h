#pragma once
// The wind every cloth feels: an enable word and one flow source, set up by
// the cut-scene cloth unit and advanced once a frame by the event system.
// Stand-in: the record only; nothing sets it up or advances it until the
// cut-scene units exist. The event phase writes it while no object step
// runs, so the steps read it without a lock.

#include "model/ClothWind.h"

#include <cstdint>

struct GlobalClothWindRecord {
    std::uint32_t enabled = 0;
    ClothWind wind;
};

GlobalClothWindRecord& GlobalClothWind();
