// The object-anchored sub-modes: the pose comes from another object
// instead of an orbit around the player. 32 looks at a bone of the look-at
// object, 33 frames the player with the second player-side object, 35 rides
// with the gm0180 fight's ride object, 67 looks along bone 2 of the player's
// linked object, 68 looks through the view object. Without its object each
// runs the default handler; 67 without the linked object keeps last frame's
// points.

#include "camera/CameraFollowMath.h"
#include "camera/PlayerCameraWords.h"
#include "camera/PlayerPartner.h"
#include "camera/cCamera.h"

#include <cmath>

using namespace CameraVector;
using namespace CameraFollow;

namespace {

// Sub-mode 32.
constexpr float kBoneTargetLag = 8.0f, kBoneFovyLag = 30.0f;

// Sub-mode 33: the mix point, the swing beside the pair and its distance.
constexpr float kPartnerShare = 0.6f;
constexpr float kPairNear = 4.0f, kNearEyeDistance = 6.0f;
// The swing grows 1.5 degrees for each unit of separation beyond 5 and gains at most 15, reached
// at 15 units.
constexpr float kSwingSpread = 5.0f, kSwingPerUnit = 0.1f * Degrees(15.0f), kSwingExtra = Degrees(15.0f);
constexpr float kSwingBase = Degrees(90.0f);
constexpr float kPairEyeScale = 0.8f, kPairEyeAdd = 3.0f, kPairEyeRise = 3.0f, kPairLag = 15.0f;

// Sub-mode 35: the close and the wide view in the ride's frame.
constexpr int kRideBone = 0, kSideBone = 8;
constexpr D3DXVECTOR3 kCloseCorner{-15.0f, 1.0f, -6.0f};
constexpr D3DXVECTOR3 kCloseEye{-15.0f, 3.5f, -6.0f};
constexpr float kCloseRise = 2.5f, kCloseReach = 15.0f;
constexpr float kWideBack = 8.0f, kWideNear = -10.0f, kWideFar = -15.5f, kWideHeight = 0.6f;
constexpr D3DXVECTOR3 kWideTarget{10.0f, 5.0f, 0.0f};
constexpr float kSideShare = 0.3f;
constexpr float kRideLag = 10.0f, kRideLagWide = 30.0f;
constexpr float kRideFovyClose = Degrees(50.0f), kRideFovyWide = Degrees(30.0f);

// Sub-mode 67.
constexpr int kLinkedBone = 2;
constexpr std::int32_t kStepRise = 11;
// In the bone's frame the eye sits 1.5 behind and the target 7 ahead at equal height, so the view
// runs along the bone's z axis.
constexpr D3DXVECTOR3 kLinkedEye{0.0f, 1.0f, -1.5f}, kLinkedTarget{0.0f, 1.0f, 7.0f};
constexpr float kLinkedDistance = 3.0f;

// Sub-mode 68.
constexpr D3DXVECTOR3 kViewEye{0.0f, 0.0f, -1.0f}, kViewTarget{0.0f, 0.0f, 0.5f};
constexpr float kViewFovy = Degrees(10.0f), kViewLag = 30.0f;

// The bone's world matrix, or null without the object or the bone.
const D3DXMATRIX* BoneMatrix(cModel* o, int bone)
{
    // The result points into the node itself and is not a copy, so it is good only while the model
    // keeps that node.
    if (o == nullptr)
        return nullptr;
    const cModelNode* node = o->GetBone(bone);
    return node != nullptr ? &node->world : nullptr;
}

// The translation row of a row-vector matrix.
D3DXVECTOR3 Origin(const D3DXMATRIX& m) { return D3DXVECTOR3(m._41, m._42, m._43); }

// share is the weight of b: 0 gives a, 1 gives b.
D3DXVECTOR3 Mix(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float share) { return a * (1.0f - share) + b * share; }

} // namespace

void cCamera::FollowLookAtBone()
{
    const D3DXMATRIX* B = BoneMatrix(lookAtObject, lookAtBone);
    if (B == nullptr) {
        FollowDefault();
        return;
    }
    // Only the position comes from the bone; w is carried over from the current view.
    NewTarget = Point(Origin(*B), view_.GetTarget().w);
    // The eye goal is the eye already shown, so without a look-at point the camera stays in place
    // and only turns.
    NewEye = view_.GetEye();
    // The point goes to the shown view as well as the goal, so the eye jumps there instead of
    // easing. The up vector below is treated alike.
    if (lookAtPointOn != 0) {
        view_.SetEye(lookAtPoint);
        NewEye = lookAtPoint;
    }
    if (lookAtUpOn != 0) {
        view_.SetUp(lookAtUp);
        NewUp = lookAtUp;
    } else {
        UpdateUpVector();
    }
    TargetFovy = lookAtAngle;
    FollowLag[kLagTargetXZ] = FollowLag[kLagTargetY] = kBoneTargetLag;
    FollowLag[kLagFovy] = kBoneFovyLag;
    BindPlayer();
}

void cCamera::FollowWithPartner()
{
    cGameObj* partner = gPlayerPartner != nullptr ? gPlayerPartner->Object() : nullptr;
    if (partner == nullptr || TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    const D3DXVECTOR3 P = Centre(*TargetObject), S = Centre(*partner);
    // The mix point lies 60 percent of the way from the player to the partner.
    const D3DXVECTOR4 C = partner->centre * kPartnerShare + TargetObject->centre * (1.0f - kPartnerShare);
    const D3DXVECTOR3 E = Xyz(view_.GetEye());
    const float b = Length(P - S);
    if (b > kPairNear) {
        // The bearing from the partner to the player. d is the eye's bearing about the partner
        // relative to that line, and its sign tells which side the camera is on.
        const float a1 = std::atan2(P.x - S.x, P.z - S.z);
        const float d = WrapAngle(std::atan2(E.x - S.x, E.z - S.z) - a1);
        // With the pair 10 apart this is 5 * 1.5 + 90 = 97.5 degrees, and the eye goes 0.8 * 10 +
        // 3 = 11 from the mix point.
        const float k = Clamp((b - kSwingSpread) * kSwingPerUnit, 0.0f, kSwingExtra) + kSwingBase;
        // Swinging to the side the eye already occupies keeps the camera from crossing the line
        // between the pair. Exactly on the line it takes the minus side.
        const float y = d > 0.0f ? a1 + k : a1 - k;
        const float r = kPairEyeScale * b + kPairEyeAdd;
        NewEye.x = C.x + r * std::sin(y);
        NewEye.z = C.z + r * std::cos(y);
    } else {
        // When the pair is close its bearing can swing wildly, so the eye keeps its own horizontal
        // direction from the mix point at a fixed distance of 6.
        D3DXVECTOR3 v = Normalised(D3DXVECTOR3(E.x - C.x, 0.0f, E.z - C.z));
        if (Dot(v, v) == 0.0f) {
            // The eye straight above the mix point has no side: behind the player.
            const float yaw = TargetObject->Angles().y;
            v = D3DXVECTOR3(-std::sin(yaw), 0.0f, -std::cos(yaw));
        }
        NewEye.x = C.x + kNearEyeDistance * v.x;
        NewEye.z = C.z + kNearEyeDistance * v.z;
    }
    // Height follows the partner, not the mix point, in both branches.
    NewEye.y = S.y + kPairEyeRise;
    NewTarget = C;
    NewUp = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
    FollowLag[kLagEyeXZ] = FollowLag[kLagTargetXZ] = kPairLag;
    ResolveObstruction(0);
    UpdateUpVector();
}

void cCamera::FollowRidingBoss()
{
    // The kind is tested before the record is read, since Gm0180RecordOf is meant for that kind
    // alone.
    if (TargetObject == nullptr || KindOf(specialEnemy) != kKindGm0180) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    const cObjCameraRecord& g = Gm0180RecordOf(specialEnemy);
    const D3DXMATRIX* ride = BoneMatrix(g.rideObject, kRideBone);
    if (ride == nullptr) {
        FollowDefault();
        return;
    }
    // The player's centre stands in for a missing side bone, so the mixes below then pull toward
    // the player.
    D3DXVECTOR3 A = Centre(player), B = Centre(player);
    if (const D3DXMATRIX* h = BoneMatrix(g.sideObjects[0], kSideBone))
        A = Origin(*h);
    if (const D3DXMATRIX* h = BoneMatrix(g.sideObjects[1], kSideBone))
        B = Origin(*h);
    const bool close = g.rideWords[0] != 0, mixA = g.rideWords[2] != 0, mixB = g.rideWords[3] != 0;
    // Word 3 selects both the far view and the pull toward B; word 1 selects the far view alone.
    const bool far = g.rideWords[1] != 0 || mixB;
    const D3DXMATRIX& M = *ride;
    // The player's centre in the ride's frame. Eye and target are worked out there and carried
    // back through M, so the view turns with the ride.
    const D3DXVECTOR3 L = TransformPoint(Centre(player), Inverse(M));
    D3DXVECTOR3 eye, T;
    if (close) {
        T = D3DXVECTOR3(L.x, L.y + kCloseRise, L.z);
        const D3DXVECTOR3 F = L - kCloseCorner;
        // The two cases meet without a jump: at exactly 15 from the corner, T minus the full
        // offset is the corner raised by 2.5, which is kCloseEye.
        eye = Dot(F, F) > kCloseReach * kCloseReach ? T - Normalised(F) * kCloseReach : kCloseEye;
    } else {
        // The eye trails the player by 8 along the ride's x within -15.5 to -10, so L.x of -4
        // gives -12. The far view pins it at -15.5. Its z follows the player.
        eye = D3DXVECTOR3(far ? kWideFar : Clamp(L.x - kWideBack, kWideFar, kWideNear), kWideHeight, L.z);
        T = kWideTarget;
    }
    const D3DXVECTOR3 delta = Xyz(player.move.GetDelta());
    // Eye and target get the same delta, so the player's move shifts the view without turning it.
    D3DXVECTOR3 target = TransformPoint(T, M) + delta;
    NewEye = Point(TransformPoint(eye, M) + delta, NewEye.w);
    NewUp = Point(TransformPoint(D3DXVECTOR3(0.0f, 1.0f, 0.0f), M), NewUp.w);
    // The mixes run in sequence. With both on, the target is 49 percent the original, 21 percent A
    // and 30 percent B.
    if (mixA)
        target = Mix(target, A, kSideShare);
    if (mixB)
        target = Mix(target, B, kSideShare);
    NewTarget = Point(target, NewTarget.w);
    if (close) {
        // After a direct view the lags drop to zero and the player is told of a cut, so the close
        // view is taken up at once instead of being eased into.
        if (directViewRan != 0) {
            for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagUp, kLagDistance})
                FollowLag[lag] = 0.0f;
            PlayerOnCameraCut();
        } else {
            FollowLag[kLagEyeXZ] = FollowLag[kLagTargetXZ] = kRideLag;
        }
        TargetFovy = kRideFovyClose;
    } else {
        FollowLag[kLagEyeXZ] = FollowLag[kLagTargetXZ] = far ? kRideLagWide : kRideLag;
        TargetFovy = kRideFovyWide;
    }
    UpdateUpVector();
}

void cCamera::FollowLinkedBone()
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    // The goal yaw is behind the player, hence the half turn. Yaw and pitch keep being updated
    // although the eye and target below come from the bone.
    TargetYaw = ApproachAngle(TargetYaw, WrapAngle(player.Angles().y + kPi + propView.yawOffset), 0.15f,
                              Degrees(3.0f));
    pitchSettling = PitchStep(player.step == kStepRise ? Degrees(15.0f) : Degrees(-10.0f)) ? 1 : 0;
    // Class and goal are cleared before UpdateAngles, so that it does not work with a bias left by
    // another sub-mode.
    pitchBiasClass = 0;
    pitchBiasGoal = 0.0f;
    UpdateAngles();
    if (const D3DXMATRIX* B = BoneMatrix(PlayerCameraWords().linkedObject, kLinkedBone)) {
        NewEye = Point(TransformPoint(kLinkedEye, *B), NewEye.w);
        NewTarget = Point(TransformPoint(kLinkedTarget, *B), NewTarget.w);
    }
    TargetDistance = kLinkedDistance;
    UpdateFollowLag();
    UpdateUpVector();
}

void cCamera::FollowViewObject()
{
    const D3DXMATRIX* M = BoneMatrix(viewObject, -1);
    if (M == nullptr) {
        FollowDefault();
        return;
    }
    NewEye = Point(TransformPoint(kViewEye, *M), NewEye.w);
    NewTarget = Point(TransformPoint(kViewTarget, *M), NewTarget.w);
    // Transformed as a direction, so the object's position does not enter the up vector.
    NewUp = Point(TransformDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f), *M), NewUp.w);
    // Measured after the transform, so a scale in the matrix is included; without scale it is 1.5.
    TargetDistance = Length(Xyz(NewEye) - Xyz(NewTarget));
    TargetFovy = kViewFovy;
    for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagUp, kLagFovy})
        FollowLag[lag] = kViewLag;
}
