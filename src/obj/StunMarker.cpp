/*
 * Keeps a marker object at an owner while it is stunned and retires it afterwards. The public
 * updates differ in how they choose the base point; Place then creates the marker if the slot is
 * empty and moves and turns it with the owner. The slot carries the marker between calls, so an
 * owner must pass the same one each time.
 */
#include "obj/StunMarker.h"

#include "model/node/cModelNode.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjManager.h"

#include <atomic>

namespace StunMarker {
namespace {

std::atomic<Start> gStart{nullptr};

} // namespace

void SetStart(Start start)
{
    gStart.store(start, std::memory_order_release);
}

namespace {

void Place(cGameObj& owner, cObjRef& slot, bool stunned, const D3DXVECTOR4& at, float height, float scale = 0.0f)
{
    if (!stunned) {
        RetireChild(slot);
        return;
    }
    cObj* marker = slot.Get();
    const bool made = marker == nullptr;
    if (made) {
        marker = ObjManager::Create(kMarkerId, nullptr, -1);
        slot.Set(marker);
    }
    // After a failed creation the slot is still empty, so the next call tries again.
    if (marker == nullptr)
        return;
    if (made && scale > 0.0f)
        marker->SetScaleUniform(scale);
    const D3DXMATRIX& r = owner.RotationMatrix();
    // Row 1 of the rotation is the owner's up axis, so the offset tilts with it; upright with
    // height 2 it is (0, 2, 0).
    const D3DXVECTOR3 up = D3DXVECTOR3(r.m[1][0], r.m[1][1], r.m[1][2]) * height;
    marker->Position() = D3DXVECTOR4(at.x + up.x, at.y + up.y, at.z + up.z, 1.0f);
    marker->Angles() = owner.Angles();
    marker->SetRotationMatrix(r);
    marker->RebuildInverseRotation();
    // Runs once per marker, after placing, so the callback sees the final transform.
    if (made)
        if (Start start = gStart.load(std::memory_order_acquire))
            start(marker);
}

} // namespace

void Update(cGameObj& owner, cObjRef& slot, bool stunned, float height)
{
    Place(owner, slot, stunned, owner.Position(), height);
}

void UpdateOnBone(cGameObj& owner, cObjRef& slot, bool stunned, int bone, float height, float boneless)
{
    if (const cModelNode* b = owner.GetBone(bone))
        Place(owner, slot, stunned, D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f), height);
    else
        Place(owner, slot, stunned, owner.Position(), boneless);
}

void UpdateAtBonePoint(cGameObj& owner, cObjRef& slot, bool stunned, int bone, const D3DXVECTOR3& point,
                       float scale, float boneless)
{
    const cModelNode* b = owner.GetBone(bone);
    if (b == nullptr) {
        Place(owner, slot, stunned, owner.Position(), boneless, scale);
        return;
    }
    D3DXVECTOR3 w;
    D3DXVec3TransformCoord(&w, &point, &b->world);
    // Height is 0 because the point, given in the bone's space, already holds the offset.
    Place(owner, slot, stunned, D3DXVECTOR4(w.x, w.y, w.z, 1.0f), 0.0f, scale);
}

} // namespace StunMarker
