/*
 * Starts the mesh manager first and stops it last; if its start fails, none of the four lists is
 * started.
 */
#include "hit/HitSystem.h"

#include "hit/ColMeshManager.h"
#include "hit/cColck.h"
#include "hit/HitVolumeLists.h"
#include "hit/ObjHitList.h"

int HitSystemStartup()
{
    if (!ColMeshManager::Startup())
        return 0;
    ColckList::Startup();
    ObjHitList::Startup();
    AtHitList::Startup();
    DmgWkList::Startup();
    return 1;
}

void HitSystemShutdown()
{
    AtHitList::Shutdown();
    DmgWkList::Shutdown();
    ObjHitList::Shutdown();
    ColckList::Shutdown();
    ColMeshManager::Shutdown();
}
