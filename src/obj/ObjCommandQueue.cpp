#include "obj/ObjCommandQueue.h"

#include "obj/cObj.h"
#include "obj/cObjRef.h"

#include <array>
#include <atomic>
#include <cstddef>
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
// Written by BeginFrame between the object phases; read by the workers.
std::atomic<std::uint32_t> gFrame{1};

// The entries are dealt to shards by target, so a drain looks only at the
// targets that share its shard and one without commands in its shard takes
// no lock at all.
struct alignas(64) cShard {
    std::mutex lock;
    // List nodes never move: each entry's reference stays on its target's list.
    std::list<cEntry> entries;
    // Entries on the list; written under the lock.
    std::atomic<int> count{0};
};
constexpr std::size_t kShards = 64;
std::array<cShard, kShards> gShards;

cShard& ShardOf(const cObj* target)
{
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(target));
    return gShards[(bits * 0x9e3779b97f4a7c15ull) >> 58];
}
static_assert(kShards == 64, "ShardOf takes the top six bits");

// Drops the entries whose targets are gone; the shard's lock is held.
void DropGone(cShard& s)
{
    for (auto it = s.entries.begin(); it != s.entries.end();) {
        const auto next = std::next(it);
        cObj* o = it->target.Get();
        if (o == nullptr || o->IsRetired())
            s.entries.erase(it);
        it = next;
    }
    s.count.store(static_cast<int>(s.entries.size()), std::memory_order_release);
}

void PushAs(cObj* target, std::int32_t command, std::int32_t value, bool nextFrame)
{
    if (target == nullptr)
        return;
    cShard& s = ShardOf(target);
    std::lock_guard<std::mutex> hold(s.lock);
    cEntry& e = s.entries.emplace_back();
    e.target.Set(target);
    e.command = cCommand{command, value};
    e.heldFrame = nextFrame ? gFrame.load(std::memory_order_acquire) : 0;
    s.count.store(static_cast<int>(s.entries.size()), std::memory_order_release);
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
    std::uint32_t next = gFrame.load(std::memory_order_relaxed) + 1;
    if (next == 0)
        next = 1;
    gFrame.store(next, std::memory_order_release);
    // The commands of targets gone since the last frame go here, whatever
    // shard they sit in.
    for (cShard& s : gShards) {
        if (s.count.load(std::memory_order_acquire) == 0)
            continue;
        std::lock_guard<std::mutex> hold(s.lock);
        DropGone(s);
    }
}

int Drain(cObj& target, Apply apply, void* context)
{
    cShard& s = ShardOf(&target);
    // A push racing this check lands in this drain or the next, as it would
    // under the lock.
    if (s.count.load(std::memory_order_acquire) == 0)
        return 0;
    std::list<cEntry> mine;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        const std::uint32_t frame = gFrame.load(std::memory_order_acquire);
        for (auto it = s.entries.begin(); it != s.entries.end();) {
            const auto next = std::next(it);
            cObj* o = it->target.Get();
            if (o == &target && it->heldFrame != frame)
                mine.splice(mine.end(), s.entries, it);
            else if (o == nullptr || o->IsRetired())
                s.entries.erase(it);
            it = next;
        }
        s.count.store(static_cast<int>(s.entries.size()), std::memory_order_release);
    }
    int n = 0;
    for (const cEntry& e : mine) {
        apply(target, e.command, context);
        ++n;
    }
    return n;
}

int Pending()
{
    int n = 0;
    for (cShard& s : gShards) {
        std::lock_guard<std::mutex> hold(s.lock);
        n += static_cast<int>(s.entries.size());
    }
    return n;
}

void Clear()
{
    for (cShard& s : gShards) {
        std::lock_guard<std::mutex> hold(s.lock);
        s.entries.clear();
        s.count.store(0, std::memory_order_release);
    }
}

} // namespace ObjCommandQueue
