// The player's hit stop and its moves by a matrix (moving floors).

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "hit/geom/GeomPrimitives.h"

namespace {

constexpr int kPositionDigits = 4;

// Callers may pass empty entries: dynamic_cast of a null pointer gives null, so they are skipped
// like objects that are no cGameObj.
void FreezeIfPresent(cObj* o, float frames)
{
    if (auto* g = dynamic_cast<cGameObj*>(o))
        g->SetFreeze(frames);
}

} // namespace

void pl0000::SetFreeze(float frames)
{
    cEnemyObj::SetFreeze(frames);
    FreezeIfPresent(mCompanionPart, frames);
    FreezeIfPresent(mPartner, frames);
    for (auto& set : mWeaponObj)
        for (cObj* o : set)
            FreezeIfPresent(o, frames);
    // The props of the special attacks stop with the player.
    for (int pool = 0; pool < kPropPools; ++pool)
        for (cObj* o : PropPool(pool))
            FreezeIfPresent(o, frames);
    for (cObj* o : mPairedProp)
        FreezeIfPresent(o, frames);
}

void pl0000::TransformPositions(const D3DXMATRIX& m)
{
    // The camera moves before the attachment test, so with an attached player the view still moves
    // while the player's position and aimed points stay as they were.
    if (cameraFollowHeld == 0)
        if (cCameraBase* camera = CameraManager::GetCurrentCamera())
            camera->MoveViewByMatrix(m);
    if (IsAttached())
        return;
    cEnemyObj::TransformPositions(m);
    // Position() is held by reference, so the rounding lands in the player itself: an x of 1.23456
    // becomes about 1.2346.
    D3DXVECTOR4& p = Position();
    p.x = Geom::RoundDecimals(p.x, kPositionDigits);
    p.y = Geom::RoundDecimals(p.y, kPositionDigits);
    p.z = Geom::RoundDecimals(p.z, kPositionDigits);
    // Aimed points ride along with the floor.
    for (auto& set : mSlotAim)
        for (cSlotAim& a : set)
            if (a.mHasTarget != 0) {
                const D3DXVECTOR3 t(a.mTargetPoint.x, a.mTargetPoint.y, a.mTargetPoint.z);
                D3DXVECTOR3 out;
                // The point is taken with w as 1, so the matrix's translation counts too;
                // mTargetPoint.w is left alone.
                D3DXVec3TransformCoord(&out, &t, &m);
                a.mTargetPoint.x = out.x;
                a.mTargetPoint.y = out.y;
                a.mTargetPoint.z = out.z;
            }
}

void pl0000::ApplyRotationMatrix(const D3DXMATRIX& m)
{
    if (!IsAttached())
        cEnemyObj::ApplyRotationMatrix(m);
}
