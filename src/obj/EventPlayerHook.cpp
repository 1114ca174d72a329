/*
 * Keeps one atomic function pointer and calls it when set, loading it once so that the pointer
 * tested is the one called.
 */
#include "obj/EventPlayerHook.h"

#include <atomic>

namespace {
std::atomic<EventPlayerFrameFunc> gHook{nullptr};
}

void SetEventPlayerFrameHook(EventPlayerFrameFunc hook)
{
    gHook.store(hook);
}

void RunEventPlayerFrameHook()
{
    if (EventPlayerFrameFunc hook = gHook.load())
        hook();
}
