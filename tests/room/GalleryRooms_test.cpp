// The gallery rooms on the stand-in screens with a movie of the test's
// own: the menu codes' rooms and sets, the extra movie of the first visit
// and the cursor of later ones, the viewers' return items, the dance
// movie's two stops of the menu music, the sound gallery's continuous play
// and its cancel.

#include "scene/roomdata/RoomDataRig.h"

#include "RoomScriptRig.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/cInputMapper.h"
#include "render/FadeManager.h"
#include "room/Gallery.h"
#include "room/RoomFactoryTable.h"
#include "room/SoundGalleryTable.h"
#include "room/cRa30.h"
#include "room/cRa70.h"
#include "scene/MovieFront.h"
#include "scene/MovieList.h"
#include "ui/GalleryScreens.h"
#include "ui/UiStandIn.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

namespace Pool = ScenarioManager;

// A movie table of one entry per name the gallery plays.
std::vector<std::uint8_t> GalleryMovieTable()
{
    const char* names[] = {cRa70::kExtraMovie, "movie\\encore.sfd"};
    // The zero fill matters: the numbers below are written as single bytes and rely on the rest of
    // their fields being 0. A value above 255 would be cut off.
    std::vector<std::uint8_t> bytes(MovieList::kHeaderSize + MovieList::kEntrySize * 2, 0);
    bytes[8] = 2;
    bytes[12] = static_cast<std::uint8_t>(MovieList::kHeaderSize);
    for (int i = 0; i < 2; ++i) {
        std::uint8_t* e = bytes.data() + MovieList::kHeaderSize + MovieList::kEntrySize * i;
        // Copied without its terminator, which the zero fill supplies. A name must stay shorter
        // than 32 characters, because byte 32 of the entry is written next.
        std::memcpy(e, names[i], std::strlen(names[i]));
        e[32] = static_cast<std::uint8_t>(i + 1);
    }
    return bytes;
}

// A movie that lasts 30 frames and is counted down by the fixture's Frame. The members are static
// because the play hooks are plain function pointers, so there is one movie at a time.
struct GalleryMovie {
    static inline int framesLeft = 0;
    static inline int plays = 0;
    static std::uint32_t Prepare(int) { return 0; }
    static std::uint32_t Play(int)
    {
        ++plays;
        framesLeft = 30;
        return 7;
    }
    static int Stop(std::uint32_t)
    {
        framesLeft = 0;
        return 1;
    }
    // Only handle 7 can be running, and only while frames are left. Other handles, 0 among them,
    // count as done.
    static int IsDone(std::uint32_t h) { return h != 7 || framesLeft <= 0 ? 1 : 0; }
    static int IsPrepared(std::uint32_t) { return 1; }
};
const cMoviePlayHooks kGalleryHooks{GalleryMovie::Prepare, GalleryMovie::Play, GalleryMovie::Stop,
                                    GalleryMovie::IsDone, GalleryMovie::IsPrepared};

struct GalleryRooms : roomtest::RoomFactoryTest {
    std::vector<std::string> lines;
    Hw::DebugSink old;
    // Held by the fixture so that the bytes given to MovieList::Load outlive the test's body.
    // TearDown clears the list before they go.
    std::vector<std::uint8_t> table = GalleryMovieTable();

    void SetUp() override
    {
        RoomFactoryTest::SetUp();
        ASSERT_EQ(cFadeManager::Init(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        UiStandIn::Reset();
        SoundList::Reset();
        // This state is kept from one gallery room to the next, so it has to be reset or a test
        // would not begin as a first visit.
        Gallery::State() = GalleryState{};
        GalleryMovie::plays = GalleryMovie::framesLeft = 0;
        MovieSetPlayHooks(&kGalleryHooks);
        gInputMapper.recordB = Hw::cPadState{};
        // The sink keeps a pointer to this fixture, which is why TearDown puts the old one back.
        old = Hw::SetDebugSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override
    {
        // Comes first, so the room is released while the sink, the movie hooks and the fade
        // manager are still in place.
        End();
        Hw::SetDebugSink(old);
        MovieSetPlayHooks(nullptr);
        MovieList::Clear();
        cRa30::SetTrackQuery(nullptr);
        SoundGalleryTable::SetRowsForTest(nullptr, 0);
        UiStandIn::Reset();
        gInputMapper.recordB = Hw::cPadState{};
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
        cFadeManager::Shutdown();
        RoomFactoryTest::TearDown();
    }
    // The trigger lasts for this one frame, since the next call writes its own, 0 by default. The
    // movie's counter drops last, so a movie started in this frame ends it with 29 frames left.
    void Frame(std::uint32_t trigger = 0)
    {
        gInputMapper.recordB.pressed = trigger;
        room->Update();
        Pool::Update();
        cFadeManager::Update();
        if (GalleryMovie::framesLeft > 0)
            --GalleryMovie::framesLeft;
    }
    // Returns the number of frames run, or the limit if the room never asked to leave, so callers
    // check that the result is below the limit. It is 0 when a leave is already requested.
    int RunToLeave(int limit = 2000)
    {
        int n = 0;
        while (SceneManager::GetState() != SceneManager::kStateLeave && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    int Count(const std::string& text) const
    {
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
    // Looks in the debug lines and in the screens' own log, as the gallery's messages may land in
    // either. Only whole lines match.
    int Has(const std::string& text) const
    {
        const auto& ui = UiStandIn::Log();
        return Count(text) > 0 || std::count(ui.begin(), ui.end(), text) > 0 ? 1 : 0;
    }
    // A new scene: the task pool, the scene state and the game flags
    // (script control) as the scene's change leaves them.
    void NextScene()
    {
        // The room ends before the pool is reset under it. Gallery::State is left alone on
        // purpose, since the return item must live through the change of scene.
        End();
        Pool::Reset();
        ASSERT_EQ(Pool::Init(), 1);
        for (int w = 0; w < GameFlags::kWordCount; ++w)
            GameFlags::Store(w, 0);
        SceneManager::SetStateForTest(SceneManager::kStateWait, 0);
        // Only the debug lines are cleared. The screens' log keeps its entries, so Has can still
        // find one from an earlier scene.
        lines.clear();
    }
};

TEST_F(GalleryRooms, TheGalleryFadeHoldsItsEndColourUntilRemoved)
{
    for (const bool out : {true, false}) {
        if (out)
            Gallery::FadeOut();
        else
            Gallery::FadeIn();
        const int id = Gallery::State().fadeId;
        ASSERT_NE(id, 0);
        // Five updates more than the fade needs, to see what it does after its end.
        for (int i = 0; i < Gallery::kFadeFrames + 5; ++i)
            cFadeManager::Update();
        EXPECT_EQ(Gallery::IsFading(), 0);
        std::uint32_t colour = 0x12345678u;
        // After fading out the colour is still reported, as opaque black. After fading in there is
        // none to report, although the fade is still counted until it is removed.
        EXPECT_EQ(cFadeManager::GetColour(id, &colour), out ? 1 : 0) << "out " << out;
        if (out) {
            EXPECT_EQ(colour, 0xff000000u) << "black until removed";
        }
        EXPECT_EQ(cFadeManager::Count(), 1) << "kept, not freed at its end";
        Gallery::RemoveFade();
        EXPECT_EQ(cFadeManager::Count(), 0);
    }
}

TEST_F(GalleryRooms, EachMenuCodeGoesToItsRoomWithItsSet)
{
    struct Case {
        int code;
        int room;
        int value;
        int artSet;
        int modelSet;
    };
    // The viewer codes are given by the ends of their ranges. Codes 1 to 4 pick the art set as
    // code - 1, so 4 gives 3, and codes 5 to 12 pick the model set as code - 5, so 12 gives 7.
    // Codes 0 and 15 ask for room 0 with the value 1.
    const Case cases[] = {{1, 0xa50, 0, 0, 0},  {4, 0xa50, 0, 3, 0},  {5, 0xa80, 0, 0, 0}, {12, 0xa80, 0, 0, 7},
                          {13, 0xa30, 0, 0, 0}, {14, 0xa60, 0, 0, 0}, {0, 0, 1, 0, 0},     {15, 0, 1, 0, 0}};
    for (const Case& c : cases) {
        Gallery::State() = GalleryState{};
        // Any return item other than 0 marks a later visit, which keeps the extra movie out of
        // this test.
        Gallery::State().returnItem = 13;
        UiStandIn::Script(GalleryMenu::kScreen, {0, 1, 0, c.code});
        NextScene();
        Begin(cRa70::kRoom);
        EXPECT_LT(RunToLeave(), 2000) << c.code;
        EXPECT_EQ(SceneManager::GetRequestedRoom(), c.room) << c.code;
        EXPECT_EQ(SceneManager::GetEntryValue(), c.value) << c.code;
        EXPECT_EQ(Gallery::State().artSet, c.artSet) << c.code;
        EXPECT_EQ(Gallery::State().modelSet, c.modelSet) << c.code;
    }
}

TEST_F(GalleryRooms, TheFirstVisitPlaysTheExtraMovieLaterOnesPutTheCursorBack)
{
    // Without the table the extra movie would get no handle and the play count would stay at 0.
    ASSERT_EQ(MovieList::Load(table.data(), static_cast<std::uint32_t>(table.size())), 1);
    UiStandIn::Script(GalleryMenu::kScreen, {0, 1, 0, 99});
    Begin(cRa70::kRoom);
    RunToLeave();
    EXPECT_EQ(GalleryMovie::plays, 1);
    EXPECT_EQ(Has("gallery menu cursor 0"), 1);
    End();

    // The viewers set their return item on release, only when it is 0.
    const struct {
        int room;
        int item;
    } viewers[] = {{0xa50, 1}, {0xa80, 5}, {0xa30, 13}};
    // Begin is followed by End without a frame, so the item can only come from the release. The
    // values 1, 5 and 13 are the first menu codes that lead to these rooms.
    for (const auto& v : viewers) {
        Gallery::State().returnItem = 0;
        Begin(v.room);
        End();
        EXPECT_EQ(Gallery::State().returnItem, v.item) << std::hex << v.room;
    }
    // Room 0xa50 would set 1 by itself, so a 5 that is still there proves that an item already set
    // is kept.
    Gallery::State().returnItem = 5;
    Begin(0xa50);
    End();
    EXPECT_EQ(Gallery::State().returnItem, 5);

    NextScene();
    Begin(cRa70::kRoom);
    RunToLeave();
    // Still the one play of the first visit. The return item 5 has survived NextScene and now
    // places the cursor.
    EXPECT_EQ(GalleryMovie::plays, 1);
    EXPECT_EQ(Has("gallery menu cursor 5"), 1);
}

TEST_F(GalleryRooms, AMovieThatCannotStartCountsAsDoneAtOnce)
{
    // No movie table: the extra movie has no entry, so no handle.
    UiStandIn::Script(GalleryMenu::kScreen, {0, 1, 0, 99});
    Begin(cRa70::kRoom);
    EXPECT_LT(RunToLeave(), 2000);
    EXPECT_EQ(GalleryMovie::plays, 0);
    EXPECT_EQ(Has("[Ra70] extra movie: handle 0"), 1);
}

TEST_F(GalleryRooms, TheDanceMovieStopsTheMenuMusicTwiceOver30Frames)
{
    Gallery::State().returnItem = 13;
    UiStandIn::Script(GalleryMenu::kScreen, {0, 1, 0, 14});
    Begin(cRa70::kRoom);
    RunToLeave();
    // Counted instead of looked up with Has, because both stops log the same line and a single one
    // would go unnoticed.
    EXPECT_EQ(Count("[Ra70] track 214 stopped over 30 frames"), 2);
    NextScene();
    Gallery::State().returnItem = 13;
    // The same run with another menu code must not log the stop. NextScene has emptied the lines,
    // so the two from before are not counted again.
    UiStandIn::Script(GalleryMenu::kScreen, {0, 1, 0, 13});
    Begin(cRa70::kRoom);
    RunToLeave();
    EXPECT_EQ(Count("[Ra70] track 214 stopped over 30 frames"), 0);
}

TEST_F(GalleryRooms, ContinuousPlayWrapsToTheFirstIndexAndStopsOnATableWithoutTracks)
{
    // Indices 0 to 126 have a track, and the numbers just outside, 127 and -1, give -1. This is
    // why continuous play goes from 126 back to 0.
    EXPECT_EQ(Gallery::TrackOfIndex(0), 246);
    EXPECT_EQ(Gallery::TrackOfIndex(7), 124);
    EXPECT_EQ(Gallery::TrackOfIndex(126), 262);
    EXPECT_EQ(Gallery::TrackOfIndex(127), -1);
    EXPECT_EQ(Gallery::TrackOfIndex(-1), -1);
    EXPECT_EQ(cRa30::NextAutoIndex(5), 6);
    EXPECT_EQ(cRa30::NextAutoIndex(126), 0);

    // A hole in the list wraps once; a list without any track stops.
    const SoundGalleryRow holed[] = {{30, 0, 0, 0}, {31, 0, 1, 0}, {32, 0, 3, 0}};
    SoundGalleryTable::SetRowsForTest(holed, 3);
    // After index 1 comes 2, which has no row, so the search starts over and finds 0. It does not
    // look on past the hole, so index 3 is not reached from here.
    EXPECT_EQ(cRa30::NextAutoIndex(1), 0);
    EXPECT_EQ(cRa30::NextAutoIndex(0), 1);
    const SoundGalleryRow none[] = {{-1, 0, 0, 0}, {-1, 0, 1, 0}};
    SoundGalleryTable::SetRowsForTest(none, 2);
    // With no track at either index, the search must give up with -1 after its one wrap instead of
    // going round forever.
    EXPECT_EQ(cRa30::NextAutoIndex(0), -1);
    EXPECT_EQ(cRa30::NextAutoIndex(1), -1);
    // Puts the normal list back, which the part below needs for its indices 126, 0 and 1.
    SoundGalleryTable::SetRowsForTest(nullptr, 0);

    // In the room: tracks end at once, continuous play on, decide on 126.
    cRa30::SetTrackQuery([](int) { return 0; });
    Begin(cRa30::kRoom);
    for (int i = 0; i < 5; ++i)
        Frame();
    ASSERT_NE(SoundList::Find(), nullptr);
    SoundList::SetCursor(126);
    // The two buttons are pressed in separate frames, with continuous play switched on before the
    // first track is chosen.
    Frame(Gallery::kModeBit);
    Frame(Gallery::kDecideBit);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(Has("[Ra30] track 262 (index 126)"), 1);
    EXPECT_EQ(Has("[Ra30] track 246 (index 0)"), 1);
    EXPECT_EQ(Has("[Ra30] track 247 (index 1)"), 1);
}

TEST_F(GalleryRooms, CancelWhileATrackPlaysStopsItASecondCancelLeaves)
{
    static int playing = 0;
    // A static keeps its value if the test is run again in the same process, so it is set anew
    // here.
    playing = 0;
    cRa30::SetTrackQuery([](int) { return playing; });
    Begin(cRa30::kRoom);
    for (int i = 0; i < 5; ++i)
        Frame();
    ASSERT_NE(SoundList::Find(), nullptr);
    SoundList::SetCursor(3);
    Frame(Gallery::kDecideBit);
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(Has("[Ra30] track 166 (index 3)"), 1);
    EXPECT_EQ(SoundList::State().playing, 3);
    // From now on the query reports a running track, so the cancel below has something to stop.
    // With nothing playing, a cancel leaves the room, as the second one shows.
    playing = 1;
    Frame(Gallery::kCancelBit);
    EXPECT_EQ(Has("[Ra30] stopped"), 1);
    playing = 0;
    // A few frames without input, to show that the first cancel only stopped the track and does
    // not lead to a leave later.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_NE(SceneManager::GetState(), SceneManager::kStateLeave);
    EXPECT_EQ(SoundList::State().stopped, 1);
    Frame(Gallery::kCancelBit);
    EXPECT_LT(RunToLeave(), 500);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), Gallery::kMenuRoom);
}

TEST_F(GalleryRooms, TheDanceMovieRoomPlaysItsMovieThenGoesBackToTheMenu)
{
    ASSERT_EQ(MovieList::Load(table.data(), static_cast<std::uint32_t>(table.size())), 1);
    Begin(0xa60);
    EXPECT_LT(RunToLeave(), 2000);
    EXPECT_EQ(GalleryMovie::plays, 1);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), Gallery::kMenuRoom);
    // The movie's word must be back at 0 when the room leaves, or the next room would still see it
    // set.
    EXPECT_EQ(GameFlags::Get(Gallery::kMovieWord), 0u);
}

} // namespace
