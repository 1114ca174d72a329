/*
 * Exercises a camera that holds an eye, a target and an up vector together with the angles and
 * distance that describe the same pose. Set goes from points to angles, the Place calls go from
 * angles to points, and the remaining calls change one side and expect the other to follow. Tests
 * after the first start from a fixture pose with the eye at (0, 0, 10) looking at the origin, so
 * yaw and pitch are 0. Steps inside a test build on each other, so reordering them changes the
 * expected numbers.
 */
#include "hw/math/cCameraView.h"

#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "platform/math/MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// GoogleTest builds a new fixture object for each test, so no pose carries over from one test to
// the next.
class CameraViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        camera.Reset();
        camera.Set(D3DXVECTOR4(0, 0, 10, 0), D3DXVECTOR4(0, 0, 0, 0), D3DXVECTOR4(0, 1, 0, 0));
    }

    Hw::cCameraView camera;
};

} // namespace

TEST(CameraView, ResetAndLayout)
{
    Hw::cCameraView c;
    c.Reset();
    EXPECT_EQ(c.GetEye(), D3DXVECTOR4(0, 0, 0, 0));
    EXPECT_EQ(c.GetTarget(), D3DXVECTOR4(0, 0, 1, 0));
    EXPECT_EQ(c.GetUp(), D3DXVECTOR4(0, 1, 0, 0));
    EXPECT_EQ(c.GetAngles(), D3DXVECTOR4(0, 0, 0, 0));
    EXPECT_EQ(c.rotationOrder, 2);
    EXPECT_EQ(c.GetDistance(), 1.0f);
    // The view matrix has to be the first member: a pointer to the camera is then also a pointer
    // to its matrix. Adding a field or a virtual function ahead of it breaks this check.
    EXPECT_EQ(static_cast<const void*>(&c), static_cast<const void*>(&c.view));
}

TEST_F(CameraViewTest, SetDerivesAnglesAndDistance)
{
    EXPECT_EQ(camera.GetAngles(), D3DXVECTOR4(0, 0, 0, 0));
    EXPECT_EQ(camera.GetDistance(), 10.0f);
    // Looking along +x from the origin, raised 45 degrees, rolled by a tilted up.
    camera.Set(D3DXVECTOR4(0, 0, 0, 0), D3DXVECTOR4(4, 4, 0, 0), D3DXVECTOR4(0, 1, 0, 0));
    // The direction (4, 4, 0) rises 4 over a run of 4, so the pitch is atan(4 / 4) = pi/4. Its
    // horizontal part points along +x, which is yaw -pi/2, because yaw 0 looks along -z.
    EXPECT_FLOAT_EQ(camera.GetAngles().x, Hw::kPi / 4);
    EXPECT_FLOAT_EQ(camera.GetYaw(), -Hw::kHalfPi);
    // The up vector is not perpendicular to the view direction here, but both lie in the same
    // vertical plane, so the roll is 0.
    EXPECT_NEAR(camera.GetAngles().z, 0.0f, 1e-6f);
}

TEST_F(CameraViewTest, AnglesAndPointsAgreeBothWays)
{
    // The fourth component takes no part in the rotation. The 7 is there to show that
    // PlaceFromTarget carries it through unchanged.
    const D3DXVECTOR4 angles(0.3f, -1.1f, 0.2f, 7.0f);
    camera.PlaceFromTarget(D3DXVECTOR4(1, 2, 3, 0), angles, 6.0f);
    EXPECT_EQ(camera.GetAngles().w, 7.0f);
    EXPECT_NEAR(Hw::Distance(camera.GetEye(), camera.GetTarget()), 6.0f, 1e-5f);
    // Rebuilding the angles from the points gives the same angles back.
    Hw::cCameraView copy = camera;
    // The roll of 0.2 can be recovered only because the camera's own up vector is passed in; eye
    // and target alone fix just pitch and yaw.
    copy.Set(camera.GetEye(), camera.GetTarget(), camera.GetUp());
    ExpectNear(copy.GetAngles(), angles, 1e-5f);
    EXPECT_NEAR(copy.GetDistance(), 6.0f, 1e-5f);
    // With all angles 0 the eye sits at target + (0, 0, distance).
    camera.PlaceFromTarget(D3DXVECTOR4(1, 2, 3, 0), D3DXVECTOR4(0, 0, 0, 0), 4.0f);
    ExpectNear(camera.GetEye(), D3DXVECTOR4(1, 2, 7, 0));
    camera.PlaceFromEye(D3DXVECTOR4(1, 2, 3, 0), D3DXVECTOR4(0, 0, 0, 0), 4.0f);
    ExpectNear(camera.GetTarget(), D3DXVECTOR4(1, 2, -1, 0));
}

TEST_F(CameraViewTest, ZoomClampsToItsLimits)
{
    // 10 - 20 would put the distance at -10, so the lower limit 2 applies. The negative upper
    // limit means there is none.
    camera.ZoomKeepTarget(-20.0f, 2.0f, -1.0f);
    EXPECT_EQ(camera.GetDistance(), 2.0f);
    ExpectNear(camera.GetEye(), D3DXVECTOR4(0, 0, 2, 0));
    camera.SetDistanceKeepTarget(10.0f);
    // 10 + 5 = 15 is cut to the upper limit 12, this time with the lower limit switched off.
    camera.ZoomKeepTarget(5.0f, -1.0f, 12.0f);
    EXPECT_EQ(camera.GetDistance(), 12.0f);
    // No limits at all.
    camera.ZoomKeepEye(-3.0f, -1.0f, -1.0f);
    EXPECT_EQ(camera.GetDistance(), 9.0f);
    // Keeping the eye moves the target instead: the eye stays at z = 12 and the target goes from z
    // = 0 to 12 - 9 = 3.
    ExpectNear(camera.GetEye(), D3DXVECTOR4(0, 0, 12, 0));
    ExpectNear(camera.GetTarget(), D3DXVECTOR4(0, 0, 3, 0));
}

TEST_F(CameraViewTest, RotateKeepTargetOrbitsAndWraps)
{
    camera.RotateKeepTarget(D3DXVECTOR4(0.2f, Hw::kHalfPi, 0, 0));
    EXPECT_EQ(camera.GetTarget(), D3DXVECTOR4(0, 0, 0, 0));
    EXPECT_EQ(camera.GetDistance(), 10.0f);
    EXPECT_NEAR(Hw::Distance(camera.GetEye(), camera.GetTarget()), 10.0f, 1e-5f);
    // Yaw pi/2 looks along -x, so the eye sits on +x, raised by the pitch.
    EXPECT_GT(camera.GetEye().x, 9.0f);
    // A positive pitch looks upward, so an eye that orbits a fixed target drops below it: y is
    // about -10 x sin 0.2 = -1.99, and x is about 10 x cos 0.2 = 9.80.
    EXPECT_LT(camera.GetEye().y, 0.0f);
    camera.RotateKeepTarget(D3DXVECTOR4(0, 3.0f, 0, 0));
    // pi/2 + 3 is about 4.57, past pi, so the stored yaw must be the wrapped angle and not the
    // plain sum.
    EXPECT_FLOAT_EQ(camera.GetYaw(), WrapAngle(Hw::kHalfPi + 3.0f));
}

TEST_F(CameraViewTest, RotateKeepEyeMovesTheTarget)
{
    camera.RotateKeepEye(D3DXVECTOR4(0, Hw::kHalfPi, 0, 0));
    EXPECT_EQ(camera.GetEye(), D3DXVECTOR4(0, 0, 10, 0));
    ExpectNear(camera.GetTarget(), D3DXVECTOR4(-10, 0, 10, 0), 1e-5f);
}

TEST_F(CameraViewTest, TranslationsKeepAnglesAndDistance)
{
    camera.SetAnglesKeepTarget(D3DXVECTOR4(0.1f, 0.5f, 0, 0));
    const D3DXVECTOR4 angles = camera.GetAngles();
    const D3DXVECTOR4 target = camera.GetTarget();
    camera.Translate(D3DXVECTOR4(1, 2, 3, 0));
    // Angles and distance are compared exactly. A translation that worked them out again from the
    // moved points could miss by a rounding error.
    EXPECT_EQ(camera.GetAngles(), angles);
    EXPECT_EQ(camera.GetDistance(), 10.0f);
    ExpectNear(camera.GetTarget(), target + D3DXVECTOR4(1, 2, 3, 0));
    // Local and yaw offsets move both points by the same vector.
    for (int pass = 0; pass < 2; ++pass) {
        const D3DXVECTOR4 eye = camera.GetEye(), before = camera.GetTarget();
        if (pass == 0)
            camera.TranslateLocal(D3DXVECTOR4(0, 0, -1, 0));
        else
            camera.TranslateYaw(D3DXVECTOR4(0, 0, -1, 0));
        ExpectNear(camera.GetEye() - eye, camera.GetTarget() - before);
        // A rotation keeps lengths, so a unit offset moves the eye by 1 whichever frame it is
        // given in.
        EXPECT_NEAR(Hw::Distance(camera.GetEye(), eye), 1.0f, 1e-5f);
    }
    // Yaw 0: forward along -z.
    camera.SetAnglesKeepTarget(D3DXVECTOR4(0.4f, 0, 0, 0));
    const D3DXVECTOR4 eye = camera.GetEye();
    // The pitch of 0.4 must not tilt this offset. If it did, the eye would also move by 2 x sin
    // 0.4 = 0.78 in y.
    camera.TranslateYaw(D3DXVECTOR4(0, 0, -2, 0));
    ExpectNear(camera.GetEye(), eye + D3DXVECTOR4(0, 0, -2, 0));
}

TEST_F(CameraViewTest, ViewMatrices)
{
    camera.BuildViewMatrix();
    // Row vectors are used, so the translation sits in the fourth row: an eye at z = 10 gives -10
    // there.
    ExpectNear(camera.GetViewMatrix(), D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1));
    camera.SetAnglesKeepTarget(D3DXVECTOR4(0.3f, 1.0f, 0.1f, 0));
    camera.BuildViewMatrix();
    // The transposed rotation undoes the view's rotation.
    D3DXMATRIX rotation = camera.GetViewMatrix();
    // With the translation row cleared only the rotation is left, and the transpose of a rotation
    // is its inverse.
    rotation.m[3][0] = rotation.m[3][1] = rotation.m[3][2] = 0.0f;
    D3DXMATRIX identity;
    // D3DXMatrixIdentity fills the local matrix and returns its address, so the later comparison
    // can use it again.
    ExpectNear(rotation * camera.GetViewRotationT(), *D3DXMatrixIdentity(&identity));
    camera.SetViewMatrix(camera.GetViewMatrix());
    ExpectNear(camera.GetViewMatrix() * camera.GetInverseViewMatrix(), identity);
    // The inverse puts the camera's origin at the eye.
    const D3DXVECTOR3 origin(0, 0, 0);
    D3DXVECTOR3 eye;
    D3DXVec3TransformCoord(&eye, &origin, &camera.GetInverseViewMatrix());
    ExpectNear(eye, Hw::Xyz(camera.GetEye()), 1e-4f);
}

TEST_F(CameraViewTest, EyeOnTargetStaysFinite)
{
    // With the eye on the target there is no direction to take angles from, and normalising a zero
    // vector would give NaN. The distance must be exactly 0 and the three angles finite.
    camera.SetEye(D3DXVECTOR4(0, 0, 0, 0));
    EXPECT_EQ(camera.GetDistance(), 0.0f);
    EXPECT_TRUE(std::isfinite(camera.GetAngles().x) && std::isfinite(camera.GetYaw()) &&
                std::isfinite(camera.GetAngles().z));
}
