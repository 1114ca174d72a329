#pragma once
// Writes from one object to another while the object phases run on several
// workers: the writer queues (target, command, value) from any worker; the
// target takes its own as its Update starts and applies them on its own
// worker. A target retired before it drains them drops them.
//
// Threads: Push and Drain from any worker; the entries sit in shards by
// target, one lock a shard, none while a command is applied; a drain whose
// shard is empty takes no lock.

#include <cstdint>

class cObj;

namespace ObjCommandQueue {

struct cCommand {
    std::int32_t command = 0;
    std::int32_t value = 0;
};

using Apply = void (*)(cObj& target, const cCommand& command, void* context);

// Queues a command for the target (a null target queues nothing).
void Push(cObj* target, std::int32_t command, std::int32_t value);
// The same, held back until the object manager's next frame: the target
// takes it at its first Update after BeginFrame however the workers order
// the objects within this frame (same-frame writes between objects of one
// category would land early or late by the workers' order).
void PushNextFrame(cObj* target, std::int32_t command, std::int32_t value);
// A new frame of the object manager: the held commands become due and
// the commands of targets gone since are dropped.
void BeginFrame();
// Applies the target's queued commands in the order pushed, then forgets
// them; also drops the commands of gone targets that share its shard (the
// rest go at BeginFrame). The count applied.
int Drain(cObj& target, Apply apply, void* context);
// Drain with each command through the target's own
// ApplyCommand(command, value).
template <class T>
int DrainInto(T& target)
{
    return Drain(
        target,
        [](cObj& t, const cCommand& c, void*) { static_cast<T&>(t).ApplyCommand(c.command, c.value); },
        nullptr);
}
// Commands waiting (of live and gone targets).
int Pending();
// Forgets every command (the object manager's shutdown).
void Clear();

} // namespace ObjCommandQueue
