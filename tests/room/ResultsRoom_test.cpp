// Room 0xa20, the chapter results, over its screens (plain timelines: no
// elements) and the save menu, which cannot make its slot list here (no
// element manager runs) and so finishes at once, with a movie of the test's own:
// the first phase by entry point and award, the result screen handed the
// award's trophy, the first and later records answered on the record
// question, the ending path with the encore movie's skip guard, the next
// difficulty's cap and the carried weapon's token.

#include "scene/roomdata/RoomDataRig.h"

#include "RoomScriptRig.h"
#include "TempPattern.h"
#include "hw/input/cInputMapper.h"
#include "render/FadeManager.h"
#include "save/SaveSequencer.h"
#include "save/ServiceLayer.h"
#include "room/RoomFactoryTable.h"
#include "room/cRa20.h"
#include "scene/BattleResults.h"
#include "scene/ChapterRecords.h"
#include "scene/ChapterResult.h"
#include "scene/ItemInventory.h"
#include "scene/MovieFront.h"
#include "state/ProgressBits.h"
#include "scene/SceneManager.h"
#include "scene/VerseTables.h"
#include "ui/ChapterMenuScreens.h"
#include "ui/ChapterResultScreens.h"
#include "ui/FrontUi.h"
#include "ui/HudMessageWindow.h"
#include "ui/SaveProgressIcon.h"
#include "ui/UiStandIn.h"
#include "ui/menu/cSaveMenuPanel.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/ScreenTestSupport.h"
#include "ui/screen/cHudScreenResult900.h"
#include "ui/screen/cHudScreenResult910.h"
#include "ui/screen/cHudScreenResult990.h"

#include <set>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace Pool = ScenarioManager;

// One movie at a time: its frames left and whether it was stopped.
struct EncoreMovie {
    // Counts down once per test frame in ResultsRoom::Frame, so the movie ends by itself unless
    // Stop comes first.
    static inline int framesLeft = 0;
    static inline bool stopped = false;
    // Kept apart from the playing state so that a test can tell one showing from a repeated one.
    static inline int plays = 0;
    // The state is static and outlives a test, so SetUp clears it; otherwise a stopped movie or a
    // play count would carry into the next test.
    static void Reset()
    {
        framesLeft = 0;
        stopped = false;
        plays = 0;
    }
    static std::uint32_t Prepare(int) { return 0; }
    // Starting again clears an earlier stop and gives the full length back. The handle is always
    // 1, which is the value IsDone checks for.
    static std::uint32_t Play(int)
    {
        ++plays;
        framesLeft = 600;
        stopped = false;
        return 1;
    }
    static int Stop(std::uint32_t)
    {
        stopped = true;
        return 1;
    }
    // Any handle but 1 counts as done, so a caller holding 0 is not left waiting for a movie that
    // was never started. For handle 1 it takes a stop or a countdown that has reached 0.
    static int IsDone(std::uint32_t h) { return h != 1 || stopped || framesLeft <= 0 ? 1 : 0; }
    static int IsPrepared(std::uint32_t) { return 1; }
};
const cMoviePlayHooks kEncoreHooks{EncoreMovie::Prepare, EncoreMovie::Play, EncoreMovie::Stop, EncoreMovie::IsDone,
                                   EncoreMovie::IsPrepared};

// The room's screens' timelines but the one named. The result screen runs
// on its timeline's keys and hooks: a plain one never finishes, so the runs
// go without it (refused: finished) and one test holds it open.
screen_test::Timelines A20Timelines(const std::string& without = "result900")
{
    screen_test::Timelines t;
    // Each name gets the same plain timeline of length 5000. The name passed as `without` is left
    // out, and passing an empty string leaves nothing out, as the result screen's own test does.
    for (const char* name : {"result900", "result910", "result800", "result990", "result010", "save100"})
        if (without != name)
            t.push_back({name, screen_test::Plain(5000)});
    return t;
}

// Drives the room frame by frame without a real scene loop. SetUp prepares the managers and
// progress, Begin makes the room, Frame advances everything once, and RunToRequest repeats Frame
// with the presses a player would make. What happened on the way is kept in `phases` and `opened`,
// because screens and phases are gone by the time a test checks them.
struct ResultsRoom : roomtest::RoomFactoryTestOf<cRa20> {
    // Starts with the phase the room begins in and gains an entry when a frame ends in another
    // phase. A phase entered and left inside a single update does not show up here.
    std::vector<int> phases;
    screen_test::cTimelinePack screens;
    // The screens seen open.
    std::set<unsigned> opened;
    // The record question's answer: left (replace) or right (keep).
    std::uint32_t replaceAnswer = 0x1;

    void SetUp() override
    {
        // The base goes first, since the fade manager below takes the global heap.
        RoomFactoryTest::SetUp();
        ASSERT_EQ(cFadeManager::Init(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        ASSERT_EQ(screens.Register(A20Timelines()), 1);
        HudScreenManager::Startup();
        UiStandIn::Reset();
        ResultScreen::Reset();
        FrontUiReset();
        EncoreMovie::Reset();
        MovieSetPlayHooks(&kEncoreHooks);
        HudSetMessageWindowAnswer(1);
        gInputMapper.recordB = Hw::cPadState{};
        // Chapter 3 at difficulty 2 is the record slot that the tests read with
        // ChapterRecordGet(3, 2). Tests needing another chapter or difficulty set it before Begin,
        // so that the room starts with it.
        gGameProgress.chapter = 3;
        cGameProgress::SetDifficulty(2);
    }
    void TearDown() override
    {
        // The room is ended while the screens, timelines and fades it may use still exist; those
        // are shut down after it, and the base fixture last.
        End();
        HudSystem::CloseMessageWindow();
        HudSetMessageWindowAnswer(2);
        // A test that ran the room to its end leaves the scene manager in the leave state, which
        // would stop the next RunToRequest before its first frame.
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
        MovieSetPlayHooks(nullptr);
        UiStandIn::Reset();
        gInputMapper.recordB = Hw::cPadState{};
        HudSystem::CloseAllScreens();
        HudScreenManager::Shutdown();
        screens.Unregister();
        cFadeManager::Shutdown();
        RoomFactoryTest::TearDown();
    }
    // Replaces the whole tally, so every field but the rank becomes zero. Call it before Begin, as
    // the first phase depends on the award.
    static void SetAward(int award)
    {
        ChapterTally t{};
        t.rank = static_cast<std::uint8_t>(award);
        std::memcpy(gGameProgress.chapterTally, &t, sizeof t);
    }
    void Begin(int entryPoint = 0)
    {
        gGameProgress.checkpoint.entryPoint = entryPoint;
        RoomFactoryTest::Begin(cRa20::kRoom, "cRa20");
        ASSERT_NE(room, nullptr);
        // Frame reads phases.back(), so the list must hold an entry before the first frame.
        // Assigning also drops the phases of an earlier room in tests that begin several.
        phases.assign(1, room->phase);
    }
    // Input is set before the room updates, so the room sees the press in the same frame. The
    // screens are updated after the room and only then noted.
    void Frame(std::uint32_t trigger = 0, std::uint32_t repeat = 0)
    {
        screen_test::MenuPress(trigger, repeat);
        room->Update();
        Pool::Update();
        HudScreenManager::Update();
        // Looked up every frame and collected in a set, because a screen may have closed again
        // long before the test asks for it.
        for (unsigned id : {ResultIds::kResult, ResultIds::kRecordUpdate, ResultIds::kRecords, ResultIds::kEnding,
                            ResultIds::kUnlock, ResultIds::kSaveMenu})
            if (HudSystem::FindScreen(id) != nullptr)
                opened.insert(id);
        // The save menu can also show as a dialog, which is noted under the panel's own id.
        if (SaveDialog::IsOpen() != 0)
            opened.insert(cSaveMenuPanel::kSaveId);
        // The movie counts down after the room's update, so the frame that starts it already uses
        // one of its 600 frames.
        cFadeManager::Update();
        if (EncoreMovie::framesLeft > 0)
            --EncoreMovie::framesLeft;
        if (phases.back() != room->phase)
            phases.push_back(room->phase);
    }
    // Frames until the scene is left, pressing decide while the result
    // screen waits for a press, answering the record question, leaving the
    // records board (cancel) and the panorama (decide) every other frame.
    int RunToRequest(int limit = 3000)
    {
        // The frames run are returned. A result equal to the limit means that the scene was never
        // left, which is why callers compare it with the limit they passed.
        int n = 0;
        while (SceneManager::GetState() != SceneManager::kStateLeave && n < limit) {
            const bool odd = (n & 1) != 0;
            std::uint32_t trigger = 0, repeat = 0;
            // At step 3 the result screen waits for decide. On the record question the wanted
            // choice is 0 for replace and 1 for keep: while the cursor is elsewhere the direction
            // goes in as a repeat, and once it is there decide goes in as a trigger. With
            // replaceAnswer 0x1 and the cursor on 1, one frame sends left and a later one, with
            // the cursor on 0, sends 0x10.
            if (room->phase == cRa20::kResult && room->step == 3)
                trigger = 0x10;
            else if (auto* q = dynamic_cast<cHudScreenResult910*>(room->recordScreen); q != nullptr && q->GetPhase() == 2)
                (q->GetChoice() == (replaceAnswer == 0x1u ? 0 : 1) ? trigger : repeat) =
                    q->GetChoice() == (replaceAnswer == 0x1u ? 0 : 1) ? 0x10u : replaceAnswer;
            else if (room->recordsScreen != nullptr && odd)
                trigger = 0x20;
            else if (room->endingScreen != nullptr && odd)
                trigger = 0x10;
            Frame(trigger, repeat);
            ++n;
        }
        return n;
    }
    // 1 when the screen (or the stand-in element) of the id was open.
    int Opened(unsigned id) const
    {
        char line[32];
        std::snprintf(line, sizeof line, "open 0x%x", id);
        const auto& log = UiStandIn::Log();
        return opened.count(id) != 0 || std::find(log.begin(), log.end(), std::string(line)) != log.end() ? 1 : 0;
    }
};

TEST_F(ResultsRoom, TheFirstPhaseFollowsTheEntryPointThenTheAward)
{
    struct Case {
        int entry;
        int award;
        int phase;
    };
    // Entry points 2 and 3 pick their phase even with award 6. For 0 and 1 the award decides: 2
    // goes straight to the save menu, while 6 goes to the choice.
    const Case cases[] = {{2, 6, cRa20::kRecords}, {3, 6, cRa20::kEnding}, {0, 2, cRa20::kSaveMenu},
                          {0, 6, cRa20::kChoose},  {1, 2, cRa20::kSaveMenu}};
    for (const Case& c : cases) {
        SetAward(c.award);
        Begin(c.entry);
        EXPECT_EQ(room->phase, c.phase) << "entry " << c.entry << " award " << c.award;
        End();
    }
}

TEST_F(ResultsRoom, TheAwardGivesItsTrophyByFlagsAndCostumeClass)
{
    struct Case {
        int award;
        bool flag17, flag18;
        int costumeClass;
        std::int32_t trophy;
    };
    // Flag 17 matters for award 4 and flag 18 for award 5. Award 6 gives the same trophy with both
    // flags and class 2 set. Awards 7 and 8 go by costume class, and the remaining awards, 255
    // included, fall back to 0xa1200.
    const Case cases[] = {
        {4, false, false, 0, 0xa1206}, {4, true, false, 0, 0xa1201}, {5, false, false, 0, 0xa1207},
        {5, false, true, 0, 0xa1202},  {6, true, true, 2, 0xa1203},  {7, false, false, 0, 0xa1204},
        {7, false, false, 1, 0xa1208}, {7, false, false, 2, 0xa120a}, {8, false, false, 0, 0xa1205},
        {8, false, false, 1, 0xa1209}, {8, false, false, 2, 0xa120b}, {3, false, false, 0, 0xa1200},
        {2, true, true, 1, 0xa1200},   {9, false, false, 0, 0xa1200}, {255, false, false, 0, 0xa1200},
    };
    for (const Case& c : cases) {
        // Flags are only ever set below, so each row has to start from none.
        gGameProgress.unlock3 = 0;
        if (c.flag17)
            cGameProgress::SetFlagSet2(17);
        if (c.flag18)
            cGameProgress::SetFlagSet2(18);
        gGameProgress.variantClass = c.costumeClass;
        EXPECT_EQ(cRa20::TrophyOf(c.award), c.trophy) << "award " << c.award << " class " << c.costumeClass;
    }
}

TEST_F(ResultsRoom, AFirstRecordIsStoredWithoutAskingThenTheRoomLeavesForTheContinuePoint)
{
    SetAward(6);
    Begin();
    EXPECT_LT(RunToRequest(), 3000);
    EXPECT_EQ(ChapterRecordGet(3, 2)->summary[0], 6);
    EXPECT_EQ(Opened(ResultIds::kRecordUpdate), 0) << "no question";
    EXPECT_EQ(ChapterRecordGet(3, 2)->flags & ChapterResult::kAwardGranted, ChapterResult::kAwardGranted);
    EXPECT_EQ(SceneManager::GetEntryKind(), 5) << "the continue point";
    // The result screen's timeline is missing here, so that phase passes without a press.
    const std::vector<int> expected = {cRa20::kChoose, cRa20::kResult, cRa20::kUnlocks};
    EXPECT_EQ(phases, expected);
}

// Chapter 3's verses for difficulty class 1: 1-3 (verse 4 only in class 0).
const VerseRow kA20Verses[] = {
    {1, 1, 0x200, {1, 1}, 1, 3, 3, 0, 0, {}, 0}, {2, 2, 0x200, {2, 3}, 1, 3, 3, 0, 0, {}, 0},
    {3, 3, 0x201, {4, 2}, 1, 3, 3, 0, 0, {}, 0}, {0, VerseRow::kEnd, 0, {0, 0}, 0, 0, 0, 0, 0, {}, 0},
};
// Chapter -1 ends the list, as the kEnd row ends the verses.
const ChapterVerseRow kA20Chapters[] = {{3, kA20Verses, 5000}, {-1, nullptr, 0}};
const cVerseTables kA20Tables = {kA20Chapters, nullptr};

TEST_F(ResultsRoom, TheResultScreenTakesTheChapterAwardAndTrophyAndHoldsTheRoomUntilItFinishes)
{
    // Registers the timelines again, this time with result900, so that the screen really opens and
    // stays open.
    ASSERT_EQ(screens.Register(A20Timelines("")), 1);
    gGameProgress.chapter = 3;
    SetAward(6);
    // The run's verse records and bonus record, which the screen shows.
    SetVerseTables(&kA20Tables);
    // Verse 4 is given a rank as well, although the table has no such verse for this difficulty.
    // The screen must show 0 for it, not 7.
    const std::uint8_t ranks[] = {5, 2, 8, 7};
    for (int v = 1; v <= 4; ++v) {
        VerseRecord r{};
        r.rank = ranks[v - 1];
        StoreVerseRecordRaw(v, r);
    }
    const ChapterBonus bonus{1200, 5000, 0, 1};
    std::memcpy(gGameProgress.chapterBonus, &bonus, sizeof bonus);
    Begin();
    // Three frames take the room from its first phase to the opened result screen.
    for (int i = 0; i < 3; ++i)
        Frame();
    auto* result = dynamic_cast<cHudScreenResult900*>(HudSystem::FindScreen(ResultIds::kResult));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(room->resultScreen, result);
    EXPECT_EQ(ResultScreen::Shown().trophy, 0xa1203);
    EXPECT_EQ(ResultScreen::Shown().award, 6);
    EXPECT_EQ(ResultScreen::Shown().chapter, 3);
    // The tables are taken away before the checks, so the count of 3 must have been read when the
    // screen was set up.
    SetVerseTables(nullptr);
    EXPECT_EQ(result->GetVerseCount(), 3) << "the highest verse of the difficulty's class";
    for (int v = 1; v <= 3; ++v)
        EXPECT_EQ(result->GetVerseKind(v), ranks[v - 1]) << "verse " << v;
    EXPECT_EQ(result->GetVerseKind(4), 0);
    EXPECT_EQ(result->GetBonus().a, 1200);
    EXPECT_EQ(result->GetBonus().b, 5000);
    EXPECT_EQ(result->GetBonus().c, 0);
    // Decide is pressed on all 100 frames, yet the room stays at step 2, because it moves on when
    // the screen finishes and not on a press.
    for (int i = 0; i < 100; ++i)
        Frame(0x10);
    EXPECT_EQ(room->phase, cRa20::kResult);
    EXPECT_EQ(room->step, 2) << "waits for the screen";
    EXPECT_EQ(ChapterRecordGet(3, 2)->summary[0], 0) << "nothing stored yet";
}

TEST_F(ResultsRoom, ALaterRecordIsStoredOnlyWhenConfirmed)
{
    for (bool confirm : {false, true}) {
        // Put back to 5 for each run, so that 7 can only come from the answer given in that run.
        ChapterRecordGet(3, 2)->summary[0] = 5;
        SetAward(7);
        replaceAnswer = confirm ? 0x1u : 0x2u;
        opened.clear();
        Begin();
        RunToRequest();
        EXPECT_EQ(Opened(ResultIds::kRecordUpdate), 1);
        EXPECT_EQ(ChapterRecordGet(3, 2)->summary[0], confirm ? 7 : 5) << "confirmed " << confirm;
        EXPECT_NE(std::find(phases.begin(), phases.end(), cRa20::kReplace), phases.end());
        End();
        // Without this reset and the scene state below, the second run would find the first run's
        // log and end its loop at once.
        UiStandIn::Reset();
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
    }
}

TEST_F(ResultsRoom, TheEndingRunsTheRecordsEndingUnlocksSaveOfferAndEncoreThenTheTitle)
{
    // Chapter 18 makes the room take the ending path. It has to be set before Begin, which is
    // checked right after through isEnding.
    gGameProgress.chapter = 18;
    SetAward(6);
    Begin();
    ASSERT_EQ(room->isEnding, 1);
    RunToRequest();
    const std::vector<int> expected = {cRa20::kChoose,    cRa20::kResult,  cRa20::kRecords, cRa20::kEnding,
                                       cRa20::kUnlocks,   cRa20::kOfferSave, cRa20::kEncore, cRa20::kLeave};
    EXPECT_EQ(phases, expected);
    EXPECT_EQ(Opened(ResultIds::kRecords), 1);
    EXPECT_EQ(Opened(ResultIds::kEnding), 1);
    EXPECT_EQ(Opened(cSaveMenuPanel::kSaveId), 1);
    EXPECT_EQ(EncoreMovie::plays, 1);
    EXPECT_EQ(cGameProgress::TestFlagSet2(20), 1) << "the ending mark";
    EXPECT_EQ(cGameProgress::TestFlagSet1(6), 1);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), 0x000) << "the title";
}

TEST_F(ResultsRoom, TheEncoreIgnoresASkipFor31FramesThenStops)
{
    SetAward(6);
    Begin();
    // Puts the room directly at the start of the encore, without playing through the phases before
    // it.
    room->phase = cRa20::kEncore;
    room->step = 0;
    // The first 31 frames each carry a press and none is counted. The press on frame 32 is the
    // first to count, and it stops the movie at once.
    for (int i = 0; i < 31; ++i)
        Frame(0x100);
    EXPECT_EQ(room->skipCount, 0);
    EXPECT_FALSE(EncoreMovie::stopped);
    Frame(0x10);
    EXPECT_EQ(room->skipCount, 1);
    EXPECT_TRUE(EncoreMovie::stopped);
}

TEST_F(ResultsRoom, TheNextDifficultyNeverPassesTheHighestAvailable)
{
    struct Case {
        int difficulty;
        int unlockBit; // -1 none: highest 2
        int expected;
    };
    // The result is the lower of difficulty + 1 and the highest available, which is 2 without a
    // bit, 3 with bit 2 and 4 with bit 3. From 1 without a bit, 1 + 1 gives 2; from 3 with bit 2,
    // 4 is cut back to 3.
    const Case cases[] = {{2, -1, 2}, {1, -1, 2}, {2, 2, 3}, {3, 2, 3}, {3, 3, 4}, {4, 3, 4}};
    for (const Case& c : cases) {
        gGameProgress.unlock1 = 0;
        if (c.unlockBit >= 0)
            ProgressBits::Set(gGameProgress.unlock1, c.unlockBit);
        // With flag 20, the ending mark, already set, the room starts with nextDifficulty at 1,
        // and so the leave phase raises the difficulty.
        cGameProgress::SetFlagSet2(20);
        cGameProgress::SetDifficulty(c.difficulty);
        SetAward(6);
        Begin();
        ASSERT_EQ(room->nextDifficulty, 1);
        room->phase = cRa20::kLeave;
        room->step = 0;
        Frame();
        EXPECT_EQ(gGameProgress.difficulty, c.expected) << "from " << c.difficulty;
        EXPECT_EQ(SceneManager::GetRequestedRoom(), 0xa10);
        EXPECT_EQ(SceneManager::GetSavedChapter(), 1);
        End();
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
    }
}

TEST_F(ResultsRoom, ACarriedWeaponBecomesOneMoreToken)
{
    ItemSetCount(cRa20::kTokenItem, 2);
    // The exchange happens as the room starts, since no frame is run before the count is checked.
    // The pair is then emptied to -1 and 0, so that entering again, as the second Begin does,
    // cannot pay out twice.
    cGameProgress::SetValuePair(0x30005, 7);
    SetAward(6);
    Begin();
    EXPECT_EQ(ItemGetCount(cRa20::kTokenItem), 3);
    EXPECT_EQ(gGameProgress.valuePair[0], -1);
    EXPECT_EQ(gGameProgress.valuePair[1], 0);
    End();
    Begin();
    EXPECT_EQ(ItemGetCount(cRa20::kTokenItem), 3) << "nothing carried: no token";
}

TEST_F(ResultsRoom, ARefusedSaveMenuReturnsToTheChapterMenu)
{
    // Registers the set without save100, so the save menu has no timeline to open with. The room
    // must still leave within 100 frames instead of waiting for it.
    ASSERT_EQ(screens.Register(A20Timelines("save100")), 1);
    SetAward(2);
    Begin();
    EXPECT_LT(RunToRequest(100), 100);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), 0xa10);
    EXPECT_EQ(SceneManager::GetSavedChapter(), 3);
}

TEST_F(ResultsRoom, TheAutomaticSaveShowsTheSavingIconUntilTheSaveIsIdle)
{
    // mkdtemp writes the final name into the string itself, so `folder` names the real directory
    // from here on.
    std::string folder = TempPattern("zv-results-save");
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    ServiceSetSavePath((folder + "/").c_str());
    SetAward(6);
    Begin();
    // Jumps to the step just before the automatic save; the next frame starts the save and shows
    // the icon.
    room->phase = cRa20::kUnlocks;
    room->step = 10;
    Frame();
    EXPECT_EQ(room->step, 11);
    EXPECT_EQ(SaveProgressIcon::IsShown(), 1) << "the saving icon while the checkpoint save runs";
    int n = 0;
    // The loop stops as soon as the save is idle, before the room gets another frame. The icon
    // must therefore still be up in every frame inside the loop, and the single Frame after it is
    // the one in which the room notices and closes the icon.
    for (; n < 600; ++n) {
        SaveSequencer::Step();
        if (IsSaveIdle() != 0)
            break;
        Frame();
        ASSERT_EQ(SaveProgressIcon::IsShown(), 1);
    }
    ASSERT_LT(n, 600) << "the save ends";
    Frame();
    EXPECT_EQ(room->step, 12);
    EXPECT_EQ(SaveProgressIcon::IsShown(), 0) << "closing once the save is idle";
    ServiceSetSavePath("");
    std::filesystem::remove_all(folder);
}

} // namespace
