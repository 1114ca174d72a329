#pragma once
// The environment areas of the loaded rooms: where a place's environment
// map applies. Stand-in until the renderer's area code loads room area
// sets: no area is loaded, so no position lies in one.

#include <cstdint>

namespace EnvAreaList {

struct cArea {
    std::uint16_t key;       // the room whose capture file holds the map
    std::uint16_t bankIndex; // the map's bank in that file
};

// The first area of the loaded sets whose condition holds and whose volume
// holds the point (x, y, z); 0 when none does.
int FindAt(const float* point, cArea* out);

} // namespace EnvAreaList
