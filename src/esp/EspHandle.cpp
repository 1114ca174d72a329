/*
 * Passes the kill, end and destroy requests of effect handles to one observer shared by the whole
 * process, and keeps each handle's valid flag.
 */
#include "esp/EspHandle.h"

#include <mutex>

namespace {

std::mutex gLock;
EspHandleObserver gObserver;

void Report(const EspHandleCall& call)
{
    // The observer runs with gLock held, so it must not call a handle's operations or replace the
    // observer.
    std::lock_guard<std::mutex> hold(gLock);
    if (gObserver)
        gObserver(call);
}

} // namespace

EspHandleObserver EspSetHandleObserver(EspHandleObserver observer)
{
    std::lock_guard<std::mutex> hold(gLock);
    std::swap(gObserver, observer);
    return observer;
}

void EspHandle::Init()
{
    valid_ = 1;
}

void EspHandle::KillAll(int includePersistent)
{
    Report({EspHandleCall::kKillAll, this, 0.0f, includePersistent});
}

void EspHandle::EndAll(float frames, int includePersistent)
{
    Report({EspHandleCall::kEndAll, this, frames, includePersistent});
}

int EspHandle::Destroy()
{
    if (valid_ == 0)
        return 0;
    Report({EspHandleCall::kDestroy, this, 0.0f, 1});
    valid_ = 0;
    return 1;
}
