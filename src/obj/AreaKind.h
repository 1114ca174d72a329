#pragma once
// The kind word of the room area containing a point. Stand-in: no room has
// area sets yet, so every point lies in no area.

#include "platform/math/D3DXMath.h"

// 0 when no area of the set contains the point; a null set is the current room's.
int AreaKindAt(const void* areaSet, const D3DXVECTOR4& point);
