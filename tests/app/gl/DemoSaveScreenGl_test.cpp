// The save screen of the demo folder on the GL backend: the run saves
// chapter slot 0 ("[DEV_SAVE] 10 0", to the test's data home), then the
// developer key "[DEV_SCREEN] b0000100" opens the save menu; once it lists
// the slots, the first row's play time parts show their tinted digits in
// the presented frame, where the empty rows below show none, and none
// showed before the menu opened.

#include "DemoGameGl.h"

#include "demodata/DemoSaveScreens.h"
#include "hw/os/DevSettings.h"
#include "save/ChapterData.h"
#include "save/SaveSequencer.h"
#include "ui/DevScreen.h"
#include "ui/menu/HudSaveSlotMenu.h"

#include <algorithm>
#include <string>

namespace {

constexpr char kSaveScreenSettings[] = "save-screen-settings.txt";
constexpr int kSaveScreenPasses = 1500;
// Passes after the list is up, for the rows' visuals to draw.
constexpr int kSaveRowsShown = 30;

// Texels of the play time's tint (magenta: red and blue high, green low).
int TintTexels(const demodata::cPicture& p, const demodata::cPixelRect& r)
{
    int n = 0;
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, p.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, p.width); ++x) {
            const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                             static_cast<std::size_t>(x)];
            const int red = static_cast<int>((c >> 16) & 0xFF), green = static_cast<int>((c >> 8) & 0xFF),
                      blue = static_cast<int>(c & 0xFF);
            if (red > 150 && blue > 150 && green < red - 80 && green < blue - 80)
                ++n;
        }
    return n;
}

// The play time's rectangle of visible row `row` in the picture: the
// 1280 x 720 UI fills the picture's width, centred in its height.
demodata::cPixelRect TimeRect(const demodata::cPicture& p, int row)
{
    const float s = static_cast<float>(p.width) / 1280.0f, top = (static_cast<float>(p.height) - 720.0f * s) * 0.5f;
    const demodata::cDemoScreenRect& r = demodata::kDemoSaveTimeRect;
    const float dy = demodata::kDemoSaveRowStep * static_cast<float>(row);
    return {static_cast<int>(r.x0 * s) - 2, static_cast<int>(top + (r.y0 + dy) * s) - 2,
            static_cast<int>(r.x1 * s) + 2, static_cast<int>(top + (r.y1 + dy) * s) + 2};
}

std::string DemoSettingsText()
{
    for (const demodata::cGameFile& f : demodata::DemoGameFilesOnce())
        if (f.path == demodata::kSettingsName)
            return std::string(f.bytes.begin(), f.bytes.end());
    return {};
}

class DemoSaveScreenGl : public demo_gl::DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoSaveScreenGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override
    {
        settings = DemoSettingsText() + "\n[DEV_SAVE] 10 0\n";
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        files.push_back({kSaveScreenSettings, fixtures::Bytes(settings.begin(), settings.end())});
        Start(files, kSaveScreenSettings);
        // The start-up load and the developer save keys, as the program
        // runs them before its first frame.
        if (!IsSkipped())
            AppPrepareFirstFrame();
    }
    template <typename F>
    bool PassUntil(F done)
    {
        for (int i = 0; i < kSaveScreenPasses; ++i) {
            if (done())
                return true;
            if (AppMainLoopPass() == 0)
                return false;
        }
        return false;
    }
    void TearDown() override
    {
        DevScreen::End();
        DemoGameGl::TearDown();
    }
    std::string settings;
};

} // namespace

TEST_F(DemoSaveScreenGl, TheFirstRowShowsItsPlayTimeDigitsAndTheEmptyRowsNone)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(PlayTo(1, 2));
    ASSERT_TRUE(PassUntil([] { return ChapterData::GetSlotStatus(0) == ChapterData::kSlotValid && IsSaveIdle(); }))
        << "slot 0 was never saved";
    const demodata::cPicture before = Presented();
    ASSERT_GT(before.width, 0);
    // The developer key given now: the menu opens on the next frame of play.
    const std::string more = settings + "[DEV_SCREEN] b0000100\n";
    DevSettings::SetText(more.c_str(), more.size());
    DevSettings::Parse();
    DevScreen::Configure();
    ASSERT_TRUE(PassUntil([] {
        return HudSaveSlotMenu::IsOpen() != 0 && HudSaveSlotMenu::GetState() == HudSaveSlotMenu::kChoose;
    })) << "the save menu never listed its slots";
    for (int i = 0; i < kSaveRowsShown; ++i)
        ASSERT_NE(AppMainLoopPass(), 0);
    const demodata::cPicture after = Presented();
    const demodata::cPixelRect first = TimeRect(after, 0);
    const int area = (first.x1 - first.x0) * (first.y1 - first.y0);
    const int shown = TintTexels(after, first), shownBefore = TintTexels(before, first);
    std::printf("slot 0's play time %d,%d - %d,%d: %d tinted texels (%d before the menu, of %d)\n", first.x0,
                first.y0, first.x1, first.y1, shown, shownBefore, area);
    // Six digits' thin strokes over part of the rectangle.
    EXPECT_GE(shown, area / 150) << "the first row's play time digits";
    EXPECT_LE(shownBefore, area / 500) << "the room alone";
    for (int row = 1; row < 5; ++row) {
        const int empty = TintTexels(after, TimeRect(after, row));
        std::printf("row %d's play time: %d tinted texels\n", row, empty);
        EXPECT_LE(empty, area / 500) << "row " << row << " is empty";
    }
}
