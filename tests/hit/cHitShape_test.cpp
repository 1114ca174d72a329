/*
 * Checks shape queries by running one sample shape of each type against every kind of argument. A
 * table row pairs a shape type with a closure that makes one call; RunCells builds the shape,
 * makes the call and compares the return code and, where asked, the reported point. Test calls
 * only answer yes or no, Hit calls also write a contact, and the sweep and closest-point calls are
 * looped over the types with their own expectations. The queries work on world points, so a shape
 * needs UpdateWorld after its local points or bone change. The last tests cover an out-of-range
 * type, bone binding and translation.
 */
#include "hit/cHitShape.h"

#include "FakeOwner.h"
#include "hw/math/HwGeometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using hit_test::cFakeOwner;
using V3 = D3DXVECTOR3;
using V4 = D3DXVECTOR4;

// One shape of each type about the origin: a point, a segment and capsule
// along x from 0 to 2 (radius 1), the plane y = 0, a unit sphere, a floor
// triangle (normal up) and the box [-1, 1].
cHitShape MakeShape(std::uint32_t type)
{
    cHitShape s;
    // The cast lets callers loop over plain integers.
    s.type = static_cast<HitShapeType>(type);
    const V4 o(0, 0, 0, 1);
    switch (type) {
    case kHitShapeSegment:
    case kHitShapeCapsule:
        s.local[0] = o;
        s.local[1] = V4(2, 0, 0, 1);
        break;
    case kHitShapePlane:
        s.local[0] = o;
        s.local[1] = V4(1, 0, 0, 1);
        s.local[2] = V4(0, 0, 1, 1);
        break;
    case kHitShapeTriangle:
        s.local[0] = o;
        s.local[1] = V4(2, 0, 0, 1);
        s.local[2] = V4(0, 0, 2, 1);
        break;
    case kHitShapeBox:
        // The maximum corner comes first, then the minimum. The order shows in results: a contact
        // reported as W0 on the box is (1, 1, 1).
        s.local[0] = V4(1, 1, 1, 1);
        s.local[1] = V4(-1, -1, -1, 1);
        break;
    default:
        // Points and spheres need only a centre.
        s.local[0] = o;
        break;
    }
    // Set for every type, though only spheres and capsules use it as a size: the point shape
    // misses a probe just 0.01 away, and the segment one 0.1 away.
    s.radius = 1.0f;
    // Fills the world points that the queries read. No bone is bound, so they equal the local
    // ones.
    s.UpdateWorld();
    return s;
}

// One table row: a label for failure messages, the shape type, the call to make and its expected
// return code. The defaults let a row that expects no point be written with four values.
struct Cell {
    const char* what;
    std::uint32_t type;
    std::function<int(const cHitShape&, V4*)> call;
    int want;
    bool checkOut = false;
    V3 out = V3(0, 0, 0);
};

// Adds an expected contact point to a four-value row. Rows without it have their output ignored.
Cell Out(Cell c, V3 out)
{
    c.checkOut = true;
    c.out = out;
    return c;
}

// Planes as three points: y = k facing up, and x = k facing either way.
struct Tri {
    // Corner order decides the facing: the front lies along (c - a) x (b - a). For FloorAt(0) that
    // is (0, 0, 1) x (1, 0, 0) = (0, 1, 0), which is up.
    V3 a, b, c;
};
Tri FloorAt(float y) { return {{0, y, 0}, {1, y, 0}, {0, y, 1}}; }
// This wall and the next share their three corners; swapping b and c is what turns the face
// around.
Tri WallFacingMinusX(float x) { return {{x, -3, -3}, {x, 5, -3}, {x, -3, 5}}; }
Tri WallFacingPlusX(float x) { return {{x, -3, -3}, {x, -3, 5}, {x, 5, -3}}; }
// Large enough for the origin to project well inside it, so rows that use it test the face and not
// an edge.
Tri BigFloor(float y) { return {{-1, y, -1}, {3, y, -1}, {-1, y, 3}}; }

void RunCells(const std::vector<Cell>& cells)
{
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.what);
        // Built anew for each row, so no row can depend on another.
        const cHitShape s = MakeShape(c.type);
        // Starts at a value no row expects, so a call that leaves the output unwritten fails the
        // point check.
        V4 out(99, 99, 99, 0);
        EXPECT_EQ(c.call(s, &out), c.want) << "type " << c.type;
        if (c.checkOut) {
            // The tolerance is loose enough for contacts that come out of a square root. The w
            // component is not compared.
            EXPECT_NEAR(out.x, c.out.x, 1e-3f) << "type " << c.type;
            EXPECT_NEAR(out.y, c.out.y, 1e-3f) << "type " << c.type;
            EXPECT_NEAR(out.z, c.out.z, 1e-3f) << "type " << c.type;
        }
    }
}

// These helpers turn arguments into a closure with the signature that Cell stores. They capture by
// value because the closure runs later, when the arguments are gone. Test calls have no output, so
// their V4 pointer stays unnamed.
auto TestPoint(V3 p) { return [p](const cHitShape& s, V4*) { return s.TestPoint(p); }; }
auto TestSegment(V3 a, V3 b) { return [a, b](const cHitShape& s, V4*) { return s.TestSegment(a, b); }; }
auto TestPlane(Tri t) { return [t](const cHitShape& s, V4*) { return s.TestPlane(t.a, t.b, t.c); }; }
auto TestSphere(V3 c, float r)
{
    return [c, r](const cHitShape& s, V4*) {
        // Every TestSphere row also checks that TestSphereAgain gives the same answer, so the two
        // must be changed together.
        const int a = s.TestSphere(c, r);
        EXPECT_EQ(s.TestSphereAgain(c, r), a);
        return a;
    };
}
auto TestTriangle(Tri t) { return [t](const cHitShape& s, V4*) { return s.TestTriangle(t.a, t.b, t.c); }; }
auto TestCapsule(V3 a, V3 b, float r) { return [a, b, r](const cHitShape& s, V4*) { return s.TestCapsule(a, b, r); }; }
// The first argument is a point far from all the sample shapes. Rows still hit with it, so the
// answer must come from the two corners, passed maximum first.
auto TestBox(V3 max, V3 min) { return [max, min](const cHitShape& s, V4*) { return s.TestBox(V3(7, 7, 7), max, min); }; }
auto HitPoint(V3 p) { return [p](const cHitShape& s, V4* o) { return s.HitPoint(o, p); }; }
auto HitSegment(V3 a, V3 b) { return [a, b](const cHitShape& s, V4* o) { return s.HitSegment(o, a, b); }; }
auto HitPlane(Tri t) { return [t](const cHitShape& s, V4* o) { return s.HitPlane(o, t.a, t.b, t.c); }; }
auto HitSphere(V3 c, float r) { return [c, r](const cHitShape& s, V4* o) { return s.HitSphere(o, c, r); }; }
auto HitTriangle(Tri t) { return [t](const cHitShape& s, V4* o) { return s.HitTriangle(o, t.a, t.b, t.c); }; }
auto HitCapsule(V3 a, V3 b, float r) { return [a, b, r](const cHitShape& s, V4* o) { return s.HitCapsule(o, a, b, r); }; }

// Pins down touching cases, which differ by pair. A point at distance 1 is on the unit sphere but
// not in the capsule. Sphere against sphere counts 3 = 1 + 2 as a hit, while sphere against
// capsule or segment needs a real overlap. Capsule against capsule or segment accepts touching,
// but capsule against point or sphere does not. Changing one comparison from < to <= therefore
// breaks a row here.
TEST(HitShape, TestRows)
{
    // The same corners as the sample box, so the pairs that use them overlap completely.
    const V3 bx(1, 1, 1), bn(-1, -1, -1);
    // Some answers are not the geometric ones. A segment meets a sphere as a capsule of radius
    // 0.1, so a line at height 1.05 hits (limit 1.1) and one at 1.2 misses. Triangles are
    // one-sided for segments: from above hits, from below does not. A plane reports a triangle
    // only with two corners behind it: at x = 1 the corners have x = 0, 2, 0, so facing +x gives
    // two behind and facing -x one. A box against a triangle, capsule or box gives 0 even when
    // they overlap.
    RunCells({
        {"TestPoint point", kHitShapePoint, TestPoint({0, 0, 0}), 1},
        {"TestPoint point miss", kHitShapePoint, TestPoint({0.01f, 0, 0}), 0},
        {"TestPoint segment", kHitShapeSegment, TestPoint({1, 0, 0}), 1},
        {"TestPoint segment miss", kHitShapeSegment, TestPoint({1, 0.1f, 0}), 0},
        {"TestPoint plane", kHitShapePlane, TestPoint({5, 0, 5}), 1},
        {"TestPoint plane miss", kHitShapePlane, TestPoint({5, 0.1f, 5}), 0},
        {"TestPoint sphere surface", kHitShapeSphere, TestPoint({0, 1, 0}), 1},
        {"TestPoint sphere miss", kHitShapeSphere, TestPoint({0, 1.1f, 0}), 0},
        {"TestPoint triangle", kHitShapeTriangle, TestPoint({0.5f, 0, 0.5f}), 1},
        {"TestPoint triangle miss", kHitShapeTriangle, TestPoint({1.5f, 0, 1.5f}), 0},
        {"TestPoint capsule", kHitShapeCapsule, TestPoint({1, 0.9f, 0}), 1},
        {"TestPoint capsule surface is strict", kHitShapeCapsule, TestPoint({1, 1, 0}), 0},
        {"TestPoint box face", kHitShapeBox, TestPoint({1, 0, 0}), 1},
        {"TestPoint box miss", kHitShapeBox, TestPoint({1.1f, 0, 0}), 0},

        {"TestSegment point", kHitShapePoint, TestSegment({-1, 0, 0}, {1, 0, 0}), 1},
        {"TestSegment point miss", kHitShapePoint, TestSegment({-1, 1, 0}, {1, 1, 0}), 0},
        {"TestSegment segment", kHitShapeSegment, TestSegment({1, -1, 0}, {1, 1, 0}), 1},
        {"TestSegment segment miss", kHitShapeSegment, TestSegment({1, -1, 1}, {1, 1, 1}), 0},
        {"TestSegment plane", kHitShapePlane, TestSegment({5, 1, 5}, {5, -1, 5}), 1},
        {"TestSegment plane miss", kHitShapePlane, TestSegment({5, 1, 5}, {5, 2, 5}), 0},
        {"TestSegment sphere: a capsule of 0.1", kHitShapeSphere, TestSegment({-2, 1.05f, 0}, {2, 1.05f, 0}), 1},
        {"TestSegment sphere miss", kHitShapeSphere, TestSegment({-2, 1.2f, 0}, {2, 1.2f, 0}), 0},
        {"TestSegment triangle", kHitShapeTriangle, TestSegment({0.5f, 1, 0.5f}, {0.5f, -1, 0.5f}), 1},
        {"TestSegment triangle from behind", kHitShapeTriangle, TestSegment({0.5f, -1, 0.5f}, {0.5f, 1, 0.5f}), 0},
        {"TestSegment capsule touching", kHitShapeCapsule, TestSegment({1, 2, 0}, {1, 1, 0}), 1},
        {"TestSegment capsule miss", kHitShapeCapsule, TestSegment({1, 3, 0}, {1, 1.1f, 0}), 0},
        {"TestSegment box", kHitShapeBox, TestSegment({0, 5, 0}, {0, -5, 0}), 1},
        {"TestSegment box miss", kHitShapeBox, TestSegment({2, 5, 0}, {2, -5, 0}), 0},

        {"TestPlane point", kHitShapePoint, TestPlane(FloorAt(0)), 1},
        {"TestPlane point miss", kHitShapePoint, TestPlane(FloorAt(0.1f)), 0},
        {"TestPlane segment", kHitShapeSegment, TestPlane(WallFacingMinusX(1)), 1},
        {"TestPlane segment miss", kHitShapeSegment, TestPlane(WallFacingMinusX(3)), 0},
        {"TestPlane plane", kHitShapePlane, TestPlane(WallFacingMinusX(1)), 1},
        {"TestPlane plane parallel", kHitShapePlane, TestPlane(FloorAt(5)), 0},
        {"TestPlane sphere touching", kHitShapeSphere, TestPlane(FloorAt(1)), 1},
        {"TestPlane sphere miss", kHitShapeSphere, TestPlane(FloorAt(1.1f)), 0},
        {"TestPlane triangle, two corners behind", kHitShapeTriangle, TestPlane(WallFacingPlusX(1)), 1},
        {"TestPlane triangle, one corner behind", kHitShapeTriangle, TestPlane(WallFacingMinusX(1)), 0},
        {"TestPlane capsule", kHitShapeCapsule, TestPlane(FloorAt(0.5f)), 1},
        {"TestPlane capsule miss", kHitShapeCapsule, TestPlane(FloorAt(2)), 0},
        {"TestPlane box", kHitShapeBox, TestPlane(FloorAt(1)), 1},
        {"TestPlane box miss", kHitShapeBox, TestPlane(FloorAt(1.5f)), 0},

        {"TestSphere point touching", kHitShapePoint, TestSphere({0, 0.5f, 0}, 0.5f), 1},
        {"TestSphere point miss", kHitShapePoint, TestSphere({0, 0.5f, 0}, 0.4f), 0},
        {"TestSphere segment", kHitShapeSegment, TestSphere({1, 0.5f, 0}, 0.6f), 1},
        {"TestSphere segment touching is strict", kHitShapeSegment, TestSphere({1, 0.5f, 0}, 0.5f), 0},
        {"TestSphere plane", kHitShapePlane, TestSphere({3, 1, 3}, 1), 1},
        {"TestSphere plane miss", kHitShapePlane, TestSphere({3, 1, 3}, 0.9f), 0},
        {"TestSphere sphere touching", kHitShapeSphere, TestSphere({0, 3, 0}, 2), 1},
        {"TestSphere sphere miss", kHitShapeSphere, TestSphere({0, 3, 0}, 1.9f), 0},
        {"TestSphere triangle", kHitShapeTriangle, TestSphere({0.5f, 1, 0.5f}, 1), 1},
        {"TestSphere triangle miss", kHitShapeTriangle, TestSphere({0.5f, 1, 0.5f}, 0.9f), 0},
        {"TestSphere capsule", kHitShapeCapsule, TestSphere({1, 3, 0}, 2.1f), 1},
        {"TestSphere capsule touching is strict", kHitShapeCapsule, TestSphere({1, 3, 0}, 2), 0},
        {"TestSphere box touching", kHitShapeBox, TestSphere({0, 3, 0}, 2), 1},
        {"TestSphere box miss", kHitShapeBox, TestSphere({0, 3, 0}, 1.9f), 0},

        {"TestTriangle point", kHitShapePoint, TestTriangle(BigFloor(0)), 1},
        {"TestTriangle point miss", kHitShapePoint, TestTriangle({{4, 0, -1}, {8, 0, -1}, {4, 0, 3}}), 0},
        {"TestTriangle segment", kHitShapeSegment, TestTriangle({{1, -1, -1}, {1, 3, -1}, {1, -1, 3}}), 1},
        {"TestTriangle segment one-sided", kHitShapeSegment, TestTriangle({{1, -1, -1}, {1, -1, 3}, {1, 3, -1}}), 0},
        {"TestTriangle plane", kHitShapePlane, TestTriangle({{0, -1, 0}, {1, -1, 0}, {0, 1, 1}}), 1},
        {"TestTriangle plane miss", kHitShapePlane, TestTriangle({{0, 1, 0}, {1, 1, 0}, {0, 1, 1}}), 0},
        {"TestTriangle sphere touching", kHitShapeSphere, TestTriangle(BigFloor(1)), 1},
        {"TestTriangle sphere miss", kHitShapeSphere, TestTriangle(BigFloor(1.1f)), 0},
        {"TestTriangle triangle", kHitShapeTriangle, TestTriangle({{0.5f, -1, -1}, {0.5f, -1, 3}, {0.5f, 3, -1}}), 1},
        {"TestTriangle triangle miss", kHitShapeTriangle, TestTriangle({{5, -1, -1}, {5, -1, 3}, {5, 3, -1}}), 0},
        {"TestTriangle capsule", kHitShapeCapsule, TestTriangle(BigFloor(0.5f)), 1},
        {"TestTriangle capsule miss", kHitShapeCapsule, TestTriangle(BigFloor(5)), 0},
        {"TestTriangle box", kHitShapeBox, TestTriangle(BigFloor(0)), 0},

        {"TestCapsule point", kHitShapePoint, TestCapsule({-1, 0.5f, 0}, {1, 0.5f, 0}, 0.6f), 1},
        {"TestCapsule point touching is strict", kHitShapePoint, TestCapsule({-1, 0.5f, 0}, {1, 0.5f, 0}, 0.5f), 0},
        {"TestCapsule segment touching", kHitShapeSegment, TestCapsule({1, 1, -1}, {1, 1, 1}, 1), 1},
        {"TestCapsule segment miss", kHitShapeSegment, TestCapsule({1, 1, -1}, {1, 1, 1}, 0.9f), 0},
        {"TestCapsule plane", kHitShapePlane, TestCapsule({0, 1, 0}, {0, 2, 0}, 1), 1},
        {"TestCapsule plane miss", kHitShapePlane, TestCapsule({0, 1, 0}, {0, 2, 0}, 0.9f), 0},
        {"TestCapsule sphere", kHitShapeSphere, TestCapsule({-1, 2, 0}, {1, 2, 0}, 1.1f), 1},
        {"TestCapsule sphere touching is strict", kHitShapeSphere, TestCapsule({-1, 2, 0}, {1, 2, 0}, 1), 0},
        {"TestCapsule triangle", kHitShapeTriangle, TestCapsule({0.5f, 2, 0.5f}, {0.5f, -1, 0.5f}, 0.5f), 1},
        {"TestCapsule triangle miss", kHitShapeTriangle, TestCapsule({5, 2, 5}, {5, -1, 5}, 0.5f), 0},
        {"TestCapsule capsule touching", kHitShapeCapsule, TestCapsule({1, 2, -1}, {1, 2, 1}, 1), 1},
        {"TestCapsule capsule miss", kHitShapeCapsule, TestCapsule({1, 2, -1}, {1, 2, 1}, 0.9f), 0},
        {"TestCapsule box", kHitShapeBox, TestCapsule({0, 0, 0}, {1, 0, 0}, 1), 0},

        {"TestBox point on a corner", kHitShapePoint, TestBox({1, 1, 1}, {0, 0, 0}), 1},
        {"TestBox point miss", kHitShapePoint, TestBox({2, 2, 2}, {1, 1, 1}), 0},
        {"TestBox segment", kHitShapeSegment, TestBox({1.5f, 0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}), 1},
        {"TestBox segment miss", kHitShapeSegment, TestBox({1, 1, 1}, {0.5f, 0.5f, 0.5f}), 0},
        {"TestBox plane", kHitShapePlane, TestBox(bx, bn), 1},
        {"TestBox plane miss", kHitShapePlane, TestBox({1, 2, 1}, {-1, 1.01f, -1}), 0},
        {"TestBox sphere touching", kHitShapeSphere, TestBox({2, 1, 1}, {1, -1, -1}), 1},
        {"TestBox sphere miss", kHitShapeSphere, TestBox({2, 1, 1}, {1.1f, -1, -1}), 0},
        {"TestBox triangle", kHitShapeTriangle, TestBox(bx, bn), 0},
        {"TestBox capsule", kHitShapeCapsule, TestBox(bx, bn), 0},
        {"TestBox box", kHitShapeBox, TestBox(bx, bn), 0},
    });
}

// Checks where each Hit call puts its contact. The point is often not on a surface: HitPoint on a
// capsule or box gives W0, even for a probe elsewhere inside, and HitSphere on a sphere, capsule
// or box gives the centre that was passed in. Against a sphere, HitSegment gives the entry point,
// (-1, 0, 0) for a line from x = -3 to 3.
TEST(HitShape, ContactRows)
{
    // Unsupported pairs return 0 but still write their first argument to the output. This value
    // matches no real contact, so it can only have come from there.
    const V3 unsupportedA(4, 5, 6);
    // Worked rows: HitSphere on the segment has its centre 0.5 above the axis and radius 0.6, so
    // half the chord is sqrt(0.36 - 0.25) = 0.3317 and the entry is at 1 - 0.3317 = 0.6683.
    // HitSegment on the capsule passes 0.5 above the axis at (1, 0, 0), and the contact is moved
    // out to the surface at (1, 1, 0). Spheres and capsules against a triangle return 2 here, not
    // 1, so callers must test for nonzero.
    RunCells({
        Out({"HitPoint point reports W0", kHitShapePoint, HitPoint({0, 0, 0}), 1}, {0, 0, 0}),
        Out({"HitPoint segment reports p", kHitShapeSegment, HitPoint({1, 0, 0}), 1}, {1, 0, 0}),
        Out({"HitPoint plane reports p", kHitShapePlane, HitPoint({5, 0, 5}), 1}, {5, 0, 5}),
        Out({"HitPoint sphere reports p", kHitShapeSphere, HitPoint({0, 0.5f, 0}), 1}, {0, 0.5f, 0}),
        Out({"HitPoint triangle reports p", kHitShapeTriangle, HitPoint({0.5f, 0, 0.5f}), 1}, {0.5f, 0, 0.5f}),
        Out({"HitPoint capsule reports W0", kHitShapeCapsule, HitPoint({1, 0.5f, 0}), 1}, {0, 0, 0}),
        Out({"HitPoint box reports W0", kHitShapeBox, HitPoint({0.5f, 0, 0}), 1}, {1, 1, 1}),
        {"HitPoint miss", kHitShapeSphere, HitPoint({0, 2, 0}), 0},

        Out({"HitSegment point", kHitShapePoint, HitSegment({-1, 0, 0}, {1, 0, 0}), 1}, {0, 0, 0}),
        Out({"HitSegment segment", kHitShapeSegment, HitSegment({1, -1, 0}, {1, 1, 0}), 1}, {1, 0, 0}),
        Out({"HitSegment plane", kHitShapePlane, HitSegment({5, 1, 5}, {5, -1, 5}), 1}, {5, 0, 5}),
        Out({"HitSegment sphere", kHitShapeSphere, HitSegment({-3, 0, 0}, {3, 0, 0}), 1}, {-1, 0, 0}),
        Out({"HitSegment triangle", kHitShapeTriangle, HitSegment({0.5f, 1, 0.5f}, {0.5f, -1, 0.5f}), 1},
            {0.5f, 0, 0.5f}),
        Out({"HitSegment capsule", kHitShapeCapsule, HitSegment({1, 0.5f, -1}, {1, 0.5f, 1}), 1}, {1, 1, 0}),
        Out({"HitSegment box unsupported", kHitShapeBox, HitSegment(unsupportedA, {0, 0, 0}), 0}, unsupportedA),

        Out({"HitPlane point", kHitShapePoint, HitPlane(FloorAt(0)), 1}, {0, 0, 0}),
        Out({"HitPlane segment", kHitShapeSegment, HitPlane(WallFacingMinusX(1)), 1}, {1, 0, 0}),
        Out({"HitPlane plane", kHitShapePlane, HitPlane(WallFacingMinusX(1)), 1}, {1, 0, 0}),
        Out({"HitPlane sphere", kHitShapeSphere, HitPlane(FloorAt(0.5f)), 1}, {0, 0.5f, 0}),
        Out({"HitPlane triangle unsupported", kHitShapeTriangle, HitPlane(FloorAt(0)), 0}, {0, 0, 0}),
        Out({"HitPlane capsule", kHitShapeCapsule, HitPlane(WallFacingMinusX(2.5f)), 1}, {2.5f, 0, 0}),
        Out({"HitPlane box unsupported", kHitShapeBox, HitPlane({unsupportedA, {0, 0, 0}, {1, 1, 1}}), 0},
            unsupportedA),

        Out({"HitSphere point", kHitShapePoint, HitSphere({0, 0.5f, 0}, 0.5f), 1}, {0, 0, 0}),
        Out({"HitSphere segment", kHitShapeSegment, HitSphere({1, 0.5f, 0}, 0.6f), 1}, {0.6683375f, 0, 0}),
        Out({"HitSphere plane", kHitShapePlane, HitSphere({3, 1, 3}, 1), 1}, {3, 0, 3}),
        Out({"HitSphere sphere", kHitShapeSphere, HitSphere({0, 3, 0}, 2), 1}, {0, 3, 0}),
        Out({"HitSphere triangle", kHitShapeTriangle, HitSphere({0.5f, 1, 0.5f}, 1), 1}, {0.5f, 0, 0.5f}),
        Out({"HitSphere capsule", kHitShapeCapsule, HitSphere({1, 3, 0}, 2.1f), 1}, {1, 3, 0}),
        Out({"HitSphere box", kHitShapeBox, HitSphere({0, 3, 0}, 2), 1}, {0, 3, 0}),
        {"HitSphere capsule touching is strict", kHitShapeCapsule, HitSphere({1, 3, 0}, 2), 0},

        Out({"HitTriangle point", kHitShapePoint, HitTriangle(BigFloor(0)), 1}, {0, 0, 0}),
        Out({"HitTriangle segment", kHitShapeSegment, HitTriangle({{1, -1, -1}, {1, 3, -1}, {1, -1, 3}}), 1},
            {1, 0, 0}),
        Out({"HitTriangle plane unsupported", kHitShapePlane, HitTriangle({unsupportedA, {0, 0, 0}, {1, 1, 1}}), 0},
            unsupportedA),
        Out({"HitTriangle sphere at rest", kHitShapeSphere, HitTriangle(BigFloor(-0.5f)), 2}, {0, -0.5f, 0}),
        Out({"HitTriangle triangle unsupported", kHitShapeTriangle, HitTriangle(BigFloor(0)), 0}, {-1, 0, -1}),
        Out({"HitTriangle capsule", kHitShapeCapsule, HitTriangle(BigFloor(-0.5f)), 2}, {0, -0.5f, 0}),
        Out({"HitTriangle box unsupported", kHitShapeBox, HitTriangle(BigFloor(0)), 0}, {-1, 0, -1}),

        Out({"HitCapsule point", kHitShapePoint, HitCapsule({-1, 0.5f, 0}, {1, 0.5f, 0}, 0.6f), 1}, {0, 0, 0}),
        Out({"HitCapsule segment", kHitShapeSegment, HitCapsule({1, 1, -1}, {1, 1, 1}, 1), 1}, {1, 0, 0}),
        Out({"HitCapsule plane", kHitShapePlane, HitCapsule({0, 3, 0}, {0, -1, 0}, 1), 1}, {0, 0, 0}),
        Out({"HitCapsule sphere", kHitShapeSphere, HitCapsule({-1, 2, 0}, {1, 2, 0}, 1.1f), 1}, {0, 0, 0}),
        Out({"HitCapsule triangle", kHitShapeTriangle, HitCapsule({0.5f, 2, 0.5f}, {0.5f, -1, 0.5f}, 0.5f), 2},
            {0.5f, 0, 0.5f}),
        Out({"HitCapsule capsule unsupported", kHitShapeCapsule, HitCapsule(unsupportedA, {0, 0, 0}, 1), 0},
            unsupportedA),
        Out({"HitCapsule box unsupported", kHitShapeBox, HitCapsule(unsupportedA, {0, 0, 0}, 1), 0}, unsupportedA),
    });
}

// Only the segment and the capsule can be swept; both travel from W0 toward W1, here from x = 0 to
// 2. The outputs are the contact, the centre at contact and the normal.
TEST(HitShape, SweepRows)
{
    // Faces -x, against the direction of travel; triangles are one-sided, so the order of the
    // corners matters here.
    const Tri wall = {{1, -1, -1}, {1, 3, -1}, {1, -1, 3}};
    for (std::uint32_t type = 0; type < kHitShapeTypeCount; ++type) {
        SCOPED_TRACE(type);
        const cHitShape s = MakeShape(type);
        // At x = 1 the wall would already touch the capsule's starting sphere, which has radius 1
        // and its centre at 0. At 2.5 the centre has a path to cover and stops at 2.5 - 1 = 1.5.
        const Tri t = type == kHitShapeCapsule ? WallFacingMinusX(2.5f) : wall;
        V4 out, out2, out3;
        const int got = s.SweepTriangle(&out, &out2, &out3, t.a, t.b, t.c);
        V4 again, again2, again3;
        // Both sweep functions must agree on the return code and, exactly, on the contact.
        EXPECT_EQ(s.SweepTriangleAgain(&again, &again2, &again3, t.a, t.b, t.c), got);
        EXPECT_EQ(again, out);
        if (type == kHitShapeSegment) {
            EXPECT_EQ(got, 1);
            EXPECT_EQ(out, V4(1, 0, 0, 1));
            // A segment has no radius, so its centre at contact is the contact itself.
            EXPECT_EQ(out2, out);
            EXPECT_EQ(out3, V4(-1, 0, 0, 1));
        } else if (type == kHitShapeCapsule) {
            EXPECT_EQ(got, 2);
            EXPECT_EQ(out, V4(2.5f, 0, 0, 1));  // contact
            EXPECT_EQ(out2, V4(1.5f, 0, 0, 1)); // sphere centre at contact
            EXPECT_EQ(out3, V4(-1, 0, 0, 1));   // normal
        } else {
            EXPECT_EQ(got, 0);
            // With no sweep for the type, the three corners come back in order as the outputs.
            // Callers must check the return code before using them.
            EXPECT_EQ(out, V4(t.a, 1));
            EXPECT_EQ(out2, V4(t.b, 1));
            EXPECT_EQ(out3, V4(t.c, 1));
        }
    }
}

// Most of these calls have real geometry only for some types; the others hand back one of their
// arguments, with no return code to tell the two apart.
TEST(HitShape, ClosestPointRows)
{
    const V3 p(1, 2, 0.5f);
    // The end b is the point of this segment nearest the origin, so the point shape's answer is b
    // by geometry and not only by fallback.
    const V3 a(0.5f, 2, -1), b(0.5f, 0.5f, 0.5f);
    const Tri below = BigFloor(-1);
    struct Row {
        V3 point, segment, triangle;
    };
    // Indexed by the type value, so the rows must stay in the order of the enum. In the triangle
    // column a segment lying parallel to the floor is equally near along its whole length, and the
    // result is taken at the W1 end: (2, 0, 0) drops to (2, -1, 0). Where the column holds
    // below.c, the type has no geometry for triangles and the last corner is returned.
    const Row rows[kHitShapeTypeCount] = {
        {p, b, {0, -1, 0}},                 // point: W0 against the arguments
        {{1, 0, 0}, b, {2, -1, 0}},         // segment
        {{1, 0, 0.5f}, b, below.c},         // plane
        {p, b, {0, -1, 0}},                 // sphere: as a point
        {{1, 0, 0.5f}, {0.5f, 0, 0.5f}, {2, -1, 0}}, // triangle: the edge W0 W1
        {p, b, below.c},                    // capsule
        {p, b, below.c},                    // box
    };
    for (std::uint32_t type = 0; type < kHitShapeTypeCount; ++type) {
        SCOPED_TRACE(type);
        const cHitShape s = MakeShape(type);
        V4 out;
        s.ClosestPoint(&out, p);
        // For the segment, plane and triangle the expected point is the projection of p onto the
        // shape; for the other types it is p unchanged, even for the sphere and the box.
        EXPECT_NEAR(Hw::Distance(Hw::Xyz(out), rows[type].point), 0.0f, 1e-4f);
        s.ClosestPointToSegment(&out, a, b);
        EXPECT_NEAR(Hw::Distance(Hw::Xyz(out), rows[type].segment), 0.0f, 1e-4f);
        s.ClosestPointToTriangle(&out, below.a, below.b, below.c);
        EXPECT_NEAR(Hw::Distance(Hw::Xyz(out), rows[type].triangle), 0.0f, 1e-4f);
        s.ClosestPointToPlane(&out, below.a, below.b, below.c);
        // The remaining three calls ignore the shape for every type: a plane gives its third
        // point, a sphere its centre and a capsule its second end.
        EXPECT_EQ(out, V4(below.c, 1));
        s.ClosestPointToSphere(&out, p, 3);
        EXPECT_EQ(out, V4(p, 1));
        s.ClosestPointToCapsule(&out, a, b, 3);
        EXPECT_EQ(out, V4(b, 1));
    }
}

TEST(HitShape, UnknownTypeMisses)
{
    cHitShape s = MakeShape(kHitShapeSphere);
    // The first value after the seven types in the table above. The points and radius of the
    // sphere stay in place, so only the type can cause the misses.
    s.type = static_cast<HitShapeType>(7);
    const V3 a(1, 2, 3), b(4, 5, 6), c(7, 8, 9);
    V4 out, out2, out3;
    EXPECT_EQ(s.TestPoint(a), 0);
    // A sphere this large would hold the shape's centre, about 3.7 away, so 0 cannot be a plain
    // miss.
    EXPECT_EQ(s.TestSphere(a, 100), 0);
    EXPECT_EQ(s.TestBox(a, b, c), 0);
    EXPECT_EQ(s.HitSegment(&out, a, b), 0);
    // Failing Hit calls write their first point here too, as they do for unsupported pairs.
    EXPECT_EQ(out, V4(a, 1));
    EXPECT_EQ(s.HitCapsule(&out, b, c, 1), 0);
    EXPECT_EQ(out, V4(b, 1));
    s.ClosestPointToTriangle(&out, c, a, b);
    // The first corner this time, unlike the known types without triangle support, which return
    // the third.
    EXPECT_EQ(out, V4(c, 1));
    EXPECT_EQ(s.SweepTriangle(&out, &out2, &out3, a, b, c), 0);
    EXPECT_EQ(out3, V4(c, 1));
    // These two return fixed values even for an invalid type.
    EXPECT_EQ(s.AlwaysTrue(), 1);
    EXPECT_EQ(s.DebugDraw(), 0);
}

TEST(HitShape, BonesWorldPointsAndTranslate)
{
    cFakeOwner owner;
    D3DXMatrixTranslation(&owner.bones[2], 10, 0, 0);
    cHitShape s = MakeShape(kHitShapeTriangle);
    EXPECT_EQ(s.AttachToBone(2, &owner), 1);
    // The shape holds a pointer into the owner's bones, not a copy of the matrix, so the owner
    // must outlive the binding.
    EXPECT_EQ(s.bone, &owner.bones[2]);
    // Bone id 240 binds nothing and keeps the earlier binding.
    cFakeOwner other;
    EXPECT_EQ(s.AttachToBone(kNoBoneId, &other), 1);
    // The owner is replaced although the bone is not, so afterwards the two can belong to
    // different objects.
    EXPECT_EQ(s.owner, &other);
    EXPECT_EQ(s.bone, &owner.bones[2]);
    other.present[5] = false;
    EXPECT_EQ(s.AttachToBone(5, &other), 0);
    // A missing bone makes the call return 0, and the previous bone stays bound.
    EXPECT_EQ(s.bone, &owner.bones[2]);
    // A bone moves W0, W1 and the reference point; W2 stays.
    s.UpdateWorld();
    EXPECT_EQ(s.world[0], V4(10, 0, 0, 1));
    // Local x = 2 plus the bone's 10.
    EXPECT_EQ(s.world[1], V4(12, 0, 0, 1));
    // Still the local value: a triangle on a moving bone keeps its third corner where it was.
    EXPECT_EQ(s.world[2], V4(0, 0, 2, 1));
    EXPECT_EQ(s.worldRef, V4(10, 0, 0, 1));
    // Translate moves the reference and every world point rigidly.
    s.Translate(V4(1, 2, 3, 0));
    EXPECT_EQ(s.worldRef, V4(11, 2, 3, 1));
    EXPECT_EQ(s.world[0], V4(11, 2, 3, 1));
    EXPECT_EQ(s.world[1], V4(13, 2, 3, 1));
    // 2 + 3: unlike the bone, Translate does move W2.
    EXPECT_EQ(s.world[2].z, 5.0f);
}

} // namespace
