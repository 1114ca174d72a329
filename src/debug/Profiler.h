#pragma once
// Profiler and debug page. Stand-in: marks record nothing (the debug switches
// that turn them on are always off); the debug page number is always 0.

int ProfilerStartup(void* heap);
void ProfilerShutdown();
void ProfilerFrameStart();
void ProfilerFrameMark();
void ProfBegin(const char* name, int colour);
void ProfEnd(const char* name);

// The debug text overlay's per-frame flip.
void DebugTextFlip();

int DebugPageStartup();
void DebugPageEnd();
