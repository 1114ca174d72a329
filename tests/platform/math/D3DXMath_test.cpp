/*
 * Checks matrix, vector, quaternion, projection and half-float functions against values worked by
 * hand, against identities such as a matrix times its inverse, and against plain formulas written
 * out here. Vectors are rows multiplied from the left, so translation sits in the last row and the
 * left factor of a product acts first. Rounded results are compared with a tolerance, while the
 * vectorised or shortened paths must give the plain formula's bits. The random cases come from
 * generators with fixed seeds, so a failing index can be found again.
 */
#include "platform/math/D3DXMath.h"
#include "platform/math/D3DXMathInline.h"
#include "platform/math/MathExpect.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

// The library call returns the pointer it was given, so the matrix is copied out before the local
// goes.
D3DXMATRIX Identity()
{
    D3DXMATRIX m;
    return *D3DXMatrixIdentity(&m);
}

// A general invertible matrix with every element different.
const D3DXMATRIX kGeneral(2, 1, 0, 0, 1, 3, 1, 0, 0, 1, 4, 0, 5, -2, 3, 1);

} // namespace

TEST(D3DXMath, RowVectorsPutTranslationInRowThree)
{
    D3DXMATRIX t;
    D3DXMatrixTranslation(&t, 1, 2, 3);
    // The names count rows and columns from one, the two index forms from zero: _41 is m[3][0],
    // and (3, 2) is _43.
    EXPECT_EQ(t._41, 1.0f);
    EXPECT_EQ(t.m[3][1], 2.0f);
    EXPECT_EQ(t(3, 2), 3.0f);
    const D3DXVECTOR3 p(10, 20, 30);
    D3DXVECTOR3 q;
    // A coordinate is taken with w = 1 and picks up the translation, 10 + 1 = 11. A normal below
    // is taken with w = 0 and stays as it was.
    D3DXVec3TransformCoord(&q, &p, &t);
    EXPECT_EQ(q, D3DXVECTOR3(11, 22, 33));
    D3DXVec3TransformNormal(&q, &p, &t);
    EXPECT_EQ(q, p);
    D3DXVECTOR4 r;
    D3DXVec3Transform(&r, &p, &t);
    EXPECT_EQ(r, D3DXVECTOR4(11, 22, 33, 1));
}

TEST(D3DXMath, MultiplyAppliesTheLeftMatrixFirst)
{
    D3DXMATRIX s, t, st, ts;
    D3DXMatrixScaling(&s, 2, 2, 2);
    D3DXMatrixTranslation(&t, 1, 0, 0);
    D3DXMatrixMultiply(&st, &s, &t);
    D3DXMatrixMultiply(&ts, &t, &s);
    const D3DXVECTOR3 p(1, 0, 0);
    D3DXVECTOR3 q;
    // Scaling first gives 1 x 2 + 1 = 3; the other order gives (1 + 1) x 2 = 4.
    D3DXVec3TransformCoord(&q, &p, &st);
    EXPECT_EQ(q, D3DXVECTOR3(3, 0, 0));
    D3DXVec3TransformCoord(&q, &p, &ts);
    EXPECT_EQ(q, D3DXVECTOR3(4, 0, 0));
    // In place.
    D3DXMatrixMultiply(&s, &s, &t);
    EXPECT_EQ(s, st);
    EXPECT_EQ(st, D3DXMATRIX(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1));
}

TEST(D3DXMath, AxisRotationsFollowTheLibraryLayout)
{
    // With row vectors the positive sine stands above the diagonal for x and z, but below it for
    // y. So +z picks row 2 of the y turn, (s, 0, c), which at a quarter turn is (1, 0, 0).
    const float a = 0.3f, c = std::cos(a), s = std::sin(a);
    D3DXMATRIX m;
    ExpectNear(*D3DXMatrixRotationX(&m, a), D3DXMATRIX(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1));
    ExpectNear(*D3DXMatrixRotationY(&m, a), D3DXMATRIX(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1));
    ExpectNear(*D3DXMatrixRotationZ(&m, a), D3DXMATRIX(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    // A quarter turn about y carries +z onto +x.
    D3DXMatrixRotationY(&m, kPi / 2);
    const D3DXVECTOR3 z(0, 0, 1);
    D3DXVECTOR3 r;
    ExpectNear(*D3DXVec3TransformNormal(&r, &z, &m), D3DXVECTOR3(1, 0, 0));
}

TEST(D3DXMath, AxisAndQuaternionRotationsAgreeWithAxisRotations)
{
    const float a = 0.7f;
    // The lengths are 2, 3 and 0.5 on purpose: both functions have to normalise the axis, or the
    // quaternion's length would not be 1.
    const D3DXVECTOR3 axes[3] = {{2, 0, 0}, {0, 3, 0}, {0, 0, 0.5f}};
    D3DXMATRIX (*const single[3])(float) = {
        [](float t) { D3DXMATRIX m; return *D3DXMatrixRotationX(&m, t); },
        [](float t) { D3DXMATRIX m; return *D3DXMatrixRotationY(&m, t); },
        [](float t) { D3DXMATRIX m; return *D3DXMatrixRotationZ(&m, t); },
    };
    for (int i = 0; i < 3; ++i) {
        D3DXMATRIX byAxis, byQuat;
        D3DXQUATERNION q;
        D3DXMatrixRotationAxis(&byAxis, &axes[i], a);
        D3DXQuaternionRotationAxis(&q, &axes[i], a);
        EXPECT_NEAR(D3DXQuaternionLength(&q), 1.0f, 1e-6f);
        D3DXMatrixRotationQuaternion(&byQuat, &q);
        ExpectNear(byAxis, single[i](a));
        ExpectNear(byQuat, single[i](a));
    }
}

TEST(D3DXMath, YawPitchRollIsRollThenPitchThenYaw)
{
    D3DXMATRIX ypr, r, p, y, expected;
    // The arguments come as yaw, pitch, roll, the reverse of the order in which the turns are
    // applied in the product below.
    D3DXMatrixRotationYawPitchRoll(&ypr, 0.4f, -0.2f, 1.1f);
    D3DXMatrixRotationZ(&r, 1.1f);
    D3DXMatrixRotationX(&p, -0.2f);
    D3DXMatrixRotationY(&y, 0.4f);
    expected = r * p * y;
    ExpectNear(ypr, expected);
}

TEST(D3DXMath, InverseUndoesTheMatrixAndReportsTheDeterminant)
{
    D3DXMATRIX inv;
    float det = 0;
    ASSERT_NE(D3DXMatrixInverse(&inv, &det, &kGeneral), nullptr);
    // det of the upper 3x3 [[2,1,0],[1,3,1],[0,1,4]] = 2*11 - 1*4 = 18.
    EXPECT_FLOAT_EQ(det, 18.0f);
    EXPECT_FLOAT_EQ(D3DXMatrixDeterminant(&kGeneral), 18.0f);
    ExpectNear(inv * kGeneral, Identity());
    ExpectNear(kGeneral * inv, Identity());
    // In place.
    D3DXMATRIX m = kGeneral;
    // The determinant pointer may be null, and the output may be the input. The result must equal
    // the earlier one exactly, not just nearly.
    D3DXMatrixInverse(&m, nullptr, &m);
    EXPECT_EQ(m, inv);
}

TEST(D3DXMath, InverseOfASingularMatrixIsNullAndLeavesTheOutput)
{
    // The second row is twice the first, and with small whole numbers the determinant comes out as
    // exactly 0. It is still reported, replacing the 5, while the output matrix keeps its old
    // contents.
    const D3DXMATRIX singular(1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 0, 0, 0, 0, 1);
    D3DXMATRIX out = kGeneral;
    float det = 5;
    EXPECT_EQ(D3DXMatrixInverse(&out, &det, &singular), nullptr);
    EXPECT_EQ(det, 0.0f);
    EXPECT_EQ(out, kGeneral);
}

TEST(D3DXMath, TransposeSwapsRowsAndColumns)
{
    D3DXMATRIX t;
    D3DXMatrixTranspose(&t, &kGeneral);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(t.m[i][j], kGeneral.m[j][i]);
}

TEST(D3DXMath, VectorBasics)
{
    const D3DXVECTOR3 a(1, 2, 3), b(4, -5, 6);
    D3DXVECTOR3 r;
    EXPECT_EQ(D3DXVec3Dot(&a, &b), 12.0f);
    // x = 2 x 6 - 3 x (-5) = 27, y = 3 x 4 - 1 x 6 = 6, z = 1 x (-5) - 2 x 4 = -13.
    EXPECT_EQ(*D3DXVec3Cross(&r, &a, &b), D3DXVECTOR3(27, 6, -13));
    EXPECT_FLOAT_EQ(D3DXVec3Length(&a), std::sqrt(14.0f));
    EXPECT_EQ(*D3DXVec3Lerp(&r, &a, &b, 0.5f), D3DXVECTOR3(2.5f, -1.5f, 4.5f));
    const D3DXVECTOR3 v(3, 0, 4);
    ExpectNear(*D3DXVec3Normalize(&r, &v), D3DXVECTOR3(0.6f, 0, 0.8f));
    const D3DXVECTOR3 zero(0, 0, 0);
    // A zero vector has no direction; it comes back as zero rather than as the NaNs of 0 / 0.
    EXPECT_EQ(*D3DXVec3Normalize(&r, &zero), zero);
    // Cross in place.
    r = a;
    // Storing x before y is worked out would spoil y: with 27 in place of 1 it would be 3 x 4 - 27
    // x 6 = -150.
    D3DXVec3Cross(&r, &r, &b);
    EXPECT_EQ(r, D3DXVECTOR3(27, 6, -13));
}

TEST(D3DXMath, Vec4TransformUsesAllFourComponents)
{
    const D3DXVECTOR4 v(1, 1, 1, 2);
    D3DXVECTOR4 r;
    // The result is not divided by w, which stays 2.
    D3DXVec4Transform(&r, &v, &kGeneral);
    // Row sums of columns plus 2 x row 3.
    EXPECT_EQ(r, D3DXVECTOR4(3 + 10, 5 - 4, 5 + 6, 2));
}

// Bit for bit what the four-component transform and its divide give, for
// affine and projective matrices and for points with infinities and NaNs
// (w is exactly 1 for the affine ones, and the divide is left out).
TEST(D3DXMath, TransformCoordMatchesTheFourComponentTransformToTheBit)
{
    D3DXMATRIX projective;
    D3DXMatrixPerspectiveFovRH(&projective, 1.0f, 1.5f, 0.1f, 100.0f);
    D3DXMATRIX turned;
    D3DXMatrixRotationYawPitchRoll(&turned, 0.7f, -0.3f, 1.9f);
    turned._41 = 3.25f;
    turned._42 = -1e-3f;
    turned._43 = 7e5f;
    // The first three have (0, 0, 0, 1) as their last column, so w is 1 for finite points. The
    // other two make w depend on the point; the origin gets w = 0 from the projective one, and the
    // divide then gives NaN and infinity.
    const D3DXMATRIX matrices[] = {Identity(), kGeneral, turned, projective,
                                   D3DXMATRIX(1, 0, 0, 0.5f, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5f)};
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The infinite points matter even for the affine matrices. Infinity times the 0 in the last
    // column is NaN, so w is NaN and so is every divided component; a shortcut that looked at the
    // matrix alone would return infinity for x under the identity.
    const D3DXVECTOR3 points[] = {{0, 0, 0},      {-0.0f, 0, -0.0f}, {1, 2, 3},      {-7.5f, 1e-30f, 4e6f},
                                  {0.1f, -0.2f, 0.3f}, {inf, 0, 1},   {0, -inf, 0},  {nan, 1, 2}};
    // Any NaN counts as one value: its sign and payload follow the order
    // the compiler gives each sum's operands.
    auto bits = [](const D3DXVECTOR3& v) {
        // Compared as integers because float equality takes -0 for 0 and holds no NaN equal to
        // itself.
        std::array<std::uint32_t, 3> b{};
        const float c[3] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; ++i) {
            std::memcpy(&b[static_cast<std::size_t>(i)], &c[i], sizeof(float));
            if (std::isnan(c[i]))
                b[static_cast<std::size_t>(i)] = 0x7fc00000u;
        }
        return b;
    };
    for (const D3DXMATRIX& m : matrices) {
        for (const D3DXVECTOR3& p : points) {
            D3DXVECTOR4 r;
            D3DXVec3Transform(&r, &p, &m);
            const D3DXVECTOR3 divided(r.x / r.w, r.y / r.w, r.z / r.w);
            D3DXVECTOR3 out;
            D3DXVec3TransformCoord(&out, &p, &m);
            EXPECT_EQ(bits(Vec3TransformCoordInline(p, m)), bits(divided)) << p.x << " " << p.y << " " << p.z;
            EXPECT_EQ(bits(out), bits(divided));
        }
    }
}

namespace {

// The product as the element formula gives it, one element at a time: the
// form every vectorised product must match.
D3DXMATRIX ReferenceMultiply(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    // The four products are added from left to right, and every other form has to keep that order,
    // since float addition is not associative. For the terms 1e8, 1, -1e8, 0 it gives 0, because
    // the 1 is lost in 1e8; adding first with third and second with fourth would give 1.
    D3DXMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

// The bits of each element; any NaN as one value (its sign and payload
// follow the order the compiler gives each product's operands).
std::array<std::uint32_t, 16> MatrixBits(const D3DXMATRIX& m)
{
    std::array<std::uint32_t, 16> b{};
    for (int i = 0; i < 16; ++i) {
        // Row by row: element 7 is m[1][3].
        const float x = m.m[i / 4][i % 4];
        std::memcpy(&b[static_cast<std::size_t>(i)], &x, sizeof x);
        if (std::isnan(x))
            b[static_cast<std::size_t>(i)] = 0x7fc00000u;
    }
    return b;
}

// Elements of every kind: plain, tiny, huge, subnormal, signed zeros, and
// now and then an infinity or a NaN.
D3DXMATRIX RandomMatrix(std::mt19937& random)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float specials[] = {0.0f, -0.0f, 1.0f, -1.0f, 1e-40f, -3e-39f, 3e38f, -2e38f, inf, -inf,
                              std::numeric_limits<float>::quiet_NaN()};
    std::uniform_real_distribution<float> plain(-4.0f, 4.0f);
    // The bound 10 is the last index of the eleven specials and has to follow that table's length.
    std::uniform_int_distribution<int> kind(0, 39), special(0, 10), exponent(-30, 30);
    D3DXMATRIX m;
    for (int i = 0; i < 16; ++i) {
        // One draw in 40 takes a special value, three in 40 scale a plain one by up to 2^30 either
        // way, and the rest stay plain. Specials have to be rare: one NaN in the left matrix turns
        // a whole row of the product into NaN and hides the arithmetic there.
        const int k = kind(random);
        float x = plain(random);
        if (k == 0)
            x = specials[special(random)];
        else if (k < 4)
            x = std::ldexp(x, exponent(random));
        m.m[i / 4][i % 4] = x;
    }
    return m;
}

} // namespace

TEST(D3DXMath, EveryFormOfTheProductGivesTheElementFormulasBits)
{
    std::mt19937 random(91);
    for (int n = 0; n < 20000; ++n) {
        const D3DXMATRIX a = RandomMatrix(random), b = RandomMatrix(random);
        // Taken from a and b before the in-place products, which work on copies.
        const std::array<std::uint32_t, 16> want = MatrixBits(ReferenceMultiply(a, b));
        D3DXMATRIX out;
        ASSERT_EQ(MatrixBits(*D3DXMatrixMultiply(&out, &a, &b)), want) << n;
        ASSERT_EQ(MatrixBits(MatrixMultiplyInline(a, b)), want) << n;
        ASSERT_EQ(MatrixBits(MatrixMultiplyWide(a, b)), want) << n;
        // In place on either side.
        D3DXMATRIX left = a, right = b;
        D3DXMatrixMultiply(&left, &left, &b);
        // The harder side: each row of the product needs all of the right matrix, so storing row 0
        // over it too early would spoil rows 1 to 3. On the left, row i of the product needs only
        // row i.
        D3DXMatrixMultiply(&right, &a, &right);
        ASSERT_EQ(MatrixBits(left), want) << n;
        ASSERT_EQ(MatrixBits(right), want) << n;
    }
    D3DXMATRIX square = kGeneral;
    // Here the output is both inputs at once.
    D3DXMatrixMultiply(&square, &square, &square);
    EXPECT_EQ(MatrixBits(square), MatrixBits(ReferenceMultiply(kGeneral, kGeneral)));
}

TEST(D3DXMath, LookAtRHLooksDownMinusZ)
{
    const D3DXVECTOR3 eye(0, 0, 10), at(0, 0, 0), up(0, 1, 0);
    D3DXMATRIX v;
    // The right-handed view's z axis points from the target back to the eye, here +z, so the axes
    // stay as they are and the eye's 10 becomes -10. The left-handed one points at the target,
    // which turns both x and z round.
    D3DXMatrixLookAtRH(&v, &eye, &at, &up);
    ExpectNear(v, D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1));
    D3DXMatrixLookAtLH(&v, &eye, &at, &up);
    ExpectNear(v, D3DXMATRIX(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 10, 1));
    // The target lands in front of the camera: negative z for RH.
    D3DXMatrixLookAtRH(&v, &eye, &at, &up);
    D3DXVECTOR3 p;
    D3DXVec3TransformCoord(&p, &at, &v);
    ExpectNear(p, D3DXVECTOR3(0, 0, -10));
}

TEST(D3DXMath, ProjectionMatrices)
{
    D3DXMATRIX m;
    // fov pi/2: yScale 1.
    D3DXMatrixPerspectiveFovRH(&m, kPi / 2, 2.0f, 1.0f, 101.0f);
    ExpectNear(m, D3DXMATRIX(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.01f, -1, 0, 0, -1.01f, 0));
    D3DXMatrixPerspectiveFovLH(&m, kPi / 2, 2.0f, 1.0f, 101.0f);
    ExpectNear(m, D3DXMATRIX(0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.01f, 1, 0, 0, -1.01f, 0));
    // Bottom 720 and top 0 make y run downwards as on a screen: (0, 0) goes to (-1, 1) and (1280,
    // 720) to (1, -1).
    D3DXMatrixOrthoOffCenterRH(&m, 0, 1280, 720, 0, 0, 1);
    ExpectNear(m, D3DXMATRIX(2.0f / 1280, 0, 0, 0, 0, -2.0f / 720, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1));
    D3DXMatrixOrthoOffCenterLH(&m, 0, 1280, 720, 0, 0, 1);
    ExpectNear(m, D3DXMATRIX(2.0f / 1280, 0, 0, 0, 0, -2.0f / 720, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1));
    // Near and far planes map to depths 0 and 1.
    D3DXMatrixPerspectiveFovRH(&m, 1.0f, 16.0f / 9.0f, 0.5f, 200.0f);
    D3DXVECTOR3 p;
    // Visible points have negative z in the right-handed view, so both planes are placed there.
    const D3DXVECTOR3 nearPoint(0, 0, -0.5f), farPoint(0, 0, -200.0f);
    EXPECT_NEAR(D3DXVec3TransformCoord(&p, &nearPoint, &m)->z, 0.0f, 1e-6f);
    EXPECT_NEAR(D3DXVec3TransformCoord(&p, &farPoint, &m)->z, 1.0f, 1e-6f);
}

TEST(D3DXMath, ProjectAndUnprojectThroughAViewport)
{
    const D3DVIEWPORT9 viewport{0, 0, 1280, 720, 0.0f, 1.0f};
    const D3DXVECTOR3 eye(0, 0, 10), at(0, 0, 0), up(0, 1, 0);
    D3DXMATRIX view, projection;
    D3DXMatrixLookAtRH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovRH(&projection, kPi / 2, 16.0f / 9.0f, 1.0f, 100.0f);
    D3DXVECTOR3 s;
    // The null world matrix counts as the identity. The target lies on the view axis and so lands
    // in the middle of the viewport.
    D3DXVec3Project(&s, &at, &viewport, &projection, &view, nullptr);
    EXPECT_NEAR(s.x, 640.0f, 1e-3f);
    EXPECT_NEAR(s.y, 360.0f, 1e-3f);
    // A point at the top edge of the view (y = distance x tan(fov/2)) reaches screen y 0.
    const D3DXVECTOR3 top(0, 10, 0);
    // At distance 10 with a y scale of 1, y = 10 gives 10 / 10 = 1 after the divide, the upper
    // edge.
    D3DXVec3Project(&s, &top, &viewport, &projection, &view, nullptr);
    EXPECT_NEAR(s.y, 0.0f, 1e-3f);
    const D3DXVECTOR3 p(1.5f, -2.0f, 3.0f);
    D3DXVECTOR3 back;
    // There and back through the same matrices; the wider tolerance allows for the rounding of
    // both trips.
    D3DXVec3Project(&s, &p, &viewport, &projection, &view, nullptr);
    ASSERT_NE(D3DXVec3Unproject(&back, &s, &viewport, &projection, &view, nullptr), nullptr);
    ExpectNear(back, p, 1e-3f);
    // A singular combined matrix cannot be unprojected.
    D3DXMATRIX zero{};
    EXPECT_EQ(D3DXVec3Unproject(&back, &s, &viewport, &zero, &view, nullptr), nullptr);
}

TEST(D3DXMath, QuaternionMultiplyComposesLikeMatrices)
{
    D3DXQUATERNION a, b, ab;
    const D3DXVECTOR3 axisA(1, 2, 3), axisB(-1, 0, 2);
    D3DXQuaternionRotationAxis(&a, &axisA, 0.8f);
    D3DXQuaternionRotationAxis(&b, &axisB, -1.3f);
    // The left quaternion turns first, the same order as ma * mb below. The axes are skew to each
    // other, so the swapped order would give a different rotation.
    D3DXQuaternionMultiply(&ab, &a, &b);
    D3DXMATRIX ma, mb, mab;
    D3DXMatrixRotationQuaternion(&ma, &a);
    D3DXMatrixRotationQuaternion(&mb, &b);
    D3DXMatrixRotationQuaternion(&mab, &ab);
    ExpectNear(mab, ma * mb);
    D3DXQUATERNION id;
    D3DXQuaternionIdentity(&id);
    D3DXQuaternionMultiply(&ab, &a, &id);
    ExpectNear(ab, a);
}

TEST(D3DXMath, QuaternionFromMatrixRoundTripsInEveryBranch)
{
    // Angles that make the trace positive and that make each diagonal element the largest.
    const struct {
        D3DXVECTOR3 axis;
        float angle;
    } cases[] = {{{1, 2, 3}, 0.5f}, {{1, 0.1f, 0.1f}, 3.0f}, {{0.1f, 1, 0.1f}, 3.0f}, {{0.1f, 0.1f, 1}, 3.0f},
                 {{0, 1, 0}, kPi}};
    // The trace is 1 + 2 cos(angle): about 2.76 at 0.5, but about -0.98 at 3.0, where the axis's
    // main component decides the largest diagonal element. At a half turn w is almost 0, so a
    // method that divided by it would lose all precision.
    for (const auto& c : cases) {
        D3DXQUATERNION q, back;
        D3DXMATRIX m;
        D3DXQuaternionRotationAxis(&q, &c.axis, c.angle);
        D3DXMatrixRotationQuaternion(&m, &q);
        D3DXQuaternionRotationMatrix(&back, &m);
        // q and -q are the same rotation.
        if (D3DXQuaternionDot(&q, &back) < 0)
            back = D3DXQUATERNION(-back.x, -back.y, -back.z, -back.w);
        ExpectNear(back, q);
    }
}

TEST(D3DXMath, QuaternionNormalize)
{
    const D3DXQUATERNION q(0, 3, 0, 4), zero(0, 0, 0, 0);
    D3DXQUATERNION r;
    ExpectNear(*D3DXQuaternionNormalize(&r, &q), D3DXQUATERNION(0, 0.6f, 0, 0.8f));
    // Zero length again gives zero back instead of a division by zero.
    EXPECT_EQ(*D3DXQuaternionNormalize(&r, &zero), zero);
}

TEST(D3DXMath, SlerpTakesTheShortArcAndKeepsUnitLength)
{
    const D3DXVECTOR3 y(0, 1, 0);
    D3DXQUATERNION a, b, r;
    D3DXQuaternionRotationAxis(&a, &y, 0.0f);
    D3DXQuaternionRotationAxis(&b, &y, 2.0f);
    // A quarter of the way from 0 to 2 radians about one axis is 0.5 radians.
    D3DXQuaternionSlerp(&r, &a, &b, 0.25f);
    D3DXQUATERNION expected;
    ExpectNear(r, *D3DXQuaternionRotationAxis(&expected, &y, 0.5f));
    // The negated end is the same rotation: the result is unchanged up to sign.
    const D3DXQUATERNION nb(-b.x, -b.y, -b.z, -b.w);
    // The dot product with the negated end is -cos(1), about -0.54; its sign shows that the end
    // has to be flipped to stay on the short arc.
    D3DXQuaternionSlerp(&r, &a, &nb, 0.25f);
    ExpectNear(r, expected);
    // Exact at weight 0, where the first quaternion's factor is sin(x) / sin(x) = 1 and the
    // other's is 0.
    EXPECT_EQ(*D3DXQuaternionSlerp(&r, &a, &b, 0.0f), a);
    ExpectNear(*D3DXQuaternionSlerp(&r, &a, &b, 1.0f), b);
    // Nearly equal quaternions interpolate linearly without dividing by a tiny sine.
    D3DXQuaternionRotationAxis(&b, &y, 1e-4f);
    D3DXQuaternionSlerp(&r, &a, &b, 0.5f);
    EXPECT_TRUE(std::isfinite(r.w));
    ExpectNear(r, *D3DXQuaternionRotationAxis(&expected, &y, 0.5e-4f));
}

namespace {

std::uint16_t ToHalf(float f)
{
    D3DXFLOAT16 h;
    D3DXFloat32To16Array(&h, &f, 1);
    return h.value;
}

float FromHalf(std::uint16_t bits)
{
    const D3DXFLOAT16 h{bits};
    float f;
    D3DXFloat16To32Array(&f, &h, 1);
    return f;
}

// Copies the pattern instead of converting the number, which gives values that are awkward to
// write as literals, such as a signalling NaN or the smallest denormal.
float FromBits(std::uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

} // namespace

TEST(D3DXMath, HalfFloatConversionTable)
{
    const float inf = std::numeric_limits<float>::infinity();
    // A half has a sign bit, five exponent bits and ten fraction bits, and ties go to the even
    // pattern. Above 1 the step is 1/1024, so 1 + 3/2048 lies midway between 0x3C01 and 0x3C02 and
    // takes the latter.
    const struct {
        float in;
        std::uint16_t half;
    } cases[] = {
        {0.0f, 0x0000},
        {-0.0f, 0x8000},
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {0.5f, 0x3800},
        {65504.0f, 0x7BFF},              // largest finite half
        {65520.0f, 0x7C00},              // halfway above it rounds to infinity
        {65519.0f, 0x7BFF},
        {1e6f, 0x7C00},
        {inf, 0x7C00},
        {-inf, 0xFC00},
        {1.0f + 1.0f / 2048, 0x3C00},    // exactly halfway, even stays
        {1.0f + 3.0f / 2048, 0x3C02},    // exactly halfway, odd rounds up to even
        {1.0f + 1.5f / 2048, 0x3C01},    // above halfway
        {6.103515625e-05f, 0x0400},      // smallest normal 2^-14
        {5.9604644775e-08f, 0x0001},     // smallest denormal 2^-24
        {2.98023223877e-08f, 0x0000},    // 2^-25: halfway to the smallest denormal, rounds to even 0
        {4.5e-08f, 0x0001},              // above halfway
        {-3.0517578125e-05f, 0x8200},    // -2^-15, a denormal
        {6.097555e-05f, 0x03FF},         // largest denormal
        {FromBits(0x00000001u), 0x0000}, // float denormals vanish
    };
    for (const auto& c : cases) {
        // The patterns are compared, so 0x8000 and 0x0000 count as different although both are
        // zero.
        EXPECT_EQ(ToHalf(c.in), c.half) << c.in;
    }
    // NaN stays NaN, quiet, with its sign.
    const std::uint16_t nan = ToHalf(std::numeric_limits<float>::quiet_NaN());
    // All exponent bits set with a non-zero fraction is a NaN; with a zero fraction it would be an
    // infinity.
    EXPECT_EQ(nan & 0x7C00, 0x7C00);
    EXPECT_NE(nan & 0x03FF, 0);
    EXPECT_EQ(ToHalf(FromBits(0xFF800001u)) & 0xFE00, 0xFE00); // signalling NaN comes back quiet
}

TEST(D3DXMath, HalfToFloatIsExactAndRoundTrips)
{
    EXPECT_EQ(FromHalf(0x3C00), 1.0f);
    EXPECT_EQ(FromHalf(0x0001), 5.9604644775390625e-08f);
    EXPECT_EQ(FromHalf(0x03FF), 6.0975551605224609375e-05f);
    // A denormal counts steps of 2^-24: 0x200 is 512 steps, which is 2^-15, and the top bit makes
    // it negative.
    EXPECT_EQ(FromHalf(0x8200), -3.0517578125e-05f);
    EXPECT_EQ(FromHalf(0x7BFF), 65504.0f);
    EXPECT_EQ(FromHalf(0xFC00), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(FromHalf(0x7E00)));
    // Checked by its sign bit, because -0 equals 0.
    EXPECT_TRUE(std::signbit(FromHalf(0x8000)));
    // Every non-NaN half survives a trip through float.
    for (std::uint32_t bits = 0; bits < 0x10000; ++bits) {
        // NaNs are left out because a signalling one comes back quiet, with other bits.
        if ((bits & 0x7C00) == 0x7C00 && (bits & 0x03FF) != 0)
            continue;
        ASSERT_EQ(ToHalf(FromHalf(static_cast<std::uint16_t>(bits))), bits);
    }
}

// The fast paths of the inverse and the slerp against the plain formulas, bit for bit.
namespace {

// The inverse by 2x2 minors: s holds those of the two upper rows, c those of the two lower, and
// the determinant pairs each with its complement. For kGeneral s[0] = 5, s[1] = 2, c[5] = 4 and
// c[4] = 1, and the other terms vanish, so it is 5 x 4 - 2 x 1 = 18.
D3DXMATRIX* PlainInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* in)
{
    const auto& m = in->m;
    float s[6], c[6];
    s[0] = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    s[1] = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    s[2] = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    s[3] = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    s[4] = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    s[5] = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    c[5] = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    c[4] = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    c[3] = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    c[2] = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    c[1] = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    c[0] = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    const float det = s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    // Stored before the zero test, so a singular matrix still reports its 0 while the output is
    // left alone.
    if (determinant)
        *determinant = det;
    if (det == 0.0f)
        return nullptr;
    // One reciprocal multiplied into each element rounds differently from sixteen divisions, so it
    // is part of the result that has to match bit for bit.
    const float inv = 1.0f / det;
    // Filled apart from the output, which may be the input that is still being read.
    D3DXMATRIX r;
    r.m[0][0] = (m[1][1] * c[5] - m[1][2] * c[4] + m[1][3] * c[3]) * inv;
    r.m[0][1] = (-m[0][1] * c[5] + m[0][2] * c[4] - m[0][3] * c[3]) * inv;
    r.m[0][2] = (m[3][1] * s[5] - m[3][2] * s[4] + m[3][3] * s[3]) * inv;
    r.m[0][3] = (-m[2][1] * s[5] + m[2][2] * s[4] - m[2][3] * s[3]) * inv;
    r.m[1][0] = (-m[1][0] * c[5] + m[1][2] * c[2] - m[1][3] * c[1]) * inv;
    r.m[1][1] = (m[0][0] * c[5] - m[0][2] * c[2] + m[0][3] * c[1]) * inv;
    r.m[1][2] = (-m[3][0] * s[5] + m[3][2] * s[2] - m[3][3] * s[1]) * inv;
    r.m[1][3] = (m[2][0] * s[5] - m[2][2] * s[2] + m[2][3] * s[1]) * inv;
    r.m[2][0] = (m[1][0] * c[4] - m[1][1] * c[2] + m[1][3] * c[0]) * inv;
    r.m[2][1] = (-m[0][0] * c[4] + m[0][1] * c[2] - m[0][3] * c[0]) * inv;
    r.m[2][2] = (m[3][0] * s[4] - m[3][1] * s[2] + m[3][3] * s[0]) * inv;
    r.m[2][3] = (-m[2][0] * s[4] + m[2][1] * s[2] - m[2][3] * s[0]) * inv;
    r.m[3][0] = (-m[1][0] * c[3] + m[1][1] * c[1] - m[1][2] * c[0]) * inv;
    r.m[3][1] = (m[0][0] * c[3] - m[0][1] * c[1] + m[0][2] * c[0]) * inv;
    r.m[3][2] = (-m[3][0] * s[3] + m[3][1] * s[1] - m[3][2] * s[0]) * inv;
    r.m[3][3] = (m[2][0] * s[3] - m[2][1] * s[1] + m[2][2] * s[0]) * inv;
    *out = r;
    return out;
}

// The sines taken whenever the quaternions are apart, whatever t.
D3DXQUATERNION PlainSlerp(const D3DXQUATERNION& a, const D3DXQUATERNION& b, float t)
{
    float dot = D3DXQuaternionDot(&a, &b);
    float sign = 1.0f;
    // Opposite signs mean the long way round. Only the sign is remembered here; it goes into b's
    // weight at the end, after the sines.
    if (dot < 0.0f) {
        sign = -1.0f;
        dot = -dot;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Below this gap the weights stay 1 - t and t. A dot product of 0.9995 is blended linearly;
    // 0.99 goes through the sines.
    if (1.0f - dot > 0.001f) {
        const float theta = std::acos(dot > 1.0f ? 1.0f : dot);
        const float s = std::sin(theta);
        wa = std::sin(theta * wa) / s;
        wb = std::sin(theta * wb) / s;
    }
    wb *= sign;
    return D3DXQUATERNION(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w);
}

// Stricter than ==: -0 differs from 0, and a NaN matches only the same NaN pattern. The types
// passed here hold nothing but floats, so no padding bytes are compared.
template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

TEST(D3DXMath, InverseMatchesThePlainFormulaBitForBit)
{
    std::vector<D3DXMATRIX> cases = {
        kGeneral,
        Identity(),
        // Signed zeros everywhere a rotation leaves them.
        D3DXMATRIX(-0.0f, 1, -0.0f, 0, -1, -0.0f, 0, -0.0f, 0, -0.0f, 1, 0, -0.0f, 0, -0.0f, 1),
        D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -0.0f),   // singular: zero corner
        D3DXMATRIX(1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 0, 0, 0, 0, 1),       // singular: equal rows
        D3DXMATRIX(1e-20f, 0, 0, 0, 0, 1e-20f, 0, 0, 0, 0, 1e-20f, 0, 0, 0, 0, 1e-20f), // det underflows
        D3DXMATRIX(3e12f, 1, 0, 0, 1, 3e12f, 1, 0, 0, 1, 3e12f, 0, 1, 1, 1, 1), // det overflows
        D3DXMATRIX(1, 1, 0, 0, 1, 1 + 1e-7f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1),     // nearly singular
    };
    std::mt19937 rng(229);
    std::uniform_real_distribution<float> any(-4.0f, 4.0f);
    std::uniform_real_distribution<float> angle(-kPi, kPi);
    // Each round adds two cases after the eight above, so index 8 + 2i is the random matrix of
    // round i and 9 + 2i its turn.
    for (int i = 0; i < 2000; ++i) {
        D3DXMATRIX m;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                m.m[r][c] = any(rng);
        cases.push_back(m);
        // A turn with the translation row cleared, as attached parts pass.
        D3DXMatrixRotationYawPitchRoll(&m, angle(rng), angle(rng), angle(rng));
        // Even rounds clear the row with 0, odd ones with -0, since a shortcut for a zero
        // translation could get the sign of a zero result wrong.
        m.m[3][0] = m.m[3][1] = m.m[3][2] = (i & 1) != 0 ? -0.0f : 0.0f;
        cases.push_back(m);
    }
    int singular = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Both outputs start from the same known matrix and both determinants from 7, so the
        // comparison below also shows that a singular input leaves the two outputs alike.
        D3DXMATRIX fast = kGeneral, plain = kGeneral;
        float fastDet = 7, plainDet = 7;
        const bool fastOk = D3DXMatrixInverse(&fast, &fastDet, &cases[i]) != nullptr;
        const bool plainOk = PlainInverse(&plain, &plainDet, &cases[i]) != nullptr;
        ASSERT_EQ(fastOk, plainOk);
        singular += fastOk ? 0 : 1;
        EXPECT_TRUE(SameBits(fastDet, plainDet));
        EXPECT_TRUE(SameBits(fast, plain));
    }
    // The three are the zero corner, the proportional rows and the tiny diagonal, whose product
    // 1e-80 is too small for a float and becomes 0. The fixed count also catches both functions
    // refusing a matrix that has an inverse.
    EXPECT_EQ(singular, 3);
}

TEST(D3DXMath, SlerpMatchesThePlainFormulaBitForBit)
{
    // Holds the identity and its negation, signed zeros, and a zero quaternion, which has a dot
    // product of 0 with everything and so takes the sine path.
    std::vector<D3DXQUATERNION> quats = {
        D3DXQUATERNION(0, 0, 0, 1),
        D3DXQUATERNION(-0.0f, 0.0f, -0.0f, 1),
        D3DXQUATERNION(-0.0f, -0.0f, -0.0f, -1),
        D3DXQUATERNION(0.0f, 0.7071068f, -0.0f, 0.7071068f),
        D3DXQUATERNION(1, 0, 0, 0),
        D3DXQUATERNION(0, 0, 0, 0),
    };
    std::mt19937 rng(221);
    std::uniform_real_distribution<float> angle(-kPi, kPi);
    for (int i = 0; i < 60; ++i) {
        D3DXMATRIX turn;
        D3DXMatrixRotationYawPitchRoll(&turn, angle(rng), angle(rng), angle(rng));
        D3DXQUATERNION q;
        D3DXQuaternionRotationMatrix(&q, &turn);
        quats.push_back(q);
        if (i % 3 == 0) {
            // One nearly the same, in the linear band.
            D3DXQUATERNION near(q.x + 1e-4f, q.y, q.z, q.w);
            quats.push_back(near);
        }
        if (i % 4 == 0) {
            // The unchanged quaternion is already in the list; this adds a copy with a negative
            // zero in x, which is in general no longer of unit length.
            q.x = -0.0f;
            quats.push_back(q);
        }
    }
    // Both ends exactly, values right beside them that a shortcut for 0 or 1 must not catch, and
    // weights outside 0 to 1, which extrapolate.
    const float weights[] = {0.0f, -0.0f, 1.0f, 0.5f, 0.25f, 1e-30f, 0.999999f, 1.0000001f, -0.5f, 2.0f};
    // Every ordered pair is tried, each quaternion with itself too. The rounds above add 60 + 20 +
    // 15 to the first six, so 101 x 101 pairs with ten weights make 102010 comparisons.
    for (size_t i = 0; i < quats.size(); ++i)
        for (size_t j = 0; j < quats.size(); ++j)
            for (float t : weights) {
                D3DXQUATERNION fast;
                D3DXQuaternionSlerp(&fast, &quats[i], &quats[j], t);
                const D3DXQUATERNION plain = PlainSlerp(quats[i], quats[j], t);
                ASSERT_TRUE(SameBits(fast, plain)) << i << " " << j << " t " << t;
            }
}
