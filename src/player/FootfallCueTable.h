#pragma once
// Footfall cues of the player's own cue table: one row per ground surface
// type, one column per footfall event.

#include <cstdint>

namespace footfall {

constexpr int kSurfaceRows = 18;
constexpr int kColumns = 15;
constexpr int kWaterSurface = 12;

// The row-by-surface cue table (rows 13 and 14 are the deep-water rows).
// Hidden: read at its own address, not through the offset table of a
// position-independent build.
[[gnu::visibility("hidden")]] extern const std::int16_t kCueTable[kSurfaceRows][kColumns];

// The column of event entries 0-4 while wall running.
inline int WallColumn(int entry)
{
    return entry <= 1 ? 13 : entry <= 3 ? 14 : 12;
}

// The cue in that column of a surface row; the entry itself for a row past
// the table (the ground word reaches 18 and is -1 without ground).
inline int CueAt(int row, int column, int entry)
{
    return static_cast<unsigned>(row) < static_cast<unsigned>(kSurfaceRows) ? kCueTable[row][column] : entry;
}

// The cue of a footfall event: table 0 and entries 0-12, 20 and 21 map by
// the surface row and the event column; any other entry, and a surface
// outside the table (none after the ground is cleared), come back unchanged.
// Inline: every step of a walking motion comes through here.
inline int MapCue(int table, int entry, int surface, int depthClass, bool wallRunning)
{
    if (table != 0 || entry < 0 || entry > 21 || (entry > 12 && entry < 20))
        return entry;
    const int column = wallRunning && entry <= 4 ? WallColumn(entry) : entry <= 12 ? entry : entry - 7;
    // Deep water takes rows 13 and 14.
    const int row = surface == kWaterSurface && (depthClass == 2 || depthClass == 3) ? 11 + depthClass : surface;
    return CueAt(row, column, entry);
}

} // namespace footfall
