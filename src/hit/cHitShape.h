#pragma once
// The collision shape base of the body push volumes: one class for seven
// kinds of shape. The kind is a type number, and every shape operation calls
// the function for that type in one of two tables (tests and contacts; closest
// points and queries), each a row of seven function pointers per operation.
// The functions are thin calls into the geometry library with the shape's
// world points and radius on one side and the operation's arguments on the
// other. A type outside 0..6 misses: 0, out = the first point argument.

#include "hit/geom/GeomTypes.h"

#include <cstdint>

class cHitOwner;

enum HitShapeType : std::uint32_t {
    kHitShapePoint = 0,    // W0
    kHitShapeSegment = 1,  // W0 to W1
    kHitShapePlane = 2,    // through W0, W1, W2
    kHitShapeSphere = 3,   // centre W0, radius
    kHitShapeTriangle = 4, // W0, W1, W2
    kHitShapeCapsule = 5,  // axis W0 to W1, radius
    kHitShapeBox = 6,      // maximum corner W0, minimum corner W1
};
constexpr std::uint32_t kHitShapeTypeCount = 7;
// Bone ids from here on bind nothing.
constexpr int kNoBoneId = 240;

class cHitShape {
public:
    using Point = Geom::PointArg;

    cHitShape();
    virtual ~cHitShape() = default;

    virtual int AlwaysTrue() const { return 1; }
    virtual void ClosestPoint(D3DXVECTOR4* out, Point p) const;
    virtual void ClosestPointToSegment(D3DXVECTOR4* out, Point a, Point b) const;
    virtual void ClosestPointToPlane(D3DXVECTOR4* out, Point a, Point b, Point c) const;
    virtual void ClosestPointToSphere(D3DXVECTOR4* out, Point c, float r) const;
    virtual void ClosestPointToTriangle(D3DXVECTOR4* out, Point a, Point b, Point c) const;
    virtual void ClosestPointToCapsule(D3DXVECTOR4* out, Point a, Point b, float r) const;
    virtual int TestPoint(Point p) const;
    virtual int TestSegment(Point a, Point b) const;
    virtual int TestPlane(Point a, Point b, Point c) const;
    virtual int TestSphere(Point c, float r) const;
    // The second sphere-test row; the same answers.
    virtual int TestSphereAgain(Point c, float r) const;
    virtual int TestTriangle(Point a, Point b, Point c) const;
    virtual int TestCapsule(Point a, Point b, float r) const;
    // x is passed on but no type uses it.
    virtual int TestBox(Point x, Point max, Point min) const;
    virtual int HitPoint(D3DXVECTOR4* out, Point p) const;
    virtual int HitSegment(D3DXVECTOR4* out, Point a, Point b) const;
    virtual int HitPlane(D3DXVECTOR4* out, Point a, Point b, Point c) const;
    virtual int HitSphere(D3DXVECTOR4* out, Point c, float r) const;
    // out = contact, out2 = the point or sphere centre at contact, out3 = the
    // contact normal.
    virtual int SweepTriangle(D3DXVECTOR4* out, D3DXVECTOR4* out2, D3DXVECTOR4* out3, Point a, Point b,
                              Point c) const;
    // The second sweep row; the same answers.
    virtual int SweepTriangleAgain(D3DXVECTOR4* out, D3DXVECTOR4* out2, D3DXVECTOR4* out3, Point a, Point b,
                                   Point c) const;
    virtual int HitTriangle(D3DXVECTOR4* out, Point a, Point b, Point c) const;
    virtual int HitCapsule(D3DXVECTOR4* out, Point a, Point b, float r) const;
    virtual int DebugDraw() const { return 0; }

    // Stores owner; binds the shape to the bone unless owner is null or the
    // id binds nothing (1, binding kept). 0 when the owner has no such bone.
    int AttachToBone(int boneId, cHitOwner* owner);
    // World points from the local ones: through the bone's matrix (W0, W1
    // and the reference point; W2 stays), or copied without a bone.
    void UpdateWorld();
    // Moves the reference point and W0..W2 by v, rigidly: a shape whose
    // local points do not start at its reference point keeps its place and
    // its bone's rotation.
    void Translate(const D3DXVECTOR4& v);

    HitShapeType type = kHitShapePoint;
    D3DXVECTOR4 local[3] = {};
    D3DXVECTOR4 world[3] = {};
    float radius = 0.0f;
    D3DXVECTOR4 localRef;
    D3DXVECTOR4 worldRef;
    cHitOwner* owner = nullptr;
    // The bone's world matrix, or null.
    const D3DXMATRIX* bone = nullptr;
};
