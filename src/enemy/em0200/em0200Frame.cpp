// em0200's frame: its catalogue members, the load, the children, the
// phases (PreUpdate's hit tests, Update, PostUpdate), the attack volumes,
// the timed state, the meshes, the gauge and the forwarding operations.

#include "enemy/em0200.h"

#include "enemy/em0200/em0200Shared.h"

#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "gimmick/arena/gm0241.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "gimmick/base/GimmickEventPalettes.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/cMeshCtrl.h"
#include "obj/HitInfo.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "sound/SoundApi.h"
#include "sound/SoundPlayParam.h"
#include "state/GameProgress.h"
#include "weapon/cHeldWeapon.h"

#include <array>
#include <atomic>
#include <bit>
#include <cmath>

namespace em0200Frame {

constexpr char kModel[] = "em0200.dat\\em0200.wmb";
constexpr char kTextures[] = "em0200.dat\\em0200.wtb";
constexpr char kBank[] = "em0200.dat\\em0200.eff";
constexpr char kBankName[] = "em0200";
constexpr std::uint32_t kWeapon = 0x30203, kEm0205 = 0x20205, kEm0208 = 0x20208;
constexpr std::uint32_t kObjectFlags = 0x28;
constexpr std::uint32_t kCollisionChainFlags = 64;
constexpr float kPushWeight = 9999990.0f;
constexpr std::uint32_t kPushImmovable = 0x10000;
// Multiplies timeScale in Update while slow motion runs, except in a frame that uses the player's
// clock: a scale of 1.0 becomes 0.2.
constexpr float kSlowFactor = 0.2f;
// Window type 1 attacks as 401, any other as 331; extra 0 for types 1 and
// 2, else 120.
constexpr AttackKindRow kWindowRows[] = {{331, false}, {401, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};
constexpr float kWindowExtra = 120.0f;
constexpr std::uint32_t kTimedFrames = 600;
constexpr float kGaugeToBegin = 1000.0f, kAccessoryGauge = 99999.0f;
constexpr int kTimedCue = 174;
constexpr int kLoopEffects[3][2] = {{59, 1}, {60, 2}, {120, 0}};
// The intact/broken mesh of each of the seven controls (-1 none).
constexpr int kMeshPairs[em0200::kMeshControls][2] = {{5, 11}, {1, 7}, {2, -1}, {4, 10}, {3, 9}, {6, 12}, {8, -1}};

struct cBodyVolume {
    int bone;
    float x, y, z, radius;
};
// The array size comes from the header, so a missing row would compile without error and leave a
// volume of radius 0 on bone 0.
constexpr cBodyVolume kBodyVolumes[em0200::kBodyVolumes] = {
    {56, 0.0f, 0.0f, 0.0f, 3.2f},    {10, -1.4f, 2.0f, 0.0f, 2.8f},   {35, 1.4f, 2.0f, 0.0f, 2.8f},
    {1, 0.1f, -19.2f, 9.9f, 3.2f},   {1, 0.0f, -8.6f, -12.3f, 3.2f},  {1, 0.0f, 20.1f, -10.6f, 3.2f},
    {1, 12.0f, -7.4f, 2.3f, 3.2f},   {1, -12.0f, -7.4f, 2.3f, 3.2f},  {56, 0.0f, 0.0f, 0.0f, 7.0f},
};

// A weak point: its bone, place and Euler angles (degrees, x then z).
struct cWeakPlace {
    int bone;
    float x, y, z, rx, rz;
    bool hardOnly;
};
// Degrees to radians: the -80 of slot 2 becomes about -1.396.
constexpr float kDeg = 0.017453292f;
// Slots 0 and 1 have bone -1 and get no weak point. Slots 2, 3, 6, 7 and 8 are used at each
// difficulty and slots 4 and 5 at 3 and 4 alone, so the boss starts with five weak points or with
// seven.
constexpr cWeakPlace kWeakPlaces[em0200::kWeakSlots] = {
    {-1, 0, 0, 0, 0, 0, false},          {-1, 0, 0, 0, 0, 0, false},
    {10, -1.8f, 2.1f, 0.0f, 0.0f, -80.0f, false}, {35, 1.8f, 2.1f, 0.0f, 0.0f, 80.0f, false},
    {80, 0.0f, 0.0f, -1.4f, 83.0f, 0.0f, true},   {81, 0.0f, -1.0f, 1.4f, -55.0f, 0.0f, true},
    {77, 0.0f, -0.3f, 1.1f, -81.0f, 0.0f, false}, {83, -0.2f, -0.7f, 0.0f, 16.0f, -56.0f, false},
    {82, 0.2f, -0.7f, 0.0f, 16.0f, 56.0f, false},
};

// Shared by all instances, so a missing effect bank is printed once per run and not once per
// spawn.
std::atomic<bool> gBankReported{false};

bool SlowMotionRuns()
{
    return SlowMotionManager::IsRunning() != 0;
}

} // namespace em0200Frame

namespace fr = em0200Frame;
namespace sh = em0200Shared;

// The function-local static is built on the first call and then shared by all instances.
const MotionNames& em0200::Motions()
{
    static const MotionNames names("em0200.dat", "em0200", "em0200");
    return names;
}

// Keeps typed pointers to the catalogue members so that later code needs no lookup. The
// static_casts check nothing: the kind given to Member must match the type of the array, and Init
// and SetupMeshGroups still test their entries for null.
em0200::em0200(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kDamageVolumes; ++i)
        damage_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    for (int i = 0; i < kBodyVolumes; ++i)
        body_[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < kMeshControls; ++i)
        meshCtrl_[i] = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, i));
    for (int i = 0; i < 2; ++i)
        hands_[i] = static_cast<cMotion*>(Member(ObjMem::Motion, i));
}

namespace {

// The children the forwarding operations reach: the held prop, the five
// parts, the spawned slots, the weak points, then (withEm0208) em0208, and
// the two platforms.
template <bool withEm0208>
auto Carried(em0200& e)
{
    // The count must match the pushes below: one for the prop, two for the platforms and one more
    // with em0208. A child pushed without raising it would write past the end of the array.
    constexpr std::size_t n = 1 + em0200::kParts + em0200::kSpawnSlots + em0200::kWeakSlots + 2 + (withEm0208 ? 1 : 0);
    std::array<cObjRef*, n> slots{};
    std::size_t k = 0;
    slots[k++] = &e.heldProp;
    for (std::size_t i = 0; i < em0200::kParts; ++i)
        slots[k++] = &e.parts[i];
    for (std::size_t i = 0; i < em0200::kSpawnSlots; ++i)
        slots[k++] = &e.spawned[i];
    for (std::size_t i = 0; i < em0200::kWeakSlots; ++i)
        slots[k++] = &e.weakPoints[i];
    // Release and SetDisabledAll reach em0208; the mesh floats, the sort key and the freeze leave
    // it out.
    if constexpr (withEm0208)
        slots[k++] = &e.em0208Part;
    slots[k++] = &e.platform;
    slots[k++] = &e.oldPlatform;
    return ChildFanOut<n>(slots);
}

using em0200Shared::LiveGameObj;

} // namespace

void em0200::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    Carried<false>(*this).SetMeshFloatPair(a, b);
}

void em0200::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    Carried<false>(*this).SetSortKeyForced(v);
}

// TakeHit passes its hit stop through here, so the boss and the children it carries stop for the
// same number of frames.
void em0200::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    Carried<false>(*this).SetFreeze(frames);
}

void em0200::SetDisabledAll(int flag)
{
    Carried<true>(*this).SetDisabled(*this, flag);
}

void em0200::ReleaseChildren()
{
    Carried<true>(*this).Release();
    // These props are not in the fan-out and need their own release.
    struggleProps.Release();
}

// Colliders and children go first, while the base object is still whole. The effect bank goes
// last; it is keyed by kOwner, as in Init's RegisterBank, and not by instance.
void em0200::Release()
{
    RemoveColliders();
    ReleaseChildren();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// The bone palettes of meshes 0-12 while event 47 plays (not in mode 1).
void em0200::OnEventBegin(int value)
{
    static constexpr int kEvents[] = {kPaletteEvent};
    BuildEventPalettes(*this, kPaletteMeshes, kEvents, value);
}

// The event number is ignored, so the end of any event releases the palettes, not just that of
// kPaletteEvent.
void em0200::OnEventEnd(int)
{
    ReleaseEventPalettes(*this, kPaletteMeshes);
}

// Side 0 is arm A and any other value is arm B. Callers test the result for null.
em0200Arm* em0200::Arm(int side) const
{
    return AsEm0200Arm(const_cast<cPartSlots<kParts>&>(parts)[side == 0 ? kPartArmA : kPartArmB].Get());
}

em0204* em0200::Core() const
{
    return AsEm0204(const_cast<cPartSlots<kParts>&>(parts)[kPartCore].Get());
}

em020c* em0200::WeakPoint(int slot) const
{
    // The unsigned comparison rejects both ends at once: slot -1 turns into a huge number and
    // fails the same test as a slot that is too large.
    if (static_cast<unsigned>(slot) >= static_cast<unsigned>(kWeakSlots))
        return nullptr;
    // Only em020cs are ever set into the weak-point slots (the ref clears
    // itself when one goes), so the cast needs no type check.
    return static_cast<em020c*>(const_cast<cPartSlots<kWeakSlots>&>(weakPoints)[static_cast<std::size_t>(slot)].Get());
}

cGameObj* em0200::Platform() const
{
    return LiveGameObj(platform);
}

// Also false when there is no platform or no player, so a caller that means "has stepped off" must
// test Platform() as well, as WriteCameraRecord does.
bool em0200::PlayerOnPlatform() const
{
    // The player's ground object (what its ground test found).
    const cGameObj* p = Platform();
    return p != nullptr && gPlayer != nullptr && gPlayer->IsOnObject(p) != 0;
}

bool em0200::PlayerReactionLocked()
{
    const cPlayerView* view = gPlayer != nullptr ? MainPlayerView() : nullptr;
    return view != nullptr && view->ReactionLock() != 0;
}

// Counts the objects still in their slots whatever their hit points, so a point at 0 counts until
// its object goes.
int em0200::CountWeakPoints() const
{
    int n = 0;
    for (int i = 0; i < kWeakSlots; ++i)
        if (WeakPoint(i) != nullptr)
            ++n;
    return n;
}

// The gauge shows the body and its weak points as one bar. With the body at 160000 of 160000 and
// one point at 3000 of 5000 it gives 163000 of 165000. When a point's object goes, its maximum
// leaves the sum too, so the full length of the bar shrinks. The sums are 64-bit and are narrowed
// at the end.
void em0200::GaugeSums(int* now, int* maximum) const
{
    long long sum = hp, sumMax = maxHp;
    for (int i = 0; i < kWeakSlots; ++i)
        if (const em020c* w = WeakPoint(i)) {
            sum += w->hp;
            sumMax += w->maxHp;
        }
    // A maximum of 0 shows 0.
    *now = sumMax > 0 ? static_cast<int>(sum) : 0;
    *maximum = static_cast<int>(sumMax);
}

// em0200::Init. In: the pack "em0200.dat". Out: 160000 hit points, the
// volumes, the idle (or, spawn word B 1, the defeated body in action 60);
// 0 when the model or the motion layers do not load.
void em0200::CreateBodyCollision()
{
    collision = CreateCollisionFromPack(0, -1, 1);
    // placeholder
    if (collision != nullptr)
        collision->SetFlagsChain(fr::kCollisionChainFlags);
    SetCollisionSet(0);
}

int em0200::Init()
{
    // Fails before the target entry and the effect bank are registered, so a failed load leaves
    // neither of them behind.
    if (FamilyBody::LoadModelAndLayers(*this, "em0200", fr::kModel, fr::kTextures) == 0)
        return 0;
    TargetManager::Add(this);
    flags.fetch_or(fr::kObjectFlags);
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fr::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, fr::kBankName, bank, bankSize);
    // The file lookup is not tested itself; the bank is asked for afterwards. A missing bank costs
    // the effects and Init goes on. The exchange is reached only when the bank is missing, and it
    // returns false the first time.
    if (EspManager::HasBank(kOwner) == 0 && !fr::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0200] %s is not registered: its effects do not show\n", fr::kBank);
    gaugeEnabled = 1;
    LoadSoundBank();
    CreateBodyCollision();

    const auto at = [](float x, float y, float z) { return D3DXVECTOR4(x, y, z, 1.0f); };
    // Both capsules have the same axis on the core bone, from y 1.0 down to y -1.3. Volume 0, with
    // radius 7, is the one PreUpdate tests; volume 1 has radius 3.
    damageVolume(0).SetCapsuleTwoBones(1, &hitOwner, kCoreBone, at(0.0f, 1.0f, 0.0f), 7.0f, kCoreBone,
                                       at(0.0f, -1.3f, 0.0f));
    damageVolume(1).SetCapsuleTwoBones(1, &hitOwner, kCoreBone, at(0.0f, 1.0f, 0.0f), 3.0f, kCoreBone,
                                       at(0.0f, -1.3f, 0.0f));
    for (int i = 0; i < kDamageVolumes; ++i)
        damageVolume(i).flags |= 2;
    previousPosition = Position();
    groundFlag = 1;
    defeated = 0;
    armGoneA = armGoneB = coreOpen = 0;
    lossTotal = 0;
    timers[0] = 0.0f;
    // ResetFrame takes timeScale off each timer, so this one reaches 0 after 3600 updates at a
    // scale of 1 and later in slow motion.
    timers[1] = 3600.0f;
    SetHp(kStartHp, -1);
    lockOnBone = subAimBone = kCoreBone;
    lockOnOffset = D3DXVECTOR4(0.0f, 0.0f, 2.5f, 1.0f);
    aimFloatA = 9999.0f;
    aimFloatC = 100.0f;
    timeScale = timeScaleHandle.SetChannel(2);
    lastPick = -1;
    pickCounter = gRandom.RangeInt(0, 100);
    SetMeshFlag2(1);
    SetBatchValue(1);
    SetDrawLayer(8);
    SetSortKey(8);

    for (int i = 0; i < kBodyVolumes; ++i) {
        const fr::cBodyVolume& v = fr::kBodyVolumes[i];
        bodyVolume(i).SetUprightCapsule(at(v.x, v.y, v.z), v.radius, 0.0f, v.bone, &hitOwner, 0, fr::kPushImmovable);
        bodyVolume(i).weight = fr::kPushWeight;
    }

    // One flag picks both the body motion and the action, so the pose and the state agree from the
    // first frame.
    const bool defeatedBody = spawnWordB == 1;
    if (PlayBody(defeatedBody ? 0x002 : 0x001, -1, 0.0f) != 0)
        motion.Update();
    SetAction(kModeNormal, defeatedBody ? kActDefeated : kActIdle, 0, 0);
    for (const auto& fx : fr::kLoopEffects)
        EspManager::CallEffectOnObject(kOwner, fx[0], &timeScaleHandle, this, fx[1], this, 0);
    SetupMeshGroups();

    Hw::cHeap* heap = Hw::GetDefaultHeap();
    const MotFile hand = Motions().FindMotion(0x500);
    for (int i = 0; i < 2; ++i) {
        cMotion* m = handMotion(i);
        if (m == nullptr)
            continue;
        m->Bind(this, heap);
        m->AllocLayers();
        // The second hand plays the same motion with play flag 2, the bit MapSoundIndex reads as
        // mirrored. If the motion is not found, the hand is still bound and has its layers but
        // plays nothing.
        if (hand)
            m->Play(hand, 0.0f, 0.0f, 1.0f, i == 1 ? 2u : 0u, 0);
        handStage[i] = handFinished[i] = 0;
    }
    // -1 stands for none in these words, since 0 is a valid slot or side.
    weakHumSlot = handHumSide = -1;
    brokenWeakPoint = -1;
    weakBreakTimer = 0.0f;
    timedStateEnable = 1;
    CreateColliders();
    return 1;
}

// em0200::CreateChildren: wp0203 on bone 57, the arms on 17 and 42, the
// core on 56, em0205 and em0208 on 0, the weak points of the difficulty
// and the platform gm0241 (not for the defeated body). A child not made
// leaves its slot empty.
void em0200::CreateChildren()
{
    ObjSpawnInfo empty;
    if (cObj* w = ObjManager::Create(fr::kWeapon, &empty, -1)) {
        // The type test guards the weapon set-up alone. An object of another type is still kept in
        // heldProp, so it is released with the other children.
        if (auto* weapon = dynamic_cast<cHeldWeapon*>(w)) {
            weapon->AttachTo(this, kHeldBone);
            weapon->Angles().x = 1.5708f;
            weapon->Scale() = D3DXVECTOR4(100.0f, 100.0f, 100.0f, 1.0f);
            weapon->followActivity = 1;
            weapon->enemyCandidate = 0;
        }
        heldProp.Set(w);
    }
    const bool defeatedBody = spawnWordB == 1;
    // Fills the part's slot only when the object was made, and returns null otherwise so that the
    // caller can skip its own set-up.
    const auto make = [this](ePart slot, std::uint32_t id, int bone) -> cGameObj* {
        cGameObj* part = MakePartOnBone(*this, id, bone);
        if (part != nullptr)
            parts[slot].Set(part);
        return part;
    };
    for (int side = 0; side < 2; ++side)
        if (cGameObj* arm = make(side == 0 ? kPartArmA : kPartArmB, side == 0 ? em0200Arm::kIdA : em0200Arm::kIdB,
                                 side == 0 ? kArmBoneA : kArmBoneB)) {
            arm->enemyCandidate = 0;
            // The cast is unchecked: both arm ids must stay classes derived from cEnemyObj. The
            // defeated body's arms do not get their gauge switched on here.
            if (!defeatedBody)
                static_cast<cEnemyObj*>(arm)->gaugeEnabled = 1;
        }
    parts[kPartEm0203].Clear();
    make(kPartCore, em0204::kId, kCoreBone);
    make(kPartEm0205, fr::kEm0205, 0);
    // This tests spawn word A, while the defeated body is chosen by word B; the two are
    // independent.
    if (spawnWordA != 1)
        if (cGameObj* e = MakePartOnBone(*this, fr::kEm0208, 0))
            em0208Part.Set(e);

    // The defeated body gets its weak points too, since only the difficulty and the slot's row
    // decide.
    for (int slot = 0; slot < kWeakSlots; ++slot)
        if (WeakSlotUsed(slot, gGameProgress.difficulty))
            if (em020c* w = AsEm020c(MakePartOnBone(*this, em020c::kId, fr::kWeakPlaces[slot].bone)))
                PlaceWeakPoint(slot, *w);

    platform.Clear();
    oldPlatform.Clear();
    if (!defeatedBody)
        MakePlatform(kPlatformIds[0]);
    HwDebugPrint("[em0200] hp %d weak points %d parts %d platform %d\n", static_cast<int>(hp), CountWeakPoints(),
                 parts.CountLive(), Platform() != nullptr ? 1 : 0);
}

// Slot 4 is hardOnly: at difficulty 2 it gives false, at 3 or 4 true. Slot 0 gives false at any
// difficulty because its bone is -1.
bool em0200::WeakSlotUsed(int slot, int difficulty)
{
    if (static_cast<unsigned>(slot) >= static_cast<unsigned>(kWeakSlots))
        return false;
    const fr::cWeakPlace& p = fr::kWeakPlaces[slot];
    return p.bone >= 0 && (!p.hardOnly || difficulty == 3 || difficulty == 4);
}

// -1 means either a slot outside the table or a row without a bone.
int em0200::WeakPointBone(int slot)
{
    return static_cast<unsigned>(slot) < static_cast<unsigned>(kWeakSlots) ? fr::kWeakPlaces[slot].bone : -1;
}

// Changes only the point and its link, not the weakPoints slots, so it can hang a point on any
// owner. PlaceWeakPoint adds the slot entry for the boss.
em020c* em0200::AttachWeakPoint(cGameObj& owner, int slot, em020c& point)
{
    if (static_cast<unsigned>(slot) >= static_cast<unsigned>(kWeakSlots))
        return nullptr;
    const fr::cWeakPlace& p = fr::kWeakPlaces[slot];
    D3DXMATRIX local;
    MatrixRotationEuler(&local, D3DXVECTOR3(p.rx * fr::kDeg, 0.0f, p.rz * fr::kDeg), EULER_XYZ);
    // The place is written into the translation row after the rotation is built, so the angles
    // turn the point about its own origin and do not swing its place. Slot 2 stays at (-1.8, 2.1,
    // 0) on its bone despite its -80 degrees.
    local._41 = p.x;
    local._42 = p.y;
    local._43 = p.z;
    point.boneOffset = local;
    point.link.Attach(&owner, p.bone);
    point.enemyCandidate = 0;
    return &point;
}

void em0200::PlaceWeakPoint(int slot, em020c& point)
{
    if (em020c* placed = AttachWeakPoint(*this, slot, point))
        weakPoints[static_cast<std::size_t>(slot)].Set(placed);
}

void em0200::SetupMeshGroups()
{
    for (int i = 0; i < kMeshControls; ++i)
        if (cMeshCtrl* c = meshControl(i)) {
            // Group 0 holds the intact mesh and group 1 the broken one. Controls 2 and 6 have -1
            // as their second entry and get no group 1. The selection below then runs at once, so
            // the first picture matches the state.
            c->Add(*this, 0, fr::kMeshPairs[i][0]);
            if (fr::kMeshPairs[i][1] >= 0)
                c->Add(*this, 1, fr::kMeshPairs[i][1]);
        }
    SelectBrokenMeshes();
}

// ---- the phases

// em0200::PreUpdate: one hit a frame, none while frozen, counting the
// chest break down or in hit stop: the body's volume 0 (while the body
// takes hits), the weak points (the chest ones only with both arms gone),
// the arms while no wrist is open, then the open core.
void em0200::PreUpdate()
{
    // Runs before the frozen test, so the effect cooldown goes on while the boss stands still.
    TickEffectCooldown();
    if (sh::Frozen())
        return;
    // The frame that ends the countdown still takes no hit. From 2.0 at a scale of 1, the first
    // frame leaves 1.0, the second reaches 0 and reports the break, and the third tests hits
    // again.
    if (weakBreakTimer > 0.0f) {
        weakBreakTimer -= timeScale;
        if (weakBreakTimer <= 0.0f)
            OnChestWeakPointBroken();
        return;
    }
    if (noDamageTimer > 0.0f)
        return;
    // A hit on volume 0 ends the pass even when TakeHit refuses it, as it does for the player's
    // own hits there.
    if (bodyHitOn != 0 && damageVolume(0).IsHit() != 0) {
        TakeHit(HitFromVolume(damageVolume(0)), this, true);
        return;
    }
    const bool chestOpen = armGoneA != 0 && armGoneB != 0;
    for (int slot = 0; slot < kWeakSlots; ++slot) {
        em020c* w = WeakPoint(slot);
        // A point with no hit points left is passed over while its object still exists, so it
        // cannot use up the frame's one hit.
        if (w == nullptr || w->hp < 1 || (slot >= kFirstChestSlot && !chestOpen))
            continue;
        if (cDmgWk* d = w->FindHit()) {
            TakeHit(HitFromVolume(*d), w, false);
            return;
        }
    }
    // ResetFrame clears the wrist words during Update, so the values read here are those left by
    // the previous Update.
    if (wristOpenA == 0 && wristOpenB == 0) {
        for (int side = 0; side < 2; ++side) {
            em0200Arm* arm = Arm(side);
            cDmgWk* d = arm != nullptr ? arm->FindHit() : nullptr;
            if (d == nullptr)
                continue;
            // The reaction plays only for an accepted hit. The variant word wins over the arm
            // count: variant set gives 2, otherwise the other arm gone gives 1 and both arms
            // present gives 0. If both arms were hit in one frame, side 0 is taken.
            if (TakeHit(HitFromVolume(*d), arm, false) != 0) {
                const bool otherGone = side == 0 ? armGoneB != 0 : armGoneA != 0;
                arm->PlayHitReaction(armReactionVariant != 0 ? 2 : otherGone ? 1 : 0);
            }
            return;
        }
    }
    // The core is passed as owner for the effects and the flinch, but TakeHit takes the damage
    // from the body's hit points.
    if (em0204* core = Core(); core != nullptr && coreOpen != 0)
        if (cDmgWk* d = core->FindHit())
            TakeHit(HitFromVolume(*d), core, false);
}

void em0200::Update()
{
    if (sh::Frozen())
        return;
    // Stored before the actions run, so it holds where the boss stood before this frame's
    // movement.
    previousPosition = Position();
    // The player's clock is a request for one Update: it is read here and cleared just below, so
    // an action that needs it for longer must set it again each frame. Slow motion is not applied
    // to such a frame.
    timeScale = timeScaleHandle.SetChannel(playerClock != 0 ? 1 : 2);
    if (playerClock == 0 && fr::SlowMotionRuns())
        timeScale *= fr::kSlowFactor;
    playerClock = 0;
    motion.SetSpeed(timeScale);
    // Both platforms run on the boss's clock.
    static_assert(kPlatformTimeScale == gm0241::kCommandTimeScale);
    // The command carries an integer, so the float is sent as its bit pattern: 1.0 goes out as
    // 0x3F800000 and must be read back the same way.
    for (cObjRef* r : {&platform, &oldPlatform})
        PlatformCommand(LiveGameObj(*r), kPlatformTimeScale, std::bit_cast<std::int32_t>(timeScale));
    if (gPlayer != nullptr) {
        const D3DXVECTOR4& p = gPlayer->Position();
        // Squared distance on the ground plane, height ignored: 3 across and 4 along gives 25.
        // Limits compared with it must be squared too.
        const float dx = p.x - Position().x, dz = p.z - Position().z;
        playerDistSq = dx * dx + dz * dz;
    } else {
        playerDistSq = kNoPlayerDistSq;
    }
    // The order matters: the reset clears words that queued commands write, such as playerEnd,
    // coreWords and meshOverride. Draining the queue first would wipe them before the actions
    // could read them.
    ResetFrame();
    ObjCommandQueue::DrainInto(*this);
    PickNearestChestWeakPoint();
    RunActions();
    // Sent after the actions, so a push or turn they ask for leaves in the same frame.
    SendPlatformFrame();
    UpdateHandPoses();
    UpdateHandImpacts();
    UpdateGrabOffers();
    UpdateWeakPointHum();
    UpdateHandHum();
    UpdateMatrices();
    Trace(kTraceMatrices);
    // The platform takes its turn and body volumes from its queue.
    int now = 0, maximum = 0;
    GaugeSums(&now, &maximum);
    UpdateHealthGauge(now, maximum, 3);
    ReportDefeat(0);
    Trace(kTraceGauge);
}

void em0200::ResetFrame()
{
    Trace(kTraceResetFrame);
    // These words last one frame. Whatever wants a state tag, a stagger window, an open wrist or a
    // camera mode must write it again in each Update, or it falls back to 0 here.
    stateTag = holdReaction = 0;
    wristOpenA = wristOpenB = 0;
    cameraMode = 0;
    meshOverride = 0;
    staggerA = staggerB = 0;
    armReactionVariant = 0;
    spinWord = 0;
    platformPush = 0;
    platformTurn = 0.0f;
    playerEnd = 0;
    scriptedFrame = 0;
    actionWords[1] = 0;
    handImpactLock = 0;
    coreWords[0] = 0;
    // Colliders start each frame off and must be switched on again by the code that needs them.
    DisableColliders();
    // Counts whole updates and ignores timeScale, unlike the timers below. The clamp makes 0.5 end
    // at 0, while the timers run on below zero.
    if (noDamageTimer > 0.0f)
        noDamageTimer = noDamageTimer > 1.0f ? noDamageTimer - 1.0f : 0.0f;
    for (float& t : timers)
        t -= timeScale;
    // The arms clear their own targetable flag as their Update starts.
    flags.fetch_and(~kFlagTargetable);
}

void em0200::ApplyCommand(std::int32_t command, std::int32_t value)
{
    // Repeated commands in one frame differ: core words collect, so 1 and 4 give 5, while
    // playerEnd and the no-damage time keep the last value, even a shorter one. Other commands are
    // ignored.
    if (command == kCommandPlayerEnd)
        playerEnd = value;
    else if (command == kCommandCoreWords)
        coreWords[0] |= value;
    else if (command == kCommandSummonPair)
        SpawnEm0209Pair(value, 0);
    else if (command == kCommandMeshOverride)
        meshOverride = 1;
    else if (command == kBossNoDamageFrames)
        noDamageTimer = static_cast<float>(value);
}

void em0200::SendPlatformFrame()
{
    // With neither a push nor a turn, no command is sent at all.
    if (platformPush == 0 && platformTurn == 0.0f)
        return;
    PlatformCommand(Platform(), gm0241::kCommandFrameWords,
                    gm0241::FrameWords(platformPush, platformTurn != 0.0f, platformTurn));
}

void em0200::RunActions()
{
    Trace(kTraceActions);
    ObjActionTable<em0200, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em0200& e) {
        ObjLogFirstEntry("em0200", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

void em0200::PostUpdate()
{
    if (sh::Frozen())
        return;
    // Update has already built the matrices; here they are built again so that the attack volumes
    // below follow the pose as it stands now.
    if (sh::EventOrScript() || IsMode(kModeEvent))
        UpdateMatrices();
    UpdateAttackVolumes();
    // The scale set in CreateChildren is written again each frame, so a change made to it
    // elsewhere does not last.
    if (cGameObj* w = LiveGameObj(heldProp))
        w->Scale() = D3DXVECTOR4(100.0f, 100.0f, 100.0f, 1.0f);
    UpdateTimedState();
    SelectBrokenMeshes();
    WriteCameraRecord();
}

// Without a platform the wide view depends on cameraWord alone, since PlayerOnPlatform is false
// then too.
void em0200::WriteCameraRecord()
{
    // The camera's wide view while the camera word asks for it or the
    // player is off the platform; the state tag as its band.
    cameraRecord.wideView = cameraWord != 0 || (Platform() != nullptr && !PlayerOnPlatform()) ? 1 : 0;
    cameraRecord.special = stateTag;
    cameraRecord.requestedMode = cameraMode;
    // The camera's auxiliary setting (cCamera::SetAuxParams 8 and one
    // degree) is asked for here and applied by the camera from this word;
    // off in events, scripts and while the camera flag 22 is up.
    cameraAux = sh::EventOrScript() || IsMode(kModeEvent) || GameFlags::Test(sh::kAppWord, sh::kCameraAuxOff) ? 0 : 1;
}

int em0200::UpdateAttackVolumes()
{
    const cSeqAttackFrame frame{0, 0.0f, -1, timedStateActive != 0, false};
    const int n = BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, fr::kWindowKinds, frame,
                                        [this](int i) -> cAtHit& { return attackVolume(i); });
    // Volume i belongs to window i. This runs after the build, so it replaces the value for the
    // volumes in use this frame. Window kind 2 shows that the two rules are separate: it attacks
    // as 331 but has extra 0.
    for (int i = 0; i < n; ++i)
        attackVolume(i).attackValue = seqWindows[i].kind == 1 || seqWindows[i].kind == 2 ? 0.0f : fr::kWindowExtra;
    return n;
}

void em0200::UpdateTimedState()
{
    const bool stop = hp < 1 || sh::EventOrScript();
    StepGaugedTimedState(stop, fr::kAccessoryGauge, fr::kGaugeToBegin, fr::kTimedFrames, fr::kTimedCue,
                         static_cast<int>(kOwner));
}

// Besides returning the index, this sets soundSourceBone, the bone the sound comes from. Tables of
// another owner pass through and leave the bone alone.
int em0200::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    if (table == nullptr || table->ownerId != kOwner)
        return index;
    // Mirrored motion swaps the sides: index 0 sounds from bone 15 normally and from bone 40 when
    // mirrored, and index 17 the other way round.
    const bool mirrored = (motion.GetPlayFlags() & 2u) != 0;
    switch (index) {
    case 0: case 1: case 20: case 21: case 22: case 23: case 46: case 61:
        soundSourceBone = mirrored ? 40 : 15;
        break;
    case 17:
        soundSourceBone = mirrored ? 15 : 40;
        break;
    // This index is played here as entry 42 at a raised volume, and -1 is returned in place of an
    // index.
    case 187: {
        SoundPlayParam param;
        param.volume = 1.4142f;
        SoundPlaySeParam("em0200", 42, param);
        return -1;
    }
    default:
        // An index outside these ranges, such as 26, 41 or 55, keeps the bone set by an earlier
        // sound.
        if ((index >= 24 && index <= 25) || (index >= 27 && index <= 40) || (index >= 42 && index <= 45) ||
            index == 47 || index == 48 || (index >= 52 && index <= 54) || index == 56 || index == 59 ||
            index == 60 || index == 62 || index == 64 || index == 65 || (index >= 70 && index <= 93))
            soundSourceBone = kCoreBone;
        break;
    }
    return index;
}

void em0200::BeginFinisher()
{
    // Sets the flag without calling TearOffArm. From here on PreUpdate counts arm B as gone, and
    // EnterCorePhase will not tear it off again.
    armGoneB = 1;
    BeginGrab(kActFinisher);
}

void em0200::BeginGrab(int n)
{
    // Covers the next Update only, which then runs on channel 1 without the slow-motion factor.
    playerClock = 1;
    SetAction(kModeNormal, n, 0, 0);
}

em0200* AsEm0200(cObj* object)
{
    // The id comparison turns away null and other objects before the costlier dynamic_cast, which
    // then confirms the class, since a bare object may carry the same id.
    return object != nullptr && object->objId == em0200::kId ? dynamic_cast<em0200*>(object) : nullptr;
}
