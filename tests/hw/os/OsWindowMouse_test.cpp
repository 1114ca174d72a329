/*
 * Checks that MapMouse scales a client position to the 1280 x 720 game screen and clamps what lies
 * beyond it.
 */
#include "hw/os/OsWindow.h"

#include <gtest/gtest.h>

TEST(OsWindow, MouseMapsClientToTheGameScreenAndClamps)
{
    struct Case {
        int x, y, w, h;
        float gameX, gameY;
        bool outside;
    };
    // For a 640 x 480 client, 320 * 1280 / 640 = 640 and 240 * 720 / 480 = 360. A position equal
    // to the client size already counts as outside.
    const Case cases[] = {
        {1920, 1080, 1920, 1080, 1280.0f, 720.0f, true}, // the bottom-right corner
        {960, 540, 1920, 1080, 640.0f, 360.0f, false},
        {0, 0, 1920, 1080, 0.0f, 0.0f, false},
        {2500, -40, 1920, 1080, 1280.0f, 0.0f, true},
        {320, 240, 640, 480, 640.0f, 360.0f, false},
    };
    for (const Case& c : cases) {
        const HW::OsWindow::cMousePosition m = HW::OsWindow::MapMouse(c.x, c.y, c.w, c.h);
        EXPECT_FLOAT_EQ(m.screenX, c.gameX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(m.screenY, c.gameY) << c.x << "," << c.y;
        EXPECT_EQ(m.outside, c.outside) << c.x << "," << c.y;
        EXPECT_GE(m.normalX, 0.0f);
        EXPECT_LE(m.normalX, 1.0f);
    }
    // An empty client area must give 0 and not divide by its width.
    EXPECT_FLOAT_EQ(HW::OsWindow::MapMouse(10, 10, 0, 0).screenX, 0.0f);
}
