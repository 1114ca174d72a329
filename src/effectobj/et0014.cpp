/*
 * Keeps an effect at a contact point for as long as placements keep coming. Place and SetPose
 * record a position, a kind and placedThisFrame; PostUpdate takes the player's pending request,
 * then compares placedThisFrame with markerOn to start, keep or end the effect, and clears the
 * placement for the next frame.
 */
#include "effectobj/et0014.h"

#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "obj/cPlayerView.h"

#include <cmath>

namespace {

constexpr int kContactPauseWord = 6;
constexpr std::uint32_t kContactPauseBit = 0x10000000u;
constexpr int kContactUnkeyed = static_cast<int>(0x80000000u);

} // namespace

int et0014::EffectOf(int kind)
{
    return kind == 1 ? 75 : kind == 2 ? 31 : 82;
}

int et0014::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    UpdateMatrices();
    contactQuery = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    if (contactQuery != nullptr)
        contactQuery->BeginOwnerQuery(&colOwner, 0, 0);
    Deactivate();
    markerOn = placedThisFrame = markerKind = 0;
    return 1;
}

void et0014::Place(const D3DXVECTOR4& point, const D3DXVECTOR3& direction, int kind)
{
    // The turn from the rest pose: placing on the same surface again gives
    // the same rotation.
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, D3DXVECTOR3(0.0f, 1.0f, 0.0f), direction, D3DXVECTOR3(0.0f, 0.0f, 1.0f), 1.0f,
                     3.14159265f);
    SetRotationMatrix(turn);
    RebuildInverseRotation();
    PlacedAt(point, kind);
}

void et0014::PlacedAt(const D3DXVECTOR4& point, int kind)
{
    Position() = D3DXVECTOR4(point.x, point.y, point.z, 1.0f);
    placedThisFrame = 1;
    // Clearing markerOn sends PostUpdate down its start path: going from kind 1 to 2 kills effect
    // 75 and starts 31 with no fade between.
    if (kind != markerKind)
        markerOn = 0;
    markerKind = kind;
}

void et0014::SetPose(const D3DXVECTOR4& point, const D3DXVECTOR4& direction, int mode)
{
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (length > 1e-6f) {
        Place(point, D3DXVECTOR3(direction.x / length, direction.y / length, direction.z / length), mode);
        return;
    }
    PlacedAt(point, mode);
}

void et0014::PostUpdate()
{
    // Returning before anything is read or cleared keeps the marker as it was: a pause does not
    // count as a frame without a placement.
    if (GameFlags::Test(kContactPauseWord, kContactPauseBit))
        return;
    if (cPlayerView* view = MainPlayerView(); view != nullptr && view->wallMarkerRequest.kind >= 0) {
        const cPlayerView::cMarkerRequest r = view->wallMarkerRequest;
        // A negative kind means no request. Resetting it serves each request once; otherwise the
        // marker would be placed anew each frame and never go out.
        view->wallMarkerRequest.kind = -1;
        SetPose(r.point, D3DXVECTOR4(r.direction.x, r.direction.y, r.direction.z, 0.0f), r.kind);
    }
    if (cModelNode* bone = GetBone(0))
        bone->rotation.y = WrapAngle(bone->rotation.y + kSpin);
    UpdateMatrices();
    if (placedThisFrame != 0 && markerOn == 0) {
        markerOn = 1;
        EspManager::KillByKey(0, this, 0);
        EspManager::CallEffectOnObject(kBank, EffectOf(markerKind), &timeScaleHandle, this, 0, this, 0);
        HwDebugPrint("[et0014] kind %d effect %d at (%.2f, %.2f, %.2f)\n", markerKind, EffectOf(markerKind),
                     Position().x, Position().y, Position().z);
    } else if (placedThisFrame == 0 && markerOn != 0) {
        markerOn = 0;
        HwDebugPrint("[et0014] kind %d off at (%.2f, %.2f, %.2f)\n", markerKind, Position().x, Position().y,
                     Position().z);
        // markerKind still holds the kind that was showing, since only a placement changes it. The
        // closing effect is given no owner key, so a later KillByKey here does not name it.
        if (markerKind == 1 || markerKind == 2) {
            EspManager::EndByKey(kFadeFrames, 0, this, 0);
        } else {
            EspManager::KillByKey(0, this, 0);
            EspManager::CallEffectOnObject(kBank, kClosingEffect, &timeScaleHandle, this, kContactUnkeyed, nullptr, 0);
        }
    }
    placedThisFrame = 0;
}

void et0014::Release()
{
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}
