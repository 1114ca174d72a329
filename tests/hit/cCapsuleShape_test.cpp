// The capsule's tests against shape records: which fields of the other
// record each one reads, strict sphere overlap against touching capsules.

#include "hit/cCapsuleShape.h"

#include <gtest/gtest.h>

namespace {

// The axis runs from y = 0 to y = 10 with radius 2, so the end caps reach y = -2 and y = 12. The
// expected results below are worked out from these numbers.
cCapsuleShape Capsule()
{
    cCapsuleShape c;
    c.first = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    c.second = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f);
    c.radius = 2.0f;
    return c;
}

cShapeRecord Record(std::uint32_t kind, D3DXVECTOR4 a, D3DXVECTOR4 b, float r)
{
    cShapeRecord s;
    s.kind = kind;
    s.first = a;
    s.second = b;
    s.radius = r;
    return s;
}

// One value for each test method, so that a table row can name the method it exercises.
enum eTest { kPoint, kSegment, kSphere, kCapsule, kSphereB };

int RunCapsuleTest(const cCapsuleShape& c, eTest t, const cShapeRecord& o)
{
    switch (t) {
    case kPoint:
        return c.TestPointShape(o);
    case kSegment:
        return c.TestSegmentShape(o);
    case kSphere:
        return c.TestSphereShape(o);
    case kCapsule:
        return c.TestCapsuleShape(o);
    case kSphereB:
        return c.TestSphereShapeB(o);
    }
    // Matches neither 0 nor 1, so a value without a case fails any row of the table.
    return -1;
}

TEST(cCapsuleShape, TestsReadTheirFieldsOfTheOtherRecord)
{
    struct Case {
        const char* what;
        eTest test;
        D3DXVECTOR4 a, b;
        float r;
        int expected;
    };
    // With radius 2, a point or sphere must come strictly nearer than the sum of the radii, while
    // segments and capsules also count exact contact. At distance 3 with radius 1, the sphere
    // misses and the capsule overlaps. Past the end, a capsule starting at y = 14 is 4 from the
    // axis end and misses; one starting at 12.5 is 2.5 away and overlaps.
    const Case cases[] = {
        {"point inside", kPoint, {1, 5, 0, 1}, {}, 0.0f, 1},
        {"point on the surface is not inside", kPoint, {2, 5, 0, 1}, {}, 0.0f, 0},
        {"point on the end cap's surface", kPoint, {0, 12, 0, 1}, {}, 0.0f, 0},
        {"point test ignores the radius", kPoint, {3, 5, 0, 1}, {}, 5.0f, 0},
        {"segment touching the surface overlaps", kSegment, {2, -5, 0, 1}, {2, 15, 0, 1}, 0.0f, 1},
        {"segment just outside", kSegment, {2.01f, -5, 0, 1}, {2.01f, 15, 0, 1}, 0.0f, 0},
        {"segment test ignores the radius", kSegment, {3, -5, 0, 1}, {3, 15, 0, 1}, 5.0f, 0},
        {"segment crossing the axis", kSegment, {-5, 5, 0, 1}, {5, 5, 0, 1}, 0.0f, 1},
        {"sphere reaching in", kSphere, {3, 5, 0, 1}, {}, 1.5f, 1},
        {"sphere touching misses", kSphere, {3, 5, 0, 1}, {}, 1.0f, 0},
        {"sphere reads no second point", kSphere, {30, 5, 0, 1}, {0, 5, 0, 1}, 1.0f, 0},
        {"second sphere test touching misses", kSphereB, {3, 5, 0, 1}, {}, 1.0f, 0},
        {"second sphere test reaching in", kSphereB, {3, 5, 0, 1}, {}, 1.5f, 1},
        {"capsule touching overlaps", kCapsule, {3, -5, 0, 1}, {3, 15, 0, 1}, 1.0f, 1},
        {"capsule apart", kCapsule, {3.5f, -5, 0, 1}, {3.5f, 15, 0, 1}, 1.0f, 0},
        {"capsule beyond the end", kCapsule, {0, 14, 0, 1}, {0, 20, 0, 1}, 1.0f, 0},
        {"capsule reaching past the end", kCapsule, {0, 12.5f, 0, 1}, {0, 20, 0, 1}, 1.0f, 1},
    };
    const cCapsuleShape c = Capsule();
    for (const Case& k : cases) {
        // The record is marked as a sphere whichever test runs, since the methods go by the fields
        // they read and not by its kind.
        EXPECT_EQ(RunCapsuleTest(c, k.test, Record(kHitShapeSphere, k.a, k.b, k.r)), k.expected) << k.what;
    }
}

TEST(cCapsuleShape, WComponentsNeverChangeAResult)
{
    // Several pairs lie at exact contact, x = 2 for a point and x = 3 for radius 1, where the
    // slightest influence of w would flip the answer.
    const D3DXVECTOR4 points[][2] = {{{1, 5, 0, 1}, {1, 6, 0, 1}},     {{2, 5, 0, 1}, {2, 15, 0, 1}},
                                     {{3, 5, 0, 1}, {3, 15, 0, 1}},    {{0, 12.5f, 0, 1}, {0, 20, 0, 1}},
                                     {{-5, 5, 0, 1}, {5, 5, 0, 1}},    {{10, 10, 10, 1}, {12, 10, 10, 1}}};
    // The plain records have w = 1. A w of 1e30 overflows a float when squared, so even one
    // product that took it in would spoil the distance.
    for (float w : {0.0f, -1e6f, 1e30f}) {
        cCapsuleShape skewed = Capsule();
        skewed.first.w = w;
        skewed.second.w = -w;
        for (const auto& p : points) {
            const cShapeRecord plain = Record(kHitShapeCapsule, p[0], p[1], 1.0f);
            cShapeRecord other = plain;
            other.first.w = w;
            // The ends get different w values on both shapes, w and -w here, w and 3w there, so a
            // w entering the arithmetic would not simply cancel out.
            other.second.w = w * 3.0f;
            for (eTest t : {kPoint, kSegment, kSphere, kCapsule, kSphereB}) {
                EXPECT_EQ(RunCapsuleTest(skewed, t, other), RunCapsuleTest(Capsule(), t, plain)) << "w " << w << " test " << t;
            }
        }
    }
}

TEST(cCapsuleShape, TheKindOfTheOtherRecordIsNotRead)
{
    const cCapsuleShape c = Capsule();
    for (std::uint32_t kind : {0u, 3u, 5u, 99u}) {
        // At 2.5 from the axis the shape is within 2 + 1 for the sphere and capsule tests but
        // outside the radius of 2 for the point test, so both answers are checked under each kind.
        const cShapeRecord o = Record(kind, {2.5f, 5, 0, 1}, {2.5f, 6, 0, 1}, 1.0f);
        EXPECT_EQ(c.TestSphereShape(o), 1) << kind;
        EXPECT_EQ(c.TestPointShape(o), 0) << kind;
        EXPECT_EQ(c.TestCapsuleShape(o), 1) << kind;
    }
}

} // namespace
