#include "sound/SoundSe.h"

#include <mutex>

namespace {

std::mutex gLock;
SoundSeObserver gObserver;
int gLastId = 0;

int Report(SoundSeCall call)
{
    std::lock_guard<std::mutex> hold(gLock);
    if (call.kind != SoundSeCall::kStop) {
        gLastId = gLastId == 0x7FFFFFFF ? 1 : gLastId + 1;
        call.id = gLastId;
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
