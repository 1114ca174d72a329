/*
 * Runs the fanfare on one shared state: the start plays the first step, Update counts down to the
 * second and then ends the run, with or without music. The item queue lives in the same state, but
 * starting and finishing leave it alone.
 */
#include "scene/ClearFanfare.h"

#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/OwnerSoundTable.h"
#include "sound/SoundApi.h"

namespace {

ClearFanfare::cState gFanfare;

void PlayStep()
{
    PlayCoreSeByIndex(ClearFanfare::kCue, nullptr);
    ++gFanfare.steps;
    gFanfare.countdown = (gFanfare.kind & ClearFanfare::kLong) != 0 ? ClearFanfare::kLongStepFrames
                                                                     : ClearFanfare::kStepFrames;
}

} // namespace

namespace ClearFanfare {

void Update()
{
    // Kind 0 counts from 27: the 27th Update plays step two, the 54th ends the run and requests
    // the music.
    if (gFanfare.running == 0 || --gFanfare.countdown > 0)
        return;
    if (gFanfare.steps < 2) {
        PlayStep();
        return;
    }
    gFanfare.running = 0;
    if ((gFanfare.kind & (kNoMusic | kLong)) == 0) {
        SoundBgmPlay(0, kTrack, 0);
        gFanfare.musicRequested = 1;
    }
}

const cState& State()
{
    return gFanfare;
}

void Reset()
{
    gFanfare = cState{};
}

} // namespace ClearFanfare

void StartClearFanfare(int kind)
{
    if (gFanfare.running != 0 || gPlayer == nullptr || gPlayer->hp <= 0)
        return;
    gFanfare.running = 1;
    gFanfare.kind = kind;
    // Zeroed before PlayStep, which raises it to 1.
    gFanfare.steps = 0;
    gFanfare.musicRequested = 0;
    PlayStep();
}

int QueueClearFanfareItem(int a, int b)
{
    if (gFanfare.queued >= ClearFanfare::kQueueSize)
        return 0;
    gFanfare.queue[gFanfare.queued++] = {a, b};
    return 1;
}

void ClearClearFanfareQueue()
{
    gFanfare.queued = 0;
}
