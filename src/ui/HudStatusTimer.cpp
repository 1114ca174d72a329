/*
 * Counts the status timer down and shows the revive notices asked from other threads, with atomics
 * in place of a lock.
 */
#include "ui/HudStatusTimer.h"

#include "ui/element/HudFacade.h"

namespace {
std::atomic<int> gReviveNotices{0};
std::atomic<int> gReviveNoticesPending{0};
} // namespace

void HudStatusTimerStep()
{
    std::int32_t v = HudStatusTimer.load(std::memory_order_relaxed);
    // A failed exchange reloads v, so a time stored meanwhile is not overwritten by a stale count.
    while (v > 0 && !HudStatusTimer.compare_exchange_weak(v, v - 1, std::memory_order_relaxed))
        ;
    // Taking the whole count at once leaves a request made during the loop for the next step.
    for (int n = gReviveNoticesPending.exchange(0, std::memory_order_relaxed); n > 0; --n)
        HudSystem::ShowReviveNotice();
}

int HudStatusShown()
{
    return HudStatusTimer.load(std::memory_order_relaxed) > 0 ? 1 : 0;
}

void HudReviveNotice()
{
    gReviveNotices.fetch_add(1, std::memory_order_relaxed);
    gReviveNoticesPending.fetch_add(1, std::memory_order_relaxed);
}

int HudReviveNoticeCount()
{
    return gReviveNotices.load(std::memory_order_relaxed);
}
