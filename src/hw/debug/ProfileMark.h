#pragma once
// Profiler marks: any layer brackets a stretch of work with ProfBegin and
// ProfEnd of the same name. Stand-in: the marks record nothing, as the
// profiler of the debug tools (debug/Profiler.h) keeps no bars yet.

void ProfBegin(const char* name, int colour);
void ProfEnd(const char* name);
