// The shot's life: made on the placeholder's skeleton, started by type,
// then one flight step a frame until it ends and lingers.

#include "effectobj/et0002.h"
#include "effectobj/et0002Vectors.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cCameraView.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjSoundPort.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cBankHolderObj.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <array>
#include <atomic>
#include <cmath>
#include <mutex>

namespace tb = et0002Tables;
using et0002Vectors::kPi;
using et0002Vectors::LengthSq;
using et0002Vectors::WithLength;

namespace {

// Runs one shot as a step machine over three per-frame calls. PreUpdate takes strikes, Update
// advances the step and moves the shot, and PostUpdate builds the attack volume at the position
// Update left. Start copies a table row chosen by type into the fields, and Update then reads
// those rather than the row. The flight is held twice, as velocity in the world and as
// frameVelocity in the object's own frame, and Update derives the first from the second each
// frame. Init has to succeed before the rest, because the attack volumes are used without a null
// test.
constexpr int kShotFreezeWord = 6;
constexpr std::uint32_t kShotFreezeBit = 0x10000000u;
constexpr int kShotSceneWord = 2;
constexpr std::uint32_t kShotScriptBits = 0x80000000u | 0x40000000u | 0x00400000u | 0x02000000u;
constexpr std::uint32_t kFlagSlowTarget = 0x2;
constexpr std::uint32_t kTargetFlags = cObj::kFlagTargetable | cObj::kFlagAlwaysLockable;
constexpr float kSteerPull = 0.001f;
// The square of kSteerCap (0.05 * 0.05 = 0.0025), so the speed test needs no square root; change
// the two together.
constexpr float kSteerCapSq = 0.0025f;
constexpr float kSteerCap = 0.05f;
// 0.01 degree in radians; UpdateSpin builds no rotation for a smaller turn.
constexpr float kSpinFloor = 0.00017453292f;
constexpr int kRejected[] = {266, 267, 393, 395, 396, 397, 398, 399, 400, 401,
                             402, 403, 404, 405, 406, 407, 408, 409, 410, 412, 413};
constexpr std::uint32_t kShotEm0060 = 0x20060, kShotEm0070 = 0x20070;

et0002::cWorldHooks gHooks;

// Banks found gone, each logged once.
std::mutex gGoneLock;
// Holds 64 owners. Once it is full a further owner is still logged but not remembered, so it is
// logged again by each shot that finds it gone.
std::array<std::uint32_t, 64> gGoneBanks{};
std::size_t gGoneCount = 0;

// The shot is never drawn: it takes the placeholder's skeleton alone, no
// meshes and no textures (building those was most of a shot's making).
int PlaceholderSkeleton(cObj& shot)
{
    std::uint32_t size = 0;
    const void* wmb = FindFile("core.dat\\et0000.wmb", &size);
    if (wmb == nullptr || shot.buildContext == nullptr)
        return 0;
    return shot.SetupSkeleton(wmb, size, *shot.buildContext) != 0 ? 1 : 0;
}

void LogBankGone(std::uint32_t owner)
{
    const std::lock_guard<std::mutex> lock(gGoneLock);
    for (std::size_t i = 0; i < gGoneCount; ++i)
        if (gGoneBanks[i] == owner)
            return;
    if (gGoneCount < gGoneBanks.size())
        gGoneBanks[gGoneCount++] = owner;
    HwDebugPrint("[et0002] effect bank 0x%x gone: its shots retire\n", static_cast<unsigned>(owner));
}

// Row-vector product that also adds the translation row and forces w to 1. It therefore treats v
// as a point, which is what lets Update use it with the player's world matrix and not just with
// rotations.
D3DXVECTOR4 Rotate(const D3DXMATRIX& m, const D3DXVECTOR4& v)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31 + m._41, v.x * m._12 + v.y * m._22 + v.z * m._32 + m._42,
                       v.x * m._13 + v.y * m._23 + v.z * m._33 + m._43, 1.0f);
}



bool SlowStarted()
{
    return SlowMotionManager::primaryRunning.load(std::memory_order_relaxed) != 0;
}
bool SlowHeld()
{
    return SlowMotionManager::playerSlowState.load(std::memory_order_relaxed) != 0;
}

} // namespace

void et0002::SetWorldHooks(const cWorldHooks& hooks)
{
    gHooks = hooks;
}
void et0002::ResetBankReports()
{
    const std::lock_guard<std::mutex> lock(gGoneLock);
    gGoneCount = 0;
}

const et0002::cWorldHooks& et0002::WorldHooks()
{
    return gHooks;
}

// Tells the type by objId alone, so the static_cast holds only while kId belongs to no other
// class.
et0002* AsEt0002(cObj* object)
{
    return object != nullptr && object->objId == et0002::kId ? static_cast<et0002*>(object) : nullptr;
}

// Dereferences without a test: Init fails when either attack volume is missing. The damage and
// body volumes are optional and come back as pointers, which callers must check.
cAtHit& et0002::Attack() const
{
    return *attackVolume;
}
cAtHit& et0002::ReflectAttack() const
{
    return *reflectAttackVolume;
}
cDmgWk* et0002::DamageVolume() const
{
    return damageVolume;
}
cObjHit* et0002::BodyVolume() const
{
    return bodyVolume;
}

// Goes through the inverse rotation and FromFrame through the rotation itself, so the two undo
// each other. frameVelocity and spinAxis are stored in this space.
D3DXVECTOR4 et0002::ToFrame(const D3DXVECTOR4& v) const
{
    return Rotate(InverseRotationMatrix(), v);
}
D3DXVECTOR4 et0002::FromFrame(const D3DXVECTOR4& v) const
{
    return Rotate(RotationMatrix(), v);
}

// Pitch is minus the climb angle and yaw is measured from +z toward +x: (0, 1, 1) gives pitch
// -pi/4 and yaw 0. The last vector is remembered to skip the trigonometry, so a repeat call with
// the same vector does not restore angles changed elsewhere. anglesSet is needed because anglesOf
// starts at zero and would otherwise match a first zero velocity.
void et0002::AnglesFrom(const D3DXVECTOR4& v)
{
    if (anglesSet && v.x == anglesOf.x && v.y == anglesOf.y && v.z == anglesOf.z)
        return;
    anglesSet = true;
    anglesOf = v;
    // A zero velocity keeps pitch and yaw 0.
    const float flat = std::sqrt(v.x * v.x + v.z * v.z);
    Angles().x = flat > 0.0f || v.y != 0.0f ? -std::atan2(v.y, flat) : 0.0f;
    Angles().y = flat > 0.0f ? std::atan2(v.x, v.z) : 0.0f;
}

void et0002::KillKeyed()
{
    EspManager::KillByKey(0, this, 0);
}

// Clearing the handle makes a second call harmless, as when the end step has stopped the sound and
// Release comes later.
void et0002::StopHeldSe(float frames)
{
    if (heldSe != 0)
        ObjSoundStop(heldSe, frames);
    heldSe = 0;
}

// Only ends the keyed effects and sets the step. The kStepEnd block of Update does the rest, in
// the same frame when End is called above that block and Update does not return first.
void et0002::End()
{
    KillKeyed();
    step = kStepEnd;
}

int et0002::Init()
{
    attackVolume = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
    reflectAttackVolume = static_cast<cAtHit*>(Member(ObjMem::AtHit, 1));
    damageVolume = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    bodyVolume = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    // The attack volumes and the skeleton are required, and Init returns 0 without them. A missing
    // damage or body volume only leaves the shot without that contact.
    if (attackVolume == nullptr || reflectAttackVolume == nullptr || PlaceholderSkeleton(*this) == 0)
        return 0;
    UpdateMatrices();
    if (cDmgWk* d = DamageVolume()) {
        d->SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
        d->flags |= cDmgWk::kFlagNotResolved;
        for (int t : kRejected)
            d->AddRejectType(t);
    }
    // With no hit points PreUpdate ignores strikes, so a shot can be struck only after Start has
    // given it some.
    SetHp(0, -1);
    timeScale = timeScaleHandle.SetChannel(2);
    OnMoveObjList::Add(this, 1, 1);
    return 1;
}

void et0002::Start(const D3DXVECTOR4& position, const D3DXVECTOR4& v, int type)
{
    // All the history points begin at the start point, so the first background test has zero
    // length and CheckWall skips it instead of sweeping from an old position.
    savedPosition = savedPoint = lastPos = Position() = position;
    centre = position;
    velocity = D3DXVECTOR4(v.x, v.y, v.z, 1.0f);
    AnglesFrom(velocity);
    emitterType = type;
    // A type outside 0 to 45 gets no effect, body or hit points, keeps the default life of 600 and
    // leaves effectOwner at kNoOwner, so Update's bank test does not apply to it.
    if (type >= 0 && type < kTypeCount) {
        const tb::cStartRow& row = tb::Start(type);
        EspManager::CallEffectOnObject(row.owner, row.effect, &timeScaleHandle, this, 0, this, 0);
        effectOwner = row.bank;
        life = row.life;
        if (row.bodyRadius > 0.0f && BodyVolume() != nullptr)
            BodyVolume()->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), row.bodyRadius, 0.0f, 0,
                                             &hitOwner, 0, 4);
        switch (row.strike) {
        case tb::kStrikable:
            // Makes PreUpdate ignore strikes unless slow motion is running or held.
            slowOnlyDamage = 1;
            SetHp(1, -1);
            TargetManager::Add(this);
            flags.fetch_and(~cObj::kFlagTargetable);
            break;
        case tb::kSlowOnly:
            slowOnlyDamage = 1;
            SetHp(1, -1);
            break;
        case tb::kSturdy:
        case tb::kSturdyFlagged:
            SetHp(row.strike == tb::kSturdy ? 50 : 1, -1);
            TargetManager::Add(this);
            flags.fetch_or(kTargetFlags);
            break;
        case tb::kTargetOnly:
            SetHp(1, -1);
            TargetManager::Add(this);
            flags.fetch_and(~cObj::kFlagTargetable);
            break;
        case tb::kNoStrike:
            break;
        }
        if (row.damageRadius > 0.0f && DamageVolume() != nullptr)
            DamageVolume()->SetSphereSize(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), row.damageRadius);
        if ((row.extra & tb::kSteers) != 0) {
            steerDelay = 60.0f;
            alwaysTargetable = 1;
        }
        if ((row.extra & tb::kHeldCue) != 0)
            heldSe = ObjSoundPlaySeOnObject("em0011", 64, this, -1);
        if ((row.extra & tb::kHeldOwnerSe) != 0)
            heldSe = static_cast<std::uint32_t>(PlaySeAtPos(position, 49, static_cast<int>(kShotEm0060), 0, 0));
    }
    frameVelocity = ToFrame(velocity);
    CopyGround(gPlayer);
    // The range test matters because tb::Start gives the last row for a type outside the table,
    // and that row's flags must not act here.
    if ((tb::Start(type).extra & tb::kGroundCleared) != 0 && type >= 0 && type < kTypeCount)
        ClearGround();
    HwDebugPrint("[et0002] type %d life %d\n", type, static_cast<int>(life));
}

// Ground carry outlasts the turning by 60 frames: delay 10 and duration 30 give 100. SetSpin
// writes the same field, so the later of the two calls decides.
void et0002::SetHoming(float delay, float rate, float duration)
{
    homingDelay = delay;
    homingRate = rate;
    homingTime = duration;
    homingOn = 1;
    groundCarryTime = delay + duration + 60.0f;
}

void et0002::SetSpin(const D3DXVECTOR4& axis, float delay, float rate, float duration)
{
    // The axis goes into the same space as frameVelocity, because UpdateSpin rotates one about the
    // other.
    spinAxis = ToFrame(axis);
    spinDelay = delay;
    spinTime = duration;
    spinRate = rate;
    spinOn = 1;
    groundCarryTime = delay + duration + 60.0f;
}

void et0002::PreUpdate()
{
    ClearLastHit();
    // hitStopLength also spaces the strikes: OnDamaged raises it to at least 30 and Update takes
    // off 1 a frame, so one swing is not counted again on the next frame.
    if (GameFlags::Test(kShotFreezeWord, kShotFreezeBit) || hp < 1 || hitStopLength > 0.0f)
        return;
    if (slowOnlyDamage != 0 && !SlowStarted() && !SlowHeld())
        return;
    cDmgWk* d = DamageVolume();
    if (d != nullptr && d->IsHit() != 0)
        OnDamaged(*d);
}

// The step blocks are separate ifs in rising order, not a switch, so one call can pass through
// several. A new shot flies at once, a parried one starts its reflected flight at once, and an
// ended one begins to linger in the same frame. Reordering the blocks would delay these changes by
// a frame.
void et0002::Update()
{
    attackPending = reflectAttackPending = 0;
    if (GameFlags::Test(kShotFreezeWord, kShotFreezeBit))
        return;
    // The points the background test runs between: the last frame's start
    // and this frame's.
    savedPoint = savedPosition;
    savedPosition = Position();
    lastPos = Position();
    // Without its bank the shot retires directly, skipping the linger.
    if (effectOwner != kNoOwner && EspManager::HasBank(effectOwner) == 0) {
        LogBankGone(effectOwner);
        StopHeldSe(3.0f);
        Retire();
        return;
    }
    // The targeting bits in one go (written only when they change).
    const bool slow = SlowStarted() || (SlowHeld() && slowTargetDelay <= 0.0f);
    // The targeting bits are worked out afresh on each unfrozen frame, so outside slow motion it
    // is alwaysTargetable that keeps a shot targetable, not bits set once in the flags.
    std::uint32_t set = alwaysTargetable != 0 ? kTargetFlags : 0u;
    std::uint32_t clear = alwaysTargetable != 0 ? 0u : kTargetFlags;
    if (slow && hp > 0) {
        set |= kFlagSlowTarget | kTargetFlags;
        clear = 0;
    }
    if (!slow)
        clear |= kFlagSlowTarget;
    std::uint32_t was = flags.load(std::memory_order_relaxed);
    // Other bits of the atomic flags may change meanwhile. A failed exchange reloads was and the
    // new value is worked out again from it, so such a change is not lost.
    while (((was & ~clear) | set) != was &&
           !flags.compare_exchange_weak(was, (was & ~clear) | set, std::memory_order_relaxed))
        ;
    // Counted in whole frames, not scaled time, so a parried shot spends five updates on channel
    // 1. The channel has to be chosen before dt is read, as Dt() returns the timeScale set here.
    if (parryChannelTime > 0.0f) {
        parryChannelTime -= 1.0f;
        timeScale = timeScaleHandle.SetChannel(1);
    } else {
        timeScale = timeScaleHandle.SetChannel(emitterType >= 9 && emitterType <= 11 ? 1 : 2);
    }
    const float dt = Dt();
    if (hitStopLength > 0.0f)
        hitStopLength -= 1.0f;
    if (slowTargetDelay > 0.0f)
        slowTargetDelay -= dt;
    if (delayedSeTime > 0.0f) {
        delayedSeTime -= dt;
        if (delayedSeTime <= 0.0f)
            PlayOwnerSe(80, static_cast<int>(kShotEm0070));
    }
    // A hit is taken once: the volume keeps its flag while it is not
    // rebuilt (re-arming, slow motion).
    if (step == kStepReflected && ReflectAttack().hit.exchange(0, std::memory_order_relaxed) != 0) {
        // OnReflectHit replaces this with 100 when the shot goes on after the hit.
        rearmDelay = 6.0f;
        if (OnReflectHit() == 1)
            End();
        // Lets UpdateHomingPoint steer at most once more before it drops the point.
        homingPointTime = 0.0f;
    }
    if (step < kStepReflect) {
        UpdateSpin();
        UpdateHoming();
    }
    // velocity is overwritten here every frame, so a lasting change must also go into
    // frameVelocity, as Deflect, Parry and UpdateHomingPoint do. Spin and homing run just before
    // because they turn frameVelocity.
    velocity = FromFrame(frameVelocity);
    AnglesFrom(frameVelocity);
    if (GameFlags::Test(kShotSceneWord, kShotScriptBits) && step < kStepEnd)
        End();
    if (step < kStepEnd && parried != 0)
        Parry();
    savedPosition = Position();

    if (step == kStepNew) {
        Attack().Reset();
        ReflectAttack().Reset();
        trailTimer = 0.0f;
        step = kStepFlight;
    }
    if (step == kStepFlight) {
        if (Attack().hit.exchange(0, std::memory_order_relaxed) != 0 && OnHitTarget() == 1) {
            End();
            // Leaves before the move with attackPending still 0, so PostUpdate builds no volume
            // for a spent shot. The kStepEnd block runs on the next Update.
            return;
        }
        // Behind the camera during the rides the shot's life is cut short.
        auto behind = [this]() {
            const Hw::cCameraView* view = ObjCurrentCameraView();
            if (view == nullptr)
                return false;
            const D3DXVECTOR4 eye = view->GetEye(), target = view->GetTarget();
            const D3DXVECTOR4 a = WithLength(target - eye, 1.0f), b = WithLength(Position() - eye, 1.0f);
            // A negative dot product of the two unit vectors means the shot is more than 90
            // degrees off the view direction.
            return a.x * b.x + a.y * b.y + a.z * b.z < 0.0f;
        };
        if (gHooks.rideMode != nullptr && gPlayer != nullptr) {
            if (gHooks.rideMode(0) != 0 && life > 30.0f && behind())
                life = 30.0f;
            if (gHooks.rideMode(1) != 0 && life > 8.0f && behind())
                life = 8.0f;
        }
        life -= dt;
        if (life <= 0.0f) {
            End();
        } else {
            if (steerDelay > 0.0f)
                steerDelay -= dt;
            UpdateTrail();
            // Runs before the move, so it judges where the shot already is. A blocked shot ends
            // without moving further.
            if (CheckWall() == 1) {
                End();
            } else {
                if (emitterType == 17 && gPlayer != nullptr && steerDelay <= 0.0f) {
                    const D3DXVECTOR4 point = Rotate(gPlayer->Root().world, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
                    const D3DXVECTOR4 pull = WithLength(point - Position(), kSteerPull * dt);
                    velocity.x += pull.x;
                    velocity.y += pull.y;
                    velocity.z += pull.z;
                    if (LengthSq(velocity) > kSteerCapSq)
                        velocity = WithLength(velocity, kSteerCap);
                }
                D3DXVECTOR4& p = Position();
                p.x += (velocity.x + driftVelocity.x) * dt;
                p.y += (velocity.y + driftVelocity.y) * dt;
                p.z += (velocity.z + driftVelocity.z) * dt;
                // The volume is left to PostUpdate so that it is built at the position after the
                // move.
                attackPending = 1;
            }
        }
    }
    if (step == kStepReflect) {
        KillKeyed();
        if (gPlayer != nullptr)
            StartFlightEffect(true);
        step = kStepReflected;
        life = 600.0f;
        // Both volumes start afresh, so a hit left over from the incoming flight is not taken as
        // one of the reflected flight.
        Attack().Reset();
        ReflectAttack().Reset();
        trailTimer = 0.0f;
    }
    if (step == kStepReflected) {
        life -= dt;
        if (life <= 0.0f) {
            End();
        } else {
            UpdateTrail();
            if (CheckWall() == 1) {
                End();
            } else {
                UpdateHomingPoint();
                // UpdateHomingPoint has just aimed these types once; dropping the point makes them
                // fly straight from there instead of following it.
                if (emitterType == 7 || emitterType == 41)
                    homingPointOn = 0;
                D3DXVECTOR4& p = Position();
                p.x += velocity.x * dt;
                p.y += velocity.y * dt;
                p.z += velocity.z * dt;
                reflectAttackPending = 1;
            }
        }
    }
    if (step == kStepEnd) {
        // Zero hit points keep PreUpdate from taking strikes, and Update from raising the
        // slow-motion targeting bits, while the shot lingers.
        hp = 0;
        if (groundCarryTime > 0.0f) {
            groundCarryTime = 0.0f;
            OnMoveObjList::ResetMove(this);
        }
        StopHeldSe(3.0f);
        lingerTimer = kLingerFrames;
        KillKeyed();
        step = kStepLinger;
    }
    // The linger runs on a global time scale, not the shot's own, so the channel chosen above does
    // not stretch it.
    if (step == kStepLinger && RetireAfter::Tick(lingerTimer, GlobalTimeScaleHandles[2].GetScale())) {
        step = kStepRetired;
        RetireAfter::Finish(*this);
    }
    centre = Position();
    // Cleared whether or not it was used, so a parry raised on a shot that has already ended is
    // dropped.
    parried = 0;
    UpdateMatrices();
}

void et0002::PostUpdate()
{
    if (GameFlags::Test(kShotFreezeWord, kShotFreezeBit))
        return;
    // The volume against the player is not built while slow motion runs or is held; the reflected
    // one below has no such condition.
    if (attackPending != 0 && !SlowStarted() && !SlowHeld())
        BuildAttackVolume();
    if (reflectAttackPending != 0)
        BuildReflectVolume();
    if (groundCarryTime > 0.0f) {
        const float dt = Dt();
        groundCarryTime -= dt;
        if (groundCarryTime <= 0.0f) {
            if (dt > 0.0f) {
                // When the carry ends, the velocity is taken from the real displacement since
                // Update stored lastPos, so motion added to the shot's own is kept. A move of 0.5
                // with dt 0.5 gives 1 per frame. frameVelocity must follow, or the next Update
                // would undo it.
                const D3DXVECTOR4 d = Position() - lastPos;
                velocity = D3DXVECTOR4(d.x / dt, d.y / dt, d.z / dt, 1.0f);
                frameVelocity = ToFrame(velocity);
            }
            OnMoveObjList::ResetMove(this);
        }
    }
}

void et0002::Release()
{
    StopHeldSe(3.0f);
    KillKeyed();
    cGameObj::Release();
}

void et0002::TransformPositions(const D3DXMATRIX& m)
{
    cGameObj::TransformPositions(m);
    // homingPoint is a stored world position, so it has to move with the object or the shot would
    // steer toward the old place.
    homingPoint = Rotate(m, homingPoint);
}

void et0002::StartFlightEffect(bool reflected)
{
    const tb::cStartRow row = reflected ? tb::ReflectedFlight(emitterType) : tb::Start(emitterType);
    if (row.owner != kNoOwner && emitterType >= 0 && emitterType < kTypeCount)
        EspManager::CallEffectOnObject(row.owner, row.effect, &timeScaleHandle, this, 0, this, 0);
}

void et0002::BuildAttackVolume()
{
    cAtHit& a = Attack();
    const tb::cAttackRow& row = tb::Attack(emitterType);
    // A negative table value is an index: -12 looks up entry 12, while 12 is the power itself.
    const int power = row.power < 0 ? GetAttackPower(0x20000, -row.power) : row.power;
    if (emitterType >= 9 && emitterType <= 11) {
        timeScale = timeScaleHandle.SetChannel(1);
        a.SetTypePower(row.attackType, power, 0.0f);
        const D3DXVECTOR4& p = Position();
        // The mirror image of the present position about lastPos, so the capsule is twice as long
        // as the frame's move. With lastPos at 4 and the shot at 5 it reaches from 3 to 5, leaving
        // no gap for a fast shot.
        const D3DXVECTOR4 far(2.0f * lastPos.x - p.x, 2.0f * lastPos.y - p.y, 2.0f * lastPos.z - p.z, 1.0f);
        if (emitterType == 9)
            a.SetCapsuleDir(row.filter, &hitOwner, far, p, row.radius, velocity);
        else
            a.SetCapsuleDir(row.filter, &hitOwner, p, far, row.radius, velocity);
        return;
    }
    a.SetTypePower(row.attackType, power, noThirdValue != 0 ? 0.0f : row.third);
    a.SetSphereDir(row.filter, &hitOwner, Position(), row.radius, velocity);
}

void et0002::UpdateTrail()
{
    // The timer is 0 when a flight begins, so the first trail effect comes on its first frame.
    // Afterwards it restarts from the full period and any overshoot is dropped.
    trailTimer -= Dt();
    if (trailTimer > 0.0f)
        return;
    const tb::cTrailRow& row = tb::Trail(emitterType);
    if (row.period <= 0.0f || emitterType < 0 || emitterType >= kTypeCount)
        return;
    if (row.sound)
        PlaySe(row.effect, static_cast<int>(row.owner), 0, 0);
    else
        EspManager::CallEffectOnObject(row.owner, row.effect, &timeScaleHandle, this, static_cast<int>(kNoOwner),
                                       nullptr, 0);
    trailTimer = row.period;
}

void et0002::UpdateHoming()
{
    if (homingOn == 0 || gPlayer == nullptr)
        return;
    const float dt = Dt();
    // The frame on which the delay runs out still does not turn; turning begins on the next.
    if (homingDelay > 0.0f) {
        homingDelay -= dt;
        return;
    }
    const cModelNode* bone = gPlayer->GetBone(2);
    if (bone == nullptr)
        return;
    // The target and the shot both go into the frame's space, because the direction between them
    // is compared with frameVelocity.
    const D3DXVECTOR4 target = ToFrame(D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f));
    const D3DXVECTOR4 here = ToFrame(Position());
    const D3DXVECTOR3 from(frameVelocity.x, frameVelocity.y, frameVelocity.z);
    const D3DXVECTOR3 to(target.x - here.x, target.y - here.y, target.z - here.z);
    if (D3DXVec3Dot(&from, &from) > 0.0f && D3DXVec3Dot(&to, &to) > 0.0f) {
        D3DXVECTOR3 f, t;
        D3DXVec3Normalize(&f, &from);
        D3DXVec3Normalize(&t, &to);
        // Rounding can bring the dot product of two unit vectors slightly past 1, where acos gives
        // NaN; the clamp prevents that.
        const float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, D3DXVec3Dot(&f, &t))));
        if (angle >= 0.0009f) {
            D3DXMATRIX turn;
            MatrixTurnToward(&turn, from, to, from, homingRate * dt, kPi);
            D3DXVECTOR3 out;
            D3DXVec3TransformNormal(&out, &from, &turn);
            frameVelocity = D3DXVECTOR4(out.x, out.y, out.z, 1.0f);
        }
    }
    homingTime -= dt;
    if (homingTime <= 0.0f)
        homingOn = 0;
}

void et0002::UpdateSpin()
{
    if (spinOn == 0)
        return;
    const float dt = Dt();
    if (spinDelay > 0.0f) {
        spinDelay -= dt;
        return;
    }
    const float angle = spinRate * dt;
    const D3DXVECTOR3 axis(spinAxis.x, spinAxis.y, spinAxis.z);
    // A tiny angle or a zero axis skips the rotation, but spinTime below still runs down, so the
    // spin ends on schedule.
    if (std::fabs(angle) > kSpinFloor && D3DXVec3Dot(&axis, &axis) > 0.0f) {
        D3DXMATRIX r;
        D3DXMatrixRotationAxis(&r, &axis, angle);
        const D3DXVECTOR3 v(frameVelocity.x, frameVelocity.y, frameVelocity.z);
        D3DXVECTOR3 out;
        D3DXVec3TransformNormal(&out, &v, &r);
        frameVelocity = D3DXVECTOR4(out.x, out.y, out.z, 1.0f);
    }
    // Angle and time both scale with dt, so the total turn does not depend on the time scale: rate
    // 0.02 for 45 frames is 0.9 radians, in 45 updates at dt 1 or 90 at dt 0.5.
    spinTime -= dt;
    if (spinTime <= 0.0f)
        spinOn = 0;
}

void et0002::UpdateHomingPoint()
{
    if (homingPointOn == 0)
        return;
    homingPointTime -= Dt();
    if (homingPointTime <= 0.0f)
        homingPointOn = 0;
    const D3DXVECTOR4 to = homingPoint - Position();
    // Within one unit the shot stops steering and keeps its heading, so it does not swing back and
    // forth around the point.
    if (LengthSq(to) < 1.0f) {
        homingPointOn = 0;
        return;
    }
    // Only the direction changes; the speed is carried over.
    velocity = WithLength(to, std::sqrt(LengthSq(velocity)));
    frameVelocity = ToFrame(velocity);
    AnglesFrom(velocity);
    spinOn = homingOn = 0;
}
