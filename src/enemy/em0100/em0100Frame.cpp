// em0100's frame: its catalogue members, the load and the parts, the
// phases (Update, BeginFrame, PostUpdate, the fade), the window attacks,
// the timed state and meshes, and the entry points room scripts call.

#include "enemy/em0100.h"
#include "enemy/em0101.h"
#include "enemy/em0100/em0100Shared.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "gimmick/gm0136.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/AppGlobalFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/os/DevSettings.h"
#include "model/ExpFile.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/ShowHold.h"
#include "obj/StunMarker.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "player/pl0000.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace em0100Frame {

constexpr char kModel[] = "em0100.dat\\em0100.wmb";
constexpr char kTextures[] = "em0100.dat\\em0100.wtb";
constexpr char kBank[] = "em0100.dat\\em0100.eff";
constexpr char kBankName[] = "em0100";
constexpr char kExpression[] = "em0100.dat\\em0100.exp";
constexpr char kClothFormat[] = "em0100.dat\\em0100_0_%d.clp";
constexpr float kClothFactor = 0.5f;
// The doubled body's bounds, widened by the square root of 2.
constexpr float kBoundsWiden = 1.4142135f;
// Init multiplies both by the body's y scale, so at scale 2 they become 1000 and 2000.
constexpr float kMeshPairA = 500.0f, kMeshPairB = 1000.0f;
constexpr std::uint32_t kEm0101 = 0x20101, kEm0104 = 0x20104, kEm0105 = 0x20105, kWeapon = 0x30203,
                        kEt0011 = 0x60011;
constexpr std::uint32_t kObjectFlags = 0x28;
constexpr float kPushWeight = 9999990.0f;
constexpr std::uint32_t kPushImmovable = 0x10000;
constexpr int kBoneEm0101 = 42, kBoneHeads = 1, kBoneWeapon = 43;
constexpr int kHeadEffect = 71;
// The keys let one head's effect be ended without the other: LoseHeadB ends key 3 alone,
// BeginFinalStance ends both.
constexpr std::int32_t kHeadEffectKeyA = 2, kHeadEffectKeyB = 3;
constexpr int kFinalEffect = 70;
constexpr float kFinalFrames = 1200.0f;
// Init reads both. The first is a number of updates after which the boss enters its final stance
// where it stands, the second replaces dropFallLimit.
constexpr char kFinalSetting[] = "DEV_EM0100_FINAL", kDropFallSetting[] = "DEV_EM0100_DROP_FALL";
// The air stagger's landing leaves this bone out of the motion for a frame.
constexpr int kFrozenBone = 42;
constexpr std::uint32_t kBoneFrozen = 8;
constexpr std::int32_t kFinalMessage = 4;
// The camera's wide view that the strike-camera word asks for.
constexpr int kStrikeSituation = 10;
// WriteCameraRecord uses this index without testing its sign, so a situation that has no boss
// stage must stop the build here.
static_assert(cObjCameraRecord::BossStageOf(kStrikeSituation) >= 0);
constexpr float kMarkHeight = 1.5f;
constexpr int kMarkBone = 7;
constexpr std::uint32_t kTimedFrames = 600;
constexpr float kGaugeToBegin = 1000.0f, kAccessoryGauge = 99999.0f;
constexpr int kTimedCue = 130;
// The range is kept squared to spare a square root: 400 means 20 units around a point 10 units in
// front of the body.
constexpr float kGrabReach = 10.0f, kGrabRangeSq = 400.0f;
// The body's window kinds: 1 404, 2 400, 3 and 4 404 (extra 120), 5 403,
// 6 331, 7 401, 8 404; any other 331 with extra 120.
constexpr AttackKindRow kWindowRows[] = {{331, false}, {404, false}, {400, false}, {404, false}, {404, false},
                                         {403, false}, {331, false}, {401, false}, {404, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};
constexpr float kWindowExtra = 120.0f;
constexpr float kDebrisPoint[3] = {-60.0f, 0.0f, -27.0f};
constexpr float kDebrisRadius = 50.0f;
constexpr int kDebrisType = 413, kDebrisPower = 500;

// Shared by the whole process, so a missing bank is reported once, however many bosses load.
std::atomic<bool> gBankReported{false};

} // namespace em0100Frame

namespace fr = em0100Frame;
namespace sh = em0100Shared;

const MotionNames& em0100::Motions()
{
    // Built on the first call and kept from then on; callers may hold the reference.
    static const MotionNames names("em0100.dat", "em0100", "em0100");
    return names;
}

em0100::em0100(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    // The typed pointers are taken once from the catalogue members, by kind and index, so the
    // indices here must agree with the member records of the class.
    for (int i = 0; i < kDamageVolumes; ++i)
        damage_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    sweepQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    groundQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    for (int i = 0; i < kPushVolumes; ++i)
        push_[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    for (int i = 0; i < kCloths; ++i)
        cloths_[i] = static_cast<cCloth*>(Member(ObjMem::Cloth, i));
    // The bound is inclusive: there is one volume more than the kAttackVolumes that
    // BuildSeqAttacks may fill from the motion's windows.
    for (int i = 0; i <= kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

namespace {

// The six parts the forwarding operations reach.
ChildFanOut<6> Carried(cPartSlots<em0100::kParts>& parts)
{
    using P = em0100;
    // The stun marks, et0011 and the anchor side slot are left out, so sort key, freeze and colour
    // changes do not reach them.
    return FanOut(parts[P::kPartEm0101], parts[P::kPartHeadA], parts[P::kPartHeadB], parts[P::kPartEm0104],
                  parts[P::kPartEm0105], parts[P::kPartWeapon]);
}

} // namespace

void em0100::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    Carried(parts).SetMeshFloatPair(a, b);
}

void em0100::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    Carried(parts).SetSortKeyForced(v);
}

void em0100::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    Carried(parts).SetFreeze(frames);
    // The last action may have left this at 0, as the final stance does, so it is set before the
    // push and the ground follow are run once more here.
    pushEnable = 1;
    UpdatePushMove();
    FollowGround();
}

void em0100::SetDisabledAll(int flag)
{
    // Wider than Carried: the two stun marks and et0011 are switched along with the six carried
    // parts.
    FanOut(parts[kPartEm0101], parts[kPartHeadA], parts[kPartHeadB], parts[kPartEm0104], parts[kPartEm0105],
           parts[kPartWeapon], parts[kPartStunA], parts[kPartStunB], parts[kPartEt0011])
        .SetDisabled(*this, flag);
}

void em0100::ReleaseParts()
{
    parts.Release();
}

em0102* em0100::Head(int which) const
{
    // Any value of which other than 0 means head B. A broken head is still returned, so callers
    // that need a standing one use LiveHead.
    cObj* o = const_cast<cPartSlots<kParts>&>(parts)[which == 0 ? kPartHeadA : kPartHeadB].Get();
    if (o == nullptr || o->IsRetired())
        return nullptr;
    return AsEm0102(o);
}

em0102* em0100::LiveHead(int which) const
{
    em0102* h = Head(which);
    return h != nullptr && h->broken == 0 ? h : nullptr;
}

int em0100::BrokenHeads() const
{
    int n = 0;
    // A head that is missing or retired is not counted as broken. RaiseRequestNow and
    // ApplyHpFloors therefore check that both exist before they trust the count.
    for (int i = 0; i < 2; ++i)
        if (const em0102* h = Head(i); h != nullptr && h->broken != 0)
            ++n;
    return n;
}

// em0100::Init. In: the pack "em0100.dat". Out: 150000 hit points, the
// volumes, the raised idle (21); 0 when the model or the motion layers do
// not load.
int em0100::Init()
{
    // Comes before any registration, so a failed load returns with nothing added to the target
    // list and no effect bank registered.
    if (FamilyBody::LoadModelAndLayers(*this, "em0100", fr::kModel, fr::kTextures) == 0)
        return 0;
    LoadSoundBank();
    SetHp(kStartHp, -1);
    TargetManager::Add(this);
    flags.fetch_or(fr::kObjectFlags);
    aimFloatA = 999999.875f;
    aimFloatB = 1.5f;
    aimFloatC = 5.0f;
    // The expression file is optional: a pack without one poses by motion alone.
    std::uint32_t size = 0;
    if (const void* exp = FindFile(fr::kExpression, &size))
        expression.Bind(this, ExpFile::Make(exp, size));
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    boneCtrls.Setup(this, heap != nullptr ? heap : Hw::GetDefaultHeap(), &colOwner);
    // Only an untouched scale of exactly 1 is doubled; a size given at the spawn is kept. This has
    // to precede the volumes below, which are sized by Scale().y.
    if (Scale().x == 1.0f && Scale().y == 1.0f && Scale().z == 1.0f) {
        Scale() = D3DXVECTOR4(2.0f, 2.0f, 2.0f, 1.0f);
        ExpandBounds(fr::kBoundsWiden);
    }
    UpdateMatrices();
    // The third cloth also takes its collision capsules from its points' file.
    for (int i = 0; i < kCloths; ++i) {
        char path[40];
        std::snprintf(path, sizeof path, fr::kClothFormat, i);
        // A cloth without its file is skipped and does not fail the load.
        if (const void* clp = FindFile(path, &size)) {
            cloth(i)->LoadClp(clp, size, this, this, fr::kClothFactor);
            if (i == kCloths - 1)
                cloth(i)->LoadClh(clp, size, this);
        }
    }
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fr::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, fr::kBankName, bank, bankSize);
    // The exchange is reached only when the bank is missing, so a good load does not use up the
    // single report.
    if (EspManager::HasBank(kOwner) == 0 && !fr::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0100] %s is not registered: its effects do not show\n", fr::kBank);

    sweepQuery().BeginAttackSweep(D3DXVECTOR4(0.0f, 12.0f, 0.0f, 1.0f), 10.0f, -1, &colOwner, 0x400002, 2);
    groundQuery().BeginOwnerQuery(&colOwner, 0x400002, 0);
    const float s = Scale().y;
    const auto at = [](float x, float y, float z) { return D3DXVECTOR4(x, y, z, 1.0f); };
    pushVolume(0).SetUprightCapsule(at(0.0f, 0.0f, -1.0f), 5.7f * s, 1.0f * s, 0, &hitOwner, 0, fr::kPushImmovable);
    constexpr int kLimbBones[4] = {2, 3, 15, 16};
    constexpr float kLimbDrop[4] = {-4.0f, -3.0f, -4.0f, -3.0f};
    for (int i = 0; i < 4; ++i)
        pushVolume(1 + i).SetUprightCapsule(at(0.0f, kLimbDrop[i], 0.0f), 2.0f * s, -kLimbDrop[i] * s, kLimbBones[i],
                                            &hitOwner, 0, fr::kPushImmovable);
    // Volumes 5 to 14 go on bones 28 to 37, one for each bone.
    for (int i = 0; i < 10; ++i)
        pushVolume(5 + i).SetCapsule(at(0.0f, 0.0f, 0.0f), 2.0f * s, D3DXVECTOR4(0.0f, 0.0f, -2.0f * s, 0.0f), 28 + i,
                                     &hitOwner, 0, fr::kPushImmovable);
    for (int i = 0; i < kPushVolumes; ++i)
        pushVolume(i).weight = fr::kPushWeight;

    damageVolume(0).SetSphere(1, &hitOwner, 1, at(0.0f, 0.0f, -1.2f * s), 6.0f * s);
    damageVolume(1).SetSphere(1, &hitOwner, 1, at(0.0f, 0.0f, -1.5f * s), 5.7f * s);
    const D3DXVECTOR4 joint = at(0.0f, -0.2f * s, -0.8f * s), zero = at(0.0f, 0.0f, 0.0f), tip = at(0.0f, 0.0f, 0.6f * s);
    damageVolume(2).SetCapsuleTwoBones(1, &hitOwner, 2, zero, 1.8f * s, 3, joint);
    damageVolume(3).SetCapsuleTwoBones(1, &hitOwner, 3, joint, 1.8f * s, 4, tip);
    damageVolume(4).SetCapsuleTwoBones(1, &hitOwner, 15, zero, 1.8f * s, 16, joint);
    damageVolume(5).SetCapsuleTwoBones(1, &hitOwner, 16, joint, 1.8f * s, 17, tip);
    constexpr float kTailRadii[9] = {2.7f, 2.55f, 2.4f, 2.25f, 2.1f, 1.95f, 1.8f, 1.65f, 1.5f};
    // Nine capsules span ten bones: volume 6 joins 28 to 29 and volume 14 joins 36 to 37. The
    // radii shrink by 0.15 a link, from 2.7 to 1.5 before scaling.
    for (int i = 0; i < 9; ++i)
        damageVolume(6 + i).SetCapsuleTwoBones(1, &hitOwner, 28 + i, zero, kTailRadii[i] * s, 29 + i, zero);
    // Starts at 1, so volume 0, the larger of the two spheres, is the one without this flag bit.
    for (int i = 1; i < kDamageVolumes; ++i)
        damageVolume(i).flags |= 2;

    timeScale = timeScaleHandle.SetChannel(2);
    pushVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    gravity = 0.01f;
    previousPosition = Position();
    groundFlag = 1;
    pairHeld = 0;
    SetupMeshGroups();
    reportBits = 0;
    // BeginFrame activates the body again, so it stays inactive only until its first Update gets
    // that far.
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);

    firstFrame = 1;
    recoilTimer = 0.0f;
    SetMeshFlag2(1);
    SetBatchValue(1);
    swayA = cSway{};
    swayB = cSway{};
    bobPhase = orbitPhase = 0.0f;
    raisedTime = 600.0f;
    raiseRequest = 0.0f;
    finalPhase = 0;
    anchor.Clear();
    debrisState = 0;
    // Holds only until the first Update, which disarms it and starts a cooldown of 3600 frames.
    strongArmed = 1;
    strongCooldown = strongArmedTime = 0.0f;
    firstUpdateDone = 0;

    // One motion step at load gives the skeleton a pose before the first Update; it is skipped
    // when the motion could not be started.
    if (PlayBody(0x021, -1, 0.0f, 0, 0.0f) != 0)
        motion.Update();
    SetAction(kModeNormal, kActRaisedIdle, 0, 0);
    noDamageTimer = 3.0f;
    defeated = 0;
    finished = 0;
    SetDrawLayer(8);
    SetSortKey(8);
    SetCenterBone(0);
    SetMeshFlag8(0);
    SetMeshPairValue(0, Scale().y * fr::kMeshPairA);
    SetMeshPairValue(1, Scale().y * fr::kMeshPairB);
    timedStateEnable = 1;
    gaugeEnabled = 1;
    // A negative value means off. Update sets it back to -1 once it has been used.
    devFinalFrames = DevSettings::GetInt(fr::kFinalSetting, -1);
    framesRun = 0;
    // Without the setting the shared limit is left as it is and not written with the default.
    if (DevSettings::Find(fr::kDropFallSetting) != nullptr)
        dropFallLimit = DevSettings::GetFloat(fr::kDropFallSetting, kDropFallFrames);
    return 1;
}

// em0100::CreateChildren: em0101 on bone 42; the heads, em0104 and em0105
// on bone 1 (effect 71 on each head, keys 2 and 3); wp0203 on bone 43;
// et0011 (variant 1). A part not made leaves its slot empty.
void em0100::CreateChildren()
{
    // Makes one part on a bone and fills its slot only on success. The pointer is returned so that
    // the heads can be given their effects.
    const auto make = [this](ePart slot, std::uint32_t id, int bone) -> cGameObj* {
        cGameObj* part = MakePartOnBone(*this, id, bone);
        if (part != nullptr)
            parts[slot].Set(part);
        return part;
    };
    make(kPartEm0101, fr::kEm0101, fr::kBoneEm0101);
    // The effect plays on the head but is keyed to the body, which is how EndByKey finds it later
    // from the body alone.
    if (cGameObj* a = make(kPartHeadA, em0102::kIdA, fr::kBoneHeads))
        EspManager::CallEffectOnObject(kOwner, fr::kHeadEffect, &timeScaleHandle, a, fr::kHeadEffectKeyA, this, 0);
    if (cGameObj* b = make(kPartHeadB, em0102::kIdB, fr::kBoneHeads))
        EspManager::CallEffectOnObject(kOwner, fr::kHeadEffect, &timeScaleHandle, b, fr::kHeadEffectKeyB, this, 0);
    make(kPartEm0104, fr::kEm0104, fr::kBoneHeads);
    make(kPartEm0105, fr::kEm0105, fr::kBoneHeads);
    ObjSpawnInfo weaponRecord;
    if (cObj* w = ObjManager::Create(fr::kWeapon, &weaponRecord, -1)) {
        // An object of another class is still kept in the slot, and so is released and hidden with
        // the rest, but it is not attached or scaled.
        if (auto* weapon = dynamic_cast<cHeldWeapon*>(w)) {
            weapon->AttachTo(this, fr::kBoneWeapon);
            weapon->Angles().x = 1.5707964f;
            weapon->Scale() = D3DXVECTOR4(20.0f, 20.0f, 20.0f, 1.0f);
            weapon->followActivity = 1;
        }
        parts[kPartWeapon].Set(w);
    }
    SetMeshFlag10(1);
    ObjSpawnInfo fx;
    fx.variant = 1;
    if (cObj* o = ObjManager::Create(fr::kEt0011, &fx, -1))
        parts[kPartEt0011].Set(o);
    parts[kPartAnchorSide].Clear();
    HwDebugPrint("[em0100] hp %d parts %d heads %d\n", static_cast<int>(hp), parts.CountLive(),
                 (Head(0) != nullptr ? 1 : 0) + (Head(1) != nullptr ? 1 : 0));
}

void em0100::UpdateCloth()
{
    if (sh::Frozen())
        return;
    // Starts at 1 because cloth 0 is stepped in Update, where clothReset is honoured.
    for (int i = 1; i < kCloths; ++i)
        cloth(i)->Simulate(timeScale);
}

void em0100::Release()
{
    ReleaseParts();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// ---- the phases

void em0100::TakeShowHold(std::int32_t value)
{
    showHoldWord = value;
    timeScaleHandle.BlendOwnScale(kShowHoldFactor, kShowHoldFrames);
}

void em0100::Update()
{
    // The queue is drained ahead of the frozen test, so orders are taken even on frames where the
    // rest of the update is skipped.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            if (c.command == kEnemyShowHold)
                static_cast<em0100&>(target).TakeShowHold(c.value);
        },
        nullptr);
    if (sh::Frozen())
        return;
    previousPosition = Position();
    timeScale = timeScaleHandle.SetChannel(firstFrame != 0 ? 1 : 2);
    firstFrame = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Read before BeginFrame clears it, so whoever holds the boss must set it again for each frame
    // of the hold.
    if (pairHeld != 0) {
        pushVelocity = D3DXVECTOR4(0.0f, -0.3f, 0.0f, 0.0f);
        if (gPlayer != nullptr) {
            const D3DXMATRIX& m = gPlayer->RotationMatrix();
            // Minus 0.3 along the player's own up axis, so the held boss is pushed toward the
            // player's feet even when the player stands on a slope or a wall.
            pushVelocity = D3DXVECTOR4(-0.3f * m._21, -0.3f * m._22, -0.3f * m._23, 0.0f);
        }
        SetAction(kModeNormal, kActHeld, 0, 0);
    }
    UpdatePlayerSpacing();
    if (cObj* platform = ObjManager::FindPlatformUnderPlayer())
        platformLink.Set(platform);
    else
        platformLink.Clear();
    // Has to come before RunAction: it sets the defaults for the frame, and the action then
    // overwrites those it needs.
    BeginFrame();
    // Placed after BeginFrame, which zeroes roomSignal and, with the cooldown at 0, would arm the
    // strong attack again.
    if (firstUpdateDone == 0) {
        firstUpdateDone = 1;
        roomSignal = 1;
        strongArmed = 0;
        strongCooldown = 3600.0f;
    }
    // framesRun counts only while the setting is on. A setting of 0 enters the stance on the first
    // update, 300 on the 301st.
    if (devFinalFrames >= 0 && framesRun++ >= devFinalFrames) {
        devFinalFrames = -1;
        EnterFinalStanceHere();
    }
    RunAction();
    UpdateDebrisSequence();
    // Follows the action, so hit points taken while it ran are lifted back to the floor before the
    // gauge and the defeat report read them.
    ApplyHpFloors();
    UpdatePushMove();
    gravity = 0.01f;
    UpdateStunMarks();
    TickDamageTimer();
    OfferHeadGrab();
    UpdateHitShake();
    UpdateNeckSwayA();
    UpdateNeckSwayB();
    deflectWord = 0;
    if (raisedStance == 0) {
        raisedTime = 0.0f;
        groundTime += timeScale;
    } else {
        groundTime = 0.0f;
        raisedTime += timeScale;
    }
    FollowGround();
    // The final stance hangs below the anchor and may lie under height 0, so the clamp applies
    // only before it.
    if (finalPhase == 0 && Position().y < 0.0f)
        Position().y = 0.0f;
    UpdateMatrices();
    if (clothEnabled != 0)
        cloth(0)->StepOrReset(clothReset, timeScale);
    // Cleared after cloth 0 has used it, which makes a reset request last one frame.
    clothReset = 0;
    UpdateHealthGauge(hp, maxHp, 3);
    ReportDefeat(0);
    WriteCameraRecord();
}

void em0100::WriteCameraRecord()
{
    // The stages are cleared first, so a request that is not renewed drops out by itself on the
    // next frame.
    for (std::int32_t& w : cameraRecord.bossStage)
        w = 0;
    // A request with no boss stage gives a negative index and is left out. The strike view is
    // written separately, so both can be up together.
    if (const int i = cObjCameraRecord::BossStageOf(cameraRequest); i >= 0)
        cameraRecord.bossStage[i] = 1;
    if (strikeCamera != 0)
        cameraRecord.bossStage[cObjCameraRecord::BossStageOf(fr::kStrikeSituation)] = 1;
}

void em0100::BeginFrame()
{
    pairHeld = 0;
    raisedStance = grabOffer = sequenceBusy = roomSignal = fadeOverride = 0;
    noReset = noStaggerA = noStaggerB = grabWord = 0;
    catchHold = strikeCamera = seqAttackBlock = cameraRequest = 0;
    grabbable = offeredPrompt = 0;
    pushEnable = groundProbe = 1;
    // The frozen bit lasts a single frame: it is taken off here, and the action must set it again
    // to keep the bone out of the motion.
    if (cModelNode* bone = GetBone(fr::kFrozenBone))
        bone->flags &= ~fr::kBoneFrozen;
    if (finalPhase != 0 && finalTimer > 0.0f)
        finalTimer -= timeScale;
    // Counts whole updates whatever the time scale, and ends at exactly 0: 1.5 becomes 0.5, then
    // 0.
    if (noDamageTimer > 0.0f)
        noDamageTimer = noDamageTimer > 1.0f ? noDamageTimer - 1.0f : 0.0f;
    for (float* t : {&recoilTimer, &sparkInterval, &strongCooldown, &armourHold, &actionTimers[0], &actionTimers[1],
                     &actionTimers[2], &actionTimers[3]})
        if (*t > 0.0f)
            *t -= timeScale;
    if (strongCooldown > 0.0f) {
        // strongArmedTime measures how long the cooldown has been out, so it is held at 0 while
        // the cooldown runs.
        strongArmedTime = 0.0f;
    } else {
        strongArmedTime += timeScale;
        strongArmed = 1;
    }
    raiseRequest = static_cast<float>(RaiseRequestNow());
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    // PostUpdate deactivates the body again at its end when standBy is set.
    Activate();
    if (finalPhase != 0)
        flags.fetch_or(kFlagTargetable);
    else
        flags.fetch_and(~kFlagTargetable);
    if (BrokenHeads() == 2)
        AppGlobalFlags().fetch_or(sh::kBothHeadsBroken);
    else
        AppGlobalFlags().fetch_and(~sh::kBothHeadsBroken);
}

int em0100::RaiseRequestNow() const
{
    if (Head(0) == nullptr || Head(1) == nullptr)
        return 0;
    const int broken = BrokenHeads();
    // Each threshold belongs to one count of broken heads. With both broken, or with a head
    // missing, the answer is 0 whatever the hit points.
    return (broken == 0 && hp <= kRaiseTwoHeads) || (broken == 1 && hp <= kRaiseOneHead) ? 1 : 0;
}

void em0100::ApplyHpFloors()
{
    // While a head stands, hit points cannot fall below the floor for that count, so the fight
    // cannot move on until the head is broken.
    if (Head(0) != nullptr && Head(1) != nullptr) {
        const int broken = BrokenHeads();
        if (broken == 0)
            hp = std::max(hp, kFloorTwoHeads);
        else if (broken == 1)
            hp = std::max(hp, kFloorOneHead);
    }
    // Outside the final phase this floor applies whatever the heads are, so the body cannot be
    // worn down to the finisher before the final stance.
    if (finalPhase == 0)
        hp = std::max(hp, kFloorNoHead);
}

void em0100::PostUpdate()
{
    if (sh::Frozen())
        return;
    // Something other than the action may have moved the body while an event runs, so the matrices
    // are rebuilt before the bone controllers use them.
    if (GameFlags::Test(sh::kAppWord, sh::kEventRuns))
        UpdateMatrices();
    if (groundFlag != 0)
        boneCtrls.flags &= ~cBoneCtrlSet::kDisabled;
    else
        boneCtrls.flags |= cBoneCtrlSet::kDisabled;
    boneCtrls.Update();
    expression.Update();
    // The heads' bone 1 onto bones 38 and 40: the parts finished their
    // bones in their Update; the body stores into its own and rebuilds its
    // skinning matrices from them.
    if (parts.CopyBonesBack(*this) > 0)
        UpdateBoneMatrices();
    // The heads' bones are theirs until now: the stun grab reads them here.
    OfferStunGrab();
    if (hp > 0) {
        BuildSeqAttacks();
        UpdateDebrisAttack();
    }
    UpdateTimedState();
    UpdateMeshState();
    // _22 is the world height of the body's up axis, that is the cosine of its tilt; below 0.7 it
    // leans more than about 45 degrees.
    tipped = RotationMatrix()._22 < 0.7f ? 1 : 0;
    if (cObj* w = parts[kPartWeapon].Get(); w != nullptr && !w->IsRetired()) {
        if (standBy != 0)
            w->flags.fetch_or(kFlagHidden);
        else
            w->flags.fetch_and(~kFlagHidden);
    }
    if (standBy != 0)
        Deactivate();
}

int em0100::WindowType(int kind)
{
    return fr::kWindowKinds.TypeOf(kind, nullptr);
}

float em0100::WindowExtra(int kind)
{
    // Kinds 3 and 4 and any kind outside 1 to 8 get 120; kind 5, for example, gets 0.
    return kind == 3 || kind == 4 || kind < 1 || kind > 8 ? fr::kWindowExtra : 0.0f;
}

int em0100::BuildSeqAttacks()
{
    const cSeqAttackFrame frame{0, fr::kWindowExtra, -1, timedStateActive != 0, seqAttackBlock != 0};
    const int n = BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, fr::kWindowKinds, frame,
                                        [this](int i) -> cAtHit& { return windowAttack(i); });
    // The frame record carries a single extra for all windows, so the value for each window's kind
    // is written over it afterwards.
    for (int i = 0; i < n; ++i)
        windowAttack(i).attackValue = WindowExtra(seqWindows[i].kind);
    return n;
}

void em0100::UpdateDebrisAttack()
{
    // Reset ahead of the timer test, so last frame's volume does not stay live once the time has
    // run out.
    debrisAttack().Reset();
    if (debrisAttackTimer <= 0.0f)
        return;
    debrisAttackTimer -= timeScale;
    debrisAttack().SetTypePower(fr::kDebrisType, fr::kDebrisPower, 0.0f);
    // The point is fixed in the body's space and taken to the world each frame, so the sphere
    // follows the body as it moves and turns.
    const D3DXVECTOR4 point =
        sh::PointThrough(D3DXVECTOR4(fr::kDebrisPoint[0], fr::kDebrisPoint[1], fr::kDebrisPoint[2], 1.0f),
                         sh::RootOf(*this));
    debrisAttack().SetSphere(0, &hitOwner, point, fr::kDebrisRadius);
}

void em0100::UpdateTimedState()
{
    const bool stop = hp < 1 || GameFlags::Test(sh::kAppWord, sh::kEventOrScript);
    StepGaugedTimedState(stop, fr::kAccessoryGauge, fr::kGaugeToBegin, fr::kTimedFrames, fr::kTimedCue,
                         static_cast<int>(kOwner));
}

void em0100::SetupMeshGroups()
{
    meshCtrl_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
    // A body without the mesh control member still runs; UpdateMeshState makes the same test
    // before it selects a group.
    if (meshCtrl_ == nullptr)
        return;
    meshCtrl_->Add(*this, 0, 1);
    meshCtrl_->Add(*this, 0, 2);
    meshCtrl_->Add(*this, 1, 1);
    meshCtrl_->Add(*this, 2, 5);
}

void em0100::UpdateMeshState()
{
    // em0105 told once (a hidden part no longer takes its orders).
    if (hp <= 0 && clothHidden == 0)
        if (cObj* o = parts[kPartEm0105].Get(); o != nullptr && !o->IsRetired()) {
            // clothHidden is set only when em0105 was there to receive the order, so the attempt
            // is repeated until then.
            ObjCommandQueue::Push(o, em0105::kCommandHide, 1);
            clothHidden = 1;
        }
    if (meshCtrl_ == nullptr)
        return;
    meshCtrl_->Select(hp <= 0 ? 2 : 0);
    meshCtrl_->Apply();
}

void em0100::ReportHpThresholds()
{
    cObj* e0101 = parts[kPartEm0101].Get();
    if (e0101 == nullptr || e0101->IsRetired())
        return;
    // Each bit lets its order go out once. A fall straight to 1 sends state 1 and then state 2 in
    // the same call, so em0101 receives them in order.
    if (hp <= kFloorNoHead && (reportBits & 0x2000000u) == 0) {
        reportBits |= 0x2000000u;
        ObjCommandQueue::Push(e0101, kCommandDamageState, 1);
    }
    if (hp <= 1 && (reportBits & 0x1000000u) == 0) {
        reportBits |= 0x1000000u;
        ObjCommandQueue::Push(e0101, kCommandDamageState, 2);
    }
}

void em0100::UpdateStunMarks()
{
    const bool stunned = hp > 0 && standBy == 0 && stunTimer > 0.0f;
    // The body keeps the one timer for both heads, so it is lowered once, outside the loop.
    if (stunned)
        stunTimer -= timeScale;
    for (int i = 0; i < 2; ++i) {
        cObjRef& slot = parts[i == 0 ? kPartStunA : kPartStunB];
        if (em0102* head = LiveHead(i); head != nullptr && stunned)
            StunMarker::UpdateOnBone(*head, slot, true, fr::kMarkBone, fr::kMarkHeight, fr::kMarkHeight);
        else
            StunMarker::Update(*this, slot, false);
    }
}

void em0100::OfferHeadGrab()
{
    HideHealthGauge();
    // grabOffer is zeroed by BeginFrame, so the grab is offered only on frames where the action
    // asked for it. Returning here also leaves alone the prompt number that the finisher offer
    // stored.
    if (hp <= 0 || !IsActive() || gPlayer == nullptr || grabOffer == 0)
        return;
    const D3DXVECTOR4 reach = sh::PointThrough(D3DXVECTOR4(0.0f, 0.0f, fr::kGrabReach, 1.0f), sh::RootOf(*this));
    const D3DXVECTOR4& c = gPlayer->centre;
    const float dx = c.x - reach.x, dy = c.y - reach.y, dz = c.z - reach.z;
    if (dx * dx + dy * dy + dz * dz > fr::kGrabRangeSq)
        return;
    // Prompt 24 (head B) when head B stands unbroken, else 23 (head A).
    promptAccepted = 0;
    grabWord = LiveHead(1) != nullptr ? 24 : LiveHead(0) != nullptr ? 23 : 0;
    if (grabWord == 24)
        pl0000::OfferHeadGrabB(this, Position());
    else if (grabWord == 23)
        pl0000::OfferHeadGrabA(this, Position());
    offeredPrompt = grabWord;
}

void em0100::UpdateHitShake()
{
    if (shakeTimer <= 0.0f)
        return;
    // One per update whatever the time scale. The shake fades with it: with 20 left the bone moves
    // by up to 0.19 on x and z, with 2 left by up to 0.01.
    shakeTimer -= 1.0f;
    if (cModelNode* bone = GetBone(0)) {
        bone->translation.x += gRandom.RangeFloat(-1.0f, 1.0f) * shakeTimer * 0.01f;
        bone->translation.z += gRandom.RangeFloat(-1.0f, 1.0f) * shakeTimer * 0.01f;
    }
}

void em0100::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    float target = 1.0f;
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (const cModelNode* bone = GetBone(0); bone != nullptr && camera != nullptr) {
        const D3DXVECTOR4 eye = camera->View().GetEye();
        const D3DXVECTOR3 toBone(bone->world._41 - eye.x, bone->world._42 - eye.y, bone->world._43 - eye.z);
        const D3DXVECTOR4& p = gPlayer->centre;
        const D3DXVECTOR3 toPlayer(p.x - eye.x, p.y - eye.y, p.z - eye.z);
        const float boneSq = D3DXVec3Dot(&toBone, &toBone), playerSq = D3DXVec3Dot(&toPlayer, &toPlayer);
        // The body fades to 0.3 when its root bone is nearer the camera than the player and within
        // about 37 degrees of the line to the player. Multiplying the lengths across avoids a
        // division.
        if (boneSq < playerSq && playerSq > 0.0f && boneSq > 0.0f &&
            D3DXVec3Dot(&toBone, &toPlayer) > 0.8f * std::sqrt(boneSq) * std::sqrt(playerSq))
            target = 0.3f;
        // Within 6 units of the camera the body vanishes, whatever the test above decided.
        if (boneSq < 36.0f)
            target = 0.0f;
    }
    // A confirmed catch by either head brings the body back to full view, over both camera tests.
    for (int i = 0; i < 2; ++i)
        if (const em0102* h = Head(i); h != nullptr && h->catchConfirmed != 0)
            target = 1.0f;
    // Moves by 0.1 a frame and stops at the target without passing it: from 1.0 to 0.3 takes about
    // seven frames.
    alpha = alpha < target ? std::min(alpha + 0.1f, target) : std::max(alpha - 0.1f, target);
    // Events and the override skip the gradual change and show the body fully at once.
    if (GameFlags::Test(sh::kAppWord, sh::kEventOrScript) || fadeOverride != 0)
        alpha = 1.0f;
    SetColor(colourLevel, colourLevel, colourLevel, alpha);
    const float l = colourLevel, a = alpha;
    Carried(parts).Each([l, a](cObj& o) { o.SetColor(l, l, l, a); });
}

// ---- entry points

void em0100::ForceDefeat()
{
    // Written directly, since ApplyDamage asks the base to keep the body alive. The mesh update
    // follows at once so that the defeated meshes do not wait for PostUpdate.
    hp = 0;
    UpdateMeshState();
    HwDebugPrint("[em0100] defeated\n");
}

void em0100::LoseHeadB()
{
    EspManager::EndByKey(0.0f, fr::kHeadEffectKeyB, this, 0);
    if (em0102* b = Head(1))
        b->Break();
    // Sets the hit points to a fixed value whatever they were, so the fight goes on from the same
    // point each time head B is lost this way.
    hp = kRetryHp;
    HwDebugPrint("[em0100] head B lost\n");
}

void em0100::EnterFinalPhase(cGameObj* anchorObject, int keepHp)
{
    // A second call, or one without an anchor, changes nothing; the stance without an anchor is
    // entered through EnterFinalStanceHere.
    if (finalPhase != 0 || anchorObject == nullptr)
        return;
    anchor.Set(anchorObject);
    // A non-zero keepHp replaces the hit points with kRestartHp; 0 leaves them as they are.
    if (keepHp != 0)
        hp = kRestartHp;
    for (int i = 0; i < 2; ++i)
        if (em0102* h = Head(i))
            h->Break();
    const D3DXMATRIX m = sh::RootOf(*anchorObject);
    const D3DXVECTOR4 p = sh::PointThrough(D3DXVECTOR4(0.0f, -34.8395f, 100.0f, 1.0f), m);
    Position() = p;
    // Written along with Position() so that the jump to the anchor is not taken for one frame of
    // movement.
    previousPosition = p;
    homePoint = p;
    Angles().y = anchorObject->Angles().y;
    // Turns the body's up axis to the anchor's negative z axis. A gain of 1 with a limit of pi
    // lets the whole turn happen in this one call.
    TurnUpToward(D3DXVECTOR3(-m._31, -m._32, -m._33), 1.0f, sh::kPi);
    UpdateMatrices();
    // The anchor holds, the player is put on it facing back: at their own
    // Updates.
    ObjCommandQueue::Push(anchorObject, gm0136::kCommandHold, 1);
    if (gPlayer != nullptr) {
        const D3DXVECTOR4 at = sh::PointThrough(D3DXVECTOR4(0.0f, 18.0f, 78.0f, 1.0f), m);
        // Each command carries one value, so the place takes three and the heading a fourth. The
        // warp goes last, after the coordinates it is to use.
        ObjCommandQueue::Push(gPlayer, kPlayerPlaceX, PlayerCommandFloat(at.x));
        ObjCommandQueue::Push(gPlayer, kPlayerPlaceY, PlayerCommandFloat(at.y));
        ObjCommandQueue::Push(gPlayer, kPlayerPlaceZ, PlayerCommandFloat(at.z));
        // Half a turn from the body's yaw, wrapped back into range, so the player starts out
        // facing the boss.
        ObjCommandQueue::Push(gPlayer, kPlayerWarpToIdle, PlayerCommandFloat(WrapAngle(Angles().y + sh::kPi)));
    }
    BeginFinalStance();
    HwDebugPrint("[em0100] final phase\n");
}

void em0100::BeginFinalStance()
{
    // Set first, since finalPhase lifts the last hit point floor, starts finalTimer counting down
    // and blocks a second entry.
    finalPhase = 1;
    SetAction(kModeNormal, kActFinalIdle, 0, 0);
    finalTimer = fr::kFinalFrames;
    EspManager::EndByKey(0.0f, fr::kHeadEffectKeyB, this, 0);
    EspManager::EndByKey(0.0f, fr::kHeadEffectKeyA, this, 0);
    flags.fetch_and(~kFlagBackground);
    OnMoveObjList::Add(this, 1, 1);
    if (cObj* e0101 = parts[kPartEm0101].Get(); e0101 != nullptr && !e0101->IsRetired()) {
        EspManager::CallEffectOnObject(kOwner, fr::kFinalEffect, &timeScaleHandle, e0101, -1, nullptr, 0);
        ObjCommandQueue::Push(e0101, em0101::kCommandMarkFinal, 1);
    }
    if (cObj* e0104 = parts[kPartEm0104].Get(); e0104 != nullptr && !e0104->IsRetired())
        ObjCommandQueue::Push(e0104, em0104::kCommandShow, 1);
    // Left for the room to read; BeginFrame does not clear it, so it outlasts the frame.
    roomMessage = fr::kFinalMessage;
}

void em0100::EnterFinalStanceHere()
{
    if (finalPhase != 0)
        return;
    // The heads are told through their queues and break at their own Updates, where
    // EnterFinalPhase breaks them directly.
    for (int i = 0; i < 2; ++i)
        if (em0102* h = Head(i))
            ObjCommandQueue::Push(h, em0102::kCommandBreak, 1);
    // The anchor stays empty, so ActFinalIdle turns the boss itself and ChooseFinalAction does not
    // pick the drop.
    BeginFinalStance();
    HwDebugPrint("[em0100] final phase without an anchor\n");
}

int em0100::ApplyDamage(int n, int keepAlive, int noDouble)
{
    static_cast<void>(keepAlive);
    // The caller's keepAlive is dropped and 1 passed on, so ordinary damage leaves the body to the
    // finisher, which the final stance offers at hp 1.
    return cCatalogueObj<cEnemyObj>::ApplyDamage(n, 1, noDouble);
}

void em0100::ResetToRaisedIdle()
{
    // Cleared even when the rest is refused, so a boss on stand-by comes back during the final
    // phase too.
    standBy = 0;
    if (noReset != 0 || finalPhase != 0)
        return;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // Takes away any tilt from walls or slopes. The inverse has to be rebuilt after it, before
    // anything uses the two together.
    SetRotationMatrix(identity);
    RebuildInverseRotation();
    if (gPlayer != nullptr)
        Angles().y = GetAngleToPos(gPlayer->Position());
    for (int i = 0; i < 2; ++i)
        if (em0102* h = Head(i))
            ObjCommandQueue::Push(h, em0102::kCommandMotion, i);
    if (const MotFile m = Motions().FindMotion(0x021))
        motion.PlayFromEnd(m, 0.0f, timeScale, 0, 0);
    UpdateMatrices();
    SetAction(kModeNormal, kActRaisedIdle, 0, 0);
}

em0100* AsEm0100(cObj* object)
{
    // The id is compared before the cast, so null and objects of other kinds both give null.
    return object != nullptr && object->objId == em0100::kId ? ObjCastAs<em0100>(object) : nullptr;
}
