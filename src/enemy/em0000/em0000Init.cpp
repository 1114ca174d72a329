// The em0000 object's set-up: the catalogue members, the loader (type,
// model, expressions, cloth, id data, weapon class) and Init.

#include "enemy/em0000.h"

#include "enemy/em0000/em0000Types.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/ExpFile.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "obj/OnMoveObjList.h"
#include "obj/TargetManager.h"
#include "obj/cLookAtCtrl.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "obj/Player.h"
#include "scene/EndingMode.h"

#include <atomic>
#include <cstdio>

namespace {

constexpr float kHomeRadius = 10000000.0f;
constexpr float kMoveSpeed = 0.05f, kMoveSpeedClass1 = 0.1f;
constexpr float kMoveSpeedLow = 0.8f, kMoveSpeedHigh = 1.0f;
constexpr float kStartScale = 0.7f;
constexpr int kStartStagger = 30;
constexpr int kTimeChannel = 2;
constexpr float kClothWeight = 0.5f;
constexpr std::uint32_t kClothScaleBone = 2, kClothSphereScaleBone = 26;
constexpr std::uint32_t kMeshFlagNoExpression = 4;
constexpr int kBone47 = 47;
constexpr std::uint32_t kBone47Flag = 0x8000;
constexpr std::uint32_t kBodyFlags = cObj::kFlagTargetable | cObj::kFlagAlwaysLockable;
constexpr int kDrawLayer = 8;
constexpr std::uint32_t kSortKey = 8;
constexpr float kHitStop = 2.0f;
constexpr int kLookAtBone = 4;
// In radians: 45 degrees of yaw and 60 of pitch.
constexpr float kLookAtYaw = 0.7853982f, kLookAtPitch = 1.0471976f;
constexpr std::int32_t kDropBones[] = {0, 4, 6, 14, 16, 21, 23, 29, 32, 37, 40};
constexpr int kLastHitType = 11;
constexpr std::uint32_t kEm0006Id = 0x20006;

// The soldiers made so far (their numbers in the log).
std::atomic<std::int32_t> gSoldiers{0};

// The four hurt capsules: bone pairs and radii (times scale y).
struct cBodyCapsule {
    int boneA, boneB;
    float radius;
};
constexpr cBodyCapsule kBodyCapsules[em0000::kBodyVolumes] = {
    {1, 3, 0.5f}, {5, 7, 0.3f}, {27, 32, 0.5f}, {35, 40, 0.5f}};
constexpr int kBodySide = 1;
constexpr float kBodyHitWeight = 200.0f;
constexpr std::uint32_t kSweepMode = 2;
constexpr std::uint32_t kOwnerQueryMask = 0x400002;

// Builds the name of a file inside a pack, whose files carry the pack's own name: pack "abc" with
// suffix "_0_0.clp" gives "abc.dat\abc_0_0.clp".
const void* FindPackFile(const char* pack, const char* suffix, std::uint32_t* size)
{
    // The pack name goes in twice. With the longest suffix used here, 8 characters, a name of up
    // to 25 fits (2 * 25 + 5 + 8 + 1 = 64); a longer path would be cut short and name another
    // file.
    char path[64];
    std::snprintf(path, sizeof path, "%s.dat\\%s%s", pack, pack, suffix);
    return FindFile(path, size);
}

} // namespace

// Looks up the attack volumes and mesh controllers once and keeps the pointers; the other
// accessors below ask Member on each call.
em0000::em0000(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kAttackVolumes; ++i)
        attackVolumes_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < kMeshControllers; ++i)
        meshControllers_[i] = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, i));
}

// The table is static, so the caller must not free it; count receives its length, 11.
const std::int32_t* em0000::DropBones(int* count)
{
    *count = static_cast<int>(sizeof kDropBones / sizeof kDropBones[0]);
    return kDropBones;
}

// The accessors return a reference without testing the member, so the object's class has to
// provide it and n must stay below kBodyVolumes.
cDmgWk& em0000::bodyDmg(int n) const
{
    return *static_cast<cDmgWk*>(Member(ObjMem::DmgWk, n));
}
cColck& em0000::bodySweep() const
{
    return *static_cast<cColck*>(Member(ObjMem::Colck, 0));
}
// The second cColck of the object; index 0 is the body sweep, and each is begun in its own mode in
// SetUpBodyVolumes.
cColck& em0000::ownerQuery() const
{
    return *static_cast<cColck*>(Member(ObjMem::Colck, 1));
}
cObjHit& em0000::bodyHit() const
{
    return *static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
}
cHeldSounds& em0000::HeldSounds() const
{
    return *static_cast<cHeldSounds*>(Member(ObjMem::SoundList, 0));
}
cCloth& em0000::Cloth() const
{
    return *static_cast<cCloth*>(Member(ObjMem::Cloth, 0));
}
// n is not checked and must be below kAttackVolumes, the number the constructor filled.
cAtHit& em0000::AttackVolume(int n) const
{
    return *attackVolumes_[n];
}
cMeshCtrl& em0000::MeshController(int n) const
{
    return *meshControllers_[n];
}
cLookAtCtrl& em0000::LookAt() const
{
    return *static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, 0));
}
cMotion& em0000::FaceMotion() const
{
    return *static_cast<cMotion*>(Member(ObjMem::Motion, 0));
}

// em0000::LoadModel. In: the object id and the spawn variant. Out: the type
// (written back into the variant), the model with its expressions or mesh
// flag and its cloth, the id data and its flag, the weapon class, the bone
// flags; 0 when the model does not load.
int em0000::LoadModel()
{
    // The resolved type is written back to variant, so a later reader of variant sees the type
    // really made rather than the one asked for.
    type = em0000Types::ResolveType(objId, variant);
    variant = type;
    const em0000Types::cTypeRow& row = em0000Types::TypeRow(type);
    const char* pack = em0000Types::PackName(row.pack);
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindPackFile(pack, ".wmb", &wmbSize);
    const void* wtb = FindPackFile(pack, ".wtb", &wtbSize);
    // Without a .wmb the load isn't tried at all. This is the one failure that stops the set-up; a
    // missing .exp further down just leaves the expressions unbound.
    if (wmb == nullptr || cObjMot::LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[em0000] %s.dat\\%s.wmb does not load: type %d not created\n", pack, pack, type);
        return 0;
    }
    if (row.pack == em0000Types::kPackEm0006) {
        SetMeshFlag(kMeshFlagNoExpression, 1);
    } else {
        std::uint32_t size = 0;
        if (const void* exp = FindPackFile(pack, ".exp", &size))
            expression.Bind(this, ExpFile::Make(exp, size));
    }
    // UpdateCloth tests the same row flag, so a type without cloth neither loads nor simulates it.
    if (row.cloth) {
        std::uint32_t clpSize = 0, clhSize = 0;
        const void* clp = FindPackFile(pack, "_0_0.clp", &clpSize);
        const void* clh = FindPackFile(pack, "_0_0.clh", &clhSize);
        cCloth& cloth = Cloth();
        cloth.LoadClp(clp, clpSize, this, this, kClothWeight);
        cloth.LoadClh(clh, clhSize, this);
        cloth.scaleBone = kClothScaleBone;
        cloth.sphereScaleBone = kClothSphereScaleBone;
    }
    // Three cases: "none" clears the flag, "unchanged" leaves both data and flag as they are, and
    // any other value is requested and flagged. Update clears the flag again for classes other
    // than 1, 2 and 5.
    if (row.idData == em0000Types::kIdDataNone) {
        idDataRequested = 0;
    } else if (row.idData != em0000Types::kIdDataUnchanged) {
        RequestObjectIdData(&idData, static_cast<std::uint32_t>(row.idData));
        idDataRequested = 1;
    }
    // ApplyClassNumbers picks its row by this, so LoadModel has to run before it.
    weaponClass = row.weaponClass;
    SetAllBoneFlags(1);
    if (cModelNode* bone = GetBone(kBone47))
        bone->flags |= kBone47Flag;
    return 1;
}

// Overwrites the defaults Init has just set. ResetForCourse repeats only the scale, base scale and
// stagger part.
void em0000::ApplyClassNumbers()
{
    const em0000Types::cClassRow& c = em0000Types::ClassRow(weaponClass);
    Scale() = D3DXVECTOR4(c.scale, c.scale, c.scale, 1.0f);
    baseScale = Scale();
    staggerValue = c.stagger;
    statusFactor = c.statusFactor;
    // A negative threshold in the row means the class has none of its own, and the present value
    // stays.
    if (c.stunThreshold >= 0.0f)
        stunThreshold = c.stunThreshold;
    currencyAmount = em0000Types::CurrencyOf(type, weaponClass);
    strong = em0000Types::IsStrongEntry(spawnWordA) ? 1 : 0;
    // Depends on class, entry kind and game mode. EnterByKind may still replace the result with
    // 500 or 1.
    const int points = em0000Types::HitPointsOf(weaponClass, spawnWordA, IsSpecialGameMode() != 0);
    SetHp(points, -1);
}

// Reads Scale(), so it must come after ApplyClassNumbers; run earlier, it would size the sweep and
// body hit by the start scale of 0.7.
void em0000::SetUpBodyVolumes()
{
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    // The capsules follow the scale (the base radius is taken times it).
    for (int i = 0; i < kBodyVolumes; ++i) {
        cDmgWk& d = bodyDmg(i);
        const cBodyCapsule& c = kBodyCapsules[i];
        // The capsule runs from bone to bone with no offset at either end. With the scaled flag
        // below, a radius of 0.5 at scale 1.2 comes to 0.6.
        d.SetCapsuleTwoBones(kBodySide, &hitOwner, c.boneA, origin, c.radius, c.boneB, origin);
        d.flags |= cDmgWk::kFlagScaled;
    }
    bodySweep().BeginAttackSweep(D3DXVECTOR4(0.0f, 1.5f, 0.0f, 1.0f), Scale().y, -1, &colOwner, kSweepMode, kSweepMode);
    ownerQuery().BeginOwnerQuery(&colOwner, kOwnerQueryMask, 0);
    cObjHit& body = bodyHit();
    // Sized from the scale as it is now; neither ResetForCourse nor EnterByKind comes back here
    // after changing it.
    body.SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), Scale().x, Scale().y * 0.5f, -1, &hitOwner, 0, 0);
    body.weight = kBodyHitWeight;
}

// em0000::Init. In: the spawn record's words (variant, entry kind) and the
// family's packs. Out: the enemy of its type, set up with its numbers,
// volumes and controllers, in the combat wait; 0 when its model does not
// load.
int em0000::Init()
{
    // Leaves before the object is counted or added to the target and move lists, so a failed load
    // has nothing to take out of them.
    if (LoadModel() == 0)
        return 0;
    // fetch_add returns the old count, so the first soldier is number 1. Relaxed order is enough,
    // since only the number itself has to be unique.
    ordinal = gSoldiers.fetch_add(1, std::memory_order_relaxed) + 1;
    motion.AllocLayers();
    flags.fetch_or(kBodyFlags | kFlagEnemy);
    homePoint = Position();
    setWords.homeMatrix = RotationMatrix();
    territoryRadius = kHomeRadius;
    leashActive = 0;
    moveSpeedFactor = kMoveSpeed * gRandom.RangeFloat(kMoveSpeedLow, kMoveSpeedHigh);
    // Class 1 draws a second random number and replaces the first result, so it uses up one draw
    // more than the other classes.
    if (weaponClass == 1)
        moveSpeedFactor = kMoveSpeedClass1 * gRandom.RangeFloat(kMoveSpeedLow, kMoveSpeedHigh);
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    if (heap == nullptr)
        heap = Hw::GetDefaultHeap();
    boneCtrls.Setup(this, heap, &colOwner);
    TargetManager::Add(this);
    OnMoveObjList::Add(this, 1, 1);

    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, velocity.w);
    // The same value Update restores after ApplyVelocity, so a gravity set by an action holds for
    // that frame only.
    gravity = 0.01f;
    staggerValue = kStartStagger;
    // Only defaults: the class row replaces scale, stagger and status factor in ApplyClassNumbers,
    // which therefore has to stay below them.
    Scale() = D3DXVECTOR4(kStartScale, kStartScale, kStartScale, 1.0f);
    baseScale = Scale();
    statusFactor = 1.0f;
    ApplyClassNumbers();
    SetUpBodyVolumes();

    partBits = 0;
    SetupPartMeshes();
    if (objId == kEm0006Id)
        AcceptOnlySpecialTypes();
    LookAt().Set(this, kLookAtBone, -1);
    LookAt().SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kLookAtYaw, kLookAtPitch);
    lookPoint = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);

    // Just the start value; StepTimeScale chooses the channel anew in each frame that isn't
    // frozen.
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    previousPosition = Position();
    groundFlag = 1;
    guardCounter = 2;
    lockOnBone = 1;
    subAimBone = 1;
    SetMeshFlag2(1);
    // A separate copy of the home point, which TransformPositions moves together with lookPoint.
    homeCopy = Position();
    randomWord = gRandom.RangeInt(0, 4);
    noDamageTimer = kHitStop;
    updateSwitch = 1;
    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    target.Set(gPlayer);
    SetDropBones(kDropBones, static_cast<int>(sizeof kDropBones / sizeof kDropBones[0]));
    hitHeading = hitAngle = hitAngleAbs = 0.0f;
    hitAttackType = kLastHitType;
    hitVector = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
    // A provisional action: SetupEntry sets another through the corpse or the entry kind.
    SetAction(kModeNormal, eActCombatWait, 0, 0);
    return 1;
}
