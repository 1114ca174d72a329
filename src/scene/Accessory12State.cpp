/*
 * Keeps one shared word in a relaxed atomic: loads and stores are whole but order no other memory.
 */
#include "scene/Accessory12State.h"

#include <atomic>

namespace {

std::atomic<int> gAccessory12State{Accessory12State::kNone};

} // namespace

namespace Accessory12State {

int Get()
{
    return gAccessory12State.load(std::memory_order_relaxed);
}

void Set(int value)
{
    gAccessory12State.store(value, std::memory_order_relaxed);
}

} // namespace Accessory12State
