// The demo as a game ("demo-game-settings.txt") on the GL backend, one run
// read all along: the title's stand-in choice of a new game, the player in
// the demo's own room 0x1f8 over its lit floor under chapter 0's title card
// (its checker band, gone once the card closes) and its vitality gauge faded
// out (nobody near), then, with W held through the keyboard, the walk into
// the room's door and the player in the battle room 0x190 over its lit
// floor. Turned back to face the soldiers, Tab opens the pause menu once
// one is in: its first weapon slot's icon drawn over the held room, which
// stands still under it (the picture, the player and the soldiers) for 60
// frames; Tab again closes it and the soldiers move on. Then, with Enter
// tapped alone, the gauge lit while soldiers are near, a soldier's green in
// its box as it stands, the punches fell the battle's soldiers, the battle
// is graded as the settings' verse and its tally's panel drawn over the
// room. Over that last frame the developer panels of "--demo panels" are
// switched on one at a time (the list, the message window, the system text,
// the banner): each changes the picture where the default run's frame had
// stood still, so none of them was there before. The battle is chapter 0's
// last: the chapter ends into the results room, cleared, and a press there
// goes on to the title (no continue point saved in this run). The path is
// played at a sixteenth frame; a second run to the pause, at a quarter
// frame, reads the title card's band and the pause menu's icon, whose small
// squares blend away at the smaller size.

#include "DemoGameGl.h"
#include "app/DevMessage.h"
#include "app/glsets/GaugeTintGl.h"
#include "app/DevPad.h"
#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoHudGauge.h"
#include "demodata/DemoPauseScreens.h"
#include "demodata/DemoPauseSubScreen.h"
#include "demodata/DemoShopScreens.h"
#include "enemy/em0000.h"
#include "event/EventSystem.h"
#include "event/Module.h"
#include "hw/app/GameFlags.h"
#include "hw/input/KeyCode.h"
#include "hw/os/DevSettings.h"
#include "obj/TargetManager.h"
#include "room/DemoGameRoom.h"
#include "room/cR000.h"
#include "save/ChapterData.h"
#include "scene/RoomScriptLibrary.h"
#include "save/SaveData.h"
#include "save/SaveSequencer.h"
#include "save/SaveSlotServices.h"
#include "scene/ChapterRecords.h"
#include "scene/BattleResults.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "ui/DevHud.h"
#include "ui/TitleCard.h"
#include "ui/DevList.h"
#include "ui/ChapterMenuScreens.h"
#include "ui/DevWindow.h"
#include "ui/element/HudFacade.h"
#include "ui/element/UiEventCalls.h"
#include "ui/element/UiFlow.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/cHudItemCursor.h"
#include "ui/element/cHudPauseSubScreen.h"
#include "ui/menu/HudSaveSlotMenu.h"
#include "ui/element/MenuFlow.h"
#include "ui/hud/HudFacadeFeed.h"
#include "ui/menu/cHudTitleMenu.h"
#include "ui/screen/HudScreenFacade.h"
#include "scene/ChapterResult.h"
#include "ui/screen/cHudScreenResult300.h"
#include "ui/screen/cHudScreenChapter000.h"
#include "ui/screen/cHudScreenResult900.h"
#include "demodata/DemoChapterScreens.h"
#include "demodata/DemoGameOverScreens.h"
#include "scene/GameOver.h"
#include "ui/element/cHudPrompts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A soldier's body as its box is read (height at scale 1, half-width) and
// the least of its green texels that shows it (at 1280 x 720).
constexpr float kSoldierHeight = 3.0f, kSoldierRadius = 0.5f;
constexpr int kMinSoldierTexels = 200;
constexpr int kSoldierReadStep = 10;
// Passes with a soldier near before the vitality gauge is read.
constexpr int kGaugeReadNear = 20;
// Frames after the tally is ready for its start countdown to run out.
constexpr int kTallySettle = 50;
// Passes for the pause menu to open and close, for its opening fade and the
// camera's last step to settle, and the held frames read under it.
constexpr int kPauseOpenPasses = 120, kPauseSettlePasses = 600, kPauseSettleStep = 20, kPauseHeldFrames = 60;
// Passes after the turn back that a soldier has to come in before the pause.
constexpr int kPauseAfter = 90;

std::string GameSettingsText()
{
    for (const demodata::cGameFile& f : demodata::DemoGameFilesOnce())
        if (f.path == demodata::kGameSettingsName)
            return std::string(f.bytes.begin(), f.bytes.end());
    return {};
}

// The settings with these lines from now on (the scripted keys count from
// their configuration).
void AddSettings(const std::string& more)
{
    const std::string text = GameSettingsText() + more;
    DevSettings::SetText(text.c_str(), text.size());
    DevSettings::Parse();
    DevPad::Configure();
}

// The save files a test writes (under the process's data folder, which
// the tests share) removed again as it ends.
class cNewSaveFiles {
public:
    cNewSaveFiles()
    {
        for (const std::filesystem::path& f : Files())
            before_.insert(f);
    }
    ~cNewSaveFiles()
    {
        std::error_code ec;
        for (const std::filesystem::path& f : Files())
            if (before_.count(f) == 0)
                std::filesystem::remove(f, ec);
    }

private:
    static std::vector<std::filesystem::path> Files()
    {
        std::vector<std::filesystem::path> files;
        const char* home = std::getenv("XDG_DATA_HOME");
        std::error_code ec;
        if (home == nullptr || !std::filesystem::is_directory(home, ec))
            return files;
        for (auto it = std::filesystem::recursive_directory_iterator(home, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec))
                files.push_back(it->path());
        return files;
    }
    std::set<std::filesystem::path> before_;
};

class DemoGamePathGl : public demo_gl::DemoGameGl {
protected:
    // The menus' and the results' labels read: a quarter frame; the path's
    // figures, floors, panels and gauges: a sixteenth; the save and the
    // menus' test reads no pixel, only the game's state.
    DemoGamePathGl() : DemoGameGl(FrameOfTest()) {}
    static demo_gl::cFrameSize FrameOfTest()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string_view name = test != nullptr ? test->name() : "";
        if (name == kStateOnlyTest)
            return demo_gl::kStateFrame;
        return name == kPathTest ? demo_gl::kSixteenthFrame : demo_gl::kQuarterFrame;
    }
    static constexpr std::string_view kStateOnlyTest =
        "SavedThenThePauseScreensQuitAndTheChapterMenusQuitToTheTitleWhoseContinueReturnsThere";
    static constexpr std::string_view kPathTest =
        "TheNewGameRoomThenTheBattleRoomPausedAndResumedWhoseSoldiersFallToPunchesAndAreGraded";
    void SetUp() override
    {
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        // The title's new game, chosen by its stand-in after 60 frames.
        const std::string text = GameSettingsText() + "[DEV_TITLE_CHOICES] 0 60\n";
        files.push_back({"path-settings.txt", fixtures::Bytes(text.begin(), text.end())});
        // A later title of the run: straight to the menu.
        TitleVisited = 1;
        // A test that ended a chapter and left before its results were
        // pressed on leaves the word set: each game starts with none ended.
        SceneManager::ClearChapterEnded();
        Start(files, "path-settings.txt");
    }
    void TearDown() override
    {
        cHudTitleMenu::ResetScript();
        DemoGameGl::TearDown();
        saves_.reset();
        TitleVisited = 0;
    }
    void ReadTheChapterResult();
    // The new game played into the demo's own room, kReadFrame frames on.
    void PlayIntoTheGameRoom()
    {
        ASSERT_EQ(AppPrepareFirstFrame(), 1);
        ASSERT_TRUE(PlayTo(2, demo_gl::kReadFrame));
        ASSERT_EQ(SceneManager::GetRoomId(), demodata::kGameRoom);
    }
    void PlayIntoThePausedBattle(bool marks);
    // The battle as the player turned back to the soldiers.
    demo_gl::cPicture beforeTally_;
    // Set by a test that saves: what it wrote goes once the program ended.
    std::unique_ptr<cNewSaveFiles> saves_;
};

} // namespace

namespace {

// The positions of the player and of every living soldier, in turn.
std::vector<D3DXVECTOR4> FightersAt()
{
    std::vector<D3DXVECTOR4> at;
    if (cGameObj* player = SceneManager::GetPlayerObject())
        at.push_back(player->Position());
    for (int i = 0; i < TargetManager::Count(); ++i)
        if (em0000* e = AsEm0000(TargetManager::Entry(i)); e != nullptr && e->hp > 0)
            at.push_back(e->Position());
    return at;
}

bool SamePlaces(const std::vector<D3DXVECTOR4>& a, const std::vector<D3DXVECTOR4>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z)
            return false;
    return true;
}

} // namespace

namespace {

// Passes between two punch taps (Enter, held for kPunchHold frames), and
// the passes the punches have to fell the battle's soldiers.
constexpr int kPunchEvery = 14, kPunchHold = 4;
constexpr int kPassesToFellByPunches = 3000, kTurnBackPasses = 45;

// A developer panel of the panels' settings: its line, what reads it, and
// the passes it takes to show once read.
struct cDevPanel {
    const char* name;
    const char* line;
    void (*configure)();
    int passes;
};
constexpr cDevPanel kDevPanels[] = {
    {"the fixture list", "[DEV_LIST] 10\n", DevList::Configure, 60},
    {"the message window", "[DEV_WINDOW] 1\n", DevWindow::Configure, 90},
    {"the system text", "[DEV_MESSAGE] 1000000c\n", DevMessage::Configure, DevMessage::kStartFrame + 60},
    {"the banner", "[DEV_HUD] 201\n", DevHud::Configure, 60},
};
// Passes over which a pixel has to stand still to be read, and the least of
// a panel's pixels that show it (at 1280 x 720).
constexpr int kStillPasses = 30, kMinPanelPixels = 400;

// The pixels the same in a and b that differ in c.
int ChangedWhereStill(const demo_gl::cPicture& a, const demo_gl::cPicture& b, const demo_gl::cPicture& c)
{
    if (a.pixels.size() != b.pixels.size() || b.pixels.size() != c.pixels.size())
        return 0;
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        n += a.pixels[i] == b.pixels[i] && b.pixels[i] != c.pixels[i] ? 1 : 0;
    return n;
}

} // namespace

namespace {

constexpr int kMenuPasses = 900;
constexpr int kChapterMenuRoom = 0xa10, kChapterEndRoom = 0xa20, kTitleRoom = 0x000;

// A key held for that many frames of play from the next one.
void Hold(int key, int frames)
{
    char line[48];
    std::snprintf(line, sizeof line, "[DEV_KEYS] 1 %d %d\n", frames, key);
    AddSettings(line);
}

// One tap of a key (held 4 frames) and the passes after it.
void Tap(int key, int passes = 20)
{
    Hold(key, 4);
    for (int i = 0; i < passes; ++i)
        AppMainLoopPass();
}

template <typename F>
int PassUntil(F&& done, int limit = kMenuPasses)
{
    int n = 0;
    for (; n < limit && !done(); ++n)
        if (AppMainLoopPass() == 0)
            break;
    return n;
}

cHudPauseSubScreen* PauseScreen()
{
    return dynamic_cast<cHudPauseSubScreen*>(UiFlow::GetElement());
}

} // namespace

namespace {

cHudScreenResult900* ResultScreenOpen()
{
    return dynamic_cast<cHudScreenResult900*>(HudSystem::FindScreen(cHudScreenResult900::kScreenId));
}

// The share of a rectangle's pixels a reading has to reach: the panel's
// colour fills most of it, a label's text a few percent.
constexpr int kPanelShare = 2, kTextShare = 40;
// The text's least channel at the quarter frame, where its glyphs blend.
constexpr int kTextLeast = 150;
// The event's subtitle (after its frames) and the player from behind, in
// texels of their readings.
constexpr int kSubtitleFrames = 20;
constexpr int kSubtitleLeast = 300, kPlayerLeast = 2000;

// The pixels that differ between two rectangles of a picture of the same
// size, at the same places in each.
int RowsDiffer(const demo_gl::cPicture& p, const demodata::cPixelRect& a, const demodata::cPixelRect& b)
{
    int n = 0;
    const int w = std::min(a.x1 - a.x0, b.x1 - b.x0), h = std::min(a.y1 - a.y0, b.y1 - b.y0);
    const auto at = [&p](int x, int y) {
        return p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            n += at(a.x0 + x, a.y0 + y) != at(b.x0 + x, b.y0 + y) ? 1 : 0;
    return n;
}

// The item cursor's mark: a fill of kCursorTint over the item, so its panel
// and label turn yellowish (red well above blue; neither the plain panel
// nor white text is).
int MarkTexels(const demo_gl::cPicture& p, const demodata::cPixelRect& r)
{
    return demo_gl::TexelsWhere(p, r, [](int cr, int, int cb) { return cr >= 100 && cr - cb >= 50; });
}

} // namespace

// The results room's screen: its panel with the rows' captions over the
// black room as it opens, no grade yet; once it has played out, every row
// of figures shows its digits and the grade its letter, the cell of the
// chapter's award.
void DemoGamePathGl::ReadTheChapterResult()
{
    PassUntil([] { return ResultScreenOpen() != nullptr && ResultScreenOpen()->IsReady() != 0; });
    ASSERT_NE(ResultScreenOpen(), nullptr) << "the chapter's result screen";
    ASSERT_EQ(ResultScreenOpen()->IsReady(), 1);
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(AppMainLoopPass(), 0);
    const demo_gl::cPicture opened = Presented();
    const demodata::cPixelRect panel = demo_gl::ScreenRect(opened, demodata::kDemoResultPanel);
    const demodata::cPixelRect grade = demo_gl::ScreenRect(opened, demodata::kDemoResultGrade);
    const int panelArea = (panel.x1 - panel.x0) * (panel.y1 - panel.y0);
    const int gradeArea = (grade.x1 - grade.x0) * (grade.y1 - grade.y0);
    const int panelTexels = demo_gl::ColourTexels(opened, panel, demodata::kDemoResultPanelArgb & 0xFFFFFFu);
    const int gradeBefore = demo_gl::WhiteTexels(opened, grade, kTextLeast);
    std::printf("the result screen opened: %d panel pixels of %d, %d white in the grade's place\n", panelTexels, panelArea,
                gradeBefore);
    EXPECT_GE(panelTexels, panelArea / kPanelShare) << "the result's panel";
    EXPECT_EQ(ResultScreenOpen()->GetRewardElement(), nullptr) << "the grade before the figures";
    EXPECT_LE(gradeBefore, gradeArea / 200) << "no grade drawn yet";

    const int passes = PassUntil([] { return ResultScreenOpen() == nullptr || ResultScreenOpen()->IsFinished() != 0; },
                                 3 * kMenuPasses);
    cHudScreenResult900* screen = ResultScreenOpen();
    ASSERT_TRUE(screen != nullptr && screen->IsFinished() != 0) << "the result played out after " << passes << " passes";
    const demo_gl::cPicture shown = Presented();
    const int award = ChapterResult::Get().rank;
    ASSERT_NE(screen->GetRewardElement(), nullptr) << "the grade's element";
    EXPECT_EQ(screen->GetRewardElement()->GetPartCell(10), cHudScreenResult900::RewardCell(award))
        << "the grade of award " << award;
    const int gradeAfter = demo_gl::WhiteTexels(shown, grade, kTextLeast);
    std::printf("the result played out in %d passes: award %d, grade cell %d, %d white pixels in the grade (of %d)\n",
                passes, award, screen->GetRewardElement()->GetPartCell(10), gradeAfter, gradeArea);
    EXPECT_GE(gradeAfter, gradeArea / (2 * kTextShare)) << "the grade's letter";
    for (int row = 0; row < demodata::kDemoResultRowCount; ++row) {
        const demodata::cPixelRect r = demo_gl::ScreenRect(shown, demodata::kDemoResultRows[row]);
        const int white = demo_gl::WhiteTexels(shown, r, kTextLeast), area = (r.x1 - r.x0) * (r.y1 - r.y0);
        std::printf("figures row %d: %d white pixels of %d\n", row, white, area);
        // Each row shows at least its units digit (the damage's only when
        // there was damage).
        EXPECT_GE(white, area / (9 * kTextShare)) << "the figures of row " << row;
    }
}

// The new game's room, the walk into the battle room and the pause once a
// soldier is in (held under the menu, moving on once it closed), read all
// along. With `marks` the title card's checker band and the pause menu's
// weapon icon are read too, whose small squares need a quarter frame.
void DemoGamePathGl::PlayIntoThePausedBattle(bool marks)
{
    // Scene 1 is the title, 2 the demo's own room.
    ExpectPlayerAndLitFloorAt(2);
    EXPECT_EQ(SceneManager::GetRoomId(), demodata::kGameRoom);
    // None of the developer panels is open in the game.
    EXPECT_EQ(DevHud::GetElement(), nullptr) << "the banner";
    EXPECT_EQ(DevList::GetList(), nullptr) << "the fixture list";
    EXPECT_EQ(DevMessage::Player(), nullptr) << "the system text";
    // The chapter start's title card over the room.
    const demodata::cPixelRect card = demo_gl::ScreenRect(Presented(), demodata::kDemoChapterCardPanel);
    const int cardArea = (card.x1 - card.x0) * (card.y1 - card.y0);
    ASSERT_NE(TitleCard::Title(), nullptr) << "chapter 0's title card";
    if (marks) {
        const int blue = demo_gl::CheckerBlueTexels(Presented(), card);
        std::printf("chapter card %d,%d - %d,%d: checker blue %d while shown (of %d)\n", card.x0, card.y0, card.x1,
                    card.y1, blue, cardArea);
        // Half the checker's squares are blue; the band's thin squares
        // blend at a quarter frame.
        EXPECT_GE(blue, cardArea / 10) << "the card's band";
    }
    {
        // No soldier near and nothing to show: the HUD's gauge has faded out.
        const demo_gl::cGaugeBarRead bar = demo_gl::ReadGaugeBar(Presented());
        std::printf("gauge bar in the empty room: %d front-bar pixels of %d\n", bar.front, bar.area);
        EXPECT_LE(bar.front, bar.area / 50) << "the vitality gauge hidden with nobody near";
    }
    // W held: the player walks ahead to the exit.
    AddSettings("[DEV_KEYS] 1 600 87\n");
    // The battle room's floor drawn and lit.
    ExpectPlayerAndLitFloorAt(3);
    ASSERT_EQ(SceneManager::GetRoomId(), demodata::kBattleRoom);
    // The title card closed in the first room.
    EXPECT_EQ(TitleCard::Title(), nullptr) << "the title card still open";
    if (marks) {
        const int blue = demo_gl::CheckerBlueTexels(Presented(), card);
        std::printf("chapter card's band in the battle room: checker blue %d (of %d)\n", blue, cardArea);
        EXPECT_LE(blue, cardArea / 50) << "the title card closed";
    }
    // The new game's room stood for chapter 0's first: the game is in it.
    EXPECT_EQ(gGameProgress.chapter, 0);
    // The player has walked on past the soldiers' points: S held a while
    // turns it back to face them (W let go), and the camera swings round
    // behind it. The soldiers come to it.
    AddSettings("[DEV_KEYS] 1 40 83\n");
    beforeTally_ = Presented();
    for (int i = 0; i < kTurnBackPasses; ++i)
        ASSERT_NE(AppMainLoopPass(), 0);

    // The pause, once a soldier is in the room.
    int passes = 0;
    for (; passes < kPauseAfter && FightersAt().size() < 2u; ++passes)
        ASSERT_NE(AppMainLoopPass(), 0);
    ASSERT_GE(FightersAt().size(), 2u) << "a soldier in the room";
    {
        const demo_gl::cPicture battle = Presented();
        const demodata::cPixelRect icon = demo_gl::ScreenRect(battle, demodata::kDemoPauseSlotRects[0]);
        const int iconArea = (icon.x1 - icon.x0) * (icon.y1 - icon.y0);
        // Tab pressed: the pause menu opens.
        AddSettings("[DEV_KEYS] 1 4 9\n");
        for (passes = 0; passes < kPauseOpenPasses && MenuFlow::Get().GetElement() == nullptr; ++passes)
            ASSERT_NE(AppMainLoopPass(), 0);
        ASSERT_NE(MenuFlow::Get().GetElement(), nullptr) << "no pause menu after " << passes << " passes";
        // Once its opening fades are done (a picture the same as the one
        // kPauseSettleStep passes before), 60 frames more show the same
        // picture and the fighters where they were.
        demo_gl::cPicture before = Presented();
        for (passes = 0; passes < kPauseSettlePasses; passes += kPauseSettleStep) {
            for (int i = 0; i < kPauseSettleStep; ++i)
                ASSERT_NE(AppMainLoopPass(), 0);
            demo_gl::cPicture now = Presented();
            const bool still = now.pixels == before.pixels;
            before = std::move(now);
            if (still)
                break;
        }
        ASSERT_LT(passes, kPauseSettlePasses) << "the picture under the pause menu never settles";
        const std::vector<D3DXVECTOR4> held = FightersAt();
        for (int i = 0; i < kPauseHeldFrames; ++i)
            ASSERT_NE(AppMainLoopPass(), 0);
        const demo_gl::cPicture after = Presented();
        EXPECT_TRUE(after.pixels == before.pixels) << "the picture changed under the pause menu";
        EXPECT_TRUE(SamePlaces(FightersAt(), held)) << "the player or a soldier moved under the pause menu";
        ASSERT_NE(MenuFlow::Get().GetElement(), nullptr) << "the pause menu closed by itself";
        // The icon's light orange reads as the costume's: red well above
        // green, green well above blue.
        if (marks) {
            const int iconBefore = demodata::CostumeTexels(battle, icon), iconAfter = demodata::CostumeTexels(after, icon);
            std::printf("pause menu: icon %d,%d - %d,%d %d orange texels in the battle, %d under the menu (of %d)\n",
                        icon.x0, icon.y0, icon.x1, icon.y1, iconBefore, iconAfter, iconArea);
            EXPECT_GE(iconAfter, iconArea / 3) << "the first weapon slot's icon";
            EXPECT_LE(iconBefore, iconArea / 10) << "the battle alone";
        }
        // Tab again: the menu closes and the soldiers move on.
        AddSettings("[DEV_KEYS] 1 4 9\n");
        for (passes = 0; passes < kPauseOpenPasses && MenuFlow::Get().GetElement() != nullptr; ++passes)
            ASSERT_NE(AppMainLoopPass(), 0);
        ASSERT_EQ(MenuFlow::Get().GetElement(), nullptr) << "the pause menu still open after " << passes << " passes";
        for (int i = 0; i < kPauseHeldFrames; ++i)
            ASSERT_NE(AppMainLoopPass(), 0);
        EXPECT_FALSE(SamePlaces(FightersAt(), held)) << "nothing moved once the pause menu closed";
    }
}

// The path on from the pause: the punches, the tally, the developer panels
// and the chapter's end, at a sixteenth frame (its readings are figures'
// boxes, panels and gauges; the title card's band and the pause icon are read
// at a quarter frame by the test after this one, which plays the path to the
// pause).
TEST_F(DemoGamePathGl, TheNewGameRoomThenTheBattleRoomPausedAndResumedWhoseSoldiersFallToPunchesAndAreGraded)
{
    if (IsSkipped())
        return;
    // The results room's save at the chapter's end.
    saves_ = std::make_unique<cNewSaveFiles>();
    PlayIntoThePausedBattle(false);
    ASSERT_FALSE(HasFatalFailure());
    int passes = 0;

    // Enter tapped where the player stands. No soldier is felled by the
    // test: each falls to the player's strikes. Each soldier's box is read
    // every few passes of its life until one shows its green; the vitality
    // gauge once a soldier has been near for a while (its fade in takes 8
    // frames).
    std::vector<std::pair<em0000*, int>> seen;
    int fallen = 0, soldierTexels = 0, nearPasses = 0;
    const int startVitality = MainPlayer() != nullptr ? MainPlayer()->vitality : 0;
    int leastVitality = startVitality;
    demo_gl::cGaugeBarRead gauge;
    const cHudScreen* tally = nullptr;
    for (passes = 0; passes < kPassesToFellByPunches; ++passes) {
        if (passes % kPunchEvery == 0) {
            char keys[48];
            std::snprintf(keys, sizeof keys, "[DEV_KEYS] 1 %d 10\n", kPunchHold);
            AddSettings(keys);
        }
        for (int i = 0; i < TargetManager::Count(); ++i) {
            em0000* e = AsEm0000(TargetManager::Entry(i));
            if (e == nullptr)
                continue;
            auto it = std::find_if(seen.begin(), seen.end(), [e](const auto& s) { return s.first == e; });
            if (it == seen.end()) {
                EXPECT_EQ(e->hp, demodata::kGameSoldierHp) << "a soldier of the game's settings";
                seen.push_back({e, passes});
            } else if (e->hp > 0 && (passes - it->second) % kSoldierReadStep == 0 &&
                       soldierTexels < ScaledCount(kMinSoldierTexels)) {
                const demo_gl::cPicture p = Presented();
                const demodata::cPixelRect box = BodyBox(p, *e, kSoldierHeight, kSoldierRadius);
                soldierTexels = std::max(soldierTexels, demo_gl::SoldierTexels(p, box));
            }
        }
        ASSERT_NE(AppMainLoopPass(), 0);
        const pl0000* player = MainPlayer();
        ASSERT_NE(player, nullptr);
        ASSERT_GT(player->vitality, 0) << "the soldiers felled the player after " << passes << " passes";
        leastVitality = std::min(leastVitality, player->vitality);
        nearPasses = HudFeedRecord().nearEnemy != 0 ? nearPasses + 1 : 0;
        if (nearPasses == kGaugeReadNear && gauge.area == 0)
            gauge = demo_gl::ReadGaugeBar(Presented());
        // The soldiers seen that no longer stand (fallen, or retired).
        int standing = 0;
        for (int i = 0; i < TargetManager::Count(); ++i)
            if (em0000* e = AsEm0000(TargetManager::Entry(i)); e != nullptr && e->hp > 0)
                ++standing;
        fallen = static_cast<int>(seen.size()) - standing;
        tally = HudSystem::FindScreen(cHudScreenResult300::kScreenId);
        if (tally != nullptr && tally->IsReady() != 0)
            break;
    }
    std::printf("punches alone: %zu soldiers came, %d fell, the tally %s after %d passes; vitality %d\n", seen.size(),
                fallen, tally != nullptr ? "open" : "not open", passes,
                MainPlayer() != nullptr ? MainPlayer()->vitality : -1);
    ASSERT_TRUE(tally != nullptr && tally->IsReady() != 0) << passes << " passes, " << seen.size() << " soldiers came";
    EXPECT_GE(fallen, demodata::kBattleEnemies) << "the set's soldiers fallen to the punches";
    std::printf("the most soldier texels in a standing soldier's box: %d\n", soldierTexels);
    EXPECT_GE(soldierTexels, ScaledCount(kMinSoldierTexels)) << "a soldier shows in its box";
    std::printf("the gauge bar near the soldiers: %d front-bar pixels of %d\n", gauge.front, gauge.area);
    EXPECT_GE(gauge.front, gauge.area / 3) << "the vitality gauge's full front bar shown near the soldiers";
    const VerseRecord record = StoredVerseRecord(1);
    EXPECT_GE(record.rank, kRankLowest) << "graded into the record";
    EXPECT_LE(record.rank, kRankTop);
    EXPECT_GT(record.time, 0);
    for (int i = 0; i < kTallySettle; ++i)
        ASSERT_NE(AppMainLoopPass(), 0);
    const demo_gl::cPicture after = Presented();
    const demodata::cPixelRect r = demo_gl::ScreenRect(after, demodata::kDemoTallyPanel);
    const int area = (r.x1 - r.x0) * (r.y1 - r.y0);
    const int blueBefore = demo_gl::CheckerBlueTexels(beforeTally_, r), blueAfter = demo_gl::CheckerBlueTexels(after, r);
    std::printf("tally panel %d,%d - %d,%d: checker blue %d in the battle, %d over the tally (of %d); rank %d in "
                "chapter %d\n",
                r.x0, r.y0, r.x1, r.y1, blueBefore, blueAfter, area, record.rank, gGameProgress.chapter);
    // Half the checker's squares are blue.
    EXPECT_GE(blueAfter, area / 4) << "the tally's panel";
    EXPECT_LE(blueBefore, area / 50) << "the battle alone";

    // The developer panels, switched on one at a time over the graded
    // battle: each draws where the default run's frame stood still.
    EXPECT_EQ(DevHud::GetElement(), nullptr) << "the banner in the default run";
    EXPECT_EQ(DevList::GetList(), nullptr) << "the fixture list in the default run";
    std::string lines;
    for (const cDevPanel& panel : kDevPanels) {
        SCOPED_TRACE(panel.name);
        const demo_gl::cPicture first = Presented();
        for (int i = 0; i < kStillPasses; ++i)
            ASSERT_NE(AppMainLoopPass(), 0);
        const demo_gl::cPicture still = Presented();
        lines += panel.line;
        AddSettings(lines);
        panel.configure();
        for (int i = 0; i < panel.passes; ++i)
            ASSERT_NE(AppMainLoopPass(), 0);
        const int changed = ChangedWhereStill(first, still, Presented());
        std::printf("%s switched on: %d pixels changed where the frame stood still\n", panel.name, changed);
        EXPECT_GE(changed, ScaledCount(kMinPanelPixels)) << "the panel was already shown, or draws nothing";
    }
    ASSERT_EQ(SceneManager::GetRoomId(), demodata::kBattleRoom) << "the panels read over the graded battle";
    ASSERT_EQ(SceneManager::IsChapterEnded(), 0);

    // The battle is the chapter's last: once its result has played out and
    // the room has stood a while, the chapter ends into the results room,
    // cleared (the pause screen's quit to the title opens), and a press
    // there goes on to the continue point: the title here, nothing saved.
    const int endPasses = PassUntil([] { return SceneManager::GetRoomId() == kChapterEndRoom; }, 3 * kMenuPasses);
    ASSERT_EQ(SceneManager::GetRoomId(), kChapterEndRoom) << "the chapter's end after " << endPasses << " passes";
    std::printf("the chapter's end: the results room %d passes after the panels\n", endPasses);
    EXPECT_EQ(ChapterRecordIsCleared(0, gGameProgress.difficulty), 1) << "chapter 0 cleared";
    EXPECT_EQ(cHudPauseSubScreen::IsEntry2Allowed(), 1) << "the pause screen's quit to the title";
    PassUntil([] { return SceneManager::GetState() == SceneManager::kStatePlay; });
    // The result screen plays out before a press goes on (its pictures are
    // read in a run of their own, without the developer panels over them).
    PassUntil([] { return ResultScreenOpen() != nullptr; });
    ASSERT_NE(ResultScreenOpen(), nullptr) << "the chapter's result screen";
    PassUntil([] { return ResultScreenOpen() == nullptr || ResultScreenOpen()->IsFinished() != 0; }, 3 * kMenuPasses);
    EXPECT_TRUE(ResultScreenOpen() != nullptr && ResultScreenOpen()->IsFinished() != 0) << "the result played out";
    // The battle room graded the chapter as it ended: a rank of the chapter
    // table, not the "-" of an ungraded tally, and the screen shows its letter.
    const ChapterTally graded = ChapterTallyNow();
    std::printf("the chapter graded: award %d, combo %d, time %d, damage %d\n", graded.rank, graded.combo, graded.time,
                graded.damage);
    EXPECT_GE(graded.rank, 3) << "the chapter graded";
    EXPECT_LE(graded.rank, 8);
    // The chapter's time ran from the new game to its end; the damage is
    // what the soldiers' hits took off the player.
    std::printf("the player's vitality %d at the fight's start, %d at its least\n", startVitality, leastVitality);
    EXPECT_GT(graded.time, record.time) << "the chapter's time counts more than its battle";
    if (leastVitality < startVitality) {
        EXPECT_GE(graded.damage, startVitality - leastVitality) << "the soldiers' hits in the chapter's damage";
    }
    if (ResultScreenOpen() != nullptr) {
        // The result's time figures: hh mm ss cc, some digit not 0.
        cHudWork* figures = ResultScreenOpen()->GetTrackWork(6);
        int timeDigits = 0;
        for (int part = 140; figures != nullptr && part <= 147; ++part)
            timeDigits += figures->GetPartCell(part) > 0 ? 1 : 0;
        EXPECT_GT(timeDigits, 0) << "the result shows the chapter's time";
    }
    if (ResultScreenOpen() != nullptr && ResultScreenOpen()->GetRewardElement() != nullptr)
        EXPECT_EQ(ResultScreenOpen()->GetRewardElement()->GetPartCell(10), cHudScreenResult900::RewardCell(graded.rank))
            << "the grade's letter";
    else
        ADD_FAILURE() << "the result screen shows no grade";
    for (int i = 0; i < 8 && SceneManager::GetRoomId() == kChapterEndRoom; ++i) {
        Tap(kKeyEnter, 0);
        PassUntil([] { return SceneManager::GetRoomId() != kChapterEndRoom; }, 120);
    }
    PassUntil([] { return SceneManager::GetRoomId() == kTitleRoom && SceneManager::GetState() == SceneManager::kStatePlay; },
              3 * kMenuPasses);
    EXPECT_EQ(SceneManager::GetRoomId(), kTitleRoom) << "on from the results to the title";
}


TEST_F(DemoGamePathGl, TheNewGamesTitleCardShowsThenClosesAndThePauseMenuShowsItsIconOverTheHeldBattle)
{
    if (IsSkipped())
        return;
    saves_ = std::make_unique<cNewSaveFiles>();
    PlayIntoThePausedBattle(true);
}

namespace {

// From play with chapter 0 cleared: the pause key opens the pause screen,
// Down twice reaches its quit entry, yes (Left, then decide) sends the game
// to the chapter menu room, whose menu is polled a while.
void QuitToTheChapterMenu()
{
    Tap(kKeyEscape, 0);
    PassUntil([] { return PauseScreen() != nullptr && PauseScreen()->IsOpened() != 0; });
    ASSERT_NE(PauseScreen(), nullptr) << "the pause screen";
    PassUntil([] { return PauseScreen()->IsState(cHudPauseSubScreen::kInput) != 0; });
    ASSERT_EQ(PauseScreen()->IsState(cHudPauseSubScreen::kInput), 1);
    EXPECT_NE(PauseScreen()->GetEnabled() & (0x80000000u >> 2), 0u) << "the quit entry";
    for (int i = 0; i < 2 && PauseScreen()->GetChoice() != 2; ++i)
        Tap(kKeyDown);
    ASSERT_EQ(PauseScreen()->GetChoice(), 2);
    Tap(kKeyEnter, 30);
    ASSERT_EQ(PauseScreen()->IsState(cHudPauseSubScreen::kConfirmQuit), 1) << "the question";
    ASSERT_EQ(HudSystem::GetMessageWindowState(), 0) << "the question waits for its answer";
    // Yes: Left, then decide.
    for (int i = 0; i < 6 && SceneManager::GetRequestedRoom() != kChapterMenuRoom &&
                    SceneManager::GetRoomId() != kChapterMenuRoom;
         ++i) {
        Tap(kKeyLeft);
        Tap(kKeyEnter, 90);
    }
    PassUntil([] { return SceneManager::GetRoomId() == kChapterMenuRoom; }, 3 * kMenuPasses);
    ASSERT_EQ(SceneManager::GetRoomId(), kChapterMenuRoom) << "the chapter menu room";
    PassUntil([] { return ChapterMenuScreen::State().polls > 120; });
    ASSERT_GT(ChapterMenuScreen::State().polls, 120) << "the chapter menu polled";
}

} // namespace

// Saved, then back to the title through the menus and on by Continue, all
// by keys: D walks onto the save spot, whose slot menu saves slot 0 (Enter,
// Left and Enter for yes) and closes (Backspace); the pause key opens the
// pause screen, Down twice reaches its quit entry (open once chapter 0 has
// been cleared), yes sends the game to the chapter menu room 0xa10, whose
// list (Tab) ends, Up from its first entry, with the quit to the title; yes
// there, the title's menu, whose first item is Continue now, and yes: the
// player stands within a unit of where it was saved.
TEST_F(DemoGamePathGl, SavedThenThePauseScreensQuitAndTheChapterMenusQuitToTheTitleWhoseContinueReturnsThere)
{
    if (IsSkipped())
        return;
    saves_ = std::make_unique<cNewSaveFiles>();
    // The start-up load as the program makes it: the save spot's key is
    // read there.
    ASSERT_EQ(AppPrepareFirstFrame(), 1);
    ASSERT_TRUE(PlayTo(2, demo_gl::kReadFrame));
    ASSERT_EQ(SceneManager::GetRoomId(), demodata::kGameRoom);
    // Chapter 0 cleared once before on this difficulty: the pause screen's
    // quit entry is open.
    ChapterRecordSetCleared(0, gGameProgress.difficulty);
    ASSERT_EQ(cHudPauseSubScreen::IsEntry2Allowed(), 1);
    // The questions from here on are answered by keys (the title's stand-in
    // answered its own yes).
    HudSystem::SetScriptedAnswer(-1);

    // The save spot to the right of the start.
    Hold(kKeyD, 900);
    PassUntil([] { return HudSaveSlotMenu::IsOpen() != 0; }, 3 * kMenuPasses);
    ASSERT_EQ(HudSaveSlotMenu::IsOpen(), 1) << "the save spot's slot menu";
    const D3DXVECTOR4 saved = SceneManager::GetPlayerObject()->Position();
    AddSettings("");
    // Each key waits for the step it answers (a slow frame never lands a
    // press on the step before), and the save is written off the frame: the
    // next try waits for the list again.
    std::string tries;
    for (int i = 0; i < 4 && ChapterData::GetSlotStatus(0) != ChapterData::kSlotValid; ++i) {
        PassUntil([] { return HudSaveSlotMenu::GetState() == HudSaveSlotMenu::kChoose; }, 3 * kMenuPasses);
        Tap(kKeyEnter, 0);
        PassUntil([] { return HudSaveSlotMenu::GetState() == HudSaveSlotMenu::kSave && HudSaveSlotMenu::GetStep() == 1; });
        // The question's window opens, then Left for yes.
        for (int k = 0; k < 40; ++k)
            AppMainLoopPass();
        Tap(kKeyLeft);
        Tap(kKeyEnter, 0);
        PassUntil([] { return HudSaveSlotMenu::GetState() != HudSaveSlotMenu::kSave || HudSaveSlotMenu::GetStep() >= 2; });
        const int write = HudSaveSlotMenu::GetStep();
        PassUntil(
            [] {
                return ChapterData::GetSlotStatus(0) == ChapterData::kSlotValid ||
                       HudSaveSlotMenu::GetState() == HudSaveSlotMenu::kChoose;
            },
            3 * kMenuPasses);
        char line[160];
        std::snprintf(line, sizeof line,
                      "try %d: write step %d, then state %d step %d; folder %d, fault %d, idle %d, slot 0 status %u\n", i,
                      write, HudSaveSlotMenu::GetState(), HudSaveSlotMenu::GetStep(), IsSaveFolderSet(),
                      SaveHasFault(), IsSaveIdle(), static_cast<unsigned>(ChapterData::GetSlotStatus(0)));
        tries += line;
    }
    ASSERT_EQ(ChapterData::GetSlotStatus(0), ChapterData::kSlotValid) << "slot 0 saved\n" << tries;
    for (int i = 0; i < 10 && HudSaveSlotMenu::IsOpen() != 0; ++i)
        Tap(kKeyBackspace, 60);
    ASSERT_EQ(HudSaveSlotMenu::IsOpen(), 0) << "the slot menu closed";

    QuitToTheChapterMenu();
    ASSERT_FALSE(HasFatalFailure());
    // The list, its last entry, decided.
    Tap(kKeyTab, 60);
    Tap(kKeyUp);
    Tap(kKeyEnter, 60);
    EXPECT_EQ(ChapterMenuScreen::State().choice, 9) << "the quit to the title";
    for (int i = 0; i < 6 && SceneManager::GetRoomId() != kTitleRoom; ++i) {
        Tap(kKeyLeft);
        Tap(kKeyEnter, 90);
    }
    PassUntil([] { return SceneManager::GetRoomId() == kTitleRoom; }, 3 * kMenuPasses);
    ASSERT_EQ(SceneManager::GetRoomId(), kTitleRoom) << "the title room";

    // The title's menu: Continue, yes.
    for (int i = 0; i < 120; ++i)
        AppMainLoopPass();
    for (int i = 0; i < 8 && SceneManager::GetRoomId() != demodata::kGameRoom; ++i) {
        Tap(kKeyEnter, 60);
        Tap(kKeyLeft);
        Tap(kKeyEnter, 120);
    }
    PassUntil([] { return SceneManager::GetRoomId() == demodata::kGameRoom && SceneManager::GetPlayerObject() != nullptr &&
                          SceneManager::GetState() == SceneManager::kStatePlay; },
              3 * kMenuPasses);
    ASSERT_EQ(SceneManager::GetRoomId(), demodata::kGameRoom) << "the continue's room";
    const D3DXVECTOR4 at = SceneManager::GetPlayerObject()->Position();
    std::printf("saved at %.3f %.3f %.3f, continued at %.3f %.3f %.3f\n", saved.x, saved.y, saved.z, at.x, at.y, at.z);
    EXPECT_LE((at.x - saved.x) * (at.x - saved.x) + (at.z - saved.z) * (at.z - saved.z), 1.0f)
        << "the continue puts the player where it was saved";
}

// The chapter menu room drawn, reached by keys as above: its top entries
// shown and the list not; Tab opens the list, whose rows fade in showing
// their entries' labels (the rows past the list's end nothing) with the item
// cursor on the first; Up takes the cursor round to the last (the quit);
// Backspace closes the list, which fades out. (The item cursor draws no mark
// of its own on the demo's rows: the rows stand still as it moves.)
TEST_F(DemoGamePathGl, TheChapterMenusListOpensOnTabWithItsEntriesAndTheCursorGoesRoundOnUp)
{
    if (IsSkipped())
        return;
    ASSERT_EQ(AppPrepareFirstFrame(), 1);
    ASSERT_TRUE(PlayTo(2, demo_gl::kReadFrame));
    ChapterRecordSetCleared(0, gGameProgress.difficulty);
    HudSystem::SetScriptedAnswer(-1);
    QuitToTheChapterMenu();
    ASSERT_FALSE(HasFatalFailure());
    auto* menu = dynamic_cast<cHudScreenChapter000*>(HudSystem::FindScreen(ChapterMenuIds::kMenu));
    ASSERT_NE(menu, nullptr) << "the chapter menu's screen";
    const int length = menu->GetListLength();
    ASSERT_GE(length, 2);
    ASSERT_LE(length, demodata::kDemoChapterListRows);
    const std::uint32_t panel = demodata::kDemoChapterPanelArgb & 0xFFFFFFu;
    const auto rowRect = [](const demo_gl::cPicture& p, int row) {
        return demo_gl::ScreenRect(p, demodata::DemoChapterListRow(row));
    };
    const auto area = [](const demodata::cPixelRect& r) { return (r.x1 - r.x0) * (r.y1 - r.y0); };

    // The top entries: each its panel and label; the item cursor's mark
    // (the label tinted) on the chosen one only.
    const demo_gl::cPicture top = Presented();
    for (int row = 0; row < menu->GetTopCount(); ++row) {
        const demodata::cPixelRect r = demo_gl::ScreenRect(
            top, {demodata::kDemoChapterTopRow.x0, demodata::kDemoChapterTopRow.y0 + demodata::kDemoChapterTopStep * static_cast<float>(row),
                  demodata::kDemoChapterTopRow.x1, demodata::kDemoChapterTopRow.y1 + demodata::kDemoChapterTopStep * static_cast<float>(row)});
        const int shown = demo_gl::ColourTexels(top, r, panel), text = demo_gl::WhiteTexels(top, r, kTextLeast),
                  mark = MarkTexels(top, r);
        std::printf("top entry %d: %d panel, %d white and %d marked pixels of %d\n", row, shown, text, mark, area(r));
        if (row == menu->GetTopCursor()) {
            EXPECT_GE(mark, area(r) / kPanelShare) << "the cursor's mark on top entry " << row;
        } else {
            EXPECT_GE(shown, area(r) / kPanelShare) << "top entry " << row;
            EXPECT_GE(text, area(r) / kTextShare) << "top entry " << row << "'s label";
            EXPECT_LE(mark, area(r) / 200) << "no mark on top entry " << row;
        }
    }
    for (int row = 0; row < demodata::kDemoChapterListRows; ++row)
        EXPECT_LE(demo_gl::ColourTexels(top, rowRect(top, row), panel), area(rowRect(top, row)) / 50)
            << "list row " << row << " before the list opened";

    Tap(kKeyTab, 60);
    ASSERT_EQ(menu->IsInList(), 1) << "the list open";
    ASSERT_EQ(menu->GetListCursor(), 0);
    const demo_gl::cPicture list = Presented();
    for (int row = 0; row < demodata::kDemoChapterListRows; ++row) {
        const demodata::cPixelRect r = rowRect(list, row);
        const int shown = demo_gl::ColourTexels(list, r, panel), text = demo_gl::WhiteTexels(list, r, kTextLeast);
        std::printf("list row %d (entry %d): %d panel, %d white and %d marked pixels of %d\n", row, menu->GetListId(row),
                    shown, text, MarkTexels(list, r), area(r));
        if (row == 0) {
            EXPECT_GE(MarkTexels(list, r), area(r) / kPanelShare) << "the cursor's mark on the first row";
        } else if (row < length) {
            EXPECT_LE(MarkTexels(list, r), area(r) / 200) << "no mark on list row " << row;
            EXPECT_GE(shown, area(r) / kPanelShare) << "list row " << row;
            EXPECT_GE(text, area(r) / kTextShare) << "list row " << row << "'s label";
        } else {
            EXPECT_LE(shown, area(r) / 50) << "list row " << row << " past the list's end";
        }
    }
    // Each entry its own label (row 0 under the mark is read after Up).
    for (int row = 2; row < length; ++row)
        EXPECT_GE(RowsDiffer(list, rowRect(list, 1), rowRect(list, row)), area(rowRect(list, 1)) / 100)
            << "rows 1 and " << row << " show the same";

    // The item cursor stands on the row of the list cursor.
    cHudWork* rows = menu->GetTrackWork(demodata::kDemoChapterListTrack);
    ASSERT_NE(rows, nullptr);
    const auto cursorOn = [rows](int row) {
        cHudItemCursor* cursor = HudCursorPool::GetCursor(0);
        const D3DXVECTOR4* at = cursor != nullptr ? cursor->GetPartPosition(cHudItemCursor::kRoot) : nullptr;
        const D3DXVECTOR4* part = rows->GetPartPosition(10 + row);
        return HudCursorPool::GetTarget(0) == rows && at != nullptr && part != nullptr &&
               std::abs(at->x - part->x) < 0.5f && std::abs(at->y - part->y) < 0.5f;
    };
    EXPECT_TRUE(cursorOn(0)) << "the cursor on the first row";
    Tap(kKeyUp);
    ASSERT_EQ(menu->GetListCursor(), length - 1) << "Up from the first entry goes round to the last";
    EXPECT_EQ(menu->GetListId(length - 1), 9) << "the quit ends the list";
    EXPECT_TRUE(cursorOn(length - 1)) << "the cursor on the last row";
    // The mark goes with the cursor: off the first row (its white label
    // back), onto the last; the rows between stand still.
    const demo_gl::cPicture moved = Presented();
    for (int row = 0; row < length; ++row) {
        const demodata::cPixelRect r = rowRect(moved, row);
        const int mark = MarkTexels(moved, r);
        std::printf("after Up, list row %d: %d marked and %d white pixels\n", row, mark,
                    demo_gl::WhiteTexels(moved, r, kTextLeast));
        if (row == length - 1) {
            EXPECT_GE(mark, area(r) / kPanelShare) << "the cursor's mark on the last row";
        } else {
            EXPECT_LE(mark, area(r) / 200) << "no mark on row " << row;
            if (row == 0) {
                EXPECT_GE(demo_gl::WhiteTexels(moved, r, kTextLeast), area(r) / kTextShare) << "the first row's label";
                EXPECT_GE(RowsDiffer(moved, r, rowRect(moved, 1)), area(r) / 100) << "rows 0 and 1 show the same";
            } else {
                EXPECT_EQ(demo_gl::ChangedTexels(list, moved, r), 0) << "row " << row;
            }
        }
    }

    // Cancel closes the list.
    Tap(kKeyBackspace, 60);
    EXPECT_EQ(menu->IsInList(), 0) << "the list closed";
    const demo_gl::cPicture closed = Presented();
    EXPECT_LE(demo_gl::ColourTexels(closed, rowRect(closed, 0), panel), area(rowRect(closed, 0)) / 50)
        << "the list faded out";
}

namespace {

// The sum of the channels over a rectangle: how light it is.
long Lightness(const demo_gl::cPicture& p, const demodata::cPixelRect& r)
{
    long sum = 0;
    demo_gl::TexelsWhere(p, r, [&sum](int cr, int cg, int cb) {
        sum += cr + cg + cb;
        return false;
    });
    return sum;
}

// The pause key: the pause screen opens, takes input, and its picture
// settles (the same as kPauseSettleStep passes before).
demo_gl::cPicture OpenThePauseScreen(const std::function<demo_gl::cPicture()>& presented)
{
    Tap(kKeyEscape, 0);
    PassUntil([] { return PauseScreen() != nullptr && PauseScreen()->IsState(cHudPauseSubScreen::kInput) != 0; });
    EXPECT_NE(PauseScreen(), nullptr) << "the pause screen";
    demo_gl::cPicture before = presented();
    for (int passes = 0; passes < kPauseSettlePasses; passes += kPauseSettleStep) {
        for (int i = 0; i < kPauseSettleStep; ++i)
            AppMainLoopPass();
        demo_gl::cPicture now = presented();
        const bool still = now.pixels == before.pixels;
        before = std::move(now);
        if (still)
            break;
    }
    return before;
}

} // namespace

// The pause screen in the demo's own room, by keys: Escape opens it over the
// held room (the room beside it and the player stand still for 60 frames),
// its backdrop and its four entries' labels drawn where the room was, the
// item cursor's mark on the first; in chapter 0 not yet cleared the quit's
// label is greyed (darker, no panel or white text) and Down skips it: the
// mark goes to the options, then to the restart. Backspace closes it. With
// chapter 0 cleared it opens with the quit as the others, and Down twice
// puts the mark on it.
TEST_F(DemoGamePathGl, EscapeOpensThePauseScreensEntriesOverTheHeldRoomItsQuitGreyedUntilClearedAndTheMarkGoesWithDown)
{
    if (IsSkipped())
        return;
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheGameRoom());
    ASSERT_EQ(cHudPauseSubScreen::IsEntry2Allowed(), 0) << "chapter 0 not cleared";
    const auto presented = [this] { return Presented(); };
    const std::uint32_t panel = demodata::kDemoPauseEntryArgb & 0xFFFFFFu;
    const auto area = [](const demodata::cPixelRect& r) { return (r.x1 - r.x0) * (r.y1 - r.y0); };
    const auto entryRect = [](const demo_gl::cPicture& p, int n) {
        return demo_gl::ScreenRect(p, demodata::DemoPauseEntryRow(n));
    };
    const demo_gl::cPicture room = Presented();
    for (int n = 0; n < demodata::kDemoPauseEntries; ++n)
        EXPECT_LE(demo_gl::ColourTexels(room, entryRect(room, n), panel), area(entryRect(room, n)) / 10)
            << "entry " << n << " before the pause";

    // Each entry: the mark on the chosen one; the greyed one dark; the
    // others their panel and white label.
    const auto readEntries = [&](const demo_gl::cPicture& p, int chosen, int greyed, const char* when) {
        for (int n = 0; n < demodata::kDemoPauseEntries; ++n) {
            const demodata::cPixelRect r = entryRect(p, n);
            const int shown = demo_gl::ColourTexels(p, r, panel), text = demo_gl::WhiteTexels(p, r, kTextLeast),
                      mark = MarkTexels(p, r);
            std::printf("%s: entry %d %d panel, %d white, %d marked pixels of %d, lightness %ld\n", when, n, shown, text,
                        mark, area(r), Lightness(p, r));
            if (n == chosen) {
                EXPECT_GE(mark, area(r) / kPanelShare) << when << ": the mark on entry " << n;
                continue;
            }
            EXPECT_LE(mark, area(r) / 200) << when << ": no mark on entry " << n;
            if (n == greyed) {
                // The grey text's edges blend to about the panel's colour.
                EXPECT_LE(shown, area(r) / 10) << when << ": entry " << n << " greyed";
                EXPECT_LE(text, area(r) / 200) << when << ": entry " << n << "'s label greyed";
            } else {
                EXPECT_GE(shown, area(r) / kPanelShare) << when << ": entry " << n;
                EXPECT_GE(text, area(r) / kTextShare) << when << ": entry " << n << "'s label";
            }
        }
    };

    demo_gl::cPicture opened = OpenThePauseScreen(presented);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(PauseScreen()->GetChoice(), 0);
    EXPECT_EQ(PauseScreen()->GetEnabled() & (0x80000000u >> 2), 0u) << "the quit not open in chapter 0";
    readEntries(opened, 0, 2, "opened");
    {
        // The backdrop between the first two entries: the pixel rows between
        // the rows they are drawn on, one in from each.
        const float sy = static_cast<float>(opened.height) / 720.0f;
        const demodata::cPixelRect first = entryRect(opened, 0);
        const demodata::cPixelRect r = {first.x0,
                                        static_cast<int>(std::ceil(demodata::DemoPauseEntryRow(0).y1 * sy)) + 1,
                                        first.x1, static_cast<int>(demodata::DemoPauseEntryRow(1).y0 * sy) - 1};
        ASSERT_GE(r.y1 - r.y0, 4) << "no rows between the entries";
        const int shown = demo_gl::ColourTexels(opened, r, panel);
        std::printf("backdrop between entries 0 and 1: %d panel pixels of %d\n", shown, area(r));
        EXPECT_GE(shown, area(r) / 2) << "the backdrop";
    }
    // The greyed quit darker than the entries beside it.
    const long greyedLight = Lightness(opened, entryRect(opened, 2));
    EXPECT_LT(2 * greyedLight, Lightness(opened, entryRect(opened, 1))) << "the greyed quit darker";
    EXPECT_LT(2 * greyedLight, Lightness(opened, entryRect(opened, 3))) << "the greyed quit darker";
    {
        // The room held beside the screen, and the player in its place.
        const std::vector<D3DXVECTOR4> held = FightersAt();
        for (int i = 0; i < kPauseHeldFrames; ++i)
            ASSERT_NE(AppMainLoopPass(), 0);
        const demo_gl::cPicture later = Presented();
        // Above the help line's window (y 500 on), which may type its text.
        const demodata::cPixelRect beside = demo_gl::ScreenRect(later, {40.0f, 80.0f, 440.0f, 480.0f});
        EXPECT_EQ(demo_gl::ChangedTexels(opened, later, beside), 0) << "the room moved beside the pause screen";
        EXPECT_TRUE(SamePlaces(FightersAt(), held)) << "the player moved under the pause screen";
        const demodata::cDemoScreenRect entries = {demodata::kDemoPauseBackdrop.x0, demodata::kDemoPauseBackdrop.y0,
                                                   demodata::kDemoPauseBackdrop.x1, 496.0f};
        EXPECT_EQ(demo_gl::ChangedTexels(opened, later, demo_gl::ScreenRect(later, entries)), 0)
            << "the screen changed by itself";
    }

    // Down: the options; Down again skips the greyed quit to the restart.
    Tap(kKeyDown, 30);
    ASSERT_EQ(PauseScreen()->GetChoice(), 1);
    readEntries(Presented(), 1, 2, "after Down");
    Tap(kKeyDown, 30);
    ASSERT_EQ(PauseScreen()->GetChoice(), 3) << "the greyed quit skipped";
    readEntries(Presented(), 3, 2, "after Down twice");

    Tap(kKeyBackspace, 0);
    PassUntil([] { return PauseScreen() == nullptr; });
    ASSERT_EQ(PauseScreen(), nullptr) << "the pause screen closed";
    for (int i = 0; i < 30; ++i)
        ASSERT_NE(AppMainLoopPass(), 0);
    const demo_gl::cPicture closed = Presented();
    EXPECT_LE(demo_gl::ColourTexels(closed, entryRect(closed, 1), panel), area(entryRect(closed, 1)) / 10)
        << "the entries gone with the screen";

    // Chapter 0 cleared: the quit as the others, the mark on it after Down twice.
    ChapterRecordSetCleared(0, gGameProgress.difficulty);
    ASSERT_EQ(cHudPauseSubScreen::IsEntry2Allowed(), 1);
    opened = OpenThePauseScreen(presented);
    ASSERT_FALSE(HasFailure());
    EXPECT_NE(PauseScreen()->GetEnabled() & (0x80000000u >> 2), 0u) << "the quit open";
    readEntries(opened, 0, -1, "cleared, opened");
    EXPECT_GT(Lightness(opened, entryRect(opened, 2)), 2 * greyedLight) << "the quit no longer greyed";
    Tap(kKeyDown, 30);
    Tap(kKeyDown, 30);
    ASSERT_EQ(PauseScreen()->GetChoice(), 2);
    readEntries(Presented(), 2, -1, "cleared, after Down twice");
    Tap(kKeyBackspace, 0);
    PassUntil([] { return PauseScreen() == nullptr; });
    EXPECT_EQ(PauseScreen(), nullptr) << "the pause screen closed";
}

// The chapter's results as its end shows them: a chapter tally graded 6
// (combo 4,321, 3 min 25.50 s, 250 damage) and its bonuses (3,000, 2,000
// and 5,000), then the chapter's end from the demo room into the results
// room. The result screen's panel opens with no grade; once it has played
// out the figures' digits are those of the tally (the combo's units to
// thousands 1, 2, 3, 4; the bonus total 010000) and drawn in their rows,
// and the grade shows award 6's letter.
TEST_F(DemoGamePathGl, TheChapterResultCountsUpTheChaptersFiguresAndShowsItsGrade)
{
    if (IsSkipped())
        return;
    saves_ = std::make_unique<cNewSaveFiles>();
    ASSERT_TRUE(PlayTo(2, demo_gl::kReadFrame));
    ChapterTally tally{};
    tally.rank = 6;
    tally.time = 3 * 3600 + 25 * 60 + 30;
    tally.combo = 4321;
    tally.damage = 250;
    std::memcpy(gGameProgress.chapterTally, &tally, sizeof tally);
    const ChapterBonus bonus{3000, 2000, 5000, 1};
    std::memcpy(gGameProgress.chapterBonus, &bonus, sizeof bonus);
    // The tally as its grading leaves it: off, so the chapter's end keeps it.
    SetChapterTallyEnabled(0);
    SceneManager::RequestChapterEnd();
    PassUntil([] { return SceneManager::GetRoomId() == kChapterEndRoom && SceneManager::GetState() == SceneManager::kStatePlay; },
              3 * kMenuPasses);
    ASSERT_EQ(SceneManager::GetRoomId(), kChapterEndRoom) << "the results room";
    ReadTheChapterResult();
    ASSERT_FALSE(HasFatalFailure());
    cHudWork* figures = ResultScreenOpen()->GetTrackWork(6);
    ASSERT_NE(figures, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(figures->GetPartCell(120 + i), 1 + i) << "the combo's digit " << i;
    EXPECT_EQ(figures->IsPartVisible(124), 0) << "no leading zero";
    EXPECT_EQ(figures->GetPartCell(281), 1) << "the bonus total's ten thousands";
    EXPECT_EQ(figures->GetPartCell(285), 0);
    EXPECT_EQ(ResultScreenOpen()->GetRewardElement()->GetPartCell(10), cHudScreenResult900::RewardCell(6));
}

namespace {

// The largest of the channels' differences.
double Distance(const demodata::cRgb& a, const demodata::cRgb& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The pause screen's backdrop alpha now (0 once the screen is gone).
float BackdropAlpha()
{
    cHudWork* screen = PauseScreen() != nullptr ? PauseScreen()->GetScreen() : nullptr;
    return screen != nullptr ? screen->GetPartCurrentColor(cHudPauseSubScreen::kBackdropPart)->w : 0.0f;
}

} // namespace

// The backdrop's colour over the frames of the pause screen's closing fade,
// in the demo's own room: the room under it held, each frame's backdrop
// strip (left of the entries) is the room's colour behind it times one less
// its alpha plus the panel's colour times its alpha twice over (its colour
// darkened by its alpha, then blended by it), well off what a plain fade of
// the panel would show.
TEST_F(DemoGamePathGl, ThePauseScreensBackdropDarkensWithItsAlphaAsTheScreenFadesOut)
{
    if (IsSkipped())
        return;
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheGameRoom());
    const demodata::cDemoScreenRect strip = {demodata::kDemoPauseBackdrop.x0 + 4.0f, 240.0f,
                                             demodata::kDemoPauseEntryRow.x0 - 4.0f, 480.0f};
    const demo_gl::cPicture room = Presented();
    const demodata::cRgb behind = demodata::MeanColour(room, demo_gl::ScreenRect(room, strip));
    const demo_gl::cPicture opened = OpenThePauseScreen([this] { return Presented(); });
    ASSERT_FALSE(HasFailure());
    const demodata::cRgb panel = demodata::MeanColour(opened, demo_gl::ScreenRect(opened, strip));
    EXPECT_GT(Distance(panel, behind), 20.0) << "the backdrop over the room";
    ASSERT_NEAR(BackdropAlpha(), 1.0f, 1e-3f);

    Tap(kKeyBackspace, 0);
    std::vector<float> alpha = {1.0f};
    std::vector<demodata::cRgb> shown = {panel};
    for (int i = 0; i < 40 && PauseScreen() != nullptr; ++i) {
        ASSERT_NE(AppMainLoopPass(), 0);
        const demo_gl::cPicture p = Presented();
        alpha.push_back(BackdropAlpha());
        shown.push_back(demodata::MeanColour(p, demo_gl::ScreenRect(p, strip)));
    }
    const auto blend = [&](double drawn, double shade) {
        const auto mix = [&](double under, double over) { return under * (1.0 - drawn) + over * drawn * shade; };
        return demodata::cRgb{mix(behind.r, panel.r), mix(behind.g, panel.g), mix(behind.b, panel.b)};
    };
    // The picture read after a pass shows the alpha read after the one
    // before, darkened by the alpha of the pass before that.
    int midFade = 0;
    for (std::size_t t = 2; t < alpha.size(); ++t) {
        const double drawn = alpha[t - 1], shade = alpha[t - 2];
        const double darkened = Distance(shown[t], blend(drawn, shade)), plain = Distance(shown[t], blend(drawn, 1.0));
        std::printf("fade %zu: alpha %.3f, strip %s; off the darkened blend %.1f, the plain one %.1f\n", t, drawn,
                    demodata::Describe(shown[t]).c_str(), darkened, plain);
        EXPECT_LE(darkened, 3.0) << "frame " << t << " of the fade, alpha " << drawn;
        if (drawn > 0.3 && drawn < 0.7) {
            ++midFade;
            EXPECT_GE(plain, 10.0) << "frame " << t << ": a plain fade of the panel";
        }
    }
    EXPECT_GE(midFade, 4) << "frames in the middle of the fade";
    EXPECT_EQ(PauseScreen(), nullptr) << "the screen closed";
    EXPECT_LE(Distance(shown.back(), behind), 3.0) << "the room again";
}

// The restricted pause screen, in the demo's own room. While the demo's
// event 1 plays the pause key opens it with both entries: the item cursor's
// marks over row 0, the resume, "SKIP" over row 1, on the shorter backdrop
// (nothing of it under row 1); Down puts the marks on the skip and shows
// "RESUME". Backspace closes it. Then, the event over, while a script holds
// control it opens with the resume alone, half a row down: its marks
// between the rows, nothing on either. Last the player dies: in the game
// over's room the continue screen shows its panel with the item cursor's
// mark on continue, Right moves it to quit, Return quits and the quit
// screen shows its panel.
TEST_F(DemoGamePathGl, DuringAnEventOrAScriptsControlThePauseKeyOpensTheRestrictedScreen)
{
    if (IsSkipped())
        return;
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheGameRoom());
    const std::uint32_t panel = demodata::kDemoPauseEntryArgb & 0xFFFFFFu;
    const auto area = [](const demodata::cPixelRect& r) { return (r.x1 - r.x0) * (r.y1 - r.y0); };
    const auto rowRect = [](const demo_gl::cPicture& p, int n, float dy = 0.0f) {
        demodata::cDemoScreenRect r = demodata::DemoPauseEntryRow(n);
        r.y0 += dy;
        r.y1 += dy;
        return demo_gl::ScreenRect(p, r);
    };
    const auto label = [&](const demo_gl::cPicture& p, const demodata::cPixelRect& r) {
        return demo_gl::WhiteTexels(p, r, kTextLeast);
    };

    // The event's subtitle in the band at the bottom, and the player's
    // orange checks in the middle, where the game camera shows it from
    // behind (the event's first shot looks at the floor and the pillars).
    const auto subtitle = [](const demo_gl::cPicture& p) {
        return demo_gl::WhiteTexels(p, {p.width / 5, p.height * 5 / 6, p.width * 4 / 5, p.height}, kTextLeast);
    };
    const auto player = [](const demo_gl::cPicture& p) {
        return demo_gl::TexelsWhere(p, {p.width / 3, p.height / 6, p.width * 2 / 3, p.height * 5 / 6},
                                    [](int r, int g, int b) { return r > 160 && g > 60 && g < 170 && b < 90; });
    };
    ASSERT_NE(PlayEvent(0, 1, 1), 0) << "the demo's event 1";
    // Past its loading (its bit is up from the start): playing.
    PassUntil([] { return CutsceneIsRunning() != 0; }, 240);
    ASSERT_EQ(CutsceneIsRunning(), 1) << "the event plays";
    ASSERT_TRUE(GameFlags::Test(2, Module::kNumberedEventBit));
    // Its subtitle shown.
    for (int i = 0; i < kSubtitleFrames; ++i)
        ASSERT_NE(AppMainLoopPass(), 0);
    const demo_gl::cPicture shot = Presented();
    demo_gl::cPicture opened = OpenThePauseScreen([this] { return Presented(); });
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(PauseScreen()->GetHudId(), PauseEntryTable::kRestrictedId);
    EXPECT_EQ(PauseScreen()->GetEnabled(), 0x80000000u | (0x80000000u >> 4)) << "the resume and the skip";
    for (int n = 0; n < 2; ++n) {
        const demodata::cPixelRect r = rowRect(opened, n);
        std::printf("event: row %d %d panel, %d white, %d marked of %d\n", n, demo_gl::ColourTexels(opened, r, panel),
                    label(opened, r), MarkTexels(opened, r), area(r));
        // The chosen entry's label lies under its marks (the row's and the
        // mark's, one over the other).
        if (n == 0) {
            EXPECT_GE(MarkTexels(opened, r), area(r) / kPanelShare) << "the mark on the resume";
        } else {
            EXPECT_GE(label(opened, r), area(r) / kTextShare) << "the skip's label";
            EXPECT_LE(MarkTexels(opened, r), area(r) / 200) << "no mark on the skip";
        }
    }
    {
        // Under row 1 the play screen's backdrop would go on; this one ends.
        const demodata::cPixelRect under = demo_gl::ScreenRect(
            opened, {demodata::kDemoPauseBackdrop.x0, demodata::kDemoPauseRestrictedBackdrop.y1 + 8.0f,
                     demodata::kDemoPauseBackdrop.x1, demodata::kDemoPauseBackdrop.y1});
        const demodata::cPixelRect beside = demo_gl::ScreenRect(
            opened, {demodata::kDemoPauseBackdrop.x0, demodata::kDemoPauseRestrictedBackdrop.y0,
                     demodata::kDemoPauseEntryRow.x0, demodata::kDemoPauseRestrictedBackdrop.y1});
        std::printf("event: backdrop %d panel of %d beside the rows, %d of %d under them\n",
                    demo_gl::ColourTexels(opened, beside, panel), area(beside),
                    demo_gl::ColourTexels(opened, under, panel), area(under));
        EXPECT_GE(demo_gl::ColourTexels(opened, beside, panel), area(beside) / kPanelShare) << "the backdrop";
        EXPECT_LE(demo_gl::ColourTexels(opened, under, panel), area(under) / 10) << "the shorter backdrop";
    }
    Tap(kKeyDown, 30);
    ASSERT_EQ(PauseScreen()->GetChoice(), 4);
    const demo_gl::cPicture down = Presented();
    EXPECT_GE(MarkTexels(down, rowRect(down, 1)), area(rowRect(down, 1)) / kPanelShare) << "the mark on the skip";
    EXPECT_LE(MarkTexels(down, rowRect(down, 0)), area(rowRect(down, 0)) / 200) << "the mark left the resume";
    EXPECT_GE(label(down, rowRect(down, 0)), area(rowRect(down, 0)) / kTextShare) << "the resume's label";
    // SKIP, then yes (Left, decide) to its question: the screen closes and
    // the event ends at once, far before its 240 frames. The question is
    // answered by keys (the title's stand-in answered its own yes).
    HudSystem::SetScriptedAnswer(-1);
    Tap(kKeyEnter, 30);
    ASSERT_EQ(PauseScreen()->IsState(cHudPauseSubScreen::kConfirmResume), 1) << "the skip's question";
    for (int i = 0; i < 6 && PauseScreen() != nullptr && PauseScreen()->IsState(cHudPauseSubScreen::kConfirmResume);
         ++i) {
        Tap(kKeyLeft);
        Tap(kKeyEnter, 0);
    }
    PassUntil([] { return PauseScreen() == nullptr; });
    ASSERT_EQ(PauseScreen(), nullptr) << "the restricted screen closed";
    PassUntil([] { return !GameFlags::Test(2, Module::kNumberedEventBit); }, 20);
    ASSERT_FALSE(GameFlags::Test(2, Module::kNumberedEventBit)) << "the skip ends the event";
    ASSERT_NE(AppMainLoopPass(), 0);
    const demo_gl::cPicture room = Presented();
    std::printf("skip: event frame %.0f; subtitle %d white in the shot, %d after the skip; player %d orange in the "
                "shot, %d after\n",
                GetCurrentEventFrame(), subtitle(shot), subtitle(room), player(shot), player(room));
    EXPECT_GE(subtitle(shot), kSubtitleLeast) << "the event's subtitle";
    EXPECT_LE(player(shot), kPlayerLeast / 10) << "the event's shot";
    EXPECT_LE(subtitle(room), kSubtitleLeast / 10) << "the frame after the skip shows no subtitle";
    EXPECT_GE(player(room), kPlayerLeast) << "the frame after the skip is the room behind the player";
    for (int i = 0; i < 30; ++i)
        ASSERT_NE(AppMainLoopPass(), 0);

    ScriptBeginControl(0);
    opened = OpenThePauseScreen([this] { return Presented(); });
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(PauseScreen()->GetHudId(), PauseEntryTable::kRestrictedId);
    EXPECT_EQ(PauseScreen()->GetEnabled(), 0x80000000u) << "the resume alone";
    const float half = demodata::kDemoPauseEntryStep * 0.5f;
    const demodata::cPixelRect middle = rowRect(opened, 0, half);
    // The rows' halves away from the middle: neither a label nor a mark.
    const demodata::cPixelRect above = rowRect(opened, 0, -half), below = rowRect(opened, 1, half);
    std::printf("script: middle %d marked; above %d white %d marked, below %d white %d marked of %d\n",
                MarkTexels(opened, middle), label(opened, above), MarkTexels(opened, above), label(opened, below),
                MarkTexels(opened, below), area(middle));
    EXPECT_GE(MarkTexels(opened, middle), area(middle) / kPanelShare) << "the resume's marks between the rows";
    for (const demodata::cPixelRect& r : {above, below}) {
        EXPECT_LE(label(opened, r), area(r) / 200) << "a label off the middle";
        EXPECT_LE(MarkTexels(opened, r), area(r) / 200) << "a mark off the middle";
    }
    EXPECT_EQ(PauseScreen()->GetScreen()->IsPartVisible(40), 0) << "the skip hidden";
    Tap(kKeyBackspace, 0);
    PassUntil([] { return PauseScreen() == nullptr; });
    EXPECT_EQ(PauseScreen(), nullptr) << "the restricted screen closed";
    ScriptEndControl(0);

    // The player dies: past the game over's display, in its room 0xa40,
    // the continue screen asks with its panel and two items; Right and
    // Return choose to quit, and the quit screen shows its panel.
    const demo_gl::cPicture alive = Presented();
    StartGameOver(0);
    PassUntil([] { return ContinueScreen(0) != nullptr; }, 600);
    ASSERT_NE(ContinueScreen(0), nullptr) << "the continue screen";
    const auto* tally = dynamic_cast<const cHudTallyPrompt*>(ContinueScreen(0));
    ASSERT_NE(tally, nullptr);
    PassUntil([tally] { return tally->GetSubState() == 6; }, 200);
    ASSERT_EQ(tally->GetSubState(), 6) << "the question";
    const demo_gl::cPicture asked = Presented();
    const auto blue = [](const demo_gl::cPicture& p, const demodata::cDemoScreenRect& r) {
        return demo_gl::CheckerBlueTexels(p, demo_gl::ScreenRect(p, r));
    };
    const auto screenArea = [&](const demo_gl::cPicture& p, const demodata::cDemoScreenRect& r) {
        return area(demo_gl::ScreenRect(p, r));
    };
    const demodata::cDemoScreenRect& panelRect = demodata::kDemoContinuePanel;
    std::printf("continue screen's panel: %d checker texels of %d (%d before)\n", blue(asked, panelRect),
                screenArea(asked, panelRect), blue(alive, panelRect));
    EXPECT_GE(blue(asked, panelRect), screenArea(asked, panelRect) / 4) << "the panel";
    EXPECT_LE(blue(alive, panelRect), screenArea(alive, panelRect) / 20) << "no panel before";
    // The item cursor's mark on the first item (continue), then on the
    // second (quit).
    const auto marked = [](const demo_gl::cPicture& p, const demodata::cDemoScreenRect& r) {
        return MarkTexels(p, demo_gl::ScreenRect(p, r));
    };
    const demodata::cDemoScreenRect& first = demodata::kDemoContinueFirstItem;
    const demodata::cDemoScreenRect& second = demodata::kDemoContinueSecondItem;
    Tap(kKeyRight, 10);
    EXPECT_EQ(tally->GetChoice(), 1) << "the second item, quit";
    const demo_gl::cPicture right = Presented();
    std::printf("continue screen's mark: first item %d, second %d of %d; after Right %d and %d\n",
                marked(asked, first), marked(asked, second), screenArea(asked, first), marked(right, first),
                marked(right, second));
    EXPECT_GE(marked(asked, first), screenArea(asked, first) / kPanelShare) << "the mark on continue";
    EXPECT_LE(marked(asked, second), screenArea(asked, second) / 20);
    EXPECT_GE(marked(right, second), screenArea(right, second) / kPanelShare) << "the mark on quit";
    EXPECT_LE(marked(right, first), screenArea(right, first) / 20);
    Tap(kKeyEnter, 0);
    PassUntil([] { return ContinueScreen(2) != nullptr; }, 400);
    ASSERT_NE(ContinueScreen(2), nullptr) << "the quit screen";
    EXPECT_EQ(GameOverIsQuit(), 1);
    EXPECT_EQ(ContinueScreen(0), nullptr) << "the continue screen closed";
    // The fade back from white.
    for (int i = 0; i < 62 && ContinueScreen(2) != nullptr; ++i)
        ASSERT_NE(AppMainLoopPass(), 0);
    ASSERT_NE(ContinueScreen(2), nullptr) << "the quit screen stays while the player's finale runs";
    const demo_gl::cPicture quit = Presented();
    std::printf("quit screen's panel: %d checker texels of %d (%d before); the continue panel's place %d\n",
                blue(quit, demodata::kDemoQuitPanel), screenArea(quit, demodata::kDemoQuitPanel),
                blue(alive, demodata::kDemoQuitPanel), blue(quit, demodata::kDemoContinuePanel));
    EXPECT_GE(blue(quit, demodata::kDemoQuitPanel), screenArea(quit, demodata::kDemoQuitPanel) / 4);
    EXPECT_LE(blue(alive, demodata::kDemoQuitPanel), screenArea(alive, demodata::kDemoQuitPanel) / 20);
    EXPECT_LE(blue(quit, demodata::kDemoContinuePanel), screenArea(quit, demodata::kDemoContinuePanel) / 20);
}
