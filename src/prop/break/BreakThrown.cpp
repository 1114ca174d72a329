/*
 * Simulates a loose tumbling body and a small prop that vanishes with its parent's state. The
 * body's PreUpdate copies the velocities v and w into vWork and wWork, lets a hit and up to four
 * corner contacts change them, then moves the object and bone 0 and stores the damped result for
 * the next frame. During that pass q holds the frame's turn as a quaternion and is put back into
 * Euler angles only where needed. The prop asks a registered callback about its parent on each
 * Update.
 */
#include "prop/break/BreakThrown.h"

#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/InputPoll.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjUpdateOrder.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/ObjClassNames.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Twelve degrees in radians, the turn one pad bit adds in a frame.
constexpr float kDeg12 = 0.20943951f;

using Hw::Xyz;

float Dot3(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

D3DXVECTOR3 Cross3(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// p turned by the unit quaternion q (as its rotation matrix would).
D3DXVECTOR3 Rotate(const D3DXQUATERNION& q, const D3DXVECTOR3& p)
{
    // Expands q p q* into two cross products: t is 2(u x p), and the result is p + w t + u x t.
    // This holds only for a unit q, hence the Unit calls on turns that have been multiplied
    // together.
    const D3DXVECTOR3 u(q.x, q.y, q.z);
    const D3DXVECTOR3 t = Cross3(u, p) * 2.0f;
    return p + t * q.w + Cross3(u, t);
}

D3DXQUATERNION FromEuler(const D3DXVECTOR4& e, int order)
{
    D3DXQUATERNION q;
    QuaternionFromEuler(&q, D3DXVECTOR3(e.x, e.y, e.z), order);
    return q;
}

D3DXVECTOR4 ToEuler(const D3DXQUATERNION& q, int order)
{
    D3DXVECTOR4 e;
    QuaternionToEulerW1(&e, q, order);
    return e;
}

// a turned first, then b.
D3DXQUATERNION Times(const D3DXQUATERNION& a, const D3DXQUATERNION& b)
{
    return {b.w * a.x + b.x * a.w + b.y * a.z - b.z * a.y, b.w * a.y - b.x * a.z + b.y * a.w + b.z * a.x,
            b.w * a.z + b.x * a.y - b.y * a.x + b.z * a.w, b.w * a.w - b.x * a.x - b.y * a.y - b.z * a.z};
}

D3DXQUATERNION Unit(const D3DXQUATERNION& a)
{
    // The negated test also catches NaN, so a degenerate quaternion becomes the identity instead
    // of spreading through later turns.
    const float n = a.x * a.x + a.y * a.y + a.z * a.z + a.w * a.w;
    if (!(n > 0.0f))
        return {0.0f, 0.0f, 0.0f, 1.0f};
    const float k = 1.0f / std::sqrt(n);
    return {a.x * k, a.y * k, a.z * k, a.w * k};
}

} // namespace

// ---- bm0701

cDmgWk* bm0701::Volume() const
{
    return volume_.Get(*this, 0);
}

D3DXQUATERNION bm0701::TurnOfAngles(const D3DXVECTOR4& angles)
{
    // The exact comparison is meant: PreUpdate stores the very angles it writes to the bone, so
    // they match until something else changes them, and only then is the Euler conversion done
    // again.
    if (angles.x != boneAngles.x || angles.y != boneAngles.y || angles.z != boneAngles.z) {
        boneAngles = angles;
        boneTurn = FromEuler(angles, kEulerOrder);
    }
    return boneTurn;
}

int bm0701::Init()
{
    if (InitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    timeScale = timeScaleHandle.SetChannel(3);
    SetMeshFlag(0x10, 1);
    UpdateMatrices();
    if (cDmgWk* d = Volume())
        d->SetSphere(2, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), Scale().x * 1.5f);
    previousPos = Position();
    v = vWork = wWork = w = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXQuaternionIdentity(&q);
    previousQ = q;
    restLogged = 0;
    boneAngles = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    D3DXQuaternionIdentity(&boneTurn);
    return 1;
}

D3DXQUATERNION bm0701::TurnBetween(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float fraction)
{
    const D3DXQUATERNION none(0.0f, 0.0f, 0.0f, 1.0f);
    // Zero vectors have no direction, and the negated comparisons send NaN the same way. The limit
    // on c also rejects nearly opposite directions, whose cross product is too short to give a
    // reliable axis.
    const float aa = Dot3(a, a), bb = Dot3(b, b);
    if (!(aa > 0.0f) || !(bb > 0.0f))
        return none;
    const float lengths = std::sqrt(aa * bb), ab = Dot3(a, b);
    const float c = ab / lengths;
    if (!(std::fabs(c) <= 0.9999f))
        return none;
    const D3DXVECTOR3 axis = Cross3(a, b);
    // The whole turn needs no angle: (a x b, |a||b| + a.b) is twice its
    // half-angle cosine times the turn.
    if (fraction == 1.0f)
        return Unit(D3DXQUATERNION(axis.x, axis.y, axis.z, lengths + ab));
    // A quaternion holds half the angle, so a fraction of 0.8 of a 90 degree turn uses 36 here.
    // Dividing by the axis length makes the cross product a unit axis.
    const float half = 0.5f * std::acos(c) * fraction;
    const float s = std::sin(half) / std::sqrt(Dot3(axis, axis));
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

D3DXVECTOR3 bm0701::BonePosition() const
{
    // The position comes from the world matrix, with the root standing in when there is no bone 0.
    // It does not include this frame's vWork, which callers add themselves.
    const cModelNode* bone = const_cast<bm0701*>(this)->GetBone(0);
    const D3DXMATRIX& m = bone != nullptr ? bone->world : const_cast<bm0701*>(this)->Root().world;
    return {m._41, m._42, m._43};
}

void bm0701::Damp(float k)
{
    angularDamping.x *= k, angularDamping.y *= k, angularDamping.z *= k;
    linearDamping.x *= k, linearDamping.y *= k, linearDamping.z *= k;
}

void bm0701::SetWorkFromQ()
{
    q = Unit(q);
    wWork = ToEuler(q, kEulerOrder);
}

int bm0701::ProbeCorner(cColInfo* info, const D3DXVECTOR4& c, float r)
{
    return ColQueryThreadSphereInfo(info, c, r, 0, 0, &colOwner);
}

void bm0701::ApplyHit(const D3DXVECTOR4& direction, const D3DXVECTOR4& centre4)
{
    // A tenth of the hit direction is the push. The bone is shifted by it and then swung about the
    // shifted centre, so an off-centre hit both moves and turns the body. With the centre on the
    // bone, c2 - r vanishes, the turn is the identity and the whole push goes into vWork.
    const D3DXVECTOR3 d = Xyz(direction) * 0.1f;
    const D3DXVECTOR3 bonePos = BonePosition();
    const D3DXVECTOR3 r = bonePos + d;
    const D3DXVECTOR3 c = Xyz(centre4), c2 = c + d;
    const D3DXQUATERNION t = TurnBetween(c - r, c2 - r, 1.0f);
    const D3DXVECTOR3 swung = c2 + Rotate(t, r - c2);
    q = Times(q, t);
    SetWorkFromQ();
    const D3DXVECTOR3 dv = swung - bonePos;
    vWork.x += dv.x, vWork.y += dv.y, vWork.z += dv.z;
    Damp(kDamping);
}

// Serves a single contact on its own, so wWork is refreshed at once; PreUpdate calls ContactStep
// directly and converts once after its last corner.
void bm0701::ApplyContact(const D3DXVECTOR3& p, const D3DXVECTOR3& n, const D3DXVECTOR3& probe)
{
    ContactStep(BonePosition(), p, n, probe);
    wWork = ToEuler(q, kEulerOrder);
}

void bm0701::ContactStep(const D3DXVECTOR3& bonePos, const D3DXVECTOR3& p, const D3DXVECTOR3& n,
                         const D3DXVECTOR3& probe)
{
    // Out by the probe's depth in the surface (a fixed half unit would
    // never let the body rest).
    const D3DXVECTOR3 rel = probe - p;
    // A probe centre 0.2 above the surface is 0.3 deep and is pushed out by 0.3. The clamp ignores
    // a probe clear of the surface and limits a centre behind it to one radius.
    const float depth = kProbeRadius - Dot3(rel, n);
    const D3DXVECTOR3 push = n * std::clamp(depth, 0.0f, kProbeRadius);
    const D3DXVECTOR3 start = bonePos + Xyz(vWork);
    D3DXVECTOR3 ref = start + push;
    const D3DXVECTOR3 target = p - push;
    // The first turn swings the body's reference point about the contact and changes only
    // position; the second, taken from the swung point, goes into q. With no depth, target equals
    // p, both turns are the identity and only the damping acts.
    const D3DXQUATERNION swing = TurnBetween(target - ref, p - ref, 0.8f);
    ref = p + Rotate(swing, ref - p);
    q = Unit(Times(q, TurnBetween(target - ref, p - ref, 1.0f)));
    const D3DXVECTOR3 dv = ref - start;
    vWork.x += dv.x, vWork.y += dv.y, vWork.z += dv.z;
    Damp(kContactDamping);
}

void bm0701::PreUpdate()
{
    // Reset on each pass because hits and contacts multiply these down: one contact leaves 0.396
    // of the velocity, two leave about 0.158.
    angularDamping = D3DXVECTOR4(kDamping, kDamping, kDamping, 1.0f);
    linearDamping = D3DXVECTOR4(kDamping, kDamping, kDamping, 1.0f);
    // Impulses of the first pad's raw bits, then gravity.
    D3DXQuaternionIdentity(&q);
    const std::uint32_t down = gPadState[0].down, second = gPadState[0].pressed;
    if ((down & 0x8) != 0)
        v.z += 0.05f;
    if ((down & 0x4) != 0)
        v.z -= 0.05f;
    if ((down & 0x2) != 0)
        v.x -= 0.05f;
    if ((down & 0x1) != 0)
        v.x += 0.05f;
    const bool padTurn = (down & (0x4000 | 0x800)) != 0;
    if ((down & 0x4000) != 0) {
        const D3DXVECTOR3 axis(0.0f, 1.0f, 0.0f);
        D3DXQUATERNION t;
        D3DXQuaternionRotationAxis(&t, &axis, kDeg12);
        q = Times(q, t);
    }
    if ((down & 0x800) != 0) {
        const D3DXVECTOR3 axis(1.0f, 0.0f, 0.0f);
        D3DXQUATERNION t;
        D3DXQuaternionRotationAxis(&t, &axis, -kDeg12);
        q = Times(q, t);
    }
    if ((second & 0x1000) != 0) {
        v.x = gRandom.Signed();
        v.z = gRandom.Signed();
        v.y = 2.0f;
    }
    // With no contact, gravity against the 0.99 damping lets the stored v.y settle toward -7.92.
    v.y -= kGravity;
    if (padTurn) {
        const D3DXVECTOR4 turn = ToEuler(q, kEulerOrder);
        w.x += turn.x, w.y += turn.y, w.z += turn.z;
    }
    // From here q is the whole turn of this frame, rebuilt from w; the pad's turn has already been
    // added to w as angles.
    q = FromEuler(w, kEulerOrder);
    vWork = v;
    wWork = w;
    cDmgWk* d = Volume();
    if (d != nullptr && d->IsHit() != 0) {
        ApplyHit(d->hitDirection, d->worldA);
        HwDebugPrint("[bm0701] hit\n");
    }
    // The four bottom corners, turned by bone 0 and the turn of the frame.
    // The turn is carried as q (wWork's rotation) through the contacts and
    // put back into angles once at the end.
    cModelNode* bone = GetBone(0);
    const D3DXVECTOR4 angles = bone != nullptr ? bone->rotation : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    static constexpr float kCorners[4][2] = {{1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}};
    const D3DXQUATERNION turnOfBone = TurnOfAngles(angles);
    const D3DXVECTOR3 bonePos = BonePosition();
    const D3DXVECTOR4 scale = Scale();
    D3DXQUATERNION frame = Unit(Times(turnOfBone, q));
    bool contact = false;
    for (const auto& k : kCorners) {
        D3DXVECTOR3 corner = Rotate(frame, D3DXVECTOR3(k[0], 0.0f, k[1]));
        corner.x *= scale.x, corner.y *= scale.y, corner.z *= scale.z;
        const D3DXVECTOR3 at = bonePos + Xyz(vWork) + corner;
        cColInfo info;
        if (ProbeCorner(&info, D3DXVECTOR4(at.x, at.y, at.z, 1.0f), kProbeRadius) != 0) {
            // Each contact changes vWork and q, so frame is rebuilt and the next corner is probed
            // in the corrected pose. The order of the corners therefore affects the result.
            ContactStep(bonePos, Xyz(info.GetPos()), Xyz(info.GetNormal()), at);
            frame = Unit(Times(turnOfBone, q));
            contact = true;
        }
    }
    // Without a contact wWork is still right, from w or from ApplyHit, and needs no conversion.
    if (contact)
        wWork = ToEuler(q, kEulerOrder);
    D3DXVECTOR4& p = Position();
    p.x += vWork.x, p.y += vWork.y, p.z += vWork.z;
    if (bone != nullptr) {
        const D3DXVECTOR4 e = ToEuler(frame, kEulerOrder);
        bone->rotation = D3DXVECTOR4(e.x, e.y, e.z, bone->rotation.w);
        // Their turn is the frame's (saves turning the angles back next frame).
        boneAngles = bone->rotation;
        boneTurn = frame;
    }
    // The move above used the undamped velocity; damping shapes only what the next frame starts
    // from.
    v = vWork;
    w = wWork;
    w.x *= angularDamping.x, w.y *= angularDamping.y, w.z *= angularDamping.z;
    v.x *= linearDamping.x, v.y *= linearDamping.y, v.z *= linearDamping.z;
    previousQ = q;
    const float speed = std::fabs(p.x - previousPos.x) + std::fabs(p.y - previousPos.y) + std::fabs(p.z - previousPos.z);
    // The two limits keep the message from repeating: it is printed below 0.005 and armed again
    // only from 0.05, so a frame that moves 0.02 changes nothing.
    if (speed < kRestSpeed && restLogged == 0) {
        HwDebugPrint("[bm0701] at rest\n");
        restLogged = 1;
    } else if (speed >= kRestSpeed * 10.0f) {
        restLogged = 0;
    }
    previousPos = p;
}

// ---- bm032b

namespace {
// Null until a reader is registered. The atomic load and store mean that Update sees either null
// or a complete pointer.
std::atomic<Bm032bStateWord> gBm032bStateWord{nullptr};
} // namespace

void SetBm032bStateWord(Bm032bStateWord read)
{
    gBm032bStateWord.store(read);
}

int bm032b::Init()
{
    if (InitModel() == 0)
        return 0;
    UpdateMatrices();
    return 1;
}

void bm032b::Update()
{
    UpdateMatrices();
    const cGameObj* parent = GetAttachParent();
    if (parent == nullptr || parent->objId != kParentId)
        return;
    // Loaded once into a local, so the pointer tested is the one called; no reader counts as a
    // clear state word.
    const Bm032bStateWord read = gBm032bStateWord.load();
    if (read != nullptr && read(*parent) != 0) {
        cObj::Deactivate();
        Position() = D3DXVECTOR4(10000.0f, 10000.0f, 10000.0f, 1.0f);
    }
}
