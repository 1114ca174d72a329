/*
 * Turns a hit on the capsule into a flag that holds for a cooldown. PreUpdate sets hitFlag and
 * coolDown, and Update runs the time down and clears the flag.
 */
#include "gimmick/gm01/gm0129.h"

#include "hit/cDmgWk.h"

namespace {

constexpr float kGm0129Radius = 1.4f, kGm0129HalfLength = 4.0f;

} // namespace

int gm0129::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, 0, 1);
    if (collisionMesh == nullptr)
        return 0;
    if (cDmgWk* v = Capsule()) {
        v->SetCapsuleTwoBones(1, &hitOwner, -1, D3DXVECTOR4(0.0f, -kGm0129HalfLength, 0.0f, 1.0f), kGm0129Radius, -1,
                              D3DXVECTOR4(0.0f, kGm0129HalfLength, 0.0f, 1.0f));
        v->AddRejectType(kRefusedType);
    }
    lockOnOffset = D3DXVECTOR4(0.0f, 2.0f, 0.0f, 1.0f);
    flags.fetch_or(kFlagTargetable | 0x2u | 0x4u);
    hp = kHitPoints;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    hitFlag = 0;
    coolDown = 0.0f;
    UpdateMatrices();
    return 1;
}

void gm0129::PreUpdate()
{
    cDmgWk* v = Capsule();
    if (v == nullptr || (v->hit == 0 && v->IsHit() == 0))
        return;
    // Cleared even during the cooldown, so that a hit landing then is dropped instead of being
    // counted later.
    v->hit = 0;
    if (hitFlag != 0)
        return;
    hitFlag = 1;
    coolDown = kCoolDown;
}

void gm0129::Update()
{
    timeScale = timeScaleHandle.GetScale();
    if (hitFlag != 0) {
        coolDown -= timeScale;
        // At time scale 1 the 180 reaches 0 on the 180th update and the flag clears on the 181st.
        if (coolDown < 0.0f)
            hitFlag = 0;
    }
    UpdateMatrices();
}
