/*
 * Answers test, contact and closest-point queries between one shape and a point, segment, plane,
 * sphere, triangle, capsule or box. A public method checks the shape's type, then uses it to index
 * a row of function pointers; the entry called reads only the shape's world points and radius and
 * hands them to the Geom routines. UpdateWorld therefore has to run after the local points or the
 * bone matrix change and before a query. Planes and triangles are passed as three points. Tests
 * return only an answer, while contacts and closest points also write a four-component point.
 */
#include "hit/cHitShape.h"

#include "hit/cHitOwner.h"
#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"
#include "hit/geom/GeomSweeps.h"
#include "hit/geom/GeomTriangles.h"
#include "hw/math/HwGeometry.h"

#include <array>

namespace {

using namespace Geom;
using P = Geom::PointArg;
using S = cHitShape;
using V4 = D3DXVECTOR4;

// Radius of the capsule a sphere shape takes a tested segment for.
constexpr float kSegmentTestRadius = 0.1f;

// One function pointer per shape type, in the order point, segment, plane, sphere, triangle,
// capsule, box. An entry's position is its only link to its type, so a new type needs an entry in
// all rows; a shorter list still compiles and leaves null pointers at its end.
template <typename F>
using Row = std::array<F, kHitShapeTypeCount>;

using PointTest = int (*)(const S&, P);
using SegmentTest = int (*)(const S&, P, P);
using ThreePointTest = int (*)(const S&, P, P, P);
using SphereTest = int (*)(const S&, P, float);
using CapsuleTest = int (*)(const S&, P, P, float);
using PointHit = int (*)(const S&, V4*, P);
using SegmentHit = int (*)(const S&, V4*, P, P);
using ThreePointHit = int (*)(const S&, V4*, P, P, P);
using SphereHit = int (*)(const S&, V4*, P, float);
using CapsuleHit = int (*)(const S&, V4*, P, P, float);
using Sweep = int (*)(const S&, V4*, V4*, V4*, P, P, P);
using PointQuery = void (*)(const S&, V4*, P);
using SegmentQuery = void (*)(const S&, V4*, P, P);
using ThreePointQuery = void (*)(const S&, V4*, P, P, P);
using SphereQuery = void (*)(const S&, V4*, P, float);
using CapsuleQuery = void (*)(const S&, V4*, P, P, float);

// Sets w to 1, so that the result is a position and takes translation in a matrix transform.
V4 Point4(const D3DXVECTOR3& p) { return V4(p, 1.0f); }

// A contact entry a type does not support: out = its first point argument.
int NoHit(V4* out, const D3DXVECTOR3& first)
{
    *out = Point4(first);
    // The point is written although the answer is 0, whereas entries such as HitPointAs leave out
    // alone on a miss. Callers must go by the return value, not by whether out changed.
    return 0;
}

// The tests row by row, then the contacts; columns are HitShapeType.
struct cShapeTestTable {
    Row<PointTest> testPoint;
    Row<SegmentTest> testSegment;
    Row<ThreePointTest> testPlane;
    Row<ThreePointTest> testTriangle;
    Row<CapsuleTest> testCapsule;
    // The three points are not a plane here: the first is ignored, the second is the box's maximum
    // corner and the third its minimum corner.
    Row<ThreePointTest> testBox;
    Row<PointHit> hitPoint;
    Row<SegmentHit> hitSegment;
    Row<ThreePointHit> hitPlane;
    Row<SphereHit> hitSphere;
    Row<CapsuleHit> hitCapsule;
};

// Closest points, the sphere tests and the triangle contacts.
struct cShapeQueryTable {
    Row<PointQuery> closestPoint;
    Row<SegmentQuery> closestPointToSegment;
    Row<ThreePointQuery> closestPointToPlane;
    Row<SphereQuery> closestPointToSphere;
    Row<ThreePointQuery> closestPointToTriangle;
    Row<CapsuleQuery> closestPointToCapsule;
    Row<SphereTest> testSphere;
    // Filled with the same row as testSphere, so the two give the same answers; a change to
    // kTestSphere reaches both.
    Row<SphereTest> testSphereAgain;
    Row<ThreePointHit> hitTriangle;
    Row<Sweep> sweepTriangle;
    // Shares its row with sweepTriangle in the same way.
    Row<Sweep> sweepTriangleAgain;
};

// The point entry compares a squared distance with kEpsilon, so the reach is the square root of
// kEpsilon. Capsules and boxes have no point routine of their own here: p goes in as a sphere of
// radius 0. A box shape keeps its maximum corner in world[0] and its minimum corner in world[1].
constexpr Row<PointTest> kTestPoint = {
    [](const S& s, P p) { return Hw::DistanceSq(p, Hw::Xyz(s.world[0])) < kEpsilon ? 1 : 0; },
    [](const S& s, P p) { return PointOnSegment(p, s.world[0], s.world[1]); },
    [](const S& s, P p) { return PointOnTrianglePlane(p, s.world[0], s.world[1], s.world[2]); },
    [](const S& s, P p) { return PointInSphere(p, s.world[0], s.radius); },
    [](const S& s, P p) { return PointInTriangle(p, s.world[0], s.world[1], s.world[2]); },
    [](const S& s, P p) { return SphereCapsuleTest(p, 0.0f, s.world[0], s.world[1], s.radius); },
    [](const S& s, P p) { return SphereAabbTest(p, 0.0f, s.world[0], s.world[1]); },
};

// The sphere entry gives the segment a thickness of kSegmentTestRadius: a sphere of radius 1 is
// tested as radius 1 against a capsule of radius 0.1. The contact row kHitSegment adds no such
// margin, so near the surface this test can answer 1 where HitSegment answers 0.
constexpr Row<SegmentTest> kTestSegment = {
    [](const S& s, P a, P b) { return PointOnSegment(s.world[0], a, b); },
    [](const S& s, P a, P b) {
        // Two segments in space hardly ever meet exactly, so a gap of up to kEpsilon counts as
        // crossing.
        return Hw::SegmentSegmentDistance(Hw::Xyz(s.world[0]), Hw::Xyz(s.world[1]), a, b) <= kEpsilon ? 1 : 0;
    },
    [](const S& s, P a, P b) {
        // The routine has to write its intersection somewhere; a test drops it and keeps the
        // answer.
        D3DXVECTOR3 x;
        return SegmentPlaneIntersect(&x, a, b, s.world[0], s.world[1], s.world[2]);
    },
    [](const S& s, P a, P b) { return SphereCapsuleTest(s.world[0], s.radius, a, b, kSegmentTestRadius); },
    [](const S& s, P a, P b) {
        D3DXVECTOR3 x;
        return SegmentTriangleIntersect(&x, a, b, s.world[0], s.world[1], s.world[2]);
    },
    [](const S& s, P a, P b) { return CapsuleCapsuleTest(a, b, 0.0f, s.world[0], s.world[1], s.radius); },
    [](const S& s, P a, P b) { return SegmentAabbTest(a, b, s.world[0], s.world[1]); },
};

// The plane is the one through a, b and c, without the triangle's edges as limits. The shape's
// points go in first and the plane's last; the routines tell the two apart only by that order.
constexpr Row<ThreePointTest> kTestPlane = {
    [](const S& s, P a, P b, P c) { return PointOnTrianglePlane(s.world[0], a, b, c); },
    [](const S& s, P a, P b, P c) {
        D3DXVECTOR3 x;
        return SegmentPlaneIntersect(&x, s.world[0], s.world[1], a, b, c);
    },
    [](const S& s, P a, P b, P c) {
        D3DXVECTOR3 point, dir;
        return PlanePlaneIntersect(&point, &dir, s.world[0], s.world[1], s.world[2], a, b, c);
    },
    [](const S& s, P a, P b, P c) { return SphereTrianglePlaneTest(s.world[0], s.radius, a, b, c); },
    [](const S& s, P a, P b, P c) { return TrianglePlaneStraddle(s.world[0], s.world[1], s.world[2], a, b, c); },
    [](const S& s, P a, P b, P c) { return SegmentCrossesTrianglePlane(s.world[0], s.world[1], s.radius, a, b, c); },
    [](const S& s, P a, P b, P c) { return AabbPlaneTest(s.world[0], s.world[1], a, b, c); },
};

// In the plane entry the roles are swapped: the argument triangle is checked for straddling the
// shape's plane, so a, b and c come first. A box answers 0 for all triangles.
constexpr Row<ThreePointTest> kTestTriangle = {
    [](const S& s, P a, P b, P c) { return PointInTriangle(s.world[0], a, b, c); },
    [](const S& s, P a, P b, P c) {
        D3DXVECTOR3 x;
        return SegmentTriangleIntersect(&x, s.world[0], s.world[1], a, b, c);
    },
    [](const S& s, P a, P b, P c) { return TrianglePlaneStraddle(a, b, c, s.world[0], s.world[1], s.world[2]); },
    [](const S& s, P a, P b, P c) {
        D3DXVECTOR3 x;
        return SphereTriangleTest(&x, s.world[0], s.radius, a, b, c);
    },
    [](const S& s, P a, P b, P c) {
        D3DXVECTOR3 x1, x2;
        return TriangleTriangleIntersect(&x1, &x2, a, b, c, s.world[0], s.world[1], s.world[2]);
    },
    [](const S& s, P a, P b, P c) {
        D3DXVECTOR3 contact, normal;
        // The capsule is treated as a sphere moving from world[0] to world[1]. Any nonzero result
        // is folded to 1, to keep the 1 or 0 answer of the tests.
        return MovingSphereTriangleContact(&contact, &normal, s.world[0], s.world[1], s.radius, a, b, c) != 0 ? 1 : 0;
    },
    [](const S&, P, P, P) { return 0; },
};

// A segment shape goes in as a capsule of radius 0. The last entry, for boxes, answers 0 without
// looking at its arguments.
constexpr Row<CapsuleTest> kTestCapsule = {
    [](const S& s, P a, P b, float r) { return SphereSegmentTest(s.world[0], r, a, b); },
    [](const S& s, P a, P b, float r) { return CapsuleCapsuleTest(s.world[0], s.world[1], 0.0f, a, b, r); },
    [](const S& s, P a, P b, float r) { return SegmentCrossesTrianglePlane(a, b, r, s.world[0], s.world[1], s.world[2]); },
    [](const S& s, P a, P b, float r) { return SphereCapsuleTest(s.world[0], s.radius, a, b, r); },
    [](const S& s, P a, P b, float r) {
        // All four outputs are required by the sweep but unused here, since only the fact of a
        // touch matters.
        D3DXVECTOR3 contact, normal, centre;
        float t;
        return MovingSphereTriangle(&contact, &t, &normal, &centre, a, b, r, s.world[0], s.world[1], s.world[2]) != 0
                   ? 1
                   : 0;
    },
    [](const S& s, P a, P b, float r) { return CapsuleCapsuleTest(a, b, r, s.world[0], s.world[1], s.radius); },
    [](const S&, P, P, float) { return 0; },
};

// The first point is ignored throughout. Point shapes go in as spheres of radius 0, and triangles,
// capsules and boxes answer 0 whatever the corners are.
constexpr Row<ThreePointTest> kTestBox = {
    [](const S& s, P, P max, P min) { return SphereAabbTest(s.world[0], 0.0f, max, min); },
    [](const S& s, P, P max, P min) { return SegmentAabbTest(s.world[0], s.world[1], max, min); },
    [](const S& s, P, P max, P min) { return AabbPlaneTest(max, min, s.world[0], s.world[1], s.world[2]); },
    [](const S& s, P, P max, P min) { return SphereAabbTest(s.world[0], s.radius, max, min); },
    [](const S&, P, P, P) { return 0; },
    [](const S&, P, P, P) { return 0; },
    [](const S&, P, P, P) { return 0; },
};

// HitPoint: the TestPoint answer, reporting the shape's first point or p.
template <int Type, bool ReportsShapePoint>
int HitPointAs(const S& s, V4* out, P p)
{
    // Goes through the kTestPoint row rather than repeating the test, so HitPoint and TestPoint
    // cannot disagree. On a miss out is left as it was.
    if (!kTestPoint[Type](s, p))
        return 0;
    *out = ReportsShapePoint ? s.world[0] : Point4(p);
    return 1;
}

// The flag selects what a hit reports. Points, capsules and boxes report world[0], which need not
// be near p: for a capsule from (0,0,0) to (10,0,0) with radius 1 and p at (5,0,0), the test
// passes and out is (0,0,0). The other types report p itself.
constexpr Row<PointHit> kHitPoint = {
    HitPointAs<kHitShapePoint, true>,   HitPointAs<kHitShapeSegment, false>, HitPointAs<kHitShapePlane, false>,
    HitPointAs<kHitShapeSphere, false>, HitPointAs<kHitShapeTriangle, false>, HitPointAs<kHitShapeCapsule, true>,
    HitPointAs<kHitShapeBox, true>,
};

// On a hit the point and segment entries report a point of the shape itself. A box has no segment
// contact: it answers 0 with a in out, although kTestSegment does test boxes.
constexpr Row<SegmentHit> kHitSegment = {
    [](const S& s, V4* out, P a, P b) {
        if (!PointOnSegment(s.world[0], a, b))
            return 0;
        *out = s.world[0];
        return 1;
    },
    [](const S& s, V4* out, P a, P b) {
        // The closest points exist for segments far apart too, so the distance test has to come
        // first to turn them into a contact.
        if (!kTestSegment[kHitShapeSegment](s, a, b))
            return 0;
        // Takes the closest point on a-b, which is dropped; out gets the one on the shape's own
        // segment.
        V4 other;
        ClosestPointsSegSeg(out, &other, s.world[0], s.world[1], a, b);
        return 1;
    },
    [](const S& s, V4* out, P a, P b) { return SegmentPlaneIntersect(out, a, b, s.world[0], s.world[1], s.world[2]); },
    [](const S& s, V4* out, P a, P b) { return SegmentSphereContact(out, a, b, s.world[0], s.radius); },
    [](const S& s, V4* out, P a, P b) {
        return SegmentTriangleIntersect(out, a, b, s.world[0], s.world[1], s.world[2]);
    },
    [](const S& s, V4* out, P a, P b) { return CapsuleSegmentContact(out, a, b, s.world[0], s.world[1], s.radius); },
    [](const S&, V4* out, P a, P) { return NoHit(out, a); },
};

// Triangles and boxes report no contact with a plane, though kTestPlane can answer 1 for them.
// Code that needs only yes or no for those types has to use TestPlane.
constexpr Row<ThreePointHit> kHitPlane = {
    [](const S& s, V4* out, P a, P b, P c) {
        if (!kTestPlane[kHitShapePoint](s, a, b, c))
            return 0;
        *out = s.world[0];
        return 1;
    },
    [](const S& s, V4* out, P a, P b, P c) { return SegmentPlaneIntersect(out, s.world[0], s.world[1], a, b, c); },
    [](const S& s, V4* out, P a, P b, P c) {
        // Two planes meet in a line. Only a point on that line is reported; its direction is
        // dropped here.
        V4 dir;
        return PlanePlaneIntersect(out, &dir, s.world[0], s.world[1], s.world[2], a, b, c);
    },
    [](const S& s, V4* out, P a, P b, P c) { return ProjectIfClose(out, s.world[0], s.radius, a, b, c); },
    [](const S&, V4* out, P a, P, P) { return NoHit(out, a); },
    [](const S& s, V4* out, P a, P b, P c) {
        return MovingSpherePlaneFromPoints(out, s.world[0], s.world[1], s.radius, a, b, c);
    },
    [](const S&, V4* out, P a, P, P) { return NoHit(out, a); },
};

// The shape and the tested sphere trade places as the routine needs: a point shape is looked up
// inside the tested sphere, and a segment shape becomes a capsule of radius 0.
constexpr Row<SphereTest> kTestSphere = {
    [](const S& s, P c, float r) { return PointInSphere(s.world[0], c, r); },
    [](const S& s, P c, float r) { return SphereCapsuleTest(c, r, s.world[0], s.world[1], 0.0f); },
    [](const S& s, P c, float r) { return SphereTrianglePlaneTest(c, r, s.world[0], s.world[1], s.world[2]); },
    [](const S& s, P c, float r) { return PointInSphereSum(c, r, s.world[0], s.radius); },
    [](const S& s, P c, float r) {
        D3DXVECTOR3 x;
        return SphereTriangleTest(&x, c, r, s.world[0], s.world[1], s.world[2]);
    },
    [](const S& s, P c, float r) { return SphereCapsuleTest(c, r, s.world[0], s.world[1], s.radius); },
    [](const S& s, P c, float r) { return SphereAabbTest(c, r, s.world[0], s.world[1]); },
};

// HitSphere of the types that report the sphere test and a fixed point.
template <int Type, bool ReportsShapePoint>
int HitSphereAs(const S& s, V4* out, P c, float r)
{
    // Same pattern as HitPointAs: the answer comes from the test row, and out is written only on a
    // hit.
    if (!kTestSphere[Type](s, c, r))
        return 0;
    *out = ReportsShapePoint ? s.world[0] : Point4(c);
    return 1;
}

// Sphere, capsule and box shapes report the centre of the tested sphere, not a point on a surface.
// For a sphere shape of radius 2 at the origin and a tested sphere of radius 2 at (3,0,0), out is
// (3,0,0).
constexpr Row<SphereHit> kHitSphere = {
    HitSphereAs<kHitShapePoint, true>,
    [](const S& s, V4* out, P c, float r) { return SegmentSphereContact(out, s.world[0], s.world[1], c, r); },
    [](const S& s, V4* out, P c, float r) { return ProjectIfClose(out, c, r, s.world[0], s.world[1], s.world[2]); },
    HitSphereAs<kHitShapeSphere, false>,
    [](const S& s, V4* out, P c, float r) { return SphereTriangleTest(out, c, r, s.world[0], s.world[1], s.world[2]); },
    HitSphereAs<kHitShapeCapsule, false>,
    HitSphereAs<kHitShapeBox, false>,
};

// Capsule and box shapes have no contact here and answer 0 with a in out, even where TestCapsule
// finds two capsules touching.
constexpr Row<CapsuleHit> kHitCapsule = {
    [](const S& s, V4* out, P a, P b, float r) {
        if (!kTestCapsule[kHitShapePoint](s, a, b, r))
            return 0;
        *out = s.world[0];
        return 1;
    },
    [](const S& s, V4* out, P a, P b, float r) { return CapsuleSegmentContact(out, s.world[0], s.world[1], a, b, r); },
    [](const S& s, V4* out, P a, P b, float r) {
        return MovingSpherePlaneFromPoints(out, a, b, r, s.world[0], s.world[1], s.world[2]);
    },
    [](const S& s, V4* out, P a, P b, float r) {
        // The sphere's centre stands in for the contact, so out can lie up to the shape's radius
        // away from its surface.
        if (!kTestCapsule[kHitShapeSphere](s, a, b, r))
            return 0;
        *out = s.world[0];
        return 1;
    },
    [](const S& s, V4* out, P a, P b, float r) {
        V4 normal, centre;
        float t;
        // The sweep's result is passed on as it is, while kTestCapsule folds it to 1 or 0. Compare
        // HitCapsule with 0, not with 1.
        return MovingSphereTriangle(out, &t, &normal, &centre, a, b, r, s.world[0], s.world[1], s.world[2]);
    },
    [](const S&, V4* out, P a, P, float) { return NoHit(out, a); },
    [](const S&, V4* out, P a, P, float) { return NoHit(out, a); },
};

// Rows are matched to fields by position alone. The plane, triangle and box tests have the same
// row type, so swapping two of them would compile and silently answer the wrong query.
constexpr cShapeTestTable ShapeTestTable = {kTestPoint,   kTestSegment, kTestPlane,  kTestTriangle,
                                             kTestCapsule, kTestBox,     kHitPoint,   kHitSegment,
                                             kHitPlane,    kHitSphere,   kHitCapsule};

// Closest-point entries that answer one of their arguments.
void First(V4* out, const D3DXVECTOR3& p) { *out = Point4(p); }

// Only segments, planes and triangles move the point. For point, sphere, capsule and box shapes
// the answer is p unchanged, whether it lies inside or outside.
constexpr Row<PointQuery> kClosestPoint = {
    [](const S&, V4* out, P p) { First(out, p); },
    [](const S& s, V4* out, P p) { ClosestPointOnSegment(out, p, s.world[0], s.world[1]); },
    [](const S& s, V4* out, P p) { ProjectOntoTrianglePlane(out, p, s.world[0], s.world[1], s.world[2]); },
    [](const S&, V4* out, P p) { First(out, p); },
    [](const S& s, V4* out, P p) { ClosestPointOnTriangle(out, p, s.world[0], s.world[1], s.world[2]); },
    [](const S&, V4* out, P p) { First(out, p); },
    [](const S&, V4* out, P p) { First(out, p); },
};

// Serves point and sphere shapes alike: a sphere counts by its centre, and its radius plays no
// part.
void PointToSegment(const S& s, V4* out, P a, P b) { ClosestPointOnSegment(out, s.world[0], a, b); }
// Has the full entry signature, unused parameters included, so that it can stand in a row
// directly.
void SecondOfTwo(const S&, V4* out, P, P b) { First(out, b); }

constexpr Row<SegmentQuery> kClosestPointToSegment = {
    PointToSegment,
    [](const S& s, V4* out, P a, P b) {
        // The output order is the reverse of kHitSegment: the shape's own point is dropped and out
        // lies on a-b. For a shape from (0,0,0) to (0,10,0) with a at (3,5,0) and b at (8,5,0),
        // out is (3,5,0).
        V4 own;
        ClosestPointsSegSeg(&own, out, s.world[0], s.world[1], a, b);
    },
    SecondOfTwo,
    PointToSegment,
    [](const S& s, V4* out, P a, P b) {
        // For a triangle shape out is the point on the shape's triangle, and the point on a-b is
        // the one dropped.
        V4 onSegment;
        ClosestPointsSegTri(&onSegment, out, a, b, s.world[0], s.world[1], s.world[2]);
    },
    SecondOfTwo,
    SecondOfTwo,
};

void ThirdOfThree(const S&, V4* out, P, P, P c) { First(out, c); }

// No geometry is done for planes: whatever the shape's type, the answer is c, the third point
// passed in.
constexpr Row<ThreePointQuery> kClosestPointToPlane = {ThirdOfThree, ThirdOfThree, ThirdOfThree, ThirdOfThree,
                                                       ThirdOfThree, ThirdOfThree, ThirdOfThree};

void SphereCentre(const S&, V4* out, P c, float) { First(out, c); }

// The answer is the tested sphere's centre for all types; neither the shape nor r affects it.
constexpr Row<SphereQuery> kClosestPointToSphere = {SphereCentre, SphereCentre, SphereCentre, SphereCentre,
                                                    SphereCentre, SphereCentre, SphereCentre};

void PointToTriangle(const S& s, V4* out, P a, P b, P c) { ClosestPointOnTriangle(out, s.world[0], a, b, c); }
// Used for segment shapes and also for triangle shapes, which are represented by their first edge,
// world[0] to world[1]; the third corner has no influence. The result lies on the triangle a, b,
// c.
void EdgeToTriangle(const S& s, V4* out, P a, P b, P c)
{
    V4 onEdge;
    ClosestPointsSegTri(&onEdge, out, s.world[0], s.world[1], a, b, c);
}

constexpr Row<ThreePointQuery> kClosestPointToTriangle = {PointToTriangle, EdgeToTriangle, ThirdOfThree,
                                                          PointToTriangle, EdgeToTriangle, ThirdOfThree,
                                                          ThirdOfThree};

void CapsuleEnd(const S&, V4* out, P, P b, float) { First(out, b); }

// All types answer b, the capsule's second end; a and r are not used.
constexpr Row<CapsuleQuery> kClosestPointToCapsule = {CapsuleEnd, CapsuleEnd, CapsuleEnd, CapsuleEnd,
                                                      CapsuleEnd, CapsuleEnd, CapsuleEnd};

int NoTriangleHit(const S&, V4* out, P a, P, P) { return NoHit(out, a); }

// Planes, triangles and boxes have no contact with a triangle. TestTriangle still answers for
// planes and triangles, so the test and the contact can differ.
constexpr Row<ThreePointHit> kHitTriangle = {
    [](const S& s, V4* out, P a, P b, P c) {
        if (!PointInTriangle(s.world[0], a, b, c))
            return 0;
        *out = s.world[0];
        return 1;
    },
    [](const S& s, V4* out, P a, P b, P c) { return SegmentTriangleIntersect(out, s.world[0], s.world[1], a, b, c); },
    NoTriangleHit,
    [](const S& s, V4* out, P a, P b, P c) {
        // A resting sphere is a sweep whose start and end are both world[0]. Normal, centre and
        // time are filled in by the sweep and dropped.
        V4 normal, centre;
        float t;
        return MovingSphereTriangle(out, &t, &normal, &centre, s.world[0], s.world[0], s.radius, a, b, c);
    },
    NoTriangleHit,
    [](const S& s, V4* out, P a, P b, P c) {
        V4 normal, centre;
        float t;
        return MovingSphereTriangle(out, &t, &normal, &centre, s.world[0], s.world[1], s.radius, a, b, c);
    },
    NoTriangleHit,
};

// Puts the triangle's corners into the three outputs, so they hold defined values even though the
// answer is 0.
int NoSweep(const S&, V4* out, V4* out2, V4* out3, P a, P b, P c)
{
    *out = Point4(a);
    *out2 = Point4(b);
    *out3 = Point4(c);
    return 0;
}

// Only segment and capsule shapes can sweep, as they have a start, world[0], and an end, world[1].
// On a hit out is the contact, out2 the centre of the moving sphere at the contact and out3 the
// triangle's normal.
constexpr Row<Sweep> kSweepTriangle = {
    NoSweep,
    [](const S& s, V4* out, V4* out2, V4* out3, P a, P b, P c) {
        // On a miss out2 and out3 are left untouched, unlike in NoSweep.
        if (!SegmentTriangleIntersect(out, s.world[0], s.world[1], a, b, c))
            return 0;
        *out2 = *out;
        // A segment is a sweep without thickness, so centre and contact are the same point, and
        // the normal has to be computed separately from the triangle's corners.
        PlaneNormal(out3, a, b, c);
        return 1;
    },
    NoSweep,
    NoSweep,
    NoSweep,
    [](const S& s, V4* out, V4* out2, V4* out3, P a, P b, P c) {
        // The time of contact is not handed on. The sweep takes the normal before the centre,
        // hence out3 is passed ahead of out2.
        float t;
        return MovingSphereTriangle(out, &t, out3, out2, s.world[0], s.world[1], s.radius, a, b, c);
    },
    NoSweep,
};

// Matched by position like ShapeTestTable. kTestSphere and kSweepTriangle appear twice on purpose
// of the paired fields, and both uses must stay in step with the field order.
constexpr cShapeQueryTable ShapeQueryTable = {
    kClosestPoint, kClosestPointToSegment, kClosestPointToPlane, kClosestPointToSphere,
    kClosestPointToTriangle, kClosestPointToCapsule, kTestSphere, kTestSphere,
    kHitTriangle, kSweepTriangle, kSweepTriangle};

// Has to hold before a row is indexed with type; the rows have kHitShapeTypeCount entries and do
// no bounds check.
bool KnownType(const S& s) { return s.type < kHitShapeTypeCount; }

// p through the bone's rotation, then its translation row.
V4 ThroughBone(const V4& p, const D3DXMATRIX& m)
{
    // D3DXVec3Transform takes its input with w as 1, so the translation row is applied whatever w
    // p carries. The output's w is replaced by 1 without a divide, which suits matrices that only
    // rotate, scale and move.
    D3DXVECTOR4 out;
    const D3DXVECTOR3 v = Hw::Xyz(p);
    D3DXVec3Transform(&out, &v, &m);
    return V4(out.x, out.y, out.z, 1.0f);
}

} // namespace

// Both reference points start at the origin with w 1, as positions.
cHitShape::cHitShape() : localRef(0.0f, 0.0f, 0.0f, 1.0f), worldRef(0.0f, 0.0f, 0.0f, 1.0f) {}

// Has no return value, so a caller cannot tell a computed point from the argument handed back for
// an unknown type.
void cHitShape::ClosestPoint(D3DXVECTOR4* out, Point p) const
{
    if (!KnownType(*this))
        return First(out, p);
    ShapeQueryTable.closestPoint[type](*this, out, p);
}

void cHitShape::ClosestPointToSegment(D3DXVECTOR4* out, Point a, Point b) const
{
    if (!KnownType(*this))
        return First(out, a);
    ShapeQueryTable.closestPointToSegment[type](*this, out, a, b);
}

// An unknown type gives a back, while the known types all give c.
void cHitShape::ClosestPointToPlane(D3DXVECTOR4* out, Point a, Point b, Point c) const
{
    if (!KnownType(*this))
        return First(out, a);
    ShapeQueryTable.closestPointToPlane[type](*this, out, a, b, c);
}

void cHitShape::ClosestPointToSphere(D3DXVECTOR4* out, Point c, float r) const
{
    if (!KnownType(*this))
        return First(out, c);
    ShapeQueryTable.closestPointToSphere[type](*this, out, c, r);
}

void cHitShape::ClosestPointToTriangle(D3DXVECTOR4* out, Point a, Point b, Point c) const
{
    if (!KnownType(*this))
        return First(out, a);
    ShapeQueryTable.closestPointToTriangle[type](*this, out, a, b, c);
}

void cHitShape::ClosestPointToCapsule(D3DXVECTOR4* out, Point a, Point b, float r) const
{
    if (!KnownType(*this))
        return First(out, a);
    ShapeQueryTable.closestPointToCapsule[type](*this, out, a, b, r);
}

// An answer of 0 covers a miss, a pairing without a test and an unknown type alike.
int cHitShape::TestPoint(Point p) const { return KnownType(*this) ? ShapeTestTable.testPoint[type](*this, p) : 0; }

int cHitShape::TestSegment(Point a, Point b) const
{
    return KnownType(*this) ? ShapeTestTable.testSegment[type](*this, a, b) : 0;
}

int cHitShape::TestPlane(Point a, Point b, Point c) const
{
    return KnownType(*this) ? ShapeTestTable.testPlane[type](*this, a, b, c) : 0;
}

int cHitShape::TestSphere(Point c, float r) const
{
    return KnownType(*this) ? ShapeQueryTable.testSphere[type](*this, c, r) : 0;
}

int cHitShape::TestSphereAgain(Point c, float r) const
{
    return KnownType(*this) ? ShapeQueryTable.testSphereAgain[type](*this, c, r) : 0;
}

int cHitShape::TestTriangle(Point a, Point b, Point c) const
{
    return KnownType(*this) ? ShapeTestTable.testTriangle[type](*this, a, b, c) : 0;
}

int cHitShape::TestCapsule(Point a, Point b, float r) const
{
    return KnownType(*this) ? ShapeTestTable.testCapsule[type](*this, a, b, r) : 0;
}

// x is passed along only to fit the three-point signature; no entry reads it.
int cHitShape::TestBox(Point x, Point max, Point min) const
{
    return KnownType(*this) ? ShapeTestTable.testBox[type](*this, x, max, min) : 0;
}

// For an unknown type the contact methods behave like an unsupported pairing: 0, with the first
// point argument in out.
int cHitShape::HitPoint(D3DXVECTOR4* out, Point p) const
{
    return KnownType(*this) ? ShapeTestTable.hitPoint[type](*this, out, p) : NoHit(out, p);
}

int cHitShape::HitSegment(D3DXVECTOR4* out, Point a, Point b) const
{
    return KnownType(*this) ? ShapeTestTable.hitSegment[type](*this, out, a, b) : NoHit(out, a);
}

int cHitShape::HitPlane(D3DXVECTOR4* out, Point a, Point b, Point c) const
{
    return KnownType(*this) ? ShapeTestTable.hitPlane[type](*this, out, a, b, c) : NoHit(out, a);
}

int cHitShape::HitSphere(D3DXVECTOR4* out, Point c, float r) const
{
    return KnownType(*this) ? ShapeTestTable.hitSphere[type](*this, out, c, r) : NoHit(out, c);
}

// The unknown-type path uses NoSweep, so all three outputs are written there too.
int cHitShape::SweepTriangle(D3DXVECTOR4* out, D3DXVECTOR4* out2, D3DXVECTOR4* out3, Point a, Point b,
                             Point c) const
{
    return KnownType(*this) ? ShapeQueryTable.sweepTriangle[type](*this, out, out2, out3, a, b, c)
                            : NoSweep(*this, out, out2, out3, a, b, c);
}

int cHitShape::SweepTriangleAgain(D3DXVECTOR4* out, D3DXVECTOR4* out2, D3DXVECTOR4* out3, Point a, Point b,
                                  Point c) const
{
    return KnownType(*this) ? ShapeQueryTable.sweepTriangleAgain[type](*this, out, out2, out3, a, b, c)
                            : NoSweep(*this, out, out2, out3, a, b, c);
}

int cHitShape::HitTriangle(D3DXVECTOR4* out, Point a, Point b, Point c) const
{
    return KnownType(*this) ? ShapeQueryTable.hitTriangle[type](*this, out, a, b, c) : NoHit(out, a);
}

int cHitShape::HitCapsule(D3DXVECTOR4* out, Point a, Point b, float r) const
{
    return KnownType(*this) ? ShapeTestTable.hitCapsule[type](*this, out, a, b, r) : NoHit(out, a);
}

int cHitShape::AttachToBone(int boneId, cHitOwner* newOwner)
{
    // The owner is stored before the checks, so it is changed even when the bone turns out to be
    // missing and 0 is returned.
    owner = newOwner;
    // Having no owner, or an id from kNoBoneId up, is not a failure: the method returns 1 and does
    // not look up a bone.
    if (newOwner == nullptr || boneId >= kNoBoneId)
        return 1;
    if (!newOwner->HasBone(boneId))
        return 0;
    // Keeps a pointer to the owner's matrix, not a copy. UpdateWorld thus follows the bone's
    // current pose, and the matrix has to stay alive as long as this shape uses it.
    bone = newOwner->GetBoneMatrix(boneId);
    return 1;
}

// Rebuilds the world points from the local ones, so repeated calls do not accumulate and an
// earlier Translate is lost. The radius is not touched: a bone matrix with scale moves the points
// apart but does not thicken the shape.
void cHitShape::UpdateWorld()
{
    if (bone != nullptr) {
        worldRef = ThroughBone(localRef, *bone);
        world[0] = ThroughBone(local[0], *bone);
        world[1] = ThroughBone(local[1], *bone);
        return;
    }
    // Without a bone the local points already count as world points and are copied unchanged.
    worldRef = localRef;
    for (int i = 0; i < 3; ++i)
        world[i] = local[i];
}

// Shifts the world points only, so the move lasts until the next UpdateWorld. The addition covers
// all four components: v needs w 0, since a w of 1 would turn the points' w from 1 into 2, and
// contacts that copy world[0] would pass that on.
void cHitShape::Translate(const D3DXVECTOR4& v)
{
    worldRef = worldRef + v;
    for (int i = 0; i < 3; ++i)
        world[i] = world[i] + v;
}
