// The steps the follow sub-mode handlers are built from: placing the eye
// from the angles, placing the target on the player (lock-on aware, raised
// in fights), drifting the yaw toward the facing, the pitch for a special
// enemy and the side-swing yaw rule.

#include "camera/CameraFollowMath.h"
#include "camera/PlayerCameraWords.h"
#include "camera/cCamera.h"
#include "obj/PlayerCore.h"

#include <cmath>

using namespace CameraVector;
using namespace CameraFollow;

namespace {

// Builds the wanted follow pose in steps that the sub-mode handlers combine. The target steps read
// the player's pose, the lock state and the height override and write NewTarget. The eye step
// hangs NewEye off NewTarget along the Cur angles, so the target has to be placed first. The yaw
// and pitch steps turn TargetYaw and TargetPitch rather than the Cur angles the eye is placed
// from. Without a TargetObject the target, yaw and pitch goals stay as they were.
constexpr float kLeanToLock = 0.3f;
constexpr float kLeanLimitSq = 6.25f; // 2.5 units
constexpr float kLeanLimit = 2.5f;
constexpr float kTargetStepSq = 1.0f;
constexpr float kPitchShrink = 0.71619725f;  // 1 / 80 degrees
constexpr float kSteepPitch = -0.7853982f;    // -45 degrees
constexpr float kSteepScale = -1.6370223f;    // 1 / 35 degrees, negated
constexpr float kSteepShift = 1.5f;
constexpr float kStickMoving = 90000.0f;
constexpr float kDriftNear = 0.17453292f, kDriftFar = 2.6179938f; // 10 and 150 degrees
constexpr float kDriftScale = 1.1459156f;                          // 1 / 50 degrees
constexpr float kAirPitch = -0.13962634f;

} // namespace

void cCamera::PlaceFollowEyeFromAngles(int useTargetDistance)
{
    D3DXMATRIX r;
    MatrixRotationEuler(&r, D3DXVECTOR3(CurPitch, CurYaw, CurRoll), EULER_ZYX);
    const float d = useTargetDistance != 0 ? TargetDistance : Distance;
    NewEye = Point(Xyz(NewTarget) + TransformDirection(D3DXVECTOR3(0.0f, 0.0f, d), Multiply(r, FrameMatrix)),
                   NewEye.w);
}

namespace {

// The player's frame for the follow target: its Euler angles on the
// reference frame.
D3DXMATRIX PlayerTargetFrame(cGameObj& player, const D3DXMATRIX& frame)
{
    D3DXMATRIX m;
    MatrixRotationEuler(&m, Xyz(player.Angles()), EULER_ZYX);
    return Multiply(m, frame);
}

enum class eLiftDecay { kLimited, kProportional };

// The height lift toward the goal of the height parameters, or its decay.
void MoveHeightLift(cCamera::cOverrides& o, eLiftDecay decay, float defaultDistanceGoal)
{
    if (o.heightOn != 0) {
        const float e = o.heightGoal - o.heightLift;
        // Far from the goal heightStep caps the move; close to it the move is the share heightRate
        // of what is left, so the lift eases in.
        const float step = std::min(o.heightStep, std::fabs(e) * o.heightRate);
        o.heightLift += e > 0.0f ? step : -step;
        return;
    }
    if (decay == eLiftDecay::kProportional) {
        o.heightLift *= 0.95f;
        return;
    }
    // The decay takes a tenth of the lift, capped by the distance goal: with a goal of 5 the cap
    // is 0.05, so a lift of 1 drops to 0.95. The floor of 0.1 keeps the cap at 0.005 or more, so
    // the lift still fades at short distances.
    const float limit = 0.05f * std::max(0.1f, 0.2f * defaultDistanceGoal);
    o.heightLift -= Clamp(o.heightLift * 0.1f, -limit, limit);
}

// The pitch's shaping of the offset: looking up shrinks it toward the
// player and raises it; looking steeply down shifts it forward.
void ShapeForPitch(D3DXVECTOR3* v, float pitch, bool shift)
{
    if (pitch > 0.0f) {
        // At 40 degrees k is 0.5, which halves x and z and adds 1 to y; at 80 degrees only the
        // height is left.
        const float k = pitch * kPitchShrink;
        v->x *= 1.0f - k;
        v->z *= 1.0f - k;
        v->y += 2.0f * k;
    }
    // The shift starts at -45 degrees and is full at -80: at -62.5 the clamp gives 0.5 and z gains
    // 0.75.
    if (shift && pitch < kSteepPitch)
        v->z += kSteepShift * Clamp((pitch - kSteepPitch) * kSteepScale, 0.0f, 1.0f);
}

} // namespace

void cCamera::PlaceFollowTarget()
{
    if (TargetObject == nullptr)
        return;
    if (lockActive != 0) {
        const D3DXVECTOR3 P = Xyz(SubTargetPos(*TargetObject));
        D3DXVECTOR3 T = P;
        // A lock point 5 units away pulls the target 1.5 toward it; one 10 away would pull it 3
        // and is cut to 2.5. While lockSide is set the target stays on the player.
        if (lockSide == 0) {
            T = P * (1.0f - kLeanToLock) + Xyz(lockPoint) * kLeanToLock;
            if (Dot(T - P, T - P) > kLeanLimitSq)
                T = P + Normalised(T - P) * kLeanLimit;
        }
        // At most 1 unit from the target on view, so a new lock or a change of lockSide slides the
        // view instead of jumping.
        const D3DXVECTOR3 V = Xyz(view_.GetTarget());
        if (Dot(T - V, T - V) > kTargetStepSq)
            T = V + Normalised(T - V);
        NewTarget = Point(T, NewTarget.w);
        return;
    }
    D3DXVECTOR3 v = Xyz(localEyeOffset);
    MoveHeightLift(overrides, eLiftDecay::kLimited, defaultDistanceGoal);
    v.y += overrides.heightLift;
    ShapeForPitch(&v, CurPitch, tightSpace != 0);
    NewTarget = Point(TransformDirection(v, PlayerTargetFrame(*TargetObject, FrameMatrix)) + Centre(*TargetObject),
                      NewTarget.w);
}

namespace {

// The raise of the two fight variants (0 for other enemies).
float FightRaise(const cCamera& c, bool far)
{
    // Full strength 5 up to 7 units from the enemy, fading to 0 at 12. At 9 units e is 3, so the
    // far variant with specialNear set raises by 0.8.
    const float e = std::max(0.0f, 5.0f - std::max(0.0f, c.specialDistance2D - 7.0f));
    if (far) {
        if (!(c.Distance > 2.5f))
            return 0.0f;
        return (c.specialNear != 0 ? 0.1f * e : 0.0f) + 0.5f;
    }
    if (!IsEm0070Family(KindOf(c.specialEnemy)))
        return 0.0f;
    const float g = c.specialEnemy->Scale().y > 1.5f ? 1.0f : 0.5f;
    return (c.specialNear != 0 ? 0.2f * e * g : 0.0f) + 0.5f;
}

} // namespace

// The follow target of the two fight variants, raised by FightRaise.
void cCamera::PlaceFollowTargetRaised(bool far)
{
    // With no special enemy the plain rule applies, lock-on included. Past this point the lock is
    // ignored, and FightRaise may read the enemy's scale.
    if (specialEnemy == nullptr) {
        PlaceFollowTarget();
        return;
    }
    if (TargetObject == nullptr)
        return;
    D3DXVECTOR3 v = Xyz(localEyeOffset);
    MoveHeightLift(overrides, eLiftDecay::kProportional, defaultDistanceGoal);
    v.y += overrides.heightLift;
    if (PlayerIsGrounded() != 0)
        v.y += FightRaise(*this, far);
    ShapeForPitch(&v, CurPitch, true);
    NewTarget = Point(TransformDirection(v, PlayerTargetFrame(*TargetObject, FrameMatrix)) + Centre(*TargetObject),
                      NewTarget.w);
}

void cCamera::PlaceFollowTargetEnemyRaise() { PlaceFollowTargetRaised(false); }

void cCamera::PlaceFollowTargetFarRaise() { PlaceFollowTargetRaised(true); }

void cCamera::DriftYawToFacing()
{
    if (TargetObject == nullptr)
        return;
    const cPlayerCameraWords& w = PlayerCameraWords();
    if (w.stickLengthSq < kStickMoving || rotated != 0)
        return;
    // The turn per call is the angle 0.075 units span at this distance, about 0.86 degrees at 5
    // units, so a close camera turns faster.
    const float a = Distance > 0.0f ? std::atan2(0.075f, Distance) : Degrees(2.0f);
    const std::int32_t* m = w.movementState;
    // The order counts: m[3] holds the factor at 2 even when m[1] or m[2] is set too.
    const float k = m[3] != 0 ? 2.0f : (m[1] != 0 || m[2] != 0) ? 3.0f : m[0] != 0 ? 2.0f : 1.0f;
    const float h = a * k;
    const float f = WrapAngle(TargetObject->Angles().y - GetViewYaw());
    // Below 10 degrees the yaw rests, and from 150 on the player faces nearly against the view and
    // it is left alone. Between them the turn grows with the gap and reaches h at 50 degrees.
    if (std::fabs(f) > kDriftNear && std::fabs(f) < kDriftFar)
        TargetYaw = WrapAngle(TargetYaw + Clamp(h * kDriftScale * f, -h, h));
}

void cCamera::PitchForSpecialEnemy()
{
    if (specialEnemy == nullptr) {
        UpdateAutoPitch();
        return;
    }
    pitchBiasClass = 0;
    pitchBiasGoal = 0.0f;
    if (TargetObject == nullptr || TargetObject->IsAction(cObj::kModeNormal, kActionHeld))
        return;
    if (rotated != 0)
        pitchSettling = 0;
    // Once pitchSettling is 0 the pitch stays put until something sets it again, as
    // PitchTowardLockPoint does.
    if (PlayerCameraWords().noAutoPitch != 0 || pitchSettling == 0)
        return;
    const bool grounded = PlayerIsGrounded() != 0;
    const std::uint32_t kind = specialEnemy->objId;
    float g = kAirPitch;
    if (IsEm0070Family(kind))
        g = grounded ? (specialEnemy->Scale().y > 1.5f ? Degrees(20.0f) : Degrees(15.0f)) : kAirPitch;
    else if (kind == 0x20090)
        g = grounded ? Degrees(10.0f) : kAirPitch;
    else if (kind == kKindGm0180)
        g = Degrees(5.0f);
    // Added to the goal chosen above, whereas UpdateAutoPitch puts the override in place of its
    // goal.
    if (overrides.pitchOn != 0)
        g += overrides.pitch;
    autoPitchGoal.x = g;
    if (!PitchStep(g))
        pitchSettling = 0;
}

void cCamera::SideSwingYaw(float swing, float rate, float maxStep)
{
    if (TargetObject == nullptr)
        return;
    const float yaw = TargetObject->Angles().y;
    // The sign of e tells which side of the facing the yaw is on, and the goal is taken on that
    // side. With a facing of 0, a swing of 60 and TargetYaw at -90 degrees, e is 90 and the goal
    // is -60.
    const float e = WrapAngle(TargetYaw - WrapAngle(yaw + kPi));
    TargetYaw = ApproachAngle(TargetYaw, e > 0.0f ? yaw - swing : yaw + swing, rate, maxStep);
}
