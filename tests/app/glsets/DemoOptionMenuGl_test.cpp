// The option menu opened by "[DEV_OPTIONS] 1" over the demo room on GL,
// driven by a scripted pad: once it is ready its six entries show; down to
// the sound page, into its first slider, and two Left presses move the
// slider's knob left by two of its 16 steps while the demo music's tracks
// play quieter by the same factor as the volume; "no" to the save question
// gives the music its level back, and once the menu has left no option
// texel remains.

#include "app/gl/DemoGameGl.h"

#include "demodata/DemoOptionLayouts.h"
#include "sound/SoundApi.h"
#include "sound/SoundCuePlayer.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/BgmTrack.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/cOptionMenuPage.h"
#include "ui/menu/cOptionSoundPage.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace option_gl {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr char kOptionSettings[] = "gl-option-settings.txt";
// Frames of play: the menu is ready before the first press (60).
constexpr int kMenuShown = 40;
// Down three times to the sound entry (row 3), decide, decide on the
// first slider, then Left twice.
// first slider, Left twice; back to the page's list, back (the save
// question), decide on its first choice, "no"; back: the menu leaves.
// The bits are hexadecimal: 1 left, 4 down, 10 A, 20 B.
constexpr char kOptionPad[] = "60 1 4 0 0, 70 1 4 0 0, 80 1 4 0 0, 110 1 10 0 0, 150 1 10 0 0, "
                              "190 1 1 0 0, 210 1 1 0 0, 260 1 20 0 0, 280 1 20 0 0, 360 1 10 0 0, 420 1 20 0 0";
constexpr int kSliderEntered = 180, kKnobMoved = 250;
// The last press (the back that leaves), the frame by which the menu has
// left, and the frames read after it goes (the presented picture one drawn
// without it).
constexpr int kLastPress = 420, kMenuLeft = 500, kAfterLeave = 4;
constexpr int kEntryTexels = 5000, kBackdropTexels = 1600;

std::vector<demodata::cGameFile> OptionFiles()
{
    std::vector<demodata::cGameFile> files = demo_gl::DemoGameFilesWithoutBanner();
    const std::string text =
        std::string("[INIT_STAGE] 1\n[INIT_ROOM] 0\n[DEV_OPTIONS] 1\n[DEV_PAD] ") + kOptionPad + "\n";
    files.push_back({kOptionSettings, fixtures::Bytes(text.begin(), text.end())});
    return files;
}

// Texels of the option layouts' blue checker (blue well above red; the
// room's orange, grey and black have none).
bool IsOptionBlue(std::uint32_t c)
{
    const int red = static_cast<int>((c >> 16) & 0xFF), blue = static_cast<int>(c & 0xFF);
    return blue > 120 && blue > red + 50;
}

struct cBlueTexels {
    int count = 0;
    double meanX = 0.0;
};

// The 1280 x 720 UI fills the picture's width, centred in its height.
cPixelRect UiRect(const cPicture& p, float x0, float y0, float x1, float y1)
{
    const float s = static_cast<float>(p.width) / 1280.0f, top = (static_cast<float>(p.height) - 720.0f * s) * 0.5f;
    return {static_cast<int>(x0 * s), static_cast<int>(top + y0 * s), static_cast<int>(x1 * s),
            static_cast<int>(top + y1 * s)};
}

cPixelRect BackdropBand(const cPicture& p) { return UiRect(p, 440.0f, 56.0f, 840.0f, 64.0f); }

cBlueTexels BlueTexels(const cPicture& p, const cPixelRect& r)
{
    cBlueTexels t;
    double sum = 0.0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, p.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, p.width); ++x)
            if (IsOptionBlue(p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                      static_cast<std::size_t>(x)])) {
                ++t.count;
                sum += x;
            }
    t.meanX = t.count > 0 ? sum / t.count : 0.0;
    return t;
}

// The level each playing music track asks of its player (the volume pair
// times pair 6: one carries the level, the other 1 by the track's kind),
// by bank and track in order.
std::vector<float> MusicLevels()
{
    std::vector<float> levels;
    for (int b = 0; cBgmBank* bank = BgmManager::BankAt(b); ++b)
        for (int t = 0; t < bank->TrackCount(); ++t) {
            const cBgmTrack* track = bank->TrackAt(t);
            if (track == nullptr || track->Player() == nullptr || !track->IsPlaying())
                continue;
            const SoundCuePlayerParams p = track->Player()->RequestCopy();
            levels.push_back(p.pairs[kCuePairVolume][1] * p.pairs[kCuePair6][1]);
        }
    return levels;
}

class DemoOptionMenuGl : public demo_gl::DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoOptionMenuGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override { Start(OptionFiles(), kOptionSettings); }
};

TEST_F(DemoOptionMenuGl, TheEntriesShowAndTheSoundKnobMovesWithLeft)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(PlayTo(1, kMenuShown));
    const auto* menu = dynamic_cast<const cOptionMenuPage*>(HudWorkManager::Find(cOptionMenuPage::kHudId));
    ASSERT_NE(menu, nullptr) << "no option menu";
    ASSERT_EQ(menu->GetState(), cOptionMenuPage::kList) << "the menu is not listing its entries";
    const cPicture shown = Presented();
    ASSERT_GT(shown.width, 0);
    // The six entry labels and their cursors, x 470-740, y 120-410.
    const cPixelRect entries = UiRect(shown, 470.0f, 120.0f, 740.0f, 410.0f);
    const int entryTexels = BlueTexels(shown, entries).count;
    EXPECT_GE(entryTexels, kEntryTexels);
    // The menu's part 999, 400 x 8 at y 60: its layout colour, not black.
    const int backdropTexels = BlueTexels(shown, BackdropBand(shown)).count;
    std::printf("part 999: %d option texels\n", backdropTexels);
    EXPECT_GE(backdropTexels, kBackdropTexels);

    ASSERT_TRUE(PlayTo(1, kSliderEntered));
    const auto* page = dynamic_cast<const cOptionSoundPage*>(HudWorkManager::Find(cOptionSoundPage::kHudId));
    ASSERT_NE(page, nullptr) << "the sound page is not open";
    ASSERT_EQ(page->GetState(), cOptionSoundPage::kVolumeA) << "not on the first slider";
    const int indexBefore = page->GetVolumeIndex(0);
    const float musicBefore = SoundGetBgmVolume();
    const cPicture atRest = Presented();
    const std::vector<float> levelsBefore = MusicLevels();
    ASSERT_TRUE(PlayTo(1, kKnobMoved));
    const cPicture moved = Presented();
    const int indexAfter = page->GetVolumeIndex(0);
    const float musicAfter = SoundGetBgmVolume();
    const std::vector<float> levelsAfter = MusicLevels();
    // Above the slider's bar (y 137-143): the knob alone (y 124-156) right
    // of the row's choices.
    const cPixelRect band = UiRect(moved, demodata::kOptionSliderLeft + 220.0f, demodata::kOptionSliderY - 14.0f,
                                   demodata::kOptionSliderLeft + 320.0f, demodata::kOptionSliderY - 5.0f);
    const cBlueTexels a = BlueTexels(atRest, band), b = BlueTexels(moved, band);
    std::printf("slider index %d -> %d, music volume %.4f -> %.4f; knob %d texels at x %.1f, then %d at x %.1f\n",
                indexBefore, indexAfter, static_cast<double>(musicBefore), static_cast<double>(musicAfter), a.count,
                a.meanX, b.count, b.meanX);
    EXPECT_EQ(indexAfter, indexBefore - 2);
    EXPECT_LT(musicAfter, musicBefore) << "the music's option volume";
    ASSERT_FALSE(levelsBefore.empty()) << "no music plays in the demo room";
    ASSERT_EQ(levelsAfter.size(), levelsBefore.size());
    for (std::size_t i = 0; i < levelsBefore.size(); ++i) {
        std::printf("music track %zu: level %.4f, then %.4f\n", i, static_cast<double>(levelsBefore[i]),
                    static_cast<double>(levelsAfter[i]));
        EXPECT_NEAR(levelsAfter[i], levelsBefore[i] * musicAfter / musicBefore, 1e-3f) << "track " << i;
    }
    ASSERT_GT(a.count, 20);
    ASSERT_GT(b.count, 20);
    const double step = static_cast<double>(cOptionSoundPage::kSliderWidth) / 16.0 * moved.width / 1280.0;
    EXPECT_NEAR(a.meanX - b.meanX, 2.0 * step, 3.0) << "the knob moves two steps left";

    // "No" gave the music its volume back; the menu has left the screen.
    int frame = kLastPress;
    ASSERT_TRUE(PlayTo(1, frame));
    while (frame < kMenuLeft && HudWorkManager::Find(cOptionMenuPage::kHudId) != nullptr)
        ASSERT_TRUE(PlayTo(1, ++frame));
    EXPECT_EQ(HudWorkManager::Find(cOptionMenuPage::kHudId), nullptr) << "the menu did not leave by " << kMenuLeft;
    std::printf("the menu left at frame %d\n", frame);
    frame += kAfterLeave;
    ASSERT_TRUE(PlayTo(1, frame));
    EXPECT_EQ(HudWorkManager::Find(cOptionMenuPage::kHudId), nullptr) << "the menu came back";
    EXPECT_EQ(SoundGetBgmVolume(), musicBefore);
    const std::vector<float> levelsBack = MusicLevels();
    ASSERT_EQ(levelsBack.size(), levelsBefore.size());
    for (std::size_t i = 0; i < levelsBefore.size(); ++i)
        EXPECT_NEAR(levelsBack[i], levelsBefore[i], 1e-3f) << "track " << i << " after \"no\"";
    const cPicture left = Presented();
    const int entryTexelsAfter = BlueTexels(left, UiRect(left, 470.0f, 120.0f, 740.0f, 410.0f)).count;
    std::printf("entries: %d option texels in the list, %d once the menu has left\n", entryTexels, entryTexelsAfter);
    EXPECT_LE(entryTexelsAfter, kEntryTexels / 50);
    EXPECT_LE(BlueTexels(left, BackdropBand(left)).count, kBackdropTexels / 50);
}

} // namespace option_gl
