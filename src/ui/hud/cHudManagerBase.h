#pragma once
// What every HUD manager object shares: its position slot, given to every
// element it makes so that the HUD style moves its elements together.

#include "ui/element/HudWorkManager.h"

#include <cstdint>

class cHudWork;

struct cHudManagerBase {
    std::uint8_t positionSlot = 0;

    cHudWork* CreateWork(std::uint32_t hudId, int priority) const
    {
        return HudWorkManager::Create(hudId, priority, positionSlot);
    }
};
