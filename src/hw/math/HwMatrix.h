#pragma once
// Rotations from three angles in an axis order and back, quaternion forms of
// the same, a limited turn between directions, camera and projection
// matrices, scale extraction and a general inverse. Matrices are row-major
// and used with row vectors, as in platform/math/D3DXMath.h.

#include "platform/math/D3DXMath.h"

// Euler axis orders, named by the sequence in which the axes are multiplied
// onto the left of the running product.
enum eEulerOrder : int {
    EULER_XYZ = 0,
    EULER_XZY = 1,
    EULER_YXZ = 2,
    EULER_YZX = 3,
    EULER_ZXY = 4,
    EULER_ZYX = 5,
};

// out = identity; then for each axis of the order, left to right, whose angle
// is not 0: out = R(axis, angle) x out. An unknown order leaves the identity.
D3DXMATRIX* MatrixRotationEuler(D3DXMATRIX* out, const D3DXVECTOR3& angles, int order);
inline D3DXMATRIX* MatrixRotationEulerImpl(D3DXMATRIX* out, const D3DXVECTOR3& angles, int order)
{
    return MatrixRotationEuler(out, angles, order);
}
// v (a direction, no translation) turned by MatrixRotationEuler(angles, order).
D3DXVECTOR3 TurnByEuler(const D3DXVECTOR3& v, const D3DXVECTOR3& angles, int order);
// MatrixRotationEuler of finite angles with the sine and cosine of each
// non-zero angle given (x, y, z), as std::sin and std::cos give them.
D3DXMATRIX* MatrixRotationEulerSinCos(D3DXMATRIX* out, const D3DXVECTOR3& angles, const float sines[3],
                                      const float cosines[3], int order);
// The same by full 4x4 products, the form MatrixRotationEuler gives bit for bit.
D3DXMATRIX* MatrixRotationEulerReference(D3DXMATRIX* out, const D3DXVECTOR3& angles, int order);
// Angles of a rotation matrix whose rows may carry a scale.
D3DXVECTOR3* MatrixToEuler(D3DXVECTOR3* out, const D3DXMATRIX& m, int order);
// Quaternion of MatrixRotationEuler; orders outside 1..5 use order 0.
D3DXQUATERNION* QuaternionFromEuler(D3DXQUATERNION* out, const D3DXVECTOR3& angles, int order);
// Angles of a unit quaternion; orders outside 1..5 use order 0.
D3DXVECTOR3* QuaternionToEuler(D3DXVECTOR3* out, const D3DXQUATERNION& q, int order);
// QuaternionToEuler with 1.0 in the fourth float.
D3DXVECTOR4* QuaternionToEulerW1(D3DXVECTOR4* out, const D3DXQUATERNION& q, int order);

// Rotation that turns direction from toward direction to by acos(f.t) x rate,
// at most maxAngle; the identity when the turn is tiny or undefined. Between
// nearly opposite directions the axis is normalise(axisHint) x to.
D3DXMATRIX* MatrixTurnToward(D3DXMATRIX* out, const D3DXVECTOR3& from, const D3DXVECTOR3& to,
                             const D3DXVECTOR3& axisHint, float rate, float maxAngle);
// Unit quaternion turning unit direction a onto unit direction b.
D3DXQUATERNION* QuaternionFromTo(D3DXQUATERNION* out, const D3DXVECTOR3& a, const D3DXVECTOR3& b);

namespace Hw {

// Spherical blend of two Euler triples through quaternions in the given order.
D3DXVECTOR3* EulerSlerp(D3DXVECTOR3* out, const D3DXVECTOR3& a, const D3DXVECTOR3& b, float t, int order);

} // namespace Hw

// Lengths of rows 0, 1 and 2 over their first three elements.
D3DXVECTOR3* MatrixGetScale(D3DXVECTOR3* out, const D3DXMATRIX& m);
// Rows 0..2 = a, b, c with fourth element 0; row 3 all zero.
D3DXMATRIX* MatrixFromAxes(D3DXMATRIX* out, const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c);
// Every element a x (1 - t) + b x t.
D3DXMATRIX* MatrixLerp(D3DXMATRIX* out, const D3DXMATRIX& a, const D3DXMATRIX& b, float t);
D3DXMATRIX* MatrixScaling(D3DXMATRIX* out, const D3DXVECTOR3& scale);
// Through the quaternion of (axis, angle).
D3DXMATRIX* MatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3& axis, float angle);
// The identity when m is singular.
D3DXMATRIX* MatrixInverse(D3DXMATRIX* out, const D3DXMATRIX& m);
// Right-handed view matrix.
D3DXMATRIX* MatrixLookAt(D3DXMATRIX* out, const D3DXVECTOR3& eye, const D3DXVECTOR3& target, const D3DXVECTOR3& up);
// Right-handed orthographic projection.
D3DXMATRIX* MatrixOrthoOffCenter(D3DXMATRIX* out, float left, float right, float bottom, float top, float zNear,
                                 float zFar);
// Right-handed perspective projection.
D3DXMATRIX* MatrixPerspectiveFov(D3DXMATRIX* out, float fovY, float aspect, float zNear, float zFar);
