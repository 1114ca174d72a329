// The follow camera against the collision meshes: the obstruction solver,
// the surroundings probes, the automatic pitch, the lock-on yaw and pitch,
// and the fit distances of framing sub-modes.

#include "camera/CameraFollowMath.h"
#include "camera/PlayerCameraWords.h"
#include "camera/cCamera.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwLookMatrix.h"
#include "obj/PlayerCore.h"
#include "state/GameProgress.h"

#include <cmath>

using namespace CameraVector;
using namespace CameraFollow;

namespace {

// Fits the follow camera to the collision meshes and chooses its automatic angles.
// ResolveObstruction corrects a pose already placed in NewTarget and NewEye: first the target,
// then the yaw, then the eye. ProbeSurroundings measures the ground and free space around the
// player, and UpdateAutoPitch turns those results into TargetPitch, so it relies on the probes
// being up to date. The lock-on steps steer TargetYaw and TargetPitch from the lock point and
// remember in lockSide whether a wall forced the side. The steps share the probes_ slots, so each
// one clears them before adding its own rays.
constexpr std::uint32_t kSuppressYaw = 0x2; // flags bit 1
constexpr float kNudgeLimit = 0.05235988f;  // 3 degrees
constexpr float kWallUpLimit = 0.7f;
constexpr float kNudgeStart = 0.17453292f; // 10 degrees
constexpr float kNudgeScale = 1.9098593f;  // 6 / pi
constexpr float kSideAngle = 0.2617994f;   // 15 degrees
constexpr float kTargetMargin = 0.3f;
constexpr float kEyeMargin = 0.1f;
constexpr float kMinRatio = 0.1f;
constexpr float kHeadHeight = 1.3f;
constexpr float kProbeDrop = -15.0f;
constexpr float kTightDepth = 3.0f;
constexpr float kTightFree = 1.0f;
constexpr float kLedgeLimit = 1.4835298f; // 85 degrees
constexpr std::uint32_t kKindLowCeiling = 0x60023;
constexpr float kAutoPitch = -0.13962634f; // -8 degrees
constexpr float kSpecialPitch = 0.08726646f;
constexpr int kRoomShallowClimb = 0x104;
constexpr float kClimbFrames = 2.0f;

// A surface counts as a wall when its normal is more than about 45.6 degrees off the up axis, in
// either direction; floors, ceilings and gentle slopes do not nudge the yaw.
bool IsWall(const D3DXVECTOR3& normal, const D3DXVECTOR3& up) { return std::fabs(Dot(normal, up)) < kWallUpLimit; }

// The nudge factor of a wall normal seen in the look pose's space K: 0 for a
// wall straight behind the eye facing the target, 1 from 40 degrees away.
float NudgeFactor(const D3DXVECTOR3& normal, const D3DXMATRIX& K, float* bearing)
{
    const D3DXVECTOR3 m = TransformDirection(normal, K);
    *bearing = std::atan2(m.x, m.z);
    // A bearing of 155 degrees is 25 short of straight back; less the 10 degree dead zone that
    // leaves 15 of 30, a factor of 0.5.
    return Clamp((kPi - std::fabs(*bearing) - kNudgeStart) * kNudgeScale, 0.0f, 1.0f);
}

// The eye direction of the look pose J turned by yaw and pitch.
D3DXVECTOR3 Turned(const D3DXMATRIX& J, float yaw, float pitch)
{
    // A unit vector in the pose's own axes, whose z runs from the target to the eye, so zero
    // angles give the eye's direction itself.
    const D3DXVECTOR3 local(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    return TransformDirection(local, J);
}

D3DXVECTOR4 Along(const D3DXVECTOR4& from, const D3DXVECTOR3& direction, float length)
{
    return Point(Xyz(from) + direction * length);
}

} // namespace

// ResolveObstruction -------------------------------------------------------

void cCamera::ObstructionSideChecks(const D3DXMATRIX& J, const D3DXMATRIX& K, float n)
{
    const float d = Length(Xyz(NewEye) - Xyz(NewTarget));
    // Dividing by the cosine makes the slanted rays end level with the eye: 4 units become about
    // 4.14.
    const float length = d / std::cos(kSideAngle);
    probes_.Clear();
    probes_.Add(0, NewTarget, Along(NewTarget, Turned(J, kSideAngle, 0.0f), length), CameraCollisionMask, 2);
    probes_.Add(1, NewTarget, Along(NewTarget, Turned(J, -kSideAngle, 0.0f), length), CameraCollisionMask, 2);
    RunProbes();
    const D3DXVECTOR3 up = TransformDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f), TargetObject->RotationMatrix());
    for (int i = 0; i < 2; ++i) {
        if (!probes_.Hit(i))
            continue;
        const D3DXVECTOR3 m = Xyz(probes_.Normal(i));
        if (!IsWall(m, up))
            continue;
        // The side walls turn the yaw by the nudge times the limit again.
        float a;
        const float v = NudgeFactor(m, K, &a) * n * n;
        // Each side turns the yaw away from its own wall, so equal walls on both sides cancel out.
        TargetYaw += i == 0 ? -v : v;
    }
}

void cCamera::ObstructionFan(const D3DXMATRIX& J, const D3DXVECTOR4& raised)
{
    // f is the eye distance still allowed. It shrinks with each accepted hit, so the nearest one
    // wins and the second pass fans out from the shortened distance.
    float f = Length(Xyz(NewEye) - Xyz(NewTarget));
    const D3DXVECTOR3 eyeDirection = Normalised(Xyz(NewEye) - Xyz(NewTarget));
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass looks 0.4 units to the left and right of the eye, the second 0.2 above
        // and below, which keeps walls off the edges of the view as well as its centre.
        const float angle = std::atan2(pass == 0 ? 0.4f : 0.2f, f);
        const float length = f / std::cos(angle);
        D3DXVECTOR3 directions[2];
        for (int k = 0; k < 2; ++k) {
            const float sign = k == 0 ? 1.0f : -1.0f;
            directions[k] = pass == 0 ? Turned(J, sign * angle, 0.0f) : Turned(J, 0.0f, sign * angle);
            probes_.Add(2 * k, raised, Along(raised, directions[k], length), CameraCollisionMask, 2);
            probes_.Add(2 * k + 1, NewTarget, Along(NewTarget, directions[k], length), CameraCollisionMask, 2);
        }
        RunProbes();
        for (int k = 0; k < 2; ++k) {
            // Both the raised and the plain ray must be blocked; an obstacle that only one of them
            // meets does not pull the eye in.
            if (!probes_.Hit(2 * k) || !probes_.Hit(2 * k + 1))
                continue;
            // The hit is projected on the eye's line, so the eye only slides along it and the view
            // direction is kept.
            const float z = Dot(Xyz(probes_.Point(2 * k + 1)) - Xyz(NewTarget), eyeDirection);
            if (z >= f)
                continue;
            f = std::max(z, 0.0f);
            NewEye = Point(Xyz(NewTarget) + eyeDirection * f, NewEye.w);
            obstructed = 1;
        }
        probes_.Clear();
    }
}

// Inputs: the new pose, the player's centre and up, the collision meshes.
// Outputs: NewTarget kept in front of anything between the head and it,
// NewEye pulled in front of walls, TargetYaw nudged away from them, the
// obstructed flag and ratio; 1 when the eye cannot see the head.
int cCamera::ResolveObstruction(int flags)
{
    obstructed = 0;
    obstructionRatio = 1.0f;
    if (TargetObject == nullptr || skipObstruction != 0)
        return 0;
    const cPlayerCameraWords& w = PlayerCameraWords();
    // Measured before the target or the eye is moved, because obstructionRatio compares the final
    // distance with the one asked for.
    const float d0 = Length(Xyz(NewEye) - Xyz(NewTarget));
    // The nudge is the angle 0.1 units span at this distance, about 1.15 degrees at 5 units; 3
    // degrees stands in when there is no distance.
    float n = Distance > 0.0f ? std::atan2(0.1f, Distance) : kNudgeLimit;
    // A zero nudge leaves the yaw alone, while the target and the eye are still corrected below.
    if (w.specialMovement != 0 || rotated != 0 || TargetPitch > 0.0f || (flags & kSuppressYaw) != 0)
        n = 0.0f;
    const D3DXMATRIX& rotation = TargetObject->RotationMatrix();
    const D3DXVECTOR3 playerUp = TransformDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f), rotation);
    const D3DXVECTOR4 head =
        Point(Centre(*TargetObject) + TransformDirection(D3DXVECTOR3(0.0f, kHeadHeight, 0.0f), rotation));

    // The target stays 0.3 in front of anything between the head and it.
    const D3DXVECTOR3 c = Xyz(NewTarget) - Xyz(head);
    if (Dot(c, c) > 0.0f) {
        const D3DXVECTOR3 margin = Normalised(c) * kTargetMargin;
        // The segment runs 0.3 past the target and the margin is taken off again, so a free target
        // does not move. With the target 1.0 from the head and a wall at 1.1, the target ends at
        // 0.8.
        const D3DXVECTOR4 end = Point(Xyz(NewTarget) + margin);
        const D3DXVECTOR3 reached = TestSegment(head, end) != 0 ? Xyz(colck.Result().GetPos()) : Xyz(end);
        NewTarget = Point(reached - margin, NewTarget.w);
    }

    // Built from the corrected target and the uncorrected eye; the side rays and the fan both keep
    // using this pose after the eye has moved.
    D3DXMATRIX J;
    BuildLookAtMatrix(&J, NewTarget, NewEye, NewUp);
    const D3DXMATRIX K = Inverse(J);
    bool sideChecks = true;
    const D3DXVECTOR3 back = Normalised(Xyz(NewEye) - Xyz(NewTarget));
    // The ray reaches 2 units beyond the eye, so a wall close behind sets obstructed and turns the
    // yaw before the eye touches it.
    if (TestSegment(NewTarget, Point(Xyz(NewEye) + back * 2.0f)) != 0) {
        obstructed = 1;
        const D3DXVECTOR3 m = Xyz(colck.Result().GetNormal());
        if (IsWall(m, playerUp)) {
            float a;
            const float v = NudgeFactor(m, K, &a) * n;
            if (a > 0.0f) {
                TargetYaw += v;
                sideChecks = false;
            } else {
                TargetYaw -= v;
            }
        }
    }
    if (sideChecks)
        ObstructionSideChecks(J, K, n);

    // The eye in front of a wall that both the raised and the plain ray meet.
    const D3DXVECTOR3 local = ToRotationFrame(*TargetObject, Xyz(NewTarget) - Centre(*TargetObject));
    // The raised start is up to 0.7 above the target but not above 2.0 over the player's centre: a
    // target at 1.5 gives 0.5. With a ceiling inside those 2 units it drops to 0, or the ray could
    // start beyond the ceiling.
    float h = Clamp(2.0f - local.y, 0.0f, 0.7f);
    if (TestSegment(TargetObject->centre, Point(Centre(*TargetObject) + playerUp * 2.0f)) != 0)
        h = 0.0f;
    const D3DXVECTOR4 raised = Point(Xyz(NewTarget) + playerUp * h);
    const D3DXVECTOR3 toTarget = Normalised(Xyz(NewTarget) - Xyz(NewEye));
    // The ray ends 0.1 behind the eye and the eye is set 0.1 in front of the hit, so it keeps that
    // gap to the wall.
    const D3DXVECTOR4 beyond = Point(Xyz(NewEye) - toTarget * kEyeMargin);
    probes_.Clear();
    probes_.Add(0, raised, beyond, CameraCollisionMask, 2);
    probes_.Add(1, NewTarget, beyond, CameraCollisionMask, 2);
    RunProbes();
    if (probes_.Hit(0) && probes_.Hit(1)) {
        NewEye = Point(Xyz(probes_.Point(1)) + toTarget * kEyeMargin, NewEye.w);
        obstructed = 1;
    }
    probes_.Clear();
    ObstructionFan(J, raised);

    // Tested last, since the sight line has to start from the final eye.
    const int result = TestSegment(NewEye, head) != 0 ? 1 : 0;
    if (obstructed != 0) {
        // From 4 units down to 1 the ratio is 0.25; down to 0.2 it would be 0.05 and is held at
        // 0.1.
        const float now = Length(Xyz(NewEye) - Xyz(NewTarget));
        // An eye that started on the target counts as unobstructed distance.
        obstructionRatio = d0 > 0.0f ? std::max(now / d0, kMinRatio) : 1.0f;
        // With Distance at 4 this needs an eye closer than 1 unit that cannot see the head; the
        // lags are then cleared.
        if (Distance > 3.0f && result != 0 && now / Distance < 0.25f)
            for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagUp, kLagDistance})
                FollowLag[lag] = 0.0f;
    }
    return result;
}

// ProbeSurroundings -----------------------------------------------------------

// Inputs: the player's centre, yaw and rotation, the view direction.
// Outputs: the ground depths under and ahead of the player, the free
// distance ahead, the step height, the tight-space and second flags.
void cCamera::ProbeSurroundings()
{
    if (TargetObject == nullptr)
        return;
    const D3DXVECTOR3 C = Centre(*TargetObject);
    const D3DXMATRIX& rotation = TargetObject->RotationMatrix();
    // The player's own yaw on top of its rotation frame, so z in the probes is ahead of the player
    // and y is along its up axis.
    const D3DXMATRIX A = Multiply(YawMatrix(TargetObject->Angles().y), rotation);
    const auto at = [&](const D3DXMATRIX& m, float y, float z) {
        return Point(C + TransformDirection(D3DXVECTOR3(0.0f, y, z), m));
    };
    probes_.Clear();
    probes_.Add(0, at(A, 1.0f, 0.0f), at(A, kProbeDrop, 0.0f), CameraCollisionMask, 0);
    probes_.Add(1, at(A, 1.0f, 1.0f), at(A, kProbeDrop, 1.0f), CameraCollisionMask, 0);
    probes_.Add(2, at(A, 1.0f, 6.0f), at(A, kProbeDrop, 6.0f), CameraCollisionMask, 0);
    probes_.Add(3, at(A, 1.0f, 0.0f), at(A, 1.0f, 7.0f), CameraCollisionMask, 0);
    RunProbes();
    groundPoint = probes_.Point(0);
    aheadPoint1 = probes_.Point(1);
    aheadPoint6 = probes_.Point(2);
    wallPoint = probes_.Point(3);
    // Measured from the centre, while the depths ahead start 1 unit higher and take that unit off:
    // a hit 4 below the start is a depth of 3. A miss gives the full reach, 15 down or 7 forward.
    groundDepth = probes_.Hit(0) ? Length(Xyz(groundPoint) - C) : 15.0f;
    aheadDepth1 = probes_.Hit(1) ? Length(Xyz(aheadPoint1) - Xyz(probes_.Start(1))) - 1.0f : 15.0f;
    aheadDepth6 = probes_.Hit(2) ? Length(Xyz(aheadPoint6) - Xyz(probes_.Start(2))) - 1.0f : 15.0f;
    wallFree = probes_.Hit(3) ? Length(Xyz(wallPoint) - Xyz(probes_.Start(3))) : 7.0f;

    const float viewBearing =
        Bearing(ToRotationFrame(*TargetObject, Xyz(view_.GetTarget()) - Xyz(view_.GetEye())));
    const D3DXMATRIX B = Multiply(YawMatrix(viewBearing), rotation);
    // The inverse of B, made by undoing the two turns in reverse order; it gives the hit's height
    // over the player's centre.
    const D3DXMATRIX Binv = Multiply(TargetObject->InverseRotationMatrix(), YawMatrix(-viewBearing));
    probes_.Clear();
    probes_.Add(0, at(B, 1.0f, 1.0f), at(B, kProbeDrop, 1.0f), CameraCollisionMask, 2);
    probes_.Add(1, at(B, 1.0f, 1.0f), at(B, kProbeDrop, 1.0f), CameraCollisionMask, 0);
    RunProbes();
    const float first = TransformDirection(Xyz(probes_.Point(0)) - C, Binv).y;
    const float second = TransformDirection(Xyz(probes_.Point(1)) - C, Binv).y;
    // The first probe decides unless it lies below the centre and the second is higher: -0.4 and
    // 0.2 give 0.2, but 0.3 and 0.5 stay at 0.3.
    stepHeight = first < 0.0f && first < second ? second : first;
    probes_.Clear();

    // A request runs the test even while ledgeTestDisable is set.
    const bool due = ledgeTestRequest != 0 || (ledgeTestDisable == 0 && ledgeTest != 0);
    if (!due) {
        tightSpace = secondSituation = 0;
        return;
    }
    tightSpace = 0;
    const bool grounded = PlayerIsGrounded() != 0;
    // In the air secondSituation keeps its earlier value, unless the checks at the end clear it.
    if (grounded) {
        secondSituation = 0;
        // tightSpace is raised at a drop: more than 1 unit free ahead, and the ground one unit
        // ahead more than 3 below the centre.
        if (wallFree > kTightFree && aheadDepth1 > kTightDepth) {
            tightSpace = 1;
            pitchLimitHold = 1;
            pitchLimitGoal = kLedgeLimit;
        }
    }
    // A slanted segment over the head, from 1 up and 1 ahead to 4 up and 1 behind. A hit cancels
    // both flags, as does a special enemy.
    const D3DXMATRIX& root = TargetObject->Root().world;
    const bool lowCeiling = TestSegment(Point(TransformPoint(D3DXVECTOR3(0.0f, 1.0f, 1.0f), root)),
                                        Point(TransformPoint(D3DXVECTOR3(0.0f, 4.0f, -1.0f), root))) != 0;
    const cObj* ground = TargetObject->groundObject;
    const bool onLowObject = grounded && ground != nullptr && ground->objId == kKindLowCeiling;
    if (specialEnemy != nullptr || lowCeiling || onLowObject)
        tightSpace = secondSituation = 0;
}

// Automatic pitch -------------------------------------------------------------

bool cCamera::PitchStep(float g, float rate, float maxStep)
{
    // Wrapping the error turns the pitch the short way round. False means the goal was already
    // within a degree and nothing moved, which callers use to end the settling.
    const float e = WrapAngle(g - TargetPitch);
    if (std::fabs(e) <= kDegree)
        return false;
    TargetPitch = WrapAngle(TargetPitch + Clamp(e * rate, -maxStep, maxStep));
    return true;
}

// Inputs: the probes, the nearby-target count, the special enemy, the pitch
// override and offsets, the player's climbing words. Output: TargetPitch
// turned toward the automatic goal at most 1 degree a frame.
void cCamera::UpdateAutoPitch()
{
    pitchBiasClass = 0;
    pitchBiasGoal = 0.0f;
    if (TargetObject == nullptr)
        return;
    const cPlayerCameraWords& w = PlayerCameraWords();
    if (TargetObject->IsAction(cObj::kModeNormal, kActionHeld) || w.noAutoPitch != 0)
        return;
    if (pitchInput != 0)
        pitchSettling = 0;
    const bool grounded = PlayerIsGrounded() != 0;
    // From here the goal rules run in rising priority, each overwriting the one before, so their
    // order decides which wins. In the air the last goal is the starting point.
    if (pitchSettling == 1 && tightSpace == 0 && secondSituation == 0) {
        float g = autoPitchGoal.x;
        bool countRule = true;
        if (grounded) {
            g = kAutoPitch;
            if (wallFree > kTightFree && tightSpace == 0 && probePitchRequest != 0) {
                // The step is taken over 1 unit of ground and limited to half a unit, so the slope
                // part stays within about 26.6 degrees: a step of 0.5 gives about 18.6 after the
                // -8 degree base.
                const float y = Clamp(stepHeight, -0.5f, 0.5f);
                g = std::atan2(y, 1.0f) + kAutoPitch;
                if (y > 0.0f) {
                    if (overrides.pitchUpOffsetOn != 0)
                        g += overrides.pitchUp;
                    // The fixed value comes after the offset and replaces it when both are on.
                    if (overrides.pitchUpFixedOn != 0)
                        g = overrides.pitchUp;
                } else if (y < 0.0f) {
                    if (overrides.pitchDownOffsetOn != 0)
                        g += overrides.pitchDown;
                    if (overrides.pitchDownFixedOn != 0)
                        g = overrides.pitchDown;
                }
                // A pitch taken from the slope is not overwritten by the number of nearby targets.
                countRule = false;
            }
        }
        // One target gives -15 degrees and each further one takes off another degree, down to -20
        // from six on.
        if (countRule && nearbyTargets >= 1)
            g = Degrees(-15.0f) - Degrees(static_cast<float>(std::min(nearbyTargets, 6) - 1));
        const std::uint32_t kind = KindOf(specialEnemy);
        if (IsEm0070Family(kind) || kind == kKindGm0180)
            g = kSpecialPitch;
        if (overrides.pitchOn != 0)
            g = overrides.pitch + kAutoPitch;
        if (GameFlags::Test(10, 0x4000000))
            g = 0.0f;
        autoPitchGoal.x = g;
        if (!PitchStep(g))
            pitchSettling = 0;
    }

    if (grounded || secondSituation != 0 || airBias == 0) {
        // The second half looks over an edge. It goes on only with climbLook or secondSituation
        // set, and does not depend on pitchSettling.
        if (climbLook == 0 && secondSituation == 0)
            return;
        if ((tightSpace == 0 && secondSituation == 0) || rotated != 0) {
            climbTime = 0.0f;
            return;
        }
        // While climbing without climbing[3] the timer neither runs nor resets, so the look waits
        // and then resumes.
        const bool climbing = w.climbing[0] != 0 || w.climbing[1] != 0 || w.climbing[2] != 0;
        if (!climbing || w.climbing[3] != 0)
            climbTime = std::min(climbTime + frameStep, kClimbFrames);
        if (climbTime < kClimbFrames)
            return;
        const bool shallow = cGameProgress::GetTargetRoom() == kRoomShallowClimb;
        const float low = shallow ? Degrees(-45.0f) : Degrees(-80.0f);
        const D3DXVECTOR3 ahead = ToRotationFrame(*TargetObject, Xyz(aheadPoint1) - Centre(*TargetObject));
        // The depth counts in eighths: a drop of 4 gives half of -80, so -40 degrees, and from 8
        // on the clamp holds the full angle.
        float g = aheadDepth1 * 0.125f * (ahead.y < 0.0f ? low : 0.61086524f);
        g = Clamp(g, low, Degrees(35.0f));
        PitchStep(g);
        return;
    }
    if (w.ledge != 0)
        pitchBiasClass = 1;
}

void cCamera::PitchTowardLockPoint()
{
    pitchBiasClass = 0;
    pitchBiasGoal = 0.0f;
    if (TargetObject == nullptr || TargetObject->IsAction(cObj::kModeNormal, kActionHeld))
        return;
    if (rotated != 0)
        pitchSettling = 0;
    const D3DXVECTOR3 d = Xyz(lockPoint) - Centre(*TargetObject);
    float g = 0.0f;
    if (std::fabs(d.y) > 3.0f)
        g = -std::atan2(d.y, LengthXZ(d));
    // The weight is 0 at 3 units from the lock point and 1 from 6 on, so a close target does not
    // force a steep pitch.
    g *= Clamp((Length(d) - 3.0f) / 3.0f, 0.0f, 1.0f);
    float goal = g + (IsEm0070Family(static_cast<std::uint32_t>(lockKind)) ? 0.0f : Degrees(-15.0f));
    goal = Clamp(goal, Degrees(-45.0f), Degrees(10.0f));
    // Taken off after the clamp, so the goal can go down to -75 degrees.
    if (lockOneFrame[1] != 0)
        goal -= Degrees(30.0f);
    TargetPitch = ApproachAngle(TargetPitch, goal, 0.02f, Degrees(0.5f));
    // Leaves the automatic pitch armed, so it takes over from this angle when the lock steps stop
    // running.
    pitchSettling = 1;
}

// Lock-on yaw -----------------------------------------------------------------

namespace {

bool NarrowLockKind(std::uint32_t kind)
{
    return IsEm0070Family(kind) || kind == 0x20100 || kind == 0x20102 || kind == 0x20103 || kind == 0x20200 ||
           kind == kKindGm0180 || kind == 0x50182 || kind == 0x50183;
}

} // namespace

// Inputs: the lock point, the player, three probes beside and behind it.
// Output: TargetYaw turned to keep the player and the lock target side by
// side, jumping to the other side when a wall closes this one.
void cCamera::ChooseLockOnYaw()
{
    if (TargetObject == nullptr || TargetObject->IsAction(cObj::kModeNormal, kActionHeld) || rotated != 0)
        return;
    // Kept because SideProbeYaw overwrites lockSide, and TurnToSideYaw has to tell a side just
    // forced from one already held.
    const int sideBefore = lockSide;
    const D3DXVECTOR3 d = ToRotationFrame(*TargetObject, Centre(*TargetObject) - Xyz(lockPoint));
    const float b = Bearing(d), r = LengthXZ(d);
    const bool special = specialDistanceTime > 0.0f;
    // The side angle closes with distance. For a 75 degree side nothing is taken off up to 4
    // units, 32.5 at 7, leaving 42.5, and 65 from 10 on, leaving 10.
    const float q = special ? 0.0f : Clamp((r - 4.0f) / 6.0f, 0.0f, 1.0f) * 1.134464f;
    const float side = NarrowLockKind(static_cast<std::uint32_t>(lockKind)) && !special ? 0.5235988f : 1.3089969f;
    // The goal lies on the side of b where the yaw already is, so the camera does not swing across
    // behind the player.
    const float y = WrapAngle(b - TargetYaw) > 0.0f ? WrapAngle(b - side + q) : WrapAngle(b + side - q);
    TurnToSideYaw(SideProbeYaw(b, r, y, true), r, 1.0f, Degrees(15.0f), sideBefore);
}

float cCamera::SideProbeYaw(float b, float r, float open, bool useProbes)
{
    int c = 0;
    if (useProbes) {
        const D3DXVECTOR3 C = Centre(*TargetObject);
        const D3DXMATRIX& rotation = TargetObject->RotationMatrix();
        const D3DXMATRIX F = Multiply(YawMatrix(b), rotation);
        // The rays are longer once a side is forced, so a wall at the edge of their reach does not
        // switch lockSide on and off from frame to frame.
        const float l0 = lockSide != 0 ? 2.0f : 1.8f, l1 = lockSide != 0 ? 2.5f : 2.0f;
        const D3DXVECTOR4 start = Point(C + TransformDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f), F));
        probes_.Clear();
        probes_.Add(0, start, Point(C + TransformDirection(D3DXVECTOR3(0.0f, 1.0f, l0), F)), CameraCollisionMask, 2);
        for (int k = 0; k < 2; ++k) {
            const D3DXMATRIX turned = Multiply(YawMatrix(b + (k == 0 ? 1.0f : -1.0f) * kPi * 0.5f), rotation);
            probes_.Add(1 + k, start, Point(C + TransformDirection(D3DXVECTOR3(0.0f, 1.0f, l1), turned)),
                        CameraCollisionMask, 2);
        }
        RunProbes();
        // One bit per blocked ray: 1 along b, 2 at b plus 90 degrees, 4 at b minus 90. Without
        // probes c stays 0 and the open yaw is used.
        c = (probes_.Hit(0) ? 1 : 0) + (probes_.Hit(1) ? 2 : 0) + (probes_.Hit(2) ? 4 : 0);
        probes_.Clear();
    }
    if (c == 0) {
        lockSide = 0;
        return open;
    }
    // Weight of the quarter turn away from a single side wall: 1 up to 2 units from the lock
    // point, 0 from 7 on. At 4.5 it is 0.5, a turn of 45 degrees.
    const float s = 1.0f - Clamp((r - 2.0f) * 0.2f, 0.0f, 1.0f);
    const float k135 = 2.3561945f, k90 = kPi * 0.5f;
    // Stays the answer when all three rays are blocked: the camera goes to the lock point's side
    // of the player.
    float y = b + kPi;
    switch (c) {
    case 1:
        y = WrapAngle(b - TargetYaw) > 0.0f ? b - k135 : b + k135;
        break;
    case 2:
        y = b - s * k90;
        break;
    case 3:
        y = b - k135;
        break;
    case 4:
        y = b + s * k90;
        break;
    case 5:
        y = b + k135;
        break;
    case 6:
        y = b;
        break;
    default:
        break;
    }
    lockSide = 1;
    return WrapAngle(y);
}

void cCamera::TurnToSideYaw(float y, float r, float minDistance, float threshold, int sideBefore)
{
    // Inside the threshold the yaw rests, so small moves of the player do not turn the camera; a
    // forced side is followed at any angle.
    if (!(r > minDistance && (std::fabs(WrapAngle(y - TargetYaw)) > threshold || lockSide != 0)))
        return;
    float rate = 0.02f, step = kDegree;
    // An open side uses the lock's own rate. A side forced just now with the view obstructed is
    // taken in one step, and otherwise the turn is at most a degree.
    if (lockSide == 0)
        rate = lockYawRate, step = lockYawMaxStep;
    else if (sideBefore == 0 && obstructed != 0)
        rate = 1.0f, step = kPi;
    TargetYaw = ApproachAngle(TargetYaw, y, rate, step);
}

// Mark points and fit distances ----------------------------------------------

int cCamera::IsPlayerNearMarkPoint(int mode) const
{
    if (TargetObject == nullptr)
        return 0;
    static const D3DXVECTOR3 kMarks[2] = {{-10.9f, -1.0f, 15.5f}, {10.3f, -1.0f, -15.5f}};
    const float radius = mode == 99 ? 10.0f : 8.0f;
    const D3DXVECTOR3 c = Centre(*TargetObject);
    for (const D3DXVECTOR3& m : kMarks) {
        const D3DXVECTOR3 d = c - m;
        // Each mark is an upright cylinder: the radius counts on the ground plane, and the centre
        // must be 0 to 25 above the mark.
        if (LengthXZ(d) <= radius && d.y >= 0.0f && d.y <= 25.0f)
            return 1;
    }
    return 0;
}

float cCamera::GetFitDistance(const D3DXVECTOR4& point, float margin) const
{
    if (TargetObject == nullptr)
        return 0.0f;
    const D3DXVECTOR3 head = TransformPoint(D3DXVECTOR3(0.0f, kHeadHeight, 0.0f), TargetObject->Root().world);
    D3DXVECTOR3 p = Xyz(point);
    // A far point is drawn in to 4 units from the head, which bounds the distance it can ask for.
    if (Length(p - head) > 4.0f)
        p = head + Normalised(p - head) * 4.0f;
    D3DXMATRIX J;
    BuildLookAtMatrix(&J, view_.GetEye(), view_.GetTarget(), view_.GetUp());
    const D3DXMATRIX K = Inverse(J);
    const D3DXVECTOR3 lp = TransformPoint(p, K), lt = TransformPoint(Xyz(view_.GetTarget()), K);
    // Five degrees less than fovy raises the cotangent and so leaves room at the edge; the floor
    // of 5 degrees keeps the sine away from zero.
    const float h = std::max(fovy - Degrees(5.0f), Degrees(5.0f));
    const float cot = std::cos(h) / std::sin(h);
    const float needed = std::max((std::fabs(lp.x) + margin) * cot, aspect * (std::fabs(lp.y) + margin) * cot);
    // A point deeper in the view than the target needs less distance: 6 needed and 2 units deeper
    // gives 4. The result is not negative.
    return std::max(needed - (lp.z - lt.z), 0.0f);
}

// The object must not be null here; GetFitDistanceForObject makes that check and answers 0.
float cCamera::FitDistanceOf(cGameObj* object, float margin) const
{
    return GetFitDistance(SubTargetPos(*object), margin);
}

float cCamera::GetFitDistanceForObject(cGameObj* object) const
{
    return object != nullptr ? FitDistanceOf(object, object->aimFloatC) : 0.0f;
}
