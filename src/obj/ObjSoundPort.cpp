#include "obj/ObjSoundPort.h"

namespace {

// Written once, by the sound system's static initialiser, before any
// object plays a sound.
ObjSoundPort gPort;

} // namespace

bool SetObjSoundPort(const ObjSoundPort& port)
{
    gPort = port;
    return true;
}

std::uint32_t ObjSoundPlaySe(const char* bank, std::int32_t cue)
{
    return gPort.playSe != nullptr ? gPort.playSe(bank, cue) : 0;
}

std::uint32_t ObjSoundPlaySeOnObject(const char* bank, std::int32_t cue, const cObj* object, std::int32_t part)
{
    return gPort.playSeOnObject != nullptr ? gPort.playSeOnObject(bank, cue, object, part) : 0;
}

std::uint32_t ObjSoundPlaySeAt(const char* bank, std::int32_t cue, const D3DXVECTOR4* position,
                               float distanceOverride)
{
    return gPort.playSeAt != nullptr ? gPort.playSeAt(bank, cue, position, distanceOverride) : 0;
}

void ObjSoundStop(std::uint32_t selector, float frames)
{
    if (gPort.stop != nullptr)
        gPort.stop(selector, frames);
}

int ObjSoundRegisterObjectBank(const cDatPack& pack, std::int32_t kind)
{
    return gPort.registerObjectBank != nullptr ? gPort.registerObjectBank(pack, kind) : 0;
}
