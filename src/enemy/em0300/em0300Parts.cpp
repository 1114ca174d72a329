// em0300's parts: the segments em0301 (kinds of motion, hit points given
// back by the body), the faces em0302 (the parts the player hurts; out of
// play once down, revived with a quarter of their maximum) and the
// striking parts em0303 (66 motion rows over three stances, two aim
// layers, strike volumes resting 30 frames after a hit). Each takes the
// body's commands as its Update starts.

#include "enemy/em0300.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "enemy/common/PartColliders.h"
#include "enemy/common/PartFrame.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColliderSet.h"
#include "hit/cDmgWk.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeap.h"
#include "model/cAddMotion.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ChildFanOut.h"
#include "obj/EspHandle.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace em0300Parts {

constexpr int kSceneWord = 6;
constexpr std::uint32_t kHalt = 0x20000000u;
// X occurs only in em0303's tables, because em0303's PlayMotion is the one that hands PlayRow a
// blend of its own. The em0301 and em0302 rows carry a number in that column, and their players
// pass 0.
constexpr std::int8_t X = cPartMotionRow::kCallerBlend, N = cPartMotionRow::kNone;
// The striking part's window kinds: 1 364, 2 401, 3 403, 4 392, any
// other 330.
constexpr AttackKindRow kStrikeRows[] = {{330, false}, {364, false}, {401, false}, {403, false}, {392, false}};
constexpr AttackTypeTable kStrikeKinds{kStrikeRows};
// The kind-4 strike: its hit carries the special-reaction word 1.
constexpr int kSpecialStrikeType = 392;
// The face's window kinds: 1 331 (the grab, with its extra), 2 401, 3 403,
// any other 330.
constexpr AttackKindRow kFaceStrikeRows[] = {{330, false}, {331, false}, {401, false}, {403, false}};
constexpr AttackTypeTable kFaceStrikeKinds{kFaceStrikeRows};
constexpr int kGrabKind = 1;
// A segment's windows strike as 330 whatever their kind.
constexpr AttackKindRow kSegmentStrikeRows[] = {{330, false}};
constexpr AttackTypeTable kSegmentStrikeKinds{kSegmentStrikeRows};
// A face's aim: the angle in units of 25 degrees, its 10 % a frame, the
// sequence flag of the aimed motions, the rooms whose idle does not aim.
constexpr float kAimScale = 2.2918313f, kAimRate = 0.1f;
constexpr int kAimFlag = 3;
constexpr int kStillRoomA = 0xa80, kStillRoomB = 0xf1;

// The tip sphere both striking parts and faces carry.
constexpr int kTipType = 386, kTipPower = 100, kTipFilter = 3;
constexpr float kTipRadius = 5.0f;

void PlaceTip(cAtHit& tip, cHitVolumeOwner* owner, const cModelNode& bone, float z)
{
    const D3DXMATRIX& m = bone.world;
    // This is the point (0, 0, z) of the bone carried into world space: z times the matrix's third
    // row plus its translation row. The faces pass z = 0, the bone's own origin, and the striking
    // parts pass 4.
    const D3DXVECTOR4 c(z * m._31 + m._41, z * m._32 + m._42, z * m._33 + m._43, 1.0f);
    tip.SetTypePower(kTipType, kTipPower, 0.0f);
    tip.SetSphere(kTipFilter, owner, c, kTipRadius);
}

// Motion n of the pack on an overlay player, from its first frame.
void PlayOverlay(cMotion* overlay, const MotionNames& names, int n, float speed)
{
    // A part without an overlay player, or a pack without motion n, leaves everything as it was,
    // so callers need no test of their own.
    if (overlay == nullptr)
        return;
    if (const MotFile m = names.FindMotion(n))
        overlay->Play(m, 0.0f, 0.0f, speed, 0, 0);
}

// The player's search and lock flag of a part's collision mesh.
constexpr std::uint32_t kSearchFlag = 2, kMeshFlags = 64 | 2;
// A face's defeat look: its effect, the mesh it hides, its cue; the shot
// row whose mount plays its motion 1.
constexpr int kFaceDefeatEffect = 44, kFaceDefeatMesh = 10, kFaceDefeatCue = 136;
constexpr int kFaceShotRow = 7;
// A face's flinch: its cue of em0300's table, its rest in frames.
constexpr int kFlinchCue = 54;
constexpr float kFlinchRest = 60.0f;

// A segment's collider sphere: on bone 0 at this offset.
const D3DXVECTOR3 kSegmentColliderAt(0.0f, -3.0f, -19.0f);

// A face's body volumes: bone, place, radius (height 0, class 4, all of
// the one weight).
struct cBodyVolumeRow {
    int bone;
    float y, z, radius;
};
// The table is walked with em0302's kBodyVolumes as the limit, so that count must not go above the
// 16 rows here. Several bones carry two or three overlapping volumes that differ only in their
// place along y or z.
constexpr cBodyVolumeRow kFaceBody[16] = {
    {45, 0.0f, 0.0f, 3.0f},  {45, 0.0f, 2.5f, 3.0f},  {46, 0.0f, 0.0f, 3.0f},  {46, 0.0f, 2.5f, 3.0f},
    {47, 0.0f, 0.0f, 3.0f},  {47, 0.0f, 2.5f, 3.0f},  {48, 0.0f, 0.0f, 3.0f},  {48, 0.0f, 2.5f, 3.0f},
    {49, 0.0f, 0.0f, 3.0f},  {49, 0.0f, 2.5f, 3.0f},  {50, 0.0f, 0.0f, 3.0f},  {50, 0.2f, 1.4f, 2.6f},
    {50, -0.8f, 1.4f, 2.6f}, {1, 0.0f, -6.0f, 3.0f},  {2, 0.0f, 0.0f, 3.0f},   {2, 0.0f, 3.0f, 5.0f},
};
constexpr int kBodyClass = 4;
// A face's damage capsule: its radius and its reach along bone 50.
constexpr float kFaceDamageRadius = 3.0f, kFaceDamageReach = 1.1f;
constexpr float kBodyWeight = 9999990.0f;
// The types of the parts' own attacks, which never hurt a face.
constexpr int kFaceRejects[] = {404, 401, 267};

bool Halted()
{
    // Each Update and PostUpdate tests this before anything else. While the bit is set the
    // commands are not drained either, so they wait in the queue and take effect on the first
    // frame after the halt.
    return GameFlags::Test(kSceneWord, kHalt);
}

// The body's word on whether the player's search and lock take the part.
void SetTargetable(cObj& part, std::int32_t on)
{
    if (on != 0)
        part.flags.fetch_or(cObj::kFlagTargetable);
    else
        part.flags.fetch_and(~cObj::kFlagTargetable);
}

// The striking part: its body volume's bone, its held effect after
// motion 61, its fade (bone 61's tip against the player's head, mesh 4,
// full under bits 0xc2400000).
constexpr int kSideBodyBone = 54;
constexpr int kSideHoldEffect = 60;
constexpr int kAppWord = 2;
constexpr std::uint32_t kSideOpaqueBits = 0xc2400000u;
constexpr int kSideFadeBone = 61, kSideFadeMesh = 4;
constexpr float kSideHideCos = 0.8f;

// A part's strike volumes from its sequence's windows (none while a
// volume is missing); the count built.
template <class Part, std::size_t N, class Kinds>
int BuildStrikes(Part& part, SeqWindow* windows, cAtHit* const (&strikes)[N], const Kinds& kinds)
{
    // One absent volume cancels the whole build, since the accessor passed on below dereferences
    // strikes[i] without a test.
    for (cAtHit* v : strikes)
        if (v == nullptr)
            return 0;
    const cSeqAttackFrame frame{0, 0.0f, static_cast<int>(em0300::kOwner), false, false};
    // N is the length of the caller's array, deduced from the argument. Inside this template it
    // hides the row marker N declared at the top of the namespace.
    return BuildSeqAttackVolumes(part, windows, static_cast<int>(N), kinds, frame,
                                 [&strikes](int i) -> cAtHit& { return *strikes[i]; });
}

bool Strong()
{
    // Only the values 3 and 4 count; a higher number would be treated like an ordinary difficulty.
    // The faces and the striking parts pass the result to PlayRow, while the segments pass false.
    const int d = gGameProgress.difficulty;
    return d == 3 || d == 4;
}

} // namespace em0300Parts

namespace pt = em0300Parts;
using pt::N;
using pt::X;

// ---- em0301

constinit const cPartMotionRow em0301::kRows[11] = {
    {0x000, N, N, 0}, {0x001, N, N, 0}, {0x010, N, N, 0}, {0x208, N, N, 0},
    {0x200, 0, N, 0, false, N, 28}, {0x20f, 0, N, 0, false, N, 36}, {0x201, N, N, 0}, {0x20c, N, N, 0},
    {0x011, N, N, 0}, {0x308, N, N, 0}, {0x210, N, N, 0},
};

const MotionNames& em0301::Motions()
{
    // The static is built on the first call and then shared by every em0301, so no instance owns
    // the names.
    static const MotionNames names("em0301.dat", "em0301", "em0301");
    return names;
}

em0301::em0301(const ObjClass& cls, std::byte* storage) : cCatalogueObj<MotionTablePart>(cls, storage)
{
    damage_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    for (int i = 0; i < kStrikeVolumes; ++i)
        strikes_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

int em0301::Init()
{
    if (PartFrame::LoadPart(*this, "em0301") == 0)
        return 0;
    SetHp(kHp, -1);
    // A segment starts outside the player's targeting but stays always lockable. The kTargetable
    // command can switch the first flag later; nothing in ApplyCommand touches the second.
    flags.fetch_and(~kFlagTargetable);
    flags.fetch_or(kFlagAlwaysLockable);
    TargetManager::Add(this);
    lockOnBone = subAimBone = 1;
    lockOnOffset = subAimOffset = D3DXVECTOR4(0.0f, -9.0f, 10.0f, 1.0f);
    hitChain = CreateCollisionFromPack(0, -1, 1);
    if (hitChain != nullptr)
        hitChain->SetFlagsChain(pt::kMeshFlags);
    timeScale = timeScaleHandle.SetChannel(2);
    // The damage capsule along bone 1 (the parts' own attacks never hurt it).
    if (damage_ != nullptr) {
        // Both ends sit on bone 1 at the same height, from z = 6 to z = 12 with radius 5, so the
        // capsule moves rigidly with that single bone.
        damage_->SetCapsuleTwoBones(1, &hitOwner, 1, D3DXVECTOR4(0.0f, -9.0f, 6.0f, 1.0f), 5.0f, 1,
                                    D3DXVECTOR4(0.0f, -9.0f, 12.0f, 1.0f));
        damage_->flags |= 2;
        // The reject list is shared with the faces, so a change to it alters what can damage both
        // kinds of part. Type 401 in it is what kind 2 gives in both the striking part's and the
        // face's strike tables.
        for (int t : pt::kFaceRejects)
            damage_->AddRejectType(t);
    }
    // Playing motion 0 and stepping it once here gives the segment a pose before its first regular
    // Update.
    PlayMotion(0);
    motion.Update();
    // The cModel:: qualifier is needed: em0301 declares its own SetMeshFlag2 without arguments,
    // which hides the base's one taking a value. The two do different things, as em0301's works on
    // the collision mesh.
    cModel::SetMeshFlag2(1);
    SetBatchValue(1);
    SetDrawLayer(8);
    SetSortKey(8);
    SetAllBoneFlags(cModelNode::kScaleCompensation);
    // Only an object whose id is exactly kId gets a collider. It is switched off straight away and
    // stays so until a kCollidersOn command arrives.
    if (objId == kId) {
        colliders = cColliderSet::CreateBoneSphereOffset(&hitOwner, 0, kColliderSize, pt::kSegmentColliderAt, 0, 0);
        DisableColliders();
    }
    SetMeshFlag8(0);
    HideAllMeshes();
    // Mesh 0 is the normal look. OnOwnerDefeated swaps it for mesh 1, and nothing in this class
    // swaps it back.
    ShowMesh(0);
    return 1;
}

void em0301::OnOwnerDefeated()
{
    HideAllMeshes();
    ShowMesh(1);
}

int em0301::UpdateStrikes()
{
    const int n = pt::BuildStrikes(*this, seqWindows, strikes_, pt::kSegmentStrikeKinds);
    // Every volume that was built gets the same extra value, whatever its window's kind, just as
    // the table gives them all the same type. With n = 0 the loop does nothing.
    for (int i = 0; i < n; ++i)
        strikes_[i]->attackValue = kStrikeExtra;
    return n;
}

void em0301::Release()
{
    PartColliders::Remove(colliders);
    MotionTablePart::Release();
}

void em0301::EnableColliders()
{
    PartColliders::Switch(colliders, true);
}

void em0301::DisableColliders()
{
    PartColliders::Switch(colliders, false);
}

void em0301::PlayMotion(int kind)
{
    PlayRow(Motions(), kind, RowOf(kRows, kind), 0.0f, false);
    // A negative lastEffect means the row has no effect to call. The null key at the end sets this
    // apart from the faces, whose effects are keyed to the object so that KillByKey can find them.
    if (lastEffect >= 0)
        EspManager::CallEffectOnHandle(&motionEffects.effectA, em0300::kOwner, lastEffect, &timeScaleHandle, this, -1,
                                       nullptr, 0x80000000u);
}

cDmgWk* em0301::GetHitVolume()
{
    // Null stands both for a segment without a damage volume and for one that was not hit, so the
    // caller cannot tell the two apart.
    return damage_ != nullptr && damage_->IsHit() != 0 ? damage_ : nullptr;
}

void em0301::ApplyCommand(std::int32_t command, std::int32_t value)
{
    // The motion number is the low 16 bits read as signed: 0xffff arrives as -1. A segment ignores
    // the high half, in which em0303 expects a blend.
    if (command == Em0300Commands::kMotion)
        PlayMotion(static_cast<std::int16_t>(value & 0xffff));
    else if (command == Em0300Commands::kSetHp)
        hp = std::clamp(value, 0, maxHp);
    else if (command == Em0300Commands::kTargetable)
        pt::SetTargetable(*this, value);
    else if (command == Em0300Commands::kShutDown && value == Em0300Commands::kMeshFlag2On)
        SetMeshFlag2();
    else if (command == Em0300Commands::kShutDown && value == Em0300Commands::kMeshFlag2Off)
        ClearMeshFlag2();
    else if (command == Em0300Commands::kShutDown && value == Em0300Commands::kCollidersOn)
        EnableColliders();
    else if (command == Em0300Commands::kShutDown && value == Em0300Commands::kCollidersOff)
        DisableColliders();
    else if (command == Em0300Commands::kShutDown && value == Em0300Commands::kOwnerDefeated)
        OnOwnerDefeated();
}

void em0301::SetMeshFlag2()
{
    // Only the search bit, 2, is switched here. The other bit set at Init, 64, stays on through
    // both this method and ClearMeshFlag2.
    if (hitChain != nullptr)
        hitChain->SetFlagsChain(pt::kSearchFlag);
}

void em0301::ClearMeshFlag2()
{
    if (hitChain != nullptr)
        hitChain->ClearFlagsChain(pt::kSearchFlag);
}

void em0301::Update()
{
    if (pt::Halted())
        return;
    PartFrame::DrainCommands(*this);
    PartFrame::FollowParent(*this);
    // endWord is what motion.Update returned on the previous frame, so a finished motion 9 goes
    // back to 0 one frame later. The other motions are left as they are when they end, until a
    // command changes them.
    if (endWord != 0 && motionNumber == 9)
        PlayMotion(0);
    endWord = motion.Update() != 0 ? 1 : 0;
    ObjFireSeqEvents(*this);
    UpdateMatrices();
}

void em0301::PostUpdate()
{
    if (pt::Halted() || PartFrame::OffByFlag(*this, kId))
        return;
    PartFrame::ActiveAsParent(*this);
    // The strikes are built after Update has refreshed the matrices, so volumes and pose belong to
    // the same frame. A halted or flagged-off segment does not get this far and builds none.
    UpdateStrikes();
}

// ---- em0302

constinit const cPartMotionRow em0302::kRows[37] = {
    {0x000, 0, N, 30, false, N, N, N, true}, // 0 (and above 36)
    {0x001, N, N, 30, false, N, N, N, true},
    {0x012, N, N, 30},
    {0x100, 0, 1, 30, false, N, 40, 70},
    {0x101, 0, 1, 30, false, N, 41, 71},
    {0x106, 0, N, 30, false, N, 43},
    {0x103, 0, N, 30, false, N, 42},
    {0x105, 0, N, 30, false, N, 46},
    {0x300, 0, N, 30, false, N, 45},
    {0x301, N, N, 0},
    {0x302, 0, N, 3},
    {0x308, N, N, 0},
    {0x300, 0, N, 30, true, N, 45},
    {0x301, N, N, 0, true},
    {0x302, 0, N, 3, true},
    {0x303, 0, N, 0},
    {0x010, N, N, 0},
    {0x208, N, N, 0},
    {0x003, 0, N, 0},
    {0x200, N, N, 0, false, N, 48},
    {0x20f, N, N, 0, false, N, 48},
    {0x201, N, N, 0, false, N, 31},
    {0x209, N, N, 0, false, N, 31},
    {0x20c, N, N, 0, false, N, 35},
    {0x20d, N, N, 0, false, N, 35},
    {0x202, N, N, 3},
    {0x203, N, N, 0},
    {0x204, N, N, 0},
    {0x205, 0, N, 0},
    {0x206, N, N, 0},
    {0x203, N, N, 0, true},
    {0x204, N, N, 0, true},
    {0x205, 0, N, 0, true},
    {0x206, N, N, 0, true},
    {0x011, N, N, 0},
    {0x112, N, N, 0},
    {0x112, N, N, 0},
};

const MotionNames& em0302::Motions()
{
    static const MotionNames names("em0302.dat", "em0302", "em0302");
    return names;
}

em0302::em0302(const ObjClass& cls, std::byte* storage) : cCatalogueObj<MotionTablePart>(cls, storage)
{
    for (int i = 0; i < 4; ++i)
        damage_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    // The tip takes AtHit slot 10 while the strikes below take slots 0 up to kStrikeVolumes - 1.
    // That count must stay at 10 or less, or one volume would serve two purposes.
    tipVolume = static_cast<cAtHit*>(Member(ObjMem::AtHit, 10));
    overlay_ = static_cast<cMotion*>(Member(ObjMem::Motion, 0));
    flinchLayer_ = static_cast<cAddMotion*>(Member(ObjMem::AddMotion, 0));
    for (int i = 0; i < kStrikeVolumes; ++i)
        strikes_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < kBodyVolumes; ++i)
        body_[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
}

int em0302::Init()
{
    if (PartFrame::LoadPart(*this, "em0302") == 0)
        return 0;
    UpdateMatrices();
    // This tests the top bit of spawnFlags: read as signed, a word with bit 31 set is negative.
    // Such a face gets no collision mesh, which is why every later use of hitChain checks for
    // null.
    if (static_cast<std::int32_t>(spawnFlags) >= 0) {
        hitChain = CreateCollisionFromPack(0, -1, 1);
        if (hitChain != nullptr)
            hitChain->SetFlagsChain(pt::kMeshFlags);
    }
    timeScale = timeScaleHandle.SetChannel(2);
    SetHp(kHp, -1);
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    TargetManager::Add(this);
    lockOnBone = subAimBone = kShotBone;
    lockOnOffset = D3DXVECTOR4(0.0f, 0.4f, 3.7f, 1.0f);
    aimFloatB = 0.5f;
    aimFloatC = 5.0f;
    // Damage volume 0 runs from bone 49 to 1.1 along bone 50 (the face's
    // other volumes stay unset); a model without bone 49 gets one sphere on
    // bone 50.
    if (damage_[0] != nullptr) {
        if (GetBone(kAimBone) != nullptr && GetBone(kShotBone) != nullptr)
            damage_[0]->SetCapsuleTwoBones(1, &hitOwner, kAimBone, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f),
                                           pt::kFaceDamageRadius, kShotBone,
                                           D3DXVECTOR4(0.0f, 0.0f, pt::kFaceDamageReach, 1.0f));
        else
            damage_[0]->SetSphere(1, &hitOwner, kShotBone, D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f), 6.0f);
    }
    // All four volumes get the flag and the reject list, even though only volume 0 was given a
    // shape above.
    for (cDmgWk* d : damage_)
        if (d != nullptr) {
            d->flags |= 2;
            for (int t : pt::kFaceRejects)
                d->AddRejectType(t);
        }
    // A body volume whose bone the model lacks stays unset.
    for (int i = 0; i < kBodyVolumes; ++i) {
        const pt::cBodyVolumeRow& r = pt::kFaceBody[i];
        if (body_[i] == nullptr || GetBone(r.bone) == nullptr)
            continue;
        // The table's y and z are offsets in the space of the row's bone. With height 0 the
        // upright capsule amounts to a sphere of the given radius.
        body_[i]->SetUprightCapsule(D3DXVECTOR4(0.0f, r.y, r.z, 1.0f), r.radius, 0.0f, r.bone, &hitOwner,
                                    pt::kBodyClass, 0);
        body_[i]->weight = pt::kBodyWeight;
    }
    if (objId == kId) {
        colliders = PartColliders::BoneRun<kColliderBones>(&hitOwner, 1, kColliderSize);
        DisableColliders();
    }
    PlayMotion(0);
    motion.Update();
    cModel::SetMeshFlag2(1);
    SetBatchValue(1);
    SetDrawLayer(8);
    SetSortKey(8);
    SetMeshFlag8(0);
    soundPart = kShotBone;
    if (overlay_ != nullptr) {
        overlay_->Bind(this, Hw::GetDefaultHeap());
        pt::PlayOverlay(overlay_, Motions(), 0x305, 1.0f);
    }
    // Set to 1, this keeps Update from stepping the overlay just started, so it rests at its
    // beginning. PlayHitOverlay clears the word and restarts 0x305, and then it runs through once.
    overlayDone = 1;
    keepActive = 1;
    shutDown = effectsKilled = 0;
    if (flinchLayer_ != nullptr)
        flinchLayer_->Init(this);
    flinchPlaying = 0;
    flinchCooldown = 0.0f;
    return 1;
}

void em0302::PlayFlinch()
{
    ++flinches;
    // An even draw picks one of two flinches. The layer's motion and the mount's command value go
    // together, 0x306 with 0 and 0x307 with 1, so face and mount react alike.
    const bool first = gRandom.RangeFloat(0.0f, 1.0f) > 0.5f;
    if (flinchLayer_ != nullptr)
        if (const MotFile m = Motions().FindMotion(first ? 0x306 : 0x307))
            flinchLayer_->Play(m, 0.0f, 1.0f, 0);
    ObjCommandQueue::Push(mount.Get(), Em0300Commands::kFlinch, first ? 0 : 1);
    // The word is raised even if there is no layer or no such motion. Update lowers it again at
    // once when the layer is missing.
    flinchPlaying = 1;
    PlaySe(pt::kFlinchCue, static_cast<int>(em0300::kOwner), 1, 0);
    flinchCooldown = pt::kFlinchRest;
}

void em0302::PlayMountFlinch()
{
    ++mountFlinches;
    ObjCommandQueue::Push(mount.Get(), Em0300Commands::kFlinch, 0);
    // The cue is withheld while the rest from an earlier flinch is still running, whichever of the
    // two methods started it. The mount is told regardless, because the push comes before this
    // test.
    if (flinchCooldown <= 0.0f) {
        PlaySe(pt::kFlinchCue, static_cast<int>(em0300::kOwner), 1, 0);
        flinchCooldown = pt::kFlinchRest;
    }
}

void em0302::CreateChildren()
{
    // Faces 0, 1, 2 carry the mounts 1, 2, 3.
    ObjSpawnInfo record;
    record.variant = variant == 1 ? 2 : variant == 2 ? 3 : 1;
    // If no em0305 comes back, mount stays unset and the face runs on without one.
    if (auto* m = dynamic_cast<em0305*>(ObjManager::Create(em0305::kId, &record, -1))) {
        m->link.Attach(this, kShotBone);
        mount.Set(m);
    }
}

void em0302::Release()
{
    PartColliders::Remove(colliders);
    RetireChild(mount);
    MotionTablePart::Release();
}

int em0302::PlayMotion(int n)
{
    // A down face refuses every motion. Disable therefore plays its own final motion directly
    // instead of going through this method.
    if (down != 0)
        return 0;
    // Leaving motion 1 for the idle passes through motion 2 first. Motion 2 is among those Update
    // sends on to 0 when they end, so the idle follows by itself.
    if (n == 0 && motionNumber == 1)
        n = 2;
    const int row = n >= 0 && n <= 36 ? n : 0;
    // The word is recomputed on each motion change, so any row outside 16, 17 and 19 to 24 closes
    // the meshes again. ShowOpenMeshes applies it every frame.
    openMeshes = row == 16 || row == 17 || (row >= 19 && row <= 24) ? 1 : 0;
    PlayRow(Motions(), row, kRows[row], 0.0f, pt::Strong());
    CallMotionEffect(row);
    if (row == pt::kFaceShotRow)
        ObjCommandQueue::Push(mount.Get(), Em0300Commands::kMotion, Em0300Commands::Motion(1, 0.0f));
    aim = 0.0f;
    // These pointers came from AddLayer on this motion, so they are dropped together with the
    // layers they point to. A row other than 0, 4 and 6 leaves both null, and a layer whose motion
    // is not found is null as well.
    aimLayerA = aimLayerB = nullptr;
    motion.ResetLayers();
    const auto layer = [this](int code) -> cMotion::Layer* {
        const MotFile m = Motions().FindMotion(code);
        return m ? motion.AddLayer(m, 0.0f, 0) : nullptr;
    };
    if (row == 0) {
        aimLayerA = layer(0x005);
        aimLayerB = layer(0x006);
    } else if (row == 4) {
        aimLayerA = layer(0x102);
    } else if (row == 6) {
        aimLayerA = layer(0x104);
    }
    return 1;
}

void em0302::CallMotionEffect(int row)
{
    if (lastEffect < 0)
        return;
    constexpr std::uint32_t kOwner = em0300::kOwner, kFlags = 0x80000000u;
    // 3-7 ride the first handle; 8 and 12 are the face's own, 19 and 20
    // with flag word 0, 21-24 with sub-variants 2 (the first of a pair) and
    // 4. Keyed to the face: its shut-down kills them.
    if (row >= 3 && row <= 7) {
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, lastEffect, &timeScaleHandle, this, 0, this,
                                       kFlags);
    } else if (row >= 21 && row <= 24) {
        EspManager::CallEffectOnObjectSub(kOwner, lastEffect, row == 21 || row == 23 ? 2 : 4, &timeScaleHandle, this, 0,
                                          this, kFlags);
    } else if (row == 8 || row == 12 || row == 19 || row == 20) {
        EspManager::CallEffectOnObject(kOwner, lastEffect, &timeScaleHandle, this, 0, this,
                                       row == 19 || row == 20 ? 0u : kFlags);
    }
}

void em0302::UpdateAim()
{
    const bool idle = motionNumber == 0;
    // Motions 4 and 6 aim only while their sequence raises the flag. Outside that span the aim and
    // the layer's weight stay where they were, so the attack keeps the direction it had reached.
    const bool aimed = (motionNumber == 4 || motionNumber == 6) && motion.seq.TestFlagA(pt::kAimFlag) != 0;
    if (!idle && !aimed)
        return;
    const int room = cGameProgress::GetCurrentRoom();
    // These two rooms stop the idle aim only; motions 4 and 6 still follow the player there.
    if (idle && (room == pt::kStillRoomA || room == pt::kStillRoomB))
        return;
    cGameObj* parent = link.Parent();
    // The angle is measured against the parent's bone that carries the face, not against the
    // face's own turning bones. An unattached face has no such reference and does not aim.
    const cModelNode* f = parent != nullptr ? parent->GetBone(link.Bone()) : nullptr;
    const cModelNode* nb = GetBone(kAimBone);
    if (f == nullptr || nb == nullptr || gPlayer == nullptr)
        return;
    // The player's centre in the frame of F's rotation at N's place.
    const D3DXMATRIX& r = f->world;
    const D3DXVECTOR3 d(gPlayer->centre.x - nb->world._41, gPlayer->centre.y - nb->world._42,
                       gPlayer->centre.z - nb->world._43);
    // The dot products with the bone's first and third axes give the sideways and forward
    // distance. Height drops out, so the aim is a turn about the second axis only.
    const float x = d.x * r._11 + d.y * r._12 + d.z * r._13;
    const float z = d.x * r._31 + d.y * r._32 + d.z * r._33;
    // A player 10 degrees to the side gives 0.1745 * 2.2918 = 0.4. From 25 degrees on the result
    // stays at 1 or -1, even for a player behind the face.
    const float e = std::clamp(std::atan2(x, z) * pt::kAimScale, -1.0f, 1.0f);
    const float k = pt::kAimRate * timeScale;
    if (idle) {
        // This closes a tenth of the gap per frame at time scale 1. With a target of 0.4 the aim
        // goes 0, 0.04, 0.076 and so on, never jumping when the player changes sides.
        aim = (1.0f - k) * aim + k * e;
        // The sign chooses the layer, so at most one of them has weight: an aim of -0.3 gives A
        // 0.3 and B 0.
        if (aimLayerA != nullptr)
            aimLayerA->weight = aim > 0.0f ? 0.0f : -aim;
        if (aimLayerB != nullptr)
            aimLayerB->weight = aim > 0.0f ? aim : 0.0f;
        return;
    }
    // A single layer covers both sides here, so the target is moved from -1..1 to 0..1. Straight
    // ahead is 0.5, and an angle value of 0.4 gives 0.7. As PlayMotion resets the aim to 0, the
    // weight always grows from nothing.
    aim = (1.0f - k) * aim + k * (e + 1.0f) * 0.5f;
    if (aimLayerA != nullptr)
        aimLayerA->weight = aim;
}

void em0302::PlayHitOverlay()
{
    ++overlays;
    overlayDone = 0;
    pt::PlayOverlay(overlay_, Motions(), 0x305, 1.0f);
}

void em0302::ShutDown()
{
    // Only the look is taken away: hit points and the down word stay as they are, unlike in
    // Disable. The meshes are hidden by PostUpdate, which reads this word every frame.
    shutDown = 1;
    RetireChild(mount);
    EspManager::KillByKey(0, this, 0);
}

void em0302::KillEffects()
{
    effectsKilled = 1;
    EspManager::KillByKey(0, this, 0);
}

void em0302::ShowOpenMeshes()
{
    for (int m = 6; m <= 9; ++m)
        if (openMeshes != 0)
            ShowMesh(m);
        else
            HideMesh(m);
}

int em0302::UpdateStrikes()
{
    const int n = pt::BuildStrikes(*this, seqWindows, strikes_, pt::kFaceStrikeKinds);
    // The extra value is given by window, so the loop counts on volume i having been built from
    // window i.
    for (int i = 0; i < n; ++i)
        if (seqWindows[i].kind == pt::kGrabKind)
            strikes_[i]->attackValue = kGrabExtra;
    return n;
}

int em0302::UpdateTipStrike()
{
    const cModelNode* bone = GetBone(kShotBone);
    // A down face keeps its tip without a shape: PostUpdate resets the volume just before this
    // call, and the early return leaves it that way.
    if (down != 0 || tipVolume == nullptr || bone == nullptr)
        return 0;
    pt::PlaceTip(*tipVolume, &hitOwner, *bone, 0.0f);
    return 1;
}

void em0302::Disable()
{
    hp = 0;
    down = noCombo = 1;
    shutDown = 1;
    RetireChild(mount);
    EspManager::KillByKey(0, this, 0);
    // Played on the motion directly because down is already set and PlayMotion would refuse. The
    // fields PlayRow would otherwise look after are set by hand below: 34 is the row in kRows that
    // holds 0x011.
    if (const MotFile m = Motions().FindMotion(0x011))
        motion.Play(m, 0.0f, 0.0f, timeScale, 0, 0);
    motionNumber = 34;
    endWord = 0;
    idleMotion = 0;
}

cDmgWk* em0302::GetHitVolume()
{
    // When several volumes were hit in one frame, the lowest index wins and the others are not
    // reported.
    for (cDmgWk* d : damage_)
        if (d != nullptr && d->IsHit() != 0)
            return d;
    return nullptr;
}

void em0302::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == Em0300Commands::kMotion)
        PlayMotion(static_cast<std::int16_t>(value & 0xffff));
    else if (command == Em0300Commands::kSetHp)
        hp = std::clamp(value, 0, maxHp);
    else if (command == Em0300Commands::kKeepActive)
        keepActive = value != 0 ? 1 : 0;
    else if (command == Em0300Commands::kTargetable)
        pt::SetTargetable(*this, value);
    else if (command == Em0300Commands::kFlinch) {
        if (value != 0)
            PlayFlinch();
        PlayMountFlinch();
    }
    else if (command == Em0300Commands::kShutDown && value == Em0300Commands::kShutDownFace)
        ShutDown();
    else if (command == Em0300Commands::kShutDown && value == Em0300Commands::kKillEffects)
        KillEffects();
    else if (command == Em0300Commands::kShutDown && value == Em0300Commands::kMeshFlag2On)
        SetMeshFlag2();
    else if (command == Em0300Commands::kShutDown && value == Em0300Commands::kMeshFlag2Off)
        ClearMeshFlag2();
    else if (command == Em0300Commands::kShutDown && value == Em0300Commands::kCollidersOn)
        EnableColliders();
    else if (command == Em0300Commands::kShutDown && value == Em0300Commands::kCollidersOff)
        DisableColliders();
    else if (command == Em0300Commands::kShutDown && value == Em0300Commands::kBodyPushOn)
        flags.fetch_or(kFlagBodyPush);
}

void em0302::EnableColliders()
{
    PartColliders::Switch(colliders, true);
}

void em0302::DisableColliders()
{
    PartColliders::Switch(colliders, false);
}

void em0302::SetMeshFlag2()
{
    // For a face the search bit of the mesh and the body push flag go on and off together. The
    // kBodyPushOn command raises the push flag alone, without touching the mesh.
    flags.fetch_or(kFlagBodyPush);
    if (hitChain != nullptr)
        hitChain->SetFlagsChain(pt::kSearchFlag);
}

void em0302::ClearMeshFlag2()
{
    flags.fetch_and(~kFlagBodyPush);
    if (hitChain != nullptr)
        hitChain->ClearFlagsChain(pt::kSearchFlag);
}

void em0302::Update()
{
    if (pt::Halted())
        return;
    PartFrame::DrainCommands(*this);
    PartFrame::FollowParent(*this);
    // The rest is counted in scaled frames: 60 last 60 updates at time scale 1 and 120 at 0.5. It
    // may end slightly below zero, which is why PlayMountFlinch tests for zero or less.
    if (flinchCooldown > 0.0f)
        flinchCooldown -= timeScale;
    UpdateAim();
    if (endWord != 0) {
        // The attacks and the down's rise end in the idle, the opening in
        // the open pose.
        const int n = motionNumber;
        if ((n >= 2 && n <= 7) || n == 10 || n == 25)
            PlayMotion(0);
        else if (n == 15)
            PlayMotion(18);
    }
    endWord = motion.Update() != 0 ? 1 : 0;
    // A missing layer ends the flinch at once; the null test comes first so that Update is called
    // only on a layer that exists.
    if (flinchPlaying != 0 && (flinchLayer_ == nullptr || flinchLayer_->Update() != 0))
        flinchPlaying = 0;
    ObjFireSeqEvents(*this);
    if (overlayDone == 0 && overlay_ != nullptr) {
        overlay_->SetSpeed(timeScale);
        overlayDone = overlay_->Update() != 0 ? 1 : 0;
    }
    ShowOpenMeshes();
    UpdateMatrices();
}

void em0302::PostUpdate()
{
    if (pt::Halted() || PartFrame::OffByFlag(*this, kId))
        return;
    // The defeat look once at 0; hit points given back revive a quarter.
    if (hp <= 0 && defeatedShown == 0) {
        defeatedShown = 1;
        EspManager::CallEffectOnObject(em0300::kOwner, pt::kFaceDefeatEffect, &timeScaleHandle, this, 0, this,
                                       0x80000000u);
        HideMesh(pt::kFaceDefeatMesh);
        ObjCommandQueue::Push(mount.Get(), em0305::kCmdMount, em0305::kBroken);
        PlaySe(pt::kFaceDefeatCue, static_cast<int>(em0300::kOwner), 1, 0);
    } else if (hp > 0 && defeatedShown != 0) {
        defeatedShown = 0;
        // The amount that brought the face back does not matter. Any positive value is replaced by
        // a quarter of the maximum, rounded down, so a maximum of 1000 gives 250.
        hp = maxHp / 4;
        HideMesh(pt::kFaceDefeatMesh);
        ObjCommandQueue::Push(mount.Get(), em0305::kCmdMount, em0305::kRevive);
    }
    PartFrame::ActiveAsParent(*this);
    UpdateStrikes();
    if (tipVolume != nullptr)
        tipVolume->Reset();
    UpdateTipStrike();
    // Hiding must come after Update, where ShowOpenMeshes may show meshes 6 to 9 again each frame.
    // This word covers 0 to 6 and 8, effectsKilled covers 7 and 9, and both together hide all ten.
    if (shutDown != 0) {
        for (int m = 0; m <= 6; ++m)
            HideMesh(m);
        HideMesh(8);
    }
    if (effectsKilled != 0) {
        HideMesh(7);
        HideMesh(9);
    }
    // This comes after ActiveAsParent so that a face told not to stay active ends the frame
    // inactive, whatever the parent's state.
    if (keepActive == 0)
        Deactivate();
}

// ---- em0303

constinit const cPartMotionRow em0303::kRows[66] = {
    {0x000, 0, N, X, false, 0, N, N, true},  // 0 (and out of range)
    {0x001, 0, N, X, true, 1, N, N, true},   // 1
    {0x002, 0, N, X, false, 2, N, N, true},  // 2
    {0x000, N, N, X, false, 0},              // 3 (by stance: RowFor)
    {0x006, 0, N, X, false, 1},              // 4
    {0x009, 0, N, X, false, 2},              // 5
    {0x102, 0, 1, X, false, 0, 11, 72},      // 6
    {0x102, 0, 1, X, true, 1, 11, 72},       // 7
    {0x103, 0, 1, X, false, 0, 16, 73},      // 8
    {0x103, 0, 1, X, true, 1, 16, 73},       // 9
    {0x104, 0, 1, X, false, 0, 17, 74},      // 10
    {0x104, 0, 1, X, true, 1, 17, 74},       // 11
    {0x105, 0, 1, X, false, 0, 12, 75},      // 12
    {0x105, 0, 1, X, true, 1, 12, 75},       // 13
    {0x109, 0, N, X, false, 0, 10},          // 14
    {0x109, 0, N, X, true, 1, 10},           // 15
    {0x10a, 0, 1, X, false, 0, 7, 77},       // 16
    {0x10a, 0, 1, X, true, 1, 7, 77},        // 17
    {0x10b, 0, N, X, false, 0, 20},          // 18
    {0x10c, 0, N, X, true, 1, 21},           // 19
    {0x117, 0, N, X, false, 0, 47},          // 20
    {0x118, 0, N, X, false, 1, 47},          // 21
    {0x118, 0, N, X, true, 0, 47},           // 22
    {0x117, 0, N, X, true, 1, 47},           // 23
    {0x106, 0, 1, X, false, 0, 18, 76},      // 24
    {0x107, 0, N, 0, false, 0, 19},          // 25
    {0x106, 0, 1, X, true, 1, 18, 76},       // 26
    {0x107, 0, N, X, true, 1, 19},           // 27
    {0x111, 0, 2, 0, false, 0, 23, 78},      // 28
    {0x111, 1, 3, 0, true, 1, 23, 78},       // 29
    {0x014, N, N, 0, false, 0, 61},          // 30
    {0x015, N, N, 0, false, 1, 61},          // 31
    {0x003, 0, N, 0, false, 0, 61},          // 32
    {0x004, 0, N, 0, false, 1, 61},          // 33
    {0x012, 0, N, 0, false, 0, 61},          // 34
    {0x013, 0, N, 0, false, 1, 61},          // 35
    {0x010, N, N, 0, false, 0},              // 36
    {0x011, N, N, 0, false, 1},              // 37
    {0x108, 0, N, 0, false, N, 61},          // 38
    {0x210, N, N, 0},                        // 39
    {0x400, N, N, 0},                        // 40
    {0x401, N, N, 0},                        // 41
    {0x403, N, N, 0},                        // 42
    {0x202, 0, N, 3},                        // 43
    {0x203, N, N, 0},                        // 44
    {0x204, N, N, 0},                        // 45
    {0x205, N, N, 0},                        // 46
    {0x207, N, N, 0},                        // 47
    {0x208, N, N, 0},                        // 48
    {0x203, N, N, 0, true},                  // 49
    {0x204, N, N, 0, true},                  // 50
    {0x205, N, N, 0, true},                  // 51
    {0x206, 0, N, 0, true},                  // 52
    {0x208, N, N, 0, true},                  // 53
    {0x10d, N, N, X, false, 0},              // 54
    {0x10d, N, N, X, true, 1},               // 55
    {0x10e, 0, N, X, false, 0},              // 56
    {0x10e, 1, N, X, true, 1},               // 57
    {0x20b, 0, N, 0, false, 0, 26},          // 58
    {0x20a, 0, N, 0, false, 0},              // 59
    {0x113, 0, 1, X, false, 0, 60, 79},      // 60
    {0x115, 0, 1, X, false, 0, 57, 80},      // 61
    {0x114, 0, 1, X, false, 1, 60, 79},      // 62
    {0x116, 0, 1, X, false, 1, 57, 80},      // 63
    {0x00b, N, N, 0, false, 0},              // 64
    {0x00c, N, N, 0, false, 1},              // 65
};

namespace {

// Motions 3-5 go to stances 0-2; the file depends on the stance they
// start from (rows: from stance 0, 1, 2).
constexpr cPartMotionRow kStanceRows[3][3] = {
    {{0x000, N, N, X, false, 0}, {0x006, 0, N, X, true, 0}, {0x007, 0, N, X, false, 0}},
    {{0x006, 0, N, X, false, 1}, {0x001, N, N, X, true, 1}, {0x008, 0, N, X, false, 1}},
    {{0x009, 0, N, X, false, 2}, {0x00a, 0, N, X, true, 2}, {0x002, N, N, X, false, 2}},
};

} // namespace

const MotionNames& em0303::Motions()
{
    static const MotionNames names("em0303.dat", "em0303", "em0303");
    return names;
}

const cPartMotionRow& em0303::RowFor(int n, int stance)
{
    // Row n - 3 is the stance to reach and the column is the one the part is in. Motion 4 from
    // stance 2 gives 0x008, and from stance 0 it gives 0x006, which also serves the way back with
    // its flag set. Entries 3 to 5 of kRows are not read here, and an unexpected stance counts as
    // 0.
    if (n >= 3 && n <= 5) {
        const int from = stance == 1 || stance == 2 ? stance : 0;
        return kStanceRows[n - 3][from];
    }
    return RowOf(kRows, n);
}

int em0303::FollowUp(int n, int stance)
{
    // These two pairs end in the held motions 36 and 37, which are within the range 30 to 42
    // below, so the chain stops there.
    if (n == 60 || n == 61)
        return 36;
    if (n == 62 || n == 63)
        return 37;
    constexpr int kHolds[] = {0, 1, 2, 45, 50, 58, 64, 65};
    // -1 tells Update to leave the finished motion alone. Everything not listed falls back to the
    // idle of the current stance, so motion 6 ending in stance 1 leads to motion 1.
    if ((n >= 30 && n <= 42) || std::find(std::begin(kHolds), std::end(kHolds), n) != std::end(kHolds))
        return -1;
    return stance == 1 ? 1 : stance == 2 ? 2 : 0;
}

void em0303::AimWeights(float blend, float* a, float* b)
{
    // A blend of 0.5 is the middle, with no weight on either layer. 0.25 gives t = -0.5 and so A
    // 0.5 and B 0, while 1 gives B its full weight. Values outside 0 to 1 are clamped.
    const float t = std::clamp(2.0f * blend - 1.0f, -1.0f, 1.0f);
    *a = t >= 0.0f ? 0.0f : -t;
    *b = t >= 0.0f ? t : 0.0f;
}

em0303::em0303(const ObjClass& cls, std::byte* storage) : cCatalogueObj<MotionTablePart>(cls, storage)
{
    for (int i = 0; i < kStrikeVolumes; ++i)
        strikes_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    tipVolume = static_cast<cAtHit*>(Member(ObjMem::AtHit, kStrikeVolumes));
    overlay_ = static_cast<cMotion*>(Member(ObjMem::Motion, 0));
    body_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
}

// Unlike the segments and faces, this part sets no hit points here and does not join
// TargetManager, and its ApplyCommand handles neither kSetHp nor kTargetable.
int em0303::Init()
{
    if (PartFrame::LoadPart(*this, "em0303") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    stance = 0;
    PlayMotion(2, 40.0f);
    motion.Update();
    SetMeshFlag2(1);
    SetBatchValue(1);
    SetDrawLayer(8);
    SetSortKey(8);
    strikeCooldown = 0.0f;
    SetAllBoneFlags(cModelNode::kScaleCompensation);
    if (body_ != nullptr)
        body_->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 4.0f, 1.0f), 3.0f, 0.0f, pt::kSideBodyBone, &hitOwner,
                                 pt::kBodyClass, 0);
    linkHeld = 0;
    SetMeshFlag8(0);
    soundPart = kShotBone;
    overlayAlt = overlayAltShown = 0;
    if (overlay_ != nullptr) {
        overlay_->Bind(this, Hw::GetDefaultHeap());
        pt::PlayOverlay(overlay_, Motions(), 0x110, 1.0f);
    }
    return 1;
}

void em0303::UpdateOverlayMotion()
{
    // The overlay restarts only when the wanted form changes, otherwise it would begin anew every
    // frame. Init plays 0x110 with both words at 0, so the first call has nothing to change.
    if (overlayAlt != overlayAltShown)
        pt::PlayOverlay(overlay_, Motions(), overlayAlt == 1 ? 0x10f : 0x110, timeScale);
    overlayAltShown = overlayAlt;
    if (overlay_ != nullptr) {
        overlay_->SetSpeed(timeScale);
        overlay_->Update();
    }
}

int em0303::UpdateTipStrike()
{
    const cModelNode* bone = GetBone(kShotBone);
    if (tipVolume == nullptr || bone == nullptr)
        return 0;
    pt::PlaceTip(*tipVolume, &hitOwner, *bone, 4.0f);
    return 1;
}

void em0303::PlayMotion(int n, float blend)
{
    if (n != 25 && n != 27)
        linkHeld = 0;
    // Every new motion returns the overlay to 0x110, so a kOverlayAlt command has to be applied
    // after the motion it belongs to.
    overlayAlt = 0;
    // The cast turns a negative n into a huge number, so one comparison sends both ends of the bad
    // range to row 0.
    const int k = static_cast<unsigned>(n) <= 65u ? n : 0;
    PlayRow(Motions(), k, RowFor(k, stance), blend, pt::Strong());
    CallMotionEffect(k);
    aimLayerA = aimLayerB = nullptr;
    motion.ResetLayers();
    if (k == 6 || k == 7) {
        // Blend 0 means full weight on layer A once Update computes the weights. A kAimBlend
        // command applied before the motion is overwritten here.
        aimBlend = 0.0f;
        if (const MotFile a = Motions().FindMotion(0x100))
            aimLayerA = motion.AddLayer(a, 0.0f, 0);
        if (const MotFile b = Motions().FindMotion(0x101))
            aimLayerB = motion.AddLayer(b, 0.0f, 0);
    }
}

void em0303::CallMotionEffect(int n)
{
    if (lastEffect < 0)
        return;
    constexpr std::uint32_t kOwner = em0300::kOwner, kFlags = 0x80000000u;
    // 20-23, 28, 29, 61 and 63 carry a sub-variant (5 on the left form, 6
    // on the mirrored); 30-35, 38, 60 and 62 ride the third handle; 58 the
    // part itself; the rest the first handle.
    int sub = -1;
    switch (n) {
    case 20: case 23: case 28: case 61: sub = 5; break;
    case 21: case 22: case 29: case 63: sub = 6; break;
    default: break;
    }
    const bool third = (n >= 30 && n <= 35) || n == 38 || n == 60 || n == 62;
    // The sub-variant is tested before the third handle, so 61 and 63 use the first handle
    // although their neighbours 60 and 62 use the third.
    if (sub >= 0)
        EspManager::CallEffectOnHandleSub(&motionEffects.effectA, kOwner, lastEffect, sub, &timeScaleHandle, this, -1,
                                          nullptr, kFlags);
    else if (third)
        EspManager::CallEffectOnHandle(&motionEffects.effectC, kOwner, lastEffect, &timeScaleHandle, this, -1,
                                       nullptr, kFlags);
    else if (n == 58)
        EspManager::CallEffectOnObject(kOwner, lastEffect, &timeScaleHandle, this, -1, nullptr, kFlags);
    else
        EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, lastEffect, &timeScaleHandle, this, -1,
                                       nullptr, kFlags);
    // 61 then holds effect 60 on the third handle.
    if (n == 61)
        EspManager::CallEffectOnHandle(&motionEffects.effectC, kOwner, pt::kSideHoldEffect, &timeScaleHandle, this,
                                       -1, nullptr, kFlags);
}

int em0303::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    static_cast<void>(table);
    // An inactive part answers -1 for every index; an active one passes the index through
    // unchanged.
    return IsActive() != 0 ? index : -1;
}

void em0303::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    if ((GameFlags::Get(pt::kAppWord) & pt::kSideOpaqueBits) != 0 || linkHeld != 0) {
        // The whole part is made opaque, not only the mesh that fades, and fadeAlpha is set too so
        // that a later fade starts from 1.
        fadeAlpha = 1.0f;
        SetAlpha(1.0f);
        return;
    }
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    const cModelNode* bone = GetBone(pt::kSideFadeBone);
    cModelMesh* mesh = GetMesh(pt::kSideFadeMesh);
    if (camera == nullptr || bone == nullptr || mesh == nullptr)
        return;
    const D3DXVECTOR4 eye4 = camera->View().GetEye();
    const D3DXVECTOR3 eye(eye4.x, eye4.y, eye4.z);
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f), tip(0.0f, 0.0f, 2.0f);
    D3DXVECTOR3 p, b;
    // The player is taken one unit up the root's y axis, and the part two units along the z axis
    // of its bone.
    D3DXVec3TransformCoord(&p, &up, &gPlayer->Root().world);
    D3DXVec3TransformCoord(&b, &tip, &bone->world);
    D3DXVECTOR3 toPlayer = p - eye, toPart = b - eye;
    const float playerSq = D3DXVec3Dot(&toPlayer, &toPlayer), partSq = D3DXVec3Dot(&toPart, &toPart);
    bool hides = false;
    // The part hides the player only if it is nearer to the camera and less than about 37 degrees
    // off the line to the player, the angle whose cosine is 0.8. The tests against zero keep the
    // division valid when either point lies at the eye.
    if (playerSq > 0.0f && partSq > 0.0f && partSq < playerSq)
        hides = D3DXVec3Dot(&toPlayer, &toPart) / std::sqrt(playerSq * partSq) > pt::kSideHideCos;
    // Going from 1 down to the floor of 0.3 takes seven calls. The step is not multiplied by the
    // time scale, so slow motion does not slow the fade.
    fadeAlpha = std::clamp(fadeAlpha + (hides ? -0.1f : 0.1f), 0.3f, 1.0f);
    mesh->SetAlpha(fadeAlpha);
}

void em0303::ApplyCommand(std::int32_t command, std::int32_t value)
{
    // Both halves of the value count here: 0x00280006 plays motion 6 with a blend of 40. The blend
    // can only be a whole number, whereas kAimBlend carries the raw bits of a float.
    if (command == Em0300Commands::kMotion)
        PlayMotion(static_cast<std::int16_t>(value & 0xffff), static_cast<float>(value >> 16));
    else if (command == Em0300Commands::kAimBlend)
        aimBlend = std::bit_cast<float>(value);
    else if (command == Em0300Commands::kOverlayAlt)
        overlayAlt = value != 0 ? 1 : 0;
}

void em0303::Update()
{
    if (pt::Halted())
        return;
    PartFrame::DrainCommands(*this);
    PartFrame::FollowParent(*this);
    // The weights are set before motion.Update below, so the pose of this frame already uses an
    // aim command drained at the top.
    if (motionNumber == 6 || motionNumber == 7) {
        AimWeights(aimBlend, &aimWeightA, &aimWeightB);
        if (aimLayerA != nullptr)
            aimLayerA->weight = aimWeightA;
        if (aimLayerB != nullptr)
            aimLayerB->weight = aimWeightB;
    }
    if ((motionNumber == 25 || motionNumber == 27) && motion.seq.TestFlagA(6) != 0)
        linkHeld = 0;
    // The end was noted on the previous frame. The follow-up goes through PlayMotion like any
    // command, so it too clears linkHeld and the alternate overlay.
    if (endWord != 0)
        if (const int next = FollowUp(motionNumber, stance); next >= 0)
            PlayMotion(next, 40.0f);
    endWord = motion.Update() != 0 ? 1 : 0;
    ObjFireSeqEvents(*this);
    UpdateOverlayMotion();
    UpdateMatrices();
}

void em0303::PostUpdate()
{
    if (pt::Halted() || PartFrame::OffByFlag(*this, kId))
        return;
    PartFrame::ActiveAsParent(*this);
    UpdateStrikes();
    if (tipVolume != nullptr)
        tipVolume->Reset();
    UpdateTipStrike();
}

// em0303::UpdateStrikes: the windows of the part's sequence as volumes; a
// hit rests them 30 frames (at time scale 1). The number built.
int em0303::UpdateStrikes()
{
    // At so small a time scale nothing is touched: the volumes are not reset, and the rest does
    // not count down.
    if (timeScale <= kSeqAttackMinScale)
        return 0;
    // Hits are collected before the reset below, since a reset volume could no longer be relied on
    // to report one. A single hit rests all the volumes, not just the one that landed.
    for (int i = 0; i < kStrikeVolumes; ++i)
        if (strikes_[i] != nullptr && strikes_[i]->hit.load() != 0)
            strikeCooldown = kStrikeRest;
    for (int i = 0; i < kStrikeVolumes; ++i)
        if (strikes_[i] != nullptr)
            strikes_[i]->Reset();
    // The frame that finds the hit already counts: 30 drops to 29 and nothing is built. At time
    // scale 1 that makes 30 calls without strikes, and the 31st builds again; at 0.5 it takes 60.
    if (strikeCooldown > 0.0f) {
        strikeCooldown -= timeScale;
        return 0;
    }
    const cSeqAttackFrame frame{0, 0.0f, static_cast<int>(em0300::kOwner), false, false};
    const int n = BuildSeqAttackVolumes(*this, seqWindows, kStrikeVolumes, pt::kStrikeKinds, frame,
                                        [this](int i) -> cAtHit& { return *strikes_[i]; });
    // A special strike tells its victim through the word the hit carries.
    for (int i = 0; i < n; ++i)
        if (strikes_[i]->attackType == pt::kSpecialStrikeType)
            strikes_[i]->carriedValue = 1;
    return n;
}
