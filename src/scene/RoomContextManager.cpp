/*
 * Holds a single event context shared by the whole program. A release just marks it and the next
 * Step empties it, so readers still see the block in between; setting a new block before that step
 * cancels the release.
 */
#include "scene/RoomContextManager.h"

namespace RoomContextManager {

namespace {

cEventContext gEventContext;

} // namespace

void SetEventContext(int room, const void* block, std::size_t size)
{
    gEventContext.room = room;
    gEventContext.block = block;
    gEventContext.size = block != nullptr ? size : 0;
    gEventContext.releaseQueued = false;
}

void ReleaseEventContext() { gEventContext.releaseQueued = gEventContext.block != nullptr; }

void Step()
{
    if (gEventContext.releaseQueued)
        gEventContext = cEventContext{};
}

const cEventContext& EventContext() { return gEventContext; }

} // namespace RoomContextManager
