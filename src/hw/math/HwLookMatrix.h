#pragma once
// Pose matrices of a look: rows right, up, forward (w 0) and the position
// (w 1), the inverse of the view matrix from there.

#include "platform/math/D3DXMath.h"

// The pose of a look from `from` along `forward`; false when the forward or
// the right direction is degenerate (the rows are written all the same).
bool LookPoseRows(D3DXMATRIX* out, const D3DXVECTOR3& from, const D3DXVECTOR3& forward, const D3DXVECTOR3& up);
// Pose matrix looking from `from` toward `to`.
D3DXMATRIX* BuildLookAtMatrix(D3DXMATRIX* out, const D3DXVECTOR4& from, const D3DXVECTOR4& to,
                              const D3DXVECTOR4& up);
D3DXMATRIX* BuildLookDirMatrix(D3DXMATRIX* out, const D3DXVECTOR4& position, const D3DXVECTOR4& direction,
                               const D3DXVECTOR4& up);
