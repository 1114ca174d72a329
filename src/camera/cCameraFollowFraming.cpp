// The player-and-enemy framing sub-modes: the camera still orbits the
// player but turns until the shown view looks toward a large enemy (39,
// 41) or along a fixed heading of the arena (42-44); 42 can hold the eye
// at the pose a gm0516 gimmick keeps. Without the enemy the yaw stays and
// the pitch falls back; without the gimmick the distance is the short one.

#include "camera/CameraFollowMath.h"
#include "camera/CameraSystemCalls.h"
#include "camera/Gm0516Words.h"
#include "camera/RoomScriptStateWords.h"
#include "camera/cCamera.h"
#include "obj/ObjCameraRecord.h"
#include "obj/PlayerCore.h"

#include <cmath>

using namespace CameraVector;
using namespace CameraFollow;

namespace {

constexpr std::uint32_t kKindEm0090 = 0x20090, kKindEm00c0 = 0x200c0;
constexpr float kNearSq = 100.0f, kFarSq = 225.0f; // 10 and 15 units
// Also a squared distance: about 1.22 units.
constexpr float kApartSq = 1.5f;
constexpr float kDeadBand = Degrees(5.0f);
constexpr std::uint32_t kRoomHoldBit = 0x2000;
constexpr int kRoomHoldFlag = 52;

// The framed enemy's own wide-view word (none without a record).
int WideView(const cGameObj& enemy)
{
    const cObjCameraRecord* r = enemy.CameraRecord();
    return r != nullptr ? r->wideView : 0;
}

// The fixed headings and their rule values.
struct cHeadingRow {
    // The heading is an offset from the player's centre. Its length does not matter to the yaw,
    // only its direction: in an unrotated frame, row 42 gives atan2(-7.96, -4.14), about -117.5
    // degrees, and row 43 the mirrored +117.5. The rate is the share of the error turned per
    // frame, the limit the largest step.
    int subMode;
    D3DXVECTOR3 heading;
    float rate, limit, pitch, pitchRate, distance, distanceRate;
};

// clang-format off
const cHeadingRow kHeadingRows[] = {
    {42, {-7.96f, 8.0f, -4.14f}, 0.02f, Degrees(1.0f), Degrees(-13.0f), 1.0f / 30.0f, 8.0f, 10.0f},
    {43, {7.96f, -9.0f, -4.14f}, 0.02f, Degrees(1.0f), Degrees(-13.0f), 1.0f / 30.0f, 20.0f, 10.0f},
    {44, {7.96f, 6.0f, -4.14f}, 1.0f / 70.0f, Degrees(0.5f), Degrees(-20.0f), 0.02f, 50.0f, 1.0f},
};
// clang-format on
constexpr float kHeadingDeadBand = Degrees(10.0f);
constexpr float kGimmickDistance = 25.0f;

// A number without a row gets the row of 42.
const cHeadingRow& HeadingOf(int subMode)
{
    for (const cHeadingRow& row : kHeadingRows)
        if (row.subMode == subMode)
            return row;
    return kHeadingRows[0];
}

} // namespace

// The error is measured against the yaw passed in, but the step goes to TargetYaw, the goal.
// Wrapping takes the short way round: bearing 170 and view -170 degrees give -20, which at rate
// 0.1 is a step of -2 degrees, or -1 with a limit of 1. Inside the dead band the yaw is left
// alone.
void cCamera::TurnToBearing(float b, float v, float rate, float limit, float deadBand)
{
    const float e = WrapAngle(b - v);
    if (std::fabs(e) > deadBand)
        TargetYaw = WrapAngle(TargetYaw + Clamp(e * rate, -limit, limit));
}

void cCamera::FollowFramingEnemy(int subMode)
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    cGameObj* enemy = specialEnemy;
    const bool grounded = PlayerIsGrounded() != 0;
    const D3DXVECTOR3 P = ToFrame(player.centre);
    ApplyManualRotation();

    if (subMode == 39) {
        if (enemy != nullptr) {
            const D3DXVECTOR3 d = Xyz(enemy->Position()) - Centre(player);
            const float sq = Dot(d, d);
            // Step 1 means near. It is entered below 10 units and left above 15, so an enemy
            // moving about between the two does not make pitch and distance flip.
            if (SubModeStep == 1) {
                if (sq > kFarSq)
                    SubModeStep = 0;
            } else {
                SubModeStep = sq < kNearSq ? 1 : 0;
            }
            // Measured across the player's own ground plane. With the enemy almost straight above
            // or below, the bearing would swing at the slightest movement, so the turn is skipped.
            const D3DXMATRIX& inv = player.InverseRotationMatrix();
            const D3DXVECTOR3 apart =
                TransformPoint(Xyz(enemy->Position()), inv) - TransformPoint(Centre(player), inv);
            if (apart.x * apart.x + apart.z * apart.z > kApartSq) {
                const D3DXVECTOR3 E = ToFrame(enemy->Position());
                TurnToBearing(std::atan2(E.x - P.x, E.z - P.z), GetViewYaw(), 0.1f, Degrees(3.0f), kDeadBand);
            }
            // The enemy's wide view overrides the distance result. Step 2 is not kept: the next
            // frame goes through the branch above and decides anew.
            if (enemy->objId == kKindEm0090 && WideView(*enemy) != 0)
                SubModeStep = 2;
        } else if (SubModeStep != 1) {
            // When the enemy is gone a near view stays near, while the wide view ends.
            SubModeStep = 0;
        }
        const float g = SubModeStep == 1   ? 0.0f
                        : SubModeStep == 2 ? Degrees(-15.0f)
                        : grounded         ? Degrees(10.0f)
                                           : Degrees(-8.0f);
        pitchSettling = 1;
        PitchStep(g);
        pitchBiasClass = 0;
        pitchBiasGoal = 0.0f;
        UpdateAngles();
        PlaceFollowTargetFarRaise();
        ResetDistance();
        if (lockSide != 0)
            TargetDistance += 4.0f;
        // Near adds 4 on top of the possible 4 for lockSide, so up to 8. The wide view sets 12
        // outright and discards the lockSide addition.
        if (Distance > 2.5f && (SubModeStep == 1 || SubModeStep == 2)) {
            if (SubModeStep == 1)
                TargetDistance += 4.0f;
            else
                TargetDistance = 12.0f;
            SetHeightParams(1.0f, 0.1f, 0.05f);
        }
    } else {
        // The phase is read only for kind 0x200c0; for another kind, or with no enemy, it counts
        // as 0 and late is false.
        const int phase = KindOf(enemy) == kKindEm00c0 ? enemy->phaseWord : 0;
        const bool late = phase == 5 || phase == 6;
        bool down = false;
        if (enemy != nullptr) {
            const D3DXVECTOR3 S = ToFrame(SubTargetPos(*enemy));
            TurnToBearing(std::atan2(S.x - P.x, S.z - P.z), GetViewYaw(), 0.1f, Degrees(1.0f), kDeadBand);
            down = enemy->hp < 1;
        }
        pitchSettling = 1;
        PitchStep(late || down ? Degrees(-5.0f) : 0.0f);
        pitchBiasClass = 0;
        pitchBiasGoal = 0.0f;
        UpdateAngles();
        if (late || down)
            SetHeightParams(2.0f, 0.1f, 0.05f);
        PlaceFollowTarget();
        // Later assignments win: the default distance, then a running special distance, then 20
        // for the late phases or 25 for a defeated enemy, which also takes precedence over a late
        // phase.
        TargetDistance = DefaultDistance;
        FollowLag[kLagDistance] = 10.0f;
        if (specialDistanceTime > 0.0f)
            TargetDistance = specialDistance;
        if (late || down) {
            TargetDistance = down ? 25.0f : 20.0f;
            SetDistanceRates(5.0f, 5.0f);
        }
    }
    PlaceFollowEyeFromAngles(0);
    UpdateFollowLag();
    ResolveObstruction(0);
    UpdateUpVector();
}

void cCamera::FollowFramingHeading(int subMode)
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    const cHeadingRow& row = HeadingOf(subMode);
    const D3DXVECTOR3 P = ToFrame(player.centre);
    const D3DXVECTOR3 H = ToFrame(Point(Centre(player) + row.heading));
    // The yaw of the view as shown now, taken in the same frame as the heading so that the two
    // angles can be compared.
    const D3DXVECTOR3 V = ToFrame(view_.GetTarget()) - ToFrame(view_.GetEye());
    TurnToBearing(std::atan2(H.x - P.x, H.z - P.z), std::atan2(V.x, V.z), row.rate, row.limit, kHeadingDeadBand);
    pitchSettling = 1;
    PitchStep(row.pitch, row.pitchRate);
    pitchBiasClass = 0;
    pitchBiasGoal = 0.0f;

    if (subMode != 42) {
        UpdateAngles();
        SetHeightParams(2.0f, 0.1f, 0.05f);
        PlaceFollowTarget();
        // Raised before the eye is placed and after PlaceFollowTarget, which sets the target this
        // adds to.
        NewTarget.y += 5.0f;
        PlaceFollowEyeFromAngles(0);
        UpdateFollowLag();
        TargetDistance = row.distance;
        SetDistanceRates(row.distanceRate, row.distanceRate);
        ResolveObstruction(0);
        UpdateUpVector();
        return;
    }

    cGm0516Words& g = Gm0516Words();
    const bool placed = g.placed != 0;
    const float d = placed ? kGimmickDistance : row.distance;
    // Without a placed gimmick there is no hold word to obey, and the room condition alone decides
    // whether the camera follows.
    const int hold = placed ? g.hold : 0;
    // Met when the room bit is clear, or when it is set and the scene flag answers nonzero.
    const bool roomCondition =
        !RoomScriptStateWords().Test(0, kRoomHoldBit) || CameraSceneFlagTest(kRoomHoldFlag, 1, -1) != 0;
    const bool follow = roomCondition && hold == 0;
    // A held view loads the stored pose, angles included, before UpdateAngles works on them.
    if (placed && !follow) {
        NewEye = g.eye;
        NewTarget = g.target;
        TargetPitch = g.angles.x;
        TargetYaw = g.angles.y;
        TargetRoll = g.angles.z;
        TargetSpare = g.angles.w;
    }
    UpdateAngles();
    SetHeightParams(0.5f, 0.1f, 0.05f);
    PlaceFollowTarget();
    if (follow) {
        PlaceFollowEyeFromAngles(0);
        // While following, the pose is written back to the gimmick on each frame, so a later hold
        // starts from the last followed view.
        if (placed) {
            g.eye = NewEye;
            g.target = NewTarget;
            g.angles = D3DXVECTOR4(TargetPitch, TargetYaw, TargetRoll, TargetSpare);
        }
        TargetFovy = Degrees(50.0f);
    } else {
        // FollowFrame has already reset NewEye to the base, so the previous goal is put back to
        // keep the eye where it was.
        if (!placed)
            NewEye = lastNewEye;
        TargetFovy = Degrees(20.0f);
    }
    UpdateFollowLag();
    // Set after UpdateFollowLag so that these values are the ones that stand; the distance lag is
    // not among them.
    for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagFovy})
        FollowLag[lag] = 50.0f;
    TargetDistance = d;
    SetDistanceRates(10.0f, 10.0f);
    ResolveObstruction(0);
    UpdateUpVector();
}
