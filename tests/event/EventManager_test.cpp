// The event manager over a data folder on disk: the probe, a slot's states
// from the request to the release, the rooms' event lists and their
// preloads, deferred and late sound, movie slots, soft events from a room
// pack's "sev" file, failing packs, the actors' object packs and the heaps'
// wait bit; and the "sev" reader on its own.

#include "../file/ScriptedArchiveRuntime.h"

#include "EventFixture.h"
#include "UnitRecorder.h"
#include "event/EventManager.h"
#include "event/EventSlot.h"
#include "event/EventSource.h"
#include "event/EventSystem.h"
#include "event/SoftEventFile.h"
#include "file/FileManager.h"
#include "file/FileRegistry.h"
#include "file/FileSystem.h"
#include "file/ObjFileManager.h"
#include "file/ObjPackTables.h"
#include "file/cDatPack.h"
#include "fixtures/DatWriter.h"
#include "fixtures/DataDirBuilder.h"
#include "fixtures/SevWriter.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "state/ProgressFlags.h"

#include <gtest/gtest.h>

#include <string>

using namespace eventtest;

namespace {

// Runs the event manager against real files in a temporary data folder, with the room, room pack,
// resource heap and movie answers supplied by Scene. A test requests or preloads an event, steps
// Frame until its slot reaches the state it wants, then checks the slot, its data and the captured
// log. Each Frame pumps the file system, then the file manager, then the event manager, so loads
// advance only when frames are stepped. The limit turns a load that hangs into a failed test; it
// must stay above the 120 frames a slot may wait for sound.
constexpr int kFrameLimit = 300;

// What the slot hooks answer. The members are static so that the lambdas installed in SetUp can
// read them without capturing the fixture, and because they outlive a test, SetUp puts them back
// each time.
struct Scene {
    static inline int areaRoom = -1;
    static inline int currentRoom = -1;
    static inline const cDatPack* pack = nullptr;
    static inline Hw::cHeap* resource = nullptr;
    static inline std::uint32_t movie = 0;
    static inline int moviePrepared = 0;
    static inline int movieRequests = 0;
};

Bytes EventOf(const std::vector<std::uint16_t>& cuts) { return fixtures::WriteEvent(CutsOfLength(cuts)).bytes; }

// Event 6: the player and the accessory display it0360 as its actors.
Bytes EventWithProp(std::int32_t prop)
{
    fixtures::EventSpec spec = CutsOfLength({10});
    // CutsOfLength switches the actor table off, so it has to be switched on again or the two
    // actors would not be written.
    spec.hasActors = true;
    fixtures::EventActorSpec player;
    fixtures::EventActorSpec display;
    display.id = prop;
    spec.actors = {player, display};
    return fixtures::WriteEvent(spec).bytes;
}

// Event 0xb: core cue 12 on both sound tracks.
Bytes EventWithCue()
{
    fixtures::EventSpec spec = CutsOfLength({10});
    fixtures::EventRecordSpec cue = Record(fixtures::kEventCameraActor, 0, 5);
    cue.body = Bytes(64, 0);
    // The cue number sits at 0x34 of the whole record. The body begins after the 32 common bytes,
    // so the index is 52 - 32 = 20.
    cue.body[0x34 - 32] = 12;
    fixtures::EventTrackSpec se, alt;
    se.slot = 10;
    se.records = {cue};
    alt.slot = 11;
    alt.records = {cue};
    spec.tracks = {se, alt};
    return fixtures::WriteEvent(spec).bytes;
}

// Brings up heaps, files and managers for each test and takes them down again. The data folder is
// filled before the file system starts, and the hooks are in place before EventManager starts.
// Progress flags are not reset here, so a test that sets one has to clear it itself.
class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Hw::InitHeaps(), 1);
        for (const char* name : {"event/ev05.dat", "event/ev4d.dat", "event/ev4e.dat", "event/ev88.dat",
                                 "event/ev72.dat", "event/ev7e.dat", "event/evab.dat"})
            ASSERT_TRUE(dir.AddFile(name, EventOf({10, 20})));
        ASSERT_TRUE(dir.AddFile("event/ev06.dat", EventWithProp(0x90360)));
        ASSERT_TRUE(dir.AddFile("event/ev0b.dat", EventWithCue()));
        ASSERT_TRUE(dir.AddFile("event/ev09.dat", EventWithProp(0x90361)));
        ASSERT_TRUE(dir.AddFile("it/it0360.dat", fixtures::BuildDat({{"a.bin", "bin", Bytes(64, 1)}})));
        // Sixteen zero bytes: a pack that can be loaded but holds no event the reader accepts.
        ASSERT_TRUE(dir.AddFile("event/ev08.dat", Bytes(16, 0)));
        // Number 7 gets both a movie and a pack, so the tests can tell which of the two is
        // preferred.
        ASSERT_TRUE(dir.AddFile("movie/ev07.sfd", Bytes(16, 0)));
        ASSERT_TRUE(dir.AddFile("event/ev07.dat", EventOf({10})));
        if (withPlaceholder) {
            ASSERT_TRUE(dir.AddFile("dummy/DummyEvxx.sfd", Bytes(16, 0)));
        }
        Hw::SetArchiveRuntime(&rt);
        ASSERT_EQ(Hw::SetDataPath(dir.Root().c_str()), 1);
        ASSERT_EQ(Hw::FileSystemStartup(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        ASSERT_EQ(FileManager::Startup(FileManager::kStartupRequests), 1);
        FileManager::cHooks hooks = {};
        hooks.pumpFileSystem = Hw::FileSystemServer;
        FileManager::SetHooks(hooks);
        ObjPackTables::Set(nullptr);
        for (int area = 0; area < kLoadAreaCount; ++area)
            ObjFileManager::SetLoadArea(area, Hw::GetGameHeap(Hw::kHeapObject));
        ASSERT_EQ(ObjFileManager::Init(), 1);
        Scene::areaRoom = Scene::currentRoom = -1;
        Scene::pack = nullptr;
        Scene::resource = nullptr;
        Scene::movie = 0x77;
        Scene::moviePrepared = 0;
        Scene::movieRequests = 0;
        // In order: the area's room, the current room, a room's pack, a room's resource heap, a
        // constant 1, a movie request and whether that movie is prepared. The movie request counts
        // its calls, so a test can see how often a slot asked.
        EventSlot::SetHooks({[] { return Scene::areaRoom; }, [] { return Scene::currentRoom; },
                             [](int) { return Scene::pack; }, [](int) { return Scene::resource; }, [] { return 1; },
                             [](int, Hw::cHeap*, std::uint32_t) { return ++Scene::movieRequests, Scene::movie; },
                             [](std::uint32_t) { return Scene::moviePrepared; }});
        EventManager::Startup();
    }
    void TearDown() override
    {
        // The event manager goes first, while the hooks, object packs and file manager its slots
        // use are still up.
        EventManager::Shutdown();
        EventSlot::ResetHooks();
        ObjFileManager::Reset();
        for (int area = 0; area < kLoadAreaCount; ++area)
            ObjFileManager::SetLoadArea(area, nullptr);
        // One more update after the object packs are reset, because the file manager gives up
        // released packs in its update and not at the release itself.
        FileManager::Update();
        FileManager::Shutdown();
        FileManager::ResetHooks();
        FileRegistry::Destroy();
        Hw::FileSystemShutdown();
        Hw::SetArchiveRuntime(nullptr);
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
    }
    // The event manager comes last so that it sees the loads the two file steps finished in the
    // same frame. Calling EventManager::Update alone leaves the files standing still, which some
    // tests do on purpose.
    static void Frame()
    {
        Hw::FileSystemServer();
        FileManager::Update();
        EventManager::Update();
    }
    // Frames until the slot of (kind, number) is loaded; -1 past the limit.
    static int FramesUntilLoaded(int kind, int number)
    {
        for (int n = 1; n <= kFrameLimit; ++n) {
            Frame();
            if (EventManager::IsLoaded(kind, number) != 0)
                return n;
        }
        return -1;
    }
    // Answers -1 when no slot holds the event, so a test can compare states without checking the
    // pointer first.
    static int StateOf(int kind, int number)
    {
        const EventSlot* s = EventManager::FindSlot(kind, number);
        return s != nullptr ? s->GetState() : -1;
    }

    bool withPlaceholder = false;
    fixtures::WorkingDirectoryGuard cwd;
    fixtures::DataDirBuilder dir;
    test::cScriptedArchiveRuntime rt;
};

class EventManagerPlaceholderTest : public EventManagerTest {
protected:
    // Set in the constructor because SetUp reads it while filling the folder, and the constructor
    // runs before SetUp.
    EventManagerPlaceholderTest() { withPlaceholder = true; }
};

TEST_F(EventManagerTest, TheProbeTakesTheMovieFirstThenThePackThenThePlaceholder)
{
    EXPECT_EQ(EventManager::ProbeFile(0, 7), EventSource::kFileMovie) << "movie and pack: the movie";
    EXPECT_EQ(EventManager::ProbeFile(0, 5), EventSource::kFileData);
    EXPECT_EQ(EventManager::ProbeFile(0, 0x33), EventSource::kFileNone);
    // Number 0x33 has no file at all, yet as a soft event it still answers data: the probe does
    // not look on disk for that kind.
    EXPECT_EQ(EventManager::ProbeFile(1, 0x33), EventSource::kFileData) << "soft events are data";
}

TEST_F(EventManagerPlaceholderTest, WithoutMovieOrPackThePlaceholder)
{
    EXPECT_EQ(EventManager::ProbeFile(0, 0x33), EventSource::kFilePlaceholder);
    EXPECT_EQ(EventManager::ProbeFile(0, 5), EventSource::kFileData);
}

TEST_F(EventManagerTest, ANumberedEventIsLoadedReadPreparedAndGivenBackByItsLastModule)
{
    Hw::cDebugCapture capture;
    EventSource& source = EventManager::Source();
    ASSERT_EQ(source.RequestEvent(0, 5), 1);
    EXPECT_EQ(StateOf(0, 5), EventSlot::kLoad);
    EXPECT_EQ(source.IsSlotBusy(0, 5), 1);
    EXPECT_EQ(source.IsLoaded(0, 5), 0);
    ASSERT_GT(FramesUntilLoaded(0, 5), 0);
    EXPECT_EQ(StateOf(0, 5), EventSlot::kReady);
    // States 5 and 6 are not in this list; they belong to events whose sound comes after the
    // actors, which have a test of their own.
    for (const char* line : {"event 0:05: state 1", "event 0:05: state 2", "event 0:05: state 3",
                             "event 0:05: state 4", "event 0:05: state 7"})
        EXPECT_TRUE(capture.Contains(line)) << line;
    const EventSlot* slot = EventManager::FindSlot(0, 5);
    EXPECT_EQ(slot->GetLoadArea(), Hw::GetGameHeap(Hw::kHeapObject)) << "no room entry: the 180 MiB heap";
    // Kept now, because the slot is gone after the last release and the file manager can then be
    // asked only by this number.
    const int request = slot->GetRequest();
    ASSERT_NE(source.GetData(0, 5), nullptr);
    EXPECT_EQ(source.GetData(0, 5)->GetCutSet()->GetCutCount(), 2);
    char status[EventSlot::kStatusSize];
    slot->GetStatusText(status, sizeof status);
    EXPECT_STREQ(status, "　　　Ｅｖ05準備終了");

    // A second Module on the same slot (an event started again as it ends).
    ASSERT_EQ(source.RequestEvent(0, 5), 1);
    source.Release(0, 5);
    EXPECT_EQ(source.IsLoaded(0, 5), 1) << "the first Module's release keeps the slot the second reads";
    source.Release(0, 5);
    EXPECT_EQ(EventManager::FindSlot(0, 5), nullptr);
    EXPECT_EQ(source.GetData(0, 5), nullptr);
    // The slot is already gone, but its pack leaves the file manager only in a frame.
    Frame();
    EXPECT_EQ(FileManager::FindEntry(request), nullptr) << "the pack was given back";
}

TEST_F(EventManagerTest, APreparedCueIsWaitedForAtMost120Frames)
{
    unittest::cRecordingUnits units;
    units.cues = {{"core", 12}};
    // The cue exists but never reports ready, so only the slot's own limit can end the wait.
    units.unready = {{"core", 12}};
    SetEventUnitServices(&units);
    Hw::cDebugCapture capture;
    ASSERT_EQ(EventManager::Source().RequestEvent(0, 0xb), 1);
    const int frames = FramesUntilLoaded(0, 0xb);
    EXPECT_TRUE(units.Has("prepare core 12"));
    EXPECT_GE(frames, EventSlot::kSoundWaitFrames) << "the held cue was waited for";
    EXPECT_TRUE(capture.Contains("event 0b starts without its prepared sound after 120 frames"));
    EventManager::Source().Release(0, 0xb);
    // units is a local, so the global pointer to it has to be cleared before the test returns.
    SetEventUnitServices(nullptr);
}

TEST_F(EventManagerTest, EightSlotsAtMost)
{
    // Takes every slot with numbers from 0x40 up. A request only claims a slot and looks for no
    // file yet, so it succeeds for numbers that have no pack.
    for (int n = 0; n < EventManager::kSlots; ++n)
        ASSERT_EQ(EventManager::RequestEvent(0, 0x40 + n), 1) << n;
    // With no slot free a new number is refused, while 0x41 answers 1 because a number already
    // held needs no further slot.
    EXPECT_EQ(EventManager::RequestEvent(0, 0x50), 0);
    EXPECT_EQ(EventManager::RequestEvent(0, 0x41), 1) << "a held event is found";
    EventManager::Reset();
    EXPECT_NE(EventManager::FindSlot(0, 0x41), nullptr) << "Reset leaves the slots";
    EventManager::ReleaseAll();
    EXPECT_EQ(EventManager::FindSlot(0, 0x41), nullptr);
    EXPECT_EQ(EventManager::RequestEvent(0, 0x50), 1);
}

TEST_F(EventManagerTest, AScriptsPreloadBeginsTheLoadAndAnswersOneOnceItIsLoaded)
{
    EXPECT_EQ(PreloadEvent(0, 5), 0);
    EXPECT_EQ(StateOf(0, 5), EventSlot::kLoad);
    ASSERT_GT(FramesUntilLoaded(0, 5), 0);
    EXPECT_EQ(PreloadEvent(0, 5), 1);
    // Starts at 1 because event 5 already holds one slot, so kSlots - 1 more fill the rest.
    for (int n = 1; n < EventManager::kSlots; ++n)
        ASSERT_EQ(EventManager::RequestEvent(0, 0x40 + n), 1) << n;
    // PreloadEvent answers 0 both while an event loads and when no slot was free, so a script that
    // polls it cannot tell the two apart; only FindSlot shows the difference here.
    EXPECT_EQ(PreloadEvent(0, 0x50), 0);
    EXPECT_EQ(EventManager::FindSlot(0, 0x50), nullptr) << "no free slot: nothing made";
    EXPECT_EQ(PreloadEvent(0, 5), 1) << "the loaded one is still found";
}

TEST_F(EventManagerTest, AnEntryWithNoConditionsIsNeverPreloadedButGivesAScriptsRequestItsArea)
{
    Scene::areaRoom = 0x320;
    // Past the opening (1922): no entry of the room with conditions holds.
    SetProgressFlag(1922);
    EventManager::EnablePreload();
    // Several frames, so that a preload starting late would be noticed too.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(EventManager::FindSlot(0, 0x88), nullptr);
    EXPECT_EQ(EventManager::IsRoomReady(0x320), 1) << "it never counts for the room";
    ASSERT_EQ(EventManager::RequestEvent(0, 0x88), 1);
    ASSERT_GT(FramesUntilLoaded(0, 0x88), 0);
    // The room entry still counts for an explicit request: its heap is used, where an event
    // without an entry gets the object heap.
    EXPECT_EQ(EventManager::FindSlot(0, 0x88)->GetLoadArea(), Hw::GetGameHeap(Hw::kHeapScroll))
        << "the entry's 160 MiB heap";
    // Progress flags are global and the fixture does not reset them, so leaving this one set would
    // change which events later tests preload.
    ClearProgressFlag(1922);
}

TEST_F(EventManagerTest, ARoomPreloadsItsListOnceAndIsReadyWhenTheRequiredEventsAreLoaded)
{
    Scene::areaRoom = 0x1d0;
    EXPECT_EQ(EventManager::IsRoomReady(0x1d0), 0);
    // A room that has no list has nothing to wait for and must answer ready, or whoever waits on
    // it would never go on.
    EXPECT_EQ(EventManager::IsRoomReady(0x777), 1) << "no list: ready";
    Frame();
    EXPECT_EQ(EventManager::FindSlot(0, 0x4d), nullptr) << "preloading is off";
    EventManager::EnablePreload();
    Frame();
    EXPECT_NE(EventManager::FindSlot(0, 0x4d), nullptr);
    EXPECT_NE(EventManager::FindSlot(0, 0x4e), nullptr);
    EXPECT_EQ(EventManager::IsMarked(0x4d), 1);
    EXPECT_EQ(EventManager::IsRoomPreloadReady(), 0);
    for (int n = 0; n < kFrameLimit && EventManager::IsRoomPreloadReady() == 0; ++n)
        Frame();
    EXPECT_EQ(EventManager::IsRoomPreloadReady(), 1);
    // Releasing an event does not clear its mark, so the next frame must not load it again.
    // Without the mark, a room would reload an event as soon as it had been played.
    EventManager::Release(0, 0x4d);
    Frame();
    EXPECT_EQ(EventManager::FindSlot(0, 0x4d), nullptr) << "marked: asked for once until the marks clear";
    // Reset clears the marks but leaves slots alone. Preloading is enabled again before the next
    // frame, and the event is then asked for anew.
    EventManager::Reset();
    EventManager::EnablePreload();
    Frame();
    EXPECT_NE(EventManager::FindSlot(0, 0x4d), nullptr);
}

TEST_F(EventManagerTest, DeferredSoundIsLoadedWithoutItsSoundUntilTheEventIsKept)
{
    Scene::areaRoom = 0x400;
    EventManager::EnablePreload();
    ASSERT_GT(FramesUntilLoaded(0, 0x72), 0) << "flag 2055 clear: preloaded";
    // kReadyNoSound already counts as loaded, which is why FramesUntilLoaded returned. The slot
    // stays there, however many frames pass, until the event is kept.
    EXPECT_EQ(StateOf(0, 0x72), EventSlot::kReadyNoSound);
    EXPECT_EQ(EventManager::FindSlot(0, 0x72)->GetFlags() & EventSlot::kSoundPrepared, 0u);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(StateOf(0, 0x72), EventSlot::kReadyNoSound) << "it can start like this";
    // Keeping the event is what lets the sound go ahead: one frame later the slot is kReady and
    // its sound flag is set. KeepEvent makes no slot itself and answers 0 for a number that has
    // none.
    EXPECT_EQ(EventManager::KeepEvent(0, 0x72), 1);
    EXPECT_EQ(EventManager::KeepEvent(0, 0x50), 0) << "no slot holds it";
    Frame();
    EXPECT_EQ(StateOf(0, 0x72), EventSlot::kReady);
    EXPECT_NE(EventManager::FindSlot(0, 0x72)->GetFlags() & EventSlot::kSoundPrepared, 0u);
}

TEST_F(EventManagerTest, SoundAfterTheActorsRunsThroughStatesFiveAndSixAtOnce)
{
    Scene::areaRoom = 0x530;
    ASSERT_EQ(EventManager::RequestEvent(0, 0x7e), 1);
    // An explicit request marks the slot as kept at once, so the late sound needs no KeepEvent and
    // the slot runs on to kReady without stopping.
    EXPECT_EQ(EventManager::FindSlot(0, 0x7e)->GetFlags() & EventSlot::kKept, EventSlot::kKept);
    Hw::cDebugCapture capture;
    ASSERT_GT(FramesUntilLoaded(0, 0x7e), 0);
    EXPECT_EQ(StateOf(0, 0x7e), EventSlot::kReady);
    const std::string& log = capture.Text();
    // The positions in the log stand for the order of the states. A line that is not found gives
    // npos, the largest value, so a log without state 4 or 6 fails one of the comparisons below.
    const std::size_t four = log.find("event 0:7e: state 4"), five = log.find("event 0:7e: state 5"),
                      six = log.find("event 0:7e: state 6"), seven = log.find("event 0:7e: state 7");
    ASSERT_NE(five, std::string::npos) << log;
    EXPECT_LT(four, five);
    EXPECT_LT(five, six);
    EXPECT_LT(six, seven);
}

TEST_F(EventManagerTest, AMissingRoomResourceIsWaitedForEveryFrame)
{
    Scene::areaRoom = 0x120;
    ASSERT_EQ(EventManager::RequestEvent(0, 0xab), 1);
    for (int i = 0; i < 5; ++i)
        Frame();
    // Without the resource heap the slot stays in kLoad and asks again each frame. It does not
    // fall back to another heap, so the load starts only once the hook returns one.
    EXPECT_EQ(StateOf(0, 0xab), EventSlot::kLoad);
    Scene::resource = Hw::GetGameHeap(Hw::kHeapScroll);
    ASSERT_GT(FramesUntilLoaded(0, 0xab), 0);
    EXPECT_EQ(EventManager::FindSlot(0, 0xab)->GetLoadArea(), Scene::resource);
}

TEST_F(EventManagerTest, AMovieSlotNeverReadsDataAndIsLoadedOnlyOncePrepared)
{
    ASSERT_EQ(EventManager::RequestEvent(0, 7), 1);
    // Changed after the request on purpose: the request only claims the slot, and the movie is
    // first asked for in the next update.
    Scene::movie = 0;
    Frame();
    EXPECT_EQ(StateOf(0, 7), EventSlot::kMovie) << "no movie slot free: asked again";
    Scene::movie = 0x77;
    Frame();
    EXPECT_EQ(StateOf(0, 7), EventSlot::kWaitMovie);
    // One refused try and one accepted. Once it has a movie the slot stops asking, so the count
    // must not grow past 2.
    EXPECT_EQ(Scene::movieRequests, 2);
    EXPECT_EQ(EventManager::IsLoaded(0, 7), 0);
    Scene::moviePrepared = 1;
    Frame();
    EXPECT_EQ(StateOf(0, 7), EventSlot::kMovieReady);
    EXPECT_EQ(EventManager::IsLoaded(0, 7), 1);
    // The reader exists but has no block, although the folder also holds a pack for this number.
    EXPECT_EQ(EventManager::GetData(0, 7)->GetBlock(), nullptr);
    EXPECT_EQ(EventManager::FindSlot(0, 7)->GetMovie(), 0x77u);
    EventManager::Release(0, 7);
    EXPECT_EQ(EventManager::FindSlot(0, 7), nullptr);
}

TEST_F(EventManagerTest, SoftEventsAreTheRoomPacksSevEntriesAndOnePastThemPlaysAsNothing)
{
    // Entries with one cut and three cuts, so the cut count alone tells which entry a slot was
    // given.
    const Bytes sev = fixtures::BuildSev({EventOf({10}), EventOf({10, 20, 30})});
    const Bytes packBytes = fixtures::BuildDat({{"r12c.sev", "sev", sev}});
    const cDatPack pack(packBytes.data(), static_cast<std::uint32_t>(packBytes.size()));
    Scene::pack = &pack;
    Scene::currentRoom = 0x12c;
    for (int n : {0, 1}) {
        ASSERT_EQ(EventManager::RequestEvent(1, n), 1);
        ASSERT_GT(FramesUntilLoaded(1, n), 0) << n;
    }
    EXPECT_EQ(EventManager::GetData(1, 0)->GetCutSet()->GetCutCount(), 1);
    EXPECT_EQ(EventManager::GetData(1, 1)->GetCutSet()->GetCutCount(), 3) << "an entry ends where the next starts";
    Hw::cDebugCapture capture;
    ASSERT_EQ(EventManager::RequestEvent(1, 2), 1);
    Frame();
    // A number past the last entry is not an error for the slot: it becomes ready with a reader of
    // no cuts, so whatever started the event does not wait forever.
    EXPECT_EQ(StateOf(1, 2), EventSlot::kReady);
    EXPECT_EQ(EventManager::GetData(1, 2)->GetCutSet()->GetCutCount(), 0) << "an empty reader";
    EXPECT_TRUE(capture.Contains("soft event 02: room 12c has no such entry (2)")) << capture.Text();
    Frame();
    // The first and last places of the text are equal, so the message appears exactly once
    // although a second frame has run.
    EXPECT_EQ(capture.Text().find("no such entry"), capture.Text().rfind("no such entry")) << "named once";

    Scene::pack = nullptr;
    ASSERT_EQ(EventManager::RequestEvent(1, 3), 1);
    Frame();
    EXPECT_EQ(StateOf(1, 3), EventSlot::kReady) << "a room without a pack";
    // The slots go while the local pack bytes their data came from still exist.
    EventManager::ReleaseAll();
}

TEST_F(EventManagerTest, APackThatDoesNotLoadOrIsRefusedPlaysWithoutData)
{
    Hw::cDebugCapture capture;
    ASSERT_EQ(EventManager::RequestEvent(0, 0x33), 1);
    // A failed load still counts as loaded. Otherwise an event without a pack would hold the game
    // at its start.
    ASSERT_GT(FramesUntilLoaded(0, 0x33), 0);
    EXPECT_TRUE(capture.Contains("event 33: its pack did not load")) << capture.Text();
    ASSERT_EQ(EventManager::RequestEvent(0, 8), 1);
    ASSERT_GT(FramesUntilLoaded(0, 8), 0);
    EXPECT_TRUE(capture.Contains("event 0:08: its data is refused")) << capture.Text();
    EXPECT_EQ(EventManager::GetData(0, 8)->GetCutSet()->GetCutCount(), 0);
}

TEST_F(EventManagerTest, ASlotWaitingForItsPackSaysSoAfter600Frames)
{
    ASSERT_EQ(EventManager::RequestEvent(0, 5), 1);
    Hw::cDebugCapture capture;
    // Only the event manager is stepped, so the pack can never arrive and the slot stays in its
    // waiting state until the message is due.
    for (int i = 0; i < EventSlot::kWaitLogFrames; ++i)
        EventManager::Update(); // the file side never runs
    EXPECT_EQ(StateOf(0, 5), EventSlot::kWaitPack);
    EXPECT_TRUE(capture.Contains("event 05 still waits for its pack after 600 frames")) << capture.Text();
}

TEST_F(EventManagerTest, TheActorsObjectPacksAreWaitedForAndAFailedOneIsNamed)
{
    ASSERT_EQ(EventManager::RequestEvent(0, 6), 1);
    ASSERT_GT(FramesUntilLoaded(0, 6), 0);
    EXPECT_EQ(ObjFileManager::IsLoaded(0x90360, 0), 1) << "the display's pack came before the event was ready";
    EventManager::Release(0, 6);
    // Releasing the event gives up its actors' packs too, but they leave the object file manager
    // only in a frame.
    Frame();
    EXPECT_EQ(ObjFileManager::IsLoaded(0x90360, 0), 0) << "and went with it";

    Hw::cDebugCapture capture;
    // Event 9 names actor 0x90361, for which the folder has no object pack.
    ASSERT_EQ(EventManager::RequestEvent(0, 9), 1);
    ASSERT_GT(FramesUntilLoaded(0, 9), 0) << "a missing pack does not hold the event";
    EXPECT_TRUE(capture.Contains("the pack of actor 90361 did not load")) << capture.Text();
}

TEST_F(EventManagerTest, TheHeapsWaitBitIsClearedOnceNoSlotPrepares)
{
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapObject);
    ASSERT_EQ(EventManager::RequestEvent(0, 5), 1);
    EventManager::Update();
    // The test raises the bit itself, in place of a heap that ran short. It must survive the next
    // update because event 5 is still preparing, and be gone once the slot is loaded.
    heap->SetFlags(kShortageEvent, 1);
    EventManager::Update();
    EXPECT_EQ(heap->TestFlags(kShortageEvent), 1) << "a slot still prepares";
    ASSERT_GT(FramesUntilLoaded(0, 5), 0);
    EXPECT_EQ(heap->TestFlags(kShortageEvent), 0);
}

TEST(SoftEventFile, EntriesEndAtTheNextHigherOffsetAndBadTablesGiveNone)
{
    Bytes file = fixtures::BuildSev({Bytes(12, 1), Bytes(20, 2), Bytes(8, 3)});
    // Entries in the table out of order: 0 and 2 swapped.
    const std::uint32_t first = fixtures::GetLE32(file, 8), third = fixtures::GetLE32(file, 16);
    // After the swap entry 0 is the 8-byte block at the end and entry 2 the 12-byte block at the
    // front. A size taken from the next table entry would now be wrong; it has to come from the
    // next higher offset.
    fixtures::SetLE32(file, 8, third);
    fixtures::SetLE32(file, 16, first);
    const SoftEventFile sev(file.data(), file.size());
    ASSERT_EQ(sev.Count(), 3);
    std::uint8_t* block = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(sev.GetEntry(2, &block, &size));
    EXPECT_EQ(block, file.data() + first);
    EXPECT_EQ(size, 12u);
    ASSERT_TRUE(sev.GetEntry(0, &block, &size));
    EXPECT_EQ(size, 8u) << "the last one runs to the end";
    // An index outside the table answers false and sets the block pointer to null, so an earlier
    // result cannot be taken for this one.
    EXPECT_FALSE(sev.GetEntry(3, &block, &size));
    EXPECT_FALSE(sev.GetEntry(-1, &block, &size));
    EXPECT_EQ(block, nullptr);

    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        int count;
    };
    // The words patched are the count at 0, the table's offset at 4 and entry 1's offset at 12. A
    // bad count or table leaves no entries at all, while one bad entry keeps the count of 3 and
    // fails only when that entry is asked for.
    const Case cases[] = {
        {"a count past the file", 0, 1000, 0},
        {"a table past the file", 4, 10000, 0},
        {"a table that leaves no room for its count", 4, static_cast<std::uint32_t>(file.size() - 4), 0},
        {"an entry past the end", 12, 10000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = fixtures::BuildSev({Bytes(12, 1), Bytes(20, 2), Bytes(8, 3)});
        fixtures::SetLE32(bad, c.at, c.value);
        const SoftEventFile s(bad.data(), bad.size());
        EXPECT_EQ(s.Count(), c.count);
        if (c.count > 0) {
            EXPECT_FALSE(s.GetEntry(1, &block, &size));
        }
    }
    // Seven bytes cannot hold both the count and the table offset, which take eight. A null file
    // gives no entries either, whatever size is claimed for it.
    const SoftEventFile tiny(file.data(), 7);
    EXPECT_EQ(tiny.Count(), 0);
    const SoftEventFile none(nullptr, 100);
    EXPECT_EQ(none.Count(), 0);
}

} // namespace
