/*
 * Plays one of two cues on a gate, from the bank named by the object's id in hex, and counts the
 * plays by cue.
 */
#include "gimmick/gm01df.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"
#include "sound/SoundApi.h"

#include <cstdio>

namespace {

void PlayGm01dfCue(cGameObj* gate, int cue)
{
    if (gate == nullptr)
        return;
    char bank[16];
    std::snprintf(bank, sizeof bank, "%x", static_cast<unsigned>(gm01df::kId));
    SoundPlaySeOnObject(bank, cue, gate, 0);
    // Cues start at 1, the array at 0: cue 2 counts in element 1.
    ++gm01df::cuesPlayed[cue - 1];
    HwDebugPrint("[gm01df] sound %d\n", cue);
}

} // namespace

int gm01df::cuesPlayed[2] = {0, 0};

void gm01df::PlayCue1(cGameObj* gate)
{
    PlayGm01dfCue(gate, 1);
}

void gm01df::PlayCue2(cGameObj* gate)
{
    PlayGm01dfCue(gate, 2);
}
