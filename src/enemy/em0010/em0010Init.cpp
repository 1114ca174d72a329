// The drones' set-up and end: the catalogue members, the load by id and
// spawn variant, the start action, the children (the bank holder, the
// weapon on bone 17, the arm of the armed drone, the carrier), the release
// and the hooks the player and the scripts call.

#include "enemy/em0010.h"

#include "enemy/em0010/em0010Shared.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "gimmick/base/GimmickEventPalettes.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMeshCtrl.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "scene/BattleServices.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "weapon/cHeldWeapon.h"

#include <atomic>
#include <cmath>

using namespace em0010Shared;

namespace {

constexpr std::uint32_t kWp0200 = 0x30200, kWp0129 = 0x30129, kGm004f = 0x5004f;
constexpr int kWeaponBone = 17;
constexpr int kDrawLayer = 8;
constexpr std::uint32_t kSortKey = 8;
constexpr float kGiantScale = 32.0f;
constexpr std::uint32_t kFlagsTargetable = 0x28;
constexpr std::uint32_t kFlagUntargetable = 0x20;
constexpr std::uint32_t kFixedMask = 0x400000;
constexpr std::uint32_t kNoTimedRoom = 0x1c0;
// Event 171 plays with the bone palettes of meshes 0 and 1.
constexpr int kPaletteEvents[] = {0xab};
// OnEventBegin and OnEventEnd both pass this count, so the meshes that are given palettes are the
// ones whose palettes are let go.
constexpr int kPaletteMeshes = 2;

// HolderSpec returns a reference to this row, so it must outlive whoever keeps the reference; at
// namespace scope it lasts as long as the program.
const cBankHolderSpec kHolder{"em0013", em0013::kId, "em0013.dat\\em0013.eff", "em0013"};

struct cBankRow {
    std::uint32_t id;
    const char* path;
    const char* name;
};
// Kept in order of id: RegisterEffects picks a row by the id's distance from kFirstId, and
// gBankReported is indexed the same way. A new row therefore needs another flag and a wider range
// test there.
constexpr cBankRow kBanks[] = {{0x20010, "em0010.dat\\em0010.eff", "em0010"},
                               {0x20011, "em0011.dat\\em0011.eff", "em0011"},
                               {0x20012, "em0012.dat\\em0012.eff", "em0012"}};
std::atomic<bool> gBankReported[3]{};
std::atomic<bool> gModelReported{false};

} // namespace

const cBankHolderSpec& em0013::HolderSpec() const
{
    return kHolder;
}

em0010::em0010(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    // The kind and index given to Member decide which volume lands in which slot. static_cast
    // checks nothing at run time, so the kind asked for must match the type of the array being
    // filled.
    for (int i = 0; i < kActionVolumes + 1 + kSeqVolumes; ++i)
        attackVolumes_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < 8; ++i)
        damageVolumes_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    for (int i = 0; i < 5; ++i)
        colliders_[i] = static_cast<cColck*>(Member(ObjMem::Colck, i));
    for (int i = 0; i < 4; ++i)
        pushVolumes_[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    meshCtrl_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
}

int em0010::Difficulty()
{
    return gGameProgress.difficulty;
}

// The spawn variant counts for the first id alone, and there only armed and follower are kept: a
// spawn word of kLarge gives kSmall. The other ids fix the variant themselves. Feeding a result
// back in with the same id returns it unchanged, which StartHp relies on when Init passes it the
// resolved variant.
std::int32_t em0010::VariantFor(std::uint32_t id, std::int32_t spawnVariant)
{
    if (id == kFirstId)
        return spawnVariant == kArmed || spawnVariant == kFollower ? spawnVariant : kSmall;
    return id == kLargeId ? kLarge : kLeader;
}

int em0010::StartHp(std::uint32_t id, std::int32_t spawnVariant, int difficulty, bool giant)
{
    const std::int32_t v = VariantFor(id, spawnVariant);
    // Giants leave before the difficulty step, so their 2000 or 5000 is the same at all
    // difficulties.
    if (giant)
        return v == kSmall ? 2000 : 5000;
    int hp = v == kSmall ? 250 : v == kArmed || v == kFollower ? 300 : 1500;
    // An armed drone's 300 becomes 600 at difficulty 3 or more, stays 300 at 2 and drops to 150 at
    // 1 or less; a leader's 1500 gives 3000, 1500 and 750.
    if (difficulty >= 3)
        hp *= 2;
    else if (difficulty <= 1)
        hp /= 2;
    return hp;
}

// em0010::Init. In: the pack "em0013.dat" (the model of the id), the spawn
// words (variant, start mode in word B, the five flags in the flag word,
// the death bits in word C). Out: the variant's hit points and volumes, the
// start action; 0 when the model does not load.
int em0010::Init()
{
    // The spawn words are unpacked first because later steps read the results: isGiant feeds the
    // hit points, the scale and the volumes, passive the start action, and entranceSetPiece the
    // follower count.
    const std::uint32_t startMode = spawnWordB;
    isGiant = startMode >= 5 && startMode <= 14 ? 1 : 0;
    const std::uint32_t f = spawnFlags;
    noCounterGrab = (f & 0x80000000u) != 0 ? 1 : 0;
    spawnFlag30 = (f & 0x40000000u) != 0 ? 1 : 0;
    passive = (f & 0x20000000u) != 0 ? 1 : 0;
    entranceSetPiece = (f & 0x10000000u) != 0 ? 1 : 0;
    keepWorldUp = (f & 0x08000000u) != 0 ? 1 : 0;
    fxStateShown = 1;
    // Must come before StartAction, which clears it again for start modes 2 and 3.
    freezeWhileHeld = 1;

    // Up to here the field holds the raw spawn word. The hit points, currency, effects, volumes
    // and start action below all test the resolved value.
    variant = VariantFor(objId, variant);
    // Decided by id and not by variant, so the leader shares the large drone's model and textures.
    const bool large = objId != kFirstId;
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wtb = FindFile(large ? "em0013.dat\\em0011.wtb" : "em0013.dat\\em0010.wtb", &wtbSize);
    const void* wmb = FindFile(large ? "em0013.dat\\em0011.wmb" : "em0013.dat\\em0010.wmb", &wmbSize);
    // Both failure exits come before TargetManager::Add, so a drone that cannot be built is not
    // entered as a target.
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        // exchange returns the old value, so the first failure prints and later ones stay quiet,
        // whichever drone they come from.
        if (!gModelReported.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[em0010] the model of %x does not load: no drone is made\n", static_cast<unsigned>(objId));
        return 0;
    }
    if (motion.AllocLayers() == 0) {
        HwDebugPrint("[em0010] no motion layers: no drone is made\n");
        return 0;
    }
    SetHp(StartHp(objId, variant, Difficulty(), isGiant != 0), -1);
    TargetManager::Add(this);
    currencyAmount = variant == kLeader ? 300 : variant == kLarge ? 50 : variant == kFollower ? 0 : 30;
    barrierOn = objId == kLeaderId ? 1 : 0;

    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    SetAllBoneFlags(1);
    RegisterEffects();
    LoadSoundBank();
    // The giant factor multiplies the size factor: with a size factor of 1 the scale is 32. The
    // mesh pair values further down read Scale().y, so they must follow this step; they come to 8
    // and 16 at scale 1, and to 256 and 512 at scale 32.
    const float s = (isGiant != 0 ? kGiantScale : 1.0f) * SizeFactor();
    Scale() = D3DXVECTOR4(s, s, s, 1.0f);
    StartAction();
    UpdateMatrices();

    cMeshCtrl& c = meshCtrl();
    // Group 0 takes meshes 1 and 0; groups 1 to 5 take the mesh of their own number if the model
    // has it. Three meshes give group 0 {1, 0}, group 1 {1}, group 2 {2} and nothing for 3 to 5.
    // PlaceAtStart may select group 2 or 5, so the groups must be filled before it runs.
    if (GetMeshCount() > 1)
        c.Add(*this, 0, 1);
    if (GetMeshCount() > 0)
        c.Add(*this, 0, 0);
    for (int g = 1; g <= 5; ++g)
        if (g < GetMeshCount())
            c.Add(*this, g, g);
    c.Select(0);
    // Cleared ahead of PlaceAtStart, which sets kHalfHpDone for a drone that starts dead; clearing
    // it later would lose that bit.
    meshFlags = 0;
    SetupDamageVolumes();
    SetupColliders();
    SetupBodyVolumes();
    PlaceAtStart();

    ClearGuard();
    scriptHold = 0;
    Activate();
    flags.fetch_or(kFlagBodyPush);
    if (variant == kFollower) {
        flags.fetch_and(~kFlagTargetable);
        flags.fetch_or(kFlagUntargetable);
    } else {
        // This mask (0x28) contains the 0x20 bit of kFlagUntargetable, so both branches leave that
        // bit set and it cannot tell a follower from the rest.
        flags.fetch_or(kFlagsTargetable);
    }
    // No timed state in the marked chapter's room 0x1c0.
    timedStateEnable = static_cast<std::uint32_t>(cGameProgress::GetCurrentRoom()) == kNoTimedRoom && SceneManager::IsChapterMarked() != 0 ? 0 : 1;
    SetMeshFlag2(1);
    contactTest = 1;
    SetMeshPairValue(0, Scale().y * 8.0f);
    SetMeshPairValue(1, Scale().y * 16.0f);
    collider(0).Filter().AddFixedMask(kFixedMask);
    collider(3).Filter().AddFixedMask(kFixedMask);
    // Taken after PlaceAtStart, which may have shifted a tilted drone, so the first frame does not
    // see that shift as movement.
    lastBonePos = Position();
    HwDebugPrint("[em0010] variant %d hp %d followers %d\n", static_cast<int>(variant), static_cast<int>(hp),
                 static_cast<int>(followerCount));
    return 1;
}

// The id's bank under its own owner; a bank that does not register is told
// once for the id.
void em0010::RegisterEffects()
{
    // An id more than 2 past the first falls back to row 0, which keeps the index inside the three
    // rows.
    const cBankRow& row = kBanks[objId - kFirstId <= 2 ? objId - kFirstId : 0];
    std::uint32_t size = 0;
    const void* bank = FindFile(row.path, &size);
    EspManager::RegisterBank(row.id, row.name, bank, size);
    bankId = row.id;
    // A failed registration is found by asking for the bank afterwards. bankId is already stored
    // by then, since Release gives the bank back by it.
    if (EspManager::HasBank(row.id) == 0 && !gBankReported[row.id - kFirstId].exchange(true))
        HwDebugPrint("[em0010] %s is not registered: its effects do not show\n", row.path);
    // A drone that starts dead still gets its bank, but none of the idle effects. The armed drone
    // and the follower start none either: they land in the default case.
    if ((spawnDeathFlags() & (kDeadKind2 | kDeadKind3)) != 0)
        return;
    switch (variant) {
    case kSmall:
        EspManager::CallEffectOnObject(0x20010, 37, &timeScaleHandle, this, kKeyIdle, this, 0);
        break;
    case kLeader:
        EspManager::CallEffectOnObject(0x20012, 21, &timeScaleHandle, this, kKeyIdle, this, 0);
        break;
    case kLarge:
        EspManager::CallEffectOnObject(bankId, 23, &timeScaleHandle, this, -1, nullptr, 0);
        EspManager::CallEffectOnObject(0x20011, 26, &timeScaleHandle, this, kKeyIdle, this, 0);
        break;
    default:
        break;
    }
}

// The damage spheres on bones 0, 12, 13, 15 and 16 (side 1, flag 2) by
// variant, the leader's barrier, the large drone's contact and the giant's.
void em0010::SetupDamageVolumes()
{
    struct cBodyRow {
        float radius[kBodyVolumes];
        float firstOffsetZ;
    };
    constexpr int kBones[kBodyVolumes] = {0, 12, 13, 15, 16};
    constexpr cBodyRow kSmallRow{{0.4f, 0.25f, 0.2f, 0.25f, 0.2f}, 0.0f};
    constexpr cBodyRow kLargeRow{{0.8f, 0.4f, 0.3f, 0.4f, 0.3f}, -0.1f};
    constexpr cBodyRow kFollowerRow{{1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0.0f};
    // The follower's zero radii leave it one real sphere, 1.0 on bone 0. The other four are set up
    // all the same, so the loop and the volume indices are alike for all variants.
    const cBodyRow& row = variant == kFollower ? kFollowerRow : IsLarge() ? kLargeRow : kSmallRow;
    for (int i = 0; i < kBodyVolumes; ++i) {
        float r = row.radius[i];
        // A large giant takes the small row times 3.5: 1.4, 0.875, 0.7, 0.875 and 0.7. A giant
        // that is not large keeps the radii of its row.
        if (IsLarge() && isGiant != 0)
            r = kSmallRow.radius[i] * 3.5f;
        const D3DXVECTOR4 at = i == 0 ? D3DXVECTOR4(0.0f, 0.0f, isGiant != 0 ? 0.0f : row.firstOffsetZ, 1.0f)
                                      : D3DXVECTOR4(0.0f, variant == kFollower ? 0.0f : -0.3f, 0.0f, 1.0f);
        bodyVolume(i).SetSphere(1, &hitOwner, kBones[i], at, r);
        bodyVolume(i).flags |= 2;
    }
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    if (variant == kLeader) {
        barrierVolume().SetSphere(1, &hitOwner, 0, origin, 2.5f);
        barrierVolume().flags |= 2;
    }
    if (variant == kLarge) {
        contactVolume().SetSphere(1, &hitOwner, 0, origin, 1.4f);
        contactVolume().flags |= 2;
        contactVolume().silent = 1;
    }
    // Set up for all variants, giant or not, so the volume's presence says nothing about isGiant.
    giantVolume().SetSphere(1, &hitOwner, 0, origin, IsLarge() ? 30.0f : 20.0f);
    giantVolume().flags |= 2;
}

// The attack-sweep collider on the root and the two owner queries.
void em0010::SetupColliders()
{
    const bool large = IsLarge();
    collider(0).BeginAttackSweep(D3DXVECTOR4(0.0f, large ? 1.0f : 0.95f, 0.0f, 1.0f), large ? 0.9f : 0.5f, -1,
                                 &colOwner, 2, 0);
    collider(1).BeginOwnerQuery(&colOwner, 0x400002, 0);
    collider(2).BeginOwnerQuery(&colOwner, 0, 0);
}

// The push capsules: the body's, the armed drone's two lower ones, and the
// barrier's, off until the barrier rises.
void em0010::SetupBodyVolumes()
{
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    pushVolume(0).SetUprightCapsule(origin, 0.9f * SizeFactor(), 0.0f, -1, &hitOwner, 0, 0);
    // The two lower capsules sit 0.5 and 1.0 below the origin with radius 0.6, so neighbours
    // overlap and leave no gap down the drone's length.
    if (variant == kArmed) {
        pushVolume(1).SetUprightCapsule(D3DXVECTOR4(0.0f, -0.5f, 0.0f, 1.0f), 0.6f, 0.0f, -1, &hitOwner, 0, 0);
        pushVolume(2).SetUprightCapsule(D3DXVECTOR4(0.0f, -1.0f, 0.0f, 1.0f), 0.6f, 0.0f, -1, &hitOwner, 0, 0);
    }
    pushVolume(3).SetUprightCapsule(origin, 2.5f, 0.0f, -1, &hitOwner, 0, 0);
    pushVolume(3).Deactivate();
}

// The start-action table by start mode, then the leader's, the waiting
// follower's and the passive drone's rows.
void em0010::StartAction()
{
    // Later tests override earlier ones: passive beats the leader's and follower's rows, and those
    // beat the mode table. What the table set on the side stays, so a leader in mode 2 starts with
    // kActLeaderArrive but still has holdStill 1 and freezeWhileHeld 0. Mode 0 and modes above 15
    // leave the idle drift.
    const std::uint32_t m = spawnWordB;
    std::int32_t next = kActIdleDrift;
    if (m == 1) {
        holdStill = 1;
    } else if (m == 2 || m == 3) {
        holdStill = 1;
        freezeWhileHeld = 0;
    } else if (m == 4) {
        next = kActIntroAppear;
        altDeath = 1;
    } else if (m >= 5 && m <= 14) {
        // Modes 5 and 6 have an action of their own and 7 to 14 share the carrier ride. The range
        // is the one Init uses for isGiant, so the two tests must change together.
        next = m == 5 ? kActGiantSweep : m == 6 ? kActGiantEight : kActCarrierRide;
        ClearLaunch();
    } else if (m == 15) {
        next = kActFollowerAppear;
    }
    if (variant == kLeader)
        next = kActLeaderArrive;
    if (variant == kFollower && m == 0)
        next = kActFollowerAwait;
    if (passive != 0)
        next = kActPassive;
    SetAction(kModeNormal, next, 0, 0);
}

void em0010::PlaceAtStart()
{
    // Kind 2 wins when both death bits are set.
    const bool kind2 = (spawnDeathFlags() & kDeadKind2) != 0;
    if (kind2 || (spawnDeathFlags() & kDeadKind3) != 0) {
        // Overwrites the hit points from SetHp, so Init must have called that already. A leader
        // that starts dead also skips the follower spawn in the other branch.
        hp = 0;
        meshFlags |= kHalfHpDone;
        StartDeathByKind(kind2 ? 2 : 3);
        meshCtrl().Select(kind2 ? 5 : 2);
        setWords.counted = 0;
    } else {
        PlayMotion(0x000, 0.0f);
        motion.Update();
        if (variant == kLeader)
            SpawnFollowers(entranceSetPiece != 0 ? 7 : FollowerCap(Difficulty()));
        const D3DXVECTOR4 up = FromBody(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
        // True when the body's up axis leans more than about 45 degrees from the vertical, as on a
        // wall. The yaw is then set a quarter turn to either side of the axis's horizontal
        // direction: for up = (1, 0, 0) atan2 gives pi/2, so the drone faces yaw 0 or pi. It is
        // also moved 2 against its up axis.
        if (up.y > -0.7f && up.y < 0.7f) {
            const float base = std::atan2(up.x, up.z);
            Angles().y = WrapAngle(gRandom.RangeInt(0, 1) == 0 ? base + kHalfPi : base - kHalfPi);
            Position() = Position() + FromBody(D3DXVECTOR4(0.0f, -2.0f, 0.0f, 0.0f));
            UpdateMatrices();
            hitStopLength = 3.0f;
        }
    }
    if (entranceSetPiece != 0 && variant == kLeader)
        FormationEntrance();
}

void em0010::CreateChildren()
{
    ObjSpawnInfo plain;
    if (cObj* o = ObjManager::Create(em0013::kId, &plain, -1))
        bankHolder.Set(o);
    cObj* w = ObjManager::Create(kWp0200, &plain, -1);
    // The flag is tested before the cast to cGameObj, which checks nothing itself. If the creation
    // fails the drone goes on without a weapon and hasWeapon is not set here.
    if (w != nullptr && (w->flags.load() & kFlagGameObj) != 0) {
        weaponObj.Set(w);
        auto* weapon = static_cast<cGameObj*>(w);
        cHeldWeapon::AttachTo(weapon, this, kWeaponBone);
        const float s = IsLarge() ? 1.5f : 1.0f;
        weapon->Scale() = D3DXVECTOR4(s, s, s, 1.0f);
        weapon->Angles().x = kHalfPi;
        hasWeapon = 1;
    }
    SetMeshFlag10(1);
    if (variant == kArmed) {
        cObj* a = ObjManager::Create(kWp0129, &plain, -1);
        if (a != nullptr && (a->flags.load() & kFlagGameObj) != 0) {
            armObj.Set(a);
            static_cast<cGameObj*>(a)->AttachToBone(this, 0);
        }
    }
    if (carrierWord() == 1) {
        ObjSpawnInfo at;
        // The place is copied before the drone is moved far off; in the other order the carrier
        // would be created at the parking spot.
        at.position = Position();
        Position() = D3DXVECTOR4(6000.0f, 6000.0f, 0.0f, 1.0f);
        if (cObj* c = ObjManager::Create(kGm004f, &at, -1))
            carrierObj.Set(c);
    }
}

void em0010::ReleaseChildren()
{
    FanOut(bankHolder, weaponObj, carrierObj, armObj).Release();
}

void em0010::Release()
{
    // The children go first, while the drone is still whole. Zeroing followerCount at the end
    // keeps a second call from retiring the same followers again.
    ReleaseChildren();
    cEnemyObj::Release();
    EspManager::ReleaseBank(bankId, 0);
    for (int i = 0; i < followerCount; ++i)
        RetireChild(followers[i]);
    followerCount = 0;
}

void em0010::Disable()
{
    // The bank holder and the carrier are left out, so they stay as they are while the drone is
    // disabled.
    FanOut(weaponObj, armObj).SetDisabled(*this, 1);
}

void em0010::Enable()
{
    FanOut(weaponObj, armObj).SetDisabled(*this, 0);
}

// A leader with followers hands the catch to its first follower.
int em0010::OnCaught()
{
    // The count is tested before Follower(0) is asked for; with no followers, or a null first one,
    // the leader takes the catch itself. OnFlung chooses in the same way, so both calls reach the
    // same drone while the ring is unchanged.
    em0010* taker = variant == kLeader && followerCount > 0 && Follower(0) != nullptr ? Follower(0) : this;
    taker->SetAction(kModeNormal, kActPulledIn, 0, 0);
    return 1;
}

void em0010::OnFlung()
{
    em0010* taker = variant == kLeader && followerCount > 0 && Follower(0) != nullptr ? Follower(0) : this;
    taker->SetAction(kModeNormal, kActCarried, 0, 0);
}

void em0010::OnEventBegin(int kind)
{
    BuildEventPalettes(*this, kPaletteMeshes, kPaletteEvents, kind);
}

void em0010::OnEventEnd(int kind)
{
    // The kind is ignored: the palettes are released whichever event ends.
    static_cast<void>(kind);
    ReleaseEventPalettes(*this, kPaletteMeshes);
}

void em0010::BreakRide()
{
    ReleasePin();
}

void em0010::ReleaseRide(int level)
{
    ThrowFromPin(level);
}

// Null and ids outside the range give null before the costlier dynamic_cast is reached.
em0010* AsEm0010(cObj* object)
{
    // An id in the range does not make the object an em0010 (a stand-in may hold it).
    return object != nullptr && object->objId >= em0010::kFirstId && object->objId <= em0010::kLastId
               ? dynamic_cast<em0010*>(object)
               : nullptr;
}

void EnemySetSetStandBy(int set, int on)
{
    // Set members that are not drones are skipped, as are retired ones, so a mixed set can be
    // passed.
    for (int i = 0, n = EnemySetCount(set); i < n; ++i)
        if (em0010* e = AsEm0010(EnemySetGetEnemy(set, i)); e != nullptr && !e->IsRetired())
            e->standBy = on;
}
