#pragma once
// Profiler and debug page. Stand-in: the profiler keeps none of the marks
// (hw/debug/ProfileMark.h; the debug switches that turn them on are always
// off); the debug page number is always 0.

int ProfilerStartup(void* heap);
void ProfilerShutdown();
void ProfilerFrameStart();
void ProfilerFrameMark();

// The debug text overlay's per-frame flip.
void DebugTextFlip();

int DebugPageStartup();
void DebugPageEnd();
// The debug page shown: always 0 (none).
int GetDebugPage();
