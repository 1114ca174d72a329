#include "model/cMotionSoundSink.h"

#include <atomic>

namespace {
// Installed at start-up, read by every worker.
std::atomic<cMotionSoundSink*> gSink{nullptr};
} // namespace

void cMotionSoundSink::Set(cMotionSoundSink* sink)
{
    gSink.store(sink, std::memory_order_release);
}

cMotionSoundSink* cMotionSoundSink::Get()
{
    return gSink.load(std::memory_order_acquire);
}
