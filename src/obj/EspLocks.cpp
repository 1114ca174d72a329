/*
 * Holds the four critical sections, hands out references to them, and sets them up and deletes
 * them together, with Delete going through them in the reverse order of Init.
 */
#include "obj/EspLocks.h"

namespace EspLocks {

namespace {
HwCriticalSection gManager;
HwCriticalSection gPool;
HwCriticalSection gHandle;
HwCriticalSection gSpawnChain;
} // namespace

HwCriticalSection& Manager()
{
    return gManager;
}
HwCriticalSection& Pool()
{
    return gPool;
}
HwCriticalSection& Handle()
{
    return gHandle;
}
HwCriticalSection& SpawnChain()
{
    return gSpawnChain;
}

void Init()
{
    gManager.Init();
    gPool.Init();
    gHandle.Init();
    gSpawnChain.Init();
}

void Delete()
{
    gSpawnChain.Delete();
    gHandle.Delete();
    gPool.Delete();
    gManager.Delete();
}

} // namespace EspLocks
