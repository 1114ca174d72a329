#pragma once
// wp0128, the key weapon of room 0x110: sent flying to a point (its action
// 7). Least form until the class exists: the action and the point kept,
// logged; nothing for a null object.

#include "platform/math/D3DXMath.h"

class cObj;

void Wp0128FlyTo(cObj* weapon, const D3DXVECTOR4& point);
