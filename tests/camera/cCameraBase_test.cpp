/*
 * Checks the curve and matrix helpers on their own, then a cCameraBase driven by hand. The camera
 * tests share a fixture that sets one oblique pose; from there a test changes the pose or a flag,
 * calls UpdateView or the step it is about, and reads the view, the projection, the sphere tests
 * or the pending pose back. The freeze flag and the CameraTrackSet mark live outside the camera,
 * so the tests that raise them also lower them.
 */
#include "camera/CameraManager.h"
#include "camera/CameraTrackSet.h"

#include "hw/app/GameFlags.h"
#include "hw/math/HwLookMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

// Distance over x, y and z; w is left out, so a point and a direction can be compared without
// their w adding to the result.
float Length(const D3DXVECTOR4& a, const D3DXVECTOR4& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

void ExpectNear(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct CurveCase {
    int curve;
    float strength;
    float t;
};

class EvalCurveTest : public ::testing::TestWithParam<CurveCase> {};

// The closed forms of the four curves below and above strength 10.
float Expected(const CurveCase& c)
{
    // Ease-in. Below strength 10 it mixes the straight line with 1 - cos: strength 5 at t = 0.3
    // gives 0.5 * 0.3 + 0.5 * 0.109 = 0.2045. From 10 up it is a pure power, with exponent 1 + 100
    // / 245 = 1.408 at strength 20.
    const auto in = [&](float t) {
        const float s = 1.0f - std::cos(t * kPi / 2);
        return c.strength < 10 ? (1 - 0.1f * c.strength) * t + 0.1f * c.strength * s
                               : std::pow(s, 1 + (c.strength - 10) * 10 / 245.0f);
    };
    // Ease-out, the same mix with a sine. Its exponent falls as the strength grows: at 20 it is 1
    // - 9.9 / 245 = 0.9596.
    const auto out = [&](float t) {
        const float s = std::sin(t * kPi / 2);
        return c.strength < 10 ? (1 - 0.1f * c.strength) * t + 0.1f * c.strength * s
                               : std::pow(s, 1 - (c.strength - 10) * 0.99f / 245.0f);
    };
    switch (c.curve) {
    case 1:
        return in(c.t);
    case 2:
        return out(c.t);
    // Two half-size curves joined at 0.5, ease-in first. For t = 0.8 at strength 5 the second half
    // gets 2 * 0.3 = 0.6, out(0.6) is 0.7045 and the result 0.852.
    case 3:
        return c.t < 0.5f ? 0.5f * in(2 * c.t) : c.t > 0.5f ? 0.5f + 0.5f * out(2 * (c.t - 0.5f)) : 0.5f;
    default:
        return c.t;
    }
}

TEST_P(EvalCurveTest, MatchesItsClosedForm)
{
    const CurveCase& c = GetParam();
    EXPECT_NEAR(EvalCurve(c.t, c.strength, c.curve), Expected(c), 1e-5f);
    // Whatever the curve and strength, a blend has to start at 0 and end at 1, or the view would
    // jump at either end.
    EXPECT_NEAR(EvalCurve(0.0f, c.strength, c.curve), 0.0f, 1e-6f);
    EXPECT_NEAR(EvalCurve(1.0f, c.strength, c.curve), 1.0f, 1e-5f);
}

// Strengths 5 and 20 lie on either side of the switch at 10. Curve 7 has no case of its own and is
// expected to be linear, like curve 0.
INSTANTIATE_TEST_SUITE_P(Curves, EvalCurveTest,
                         ::testing::Values(CurveCase{0, 5, 0.3f}, CurveCase{0, 20, 0.3f}, CurveCase{1, 5, 0.3f},
                                           CurveCase{1, 20, 0.3f}, CurveCase{2, 5, 0.3f}, CurveCase{2, 20, 0.3f},
                                           CurveCase{3, 5, 0.3f}, CurveCase{3, 20, 0.3f}, CurveCase{3, 20, 0.5f},
                                           CurveCase{3, 5, 0.8f}, CurveCase{7, 20, 0.3f}));

TEST(EvalCurve, TheDefaultsFollowSineToThePowerPoint9596)
{
    for (float t : {0.1f, 0.5f, 0.9f})
        EXPECT_NEAR(EvalCurve(t, 20.0f, 2), std::pow(std::sin(t * kPi / 2), 0.9596f), 1e-4f) << t;
}

TEST(BuildLookAtMatrix, LookingDownPlusZFromTheOriginIsTheIdentity)
{
    D3DXMATRIX m, identity;
    BuildLookAtMatrix(&m, D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, 1, 1), D3DXVECTOR4(0, 1, 0, 0));
    D3DXMatrixIdentity(&identity);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m.m[r][c], identity.m[r][c], 1e-6f) << r << c;
}

class CameraBaseTest : public ::testing::Test {
protected:
    // The pose looks down -z, slightly left and down, so a swapped axis or sign shows up.
    // UpdateView has to follow Set, since the matrices and the frustum are derived there.
    void SetUp() override
    {
        camera.Init();
        camera.View().Set(D3DXVECTOR4(2, 3, 10, 1), D3DXVECTOR4(1, 1, 0, 1), D3DXVECTOR4(0, 1, 0, 1));
        camera.UpdateView();
    }
    cCameraBase camera;
};

TEST_F(CameraBaseTest, TheViewTargetProjectsToTheScreenCentre)
{
    D3DXVECTOR3 out;
    // The view target lies on the view axis, so it lands in the middle of a 1280 x 720 screen,
    // with a depth strictly between the near and far planes.
    camera.ProjectToScreen(&out, D3DXVECTOR3(1, 1, 0));
    EXPECT_NEAR(out.x, 640.0f, 1e-2f);
    EXPECT_NEAR(out.y, 360.0f, 1e-2f);
    EXPECT_GT(out.z, 0.0f);
    EXPECT_LT(out.z, 1.0f);
}

TEST_F(CameraBaseTest, DefaultsAndTheFixedAspect)
{
    EXPECT_NEAR(camera.GetFovy(), 0.87266463f, 1e-7f);
    EXPECT_FLOAT_EQ(camera.GetNear(), 0.1f);
    EXPECT_FLOAT_EQ(camera.GetFar(), 6553.5f);
    EXPECT_EQ(camera.BlendCurve, 2);
    EXPECT_FLOAT_EQ(camera.BlendStrength, 20.0f);
    camera.SetAspect(1.0f);
    camera.SetFovy(kPi / 2);
    camera.UpdateView();
    // With a fovy of 90 degrees _22 is 1 / tan(45) = 1, and _11 is _22 divided by the aspect, so
    // both are 1 only if the aspect of 1 outlasts UpdateView.
    EXPECT_NEAR(camera.GetProjection()._11, 1.0f, 1e-6f);
    EXPECT_NEAR(camera.GetProjection()._22, 1.0f, 1e-6f);
    EXPECT_EQ(camera.fixedAspect, 1);
}

TEST_F(CameraBaseTest, MatricesAreConsistent)
{
    D3DXMATRIX product;
    D3DXMatrixMultiply(&product, &camera.GetViewProjection(), &camera.GetViewProjectionInverse());
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(product.m[r][c], r == c ? 1.0f : 0.0f, 1e-3f) << r << c;
    // A copy, not a reference: it is what the saved matrix is compared with after
    // SavePrevMatrices.
    const D3DXMATRIX view = camera.View().GetViewMatrix();
    camera.SavePrevMatrices();
    EXPECT_EQ(camera.View().spare, view);
    EXPECT_EQ(camera.GetPrevViewProjection(), camera.GetViewProjection());
}

TEST_F(CameraBaseTest, ADegeneratePoseKeepsTheLastGoodViewMatrix)
{
    const D3DXMATRIX good = camera.View().GetViewMatrix();
    const struct {
        D3DXVECTOR4 eye, target, up;
    } poses[] = {
        {{1, 1, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}},  // eye at the target
        {{1, 5, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}},  // up along the view
        {{1, 1, 3, 1}, {1, 1, 0, 1}, {0, 0, 0, 1}},  // no up
    };
    // None of these poses defines a view basis, so the matrix of the SetUp pose has to stay. That
    // is why (1, 1, 0), the target of that pose, still projects to finite numbers and still counts
    // as visible.
    for (const auto& p : poses) {
        camera.View().Set(p.eye, p.target, p.up);
        camera.UpdateView();
        EXPECT_EQ(camera.View().GetViewMatrix(), good);
        D3DXVECTOR3 out;
        camera.ProjectToScreen(&out, D3DXVECTOR3(1, 1, 0));
        EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y));
        EXPECT_EQ(camera.IsSphereVisible(D3DXVECTOR3(1, 1, 0), 0.5f), 1);
    }
}

TEST_F(CameraBaseTest, TheFrustumFollowsTheViewUnlessFrozen)
{
    EXPECT_EQ(camera.IsSphereVisible(D3DXVECTOR3(1, 1, 0), 0.5f), 1);
    EXPECT_EQ(camera.IsSphereVisible(D3DXVECTOR3(2, 3, 20), 0.5f), 0); // behind the eye
    // While this bit is set UpdateView leaves the culling volume alone: the camera now looks at
    // (2, 3, 20), yet the sphere there is still culled by the old volume. Clearing the bit takes
    // effect at the next UpdateView.
    GameFlags::SetBits(14, 0x8000000);
    camera.View().Set(D3DXVECTOR4(2, 3, 10, 1), D3DXVECTOR4(2, 3, 20, 1), D3DXVECTOR4(0, 1, 0, 1));
    camera.UpdateView();
    EXPECT_EQ(camera.IsSphereVisible(D3DXVECTOR3(2, 3, 20), 0.5f), 0);
    GameFlags::ClearBits(14, 0x8000000);
    camera.UpdateView();
    EXPECT_EQ(camera.IsSphereVisible(D3DXVECTOR3(2, 3, 20), 0.5f), 1);
}

TEST_F(CameraBaseTest, BothSphereTestsAgreeOnAFreshVolume)
{
    // The last sphere's centre is about 0.2 behind the eye and so about 0.3 behind the near plane
    // at 0.1; its radius of 0.5 still reaches through.
    const struct {
        D3DXVECTOR3 centre;
        float radius;
        int visible;
    } cases[] = {
        {{1, 1, 0}, 0.5f, 1},    // the target
        {{2, 3, 20}, 0.5f, 0},   // behind the eye
        {{60, 1, 0}, 0.5f, 0},   // far off to the side
        {{2, 3, 10.2f}, 0.5f, 1}, // touching the near bound
    };
    for (const auto& c : cases) {
        EXPECT_EQ(camera.IsSphereVisible(c.centre, c.radius), c.visible) << c.centre.x;
        EXPECT_EQ(camera.IsSphereVisibleAlt(c.centre, c.radius), c.visible) << c.centre.x;
    }
}

TEST_F(CameraBaseTest, AWorldMoveCarriesTheViewUnlessACutVolumeDrivesIt)
{
    D3DXMATRIX shift;
    D3DXMatrixTranslation(&shift, 0, 0, 5);
    const D3DXVECTOR4 eye = camera.View().GetEye();
    // The mark makes MoveViewByMatrix leave the view exactly as it is; Init takes the mark away,
    // and the same call then moves the eye by 5 along z.
    CameraTrackSet::MarkApplied();
    camera.MoveViewByMatrix(shift);
    ExpectNear(camera.View().GetEye(), eye, 0.0f);
    CameraTrackSet::Init();
    camera.MoveViewByMatrix(shift);
    ExpectNear(camera.View().GetEye(), eye + D3DXVECTOR4(0, 0, 5, 0), 1e-5f);
}

TEST_F(CameraBaseTest, AttachingWithBone240TakesTheObjectWithoutABone)
{
    const cCameraAttachTarget object;
    EXPECT_EQ(camera.AttachTo(240, &object), 1);
    EXPECT_EQ(camera.attachObject, &object);
    EXPECT_EQ(camera.attachBone, nullptr);
    EXPECT_EQ(camera.AttachTo(3, &object), 0); // no model, so no bone 3
    camera.ClearAttachment();
    EXPECT_EQ(camera.attachObject, nullptr);
}

TEST_F(CameraBaseTest, ARetiredAttachObjectIsDropped)
{
    // The object holds a pointer to this word, so the change to 1 below reaches the camera at its
    // next FollowAttachment without a new AttachTo.
    std::int32_t state = 0;
    cCameraAttachTarget object;
    object.state = &state;
    camera.AttachTo(240, &object);
    camera.FollowAttachment();
    EXPECT_EQ(camera.attachObject, &object);
    state = 1;
    camera.FollowAttachment();
    EXPECT_EQ(camera.attachObject, nullptr);
}

TEST_F(CameraBaseTest, PlaceEyeFromAnglesPutsTheEyeBehindTheTarget)
{
    // With all angles 0 the eye sits on the +z side of the target, 4 away at the same height.
    camera.PlaceEyeFromAngles(D3DXVECTOR4(0, 1, 0, 1), D3DXVECTOR4(0, 0, 0, 0), 4.0f, nullptr);
    ExpectNear(camera.NewEye, D3DXVECTOR4(0, 1, 4, 1), 1e-5f);
    ExpectNear(camera.NewUp, D3DXVECTOR4(0, 1, 0, 1), 0.0f);
    EXPECT_FLOAT_EQ(camera.BlendFrames, 0.0f);
    D3DXMATRIX lifted;
    D3DXMatrixTranslation(&lifted, 0, 2, 0);
    // The matrix's translation counts as well, because the up has w = 1: its y becomes 1 + 2 = 3.
    camera.SetUpFromObject(&lifted);
    ExpectNear(camera.NewUp, D3DXVECTOR4(0, 3, 0, 1), 0.0f);
}

TEST_F(CameraBaseTest, TheSwayTurnsTheTargetAboutTheEyeWithinItsAmplitude)
{
    const D3DXVECTOR4 eye = camera.View().GetEye(), target = camera.View().GetTarget();
    const float distance = Length(eye, target);
    camera.StartSway(10.0f, 0.2f);
    EXPECT_EQ(camera.IsSwayOn(), 1);
    for (int i = 0; i < 40; ++i) {
        // The pose is put back before each step, so the turn measured is that step's own and does
        // not add up over the 40 frames.
        camera.View().Set(eye, target, camera.View().GetUp());
        camera.UpdateSway();
        EXPECT_NEAR(Length(camera.View().GetEye(), camera.View().GetTarget()), distance, 1e-3f);
        EXPECT_LE(std::fabs(camera.sway.angles.x), 0.2f);
        EXPECT_LE(std::fabs(camera.sway.angles.y), 0.2f);
    }
    EXPECT_GT(Length(camera.View().GetTarget(), target), 0.0f);
    camera.StopSway();
    camera.View().Set(eye, target, camera.View().GetUp());
    camera.UpdateSway();
    ExpectNear(camera.View().GetTarget(), target, 0.0f);
    EXPECT_EQ(camera.sway.word, -1);
}

} // namespace
