/*
 * Turns hits and the player's closeness into velocity for a simulated cloth. PreUpdate handles
 * hits on the damage sphere; Update refreshes the matrices and then measures the player against
 * the tip bone, which needs them current. Both add velocity to the cloth, which UpdateCloth steps.
 * Each source has its own counter that caps a run of pushes.
 */
#include "gimmick/gm04/gm0428.h"

#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "model/cCloth.h"
#include "obj/HitEffects.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"

#include <cmath>

namespace {

// A zero vector comes back as zero instead of being divided by its length.
D3DXVECTOR3 Gm0428Unit(const D3DXVECTOR3& v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 0.0f ? v * (1.0f / l) : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
}

} // namespace

cCloth* gm0428::Cloth() const
{
    return static_cast<cCloth*>(ObjClassMember(*this, ObjMem::Cloth, 0));
}

cObjHit* gm0428::Body(int n) const
{
    return static_cast<cObjHit*>(ObjClassMember(*this, ObjMem::ObjHit, n));
}

cDmgWk* gm0428::Volume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

// Returns 0 when there is no cloth or the pack holds no clp entry. Init ignores the result, so the
// object is still made and the cloth calls check for null.
int gm0428::LoadCloth()
{
    cCloth* cloth = Cloth();
    const int clp = ownPack.IndexByExt("clp", 0);
    if (cloth == nullptr || clp < 0)
        return 0;
    return cloth->LoadClp(ownPack.GetData(clp), ownPack.GetSize(clp), this, this, kClothWeight);
}

void gm0428::AddVelocity(const D3DXVECTOR4& v)
{
    if (cCloth* cloth = Cloth())
        cloth->AddVelocity(v);
}

int gm0428::Init()
{
    if (InitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    UpdateMatrices();
    LoadCloth();
    for (int i = 0; i < kBodies; ++i)
        if (cObjHit* b = Body(i)) {
            b->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.5f, 0.0f, i, &hitOwner, 0, 0);
            b->weight = kBodyWeight;
        }
    if (cHitScr* m = GetHitMesh())
        m->OrAttrWordChain(144);
    if (cDmgWk* v = Volume()) {
        v->SetSphere(1, &hitOwner, kTipBone, D3DXVECTOR4(0.0f, 0.1f, 0.0f, 1.0f), 1.5f);
        v->flags |= 0x2;
    }
    EnableCollision();
    playerPushes = hitPushes = 0;
    return 1;
}

void gm0428::PushByHit()
{
    cDmgWk* v = Volume();
    // One frame without a hit ends the run and allows six new pushes.
    if (v == nullptr || (v->hit == 0 && v->IsHit() == 0)) {
        hitPushes = 0;
        return;
    }
    // Cleared here so that this hit is not counted again next frame. The effect below still plays
    // once the pushes have run out.
    v->hit = 0;
    SpawnPropHitEffect(*this, v->attackType, v->contact, v->hitDirection);
    if (hitPushes > kMostPushes)
        return;
    const D3DXVECTOR3 d = Gm0428Unit(D3DXVECTOR3(v->hitDirection.x, v->hitDirection.y, v->hitDirection.z)) * kHitPush;
    AddVelocity(D3DXVECTOR4(d.x, d.y, d.z, 0.0f));
    ++hitPushes;
}

void gm0428::Update()
{
    UpdateMatrices();
    PushByPlayer();
}

void gm0428::PushByPlayer()
{
    const cModelNode* tip = GetBone(kTipBone);
    if (gPlayer == nullptr || tip == nullptr)
        return;
    const D3DXVECTOR3 b(tip->world._41, tip->world._42, tip->world._43);
    const D3DXVECTOR3 p(gPlayer->centre.x, gPlayer->centre.y + kLift, gPlayer->centre.z);
    const D3DXVECTOR3 away = b - p;
    const float distance = std::sqrt(away.x * away.x + away.y * away.y + away.z * away.z);
    // The counter starts over only out of reach, so staying close uses up the six pushes, counts 0
    // to 5, and then stops.
    if (!(distance < kReach)) {
        playerPushes = 0;
        return;
    }
    if (playerPushes > kMostPushes)
        return;
    const D3DXVECTOR3 forward(0.0f, 0.0f, 1.0f);
    D3DXVECTOR3 facing;
    D3DXVec3TransformNormal(&facing, &forward, &gPlayer->Root().world);
    // The push points between the way to the tip and the player's facing, and fades with distance:
    // 0.25 at distance 0, 0.125 at 0.75, nothing at 1.5. If the two directions cancel exactly, the
    // push is zero but still counts.
    const D3DXVECTOR3 d = Gm0428Unit(Gm0428Unit(away) + Gm0428Unit(facing)) * ((kReach - distance) / kReach * kPlayerPush);
    AddVelocity(D3DXVECTOR4(d.x, d.y, d.z, 0.0f));
    ++playerPushes;
}

void gm0428::UpdateCloth()
{
    if (cCloth* cloth = Cloth())
        cloth->Simulate(1.0f);
}
