/*
 * Keeps the doubly linked chain that ties effect instances to a handle and passes kills, ends and
 * overrides on to them through a table of function pointers. The table must be set before anything
 * can be linked: Link refuses without its two calls, and the walks use the table without a check
 * because a chain stays empty until then. Walks hold the handle lock over the whole chain, so the
 * calls made on instances run inside it.
 */
#include "obj/EspHandle.h"

#include "obj/EspLocks.h"

namespace {

// Written once, by the effect system's static initialiser.
EspHandleCalls gHandleCalls;

// Calls f on every chained instance, reading the next node first so that a
// kill (which unlinks the current node) keeps the walk whole.
template <typename F>
void ForEachChained(EspLinkNode& anchor, F&& f)
{
    for (EspLinkNode* node = anchor.next; node != nullptr;) {
        EspLinkNode* next = node->next;
        f(*node->instance);
        node = next;
    }
}

} // namespace

bool SetEspHandleCalls(const EspHandleCalls& calls)
{
    gHandleCalls = calls;
    return true;
}

EspHandleCalls GetEspHandleCalls()
{
    return gHandleCalls;
}

void EspLinkNode::Append(EspLinkNode* node)
{
    // Walking to the tail costs a step per chained node and keeps the chain in linking order, so
    // First gives the longest-chained instance.
    EspLinkNode* last = this;
    while (last->next != nullptr)
        last = last->next;
    node->prev = last;
    node->next = nullptr;
    last->next = node;
}

void EspLinkNode::Unlink()
{
    // The anchor is an ordinary node here, so taking out the first instance needs no special case:
    // its prev is the anchor, whose next moves on.
    if (prev != nullptr)
        prev->next = next;
    if (next != nullptr)
        next->prev = prev;
    // IsLinked tests prev, so clearing it lets the node be appended again and makes a second
    // Unlink do nothing.
    prev = next = nullptr;
}

void EspHandle::Init()
{
    // Forgets the chain without touching its nodes, so nothing may be chained when this runs.
    anchor.prev = nullptr;
    anchor.next = nullptr;
    anchor.instance = nullptr;
    flags = 0;
    magic = kValid;
}

void EspHandle::SetPartNo(std::uint16_t part)
{
    partNo = part;
    flags |= kFlagPartNo;
}

void EspHandle::Link(EspInstance* instance)
{
    EspLockGuard guard(EspLocks::Handle());
    if (gHandleCalls.isAlive == nullptr || gHandleCalls.handleLink == nullptr || !gHandleCalls.isAlive(*instance))
        return;
    EspLinkNode* node = gHandleCalls.handleLink(*instance);
    // An instance already on a chain, this handle's or another's, stays there; appending it twice
    // would overwrite its links and cut that chain.
    if (!node->IsLinked())
        anchor.Append(node);
}

void EspHandle::KillChained(int includePersistent)
{
    HwCriticalSection& lock = EspLocks::Handle();
    // The destructor also comes this way, and a handle with static lifetime may go after the locks
    // are deleted; the instances are then left alone.
    if (!lock.IsInitialised())
        return;
    EspLockGuard guard(lock);
    ForEachChained(anchor, [includePersistent](EspInstance& i) {
        if (includePersistent != 0 || gHandleCalls.isPersistent(i) == 0)
            gHandleCalls.kill(i);
    });
}

void EspHandle::KillAll(int includePersistent)
{
    if (IsValid())
        KillChained(includePersistent);
}

void EspHandle::EndAll(float fadeFrames, int includePersistent)
{
    if (!IsValid())
        return;
    EspLockGuard guard(EspLocks::Handle());
    ForEachChained(anchor, [fadeFrames, includePersistent](EspInstance& i) {
        if (includePersistent != 0 || gHandleCalls.isPersistent(i) == 0)
            gHandleCalls.beginEnd(i, 0.0f, fadeFrames);
    });
}

int EspHandle::Destroy()
{
    if (!IsValid())
        return 0;
    return DestroyAlways();
}

int EspHandle::DestroyAlways()
{
    KillChained(1);
    // Set even when KillChained returned early, so the handle refuses kills, ends and overrides
    // until Init runs again.
    magic = kDestroyed;
    return 1;
}

void EspHandle::SetOverride(int mode, float a, float b, float c, float d)
{
    if (!IsValid())
        return;
    EspLockGuard guard(EspLocks::Handle());
    ForEachChained(anchor, [&](EspInstance& i) {
        if (gHandleCalls.isAlive(i))
            gHandleCalls.setOverride(i, mode, a, b, c, d);
    });
}

EspInstance* EspHandle::First() const
{
    EspLockGuard guard(EspLocks::Handle());
    return anchor.next != nullptr ? anchor.next->instance : nullptr;
}

int EspHandle::Count() const
{
    EspLockGuard guard(EspLocks::Handle());
    int n = 0;
    for (const EspLinkNode* node = anchor.next; node != nullptr; node = node->next)
        ++n;
    return n;
}
