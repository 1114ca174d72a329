// The ambient birds' room on GL (room 0x2b0): the bird perched nearest the
// start shows its yellow round its perch while the player stands there;
// once the player's run has reached it and it took off, climbed and flown
// out of sight, the same patch of the picture holds none. The et0106 beside
// it flies off too and, once the player has run back away, comes back to
// its perch and shows its cyan there again.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoBirds.h"
#include "effectobj/et0100.h"
#include "effectobj/et0106.h"
#include "obj/ObjManager.h"

#include <algorithm>
#include <cstdio>

namespace birds_gl {

using demodata::cPicture;

constexpr int kPerchedFrame = 100;
// The most frames from the run's start to the bird's take-off, and the
// frames it climbs before the second picture.
constexpr int kTakeOffLimit = 400;
constexpr int kClimbFrames = 120;
constexpr int kRound = 40;
constexpr int kMinBirdPixels = 60;

// The birds' yellow after the frame's filter: red and green well up, blue
// well below them. The floor and the player's checker have none.
bool LooksBirdYellow(std::uint32_t pixel)
{
    const int r = static_cast<int>((pixel >> 16) & 0xffu), g = static_cast<int>((pixel >> 8) & 0xffu),
              b = static_cast<int>(pixel & 0xffu);
    return r > 70 && g > 60 && b * 3 < g;
}

int Yellow(const cPicture& p, float x, float y, int round)
{
    return set_looks_gl::CountRound(p, x, y, round, [&](std::size_t i) { return LooksBirdYellow(p.pixels[i]); });
}

class DemoBirdsGl : public demo_gl::DemoGameGl {
protected:
    DemoBirdsGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    // The bird on the perch nearest the start.
    static et0100* FirstBird()
    {
        et0100* first = nullptr;
        for (int i = 0; cObj* o = ObjManager::FindByIdIndex(et0100::kId, i); ++i)
            if (et0100* b = AsEt0100(o); b != nullptr && (first == nullptr || b->Position().z < first->Position().z))
                first = b;
        return first;
    }
};

// The et0106's cyan after the frame's filter: green and blue well up, red
// well below them.
bool LooksReturningCyan(std::uint32_t pixel)
{
    const int r = static_cast<int>((pixel >> 16) & 0xffu), g = static_cast<int>((pixel >> 8) & 0xffu),
              b = static_cast<int>(pixel & 0xffu);
    return g > 60 && b > 70 && r * 3 < g;
}

int Cyan(const cPicture& p, float x, float y, int round)
{
    return set_looks_gl::CountRound(p, x, y, round, [&](std::size_t i) { return LooksReturningCyan(p.pixels[i]); });
}

constexpr int kReturnLimit = 700;
constexpr int kLandFrames = 30;

// One run read for both birds: the et0100 on the perch nearest the start
// shows until the player walks up and it flies off; the et0106 flies off,
// shows nowhere while away, and comes back to its perch once the player
// is away.
TEST_F(DemoBirdsGl, APerchedBirdFliesOffAsThePlayerWalksUpAndTheOneThatFlewOffComesBackOnceThePlayerIsAway)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kBirdSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kPerchedFrame));
    et0100* bird = FirstBird();
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->action, 0) << "perched";
    EXPECT_FLOAT_EQ(bird->fade, 1.0f) << "the camera sees it";
    auto* returning = dynamic_cast<et0106*>(ObjManager::FindByIdIndex(et0106::kId, 0));
    ASSERT_NE(returning, nullptr);
    const D3DXVECTOR4 home = returning->Position();
    const D3DXVECTOR3 perch(bird->BirdPoint().x, bird->BirdPoint().y, bird->BirdPoint().z);
    const cPicture before = Presented();
    float x = 0, y = 0;
    ASSERT_TRUE(Project(before, perch, &x, &y));
    const int perched = Yellow(before, x, y, Scaled(kRound));
    float hx = 0, hy = 0;
    ASSERT_TRUE(Project(before, D3DXVECTOR3(home.x, home.y, home.z), &hx, &hy));
    const int cyanBefore = Cyan(before, hx, hy, Scaled(kRound));

    // Frame by frame: the et0100's take-off and its picture kClimbFrames
    // later; the et0106's flight away, its picture kLandFrames into it, its
    // return and its picture kLandFrames after.
    int tookOff = -1, awayFrom = -1, whileAway = -1, cameBack = -1;
    bool away = false, back = false, readAfter = false, readBack = false;
    cPicture after, backPicture;
    float ax = 0, ay = 0;
    bool seen = false;
    D3DXVECTOR4 at(0, 0, 0, 1);
    for (int frame = kPerchedFrame + 1; !readAfter || !readBack; ++frame) {
        if (tookOff < 0 && frame > kPerchedFrame + kTakeOffLimit)
            break;
        if (cameBack < 0 && frame > kPerchedFrame + kReturnLimit)
            break;
        // Each picture comes kLandFrames or more after the event that
        // sets its frame: the frames further than kDrawnBeforeRead from
        // every frame set so run undrawn.
        int next = frame + kDrawnBeforeRead;
        if (tookOff >= 0 && !readAfter)
            next = std::min(next, tookOff + kClimbFrames);
        if (cameBack < 0 && away && !back)
            next = std::min(next, awayFrom + kLandFrames + 1);
        if (cameBack >= 0 && !readBack)
            next = std::min(next, cameBack + kLandFrames);
        ASSERT_TRUE(next - frame < kDrawnBeforeRead ? PlayTo(1, frame) : PlayUnreadTo(1, frame));
        if (tookOff < 0 && bird->takeOffs != 0) {
            ASSERT_EQ(bird->takeOffs, 1) << "the player's run startled it";
            tookOff = frame;
        }
        if (tookOff >= 0 && frame == tookOff + kClimbFrames) {
            after = Presented();
            seen = Project(after, perch, &ax, &ay);
            readAfter = true;
        }
        if (cameBack < 0) {
            // Counted from the frame before the one played, as the flight's
            // frames are.
            const int count = frame - 1;
            if (!away && returning->action == 4)
                awayFrom = count;
            away = away || returning->action == 4;
            back = away && returning->action != 4;
            // Away, it shows nowhere: not at its perch either.
            if (away && !back && count == awayFrom + kLandFrames) {
                const cPicture gone = Presented();
                float gx = 0, gy = 0;
                if (Project(gone, D3DXVECTOR3(home.x, home.y, home.z), &gx, &gy))
                    whileAway = Cyan(gone, gx, gy, Scaled(kRound));
                EXPECT_FLOAT_EQ(returning->fade, 0.0f) << "hidden while away";
            }
            if (back)
                cameBack = frame;
        } else if (frame == cameBack + kLandFrames) {
            EXPECT_FLOAT_EQ(returning->fade, 1.0f) << "shown again";
            at = returning->Position();
            backPicture = Presented();
            readBack = true;
        }
    }
    ASSERT_GE(tookOff, 0) << "the player's run did not startle it";
    const int left = seen ? Yellow(after, ax, ay, Scaled(kRound)) : -1;
    pl0000* player = MainPlayer();
    std::printf("perch (%.2f, %.2f, %.2f) at %.0f,%.0f: %d yellow pixels on frame %d; took off on frame %d; "
                "at %.0f,%.0f %d on frame %d (player z %.2f)\n",
                static_cast<double>(perch.x), static_cast<double>(perch.y), static_cast<double>(perch.z), x, y,
                perched, kPerchedFrame, tookOff, ax, ay, left, tookOff + kClimbFrames,
                player != nullptr ? static_cast<double>(player->Position().z) : 0.0);
    ASSERT_TRUE(readAfter);
    EXPECT_GE(perched, ScaledCount(kMinBirdPixels));
    ASSERT_TRUE(seen) << "the perch is off the second picture";
    EXPECT_LE(left * 10, perched) << "the bird still shows at its perch";
    // A picture, not a blank one: the room and the player show.
    int lit = 0;
    for (std::uint32_t pixel : after.pixels)
        lit += (pixel & 0xffffffu) != 0 ? 1 : 0;
    EXPECT_GT(lit * 20, after.width * after.height) << "the second picture is blank";

    ASSERT_TRUE(away) << "it never flew off";
    ASSERT_TRUE(back) << "it never came back";
    ASSERT_TRUE(readBack);
    float bx = 0, by = 0;
    const bool seenBack = Project(backPicture, D3DXVECTOR3(home.x, home.y, home.z), &bx, &by);
    const int shown = seenBack ? Cyan(backPicture, bx, by, Scaled(kRound)) : -1;
    std::printf("home (%.2f, %.2f, %.2f) at %.0f,%.0f: %d cyan pixels on frame %d; %d while away (frame %d); back "
                "on frame %d at (%.2f, %.2f, %.2f); at %.0f,%.0f %d on frame %d\n",
                static_cast<double>(home.x), static_cast<double>(home.y), static_cast<double>(home.z), hx, hy,
                cyanBefore, kPerchedFrame, whileAway, awayFrom + kLandFrames, cameBack, static_cast<double>(at.x),
                static_cast<double>(at.y), static_cast<double>(at.z), bx, by, shown, cameBack + kLandFrames);
    EXPECT_GE(cyanBefore, ScaledCount(kMinBirdPixels));
    EXPECT_NEAR(at.x, home.x, 0.5f);
    EXPECT_NEAR(at.z, home.z, 0.5f);
    ASSERT_TRUE(seenBack) << "its perch is off the picture";
    EXPECT_GE(shown, ScaledCount(kMinBirdPixels)) << "it shows at its perch again";
    EXPECT_GE(whileAway, 0) << "its perch was off the picture while it was away";
    EXPECT_LE(whileAway * 10, shown) << "it showed at its perch while away";
}

} // namespace birds_gl
