#include "event/cTumbleBox.h"

#include "hit/ColQueryThread.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "model/node/cModelNode.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCollisionMember = 0;
constexpr int kLogPeriod = 60;
// Below this much movement (world units or radians a frame) the body is still.
constexpr float kStill = 1e-4f;

using Hw::Xyz;

// Small vector helpers inline: the frame step runs them some forty times.
inline float BoxDot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline float BoxLength(const D3DXVECTOR3& v) { return std::sqrt(BoxDot(v, v)); }

inline D3DXVECTOR3 BoxCross(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return D3DXVECTOR3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// A zero vector stays zero.
inline D3DXVECTOR3 BoxUnit(const D3DXVECTOR3& v)
{
    D3DXVECTOR3 n;
    Vec3Normalize(&n, &v);
    return n;
}

inline D3DXVECTOR4 BoxPoint(const D3DXVECTOR3& v) { return D3DXVECTOR4(v.x, v.y, v.z, 1.0f); }

// (x, y, z, 0) x m.
inline D3DXVECTOR3 BoxTurn(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    return D3DXVECTOR3(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33);
}

D3DXVECTOR3 BoneWorldPosition(const cModelNode& bone)
{
    return D3DXVECTOR3(bone.world._41, bone.world._42, bone.world._43);
}

// The cosine of the body's local axis nearest to world up: 1 when it rests
// on a face.
float UprightCosine(const D3DXVECTOR4& angles, int order)
{
    D3DXMATRIX m;
    MatrixRotationEuler(&m, Xyz(angles), order);
    return std::max({std::fabs(m._12), std::fabs(m._22), std::fabs(m._32)});
}

} // namespace

int cTumbleBox::Init()
{
    if (InitModel() == 0)
        return 0;
    if (GetRootBone() == nullptr) {
        HwDebugPrint("[%s] the model has no bone 0\n", GetName());
        return 0;
    }
    SetHitMesh(CreateCollisionFromPack(kCollisionMember, -1, 1));
    UpdateMatrices();
    hurtVolume.SetSphere(kHurtSide, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f),
                         Scale().x * kHurtRadiusScale);
    linearFriction = angularFriction = kFriction;
    velocity = spin = move = spinOut = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    hitPending = 0;
    EnableCollision();
    active = 1;
    const D3DXVECTOR4& p = Position();
    HwDebugPrint("[%s] created at (%.3f, %.3f, %.3f)\n", GetName(), p.x, p.y, p.z);
    return 1;
}

void cTumbleBox::PreUpdate()
{
    if (active == 0)
        return;
    Detach(1);
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    CaptureHit();
}

void cTumbleBox::CaptureHit()
{
    hitPending = hurtVolume.IsHit();
    if (hitPending != 1)
        return;
    hitPoint = hurtVolume.contact;
    hitDirection = hurtVolume.hitDirection;
    hitPower = hurtVolume.power;
    HwDebugPrint("[%s] hit: power %d at (%.3f, %.3f, %.3f)\n", GetName(), hitPower, hitPoint.x, hitPoint.y, hitPoint.z);
}

// The body's frame. Inputs: the velocity and spin of the last frame, the
// hit captured in PreUpdate and the collision world (through the contact
// pass). State: velocity, spin and the damping factors. Outputs: the
// position and the root bone's rotation moved by what was applied, the
// velocity and spin re-aimed along it and damped.
void cTumbleBox::Update()
{
    cModelNode* bone = GetRootBone();
    if (active == 0 || bone == nullptr)
        return;
    velocity.y -= kGravity;
    if (spin.x == 0.0f && spin.y == 0.0f && spin.z == 0.0f)
        D3DXQuaternionIdentity(&frameRotation); // the same, without the trigonometry
    else
        QuaternionFromEuler(&frameRotation, Xyz(spin), kSpinOrder);
    move = appliedMove = velocity;
    // The bone does not turn until the step's end: its quaternion once.
    QuaternionFromEuler(&boneTurn_, Xyz(bone->rotation), bone->order);
    stepping_ = true;
    for (int i = 0; i < 3; ++i)
        linearDamping[i] = angularDamping[i] = kDamping;
    ApplyHit();
    ResolveContacts();

    Position() = Position() + D3DXVECTOR4(move.x, move.y, move.z, 0.0f);
    D3DXQUATERNION q;
    D3DXQuaternionMultiply(&q, &boneTurn_, &frameRotation);
    D3DXQuaternionNormalize(&q, &q);
    QuaternionToEulerW1(&bone->rotation, q, bone->order);
    stepping_ = false;
    QuaternionToEulerW1(&spinOut, frameRotation, kSpinOrder);

    // The speed kept is at most the one applied: what the ground held back
    // is not given back next frame (a body on the ground would slide on).
    const float speed = std::min(BoxLength(Xyz(velocity)), BoxLength(Xyz(appliedMove)));
    const D3DXVECTOR3 v = BoxUnit(Xyz(appliedMove)) * speed;
    const D3DXVECTOR3 s = BoxUnit(Xyz(spinOut)) * BoxLength(Xyz(spin));
    velocity = D3DXVECTOR4(v.x * linearDamping[0], v.y * linearDamping[1], v.z * linearDamping[2],
                           velocity.w * linearDamping[3]);
    spin = D3DXVECTOR4(s.x * angularDamping[0], s.y * angularDamping[1], s.z * angularDamping[2],
                       spin.w * angularDamping[3]);

    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    SetRotationMatrix(identity);
    ClearGround();

    // Once a second while it moves, and once as it comes to rest.
    const bool moving = BoxLength(Xyz(appliedMove)) > kStill || BoxLength(Xyz(spinOut)) > kStill;
    if (moving ? ++logFrames_ % kLogPeriod == 1 : logFrames_ != 0) {
        const D3DXVECTOR4& p = Position();
        HwDebugPrint("[%s] %s at (%.3f, %.3f, %.3f), angles (%.3f, %.3f, %.3f), upright %.3f\n", GetName(),
                     moving ? "moving" : "at rest", p.x, p.y, p.z, bone->rotation.x, bone->rotation.y,
                     bone->rotation.z, UprightCosine(bone->rotation, bone->order));
        if (!moving)
            logFrames_ = 0;
    }
}

void cTumbleBox::PostUpdate()
{
    UpdateMatrices();
}

void cTumbleBox::Release()
{
    cRoomObj::Release();
}

void cTumbleBox::ApplyHit()
{
    if (hitPending == 0)
        return;
    const cModelNode* bone = GetRootBone();
    const D3DXVECTOR3 push = Xyz(hitDirection) * (float(hitPower) * kHitPushScale);
    const D3DXVECTOR3 c = BoneWorldPosition(*bone);
    const D3DXVECTOR3 p = Xyz(hitPoint);
    const D3DXVECTOR4 moved = RotateAboutPivot(BoxPoint(p), BoxPoint(p + push), BoxPoint(c + push));
    AddCorrection(BoxPoint(c), moved);
    for (int i = 0; i < 4; ++i) {
        linearDamping[i] *= kDamping;
        angularDamping[i] *= kDamping;
    }
}

D3DXMATRIX cTumbleBox::PredictOffset()
{
    D3DXQUATERNION q = boneTurn_;
    if (!stepping_) {
        const cModelNode* bone = GetRootBone();
        QuaternionFromEuler(&q, Xyz(bone->rotation), bone->order);
    }
    D3DXQuaternionMultiply(&q, &q, &frameRotation);
    D3DXQuaternionNormalize(&q, &q);
    // The matrix of the quaternion: the rotation its order-5 angles give.
    D3DXMATRIX rotation, out;
    D3DXMatrixRotationQuaternion(&rotation, &q);
    const D3DXVECTOR4& s = Scale();
    out = rotation;
    for (int c = 0; c < 3; ++c) {
        out.m[0][c] *= s.x;
        out.m[1][c] *= s.y;
        out.m[2][c] *= s.z;
    }
    return out;
}

D3DXVECTOR4 cTumbleBox::PredictPoint(const D3DXVECTOR4& local)
{
    return PredictPoint(local, PredictOffset());
}

D3DXVECTOR4 cTumbleBox::PredictPoint(const D3DXVECTOR4& local, const D3DXMATRIX& m)
{
    return BoxPoint(BoneWorldPosition(*GetRootBone()) + Xyz(move) + BoxTurn(Xyz(local), m));
}

void cTumbleBox::ResolveContacts()
{
    const cModelNode* bone = GetRootBone();
    const D3DXVECTOR4 centre = BoxPoint(Xyz(Position()) + Xyz(bone->translation) + Xyz(move));
    static constexpr float kCorners[8][3] = {{1, -1, 1}, {1, -1, -1}, {-1, -1, 1}, {-1, -1, -1},
                                             {1, 1, 1},  {1, 1, -1},  {-1, 1, 1},  {-1, 1, -1}};
    // One prediction for all eight: nothing turns the body between them.
    const D3DXMATRIX offset = PredictOffset();
    D3DXVECTOR4 points[8];
    for (int i = 0; i < 8; ++i)
        points[i] = PredictPoint(D3DXVECTOR4(kCorners[i][0], kCorners[i][1], kCorners[i][2], 1.0f), offset);
    for (const D3DXVECTOR4& p : points)
        ResolvePoint(centre, p, kProbeRadius);
}

int cTumbleBox::ResolvePoint(const D3DXVECTOR4& centre, const D3DXVECTOR4& point, float radius)
{
    cColInfo info;
    if (ColQueryThreadSphereInfo(&info, point, radius, 0, 0, &colOwner) == 0)
        return 0;
    const D3DXVECTOR3 n = Xyz(info.GetNormal());
    // Along the normal only: the query rounds the contact to a thousandth,
    // and a sideways remainder would creep the body along the floor.
    const D3DXVECTOR3 t = Xyz(point) + n * (BoxDot(Xyz(info.GetPos()) - Xyz(point), n) + radius);
    D3DXVECTOR4 moved = BoxPoint(Xyz(centre) + t - Xyz(point));
    if (n.y >= kGroundNormalY)
        moved = RotateAboutPivot(point, BoxPoint(t), moved);
    AddCorrection(centre, moved);
    for (int i = 0; i < 4; ++i) {
        linearDamping[i] *= linearFriction;
        angularDamping[i] *= angularFriction;
    }
    return 1;
}

D3DXVECTOR4 cTumbleBox::RotateAboutPivot(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& c)
{
    const D3DXVECTOR3 u = BoxUnit(Xyz(a) - Xyz(c));
    const D3DXVECTOR3 v = BoxUnit(Xyz(b) - Xyz(a));
    if (u == v)
        return c;
    const D3DXVECTOR3 axis = BoxCross(u, v);
    // The angle between a - c and b - c from its sine and cosine (scaled
    // alike): exact for the small turns of a body resting on a corner or
    // an edge, which then topples.
    const D3DXVECTOR3 w = Xyz(b) - Xyz(c);
    const float angle = std::atan2(BoxLength(BoxCross(u, w)), BoxDot(u, w));
    if (angle == 0.0f || BoxDot(axis, axis) == 0.0f)
        return c;
    D3DXQUATERNION q;
    D3DXQuaternionRotationAxis(&q, &axis, angle);
    D3DXMATRIX r;
    D3DXMatrixRotationQuaternion(&r, &q);
    PivotRotation(q);
    return BoxPoint(Xyz(b) + BoxTurn(Xyz(c) - Xyz(b), r));
}

void cTumbleBox::PivotRotation(const D3DXQUATERNION& q)
{
    D3DXQuaternionMultiply(&frameRotation, &q, &frameRotation);
    D3DXQuaternionNormalize(&frameRotation, &frameRotation);
}

void cTumbleBox::AddCorrection(const D3DXVECTOR4& from, const D3DXVECTOR4& to)
{
    const D3DXVECTOR4 d(to.x - from.x, to.y - from.y, to.z - from.z, 0.0f);
    move = move + d;
    appliedMove = appliedMove + d;
}
