/*
 * Forwards the objects' sound calls through function pointers held in one file-wide port. Each
 * forwarder tests its own pointer, so a port may be filled in part: a missing call returns 0 or
 * does nothing.
 */
#include "obj/ObjSoundPort.h"

namespace {

// Written once, by the sound system's static initialiser, before any
// object plays a sound.
ObjSoundPort gSoundPort;

} // namespace

bool SetObjSoundPort(const ObjSoundPort& port)
{
    // Replaces the whole port, so a call left null in the new one also drops the function set
    // before it.
    gSoundPort = port;
    return true;
}

ObjSoundPort GetObjSoundPort()
{
    // Returned as a copy, which keeps its pointers when another port is set later.
    return gSoundPort;
}

std::uint32_t ObjSoundPlaySe(const char* bank, std::int32_t cue)
{
    return gSoundPort.playSe != nullptr ? gSoundPort.playSe(bank, cue) : 0;
}

std::uint32_t ObjSoundPlaySeOnObject(const char* bank, std::int32_t cue, const cObj* object, std::int32_t part)
{
    return gSoundPort.playSeOnObject != nullptr ? gSoundPort.playSeOnObject(bank, cue, object, part) : 0;
}

std::uint32_t ObjSoundPlaySeAt(const char* bank, std::int32_t cue, const D3DXVECTOR4* position,
                               float distanceOverride)
{
    return gSoundPort.playSeAt != nullptr ? gSoundPort.playSeAt(bank, cue, position, distanceOverride) : 0;
}

void ObjSoundStop(std::uint32_t selector, float frames)
{
    if (gSoundPort.stop != nullptr)
        gSoundPort.stop(selector, frames);
}

int ObjSoundRegisterObjectBank(const cDatPack& pack, std::int32_t kind)
{
    return gSoundPort.registerObjectBank != nullptr ? gSoundPort.registerObjectBank(pack, kind) : 0;
}

int ObjSoundRegisterBank(void* block, std::uint32_t size, std::int32_t kind)
{
    return gSoundPort.registerBank != nullptr ? gSoundPort.registerBank(block, size, kind) : 0;
}

void ObjSoundReleaseBank(const void* block)
{
    if (gSoundPort.releaseBank != nullptr)
        gSoundPort.releaseBank(block);
}
