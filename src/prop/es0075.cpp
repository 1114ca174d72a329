/*
 * Keeps one shared record for the prop; the pointer passed in is only tested for null.
 */
#include "prop/es0075.h"

namespace es0075 {

namespace {
cState gState;
}

cState& State()
{
    return gState;
}

void Reset()
{
    gState = cState{};
}

void SetCommand(cObj* prop, int command)
{
    if (prop == nullptr)
        return;
    gState.command = command;
    // A later command 7 leaves a raised end word set; Reset clears it.
    if (command == kClose && !gState.motionHeld)
        gState.endWord = 1;
}

int EndWord(const cObj* prop)
{
    return prop != nullptr ? gState.endWord : 0;
}

float MotionFrame(const cObj* prop)
{
    return prop != nullptr ? gState.frame : 0.0f;
}

} // namespace es0075
