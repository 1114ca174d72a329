/*
 * Flies one weapon through a two-level state machine: `action` picks the flight plan or one of the
 * two end states, and `step` is the phase within the plan. Each frame PreUpdate takes a pending
 * hit, Update moves the weapon and may raise `attackOn`, and PostUpdate rebuilds the matrices and
 * then issues the attack box, so the box depends on both earlier results. All three stop early
 * while enemies are paused or once the owner is gone. Hover, wait and charge timers count down by
 * the weapon's time scale, and `stepTimer` is reused from phase to phase.
 */
#include "weapon/wp0183.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/HitEffects.h"
#include "obj/ObjFlags.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/cObjSeqEvents.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "weapon/cPlayerWeapon.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
// Radians for one turn step: the limit is 30 degrees, and the orbit limit below is 90.
constexpr float kTurnRate = 0.3f, kTurnLimit = 0.5235988f;
constexpr float kOrbitTurnRate = 0.5f, kOrbitTurnLimit = kPi / 2.0f;
constexpr float kAimHeight = 1.5f;
// The first must stay the square of the second (0.5 * 0.5 = 0.25), since Approach tests the
// squared length and then rescales to kMaxStep.
constexpr float kMaxStepSq = 0.25f, kMaxStep = 0.5f;
constexpr float kChargeFrames = 60.0f, kSettleFrames = 30.0f, kEffectFadeFrames = 30.0f;
constexpr float kNearPlayerSq = 225.0f;
constexpr float kMarkReach = 30.0f;
constexpr int kAttackType = 330, kAttackPower = 150, kHurtFilter = 2, kAttackFilter = 1;

bool HardDifficulty()
{
    return gGameProgress.difficulty >= 3;
}

bool EnemyPaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
}

// v normalised, or the fallback when v has no length.
D3DXVECTOR4 NormaliseOr(const D3DXVECTOR4& v, const D3DXVECTOR4& fallback)
{
    const float l2 = v.x * v.x + v.y * v.y + v.z * v.z;
    // Written as a negated comparison so that a NaN length also takes the fallback, along with
    // lengths below about 1e-6.
    if (!(l2 > 1e-12f))
        return fallback;
    const float k = 1.0f / std::sqrt(l2);
    return D3DXVECTOR4(v.x * k, v.y * k, v.z * k, 0.0f);
}

D3DXVECTOR4 Turned(const D3DXMATRIX& m, const D3DXVECTOR4& v)
{
    // Row vector times the upper 3x3 only, so the matrix's translation has no effect and w comes
    // out 0.
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

// v (world) into the frame of m (a rotation): the transposed turn.
D3DXVECTOR4 IntoFrame(const D3DXMATRIX& m, const D3DXVECTOR4& v)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._12 + v.z * m._13, v.x * m._21 + v.y * m._22 + v.z * m._23,
                       v.x * m._31 + v.y * m._32 + v.z * m._33, 0.0f);
}

} // namespace

wp0183* AsWp0183(cObj* object)
{
    return dynamic_cast<wp0183*>(object);
}

cDmgWk* wp0183::Hurt() const
{
    return static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
}

cAtHit* wp0183::Attack() const
{
    return static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

void wp0183::Se(int entry)
{
    PlaySe(entry, static_cast<int>(kBank), 1, 0);
}

int wp0183::Init()
{
    if (objId != kId || cPlayerWeapon::LoadIdModel(*this, "wp0183") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetMeshFlag2(1);
    SetMeshFlag10(1);
    SetDrawLayer(8);
    SetLightMask(8);
    OnMoveObjList::Add(this, 1, 1);
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
    // Spawn words 1 to 3 choose that plan; 0 or a larger word, such as 7, gives plan 0.
    const std::uint32_t word = spawnWordA;
    SetAction(0, word >= 1 && word <= 3 ? static_cast<std::int32_t>(word) : 0, kHoverTarget, 0);
    EspManager::CallEffectOnObject(kBank, 3, &timeScaleHandle, this, 0, this, 0);
    Scale() = D3DXVECTOR4(2.0f, 2.0f, 2.0f, Scale().w);
    // TakeHit refuses hits while this is above 0, so a new weapon can't be destroyed until ten
    // unpaused updates have run.
    hitStop = kHitStopFrames;
    if (cDmgWk* hurt = Hurt())
        hurt->SetSphere(kHurtFilter, &hitOwner, -1, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.5f);
    SetHp(1, -1);
    return 1;
}

bool wp0183::OwnerGone()
{
    // Has a side effect: the weapon retires here when no live owner is found, so a caller that
    // gets true must leave its frame at once.
    if (cPlayerWeapon::LiveRef(owner) != nullptr)
        return false;
    Retire();
    return true;
}

int wp0183::TakeHit(const D3DXVECTOR4& from, int actionCode)
{
    // The hp test makes destruction happen once: hp is set to 0 below, so later hits return 0.
    if (hp < 1 || hitStop > 0.0f)
        return 0;
    hitVector = IntoFrame(RotationMatrix(), from);
    // The added half turn points the yaw against the vector: a local (0, 0, 1) gives atan2 = 0,
    // then pi.
    hitYaw = WrapAngle(std::atan2(hitVector.x, hitVector.z) + kPi);
    hitYawDifference = WrapAngle(hitYaw - Angles().y);
    hitYawAbs = std::fabs(hitYawDifference);
    hitAction = actionCode;
    SpawnEnemyHitEffect(*this, actionCode, Position(), from, false, false);
    hp = 0;
    EnterState(kDestroyed);
    return 1;
}

void wp0183::PreUpdate()
{
    // The pause test comes first so that the owner check, which can retire the weapon, doesn't run
    // during a pause.
    if (EnemyPaused() || OwnerGone())
        return;
    cDmgWk* hurt = Hurt();
    if (hp >= 1 && hitStop <= 0.0f && hurt != nullptr && hurt->IsHit() != 0)
        TakeHit(hurt->hitDirection, hurt->attackType);
}

void wp0183::EnterState(int state)
{
    // Plan states start with a parameter of 0, while the two end states carry the current one
    // over.
    SetAction(0, state, kHoverTarget, state <= 3 ? 0 : parameter);
    points = 0;
    if (state == kDestroyed) {
        EspManager::EndByKey(kEffectFadeFrames, 0, this, 0);
        EspManager::CallEffectOnObject(kBank, 4, &timeScaleHandle, this, -1, nullptr, 0);
        Se(116);
        // From here stepTimer is the remaining life, which StepEnd counts down: 121 frames at
        // scale 1.
        stepTimer = kLifeAfter;
    } else if (state == kVanish) {
        EspManager::CallEffectOnObject(kBank, 42, &timeScaleHandle, this, -1, nullptr, 0);
        Se(71);
        stepTimer = kLifeAfter;
    }
}

D3DXVECTOR4 wp0183::Forward() const
{
    const D3DXMATRIX& m = const_cast<wp0183*>(this)->RotationMatrix();
    // The third matrix row is the local z axis in world space; `direction` stands in if that row
    // has no length.
    return NormaliseOr(D3DXVECTOR4(m._31, m._32, m._33, 0.0f), direction);
}

void wp0183::PickHoverPoint()
{
    // Without a player, target and hoverTimer keep their old values.
    if (gPlayer == nullptr)
        return;
    // These three draws happen in every plan, even where plan 3 ignores them. Changing their
    // number or order shifts every later value drawn from gRandom.
    const float r1 = gRandom.Unit(), r2 = gRandom.Unit();
    float yaw = gRandom.RangeFloat(-kPi, kPi);
    float height = 1.0f + 2.0f * r1, distance = 3.0f + 2.0f * r2;
    const int piece = variant;
    switch (action) {
    case 1:
        distance = 2.0f + 2.0f * r2;
        // The variant staggers pieces launched together: piece 2 hovers 60 + 20 = 80 frames, or 30
        // + 10 = 40 on hard.
        hoverTimer = HardDifficulty() ? 30.0f + 5.0f * piece : 60.0f + 10.0f * piece;
        break;
    case 2:
        height = 20.0f + 2.0f * r1;
        distance = 2.0f + 2.0f * r2;
        hoverTimer = HardDifficulty() ? 20.0f + 2.0f * piece : 30.0f + 2.0f * piece;
        break;
    case 3:
        yaw = orbitYaw;
        // Keeps the height between 1.0 and 2.0 on a ring of fixed radius 2.5. hoverTimer is left
        // alone here because StepPlan sets the whole orbit's time.
        height = 1.5f + 0.5f * std::sin(orbitHeight);
        distance = 2.5f;
        break;
    default:
        hoverTimer = 25.0f + 10.0f * gRandom.Unit();
        break;
    }
    // The player's root frame turned by the yaw, the offset placed in it.
    const D3DXMATRIX& frame = gPlayer->RotationMatrix();
    const float c = std::cos(yaw), s = std::sin(yaw);
    // Yaw 0 places the point along the player's local z axis, and yaw pi / 2 along local x.
    const D3DXVECTOR4 local(s * distance, height, c * distance, 0.0f);
    const D3DXVECTOR4 offset = Turned(frame, local);
    const D3DXVECTOR4 world(gPlayer->Position().x + offset.x, gPlayer->Position().y + offset.y,
                            gPlayer->Position().z + offset.z, 0.0f);
    const D3DXVECTOR4 rel(world.x - Position().x, world.y - Position().y, world.z - Position().z, 0.0f);
    // Stored as an offset from the weapon in its own frame, so Approach must turn it back with the
    // rotation before moving.
    target = IntoFrame(RotationMatrix(), rel);
}

void wp0183::TurnTowardPlayer(float rate, float limit)
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 aim(gPlayer->Position().x - Position().x, gPlayer->Position().y + kAimHeight - Position().y,
                          gPlayer->Position().z - Position().z, 0.0f);
    direction = NormaliseOr(aim, direction);
    // The turn is taken in the weapon's own frame: the angles left to the
    // aim, of which this frame's step joins the rotation.
    UpdateRotationMatrix();
    const D3DXVECTOR4 local = IntoFrame(RotationMatrix(), direction);
    const float yaw = std::atan2(local.x, local.z);
    // An aim above the weapon gives a negative pitch: local (0, 1, 1) yields -pi / 4.
    const float pitch = -std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z));
    // Starts from 0, not from the current angle, because yaw and pitch are already measured from
    // the weapon's own forward axis.
    Angles().y = ApproachAngle(0.0f, yaw, rate * timeScale, limit);
    Angles().x = ApproachAngle(0.0f, pitch, rate * timeScale, limit);
    UpdateRotationMatrix();
}

void wp0183::Approach()
{
    const float factor = action == 3 ? 0.3f : 0.1f;
    D3DXVECTOR4 stepBy(target.x * factor, target.y * factor, target.z * factor, 0.0f);
    // Eases in by a fraction of the remaining offset, with a cap. At factor 0.1, an offset of 3
    // moves 0.3, while 10 would move 1.0 and is cut to 0.5.
    if (stepBy.x * stepBy.x + stepBy.y * stepBy.y + stepBy.z * stepBy.z > kMaxStepSq) {
        const D3DXVECTOR4 unit = NormaliseOr(stepBy, direction);
        stepBy = D3DXVECTOR4(unit.x * kMaxStep, unit.y * kMaxStep, unit.z * kMaxStep, 0.0f);
    }
    // Scaling follows the cap, so slowed time slows capped steps too: 0.5 becomes 0.25 at scale
    // 0.5.
    stepBy = D3DXVECTOR4(stepBy.x * timeScale, stepBy.y * timeScale, stepBy.z * timeScale, 0.0f);
    // Only the offset still to travel is kept. It stays in the weapon's frame, so the turn below
    // swings it along with the weapon.
    target = D3DXVECTOR4(target.x - stepBy.x, target.y - stepBy.y, target.z - stepBy.z, 0.0f);
    const D3DXVECTOR4 world = Turned(RotationMatrix(), stepBy);
    Position().x += world.x;
    Position().y += world.y;
    Position().z += world.z;
    if (action == 3)
        TurnTowardPlayer(kOrbitTurnRate, kOrbitTurnLimit);
    else
        TurnTowardPlayer(kTurnRate, kTurnLimit);
}

// A hover point passed: the next point, or on to the wind-up.
void wp0183::EndHover()
{
    // Plans 1 and 3 keep this value and wind up after a single hover.
    bool charge = true;
    if (action == 0) {
        parameter += HardDifficulty() ? 2 : 1;
        // On normal, the fourth point is the first with an even chance to charge and the tenth
        // always charges. On hard the count rises by 2, so those become the second and fifth.
        charge = parameter >= 10 || (parameter >= 4 && gRandom.Unit() < 0.5f);
    } else if (action == 2) {
        charge = ++points >= 2;
    }
    step = charge ? kWindUp : kHoverTarget;
}

void wp0183::StepPlan()
{
    switch (step) {
    case kHoverTarget:
        if (action == 3) {
            orbitYaw = gRandom.RangeFloat(-kPi, kPi);
            orbitHeight = gRandom.RangeFloat(-kPi, kPi);
            hoverTimer = HardDifficulty() ? 180.0f : 300.0f;
        }
        PickHoverPoint();
        if (action == 0)
            Se(74);
        step = kApproach;
        [[fallthrough]];
    case kApproach:
        if (action == 3) {
            // 10 degrees of yaw and 2 of height phase per frame at scale 1, so a lap takes 36
            // frames. The point is picked again every frame, which keeps the ring centred on a
            // moving player.
            orbitYaw = WrapAngle(orbitYaw + 0.174533f * timeScale);
            orbitHeight = WrapAngle(orbitHeight + 0.0349066f * timeScale);
            const float keep = hoverTimer;
            PickHoverPoint();
            hoverTimer = keep;
        }
        Approach();
        hoverTimer -= timeScale;
        if (hoverTimer <= 0.0f)
            EndHover();
        break;
    case kWindUp:
        stepTimer = HardDifficulty() ? 20.0f : 30.0f;
        EspManager::EndByKey(kEffectFadeFrames, 0, this, 0);
        EspManager::CallEffectOnObject(kBank, 11, &timeScaleHandle, this, -1, nullptr, 0);
        if (action <= 1)
            Se(76);
        // The weapon neither moves nor turns in StepPlan between here and the charge, so the
        // marked line is the one it will fly.
        if (action == 2)
            MarkChargeSpot();
        step = kWait;
        break;
    case kWait:
        stepTimer -= timeScale;
        if (stepTimer <= 0.0f)
            step = kChargeStart;
        break;
    case kChargeStart:
        stepTimer = kChargeFrames;
        if (action <= 1)
            Se(75);
        step = kCharge;
        [[fallthrough]];
    case kCharge: {
        const D3DXVECTOR4 from = Position();
        direction = Forward();
        // The direction has unit length, so the charge covers one unit per frame at scale 1, about
        // 60 units before its timer ends.
        const D3DXVECTOR4 to(from.x + direction.x * timeScale, from.y + direction.y * timeScale,
                             from.z + direction.z * timeScale, 1.0f);
        D3DXVECTOR4 hit;
        // The whole segment is tested, not just its end, so a long step can't skip a thin wall. A
        // hit leaves the loop before attackOn is raised, so the impact frame deals no attack.
        if (ColQueryThreadSegmentPos(&hit, from, to, 0, 0, nullptr) != 0) {
            Position() = D3DXVECTOR4(hit.x, hit.y, hit.z, 1.0f);
            step = kSettle;
            if (gPlayer != nullptr) {
                const D3DXVECTOR4 d(gPlayer->centre.x - hit.x, gPlayer->centre.y - hit.y, gPlayer->centre.z - hit.z,
                                    0.0f);
                if (d.x * d.x + d.y * d.y + d.z * d.z < kNearPlayerSq)
                    SetPadVibration(0, 0.3f, 0.3f, 5, 0);
            }
            if (action <= 2)
                Se(action == 2 ? 73 : 72);
            break;
        }
        Position() = to;
        attackOn = 1;
        stepTimer -= timeScale;
        if (stepTimer <= 0.0f)
            EnterState(kVanish);
        break;
    }
    case kSettle:
        EspManager::EndByKey(kEffectFadeFrames, 0, this, 0);
        stepTimer = kSettleFrames;
        step = kSettleWait;
        break;
    // kSettleWait lands here: the weapon rests where it struck for 30 scaled frames, then
    // vanishes.
    default:
        stepTimer -= timeScale;
        if (stepTimer <= 0.0f)
            EnterState(kVanish);
        break;
    }
}

// Where the charge will strike: effect 12 at the wall point 30 ahead,
// turned to the surface.
void wp0183::MarkChargeSpot()
{
    const D3DXVECTOR4 from = Position();
    const D3DXVECTOR4 ahead = Forward();
    const D3DXVECTOR4 to(from.x + ahead.x * kMarkReach, from.y + ahead.y * kMarkReach, from.z + ahead.z * kMarkReach,
                         1.0f);
    D3DXVECTOR4 hit, normal;
    if (ColQueryThreadSegmentPosNormal(&hit, &normal, from, to, 0, 0, nullptr) == 0)
        return;
    const D3DXVECTOR3 at(hit.x, hit.y, hit.z);
    // Assumes a unit normal, as asin needs y within -1 to 1. A wall facing +x gives pitch 0 and
    // yaw pi / 2; a floor gives pitch -pi / 2.
    const D3DXVECTOR3 turn(-std::asin(normal.y), std::atan2(normal.x, normal.z), 0.0f);
    EspManager::CallEffectAt(kBank, 12, &timeScaleHandle, &at, &turn, -1, nullptr, 0);
}

void wp0183::StepEnd()
{
    // Repeated every frame because PostUpdate can activate the weapon again from an active attach
    // parent.
    Deactivate();
    // Counts by channel 0 instead of the weapon's own time scale handle.
    stepTimer -= TimeScaleManager::GetChannelScale(0);
    if (stepTimer <= 0.0f)
        Retire();
}

// The flying weapon's frame. Inputs: the owner (gone: it retires), the
// player's root, the time scale, the wall query of the charge. State: the
// action (0-3 the plan's variants, 4 destroyed, 5 vanish), its step and
// timers, the hover counter. Outputs: its position and turn, the attack-on
// word for the post-update, effects and sounds.
void wp0183::Update()
{
    if (EnemyPaused() || OwnerGone())
        return;
    timeScale = timeScaleHandle.GetScale();
    // Falls by a whole frame whatever the time scale.
    if (hitStop > 0.0f)
        hitStop -= 1.0f;
    // Cleared before the step runs, so an attack lasts only for a frame in which the charge really
    // advanced.
    attackOn = 0;
    // Must precede the dispatch below, which would otherwise treat an unknown action as an end
    // state.
    if (action > kVanish)
        action = 0;
    if (action >= kDestroyed)
        StepEnd();
    else
        StepPlan();
    cObjSeqEvents events(*this);
    motion.seq.FireEvents(&events, motion.GetLastStep());
}

void wp0183::PostUpdate()
{
    if (EnemyPaused() || OwnerGone())
        return;
    UpdateAttach();
    // Has to run before the attack box is set, which reads the root's world matrix for this
    // frame's position.
    UpdateMatrices();
    if (cGameObj* parent = GetAttachParent()) {
        if (parent->IsActive() != 0)
            Activate();
        else
            Deactivate();
        SetMeshFlag2(parent->GetFlag2Switch());
    }
    cAtHit* attack = Attack();
    if (attackOn == 0 || attack == nullptr)
        return;
    attack->SetTypePower(kAttackType, kAttackPower, 0.0f);
    attack->SetBoxDir(kAttackFilter, &hitOwner, Root().world, D3DXVECTOR4(0.1f, 0.2f, 0.5f, 0.0f), Forward());
}

void wp0183::Release()
{
    // The owner is told while the reference still holds it, so this must come before Clear. An
    // owner that isn't a cFlyingWeaponOwner fails the cast and is skipped.
    if (auto* keeper = dynamic_cast<cFlyingWeaponOwner*>(cPlayerWeapon::LiveRef(owner)))
        keeper->ForgetWeapon(this);
    owner.Clear();
    cGameObj::Release();
}
