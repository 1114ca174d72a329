/*
 * Tracks which one of two layouts is requested, and hides the HUD from Start until Poll finds that
 * layout ready. Calls to the UI go through null-checked forwarders over one record of function
 * pointers. Request a layout before relying on Poll, which otherwise gives 0 and leaves the HUD
 * disabled. Tick runs a separate countdown that also releases the layouts.
 */
#include "scene/LoadingLayouts.h"

namespace {

// Constant-initialised, so it is whole before any static initialiser
// writes a part.
cLoadingLayoutCalls gLoadingCalls;

void LoadingHudDisabled(int on)
{
    if (gLoadingCalls.hudSetDisabled != nullptr)
        gLoadingCalls.hudSetDisabled(on);
}

void LoadingHudStartRequest()
{
    if (gLoadingCalls.hudPostStartRequest != nullptr)
        gLoadingCalls.hudPostStartRequest();
}

void LoadingHudResetAll()
{
    if (gLoadingCalls.hudManagerResetAll != nullptr)
        gLoadingCalls.hudManagerResetAll();
}

// Without a manager the request gives 0, yet LayoutIsReady gives 1, so waiting code still moves
// on.
int LayoutRequest(int kind, int number)
{
    return gLoadingCalls.layouts.request != nullptr ? gLoadingCalls.layouts.request(kind, number) : 0;
}

int LayoutRequestWait(int kind, int number)
{
    return gLoadingCalls.layouts.requestWait != nullptr ? gLoadingCalls.layouts.requestWait(kind, number) : 1;
}

int LayoutIsReady(int kind, int number)
{
    return gLoadingCalls.layouts.isReady != nullptr ? gLoadingCalls.layouts.isReady(kind, number) : 1;
}

void LayoutRelease(int kind, int number)
{
    if (gLoadingCalls.layouts.release != nullptr)
        gLoadingCalls.layouts.release(kind, number);
}

} // namespace

cLoadingLayoutCalls& LoadingLayoutCalls()
{
    return gLoadingCalls;
}

// A layout that is not the one tracked reads 0 without asking the source.
int cLoadingLayouts::IsReady(int which)
{
    return requested_ != 0 && which_ == which ? source_.isReady(kKind, Number(which)) : 0;
}

void cLoadingLayouts::Release(int which)
{
    if (IsReady(which) == 0)
        return;
    source_.release(kKind, Number(which));
    requested_ = 0;
}

void cLoadingLayouts::Release()
{
    Release(which_);
}

int cLoadingLayouts::RequestA()
{
    if (IsReady(0) != 0)
        return 1;
    Release(1);
    const int result = source_.request(kKind, kLayoutA);
    which_ = 0;
    requested_ = 1;
    return result;
}

// The first request for B returns without waiting; later ones use requestWait. The flag lasts as
// long as the object, not one loading screen.
int cLoadingLayouts::RequestB()
{
    if (IsReady(1) != 0)
        return 1;
    Release(0);
    const int result = requestedBBefore_ != 0 ? source_.requestWait(kKind, kLayoutB) : source_.request(kKind, kLayoutB);
    requestedBBefore_ = 1;
    which_ = 1;
    requested_ = 1;
    return result;
}

// pending_ limits the HUD restart to once per Start; later polls just report the ready state.
int cLoadingLayouts::Poll()
{
    const int ready = IsReady(which_);
    if (ready != 0 && pending_ != 0) {
        // The managers were reset with the loading screen: they start again
        // at the next HUD frame.
        LoadingHudDisabled(0);
        LoadingHudStartRequest();
        shown_ = 1;
        pending_ = 0;
    }
    return ready;
}

void cLoadingLayouts::Start()
{
    LoadingHudResetAll();
    LoadingHudDisabled(1);
    countdown_ = kCountdown;
    pending_ = 1;
}

// After Start, the tenth call finds 11 and releases, the twentieth reaches 0, and the twenty-first
// returns 1. Poll must see a ready layout before that release, because afterwards it reads 0.
int cLoadingLayouts::Tick()
{
    if (countdown_ <= 0)
        return 1;
    if (countdown_ == kReleaseAt) {
        ReleaseA();
        ReleaseB();
    }
    --countdown_;
    return 0;
}

cLoadingLayouts& LoadingLayouts()
{
    // The forwarders read the record at each call, so the UI may fill it in after this object is
    // built.
    static cLoadingLayouts layouts({LayoutRequest, LayoutRequestWait, LayoutIsReady, LayoutRelease});
    return layouts;
}

int LoadingLayoutRequestA()
{
    return LoadingLayouts().RequestA();
}

int LoadingLayoutRequestB()
{
    return LoadingLayouts().RequestB();
}

int LoadingLayoutIsReadyA()
{
    return LoadingLayouts().IsReadyA();
}

int LoadingLayoutIsReadyB()
{
    return LoadingLayouts().IsReadyB();
}

void LoadingLayoutReleaseA()
{
    LoadingLayouts().ReleaseA();
}

void LoadingLayoutReleaseB()
{
    LoadingLayouts().ReleaseB();
}

void LoadingLayoutRelease()
{
    LoadingLayouts().Release();
}

int LoadingLayoutPoll()
{
    return LoadingLayouts().Poll();
}

void LoadingScreenStart()
{
    LoadingLayouts().Start();
}

int LoadingScreenTick()
{
    return LoadingLayouts().Tick();
}
