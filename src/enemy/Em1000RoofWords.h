#pragma once
// What room 0x400 asks of its em1000 on the aircraft's roof and on the
// motorcycle: the bike words and the counts of its scripted calls (one
// record, logged; tests set the words). On a real em1000 each call also
// runs the class's own entry point (Em1000Names.h).

#include <cstdint>

class cObj;

struct cEm1000RoofWords {
    std::int32_t onBike = 0;
    std::int32_t mounts = 0;
    std::int32_t dismounts = 0;
    std::int32_t warps = 0;
    std::int32_t eventMotions = 0;
};

cEm1000RoofWords& Em1000RoofWords();

namespace Em1000Roof {
int IsOffBike(cObj* enemy);
void MountBike(cObj* enemy);
void DismountBike(cObj* enemy);
// em1000::WarpToIdle: counted and logged (the caller places it).
void WarpToIdle(cObj* enemy);
// em1000::SetEventMotion: the motion of soft event 0x25, counted.
void SetEventMotion(cObj* enemy, float frame);
} // namespace Em1000Roof
