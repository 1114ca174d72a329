/*
 * Runs a prop that can be struck or used by the player and is then spent. While idle it offers its
 * prompt each frame the player stands close enough; the paired action then arrives through
 * EnterPairedAction, which hands over to Use. The use actions last as long as the player's view
 * reports this object in use, then give way to the spent action, which hides and retires it.
 * Strikes take a separate path from PreUpdate to OnHit and lead to the same spent action when hp
 * runs out. An hp of 0 closes that path, which is why Use clears it.
 */
#include "gimmick/gm01/gm018d.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjMath.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"
#include "state/TimeScale.h"

#include <cmath>

namespace {

using Gm018dActions = ObjActionTable<gm018d, gm018d::kActionCount>;
constexpr const char* kGm018dIdle = "gm018d.dat\\gm018d_000.mot";
constexpr const char* kGm018dUseA = "gm018d.dat\\gm018d_001.mot";
constexpr const char* kGm018dUseB = "gm018d.dat\\gm018d_002.mot";
constexpr const char* kGm018dBank = "gm018d";
constexpr int kGm018dOfferWord = 2;
constexpr std::uint32_t kGm018dOfferBit = 0x80000000u;

// Takes the point (0, 1, 0) through the rotation matrix, row 4 included. With a zero row 4 this is
// just the matrix's up row.
D3DXVECTOR3 Gm018dUpAxis(const cGameObj& o)
{
    const D3DXMATRIX& m = o.RotationMatrix();
    return D3DXVECTOR3(m._21 + m._41, m._22 + m._42, m._23 + m._43);
}

} // namespace

int gm018d::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile("gm018d.dat\\gm018d.wmb", &wmbSize);
    const void* wtb = FindFile("gm018d.dat\\gm018d.wtb", &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    bank.Load(*this, kId, kGm018dBank, "gm018d.dat\\gm018d.eff");
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    SetAllBoneFlags(1);
    SetAction(kModeNormal, kIdle, 0, 0);
    SetDrawLayer(kDrawLayer);
    SetSortKey(kSortKey);
    OnMoveObjList::Add(this, 1, 1);
    CopyGround(gPlayer);
    TargetManager::Add(this);
    lockOnOffset = D3DXVECTOR4(0.0f, kLockOnHeight * Scale().y, 0.0f, 1.0f);
    SetHp(kHitPoints, -1);
    if (cDmgWk* v = Volume()) {
        // The capsule follows the vertical scale in both sizes: at scale 2 it is 6.6 high with
        // radius 1.6.
        const float s = Scale().y;
        v->SetCapsuleTwoBones(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kCapsuleRadius * s, 0,
                              D3DXVECTOR4(0.0f, kCapsuleHeight * s, 0.0f, 1.0f));
        v->flags |= kVolumeFlag;
    }
    flags.fetch_or(kObjectFlag);
    occlusionFade = 1;
    SetMeshFlag10(1);
    alpha = 1.0f;
    return 1;
}

void gm018d::Release()
{
    cGameObj::Release();
    bank.Release();
}

void gm018d::UpdateFade()
{
    SetAlpha(alpha);
    if (occlusionFade != 0)
        UpdateOcclusionFadeAnyMesh();
}

void gm018d::SetSubCollisionOff()
{
    subCollisionOff = 1;
    if (collisionMesh != nullptr)
        collisionMesh->SetFlagsChain(kOffChain);
}

void gm018d::Use(int useAction)
{
    SetAction(kModeNormal, useAction, 0, 0);
    flags.fetch_and(~kUsedFlag);
    hp = 0;
    SetSubCollisionOff();
}

// The base handles the call first. For the three use actions Use then sets the action again from
// its beginning, so pairedStep matters only to the base.
void gm018d::EnterPairedAction(int pairedAction, int pairedStep)
{
    cGameObj::EnterPairedAction(pairedAction, pairedStep);
    if (pairedAction == kUseA || pairedAction == kUseB || pairedAction == kSpent)
        Use(pairedAction);
}

void gm018d::PreUpdate()
{
    // No new hit is taken while hit stop runs; Update counts that down by one each call, whatever
    // the time scale.
    if (hp < 1 || hitStopLength > 0.0f)
        return;
    cDmgWk* v = Volume();
    if (v != nullptr && (v->hit != 0 || v->IsHit() != 0)) {
        v->hit = 0;
        OnHit(*v);
    }
}

void gm018d::OnHit(cDmgWk& v)
{
    D3DXMATRIX inverse;
    D3DXMatrixInverse(&inverse, nullptr, &Root().world);
    const D3DXVECTOR3 local = ObjMath::Through(v.contact, inverse);
    // The added half turn makes the bearing point from the contact towards the object: a contact
    // straight along local +z gives atan2 = 0 and so a bearing of half a turn.
    hitBearing = WrapAngle(std::atan2(local.x, local.z) + 3.14159265f);
    relativeBearing = WrapAngle(hitBearing - Angles().y);
    relativeBearingAbs = std::fabs(relativeBearing);
    attackType = v.attackType;
    ApplyDamage(v.power, 0, 0);
    // Only the player's own strikes freeze the object; damage, effect and shake apply to any
    // attacker.
    if (gPlayer != nullptr && v.attacker == &gPlayer->hitOwner)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(v.attackType), false)));
    SpawnPropHitEffect(*this, v.attackType, v.contact, v.hitDirection);
    shakeCounter = kShakeFrames;
    if (hp < 1)
        SetAction(kModeNormal, kSpent, 0, 0);
}

// The counter drops before it is used, so from 10 the largest offsets run 0.09, 0.08 and so on
// down to 0 on the tenth call. Update calls this after the motion step and before UpdateMatrices,
// so the offset enters the same frame's matrices.
void gm018d::Shake()
{
    if (shakeCounter <= 0.0f)
        return;
    shakeCounter -= 1.0f;
    if (cModelNode* bone = GetBone(0)) {
        bone->translation.x += gRandom.RangeFloat(-1.0f, 1.0f) * shakeCounter * kShakeStep;
        bone->translation.z += gRandom.RangeFloat(-1.0f, 1.0f) * shakeCounter * kShakeStep;
    }
}

int gm018d::OfferUse()
{
    cGameObj* player = gPlayer;
    cPlayerView* view = MainPlayerView();
    if (player == nullptr || view == nullptr || GameFlags::Test(kGm018dOfferWord, kGm018dOfferBit))
        return 0;
    const D3DXVECTOR3 a = Gm018dUpAxis(*player), b = Gm018dUpAxis(*this);
    // For unit axes, 0.9 allows a tilt of about 25 degrees between the two.
    if (a.x * b.x + a.y * b.y + a.z * b.z < kUpDot)
        return 0;
    const D3DXVECTOR4& p = player->Position();
    const D3DXVECTOR4& q = Position();
    if (std::fabs(p.y - q.y) > kLevelReach)
        return 0;
    // Flat distance, compared squared against 3.5 * 3.5 = 12.25: offsets 3 and 1.5 give 11.25 and
    // pass, 3 and 2 give 13 and fail.
    const float dx = p.x - q.x, dz = p.z - q.z;
    if (dx * dx + dz * dz > kReachSq)
        return 0;
    view->OfferMachinePrompt(this);
    ++offers;
    return 1;
}

void gm018d::ActIdle()
{
    if (step == 0) {
        PlayMotionFile(kGm018dIdle, 0.0f, 0.0f, 1.0f);
        step = 1;
    }
    damageFree[1] = 1;
    StepScriptMotion();
    OfferUse();
}

void gm018d::UseStep(const char* motionFile, bool effect)
{
    flags.fetch_and(~kUsedFlag);
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    if (step == 0) {
        PlayMotionFile(motionFile, 0.0f, 0.0f, 1.0f);
        if (effect && bank.registered != 0)
            EspManager::CallEffectOnObject(kId, kUseEffect, &timeScaleHandle, this, kUseEffect, this, 0);
        hp = 0;
        damageFree[1] = 0;
        // From here UpdateFade applies only the full alpha, so the object no longer fades when it
        // blocks the view.
        occlusionFade = 0;
        alpha = 1.0f;
        step = 1;
    }
    if (step <= 1) {
        StepScriptMotion();
        motion.ApplyRootMotion(1.0f, 1.0f);
    }
    // Checked every frame, so losing the player or the view ends the use as well, whether or not
    // the motion has finished.
    const cPlayerView* view = MainPlayerView();
    if (gPlayer == nullptr || view == nullptr || view->UsesObject(this) == 0)
        SetAction(kModeNormal, kSpent, 0, 0);
}

void gm018d::ActUseA() { UseStep(kGm018dUseA, true); }
void gm018d::ActUseB() { UseStep(kGm018dUseB, false); }

// hideTimer starts at 0, so the object is deactivated on the first pass, while lifeTimer runs on
// until Retire. Both count in global scaled time, not the object's own: 600 frames at scale 1,
// 1200 at 0.5.
void gm018d::ActSpent()
{
    flags.fetch_and(~kUsedFlag);
    damageFree[1] = 0;
    if (step == 0) {
        if (bank.registered != 0)
            EspManager::CallEffectOnObject(kId, kSpentEffect, &GlobalTimeScaleHandles[0], this, kSpentEffect, this, 0);
        PlaySe(kSpentSe, static_cast<int>(kId), 0, 0);
        lifeTimer = kLifeFrames;
        hideTimer = 0.0f;
        step = 1;
    }
    const float frame = GlobalTimeScaleHandles[0].GetScale();
    hideTimer -= frame;
    if (hideTimer <= 0.0f)
        Deactivate();
    lifeTimer -= frame;
    if (lifeTimer <= 0.0f)
        Retire();
}

void gm018d::Update()
{
    static constexpr Gm018dActions::Handler kTable[kActionCount] = {&gm018d::ActIdle, &gm018d::ActUseA, &gm018d::ActUseB,
                                                                 &gm018d::ActSpent};
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    if (hitStopLength > 0.0f)
        hitStopLength -= 1.0f;
    Gm018dActions::RunEntry(*this, kTable);
    ObjFireSeqEvents(*this);
    Shake();
    UpdateAttach();
    UpdateMatrices();
}
