#include "camera/CameraObjectRequests.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>

namespace {

// Bit 32: a request waits; the low word: its float's bits.
constexpr std::uint64_t kAsked = std::uint64_t{1} << 32;
std::atomic<std::uint64_t> gDistance{0};

std::mutex gTakeoverLock;
CameraObjectRequests::cTakeover gTakeover;
bool gTakeoverAsked = false;

} // namespace

namespace CameraObjectRequests {

void AskDistance(float distance)
{
    gDistance.store(kAsked | std::bit_cast<std::uint32_t>(distance), std::memory_order_relaxed);
}

bool TakeDistance(float* distance)
{
    const std::uint64_t w = gDistance.exchange(0, std::memory_order_relaxed);
    if ((w & kAsked) == 0)
        return false;
    if (distance != nullptr)
        *distance = std::bit_cast<float>(static_cast<std::uint32_t>(w));
    return true;
}

void AskTakeover(const cTakeover& takeover)
{
    const std::lock_guard guard(gTakeoverLock);
    if (!gTakeoverAsked || takeover.serial < gTakeover.serial)
        gTakeover = takeover;
    gTakeoverAsked = true;
}

bool TakeTakeover(cTakeover* takeover)
{
    const std::lock_guard guard(gTakeoverLock);
    if (!gTakeoverAsked)
        return false;
    if (takeover != nullptr)
        *takeover = gTakeover;
    gTakeoverAsked = false;
    return true;
}

void Reset()
{
    gDistance.store(0, std::memory_order_relaxed);
    const std::lock_guard guard(gTakeoverLock);
    gTakeoverAsked = false;
}

} // namespace CameraObjectRequests
