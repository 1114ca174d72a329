#pragma once
// The cues of the action-button, charge and cockpit elements, through one
// call that tests can watch.

#include "ui/element/cHudWork.h"

using HudCueWatcher = void (*)(int cue);
void SetHudCueWatcher(HudCueWatcher watcher);
// A "core" cue.
void HudPlayCue(cHudWork* work, int cue);
// A cue of another bank.
void HudPlayBankCue(const char* bank, int cue);
