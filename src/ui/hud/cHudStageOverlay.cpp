/*
 * Keeps a single overlay element and a single request on its layout data. Opening and holding
 * don't depend on each other, and closing ends both.
 */
#include "ui/hud/cHudStageOverlay.h"

#include "ui/element/cHudWork.h"
#include "ui/layout/IdDataManager.h"

namespace {
cHudStageOverlay gStageOverlay;
} // namespace

cHudStageOverlay& HudStageOverlay()
{
    return gStageOverlay;
}

void cHudStageOverlay::Open(int variant)
{
    if (element != nullptr)
        return;
    element = CreateWork(kId + (variant != 0 ? 1u : 0u), HudWorkManager::kPriorityDefault);
    if (element != nullptr)
        element->SetDisplayMask(kMask);
}

void cHudStageOverlay::HoldData()
{
    if (holding != 0)
        return;
    // A failed request leaves the flag at 0, so Close releases nothing and a later call tries
    // again.
    holding = IdDataManager::Request(kDataKind, kDataNumber) != 0 ? 1 : 0;
}

void cHudStageOverlay::Close()
{
    HudCloseHeld(element);
    if (holding != 0)
        IdDataManager::Release(kDataKind, kDataNumber);
    holding = 0;
}
