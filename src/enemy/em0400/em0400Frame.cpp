// em0400's frame: its catalogue members, the load by variant and the
// children, the phases (Update, BeginFrame, PostUpdate, the attack
// volumes, the timed state, the fade), the forwarding operations and room
// 0x420's entry points.

#include "enemy/em0400.h"
#include "enemy/em0400/em0400Shared.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "gimmick/base/GimmickEventPalettes.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "hw/os/DevSettings.h"
#include "model/cAddMotion.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/OnMoveObjList.h"
#include "obj/EyeFade.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjectSoundTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"
#include "obj/cLookAtCtrl.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "scene/BossCheckpoint.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace em0400Frame {

// The pods' fire held while the body is burrowed.
constexpr std::int32_t kBurrowedPodHold = 60;
// The home range of the enemy base.
constexpr float kHomeRange = 100.0f;

constexpr char kModel[] = "em0400.dat\\em0400.wmb";
constexpr char kTextures[] = "em0400.dat\\em0400.wtb";
constexpr char kBank[] = "em0400.dat\\em0400.eff";
constexpr char kCloth[] = "em0400.dat\\em0400_0_0.clp";
constexpr char kExpression[] = "em0400.dat\\em0400.exp";
constexpr char kBankName[] = "em0400";
// Weapon and companion ids handed to ObjManager::Create in CreateChildren. What comes back is
// checked there, so a failed creation leaves an empty slot and does not stop the boss.
constexpr std::uint32_t kWeapon = 0x30203, kEm040e = 0x2040e;
constexpr int kWeaponBones[em0400::kWeapons] = {90, 91, 92, 93};
constexpr int kPodBones[em0400::kParts] = {140, 141, 142, 143};
constexpr int kHeadBone = 2, kFaceBone = 139;
// Radians: the pod pitch is -70 degrees and kHalfPi is 90. kHalfPi also turns the ring spawn
// points and the pods' look-at offsets, so it is more than a pod setting.
constexpr float kPodPitch = -1.2217305f, kHalfPi = 1.5707964f;
constexpr int kAppWord = 2;
// kEventRuns is bit 30 of the application word. kScriptBits holds bits 31, 30, 25 and 22, so a
// running event also counts as script control when the fade is decided.
constexpr std::uint32_t kEventRuns = 0x40000000u, kScriptBits = 0xc2400000u;
// Window kind 1 strikes as 365, 2 as 366, any other as 335.
constexpr AttackKindRow kWindowRows[] = {{335, false}, {365, false}, {366, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};
constexpr std::uint32_t kTimedFrames = 600;
constexpr float kGaugeToBegin = 1000.0f, kAccessoryGauge = 99999.0f;
constexpr int kTimedCue = 39;
constexpr float kFront = 40.0f;

// The push spheres: bone, offset, radius.
struct cSphere {
    int bone;
    float x, y, z, radius;
};
// Row i configures push_[i] in Init. The array is sized by kPushSpheres, so a list that is too
// short still compiles and leaves zero-radius spheres on bone 0; keep the count and the rows in
// step.
constexpr cSphere kSpheres[em0400::kPushSpheres] = {
    {139, 0, 0, 0, 4},    {139, 0, -8, -2, 6},  {97, 0, 0, 5, 7},     {97, 0, 9, 7.2f, 7},  {96, 0, 2, 0, 14},
    {2, 0, -4, 9, 20},    {2, 0, -4, 0, 22},    {1, 0, -4, 0, 20},    {4, 0, -4, -6, 20},   {5, 0, -4, 0, 20},
    {6, 0, -4, 0, 20},    {7, 0, -4, 0, 20},    {140, 0, 0, 0, 3},    {9, 0, 0, 0, 5},      {9, -5, 0, 0, 5},
    {9, -10, 0, 0, 5},    {9, -15, 0, 0, 5},    {10, -3, 1, 0, 8},    {10, -9, 0, 0, 6},    {10, -15, 0, 0, 6},
    {11, 0, 0, 0, 6},     {141, 0, 0, 0, 3},    {13, 0, 0, 0, 5},     {13, 5, 0, 0, 5},     {13, 10, 0, 0, 5},
    {13, 15, 0, 0, 5},    {14, 3, 1, 0, 8},     {14, 9, 0, 0, 6},     {14, 15, 0, 0, 6},    {15, 0, 0, 0, 6},
    {142, 0, 0, 0, 3},    {18, 0, 0, 0, 5},     {18, -5, 0, 0, 5},    {18, -10, 0, 0, 5},   {18, -15, 0, 0, 5},
    {19, -3, 0, 0, 8},    {19, -9, 0, 0, 5},    {19, -15, 0, 0, 5},   {19, -21, 0, 0, 5},   {143, 0, 0, 0, 3},
    {21, 0, 0, 0, 5},     {21, 5, 0, 0, 5},     {21, 10, 0, 0, 5},    {21, 15, 0, 0, 5},    {22, 3, 0, 0, 8},
    {22, 9, 0, 0, 5},     {22, 15, 0, 0, 5},    {22, 21, 0, 0, 5},
};
// A very large weight given to each push sphere, so that contacts are weighed heavily towards the
// boss.
constexpr float kPushWeight = 9999990.0f;
constexpr std::uint32_t kPushClassBit = 0x10000;

// The fade spheres: bone, radius, offset.
constexpr EyeFade::cBoneSphere kFadeSpheres[] = {
    {9, 6, 0, 0, 0},    {9, 6, -6, 0, 0},   {9, 6, -12, 0, 0},  {10, 6, 0, 0, 0},   {10, 6, -6, 0, 0},
    {10, 6, -12, 0, 0}, {10, 6, -18, 0, 0}, {11, 6, 0, 0, 0},   {13, 6, 0, 0, 0},   {13, 6, 6, 0, 0},
    {13, 6, 12, 0, 0},  {14, 6, 0, 0, 0},   {14, 6, 6, 0, 0},   {14, 6, 12, 0, 0},  {14, 6, 18, 0, 0},
    {15, 6, 0, 0, 0},   {18, 6, 0, 0, 0},   {18, 6, -6, 0, 0},  {18, 6, -12, 0, 0}, {19, 6, 0, 0, 0},
    {19, 6, -6, 0, 0},  {19, 6, -12, 0, 0}, {19, 6, -18, 0, 0}, {20, 6, 0, 0, 0},   {21, 6, 0, 0, 0},
    {21, 6, 6, 0, 0},   {21, 6, 12, 0, 0},  {22, 6, 0, 0, 0},   {22, 6, 6, 0, 0},   {22, 6, 12, 0, 0},
    {22, 6, 18, 0, 0},  {23, 6, 0, 0, 0},   {1, 15, 0, 0, 0},   {2, 15, 0, 0, 0},   {3, 17, 0, -9, 0},
    {5, 15, 0, 0, 0},   {6, 15, 0, 0, 0},   {7, 17, 0, 0, 0},   {139, 9, 0, 0, -5}, {139, 11, 0, 10, -4},
};
// UpdateFade passes the table as a span and would take any length; the assertion makes an
// accidental loss or addition of a row fail at build time.
static_assert(std::size(kFadeSpheres) == 40);

// Shared by every em0400 in the process. Init sets it with an atomic exchange, so the missing-bank
// message prints once however many bosses load.
std::atomic<bool> gBankReported{false};

using em0400Shared::Halted;

std::uint32_t AppWord()
{
    return GameFlags::Get(kAppWord);
}

} // namespace em0400Frame

namespace fr = em0400Frame;

// RingSpawnPoint reads x and z as the middle of its circle; the height of the ring comes from the
// player instead.
const D3DXVECTOR4 em0400::ArenaCentre{0.0f, -300.0f, -5000.0f, 1.0f};
const D3DXVECTOR4 em0400::WallStartPos{0.0f, -250.0f, -4968.0f, 1.0f};

// The table is a function-local static, built on the first call and shared by all instances
// afterwards.
const MotionNames& em0400::Motions()
{
    static const MotionNames names("em0400.dat", "em0400", "em0400");
    return names;
}

// Collects typed pointers to the members the class catalogue placed in the storage. They are
// borrowed from that storage, and the index given to Member must match the order of the
// catalogue's records.
em0400::em0400(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kHurtVolumes; ++i)
        hurt_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    for (int i = 0; i < kPushSpheres; ++i)
        push_[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    // The class's first two strike records are not the sequence's.
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, 2 + i));
    for (int i = 0; i < kAuxMotions; ++i)
        aux_[i] = static_cast<cMotion*>(Member(ObjMem::Motion, i));
    hitAddMotion = static_cast<cAddMotion*>(Member(ObjMem::AddMotion, 0));
    headLookAt = static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, 0));
    // Look-at control 0 belongs to the head, so pod k takes control k + 1.
    for (int k = 0; k < kParts; ++k)
        partLookAt[k] = static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, 1 + k));
    cloth_ = static_cast<cCloth*>(Member(ObjMem::Cloth, 0));
    for (int i = 0; i < kMeshGroups; ++i)
        meshGroups_[i] = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, i));
}

// The mesh numbers of each group's variants 0-3 (-1 ends a list).
namespace {
constexpr int kNoMesh = -1;
// Indexed by group, then variant, then entry. The last dimension is 6 because the longest list has
// five meshes plus its -1. A list that starts with -1 is a variant showing nothing from that
// group. Groups 2 to 5 belong to pods 0 to 3, as MeshVariants fills them.
constexpr int kGroupMeshes[em0400::kMeshGroups][4][6] = {
    {{1, 2, 3, 4, 27, kNoMesh}, {29, 30, 31, 32, 28, kNoMesh}, {kNoMesh}, {kNoMesh}},
    {{10, kNoMesh}, {11, kNoMesh}, {12, 33, kNoMesh}, {12, 34, kNoMesh}},
    {{14, kNoMesh}, {18, kNoMesh}, {kNoMesh}, {kNoMesh}},
    {{13, kNoMesh}, {17, kNoMesh}, {kNoMesh}, {kNoMesh}},
    {{16, kNoMesh}, {20, kNoMesh}, {kNoMesh}, {kNoMesh}},
    {{15, kNoMesh}, {19, kNoMesh}, {kNoMesh}, {kNoMesh}},
    {{22, kNoMesh}, {24, 26, kNoMesh}, {24, kNoMesh}, {kNoMesh}},
    {{21, kNoMesh}, {23, 25, kNoMesh}, {23, kNoMesh}, {kNoMesh}},
};
} // namespace

// Registers all four variants of each group with its control, then selects the ones that match the
// current part flags. Init must have loaded the model first, because the mesh numbers refer to it.
void em0400::BuildMeshGroups()
{
    for (int g = 0; g < kMeshGroups; ++g) {
        cMeshCtrl* c = meshGroups_[g];
        if (c == nullptr)
            continue;
        for (int v = 0; v < 4; ++v)
            for (int m : kGroupMeshes[g][v]) {
                if (m == kNoMesh)
                    break;
                // A mesh number the model lacks is left out by the control.
                c->Add(*this, v, m);
            }
    }
    // Selecting here gives the boss a correct look before its first PostUpdate, which is where the
    // selection is normally refreshed.
    ApplyPartMeshes();
}

// Turns the damage state into one variant per mesh group, writing eight entries of v without
// touching the object. Later tests override earlier ones, so their order sets the priority.
void em0400::MeshVariants(std::uint32_t flags, int wall, int hpNow, int* v)
{
    // The bit of pod k lies k places below kPartBroken0. With pod 1's bit set, v[3] becomes 1 and
    // group 3 shows mesh 17 in place of 13.
    for (int k = 0; k < kParts; ++k)
        v[2 + k] = (flags & (kPartBroken0 >> k)) != 0 ? 1 : 0;
    // The wall phase outranks the bits: variant 2 keeps mesh 24 but drops 26, and in group 7 it
    // keeps 23 but drops 25. Outside it, bit 24 drives group 6 and bit 23 drives group 7.
    v[6] = wall != 0 ? 2 : ((flags & (1u << 24)) != 0 ? 1 : 0);
    v[7] = wall != 0 ? 2 : ((flags & (1u << 23)) != 0 ? 1 : 0);
    v[1] = 0;
    if ((flags & (1u << 30)) != 0)
        v[1] = 1;
    // Tested after bit 30 so that it wins when both are set. Above 1 hit point the group shows
    // meshes 12 and 33; at 1 or below it shows 12 and 34.
    if ((flags & (1u << 29)) != 0)
        v[1] = hpNow > 1 ? 2 : 3;
    // Bit 31 swaps the whole first group and switches groups 6 and 7 to no group, even during the
    // wall phase, so it has to come last.
    if ((flags & (1u << 31)) != 0) {
        v[0] = 1;
        v[6] = v[7] = cMeshCtrl::kNoGroup;
    } else {
        v[0] = 0;
    }
}

// Brings meshes, two lasting effects and em0403's visibility in line with partFlags, wallPhase and
// hp. It may run every frame: effects and commands are sent on a change of state, guarded by
// effect85On, effect94On and headShown.
void em0400::ApplyPartMeshes()
{
    int v[kMeshGroups] = {};
    MeshVariants(partFlags, wallPhase, hp, v);
    const bool state2 = (partFlags & (1u << 29)) != 0;
    // Head state 1 needs bit 30 without bit 29, matching the variant 1 case of group 1.
    headState1 = (partFlags & (1u << 30)) != 0 && !state2 ? 1 : 0;
    // Effect 85 runs while bit 29 is set and more than 1 hit point is left. It is started under
    // key 2 with this object as owner, and the same pair is used to kill it; effect 94 uses key 3,
    // so the two can end separately.
    if (state2 && hp > 1 && effect85On == 0) {
        effect85On = 1;
        EspManager::CallEffect(nullptr, kOwner, 85, &timeScaleHandle, this, nullptr, nullptr, 2, this, 0);
    } else if ((!state2 || hp <= 1) && effect85On != 0) {
        effect85On = 0;
        EspManager::KillByKey(2, this, 0);
    }
    if (headState1 != 0 && effect94On == 0) {
        effect94On = 1;
        EspManager::CallEffect(nullptr, kOwner, 94, &timeScaleHandle, this, nullptr, nullptr, 3, this, 0);
    } else if (headState1 == 0 && effect94On != 0) {
        effect94On = 0;
        EspManager::KillByKey(3, this, 0);
    }
    // The new state is recorded even if em0403 is absent, so it is not sent again later.
    // CreateChildren resets headShown to -1 to force a send to a new piece.
    if (headShown != headState1) {
        headShown = headState1;
        if (cObj* face = em0403Child.Get(); face != nullptr && !face->IsRetired())
            ObjCommandQueue::Push(face, Em0400Commands::kShown, headState1);
    }
    for (int g = 0; g < kMeshGroups; ++g)
        if (cMeshCtrl* c = meshGroups_[g]) {
            c->Select(v[g]);
            c->Apply();
        }
}

// Compares the id before casting, so null and objects of other kinds both come back as null and
// callers need a single test.
em0400* AsEm0400(cObj* object)
{
    return object != nullptr && object->objId == em0400::kId ? ObjCastAs<em0400>(object) : nullptr;
}

// Casting to unsigned turns a negative index into a huge one, so one comparison rejects both ends.
// An empty slot also gives null, so callers test the result rather than the index. The const_cast
// is there because the slot's Get is not const.
em0404* em0400::Part(int k) const
{
    if (static_cast<unsigned>(k) >= static_cast<unsigned>(kParts))
        return nullptr;
    cObj* o = const_cast<cPartSlots<kParts>&>(parts)[static_cast<std::size_t>(k)].Get();
    return ObjLiveAs<em0404>(o);
}

namespace {

// The pieces the forwarding operations reach: em0403 and the pods.
ChildFanOut<1 + em0400::kParts> Forwarded(em0400& e)
{
    // The weapons, em0402 and em040e are left out, so the overrides below do not reach them
    // through this list.
    return ChildFanOut<1 + em0400::kParts>({&e.em0403Child, &e.parts[0], &e.parts[1], &e.parts[2], &e.parts[3]});
}

} // namespace

// The three overrides from here on share one pattern: the base class applies the value to the
// body, then the same value goes to em0403 and the pods. The qualified call is needed, as an
// unqualified one would recurse.
void em0400::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    Forwarded(*this).SetMeshFloatPair(a, b);
}

void em0400::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    Forwarded(*this).SetSortKeyForced(v);
}

void em0400::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    Forwarded(*this).SetFreeze(frames);
}

// Covers more than Forwarded: the weapons and em0402 are included too. The companion, the ring,
// the platform and the props stay as they are.
void em0400::SetChildrenDisabled(int flag)
{
    FanOut(weapons[0], weapons[1], weapons[2], weapons[3], em0402Child, em0403Child, parts[0], parts[1], parts[2],
           parts[3])
        .SetDisabled(*this, flag);
}

// Empties every slot group the boss holds and stops its loop sound. RemovePlatformCollider runs
// before the platform's own slot is released.
void em0400::ReleaseChildren()
{
    weapons.Release();
    FanOut(em0402Child, em0403Child).Release();
    parts.Release();
    RemovePlatformCollider();
    FanOut(em040eChild, platform, rideProp, playerProp, stunMarker).Release();
    em0406Ring.Release();
    thrown.Release();
    if (loopSe != 0) {
        ObjSoundStop(loopSe, 0.0f);
        // Zeroing the handle keeps a second call from stopping a sound that is already gone.
        loopSe = 0;
    }
}

// Places body i on a circle round the arena centre, starting at the player's bearing. If the
// player stands due +z of the centre, the bearing is 0 and bodies 0 to 3 go to 0, 90, -90 and 180
// degrees: body 0 on the player's side, body 3 opposite. The yaw returned points outwards from the
// centre.
D3DXVECTOR4 em0400::RingSpawnPoint(int i, const D3DXVECTOR4& player, float* yaw)
{
    const D3DXVECTOR4& c = ArenaCentre;
    constexpr float kTurns[kRingBodies] = {0.0f, fr::kHalfPi, -fr::kHalfPi, 2.0f * fr::kHalfPi};
    // atan2 takes x before z because yaw 0 means +z here; the sine and cosine below follow the
    // same convention. The modulo wraps an index past the last turn.
    const float a = std::atan2(player.x - c.x, player.z - c.z) + kTurns[static_cast<unsigned>(i) % kRingBodies];
    *yaw = a;
    return D3DXVECTOR4(c.x + kRingSpawnRadius * std::sin(a), player.y - em0406::kBelowPlayer,
                       c.z + kRingSpawnRadius * std::cos(a), 1.0f);
}

// Replaces the current ring with a new one round the player and returns how many bodies were made.
// Without a player it returns 0 and keeps the old ring. A failed creation leaves its slot empty,
// though the summon still counts in ringsSummoned.
int em0400::SpawnEm0406Ring()
{
    if (gPlayer == nullptr)
        return 0;
    int made = 0;
    ++ringsSummoned;
    em0406Ring.Release();
    for (int i = 0; i < kRingBodies; ++i) {
        ObjSpawnInfo record;
        float yaw = 0.0f;
        record.position = RingSpawnPoint(i, gPlayer->Position(), &yaw);
        // Pitched back by 90 degrees, with the yaw taken from the spawn point.
        record.angles[0] = -fr::kHalfPi;
        record.angles[1] = yaw;
        record.angles[2] = 0.0f;
        if (cObj* o = ObjManager::Create(em0406::kId, &record, -1)) {
            em0406Ring[static_cast<std::size_t>(i)].Set(o);
            ++made;
        }
    }
    return made;
}

// Maps a sound cue to the bone it should play from by searching four lists of nine. Cue 21 is in
// the first list and gives bone 11; a cue in none of them gives 0.
int em0400::SoundBoneFor(int index)
{
    struct cFoot {
        int bone;
        int cues[9];
    };
    static constexpr cFoot kFeet[] = {
        {11, {0, 4, 8, 16, 21, 25, 97, 98, 99}},
        {15, {1, 5, 9, 17, 22, 26, 100, 101, 102}},
        {20, {2, 6, 10, 18, 23, 27, 103, 104, 105}},
        {23, {3, 7, 11, 19, 24, 28, 106, 107, 108}},
    };
    for (const cFoot& f : kFeet)
        for (int c : f.cues)
            if (c == index)
                return f.bone;
    return 0;
}

// The index passes through unchanged; the useful result is soundBone. Tables owned by another id
// reset it to 0, so a bone left from an earlier cue does not carry over.
int em0400::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    soundBone = table != nullptr && table->ownerId == kOwner ? SoundBoneFor(index) : 0;
    return index;
}

// em0400::Init. In: the pack "em0400.dat" (the cloth optional). Out: the
// volumes, the action and hit points of its variant (room 0x520 forces
// the small form); 0 when the model or the motion layers do not load.
int em0400::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em0400", fr::kModel, fr::kTextures) == 0)
        return 0;
    std::uint32_t size = 0;
    if (cloth_ != nullptr)
        if (const void* clp = FindFile(fr::kCloth, &size))
            cloth_->LoadClp(clp, size, this, this, 0.5f);
    // The expression file is optional: a pack without one poses by motion alone.
    if (const void* exp = FindFile(fr::kExpression, &size))
        expression.Bind(this, ExpFile::Make(exp, size));
    // Cloth and expression are both optional, but the model and layers loaded above are not:
    // without them Init has already returned 0.
    gaugeEnabled = 1;
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fr::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, fr::kBankName, bank, bankSize);
    // The bank is checked after registration, since the file lookup may have found nothing. A
    // missing bank costs the effects and one log line, but Init carries on.
    if (EspManager::HasBank(kOwner) == 0 && !fr::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0400] %s is not registered: its effects do not show\n", fr::kBank);
    currencyAmount = kCurrency;
    stunThreshold = kStunThreshold;
    LoadSoundBank();
    TargetManager::Add(this);
    // The targetable bit holds until the first BeginFrame, which then sets or clears it every
    // frame from bodyExposed.
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    lockOnBone = subAimBone = 139;
    lockOnOffset = D3DXVECTOR4(0.0f, 0.0f, 2.5f, 1.0f);
    subAimOffset = D3DXVECTOR4(0.0f, 2.0f, 2.5f, 1.0f);
    UpdateMatrices();

    // Each sphere is an upright capsule of height 0, tied to its bone. Row 0, for example, is a
    // radius of 4 at the origin of bone 139.
    for (int i = 0; i < kPushSpheres; ++i) {
        const fr::cSphere& s = fr::kSpheres[i];
        if (cObjHit* h = push_[i]) {
            h->SetUprightCapsule(D3DXVECTOR4(s.x, s.y, s.z, 1.0f), s.radius, 0.0f, s.bone, &hitOwner, 4,
                                 fr::kPushClassBit);
            h->weight = fr::kPushWeight;
        }
    }
    // The hurt volume configured here is a single sphere on bone 139, the same bone that lock-on
    // and the secondary aim use above.
    if (hurt_[0] != nullptr) {
        hurt_[0]->SetSphere(1, &hitOwner, 139, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 5.5f);
        hurt_[0]->flags |= 2;
    }
    // A starting value, so the setup below has a time scale. Update chooses the channel again each
    // frame.
    timeScale = timeScaleHandle.SetChannel(2);
    previousPosition = Position();
    groundFlag = 1;
    BuildMeshGroups();
    reactionLock = 0;
    // The boss stays inactive and without body push until BeginFrame, in the first running Update,
    // turns both on.
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);

    useTimeChannel1 = 1;
    decisionDelay = kFirstDecisionDelay;
    hitType = 11;
    hitDir = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
    hitAngle = hitAngleRel = hitAngleAbs = 0.0f;
    staggerDamage = 0;
    homePoint = Position();
    territoryRadius = fr::kHomeRange;
    setWords.homeMatrix = RotationMatrix();
    SetAllBoneFlags(cModelNode::kScaleCompensation);

    // Room 0x520 overrides the spawned variant. Form 1 is the small one, form 2 starts in the pose
    // action, and any other value gives the normal start.
    int form = variant;
    if (SceneManager::GetRoomId() == static_cast<int>(kSmallFormRoom))
        form = 1;
    if (form == 1) {
        SetAction(kModeNormal, kActSmallWait, 0, 0);
        PlayBody(0x502, -1, 0.0f);
        Scale() = D3DXVECTOR4(kSmallScale, kSmallScale, kSmallScale, 1.0f);
        if (gPlayer != nullptr) {
            SetRotationMatrix(gPlayer->RotationMatrix());
            // The inverse is kept separately from the rotation matrix, and UpdatePlayerDistances
            // reads it, so it has to be rebuilt whenever the rotation is set directly.
            RebuildInverseRotation();
        }
        SetHp(kSmallHp, -1);
        smallForm = 1;
    } else if (form == 2) {
        // This branch sets no hit points of its own, unlike the other two.
        SetAction(kModeNormal, kActPose, 0, 0);
        PlayBody(0x900, -1, 0.0f);
    } else {
        SetAction(kModeNormal, kActWait, 0, 0);
        PlayBody(0x000, -1, 0.0f);
        SetHp(kStartHp, -1);
    }
    // The motion is stepped once so that the bones hold a real pose before the matrices are
    // computed from them.
    motion.Update();
    UpdateMatrices();
    // BeginFrame takes off 1 per frame regardless of time scale, so this covers three frames: 3,
    // 2, 1, 0.
    noDamageTimer = 3.0f;
    playerPaired = bodyExposed = 0;
    noHpFloor = partHitsUncounted = bodyHitsUncounted = rideFinished = wallPhase = rubblePhase = burrowed = 0;
    burrowTime = 0.0f;
    // Counted down by the time scale, so it lasts 900 frames at normal speed and longer in slow
    // motion.
    diveCooldown = 900.0f;
    sideShotCooldown = homingShotCooldown = 0.0f;
    partsLostReacted = 0;
    SetDrawLayer(8);
    SetSortKey(8);
    SetMeshFlag2(1);
    OnMoveObjList::Add(this, 1, 1);
    // Extra motions played beside the body's own. Each is bound even if its motion file is
    // missing. UpdateAuxMotions steps entries 0, 1 and 3, while entry 2 has a routine of its own.
    static constexpr int kAuxNumbers[kAuxMotions] = {0x00c, 0x00d, 0x00e, 0x20a};
    for (int i = 0; i < kAuxMotions; ++i)
        if (cMotion* a = aux_[i]) {
            a->Bind(this, Hw::GetDefaultHeap());
            if (const MotFile m = Motions().FindMotion(kAuxNumbers[i])) {
                a->Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
                a->SetLoop();
            }
        }
    // State 0 makes the first UpdateAuxMotion00e start the 00e loop again with the current time
    // scale.
    auxMotion2State = 0;
    if (headLookAt != nullptr) {
        headLookAt->Set(this, 97, -1);
        // Both limits are 60 degrees.
        headLookAt->SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0471976f, 1.0471976f);
    }
    for (int k = 0; k < kParts; ++k)
        if (cLookAtCtrl* l = partLookAt[k]) {
            l->Set(this, fr::kPodBones[k], -1);
            // Even pods face -90 degrees and odd ones +90, the same sides as the yaw
            // CreateChildren gives them; the first limit is 45 degrees.
            l->SetOffset(D3DXVECTOR4(0.0f, k % 2 == 0 ? -fr::kHalfPi : fr::kHalfPi, 0.0f, 1.0f), 0.7853982f, 0.0f);
        }
    if (hitAddMotion != nullptr)
        hitAddMotion->Init(this);
    defeated = 0;
    rodeBefore = finisherOffered = defeatStarted = wallAttackCount = wallDamage = launchCount = 0;
    backOffCooldown = timeSinceDive = 0.0f;
    SetMeshFlag8(0);
    return 1;
}

// em0400::CreateChildren: four weapons on bones 90-93, em0402 on bone 2,
// em0403 on 139, four pods on 140-143, em040e unattached. A piece not made
// leaves its slot empty.
void em0400::CreateChildren()
{
    for (int i = 0; i < kWeapons; ++i) {
        ObjSpawnInfo record;
        if (cObj* w = ObjManager::Create(fr::kWeapon, &record, -1)) {
            // An object that is not a held weapon is still kept in its slot, so ReleaseChildren
            // can release it, but it is neither attached nor scaled.
            if (auto* held = dynamic_cast<cHeldWeapon*>(w)) {
                held->AttachTo(this, fr::kWeaponBones[i]);
                held->Scale() = D3DXVECTOR4(30.0f, 30.0f, 30.0f, 1.0f);
                held->followActivity = 1;
            }
            weapons[static_cast<std::size_t>(i)].Set(w);
        }
    }
    if (cGameObj* h = MakePartOnBone(*this, em0402::kId, fr::kHeadBone))
        em0402Child.Set(h);
    if (cGameObj* f = MakePartOnBone(*this, em0403::kId, fr::kFaceBone))
        em0403Child.Set(f);
    // Neither 0 nor 1, so the next ApplyPartMeshes is bound to send em0403 its state. The piece
    // starts as shown in its own Init and would otherwise stay visible.
    headShown = -1;
    for (int i = 0; i < kParts; ++i) {
        ObjSpawnInfo record;
        record.angles[0] = fr::kPodPitch;
        // Mirrors the pods left and right: -90 degrees for 0 and 2, +90 for 1 and 3.
        record.angles[1] = i % 2 == 0 ? -fr::kHalfPi : fr::kHalfPi;
        cObj* o = ObjManager::Create(em0404::kId, &record, -1);
        // The cast also covers a failed creation, since a dynamic_cast of null is null. A pod is
        // attached before it goes into its slot.
        if (auto* pod = dynamic_cast<em0404*>(o)) {
            pod->link.Attach(this, fr::kPodBones[i]);
            parts[static_cast<std::size_t>(i)].Set(pod);
        }
    }
    ObjSpawnInfo companion;
    if (cObj* c = ObjManager::Create(fr::kEm040e, &companion, -1))
        em040eChild.Set(c);
    rideProp.Clear();
    playerProp.Clear();
    const int heads = (em0402Child.Get() != nullptr ? 1 : 0) + (em0403Child.Get() != nullptr ? 1 : 0);
    HwDebugPrint("[em0400] weapons %d pods %d heads %d\n", weapons.CountLive(), parts.CountLive(), heads);
    // Comes after Init has fixed the form and the starting action, because both decide whether the
    // setting applies.
    TakeDevFirstAction();
}

// Reads a developer setting that picks the boss's opening action. It applies when the boss
// setting, read as hexadecimal, equals this object's id, and not to the small form or the pose
// start. Numbers outside 1 to kDevFirstActionLast leave it off.
void em0400::TakeDevFirstAction()
{
    devFirstAction = 0;
    if (DevSettings::GetHex(kDevBossSetting, 0) != objId || smallForm != 0 || action == kActPose)
        return;
    const int n = DevSettings::GetInt(kDevFirstActionSetting, 0);
    if (n < 1 || n > kDevFirstActionLast)
        return;
    devFirstAction = n;
    HwDebugPrint("[em0400] first action %d\n", n);
}

// Called by Update just before DispatchAction, so the chosen action runs in the same frame.
// Clearing the number makes it happen once.
void em0400::StartDevFirstAction()
{
    if (devFirstAction == 0)
        return;
    StartAction(devFirstAction);
    devFirstAction = 0;
}

// Children go first, then the base class, and the effect bank last, so the bank stays registered
// while the others release.
void em0400::Release()
{
    ReleaseChildren();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// Palettes are built for objects carrying em0400's own id; OnEventEnd makes the same test so that
// building and releasing stay paired.
void em0400::OnEventBegin(int n)
{
    if (objId != kId)
        return;
    static constexpr int kEvents[] = {kEventPalettes};
    BuildEventPalettes(*this, kPaletteMeshes, kEvents, n);
}

void em0400::OnEventEnd(int n)
{
    static_cast<void>(n);
    if (objId == kId)
        ReleaseEventPalettes(*this, kPaletteMeshes);
}

void em0400::UpdateCloth()
{
    if (!fr::Halted() && cloth_ != nullptr)
        cloth_->Simulate(timeScale);
}

// ---- the phases

void em0400::UpdatePlayerDistances()
{
    // With no player the boss reads a distance of 5 (25 squared) and level height, so code using
    // these values still gets finite numbers.
    playerDistSq = playerFrontDistSq = 25.0f;
    playerHeight = playerHeightAbs = 0.0f;
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& inv = InverseRotationMatrix();
    // Multiplies by the rotation part alone, as a row vector. The argument must already be
    // relative to the body's position.
    const auto local = [&inv](const D3DXVECTOR4& v) {
        return D3DXVECTOR3(v.x * inv._11 + v.y * inv._21 + v.z * inv._31, v.x * inv._12 + v.y * inv._22 + v.z * inv._32,
                           v.x * inv._13 + v.y * inv._23 + v.z * inv._33);
    };
    const D3DXVECTOR3 p = local(gPlayer->Position() - Position());
    // The point 40 ahead is (0, 0, 40) in the body's own frame.
    playerHeight = p.y;
    playerHeightAbs = std::fabs(p.y);
    // Squared and horizontal, with height kept apart. A player 50 straight ahead gives 2500 here
    // and 100 from the front point, as 50 - 40 is 10.
    playerDistSq = p.x * p.x + p.z * p.z;
    const float fz = p.z - fr::kFront;
    playerFrontDistSq = p.x * p.x + fz * fz;
}

// Clears the flags that describe a single frame. An action that wants one to hold must raise it
// again every frame, so this has to run before DispatchAction.
void em0400::BeginFrame()
{
    catchWindow = pushPlayerRequest = wallAttackActive = rideActive = burrowLungeActive = shotActive = 0;
    motion131Active = sideAttackActive = waiting = wallCatchUncounted = 0;
    reactionLock = downWord = 0;
    shellHits = ricochets = 0;
    // Steps by whole frames rather than by the time scale, and lands exactly on 0.
    if (noDamageTimer > 0.0f)
        noDamageTimer = noDamageTimer > 1.0f ? noDamageTimer - 1.0f : 0.0f;
    // These follow the time scale and may finish slightly below zero: 0.5 at scale 1 becomes -0.5
    // and then stays. Test them with a comparison, not for equality with 0.
    for (float* t : {&decisionDelay, &diveCooldown, &sideShotCooldown, &homingShotCooldown, &sparkCooldown,
                     &backOffCooldown})
        if (*t > 0.0f)
            *t -= timeScale;
    timeSinceDive += timeScale;
    if (burrowed != 0) {
        // Sent again on every burrowed frame, so the hold is renewed for as long as the boss is
        // under.
        burrowTime += timeScale;
        // Under the ground the pods hold their fire.
        for (int k = 0; k < kParts; ++k)
            ObjCommandQueue::Push(Part(k), Em0400Commands::kHoldFire, fr::kBurrowedPodHold);
    } else {
        burrowTime = 0.0f;
    }
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    // Recomputed each frame, so a change to the targetable bit made elsewhere does not last; set
    // bodyExposed instead.
    if (bodyExposed != 0)
        flags.fetch_or(kFlagTargetable);
    else
        flags.fetch_and(~kFlagTargetable);
    Activate();
    EnableSlopeAlign();
}

// Runs one frame in a fixed order: commands, time scale, distances, cleared flags, action, then
// everything that reads what the action set. Moving BeginFrame after the action would wipe its
// results. Nothing runs while the game is halted.
void em0400::Update()
{
    if (fr::Halted())
        return;
    // Commands queued by other objects are taken first, so the action of this frame already sees
    // their effect.
    em0400Shared::DrainCommands(*this);
    previousPosition = Position();
    // The category moves between frames: the manager applies the pending one.
    const std::int32_t wanted = categoryZero != 0 ? 0 : 3;
    // A request for category 0 lasts one frame; unless it is renewed, the next Update goes back to
    // 3.
    categoryZero = 0;
    if (wanted != category) {
        effectiveCategory = wanted;
        flags.fetch_or(ObjFlags::kFlagCategoryChange);
    }
    // The channel must be set before the scale is read, since the body motion and all the timers
    // use that value. Channel 1 is likewise a one-frame request, and Init makes the first one.
    timeScaleHandle.SetChannel(useTimeChannel1 != 0 ? 1 : 2);
    useTimeChannel1 = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    UpdatePlayerDistances();
    BeginFrame();
    StartDevFirstAction();
    DispatchAction();
    HandleSeqFlagsB();
    UpdateRubbleTimer();
    // Keeps the platform 40 above the body's origin. It follows the action so that it uses this
    // frame's position, and it comes before the player is held on it.
    if (cGameObj* p = Platform())
        p->Position().y = Position().y + 40.0f;
    KeepPlayerOnPlatform();
    PushPlayerOffWall();
    UpdateFinisherOffer();
    UpdateStunMarker();
    // Row 336's parameter reads it.
    word9 = static_cast<std::uint32_t>(rodeBefore);
    StepHitAddMotion();
    UpdateAuxMotions();
    UpdateAuxMotion00e();
    UpdateLookAts();
    // Cleared after UpdateLookAts has read it, so the head turns towards the target only while
    // something asks for it each frame.
    lookAtRequest = 0;
    // The catch mark survives while a window stays open and resets on the first frame without one,
    // which allows a new catch in the next window.
    if (catchWindow == 0)
        caughtPlayer = 0;
    if (waiting != 0)
        waitTime += timeScale;
    else
        waitTime = 0.0f;
    UpdateMatrices();
    // Summed after the action and the rubble step, so damage they cause shows in the gauge this
    // frame.
    int now = 0, max = 0;
    GaugeSum(&now, &max);
    UpdateHealthGauge(now, max, 3);
    ReportDefeat(0);
}

void em0400::UpdateAuxMotions()
{
    for (int i : {0, 1, 3})
        if (cMotion* a = aux_[i]) {
            a->SetSpeed(timeScale);
            a->Update();
        }
}

// The third extra player: the loop 00e, or 132 once after action 27.
void em0400::UpdateAuxMotion00e()
{
    // Auxiliary motion 2 works as a small state machine. State 0 starts the looping 00e and moves
    // to 1; state 2 starts 132 without a loop and moves to 3; 1 and 3 just keep stepping.
    cMotion* a = aux_[2];
    if (a == nullptr)
        return;
    const int n = auxMotion2State == 0 ? 0x00e : auxMotion2State == 2 ? 0x132 : -1;
    if (n >= 0) {
        if (const MotFile m = Motions().FindMotion(n)) {
            a->Play(m, 0.0f, 0.0f, timeScale, 0, 0);
            if (n == 0x00e)
                a->SetLoop();
        }
        // Advances even if the motion was not found, so a missing file is looked up once and not
        // on every frame.
        auxMotion2State = auxMotion2State == 0 ? 1 : 3;
    }
    a->SetSpeed(timeScale);
    a->Update();
}

// Updated every frame, with the request passed as a flag, so the control also hears when there is
// nothing to look at.
void em0400::UpdateLookAts()
{
    if (headLookAt != nullptr && GetBone(97) != nullptr)
        headLookAt->Update(lookAtTarget, lookAtRequest != 0);
}

void em0400::GaugeSum(int* now, int* max)
{
    *now = hp;
    *max = maxHp;
    // A missing pod drops out of both totals. A body at 600 of 1000 with one pod at 100 of 200
    // shows 700 of 1200; once that pod is gone it shows 600 of 1000.
    for (int k = 0; k < kParts; ++k)
        if (const em0404* p = Part(k)) {
            *now += p->hp;
            *max += p->maxHp;
        }
}

void em0400::StepHitAddMotion()
{
    // A nonzero return from the step marks the end of the added motion, and clearing the flag
    // stops further steps until it is played again.
    if (hitAddPlaying != 0 && hitAddMotion != nullptr && hitAddMotion->Update() != 0)
        hitAddPlaying = 0;
}

// Handles what depends on the finished pose: expression, movement delta, attack volumes, timed
// state, loop sound and meshes.
void em0400::PostUpdate()
{
    if (fr::Halted())
        return;
    // While an event runs the matrices are computed again here, and the mesh selection below is
    // skipped, so the event keeps its own choice of meshes.
    if ((fr::AppWord() & fr::kEventRuns) != 0)
        UpdateMatrices();
    expression.Update();
    UpdateMoveDelta();
    // A defeated boss builds no new attack volumes, even if its motion still has attack windows.
    if (hp > 0)
        UpdateAttackVolumes();
    UpdateTimedState();
    UpdateLoopSe();
    if ((fr::AppWord() & fr::kEventRuns) == 0)
        ApplyPartMeshes();
    // _22 is the vertical part of the body's up axis, the cosine of its tilt. Below 0.7 means
    // leaning more than about 45.6 degrees, which counts as being on the wall.
    onWall = RotationMatrix()._22 < 0.7f ? 1 : 0;
}

void em0400::UpdateAttackVolumes()
{
    // A near-still frame keeps the last frame's volumes.
    if (timeScale <= kSeqAttackMinScale)
        return;
    // The power given here is 0, unlike em0402, which passes its own constant. The timed state is
    // passed along because it affects the strikes.
    const cSeqAttackFrame frame{0, 0.0f, static_cast<int>(kOwner), timedStateActive != 0, false};
    BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, fr::kWindowKinds, frame,
                          [this](int i) -> cAtHit& { return attackVolume(i); });
}

// The unsigned comparison is true when bit 30 or bit 31 is set, whatever the lower bits hold.
// 0x40000000 stops the state; 0x3fffffff does not.
bool em0400::TimedStateStops(std::int32_t hpNow, std::uint32_t word2)
{
    return hpNow < 1 || word2 >= 0x40000000u;
}

void em0400::UpdateTimedState()
{
    StepGaugedTimedState(TimedStateStops(hp, fr::AppWord()), fr::kAccessoryGauge, fr::kGaugeToBegin,
                         fr::kTimedFrames, fr::kTimedCue, static_cast<int>(kOwner));
}

// Under script control the body becomes opaque at once instead of stepping there, so a fade in
// progress does not show in a scene.
float em0400::NextFade(float alpha, bool inside, std::uint32_t word2)
{
    if ((word2 & fr::kScriptBits) != 0)
        return 1.0f;
    return EyeFade::Step(alpha, inside);
}

// Fades the boss when the camera's eye is inside one of its spheres and gives the pieces the same
// colour and alpha. With no camera, or once the boss is defeated, the eye counts as outside.
// Without a player the last colour stays.
void em0400::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    bool inside = false;
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera != nullptr && hp > 0)
        inside = EyeFade::EyeInsideSpheres(*this, std::span<const EyeFade::cBoneSphere>(fr::kFadeSpheres),
                                           camera->View().GetEye());
    fadeAlpha = NextFade(fadeAlpha, inside, fr::AppWord());
    const float c = bodyColour;
    SetColor(c, c, c, fadeAlpha);
    FanOut(em0403Child, parts[0], parts[1], parts[2], parts[3], em0402Child).Each([this, c](cObj& o) {
        o.SetColor(c, c, c, fadeAlpha);
    });
}

// ---- room 0x420's entry points

cEm0400State& em0400::State()
{
    // One record shared by all the static entry points. It belongs to no boss object, so its
    // values outlast the boss that set them.
    static cEm0400State state;
    return state;
}

void em0400::ResumeCheckpoint(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    // Counted before the kind of boss is known, so a resume on another class is included.
    ++State().resumes;
    // Built from the caller's account: the hit points, the two stage words,
    // the four pods and the state bits are the room scripts' break of all
    // parts.
    if (em0400* e = AsEm0400(boss))
        e->BreakAllParts();
    // Written after BreakAllParts, so whatever that does to the hit points, the boss resumes with
    // kResumeHp.
    boss->hp = kResumeHp;
    HwDebugPrint("[em0400] resume at checkpoint\n");
}

// An em0400 does the change itself through EnterWallPhase. Any other object gets the hit points,
// action, ride lock and checkpoint set from here. The shared record is updated in both cases.
void em0400::EnterFinalForm(cGameObj* boss, int fullHealth)
{
    if (boss == nullptr)
        return;
    cEm0400State& s = State();
    if (em0400* e = AsEm0400(boss)) {
        e->EnterWallPhase(fullHealth);
    } else {
        // Refills to kFinalHp on request or when the boss has taken no damage; a hurt boss
        // otherwise keeps what it has left.
        if (fullHealth != 0 || boss->hp >= boss->maxHp)
            boss->hp = kFinalHp;
        boss->SetAction(cObj::kModeNormal, kFinalAction, 0, 0);
        // Action 66 aims the player's mount ride at the boss.
        if (cPlayerView* p = MainPlayerView())
            p->SetRideBossLock(1);
        BossCheckpoint::Word() = kFinalCheckpoint;
    }
    s.finalForm = 1;
    s.fullHealth = fullHealth;
    ++s.finalForms;
    HwDebugPrint("[em0400] final form (full health %d)\n", fullHealth);
}

// Drops rubble at intervals while rubblePhase is set. The timer is held at 0 outside the phase, so
// the first frame inside it drops at once and then starts the interval.
void em0400::UpdateRubbleTimer()
{
    if (rubblePhase == 0) {
        rubbleTimer = 0.0f;
        return;
    }
    rubbleTimer -= timeScale;
    if (rubbleTimer > 0.0f)
        return;
    DropRubble();
    const int d = gGameProgress.difficulty;
    // Intervals are in frames at normal speed: 45 for difficulty 2, 30 for 3 and 4, and 60 for the
    // rest.
    rubbleTimer = d == 2 ? 45.0f : d == 3 || d == 4 ? 30.0f : 60.0f;
}

int em0400::IsFirstStageDone(const cGameObj* boss)
{
    if (boss == nullptr)
        return 0;
    // The boss's own word: the ride's exposed end, which the room's dive
    // waits for.
    if (const auto* e = dynamic_cast<const em0400*>(boss); e != nullptr && e->rideFinished != 0)
        return 1;
    // Falls back to the shared record, which also answers for a boss that is not an em0400.
    return State().firstStageDone != 0 ? 1 : 0;
}

// True if either source says so: the boss's own burrowed word or the shared record.
int em0400::IsSwimming(const cGameObj* boss)
{
    if (boss == nullptr)
        return 0;
    if (const auto* e = dynamic_cast<const em0400*>(boss); e != nullptr && e->burrowed != 0)
        return 1;
    return State().swimming != 0 ? 1 : 0;
}

void em0400::OnDiveCode(cGameObj* boss, int value)
{
    if (boss == nullptr)
        return;
    // Code 0 marks the dive as finished. Codes 1 and 2 are kept as bits that add up, so receiving
    // both leaves 3. Other values are just logged.
    if (value == 0)
        State().diveFinished = 1;
    else if (value == 1 || value == 2)
        State().stateBits |= value;
    HwDebugPrint("[em0400] dive code %d\n", value);
}
