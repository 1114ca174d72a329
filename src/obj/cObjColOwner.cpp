#include "obj/cObjColOwner.h"

#include "obj/ObjFlags.h"
#include "obj/cGameObj.h"

namespace {

constexpr std::uint32_t kFlagDead = 0x100;

cGameObj* GameObjOf(cObj* object)
{
    return (object->flags.load() & ObjFlags::kFlagGameObj) != 0 ? static_cast<cGameObj*>(object) : nullptr;
}

} // namespace

bool cObjColOwner::IsRetired() const
{
    return object_->IsRetired();
}

bool cObjColOwner::HasBone(int boneId) const
{
    return boneId == -1 || object_->HasBone(boneId) != 0;
}

const D3DXMATRIX* cObjColOwner::GetBoneMatrix(int boneId) const
{
    const cModelNode* node = object_->GetBone(boneId);
    return node != nullptr ? &node->world : nullptr;
}

bool cObjColOwner::IsDead() const
{
    return (object_->flags.load() & kFlagDead) != 0;
}

std::uint32_t cObjColOwner::GetObjId() const
{
    return object_->objId;
}

// Only game objects keep a position history.
bool cObjColOwner::HasMoved() const
{
    cGameObj* o = GameObjOf(object_);
    if (o == nullptr)
        return false;
    const D3DXVECTOR4& p = o->Position();
    const D3DXVECTOR4& q = o->previousPosition;
    return p.x != q.x || p.y != q.y || p.z != q.z;
}

void cObjColOwner::UpdateMatrices()
{
    object_->UpdateMatrices();
}

void cObjColOwner::SetKeepPrevious(bool keep)
{
    object_->SetKeepPrevious(keep ? 1 : 0);
}

void cObjColOwner::PrepareMeshBind()
{
    object_->UpdateMatrices();
    object_->SavePrevMatrices();
}

bool cObjColOwner::GetStoredBoneMatrix(int boneId, D3DXMATRIX* out) const
{
    if (out == nullptr || object_->HasBone(boneId) == 0)
        return false;
    object_->GetInverseBindMatrix(out, boneId);
    D3DXMatrixInverse(out, nullptr, out);
    return true;
}

const void* cObjColOwner::GetGroundMesh() const
{
    cGameObj* o = GameObjOf(object_);
    return o != nullptr ? o->groundMesh : nullptr;
}
