// The opening's fixture folder on GL, from the title's new game into room
// 0x1a0: the platform gm01e0 glides with the player standing on it. At two
// frames of the glide its orange deck fills a patch beside the player's
// feet, while a patch of the room's floor past the deck's edge holds none of
// it, and the player has moved as far as the deck between them.

#include "DemoGameGl.h"

#include "demodata/DemoOpening.h"
#include "gimmick/gm01/r1a0/gm01c0.h"
#include "obj/ObjManager.h"
#include "room/cR000.h"
#include "scene/SceneManager.h"
#include "ui/menu/cHudTitleMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// Named: the unity build joins the GL tests' files.
namespace opening_gl {

using demodata::cPicture;

// The glide's frames the pictures are taken at.
constexpr float kFirstGlideFrame = 20.0f, kSecondGlideFrame = 80.0f;
constexpr int kGlidePassLimit = 3000;
constexpr int kAround = 10;
constexpr int kMinDeckPixels = 60;
// Beside the feet, on the deck; well past its front edge, on the floor.
constexpr float kBeside = 2.0f, kPastEdge = 3.0f * demodata::kOpeningDeckHalfSize;

// The deck's orange, lit or in shade: red over green, blue under a third
// of green (the figures' checker has more blue).
bool IsDeckPixel(int r, int g, int b)
{
    return r > 24 && 5 * g < 4 * r && 3 * b < g;
}

// The demo folder with the opening's fixture written over it, and settings
// that choose the title's new game after 60 frames.
std::vector<demodata::cGameFile> OpeningFiles()
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    for (demodata::cGameFile& o : demodata::DemoOpeningFiles()) {
        auto same = std::find_if(files.begin(), files.end(), [&](const demodata::cGameFile& f) { return f.path == o.path; });
        if (same != files.end())
            *same = o;
        else
            files.push_back(o);
    }
    const std::string text = "[DEV_TITLE_CHOICES] 0 60\n";
    files.push_back({"opening-settings.txt", fixtures::Bytes(text.begin(), text.end())});
    return files;
}

class DemoOpeningGl : public demo_gl::DemoGameGl {
protected:
    DemoOpeningGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    // A later title of the run: straight to the menu; the chapter's own
    // first room (an earlier game's settings may have named another).
    void SetUp() override
    {
        TitleVisited = 1;
        SceneManager::SetNewGameRoom(-1);
    }
    void TearDown() override
    {
        cHudTitleMenu::ResetScript();
        DemoGameGl::TearDown();
        TitleVisited = 0;
    }

    // Passes of the frame loop until the platform's glide passes the frame
    // (the room's events leave and re-enter the play state, so passes are
    // counted, not scenes); null at the limit.
    gm01c0* PlayToGlide(float glideFrame)
    {
        for (; passes_ < kGlidePassLimit; ++passes_) {
            if (AppMainLoopPass() == 0)
                return nullptr;
            gm01c0* deck = gm01c0::Of(ObjManager::FindByIdIndex(demodata::kOpeningPlatformId, 0));
            if (deck != nullptr && deck->PlaysFormMotion() && deck->motion.GetFrame() >= glideFrame)
                return deck;
        }
        return nullptr;
    }

    // The most deck pixels round the points this far either side of the
    // player along x and z, on the deck's top.
    int DeckPixelsBeside(const cPicture& p, cGameObj& player, float distance) const
    {
        const D3DXVECTOR4 at = player.Position();
        const float top = demodata::kOpeningDeckTop;
        int most = 0;
        for (const D3DXVECTOR3 d : {D3DXVECTOR3(distance, 0, 0), D3DXVECTOR3(-distance, 0, 0),
                                    D3DXVECTOR3(0, 0, distance), D3DXVECTOR3(0, 0, -distance)})
            most = std::max(most, PixelsAround(p, D3DXVECTOR3(at.x + d.x, top, at.z + d.z), kAround, IsDeckPixel));
        return most;
    }

    // The deck pixels round the floor's point this far ahead of the player
    // (along the glide, seen over the deck's front edge); -1 when it is
    // outside the picture.
    int DeckPixelsAhead(const cPicture& p, cGameObj& player, float distance) const
    {
        const D3DXVECTOR4 at = player.Position();
        const D3DXVECTOR3 point(at.x, 0.0f, at.z + distance);
        float x = 0, y = 0;
        if (!Project(p, point, &x, &y) || x < 0.0f || y < 0.0f || x >= static_cast<float>(p.width) ||
            y >= static_cast<float>(p.height))
            return -1;
        return PixelsAround(p, point, kAround, IsDeckPixel);
    }

    int passes_ = 0;
};

TEST_F(DemoOpeningGl, ThePlatformsDeckStaysUnderThePlayerThroughItsGlide)
{
    Start(OpeningFiles(), "opening-settings.txt");
    if (IsSkipped() || HasFatalFailure())
        return;
    gm01c0* deck = PlayToGlide(kFirstGlideFrame);
    ASSERT_NE(deck, nullptr) << "no glide of gm01e0 in room 0x1a0 after " << passes_ << " passes (room "
                             << std::hex << SceneManager::GetRoomId() << ")";
    cGameObj* player = SceneManager::GetPlayerObject();
    ASSERT_NE(player, nullptr);
    const D3DXVECTOR4 deckFirst = deck->Position(), playerFirst = player->Position();
    const cPicture first = Presented();
    const int onFirst = DeckPixelsBeside(first, *player, kBeside);
    const int pastFirst = DeckPixelsAhead(first, *player, kPastEdge);

    ASSERT_EQ(PlayToGlide(kSecondGlideFrame), deck);
    const D3DXVECTOR4 deckSecond = deck->Position(), playerSecond = player->Position();
    const cPicture second = Presented();
    const int onSecond = DeckPixelsBeside(second, *player, kBeside);
    std::printf("deck pixels beside the player of %dx%d: %d and %d; past the deck's edge %d\n", first.width,
                first.height, onFirst, onSecond, pastFirst);
    EXPECT_GE(onFirst, ScaledCount(kMinDeckPixels));
    EXPECT_GE(onSecond, ScaledCount(kMinDeckPixels));
    EXPECT_GE(pastFirst, 0) << "the floor past the deck's edge is out of the picture";
    EXPECT_LE(pastFirst, onFirst / 10);
    // The deck glided ahead along z and the player with it, on its top.
    const float glided = deckSecond.z - deckFirst.z;
    EXPECT_GT(glided, 3.0f);
    EXPECT_NEAR(playerSecond.z - playerFirst.z, glided, 0.3f);
    EXPECT_NEAR(playerSecond.y, deckSecond.y + demodata::kOpeningDeckTop, 0.1f);
}

} // namespace opening_gl
