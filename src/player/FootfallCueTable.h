#pragma once
// Footfall cues of the player's own cue table: one row per ground surface
// type, one column per footfall event.

#include <cstdint>

namespace footfall {

constexpr int kSurfaceRows = 18;
constexpr int kColumns = 15;
constexpr int kWaterSurface = 12;

// The row-by-surface cue table (rows 13 and 14 are the deep-water rows).
extern const std::int16_t kCueTable[kSurfaceRows][kColumns];

// The cue of a footfall event: table 0 and entries 0-12, 20 and 21 map by
// the surface row and the event column; any other entry, and a surface
// outside the table (none after the ground is cleared), come back unchanged.
int MapCue(int table, int entry, int surface, int depthClass, bool wallRunning);

} // namespace footfall
