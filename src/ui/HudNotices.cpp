/*
 * Passes guide and item panel requests to one installed observer, and keeps the hold and screen
 * flags in atomics that are read without the lock. With no observer set, a request has no effect.
 */
#include "ui/HudNotices.h"

#include <atomic>
#include <mutex>

namespace {

std::mutex gLock;
HudNoticeObserver gObserver;
std::atomic<int> gHold{0};
std::atomic<int> gScreenA{0};
std::atomic<int> gScreenB{0};

void Report(const HudNoticeCall& call)
{
    // The observer runs with the lock held, so it must not open a panel or replace the observer
    // itself: the mutex is not recursive.
    std::lock_guard<std::mutex> hold(gLock);
    if (gObserver)
        gObserver(call);
}

} // namespace

HudNoticeObserver HudSetNoticeObserver(HudNoticeObserver observer)
{
    std::lock_guard<std::mutex> hold(gLock);
    // After the swap the parameter holds the previous observer, which the caller can put back
    // later.
    std::swap(gObserver, observer);
    return observer;
}

namespace HudSystem {

void OpenGuidePanel(int messageKey, bool secondFiles)
{
    HudNoticeCall call;
    call.kind = HudNoticeCall::kGuidePanel;
    call.messageKey = messageKey;
    call.secondFiles = secondFiles;
    Report(call);
}

void OpenItemPanel(int item)
{
    HudNoticeCall call;
    call.kind = HudNoticeCall::kItemPanel;
    call.item = item;
    Report(call);
}

int GetHoldFlag()
{
    return gHold.load();
}

int GetScreenStateFlags()
{
    // Screen A gives bit 0 and screen B bit 1: stored words 0 and 5 give 2.
    return (gScreenA.load() != 0 ? 1 : 0) | (gScreenB.load() != 0 ? 2 : 0);
}

void SetNoticeHoldFlags(int hold, int screenA, int screenB)
{
    gHold.store(hold);
    gScreenA.store(screenA);
    gScreenB.store(screenB);
}

} // namespace HudSystem
