// The title of the demo folder on the GL backend, at a later title of the
// run (no opening movie): the attract picture and the start prompt typed
// from core.mes in the DejaVu atlas show while the title menu waits for the
// start press, the tail of its "y" whole below the baseline; the scripted pad's start press signs in and the menu's
// panel lights item 0 beside the six typed labels; the scripted Down moves
// the light to item 1, whose row then shows the highlight's texels where
// item 0's no longer does; Up and decide open sub-menu A, whose three
// labels are typed in the main menu's place. Before all that the boot's start-up logo fades
// in: by its 60th frame the word shows over the logo's rectangle. Over the
// title the difficulty screen shows its panel and, at the first difficulty,
// only its right arrow; the achievements show their list and count panel,
// Return the detail, Backspace closes each; the staff roll's band shows
// until its animation ends, and Return skips a second roll; the menu's
// Online ranking
// opens the ranking browser, whose listed rows show their rank digits.

#include "DemoGameGl.h"
#include "MessGlyphReads.h"
#include "RankingGlReads.h"

#include "app/DevPad.h"
#include "demodata/DemoAchievementScreens.h"
#include "demodata/DemoDifficultyScreen.h"
#include "demodata/DemoTitleScreens.h"
#include "hw/os/DevSettings.h"
#include "room/cR000.h"
#include "save/Ranking.h"
#include "scene/ScenarioManager.h"
#include "state/GameProgress.h"
#include "ui/TitleMenu.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/cHudTitleMenu.h"
#include "ui/menu/cRankingPanel.h"
#include "ui/mess/TitleHolders.h"
#include "ui/screen/HudCoreScreens.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudScreenTitle900.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The boot's three logos come first.
constexpr int kTitlePasses = 2400;
// Where the texts are typed (1280 x 720, y down): the start prompt below
// the picture, item 0's label left of its row.
constexpr demodata::cDemoScreenRect kPromptRect = {340.0f, 505.0f, 940.0f, 575.0f};
constexpr demodata::cDemoScreenRect kLabelRect = {60.0f, 190.0f, 430.0f, 258.0f};
constexpr int kLeastTextTexels = 100;
// Passes after a change for the highlights' fades to end.
constexpr int kSettled = demodata::kDemoTitleHighlightFrames + 10;

// Texels of the rectangle whose colour is within `within` of (r, g, b)
// in each channel.
int TexelsNear(const demodata::cPicture& p, const demodata::cPixelRect& rect, int r, int g, int b, int within)
{
    int n = 0;
    for (int y = std::max(rect.y0, 0); y < std::min(rect.y1, p.height); ++y)
        for (int x = std::max(rect.x0, 0); x < std::min(rect.x1, p.width); ++x) {
            const std::uint32_t c = p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                             static_cast<std::size_t>(x)];
            if (std::abs(static_cast<int>((c >> 16) & 0xFF) - r) <= within &&
                std::abs(static_cast<int>((c >> 8) & 0xFF) - g) <= within &&
                std::abs(static_cast<int>(c & 0xFF) - b) <= within)
                ++n;
        }
    return n;
}

// The checker's blue texels.
int CheckerTexels(const demodata::cPicture& p, const demodata::cPixelRect& r)
{
    return TexelsNear(p, r, 0x30, 0x70, 0xC0, 39);
}

// Texels of the message text's colour (247, 242, 217), filtered edges
// aside.
int TextTexels(const demodata::cPicture& p, const demodata::cPixelRect& r)
{
    return TexelsNear(p, r, 247, 242, 217, 12);
}

// The logo word's light texels (its glyphs are white).
int WordTexels(const demodata::cPicture& p, const demodata::cPixelRect& r)
{
    return TexelsNear(p, r, 0xFF, 0xFF, 0xFF, 80);
}
// The word's glyphs cover a small part of the logo's rectangle.
constexpr int kLeastWordTexels = 50;

// A rectangle of the 1280 x 720 UI in the picture (the UI fills its width,
// centred in its height), moved down `down` UI pixels.
demodata::cPixelRect UiRect(const demodata::cPicture& p, const demodata::cDemoScreenRect& r, float down = 0.0f)
{
    const float s = static_cast<float>(p.width) / 1280.0f, top = (static_cast<float>(p.height) - 720.0f * s) * 0.5f;
    return {static_cast<int>(r.x0 * s) + 2, static_cast<int>(top + (r.y0 + down) * s) + 2,
            static_cast<int>(r.x1 * s) - 2, static_cast<int>(top + (r.y1 + down) * s) - 2};
}

std::string TitleSettingsText()
{
    for (const demodata::cGameFile& f : demodata::DemoGameFilesOnce())
        if (f.path == demodata::kTitleSettingsName)
            return std::string(f.bytes.begin(), f.bytes.end());
    return {};
}

// The title's settings with these lines added.
std::vector<demodata::cGameFile> TitleFilesWith(const std::string& more)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    for (demodata::cGameFile& f : files)
        if (f.path == demodata::kTitleSettingsName)
            f.bytes.insert(f.bytes.end(), more.begin(), more.end());
    return files;
}

class DemoTitleGl : public demo_gl::DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    explicit DemoTitleGl(const char* more = "") : DemoGameGl(demo_gl::kDesignFrame), more_(more) {}
    void SetUp() override
    {
        // A later title of the run: straight to the menu.
        TitleVisited = 1;
        Start(TitleFilesWith(more_), demodata::kTitleSettingsName);
        if (!IsSkipped())
            AppPrepareFirstFrame();
    }
    void TearDown() override
    {
        cHudTitleMenu::ResetScript();
        cRankingPanel::ResetInputScript();
        Ranking::SetTestMode(0);
        DemoGameGl::TearDown();
        TitleVisited = 0;
    }
    template <typename F>
    bool PassUntil(F done)
    {
        for (int i = 0; i < kTitlePasses; ++i) {
            if (done())
                return true;
            if (AppMainLoopPass() == 0)
                return false;
        }
        return false;
    }
    bool Passes(int n)
    {
        for (int i = 0; i < n; ++i)
            if (AppMainLoopPass() == 0)
                return false;
        return true;
    }
    // More developer settings from now on (the scripted pad counts from
    // its configuration).
    void AddSettings(const std::string& more) const
    {
        const std::string text = TitleSettingsText() + more_ + more;
        DevSettings::SetText(text.c_str(), text.size());
        DevSettings::Parse();
        DevPad::Configure();
    }
    static int LabelTexels(const demodata::cPicture& p, int item)
    {
        return TextTexels(p, UiRect(p, kLabelRect, demodata::kDemoTitleRowStep * static_cast<float>(item)));
    }
    int ItemTexels(const demodata::cPicture& p, int item) const
    {
        return CheckerTexels(p, UiRect(p, demodata::kDemoTitleItemRect,
                                       demodata::kDemoTitleRowStep * static_cast<float>(item)));
    }

private:
    std::string more_;
};

// The title menu's tests: the boot's logos skipped ("[DEV_LOGO_SKIP] 1"),
// which the logo's own test reads.
class DemoTitleMenuGl : public DemoTitleGl {
protected:
    DemoTitleMenuGl() : DemoTitleGl("[DEV_LOGO_SKIP] 1\n") {}
};

} // namespace

TEST_F(DemoTitleGl, TheStartUpLogoShowsAtItsSixtiethFrame)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(PassUntil([] {
        const cHudScreenTitle900* screen = TitleHolders::GetTitleScreen();
        return screen != nullptr && screen->GetLogo() != nullptr;
    })) << "the boot never showed the logo";
    const cHudScreenTitle900* screen = TitleHolders::GetTitleScreen();
    EXPECT_EQ(screen->GetLogoType(), 1) << "the boot's first logo";
    EXPECT_EQ(screen->GetLogo()->GetPartPattern(10), cHudScreenTitle900::LogoPattern(1));
    const demodata::cPicture first = Presented();
    ASSERT_GT(first.width, 0);
    const demodata::cPixelRect logo = UiRect(first, demodata::kDemoTitleLogoRect);
    const int area = (logo.x1 - logo.x0) * (logo.y1 - logo.y0);
    const int atFirst = WordTexels(first, logo);
    ASSERT_TRUE(Passes(59));
    const demodata::cPicture sixtieth = Presented();
    const int atSixtieth = WordTexels(sixtieth, logo);
    std::printf("logo: %d word texels at its first frame, %d at its 60th, of %d\n", atFirst, atSixtieth, area);
    EXPECT_LT(atFirst, kLeastWordTexels / 10) << "the logo fades in from black";
    EXPECT_GT(atSixtieth, kLeastWordTexels) << "the faded-in logo shows the word";
    EXPECT_EQ(screen->IsDone(), 0) << "held for 150 frames";
}

TEST_F(DemoTitleMenuGl, TheAttractPictureThenTheMenuWhoseHighlightFollowsDown)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(PassUntil([] { return TitleMenuIsWaitingForStart() != 0; }))
        << "the title menu never waited for the start press";
    ASSERT_TRUE(Passes(2));
    const demodata::cPicture attract = Presented();
    ASSERT_GT(attract.width, 0);
    const demodata::cPixelRect picture = UiRect(attract, demodata::kDemoTitlePictureRect);
    const int pictureArea = (picture.x1 - picture.x0) * (picture.y1 - picture.y0);
    const int attractTexels = CheckerTexels(attract, picture);
    std::printf("attract picture: %d checker texels of %d\n", attractTexels, pictureArea);
    EXPECT_GT(attractTexels, pictureArea / 4) << "the attract picture shows";
    const int promptTexels = TextTexels(attract, UiRect(attract, kPromptRect));
    std::printf("start prompt: %d text texels\n", promptTexels);
    EXPECT_GT(promptTexels, kLeastTextTexels) << "the start prompt is typed below the picture";
    // The tail of its "y" reaches below the baseline its "n" stands on.
    const cMessPlayerHud* prompt = TitleHolders::GetTitle()->GetPromptText();
    ASSERT_NE(prompt, nullptr);
    const demo_gl::cTailReading tail = demo_gl::ReadTail(attract, nullptr, *prompt, 'y', 'n');
    std::printf("start prompt: the y's tail %d rows below the n, of a %d-row quad\n", tail.depth, tail.quadHeight);
    ASSERT_TRUE(tail.found) << "the prompt's y and n show";
    EXPECT_GE(tail.depth * demo_gl::kTailDivisor, tail.quadHeight) << "the y is drawn whole, its tail below the baseline";

    // Pad 0's A from the second frame on: the start press.
    AddSettings("[DEV_PAD] 2 4 10 0 0\n");
    ASSERT_TRUE(PassUntil([] {
        const cHudTitleMenu* menu = TitleHolders::GetTitle();
        return menu != nullptr && menu->GetState() == cHudTitleMenu::kMenus && menu->GetSubState() == 1 &&
               menu->GetStateParameter1() == 1;
    })) << "the start press never led to the main menu";
    ASSERT_TRUE(Passes(kSettled));
    const demodata::cPicture menu = Presented();
    const int firstAt0 = ItemTexels(menu, 0), secondAt0 = ItemTexels(menu, 1);
    std::printf("menu: item 0 %d, item 1 %d checker texels; picture %d\n", firstAt0, secondAt0,
                CheckerTexels(menu, picture));
    const demodata::cPixelRect row = UiRect(menu, demodata::kDemoTitleItemRect);
    const int rowArea = (row.x1 - row.x0) * (row.y1 - row.y0);
    EXPECT_GT(firstAt0, rowArea / 4) << "item 0 is lit";
    EXPECT_LT(secondAt0, rowArea / 20) << "item 1 is not";
    for (int item = 0; item < cHudTitleMenu::kMainItems; ++item) {
        const int text = LabelTexels(menu, item);
        std::printf("item %d's label: %d text texels\n", item, text);
        EXPECT_GT(text, kLeastTextTexels) << "item " << item << "'s label is typed";
    }

    ASSERT_EQ(TitleHolders::GetTitle()->GetMainIndex(), 0);
    // The menu words' Down, through the title menu's scripted input.
    ASSERT_EQ(cHudTitleMenu::ScriptInputText("1 0 4"), 1);
    ASSERT_TRUE(PassUntil([] { return TitleHolders::GetTitle()->GetMainIndex() == 1; })) << "Down never moved";
    ASSERT_TRUE(Passes(kSettled));
    const demodata::cPicture moved = Presented();
    const int firstAt1 = ItemTexels(moved, 0), secondAt1 = ItemTexels(moved, 1);
    std::printf("after Down: item 0 %d, item 1 %d checker texels\n", firstAt1, secondAt1);
    EXPECT_LT(firstAt1, rowArea / 20) << "item 0's highlight faded out";
    EXPECT_GT(secondAt1, rowArea / 4) << "item 1 is lit";
    EXPECT_GT(LabelTexels(moved, 1), kLeastTextTexels) << "the labels stay";

    // Up to item 0 and decide: sub-menu A's three labels take the main
    // menu's place.
    ASSERT_EQ(cHudTitleMenu::ScriptInputText("1 0 8"), 1);
    ASSERT_TRUE(PassUntil([] { return TitleHolders::GetTitle()->GetMainIndex() == 0; })) << "Up never moved";
    ASSERT_EQ(cHudTitleMenu::ScriptInputText("1 10 0"), 1);
    ASSERT_TRUE(PassUntil([] {
        const cHudTitleMenu* title = TitleHolders::GetTitle();
        return title->GetSubState() == cHudTitleMenu::kSubMenuA &&
               title->GetLabelMenu() == cHudTitleMenu::kSubMenuA;
    })) << "sub-menu A's labels never showed";
    ASSERT_TRUE(Passes(kSettled));
    const demodata::cPicture sub = Presented();
    for (int item = 0; item < cHudTitleMenu::kMainItems; ++item) {
        const int text = LabelTexels(sub, item);
        std::printf("sub-menu A, row %d's label: %d text texels\n", item, text);
        if (item < cHudTitleMenu::kSubItemsA)
            EXPECT_GT(text, kLeastTextTexels) << "sub-menu A's item " << item << " is typed";
        else
            EXPECT_LT(text, kLeastTextTexels / 4) << "the main menu's label of row " << item << " is gone";
    }
}

// The ranking browser the title room made, while it is listed.
const cRankingPanel* TitleRankingPanel()
{
    for (int i = 0, n = HudWorkManager::GetCount(); i < n; ++i)
        if (const auto* panel = dynamic_cast<const cRankingPanel*>(HudWorkManager::GetAt(i)))
            return panel;
    return nullptr;
}

// The title room's script.
cR000* TitleRoom()
{
    for (int slot = 0; slot < 8; ++slot)
        if (auto* room = dynamic_cast<cR000*>(ScenarioManager::GetRoomScript(slot)))
            return room;
    return nullptr;
}

constexpr int kAchievementsChoice = 7, kStaffRollChoice = 12;

bool AtAchievementStep(int step)
{
    const cR000* room = TitleRoom();
    return room != nullptr && room->mode == cR000::kModeChoice && room->choice == kAchievementsChoice &&
           room->step == step;
}

struct cPanelRead {
    const char* name;
    const demodata::cDemoScreenRect& rect;
    bool shown;
};

// Each panel's checker shown (a quarter of its rectangle) or not (a
// twentieth), none of it on the frame before.
::testing::AssertionResult ExpectPanels(const demodata::cPicture& before, const demodata::cPicture& p,
                                        std::initializer_list<cPanelRead> panels)
{
    for (const cPanelRead& panel : panels) {
        const demodata::cPixelRect r = UiRect(p, panel.rect);
        const int area = (r.x1 - r.x0) * (r.y1 - r.y0), shown = CheckerTexels(p, r), was = CheckerTexels(before, r);
        std::printf("achievements' %s: %d checker texels of %d (%d before)\n", panel.name, shown, area, was);
        if (was >= area / 20)
            return ::testing::AssertionFailure() << panel.name << " on the title before";
        if (panel.shown ? shown < area / 4 : shown >= area / 20)
            return ::testing::AssertionFailure() << panel.name << (panel.shown ? " not shown" : " shown");
    }
    return ::testing::AssertionSuccess();
}

TEST_F(DemoTitleMenuGl, TheDifficultyScreenShowsItsPanelAndArrowsThenOnlineRankingListsRowsWithRankDigits)
{
    if (IsSkipped())
        return;
    ASSERT_EQ(cRankingPanel::ScriptInputText("5 10 0"), 1);
    ASSERT_TRUE(PassUntil([] { return TitleMenuIsWaitingForStart() != 0; }));
    ASSERT_TRUE(Passes(2));
    ASSERT_EQ(Ranking::IsTestMode(), 1) << "the title's settings answer the ranking from its test rows";
    const demodata::cPicture before = Presented();
    ASSERT_GT(before.width, 0);

    // The difficulty screen at the first difficulty: nothing to its left.
    const int difficulty = gGameProgress.difficulty;
    cGameProgress::SetDifficulty(0);
    cHudScreen* screen = HudSystem::OpenScreen(0x101000u);
    ASSERT_NE(dynamic_cast<cHudScreenCore101*>(screen), nullptr);
    ASSERT_TRUE(Passes(kSettled));
    const demodata::cPicture chosen = Presented();
    HudSystem::CloseScreen(screen);
    cGameProgress::SetDifficulty(difficulty);
    const struct {
        const char* name;
        const demodata::cDemoScreenRect& rect;
        bool shown;
    } parts[] = {{"panel", demodata::kDemoDifficultyPanel, true},
                 {"left arrow", demodata::kDemoDifficultyLeftArrow, false},
                 {"right arrow", demodata::kDemoDifficultyRightArrow, true}};
    for (const auto& part : parts) {
        const demodata::cPixelRect r = UiRect(chosen, part.rect);
        const int area = (r.x1 - r.x0) * (r.y1 - r.y0), shown = CheckerTexels(chosen, r);
        std::printf("difficulty screen's %s: %d checker texels of %d (%d on the title)\n", part.name, shown, area,
                    CheckerTexels(before, r));
        EXPECT_LT(CheckerTexels(before, r), area / 20) << part.name << " on the title";
        if (part.shown)
            EXPECT_GT(shown, area / 4) << part.name;
        else
            EXPECT_LT(shown, area / 20) << part.name;
    }
    ASSERT_TRUE(Passes(2));

    // Achievements: the list and its count panel beside the attract
    // picture; Return opens the detail beside the counts, Backspace closes
    // it, and again the list.
    cHudTitleMenu::Script(kAchievementsChoice, 1);
    ASSERT_TRUE(PassUntil([] { return AtAchievementStep(2); })) << "the achievement list never listed";
    ASSERT_TRUE(Passes(kSettled));
    const demodata::cPicture listed = Presented();
    ASSERT_TRUE(ExpectPanels(before, listed, {{"list", demodata::kDemoAchievementList, true},
                                              {"counts", demodata::kDemoAchievementCounts, true},
                                              {"detail", demodata::kDemoAchievementDetail, false}}));
    AddSettings("[DEV_KEYS] 1 4 10\n");
    ASSERT_TRUE(PassUntil([] { return AtAchievementStep(13); })) << "the detail never showed";
    ASSERT_TRUE(Passes(kSettled));
    const demodata::cPicture detail = Presented();
    ASSERT_TRUE(ExpectPanels(before, detail, {{"list", demodata::kDemoAchievementList, true},
                                              {"detail", demodata::kDemoAchievementDetail, true}}));
    AddSettings("[DEV_KEYS] 1 4 8\n");
    ASSERT_TRUE(PassUntil([] { return AtAchievementStep(2); })) << "the detail never closed";
    ASSERT_TRUE(Passes(kSettled));
    AddSettings("[DEV_KEYS] 1 4 8\n");
    ASSERT_TRUE(PassUntil([] { return TitleRoom() != nullptr && TitleRoom()->mode == cR000::kModeLoop; }))
        << "back to the title";
    ASSERT_TRUE(Passes(kSettled));
    const demodata::cPicture back = Presented();
    ASSERT_TRUE(ExpectPanels(before, back, {{"list", demodata::kDemoAchievementList, false},
                                            {"detail", demodata::kDemoAchievementDetail, false}}));
    // The staff roll (back in the menu, no longer waiting for the start
    // press): its band shows, plays out and the title is back; a second
    // roll ends at Return.
    const auto rolling = [] { return TitleRoom() != nullptr && TitleRoom()->creditsWork != nullptr; };
    const auto atTitle = [] { return TitleRoom() != nullptr && TitleRoom()->mode == cR000::kModeLoop; };
    ASSERT_NE(TitleHolders::GetTitle(), nullptr);
    TitleHolders::GetTitle()->Decide(kStaffRollChoice);
    ASSERT_TRUE(PassUntil(rolling)) << "the staff roll never started";
    ASSERT_TRUE(Passes(demodata::kDemoStaffRollFrames / 2));
    const demodata::cPicture roll = Presented();
    {
        const demodata::cPixelRect r = UiRect(roll, demodata::kDemoStaffRollRect);
        const int area = (r.x1 - r.x0) * (r.y1 - r.y0);
        std::printf("staff roll's band: %d checker texels of %d (%d before)\n", CheckerTexels(roll, r), area,
                    CheckerTexels(before, r));
        EXPECT_GT(CheckerTexels(roll, r), area / 4) << "the band";
        EXPECT_LT(CheckerTexels(before, r), area / 20) << "no band before";
    }
    int rollPasses = 0;
    for (; rollPasses < 4 * demodata::kDemoStaffRollFrames && !atTitle(); ++rollPasses)
        ASSERT_TRUE(Passes(1));
    std::printf("staff roll: over %d passes after its middle\n", rollPasses);
    EXPECT_TRUE(atTitle()) << "the roll played out";
    EXPECT_LE(rollPasses, demodata::kDemoStaffRollFrames) << "its group's end";
    ASSERT_TRUE(Passes(kSettled));
    TitleHolders::GetTitle()->Decide(kStaffRollChoice);
    ASSERT_TRUE(PassUntil(rolling));
    AddSettings("[DEV_KEYS] 1 4 10\n");
    int skipPasses = 0;
    for (; skipPasses < 20 && !atTitle(); ++skipPasses)
        ASSERT_TRUE(Passes(1));
    EXPECT_TRUE(atTitle()) << "Return skips the roll (" << skipPasses << " passes)";
    ASSERT_TRUE(Passes(kSettled));
    TitleHolders::GetTitle()->Decide(cHudTitleMenu::kResultOnline);
    ASSERT_TRUE(PassUntil([] {
        const cRankingPanel* panel = TitleRankingPanel();
        return panel != nullptr && panel->GetPanelState() == cRankingPanel::kBrowse;
    })) << "the title's ranking browser never listed its rows";
    // For the rows' visuals to draw.
    ASSERT_TRUE(Passes(30));
    const demodata::cPicture after = Presented();
    ASSERT_GT(after.width, 0);
    const demodata::cPixelRect first = demo_gl::RankRect(after, 0);
    const int shown = demo_gl::RankTintTexels(after, first), shownBefore = demo_gl::RankTintTexels(before, first);
    std::printf("title ranking, row 0's rank: %d tinted texels (%d on the title)\n", shown, shownBefore);
    EXPECT_GE(shown, demo_gl::kRankDigitTexels) << "the first row's rank digits";
    EXPECT_LE(shownBefore, demo_gl::kRankDigitTexels / 10) << "none on the title";
}
