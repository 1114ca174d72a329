#pragma once
// The HUD prompt operations the action prompts call, through the HUD hook of
// the input game hooks (nothing while the HUD is disabled). The hides of
// styles 0 and 2 and the idle of style 2 are empty.

#include "hw/input/InputGameHooks.h"

inline void HudPromptShowA(int icon, int button) { InputHooks().hudPrompt(kHudPromptShowA, icon, button); }
inline void HudPromptFlashA() { InputHooks().hudPrompt(kHudPromptFlashA, 0, 0); }
inline void HudPromptHideA() {}
inline void HudPromptSecondMarker() { InputHooks().hudPrompt(kHudPromptSecondMarker, 0, 0); }
inline void HudPromptDirectionMarker() { InputHooks().hudPrompt(kHudPromptDirectionMarker, 0, 0); }
inline void HudPromptShowB(int icon, int button) { InputHooks().hudPrompt(kHudPromptShowB, icon, button); }
inline void HudPromptFlashB() { InputHooks().hudPrompt(kHudPromptFlashB, 0, 0); }
inline void HudPromptHideB() { InputHooks().hudPrompt(kHudPromptHideB, 0, 0); }
inline void HudPromptShowC(int icon, int button) { InputHooks().hudPrompt(kHudPromptShowC, icon, button); }
inline void HudPromptFlashC() { InputHooks().hudPrompt(kHudPromptFlashC, 0, 0); }
inline void HudPromptIdleC() {}
inline void HudPromptHideC() {}
inline void HudPromptShowD(int button) { InputHooks().hudPrompt(kHudPromptShowD, button, 0); }
inline void HudPromptFlashD() { InputHooks().hudPrompt(kHudPromptFlashD, 0, 0); }
inline void HudPromptResetE(int icon) { InputHooks().hudPrompt(kHudPromptResetE, icon, 0); }
inline void HudPromptSuppress() { InputHooks().hudPrompt(kHudPromptSuppress, 0, 0); }
