// The orbit sub-modes: the camera circles the player at a set angle, height
// and distance while a special action runs (aiming, grabs, finishers,
// weapons, hanging). Every member runs the standard follow sequence; its
// row below gives its yaw rule, pitch goal, target, distance and extras.
// Rows with two values pick them by a condition (the action phase, a big
// partner, the turn-in time); a missing aim object, partner or em0603
// leaves its rule at the row's fixed value.

#include "camera/CameraFollowMath.h"
#include "camera/PlayerCameraWords.h"
#include "camera/cCamera.h"
#include "obj/ObjCameraRecord.h"
#include "obj/Player.h"

#include <cmath>

using namespace CameraVector;
using namespace CameraFollow;

namespace {

constexpr float kRate = 0.15f;
constexpr float kLimit = 0.05235988f; // 3 degrees
constexpr float kStickAimSq = 640000.0f; // stick beyond 800
constexpr float kTurnInFrames = 30.0f;
constexpr float kTurnInSide = 0.34906584f; // 20 degrees
constexpr float kPartnerSwing = 2.5307274f; // 145 degrees
constexpr float kAimBias = 0.034906585f;   // 2 degrees
constexpr float kSettledSwing = 0.61086524f; // 35 degrees: 22 and 24 once their timer ran out

enum class eYaw {
    kNone,
    kSideSwing,     // side-swing with swing, rate, limit
    kFacing,        // ApproachAngle toward the player's yaw + swing
    kTurnIn,        // aiming turn-in, then behind the push direction
    kPartner,       // the partner-bearing rule
    kEm0603,        // toward the linked em0603
};
enum class ePitch { kFixed, kAim, kAimPlain, kLift, kNone };
enum class eFlag { kStays, kClears };
enum class eTarget { kPlayer, kYawed, kYawedAim, kAboveThenChoose, kChoose };
// What picks the second value of a row (and, with kPartnerBig as the
// second condition, the third and fourth).
enum class eCond { kNone, kPhase2, kPhaseSet, kPartnerBig, kTurnInDone, kLockHeld };
enum class eExtra { kNone, kEyeTargetYLag6, kFixedLag15, kFovy30 };

struct cOrbitRow {
    int subMode;
    bool hand, guarded;
    eYaw yaw;
    float swing, rate, limit;
    ePitch pitch;
    eFlag flag;
    eTarget target;
    eCond condA, condB;
    // Indexed by condA + 2 * condB.
    float pitchGoal[4];
    D3DXVECTOR3 point[4];
    float distance[4];
    eExtra extra;
    bool timer; // the 60-frame set switch of 22 and 24
};

constexpr float D(float d) { return Degrees(d); }
constexpr D3DXVECTOR3 V(float x, float y, float z) { return D3DXVECTOR3(x, y, z); }

// clang-format off
const cOrbitRow kOrbitRows[] = {
    // 2: aiming over the shoulder.
    {2, true, false, eYaw::kTurnIn, 0, kRate, kLimit, ePitch::kAim, eFlag::kClears, eTarget::kYawedAim,
     eCond::kNone, eCond::kNone, {0}, {V(0.4f, 1.5f, -1.3f)}, {3.6f}, eExtra::kNone, false},
    {3, true, false, eYaw::kTurnIn, 0, kRate, kLimit, ePitch::kAimPlain, eFlag::kClears, eTarget::kYawed,
     eCond::kNone, eCond::kNone, {0}, {V(0.4f, 1.1f, -1.0f)}, {3.2f}, eExtra::kNone, false},
    {13, true, false, eYaw::kNone, 0, kRate, kLimit, ePitch::kFixed, eFlag::kClears, eTarget::kYawed,
     eCond::kNone, eCond::kNone, {D(8)}, {V(0, 1.2f, 0)}, {3.2f}, eExtra::kNone, false},
    {14, false, false, eYaw::kFacing, 0, 0.3f, D(30), ePitch::kFixed, eFlag::kStays, eTarget::kPlayer,
     eCond::kNone, eCond::kNone, {D(-1)}, {V(0, 0.5f, 0)}, {2.5f}, eExtra::kNone, false},
    {16, false, false, eYaw::kFacing, -D(30), 0.3f, D(30), ePitch::kFixed, eFlag::kStays, eTarget::kPlayer,
     eCond::kNone, eCond::kNone, {D(3)}, {V(0, 0.3f, 0)}, {1.5f}, eExtra::kNone, false},
    {17, false, false, eYaw::kSideSwing, D(135), kRate, kLimit, ePitch::kFixed, eFlag::kStays, eTarget::kPlayer,
     eCond::kNone, eCond::kNone, {D(18)}, {V(0, 1.2f, 1)}, {3.2f}, eExtra::kNone, false},
    {18, true, true, eYaw::kSideSwing, kPartnerSwing, 0.8f, D(5), ePitch::kFixed, eFlag::kStays, eTarget::kPlayer,
     eCond::kNone, eCond::kNone, {D(-5)}, {V(0, 1.2f, 1)}, {3.6f}, eExtra::kNone, false},
    {19, true, true, eYaw::kSideSwing, kPartnerSwing, kRate, kLimit, ePitch::kFixed, eFlag::kStays, eTarget::kPlayer,
     eCond::kNone, eCond::kNone, {D(-5)}, {V(0, 1.2f, 1)}, {3.2f}, eExtra::kNone, false},
    {66, true, true, eYaw::kSideSwing, kPartnerSwing, kRate, kLimit, ePitch::kFixed, eFlag::kStays, eTarget::kPlayer,
     eCond::kNone, eCond::kNone, {D(-5)}, {V(0, 1.2f, 1)}, {3.2f}, eExtra::kNone, false},
    {20, true, true, eYaw::kSideSwing, D(120), kRate, kLimit, ePitch::kFixed, eFlag::kStays, eTarget::kPlayer,
     eCond::kPhase2, eCond::kPartnerBig, {D(-5), D(20), D(-5), D(20)},
     {V(0, 1.2f, 1), V(0, 2.7f, 1), V(0, 1.7f, 1), V(0, 3.2f, 1)}, {3.2f, 5.4f, 4.5f, 5.4f}, eExtra::kNone, false},
    {21, true, true, eYaw::kPartner, 0, kRate, kLimit, ePitch::kFixed, eFlag::kStays, eTarget::kPlayer,
     eCond::kPhaseSet, eCond::kNone, {D(-5), 0}, {V(0, 1.2f, 0), V(0, 1.0f, 0)}, {3.2f, 2.5f}, eExtra::kNone, false},
    {22, true, true, eYaw::kSideSwing, D(135), kRate, kLimit, ePitch::kFixed, eFlag::kStays, eTarget::kPlayer,
     eCond::kTurnInDone, eCond::kNone, {D(5), D(20)}, {V(0, 2.5f, 1), V(0, 2.5f, 0)}, {6, 4.5f}, eExtra::kNone, true},
    {24, true, true, eYaw::kSideSwing, D(135), kRate, kLimit, ePitch::kFixed, eFlag::kStays, eTarget::kPlayer,
     eCond::kTurnInDone, eCond::kNone, {D(5), D(20)}, {V(0, 2.5f, 1), V(0, 2.5f, 0)}, {6, 4.5f}, eExtra::kNone, true},
    {23, true, true, eYaw::kFacing, kPi, kRate, kLimit, ePitch::kFixed, eFlag::kStays, eTarget::kPlayer,
     eCond::kNone, eCond::kNone, {D(-5)}, {V(1.2f, 2.2f, 1)}, {5}, eExtra::kNone, false},
    {25, true, true, eYaw::kSideSwing, D(120), kRate, kLimit, ePitch::kLift, eFlag::kStays, eTarget::kPlayer,
     eCond::kNone, eCond::kNone, {D(-5)}, {V(0, 1.2f, 1)}, {3.2f}, eExtra::kNone, false},
    {26, false, false, eYaw::kSideSwing, D(10), kRate, kLimit, ePitch::kFixed, eFlag::kStays, eTarget::kPlayer,
     eCond::kPartnerBig, eCond::kNone, {D(-14), D(-20)}, {V(0, 0.6f, 0.5f), V(0, 0.6f, 0.5f)}, {2.2f, 3.5f},
     eExtra::kNone, false},
    {27, false, false, eYaw::kSideSwing, D(60), kRate, kLimit, ePitch::kFixed, eFlag::kStays, eTarget::kPlayer,
     eCond::kPartnerBig, eCond::kNone, {D(-14), D(-14)}, {V(0, 0.9f, 1), V(0, 0.9f, 1)}, {2.5f, 3.5f},
     eExtra::kNone, false},
    {28, true, true, eYaw::kSideSwing, D(45), kRate, kLimit, ePitch::kFixed, eFlag::kStays, eTarget::kPlayer,
     eCond::kPartnerBig, eCond::kNone, {D(-10), D(-20)}, {V(0, 0.9f, 0), V(0, 0.9f, 0)}, {2.5f, 3.5f},
     eExtra::kNone, false},
    {29, false, false, eYaw::kFacing, kPi, kRate, kLimit, ePitch::kFixed, eFlag::kStays, eTarget::kAboveThenChoose,
     eCond::kNone, eCond::kNone, {D(-12)}, {}, {}, eExtra::kNone, false},
    {30, true, false, eYaw::kNone, 0, kRate, kLimit, ePitch::kNone, eFlag::kStays, eTarget::kPlayer,
     eCond::kNone, eCond::kNone, {0}, {V(0, 1.2f, 1)}, {5.5f}, eExtra::kFovy30, false},
    {31, false, false, eYaw::kFacing, kPi, 0.1f, D(10), ePitch::kFixed, eFlag::kStays, eTarget::kChoose,
     eCond::kNone, eCond::kNone, {D(-8)}, {}, {}, eExtra::kNone, false},
    {57, false, false, eYaw::kSideSwing, D(135), kRate, kLimit, ePitch::kFixed, eFlag::kStays, eTarget::kPlayer,
     eCond::kNone, eCond::kNone, {D(-30)}, {V(0, 1.2f, -2)}, {10}, eExtra::kEyeTargetYLag6, false},
    {69, true, false, eYaw::kEm0603, 0, kRate, kLimit, ePitch::kFixed, eFlag::kClears, eTarget::kPlayer,
     eCond::kLockHeld, eCond::kNone, {D(-10), D(-10)}, {V(0, 1.2f, 2), V(0, 1.2f, 2)}, {10, 7},
     eExtra::kFixedLag15, false},
};
// clang-format on

const cOrbitRow* RowOf(int subMode)
{
    for (const cOrbitRow& row : kOrbitRows)
        if (row.subMode == subMode)
            return &row;
    return nullptr;
}

bool PartnerBig()
{
    cGameObj* partner = PlayerActionPartner();
    return partner != nullptr && partner->Scale().y >= 1.0f;
}

bool Holds(eCond c, const cCamera& cam, const cPlayerCameraWords& w)
{
    switch (c) {
    case eCond::kPhase2:
        return w.actionPhase >= 2;
    case eCond::kPhaseSet:
        return w.actionPhase != 0;
    case eCond::kPartnerBig:
        return PartnerBig();
    case eCond::kTurnInDone:
        return !(cam.SubModeTimer > 0.0f);
    case eCond::kLockHeld:
        return cam.lockTarget != nullptr && w.lockDrop == 0;
    case eCond::kNone:
        break;
    }
    return false;
}

// A point through a matrix's rotation and translation (the player's
// inverse rotation as a point map).
D3DXVECTOR3 Through(const D3DXVECTOR3& p, const D3DXMATRIX& m) { return TransformPoint(p, m); }

// The aim pitch toward the aim object's second aim point, and its raise.
float AimPitch(cGameObj& player, cGameObj* aim, float* raise)
{
    *raise = 0.0f;
    if (aim == nullptr)
        return 0.0f;
    const D3DXMATRIX& inv = player.InverseRotationMatrix();
    const D3DXVECTOR3 S = Through(Xyz(SubTargetPos(*aim)), inv);
    const D3DXVECTOR3 P = Through(TransformPoint(D3DXVECTOR3(0.0f, 1.5f, 0.0f), player.Root().world), inv);
    const D3DXVECTOR3 d = S - P;
    const float a = std::atan2(d.y, LengthXZ(d));
    *raise = std::max(0.0f, std::sin(a));
    return a;
}

// The lift of the body above the position (bone 0 against the position,
// in the player's inverse rotation); 0 without bone 0.
float BodyLift(cGameObj& player)
{
    const cModelNode* bone = player.GetBone(0);
    if (bone == nullptr)
        return 0.0f;
    const D3DXMATRIX& inv = player.InverseRotationMatrix();
    const D3DXVECTOR3 b = Through(D3DXVECTOR3(bone->world._41, bone->world._42, bone->world._43), inv);
    const D3DXVECTOR3 p = Through(Xyz(player.Position()), inv);
    return 2.0f * std::max(0.0f, (b.y - p.y) - 2.0f);
}

} // namespace

// Sub-modes 2 and 3: in the first 30 frames the camera swings to 20 degrees
// beside straight behind the player, unless the stick is pushed; then it
// keeps behind the push direction with a 20-degree dead band.
void cCamera::OrbitTurnIn()
{
    const cPlayerCameraWords& w = PlayerCameraWords();
    const bool pushed = w.stickLengthSq > kStickAimSq;
    if (SubModeStep == 0) {
        SubModeTimer = kTurnInFrames;
        SubModeStep = 1;
    }
    if (SubModeStep == 1) {
        if (pushed) {
            SubModeStep = 2;
            return;
        }
        SubModeTimer -= frameStep;
        if (SubModeTimer <= 0.0f) {
            SubModeStep = 2;
            return;
        }
        TargetYaw = ApproachAngle(TargetYaw, WrapAngle(TargetObject->Angles().y + kPi + kTurnInSide), kRate, kLimit);
        return;
    }
    if (!pushed)
        return;
    const float goal = WrapAngle(w.stickYaw + kPi);
    if (std::fabs(WrapAngle(TargetYaw - goal)) > kTurnInSide)
        TargetYaw = ApproachAngle(TargetYaw, goal, kRate, kLimit);
}

void cCamera::FollowOrbit(int subMode)
{
    const cOrbitRow* row = RowOf(subMode);
    if (row == nullptr || TargetObject == nullptr) {
        FollowDefault();
        return;
    }
    const cPlayerCameraWords& w = PlayerCameraWords();
    cGameObj& player = *TargetObject;
    if (row->timer) {
        if (SubModeStep == 0) {
            SubModeTimer = 60.0f;
            SubModeStep = 1;
        } else if (SubModeTimer > 0.0f) {
            SubModeTimer -= frameStep;
        }
    }
    const int pick = (Holds(row->condA, *this, w) ? 1 : 0) + (Holds(row->condB, *this, w) ? 2 : 0);

    if (row->hand)
        ApplyManualRotation();
    float raise = 0.0f, lift = 0.0f;
    if (row->pitch == ePitch::kLift)
        lift = BodyLift(player);
    if (!(row->guarded && rotated != 0)) {
        const float yaw = player.Angles().y;
        switch (row->yaw) {
        case eYaw::kSideSwing:
            SideSwingYaw(row->timer && (pick & 1) != 0 ? kSettledSwing : row->swing, row->rate, row->limit);
            break;
        case eYaw::kFacing:
            TargetYaw = ApproachAngle(TargetYaw, WrapAngle(yaw + row->swing), row->rate, row->limit);
            break;
        case eYaw::kTurnIn:
            OrbitTurnIn();
            break;
        case eYaw::kPartner:
            if (cGameObj* partner = PlayerActionPartner()) {
                const D3DXMATRIX& inv = player.InverseRotationMatrix();
                const D3DXVECTOR3 d = Through(Centre(player), inv) - Through(Xyz(partner->Position()), inv);
                const float a1 = std::atan2(d.x, d.z), a2 = std::atan2(-d.x, -d.z);
                float goal = WrapAngle(TargetYaw - a1) > 0.0f ? a2 - kPartnerSwing : a2 + kPartnerSwing;
                if (w.actionPhase != 0)
                    goal = a1;
                TargetYaw = ApproachAngle(TargetYaw, goal, kRate, kLimit);
            }
            break;
        case eYaw::kEm0603:
            if (w.linkedEm0603 != nullptr) {
                const cObjCameraRecord* r = w.linkedEm0603->CameraRecord();
                const D3DXVECTOR4 p = r != nullptr && r->pointSet != 0 ? r->pointToward : w.linkedEm0603->centre;
                float goal = WrapAngle(player.GetAngleToPos(p) + kPi - D(15));
                if (lockTarget != nullptr && w.lockDrop == 0)
                    goal = WrapAngle(goal - D(30));
                TargetYaw = ApproachAngle(TargetYaw, goal, kRate, kLimit);
            }
            break;
        case eYaw::kNone:
            break;
        }
        if (row->pitch != ePitch::kNone) {
            float g = row->pitchGoal[pick];
            if (row->pitch == ePitch::kAim)
                g = AimPitch(player, w.aimObject, &raise) + kAimBias;
            else if (row->pitch == ePitch::kAimPlain)
                g = AimPitch(player, w.aimObject, &raise);
            else if (row->pitch == ePitch::kLift)
                g = D(-5) - D(15) * std::min(1.0f, lift);
            pitchSettling = 1;
            if (!PitchStep(g) && row->flag == eFlag::kClears)
                pitchSettling = 0;
        }
    }
    pitchBiasClass = 0;
    pitchBiasGoal = 0.0f;
    UpdateAngles();

    switch (row->target) {
    case eTarget::kPlayer: {
        D3DXVECTOR3 v = row->point[pick];
        v.y += lift;
        NewTarget = Point(TransformPoint(v, player.Root().world), NewTarget.w);
        TargetDistance = row->distance[pick];
        break;
    }
    case eTarget::kYawed:
    case eTarget::kYawedAim: {
        D3DXVECTOR3 v = row->point[pick];
        if (row->target == eTarget::kYawedAim)
            v.y += raise;
        NewTarget = Point(Centre(player) + TransformDirection(v, Multiply(YawMatrix(TargetYaw), FrameMatrix)),
                          NewTarget.w);
        TargetDistance = row->distance[pick];
        break;
    }
    case eTarget::kAboveThenChoose:
        SetTargetAbovePlayer();
        [[fallthrough]];
    case eTarget::kChoose:
        ChooseFollowTarget();
        UpdateGoalDistance();
        break;
    }

    PlaceFollowEyeFromAngles(0);
    if (row->extra == eExtra::kFovy30)
        TargetFovy = D(30);
    if (row->extra == eExtra::kFixedLag15) {
        for (int lag : {kLagEyeXZ, kLagEyeY, kLagTargetXZ, kLagTargetY, kLagUp, kLagFovy})
            FollowLag[lag] = 15.0f;
        UpdateUpVector();
        return;
    }
    UpdateFollowLag();
    if (row->extra == eExtra::kEyeTargetYLag6)
        FollowLag[kLagEyeY] = FollowLag[kLagTargetY] = 6.0f;
    ResolveObstruction(0);
    UpdateUpVector();
}
