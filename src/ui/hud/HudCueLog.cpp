#include "ui/hud/HudCueLog.h"

namespace {
HudCueWatcher gHudCueWatcher = nullptr;
} // namespace

void SetHudCueWatcher(HudCueWatcher watcher)
{
    gHudCueWatcher = watcher;
}

void HudPlayCue(cHudWork* work, int cue)
{
    if (gHudCueWatcher != nullptr)
        gHudCueWatcher(cue);
    work->PlaySe(cue);
}
