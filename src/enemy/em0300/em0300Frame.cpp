// em0300's frame: its catalogue members, the load and the parts, the
// phases (PreUpdate's hit routing, Update, BeginFrame, PostUpdate, the
// fade), the hit intake and sounds, the saved layouts and the room's entry
// points.

#include "enemy/em0300.h"

#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "camera/cCameraBase.h"
#include "enemy/LinkedPartnerRules.h"
#include "enemy/em0300Names.h"
#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "hw/math/HwAngle.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/EyeFade.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "scene/BossCheckpoint.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>

namespace em0300Frame {

constexpr char kModel[] = "em0300.dat\\em0300.wmb";
constexpr char kTextures[] = "em0300.dat\\em0300.wtb";
constexpr char kBank[] = "em0300.dat\\em0300.eff";
constexpr char kBankName[] = "em0300";
constexpr std::uint32_t kWeapon = 0x30203, kEt0011 = 0x60011, kEm0305 = 0x20305;
// kPartBone is a bone of the segments, not of the body: faces and striking parts hang from it.
constexpr int kWeaponBone = 13, kPartBone = 25;
// Segments 0-4 on bones 1-5, 5 on 7, 6-10 on 8-12; the hub on 6.
constexpr int kSegmentBones[em0300::kSegments] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12};
constexpr int kHubBone = 6;
constexpr int kSceneWord = 6;
// While this bit is set in the scene word, PreUpdate, Update and PostUpdate return early.
constexpr std::uint32_t kHalt = 0x20000000u;
constexpr int kAppWord = 2;
// The second mask contains the first bit plus one more, so the timed state stops in more cases
// than the matrix rebuild in PostUpdate.
constexpr std::uint32_t kEventRuns = 0x40000000u, kEventOrScript = 0xC0000000u;
constexpr float kPi = 3.1415927f;
// Compared with the y part of the body's up axis, which is the cosine of its tilt: below 0.7 means
// leaning more than about 45 degrees.
constexpr float kRingLift = 0.7f;
// The camera's sway while the player stands on a ring: frames between its
// goals, its largest angle.
constexpr float kSwayInterval = 8.0f, kSwayAmplitude = 0.008726646f;
// Window kind 3 strikes as 403, any other as 334.
constexpr AttackKindRow kWindowRows[] = {{334, false}, {334, false}, {334, false}, {403, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};
constexpr std::uint32_t kTimedFrames = 600;
constexpr float kGaugeToBegin = 1000.0f, kAccessoryGauge = 99999.0f;
constexpr int kTimedCue = 138;
constexpr int kCoreSoundHeavy = 79, kCoreSoundLight = 118;
constexpr int kHitEffect = 100;
constexpr int kDefeatedMesh = 13;
constexpr int kFirstPlateMesh = 1, kLastPlateMesh = 12;
// These two go to the plate meshes in Init.
constexpr std::uint32_t kOrderedDraw = 0x2000;
constexpr std::uint8_t kPlateOrder = 20;
constexpr int kBodyEffect = 1, kDefeatedEffect = 2;
// The body's keyed effects (the key owner is the body).
constexpr int kBodyKey = -1;
// Used for a boss that still stands at the origin when Init runs. kLyingAt is for variant 1.
constexpr D3DXVECTOR4 kLyingAt{-87.0f, 780.0f, 59.0f, 1.0f};
constexpr D3DXVECTOR4 kStandAt{-3480.0f, -5.0f, -109.0f, 1.0f};

// Both ends are inclusive. HitSoundEntry takes the first range that holds the type, so an
// overlapping row added further down would have no effect.
struct cSoundRange {
    int first, last, entry;
};
// The hit sounds by attack type; any other type is entry 2.
constexpr cSoundRange kHitSounds[] = {
    {0, 2, 7},     {4, 4, 7},     {3, 3, 13},    {5, 7, 8},     {12, 12, 5},   {18, 20, 5},   {23, 23, 5},
    {31, 33, 5},   {36, 45, 5},   {264, 265, 5}, {13, 13, 4},   {24, 25, 4},   {46, 46, 4},   {191, 191, 4},
    {219, 219, 4}, {16, 17, 3},   {21, 21, 3},   {28, 30, 3},   {34, 34, 3},   {222, 223, 3}, {262, 263, 3},
    {266, 267, 3}, {273, 276, 3}, {47, 112, 9},  {268, 268, 9}, {113, 114, 10}, {116, 135, 11},
    {152, 169, 11},
};
constexpr int kOtherSound = 2;
// The types that never bring a part under 1 hit point.
constexpr int kKeepOne[] = {18, 66, 67, 78, 264};

// Atomic and shared by the whole program: exchange lets the missing-bank message print once,
// however many bosses are made.
std::atomic<bool> gBankReported{false};

bool Halted()
{
    return GameFlags::Test(kSceneWord, kHalt);
}

} // namespace em0300Frame

namespace fr = em0300Frame;

// The names are built on the first call and shared by each em0300 afterwards.
const MotionNames& em0300::Motions()
{
    static const MotionNames names("em0300.dat", "em0300", "em0300");
    return names;
}

// Caches typed pointers to members that the base class has already set up. The casts are
// unchecked, so each kind asked for must match the type it is cast to, and the indices must stay
// within what the object's catalogue holds.
em0300::em0300(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < 5; ++i)
        damage_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    for (int i = 0; i < 2; ++i)
        queries_[i] = static_cast<cColck*>(Member(ObjMem::Colck, i));
    push_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

// Null for null and for an object of another id. The static entry points lean on this to accept
// any boss.
em0300* AsEm0300(cObj* object)
{
    return object != nullptr && object->objId == em0300::kId ? ObjCastAs<em0300>(object) : nullptr;
}

em0302* em0300::Face(int i) const
{
    // The unsigned cast catches negatives too: -1 becomes a huge number and fails the same test.
    // Callers must still expect null for a valid index, since CreateChildren can leave a slot
    // empty.
    if (static_cast<unsigned>(i) >= static_cast<unsigned>(kFaces))
        return nullptr;
    cObj* o = const_cast<cPartSlots<kFaces>&>(face)[static_cast<std::size_t>(i)].Get();
    return ObjLiveAs<em0302>(o);
}

em0303* em0300::Side(int i) const
{
    if (static_cast<unsigned>(i) >= static_cast<unsigned>(kSides))
        return nullptr;
    cObj* o = const_cast<cPartSlots<kSides>&>(side)[static_cast<std::size_t>(i)].Get();
    return ObjLiveAs<em0303>(o);
}

em0301* em0300::Segment(int i) const
{
    if (static_cast<unsigned>(i) >= static_cast<unsigned>(kSegments))
        return nullptr;
    cObj* o = const_cast<cPartSlots<kSegments>&>(segment)[static_cast<std::size_t>(i)].Get();
    return ObjLiveAs<em0301>(o);
}

// The slot holds a general object, so the cast also turns one of another type into null.
em0302* em0300::FaceDouble() const
{
    return dynamic_cast<em0302*>(cLinkedPartnerOps::LiveObject(faceDouble));
}

// The one to use for the bound ring. The raw slot can still hold a retired ring until
// DropRetiredRing clears it.
cGameObj* em0300::Ring() const
{
    return cLinkedPartnerOps::LiveObject(ring);
}

// The motion is queued on the part and not set here, so code that runs right after must not count
// on seeing it.
void em0300::FaceMotion(em0302* f, int n)
{
    if (f != nullptr)
        ObjCommandQueue::Push(f, Em0300Commands::kMotion, Em0300Commands::Motion(n, 0.0f));
}

void em0300::PartSwitch(cGameObj* part, std::int32_t which)
{
    if (part != nullptr)
        ObjCommandQueue::Push(part, Em0300Commands::kShutDown, which);
}

void em0300::SideMotion(em0303* s, int n, float blend)
{
    if (s != nullptr)
        ObjCommandQueue::Push(s, Em0300Commands::kMotion, Em0300Commands::Motion(n, blend));
}

void em0300::SegmentMotion(em0301* s, int n)
{
    if (s != nullptr)
        ObjCommandQueue::Push(s, Em0300Commands::kMotion, Em0300Commands::Motion(n, 0.0f));
}

namespace {

// The weapon, the hub, the segments, faces and striking parts: what the
// forwarding operations reach.
ChildFanOut<2 + em0300::kSegments + em0300::kFaces + em0300::kSides> Carried(em0300& e)
{
    // The array holds the addresses of the slots and must be filled exactly: a new kind of child
    // needs its count added here, in the return type and in the return statement.
    std::array<cObjRef*, 2 + em0300::kSegments + em0300::kFaces + em0300::kSides> slots{};
    std::size_t n = 0;
    slots[n++] = &e.weapon;
    slots[n++] = &e.hub;
    for (std::size_t i = 0; i < em0300::kSegments; ++i)
        slots[n++] = &e.segment[i];
    for (std::size_t i = 0; i < em0300::kFaces; ++i)
        slots[n++] = &e.face[i];
    for (std::size_t i = 0; i < em0300::kSides; ++i)
        slots[n++] = &e.side[i];
    return ChildFanOut<2 + em0300::kSegments + em0300::kFaces + em0300::kSides>(slots);
}

} // namespace

// Applies the value to the body first, then to the carried children, so that they look like one
// model. The two functions below follow the same pattern.
void em0300::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    Carried(*this).SetMeshFloatPair(a, b);
}

void em0300::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    Carried(*this).SetSortKeyForced(v);
}

// OnHit's hit stop comes through here, so the faces and the weapon freeze together with the body.
void em0300::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    Carried(*this).SetFreeze(frames);
}

void em0300::SetPartsDisabled(int flag)
{
    // The carried parts take the disabled flag alone: a face's Disable
    // takes it out of play (its hit points gone), which parking the boss
    // must not do. The markers take their Disable.
    const auto mark = [flag](cObj& o) {
        if (flag != 0)
            o.flags.fetch_or(kFlagDisabled);
        else
            o.flags.fetch_and(~kFlagDisabled);
    };
    mark(*this);
    Carried(*this).Each(mark);
    FanOut(marker, stunMarker).SetDisabled(*this, flag);
}

// Covers both the carried parts and the loose objects, such as the markers, rings and link prop. A
// new child slot has to be added to one of the two lists, or Release will leave it alive.
void em0300::ReleaseChildren()
{
    Carried(*this).Release();
    FanOut(marker, stunMarker, linkProp, ringA, ringB, faceDouble).Release();
}

// em0300::Init. In: the pack "em0300.dat". Out: 1 hit point, the volumes,
// face layout 0, action 0 (31 lying on its side for variant 1); 0 when the
// model or the motion layers do not load.
int em0300::Init()
{
    // The only failure exit. It comes before the target list, the effect bank and the move list
    // are touched, so there is nothing to undo.
    if (FamilyBody::LoadModelAndLayers(*this, "em0300", fr::kModel, fr::kTextures) == 0)
        return 0;
    // The body itself has a single hit point. Damage lands on the faces and the core segment, and
    // GaugeSum adds them up for the gauge.
    SetHp(1, -1);
    currencyAmount = kCurrency;
    stunThreshold = kStunThreshold;
    LoadSoundBank();
    TargetManager::Add(this);
    // The body is not a target itself: Update clears this flag again each frame, and
    // UpdatePartTargets offers the faces or the core instead.
    flags.fetch_and(~kFlagTargetable);
    flags.fetch_or(kFlagAlwaysLockable);
    gaugeEnabled = 1;
    aimFloatA = 9999.0f;
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fr::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, fr::kBankName, bank, bankSize);
    if (EspManager::HasBank(kOwner) == 0 && !fr::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0300] %s is not registered: its effects do not show\n", fr::kBank);

    pushVolume().SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 70.0f, 0.0f, -1, &hitOwner, 4, 0x10000);
    pushVolume().weight = 9999990.0f;
    damageVolume(0).SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 24.0f);
    damageVolume(0).flags |= 2;

    timeScale = timeScaleHandle.SetChannel(2);
    groundFlag = 1;
    // The defeated look: shown by ShowDefeated alone.
    HideMesh(fr::kDefeatedMesh);
    // The boss stays inactive and without body push until BeginFrame switches both on in its first
    // Update.
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);

    startDelay = 60.0f;
    idleTime = 0.0f;
    phase = 0;
    sceneDone = gFirstDownScene != 0 ? 0 : 1;
    // Zero means ready at once for the shot and sweep timers. The ring timers below start at their
    // full cooldown instead.
    coreBreakTime = faceShotTimer = sideShotTimer = sideSweepTimer = playerAirTime = 0.0f;
    ringRideTimer = 3600.0f;
    ringSlamTimer = 1800.0f;
    tiltRate = 0.3f;
    tiltStep = 0.5235988f;
    uvPhase[0] = uvPhase[1] = 0.0f;
    SetFaceLayout(0);
    chosenFace = 0;
    setWords.homeMatrix = RotationMatrix();
    SetAllBoneFlags(cModelNode::kScaleCompensation);

    // The arena's points place a boss that came without a placement; a
    // placed one keeps its own.
    const D3DXVECTOR4& p = Position();
    // One nonzero coordinate is enough to count as placed. A boss put at exactly (0, 0, 0) is
    // taken as unplaced and moved to the arena's point.
    const bool placed = p.x != 0.0f || p.y != 0.0f || p.z != 0.0f;
    if (variant == 1) {
        SetAction(kModeNormal, kActLyingIdle, 0, 0);
        if (PlayIdleBody(0.0f) != 0)
            motion.Update();
        // The position must be settled before LayOnSide, which takes its aim from it.
        if (!placed)
            Position() = fr::kLyingAt;
        LayOnSide();
        lyingVariant = 1;
    } else {
        SetAction(kModeNormal, kActIdle, 0, 0);
        if (!placed)
            Position() = fr::kStandAt;
        if (PlayIdleBody(0.0f) != 0)
            motion.Update();
    }
    // Read once: the first Update takes time channel 1 and clears the word, and later ones take
    // channel 2.
    timeScaleReset = 1;
    homePosition = Position();
    previousPosition = Position();
    UpdateMatrices();
    // PreUpdate takes no hits while this is above 0, so the boss cannot be hurt in its first
    // frames.
    noDamageTimer = 3.0f;
    SetDrawLayer(8);
    SetSortKey(8);
    SetMeshFlag2(1);
    OnMoveObjList::Add(this, 1, 1);
    SetMeshFlag8(0);
    // Filed under kBodyKey with this object as owner; ShowDefeated uses the same pair to stop it.
    EspManager::CallEffect(nullptr, kOwner, fr::kBodyEffect, &timeScaleHandle, this, nullptr, nullptr,
                           fr::kBodyKey, this, 0, EspManager::kAnyVariant, 0, nullptr, EspManager::kAnyVariant, 1.0f);
    // The plates file their draw entries in the second ordered list.
    for (int n = fr::kFirstPlateMesh; n <= fr::kLastPlateMesh; ++n)
        if (cModelMesh* mesh = GetMesh(n)) {
            mesh->SetFlags(fr::kOrderedDraw, 1);
            mesh->SetByte84(fr::kPlateOrder);
        }
    defeated = 0;
    devStage = std::clamp(DevSettings::GetInt(kStageSetting, 0), 0, 2);
    devFirstAction = 0;
    // The first action is read only when the setting names this object's id. A number outside 1 to
    // kActionCount - 1 is ignored and leaves devFirstAction at 0.
    if (DevSettings::GetHex(kDevBossSetting, 0) == objId) {
        const int n = DevSettings::GetInt(kDevFirstActionSetting, 0);
        if (n >= 1 && n < kActionCount) {
            devFirstAction = n;
            HwDebugPrint("[em0300] first action %d\n", n);
        }
    }
    return 1;
}

void em0300::LayOnSide()
{
    if (gPlayer == nullptr)
        return;
    // Rate 1 with a step limit of pi lets the tilt finish within this call. The body's up axis
    // goes to world +z, and the turn after it faces a point one unit along +x.
    TurnUpToward(D3DXVECTOR3(0.0f, 0.0f, 1.0f), 1.0f, fr::kPi);
    SetTargetAngleToPos(Position() + D3DXVECTOR4(1.0f, 0.0f, 0.0f, 0.0f));
    TurnToTargetAngle(1.0f, fr::kPi);
}

// em0300::CreateChildren: the weapon on bone 13, eleven segments, the hub,
// three faces on bone 25 of segments 0-2 and three striking parts on bone
// 25 of segments 3-5, the marker. A part not made leaves its slot empty.
void em0300::CreateChildren()
{
    ObjSpawnInfo weaponRecord;
    if (cObj* w = ObjManager::Create(fr::kWeapon, &weaponRecord, -1)) {
        // An object that is no cHeldWeapon is still stored in the slot, so it is released with the
        // rest, but it is not attached or scaled.
        if (auto* held = dynamic_cast<cHeldWeapon*>(w)) {
            held->AttachTo(this, fr::kWeaponBone);
            held->Scale() = D3DXVECTOR4(60.0f, 60.0f, 60.0f, 1.0f);
            held->followActivity = 1;
        }
        weapon.Set(w);
    }
    for (int i = 0; i < kSegments; ++i)
        if (cGameObj* s = MakePartOnBone(*this, em0301::kId, fr::kSegmentBones[i]))
            segment[static_cast<std::size_t>(i)].Set(s);
    if (cGameObj* h = MakePartOnBone(*this, fr::kEm0305, fr::kHubBone))
        hub.Set(h);
    // Segments 3 to 5 carry the striking parts. They must exist before this, since a motion sent
    // to an empty slot is dropped.
    for (int i = 3; i <= 5; ++i)
        SegmentMotion(Segment(i), 1);
    // Creates a part and hangs it on kPartBone of its parent. When the parent segment is missing
    // the part is still made, just not attached.
    const auto makeOn = [](std::uint32_t id, int spawnVariant, cGameObj* parent) -> cGameObj* {
        ObjSpawnInfo record;
        record.variant = spawnVariant;
        cObj* o = ObjManager::Create(id, &record, -1);
        auto* part = dynamic_cast<cEnemyPart*>(o);
        if (part == nullptr)
            return nullptr;
        if (parent != nullptr)
            part->link.Attach(parent, fr::kPartBone);
        return part;
    };
    for (int i = 0; i < kFaces; ++i)
        if (cGameObj* f = makeOn(em0302::kId, i, Segment(i)))
            face[static_cast<std::size_t>(i)].Set(f);
    FaceMotion(Face(0), 0);
    FaceMotion(Face(1), 1);
    FaceMotion(Face(2), 1);
    // Lying on its side, the boss fights with face 0 alone. This relies on Init having set
    // lyingVariant before the children are made.
    if (lyingVariant != 0)
        for (int i = 1; i < kFaces; ++i)
            if (em0302* f = Face(i))
                f->Disable();
    // Striking part i sits on segment 3 + i and gets motion i, so the three start in different
    // poses.
    for (int i = 0; i < kSides; ++i)
        if (cGameObj* s = makeOn(em0303::kId, 0, Segment(3 + i))) {
            side[static_cast<std::size_t>(i)].Set(s);
            SideMotion(static_cast<em0303*>(s), i, 0.0f);
        }
    ObjSpawnInfo fx;
    fx.variant = 1;
    if (cObj* o = ObjManager::Create(fr::kEt0011, &fx, -1))
        marker.Set(o);
    faceDouble.Clear();
    linkProp.Clear();
    ringA.Clear();
    ringB.Clear();
    HwDebugPrint("[em0300] parts %d faces %d sides %d\n", segment.CountLive(), face.CountLive(), side.CountLive());
}

// The children go first, while the slots that name them are still valid, and the effect bank goes
// last.
void em0300::Release()
{
    ReleaseChildren();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// ---- the phases

void em0300::BeginFrame()
{
    // These words live for one frame. They are cleared here, before RunAction, so an action must
    // raise its word again in each frame it wants it. PreUpdate therefore reads what the last
    // Update left in faceLinked and coreExposed.
    attackOff = faceLinked = coreExposed = linkPromptOpen = 0;
    cameraCueAttack = cameraCueRingSlam = cameraCueSpinA = cameraCueSpinB = cameraCueFaceCrush = 0;
    cameraCueSideBurst = flipStarted = idleFlag = 0;
    faceShots = sideShots = burstSpawns = 0;
    closeUpWord = 0;
    // Falls by 1 per frame regardless of timeScale, so slow motion does not stretch it as it does
    // the timers below.
    if (noDamageTimer > 0.0f)
        noDamageTimer = noDamageTimer > 1.0f ? noDamageTimer - 1.0f : 0.0f;
    // A timer can end a little below 0, for example 0.4 - 1.0 = -0.6. Test these with <= 0 and not
    // for equality.
    for (float* t : {&startDelay, &ringSlamTimer, &faceShotTimer, &sideShotTimer, &sideSweepTimer})
        if (*t > 0.0f)
            *t -= timeScale;
    flags.fetch_or(kFlagBodyPush);
    flags.fetch_and(~kFlagBackground);
    if (query(0).GetHitCount() > 0) {
        // blockedTime survives short gaps: it is reset after more than 30 frames' worth of clear
        // time, while one frame with a hit resets clearTime at once.
        blockedTime += timeScale;
        clearTime = 0.0f;
    } else {
        clearTime += timeScale;
        if (clearTime > 30.0f)
            blockedTime = 0.0f;
    }
    Activate();
    EnableSlopeAlign();
}

// Tells an empty slot from a retired ring: the slot still holds something, yet Ring() no longer
// gives it out. Update runs this before RunAction so that actions start from a cleared slot.
void em0300::DropRetiredRing()
{
    if (ring.Get() != nullptr && Ring() == nullptr)
        ring.Clear();
}

int em0300::CheckPlayerContact()
{
    HideHealthGauge();
    return gPlayer != nullptr && hp > 0 && IsActive() != 0 ? 1 : 0;
}

// em0300::PreUpdate: the face hits (one face a frame) while no face is
// linked and the core is hidden; the core segment's while it is exposed.
void em0300::PreUpdate()
{
    // Placed before the halt test, so the effect cooldown keeps running while the scene is halted.
    TickEffectCooldown();
    if (fr::Halted())
        return;
    // The fall and core checks also run while hits are being ignored and after the body's hit
    // points are gone.
    CheckPlayerFall();
    CheckCoreBroken();
    if (hp < 1 || noDamageTimer > 0.0f || mode == kModeEvent)
        return;
    if (faceLinked == 0 && coreExposed == 0) {
        for (int i = 0; i < kFaces; ++i) {
            em0302* f = Face(i);
            if (f == nullptr || f->down != 0)
                continue;
            cDmgWk* d = f->GetHitVolume();
            if (d == nullptr)
                continue;
            // The face's noCombo word decides whether the player's combo is told. OnHit's result
            // goes back to the face as the flinch command: 1 for a hit type from 279 to 322,
            // otherwise 0.
            const int counted = OnHit(HitFromVolume(*d), *f, f->noCombo == 0 ? 1 : 0);
            ObjCommandQueue::Push(f, Em0300Commands::kFlinch, counted != 0 ? 1 : 0);
            return;
        }
    }
    if (coreExposed != 0)
        if (em0301* core = Segment(coreIndex); core != nullptr && core->hp > 0)
            if (cDmgWk* d = core->GetHitVolume()) {
                const HitInfo hit = HitFromVolume(*d);
                OnHit(hit, *core, 1);
                // A type above 7 also plays the hit overlay on the face with the core's index. The
                // unsigned cast sends negative types down the same branch.
                if (static_cast<unsigned>(hit.type) > 7u)
                    if (em0302* f = Face(coreIndex))
                        f->PlayHitOverlay();
            }
}

bool em0300::KeepsOneHp(int type)
{
    return std::find(std::begin(fr::kKeepOne), std::end(fr::kKeepOne), type) != std::end(fr::kKeepOne);
}

// Type 50 gives entry 9, or 12 in slow motion. Type 13 gives 4, or 6 in slow motion. Type 8 is in
// no range and falls to entry 2, which slow motion also turns into 6. Other entries, such as 8,
// stay the same at both speeds.
int em0300::HitSoundEntry(int type, bool slowMotion)
{
    int n = fr::kOtherSound;
    for (const fr::cSoundRange& r : fr::kHitSounds)
        if (type >= r.first && type <= r.last) {
            n = r.entry;
            break;
        }
    if (slowMotion) {
        if (n >= 2 && n <= 5)
            n = 6;
        else if (n == 9)
            n = 12;
    }
    return n;
}

void em0300::PlayHitSound(int type, const D3DXVECTOR4& position)
{
    PlaySeAtPos(position, HitSoundEntry(type, SlowMotionManager::IsRunning() != 0), static_cast<int>(kOwner), 1, 0);
}

// em0300::OnHit. In: a hit on a face or the core segment. Out: the part's
// hit points (queued to it), the totals, the sounds and effects; a face
// at 0 comes to the front and, in phase 0, starts the face down (32).
int em0300::OnHit(const HitInfo& hit, cEnemyObj& part, int notifyCombo)
{
    // Steps back along the hit's direction from the contact, which gives a point on the side the
    // hit came from; w has to be put back to 1 after the subtraction.
    D3DXVECTOR4 origin = hit.contact - hit.direction;
    origin.w = 1.0f;
    const D3DXVECTOR4 rel = origin - Position();
    const D3DXMATRIX& inv = InverseRotationMatrix();
    const float lx = rel.x * inv._11 + rel.y * inv._21 + rel.z * inv._31;
    const float lz = rel.x * inv._13 + rel.y * inv._23 + rel.z * inv._33;
    lastHitHeading = WrapAngle(std::atan2(lx, lz) + fr::kPi);
    lastHitRelative = WrapAngle(lastHitHeading - Angles().y);
    lastHitAbs = std::fabs(lastHitRelative);
    lastHitType = hit.type;
    lastHitX = origin.x;
    lastHitY = origin.y;

    if (notifyCombo != 0)
        NotifyPlayerHit(hit.type, hit.attacker, hit.damage);
    AddGaugeForHit(hit.type, hit.attacker, 1.0f);

    // Negative damage becomes 0, so a hit cannot heal the part.
    const std::int32_t damage = std::max(hit.damage, 0);
    // Stops at 0: a hit of 600 on a part with 500 left gives 0 and not -100. For a type in
    // kKeepOne the same hit leaves 1, while a part already at 0 is not raised.
    std::int32_t after = damage >= part.hp ? 0 : part.hp - damage;
    if (KeepsOneHp(hit.type) && part.hp >= 1)
        after = std::max(after, 1);
    // The totals take the full damage, including what goes beyond the part's remaining hit points.
    damageTotalA += damage;
    damageTotalB += damage;

    PlayHitSound(hit.type, hit.contact);
    // Found by address, so a hit on any other segment gets the ordinary sound alone.
    const bool isCore = &part == Segment(coreIndex);
    if (isCore)
        PlaySeAtPos(hit.contact, static_cast<unsigned>(hit.type) > 7u ? fr::kCoreSoundHeavy : fr::kCoreSoundLight,
                    static_cast<int>(kOwner), 1, 0);
    // Hit stop is for the player's own hits; damage from other sources does not freeze the boss.
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
    if (hit.type != 27 && hit.type != 277)
        ::SpawnHitEffect(*this, static_cast<int>(kOwner), fr::kHitEffect, hit.contact, hit.direction, 4, 0.0f);
    // Opens a short pause against further hits. From 3, each BeginFrame takes off 1, and PreUpdate
    // takes hits again once it reaches 0. The max keeps a longer pause that is already running.
    noDamageTimer = std::max(noDamageTimer, 3.0f);

    int result = hit.type >= 279 && hit.type <= 322 ? 1 : 0;
    if (after < 1) {
        if (dynamic_cast<em0301*>(&part) != nullptr) {
            // A segment is kept at 1 here: this path does not bring the core to 0.
            after = 1;
        } else if (auto* f = dynamic_cast<em0302*>(&part)) {
            // Finds which face this is, since the part itself is all OnHit receives. The layout
            // changes with it, so the sides and the core index follow the beaten face.
            int i = 0;
            while (i < kFaces && Face(i) != f)
                ++i;
            if (i < kFaces) {
                faceIndex = chosenFace = i;
                SetFaceLayout(i);
            }
            // In phase 0 the beaten face goes to 0 and the face-down action starts at once;
            // returning 0 means no flinch is asked for. In later phases the face is held at 1
            // instead.
            if (phase == 0) {
                ObjCommandQueue::Push(&part, Em0300Commands::kSetHp, 0);
                StartAction(kActFaceDown);
                return 0;
            }
            after = 1;
        }
    }
    // The part's hp does not change in this function; the new value travels as a command, so
    // reading part.hp right afterwards can still give the old number.
    ObjCommandQueue::Push(&part, Em0300Commands::kSetHp, after);
    return result;
}

void em0300::Update()
{
    if (fr::Halted())
        return;
    // Taken before RunAction can move the body, so it holds where the frame started.
    previousPosition = Position();
    timeScale = timeScaleHandle.SetChannel(timeScaleReset != 0 ? 1 : 2);
    timeScaleReset = 0;
    // Must come before UpdateSpacing and BeginFrame, which add and subtract this value in their
    // timers.
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    UpdateSpacing();
    // BeginFrame has to run before RunAction, since it would wipe the words an action raises. The
    // calls after RunAction, such as UpdateLinkOffer and UpdatePartTargets, read this frame's
    // words and so must stay behind it.
    BeginFrame();
    DropRetiredRing();
    RampTilt();
    TakeDevStage();
    RunAction();
    UpdateStunMarker();
    UpdateLinkOffer();
    SnapPlayerToCore();
    if (ringsAway != 0)
        gm0370::QueueRingsAway();
    // Only notes the wish. PostUpdate passes it to the camera and clears it.
    if (cObj* r = FindRingUnderPlayer(); r != nullptr && gm0370::AsksCameraSway(*r))
        cameraRequest = 1;
    // BeginFrame has cleared idleFlag, so the count goes on only if this frame raised it again.
    // ChooseAttack spins the boss to a face once idleTime passes 600.
    if (idleFlag != 0)
        idleTime += timeScale;
    else
        idleTime = 0.0f;
    flags.fetch_and(~kFlagTargetable);
    UpdatePartTargets();
    PublishLinkWords();
    UpdateMatrices();
    int now = 0, max = 0;
    GaugeSum(&now, &max);
    UpdateHealthGauge(now, max, 3);
    ReportDefeat(0);
}

// Mirrors the routing in PreUpdate, so what can be aimed at is what can be hurt. While a face is
// linked and the core is hidden, nothing is offered at all. Change the two conditions together.
void em0300::UpdatePartTargets()
{
    const std::int32_t faces = faceLinked == 0 && coreExposed == 0 ? 1 : 0;
    for (int i = 0; i < kFaces; ++i)
        ObjCommandQueue::Push(Face(i), Em0300Commands::kTargetable, faces);
    for (int i = 0; i < 3; ++i)
        ObjCommandQueue::Push(Segment(i), Em0300Commands::kTargetable, coreExposed != 0 && i == coreIndex ? 1 : 0);
}

void em0300::UpdateLinkOffer()
{
    HideHealthGauge();
    if (hp > 0 && IsActive() != 0 && gPlayer != nullptr && linkPromptOpen != 0)
        OfferLinkA(this);
}

// Adds the body, the faces and segments 0 to 2. A body at 1 of 1 and one face at 300 of 1000 give
// 301 of 1001. A part that is gone leaves both sums, so the maximum shrinks along with the current
// value.
void em0300::GaugeSum(int* now, int* max)
{
    *now = hp;
    *max = maxHp;
    for (int i = 0; i < kFaces; ++i)
        if (const em0302* f = Face(i)) {
            *now += f->hp;
            *max += f->maxHp;
        }
    for (int i = 0; i < 3; ++i)
        if (const em0301* s = Segment(i)) {
            *now += s->hp;
            *max += s->maxHp;
        }
}

// Copies the boss's state into the shared link record each frame. Code that goes by
// cLinkedPartnerOps, such as GetPlayerStandPoint for other bosses, reads the record and not the
// members.
void em0300::PublishLinkWords()
{
    bossLink.side = faceIndex;
    bossLink.variant = variant;
    if (cGameObj* r = Ring())
        bossLink.mountObject.Set(r);
    else
        bossLink.mountObject.Clear();
    bossLink.grabNodes.resize(1);
    if (const cModelNode* bone = GetBone(1))
        bossLink.grabNodes[0] = bone->world;
    else
        D3DXMatrixIdentity(&bossLink.grabNodes[0]);
    bossLink.grabIndex = 0;
    phaseWord = phase;
}

int em0300::GetSubTargetPos(D3DXVECTOR4* out)
{
    // While the core is exposed, aim goes to that segment. If the segment is gone, the body's own
    // point is used.
    if (coreExposed != 0)
        if (em0301* core = Segment(coreIndex))
            return core->GetSubTargetPos(out);
    return cGameObj::GetSubTargetPos(out);
}

void em0300::PublishCameraWords()
{
    cObjCameraRecord& w = cameraRecord;
    // The position in this list is the meaning: whoever reads stage[n] relies on the order, so
    // append new words and do not insert them. The cues are those of the current frame, as
    // BeginFrame clears them.
    const std::int32_t words[8] = {cameraCueAttack,    cameraCueRingSlam,  cameraCueSpinA, cameraCueSpinB,
                                   cameraCueFaceCrush, cameraCueSideBurst, faceLinked,     coreExposed};
    std::copy(std::begin(words), std::end(words), w.stage);
    D3DXVECTOR4 aim;
    if (GetSubTargetPos(&aim) != 0)
        w.aimOffset = aim - Position();
    else
        w.aimOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

void em0300::PostUpdate()
{
    if (fr::Halted())
        return;
    // Update has already built the matrices this frame; during an event they are built once more
    // from the present pose.
    if (GameFlags::Test(fr::kAppWord, fr::kEventRuns))
        UpdateMatrices();
    // The ring's sway, asked every frame it is wanted; the camera clears
    // it on a frame without.
    if (cameraRequest != 0)
        CameraObjectRequests::AskSway(fr::kSwayInterval, fr::kSwayAmplitude);
    cameraRequest = 0;
    UpdateMoveDelta();
    // With the body's hit points gone, no new attack volumes are built.
    if (hp > 0)
        UpdateAttacks();
    UpdateTimedState();
    ScrollTextures();
    const D3DXMATRIX& m = RotationMatrix();
    tilted = m._22 < fr::kRingLift ? 1 : 0;
    PublishCameraWords();
}

void em0300::UpdateAttacks()
{
    const cSeqAttackFrame frame{0, 0.0f, static_cast<int>(kOwner), timedStateActive != 0, attackOff != 0};
    BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, fr::kWindowKinds, frame,
                          [this](int i) -> cAtHit& { return attackVolume(i); });
}

void em0300::UpdateTimedState()
{
    // The timed state is told to stop when the boss has no hit points left or when the event or
    // script bits are set.
    const bool stop = hp < 1 || GameFlags::Test(fr::kAppWord, fr::kEventOrScript);
    StepGaugedTimedState(stop, fr::kAccessoryGauge, fr::kGaugeToBegin, fr::kTimedFrames, fr::kTimedCue,
                         static_cast<int>(kOwner));
}

void em0300::ScrollTextures()
{
    // The two phases advance about 1.1 and 1 degree per frame at normal speed, so their waves
    // repeat after about 327 and 360 frames and drift apart.
    uvPhase[0] = WrapAngle(uvPhase[0] + timeScale * 0.019198623f);
    uvPhase[1] = WrapAngle(uvPhase[1] + timeScale * 0.017453292f);
    const auto wrap01 = [](float v) {
        while (v > 1.0f)
            v -= 1.0f;
        while (v < 0.0f)
            v += 1.0f;
        return v;
    };
    // The first coordinate sways back and forth by up to 0.003 per frame. The second always moves
    // forward, by 0.003 to 0.006, because its sine is first shifted into the range 0 to 1.
    uvScroll[0] = wrap01(uvScroll[0] + std::sin(uvPhase[0]) * 0.003f * timeScale);
    uvScroll[1] = wrap01(uvScroll[1] + ((std::sin(uvPhase[1]) + 1.0f) * 0.5f * 0.003f + 0.003f) * timeScale);
    if (cModelMesh* body = GetMesh(0))
        body->SetUvScroll(uvScroll[0], uvScroll[1]);
    // Each plate moves on from its own current scroll, so plates that start at different offsets
    // keep them. The step of 0.005 does not depend on timeScale.
    for (int n = fr::kFirstPlateMesh; n <= fr::kLastPlateMesh; ++n)
        if (cModelMesh* plate = GetMesh(n))
            if (const float* uv = plate->GetUvScroll())
                plate->SetUvScroll(uv[0], wrap01(uv[1] - 0.005f));
}

void em0300::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    // Starts as a huge distance, so that a missing bone or camera counts as far away and does not
    // fade the boss.
    float distSq = 1.0e30f;
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (const cModelNode* bone = GetBone(0); bone != nullptr && camera != nullptr) {
        const D3DXVECTOR4 eye = camera->View().GetEye();
        const float dx = bone->world._41 - eye.x, dy = bone->world._42 - eye.y, dz = bone->world._43 - eye.z;
        distSq = dx * dx + dy * dy + dz * dz;
    }
    // The opaque bits win over everything. Without them and with no hit points left, the alpha
    // keeps its last value.
    if ((GameFlags::Get(fr::kAppWord) & EyeFade::kOpaqueBits) != 0)
        fadeAlpha = 1.0f;
    else if (hp > 0)
        fadeAlpha = EyeFade::FadeNearCamera(fadeAlpha, distSq, 2.0f);
    SetColor(bodyColour, bodyColour, bodyColour, fadeAlpha);
}

// ---- saved layouts and the room's entry points

void em0300::RestoreFaceLayout(int layout)
{
    // One row per saved layout: which faces are out and the phase to resume in. Layout 5, for
    // example, takes out faces 0 and 2 and resumes in phase 2 with face 1 still up.
    struct cRow {
        int layout;
        bool destroyed[3];
        int phase;
    };
    constexpr cRow kRows[] = {{2, {false, true, false}, 1}, {3, {false, false, true}, 1},
                              {4, {false, true, true}, 2},  {5, {true, false, true}, 2},
                              {6, {true, true, false}, 2}};
    // The starting row serves layout 1 and any number missing from the table: all faces up, phase
    // 1.
    cRow row{1, {false, false, false}, 1};
    for (const cRow& r : kRows)
        if (r.layout == layout)
            row = r;
    for (int i = 0; i < kFaces; ++i) {
        if (!row.destroyed[i])
            continue;
        if (em0302* f = Face(i))
            f->Disable();
        // The segment behind a destroyed face is emptied too, so GaugeSum no longer counts its hit
        // points.
        if (em0301* s = Segment(i)) {
            SegmentMotion(s, 8);
            ObjCommandQueue::Push(s, Em0300Commands::kSetHp, 0);
        }
    }
    // Each row has a phase above 0, so after a resume OnHit holds a beaten face at 1 and does not
    // start the face-down action.
    phase = row.phase;
    sceneDone = 1;
    resumedLayout = layout;
}

void em0300::ShowDefeated()
{
    // Hiding comes first, since the reverse order would hide the defeated mesh as well.
    HideAllMeshes();
    ShowMesh(13);
    for (int i = 0; i < kSegments; ++i)
        PartSwitch(Segment(i), Em0300Commands::kOwnerDefeated);
    // The old effect must go before the new one starts: both use the same key and owner, so a
    // later kill would take the new one too.
    EspManager::KillByKey(fr::kBodyKey, this, 0);
    EspManager::CallEffect(nullptr, kOwner, fr::kDefeatedEffect, &timeScaleHandle, this, nullptr, nullptr,
                           fr::kBodyKey, this, 0, EspManager::kAnyVariant, 0, nullptr, EspManager::kAnyVariant, 1.0f);
    // From here on the face and striking part slots are released, so code that runs later must
    // cope with null from Face and Side.
    face.Release();
    side.Release();
    RetireChild(weapon);
    // Stays set: Update queues the rings' departure again in each frame from now on.
    ringsAway = 1;
}

void em0300::EnterEventPose()
{
    eventPose = 1;
    SetAction(kModeNormal, kActIdle, 0, 0);
    HwDebugPrint("[em0300] event pose\n");
}

// The boss and its parts are disabled but not released, and their slots and hit points are kept.
void em0300::Leave()
{
    left = 1;
    SetPartsDisabled(1);
    HwDebugPrint("[em0300] leaves\n");
}

void em0300::TakeDevStage()
{
    // Waits for the start delay and an idle action, so a test action does not cut into another. It
    // is cleared after starting and so happens once. When a stage is set as well, the stage waits
    // until the boss is idle again.
    if (devFirstAction != 0 && startDelay <= 0.0f && (action == kActIdle || action == kActLyingIdle)) {
        StartAction(devFirstAction);
        devFirstAction = 0;
        return;
    }
    if (devStage == 0 || startDelay > 0.0f || (action != kActIdle && action != kActLyingIdle))
        return;
    const int stage = devStage;
    // Cleared before acting, so the stage is spent even when there is no front face to bring down.
    devStage = 0;
    HwDebugPrint("[em0300] dev stage %d\n", stage);
    if (stage == 2) {
        SnapToRing();
        return;
    }
    if (em0302* f = FrontFace()) {
        // The same pair of steps as a face beaten in phase 0: hit points to 0 by command, then the
        // face-down action.
        ObjCommandQueue::Push(f, Em0300Commands::kSetHp, 0);
        StartAction(kActFaceDown);
    }
}

void em0300::StartAction35()
{
    SnapToRing();
}

// A boss of another kind is left unchanged and just logged; null does nothing at all.
void em0300::ResumeCheckpoint(cGameObj* boss, int checkpoint)
{
    if (em0300* e = AsEm0300(boss))
        e->RestoreFaceLayout(checkpoint);
    if (boss != nullptr)
        HwDebugPrint("[em0300] resume at checkpoint %d\n", checkpoint);
}

void em0300::EnterEventPose(cGameObj* boss)
{
    if (em0300* e = AsEm0300(boss))
        e->EnterEventPose();
}

void em0300::Leave(cGameObj* boss)
{
    if (em0300* e = AsEm0300(boss))
        e->Leave();
}

// Gives the place and heading for a player in front of the boss. An em0300 works it out from its
// front face; any other boss goes through PartnerStandPoint with its published side, or side 0
// when it has no link record. On a null argument it returns 0 and writes nothing.
int em0300::GetPlayerStandPoint(cGameObj* boss, D3DXVECTOR4* position, D3DXVECTOR4* rotation)
{
    if (boss == nullptr || position == nullptr || rotation == nullptr)
        return 0;
    if (em0300* e = AsEm0300(boss))
        return e->GetFaceFrontPoint(position, rotation);
    const cLinkedPartnerOps* ops = LinkedPartnerOps(boss);
    float yaw = 0.0f;
    PartnerStandPoint(*boss, ops != nullptr ? ops->bossLink.side : 0, position, &yaw);
    *rotation = D3DXVECTOR4(0.0f, yaw, 0.0f, 1.0f);
    return 1;
}

void em0300::StartAction35(cGameObj* boss)
{
    // Goes through the partner interface and not AsEm0300, so other linked bosses can answer with
    // their own version.
    if (cLinkedPartnerOps* ops = LinkedPartnerOps(boss))
        ops->StartAction35();
    else if (boss != nullptr)
        HwDebugPrint("[em0300] action 35\n");
}
