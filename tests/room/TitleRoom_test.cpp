// The title room driven frame by frame over the title menu element and the
// UI stand-ins of the other screens, with movies of our own standing in for
// the movie front and the pads written directly.

#include "scene/roomdata/RoomDataRig.h"

#include "event/EventSystem.h"
#include "fixtures/MesWriter.h"
#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "render/FadeManager.h"
#include "room/RoomFactoryTable.h"
#include "room/cR000.h"
#include "save/ContinueData.h"
#include "ui/TitleSaveServices.h"
#include "scene/MovieFront.h"
#include "ui/FrontScreens.h"
#include "ui/FrontUi.h"
#include "ui/HudMessageWindow.h"
#include "ui/MessPlayerHud.h"
#include "ui/PauseMenuFront.h"
#include "ui/TitleMenu.h"
#include "ui/UiStandIn.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/TitleOptions.h"
#include "ui/menu/cHudTitleMenu.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/HudScreenManager.h"
#include "ui/screen/ScreenTestSupport.h"
#include "ui/screen/cHudScreenSubscr050.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/TitleHolders.h"
#include "ui/ViewerUi.h"
#include "ui/UiSystem.h"
#include "ui/element/cHudWork.h"
#include "room/ViewerRooms.h"
#include "save/ChapterData.h"
#include "save/CheckpointRequests.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace Pool = ScenarioManager;

// Movies by handle: the list number, frames left, held (prepared), stopped.
struct FakeMovies {
    struct Movie {
        int id = 0;
        int framesLeft = 0;
        bool held = false;
        bool stopped = false;
    };
    // The state is static because the hook table takes plain functions, which carry no object. It
    // therefore outlives a test, and SetUp has to call Reset before the hooks are installed.
    static inline std::map<std::uint32_t, Movie> movies;
    static inline std::vector<int> played;
    // Numbers that Prepare and Play turn down with handle 0, so a test can run the room without a
    // certain movie.
    static inline std::vector<int> refused;
    static inline int length = 100;
    // One switch for all movies: while it is false, IsPrepared answers 0 even for a handle that
    // exists.
    static inline bool prepared = true;
    // Handles count up from 1, since 0 is the answer for no movie.
    static inline std::uint32_t next = 1;
    static void Reset()
    {
        movies.clear();
        played.clear();
        refused.clear();
        length = 100;
        prepared = true;
        next = 1;
    }
    static bool Refused(int id) { return std::find(refused.begin(), refused.end(), id) != refused.end(); }
    // Returns a new handle for a held movie with its full length left, or 0 for a refused number.
    // The handle is the map key, so next is advanced only after the entry is stored.
    static std::uint32_t Prepare(int id)
    {
        if (Refused(id))
            return 0;
        movies[next] = Movie{id, length, true, false};
        return next++;
    }
    // Logs the number first, so played also records a request that is then refused. A held movie
    // of the same number is released and keeps its handle, which lets the room go on using the one
    // it got from Prepare; otherwise a new movie starts running.
    static std::uint32_t Play(int id)
    {
        played.push_back(id);
        for (auto& [h, m] : movies)
            if (m.id == id && m.held && !m.stopped) {
                m.held = false;
                return h;
            }
        if (Refused(id))
            return 0;
        movies[next] = Movie{id, length, false, false};
        return next++;
    }
    // Marks the entry instead of erasing it: Stopped looks for that mark afterwards. An unknown
    // handle gives 0, while stopping the same movie twice gives 1 both times.
    static int Stop(std::uint32_t h)
    {
        auto it = movies.find(h);
        if (it == movies.end())
            return 0;
        it->second.stopped = true;
        return 1;
    }
    // Done covers an unknown handle, a stopped movie and one with no frames left. A held movie
    // with frames left is not done, however long it waits.
    static int IsDone(std::uint32_t h)
    {
        auto it = movies.find(h);
        return it == movies.end() || it->second.stopped || it->second.framesLeft <= 0 ? 1 : 0;
    }
    static int IsPrepared(std::uint32_t h)
    {
        auto it = movies.find(h);
        return it != movies.end() && prepared ? 1 : 0;
    }
    // Only running movies lose a frame. The fixture calls this after the room's update, so a movie
    // is already counted in the frame that plays it: 100 frames started in frame 1 reach 0 at the
    // end of frame 100, and the room can notice it in frame 101.
    static void Frame()
    {
        for (auto& [h, m] : movies)
            if (!m.held && !m.stopped && m.framesLeft > 0)
                --m.framesLeft;
    }
    // Searches by list number and not by handle, so it answers for any movie of that number since
    // the last Reset.
    static bool Stopped(int id)
    {
        for (auto& [h, m] : movies)
            if (m.id == id && m.stopped)
                return true;
        return false;
    }
};

// The entries are positional: prepare, play, stop, done, prepared. Play and Prepare have the same
// signature, so swapping them would still compile.
const cMoviePlayHooks kFakeMovies{FakeMovies::Prepare, FakeMovies::Play, FakeMovies::Stop, FakeMovies::IsDone,
                                  FakeMovies::IsPrepared};

// Builds a log line such as "open 0x1f" for LogCount, which compares whole strings. The lower-case
// hex and the single space must therefore match what UiStandIn writes.
std::string Hex(const char* what, unsigned id)
{
    char line[64];
    std::snprintf(line, sizeof line, "%s 0x%x", what, id);
    return line;
}

constexpr std::uint32_t kBlackColour = 0xff000000;
constexpr std::uint32_t kWhiteColour = 0xffffffff;

// Fixture for the tests that drive a cR000. Begin or BeginAtLoop makes the room, Frame advances
// everything by one step, and TearDown releases whatever room is still set. A test that deletes
// its room itself must set the pointer to null or to a new room.
struct TitleRoom : RoomDataTest {
    cR000* room = nullptr;
    static inline screen_test::cTimelinePack screens;

    // The achievement list's and detail's timelines: a screen without its
    // timeline cannot be opened.
    static void RegisterAchievementScreens(bool list = true, bool detail = true)
    {
        screen_test::Timelines timelines;
        if (list)
            timelines.push_back({"subscr050", screen_test::Plain(1000)});
        if (detail)
            timelines.push_back({"subscr051", screen_test::Plain(1000)});
        // A fatal assertion in a helper leaves only the helper, so the calling test carries on
        // after a failure here.
        ASSERT_EQ(screens.Register(timelines), 1);
    }
    // A frame with the menu's Down repeating.
    void FrameDown()
    {
        // Frame overwrites the pressed bits only, so the repeat bits set here reach the menu and
        // are wiped by the ClearPads at the end of that frame.
        gInputMapper.recordB.repeat = 0x4;
        Frame();
    }

    // Brings the managers up before the factory and the hooks, then clears the static state that
    // an earlier test may have left. The defaults are a message window answered with 1, no title
    // visited yet and entry point 0; tests change them afterwards.
    void SetUp() override
    {
        RoomDataTest::SetUp();
        ASSERT_EQ(cFadeManager::Init(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        ASSERT_EQ(HudWorkManager::Startup(), 1);
        RegisterAchievementScreens();
        HudScreenManager::Startup();
        // The item cursors name no element of an earlier test's manager.
        HudCursorPool::Start();
        InstallRoomFactory();
        FakeMovies::Reset();
        MovieSetPlayHooks(&kFakeMovies);
        UiStandIn::Reset();
        ResetTitle();
        FrontUiReset();
        PauseMenuReset();
        cHudMessageStack::Clear();
        MessPlayerManager::InstallHudPlayers();
        HudClearMessageWindowCalls();
        HudSetMessageWindowAnswer(1);
        // With 0 the room takes itself for the first title and begins with the opening movie;
        // BeginAtLoop sets 1 to pass over it.
        TitleVisited = 0;
        ClearPads();
        gGameProgress.checkpoint.entryPoint = 0;
    }
    void TearDown() override
    {
        // The room goes first, while the managers, the movie hooks and the screens it may still
        // hold are there for its Release.
        if (room != nullptr) {
            room->Release();
            Hw::Delete(room);
        }
        HudSystem::CloseMessageWindow2();
        HudSystem::SetWorkFactory({});
        HudSetMessageWindowAnswer(2);
        SaveSlotScreenSetOutcome(1);
        ContinueData::ResetStatus(0, 1);
        // The hand-overs leave a checkpoint request and the leave state.
        ProcessCheckpointRequest();
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
        MovieSetPlayHooks(nullptr);
        UiStandIn::Reset();
        ResetTitle();
        PauseMenuReset();
        cHudMessageStack::Clear();
        screen_test::MenuPress(0);
        // Open screens are closed before their manager is shut down and before the timelines they
        // were opened from are unregistered.
        HudSystem::CloseAllScreens();
        HudScreenManager::Shutdown();
        screens.Unregister();
        HudCursorPool::End();
        HudWorkManager::Shutdown();
        cFadeManager::Shutdown();
        Pool::SetRoomFactory(nullptr);
        RoomDataTest::TearDown();
    }
    static void SaveSlotScreenSetOutcome(int loaded);
    // No title element, no script, the title's flags 0.
    static void ResetTitle()
    {
        // The order matters: closing leaves the elements dead, KillDead removes them, and only
        // then are the holders and the static script and flags put back.
        TitleHolders::CloseAll();
        HudWorkManager::KillDead();
        TitleHolders::Reset();
        cHudTitleMenu::ResetScript();
        TitleFlagsReset();
    }
    static int TitleState() { return TitleHolders::QueryTitle(-1); }
    static void ClearPads()
    {
        for (Hw::cPadState& p : gPadState)
            p = Hw::cPadState{};
        gInputMapper.recordB = Hw::cPadState{};
    }
    // The room made by the factory, loaded, readied and started.
    void Begin()
    {
        // The factory returns the base type and static_cast checks nothing at run time, so the
        // class name is compared before any cR000 member is used.
        room = static_cast<cR000*>(Pool::CreateRoomScript(0x000));
        ASSERT_NE(room, nullptr);
        ASSERT_STREQ(room->ClassName(), "cR000");
        room->BeginLoad();
        // Needs FakeMovies::prepared to be true, or a first title that waits for its movie would
        // fail here. Tests about that wait make the room by hand.
        ASSERT_EQ(room->IsReady(), 1);
        room->Start();
    }
    // One frame: the pads' presses for this frame, the room, the tasks,
    // the UI, the movies and the fades.
    void Frame(std::uint32_t trigger = 0, std::uint32_t pad0 = 0)
    {
        // The room runs before the element manager, so it reacts to a menu decision made by pads
        // one frame later. Movies and fades come last, so a fade the room creates in this frame
        // has already made one step when Frame returns.
        gInputMapper.recordB.pressed = trigger;
        gPadState[0].pressed = pad0;
        room->Update();
        Pool::Update();
        HudScreenManager::Update();
        HudWorkManager::Update();
        FakeMovies::Frame();
        cFadeManager::Update();
        // Clearing here makes a press last exactly one frame; a test that wants a repeated press
        // has to pass it again.
        ClearPads();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // The title from a later start: straight to the press-start loop.
    void BeginAtLoop()
    {
        // A visited title starts in the entry mode. The first of the two frames opens the menu and
        // the second reaches the loop with the attract picture.
        TitleVisited = 1;
        Begin();
        Frame();
        Frame();
        ASSERT_EQ(room->mode, cR000::kModeLoop);
        ASSERT_EQ(TitleState(), cHudTitleMenu::kAttract);
        ToStartWait();
    }
    // The menu stepped on its own until its attract picture waits for the
    // start press: the room's idle count starts with the wait.
    void ToStartWait()
    {
        // Only the element manager is stepped, not the room, so the room's frame count stays where
        // it was. The limit of 200 turns a menu that does not get there into a failed assertion
        // instead of an endless loop.
        for (int f = 0; f < 200 && TitleMenuIsWaitingForStart() == 0; ++f)
            HudWorkManager::Update();
        ASSERT_EQ(TitleMenuIsWaitingForStart(), 1);
        ASSERT_EQ(room->counter, 0) << "the idle count starts with the wait";
    }
    void Choose(int choice)
    {
        ASSERT_NE(TitleHolders::GetTitle(), nullptr);
        // The decision is given to the menu directly, without cursor moves or pads. It is in place
        // before Frame runs, so the room sees it in that same frame.
        TitleHolders::GetTitle()->Decide(choice);
        Frame();
    }
    // Back at the title means the loop mode with no choice in progress. Item 1 is the idle wait,
    // while item 3 is the fade towards an attract movie and does not count.
    bool AtTitle() const { return room->mode == cR000::kModeLoop && room->item <= 1 && room->step == 0; }
    // Returns how many frames were run, 0 if the room is already in the entry mode. A result equal
    // to the limit can mean that the mode was not reached.
    int FramesToModeEntry(int limit = 1000)
    {
        int n = 0;
        while (room->mode != cR000::kModeEntry && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    static std::uint32_t Colour(int id)
    {
        std::uint32_t c = 0;
        cFadeManager::GetColour(id, &c);
        return c;
    }
    // Frames until the fade has counted down.
    static int FadeFrames(int id)
    {
        int n = 0;
        // Steps the fades alone, so the room stands still and cannot replace the fade being
        // measured. The count leaves out steps the fade made in earlier calls of Frame.
        while (cFadeManager::IsDone(id) == 0 && n < 1000) {
            cFadeManager::Update();
            ++n;
        }
        return n;
    }
    static int LogCount(const std::string& line)
    {
        const auto& log = UiStandIn::Log();
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
};

void TitleRoom::SaveSlotScreenSetOutcome(int loaded)
{
    SaveSlotScreenSetOutcomeForTest(loaded);
}

TEST_F(TitleRoom, TheFirstTitleHoldsBlackWhileMovie3IsPreparedThenFadesInAndIgnoresASkipForThirtyFrames)
{
    room = static_cast<cR000*>(Pool::CreateRoomScript(0x000));
    ASSERT_NE(room, nullptr);
    // Set before BeginLoad, so the room has a valid movie handle that does not report prepared.
    // That is the only state in which the black hold fade is needed.
    FakeMovies::prepared = false;
    room->BeginLoad();
    ASSERT_NE(room->movie, 0u);
    ASSERT_NE(room->loadFadeId, 0);
    EXPECT_EQ(Colour(room->loadFadeId), kBlackColour);
    EXPECT_EQ(room->IsReady(), 0) << "the prepared movie is not ready yet";
    FakeMovies::prepared = true;
    EXPECT_EQ(room->IsReady(), 1);
    room->Start();
    EXPECT_EQ(TitleVisited, 1);
    ASSERT_EQ(room->mode, cR000::kModeAttract);
    ASSERT_EQ(room->item, cR000::kOpeningItem);

    Frame();
    EXPECT_EQ(FakeMovies::played, std::vector<int>{3});
    EXPECT_EQ(room->loadFadeId, 0) << "the hold fade is removed";
    const int fadeIn = room->fadeId;
    // Frame 1 has started the movie, so frames 2 to 31 are the thirty in which a skip must do
    // nothing. The press is sent in each of them to catch a countdown that ends early.
    for (int f = 2; f <= 31; ++f) {
        Frame(0x10);
        ASSERT_EQ(room->step, 1) << "a skip in frame " << f << " is ignored";
    }
    EXPECT_EQ(cFadeManager::IsDone(fadeIn), 1) << "black to clear over 10 frames";
    // Frame 32 is the first that takes a skip. It uses pad 0's start bit where the loop used the
    // menu record, so both sources are tried.
    Frame(0, 0x100);
    EXPECT_TRUE(FakeMovies::Stopped(3));
    EXPECT_EQ(room->mode, cR000::kModeEntry) << "the skip jumps to the white-to-clear fade";
    // The new fade has already been stepped once by Frame, so its alpha may have dropped from 0xff
    // to 0xfe. Setting the lowest alpha bit turns 0xfe back into 0xff, and the comparison accepts
    // both values.
    EXPECT_EQ(Colour(room->fadeId) | 0x01000000, kWhiteColour);
    // 80 steps are left after the one made in the frame that created the fade, 81 together.
    EXPECT_EQ(FadeFrames(room->fadeId), 80);
}

TEST_F(TitleRoom, Movie3EndingByItselfGoesThroughNineteenFramesToWhiteAndSixtyOfWhite)
{
    FakeMovies::length = 100;
    Begin();
    Frame();
    int f = 1;
    // f starts at 1 because one frame has already run. The loop ends as soon as the step is 3 or
    // more, and the assertion below shows that step 4 is reached within that same frame.
    while (room->step < 3 && f < 500) {
        Frame();
        ++f;
    }
    ASSERT_EQ(room->step, 4);
    EXPECT_EQ(f, 101) << "the movie's 100 frames";
    const int toWhite = room->fadeId;
    // Checks both sides of the boundary: 17 frames must leave the step at 4 and the 18th must move
    // it to 5. The 59 and 1 frames of white further down work the same way.
    Frames(17);
    EXPECT_EQ(room->step, 4);
    Frame();
    EXPECT_EQ(room->step, 5) << "18 frames after the fade to white";
    EXPECT_NE(room->fadeId, toWhite);
    EXPECT_EQ(Colour(room->fadeId), kWhiteColour);
    Frames(59);
    EXPECT_EQ(room->step, 5);
    EXPECT_EQ(Colour(room->fadeId), kWhiteColour) << "the screen stays white";
    Frame();
    EXPECT_EQ(room->mode, cR000::kModeEntry);
    EXPECT_EQ(FadeFrames(room->fadeId), 80) << "then 81 frames from white to clear";
}

TEST_F(TitleRoom, ARefusedMovie3IsNoMovieTheTitleIsReadyAtOnceAndTheOpeningGoesOnWithItsFades)
{
    // Prepare now answers 0 for movie 3, so the room gets no handle and has nothing to wait for.
    FakeMovies::refused = {3};
    room = static_cast<cR000*>(Pool::CreateRoomScript(0x000));
    room->BeginLoad();
    EXPECT_EQ(room->movie, 0u);
    EXPECT_EQ(room->IsReady(), 1);
    EXPECT_EQ(room->loadFadeId, 0) << "no black hold";
    EXPECT_EQ(cFadeManager::Count(), 0);
    room->Start();
    Frame();
    EXPECT_EQ(cFadeManager::Count(), 0) << "no fade-in from a hold";
    // The count begins after the first frame, which was run above. The 108 frames are 30 of
    // countdown, 18 to white and 60 of white.
    EXPECT_EQ(FramesToModeEntry(), 30 + 18 + 60) << "the countdown, to white, white";
    room->Release();
    Hw::Delete(room);

    // A prepared movie whose slot goes while the room waits is no movie.
    TitleVisited = 0;
    FakeMovies::refused.clear();
    FakeMovies::prepared = false;
    room = static_cast<cR000*>(Pool::CreateRoomScript(0x000));
    room->BeginLoad();
    ASSERT_NE(room->loadFadeId, 0);
    EXPECT_EQ(room->IsReady(), 0);
    // Marks the slot as stopped behind the room's back. IsPrepared still answers 0 because the
    // switch is false, so the room can become ready only by noticing that the movie is done.
    FakeMovies::movies[room->movie].stopped = true;
    EXPECT_EQ(room->IsReady(), 1);
    EXPECT_EQ(room->movie, 0u);
    EXPECT_EQ(room->loadFadeId, 0);
    EXPECT_EQ(cFadeManager::Count(), 0);
}

TEST_F(TitleRoom, LaterTitlesGoStraightToTheMenuAndTheEndingsReturnFlagStartsWithMovie4)
{
    TitleVisited = 1;
    Begin();
    EXPECT_EQ(room->mode, cR000::kModeEntry);
    EXPECT_EQ(room->movie, 0u) << "nothing prepared";
    Frame();
    EXPECT_EQ(room->mode, cR000::kModeStart);
    ASSERT_NE(TitleHolders::GetTitle(), nullptr);
    EXPECT_EQ(TitleHolders::GetTitle()->GetPriority(), TitleHolders::kTitlePriority);
    EXPECT_EQ(TitleState(), cHudTitleMenu::kLoading);
    Frame();
    EXPECT_EQ(room->mode, cR000::kModeLoop);
    EXPECT_EQ(TitleState(), cHudTitleMenu::kAttract);
    EXPECT_TRUE(FakeMovies::played.empty());
    room->Release();
    Hw::Delete(room);
    room = nullptr;

    // The flag is set while TitleVisited is still 1, which shows that it wins over the direct way
    // to the menu. Starting the room uses it up, so it holds for one start only.
    SetTitleReturnFlag(1);
    Begin();
    EXPECT_EQ(GetTitleReturnFlag(), 0);
    EXPECT_EQ(room->mode, cR000::kModeAttract);
    EXPECT_EQ(room->item, cR000::kSecondItem);
    // The movies take turns: after movie 4 the opening item is next.
    EXPECT_EQ(room->nextAttractItem, cR000::kOpeningItem);
    Frame();
    EXPECT_EQ(FakeMovies::played, std::vector<int>{4});
}

TEST_F(TitleRoom, IdleInPressStartFadesAtFrame901PlaysTheMovieAfterThirtyAndAlternates4Then3)
{
    FakeMovies::length = 50;
    BeginAtLoop();
    // Two rounds are needed to see the alternation: the first must play movie 4 and the second
    // movie 3.
    for (int cycle = 0; cycle < 2; ++cycle) {
        // The assertion holds item 1 for all 900 frames, so neither the idle fade nor the start
        // press sent at frame 880 may move the room early.
        for (int f = 1; f <= 900; ++f) {
            // A start press after 870 frames is not taken.
            Frame(0, f == 880 ? 0x100 : 0);
            ASSERT_EQ(room->item, 1) << "frame " << f;
        }
        EXPECT_EQ(TitleMenuIsWaitingForStart(), 1) << "the menu stops taking the start press after 870";
        EXPECT_EQ(TitleMenuIsStartPressed(), 0);
        Frame();
        ASSERT_EQ(room->item, 3) << "the fade begins at frame 901";
        // The fade lasts 30 frames from here: after 29 the room is still in the loop, and the next
        // one starts the attract mode.
        Frames(29);
        EXPECT_EQ(room->mode, cR000::kModeLoop);
        Frame();
        EXPECT_EQ(room->mode, cR000::kModeAttract);
        EXPECT_EQ(TitleHolders::GetTitle(), nullptr) << "the menu is closed";
        Frame();
        EXPECT_EQ(FakeMovies::played.back(), cycle == 0 ? 4 : 3);
        // Runs the movie and its closing fades to the end, whatever their length. The two frames
        // after it open the menu and reach the loop again, as in BeginAtLoop.
        FramesToModeEntry();
        Frames(2);
        ASSERT_EQ(room->mode, cR000::kModeLoop);
        ToStartWait();
    }
}

TEST_F(TitleRoom, AButtonUpToFrame870RestartsTheIdleCountAndAfter870ItDoesNot)
{
    BeginAtLoop();
    // 869 quiet frames make the press fall exactly on frame 870, the last that still resets the
    // count.
    Frames(869);
    Frame(0x4);
    EXPECT_EQ(room->counter, 0) << "frame 870";
    // After the reset, 871 quiet frames bring the count to 871. The press comes in the following
    // frame, and the count goes on to 872 instead of falling to 0.
    Frames(871);
    Frame(0x10);
    EXPECT_EQ(room->counter, 872) << "frame 871 and later keep counting";
    // 872 + 28 = 900, still the idle wait; one more frame gives 901 and the fade begins.
    Frames(28);
    EXPECT_EQ(room->item, 1);
    Frame();
    EXPECT_EQ(room->item, 3) << "frame 901 of the count";
}

TEST_F(TitleRoom, WithTitleMovieSkipTheIdleCountStandsAndNoAttractMoviePlays)
{
    TitleSetAttractDisabled(1);
    BeginAtLoop();
    // Well past the 901 frames at which the attract movie would otherwise start to fade in.
    Frames(1000);
    EXPECT_EQ(room->item, 1);
    EXPECT_EQ(room->counter, 0);
    EXPECT_TRUE(FakeMovies::played.empty());
    Choose(4);
    EXPECT_EQ(room->mode, cR000::kModeChoice) << "the menu still decides";
}

TEST_F(TitleRoom, ContinueWithoutAContinueSaveStaysInTheLoopAndEntryPoint1OpensTheExtrasAndKeepsTheRecord)
{
    BeginAtLoop();
    Choose(2);
    EXPECT_EQ(room->mode, cR000::kModeLoop);
    EXPECT_EQ(TitleMenuIsDecided(), 0) << "the menu resumed";
    room->Release();
    Hw::Delete(room);
    room = nullptr;

    // Any non-zero amount works as a marker: it survives a start at entry point 1 and is gone
    // after one at entry point 0.
    gGameProgress.currency = 777;
    gGameProgress.checkpoint.entryPoint = 1;
    Begin();
    EXPECT_EQ(gGameProgress.currency, 777);
    // No frame has run yet: at entry point 1 the start itself opens the menu and enters the loop.
    EXPECT_EQ(room->mode, cR000::kModeLoop);
    ASSERT_NE(TitleHolders::GetTitle(), nullptr);
    EXPECT_EQ(TitleState(), cHudTitleMenu::kMenus);
    EXPECT_EQ(TitleHolders::GetTitle()->GetSubState(), cHudTitleMenu::kSubMenuB) << "on the extras sub-menu";
    EXPECT_EQ(TitleHolders::GetTitle()->GetMainIndex(), 3);
    room->Release();
    Hw::Delete(room);
    room = nullptr;

    gGameProgress.checkpoint.entryPoint = 0;
    Begin();
    EXPECT_EQ(gGameProgress.currency, 0) << "any other entry resets the game part";
}

// ---- the new game

struct NewGameCase {
    bool continueSave;
    int flag4, flag5;
    std::uint32_t message;
    bool question;
    unsigned screen;
    int item;
    int variant;
};

TEST_F(TitleRoom, NewGameAsksByTheContinueSaveChoosesTheVariantScreenByFlags4And5AndStartsRoom1a0)
{
    // The rows show that an item's meaning depends on the screen: item 1 gives 15 on the first
    // screen but 31 on the second, and the screen for both flags needs item 2 for 31. With -1 as
    // its item, that last screen gives 15.
    const NewGameCase cases[] = {
        {false, 0, 0, 0x20000014, false, 0, -1, 0},
        {true, 0, 0, 0x20000003, true, 0, -1, 0},
        {false, 1, 1, 0x20000014, false, FrontIds::kStartVariantBoth, 2, 31},
        {false, 1, 1, 0x20000014, false, FrontIds::kStartVariantBoth, -1, 15},
        {false, 1, 0, 0x20000014, false, FrontIds::kStartVariantFirst, 1, 15},
        {false, 0, 1, 0x20000014, false, FrontIds::kStartVariantSecond, 1, 31},
        {false, 0, 1, 0x20000014, false, FrontIds::kStartVariantSecond, 0, 0},
    };
    for (const NewGameCase& c : cases) {
        // The sum is just a number that labels a failing case; an item of -1 wraps in the unsigned
        // addition, which is well defined.
        SCOPED_TRACE(c.message + c.screen + c.item);
        ContinueData::ResetStatus(0, 1);
        if (c.continueSave)
            ContinueData::Save();
        BeginAtLoop();
        // 7 is none of the variants a screen can store in these cases, so finding it later proves
        // that nothing was written. It is set after BeginAtLoop because starting at entry point 0
        // resets the game part.
        cGameProgress::SetVariant(7);
        (c.flag4 ? cGameProgress::SetFlagSet1 : cGameProgress::ClearFlagSet1)(4);
        (c.flag5 ? cGameProgress::SetFlagSet1 : cGameProgress::ClearFlagSet1)(5);
        if (c.screen != 0)
            UiStandIn::Script(c.screen, {0, 2, 0, c.item});
        // The last value of a script is the chosen item, here 3, which must come out as the
        // difficulty. The other cases put 1 in the first place for a screen that is missing and 1
        // in the third for one that is cancelled.
        UiStandIn::Script(FrontIds::kDifficultyScreen, {0, 1, 0, 3});
        HudClearMessageWindowCalls();
        Choose(0);
        Frame();
        // A fatal check, since the next lines index the first call and would read past an empty
        // list.
        ASSERT_EQ(HudMessageWindowCalls().size(), 1u);
        EXPECT_EQ(HudMessageWindowCalls()[0].messageId, c.message);
        EXPECT_EQ(HudMessageWindowCalls()[0].question, c.question);
        Frame();
        EXPECT_EQ(room->step, c.screen != 0 ? 10 : 20) << "flags 4 and 5 clear go straight to difficulty";
        Frames(8);
        EXPECT_EQ(UiStandIn::Find(c.screen) == nullptr, true);
        if (c.screen != 0) {
            EXPECT_EQ(LogCount(Hex("open", c.screen)), 1);
        }
        EXPECT_EQ(gGameProgress.variant, c.screen != 0 ? c.variant : 7);
        EXPECT_EQ(gGameProgress.difficulty, 3);
        EXPECT_EQ(SceneManager::IsLeaving(), 1);
        EXPECT_EQ(SceneManager::GetRequestedRoom(), 0x1a0);
        EXPECT_EQ(SceneManager::GetEntryValue(), 0);
        room->Release();
        Hw::Delete(room);
        room = nullptr;
        // The leaving state belongs to SceneManager and outlives the room. Without this the next
        // case would find IsLeaving already 1 and could pass without asking for a room.
        SceneManager::SetStateForTest(SceneManager::kStatePlay, 0);
        UiStandIn::Reset();
        ResetTitle();
    }
}

// ---- every way back to the title

// The element manager's elements, but no staff roll.
cHudWork* RefuseStaffRoll(unsigned id, int priority)
{
    // Other ids still go to the real manager, so only the roll is missing and the title menu can
    // be created as usual.
    return id == FrontIds::kStaffRollElement ? nullptr : HudWorkManager::Create(id, priority, -1);
}

// One way back to the title: the menu choice and the set-up that makes it fail or finish. prepare
// is a plain function pointer, so the lambdas in the table cannot capture anything.
struct BackCase {
    const char* name;
    int choice;
    void (*prepare)();
};

TEST_F(TitleRoom, EachScreenCancelledOrMissingGoesBackToTheTitleWithNothingLeftOpen)
{
    const BackCase cases[] = {
        {"new game declined", 0, [] { HudSetMessageWindowAnswer(2); }},
        {"new game variant cancelled", 0,
         [] {
             cGameProgress::SetFlagSet1(4);
             UiStandIn::Script(FrontIds::kStartVariantFirst, {0, 1, 1, 0});
         }},
        {"new game difficulty cancelled", 0, [] { UiStandIn::Script(FrontIds::kDifficultyScreen, {0, 2, 1, 0}); }},
        {"new game difficulty missing", 0, [] { UiStandIn::Script(FrontIds::kDifficultyScreen, {1, 0, 0, 0}); }},
        {"load cancelled", 1, [] { SaveSlotScreenSetOutcomeForTest(0); }},
        {"load of an empty slot", 1, [] {}},
        {"continue without a save", 2, [] {}},
        {"options cancelled", 3, [] {}},
        {"ranking finished", 4, [] { UiStandIn::Script(FrontIds::kRankingElement, {0, 4, 0, 0}); }},
        {"ranking missing", 4, [] { UiStandIn::Script(FrontIds::kRankingElement, {1, 0, 0, 0}); }},
        {"achievement list missing", 7, [] { RegisterAchievementScreens(false, true); }},
        {"achievement detail missing", 7, [] { RegisterAchievementScreens(true, false); }},
        {"staff roll missing", 12, [] { HudSystem::SetWorkFactory({RefuseStaffRoll, nullptr}); }},
        {"staff roll ended", 12, [] {}},
        {"an unknown choice", 9, [] {}},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The title is reached first and the obstacle is set up afterwards, so the set-up affects
        // only the choice and not the start of the room.
        BeginAtLoop();
        c.prepare();
        Choose(c.choice);
        // The load runs without an element manager: its slot screen cannot
        // open, which counts as finished.
        if (c.choice == 1) {
            // The menu has to be closed and removed while the element manager still exists; after
            // the shutdown the holders are reset so that they keep no pointer to it.
            TitleHolders::CloseAll();
            HudWorkManager::KillDead();
            HudWorkManager::Shutdown();
            TitleHolders::Reset();
        }
        // The achievement list waits for a confirm (the detail) or a back.
        // The option menu takes pad 0's B once it is set up and fades out.
        for (int f = 0; f < 100 && !AtTitle() && room->mode != cR000::kModeEntry; ++f)
            Frame(c.choice == 7 && room->step == 2 ? 0x10 : 0, c.choice == 3 && room->step == 1 ? static_cast<std::uint32_t>(Hw::kPadB) : 0u);
        // An unknown choice does not resume the open menu but goes through the entry mode, so one
        // more frame is run before the common checks.
        if (c.choice == 9) {
            EXPECT_EQ(room->mode, cR000::kModeEntry);
            Frame();
        } else {
            EXPECT_TRUE(AtTitle()) << "mode " << room->mode << " step " << room->step;
        }
        // These checks are the same for each case: no screen, options menu, decision, room change
        // or event hook may be left over, however the choice ended.
        EXPECT_EQ(UiStandIn::OpenCount(), 0);
        EXPECT_EQ(room->achievementList, nullptr);
        EXPECT_EQ(room->achievementDetail, nullptr);
        EXPECT_EQ(TitleOptionsState(), 0);
        EXPECT_EQ(TitleMenuIsDecided(), 0);
        EXPECT_EQ(SceneManager::IsLeaving(), 0);
        EXPECT_EQ(GameFlags::Test(3, 0x1000000), 0);
        EXPECT_EQ(IsEventOverrideActive(), 0) << "the staff roll's event hooks removed";
        // SetUp runs once per test and not once per case, so everything a prepare function may
        // have changed is put back by hand here.
        room->Release();
        Hw::Delete(room);
        room = nullptr;
        UiStandIn::Reset();
        ResetTitle();
        PauseMenuReset();
        HudSetMessageWindowAnswer(1);
        SaveSlotScreenSetOutcomeForTest(1);
        cGameProgress::ClearFlagSet1(4);
        HudSystem::SetWorkFactory({});
        RegisterAchievementScreens();
        // Only the load cases shut the element manager down. For the others it is still running,
        // and a second start must answer 1 as well.
        ASSERT_EQ(HudWorkManager::Startup(), 1);
    }
}

TEST_F(TitleRoom, AMissingVariantScreenGoesOnToTheDifficultyAndTheExtrasChoiceRequestsRoomA70)
{
    BeginAtLoop();
    cGameProgress::SetFlagSet1(5);
    // Flag 5 alone selects the second variant screen, and the script makes exactly that one
    // missing. The new game must go on without it instead of returning to the title.
    UiStandIn::Script(FrontIds::kStartVariantSecond, {1, 0, 0, 0});
    Choose(0);
    Frames(6);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), 0x1a0);
    // No script is given for the difficulty screen in this test, so the default is expected and
    // not the 3 of the new game cases.
    EXPECT_EQ(gGameProgress.difficulty, DifficultyScreen::kDefaultDifficulty);
    room->Release();
    Hw::Delete(room);
    room = nullptr;
    SceneManager::SetStateForTest(SceneManager::kStatePlay, 0);

    BeginAtLoop();
    Choose(6);
    Frame();
    EXPECT_EQ(SceneManager::IsLeaving(), 1);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), 0xa70);
}

TEST_F(TitleRoom, AnAchievementShowsItsLockedMessageFadingInOverFifteenFramesAndAnIndexOutsideTheTableShowsNone)
{
    // The sub-screen texts (kind 4, file 6) of the locked messages.
    const fixtures::Bytes texts = fixtures::BuildMesOfTexts(102);
    ASSERT_EQ(MessDataManager::Startup(), 1);
    ASSERT_EQ(MessDataManager::RegisterData(0, 0, texts.data(), texts.size()), 1);
    ASSERT_EQ(MessDataManager::RegisterData(4, 6, texts.data(), texts.size()), 1);
    BeginAtLoop();
    Choose(7);
    Frames(2);
    ASSERT_EQ(room->step, 2);
    // The dynamic cast proves the type once, so that the static cast in the next check is valid.
    ASSERT_NE(dynamic_cast<cHudScreenSubscr050*>(room->achievementList), nullptr);
    EXPECT_EQ(static_cast<cHudScreenSubscr050*>(room->achievementList)->IsPageSwitchEnabled(), 0)
        << "the achievements alone";
    // Down seven times: the list's cursor on entry 7.
    for (int i = 0; i < 7; ++i)
        FrameDown();
    // Confirm hands the cursor's entry to the room: seven repeats from entry 0 give index 7.
    Frame(0x10);
    EXPECT_EQ(room->achievementIndex, 7);
    for (int f = 0; f < 10 && room->step != 13; ++f)
        Frame();
    ASSERT_EQ(room->step, 13);
    ASSERT_NE(room->achievementDetail, nullptr);
    // Index 7 gives text 51 + 7 = 58, which lies inside the 102 texts built above.
    EXPECT_EQ(cHudMessageStack::Top(), MessageId(4, 6, 51 + 7)) << "locked: 51 + index of kind 4 file 6";
    ASSERT_NE(room->achievementText, nullptr);
    EXPECT_EQ(room->achievementText->GetAlpha(), 0.0f);
    // After 14 frames the text must still be partly clear, and the 15th makes it opaque. The
    // room's own value and the alpha of the text element are both checked, since the second has to
    // be passed on by the room.
    Frames(14);
    EXPECT_LT(room->textAlpha, 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(room->textAlpha, 1.0f) << "15 frames";
    EXPECT_FLOAT_EQ(room->achievementText->GetAlpha(), 1.0f);
    // Back closes the detail and takes its message off the stack, and the room waits at the list
    // again.
    Frame(0x20);
    EXPECT_EQ(room->step, 2);
    EXPECT_EQ(cHudMessageStack::Top(), 0u);
    EXPECT_EQ(room->achievementDetail, nullptr);

    // An entry past the table's 50 (the list reports none such).
    room->achievementIndex = 60;
    room->step = 10;
    for (int f = 0; f < 10 && room->step != 2; ++f)
        Frame();
    EXPECT_EQ(room->step, 2) << "index 60 forms no message";
    EXPECT_EQ(cHudMessageStack::Top(), 0u);
    EXPECT_EQ(room->achievementDetail, nullptr);
    MessPlayerManager::ResetHud();
    MessDataManager::Shutdown();
}

TEST_F(TitleRoom, TheStaffRollPlaysTrack56UntilGroup0x800EndsOrASkipAndReleaseClosesEachOpenElementOnce)
{
    BeginAtLoop();
    // Without its layout the roll has no animation to play: it is over at
    // its first step (the GL test plays the demo's and skips one).
    Choose(12);
    Frame();
    ASSERT_NE(room->creditsWork, nullptr);
    EXPECT_EQ(room->creditsWork->GetHudId(), FrontIds::kStaffRollElement);
    EXPECT_EQ(GameFlags::Test(3, 0x1000000), 1);
    // While it rolls the pause screen and the event queries take it for an
    // event (its hooks installed: event word 2 bit 0x40000000 up).
    EXPECT_EQ(IsEventOverrideActive(), 1);
    EXPECT_EQ(GameFlags::Test(2, 0x40000000), 1);
    // Kept separately because the room clears creditsWork when it closes the roll, and whether the
    // element is dead has to be asked after that.
    cHudWork* roll = room->creditsWork;
    Frame();
    EXPECT_TRUE(AtTitle());
    EXPECT_EQ(room->creditsWork, nullptr);
    EXPECT_EQ(roll->IsDead(), 1) << "closed";
    EXPECT_EQ(GameFlags::Test(3, 0x1000000), 0);
    EXPECT_EQ(IsEventOverrideActive(), 0);

    TitleMenuStart();
    Choose(7);
    Frames(2);
    Frame(0x10);
    for (int f = 0; f < 10 && room->step != 13; ++f)
        Frame();
    ASSERT_EQ(room->step, 13);
    // The pointers are read before Release, which sets both members to null, to show that two
    // screens really were open.
    cHudScreen* list = room->achievementList;
    cHudScreen* detail = room->achievementDetail;
    ASSERT_NE(list, nullptr);
    ASSERT_NE(detail, nullptr);
    room->Release();
    EXPECT_EQ(room->achievementList, nullptr);
    EXPECT_EQ(room->achievementDetail, nullptr);
    // The ranking was not opened in this test, so Release must not send it a close.
    EXPECT_EQ(LogCount(Hex("close", FrontIds::kRankingElement)), 0);
    EXPECT_EQ(UiStandIn::OpenCount(), 0);
    EXPECT_EQ(TitleHolders::GetTitle(), nullptr);
    // The open screens are counted only after the screen manager has had an update in which to end
    // them.
    HudScreenManager::Update();
    EXPECT_EQ(HudSystem::OpenScreenCount(), 0) << "both screens ended";
    // The first Release has cleared the members, so calling it again must find nothing to close.
    room->Release();
    EXPECT_EQ(HudSystem::OpenScreenCount(), 0) << "a second release closes nothing";
    Hw::Delete(room);
    room = nullptr;
}

// ---- the viewer rooms

struct ViewerRooms : TitleRoom {
    cRoom* viewer = nullptr;
    void Make(int id)
    {
        viewer = Pool::CreateRoomScript(id);
        ASSERT_NE(viewer, nullptr);
        viewer->BeginLoad();
        ASSERT_EQ(viewer->IsReady(), 1);
        viewer->Start();
    }
    // Updates only the viewer room, not the managers, movies or fades, so one call is one reading
    // of pad 0. The pads are cleared afterwards and no press carries over.
    void Step(std::uint32_t pressed, std::uint32_t repeat, std::uint32_t down = 0)
    {
        gPadState[0].pressed = pressed;
        gPadState[0].repeat = repeat;
        gPadState[0].down = down;
        viewer->Update();
        ClearPads();
    }
    void End()
    {
        viewer->Release();
        Hw::Delete(viewer);
        viewer = nullptr;
    }
};

TEST_F(ViewerRooms, CaptionAndAreaTitleIndicesStayInTheirTablesAndConfirmShowsTheRow)
{
    int rows = 0;
    // The tables end with a row whose number is -1. Counting up to it ties the row constants,
    // which limit the index, to the real length of the tables.
    while (CaptionTable()[rows].number != -1)
        ++rows;
    EXPECT_EQ(rows, kCaptionRows);
    rows = 0;
    while (AreaTitleTable()[rows].number != -1)
        ++rows;
    EXPECT_EQ(rows, kAreaTitleRows);

    Make(0x0e2);
    auto* captions = static_cast<cR0e2*>(viewer);
    EXPECT_STREQ(viewer->ClassName(), "cR0e2");
    // Up on the first row must leave the index at 0 and not wrap to the last row.
    Step(0, 0x1);
    EXPECT_EQ(captions->captionIndex, 0);
    // Without a stop at the end, thirty steps from 0 would leave the index at 30; it has to rest
    // on the last row instead.
    for (int i = 0; i < 30; ++i)
        Step(0, 0x2);
    EXPECT_EQ(captions->captionIndex, kCaptionRows - 1);
    Step(0x10, 0);
    EXPECT_EQ(CaptionWork::Shown(captions->captionWork), 25);
    End();
    EXPECT_EQ(UiStandIn::OpenCount(), 0);

    Make(0x0e3);
    auto* titles = static_cast<cR0e3*>(viewer);
    Step(0, 0x1);
    EXPECT_EQ(titles->areaTitleIndex, 0);
    for (int i = 0; i < 30; ++i)
        Step(0, 0x2);
    EXPECT_EQ(titles->areaTitleIndex, kAreaTitleRows - 1);
    Step(0x10, 0);
    EXPECT_EQ(AreaTitleShown(), 18);
    // One row up from the last and a new confirm: the title shown goes from 18 to 17, with no step
    // in between to close the old one.
    Step(0, 0x1);
    Step(0x10, 0);
    EXPECT_EQ(AreaTitleShown(), 17) << "the shown title is replaced";
    End();
    // -1 stands for no title shown, so leaving the room must also take down the one still on the
    // screen.
    EXPECT_EQ(AreaTitleShown(), -1);
}

TEST_F(ViewerRooms, Room0e1RestartsItsCountFromANewRandomValueAtEachConfirmAndRoom0e0OpensTheComboList)
{
    Make(0x0e1);
    EXPECT_EQ(UiFlowIsEnabled(), 0);
    Step(0x10, 0);
    const int first = CounterWidgetLast().value;
    // Starting values are multiples of 100. The exact value is random, so the test checks the
    // pattern and remembers the number for the next step.
    EXPECT_EQ(first % 100, 0);
    EXPECT_EQ(CounterWidgetLastEx().colour, 0xff0000ffu);
    Step(0, 0);
    // Each step without a confirm takes one off: 300 would become 299. A random start of 0 is
    // possible and must stay 0 instead of going negative.
    EXPECT_EQ(CounterWidgetLast().value, first > 0 ? first - 1 : 0);
    std::vector<int> starts;
    for (int i = 0; i < 4; ++i) {
        Step(0x10, 0);
        starts.push_back(CounterWidgetLast().value);
        EXPECT_EQ(starts.back() % 100, 0);
    }
    // Single draws may repeat, so the test asks only that the four confirms did not all give the
    // same start.
    EXPECT_GT(std::set<int>(starts.begin(), starts.end()).size(), 1u);
    Step(0, 0x8, 0x8000);
    EXPECT_EQ(PauseMenuType(), 4);
    EXPECT_EQ(PauseMenuIsClosed(), 1);
    End();
    // The room switches the UI flow off while it runs, and its release must switch it on again for
    // whatever comes next.
    EXPECT_EQ(UiFlowIsEnabled(), 1);
    EXPECT_EQ(UiStandIn::OpenCount(), 0) << "the message player is killed";

    Make(0x0e0);
    EXPECT_EQ(ComboListIsOpen(), 1);
    EXPECT_EQ(HudListMode(), 1);
    End();
    EXPECT_EQ(ComboListIsOpen(), 0);
    // Both the combo list and the list mode set by the room are undone by its release.
    EXPECT_EQ(HudListMode(), 0);
}

} // namespace
