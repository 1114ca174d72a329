// The em0020's set-up and end: its catalogue members, the load by its id,
// the volumes, its children (the bank holder em002f, the held wp0202), the
// start by its placement, the release, and the entries from outside.

#include "enemy/em0020.h"

#include "enemy/em0020/SerpentBody.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "model/cAddMotion.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "sound/SoundApi.h"

#include <atomic>
#include <cstdio>

namespace {

constexpr std::uint32_t kObjectFlags = 0x28;
constexpr int kTimeChannel = 2;
constexpr int kDrawLayer = 8;
constexpr std::uint32_t kSortKey = 8;
constexpr int kLockOnBone = 3, kCentreBone = 23;
// The drawn box: its meshes' boxes grown by this on each axis.
constexpr float kBoundsFactor = 1.6f;
// Written to aimFloatA by Init for the first of the family alone; the second keeps the value it
// had before.
constexpr float kTargetRadius = 9999.0f;
constexpr std::int32_t kDropBones[] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
constexpr int kScaleWord = 2;
constexpr float kLargeScale = 12.0f;
constexpr float kBodyRadius = 1.2f;
constexpr float kBodyWeight = 9999990.0f;
constexpr std::uint32_t kBodyFlag = 0x10000;
constexpr float kClothWeight = 0.5f;
constexpr int kAuraEffect = 20;

// Init walks SerpentVolumes::kCapsules with kDamageVolumes as its bound, so a table of another
// length must stop the build rather than be read past its end.
static_assert(SerpentVolumes::kCount == em0020::kDamageVolumes);
// Body volume i sits on bone kBodyBones[i]. A list shorter than kBodyVolumes would still compile,
// its tail filled with zeros, and put those volumes on bone 0, so the two must change together.
constexpr int kBodyBones[em0020::kBodyVolumes] = {1, 2, 3, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

// The model files by id; null for an id it does not serve.
struct cModelFiles {
    const char* model;
    const char* textures;
};
// The event ids share the files of their ordinary counterparts. The result points at static
// storage, so the caller may keep it; null makes Init give up before it looks for a file.
const cModelFiles* ModelFilesOf(std::uint32_t id)
{
    static constexpr cModelFiles kFirst{"em0020.dat\\em0020.wmb", "em0020.dat\\em0020.wtb"};
    static constexpr cModelFiles kSecond{"em0021.dat\\em0021.wmb", "em0021.dat\\em0021.wtb"};
    if (id == em0020::kId || id == em0020::kEventId)
        return &kFirst;
    if (id == em0020::kSecondId || id == em0020::kSecondEventId)
        return &kSecond;
    return nullptr;
}

// Shared by every em0020: exchange hands back the old value, so the missing holder is printed by
// the first one that fails and not again, even when several are created.
std::atomic<bool> gHolderReported{false};

} // namespace

// Looks up the catalogue members once and keeps typed pointers for the accessors below. The casts
// check nothing, so each kind and index here must agree with the member records of the class.
em0020::em0020(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kDamageVolumes; ++i)
        damageVolumes_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    for (int i = 0; i < kBodyVolumes; ++i)
        bodyVolumes_[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    for (int i = 0; i < 2; ++i) {
        cloths_[i] = static_cast<cCloth*>(Member(ObjMem::Cloth, i));
        layers_[i] = static_cast<cAddMotion*>(Member(ObjMem::AddMotion, i));
    }
    for (int i = 0; i < 3; ++i)
        motions_[i] = static_cast<cMotion*>(Member(ObjMem::Motion, i));
    // One array holds two sets: the first kAttackVolumes entries are reached through bodyAttack,
    // the rest through seqAttack.
    for (int i = 0; i < 2 * kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    meshCtrl_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
}

// SetDisabled and RetireChildren zero the handle after stopping the loop, so this acts when a
// sound is still held at destruction.
em0020::~em0020()
{
    if (loopSound != 0)
        SoundStopNow(static_cast<std::uint32_t>(loopSound));
}

// Like the other indexed accessors, this does no range check: n must lie in 0 to kBodyVolumes - 1.
cObjHit& em0020::bodyVolume(int n) const
{
    return *bodyVolumes_[n];
}
cCloth& em0020::cloth(int n) const
{
    return *cloths_[n];
}
// ApplyPlacement binds this motion and the two after it to the object; they are to be played from
// then on.
cMotion& em0020::jawMotion() const
{
    return *motions_[0];
}
cMotion& em0020::secondMotion() const
{
    return *motions_[1];
}
cMotion& em0020::thirdMotion() const
{
    return *motions_[2];
}
cAddMotion& em0020::roarLayer() const
{
    return *layers_[0];
}
cAddMotion& em0020::flinchLayer() const
{
    return *layers_[1];
}
cAtHit& em0020::bodyAttack(int n) const
{
    return *attacks_[n];
}
// n counts from 0 within the second half: seqAttack(0) is attacks_[kAttackVolumes], the entry
// right after the last body attack.
cAtHit& em0020::seqAttack(int n) const
{
    return *attacks_[kAttackVolumes + n];
}
cMeshCtrl& em0020::meshCtrl() const
{
    return *meshCtrl_;
}

// The body takes the pair through the base class, then the held weapon gets the same values, so
// both stay alike. The holder and the paired props are left out.
void em0020::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    FanOut(weapon).SetMeshFloatPair(a, b);
}

void em0020::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(weapon).SetSortKeyForced(v);
}

void em0020::SetDisabled(int disable)
{
    FanOut(holder, weapon, pairedProps[0], pairedProps[1], pairedProps[2]).SetDisabled(*this, disable);
    // Zeroing the handle keeps a second disable, RetireChildren or the destructor from stopping
    // the same sound again. Enabling does not restart the loop here.
    if (disable != 0 && loopSound != 0) {
        SoundStop(static_cast<std::uint32_t>(loopSound), 3.0f);
        loopSound = 0;
    }
}

// em0020::Init. In: the id (its model pair), the pack "em002f.dat", the
// spawn variant (2: scale 12). Out: 1 with the volumes and targeting set;
// 0 for another id, a model that does not load or no motion layers.
int em0020::Init()
{
    const cModelFiles* files = ModelFilesOf(objId);
    if (files == nullptr) {
        HwDebugPrint("[em0020] id %x is not one of the family: none is made\n", static_cast<unsigned>(objId));
        return 0;
    }
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(files->model, &wmbSize);
    const void* wtb = FindFile(files->textures, &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[em0020] %s does not load: none is made\n", files->model);
        return 0;
    }
    if (motion.AllocLayers() == 0) {
        HwDebugPrint("[em0020] no motion layers: none is made\n");
        return 0;
    }
    // The returns of 0 all lie above this line, so an object that fails to load has not been added
    // as a target by Init. A new check that can fail belongs above it too.
    TargetManager::Add(this);
    flags.fetch_or(kObjectFlags);
    const float s = variant == kScaleWord ? kLargeScale : 1.0f;
    Scale() = D3DXVECTOR4(s, s, s, 1.0f);
    // Comes after the scale is written, so that the matrices are built with it.
    UpdateMatrices();
    LoadSoundBank();

    previousPosition = Position();
    groundFlag = 1;
    downed = defeated = 0;
    SetupMeshGroups();
    lowHpState = 0;
    SetMeshFlag2(1);
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);
    channel1Request = 1;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);

    const float r = Scale().y;
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < kDamageVolumes; ++i) {
        cDmgWk& d = damageVolume(i);
        const SerpentVolumes::cCapsule& c = SerpentVolumes::kCapsules[i];
        // The capsule runs between bones c.a and c.b with no offset at either end, and its radius
        // grows with the scale: at scale 12 it is twelve times the table's.
        d.SetCapsuleTwoBones(1, &hitOwner, c.a, origin, c.radius * r, c.b, origin);
        d.flags |= 2;
        for (int type : SerpentVolumes::kRejectedTypes)
            d.AddRejectType(type);
    }
    for (int i = 0; i < kBodyVolumes; ++i) {
        cObjHit& b = bodyVolume(i);
        b.SetUprightCapsule(origin, kBodyRadius, 0.0f, kBodyBones[i], &hitOwner, 4, 0);
        b.weight = kBodyWeight;
        b.flags |= kBodyFlag;
    }

    lockOnBone = subAimBone = kLockOnBone;
    if (!IsSecond())
        aimFloatA = kTargetRadius;
    aimFloatC = 1.0f;
    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    // Before the centre bone: the box's recomputation takes bone 0 as centre.
    ComputeBounds(kBoundsFactor);
    SetCenterBone(kCentreBone);
    roarCooldown = 180.0f;

    lastHit = cLastHit{};
    downTimer = phaseTimer = speedUpTimer = 0.0f;
    perchCooldown = IsSecond() ? 999.0f : 900.0f;
    // With r = 1 the two values are 60 and 120; with the large scale, r = 12, they are 720 and
    // 1440.
    SetMeshPairValue(0, 60.0f * r);
    SetMeshPairValue(1, 120.0f * r);
    damageAccumulator = 0;
    knockDownThreshold = kKnockDownThreshold;
    speedFactor = 1.0f;

    currencyAmount = IsSecond() ? 300 : 400;
    // The count comes from the array itself, so bones can be added to or taken from the table
    // without another edit.
    SetDropBones(kDropBones, static_cast<int>(sizeof kDropBones / sizeof kDropBones[0]));
    if (IsSecond())
        gaugeEnabled = 1;

    D3DXVECTOR4 up;
    // Turns the up vector by the body's rotation and replaces spawnUp with the result, so a second
    // run would turn it twice. A pure yaw leaves (0, 1, 0) as it is. Zeroing w keeps it a
    // direction.
    D3DXVec4Transform(&up, &spawnUp, &RotationMatrix());
    up.w = 0.0f;
    spawnUp = groundUp = up;
    return 1;
}

// em0020::CreateChildren: the holder, the weapon on bone 4 (scale 3.5,
// 1.5 up, turned a quarter about x), then the placement.
void em0020::CreateChildren()
{
    // Neither child is required: when the holder or the weapon cannot be made, its reference is
    // not set and the set-up goes on.
    if (cObj* h = ObjManager::Create(kHolderId, nullptr, -1))
        holder.Set(h);
    else if (!gHolderReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0020] its bank holder em002f is not made: its effects do not show\n");
    if (cObj* w = SerpentBody::MakeHeldWeapon(*this))
        weapon.Set(w);
    for (cObjRef& p : pairedProps)
        p.Clear();
    playerProp.Clear();
    SetMeshFlag10(1);
    // Relies on Init having succeeded, since it plays body motions on the layers allocated there.
    ApplyPlacement();
}

// ---- the placements

namespace {

// Two groups of bits. The low six are copied into placementFlags, and the digits in their names
// are the placements that carry them: kMark23 is for 2 and 3, kMark1011 for 10 and 11. From bit 8
// up they are switches that ApplyPlacement acts on one by one.
enum eMarker : std::uint32_t {
    kMarkNone = 0,
    kMark1 = 1u << 0,
    kMark5 = 1u << 1,
    kMark23 = 1u << 2,
    kMark78 = 1u << 3,
    kMark1011 = 1u << 4,
    kMark12 = 1u << 5,
    kKnockDown = 1u << 8,
    kRevive = 1u << 9,
    kLockOff = 1u << 10,
    kNearest = 1u << 11,
    kDeactivate = 1u << 12,
    kLookAt = 1u << 13,
};

// One row per placement. With moves false, x, y, z and yaw are ignored and the object stays where
// it was spawned. The yaw is in radians: 1.2917182 is about 74 degrees.
struct cPlacement {
    int number;
    bool moves;
    float x, y, z, yaw;
    int hp;
    // The action need not begin plainly: placement 5 enters its action at step 0 with parameter 2,
    // and 7 and 8 pass parameter 1.
    int action, step, parameter;
    int motion;
    float startFrame;
    std::uint32_t marks;
};

// Rows are found by number, not by position, so their order is free but each number must be
// unique: the first match wins.
constexpr cPlacement kPlacements[] = {
    {1, true, -298.11f, 275.6f, -138.52f, 1.2917182f, 10000, em0020::kActPerchArrive, 0, 0, 0x100, 0.0f,
     kMark1 | kKnockDown | kRevive | kNearest},
    {2, true, 0.6152f, -8.1754f, -57.7915f, 2.852217f, 5000, em0020::kActPerchIntro, 0, 0, 0x131, 0.0f,
     kMark23 | kKnockDown | kRevive | kLockOff | kNearest},
    {3, true, -3.5838f, -9.1984f, -42.9879f, 0.7700375f, 5000, em0020::kActPerchIntro, 0, 0, 0x130, 0.0f,
     kMark23 | kKnockDown | kRevive | kLockOff | kNearest},
    {4, true, -360.7f, 175.6f, -116.8f, 0.0f, 0, em0020::kActFlybyPass, 0, 0, 0x12a, 0.0f, kMarkNone},
    {5, true, -409.53f, 304.9734f, -146.2542f, -1.71325f, 10000, em0020::kActPerchHang, 0, 2, 0x107, 200.0f,
     kMark5 | kKnockDown},
    {6, false, 0, 0, 0, 0, 5000, em0020::kActPoseHold, 0, 0, 0x12d, 0.0f, kLockOff},
    {7, false, 0, 0, 0, 0, 3000, em0020::kActSurfaceAtPoint, 0, 1, 0x147, 0.0f, kMark78 | kKnockDown | kLookAt},
    {8, false, 0, 0, 0, 0, 3000, em0020::kActSurfaceAtPoint, 0, 1, 0x147, 0.0f, kMark78 | kKnockDown | kLookAt},
    {9, false, 0, 0, 0, 0, 0, em0020::kActKillScene, 0, 0, 0x10f, 0.0f, kDeactivate | kLockOff},
    {10, true, 13.7421f, 2.214f, 28.5789f, 1.926844f, 10000, em0020::kActPerchE, 0, 0, 0x410, 0.0f,
     kMark1011 | kKnockDown | kRevive | kNearest},
    {11, true, -11.8835f, -0.8753f, -31.4246f, -1.276708f, 10000, em0020::kActPerchF, 0, 0, 0x411, 0.0f,
     kMark1011 | kKnockDown | kRevive | kNearest},
    {12, false, 0, 0, 0, 0, 5000, em0020::kActPoseLoop, 0, 0, 0x12d, 0.0f, kMark12},
    {13, true, -250.0f, 90.0f, -170.0f, 0.0f, 999999, em0020::kActFlybyRise, 0, 0, 0x10e, 0.0f, kMarkNone},
};
// Used for any number without a row, 0 included: the idle with 5000 hit points, no move and no
// marks. Its -1 is not copied into placement.
constexpr cPlacement kOtherPlacement{-1, false, 0, 0, 0, 0, 5000, em0020::kActIdle, 0, 0, 0x005, 0.0f, kMarkNone};

// Does not fail: an unknown number yields the fallback row. Both tables are static, so the
// reference stays valid.
const cPlacement& PlacementOf(int number)
{
    for (const cPlacement& p : kPlacements)
        if (p.number == number)
            return p;
    return kOtherPlacement;
}

} // namespace

// em0020::ApplyPlacement. In: the placement (spawn word A), spawn word B
// (negative: no revival). Out: where it stands, its hit points, markers,
// first action and motion; the layers bound and the cloths loaded.
void em0020::ApplyPlacement()
{
    // Keeps the spawn word as given, even when the fallback row is used: 99 starts the idle, yet
    // placement stays 99.
    placement = static_cast<std::int32_t>(spawnWordA);
    const cPlacement& p = PlacementOf(placement);
    knockDownEnabled = reviveAllowed = 0;
    if (p.moves) {
        // Both positions get the same point, so the jump to the placement does not show up as a
        // distance covered between them.
        Position() = previousPosition = D3DXVECTOR4(p.x, p.y, p.z, 1.0f);
        Angles() = D3DXVECTOR4(0.0f, p.yaw, 0.0f, 1.0f);
    }
    SetHp(p.hp, -1);
    // The order here fixes the index in placementFlags: placement 3 carries kMark23 and so sets
    // entry 2 alone. Reordering would change what each entry means to its readers.
    const std::uint32_t marks[6] = {kMark1, kMark5, kMark23, kMark78, kMark1011, kMark12};
    for (int i = 0; i < 6; ++i)
        placementFlags[i] = (p.marks & marks[i]) != 0 ? 1 : 0;
    knockDownEnabled = (p.marks & kKnockDown) != 0 ? 1 : 0;
    reviveAllowed = (p.marks & kRevive) != 0 ? 1 : 0;
    if ((p.marks & kLockOff) != 0)
        setWords.lockOn = 0;
    if ((p.marks & kNearest) != 0)
        enemyCandidate = 1;
    if ((p.marks & kDeactivate) != 0)
        Deactivate();
    if ((p.marks & kLookAt) != 0)
        lookAtFrames = 60.0f;
    SetAction(kModeNormal, p.action, p.step, p.parameter);
    PlayBody(p.motion, 0.0f, -1, 0, p.startFrame);
    motion.SetSpeed(1.0f);
    motion.Update();
    // Must follow the marks, which would otherwise switch revival back on. A word of 0xffffffff
    // reads as -1 and forbids it even for a row with kRevive.
    if (static_cast<std::int32_t>(spawnWordB) < 0)
        reviveAllowed = 0;

    Hw::cHeap* heap = Hw::GetDefaultHeap();
    // Each of the three extra motions is bound before PlayOn starts something on it.
    jawMotion().Bind(this, heap);
    PlayOn(jawMotion(), 0x111, 0.0f);
    jawStep = roarLatch = jawActive = secondMotionActive = 0;
    roarLayer().Init(this);
    flinchLayer().Init(this);
    secondMotion().Bind(this, heap);
    PlayOn(secondMotion(), 0x110, 0.0f);
    thirdMotion().Bind(this, heap);
    PlayOn(thirdMotion(), 0x127, 0.0f);
    for (int i = 0; i < 2; ++i) {
        char path[40];
        // Gives names ending in _0.clp and _1.clp, 25 characters long, so they fit the buffer with
        // room for the terminator.
        std::snprintf(path, sizeof path, "em002f.dat\\em0020_0_%d.clp", i);
        std::uint32_t size = 0;
        // A cloth file that is not found is passed over without failing the placement, and the
        // other cloth is still tried.
        if (const void* clp = FindFile(path, &size))
            cloth(i).LoadClp(clp, size, this, this, kClothWeight);
    }
    if (IsSecond())
        EspManager::CallEffectOnObject(kOwner, kAuraEffect, &timeScaleHandle, this, -1, nullptr, 0);
    HwDebugPrint("[em0020] placement %d hp %d action %d\n", static_cast<int>(placement), static_cast<int>(hp),
                 static_cast<int>(action));
}

// ---- the end

void em0020::RetireChildren()
{
    // References are cleared whether or not they still lead to an object, so a repeated call finds
    // nothing to retire. Unlike SetDisabled, this covers playerProp as well.
    for (cObjRef* r : {&holder, &weapon, &pairedProps[0], &pairedProps[1], &pairedProps[2], &playerProp}) {
        if (cObj* o = r->Get()) {
            o->Deactivate();
            o->Retire();
        }
        r->Clear();
    }
    if (loopSound != 0) {
        SoundStop(static_cast<std::uint32_t>(loopSound), 3.0f);
        loopSound = 0;
    }
}

void em0020::Release()
{
    // The children go first, while this object and its references are still whole; the base
    // release follows.
    RetireChildren();
    cEnemyObj::Release();
}

void em0020::UpdateCloth()
{
    constexpr int kSceneWord = 6;
    constexpr std::uint32_t kObjectsFrozen = 0x20000000;
    // Either condition skips both cloths for the frame. Otherwise they advance by timeScale, so
    // they slow down together with the object's own timers.
    if (GameFlags::Test(kSceneWord, kObjectsFrozen) || clothEnabled == 0)
        return;
    cloth(0).Simulate(timeScale);
    cloth(1).Simulate(timeScale);
}

// ---- the entries from outside

int em0020::IsDownedLast() const
{
    // Asks for a downed body with at most 1 hit point, started by placement 1, 2 or 3. Then fewer
    // than two must be counted near the player: a count of 1 gives 1, a count of 2 gives 0.
    if (downed == 0 || hp > 1 || placement < 1 || placement > 3)
        return 0;
    return CountNearPlayer() < 2 ? 1 : 0;
}

void em0020::StartScene(int sceneAction)
{
    // The range test depends on the scene actions being numbered without a gap for others between
    // kActFlybyPass and kActFlybyShot. Anything outside is ignored silently.
    if (sceneAction >= kActFlybyPass && sceneAction <= kActFlybyShot)
        SetAction(kModeNormal, sceneAction, 0, 0);
}

namespace {

void TakeSkipPlace0020(cGameObj* snake, std::int32_t action, const D3DXVECTOR4& at, float yaw)
{
    if (snake == nullptr)
        return;
    snake->OnCommand(1);
    snake->SetAction(cObj::kModeNormal, action, 0, 3);
    snake->Position() = at;
    snake->previousPosition = at;
    // Pitch and roll are zeroed so that it stands upright with the given yaw; w is carried over.
    snake->Angles() = D3DXVECTOR4(0.0f, yaw, 0.0f, snake->Angles().w);
    // Objects that are not enemies are still moved, but have no lock-on word to set. For an em0020
    // this turns back on what a kLockOff placement switched off.
    if (auto* e = dynamic_cast<cEnemyObj*>(snake))
        e->setWords.lockOn = 1;
}

} // namespace

void em0020::TakeSkipPlaceA(cGameObj* snake)
{
    TakeSkipPlace0020(snake, kSkipActionA, D3DXVECTOR4(-16.698f, 0.0158f, -44.709f, 1.0f), 2.4452064f);
}

void em0020::TakeSkipPlaceB(cGameObj* snake)
{
    TakeSkipPlace0020(snake, kSkipActionB, D3DXVECTOR4(16.1326f, 2.0814f, -38.348f, 1.0f), -3.1398473f);
}

void em0020::PassHoldPhase(cGameObj* player)
{
    // The cast of a null pointer is null too, so this one test covers both no player and an object
    // of another class.
    if (dynamic_cast<cPlayerView*>(player) == nullptr)
        return;
    ObjCommandQueue::Push(player, kPlayerLinkSignal, 2);
    HwDebugPrint("[em0020] hold phase passed on\n");
}

void em0020::LetGoCompanionHold(cGameObj* player)
{
    if (dynamic_cast<cPlayerView*>(player) == nullptr)
        return;
    // Here the value 2 travels wrapped in a paired request that names the link signal, whereas
    // PassHoldPhase pushes it bare under kPlayerLinkSignal.
    ObjCommandQueue::Push(player, kPlayerPairedRequest, PlayerBossRequest::Make(PlayerPairedRequest::kLinkSignal, 2));
    HwDebugPrint("[em0020] companion hold let go\n");
}

// Accepts the two ordinary ids; the event ids give null although Init serves them. Callers must
// therefore handle null for more than foreign objects.
em0020* AsEm0020(cObj* object)
{
    return object != nullptr && (object->objId == em0020::kId || object->objId == em0020::kSecondId)
               ? dynamic_cast<em0020*>(object)
               : nullptr;
}
