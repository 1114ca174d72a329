// The pause menu over the demo room on GL, driven by a scripted pad and
// keyboard: the pad's stick held forward (the player walks), the menu key
// (Tab) at frame 120 and again at frame 200. Three readings of two frames each: playing (the
// world moves between them), paused (identical in the world region) and
// after the return (the world moves again). Under the menu the world is
// dimmed by filter 19 and lit as before after the return, the tab bar
// shows its four labelled tabs and the equipment tab the icons of the
// weapon sets' four slots (all gone again after the return); the
// brightness of each is printed beside them.

#include "app/gl/DemoGameGl.h"

#include "demodata/DemoPauseScreens.h"

#include "ui/element/HudWorkManager.h"
#include "ui/menu/cHudPauseMenu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace pause_gl {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr char kPauseSettings[] = "gl-pause-settings.txt";
constexpr char kPausePad[] = "0 400 0 0 1";
constexpr char kPauseKeys[] = "120 1 9, 200 1 9";
// Play, two frames under the open menu (after its fades), and two after
// the return (its fade from black done).
constexpr int kPlayA = 90, kPlayB = 110, kPausedA = 170, kPausedB = 190, kBackA = 270, kBackB = 290;
// Pixels whose colour changes by more than this count as changed.
constexpr int kChangeStep = 12;
constexpr int kMovedPixels = 200;
// The world region's luminance under the open menu at most this part of
// its luminance in play (the demo's filter set 19 dims it to about half),
// and after the return at least the second.
constexpr double kDimmedAtMost = 0.8, kRelitAtLeast = 0.9;

double Luminance(const demodata::cRgb& c)
{
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

// A tab's quad: texels of its dark blue panel, and of its label's light
// grey text (both dimmed with the scene), within its rectangle.
constexpr int kTabPanelTexels = 2000, kNoTabPanelTexels = 1000, kTabTextTexels = 150;

// The texels within the rectangle whose red, green and blue pass the test.
template <class F>
int CountTexels(const cPicture& p, const demodata::cDemoScreenRect& r, F test)
{
    int n = 0;
    for (int y = std::max(static_cast<int>(r.y0), 0); y < std::min(static_cast<int>(r.y1), p.height); ++y)
        for (int x = std::max(static_cast<int>(r.x0), 0); x < std::min(static_cast<int>(r.x1), p.width); ++x) {
            const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                             static_cast<std::size_t>(x)];
            if (test(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)))
                ++n;
        }
    return n;
}

struct cTabTexels {
    int panel = 0, text = 0;
};

cTabTexels TabTexels(const cPicture& p, const demodata::cDemoScreenRect& r)
{
    cTabTexels n;
    n.panel = CountTexels(p, r, [](int red, int green, int blue) {
        return blue >= red + 6 && blue >= green + 3 && blue <= 90;
    });
    n.text = CountTexels(p, r, [](int red, int green, int blue) {
        const int spread = std::max({red, green, blue}) - std::min({red, green, blue});
        return spread <= 24 && 0.299 * red + 0.587 * green + 0.114 * blue >= 60.0;
    });
    return n;
}

// A weapon slot's icon: texels of its light orange tile (dimmed with the
// scene) within the slot's rectangle.
constexpr int kIconTexels = 3000, kNoIconTexels = 1000;

int IconTexels(const cPicture& p, const demodata::cDemoScreenRect& r)
{
    return CountTexels(p, r, [](int red, int green, int blue) {
        return red >= 60 && red >= green + 25 && green >= blue + 20;
    });
}

std::vector<demodata::cGameFile> PauseFiles()
{
    std::vector<demodata::cGameFile> files = demo_gl::DemoGameFilesWithoutBanner();
    const std::string text = std::string("[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_PAD] ") + kPausePad + "\n[DEV_KEYS] " +
                             kPauseKeys + "\n";
    files.push_back({kPauseSettings, fixtures::Bytes(text.begin(), text.end())});
    return files;
}

// The scene's 16:9 region of the picture, less the HUD's top and bottom
// bands.
cPixelRect WorldRect(const cPicture& p)
{
    const int sceneHeight = p.width * 9 / 16, top = (p.height - sceneHeight) / 2;
    return {p.width / 8, top + sceneHeight / 5, p.width - p.width / 8, top + sceneHeight * 4 / 5};
}

int ChangedPixels(const cPicture& a, const cPicture& b, const cPixelRect& r)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int n = 0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, a.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, a.width); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                  static_cast<std::size_t>(x);
            const std::uint32_t ca = a.pixels[i], cb = b.pixels[i];
            for (int shift : {0, 8, 16})
                if (std::abs(static_cast<int>((ca >> shift) & 0xFF) - static_cast<int>((cb >> shift) & 0xFF)) >
                    kChangeStep) {
                    ++n;
                    break;
                }
        }
    return n;
}

class DemoPauseMenuGl : public demo_gl::DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoPauseMenuGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override { Start(PauseFiles(), kPauseSettings); }
    cPicture ReadAt(int frame)
    {
        EXPECT_TRUE(PlayTo(1, frame)) << "frame " << frame;
        return Presented();
    }
};

TEST_F(DemoPauseMenuGl, TheOpenMenuHoldsTheWorldAndTheReturnLetsItMoveAgain)
{
    if (IsSkipped())
        return;
    const cPicture playA = ReadAt(kPlayA), playB = ReadAt(kPlayB);
    ASSERT_GT(playA.width, 0);
    EXPECT_EQ(HudWorkManager::Find(cHudPauseMenu::kHudId), nullptr);
    const cPicture pausedA = ReadAt(kPausedA);
    const auto* menu = dynamic_cast<const cHudPauseMenu*>(HudWorkManager::Find(cHudPauseMenu::kHudId));
    ASSERT_NE(menu, nullptr) << "the menu key opened no pause menu";
    EXPECT_GE(menu->GetState(), cHudPauseMenu::kTabBar) << "the menu has not reached its pages";
    const cPicture pausedB = ReadAt(kPausedB);
    const cPicture backA = ReadAt(kBackA);
    EXPECT_EQ(HudWorkManager::Find(cHudPauseMenu::kHudId), nullptr) << "the second press did not close the menu";
    const cPicture backB = ReadAt(kBackB);

    const cPixelRect world = WorldRect(playA);
    const double play = demodata::MeanBrightness(playB), paused = demodata::MeanBrightness(pausedB),
                 back = demodata::MeanBrightness(backB);
    const int moving = ChangedPixels(playA, playB, world), held = ChangedPixels(pausedA, pausedB, world),
              movingAgain = ChangedPixels(backA, backB, world);
    const double worldPlay = Luminance(demodata::MeanColour(playB, world)),
                 worldPaused = Luminance(demodata::MeanColour(pausedB, world)),
                 worldBack = Luminance(demodata::MeanColour(backB, world));
    std::printf("mean brightness: playing %.1f, paused %.1f, after the return %.1f; of the world region: %.1f, "
                "%.1f, %.1f; changed world pixels: playing %d, paused %d, after the return %d\n",
                play, paused, back, worldPlay, worldPaused, worldBack, moving, held, movingAgain);
    EXPECT_GT(worldPlay, 0.0);
    EXPECT_LE(worldPaused, worldPlay * kDimmedAtMost) << "filter 19 did not dim the world under the menu";
    EXPECT_GE(worldBack, worldPlay * kRelitAtLeast) << "the world stayed dimmed after the return";
    for (int i = 0; i < demodata::kDemoPauseTabs; ++i) {
        SCOPED_TRACE(demodata::kDemoPauseTabLabels[i]);
        const demodata::cDemoScreenRect& r = demodata::kDemoPauseTabRects[i];
        const cTabTexels paused = TabTexels(pausedB, r), playing = TabTexels(playB, r), after = TabTexels(backB, r);
        std::printf("tab %d: panel texels %d (playing %d, after %d), text texels %d\n", i, paused.panel,
                    playing.panel, after.panel, paused.text);
        EXPECT_GE(paused.panel, kTabPanelTexels) << "no tab at its place under the open menu";
        EXPECT_GE(paused.text, kTabTextTexels) << "the tab shows no label";
        EXPECT_LT(playing.panel, kNoTabPanelTexels);
        EXPECT_LT(after.panel, kNoTabPanelTexels) << "the tab stayed after the return";
    }
    // The equipment tab shows the player's weapon sets: an icon in each slot.
    for (int i = 0; i < demodata::kDemoPauseSlots; ++i) {
        SCOPED_TRACE(i);
        const demodata::cDemoScreenRect& r = demodata::kDemoPauseSlotRects[i];
        const int paused = IconTexels(pausedB, r), playing = IconTexels(playB, r), after = IconTexels(backB, r);
        std::printf("weapon slot %d: icon texels %d (playing %d, after %d)\n", i, paused, playing, after);
        EXPECT_GE(paused, kIconTexels) << "no weapon icon in the slot under the open menu";
        EXPECT_LT(playing, kNoIconTexels);
        EXPECT_LT(after, kNoIconTexels) << "the weapon icon stayed after the return";
    }
    EXPECT_GE(moving, kMovedPixels) << "the walking player should move the world in play";
    EXPECT_EQ(held, 0) << "the world moved under the open menu";
    EXPECT_GE(movingAgain, kMovedPixels) << "the world did not move again after the return";
}

} // namespace pause_gl
