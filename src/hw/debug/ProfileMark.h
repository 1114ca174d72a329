#pragma once
// Profiler marks: any layer brackets a stretch of work with ProfBegin and
// ProfEnd of the same name. Stand-in: the marks record nothing, as the
// profiler of the debug tools (debug/Profiler.h) keeps no bars yet.

#include <cstdint>

void ProfBegin(const char* name, int colour);
void ProfEnd(const char* name);
// A bar of the frame's timeline in lane `lane`, `height` pixels high, colour
// ARGB; closes the stretch since the lane's last bar.
void ProfBar(std::uint32_t colour, int lane, int height);
