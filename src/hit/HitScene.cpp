/*
 * Answers two scene questions through optional callbacks, with fixed answers while none is
 * installed.
 */
#include "hit/HitScene.h"

#include <atomic>

namespace HitScene {
namespace {

constexpr int kDefaultWorkers = 4;

// Installed at start-up, read by every worker.
std::atomic<int (*)()> gAreaRoom{nullptr};
std::atomic<int (*)()> gSweepWorkers{nullptr};

} // namespace

void SetHooks(const cHooks& hooks)
{
    gAreaRoom.store(hooks.areaRoom, std::memory_order_release);
    gSweepWorkers.store(hooks.sweepWorkers, std::memory_order_release);
}

int AreaRoom()
{
    // Loaded once, so the null check and the call use the same pointer even if SetHooks runs in
    // between.
    const auto f = gAreaRoom.load(std::memory_order_acquire);
    return f != nullptr ? f() : -1;
}

int SweepWorkers()
{
    const auto f = gSweepWorkers.load(std::memory_order_acquire);
    return f != nullptr ? f() : kDefaultWorkers;
}

} // namespace HitScene
