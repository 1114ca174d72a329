#pragma once
// Segment and capsule pairs, and segments and capsules against boxes.

#include "hit/geom/GeomTypes.h"

namespace Geom {

// Closest points c1 on p1q1 and c2 on p2q2; returns their squared distance.
// Parallel segments take s = 0; two points give their squared distance.
float ClosestPointsSegSeg(D3DXVECTOR3* c1, D3DXVECTOR3* c2, PointArg p1, PointArg q1, PointArg p2, PointArg q2);
float ClosestPointsSegSeg(D3DXVECTOR4* c1, D3DXVECTOR4* c2, PointArg p1, PointArg q1, PointArg p2, PointArg q2);
// (r1 + r2)^2 >= the squared distance of the two axes (touching overlaps).
int CapsuleCapsuleTest(PointArg p1, PointArg q1, float r1, PointArg p2, PointArg q2, float r2);
// When the capsules overlap: out = the point of capsule 2's surface facing
// capsule 1 (its axis point when the axes meet).
int CapsulePushPoint(D3DXVECTOR3* out, PointArg p1, PointArg q1, float r1, PointArg p2, PointArg q2, float r2);
int CapsulePushPoint(D3DXVECTOR4* out, PointArg p1, PointArg q1, float r1, PointArg p2, PointArg q2, float r2);
// The same for a sphere (c, r1) against the capsule (p, q, r2).
int SphereCapsulePushPoint(D3DXVECTOR3* out, PointArg c, float r1, PointArg p, PointArg q, float r2);
int SphereCapsulePushPoint(D3DXVECTOR4* out, PointArg c, float r1, PointArg p, PointArg q, float r2);
// The same for the segment p1q1 against the capsule (p2, q2, r).
int CapsuleSegmentContact(D3DXVECTOR3* out, PointArg p1, PointArg q1, PointArg p2, PointArg q2, float r);
int CapsuleSegmentContact(D3DXVECTOR4* out, PointArg p1, PointArg q1, PointArg p2, PointArg q2, float r);

// Separating-axis test; touching overlaps.
int SegmentAabbTest(PointArg p, PointArg q, PointArg max, PointArg min);
// SegmentAabbTest in the frame of the box placed by m (the identity when m
// cannot be inverted).
int SegmentObbTest(PointArg p, PointArg q, PointArg max, PointArg min, const D3DXMATRIX& m);
// The occlusion fades' names for it (SegmentTriangleTest takes the box's
// minimum first).
inline int SegmentTriangleTest(PointArg p, PointArg q, PointArg min, PointArg max, const D3DXMATRIX& m)
{
    return SegmentObbTest(p, q, max, min, m);
}
inline int SegmentBoxTest(PointArg p, PointArg q, PointArg max, PointArg min, const D3DXMATRIX& m)
{
    return SegmentObbTest(p, q, max, min, m);
}
inline int SegmentBoxTestInFrame(PointArg p, PointArg q, PointArg max, PointArg min, const D3DXMATRIX& m)
{
    return SegmentObbTest(p, q, max, min, m);
}
inline int SegmentBoxInFrameTest(PointArg p, PointArg q, PointArg max, PointArg min, const D3DXMATRIX& m)
{
    return SegmentObbTest(p, q, max, min, m);
}
// Slab test: out = the first point of pq inside the box.
int SegmentAabbClip(D3DXVECTOR3* out, PointArg p, PointArg q, PointArg max, PointArg min);
int SegmentAabbClip(D3DXVECTOR4* out, PointArg p, PointArg q, PointArg max, PointArg min);
// The capsule against the box grown by r on every side (corners square); a
// capsule shorter than 0.001 is a sphere.
int CapsuleAabbTest(PointArg p, PointArg q, float r, PointArg max, PointArg min);

// The eight corners of the box with corners a and b, in the order (a.x a.y
// a.z), (a.x b.y a.z), (b.x a.y a.z), (b.x b.y a.z), (b.x a.y b.z), (b.x b.y
// b.z), (a.x a.y b.z), (a.x b.y b.z); the 4-wide form copies a's w.
void BoxCorners(D3DXVECTOR3 out[8], PointArg a, PointArg b);
void BoxCorners(D3DXVECTOR4 out[8], const D3DXVECTOR4& a, const D3DXVECTOR4& b);
// The segment from an object point p to a viewer q against a box placed by m
// (null: unplaced): 1 when q is in the box; 2 when pq crosses two faces, or
// crosses one and p is farther from q than the box centre is; 4 when it
// crosses one and p lies in the box shrunk by 0.6 units (scaled by m's
// inverse); else 0. mask gets a bit per face crossed.
int SegmentBoxFaces(unsigned* mask, PointArg p, PointArg q, PointArg max, PointArg min, const D3DXMATRIX* m);
// The occlusion fades' name for it, without the faces.
inline int SegmentBoxClassify(PointArg p, PointArg q, PointArg max, PointArg min, const D3DXMATRIX* m)
{
    unsigned faces = 0;
    return SegmentBoxFaces(&faces, p, q, max, min, m);
}

} // namespace Geom
