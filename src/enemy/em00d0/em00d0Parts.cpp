// em00d0's parts: the segments em00d1 (kinds 0-5, kept at 1 hit point by
// the body), the arm em00d2 (kinds 0-27, aim layers, the tip on bone 50,
// the broken look and its repair), the side pieces em00d3 (59 kinds over
// three sides, aim layers, the hold motion) and the tip em00d5 (its pose
// by variant). Each takes the body's commands as its Update starts and
// follows its parent's bone, activity and time scale.

#include "enemy/em00d0.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "enemy/common/PartColliders.h"
#include "enemy/common/PartFrame.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColliderSet.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeap.h"
#include "hw/math/cRandom.h"
#include "model/cAddMotion.h"
#include "hit/cObjHit.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/GameProgress.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace em00d0Parts {

constexpr int kSceneWord = 6;
constexpr std::uint32_t kHalt = 0x20000000u;
constexpr int kAppWord = 2;
// Has one bit more than the body's kFadeOff, 0x02000000.
constexpr std::uint32_t kFadeOff = 0xC2400000u;
// Short names for the motion tables below: X takes the blend from the caller of PlayMotion, N
// leaves the column unused.
constexpr std::int8_t X = cPartMotionRow::kCallerBlend, N = cPartMotionRow::kNone;
// The segment's windows all strike as 330; the arm's: 1 331, 2 401, any
// other 330; the side piece's: 2 401, 3 403, 4 392, any other 331.
constexpr AttackKindRow kSegmentRows[] = {{330, false}};
constexpr AttackKindRow kArmRows[] = {{330, false}, {331, false}, {401, false}};
// A row's index is the window kind. Row 1 repeats 331 because the rows must stay in step with the
// kinds up to 4, and row 0 serves the kinds without a row.
constexpr AttackKindRow kSideRows[] = {{331, false}, {331, false}, {401, false}, {403, false}, {392, false}};
constexpr AttackTypeTable kSegmentKinds{kSegmentRows};
constexpr AttackTypeTable kArmKinds{kArmRows};
constexpr AttackTypeTable kSideKinds{kSideRows};
constexpr int kTipAttackType = 386;

bool Halted()
{
    return GameFlags::Test(kSceneWord, kHalt);
}

bool Hard()
{
    const int d = gGameProgress.difficulty;
    return d == 3 || d == 4;
}

// The operations every part takes alike; true when taken.
bool CommonOperation(MotionTablePart& part, std::int32_t op)
{
    // False hands the operation back to the part, which then tries its own list. An operation
    // taken here never reaches that list.
    switch (op) {
    case Em00d0Commands::kTargetable: part.flags.fetch_or(cObj::kFlagTargetable); return true;
    case Em00d0Commands::kUntargetable: part.flags.fetch_and(~cObj::kFlagTargetable); return true;
    // Both timed commands look at the present state first, so sending one again neither restarts
    // nor ends anything twice. The length 0 leaves the end to the body's own command.
    case Em00d0Commands::kTimedOn:
        if (part.timedStateActive == 0)
            part.BeginTimedState(0);
        return true;
    case Em00d0Commands::kTimedOff:
        if (part.timedStateActive != 0)
            part.EndTimedState();
        return true;
    case Em00d0Commands::kSetObjectFlag2: part.flags.fetch_or(cObj::kFlagBodyPush); return true;
    default: return false;
    }
}

// The effect of the kind just played (the row's, by the form) on the
// part: through its motion's first or third handle, or on the part
// itself; sub-variant -1 for none. Unkeyed but for `keyed` (key 0, owned
// by the part).
enum eEffectRoute { kOnHandleA, kOnHandleC, kOnPart };
void StartKindEffect(MotionTablePart& part, eEffectRoute route, int sub = -1, bool keyed = false)
{
    // A negative effect number means the kind has none. This has to run after PlayRow, which
    // leaves the number of the new row behind.
    if (part.lastEffect < 0)
        return;
    constexpr std::uint32_t owner = em00d0::kOwner;
    // A keyed effect has key 0 and the part as its owner, which is the pair that KillByKey(0,
    // this, 0) looks for. The arm uses this for the effect of kind 16.
    const int key = keyed ? 0 : static_cast<int>(0x80000000u);
    const void* keyOwner = keyed ? &part : nullptr;
    EspHandle* handle = route == kOnHandleA ? &part.motionEffects.effectA
                        : route == kOnHandleC ? &part.motionEffects.effectC
                                              : nullptr;
    if (handle != nullptr && sub >= 0)
        EspManager::CallEffectOnHandleSub(handle, owner, part.lastEffect, sub, &part.timeScaleHandle, &part, key,
                                          keyOwner, 0);
    else if (handle != nullptr)
        EspManager::CallEffectOnHandle(handle, owner, part.lastEffect, &part.timeScaleHandle, &part, key, keyOwner, 0);
    else if (sub >= 0)
        EspManager::CallEffectOnObjectSub(owner, part.lastEffect, sub, &part.timeScaleHandle, &part, key, keyOwner, 0);
    else
        EspManager::CallEffectOnObject(owner, part.lastEffect, &part.timeScaleHandle, &part, key, keyOwner, 0);
}

} // namespace em00d0Parts

namespace pt = em00d0Parts;
using pt::N;
using pt::X;

// ---- em00d1

constinit const cPartMotionRow em00d1::kRows[6] = {
    {0x000, N, N, 0}, {0x001, N, N, 0}, {0x010, N, N, 0},
    {0x208, N, N, 0}, {0x200, 0, N, 0, false, N, 28}, {0x201, N, N, 0},
};

const MotionNames& em00d1::Motions()
{
    static const MotionNames names("em00d1.dat", "em0301", "em0301");
    return names;
}

em00d1::em00d1(const ObjClass& cls, std::byte* storage) : cCatalogueObj<MotionTablePart>(cls, storage)
{
    damage_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

int em00d1::Init()
{
    // A part that does not load returns 0 before anything is registered or made. The collision,
    // the lock-on point and the volumes below all rest on the loaded model.
    if (PartFrame::LoadPart(*this, "em00d1") == 0)
        return 0;
    // Its collision: flags 64 and 2 from the start.
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    // The collision starts switched off. ClearCollisionFlag2 later takes away kDisabled alone, so
    // flag 64 stays for the life of the part.
    if (collisionMesh != nullptr)
        collisionMesh->SetFlagsChain(64u | cHitScrBase::kDisabled);
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    // Kind 0 is played and stepped once so that the bones are posed before the first Update.
    PlayMotion(0);
    motion.Update();
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetLightMask(8);
    blockWord = 0;
    SetAllBoneFlags(1);
    // A segment starts as no target. The body makes the front one targetable in the core phase by
    // command.
    flags.fetch_and(~kFlagTargetable);
    flags.fetch_or(kFlagAlwaysLockable);
    TargetManager::Add(this);
    lockOnBone = subAimBone = 1;
    lockOnOffset = subAimOffset = D3DXVECTOR4(0.0f, -9.0f, 10.0f, 1.0f);
    aimFloatC = 5.0f;
    SetHp(kHp, kHp);
    if (damage_ != nullptr) {
        damage_->SetCapsuleTwoBones(1, &hitOwner, 1, D3DXVECTOR4(0.0f, -9.0f, 6.0f, 1.0f), 5.0f, 1,
                                    D3DXVECTOR4(0.0f, -9.0f, 12.0f, 1.0f));
        damage_->flags |= 2;
        // Hits of these three types are refused. 401 is also a type that the arm's and side
        // piece's own windows strike with.
        for (int t : {404, 401, 267})
            damage_->AddRejectType(t);
    }
    // The sphere is made for objects with this class's own id. Others leave colliders empty, and
    // the switch below is still called.
    if (objId == kId)
        colliders = cColliderSet::CreateBoneSphereOffset(&hitOwner, 0, 100.0f, D3DXVECTOR3(0.0f, -3.0f, -19.0f), 0, 0);
    DisableColliders();
    SetMeshFlag8(0);
    return 1;
}

void em00d1::EnableColliders()
{
    PartColliders::Switch(colliders, true);
}

void em00d1::DisableColliders()
{
    PartColliders::Switch(colliders, false);
}

void em00d1::Release()
{
    // The colliders are taken out before the base class lets go of the object they are bound to.
    PartColliders::Remove(colliders);
    cEnemyObj::Release();
}

// The word and the mesh flag change together, so the word tells the state even for a part that
// loaded no collision mesh. Setting it switches the collision off.
void em00d1::SetCollisionFlag2()
{
    collisionFlag2 = 1;
    if (collisionMesh != nullptr)
        collisionMesh->SetFlagsChain(cHitScrBase::kDisabled);
}

void em00d1::ClearCollisionFlag2()
{
    collisionFlag2 = 0;
    if (collisionMesh != nullptr)
        collisionMesh->ClearFlagsChain(cHitScrBase::kDisabled);
}

void em00d1::PlayMotion(int kind)
{
    // Segments are played without a blend and with the same rows at every difficulty. Of the six
    // rows just kind 4 names an effect.
    PlayRow(Motions(), kind, RowOf(kRows, kind), 0.0f, false);
    pt::StartKindEffect(*this, pt::kOnHandleA);
}

cDmgWk* em00d1::FindHitVolume()
{
    // Gives back the volume itself, so the body can read the hit's type, damage and contact from
    // it. Null means no hit this frame or no volume.
    return damage_ != nullptr && damage_->IsHit() != 0 ? damage_ : nullptr;
}

void em00d1::ApplyCommand(std::int32_t command, std::int32_t value)
{
    using namespace Em00d0Commands;
    if (command == kMotion) {
        // The kind is the signed low half of the word. The blend in the upper half is dropped,
        // because PlayMotion here takes none.
        PlayMotion(static_cast<std::int16_t>(value & 0xffff));
    } else if (command == kSetHp) {
        // The value is a new total and not a change. The clamp keeps it between 0 and the maximum
        // whatever is sent.
        hp = std::clamp(value, 0, maxHp);
    } else if (command == kOperation && !pt::CommonOperation(*this, value)) {
        switch (value) {
        case kEnableColliders: EnableColliders(); break;
        case kDisableColliders: DisableColliders(); break;
        case kSetCollisionFlag2: SetCollisionFlag2(); break;
        case kClearCollisionFlag2: ClearCollisionFlag2(); break;
        default: break;
        }
    }
}

void em00d1::Update()
{
    if (pt::Halted())
        return;
    // The queue is emptied before the motion is stepped, so a motion sent by the body starts in
    // this very frame.
    PartFrame::DrainCommands(*this);
    PartFrame::FollowParent(*this);
    // The step comes before the sequence events and the matrices, so both belong to the new frame
    // of the motion.
    endWord = motion.Update() != 0 ? 1 : 0;
    ObjFireSeqEvents(*this);
    UpdateMatrices();
    UpdateHealthGauge(hp, maxHp, 1);
}

void em00d1::PostUpdate()
{
    if (pt::Halted() || PartFrame::OffByFlag(*this, kId))
        return;
    PartFrame::ActiveAsParent(*this);
    UpdateAttackVolumes();
}

int em00d1::UpdateAttackVolumes()
{
    const cSeqAttackFrame frame{0, 120.0f, static_cast<int>(em00d0::kOwner), false, blockWord != 0};
    return BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, pt::kSegmentKinds, frame,
                                 [this](int i) -> cAtHit& { return *attacks_[i]; });
}

// ---- em00d2

constinit const cPartMotionRow em00d2::kRows[28] = {
    {0x000, 0, N, 30, false, N, N, N, true}, // 0 (and above 27)
    {0x100, 0, 1, 30, false, N, 40, 70},     // 1
    {0x101, 0, 1, 30, false, N, 41, 71},     // 2
    {0x106, 0, N, 30, false, N, 43},         // 3
    {0x103, 0, N, 30, false, N, 42},         // 4
    {0x105, 0, N, 30},                       // 5
    {0x300, 0, N, 30, false, N, 45},         // 6
    {0x301, N, N, 0},                        // 7
    {0x302, 0, N, 3},                        // 8
    {0x300, 0, N, 30, true, N, 45},          // 9
    {0x301, N, N, 0, true},                  // 10
    {0x302, 0, N, 3, true},                  // 11
    {0x303, 0, N, 0},                        // 12
    {0x010, N, N, 0},                        // 13
    {0x208, N, N, 0},                        // 14
    {0x003, 0, N, 0},                        // 15
    {0x200, N, N, 0, false, N, 48},          // 16
    {0x201, N, N, 0, false, N, 31},          // 17
    {0x209, 0, N, 0, false, N, 31},          // 18
    {0x202, N, N, 3},                        // 19
    {0x203, N, N, 0},                        // 20
    {0x204, N, N, 0},                        // 21
    {0x205, 0, N, 0},                        // 22
    {0x206, N, N, 0},                        // 23
    {0x203, N, N, 0, true},                  // 24
    {0x204, N, N, 0, true},                  // 25
    {0x205, 0, N, 0, true},                  // 26
    {0x206, N, N, 0, true},                  // 27
};

const MotionNames& em00d2::Motions()
{
    static const MotionNames names("em00d2.dat", "em0302", "em0302");
    return names;
}

int em00d2::FollowUp(int kind)
{
    // -1 means the arm stays on its finished kind until a command comes. The attacks 1 to 5 and
    // the kinds 8 and 19 go back to idle 0, and 12 goes on to 15.
    if ((kind >= 1 && kind <= 5) || kind == 8 || kind == 19)
        return 0;
    if (kind == 12)
        return 15;
    return -1;
}

em00d2::em00d2(const ObjClass& cls, std::byte* storage) : cCatalogueObj<MotionTablePart>(cls, storage)
{
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    // The tip's strike takes the member after the last window volume, so the windows can never
    // overwrite it.
    tipAttack_ = static_cast<cAtHit*>(Member(ObjMem::AtHit, kAttackVolumes));
    for (int i = 0; i < 4; ++i)
        damage_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    second_ = static_cast<cMotion*>(Member(ObjMem::Motion, 0));
    flinch_ = static_cast<cAddMotion*>(Member(ObjMem::AddMotion, 0));
}

bool em00d2::Hard() const
{
    return pt::Hard();
}

int em00d2::Init()
{
    if (PartFrame::LoadPart(*this, "em00d2") == 0)
        return 0;
    UpdateMatrices();
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    if (collisionMesh != nullptr)
        collisionMesh->SetFlagsChain(64u | cHitScrBase::kDisabled);
    timeScale = timeScaleHandle.SetChannel(2);
    PlayMotion(0);
    motion.Update();
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetLightMask(8);
    blockWord = dead = 0;
    SetAllBoneFlags(1);
    // Unlike a segment, an arm is a target from the start. The body withdraws that by command when
    // a grab or core phase begins.
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    TargetManager::Add(this);
    lockOnBone = subAimBone = kTipBone;
    lockOnOffset = D3DXVECTOR4(0.0f, 0.4f, 3.7f, 1.0f);
    aimFloatB = 0.5f;
    aimFloatC = 5.0f;
    SetHp(kHp, kHp);
    if (damage_[0] != nullptr)
        damage_[0]->SetCapsuleTwoBones(1, &hitOwner, 49, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 3.0f, kTipBone,
                                       D3DXVECTOR4(0.0f, 0.0f, 1.1f, 1.0f));
    // All four volumes get the flag and the refused types, while just the first gets its shape
    // here.
    for (cDmgWk* d : damage_)
        if (d != nullptr) {
            d->flags |= 2;
            for (int t : {404, 401, 267})
                d->AddRejectType(t);
        }
    // Its body: two capsules on each of bones 45-49, three on the tip's
    // bone 50, one on bone 1 and two on bone 2; never pushed.
    struct cBody {
        int bone;
        float y, z, radius;
    };
    // Columns are bone, y, z and radius. Bones 45 to 49 give 10 rows, bone 50 three, bone 1 one
    // and bone 2 two, 16 in all; the loop below and the catalogue members count on that number.
    constexpr cBody kBody[16] = {{45, 0, 0, 3},   {45, 0, 2.5f, 3}, {46, 0, 0, 3},       {46, 0, 2.5f, 3},
                                 {47, 0, 0, 3},   {47, 0, 2.5f, 3}, {48, 0, 0, 3},       {48, 0, 2.5f, 3},
                                 {49, 0, 0, 3},   {49, 0, 2.5f, 3}, {50, 0, 0, 3},       {50, 0.2f, 1.4f, 2.6f},
                                 {50, -0.8f, 1.4f, 2.6f}, {1, 0, -6, 5}, {2, 0, 0, 5}, {2, 0, 3, 5}};
    for (int i = 0; i < 16; ++i)
        if (auto* push = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i))) {
            push->SetUprightCapsule(D3DXVECTOR4(0.0f, kBody[i].y, kBody[i].z, 1.0f), kBody[i].radius, 0.0f,
                                    kBody[i].bone, &hitOwner, 0, 0x10000u);
            // A weight this large against the other body in a push leaves the arm where it is, so
            // others give way to it.
            push->weight = 9999990.0f;
        }
    // Bones 1 to 50 linked in turn, 300 each.
    if (objId == kId)
        colliders = PartColliders::BoneRun<50>(&hitOwner, 1, 300.0f);
    DisableColliders();
    hideMain = hideSecond = 0;
    SetMeshFlag8(0);
    if (second_ != nullptr) {
        // The scene heap is preferred, with the default heap standing in when there is none, so
        // Bind always gets the result of one of the two calls.
        Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
        second_->Bind(this, heap != nullptr ? heap : Hw::GetDefaultHeap());
        if (const MotFile m = Motions().FindMotion(0x305))
            second_->Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    }
    // Motion 0x305 is loaded above but marked as ended, so Update does not step it until the body
    // sends kClearSecondEnd or kPlaySecondFlinch.
    secondEnded = 1;
    if (flinch_ != nullptr)
        flinch_->Init(this);
    flinchPlaying = 0;
    keepActive = 1;
    noNotify = 0;
    tipSoundCooldown = 0.0f;
    return 1;
}

void em00d2::CreateChildren()
{
    ObjSpawnInfo record;
    // Only variants 1 and 2 are handed on, and the tip picks its pose from them; any other arm
    // gets the tip of variant 0.
    record.variant = variant == 1 || variant == 2 ? variant : 0;
    auto* t = dynamic_cast<em00d5*>(ObjManager::Create(em00d5::kId, &record, -1));
    if (t == nullptr)
        return;
    t->link.Attach(this, kTipBone);
    tip.Set(t);
}

em00d5* em00d2::Tip() const
{
    return ObjLiveAs<em00d5>(tip.Get());
}

void em00d2::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    // The body's freeze reaches the arm as a carried child, and the arm passes it on here, so the
    // tip stops with them.
    FanOut(tip).SetFreeze(frames);
}

void em00d2::SetDisabled(int on)
{
    FanOut(tip).SetDisabled(*this, on);
}

void em00d2::Release()
{
    // The tip is a separate object attached to this one's bone, so it is retired before the arm's
    // own colliders and base are let go.
    RetireChild(tip);
    PartColliders::Remove(colliders);
    cEnemyObj::Release();
}

void em00d2::EnableColliders()
{
    PartColliders::Switch(colliders, true);
}

void em00d2::DisableColliders()
{
    PartColliders::Switch(colliders, false);
}

void em00d2::PlayMotion(int kind)
{
    // The aim starts from the middle with each new kind, so a layer never begins with the weight
    // of the previous motion.
    look = 0.0f;
    // Negative and too large kinds both fall back to 0. Every choice below must use k and not
    // kind.
    const int k = static_cast<unsigned>(kind) < 28u ? kind : 0;
    PlayRow(Motions(), k, kRows[k], 0.0f, Hard());
    // The layers belong to the motion and are dropped by ResetLayers, so the pointers are cleared
    // with them. Otherwise Update would write weights through stale pointers.
    layerA = layerB = nullptr;
    motion.ResetLayers();
    // A new layer starts at weight 0 and is invisible until Update raises it. A missing file gives
    // null, and Update then leaves that side of the aim out.
    const auto layer = [this](int code) -> cMotion::Layer* {
        const MotFile m = Motions().FindMotion(code);
        return m ? motion.AddLayer(m, 0.0f, 0) : nullptr;
    };
    if (k == 0) {
        layerA = layer(0x005);
        layerB = layer(0x006);
    } else if (k == 2) {
        layerA = layer(0x102);
    } else if (k == 4) {
        layerA = layer(0x104);
    } else if (k == 5) {
        // The tip plays its kind 1 along with the arm's kind 5. It does so from its own queue and
        // goes back to its pose by itself.
        if (em00d5* t = Tip())
            ObjCommandQueue::Push(t, Em00d0Commands::kMotion, Em00d0Commands::Motion(1, 10.0f));
    }
    // 1-4 ride the first handle; 16 is keyed to the arm; 17 and 18 carry
    // sub-variants 2 and 4.
    if (k >= 1 && k <= 4)
        pt::StartKindEffect(*this, pt::kOnHandleA);
    else
        pt::StartKindEffect(*this, pt::kOnPart, k == 17 ? 2 : k == 18 ? 4 : -1, k == 16);
}

cDmgWk* em00d2::FindHitVolume()
{
    // When several volumes are hit in one frame the lowest index is reported, so one frame gives
    // one hit at most.
    for (cDmgWk* d : damage_)
        if (d != nullptr && d->IsHit() != 0)
            return d;
    return nullptr;
}

void em00d2::Kill()
{
    // Nothing is queued: the arm counts as dead at once. Update then stops after its commands and
    // PostUpdate switches the arm off, so the broken look is never started for an arm put down
    // this way.
    hp = 0;
    dead = noNotify = 1;
    RetireChild(tip);
}

void em00d2::SetCollisionFlag2()
{
    collisionFlag2 = 1;
    // The arm also raises its body-push flag while its collision mesh is off, which the segment's
    // version does not do. ClearCollisionFlag2 must undo both together.
    flags.fetch_or(kFlagBodyPush);
    if (collisionMesh != nullptr)
        collisionMesh->SetFlagsChain(cHitScrBase::kDisabled);
}

void em00d2::ClearCollisionFlag2()
{
    collisionFlag2 = 0;
    flags.fetch_and(~kFlagBodyPush);
    if (collisionMesh != nullptr)
        collisionMesh->ClearFlagsChain(cHitScrBase::kDisabled);
}

void em00d2::HideMainMeshes()
{
    // Just a mark: PostUpdate does the hiding on each frame it reaches. The kill ends the effect
    // keyed to this arm, which would otherwise play on without the meshes.
    hideMain = 1;
    RetireChild(tip);
    EspManager::KillByKey(0, this, 0);
}

void em00d2::HideSecondMeshes()
{
    hideSecond = 1;
    EspManager::KillByKey(0, this, 0);
}

// One of the two flinch layers (306 or 307), its sound (entry 54).
void em00d2::StartFlinch()
{
    ++flinches;
    // An even chance between the two motions. Without the flinch member or the file the sound and
    // the cooldown still follow.
    const int code = gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? 0x306 : 0x307;
    if (flinch_ != nullptr)
        if (const MotFile m = Motions().FindMotion(code)) {
            flinch_->Play(m, 0.0f, 1.0f, 0);
            flinchPlaying = 1;
        }
    PlaySe(54, static_cast<int>(em00d0::kOwner), 1, 0);
    // This is the cooldown PreUpdate of the body tests before it plays the tip sound, so a flinch
    // also silences that one for a while.
    tipSoundCooldown = 60.0f;
}

void em00d2::CheckBroken()
{
    // broken is a latch, so the burst and the change of the tip happen once per break. Running out
    // of hit points is enough; a dead arm does not get here.
    if (hp > 0 || broken != 0)
        return;
    broken = 1;
    EspManager::CallEffectOnObject(em00d0::kOwner, 44, &timeScaleHandle, this, static_cast<int>(0x80000000u), nullptr, 0);
    HideMesh(kBrokenMesh);
    if (em00d5* t = Tip())
        t->ShowBroken();
}

void em00d2::CheckRepaired()
{
    // Any command that lifts the hit points above 0 repairs a broken arm.
    if (hp <= 0 || broken == 0)
        return;
    broken = 0;
    EspManager::CallEffectOnObject(em00d0::kOwner, 44, &timeScaleHandle, this, static_cast<int>(0x80000000u), nullptr, 0);
    // The value sent is replaced by a quarter of the maximum, in whole numbers: a maximum of 1000
    // gives 250, whether 1 or 900 was sent.
    hp = maxHp / 4;
    HideMesh(kBrokenMesh);
    if (em00d5* t = Tip())
        t->StartRepair();
}

void em00d2::ApplyCommand(std::int32_t command, std::int32_t value)
{
    using namespace Em00d0Commands;
    if (command == kMotion) {
        PlayMotion(static_cast<std::int16_t>(value & 0xffff));
        return;
    }
    if (command == kSetHp) {
        // Sets the total and nothing else. The broken look or the repair follows in PostUpdate,
        // which compares hp with the broken latch.
        hp = std::clamp(value, 0, maxHp);
        return;
    }
    if (command != kOperation || pt::CommonOperation(*this, value))
        return;
    switch (value) {
    case kKill: Kill(); break;
    case kEnableColliders: EnableColliders(); break;
    case kDisableColliders: DisableColliders(); break;
    case kSetCollisionFlag2: SetCollisionFlag2(); break;
    case kClearCollisionFlag2: ClearCollisionFlag2(); break;
    case kHideMainMeshes: HideMainMeshes(); break;
    case kHideSecondMeshes: HideSecondMeshes(); break;
    case kStartFlinch: StartFlinch(); break;
    case kKeepActive: keepActive = 1; break;
    // Lets the second motion run on from where it stands, while kPlaySecondFlinch below starts it
    // again from its beginning.
    case kClearSecondEnd: secondEnded = 0; break;
    case kPlaySecondFlinch:
        secondEnded = 0;
        ++secondFlinches;
        if (second_ != nullptr)
            if (const MotFile m = Motions().FindMotion(0x305))
                second_->Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        break;
    case kTipSoundCooldown: tipSoundCooldown = 60.0f; break;
    default: break;
    }
}

void em00d2::Update()
{
    if (pt::Halted())
        return;
    // Comes before the dead test so that a dead arm still empties its queue.
    PartFrame::DrainCommands(*this);
    // A dead arm is inactive and drawn by no one: its motion is not
    // stepped.
    if (dead != 0)
        return;
    PartFrame::FollowParent(*this);
    if (tipSoundCooldown > 0.0f)
        tipSoundCooldown -= timeScale;
    // The aim toward the player from the parent's bone at bone 49.
    const cGameObj* parent = link.Parent();
    // The angle is measured in the frame of the bone the arm hangs on, not of the arm itself, so
    // the arm's own swing does not feed back into its aim.
    const cModelNode* attach = parent != nullptr ? const_cast<cGameObj*>(parent)->GetBone(link.Bone()) : nullptr;
    const cModelNode* b49 = GetBone(49);
    if (attach != nullptr && b49 != nullptr && gPlayer != nullptr) {
        const D3DXMATRIX& w = attach->world;
        const D3DXVECTOR4 d = gPlayer->centre - D3DXVECTOR4(b49->world._41, b49->world._42, b49->world._43, 1.0f);
        // The way to the player is projected on the parent bone's x and z axes, rows 1 and 3 of
        // its matrix. The height part is left out on purpose of a purely sideways aim.
        const float x = d.x * w._11 + d.y * w._12 + d.z * w._13;
        const float z = d.x * w._31 + d.y * w._32 + d.z * w._33;
        // 2.2918313 is one over 25 degrees in radians, so 25 degrees to the side gives the full
        // value 1, 10 degrees gives 0.4, and anything wider is held at 1 or -1.
        const float e = std::clamp(std::atan2(x, z) * 2.2918313f, -1.0f, 1.0f);
        // Each frame covers a tenth of what is left, scaled by time: from 0 toward 1 the look goes
        // 0.1, 0.19, 0.271.
        const float k = 0.1f * timeScale;
        if (motionNumber == 0) {
            // In idle the sign picks the layer: a negative look weighs layer A by its size, a
            // positive one layer B, and the other gets 0.
            look = (1.0f - k) * look + k * e;
            if (layerA != nullptr)
                layerA->weight = look > 0.0f ? 0.0f : -look;
            if (layerB != nullptr)
                layerB->weight = look > 0.0f ? look : 0.0f;
        } else if ((motionNumber == 2 || motionNumber == 4) && motion.seq.TestFlagA(3) != 0) {
            // These kinds have one layer, so -1..1 is mapped to 0..1 and a player straight ahead
            // gives 0.5. The weight moves only while sequence flag 3 is set and keeps its value
            // afterwards.
            look = (e + 1.0f) * 0.5f * k + (1.0f - k) * look;
            if (layerA != nullptr)
                layerA->weight = look;
        }
    }
    // endWord is from the Update before, so the last frame of a motion is shown before its
    // follow-up starts.
    if (endWord != 0)
        if (const int next = FollowUp(motionNumber); next >= 0)
            PlayMotion(next);
    endWord = motion.Update() != 0 ? 1 : 0;
    if (flinchPlaying != 0 && flinch_ != nullptr) {
        flinch_->SetSpeed(timeScale);
        if (flinch_->Update() != 0)
            flinchPlaying = 0;
    }
    ObjFireSeqEvents(*this);
    // The request is queued again on each Update for as long as the player stands on this arm.
    if (gPlayer != nullptr && gPlayer->IsOnObject(this) != 0)
        ObjCommandQueue::Push(gPlayer, kPlayerBossRequest,
                              PlayerBossRequest::Make(PlayerBossRequest::kTimedFloat, 0));
    ObjRumbleOnSeqFlags(*this, em00d0::kSeqRumble);
    // Stepped until it reports its end and then left alone, so it costs nothing between two
    // flinches.
    if (secondEnded == 0 && second_ != nullptr)
        secondEnded = second_->Update() != 0 ? 1 : 0;
    UpdateMatrices();
    UpdateHealthGauge(hp, maxHp, 1);
}

void em00d2::PostUpdate()
{
    if (pt::Halted())
        return;
    // Attack volumes are not built on this path, so an arm that is off or dead strikes nothing
    // new.
    if (PartFrame::OffByFlag(*this, kId) || dead != 0) {
        Deactivate();
        return;
    }
    // The two checks need opposite signs of hp, so no more than one of them acts in a frame.
    CheckBroken();
    CheckRepaired();
    PartFrame::ActiveAsParent(*this);
    UpdateAttackVolumes();
    UpdateTipAttack();
    if (hideMain != 0)
        for (int m : {0, 1, 2, 3, 4, 5, 6, 8})
            HideMesh(m);
    if (hideSecond != 0)
        for (int m : {7, 9})
            HideMesh(m);
    // Has to follow ActiveAsParent, which would otherwise switch the arm back on with its parent.
    if (keepActive == 0)
        Deactivate();
    // On is sent on every timed frame, which CommonOperation takes without restarting. Off is sent
    // only while the tip still runs timed, so a quiet arm queues nothing.
    if (em00d5* t = Tip()) {
        if (timedStateActive != 0)
            ObjCommandQueue::Push(t, Em00d0Commands::kOperation, Em00d0Commands::kTimedOn);
        else if (t->timedStateActive != 0)
            ObjCommandQueue::Push(t, Em00d0Commands::kOperation, Em00d0Commands::kTimedOff);
    }
}

int em00d2::UpdateAttackVolumes()
{
    // Doubled only under a timed body it hangs on directly; the boss's arms
    // hang on a segment, so their own timed state leaves them at 1.
    cGameObj* parent = link.Parent();
    const bool timed = parent != nullptr && parent->objId == em00d0::kId && parent->GetTimedStateWord() != 0;
    const cSeqAttackFrame frame{0, 0.0f, static_cast<int>(em00d0::kOwner), timed, blockWord != 0};
    // Volume i belongs to window i, so the count returned limits the loop below to volumes that
    // were built for this frame.
    const int n = BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, pt::kArmKinds, frame,
                                        [this](int i) -> cAtHit& { return *attacks_[i]; });
    // Window kind 1 (331) strikes with extra value 120.
    for (int i = 0; i < n; ++i)
        if (seqWindows[i].kind == 1)
            attacks_[i]->attackValue = 120.0f;
    return n;
}

void em00d2::UpdateTipAttack()
{
    if (dead != 0 || tipAttack_ == nullptr)
        return;
    const cModelNode* b = GetBone(kTipBone);
    if (b == nullptr)
        return;
    // Built afresh at the tip bone on every frame that gets here, independent of the motion's
    // windows, so touching the tip hurts in idle as well.
    tipAttack_->Reset();
    tipAttack_->SetTypePower(pt::kTipAttackType, 100, 0.0f);
    tipAttack_->SetSphere(3, &hitOwner, D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f), 4.0f);
}

// ---- em00d3

constinit const cPartMotionRow em00d3::kRows[kKinds] = {
    {0x000, 0, N, 10, false, 0, N, N, true},  // 0 (and 34-52, and above 58)
    {0x001, 0, N, 10, true, 1, N, N, true},   // 1
    {0x002, 0, N, 10, false, 2, N, N, true},  // 2
    {0x000, N, N, 10, false, 0},              // 3 (by side: RowFor)
    {0x006, 0, N, 0, false, 1},               // 4
    {0x009, 0, N, 0, false, 2},               // 5
    {0x102, 0, 1, X, false, 0, 11, 72},       // 6
    {0x102, 0, 1, X, true, 1, 11, 72},        // 7
    {0x103, 0, 1, X, false, 0, 16, 73},       // 8
    {0x103, 0, 1, X, true, 1, 16, 73},        // 9
    {0x104, 0, 1, X, false, 0, 17, 74},       // 10
    {0x104, 0, 1, X, true, 1, 17, 74},        // 11
    {0x105, 0, 1, X, false, 0, 12, 75},       // 12
    {0x105, 0, 1, X, true, 1, 12, 75},        // 13
    {0x109, 0, N, 10, false, 0, 10},          // 14
    {0x109, 0, N, 10, true, 1, 10},           // 15
    {0x10a, 0, N, 10, false, 0, 7},           // 16
    {0x10a, 0, N, 10, true, 1, 7},            // 17
    {0x10b, 0, N, 10, false, 0, 20},          // 18
    {0x10c, 0, N, 10, true, 1, 21},           // 19
    {0x106, 0, N, 10, false, 0, 18},          // 20
    {0x107, 0, N, 10, false, 0, 19},          // 21
    {0x106, 0, N, 10, true, 1, 18},           // 22
    {0x107, 0, N, 10, true, 1, 19},           // 23
    {0x111, 0, 2, 0, false, 0, 23, 78},       // 24
    {0x111, 1, 3, 0, true, 1, 23, 78},        // 25
    {0x014, N, N, 0, false, 0, 61},           // 26
    {0x015, N, N, 0, false, 1, 61},           // 27
    {0x003, 0, N, 0, false, 0, 61},           // 28
    {0x004, 0, N, 0, false, 1, 61},           // 29
    {0x012, 0, N, 0, false, 0, 61},           // 30
    {0x013, 0, N, 0, false, 1, 61},           // 31
    {0x010, N, N, 10, false, 0},              // 32
    {0x011, N, N, 10, false, 1},              // 33
    {0x000, 0, N, 10, false, 0, N, N, true},  // 34
    {0x000, 0, N, 10, false, 0, N, N, true},  // 35
    {0x000, 0, N, 10, false, 0, N, N, true},  // 36
    {0x000, 0, N, 10, false, 0, N, N, true},  // 37
    {0x000, 0, N, 10, false, 0, N, N, true},  // 38
    {0x000, 0, N, 10, false, 0, N, N, true},  // 39
    {0x000, 0, N, 10, false, 0, N, N, true},  // 40
    {0x000, 0, N, 10, false, 0, N, N, true},  // 41
    {0x000, 0, N, 10, false, 0, N, N, true},  // 42
    {0x000, 0, N, 10, false, 0, N, N, true},  // 43
    {0x000, 0, N, 10, false, 0, N, N, true},  // 44
    {0x000, 0, N, 10, false, 0, N, N, true},  // 45
    {0x000, 0, N, 10, false, 0, N, N, true},  // 46
    {0x000, 0, N, 10, false, 0, N, N, true},  // 47
    {0x000, 0, N, 10, false, 0, N, N, true},  // 48
    {0x000, 0, N, 10, false, 0, N, N, true},  // 49
    {0x000, 0, N, 10, false, 0, N, N, true},  // 50
    {0x000, 0, N, 10, false, 0, N, N, true},  // 51
    {0x000, 0, N, 10, false, 0, N, N, true},  // 52
    {0x113, 0, 1, X, false, 0, 60, 79},       // 53
    {0x115, 0, 1, X, false, 0, 57, 80},       // 54
    {0x114, 0, 1, X, false, 1, 60, 79},       // 55
    {0x116, 0, 1, X, false, 1, 57, 80},       // 56
    {0x00b, N, N, 0, false, 0},               // 57
    {0x00c, N, N, 0, false, 1},               // 58
};

namespace {

// Kinds 3-5 go to sides 0-2; the file depends on the side they start
// from (rows: from side 0, 1, 2).
constexpr cPartMotionRow kSideTurnRows[3][3] = {
    {{0x000, N, N, 10, false, 0}, {0x006, 0, N, 0, true, 0}, {0x007, 0, N, 0, false, 0}},
    {{0x006, 0, N, 0, false, 1}, {0x001, N, N, 10, true, 1}, {0x008, 0, N, 0, false, 1}},
    {{0x009, 0, N, 0, false, 2}, {0x00a, 0, N, 0, true, 2}, {0x002, N, N, 10, false, 2}},
};

} // namespace

const MotionNames& em00d3::Motions()
{
    static const MotionNames names("em00d3.dat", "em0303", "em0303");
    return names;
}

const cPartMotionRow& em00d3::RowFor(int kind, int side)
{
    if (kind >= 3 && kind <= 5) {
        // A side other than 1 or 2 is read as 0. Kind 4 from side 0 plays file 0x006 and from side
        // 2 file 0x008; both end on side 1.
        const int from = side == 1 || side == 2 ? side : 0;
        return kSideTurnRows[kind - 3][from];
    }
    return RowOf(kRows, kind);
}

int em00d3::FollowUp(int kind, int side)
{
    // The core kinds end in the two holding poses 32 and 33. -1 keeps the finished kind; the rest
    // go back to the idle of the side the piece is on, so kind 6 on side 1 leads to 1.
    if (kind == 53 || kind == 54)
        return 32;
    if (kind == 55 || kind == 56)
        return 33;
    if ((kind >= 0 && kind <= 2) || (kind >= 28 && kind <= 37) || kind == 51 || kind == 57 || kind == 58)
        return -1;
    return side == 1 ? 1 : side == 2 ? 2 : 0;
}

void em00d3::AimWeights(float value, float* a, float* b)
{
    // The value 0.5 is the middle and gives 0 for both. 0 gives a = 1, 0.75 gives b = 0.5, and 1
    // gives b = 1, so the two are never mixed.
    const float t = std::clamp(value * 2.0f - 1.0f, -1.0f, 1.0f);
    *a = t >= 0.0f ? 0.0f : -t;
    *b = t >= 0.0f ? t : 0.0f;
}

em00d3::em00d3(const ObjClass& cls, std::byte* storage) : cCatalogueObj<MotionTablePart>(cls, storage)
{
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    boneAttack_ = static_cast<cAtHit*>(Member(ObjMem::AtHit, kAttackVolumes));
    body_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    second_ = static_cast<cMotion*>(Member(ObjMem::Motion, 0));
}

int em00d3::Init()
{
    if (PartFrame::LoadPart(*this, "em00d3") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    // Set before the first PlayMotion, which reads it to choose a row.
    stance = 0;
    PlayMotion(2, 10.0f);
    motion.Update();
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetLightMask(8);
    blockWord = 0;
    SetAllBoneFlags(1);
    // One upright capsule of radius 3 on bone 54 is the whole body of the piece, where the arm has
    // 16.
    if (body_ != nullptr)
        body_->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f), 3.0f, 0.0f, 54, &hitOwner, 0, 0);
    held = 0;
    hold = lastHold = 0;
    SetMeshFlag8(0);
    if (second_ != nullptr) {
        Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
        second_->Bind(this, heap != nullptr ? heap : Hw::GetDefaultHeap());
        if (const MotFile m = Motions().FindMotion(kLetGoMotion))
            second_->Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    }
    return 1;
}

void em00d3::PlayMotion(int kind, float blend)
{
    // held survives into kinds 21 and 23 alone. Within them Update drops it when sequence flag 6
    // comes.
    if (kind != 21 && kind != 23)
        held = 0;
    // A new kind always lets go, so a kHold command must be sent after the kMotion it belongs to,
    // or it is lost.
    hold = 0;
    const int k = static_cast<unsigned>(kind) < static_cast<unsigned>(kKinds) ? kind : 0;
    // The row is looked up with the stance the piece has now, because kinds 3 to 5 choose their
    // file by the side they start from.
    PlayRow(Motions(), k, RowFor(k, stance), blend, pt::Hard());
    // Kinds 3-5 and 1, 2 are idles of a side only in their row's word.
    idleMotion = k <= 2 ? 1 : (k >= 34 && k <= 52) ? 1 : 0;
    // 26-31 and the core's 53 and 55 ride the third handle, the rest the
    // first; 24 and 54 carry sub-variant 5, their mirrored 25 and 56 6.
    const bool third = (k >= 26 && k <= 31) || k == 53 || k == 55;
    const int sub = k == 24 || k == 54 ? 5 : k == 25 || k == 56 ? 6 : -1;
    pt::StartKindEffect(*this, third ? pt::kOnHandleC : pt::kOnHandleA, sub);
    layerA = layerB = nullptr;
    motion.ResetLayers();
    if (k == 6 || k == 7) {
        // With aim at 0 the first Update puts the full weight on layer A, until a kAim command
        // moves it.
        aim = 0.0f;
        if (const MotFile a = Motions().FindMotion(0x100))
            layerA = motion.AddLayer(a, 0.0f, 0);
        if (const MotFile b = Motions().FindMotion(0x101))
            layerB = motion.AddLayer(b, 0.0f, 0);
    }
}

void em00d3::ApplyCommand(std::int32_t command, std::int32_t value)
{
    using namespace Em00d0Commands;
    // The low half of the word is the kind and the upper half the blend in frames: 655361 is 10 *
    // 65536 + 1, kind 1 with blend 10. kAim carries the bits of a float, not a whole number.
    if (command == kMotion)
        PlayMotion(static_cast<std::int16_t>(value & 0xffff), static_cast<float>(value >> 16));
    else if (command == kAim)
        aim = std::clamp(std::bit_cast<float>(value), 0.0f, 1.0f);
    else if (command == kHold)
        hold = value != 0 ? 1 : 0;
    else if (command == kOperation)
        pt::CommonOperation(*this, value);
}

void em00d3::Update()
{
    if (pt::Halted())
        return;
    PartFrame::DrainCommands(*this);
    PartFrame::FollowParent(*this);
    // The weights are set again each frame, so a kAim taken from the queue just above shows in the
    // motion step of this frame.
    if (motionNumber == 6 || motionNumber == 7) {
        AimWeights(aim, &aimWeightA, &aimWeightB);
        if (layerA != nullptr)
            layerA->weight = aimWeightA;
        if (layerB != nullptr)
            layerB->weight = aimWeightB;
    }
    if ((motionNumber == 21 || motionNumber == 23) && motion.seq.TestFlagA(6) != 0)
        held = 0;
    // Uses the end reported by the Update before and the stance at this moment. A kind without a
    // follow-up stays where it ended.
    if (endWord != 0)
        if (const int next = FollowUp(motionNumber, stance); next >= 0)
            PlayMotion(next, 10.0f);
    endWord = motion.Update() != 0 ? 1 : 0;
    ObjFireSeqEvents(*this);
    // Compared after the commands and the follow-up, so one change of hold plays one motion. A new
    // kind that cleared hold plays the let-go motion here.
    if (hold != lastHold) {
        lastHold = hold;
        ++holdMotions;
        if (second_ != nullptr)
            if (const MotFile m = Motions().FindMotion(hold != 0 ? kHoldMotion : kLetGoMotion))
                second_->Play(m, 0.0f, 0.0f, timeScale, 0, 0);
    }
    if (second_ != nullptr) {
        second_->SetSpeed(timeScale);
        second_->Update();
    }
    if (motionNumber >= 28 && motionNumber <= 31 && gPlayer != nullptr && soundWord <= 0.0f)
        if (const cModelNode* b = GetBone(kAimBone)) {
            const D3DXVECTOR4 d =
                gPlayer->centre - D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
            // 100 is a squared distance, so the player must be within 10 of the aim bone.
            // soundWord is set to 300 and blocks a repeat for as long as it is above 0.
            if (d.x * d.x + d.y * d.y + d.z * d.z < 100.0f) {
                soundWord = 300.0f;
                PlaySe(39, static_cast<int>(em00d0::kOwner), 1, 0);
            }
        }
    ObjRumbleOnSeqFlags(*this, em00d0::kSeqRumble);
    UpdateMatrices();
}

void em00d3::PostUpdate()
{
    if (pt::Halted() || PartFrame::OffByFlag(*this, kId))
        return;
    PartFrame::ActiveAsParent(*this);
    UpdateAttackVolumes();
    // A second strike outside the windows: a sphere of radius 4, set 4 units along the z axis of
    // the aim bone and renewed on every frame that gets here.
    if (boneAttack_ != nullptr)
        if (const cModelNode* b = GetBone(kAimBone)) {
            const D3DXVECTOR3 local(0.0f, 0.0f, 4.0f);
            D3DXVECTOR3 at;
            D3DXVec3TransformCoord(&at, &local, &b->world);
            boneAttack_->Reset();
            boneAttack_->SetTypePower(pt::kTipAttackType, 100, 0.0f);
            boneAttack_->SetSphere(3, &hitOwner, D3DXVECTOR4(at.x, at.y, at.z, 1.0f), 4.0f);
        }
}

int em00d3::UpdateAttackVolumes()
{
    // Its attach parent is a segment, never the body: power 1.
    const cSeqAttackFrame frame{0, 0.0f, static_cast<int>(em00d0::kOwner), false, blockWord != 0};
    return BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, pt::kSideKinds, frame,
                                 [this](int i) -> cAtHit& { return *attacks_[i]; });
}

void em00d3::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    // Held or under the flags the piece is fully opaque at once, without the steps of 0.1 used
    // below.
    if (GameFlags::Test(pt::kAppWord, pt::kFadeOff) || held != 0) {
        fadeAlpha = 1.0f;
        SetFadeAlpha(1.0f);
        return;
    }
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    const cModelNode* b = GetBone(61);
    cModelMesh* mesh = GetMesh(kFadeMesh);
    if (camera == nullptr || b == nullptr || mesh == nullptr)
        return;
    const D3DXVECTOR4 eye = camera->View().GetEye();
    // The player's root raised by its up axis.
    const D3DXMATRIX& root = gPlayer->Root().world;
    // Row 2 of the matrix is the up axis, so the point lies one unit above the root.
    const D3DXVECTOR3 pp(root._41 + root._21, root._42 + root._22, root._43 + root._23);
    const D3DXVECTOR3 d1(pp.x - eye.x, pp.y - eye.y, pp.z - eye.z);
    const D3DXVECTOR3 local(0.0f, 0.0f, 2.0f);
    D3DXVECTOR3 at;
    D3DXVec3TransformCoord(&at, &local, &b->world);
    const D3DXVECTOR3 d2(at.x - eye.x, at.y - eye.y, at.z - eye.z);
    const float l1 = D3DXVec3Length(&d1), l2 = D3DXVec3Length(&d2);
    // True when the piece is nearer to the eye than the player and within about 37 degrees of the
    // line to him (cosine above 0.8). The lengths are tested first, so the division never meets 0.
    const bool before = l1 > l2 && l1 > 0.0f && l2 > 0.0f && D3DXVec3Dot(&d1, &d2) / (l1 * l2) > 0.8f;
    // Falls by 0.1 per call to 0.3, seven calls from fully opaque, and rises the same way, so the
    // piece does not flicker when the player is at the edge of the test.
    fadeAlpha = before ? std::max(fadeAlpha - 0.1f, 0.3f) : std::min(fadeAlpha + 0.1f, 1.0f);
    mesh->SetAlpha(fadeAlpha);
}

// ---- em00d5

const MotionNames& em00d5::Motions()
{
    static const MotionNames names("em00d5.dat", "em0305", "em0305");
    return names;
}

int em00d5::PoseOf(int v)
{
    // Variants 1 and 2 have poses of their own; every other variant takes 0x001.
    return v == 1 ? 0x002 : v == 2 ? 0x003 : 0x001;
}

em00d5::em00d5(const ObjClass& cls, std::byte* storage) : cCatalogueObj<MotionTablePart>(cls, storage)
{
    groups_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
}

int em00d5::Init()
{
    if (PartFrame::LoadPart(*this, "em00d5") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    PlayMotion(0);
    motion.Update();
    // Mesh 0 is in both groups and so stays visible in either look. Group 0 adds mesh 1, and group
    // 1, the broken look, adds meshes 2 and 3.
    if (groups_ != nullptr) {
        for (int m : {0, 1})
            groups_->Add(*this, 0, m);
        for (int m : {0, 2, 3})
            groups_->Add(*this, 1, m);
    }
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetLightMask(8);
    SetAllBoneFlags(1);
    SetMeshFlag8(0);
    meshGroup = 0;
    groupTimer = 0.0f;
    // Keyed 0 to the tip itself, so ShowBroken can end it by that key. The repair effect uses the
    // same key and owner.
    EspManager::CallEffectOnObject(em00d0::kOwner, 4, &timeScaleHandle, this, 0, this, 0);
    return 1;
}

void em00d5::CreateChildren()
{
    ObjSpawnInfo record;
    if (cObj* w = ObjManager::Create(kWeapon, &record, -1)) {
        // The object is attached and scaled when it is a held weapon, and stored in either case so
        // that Release can retire it.
        if (auto* held = dynamic_cast<cHeldWeapon*>(w)) {
            held->AttachTo(this, 1);
            held->Scale() = D3DXVECTOR4(8.0f, 8.0f, 8.0f, 1.0f);
            held->followActivity = 1;
        }
        weapon.Set(w);
    }
}

void em00d5::SetDisabled(int on)
{
    FanOut(weapon).SetDisabled(*this, on);
}

void em00d5::Release()
{
    RetireChild(weapon);
    cEnemyObj::Release();
}

void em00d5::PlayMotion(int kind)
{
    const int code = kind == 1 ? 0x010 : PoseOf(variant);
    motionNumber = kind;
    // Cleared because Update tests it before the next step; left set, it would throw a new kind 1
    // straight back to the pose.
    endWord = 0;
    playedCode = code;
    // When the file is missing the old motion runs on, although motionNumber and playedCode
    // already name the new one.
    if (const MotFile m = Motions().NeedMotion(code))
        motion.Play(m, 10.0f, 0.0f, timeScale, 0, 0);
}

void em00d5::ShowBroken()
{
    meshGroup = 1;
    // A break during a repair cancels the countdown, which would otherwise bring the whole look
    // back.
    groupTimer = 0.0f;
    EspManager::KillByKey(0, this, 0);
}

void em00d5::StartRepair()
{
    EspManager::CallEffectOnObject(em00d0::kOwner, 27, &timeScaleHandle, this, 0, this, 0);
    // The broken meshes stay until Update has counted these 30 frames down, so the effect plays
    // before the look changes.
    groupTimer = 30.0f;
}

void em00d5::Update()
{
    if (pt::Halted())
        return;
    // The tip drains its queue with its own handler, which knows motions and the common operations
    // alone. It has no aim, hold or hit point command, and it drops the blend.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            auto& t = static_cast<em00d5&>(target);
            if (c.command == Em00d0Commands::kMotion)
                t.PlayMotion(static_cast<std::int16_t>(c.value & 0xffff));
            else if (c.command == Em00d0Commands::kOperation)
                pt::CommonOperation(t, c.value);
        },
        nullptr);
    PartFrame::FollowParent(*this);
    // Kind 0 is the resting pose and is not started again when it ends; any other kind returns to
    // it one Update after its end.
    if (endWord != 0 && motionNumber != 0)
        PlayMotion(0);
    endWord = motion.Update() != 0 ? 1 : 0;
    if (groupTimer > 0.0f) {
        groupTimer -= timeScale;
        // The look changes once, on the frame in which the timer passes 0. With the timer at rest
        // meshGroup is left as ShowBroken set it.
        if (groupTimer <= 0.0f)
            meshGroup = 0;
    }
    ObjFireSeqEvents(*this);
    UpdateMatrices();
}

void em00d5::PostUpdate()
{
    if (pt::Halted() || PartFrame::OffByFlag(*this, kId))
        return;
    PartFrame::ActiveAsParent(*this);
    if (groups_ != nullptr) {
        // The choice is applied here every frame and not where meshGroup changes, so the commands
        // and the timer only have to set the word.
        groups_->Select(meshGroup != 0 ? 1 : 0);
        groups_->Apply();
    }
}
