/*
 * Hands out sound ids and reports starts, stops and changes to an optional observer, with no audio
 * behind it. These calls fill a SoundSeCall and pass it to Report, which under one lock gives a
 * start its id, keeps the table of live ids and then calls the observer. The observer runs with
 * the lock held and so must not call back into the functions that take it, since std::mutex isn't
 * recursive.
 */
#include "sound/SoundSe.h"

#include <mutex>

namespace {

std::mutex gLock;
SoundSeObserver gObserver;
int gLastId = 0;
// The latest started ids; a stopped one is 0.
constexpr int kLive = 256;
int gLive[kLive] = {};
int gLiveNext = 0;

void ForgetLive(int id)
{
    for (int& live : gLive)
        if (live == id)
            live = 0;
}

// call is a copy, so the new id can be written in before the observer sees it. Calls that aren't
// starts return the id they came with.
int Report(SoundSeCall call)
{
    std::lock_guard<std::mutex> hold(gLock);
    const bool start = call.kind == SoundSeCall::kPlayAt || call.kind == SoundSeCall::kPlayOnObject ||
                       call.kind == SoundSeCall::kPlay;
    if (start) {
        // Ids run from 1 to 0x7FFFFFFF and then begin again at 1, never 0, which marks an empty
        // entry.
        gLastId = gLastId == 0x7FFFFFFF ? 1 : gLastId + 1;
        call.id = gLastId;
        gLive[gLiveNext] = call.id;
        // The 257th start overwrites entry 0, so the oldest id stops counting as playing even if
        // nobody stopped it.
        gLiveNext = (gLiveNext + 1) % kLive;
    } else if (call.kind == SoundSeCall::kStop && call.id != 0) {
        // The id is dropped at once, however many frames the stop is given.
        ForgetLive(call.id);
    }
    if (gObserver)
        gObserver(call);
    return call.id;
}

} // namespace

SoundSeObserver SoundSetSeObserver(SoundSeObserver observer)
{
    std::lock_guard<std::mutex> hold(gLock);
    std::swap(gObserver, observer);
    return observer;
}

int SoundPlaySe(const char* bank, int cue)
{
    SoundSeCall call;
    call.kind = SoundSeCall::kPlay;
    call.bank = bank != nullptr ? bank : "";
    call.cue = cue;
    return Report(call);
}

int SoundPlaySeAt(const char* bank, int cue, const D3DXVECTOR4* position, float parameter)
{
    SoundSeCall call;
    call.kind = SoundSeCall::kPlayAt;
    call.bank = bank != nullptr ? bank : "";
    call.cue = cue;
    if (position != nullptr)
        call.position = *position;
    call.parameter = parameter;
    return Report(call);
}

int SoundPlaySeOnObject(const char* bank, int cue, const void* object, int part)
{
    SoundSeCall call;
    call.kind = SoundSeCall::kPlayOnObject;
    call.bank = bank != nullptr ? bank : "";
    call.cue = cue;
    call.object = object;
    call.part = part;
    return Report(call);
}

void SoundStop(int id, float frames)
{
    SoundSeCall call;
    call.kind = SoundSeCall::kStop;
    call.id = id;
    call.frames = frames;
    Report(call);
}

void SoundSetPosition(int id, const D3DXVECTOR4* position, float parameter)
{
    SoundSeCall call;
    call.kind = SoundSeCall::kSetPosition;
    call.id = id;
    if (position != nullptr)
        call.position = *position;
    call.parameter = parameter;
    Report(call);
}

void SoundSetNearFactor(int id, float factor)
{
    SoundSeCall call;
    call.kind = SoundSeCall::kSetNearFactor;
    call.id = id;
    call.parameter = factor;
    Report(call);
}

void SoundFade(int id, float target, float frames, float start)
{
    SoundSeCall call;
    call.kind = SoundSeCall::kFade;
    call.id = id;
    call.parameter = target;
    call.frames = frames;
    call.start = start;
    Report(call);
}

int SoundIsPlaying(int id)
{
    std::lock_guard<std::mutex> hold(gLock);
    // Free entries hold 0, so without this test id 0 would match one.
    if (id == 0)
        return 0;
    for (int live : gLive)
        if (live == id)
            return 1;
    return 0;
}

float SoundGetMaxDistance(const char*, int)
{
    return 0.0f;
}

int SoundIsCueNameMissing(const char*, int)
{
    return 0;
}
