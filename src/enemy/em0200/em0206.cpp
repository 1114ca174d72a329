// The em0200 family's small enemies: em0206, the diving minion (hover and
// dive, formation drop, knocked toward the boss, its 600-frame life), and
// em0207, the pop-up turret (flat until woken, rise, watch, three-shot
// bursts while the player is in its cone, sink when knocked), on one shared
// layout and hit intake.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "effectobj/et0002.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/FamilyBody.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

namespace em0206Minion {

constexpr int kGameStateBit = 3;
constexpr std::uint32_t kBodyPush = 2, kPushFlags = 6;
constexpr float kPi = 3.1415927f;
// Compared with squared distances, so 225 means 15 units. em0206 uses it as the range it trails
// the player at, and em0207 as the range at which it rises.
constexpr float kNearSq = 225.0f, kBossRange = 500.0f, kBossReach = 8.0f;
// A third of a full turn (120 degrees) sets the spacing of the formation's slots. The step is 6
// degrees, so 60 steps make one circle.
constexpr float kThird = 2.0943952f, kPhaseStep = 0.10471976f;
constexpr std::uint32_t kGroundMask = 4096;

// Only b is scaled by k, and w comes from a, so adding a direction to a position leaves it a
// point.
D3DXVECTOR4 Plus(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float k = 1.0f)
{
    return D3DXVECTOR4(a.x + b.x * k, a.y + b.y * k, a.z + b.z * k, a.w);
}

// w is 0 because the difference is a direction, not a point.
D3DXVECTOR4 Minus(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    return D3DXVECTOR4(a.x - b.x, a.y - b.y, a.z - b.z, 0.0f);
}

float Length(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// v made unit length; a zero vector stays zero.
D3DXVECTOR4 Unit(const D3DXVECTOR4& v)
{
    const float l = Length(v);
    return l > 0.0f ? D3DXVECTOR4(v.x / l, v.y / l, v.z / l, v.w) : D3DXVECTOR4(0.0f, 0.0f, 0.0f, v.w);
}

// Row vector times the upper 3x3 of m: the translation row is left out, so this turns offsets and
// directions and must not be used for points.
D3DXVECTOR4 Through(const D3DXVECTOR4& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

D3DXVECTOR4 BoneOrigin(const cModelNode& b)
{
    return D3DXVECTOR4(b.world._41, b.world._42, b.world._43, 1.0f);
}

} // namespace em0206Minion

namespace mn = em0206Minion;
namespace sh = em0200Shared;

// ---- the shared layout

em0200Minion::em0200Minion(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    body_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    damage_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    attack_ = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

// The frozen test comes after the effect cooldown, which therefore runs on through a freeze. An
// enemy with no hit points or with noDamageTimer running skips PreHit as well as the damage test,
// so setting hp to 0 is enough to keep both from happening again.
void em0200Minion::PreUpdate()
{
    TickEffectCooldown();
    if (sh::Frozen() || hp <= 0 || noDamageTimer > 0.0f)
        return;
    PreHit();
    if (!IsMode(kModeEvent) && damageVolume().IsHit() != 0)
        TakeHit();
}

// Turns one contact into damage, freeze, effect and reaction. Damage has to be applied before
// AfterHit, because both subclasses choose their reaction from the hp that is left.
void em0200Minion::TakeHit()
{
    const HitInfo hit = HitFromVolume(damageVolume());
    const D3DXMATRIX& r = RotationMatrix();
    const D3DXVECTOR4 d = mn::Minus(hit.contact, Position());
    // Dotting d with the matrix rows multiplies by the transpose, which undoes a pure rotation and
    // gives the contact in local axes. Adding pi then makes the heading point away from the
    // contact: one straight along local +z gives atan2(0, 1) = 0, so the heading is half a turn.
    const float lx = d.x * r._11 + d.y * r._12 + d.z * r._13, lz = d.x * r._31 + d.y * r._32 + d.z * r._33;
    hitHeading = WrapAngle(std::atan2(lx, lz) + mn::kPi);
    hitRelative = WrapAngle(hitHeading - Angles().y);
    hitRelativeAbs = std::fabs(hitRelative);
    lastHitKind = hit.type;
    hitPosition = hit.contact;
    NotifyPlayerHit(hit.type, hit.attacker, hit.damage);
    AddGaugeForHit(hit.type, hit.attacker, 1.0f);
    ApplyDamage(hit.damage, 0, 0);
    // Update takes 1 off for each unfrozen call whatever the time scale, so 3 keeps PreUpdate from
    // taking another hit until three updates have passed. The max keeps a longer wait that is
    // already set.
    noDamageTimer = std::max(noDamageTimer, 3.0f);
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
    AfterHit(hit.type);
}

// Jitters bone 0 around restPosition, not around its current place, so the offsets never add up.
// The reach shrinks with the timer: set to 10, the first call moves each axis by up to 0.09, and
// the tenth has k = 0 and puts the bone back exactly. It counts calls, not scaled time.
void em0200Minion::StepShake()
{
    cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return;
    if (shakeTimer > 0.0f) {
        shakeTimer -= 1.0f;
        const float k = shakeTimer * 0.01f;
        const float x = gRandom.RangeFloat(-1.0f, 1.0f), y = gRandom.RangeFloat(-1.0f, 1.0f);
        const float z = gRandom.RangeFloat(-1.0f, 1.0f);
        bone->translation = D3DXVECTOR4(restPosition.x + x * k, restPosition.y + y * k, restPosition.z + z * k,
                                        bone->translation.w);
        if (shakeTimer <= 0.0f)
            bone->translation = restPosition;
    }
}

// A wait spread over two steps: an even step arms timerB and moves on to the odd one, which counts
// down. A caller must send both steps of the pair here and set the next step itself on true.
// Held(30) entered at step 2 arms on that call and, at time scale 1, returns true on the 30th call
// after it.
bool em0200Minion::Held(float frames)
{
    if (step % 2 == 0) {
        timerB = frames;
        ++step;
        return false;
    }
    timerB -= timeScale;
    return timerB <= 0.0f;
}

void em0200Minion::Update()
{
    if (sh::Frozen())
        return;
    timeScale = timeScaleHandle.GetScale();
    timeScale = GetTimeScale();
    if (noDamageTimer > 0.0f)
        noDamageTimer -= 1.0f;
    // Set again before the actions on each update, so an action that clears kBodyPush does so for
    // that update only and has to clear it again on the next.
    flags.fetch_or(mn::kPushFlags);
    RunActions();
    StepShake();
}

// The order matters: BuildAttacks reads bone 0's world matrix, so the attachment and the matrices
// must be brought up to date first. The attack volume is reset each time and exists afterwards
// only if BuildAttacks sets it again.
void em0200Minion::PostUpdate()
{
    if (sh::Frozen())
        return;
    UpdateAttach();
    UpdateMatrices();
    attackVolume().Reset();
    BuildAttacks();
}

// Stops before registering a target when the model fails to load, so the Init methods can simply
// return 0.
bool em0200Minion::LoadMinion(const char* name, const char* wmb, const char* wtb, float lockHeight, int hitPoints)
{
    if (FamilyBody::LoadModelAndLayers(*this, name, wmb, wtb) == 0)
        return false;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    TargetManager::Add(this);
    lockOnBone = subAimBone = 1;
    lockOnOffset = D3DXVECTOR4(0.3f, lockHeight, 0.0f, 1.0f);
    SetHp(hitPoints, hitPoints);
    return true;
}

// Call this after LoadMinion: the rest position that StepShake returns to is read from bone 0 of
// the loaded model.
void em0200Minion::SetUpMinionDamage(float radius)
{
    damageVolume().SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), radius);
    damageVolume().flags |= 2;
    damageVolume().AddRejectType(kRefusedType);
    shakeTimer = 0.0f;
    if (const cModelNode* b = GetBone(0))
        restPosition = b->translation;
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetSortKey(8);
}

// ---- em0206

constinit const em0206::Handler em0206::ActionExecTable[kActionCount] = {
    &em0206::ActFollow, &em0206::ActHoverDive, &em0206::ActFormation, &em0206::ActKnocked, &em0206::ActDeath};

em0206::em0206(const ObjClass& cls, std::byte* storage) : em0200Minion(cls, storage) {}

// em0206::Init. In: the pack "em0206.dat". Out: 500 hit points, a target,
// 600 frames of life, action 1 (2 with spawn word B 1); 0 when the model
// does not load.
int em0206::Init()
{
    if (!LoadMinion("em0206", "em0206.dat\\em0206.wmb", "em0206.dat\\em0206.wtb", 0.0f, kHp))
        return 0;
    // Set after LoadMinion has already updated the matrices, so the half size shows from the next
    // matrix update.
    Scale() = D3DXVECTOR4(0.5f, 0.5f, 0.5f, Scale().w);
    bodyVolume().SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.5f, 0.0f, -1, &hitOwner, 0, 0);
    SetUpMinionDamage(3.2f);
    drift = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
    life = kLife;
    SetAction(kModeNormal, spawnWordB == 1 ? kActFormation : kActHoverDive, 0, 0);
    return 1;
}

// Two ways to die without being hit: the life ran out, or the game state bit is set and the shared
// wait is over. Each sets hp to 0, which stops PreUpdate from calling this again and restarting
// ActDeath from its first step.
void em0206::PreHit()
{
    if (life <= 0.0f) {
        hp = 0;
        SetAction(kModeNormal, kActDeath, 0, 0);
    } else if (GameFlags::TestBit(mn::kGameStateBit) && ObjManager::IsWaitCOver() != 0) {
        // The wait belongs to ObjManager rather than to one minion. Starting it anew here makes
        // the other minions wait their turn instead of all going on the same update.
        ObjManager::StartWaitC();
        hp = 0;
        SetAction(kModeNormal, kActDeath, 0, 0);
    }
}

// Kinds above 7 knock the minion away whatever hit points remain. hp is then zeroed, so it can't
// be hit again in flight. Weaker hits only shake it until its hit points are gone.
void em0206::AfterHit(int kind)
{
    if (kind > 7) {
        // Knocked: the unit vector from the world's origin toward the hit.
        hp = 0;
        drift = mn::Unit(D3DXVECTOR4(hitPosition.x, hitPosition.y, hitPosition.z, 1.0f));
        SetAction(kModeNormal, kActKnocked, 0, 0);
    } else if (hp > 0) {
        shakeTimer = 10.0f;
    } else {
        SetAction(kModeNormal, kActDeath, 0, 0);
    }
}

// Life runs on scaled time: 600 lasts 600 updates at scale 1 and 1200 at 0.5. PreHit acts on its
// end, not this method.
void em0206::RunActions()
{
    if (life > 0.0f)
        life -= timeScale;
    ObjActionTable<em0206, kActionCount>::RunEntry(*this, ActionExecTable);
}

// Serves the requests that the actions made during Update. Both flags are cleared at the end, so
// an action must raise its flag on each update it wants the volume to exist. The blast wins if
// both are set.
void em0206::BuildAttacks()
{
    const cModelNode* b = GetBone(0);
    const D3DXVECTOR4 centre = b != nullptr ? mn::BoneOrigin(*b) : Position();
    if (blastOn != 0) {
        attackVolume().SetTypePower(266, 100, 0.0f);
        attackVolume().SetSphere(1, &hitOwner, centre, 5.0f);
    } else if (contactOn != 0) {
        attackVolume().SetTypePower(331, 100, 120.0f);
        attackVolume().SetSphere(0, &hitOwner, centre, 2.0f);
    }
    blastOn = contactOn = 0;
}

// Moves first, then takes 5% off the drift per unit of time scale. With nothing added, a drift of
// length 1 carries the minion about 20 units in all before it dies away.
void em0206::Drift()
{
    Position() = mn::Plus(Position(), drift, timeScale);
    const float k = 1.0f - 0.05f * timeScale;
    drift = D3DXVECTOR4(drift.x * k, drift.y * k, drift.z * k, drift.w);
}

// Pushes the drift toward the player and lets Drift damp it. The sideways push stops within 15
// units, so the minion coasts near the player instead of settling on top of them.
void em0206::ActFollow()
{
    if (gPlayer != nullptr) {
        D3DXVECTOR4 d = mn::Minus(gPlayer->centre, Position());
        d.y = 0.0f;
        if (d.x * d.x + d.z * d.z > mn::kNearSq)
            drift = mn::Plus(drift, mn::Unit(d), 0.05f * timeScale);
        // The height band: no vertical push while the minion is 0.5 to 2.5 above the player's
        // position. At the same height h is 1.5, so it climbs; at 3 above h is -1.5, so it sinks.
        const float h = gPlayer->Position().y - Position().y + 1.5f;
        if (h > 1.0f)
            drift.y += 0.02f * timeScale;
        else if (h < -1.0f)
            drift.y -= 0.02f * timeScale;
        // Caps the speed at 1 unit per frame while keeping the direction. Slower drifts are left
        // alone.
        if (mn::Length(drift) > 1.0f)
            drift = mn::Unit(drift);
    }
    Drift();
}

// Step 1 hovers, 2 and 3 hold still, 4 and 5 dive, 6 and 7 rest on the ground before death. The
// held pairs must begin on an even step, since Held reads the parity.
void em0206::ActHoverDive()
{
    const bool pushOff = step == 1 || step == 3;
    if (pushOff)
        flags.fetch_and(~mn::kBodyPush);
    switch (step) {
    case 0:
        // Spawn word A staggers the dives: words 0, 1 and 2 hover for 120, 150 and 180 frames, and
        // 4 and 5 repeat the times of 1 and 2. ActFormation uses the same grouping for its slots.
        timerB = spawnWordA == 1 || spawnWordA == 4 ? 150.0f : spawnWordA == 2 || spawnWordA == 5 ? 180.0f : 120.0f;
        attackVolume().hitCount.store(0);
        // Zero makes the first pass of step 1 pick a hover point at once. After that a new one is
        // picked every 30 to 40 frames.
        timerC = 0.0f;
        workVector = Position();
        step = 1;
        break;
    case 1: {
        timerC -= timeScale;
        if (timerC <= 0.0f) {
            timerC = 30.0f + gRandom.RangeFloat(0.0f, 1.0f) * 10.0f;
            if (gPlayer != nullptr) {
                D3DXMATRIX yaw, m, roll, r;
                D3DXMatrixRotationY(&yaw, Angles().y);
                // With row vectors the left matrix applies first: the yaw, then the rotation
                // matrix. The yaw is the minion's own, so the hover offset does not follow the way
                // the player faces.
                D3DXMatrixMultiply(&m, &yaw, &RotationMatrix());
                // The point lies 9 to 21 units back and 8 up from the player, plus 0 to 12 units
                // in a random direction around the local z axis. The roll is multiplied in before
                // m so that it turns about that local axis and not the world's.
                const float back = -15.0f + gRandom.RangeFloat(-1.0f, 1.0f) * 6.0f;
                const float up = gRandom.RangeFloat(0.0f, 1.0f) * 12.0f;
                D3DXMatrixRotationZ(&roll, gRandom.RangeFloat(-1.0f, 1.0f) * mn::kPi);
                D3DXMatrixMultiply(&r, &roll, &m);
                workVector = mn::Plus(mn::Plus(gPlayer->Position(), mn::Through(D3DXVECTOR4(0.0f, 8.0f, back, 0.0f), m)),
                                      mn::Through(D3DXVECTOR4(0.0f, up, 0.0f, 0.0f), r));
            }
        }
        D3DXVECTOR4 v = mn::Minus(workVector, Position());
        // Covers a tenth of the gap per frame, capped at 1 unit: 30 units away gives 3, cut to 1,
        // while 5 away gives 0.5. The minion thus eases in only over the last 10 units.
        v = D3DXVECTOR4(v.x * 0.1f, v.y * 0.1f, v.z * 0.1f, 0.0f);
        if (mn::Length(v) > 1.0f)
            v = mn::Unit(v);
        Position() = mn::Plus(Position(), v, timeScale);
        timerB -= timeScale;
        if (timerB <= 0.0f)
            step = 2;
        break;
    }
    case 2:
    case 3:
        if (Held(30.0f))
            step = 4;
        break;
    case 4:
        workVector = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
        timerB = 180.0f;
        timerC = 15.0f;
        step = 5;
        break;
    case 5: {
        contactOn = 1;
        Position() = mn::Plus(Position(), workVector, timeScale);
        // Steers only for the first 15 frames of the dive. After that the course is fixed, which
        // lets the player sidestep it.
        if (timerC > 0.0f && gPlayer != nullptr) {
            timerC -= timeScale;
            // Each call adds 0.2 toward the player to the old course, and the result is cut back
            // to length 1, so the dive bends toward the player rather than snapping round.
            workVector = mn::Plus(workVector, mn::Unit(mn::Minus(gPlayer->centre, Position())), 0.2f);
            if (mn::Length(workVector) > 1.0f)
                workVector = mn::Unit(workVector);
        }
        D3DXVECTOR4 at;
        // On contact the minion is moved to the point found and step 6 begins the rest. contactOn
        // is no longer raised from then on, so the contact attack ends with the dive.
        if (ColQueryThreadSpherePos(&at, Position(), 3.0f, 0, mn::kGroundMask, nullptr) != 0) {
            Position() = D3DXVECTOR4(at.x, at.y, at.z, Position().w);
            step = 6;
            break;
        }
        // No ground met: the dive ends by its own timer.
        timerB -= timeScale;
        if (timerB <= 0.0f)
            SetAction(kModeNormal, kActDeath, 0, 0);
        break;
    }
    default:
        if (Held(15.0f))
            SetAction(kModeNormal, kActDeath, 0, 0);
        break;
    }
}

// Circle behind the player, hold, gather above them, drop, rest, die. Steps 2 and 8 must stay even
// for Held.
void em0206::ActFormation()
{
    if (step == 1 || step == 3 || step == 5)
        flags.fetch_and(~mn::kBodyPush);
    // Stays the identity without a player; the steps that turn offsets through m do so only when
    // there is one.
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    if (gPlayer != nullptr) {
        D3DXMATRIX yaw;
        D3DXMatrixRotationY(&yaw, Angles().y);
        D3DXMatrixMultiply(&m, &yaw, &RotationMatrix());
    }
    // Covers a tenth of the remaining gap per frame with no speed cap, unlike the hover: 20 units
    // away moves 2 in one frame.
    const auto toward = [this](const D3DXVECTOR4& to) {
        const D3DXVECTOR4 d = mn::Minus(to, Position());
        Position() = mn::Plus(Position(), d, 0.1f * timeScale);
    };
    switch (step) {
    case 0:
        // The three slots start 120 degrees apart: word 1 at -120, 2 at 0, 0 at +120. Equal steps
        // in phase keep them evenly spaced around the circle.
        phase = spawnWordA == 1 || spawnWordA == 4 ? -mn::kThird : spawnWordA == 2 || spawnWordA == 5 ? 0.0f : mn::kThird;
        timerB = spawnWordA == 1 || spawnWordA == 4 ? 150.0f : spawnWordA == 2 || spawnWordA == 5 ? 180.0f : 120.0f;
        attackVolume().hitCount.store(0);
        step = 1;
        break;
    case 1:
        if (gPlayer != nullptr) {
            // The circle's centre is 8 up and 15 back from the player, and its radius is 4. The
            // phase advances once per update, not by scaled time, so a slowed minion still takes
            // 60 updates to go round.
            const D3DXVECTOR4 centre = mn::Plus(gPlayer->Position(), mn::Through(D3DXVECTOR4(0.0f, 8.0f, -15.0f, 0.0f), m));
            D3DXMATRIX roll, r;
            D3DXMatrixRotationZ(&roll, phase);
            D3DXMatrixMultiply(&r, &roll, &m);
            toward(mn::Plus(centre, mn::Through(D3DXVECTOR4(0.0f, 4.0f, 0.0f, 0.0f), r)));
            phase = WrapAngle(phase + mn::kPhaseStep);
        }
        timerB -= timeScale;
        if (timerB <= 0.0f)
            step = 2;
        break;
    case 2:
    case 3:
        if (Held(10.0f))
            step = 4;
        break;
    // The gathering point is taken once, so the player can walk out from under it. The slots line
    // up 5 units apart, 20 above the player; without a player the minion climbs 20 above where it
    // is.
    case 4: {
        timerB = 30.0f;
        workVector = mn::Plus(Position(), D3DXVECTOR4(0.0f, 20.0f, 0.0f, 0.0f));
        if (gPlayer != nullptr) {
            const float x = spawnWordA == 1 || spawnWordA == 4 ? 0.0f : spawnWordA == 2 || spawnWordA == 5 ? -5.0f : 5.0f;
            workVector = mn::Plus(gPlayer->Position(), mn::Through(D3DXVECTOR4(x, 20.0f, 0.0f, 0.0f), m));
        }
        step = 5;
        break;
    }
    case 5:
        toward(workVector);
        timerB -= timeScale;
        if (timerB <= 0.0f)
            step = 6;
        break;
    case 6:
        timerB = 120.0f;
        step = 7;
        break;
    case 7: {
        contactOn = 1;
        previousPosition = Position();
        // The fall is 1 unit per update, while its 120-frame limit runs on scaled time. At scale 1
        // that allows a drop of about 120 units before the minion gives up and dies.
        Position().y -= 1.0f;
        cColInfo hit;
        // Testing the whole segment from the old position to the new one leaves no gap between
        // updates where a surface could be passed over.
        if (ColQueryThreadSegment(&hit, previousPosition, Position(), 0, 0, nullptr) != 0) {
            const D3DXVECTOR4 at = hit.GetPos();
            Position() = D3DXVECTOR4(at.x, at.y, at.z, Position().w);
            step = 8;
            break;
        }
        timerB -= timeScale;
        if (timerB <= 0.0f)
            SetAction(kModeNormal, kActDeath, 0, 0);
        break;
    }
    default:
        if (Held(15.0f))
            SetAction(kModeNormal, kActDeath, 0, 0);
        break;
    }
}

// Flies the minion toward the nearest boss with the blast volume on. The flight ends when that
// volume has hit something or after 120 frames.
void em0206::ActKnocked()
{
    flags.fetch_or(mn::kPushFlags);
    if (step == 0) {
        timerA = 120.0f;
        // Cleared on entry because the count ends the flight below: a hit left over from the dive
        // would end it at once.
        attackVolume().hitCount.store(0);
        step = 1;
    }
    if (auto* boss = dynamic_cast<cGameObj*>(ObjManager::FindNearestObjToPlayer(em0200::kId, mn::kBossRange));
        boss != nullptr && !boss->IsRetired()) {
        D3DXVECTOR4 aim;
        boss->GetTargetPos(&aim);
        const D3DXVECTOR4 d = mn::Minus(aim, Position());
        // At the boss (or on its point) it does not move toward it.
        if (mn::Length(d) > mn::kBossReach) {
            // Blends 0.1 toward the aim point into the course, then restores length 1, which
            // cancels the damping Drift applied. Within 8 units, or with no boss, this is skipped
            // and the minion slows by 5% a frame.
            drift = mn::Plus(drift, mn::Unit(d), 0.1f * timeScale);
            drift = mn::Unit(drift);
        }
    }
    timerA -= timeScale;
    if (timerA <= 0.0f || attackVolume().hitCount.load() != 0) {
        SetAction(kModeNormal, kActDeath, 0, 0);
    } else {
        // Raised only while the flight goes on, so the update that ends it asks for no further
        // blast.
        blastOn = 1;
    }
    Drift();
}

// Two clocks run here: timerA on global scale channel 2 decides when the body is deactivated, and
// timerC on the minion's own scale decides when it may retire. The effect plays once, on step 0.
void em0206::ActDeath()
{
    if (step == 0) {
        EspManager::CallEffectOnObject(em0200::kOwner, 61, &timeScaleHandle, this, -1, nullptr, 0);
        timerC = RetireAfter::kFrames;
        timerA = 3.0f;
        step = 1;
    }
    if (timerA > 0.0f)
        timerA -= GlobalTimeScaleHandles[2].GetScale();
    else
        Deactivate();
    timerC -= timeScale;
    if (timerC <= 0.0f && ReturnTrue() != 0)
        Retire();
}

// ---- em0207

constinit const em0207::Handler em0207::ActionCheckTable[kActionCount] = {
    &em0207::CheckNone, &em0207::CheckNone, &em0207::CheckNone, &em0207::CheckNone, &em0207::CheckBurst};
// Both tables share one order, so a new action needs an entry at the same place in each. Burst,
// the last, is the one with a real check.
constinit const em0207::Handler em0207::ActionExecTable[kActionCount] = {
    &em0207::ActLying, &em0207::ActRise, &em0207::ActSink, &em0207::ActWatch, &em0207::ActBurst};

em0207::em0207(const ObjClass& cls, std::byte* storage) : em0200Minion(cls, storage) {}

// em0207::Init. In: the pack "em0207.dat". Out: lying flat and inactive
// with 0 hit points until Wake; 0 when the model does not load.
int em0207::Init()
{
    if (!LoadMinion("em0207", "em0207.dat\\em0207.wmb", "em0207.dat\\em0207.wtb", 1.0f, kHp))
        return 0;
    // LoadMinion has just filled the hit points. They are emptied again so that PreUpdate ignores
    // hits until Wake restores them.
    hp = 0;
    bodyVolume().SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.5f, 1.0f, 0, &hitOwner, 0, 4);
    bodyVolume().weight = 9999990.0f;
    SetUpMinionDamage(2.0f);
    Deactivate();
    Scale() = D3DXVECTOR4(1.0f, 0.1f, 1.0f, Scale().w);
    SetAction(kModeNormal, kActLying, 0, 0);
    return 1;
}

// Restoring hp opens the turret to PreHit and damage again, but ActRise still keeps it inactive
// until the player is near.
void em0207::Wake()
{
    hp = kHp;
    SetAction(kModeNormal, kActRise, 0, 0);
}

// With hp at 0 the turret takes no hits while it sinks.
void em0207::Knock()
{
    hp = 0;
    SetAction(kModeNormal, kActSink, 0, 0);
}

void em0207::PreHit()
{
    if (GameFlags::TestBit(mn::kGameStateBit) && ObjManager::IsWaitCOver() != 0) {
        ObjManager::StartWaitC();
        SetAction(kModeNormal, kActLying, 0, 0);
    }
}

// A turret shot down drops straight to lying flat; the gradual sink belongs to Knock.
void em0207::AfterHit(int)
{
    if (hp > 0) {
        shakeTimer = 10.0f;
        return;
    }
    ::SpawnHitEffect(*this, 0x20020, 58, Position(), D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), 0, 0.0f);
    SetAction(kModeNormal, kActLying, 0, 0);
}

void em0207::RunActions()
{
    // Check, then the entry of the action it leaves (no sequence events).
    ObjActionTable<em0207, kActionCount>::RunEntry(*this, ActionCheckTable);
    // The check runs first so that a burst whose target has left the cone is broken off before
    // another shot is fired.
    ObjActionTable<em0207, kActionCount>::RunEntry(*this, ActionExecTable);
}

D3DXVECTOR4 em0207::Muzzle() const
{
    const cModelNode* b = const_cast<em0207*>(this)->GetBone(0);
    if (b == nullptr)
        return const_cast<em0207*>(this)->Position();
    return sh::Through(b->world, 0.0f, 1.26f, 1.29f);
}

// Needs bone 2 of the player within 20 units of the muzzle (400 squared) and a cosine of at least
// 0.7, about 45 degrees either side of bone 0's z axis. A missing bone or player counts as
// outside.
bool em0207::PlayerInCone() const
{
    const cModelNode* b = const_cast<em0207*>(this)->GetBone(0);
    const cModelNode* target = gPlayer != nullptr ? gPlayer->GetBone(2) : nullptr;
    if (b == nullptr || target == nullptr)
        return false;
    const D3DXVECTOR4 muzzle = Muzzle();
    const D3DXVECTOR4 d = mn::Minus(mn::BoneOrigin(*target), muzzle);
    if (d.x * d.x + d.y * d.y + d.z * d.z > 400.0f)
        return false;
    // The axis is normalised because the world matrix may carry scale, which would distort the
    // cosine.
    const D3DXVECTOR4 z = mn::Unit(D3DXVECTOR4(b->world._31, b->world._32, b->world._33, 0.0f));
    const D3DXVECTOR4 u = mn::Unit(d);
    return z.x * u.x + z.y * u.y + z.z * u.z >= 0.7f;
}

// Turns the turret by a share of the angle still left to the player, measured in the root's own
// space. It does nothing without a parent, or when the root's matrix has no inverse.
void em0207::Turn()
{
    if (gPlayer == nullptr || attachParent == nullptr)
        return;
    D3DXMATRIX inverse;
    if (D3DXMatrixInverse(&inverse, nullptr, &Root().world) == nullptr)
        return;
    const D3DXVECTOR4& c = gPlayer->centre;
    const float x = c.x * inverse._11 + c.y * inverse._21 + c.z * inverse._31 + inverse._41;
    const float y = c.x * inverse._12 + c.y * inverse._22 + c.z * inverse._32 + inverse._42;
    // A tenth of the angle, at most 2 degrees: 30 degrees off asks for 3 and gets 2, 10 degrees
    // off turns 1. The time scale is applied after the clamp, so the limit slows down along with
    // the turret.
    const float turn = std::clamp(0.1f * std::atan2(x, -y), -0.034906585f, 0.034906585f);
    Angles().y = WrapAngle(Angles().y + turn * timeScale);
}

// Starts from the root's forward axis and bends it toward bone 2 of the player. With no target the
// shot goes straight ahead. The count goes up even when no shot object can be made and 0 is
// returned.
int em0207::FireShot()
{
    ++shotsFired;
    const cModelNode* target = gPlayer != nullptr ? gPlayer->GetBone(2) : nullptr;
    const D3DXMATRIX& root = Root().world;
    D3DXVECTOR3 dir(root._31, root._32, root._33);
    if (const float l = D3DXVec3Length(&dir); l > 0.0f)
        dir = dir * (1.0f / l);
    if (target != nullptr) {
        const D3DXVECTOR4 muzzle = Muzzle();
        D3DXVECTOR3 to(target->world._41 - muzzle.x, target->world._42 - muzzle.y, target->world._43 - muzzle.z);
        if (const float l = D3DXVec3Length(&to); l > 0.0f) {
            to = to * (1.0f / l);
            D3DXMATRIX turn;
            MatrixTurnToward(&turn, dir, to, D3DXVECTOR3(root._21, root._22, root._23), 1.0f, 0.5235988f);
            D3DXVECTOR3 out;
            D3DXVec3TransformNormal(&out, &dir, &turn);
            dir = out;
        }
    }
    auto* shot = dynamic_cast<et0002*>(ObjManager::Create(0x60002, nullptr, -1));
    if (shot == nullptr)
        return 0;
    // dir has length 1, so the vector handed to the shot has length 0.5.
    shot->Start(Muzzle(), D3DXVECTOR4(dir.x * 0.5f, dir.y * 0.5f, dir.z * 0.5f, 0.0f), kShotType);
    return 1;
}

void em0207::ActLying()
{
    flags.fetch_and(~mn::kBodyPush);
    // Renewed on each update, and Update takes off only 1 before this runs, so it can't reach 0
    // while the turret lies flat.
    noDamageTimer = 2.0f;
    Deactivate();
    if (step == 0) {
        Scale() = D3DXVECTOR4(1.0f, 0.1f, 1.0f, 1.0f);
        hp = 0;
        step = 1;
    }
}

// The steps fall through, so one call can go from waiting to the first bit of growth. Until the
// player's centre is within 15 units of bone 0 it returns early and stays inactive.
void em0207::ActRise()
{
    if (step == 0)
        step = 1;
    if (step == 1) {
        Deactivate();
        const cModelNode* b = GetBone(0);
        if (gPlayer != nullptr && b != nullptr && sh::DistSq(mn::BoneOrigin(*b), gPlayer->centre) < mn::kNearSq)
            step = 2;
        else
            return;
    }
    if (step == 2) {
        Scale().y = 0.1f;
        Activate();
        step = 3;
    }
    // From 0.1 to full height at 0.02 a frame takes about 45 frames at scale 1. The overshoot is
    // trimmed to exactly 1 before the watch starts.
    Scale().y += 0.02f * timeScale;
    if (Scale().y > 1.0f) {
        Scale().y = 1.0f;
        SetAction(kModeNormal, kActWatch, 0, 0);
    }
}

void em0207::ActSink()
{
    hp = 0;
    Scale().y -= 0.02f * timeScale;
    if (Scale().y < 0.1f) {
        Scale().y = 0.1f;
        SetAction(kModeNormal, kActLying, 0, 0);
    }
}

void em0207::ActWatch()
{
    if (step == 0) {
        Scale().y = 1.0f;
        timerA = 120.0f;
        step = 1;
    }
    timerA -= timeScale;
    Turn();
    // The timer is not reset when the player is outside the cone, so once 120 frames have passed
    // the burst starts as soon as they enter it. Coming back from a burst starts the wait afresh.
    if (timerA <= 0.0f && PlayerInCone())
        SetAction(kModeNormal, kActBurst, 0, 0);
}

void em0207::CheckBurst()
{
    if (!PlayerInCone())
        SetAction(kModeNormal, kActWatch, 0, 0);
}

void em0207::ActBurst()
{
    if (step == 0) {
        // Zero lets the first shot go on the same call; the later ones wait kShotGap each.
        timerA = 0.0f;
        workWord = kShots;
        step = 1;
    }
    // The burst holds the aim the watch took.
    timerA -= timeScale;
    if (timerA <= 0.0f) {
        timerA = kShotGap;
        FireShot();
        // Counts down on each attempt, whether or not FireShot made a shot, so a burst always ends
        // after kShots tries.
        if (--workWord <= 0)
            SetAction(kModeNormal, kActWatch, 0, 0);
    }
}

// The id test rules out null and other kinds cheaply before the dynamic_cast confirms the type, so
// callers may pass any object pointer and need only test the result.
em0206* AsEm0206(cObj* object)
{
    return object != nullptr && object->objId == em0206::kId ? dynamic_cast<em0206*>(object) : nullptr;
}

em0207* AsEm0207(cObj* object)
{
    return object != nullptr && object->objId == em0207::kId ? dynamic_cast<em0207*>(object) : nullptr;
}
