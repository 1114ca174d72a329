/*
 * Broadcasts a kind to a fixed table of listener slots and counts how many still owe a Done. A
 * request is refused until that count is back to 0, so a listener that does not report blocks
 * later requests until Reset.
 */
#include "scene/GameFlowRequest.h"

#include <atomic>

namespace {

GameFlowRequests::cListener gFlowListeners[GameFlowRequests::kMaxListeners] = {};
std::atomic<int> gFlowPending{0};

} // namespace

namespace GameFlowRequests {

int AddListener(cListener listener)
{
    if (listener == nullptr)
        return 0;
    for (cListener l : gFlowListeners)
        if (l == listener)
            return 0;
    for (cListener& l : gFlowListeners)
        if (l == nullptr) {
            l = listener;
            return 1;
        }
    return 0;
}

void RemoveListener(cListener listener)
{
    for (cListener& l : gFlowListeners)
        if (l == listener)
            l = nullptr;
}

void Done()
{
    int pending = gFlowPending.load();
    // A failed exchange reloads pending, so the loop retries with the fresh count and a surplus
    // Done cannot take it below 0.
    while (pending > 0 && !gFlowPending.compare_exchange_weak(pending, pending - 1)) {
    }
}

void Reset()
{
    for (cListener& l : gFlowListeners)
        l = nullptr;
    gFlowPending.store(0);
}

} // namespace GameFlowRequests

int GameFlowRequest(int kind)
{
    if (gFlowPending.load() != 0)
        return 0;
    int count = 0;
    for (GameFlowRequests::cListener l : gFlowListeners)
        count += l != nullptr ? 1 : 0;
    // Set before the calls, so a listener may call Done from inside its own callback; storing it
    // afterwards would bring back a count already worked off.
    gFlowPending.store(count);
    for (GameFlowRequests::cListener l : gFlowListeners)
        if (l != nullptr)
            l(kind);
    return 1;
}

int GameFlowIsIdle()
{
    return gFlowPending.load() == 0 ? 1 : 0;
}
