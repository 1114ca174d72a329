/*
 * Keeps four replaceable function pointers through which gimmicks call the room. Setters store
 * with release and calls load with acquire, so what the room wrote before installing a hook is
 * visible to the thread that runs it. Each call tests and uses one loaded copy, so a clear in
 * between cannot turn it null.
 */
#include "gimmick/gm05/R510Hooks.h"

#include <atomic>

namespace {

std::atomic<R510Hooks::IsEndingHook> gIsEnding{nullptr};
std::atomic<R510Hooks::CarrierPointHook> gCarrierPoint{nullptr};
std::atomic<R510Hooks::SideCuesHook> gSideCues{nullptr};
std::atomic<R510Hooks::PlaceForRideHook> gPlaceForRide{nullptr};

} // namespace

void R510Hooks::SetIsEnding(IsEndingHook hook)
{
    gIsEnding.store(hook, std::memory_order_release);
}

int R510Hooks::IsEnding()
{
    if (IsEndingHook hook = gIsEnding.load(std::memory_order_acquire))
        return hook() != 0 ? 1 : 0;
    return 0;
}

void R510Hooks::SetCarrierPointToWorld(CarrierPointHook hook)
{
    gCarrierPoint.store(hook, std::memory_order_release);
}

void R510Hooks::CarrierPointToWorld(D3DXVECTOR4* out, const D3DXVECTOR4& point)
{
    // A null output skips the hook too.
    if (CarrierPointHook hook = gCarrierPoint.load(std::memory_order_acquire); hook != nullptr && out != nullptr)
        hook(out, point);
}

void R510Hooks::SetPlaySideCues(SideCuesHook hook)
{
    gSideCues.store(hook, std::memory_order_release);
}

void R510Hooks::PlaySideCues(int side, int cueA, int cueB)
{
    if (SideCuesHook hook = gSideCues.load(std::memory_order_acquire))
        hook(side, cueA, cueB);
}

void R510Hooks::SetPlaceForRide(PlaceForRideHook hook)
{
    gPlaceForRide.store(hook, std::memory_order_release);
}

int R510Hooks::PlaceForRide(cGameObj* body)
{
    if (PlaceForRideHook hook = gPlaceForRide.load(std::memory_order_acquire))
        return hook(body);
    // Without a hook the placing counts as done, so a caller waiting for 1 is not held up.
    return 1;
}

// Four separate stores: another thread may see some hooks gone and others still set.
void R510Hooks::ClearAll()
{
    SetPlaceForRide(nullptr);
    SetIsEnding(nullptr);
    SetCarrierPointToWorld(nullptr);
    SetPlaySideCues(nullptr);
}
