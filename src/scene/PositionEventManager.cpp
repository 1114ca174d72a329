/*
 * Counts event starts and ends in two atomics; the object, position and length passed in are
 * ignored.
 */
#include "scene/PositionEventManager.h"

#include <atomic>

namespace {

std::atomic<int> gRunning{0};
std::atomic<int> gStarts{0};

} // namespace

void PositionEventManager::RoomCheck() {}

void PositionEventManager::Start(const cObj*, const D3DXVECTOR4&, float)
{
    gRunning.fetch_add(1);
    gStarts.fetch_add(1);
}

void PositionEventManager::End(const cObj*)
{
    // An End with no event running leaves 0; a failed exchange reloads n, so the test sees the
    // newer count.
    int n = gRunning.load();
    while (n > 0 && !gRunning.compare_exchange_weak(n, n - 1)) {
    }
}

int PositionEventManager::RunningCount()
{
    return gRunning.load();
}

int PositionEventManager::StartCount()
{
    return gStarts.load();
}

void PositionEventManager::Reset()
{
    gRunning.store(0);
    gStarts.store(0);
}
