/*
 * Records the last started sequence and counts the starts, so starting the same one again shows
 * only in the count.
 */
#include "scene/UnlockSequence.h"

#include "hw/debug/HwDebug.h"

namespace UnlockSequence {

namespace {
int gUnlockLast = -1;
int gUnlockStarts = 0;
} // namespace

void Start(int sequence)
{
    gUnlockLast = sequence;
    ++gUnlockStarts;
    HwDebugPrint("[Unlock] sequence %d started", sequence);
}

int LastStarted()
{
    return gUnlockLast;
}

int StartCount()
{
    return gUnlockStarts;
}

void Reset()
{
    gUnlockLast = -1;
    gUnlockStarts = 0;
}

} // namespace UnlockSequence
