#include "hw/math/HwMatrix.h"

#include "hw/math/HwAngle.h"
#include "hw/math/HwFloat4.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Axis sequence of each order: 0 = x, 1 = y, 2 = z.
constexpr int kOrderAxes[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

float Component(const D3DXVECTOR3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Orders outside 1..5 fall back to order 0.
int NormalisedOrder(int order) { return (order >= 1 && order <= 5) ? order : 0; }

// A zero-length row counts as unscaled so the angles stay finite.
float RowScale(const D3DXMATRIX& m, int row)
{
    const float s = std::sqrt(m.m[row][0] * m.m[row][0] + m.m[row][1] * m.m[row][1] + m.m[row][2] * m.m[row][2]);
    return s == 0.0f ? 1.0f : s;
}

} // namespace

D3DXMATRIX* MatrixRotationEulerReference(D3DXMATRIX* out, const D3DXVECTOR3& angles, int order)
{
    D3DXMATRIX result;
    D3DXMatrixIdentity(&result);
    if (order >= 0 && order <= 5) {
        for (int axis : kOrderAxes[order]) {
            const float angle = Component(angles, axis);
            if (angle == 0.0f)
                continue;
            D3DXMATRIX r;
            if (axis == 0)
                D3DXMatrixRotationX(&r, angle);
            else if (axis == 1)
                D3DXMatrixRotationY(&r, angle);
            else
                D3DXMatrixRotationZ(&r, angle);
            D3DXMatrixMultiply(&result, &r, &result);
        }
    }
    *out = result;
    return out;
}

namespace {

// The 3x3 rotation part, kept in registers while it is built.
struct cRotation3 {
    float r[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
};

// r = R(axis) x r for a non-zero angle. Rows u, v turn; the third keeps its
// values (it holds no -0, as every turned row ends with + 0.0f). R(x):
// v' = -s u + c v, u' = c u + s v; R(z) likewise; R(y) has -s in its first
// row and s in its last.
template <int Axis>
inline void Turn(cRotation3& m, const D3DXVECTOR3& angles, const float sines[3], const float cosines[3])
{
    if (Component(angles, Axis) == 0.0f)
        return;
    constexpr int u = Axis == 0 ? 1 : 0, v = Axis == 2 ? 1 : 2;
    const float c = cosines[Axis], s = sines[Axis], ns = -s;
    const float su = Axis == 1 ? ns : s, sv = Axis == 1 ? s : ns;
    for (int j = 0; j < 3; ++j) {
        const float a = m.r[u][j], b = m.r[v][j];
        m.r[u][j] = c * a + su * b + 0.0f;
        m.r[v][j] = sv * a + c * b + 0.0f;
    }
}

template <int First, int Second, int Third>
inline void TurnAll(cRotation3& m, const D3DXVECTOR3& angles, const float sines[3], const float cosines[3])
{
    Turn<First>(m, angles, sines, cosines);
    Turn<Second>(m, angles, sines, cosines);
    Turn<Third>(m, angles, sines, cosines);
}

} // namespace

// The products of MatrixRotationEuler with the zero entries of the axis
// matrices left out. For finite entries a product with a zero entry adds
// only a signed zero, which leaves every non-zero sum as it is; the fourth
// term of each sum (0 x 0 = +0) turns a zero sum into +0, so each sum ends
// with + 0.0f. The fourth row and column stay those of the identity.
D3DXMATRIX* MatrixRotationEulerSinCos(D3DXMATRIX* out, const D3DXVECTOR3& angles, const float sines[3],
                                      const float cosines[3], int order)
{
    // The orders of kOrderAxes, each with its axes fixed.
    cRotation3 m;
    switch (order) {
    case 0:
        TurnAll<0, 1, 2>(m, angles, sines, cosines);
        break;
    case 1:
        TurnAll<0, 2, 1>(m, angles, sines, cosines);
        break;
    case 2:
        TurnAll<1, 0, 2>(m, angles, sines, cosines);
        break;
    case 3:
        TurnAll<1, 2, 0>(m, angles, sines, cosines);
        break;
    case 4:
        TurnAll<2, 0, 1>(m, angles, sines, cosines);
        break;
    case 5:
        TurnAll<2, 1, 0>(m, angles, sines, cosines);
        break;
    default:
        break;
    }
    // Whole rows at a time, so that a reader of the rows gets them from the
    // stores at once.
    const auto& r = m.r;
    const Hw::Float4 rows[4] = {{r[0][0], r[0][1], r[0][2], 0.0f},
                         {r[1][0], r[1][1], r[1][2], 0.0f},
                         {r[2][0], r[2][1], r[2][2], 0.0f},
                         {0.0f, 0.0f, 0.0f, 1.0f}};
    static_assert(sizeof rows == sizeof out->m);
    std::memcpy(out->m, rows, sizeof rows);
    return out;
}

// Angles that are not finite take the full products.
D3DXVECTOR3 TurnByEuler(const D3DXVECTOR3& v, const D3DXVECTOR3& angles, int order)
{
    D3DXMATRIX r;
    MatrixRotationEuler(&r, angles, order);
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &r);
    return out;
}

D3DXMATRIX* MatrixRotationEuler(D3DXMATRIX* out, const D3DXVECTOR3& angles, int order)
{
    if (!std::isfinite(angles.x) || !std::isfinite(angles.y) || !std::isfinite(angles.z))
        return MatrixRotationEulerReference(out, angles, order);
    const float a[3] = {angles.x, angles.y, angles.z};
    float sines[3] = {}, cosines[3] = {};
    for (int axis = 0; axis < 3; ++axis) {
        if (a[axis] != 0.0f) {
            cosines[axis] = std::cos(a[axis]);
            sines[axis] = std::sin(a[axis]);
        }
    }
    return MatrixRotationEulerSinCos(out, angles, sines, cosines, order);
}

D3DXVECTOR3* MatrixToEuler(D3DXVECTOR3* out, const D3DXMATRIX& matrix, int order)
{
    const auto& m = matrix.m;
    const float sx = RowScale(matrix, 0), sy = RowScale(matrix, 1), sz = RowScale(matrix, 2);
    D3DXVECTOR3 r;
    switch (NormalisedOrder(order)) {
    case 1:
        r = {std::atan2(m[1][2] / sz, m[1][1] / sy), std::atan2(m[2][0] / sx, m[0][0] / sx), SafeAsin(-m[1][0] / sx)};
        break;
    case 2:
        r = {SafeAsin(-m[2][1] / sy), std::atan2(m[2][0] / sx, m[2][2] / sz), std::atan2(m[0][1] / sy, m[1][1] / sy)};
        break;
    case 3:
        r = {std::atan2(-m[2][1] / sy, m[1][1] / sy), std::atan2(-m[0][2] / sz, m[0][0] / sx), SafeAsin(m[0][1] / sy)};
        break;
    case 4:
        r = {SafeAsin(m[1][2] / sz), std::atan2(-m[0][2] / sz, m[2][2] / sz), std::atan2(-m[1][0] / sx, m[1][1] / sy)};
        break;
    case 5:
        r = {std::atan2(m[1][2] / sz, m[2][2] / sz), SafeAsin(-m[0][2] / sz), std::atan2(m[0][1] / sy, m[0][0] / sx)};
        break;
    default:
        r = {std::atan2(-m[2][1] / sy, m[2][2] / sz), SafeAsin(m[2][0] / sx), std::atan2(-m[1][0] / sx, m[0][0] / sx)};
        break;
    }
    *out = r;
    return out;
}

D3DXQUATERNION* QuaternionFromEuler(D3DXQUATERNION* out, const D3DXVECTOR3& angles, int order)
{
    // A zero half angle (of either sign) has cosine 1 and is its own sine, as the library gives them.
    auto half = [](float angle, float* c, float* s) {
        const float h = angle * 0.5f;
        if (h == 0.0f) {
            *c = 1.0f;
            *s = h;
        } else {
            *c = std::cos(h);
            *s = std::sin(h);
        }
    };
    float cx, sx, cy, sy, cz, sz;
    half(angles.x, &cx, &sx);
    half(angles.y, &cy, &sy);
    half(angles.z, &cz, &sz);
    // Each order differs from order 0 only in the signs of the second terms.
    static constexpr float kSigns[6][4] = {
        {+1, -1, +1, -1}, {-1, -1, +1, +1}, {+1, -1, -1, +1}, {+1, +1, -1, -1}, {-1, +1, +1, -1}, {-1, +1, -1, +1},
    };
    const float* k = kSigns[NormalisedOrder(order)];
    *out = D3DXQUATERNION(sx * cy * cz + k[0] * (cx * sy * sz), cx * sy * cz + k[1] * (sx * cy * sz),
                          cx * cy * sz + k[2] * (sx * sy * cz), cx * cy * cz + k[3] * (sx * sy * sz));
    return out;
}

D3DXVECTOR3* QuaternionToEuler(D3DXVECTOR3* out, const D3DXQUATERNION& q, int order)
{
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    const float xx = 1.0f - 2.0f * (x * x + y * y); // 1 - 2(x² + y²)
    const float xz = 1.0f - 2.0f * (x * x + z * z); // 1 - 2(x² + z²)
    const float yz = 1.0f - 2.0f * (y * y + z * z); // 1 - 2(y² + z²)
    D3DXVECTOR3 r;
    switch (NormalisedOrder(order)) {
    case 1:
        r = {std::atan2(2.0f * (y * z + w * x), xz), std::atan2(2.0f * (w * y + x * z), yz),
             SafeAsin(2.0f * (w * z - x * y))};
        break;
    case 2:
        r = {SafeAsin(2.0f * (w * x - y * z)), std::atan2(2.0f * (w * y + x * z), xx),
             std::atan2(2.0f * (w * z + x * y), xz)};
        break;
    case 3:
        r = {std::atan2(2.0f * (w * x - y * z), xz), std::atan2(2.0f * (w * y - x * z), yz),
             SafeAsin(2.0f * (w * z + x * y))};
        break;
    case 4:
        r = {SafeAsin(2.0f * (y * z + w * x)), std::atan2(2.0f * (w * y - x * z), xx),
             std::atan2(2.0f * (w * z - x * y), xz)};
        break;
    case 5:
        r = {std::atan2(2.0f * (y * z + w * x), xx), SafeAsin(2.0f * (w * y - x * z)),
             std::atan2(2.0f * (w * z + x * y), yz)};
        break;
    default:
        r = {std::atan2(2.0f * (w * x - y * z), xx), SafeAsin(2.0f * (w * y + x * z)),
             std::atan2(2.0f * (w * z - x * y), yz)};
        break;
    }
    *out = r;
    return out;
}

D3DXVECTOR4* QuaternionToEulerW1(D3DXVECTOR4* out, const D3DXQUATERNION& q, int order)
{
    D3DXVECTOR3 angles;
    QuaternionToEuler(&angles, q, order);
    *out = D3DXVECTOR4(angles, 1.0f);
    return out;
}

D3DXMATRIX* MatrixTurnToward(D3DXMATRIX* out, const D3DXVECTOR3& from, const D3DXVECTOR3& to,
                             const D3DXVECTOR3& axisHint, float rate, float maxAngle)
{
    // Two steps below 1.0 in single precision.
    constexpr float kParallelDot = 0.99999988f;
    constexpr float kMinTurn = 0.0009f;
    // Past this angle f x t is too short to give a reliable axis.
    constexpr float kOppositeAngle = 3.1315928f;

    D3DXMatrixIdentity(out);
    if (D3DXVec3LengthSq(&from) <= 0.0f || D3DXVec3LengthSq(&to) <= 0.0f)
        return out;
    D3DXVECTOR3 f, t;
    D3DXVec3Normalize(&f, &from);
    D3DXVec3Normalize(&t, &to);
    const float dot = D3DXVec3Dot(&f, &t);
    if (dot >= kParallelDot)
        return out;
    // Rounding can leave the dot of unit vectors just below -1.
    const float angle = std::acos(std::max(dot, -1.0f));
    float turn = angle * rate;
    if (turn > maxAngle)
        turn = maxAngle;
    if (turn < kMinTurn)
        return out;
    D3DXVECTOR3 axis;
    if (angle > kOppositeAngle) {
        D3DXVECTOR3 hint;
        D3DXVec3Normalize(&hint, &axisHint);
        D3DXVec3Cross(&axis, &hint, &t);
    } else {
        D3DXVec3Cross(&axis, &f, &t);
    }
    if (std::fabs(axis.x) + std::fabs(axis.y) + std::fabs(axis.z) == 0.0f)
        return out;
    return MatrixRotationAxis(out, axis, turn);
}

D3DXQUATERNION* QuaternionFromTo(D3DXQUATERNION* out, const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    constexpr float kSameDot = 0.99999f;
    constexpr float kMinAxisLength = 0.00001f;
    const float d = D3DXVec3Dot(&a, &b);
    if (d > kSameDot) {
        D3DXQuaternionIdentity(out);
        return out;
    }
    D3DXVECTOR3 axis;
    if (d < -kSameDot) {
        // Half turn about any axis perpendicular to a.
        if (std::sqrt(a.y * a.y + a.z * a.z) < kMinAxisLength)
            axis = D3DXVECTOR3(-a.z, 0.0f, a.x);
        else
            axis = D3DXVECTOR3(0.0f, a.z, -a.y);
        D3DXVec3Normalize(&axis, &axis);
        *out = D3DXQUATERNION(axis.x, axis.y, axis.z, 0.0f);
        return out;
    }
    D3DXVec3Cross(&axis, &a, &b);
    D3DXVec3Normalize(&axis, &axis);
    const float s = std::sqrt((1.0f - d) * 0.5f);
    *out = D3DXQUATERNION(axis.x * s, axis.y * s, axis.z * s, std::sqrt((1.0f + d) * 0.5f));
    return out;
}

namespace Hw {

D3DXVECTOR3* EulerSlerp(D3DXVECTOR3* out, const D3DXVECTOR3& a, const D3DXVECTOR3& b, float t, int order)
{
    if (t <= 0.0f) {
        *out = a;
        return out;
    }
    if (t >= 1.0f) {
        *out = b;
        return out;
    }
    D3DXQUATERNION qa, qb, q;
    QuaternionFromEuler(&qa, a, order);
    QuaternionFromEuler(&qb, b, order);
    D3DXQuaternionSlerp(&q, &qa, &qb, t);
    return QuaternionToEuler(out, q, order);
}

} // namespace Hw

D3DXVECTOR3* MatrixGetScale(D3DXVECTOR3* out, const D3DXMATRIX& m)
{
    D3DXVECTOR3 rows[3];
    for (int i = 0; i < 3; ++i)
        rows[i] = D3DXVECTOR3(m.m[i][0], m.m[i][1], m.m[i][2]);
    *out = D3DXVECTOR3(D3DXVec3Length(&rows[0]), D3DXVec3Length(&rows[1]), D3DXVec3Length(&rows[2]));
    return out;
}

D3DXMATRIX* MatrixFromAxes(D3DXMATRIX* out, const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c)
{
    *out = D3DXMATRIX(a.x, a.y, a.z, 0, b.x, b.y, b.z, 0, c.x, c.y, c.z, 0, 0, 0, 0, 0);
    return out;
}

D3DXMATRIX* MatrixLerp(D3DXMATRIX* out, const D3DXMATRIX& a, const D3DXMATRIX& b, float t)
{
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][j] * (1.0f - t) + b.m[i][j] * t;
    *out = r;
    return out;
}

D3DXMATRIX* MatrixScaling(D3DXMATRIX* out, const D3DXVECTOR3& scale)
{
    return D3DXMatrixScaling(out, scale.x, scale.y, scale.z);
}

D3DXMATRIX* MatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3& axis, float angle)
{
    D3DXQUATERNION q;
    D3DXQuaternionRotationAxis(&q, &axis, angle);
    return D3DXMatrixRotationQuaternion(out, &q);
}

D3DXMATRIX* MatrixInverse(D3DXMATRIX* out, const D3DXMATRIX& m)
{
    if (!D3DXMatrixInverse(out, nullptr, &m))
        D3DXMatrixIdentity(out);
    return out;
}

D3DXMATRIX* MatrixLookAt(D3DXMATRIX* out, const D3DXVECTOR3& eye, const D3DXVECTOR3& target, const D3DXVECTOR3& up)
{
    return D3DXMatrixLookAtRH(out, &eye, &target, &up);
}

D3DXMATRIX* MatrixOrthoOffCenter(D3DXMATRIX* out, float left, float right, float bottom, float top, float zNear,
                                 float zFar)
{
    return D3DXMatrixOrthoOffCenterRH(out, left, right, bottom, top, zNear, zFar);
}

D3DXMATRIX* MatrixPerspectiveFov(D3DXMATRIX* out, float fovY, float aspect, float zNear, float zFar)
{
    return D3DXMatrixPerspectiveFovRH(out, fovY, aspect, zNear, zFar);
}
