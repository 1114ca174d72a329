// The game object's movement: the frame move delta, the anchor transform
// that paired motion and transform blends share, plain steps of the
// position, and area forces and surface classes.

#include "obj/cGameObj.h"

#include "hit/cColck.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwLookMatrix.h"
#include "hw/math/HwMatrix.h"
#include "model/MotQuery.h"
#include "obj/ObjMath.h"
#include "obj/TargetManager.h"
#include "obj/place/PlaceAreaManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

using namespace ObjMath;

namespace {

constexpr D3DXVECTOR4 kNoDelta(0.0f, 0.0f, 0.0f, 1.0f);
constexpr int kOrder = EULER_ZYX;
constexpr float kSurgeStep = 0.29670596f;
constexpr float kSwayStepA = 0.2268928f;
constexpr float kSwayStepB = 0.12217305f;
constexpr float kSwayPitch = 0.2617994f;
constexpr float kSwayYaw = 0.34906584f;
constexpr std::uint32_t kWaterClass = 12;
constexpr float kSurfaceEnemyRange = 500.0f;
constexpr std::uint32_t kSurfaceEnemy = 0x20300;
constexpr std::uint32_t kSurfaceEnemyClass = 18;
constexpr int kMotionRootBone = MotLayout::kRootBone;

// Surface masks in test order, each match replacing the class.
constexpr struct {
    std::uint32_t mask;
    std::uint32_t surfaceClass;
} kSurfaceClasses[] = {
    {0x80, 6},     {0x4, 3},      {0x8, 2},       {0x10, 1},       {0x20, 4},   {0x40, 5},
    {0x1000, 7},   {0x4000, 8},   {0x20000, 9},   {0x10000000, 10}, {0x2, 11},   {0x20000000, 11},
    {0x200, 15},   {0x400, 15},   {0x80000, 16},  {0x100000, 17},
};

D3DXMATRIX EulerMatrix(const D3DXVECTOR4& angles)
{
    D3DXMATRIX m;
    MatrixRotationEuler(&m, Hw::Xyz(angles), kOrder);
    return m;
}

D3DXMATRIX EulerMatrix(float x, float y, float z)
{
    return EulerMatrix(D3DXVECTOR4(x, y, z, 0.0f));
}

void AddXyz(D3DXVECTOR4& to, const D3DXVECTOR3& v)
{
    to.x += v.x;
    to.y += v.y;
    to.z += v.z;
}

// RotationY(yaw) x m.
D3DXMATRIX YawThen(float yaw, const D3DXMATRIX& m)
{
    D3DXMATRIX r = EulerMatrix(0.0f, yaw, 0.0f);
    D3DXMatrixMultiply(&r, &r, &m);
    return r;
}

// Euler(angles) x base with the translation t.
D3DXMATRIX AnchorFrame(const D3DXVECTOR4& angles, const D3DXMATRIX& base, const D3DXVECTOR4& t)
{
    D3DXMATRIX m = EulerMatrix(angles);
    D3DXMatrixMultiply(&m, &m, &base);
    m._41 = t.x;
    m._42 = t.y;
    m._43 = t.z;
    return m;
}

// The anchor a paired move or a blend aims at, with its weight and step.
void SetAnchor(cGameObj& o, const D3DXVECTOR4& position, const D3DXVECTOR4& angles, const D3DXMATRIX& base,
               float weight, float step, cGameObj* partner)
{
    o.anchorPosition = position;
    o.anchorAngles = angles;
    o.baseMatrix = base;
    o.blendWeight = weight;
    o.blendStep = step;
    o.partner = partner;
}

void PlaceAtAnchor(cGameObj& o, const D3DXMATRIX& base)
{
    o.Position() = o.anchorPosition;
    o.Angles() = o.anchorAngles;
    o.SetRotationMatrix(base);
    o.RebuildInverseRotation();
}

} // namespace

// ---- move delta and anchors

void cGameObj::UpdateMoveDelta()
{
    if (movePending != 0) {
        // The carry's w (1 when nothing was carried) is not the object's own.
        const D3DXVECTOR4& carried = move.GetDelta();
        frameMoveDelta = Position() - previousPosition -
                         D3DXVECTOR4(carried.x, carried.y, carried.z, 0.0f);
        anchorPosition = anchorPosition + frameMoveDelta;
    } else {
        frameMoveDelta = kNoDelta;
    }
    movePending = 0;
}

void cGameObj::ClearMoveDelta()
{
    frameMoveDelta = kNoDelta;
}

void cGameObj::AddAnchorMove(const D3DXVECTOR4& v)
{
    if (partner != nullptr && partner->IsRetired())
        partner = nullptr;
    anchorPosition = anchorPosition + v;
    if (partner != nullptr)
        partner->anchorPosition = partner->anchorPosition + v;
}

void cGameObj::MoveAnchorRotated(float yaw, const D3DXVECTOR4& v)
{
    AddAnchorMove(D3DXVECTOR4(Turned(Hw::Xyz(v), YawThen(yaw, baseMatrix)), 0.0f));
}

void cGameObj::MoveAnchorForward(float yaw, float distance)
{
    MoveAnchorRotated(yaw, D3DXVECTOR4(0.0f, 0.0f, distance, 0.0f));
}

void cGameObj::RotateAnchor(float angle)
{
    if (partner != nullptr && partner->IsRetired())
        partner = nullptr;
    const D3DXMATRIX before = AnchorFrame(anchorAngles, baseMatrix, anchorPosition);
    anchorAngles.y = WrapAngle(anchorAngles.y + angle);
    if (partner == nullptr)
        return;
    D3DXMATRIX inverse;
    D3DXMatrixInverse(&inverse, nullptr, &before);
    const D3DXMATRIX after = AnchorFrame(anchorAngles, baseMatrix, anchorPosition);
    const D3DXVECTOR3 local = Through(Hw::Xyz(partner->anchorPosition), inverse);
    const D3DXVECTOR3 moved = Through(local, after);
    partner->anchorPosition = D3DXVECTOR4(moved, partner->anchorPosition.w);
    partner->anchorAngles.y = WrapAngle(partner->anchorAngles.y + angle);
}

void cGameObj::TurnAnchorToward(float target, float rate, float maxStep)
{
    const float y = Angles().y;
    const float d = ApproachAngle(y, target, timeScale * rate, maxStep);
    RotateAnchor(WrapAngle(d - y));
}

// ---- plain steps

void cGameObj::TurnUpToward(const D3DXVECTOR3& to, float rate, float limit)
{
    const D3DXMATRIX r = RotationMatrix();
    const D3DXVECTOR3 up(r._21, r._22, r._23), forward(r._31, r._32, r._33);
    D3DXMATRIX turn, turned;
    MatrixTurnToward(&turn, up, to, forward, std::min(rate, 1.0f), limit);
    D3DXMatrixMultiply(&turned, &r, &turn);
    SetRotationMatrix(turned);
    RebuildInverseRotation();
}

void cGameObj::MoveAlongAngle(float distance, float yaw)
{
    D3DXVECTOR4 p;
    Position() = *GetPointAlongAngle(&p, distance, yaw);
}

void cGameObj::MoveAlongGroundYaw(float heading, float distance)
{
    // The blend's stored target moves too: a running blend would pull the
    // object back onto it.
    const bool blend = baseMatrix._44 != 0.0f;
    const D3DXVECTOR3 v = Turned(D3DXVECTOR3(0.0f, 0.0f, distance), YawThen(heading, blend ? baseMatrix : RotationMatrix()));
    AddXyz(Position(), v);
    if (blend)
        AddXyz(anchorPosition, v);
}

void cGameObj::MoveAlongAngles(float distance, float pitch, float yaw)
{
    AddXyz(Position(), Turned(D3DXVECTOR3(0.0f, 0.0f, distance), EulerMatrix(pitch, yaw, 0.0f)));
}

D3DXVECTOR4* cGameObj::GetPointAlongAngle(D3DXVECTOR4* out, float distance, float yaw)
{
    *out = Position();
    AddXyz(*out, Turned(D3DXVECTOR3(0.0f, 0.0f, distance), YawThen(yaw, RotationMatrix())));
    return out;
}

void cGameObj::PushStep(const D3DXVECTOR4& v, float yaw)
{
    AddXyz(Position(), Turned(Hw::Xyz(v), YawThen(yaw, RotationMatrix())));
}

// ---- paired motion and transform blends

// cGameObj::SetPairedTransform: places this object and its partner around
// one anchor frame. In: the type (which frame and centre, how the offset is
// shared), the offset and rotation offset, the blend weight and step.
// Out: both objects' anchors, base matrices, partners, weights and steps;
// with weight 1 both stand at their anchors at once.
void cGameObj::SetPairedTransform(cGameObj* other, int type, const D3DXVECTOR4& offset,
                                  const D3DXVECTOR4& rotationOffset, float weight, float step)
{
    if (other == nullptr)
        return;
    D3DXMATRIX base;
    D3DXVECTOR4 centre, angles, shared = offset;
    float share;
    switch (type) {
    case 1:
    case 3:
        base = other->RotationMatrix();
        centre = other->Position();
        angles = other->Angles();
        angles.x += rotationOffset.x;
        angles.y += rotationOffset.y;
        angles.z += rotationOffset.z;
        if (type == 3) {
            angles.y = WrapAngle(angles.y + Hw::kPi);
            shared = D3DXVECTOR4(-offset.x, -offset.y, -offset.z, -offset.w);
        }
        share = 0.0f;
        break;
    case 2:
        base = RotationMatrix();
        centre = Position();
        angles = Angles();
        share = 1.0f;
        break;
    default:
        base = RotationMatrix();
        centre = (Position() + other->Position()) * 0.5f;
        angles = D3DXVECTOR4(0.0f, std::atan2(other->Position().x - Position().x, other->Position().z - Position().z),
                             0.0f, Angles().w);
        share = 0.5f;
        break;
    }
    const D3DXMATRIX m = AnchorFrame(angles, base, centre);
    const D3DXVECTOR3 own = Through(Hw::Xyz(shared) * (share - 1.0f), m);
    const D3DXVECTOR3 theirs = Through(Hw::Xyz(shared) * share, m);

    SetAnchor(*this, D3DXVECTOR4(own, centre.w), angles, base, weight, step, other);
    frameMoveDelta = kNoDelta;
    if (weight == 1.0f)
        PlaceAtAnchor(*this, base);

    const D3DXVECTOR4 theirAngles(angles.x + rotationOffset.x, angles.y + rotationOffset.y,
                                  angles.z + rotationOffset.z, angles.w);
    SetAnchor(*other, D3DXVECTOR4(theirs, centre.w), theirAngles, base, weight, step, this);
    other->frameMoveDelta = kNoDelta;
    if (weight == 1.0f) {
        PlaceAtAnchor(*other, base);
        other->savedPosition = other->Position();
    }
}

void cGameObj::PlayPairedMotion(const MotFile& motionFile, const void* seq, std::size_t seqSize, cGameObj* other,
                                int type, float weight, float frame, float step, std::uint32_t playFlags)
{
    D3DXVECTOR3 offset(0.0f, 0.0f, 0.0f), rotation(0.0f, 0.0f, 0.0f);
    MotGetBonePosition(&offset, motionFile, frame, kMotionRootBone);
    MotGetBoneRotation(&rotation, motionFile, frame, kMotionRootBone);
    const float scale = other != nullptr ? other->Scale().y : 1.0f;
    PlayPairedMotionWith(motionFile, seq, seqSize, other, type, D3DXVECTOR4(offset * scale, 0.0f),
                         D3DXVECTOR4(rotation, 0.0f), weight, step, playFlags);
}

void cGameObj::PlayPairedMotionNoSeq(const MotFile& motionFile, cGameObj* other, int type, float weight,
                                     float frame, float step, std::uint32_t playFlags)
{
    PlayPairedMotion(motionFile, nullptr, 0, other, type, weight, frame, step, playFlags);
}

void cGameObj::PlayPairedMotionWith(const MotFile& motionFile, const void* seq, std::size_t seqSize,
                                    cGameObj* other, int type, const D3DXVECTOR4& offset,
                                    const D3DXVECTOR4& rotationOffset, float weight, float step,
                                    std::uint32_t playFlags)
{
    if (seq != nullptr)
        motion.PlaySeq(motionFile, seq, seqSize, 0.0f, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(motionFile, 0.0f, 0.0f, timeScale, playFlags, 0);
    SetPairedTransform(other, type, offset, rotationOffset, weight, step);
}

void cGameObj::PlayPairedMotionWithNoSeq(const MotFile& motionFile, cGameObj* other, int type,
                                         const D3DXVECTOR4& offset, const D3DXVECTOR4& rotationOffset, float weight,
                                         float step, std::uint32_t playFlags)
{
    PlayPairedMotionWith(motionFile, nullptr, 0, other, type, offset, rotationOffset, weight, step, playFlags);
}

void cGameObj::BeginTransformBlend(const D3DXMATRIX& base, const D3DXVECTOR4& position, const D3DXVECTOR4& angles,
                                   float weight, float step)
{
    SetAnchor(*this, position, angles, base, weight, step, nullptr);
}

// cGameObj::UpdateTransformBlend: one frame of a blend toward the anchor.
// In: the anchor (advanced here by the motion's root motion from the base
// frame), the weight and its step. Out: the position, angles and rotation
// matrix moved from where they were toward the anchor by the weight.
int cGameObj::UpdateTransformBlend()
{
    blendWeight = blendWeight + blendStep > 1.0f ? 1.0f : blendWeight + blendStep;
    const float w = blendWeight;
    const D3DXMATRIX oldRotation = RotationMatrix();
    const D3DXVECTOR4 oldPosition = Position();
    const D3DXVECTOR4 oldAngles = Angles();

    SetRotationMatrix(baseMatrix);
    Position() = anchorPosition;
    Angles() = anchorAngles;
    const int result = motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    anchorPosition = Position();
    // The root motion writes the angles one by one: they are read the same
    // way (one wide read of separate writes waits for them to land), each
    // read volatile so that the reads are not merged.
    const volatile D3DXVECTOR4& turned = Angles();
    anchorAngles = D3DXVECTOR4(turned.x, turned.y, turned.z, turned.w);

    Position() = oldPosition * (1.0f - w) + anchorPosition * w;
    // An angle already at its wrapped target stays where it is.
    const auto approach = [w](float from, float to) {
        return from == to && std::fabs(from) <= Hw::kPi ? from : ApproachAngle(from, to, w, Hw::kPi);
    };
    Angles() = D3DXVECTOR4(approach(oldAngles.x, anchorAngles.x), approach(oldAngles.y, anchorAngles.y),
                           approach(oldAngles.z, anchorAngles.z), anchorAngles.w);

    // A rotation already on the base frame stays: both turns would be the
    // identity (equal directions turn by nothing at any weight up to 1).
    if (std::bit_cast<std::array<std::uint32_t, 16>>(oldRotation) !=
        std::bit_cast<std::array<std::uint32_t, 16>>(baseMatrix)) {
        const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f), forward(0.0f, 0.0f, 1.0f), right(1.0f, 0.0f, 0.0f);
        D3DXMATRIX turn, rotation;
        MatrixTurnToward(&turn, Through(up, oldRotation), Through(up, baseMatrix), Through(forward, oldRotation), w,
                         Hw::kPi);
        D3DXMatrixMultiply(&rotation, &oldRotation, &turn);
        MatrixTurnToward(&turn, Through(forward, rotation), Through(forward, baseMatrix), Through(right, rotation), w,
                         Hw::kPi);
        D3DXMatrixMultiply(&rotation, &rotation, &turn);
        SetRotationMatrix(rotation);
    } else {
        SetRotationMatrix(oldRotation);
    }
    RebuildInverseRotation();
    return result;
}

int cGameObj::UpdatePairedBlend()
{
    movePending = 1;
    if (partner != nullptr && partner->IsRetired())
        partner = nullptr;
    if (partner != nullptr)
        anchorPosition = anchorPosition + partner->frameMoveDelta;
    return UpdateTransformBlend();
}

// ---- area forces

int cGameObj::InitAreaForce()
{
    areaKind = kAreaNone;
    areaForceVelocity = areaForceOrientation = kNoDelta;
    waterHeight = Position().y;
    if (PlaceAreaManager::IsForceInactive() == 0) {
        areaKind = kAreaCurrent;
        PlaceAreaManager::GetForceAt(Position(), &areaForceVelocity);
        return 0;
    }
    const PlaceArea* area = PlaceAreaManager::FindBestAt(Hw::Xyz(centre));
    if (area == nullptr)
        return 0;
    const int kind = area->kind;
    if (kind == static_cast<int>(kAreaWater)) {
        areaKind = kAreaWater;
        waterHeight = area->GetValue();
        return 0;
    }
    if (kind == static_cast<int>(kAreaCurrent)) {
        areaKind = kAreaCurrent;
        area->GetPush(&areaForceVelocity);
        return 0;
    }
    return kind - 2;
}

// cGameObj::UpdateAreaForce: a current carries the object and sways its
// orientation vector. In: the area kind and velocity (InitAreaForce), the
// time scale and the three phases. Out: the position, the orientation
// vector, the phases and the armed flag (the first call only arms it).
void cGameObj::UpdateAreaForce()
{
    SwayAreaForce();
    ApplyPushVector(areaForceVelocity);
}

void cGameObj::SwayAreaForce()
{
    const D3DXVECTOR3 velocity = Hw::Xyz(areaForceVelocity);
    if (!(velocity == D3DXVECTOR3(0.0f, 0.0f, 0.0f))) {
        phases[0] = WrapAngle(phases[0] + kSurgeStep);
        const float t = (std::sin(phases[0]) + 1.0f) * 0.5f + 0.5f;
        const D3DXVECTOR3 v = velocity * (t * timeScale);
        const D3DXMATRIX& r = RotationMatrix();
        D3DXMATRIX look;
        BuildLookAtMatrix(&look, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), D3DXVECTOR4(v, 1.0f),
                          D3DXVECTOR4(r._21, r._22, r._23, 0.0f));
        D3DXMATRIX sway = EulerMatrix(std::sin(phases[1]) * kSwayPitch, std::sin(phases[2]) * kSwayYaw, 0.0f);
        D3DXMatrixMultiply(&sway, &sway, &look);
        areaForceOrientation = D3DXVECTOR4(Turned(D3DXVECTOR3(0.0f, 0.0f, D3DXVec3Length(&v)), sway), 1.0f);
        phases[1] = WrapAngle(phases[1] + kSwayStepA);
        phases[2] = WrapAngle(phases[2] + kSwayStepB);
    }
}

void cGameObj::ApplyPushVector(const D3DXVECTOR4& push)
{
    if (areaForce != 0 && areaKind == kAreaCurrent)
        AddXyz(Position(), Hw::Xyz(push) * timeScale);
    areaForce = 1;
}

std::uint32_t cGameObj::ClassifySurface(const cColInfo* record, int enable)
{
    std::uint32_t cls = 0;
    if (areaKind == kAreaWater && waterHeight >= Position().y) {
        cls = kWaterClass;
    } else {
        if (enable == 0) {
            groundSurface = 0;
            return 0;
        }
        if (record != nullptr)
            for (const auto& c : kSurfaceClasses)
                if (record->TestSurface(c.mask) != 0)
                    cls = c.surfaceClass;
        // Asked from the object phases, while the enemies move on their workers.
        const cGameObj* enemy = TargetManager::FindNearestEnemySeen(kSurfaceEnemyRange, 0);
        if (enemy != nullptr && enemy->objId == kSurfaceEnemy)
            cls = kSurfaceEnemyClass;
    }
    groundSurface = static_cast<std::int32_t>(cls);
    return cls;
}
