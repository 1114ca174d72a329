/*
 * Keeps one shared gravity frame, put into plain world axes when first asked for, and works out
 * the up rotation at a position around its centre.
 */
#include "hit/WorldGravityFrame.h"

#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"

WorldGravityFrame& WorldGravityFrame::Get()
{
    static WorldGravityFrame frame = [] {
        WorldGravityFrame f;
        f.Reset();
        return f;
    }();
    return frame;
}

void WorldGravityFrame::Reset()
{
    mode = kWorld;
    D3DXMatrixIdentity(&matrix);
    planeNormal = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f);
    centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

void WorldGravityFrame::UpRotationAt(D3DXMATRIX* out, const D3DXVECTOR3& position) const
{
    D3DXVECTOR3 toward = position - D3DXVECTOR3(centre.x, centre.y, centre.z);
    Vec3Normalize(&toward, &toward);
    // A position on the centre gives no direction to turn toward, so a zero length here falls back
    // to the identity.
    if (D3DXVec3LengthSq(&toward) == 0.0f) {
        D3DXMatrixIdentity(out);
        return;
    }
    D3DXQUATERNION q;
    QuaternionFromTo(&q, D3DXVECTOR3(0.0f, 1.0f, 0.0f), toward);
    D3DXMatrixRotationQuaternion(out, &q);
}
