/*
 * Drives a bar built of line segments that charges, launches, then either flies by its own
 * velocity or rides a rig's motion. The maker calls SetOwner, AddSegment and SetBody, and RideOn
 * if it is to ride. In Update the Sweep or RideSweep handler counts down delay and life, grows the
 * segments and sets attacking. PostUpdate turns the grown ends into world ends, cuts them at
 * walls, feeds them to the line objects and lays the attack capsules along them. The hits on those
 * capsules are read by the next Update and shorten the bar's life.
 */
#include "effectobj/et000f.h"

#include "effectobj/EffectActionRows.h"
#include "effectobj/ShotSteps.h"
#include "effectobj/et0001.h"
#include "effectobj/et00a0.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cObjHit.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/cPlayerView.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kBarModel = "core.dat\\et0001.wmb";
constexpr const char* kBarTextures = "core.dat\\et0001.wtb";
constexpr int kBarChannel = 2;
constexpr int kBarUnkeyed = static_cast<int>(0x80000000u);
constexpr std::uint32_t kBarPushable = 0x2;
constexpr int kBarChargeEffect = 49, kBarLaunchEffect = 51, kRideLineEffect = 48, kBarLineEffect = 50;
constexpr int kBarLaunchSe = 44, kEm1010SetUpSe = 45, kGm0511SetUpSe = 125;
constexpr float kGrowRate = 0.05f, kSpeedRamp = 0.02f, kRideRate = 0.1f, kRideSpeed = 0.25f;
constexpr float kBodyRadius = 0.8f, kBodyWeight = 9999990.0f, kSegmentRadius = 0.4f;
constexpr std::uint32_t kBodyFlags = 4, kBodyVolumeFlag = 0x10000;
constexpr int kBarAttack = 373, kBarPower = 200;
constexpr float kMountedValue = 120.0f;
constexpr float kGroundReach = 1.5f, kGroundTurn = 0.1f, kGroundTurnLimit = 0.017453292f;

using BarActions = EffectActions<et000f, et000f::kId>;

// Indexed by action number, so the order must match the sweep, ride and end actions.
constexpr BarActions::Handler kBarExec[BarActions::kCount] = {&et000f::Sweep, &et000f::RideSweep, &et000f::End};

// The bodies' centres (x, y) by shape; z is -0.5 for all.
struct cBodyShape {
    int count;
    float centres[et000f::kBodies][2];
};
// Shape 0 is a column from -3 to 3, shape 1 a row from -3 to 5 whose last three bodies share one
// centre, and shape 2 a row from -3 to 3 with an extra body above and below both ends.
constexpr cBodyShape kBodyShapes[] = {
    {7, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, -1}, {0, -2}, {0, -3}}},
    {11, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {-1, 0}, {-2, 0}, {-3, 0}, {-3, 0}, {-3, 0}}},
    {11, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {-1, 0}, {-2, 0}, {-3, 0}, {3, 1}, {3, -1}, {-3, 1}, {-3, -1}}},
};

// Turns by the matrix without its translation and keeps v's w.
D3DXVECTOR4 BarTurned(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    const D3DXVECTOR3 in(v.x, v.y, v.z);
    D3DXVec3TransformNormal(&out, &in, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, v.w);
}

float BarDot(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

D3DXVECTOR4 BarUnit(const D3DXVECTOR4& v)
{
    const float n = std::sqrt(BarDot(v, v));
    // A zero vector stays zero, which avoids a division by zero.
    return n > 0.0f ? D3DXVECTOR4(v.x / n, v.y / n, v.z / n, 0.0f) : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

et000f* AsEt000f(cObj* object)
{
    return object != nullptr && object->objId == et000f::kId ? static_cast<et000f*>(object) : nullptr;
}

cGameObj* et000f::Line(int n) const
{
    return n >= 0 && n < kSegments ? static_cast<cGameObj*>(lines[n].Get()) : nullptr;
}

et00a0* et000f::Rig() const
{
    return AsEt00a0(rideRig.Get());
}

int et000f::Init()
{
    for (int i = 0; i < kSegments; ++i)
        attackVolumes[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < kBodies; ++i)
        bodyVolumes[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    // Testing the last volume of either kind stands for the whole array, which relies on Member
    // handing them out by index without gaps.
    if (attackVolumes[kSegments - 1] == nullptr || bodyVolumes[kBodies - 1] == nullptr)
        return 0;
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(kBarModel, &wmbSize);
    const void* wtb = FindFile(kBarTextures, &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    UpdateMatrices();
    Deactivate();
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < kSegments; ++i) {
        lines[i].Set(nullptr);
        lineStarted[i] = 0;
        shownEnds[i][0] = shownEnds[i][1] = segmentEnds[i][0] = segmentEnds[i][1] = origin;
        worldEnds[i][0] = worldEnds[i][1] = origin;
    }
    velocity = spin = origin;
    segmentCount = 0;
    lineDelay = kLineDelay;
    SetAction(kModeNormal, kActSweep, 0, 0);
    timeScale = timeScaleHandle.SetChannel(kBarChannel);
    rideRig.Set(nullptr);
    OnMoveObjList::Add(this, 1, 1);
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
    flags.fetch_and(~kBarPushable);
    ownerKind = -1;
    heldSound = 0;
    // Until SetOwner names a bank, the check in Update is skipped; otherwise a bar with no owner
    // kind would retire at once.
    effectBank = kNoBank;
    return 1;
}

void et000f::SetOwner(std::int32_t kind, cObj* owner)
{
    ownerKind = kind;
    switch (kind) {
    case kOwnerEm0080: effectBank = kOwnerEm0080; break;
    case kOwnerEm1010:
        heldSound = static_cast<std::uint32_t>(PlaySe(kEm1010SetUpSe, kOwnerEm1010, 1, 0));
        effectBank = kOwnerEm1010;
        break;
    case kOwnerGm0511:
        // This kind plays its set-up sound from em0080's bank, while its effects use its own.
        heldSound = static_cast<std::uint32_t>(PlaySe(kGm0511SetUpSe, kOwnerEm0080, 1, 0));
        effectBank = kOwnerGm0511;
        break;
    default: break;
    }
    user.Set(owner);
    // Remembers that there was a user, so a bar made without one is not taken for a bar whose user
    // has gone.
    userWatched = owner != nullptr ? 1 : 0;
}

void et000f::SetBody(int type)
{
    if (type < 0 || type >= static_cast<int>(sizeof kBodyShapes / sizeof kBodyShapes[0]))
        return;
    const cBodyShape& shape = kBodyShapes[type];
    for (int i = 0; i < shape.count; ++i)
        bodyVolumes[i]->SetUprightCapsule(D3DXVECTOR4(shape.centres[i][0], shape.centres[i][1], -0.5f, 1.0f),
                                          kBodyRadius, 0.0f, 0, &hitOwner, 0, kBodyFlags);
    // The weight and flag go to every body, even where the shape has fewer centres: shape 0 places
    // seven capsules.
    for (cObjHit* body : bodyVolumes) {
        body->weight = kBodyWeight;
        body->flags |= kBodyVolumeFlag;
    }
    flags.fetch_or(kBarPushable);
}

void et000f::Ride(float startFrame, float speed, float targetX, float startX)
{
    RideOn(AsEt00a0(ObjManager::Create(et00a0::kId, nullptr, -1)), startFrame, speed, targetX, startX);
}

void et000f::RideOn(et00a0* rig, float startFrame, float speed, float targetX, float startX)
{
    // With a null rig the action is not changed, so the bar stays in the ordinary sweep.
    rideRig.Set(rig);
    if (rig == nullptr)
        return;
    rig->PlayMotion(0, startFrame);
    rideSpeed = speed;
    rideOffset = D3DXVECTOR4(startX, 0.0f, 0.0f, 1.0f);
    rideTarget = targetX;
    SetAction(kModeNormal, kActRide, 0, 0);
}

cGameObj* et000f::AddSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    if (segmentCount < 0 || segmentCount >= kSegments)
        return nullptr;
    // The segment counts even if its line object could not be made: PostUpdate then draws nothing
    // for it but still attacks along it.
    const int n = segmentCount++;
    segmentEnds[n][0] = a;
    segmentEnds[n][1] = b;
    lines[n].Set(ObjManager::Create(et0001::kId, nullptr, -1));
    lineStarted[n] = 0;
    return Line(n);
}

void et000f::StopHeldSound()
{
    if (heldSound != 0)
        ObjSoundStop(heldSound, kSoundStopFrames);
    // Zeroed so that the later calls from End and Release do not stop the same handle twice.
    heldSound = 0;
}

void et000f::Update()
{
    if (ShotSteps::Paused())
        return;
    // When the bank its effects come from is gone, the bar retires at once, without the End
    // countdown.
    if (effectBank != kNoBank && EspManager::HasBank(effectBank) == 0) {
        StopHeldSound();
        Retire();
        return;
    }
    attacking = 0;
    timeScale = timeScaleHandle.GetScale();
    BarActions::Run(*this, kBarExec);
}

std::uint32_t et000f::KindBank() const
{
    return ownerKind == kOwnerEm0080 || ownerKind == kOwnerEm1010 || ownerKind == kOwnerGm0511
               ? static_cast<std::uint32_t>(ownerKind)
               : 0u;
}

void et000f::StartCharge()
{
    if (const std::uint32_t bank = KindBank())
        EspManager::CallEffect(nullptr, bank, kBarChargeEffect, &timeScaleHandle, this, nullptr, nullptr, 1, this, 0,
                               EspManager::kAnyVariant, 0, nullptr, EspManager::kAnyVariant, 1.0f);
}

void et000f::Launch()
{
    // Called on every update once the delay has run out. effectOn limits the launch effect, the
    // sound and em1010's fresh life to the first call, while Grow runs on each one.
    if (effectOn != 0) {
        effectOn = 0;
        EspManager::KillByKey(1, this, 0);
        if (const std::uint32_t bank = KindBank()) {
            EspManager::CallEffectOnObject(bank, kBarLaunchEffect, &timeScaleHandle, this, kBarUnkeyed, nullptr, 0);
            if (ownerKind == kOwnerEm1010)
                life = kLifeEm1010;
            PlaySe(kBarLaunchSe, ownerKind == kOwnerEm1010 ? kOwnerEm1010 : kOwnerEm0080, 0, 0);
        }
    }
    Grow();
}

void et000f::Grow()
{
    // At time scale 1 the segments reach full length in 20 frames: after 5 of them fade is 0.25,
    // and an end at x = 4 is shown at x = 1. Before the launch fade is 0 and both ends sit on the
    // bone.
    fade = std::min(fade + kGrowRate * timeScale, 1.0f);
    for (int i = 0; i < kSegments; ++i)
        for (int e = 0; e < 2; ++e)
            shownEnds[i][e] = segmentEnds[i][e] * fade;
}

void et000f::ClearVictims()
{
    for (cAtHit* a : attackVolumes)
        a->hit.store(0, std::memory_order_relaxed);
}

int et000f::AnyVictim() const
{
    int any = 0;
    for (int i = 0; i < segmentCount && i < kSegments; ++i)
        any |= attackVolumes[i]->hit.load(std::memory_order_relaxed) != 0 ? 1 : 0;
    return any;
}

void et000f::CutLife()
{
    flags.fetch_and(~kBarPushable);
    // The minimum makes repeated calls harmless: a bar that keeps reporting a victim goes on
    // counting down and is never extended.
    life = std::min(life, kLinger);
}

void et000f::Sweep()
{
    if (step == 0) {
        life = ownerKind == kOwnerEm1010 ? kLifeEm1010 : kLife;
        fade = speedFactor = 0.0f;
        delay = kDelay;
        ClearVictims();
        StartCharge();
        effectOn = armed = 1;
        // The velocity is given in world space and is kept in the bar's own frame from here on, to
        // be turned back by the current rotation at each move. It must be converted just once,
        // which the step guard ensures.
        velocity = BarTurned(velocity, InverseRotationMatrix());
        step = 1;
    }
    delay -= timeScale;
    if (delay <= 0.0f)
        Launch();
    // A lost user ends the bar just as a hit does; armed stays 0 afterwards, so it does no more
    // damage while it lingers.
    const bool userGone = userWatched != 0 && user.Get() == nullptr;
    if (AnyVictim() != 0 || userGone) {
        CutLife();
        armed = 0;
    }
    if (hitTaken != 0) {
        hitTaken = 0;
        CutLife();
        armed = 0;
    }
    life -= timeScale;
    if (life <= 0.0f) {
        SetAction(kModeNormal, kActEnd, 0, 0);
        return;
    }
    attacking = armed;
    if (delay <= 0.0f) {
        // Speed ramps up over 50 frames at time scale 1, reaching 0.2 of the velocity after 10.
        // The spin below uses the same factor, so the bar stands still until the launch.
        speedFactor = std::min(speedFactor + kSpeedRamp * timeScale, 1.0f);
        Position() = Position() + BarTurned(velocity, RotationMatrix()) * (speedFactor * timeScale);
        Position().w = 1.0f;
    }
    if (cModelNode* bone = GetBone(0)) {
        const float k = speedFactor * timeScale;
        bone->rotation.x = WrapAngle(bone->rotation.x + spin.x * k);
        bone->rotation.y = WrapAngle(bone->rotation.y + spin.y * k);
        bone->rotation.z = WrapAngle(bone->rotation.z + spin.z * k);
    }
}

void et000f::RideSweep()
{
    et00a0* rig = Rig();
    if (rig == nullptr) {
        SetAction(kModeNormal, kActEnd, 0, 0);
        return;
    }
    if (step == 0) {
        life = kLifeRide;
        fade = speedFactor = 0.0f;
        delay = kDelay;
        ClearVictims();
        StartCharge();
        step = 1;
        effectOn = 1;
    }
    delay -= timeScale;
    if (delay <= 0.0f) {
        Launch();
        // The speed passed to RideOn therefore holds during the charge alone.
        rideSpeed = kRideSpeed;
    }
    if (AnyVictim() != 0 || (userWatched != 0 && user.Get() == nullptr))
        CutLife();
    // A negative dot product means the bar is more than 90 degrees off the line of sight, so it
    // has passed behind the camera and needs little more time. The test on life matters: without
    // it life would be set back to kLinger on every frame and never run out.
    if (life > kLinger) {
        if (const Hw::cCameraView* view = ObjCurrentCameraView()) {
            const D3DXVECTOR4 eye = view->GetEye();
            const D3DXVECTOR4 toBar = BarUnit(Position() - eye);
            const D3DXVECTOR4 toTarget = BarUnit(view->GetTarget() - eye);
            if (BarDot(toBar, toTarget) < 0.0f)
                life = kLinger;
        }
    }
    life -= timeScale;
    if (life <= 0.0f) {
        SetAction(kModeNormal, kActEnd, 0, 0);
        return;
    }
    attacking = 1;
    // Closes a tenth of the gap per frame at time scale 1: from 0 towards 10 the offset goes 1,
    // 1.9, 2.71. The rig then steps before its bone point is read, so the bar uses this frame's
    // pose.
    rideOffset.x = (1.0f - kRideRate * timeScale) * rideOffset.x + rideTarget * kRideRate * timeScale;
    rig->Step(rideSpeed * timeScale);
    Position() = rig->GetBonePoint(rideOffset);
    Position().y += 2.0f;
    AlignToGround();
}

void et000f::AlignToGround()
{
    cColInfo info;
    const D3DXVECTOR4 up(0.0f, kGroundReach, 0.0f, 0.0f);
    // Probes from 1.5 above the bar to 1.5 below it; with no ground in reach the bar keeps its
    // present tilt.
    if (ColQueryThreadSegment(&info, Position() + up, Position() - up, 0, 0, nullptr) == 0)
        return;
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXVECTOR3 barUp(r._21, r._22, r._23);
    const D3DXVECTOR3 normal(info.normal.x, info.normal.y, info.normal.z);
    const D3DXVECTOR3 fallback(r._31, r._32, r._33);
    D3DXMATRIX turn, turned;
    // Turns the bar's up axis part of the way to the ground normal, at most one degree a call, so
    // a sudden change of slope does not snap it.
    MatrixTurnToward(&turn, barUp, normal, fallback, kGroundTurn, kGroundTurnLimit);
    D3DXMatrixMultiply(&turned, &r, &turn);
    SetRotationMatrix(turned);
    // The rotation was set directly, so its inverse has to be brought into line with it.
    RebuildInverseRotation();
}

void et000f::End()
{
    if (step == 0) {
        StopHeldSound();
        endTimer = kEndFrames;
        step = 1;
    }
    // The countdown runs on global time scale 0, not on the bar's own channel.
    if (RetireAfter::Tick(endTimer, GlobalTimeScaleHandles[0].GetScale()))
        Retire();
}

void et000f::PostUpdate()
{
    if (ShotSteps::Paused())
        return;
    // Must come first, since the segment ends below are built from the bone's world matrix.
    UpdateMatrices();
    if (lineDelay > 0.0f)
        lineDelay -= timeScale;
    const cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return;
    const D3DXMATRIX& w = bone->world;
    const D3DXVECTOR4 at(w._41, w._42, w._43, 0.0f);
    const bool linesOn = lineDelay <= 0.0f;
    for (int i = 0; i < segmentCount && i < kSegments; ++i) {
        D3DXVECTOR4* ends = worldEnds[i];
        for (int e = 0; e < 2; ++e) {
            ends[e] = BarTurned(shownEnds[i][e], w) + at;
            ends[e].w = 1.0f;
        }
        // Taken before either end is cut. Both ends are then probed outwards from the middle, so a
        // wall on one side shortens that half and leaves the other at full length.
        const D3DXVECTOR4 mid = (ends[0] + ends[1]) * 0.5f;
        for (int e = 0; e < 2; ++e) {
            cColInfo info;
            if (ColQueryThreadSegment(&info, mid, ends[e], kWallCutMask, 0, nullptr) != 0)
                ends[e] = D3DXVECTOR4(info.position.x, info.position.y, info.position.z, 1.0f);
        }
        cGameObj* line = Line(i);
        if (line == nullptr || !linesOn)
            continue;
        et0001::SetStartPoint(line, ends[0]);
        et0001::SetEndPoint(line, ends[1]);
        // The effect starts once, after the line has been given its first real end points.
        if (lineStarted[i] == 0) {
            lineStarted[i] = 1;
            if (ownerKind == kOwnerEm0080 || ownerKind == kOwnerEm1010)
                et0001::StartEffect(line, static_cast<std::uint32_t>(ownerKind),
                                    rideRig.Get() != nullptr ? kRideLineEffect : kBarLineEffect);
            else if (ownerKind == kOwnerGm0511)
                et0001::StartEffect(line, kOwnerGm0511, kRideLineEffect);
        }
        // Renewed while the bar attacks; afterwards the line is left with the last value it was
        // given.
        if (attacking != 0)
            et0001::SetLifetime(line, 2.0f, static_cast<int>(kEndFrames));
    }
    // The capsules wait for the line delay as well, so the bar cannot hit before its lines are due
    // to show.
    if (attacking == 0 || !linesOn)
        return;
    const D3DXVECTOR4 direction = BarTurned(D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), Root().world);
    const cPlayerView* player = MainPlayerView();
    const float value = player != nullptr && player->rideId != 0 ? kMountedValue : 0.0f;
    const int filter = rideRig.Get() != nullptr ? 4 : 0;
    for (int i = 0; i < segmentCount && i < kSegments; ++i) {
        cAtHit* a = attackVolumes[i];
        // Cleared as the capsule is placed again, so the next Update sees the hits of this
        // placement and none left from an earlier one.
        a->hit.store(0, std::memory_order_relaxed);
        a->SetCapsuleDir(filter, &hitOwner, worldEnds[i][0], worldEnds[i][1], kSegmentRadius, direction);
        a->SetTypePower(kBarAttack, kBarPower, value);
    }
}

void et000f::Release()
{
    // The lines and the rig are separate objects held by reference, so they are retired here and
    // would otherwise outlive the bar. The base Release comes last, after the references and the
    // sound are dealt with.
    for (cObjRef& l : lines)
        if (cObj* line = l.Get()) {
            line->Deactivate();
            line->Retire();
            l.Set(nullptr);
        }
    if (cObj* rig = rideRig.Get()) {
        rig->Deactivate();
        rig->Retire();
        rideRig.Set(nullptr);
    }
    StopHeldSound();
    cGameObj::Release();
}
