/*
 * Passes a finisher request on to one installed callback, kept in an atomic so that it can be set
 * on one thread while another starts a finisher.
 */
#include "gimmick/GunnerFinisher.h"

#include "hw/debug/HwDebug.h"

#include <atomic>

namespace GunnerFinisher {

namespace {
std::atomic<RideHook> gHook{nullptr};
} // namespace

void SetRideHook(RideHook hook)
{
    gHook.store(hook, std::memory_order_release);
}

int Start(cObj* gimmick, cObj* rider, int flag)
{
    if (gimmick == nullptr || rider == nullptr)
        return 0;
    HwDebugPrint("[gm0180] finisher (%d)\n", flag);
    // Loaded once into a local, so the null test and the call use the same hook even if it is
    // replaced in between.
    const RideHook hook = gHook.load(std::memory_order_acquire);
    if (hook == nullptr)
        return 0;
    hook(rider, gimmick, kSeatBone, flag);
    return 1;
}

} // namespace GunnerFinisher
