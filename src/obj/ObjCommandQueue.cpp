#include "obj/ObjCommandQueue.h"

#include "obj/cObj.h"
#include "obj/cObjRef.h"

#include <list>
#include <mutex>

namespace ObjCommandQueue {
namespace {

struct cEntry {
    cObjRef target;
    cCommand command;
    // Nonzero: held until the frame after this one of the object manager.
    std::uint32_t heldFrame = 0;
};
std::uint32_t gFrame = 1;

std::mutex gLock;
// List nodes never move: each entry's reference stays on its target's list.
std::list<cEntry> gEntries;

void PushAs(cObj* target, std::int32_t command, std::int32_t value, bool nextFrame)
{
    if (target == nullptr)
        return;
    std::lock_guard<std::mutex> hold(gLock);
    cEntry& e = gEntries.emplace_back();
    e.target.Set(target);
    e.command = cCommand{command, value};
    e.heldFrame = nextFrame ? gFrame : 0;
}

} // namespace

void Push(cObj* target, std::int32_t command, std::int32_t value)
{
    PushAs(target, command, value, false);
}

void PushNextFrame(cObj* target, std::int32_t command, std::int32_t value)
{
    PushAs(target, command, value, true);
}

void BeginFrame()
{
    std::lock_guard<std::mutex> hold(gLock);
    if (++gFrame == 0)
        gFrame = 1;
}

int Drain(cObj& target, Apply apply, void* context)
{
    std::list<cEntry> mine;
    {
        std::lock_guard<std::mutex> hold(gLock);
        for (auto it = gEntries.begin(); it != gEntries.end();) {
            const auto next = std::next(it);
            cObj* o = it->target.Get();
            if (o == &target && it->heldFrame != gFrame)
                mine.splice(mine.end(), gEntries, it);
            else if (o == nullptr || o->IsRetired())
                gEntries.erase(it);
            it = next;
        }
    }
    if (mine.empty())
        return 0;
    int n = 0;
    for (const cEntry& e : mine) {
        apply(target, e.command, context);
        ++n;
    }
    std::lock_guard<std::mutex> hold(gLock);
    mine.clear();
    return n;
}

int Pending()
{
    std::lock_guard<std::mutex> hold(gLock);
    return static_cast<int>(gEntries.size());
}

void Clear()
{
    std::lock_guard<std::mutex> hold(gLock);
    gEntries.clear();
}

} // namespace ObjCommandQueue
