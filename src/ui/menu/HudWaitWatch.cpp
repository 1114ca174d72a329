/*
 * Counts an owner's waiting frames up to 600, where it stops, and prints one debug line at that
 * point.
 */
#include "ui/menu/HudWaitWatch.h"

#include "hw/debug/HwDebug.h"

void cHudWaitWatch::CountWait(const char* owner, int state)
{
    if (frames < kFrames)
        ++frames;
    if (frames >= kFrames && logged == 0) {
        logged = 1;
        HwDebugPrint("[%s] state %d waits on %s\n", owner, state, waitingOn);
    }
}

void cHudWaitWatch::Reset()
{
    waitingOn = nullptr;
    frames = logged = 0;
}
