/*
 * Plays HUD cues after first reporting the cue number to an optional watcher; the watcher does not
 * replace the sound, and a null one is skipped.
 */
#include "ui/hud/HudCueLog.h"

#include "sound/SoundApi.h"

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

void HudPlayBankCue(const char* bank, int cue)
{
    if (gHudCueWatcher != nullptr)
        gHudCueWatcher(cue);
    SoundPlaySe(bank, cue);
}
