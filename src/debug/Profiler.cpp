#include "debug/Profiler.h"

int ProfilerStartup(void*)
{
    return 1;
}

void ProfilerShutdown() {}
void ProfilerFrameStart() {}
void ProfilerFrameMark() {}
void ProfBegin(const char*, int) {}
void ProfEnd(const char*) {}

void DebugTextFlip() {}

int DebugPageStartup()
{
    return 1;
}

void DebugPageEnd() {}
