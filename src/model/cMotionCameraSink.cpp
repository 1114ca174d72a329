#include "model/cMotionCameraSink.h"

#include <atomic>

namespace {
// Installed at start-up, read by every worker.
std::atomic<cMotionCameraSink*> gSink{nullptr};
} // namespace

void cMotionCameraSink::Set(cMotionCameraSink* sink)
{
    gSink.store(sink, std::memory_order_release);
}

cMotionCameraSink* cMotionCameraSink::Get()
{
    return gSink.load(std::memory_order_acquire);
}
