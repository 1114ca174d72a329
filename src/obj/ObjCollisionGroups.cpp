// The collision switches of placement groups. The placement records carry
// no group yet, so no object matches: the request is logged.

#include "obj/ObjManager.h"

#include "hw/debug/HwDebug.h"

void ObjManager::EnableCollisionOfGroup(int room, int group, float shadowRadius)
{
    HwDebugPrint("[ObjManager] room %x group %d: collision on (shadow radius %.2f)\n", room, group, shadowRadius);
}

void ObjManager::DisableCollisionOfGroup(int room, int group)
{
    HwDebugPrint("[ObjManager] room %x group %d: collision off\n", room, group);
}
