// The enemy-fight orbits (36, 40, 52, 53, 54): the camera orbits the
// player with the enemy in front, dodges walls with three probes, pitches by
// the height between the player and the enemy and takes its distance per
// fight. 52 and 53 recompute a situation number (SubModeStep) each frame
// from the enemy's stage words. Without the enemy the yaw falls back to
// the automatic one and the pitch to -15 degrees.

#include "camera/CameraFollowMath.h"
#include "camera/PlayerCameraWords.h"
#include "camera/cCamera.h"
#include "hit/ColMeshManager.h"
#include "obj/ObjManager.h"
#include "obj/ObjCameraRecord.h"

#include <cmath>

using namespace CameraVector;
using namespace CameraFollow;

namespace {

constexpr std::uint32_t kKindEm0500 = 0x20500, kKindEm0510 = 0x20510;
constexpr std::uint32_t kStageMarker = 0x6000d;
constexpr float kNoEnemyPitch = Degrees(-15.0f);
constexpr float kElevationLow = Degrees(-30.0f), kElevationHigh = Degrees(10.0f);
// The scale is the inverse of 15 degrees, the span from the band's start at -5 to the upper limit
// of 10, so the height ramp ends exactly where the clamp begins.
constexpr float kElevationBand = Degrees(-5.0f), kElevationScale = 3.8197186f;
constexpr float kLockSideDistance = 4.0f;

// Each handler's rule values.
struct cEnemyRow {
    int subMode;
    // Both are handed to ChooseEnemyYaw; sub-mode 52 swaps the threshold for the wide one from
    // situation 3 on.
    float minDistance, threshold;
    float h0, offset, y0;
    int bone; // the enemy's bone for the elevation (-1: its position)
    bool lockSideDistance;
};

// clang-format off
const cEnemyRow kEnemyRows[] = {
    {36, 0.1f, Degrees(15.0f), 0.0f, 0.0f,            0.0f, -1, true},
    {40, 0.1f, Degrees(15.0f), 0.5f, 0.0f,            1.5f, 3,  true},
    {52, 2.0f, Degrees(5.0f),  0.0f, Degrees(10.0f),  0.0f, -1, false},
    {53, 2.0f, Degrees(30.0f), 0.0f, Degrees(10.0f),  0.0f, -1, false},
    {54, 2.0f, Degrees(30.0f), 0.0f, Degrees(5.0f),   0.0f, -1, true},
};
// clang-format on

const cEnemyRow& RowOf(int subMode)
{
    for (const cEnemyRow& row : kEnemyRows)
        if (row.subMode == subMode)
            return row;
    // A sub-mode without a row gets the values of sub-mode 36.
    return kEnemyRows[0];
}

// Sub-mode 52's distance per situation (0: the default one).
constexpr float kStagedDistance[5] = {0.0f, 12.0f, 5.0f, 5.0f, 20.0f};
constexpr float kStagedWideThreshold = Degrees(30.0f);
constexpr float kAltDistance = 8.0f, kAltDistanceFirst = 12.0f;
constexpr float kCounterPitch = Degrees(15.0f), kCounterHeight = 1.0f;

struct cElevation {
    float g, h;
};

} // namespace

void cCamera::ChooseEnemyYaw(float minDistance, float threshold, cGameObj* object, int useProbes)
{
    // Read before SideProbeYaw runs, so that TurnToSideYaw can compare the old side with the new
    // one.
    const int sideBefore = lockSide;
    // The test is on specialEnemy even when another object is passed, so an explicit object has no
    // effect without the enemy.
    if (specialEnemy == nullptr) {
        AutoYaw();
        return;
    }
    if (TargetObject == nullptr)
        return;
    cGameObj& player = *TargetObject;
    if (!player.IsAction(cObj::kModeNormal, 0) && !player.IsAction(cObj::kModeNormal, 1))
        pitchSettling = 1;
    if (rotated != 0)
        return;
    cGameObj& o = object != nullptr ? *object : *specialEnemy;
    // The difference runs from the object to the player. Used as the orbit yaw, its bearing puts
    // the eye behind the player with the object ahead.
    const D3DXVECTOR3 d = ToRotationFrame(player, Centre(player) - Xyz(SubTargetPos(o)));
    const float b = Bearing(d), r = LengthXZ(d);
    TurnToSideYaw(SideProbeYaw(b, r, b, useProbes != 0), r, minDistance, threshold, sideBefore);
}

namespace {

// The pitch goal and height value from the height between the player and
// the enemy (its bone when it has it).
cElevation Elevation(cGameObj& player, cGameObj* enemy, const cEnemyRow& row)
{
    // The row's offset is not applied here, so the goal is -15 degrees in every row.
    if (enemy == nullptr)
        return {kNoEnemyPitch, row.h0};
    D3DXVECTOR3 q = Xyz(enemy->Position());
    // If the model lacks the bone, q keeps the enemy's position.
    if (row.bone >= 0)
        if (const cModelNode* node = enemy->GetBone(row.bone))
            q = D3DXVECTOR3(node->world._41, node->world._42, node->world._43);
    // Both points are taken into the player's own space, so height is measured along the player's
    // up axis even when the player is tilted.
    const D3DXMATRIX inverse = Inverse(player.Root().world);
    const D3DXVECTOR3 P = TransformPoint(Centre(player), inverse), Q = TransformPoint(q, inverse);
    // Negative when the player is higher. A player 3 above and 4 away gives about -37 degrees,
    // which is limited to -30; an offset of 10 then makes the goal -40.
    const float p = -std::atan2(P.y + row.y0 - Q.y, LengthXZ(P - Q));
    float h = row.h0, g = p;
    if (p < kElevationLow) {
        g = kElevationLow;
    } else if (p > kElevationHigh) {
        g = kElevationHigh;
        h = row.h0 + 1.0f;
    } else if (p > kElevationBand) {
        // The height value rises by up to 1 as the pitch goes from -5 to 10 degrees: 2.5 degrees
        // adds 0.5.
        h = row.h0 + Clamp((p - kElevationBand) * kElevationScale, 0.0f, 1.0f);
    }
    // The offset comes off after the limits, so the goal can go below kElevationLow by that
    // amount.
    return {g - row.offset, h};
}

// Sub-modes 52 and 53: the situation and its object.
int Situation(cGameObj& player, cGameObj* enemy, bool staged, cGameObj** object)
{
    *object = nullptr;
    // Later tests overwrite earlier ones, so the highest active stage wins and the marker count at
    // the end beats them all. The result stays within 0 to 4, which FollowEnemyFight needs to
    // index kStagedDistance.
    int n = 0;
    const std::uint32_t kind = KindOf(enemy);
    const cObjCameraRecord* r = enemy != nullptr ? enemy->CameraRecord() : nullptr;
    if (staged && kind == kKindEm0500 && r != nullptr) {
        const cObjCameraRecord& w = *r;
        if (w.stage[0] != 0)
            n = 1;
        if (w.stage[1] != 0)
            n = 2;
        cGameObj* o3 = w.stageObjects[0];
        cGameObj* o3b = w.stageObjects[1];
        if (w.stage[2] != 0 && o3 != nullptr) {
            // An object the player stands on is no use to face, so the second one takes its place.
            // If there is no second one, the situation found before remains.
            if (ColMeshManager::IsStandingOn(&player.colOwner, &o3->colOwner) == 0) {
                n = 3;
                *object = o3;
            } else if (o3b != nullptr) {
                n = 3;
                *object = o3b;
            }
        }
        // The object picked for situation 3 is not cleared, so it is still the one faced in
        // situation 4.
        if (w.stage[3] != 0)
            n = 4;
    }
    if (kind == kKindEm0510 && r != nullptr && r->stage[0] != 0)
        n = 1;
    if (ObjManager::CountById(kStageMarker, 0) > 0)
        n = 1;
    return n;
}

} // namespace

void cCamera::FollowEnemyFight(int subMode)
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    const cEnemyRow& row = RowOf(subMode);
    cGameObj* enemy = specialEnemy;
    // Kept from before the yaw step, for the cut test near the end.
    const int sideBefore = lockSide;
    cGameObj* object = nullptr;
    // In these two sub-modes SubModeStep is worked out anew each frame, so it carries no progress
    // from one frame to the next.
    if (subMode == 52 || subMode == 53)
        SubModeStep = Situation(player, enemy, subMode == 52, &object);
    const int situation = subMode == 52 || subMode == 53 ? SubModeStep : 0;
    ApplyManualRotation();
    // Sub-mode 52 passes the situation's object, where null means the special enemy, and in
    // situation 2 it leaves the yaw to manual rotation alone.
    if (subMode != 52)
        ChooseEnemyYaw(row.minDistance, row.threshold, enemy, 1);
    else if (situation != 2)
        ChooseEnemyYaw(row.minDistance, situation >= 3 ? kStagedWideThreshold : row.threshold, object, 1);

    cElevation e{0.0f, 0.0f};
    if (subMode == 36) {
        PitchForSpecialEnemy();
    } else {
        e = Elevation(player, enemy, row);
        // Only the pitch goal is replaced; the height from Elevation is kept. The counter case of
        // sub-mode 54 replaces both.
        if (situation == 1)
            e.g = kNoEnemyPitch;
        else if (subMode == 52 && situation >= 2)
            e.g = 0.0f;
        if (subMode == 54 && enemy != nullptr && cObjCameraRecord::CounterOf(enemy->CameraRecord()) > 0)
            e = {kCounterPitch, kCounterHeight};
        PitchStep(e.g);
    }
    // Written after the pitch step and before UpdateAngles, so no leftover bias is added to the
    // fight's pitch.
    pitchBiasClass = 0;
    pitchBiasGoal = 0.0f;
    pitchSettling = 1;
    UpdateAngles();
    if (subMode == 36) {
        PlaceFollowTargetEnemyRaise();
        UpdateGoalDistanceNearEnemy();
    } else {
        // Has to precede PlaceFollowTarget so that the target is placed with this frame's height.
        SetHeightParams(e.h, 0.1f, 0.05f);
        PlaceFollowTarget();
        if (subMode == 40)
            ResetDistance();
        else if (subMode == 54)
            ResetDistanceAlt();
        else if (subMode == 53)
            TargetDistance = situation == 1 ? kAltDistanceFirst : kAltDistance;
        else
            TargetDistance = situation == 0 ? DefaultDistance : kStagedDistance[situation];
        if (subMode == 52 && situation == 4)
            SetDistanceRates(10.0f, 10.0f);
        if ((subMode == 52 || subMode == 53) && enemy != nullptr) {
            // Goes from 0 at 3 units to 1 at 11. At 7 units t is 0.5, which adds 1 to the distance
            // and opens the field of view to 45 degrees.
            const float t = Clamp((Length(Centre(player) - Xyz(enemy->Position())) - 3.0f) * 0.125f, 0.0f, 1.0f);
            TargetDistance += 2.0f * t;
            TargetFovy = Degrees(40.0f) + Degrees(10.0f) * t;
        }
    }
    // Comes after every branch that assigns TargetDistance; any earlier and the extra 4 units
    // would be overwritten.
    if (row.lockSideDistance && lockSide != 0)
        TargetDistance += kLockSideDistance;
    // Worked out once and used twice, so the eye placement and the lag reset always agree on
    // whether this frame cuts.
    const int cut = lockSide != 0 && sideBefore == 0 && obstructed != 0 ? 1 : 0;
    PlaceFollowEyeFromAngles(cut);
    UpdateFollowLag();
    if (cut != 0) {
        // Zeroed after UpdateFollowLag so that the values from that call do not survive into a
        // cut.
        for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagUp, kLagDistance})
            FollowLag[lag] = 0.0f;
        PlayerOnCameraCut();
    }
    ResolveObstruction(0);
    UpdateUpVector();
}
