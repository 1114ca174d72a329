#pragma once
// A player shot owned by another object (a reflected player shot): aimed at
// a target in an 85-degree cone within 20 units, else along the direction
// with a random spread; the direction's length is the speed.

#include "platform/math/D3DXMath.h"

class cObj;

void SpawnAimedBullet(const cObj* owner, int type, const D3DXVECTOR4& position, const D3DXVECTOR4& direction,
                      int power);
