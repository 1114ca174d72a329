// The shop's fixture room (0xf00) started on the GL backend with money and
// no scripted input: once the arrival has played and the shop's frame
// screen (0x60500000) is open, its panel (element 0x60500001, the demo's
// checker) covers its rectangle of the presented frame; before the screen
// opened the same rectangle shows none of the checker's blue.

#include "DemoGameGl.h"

#include "demodata/DemoShop.h"
#include "demodata/DemoShopScreens.h"
#include "room/cRf00.h"
#include "scene/SceneManager.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudScreen.h"

#include <cstdlib>

namespace {

constexpr char kShopViewSettings[] = "shop-view-settings.txt";
// Frames after the frame screen is ready, for the opening fade to clear.
constexpr int kSettleFrames = 60;
constexpr int kPassesToMenu = 3000;

// The checker's blue squares (0x3070c0), within a margin a channel.
int CheckerBlueTexels(const demodata::cPicture& p, const demodata::cPixelRect& r)
{
    int n = 0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, p.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, p.width); ++x) {
            const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                             static_cast<std::size_t>(x)];
            const int red = static_cast<int>((c >> 16) & 0xFF), green = static_cast<int>((c >> 8) & 0xFF),
                      blue = static_cast<int>(c & 0xFF);
            if (std::abs(red - 0x30) <= 24 && std::abs(green - 0x70) <= 24 && std::abs(blue - 0xC0) <= 24)
                ++n;
        }
    return n;
}

demodata::cPixelRect PanelRect(const demodata::cPicture& p)
{
    const float sx = static_cast<float>(p.width) / 1280.0f, sy = static_cast<float>(p.height) / 720.0f;
    const demodata::cDemoScreenRect& r = demodata::kDemoShopPanel;
    // A few pixels inside the panel's edges.
    return {static_cast<int>(r.x0 * sx) + 4, static_cast<int>(r.y0 * sy) + 4, static_cast<int>(r.x1 * sx) - 4,
            static_cast<int>(r.y1 * sy) - 4};
}

class DemoShopGl : public demo_gl::DemoGameGl {
protected:
    void SetUp() override
    {
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        for (demodata::cGameFile& f : demodata::DemoShopFiles())
            files.push_back(std::move(f));
        const std::string settings = "[INIT_STAGE] f\n[INIT_ROOM] 0\n[DEV_MONEY] 5000\n";
        files.push_back({kShopViewSettings, fixtures::Bytes(settings.begin(), settings.end())});
        Start(files, kShopViewSettings);
    }
    static cHudScreen* FrameScreen()
    {
        cHudScreen* s = HudSystem::FindScreen(0x60500000u);
        return s != nullptr && s->IsReady() != 0 ? s : nullptr;
    }
};

} // namespace

TEST_F(DemoShopGl, TheShopsFramePanelCoversItsRectangleOnceTheMenuOpens)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(PlayTo(1, 2));
    const demodata::cPicture before = Presented();
    ASSERT_GT(before.width, 0);
    int passes = 0;
    for (; passes < kPassesToMenu && FrameScreen() == nullptr; ++passes)
        ASSERT_NE(AppMainLoopPass(), 0);
    ASSERT_NE(FrameScreen(), nullptr) << passes << " passes: the shop's menu never opened";
    for (int i = 0; i < kSettleFrames; ++i)
        ASSERT_NE(AppMainLoopPass(), 0);
    const demodata::cPicture after = Presented();
    const demodata::cPixelRect r = PanelRect(after);
    const int area = (r.x1 - r.x0) * (r.y1 - r.y0);
    const int blueBefore = CheckerBlueTexels(before, r), blueAfter = CheckerBlueTexels(after, r);
    std::printf("shop panel %d,%d - %d,%d: checker blue %d before the menu, %d after (of %d)\n", r.x0, r.y0, r.x1, r.y1,
                blueBefore, blueAfter, area);
    // Half the checker's squares are blue.
    EXPECT_GE(blueAfter, area / 4) << "the panel's checker";
    EXPECT_LE(blueBefore, area / 50) << "the room alone";
}
