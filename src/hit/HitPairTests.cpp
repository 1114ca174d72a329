/*
 * Decides whether an attack volume and a damage volume touch, through a function table indexed by
 * their two kinds. The entries mostly arrange operands for the Geom routines, which write the
 * contact into the damage volume, and those with a box first rule out distant pairs by reach.
 * BoxBox goes further and tries corners, then edges, in both directions. AttackKindsTouching
 * answers from masks computed from the same table, so it agrees with Test about empty cells. World
 * points, planes and matrices must be current before a test; only BoxBox rebuilds the damage box
 * itself.
 */
#include "hit/HitPairTests.h"

#include "hit/HitVolumeShared.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"
#include "hit/geom/GeomTriangles.h"

#include <algorithm>
#include <cmath>

namespace {

using V4 = D3DXVECTOR4;
using PairTest = int (*)(const cAtHit&, cDmgWk&);

constexpr int kPlanes = 6;
// Pairs of corner indices: a ring through corners 0 to 3, a ring through 4 to 7, then the four
// links between the rings. They depend on the order of HitVolume::kCubeCorners.
constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                               {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// D3DX matrices keep the translation in the fourth row, so this is where the box's local origin
// lands.
D3DXVECTOR3 Centre(const D3DXMATRIX& m) { return D3DXVECTOR3(m._41, m._42, m._43); }

// Fills the table's empty cells; the mask builder recognises them by comparing with this one
// function.
int Miss(const cAtHit&, cDmgWk&) { return 0; }

int SphereSphere(const cAtHit& h, cDmgWk& d)
{
    const D3DXVECTOR3 delta(h.worldA.x - d.worldA.x, h.worldA.y - d.worldA.y, h.worldA.z - d.worldA.z);
    const float lenSq = D3DXVec3LengthSq(&delta);
    const float reach = h.radius + d.radius;
    // Comparing squares needs no root on a miss. Touching exactly counts: radii 1 and 2 with
    // centres 3 apart give 9 > 9, which is false, so the test goes on to a contact.
    if (lenSq > reach * reach)
        return 0;
    // Coinciding centres give no direction and would divide by zero below, so the shared centre is
    // the contact.
    if (lenSq <= 0.0f) {
        d.contact = V4(d.worldA.x, d.worldA.y, d.worldA.z, 1.0f);
        return 1;
    }
    // Puts the contact on the damage sphere's surface, on the side of the attack. With a damage
    // radius of 2 and centres 4 apart, the scale is 0.5 and the contact lies 2 from the damage
    // centre.
    const D3DXVECTOR3 toward = delta * (d.radius / std::sqrt(lenSq));
    d.contact = V4(d.worldA.x + toward.x, d.worldA.y + toward.y, d.worldA.z + toward.z, 1.0f);
    return 1;
}

int SphereCapsule(const cAtHit& h, cDmgWk& d)
{
    return Geom::SphereCapsulePushPoint(&d.contact, h.worldA, h.radius, d.worldA, d.worldB, d.radius);
}

// The plane tests below first rule out points far beyond the box's reach:
// the answer is the same, and most pairs are far apart.
bool Beyond(const V4& p, const V4& q, float r, const D3DXMATRIX& m, float reach)
{
    return HitVolume::BeyondBox(p, q, r, m, reach);
}

int SphereBox(const cAtHit& h, cDmgWk& d)
{
    // Passing the centre as both ends turns the segment check into one for a single point.
    if (Beyond(h.worldA, h.worldA, h.radius, d.boxMatrix, d.boxReach))
        return 0;
    return Geom::ConvexPlanesPushOut(&d.contact, h.worldA, h.radius, d.planes, kPlanes, Centre(d.boxMatrix));
}

int SegmentSphere(const cAtHit& h, cDmgWk& d)
{
    return Geom::SegmentSphereContact(&d.contact, h.worldA, h.worldB, d.worldA, d.radius);
}

int SegmentCapsule(const cAtHit& h, cDmgWk& d)
{
    return Geom::CapsuleSegmentContact(&d.contact, h.worldA, h.worldB, d.worldA, d.worldB, d.radius);
}

// End B first, then end A, against the damage box's planes.
int EndsInDamageBox(const cAtHit& h, cDmgWk& d, float r)
{
    // The radius takes part in the rejection too; otherwise a thick capsule whose axis lies
    // outside the box could be ruled out wrongly.
    if (Beyond(h.worldA, h.worldB, r, d.boxMatrix, d.boxReach))
        return 0;
    const D3DXVECTOR3 c = Centre(d.boxMatrix);
    return Geom::SegmentPlanesPushOut(&d.contact, h.worldA, h.worldB, r, d.planes, kPlanes, &c);
}

int SegmentBox(const cAtHit& h, cDmgWk& d) { return EndsInDamageBox(h, d, 0.0f); }

int CapsuleSphere(const cAtHit& h, cDmgWk& d)
{
    // The operands change places: the damage volume is the sphere and the attack the capsule.
    return Geom::SphereCapsulePushPoint(&d.contact, d.worldA, d.radius, h.worldA, h.worldB, h.radius);
}

int CapsuleCapsule(const cAtHit& h, cDmgWk& d)
{
    return Geom::CapsulePushPoint(&d.contact, h.worldA, h.worldB, h.radius, d.worldA, d.worldB, d.radius);
}

int CapsuleBox(const cAtHit& h, cDmgWk& d) { return EndsInDamageBox(h, d, h.radius); }

int BoxSphere(const cAtHit& h, cDmgWk& d)
{
    if (Beyond(d.worldA, d.worldA, d.radius, h.boxMatrix, h.boxReach))
        return 0;
    return Geom::ConvexPlanesPushOut(&d.contact, d.worldA, d.radius, h.planes, kPlanes, Centre(h.boxMatrix));
}

int BoxCapsule(const cAtHit& h, cDmgWk& d)
{
    if (Beyond(d.worldA, d.worldB, d.radius, h.boxMatrix, h.boxReach))
        return 0;
    const D3DXVECTOR3 c = Centre(h.boxMatrix);
    return Geom::SegmentPlanesPushOut(&d.contact, d.worldA, d.worldB, d.radius, h.planes, kPlanes, &c);
}

// A box-only sphere has one point: its centre, which is its own contact
// point when inside the box.
int BoxBoxOnlySphere(const cAtHit& h, cDmgWk& d)
{
    if (Beyond(d.worldA, d.worldA, d.radius, h.boxMatrix, h.boxReach))
        return 0;
    return Geom::SegmentPlanesPushOut(&d.contact, d.worldA, d.worldA, d.radius, h.planes, kPlanes, nullptr);
}

int BoxBoxPair(const cAtHit& h, cDmgWk& d) { return HitPairs::BoxBox(h, d); }

constexpr int kAttackKinds = 4;
constexpr int kDamageKinds = 6;
// Rows follow the attack kind numbers and columns the damage kind numbers, so reordering either
// breaks the dispatch. Damage kind 3 is answered by attack kind 3 alone.
constexpr PairTest kPairTable[kAttackKinds][kDamageKinds] = {
    {SphereSphere, SphereCapsule, SphereBox, Miss, Miss, Miss},
    {SegmentSphere, SegmentCapsule, SegmentBox, Miss, Miss, Miss},
    {CapsuleSphere, CapsuleCapsule, CapsuleBox, Miss, Miss, Miss},
    {BoxSphere, BoxCapsule, BoxBoxPair, BoxBoxOnlySphere, Miss, Miss},
};

struct cBoxCorners {
    V4 world[8];
    // Starting from zero, the bounds always include the local origin.
    D3DXVECTOR3 max{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 min{0.0f, 0.0f, 0.0f};
};

// The half-unit cube scaled by size, with its local bounds, through m.
cBoxCorners MakeCorners(const V4& size, const D3DXMATRIX& m)
{
    cBoxCorners out;
    for (int i = 0; i < 8; ++i) {
        const V4& c = HitVolume::kCubeCorners[i];
        // A cube coordinate of 1 with a size of 4 becomes 2, so the size spans the full edge.
        const D3DXVECTOR3 local(c.x * 0.5f * size.x, c.y * 0.5f * size.y, c.z * 0.5f * size.z);
        out.max = D3DXVECTOR3(std::max(out.max.x, local.x), std::max(out.max.y, local.y), std::max(out.max.z, local.z));
        out.min = D3DXVECTOR3(std::min(out.min.x, local.x), std::min(out.min.y, local.y), std::min(out.min.z, local.z));
        out.world[i] = HitVolume::Through(V4(local.x, local.y, local.z, 1.0f), m);
    }
    return out;
}

int CornersInPlanes(const cBoxCorners& corners, const Geom::PlaneRecord* planes, const D3DXMATRIX& m, V4* contact)
{
    // Zero radius treats each corner as a bare point. The first one that touches ends the loop, so
    // corner order decides which contact is reported.
    for (const V4& p : corners.world)
        if (Geom::ConvexPlanesPushOut(contact, p, 0.0f, planes, kPlanes, Centre(m)))
            return 1;
    return 0;
}

// The box supplies only its local bounds here, so m must be the matrix its corners were made with;
// the edges are already in world space.
int EdgesInBox(const cBoxCorners& edges, const cBoxCorners& box, const D3DXMATRIX& m, V4* contact)
{
    for (const auto& e : kEdges) {
        const V4& p = edges.world[e[0]];
        const V4& q = edges.world[e[1]];
        if (Geom::SegmentObbTest(p, q, box.max, box.min, m)) {
            *contact = V4((p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, (p.z + q.z) * 0.5f, 1.0f);
            return 1;
        }
    }
    return 0;
}

} // namespace

namespace HitPairs {

int Test(const cAtHit& attack, cDmgWk& damage)
{
    // Both kinds index the table directly, so negative or too large values must stop here.
    if (attack.kind < 0 || attack.kind >= kAttackKinds || damage.kind < 0 || damage.kind >= kDamageKinds)
        return 0;
    // Only the low 16 bits count as an answer: an entry returning 0x10000 would read as no
    // contact.
    return kPairTable[attack.kind][damage.kind](attack, damage) & 0xFFFF;
}

namespace {

// Per damage kind, the attack kinds whose cell is not Miss.
struct cTouchingKinds {
    unsigned kinds[kDamageKinds] = {};
    constexpr cTouchingKinds()
    {
        // Evaluated at compile time. Column 0 has no empty cell and gives 1 + 2 + 4 + 8 = 15;
        // column 3 has only attack kind 3 and gives 8.
        for (int dk = 0; dk < kDamageKinds; ++dk)
            for (int k = 0; k < kAttackKinds; ++k)
                if (kPairTable[k][dk] != Miss)
                    kinds[dk] |= 1u << k;
    }
};
constexpr cTouchingKinds kTouching;

} // namespace

unsigned AttackKindsTouching(int damageKind)
{
    return damageKind >= 0 && damageKind < kDamageKinds ? kTouching.kinds[damageKind] : 0u;
}

int BoxBox(const cAtHit& h, cDmgWk& d)
{
    // Has to come first, since the matrix, reach, size and planes of the damage box are read
    // below.
    d.BuildBox();
    // Every corner and edge of either box lies within its reach of its
    // centre: no contact when the centres are farther apart than both
    // reaches (the attack's reach plus twice half the damage box's).
    const V4 dc4(d.boxMatrix._41, d.boxMatrix._42, d.boxMatrix._43, 1.0f);
    if (Beyond(dc4, dc4, 0.5f * d.boxReach, h.boxMatrix, h.boxReach))
        return 0;
    // The attack's half extents serve as its size here.
    const cBoxCorners dc = MakeCorners(d.boxSize, d.boxMatrix);
    const cBoxCorners ac = MakeCorners(h.halfExtents, h.boxMatrix);
    // Evaluation stops at the first success, so its contact stays and corner contacts win over
    // edge contacts. The edge tests are still needed: two long bars can cross with no corner of
    // either inside the other.
    return CornersInPlanes(dc, h.planes, h.boxMatrix, &d.contact) ||
                   CornersInPlanes(ac, d.planes, d.boxMatrix, &d.contact) ||
                   EdgesInBox(ac, dc, d.boxMatrix, &d.contact) || EdgesInBox(dc, ac, h.boxMatrix, &d.contact)
               ? 1
               : 0;
}

} // namespace HitPairs
