/*
 * Drives the static camera manager through its public calls and checks which camera a number
 * resolves to, how the face cameras are aimed, and in what order a frame update saves and rebuilds
 * matrices. The fixture initialises the manager before each test and makes camera 0 current after
 * it, because the selection is shared static state. Tests that change a global flag or a system
 * hook put it back themselves.
 */
#include "camera/CameraManager.h"

#include "camera/CameraSystemCalls.h"
#include "hw/app/GameFlags.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class CameraManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(CameraManager::Init(), 1); }
    void TearDown() override { CameraManager::SetCurrent(0); }
};

TEST_F(CameraManagerTest, NumbersOutsideTheTableGiveTheMainCameraAndSelectNothing)
{
    cCameraBase* main = &CameraManager::MainCamera();
    EXPECT_EQ(CameraManager::GetCamera(0), main);
    EXPECT_EQ(CameraManager::GetCamera(19), main);
    EXPECT_EQ(CameraManager::GetCamera(-1), main);
    EXPECT_EQ(CameraManager::GetCamera(1), &CameraManager::SecondCamera());
    EXPECT_EQ(CameraManager::GetCamera(7), CameraManager::GetFaceCamera(0));
    EXPECT_EQ(CameraManager::GetCamera(18), CameraManager::GetFaceCamera(11));
    EXPECT_EQ(CameraManager::GetCurrentCamera(), main);

    CameraManager::SelectCamera(5);
    EXPECT_EQ(CameraManager::GetCurrentCamera(), CameraManager::GetCamera(5));
    CameraManager::SelectCamera(19);
    EXPECT_EQ(CameraManager::GetCurrentCamera(), CameraManager::GetCamera(5));

    // SetCurrent records a number even when no camera has it, while the selected camera stays put:
    // after 3 and then 19 the current number is 19, the previous is 3, and the pointer is still
    // camera 3's.
    CameraManager::SetCurrent(3);
    CameraManager::SetCurrent(19);
    EXPECT_EQ(CameraManager::GetCurrentNumber(), 19);
    EXPECT_EQ(CameraManager::GetPreviousNumber(), 3);
    EXPECT_EQ(CameraManager::GetCurrentCamera(), CameraManager::GetCamera(3));
}

TEST_F(CameraManagerTest, EveryFaceCameraLooksAlongItsAxisWithASquareNinetyDegreeLens)
{
    CameraManager::UpdateFrame();
    // One row per cube face, with -z before +z. The index wraps at six, so face cameras 6 to 11
    // repeat the same directions.
    const float d[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int i = 0; i < CameraManager::kFaceCameras; ++i) {
        const cCameraBase& c = *CameraManager::GetFaceCamera(i);
        const D3DXMATRIX& p = c.GetProjection();
        // Both scale terms are the cotangent of half the lens angle, and cot(45 degrees) = 1; a
        // non-square aspect would make _11 differ from _22.
        EXPECT_NEAR(p._11, 1.0f, 1e-5f) << i;
        EXPECT_NEAR(p._22, 1.0f, 1e-5f) << i;
        const D3DXVECTOR4 t = c.View().GetTarget() - c.View().GetEye();
        const float* e = d[i % 6];
        EXPECT_NEAR(t.x, 10.0f * e[0], 1e-4f) << i;
        EXPECT_NEAR(t.y, 10.0f * e[1], 1e-4f) << i;
        EXPECT_NEAR(t.z, 10.0f * e[2], 1e-4f) << i;
    }
}

TEST_F(CameraManagerTest, TheFramesPreviousMainMatricesAreSavedBeforeTheUpdate)
{
    cCamera& main = CameraManager::MainCamera();
    main.Init();
    CameraManager::UpdateFrame();
    // Taken by value, since the second update overwrites the camera's matrix.
    const D3DXMATRIX before = main.GetViewProjection();
    main.SetScriptView(D3DXVECTOR4(3, 2, 9, 1), D3DXVECTOR4(0, 1, 0, 1), nullptr);
    CameraManager::UpdateFrame();
    EXPECT_EQ(CameraManager::SavedViewProjection(0), before);
    EXPECT_EQ(main.GetPrevViewProjection(), before);
    EXPECT_NE(main.GetViewProjection(), before);
}

TEST_F(CameraManagerTest, TheSecondCameraStepsOnlyUnderTheDebugBits)
{
    cCamera& second = CameraManager::SecondCamera();
    second.Init();
    second.SetScriptView(D3DXVECTOR4(4, 4, 4, 1), D3DXVECTOR4(0, 0, 0, 1), nullptr);
    CameraManager::UpdateFrame();
    EXPECT_NE(second.View().GetEye().x, 4.0f);
    GameFlags::SetBits(14, 0x20);
    CameraManager::UpdateFrame();
    // Cleared before the check, so the global debug bit does not reach later tests.
    GameFlags::ClearBits(14, 0x20);
    EXPECT_FLOAT_EQ(second.View().GetEye().x, 4.0f);
}

TEST_F(CameraManagerTest, WhileTheFinishShotRunsItsCopyRebuildsTheWholeView)
{
    // Camera 2 copies its shot's pose: from the origin along +x.
    cCameraBase& shot = *CameraManager::GetCamera(2);
    const D3DXVECTOR3 ahead(10, 0, 0);
    const auto copy = [&] {
        shot.NewEye = D3DXVECTOR4(0, 0, 0, 1);
        shot.NewTarget = D3DXVECTOR4(ahead.x, ahead.y, ahead.z, 1);
        shot.NewUp = D3DXVECTOR4(0, 1, 0, 1);
        CameraManager::SetCurrent(2);
        shot.CopyCurrentView(1);
        CameraManager::SelectCamera(0);
    };
    copy();
    EXPECT_EQ(shot.IsSphereVisible(ahead, 0.5f), 0) << "the frustum keeps its start-up pose";

    const auto saved = CameraSystemCalls().battleFinishFlag;
    CameraSystemCalls().battleFinishFlag = [] { return 0x20000000u; };
    copy();
    CameraSystemCalls().battleFinishFlag = saved;
    EXPECT_EQ(shot.IsSphereVisible(ahead, 0.5f), 1);
    // The billboard matrix (the view's rotation transposed) turns with the view.
    EXPECT_NEAR(shot.View().viewRotationT._13, shot.View().GetViewMatrix()._31, 1e-6f);
    // Looking along +x with +y up, the camera's right axis is +z, so _31 of the view matrix is 1,
    // and so is _13 of its transpose.
    EXPECT_NEAR(shot.View().viewRotationT._13, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(shot.TargetRoll, 0.0f);
}

} // namespace
