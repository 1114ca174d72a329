// The swing door's room on GL: shut, the brown of both wings shows at
// their middles front right of the player; held open, the doorway there
// shows through. The same, in the same run, for the green one-way door
// gm0170 beside it.

#include "DemoGameGl.h"

#include "demodata/DemoGm012f.h"
#include "gimmick/base/cSwingDoorObj.h"
#include "gimmick/gm01/gm0170.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace gm012f_gl {

using demodata::cPicture;

// Before the scripted pad moves the player, and a few frames after the
// door is held open.
constexpr int kShutFrame = 20, kOpenFrame = 24;
// The patch round a wing's middle and the brown pixels it must hold shut
// (at most a tenth of them open), at 1280 x 720.
constexpr int kAround = 12;
constexpr int kMinBrownPixels = 120;

// The door's brown, lit or deep in shade: red over green over blue.
bool IsDoorPixel(int r, int g, int b)
{
    return r > 16 && 2 * r > 3 * g && 2 * g > 3 * b;
}

// The one-way door's green: green over red and blue.
bool IsOneWayDoorPixel(int r, int g, int b)
{
    return g > 16 && 2 * g > 3 * r && 2 * g > 3 * b;
}

// A quarter of the design frame: the test reads patches of the door's colour.
class DemoGm012fGl : public demo_gl::DemoGameGl {
protected:
    DemoGm012fGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    int BrownAround(const cPicture& picture, const D3DXVECTOR3& at) const
    {
        return PixelsAround(picture, at, kAround, IsDoorPixel);
    }
    int GreenAround(const cPicture& picture, const D3DXVECTOR3& at) const
    {
        return PixelsAround(picture, at, kAround, IsOneWayDoorPixel);
    }
    // The wings' middles, half a wing in from their hinges.
    static void WingMiddles(cSwingDoorObj& door, D3DXVECTOR3 (&middles)[2])
    {
        for (int wing = 0; wing < 2; ++wing) {
            const D3DXVECTOR3 local(wing == 0 ? 1.0f : -1.0f, demodata::kGm012fWingHeight * 0.5f, 0.0f);
            D3DXVec3TransformCoord(&middles[wing], &local, &door.Root().world);
        }
    }
};

// One run reads both doors: shut at kShutFrame, then both held open at
// once (they stand seven units apart, each wing's swing within two of its
// hinge) and read at kOpenFrame.
TEST_F(DemoGm012fGl, BothDoorsShutShowTheirWingsAtTheirMiddlesAndHeldOpenTheirDoorwaysShowThrough)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kGm012fSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kShutFrame));
    auto* door = dynamic_cast<cSwingDoorObj*>(ObjManager::FindByIdIndex(demodata::kGm012fId, 0));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->action, cSwingDoorObj::kActionIdle);
    auto* oneWay = dynamic_cast<gm0170*>(ObjManager::FindByIdIndex(demodata::kGm0170Id, 0));
    ASSERT_NE(oneWay, nullptr);
    EXPECT_EQ(oneWay->action, cSwingDoorObj::kActionIdle);
    EXPECT_EQ(oneWay->blocked, 0u);
    D3DXVECTOR3 middles[2], oneWayMiddles[2];
    WingMiddles(*door, middles);
    WingMiddles(*oneWay, oneWayMiddles);
    const cPicture shut = Presented();
    const int shutBrown[2] = {BrownAround(shut, middles[0]), BrownAround(shut, middles[1])};
    const int shutGreen[2] = {GreenAround(shut, oneWayMiddles[0]), GreenAround(shut, oneWayMiddles[1])};
    // Towards their fronts, the camera's side: opened away, the far wing
    // would show through the doorway.
    door->OpenHeld(1);
    oneWay->OpenHeld(1);
    ASSERT_TRUE(PlayTo(1, kOpenFrame));
    EXPECT_EQ(door->step, cSwingDoorObj::kStepOpen);
    EXPECT_EQ(oneWay->step, cSwingDoorObj::kStepOpen);
    const cPicture open = Presented();
    const int openBrown[2] = {BrownAround(open, middles[0]), BrownAround(open, middles[1])};
    const int openGreen[2] = {GreenAround(open, oneWayMiddles[0]), GreenAround(open, oneWayMiddles[1])};
    std::printf("wing middles' brown pixels of %dx%d: shut %d %d, open %d %d\n", shut.width, shut.height,
                shutBrown[0], shutBrown[1], openBrown[0], openBrown[1]);
    std::printf("one-way wing middles' green pixels: shut %d %d, open %d %d\n", shutGreen[0], shutGreen[1],
                openGreen[0], openGreen[1]);
    for (int wing = 0; wing < 2; ++wing) {
        SCOPED_TRACE("wing " + std::to_string(wing));
        EXPECT_GE(shutBrown[wing], ScaledCount(kMinBrownPixels));
        EXPECT_GE(openBrown[wing], 0);
        EXPECT_LE(openBrown[wing], shutBrown[wing] / 10);
        EXPECT_GE(shutGreen[wing], ScaledCount(kMinBrownPixels));
        EXPECT_LE(openGreen[wing], shutGreen[wing] / 10);
    }
}

} // namespace gm012f_gl
