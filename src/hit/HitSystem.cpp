#include "hit/HitSystem.h"

#include "hit/ColMeshManager.h"
#include "hit/HitVolumeLists.h"

int HitSystemStartup()
{
    if (!ColMeshManager::Startup())
        return 0;
    AtHitList::Startup();
    DmgWkList::Startup();
    return 1;
}

void HitSystemShutdown()
{
    AtHitList::Shutdown();
    DmgWkList::Shutdown();
    ColMeshManager::Shutdown();
}
