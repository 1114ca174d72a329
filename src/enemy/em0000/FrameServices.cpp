// The em0000 per-frame services: the frame start, the velocity and ground
// steps, the up-axis alignments, the near-camera fade, the look-at, the
// second motion, the shake, the impact, water, burn-out and aura effects,
// the wp010d ground effect and the stun marker.

#include "enemy/em0000.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "enemy/em0000/PlayerWatch.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/EyeFade.h"
#include "obj/GroundHelpers.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/StunMarker.h"
#include "obj/cLookAtCtrl.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"
#include "weapon/EnemyWeaponCalls.h"

#include <algorithm>

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kOneDegree = 0.017453292f;
constexpr float kThirtyDegrees = 0.5235988f;

// Frame start.
constexpr std::uint32_t kHeldPole = 0x50189;
constexpr float kHeldPoleFarSq = 9.0f;
constexpr float kHeldPoleCooldown = 60.0f;
constexpr float kWallFreeReset = 30.0f;
constexpr std::uint32_t kStandFlags = cObj::kFlagBodyPush | cObj::kFlagBackground;
constexpr std::uint32_t kSweepMasks = 0x800000 | 0x400000;

// Velocity and ground.
constexpr int kEulerOrder = EULER_ZYX;
constexpr float kFallGravity = 0.35f;
constexpr float kSteepUp = 0.7f;
constexpr std::uint32_t kSteepSurfaces = 0x100 | 0x400;
constexpr std::uint32_t kKeepRotation = 0x2000;
constexpr int kAppWord = 2;
constexpr std::uint32_t kAlwaysSteep = 0x80000;
constexpr int kNoTiltRoom = 0x1c0;
constexpr float kSlopeRate = 0.1f;
// Placing: onto ground up to this far below (or a unit above).
constexpr float kPlaceSnapDepth = 1.0f;
constexpr float kAlignRate = 0.1f;

// Fade.
constexpr float kFadeRate = 0.1f;
constexpr float kFadeFloor = 0.3f;
constexpr float kFadeBusyRangeSq = 100.0f, kFadeBusyNearSq = 25.0f;
constexpr float kFadeNearSq = 4.0f;
constexpr float kFadeLeashSq = 900.0f, kFadeLeashFarSq = 1600.0f;
constexpr std::uint32_t kScriptBits = 0xC0000000u;
constexpr float kMaxGlow = 10.0f;
constexpr float kGlowStep = 0.625f;

// Looks and effects.
constexpr int kHeadBone = 5;
constexpr float kShakeJitter = 0.01f;
constexpr int kImpactEffectStrong = 8, kImpactEffect = 4, kImpactCue = 35, kImpactKey = 0;
constexpr std::uint32_t kWaterSurface = 11, kBelowWater = 12;
constexpr std::uint32_t kWaterOffBits = 0x3fffffffu;
constexpr std::uint32_t kEventPlaying = 0x400000;
constexpr int kSplashEffect = 103, kWaterEffect = 115, kWaterKey = 3, kSplashCue = 79;
constexpr int kRoomCueTable = 0;
constexpr int kBurnEffect = 33, kBurnKey = 1;
constexpr int kAuraEffect = 147, kAuraEndEffect = 148, kAuraKey = 6;
constexpr float kAuraFade = 30.0f;
constexpr int kSpikeEffect = 120;
constexpr float kSpikeEvery = 2.0f, kSpikeProbe = 0.5f;
constexpr float kStunBreak = 1000.0f;
constexpr float kStunMarkerHeight = 2.0f;
// The bones whose scales a reaction resets.
constexpr int kReactionBones[] = {1, 4, 5, 6, 7, 8, 9, 10, 11, 18, 26, 48};

D3DXVECTOR3 Row(const D3DXMATRIX& m, int r)
{
    return D3DXVECTOR3(m.m[r][0], m.m[r][1], m.m[r][2]);
}

D3DXVECTOR3 Through(const D3DXVECTOR4& p, const D3DXMATRIX& m)
{
    const D3DXVECTOR3 v(p.x, p.y, p.z);
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &m);
    return out;
}

void AddXyz(D3DXVECTOR4& to, const D3DXVECTOR3& v)
{
    to.x += v.x;
    to.y += v.y;
    to.z += v.z;
}

bool Steep(const D3DXVECTOR4& normal, std::uint32_t surface)
{
    if (cGameProgress::GetCurrentRoom() == kNoTiltRoom)
        return false;
    return normal.y < kSteepUp || (surface & kSteepSurfaces) != 0 || GameFlags::Test(kAppWord, kAlwaysSteep);
}

} // namespace

// em0000::BeginFrame. In: the per-frame words the bodies raised last frame,
// the timers, the held object of the player, the camera, the body sweep's
// last contact. Out: the words cleared (finishAllowed and the move record's
// switches set), the timers lowered by the frame time (the hit stop by 1),
// the view and wall counters, the flags, scale and sweep masks of a
// standing enemy.
void em0000::BeginFrame()
{
    hurt = heldByPlayer = airReaction = 0;
    downFlag = attackingFlag = attackTurnFlag = lungeFlag = inGuardSlide = 0;
    inGuardStrike = powerUpLook = powerUpPose = inScriptPoseC = 0;
    pairedHitRestart = inPairedDown = inPairedThrow = inLockedReaction = 0;
    weaponStance.store(0, std::memory_order_relaxed);
    noPrompt = fadeLock = keepAlive = sceneLock = lookAtActive = lastKnockSide = 0;
    moveAnimFlag = armored = heldCollision = pairedCollision = holdPromptReady = 0;
    guardMode = blockReady = openWindow = lifted = lying = 0;
    appearing = appearMotion = hovering = 0;
    finishAllowed = 1;
    // moveFlag and the word beside it.
    move.carryPosition = move.carryRotation = 1;
    if (noDamageTimer > 0.0f)
        noDamageTimer -= 1.0f;
    // The hit stop the strong body's base intake waits on runs out too.
    CountHitStopDown();

    for (float* t : {&atHitBPause, &chargeTimer, &counterFreezeTime, &reactLockTime, &turnRate, &ambientCueTimer,
                     &painCueTimer, &rangedCooldown, &deathTimer, &armourTimer, &closeCooldown, &rallyCooldown,
                     &closeInTime, &attackCooldown, &reactGateTime, &beamTime, &knockTimer,
                     &circleHoldTimer, &postCueTimer})
        if (*t > 0.0f)
            *t -= timeScale;
    if (SlowMotionManager::IsRunning() != 0)
        armourTimer = 0.0f;

    const cObj* held = em0000Player::HeldObject();
    if (held != nullptr && held->objId == kHeldPole && gPlayer != nullptr &&
        Hw::DistanceSqXZ(Position(), gPlayer->Position()) > kHeldPoleFarSq)
        attackCooldown = kHeldPoleCooldown;

    inViewTime = IsInCameraCone() != 0 ? inViewTime + 1.0f : 0.0f;

    flags.fetch_or(kStandFlags);
    if (bodySweep().GetHitCount() != 0) {
        wallContactTime += timeScale;
        wallFreeTime = 0.0f;
    } else {
        wallFreeTime += timeScale;
        if (wallFreeTime > kWallFreeReset)
            wallContactTime = 0.0f;
    }

    Activate();
    flags.fetch_or(kFlagTargetable);
    Scale() = baseScale;
    bodySweep().Filter().RemoveFixedMask(kSweepMasks);
    EnableSlopeAlign();

    if (forceChannelPending != 0 && forceChannel1 == 0)
        forceChannel1 = 1;
}

// Velocity in the body frame: gravity (0.35 of it falling without armour),
// then turned by the angles and the rotation, times the frame time.
void em0000::ApplyVelocity()
{
    if (move.carryPosition == 0 || reactLockTime > 0.0f)
        return;
    velocity.y = ApplyFallVelocity(velocity.y, gravity, timeScale, armored == 0 ? kFallGravity : 1.0f);
    D3DXMATRIX euler, frame;
    MatrixRotationEuler(&euler, Hw::Xyz(Angles()), kEulerOrder);
    D3DXMatrixMultiply(&frame, &euler, &RotationMatrix());
    const D3DXVECTOR3 step = Through(velocity, frame) * timeScale;
    AddXyz(Position(), step);
}

// em0000::UpdateGround. In: the position and the one before, the velocity,
// the ground flag, the collider contact. Out: landed on the ground below
// (position, velocity cleared, ground record) and turned onto steep
// surfaces or back upright: 1; in the air: 0.
int em0000::UpdateGround()
{
    if ((flags.load() & kFlagBackground) == 0 || timeScale <= 0.0f)
        return groundFlag != 0 ? 1 : 0;
    const bool contactGround = TurnUpOntoContact(*this);
    if (velocity.y > 0.0f) {
        groundFlag = 0;
        return 0;
    }
    cColck& probe = ownerQuery();
    if (GroundSnap(*this, probe, previousPosition, groundFlag != 0 && move.carryPosition != 0) == 0) {
        groundFlag = 0;
        return 0;
    }
    cColckResult& result = probe.Result();
    velocity.x = velocity.y = velocity.z = 0.0f;
    groundFlag = 1;
    SetGround(result);
    const D3DXVECTOR4 normal = result.GetNormal();
    const std::uint32_t surface = result.GetSurfaceFlags();
    if ((surface & kKeepRotation) != 0 || contactGround)
        return 1;
    if (Steep(normal, surface)) {
        TurnUpToward(D3DXVECTOR3(normal.x, normal.y, normal.z), kSlopeRate, kOneDegree);
    } else if (normal.y >= kSteepUp) {
        TurnUpToward(D3DXVECTOR3(0.0f, 1.0f, 0.0f), kSlopeRate, kOneDegree);
        tilted = 0;
    }
    return 1;
}

void em0000::SnapToGround(const D3DXVECTOR4& position, const D3DXVECTOR4& rotation, int upright)
{
    Position() = position;
    Angles() = rotation;
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    flags.fetch_and(~kFlagBackground);
    tilted = lookAtActive = 0;
    bodySweep().RestartSweep();
    // Straight along the up axis, onto ground up to a unit above or below.
    cColck& probe = ownerQuery();
    const D3DXVECTOR4 placed = Position();
    if (GroundSnap(*this, probe, placed, true, kPlaceSnapDepth) != 0) {
        const D3DXVECTOR4 normal = probe.Result().GetNormal();
        if (Steep(normal, probe.Result().GetSurfaceFlags()))
            TurnUpToward(D3DXVECTOR3(normal.x, normal.y, normal.z), 1.0f, kPi);
    }
    if (upright != 0) {
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        SetRotationMatrix(identity);
        RebuildInverseRotation();
    }
}

// The root bone stays where it is in the world: its place relative to the
// position is turned with the rotation and the position makes up the
// difference.
void em0000::TurnUpAboutRoot(const D3DXVECTOR3& to, float rate, float limit)
{
    const cModelNode* root = GetBone(0);
    if (root == nullptr) {
        TurnUpToward(to, rate, limit);
        return;
    }
    const D3DXVECTOR4 before(root->world._41, root->world._42, root->world._43, 1.0f);
    const D3DXVECTOR4 offset = before - Position();
    const D3DXVECTOR3 local = Through(offset, InverseRotationMatrix());
    TurnUpToward(to, rate, limit);
    D3DXVECTOR3 after;
    D3DXVec3TransformNormal(&after, &local, &RotationMatrix());
    AddXyz(Position(), Hw::Xyz(offset) - after);
}

void em0000::AlignUpToTarget()
{
    const D3DXVECTOR3 up = leashActive != 0 ? Row(setWords.homeMatrix, 1) : em0000Player::UpAxis();
    TurnUpAboutRoot(up, kAlignRate, kThirtyDegrees);
}

void em0000::SnapUpright()
{
    TurnUpAboutRoot(D3DXVECTOR3(0.0f, 1.0f, 0.0f), 1.0f, kPi);
    tilted = 0;
}

void em0000::SnapUpToPlayer()
{
    if (gPlayer == nullptr)
        return;
    TurnUpAboutRoot(em0000Player::UpAxis(), 1.0f, kPi);
    tilted = 0;
}

// em0000::UpdateFade. In: the camera's eye, bone 0, the player's paired
// move, the per-frame words, the glow and colour recovery. Out: the alpha
// (the object's alpha word) and the colour on the body and its children;
// a leashed enemy far from the camera fades out and is deactivated.
void em0000::UpdateFade()
{
    const cModelNode* root = GetBone(0);
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (gPlayer == nullptr || root == nullptr || camera == nullptr)
        return;
    const D3DXVECTOR4 eye = camera->View().GetEye();
    const D3DXVECTOR4 bone(root->world._41, root->world._42, root->world._43, 1.0f);
    const float d = Hw::DistanceSq(eye, bone);
    const cObj* partner = em0000Player::PairedPartner();
    const bool busy =
        partner != nullptr && partner != this && statusActive == 0 && targetDistSqXZ < kFadeBusyRangeSq;
    const float floor = busy && targetDistSqXZ < kFadeBusyNearSq ? 0.0f : kFadeFloor;
    float alpha = fadeAlpha;
    if (fadeLock == 0) {
        if (hp > 0 && leashActive != 0 && d > kFadeLeashSq) {
            alpha += d > kFadeLeashFarSq || busy ? -kFadeRate : kFadeRate;
            if (alpha <= 0.0f) {
                alpha = 0.0f;
                Deactivate();
            }
        } else {
            alpha = EyeFade::Step(alpha, d < kFadeNearSq || busy, kFadeRate, floor);
        }
        alpha = std::min(alpha, 1.0f);
    }
    if (pairedHitRestart != 0 || inPairedDown != 0 || inPairedThrow != 0 || inLockedReaction != 0)
        alpha = 1.0f;
    if ((GameFlags::Get(kAppWord) & kScriptBits) != 0)
        alpha = 1.0f;
    fadeInFactor = std::min(1.0f, fadeInFactor + 1.0f);
    const float g = burnGlow;
    const float red = g, green = fadeInFactor * g;
    const float blue = fadeInFactor * (g > 1.0f ? (g - 1.0f) * 0.5f + 1.0f : g);
    SetColor(red, green, blue, alpha);
    for (cObjRef* slot : {&childWp0110, &childWp0120, &childWp0100, &childWp0101, &childWp0103, &childWp0107,
                          &childWp0105, &childWp0109, &childWp010d, &childWp010a, &childWp0106, &childSpare,
                          &childWp0128, &childWp0129})
        if (cGameObj* c = Child(*slot))
            c->SetColor(red, green, blue, alpha);
    if (cGameObj* held = Child(childWp0200))
        held->SetAlpha(alpha);
    fadeAlpha = alpha;
}

void em0000::LookAtPlayerHead()
{
    const cModelNode* head = gPlayer != nullptr ? gPlayer->GetBone(kHeadBone) : nullptr;
    if (head == nullptr)
        return;
    lookAtTarget = D3DXVECTOR4(head->world._41, head->world._42, head->world._43, 0.0f);
    lookAtActive = 1;
}

void em0000::UpdateLookAt()
{
    LookAt().Update(lookAtTarget, lookAtActive != 0);
    lookAtActive = 0;
}

// After the first armour part broke (part bit 0, the top bit).
void em0000::UpdateFaceMotion()
{
    if ((partBits & 0x80000000u) == 0 || hp <= 0)
        return;
    cMotion& face = FaceMotion();
    face.SetSpeed(timeScale);
    face.Update();
}

void em0000::UpdateShake()
{
    if (shakeTime <= 0.0f)
        return;
    shakeTime -= 1.0f;
    if (cModelNode* bone = GetBone(0)) {
        bone->translation.x += gRandom.RangeFloat(-1.0f, 1.0f) * (shakeTime * kShakeJitter);
        bone->translation.z += gRandom.RangeFloat(-1.0f, 1.0f) * (shakeTime * kShakeJitter);
    }
}

void em0000::RequestImpactFx(int kind)
{
    impactFxRequest = 1;
    if (impactFxActive != 0)
        return;
    impactFxActive = 1;
    EspManager::CallEffectOnObject(kFamilyOwner, kind == 1 ? kImpactEffectStrong : kImpactEffect, &timeScaleHandle,
                                   this, kImpactKey, this, 0);
    PlaySe(kImpactCue, static_cast<int>(kFamilyOwner), 1, 0);
}

void em0000::UpdateImpactFx()
{
    if (impactFxRequest != 0) {
        impactFxTime += timeScale;
    } else {
        impactFxTime = 0.0f;
        if (impactFxActive != 0) {
            EspManager::KillByKey(kImpactKey, this, 0);
            impactFxActive = 0;
        }
    }
    impactFxRequest = 0;
}

void em0000::UpdateWaterFx()
{
    const std::uint32_t kind = ClassifySurface(&ownerQuery().Result(), groundFlag != 0 ? 1 : 0);
    inWater = kind == kWaterSurface || kind == kBelowWater ? 1 : 0;
    if (GameFlags::Get(kAppWord) > kWaterOffBits || mode == kModeEvent || GameFlags::Test(kAppWord, kEventPlaying))
        inWater = 0;
    if (inWater != 0 && waterFxOn == 0) {
        waterFxOn = 1;
        const D3DXVECTOR3 at = Hw::Xyz(Position());
        EspManager::CallEffectAt(EspManager::kCoreOwner, kSplashEffect, &timeScaleHandle, &at, nullptr, -1, this,
                                 0);
        PlaySe(kSplashCue, kRoomCueTable, 1, 0);
        EspManager::CallEffectOnObject(EspManager::kCoreOwner, kWaterEffect, &timeScaleHandle, this, kWaterKey,
                                       this, 0);
    } else if (inWater == 0 && waterFxOn != 0) {
        waterFxOn = 0;
        EspManager::KillByKey(kWaterKey, this, 0);
    }
}

void em0000::StartBurnOut()
{
    if (burning != 0)
        return;
    burning = 1;
    EspManager::CallEffectOnObject(kFamilyOwner, kBurnEffect, &timeScaleHandle, this, kBurnKey, this, 0);
    burnGlow = 1.0f;
}

void em0000::UpdateBurnGlow()
{
    if (burning != 0)
        burnGlow = std::min(kMaxGlow, burnGlow + kGlowStep);
}

void em0000::UpdateAura()
{
    if (HasAura() == 0)
        return;
    if (hp <= 0) {
        if (auraOn != 0) {
            auraTime = 0.0f;
            auraOn = 0;
            EspManager::EndByKey(kAuraFade, kAuraKey, this, 0);
        }
        return;
    }
    if (auraTime > 0.0f)
        auraTime -= timeScale;
    else if (auraCooldown > 0.0f)
        auraCooldown -= timeScale;
    const bool on = IsActive() != 0 && auraTime > 0.0f;
    if (on == (auraOn != 0))
        return;
    auraOn = on ? 1 : 0;
    EspManager::EndByKey(kAuraFade, kAuraKey, this, 0);
    EspManager::CallEffectOnObject(kFamilyOwner, on ? kAuraEffect : kAuraEndEffect, &timeScaleHandle, this, kAuraKey,
                                   this, 0);
}

void em0000::UpdateSpikeFx()
{
    cGameObj* spikes = Child(childWp010d);
    if (spikes == nullptr || wp010d::GetClothValue(spikes) == 0.0f || moveAnimFlag == 0)
        return;
    spikeFxTimer -= timeScale;
    if (spikeFxTimer > 0.0f)
        return;
    spikeFxTimer = kSpikeEvery;
    D3DXVECTOR4 point;
    if (wp010d::GetGrabPoint(spikes, &point) == 0)
        return;
    const D3DXVECTOR3 up = Row(RotationMatrix(), 1) * kSpikeProbe;
    const D3DXVECTOR4 from(point.x + up.x, point.y + up.y, point.z + up.z, 1.0f);
    const D3DXVECTOR4 to(point.x - up.x, point.y - up.y, point.z - up.z, 1.0f);
    D3DXVECTOR4 hit;
    if (ColQueryThreadSegmentPos(&hit, from, to, 0, 0, nullptr) != 0) {
        const D3DXVECTOR3 at = Hw::Xyz(hit);
        EspManager::CallEffectAt(kFamilyOwner, kSpikeEffect, &timeScaleHandle, &at, nullptr, -1, this, 0);
    }
}

// The marker lives while the stun runs, through a reference that clears
// itself when the marker goes.
void em0000::UpdateStunMarker()
{
    if (hp > 0) {
        if (damageTotal >= kStunBreak)
            stunTimer = 0.0f;
        DecayStun();
        if (stunTimer > 0.0f) {
            stunTimer -= timeScale;
            StunMarker::Update(*this, stunFxObj, true, kStunMarkerHeight);
            return;
        }
    }
    StunMarker::Update(*this, stunFxObj, false);
}

void em0000::ResetReactionState()
{
    for (int id : kReactionBones)
        if (cModelNode* bone = GetBone(id))
            bone->scale = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    if (propsRemoved != 0) {
        propsRemoved = 0;
        if (cGameObj* sub = Child(childWp0120))
            sub->Show();
        if (cGameObj* held = Child(childWp0200))
            held->Show();
    }
}
