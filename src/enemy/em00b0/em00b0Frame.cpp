// The em00b0's frame: its catalogue members, the load and its three
// set-ups, the parts and et0011, the phases, the forwarding operations and
// the release.

#include "enemy/em00b0.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cCloth.h"
#include "model/cExpressionCtrl.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/GroundHelpers.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/TimeScale.h"
#include "weapon/cHeldWeapon.h"

#include "obj/FamilyBody.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace em00b0Frame {

constexpr char kModel[] = "em00b0.dat\\em00b0.wmb";
constexpr char kTextures[] = "em00b0.dat\\em00b0.wtb";
constexpr char kBank[] = "em00b0.dat\\em00b0.eff";
constexpr char kBankName[] = "em00b0";
constexpr char kExpression[] = "em00b0.dat\\em00b0.exp";
// Searches reach it from anywhere; the camera frames it with radius 5.
constexpr float kTargetRadius = 999999.9f, kCameraRadius = 5.0f;
// The meshes' two detail distances, times the scale (the big form's twice).
constexpr float kLodNear = 500.0f, kLodFar = 1000.0f;
constexpr std::uint32_t kB1 = 0x200b1, kB2 = 0x200b2, kB3 = 0x200b3, kB4 = 0x200b4, kWeapon = 0x30203,
                        kEt0011 = 0x60011;
constexpr std::uint32_t kObjectFlags = 0x28;
constexpr std::uint32_t kFrameFlags = 0x0e;
constexpr int kCurrency = 1000;
constexpr float kPushWeight = 9999990.0f;
constexpr std::uint32_t kPushImmovable = 0x10000;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr int kAppWord = 2;
constexpr std::uint32_t kEventRuns = 0x40000000u;
constexpr std::uint32_t kEventOrScript = 0xC0000000u;
constexpr std::uint32_t kTimedFrames = 600;
constexpr float kGaugeToBegin = 1000.0f, kAccessoryGauge = 99999.0f;
constexpr float kKnockBackFall = -0.3f;
constexpr int kTimedCue = 130;
constexpr float kDecayStep = 0.01f, kFallDecay = 0.35f;
constexpr float kNoPlayerDistSq = 25.0f;
constexpr std::uint32_t kFlagGroundTest = 0x04;
constexpr float kGroundHold = 1.0f;
// The ground probe passes through faces of surface type 1 (water).
constexpr std::uint32_t kGroundTypes = 2;
// The window kinds: 7 and 8 strike with 401 and 404, any other with 331.
constexpr int kKindA = 7, kKindB = 8;
constexpr AttackKindRow kWindowRows[] = {{331, false}, {331, false}, {331, false}, {331, false}, {331, false},
                                         {331, false}, {331, false}, {401, false}, {404, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};
// Filter 0: the player's side, never its own parts' volumes (side 1).
constexpr int kAttackFilter = 0;
constexpr float kWindowExtra = 120.0f;
constexpr int kEffectDescend = 60, kEffectB1 = 70, kEffectSide = 71;
constexpr int kBoneB1 = 42, kBoneSide = 1, kBoneWeapon = 43;

// The set-ups: 0 (and any value but 1 and 2), 1 the big form, 2 the
// cut-scene copy.
constexpr em00b0::cStart kStarts[3] = {
    {10000, 0.0f, em00b0::kActDescend, 2, 1, 0x029, false},
    {160000, 12.0f, em00b0::kActEntrance, 0, 0, 0x008, true},
    {10000, 0.0f, em00b0::kActIdle, 0, 0, 0x021, false},
};

std::atomic<bool> gBankReported{false};

bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

} // namespace em00b0Frame

namespace fr = em00b0Frame;

const em00b0::cStart& em00b0::StartOf(std::int32_t startMode)
{
    return fr::kStarts[startMode == 1 || startMode == 2 ? startMode : 0];
}

const MotionNames& em00b0::Motions()
{
    static const MotionNames names("em00b0.dat", "em0100", "em0100");
    return names;
}

em00b0::em00b0(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kDamageVolumes; ++i)
        damage_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    sweepQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    groundQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    for (int i = 0; i < kPushVolumes; ++i)
        push_[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    for (int i = 0; i < kCloths; ++i)
        cloths_[i] = static_cast<cCloth*>(Member(ObjMem::Cloth, i));
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < kMeshCtrls; ++i)
        meshCtrls_[i] = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, i));
}

void em00b0::SetupMeshGroups()
{
    meshCtrl(0).Add(*this, 0, 5);
    meshCtrl(0).Add(*this, 1, 6);
}

void em00b0::UpdateMeshGroups()
{
    meshCtrl(0).Select(meshGroup != 0 ? 1 : 0);
    meshCtrl(0).Apply();
}

void em00b0::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    FanOut(parts[kPartB1], parts[kPartB2], parts[kPartB3], parts[kPartB4], parts[kPartFifth], parts[kPartWeapon])
        .SetMeshFloatPair(a, b);
}

void em00b0::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(parts[kPartB1], parts[kPartB2], parts[kPartB3], parts[kPartB4], parts[kPartFifth], parts[kPartWeapon])
        .SetSortKeyForced(v);
}

void em00b0::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    FanOut(parts[kPartB1], parts[kPartB2], parts[kPartB3], parts[kPartB4], parts[kPartFifth], parts[kPartWeapon])
        .SetFreeze(frames);
}

void em00b0::DisableAll(int flag)
{
    parts.Fan().SetDisabled(*this, flag);
}

void em00b0::RetireParts()
{
    parts.Release();
}

// em00b0::Init. In: the pack "em00b0.dat", startMode. Out: the hit points,
// volumes and first action of the set-up; 0 when the model or the motion
// layers do not load.
int em00b0::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em00b0", fr::kModel, fr::kTextures) == 0)
        return 0;
    const cStart& start = StartOf(variant);
    RequestObjectIdData(&gaugeStyle, kOwner);
    gaugeEnabled = 1;
    LoadSoundBank();
    SetHp(start.hp, -1);
    currencyAmount = fr::kCurrency;
    TargetManager::Add(this);
    flags.fetch_or(fr::kObjectFlags);
    aimFloatA = fr::kTargetRadius;
    aimFloatC = fr::kCameraRadius;
    std::uint32_t expSize = 0;
    if (void* exp = FindFile(fr::kExpression, &expSize))
        expression.Bind(this, ExpFile::Make(exp, expSize));
    if (start.scale > 0.0f)
        Scale() = D3DXVECTOR4(start.scale, start.scale, start.scale, 1.0f);
    UpdateMatrices();
    // The third cloth reads its collision spheres from its own points' file.
    for (int i = 0; i < kCloths; ++i) {
        char path[40];
        std::snprintf(path, sizeof path, "em00b0.dat\\em0100_0_%d.clp", i);
        std::uint32_t size = 0;
        if (const void* clp = FindFile(path, &size)) {
            cloth(i).LoadClp(clp, size, this, this, 0.5f);
            if (i == kCloths - 1)
                cloth(i).LoadClh(clp, size, this);
        }
    }
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fr::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, fr::kBankName, bank, bankSize);
    if (EspManager::HasBank(kOwner) == 0 && !fr::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em00b0] %s is not registered: its effects do not show\n", fr::kBank);

    sweepQuery().BeginAttackSweep(D3DXVECTOR4(0.0f, 6.0f, 0.0f, 1.0f), 5.0f, -1, &colOwner, 2, 2);
    groundQuery().BeginOwnerQuery(&colOwner, 0x400002, 0);

    const float s = Scale().y;
    const auto at = [](float x, float y, float z) { return D3DXVECTOR4(x, y, z, 1.0f); };
    pushVolume(0).SetUprightCapsule(at(0.0f, 0.0f, -1.0f), 5.7f * s, 1.0f, 0, &hitOwner, 0, fr::kPushImmovable);
    constexpr int kLimbBones[4] = {2, 3, 15, 16};
    constexpr float kLimbDrop[4] = {-4.0f, -3.0f, -4.0f, -3.0f};
    for (int i = 0; i < 4; ++i)
        pushVolume(1 + i).SetUprightCapsule(at(0.0f, kLimbDrop[i], 0.0f), 2.0f * s, -kLimbDrop[i], kLimbBones[i],
                                            &hitOwner, 0, fr::kPushImmovable);
    for (int i = 0; i < 10; ++i)
        pushVolume(5 + i).SetCapsule(at(0.0f, 0.0f, 0.0f), 2.0f * s, D3DXVECTOR4(0.0f, 0.0f, -2.0f, 0.0f), 28 + i,
                                     &hitOwner, 0, fr::kPushImmovable);
    for (int i = 0; i < kPushVolumes; ++i)
        pushVolume(i).weight = fr::kPushWeight;

    damageVolume(0).SetSphere(1, &hitOwner, 1, at(0.0f, 0.0f, -1.0f), 5.7f * s);
    const D3DXVECTOR4 joint = at(0.0f, -0.2f, -0.8f), zero = at(0.0f, 0.0f, 0.0f), tip = at(0.0f, 0.0f, 0.6f);
    damageVolume(1).SetCapsuleTwoBones(1, &hitOwner, 2, zero, 1.8f * s, 3, joint);
    damageVolume(2).SetCapsuleTwoBones(1, &hitOwner, 3, joint, 1.8f * s, 4, tip);
    damageVolume(3).SetCapsuleTwoBones(1, &hitOwner, 15, zero, 1.8f * s, 16, joint);
    damageVolume(4).SetCapsuleTwoBones(1, &hitOwner, 16, joint, 1.8f * s, 17, tip);
    constexpr float kTailRadii[9] = {2.7f, 2.55f, 2.4f, 2.25f, 2.1f, 1.95f, 1.8f, 1.65f, 1.5f};
    for (int i = 0; i < 9; ++i)
        damageVolume(5 + i).SetCapsuleTwoBones(1, &hitOwner, 28 + i, zero, kTailRadii[i] * s, 29 + i, zero);
    for (int i = 0; i < kDamageVolumes; ++i)
        damageVolume(i).flags |= 2;

    timeScale = timeScaleHandle.SetChannel(2);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    verticalDecay = 0.01f;
    SetupMeshGroups();
    meshGroup = 0;
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);
    airVolleyCooldown = 60.0f;
    usePlayerTime = 1;
    SetMeshFlag2(1);
    waveA = cWave{};
    waveB = cWave{};
    hoverPhase[0] = hoverPhase[1] = 0.0f;

    bigForm = start.bigForm ? 1 : 0;
    SetAction(kModeNormal, start.action, start.step, start.parameter);
    if (const MotFile m = Motions().NeedMotion(start.motion))
        motion.Play(m, 0.0f, 0.0f, timeScale, 0, 0);
    if (start.action == kActDescend) {
        EspManager::CallEffectOnObject(kOwner, fr::kEffectDescend, &timeScaleHandle, this, -1, nullptr, 0);
        groundFlag = 0;
    }
    if (bigForm != 0)
        OnMoveObjList::Add(this, 1, 1);
    // No hit in the first three frames.
    noDamageTimer = 3.0f;

    SetDrawLayer(8);
    SetLightMask(8);
    contactTest = 1;
    enemyCandidate = 1;
    const float lod = Scale().y * (bigForm != 0 ? 2.0f : 1.0f);
    SetMeshPairValue(0, fr::kLodNear * lod);
    SetMeshPairValue(1, fr::kLodFar * lod);
    timedStateEnable = 1;
    // No glow: the timed-state look leaves its meshes alone.
    highlightLock = 1;
    return 1;
}

// em00b0::CreateChildren: em00b1 on bone 42, em00b2 and em00b3 and em00b4
// on bone 1, wp0203 on bone 43, then et0011 (spawn word 1 = 1). A part not
// made leaves its slot empty.
void em00b0::CreateChildren()
{
    const auto make = [this](ePart slot, std::uint32_t id, int bone) -> cGameObj* {
        cGameObj* part = MakePartOnBone(*this, id, bone);
        if (em00b0Part* own = AsEm00b0Part(part))
            own->attached = 1;
        if (part != nullptr)
            parts[slot].Set(part);
        return part;
    };
    if (cGameObj* b1 = make(kPartB1, fr::kB1, fr::kBoneB1))
        EspManager::CallEffectOnObjectSub(kOwner, fr::kEffectB1, 255, &timeScaleHandle, b1, 1, this, 0);
    if (cGameObj* b2 = make(kPartB2, fr::kB2, fr::kBoneSide))
        EspManager::CallEffectOnObjectSub(kOwner, fr::kEffectSide, 2, &timeScaleHandle, b2, 1, this, 0);
    if (cGameObj* b3 = make(kPartB3, fr::kB3, fr::kBoneSide))
        EspManager::CallEffectOnObjectSub(kOwner, fr::kEffectSide, 3, &timeScaleHandle, b3, 1, this, 0);
    // The big form's em00b4 starts on its motion 4 (made here, on this thread).
    if (cGameObj* b4 = make(kPartB4, fr::kB4, fr::kBoneSide); b4 != nullptr && bigForm != 0)
        if (em00b0Part* part = AsEm00b0Part(b4))
            part->PlayMotion(4);
    parts[kPartFifth].Clear();
    ObjSpawnInfo weaponRecord;
    if (cObj* w = ObjManager::Create(fr::kWeapon, &weaponRecord, -1)) {
        if (auto* weapon = dynamic_cast<cHeldWeapon*>(w)) {
            weapon->AttachTo(this, fr::kBoneWeapon);
            weapon->Angles().y = 1.5707964f;
            weapon->Scale() = D3DXVECTOR4(20.0f, 20.0f, 20.0f, 1.0f);
            weapon->followActivity = 1;
        }
        parts[kPartWeapon].Set(w);
    }
    SetMeshFlag10(1);
    if (bigForm != 0)
        for (ePart side : {kPartB2, kPartB3})
            if (cObj* o = parts[side].Get(); o != nullptr && (o->flags.load() & kFlagGameObj) != 0)
                static_cast<cGameObj*>(o)->hp = 0;
    ObjSpawnInfo fx;
    fx.variant = 1;
    if (cObj* o = ObjManager::Create(fr::kEt0011, &fx, -1))
        parts[kPartEt0011].Set(o);
    HwDebugPrint("[em00b0] hp %d parts %d\n", static_cast<int>(hp), parts.CountLive());
}

void em00b0::Release()
{
    RetireParts();
    ReleaseObjectIdData(&gaugeStyle);
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// ---- the phases

void em00b0::UpdateCloth()
{
    if (fr::Frozen())
        return;
    for (int i = 1; i < kCloths; ++i)
        cloth(i).Simulate(timeScale);
}

void em00b0::Update()
{
    if (fr::Frozen())
        return;
    previousPosition = Position();
    timeScale = timeScaleHandle.SetChannel(usePlayerTime != 0 ? 1 : 2);
    usePlayerTime = 0;
    motion.SetSpeed(timeScale);
    if (fallRequest != 0)
        TakeFallRequest(true);
    UpdateDistances();
    BeginFrame();
    action = DispatchedAction(action);
    RunAction();
    StepVelocity();
    verticalDecay = fr::kDecayStep;
    TickDamageTimer();
    UpdateHitShake();
    UpdateWaveA();
    UpdateWaveB();
    if (airAction != 0) {
        airTime += timeScale;
        footTime = 0.0f;
    } else {
        airTime = 0.0f;
        footTime += timeScale;
    }
    CheckGround();
    UpdateMatrices();
    StepBodyCloth();
    UpdateHealthGauge(hp, maxHp, 2);
    ReportDefeat(0);
}

void em00b0::StepBodyCloth()
{
    if (clothEnabled != 0)
        cloth(0).StepOrReset(clothReset, timeScale);
    clothReset = 0;
}

// While its sequence flag is set the wave runs 45 frames at 15 degrees;
// while its timer runs the three bones swing, 30 degrees apart.
void em00b0::UpdateWave(cWave& wave, int flag, int firstBone)
{
    if (motion.seq.TestFlagA(flag) != 0) {
        wave.timer = 45.0f;
        wave.amplitude = 0.2617994f;
    }
    if (wave.timer > 0.0f) {
        wave.timer -= timeScale;
        float p = wave.phase;
        const float fade = std::min(wave.timer / 45.0f, 1.0f);
        for (int i = 0; i < 3; ++i) {
            if (cModelNode* bone = GetBone(firstBone + i))
                bone->rotation.x += std::sin(p) * wave.amplitude * std::max(fade, 0.0f);
            p += 0.5235988f;
        }
    }
    wave.phase = WrapAngle(wave.phase + 0.34906584f * timeScale);
}

// The per-frame reset: the hit-stop frames (not scaled), the air-volley
// cooldown (scaled), the air-action flag; flags 0x02, 0x04 and 0x08 and
// active.
void em00b0::BeginFrame()
{
    if (noDamageTimer > 0.0f)
        noDamageTimer = noDamageTimer > 1.0f ? noDamageTimer - 1.0f : 0.0f;
    if (airVolleyCooldown > 0.0f)
        airVolleyCooldown -= timeScale;
    airAction = 0;
    fallRequest = 0;
    evadeLock = attackActive = noFade = inReaction = 0;
    applyVelocity = 1;
    flags.fetch_or(fr::kFrameFlags);
    Activate();
}

// The shake counter falls by 1 a frame; the root bone moves by up to a
// hundredth of it in x and z.
void em00b0::UpdateHitShake()
{
    if (hitShake <= 0.0f)
        return;
    hitShake -= 1.0f;
    if (cModelNode* bone = GetBone(0)) {
        bone->translation.x += gRandom.RangeFloat(-1.0f, 1.0f) * hitShake * 0.01f;
        bone->translation.z += gRandom.RangeFloat(-1.0f, 1.0f) * hitShake * 0.01f;
    }
}

void em00b0::PostUpdate()
{
    if (fr::Frozen())
        return;
    if (GameFlags::Test(fr::kAppWord, fr::kEventRuns))
        UpdateMatrices();
    // The parts' chosen bones into its skeleton (38-41).
    parts.CopyBonesBack(*this);
    expression.Update();
    if (hp > 0)
        SetAttackWindows();
    UpdateTimedState();
    UpdateMeshGroups();
    cameraRecord.special = airAction;
}

int em00b0::SetAttackWindows()
{
    const cSeqAttackFrame frame{fr::kAttackFilter, fr::kWindowExtra, -1, timedStateActive != 0, false};
    const int n = BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, fr::kWindowKinds, frame,
                                        [this](int i) -> cAtHit& { return windowAttack(i); });
    // The two kinds of their own type carry no extra value.
    for (int i = 0; i < n; ++i)
        if (seqWindows[i].kind == fr::kKindA || seqWindows[i].kind == fr::kKindB)
            windowAttack(i).attackValue = 0.0f;
    return n;
}

void em00b0::UpdateTimedState()
{
    bool accessory = false;
    const bool stop = hp < 1 || GameFlags::Test(fr::kAppWord, fr::kEventOrScript) || bigForm != 0;
    if (StepTimedState(stop, accessory) == 0)
        return;
    if (accessory)
        damageTotal = fr::kAccessoryGauge;
    if (CanEnterTimedState() != 0 && damageTotal >= fr::kGaugeToBegin) {
        BeginTimedState(fr::kTimedFrames);
        PlaySe(fr::kTimedCue, static_cast<int>(kOwner), 1, 0);
    }
}

D3DXVECTOR4 em00b0::ToWorldDirection(const D3DXVECTOR4& v) const
{
    const D3DXMATRIX& m = RotationMatrix();
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

D3DXVECTOR4 em00b0::ToOwnFrame(const D3DXVECTOR4& point)
{
    const D3DXVECTOR4& p = Position();
    const D3DXVECTOR4 d(point.x - p.x, point.y - p.y, point.z - p.z, 0.0f);
    const D3DXMATRIX& m = InverseRotationMatrix();
    return D3DXVECTOR4(d.x * m._11 + d.y * m._21 + d.z * m._31, d.x * m._12 + d.y * m._22 + d.z * m._32,
                       d.x * m._13 + d.y * m._23 + d.z * m._33, 1.0f);
}

void em00b0::UpdateDistances()
{
    if (gPlayer == nullptr) {
        playerDistSq = fr::kNoPlayerDistSq;
        playerRise = playerRiseAbs = 0.0f;
        return;
    }
    const D3DXVECTOR4 local = ToOwnFrame(gPlayer->Position());
    playerRise = local.y;
    playerRiseAbs = std::fabs(local.y);
    playerDistSq = local.x * local.x + local.z * local.z;
}

int em00b0::CheckGround()
{
    if ((flags.load() & fr::kFlagGroundTest) == 0) {
        groundFlag = 0;
        return 0;
    }
    if (timeScale <= 0.0f)
        return 0;
    if (ToOwnFrame(Position()).y > ToOwnFrame(previousPosition).y) {
        groundFlag = 0;
        return 0;
    }
    const bool held = applyVelocity != 0 && velocity.y <= 0.0f && groundFlag != 0;
    cColck& q = groundQuery();
    if (GroundSnap(*this, q, previousPosition, held, held ? fr::kGroundHold : 0.0f, 0, fr::kGroundTypes) == 0) {
        groundFlag = 0;
        return 0;
    }
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    groundFlag = 1;
    SetGround(q.Result());
    return 1;
}

// The knock-back request taken: falling at 0.3 (in Update turned by the
// player's frame, when there is a player) and action 20.
void em00b0::TakeFallRequest(bool turnedByPlayer)
{
    if (!turnedByPlayer) {
        velocity.y = fr::kKnockBackFall;
    } else if (gPlayer == nullptr) {
        velocity = D3DXVECTOR4(0.0f, fr::kKnockBackFall, 0.0f, 1.0f);
    } else {
        const D3DXMATRIX& m = gPlayer->Root().world;
        velocity = D3DXVECTOR4(fr::kKnockBackFall * m._21, fr::kKnockBackFall * m._22, fr::kKnockBackFall * m._23, 1.0f);
    }
    SetAction(kModeNormal, kActFall, 0, 0);
}

// The event frame's move: the velocity and the ground, as in Update.
void em00b0::StepBody()
{
    applyVelocity = 1;
    StepVelocity();
    CheckGround();
}

void em00b0::StepVelocity()
{
    if (applyVelocity == 0)
        return;
    velocity.y -= (velocity.y > 0.0f ? 1.0f : fr::kFallDecay) * verticalDecay * timeScale;
    const D3DXVECTOR4 move = ToWorldDirection(velocity);
    MoveBy(move);
}

float em00b0::FadeTarget(const D3DXVECTOR4& eye, const D3DXVECTOR4& bone, const D3DXVECTOR4& player)
{
    const D3DXVECTOR3 toBone(bone.x - eye.x, bone.y - eye.y, bone.z - eye.z);
    const D3DXVECTOR3 toPlayer(player.x - eye.x, player.y - eye.y, player.z - eye.z);
    const float boneSq = D3DXVec3Dot(&toBone, &toBone), playerSq = D3DXVec3Dot(&toPlayer, &toPlayer);
    if (boneSq < 36.0f)
        return 0.0f;
    if (boneSq < playerSq && playerSq > 0.0f &&
        D3DXVec3Dot(&toBone, &toPlayer) > 0.8f * std::sqrt(boneSq) * std::sqrt(playerSq))
        return 0.3f;
    return 1.0f;
}

float em00b0::FadeStep(float alphaNow, float target)
{
    if (alphaNow < target)
        return std::min(alphaNow + 0.1f, target);
    return std::max(alphaNow - 0.1f, target);
}

// em00b0::UpdateFade (with a player): the alpha toward the eye's target, 1
// under an event or script; the colour (brightness, alpha) on itself, its
// parts and the weapon.
void em00b0::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    float target = 1.0f;
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (const cModelNode* bone = GetBone(0); bone != nullptr && camera != nullptr)
        target = FadeTarget(camera->View().GetEye(),
                            D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f), gPlayer->centre);
    alpha = FadeStep(alpha, target);
    if (GameFlags::Test(fr::kAppWord, fr::kEventOrScript))
        alpha = 1.0f;
    SetColor(brightness, brightness, brightness, alpha);
    const float b = brightness, a = alpha;
    FanOut(parts[kPartB1], parts[kPartB2], parts[kPartB3], parts[kPartB4], parts[kPartFifth], parts[kPartWeapon])
        .Each([b, a](cObj& o) { o.SetColor(b, b, b, a); });
}

em00b0* AsEm00b0(cObj* object)
{
    return object != nullptr && object->objId == em00b0::kId ? dynamic_cast<em00b0*>(object) : nullptr;
}
