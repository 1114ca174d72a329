#include "debug/Profiler.h"

int ProfilerStartup(void*)
{
    return 1;
}

void ProfilerShutdown() {}
void ProfilerFrameStart() {}
void ProfilerFrameMark() {}

void DebugTextFlip() {}

int DebugPageStartup()
{
    return 1;
}

void DebugPageEnd() {}

int GetDebugPage()
{
    return 0;
}
