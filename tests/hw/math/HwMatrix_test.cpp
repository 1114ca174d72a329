/*
 * Checks the matrix, quaternion and Euler angle helpers against results computed another way:
 * products of D3DX axis rotations, a reference routine, a plain formula, or values worked out by
 * hand. Conversions are also chained, angles to matrix or quaternion and back, so that the
 * functions confirm each other for all six rotation orders. Where rounding may differ the
 * comparison has a tolerance; where the result must be the same to the last bit, the raw bytes are
 * compared.
 */
#include "hw/math/HwMatrix.h"

#include "hw/math/HwAngle.h"
#include "platform/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>

namespace {

// D3DXMatrixIdentity returns a pointer to the local m; dereferencing it in the return copies the
// matrix before m goes away.
D3DXMATRIX Identity()
{
    D3DXMATRIX m;
    return *D3DXMatrixIdentity(&m);
}

// Axis 0 is x, 1 is y and any other value is z, the same numbering as in MiddleAngle.
D3DXMATRIX AxisRotation(int axis, float angle)
{
    D3DXMATRIX m;
    if (axis == 0)
        return *D3DXMatrixRotationX(&m, angle);
    if (axis == 1)
        return *D3DXMatrixRotationY(&m, angle);
    return *D3DXMatrixRotationZ(&m, angle);
}

D3DXMATRIX FromQuaternion(const D3DXQUATERNION& q)
{
    D3DXMATRIX m;
    return *D3DXMatrixRotationQuaternion(&m, &q);
}

// Angle sets; the round trip holds while the order's middle rotation is inside (-pi/2, pi/2).
const D3DXVECTOR3 kAngleSets[] = {{0.3f, -0.7f, 1.2f}, {-2.5f, 0.4f, -0.9f}, {1.0f, 1.3f, -1.4f},
                                  {0.0f, -1.2f, 0.5f}, {2.9f, 0.2f, -2.5f}};

// The angle of each order's middle axis.
float MiddleAngle(const D3DXVECTOR3& a, int order)
{
    // Indexed by order. Order 0 turns about z, y, x, so its entry is 1, the y axis.
    static constexpr int kMiddleAxis[6] = {1, 2, 0, 2, 0, 1};
    const int axis = kMiddleAxis[order];
    return axis == 0 ? a.x : (axis == 1 ? a.y : a.z);
}

} // namespace

TEST(HwMatrix, RotationEulerOrderZeroIsZThenYThenX)
{
    const D3DXVECTOR3 a(0.3f, -0.7f, 1.2f);
    D3DXMATRIX m;
    MatrixRotationEuler(&m, a, EULER_XYZ);
    // D3DX transforms row vectors, so the leftmost factor acts first: EULER_XYZ turns about z,
    // then y, then x, the reverse of its name.
    ExpectNear(m, AxisRotation(2, a.z) * AxisRotation(1, a.y) * AxisRotation(0, a.x));
    MatrixRotationEuler(&m, a, EULER_ZYX);
    ExpectNear(m, AxisRotation(0, a.x) * AxisRotation(1, a.y) * AxisRotation(2, a.z));
}

TEST(HwMatrix, RotationEulerDegenerateAngles)
{
    D3DXMATRIX m;
    for (int order = 0; order < 6; ++order) {
        EXPECT_EQ(*MatrixRotationEuler(&m, D3DXVECTOR3(0, 0, 0), order), Identity()) << order;
        // Only y non-zero: the same matrix for every order.
        EXPECT_EQ(*MatrixRotationEuler(&m, D3DXVECTOR3(0, 0.8f, 0), order), AxisRotation(1, 0.8f)) << order;
    }
    // Orders outside 0 to 5 give the identity here, while the quaternion and angle extraction
    // functions fall back to order 0. Callers can't expect the same result from both groups.
    EXPECT_EQ(*MatrixRotationEuler(&m, D3DXVECTOR3(1, 2, 3), 6), Identity());
    EXPECT_EQ(*MatrixRotationEuler(&m, D3DXVECTOR3(1, 2, 3), -1), Identity());
}

// Bit for bit the full products, signed zeros included: random angles of
// every size, angles that are 0 or -0, tiny, huge, near the quarter turns,
// and not finite, over every order and two unknown ones.
TEST(HwMatrix, RotationEulerEqualsTheFullProducts)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float specials[] = {0.0f, -0.0f, 1e-30f, -1e-42f, 1.5707964f, -1.5707964f, 3.1415927f, -3.1415927f,
                              6.2831855f, 1e6f, -3e7f, 1e38f, inf, -inf, nan};
    // The fixed seed repeats the same angles on each run, so a failure can be reproduced.
    std::mt19937 rng(28);
    std::uniform_real_distribution<float> wide(-10.0f, 10.0f), narrow(-0.01f, 0.01f);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(specials)) - 1), kind(0, 3);
    // A quarter of the draws are special values, a quarter lie close to zero and the remaining
    // half span several turns either way.
    const auto angle = [&] {
        switch (kind(rng)) {
        case 0:
            return specials[pick(rng)];
        case 1:
            return narrow(rng);
        default:
            return wide(rng);
        }
    };
    for (int i = 0; i < 20000; ++i) {
        const D3DXVECTOR3 a(angle(), angle(), angle());
        // Runs one step past each end of the valid orders, so the fallback for unknown ones is
        // compared as well.
        for (int order = -1; order <= 6; ++order) {
            D3DXMATRIX got, want;
            MatrixRotationEuler(&got, a, order);
            MatrixRotationEulerReference(&want, a, order);
            // Compares bytes because NaN is unequal to itself and 0 equals -0; a float comparison
            // would fail on the first and miss a wrong sign on the second.
            ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0)
                << "order " << order << " angles " << a.x << " " << a.y << " " << a.z;
        }
    }
}

TEST(HwMatrix, EulerOrdersRoundTripThroughQuaternionsAndMatrices)
{
    for (int order = 0; order < 6; ++order) {
        for (const D3DXVECTOR3& a : kAngleSets) {
            SCOPED_TRACE(testing::Message() << "order " << order << " angles " << a.x << ", " << a.y << ", " << a.z);
            // Outside this range the same rotation has another set of angles, and the extraction
            // may return that one. The set with x = -2.5, for example, is skipped for order 2,
            // whose middle axis is x, but used for order 0, where the middle angle is y = 0.4.
            if (std::fabs(MiddleAngle(a, order)) >= Hw::kHalfPi)
                continue;
            D3DXMATRIX m;
            D3DXQUATERNION q;
            MatrixRotationEuler(&m, a, order);
            QuaternionFromEuler(&q, a, order);
            // Both are compared as matrices, so the sign of the quaternion, which doesn't change
            // the rotation, plays no part.
            ExpectNear(FromQuaternion(q), m);
            D3DXVECTOR3 back;
            ExpectNear(*MatrixToEuler(&back, m, order), a, 2e-5f);
            ExpectNear(*QuaternionToEuler(&back, q, order), a, 2e-5f);
            D3DXVECTOR4 withW;
            QuaternionToEulerW1(&withW, q, order);
            // The four-float variant gives the same angles and sets w to 1.
            ExpectNear(withW, D3DXVECTOR4(a, 1.0f), 2e-5f);
        }
    }
}

TEST(HwMatrix, UnknownOrdersUseOrderZeroFormulas)
{
    const D3DXVECTOR3 a = kAngleSets[0];
    D3DXQUATERNION q0, q9;
    // Exact equality is right here, since both calls must go through the same formula.
    EXPECT_EQ(*QuaternionFromEuler(&q9, a, 9), *QuaternionFromEuler(&q0, a, 0));
    D3DXVECTOR3 e0, e9;
    EXPECT_EQ(*QuaternionToEuler(&e9, q0, -3), *QuaternionToEuler(&e0, q0, 0));
    D3DXMATRIX m;
    MatrixRotationEuler(&m, a, 0);
    EXPECT_EQ(*MatrixToEuler(&e9, m, 7), *MatrixToEuler(&e0, m, 0));
}

TEST(HwMatrix, MatrixToEulerIgnoresRowScale)
{
    for (int order = 0; order < 6; ++order) {
        D3DXMATRIX m, scaled, s;
        MatrixRotationEuler(&m, kAngleSets[1], order);
        D3DXMatrixScaling(&s, 2, 2, 2);
        // With the scale on the left each row of m is doubled, which leaves the directions of the
        // rows unchanged.
        scaled = s * m;
        D3DXVECTOR3 plain, fromScaled;
        MatrixToEuler(&plain, m, order);
        MatrixToEuler(&fromScaled, scaled, order);
        ExpectNear(fromScaled, plain, 1e-6f);
    }
    // A collapsed row gives finite angles.
    D3DXMATRIX flat = Identity();
    // A row of length 0 can't be normalised by dividing by its length; the angles must still not
    // become NaN or infinite.
    flat.m[1][0] = flat.m[1][1] = flat.m[1][2] = 0.0f;
    D3DXVECTOR3 angles;
    MatrixToEuler(&angles, flat, 0);
    EXPECT_TRUE(std::isfinite(angles.x) && std::isfinite(angles.y) && std::isfinite(angles.z));
}

TEST(HwMatrix, TurnTowardExamples)
{
    const D3DXVECTOR3 plusZ(0, 0, 1), plusX(1, 0, 0), minusZ(0, 0, -1), hint(1, 0, 0);
    D3DXMATRIX m;
    D3DXVECTOR3 v;
    // Half of a quarter turn about +y.
    MatrixTurnToward(&m, plusZ, plusX, hint, 0.5f, 1.0f);
    // The full turn from +z to +x is pi / 2; rate 0.5 makes it pi / 4, below the limit of 1.
    D3DXVec3TransformNormal(&v, &plusZ, &m);
    ExpectNear(v, D3DXVECTOR3(std::sin(Hw::kPi / 4), 0, std::cos(Hw::kPi / 4)));
    // Limited to exactly 0.5.
    MatrixTurnToward(&m, plusZ, plusX, hint, 1.0f, 0.5f);
    D3DXMATRIX expected;
    // At rate 1 the turn would be about 1.571, so the limit of 0.5 decides.
    ExpectNear(m, *D3DXMatrixRotationY(&expected, 0.5f));
    // Opposite directions turn about hint x to = +y.
    MatrixTurnToward(&m, plusZ, minusZ, hint, 0.25f, 10.0f);
    // The cross product of opposite vectors is zero and gives no axis, so the hint supplies it.
    // The turn is pi * 0.25, about 0.785, far below the limit of 10.
    ExpectNear(m, *D3DXMatrixRotationY(&expected, Hw::kPi * 0.25f), 1e-5f);
}

TEST(HwMatrix, TurnTowardGivesTheIdentityWhenThereIsNoTurn)
{
    const D3DXVECTOR3 zero(0, 0, 0), plusZ(0, 0, 1), plusX(1, 0, 0), minusZ(0, 0, -1);
    // In the rate row the quarter turn shrinks to about 0.0008. In the last row from and to are
    // opposite and the hint is parallel to both, so no cross product yields an axis.
    const struct {
        D3DXVECTOR3 from, to, hint;
        float rate;
    } cases[] = {
        {zero, plusX, plusX, 1.0f},       // no from
        {plusZ, zero, plusX, 1.0f},       // no to
        {plusZ, plusZ * 3.0f, plusX, 1.0f}, // same direction
        {plusZ, plusX, plusX, 0.0005f},   // turn below the minimum
        {plusZ, minusZ, plusZ, 1.0f},     // hint along the target: no axis
    };
    for (const auto& c : cases) {
        D3DXMATRIX m;
        MatrixTurnToward(&m, c.from, c.to, c.hint, c.rate, 10.0f);
        EXPECT_EQ(m, Identity());
    }
}

TEST(HwMatrix, QuaternionFromToTurnsAOntoB)
{
    // All of these have length 1, so the turned vector can be compared with b directly.
    const D3DXVECTOR3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0.6f, 0, 0.8f}, {-0.48f, 0.6f, 0.64f}};
    for (const auto& a : directions) {
        // The negative sign adds the hard case: when b0 equals a, b points exactly the other way
        // and the axis can't come from their cross product.
        for (const auto& sign : {1.0f, -1.0f}) {
            for (const auto& b0 : directions) {
                const D3DXVECTOR3 b = b0 * sign;
                D3DXQUATERNION q;
                QuaternionFromTo(&q, a, b);
                EXPECT_NEAR(D3DXQuaternionLength(&q), 1.0f, 1e-5f);
                D3DXVECTOR3 turned;
                const D3DXMATRIX m = FromQuaternion(q);
                D3DXVec3TransformNormal(&turned, &a, &m);
                ExpectNear(turned, b, 1e-4f);
            }
        }
    }
}

TEST(HwMatrix, EulerSlerpHalfwayForEveryOrder)
{
    const D3DXVECTOR3 a(0, 0, 0), b(0, 1, 0), c(0.2f, -0.4f, 0.6f);
    for (int order = 0; order < 6; ++order) {
        D3DXVECTOR3 out;
        // A turn about y alone is the same rotation in every order, so halfway is 0.5 for all six.
        ExpectNear(*Hw::EulerSlerp(&out, a, b, 0.5f, order), D3DXVECTOR3(0, 0.5f, 0), 1e-5f);
        // The ends must be exact, without rounding from a trip through quaternions. Values of t
        // below 0 count as 0.
        EXPECT_EQ(*Hw::EulerSlerp(&out, a, c, 0.0f, order), a);
        EXPECT_EQ(*Hw::EulerSlerp(&out, a, c, -1.0f, order), a);
        EXPECT_EQ(*Hw::EulerSlerp(&out, a, c, 1.0f, order), c);
    }
}

TEST(HwMatrix, SmallBuilders)
{
    D3DXMATRIX m;
    MatrixFromAxes(&m, D3DXVECTOR3(1, 2, 3), D3DXVECTOR3(4, 5, 6), D3DXVECTOR3(7, 8, 9));
    // The fourth row and column are all zero, including the last element, so the result is not a
    // complete transform until the caller fills them in.
    EXPECT_EQ(m, D3DXMATRIX(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 0));
    D3DXVECTOR3 scale;
    m.m[0][3] = 100.0f; // the fourth element is not part of the scale
    // Each component is the length of a row: 1 + 4 + 9 = 14 for the first, 77 and 194 for the
    // others.
    EXPECT_EQ(*MatrixGetScale(&scale, m), D3DXVECTOR3(std::sqrt(14.0f), std::sqrt(77.0f), std::sqrt(194.0f)));
    MatrixScaling(&m, D3DXVECTOR3(2, 3, 4));
    EXPECT_EQ(m, D3DXMATRIX(2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1));
    D3DXMATRIX lerp;
    MatrixLerp(&lerp, Identity(), m, 0.25f);
    // Each element is blended on its own: 1 + (2 - 1) * 0.25 = 1.25 for the first.
    EXPECT_EQ(lerp, D3DXMATRIX(1.25f, 0, 0, 0, 0, 1.5f, 0, 0, 0, 0, 1.75f, 0, 0, 0, 0, 1));
    // Length 5 on purpose: the result must equal the turn about the unit z axis.
    const D3DXVECTOR3 axis(0, 0, 5);
    MatrixRotationAxis(&m, axis, 0.9f);
    ExpectNear(m, AxisRotation(2, 0.9f));
}

TEST(HwMatrix, InverseAndItsSingularFallback)
{
    D3DXMATRIX m, inv;
    MatrixRotationEuler(&m, kAngleSets[2], 3);
    // A translation makes the check cover the fourth row of the inverse too.
    m.m[3][0] = 5.0f;
    m.m[3][2] = -2.0f;
    MatrixInverse(&inv, m);
    ExpectNear(m * inv, Identity());
    // The second row is twice the first, so the determinant is 0 and no inverse exists.
    const D3DXMATRIX singular(1, 2, 3, 0, 2, 4, 6, 0, 1, 1, 1, 0, 0, 0, 0, 1);
    EXPECT_EQ(*MatrixInverse(&inv, singular), Identity());
}

TEST(HwMatrix, CameraAndProjectionMatrices)
{
    D3DXMATRIX m;
    MatrixLookAt(&m, D3DXVECTOR3(3, 0, 0), D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, 1, 0));
    // zAxis (1, 0, 0), xAxis = up x z = (0, 0, -1), yAxis (0, 1, 0).
    ExpectNear(m, D3DXMATRIX(0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, -3, 1));
    MatrixOrthoOffCenter(&m, -2, 2, -1, 1, 1, 5);
    // Right-handed with depth 0 to 1: the z scale and offset are both 1 / (1 - 5) = -0.25, so z =
    // -1 maps to 0 and z = -5 to 1.
    ExpectNear(m, D3DXMATRIX(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.25f, 0, 0, 0, -0.25f, 1));
    MatrixPerspectiveFov(&m, Hw::kHalfPi, 1.0f, 1.0f, 3.0f);
    // The z terms are 3 / (1 - 3) = -1.5. At z = -3 this gives 4.5 - 1.5 = 3, and dividing by w =
    // 3 puts the far plane at depth 1.
    ExpectNear(m, D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.5f, -1, 0, 0, -1.5f, 0));
}

// Zero half angles skip the library's sine and cosine: the quaternion keeps the bits of the plain formula.
TEST(HwMatrix, QuaternionFromEulerMatchesThePlainFormulaBitForBit)
{
    // One row per order, holding the signs of the second product in x, y, z and w.
    static constexpr float kSigns[6][4] = {
        {+1, -1, +1, -1}, {-1, -1, +1, +1}, {+1, -1, -1, +1}, {+1, +1, -1, -1}, {-1, +1, +1, -1}, {-1, +1, -1, +1},
    };
    auto plain = [](const D3DXVECTOR3& a, int order) {
        const float cx = std::cos(a.x * 0.5f), sx = std::sin(a.x * 0.5f);
        const float cy = std::cos(a.y * 0.5f), sy = std::sin(a.y * 0.5f);
        const float cz = std::cos(a.z * 0.5f), sz = std::sin(a.z * 0.5f);
        const float* k = kSigns[order];
        // The grouping of the products is part of the expected result: float multiplication rounds
        // at each step, so reordering the factors could change the last bit.
        return D3DXQUATERNION(sx * cy * cz + k[0] * (cx * sy * sz), cx * sy * cz + k[1] * (sx * cy * sz),
                              cx * cy * sz + k[2] * (sx * sy * cz), cx * cy * cz + k[3] * (sx * sy * sz));
    };
    const float denormal = std::numeric_limits<float>::denorm_min();
    // Includes both zeros and the smallest denormals, whose half rounds to a zero of the same
    // sign.
    const float values[] = {0.0f, -0.0f, denormal, -denormal, 1e-30f, 0.5f, -1.25f, 3.14159265f, -6.0f, 100.0f};
    int checked = 0;
    for (float x : values)
        for (float y : values)
            for (float z : values)
                for (int order = 0; order < 6; ++order) {
                    const D3DXVECTOR3 a(x, y, z);
                    D3DXQUATERNION q;
                    QuaternionFromEuler(&q, a, order);
                    const D3DXQUATERNION p = plain(a, order);
                    ASSERT_EQ(std::memcmp(&q, &p, sizeof q), 0) << x << " " << y << " " << z << " order " << order;
                    ++checked;
                }
    // Ten values for each of three angles times six orders is 6000, which shows that no
    // combination was left out.
    EXPECT_EQ(checked, 6000);
}
