/*
 * Forwards the object system's effect calls through a single table of function pointers, so this
 * code needs no link to the effect system. Each call tests its own entry and answers 0, or does
 * nothing, while that entry is null. SetObjEffectPort replaces the whole table without a lock, so
 * it has to finish before other threads make calls.
 */
#include "obj/ObjEffectPort.h"

namespace {

// Written once, by the effect system's static initialiser.
ObjEffectPort gEffectPort;

} // namespace

bool SetObjEffectPort(const ObjEffectPort& port)
{
    // The null defaults are set by constant initialisation, before any dynamic initialiser runs,
    // so start-up order cannot wipe a port handed in early. An entry left null in the new port
    // also clears the old one.
    gEffectPort = port;
    return true;
}

ObjEffectPort GetObjEffectPort()
{
    // A copy, which a later SetObjEffectPort does not change.
    return gEffectPort;
}

int ObjCallEffect(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent,
                  const D3DXVECTOR3* position, const D3DXVECTOR3* rotation, int key, const void* keyOwner,
                  std::uint32_t flags, int variant, int seed, cObj* follow, int subVariant, float scale)
{
    return gEffectPort.callEffect != nullptr ? gEffectPort.callEffect(handle, owner, effect, timeScale, parent, position, rotation,
                                                          key, keyOwner, flags, variant, seed, follow, subVariant,
                                                          scale)
                                       : 0;
}

int ObjCallEffectMatrix(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent,
                        const D3DXMATRIX* matrix, const D3DXVECTOR4* rotation, int key, const void* keyOwner,
                        std::uint32_t flags, int variant, int seed, cObj* follow, int subVariant, float scale)
{
    // Tested apart from callEffect: a port with only that entry starts nothing here.
    return gEffectPort.callEffectMatrix != nullptr
               ? gEffectPort.callEffectMatrix(handle, owner, effect, timeScale, parent, matrix, rotation, key, keyOwner,
                                        flags, variant, seed, follow, subVariant, scale)
               : 0;
}

int ObjCallEffectOnObject(std::uint32_t owner, int effect, TimeScaleHandle* timeScale, cObj* parent, int key,
                          const void* keyOwner, std::uint32_t flags)
{
    // The declaration's defaults fill the rest: any variant, seed 0, no follow object and scale 1.
    return ObjCallEffect(nullptr, owner, effect, timeScale, parent, nullptr, nullptr, key, keyOwner, flags);
}

int ObjCallEffectOnHandle(EspHandle* handle, std::uint32_t owner, int effect, TimeScaleHandle* timeScale,
                          cObj* parent, int key, const void* keyOwner, std::uint32_t flags)
{
    return ObjCallEffect(handle, owner, effect, timeScale, parent, nullptr, nullptr, key, keyOwner, flags);
}

int ObjKillEffectsByKey(int key, const void* keyOwner, int all)
{
    return gEffectPort.killByKey != nullptr ? gEffectPort.killByKey(key, keyOwner, all) : 0;
}

void ObjRegisterEffectBank(std::uint32_t owner, const char* name, const void* data, std::size_t size)
{
    // Without an entry the bank is dropped, not queued; it must be registered again once a port is
    // set.
    if (gEffectPort.registerBank != nullptr)
        gEffectPort.registerBank(owner, name, data, size);
}

int ObjReleaseEffectBank(std::uint32_t owner, int quiet)
{
    return gEffectPort.releaseBank != nullptr ? gEffectPort.releaseBank(owner, quiet) : 0;
}

int ObjHasEffectBank(std::uint32_t owner)
{
    // Without a port even owner 0 gets 0, though the port's own entry answers 1 for no owner.
    return gEffectPort.hasBank != nullptr ? gEffectPort.hasBank(owner) : 0;
}

int ObjEffectBankInUse(std::uint32_t owner)
{
    return gEffectPort.bankInUse != nullptr ? gEffectPort.bankInUse(owner) : 0;
}

int ObjEffectBankHasEffect(std::uint32_t owner, int n)
{
    // A 0 can mean a missing port as well as a missing effect.
    return gEffectPort.bankHasEffect != nullptr ? gEffectPort.bankHasEffect(owner, n) : 0;
}

std::uint32_t ObjEffectRoomOwnerId(int room)
{
    return gEffectPort.roomOwnerId != nullptr ? gEffectPort.roomOwnerId(room) : 0;
}
