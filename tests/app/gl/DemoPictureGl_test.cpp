// At frame 90 of play the player's screen rectangle (the figure's column
// segments on its bones, projected) holds costume texels, the floor just in
// front of it is area 0x100's lit stone floor, and the frame's mean
// brightness is above the floor; after the tour, at frame 90 of the tour
// area's play, the same holds with its green floor. The demo banner and the
// message window are left out: the banner's strip and the window cross the
// floor patch.

#include "DemoGameGl.h"

namespace {

class DemoPictureGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoPictureGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override { Start(demo_gl::DemoGameFilesWithout({"[DEV_HUD]", "[DEV_LAYOUT]", "[DEV_WINDOW]", "[DEV_LIST]"})); }
};

TEST_F(DemoPictureGl, ThePlayerStandsLitOnEachAreasFloor)
{
    const demodata::cRgb stone = ExpectPlayerAndLitFloorAt(1);
    EXPECT_TRUE(demodata::IsStoneFloor(stone)) << demodata::Describe(stone);
    const demodata::cRgb green = ExpectPlayerAndLitFloorAt(2);
    EXPECT_TRUE(demodata::IsGreenFloor(green)) << demodata::Describe(green) << " after " << demodata::Describe(stone);
}

} // namespace
