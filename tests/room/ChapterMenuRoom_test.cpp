// Room 0xa10, the chapter menu, driven frame by frame over its screens
// (plain timelines: no elements) and the UI stand-ins: the menu's scripted
// and pressed choices start their actions, the save hold, the chapter
// select's chapter 19 lock and cancel, the costume and records screens
// opened and closed, refused screens, the quit question and a chapter from
// a bad request.

#include "scene/roomdata/RoomDataRig.h"

#include "render/FadeManager.h"
#include "room/RoomFactoryTable.h"
#include "room/cRa10.h"
#include "scene/SceneManager.h"
#include "ui/TitleCard.h"
#include "ui/layout/IdDataManager.h"
#include "ui/ChapterMenuScreens.h"
#include "ui/ChapterResultScreens.h"
#include "ui/FrontScreens.h"
#include "ui/FrontUi.h"
#include "ui/HudMessageWindow.h"
#include "ui/PauseMenuFront.h"
#include "ui/UiStandIn.h"
#include "ui/menu/cSaveMenuPanel.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/ScreenTestSupport.h"
#include "ui/screen/cHudScreenChapter000.h"
#include "ui/screen/cHudScreenChapter700.h"
#include "ui/screen/cHudScreenResult800.h"

#include <string>

namespace {

namespace Pool = ScenarioManager;

// The room's three screens' timelines but the one named.
screen_test::Timelines A10Timelines(const std::string& without = "")
{
    screen_test::Timelines t;
    // The empty default matches no name and gives the four timelines; "result800" gives the other
    // three, and a screen that needs the one left out is refused.
    for (const char* name : {"chapter100", "chapter700", "core101", "result800"})
        if (without != name)
            t.push_back({name, screen_test::Plain(5000)});
    return t;
}

// SetUp starts the managers but makes no room. A test calls Begin once its difficulty or timelines
// are in place, and can run several rooms in turn by closing each with EndRoom.
struct ChapterMenuRoom : RoomDataTest {
    cRa10* room = nullptr;

    void SetUp() override
    {
        RoomDataTest::SetUp();
        // The layout cache runs, with no layout files to find.
        ASSERT_EQ(layoutHeap.Create(1 << 20), 1);
        ASSERT_EQ(IdDataManager::Startup(&layoutHeap), 1);
        ASSERT_EQ(cFadeManager::Init(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        ASSERT_EQ(screens.Register(A10Timelines()), 1);
        HudScreenManager::Startup();
        InstallRoomFactory();
        UiStandIn::Reset();
        ChapterMenuScreen::Reset();
        FrontUiReset();
        PauseMenuReset();
        ChapterSelect::Reset();
        TitleCardReset();
        // 1 answers yes and 2 answers no, as the quit question's test shows.
        HudSetMessageWindowAnswer(1);
    }
    void TearDown() override
    {
        // Null when the test ended its room itself. Otherwise the room is released while the
        // screen, fade and layout managers it uses still run.
        if (room != nullptr) {
            room->Release();
            Hw::Delete(room);
        }
        HudSystem::CloseMessageWindow();
        HudSetMessageWindowAnswer(2);
        // A test that starts a chapter or quits leaves the manager in kStateLeave, which would
        // satisfy the next test's wait at once.
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
        UiStandIn::Reset();
        ChapterMenuScreen::Reset();
        ChapterSelect::Reset();
        screen_test::MenuPress(0);
        // Screens close first, then their manager stops, and the timelines they play are taken
        // away last.
        HudSystem::CloseAllScreens();
        HudScreenManager::Shutdown();
        screens.Unregister();
        cFadeManager::Shutdown();
        TitleCardClose();
        TitleCardUnload(1);
        IdDataManager::Shutdown();
        layoutHeap.Destroy();
        Pool::SetRoomFactory(nullptr);
        RoomDataTest::TearDown();
    }
    Hw::cHeapSystem layoutHeap;
    screen_test::cTimelinePack screens;
    // The menu asked for the chapter, then the room made and started.
    void Begin(int chapter = 3)
    {
        // Set before the room is made, because the room takes its chapter from the scene manager.
        SceneManager::SetChapter(chapter);
        // The static_cast checks nothing by itself; the class name compared two lines on confirms
        // that the factory gave a cRa10.
        room = static_cast<cRa10*>(Pool::CreateRoomScript(cRa10::kRoom));
        ASSERT_NE(room, nullptr);
        ASSERT_STREQ(room->ClassName(), "cRa10");
        room->BeginLoad();
        room->Start();
    }
    // The buttons are set before the room's update and cleared at the end, so a press lasts
    // exactly one frame. The screens update after the room and see the press in that frame; the
    // room sees what they decided on the next one.
    void Frame(std::uint32_t pressed = 0, std::uint32_t repeat = 0)
    {
        screen_test::MenuPress(pressed, repeat);
        room->Update();
        Pool::Update();
        HudScreenManager::Update();
        cFadeManager::Update();
        screen_test::MenuPress(0);
    }
    // The room and its screens released (the manager's next update deletes
    // the screens).
    void EndRoom()
    {
        room->Release();
        Hw::Delete(room);
        room = nullptr;
        // Without this update the closed screens would still be there when the next Begin looks
        // for its own.
        HudScreenManager::Update();
    }
    // Takes a plain function pointer, so the conditions are lambdas without captures and get the
    // room as their argument. It returns 0 when the condition already holds and the limit when it
    // does not come true in time.
    int FramesUntil(bool (*done)(const cRa10&), int limit = 400)
    {
        int n = 0;
        while (!done(*room) && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    // Step 0 opens the menu screen and step 1 polls it, so a choice can be taken from step 1 on.
    static bool InMenu(const cRa10& r) { return r.action == cRa10::kMenu && r.step == 1; }
    // The menu decides the code on its first poll, and the room leaves it.
    void Choose(int code)
    {
        // One more than the polls made so far, so the code is given on the next poll however long
        // the menu has been up.
        ChapterMenuScreen::Script(code, ChapterMenuScreen::State().polls + 1);
        // Nothing is asserted here; a code that starts no action just uses up the 5 frames, and
        // the caller checks the action.
        FramesUntil([](const cRa10& r) { return r.action != cRa10::kMenu; }, 5);
    }
    // The assertion leaves this helper but not the test that called it, so its message names the
    // action and step where the room stuck.
    void BackToMenu(int limit = 400)
    {
        const int n = FramesUntil(InMenu, limit);
        ASSERT_LT(n, limit) << "action " << room->action << " step " << room->step;
    }
};

TEST_F(ChapterMenuRoom, MenuCodesStartTheirActionsAndOtherCodesLeaveTheMenuRunning)
{
    struct Case {
        int code;
        int action;
    };
    // The actions are not simply the code plus one: code 3 gives action 6, while 4 and 5 give
    // actions 4 and 5.
    const Case cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 6}, {4, 4}, {5, 5}, {6, 7}, {7, 8}, {8, 9}, {9, 10}};
    for (const Case& c : cases) {
        Begin();
        Frame();
        Choose(c.code);
        EXPECT_EQ(room->action, c.action) << "code " << c.code;
        EndRoom();
        UiStandIn::Reset();
        ChapterMenuScreen::Reset();
    }
    Begin();
    // Code 10 has no action. It is given on the second poll, well within the 10 frames, and the
    // choice read back shows that the menu stayed because of the code and not for want of one.
    ChapterMenuScreen::Script(10, 2);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(room->action, cRa10::kMenu);
    EXPECT_EQ(ChapterMenuScreen::State().choice, 10) << "the code was given";
}

TEST_F(ChapterMenuRoom, TheSaveHoldIs115FramesLessTheFramesSinceStartAndNeverBelow55)
{
    // The two waits lie on either side of the 60-frame cap. After 90 frames the hold is 115 - 60 =
    // 55; with 3 frames since the start it would be 115 - 3 = 112.
    for (int wait : {0, 90}) {
        Begin();
        for (int i = 0; i < wait; ++i)
            Frame();
        Choose(2);
        const int since = room->frameCount + 1; // counted again before the step runs
        const int held = FramesUntil([](const cRa10& r) { return r.step >= 2; });
        EXPECT_EQ(held, 115 - std::min(since, 60)) << "after " << wait << " frames";
        EXPECT_TRUE(SaveDialog::IsOpen());
        EXPECT_FALSE(HudSystem::IsLayerVisible(cRa10::kMenuLayer));
        BackToMenu();
        EXPECT_FALSE(SaveDialog::IsOpen());
        EXPECT_EQ(ChapterMenuScreen::State().refresh, 1);
        EndRoom();
        ChapterMenuScreen::Reset();
    }
}

TEST_F(ChapterMenuRoom, Chapter19ForcesDifficulty2AndLocksTheDifficultyScreen)
{
    // Starts at 4, so the 2 expected later has to come from the chapter's lock.
    cGameProgress::SetDifficulty(4);
    Begin(3);
    Frame();
    Choose(4);
    // The answer is given once the select is open, as the room opens it some frames after the
    // choice.
    ASSERT_LT(FramesUntil([](const cRa10&) { return ChapterSelect::IsOpen() != 0; }), 100);
    // The second value is the outcome, 0 for accepted and 2 for cancelled, and the third is the
    // chapter.
    ChapterSelect::SetAnswer(1, 0, 19);
    BackToMenu();
    EXPECT_EQ(room->chapter, 19);
    EXPECT_EQ(SceneManager::GetSavedChapter(), 19);
    EXPECT_EQ(gGameProgress.difficulty, 2);
    EXPECT_EQ(ChapterMenuScreen::State().difficulty, 2);
    EXPECT_EQ(ChapterMenuScreen::State().chapter, 19);
    EXPECT_EQ(ChapterSelect::IsOpen(), 0);

    // With every difficulty offered, right twice on the difficulty screen
    // still gives 2.
    cGameProgress::SetFlagSet1(3);
    // Moves go in as repeats and the decision as a press. From difficulty 2, two steps right put
    // the cursor on 4, so the result is 2 with the lock and 4 without it.
    const auto pickTwoRight = [this] {
        Choose(3);
        // The screen is opened by the action's first step, one frame after the choice.
        Frame();
        ASSERT_NE(room->difficultyScreen, nullptr);
        Frame(0, 0x2);
        Frame(0, 0x2);
        Frame(0x10);
        BackToMenu();
    };
    pickTwoRight();
    EXPECT_EQ(gGameProgress.difficulty, 2);
    EXPECT_EQ(HudSystem::FindScreen(FrontIds::kDifficultyScreen), nullptr) << "closed";
    EXPECT_EQ(room->difficultyScreen, nullptr);

    // Without the lock the cursor's difficulty is taken.
    room->chapter = 3;
    // The chapter is kept both in the room and in the scene manager; both are changed so that
    // neither still says 19.
    SceneManager::SetChapter(3);
    pickTwoRight();
    EXPECT_EQ(gGameProgress.difficulty, 4);
    EXPECT_EQ(ChapterMenuScreen::State().difficulty, 4);

    // Cancelled: the difficulty stays.
    Choose(3);
    Frame();
    // The cursor is moved before the cancel, so a cancel that took the cursor's difficulty would
    // fail the check below.
    Frame(0, 0x1);
    Frame(0x20);
    BackToMenu();
    EXPECT_EQ(gGameProgress.difficulty, 4);
}

TEST_F(ChapterMenuRoom, ACancelledChapterSelectLeavesChapterDifficultyAndBannerUnchanged)
{
    cGameProgress::SetDifficulty(3);
    Begin(5);
    Frame();
    // Read before the select opens, to show that a cancel asks for no new banner layout.
    const int layout = TitleCard::LayoutRequest();
    Choose(4);
    ASSERT_LT(FramesUntil([](const cRa10&) { return ChapterSelect::IsOpen() != 0; }), 100);
    ChapterSelect::SetAnswer(1, 2, 12);
    BackToMenu();
    EXPECT_EQ(room->chapter, 5);
    EXPECT_EQ(SceneManager::GetSavedChapter(), 5);
    EXPECT_EQ(gGameProgress.difficulty, 3);
    EXPECT_EQ(TitleCard::LayoutRequest(), layout);
    EXPECT_EQ(ChapterMenuScreen::State().showCursor, 1);
    EXPECT_EQ(ChapterSelect::IsOpen(), 0);

    // A chapter outside 0-19 from the select is a cancel too.
    Choose(4);
    ASSERT_LT(FramesUntil([](const cRa10&) { return ChapterSelect::IsOpen() != 0; }), 100);
    ChapterSelect::SetAnswer(1, 0, 40);
    BackToMenu();
    EXPECT_EQ(room->chapter, 5);
    // A count and not a switch: it was 1 after the first cancel, so the second one reached the
    // same path.
    EXPECT_EQ(ChapterMenuScreen::State().showCursor, 2);
}

TEST_F(ChapterMenuRoom, ARefusedScreenIsTreatedAsFinishedAndNoHeldBlackStays)
{
    // A screen without its timeline cannot open; the stand-ins are
    // scripted missing; the save menu cannot make its slot list (no element
    // manager runs here).
    struct Case {
        int code;
        unsigned id;
        const char* timeline;
    };
    const Case cases[] = {{5, ChapterMenuIds::kCostume, "chapter700"}, {3, FrontIds::kDifficultyScreen, "core101"},
                          {7, ChapterMenuIds::kPanel, nullptr},       {8, ChapterMenuIds::kRecords, "result800"},
                          {2, cSaveMenuPanel::kSaveId, ""}};
    cUiStandInScript missing;
    missing.missing = 1;
    for (const Case& c : cases) {
        // Registered again for each case, so the timeline the case before went without is back.
        ASSERT_EQ(screens.Register(A10Timelines(c.timeline != nullptr ? c.timeline : "")), 1);
        Begin();
        Frame();
        if (c.timeline == nullptr)
            UiStandIn::Script(c.id, missing);
        Choose(c.code);
        BackToMenu();
        // An id still held here would mean the room kept its black fade after the screen failed to
        // open.
        EXPECT_EQ(room->fadeId, 0) << "code " << c.code;
        EXPECT_EQ(HudSystem::FindScreen(c.id), nullptr) << "code " << c.code;
        // The fade manager alone is stepped, so the room cannot start or end a fade while the
        // remaining ones run out.
        for (int i = 0; i < 70; ++i)
            cFadeManager::Update();
        EXPECT_EQ(cFadeManager::Count(), 0) << "code " << c.code << ": every fade ran out";
        EndRoom();
        UiStandIn::Reset();
        ChapterMenuScreen::Reset();
    }
}

TEST_F(ChapterMenuRoom, ARefusedRecordsScreenGoesStraightToItsClosingFade)
{
    ASSERT_EQ(screens.Register(A10Timelines("result800")), 1);
    Begin();
    Frame();
    Choose(8);
    // Step 0; step 1 starts the 15-frame closing countdown at once; the
    // menu's first step.
    EXPECT_EQ(FramesUntil(InMenu), 1 + 15 + 1);
    EXPECT_EQ(ChapterMenuScreen::State().restoreCursor, 1);
}

TEST_F(ChapterMenuRoom, TheMenuScreensDecidedEntryStartsItsAction)
{
    // Chapter 1 (not extended): the top entries 0 and 2; the first show
    // runs out, down and decide pick entry 2, the save.
    Begin(1);
    auto* menu = dynamic_cast<cHudScreenChapter000*>(HudSystem::FindScreen(ChapterMenuIds::kMenu));
    ASSERT_EQ(menu, nullptr) << "opened by the menu's first step";
    Frame();
    menu = dynamic_cast<cHudScreenChapter000*>(HudSystem::FindScreen(ChapterMenuIds::kMenu));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(room->menuScreen, menu);
    int n = 0;
    // Input sent before the first show has run out would come too early, so the test waits for
    // step 2 and asserts it.
    for (; n < 200 && menu->GetStep() != 2; ++n)
        Frame();
    ASSERT_EQ(menu->GetStep(), 2) << "the first show";
    EXPECT_EQ(room->action, cRa10::kMenu);
    // The move and the decision go in on separate frames, so the cursor is already on the save
    // entry when the press comes.
    Frame(0, 0x4);
    Frame(0x10);
    EXPECT_LT(FramesUntil([](const cRa10& r) { return r.action != cRa10::kMenu; }, 100), 100);
    EXPECT_EQ(room->action, cRa10::kSave);
    // The real screen reports the same code that Choose(2) scripts elsewhere.
    EXPECT_EQ(ChapterMenuScreen::State().choice, 2);
    EXPECT_EQ(HudSystem::FindScreen(ChapterMenuIds::kMenu), menu) << "the menu stays open through the action";
}

TEST_F(ChapterMenuRoom, TheCostumeAndRecordsScreensOpenOverTheHeldBlackAndCloseOnTheirExit)
{
    Begin();
    Frame();
    Choose(5);
    ASSERT_LT(FramesUntil([](const cRa10& r) { return r.step >= 2; }, 20), 20);
    auto* picker = dynamic_cast<cHudScreenChapter700*>(HudSystem::FindScreen(ChapterMenuIds::kCostume));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(room->costumeScreen, picker);
    EXPECT_EQ(picker->IsReady(), 1);
    EXPECT_FALSE(HudSystem::IsLayerVisible(cRa10::kMenuLayer));
    // Kept to show that the cancel leaves the costume as it was.
    const int variant = gGameProgress.variant;
    // The picker's back entry: cancel.
    int n = 0;
    // The picker takes the cancel once it is in phase 1, step 1; the loop gives up after 60 frames
    // and the assertion reports it.
    for (; n < 60 && !(picker->GetPhase() == 1 && picker->GetStep() == 1); ++n)
        Frame();
    ASSERT_EQ(picker->GetPhase(), 1);
    Frame(0x20);
    BackToMenu();
    EXPECT_EQ(HudSystem::FindScreen(ChapterMenuIds::kCostume), nullptr);
    EXPECT_EQ(room->costumeScreen, nullptr);
    EXPECT_EQ(gGameProgress.variant, variant);
    EXPECT_TRUE(HudSystem::IsLayerVisible(cRa10::kMenuLayer));

    Choose(8);
    ASSERT_LT(FramesUntil([](const cRa10& r) { return r.step >= 2; }, 20), 20);
    auto* board = dynamic_cast<cHudScreenResult800*>(HudSystem::FindScreen(ChapterMenuIds::kRecords));
    ASSERT_NE(board, nullptr);
    // The board's fade in, then cancel leaves it.
    for (n = 0; n < 200 && board->GetPhase() != 1; ++n)
        Frame();
    ASSERT_EQ(board->GetPhase(), 1);
    EXPECT_EQ(room->action, cRa10::kRecords);
    Frame(0x20);
    // True in the same frame as the press, because Frame updates the screens after setting the
    // buttons.
    EXPECT_EQ(board->IsExit(), 1);
    BackToMenu();
    EXPECT_EQ(HudSystem::FindScreen(ChapterMenuIds::kRecords), nullptr);
    EXPECT_EQ(room->recordsScreen, nullptr);
}

TEST_F(ChapterMenuRoom, TheQuitQuestionAnsweredNoReturnsToTheMenuAndYesRequestsTheTitle)
{
    Begin();
    Frame();
    // The answer is set before the choice, so it is ready when the question opens.
    HudSetMessageWindowAnswer(2);
    Choose(9);
    BackToMenu();
    EXPECT_EQ(ChapterMenuScreen::State().showCursor, 1);
    EXPECT_NE(SceneManager::GetState(), SceneManager::kStateLeave);

    HudSetMessageWindowAnswer(1);
    Choose(9);
    FramesUntil([](const cRa10&) { return SceneManager::GetState() == SceneManager::kStateLeave; }, 100);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), 0x000);
}

TEST_F(ChapterMenuRoom, AChapterOutsideTheTwentyShowsTheMenuOnChapter0)
{
    // The first value past the last chapter, a negative one and the largest int cover both ends of
    // the range check.
    for (int bad : {20, -1, 0x7fffffff}) {
        Begin(bad);
        EXPECT_EQ(room->chapter, 0) << bad;
        EndRoom();
    }
}

TEST_F(ChapterMenuRoom, StartingChapter19PassesTheSkipValueAfter31Frames)
{
    Begin(19);
    Frame();
    Choose(0);
    const int n = FramesUntil([](const cRa10&) { return SceneManager::GetState() == SceneManager::kStateLeave; }, 100);
    // Counted from the frame after the action changed, so the frames of the choice itself are not
    // in the 31.
    EXPECT_EQ(n, 31);
    EXPECT_EQ(SceneManager::GetEntryValue(), 30);
}

} // namespace
