/*
 * Answers the collision code's questions about one object by reading the wrapped cObj at the
 * moment of the call; nothing is cached here, so the object must outlive this owner. Ground mesh,
 * carry, saved position, movement and the position-set flag belong to the game object part and go
 * through Game(). For an object without that part those methods fall back to null, false or the
 * current position.
 */
#include "obj/cObjColOwner.h"

#include "hit/cColck.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"
#include "obj/PlayerAltCollision.h"
#include "obj/cGameObj.h"

namespace {

constexpr std::uint32_t kFlagDead = 0x100;

const cColMeshOwner* PlayerOwner()
{
    // gPlayer is read again on each query, so the hook follows a player that is replaced or gone
    // without being installed anew.
    return gPlayer != nullptr ? &gPlayer->colOwner : nullptr;
}

} // namespace

void cObjColOwner::InstallQueryPlayerHooks()
{
    cColck::SetPlayerHooks({&PlayerOwner, &PlayerAltCollision});
}

bool cObjColOwner::IsRetired() const
{
    return object_->IsRetired();
}

bool cObjColOwner::HasBone(int boneId) const
{
    // -1 stands for no particular bone and is accepted without asking the model.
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
    cGameObj* o = Game();
    if (o == nullptr)
        return false;
    const D3DXVECTOR4& p = o->Position();
    const D3DXVECTOR4& q = o->previousPosition;
    // An exact compare of x, y and z; w is ignored, and the smallest difference counts as a move.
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
    // Matrices are updated before the save, so that the saved ones come from the current pose and
    // not from a stale one.
    object_->UpdateMatrices();
    object_->SavePrevMatrices();
}

bool cObjColOwner::GetStoredBoneMatrix(int boneId, D3DXMATRIX* out) const
{
    if (out == nullptr || object_->HasBone(boneId) == 0)
        return false;
    // The model keeps the inverse bind matrix; inverting it again in place gives the bone's bind
    // matrix. On a false return out is untouched.
    object_->GetInverseBindMatrix(out, boneId);
    D3DXMatrixInverse(out, nullptr, out);
    return true;
}

const void* cObjColOwner::GetGroundMesh() const
{
    cGameObj* o = Game();
    return o != nullptr ? o->groundMesh : nullptr;
}

cGameObj* cObjColOwner::Game() const
{
    // The flag is what vouches for the downcast: it must be set on cGameObj objects and on no
    // others.
    return (object_->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(object_) : nullptr;
}

// The carry the move phase applied this frame (the object's move record).
bool cObjColOwner::GetCarry(cCarry* out) const
{
    const cGameObj* g = Game();
    // Callers may read out after a true return; otherwise it is left as it was.
    if (g == nullptr || g->move.IsMoved() == 0)
        return false;
    out->delta = g->move.GetDelta();
    out->previousInverse = g->move.GetPreviousFrameInverse();
    out->current = g->move.GetCurrentFrame();
    return true;
}

bool cObjColOwner::IsPushedBySweeps() const
{
    return (object_->flags.load() & cObj::kFlagBackground) != 0;
}

D3DXVECTOR4 cObjColOwner::GetPosition() const
{
    return object_->Position();
}

D3DXVECTOR4 cObjColOwner::GetSavedPosition() const
{
    const cGameObj* g = Game();
    return g != nullptr ? g->savedPosition : object_->Position();
}

void cObjColOwner::SetPosition(const D3DXVECTOR4& position)
{
    object_->Position() = position;
}

bool cObjColOwner::TakePositionSet()
{
    cGameObj* g = Game();
    if (g == nullptr || g->positionSet == 0)
        return false;
    // Reading consumes the flag: a second call gives false until positionSet is set again.
    g->positionSet = 0;
    return true;
}

const D3DXMATRIX* cObjColOwner::GetPreviousBoneMatrix(int boneId) const
{
    const cModelNode* node = object_->GetBone(boneId);
    return node != nullptr ? &node->previousWorld : nullptr;
}

void cObjColOwner::TrackBone(int boneId)
{
    object_->SetKeepPrevRootAndBone(1, boneId);
}
