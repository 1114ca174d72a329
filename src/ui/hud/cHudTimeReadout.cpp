/*
 * Set only stores a time and a flag; Frame then makes the element when needed and passes the time
 * on, and Close clears both.
 */
#include "ui/hud/cHudTimeReadout.h"

#include "ui/element/cHudTimerDisplay.h"
#include "ui/hud/HudWorkHandle.h"

namespace {
cHudTimeReadout gTimeReadout;
} // namespace

cHudTimeReadout& HudTimeReadout()
{
    return gTimeReadout;
}

void cHudTimeReadout::Start()
{
    positionSlot = 0;
    element = nullptr;
    time = 0.0f;
    shown = 0;
}

void cHudTimeReadout::Close()
{
    HudCloseHeld(element);
    time = 0.0f;
    shown = 0;
}

void cHudTimeReadout::Forget(const cHudWork* work)
{
    if (work == nullptr || work == element)
        element = nullptr;
}

void cHudTimeReadout::Frame()
{
    if (shown == 0)
        return;
    if (element == nullptr)
        element = CreateWork(kId, HudWorkManager::kPriorityDefault);
    // When creation fails the flag stays set, so the next Frame tries again with the latest time.
    if (element == nullptr)
        return;
    element->SetDisplayMask(kMask);
    if (auto* readout = dynamic_cast<cHudTimerDisplay*>(element))
        readout->SetTime(time);
}
