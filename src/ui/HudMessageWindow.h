#pragma once
// The HUD's message window (element 0x302) as the save data and the title
// open it: the facade's, with the scripted answers the dev settings and
// tests give it.

#include "ui/element/HudFacade.h"
#include "ui/element/cHudMessageWindow.h"

namespace HudSystem {
// 1 while the interface is up (save code asks before it opens notices).
inline int IsRunning() { return IsInterfaceUp(); }
} // namespace HudSystem

using HudMessageWindowCall = HudSystem::cWindowCall;
inline const std::vector<HudMessageWindowCall>& HudMessageWindowCalls() { return HudSystem::WindowCalls(); }
inline void HudClearMessageWindowCalls() { HudSystem::ClearWindowCalls(); }
// The state every held window reports (0 keeps it open); -1: the window's.
inline void HudSetMessageWindowAnswer(int state) { HudSystem::SetScriptedAnswer(state); }
inline int HudMessageWindowChoiceEnables() { return HudSystem::MessageWindowChoiceEnables(); }
inline void HudSetRunning(bool running) { HudSystem::SetInterfaceUp(running ? 1 : 0); }
