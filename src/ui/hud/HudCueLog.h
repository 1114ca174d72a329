#pragma once
// The "core" cues of the action-button and charge elements, through one
// call that tests can watch.

#include "ui/element/cHudWork.h"

using HudCueWatcher = void (*)(int cue);
void SetHudCueWatcher(HudCueWatcher watcher);
void HudPlayCue(cHudWork* work, int cue);
