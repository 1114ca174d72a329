#pragma once
// The developer key "[DEV_HUD] id" (this project's own, the id in hex):
// once the UI runs and the element's layout file is ready, that element is
// created through HudSystem::CreateWork at its default priority; the log
// names it with its layer, priority and group and, every 60 frames, the
// screen position of its part 2.

#include <cstdint>

class cHudWork;

namespace DevHud {

// Reads the key (after the settings are loaded).
void Configure();
// Once a frame in the UI pre-frame step.
void Step();
void End();
// The element, null before it is created.
cHudWork* GetElement();

} // namespace DevHud
