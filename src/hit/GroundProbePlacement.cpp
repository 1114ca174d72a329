/*
 * Probes straight down for ground and returns a point and a matrix either way.
 */
#include "hit/GroundProbePlacement.h"

#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"

int GroundProbePlacement(D3DXVECTOR4* out, const D3DXVECTOR4& position, D3DXMATRIX* matrix, float drop)
{
    // Set before the query, so that a miss leaves a valid matrix and a hit turns from a known
    // start.
    D3DXMatrixIdentity(matrix);
    const D3DXVECTOR4 below(position.x, position.y - drop, position.z, 1.0f);
    D3DXVECTOR4 hit, normal;
    if (ColQueryThreadSegmentPosNormal(&hit, &normal, position, below, 0, 0, nullptr) == 0) {
        *out = position;
        return 0;
    }
    *out = D3DXVECTOR4(hit.x, hit.y, hit.z, 1.0f);
    MatrixTurnToward(matrix, D3DXVECTOR3(0, 1, 0), D3DXVECTOR3(normal.x, normal.y, normal.z), D3DXVECTOR3(0, 0, 1),
                     1.0f, Hw::kPi);
    return 1;
}
