// The em00c0's frame: its catalogue members, the load and its four
// set-ups, the parts, the phases, the forwarding operations, the fades and
// the arena room's calls.

#include "enemy/em00c0.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "enemy/LabTowerWords.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/SlowMotionManager.h"
#include "obj/StunMarker.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "obj/cPlayerView.h"
#include "player/pl0000.h"
#include "state/TimeScale.h"
#include "weapon/cHeldWeapon.h"

#include "obj/FamilyBody.h"
#include <algorithm>
#include <atomic>
#include <cmath>

namespace em00c0Frame {

constexpr char kModel[] = "em00c0.dat\\em00c0.wmb";
constexpr char kTextures[] = "em00c0.dat\\em00c0.wtb";
constexpr char kBank[] = "em00c0.dat\\em00c0.eff";
constexpr char kBankName[] = "em00c0";
constexpr std::uint32_t kWeapon = 0x30203;
constexpr std::uint32_t kObjectFlags = 0x28;
constexpr std::uint32_t kFlagTargetable = 0x08;
constexpr float kPushWeight = 9999990.0f;
constexpr std::uint32_t kPushImmovable = 0x10000;
constexpr int kSceneWord = 6;
// Bit 29 of the scene word. While it is set, PostUpdate returns at once.
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr int kAppWord = 2;
// Used in two ways. PostUpdate compares the whole word with >=, so bit 31 alone passes as well as
// bit 30, while UpdateFade tests the value as a mask.
constexpr std::uint32_t kEventRuns = 0x40000000u;
// The squared distance Update stores when there is no player, which reads as a player 5 units
// away.
constexpr float kNoPlayerDistSq = 25.0f;
constexpr int kTimedCue = 174;
constexpr std::uint32_t kTimedFrames = 600;
constexpr float kGaugeToBegin = 1000.0f;
// Window kinds: 1 -> 401, 2 -> 400, 10 -> 409, others 331.
constexpr AttackKindRow kWindowRows[] = {{331, false}, {401, false}, {400, false}, {331, false},
                                         {331, false}, {331, false}, {331, false}, {331, false},
                                         {331, false}, {331, false}, {409, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};
constexpr float kWindowExtra = 120.0f;
constexpr int kBoneArmA = 17, kBoneArmB = 42, kBoneGun = 56, kBoneSkin = 0, kBoneWeapon = 1;
constexpr int kEffectRise1 = 59, kEffectRise2 = 60, kEffectRise0 = 120, kEffectHidden = 118;
constexpr float kFadeNear = 17.0f;
// Locked on and aimed at by bone 56; searches reach it from 9999 units,
// the camera frames it with radius 100.
constexpr int kBoneLock = 56;
constexpr float kTargetRadius = 9999.0f, kCameraRadius = 100.0f;
// Its window attacks reach the player's side, never its own limbs.
constexpr int kWindowFilter = 0;
// With the timed-state accessory worn the gauge stands full.
constexpr float kAccessoryGauge = 99999.0f;

// The set-ups: 1 hidden, 2 giant, 3 the cut-scene actor, any other value
// the usual fight.
constexpr em00c0::cStart kStarts[4] = {
    {20000, 1000, 0.6f, em00c0Actions::kActIdle, 0x001, false, false, true, true},
    {100000, 1500, 0.6f, em00c0Actions::kActHiddenWait, 0x001, true, false, false, true},
    {300000, 1500, 6.0f, em00c0Actions::kActGiantIntro, 0x062, false, true, false, false},
    {20000, 1000, 0.6f, em00c0Actions::kActIdle, 0x001, false, false, true, false},
};

// Keeps the missing-bank message to one per run, however many of these objects are made. Relaxed
// order is enough because no other data is passed through this flag.
std::atomic<bool> gBankReported{false};

bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

D3DXVECTOR4 At(float x, float y, float z)
{
    return D3DXVECTOR4(x, y, z, 1.0f);
}

} // namespace em00c0Frame

namespace fr = em00c0Frame;

const em00c0::cArena em00c0::kArena = {
    {105.0f, -37.2f, 198.0f, 1.0f},
    {0.6981f, 3.0892f, 0.9076f, 0.0f},
    {0.0f, 0.0f, 0.0f, 1.0f},
    {67.0f, 400.0f, -37.0f, 1.0f},
    {0.0f, 400.0f, 80.0f, 1.0f},
    {160.0f, 430.0f, 0.0f, 1.0f},
    {11.7752f, 400.2f, -86.3567f, 1.0f},
    {81.72f, 360.0f, -4.44f, 1.0f},
    {88.61f, 421.84f, 26.1f, 1.0f},
    -1.5707964f,
    -1.5707964f,
    39.0f,
    {-22.2f, 22.2f},
};

// A value outside 1 to 3 takes row 0, so -1 or 7 gives the usual fight and the index stays inside
// the table.
const em00c0::cStart& em00c0::StartOf(std::int32_t startMode)
{
    return fr::kStarts[startMode >= 1 && startMode <= 3 ? startMode : 0];
}

// Built on the first call and shared by every object of the class. The three name sets share their
// first two strings and differ only in the third.
const MotionNames& em00c0::Motions()
{
    static const MotionNames names("em00c0.dat", "em0200", "em00c0");
    return names;
}

const MotionNames& em00c0::Em0200Sequences()
{
    static const MotionNames names("em00c0.dat", "em0200", "em0200");
    return names;
}

// Its third string differs from the one in Motions only by the capital C, so the two must not be
// merged by eye.
const MotionNames& em00c0::CapitalSequences()
{
    static const MotionNames names("em00c0.dat", "em0200", "em00C0");
    return names;
}

em00c0::em00c0(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    FindMembers(*this, ObjMem::DmgWk, damage_);
    FindMembers(*this, ObjMem::ObjHit, push_);
    FindMembers(*this, ObjMem::AtHit, attacks_);
}

// The base version is called by its qualified name because an unqualified call would enter this
// override again without end. The parts then get the same values, so body and parts stay alike.
// The two methods below follow the same pattern.
void em00c0::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    parts.Fan().SetMeshFloatPair(a, b);
}

void em00c0::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    parts.Fan().SetSortKeyForced(v);
}

void em00c0::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    parts.Fan().SetFreeze(frames);
}

// There is no base call here: the body goes to the fan as an argument along with the flag.
void em00c0::DisableAll(int flag)
{
    parts.Fan().SetDisabled(*this, flag);
}

// Empties the part slots and then updates the stun marker with false, so the marker is not left on
// because stunTime was still running.
void em00c0::RetireParts()
{
    parts.Release();
    StunMarker::Update(*this, stunFx, false);
}

// Gives the part only while it is usable as a game object: an empty slot, a retired object or one
// without kFlagGameObj gives null. The flag test is what permits the static_cast below, so it has
// to stay ahead of it. Callers must expect null.
cGameObj* em00c0::PartIn(ePart slot)
{
    cObj* o = parts[slot].Get();
    if (o == nullptr || o->IsRetired() || (o->flags.load() & kFlagGameObj) == 0)
        return nullptr;
    return static_cast<cGameObj*>(o);
}

// em00c0::Init. In: the pack "em00c0.dat", startMode. Out: the set-up's
// hit points, scale, volumes and first action; 0 when the model or the
// motion layers do not load.
int em00c0::Init()
{
    // This check comes before the target list and the effect bank are touched, so a failed load
    // leaves no entry in either.
    if (FamilyBody::LoadModelAndLayers(*this, "em00c0", fr::kModel, fr::kTextures) == 0)
        return 0;
    UpdateMatrices();
    TargetManager::Add(this);
    flags.fetch_or(fr::kObjectFlags);
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fr::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, fr::kBankName, bank, bankSize);
    // A missing bank does not fail the load. The object goes on without its effects, and only the
    // first case is printed.
    if (EspManager::HasBank(kOwner) == 0 && !fr::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em00c0] %s is not registered: its effects do not show\n", fr::kBank);
    gaugeEnabled = 1;
    LoadSoundBank();
    // Its collision, its groups 1 to 3 off.
    bodyHit = CreateCollisionFromPack(0, -1, 1);
    // The object may have no collision, so a null result is passed over and Init goes on.
    if (bodyHit != nullptr)
        for (int group : {1, 2, 3})
            bodyHit->ClearAttrBitChain(group);

    // The actor's id overrides whatever set-up it was placed with. This must precede StartOf,
    // which picks the row from variant.
    if (objId == kActorId)
        variant = 3;
    const cStart& start = StartOf(variant);
    SetHp(start.hp, -1);
    currencyAmount = start.currency;
    const float placed = Scale().y;
    // The giant takes its row's 6.0 whatever the placement says. For the others a placed Y scale
    // of exactly 1, zero or less counts as not given: 1.0 becomes 0.6, while 2.0 stays 2.0. The
    // result is applied evenly to all three axes.
    const float s = start.giant ? start.scale : (placed == 1.0f || placed <= 0.0f ? start.scale : placed);
    Scale() = D3DXVECTOR4(s, s, s, 1.0f);
    giant = start.giant ? 1 : 0;
    reactEnabled = start.react ? 1 : 0;

    using fr::At;
    // Radii are multiplied by the final scale, so s must be settled first. Volume 1 has radius 11,
    // which gives 6.6 at scale 0.6 and 66 at 6.0. The bone offsets are passed as they stand.
    damageVolume(0).SetSphere(1, &hitOwner, 56, At(0.0f, 0.0f, -1.7f), 5.0f * s);
    damageVolume(1).SetSphere(1, &hitOwner, 1, At(0.0f, 0.0f, 0.0f), 11.0f * s);
    damageVolume(2).SetSphere(1, &hitOwner, 2, At(0.0f, 10.0f, -3.3f), 17.0f * s);
    damageVolume(3).SetSphere(1, &hitOwner, 58, At(0.0f, -13.0f, -2.0f), 17.0f * s);
    const D3DXVECTOR4 zero = At(0.0f, 0.0f, 0.0f);
    // Volumes 4 to 7 are capsules between two bones, two for each arm: 10 to 13 and 14 to 17, then
    // 35 to 38 and 39 to 42. The last bones, 17 and 42, are the ones CreateChildren attaches the
    // limbs to.
    damageVolume(4).SetCapsuleTwoBones(1, &hitOwner, 10, zero, 12.0f * s, 13, zero);
    damageVolume(5).SetCapsuleTwoBones(1, &hitOwner, 14, zero, 14.0f * s, 17, zero);
    damageVolume(6).SetCapsuleTwoBones(1, &hitOwner, 35, zero, 12.0f * s, 38, zero);
    damageVolume(7).SetCapsuleTwoBones(1, &hitOwner, 39, zero, 14.0f * s, 42, zero);
    for (int i = 0; i < kDamageVolumes; ++i)
        damageVolume(i).flags |= 2;
    // One push volume per row: the bone, the offset from it in Y and Z (X is 0 in every row) and
    // the radius before scaling. The bones and offsets of rows 0, 1, 2 and 5 match those of the
    // damage spheres above.
    struct cPush {
        int bone;
        float y, z, radius;
    };
    constexpr cPush kPush[kPushVolumes] = {{1, 0.0f, 0.0f, 11.0f},   {2, 10.0f, -3.3f, 17.0f}, {58, -13.0f, -2.0f, 17.0f},
                                           {17, 0.0f, 0.0f, 14.0f},  {42, 0.0f, 0.0f, 14.0f},  {56, 0.0f, -1.7f, 5.0f}};
    for (int i = 0; i < kPushVolumes; ++i) {
        pushVolume(i).SetUprightCapsule(At(0.0f, kPush[i].y, kPush[i].z), kPush[i].radius * s, 0.0f, kPush[i].bone,
                                        &hitOwner, 4, fr::kPushImmovable);
        pushVolume(i).weight = fr::kPushWeight;
    }

    defeated = 0;
    lockOnBone = subAimBone = fr::kBoneLock;
    lockOnOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    aimFloatA = fr::kTargetRadius;
    aimFloatC = fr::kCameraRadius;
    // Set before the first motion is played, since Play takes timeScale as its speed.
    timeScale = timeScaleHandle.SetChannel(2);
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetLightMask(8);
    contactTest = 1;
    enemyCandidate = 1;

    SetAction(kModeNormal, start.action, 0, 0);
    // A motion that is not found is skipped, and the action set above still stands.
    if (const MotFile m = Motions().NeedMotion(start.motion))
        motion.Play(m, 0.0f, 0.0f, timeScale, 0, 0);
    // The hidden set-up undoes the gauge switched on earlier in Init, so Update draws no health
    // gauge for it while the flag stays 0.
    if (start.hidden) {
        Deactivate();
        gaugeEnabled = 0;
    }
    if (start.effect118)
        EspManager::CallEffectOnObject(kOwner, fr::kEffectHidden, &timeScaleHandle, this,
                                       static_cast<int>(0x80000000u), this, 0);
    if (start.giant)
        OnMoveObjList::Add(this, 1, 1);
    motion.Update();

    damageSinceReaction = 0;
    finisherDone = 0;
    exitAllowed = 0;
    lastChoice = -1;
    EspManager::CallEffectOnObject(kOwner, fr::kEffectRise1, &timeScaleHandle, this, 1, this, 0);
    EspManager::CallEffectOnObject(kOwner, fr::kEffectRise2, &timeScaleHandle, this, 2, this, 0);
    EspManager::CallEffectOnObject(kOwner, fr::kEffectRise0, &timeScaleHandle, this, 0, this, 0);

    StartAuxMotions();
    mainPhase = cycle = missileCount = 0;
    noSeqAttackTime = 0.0f;
    timedStateEnable = 1;
    // No glow: the timed-state look leaves its meshes alone.
    highlightLock = 1;
    SetMeshFlag8(0);
    stunTime = 0.0f;
    // BeginFrame takes timeScale off this in each update, so the wait is 60 updates at scale 1 and
    // 120 at scale 0.5.
    chooseWait = 60.0f;
    fadeA = fadeB = 1.0f;
    HwDebugPrint("[em00c0] variant %d hp %d scale %.1f\n", static_cast<int>(variant), static_cast<int>(hp),
                 static_cast<double>(s));
    return 1;
}

// em00c0::CreateChildren: wp0203 on bone 1, the limbs on bones 17 and 42
// (their volumes sized by the body's scale), the turret on 56, the skin on
// 0. A part not made leaves its slot empty.
void em00c0::CreateChildren()
{
    // Init writes the final scale, so this must run after it. Earlier, the limbs would be sized by
    // the placed scale instead.
    const float s = Scale().y;
    // Creates one part, attaches it to the bone and only then fills the slot. Null comes back when
    // nothing was created or when the object is not a cEnemyPart, and the slot is then not
    // written.
    const auto make = [this](ePart slot, std::uint32_t id, int bone) -> cEnemyPart* {
        ObjSpawnInfo record;
        cObj* o = ObjManager::Create(id, &record, -1);
        auto* part = o != nullptr ? dynamic_cast<cEnemyPart*>(o) : nullptr;
        if (part == nullptr)
            return nullptr;
        part->link.Attach(this, bone);
        parts[slot].Set(o);
        return part;
    };
    ObjSpawnInfo weaponRecord;
    // The weapon does not go through make, because it is handled as a cHeldWeapon and not as a
    // cEnemyPart. Its slot is filled for whatever object was created, while attachment and placing
    // need the cast to succeed.
    if (cObj* w = ObjManager::Create(fr::kWeapon, &weaponRecord, -1)) {
        if (auto* weapon = dynamic_cast<cHeldWeapon*>(w)) {
            weapon->AttachTo(this, fr::kBoneWeapon);
            // A quarter turn about X, in radians.
            weapon->Angles().x = 1.5707964f;
            weapon->Position() = D3DXVECTOR4(0.0f, 60.0f, 0.0f, 1.0f);
            weapon->Scale() = D3DXVECTOR4(50.0f, 50.0f, 50.0f, 1.0f);
            weapon->followActivity = 1;
        }
        parts[kPartWeapon].Set(w);
    }
    // make has only checked for cEnemyPart, so this static_cast relies on the id producing an
    // em00c1. The same holds for the gun and skin ids below. A null result passes through the cast
    // unchanged and fails the test.
    if (auto* a = static_cast<em00c1*>(make(kPartArmA, em00c1::kIdA, fr::kBoneArmA))) {
        a->attached = 1;
        a->SetupVolumes(s);
    }
    if (auto* b = static_cast<em00c1*>(make(kPartArmB, em00c1::kIdB, fr::kBoneArmB))) {
        b->attached = 1;
        b->SetupVolumes(s);
    }
    if (auto* g = static_cast<em00c4*>(make(kPartFingerGun, em00c4::kId, fr::kBoneGun)))
        g->attached = 1;
    if (auto* k = static_cast<em00c5*>(make(kPartArmSkin, em00c5::kId, fr::kBoneSkin)))
        k->attached = 1;
    parts[kPartSpare].Clear();
    HwDebugPrint("[em00c0] parts %d\n", parts.CountLive());
}

// The parts and the stun marker go before the base release. The effect bank goes last, under the
// same owner Init registered it with.
void em00c0::Release()
{
    RetireParts();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// ---- the phases

void em00c0::Update()
{
    // Saved before RunAction, so that it holds the position from before this update's movement.
    previousPosition = Position();
    // Worked out ahead of everything else, since the motion speed, the timers in BeginFrame, the
    // auxiliary motions and the stun time all use this update's value.
    timeScale = FrameTimeScale(timeScaleHandle.SetChannel(2), SlowMotionManager::IsRunning() != 0);
    motion.SetSpeed(timeScale);
    playerDistSq = fr::kNoPlayerDistSq;
    if (gPlayer != nullptr) {
        // Squared distance on the ground plane: height is ignored and no root is taken. A player 3
        // units off in X and 4 in Z gives 25, so limits compared with it must be squared too.
        const float dx = gPlayer->Position().x - Position().x, dz = gPlayer->Position().z - Position().z;
        playerDistSq = dx * dx + dz * dz;
    }
    // The per-update flags are reset before RunAction, so whatever the action sets in them lasts
    // until the next Update. Swapping the two calls would wipe the action's values.
    BeginFrame();
    RunAction();
    StepAuxMotions();
    FireByFlags();
    UpdateStun();
    UpdateMatrices();
    if (gaugeEnabled != 0)
        UpdateHealthGauge(hp, maxHp, 2);
    ReportDefeat(0);
}

// Hit stop falls by a whole 1 per update, while the other timers fall by timeScale and so stretch
// in slow motion. A timer can end below zero, as 0.5 less 1 leaves -0.5, so test for greater than
// zero and not for equality.
void em00c0::BeginFrame()
{
    evadeLock = 0;
    inReaction = 0;
    applyVelocity = 1;
    if (hitStopTime > 0.0f)
        hitStopTime -= 1.0f;
    if (noSeqAttackTime > 0.0f)
        noSeqAttackTime -= timeScale;
    if (chooseWait > 0.0f)
        chooseWait -= timeScale;
    // Runs only while RideWord holds, and unlike the timers above it has no stop at zero.
    if (RideWord())
        specialWait -= timeScale;
    // The flag and the lock-on bone are restored at the start of each update, so a change made to
    // them elsewhere lasts no longer than the next BeginFrame.
    flags.fetch_or(fr::kFlagTargetable);
    lockOnBone = subAimBone = fr::kBoneLock;
}

void em00c0::StartAuxMotions()
{
    // The scene heap is preferred, and the default heap serves when there is none.
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    if (heap == nullptr)
        heap = Hw::GetDefaultHeap();
    const MotFile idle = Motions().FindMotion(kAuxMotion);
    for (int i = 0; i < 2; ++i) {
        // Both motions are bound even when the file is not found, because StepAuxMotions updates
        // both without a check. They play the same motion and differ only in the flag argument, 0
        // for the first and 2 for the second.
        auxMotion[i].Bind(this, heap);
        if (idle)
            auxMotion[i].Play(idle, 0.0f, 0.0f, 1.0f, i == 1 ? 2u : 0u, 0);
    }
}

void em00c0::StepAuxMotions()
{
    for (cMotion& m : auxMotion) {
        m.SetSpeed(timeScale);
        m.Update();
    }
}

void em00c0::UpdateStun()
{
    // Read before the time is reduced, so the marker still shows in the update that uses up the
    // last of it. With stunTime 1 and scale 1 it shows now and goes off in the next update. At
    // zero hit points it goes off at once, though the time keeps counting.
    const bool stunned = stunTime > 0.0f && hp > 0;
    if (stunTime > 0.0f)
        stunTime -= timeScale;
    StunMarker::UpdateAtBonePoint(*this, stunFx, stunned, fr::kBoneLock, D3DXVECTOR3(0.0f, 3.8f, 1.6f), 0.0f, 3.8f);
}

void em00c0::PostUpdate()
{
    // While objects are frozen the attack windows are neither reset nor rebuilt and the timed
    // state does not advance.
    if (fr::Frozen())
        return;
    // During an event the matrices are worked out again here, ahead of the steps below, so a pose
    // changed after Update is taken in.
    if (GameFlags::Get(fr::kAppWord) >= fr::kEventRuns || mode == kModeEvent)
        UpdateMatrices();
    SetAttackWindows();
    UpdateTimedState();
    UpdateArmMeshes();
}

void em00c0::UpdateArmMeshes()
{
    // These four meshes are shown again on each pass that is not frozen, so hiding one elsewhere
    // does not last.
    for (int mesh : {0, 1, 2, 8})
        ShowMesh(mesh);
}

int em00c0::SetAttackWindows()
{
    // All windows are cleared first, so one from the previous frame cannot linger. While
    // noSeqAttackTime runs, the method stops after this and no window attack is left set.
    for (int i = 0; i < kWindowAttacks; ++i)
        windowAttack(i).Reset();
    if (noSeqAttackTime > 0.0f)
        return 0;
    const cSeqAttackFrame frame{fr::kWindowFilter, fr::kWindowExtra, -1, timedStateActive != 0, false};
    const int n = BuildSeqAttackVolumes(*this, seqWindows, kWindowAttacks, fr::kWindowKinds, frame,
                                        [this](int i) -> cAtHit& { return windowAttack(i); });
    for (int i = 0; i < n; ++i) {
        const int kind = seqWindows[i].kind;
        // Decides whether the window keeps its attack value. Kinds 1 and 10 never do, kind 2 does
        // only on the giant, and the rest do. Variant 1 loses the value for every kind. So kind 2
        // is zeroed in the usual fight and kept at set-up 2. Only the value is cleared: the window
        // stays set and is still counted in the result.
        const bool extra = kind != 1 && kind != 10 && (kind != 2 || giant != 0);
        if (!extra || variant == 1)
            windowAttack(i).attackValue = 0.0f;
    }
    return n;
}

void em00c0::UpdateTimedState()
{
    // The giant flag keeps this true for that whole set-up, so the giant is always told to stop,
    // whatever its gauge holds.
    const bool stop = hp < 1 || GameFlags::Test(fr::kAppWord, 0xC0000000u) || giant != 0;
    StepGaugedTimedState(stop, fr::kAccessoryGauge, fr::kGaugeToBegin, fr::kTimedFrames, fr::kTimedCue,
                         static_cast<int>(kOwner));
}

// em00c0::UpdateFade: the colour on itself and the parts; each arm side's
// fade falls while the camera's eye is near its bone.
void em00c0::UpdateFade()
{
    // With no player neither the colours nor the fades change.
    if (gPlayer == nullptr)
        return;
    // An event forces full alpha, and the stored value itself is overwritten, not just the colour
    // passed on.
    if (GameFlags::Test(fr::kAppWord, fr::kEventRuns))
        alpha = 1.0f;
    SetColor(brightness * 3.0f, brightness * 3.0f, brightness * 3.0f, alpha);
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    // The near distance grows with the body, and it is squared to match the sum below. At scale
    // 0.6 it is 10.2 units, or 104.04 squared; at 6.0 it is 102 units.
    const float nearSq = fr::kFadeNear * Scale().y * fr::kFadeNear * Scale().y;
    const auto side = [&](float& fade, int bone) {
        bool near = false;
        // Without the bone or a camera the side counts as not near, so its fade climbs back
        // towards 1.
        if (const cModelNode* b = GetBone(bone); b != nullptr && camera != nullptr) {
            const D3DXVECTOR4 eye = camera->View().GetEye();
            // The bone's point (0, -5, -1).
            const float px = b->world._41 - 5.0f * b->world._21 - b->world._31;
            const float py = b->world._42 - 5.0f * b->world._22 - b->world._32;
            const float pz = b->world._43 - 5.0f * b->world._23 - b->world._33;
            const float dx = eye.x - px, dy = eye.y - py, dz = eye.z - pz;
            near = dx * dx + dy * dy + dz * dz < nearSq;
        }
        // A step of 0.1 per call, not scaled by time, so going from 1.0 to the floor of 0.3 takes
        // about seven calls. The floor keeps a near arm partly visible.
        fade = std::clamp(fade + (near ? -0.1f : 0.1f), 0.3f, 1.0f);
    };
    side(fadeA, fr::kBoneArmA);
    side(fadeB, fr::kBoneArmB);
    const float b = brightness * 3.0f;
    // These three follow the body's alpha alone. The two arms below multiply it by their own fade,
    // so alpha 0.5 with fade 0.3 gives 0.15.
    for (ePart slot : {kPartFingerGun, kPartArmSkin, kPartWeapon})
        if (cGameObj* o = PartIn(slot))
            o->SetColor(b, b, b, alpha);
    if (cGameObj* a = PartIn(kPartArmA))
        a->SetColor(b, b, b, alpha * fadeA);
    if (cGameObj* c = PartIn(kPartArmB))
        c->SetColor(b, b, b, alpha * fadeB);
}

bool em00c0::RideWord() const
{
    // The cast gives null both for no player and for a player of another class, and either one
    // means false.
    auto* player = dynamic_cast<pl0000*>(gPlayer);
    return player != nullptr && player->turretActive != 0;
}

// ---- the arena room's calls

namespace {

// The boss the call is for; a stand-in of another class keeps the call in
// the tower's words.
em00c0* Boss(cGameObj* boss, int call, const char* what)
{
    // Null comes back for a boss that is not an em00c0, so each caller acts only on a non-null
    // result. The call number, 1 to 5, is used only in the note for such an object.
    em00c0* e = AsEm00c0(boss);
    if (e == nullptr)
        LabTowerWords::NoteCall(boss, call, what);
    else
        HwDebugPrint("[em00c0] %s\n", what);
    return e;
}

// Starts the same three effects as Init, with the same numbers: 59 with 1, 60 with 2 and 120 with
// 0.
void RiseEffects(em00c0& e)
{
    EspManager::CallEffectOnObject(em00c0::kOwner, fr::kEffectRise1, &e.timeScaleHandle, &e, 1, &e, 0);
    EspManager::CallEffectOnObject(em00c0::kOwner, fr::kEffectRise2, &e.timeScaleHandle, &e, 2, &e, 0);
    EspManager::CallEffectOnObject(em00c0::kOwner, fr::kEffectRise0, &e.timeScaleHandle, &e, 0, &e, 0);
}

} // namespace

void em00c0::StartEntrance(cGameObj* boss)
{
    if (em00c0* e = Boss(boss, 1, "em00c0 entrance")) {
        RiseEffects(*e);
        e->SetAction(kModeNormal, em00c0Actions::kActEntrance, 0, 0);
    }
}

// Only raises the flag, which Init clears; no action is changed here.
void em00c0::AllowExit(cGameObj* boss)
{
    if (em00c0* e = Boss(boss, 2, "em00c0 exit allowed"))
        e->exitAllowed = 1;
}

void em00c0::StartRise(cGameObj* boss)
{
    if (em00c0* e = Boss(boss, 3, "em00c0 rise"))
        e->SetAction(kModeNormal, em00c0Actions::kActRise, 0, 0);
}

// Sets the same action as StartRise, but with 4 in place of 0 as the third argument.
void em00c0::StartRiseEnd(cGameObj* boss)
{
    if (em00c0* e = Boss(boss, 4, "em00c0 rise end"))
        e->SetAction(kModeNormal, em00c0Actions::kActRise, 4, 0);
}

void em00c0::StartOpening(cGameObj* boss)
{
    if (em00c0* e = Boss(boss, 5, "em00c0 opening")) {
        RiseEffects(*e);
        // Replaces the amount Init took from the set-up row, so the usual fight goes from 1000 to
        // 1500.
        e->currencyAmount = 1500;
        e->SetAction(kModeNormal, em00c0Actions::kActOpening, 0, 0);
    }
}

// Does not go through Boss, so nothing is noted or printed for another class. A retired object is
// left alone, and the object's own parameter is passed on to the action.
void em00c0::EnterFinisher(cGameObj* boss)
{
    if (em00c0* e = AsEm00c0(boss); e != nullptr && !e->IsRetired())
        e->SetAction(kModeNormal, em00c0Actions::kActFinisherEnd, 0, e->parameter);
}

em00c0* AsEm00c0(cObj* object)
{
    // Accepts both the fight's id and the cut-scene actor's id. The id is compared first and the
    // cast then confirms the class, so an object with a matching id but another class gives null,
    // as does a null pointer.
    return object != nullptr && (object->objId == em00c0::kId || object->objId == em00c0::kActorId)
               ? dynamic_cast<em00c0*>(object)
               : nullptr;
}
