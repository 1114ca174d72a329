// The fixed-shot and look-around sub-modes: the eye and the target are
// placed directly (a room point, a point riding on another object, a side
// view of a ride, the player's head) and the follow lags carry the view
// there. Each shot ends by binding the player again so that an orbit chosen
// later starts from the shown view. A missing ride, partner or linked
// object holds the shown view.

#include "camera/CameraFollowMath.h"
#include "obj/ObjCameraRecord.h"
#include "camera/PlayerCameraWords.h"
#include "camera/RoomScriptStateWords.h"
#include "camera/cCamera.h"
#include "obj/TargetManager.h"

#include <cmath>

using namespace CameraVector;
using namespace CameraFollow;

// Static, so every camera shares one intro: 0 is not begun, 1 is running, 2 is done.
// FollowFixedShot never sets it back.
int cCamera::sideViewIntroState = 0;
int cCamera::sideViewIntroFrames = 0;

namespace {

// Compared exactly, and kept apart from 0, which is a real lag value in the table.
constexpr float kKeep = -1.0f;

// The lags each shot sets (kKeep: last frame's value stays).
struct cShotLags {
    int subMode;
    float eyeXZ, eyeY, targetXZ, targetY, up, distance;
};

// clang-format off
const cShotLags kShotLags[] = {
    {6,  8,  8,  8,  8,  4,     kKeep},
    {7,  10, 15, 10, 15, kKeep, kKeep},
    {10, kKeep, kKeep, 8, 8, kKeep, kKeep},
    {11, 0,  0,  0,  0,  kKeep, kKeep},
    {12, 0,  0,  0,  0,  kKeep, kKeep},
    {15, kKeep, kKeep, 20, 20, kKeep, kKeep},
    {58, 54, 42, 54, 42, kKeep, kKeep},
    {59, 54, 42, 54, 42, kKeep, kKeep},
    {60, 6,  10, 6,  10, kKeep, kKeep},
    {61, 150, 150, 150, 150, kKeep, kKeep},
    {62, 16, 16, 16, 16, 30,    kKeep},
};
// clang-format on

// Sub-mode 6: the ride's play plane z = 0 and its screen box.
constexpr float kRideRangeX = 300.0f, kRideScaleX = 0.0016666667f * 560.0f, kRideOffsetX = 280.0f;
// The screen centre follows the ride at 0.9333 of its x and at 0.9 of its y plus 20. A ride at
// (150, 100) gives a centre of (140, 110).
constexpr float kRideScaleY = 0.0025f * 360.0f, kRideOffsetY = 20.0f;
constexpr float kRideRadius = 20.0f;
constexpr float kRideTargetRise = 4.0f, kRideEyeRise = 8.2f, kRideEyeFront = 28.0f;
// Sub-mode 7: the far point looked back at.
constexpr D3DXVECTOR3 kFarPoint{0.0f, 500.0f, -3000.0f};
constexpr std::uint32_t kRoomSlowLook = 0x40000000;
// Sub-modes 11 and 15: the eye and target in the partner's space.
constexpr D3DXVECTOR3 kPartnerEye{1.8f, 5.25f, 6.86f}, kPartnerTarget{-1.21f, 4.44f, 2.63f};
// Sub-mode 60: the arena.
constexpr D3DXVECTOR3 kArenaCentre{-357.7f, 259.82f, -165.84f};
constexpr float kArenaRadius = 5.0f, kArenaEyeHeight = 13.0f, kArenaCeiling = 304.0f;
// Sub-mode 61: the two eye points around the set piece.
constexpr D3DXVECTOR3 kSetPieceA{-5.8f, -148.0f, -5.1f}, kSetPieceB{-16.0f, -7.3f, -15.4f};
// Sub-mode 63: the side view toward the next target.
constexpr float kSideIntroFrames = 60.0f, kSideSlowLag = 60.0f, kSideLag = 16.0f;

D3DXVECTOR3 Vec(const D3DXVECTOR4& v) { return Xyz(v); }

D3DXVECTOR3 TurnedZ(const D3DXVECTOR3& v, float angle)
{
    D3DXMATRIX m;
    MatrixRotationEuler(&m, D3DXVECTOR3(0.0f, 0.0f, angle), EULER_ZYX);
    return TransformDirection(v, m);
}

// The bone's world position; false without the bone.
bool BonePoint(cGameObj& o, int bone, D3DXVECTOR3* out)
{
    // When the bone is missing, out is left untouched, so callers must test the result before
    // using it.
    const cModelNode* node = o.GetBone(bone);
    if (node == nullptr)
        return false;
    *out = D3DXVECTOR3(node->world._41, node->world._42, node->world._43);
    return true;
}

// v with z dropped, normalised (a zero vector stays zero).
D3DXVECTOR4 FlatUp(const D3DXVECTOR3& v) { return Point(Normalised(D3DXVECTOR3(v.x, v.y, 0.0f))); }

} // namespace

void cCamera::SetShotLags(int subMode)
{
    // A sub-mode without a row, such as 63, changes no lag here; that shot sets its own.
    for (const cShotLags& l : kShotLags) {
        if (l.subMode != subMode)
            continue;
        const float values[] = {l.eyeXZ, l.eyeY, l.targetXZ, l.targetY, l.up, l.distance};
        const int lags[] = {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagUp, kLagDistance};
        for (int i = 0; i < 6; ++i)
            if (values[i] != kKeep)
                FollowLag[lags[i]] = values[i];
        return;
    }
}

void cCamera::FollowFixedShot(int subMode)
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    const cPlayerCameraWords& w = PlayerCameraWords();
    const D3DXMATRIX& rotation = player.RotationMatrix();
    const D3DXVECTOR3 centre = Centre(player);
    // Stays true only for shots that leave the up vector to UpdateUpVector. A case that writes
    // NewUp clears it, or the call at the end could replace its value.
    bool bindUp = true;
    // Sub-mode 12 sets its lags only once its linked object is found, so a held view keeps the
    // lags it had.
    if (subMode != 12)
        SetShotLags(subMode);

    switch (subMode) {
    case 6: {
        bindUp = false;
        if (SubModeStep == 0)
            SubModeStep = 1;
        cGameObj* ride = w.rideObject;
        D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
        if (ride != nullptr) {
            const float f = ride->Position().x, d = ride->Position().y;
            const float cx = (f + kRideRangeX) * kRideScaleX - kRideOffsetX;
            const float cy = d * kRideScaleY + kRideOffsetY;
            const D3DXVECTOR3 off(f - cx, d - cy, 0.0f);
            // Keeps the ride within 20 units of the screen centre. A ride at (300, 0) has its
            // centre at (280, 20) and is 28.3 away, so it is moved to about (294.1, 5.9).
            if (Length(off) > kRideRadius) {
                const D3DXVECTOR3 on = D3DXVECTOR3(cx, cy, 0.0f) + Normalised(off) * kRideRadius;
                // Starts from a copy of the position so that only x and y change.
                D3DXVECTOR4 p = ride->Position();
                p.x = on.x;
                p.y = on.y;
                ride->SetPosRot(p, ride->Angles(), 1);
            }
            NewTarget = D3DXVECTOR4(cx, cy + kRideTargetRise, 0.0f, NewTarget.w);
            NewEye = D3DXVECTOR4(cx, cy + kRideEyeRise, kRideEyeFront, NewEye.w);
            // The ride's roll is applied first, then its bone's local turn, so the horizon tilts
            // with both.
            up = TurnedZ(up, ride->Angles().z);
            if (const cModelNode* bone = ride->GetBone(1))
                up = TransformDirection(up, bone->local);
        } else {
            // Without a ride the eye and target goals stay as they are, and only the up vector
            // follows the player.
            up = TransformDirection(up, rotation);
        }
        TargetFovy = Degrees(75.0f);
        NewUp = FlatUp(up);
        break;
    }
    case 7: {
        const D3DXVECTOR3 t = Vec(player.Position());
        NewTarget = Point(t, NewTarget.w);
        D3DXVECTOR3 d = Normalised(kFarPoint - t - D3DXVECTOR3(0.0f, 0.0f, 100.0f));
        // Bends the unit direction toward -z. Afterwards it is at most 30 degrees off that axis,
        // so the distance m below stays between 8 and about 9.34.
        d.z -= 2.0f;
        d = Normalised(d);
        const float m = 10.0f * (1.0f - std::fabs(d.z)) + 8.0f;
        NewEye = Point(t + d * m, NewEye.w);
        bindUp = false;
        // Leans the up vector with the player's x: at x = 300 the lean is about 44 degrees before
        // the player's rotation is applied.
        NewUp = Point(TransformDirection(Normalised(D3DXVECTOR3(0.98f * t.x, 300.0f, 0.0f)), rotation));
        // Overrides the lags that SetShotLags stored above, so it must stay after that call.
        if (RoomScriptStateWords().Test(1, kRoomSlowLook))
            for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY})
                FollowLag[lag] = 80.0f;
        break;
    }
    case 10: {
        // The eye is held where it is shown, and only the target moves, to the player's bone 0
        // when there is one.
        NewEye = view_.GetEye();
        NewTarget = view_.GetTarget();
        D3DXVECTOR3 b;
        if (BonePoint(player, 0, &b))
            NewTarget = Point(b, NewTarget.w);
        break;
    }
    case 11:
    case 15:
        // The shown view is loaded first and replaced only when a partner exists.
        NewEye = view_.GetEye();
        NewTarget = view_.GetTarget();
        if (cGameObj* partner = PlayerActionPartner()) {
            NewEye = Point(TransformPoint(kPartnerEye, partner->Root().world), NewEye.w);
            NewTarget = Point(TransformPoint(kPartnerTarget, partner->Root().world), NewTarget.w);
        }
        break;
    case 12: {
        NewEye = view_.GetEye();
        NewTarget = view_.GetTarget();
        cGameObj* partnerObject = PlayerActionPartner();
        const cObjCameraRecord* partner = partnerObject != nullptr ? partnerObject->CameraRecord() : nullptr;
        // Returns with the goals equal to the shown view, and without binding the player or
        // touching the lags.
        if (partner == nullptr || partner->linked == nullptr)
            return;
        SetShotLags(12);
        const D3DXMATRIX inv = Inverse(partner->anchor);
        const D3DXMATRIX& linked = partner->linked->Root().world;
        // Takes the shown eye out of the anchor's space and into the linked object's, so the eye
        // moves just as that object differs from the anchor; with equal matrices it stays put.
        NewEye = Point(TransformPoint(TransformPoint(Vec(view_.GetEye()), inv), linked), NewEye.w);
        D3DXVECTOR3 b;
        if (BonePoint(player, 0, &b))
            NewTarget = Point(b, NewTarget.w);
        bindUp = false;
        // Called here, before NewUp is written, because this case returns without passing the
        // shared ending.
        BindPlayer();
        NewUp = Point(TransformDirection(TransformDirection(Vec(view_.GetUp()), inv), linked));
        return;
    }
    case 58:
    case 59: {
        const D3DXVECTOR3 t = centre + D3DXVECTOR3(1.5f, 1.0f, 0.0f);
        NewTarget = Point(t, NewTarget.w);
        // The eye stands 3.8 to the side, about 3.44 in x and 1.61 in z. The sign of the z part
        // differs between the two sub-modes.
        const D3DXVECTOR3 side =
            TransformDirection(D3DXVECTOR3(3.8f, 0.0f, 0.0f), YawMatrix(subMode == 58 ? Degrees(25.0f) : -Degrees(25.0f)));
        // The height is a fixed world value and does not follow the player.
        NewEye = D3DXVECTOR4(t.x + side.x, 28.0f, t.z + side.z, NewEye.w);
        break;
    }
    case 60: {
        NewTarget = Point(centre + D3DXVECTOR3(0.0f, 1.0f, 0.0f), NewTarget.w);
        const D3DXVECTOR3 C = kArenaCentre;
        const D3DXVECTOR3 eye = Vec(view_.GetEye());
        float a = std::atan2(eye.x - C.x, eye.z - C.z);
        // The bearing moves toward the side of the arena opposite the player, so the eye looks
        // across the centre. Within 1 unit of the centre that direction is unsteady, so the
        // current bearing is kept.
        if (LengthXZ(centre - C) >= 1.0f)
            a = ApproachAngle(a, std::atan2(C.x - centre.x, C.z - centre.z), 0.3f, Degrees(5.0f));
        const D3DXVECTOR3 e = C + TransformDirection(D3DXVECTOR3(0.0f, 0.0f, kArenaRadius), YawMatrix(a));
        // The ceiling takes effect once the player's centre is above 291: at 295 the eye would be
        // at 308 and is held at 304.
        NewEye = D3DXVECTOR4(e.x, std::min(centre.y + kArenaEyeHeight, kArenaCeiling), e.z, NewEye.w);
        // The first frame cuts by clearing the lags set above. On the next frame SetShotLags
        // restores the eye and target lags, but not the up and distance ones, which its row keeps
        // as they are.
        if (SubModeStep == 0) {
            for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagUp, kLagDistance})
                FollowLag[lag] = 0.0f;
            PlayerOnCameraCut();
            SubModeStep = 1;
        }
        break;
    }
    case 61: {
        NewTarget = Point(centre + D3DXVECTOR3(0.0f, 1.0f, 0.0f), NewTarget.w);
        D3DXVECTOR4 p0, angles;
        const float t = RoomScriptStateWords().SetPiece(&p0, &angles);
        D3DXMATRIX r;
        MatrixRotationEuler(&r, Vec(angles), EULER_ZYX);
        const D3DXVECTOR3 P0 = Vec(p0);
        // Both eye points are turned about the set piece's position, so they move with its
        // rotation.
        const D3DXVECTOR3 ea = P0 + TransformDirection(kSetPieceA - P0, r);
        const D3DXVECTOR3 eb = P0 + TransformDirection(kSetPieceB - P0, r);
        // A t of 0 gives the first point and 1 the second. It is not limited here, so values
        // outside that range would overshoot.
        NewEye = Point(ea + (eb - ea) * t, NewEye.w);
        if (SubModeStep == 0)
            SubModeStep = 1;
        break;
    }
    case 62: {
        // The offsets are in the player's rotated space, so the whole shot tilts with the player.
        const D3DXVECTOR3 t = centre + TransformDirection(D3DXVECTOR3(0.0f, 1.8f, 0.0f), rotation);
        NewTarget = Point(t, NewTarget.w);
        NewEye = Point(t + TransformDirection(D3DXVECTOR3(0.0f, 0.4f, 6.0f), rotation), NewEye.w);
        TargetFovy = Degrees(50.0f);
        NewUp = FlatUp(TransformDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f), rotation));
        bindUp = false;
        break;
    }
    case 63: {
        const D3DXVECTOR3 ahead =
            TransformDirection(TransformDirection(D3DXVECTOR3(0.0f, 0.0f, 1.0f), YawMatrix(player.Angles().y)), rotation);
        cGameObj* best = TargetManager::FindInDirection(Point(centre), Point(ahead, 0.0f), Degrees(90.0f), 100.0f,
                                                        &player, 0);
        // With no target found F equals the centre, so the look point below is simply 1 above the
        // player.
        const D3DXVECTOR3 F = best != nullptr ? Centre(*best) : centre;
        NewTarget = Point(centre + (F - centre) * 0.2f + D3DXVECTOR3(0.0f, 1.0f, 0.0f), NewTarget.w);
        // A target 6 away gives an eye distance of 10 and moves the look point 1.2 toward it.
        const float o = best != nullptr ? Clamp(Length(F - centre) + 4.0f, 5.0f, 12.0f) : 7.0f;
        D3DXVECTOR3 v = TurnedZ(D3DXVECTOR3(-o, 0.0f, 0.0f), -Degrees(8.0f));
        // The ride's roll is applied after the 8 degree tilt, so the side view stays fixed
        // relative to the ride.
        if (w.rideObject != nullptr)
            v = TurnedZ(v, w.rideObject->Angles().z);
        NewEye = Point(Xyz(NewTarget) + v, NewEye.w);
        // Only the first 61 frames the program ever spends here are slow.
        bool slow = false;
        // The first frame is slow without being counted.
        if (sideViewIntroState == 0) {
            sideViewIntroState = 1;
            slow = true;
        } else if (sideViewIntroState == 1) {
            // Once 60 frames are counted the state moves on, and that same frame already uses the
            // shorter lag.
            if (sideViewIntroFrames >= kSideIntroFrames) {
                sideViewIntroState = 2;
            } else {
                slow = true;
                ++sideViewIntroFrames;
            }
        }
        for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagUp, kLagDistance})
            FollowLag[lag] = slow ? kSideSlowLag : kSideLag;
        break;
    }
    // Returns at once, since FollowDefault has already run a full set of follow steps.
    default:
        FollowDefault();
        return;
    }
    // Runs after the goals are written and before UpdateUpVector.
    BindPlayer();
    if (bindUp)
        UpdateUpVector();
}

void cCamera::FollowLookAround()
{
    if (TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    cGameObj& player = *TargetObject;
    // Clears the pitch offset on the first frame only, so the look starts level and later frames
    // keep what the player has dialled in. The flag must be zero again before a new look-around
    // can start level.
    if (lookAroundSecond == 0) {
        lookAroundSecond = 1;
        manualPitchOffset = 0.0f;
    }
    ApplyManualPitchOffset();
    const D3DXMATRIX& world = player.Root().world;
    // A fallback of 1.6 above the root for a model without bone 4. With the bone, the eye sits 0.1
    // in front of it.
    D3DXVECTOR3 eye = TransformPoint(D3DXVECTOR3(0.0f, 1.6f, 0.0f), world);
    D3DXVECTOR3 head;
    if (BonePoint(player, 4, &head))
        eye = head + TransformDirection(D3DXVECTOR3(0.0f, 0.0f, 0.1f), world);
    NewEye = Point(eye, NewEye.w);
    const D3DXVECTOR4& angles = player.Angles();
    // The orbit yaw points from the target to the eye, hence the half turn from the facing.
    TargetYaw = WrapAngle(angles.y + kPi);
    D3DXMATRIX e;
    // The manual offset stands in for the player's own x angle, while y and z are taken over.
    MatrixRotationEuler(&e, D3DXVECTOR3(manualPitchOffset, angles.y, angles.z), EULER_ZYX);
    const D3DXMATRIX M = Multiply(e, player.RotationMatrix());
    NewTarget = Point(eye + TransformDirection(D3DXVECTOR3(0.0f, 0.0f, 2.0f), M), NewTarget.w);
    NewUp = Point(TransformDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f), M));
    // Matches the 2 units between the eye and the target set above.
    TargetDistance = 2.0f;
    TargetFovy = Degrees(50.0f);
    UpdateFollowLag();
    // Written after UpdateFollowLag so that these values stand. The up and distance lags are left
    // as that call leaves them.
    for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagFovy})
        FollowLag[lag] = 10.0f;
}
