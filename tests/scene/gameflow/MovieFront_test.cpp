/*
 * Runs the movie front on a fake movie kit, so a test decides when a player is ready, which
 * picture it shows and when it ends. A start takes one of two slots and returns a handle; the slot
 * then goes from preparing (1) through ready (2) and playing (3) to stopping (4), and is freed a
 * few frames later. Frame updates the movie pool first and the front second. The tests read the
 * result through the slot view, the kit's players, the pad and the draw sink. The front, the kit
 * and the game flags are shared, so the fixture sets them up and takes them down in a fixed order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../../sound/movie/FakeMovieKit.h"
#include "fixtures/MesWriter.h"
#include "fixtures/MovieTableWriter.h"
#include "gpucount/GpuCountingBackend.h"
#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "hw/memory/HwHeapLayout.h"
#include "obj/RoomContext.h"
#include "state/GameProgress.h"
#include "scene/MovieFront.h"
#include "scene/MovieList.h"
#include "scene/MovieVib.h"
#include "scene/StageRoomHooks.h"
#include "sound/MoviePool.h"
#include "sound/SoundApi.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/cMessPlayer.h"

using namespace fixtures;

namespace {

// The front takes a plain function for this query, so the answer is kept in a global that tests
// can switch.
bool gActive = true;
bool TestActive() { return gActive; }

struct DrawCall {
    std::uint32_t handle;
    int table;
    int priority;
};
// The draw sink is a plain function too and finds the fixture's list through this pointer, which
// SetUp has to set before a draw is submitted.
std::vector<DrawCall>* gDraws = nullptr;
void RecordDraw(std::uint32_t handle, int table, int priority, const cTextureBank* const*)
{
    gDraws->push_back({handle, table, priority});
}

// An endMode of 1 makes the slot free itself when the movie ends; 0 keeps it until it is stopped.
// The picture of 4 by 2 matches the eight bytes of the fixture's plane.
MovieEntrySpec Entry(const char* name, int id, int kind, std::uint8_t endMode = 0)
{
    MovieEntrySpec e;
    e.name = name;
    e.id = id;
    e.kind = kind;
    e.endMode = endMode;
    e.width = 4;
    e.height = 2;
    return e;
}

class MovieFrontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gfx.Created()) << "the players' plane textures need a device";
        for (int w = 0; w < GameFlags::kWordCount; ++w)
            GameFlags::Store(w, 0);
        ASSERT_EQ(Hw::InitHeaps(), 1);
        // The kit is installed before the front starts and removed only after its shutdown, so the
        // front has a kit for its whole life.
        MovieKitInstall(&kit);
        ASSERT_EQ(MovieFront::Startup(), 1);
        gActive = true;
        MovieFront::SetActiveQuery(TestActive);
        gDraws = &draws;
        MovieFront::SetDrawSink(RecordDraw);
        std::vector<MovieEntrySpec> entries = {
            Entry("movie\\ev10.sfd", 0x10, 0),                   // kept at its end
            Entry("movie\\ev11.sfd", 0x11, 0, 1),                // auto-release
            Entry("movie\\ev12.sfd", 0x12, 1),                   // never by name
            Entry("movie\\staffroll.sfd", 0x80, 5, 1),           // fades in, drawn late
            Entry("movie\\ev13.sfd", 0x13, 0),
            Entry("movie\\ev14.sfd", 0x14, 0, 1),              // subtitled by message file 0x40
        };
        // Set by position: entry 4 is ev13 and entry 5 is ev14. A new entry placed ahead of them
        // would shift these settings onto other movies.
        entries[4].vibrationKey = 3;
        entries[5].flags = MovieList::kFlagSubtitles;
        entries[5].subtitleFile = 0x40;
        entries[4].flags = MovieList::kFlagReducedFrame;
        const Bytes list = BuildMovieList(entries);
        ASSERT_EQ(MovieList::Load(list.data(), static_cast<std::uint32_t>(list.size())), 1);
        // Key 3 is the vibrationKey of ev13. An event holds first frame, length, low and high
        // strength in percent: {10, 5, 50, 100} runs over frames 10 to 14 at 0.5 and 1.0.
        const Bytes vib = BuildMovieVib({{3, {{10, 5, 50, 100}, {30, 2, 20, 0}, {60, 30, 100, 40}}}});
        ASSERT_EQ(MovieVib::Load(vib.data(), static_cast<std::uint32_t>(vib.size())), 1);
        ClearPadVibration();
    }
    void TearDown() override
    {
        MovieFront::SetActiveQuery(nullptr);
        MovieFront::SetDrawSink(nullptr);
        MovieFront::Shutdown();
        MovieKitInstall(nullptr);
        // Shutdown must have closed every player by now, including those of movies a test left
        // running.
        EXPECT_TRUE(kit.live.empty()) << "kit players left behind";
        // The volume test changes this global setting, which would otherwise reach later tests.
        SoundSetSeVolume(1.0f);
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        for (int w = 0; w < GameFlags::kWordCount; ++w)
            GameFlags::Store(w, 0);
    }
    static void ClearPadVibration() { SetPadVibration(0, 0.0f, 0.0f, 0, 0); }
    // The sound job's pool update, then the application frame's front step.
    void Frame()
    {
        MoviePoolUpdate();
        MovieFront::Update();
    }
    // The kit of the latest start ready and playing at 60 frames a second.
    FakeKitPlayer* Ready(std::uint32_t frames = 600)
    {
        // Last is the player opened most recently, so Ready has to be called right after the start
        // it is meant for and before another movie is started.
        FakeKitPlayer* p = kit.Last();
        p->info.frameCount = frames;
        // The rate is given in thousandths of a frame a second: 60000 is 60.
        p->info.frameRate = 60000;
        p->infoReady = true;
        p->state = kMovieKitReady;
        return p;
    }
    // The player shows picture `frame`.
    void ShowFrame(FakeKitPlayer* p, std::uint32_t frame)
    {
        p->frame.number = frame;
        for (int i = 0; i < 3; ++i) {
            // All three planes share one small buffer, since no test looks at the pixels.
            p->frame.planes[i] = plane;
            p->frame.planeSizes[i] = sizeof plane;
        }
        // The picture is only marked as due; the Frame call below lets the front take it, so one
        // frame has passed on return.
        p->frameDue = true;
        Frame();
    }
    static MovieFront::cSlotView View(std::uint32_t handle)
    {
        MovieFront::cSlotView v;
        // If no slot has the handle, the check fails but the test goes on with an untouched view.
        EXPECT_TRUE(MovieFront::ViewSlot(handle, &v)) << handle;
        return v;
    }

    cCountedGraphicDevice gfx;
    FakeMovieKit kit;
    std::vector<DrawCall> draws;
    std::uint8_t plane[8] = {};
};

TEST_F(MovieFrontTest, TwoSlotsAtOnceAThirdRefusedAndNameRules)
{
    EXPECT_EQ(MovieFront::StartByName("movie\\ev12.sfd", nullptr, 0), 0u) << "kind 1 is not started by name";
    EXPECT_EQ(MovieFront::StartByIdHeld(0x12, nullptr, 0), 0u) << "nor held by id";
    EXPECT_EQ(MovieFront::StartByName("movie\\nothere.sfd", nullptr, 0), 0u);
    EXPECT_EQ(MovieFront::StartById(0x999, nullptr, 0), 0u);
    // The refusals above were made from the table alone, before a player was opened.
    EXPECT_TRUE(kit.opened.empty());

    // Names are matched without regard to case.
    const std::uint32_t a = MovieFront::StartByName("MOVIE\\EV10.SFD", nullptr, 0);
    const std::uint32_t b = MovieFront::StartById(0x12, nullptr, 0);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u) << "kind 1 by id";
    EXPECT_NE(a, b);
    EXPECT_EQ(MovieFront::StartByNameNow("movie\\ev11.sfd", nullptr, 0), 0u) << "both slots busy";
    EXPECT_EQ(kit.opened, (std::vector<std::string>{"movie\\ev10.sfd", "movie\\ev12.sfd"}))
        << "the table's own spelling is opened";

    kit.failOpen = true;
    // Stopping does not free the slot at once; the frames below give it time to close.
    MovieStop(b);
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(MovieIsDone(b), 1);
    EXPECT_EQ(MovieFront::StartById(0x11, nullptr, 0), 0u) << "the player cannot open it";
    kit.failOpen = false;
    // Succeeds only if the failed open just before did not keep the slot, because the first movie
    // still holds the other one.
    EXPECT_NE(MovieFront::StartById(0x11, nullptr, 0), 0u) << "the slot is free again";
}

TEST_F(MovieFrontTest, HeldMovieWaitsReadyAndTheSameEntryReleasesTheHold)
{
    const std::uint32_t h = MovieFront::StartByName("movie\\ev10.sfd", nullptr, 0);
    ASSERT_NE(h, 0u);
    Frame();
    EXPECT_EQ(View(h).state, 1) << "preparing";
    EXPECT_EQ(MovieIsDone(h), 0);
    Ready();
    Frame();
    // Two frames are run after the player is ready, so the slot has left state 1 and the pause has
    // reached the player.
    Frame();
    MovieFront::cSlotView v = View(h);
    EXPECT_EQ(v.state, 2);
    EXPECT_TRUE(v.status & MovieFront::kStatusReady);
    EXPECT_TRUE(v.pause & MovieFront::kPauseHeld);
    EXPECT_TRUE(kit.Last()->paused) << "held: the player waits paused";
    EXPECT_FALSE(MovieFront::IsPlaying());

    // Starting an entry that already has a slot returns the same handle. Whether the hold remains
    // depends on the second call: this one keeps it, the one with Now in its name lifts it.
    EXPECT_EQ(MovieFront::StartByName("movie\\ev10.sfd", nullptr, 0), h) << "a held start keeps the hold";
    Frame();
    EXPECT_EQ(View(h).state, 2);
    EXPECT_EQ(MovieStartEventNow(0x10, nullptr, 0), h) << "the same entry again";
    Frame();
    Frame();
    v = View(h);
    EXPECT_EQ(v.state, 3);
    EXPECT_EQ(v.pause, 0u);
    EXPECT_FALSE(kit.Last()->paused);
    EXPECT_TRUE(MovieFront::IsPlaying());
    // One player served all three starts.
    EXPECT_EQ(kit.opened.size(), 1u);
}

TEST_F(MovieFrontTest, EndWithoutAutoReleaseKeepsTheSlotUntilStopped)
{
    const std::uint32_t h = MovieFront::StartByIdHeld(0x10, nullptr, 0);
    ASSERT_NE(h, 0u);
    FakeKitPlayer* p = Ready(60);
    // The same entry started without a hold lets the held movie play.
    MovieFront::StartById(0x10, nullptr, 0);
    Frame();
    Frame();
    ShowFrame(p, 30);
    EXPECT_EQ(MovieGetFrame(h), 30);
    EXPECT_EQ(MovieIsDone(h), 0);
    p->state = kMovieKitEnded;
    Frame();
    Frame();
    // Done is told apart from freed: the handle answers done while the slot is still there in
    // state 3.
    EXPECT_EQ(MovieIsDone(h), 1);
    for (int i = 0; i < 10; ++i)
        Frame();
    MovieFront::cSlotView v = View(h);
    EXPECT_EQ(v.state, 3) << "done, kept";
    EXPECT_TRUE(v.status & MovieFront::kStatusEnded);
    // MovieStop answers with the state it leads to, 4.
    EXPECT_EQ(MovieStop(h), 4);
    Frame();
    EXPECT_EQ(View(h).state, 4);
    for (int i = 0; i < 4; ++i)
        Frame();
    MovieFront::cSlotView gone;
    EXPECT_FALSE(MovieFront::ViewSlot(h, &gone)) << "closed and freed";
    // A handle whose slot is gone also counts as done, so a caller waiting on it does not wait
    // forever.
    EXPECT_EQ(MovieIsDone(h), 1);

    const std::uint32_t a = MovieFront::StartById(0x11, nullptr, 0);
    p = Ready(60);
    for (int i = 0; i < 3; ++i)
        Frame();
    // Entry 0x11 has endMode 1, so no MovieStop is needed here.
    p->state = kMovieKitEnded;
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_FALSE(MovieFront::ViewSlot(a, &gone)) << "auto-release frees it by itself";
}

// A subtitled movie takes its message file (kind 3) from the message cache,
// shows it on the subtitle player at the movie's frame and, closing, stops
// the player and gives its reference back.
TEST_F(MovieFrontTest, SubtitlesComeFromTheMessageCacheAndFollowTheFrame)
{
    MesSpec spec = MesSampleSpec();
    spec.texts = {MesCodes("{8F00}{0000}{8F01}{0000}{0031}Hi{8002}{8F01}{0032}{0063}Yo")};
    const Bytes image = BuildMes(spec);
    ASSERT_EQ(MessDataManager::Startup(), 1);
    ASSERT_EQ(MessDataManager::RegisterData(0, 0, image.data(), image.size()), 1);
    // The registration holds one reference and the playing movie adds a second, hence the 2 below
    // and the 1 after the stop.
    ASSERT_EQ(MessDataManager::RegisterData(3, 0x40, image.data(), image.size()), 1);
    // The subtitle player is a single shared object, so this test sets it up itself and releases
    // its textures before the message data is shut down.
    cMessPlayer& sub = cMessPlayer::Instance();
    sub.Setup();

    const std::uint32_t h = MovieFront::StartById(0x14, nullptr, 0);
    ASSERT_NE(h, 0u);
    FakeKitPlayer* p = Ready(600);
    for (int i = 0; i < 3; ++i)
        Frame();
    ASSERT_NE(MessDataManager::Find(3, 0x40), nullptr);
    EXPECT_EQ(MessDataManager::Find(3, 0x40)->refCount, 2) << "the movie's reference";
    EXPECT_EQ(sub.GetId(), 0x30400000);
    // Updates the subtitle player before looking, as the page can change with the frame. An empty
    // page gives -1, which matches no letter and so fails the comparison.
    const auto firstGlyph = [&] {
        sub.Update();
        return sub.Objects().empty() ? -1 : static_cast<int>(sub.Objects()[0].glyph);
    };
    ShowFrame(p, 30);
    EXPECT_EQ(firstGlyph(), 'H') << "frame 31: the page of frames 0-49";
    ShowFrame(p, 60);
    EXPECT_EQ(firstGlyph(), 'Y') << "frame 61: the page of frames 50-99";

    EXPECT_EQ(MovieStop(h), 4);
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(sub.GetId(), kNoMessId) << "the close stops the player";
    EXPECT_EQ(MessDataManager::Find(3, 0x40)->refCount, 1) << "and releases the file once";
    sub.ReleaseTextures();
    MessDataManager::Shutdown();
}

// A room's end stops the movies that read from its area, and its slot
// waits until their players have let the area go; others play on.
TEST_F(MovieFrontTest, ARoomsEndStopsTheMoviesOfItsAreaAlone)
{
    Hw::cHeap* roomArea = Hw::GetGameHeap(Hw::kHeapStageRooms);
    ASSERT_NE(roomArea, nullptr);
    // This movie reads from the room's heap and the other one from no given area; that alone
    // decides which one the room stops.
    const std::uint32_t inRoom = MovieFront::StartById(0x10, roomArea, 0);
    ASSERT_NE(inRoom, 0u);
    Ready();
    const std::uint32_t elsewhere = MovieFront::StartById(0x13, nullptr, 0);
    ASSERT_NE(elsewhere, 0u);
    Ready();
    for (int i = 0; i < 3; ++i)
        Frame();
    ASSERT_EQ(View(inRoom).state, 3);
    ASSERT_EQ(View(elsewhere).state, 3);

    cRoomContext room;
    room.roomId = 0x101;
    room.area = roomArea;
    // The room may not give up its area while a player still reads from it. The answer is 0 both
    // while the movie plays and while it is stopping, and turns to 1 once the slot is freed.
    EXPECT_EQ(RoomHooksLetGo(room), 0) << "a player reads from the room's area";
    RoomHooksLeave(room);
    EXPECT_EQ(View(inRoom).state, 4);
    EXPECT_EQ(View(elsewhere).state, 3) << "a movie of another area plays on";
    EXPECT_EQ(RoomHooksLetGo(room), 0) << "stopping, not yet closed";
    for (int i = 0; i < 5; ++i)
        Frame();
    MovieFront::cSlotView gone;
    EXPECT_FALSE(MovieFront::ViewSlot(inRoom, &gone));
    EXPECT_EQ(RoomHooksLetGo(room), 1);
    EXPECT_EQ(View(elsewhere).state, 3);

    // The copy keeps the room's id and changes only the area, so it is the area that has to keep
    // the remaining movie running.
    cRoomContext other = room;
    other.area = Hw::GetGameHeap(Hw::kHeapDrop);
    RoomHooksLeave(other);
    EXPECT_EQ(View(elsewhere).state, 3) << "nothing plays from that area";
    EXPECT_EQ(MovieStop(elsewhere), 4);
}

TEST_F(MovieFrontTest, HandlesNoSlotHoldsAnswerNothing)
{
    // No movie has been started in this test, so no slot can own any of these values.
    for (std::uint32_t h : {0u, 1u, 77u, 0x7FFFFFu}) {
        EXPECT_EQ(MovieIsDone(h), 1) << h;
        EXPECT_EQ(MovieStop(h), 0) << h;
        EXPECT_EQ(MovieGetFrame(h), 0) << h;
        // These three return nothing to compare; the test only requires that they come back.
        MovieTogglePause(h);
        MovieSetUserPause(h, 1);
        MovieStep(h);
    }
}

TEST_F(MovieFrontTest, InactiveApplicationPausesAndResumes)
{
    const std::uint32_t h = MovieFront::StartById(0x10, nullptr, 0);
    FakeKitPlayer* p = Ready();
    Frame();
    Frame();
    ShowFrame(p, 5);
    ASSERT_EQ(View(h).state, 3);
    // The user's pause is set first to show that the two pauses are separate bits: returning to
    // the application lifts the system's and leaves the user's.
    MovieSetUserPause(h, 1);
    gActive = false;
    Frame();
    EXPECT_EQ(View(h).pause, MovieFront::kPauseUser | MovieFront::kPauseSystem);
    const std::uint32_t s = MovieFront::StartById(0x13, nullptr, 0);
    // Even a player that is ready does not move its slot from state 1 during these frames.
    Ready();
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(View(s).state, 1) << "not stepped while inactive";
    gActive = true;
    Frame();
    EXPECT_EQ(View(h).pause, MovieFront::kPauseUser);
    MovieTogglePause(h);
    EXPECT_EQ(View(h).pause, 0u);
    // The cleared pause reaches the kit's player with the updates, not with the toggle itself.
    Frame();
    Frame();
    EXPECT_FALSE(p->paused);
    EXPECT_EQ(View(s).state, 3);
    EXPECT_EQ(View(h).state, 3);
    EXPECT_EQ(MovieGetFrame(h), 5) << "resumed where it was";
}

TEST_F(MovieFrontTest, VolumeInDecibels)
{
    struct Case {
        float db;
        int category;
        float global;
        float expected;
    };
    // Category 0 adds the global volume in decibels: -6 with a factor of 0.5 gives about -12.02.
    // The sum is held at -96 from below, so -200 and a factor of 0 both end there, but it has no
    // upper limit at 12.
    const Case cases[] = {
        {0.0f, 2, 1.0f, 0.0f},
        {0.0f, 0, 1.0f, 0.0f},
        {-6.0f, 2, 1.0f, -6.0f},
        {-6.0f, 0, 0.5f, -6.0f + 20.0f * std::log10(0.5f)},
        {-6.0f, 1, 0.5f, -6.0f}, // the second factor stays 1
        {-6.0f, 3, 0.5f, -6.0f},
        {-96.0f, 2, 1.0f, -96.0f},
        {-200.0f, 2, 1.0f, -96.0f},
        {0.0f, 0, 0.0f, -96.0f},
        {12.0f, 2, 1.0f, 12.0f},
    };
    for (const Case& c : cases) {
        SoundSetSeVolume(c.global);
        EXPECT_NEAR(MovieFront::VolumeDb(c.db, c.category), c.expected, 1e-3f) << c.db << " " << c.category;
    }
}

TEST_F(MovieFrontTest, VibrationFollowsTheTrackAndSkipsWhatPassedWhilePaused)
{
    const std::uint32_t h = MovieFront::StartById(0x13, nullptr, 0);
    FakeKitPlayer* p = Ready();
    Frame();
    Frame();
    EXPECT_TRUE(GameFlags::Test(3, 0x80000000u)) << "the reduced frame is held while it plays";
    struct Step {
        std::uint32_t frame;
        float low, high; // 0, 0: nothing started
    };
    // An event covers its first frame and stops before first plus length, so frame 14 still shakes
    // and frame 15 does not. At frame 31 only the second event, 30 and 31, is running.
    const Step steps[] = {
        {5, 0.0f, 0.0f},
        {10, 0.5f, 1.0f},
        {14, 0.5f, 1.0f},
        {15, 0.0f, 0.0f}, // the first event has ended
        {31, 0.2f, 0.0f},
        {62, 1.0f, 0.4f},
    };
    for (const Step& s : steps) {
        // The strengths are wiped before every step, so what is read afterwards was set by this
        // frame.
        ClearPadVibration();
        ShowFrame(p, s.frame);
        EXPECT_NEAR(Hw::GetPadVibrationLeft(0), s.low, 1e-4f) << s.frame;
        EXPECT_NEAR(Hw::GetPadVibrationRight(0), s.high, 1e-4f) << s.frame;
    }
    // Paused across the end of the third event: not replayed afterwards.
    gActive = false;
    Frame();
    // The third event covers frames 60 to 89. Both pictures, 95 and 96, lie past it, so nothing
    // may start when the application is active again.
    ShowFrame(p, 95);
    gActive = true;
    ClearPadVibration();
    ShowFrame(p, 96);
    EXPECT_EQ(Hw::GetPadVibrationLeft(0), 0.0f);
    MovieStop(h);
    // The stop itself lifts the flag; no further frame is run.
    EXPECT_FALSE(GameFlags::Test(3, 0x80000000u));
}

TEST_F(MovieFrontTest, KindFiveFadesInAndDrawsLate)
{
    const std::uint32_t late = MovieFront::StartById(0x80, nullptr, 0);
    // Each player is fetched directly after its start, before Last moves on to the next one.
    FakeKitPlayer* lp = Ready();
    const std::uint32_t plain = MovieFront::StartById(0x10, nullptr, 0);
    FakeKitPlayer* pp = Ready();
    Frame();
    Frame();
    EXPECT_EQ(View(late).fade, 0.0f);
    ShowFrame(lp, 60);
    ShowFrame(pp, 1);
    // The fade follows the movie's own frame: 0.3 at frame 60 and full by frame 600. The movie of
    // kind 0 is at 1 from the beginning.
    EXPECT_NEAR(View(late).fade, 0.3f, 1e-4f);
    EXPECT_EQ(View(plain).fade, 1.0f);
    ShowFrame(lp, 600);
    EXPECT_EQ(View(late).fade, 1.0f);
    MovieFront::SubmitDraw();
    ASSERT_EQ(draws.size(), 2u);
    // The late movie was started first and is also submitted first, so it is the table and the
    // priority that put it behind the others, not the order of the calls.
    EXPECT_EQ(draws[0].handle, late);
    EXPECT_EQ(draws[0].table, MovieFront::kLateDrawTable);
    EXPECT_EQ(draws[0].priority, MovieFront::kLateDrawPriority);
    EXPECT_EQ(draws[1].handle, plain);
    EXPECT_EQ(draws[1].table, MovieFront::kDrawTable);
    EXPECT_EQ(draws[1].priority, 0);
}

TEST_F(MovieFrontTest, EventNames)
{
    char name[40];
    // The id is written in lower-case hexadecimal with at least two digits, so 0x0a keeps its zero
    // and 0x1f3 takes three.
    MovieEventName(name, sizeof name, 0x0a);
    EXPECT_STREQ(name, "movie\\ev0a.sfd");
    MovieEventName(name, sizeof name, 0x1f3);
    EXPECT_STREQ(name, "movie\\ev1f3.sfd");
    MovieDummyName(name, sizeof name);
    EXPECT_STREQ(name, "dummy\\DummyEvxx.sfd");
    EXPECT_EQ(MovieStartDummy(), 0u) << "not in the table";
}

} // namespace
