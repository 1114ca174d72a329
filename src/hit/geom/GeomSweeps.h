#pragma once
// A sphere of radius r moving from c0 to c1 (motion v = c1 - c0) against
// planes, triangles and boxes.

#include "hit/geom/GeomTriangles.h"
#include "hit/geom/GeomTypes.h"

namespace Geom {

// out = where the sphere first touches the plane, t its fraction of v. A
// sphere that already touches gives t = 0 and the centre's projection; one
// moving parallel to or away from the plane misses.
int MovingSpherePlane(D3DXVECTOR3* out, float* t, PointArg v, PointArg c0, float r, const PlaneRecord& plane);
// MovingSpherePlane from c0 to c1 against the plane of a, b, c.
int MovingSpherePlaneFromPoints(D3DXVECTOR3* out, PointArg c0, PointArg c1, float r, PointArg a, PointArg b,
                                PointArg c);
int MovingSpherePlaneFromPoints(D3DXVECTOR4* out, PointArg c0, PointArg c1, float r, PointArg a, PointArg b,
                                PointArg c);
// 2 on a hit, else 0: the contact on the triangle, t, the contact normal and
// the sphere's centre at contact (rounded to two or three decimals).
int MovingSphereTriangle(D3DXVECTOR3* contact, float* t, D3DXVECTOR3* normal, D3DXVECTOR3* centre, PointArg c0,
                         PointArg c1, float r, PointArg a, PointArg b, PointArg c);
int MovingSphereTriangle(D3DXVECTOR4* contact, float* t, D3DXVECTOR4* normal, D3DXVECTOR4* centre, PointArg c0,
                         PointArg c1, float r, PointArg a, PointArg b, PointArg c);
// The same on a triangle's record (GeomTriangles.h), bit for bit.
int MovingSphereTriangle(D3DXVECTOR3* contact, float* t, D3DXVECTOR3* normal, D3DXVECTOR3* centre, PointArg c0,
                         PointArg c1, float r, const TriangleRecord& tri);
// MovingSphereTriangle's answer alone.
int MovingSphereMeetsTriangle(PointArg c0, PointArg c1, float r, PointArg a, PointArg b, PointArg c);
int MovingSphereMeetsTriangle(PointArg c0, PointArg c1, float r, const TriangleRecord& tri);
// 1 when the sphere reaches the face, 2 an edge or corner, else 0.
int MovingSphereTriangleContact(D3DXVECTOR3* contact, D3DXVECTOR3* normal, PointArg c0, PointArg c1, float r,
                                PointArg a, PointArg b, PointArg c);
int MovingSphereTriangleContact(D3DXVECTOR4* contact, D3DXVECTOR4* normal, PointArg c0, PointArg c1, float r,
                                PointArg a, PointArg b, PointArg c);
// 1, with out a point of the box grown by r, exactly when the moving sphere
// touches the box.
int MovingSphereAabb(D3DXVECTOR3* out, PointArg c0, PointArg c1, float r, PointArg max, PointArg min);
int MovingSphereAabb(D3DXVECTOR4* out, PointArg c0, PointArg c1, float r, PointArg max, PointArg min);

} // namespace Geom
