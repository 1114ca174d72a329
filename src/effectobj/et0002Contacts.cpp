// The shot's contacts: the player, the background and the water surface,
// the player's attacks on it, the parry and the deflection, and the hits of
// its reflected flight.

#include "effectobj/et0002.h"
#include "effectobj/ShotSteps.h"
#include "effectobj/et0002Vectors.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "obj/HitEffects.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/cMarkerTable.h"
#include "scene/SceneManager.h"

#include <cmath>

namespace tb = et0002Tables;
using et0002Vectors::kPi;
using et0002Vectors::LengthSq;
using et0002Vectors::WithLength;

namespace {

// Answers each contact of a shot by looking up an impact row for its type, ending the sounds and
// effects the row names, playing the impact, and returning whether the shot ends. Update calls the
// hit and wall checks and acts on the result, while PreUpdate passes strikes to OnDamaged. A
// strike or parry does not move the shot itself: it rewrites velocity and frameVelocity together
// and sets kStepReflect, which Update turns into the reflected flight. BuildReflectVolume then
// arms that flight from PostUpdate.
constexpr int kUnkeyedHit = static_cast<int>(0x80000000u);
constexpr std::uint32_t kWallMask = 0x400028u;
constexpr std::uint32_t kPassFace = 0x20000000u;
constexpr std::uint32_t kCore = 1, kPl0000 = 0x10000, kPl0010 = 0x10010, kBit4Owner = 0xf110, kPlain = 0xf500;
constexpr std::uint32_t kHitEm0060 = 0x20060, kHitEm0400 = 0x20400, kHitEm0600 = 0x20600;
// 60 degrees to either side, so the search behind the shot spans 120 degrees.
constexpr float kConeHalfAngle = 1.0471976f;
constexpr float kConeRange = 30.0f;
// 30 units squared, compared with the squared distance from PlayerDistanceSq.
constexpr float kStrongSq = 900.0f;



float PlayerDistanceSq(const D3DXVECTOR4& p)
{
    // Without a player the distance is huge, so each range test in PlayImpact fails.
    return gPlayer != nullptr ? LengthSq(gPlayer->centre - p) : 1e30f;
}

void Strong(int frames)
{
    SetPadVibration(0, 0.5f, 0.5f, frames, 0);
}

} // namespace

namespace {

// One impact row at the shot: its effect (at the matrix or the position),
// the bit-4 effect, its sounds and the pad.
void PlayImpact(et0002& s, const tb::cImpactRow& row, const D3DXMATRIX& at)
{
    const D3DXVECTOR4 p = s.Position();
    const D3DXVECTOR3 p3(p.x, p.y, p.z);
    if (row.owner != 0) {
        if (row.atPosition)
            EspManager::CallEffectAt(row.owner, row.effect, &s.timeScaleHandle, &p3, nullptr, kUnkeyedHit, nullptr, 0);
        else
            EspManager::CallEffectMatrixDefault(row.owner, row.effect, &s.timeScaleHandle, &at, kUnkeyedHit, nullptr,
                                                0);
    }
    if (row.bit4Effect && GameFlags::TestBit2(4))
        EspManager::CallEffectOnObject(kBit4Owner, 7, &GlobalTimeScaleHandles[3], nullptr, kUnkeyedHit, nullptr, 0);
    for (int se : row.se)
        if (row.seOwner != 0 && se >= 0)
            s.PlayOwnerSeAt(se, static_cast<int>(row.seOwner), p);
    const float d = PlayerDistanceSq(p);
    switch (row.vibration) {
    case tb::kStrong:
        if (d < kStrongSq)
            Strong(row.vibrationFrames);
        break;
    case tb::kWeakWithin10:
    case tb::kWeakWithin15:
        // 100 and 225 are the squares of 10 and 15.
        if (d < (row.vibration == tb::kWeakWithin10 ? 100.0f : 225.0f))
            SetPadVibration(0, 0.3f, 0.3f, 5, 0);
        break;
    case tb::kStrongAlwaysThenFive:
        // Vibrates at any distance for the row's frames; a player within 30 units then gets a
        // second call with 5 frames.
        Strong(row.vibrationFrames);
        if (d < kStrongSq)
            Strong(5);
        break;
    case tb::kNoVibration:
        break;
    }
}

// The keyed effects and the held cue the row ends first.
void EndFirst(et0002& s, const tb::cImpactRow& row)
{
    if (row.stopsHeldCue && s.heldSe != 0) {
        // Passes 60 frames where the end step passes 3. Clearing the handle afterwards keeps that
        // later stop from acting on the same cue.
        ObjSoundStop(s.heldSe, 60.0f);
        s.heldSe = 0;
    }
    if (row.killsKeyedFirst)
        EspManager::KillByKey(0, &s, 0);
}

// The enemy in the cone behind the shot, and its aim point as the target
// list last saw it.
bool FindBehind(et0002& s, TargetManager::cSeenTarget* seen, std::uint32_t* id)
{
    // The opposite of the heading, wrapped back into range: a velocity along +z has heading 0, so
    // the search looks along pi. It reads the velocity as it is now, so callers must search before
    // they overwrite it.
    const float back = WrapAngle(std::atan2(s.velocity.x, s.velocity.z) + kPi);
    cGameObj* target = TargetManager::FindInCone(&s, back, kConeHalfAngle, kConeRange, &s, 1, 0, 0xFFFFFFFFu);
    if (target == nullptr || TargetManager::Seen(target, seen) == 0)
        return false;
    *id = target->objId;
    return true;
}

} // namespace

int et0002::OnHitTarget()
{
    const tb::cImpactRow& row = tb::OnTarget(emitterType);
    // The victim is found only for the log line. A hit owner that is no game object gives null and
    // is logged as 0.
    const auto* by = dynamic_cast<const cGameObjHitOwner*>(Attack().firstVictim.load(std::memory_order_relaxed));
    const cGameObj* victim = by != nullptr ? by->GetObject() : nullptr;
    HwDebugPrint("[et0002] type %d bursts on 0x%x\n", emitterType, victim != nullptr ? unsigned(victim->objId) : 0u);
    EndFirst(*this, row);
    PlayImpact(*this, row, Root().world);
    return row.ends ? 1 : 0;
}

int et0002::OnReflectHit()
{
    const tb::cImpactRow& row = tb::OnReflect(emitterType);
    EndFirst(*this, row);
    PlayImpact(*this, row, Root().world);
    if (!row.ends)
        rearmDelay = 100.0f;
    return row.ends ? 1 : 0;
}

namespace {

void PlaySurface(et0002& s, const D3DXVECTOR4& p)
{
    const D3DXVECTOR3 p3(p.x, p.y, p.z);
    if (s.emitterType == 39) {
        EspManager::CallEffectAt(kHitEm0400, 3, &s.timeScaleHandle, &p3, nullptr, kUnkeyedHit, nullptr, 0);
        s.PlaySeAtPos(p, 181, static_cast<int>(kHitEm0400), 0, 0);
        return;
    }
    EspManager::CallEffectAt(kCore, tb::SurfaceEffect(s.emitterType), &s.timeScaleHandle, &p3, nullptr, kUnkeyedHit,
                             nullptr, 0);
}

} // namespace

int et0002::CheckSurface()
{
    const cWorldHooks& hooks = WorldHooks();
    // Both water hooks must be installed before either is called. Type 37 does not meet the
    // surface at all.
    if (gPlayer == nullptr || emitterType == 37 || hooks.waterMode == nullptr || hooks.surfaceHeight == nullptr ||
        hooks.waterMode() == 0)
        return 0;
    float h = 0.0f;
    if (hooks.surfaceHeight(Position(), &h) == 0 || Position().y > h)
        return 0;
    // Lifts the shot to the surface, so the marker and the effect appear at the waterline and not
    // at the depth reached: y = -0.4 under a surface at 0 becomes 0.
    Position().y = h;
    cMarkerTable::Add(2, Position(), 10.0f, 2.0f);
    PlaySurface(*this, Position());
    return 1;
}

int et0002::CheckWall()
{
    const D3DXVECTOR4& p = Position();
    // In this one room type 14 ignores both water and walls within 5 units (25 is the square) of x
    // = -121.43, z = 2.34, as long as it is above y = -2.34.
    if (emitterType == 14 && SceneManager::GetRoomId() == 0x110) {
        const float dx = p.x + 121.43f, dz = p.z - 2.34f;
        if (dx * dx + dz * dz < 25.0f && p.y > -2.34f)
            return 0;
    }
    if (emitterType == 37)
        return 0;
    // The water is tested first, so a shot that has met both in one frame bursts on the surface.
    if (CheckSurface() == 1)
        return 1;
    // A segment of no length has nothing to test, as on the first frame after Start.
    if (LengthSq(p - savedPoint) == 0.0f)
        return 0;
    cColInfo info;
    if (ColQueryThreadSegment(&info, savedPoint, p, kWallMask, 0, nullptr) == 0)
        return 0;
    const D3DXMATRIX at = ShotSteps::TurnedOnto(info.GetNormal(), info.GetPos());
    cMarkerTable::Add(2, p, 10.0f, 2.0f);
    // Such a face is answered like the water surface and ends the shot whatever its wall row says;
    // type 40 ends without an effect.
    if (info.MatchSurface(kPassFace) != 0) {
        if (emitterType != 40)
            PlaySurface(*this, p);
        return 1;
    }
    const tb::cImpactRow& row = tb::OnWall(emitterType);
    HwDebugPrint("[et0002] type %d bursts on a wall\n", emitterType);
    EndFirst(*this, row);
    PlayImpact(*this, row, at);
    return row.ends ? 1 : 0;
}

int et0002::OnDamaged(cDmgWk& record)
{
    if (gPlayer == nullptr)
        return 0;
    ApplyDamage(record.power, 0, 0);
    // Attack types up to 7 cannot bring the shot down: one that would leave hp at 0 leaves 1. Type
    // 17 is the exception and can be destroyed by them.
    if (record.attackType <= 7 && emitterType != 17 && hp < 1)
        hp = 1;
    // Raised to 30 but not shortened if already longer. PreUpdate takes no further strike until it
    // has run out.
    if (hitStopLength < 30.0f)
        hitStopLength = 30.0f;
    const cGameObjHitOwner* by = dynamic_cast<const cGameObjHitOwner*>(record.attacker);
    // Only a strike by the player gives hit stop and freezes the shot.
    if (by != nullptr && by->GetObject() == gPlayer) {
        const int t = ApplyHitStop(static_cast<std::uint32_t>(record.attackType), false);
        SetFreeze(static_cast<float>(t));
    }
    SpawnEnemyHitEffect(*this, record.attackType, record.contact, record.hitDirection, false, false);
    if (hp > 0)
        return 1;
    const D3DXMATRIX& m = Root().world;
    // Reached only with no hit points left. Types 17 and 44 burst and end, type 40 does nothing
    // more, and the others are deflected. Deflect does not restore hp, so PreUpdate ignores later
    // strikes on a deflected shot.
    switch (emitterType) {
    case 7:
    case 41:
        EspManager::CallEffectMatrixDefault(kPlain, 31, &timeScaleHandle, &m, kUnkeyedHit, nullptr, 0);
        Deflect(record.hitDirection);
        break;
    case 17:
        EspManager::CallEffectMatrixDefault(kHitEm0060, 7, &timeScaleHandle, &m, kUnkeyedHit, nullptr, 0);
        PlaySeAtPos(Position(), 50, static_cast<int>(kHitEm0060), 0, 0);
        EspManager::KillByKey(0, this, 0);
        step = kStepEnd;
        break;
    case 40:
        break;
    case 44:
        EspManager::CallEffectMatrixDefault(kHitEm0600, 28, &timeScaleHandle, &m, kUnkeyedHit, nullptr, 0);
        EspManager::KillByKey(0, this, 0);
        step = kStepEnd;
        break;
    default:
        Deflect(record.hitDirection);
        break;
    }
    return 1;
}

namespace {

// The send-back's effect and cue, and its line in the log.
void SendBackEffect(et0002& s, const char* how)
{
    HwDebugPrint("[et0002] type %d sent back (%s): speed %.2f\n", s.emitterType, how,
                 static_cast<double>(std::sqrt(LengthSq(s.velocity))));
    const D3DXMATRIX m = ShotSteps::TurnedOnto(s.velocity, s.Position());
    EspManager::CallEffectMatrixDefault(kPl0000, 217, &s.timeScaleHandle, &m, kUnkeyedHit, nullptr, 0);
    s.PlaySeAtPos(s.Position(), 225, static_cast<int>(kPl0010), 0, 0);
}

} // namespace

void et0002::Deflect(const D3DXVECTOR4& direction)
{
    const float speed = std::sqrt(LengthSq(velocity));
    TargetManager::cSeenTarget seen;
    std::uint32_t id = 0;
    // Has to come before velocity is replaced below, since the search cone points back along the
    // incoming flight.
    if (FindBehind(*this, &seen, &id)) {
        homingPoint = seen.aim;
        if ((id == 0x20102 || id == 0x20103) && gPlayer != nullptr) {
            const D3DXMATRIX& r = gPlayer->RotationMatrix();
            // Lowers the aim point by 3 units along the second row of the player's rotation, the
            // player's up axis.
            homingPoint.x -= 3.0f * r._21;
            homingPoint.y -= 3.0f * r._22;
            homingPoint.z -= 3.0f * r._23;
        }
        homingPointOn = 1;
        homingPointTime = 30.0f;
    }
    velocity = WithLength(direction, 2.0f * speed);
    if (gPlayer != nullptr) {
        const D3DXMATRIX& r = gPlayer->RotationMatrix();
        // Tilts the flight slightly upward, then the length is set back to twice the old speed.
        // With speed 1 and direction +z, (0, 0, 2) becomes (0, 0.2, 2) and then about (0, 0.199,
        // 1.99).
        velocity.x += 0.2f * speed * r._21;
        velocity.y += 0.2f * speed * r._22;
        velocity.z += 0.2f * speed * r._23;
    }
    velocity = WithLength(velocity, 2.0f * speed);
    AnglesFrom(velocity);
    frameVelocity = ToFrame(velocity);
    // Marks the shot as sent back once; Parry reads it to decide whether to look for an enemy.
    parameter = 1;
    step = kStepReflect;
    spinOn = homingOn = 0;
    SendBackEffect(*this, "struck");
}

void et0002::Parry()
{
    parryChannelTime = 5.0f;
    // Update calls this before its step blocks, so the reflected flight starts in the same frame
    // and the ordinary flight step is skipped.
    step = kStepReflect;
    const float speed = std::sqrt(LengthSq(velocity));
    // A second send-back aims at the body (bone 0) of the enemy behind it.
    TargetManager::cSeenTarget seen;
    std::uint32_t id = 0;
    // A first parry simply reverses the flight: (0, 0, 2) becomes (0, 0, -3). The same happens
    // later if no enemy is found behind the shot.
    if (parameter != 0 && FindBehind(*this, &seen, &id))
        velocity = WithLength(seen.body - Position(), speed * 1.5f);
    else
        velocity = D3DXVECTOR4(-1.5f * velocity.x, -1.5f * velocity.y, -1.5f * velocity.z, 1.0f);
    AnglesFrom(velocity);
    frameVelocity = ToFrame(velocity);
    parameter = 1;
    SendBackEffect(*this, "parried");
}

void et0002::BuildReflectVolume()
{
    // While the delay runs no new volume is built, and the frame on which it runs out does not
    // build one either.
    if (rearmDelay > 0.0f) {
        rearmDelay -= Dt();
        return;
    }
    const tb::cReflectRow& row = tb::Reflect(emitterType);
    cAtHit& a = ReflectAttack();
    a.SetTypePower(row.attackType, row.power, 0.0f);
    a.SetSphereDir(1, &hitOwner, Position(), row.radius, velocity);
}
