#pragma once
// The kind word of the room area containing a point: the loaded rooms'
// place areas answer it (PlaceAreaManager::GetKindAt).

#include "obj/place/PlaceAreaManager.h"
#include "platform/math/D3DXMath.h"

// 0 when no area contains the point. The set is the loaded rooms' areas
// whatever is passed (callers pass null).
inline int AreaKindAt(const void*, const D3DXVECTOR4& point)
{
    return PlaceAreaManager::GetKindAt(D3DXVECTOR3(point.x, point.y, point.z));
}
