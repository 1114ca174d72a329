/*
 * Runs a rifleman as a table of five actions, each a check that may advance `step` and a body that
 * acts on it. Update runs the pair, then shake, glow, ground alignment and matrices; PostUpdate
 * follows the carrier and passes the alpha on to the weapons. Riding leads to aimed shots, while
 * Collapse and ThrownOff both end in BurstDeath, which drops the reward and retires the object.
 * The children are held by reference and reached through LiveChild or FanOut, and `step` and
 * `glow` carry the state between frames.
 */
#include "gimmick/gm05/gm0510.h"

#include "effectobj/EffectNames.h"
#include "effectobj/et0005.h"
#include "file/FileRegistry.h"
#include "gimmick/gm05/cRiderCarrier.h"
#include "hit/ColQueryThread.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/ExpFile.h"
#include "obj/ChildFanOut.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjUpdateOrder.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"
#include "weapon/cHeldWeapon.h"
#include "weapon/cTakeableWeapon.h"

#include <algorithm>
#include <cmath>

namespace rifleman {

using Actions = ObjActionTable<gm0510, gm0510::kActions>;

constexpr std::uint32_t kAttachRefresh = 0x40000000;
constexpr std::uint32_t kMotionFlags = 32;
// The room whose bursts take their own effect (116).
constexpr int kBurstRoom = 0x1a0;

// Both tables are indexed by eAction, so their order must follow it: slot 0 pairs CheckFire with
// RideAndFire, slot 2 pairs CheckLanding with ThrownOff. A new action needs an entry in each.
constexpr Actions::Handler kChecks[gm0510::kActions] = {&gm0510::CheckFire, &gm0510::CheckNone,
                                                        &gm0510::CheckLanding, &gm0510::CheckNone,
                                                        &gm0510::CheckNone};
constexpr Actions::Handler kBodies[gm0510::kActions] = {&gm0510::RideAndFire, &gm0510::Collapse,
                                                        &gm0510::ThrownOff, &gm0510::BurstDeath,
                                                        &gm0510::QuietDeath};

// Transforms a direction: the matrix's translation is left out and w is 0, so the result can be
// added to a position without shifting it twice.
D3DXVECTOR4 Turned(const D3DXMATRIX& m, float x, float y, float z)
{
    const D3DXVECTOR3 v(x, y, z);
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, 0.0f);
}

} // namespace rifleman

using namespace rifleman;

int gm0510::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile("gm0510.dat\\gm0510.wmb", &wmbSize);
    const void* wtb = FindFile("gm0510.dat\\gm0510.wtb", &wtbSize);
    // The model file is required and its absence fails Init; the texture result is passed on
    // unchecked, and the expression file below is optional.
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    std::uint32_t expSize = 0;
    if (const void* exp = FindFile("gm0510.dat\\gm0510.exp", &expSize); exp != nullptr)
        expression.Bind(this, ExpFile::Make(exp, expSize));
    SetAllBoneFlags(1);
    if (cModelNode* b = GetBone(47))
        b->flags |= 0x8000;
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    SetHome(kHomeRange);
    farFadeWord = 0;
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    boneCtrls.Setup(this, heap != nullptr ? heap : Hw::GetDefaultHeap(), &colOwner);
    TargetManager::Add(this);
    OnMoveObjList::Add(this, 1, 1);
    damageTotal = 0.0f;
    Scale() = D3DXVECTOR4(Row().scale, Row().scale, Row().scale, 1.0f);
    currencyAmount = Row().drop;
    SetHp(Row().hp, -1);
    if (cDmgWk* v = Volume()) {
        const D3DXVECTOR4 at(0.0f, 0.0f, 0.0f, 1.0f);
        v->SetCapsuleTwoBones(1, &hitOwner, -1, at, 0.7f, 3, at);
        v->flags |= 0x2;
    }
    timeScale = timeScaleHandle.SetChannel(2);
    previousPosition = Position();
    groundFlag = 1;
    slowRamp = 0.0f;
    lockOnBone = subAimBone = 1;
    SetMeshFlag2(1);
    lastHit = {};
    hitStopLength = 2.0f;
    carrierRef.Clear();
    SetDrawLayer(8);
    SetSortKey(8);
    HideMesh(7);
    HideMesh(10);
    return 1;
}

void gm0510::CreateChildren()
{
    holder.Set(ObjManager::Create(kHolderId, nullptr, -1));
    rifle.Set(ObjManager::Create(kRifleId, nullptr, -1));
    if (cGameObj* r = LiveChild(rifle)) {
        r->AttachToBone(this, kRifleBone);
        // The rifle follows this body's bone and takes its alpha from it:
        // it runs after it.
        ObjKeepUpdateOrder(r, this);
    }
    ObjSpawnInfo held;
    held.position = D3DXVECTOR4(0.0f, 0.0f, -0.2f, 1.0f);
    heldWeapon.Set(ObjManager::Create(kHeldId, &held, -1));
    if (cGameObj* w = LiveChild(heldWeapon)) {
        cHeldWeapon::AttachTo(w, this, kHeldBone);
        cHeldWeapon::SetFollow(w, 1);
        cHeldWeapon::SetHeld(w, 1);
        // The held weapon reads this body's bones: it runs after it.
        ObjKeepUpdateOrder(w, this);
    }
    SetMeshFlag10(1);
    marker.Set(ObjManager::Create(kMarkerId, nullptr, -1));
    SetAction(kModeNormal, kRideAndFire, 0, 0);
    PlayMotionFile("em000e.dat\\em0000_307.mot", 0.0f, 0.0f, 1.0f);
    // One motion step and a matrix pass give the bones a valid pose before the first Update.
    motion.Update();
    UpdateMatrices();
}

void gm0510::AttachToCarrier(cGameObj* carrier)
{
    if (carrier == nullptr)
        return;
    Scale() = D3DXVECTOR4(Row().otherScale, Row().otherScale, Row().otherScale, 1.0f);
    carrierRef.Set(carrier);
}

void gm0510::ReleaseChildren(int keepHolder)
{
    // Both deaths pass 1, so the bank holder outlives the other children until Release passes 0.
    if (keepHolder == 0)
        RetireChild(holder);
    FanOut(rifle, heldWeapon, marker).Release();
}

void gm0510::Release()
{
    ReleaseChildren(0);
    carrierRef.Clear();
    cEnemyObj::Release();
}

void gm0510::Disable()
{
    FanOut(holder, rifle, heldWeapon, marker).SetDisabled(*this, 1);
}

void gm0510::Enable()
{
    FanOut(holder, rifle, heldWeapon, marker).SetDisabled(*this, 0);
}

void gm0510::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    FanOut(rifle, heldWeapon).SetMeshFloatPair(a, b);
}

void gm0510::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(rifle, heldWeapon).SetSortKeyForced(v);
}

void gm0510::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    if (cGameObj* r = LiveChild(rifle))
        r->SetFreeze(frames);
}

// A hit is guarded while the timer runs or IsGuarding holds, provided CanFlinch accepts its type.
// The first hit that fails this test also ends the timed guard, so the call changes state and is
// not a pure query.
bool gm0510::IsGuardedHit(const HitInfo& hit)
{
    if ((guardTimer > 0.0f || IsGuarding() != 0) && CanFlinch(hit.type) != 0)
        return true;
    guardTimer = 0.0f;
    return false;
}

int gm0510::TakesAtOnce(const HitInfo& hit)
{
    // These three types skip the usual handling and go straight to Collapse, keeping the mode;
    // every other type returns 0 and changes nothing here.
    if (hit.type != 324 && hit.type != 327 && hit.type != 328)
        return 0;
    SetAction(mode, kCollapse, 0, 0);
    return 1;
}

void gm0510::Update()
{
    if (ObjectsFrozen())
        return;
    BeginFrameSteps();
    Actions::Run(*this, kChecks, kBodies);
    StepShake();
    StepGlow();
    AlignToGround();
    // The attachment and then the matrices come last, so they see the position the action and the
    // ground alignment left behind.
    UpdateAttach();
    UpdateMatrices();
}

void gm0510::PostUpdate()
{
    if (ObjectsFrozen())
        return;
    if (GameFlags::Test(ObjFlags::kAppWord, kAttachRefresh)) {
        UpdateAttach();
        UpdateMatrices();
    }
    // The matrices are rebuilt when RideCarrier reports a change, ahead of the bone controllers
    // and the expression that follow.
    if (RideCarrier())
        UpdateMatrices();
    boneCtrls.Update();
    expression.Update();
    if (GameFlags::Test(ObjFlags::kAppWord, ObjFlags::kRoomIntro))
        et0005::FollowOwner(marker.Get(), this);
    for (const cObjRef* slot : {&rifle, &heldWeapon})
        if (cGameObj* c = LiveChild(*slot))
            c->SetAlpha(fadeAlpha);
}

// ---- the checks

void gm0510::CheckFire()
{
    // A shot starts only from the idle step 1, with the cooldown run out and a live rifle. The
    // distance is compared squared: 22500 means closer than 150 units.
    if (gPlayer == nullptr || step != 1 || fireCooldown > 0.0f || playerDist2 >= kFireRangeSq ||
        LiveChild(rifle) == nullptr)
        return;
    // The difference is wrapped so that headings on either side of the half turn still compare as
    // close: 3.1 against -3.1 is 6.2 raw but about -0.08 wrapped, inside the cone of 0.26 (15
    // degrees).
    if (std::fabs(WrapAngle(GetAngleToPos(gPlayer->Position()) - Angles().y)) < kFireCone)
        step = 2;
}

// Touching the ground cuts the falling motion of step 3 short; without it, ThrownOff reaches step
// 4 when that motion ends.
void gm0510::CheckLanding()
{
    if (step == 3 && groundFlag != 0)
        step = 4;
}

// ---- the bodies

void gm0510::RideAndFire()
{
    // Set again every frame, so the timed guard stays up for as long as this action runs.
    guardTimer = 2.0f;
    switch (step) {
    case 0:
        PlayMotionFile("em000e.dat\\em0000_307.mot", 20.0f, 0.0f, timeScale);
        wp0103::SetState(LiveChild(rifle), 7);
        shotPending = 0;
        step = 1;
        break;
    case 1:
        // The countdown uses timeScale, so slowed time lengthens the wait: at 0.5 it takes twice
        // as many frames.
        if (fireCooldown > 0.0f)
            fireCooldown -= timeScale;
        motion.Update();
        break;
    case 2:
        PlayMotionFile("em000e.dat\\em0000_308.mot", 20.0f, 0.0f, timeScale, 0, "em000e.dat\\em0000_308_0.seq");
        wp0103::SetState(LiveChild(rifle), 8);
        ObjCallEffectOnHandle(&motionEffects.effectA, 0x20000, 127, &timeScaleHandle, rifle.Get(),
                              static_cast<int>(0x80000000u), nullptr, 0);
        // Armed once per firing motion. The sequence flag may stay up for several frames, and
        // clearing this at the first of them keeps it to one shot.
        shotPending = 1;
        step = 3;
        break;
    default:
        shotWord = 1;
        if (motion.Update() != 0) {
            shotWord = 0;
            step = 0;
        } else if (motion.seq.TestFlagA(kShotFlag) != 0 && shotPending != 0) {
            shotPending = 0;
            FireAtPlayer();
        }
        break;
    }
}

void gm0510::FireAtPlayer()
{
    const cModelNode* bone = GetBoneCount() > 0 ? GetBone(kMuzzleBone) : nullptr;
    if (gPlayer == nullptr || bone == nullptr)
        return;
    // The fourth row of the bone's world matrix is its translation, which gives the muzzle's world
    // position.
    const D3DXVECTOR4 muzzle(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    const D3DXVECTOR4 aim = PlayerAimPoint();
    // The way to the aim in the body's frame, turned from its forward at
    // most 30 degrees.
    const D3DXMATRIX& world = Root().world;
    D3DXMATRIX inverse;
    D3DXMatrixInverse(&inverse, nullptr, &world);
    const D3DXVECTOR3 way(aim.x - muzzle.x, aim.y - muzzle.y, aim.z - muzzle.z);
    D3DXVECTOR3 local;
    D3DXVec3TransformNormal(&local, &way, &inverse);
    // The inverse may carry the body's scale and the aim may be at any distance, so the direction
    // is brought to unit length before the turn is built.
    D3DXVec3Normalize(&local, &local);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, D3DXVECTOR3(0.0f, 0.0f, 1.0f), local, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 1.0f, 0.5235988f);
    D3DXMATRIX both;
    // With row vectors the left matrix applies first: the limited turn happens in the body's
    // frame, then the result goes to the world.
    D3DXMatrixMultiply(&both, &turn, &world);
    D3DXVECTOR4 shot = Turned(both, 0.0f, 0.0f, 0.5f);
    // The carrier's own movement is added, so the shot keeps pace with it instead of falling
    // behind a moving rider.
    if (const cRiderCarrier* c = Carrier()) {
        const D3DXVECTOR4 move = c->MoveVector();
        shot.x += move.x;
        shot.y += move.y;
        shot.z += move.z;
    }
    shot.w = 0.0f;
    // Counted before the shot object is created, so a failed creation still counts.
    ++shotsFired;
    if (cObj* s = ObjManager::Create(kShotId, nullptr, -1))
        EffectNames::Start(s, muzzle, shot, 0);
    HwDebugPrint("[gm0510] fire\n");
}

void gm0510::Collapse()
{
    if (step == 0) {
        // One of three collapse motions is drawn; the default takes any value other than 1 or 2.
        switch (gRandom.RangeInt(0, 2)) {
        case 1:
            PlayMotionFile("em000e.dat\\em0000_03c.mot", 1.0f, 0.0f, timeScale, kMotionFlags,
                           "em000e.dat\\em0000_03c_0.seq");
            break;
        case 2:
            PlayMotionFile("em000e.dat\\em0000_145.mot", 1.0f, 0.0f, timeScale, kMotionFlags,
                           "em000e.dat\\em0000_145_0.seq");
            break;
        default:
            PlayMotionFile("em000e.dat\\em0000_045.mot", 1.0f, 0.0f, timeScale, kMotionFlags);
            break;
        }
        hp = 0;
        PlaySe(32, 0x20000, 0, 0);
        velocity = D3DXVECTOR4(0.0f, 0.1f, 0.2f, 1.0f);
        // With a player view the body is pushed backwards in its own frame at 1.1 times the
        // player's speed: a speed of 0.5 gives z = -0.55. Otherwise the 0.2 above stands.
        if (const cPlayerView* view = gPlayer != nullptr ? MainPlayerView() : nullptr)
            velocity.z = -1.1f * view->GetVelocityLength();
        step = 1;
        HwDebugPrint("[gm0510] action 1\n");
    } else {
        // The velocity is kept in the body's frame and turned to the world each frame, unlike
        // ThrownOff, which hands its velocity to MoveBy as it is.
        D3DXMATRIX yaw, m;
        D3DXMatrixRotationY(&yaw, Angles().y);
        D3DXMatrixMultiply(&m, &yaw, &RotationMatrix());
        const D3DXVECTOR4 v = Turned(m, velocity.x, velocity.y, velocity.z);
        MoveBy(v, timeScale);
        if (motion.Update() != 0) {
            SetAction(mode, kBurstDeath, 0, 0);
            // Leaves before the burn test below, which would otherwise act on an action that has
            // already been replaced.
            return;
        }
    }
    // Step 0 zeroed hp, so the burn starts on the first frame. The burst then comes from whichever
    // is first, the end of the motion or the glow reaching its top.
    if (hp <= 0) {
        deadWord = 1;
        StartBurn();
        if (glow >= Row().glowTop)
            SetAction(mode, kBurstDeath, 0, 0);
    }
}

// Steps run in order: 0 starts the throw, 1 flies, 2 switches to the falling motion, 3 falls, 4
// lands and 5 slides. The fall test after the switch can end the action early from any of them.
void gm0510::ThrownOff()
{
    switch (step) {
    case 0:
        PlayMotionFile("em000e.dat\\em0000_040.mot", 1.0f, 0.0f, timeScale, kMotionFlags);
        hp = 0;
        PlaySe(32, 0x20000, 0, 0);
        StartThrow();
        step = 1;
        break;
    case 1:
    case 3:
        MoveBy(velocity, timeScale);
        // Shared by two steps: the end of the motion takes 1 to 2 and 3 to 4.
        if (motion.Update() != 0)
            ++step;
        break;
    case 2:
        PlayMotionFile("em000e.dat\\em0000_042.mot", 1.0f, 0.0f, timeScale, kMotionFlags);
        MoveBy(velocity, timeScale);
        step = 3;
        break;
    case 4:
        PlayMotionFile("em000e.dat\\em0000_220.mot", 1.0f, 0.0f, timeScale, kMotionFlags,
                       "em000e.dat\\em0000_220_0.seq");
        slide = 1.0f;
        step = 5;
        break;
    default:
        if (SlideStep()) {
            SetAction(mode, kBurstDeath, 0, 0);
            return;
        }
        break;
    }
    if (StepThrownFall(4))
        SetAction(mode, kBurstDeath, 0, 0);
}

void gm0510::BurstDeath()
{
    // The clock is held still through steps 0 and 1. Both ways into step 2 set slowRamp to 1, and
    // from there this block no longer resets it.
    if (step < 2) {
        StillClock();
        timeScaleHandle.SetOwnScale(1.0f);
        slowedFlag = 1;
        slowRamp = 0.0f;
    }
    DeathFrame();
    if (step == 0) {
        BeginDeath();
        motion.sounds.StopAll();
        DropOnDeath();
        AddComboBonusOnce();
        CountSlowKill();
        deathTimers[0] = 30.0f;
        deathTimers[1] = 1.0f;
        // Parameter 2 is the short way: the glow starts at its top, and step 1 with its sound and
        // burst effect is skipped.
        if (parameter == 2)
            glow = Row().glowTop;
        else
            StartBurn();
        ObjKillEffectsByKey(2, this, 0);
        step = 1;
        childCountdown = 1.0f;
        HwDebugPrint("[gm0510] action 3\n");
        if (parameter == 2) {
            Deactivate();
            step = 2;
            slowRamp = 1.0f;
        }
        return;
    }
    if (step == 1) {
        if (glow < Row().glowTop)
            return;
        // Counts updates, not scaled time. Starting at 1, it reaches 0 on the first frame after
        // the glow is full, and the burst goes off on that frame.
        childCountdown -= 1.0f;
        if (childCountdown > 0.0f)
            return;
        PlaySe(42, 0x20000, 0, 0);
        const cModelNode* b = GetBoneCount() > 0 ? GetBone(0) : nullptr;
        const D3DXVECTOR4 at = b != nullptr ? D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f) : Position();
        if (parameter == 3) {
            ObjCallEffectMatrix(nullptr, 0x20000, 7, &timeScaleHandle, this, &Root().world, nullptr,
                                static_cast<int>(0x80000000u), nullptr, 0);
        } else {
            // The effect points from bone 0, or from the object's position without bones, towards
            // the contact point of the last hit.
            const D3DXVECTOR4 toward = lastHit.contact - at;
            ::SpawnHitEffect(*this, 0x20000, cGameProgress::GetCurrentRoom() == kBurstRoom ? 116 : 0, at, toward, 0,
                             0.0f);
        }
        step = 2;
        slowRamp = 1.0f;
        return;
    }
    if (step == 2) {
        holdTimer = kHoldFrames;
        // Step 3 counts this down over five frames, 5 to 0; on the sixth the body is deactivated
        // and the children go, while the hold goes on until HoldDone.
        childCountdown = 5.0f;
        step = 3;
        return;
    }
    if (parameter == 2)
        Deactivate();
    if (childCountdown > 0.0f) {
        childCountdown -= 1.0f;
    } else {
        Deactivate();
        ReleaseChildren(1);
    }
    if (HoldDone()) {
        ReleaseChildren(1);
        Deactivate();
        HwDebugPrint("[gm0510] retired\n");
        Retire();
    }
}

// Unlike BurstDeath it gives no drop, combo bonus or slow-kill count. The body is deactivated from
// the first frame and then waits out the hold before it retires.
void gm0510::QuietDeath()
{
    DeathFrame();
    StillClock();
    slowedFlag = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    slowRamp = 0.0f;
    if (step == 0) {
        BeginDeath();
        motion.sounds.StopAll();
        ObjKillEffectsByKey(1, this, 0);
        ObjCallEffectOnObject(0x20000, 68, &timeScaleHandle, this, static_cast<int>(0x80000000u), nullptr, 0);
        step = 1;
        holdTimer = kHoldFrames;
    }
    Deactivate();
    if (HoldDone()) {
        // Raised before Retire, while the object is still there to carry the word.
        releasedWord = 1;
        ReleaseChildren(1);
        Retire();
    }
}
