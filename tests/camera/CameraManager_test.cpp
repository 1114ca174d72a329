#include "camera/CameraManager.h"

#include <gtest/gtest.h>

namespace {

TEST(CameraManager, ThirteenCamerasAndNoCurrentUntilOneIsChosen)
{
    ASSERT_EQ(CameraManager::Init(), 1);
    EXPECT_EQ(CameraManager::GetCurrentCamera(), nullptr);
    for (int n : {-1, 13})
        EXPECT_EQ(CameraManager::GetCamera(n), nullptr) << n;
    EXPECT_NE(CameraManager::GetCamera(0), CameraManager::GetCamera(12));
    CameraManager::SetCurrentCamera(6);
    EXPECT_EQ(CameraManager::GetCurrentCamera(), CameraManager::GetCamera(6));
    CameraManager::SetCurrentCamera(13);
    EXPECT_EQ(CameraManager::GetCurrentCamera(), nullptr);
}

TEST(CameraManager, MotionCameraRequestKeepsItsSevenValuesUntilCleared)
{
    CameraManager::Init();
    cCamera& camera = *CameraManager::GetCamera(0);
    EXPECT_FALSE(camera.HasMotionRequest());
    int owner = 0;
    camera.SetMotionCamera({1, 2, 3, 1}, {4, 5, 6, 1}, {0, 1, 0, 1}, 0.25f, 0.5f, &owner, 7.0f);
    ASSERT_TRUE(camera.HasMotionRequest());
    const cMotionCameraRequest& r = camera.GetMotionRequest();
    EXPECT_EQ(r.eye.x, 1.0f);
    EXPECT_EQ(r.target.z, 6.0f);
    EXPECT_EQ(r.roll, 0.25f);
    EXPECT_EQ(r.fovy, 0.5f);
    EXPECT_EQ(r.object, &owner);
    EXPECT_EQ(r.value, 7.0f);
    // The request does not touch the camera's own field of view.
    EXPECT_NE(camera.GetFovy(), 0.5f);
    camera.ClearMotionRequest();
    EXPECT_FALSE(camera.HasMotionRequest());
    // Init resets the cameras.
    camera.SetMotionCamera({}, {}, {}, 0, 0, nullptr, 0);
    CameraManager::Init();
    EXPECT_FALSE(CameraManager::GetCamera(0)->HasMotionRequest());
}

} // namespace
