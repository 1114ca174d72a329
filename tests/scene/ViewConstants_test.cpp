/*
 * Checks what UpdateViewConstants writes into the view slots of cModelShaderLib and into
 * ViewConstantBlock. The fixture gives seven cameras different eyes and fills each slot's eye with
 * a marker, so a test can tell which camera a slot holds and whether it was written at all. Slots
 * 0 to 7 belong to the main views and the shadow light, and those from 8 on to the capture groups,
 * six faces each.
 */
#include "scene/ViewConstants.h"

#include "camera/CameraManager.h"
#include "hw/app/GameFlags.h"
#include "render/shader/cModelShaderLib.h"
#include "scene/ShadowLight.h"

#include <gtest/gtest.h>

namespace {

using Lib = cModelShaderLib;

class ViewConstantsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CameraManager::Init(), 1);
        CameraManager::MainCamera().Init();
        CameraManager::SecondCamera().Init();
        // Distinct views so that every slot shows whose camera it holds.
        for (int n = 0; n < 7; ++n) {
            // The eye's x is the camera's number, 0 to 6, so no two cameras compare equal and none
            // can match the -1 marker.
            cCameraBase* c = CameraManager::GetCamera(n);
            c->View().Set(D3DXVECTOR4(float(n), 1, 10, 1), D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 1, 0, 1));
            c->UpdateView();
        }
        CameraManager::UpdateFrame();
        // The capture words are static. A group left on by another test would overwrite markers
        // that should stay.
        for (int k = 0; k < ViewConstantBlock::kCaptureGroups; ++k)
            ViewConstantBlock::CaptureWord(k) = 0;
        for (int s = 0; s < Lib::kViewSlots; ++s)
            Lib::ViewSlot(s).vectors[Lib::kEye] = D3DXVECTOR4(-1, -1, -1, -1);
    }
    void TearDown() override
    {
        for (int k = 0; k < ViewConstantBlock::kCaptureGroups; ++k)
            ViewConstantBlock::CaptureWord(k) = 0;
    }
};

TEST_F(ViewConstantsTest, SlotsHoldTheirCameras)
{
    UpdateViewConstants();
    // Slots 3 and 4 hold cameras 4 and 3, in that crossed order. Slot 5 has no camera, so slots 6
    // and 7 fall back by one to cameras 5 and 6.
    const int cameraOf[8] = {0, 1, 2, 4, 3, -1, 5, 6};
    for (int s = 0; s < 8; ++s) {
        if (cameraOf[s] < 0)
            continue;
        const cCameraBase& c = *CameraManager::GetCamera(cameraOf[s]);
        const Lib::cViewSlot& slot = Lib::ViewSlot(s);
        EXPECT_EQ(slot.vectors[Lib::kEye], c.View().GetEye()) << s;
        EXPECT_EQ(slot.matrices[Lib::kView], c.View().GetViewMatrix()) << s;
        EXPECT_EQ(slot.matrices[Lib::kFourth], c.GetProjectionInverse()) << s;
        EXPECT_EQ(slot.matrices[Lib::kFifth], c.GetViewProjectionInverse()) << s;
    }
    // Slot 5 takes its matrix from the shadow light, and its eye is left alone, so the marker is
    // still there.
    EXPECT_EQ(Lib::ViewSlot(5).matrices[Lib::kViewProjection], ShadowLight::LightMatrix());
    EXPECT_EQ(Lib::ViewSlot(5).vectors[Lib::kEye], D3DXVECTOR4(-1, -1, -1, -1));
    EXPECT_EQ(Lib::ViewSlot(0).matrices[Lib::kSixth], CameraManager::SavedViewProjection(0));
    // With this bit set, slot 0 takes the saved view-projection 1 instead of 0. The flag words are
    // global, so the bit is cleared again straight after the update.
    GameFlags::SetBits(2, GameFlags::kFrameRate30);
    UpdateViewConstants();
    GameFlags::ClearBits(2, GameFlags::kFrameRate30);
    EXPECT_EQ(Lib::ViewSlot(0).matrices[Lib::kSixth], CameraManager::SavedViewProjection(1));
}

TEST_F(ViewConstantsTest, OnlyCaptureGroupsThatAreOnAreWrittenFromTheirFaceCameras)
{
    // Group k covers slots 8 + 6k to 13 + 6k and face cameras 6k to 6k + 5. For group 3 that is
    // slots 26 to 31 and cameras 18 to 23, and slots 8 to 25 must keep their markers.
    ViewConstantBlock::CaptureWord(3) = ViewConstantBlock::kCaptureOn;
    UpdateViewConstants();
    for (int s = 8; s < 26; ++s)
        EXPECT_EQ(Lib::ViewSlot(s).vectors[Lib::kEye], D3DXVECTOR4(-1, -1, -1, -1)) << s;
    for (int f = 0; f < 6; ++f) {
        const cCameraBase& face = *CameraManager::GetFaceCamera(18 + f);
        const Lib::cViewSlot& slot = Lib::ViewSlot(26 + f);
        EXPECT_EQ(slot.vectors[Lib::kTarget], face.View().GetTarget()) << f;
        EXPECT_EQ(slot.matrices[Lib::kSixth], face.GetPrevViewProjection()) << f;
    }
}

TEST_F(ViewConstantsTest, SceneValuesAndClocks)
{
    // Puts the clocks back to 0. Each update then adds 1, so the game clock reads 1 after the
    // first and the real clock 2 after the second.
    ResetViewConstants();
    GameFlags::SetBits(14, 0x40000);
    UpdateViewConstants();
    GameFlags::ClearBits(14, 0x40000);
    // The flag is passed on as the bit itself, 0x40000, not as 1, and it is worked out anew at
    // each update.
    EXPECT_EQ(ViewConstantBlock::Records().renderFlag, 0x40000u);
    EXPECT_FLOAT_EQ(Lib::gameClock, 1.0f);
    UpdateViewConstants();
    EXPECT_EQ(ViewConstantBlock::Records().renderFlag, 0u);
    EXPECT_FLOAT_EQ(Lib::realClock, 2.0f);
    EXPECT_EQ(ViewConstantBlock::DirectionTransform(), ViewConstantBlock::FirstMatrix() + 1);
    EXPECT_EQ(Lib::CurrentView(), 0);
}

} // namespace
