// The em0000 object's frame: the update in its
// fifteen steps around the action dispatcher, the post-update, the cloth
// step, the event palettes and the transform of its own points.

#include "enemy/em0000.h"

#include "effectobj/et0005.h"
#include "enemy/em0000/PlayerWatch.h"
#include "enemy/em0000/em0000Types.h"
#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "state/StateFlags.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"
#include "weapon/EnemyWeaponCalls.h"

#include <cmath>

namespace {

// GameFlags words and bits the frame reads.
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000;
constexpr int kAppWord = 2;
constexpr std::uint32_t kEventPose = 0x40000000;
constexpr std::uint32_t kNoTilt = 0x80000;

// Time-scale channels: the enemies' own, and the one at full speed.
constexpr int kEnemyChannel = 2;
constexpr int kFullSpeedChannel = 1;
constexpr float kBlendStep = 0.04f;

constexpr int kKnockSound = 39;
constexpr float kKnockShudder = 10.0f, kKnockFrames = 45.0f, kKnockGravityFactor = 3.0f;

constexpr float kGravity = 0.01f;
constexpr int kDamageOverTimeEffect = 56;
constexpr int kDamageOverTimeKey = 4, kDamageOverTimeKillKey = 3;
constexpr float kHeldPropMovedSq = 0.0001f;
constexpr std::uint32_t kAirborneSweepMask = 0x400000;
constexpr float kAimHeight = 1.7f, kAimHeightRaised = 1.9f, kAimHeightLarge = 3.0f;
constexpr int kRejectedType = 405;
constexpr std::uint32_t kWp0105 = 0x30105, kWp0106 = 0x30106;

constexpr int kCarrierBone = 2;
constexpr float kCarrierOffset = -8.5f;
constexpr float kPi = 3.1415927f;
constexpr float kTiltLimit = 0.7f;
constexpr int kMarkerFlag = 11;

// The events whose palettes the body and its weapons build.
constexpr int kPaletteEvents[] = {2, 21, 32, 41, 54, 76, 135, 225, 226, 227, 231};
constexpr int kEm0004PaletteEvent = 170;
constexpr std::uint32_t kEm0004Id = 0x20004;
constexpr std::uint32_t kEm0006Id = 0x20006;

bool IsFrozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

} // namespace

void em0000::StepTimeScale()
{
    if (SlowMotionManager::IsRunning() == 0 && slowMotionBlend > 0.0f) {
        slowMotionBlend = 0.0f;
        timeScaleHandle.SetOwnScale(1.0f);
    }
    if (forceChannel1 != 0) {
        timeScaleHandle.SetChannel(kFullSpeedChannel);
    } else if (slowMotionBlend > 0.0f) {
        slowMotionBlend -= kBlendStep;
        const float a = GlobalTimeScaleHandles[kFullSpeedChannel].GetScale();
        const float b = GlobalTimeScaleHandles[kEnemyChannel].GetScale();
        if (a > 0.0f) {
            timeScaleHandle.SetOwnScale((b + (a - b) * slowMotionBlend) / a);
            timeScaleHandle.SetChannel(kFullSpeedChannel);
        }
        if (slowMotionBlend <= 0.0f) {
            timeScaleHandle.SetOwnScale(1.0f);
            timeScaleHandle.SetChannel(kEnemyChannel);
        }
    } else {
        timeScaleHandle.SetChannel(timeScaleSwitch != 0 ? kFullSpeedChannel : kEnemyChannel);
    }
    timeScaleSwitch = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
}

void em0000::StepKnockRequest()
{
    if (knockRequest == 0)
        return;
    knockRequest = 0;
    if (hp <= 0)
        return;
    PlaySe(kKnockSound, static_cast<int>(kFamilyOwner), 1, 0);
    if (downFlag != 0) {
        shakeTime = kKnockShudder;
    } else if (airborne != 0) {
        velocity.y = gravity * kKnockGravityFactor;
        SetAction(kModeNormal, eActAirHitFall, 0, 0);
    } else {
        SetAction(kModeNormal, eActDirectionalHit, 0, 0);
    }
    knockTimer = kKnockFrames;
}

void em0000::StepDamageOverTime()
{
    if (damageOverTime != 0 && IsActive() != 0) {
        if (damageOverTimeEffect == 0)
            damageOverTimeEffect = EspManager::CallEffectOnObject(kFamilyOwner, kDamageOverTimeEffect,
                                                                  &timeScaleHandle, this, kDamageOverTimeKey, this, 0);
    } else if (damageOverTimeEffect != 0) {
        EspManager::KillByKey(kDamageOverTimeKillKey, this, 0);
        damageOverTimeEffect = 0;
    }
    damageOverTime = 0;
}

// em0000::Update: one frame of the enemy. In: its action state, the time
// scales, the player and its partners, the hit of the frame before. State:
// the action machine, the per-frame words and timers. Out: the action run
// and the enemy moved and placed on the ground, its looks and effects, its
// volumes' filters, its gauge and defeat report. Nothing runs while the
// scene freezes the objects.
void em0000::UpdateHeldObject()
{
    if (cGameObj* held = Child(childWp0200)) {
        const D3DXVECTOR4 moved = Position() - previousPosition;
        if (moved.x * moved.x + moved.y * moved.y + moved.z * moved.z > kHeldPropMovedSq)
            cHeldWeapon::SetMoving(held, 1);
    }
}

void em0000::SettleOnGround(bool placeBones)
{
    if (carrier.Get() == nullptr) {
        UpdateGround();
        UpdateAttach();
        if (placeBones)
            UpdateMatrices();
    }
    airborne = groundFlag == 0 || motion.seq.TestFlagA(kAirborneSeqBit) != 0 ? 1 : 0;
}

void em0000::Update()
{
    if (IsFrozen())
        return;
    previousPosition = Position();
    if (previousHp > hp)
        --previousHp;
    else if (previousHp < hp)
        ++previousHp;
    StepTimeScale();
    StepKnockRequest();

    ChooseTarget();
    MeasureTarget();
    BeginFrame();
    TakeSweep();
    RunAction();
    OfferPrompts();
    ApplyVelocity();
    gravity = kGravity;
    parried = 0;

    UpdateLookAt();
    UpdateFaceMotion();
    UpdateStunMarker();
    TickDamageTimer();
    UpdateShake();
    UpdateImpactFx();
    UpdateBurnGlow();
    UpdateAura();
    UpdateSpikeFx();
    UpdateStatusEffect();
    StepDamageOverTime();

    UpdateHeldObject();
    SettleOnGround();
    if (airborne != 0 || heldCollision != 0 || pairedCollision != 0)
        bodySweep().Filter().AddFixedMask(kAirborneSweepMask);
    else
        bodySweep().Filter().RemoveFixedMask(kAirborneSweepMask);
    const bool raised = airborne != 0 || weaponStance.load(std::memory_order_relaxed) != 0;
    aimHeight = raised ? (armored != 0 ? kAimHeightLarge : kAimHeightRaised) : kAimHeight;
    // em0006 stays out of reach and out of the body push until the player
    // marks it.
    if (objId == kEm0006Id && em0000Player::MarksEm0006Targetable() == 0)
        flags.fetch_and(~(kFlagBodyPush | kFlagTargetable));
    for (int i = 0; i < kBodyVolumes; ++i)
        bodyDmg(i).AddRejectType(kRejectedType);

    if (weaponClass != 1 && weaponClass != 2 && weaponClass != 5)
        idDataRequested = 0;
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
    // The weapons as the serial point saw them: their holders drop and take
    // them on the other workers.
    readyShotWord = (childWp0105.Get() != nullptr && TargetManager::CountReadyById(kWp0105) > 0) ||
                            (childWp0106.Get() != nullptr && TargetManager::CountReadyById(kWp0106) > 0)
                        ? 1
                        : 0;
}

void em0000::StepCarried()
{
    cGameObj* c = Child(carrier);
    const cModelNode* bone = c != nullptr ? c->GetBone(kCarrierBone) : nullptr;
    if (bone == nullptr)
        return;
    const D3DXVECTOR3 local(0.0f, 0.0f, kCarrierOffset);
    D3DXVECTOR3 at;
    D3DXVec3TransformCoord(&at, &local, &bone->world);
    Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    Angles().y = WrapAngle(c->Angles().y + kPi);
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXVECTOR3 up(r._21, r._22, r._23);
    D3DXVECTOR3 boneUp(bone->world._21, bone->world._22, bone->world._23);
    D3DXVec3Normalize(&boneUp, &boneUp);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, up, boneUp, D3DXVECTOR3(1.0f, 0.0f, 0.0f), 1.0f, kPi);
    D3DXMATRIX turned;
    D3DXMatrixMultiply(&turned, &r, &turn);
    SetRotationMatrix(turned);
    RebuildInverseRotation();
    UpdateMatrices();
    if (cGameObj* primary = Child(childWp0110)) {
        const D3DXVECTOR4 moved = Position() - previousPosition;
        for (int i = 0; i < 2; ++i)
            if (auto* cloth = static_cast<cCloth*>(ObjClassMember(*primary, ObjMem::Cloth, i)))
                cloth->Translate(moved);
    }
}

void em0000::FollowMarker()
{
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXVECTOR3 up(r._21, r._22, r._23);
    tilted = up.y < kTiltLimit ? 1 : 0;
    if (GameFlags::Test(kAppWord, kNoTilt))
        tilted = 0;
    if (airborne == 0 && tilted == 0 && IsStateFlag(kMarkerFlag) != 0 && IsStateFlag(1) == 0 && IsStateFlag(0) == 0)
        et0005::FollowOwner(childMarker.Get(), this);
}

// em0000::PostUpdate. In: the carrier, the controllers, the tilt, the
// power-up, the ground, the motion's attack windows, the broken parts. Out:
// the carried enemy on its carrier, the sequence attack volumes (while
// alive), the power-up's time and the water effects, the meshes shown, the
// bone controllers, expressions and move delta stepped, the marker
// following it.
void em0000::PostUpdate()
{
    if (IsFrozen())
        return;
    if (GameFlags::Test(kAppWord, kEventPose)) {
        UpdateAttach();
        UpdateMatrices();
    }
    if (carrier.Get() != nullptr)
        StepCarried();
    if (hp > 0)
        UpdateSeqAttacks();
    UpdatePowerUp();
    UpdateWaterFx();
    ApplyPartMeshes();
    // No leg reach to the ground while in the air.
    if (airborne != 0)
        boneCtrls.flags |= cBoneCtrlSet::kDisabled;
    else
        boneCtrls.flags &= ~cBoneCtrlSet::kDisabled;
    boneCtrls.Update();
    expression.Update();
    UpdateMoveDelta();
    FollowMarker();
}

void em0000::UpdateCloth()
{
    if (IsFrozen() || !em0000Types::TypeRow(type).cloth)
        return;
    Cloth().Simulate(timeScale);
}

void em0000::TransformPositions(const D3DXMATRIX& m)
{
    cGameObj::TransformPositions(m);
    for (D3DXVECTOR4* p : {&homeCopy, &lookPoint}) {
        const D3DXVECTOR3 v(p->x, p->y, p->z);
        D3DXVECTOR3 out;
        D3DXVec3TransformCoord(&out, &v, &m);
        *p = D3DXVECTOR4(out.x, out.y, out.z, p->w);
    }
}

bool em0000::AnyEventPaletteEvent() const
{
    const int event = GetCurrentEventNumber();
    if (objId == kEm0004Id)
        return event == kEm0004PaletteEvent;
    for (int e : kPaletteEvents)
        if (e == event)
            return true;
    return false;
}

namespace {

void MeshPalettes(cModel* model, int first, int last, bool build, Hw::cHeap* heap)
{
    if (model == nullptr)
        return;
    for (int i = first; i <= last && i < model->GetMeshCount(); ++i)
        if (cModelMesh* mesh = model->GetMesh(i)) {
            if (build)
                mesh->BuildPalettes(heap);
            else
                mesh->ReleasePalettes();
        }
}

void WholePalettes(cModel* model, bool build, Hw::cHeap* heap)
{
    if (model == nullptr)
        return;
    if (build)
        model->BuildPalettes(heap);
    else
        model->ReleasePalettes();
}

} // namespace

void em0000::SetEventPalettes(bool build)
{
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    if (heap == nullptr)
        heap = Hw::GetDefaultHeap();
    if (objId == kEm0004Id) {
        MeshPalettes(this, 0, 5, build, heap);
        MeshPalettes(this, 18, 21, build, heap);
        return;
    }
    MeshPalettes(this, 1, 7, build, heap);
    MeshPalettes(Child(childWp0110), 0, 0, build, heap);
    WholePalettes(Child(childWp0120), build, heap);
    MeshPalettes(Child(childWp0100), 1, 2, build, heap);
    WholePalettes(Child(childWp0101), build, heap);
}

void em0000::OnEventBegin(int value)
{
    if (value != 0 || !GameFlags::Test(kAppWord, kEventPose) || !AnyEventPaletteEvent())
        return;
    SetEventPalettes(true);
    eventPalettes = 1;
}

void em0000::OnEventEnd(int value)
{
    static_cast<void>(value);
    SetEventPalettes(false);
    eventPalettes = 0;
}
