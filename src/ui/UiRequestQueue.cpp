/*
 * Queues UI requests in a fixed ring, first in and first out, under a critical section. Startup
 * must come before any push is accepted, and Shutdown empties the ring before deleting the lock.
 * The free push functions also check the UI-running word, then build a request and go through the
 * same Push.
 */
#include "ui/UiRequestQueue.h"

#include "hw/thread/HwCriticalSection.h"
#include "ui/screen/UiEntryPoints.h"

namespace UiRequestQueue {
namespace {

struct cRequestRing {
    HwCriticalSection lock;
    cRequest entries[kCapacity];
    // The oldest entry's index, 0 to kCapacity - 1; with count it gives the next free place, so no
    // end index is kept.
    int first = 0;
    int count = 0;
    int started = 0;
};

cRequestRing gRequestRing;

// Holds the ring's lock for a scope, so each early return leaves it. It must not be nested around
// the functions below without need, as each takes its own hold.
class cRingHold {
public:
    cRingHold() { gRequestRing.lock.Enter(); }
    ~cRingHold() { gRequestRing.lock.Leave(); }
    cRingHold(const cRingHold&) = delete;
    cRingHold& operator=(const cRingHold&) = delete;
};

} // namespace

void Startup()
{
    // The lock must be initialised before the hold enters it.
    gRequestRing.lock.Init();
    cRingHold hold;
    gRequestRing.first = gRequestRing.count = 0;
    gRequestRing.started = 1;
}

void Shutdown()
{
    if (!gRequestRing.lock.IsInitialised())
        return;
    {
        // The inner block ends the hold before the lock is deleted; otherwise the hold's
        // destructor would leave a deleted lock.
        cRingHold hold;
        gRequestRing.first = gRequestRing.count = 0;
        gRequestRing.started = 0;
    }
    gRequestRing.lock.Delete();
}

int IsStarted()
{
    if (!gRequestRing.lock.IsInitialised())
        return 0;
    cRingHold hold;
    return gRequestRing.started;
}

int Push(const cRequest& request)
{
    // Asked before the hold, because the lock can be entered only between Init and Delete.
    if (!gRequestRing.lock.IsInitialised())
        return 0;
    cRingHold hold;
    if (gRequestRing.started == 0 || gRequestRing.count == kCapacity)
        return 0;
    // Wraps past the end: with first 6 and count 3, the new entry goes to (6 + 3) % 8 = 1.
    gRequestRing.entries[(gRequestRing.first + gRequestRing.count) % kCapacity] = request;
    ++gRequestRing.count;
    return 1;
}

int Pop(cRequest* out)
{
    if (!gRequestRing.lock.IsInitialised())
        return 0;
    cRingHold hold;
    if (gRequestRing.count == 0)
        return 0;
    // A null out still takes the oldest request off the queue, dropping it.
    if (out != nullptr)
        *out = gRequestRing.entries[gRequestRing.first];
    gRequestRing.first = (gRequestRing.first + 1) % kCapacity;
    --gRequestRing.count;
    return 1;
}

int Count()
{
    if (!gRequestRing.lock.IsInitialised())
        return 0;
    cRingHold hold;
    return gRequestRing.count;
}

} // namespace UiRequestQueue

int UiRequestQueuePush(int a, int b, float x, float y, float z, float w)
{
    if (UiWords::IsRunning() == 0)
        return 0;
    // The request's last two words are not set here and keep their default 0.
    UiRequestQueue::cRequest request;
    request.a = a;
    request.b = b;
    request.x = x;
    request.y = y;
    request.z = z;
    request.w = w;
    return UiRequestQueue::Push(request);
}

int UiRequestQueuePush(int a, int b)
{
    return UiRequestQueuePush(a, b, -1.0f, -1.0f, -1.0f, -1.0f);
}

int UiRequestQueuePush(int a, int b, float x)
{
    return UiRequestQueuePush(a, b, x, -1.0f, -1.0f, -1.0f);
}

int UiRequestQueuePush(int a, int b, float x, float y)
{
    return UiRequestQueuePush(a, b, x, y, -1.0f, -1.0f);
}

int UiRequestQueuePush(int a, int b, float x, float y, float z)
{
    return UiRequestQueuePush(a, b, x, y, z, -1.0f);
}
