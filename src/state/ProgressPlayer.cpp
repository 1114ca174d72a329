/*
 * Publishes the player view through one atomic pointer.
 */
#include "state/ProgressPlayer.h"

#include <atomic>

namespace {
std::atomic<cProgressPlayer*> gPlayerView{nullptr};
}

cProgressPlayer* SetProgressPlayer(cProgressPlayer* player)
{
    return gPlayerView.exchange(player);
}

cProgressPlayer* ProgressPlayer()
{
    // Acquire pairs with the exchange, so a reader sees the view's construction completed before
    // installation.
    return gPlayerView.load(std::memory_order_acquire);
}
