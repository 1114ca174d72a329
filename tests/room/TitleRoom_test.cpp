// The title room driven frame by frame on the UI stand-ins, with movies of
// our own standing in for the movie front and the pads written directly.

#include "scene/roomdata/RoomDataRig.h"

#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "render/FadeManager.h"
#include "room/RoomFactoryTable.h"
#include "room/cR000.h"
#include "save/ContinueData.h"
#include "save/TitleSaveServices.h"
#include "scene/MovieFront.h"
#include "ui/FrontScreens.h"
#include "ui/FrontUi.h"
#include "ui/HudMessageWindow.h"
#include "ui/PauseMenuFront.h"
#include "ui/TitleMenu.h"
#include "ui/UiStandIn.h"

#include <algorithm>
#include <cstdio>
#include <map>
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
    static inline std::map<std::uint32_t, Movie> movies;
    static inline std::vector<int> played;
    static inline std::vector<int> refused;
    static inline int length = 100;
    static inline bool prepared = true;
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
    static std::uint32_t Prepare(int id)
    {
        if (Refused(id))
            return 0;
        movies[next] = Movie{id, length, true, false};
        return next++;
    }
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
    static int Stop(std::uint32_t h)
    {
        auto it = movies.find(h);
        if (it == movies.end())
            return 0;
        it->second.stopped = true;
        return 1;
    }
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
    static void Frame()
    {
        for (auto& [h, m] : movies)
            if (!m.held && !m.stopped && m.framesLeft > 0)
                --m.framesLeft;
    }
    static bool Stopped(int id)
    {
        for (auto& [h, m] : movies)
            if (m.id == id && m.stopped)
                return true;
        return false;
    }
};

const cMoviePlayHooks kFakeMovies{FakeMovies::Prepare, FakeMovies::Play, FakeMovies::Stop, FakeMovies::IsDone,
                                  FakeMovies::IsPrepared};

std::string Hex(const char* what, unsigned id)
{
    char line[64];
    std::snprintf(line, sizeof line, "%s 0x%x", what, id);
    return line;
}

constexpr std::uint32_t kBlackColour = 0xff000000;
constexpr std::uint32_t kWhiteColour = 0xffffffff;

struct TitleRoom : RoomDataTest {
    cR000* room = nullptr;

    void SetUp() override
    {
        RoomDataTest::SetUp();
        ASSERT_EQ(cFadeManager::Init(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        InstallRoomFactory();
        FakeMovies::Reset();
        MovieSetPlayHooks(&kFakeMovies);
        UiStandIn::Reset();
        TitleMenuReset();
        FrontUiReset();
        PauseMenuReset();
        cHudMessageStack::Clear();
        HudClearMessageWindowCalls();
        HudSetMessageWindowAnswer(1);
        TitleVisited = 0;
        ClearPads();
        gGameProgress.checkpoint.entryPoint = 0;
    }
    void TearDown() override
    {
        if (room != nullptr) {
            room->Release();
            Hw::Delete(room);
        }
        HudSystem::CloseMessageWindow2();
        HudSetMessageWindowAnswer(2);
        SaveSlotScreenSetOutcome(1);
        ContinueData::ResetStatus(0, 1);
        MovieSetPlayHooks(nullptr);
        UiStandIn::Reset();
        TitleMenuReset();
        PauseMenuReset();
        cHudMessageStack::Clear();
        cFadeManager::Shutdown();
        Pool::SetRoomFactory(nullptr);
        RoomDataTest::TearDown();
    }
    static void SaveSlotScreenSetOutcome(int loaded);
    static void ClearPads()
    {
        for (Hw::cPadState& p : gPadState)
            p = Hw::cPadState{};
        gInputMapper.recordB = Hw::cPadState{};
    }
    // The room made by the factory, loaded, readied and started.
    void Begin()
    {
        room = static_cast<cR000*>(Pool::CreateRoomScript(0x000));
        ASSERT_NE(room, nullptr);
        ASSERT_STREQ(room->ClassName(), "cR000");
        room->BeginLoad();
        ASSERT_EQ(room->IsReady(), 1);
        room->Start();
    }
    // One frame: the pads' presses for this frame, the room, the tasks,
    // the UI, the movies and the fades.
    void Frame(std::uint32_t trigger = 0, std::uint32_t pad0 = 0)
    {
        gInputMapper.recordB.pressed = trigger;
        gPadState[0].pressed = pad0;
        room->Update();
        Pool::Update();
        TitleMenuStep();
        FakeMovies::Frame();
        cFadeManager::Update();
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
        TitleVisited = 1;
        Begin();
        Frame();
        Frame();
        ASSERT_EQ(room->mode, cR000::kModeLoop);
        ASSERT_EQ(TitleMenuState(), kTitleMenuPressStart);
    }
    void Choose(int choice)
    {
        TitleMenuDecide(choice);
        Frame();
    }
    bool AtTitle() const { return room->mode == cR000::kModeLoop && room->item <= 1 && room->step == 0; }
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
    for (int f = 2; f <= 31; ++f) {
        Frame(0x10);
        ASSERT_EQ(room->step, 1) << "a skip in frame " << f << " is ignored";
    }
    EXPECT_EQ(cFadeManager::IsDone(fadeIn), 1) << "black to clear over 10 frames";
    Frame(0, 0x100);
    EXPECT_TRUE(FakeMovies::Stopped(3));
    EXPECT_EQ(room->mode, cR000::kModeEntry) << "the skip jumps to the white-to-clear fade";
    EXPECT_EQ(Colour(room->fadeId) | 0x01000000, kWhiteColour);
    EXPECT_EQ(FadeFrames(room->fadeId), 80);
}

TEST_F(TitleRoom, Movie3EndingByItselfGoesThroughNineteenFramesToWhiteAndSixtyOfWhite)
{
    FakeMovies::length = 100;
    Begin();
    Frame();
    int f = 1;
    while (room->step < 3 && f < 500) {
        Frame();
        ++f;
    }
    ASSERT_EQ(room->step, 4);
    EXPECT_EQ(f, 101) << "the movie's 100 frames";
    const int toWhite = room->fadeId;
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
    FakeMovies::refused = {3};
    room = static_cast<cR000*>(Pool::CreateRoomScript(0x000));
    room->BeginLoad();
    EXPECT_EQ(room->movie, 0u);
    EXPECT_EQ(room->IsReady(), 1);
    room->Start();
    Frame();
    EXPECT_EQ(room->loadFadeId, 0) << "the black hold is removed";
    EXPECT_EQ(FramesToModeEntry(), 30 + 18 + 60) << "the countdown, to white, white";
}

TEST_F(TitleRoom, LaterTitlesGoStraightToTheMenuAndTheEndingsReturnFlagStartsWithMovie4)
{
    TitleVisited = 1;
    Begin();
    EXPECT_EQ(room->mode, cR000::kModeEntry);
    EXPECT_EQ(room->movie, 0u) << "nothing prepared";
    Frame();
    EXPECT_EQ(room->mode, cR000::kModeStart);
    EXPECT_EQ(TitleMenuState(), kTitleMenuList);
    Frame();
    EXPECT_EQ(room->mode, cR000::kModeLoop);
    EXPECT_EQ(TitleMenuState(), kTitleMenuPressStart);
    EXPECT_TRUE(FakeMovies::played.empty());
    room->Release();
    Hw::Delete(room);
    room = nullptr;

    SetTitleReturnFlag(1);
    Begin();
    EXPECT_EQ(GetTitleReturnFlag(), 0);
    EXPECT_EQ(room->mode, cR000::kModeAttract);
    EXPECT_EQ(room->item, cR000::kSecondItem);
    EXPECT_EQ(room->nextAttractItem, cR000::kOpeningItem);
    Frame();
    EXPECT_EQ(FakeMovies::played, std::vector<int>{4});
}

TEST_F(TitleRoom, IdleInPressStartFadesAtFrame901PlaysTheMovieAfterThirtyAndAlternates4Then3)
{
    FakeMovies::length = 50;
    BeginAtLoop();
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int f = 1; f <= 900; ++f) {
            Frame();
            ASSERT_EQ(room->item, 1) << "frame " << f;
        }
        EXPECT_EQ(TitleMenuStartWaitEnded(), 1) << "the menu stops taking the start press after 870";
        Frame();
        ASSERT_EQ(room->item, 3) << "the fade begins at frame 901";
        Frames(29);
        EXPECT_EQ(room->mode, cR000::kModeLoop);
        Frame();
        EXPECT_EQ(room->mode, cR000::kModeAttract);
        EXPECT_EQ(TitleMenuState(), kTitleMenuClosed);
        Frame();
        EXPECT_EQ(FakeMovies::played.back(), cycle == 0 ? 4 : 3);
        FramesToModeEntry();
        Frames(2);
        ASSERT_EQ(room->mode, cR000::kModeLoop);
    }
}

TEST_F(TitleRoom, AButtonUpToFrame870RestartsTheIdleCountAndAfter870ItDoesNot)
{
    BeginAtLoop();
    Frames(869);
    Frame(0x4);
    EXPECT_EQ(room->counter, 0) << "frame 870";
    Frames(871);
    Frame(0x10);
    EXPECT_EQ(room->counter, 872) << "frame 871 and later keep counting";
    Frames(28);
    EXPECT_EQ(room->item, 1);
    Frame();
    EXPECT_EQ(room->item, 3) << "frame 901 of the count";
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

    gGameProgress.currency = 777;
    gGameProgress.checkpoint.entryPoint = 1;
    Begin();
    EXPECT_EQ(gGameProgress.currency, 777);
    EXPECT_EQ(room->mode, cR000::kModeLoop);
    EXPECT_EQ(TitleMenuOnExtras(), 1);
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
        SCOPED_TRACE(c.message + c.screen + c.item);
        ContinueData::ResetStatus(0, 1);
        if (c.continueSave)
            ContinueData::Save();
        BeginAtLoop();
        cGameProgress::SetVariant(7);
        (c.flag4 ? cGameProgress::SetFlagSet1 : cGameProgress::ClearFlagSet1)(4);
        (c.flag5 ? cGameProgress::SetFlagSet1 : cGameProgress::ClearFlagSet1)(5);
        if (c.screen != 0)
            UiStandIn::Script(c.screen, {0, 2, 0, c.item});
        UiStandIn::Script(FrontIds::kDifficultyScreen, {0, 1, 0, 3});
        HudClearMessageWindowCalls();
        Choose(0);
        Frame();
        ASSERT_EQ(HudMessageWindowCalls().size(), 1u);
        EXPECT_EQ(HudMessageWindowCalls()[0].messageId, c.message);
        EXPECT_EQ(HudMessageWindowCalls()[0].question, c.question);
        Frame();
        EXPECT_EQ(room->step, c.screen != 0 ? 10 : 20) << "flags 4 and 5 clear go straight to difficulty";
        Frames(8);
        EXPECT_EQ(UiStandIn::Find(c.screen) == nullptr, true);
        if (c.screen != 0)
            EXPECT_EQ(LogCount(Hex("open", c.screen)), 1);
        EXPECT_EQ(gGameProgress.variant, c.screen != 0 ? c.variant : 7);
        EXPECT_EQ(gGameProgress.difficulty, 3);
        EXPECT_EQ(SceneManager::IsLeaving(), 1);
        EXPECT_EQ(SceneManager::GetRequestedRoom(), 0x1a0);
        EXPECT_EQ(SceneManager::GetEntryValue(), 0);
        room->Release();
        Hw::Delete(room);
        room = nullptr;
        SceneManager::SetStateForTest(SceneManager::kStatePlay, 0);
        UiStandIn::Reset();
        TitleMenuReset();
    }
}

} // namespace
