// The debug camera: the menu's cursor wrap and its limited settings, the
// pad view's axis thresholds, dolly floor and pitch stop, and the menu
// toggles of the debug frame.

#include "camera/CameraManager.h"

#include "hw/input/InputPoll.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// Drives the second camera's debug controls by writing pad words and axis values straight into its
// state, calling one menu, pad-view or frame step, and comparing the camera fields or view
// afterwards. The fixture initialises the camera manager and that camera before each test and
// clears the pad state. Menu and view tests fill the camera's own debugPad, while the frame test
// goes through the global gPadCombined.
constexpr float kDegree = 0.017453292f;

// The axis value that gives r for the scale f.
float AxisFor(float r, float f) { return r / (0.003921569f * f); }

class DebugCameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CameraManager::Init(), 1);
        camera.Init();
        camera.debugPad = Hw::cPadState{};
    }
    void TearDown() override
    {
        std::memset(&gPadCombined, 0, sizeof gPadCombined);
        gGameProgress.padCameraSpeed = 0.0f;
    }
    cCamera& camera = CameraManager::SecondCamera();
};

TEST_F(DebugCameraTest, TheMenuCursorWrapsBothWays)
{
    camera.debugMenuCursor = 6;
    camera.debugPad.pressed = 4;
    camera.DebugMenu();
    EXPECT_EQ(camera.debugMenuCursor, 0);
    camera.debugPad.pressed = 8;
    camera.DebugMenu();
    EXPECT_EQ(camera.debugMenuCursor, 6);
}

struct MenuCase {
    const char* name;
    int line;
    std::uint32_t held, repeat;
    float start, after;
};

class MenuLineTest : public DebugCameraTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuLineTest, TheLineUnderTheCursorStepsWithinItsLimits)
{
    const MenuCase& c = GetParam();
    // Any line other than 1, 3 or 4 falls through to debugSpeedRate; a case for a new line needs
    // its own branch here.
    float* value = c.line == 1   ? &camera.fovy
                   : c.line == 3 ? &camera.defaultDistanceGoal
                   : c.line == 4 ? &gGameProgress.padCameraSpeed
                                 : &camera.debugSpeedRate;
    *value = c.start;
    camera.debugMenuCursor = c.line;
    camera.debugPad.down = c.held;
    camera.debugPad.repeat = c.repeat;
    camera.DebugMenu();
    EXPECT_NEAR(*value, c.after, 1e-5f);
    // Holds for every case, so the two angles must agree even when the cursor is on a line other
    // than 1.
    EXPECT_FLOAT_EQ(camera.TargetFovy, camera.fovy);
}

// Repeat 2 raises the value and 1 lowers it. Holding 0x2000 coarsens the distance step but refines
// the speed rate: 1.0 goes to 0.99. Results clamp, as 4.95 to 5.0, and 0x8000 gives 1.0 even with
// repeat 2 set.
INSTANTIATE_TEST_SUITE_P(
    Lines, MenuLineTest,
    ::testing::Values(MenuCase{"fovy_coarse_to_100", 1, 0x2000, 2, 95 * kDegree, 100 * kDegree},
                      MenuCase{"fovy_fine_down", 1, 0, 1, 50 * kDegree, 49 * kDegree},
                      MenuCase{"fovy_floor", 1, 0x2000, 1, 5 * kDegree, 1 * kDegree},
                      MenuCase{"distance_coarse", 3, 0x2000, 2, 5.5f, 6.5f},
                      MenuCase{"sensitivity_top", 4, 0, 2, 0.95f, 1.0f},
                      MenuCase{"speed_rate_limit", 6, 0, 2, 4.95f, 5.0f},
                      MenuCase{"speed_rate_fine", 6, 0x2000, 1, 1.0f, 0.99f},
                      MenuCase{"speed_rate_reset", 6, 0x8000, 2, 4.95f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugCameraTest, TheSideAxisActsOnlyBeyondItsThreshold)
{
    camera.debugDistanceScaling = 0;
    const float k = camera.debugSpeedRate * camera.debugSpeedFactor;
    // 0.45 lies under the threshold and moves nothing. For 0.6 the axis is about 510, and the eye
    // travels half the square, 0.5 * 0.36 = 0.18, times k.
    for (const auto& [r, moved] : {std::pair{0.45f, 0.0f}, std::pair{0.6f, 0.5f * 0.36f}}) {
        const D3DXVECTOR4 eye = camera.View().GetEye();
        camera.debugPad.leftX = AxisFor(r, 0.3f);
        camera.DebugPadView(0);
        const D3DXVECTOR4 now = camera.View().GetEye();
        const float dx = now.x - eye.x, dy = now.y - eye.y, dz = now.z - eye.z;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), moved * k, 1e-5f) << r;
        EXPECT_NEAR(dy, 0.0f, 1e-6f);
    }
    // The moving case runs last, so the countdown is read straight after a move.
    EXPECT_FLOAT_EQ(camera.debugMovedCountdown, 30.0f);
}

TEST_F(DebugCameraTest, TheDollyStopsAtATenth)
{
    Hw::cCameraView& v = camera.View();
    v.SetDistanceKeepTarget(0.12f);
    // With 0x1000 held rightY changes the distance; without it, as in the pitch test, it turns the
    // view.
    camera.debugPad.down = 0x1000;
    camera.debugPad.rightY = -1000.0f;
    camera.DebugPadView(0);
    EXPECT_NEAR(v.GetDistance(), 0.1f, 1e-5f);
}

TEST_F(DebugCameraTest, TheOrbitPitchStopsAt151)
{
    Hw::cCameraView& v = camera.View();
    D3DXVECTOR4 a = v.GetAngles();
    a.x = 1.5f;
    v.SetAnglesKeepTarget(a);
    camera.debugPad.rightY = 1000.0f;
    camera.DebugPadView(0);
    // 1.51 is just short of a quarter turn, about 1.5708 radians.
    EXPECT_NEAR(v.GetAngles().x, 1.51f, 1e-5f);
    camera.debugPad.rightY = -1000.0f;
    a.x = -1.5f;
    v.SetAnglesKeepTarget(a);
    camera.DebugPadView(0);
    EXPECT_NEAR(v.GetAngles().x, -1.51f, 1e-5f);
}

TEST_F(DebugCameraTest, TheDebugFrameOpensAndClosesTheMenu)
{
    struct Step {
        int type;
        std::uint32_t pressed;
        int open;
    };
    // Starts off zero so the first opening has to reset it.
    camera.debugMenuCursor = 3;
    for (const Step& s : {Step{2, 0x80, 1}, Step{2, 0, 1}, Step{2, 0x20, 0}, Step{2, 0x80, 1}, Step{2, 0x80, 0},
                          Step{2, 0x80, 1}, Step{0, 0x80, 0}}) {
        gPadCombined.pressed = s.pressed;
        camera.DebugFrame(s.type);
        EXPECT_EQ(camera.debugMenuOpen, s.open) << s.type << " " << s.pressed;
        if (s.pressed != 0 && s.type == 2) {
            EXPECT_EQ(camera.debugMenuCursor, 0);
        }
    }
}

} // namespace
