// The serpent's room on GL: with only its set armed, the em0020 of
// placement 0 flies 15 units ahead of the player's start, and its teal
// shows round its bone 3 (the chest) in the picture. With the ride's
// settings, the player clings to the perched one's head through the
// struggle: its checks show there, over the serpent's teal.

#include "DemoGameGl.h"

#include "demodata/DemoEm0020.h"
#include "enemy/em0020.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "player/pl0000.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0020_gl {

using demodata::cPicture;

constexpr int kMadeFrame = 60;
// The patch round the bone and the teal pixels it must hold, at 1280 x 720.
constexpr int kAround = 30;
constexpr int kMinSerpentPixels = 30;
constexpr int kChestBone = 3;

// The serpent's teal, lit or shaded: green and blue well over red.
bool IsSerpentPixel(int r, int g, int b)
{
    return g > 40 && b > 30 && g > 2 * r && b > 2 * r;
}

// The orange of the player's checks, lit or shaded: red well over green,
// green well over blue.
bool IsPlayerPixel(int r, int g, int b)
{
    return r > 60 && r > g + g / 3 && g > 2 * b;
}

// The ride: the struggle (action 43, step 5) comes after the perch's
// cooldown, the walk and the climb on; the player's queue attaches it the
// frame after, so the test reads a few frames into it.
constexpr int kRideLimit = 2400;
constexpr int kStruggleFrames = 20;
constexpr int kHeadBone = 1;
constexpr int kStruggleStep = 5;
constexpr float kOnTheHead = 1.5f;
constexpr int kMinPlayerPixels = 80;

// A quarter of the design frame: the test reads a patch of the serpent's colour.
class DemoEm0020Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0020Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

TEST_F(DemoEm0020Gl, TheSerpentsTealShowsAtItsChestAheadOfThePlayer)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0020SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kMadeFrame));
    // The one of placement 0 (the room's other one sits on its perch).
    em0020* serpent = nullptr;
    for (int i = 0; i < 4 && serpent == nullptr; ++i) {
        auto* e = dynamic_cast<em0020*>(ObjManager::FindByIdIndex(em0020::kId, i));
        if (e != nullptr && e->placement == 0)
            serpent = e;
    }
    ASSERT_NE(serpent, nullptr);
    const cModelNode* bone = serpent->GetBone(kChestBone);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
    EXPECT_GT(at.z, demodata::kEm0020At[2] - 5.0f);
    EXPECT_GT(at.y, 1.0f) << "its body flies over the floor";
    const cPicture picture = Presented();
    float x = 0, y = 0;
    ASSERT_TRUE(Project(picture, at, &x, &y));
    const int n = PixelsAround(picture, at, kAround, IsSerpentPixel);
    std::printf("serpent bone 3 at (%.2f, %.2f, %.2f), pixel (%.0f, %.0f) of %dx%d: %d teal pixels\n",
                static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
                static_cast<double>(x), static_cast<double>(y), picture.width, picture.height, n);
    EXPECT_GE(n, ScaledCount(kMinSerpentPixels));
}

TEST_F(DemoEm0020Gl, TheRidingPlayerShowsOnThePerchedSerpentsHead)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0020RideSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = kMadeFrame;
    ASSERT_TRUE(PlayTo(1, frame));
    auto serpent = [] { return dynamic_cast<em0020*>(ObjManager::FindByIdIndex(em0020::kId, 0)); };
    ASSERT_NE(serpent(), nullptr);
    const auto struggling = [&] {
        const em0020* e = serpent();
        return e != nullptr && e->action == em0020::kActRide && e->step == kStruggleStep;
    };
    while (!struggling() && frame < kRideLimit)
        ASSERT_TRUE(PlayUnreadTo(1, ++frame));
    ASSERT_TRUE(struggling()) << "no struggle by frame " << frame;
    frame += kStruggleFrames;
    ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_TRUE(struggling());
    em0020* e = serpent();
    pl0000* player = MainPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetAttachParent(), e);
    EXPECT_EQ(player->attachBone, kHeadBone);
    const cModelNode* head = e->GetBone(kHeadBone);
    ASSERT_NE(head, nullptr);
    const D3DXVECTOR3 headAt(head->world._41, head->world._42, head->world._43);
    const D3DXMATRIX& root = player->Root().world;
    const D3DXVECTOR3 playerAt(root._41, root._42, root._43);
    const D3DXVECTOR3 apart = playerAt - headAt;
    EXPECT_LT(D3DXVec3Length(&apart), kOnTheHead) << "the player hangs on the head";
    EXPECT_GT(playerAt.y, 1.0f) << "above the floor";

    const cPicture picture = Presented();
    const D3DXVECTOR3 centre(player->centre.x, player->centre.y, player->centre.z);
    float x = 0, y = 0;
    ASSERT_TRUE(Project(picture, centre, &x, &y));
    const int mine = PixelsAround(picture, centre, kAround, IsPlayerPixel);
    const int teal = PixelsAround(picture, headAt, kAround, IsSerpentPixel);
    std::printf("frame %d: player at (%.2f, %.2f, %.2f), head at (%.2f, %.2f, %.2f), pixel (%.0f, %.0f): %d orange, "
                "%d teal\n",
                frame, static_cast<double>(playerAt.x), static_cast<double>(playerAt.y),
                static_cast<double>(playerAt.z), static_cast<double>(headAt.x), static_cast<double>(headAt.y),
                static_cast<double>(headAt.z), static_cast<double>(x), static_cast<double>(y), mine, teal);
    EXPECT_GE(mine, ScaledCount(kMinPlayerPixels));
    EXPECT_GE(teal, ScaledCount(kMinSerpentPixels));
}

} // namespace em0020_gl
