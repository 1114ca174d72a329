#include "camera/cCamera.h"

#include "camera/CameraManager.h"
#include "camera/CameraVector.h"
#include "camera/CameraShakeManager.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "obj/AreaKind.h"

#include <algorithm>
#include <cmath>

using namespace CameraVector;

namespace {

constexpr int kDebugFreezeWord = 6;
constexpr std::uint32_t kDebugFreeze = 0x80000000;
constexpr std::uint32_t kAreaKindOneBit = 0x80000000;
constexpr float kFarCounter = 100000.0f;
constexpr float kMoved = 0.001f;
constexpr float kSnapFrames = 30.0f;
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
constexpr float kUpTurnOver = 2.0943952f; // 120 degrees
constexpr float kUpBlendFrames = 40.0f;
constexpr float kUpBlendResetFrames = 20.0f;

float Moved(const D3DXVECTOR4& a, const D3DXVECTOR4& b) { return Hw::Distance(a, b); }

} // namespace

const cCamera::ModeOperation cCamera::ControlModeTable[kControlModes] = {
    nullptr, [](cCamera& c) { c.FollowFrame(); }, [](cCamera& c) { c.ScriptFrame(); },
    [](cCamera& c) { c.FreePlacementFrame(); }, nullptr, nullptr};

// Set-up ------------------------------------------------------------------

void cCamera::Init()
{
    cCameraBase::Init();
    RequestedSubMode = LastSubMode = 0;
    SubModeStep = 0;
    StopSway();

    lockYawRate = 0.025f;
    lockYawMaxStep = 0.02617994f;
    overrides = cOverrides();
    lookAtAngle = kLookAtAngle;
    lookAtObject = nullptr;
    lookAtPointOn = lookAtUpOn = 0;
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
    for (std::int32_t& o : inputOptions)
        o = 0;
    TargetObject = nullptr;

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
    ledgeTest = 1;
    pendingOffsetOn = 1;
    airBias = 1;
    std::fill(counters, counters + kCounters, 0.0f);
    lastNewEye = NewEye;
    lastNewTarget = NewTarget;
    lastNewUp = NewUp;
    lastTargetFovy = TargetFovy;
    lastTargetDistance = TargetDistance;
}

int cCamera::ClearLockOn()
{
    lockTarget = nullptr;
    lockActive = 0;
    lockLinger = 0.0f;
    specialDistanceTime = 0.0f;
    return 0;
}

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
    RequestedSubMode = 0;
    cameraAreaLock = 0;
    overrides.distanceOn = overrides.ratesOn = overrides.heightOn = overrides.pitchOn = overrides.lagOn = 0;
    overrides.pitchUpOffsetOn = overrides.pitchDownOffsetOn = overrides.pitchUpFixedOn = 0;
    overrides.pitchDownFixedOn = overrides.pitchCeilingOn = 0;
    lookAroundPitchRequest = 0;
    noLockRequest = 0;
    lookAtObject = nullptr;
    lookAtPointOn = lookAtUpOn = 0;
    ledgeTest = 1;
    probePitchRequest = 0;
    lockOnSuppress = 0;
    skipObstruction = 0;
    directViewRan = 0;
    spareWord = climbLook = 0;
    lockOneFrame[0] = lockOneFrame[1] = 0;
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
    // The progress record keeps no option bits yet: nothing is inverted.
    for (std::int32_t& o : inputOptions)
        o = 0;
    lastViewDistance = Length(Xyz(view_.GetTarget()) - Xyz(view_.GetEye()));

    for (std::uint32_t& w : areaWords)
        w = 0;
    if (AreaKindAt(nullptr, view_.GetEye()) == 1)
        CameraManager::MainCamera().areaWords[0] |= kAreaKindOneBit;

    if (controlMode != kModeFollow) {
        lockTarget = nullptr;
        lockActive = 0;
        lockLinger = 0.0f;
        specialDistanceTime = 0.0f;
    }
    if (snapTime > 0.0f)
        snapTime -= frameStep;

    CameraShakeManager::Step();
    overrides.eyeHeightClampOn = 0;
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

    SmoothView();
    UpdateSway();
    if (followEnabled != 0 && cameraAreaLock == 0) {
        D3DXVECTOR4 translation(0.0f, 0.0f, 0.0f, 1.0f), rotation(0.0f, 0.0f, 0.0f, 1.0f);
        CameraShakeManager::GetOffset(&translation, &rotation, view_.GetEye(), view_.GetTarget(), view_.GetUp());
        SetViewOffset(translation, rotation);
    }

    lookAtAngle = kLookAtAngle;
    LastSubMode = RequestedSubMode;
    ClearOneFrameWords();

    view_.Set(view_.GetEye(), view_.GetTarget(), view_.GetUp());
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
    const bool blendEnded = BlendFrames <= BlendElapsed + frameStep;
    if (!(blendEnded && controlMode != kModeScript && controlMode != kModeFreePlacement &&
          direct.activeLastFrame == 0)) {
        if (followEnabled != 0 && pendingOffsetOn != 0) {
            AddXyz(&NewEye, pendingOffset);
            AddXyz(&NewTarget, pendingOffset);
        }
        BlendStep();
        return;
    }
    D3DXVECTOR4 eye = view_.GetEye(), target = view_.GetTarget();
    SmoothPoint(&eye, NewEye, PrevEye, kCountEyeX, FollowLag[kLagEyeXZ], FollowLag[kLagEyeY]);
    SmoothPoint(&target, NewTarget, PrevTarget, kCountTargetX, FollowLag[kLagTargetXZ], FollowLag[kLagTargetY]);

    D3DXVECTOR4 up = view_.GetUp();
    const float upCounter = counters[kCountUp];
    float shared = upCounter;
    SmoothValue(&up.x, PrevUp.x, NewUp.x, &counters[kCountUp], FollowLag[kLagUp]);
    SmoothValue(&up.y, PrevUp.y, NewUp.y, &shared, FollowLag[kLagUp]);
    shared = upCounter;
    SmoothValue(&up.z, PrevUp.z, NewUp.z, &shared, FollowLag[kLagUp]);
    view_.Set(eye, target, up);

    SmoothValue(&fovy, PrevFovy, TargetFovy, &counters[kCountFovy], FollowLag[kLagFovy]);
    FollowLag[kLagFovy] = kFovyLag;
    SmoothValue(&Distance, PrevDistance, TargetDistance, &counters[kCountDistance], FollowLag[kLagDistance]);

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
    if (!(BlendFrames <= BlendElapsed + frameStep))
        return;
    const auto restart = [&](int first) {
        counters[first] = counters[first + 1] = counters[first + 2] = 0.0f;
        counters[first + 3] = 1.0f;
    };
    if (Moved(NewTarget, lastNewTarget) > kMoved) {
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
    lastNewTarget = NewTarget;
    lastNewEye = NewEye;
    lastNewUp = NewUp;
    lastTargetDistance = TargetDistance;
    lastTargetFovy = TargetFovy;
}

void cCamera::RequestMode(int subMode)
{
    RequestedSubMode = subMode;
    if (subMode != LastSubMode)
        SubModeStep = 0;
}

void cCamera::Reset(float frames, int)
{
    TakeSnapshot(frames);
    for (int c : {kCountEyeX, kCountEyeY, kCountEyeZ, kCountTargetX, kCountTargetY, kCountTargetZ, kCountUp,
                  kCountDistance, kCountFovy})
        counters[c] = kFarCounter;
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

void cCamera::PlaceFromAngles()
{
    const D3DXVECTOR3 target = targetPoint.centre + Xyz(localTargetOffset);
    view_.PlaceFromTarget(Point(target), D3DXVECTOR4(kBehindPitch, targetPoint.yaw + CameraConst::kPi, 0.0f, 0.0f),
                          defaultDistanceGoal);
}

void cCamera::ResetBehindPlayer(int type)
{
    BindPlayer();
    if (TargetObject == nullptr)
        return;
    if (type == 1) {
        PlaceFromAngles();
        MatrixRotationEuler(&FrameMatrix, D3DXVECTOR3(0.0f, targetPoint.yaw, 0.0f), EULER_ZYX);
        MatrixInverse(&FrameMatrixInv, FrameMatrix);
        view_.Set(view_.GetEye(), view_.GetTarget(), D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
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
    CurYaw = targetPoint.yaw + CameraConst::kPi;
    TargetYaw = WrapAngle(CurYaw);
    CurRoll = TargetRoll = 0.0f;
    DefaultDistance = TargetDistance = defaultDistanceGoal;
    snapTime = kSnapFrames;
}

void cCamera::SaveView()
{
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
    TakeSnapshot(0.0f);
    for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagUp, kLagDistance})
        FollowLag[lag] = 0.0f;
    for (int c : {kCountEyeX, kCountEyeY, kCountEyeZ, kCountTargetX, kCountTargetY, kCountTargetZ, kCountUp,
                  kCountDistance})
        counters[c] = 0.0f;
    counters[kCountEyeW] = counters[kCountTargetW] = 1.0f;
    SyncFromView();
    lastViewDistance = Distance;
    UpdateUpVector();
}

// Control modes -------------------------------------------------------------

void cCamera::BindPlayer()
{
    TargetObject = CameraPlayerPoint(&targetPoint) ? &targetPoint : nullptr;
}

void cCamera::UpdateUpVector()
{
    const D3DXVECTOR3 worldUp(0.0f, 1.0f, 0.0f);
    NewUp = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
    const float viewUpW = view_.GetUp().w;
    if (upBlendActive != 0) {
        D3DXVECTOR3 axis = Xyz(view_.GetEye()) - Xyz(view_.GetTarget());
        D3DXMATRIX turn;
        D3DXMatrixRotationAxis(&turn, &axis, upBlendStep);
        const D3DXVECTOR3 up = TransformDirection(Xyz(view_.GetUp()), turn);
        view_.Set(view_.GetEye(), view_.GetTarget(), Point(up, viewUpW));
        NewUp = Point(up);
        upBlendLeft -= 1.0f;
        if (upBlendLeft >= 0.0f)
            return;
        NewUp = Point(TransformPoint(worldUp, FrameMatrix));
        view_.Set(view_.GetEye(), view_.GetTarget(), Point(Xyz(NewUp), viewUpW));
        previousUp = NewUp;
        const D3DXVECTOR3 d = ToFrame(view_.GetEye()) - ToFrame(view_.GetTarget());
        TargetYaw = CurYaw = std::atan2(d.x, d.z);
        if (this == &CameraManager::MainCamera())
            Reset(kUpBlendResetFrames, 1);
        upBlendActive = 0;
        return;
    }
    const D3DXVECTOR3 u = TransformPoint(worldUp, FrameMatrix);
    const D3DXVECTOR3 p = Xyz(previousUp);
    const float lengths = Length(u) * Length(p);
    const float cosine = lengths > 0.0f ? std::clamp(Dot(u, p) / lengths, -1.0f, 1.0f) : 1.0f;
    const float angle = std::acos(cosine);
    if (angle > kUpTurnOver) {
        previousUp = view_.GetUp();
        upBlendLeft = kUpBlendFrames;
        upBlendStep = angle / kUpBlendFrames;
        // The turn from the old up to the new one (at most pi; about any axis
        // square to the old up when the two are opposite).
        D3DXVECTOR3 axis;
        D3DXVec3Cross(&axis, &p, &u);
        if (Length(axis) < 1e-6f) {
            const D3DXVECTOR3 other =
                std::fabs(p.x) < 0.9f ? D3DXVECTOR3(1.0f, 0.0f, 0.0f) : D3DXVECTOR3(0.0f, 1.0f, 0.0f);
            D3DXVec3Cross(&axis, &p, &other);
        }
        D3DXMatrixRotationAxis(&upBlendMatrix, &axis, std::min(angle, CameraConst::kPi));
        MatrixInverse(&upBlendMatrixInv, upBlendMatrix);
        NewUp = view_.GetUp();
        upBlendActive = 1;
        return;
    }
    NewUp = Point(u);
    previousUp = Point(u);
}

void cCamera::FollowFrame()
{
    BindPlayer();
    Retime();
}

void cCamera::ScriptFrame()
{
    upBlendActive = 0;
    pitchBiasSmoothed = 0.0f;
    previousUp = view_.GetUp();
    if (direct.active != 0)
        DirectViewFrame();
    else
        FollowAttachment();
    BindPlayer();
}

void cCamera::FreePlacementFrame()
{
    upBlendActive = 0;
    pitchBiasSmoothed = 0.0f;
    previousUp = view_.GetUp();
    FollowAttachment();
}

void cCamera::SetControlMode(int mode)
{
    controlMode = mode;
    modeWords[0] = 1;
    modeWords[1] = 0;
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
    const D3DXVECTOR3 forward(0.0f, 0.0f, -distance);
    D3DXVec3TransformNormal(&offset, &forward, &r);
    NewTarget = Point(Xyz(view_.GetEye()) + offset, view_.GetEye().w);
    TakeSnapshot(0.0f);
    SetUpFromObject(upObject);
}

void cCamera::SetDirectViewActive(int flag)
{
    SyncAnglesFromView();
    direct.activeLastFrame = direct.active = flag;
}

void cCamera::DebugFrame(int)
{
    ClearViewOffset();
    CameraShakeManager::Step();
    D3DXVECTOR4 translation(0.0f, 0.0f, 0.0f, 1.0f), rotation(0.0f, 0.0f, 0.0f, 1.0f);
    if (direct.active != 0) {
        DirectViewFrame();
        CameraShakeManager::GetOffset(&translation, &rotation, view_.GetEye(), view_.GetTarget(), view_.GetUp());
        SetViewOffset(translation, rotation);
        return;
    }
    if (direct.activeLastFrame != 0)
        view_.Set(NewEye, NewTarget, NewUp);
    CameraShakeManager::GetOffset(&translation, &rotation, view_.GetEye(), view_.GetTarget(), view_.GetUp());
    SetViewOffset(translation, rotation);
    view_.Set(view_.GetEye(), view_.GetTarget(), view_.GetUp());
    if (debugMovedCountdown > 0.0f)
        debugMovedCountdown -= 1.0f;
    UpdateView();
    TargetFovy = fovy;
}

// One-frame overrides ----------------------------------------------------------

void cCamera::SetDistanceOverride(float distance)
{
    overrides.distance = distance;
    overrides.distanceOn = 1;
}

void cCamera::SetDistanceSpeed(float x)
{
    overrides.rateShrink = overrides.rateGrow = std::fabs(10.0f * x);
    overrides.ratesOn = 1;
}

void cCamera::SetDistanceRates(float grow, float shrink)
{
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
    pitchLimitGoal = std::min(lowerLimit, kPitchLimitMax);
    pitchLimitHold = 1;
    return 1;
}

void cCamera::SetPitchUpOffset(float x)
{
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

void cCamera::SetLookAtObject(const void* object, float angle, int bone)
{
    lookAtObject = object;
    lookAtAngle = angle;
    lookAtBone = bone;
    lookAtPointOn = 0;
}

void cCamera::SetLookAtObjectPoint(const void* object, const D3DXVECTOR4& point, float angle, int bone)
{
    SetLookAtObject(object, angle, bone);
    lookAtPoint = point;
    lookAtPointOn = 1;
}

void cCamera::SetLookAtPoint(const D3DXVECTOR4& up)
{
    lookAtUp = up;
    lookAtUpOn = 1;
}

void cCamera::EnableLookAround()
{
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
