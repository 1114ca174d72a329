/*
 * Tests this capsule against other shapes with two geometry routines: a point counts as a sphere
 * of radius 0 and a segment as a capsule of radius 0, so touching them depends on this capsule's
 * radius alone.
 */
#include "hit/cCapsuleShape.h"

#include "hit/geom/GeomPrimitives.h"
#include "hit/geom/GeomSegments.h"

int cCapsuleShape::TestPointShape(const cShapeRecord& o) const
{
    return Geom::SphereCapsuleTest(o.first, 0.0f, first, second, radius);
}

int cCapsuleShape::TestSegmentShape(const cShapeRecord& o) const
{
    return Geom::CapsuleCapsuleTest(first, second, radius, o.first, o.second, 0.0f);
}

int cCapsuleShape::TestSphereShape(const cShapeRecord& o) const
{
    return Geom::SphereCapsuleTest(o.first, o.radius, first, second, radius);
}

int cCapsuleShape::TestCapsuleShape(const cShapeRecord& o) const
{
    return Geom::CapsuleCapsuleTest(first, second, radius, o.first, o.second, o.radius);
}

int cCapsuleShape::TestSphereShapeB(const cShapeRecord& o) const
{
    return TestSphereShape(o);
}
