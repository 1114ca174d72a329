#pragma once
// The frame rate by stage of the game, beside the whole run's figure of
// ZORVANE_FRAME_STATS: a stage is the area room on screen (none while a
// scene loads) and whether a pause holds it (`Hw::cFrameStages` counts the
// presents). At exit one line a stage, in the order they were first seen:
//   zorvane: stage R190 paused frames=N seconds=S fps=F ms=M busy=B worst=W
// ms is the mean time from present to present, busy the part of it the
// frame took before the pacer's wait, worst the longest interval (ms).

#include "hw/app/cFrameStages.h"

#include <cstddef>

namespace FrameStages {

// A stage's code: the area room (-1 for none) and the pause bit.
constexpr int kNoRoom = 0xffff;
constexpr int kPausedBit = 0x10000;
constexpr int Code(int room, bool paused)
{
    return (room < 0 ? kNoRoom : room & kNoRoom) | (paused ? kPausedBit : 0);
}
// The report line of one stage (no newline).
void Format(const Hw::cFrameStages::cStage& s, char* line, std::size_t size);

// Once a game frame, after the scene's task ran: the room the next
// presents count under.
void Step();
// The pause hooks: a pause begins (1) or ends (0).
void SetPaused(int paused);
// At each present, with the pacer's wait before it (ms); counts only while
// ZORVANE_FRAME_STATS is on.
void Present(double now, double waited);
// The lines to standard error.
void Report();

} // namespace FrameStages
