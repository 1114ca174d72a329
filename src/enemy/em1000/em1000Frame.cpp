// em1000's frame: its catalogue members, the load by kind, the children,
// the phases (Update, PostUpdate and the per-frame reset), the time scale,
// the player relation, the velocity and ground steps, the timed state, the
// companion swap, the release and the entry points rooms call.

#include "enemy/em1000.h"
#include "enemy/em1000/em1000Shared.h"

#include "obj/FamilyBody.h"
#include "effectobj/et0005.h"
#include "gimmick/gm00/gm0026.h"
#include "player/side/costume/cCostumePart.h"
#include "state/StateFlags.h"
#include "esp/EspBankTable.h"
#include "file/FileRegistry.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/ColQueryThread.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/GroundHelpers.h"
#include "obj/cLookAtCtrl.h"
#include "hw/graphic/cTextureBank.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "prop/scene/es0094.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "weapon/cHeldWeapon.h"
#include "weapon/cPlayerWeapon.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <span>

namespace em1000Frame {

// The model and textures of each kind (em1002 and em1003 by their
// texture-set loader: the same pair of names, the second bank optional).
struct cKindFiles {
    const char* model;
    const char* textures;
    const char* secondTextures;
    std::uint32_t gun;
};
constexpr cKindFiles kKinds[4] = {
    {"em1000.dat\\em1000.wmb", "em1000.dat\\em1000.wtb", nullptr, 0x30130},
    {"em1001.dat\\pl0041.wmb", "em1001.dat\\pl0041.wtb", nullptr, 0x30030},
    {"em1002.dat\\em1002.wmb", "em1002.dat\\em1002.wtb", "em1002.dat\\em1002texA.wtb", 0x30130},
    {"em1003.dat\\pl0010.wmb", "em1003.dat\\pl0010.wtb", "em1003.dat\\pl0010texA.wtb", 0x30000},
};
constexpr std::uint32_t kEm100f = 0x2100f, kEm100e = 0x2100e, kEm100c = 0x2100c, kEm100d = 0x2100d;
constexpr std::uint32_t kWp0132 = 0x30132, kEt0011 = 0x60011, kEt0005 = 0x60005;
constexpr int kGunBones[em1000::kGuns] = {12, 18, 21, 25};
constexpr int kWp0132Bone = 12;
constexpr std::uint32_t kPl004c = 0x1004c, kPl004e = 0x1004e, kPl0012 = 0x10012, kEs0094 = 0xb0094;
constexpr int kPartnerBone = 6;
// The room intro's bit of the application word; the riding speed.
constexpr std::uint32_t kRoomIntro = 0x100000u;
constexpr float kRideSpeed = 0.462963f;
constexpr float kSlowFall = 0.35f;
constexpr std::uint32_t kObjectFlags = 0x28;
constexpr float kStunThreshold = 300.0f;
constexpr float kStatusThreshold = 100.0f;
constexpr int kHitStopFrames = 3;
constexpr float kScale = 1.05f;
constexpr int kDrawLayer = 8;
constexpr std::uint32_t kSortKey = 8;
constexpr float kBodyWeight = 200.0f;
constexpr int kRejectedType = 277;
constexpr float kTimedFrames = 600.0f;
constexpr float kChargeToBegin = 1000.0f;
constexpr int kTimedCue = 120;
constexpr int kPullCue = 21;
constexpr std::uint32_t kSweepMask = 0x400000;
constexpr std::uint32_t kMouthHeld = 0x40400000u;
constexpr float kHeadYawLimit = 1.0471976f, kHeadPitchLimit = 0.7853982f;
// The hurt capsules: bone pairs and radius.
struct cHurt {
    int from, to;
    float radius;
};
constexpr cHurt kHurt[em1000::kHurtVolumes] = {{1, 4, 0.3f}, {8, 10, 0.2f}, {12, 14, 0.2f}, {16, 18, 0.2f},
                                                {20, 22, 0.2f}};

std::atomic<bool> gSecondBankReported{false};

// The kind's expression file and cloth loads: member, files in order ('p'
// clp, 'h' clh, 'w' clw), stem within the kind's pack.
struct cClothLoad {
    int member;
    const char* kinds;
    const char* stem;
};
constexpr cClothLoad kCloth1000[] = {
    {0, "ph", "em1000_0_0"}, {1, "p", "em1000_0_1"}, {2, "ph", "em1000_0_2"}, {3, "p", "em1000_0_3"}};
constexpr cClothLoad kCloth1001[] = {{0, "phw", "pl0041_0_0"}, {1, "phw", "pl0041_0_1"}, {2, "pw", "pl0041_0_2"},
                                     {3, "pw", "pl0041_0_3"}};
constexpr cClothLoad kCloth1002[] = {{0, "p", "pl0010_0_0"},  {1, "phw", "pl0010_0_1"}, {2, "pw", "pl0010_0_2"},
                                     {3, "ph", "pl0010_0_3"}, {4, "p", "pl0010_0_4"},   {5, "ph", "pl0010_0_5"}};
constexpr cClothLoad kCloth1003[] = {{0, "p", "pl0010_0_0"},   {1, "phw", "pl0010_0_1"}, {2, "pw", "pl0010_0_2"},
                                     {3, "phw", "pl0010_0_3"}, {4, "p", "pl0010_0_4"},   {5, "ph", "pl0010_0_5"}};
struct cKindLooks {
    const char* pack;
    const char* expression;
    std::span<const cClothLoad> cloth;
};
constexpr cKindLooks kLooks[4] = {
    {"em1000.dat", "em1000.dat\\em1000.exp", kCloth1000},
    {"em1001.dat", "em1001.dat\\pl0041.exp", kCloth1001},
    {"em1002.dat", "em1002.dat\\em1002.exp", kCloth1002},
    {"em1003.dat", "em1003.dat\\pl0010.exp", kCloth1003},
};
constexpr float kClothWeight = 0.5f;
// The texture-set kinds' sixth cloth follows its bones by 0.02.
constexpr int kFollowCloth = 5;
constexpr float kFollowStrength = 0.02f;
constexpr std::uint32_t kSecondDrawFlag = 0x2000000u;
// Surfaces it never turns on; surfaces that count as steep; the
// application word's bit that makes every surface steep.
constexpr std::uint32_t kNoTurnSurface = 0x2000u, kSteepSurface = 0x500u, kAllSteep = 0x80000u;
constexpr int kKeptBoneFirst = 145, kKeptBoneLast = 149;
constexpr std::uint32_t kKeptBoneFlag = 0x10000u;
// Players (and their doubles' cloth) stand still while set.
constexpr std::uint32_t kPlayersFrozen = 0x40000000u;

} // namespace em1000Frame

namespace fr = em1000Frame;
namespace sh = em1000Shared;

em1000::em1000(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kHurtVolumes; ++i)
        hurt_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    sweep_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    ground_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    body_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    for (int i = 0; i <= kSeqVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < kCloths; ++i)
        cloths_[i] = static_cast<cCloth*>(Member(ObjMem::Cloth, i));
}

int em1000::Difficulty()
{
    return gGameProgress.difficulty;
}

void em1000::AttachPl004e(cObj* o)
{
    if (o == nullptr || (o->flags.load() & kFlagGameObj) == 0)
        return;
    auto* g = static_cast<cGameObj*>(o);
    pl004eObj.Set(g);
    cHeldWeapon::AttachTo(g, this, 0);
    // Its meshes' palettes are made once here (its Release frees them).
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    g->BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
}

ChildFanOut<10> em1000::Children()
{
    return FanOut(guns[0], guns[1], guns[2], guns[3], wp0132Obj, companion, partnerObj, es0094Obj, et0011Obj,
                  markerObj);
}

void em1000::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    Children().SetMeshFloatPair(a, b);
}

void em1000::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    Children().SetSortKeyForced(v);
}

void em1000::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    Children().SetFreeze(frames);
}

// The flag alone on itself and the children (the ride too); pl004e by its
// own Disable.
void em1000::Disable()
{
    flags.fetch_or(kFlagDisabled);
    Children().Each([](cObj& o) { o.flags.fetch_or(kFlagDisabled); });
    if (cObj* o = rideObj.Get())
        o->flags.fetch_or(kFlagDisabled);
    if (cObj* o = pl004eObj.Get())
        o->Disable();
}

void em1000::Enable()
{
    flags.fetch_and(~kFlagDisabled);
    Children().Each([](cObj& o) { o.flags.fetch_and(~kFlagDisabled); });
    if (cObj* o = rideObj.Get())
        o->flags.fetch_and(~kFlagDisabled);
    if (cObj* o = pl004eObj.Get())
        o->Enable();
}

// em1000::Init. In: the kind's pack. Out: the volumes, the defaults, the
// time channel 2; 0 when the model or the motion layers do not load.
int em1000::Init()
{
    const fr::cKindFiles& files = fr::kKinds[Kind()];
    if (FamilyBody::LoadModelAndLayers(*this, "em1000", files.model, files.textures) == 0)
        return 0;
    if (files.secondTextures != nullptr) {
        std::uint32_t size = 0;
        const void* wtb = FindFile(files.secondTextures, &size);
        if (wtb != nullptr && textureSet() != nullptr && !textureSet()->IsBound())
            textureSet()->Bind(wtb, size);
        else if (wtb == nullptr && !fr::gSecondBankReported.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[em1000] %s is missing: the second texture set stays empty\n", files.secondTextures);
    }
    LoadLooks();
    BindLayers();
    LoadSoundBank();
    TargetManager::Add(this);
    flags.fetch_or(fr::kObjectFlags);
    UpdateMatrices();

    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    attackSweep().BeginAttackSweep(D3DXVECTOR4(0.0f, 1.2f, 0.0f, 1.0f), 0.7f, -1, &colOwner, 2, 2);
    groundQuery().BeginOwnerQuery(&colOwner, 0, 0);
    bodyHit().SetUprightCapsule(D3DXVECTOR4(0.0f, 0.7f, 0.0f, 1.0f), 0.7f, 0.0f, 0, &hitOwner, 0, 0);
    bodyHit().weight = fr::kBodyWeight;
    for (int i = 0; i < kHurtVolumes; ++i) {
        cDmgWk& d = hurtVolume(i);
        d.SetCapsuleTwoBones(1, &hitOwner, fr::kHurt[i].from, origin, fr::kHurt[i].radius, fr::kHurt[i].to, origin);
        d.AddRejectType(fr::kRejectedType);
        d.flags |= 2;
    }

    timeScale = timeScaleHandle.SetChannel(2);
    BuildMeshGroups();
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);
    if (auto* look = static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, kHeadLookAt))) {
        look->Set(this, kHeadBone, -1);
        look->SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), fr::kHeadYawLimit, fr::kHeadPitchLimit);
    }

    noDamageTimer = static_cast<float>(fr::kHitStopFrames);
    Scale() = D3DXVECTOR4(fr::kScale, fr::kScale, fr::kScale, 1.0f);
    groundFlag = 1;
    previousPosition = Position();
    stunThreshold = fr::kStunThreshold;
    statusThreshold = fr::kStatusThreshold;
    timedStateEnable = 1;
    level = static_cast<std::int32_t>(spawnWordA);
    SetUpGunSlots();
    SetDrawLayer(fr::kDrawLayer);
    SetSortKey(fr::kSortKey);
    OnMoveObjList::Add(this, 1, 1);
    // The placement is the point the body sweep's first (restarted) step
    // pushes from.
    SetPosRot(Position(), Angles(), 0);
    return 1;
}

cCloth* em1000::cloth(int i) const
{
    return i >= 0 && i < kCloths ? cloths_[i] : nullptr;
}

// The kind's expression and cloth files, each optional.
void em1000::LoadLooks()
{
    const fr::cKindLooks& looks = fr::kLooks[Kind()];
    std::uint32_t size = 0;
    if (const void* exp = FindFile(looks.expression, &size))
        if (const ExpFile file = ExpFile::Make(exp, size))
            expression.Bind(this, file);
    for (const fr::cClothLoad& load : looks.cloth) {
        cCloth* c = cloth(load.member);
        if (c == nullptr)
            continue;
        for (const char* k = load.kinds; *k != '\0'; ++k) {
            char path[48];
            std::snprintf(path, sizeof path, "%s\\%s%s", looks.pack, load.stem,
                          *k == 'p' ? ".clp" : *k == 'h' ? ".clh" : ".clw");
            const void* data = FindFile(path, &size);
            if (data == nullptr)
                continue;
            if (*k == 'p')
                c->LoadClp(data, size, this, this, fr::kClothWeight);
            else if (*k == 'h')
                c->LoadClh(data, size, this);
            else
                c->LoadClw(data, size, this);
        }
    }
    if (Kind() >= 2)
        if (cCloth* c = cloth(fr::kFollowCloth))
            c->followStrength = fr::kFollowStrength;
    // em1000's mesh 0 and em1002's mesh 1 take the second draw flag; em1002's
    // bones 145-149 keep the values code gives them.
    if (Kind() == 0 || Kind() == 2)
        if (cModelMesh* m = GetMesh(Kind() == 0 ? 0 : 1))
            m->SetFlags(fr::kSecondDrawFlag, 1);
    if (Kind() == 2)
        for (int b = fr::kKeptBoneFirst; b <= fr::kKeptBoneLast; ++b)
            if (cModelNode* bone = GetBone(b))
                bone->flags |= fr::kKeptBoneFlag;
}

void em1000::UpdateCloth()
{
    if (GameFlags::Test(sh::kSceneWord, fr::kPlayersFrozen) || clothEnabled == 0)
        return;
    for (int i = 0; i < kCloths; ++i)
        if (cCloth* c = cloth(i))
            c->Simulate(timeScale);
}

// em1000::CreateChildren: em100f, em100e, the four guns (attached to
// bones 12, 18, 21, 25, then set up), wp0132 for variants 0, 3, 4 and 6
// (inactive), em1002's and em1003's costume children, the companion for the
// same variants (inactive), et0011 (word 1), the marker et0005, then the
// set-up by level. A child not made stays null.
void em1000::CreateChildren()
{
    const auto make = [](std::uint32_t id, std::int32_t word) -> cObj* {
        ObjSpawnInfo record;
        record.variant = word;
        return ObjManager::Create(id, &record, -1);
    };
    em100fObj.Set(make(fr::kEm100f, 0));
    em100eObj.Set(make(fr::kEm100e, 0));
    for (int i = 0; i < kGuns; ++i) {
        cObj* o = make(fr::kKinds[Kind()].gun, i);
        if (o == nullptr || (o->flags.load() & kFlagGameObj) == 0)
            continue;
        guns[i].Set(o);
        cHeldWeapon::AttachTo(static_cast<cGameObj*>(o), this, fr::kGunBones[i]);
        cPlayerWeapon::SetupAfterAttach(o);
    }
    if (HasCompanionVariant(variant))
        if (cObj* o = make(fr::kWp0132, 0); o != nullptr && (o->flags.load() & kFlagGameObj) != 0) {
            wp0132Obj.Set(o);
            cHeldWeapon::AttachTo(static_cast<cGameObj*>(o), this, fr::kWp0132Bone);
            o->Deactivate();
        }
    // em1002's second costume (variant 4) on bone 0; em1002's and em1003's
    // costume part, and em1003's prop with its motion, on bone 6.
    const auto attach = [this](cObjRef& slot, cObj* o, int bone) {
        if (o == nullptr || (o->flags.load() & kFlagGameObj) == 0)
            return static_cast<cGameObj*>(nullptr);
        slot.Set(o);
        auto* g = static_cast<cGameObj*>(o);
        cHeldWeapon::AttachTo(g, this, bone);
        return g;
    };
    if (Kind() == 2 && variant == 4)
        AttachPl004e(make(fr::kPl004e, 0));
    if (Kind() >= 2)
        if (cGameObj* g = attach(partnerObj, make(Kind() == 2 ? fr::kPl004c : fr::kPl0012, 0), fr::kPartnerBone))
            g->UpdateMatrices();
    if (Kind() == 3)
        if (cGameObj* g = attach(es0094Obj, make(fr::kEs0094, 0), fr::kPartnerBone))
            es0094::PoseOn(g);
    if (HasCompanionVariant(variant)) {
        if (cObj* o = make(Kind() == 3 ? fr::kEm100c : fr::kEm100d, 0)) {
            o->Deactivate();
            companion.Set(o);
        }
    }
    SetMeshFlag10(1);
    et0011Obj.Set(make(fr::kEt0011, 1));
    markerObj.Set(make(fr::kEt0005, 0));
    SetUpByLevel();
    HwDebugPrint("[em1000] 0x%x level %d hp %d gauge %d\n", static_cast<unsigned>(objId), static_cast<int>(level),
                 static_cast<int>(hp), static_cast<int>(gaugeBars));
}

void em1000::ReleaseChildren()
{
    RetireChild(em100fObj);
    RetireChild(em100eObj);
    Children().Release();
    RetireChild(rideObj);
    ReleaseStrikes();
    RetireChild(gm0507Obj);
    RetireChild(pl004eObj);
}

void em1000::Release()
{
    ReleaseChildren();
    cEnemyObj::Release();
}

void em1000::ForceDeath(int kind)
{
    static_cast<void>(kind);
    hp = 0;
    Start(kActForcedDeath);
}

int em1000::CanBeCaught()
{
    if (hp <= 0 || rideObj.Get() != nullptr || statusActive != 0)
        return 0;
    return gRandom.RangeFloat(0.0f, 1.0f) > 0.5f && SlowMotionManager::IsRunning() != 0 ? 1 : 0;
}

int em1000::OnCaught()
{
    useOwnClock = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    Start(kActCaught, 0);
    return 1;
}

int em1000::OnCaughtFromAfar()
{
    useOwnClock = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    Start(kActCaught, 1);
    return 1;
}

void em1000::OnCatchMissed()
{
    if (hp > 0 && armorTimer <= 0.0f && rideObj.Get() == nullptr && statusActive == 0)
        Start(kActCounter);
}

void em1000::OnFlung()
{
    useOwnClock = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    noDamageTimer = 2.0f;
    Start(kActSwung);
}

// ---- the phases

void em1000::Update()
{
    if (sh::Frozen())
        return;
    previousPosition = Position();
    UpdateTimeScale();
    if (pullWord != 0 && rideObj.Get() == nullptr) {
        velocity = D3DXVECTOR4(0.0f, -0.3f, 0.0f, 1.0f);
        if (gPlayer != nullptr)
            velocity = sh::Through(velocity, gPlayer->RotationMatrix());
        velocity.w = 1.0f;
        PlaySe(fr::kPullCue, static_cast<int>(kOwner), 1, 0);
        Start(kActFlinch);
    }
    UpdatePlayerVisibility();
    UpdatePlayerRelation();
    BeginFrame();
    Dispatch();
    StepVelocity();
    gravity = 0.01f;
    if (Kind() >= 2)
        if (cMotion* m = layerMotion()) {
            m->SetSpeed(timeScale);
            m->Update();
        }
    UpdateMouth();
    UpdateIntroEffect();
    stunTimer = 0.0f;
    TickDamageTimer();
    UpdateShake();
    UpdateHeadLookAt();
    UpdateHandLayer();
    UpdatePoseLayer();
    UpdateCameraFocus();
    recoilRequest = 0;
    SnapToGround();
    UpdateMatrices();
    attackSweep().Filter().RemoveFixedMask(fr::kSweepMask);
    if (groundFlag == 0 || sweepMaskHold != 0)
        attackSweep().Filter().AddFixedMask(fr::kSweepMask);
    UpdateHealthGauge(hp, maxHp, gaugeBars);
    ReportDefeat(0);
}

void em1000::UpdateTimeScale()
{
    const bool slow = SlowMotionManager::IsRunning() != 0;
    if (!slow && timeBlend > 0.0f) {
        timeBlend = 0.0f;
        timeScaleHandle.SetOwnScale(1.0f);
    }
    if (timeBlend > 0.0f) {
        timeBlend = std::max(0.0f, timeBlend - 0.04f);
        const float b = GlobalTimeScaleHandles[1].GetScale(), c = GlobalTimeScaleHandles[2].GetScale();
        if (timeBlend > 0.0f) {
            if (b > 0.0f)
                timeScaleHandle.SetOwnScale(((b - c) * timeBlend + c) / b);
            timeScaleHandle.SetChannel(1);
        } else {
            timeScaleHandle.SetOwnScale(1.0f);
            timeScaleHandle.SetChannel(2);
        }
    } else {
        timeScaleHandle.SetChannel(useOwnClock != 0 ? 1 : 2);
    }
    useOwnClock = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
}

// The per-frame reset and the timers, before the dispatcher.
void em1000::BeginFrame()
{
    pullWord = busyWord = attackingWord = reactingWord = hurtWord = reactWordC = 0;
    fullGravity = attackActive = noCounter = reactBlock = sweepMaskHold = forceEscape = 0;
    leftHandPose = rightHandPose = swapVisible = defeatedWord = pairedWord = mouthBusy = 0;
    handGunsShown = 1;
    wp0132Shown = 0;
    finishReady = 1;
    const bool held = holdRequest != 0;
    holdRequest = 0;
    physicsOn = 1;
    if (noDamageTimer > 0.0f)
        noDamageTimer = std::max(0.0f, noDamageTimer - 1.0f);
    for (float* t : {&armorTimer, &flinchCooldown, &ignoreBurstTimer, &barrageWait, &attackWait, &grabWait,
                     &holdOffTime, &poseWait, &wallEscapeWait, &lowHpSpecialWait, &warpFallTime, &warpHoldTime,
                     &retreatTimer, &gm0507Timer})
        if (*t > 0.0f)
            *t -= timeScale;
    if (specialArmed != 0 && gm0507Cooldown > 0.0f)
        gm0507Cooldown -= timeScale;
    if (groundFlag != 0)
        airStringWord = 0;
    holdTime = held ? holdTime + timeScale : 0.0f;
    for (const cSlotAim& a : gunSlots)
        if (a.mReady != 0)
            if (cModelNode* bone = GetBone(a.mAimBone))
                bone->flags &= ~0x20u;
    Activate();
    flags.fetch_or(kFlagBodyPush | kFlagBackground | kFlagTargetable);
    EnableSlopeAlign();
}

// The player's squared distance across, its height over em1000 (in
// em1000's frame) and whether it is seen; 25 without a player.
void em1000::UpdatePlayerRelation()
{
    playerDistSq = 25.0f;
    playerDy = playerDyAbs = 0.0f;
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 d = sh::Through(gPlayer->centre - Position(), InverseRotationMatrix());
    playerDistSq = d.x * d.x + d.z * d.z;
    playerDy = d.y;
    playerDyAbs = std::fabs(d.y);
}

// The line from the player's centre to em1000, each raised by its up axis:
// blocked, the hidden time grows; free, it is seen.
void em1000::UpdatePlayerVisibility()
{
    playerVisible = 0;
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& pr = gPlayer->RotationMatrix();
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXVECTOR4 from = gPlayer->centre + D3DXVECTOR4(pr._21, pr._22, pr._23, 0.0f);
    const D3DXVECTOR4 to = Position() + D3DXVECTOR4(r._21, r._22, r._23, 0.0f);
    cColInfo info;
    if (ColQueryThreadSegment(&info, from, to, 0, 0, nullptr) != 0) {
        hiddenTime += timeScale;
        return;
    }
    playerVisible = 1;
    hiddenTime = 0.0f;
}

// Gravity on for the frame, then the velocity step and the ground.
void em1000::LandingHook()
{
    physicsOn = 1;
    StepVelocity();
    SnapToGround();
}

void em1000::StepVelocity()
{
    if (physicsOn == 0)
        return;
    // Falling without the full-gravity request gains 0.35 of the gravity.
    velocity.y = ApplyFallVelocity(velocity.y, gravity, timeScale, fullGravity != 0 ? 1.0f : fr::kSlowFall);
    // In its own frame: the root node's, which holds the facing.
    const D3DXVECTOR4 v = sh::Through(velocity, sh::Unscaled(Root().world));
    Position() = Position() + v * timeScale;
}

// Lands it on the surface under it; never while rising. Landed, it stops;
// its up axis follows a steep surface (or world up on a flat one) unless
// the surface or the body contact holds it.
int em1000::SnapToGround()
{
    if ((flags.load() & kFlagBackground) == 0) {
        groundFlag = 0;
        return 0;
    }
    if (timeScale <= 0.0f)
        return 0;
    const bool contactHolds = TurnUpOntoContact(*this);
    if (velocity.y > 0.0f) {
        groundFlag = 0;
        return 0;
    }
    cColck& probe = groundQuery();
    if (GroundSnap(*this, probe, previousPosition, physicsOn != 0 && groundFlag != 0) == 0) {
        groundFlag = 0;
        return 0;
    }
    velocity.x = velocity.y = velocity.z = 0.0f;
    // The ground's record too: the move phase drops a flag without a mesh.
    SetGround(probe.Result());
    groundFlag = 1;
    const std::uint32_t surface = probe.Result().GetSurfaceFlags();
    surfaceKind = (surface & 0x80000u) != 0 ? 16 : 0;
    if ((surface & fr::kNoTurnSurface) != 0 || contactHolds)
        return 1;
    const D3DXVECTOR4& n = probe.Result().GetNormal();
    const bool steep = n.y < 0.7f || (surface & fr::kSteepSurface) != 0 ||
                       GameFlags::Test(sh::kAppWord, fr::kAllSteep);
    if (steep) {
        TurnUpAxisToward(*this, D3DXVECTOR3(n.x, n.y, n.z), 0.1f, 0.017453292f);
    } else {
        TurnUpAxisToward(*this, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.1f, 0.017453292f);
        tilted = 0;
    }
    return 1;
}

void em1000::UpdateShake()
{
    if (shakeTimer <= 0.0f)
        return;
    shakeTimer -= 1.0f;
    if (cModelNode* bone = GetBone(0)) {
        bone->rotation.x += gRandom.RangeFloat(-1.0f, 1.0f) * shakeTimer * 0.01f;
        bone->rotation.z += gRandom.RangeFloat(-1.0f, 1.0f) * shakeTimer * 0.01f;
    }
}

void em1000::PostUpdate()
{
    if (sh::Frozen())
        return;
    const bool scripted = GameFlags::Get(sh::kAppWord) > 0x3fffffffu;
    if (scripted || mode == kModeEvent) {
        warpHoldTime = 60.0f;
        if (posePending != 0)
            if (cMotion* m = poseMotion())
                if (m->Update() != 0)
                    posePending = 0;
        if (mode == kModeEvent)
            swapVisible = 0;
    }
    if ((GameFlags::Get(sh::kAppWord) & fr::kMouthHeld) != 0) {
        cMotion* m = mouthMotion();
        if (scriptMouthOn != 0 && m != nullptr && m->Update() != 0) {
            scriptMouthOn = 0;
            scriptMouthDone = 1;
        }
        mouthState = mouthBusy = 0;
        UpdateMatrices();
    }
    SetAllSkipDraw();
    expression.Update();
    UpdateMoveDelta();
    if (hp > 0) {
        FireRequestedShots();
        UpdateSeqHits();
    }
    UpdateTimedState();
    UpdateMeshGroups();
    SwapWithCompanion();
    tilted = RotationMatrix()._22 < 0.7f ? 1 : 0;
    if (tilted != 0 && groundFlag != 0 && GameFlags::Test(sh::kAppWord, fr::kRoomIntro) &&
        IsStateFlag(0) == 0 && IsStateFlag(1) == 0)
        et0005::FollowOwner(markerObj.Get(), this);
}

// The boss's timed state: dead or scripted ends it; 600 frames with cue
// 120 once the charge reaches 1000 (the worn accessory fills it).
void em1000::UpdateTimedState()
{
    const bool stop = hp <= 0 || GameFlags::Test(sh::kAppWord, sh::kScriptControl);
    StepGaugedTimedState(stop, 99999.0f, fr::kChargeToBegin, static_cast<std::uint32_t>(fr::kTimedFrames),
                         fr::kTimedCue, static_cast<int>(kOwner));
}

// The companion stands where em1000 stands; swapVisible shows it instead.
void em1000::SwapWithCompanion()
{
    cObj* c = companion.Get();
    if (c == nullptr || (c->flags.load() & kFlagGameObj) == 0 || IsActive() == 0)
        return;
    auto* o = static_cast<cGameObj*>(c);
    o->Position() = Position();
    o->Angles() = Angles();
    o->SetRotationMatrix(RotationMatrix());
    o->RebuildInverseRotation();
    cCostumePart* partner = AsCostumePart(partnerObj.Get());
    if (swapVisible == 1) {
        Deactivate();
        o->Activate();
    } else {
        o->Deactivate();
    }
    if (partner != nullptr)
        partner->visibleFlag = swapVisible == 1 ? 0 : 1;
    lastSwapVisible = swapVisible;
}

// ---- entry points

void em1000::PlaceAndIdle(const D3DXVECTOR4& position, const D3DXVECTOR4& angles)
{
    Position() = position;
    Angles() = angles;
    UpdateMatrices();
    previousPosition = position;
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // The ground from 1 unit above to 1 unit below: upright on a floor,
    // turned to a steeper surface's normal.
    if (GroundSnap(*this, groundQuery(), previousPosition, true, 1.0f) != 0) {
        groundFlag = 1;
        const D3DXVECTOR4& n = groundQuery().Result().GetNormal();
        const D3DXVECTOR3 up = n.y >= 0.7f ? D3DXVECTOR3(0.0f, 1.0f, 0.0f) : D3DXVECTOR3(n.x, n.y, n.z);
        TurnUpAxisToward(*this, up, 1.0f, sh::kPi);
    }
    PlayMotion(sh::kIdleMotion, 40.0f, true);
    motion.Update();
    UpdateMatrices();
    Start(kActPose);
}

// The bike is made without a spawn record and ridden at once, at the
// riding speed.
void em1000::StartRide()
{
    RetireChild(rideObj);
    rideObj.Set(ObjManager::Create(sh::kGm0026, nullptr, -1));
    if (gm0026* bike = gm0026::Of(rideObj.Get()))
        bike->rider.Set(this);
    drift = D3DXVECTOR4(0.0f, 0.0f, fr::kRideSpeed, 1.0f);
    Start(kActRide);
}

void em1000::EndRide()
{
    RetireChild(rideObj);
    Start(kActStand);
}

void em1000::EnterPairedAction(int action, int step)
{
    cEnemyObj::EnterPairedAction(action, step);
    if (action == kActLinked348)
        OnPlayerEnterAction348();
    else if (action == kActGrab && step == 8)
        OnPlayerEnterAction349();
    else if (action == kActLinked350)
        OnPlayerEnterAction350();
}

void em1000::OnPlayerEnterAction348()
{
    useOwnClock = 1;
    Start(kActLinked348);
}

void em1000::OnPlayerEnterAction349()
{
    useOwnClock = 1;
    Start(kActGrab, 0, 8);
}

void em1000::OnPlayerEnterAction350()
{
    useOwnClock = 1;
    specialBlocked = 1;
    Start(kActLinked350);
}

void em1000::RestartIdle()
{
    actionTimer = 60.0f;
    Start(kActStand);
}

void em1000::SetAllSkipDraw()
{
    flags.fetch_or(kFlagSkipDraw);
    for (cObjRef* r : {&guns[0], &guns[1], &guns[2], &guns[3], &wp0132Obj, &rideObj, &companion})
        if (cObj* o = r->Get())
            o->flags.fetch_or(kFlagSkipDraw);
}

em1000* AsEm1000(cObj* object)
{
    if (object == nullptr || object->objId < em1000::kId || object->objId > em1000::kId1003)
        return nullptr;
    return dynamic_cast<em1000*>(object);
}
