/*
 * Answers the questions of hit volumes by forwarding them to the game object behind object_, which
 * must be alive at each call. Results are read afresh, and the matrices are returned as pointers,
 * not copies.
 */
#include "obj/cGameObjHitOwner.h"

#include "obj/cGameObj.h"

bool cGameObjHitOwner::IsRetired() const { return object_->IsRetired(); }

bool cGameObjHitOwner::HasBone(int boneId) const { return object_->colOwner.HasBone(boneId); }

const D3DXMATRIX* cGameObjHitOwner::GetBoneMatrix(int boneId) const
{
    return object_->colOwner.GetBoneMatrix(boneId);
}

std::uint32_t cGameObjHitOwner::GetOwnerFlags() const { return object_->flags.load(); }

float cGameObjHitOwner::GetHitScale() const { return object_->Scale().y; }

const D3DXMATRIX* cGameObjHitOwner::GetCarryTransform() const { return &object_->move.GetTransform(); }

// Returns the parent's own hitOwner, so a caller can climb a chain of attachments.
const cHitVolumeOwner* cGameObjHitOwner::GetAttachParent() const
{
    return object_->attachParent != nullptr ? &object_->attachParent->hitOwner : nullptr;
}

void cGameObjHitOwner::ApplyPush(const D3DXVECTOR4& v)
{
    D3DXVECTOR4& p = object_->Position();
    p = D3DXVECTOR4(p.x + v.x, p.y + v.y, p.z + v.z, p.w);
    object_->ShiftMatrices(D3DXVECTOR3(v.x, v.y, v.z));
}
