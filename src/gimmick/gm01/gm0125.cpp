/*
 * Takes a hanging weight through the still, hit, falling and landed actions. PreUpdate reads the
 * capsule, applies damage and picks the next action. Update runs that action and then moves the
 * position by the velocity it left, and PostUpdate refreshes the matrices that the next fall step
 * reads. Falling and landed must switch targeting and hits off again every frame, because
 * PreUpdate turns both back on.
 */
#include "gimmick/gm01/gm0125.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjFlags.h"
#include "obj/ObjMath.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMadeLog.h"

#include <algorithm>

namespace {

using WeightActions = ObjActionTable<gm0125, gm0125::kActionCount>;

constexpr std::uint32_t kWeightFlags = cObj::kFlagTargetable | 0x2u | 0x4u;
constexpr std::uint32_t kWeightCapsuleFlag = 0x2;
constexpr float kWeightCapsuleRadius = 0.5f;
constexpr float kWeightHitStop = 3.0f;
constexpr int kWeightHitBank = 1, kWeightHitEffect = 12;
constexpr std::uint32_t kWeightGroundMask = 0x400001;
constexpr int kWeightFootBone = 1;

} // namespace

gm0125* AsGm0125(cObj* object) { return dynamic_cast<gm0125*>(object); }

int gm0125::Init()
{
    // Room 0x020's debug room lists it when made.
    ObjLogMade("gm0125", *this);
    SetHp(kHitPoints, kHitPoints);
    // fetch_or returns the flags as they were before, so the weight is added to the target list
    // only if it was not already targetable.
    if ((flags.fetch_or(kWeightFlags) & kFlagTargetable) == 0)
        TargetManager::Add(this);
    Activate();
    int loaded = 0;
    if (variant == 1) {
        std::uint32_t wmbSize = 0, wtbSize = 0;
        const void* wmb = FindFile("gm0125.dat\\gm0153.wmb", &wmbSize);
        const void* wtb = FindFile("gm0125.dat\\gm0153.wtb", &wtbSize);
        // Only a missing model file counts as failure here; the texture pointer is passed on
        // unchecked.
        loaded = wmb != nullptr ? LoadModel(wmb, wmbSize, wtb, wtbSize) : 0;
    } else {
        loaded = LoadOwnModel();
    }
    if (loaded == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(variant == 1 ? 1 : 0, -1, 1);
    if (cDmgWk* v = Capsule()) {
        const bool second = variant == 1;
        v->SetCapsuleTwoBones(1, &hitOwner, 0,
                              second ? D3DXVECTOR4(0.0f, 2.4f, -2.4f, 1.0f) : D3DXVECTOR4(0.0f, -3.0f, 0.0f, 1.0f),
                              kWeightCapsuleRadius, 0,
                              second ? D3DXVECTOR4(0.0f, -2.4f, 2.4f, 1.0f) : D3DXVECTOR4(0.0f, 3.0f, 0.0f, 1.0f));
        v->flags &= ~kWeightCapsuleFlag;
    }
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    UpdateMatrices();
    return 1;
}

void gm0125::PreUpdate()
{
    Activate();
    flags.fetch_or(kWeightFlags);
    cDmgWk* v = Capsule();
    // hitImmune holds what the last Update left, so a weight that was falling or lying then skips
    // the whole hit branch.
    if (hitImmune == 0 && v != nullptr && (v->hit != 0 || v->IsHit() != 0)) {
        v->hit = 0;
        // This runs down only on frames that bring a hit, and the hit takes effect once it reaches
        // 0.
        hitStopLength -= timeScale;
        if (hitStopLength <= 0.0f) {
            hitStopLength = 0.0f;
            // Attack types 0 to 7 do no damage, yet they still give the effect and the change of
            // action below.
            if (v->attackType < 0 || v->attackType > 7)
                ApplyDamage(v->power, 0, 0);
            if (gPlayer != nullptr && v->attacker == &gPlayer->hitOwner)
                SetFreeze(kWeightHitStop);
            ::SpawnHitEffect(*this, kWeightHitBank, kWeightHitEffect, v->contact, v->hitDirection, 0, 0.0f);
            hp = std::max(hp, 0);
            SetAction(kModeNormal, hp <= 0 ? kActionFalling : kActionHit, 0, 0);
        }
    }
    hitImmune = 0;
}

void gm0125::Update()
{
    static constexpr WeightActions::Handler kTable[kActionCount] = {&gm0125::ActStill, &gm0125::ActHit,
                                                                    &gm0125::ActFalling, &gm0125::ActLanded};
    timeScale = timeScaleHandle.GetScale();
    attackOn = 0;
    WeightActions::RunEntry(*this, kTable);
    // The move comes after the action, so a velocity set by the action counts in the same frame.
    Position().x += velocity.x * timeScale;
    Position().y += velocity.y * timeScale;
    Position().z += velocity.z * timeScale;
}

void gm0125::PostUpdate()
{
    if (!ObjFlags::OthersHeld())
        UpdateMatrices();
}

void gm0125::Release()
{
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}

void gm0125::ActStill()
{
    if (step == 0) {
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        step = 1;
    }
}

// Lasts a single run: it stops the weight and hands straight back to the still action.
void gm0125::ActHit()
{
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    SetAction(kModeNormal, kActionStill, 0, 0);
}

// Not a target, no hits taken while it falls or lies.
void gm0125::Settle()
{
    flags.fetch_and(~kFlagTargetable);
    hitStopLength = kWeightHitStop;
    // PreUpdate clears this after reading it, so one frame without a Settle call would let hits
    // count again.
    hitImmune = 1;
}

void gm0125::ActFalling()
{
    Settle();
    if (step == 0) {
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        step = 1;
    }
    const D3DXMATRIX& root = Root().world;
    // The sphere is placed anew on each falling frame, centred 10 units down the root's own y
    // axis, so it travels with the weight.
    if (cAtHit* a = Attack()) {
        const D3DXVECTOR3 at = ObjMath::Through(D3DXVECTOR3(0.0f, -10.0f, 0.0f), root);
        const D3DXVECTOR3 ahead = ObjMath::Turned(D3DXVECTOR3(0.0f, 0.0f, 1.0f), RotationMatrix());
        a->SetTypePower(kAttackType, kAttackPower, 0.0f);
        a->SetSphereDir(1, &hitOwner, D3DXVECTOR4(at.x, at.y, at.z, 1.0f), kAttackRadius,
                        D3DXVECTOR4(ahead.x, ahead.y, ahead.z, 0.0f));
        attackOn = 1;
    }
    // At time scale 1 the speed grows by 0.007 a frame and meets the 0.5 cap on the 72nd frame
    // (0.5 / 0.007 is about 71.4).
    velocity.y = std::max(velocity.y - timeScale * kGravity, -kMaxFall);
    const cModelNode* foot = GetBone(kWeightFootBone);
    // Without the bone there is no ground test, and the weight goes on falling.
    if (foot == nullptr)
        return;
    const D3DXVECTOR4 b(foot->world._41, foot->world._42, foot->world._43, 1.0f);
    // The segment starts 1 unit above the bone. At time scale 1 a frame's fall is at most 0.5, so
    // ground passed since the last frame still lies on it.
    const D3DXVECTOR4 a(b.x, b.y + 1.0f, b.z, 1.0f);
    D3DXVECTOR4 hit = b;
    if (ColQueryThreadSegmentPos(&hit, a, b, kWeightGroundMask, 0, &colOwner) == 0)
        return;
    Position().x += hit.x - b.x;
    Position().y += hit.y - b.y;
    Position().z += hit.z - b.z;
    SetAction(kModeNormal, kActionLanded, 0, 0);
}

// Nothing here leads to another action, and the Settle call on each run keeps hits from starting
// one.
void gm0125::ActLanded()
{
    Settle();
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}
