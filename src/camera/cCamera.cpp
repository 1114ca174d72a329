/*
 * Runs a game camera frame by frame: Update gathers the requests, lets the control mode work out a
 * wanted pose, and has SmoothView bring the view record towards it, by a timed blend or by a lag
 * per channel. Most overrides and requests last for one update, because Update drops their
 * switches at its end, so a caller repeats them while it wants them. Retime restarts a channel's
 * lag when its wanted value moves. Shake is kept apart as a view offset and does not enter the
 * smoothed pose.
 */
#include "camera/cCamera.h"

#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "camera/CameraVector.h"
#include "camera/CameraShakeManager.h"
#include "camera/CameraTrackSet.h"
#include "hw/app/GameFlags.h"
#include "hw/input/InputPoll.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "obj/AreaKind.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

using namespace CameraVector;

namespace {

constexpr int kDebugFreezeWord = 6;
constexpr std::uint32_t kDebugFreeze = 0x80000000;
// Pressed bits of the debug frame's pad copy.
constexpr std::uint32_t kDebugMenuToggle = 0x80, kDebugMenuClose = 0x20, kDebugWarp = 0x40;
constexpr std::uint32_t kAreaKindOneBit = 0x80000000;
// Reset writes this into the smoothing counters. It is thousands of times the longest lag Init
// sets, which is 30.
constexpr float kFarCounter = 100000.0f;
// The smallest change of a wanted value that makes Retime restart its channel.
constexpr float kMoved = 0.001f;
constexpr float kSnapFrames = 30.0f;
// Caps on how far Distance may get from the last measured view distance in one update: 2 when
// closing in, 0.5 when moving away, 10 while snapTime runs.
constexpr float kDistanceStep = 2.0f;
constexpr float kDistanceStepAway = 0.5f;
constexpr float kDistanceStepSnap = 10.0f;
constexpr float kLookAtAngle = 0.6981317f;      // 40 degrees
constexpr float kPitchLimitMax = 1.4835298f;    // 85 degrees
constexpr float kBehindPitch = -0.13962634f;    // -8 degrees
constexpr float kInitPitch = -0.2617994f;       // -15 degrees
constexpr float kPitchLimitDefault = 0.7853982f; // 45 degrees
constexpr float kPadPitchSpeed = 0.017453292f;
constexpr float kPadYawSpeed = 0.008726646f;
constexpr float kFovyLag = 30.0f;
// Object flags that end a lock outside the follow frame.
constexpr std::uint32_t kLockExcluded = 0x20000;
// The progress record's option bits A: the four inversions, from bit 31 down.
constexpr std::uint32_t kInversionBits[4] = {0x80000000u, 0x40000000u, 0x20000000u, 0x10000000u};

float Moved(const D3DXVECTOR4& a, const D3DXVECTOR4& b) { return Hw::Distance(a, b); }

} // namespace

// Indexed by controlMode. Entries 0, 4 and 5 are null: in those modes nothing works out a new
// pose, but the rest of Update still runs.
const cCamera::ModeOperation cCamera::ControlModeTable[kControlModes] = {
    nullptr, [](cCamera& c) { c.FollowFrame(); }, [](cCamera& c) { c.ScriptFrame(); },
    [](cCamera& c) { c.FreePlacementFrame(); }, nullptr, nullptr};

// Set-up ------------------------------------------------------------------

void cCamera::Init()
{
    cCameraBase::Init();
    CameraTrackSet::Init();
    RequestedSubMode = LastSubMode = 0;
    SubModeStep = 0;
    StopSway();

    lockYawRate = 0.025f;
    lockYawMaxStep = 0.02617994f;
    overrides = cOverrides();
    // What objects of the last scene asked is not this scene's.
    if (this == &CameraManager::MainCamera())
        CameraObjectRequests::Reset();
    lookAtAngle = kLookAtAngle;
    lookAtObject = nullptr;
    viewObject = nullptr;
    lookAtPointOn = lookAtUpOn = 0;
    // Goal and smoothed value start equal, here and for the pitch bias below, so nothing eases in
    // on the first frame.
    pitchLimitGoal = pitchLimitSmoothed = kPitchLimitDefault;
    pitchLimitHold = 0;
    followEnabled = 1;
    lookAround = lookAroundSecond = 0;
    lookAroundCounter = 0.0f;

    TargetPitch = CurPitch = kInitPitch;
    TargetYaw = CurYaw = CameraConst::kPi;
    TargetRoll = CurRoll = 0.0f;

    baseEye = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    baseTarget = D3DXVECTOR4(0.0f, 1.3f, 0.0f, 1.0f);
    autoPitchGoal = D3DXVECTOR4(kBehindPitch, CameraConst::kPi, 0.0f, 0.0f);
    baseUp = D3DXVECTOR4(0.0f, 0.017453292f, 0.0f, 1.0f);
    localTargetOffset = localEyeOffset = D3DXVECTOR4(0.0f, 1.3f, 0.0f, 1.0f);

    DefaultDistance = defaultDistanceGoal = TargetDistance = Distance = lastViewDistance =
        CameraConst::kDefaultDistance;
    view_.PlaceFromTarget(baseTarget, autoPitchGoal, CameraConst::kDefaultDistance);

    padPitchSpeed = kPadPitchSpeed;
    padYawSpeed = kPadYawSpeed;
    colck = cColck();
    colck.BeginOwnerQuery(nullptr, 0, 0);
    for (std::int32_t& o : inputOptions)
        o = 0;
    TargetObject = nullptr;
    objectAim = cObjectAim{};

    // The wanted pose is read back from the view placed above, so this must come after
    // PlaceFromTarget; the first frame then has no gap to close.
    NewEye = view_.GetEye();
    NewTarget = view_.GetTarget();
    const float lags[kLags] = {20, 10, 20, 10, 20, 20, 30};
    std::copy(lags, lags + kLags, FollowLag);
    view_.SetUp(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
    NewUp = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
    pitchBiasSmoothed = pitchBiasGoal = 0.0f;
    pitchBiasClass = 0;
    D3DXMatrixIdentity(&FrameMatrix);
    D3DXMatrixIdentity(&FrameMatrixInv);
    DropLockOn();
    lockOneFrame[0] = lockOneFrame[1] = 0;
    UpdateView();

    previousUp = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
    upBlendActive = 0;
    upBlendLeft = 0.0f;
    snapTime = 0.0f;
    noLockRequest = lockOnSuppress = skipObstruction = probePitchRequest = lookAroundPitchRequest = 0;
    spareWord = climbLook = 0;
    syncFlag = 0;
    controlMode = kModeNone;
    obstructionRatio = 1.0f;
    obstructed = 0;
    ledgeTest = 1;
    ledgeTestRequest = ledgeTestDisable = 0;
    tightSpace = secondSituation = lockSide = pitchSettling = 0;
    climbTime = extraPitchOffset = manualPitchOffset = upBlendStep = 0.0f;
    groundPoint = aheadPoint1 = aheadPoint6 = wallPoint = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    groundDepth = aheadDepth1 = aheadDepth6 = 15.0f;
    wallFree = 7.0f;
    stepHeight = 0.0f;
    specialEnemy = nullptr;
    specialNear = nearbyTargets = 0;
    specialDistance2D = 100000000.0f;
    lockPermitted = 1;
    rotated = pitchInput = yawInput = wasRotated = 0;
    autoYawCountdowns[0] = autoYawCountdowns[1] = 0.0f;
    distanceSwitch = 0;
    landingTime = 0.0f;
    queriesIssued = 0;
    followLog_ = cFollowLog{};
    pendingOffsetOn = 1;
    airBias = 1;
    std::fill(counters, counters + kCounters, 0.0f);
    // Gives Retime the same values to compare with, so its first call does not take the initial
    // pose for a movement.
    lastNewEye = NewEye;
    lastNewTarget = NewTarget;
    lastNewUp = NewUp;
    lastTargetFovy = TargetFovy;
    lastTargetDistance = TargetDistance;
}

// Ends the lock and its special-distance timer but leaves lockReacquire running, where DropLockOn
// does the opposite. The result is 0 in every case.
int cCamera::ClearLockOn()
{
    lockTarget = nullptr;
    lockActive = 0;
    lockLinger = 0.0f;
    specialDistanceTime = 0.0f;
    return 0;
}

// Also zeroes lockReacquire, which ClearLockOn keeps, and leaves specialDistanceTime alone.
void cCamera::DropLockOn()
{
    lockActive = 0;
    lockTarget = nullptr;
    lockLinger = 0.0f;
    lockReacquire = 0.0f;
}

// Frame ---------------------------------------------------------------------

void cCamera::ClearOneFrameWords()
{
    // Called near the end of Update, once the mode and the smoothing have read these words. A
    // request made between two updates therefore counts for the next one only.
    RequestedSubMode = 0;
    cameraAreaLock = 0;
    areaOptions = 0;
    ClearOverrides();
    lookAroundPitchRequest = 0;
    noLockRequest = 0;
    scriptWords.requestA = scriptWords.requestB = 0;
    lookAtObject = nullptr;
    lookAtPointOn = lookAtUpOn = 0;
    ledgeTestRequest = ledgeTestDisable = 0;
    probePitchRequest = 0;
    lockOnSuppress = 0;
    skipObstruction = 0;
    directViewRan = 0;
    spareWord = climbLook = 0;
    steerRequest = 0;
    lockOneFrame[0] = lockOneFrame[1] = 0;
    adjustOffFrame = 0;
}

void cCamera::ClearOverrides()
{
    // Only the switches drop; the values stay behind, so a value means something only while its
    // switch is on. eyeHeightClampOn is not among them, as Update clears that one itself.
    overrides.distanceOn = overrides.ratesOn = overrides.heightOn = overrides.pitchOn = overrides.lagOn = 0;
    overrides.pitchUpOffsetOn = overrides.pitchDownOffsetOn = overrides.pitchUpFixedOn = 0;
    overrides.pitchDownFixedOn = overrides.pitchCeilingOn = 0;
}

// Inputs: the control mode and its one-frame requests and overrides, the
// wanted pose, the camera areas, GameFlags word 6 (debug freeze).
// State: the blend, the smoothing counters, the sway, the snap time.
// Outputs: the view record and its matrices; the one-frame words cleared.
void cCamera::Update()
{
    SavePrevMatrices();
    ClearViewOffset();
    frameStep = GameSpeedScale();
    // Each option becomes 0 or 1, from the top bit down: optionsA of 0x50000000 gives 0, 1, 0, 1.
    for (int i = 0; i < 4; ++i)
        inputOptions[i] = (gGameProgress.optionsA & kInversionBits[i]) != 0 ? 1 : 0;
    // Measured before anything moves the view this frame. SmoothView limits the change of Distance
    // against this value.
    lastViewDistance = Length(Xyz(view_.GetTarget()) - Xyz(view_.GetEye()));

    for (std::uint32_t& w : areaWords)
        w = 0;
    if (AreaKindAt(nullptr, view_.GetEye()) == 1)
        CameraManager::MainCamera().areaWords[0] |= kAreaKindOneBit;

    // A lock lives only in follow mode; in any other mode it ends here, with the same resets as
    // ClearLockOn.
    if (controlMode != kModeFollow) {
        lockTarget = nullptr;
        lockActive = 0;
        lockLinger = 0.0f;
        specialDistanceTime = 0.0f;
    }
    if (lockTarget != nullptr) {
        // The flags are loaded once, so both tests below judge the same value. Only the pointer is
        // dropped for an unfit target; lockActive and lockLinger keep their values for the follow
        // frame.
        const std::uint32_t f = lockTarget->flags.load();
        if (lockTarget->IsRetired() || (f & cObj::kFlagTargetable) == 0 || (f & kLockExcluded) != 0)
            lockTarget = nullptr;
    }
    // Counts in game-speed steps and may end a little below zero, so readers test for greater than
    // zero.
    if (snapTime > 0.0f)
        snapTime -= frameStep;

    CameraShakeManager::Step();
    // Cleared before the requests and the mode run, not at the end with the other switches. Only a
    // clamp set later in this same update reaches SmoothView.
    overrides.eyeHeightClampOn = 0;
    TakeObjectRequests();
    // Eye and target move by the same vector, so the view is carried along without turning or
    // changing its distance. This follows TakeObjectRequests because that call may supply the
    // shift or set cameraAreaLock, which blocks it.
    if (followEnabled != 0 && cameraAreaLock == 0 && pendingOffsetOn != 0) {
        D3DXVECTOR4 eye = view_.GetEye(), target = view_.GetTarget();
        AddXyz(&eye, pendingOffset);
        AddXyz(&target, pendingOffset);
        view_.Set(eye, target, view_.GetUp());
    }
    UpdateMotion();

    // A mode outside the table runs nothing.
    if (!GameFlags::Test(kDebugFreezeWord, kDebugFreeze) && controlMode >= 0 && controlMode < kControlModes &&
        ControlModeTable[controlMode] != nullptr)
        ControlModeTable[controlMode](*this);

    // Runs even when the debug freeze or a null table entry skipped the mode, so the view goes on
    // closing in on the last wanted pose.
    SmoothView();
    LogFollow();
    UpdateSway();
    if (followEnabled != 0 && cameraAreaLock == 0) {
        D3DXVECTOR4 translation(0.0f, 0.0f, 0.0f, 1.0f), rotation(0.0f, 0.0f, 0.0f, 1.0f);
        // The shake is worked out from the pose after smoothing. When the condition fails, the
        // offset cleared at the start of the update stays cleared.
        CameraShakeManager::GetOffset(&translation, &rotation, view_.GetEye(), view_.GetTarget(), view_.GetUp());
        SetViewOffset(translation, rotation);
    }

    // An angle given to SetLookAtObject holds for one update, like the object itself, which is
    // cleared below.
    lookAtAngle = kLookAtAngle;
    // Must come before the clearing, which zeroes RequestedSubMode. RequestMode compares with this
    // copy to tell a new sub-mode from a repeated one.
    LastSubMode = RequestedSubMode;
    ClearOneFrameWords();

    view_.Set(view_.GetEye(), view_.GetTarget(), view_.GetUp());
    // The shift has been used by now; left in place, it would move the view again next frame.
    pendingOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    UpdateView();
    ClearBaseFrameWords();
    lastUp = view_.GetUp();
    lastEye = view_.GetEye();
    lastTarget = view_.GetTarget();
}

void cCamera::SmoothPoint(D3DXVECTOR4* viewPoint, const D3DXVECTOR4& wanted, const D3DXVECTOR4& snapshot,
                          int firstCounter, float lagXZ, float lagY)
{
    // Smoothing works in the space of FrameMatrix, so the vertical lag acts along the frame's own
    // up axis even when the frame is tilted. The snapshot is the start, the wanted point the end,
    // and viewPoint is the running value. The X, Y and Z counters must lie next to each other from
    // firstCounter on.
    const D3DXVECTOR3 to = ToFrame(wanted);
    const D3DXVECTOR3 from = ToFrame(snapshot);
    D3DXVECTOR3 out = ToFrame(*viewPoint);
    SmoothValue(&out.x, from.x, to.x, &counters[firstCounter], lagXZ);
    SmoothValue(&out.y, from.y, to.y, &counters[firstCounter + 1], lagY);
    SmoothValue(&out.z, from.z, to.z, &counters[firstCounter + 2], lagXZ);
    *viewPoint = Point(FromFrame(out), viewPoint->w);
}

void cCamera::SmoothView()
{
    // The blend counts as ended on the step that would reach its end: with BlendFrames 10,
    // BlendElapsed 9 and frameStep 1, 10 <= 10 holds.
    const bool blendEnded = BlendFrames <= BlendElapsed + frameStep;
    // The lags below run only after the blend, and not in script or free-placement mode or after a
    // direct view. Everything else goes through BlendStep and returns, so the distance cap and the
    // eye height clamp do not apply there.
    if (!(blendEnded && controlMode != kModeScript && controlMode != kModeFreePlacement &&
          direct.activeLastFrame == 0)) {
        // Update has already shifted the view by pendingOffset; the wanted pose gets the same
        // shift, so the carried view does not drift away from its goal.
        if (followEnabled != 0 && pendingOffsetOn != 0) {
            AddXyz(&NewEye, pendingOffset);
            AddXyz(&NewTarget, pendingOffset);
        }
        BlendStep();
        return;
    }
    D3DXVECTOR4 eye = view_.GetEye(), target = view_.GetTarget();
    SmoothPoint(&eye, NewEye, PrevEye, kCountEyeX, FollowLag[kLagEyeXZ], FollowLag[kLagEyeY]);
    // Applied to the smoothed eye and not to NewEye, so it holds for the position that goes into
    // the view. Up is the frame's axis, not the world's.
    if (overrides.eyeHeightClampOn != 0)
        KeepAboveFloor(&eye, TransformDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f), FrameMatrix), 1.0f,
                       overrides.eyeHeightClamp);
    SmoothPoint(&target, NewTarget, PrevTarget, kCountTargetX, FollowLag[kLagTargetXZ], FollowLag[kLagTargetY]);

    D3DXVECTOR4 up = view_.GetUp();
    // The three components of up share one counter. Y and Z work on copies of its value from
    // before the X step, so all three use the same time and the real counter advances once per
    // frame.
    const float upCounter = counters[kCountUp];
    float shared = upCounter;
    SmoothValue(&up.x, PrevUp.x, NewUp.x, &counters[kCountUp], FollowLag[kLagUp]);
    SmoothValue(&up.y, PrevUp.y, NewUp.y, &shared, FollowLag[kLagUp]);
    shared = upCounter;
    SmoothValue(&up.z, PrevUp.z, NewUp.z, &shared, FollowLag[kLagUp]);
    view_.Set(eye, target, up);

    SmoothValue(&fovy, PrevFovy, TargetFovy, &counters[kCountFovy], FollowLag[kLagFovy]);
    // Put back after each use, so a different field-of-view lag set by a mode lasts for one
    // smoothing step.
    FollowLag[kLagFovy] = kFovyLag;
    SmoothValue(&Distance, PrevDistance, TargetDistance, &counters[kCountDistance], FollowLag[kLagDistance]);

    // Picks the cap by direction; a running snap overrides even the rates set by a caller. With
    // the defaults and a last distance of 5, a smoothed 8 is cut to 5.5 and a smoothed 1 is raised
    // to 3.
    float limit = overrides.ratesOn != 0 ? overrides.rateShrink : kDistanceStep;
    if (lastViewDistance < Distance)
        limit = overrides.ratesOn != 0 ? overrides.rateGrow : kDistanceStepAway;
    if (snapTime > 0.0f)
        limit = kDistanceStepSnap;
    if (std::fabs(Distance - lastViewDistance) > limit)
        Distance = lastViewDistance + (Distance > lastViewDistance ? limit : -limit);
}

void cCamera::Retime()
{
    // Leaves during a blend without refreshing the last values, so the first call after it
    // compares with the goals from before the blend.
    if (!(BlendFrames <= BlendElapsed + frameStep))
        return;
    const auto restart = [&](int first) {
        // Expects X, Y, Z and W counters in a row. W goes to 1 and not to 0, as in RestoreView.
        counters[first] = counters[first + 1] = counters[first + 2] = 0.0f;
        counters[first + 3] = 1.0f;
    };
    if (Moved(NewTarget, lastNewTarget) > kMoved) {
        // The new run starts from where the view is now, not from the old start point, so a moving
        // goal causes no jump.
        PrevTarget = view_.GetTarget();
        restart(kCountTargetX);
    }
    if (Moved(NewEye, lastNewEye) > kMoved) {
        PrevEye = view_.GetEye();
        restart(kCountEyeX);
    }
    if (Moved(NewUp, lastNewUp) > kMoved) {
        PrevUp = view_.GetUp();
        counters[kCountUp] = 0.0f;
    }
    if (std::fabs(TargetDistance - lastTargetDistance) > kMoved) {
        PrevDistance = Distance;
        counters[kCountDistance] = 0.0f;
    }
    if (std::fabs(TargetFovy - lastTargetFovy) > kMoved) {
        PrevFovy = fovy;
        counters[kCountFovy] = 0.0f;
    }
    // Refreshed on each call, moved or not, so the threshold is a change per call: a drift of
    // 0.0005 per call restarts nothing, however far it adds up.
    lastNewTarget = NewTarget;
    lastNewEye = NewEye;
    lastNewUp = NewUp;
    lastTargetDistance = TargetDistance;
    lastTargetFovy = TargetFovy;
}

void cCamera::RequestMode(int subMode)
{
    // Repeating the sub-mode of the last update keeps SubModeStep, while another one starts again
    // at 0. Skipping an update makes LastSubMode 0, so a nonzero sub-mode asked for after that
    // begins anew.
    RequestedSubMode = subMode;
    if (subMode != LastSubMode)
        SubModeStep = 0;
}

void cCamera::Reset(float frames, int)
{
    // Takes the present pose as the blend's start and pushes the lag counters far past their lags.
    // The second argument is not used.
    TakeSnapshot(frames);
    for (int c : {kCountEyeX, kCountEyeY, kCountEyeZ, kCountTargetX, kCountTargetY, kCountTargetZ, kCountUp,
                  kCountDistance, kCountFovy})
        counters[c] = kFarCounter;
    // Matches the last values to the wanted ones, so Retime does not see the change as a new
    // movement and zero the counters again.
    lastNewTarget = NewTarget;
    lastNewEye = NewEye;
    lastNewUp = NewUp;
    lastTargetFovy = TargetFovy;
    lastTargetDistance = TargetDistance;
}

void cCamera::SetViewOffset(const D3DXVECTOR4& translation, const D3DXVECTOR4& rotation)
{
    viewOffsetTranslation = translation;
    viewOffsetRotation = rotation;
}

// Reset behind the player, saved view -----------------------------------------

void cCamera::ResetBehindPlayer(int type)
{
    // Type 1 places the view behind the player at once, and type 2 only takes the camera's values
    // from the present view. Any other type sets the angles and the distance goal and leaves the
    // view record as it is. With no player, TargetObject becomes null and nothing else changes.
    TargetObject = gPlayer;
    if (TargetObject == nullptr)
        return;
    if (type == 1) {
        D3DXVECTOR4 eye, target, up;
        GetBehindPlayerView(&eye, &target, &up);
        FrameMatrix = TargetObject->RotationMatrix();
        // The inverse must be rebuilt whenever FrameMatrix changes, or points would be taken into
        // one frame and brought back from another.
        MatrixInverse(&FrameMatrixInv, FrameMatrix);
        view_.Set(eye, target, up);
        SyncFromView();
        lastViewDistance = Distance;
        for (float& lag : FollowLag)
            lag = 0.0f;
        snapTime = kSnapFrames;
        return;
    }
    if (type == 2) {
        SyncFromView();
        lastViewDistance = Distance;
        return;
    }
    CurPitch = TargetPitch = kBehindPitch;
    // Half a turn from the player's facing puts the camera at its back: a player yaw of 0.5 gives
    // about 3.64. Only the goal is wrapped; CurYaw keeps the plain sum.
    CurYaw = TargetObject->Angles().y + CameraConst::kPi;
    TargetYaw = WrapAngle(CurYaw);
    CurRoll = TargetRoll = 0.0f;
    DefaultDistance = TargetDistance = defaultDistanceGoal;
    // Distance itself is not set here, so it has to travel to the new goal; the snap raises its
    // cap to 10 per update meanwhile.
    snapTime = kSnapFrames;
}

void cCamera::SaveView()
{
    // There is a single saved slot, so a second save replaces the first.
    saved.frame = FrameMatrix;
    saved.eye = view_.GetEye();
    saved.target = view_.GetTarget();
    saved.up = view_.GetUp();
    saved.distance = view_.GetDistance();
    saved.fovy = fovy;
}

void cCamera::RestoreView()
{
    FrameMatrix = saved.frame;
    MatrixInverse(&FrameMatrixInv, FrameMatrix);
    view_.Set(saved.eye, saved.target, saved.up);
    fovy = saved.fovy;
    // Must follow the view and fovy assignments, so that the snapshot holds the restored pose and
    // not the one being left.
    TakeSnapshot(0.0f);
    for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagUp, kLagDistance})
        FollowLag[lag] = 0.0f;
    for (int c : {kCountEyeX, kCountEyeY, kCountEyeZ, kCountTargetX, kCountTargetY, kCountTargetZ, kCountUp,
                  kCountDistance})
        counters[c] = 0.0f;
    counters[kCountEyeW] = counters[kCountTargetW] = 1.0f;
    // Takes the camera's values from the restored view. Distance is copied on the next line so
    // that the cap in SmoothView starts from it too.
    SyncFromView();
    lastViewDistance = Distance;
    UpdateUpVector();
}

// Control modes -------------------------------------------------------------

void cCamera::ScriptFrame()
{
    // Up blend and pitch bias are dropped, and previousUp follows the view, so no half-finished
    // correction is left over when the mode changes.
    upBlendActive = 0;
    pitchBiasSmoothed = 0.0f;
    previousUp = view_.GetUp();
    // A direct view comes before the tracks, and the tracks before the attachment. IsApplied has
    // to be asked after Update, because it decides whether the attachment may place the camera
    // this frame.
    if (direct.active != 0) {
        DirectViewFrame();
    } else {
        CameraTrackSet::Update();
        if (!CameraTrackSet::IsApplied())
            FollowAttachment();
    }
    BindPlayer();
}

void cCamera::FreePlacementFrame()
{
    upBlendActive = 0;
    pitchBiasSmoothed = 0.0f;
    previousUp = view_.GetUp();
    // Only the attachment moves the camera here; tracks and the direct view are not consulted and
    // the player is not bound.
    FollowAttachment();
}

void cCamera::SetControlMode(int mode)
{
    controlMode = mode;
    modeWords[0] = 1;
    modeWords[1] = 0;
    // Follow mode works from angles and distance, so both are taken from the present view;
    // otherwise it would start from those of its last run.
    if (mode == kModeFollow) {
        SyncFromView();
        SyncAnglesFromView();
    }
}

void cCamera::SetControlModeBlend(int mode, float frames)
{
    SetControlMode(mode);
    TakeSnapshot(frames);
}

void cCamera::SetScriptView(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXMATRIX* upObject)
{
    SetControlMode(kModeScript);
    NewEye = eye;
    NewTarget = target;
    TakeSnapshot(0.0f);
    SetUpFromObject(upObject);
}

void cCamera::SetScriptTarget(const D3DXVECTOR4& target, const D3DXMATRIX* upObject)
{
    SetControlMode(kModeScript);
    // NewEye is left alone, so the camera keeps the eye that was last wanted and only turns.
    NewTarget = target;
    TakeSnapshot(0.0f);
    SetUpFromObject(upObject);
}

void cCamera::SetScriptViewAngles(const D3DXVECTOR4& eye, const D3DXVECTOR4& angles, float distance,
                                  const D3DXMATRIX* upObject)
{
    SetControlMode(kModeScript);
    NewEye = eye;
    D3DXMATRIX r;
    MatrixRotationEuler(&r, Xyz(angles), view_.rotationOrder);
    D3DXVECTOR3 offset;
    // The camera looks along its local -Z: zero angles and a distance of 5 give the offset (0, 0,
    // -5).
    const D3DXVECTOR3 forward(0.0f, 0.0f, -distance);
    D3DXVec3TransformNormal(&offset, &forward, &r);
    NewTarget = Point(Xyz(view_.GetEye()) + offset, view_.GetEye().w);
    TakeSnapshot(0.0f);
    SetUpFromObject(upObject);
}

void cCamera::SetOrbit(const D3DXVECTOR4& target, const D3DXVECTOR4& angles, float distance,
                       const D3DXMATRIX* upObject)
{
    SetControlMode(kModeScript);
    D3DXMATRIX r;
    MatrixRotationEuler(&r, Xyz(angles), view_.rotationOrder);
    D3DXVECTOR3 offset;
    // The eye sits on the local +Z side and looks back at the target. With zero angles, distance 5
    // and target (1, 0, 0), the eye is at (1, 0, 5).
    const D3DXVECTOR3 back(0.0f, 0.0f, distance);
    D3DXVec3TransformNormal(&offset, &back, &r);
    NewTarget = target;
    NewEye = Point(Xyz(target) + offset, 1.0f);
    orbitDistance_ = distance;
    TakeSnapshot(0.0f);
    SetUpFromObject(upObject);
}

void cCamera::PlayMotionInScript(const void* data, std::size_t size, const cCameraAttachTarget* object,
                                 float blendFrames, float speed, float startFrame, int flags)
{
    if (data == nullptr)
        return;
    // The flag is used up here, so one request switches the mode once. A call with null data
    // returns earlier and leaves the flag waiting for the next motion.
    if (motion.flags & CameraMotion::kFlagScriptMode) {
        SetControlMode(kModeScript);
        motion.flags &= ~CameraMotion::kFlagScriptMode;
    }
    PlayMotionByName(data, size, object, blendFrames, speed, startFrame, flags);
}

void cCamera::SetDirectViewActive(int flag)
{
    SyncAnglesFromView();
    // Both words change together: SmoothView tests activeLastFrame, so switching off here frees it
    // at once, without a frame of delay. The angles are synced first, from the view shown so far.
    direct.activeLastFrame = direct.active = flag;
}

void cCamera::SetLookAt(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up)
{
    // Wanted pose and view get the same values, which leaves the smoothing nothing to close.
    // Control mode and blend are not touched.
    NewEye = eye;
    NewTarget = target;
    NewUp = up;
    view_.Set(eye, target, up);
}

void cCamera::SetRoll(const D3DXVECTOR4& angles)
{
    view_.RotateKeepEye(angles);
    // The rolled up vector becomes the wanted one as well, or the smoothing would draw the roll
    // back out.
    NewUp = view_.GetUp();
}

int cCamera::AttachToBone(int bone, const cCameraAttachTarget* object)
{
    // Without an object nothing is attached and the answer is 1.
    return object != nullptr ? AttachTo(bone, object) : 1;
}

void cCamera::SyncAndHold(int value)
{
    SyncAnglesFromView();
    modeWords[0] = modeWords[1] = value;
}

void cCamera::DebugFrame(int type)
{
    // A frame of its own in which neither the control mode nor SmoothView runs: the pad or the
    // direct view places the camera, and only the shake is added. The direct view returns early,
    // before any pad handling.
    ClearViewOffset();
    // The pad is copied, so everything in this debug frame judges the same set of presses.
    debugPad = gPadCombined;
    CameraShakeManager::Step();
    D3DXVECTOR4 translation(0.0f, 0.0f, 0.0f, 1.0f), rotation(0.0f, 0.0f, 0.0f, 1.0f);
    if (direct.active != 0) {
        DirectViewFrame();
        CameraShakeManager::GetOffset(&translation, &rotation, view_.GetEye(), view_.GetTarget(), view_.GetUp());
        SetViewOffset(translation, rotation);
        return;
    }
    // The frame after a direct view, the wanted pose goes back into the view, so the pad moves on
    // from there.
    if (direct.activeLastFrame != 0)
        view_.Set(NewEye, NewTarget, NewUp);
    if (type == 2) {
        // Toggle is handled before close, so pressing both at once leaves the menu closed whether
        // it was open or not.
        if ((debugPad.pressed & kDebugMenuToggle) != 0) {
            debugMenuOpen = debugMenuOpen != 0 ? 0 : 1;
            debugMenuCursor = 0;
        }
        if ((debugPad.pressed & kDebugMenuClose) != 0 && debugMenuOpen != 0) {
            debugMenuOpen = 0;
            debugMenuCursor = 0;
        }
    } else {
        debugMenuOpen = 0;
    }
    if (debugMenuOpen != 0) {
        DebugMenu();
    } else {
        DebugPadView(type);
        // The warp puts the player at the point the camera looks at, with its angles kept. It
        // works only while the menu is closed.
        if (cPlayerView* player = MainPlayerView(); player != nullptr && (debugPad.pressed & kDebugWarp) != 0)
            player->WarpToIdle(view_.GetTarget(), gPlayer->Angles(), 1, 0, 1, 0, 1);
    }
    CameraShakeManager::GetOffset(&translation, &rotation, view_.GetEye(), view_.GetTarget(), view_.GetUp());
    SetViewOffset(translation, rotation);
    view_.Set(view_.GetEye(), view_.GetTarget(), view_.GetUp());
    if (debugMovedCountdown > 0.0f)
        debugMovedCountdown -= 1.0f;
    UpdateView();
    // The goal takes over the field of view in use, so normal smoothing does not pull it back
    // afterwards.
    TargetFovy = fovy;
}

// One-frame overrides ----------------------------------------------------------

void cCamera::TakeObjectRequests()
{
    // The requests are one store shared by all cameras, and taking them uses them up, so only the
    // main camera may do it.
    if (this != &CameraManager::MainCamera())
        return;
    // Later calls overwrite earlier ones, so the order is the priority. A pull in the same frame
    // replaces the take-over's distance, rates and pitch but leaves its aim and height.
    if (CameraObjectRequests::cTakeover t; CameraObjectRequests::TakeTakeover(&t)) {
        SetAimOverride(t.target, t.turnRate, t.turnRate);
        SetDistanceOverride(t.distance);
        SetDistanceSpeed(t.distanceSpeed);
        SetPitch(t.pitch, t.pitchLimit);
        SetHeightParams(t.height, t.heightRate, t.heightStep);
    }
    if (CameraObjectRequests::cPull p; CameraObjectRequests::TakePull(&p)) {
        SetDistanceOverride(p.distance);
        SetDistanceSpeed(p.distanceSpeed);
        SetPitch(p.pitch, p.pitchLimit);
    }
    if (int mode = 0; CameraObjectRequests::TakeMode(&mode))
        RequestMode(mode);
    // A distance asked on its own holds over the take-over's and the pull's.
    if (float distance = 0.0f; CameraObjectRequests::TakeDistance(&distance))
        SetDistanceOverride(distance);
    const std::uint32_t words = CameraObjectRequests::TakeWords();
    if ((words & CameraObjectRequests::kRequestA) != 0)
        SetScriptRequestA();
    if ((words & CameraObjectRequests::kRequestB) != 0)
        SetScriptRequestB();
    if ((words & CameraObjectRequests::kPlayerTarget) != 0)
        TargetObject = gPlayer;
    // Setting cameraAreaLock here, ahead of the tests in Update, also keeps out this frame's
    // pending shift and shake.
    if ((words & CameraObjectRequests::kHold) != 0)
        cameraAreaLock = skipObstruction = 1;
    if ((words & CameraObjectRequests::kBossView) != 0)
        bossView = 1;
    if ((words & CameraObjectRequests::kFollowPlayer) != 0)
        SetFollowPointFromPlayer();
    // Both sequence words are written either way each time, while bossView above is only set here
    // and never dropped by this method.
    sequenceBegin = (words & CameraObjectRequests::kSequenceBegin) != 0 ? 1 : 0;
    sequenceHold = (words & CameraObjectRequests::kSequenceHold) != 0 ? 1 : 0;
    if (D3DXVECTOR4 shift; CameraObjectRequests::TakeShift(&shift))
        pendingOffset = shift;
    cGameObj* look = nullptr;
    float lookAngle = 0.0f;
    if (int lookBone = 0; CameraObjectRequests::TakeLookAt(&look, &lookAngle, &lookBone))
        SetLookAtObject(look, lookAngle, lookBone);
    float resetFrames = 0.0f;
    int resetFlag = 0;
    if (CameraObjectRequests::TakeReset(&resetFrames, &resetFlag))
        Reset(resetFrames, resetFlag);
    // A sway lasts only while it is asked for again each update; the first update without a
    // request stops it.
    if (float interval = 0.0f, amplitude = 0.0f; CameraObjectRequests::TakeSway(&interval, &amplitude))
        SetRequest(interval, amplitude);
    else
        ClearRequest();
    // Comes after the take-over and the pull so that its SetHeightParams and SetPitch calls are
    // the ones that stay.
    TakeObjectViewRequests();
}

// The height and pitch asked on their own hold over a take-over's.
void cCamera::TakeObjectViewRequests()
{
    if (float goal = 0.0f, rate = 0.0f, step = 0.0f; CameraObjectRequests::TakeHeight(&goal, &rate, &step))
        SetHeightParams(goal, rate, step);
    if (float pitch = 0.0f, limit = 0.0f; CameraObjectRequests::TakePitch(&pitch, &limit))
        SetPitch(pitch, limit);
}

void cCamera::SetRequest(float interval, float amplitude)
{
    swayRequest = 1;
    StartSway(interval, amplitude);
}

void cCamera::ClearRequest()
{
    // Only a sway started through SetRequest is stopped here; one started by a direct StartSway
    // call is left running.
    if (swayRequest == 0)
        return;
    swayRequest = 0;
    StopSway();
}

void cCamera::SetDistanceOverride(float distance)
{
    overrides.distance = distance;
    overrides.distanceOn = 1;
}

void cCamera::SetDistanceSpeed(float x)
{
    // One value serves both directions, ten times x with the sign dropped: -0.05 gives a cap of
    // 0.5 per update.
    overrides.rateShrink = overrides.rateGrow = std::fabs(10.0f * x);
    overrides.ratesOn = 1;
}

void cCamera::SetDistanceRates(float grow, float shrink)
{
    // Unlike SetDistanceSpeed, the values are used unscaled and growing and shrinking have
    // separate caps.
    overrides.rateGrow = std::fabs(grow);
    overrides.rateShrink = std::fabs(shrink);
    overrides.ratesOn = 1;
}

void cCamera::SetHeightParams(float goal, float rate, float maxStep)
{
    overrides.heightGoal = goal;
    overrides.heightRate = rate;
    overrides.heightStep = maxStep;
    overrides.heightOn = 1;
}

int cCamera::SetPitch(float pitch, float lowerLimit)
{
    overrides.pitch = pitch;
    overrides.pitchOn = 1;
    // The limit is cut to 85 degrees: 2.0 becomes 1.4835298, while a smaller value passes
    // unchanged. The pitch switch drops with the other overrides, but ClearOneFrameWords leaves
    // pitchLimitGoal and pitchLimitHold as they are.
    pitchLimitGoal = std::min(lowerLimit, kPitchLimitMax);
    pitchLimitHold = 1;
    return 1;
}

void cCamera::SetPitchUpOffset(float x)
{
    // Shares its value with SetPitchUpFixed. If both are called in one frame, both switches are on
    // and the later value serves for both.
    overrides.pitchUp = x;
    overrides.pitchUpOffsetOn = 1;
}

void cCamera::SetPitchDownOffset(float x)
{
    overrides.pitchDown = x;
    overrides.pitchDownOffsetOn = 1;
}

void cCamera::SetPitchUpFixed(float x)
{
    overrides.pitchUp = x;
    overrides.pitchUpFixedOn = 1;
}

void cCamera::SetPitchDownFixed(float x)
{
    // Shares its value with SetPitchDownOffset, just as the two pitch-up setters share theirs.
    overrides.pitchDown = x;
    overrides.pitchDownFixedOn = 1;
}

void cCamera::SetPitchCeiling(float x)
{
    overrides.pitchCeiling = x;
    overrides.pitchCeilingOn = 1;
}

void cCamera::SetLagOverride(float eye, float target)
{
    overrides.lagEye = eye;
    overrides.lagTarget = target;
    overrides.lagOn = 1;
}

void cCamera::SetLookAtObject(cModel* object, float angle, int bone)
{
    lookAtObject = object;
    lookAtAngle = angle;
    lookAtBone = bone;
    // A plain object look cancels a point left by an earlier SetLookAtObjectPoint.
    lookAtPointOn = 0;
}

void cCamera::SetLookAtObjectPoint(cModel* object, const D3DXVECTOR4& point, float angle, int bone)
{
    // Must come first, because it clears lookAtPointOn, which is set again below.
    SetLookAtObject(object, angle, bone);
    lookAtPoint = point;
    lookAtPointOn = 1;
}

void cCamera::SetTargetObject(const cGameObj* object, const D3DXVECTOR4& offset, float angle, int flag)
{
    // A serial is kept and not the pointer, so nothing dangles when the object goes away; 0 stands
    // for no object. The request count goes up on each call, which tells a repeated request from
    // an old one.
    objectAim.serial = object != nullptr ? object->serial : 0;
    objectAim.offset = offset;
    objectAim.angle = angle;
    objectAim.flag = flag;
    ++objectAim.requests;
}

void cCamera::SetLookAtPoint(const D3DXVECTOR4& up)
{
    // Stores an up vector with its own switch; lookAtPoint and lookAtPointOn are not touched.
    lookAtUp = up;
    lookAtUpOn = 1;
}

void cCamera::SetAimOverride(const D3DXVECTOR4& point, float blend, float speed)
{
    aimOverride.point = point;
    aimOverride.blend = blend;
    aimOverride.speed = speed;
    // This switch is not among those ClearOverrides or ClearOneFrameWords drop.
    aimOverride.on = 1;
}

void cCamera::EnableLookAround()
{
    // The counter keeps its value here; only DisableLookAround sets it back to zero.
    lookAround = 1;
    lookAroundSecond = 0;
}

int cCamera::DisableLookAround()
{
    lookAround = 0;
    lookAroundCounter = 0.0f;
    lookAroundSecond = 0;
    return 0;
}
