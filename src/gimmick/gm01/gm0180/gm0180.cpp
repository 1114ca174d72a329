// gm0180's frame: the load, the six carried objects, the hit intake and its
// reactions, the window attacks, the timed state, the cloths and the
// operations the rooms and the camera call.

#include "gimmick/gm01/gm0180/gm0180.h"
#include "gimmick/base/SeqAttackCopies.h"
#include "gimmick/gm01/gm0180/gm0182.h"
#include "gimmick/gm01/gm015c.h"
#include "gimmick/base/GimmickEventPalettes.h"

#include "obj/FamilyBody.h"
#include "obj/HitSoundTable.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/ChildFanOut.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/HeldCharacterOrders.h"
#include "obj/HitShapeBuild.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "ui/ObjectIdData.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace gm0180Frame {

constexpr char kModel[] = "gm0180.dat\\gm0180.wmb";
constexpr char kTextures[] = "gm0180.dat\\gm0180.wtb";
constexpr char kBankFile[] = "gm0180.dat\\gm0180.eff";
constexpr char kBankName[] = "gm0180";
constexpr const char* kClothFiles[gm0180::kCloths] = {"gm0180.dat\\em0100_0_0.clp", "gm0180.dat\\em0100_0_1.clp",
                                                      "gm0180.dat\\em0100_0_2.clp"};
constexpr float kPi = 3.1415927f;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr int kAppWord = 2;
constexpr std::uint32_t kEventOrScript = 0xC0000000u;
constexpr std::uint32_t kObjectFlags = 0x20;
// Radii and lengths follow the body's scale.
constexpr std::uint32_t kVolumeFlag = cDmgWk::kFlagScaled;
// The damage volumes refuse these attack types; 401 is also the type this body's own kind-1
// windows carry.
constexpr int kRejectTypes[] = {404, 401};
constexpr int kBoneHead = 42, kBoneBody = 1, kBoneWeapon = 43;
constexpr int kArmEffect = 71;
constexpr std::int32_t kLeftArmRideCommand = 28, kRightArmRideCommand = 30;
constexpr std::uint32_t kLeftArmRideMeshWord = 0x8000000u;
constexpr std::uint32_t kTargetableFlag = 0x8;
constexpr int kPaletteMeshes = 6;
constexpr int kPaletteEvents[] = {24, 66, 67};
constexpr int kHoverMotion = 0x021, kRideMotion = 0x700;
constexpr float kBodyScale = 2.5f;
const D3DXVECTOR4 kRidePlace(-131.1288f, -61.8652f, -397.1435f, 1.0f);
constexpr float kRideYaw = 4.712389f;
constexpr std::uint32_t kGaugeLayoutId = 0x20100;
constexpr int kTimedCue = 130;
constexpr std::uint32_t kTimedOwner = 0x20100;
constexpr std::uint32_t kTimedFrames = 600;
constexpr float kTimedGauge = 1000.0f, kAccessoryGauge = 99999.0f;
constexpr int kTypeA = 331, kTypeAKind1 = 401, kTypeB = 267;
// The part of the remaining gap KeepDistance closes per frame at time scale 1.
constexpr float kKeepShare = 0.02f;
constexpr int kHitEffectLight = 0, kHitEffectOther = 6;

// The hit voices by attack type; slow motion swaps 15, 17 and 22 for 29
// and 20 for 30.
constexpr HitSoundSpan kVoices[] = {
    {0, 2, 18},     {4, 4, 18},     {3, 3, 24},     {5, 7, 19},     {18, 18, 17},   {20, 20, 17},
    {33, 33, 17},   {12, 13, 22},   {16, 17, 22},   {19, 19, 22},   {21, 21, 22},   {23, 25, 22},
    {28, 30, 22},   {34, 34, 22},   {36, 46, 22},   {191, 191, 22}, {262, 263, 22}, {268, 268, 22},
    {273, 276, 22}, {47, 112, 20},  {123, 123, 20}, {229, 230, 20}, {232, 235, 20}, {237, 237, 20},
    {113, 114, 21}, {264, 265, -1},
};
// Used for a type outside the spans, such as 8. An entry of -1 in the table is different: it means
// silence.
constexpr int kOtherVoice = 15;

// These two let a message print once per run of the program, however many bodies are created:
// exchange returns the old value, so only the first caller sees false.
std::atomic<bool> gBankReported{false};
std::atomic<bool> gZeroScaleReported{false};

bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

} // namespace gm0180Frame

namespace fr = gm0180Frame;

const MotionNames& gm0180::Motions()
{
    // Built on the first call and then shared by all bodies.
    static const MotionNames names("gm0180.dat", "em0100", "em0100");
    return names;
}

namespace {

// The six objects the forwarding operations reach.
ChildFanOut<gm0180::kParts> Carried(cPartSlots<gm0180::kParts>& parts)
{
    return parts.Fan();
}

cGameObj* Live(const cObjRef& ref)
{
    cObj* o = ref.Get();
    // The flag is tested before the cast because a reference can hold an object that is not a
    // cGameObj. A retired object counts as gone even while the reference still finds it.
    return o != nullptr && !o->IsRetired() && (o->flags.load() & cObj::kFlagGameObj) != 0 ? static_cast<cGameObj*>(o)
                                                                                          : nullptr;
}

} // namespace

cGameObj* gm0180::PartAt(ePart slot) const
{
    return Live(const_cast<cPartSlots<kParts>&>(parts)[slot]);
}

gm0182* gm0180::Arm(int side) const
{
    // Any side other than 1 means the left arm. An empty slot or an object of another class gives
    // null, so callers must test the result.
    return dynamic_cast<gm0182*>(PartAt(side == 1 ? kPartRightArm : kPartLeftArm));
}

cGameObj* gm0180::RidePartner() const { return Live(partner); }
cGameObj* gm0180::HeldCharacter() const { return Live(heldCharacter); }

void gm0180::SetMeshFloatPair(float a, float b)
{
    // The body's own setter runs first and the carried objects then get the same values;
    // SetSortKeyForced works the same way.
    cModel::SetMeshFloatPair(a, b);
    Carried(parts).SetMeshFloatPair(a, b);
}

void gm0180::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    Carried(parts).SetSortKeyForced(v);
}

// The ride partner is not a child: its freeze goes through its queue.
void gm0180::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    Carried(parts).SetFreeze(frames);
    if (cGameObj* p = RidePartner())
        ObjCommandQueue::Push(p, gm015c::kCommandFreeze, PlayerCommandFloat(frames));
}

void gm0180::SetDisabledAll(int flag)
{
    Carried(parts).SetDisabled(*this, flag);
}

void gm0180::ReleaseParts()
{
    parts.Release();
}

int gm0180::Init()
{
    if (FamilyBody::LoadModelOnly(*this, "gm0180", fr::kModel, fr::kTextures) == 0)
        return 0;
    cObjectIdData gaugeLayout;
    RequestObjectIdData(&gaugeLayout, fr::kGaugeLayoutId);
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fr::kBankFile, &bankSize);
    EspManager::RegisterBank(kBank, fr::kBankName, bank, bankSize);
    // A missing bank does not fail Init: the body works on without its effects.
    if (EspManager::HasBank(kBank) == 0 && !fr::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[gm0180] %s is not registered: its effects do not show\n", fr::kBankFile);
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);

    clothLoaded = 0;
    for (int i = 0; i < kCloths; ++i) {
        cCloth* c = Cloth(i);
        std::uint32_t size = 0;
        const void* clp = FindFile(fr::kClothFiles[i], &size);
        // A cloth without its member or file is skipped and leaves its bit clear, and UpdateCloth
        // then does not simulate it.
        if (c == nullptr || clp == nullptr)
            continue;
        // One bit per cloth: cloths 0 and 2 loaded give 5.
        if (c->LoadClp(clp, size, this, this, 0.5f) != 0)
            clothLoaded |= 1 << i;
        if (i == 2)
            c->LoadClh(clp, size, this);
    }

    const auto at = [](float x, float y, float z) { return D3DXVECTOR4(x, y, z, 1.0f); };
    const D3DXVECTOR4 zero = at(0.0f, 0.0f, 0.0f), joint = at(0.0f, -0.2f, -0.8f), tip = at(0.0f, 0.0f, 0.6f);
    if (cDmgWk* v = DamageVolume(0))
        v->SetSphere(0, &hitOwner, 1, at(0.0f, 0.0f, -1.0f), 5.7f);
    struct cArmCapsule {
        int boneA;
        D3DXVECTOR4 a;
        int boneB;
        D3DXVECTOR4 b;
    } arms[4] = {{2, zero, 3, joint}, {3, joint, 4, tip}, {15, zero, 16, joint}, {16, joint, 17, tip}};
    // Volumes 1 to 4 cover the two limbs, two capsules each: bones 2-3 and 3-4, then 15-16 and
    // 16-17.
    for (int i = 0; i < 4; ++i)
        if (cDmgWk* v = DamageVolume(1 + i))
            v->SetCapsuleTwoBones(0, &hitOwner, arms[i].boneA, arms[i].a, 1.8f, arms[i].boneB, arms[i].b);
    constexpr float kTailRadii[9] = {2.7f, 2.55f, 2.4f, 2.25f, 2.1f, 1.95f, 1.8f, 1.65f, 1.5f};
    // Volumes 5 to 13 run down a chain of bones, each capsule ending where the next begins: volume
    // 5 spans bones 28 and 29 with radius 2.7, volume 13 spans 36 and 37 with 1.5.
    for (int i = 0; i < 9; ++i)
        if (cDmgWk* v = DamageVolume(5 + i))
            v->SetCapsuleTwoBones(0, &hitOwner, 28 + i, zero, kTailRadii[i], 29 + i, zero);
    for (int i = 0; i < kDamageVolumes; ++i)
        if (cDmgWk* v = DamageVolume(i)) {
            // With this flag the sizes above are multiplied by the body's scale of 2.5, so the 5.7
            // sphere becomes 14.25.
            v->flags |= fr::kVolumeFlag;
            for (int t : fr::kRejectTypes)
                v->AddRejectType(t);
        }

    SetMeshFlag2(1);
    TargetManager::Add(this);
    flags.fetch_or(fr::kObjectFlags);
    aimFloatA = 999999.9f;
    aimFloatB = 1.5f;
    aimFloatC = 5.0f;
    SetHp(kMaxHp, kMaxHp);
    // Written after SetHp so that the maximum stays kMaxHp while the fight begins at kStartHp.
    hp = kStartHp;
    damageFloor = 0;
    staggerThreshold = kStaggerThreshold;
    accumulatedDamage = 0;
    hitBearing = hitRelative = hitRelativeAbs = 0.0f;
    hitType = 0;
    heldCharacter.Clear();
    rideAttackTimer = 0.0f;

    // Decided here because CreateChildren also reads it, to choose the arms' commands and effects.
    rideMode = spawnWordA == 1 ? 1 : 0;
    if (rideMode != 0) {
        // One step right after the start puts the motion's pose on the bones before the matrices
        // are built at the end of Init.
        if (PlayBody(fr::kRideMotion, 0.0f) != 0)
            motion.Update();
        StartAction(kActRideRest);
        Position() = fr::kRidePlace;
        Angles() = D3DXVECTOR4(0.0f, fr::kRideYaw, 0.0f, Angles().w);
        // OnHit does not let hp fall below this floor; in hover mode the floor stays 0.
        damageFloor = kRideFloor;
    } else {
        if (PlayBody(fr::kHoverMotion, 0.0f) != 0)
            motion.Update();
        StartAction(kActHover);
    }
    Scale() = D3DXVECTOR4(fr::kBodyScale, fr::kBodyScale, fr::kBodyScale, 1.0f);
    SetDrawLayer(8);
    SetSortKey(8);
    SetBatchValue(1);
    SetCenterBone(0);
    SetMeshFlag8(0);
    clothPauseRequest = clothPaused = 0;
    timedStateEnable = 1;
    // Built again because the place, angles and scale were set after the first build.
    UpdateMatrices();
    return 1;
}

void gm0180::CreateChildren()
{
    // Returns null when the object could not be made and then leaves the slot empty, so each use
    // of the result is tested.
    const auto make = [this](ePart slot, std::uint32_t id, int bone) -> cGameObj* {
        cGameObj* part = MakePartOnBone(*this, id, bone);
        if (part != nullptr)
            parts[slot].Set(part);
        return part;
    };
    make(kPartHead, kHeadId, fr::kBoneHead);
    if (cGameObj* left = make(kPartLeftArm, kLeftArmId, fr::kBoneBody)) {
        if (rideMode != 0) {
            // The arm gets its orders through its command queue, not by direct calls.
            ObjCommandQueue::Push(left, gm0180Part::kCommandMotion, fr::kLeftArmRideCommand);
            ObjCommandQueue::Push(left, gm0180Part::kCommandMeshWord, static_cast<std::int32_t>(fr::kLeftArmRideMeshWord));
            EspManager::CallEffectOnObjectSub(kBank, fr::kArmEffect, 2, &timeScaleHandle, left, -1, nullptr, 0);
        }
    }
    if (cGameObj* right = make(kPartRightArm, kRightArmId, fr::kBoneBody)) {
        if (rideMode != 0) {
            ObjCommandQueue::Push(right, gm0180Part::kCommandMotion, fr::kRightArmRideCommand);
            // In ride mode the right arm cannot be targeted, while the left one keeps its flag.
            right->flags.fetch_and(~fr::kTargetableFlag);
            EspManager::CallEffectOnObjectSub(kBank, fr::kArmEffect, 3, &timeScaleHandle, right, -1, nullptr, 0);
        }
    }
    make(kPartTail, kTailId, fr::kBoneBody);
    make(kPartEm0105, kEm0105Id, fr::kBoneBody);
    if (cObj* w = ObjManager::Create(kWeaponId, nullptr, -1)) {
        if (auto* weapon = dynamic_cast<cHeldWeapon*>(w)) {
            weapon->AttachTo(this, fr::kBoneWeapon);
            weapon->Angles().y = fr::kPi * 0.5f;
            weapon->Scale() = D3DXVECTOR4(20.0f, 20.0f, 20.0f, 1.0f);
            weapon->followActivity = 1;
        }
        // The slot takes the object even if it is not a cHeldWeapon; in that case just the
        // attaching, turning and scaling are skipped.
        parts[kPartWeapon].Set(w);
    }
    HwDebugPrint("[gm0180] %s mode, parts %d\n", rideMode != 0 ? "ride" : "hover", parts.CountLive());
}

void gm0180::Release()
{
    // The carried objects go first and the bank last, since the arms' effects are started from
    // that bank.
    ReleaseParts();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kBank, 0);
}

int gm0180::PlayBody(int number, float blend, std::uint32_t playFlags, float start)
{
    const MotFile m = Motions().NeedMotion(number);
    // A number without a motion leaves the playing motion and playedBody untouched, and the caller
    // learns it from the 0.
    if (!m)
        return 0;
    playedBody = number;
    std::uint32_t size = 0;
    const void* seq = Motions().FindSequence(number, 8, &size);
    // A motion with a sequence is played together with it; one without is played alone, with the
    // same blend, start and flags.
    if (seq != nullptr)
        motion.PlaySeq(m, seq, size, blend, start, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, start, timeScale, playFlags, 0);
    return 1;
}

// ---- the phases

void gm0180::Update()
{
    // A frozen scene stops everything below, so the timers, the per-frame flags and the camera
    // record keep their last values.
    if (fr::Frozen())
        return;
    // Taken before the action runs, so it holds the place the body had before this update moved
    // it.
    previousPosition = Position();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    motion.SetSpeed(timeScale);
    if (TestStateBits(1) != 0)
        Deactivate();
    else
        Activate();
    if (IsActive() == 0) {
        // An inactive body still refreshes the record, so the camera does not go on reading an arm
        // or partner that has gone.
        WriteCameraRecord();
        return;
    }
    if (heldCharacter.Get() != nullptr && HeldCharacter() == nullptr)
        heldCharacter.Clear();
    // Hit stop falls by one per update whatever the time scale; the ride attack timer below runs
    // on scaled time.
    if (hitStopLength > 0.0f)
        hitStopLength = std::max(0.0f, hitStopLength - 1.0f);
    if (rideAttackTimer > 0.0f)
        rideAttackTimer -= timeScale;
    // Cleared before Dispatch so that a flag is up only if this frame's action raises it. OnHit
    // reads the arm holds in the next PreUpdate, so they must outlive this call.
    leftArmHold = rightArmHold = bothArmHold = 0;
    cameraCueA = cameraCueB = 0;
    grabShown = grabReleased = armAttackRunning = 0;
    damageFree[1] = 1;
    Dispatch();
    // An hp of 0 or 1 left by OnHit is 2 again before the gauge and the defeat report see it.
    if (hp < 2)
        hp = 2;
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
    WriteCameraRecord();
}

void gm0180::Dispatch()
{
    ObjActionTable<gm0180, kActionCount>::Run(*this, kChecks, kActions, [](gm0180& g) {
        ObjLogFirstEntry("gm0180", g.enteredActions, static_cast<int>(g.serial), g.action);
    });
}

void gm0180::PostUpdate()
{
    if (IsActive() == 0)
        return;
    // The order matters: the attachment places the body, the matrices follow it, and the attack
    // windows further down are built once the bones are final.
    UpdateAttach();
    UpdateMatrices();
    // The arms' and the tail's bones onto the body: they finished them in
    // their Update (category 10 after the body's 3 in each phase).
    if (parts.CopyBonesBack(*this) > 0)
        UpdateBoneMatrices();
    expression.Update();
    UpdateAttackHits();
    UpdateTimedState();
}

// The partner gone is dropped before the hits are read.
void gm0180::PreUpdate()
{
    if (partner.Get() != nullptr && RidePartner() == nullptr)
        partner.Clear();
    // Without hp no hit is read, from the body or from the arms.
    if (hp <= 0)
        return;
    // One hit is handled per frame: the first volume that has one ends the search, and later
    // volumes and the arms are not asked this time.
    for (int i = 0; i < kDamageVolumes; ++i) {
        cDmgWk* v = DamageVolume(i);
        if (v == nullptr || (v->hit == 0 && v->IsHit() == 0))
            continue;
        v->hit = 0;
        OnHit(HitFromVolume(*v), i, false);
        return;
    }
    // The arms come after the body's own volumes, left before right. Which arm it was matters to
    // OnHit in ride mode, where the left one can flinch.
    for (int side = 0; side < 2; ++side)
        if (gm0182* arm = Arm(side))
            if (cDmgWk* v = arm->GetHitVolume()) {
                v->hit = 0;
                OnHit(HitFromVolume(*v), -1, side == 0);
                return;
            }
}

int gm0180::HitVoiceEntry(int type, bool slowMotion)
{
    // Type 17 gives 22, or 29 in slow motion; type 60 gives 20, or 30; type 6 gives 19 in both.
    const int entry = HitSoundTable::EntryOf(fr::kVoices, type, fr::kOtherVoice);
    if (!slowMotion)
        return entry;
    if (entry == 15 || entry == 17 || entry == 22)
        return 29;
    return entry == 20 ? 30 : entry;
}

void gm0180::PlayHitVoice(int type, const D3DXVECTOR4& position)
{
    const int entry = HitVoiceEntry(type, SlowMotionManager::IsRunning() != 0);
    // Types 264 and 265 have entry -1 and make no sound.
    if (entry >= 0)
        PlaySeAtPos(position, entry, static_cast<int>(kBank), 1, 0);
}

int gm0180::OnHit(const HitInfo& hit, int volume, bool leftArm)
{
    static_cast<void>(volume);
    D3DXMATRIX toBody;
    D3DXMATRIX root = RotationMatrix();
    root._41 = Position().x, root._42 = Position().y, root._43 = Position().z;
    // The point straight ahead, kept when the matrix cannot be inverted, so the bearing still has
    // a defined value.
    D3DXVECTOR4 local(0.0f, 0.0f, 1.0f, 1.0f);
    if (D3DXMatrixInverse(&toBody, nullptr, &root) != nullptr)
        D3DXVec4Transform(&local, &hit.contact, &toBody);
    // The half turn makes 0 mean a contact directly behind: there atan2 gives pi, and pi plus pi
    // wraps to 0. A contact straight ahead ends at half a turn.
    hitBearing = WrapAngle(std::atan2(local.x, local.z) + fr::kPi);
    hitRelative = WrapAngle(hitBearing - Angles().y);
    hitRelativeAbs = std::fabs(hitRelative);
    hitType = hit.type;
    if (hit.attacker != nullptr)
        lastAttackerId = static_cast<std::int32_t>(hit.attacker->objId);
    // Its own attack ends here: the bearing, type and attacker id are recorded, but there is no
    // damage, sound or reaction.
    if (hit.attacker == this)
        return 0;

    NotifyPlayerHit(hit.type, hit.attacker, hit.damage);
    AddStunDamage(hit.type);
    AddGaugeForHit(hit.type, hit.attacker, 1.0f);
    ApplyDamage(hit.damage, 0, 0);
    // The floor must come after the damage. With floor 0, hp 30 and a hit of 50, hp ends at 0, or
    // at 1 for the four types below.
    hp = std::max(hp, damageFloor);
    // Counts the full damage, including what the floor kept off hp, so staggers still build up
    // when hp can fall no further.
    accumulatedDamage += hit.damage;
    if (hit.type == 18 || hit.type == 66 || hit.type == 67 || hit.type == 264)
        hp = std::max(hp, 1);

    PlayHitVoice(hit.type, hit.contact);
    // Only the player's own hits stop the body. The length goes through SetFreeze, so the carried
    // objects and the ride partner stop with it.
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, true, false);
    // Types 27 and 277 get just the general effect above. The others add one from this body's
    // bank: effect 0 for types 0 to 4, effect 6 for the rest.
    if (hit.type != 27 && hit.type != 277)
        ::SpawnHitEffect(*this, static_cast<int>(kBank),
                         hit.type >= 0 && hit.type <= 4 ? fr::kHitEffectLight : fr::kHitEffectOther, hit.contact,
                         hit.direction, 4, 0.0f);

    const bool stagger = accumulatedDamage >= staggerThreshold;
    // A retreating body still takes damage, sound and effects, but no new action is started over
    // the retreat.
    if (retreat != 0)
        return 1;
    if (rideMode != 0) {
        if (rideStarted != 0) {
            // The finish outranks the flinch, so a hit that reaches the finishing hp does not also
            // move the arm.
            if (hp <= kRideFinishHp) {
                StartAction(kActRideFinish);
            } else if (leftArm && stagger) {
                if (gm0182* arm = Arm(0))
                    ObjCommandQueue::Push(arm, gm0180Part::kCommandFlinch, gRandom.RangeInt(0, 100) >= 50 ? 0 : 1);
                // The next flinch needs the whole threshold again, and the count restarts even
                // when no arm was there to take the command.
                accumulatedDamage = 0;
            }
        } else if (hp < kReactHp) {
            StartAction(kActRidePhase);
        }
        return 1;
    }
    // An arm hold is broken by enough damage, and low hp does not interrupt it: the retreat needs
    // all three holds down. A hit that brings hp under kReactHp during a hold leaves the retreat
    // to a later hit.
    if (bothArmHold != 0 && stagger)
        StartAction(kActBothStagger);
    else if (leftArmHold != 0 && stagger)
        StartAction(kActLeftStagger);
    else if (rightArmHold != 0 && stagger)
        StartAction(kActRightStagger);
    else if (leftArmHold == 0 && rightArmHold == 0 && bothArmHold == 0 && hp < kReactHp)
        StartAction(kActRetreat);
    return 1;
}

int gm0180::UpdateAttackHits()
{
    // The members looked up once a frame.
    cAtHit* a[kAttackVolumes];
    cAtHit* b[kAttackVolumes];
    for (int i = 0; i < kAttackVolumes; ++i) {
        a[i] = AttackA(i);
        b[i] = AttackB(i);
        // Reset every frame, before the early return too, so a copy from a window that has closed
        // does not go on hitting.
        if (b[i] != nullptr)
            b[i]->Reset();
    }
    // The row index is the window's kind: kind 0 attacks with type 331, kind 1 with 401.
    static constexpr AttackKindRow kRows[] = {{fr::kTypeA, false}, {fr::kTypeAKind1, false}};
    static constexpr AttackTypeTable kKinds{kRows};
    const cSeqAttackFrame frame{0, 0.0f, -1, false, false};
    if (a[0] == nullptr)
        return 0;
    const int n =
        BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, kKinds, frame, [&a](int i) -> cAtHit& { return *a[i]; });
    // Window, first volume and copy share one index. Windows of kind 1 get no copy; the others are
    // repeated in the second set with type 267.
    for (int i = 0; i < n; ++i)
        if (seqWindows[i].kind != 1)
            CopySeqAttackVolume(*this, *a[i], b[i], seqWindows[i], 1, fr::kTypeB, 1.0f, 0.0f);
    return n;
}

void gm0180::UpdateTimedState()
{
    // The stop is passed on instead of returning here, so the timed state is stepped in either
    // case.
    const bool stop = hp < 1 || GameFlags::Test(fr::kAppWord, fr::kEventOrScript);
    StepGaugedTimedState(stop, fr::kAccessoryGauge, fr::kTimedGauge, fr::kTimedFrames, fr::kTimedCue,
                         static_cast<int>(fr::kTimedOwner));
}

void gm0180::UpdateCloth()
{
    if (fr::Frozen() || clothLoaded == 0)
        return;
    // Only cloth 0 can be paused; the others are simulated whenever they are loaded.
    if (cCloth* a = Cloth(0)) {
        if (clothPauseRequest != 0) {
            clothPaused = 1;
        } else {
            // The first frame after a pause asks for a reset before simulating, so the cloth does
            // not swing from the place where it was stopped.
            if (clothPaused != 0)
                a->resetRequest = 1;
            clothPaused = 0;
            if ((clothLoaded & 1) != 0)
                a->Simulate(timeScale);
        }
    }
    // A request lasts one call, so whoever wants the cloth held must raise it every frame. The
    // early return above keeps a request for later.
    clothPauseRequest = 0;
    for (int i = 1; i < kCloths; ++i)
        if (cCloth* c = Cloth(i); c != nullptr && (clothLoaded & (1 << i)) != 0)
            c->Simulate(timeScale);
}

void gm0180::OnEventBegin(int mode)
{
    BuildEventPalettes(*this, fr::kPaletteMeshes, fr::kPaletteEvents, mode);
}

void gm0180::OnEventEnd(int)
{
    // Must name the same mesh count as OnEventBegin, or some palettes would stay behind.
    ReleaseEventPalettes(*this, fr::kPaletteMeshes);
}

// ---- the rooms' operations

cGameObj* gm0180::SetRidePartner(cGameObj* p)
{
    partner.Set(p);
    // A partner of another class, or null, is stored in the same way but has no plate to hide.
    if (auto* platform = dynamic_cast<gm015c*>(p))
        platform->HideTopPlate();
    return p;
}

void gm0180::StartGrab(cGameObj* character)
{
    // Stored before the action starts, so the action finds its character from its first step.
    heldCharacter.Set(character);
    StartAction(kActRoomGrab);
}

cGameObj* gm0180::GetShownCharacter() const
{
    // grabShown is cleared in each running Update, so this gives null unless the action raised it
    // again in that frame.
    return grabShown != 0 ? HeldCharacter() : nullptr;
}

int gm0180::FindHeldCharacter()
{
    cObj* found = ObjManager::FindActiveById(kHeldCharacterId);
    // Also written when nothing was found, so an older reference does not survive a failed search.
    heldCharacter.Set(found);
    return found != nullptr ? 1 : 0;
}

// The character is told to hang on bone 8 of the arm and its scale, both
// through its queue; the body forgets it.
void gm0180::AttachHeldCharacter(int side)
{
    cGameObj* character = HeldCharacter();
    gm0182* left = Arm(0);
    gm0182* right = Arm(1);
    // Both arms must be there although one is used; otherwise nothing is sent and the body keeps
    // the character.
    if (character == nullptr || left == nullptr || right == nullptr)
        return;
    gm0182* arm = side == 1 ? right : left;
    // The arm is named by its serial, not by a pointer, so the order can wait in the queue.
    ObjCommandQueue::Push(character, HeldCharacterOrders::kBeHeld, HeldCharacterOrders::BeHeldValue(arm->serial, side));
    float scale = 1.0f;
    // The inverse cancels the body's scale: at 2.5 the character gets 0.4, and 2.5 times 0.4 is 1.
    if (Scale().x != 0.0f)
        scale = 1.0f / Scale().x;
    else if (!fr::gZeroScaleReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[gm0180] the body's x scale is 0: the held character keeps scale 1\n");
    ObjCommandQueue::Push(character, HeldCharacterOrders::kScale, PlayerCommandFloat(scale));
    // Comes after both orders; from here on HeldCharacter returns null.
    heldCharacter.Clear();
}

void gm0180::KeepDistance(float distance)
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4& p = gPlayer->Position();
    D3DXVECTOR3 dir(Position().x - p.x, 0.0f, Position().z - p.z);
    const float length = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    // Directly above or below the player the direction stays zero, which avoids the division and
    // makes the player's own spot the goal.
    if (length > 0.0f)
        dir *= 1.0f / length;
    // The goal lies on a circle around the player, on the body's side, so a body too close is
    // moved out and one too far is drawn in. The height is the body's own.
    const D3DXVECTOR4 goal(p.x + distance * dir.x, Position().y, p.z + distance * dir.z, 1.0f);
    const float k = fr::kKeepShare * timeScale;
    // With distance 20 and the body 30 away along x, the gap is 10 and this frame closes 0.2 of
    // it. The approach slows as the gap shrinks.
    Position().x += (goal.x - Position().x) * k;
    Position().z += (goal.z - Position().z) * k;
    Position().w += (goal.w - Position().w) * k;
}

// The camera's words: the arm attack is the state its automatic yaw tests,
// the ride timer picks the ride view, the finished ride phase its close
// view, and the cues of the left-arm attacks (B) and the right-arm attacks
// (A) mix the view toward that arm.
void gm0180::WriteCameraRecord()
{
    cameraRecord.rideState = armAttackRunning;
    cameraRecord.rideSubState = rideTimerElapsed;
    // Looked up anew at each write, so a partner or arm that has gone becomes null here.
    cameraRecord.rideObject = RidePartner();
    cameraRecord.sideObjects[0] = Arm(0);
    cameraRecord.sideObjects[1] = Arm(1);
    cameraRecord.rideWords[0] = rideFinished;
    cameraRecord.rideWords[1] = 0;
    // The B cue goes before the A cue; swapping the two words would turn the view toward the wrong
    // arm.
    cameraRecord.rideWords[2] = cameraCueB;
    cameraRecord.rideWords[3] = cameraCueA;
}
