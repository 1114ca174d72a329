/*
 * Runs a flying gunship through one fixed attack program: hover, beam shots, missile salvo, hover,
 * laser sweep, departure. Program steps through it but doesn't fire the beam or missiles itself;
 * it raises a request, and BeamBurst and MissileSalvo, state machines that run later in the same
 * Update, clear it when they are done. StepFollow keeps the ship at a set gap and height from the
 * player during all of this. PostUpdate then arms the attack volumes and applies the damage looks.
 * Running out of program leads to QuietDeath, while BurstDeath handles a kill.
 */
#include "gimmick/gm05/gm0513.h"

#include "effectobj/EffectNames.h"
#include "effectobj/et0012.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/ChildFanOut.h"
#include "obj/EnemyPartnerCalls.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjUpdateOrder.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjClass.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace gunship {

using ProgramActions = ObjActionTable<gm0513, gm0513::kActions>;

// Both tables follow the order program, burst, quiet, and have to change together with the action
// enum.
constexpr ProgramActions::Handler kProgramChecks[gm0513::kActions] = {&gm0513::CheckNone, &gm0513::CheckNone,
                                                                      &gm0513::CheckNone};
constexpr ProgramActions::Handler kProgramBodies[gm0513::kActions] = {&gm0513::Program, &gm0513::BurstDeath,
                                                                      &gm0513::QuietDeath};

// Every window of the gunship is a type-335 attack.
constexpr AttackKindRow kGunshipKindRows[] = {{335, false}};
constexpr AttackTypeTable kGunshipKinds{kGunshipKindRows};

constexpr float kGunshipPi = 3.1415927f;
constexpr float kGunshipHalfPi = 1.5707964f;
constexpr float kShipHover = 15.0f, kShipHoverHeight = 1.5f;
constexpr float kShipLeaveGrowth = 0.2f;
// A tenth of a degree a frame up to 10 degrees, so the full pitch takes 100 frames at timeScale 1.
constexpr float kShipPitchStep = 0.0017453292f, kShipPitchTop = 0.17453292f;
constexpr float kShipFaceRate = 0.1f, kShipFaceLimit = 0.2617994f;
constexpr int kShipAimFlag = 3, kShipLaserFlag = 6;
constexpr float kShipChargeRate = 0.2f, kShipOpenRate = 0.3f;
constexpr float kShipTilt = 0.5235988f;
constexpr int kShipBodyAttackType = 331, kShipBodyAttackPower = 999999;
constexpr float kShipBodyRadius = 5.0f;
constexpr std::uint32_t kGunshipAttachRefresh = 0x40000000u;
constexpr std::uint32_t kGunshipAllSteep = 0x80000u;
constexpr int kShipNoKey = static_cast<int>(0x80000000u);
constexpr int kShipLaserEffect = 7, kShipScorchEffect = 8, kShipBurstEffect = 0;
constexpr float kShipHoldQuiet = 121.0f;

constexpr const char* kShipIdle = "gm0513.dat\\em00a0_000.mot";
constexpr const char* kShipLaser = "gm0513.dat\\em00a0_100.mot";
constexpr const char* kShipLaserSeq = "gm0513.dat\\em00a0_100_0.seq";

// One depth for each pair of hatches, picked by i / 2, so six entries serve at most 12 hatches.
constexpr float kShipHatchZ[6] = {-1.1f, -1.76f, -2.44f, -3.15f, -3.82f, -4.51f};

// v turned by the bone's rotation alone: its world rows made unit, so the
// node's scale (the charge's on bone 34) is left out.
D3DXVECTOR4 TurnedByBone(const D3DXVECTOR4& v, const D3DXMATRIX& world)
{
    const float in[3] = {v.x, v.y, v.z};
    D3DXVECTOR4 out(0.0f, 0.0f, 0.0f, 0.0f);
    // Each component is carried along its own row divided by that row's length. With v (0, 1.9, 0)
    // and a y row of (0, 3, 0), k is 1.9 / 3 and the result is 1.9 along y, not 5.7. Rows of
    // length 0 are skipped, which avoids a division by zero.
    for (int r = 0; r < 3; ++r) {
        const D3DXVECTOR3 row(world.m[r][0], world.m[r][1], world.m[r][2]);
        const float length = D3DXVec3Length(&row);
        if (in[r] == 0.0f || !(length > 0.0f))
            continue;
        const float k = in[r] / length;
        out.x += row.x * k;
        out.y += row.y * k;
        out.z += row.z * k;
    }
    return out;
}

} // namespace gunship

using namespace gunship;

// Null and objects with another id give null before any cast is tried.
gm0513* AsGm0513(cObj* object)
{
    return object != nullptr && object->objId == gm0513::kId ? dynamic_cast<gm0513*>(object) : nullptr;
}

D3DXVECTOR4 gm0513::HatchPoint(int i)
{
    // An index out of range falls back to hatch 0 rather than reading past the depth table.
    if (i < 0 || i >= kHatches)
        i = 0;
    // Even hatches lie at +0.43 and odd ones at -0.43: hatch 5 gives x -0.43 and the third depth,
    // -2.44.
    return D3DXVECTOR4((i & 1) != 0 ? -0.43f : 0.43f, 2.8f, kShipHatchZ[i / 2], 1.0f);
}

void gm0513::LogOnce(std::uint32_t bit, const char* text)
{
    // The mask is static and so shared by all gunships: each message is printed once per run, not
    // once per ship. fetch_or returns the old bits, so only the first caller finds its bit clear.
    // Every message needs a bit of its own.
    static std::atomic<std::uint32_t> logged{0};
    if ((logged.fetch_or(bit) & bit) == 0)
        HwDebugPrint("[gm0513] %s\n", text);
}

cDmgWk* gm0513::DamageVolume(int i) const
{
    return i >= 0 && i < kVolumes ? static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, i)) : nullptr;
}

cAtHit* gm0513::BodyAttack() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

// Attack volume 0 is the body's here and the windows start at 1, so the index is shifted by one.
cAtHit* gm0513::WindowVolume(int i) const
{
    return i >= 0 && i < kWindows ? static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 1 + i)) : nullptr;
}

cObjHit* gm0513::BodyVolume() const
{
    return static_cast<cObjHit*>(ObjClassMember(*this, ObjMem::ObjHit, 0));
}

cColck* gm0513::OwnerQuery() const
{
    return static_cast<cColck*>(ObjClassMember(*this, ObjMem::Colck, 0));
}

cMeshCtrl* gm0513::Looks(int i) const
{
    return i >= 0 && i < 2 ? static_cast<cMeshCtrl*>(ObjClassMember(*this, ObjMem::MeshCtrl, i)) : nullptr;
}

// ---- set-up and release

int gm0513::Init()
{
    // Returns 0 only when the model can't be loaded. The effect bank, the volumes and the player
    // may each be absent, and the set-up goes on without them.
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile("gm0513.dat\\em00a0.wmb", &wmbSize);
    const void* wtb = FindFile("gm0513.dat\\em00a0.wtb", &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    SetHp(Row().hp, -1);
    currencyAmount = Row().drop;
    LoadSoundBank();
    TargetManager::Add(this);
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    lockOnBone = subAimBone = 33;
    std::uint32_t bankSize = 0;
    if (const void* bank = FindFile(Row().bankFile, &bankSize); bank != nullptr && bankSize != 0)
        ObjRegisterEffectBank(Row().bank, Row().bankName, bank, bankSize);
    if (cColck* q = OwnerQuery())
        q->BeginOwnerQuery(&colOwner, 2, 0);
    if (cObjHit* body = BodyVolume())
        body->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.7f, 0.0f, 1.0f), 0.7f, 0.0f, -1, &hitOwner, 0, 0);
    // The sphere sits on bone 33, the same bone that lock-on uses, and the box covers the rear of
    // the hull from bone 0. StruckVolume asks the sphere first, so it wins when both were hit.
    if (cDmgWk* v = DamageVolume(0)) {
        v->SetSphere(1, &hitOwner, 33, D3DXVECTOR4(0.0f, 0.0f, -0.5f, 1.0f), 1.0f);
        v->flags |= 0x2;
    }
    if (cDmgWk* v = DamageVolume(1)) {
        v->SetBox(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 1.8f, -8.4f, 1.0f), D3DXVECTOR4(2.4f, 2.4f, 4.4f, 0.0f));
        v->flags |= 0x2;
    }
    timeScale = timeScaleHandle.SetChannel(2);
    // Each look control has two groups, 0 shown from the start and 1 for the damaged state, which
    // AfterHitEffects selects.
    if (cMeshCtrl* a = Looks(0)) {
        a->Add(*this, 0, 0);
        a->Add(*this, 1, 2);
        a->Select(0);
    }
    if (cMeshCtrl* b = Looks(1)) {
        b->Add(*this, 0, 1);
        b->Add(*this, 1, 3);
        b->Select(0);
    }
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);
    programTimer = 60.0f;
    lastHit = {};
    SetAction(kModeNormal, kProgram, 0, 0);
    PlayMotionFile(kShipIdle, 0.0f, 0.0f, 1.0f);
    if (gPlayer != nullptr) {
        // The start is 20 above and 30 behind the player in the player's own axes: with the player
        // at the origin and unturned, (0, 20, -30).
        const D3DXVECTOR4 at = ObjMath::Turned(D3DXVECTOR4(0.0f, 20.0f, -30.0f, 0.0f), AxesOf(*gPlayer));
        Position() = D3DXVECTOR4(gPlayer->Position().x + at.x, gPlayer->Position().y + at.y,
                                 gPlayer->Position().z + at.z, 1.0f);
        SetTargetAngleToPos(gPlayer->centre);
        TurnToTargetAngle(1.0f, kGunshipPi);
        SetRotationMatrix(gPlayer->RotationMatrix());
        RebuildInverseRotation();
    }
    hitStopLength = 3.0f;
    SetDrawLayer(8);
    SetSortKey(8);
    SetMeshFlag2(1);
    OnMoveObjList::Add(this, 1, 1);
    beam = {};
    missiles = {};
    // Has to follow the reset of the whole struct, which would otherwise wipe the closed marks
    // again.
    std::fill(std::begin(missiles.hatchClosed), std::end(missiles.hatchClosed), 1);
    timers[0] = 900.0f;
    // Both points are taken after the ship has been placed, so they hold the start position and
    // not the spawn point.
    storedPoint = Position();
    previousPosition = Position();
    return 1;
}

void gm0513::CreateChildren()
{
    ObjSpawnInfo held;
    held.position = D3DXVECTOR4(0.0f, 2.5f, 0.0f, 1.0f);
    held.angles[0] = kGunshipHalfPi;
    held.scale[0] = held.scale[1] = held.scale[2] = 2.0f;
    heldPart.Set(ObjManager::Create(kHeldPartId, &held, -1));
    if (cGameObj* w = LiveChild(heldPart)) {
        // The held part hangs on bone 1 and is ordered against this body; the escort below is
        // merely created and kept in its reference.
        cHeldWeapon::AttachTo(w, this, 1);
        cHeldWeapon::SetFollow(w, 1);
        ObjKeepUpdateOrder(w, this);
    }
    SetMeshFlag20(1);
    ObjSpawnInfo marker;
    marker.variant = 1;
    escort.Set(ObjManager::Create(kEscortId, &marker, -1));
}

void gm0513::Release()
{
    // All five references are released together, so the ship takes its children along even when it
    // goes in the middle of the program.
    FanOut(heldPart, escort, follower, spareLinks[0], spareLinks[1]).Release();
    carrierRef.Clear();
    cEnemyObj::Release();
    ObjReleaseEffectBank(Row().bank, 0);
}

void gm0513::Disable()
{
    FanOut(heldPart, escort, follower, spareLinks[0], spareLinks[1]).SetDisabled(*this, 1);
}

void gm0513::Enable()
{
    FanOut(heldPart, escort, follower, spareLinks[0], spareLinks[1]).SetDisabled(*this, 0);
}

void gm0513::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    // Only three of the five references take part here and in SetSortKeyForced; the spare links
    // get release and disabling alone.
    FanOut(heldPart, escort, follower).SetMeshFloatPair(a, b);
}

void gm0513::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(heldPart, escort, follower).SetSortKeyForced(v);
}

void gm0513::TransformPositions(const D3DXMATRIX& m)
{
    cGameObj::TransformPositions(m);
    // The stored point is in world space, so it has to go through the same matrix as the position
    // or it would stay behind.
    storedPoint = ObjMath::ThroughPoint(storedPoint, m);
}

// ---- hits

cDmgWk* gm0513::StruckVolume()
{
    // Returns the first volume with a hit that counts, or null. Its mark is cleared on the way, so
    // a hit is reported once; a volume further on keeps its mark until a later call.
    for (int i = 0; i < kVolumes; ++i) {
        cDmgWk* v = DamageVolume(i);
        if (v == nullptr || (v->hit == 0 && v->IsHit() == 0))
            continue;
        v->hit = 0;
        const int type = HitFromVolume(*v).type;
        // While the guard runs, hits of these two types are dropped, not postponed, because the
        // mark is already cleared. The search then goes on with the next volume.
        if (guard266 > 0.0f && (type == 266 || type == 267))
            continue;
        return v;
    }
    return nullptr;
}

void gm0513::AfterHitEffects(const HitInfo& hit)
{
    damageTotals[0] += static_cast<float>(hit.damage);
    damageTotals[1] += static_cast<float>(hit.damage);
    // The looks change one after the other: with 1000 hp at the start, control 1 switches at 500
    // and control 0 at 250. Neither switches back here.
    if (hp <= maxHp / 2)
        if (cMeshCtrl* b = Looks(1))
            b->Select(1);
    if (hp <= maxHp / 4)
        if (cMeshCtrl* a = Looks(0))
            a->Select(1);
    if (hp > 0) {
        // A ship that survives gets a new random value of up to 30 degrees either way in every
        // tilt entry; a dead one gets its fall timer instead.
        for (float& t : tilt)
            t = gRandom.RangeFloat(-kShipTilt, kShipTilt);
    } else {
        fallTimer = 10.0f;
    }
}

// ---- the frame

void gm0513::TickOwnTimers()
{
    // programTimer is counted down here, before the action runs, so Program only sets and tests
    // it. The beam and missile intervals are not in this list, as their state machines count them.
    for (float* t : {&programTimer, &guard266, &timers[0], &timers[1], &timers[2], &timers[3], &timers[4],
                     &timers[5]})
        if (*t > 0.0f)
            *t = std::max(0.0f, *t - timeScale);
}

void gm0513::UpdateSight()
{
    if (gPlayer == nullptr)
        return;
    // The line of sight runs from one unit above the ship to one unit above the player's centre,
    // each along its own up axis.
    const D3DXVECTOR4 from = Position() + ObjMath::Turned(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), RotationMatrix());
    D3DXVECTOR4 to = gPlayer->centre + ObjMath::Turned(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), gPlayer->RotationMatrix());
    to.w = 1.0f;
    D3DXVECTOR4 at, normal;
    if (ColQueryThreadSegmentPosNormal(&at, &normal, D3DXVECTOR4(from.x, from.y, from.z, 1.0f), to, 0, 0,
                                       nullptr) != 0) {
        // The blocked time grows for as long as something is in between and drops to 0 with the
        // first clear frame. The normal of the last obstacle is kept.
        blockedTime += timeScale;
        blockedNormal = normal;
        sightClear = 0;
    } else {
        blockedTime = 0.0f;
        sightClear = 1;
    }
}

void gm0513::Update()
{
    if (ObjectsFrozen())
        return;
    // Saved before anything moves the ship, so it holds last frame's position for the rest of the
    // update.
    previousPosition = Position();
    StepTimeRamp();
    UpdatePlayerRelation();
    UpdateSight();
    TickTimers();
    TickOwnTimers();
    ProgramActions::Run(*this, kProgramChecks, kProgramBodies, [](gm0513& g) {
        ObjLogFirstEntry("gm0513", g.enteredActions, static_cast<int>(g.serial), g.action);
    });
    MoveBy(velocity, timeScale);
    // The velocity loses a tenth each frame at timeScale 1, so a push of 1 gives 1, 0.9, 0.81 and
    // fades out unless it's renewed.
    const float damping = 1.0f - 0.1f * timeScale;
    velocity = D3DXVECTOR4(velocity.x * damping, velocity.y * damping, velocity.z * damping, velocity.w);
    Follower();
    StepShake();
    // Both machines run after the action, so a request that Program raises is seen in the same
    // frame if the machine is waiting. Its clearing is seen by Program one frame later.
    MissileSalvo();
    BeamBurst();
    hitTaken = 0;
    ground.steepByFlags = false;
    GroundStep(*this, OwnerQuery(), ground);
    // Comes after the two machines so that the muzzle scale and the hatch rotations they set go
    // into this frame's matrices.
    UpdateMatrices();
    UpdateHealthGauge(hp, maxHp, 1);
}

void gm0513::PostUpdate()
{
    if (ObjectsFrozen())
        return;
    if (GameFlags::Test(ObjFlags::kAppWord, kGunshipAttachRefresh))
        UpdateMatrices();
    expression.Update();
    UpdateMoveDelta();
    // A ship without hp arms no attacks. With hp, the windows also need time to be running, while
    // the body attack is armed regardless.
    if (hp > 0) {
        if (timeScale > kSeqAttackMinScale) {
            const cSeqAttackFrame frame{0, 0.0f, -1, false, false};
            BuildSeqAttackVolumes(*this, windows_, kWindows, kGunshipKinds, frame,
                                  [this](int i) -> cAtHit& { return *WindowVolume(i); });
        }
        if (cAtHit* body = BodyAttack()) {
            body->SetTypePower(kShipBodyAttackType, kShipBodyAttackPower, 0.0f);
            const D3DXVECTOR4 forward = ObjMath::Turned(D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), AxesOf(*this));
            body->SetSphereDir(3, &hitOwner, Position(), kShipBodyRadius, forward);
        }
    }
    for (int i = 0; i < 2; ++i)
        if (const cMeshCtrl* m = Looks(i))
            m->Apply();
    const D3DXVECTOR4 up = ObjMath::Turned(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), AxesOf(*this));
    // Set once the up axis leans more than about 45 degrees (cosine 0.7), unless the flag switches
    // the test off.
    ground.tilted = up.y < 0.7f && !GameFlags::Test(ObjFlags::kAppWord, kGunshipAllSteep) ? 1 : 0;
}

// ---- the attack program

void gm0513::StepFollow(bool facing)
{
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Without a player only the root motion is applied, and height and heading stay as they are.
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 local = ToObjectFrame(gPlayer->centre);
    const float length = std::sqrt(local.x * local.x + local.z * local.z);
    const float nx = length > 0.0f ? local.x / length : 0.0f;
    const float nz = length > 0.0f ? local.z / length : 0.0f;
    // Moves along the line to the player until the gap is left. From 40 away with a gap of 15 the
    // move is 25, covered in one frame at timeScale 1; a gap larger than the distance pushes the
    // ship back. Height is left out, since RiseToPlayer deals with it.
    MoveBy(ObjMath::Turned(D3DXVECTOR4(local.x - nx * gap, 0.0f, local.z - nz * gap, 0.0f), AxesOf(*this)), timeScale);
    if (facing) {
        SetTargetAngleToPos(gPlayer->centre);
        TurnToTargetAngle(kShipFaceRate, kShipFaceLimit);
    }
    RiseToPlayer(*this, followHeight);
}

void gm0513::Program()
{
    cHeldWeapon::RaiseRequestA(LiveChild(heldPart));
    switch (step) {
    // Steps 0 and 6 share this code and differ in the wait they set, 60 or 120 frames. The step
    // number is read before it's raised, and the increment leads to 1 or 7, which share their code
    // in the same way.
    case 0:
    case 6:
        PlayMotionFile(kShipIdle, 20.0f, 0.0f, timeScale);
        programTimer = step == 0 ? 60.0f : 120.0f;
        ++step;
        break;
    case 1:
    case 7:
        gap = kShipHover;
        followHeight = kShipHoverHeight;
        motion.Update();
        if (programTimer <= 0.0f)
            ++step;
        break;
    case 2:
        // Raises the request once and then waits in step 3 until BeamBurst clears it, so the
        // missiles can't start before the beam has faded. Steps 4 and 5 do the same with the
        // salvo.
        beam.request = 1;
        step = 3;
        break;
    case 3:
        if (beam.request == 0)
            step = 4;
        break;
    case 4:
        missiles.request = 1;
        step = 5;
        break;
    case 5:
        if (missiles.request == 0)
            step = 6;
        break;
    case 8:
        PlayMotionFile(kShipLaser, 20.0f, 0.0f, timeScale, 0, kShipLaserSeq);
        ObjCallEffectOnObject(Row().bank, kShipLaserEffect, &timeScaleHandle, this, kShipNoKey, nullptr, 0x80000000u);
        step = 9;
        break;
    case 9:
        if (motion.Update() != 0) {
            step = 10;
            break;
        }
        // The sequence flag decides in which frames the laser marks its surroundings; the pitch
        // rises during the whole motion whether it's set or not.
        if (motion.seq.TestFlagA(kShipLaserFlag) != 0)
            ScorchSweep();
        Angles().x = std::min(kShipPitchTop, Angles().x + kShipPitchStep * timeScale);
        break;
    case 10:
        PlayMotionFile(kShipIdle, 20.0f, 0.0f, timeScale);
        programTimer = kLeaveFrames;
        gap = kShipHover;
        followHeight = kShipHoverHeight;
        step = 11;
        break;
    default:
        // The ship leaves by letting its target gap and height grow: after 100 frames at timeScale
        // 1 the gap is 35 instead of 15 and the height 21.5 instead of 1.5. The pitch returns to 0
        // meanwhile.
        gap += kShipLeaveGrowth * timeScale;
        followHeight += kShipLeaveGrowth * timeScale;
        motion.Update();
        if (programTimer <= 0.0f) {
            SetAction(mode, kQuietDeath, 0, 0);
            return;
        }
        Angles().x = std::max(0.0f, Angles().x - kShipPitchStep * timeScale);
        break;
    }
    // Up to step 7 the ship keeps turning to the player. From the laser on it turns only while the
    // sequence raises the aim flag, so the heading is otherwise fixed.
    StepFollow(step < 8 || motion.seq.TestFlagA(kShipAimFlag) != 0);
}

// ---- the beam

void gm0513::BeamBurst()
{
    // A dead ship's beam freezes in its present state, so a started burst fires no further shots.
    if (hp <= 0)
        return;
    const float b = kShipChargeRate * timeScale;
    switch (beam.state) {
    case 0:
        beam.charge = 0.0f;
        beam.state = 1;
        break;
    case 1:
        if (beam.request != 0)
            beam.state = 2;
        break;
    case 2:
    case 3:
        // The charge closes a fifth of the remaining distance each frame: 0.2, 0.36, 0.488 and so
        // on, passing 0.99 after 21 frames at timeScale 1. It never reaches 1 this way, hence the
        // threshold and the step to exactly 1.
        beam.charge = (1.0f - b) * beam.charge + b;
        if (beam.charge > 0.99f) {
            beam.charge = 1.0f;
            beam.state = 4;
        }
        break;
    case 4:
        beam.shotsLeft = kBeamShots;
        beam.interval = kFirstInterval;
        beam.state = 5;
        break;
    case 5:
        beam.interval -= timeScale;
        if (beam.interval <= 0.0f) {
            beam.interval = kShotInterval;
            // The interval is restarted even after the last shot, so one more interval passes
            // before the charge starts to fade.
            if (beam.shotsLeft > 0) {
                FireBeam();
                --beam.shotsLeft;
            } else {
                beam.state = 6;
            }
        }
        break;
    default:
        beam.charge = (1.0f - b) * beam.charge;
        if (beam.charge < 0.01f) {
            // Clearing the request tells Program to go on. Going back to state 0 resets the charge
            // before a new request is taken.
            beam.request = 0;
            beam.state = 0;
        }
        break;
    }
    if (cModelNode* n = GetBone(kMuzzleBone)) {
        // The muzzle bone grows with the charge, to 1.325 when full. It's written every frame in
        // every state, so a scale set elsewhere wouldn't last.
        const float s = beam.charge * 1.475f - 0.15f;
        n->scale = D3DXVECTOR4(s, s, s, n->scale.w);
    }
}

void gm0513::FireBeam()
{
    const cModelNode* bone = GetBone(kMuzzleBone);
    // Without a player or the bone nothing is fired, yet BeamBurst still counts the shot as spent,
    // so the burst ends on time.
    if (gPlayer == nullptr || bone == nullptr)
        return;
    // The muzzle lies 1.9 along the bone's y axis. TurnedByBone is used because the charge scales
    // this bone and would otherwise stretch the offset.
    const D3DXVECTOR4 out = TurnedByBone(D3DXVECTOR4(0.0f, 1.9f, 0.0f, 0.0f), bone->world);
    const D3DXVECTOR4 muzzle(bone->world._41 + out.x, bone->world._42 + out.y, bone->world._43 + out.z, 1.0f);
    const D3DXVECTOR4 aim = PlayerAimPoint();
    D3DXVECTOR3 way(aim.x - muzzle.x, aim.y - muzzle.y, aim.z - muzzle.z);
    D3DXVec3Normalize(&way, &way);
    // The unit direction is doubled, so the vector handed to the shot has length 2.
    const D3DXVECTOR4 direction(way.x * 2.0f, way.y * 2.0f, way.z * 2.0f, 0.0f);
    ++shotsFired;
    lastMuzzle = muzzle;
    PlaySe(0, static_cast<int>(Row().soundTable), 0, 0);
    cObj* shot = ObjManager::Create(kShotId, nullptr, -1);
    if (shot == nullptr) {
        LogOnce(1u, "no shot made");
        return;
    }
    EffectNames::Start(shot, muzzle, direction, kShotType);
}

// ---- the missiles

void gm0513::ShowHatches()
{
    // Closed hatches show their mesh and launched ones hide it. The two bones below turn in
    // opposite directions, to 90 degrees each when the opening is 1.
    for (int i = 0; i < kHatches; ++i) {
        if (missiles.hatchClosed[i] != 0)
            ShowMesh(kFirstHatchMesh + i);
        else
            HideMesh(kFirstHatchMesh + i);
    }
    if (cModelNode* n = GetBone(36))
        n->rotation.x = missiles.opening * kGunshipHalfPi;
    if (cModelNode* n = GetBone(37))
        n->rotation.x = missiles.opening * -kGunshipHalfPi;
}

void gm0513::MissileSalvo()
{
    if (hp <= 0)
        return;
    const float c = kShipOpenRate * timeScale;
    switch (missiles.state) {
    case 0:
        missiles.opening = 0.0f;
        std::fill(std::begin(missiles.hatchClosed), std::end(missiles.hatchClosed), 1);
        missiles.next = 0;
        missiles.state = 1;
        break;
    case 1:
        if (missiles.request != 0)
            missiles.state = 2;
        break;
    case 2:
    case 3:
        // Closes 0.3 of the remaining distance each frame, so the opening passes 0.99 after 13
        // frames at timeScale 1.
        missiles.opening = (1.0f - c) * missiles.opening + c;
        if (missiles.opening > 0.99f)
            missiles.state = 4;
        break;
    case 4:
        missiles.interval = kMissileInterval;
        missiles.size = kSalvo;
        missiles.state = 5;
        break;
    case 5:
        missiles.interval -= timeScale;
        if (missiles.interval <= 0.0f) {
            missiles.interval = kMissileInterval;
            // next is both the missile's number and the index of its hatch, so the salvo size must
            // not exceed the number of hatches.
            if (missiles.next < missiles.size) {
                LaunchMissile(missiles.next);
                // The hatch counts as open even if LaunchMissile made nothing, so a failed launch
                // is not tried again.
                missiles.hatchClosed[missiles.next] = 0;
                ++missiles.next;
            } else {
                missiles.state = 6;
            }
        }
        break;
    default:
        missiles.opening = (1.0f - c) * missiles.opening;
        if (missiles.opening < 0.01f) {
            missiles.request = 0;
            // State 0 closes all hatch marks in the next frame, so the hidden meshes come back
            // once the launcher has folded shut.
            missiles.state = 0;
        }
        break;
    }
    ShowHatches();
}

void gm0513::LaunchMissile(int i)
{
    const cModelNode* bone = GetBone(kLauncherBone);
    if (gPlayer == nullptr || bone == nullptr)
        return;
    ObjSpawnInfo record;
    record.angles[0] = -kGunshipHalfPi;
    record.angles[1] = Angles().y + kGunshipPi;
    record.angles[2] = 0.0f;
    record.rotation = RotationMatrix();
    ++missilesFired;
    cObj* missile = ObjManager::Create(kMissileId, &record, -1);
    if (missile == nullptr) {
        LogOnce(2u, "no missile made");
        return;
    }
    // The start point goes through the bone's full matrix, while the launch velocity, 0.5 along
    // the bone's y axis, takes only its rotation.
    const D3DXVECTOR4 start = ObjMath::ThroughPoint(HatchPoint(i), bone->world);
    const D3DXVECTOR4 v = TurnedByBone(D3DXVECTOR4(0.0f, 0.5f, 0.0f, 0.0f), bone->world);
    // The player's movement since its last stored position goes along as a direction, so w is 0.
    const D3DXVECTOR4 carried = gPlayer->Position() - gPlayer->previousPosition;
    EnemyPartnerCalls::LaunchHomingMissile(missile, start, v, D3DXVECTOR4(carried.x, carried.y, carried.z, 0.0f));
}

// ---- the laser

void gm0513::ScorchSweep()
{
    const cModelNode* bone = GetBone(kLaserBone);
    if (bone == nullptr)
        return;
    // The first pass runs from the bone out to 50 units, slightly lower, and the second runs back
    // along the axis to the bone.
    const D3DXVECTOR4 passes[2][2] = {{{0.0f, -0.4f, 0.0f, 1.0f}, {0.0f, -0.4f, 50.0f, 1.0f}},
                                      {{0.0f, 0.0f, 50.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
    for (const auto& pass : passes) {
        D3DXVECTOR4 from = ObjMath::ThroughPoint(pass[0], bone->world);
        const D3DXVECTOR4 to = ObjMath::ThroughPoint(pass[1], bone->world);
        D3DXVECTOR3 along(to.x - from.x, to.y - from.y, to.z - from.z);
        D3DXVec3Normalize(&along, &along);
        const D3DXVECTOR4 dir(along.x, along.y, along.z, 0.0f);
        // Up to three surfaces are marked per pass, so a call makes six marks at most. A pass ends
        // at the first query that finds nothing.
        for (int n = 0; n < 3; ++n) {
            D3DXVECTOR4 at, normal;
            if (ColQueryThreadSegmentPosNormal(&at, &normal, from, to, 0, 0, nullptr) == 0)
                break;
            ::SpawnHitEffect(*this, static_cast<int>(Row().bank), kShipScorchEffect, at, dir, 0, 0.0f);
            // The next query starts half a unit behind the hit, so it doesn't find the same spot
            // again.
            from = D3DXVECTOR4(at.x + dir.x * 0.5f, at.y + dir.y * 0.5f, at.z + dir.z * 0.5f, 1.0f);
        }
    }
}

// ---- the follower

void gm0513::Follower()
{
    // followerTimer is counted down here and not in TickOwnTimers. While it runs the follower is
    // made if missing, which also retries a failed creation, and is moved with the ship, 2 units
    // up its own axis.
    if (hp > 0 && followerTimer > 0.0f) {
        followerTimer -= timeScale;
        if (follower.Get() == nullptr)
            follower.Set(ObjManager::Create(kFollowerId, nullptr, -1));
        if (cGameObj* f = LiveChild(follower)) {
            const D3DXVECTOR4 up = ObjMath::Turned(D3DXVECTOR4(0.0f, 2.0f, 0.0f, 0.0f), RotationMatrix());
            f->Position() = D3DXVECTOR4(Position().x + up.x, Position().y + up.y, Position().z + up.z, 1.0f);
            f->Angles() = Angles();
            f->SetRotationMatrix(RotationMatrix());
            f->RebuildInverseRotation();
            if (et0012* e = dynamic_cast<et0012*>(f))
                e->Start();
        }
        return;
    }
    // Reached when the timer is out or the ship is dead, so the follower never outlasts either.
    RetireChild(follower);
}

// ---- the deaths

void gm0513::BurstDeath()
{
    StillClock();
    DeathFrame();
    if (step == 0)
        BeginBurst(kShipBurstEffect, 0x80000000u);
    if (childCountdown > 0.0f) {
        // Counts whole frames regardless of timeScale. The drop comes in the one frame in which
        // the count reaches 0; from the next frame on the ship is inactive.
        childCountdown -= 1.0f;
        if (childCountdown <= 0.0f)
            DropOnDeath();
    } else {
        Deactivate();
    }
    if (HoldDone()) {
        Deactivate();
        Retire();
    }
}

void gm0513::QuietDeath()
{
    // The departure at the end of the program: nothing is dropped and no burst is shown. The ship
    // is inactive at once, and when the hold is over the children are released before the ship
    // itself is retired.
    StillClock();
    DeathFrame();
    slowedFlag = 1;
    if (step == 0) {
        BeginDeath();
        step = 1;
        holdTimer = kShipHoldQuiet;
    }
    Deactivate();
    if (HoldDone()) {
        releasedWord = 1;
        FanOut(heldPart, escort, follower, spareLinks[0], spareLinks[1]).Release();
        Retire();
    }
}
