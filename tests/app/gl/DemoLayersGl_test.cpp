// The debug tools' room on the GL backend: the two bm0700 boxes stand on a
// room layer that the camera trigger's on-list turns on while the eye is in
// its square. Walking through it, the boxes' pixels show their checks while
// the eye is inside and the background once it has left, from one start;
// every frame on the way the boxes follow that frame's table.

#include "DemoGameGl.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "demodata/DemoDebugTools.h"
#include "demodata/DemoTumbleBox.h"
#include "obj/ObjManager.h"
#include "obj/RoomLayerTable.h"
#include "obj/cObj.h"

#include <algorithm>

namespace {

using demo_gl::DemoGameGl;

class DemoLayersGl : public DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoLayersGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override { Start(demodata::DemoGameFilesOnce(), demodata::kDebugSettingsName); }

    // Plays until the eye has passed z; false at the pass limit. After every
    // frame each box shows as this frame's table says: the table was made
    // before the placements read it (made after, a box would follow a frame
    // late when the eye crosses the square's edge).
    bool PlayUntilEyePasses(float z)
    {
        for (int frame = played_ + 1; PlayTo(1, frame); ++frame) {
            const int visible = RoomLayerTable::IsLayerVisible(demodata::kDebugLayerRoom, demodata::kDebugBoxLayer);
            for (int n = 0; n < 2; ++n) {
                if (cObj* box = ObjManager::FindByIdIndex(demodata::kBoxId, n)) {
                    EXPECT_EQ(box->IsShown(), visible) << "box " << n << " at frame " << frame;
                }
            }
            const cCameraBase* camera = CameraManager::GetCurrentCamera();
            if (camera != nullptr && camera->View().GetEye().z >= z)
                return true;
        }
        return false;
    }

    struct cReading {
        int boxTexels = 0;
        int shown = 0;
    };

    // The checks' texels in the two boxes' rectangles, outside the player's,
    // and how many of the boxes are shown.
    cReading Read()
    {
        cReading r;
        const demodata::cPicture picture = Presented();
        pl0000* player = MainPlayer();
        if (picture.width == 0 || player == nullptr)
            return r;
        const demodata::cPixelRect figure = FigureRect(picture, *player);
        for (int n = 0; n < 2; ++n) {
            cObj* box = ObjManager::FindByIdIndex(demodata::kBoxId, n);
            if (box == nullptr)
                continue;
            r.shown += box->IsShown();
            demodata::cPixelRect rect = ModelRect(picture, *box);
            // The part of the box's rectangle beside the player's figure.
            if (rect.x0 < figure.x1 && rect.x1 > figure.x0) {
                if (rect.x0 < figure.x0)
                    rect.x1 = figure.x0;
                else
                    rect.x0 = figure.x1;
            }
            r.boxTexels += demodata::CostumeTexels(picture, rect);
        }
        return r;
    }
};

TEST_F(DemoLayersGl, TheBoxesShowOnlyWhileTheEyeIsInTheTriggersSquare)
{
    // Well inside the square, then out of it beyond.
    ASSERT_TRUE(PlayUntilEyePasses(demodata::kDebugSquareTo - 5.0f)) << "after " << passes_ << " passes";
    const cReading inside = Read();
    ASSERT_TRUE(PlayUntilEyePasses(demodata::kDebugSquareTo + 2.0f)) << "after " << passes_ << " passes";
    const cReading outside = Read();
    std::printf("inside: %d box texels, %d shown; outside: %d box texels, %d shown\n", inside.boxTexels, inside.shown,
                outside.boxTexels, outside.shown);
    EXPECT_EQ(inside.shown, 2);
    EXPECT_EQ(outside.shown, 0);
    EXPECT_GE(inside.boxTexels, ScaledCount(demodata::kMinCostumeTexels));
    EXPECT_LT(outside.boxTexels, ScaledCount(demodata::kMinCostumeTexels) / 10);
}

} // namespace
