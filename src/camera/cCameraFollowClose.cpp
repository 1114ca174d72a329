// The close, overhead and prop-riding sub-modes: 5 close behind the
// shoulder over the ground under the player with the shown points pushed
// out of walls, 55 and 56 straight down from above, 64 behind the prop the
// player rides with its own floor and wall probes and lag schedule, 65
// along the player's local down direction. Without a ridden prop the prop
// rules of 64 do not apply.

#include "camera/CameraFollowMath.h"
#include "camera/PlayerCameraWords.h"
#include "camera/cCamera.h"
#include "hit/ColQueryThread.h"
#include "hw/app/GameFlags.h"
#include "hw/input/cInputMapper.h"
#include "obj/Player.h"
#include "obj/PlayerCore.h"

#include <cmath>

using namespace CameraVector;
using namespace CameraFollow;

namespace {

// Sub-mode 5.
constexpr int kInputBlockWord = 6;
constexpr std::uint32_t kInputBlockBits = 0x200000 | 0x4000000;
constexpr float kStickDeadZone = 300.0f;
constexpr float kYawIdleHold = 60.0f, kInputIdle = 2.0f;
// The yaw closes a fifteenth of its error per call, capped at 2 degrees: an error of 45 degrees
// gives 2, one of 15 gives 1.
constexpr float kSwingRate = 1.0f / 15.0f, kSwingStep = Degrees(2.0f);
constexpr float kIdlePitch = Degrees(-15.0f);
constexpr float kBiasLow = Degrees(-45.0f), kBiasHigh = Degrees(35.0f);
constexpr float kSlopeScale = 0.7f * 0.125f;
// Classes from kClassLockAbove upward index kClassGoals after subtracting 6, so the numbers must
// stay consecutive and in the table's order.
constexpr int kClassLevel = 0, kClassLockAbove = 6, kClassLockBelow = 7, kClassAir = 8;
constexpr float kClassGoals[] = {Degrees(10.0f), Degrees(-10.0f), Degrees(15.0f)}; // classes 6-8
constexpr D3DXVECTOR3 kNearTargetOffset{-1.3f, 2.45f, 0.3f};
// The same 2.45 as the height in kNearTargetOffset. PlaceTargetOverGround relies on the two being
// equal.
constexpr float kGroundReach = 2.45f, kGroundAbove = 1.0f, kGroundBelow = 20.0f;
constexpr float kPushRadius = 0.4f;
constexpr float kNearDistance = 3.9f;

// Sub-modes 55 and 56.
constexpr float kOverheadFrames = 15.0f, kOverheadPitch = Degrees(-80.0f), kOverheadDistance = 6.0f;

// Sub-mode 64: pitch goals and distances by the player's action step.
constexpr std::int32_t kStepLook = 3, kStepCoast = 9, kStepRise = 11, kStepFar = 19;
constexpr int kRoomOverlookBit = 279;
constexpr float kPropTargetHeight = 1.1f, kOverlookHeight = 2.0f;
constexpr float kHeightRise = 0.02f, kHeightFall = 0.09f;
constexpr float kLeanDelay = 120.0f, kLeanMax = 3.0f, kLeanStep = 0.05f;
constexpr float kBehind = -1.3f;
constexpr float kOverlookLag = 2.8f, kRiseLag = 2.5f, kRiseLagCap = 5.0f;

struct cPropPitchRule {
    float plain, rise, far, prop, overlook;
};
// In field order: plain, rise, far, prop, overlook.
constexpr cPropPitchRule kPropPitch{Degrees(-10.0f), Degrees(10.0f), Degrees(-20.0f), Degrees(-5.0f),
                                    Degrees(-30.0f)};
constexpr float kPropDistance = 3.0f, kPropDistanceFar = 8.0f, kPropDistanceOverlook = 13.0f;
constexpr float kPropFovy = Degrees(75.0f), kPropFovyProp = Degrees(90.0f);

// Sub-mode 65.
constexpr float kLookDownPitch = Degrees(-5.0f);
constexpr D3DXVECTOR3 kLookDownOffset{0.0f, 1.1f, -1.3f};
constexpr float kLookDownDistance = 4.0f, kLookDownFovy = Degrees(50.0f);

// Per-frame shrink of the four lags (eye x/z, eye y, target x/z, target
// y), none below the floor.
struct cLagShrink {
    float eyeXZ, eyeY, targetXZ, targetY, floor;
};
constexpr cLagShrink kPropShrink{0.01f, 0.5f, 0.5f, 2.0f, 2.0f};
constexpr cLagShrink kLookDownShrink{0.01f, 0.5f, 0.5f, 4.0f, 2.0f};

constexpr float kCatchUpLag = 2.0f;

bool InputBlocked() { return GameFlags::Test(kInputBlockWord, kInputBlockBits); }

// x moves by step toward goal and lands on it.
float MoveToward(float x, float goal, float step)
{
    // Clamping to the goal on either side prevents overshoot: 2.45 toward 2.5 by 0.1 gives 2.5. At
    // the goal it stays put.
    return x < goal ? std::min(goal, x + step) : std::max(goal, x - step);
}

D3DXMATRIX EulerMatrix(const D3DXVECTOR3& angles)
{
    D3DXMATRIX m;
    MatrixRotationEuler(&m, angles, EULER_ZYX);
    return m;
}

} // namespace

// Sub-mode 5 ---------------------------------------------------------------

// Inputs: the camera stick (control words 6 and 7), the player's yaw,
// grounding and special contact, the probes ahead, the lock point. State:
// the two idle times. Outputs: TargetYaw, TargetPitch, the pitch bias, the
// current angles.
void cCamera::UpdateAnglesNearView()
{
    // Cleared before the null check, so a call without a player leaves no old goal behind.
    pitchBiasGoal = 0.0f;
    if (TargetObject == nullptr)
        return;
    cGameObj& player = *TargetObject;
    const cPlayerCameraWords& w = PlayerCameraWords();
    const float stickX = std::fabs(BlockFloat(padBlock, 6)), stickY = std::fabs(BlockFloat(padBlock, 7));
    // With padMode zero the slightest stick deflection counts for the yaw hold.
    const float deadZone = gInputMapper.padMode != 0 ? kStickDeadZone : 0.0f;
    const bool blocked = InputBlocked();
    if (!blocked && stickX > deadZone)
        yawIdle = kYawIdleHold;
    yawIdle -= frameStep;
    if (yawIdle < 0.0f) {
        // The error to the yaw directly behind the player, wrapped so the turn takes the shorter
        // way. Errors within one degree are left alone, which stops small jitter.
        const float e = WrapAngle(player.Angles().y + kPi - TargetYaw);
        if (std::fabs(e) > kDegree)
            TargetYaw = WrapAngle(TargetYaw + Clamp(e * kSwingRate, -kSwingStep, kSwingStep));
    }
    if (!blocked) {
        if (stickY > kStickDeadZone)
            pitchIdle = kInputIdle;
        if (stickX > kStickDeadZone)
            yawIdle = kInputIdle;
    }
    pitchIdle -= frameStep;
    yawIdle -= frameStep;
    // Once the vertical stick has rested long enough the pitch returns toward -15 degrees.
    if (pitchIdle < 0.0f) {
        autoPitchGoal.x = kIdlePitch;
        PitchStep(kIdlePitch);
    }

    const D3DXMATRIX& inv = player.InverseRotationMatrix();
    // Heights here are taken in the player's own frame, so above and below follow the player's up
    // direction even when it is tilted.
    const float centreY = TransformDirection(Centre(player), inv).y;
    // A special contact counts as support, so the airborne class needs both to be absent.
    const bool air = PlayerIsGrounded() == 0 && w.specialContact == 0;
    int cls = air ? kClassAir : kClassLevel;
    if (!air && wallFree > 1.0f && aheadDepth1 < 11.0f) {
        const bool up = TransformDirection(Xyz(aheadPoint1), inv).y >= centreY;
        // A point ahead above the centre raises the pitch, one below lowers it, in proportion to
        // the depth. At depth 4 the factor is 0.35, giving 12.25 degrees up or -15.75 down.
        pitchBiasGoal += Clamp(kSlopeScale * aheadDepth1 * (up ? kBiasHigh : kBiasLow), kBiasLow, kBiasHigh);
    }
    if (lockActive != 0 && !air) {
        // Lock classes compare heights with the view's own offsets included: the eye offset is
        // added to the player's centre and the target offset to the lock point, both turned to the
        // current view bearing.
        const D3DXVECTOR3 v = TransformDirection(Xyz(view_.GetTarget()) - Xyz(view_.GetEye()), inv);
        const D3DXMATRIX M = Multiply(YawMatrix(Bearing(v)), FrameMatrix);
        const D3DXVECTOR3 L = TransformDirection(Xyz(localEyeOffset), M) + Centre(player);
        const D3DXVECTOR3 K = TransformDirection(Xyz(localTargetOffset), M) + Xyz(lockPoint);
        const float rise = TransformDirection(K, inv).y - TransformDirection(L, inv).y;
        // Between -1 and 1 the class stays level, so small height differences do not tilt the
        // camera.
        if (rise > 1.0f)
            cls = kClassLockAbove;
        else if (rise < -1.0f)
            cls = kClassLockBelow;
    }
    pitchBiasClass = cls;
    // Classes 6 to 8 replace the slope bias with a fixed goal and leave the vertical lags as they
    // were. The level class keeps the slope bias and sets both lags.
    if (cls >= kClassLockAbove) {
        pitchBiasGoal = kClassGoals[cls - kClassLockAbove];
    } else {
        FollowLag[kLagTargetY] = 5.0f;
        FollowLag[kLagEyeY] = 8.0f;
    }
    // A tenth of the goal enters per call: from 0 toward 10 degrees the bias goes 1, then 1.9.
    // This hides jumps when the class changes.
    pitchBiasSmoothed = 0.9f * pitchBiasSmoothed + 0.1f * pitchBiasGoal;
    // The sum is clamped, so stick pitch and bias together stay within -45 to 35 degrees.
    const float wanted = Clamp(TargetPitch + pitchBiasSmoothed, kBiasLow, kBiasHigh);
    CurPitch = ApproachAngle(CurPitch, wanted, 1.0f, kPi * 0.5f);
    CurYaw = ApproachAngle(CurYaw, TargetYaw, 1.0f, kPi * 0.5f);
}

// Inputs: the player's angles, centre and rotation, the ground under it.
// Output: NewTarget 2.45 above ground found within 2.45 under the centre,
// else the offset on the centre without its height.
void cCamera::PlaceTargetOverGround()
{
    if (TargetObject == nullptr)
        return;
    cGameObj& player = *TargetObject;
    const D3DXMATRIX M = Multiply(EulerMatrix(Xyz(player.Angles())), FrameMatrix);
    const D3DXVECTOR3 T = TransformDirection(kNearTargetOffset, M);
    // The offset without its height, for when no ground is close enough; the target then stays
    // level with the centre.
    const D3DXVECTOR3 flat = TransformDirection(D3DXVECTOR3(kNearTargetOffset.x, 0.0f, kNearTargetOffset.z), M);
    const D3DXMATRIX& rotation = player.RotationMatrix();
    const D3DXMATRIX& inv = player.InverseRotationMatrix();
    const D3DXVECTOR3 C = TransformDirection(Centre(player), inv);
    // The probe runs along the player's own vertical. Starting 1 above the centre lets it catch
    // ground that reaches slightly above the centre.
    const D3DXVECTOR4 from = Point(TransformDirection(C + D3DXVECTOR3(0.0f, kGroundAbove, 0.0f), rotation));
    const D3DXVECTOR4 to = Point(TransformDirection(C - D3DXVECTOR3(0.0f, kGroundBelow, 0.0f), rotation));
    if (TestSegment(from, to) != 0) {
        const D3DXVECTOR3 H = Xyz(colck.Result().GetPos());
        // Both results agree at the limit. Ground 1 below the centre puts the target 2.45 above
        // that ground; at 2.45 below, this height equals the centre's, where the other branch
        // takes over without a jump.
        if (C.y - TransformDirection(H, inv).y < kGroundReach) {
            NewTarget = Point(T + H, NewTarget.w);
            return;
        }
    }
    NewTarget = Point(flat + Centre(player), NewTarget.w);
}

void cCamera::FollowNearView()
{
    // Called before the null check because it also clears the pitch bias goal.
    UpdateAnglesNearView();
    if (TargetObject == nullptr)
        return;
    PlaceTargetOverGround();
    PlaceFollowEyeFromAngles(0);
    // These are copies of the points on screen, not the goals. Each is moved to its resolved
    // position only if a 0.4 sphere there touches something, and w is kept.
    D3DXVECTOR4 eye = view_.GetEye(), target = view_.GetTarget();
    for (D3DXVECTOR4* p : {&target, &eye}) {
        cColInfo info;
        if (ColQueryThreadSphereInfo(&info, *p, kPushRadius, 0, 0, nullptr) != 0)
            *p = Point(Xyz(info.GetResolvedPos()), p->w);
    }
    // Both points are written back together, so the view is rebuilt from a matching pair.
    view_.Set(eye, target, view_.GetUp());
    TargetDistance = kNearDistance;
    FollowLag[kLagEyeXZ] = FollowLag[kLagTargetXZ] = 10.0f;
    FollowLag[kLagUp] = 18.0f;
    ResolveObstruction(0);
    UpdateUpVector();
}

// Sub-modes 55 and 56 ------------------------------------------------------

void cCamera::FollowOverhead(int subMode)
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    // Step 0 marks the first call of the sub-mode; the countdown is loaded once and not restarted
    // on later calls.
    if (SubModeStep == 0) {
        handlerCountdown = kOverheadFrames;
        SubModeStep = 1;
    }
    // One unit along the root's own up axis, so the point follows the player's tilt.
    NewTarget = Point(TransformPoint(D3DXVECTOR3(0.0f, 1.0f, 0.0f), TargetObject->Root().world), NewTarget.w);
    // Only 55 turns the yaw, toward the horizontal heading of world down as seen in the camera
    // frame. 56 leaves the yaw goal alone.
    if (subMode == 55) {
        const D3DXVECTOR3 down = TransformPoint(D3DXVECTOR3(0.0f, -1.0f, 0.0f), FrameMatrixInv);
        TargetYaw = ApproachAngle(TargetYaw, std::atan2(down.x, down.z), 0.1f, Degrees(2.0f));
    }
    TargetPitch = kOverheadPitch;
    UpdateAngles();
    TargetDistance = kOverheadDistance;
    PlaceFollowEyeFromAngles(0);
    UpdateFollowLag();
    // Must follow UpdateFollowLag, or its values would replace these. The vertical lags take the
    // countdown's value and so fall with it from 15.
    FollowLag[kLagEyeY] = FollowLag[kLagTargetY] = handlerCountdown;
    ResolveObstruction(0);
    UpdateUpVector();
}

// Sub-modes 64 and 65 ------------------------------------------------------

namespace {

void ShrinkLags(float* lags, const cLagShrink& s)
{
    lags[cCamera::kLagEyeXZ] = std::max(s.floor, lags[cCamera::kLagEyeXZ] - s.eyeXZ);
    lags[cCamera::kLagEyeY] = std::max(s.floor, lags[cCamera::kLagEyeY] - s.eyeY);
    lags[cCamera::kLagTargetXZ] = std::max(s.floor, lags[cCamera::kLagTargetXZ] - s.targetXZ);
    lags[cCamera::kLagTargetY] = std::max(s.floor, lags[cCamera::kLagTargetY] - s.targetY);
}

// The rise schedule of action step 11: toward 2.5, and a lag above 5
// after a downward step becomes 5.
float RiseLag(float lag)
{
    // A lag of 10 steps to 9.9, still above 5, and so drops straight to 5; 4 becomes 3.9, and 2
    // rises to 2.1.
    const float next = MoveToward(lag, kRiseLag, 0.1f);
    return next < lag && next > kRiseLagCap ? kRiseLagCap : next;
}

} // namespace

void cCamera::FollowRideProp()
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    const cPlayerCameraWords& w = PlayerCameraWords();
    // The prop rules need both the object and its flag.
    const bool prop = w.riddenProp != nullptr && w.riddenPropFlag != 0;
    const bool overlook = GameFlags::TestBit(kRoomOverlookBit);
    const std::int32_t step = player.step;
    const D3DXVECTOR4& scale = player.Scale();
    // The first call sets short lags so the camera catches up quickly. The view state is reset
    // before its target height is filled in, and before yawOffset is read below.
    if (SubModeStep == 0) {
        for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY})
            FollowLag[lag] = kCatchUpLag;
        propView = cPropView();
        propView.targetHeight = kPropTargetHeight * (gPlayer != nullptr ? scale.y : 1.0f);
        SubModeStep = 1;
    }
    TargetYaw = ApproachAngle(TargetYaw, WrapAngle(player.Angles().y + kPi + propView.yawOffset), 0.15f,
                              Degrees(3.0f));

    // Later tests override earlier ones: overlook beats prop, and prop beats the action step.
    float pitch = kPropPitch.plain;
    if (step == kStepRise)
        pitch = kPropPitch.rise;
    if (step == kStepFar)
        pitch = kPropPitch.far;
    if (prop)
        pitch = kPropPitch.prop;
    if (overlook)
        pitch = kPropPitch.overlook;
    pitchSettling = 1;
    if (!PitchStep(pitch))
        pitchSettling = 0;
    pitchBiasGoal = 0.0f;
    pitchBiasClass = 0;
    // The vertical lags are saved around UpdateAngles, so whatever it does to them the gradual
    // schedule further down carries on from last frame's values.
    const float eyeY = FollowLag[kLagEyeY], targetY = FollowLag[kLagTargetY];
    UpdateAngles();
    FollowLag[kLagEyeY] = eyeY, FollowLag[kLagTargetY] = targetY;

    const float A = kPropTargetHeight * scale.y + (overlook ? kOverlookHeight * scale.y : 0.0f);
    // The height climbs 0.02 and falls 0.09 per call. At scale 1, entering overlook goes from 1.1
    // to 3.1 in about 100 calls, and leaving takes about 23.
    propView.targetHeight = propView.targetHeight < A ? std::min(A, propView.targetHeight + kHeightRise)
                                                      : std::max(A, propView.targetHeight - kHeightFall);
    const D3DXMATRIX turn = Multiply(YawMatrix(TargetYaw), FrameMatrix);
    D3DXVECTOR3 target = Centre(player) + TransformDirection(D3DXVECTOR3(scale.x * propView.side,
                                                                         propView.targetHeight, scale.z * kBehind),
                                                             turn);
    // With hp below 1 the lean waits out a delay of 120, then grows by 0.05 per call until 2.5 and
    // by a tenth of the remainder after that, approaching 3. Any hp resets both at once.
    if (player.hp >= 1) {
        propView.lean = 0.0f;
        propView.leanDelay = kLeanDelay;
    } else if (propView.leanDelay > 0.0f) {
        propView.leanDelay -= frameStep;
    } else {
        propView.lean += std::min(kLeanStep, (kLeanMax - propView.lean) * 0.1f);
    }
    const D3DXMATRIX& world = player.Root().world;
    target += TransformDirection(D3DXVECTOR3(0.0f, 0.0f, propView.lean), world);
    NewTarget = Point(target, NewTarget.w);

    // Set before the eye is placed, so that the placement can use this frame's distance.
    TargetDistance = overlook ? kPropDistanceOverlook : step == kStepFar ? kPropDistanceFar : kPropDistance;
    PlaceFollowEyeFromAngles(0);
    const D3DXVECTOR3 eye = Xyz(NewEye);
    // Needs the eye goal just placed. The probe starts 1 above it and slopes to 1 below and 10
    // ahead along the root's axes; a hit shortens the vertical eye lag further down.
    const bool wall = TestSegmentMasks(Point(eye + TransformDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f), world)),
                                       Point(eye + TransformDirection(D3DXVECTOR3(0.0f, -1.0f, 10.0f), world)), 0,
                                       0) != 0;
    TargetFovy = prop ? kPropFovyProp : kPropFovy;

    float* lag = FollowLag;
    if (overlook) {
        for (int l : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY})
            lag[l] = MoveToward(lag[l], kOverlookLag, 0.1f);
    } else {
        if (step == kStepLook) {
            lag[kLagEyeY] = 20.0f;
        } else if (step == kStepCoast) {
            // On a prop the horizontal eye lag shrinks ten times faster and may go down to 1
            // instead of 2.
            const float floor = prop ? 1.0f : 2.0f;
            lag[kLagEyeXZ] = std::max(floor, lag[kLagEyeXZ] - (prop ? 0.1f : 0.01f));
            lag[kLagTargetXZ] = std::max(floor, lag[kLagTargetXZ] - 0.5f);
        } else if (step == kStepRise) {
            lag[kLagEyeXZ] = RiseLag(lag[kLagEyeXZ]);
        } else if (step == kStepFar) {
            lag[kLagEyeXZ] = MoveToward(lag[kLagEyeXZ], kRiseLag, 0.1f);
        } else {
            ShrinkLags(lag, kPropShrink);
        }
        // Comes after the step rules, so a wall overrides even the lag of 20 set for kStepLook.
        // Overlook skips it.
        if (wall)
            lag[kLagEyeY] = 2.0f;
    }
    // Corrects the eye goal along the player's up direction once placement is finished; the wall
    // probe above used the uncorrected eye.
    KeepAboveFloor(&NewEye, TransformDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f), player.RotationMatrix()), 5.0f, 1.0f);
    overrides.eyeHeightClampOn = 1;
    overrides.eyeHeightClamp = 1.0f;
    D3DXMATRIX tilt;
    // A tilt of 1 rolls the up vector by 10 degrees. The roll is applied before the root's matrix,
    // so it turns about the player's own z axis.
    MatrixRotationEuler(&tilt, D3DXVECTOR3(0.0f, 0.0f, w.tilt * Degrees(10.0f)), EULER_ZYX);
    NewUp = Point(TransformDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f), Multiply(tilt, world)), NewUp.w);
}

void cCamera::FollowLookDown()
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    if (SubModeStep == 0) {
        for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY})
            FollowLag[lag] = kCatchUpLag;
        SubModeStep = 1;
    }
    // A far point along the player's own down direction. The yaw toward it depends on how the
    // player is tilted, and it is taken directly, without easing.
    const D3DXVECTOR3 below =
        TransformDirection(D3DXVECTOR3(0.0f, -5000.0f, 0.0f), player.RotationMatrix()) + Xyz(player.Position());
    TargetYaw = player.GetAngleToPos(Point(below));
    // Judged against the old goal, so it must come before the assignment below. From a goal of 0
    // the flag is 1 on this call and 0 on the next if nothing else moves the goal.
    pitchSettling = std::fabs(WrapAngle(kLookDownPitch - TargetPitch)) <= kDegree ? 0 : 1;
    TargetPitch = kLookDownPitch;
    pitchBiasGoal = 0.0f;
    pitchBiasClass = 0;
    // Kept across UpdateAngles as in FollowRideProp, so that ShrinkLags continues from the
    // sub-mode's own values.
    const float eyeY = FollowLag[kLagEyeY], targetY = FollowLag[kLagTargetY];
    UpdateAngles();
    FollowLag[kLagEyeY] = eyeY, FollowLag[kLagTargetY] = targetY;
    NewTarget = Point(Centre(player) + TransformDirection(kLookDownOffset, Multiply(YawMatrix(TargetYaw), FrameMatrix)),
                      NewTarget.w);
    TargetDistance = kLookDownDistance;
    PlaceFollowEyeFromAngles(0);
    TargetFovy = kLookDownFovy;
    // The lags start at 2, which is also the floor, so this changes them only if something has
    // raised them since.
    ShrinkLags(FollowLag, kLookDownShrink);
    ResolveObstruction(0);
    UpdateUpVector();
}
