#pragma once
// A spawn placement put on the ground: a segment query from the position
// down by the drop.

#include "platform/math/D3DXMath.h"

// 1 when ground lies below the position within the drop: out = the ground
// point, matrix = the identity turned so that its up axis follows the
// ground. Else 0: out = the position, matrix = the identity.
int GroundProbePlacement(D3DXVECTOR4* out, const D3DXVECTOR4& position, D3DXMATRIX* matrix, float drop);
