/*
 * Keeps a body with collision attached to a bone of another object. SetCarrier stores the
 * reference, FollowCarrier writes the root matrix from the bone, and PostUpdate copies the
 * carrier's move record. Carrier turns a retired vehicle into null, so users of the reference go
 * through it.
 */
#include "gimmick/gm05/gm0551.h"

#include "gimmick/base/GimmickEventPalettes.h"
#include "hit/cHitScr.h"
#include "model/node/cModelNode.h"

int gm0551::Init()
{
    if (InitModel() == 0)
        return 0;
    if (cHitScr* hit = CreateCollisionFromPack(0, -1, 1)) {
        hit->SetAttrWordChain(kCollisionWord);
        SetHitMesh(hit);
    }
    flags.fetch_and(~kFlagTargetable);
    return 1;
}

void gm0551::SetCarrier(cGameObj* vehicle)
{
    carrier.Set(vehicle);
    CarrierBone = vehicle != nullptr ? vehicle->GetBone(kCarrierBone) : nullptr;
}

cGameObj* gm0551::Carrier() const
{
    cObj* vehicle = carrier.Get();
    return vehicle != nullptr && !vehicle->IsRetired() ? static_cast<cGameObj*>(vehicle) : nullptr;
}

void gm0551::FollowCarrier()
{
    cGameObj* vehicle = Carrier();
    if (vehicle == nullptr) {
        CarrierBone = nullptr;
        return;
    }
    // The vehicle's bones may have been rebuilt since it was handed in.
    CarrierBone = vehicle->GetBone(kCarrierBone);
    if (CarrierBone == nullptr)
        return;
    cModelNode& root = Root();
    // Marks the root's matrices as set from outside, so that UpdateMatrices works from the world
    // matrix written below.
    root.flags |= cModelNode::kLocalLocked | cModelNode::kWorldFixed;
    const D3DXVECTOR4& s = CarrierBone->scale;
    D3DXMATRIX offset, unscale, m;
    D3DXMatrixTranslation(&offset, 0.0f, kOffsetY, kOffsetZ);
    // Cancels the bone's scale; a zero scale uses 1 to avoid dividing by zero.
    D3DXMatrixScaling(&unscale, s.x != 0.0f ? 1.0f / s.x : 1.0f, s.y != 0.0f ? 1.0f / s.y : 1.0f,
                      s.z != 0.0f ? 1.0f / s.z : 1.0f);
    // The offset is unscaled too: at bone scale 2, -2.7 becomes -1.35 and the bone doubles it
    // back.
    D3DXMatrixMultiply(&m, &offset, &unscale);
    D3DXMatrixMultiply(&root.world, &m, &CarrierBone->world);
    UpdateMatrices();
}

void gm0551::PostUpdate()
{
    if (cGameObj* vehicle = Carrier())
        move.CopyFrom(vehicle->move);
}

void gm0551::OnEventBegin(int mode)
{
    static constexpr int kEvents[] = {46, 47, 48};
    BuildEventPalettes(*this, GetMeshCount(), kEvents, mode);
}

void gm0551::OnEventEnd(int)
{
    ReleaseEventPalettes(*this, GetMeshCount());
}
