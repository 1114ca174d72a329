/*
 * Sends freeze times through the integer command queue as rounded hundredths of a frame: 2.5
 * travels as 250 and is divided back to 2.5.
 */
#include "obj/cPlayerView.h"

#include "obj/cGameObj.h"

#include <cmath>

void cPlayerView::QueueFreeze(cObj* player, float frames)
{
    // NaN and infinity have no integer form for lround, so they are dropped.
    if (player != nullptr && std::isfinite(frames))
        ObjCommandQueue::Push(player, kCommandFreeze, static_cast<std::int32_t>(std::lround(frames * 100.0f)));
}

void cPlayerView::ApplyQueued(cObj& player, const ObjCommandQueue::cCommand& command, void*)
{
    if (command.command == kCommandFreeze)
        static_cast<cGameObj&>(player).SetFreeze(static_cast<float>(command.value) / 100.0f);
}
