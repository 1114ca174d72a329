#include "scene/SlowMotionManager.h"

#include <atomic>

namespace {

std::atomic<std::uint32_t> gWords[2] = {0, 0};

} // namespace

bool SlowMotionManager::IsRunning()
{
    return gWords[0].load(std::memory_order_relaxed) != 0 || gWords[1].load(std::memory_order_relaxed) != 0;
}

void SlowMotionManager::SetWords(std::uint32_t a, std::uint32_t b)
{
    gWords[0].store(a, std::memory_order_relaxed);
    gWords[1].store(b, std::memory_order_relaxed);
}
