// The follow camera's solvers on angles, lags, input and the up vector, and
// the small pose operations in the target object's frame.

#include "camera/CameraFollowMath.h"
#include "camera/CameraManager.h"
#include "camera/PlayerCameraWords.h"
#include "camera/cCamera.h"
#include "hw/app/GameFlags.h"
#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "obj/Player.h"
#include "obj/PlayerCore.h"
#include "state/GameProgress.h"

#include <cmath>

using namespace CameraVector;
using namespace CameraFollow;

namespace {

constexpr int kPlayerWord = 6;
constexpr std::uint32_t kInputLockBits = 0x4000000 | 0x200000;
constexpr std::uint32_t kButtonBit = 0x8000;
// Compared with the raw stick value, so a reading of exactly 300 still counts as rest.
constexpr float kPadDeadZone = 300.0f;
constexpr float kStickScale = 0.001f;
constexpr float kMouseScale = 0.01f;
constexpr float kPitchLimitLocked = 0.34906584f; // 20 degrees
constexpr float kPitchLimitFree = 1.3962634f;    // 80 degrees
constexpr float kPitchLimitRest = 0.7853982f;    // 45 degrees
constexpr float kLookAroundLow = -1.3962634f, kLookAroundHigh = 1.0471976f;
constexpr float kUpFlipAngle = 2.0943952f; // 120 degrees
constexpr float kUpBlendFrames = 40.0f;
constexpr float kUpResetFrames = 20.0f;
constexpr float kSnapFrames = 30.0f;
constexpr float kBehindPitch = -0.13962634f;
constexpr float kObstructedSpeedCap = 4.0f;
// Game buttons of the camera keys: pitch down, pitch up, yaw minus, yaw plus.
constexpr int kCameraKeys[4] = {21, 22, 23, 24};
// Indices into inputOptions; the look pair serves ApplyManualPitchOffset and GetManualYawInput,
// the first pair ApplyManualRotation.
constexpr int kInvertPitch = 0, kInvertYaw = 1, kInvertLookPitch = 2, kInvertLookYaw = 3;

bool InputLocked() { return GameFlags::Test(kPlayerWord, kInputLockBits); }
bool PadActive() { return gInputMapper.padMode != 0; }

// 1 while any key bound to the game button is down.
int KeyDown(int button) { return AnyBinding(button, IsBindingDown) ? 1 : 0; }

// The signed step of one axis: +step above the dead zone, -step below it,
// the two swapped by the inversion; 0 inside.
float AxisStep(float raw, float deadZone, float step, int invert)
{
    // The raw value only picks the sign. The size comes entirely from step, so callers pass a
    // magnitude that is not negative.
    float s = raw > deadZone ? step : raw < -deadZone ? -step : 0.0f;
    return invert != 0 ? -s : s;
}

D3DXVECTOR3 UpOf(const D3DXMATRIX& m) { return TransformPoint(D3DXVECTOR3(0.0f, 1.0f, 0.0f), m); }

} // namespace

// Lags ------------------------------------------------------------------------

void cCamera::UpdateFollowLag()
{
    if (TargetObject == nullptr)
        return;
    float* four[4] = {&FollowLag[kLagEyeXZ], &FollowLag[kLagEyeY], &FollowLag[kLagTargetXZ],
                      &FollowLag[kLagTargetY]};
    const auto all = [&](float v) {
        for (float* l : four)
            *l = v;
    };
    // The override replaces the two horizontal lags only; the vertical ones and landingTime keep
    // what earlier calls left.
    if (overrides.lagOn != 0) {
        FollowLag[kLagEyeXZ] = overrides.lagEye;
        FollowLag[kLagTargetXZ] = overrides.lagTarget;
        return;
    }
    const bool grounded = PlayerIsGrounded() != 0;
    // Tested before the grounded and airborne cases, so an active lock decides the lags even in
    // mid-air.
    if (lockActive != 0) {
        // Repeated calls settle at 10, where 10 * 0.9 + 1 = 10. A lag of 30 goes to 28, then 26.2,
        // so there is no jump on entry.
        for (float* l : four)
            *l = *l * 0.9f + 1.0f;
        if (tightSpace != 0 && grounded)
            all(15.0f);
        // Rearmed on each locked call, so the first grounded calls after the lock ends take the
        // landing branch below and hold the lags at 30.
        landingTime = 1.0f;
        return;
    }
    if (grounded) {
        if (landingTime > 0.0f) {
            landingTime -= frameStep;
            all(30.0f);
        } else {
            // Same easing as under lock, but slower and settling at 20, since 20 * 0.95 + 1 = 20.
            for (float* l : four)
                *l = *l * 0.95f + 1.0f;
        }
        if (tightSpace != 0)
            all(30.0f);
        return;
    }
    // In the air only the eye's vertical lag is changed, and a speed of exactly zero leaves even
    // that one alone.
    const float v = PlayerCameraWords().verticalSpeed;
    float& eyeY = FollowLag[kLagEyeY];
    if (v > 0.0f) {
        eyeY = 40.0f;
    } else if (v < 0.0f) {
        const float a = -v;
        // The lag shrinks as the fall gets faster, so the eye keeps up. At 0.5 it is 15 + 0.1 * 50
        // = 20, at 0.4 it is 25, and above 0.6 it stays at 15.
        if (a > 0.6f)
            eyeY = 15.0f;
        else if (a >= 0.4f)
            eyeY = 15.0f + (0.2f - (a - 0.4f)) * 5.0f * 10.0f;
        else if (a >= 0.2f)
            eyeY = 25.0f + (0.2f - (a - 0.2f)) * 5.0f * 15.0f;
        else
            eyeY = 30.0f;
    }
}

// Angles ------------------------------------------------------------------------

int cCamera::UpdateAngles()
{
    if (TargetObject == nullptr)
        return 0;
    // While this action is held, the pitch bias and both current angles stay frozen; the caller
    // still gets the class index.
    if (TargetObject->IsAction(cObj::kModeNormal, kActionHeld))
        return pitchBiasClass - 1;
    static constexpr float kGoals[9] = {0.0f,          -1.0471976f,    Degrees(-10.0f), Degrees(20.0f), 0.0f,
                                        Degrees(10.0f), Degrees(15.0f), Degrees(25.0f),  0.0f};
    // Classes 1 to 8 pick a goal, for example 3 gives 20 degrees. Classes 2 to 7 leave the
    // vertical lags alone, while a class outside the range keeps the last goal and restores those
    // lags to 20 and 10.
    if (pitchBiasClass >= 1 && pitchBiasClass <= 8) {
        pitchBiasGoal = kGoals[pitchBiasClass];
        if (pitchBiasClass == 1)
            FollowLag[kLagEyeY] = FollowLag[kLagTargetY] = 16.0f;
        else if (pitchBiasClass == 8)
            FollowLag[kLagEyeY] = FollowLag[kLagTargetY] = 4.0f;
    } else {
        FollowLag[kLagEyeY] = 20.0f;
        FollowLag[kLagTargetY] = 10.0f;
    }
    // Each call covers a tenth of the way to the goal, independent of frameStep. extraPitchOffset
    // is added inside the running value, so a constant offset e settles at the goal plus 10 * e.
    pitchBiasSmoothed = 0.1f * pitchBiasGoal + 0.9f * pitchBiasSmoothed + extraPitchOffset;
    // The bias goes into the local goal and not into TargetPitch, which would otherwise drift
    // further on every call.
    const float goal = Clamp(TargetPitch + pitchBiasSmoothed, -kPitchLimitFree, kPitchLimitFree);
    CurPitch = ApproachAngle(CurPitch, goal, frameStep, kPi * 0.5f);
    CurYaw = ApproachAngle(CurYaw, TargetYaw, frameStep, kPi * 0.5f);
    return pitchBiasClass - 1;
}

// Up vector -----------------------------------------------------------------

// Inputs: the reference frame's up, the previous-up vector, the view.
// State: the up blend (40 frames whatever the frame step) after the gravity
// turned over. Output: NewUp.
void cCamera::UpdateUpVector()
{
    NewUp = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
    const D3DXVECTOR3 frameUp = UpOf(FrameMatrix);
    if (upBlendActive != 0) {
        // The shown up rolls one step a frame about the view axis.
        D3DXMATRIX turn;
        // The axis runs from target to eye, so the roll changes neither where the camera stands
        // nor where it looks.
        MatrixRotationAxis(&turn, Normalised(Xyz(view_.GetEye()) - Xyz(view_.GetTarget())), upBlendStep);
        NewUp = Point(TransformDirection(Xyz(view_.GetUp()), turn));
        view_.SetUp(NewUp);
        upBlendLeft -= 1.0f;
        // The count starts at 40 and is still 0 after the fortieth call, so the forty-first ends
        // the blend. It replaces the rolled up with the exact frame up, which drops accumulated
        // rounding and any frame movement since the start.
        if (upBlendLeft < 0.0f) {
            NewUp = Point(frameUp);
            view_.SetUp(NewUp);
            previousUp = NewUp;
            // Yaw is measured in the reference frame, which has turned over, so the old angles no
            // longer describe the view. Deriving both from the current eye and target keeps the
            // follow step from swinging round.
            TargetYaw = CurYaw = Bearing(ToFrame(view_.GetEye()) - ToFrame(view_.GetTarget()));
            CameraManager::MainCamera().Reset(kUpResetFrames, 1);
            upBlendActive = 0;
        }
        return;
    }
    const D3DXVECTOR3 p = Xyz(previousUp);
    const float lengths = Length(frameUp) * Length(p);
    // Rounding can push the cosine just past 1, where acos returns NaN, hence the clamp. A
    // zero-length vector counts as angle 0 and starts no blend.
    const float angle = lengths > 0.0f ? std::acos(Clamp(Dot(frameUp, p) / lengths, -1.0f, 1.0f)) : 0.0f;
    // Up to 120 degrees the new up is taken over at once; only a larger turn is spread over
    // several calls. While that runs, ApplyManualRotation ignores stick, mouse and camera keys.
    if (angle > kUpFlipAngle) {
        previousUp = view_.GetUp();
        upBlendActive = 1;
        upBlendLeft = kUpBlendFrames;
        // Turn the shown up about the view axis toward the new up.
        const D3DXVECTOR3 axis = Normalised(Xyz(view_.GetEye()) - Xyz(view_.GetTarget()));
        // The sign tells which way round the view axis leads from the shown up to the new one. A
        // full 180 degree turn gives steps of 180 / 40 = 4.5 degrees.
        const float side = Dot(Cross(Xyz(view_.GetUp()), frameUp), axis);
        upBlendStep = (side < 0.0f ? -angle : angle) / kUpBlendFrames;
        MatrixTurnToward(&upBlendMatrix, Xyz(view_.GetUp()), frameUp, axis, 1.0f, kPi);
        MatrixInverse(&upBlendMatrixInv, upBlendMatrix);
        NewUp = view_.GetUp();
        return;
    }
    NewUp = Point(frameUp);
    previousUp = Point(frameUp);
}

// Player input ----------------------------------------------------------------

namespace {

struct cCameraSpeeds {
    float padPitch, padYaw, mousePitch, mouseYaw;
};

// Pitch s x 1 degree + 0.5 degree and yaw s x 4 degrees + 1 degree per frame
// for option s; faster while the eye is pulled in.
cCameraSpeeds SpeedsOf(const cCamera& c)
{
    const auto pitch = [](float s) { return s * 0.017453292f + 0.008726646f; };
    const auto yaw = [](float s) { return s * 0.06981317f + 0.017453292f; };
    const float pad = gGameProgress.padCameraSpeed, keys = gGameProgress.keyCameraSpeed;
    cCameraSpeeds out{pitch(pad), yaw(pad), pitch(keys), yaw(keys)};
    // The ratio must be above zero because it is a divisor. A ratio of 0.5 doubles all four
    // speeds, and 0.1 would give 10 but is capped at 4.
    if (c.obstructed != 0 && c.obstructionRatio > 0.0f) {
        const float k = std::min(1.0f / c.obstructionRatio, kObstructedSpeedCap);
        out.padPitch *= k, out.padYaw *= k, out.mousePitch *= k, out.mouseYaw *= k;
    }
    return out;
}

} // namespace

// Inputs: the right stick (pad) or the mouse and the camera keys, the
// player's stick magnitudes (control words 6 and 7), the inversion options.
// Outputs: TargetPitch and TargetYaw within the pitch limits, the input flags.
void cCamera::ApplyManualRotation()
{
    if (TargetObject == nullptr)
        return;
    const cPlayerCameraWords& w = PlayerCameraWords();
    // With a lock target the pitch may rise to 20 degrees only, otherwise to 80.
    const float upper = lockTarget != nullptr ? kPitchLimitLocked : kPitchLimitFree;
    const cCameraSpeeds speed = SpeedsOf(*this);
    padPitchSpeed = speed.padPitch, padYawSpeed = speed.padYaw;
    mousePitchSpeed = speed.mousePitch, mouseYawSpeed = speed.mouseYaw;
    // During special movement wasRotated survives from call to call, so it remembers that the view
    // was turned at some point in that movement.
    if (w.specialMovement == 0)
        wasRotated = 0;
    const bool pad = PadActive();
    const float dz = pad ? kPadDeadZone : 0.0f;
    // The input layer has no keyboard-camera lock word yet: it reads as clear.
    if (!InputLocked() && upBlendActive == 0) {
        float pitch = 0.0f, yaw = 0.0f;
        if (pad) {
            // gPadCombined supplies the direction and the dead zone test, padBlock the magnitude.
            // A magnitude of 500 gives 500 * 0.001, half of padPitchSpeed.
            pitch = AxisStep(gPadCombined.rightY, dz,
                             std::fabs(BlockFloat(padBlock, 7)) * kStickScale * padPitchSpeed, inputOptions[kInvertPitch]);
            yaw = AxisStep(gPadCombined.rightX, dz, std::fabs(BlockFloat(padBlock, 6)) * kStickScale * padYawSpeed,
                           inputOptions[kInvertYaw]);
        } else {
            // No dead zone here: a movement of 10 gives a tenth of mousePitchSpeed, and no
            // movement gives 0.
            pitch = AxisStep(gMouseState.moveY, 0.0f, std::fabs(gMouseState.moveY) * kMouseScale * mousePitchSpeed,
                             inputOptions[kInvertPitch]);
            yaw = AxisStep(gMouseState.moveX, 0.0f, std::fabs(gMouseState.moveX) * kMouseScale * mouseYawSpeed,
                           inputOptions[kInvertYaw]);
            // Opposite keys held together cancel to 0. A single key adds the full speed on top of
            // the mouse step, with the inversion applied separately because AxisStep has only
            // handled the mouse part.
            const float keyPitch = static_cast<float>(KeyDown(kCameraKeys[1]) - KeyDown(kCameraKeys[0]));
            const float keyYaw = static_cast<float>(KeyDown(kCameraKeys[3]) - KeyDown(kCameraKeys[2]));
            pitch += (inputOptions[kInvertPitch] != 0 ? -keyPitch : keyPitch) * mousePitchSpeed;
            yaw += (inputOptions[kInvertYaw] != 0 ? -keyYaw : keyYaw) * mouseYawSpeed;
        }
        TargetPitch += pitch;
        TargetYaw += yaw;
        if (pitch != 0.0f || yaw != 0.0f)
            rotated = wasRotated = 1;
        if (yaw != 0.0f)
            yawInput = 1;
        if (pitch != 0.0f)
            pitchInput = 1;
        // Only used when the normal input gave nothing, so the two never add up. This pitch does
        // not raise rotated or pitchInput.
        if (lookAroundPitchRequest != 0 && pitch == 0.0f && yaw == 0.0f) {
            TargetPitch += pad ? AxisStep(gPadCombined.rightY, dz,
                                          std::fabs(BlockFloat(padBlock, 4)) * kStickScale * padPitchSpeed,
                                          inputOptions[kInvertPitch])
                               : AxisStep(gMouseState.moveY, 0.0f,
                                          std::fabs(gMouseState.moveY) * kMouseScale * mousePitchSpeed,
                                          inputOptions[kInvertPitch]);
        }
    }
    // Cleared even when input was locked or the up vector was blending, so a request lasts for one
    // call and is not carried over.
    lookAroundPitchRequest = 0;
    TargetPitch = std::min(TargetPitch, upper);

    for (std::int32_t c : w.climbing)
        if (c != 0)
            pitchLimitHold = 0;
    // Once the hold is released, the goal returns to 45 degrees by at most one degree a call; from
    // 80 that takes 35 calls. The smoothing below then softens the change further.
    if (pitchLimitHold == 0)
        pitchLimitGoal += Clamp(kPitchLimitRest - pitchLimitGoal, -kDegree, kDegree);
    pitchLimitSmoothed = 0.1f * pitchLimitGoal + 0.9f * pitchLimitSmoothed;
    // The smoothed limit is stored as a positive angle and bounds the pitch from below, so it is
    // negated here.
    TargetPitch = std::max(TargetPitch, -pitchLimitSmoothed);
    // Applied last, so the script's ceiling wins over both limits above.
    if (overrides.pitchCeilingOn != 0)
        TargetPitch = std::min(TargetPitch, overrides.pitchCeiling);

    // Outside the blend check above, so the button also works while the up vector is rolling. It
    // overwrites any yaw added in this call.
    if (!InputLocked() && (padBlock[1] & kButtonBit) != 0) {
        // TargetYaw is the bearing from target to eye, so the object's facing plus half a turn
        // puts the eye behind it.
        TargetYaw = WrapAngle(TargetObject->Angles().y + kPi);
        snapTime = kSnapFrames;
    }
}

void cCamera::ApplyManualPitchOffset()
{
    if (TargetObject == nullptr || InputLocked())
        return;
    const cCameraSpeeds speed = SpeedsOf(*this);
    const bool pad = PadActive();
    const int invert = inputOptions[kInvertLookPitch];
    // Accumulates in its own offset and leaves TargetPitch and the input flags alone. Unlike
    // ApplyManualRotation, it takes the magnitude from gPadCombined too.
    manualPitchOffset +=
        pad ? AxisStep(gPadCombined.rightY, kPadDeadZone,
                       std::fabs(gPadCombined.rightY) * kStickScale * speed.padPitch, invert)
            : AxisStep(gMouseState.moveY, 0.0f, std::fabs(gMouseState.moveY) * kMouseScale * speed.mousePitch, invert);
    // The range is lopsided: 80 degrees on the negative side, 60 on the positive.
    manualPitchOffset = Clamp(manualPitchOffset, kLookAroundLow, kLookAroundHigh);
}

// Only returns this call's yaw step in radians; nothing is stored and the camera keys are not
// read, so the caller has to apply it.
float cCamera::GetManualYawInput()
{
    if (TargetObject == nullptr || InputLocked())
        return 0.0f;
    const cCameraSpeeds speed = SpeedsOf(*this);
    const int invert = inputOptions[kInvertLookYaw];
    if (PadActive())
        return AxisStep(gPadCombined.rightX, kPadDeadZone,
                        std::fabs(gPadCombined.rightX) * kStickScale * speed.padYaw, invert);
    return AxisStep(gMouseState.moveX, 0.0f, std::fabs(gMouseState.moveX) * kMouseScale * speed.mouseYaw, invert);
}

// Measurements and small pose operations --------------------------------------

float cCamera::GetViewYaw() const
{
    // Looks from eye to target, which is half a turn away from the sense of TargetYaw and CurYaw.
    return Bearing(ToFrame(view_.GetTarget()) - ToFrame(view_.GetEye()));
}

cGameObj* cCamera::BindPlayer()
{
    // Assigned even when there is no player, which turns the methods guarded by TargetObject into
    // no-ops. The angles then keep their old values.
    TargetObject = gPlayer;
    if (TargetObject == nullptr)
        return nullptr;
    D3DXMATRIX m = PlayerCameraWords().gravityFrame;
    const D3DXVECTOR4& p = TargetObject->Position();
    m._41 = p.x, m._42 = p.y, m._43 = p.z;
    const D3DXMATRIX inverse = Inverse(m);
    const D3DXVECTOR3 d =
        TransformPoint(Xyz(view_.GetEye()), inverse) - TransformPoint(Xyz(view_.GetTarget()), inverse);
    // The minus makes an eye above its target a negative pitch: one unit up and one unit back
    // gives -45 degrees. Target and current angle are set together so that nothing is left to
    // ease.
    TargetPitch = CurPitch = -std::atan2(d.y, LengthXZ(d));
    TargetYaw = CurYaw = Bearing(d);
    TargetRoll = CurRoll = 0.0f;
    syncFlag = 1;
    return TargetObject;
}

void cCamera::KeepSyncFlag()
{
    if (syncFlag != 0 && TargetObject != nullptr)
        syncFlag = 1;
}

void cCamera::SyncAnglesInPlayerFrame()
{
    if (TargetObject == nullptr)
        return;
    // Measures in the object's root frame, where BindPlayer uses the gravity frame.
    const D3DXMATRIX inverse = Inverse(TargetObject->Root().world);
    const D3DXVECTOR3 d =
        TransformPoint(Xyz(view_.GetEye()), inverse) - TransformPoint(Xyz(view_.GetTarget()), inverse);
    TargetPitch = CurPitch = -std::atan2(d.y, LengthXZ(d));
    TargetYaw = CurYaw = Bearing(d);
    // Taking the shown up as the previous one abandons a running blend without a jump. The next
    // UpdateUpVector compares the frame with it and may start a new blend.
    NewUp = previousUp = view_.GetUp();
    view_.SetUp(NewUp);
    upBlendActive = 0;
}

float cCamera::GetYawFromPlayerTo(const D3DXVECTOR4& point, float* distanceOut) const
{
    // Without a target the distance is not written, so callers should initialise it; the returned
    // 0 is also a valid yaw.
    if (TargetObject == nullptr)
        return 0.0f;
    return GetLocalYawBetween(TargetObject->centre, point, distanceOut);
}

float cCamera::GetLocalYawBetween(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float* distanceOut) const
{
    if (TargetObject == nullptr)
        return 0.0f;
    const D3DXVECTOR3 d = ToFrame(b) - ToFrame(a);
    // Horizontal distance in the reference frame; the height difference is dropped.
    if (distanceOut != nullptr)
        *distanceOut = LengthXZ(d);
    return Bearing(d);
}

float cCamera::GetSideTurnStep(const D3DXVECTOR4& point, float outer, float inner, float step) const
{
    if (TargetObject == nullptr)
        return 0.0f;
    const D3DXVECTOR3 d = ToRotationFrame(*TargetObject, Xyz(point) - Centre(*TargetObject));
    const float e = WrapAngle(Bearing(d) - TargetObject->Angles().y);
    // Turns when the point is too far off the facing or too close to it, and rests in the band
    // between. With outer 2 and inner 0.5, an error of -2.5 gives -step, 0.3 gives +step and 1
    // gives 0.
    if (std::fabs(e) > outer || std::fabs(e) < inner)
        return e > 0.0f ? step : -step;
    return 0.0f;
}

float cCamera::ApproachYawBesidePoint(const D3DXVECTOR4& point, float offset, float rate, float maxStep) const
{
    if (TargetObject == nullptr)
        return 0.0f;
    const float b = Bearing(ToFrame(TargetObject->centre) - ToFrame(point));
    // The object faces the other side when its facing lies left of the bearing.
    const float side = WrapAngle(TargetObject->Angles().y - b);
    // With a bearing of 0 and an offset of 0.5, a facing of 1 aims for 0.5 and a facing of -1 for
    // -0.5. The result is returned; TargetYaw itself is not changed.
    return ApproachAngle(TargetYaw, WrapAngle(side < 0.0f ? b - offset : b + offset), rate, maxStep);
}

void cCamera::GetBehindPlayerView(D3DXVECTOR4* eyeOut, D3DXVECTOR4* targetOut, D3DXVECTOR4* upOut) const
{
    // All three outputs are filled here too, with the current view, so a caller can use them
    // without checking for a target.
    if (TargetObject == nullptr) {
        *eyeOut = view_.GetEye();
        *targetOut = view_.GetTarget();
        *upOut = view_.GetUp();
        return;
    }
    const cPlayerCameraWords& w = PlayerCameraWords();
    const D3DXMATRIX& rotation = TargetObject->RotationMatrix();
    D3DXMATRIX pending;
    MatrixRotationEuler(&pending, Xyz(w.pendingAngles), EULER_ZYX);
    // The pending turn is combined with the rotation, so the target already sits where the object
    // will face once that turn is applied.
    const D3DXVECTOR3 target =
        TransformDirection(Xyz(localEyeOffset), Multiply(pending, rotation)) + Xyz(TargetObject->Position());
    D3DXMATRIX behind;
    // Half a turn from the object's yaw, pitched by -8 degrees. Yaw and pitch are set up locally
    // and then carried into the object's rotation, so the view tilts with it.
    MatrixRotationEuler(&behind, D3DXVECTOR3(kBehindPitch, TargetObject->Angles().y + kPi, 0.0f), EULER_ZYX);
    const D3DXMATRIX r = Multiply(behind, rotation);
    *targetOut = Point(target);
    *eyeOut = Point(target + TransformDirection(D3DXVECTOR3(0.0f, 0.0f, defaultDistanceGoal), r));
    *upOut = Point(TransformDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f), r));
}

void cCamera::SetTargetAbovePlayer()
{
    if (TargetObject == nullptr)
        return;
    // The 1.2 units run along the reference frame's up and not world up, so the target stays
    // overhead when gravity is turned.
    NewTarget = Point(TransformPoint(D3DXVECTOR3(0.0f, 1.2f, 0.0f), FrameMatrix) + Centre(*TargetObject));
}

void cCamera::SetTargetFromPlayerOffset()
{
    if (TargetObject == nullptr)
        return;
    // The yaw comes first, so the offset turns about the frame's own up axis before the frame
    // tilts it.
    const D3DXMATRIX m = Multiply(YawMatrix(PlayerCameraWords().turnAngle), FrameMatrix);
    NewTarget = Point(TransformDirection(Xyz(localTargetOffset), m) + Centre(*TargetObject));
}

void cCamera::DefaultOrSpecialDistance()
{
    // The default distance and a distance lag of 10 are set every time; the special distance
    // replaces the former only while its time is above zero, and that time is not counted down
    // here.
    TargetDistance = DefaultDistance;
    FollowLag[kLagDistance] = 10.0f;
    if (specialDistanceTime > 0.0f)
        TargetDistance = specialDistance;
}

void cCamera::ResetDistance()
{
    if (TargetObject == nullptr)
        return;
    DefaultOrSpecialDistance();
    // Overrides the special distance as well. Up to 7 units away the result is (1 + 0.2 * 5) * 4 =
    // 8; at 9 it is 6.4, and from 12 on it stays at 4.
    if (specialNear != 0)
        TargetDistance = (1.0f + 0.2f * std::max(0.0f, 5.0f - std::max(0.0f, specialDistance2D - 7.0f))) * 4.0f;
}
