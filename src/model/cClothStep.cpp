// The cloth's step: integration with a drift vector and winds, pins, plane
// lock, ground and animation pull, a bend-limited turn of the bones, the
// collision and link iterations, and the velocity recovery with the final
// turn of the bones.

#include "hit/ColQueryThread.h"
#include "hit/geom/GeomPrimitives.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "model/ClothMath.h"
#include "model/GlobalClothWind.h"
#include "model/cCloth.h"
#include "model/cClothOwner.h"
#include "model/cModel.h"

#include <algorithm>

using namespace cloth_math;
using namespace ClothLayout;

namespace {

constexpr float kScaleJump = 0.2f;
constexpr float kGroundRise = 1.0f, kGroundDrop = -10.0f;
constexpr std::uint32_t kGroundMaskA = 0x00C00091, kGroundMaskB = 2;
constexpr float kDegenerate = 0.001f, kDegenerateLength = 0.1f;
constexpr float kMinTurn = 0.0001f, kMaxTurn = 3.1414928f;
constexpr float kOverBend = 1.25f, kOverBendDamping = 0.25f;
constexpr float kMaxInverseStep = 10.0f;
constexpr float kThird = 0.33333334f;
constexpr std::uint32_t kNoWindFlag = 0x20000000;

bool HeldNode(const ClothPoint& p) { return (p.boneNode->flags & kNodeHold) != 0; }

// node world = node world x the turn about axis by the angle of cosine c
// and sine s: the rotation rows turned about the unit axis (the turn that
// carries y toward z about x). The translation row is left to the caller,
// which always sets it next.
void TurnNode(cModelNode* node, const D3DXVECTOR3& axis, float c, float s)
{
    // Callers pass a raw cross product, so it is made unit here. They skip turns at or close to 0
    // and pi, where that product vanishes and gives no axis.
    const D3DXVECTOR3 k = Unit(axis);
    const float t = 1.0f - c;
    for (int r = 0; r < 3; ++r) {
        float* row = node->world.m[r];
        const D3DXVECTOR3 v(row[0], row[1], row[2]);
        const D3DXVECTOR3 turned = v * c + Cross(k, v) * s + k * (Dot(k, v) * t);
        row[0] = turned.x, row[1] = turned.y, row[2] = turned.z;
    }
}

// The sine of the angle whose cosine is c, for angles in [0, pi].
float SineOf(float c) { return std::sqrt(std::max(0.0f, 1.0f - c * c)); }

// acos(c) lies strictly between 0.0001 and 3.1414928 exactly when the
// clamped cosine lies strictly between -1 and 1: the floats next to 1 and
// -1 are 0.00035 from 0 and pi.
bool TurnsBy(float c) { return c > -1.0f && c < 1.0f; }

void SetNodeTranslation(cModelNode* node, const D3DXVECTOR4& v)
{
    node->world._41 = v.x, node->world._42 = v.y, node->world._43 = v.z;
}

// The attach parent of a model that is a game object, else null.
cModel* AttachParentOf(cModel* m)
{
    const cClothOwner* o = dynamic_cast<cClothOwner*>(m);
    return o != nullptr ? o->ClothAttachParent() : nullptr;
}

// One link of point p toward a partner value: the point takes its weight's
// share of the correction, the partner (or its correction) the rest. A link
// whose ends coincide has no direction to correct along and is skipped.
inline void Link(ClothPoint& p, D3DXVECTOR4* partner, D3DXVECTOR4* partnerCorrection, float rest, float stiffness,
                 bool accumulate, bool force)
{
    // Example with rest 1, length 2, stiffness 1 and weight 0.5: k is 0.5, the point moves 0.5
    // toward the partner and the partner 0.5 back, which leaves length 1. A weight of 1 moves the
    // point alone, a weight of 0 the partner alone.
    const float w = p.weight;
    const D3DXVECTOR3 d = Xyz(*partner) - Xyz(p.position);
    const float len2 = Dot(d, d);
    // Without force a link acts like a string and corrects stretching alone. With force a link
    // that is too short gets a negative k and pushes its ends apart.
    if ((len2 <= rest * rest && !force) || len2 == 0.0f)
        return;
    const float len = std::sqrt(len2);
    const float k = (len - rest) * stiffness / len;
    const D3DXVECTOR3 own = d * (k * w), other = d * (-k * (1.0f - w));
    // Accumulating leaves the positions alone until Iterate adds the sums after the pass, so the
    // order of the points does not matter within it. The direct way moves both ends at once, and
    // later links see the result.
    if (accumulate) {
        AddXyz(&p.correction, own);
        if (partnerCorrection != nullptr)
            AddXyz(partnerCorrection, other);
    } else {
        AddXyz(&p.position, own);
        AddXyz(partner, other);
    }
}

} // namespace

float cCloth::MeasureScale(cModel* model, std::uint32_t bone) const
{
    // A unit axis carried through the bone's matrix comes out as long as the bone's scale along
    // that axis. Values of scaleAxis other than 0 and 2 measure along y. The -1 for a missing bone
    // cannot be mistaken for a length, and callers test for it.
    const D3DXVECTOR3 axis = scaleAxis == 0 ? D3DXVECTOR3(1, 0, 0)
                             : scaleAxis == 2 ? D3DXVECTOR3(0, 0, 1)
                                              : D3DXVECTOR3(0, 1, 0);
    if (const cModelNode* node = model->GetBone(static_cast<int>(bone)))
        return Length(Rotate(node->world, axis));
    return -1.0f;
}

// The order matters: scale_ comes first because the spheres, Refresh and gravity use it, and
// Refresh must supply the rest and follow positions before Integrate and the pulls read them.
// Orient then applies the bend and stretch limits, Iterate settles collisions and links, and
// Finish takes velocities and bones from the result. With dt 0 the points are still constrained,
// but nothing is integrated and the velocities stay.
void cCloth::Simulate(float dt)
{
    cModel* m = pointModel_.Get();
    if (active_ == 0 || enabled == 0 || pointCount_ == 0 || m == nullptr)
        return;
    // A retired model is still there to be read, but the cloth lets go of its reference now and
    // does nothing from then on until it is given a model again.
    if (pointModel_.Retired()) {
        pointModel_.Set(nullptr);
        return;
    }
    bool reset = false;
    if (resetRequest != 0) {
        ResetToBones();
        reset = true;
    }
    const float measured = MeasureScale(m, scaleBone);
    scale_ = measured >= 0.0f ? measured : m->Root().scale.y;
    if (cModel* s = sphereModel_.Get()) {
        const float other = MeasureScale(s, sphereScaleBone);
        // When the two models differ in scale by more than 0.2, say 1.0 against 1.3, the points go
        // back to the bones and the step ends before any collision with spheres of an unfitting
        // size.
        if (other >= 0.0f && std::fabs(other - scale_) > kScaleJump) {
            ResetToBones();
            return;
        }
    }
    UpdateSpheres();
    UpdateWinds(dt);
    UpdateOwnWind(dt);
    m->ClearBoneDirty();
    Refresh();
    if (dt > 0.0f)
        Integrate(Gravity(m), dt);
    LockPlane();
    KeepAboveGround(m);
    if (followStrength > 0.0f) {
        followStrength = std::min(followStrength, 1.0f);
        // The pull covers a share of the remaining distance: strength 0.5 with dt 0.5 moves a
        // point a quarter of the way to its animated place. The clamp above is written back to the
        // member.
        const float k = followStrength * dt;
        for (int i = 0; i < pointCount_; ++i) {
            ClothPoint& p = points_[i];
            AddXyz(&p.position, (Xyz(p.restPosition) - Xyz(p.position)) * k);
        }
    }
    // The pull above also moves held points. This puts them exactly on the animated pose, so the
    // points hanging from them start from the right place.
    for (int i = 0; i < pointCount_; ++i)
        if (Held(points_[i]))
            points_[i].position = points_[i].restPosition;
    // Only the child moves here, unlike in Link, so the pull runs down a chain in array order.
    // With rest 1, length 3 and a pull of 0.5 the point moves by 1 and the link becomes 2 long.
    // Links at or below their rest length are left alone.
    if (parentPull > 0.0f) {
        for (int i = 0; i < pointCount_; ++i) {
            ClothPoint& p = points_[i];
            if (Held(p))
                continue;
            if (IsPinned(p))
                p.position = p.followPosition;
            const D3DXVECTOR3 d = Xyz(*p.parentPosition) - Xyz(p.position);
            const float len2 = Dot(d, d), rest = p.scaledRestLength;
            if (len2 > rest * rest) {
                const float len = std::sqrt(len2);
                AddXyz(&p.position, d * ((len - rest) * parentPull / len));
            }
        }
    }
    Orient();
    for (int k = 0; k < outerIterations; ++k)
        Iterate();
    Finish(dt, reset);
}

// Collects what the rest of the step reads from the animated bones, before the cloth turns any of
// them. Rest lengths are scaled anew from the unscaled ones, so a changing scale does not build
// up.
void cCloth::Refresh()
{
    const bool follow = followModel_.Get() != nullptr;
    anyHeld_ = false;
    for (int i = 0; i < pointCount_; ++i) {
        ClothPoint& p = points_[i];
        anyHeld_ = anyHeld_ || HeldNode(p);
        const D3DXMATRIX& w = p.boneNode->world;
        p.boneOrigin = Point(Translation(w));
        p.restPosition = Point(Place(w, Xyz(p.restOffset)));
        // Without a follow model followPosition keeps its former value, and a pinned point stays
        // at that place.
        if (follow && IsPinned(p))
            p.followPosition = Point(Translation(p.followNode->world));
        p.scaledRestLength = scale_ * p.restLength;
        p.scaledSideLength = scale_ * p.sideRestLength;
    }
}

// Below -1 gravity keeps its world axes and is only scaled. At -1 it follows the root of the
// attach parent, or of the model itself when there is no parent. From 0 up it follows that bone of
// the holder, and a missing bone leaves the root frame chosen before. The matrix's own scale
// carries into the result.
D3DXVECTOR3 cCloth::Gravity(cModel* m) const
{
    D3DXMATRIX frame;
    D3DXMatrixScaling(&frame, scale_, scale_, scale_);
    if (gravityFrame >= -1) {
        cModel* parent = AttachParentOf(m);
        frame = parent != nullptr ? parent->Root().world : m->Root().world;
        if (gravityFrame >= 0) {
            cModel* holder = gravityFromParent != 0 && parent != nullptr ? parent : m;
            if (const cModelNode* node = holder->GetBone(gravityFrame))
                frame = node->world;
        }
    }
    return Rotate(frame, Xyz(gravity));
}

void cCloth::Integrate(const D3DXVECTOR3& g, float dt)
{
    for (int i = 0; i < pointCount_; ++i) {
        ClothPoint& p = points_[i];
        if (Held(p))
            continue;
        // Must be taken before the first movement of the step, since Finish measures the velocity
        // from here.
        p.previousPosition = p.position;
        AddXyz(&p.position, g * dt);
        AddXyz(&p.position, Xyz(p.velocity) * dt);
        ApplyWindSources(&p, dt);
        ApplyGlobalWinds(&p, dt);
        if (IsPinned(p))
            p.position = p.followPosition;
        // Each integrated step starts undamped; Orient may lower this for a point bent far past
        // its limit, and Finish multiplies it into the velocity.
        p.damping = 1.0f;
    }
}

// Flattens each point that is not held onto a plane through its bone's origin: the position goes
// into bone space, one coordinate becomes zero, and it goes back. The values 1, 2 and 3 choose x,
// y and z; others switch the lock off.
void cCloth::LockPlane()
{
    if (planeLock < 1 || planeLock > 3)
        return;
    for (int i = 0; i < pointCount_; ++i) {
        ClothPoint& p = points_[i];
        if (Held(p))
            continue;
        const D3DXMATRIX& w = p.boneNode->world;
        D3DXMATRIX inv;
        MatrixInverse(&inv, w);
        D3DXVECTOR3 local = Place(inv, Xyz(p.position));
        (planeLock == 1 ? local.x : planeLock == 2 ? local.y : local.z) = 0.0f;
        SetXyz(&p.position, Place(w, local));
    }
}

// One segment query stands for the ground under the whole cloth, so the ground is a flat level
// across the owner's up axis. The sphere model is preferred as owner. It may fall back on its root
// translation when it has no bone 0, while the cloth's own model then gets no ground test.
void cCloth::KeepAboveGround(cModel* m)
{
    touchedGround_ = 0;
    if (groundOn == 0)
        return;
    cModel* sphereModel = sphereModel_.Get();
    cModel* owner = sphereModel != nullptr ? sphereModel : m;
    D3DXVECTOR3 base;
    if (const cModelNode* bone = owner->GetBone(0))
        base = Translation(bone->world);
    else if (sphereModel != nullptr)
        base = Xyz(owner->Root().translation);
    else
        return;
    const D3DXMATRIX& rot = owner->RotationMatrix();
    const D3DXMATRIX& inv = owner->InverseRotationMatrix();
    const D3DXVECTOR3 up = Place(rot, D3DXVECTOR3(0.0f, 1.0f, 0.0f));
    const D3DXVECTOR4 start = Point(base + up * kGroundRise), end = Point(base + up * kGroundDrop);
    D3DXVECTOR4 hit;
    if (ColQueryThreadSegmentPos(&hit, start, end, kGroundMaskA, kGroundMaskB, nullptr) == 0)
        return;
    // The level is compared in the owner's rotation frame, so a tilted owner lifts points along
    // its own up axis. A hit at height 2 with an offset of 0.05 raises a point at 1.9 to 2.05.
    const float level = Place(inv, Xyz(hit)).y + groundOffset;
    for (int i = 0; i < pointCount_; ++i) {
        ClothPoint& p = points_[i];
        if (Held(p) || IsPinned(p))
            continue;
        D3DXVECTOR3 local = Place(inv, Xyz(p.position));
        if (level > local.y) {
            local.y = level;
            SetXyz(&p.position, Place(rot, local));
            // Contact is reported only for a cloth without a sphere model.
            if (sphereModel == nullptr)
                touchedGround_ = 1;
        }
    }
}

// Turns each bone toward its point, then writes the point back from the bone, which is how the
// bend and stretch limits reach the positions. It runs in array order, so a child sees its
// parent's corrected position only when the parent comes first.
void cCloth::Orient()
{
    for (int i = 0; i < pointCount_; ++i) {
        ClothPoint& p = points_[i];
        if (Held(p))
            continue;
        cModelNode* node = p.boneNode;
        node->UpdateWorld();
        const D3DXVECTOR3 a = Unit(Rotate(node->world, Xyz(p.restDirection)));
        D3DXVECTOR3 d = Xyz(p.position) - Xyz(*p.parentPosition);
        float dist = Length(d);
        if (dist != 0.0f)
            d = d * (1.0f / dist); // Unit(d), its length already at hand
        const float rest = p.scaledRestLength;
        // A point almost on its parent gives no dependable length. With rest 2, a distance below
        // 0.002 is replaced by 0.2, and at exactly 0 the rest offset supplies the direction as
        // well.
        if (dist < rest * kDegenerate) {
            if (dist == 0.0f)
                d = Unit(Xyz(p.restOffset));
            dist = rest * kDegenerateLength;
        }
        dist = std::min(dist, maxStretch * rest);
        const float c = std::clamp(Dot(a, d), -1.0f, 1.0f);
        const float angle = std::acos(c);
        // Close to 0 and pi the cross product of the two directions is nearly zero and gives no
        // usable axis, so the bone is not turned.
        if (angle > kMinTurn && angle < kMaxTurn) {
            float limit = p.maxAngle;
            // The cloth's own limit can only loosen the point's. With maxAngle 0.5, angleLimit 1.0
            // and weight 0.25 the limit becomes 0.625; an angleLimit of 0.4 would change nothing.
            if (angleLimit > limit)
                limit = (1.0f - angleLimitWeight) * limit + angleLimitWeight * angleLimit;
            if (angle > limit) {
                if (angle > limit * kOverBend)
                    p.damping = kOverBendDamping;
                // The excess is softened, not cut off. An angle of 1.0 over a limit of 0.5 with
                // angleBlend 0.2 turns the bone by 0.6, and being over 1.25 times the limit it
                // also damps the velocity to a quarter.
                const float blended = angleBlend * angle + (1.0f - angleBlend) * limit;
                TurnNode(node, Cross(a, d), std::cos(blended), std::sin(blended));
            } else {
                TurnNode(node, Cross(a, d), c, SineOf(c));
            }
        }
        SetNodeTranslation(node, *p.parentPosition);
        // The bone's matrix carries the scale already, so the scaled distance is divided by it
        // first: distance 3 at scale 1.5 gives 2, which the rotation brings back to 3. A zero
        // scale puts the point on its parent.
        const float along = scale_ != 0.0f ? dist / scale_ : 0.0f;
        SetXyz(&p.position, Rotate(node->world, Xyz(p.restDirection) * along) + Xyz(*p.parentPosition));
    }
}

// One round pushes the points out of the spheres once and then runs the link passes, so links have
// the last word and can draw a point back in until the next round.
void cCloth::Iterate()
{
    for (int i = 0; i < pointCount_; ++i)
        points_[i].correction = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (spheresReady_ != 0) {
        for (int i = 0; i < pointCount_; ++i) {
            ClothPoint& p = points_[i];
            if (Held(p) || p.quadParentPosition == nullptr || p.quadPosition == nullptr)
                continue;
            // Both branches test the same two triangles, split along the line from
            // quadParentPosition to the point, but with opposite winding. The winding sets the
            // sign of the normal and so the side to which CollideTriangle pushes.
            if ((p.quadBone & kQuadReversed) != 0) {
                CollideTriangle(p.parentPosition, p.quadParentPosition, &p.position, collisionMargin, pushOut);
                CollideTriangle(p.quadParentPosition, p.quadPosition, &p.position, collisionMargin, pushOut);
            } else {
                CollideTriangle(p.parentPosition, &p.position, p.quadParentPosition, collisionMargin, pushOut);
                CollideTriangle(p.quadParentPosition, &p.position, p.quadPosition, collisionMargin, pushOut);
            }
        }
        // Runs after the triangles because their pushes move whole corners and may carry a point
        // into a sphere.
        for (int i = 0; i < pointCount_; ++i)
            if (!Held(points_[i]))
                CollidePoint(&points_[i], collisionMargin, pushOut);
    }
    const bool accumulate = accumulate_ != 0, force = forceLinks != 0;
    const float stiffness = sideStiffness;
    ClothPoint* const points = points_;
    const int count = pointCount_;
    for (int pass = 0; pass < innerIterations; ++pass) {
        for (int i = 0; i < count; ++i) {
            ClothPoint& p = points[i];
            if (Held(p))
                continue;
            // The side link goes first and the parent link second at full stiffness, so in direct
            // mode the length to the parent is what the point satisfies last.
            if (p.sidePosition != nullptr)
                Link(p, p.sidePosition, p.sideCorrection, p.scaledSideLength, stiffness, accumulate, force);
            Link(p, p.parentPosition, p.parentCorrection, p.scaledRestLength, 1.0f, accumulate, force);
        }
        for (int i = 0; i < pointCount_; ++i) {
            ClothPoint& p = points_[i];
            if (Held(p))
                continue;
            if (accumulate_ != 0)
                AddXyz(&p.position, Xyz(p.correction));
            // Cleared after each pass, or the next one would apply the same correction again.
            // Pinned points are put back in each pass too, so their neighbours adjust to them and
            // not the other way round.
            p.correction = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
            if (IsPinned(p))
                p.position = p.followPosition;
        }
    }
}

void cCloth::Finish(float dt, bool reset)
{
    // The factor stops at 10, so for dt below 0.1 the division cannot blow a small movement up
    // into a large velocity.
    const float inv = dt > 0.0f ? std::min(1.0f / dt, kMaxInverseStep) : 0.0f;
    cModel* follow = followModel_.Get();
    for (int i = 0; i < pointCount_; ++i) {
        ClothPoint& p = points_[i];
        if (Held(p))
            continue;
        if (dt > 0.0f) {
            p.velocity = reset ? D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f)
                               : Point((Xyz(p.position) - Xyz(p.previousPosition)) *
                                       (velocityKeep * inv * p.damping));
        }
        cModelNode* node = p.boneNode;
        // Links may have moved the anchor of a point without a parent bone. Orient left the
        // anchor's place in the node's translation, so it is read back here, before UpdateWorld
        // works on the node.
        if (p.parentBone == kNoBone)
            SetXyz(p.parentPosition, Translation(node->world));
        node->UpdateWorld();
        if (IsPinned(p))
            p.position = p.followPosition;
        if ((p.followBone & kFollowMatrix) != 0 && p.followBone != kNoBone && follow != nullptr &&
            p.followNode != nullptr) {
            // The bone takes over the follow node's whole matrix, and the point sits at its rest
            // offset within it, whatever the links made of it.
            node->world = p.followNode->world;
            SetXyz(&p.position, Place(p.followNode->world, Xyz(p.restOffset)));
        } else {
            // The final turn only aims the bone at the settled point. Unlike in Orient there is no
            // bend limit and the position is not written back, so the links decide the length.
            const D3DXVECTOR3 a = Unit(Rotate(node->world, Xyz(p.restDirection)));
            const D3DXVECTOR3 d = Unit(Xyz(p.position) - Xyz(*p.parentPosition));
            const float c = std::clamp(Dot(a, d), -1.0f, 1.0f);
            if (TurnsBy(c))
                TurnNode(node, Cross(a, d), c, SineOf(c));
            SetNodeTranslation(node, *p.parentPosition);
        }
        node->flags |= cModelNode::kRecomputed;
    }
    pointModel_.Get()->UpdateDirtyBones();
}

// ---- spheres, winds, collisions

void cCloth::UpdateSpheres()
{
    // Stays 0 until every sphere is placed; a single missing bone turns off sphere collisions for
    // the whole step.
    spheresReady_ = 0;
    cModel* s = sphereModel_.Get();
    if (sphereCount_ == 0 || s == nullptr)
        return;
    if (sphereModel_.Retired()) {
        sphereModel_.Set(nullptr);
        return;
    }
    for (int i = 0; i < sphereCount_; ++i) {
        ClothSphere& c = spheres_[i];
        const cModelNode* a = s->GetBone(c.boneA);
        const cModelNode* b = s->GetBone(c.boneB);
        if (a == nullptr || b == nullptr)
            return;
        const D3DXVECTOR3 pa = Place(a->world, Xyz(c.offsetA)), pb = Place(b->world, Xyz(c.offsetB));
        // The centre slides between the two bone points: t 0 is at B, t 1 at A, and 0.25 a quarter
        // of the way from B to A.
        c.centre = Point(pb + (pa - pb) * c.t);
        c.scaledRadius = scale_ * c.radius;
    }
    spheresReady_ = 1;
}

void cCloth::UpdateWinds(float dt)
{
    if (windEnabled == 0)
        return;
    windsReady_ = 0;
    cModel* w = windModel_.Get();
    if (windCount_ == 0 || w == nullptr || GameFlags::Test(2, kNoWindFlag))
        return;
    for (int i = 0; i < windCount_; ++i) {
        ClothWind& source = winds_[i];
        // The highest bit mutes wind 0 and the next wind 1, so wind 2 is bit 0x20000000. A muted
        // wind keeps its phase and timers where they are.
        if ((windMuteMask & (0x80000000u >> i)) != 0) {
            source.strength = 0.0f;
            continue;
        }
        if (source.bone == ClothWind::kNoBone)
            continue;
        // A negative bone other than kNoBone stands for the root. A bone that is not found ends
        // the update with windsReady_ at 0, so no source of the list blows in this step.
        const cModelNode* node = source.bone < 0 ? &w->Root() : w->GetBone(source.bone);
        if (node == nullptr)
            return;
        UpdateWindSource(&source, node, dt);
    }
    windsReady_ = 1;
}

void cCloth::UpdateOwnWind(float dt)
{
    if (ownWindOn != 0)
        UpdateWindSource(&ownWind, nullptr, dt);
}

// Without a node the two points are taken as world positions, as for the cloth's own wind. While
// the pause runs, phase and timer stand still and the strength is 0, which keeps the appliers from
// using the source.
void cCloth::UpdateWindSource(ClothWind* w, const cModelNode* node, float dt)
{
    if (w->pauseTimer > 0.0f) {
        w->pauseTimer -= dt;
        w->strength = 0.0f;
        return;
    }
    w->phase = WrapAngle(w->phase + w->phaseSpeed * dt);
    // With base 0.5 and amplitude 0.4 the strength swings between 0.3 and 0.7; the clamp holds
    // larger swings within 0 to 1.
    w->strength = std::clamp((std::sin(w->phase) * w->amplitude + 1.0f) * w->baseStrength, 0.0f, 1.0f);
    D3DXVECTOR3 p0 = Xyz(w->pointA), p1 = Xyz(w->pointB);
    if (node != nullptr)
        p0 = Place(node->world, p0), p1 = Place(node->world, p1);
    w->timer += dt;
    if (w->timer > w->period) {
        w->timer = 0.0f;
        w->pauseTimer = w->pauseLength;
    }
    if (w->kind == ClothWind::kFlow) {
        // The distance between the two points sets the speed of a flow, and the strength is
        // already multiplied in, so ApplyWindSources adds the direction as it is.
        w->direction = Point((p1 - p0) * w->strength);
        w->position = Point(p0);
        return;
    }
    w->direction = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
    // The source travels from the first point to the second over one period: at timer 1 of 4 it is
    // a quarter of the way. The test also keeps a zero period out of the division.
    if (w->period > 0.0f) {
        const D3DXVECTOR3 step = (p1 - p0) * (w->timer / w->period);
        w->position = Point(p0 + step);
        w->direction = Point(Unit(step));
    }
}

void cCloth::ApplyWindSources(ClothPoint* p, float dt)
{
    if (windEnabled == 0 || windsReady_ == 0 || windCount_ == 0 || windModel_.Get() == nullptr)
        return;
    for (int i = 0; i < windCount_; ++i) {
        const ClothWind& w = winds_[i];
        if (w.bone == ClothWind::kNoBone || !(w.strength > 0.0f))
            continue;
        if (w.kind == ClothWind::kFlow) {
            AddXyz(&p->position, Xyz(w.direction) * dt);
            continue;
        }
        const D3DXVECTOR3 d = Xyz(p->position) - Xyz(w.position);
        const float len2 = Dot(d, d);
        if (len2 > w.radius * w.radius || len2 == 0.0f)
            continue;
        // The push fades evenly to 0 at the radius. With radius 4, distance 1, strength 0.5 and
        // windScale 2 the point moves 3 times dt away from the source.
        const float f = (w.radius - std::sqrt(len2)) * w.strength;
        const D3DXVECTOR3 n = Unit(d);
        // Points behind the moving source are left alone; it pushes only what lies ahead of it or
        // level with it.
        if (Dot(n, Xyz(w.direction)) < 0.0f)
            continue;
        AddXyz(&p->position, n * (f * dt * windScale));
    }
}

void cCloth::ApplyGlobalWinds(ClothPoint* p, float dt)
{
    // The own wind acts on all points alike here, whatever its kind: its position and radius are
    // not read.
    if (ownWindOn != 0 && ownWind.strength > 0.0f)
        AddXyz(&p->position, Xyz(ownWind.direction) * dt);
    const GlobalClothWindRecord& global = GlobalClothWind();
    if (global.active != 0 && global.strength > 0.0f)
        AddXyz(&p->position, (Xyz(global.baseWind) + Xyz(global.windOffset)) * dt);
}

void cCloth::CollidePoint(ClothPoint* p, float margin, float fraction)
{
    // Locals: the writes through p must not make the loop reload the spheres.
    const ClothSphere* spheres = spheres_;
    const int count = sphereCount_;
    const float m = scale_ * margin;
    for (int i = 0; i < count; ++i) {
        const ClothSphere& s = spheres[i];
        D3DXVECTOR3 d = Xyz(p->position) - Xyz(s.centre);
        const float reach = s.scaledRadius + m;
        const float len2 = Dot(d, d);
        if (len2 > reach * reach)
            continue;
        const float len = std::sqrt(len2);
        // A point exactly at the centre has no outward direction, so its rest direction is used.
        if (len2 == 0.0f)
            d = Xyz(p->restDirection);
        // The fraction is the share of the depth removed: reach 2, distance 1 and fraction 0.5 put
        // the point at 1.5. Spheres are handled in turn, each seeing the position left by the one
        // before.
        const float target = (reach - len) * fraction + len;
        SetXyz(&p->position, Xyz(s.centre) + Unit(d) * target);
    }
}

void cCloth::CollideTriangle(D3DXVECTOR4* p1, D3DXVECTOR4* p2, D3DXVECTOR4* p3, float margin, float fraction)
{
    const ClothSphere* spheres = spheres_;
    const int count = sphereCount_;
    const D3DXVECTOR3 a = Xyz(*p1), b = Xyz(*p2), c = Xyz(*p3);
    const D3DXVECTOR3 centre = (a + b + c) * kThird;
    const D3DXVECTOR3 da = centre - a, db = centre - b, dc = centre - c;
    // The centroid and its farthest corner give a bounding sphere, which rejects distant spheres
    // before the costlier closest point search.
    const float reachOut = std::sqrt(std::max(std::max(Dot(da, da), Dot(db, db)), Dot(dc, dc)));
    const float m = scale_ * margin;
    // The push direction, made when a sphere first reaches the triangle.
    bool normalMade = false;
    D3DXVECTOR3 n(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < count; ++i) {
        const ClothSphere& s = spheres[i];
        const float r = s.scaledRadius + m, far = r + reachOut;
        const float tx = centre.x - s.centre.x, ty = centre.y - s.centre.y, tz = centre.z - s.centre.z;
        if (tx * tx + ty * ty + tz * tz > far * far)
            continue;
        const D3DXVECTOR3 sc = Xyz(s.centre);
        D3DXVECTOR3 q;
        Geom::ClosestPointOnTriangle(&q, sc, Xyz(*p1), Xyz(*p2), Xyz(*p3));
        const D3DXVECTOR3 gap = q - sc;
        const float gap2 = Dot(gap, gap);
        if (gap2 > r * r)
            continue;
        // The normal can be kept for later spheres because each push shifts all three corners
        // equally and leaves the triangle's shape and facing unchanged. A triangle without area is
        // pushed along world up.
        if (!normalMade) {
            const D3DXVECTOR3 cross = Cross(b - a, c - a);
            if (!(cross == D3DXVECTOR3(0.0f, 0.0f, 0.0f)))
                n = Unit(cross);
            normalMade = true;
        }
        // With reach 2, a gap of 1.5 and fraction 1 the triangle moves 0.5 along its normal, even
        // when the closest point lies on an edge.
        const D3DXVECTOR3 push = n * ((r - std::sqrt(gap2)) * fraction);
        AddXyz(p1, push);
        AddXyz(p2, push);
        AddXyz(p3, push);
    }
}
