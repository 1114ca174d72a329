// The ride on an em0000 mount along the camera-track set (388), the
// track-travel test mode without a mount (389) and the operations that
// start and end them.

#include "player/pl0000.h"

#include "camera/CameraManager.h"
#include "camera/CameraTrackSet.h"
#include "camera/cCamera.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/MotQuery.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/TargetManager.h"
#include "player/action/PairedMot.h"
#include "player/action/code18/Code18Set.h"
#include "player/action/field/FieldMath.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTrackPi = 3.14159265f;
constexpr const char* kRideMotion = "pl0010.dat\\pl0010_000.mot";
constexpr std::uint32_t kRoomBank = 0xf128;
constexpr int kTrackOnKey = static_cast<int>(0x80000000u);
constexpr int kRideCamera = 5;
constexpr std::uint32_t kTrackMountId = 0x20000, kRideGimmickId = 0x5010a;
constexpr std::uint32_t kWallSurface = 0x100;
constexpr ColMask kProbeExclude = 0, kProbeType = 0;
constexpr float kTrackAheadUnits = 10.0f, kTrackFar = 10000.0f;
constexpr float kFallDrop = 15.0f;
constexpr float kWallReach = 1.5f;
constexpr float kJumpSpeed = 30.0f, kJumpHitStop = 10.0f, kJumpStartFrame = 10.0f;
constexpr float kMountStartFrames = 142.0f, kMountStartHitStop = 60.0f;
constexpr std::int32_t kMountLife = 100, kRideHitDamage = 100;
constexpr float kDustFrames = 4.0f;
constexpr int kSmokeFrames = 4;
constexpr float kLandingHold = 30.0f;
constexpr int kDeathAction = 454;
// Each frame of steering keeps 0.9 of the side speed and adds a tenth of the target, so the speed
// settles at the target itself. With a side tuning of 0.4 the steps run 0.04, 0.076, 0.108 and on
// toward 0.4. The slope pull of 0.04 settles at the same 0.4.
constexpr float kSideBlend = 0.9f, kSideStep = 0.1f, kSlopePull = 0.04f;
constexpr float kLeanStep = 0.1f, kLeanDecay = 0.9f;
constexpr float kQuarter = 0.78539816f, kThreeQuarters = 2.35619449f;
// Compared with the y part of the player's up axis: below 0.7 the player is tilted more than about
// 45 degrees.
constexpr float kSlopeUp = 0.7f;
// The player's tuning of the ride.
struct cTrackTuning {
    float forward, side, travelTop, travelAccel, travelRadius, travelDepth;
};
// The travel acceleration is a tenth of the top speed, so at time scale 1 the test mode goes from
// rest to its top of 0.8 in ten frames.
constexpr cTrackTuning trackTuning{1.35f, 0.4f, 0.8f, 0.8f * 0.1f, 40.0f, 4.6f};

// The ride's sound entries (table 0 unless said) and effects of the room bank.
enum : int {
    kSeHit = 5, // table 0x10000
    kSeEngine = 25,
    kSeJumpWall = 26,
    kSeJump = 27,
    kSeLand = 28,
    kSeLandWall = 29,
    kSeMount = 30,
    kSeSpray = 31,
};
enum : int {
    kFxDustWall = 7,
    kFxDust = 8,
    kFxSmoke = 9,
    kFxLandWall = 10,
    kFxLand = 11,
    kFxSprayLeft = 12,
    kFxSprayRight = 13,
    kFxJumpWall = 14,
    kFxJump = 15,
    kFxMount = 16,
};

} // namespace

// ---- the operations

void pl0000::StartTrackRide()
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    CameraManager::MainCamera().RequestMode(kRideCamera);
    trackRideActive = 1;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    SetRotationMatrix(identity);
    RebuildInverseRotation();
    CheckWeaponSetSwitch();
    SetAction(kModeNormal, 388, 0, 0);
    ObjSpawnInfo spawn;
    spawn.position = Position();
    spawn.angles[0] = Angles().x;
    spawn.angles[1] = Angles().y;
    spawn.angles[2] = Angles().z;
    spawn.spawnWordA = 1;
    spawn.spawnWordB = 2;
    // Create's result goes straight into linkPartner. TrackMount reads it from there each frame,
    // and the ride's steps test for null, so the ride goes on without a mount.
    linkPartner = ObjManager::Create(kTrackMountId, &spawn, ObjManager::kCategoryAsTable);
    if (cObj* g = ObjManager::Create(kRideGimmickId, nullptr, ObjManager::kCategoryAsTable))
        g->SetAction(g->mode, 1, 0, 0);
}

void pl0000::EndTrackRide()
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    // The mount is retired while linkPartner still points to it; clearing the pointer first would
    // leave TrackMount nothing to find.
    if (cGameObj* mount = TrackMount())
        mount->Retire();
    linkPartner = nullptr;
    trackRideActive = 0;
    SetAction(kModeNormal, 0, 0, 0);
}

int pl0000::IsMountWeak()
{
    cGameObj* mount = TrackMount();
    // FillMountLife gives a mount 100, so a mount filled there counts as weak from 69 down.
    // Without an active ride or a mount the answer is 0.
    return trackRideActive != 0 && mount != nullptr && mount->hp < 70 ? 1 : 0;
}

void pl0000::EnterTrackTravelTest()
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    trackTravelMode = 1;
    D3DXMATRIX m = RotationMatrix();
    m._11 = 1.0f;
    m._12 = m._13 = 0.0f;
    SetRotationMatrix(m);
    RebuildInverseRotation();
    CheckWeaponSetSwitch();
    SetAction(kModeNormal, 389, 0, 0);
}

void pl0000::LeaveTrackTravelTest()
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    trackTravelMode = 0;
    CheckWeaponSetSwitchAlt();
    SetAction(kModeNormal, 0, 0, 0);
}

// Clears linkPartner once the object is retired, so later calls don't meet a retired mount. The
// result is also null when the linked object is not a cGameObj, and callers must test it.
cGameObj* pl0000::TrackMount()
{
    if (linkPartner != nullptr && linkPartner->IsRetired())
        linkPartner = nullptr;
    return dynamic_cast<cGameObj*>(linkPartner);
}

// ---- the shared path mechanics

void pl0000::StartRideMotion(float blend)
{
    std::uint32_t size = 0;
    const MotFile m = player_paired::FindMot(kRideMotion, nullptr, &size);
    motion.Play(m, blend, 0.0f, timeScale, 0, 0);
    // The ride motion is also added twice as a layer, both at weight 0, so the blend starts from
    // the plain motion. If the motion isn't found, both layer pointers are null and rideRootStart
    // keeps its default values.
    blendLayerA = m.IsValid() ? motion.AddLayer(m, 0.0f, 0) : nullptr;
    blendLayerB = m.IsValid() ? motion.AddLayer(m, 0.0f, 0) : nullptr;
    blendLayerPlay = motion.PlayCount();
    blendLayerWeight = 0.0f;
    rideRootStart = cRideRootStart{};
    if (m.IsValid())
        MotGetBoneStartPose(m, &rideRootStart.position, &rideRootStart.rotation, 0x400);
}

void pl0000::PlayRideMotion(float blend, bool seq, float startFrame)
{
    std::uint32_t size = 0;
    const MotFile m = player_paired::FindMot(kRideMotion, nullptr, &size);
    // The placeholder stands as its own sequence: its flag windows are
    // none, so it plays without one.
    static_cast<void>(seq);
    motion.Play(m, blend, startFrame, timeScale, 0, 0);
}

// pl0000::TrackFrame. In: the position, the yaw, the track set. Out: the
// heading T of the track at the position (about y), the player turned
// along it. A degenerate track (P1 on P0) keeps the last heading.
D3DXMATRIX pl0000::TrackFrame(D3DXVECTOR4* p0Out)
{
    D3DXVECTOR4 p0, p1;
    CameraTrackSet::Evaluate(&p0, Position());
    const float yaw = Angles().y;
    const D3DXVECTOR4& at = Position();
    // The second sample lies 10 units ahead along the player's yaw, so the sign of the track
    // direction follows the way the player faces: turned round, the same track gives the opposite
    // heading.
    const D3DXVECTOR4 ahead(at.x + std::sin(yaw) * kTrackAheadUnits, at.y, at.z + std::cos(yaw) * kTrackAheadUnits,
                            1.0f);
    CameraTrackSet::Evaluate(&p1, ahead);
    D3DXVECTOR3 d(p1.x - p0.x, p1.y - p0.y, p1.z - p0.z);
    const float length = D3DXVec3Length(&d);
    if (length > 1e-6f) {
        d = d * (1.0f / length);
        trackHeading = std::atan2(d.x, d.z);
        // The aim point is 10000 units down the track, so a player beside the track turns almost
        // parallel to it instead of cutting in. At 40 units to the side the difference is only
        // about 0.004 radians.
        SetTargetAngleToPos(D3DXVECTOR4(p0.x + kTrackFar * d.x, p0.y + kTrackFar * d.y, p0.z + kTrackFar * d.z, 1.0f));
        TurnToTargetAngle(1.0f, kTrackPi);
    }
    if (p0Out != nullptr)
        *p0Out = p0;
    D3DXMATRIX t;
    // The matrix turns about y alone, so the rise of the track is not in it: a forward vector put
    // through it stays level.
    D3DXMatrixRotationY(&t, trackHeading);
    return t;
}

// Moves the layer weight by 0.1 a frame toward -1 or 1 while the stick points mostly sideways, 45
// to 135 degrees off the facing. From 0 a full lean takes ten frames. With the stick ahead, behind
// or released, the weight shrinks by a tenth each frame. The steps count frames and ignore
// timeScale.
void pl0000::TrackLean(bool steer)
{
    if (steer) {
        const float d = WrapAngle(Angles().y - stick.mStickYaw);
        if (d > kQuarter && d < kThreeQuarters) {
            blendLayerWeight = std::max(blendLayerWeight - kLeanStep, -1.0f);
            return;
        }
        if (d < -kQuarter && d > -kThreeQuarters) {
            blendLayerWeight = std::min(blendLayerWeight + kLeanStep, 1.0f);
            return;
        }
    }
    blendLayerWeight *= kLeanDecay;
}

// The ride's effects come from room 0x128's bank: in any other room they
// start nothing, and the missing bank is no error.
void pl0000::TrackRideFx(int effect, cObj* on)
{
    if (on != nullptr && !on->IsRetired() && EspManager::HasEffect(kRoomBank, effect) != 0)
        EspManager::CallEffectOnObject(kRoomBank, effect, &timeScaleHandle, on, kTrackOnKey, nullptr, 0);
}

// ---- 388

void pl0000::CheckTrackRide()
{
    cGameObj* mount = TrackMount();
    // A mount without life sends the ride to step 14 from any step below 12. The later steps are
    // left out so that the mount start is not broken off and the loss, steps 14 to 17, does not
    // start over.
    if (step < 12 && mount != nullptr && mount->hp <= 0) {
        step = 14;
        return;
    }
    // From here on the check looks for a wall to land on, which takes a jump in progress (step 3)
    // and a pushed stick.
    if (step != 3 || !stick.IsPushed())
        return;
    const D3DXMATRIX& m = Root().world;
    const D3DXVECTOR4 from = field_math::Point(m, 0.0f, 1.0f, 0.0f);
    cColInfo hit{};
    int found = 0;
    // Probes 1.5 units to either side, one unit up from the root. The +x side goes first and its
    // hit ends the search, so between two walls that side wins. The record is cleared before each
    // probe, so nothing of a miss carries over.
    for (float side : {kWallReach, -kWallReach}) {
        hit = cColInfo{};
        if (ColQueryThreadSegment(&hit, from, field_math::Point(m, side, 1.0f, 0.0f), kProbeExclude, kProbeType,
                                  &colOwner) != 0) {
            found = 1;
            break;
        }
    }
    if (found == 0)
        return;
    // The player is put on the contact point with its up axis along the wall normal and its
    // velocity cleared. Step 4 then plays the landing, so a wall catch skips the landing test of
    // step 3.
    Position() = D3DXVECTOR4(hit.position.x, hit.position.y, hit.position.z, 1.0f);
    TurnUpToward(D3DXVECTOR3(hit.normal.x, hit.normal.y, hit.normal.z), 1.0f, kTrackPi);
    groundFlag = 1;
    mVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    step = 4;
    // Chooses the wall or ground set of sounds and effects, and also whether the engine may sound
    // and steering may spray.
    rideSurfaceFlag = hit.MatchSurface(kWallSurface) != 0 ? 1 : 0;
}

// pl0000::TrackRide. In: the mount (linkPartner), the stick and the pad,
// the camera-track set, the ground. State: step, actInt (landing latch,
// shots, smoke, spray side, landing sound), actFloat (dust or mount-start
// timer, engine hold), actVec (side speed, height, forward speed). Out:
// the position moved along the track, the lean, linkState for the mount,
// the effects and sounds, the shots, the mount's life words.
void pl0000::TrackRide()
{
    flags.fetch_and(~std::uint32_t(0x2));
    trackRideActive = 1;
    rideFrameA = 1;
    pairedHold.linkedFrame = 1;
    CameraManager::MainCamera().RequestMode(kRideCamera);
    auto& w = actionWork;
    cGameObj* mount = TrackMount();
    cObj* fx = rideFxObject.Get();
    const bool wall = rideSurfaceFlag != 0;
    const bool ground = IsGrounded() != 0;

    if (step == 0) {
        // Parameter 0 is a fresh start, 1 a return to the loop and 2 the return from the mount
        // start, which cuts in without a blend. Parameter 2 becomes 1 at once, so the counters and
        // slot aims below are set up only on a fresh start.
        const float blend = parameter == 2 ? 0.0f : 20.0f;
        if (parameter == 2)
            parameter = 1;
        StartRideMotion(blend);
        if (parameter == 0) {
            w.actInt[1] = 0;
            w.actInt[3] = 10;
            w.actInt[4] = 0;
            w.actInt[5] = 0;
            w.actFloat[1] = 0.0f;
            ClearSlotAims();
            StartSlotAim(0, 4.0f, 0.0f, 0.0f, 1.22173047f, 1.04719758f);
            StartSlotAim(1, 8.0f, 0.0f, 0.0f, 1.22173047f, 1.04719758f);
        }
        pairedHold.linkState = 0;
        // The side speed is cleared on each pass through step 0, so a ride coming back from a
        // landing or a hit starts straight.
        for (float& v : w.actVec)
            v = 0.0f;
        w.actVec[3] = 1.0f;
        w.actFloat[0] = 0.0f;
        parameter = 1;
        step = 1;
    }
    const bool jumpPress = (padTriggered & cGameProgress::GetActionButtons(3)) != 0;
    const bool shotPress = TrackShotPress();
    // Odd steps run a motion here; even steps start one in the chain below. The switch comes
    // first, so a step chosen here starts in the same frame. Step 1 works alike: step 0 above
    // leads straight into it.
    switch (step) {
    case 1:
        code18::ApplyLayerWeights(*this);
        motion.Update();
        if (jumpPress) {
            step = 2;
        } else if (mount != nullptr && ground) {
            w.actFloat[0] -= timeScale;
            if (w.actFloat[0] <= 0.0f) {
                w.actFloat[0] = kDustFrames;
                TrackRideFx(wall ? kFxDustWall : kFxDust, fx);
            }
        }
        break;
    case 3:
        motion.Update();
        // The latch stays set once flag 18 has been seen. A landing needs the latch, no upward
        // speed and ground contact together, so touching the ground just after take-off doesn't
        // end the jump.
        if (motion.seq.TestFlagB(18) != 0)
            w.actInt[0] = 1;
        if (w.actInt[0] != 0 && mVelocity.y <= 0.0f && ground) {
            step = 4;
            w.actFloat[1] = kLandingHold;
        }
        break;
    case 5:
        // A jump is accepted during the landing and takes priority over the end of the motion.
        if (jumpPress)
            step = 2;
        else if (motion.Update() != 0)
            step = 0;
        break;
    case 7:
        if (motion.Update() != 0)
            step = 0;
        // Tested after the end of the motion, so a shot press on the last frame still leads to
        // step 8 and not back to step 0. Step 9 can lead to step 6 again, which lets the two
        // motions alternate.
        if (shotPress)
            step = 8;
        break;
    case 9:
        if (jumpPress)
            step = 2;
        else if (motion.Update() != 0)
            step = 0;
        else if ((padTriggered & cGameProgress::GetActionButtons(0)) != 0)
            step = 6;
        break;
    case 11:
    case 15:
        if (motion.Update() != 0)
            step = step == 11 ? 0 : 16;
        break;
    case 13: {
        mountStartFrame = 1;
        frame.forcedActionFrame = 1;
        // Set again on each frame of the step, so the full 60 still stands when the step ends.
        noDamageTimer = kMountStartHitStop;
        frame.mActionBusy = 1;
        // The value before the subtraction shows the one frame on which the timer passes zero, so
        // the timer fills the mount's life once. The end of the motion fills it too, which covers
        // a motion shorter than the 142 frames.
        const float before = w.actFloat[0];
        w.actFloat[0] -= timeScale;
        if (motion.Update() != 0) {
            step = 0;
            parameter = 2;
            FillMountLife(mount);
        } else if (before > 0.0f && w.actFloat[0] <= 0.0f) {
            FillMountLife(mount);
        }
        break;
    }
    case 17:
        if (motion.Update() != 0) {
            hp = 0;
            SetAction(kModeNormal, kDeathAction, 0, 1);
            // Returns before the tail, because the action has changed and the ride must not move
            // the player any further.
            return;
        }
        break;
    default: break;
    }
    // Starts the motion of an even step and moves on to the odd step that runs it. It is one
    // else-if chain, so at most one step starts in a frame.
    if (step == 2) {
        // A stick pushed more than 90 degrees off gives the mount state 7; any other jump gives 1.
        pairedHold.linkState = stick.IsPushed() && std::fabs(stickAngle) > kTrackPi / 2.0f ? 7 : 1;
        PlayRideMotion(5.0f, true, kJumpStartFrame);
        PlaySe(wall ? kSeJumpWall : kSeJump, 0, 0, 0);
        if (mount != nullptr)
            TrackRideFx(wall ? kFxJumpWall : kFxJump, fx);
        mVelocity.y = kJumpSpeed * fallFactor;
        HwDebugPrint("[Player] track ride 388: jumps (pose %d)\n", pairedHold.linkState.Load());
        // Clears the landing latch, so the new jump has to see flag 18 for itself.
        w.actInt[0] = 0;
        noDamageTimer = kJumpHitStop;
        frame.mActionBusy = 1;
        step = 3;
    } else if (step == 4) {
        PlayRideMotion(5.0f, false, 0.0f);
        pairedHold.linkState = 2;
        // Set here as well as in step 3, because the wall catch in CheckTrackRide comes directly
        // to step 4. It keeps the engine sound off for 30 frames.
        w.actFloat[1] = kLandingHold;
        step = 5;
    } else if (step == 6 || step == 8) {
        PlayRideMotion(3.0f, false, 0.0f);
        pairedHold.linkState = step == 6 ? 3 : 4;
        ++step;
    } else if (step == 10) {
        PlayRideMotion(3.0f, false, 0.0f);
        PlaySe(kSeHit, 0x10000, 0, 0);
        pairedHold.linkState = 5;
        if (mount != nullptr) {
            mount->ApplyDamage(kRideHitDamage, 0, 0);
            // The life is held at 1 or more, so this hit doesn't set off the loss in
            // CheckTrackRide, which needs 0 or less. At 1 of 100 the mount smokes and counts as
            // weak.
            if (mount->hp <= 1)
                mount->hp = 1;
            HwDebugPrint("[Player] track ride 388: a hit leaves the mount %d\n", static_cast<int>(mount->hp));
        }
        step = 11;
    } else if (step == 12) {
        PlayRideMotion(0.0f, false, 0.0f);
        TrackRideFx(kFxMount, this);
        w.actVec[0] = 0.0f;
        w.actFloat[0] = kMountStartFrames;
        PlaySe(kSeMount, 0, 0, 0);
        if (mount != nullptr)
            HwDebugPrint("[Player] track ride 388: mounts 0x%x\n", mount->objId);
        step = 13;
    } else if (step == 14) {
        PlayRideMotion(0.0f, true, 0.0f);
        w.actVec[0] = 0.0f;
        pairedHold.linkState = 6;
        HwDebugPrint("[Player] track ride 388: the mount is lost\n");
        step = 15;
    } else if (step == 16) {
        TrackFallOff();
        step = 17;
    }
    // Runs for the late steps too: the player keeps moving along the track during the mount start
    // and the loss, but without steering, shots or engine sound.
    TrackRideTail(mount, fx);
}

bool pl0000::TrackShotPress() const
{
    return (mPadInput.pressed & (cGameProgress::GetActionButtons(0) | cGameProgress::GetActionButtons(1))) != 0;
}

void pl0000::PickNearTarget()
{
    // A target already held is kept. The wide cone is only a fallback for when the narrow one
    // finds nothing.
    if (autoTarget != nullptr)
        return;
    const float facing = Angles().y;
    autoTarget = TargetManager::FindInCone(this, facing, kQuarter, 4.0f, nullptr, 0, 0, 0xffffffffu);
    if (autoTarget == nullptr)
        autoTarget = TargetManager::FindInCone(this, facing, kTrackPi / 2.0f, 2.0f, nullptr, 0, 0, 0xffffffffu);
}

void pl0000::FillMountLife(cGameObj* mount)
{
    if (mount == nullptr)
        return;
    // All three words get the same value, so the mount starts full and its previous life shows no
    // loss. With a maximum of 100, smoke starts at 25.
    mount->hp = mount->maxHp = mount->previousHp = kMountLife;
}

// The fall off the lost mount: lowered onto the ground under the track,
// facing along it.
void pl0000::TrackFallOff()
{
    D3DXVECTOR4 p0;
    TrackFrame(&p0);
    const D3DXVECTOR4 below(p0.x, p0.y - kFallDrop, p0.z, 1.0f);
    // The low point, 15 units under the track, is set first and stands if the probe finds no
    // ground. A hit replaces it with the contact point and turns the up axis toward the normal at
    // rate 0.1, not at once as on a wall.
    Position() = below;
    cColInfo hit{};
    if (ColQueryThreadSegment(&hit, p0, below, kProbeExclude, kProbeType, &colOwner) != 0) {
        Position() = D3DXVECTOR4(hit.position.x, hit.position.y, hit.position.z, 1.0f);
        TurnUpToward(D3DXVECTOR3(hit.normal.x, hit.normal.y, hit.normal.z), 0.1f, kTrackPi);
    }
    // Uses the heading that TrackFrame stored above, so that call has to come first.
    Angles().y = trackHeading;
    PlayRideMotion(0.0f, true, 0.0f);
    actionWork.actVec[0] = 0.0f;
}

void pl0000::TrackRideTail(cGameObj* mount, cObj* fx)
{
    auto& w = actionWork;
    const bool wall = rideSurfaceFlag != 0;
    const bool ground = IsGrounded() != 0;
    // Smoke shows at a quarter of the life or less: of 100, a life of 25 passes and 26 does not.
    // The test for a maximum above 0 keeps out a mount whose life was never filled, where 0 would
    // pass.
    if (step < 12 && mount != nullptr && mount->maxHp > 0 && mount->hp * 4 <= mount->maxHp) {
        // Counts frames, not scaled time. A fresh start sets 10, so the first puff comes on the
        // tenth frame in this state and the next ones every fourth.
        if (--w.actInt[3] < 1) {
            w.actInt[3] = kSmokeFrames;
            TrackRideFx(kFxSmoke, mount);
        }
    }
    if (w.actFloat[1] > 0.0f)
        w.actFloat[1] -= timeScale;
    // The sound handle doubles as the state: 0 means silent, so the engine starts once and is
    // stopped once. Leaving the ground, riding a wall, a landing hold or a step from 12 up stops
    // it.
    if (!wall && step < 12 && ground && w.actFloat[1] <= 0.0f) {
        if (rideEngineSound == 0)
            rideEngineSound = static_cast<std::uint32_t>(PlaySe(kSeEngine, 0, 0, 0));
    } else if (rideEngineSound != 0) {
        SoundStop(rideEngineSound, 3.0f);
        rideEngineSound = 0;
    }
    // The latch gives one landing sound and effect for each touchdown. Rising, being airborne or a
    // step from 12 up clears it, so coming back from the mount start counts as a landing.
    if (step < 12 && ground && mVelocity.y <= 0.0f) {
        if (w.actInt[5] == 0) {
            w.actInt[5] = 1;
            PlaySe(wall ? kSeLandWall : kSeLand, 0, 0, 0);
            if (mount != nullptr)
                TrackRideFx(wall ? kFxLandWall : kFxLand, fx);
        }
    } else {
        w.actInt[5] = 0;
    }
    D3DXVECTOR4 p0;
    const D3DXMATRIX t = TrackFrame(&p0);
    float& side = w.actVec[0];
    const bool steer = step < 12 && stick.IsPushed();
    const float d = WrapAngle(Angles().y - stick.mStickYaw);
    if (steer && d > kQuarter && d < kThreeQuarters) {
        side = kSideBlend * side + trackTuning.side * -kSideStep;
        // Remembers the side last sprayed, so holding the stick sprays once and a change of side
        // sprays again. Letting go resets it to 0.
        if (wall && w.actInt[4] != 1) {
            w.actInt[4] = 1;
            PlaySe(kSeSpray, 0, 0, 0);
            TrackRideFx(kFxSprayRight, fx);
        }
    } else if (steer && d < -kQuarter && d > -kThreeQuarters) {
        side = kSideBlend * side + trackTuning.side * kSideStep;
        if (wall && w.actInt[4] != 2) {
            w.actInt[4] = 2;
            PlaySe(kSeSpray, 0, 0, 0);
            TrackRideFx(kFxSprayLeft, fx);
        }
    } else {
        w.actInt[4] = 0;
        // With no steering on a steep surface, the rider drifts back toward the track. The track
        // point's offset is turned into the track's frame, and the sign of its x picks the pull: a
        // rider at +3 gets -0.04 a frame.
        const bool slope = RotationMatrix()._22 < kSlopeUp && ground && (step == 0 || step == 1 || step == 11);
        if (slope) {
            D3DXMATRIX inverse;
            MatrixInverse(&inverse, t);
            const D3DXVECTOR3 rel(Position().x - p0.x, Position().y - p0.y, Position().z - p0.z);
            D3DXVECTOR3 local;
            D3DXVec3TransformNormal(&local, &rel, &inverse);
            side = kSideBlend * side + (local.x > 0.0f ? -kSlopePull : kSlopePull);
        } else {
            side *= kSideBlend;
        }
    }
    TrackLean(steer);
    // Forward speed follows entry 0 of GlobalTimeScaleHandles and not the player's own timeScale,
    // which runs the timers.
    w.actVec[2] = GlobalTimeScaleHandles[0].GetScale() * trackTuning.forward;
    const D3DXVECTOR3 forward(0.0f, 0.0f, w.actVec[2]);
    D3DXVECTOR3 delta;
    D3DXVec3TransformNormal(&delta, &forward, &t);
    trackMoveDelta = D3DXVECTOR4(delta.x, delta.y, delta.z, w.actVec[3]);
    const D3DXVECTOR3 sideLocal(side, w.actVec[1], 0.0f);
    D3DXVECTOR3 sideWorld;
    // The side speed goes through the root's matrix, not the track's, so on a wall or slope it
    // follows the tilted surface. The forward part above stays level.
    D3DXVec3TransformNormal(&sideWorld, &sideLocal, &Root().world);
    D3DXVECTOR4& at = Position();
    at.x += delta.x + sideWorld.x;
    at.y += delta.y + sideWorld.y;
    at.z += delta.z + sideWorld.z;
    // Only the forward part is handed on here; the side movement has already been added to the
    // position.
    move.SetVector(trackMoveDelta);
    D3DXMATRIX yaw, view;
    MatrixRotationEuler(&yaw, D3DXVECTOR3(0.0f, Angles().y, 0.0f), EULER_ZYX);
    // The yaw is applied first and the rotation matrix after it, so the camera gets the velocity
    // tilted with the surface the player stands on.
    D3DXMatrixMultiply(&view, &yaw, &RotationMatrix());
    const D3DXVECTOR3 local(w.actVec[0], w.actVec[1], w.actVec[2]);
    D3DXVECTOR3 world;
    D3DXVec3TransformNormal(&world, &local, &view);
    CameraManager::MainCamera().trackCameraVelocity = D3DXVECTOR4(world.x, world.y, world.z, w.actVec[3] + 1.0f);
    if (step < 12 && TrackShotPress()) {
        if (mLockOnHeld == 0)
            PickNearTarget();
        attackTarget = autoTarget;
        SetSlotTargetChecked(0, attackTarget);
        SetSlotTargetChecked(1, attackTarget);
        // The low bit of the shot counter is inverted, so the argument alternates 1, 0, 1, 0 over
        // the frames with a shot press. Both slots were given the same target just before.
        UpdateSlotAims(3, (~w.actInt[1]) & 1, 1.0f);
        ++w.actInt[1];
    }
}

// ---- 389

// pl0000::TrackTravelTest. In: the stick, the track set. State: the offset
// (actVec) and its velocity (travelVelocity). Out: the player hovering at
// the offset from the track point, within the travel radius.
void pl0000::TrackTravelTest()
{
    flags.fetch_and(~std::uint32_t(0x6));
    trackTravelMode = 1;
    trackRideActive = 1;
    rideFrameA = 1;
    frame.collisionResponseOff = 1;
    pairedHold.linkedFrame = 1;
    frame.moveFrameWord = 0;
    auto& w = actionWork;
    if (step == 0) {
        StartRideMotion(20.0f);
        // The offset, its velocity and the slot aims are set up only on a fresh start.
        if (parameter == 0) {
            for (float& v : w.actVec)
                v = 0.0f;
            w.actVec[3] = 1.0f;
            travelVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            w.actInt[1] = 0;
            ClearSlotAims();
            StartSlotAim(0, 4.0f, 0.0f, 0.0f, 1.22173047f, 1.04719758f);
            StartSlotAim(1, 8.0f, 0.0f, 0.0f, 1.22173047f, 1.04719758f);
        }
        step = 1;
        pairedHold.linkState = 0;
        w.actFloat[0] = 0.0f;
        parameter = 1;
    } else if (step == 1) {
        code18::ApplyLayerWeights(*this);
        motion.Update();
        if ((padTriggered & cGameProgress::GetActionButtons(1)) != 0) {
            if (IsGrounded() != 0)
                EndAction(1);
            else
                SetAction(kModeNormal, 11, 0, 2);
            // Leaves before the hover below, which would otherwise overwrite the position after
            // the action has changed.
            return;
        }
    }
    const float scale = timeScale;
    if (stick.IsPushed()) {
        // The two minus signs cancel in x, so a stick angle of 0 raises the player and one of 90
        // degrees moves it toward +x of the track's frame.
        const float a = -stickAngle;
        travelVelocity.x += -std::sin(a) * trackTuning.travelAccel * scale;
        travelVelocity.y += std::cos(a) * trackTuning.travelAccel * scale;
        const float speed = std::hypot(travelVelocity.x, travelVelocity.y);
        if (speed > trackTuning.travelTop) {
            // Both parts are scaled alike, so the cap limits the speed and keeps the direction.
            travelVelocity.x *= trackTuning.travelTop / speed;
            travelVelocity.y *= trackTuning.travelTop / speed;
        }
    } else {
        travelVelocity = travelVelocity * kLeanDecay;
    }
    w.actVec[0] += travelVelocity.x * scale;
    w.actVec[1] += travelVelocity.y * scale;
    w.actVec[2] = 0.0f;
    const float reach = std::hypot(w.actVec[0], w.actVec[1]);
    // An offset outside the circle is pulled back to its edge and the velocity is cleared, so the
    // player stops there. An offset of (24.3, 32.4) has a reach of 40.5 and becomes (24, 32).
    if (reach > trackTuning.travelRadius) {
        w.actVec[0] *= trackTuning.travelRadius / reach;
        w.actVec[1] *= trackTuning.travelRadius / reach;
        travelVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    w.actVec[2] = trackTuning.travelDepth;
    D3DXVECTOR4 p0;
    const D3DXMATRIX t = TrackFrame(&p0);
    const D3DXVECTOR4 offset(w.actVec[0], w.actVec[1], w.actVec[2], w.actVec[3]);
    D3DXVECTOR4 turned;
    D3DXVec4Transform(&turned, &offset, &t);
    // The position is rebuilt from the track point each frame, not added to as in the ride. The
    // next TrackFrame samples the track from this new place, 4.6 units along the heading from the
    // last track point.
    Position() = D3DXVECTOR4(p0.x + turned.x, p0.y + turned.y, p0.z + turned.z, 1.0f);
    TrackLean(stick.IsPushed() && step < 12);
    const D3DXVECTOR4& at = Position();
    // The movement is measured against savedPosition, since the position was set outright and no
    // step vector exists.
    trackMoveDelta = D3DXVECTOR4(at.x - savedPosition.x, at.y - savedPosition.y, at.z - savedPosition.z, 1.0f);
}

// The row numbers must match the action numbers passed to SetAction by the start operations.
// Action 388 needs its own check for the lost mount and the wall catch; 389 has no such test.
void pl0000::FillTrackRows(HandlerTable& check, HandlerTable& exec)
{
    check[388] = &pl0000::CheckTrackRide;
    exec[388] = &pl0000::TrackRide;
    check[389] = &pl0000::CheckFieldNone;
    exec[389] = &pl0000::TrackTravelTest;
}
