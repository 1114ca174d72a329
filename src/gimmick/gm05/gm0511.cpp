/*
 * Runs a gunner that fires patterns of bars, either riding a carrier or standing. StartPose picks
 * one of the two actions from spawnWordC; both go through ShootStep, which calls Fire, where
 * ChooseShot turns spawnWordA and a random number into a type and a spread. The volley then leaves
 * ahead of the body or along the carrier's track, and ArmBar loads the pattern into the new
 * et000f. The checks compare the player's depth in the gunner's own frame, and `step` links them
 * to the bodies. ThrownOff ends in BurstDeath, which drops the reward.
 */
#include "gimmick/gm05/gm0511.h"

#include "effectobj/et0005.h"
#include "effectobj/et000f.h"
#include "file/FileRegistry.h"
#include "gimmick/gm05/cRiderCarrier.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/ExpFile.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjUpdateOrder.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <cmath>

namespace gunner {

using GunnerActions = ObjActionTable<gm0511, gm0511::kActions>;

constexpr std::uint32_t kNoKey = 0x80000000u;

// Both tables follow the order of the action enum, one check and one body for each action; the
// last three actions have no check and advance by themselves.
constexpr GunnerActions::Handler kGunnerChecks[gm0511::kActions] = {&gm0511::CheckRide, &gm0511::CheckStand,
                                                        &gm0511::CheckNone, &gm0511::CheckNone,
                                                        &gm0511::CheckNone};
constexpr GunnerActions::Handler kGunnerBodies[gm0511::kActions] = {&gm0511::RideAndFire, &gm0511::StandAndFire,
                                                        &gm0511::ThrownOff, &gm0511::BurstDeath,
                                                        &gm0511::QuietDeath};

using Bar = gm0511::cBar;
// Each entry is a pair of end points for AddBar: three level lines from x = -10 to 10, at heights
// -1, 0 and 1.
constexpr Bar kHorizontalBars[] = {
    {{-10.0f, -1.0f, 0.0f, 1.0f}, {10.0f, -1.0f, 0.0f, 1.0f}},
    {{-10.0f, 0.0f, 0.0f, 1.0f}, {10.0f, 0.0f, 0.0f, 1.0f}},
    {{-10.0f, 1.0f, 0.0f, 1.0f}, {10.0f, 1.0f, 0.0f, 1.0f}},
};
constexpr Bar kVerticalBars[] = {
    {{-1.0f, -10.0f, 0.0f, 1.0f}, {-1.0f, 10.0f, 0.0f, 1.0f}},
    {{0.0f, -10.0f, 0.0f, 1.0f}, {0.0f, 10.0f, 0.0f, 1.0f}},
    {{1.0f, -10.0f, 0.0f, 1.0f}, {1.0f, 10.0f, 0.0f, 1.0f}},
};
// Three lines fall from left to right and three rise, with end heights 1, 3 and 5. Each is
// symmetric about the origin, so all six cross there.
constexpr Bar kCrossedBars[] = {
    {{-10.0f, 1.0f, 0.0f, 1.0f}, {10.0f, -1.0f, 0.0f, 1.0f}},
    {{-10.0f, 3.0f, 0.0f, 1.0f}, {10.0f, -3.0f, 0.0f, 1.0f}},
    {{-10.0f, 5.0f, 0.0f, 1.0f}, {10.0f, -5.0f, 0.0f, 1.0f}},
    {{-10.0f, -1.0f, 0.0f, 1.0f}, {10.0f, 1.0f, 0.0f, 1.0f}},
    {{-10.0f, -3.0f, 0.0f, 1.0f}, {10.0f, 3.0f, 0.0f, 1.0f}},
    {{-10.0f, -5.0f, 0.0f, 1.0f}, {10.0f, 5.0f, 0.0f, 1.0f}},
};

// A point takes the matrix's translation and gets w = 1; a direction ignores it and gets w = 0.
// Passing the wrong flag would shift a direction by the body's position.
D3DXVECTOR4 Through(const D3DXMATRIX& m, const D3DXVECTOR4& v, bool point)
{
    const D3DXVECTOR3 p(v.x, v.y, v.z);
    D3DXVECTOR3 q;
    if (point)
        D3DXVec3TransformCoord(&q, &p, &m);
    else
        D3DXVec3TransformNormal(&q, &p, &m);
    return D3DXVECTOR4(q.x, q.y, q.z, point ? 1.0f : 0.0f);
}

} // namespace gunner

using namespace gunner;

// ---- the shot tables

std::span<const gm0511::cBar> gm0511::Pattern(int type, bool fromCarrier)
{
    if (type == kCrossed)
        return kCrossedBars;
    // Types 2 and 3 count as vertical only when fired ahead. From a carrier, whatever is neither
    // crossed nor vertical falls through to the level bars.
    if (type == kVertical || (!fromCarrier && (type == 2 || type == 3)))
        return kVerticalBars;
    return kHorizontalBars;
}

// Offsets in the body's own frame, which FireAhead takes through the root matrix. Types 2 and 3
// mirror each other at x = 2 and -2; an unlisted type gets the lowest point.
D3DXVECTOR4 gm0511::Muzzle(int type)
{
    switch (type) {
    case 1:
        return {0.0f, 2.0f, 1.0f, 1.0f};
    case 2:
        return {2.0f, 2.0f, 1.0f, 1.0f};
    case 3:
        return {-2.0f, 2.0f, 1.0f, 1.0f};
    case 4:
        return {0.0f, 1.5f, 1.0f, 1.0f};
    default:
        return {0.0f, 1.3f, 1.0f, 1.0f};
    }
}

gm0511::cShot gm0511::ChooseShot(std::uint32_t placement, float r)
{
    // Splits the range into rough thirds: 0.7 gives crossed, 0.5 horizontal and 0.2 vertical. The
    // comparisons are strict, so exactly 0.66 is still horizontal.
    const auto drawn = [r] { return r > 0.66f ? kCrossed : r > 0.33f ? kHorizontal : kVertical; };
    switch (placement) {
    case 1:
        return {r > 0.5f ? kHorizontal : kVertical, 0};
    case 2:
        return {drawn(), 0};
    case 3:
        // The same draw as placement 2, but the spread lets the volley be rolled as well.
        return {drawn(), kSpread};
    case 4:
        return {kHorizontal, 0};
    default:
        return {kVertical, 0};
    }
}

float gm0511::RollOf(int n)
{
    // Meant for a draw of 0 to 2: 1 rolls one way, 2 the other, and anything else stays level.
    return n == 1 ? kRoll : n == 2 ? -kRoll : 0.0f;
}

int gm0511::ArmBar(et000f& bar, int type, bool fromCarrier)
{
    // The result is the growth of the bar's own count, so it reports what AddBar really added and
    // not the length of the pattern.
    const int before = bar.segmentCount;
    for (const cBar& b : Pattern(type, fromCarrier))
        bar.AddBar(b.a, b.b);
    return bar.segmentCount - before;
}

// ---- set-up and release

int gm0511::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile("gm0511.dat\\gm0511.wmb", &wmbSize);
    const void* wtb = FindFile("gm0511.dat\\gm0511.wtb", &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    std::uint32_t expSize = 0;
    if (const void* exp = FindFile("gm0511.dat\\gm0511.exp", &expSize); exp != nullptr)
        expression.Bind(this, ExpFile::Make(exp, expSize));
    Scale() = D3DXVECTOR4(Row().scale, Row().scale, Row().scale, 1.0f);
    SetHp(Row().hp, -1);
    currencyAmount = Row().drop;
    recoveryWord = 300;
    LoadSoundBank();
    TargetManager::Add(this);
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    // An absent or empty bank file is skipped without failing Init.
    if (const void* bank = FindFile(Row().bankFile, &bankSize); bank != nullptr && bankSize != 0)
        ObjRegisterEffectBank(Row().bank, Row().bankName, bank, bankSize);
    if (cDmgWk* v = Volume()) {
        const D3DXVECTOR4 at(0.0f, 0.0f, 0.0f, 1.0f);
        v->SetCapsuleTwoBones(1, &hitOwner, -1, at, 0.7f, 4, at);
        v->flags |= 0x2;
        v->AddRejectType(277);
    }
    timeScale = timeScaleHandle.SetChannel(2);
    previousPosition = Position();
    groundFlag = 1;
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);
    lastHit = {};
    SetHome(kHomeRange);
    SetDrawLayer(8);
    SetSortKey(8);
    SetMeshFlag2(1);
    OnMoveObjList::Add(this, 1, 1);
    carrierRef.Clear();
    return 1;
}

void gm0511::CreateChildren()
{
    SetMeshFlag10(1);
    ObjSpawnInfo held;
    held.position = D3DXVECTOR4(0.0f, 0.4f, 0.0f, 1.0f);
    // A quarter turn in radians about the first axis.
    held.angles[0] = 1.5707964f;
    heldPart.Set(ObjManager::Create(kHeldPartId, &held, -1));
    if (cGameObj* w = LiveChild(heldPart)) {
        cHeldWeapon::AttachTo(w, this, kHeldBone);
        cHeldWeapon::SetFollow(w, 1);
        // The part reads this body's bones and takes its firing word from
        // it: it runs after it.
        ObjKeepUpdateOrder(w, this);
    }
    marker.Set(ObjManager::Create(kMarkerId, nullptr, -1));
    StartPose();
}

// The placement variant (the carrier gives 1) picks the ride.
void gm0511::StartPose()
{
    if (spawnWordC != 0) {
        SetAction(kModeNormal, kRideAndFire, 0, 0);
    } else {
        SetAction(kModeNormal, kStandAndFire, 0, 0);
        // A standing gunner takes the other scale in place of the one Init set, and its held part
        // is marked as held; a riding one keeps both as they were.
        Scale() = D3DXVECTOR4(Row().otherScale, Row().otherScale, Row().otherScale, 1.0f);
        cHeldWeapon::SetHeld(LiveChild(heldPart), 1);
    }
    PlayMotionFile("gm0511.dat\\pl0010_000.mot", 0.0f, 0.0f, 1.0f);
    // Steps the motion once and rebuilds the matrices, so the effect started below finds a posed
    // body.
    motion.Update();
    UpdateMatrices();
    hitStopLength = 3.0f;
    ObjCallEffectOnObject(Row().bank, 40, &timeScaleHandle, this, 40, this, 0);
}

void gm0511::ReleaseChildren()
{
    FanOut(heldPart, marker).Release();
}

void gm0511::Release()
{
    ReleaseChildren();
    carrierRef.Clear();
    cEnemyObj::Release();
    // The bank goes last, after the children and the base class have been released.
    ObjReleaseEffectBank(Row().bank, 0);
}

// ---- the frame

void gm0511::Update()
{
    if (ObjectsFrozen())
        return;
    // Saved before the action runs, so it holds where the body stood at the start of the frame.
    previousPosition = Position();
    StepTimeRamp();
    UpdatePlayerRelation();
    TickTimers();
    GunnerActions::Run(*this, kGunnerChecks, kGunnerBodies);
    StepShake();
    StepGlow();
    AlignToGround();
    hitTaken = 0;
}

void gm0511::PostUpdate()
{
    if (ObjectsFrozen())
        return;
    RideCarrier();
    // Update builds no matrices of its own; they are built here, after RideCarrier, so that any
    // move by the carrier shows in the same frame.
    UpdateMatrices();
    expression.Update();
    if (GameFlags::Test(ObjFlags::kAppWord, ObjFlags::kRoomIntro))
        et0005::FollowOwner(marker.Get(), this);
}

// ---- the checks

float gm0511::PlayerDepth()
{
    // Depth along the gunner's forward axis: positive is ahead, negative behind. Without a player
    // it is 0, and the callers test for the player themselves.
    return gPlayer != nullptr ? ToObjectFrame(gPlayer->centre).z : 0.0f;
}

void gm0511::CheckRide()
{
    // Step 2 and above mean a firing motion is under way, which must not be restarted.
    if (gPlayer == nullptr || step >= 2)
        return;
    const float d = PlayerDepth();
    if (d > kNearest && d < kRideReach)
        step = 2;
}

void gm0511::CheckStand()
{
    // Standing adds one condition to the ride's: the look must have run out, which spaces the
    // volleys.
    if (gPlayer == nullptr || step >= 2 || lookTimer > 0.0f)
        return;
    const float d = PlayerDepth();
    if (d > kNearest && d < kStandReach)
        step = 2;
}

// ---- the bodies

void gm0511::ShootStep(bool fromCarrier)
{
    cHeldWeapon::RaiseRequestA(LiveChild(heldPart));
    hitTaken = 0;
    // Steps 0 and 1 start and play the idle. The action's check moves `step` to 2, which starts
    // the firing motion, and step 3 plays it and fires until it ends and returns to 0.
    switch (step) {
    case 0:
        PlayMotionFile("gm0511.dat\\pl0010_000.mot", 20.0f, 0.0f, timeScale);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        if (!fromCarrier)
            lookTimer = kLookFrames;
        step = 1;
        break;
    case 1:
        motion.Update();
        if (!fromCarrier && lookTimer > 0.0f)
            lookTimer -= timeScale;
        break;
    case 2:
        PlayMotionFile("gm0511.dat\\em0080_001.mot", 10.0f, 0.0f, timeScale, 0, "gm0511.dat\\em0080_001_1.seq");
        step = 3;
        break;
    default:
        if (motion.Update() != 0) {
            // The look starts with the idle: the check runs before the
            // idle's first step, so it is set here.
            if (!fromCarrier)
                lookTimer = kLookFrames;
            step = 0;
            break;
        }
        // Every frame of the sequence's window fires: there is no
        // once-a-motion guard.
        if (motion.seq.TestFlagA(kFireFlag) != 0 && gPlayer != nullptr && PlayerDepth() > kNearest)
            Fire(fromCarrier);
        break;
    }
}

void gm0511::Fire(bool fromCarrier)
{
    // One random number is drawn per volley, whether or not the placement makes use of it.
    const cShot shot = ChooseShot(spawnWordA, gRandom.RangeFloat(0.0f, 1.0f));
    if (fromCarrier)
        FireFromCarrier(shot.type, shot.spread);
    else
        FireAhead(shot.type, shot.spread);
}

void gm0511::RideAndFire()
{
    // Repeated every frame, so neither flag nor the ground state can creep back while it rides.
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    groundFlag = 0;
    ShootStep(true);
}

void gm0511::StandAndFire()
{
    ShootStep(false);
}

void gm0511::FireAhead(int type, int spread)
{
    const D3DXMATRIX& world = Root().world;
    const D3DXVECTOR4 muzzle = Through(world, Muzzle(type), true);
    const float roll = spread == kSpread ? RollOf(gRandom.RangeInt(0, 2)) : 0.0f;
    ObjSpawnInfo record;
    record.position = muzzle;
    record.angles[1] = Angles().y;
    record.rotation = RotationMatrix();
    et000f* bar = AsEt000f(ObjManager::Create(et000f::kId, &record, -1));
    // The record of the volley is written before the null test: a failed creation still counts as
    // a volley, with lastBars left at 0.
    ++volleys;
    lastType = type;
    lastBars = 0;
    if (bar == nullptr)
        return;
    // The body's forward axis goes through as a direction, so its position plays no part in where
    // the bar heads.
    bar->SetDirection(Through(world, {0.0f, 0.0f, 1.0f, 0.0f}, false));
    bar->SetAngles(D3DXVECTOR4(0.0f, 0.0f, roll, 1.0f));
    bar->SetOwner(et000f::kOwnerGm0511, this);
    lastBars = ArmBar(*bar, type, false);
}

void gm0511::FireFromCarrier(int type, int spread)
{
    const cRiderCarrier* c = Carrier();
    if (gPlayer == nullptr || c == nullptr)
        return;
    // Drawn before the track test, so a spread volley refused there has still used up a random
    // number.
    const float roll = spread == kSpread ? RollOf(gRandom.RangeInt(0, 2)) : 0.0f;
    // The bar starts one unit behind the carrier's place on the track. A position of 1 gives 0 and
    // fires; 0.5 gives -0.5 and does not. The negated test also turns away a value that is not a
    // number.
    const float p = c->TrackPosition() - 1.0f;
    if (!(p >= 0.0f))
        return;
    ObjSpawnInfo record;
    // Placed at the body itself without a muzzle offset; SetPath below then ties the bar to the
    // carrier's track.
    record.position = Position();
    record.angles[1] = Angles().y;
    et000f* bar = AsEt000f(ObjManager::Create(et000f::kId, &record, -1));
    ++volleys;
    lastType = type;
    lastBars = 0;
    if (bar == nullptr)
        return;
    bar->SetOwner(et000f::kOwnerGm0511, this);
    bar->SetAngles(D3DXVECTOR4(0.0f, 0.0f, roll, 1.0f));
    bar->SetPath(p, c->TrackWord(), c->ControllerWord(), c->EnemyRecordWord());
    lastBars = ArmBar(*bar, type, true);
}

// Step 0 starts the throw, 1 flies, 2 starts the landing motion and 3 slides. The burst follows
// from the end of the slide or from the fall test below, whichever comes first.
void gm0511::ThrownOff()
{
    cHeldWeapon::RaiseRequestA(LiveChild(heldPart));
    switch (step) {
    case 0:
        PlayMotionFile("gm0511.dat\\pl0010_434.mot", 1.0f, 0.0f, timeScale, 32);
        PlaySe(32, 0x20000, 0, 0);
        hp = 0;
        StartThrow();
        step = 1;
        break;
    case 1:
        MoveBy(velocity, timeScale);
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotionFile("gm0511.dat\\pl0010_41e.mot", 1.0f, 0.0f, timeScale, 48);
        slide = 1.0f;
        step = 3;
        break;
    default:
        if (SlideStep()) {
            SetAction(mode, kBurstDeath, 0, 0);
            // Returns so that the fall test cannot set the action a second time in this frame.
            return;
        }
        break;
    }
    if (StepThrownFall(2))
        SetAction(mode, kBurstDeath, 0, 0);
}

void gm0511::BurstDeath()
{
    StillClock();
    DeathFrame();
    if (step == 0) {
        BeginBurst(43, 0);
        // A body already burning keeps its current glow; otherwise the glow starts at 1.
        if (burning == 0) {
            burning = 1;
            glow = 1.0f;
        }
    }
    if (childCountdown > 0.0f) {
        childCountdown -= 1.0f;
        // Nested in the countdown, so it holds on the one frame that reaches zero, and the drop
        // and the burst effect happen once. From the next frame the outer test fails and the body
        // is deactivated instead.
        if (childCountdown <= 0.0f) {
            DropOnDeath();
            ObjKillEffectsByKey(0, this, 0);
            ObjCallEffectOnObject(Row().bank, 0, &timeScaleHandle, this, static_cast<int>(kNoKey), nullptr, 0);
        }
    } else {
        Deactivate();
    }
    if (HoldDone()) {
        Deactivate();
        Retire();
    }
}

// Gives no drop and starts no effect of its own: the body is deactivated at once, waits out the
// hold, then lets its children go before it retires.
void gm0511::QuietDeath()
{
    StillClock();
    DeathFrame();
    if (step == 0) {
        BeginDeath();
        step = 1;
        holdTimer = 121.0f;
    }
    Deactivate();
    if (HoldDone()) {
        releasedWord = 1;
        ReleaseChildren();
        Retire();
    }
}
