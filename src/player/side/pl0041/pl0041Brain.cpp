// pl0041's brain: the target, the attack decision, root motion near the
// target, ground and fall, the ride on an em0603 host, the attack volumes
// of its sequences and the four guns.

#include "player/side/pl0041/pl0041.h"

#include "obj/EnemyPartnerCalls.h"
#include "effectobj/et0004.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "obj/GroundHelpers.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"
#include "obj/cLookAtCtrl.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTargetRange = 30.0f;
// These are squared distances, so the tests need no square root: 64 stands for 8 units, 6.25 for
// 2.5, and the ranged band from 12.25 to 36 for 3.5 to 6 units.
constexpr float kFarSq = 64.0f;
constexpr float kCloseSq = 6.25f;
constexpr float kRangedNearSq = 12.25f, kRangedFarSq = 36.0f;
constexpr float kSixty = 1.0471976f;
// A cosine between two up axes. Below 0.7, which is a little over 45 degrees apart, DecideAttack
// treats the target as standing on another surface.
constexpr float kUpAgree = 0.7f;
constexpr float kStepDown = 0.5f;
constexpr float kMoveScale = 0.85f;
constexpr std::uint32_t kSoundTable = 0x21000;
// The application word's wall-walk bit: every surface counts as steep.
constexpr std::uint32_t kWallWalkArea = 0x80000u;

constexpr AttackKindRow kKindRows[] = {{11, false}, {16, false}, {24, false}, {36, false},
                                       {23, false}, {35, false}, {37, false}};
// UpdateAttackVolumes and AttackTypeOf both read this table, and pl0044 reaches it through
// AttackTypeOf, so a changed row affects both classes.
constexpr AttackTypeTable kKinds{kKindRows};

// The look bone is driven by the slot's look-at control and gives the shot its direction. The
// muzzle bone gives the start point, with the offset in that bone's own frame.
struct cSlotBones {
    int look, muzzle;
    D3DXVECTOR3 offset;
};
constexpr cSlotBones kSlotBones[pl0041::kGuns] = {
    {8, 12, {-0.31f, -0.02f, 0.07f}},
    {14, 18, {0.31f, -0.02f, 0.07f}},
    {20, 22, {0.0f, -0.15f, -0.06f}},
    {24, 26, {0.0f, -0.15f, -0.06f}},
};

float DistanceSq(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

// D3DX uses row vectors, so the second row of the rotation is the object's up axis in world space.
D3DXVECTOR3 UpOf(cGameObj& o)
{
    const D3DXMATRIX& r = o.RotationMatrix();
    return D3DXVECTOR3(r._21, r._22, r._23);
}

// The point in the object's own axes.
D3DXVECTOR3 Through(const D3DXMATRIX& inverse, const D3DXVECTOR4& p)
{
    const D3DXVECTOR3 v(p.x, p.y, p.z);
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &v, &inverse);
    return out;
}

// Inverts the world matrix on every call. For several points in one frame, invert once and use
// Through, as TrackTarget does.
D3DXVECTOR3 Local(cGameObj& o, const D3DXVECTOR4& p)
{
    D3DXMATRIX inverse;
    D3DXMatrixInverse(&inverse, nullptr, &o.Root().world);
    return Through(inverse, p);
}

} // namespace

// ---- the target

namespace {

// The target's hit points as the serial point saw them: it takes damage on
// its own worker during the phases. One that was no target then (a ride
// host) is read as it is.
std::int32_t TargetHp(const cGameObj& t)
{
    TargetManager::cSeenTarget s;
    return TargetManager::Seen(&t, &s) != 0 ? s.hp : t.hp;
}

} // namespace

// Only drops a target, it does not look for another. While attackHold runs the target is dropped
// here, but SelectTarget may set one again in the same TrackTarget call, which is why DecideAttack
// tests attackHold itself.
void pl0041::ValidateTarget()
{
    cGameObj* t = Target();
    if (t == nullptr) {
        target.Set(nullptr);
        return;
    }
    if (attackHold > 0.0f || t->IsActive() == 0 || TargetHp(*t) < 1 || (t->flags.load() & ObjFlags::kFlagDead) != 0)
        target.Set(nullptr);
}

// Fills the snapshot that the decision, the root motion, the alignment and the guns read in place
// of the live object. With no target only the owner field changes and the other fields keep their
// old values, so test Target() before using them.
void pl0041::SeeTarget()
{
    cGameObj* t = Target();
    seen.of = t;
    if (t == nullptr)
        return;
    // As the serial point saw it: the target moves on its own worker while
    // this one's phases run.
    if (TargetManager::cSeenTarget s; TargetManager::Seen(t, &s) != 0) {
        seen.position = s.position;
        seen.point = s.aim;
        seen.up = s.up;
        seen.front = s.front;
        seen.hp = s.hp;
        return;
    }
    // Reached for an object the serial point did not record, such as a ride host: it is read live,
    // with up and front taken from rows two and three of its rotation.
    seen.position = t->Position();
    t->GetTargetPos(&seen.point);
    const D3DXMATRIX& r = t->RotationMatrix();
    seen.up = D3DXVECTOR3(r._21, r._22, r._23);
    seen.front = D3DXVECTOR3(r._31, r._32, r._33);
    seen.hp = t->hp;
}

// A ride pins the target to the host. Otherwise the search result is stored as it comes.
void pl0041::SelectTarget()
{
    if (riding != 0) {
        target.Set(Host());
        return;
    }
    target.Set(TargetManager::FindNearestSeen(this, kTargetRange, this, nullptr, 0));
}

// While riding it returns before the distance and height fields are written, so they keep their
// values from before the ride. DecideAttack chooses its ride attacks without them.
void pl0041::TrackTarget()
{
    if (riding != 0) {
        target.Set(Host());
        return;
    }
    ValidateTarget();
    if (Target() == nullptr)
        SelectTarget();
    cGameObj* t = Target();
    // Without a target the fields read as a level target 5 units away, so a reader that skips the
    // target test does not see a close one.
    distanceSq = 25.0f;
    heightDiff = heightAbs = 0.0f;
    if (t == nullptr)
        return;
    // A snapshot already taken of the same object is kept. Only a target that changed since then
    // is read here, so the fields below do not mix two objects.
    if (seen.of != t)
        SeeTarget();
    // Both points into the root's frame through one inverse.
    D3DXMATRIX inverse;
    D3DXMatrixInverse(&inverse, nullptr, &Root().world);
    const D3DXVECTOR3 a = Through(inverse, seen.position);
    const D3DXVECTOR3 b = Through(inverse, Position());
    // Height is measured along its own up axis, not the world's. Standing on a wall with its up
    // axis along world X, at scale 1, a target 2 units further along X gives a height of 2 and
    // adds nothing to the distance.
    heightDiff = a.y - b.y;
    heightAbs = std::fabs(heightDiff);
    distanceSq = (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}

// pl0041::DecideAttack. In: mode 0 normal, 1 melee only, 2 ranged
// preferred. 1 when an action started or it chose to wait.
int pl0041::DecideAttack(int mode)
{
    cGameObj* t = Target();
    if (t == nullptr || attackHold > 0.0f)
        return 0;
    // The unsigned angle between its heading and the target, wrapped so that headings on either
    // side of the half turn compare as close. Only the close-range choices below use it.
    const float angle = std::fabs(WrapAngle(GetAngleToPos(seen.position) - Angles().y));
    if (riding != 0 && Host() != nullptr) {
        const D3DXVECTOR3 up = UpOf(*this);
        const D3DXVECTOR4 chest(Position().x + up.x, Position().y + up.y, Position().z + up.z, 1.0f);
        D3DXVECTOR4 q;
        // On a ride the distance that counts is from a point one unit up its own axis to the
        // nearest live part of the host. Within 4 units it picks one of four strings at random,
        // beyond that it fires the volley.
        EnemyPartnerCalls::Em0603NearestLivePart(*Host(), chest, &q);
        if (DistanceSq(q, chest) < 16.0f) {
            constexpr std::int32_t kPick[4] = {kStringC, kStringA, kStringD, kStringB};
            // The clamp keeps the index inside the table whichever way RangeInt treats its upper
            // bound.
            SetAction(kModeNormal, kPick[std::clamp(gRandom.RangeInt(0, 3), 0, 3)], 0, 0);
        } else {
            SetAction(kModeNormal, kVolley, 0, 0);
        }
        return 1;
    }
    // The volley answers targets that melee cannot reach. A target on a wall beside it, with up
    // axes at right angles, gives a dot product of 0 and draws a volley even from 2 units away.
    // The 300 is set only when a volley starts, so a failed test does not delay the next one.
    if (volleyTimer <= 0.0f) {
        const D3DXVECTOR3 u = UpOf(*this), v = seen.up;
        if (DistanceSq(seen.position, Position()) > kFarSq || D3DXVec3Dot(&u, &v) < kUpAgree) {
            volleyTimer = 300.0f;
            SetAction(kModeNormal, kVolley, 0, 0);
            return 1;
        }
    }
    if (distanceSq < kCloseSq) {
        if (heightAbs < 0.5f) {
            // A target more than 60 degrees off its heading gets kStringB. One in front gets one
            // of the other three at random.
            std::int32_t next = kStringB;
            if (angle < kSixty) {
                constexpr std::int32_t kPick[3] = {kStringC, kStringA, kStringD};
                next = kPick[std::clamp(gRandom.RangeInt(0, 2), 0, 2)];
            }
            SetAction(kModeNormal, next, 0, 0);
            return 1;
        }
        // For a target more than 1.5 above, 1 is returned even when it is outside the 60 degrees
        // and no action starts: that is the choice to wait. A close target 1 unit above or below
        // matches neither height test, falls through, fails the ranged band and ends in 0.
        if (heightDiff > 1.5f) {
            if (angle < kSixty)
                SetAction(kModeNormal, kLauncher, 0, 0);
            return 1;
        }
    }
    if (mode == 1)
        return 0;
    if (rangedCooldown > 0.0f || !(distanceSq > kRangedNearSq && distanceSq < kRangedFarSq))
        return 0;
    // Mode 2 dashes whatever the roll is. A roll of 4 or less in another mode starts nothing, but
    // it still returns 1 and sets a short cooldown, so the roll is not repeated on the next call.
    if (gRandom.RangeInt(0, 10) > 4 || mode == 2) {
        SetAction(kModeNormal, kDash, 0, 0);
        rangedCooldown = 600.0f;
    } else {
        rangedCooldown = 30.0f;
    }
    return 1;
}

// ---- moving

void pl0041::ApplyRootMotionNearTarget(bool airborne)
{
    // On a ride RideMove places the object, and root motion on top of it would pull it off its
    // distance.
    if (riding != 0)
        return;
    cGameObj* t = Target();
    if (t == nullptr) {
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    }
    D3DXVECTOR3 l = Local(*this, seen.point);
    l.y -= 1.0f;
    // Squared distance across its own floor plane. The limit of 2.25 below is 1.5 units.
    const float h = l.x * l.x + l.z * l.z;
    const bool inAir = groundFlag == 0;
    // Near means within 1.5 units across and 2 along its up axis. With the airborne argument set
    // and no ground under it, the height limit grows to 8, so a target far below still counts.
    const bool close = (h < 2.25f && std::fabs(l.y) < 2.0f) || (airborne && inAir && h < 2.25f && std::fabs(l.y) < 8.0f);
    if (!close)
        motion.ApplyRootMotion(1.0f, 1.0f);
    else if (!inAir)
        motion.ApplyRootMotion(0.5f, 1.0f);
}

// Makes a fall start softly and then speed up. With gravity 0.01 the factor is 0.75 at velocity 0,
// 1.05 at -0.03, and stays at 1.2 from -0.045 on. Upward movement is not scaled. pl0044 uses the
// same curve.
float pl0041::FallFactor(float velocityY, float g)
{
    if (velocityY > 0.0f)
        return 1.0f;
    // A gravity of 0 (or less) has no fall to scale.
    if (g <= 0.0f)
        return 0.0f;
    return std::clamp(0.75f - velocityY / (g * 10.0f), 0.75f, 1.2f);
}

// Moves the object by its jump velocity, which is kept in its own frame: on a wall the y part
// therefore acts along the wall's normal once the up axis is aligned.
void pl0041::ApplyVelocity()
{
    if (riding != 0 || moveWord == 0)
        return;
    // The fall speed is updated before the step so that this frame already moves by the new value.
    // The factor takes the unscaled gravity, while the fall itself takes the scaled one.
    jumpVelocity.y = ApplyFallVelocity(jumpVelocity.y, gravity * kMoveScale, timeScale, FallFactor(jumpVelocity.y, gravity));
    const D3DXVECTOR3 v(jumpVelocity.x, jumpVelocity.y, jumpVelocity.z);
    D3DXVECTOR3 w;
    D3DXVec3TransformNormal(&w, &v, &Root().world);
    D3DXVECTOR4& p = Position();
    p.x += w.x * timeScale * kMoveScale;
    p.y += w.y * timeScale * kMoveScale;
    p.z += w.z * timeScale * kMoveScale;
}

// Returns 1 only with ground under it. The ride comes first: when RideMove has placed the object,
// no ground is searched, since a snap would pull it off the host.
int pl0041::ProbeGround()
{
    if (RideMove() != 0)
        return 0;
    // With time stopped the ground state and the air time stay as they were.
    if (timeScale <= 0.0f)
        return 0;
    // While it rises no ground is searched. The floor just left would otherwise be found again and
    // the jump velocity cleared below.
    if (jumpVelocity.y > 0.0f) {
        groundFlag = 0;
        airTime += timeScale;
        return 0;
    }
    // Only one that stood on ground and may move is held down over steps of up to 0.5. In a fall
    // the tolerance is 0, so it does not snap to a floor it has not reached.
    const bool held = groundFlag != 0 && moveWord != 0;
    if (GroundSnap(*this, *ground_, previousPosition, held, held ? kStepDown : 0.0f) == 0) {
        groundFlag = 0;
        airTime += timeScale;
        return 0;
    }
    jumpVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    groundFlag = 1;
    airTime = 0.0f;
    const cColckResult& r = ground_->Result();
    SetGround(r);
    surfaceFlags = r.surfaceFlags;
    const D3DXVECTOR3 n(r.normal.x, r.normal.y, r.normal.z);
    // A slope of more than about 45 degrees, either surface flag or the application word's bit
    // makes it align to the surface instead of standing upright.
    const bool steep = n.y < 0.7f || (r.surfaceFlags & (0x100u | 0x400u)) != 0 ||
                       GameFlags::Test(ObjFlags::kAppWord, kWallWalkArea);
    // Surfaces with flag 0x2000 leave the up axis as it is. On others it turns by a tenth of the
    // angle, at most one degree a call.
    if ((r.surfaceFlags & 0x2000u) == 0) {
        constexpr float kOneDegree = 0.017453292f;
        if (steep)
            TurnUpAxisToward(*this, n, 0.1f, kOneDegree);
        else if (UpOf(*this).y >= 0.7f)
            TurnUpAxisToward(*this, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.1f, kOneDegree);
    }
    return 1;
}

// ---- riding

void pl0041::RideOn(cGameObj* host, float distance)
{
    // A ride in progress is not replaced, so a second call changes neither the host nor the
    // distance.
    if (host == nullptr || riding != 0)
        return;
    rideDistance = distance;
    rideHost.Set(host);
    riding = 1;
    rideVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    SetAction(kModeNormal, kRideIdle, 0, 0);
    EspManager::CallEffectOnObject(kRideBankOwner, 2, &timeScaleHandle, this, static_cast<int>(0x80000000u), this, 0);
}

// Its back (local -Z of yaw and rotation) turned toward the direction by a
// tenth, at most 30 degrees; the up axis is the turn's axis for opposite
// directions.
void pl0041::TurnBackToward(const D3DXVECTOR3& to)
{
    constexpr float kBackRate = 0.1f, kBackLimit = 0.5235988f;
    const D3DXMATRIX r = RotationMatrix();
    D3DXMATRIX yaw;
    D3DXMatrixRotationY(&yaw, Angles().y);
    // The yaw is kept apart from the rotation matrix, so the real facing is the product of the
    // two. Only the matrix is turned below and the yaw stays.
    const D3DXMATRIX world = yaw * r;
    const D3DXVECTOR3 local(0.0f, 0.0f, -1.0f), up(r._21, r._22, r._23);
    D3DXVECTOR3 back;
    D3DXVec3TransformNormal(&back, &local, &world);
    D3DXMATRIX turn, turned;
    MatrixTurnToward(&turn, back, to, up, kBackRate, kBackLimit);
    // The turn is multiplied on the right, so it acts in world axes after the existing rotation.
    // The inverse must be rebuilt afterwards to match.
    D3DXMatrixMultiply(&turned, &r, &turn);
    SetRotationMatrix(turned);
    RebuildInverseRotation();
}

// Drifts by the ride velocity, then eases toward the ride distance from the host. Returns 0 when
// there is no ride or the host is gone, and ProbeGround then goes on with the normal ground
// search.
int pl0041::RideMove()
{
    cGameObj* host = Host();
    if (riding == 0 || host == nullptr)
        return 0;
    const D3DXVECTOR3 v(rideVelocity.x, rideVelocity.y, rideVelocity.z);
    D3DXVECTOR3 w;
    D3DXVec3TransformNormal(&w, &v, &Root().world);
    D3DXVECTOR4& p = Position();
    p.x += w.x * timeScale;
    p.y += w.y * timeScale;
    p.z += w.z * timeScale;
    // The drift loses a tenth on every call, whatever the time scale: 1.0 becomes 0.9, then 0.81.
    rideVelocity = D3DXVECTOR4(rideVelocity.x * 0.9f, rideVelocity.y * 0.9f, rideVelocity.z * 0.9f, rideVelocity.w * 0.9f);
    const D3DXVECTOR4 at = EnemyPartnerCalls::Em0603PointToward(*host, p);
    D3DXVECTOR3 n(p.x - at.x, p.y - at.y, p.z - at.z);
    const float length = D3DXVec3Length(&n);
    // When it lies on the host's point there is no direction to normalise, and dividing would give
    // invalid numbers. The turn below is skipped for the same reason.
    if (length > 1.0e-6f)
        n = D3DXVECTOR3(n.x / length, n.y / length, n.z / length);
    // Each call closes a tenth of the gap. At 10 units from the host's point with a ride distance
    // of 5, it ends at 9.5.
    p.x = 0.9f * p.x + 0.1f * (at.x + n.x * rideDistance);
    p.y = 0.9f * p.y + 0.1f * (at.y + n.y * rideDistance);
    p.z = 0.9f * p.z + 0.1f * (at.z + n.z * rideDistance);
    if (length > 1.0e-6f)
        TurnBackToward(n);
    groundFlag = 0;
    return 1;
}

// ---- attack volumes

void pl0041::UpdateAttackVolumes()
{
    SeqWindow windows[kSeqVolumes];
    const cSeqAttackFrame frame{1, 0.0f, -1, false, false};
    BuildSeqAttackVolumes(*this, windows, kSeqVolumes, kKinds, frame, [this](int i) -> cAtHit& { return SeqVolume(i); });
}

int pl0041::AnyAttackHit() const
{
    for (int i = 0; i < kSeqVolumes; ++i)
        if (SeqVolume(i).hit.load(std::memory_order_relaxed) != 0)
            return 1;
    return 0;
}

// Requests one sphere of radius 2.5 around the root bone, or around the position when the model
// has no such bone.
void pl0041::RequestBodyAttack()
{
    cAtHit& a = BodyAttack();
    a.SetTypePower(266, 400, 0.0f);
    D3DXVECTOR4 at = Position();
    if (const cModelNode* root = AimNode(0))
        at = AimThrough(*root, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    a.SetSphere(1, &hitOwner, at, 2.5f);
}

// ---- body alignment

// The root bone's world place (the position without a root bone), the
// matrices brought up to date first.
D3DXVECTOR3 pl0041::RootPlace()
{
    UpdateMatrices();
    if (const cModelNode* root = AimNode(0))
        return D3DXVECTOR3(root->world._41, root->world._42, root->world._43);
    return D3DXVECTOR3(Position().x, Position().y, Position().z);
}

// The position moved so that the root bone is back at its place before a
// turn.
void pl0041::KeepRootAt(const D3DXVECTOR3& before)
{
    const D3DXVECTOR3 after = RootPlace();
    // A turn pivots about the position, which moves the root bone. With the root 1 above the
    // position, turning up from +Y to +X carries it from (0,1,0) to (1,0,0), so the position gets
    // (-1,+1,0) to bring it back.
    Position().x += before.x - after.x;
    Position().y += before.y - after.y;
    Position().z += before.z - after.z;
    UpdateMatrices();
}

// The up axis turned fully onto the direction with the root bone kept
// where it was: the position takes the root's shift back.
void pl0041::TurnUpKeepingRoot(const D3DXVECTOR3& to)
{
    const D3DXVECTOR3 before = RootPlace();
    TurnUpAxisToward(*this, to, 1.0f, 3.14159265f);
    KeepRootAt(before);
}

// The target's rotation (as the serial point saw its axes) taken with
// the root bone kept where it was.
void pl0041::TakeTargetRotation()
{
    const D3DXVECTOR3 before = RootPlace();
    D3DXVECTOR3 right;
    // Up crossed with front gives right in the matrix's row order: (0,1,0) and (0,0,1) give
    // (1,0,0), which builds the identity.
    D3DXVec3Cross(&right, &seen.up, &seen.front);
    const D3DXMATRIX r(right.x, right.y, right.z, 0.0f, seen.up.x, seen.up.y, seen.up.z, 0.0f, seen.front.x,
                       seen.front.y, seen.front.z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    SetRotationMatrix(r);
    RebuildInverseRotation();
    KeepRootAt(before);
}

// Turns the whole way in one call, unlike the gradual correction in ProbeGround.
void pl0041::StandUpright()
{
    TurnUpKeepingRoot(D3DXVECTOR3(0.0f, 1.0f, 0.0f));
}

void pl0041::AlignToTargetUp()
{
    // Without a target the snapshot may hold the axes of an earlier one, so nothing is turned.
    if (Target() != nullptr)
        TurnUpKeepingRoot(seen.up);
}

// Rays at chest height 1.5 back in its own axes: straight, then 0.5 to
// either side; the first hit wins unless its surface has flag 0x1000.
int pl0041::ProbeWallBehind()
{
    const D3DXVECTOR3 up = UpOf(*this);
    const D3DXVECTOR4 chest(Position().x + up.x, Position().y + up.y, Position().z + up.z, 1.0f);
    for (float side : {0.0f, -0.5f, 0.5f}) {
        const D3DXVECTOR3 local(side, 1.0f, -1.5f);
        D3DXVECTOR3 end;
        D3DXVec3TransformCoord(&end, &local, &Root().world);
        if (wall_->TestSegment(chest, D3DXVECTOR4(end.x, end.y, end.z, 1.0f), 0, 0) == 0)
            continue;
        const cColckResult& r = wall_->Result();
        // A marked surface ends the probe at once. The remaining rays are not tried.
        if ((r.surfaceFlags & 0x1000u) != 0)
            return 0;
        // Puts its origin on the wall and turns the up axis onto the wall's normal in one step, so
        // the landing action starts already aligned.
        Position() = D3DXVECTOR4(r.position.x, r.position.y, r.position.z, 1.0f);
        TurnUpAxisToward(*this, D3DXVECTOR3(r.normal.x, r.normal.y, r.normal.z), 1.0f, 3.14159265f);
        SetAction(kModeNormal, kLand, 0, 1);
        return 1;
    }
    return 0;
}

// ---- guns

void pl0041::InitGunSlot(int k)
{
    cGunSlot& s = gunSlots[k];
    s.lookBone = kSlotBones[k].look;
    s.muzzleBone = kSlotBones[k].muzzle;
    s.muzzleOffset = kSlotBones[k].offset;
    // The slot is enabled but not armed, so UpdateGuns skips it until SetupGunSlot has run.
    s.enabled = 1;
    s.armed = 0;
    s.aimObject.Set(nullptr);
    s.aimValid = s.clearAim = 0;
    s.period = kGunPeriod;
    s.countdown = 0.0f;
    s.lookOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

// Needs InitGunSlot first, which sets the bone used here. Note the parameter order: y comes before
// x.
void pl0041::SetupGunSlot(int k, float countdown, float y, float x, float yawLimit, float pitchLimit)
{
    cGunSlot& s = gunSlots[k];
    s.countdown = countdown;
    s.armed = 1;
    s.aimObject.Set(nullptr);
    s.clearAim = 0;
    s.lookOffset = D3DXVECTOR4(x, y, 0.0f, 1.0f);
    s.yawLimit = yawLimit;
    s.pitchLimit = pitchLimit;
    cLookAtCtrl& look = LookAt(k);
    look.Set(this, s.lookBone, -1);
    look.SetOffset(s.lookOffset, yawLimit, pitchLimit);
    look.speed = 0.5f;
}

// Copies the aim point once and does not follow the object, so call it again to track a moving
// one. With null only the object is dropped, and the last valid point stays in use until it is
// cleared elsewhere.
void pl0041::SetGunTarget(int k, cGameObj* object)
{
    cGunSlot& s = gunSlots[k];
    s.aimObject.Set(object);
    if (object == nullptr)
        return;
    s.aimValid = 1;
    // The current target is taken from the snapshot, as it may be moving on its own worker. Any
    // other object is asked directly.
    if (object == seen.of)
        s.aimPoint = seen.point;
    else
        object->GetTargetPos(&s.aimPoint);
}

void pl0041::ResetGunSlots()
{
    for (cGunSlot& s : gunSlots)
        s.armed = s.aimValid = 0, s.decaying = 0.0f;
}

// Aims and counts down each armed gun and returns 1 if one fired. Modes 1 and 3 let only the given
// slot fire, and mode 3 also switches aiming off.
int pl0041::UpdateGuns(int mode, int slot, float rate)
{
    int fired = 0;
    for (int k = 0; k < kGuns; ++k) {
        cGunSlot& s = gunSlots[k];
        if (s.enabled == 0 || s.armed == 0)
            continue;
        s.decaying = std::max(0.0f, s.decaying - timeScale * rate);
        if (s.clearAim != 0) {
            s.aimObject.Set(nullptr);
            s.aimValid = 0;
        }
        const bool aim = s.aimValid != 0 && mode != 3;
        LookAt(k).Update(aim ? s.aimPoint : Position(), aim);
        s.countdown -= timeScale * rate;
        if (s.countdown > 0.0f)
            continue;
        // Restarted before the slot test, so in modes 1 and 3 the other guns keep their rhythm
        // without firing. Time past zero is not carried over.
        s.countdown = s.period;
        if ((mode != 1 && mode != 3) || k == slot) {
            D3DXMATRIX m;
            D3DXMatrixIdentity(&m);
            // The look bone carries the aim, so its matrix gives the shot's direction. A model
            // without that bone fires along the root.
            if (const cModelNode* bone = GetBoneCount() > 0 ? GetBone(s.lookBone) : nullptr)
                m = bone->world;
            else
                m = Root().world;
            FireFromSlot(k, m);
            s.fired = 1;
            s.afterFire = 60.0f;
            fired = 1;
        }
    }
    return fired;
}

void pl0041::FireFromSlot(int k, const D3DXMATRIX& matrix)
{
    const float sx = gRandom.RangeFloat(-1.0f, 1.0f) * 0.02f;
    const float sy = gRandom.RangeFloat(-1.0f, 1.0f) * 0.02f;
    // The side parts reach 0.02 against 2 forward, so a shot strays by about 0.6 degrees at most
    // on each axis. The vector is not normalised.
    const D3DXVECTOR3 d(sx, sy, 2.0f);
    D3DXVECTOR3 w;
    D3DXVec3TransformNormal(&w, &d, &matrix);
    FireShot(k, D3DXVECTOR4(w.x, w.y, w.z, 0.0f));
}

void pl0041::FireShot(int k, const D3DXVECTOR4& direction)
{
    cGunSlot& s = gunSlots[k];
    ++s.shots;
    const D3DXVECTOR3 up = UpOf(*this);
    D3DXVECTOR4 start(Position().x + up.x, Position().y + up.y, Position().z + up.z, 1.0f);
    // Without a muzzle bone the shot starts one unit up its own axis. With one, each axis of the
    // offset is shifted at random by up to 0.2.
    if (const cModelNode* muzzle = GetBoneCount() > 0 ? GetBone(s.muzzleBone) : nullptr) {
        const float jx = gRandom.RangeFloat(-1.0f, 1.0f), jy = gRandom.RangeFloat(-1.0f, 1.0f),
                    jz = gRandom.RangeFloat(-1.0f, 1.0f);
        const D3DXVECTOR4 jitter(s.muzzleOffset.x + jx * 0.2f, s.muzzleOffset.y + jy * 0.2f,
                                 s.muzzleOffset.z + jz * 0.2f, 1.0f);
        start = AimThrough(*muzzle, jitter);
    }
    // If no shot object can be made, the record and the sound are skipped, but the held gun below
    // still fires.
    if (auto* shot = dynamic_cast<et0004*>(ObjManager::Create(et0004::kId, nullptr, ObjManager::kCategoryAsTable))) {
        ShotRecord record;
        record.owner.Set(this);
        record.targetFilter = 1;
        record.attackType = 0;
        record.radius = 0.2f;
        record.power = 100.0f;
        record.direction = direction;
        shot->Fire(record, 90.0f, start);
        PlaySe(10, static_cast<int>(kSoundTable), 1, 0);
    }
    if (auto* gun = dynamic_cast<cPlayerWeapon*>(Gun(k)))
        gun->Fire(0);
}

// The table also yields a sub kind, which callers of this function do not get.
int pl0041::AttackTypeOf(int kind)
{
    int subKind = 0;
    return kKinds.TypeOf(kind, &subKind);
}
