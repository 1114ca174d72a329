// pl0044: load, the frame (target, velocity, ground, head look, recoil),
// the post step, fade, cloth, events and release.

#include "player/side/pl0044/pl0044.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspBankTable.h"
#include "effectobj/et0004.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "model/node/cModelNode.h"
#include "obj/GroundHelpers.h"
#include "obj/HeldCharacterOrders.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/cLookAtCtrl.h"
#include "player/side/SidePackFiles.h"
#include "player/side/pl0041/pl0041.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

constexpr char kPack[] = "pl0044";
constexpr int kPauseWord = 6;
// Two bits of the same word: the first stops Update and PostUpdate, the second alone stops the
// cloth.
constexpr std::uint32_t kPaused = 0x20000000u, kClothPaused = 0x40000000u;
// kCutOpaque is one of the two kCutBits, so CutRuns is true for it as well. Either bit forces full
// opacity in UpdateFade, but only kCutOpaque also freezes the fade of mesh 10.
constexpr std::uint32_t kCutBits = 0xc0000000u, kCutOpaque = 0x40000000u, kSlopeBit = 0x80000u;
// The same two surface flags, 0x100 and 0x400, that pl0041 tests one by one.
constexpr std::uint32_t kSlopeSurfaces = 0x500u;
constexpr float kClothWeight = 0.5f, kMoveScale = 0.85f, kSnapTolerance = 0.5f;
// The turn toward a slope takes a tenth of the angle, at most one degree a call.
constexpr float kSlopeRate = 0.1f, kSlopeLimit = 0.017453292f, kUprightY = 0.7f;
// Upright to within a hundred-thousandth of the cosine (about a quarter degree).
constexpr float kUpright = 0.99999f;
constexpr int kTimeChannel = 1, kDrawLayer = 7, kHeadBone = 4, kAuraEffect = 3, kAuraKey = 0;
constexpr std::uint32_t kSortKey = 8;
// Limits in radians: 30 degrees of yaw and 20 of pitch for the head, 70 and 60 for the guns below.
constexpr float kHeadYaw = 0.5235988f, kHeadPitch = 0.3490658f;
constexpr float kGunYaw = 1.2217305f, kGunPitch = 1.0471976f;
constexpr int kFade10Mesh = 10;
constexpr std::uint32_t kFlag40 = 0x40u, kEventTag = 0x800000u;

constexpr const char* kIdleMotion = "pl0044.dat\\pl0010_000.mot";

// Shared by all instances, so a missing model is reported once. The atomic exchange lets a single
// caller print even if several reach it together.
std::atomic<bool> gModelReported{false};

// The route rows share their first six points.
constexpr D3DXVECTOR4 kRoutes[2][pl0044::kRoutePoints] = {
    {{-130.4f, -6.98f, 15.9f, 1.0f}, {-144.4f, -9.55f, 24.6f, 1.0f}, {-149.1f, -10.25f, 30.7f, 1.0f},
     {-154.1f, -11.95f, 36.7f, 1.0f}, {-158.2f, -11.9f, 37.3f, 1.0f}, {-165.0f, -10.5f, 34.5f, 1.0f},
     {-180.0f, -10.5f, 28.2f, 1.0f}},
    {{-130.4f, -6.98f, 15.9f, 1.0f}, {-144.4f, -9.55f, 24.6f, 1.0f}, {-149.1f, -10.25f, 30.7f, 1.0f},
     {-154.1f, -11.95f, 36.7f, 1.0f}, {-158.2f, -11.9f, 37.3f, 1.0f}, {-165.0f, -10.5f, 34.5f, 1.0f},
     {-173.0f, -10.51f, 33.1f, 1.0f}},
};

// A bone index of -1 means that the gun has none. Init turns a missing recoil bone into a null
// node, which UpdateRecoil skips.
struct cGunSpec {
    D3DXVECTOR4 muzzle;
    int aimBone, secondBone;
    int recoil[3];
};
constexpr cGunSpec kGunSpecs[pl0044::kGuns] = {
    {{-0.31f, -0.02f, 0.07f, 1.0f}, 8, 12, {9, 10, 11}},
    {{0.31f, -0.02f, 0.07f, 1.0f}, 14, 18, {15, 16, 17}},
    {{0.0f, -0.15f, -0.06f, 1.0f}, 20, -1, {-1, -1, -1}},
    {{0.0f, -0.15f, -0.06f, 1.0f}, 24, -1, {-1, -1, -1}},
};

// True when either of the two top bits of the application word is set.
bool CutRuns() { return (GameFlags::Get(ObjFlags::kAppWord) & kCutBits) != 0; }

// The gun companion's window table serves this class too.
struct cKinds {
    int TypeOf(int kind, int* subKind) const
    {
        // The table's sub kind is not passed on: the volume builder gets 0 for every kind.
        if (subKind != nullptr)
            *subKind = 0;
        return pl0044::AttackTypeOf(kind);
    }
};

// Rotates a row vector by the 3x3 part only. Translation is left out and w is 0, so it suits
// directions and velocities but not points.
D3DXVECTOR4 ToWorld(const D3DXMATRIX& r, const D3DXVECTOR4& v)
{
    return D3DXVECTOR4(v.x * r._11 + v.y * r._21 + v.z * r._31, v.x * r._12 + v.y * r._22 + v.z * r._32,
                       v.x * r._13 + v.y * r._23 + v.z * r._33, 0.0f);
}

} // namespace

// Variants 1 and 2 map to rows 0 and 1. Any other value gives null, which NextRoutePoint takes as
// a finished route.
const D3DXVECTOR4* pl0044::Route(int v)
{
    return v == 1 || v == 2 ? kRoutes[v - 1] : nullptr;
}

// The kick in radians: nothing at steps 1 and 2, then 7, 15 and 7 degrees at steps 3, 4 and 5.
float pl0044::RecoilAngle(int step)
{
    switch (step) {
    case 3:
    case 5:
        return 0.12217305f;
    case 4:
        return 0.2617994f;
    default:
        return 0.0f;
    }
}

// Passes on to pl0041's table, so the kinds of both classes are changed in one place.
int pl0044::AttackTypeOf(int kind)
{
    return pl0041::AttackTypeOf(kind);
}

// Picks up the member objects by kind and index and keeps plain pointers to them. The casts are
// unchecked, so kinds and indices must agree with the class's member table.
pl0044::pl0044(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    sweep_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    ground_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    second_ = static_cast<cColck*>(Member(ObjMem::Colck, 2));
    body_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    for (int i = 0; i < kHurtVolumes; ++i)
        hurt_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    for (int i = 0; i < kSeqVolumes; ++i)
        seqVolumes_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    headLook_ = static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, 0));
    // Look-at control 0 belongs to the head, so gun k uses control k + 1.
    for (int k = 0; k < kGuns; ++k)
        gunLooks_[k] = static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, k + 1));
}

// An index out of range gives null.
cCloth* pl0044::Cloth(int i) const
{
    return i >= 0 && i < kCloths ? static_cast<cCloth*>(Member(ObjMem::Cloth, i)) : nullptr;
}

cGameObj* pl0044::Target() const
{
    cObj* o = target.Get();
    return ObjLiveAs<cGameObj>(o);
}

// The ended mark is cleared even when the motion is missing. A stopped clock passes 1 in place of
// 0 as the speed, and Update sets the real speed on the next frame.
bool pl0044::Play(const char* name, const char* seq, float blend, float start, std::uint32_t playFlags)
{
    static std::atomic<bool> reported{false};
    motionEnded = 0;
    if (SidePackFiles::PlayMotion(motion, name, seq, blend, start, timeScale > 0.0f ? timeScale : 1.0f, playFlags))
        return true;
    // One flag serves all names and instances, so only the first missing motion is printed.
    if (!reported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[pl0044] no motion %s\n", name);
    return false;
}

// Uses the same key and owner as StopAura, which is how the kill finds this effect. auraOn is 1
// while it runs, 0 when off and -1 when a cut-scene stopped it.
void pl0044::StartAura()
{
    EspManager::CallEffectOnObject(kId, kAuraEffect, &timeScaleHandle, this, kAuraKey, this, 0);
    auraOn = 1;
}

void pl0044::StopAura()
{
    EspManager::KillByKey(kAuraKey, this, 0);
    auraOn = 0;
}

// pl0044::Init. Out: the model, expressions, three cloths, sounds and
// bank; queries, body and hurt volumes; the guns; the action of the
// placement parameter; 0 without the model.
int pl0044::Init()
{
    // The model is the only required file: without it nothing below runs. A missing cloth or
    // effect file only skips its own step.
    if (!SidePackFiles::LoadModelWithExpressions(*this, kPack)) {
        if (!gModelReported.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[pl0044] pl0044.dat\\pl0044.wmb does not load: no gunner is made\n");
        return 0;
    }
    for (int k = 0; k < kCloths; ++k)
        if (const cSidePackFile clp = SidePackFiles::FindCloth(kPack, kPack, 0, k, "clp"); clp.Found())
            Cloth(k)->LoadClp(clp.data, clp.size, this, this, kClothWeight);
    LoadSoundBank();
    if (const cSidePackFile eff = SidePackFiles::Find(kPack, "pl0044.eff"); eff.Found())
        EspManager::RegisterBank(kId, kPack, eff.data, eff.size);
    UpdateMatrices();

    sweep_->BeginAttackSweep(D3DXVECTOR4(0.0f, 1.2f, 0.0f, 1.0f), 0.5f, -1, &colOwner, 2, 2);
    ground_->BeginOwnerQuery(&colOwner, 2, 0);
    second_->BeginOwnerQuery(&colOwner, 0, 0);
    body_->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.7f, 0.0f, 1.0f), 0.7f, 0.0f, -1, &hitOwner, 0, 0);
    body_->weight = 9999990.0f;
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    // Each hurt volume is a capsule between two bones. The first, from bone 1 to bone 4, has
    // radius 0.3 and the other four 0.2.
    constexpr int kLimbs[kHurtVolumes][2] = {{1, 4}, {8, 10}, {12, 14}, {16, 18}, {20, 22}};
    for (int i = 0; i < kHurtVolumes; ++i) {
        cDmgWk& d = Hurt(i);
        d.SetCapsuleTwoBones(0, &hitOwner, kLimbs[i][0], origin, i == 0 ? 0.3f : 0.2f, kLimbs[i][1], origin);
        d.flags |= 2;
        d.AddRejectType(277);
    }

    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gravity = 0.01f;
    previousPosition = Position();
    groundFlag = 1;

    for (int k = 0; k < kGuns; ++k) {
        cGun& g = guns[k];
        // Reset to defaults first, so a field not taken from the table does not keep an old value.
        g = cGun{};
        g.muzzle = kGunSpecs[k].muzzle;
        g.aimBone = kGunSpecs[k].aimBone;
        g.secondBone = kGunSpecs[k].secondBone;
        std::copy(std::begin(kGunSpecs[k].recoil), std::end(kGunSpecs[k].recoil), g.recoilBones);
        const bool boned = GetBoneCount() > 0;
        // The bone nodes are looked up once and kept. A model without bones leaves them null, and
        // the gun then fires from above the position.
        g.aimNode = boned ? GetBone(g.aimBone) : nullptr;
        for (int i = 0; i < 3; ++i)
            g.recoilNodes[i] = boned && g.recoilBones[i] >= 0 ? GetBone(g.recoilBones[i]) : nullptr;
        GunLook(k).Set(this, g.aimBone, g.secondBone);
    }
    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    OnMoveObjList::Add(this, 1, 1);

    // Parameters 1 and 2 select a route and start walking. Parameter 3 starts the apparition with
    // variant 0 and no aura, and any other value starts idle.
    variant = spawnWordA == 1 || spawnWordA == 2 ? static_cast<std::int32_t>(spawnWordA) : 0;
    routeIndex = 0;
    noSnap = 0;
    auraOn = 0;
    if (variant != 0)
        SetAction(kModeNormal, kWalk, 0, 0);
    else if (spawnWordA == 3)
        SetAction(kModeNormal, kApparition, 0, 0);
    else
        SetAction(kModeNormal, kIdle, 0, 0);
    if (spawnWordA != 3)
        StartAura();
    Play(kIdleMotion, nullptr, 0.0f, 0.0f);
    motion.Update();

    hitStopLength = 3.0f;
    target.Set(nullptr);
    mesh10Fade = 1.0f;
    // One hit point is enough to count as alive: PostUpdate builds attack volumes and StepFade
    // moves the alpha only above 0.
    SetHp(1, -1);
    visibility = 1.0f;
    SetAlpha(1.0f);
    HeadLook().Set(this, kHeadBone, -1);
    HeadLook().SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kHeadYaw, kHeadPitch);
    return 1;
}

// Clears the push and background flags, the move switch and the transform before attaching, so old
// movement does not offset it from the bone. BeginFrame sets the flags and the switch again on the
// next frame. Without an object the finisher still starts, unattached.
void pl0044::RideOn(cGameObj* object, int bone, int flag)
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    moveSwitch = 0;
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (object != nullptr)
        AttachToBone(object, bone);
    SetAction(kModeNormal, kFinisher, 0, flag);
}

void pl0044::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == HeldCharacterOrders::kBeHeld) {
        cObj* holder = ObjManager::FindBySerial(HeldCharacterOrders::SerialOf(value));
        // The holder may have gone since the command was queued. The flag test also has to pass
        // before the cast, as the serial search can return an object of another class.
        if (holder != nullptr && !holder->IsRetired() && (holder->flags.load() & kFlagGameObj) != 0)
            AttachAsHeld(static_cast<cGameObj*>(holder), HeldCharacterOrders::kHoldBone,
                         HeldCharacterOrders::SideOf(value));
    } else if (command == HeldCharacterOrders::kScale) {
        // The value carries a float here. It scales the three axes alike and leaves w as it was.
        const float s = CommandFloat(value);
        Scale() = D3DXVECTOR4(s, s, s, Scale().w);
    }
}

// Runs the frame in a fixed order: commands, reset, target, action, movement, looks, recoil and
// ground. The reset must come before the action because the action sets the switches that the
// later steps read.
void pl0044::Update()
{
    if (GameFlags::Test(kPauseWord, kPaused))
        return;
    ObjCommandQueue::DrainInto(*this);
    // Taken before anything moves it this frame. SnapToGround compares against it to tell whether
    // the object has risen.
    previousPosition = Position();
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    BeginFrame();
    TrackTarget();
    Dispatch();
    ApplyVelocity();
    // Restored after the move, so an action that changes gravity affects that one frame and must
    // set it again to keep it.
    gravity = 0.01f;
    UpdateHeadLook();
    UpdateRecoil();
    // An attached object takes its place from the holder in PostUpdate, so neither the ground nor
    // the matrices are handled here.
    if (!IsAttached()) {
        SnapToGround();
        UpdateMatrices();
    }
}

// The frame's reset: flags, switches, timers, the guns' aim-bone override
// and the wall contact's bookkeeping.
void pl0044::BeginFrame()
{
    walking = finisher = 0;
    moveSwitch = 1;
    // Counts down one per frame whatever the time scale, unlike the target timer below.
    if (hitStopLength > 0.0f)
        hitStopLength -= 1.0f;
    targetLostTimer = std::max(0.0f, targetLostTimer - timeScale);
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    for (const cGun& g : guns)
        if (g.enabled != 0)
            if (g.aimNode != nullptr)
                g.aimNode->flags &= ~cModelNode::kOverride;
    // Contact time adds up across short gaps and is cleared only after more than 30 without
    // contact. Touching for 20, apart for 10 and touching for 5 more gives 25.
    if (sweep_->Result().hit != 0) {
        contactTime += timeScale;
        noContactTime = 0.0f;
    } else if ((noContactTime += timeScale) > 30.0f) {
        contactTime = 0.0f;
    }
    Activate();
}

// Above 5 (and negative) runs action 0; every check is empty.
void pl0044::Dispatch()
{
    Actions::RunEntry(*this, kExec);
    ObjFireSeqEvents(*this);
}

// The target is one fixed object id per placement, not the nearest candidate. Without an id, or
// for variant 0 apart from parameter 3, the target is left unchanged.
void pl0044::FindTarget()
{
    std::uint32_t id = 0;
    if (spawnWordA == 3)
        id = kParameter3Target;
    else if (variant == 1)
        id = kVariant1Target;
    else if (variant == 2)
        id = kVariant2Target;
    if (id != 0)
        target.Set(ObjManager::FindActiveById(id));
}

// Drops a target that is inactive, has no hit points or falls under the lost timer, then looks for
// one in the same call. Without a target the two gap fields keep their last values.
void pl0044::TrackTarget()
{
    if (cGameObj* t = Target()) {
        if (targetLostTimer > 0.0f || t->IsActive() == 0 || t->hp <= 0)
            target.Set(nullptr);
    } else {
        target.Set(nullptr);
    }
    if (Target() == nullptr)
        FindTarget();
    cGameObj* t = Target();
    if (t == nullptr)
        return;
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXVECTOR4 d(t->Position().x - Position().x, t->Position().y - Position().y,
                        t->Position().z - Position().z, 0.0f);
    // In its upright frame: the part along its up axis and the rest.
    const float up = d.x * r._21 + d.y * r._22 + d.z * r._23;
    targetGapY = up;
    // For an offset of (3,4,0) while upright, the up part is 4 and the rest 25 - 16 = 9. Rounding
    // can push the difference slightly below 0, which the maximum prevents.
    targetGapSq = std::max(0.0f, d.x * d.x + d.y * d.y + d.z * d.z - up * up);
}

// Gives the point to walk to and returns 0. When the route is finished or missing it returns 1
// with its own position as the aim.
int pl0044::NextRoutePoint(D3DXVECTOR4* aim)
{
    const D3DXVECTOR4* route = Route(variant);
    if (route == nullptr) {
        *aim = Position();
        return 1;
    }
    // The upper bound is one past the last point, which is the mark for a finished route.
    routeIndex = std::clamp(routeIndex, 0, kRoutePoints);
    if (routeIndex < kRoutePoints) {
        const D3DXVECTOR4& p = route[routeIndex];
        // Height is ignored, so a point counts as reached even when the floor lies above or below
        // it.
        const float dx = p.x - Position().x, dz = p.z - Position().z;
        if (dx * dx + dz * dz < kRouteReachSq)
            ++routeIndex;
    }
    if (routeIndex >= kRoutePoints) {
        *aim = Position();
        return 1;
    }
    *aim = route[routeIndex];
    return 0;
}

// While the move switch is set: the fall (scaled while falling; none with
// no gravity), then the move along its own frame.
void pl0044::ApplyVelocity()
{
    if (moveSwitch == 0)
        return;
    // A rise is not scaled. Otherwise pl0041's curve softens the start of the fall.
    const float factor = rising != 0 ? 1.0f : pl0041::FallFactor(velocity.y, gravity);
    velocity.y = ApplyFallVelocity(velocity.y, gravity, timeScale * kMoveScale, factor);
    const D3DXVECTOR4 d = ToWorld(RotationMatrix(), velocity);
    // The same 0.85 scales time for the fall and for the step: a speed of 0.1 moves 0.085 at time
    // scale 1.
    const float s = timeScale * kMoveScale;
    Position().x += d.x * s;
    Position().y += d.y * s;
    Position().z += d.z * s;
}

// The ground under it while it does not rise (0.5 below held while it
// moves), its up axis turned onto steep or marked ground, else back
// upright; none while the no-snap word is set.
void pl0044::SnapToGround()
{
    if (noSnap != 0 || (flags.load() & kFlagBackground) == 0 || timeScale <= 0.0f)
        return;
    // Compares world heights instead of the velocity, so a rise from any movement this frame
    // counts. Snapping now would pull it back to the floor it is leaving.
    if (Position().y > previousPosition.y) {
        groundFlag = 0;
        return;
    }
    if (GroundSnap(*this, *ground_, previousPosition, groundFlag != 0 && moveSwitch != 0, kSnapTolerance) == 0) {
        groundFlag = 0;
        return;
    }
    // Landing clears the whole velocity, the sideways part included.
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    groundFlag = 1;
    const cColckResult& hit = ground_->Result();
    const D3DXVECTOR4& n = hit.normal;
    if (n.y < kUprightY || (hit.surfaceFlags & kSlopeSurfaces) != 0 ||
        GameFlags::Test(ObjFlags::kAppWord, kSlopeBit)) {
        TurnUpToward(D3DXVECTOR3(n.x, n.y, n.z), kSlopeRate, kSlopeLimit);
    } else {
        // Once upright to within the tolerance no turn is made.
        if (RotationMatrix()._22 < kUpright)
            TurnUpToward(D3DXVECTOR3(0.0f, 1.0f, 0.0f), kSlopeRate, kSlopeLimit);
        tipped = 0;
    }
}

// The head follows the target, else the player, else its own position. During a cut-scene the look
// is updated with aiming off.
void pl0044::UpdateHeadLook()
{
    if (CutRuns()) {
        HeadLook().Update(Position(), false);
        return;
    }
    D3DXVECTOR4 p = Position();
    if (cGameObj* t = Target()) {
        t->GetTargetPos(&p);
    } else if (cGameObj* player = gPlayer) {
        // When the player has no such aim point, the centre is used.
        if (player->AimPoint(4, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), &p) == 0)
            p = player->centre;
    }
    HeadLook().Update(p, true);
}

// Falls back to its own position, so the caller gets a valid point without a target.
D3DXVECTOR4 pl0044::TargetPoint()
{
    D3DXVECTOR4 p = Position();
    if (cGameObj* t = Target())
        t->GetTargetPos(&p);
    return p;
}

void pl0044::TurnTowardPoint(const D3DXVECTOR4& p, float rate, float maxStep)
{
    SetTargetAngleToPos(p);
    TurnToTargetAngle(rate, maxStep);
}

// The hand guns armed (1 at once, 0 five frames later), every gun's fire
// state cleared first.
void pl0044::ArmHandGuns(bool aim)
{
    // Disarms all four, so after this call only guns 1 and 0 can fire.
    for (cGun& g : guns) {
        g.armed = 0;
        g.recoil = 0;
        g.hasAim = 0;
    }
    // The different start times put gun 0 five units behind gun 1, so with equal reload times they
    // do not fire together.
    for (const auto& [k, timer] : {std::pair{1, 0.0f}, std::pair{0, 5.0f}}) {
        cGun& g = guns[k];
        g.armed = 1;
        g.fireTimer = timer;
        // Only marks the aim as valid. The aim point itself is not set here.
        g.hasAim = aim ? 1 : 0;
        GunLook(k).Set(this, g.aimBone, g.secondBone);
        GunLook(k).SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kGunYaw, kGunPitch);
        GunLook(k).speed = 0.5f;
    }
}

// Runs the timers of the armed guns and returns 1 if one fired. Modes 1 and 3 let only one gun
// fire, mode 3 aims at nothing, and mode 4 leaves the look-at controls untouched.
int pl0044::UpdateGuns(int mode, int only, float speed)
{
    int fired = 0;
    for (int k = 0; k < kGuns; ++k) {
        cGun& g = guns[k];
        if (g.enabled == 0 || g.armed == 0)
            continue;
        if (mode != 4) {
            const bool aim = g.hasAim != 0 && mode != 3;
            GunLook(k).Update(aim ? g.aimPoint : Position(), aim);
        }
        g.fireTimer -= timeScale * speed;
        if (g.fireTimer > 0.0f)
            continue;
        // Reloaded before the mode test, so a gun that is held back keeps its rhythm and waits a
        // full reload.
        g.fireTimer = g.reload;
        if ((mode == 1 || mode == 3) && k != only)
            continue;
        FireGun(k);
        // Starts the kick at step 1, also when the last one is still running.
        g.recoil = 1;
        fired = 1;
    }
    return fired;
}

void pl0044::FireGun(int k)
{
    cGun& g = guns[k];
    ++g.shots;
    ++shotsFired;
    const float sx = random.RangeFloat(-1.0f, 1.0f) * 0.02f;
    const float sy = random.RangeFloat(-1.0f, 1.0f) * 0.02f;
    const D3DXVECTOR3 d(sx, sy, 2.0f);
    // Without an aim bone the direction stays in world axes, and the shot starts one unit above
    // the position.
    D3DXVECTOR3 w = d;
    D3DXVECTOR4 start(Position().x, Position().y + 1.0f, Position().z, 1.0f);
    if (const cModelNode* bone = g.aimNode) {
        D3DXVec3TransformNormal(&w, &d, &bone->world);
        const float jx = random.RangeFloat(-1.0f, 1.0f), jy = random.RangeFloat(-1.0f, 1.0f),
                    jz = random.RangeFloat(-1.0f, 1.0f);
        const D3DXVECTOR4 muzzle(g.muzzle.x + jx * 0.2f, g.muzzle.y + jy * 0.2f, g.muzzle.z + jz * 0.2f, 1.0f);
        start = AimThrough(*bone, muzzle);
    }
    if (auto* shot = dynamic_cast<et0004*>(ObjManager::Create(et0004::kId, nullptr, ObjManager::kCategoryAsTable))) {
        ShotRecord record;
        record.owner.Set(this);
        record.targetFilter = 1;
        // During a finisher the shots carry attack type 3 and a mark, otherwise type 0 and no
        // mark.
        record.attackType = finisher != 0 ? 3 : 0;
        record.radius = 0.2f;
        record.power = 5.0f;
        record.direction = D3DXVECTOR4(w.x, w.y, w.z, 0.0f);
        // The finisher's mark on the shot.
        record.spare[0] = finisher != 0 ? 1 : 0;
        shot->Fire(record, 90.0f, start);
    }
    // The sound and the flash of the hand guns play even when no shot object could be made.
    PlaySe(3, static_cast<int>(kId), 1, 0);
    if (k == 0 || k == 1)
        EspManager::CallEffectOnObject(kId, k == 1 ? 2 : 0, &timeScaleHandle, this, static_cast<int>(0x80000000u),
                                       this, 0);
}

// Counter steps 1-5 (one a frame): the angle of the step on the recoil
// bones, gun 1's the other way.
void pl0044::UpdateRecoil()
{
    // Only guns 0 and 1 have recoil bones.
    for (int k = 0; k < 2; ++k) {
        cGun& g = guns[k];
        if (g.enabled == 0 || g.armed == 0 || g.recoil < 1 || g.recoil > 5)
            continue;
        const float a = RecoilAngle(g.recoil) * (k == 0 ? 1.0f : -1.0f);
        // The angle is read before the step advances, so step 5 still gets its 7 degrees before
        // the counter returns to 0.
        g.recoil = g.recoil == 5 ? 0 : g.recoil + 1;
        for (int i = 0; i < 3; ++i)
            if (cModelNode* n = g.recoilNodes[i])
                n->rotation.y += a * (i == 0 ? 0.5f : 0.8f);
    }
}

// Runs the part that needs the frame's movement finished: aura, attachment, expression, move delta
// and attack volumes.
void pl0044::PostUpdate()
{
    if (GameFlags::Test(kPauseWord, kPaused))
        return;
    if (CutRuns()) {
        target.Set(nullptr);
        if (auraOn != 0) {
            StopAura();
            // StopAura has just written 0, so the -1 must come after it. It marks that the aura
            // has to return, while one that was already off stays off.
            auraOn = -1;
        }
    } else if (auraOn == -1) {
        // Started again once after a cut-scene stopped it.
        StartAura();
    }
    if (IsAttached()) {
        UpdateAttach();
        UpdateMatrices();
    }
    expression.Update();
    UpdateMoveDelta();
    // With no hit points left no attack volumes are built.
    if (hp > 0)
        UpdateAttackVolumes();
    tipped = RotationMatrix()._22 < kUprightY ? 1 : 0;
}

void pl0044::UpdateAttackVolumes()
{
    SeqWindow windows[kSeqVolumes];
    const cSeqAttackFrame frame{1, 0.0f, -1, false, false};
    volumesBuilt = BuildSeqAttackVolumes(*this, windows, kSeqVolumes, cKinds{}, frame,
                                         [this](int i) -> cAtHit& { return SeqVolume(i); });
}

// Moves the alpha by 0.1 a call, down to 0.3 while the camera is near and back up to 1: a full
// fade out takes seven calls. With no hit points left the alpha is not moved here, so a value set
// elsewhere stands.
void pl0044::StepFade(bool eyeNear, bool opaque)
{
    float a = GetAlpha();
    if (hp > 0)
        a = std::clamp(a + (eyeNear ? -0.1f : 0.1f), 0.3f, 1.0f);
    if (opaque)
        a = 1.0f;
    SetAlpha(a);
    // Above 1 the third colour part grows at half the rate: a colour word of 2 gives 2, 2 and 1.5.
    // Up to 1 the three are equal.
    const float c = colorWord, c2 = c > 1.0f ? (c - 1.0f) * 0.5f + 1.0f : c;
    SetColor(c, c, c2, a * visibility);
    if ((GameFlags::Get(ObjFlags::kAppWord) & kCutOpaque) == 0) {
        // Fades mesh 10 out over ten calls while it walks and back in afterwards. At 0 the mesh is
        // hidden instead of being drawn fully transparent.
        mesh10Fade = std::clamp(mesh10Fade + (walking != 0 ? -0.1f : 0.1f), 0.0f, 1.0f);
        if (cModelMesh* m = GetMesh(kFade10Mesh)) {
            if (mesh10Fade <= 0.0f)
                HideMesh(kFade10Mesh);
            else
                ShowMesh(kFade10Mesh);
            m->SetAlpha(mesh10Fade * a * visibility);
        }
    }
    // Fully invisible, it is switched off for this frame. BeginFrame activates it again on the
    // next one.
    if (a * visibility <= 0.0f)
        Deactivate();
}

void pl0044::UpdateFade()
{
    bool eyeNear = false;
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera()) {
        // The position stands in when the model gives no aim point. The limit of 4 is a squared
        // distance, so near means within 2 units, and without a camera nothing is near.
        D3DXVECTOR4 b0 = Position();
        AimPoint(0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), &b0);
        eyeNear = Hw::DistanceSq(camera->View().GetEye(), b0) < 4.0f;
    }
    StepFade(eyeNear, CutRuns());
}

void pl0044::UpdateCloth()
{
    if (GameFlags::Test(kPauseWord, kClothPaused) || clothEnabled == 0)
        return;
    for (int k = 0; k < kCloths; ++k)
        Cloth(k)->Simulate(1.0f);
}

// Mode 1 is ignored here and in OnEventEnd alike, so the mesh flags stay paired. Whatever is
// switched here must be switched back there.
void pl0044::OnEventBegin(int mode_)
{
    if (mode_ == 1)
        return;
    if (cModelMesh* m = GetMesh(11)) {
        m->SetFlags(kFlag40, 0);
        m->SetFlags(kEventTag, 1);
    }
    if (cModelMesh* m = GetMesh(12))
        m->SetFlags(kEventTag, 1);
}

void pl0044::OnEventEnd(int mode_)
{
    if (mode_ == 1)
        return;
    if (cModelMesh* m = GetMesh(11)) {
        m->SetFlags(kFlag40, 1);
        m->SetFlags(kEventTag, 0);
    }
    if (cModelMesh* m = GetMesh(12))
        m->SetFlags(kEventTag, 0);
}

// The sounds stop before the base class releases the object, and the effect bank registered in
// Init is given back last.
void pl0044::Release()
{
    motion.sounds.StopAll();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kId, 0);
}
