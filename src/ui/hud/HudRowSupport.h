#pragma once
// What the HUD facade's row files share: the once-only log of a row whose
// manager operation is not built, and the accessory mark's name for the
// room prompt holder.

#include "ui/PromptHolder.h"

#include <atomic>

// Logs the row's name to the debug sink the first time `once` is 0.
void HudRowNotBuilt(std::atomic<int>& once, const char* row);

// The accessory mark manager is the room prompt holder.
namespace cHudAccessoryMark = PromptHolder;
