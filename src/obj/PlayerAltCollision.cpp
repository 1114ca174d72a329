/*
 * Keeps one atomic flag that starts clear; its relaxed order publishes no other data.
 */
#include "obj/PlayerAltCollision.h"

#include <atomic>

namespace {

std::atomic<bool> gAltCollision{false};

} // namespace

bool PlayerAltCollision()
{
    return gAltCollision.load(std::memory_order_relaxed);
}

void SetPlayerAltCollision(bool on)
{
    gAltCollision.store(on, std::memory_order_relaxed);
}
