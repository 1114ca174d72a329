#pragma once
// Small helpers of the HUD managers for the elements they hold by pointer.

#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

#include <cstdint>

// An element at its default priority in the manager's position slot, on
// this layer and display mask; null when it cannot be made.
inline cHudWork* HudCreateOnLayer(std::uint32_t hudId, int positionSlot, int layer, std::uint32_t mask)
{
    cHudWork* w = HudWorkManager::Create(hudId, HudWorkManager::kPriorityDefault, positionSlot);
    if (w != nullptr) {
        w->SetLayer(layer);
        w->SetDisplayMask(mask);
    }
    return w;
}

// Closes the held element and forgets it.
inline void HudCloseHeld(cHudWork*& w)
{
    if (w != nullptr)
        w->Close();
    w = nullptr;
}
