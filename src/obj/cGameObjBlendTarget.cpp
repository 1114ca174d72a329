// The moves of a transform blend's stored target that the linked rides use.

#include "obj/cGameObj.h"

#include "hw/math/HwAngle.h"

void cGameObj::AddToBlendTarget(const D3DXVECTOR4& v)
{
    const D3DXVECTOR4 d(v.x, v.y, v.z, 0.0f);
    anchorPosition = anchorPosition + d;
    if (partner != nullptr && partner->IsRetired())
        partner = nullptr;
    if (partner != nullptr)
        partner->anchorPosition = partner->anchorPosition + d;
}

void cGameObj::TurnBlendTargetToAngle(float angle, float rate, float maxStep)
{
    const float turned = ApproachAngle(anchorAngles.y, angle, rate * timeScale, maxStep);
    RotateBlendTarget(WrapAngle(turned - anchorAngles.y));
}

void cGameObj::RotateBlendTarget(float d)
{
    anchorAngles.y = WrapAngle(anchorAngles.y + d);
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, d);
    D3DXMatrixMultiply(&baseMatrix, &turn, &baseMatrix);
    if (partner != nullptr && partner->IsRetired())
        partner = nullptr;
    if (partner == nullptr)
        return;
    // The other object turns about this one's target.
    const D3DXVECTOR3 arm(partner->anchorPosition.x - anchorPosition.x, partner->anchorPosition.y - anchorPosition.y,
                          partner->anchorPosition.z - anchorPosition.z);
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &arm, &turn);
    partner->anchorPosition = D3DXVECTOR4(anchorPosition.x + out.x, anchorPosition.y + out.y, anchorPosition.z + out.z,
                                          partner->anchorPosition.w);
    partner->anchorAngles.y = WrapAngle(partner->anchorAngles.y + d);
    D3DXMatrixMultiply(&partner->baseMatrix, &turn, &partner->baseMatrix);
}

// The frame is the reference matrix with its heading replaced by the yaw
// (its tilt kept), so that an upright target moves along the yaw.
void cGameObj::MoveBlendAlong(float yaw, const D3DXVECTOR4& local)
{
    const D3DXVECTOR3 v(local.x, local.y, local.z);
    D3DXVECTOR3 out;
    // Along the target's own heading the frame is the reference matrix (a
    // zero difference wraps to itself).
    const float apart = yaw - anchorAngles.y;
    if (const float d = apart == 0.0f ? 0.0f : WrapAngle(apart); d != 0.0f) {
        D3DXMATRIX turn, frame;
        D3DXMatrixRotationY(&turn, d);
        D3DXMatrixMultiply(&frame, &turn, &baseMatrix);
        D3DXVec3TransformNormal(&out, &v, &frame);
    } else {
        D3DXVec3TransformNormal(&out, &v, &baseMatrix);
    }
    AddToBlendTarget(D3DXVECTOR4(out.x, out.y, out.z, 0.0f));
}
