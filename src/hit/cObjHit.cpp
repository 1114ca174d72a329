/*
 * Sets up upright capsules that follow an owner's bone, and separates two of them when they
 * overlap. The setters write local geometry, refresh the world points and, for a full set-up,
 * register the volume with ObjHitList. PushApart filters a pair through CanPair, measures the
 * overlap between the world axes, splits it by weight and moves both the owners and the shapes.
 * EndValue turns the same world base point into the per-axis extents. PushApart works on the
 * stored world points without refreshing them, so they must be up to date before pairs are
 * resolved.
 */
#include "hit/cObjHit.h"

#include "hit/ObjHitList.h"
#include "hit/cHitVolumeOwner.h"
#include "hit/geom/GeomSegments.h"

#include <cmath>

namespace {

bool Pushable(const cHitVolumeOwner* o)
{
    return o != nullptr && (o->GetOwnerFlags() & cHitVolumeOwner::kFlagPushable) != 0;
}

// flag of a refuses other's class, or the other way round.
bool Refuses(const cObjHit& a, const cObjHit& b, std::uint32_t flag, int volumeClass)
{
    return ((a.flags & flag) != 0 && b.volumeClass == volumeClass) ||
           ((b.flags & flag) != 0 && a.volumeClass == volumeClass);
}

bool Immovable(const cObjHit& v) { return (v.flags & cObjHit::kImmovable) != 0; }

// How much of the depth each of the two moves.
void Shares(const cObjHit& a, const cObjHit& b, float* shareA, float* shareB)
{
    // An immovable volume takes no share and its partner takes the whole depth; two immovable ones
    // both get 0.
    if (Immovable(a) || Immovable(b)) {
        *shareA = Immovable(a) ? 0.0f : 1.0f;
        *shareB = Immovable(b) ? 0.0f : 1.0f;
        return;
    }
    // The lighter volume moves further: weights 100 for a and 300 for b give sa = 1 - 100/400 =
    // 0.75 and sb = 0.25.
    const float sum = b.weight + a.weight;
    // Weights are positive; a pair without weight shares evenly.
    float sa = sum > 0.0f ? 1.0f - a.weight / sum : 0.5f;
    float sb = 1.0f - sa;
    if (sa > 1.0f) {
        sa = 1.0f, sb = 0.0f;
    } else if (sa < 0.0f || sb > 1.0f) {
        sa = 0.0f, sb = 1.0f;
    } else if (sb < 0.0f) {
        sa = 1.0f, sb = 0.0f;
    }
    *shareA = sa;
    *shareB = sb;
}

// From a toward b, unit in x, y, z; straight up (or no direction at all)
// becomes sideways along (1, 0, 1).
D3DXVECTOR4 PushDirection(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const D3DXVECTOR4 side(1.0f, 0.0f, 1.0f, 0.0f);
    D3DXVECTOR4 n = b - a;
    float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // The axes touch or cross, so there is no direction to normalise; dividing by the zero length
    // would give NaN.
    if (len == 0.0f) {
        n = side;
        len = std::sqrt(2.0f);
    }
    n = D3DXVECTOR4(n.x / len, n.y / len, n.z / len, n.w);
    if (n.x == 0.0f && n.y == 1.0f && n.z == 0.0f) {
        const float s = 1.0f / std::sqrt(2.0f);
        n = D3DXVECTOR4(s, 0.0f, s, n.w);
    }
    return n;
}

} // namespace

cObjHit::cObjHit()
{
    for (cObjHitEndpoint& e : ends)
        e = cObjHitEndpoint{};
}

cObjHit::~cObjHit() { ObjHitList::Remove(this); }

int cObjHit::SetCapsule(const V4& base, float r, const V4& axis, int boneId, cHitVolumeOwner* o, int cls,
                        std::uint32_t newFlags)
{
    bodyRadius = r;
    flags = newFlags;
    pushOwner = o;
    length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    active = 1;
    type = kHitShapeCapsule;
    // Binding comes before UpdateWorld, which takes the world points through the bone.
    AttachToBone(boneId, o);
    localRef = base;
    local[0] = base;
    local[1] = base + axis;
    local[2] = base;
    radius = r;
    UpdateWorld();
    // Every call resets the weight, so a custom weight has to be set afterwards.
    weight = kDefaultWeight;
    for (int i = 0; i < kEnds; ++i) {
        ends[i].volume = this;
        // kLinked survives because the volume may already be in the axis lists when it is set up
        // again.
        ends[i].flags = (ends[i].flags & cObjHitEndpoint::kLinked) |
                        (i % 2 == 0 ? cObjHitEndpoint::kMinimum : cObjHitEndpoint::kMaximum);
    }
    volumeClass = cls;
    return ObjHitList::Add(this);
}

int cObjHit::SetUprightCapsule(const V4& base, float r, float height, int boneId, cHitVolumeOwner* o, int cls,
                               std::uint32_t newFlags)
{
    return SetCapsule(base, r, V4(0.0f, height, 0.0f, height), boneId, o, cls, newFlags);
}

int cObjHit::SetShape(const V4& base, float r, const V4& axis)
{
    // Endpoint values are not recomputed here.
    localRef = base;
    bodyRadius = radius = r;
    length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    local[0] = base;
    local[1] = base + axis;
    local[2] = base;
    UpdateWorld();
    return 1;
}

int cObjHit::SetUpright(const V4& base, float r, float height)
{
    return SetShape(base, r, V4(0.0f, height, 0.0f, height));
}

int cObjHit::IsOwnerPushable() const { return active != 0 && Pushable(pushOwner) ? 1 : 0; }

int cObjHit::CanPair(const cObjHit& b) const
{
    const cHitVolumeOwner* pa = pushOwner != nullptr ? pushOwner->GetAttachParent() : nullptr;
    const cHitVolumeOwner* pb = b.pushOwner != nullptr ? b.pushOwner->GetAttachParent() : nullptr;
    // Also refuses two volumes that both have no owner.
    if (pushOwner == b.pushOwner)
        return 0;
    // Refuses an object against the one it is attached to, and two objects attached to the same
    // parent.
    if (pa == b.pushOwner || pb == pushOwner || (pa != nullptr && pa == pb))
        return 0;
    if (Refuses(*this, b, kNoClass0, 0) || Refuses(*this, b, kNoClass1, 1) || Refuses(*this, b, kNoClass2, 2))
        return 0;
    return 1;
}

int cObjHit::PushApart(cObjHit& b)
{
    // Only b's active flag is tested; this volume's own is left to the caller.
    if (b.active == 0 || !CanPair(b))
        return 0;
    D3DXVECTOR4 a4, b4;
    Geom::ClosestPointsSegSeg(&a4, &b4, world[0], world[1], b.world[0], b.world[1]);
    const D3DXVECTOR3 gap(a4.x - b4.x, a4.y - b4.y, a4.z - b4.z);
    const float d = D3DXVec3Length(&gap);
    const float s = radius + b.radius;
    if (d >= s)
        return 0;
    const float depth = std::fabs(s - d);
    float shareA = 0.0f, shareB = 0.0f;
    Shares(*this, b, &shareA, &shareB);
    const D3DXVECTOR4 n = PushDirection(a4, b4);
    // A movable pair closes gradually: depth 10 at equal weights moves each by 10 * 0.5 * 0.2 = 1.
    // Against an immovable volume the full depth is applied at once.
    const float u = Immovable(*this) || Immovable(b) ? 1.0f : kSoftFactor;
    const D3DXVECTOR4 pushA = n * (-(shareA * depth) * u);
    const D3DXVECTOR4 pushB = n * (shareB * depth * u);
    if (pushOwner != nullptr)
        pushOwner->ApplyPush(pushA);
    if (b.pushOwner != nullptr)
        b.pushOwner->ApplyPush(pushB);
    // The shapes move along with their owners, so later pairs in the same pass see the new
    // positions.
    Translate(pushA);
    b.Translate(pushB);
    return 1;
}

float cObjHit::EndValue(int end) const
{
    const V4& w = world[0];
    const float sign = end % 2 == 0 ? -1.0f : 1.0f;
    switch (end / 2) {
    case 0:
        return w.x + sign * bodyRadius;
    case 1:
        // Length counts both ways from W0: y 10, radius 2 and length 5 give 3 and 17, covering an
        // axis that points up or down.
        return w.y + sign * (bodyRadius + length);
    default:
        return w.z + sign * bodyRadius;
    }
}
