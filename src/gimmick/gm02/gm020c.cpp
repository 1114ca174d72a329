/*
 * Runs two kinds of falling rock as small state machines. Before each Update, TakeHit reads the
 * hurt volumes and may ask for the broken action; Update then takes the time scale, turns a landed
 * attack into a cooldown, runs the handler of the current action and rebuilds the matrices. A
 * handler does its setup while step is 0, then moves the object, arms its attack spheres and asks
 * for the next action. The placement's state byte is set as soon as a fall or break begins, and
 * Init reads it to start the object already gone. Both kinds share the attack numbers, damage rule
 * and time limit.
 */
#include "gimmick/gm02/gm020c.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "scene/SceneManager.h"

#include <cmath>

namespace {

using RockActions = ObjActionTable<gm020c, gm020c::kActionCount>;
using BoulderActions = ObjActionTable<gm021a, gm021a::kActionCount>;

constexpr int kRockChannel = 3, kRockSide = 1, kRockAttackSide = 4;
constexpr float kRockHurtRadius = 3.0f, kRockAttackRadius = 1.9f;
constexpr int kRockAttackType = 331, kRockAttackPower = 300;
constexpr std::uint32_t kRockHurtFlag = 0x2;
constexpr int kRockPersistKey = static_cast<int>(0x80000000u);
// At time scale 1 the drop gravity reaches its terminal speed after 29 steps (29 * 0.009 = 0.261,
// held at 0.26), and the throw gravity after 17 (17 * 0.04 = 0.68, held at 0.65).
constexpr float kRockGravity = 0.009f, kRockTerminal = -0.26f, kThrowGravity = 0.04f, kThrowTerminal = -0.65f;
constexpr float kRockBrokenFrames = 480.0f;
// The boulder breaks once its height is under 11.1 (6.6 + 4.5), and meets the wall once its centre
// is more than 7.3 off the shaft axis (12 - 4.7).
constexpr float kBoulderFloor = 6.6f, kBoulderHalf = 4.5f, kBoulderWall = 12.0f, kBoulderReach = 4.7f;
// 24 degrees in radians, the most a bounce may turn the heading to either side.
constexpr float kBoulderTurn = 0.41887903f;
const D3DXVECTOR4 kBoulderPoint(-0.4f, 0.1f, -0.2f, 1.0f);

// The world position of bone 0, taken from the translation row of its matrix. A model with no
// bones, or a null bone, falls back to the object's own position.
D3DXVECTOR4 BoneZeroWorld(cGameObj& g)
{
    if (const cModelNode* b = g.GetBoneCount() > 0 ? g.GetBone(0) : nullptr)
        return D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f);
    return g.Position();
}

// Bone 0's own angles (none without a bone).
D3DXVECTOR4 BoneZeroAngles(cGameObj& g)
{
    if (const cModelNode* b = g.GetBoneCount() > 0 ? g.GetBone(0) : nullptr)
        return b->rotation;
    return D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

// Without a player the distance is 0, so the callers' range tests pass and the rumble is worked
// out at full strength.
float CentreDistance(const cGameObj& g)
{
    return gPlayer != nullptr ? Hw::Distance(gPlayer->centre, g.centre) : 0.0f;
}

// The attack of a local point: centre through the world matrix, heading
// (0, 0, 1) turned by the object's angles (order 5).
int ArmAttack(cGameObj& g, cAtHit* a, const D3DXVECTOR4& point, float radius, int type, int power, int side)
{
    // With no attack volume the result is 0, which callers can't tell from an attack that has hit
    // nothing.
    if (a == nullptr)
        return 0;
    const D3DXMATRIX& m = g.Root().world;
    // Row-vector transform with w taken as 1, so the translation row is added in full. The point
    // must be in the object's local space.
    const D3DXVECTOR4 c(point.x * m._11 + point.y * m._21 + point.z * m._31 + m._41,
                        point.x * m._12 + point.y * m._22 + point.z * m._32 + m._42,
                        point.x * m._13 + point.y * m._23 + point.z * m._33 + m._43, 1.0f);
    const D3DXVECTOR3 d = TurnByEuler(D3DXVECTOR3(0.0f, 0.0f, 1.0f),
                                      D3DXVECTOR3(g.Angles().x, g.Angles().y, g.Angles().z), EULER_ZYX);
    a->SetTypePower(type, power, 0.0f);
    a->SetSphereDir(side, &g.hitOwner, c, radius, D3DXVECTOR4(d.x, d.y, d.z, 0.0f));
    return a->hit.load();
}

// Strength falls off linearly with distance. With range 20, factor 0.6 and scale 0.05, a distance
// of 10 gives 10 * 0.6 * 0.05 = 0.3 and a distance of 0 gives 0.6.
void RockRumble(float d, float range, float factor, float scale, int frames)
{
    // Past the range the strength would turn negative: none.
    const float s = std::fmax(range - d, 0.0f) * factor * scale;
    SetPadVibration(0, s, s, frames, 3);
}

} // namespace

// Used twice: as they stand for the hurt spheres, and turned by bone 0's angles for the attack
// spheres of the drop.
const D3DXVECTOR4 gm020c::kPoints[kVolumes] = {
    {-5.0f, 1.0f, 0.0f, 1.0f}, {-2.0f, 0.1f, -0.3f, 1.0f}, {0.5f, -0.6f, 0.3f, 1.0f},
    {2.4f, -1.4f, 1.9f, 1.0f}, {3.4f, -1.7f, 3.9f, 1.0f},
};

// ---- gm020c

cAtHit* gm020c::Attack(int k) const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, k));
}

cDmgWk* gm020c::Hurt(int k) const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, k));
}

// Without a model it fails before any bank, sound or volume is set up. A missing effect file is no
// failure: the rock works, but StartEffect does nothing unless the bank is there.
int gm020c::Init()
{
    SetHp(kHp, -1);
    if (LoadOwnModel() == 0)
        return 0;
    // Several object ids share this class and one effect bank. Only the object with kId registers
    // it, and Release makes the same test, so the others never free a bank they did not register.
    if (objId == kId) {
        std::uint32_t size = 0;
        if (const void* bank = FindFile("gm020c.dat\\gm020c.eff", &size); bank != nullptr && size != 0)
            ObjRegisterEffectBank(kId, "gm020c", bank, size);
    }
    LoadSoundBank();
    // A rock that already fell gets no hurt spheres, and fallen makes TakeHit return at once.
    if (placementLink.GetStateByte() != 0) {
        Deactivate();
        fallen = 1;
        SetAction(kModeNormal, kActionGone, 0, 0);
    } else {
        for (int k = 0; k < kVolumes; ++k)
            if (cDmgWk* v = Hurt(k)) {
                v->SetSphere(kRockSide, &hitOwner, 0, kPoints[k], kRockHurtRadius);
                v->flags |= kRockHurtFlag;
            }
        fallen = 0;
        SetAction(kModeNormal, kActionHang, 0, 0);
    }
    timeScale = timeScaleHandle.SetChannel(kRockChannel);
    UpdateMatrices();
    return 1;
}

void gm020c::Release()
{
    if (objId == kId)
        ObjReleaseEffectBank(kId, 1);
    cRoomObj::Release();
}

int gm020c::DamageOf(const cDmgWk& hit)
{
    return hit.attackType >= 0 && hit.attackType <= 7 ? hit.power : 10000;
}

int gm020c::TakeHit()
{
    if (fallen != 0)
        return 0;
    cDmgWk* taken = nullptr;
    // The loop runs on after the first hit is found, so that the hit words of the later spheres
    // are cleared too and can't count on the next frame.
    for (int k = 0; k < kVolumes; ++k) {
        cDmgWk* v = Hurt(k);
        if (v == nullptr)
            continue;
        if (taken == nullptr && (v->hit != 0 || v->IsHit() != 0))
            taken = v;
        // One sphere a frame: a second hit of the same frame is dropped.
        v->hit = 0;
    }
    if (taken == nullptr)
        return 0;
    ++hitsTaken;
    // The rock breaks only when hp drops below zero. From 200, a gun hit of power 150 leaves 50
    // and a second leaves -100, which breaks it; an attack type outside 0-7 takes 10000 and breaks
    // it at once. Later hits are still counted but don't ask for the break again.
    if (hp > 0) {
        hp -= DamageOf(*taken);
        if (hp < 0)
            SetAction(kModeNormal, kActionBroken, 0, 0);
    }
    return 1;
}

void gm020c::StartEffect(int effect, int key, const void* keyOwner)
{
    // Bank gm020c is registered by the gm020c of the room alone.
    if (ObjHasEffectBank(kId) == 0)
        return;
    EspManager::CallEffectOnObject(kId, effect, nullptr, this, key, keyOwner, 0);
    ++effects;
}

void gm020c::Cue(int cue)
{
    ObjSoundPlaySeOnObject("gm020c", cue, this, -1);
}

void gm020c::Update()
{
    static constexpr RockActions::Handler kTable[kActionCount] = {&gm020c::ActHang, &gm020c::ActDrop,
                                                                  &gm020c::ActBroken, &gm020c::ActGone};
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // The hit words are read before the action runs, so a hit landed since the last Update already
    // stops SetAttack in this one. One cooldown serves all five volumes.
    for (int k = 0; k < kVolumes; ++k)
        if (cAtHit* a = Attack(k); a != nullptr && a->hit.load() != 0) {
            cooldown = kCooldown;
            a->hit.store(0);
        }
    RockActions::RunEntry(*this, kTable);
    // Lowered by the time scale, so slowed time also stretches the pause between attacks.
    if (cooldown > 0.0f)
        cooldown -= timeScale;
    UpdateMatrices();
}

void gm020c::PostUpdate()
{
    if (!ObjFlags::OthersHeld())
        UpdateMatrices();
}

int gm020c::SetAttack(const D3DXVECTOR4& point, float radius, int type, int power, int side, int k)
{
    if (cooldown > 0.0f)
        return 0;
    return ArmAttack(*this, Attack(k), point, radius, type, power, side);
}

// Step 0 only starts the hanging motion; the player is first looked for on the next pass.
void gm020c::ActHang()
{
    if (step == 0) {
        PlayMotionFile("gm020c.dat\\gm020c_000.mot");
        step = 1;
        return;
    }
    motion.Update();
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 b = BoneZeroWorld(*this);
    const D3DXVECTOR4& p = gPlayer->Position();
    const float dy = std::fabs(p.y - b.y);
    const float dx = p.x - b.x, dz = p.z - b.z;
    // Two ways to set it off: the player is less than 20 away in height, above or below, and less
    // than 6 away level (36 is 6 squared), or is 20 or more above it at any level distance. A
    // player 25 below doesn't trigger it.
    if ((dy < 20.0f && dx * dx + dz * dz < 36.0f) || (dy >= 20.0f && b.y < p.y)) {
        HwDebugPrint("[gm020c] %05x drops\n", objId);
        SetAction(kModeNormal, kActionDrop, 0, 0);
    }
}

void gm020c::ActDrop()
{
    const float dt = timeScale;
    const float d = CentreDistance(*this);
    if (step == 0) {
        fallTimer = 0.0f;
        fallSpeed = 0.0f;
        PlayMotionFile("gm020c.dat\\gm020c_001.mot");
        StartEffect(2, kRockPersistKey, nullptr);
        SetPadVibration(0, 0.3f, 0.5f, 10, 0);
        Cue(kCueDrop);
        // Set at the start of the drop, not at its end, so a room left in mid-fall still finds the
        // rock fallen on return.
        placementLink.SetStateByte(1);
        step = 1;
    } else {
        const float before = motion.GetPrevFrame(), now = motion.GetFrame();
        // Tests for the frame being crossed, because a scaled motion may step from 39.6 to 40.4
        // without landing on 40. The cue plays on that one pass.
        if (before < 40.0f && now >= 40.0f)
            Cue(kCueCrash);
        // Up to frame 30 the motion alone moves the rock. Gravity, the time limit, the attacks and
        // the rumble start after it, so fallTimer doesn't count the opening part.
        if (now > 30.0f) {
            Position().y += fallSpeed * dt;
            fallSpeed = std::fmax(fallSpeed - kRockGravity * dt, kRockTerminal);
            if (fallTimer >= kFallLimit)
                SetAction(kModeNormal, kActionBroken, 0, 0);
            fallTimer += dt;
            const D3DXVECTOR4 angles = BoneZeroAngles(*this);
            for (int k = 0; k < kVolumes; ++k) {
                // The points are turned by bone 0's angles first, then ArmAttack takes them
                // through the object's world matrix, so the attack spheres follow the tumbling of
                // the model.
                const D3DXVECTOR3 r = TurnByEuler(D3DXVECTOR3(kPoints[k].x, kPoints[k].y, kPoints[k].z),
                                                  D3DXVECTOR3(angles.x, angles.y, angles.z), EULER_XYZ);
                if (SetAttack(D3DXVECTOR4(r.x, r.y, r.z, 1.0f), kRockAttackRadius, kRockAttackType, kRockAttackPower,
                              kRockAttackSide, k) != 0) {
                    SetAction(kModeNormal, kActionBroken, 0, 0);
                    break;
                }
            }
            if (d < 20.0f)
                RockRumble(d, 20.0f, 0.6f, 0.05f, 1);
        }
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Tested last, after the root motion has moved the rock. It goes straight to the gone action,
    // so the break effect and cue don't play for a rock that sinks below 0.
    if (Position().y < 0.0f) {
        fallen = 1;
        SetAction(kModeNormal, kActionGone, 0, 0);
    }
}

void gm020c::ActBroken()
{
    Deactivate();
    switch (step) {
    case 0:
        // fallen is the guard that lets the break effect and cue start once, and it also ends the
        // hit intake.
        if (fallen == 0) {
            fallen = 1;
            StartEffect(1, 0, this);
            Cue(kCueBreak);
        }
        brokenFrames = 0.0f;
        placementLink.SetStateByte(1);
        HwDebugPrint("[gm020c] %05x broken\n", objId);
        step = 1;
        break;
    case 1:
        // Counts updates, not scaled time. The keyed effects are ended on the 481st pass of this
        // step, the first where the count is above 480.
        brokenFrames += 1.0f;
        if (brokenFrames > kRockBrokenFrames) {
            KillKeyedEffects();
            step = 2;
        }
        break;
    case 2: step = 3; break;
    default: break;
    }
}

void gm020c::ActGone()
{
    if (step == 0) {
        Deactivate();
        step = 1;
    }
}

// ---- gm021a

int gm021a::InAction(const cGameObj* boulder, int action)
{
    // The cast gives null for a null pointer and for an object of another class, so both answer 0.
    return dynamic_cast<const gm021a*>(boulder) != nullptr && boulder->action == action ? 1 : 0;
}

void gm021a::Drop(cGameObj* boulder)
{
    auto* b = dynamic_cast<gm021a*>(boulder);
    if (b == nullptr || b->action == kActionGone)
        return;
    b->SetAction(kModeNormal, kActionFalling, 0, 0);
    HwDebugPrint("[gm021a] drop\n");
}

void gm021a::Throw(cGameObj* boulder, const D3DXVECTOR4& position)
{
    auto* b = dynamic_cast<gm021a*>(boulder);
    if (b == nullptr || b->action == kActionGone)
        return;
    // The position is placed before the action begins, because the first pass of ActThrown works
    // out the roll from it. The w part is kept.
    b->Position() = D3DXVECTOR4(position.x, position.y, position.z, b->Position().w);
    b->SetAction(kModeNormal, kActionThrown, 0, 0);
    HwDebugPrint("[gm021a] throw from (%.2f, %.2f, %.2f)\n", static_cast<double>(position.x),
                 static_cast<double>(position.y), static_cast<double>(position.z));
}

cAtHit* gm021a::Attack() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

cDmgWk* gm021a::Hurt() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int gm021a::Init()
{
    SetHp(kHp, -1);
    if (GimmickInitModel() == 0)
        return 0;
    std::uint32_t size = 0;
    if (const void* bank = FindFile("gm021a.dat\\gm021a.eff", &size); bank != nullptr && size != 0)
        ObjRegisterEffectBank(kId, "gm021a", bank, size);
    LoadSoundBank();
    // A boulder already spent gets neither hurt sphere nor pushing body, and done keeps TakeHit
    // from taking hits.
    if (placementLink.GetStateByte() != 0) {
        Deactivate();
        done = 1;
        SetAction(kModeNormal, kActionGone, 0, 0);
    } else {
        if (cDmgWk* v = Hurt()) {
            v->SetSphere(kRockSide, &hitOwner, 0, kBoulderPoint, kRockHurtRadius);
            v->flags |= kRockHurtFlag;
        }
        if (auto* body = static_cast<cObjHit*>(ObjClassMember(*this, ObjMem::ObjHit, 0))) {
            body->SetUprightCapsule(kBoulderPoint, 1.6f, 0.0f, 0, &hitOwner, 0, 0);
            body->weight = 0.01f;
        }
        flags.fetch_and(~kFlagBackground);
        flags.fetch_or(kFlagBodyPush);
        done = 0;
        SetAction(kModeNormal, kActionIdle, 0, 0);
    }
    timeScale = timeScaleHandle.SetChannel(kRockChannel);
    rollX = rollZ = 0.0f;
    cooldown = 0.0f;
    UpdateMatrices();
    return 1;
}

void gm021a::Release()
{
    ObjReleaseEffectBank(kId, 1);
    cRoomObj::Release();
}

// The attack's hit word is saved first, before the early returns, since Update relies on it to
// start the cooldown even when the boulder itself can't be struck.
int gm021a::TakeHit()
{
    cDmgWk* v = Hurt();
    if (cAtHit* a = Attack())
        lastAttackHit = static_cast<std::uint32_t>(a->hit.load());
    // While step is 0 the current action hasn't made its first pass, and hits are not taken.
    if (done != 0 || step == 0 || v == nullptr || (v->hit == 0 && v->IsHit() == 0))
        return 0;
    // Cleared before the height test, so a hit taken high in the shaft is dropped instead of
    // waiting until the boulder is lower.
    v->hit = 0;
    // High in the shaft the boulder cannot be struck.
    if (SceneManager::GetRoomId() == static_cast<int>(kRoom) && Position().y >= kHighShaft)
        return 0;
    ++hitsTaken;
    if (hp > 0) {
        hp -= gm020c::DamageOf(*v);
        if (hp < 0)
            SetAction(kModeNormal, kActionBroken, 0, 0);
    }
    return 1;
}

void gm021a::Update()
{
    static constexpr BoulderActions::Handler kTable[kActionCount] = {
        &gm021a::ActIdle, &gm021a::ActFalling, &gm021a::ActThrown, &gm021a::ActBroken, &gm021a::ActGone};
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // The cooldown is set before the action runs, so the attack is already refused in this Update.
    if (lastAttackHit != 0) {
        cooldown = kCooldown;
        lastAttackHit = 0;
        if (cAtHit* a = Attack())
            a->hit.store(0);
    }
    BoulderActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm021a::PostUpdate()
{
    if (!ObjFlags::OthersHeld())
        UpdateMatrices();
}

int gm021a::SetAttack(const D3DXVECTOR4& point, float radius, int type, int power, int side)
{
    // The cooldown runs down here, not in Update, so it passes only while an action that attacks
    // is running.
    if (cooldown > 0.0f) {
        cooldown -= timeScale;
        return 0;
    }
    return ArmAttack(*this, Attack(), point, radius, type, power, side);
}

// Keeps the boulder from stalling on either axis and leaves both speeds with the same sign. With m
// = 0.2, x 0.05 and z -0.3 become 0.2 and 0.2; x -0.1 and z 0.5 become -0.2 and -0.2.
void gm021a::PushOut(D3DXVECTOR4& v, float m)
{
    if (std::fabs(v.x) < m)
        v.x = v.x < 0.0f ? -m : m;
    if (v.x >= 0.0f ? v.z < m : v.z > -m)
        v.z = v.x >= 0.0f ? m : -m;
}

void gm021a::SetUpRoll()
{
    const float x = Position().x - kShaftX, z = Position().z - kShaftZ;
    const float len = std::sqrt(x * x + z * z);
    // On the shaft axis there is no heading to roll along.
    const float ux = len > 0.0f ? x / len : 0.0f, uz = len > 0.0f ? z / len : 0.0f;
    // The roll axis is at right angles to the heading from the shaft axis. A boulder straight out
    // along +x has ux = 1 and uz = 0, so it turns about z alone, by -0.10471976 (6 degrees) a
    // frame at time scale 1.
    rollRateX = uz * kRollRate;
    rollRateZ = ux * -kRollRate;
}

float gm021a::PlayerDistance() const
{
    return CentreDistance(*this);
}

void gm021a::Rumble(float d)
{
    if (d < 30.0f)
        RockRumble(d, 20.0f, 0.6f, 0.05f, 1);
}

void gm021a::Roll()
{
    const float dt = timeScale;
    rollX += rollRateX * dt;
    rollZ += rollRateZ * dt;
    D3DXMATRIX rx, rz, m = RotationMatrix(), t;
    MatrixRotationEuler(&rx, D3DXVECTOR3(rollRateX * dt, 0.0f, 0.0f), EULER_XYZ);
    MatrixRotationEuler(&rz, D3DXVECTOR3(0.0f, 0.0f, rollRateZ * dt), EULER_XYZ);
    // The small turns are multiplied on after the present rotation, so they act about fixed axes
    // and not the boulder's own tumbling ones. rollX and rollZ only keep running totals; the
    // orientation is carried in the matrix.
    D3DXMatrixMultiply(&t, &m, &rx);
    D3DXMatrixMultiply(&m, &t, &rz);
    SetRotationMatrix(m);
}

void gm021a::ActIdle()
{
    if (step == 0)
        step = 1;
}

void gm021a::ActFalling()
{
    const float dt = timeScale;
    const float d = PlayerDistance();
    flags.fetch_and(~kFlagBackground);
    if (step == 0) {
        placementLink.SetStateByte(1);
        fallTimer = 0.0f;
        // A first fall (parameter 0) picks a random heading. After a bounce the old heading is
        // reversed and turned by a random angle of up to 24 degrees, so the boulder doesn't
        // retrace its path exactly.
        if (parameter == 0) {
            velocity.x = gRandom.RangeFloat(-0.4f, 0.4f);
            velocity.z = gRandom.RangeFloat(-0.4f, 0.4f);
        } else {
            const float a = gRandom.RangeFloat(-kBoulderTurn, kBoulderTurn);
            const float x = -velocity.x, z = -velocity.z, c = std::cos(a), s = std::sin(a);
            velocity.x = x * c + z * s;
            velocity.z = z * c - x * s;
            if (ObjHasEffectBank(kId) != 0) {
                EspManager::CallEffectOnObject(kId, 1, nullptr, this, kRockPersistKey, nullptr, 0);
                ++effects;
            }
        }
        PushOut(velocity, 0.2f);
        // Each bounce also stops the fall, and gravity builds the speed up again from 0.
        velocity.y = 0.0f;
        velocity.w = 0.0f;
        SetUpRoll();
        step = 1;
    }
    // The sideways speed decays by 5% a pass down to a floor. From 0.2 it would fall below 0.08 on
    // the 18th pass (0.0794), and PushOut holds it there, so the boulder keeps drifting towards
    // the wall.
    velocity.x *= 0.95f;
    velocity.z *= 0.95f;
    PushOut(velocity, 0.08f);
    Position().x += velocity.x * dt;
    Position().y += velocity.y * dt;
    Position().z += velocity.z * dt;
    Roll();
    Rumble(d);
    velocity.y = std::fmax(velocity.y - kRockGravity * dt, kRockTerminal);
    const float x = Position().x - kShaftX, z = Position().z - kShaftZ;
    // The timer restarts with each bounce, so the wall is ignored until it passes 5. Without that
    // wait the boulder, still within reach of the wall, could bounce again at once.
    if (fallTimer > 5.0f && std::sqrt(x * x + z * z) + kBoulderReach > kBoulderWall) {
        ObjSoundPlaySeOnObject("gm021a", kCueBounce, this, -1);
        ++bounces;
        SetAction(kModeNormal, kActionFalling, 0, 1);
        if (d < 50.0f)
            RockRumble(d, 50.0f, 0.8f, 0.02f, 10);
    }
    // Comes after the bounce test, so when both hold in one pass the break is the last action
    // asked for.
    if (fallTimer >= gm020c::kFallLimit || Position().y - kBoulderHalf < kBoulderFloor)
        SetAction(kModeNormal, kActionBroken, 0, 0);
    fallTimer += dt;
    SetAttack(kBoulderPoint, kRockAttackRadius, kRockAttackType, kRockAttackPower, kRockAttackSide);
}

void gm021a::ActThrown()
{
    const float dt = timeScale;
    Activate();
    flags.fetch_and(~kFlagBackground);
    // The first pass only sets up; the boulder starts to move on the next one.
    if (step == 0) {
        placementLink.SetStateByte(1);
        fallTimer = 0.0f;
        velocity.y = 0.0f;
        SetUpRoll();
        step = 1;
        return;
    }
    // A throw falls straight down: sideways speed left from an earlier fall is wiped, and this
    // action has no wall test.
    velocity.x = velocity.z = 0.0f;
    Position().x += velocity.x * dt;
    Position().y += velocity.y * dt;
    Position().z += velocity.z * dt;
    Roll();
    velocity.y = std::fmax(velocity.y - kThrowGravity * dt, kThrowTerminal);
    if (fallTimer >= gm020c::kFallLimit || Position().y - kBoulderHalf < kBoulderFloor)
        SetAction(kModeNormal, kActionBroken, 0, 0);
    fallTimer += dt;
    SetAttack(kBoulderPoint, kRockAttackRadius, kRockAttackType, kRockAttackPower, kRockAttackSide);
    Rumble(PlayerDistance());
}

void gm021a::ActBroken()
{
    Deactivate();
    if (step != 0)
        return;
    placementLink.SetStateByte(1);
    // done lets the break effect and cue start once and shuts off the hit intake.
    if (done == 0) {
        done = 1;
        if (ObjHasEffectBank(kId) != 0) {
            EspManager::CallEffectOnObject(kId, 0, nullptr, this, kRockPersistKey, nullptr, 0);
            ++effects;
        }
        ObjSoundPlaySeOnObject("gm021a", kCueBreak, this, -1);
    }
    HwDebugPrint("[gm021a] broken\n");
    step = 1;
}

void gm021a::ActGone()
{
    if (step == 0) {
        Deactivate();
        step = 1;
    }
}
