#pragma once
// The rooms' light contexts: an event's context block is current as set
// 0xffff while the event plays. The block stays in the event data and is
// kept with its size; releasing it queues the set for the next scene step.

#include <cstddef>

namespace RoomContextManager {

constexpr int kEventSet = 0xffff;

struct cEventContext {
    int room = -1;
    const void* block = nullptr;
    std::size_t size = 0;
    // Set 0xffff waits for its release.
    bool releaseQueued = false;
};

// The block (null: none) current as set 0xffff for the room.
void SetEventContext(int room, const void* block, std::size_t size);
void ReleaseEventContext();
// The scene step: a queued release drops the set.
void Step();
const cEventContext& EventContext();

} // namespace RoomContextManager
