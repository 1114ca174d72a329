#pragma once
// Small helpers of the HUD managers for the elements they hold by pointer.

#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

#include <cstdint>
#include <initializer_list>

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

// The layouts of the held elements (the null ones skipped) restarted:
// their root parts take their position slot's offset of the current HUD
// style.
inline void HudRestartHeld(std::initializer_list<cHudWork*> works)
{
    for (cHudWork* w : works)
        if (w != nullptr)
            w->ApplyPositionOffset();
}

// Closes the held element and forgets it.
inline void HudCloseHeld(cHudWork*& w)
{
    if (w != nullptr)
        w->Close();
    w = nullptr;
}
