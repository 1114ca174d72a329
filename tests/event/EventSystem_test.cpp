// The event system's functions: the override of pause and skip, the
// global cloth wind's step, the cut-scene callback rows as soft events'
// hooks, and the current event's object heap.

#include "EventFixture.h"
#include "event/EventHookTables.h"
#include "event/EventPlayer.h"
#include "event/EventSlot.h"
#include "event/EventSystem.h"
#include "model/GlobalClothWind.h"
#include "event/Module.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

using namespace eventtest;

namespace {

struct Override {
    static inline int skipInput = 0, skips = 0, canSkip = 0, paused = -1;
    static int SkipInput() { return skipInput; }
    static void Skip() { ++skips; }
    static int CanSkip() { return canSkip; }
    static void Pause(int flag) { paused = flag; }
};

TEST(EventSystem, AnOverrideHoldsTheEventBitAndTakesPauseAndSkip)
{
    // Cleared so that the event bit seen below can come from the override alone.
    GameFlags::ClearWords(0, GameFlags::kWordCount);
    SetEventSkipInput(Override::SkipInput);
    Override::skips = Override::skipInput = 0;
    SetEventOverride(Override::Pause, Override::CanSkip, Override::Skip);
    EXPECT_TRUE(GameFlags::Test(2, Module::kNumberedEventBit)) << "code that tests the bit sees an event";
    EXPECT_EQ(IsCurrentEventPlaying(), 0);
    EXPECT_EQ(IsEventOverrideActive(), 1);
    EventSystemUpdate();
    EXPECT_EQ(Override::skips, 0);
    // One frame of input gives one skip, and the following frame without input adds none. canSkip
    // is still 0 here, so the update does not ask it before calling Skip.
    Override::skipInput = 1; // pressed this frame
    EventSystemUpdate();
    Override::skipInput = 0;
    EventSystemUpdate();
    EXPECT_EQ(Override::skips, 1) << "once per press";
    Override::canSkip = 1;
    EXPECT_EQ(CanSkipCurrentEvent(), 1);
    // The direct call needs no input and takes the count from 1 to 2.
    SkipEvents();
    EXPECT_EQ(Override::skips, 2);
    SetEventPaused(1);
    EXPECT_EQ(Override::paused, 1);
    ClearEventOverride();
    EXPECT_FALSE(GameFlags::Test(2, Module::kNumberedEventBit));
    EXPECT_EQ(CanSkipCurrentEvent(), 0) << "no override, no event";
    // A press after the override is cleared must not reach its Skip, so the count stays 2.
    Override::skipInput = 1;
    EventSystemUpdate();
    EXPECT_EQ(Override::skips, 2);
    // The input hook is global and would otherwise stay set for later tests.
    SetEventSkipInput(nullptr);
}

TEST(EventSystem, TheClothWindOscillatesBetweenItsDirectionsThenRestsForItsDelay)
{
    // The record is global, so it is reset before the test fills it.
    GlobalClothWindOff();
    GlobalClothWindRecord& w = GlobalClothWind();
    w.active = 1;
    w.set = 1;
    w.directionA = D3DXVECTOR4(0, 0, -0.01f, 0);
    w.directionB = D3DXVECTOR4(0, 0, 0.01f, 0);
    w.strength = 0.8f;
    w.depth = 0.5f;
    w.phaseStep = 0.5f;
    w.period = 2.0f;
    w.restartDelay = 2.0f;
    GlobalClothWindStep();
    // Phase 0.5 gives sin 0.479, so (0.240 + 1) * 0.8 is about 0.992, just under the clamp. The
    // base wind is direction A and the offset is B minus A, 0.02, times this intensity.
    const float i1 = std::clamp((std::sin(0.5f) * 0.5f + 1.0f) * 0.8f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(w.intensity, i1);
    EXPECT_FLOAT_EQ(w.baseWind.z, -0.01f);
    EXPECT_FLOAT_EQ(w.windOffset.z, 0.02f * i1);
    // Phase 1.0 gives (0.421 + 1) * 0.8, about 1.137, which is clamped to 1.
    GlobalClothWindStep();
    EXPECT_FLOAT_EQ(w.phase, 1.0f);
    EXPECT_FLOAT_EQ(w.intensity, 1.0f) << "clamped";
    // The third step passes the period of 2: the frame counter returns to 0 and the delay is
    // loaded with 2. The next two steps use up that delay with the phase held at 1.5.
    GlobalClothWindStep();
    EXPECT_EQ(w.frameCounter, 0.0f) << "past the period";
    EXPECT_EQ(w.delayCounter, 2.0f);
    GlobalClothWindStep();
    GlobalClothWindStep();
    EXPECT_EQ(w.intensity, 0.0f) << "resting";
    EXPECT_FLOAT_EQ(w.phase, 1.5f);
    GlobalClothWindStep();
    EXPECT_FLOAT_EQ(w.phase, 2.0f) << "moving again";
    // 3.0 + 0.5 exceeds pi, so a full turn is subtracted and the phase becomes about -2.78.
    w.phase = 3.0f;
    GlobalClothWindStep();
    EXPECT_NEAR(w.phase, 3.5f - 2.0f * 3.14159265f, 1e-5f) << "wrapped";
    w.active = 0;
    const float phase = w.phase;
    GlobalClothWindStep();
    EXPECT_EQ(w.phase, phase) << "off: not stepped";
    GlobalClothWindOff();
    EXPECT_EQ(w.set, 0u);
    EXPECT_EQ(w.strength, 0.0f);
    EXPECT_EQ(w.windOffset.z, 0.0f);
}

struct Rows {
    static inline int starts = 0, parts = 0;
    static inline cEventPart last;
    static void Start() { ++starts; }
    static void Part(const cEventPart& p) { ++parts, last = p; }
};

const cEventCallbacks kRows[] = {{0x90, Rows::Start, Rows::Part, nullptr}, {0x91, Rows::Start, Rows::Part, nullptr}};

// Walks the room lists up to the one with room -1, then looks the number up in the matching list.
// An unlisted room gives null.
EventHookEntry* SoftEntry(int room, int number)
{
    for (const RoomEventHookList* r = CurrentRoomEventHookTable(); r->room != -1; ++r)
        if (r->room == room)
            return FindEventHookEntry(r->list, number);
    return nullptr;
}

TEST(EventSystem, TheCallbackRowsAreTheHooksOfTheirSoftEventsInEveryRoom)
{
    SetEventCallbackTable(kRows, std::size(kRows));
    // 0x90 and 0x91 each appear in two rooms, which shows that a row is matched by event number
    // and not by room.
    for (auto [room, number] : {std::pair{0x110, 0x90}, {0x140, 0x91}, {0xf0, 0x90}, {0xf0, 0x91}}) {
        SCOPED_TRACE(room);
        const EventHookEntry* e = SoftEntry(room, number);
        ASSERT_NE(e, nullptr);
        EXPECT_NE(e->start, nullptr);
        EXPECT_NE(e->frame, nullptr);
        EXPECT_EQ(e->param, nullptr) << "the rows have no argument callback";
    }
    // The entry itself exists without a row; just its start hook is empty.
    EXPECT_EQ(SoftEntry(0xf0, 0x92)->start, nullptr) << "no row for 0x92";

    // The frame hook tells the row the cut and the frame.
    ScriptedSource source;
    RecordingPlayer player;
    Module module;
    Bytes bytes = fixtures::WriteEvent(CutsOfLength({2, 5})).bytes;
    EventData data;
    ASSERT_EQ(data.Read(bytes.data(), bytes.size()), 1);
    source.data = &data;
    SetEventSource(&source);
    module.Attach(&player);
    ASSERT_EQ(module.PlayForeground(1, 0x90), 1);
    module.Env().SetEvent(1, 0x90);
    // Zeroed after the start, so that the counts come from the hooks called by hand below.
    Rows::starts = Rows::parts = 0;
    SoftEntry(0x110, 0x90)->start(EventHookContext{&module});
    EXPECT_EQ(Rows::starts, 1);
    // The cuts last 2 and 5 frames. Four steps cover frames 0 and 1 of cut 0, then frames 0 and 1
    // of cut 1, hence value 1 and time 1.0.
    for (int i = 0; i < 4; ++i)
        module.Update();
    SoftEntry(0x110, 0x90)->frame(EventHookContext{&module});
    EXPECT_EQ(Rows::last.value, 1u);
    EXPECT_EQ(Rows::last.time, 1.0f);
    module.Stop();
    SetEventSource(nullptr);

    // Removing the table must also empty the hooks of the soft entries, or they would go on
    // calling these rows.
    SetEventCallbackTable(nullptr, 0);
    EXPECT_EQ(SoftEntry(0x110, 0x90)->start, nullptr);
    EXPECT_EQ(FindEventCallbacks(0x90), nullptr);
}

TEST(EventSystem, TheCurrentEventsObjectsLoadWhereItsRoomEntrySays)
{
    ASSERT_EQ(Hw::InitHeaps(), 1);
    // Static so that the captureless hooks below can read them while the loop changes them.
    static int area = 0;
    static Hw::cHeap* resource = nullptr;
    // Starts from the present hooks and replaces two, leaving the others as they were.
    EventSlot::cHooks hooks = EventSlot::Hooks();
    hooks.areaRoom = [] { return area; };
    hooks.roomResource = [](int) { return resource; };
    EventSlot::SetHooks(hooks);
    ScriptedSource source;
    Bytes bytes = fixtures::WriteEvent(CutsOfLength({50})).bytes;
    EventData data;
    ASSERT_EQ(data.Read(bytes.data(), bytes.size()), 1);
    source.data = &data;
    SetEventSource(&source);
    EventPlayer& player = EventPlayer::Instance();
    player.Startup(Hw::GetGameHeap(Hw::kHeapGlobal));

    Hw::cHeap* const k160 = Hw::GetGameHeap(Hw::kHeapScroll);
    Hw::cHeap* const k180 = Hw::GetGameHeap(Hw::kHeapObject);
    EXPECT_EQ(GetCurrentEventHeap(), k180) << "no event";
    struct Case {
        int room, number;
        Hw::cHeap* resource;
        Hw::cHeap* heap;
    };
    // Without a room resource 0x8e gives k160 and 0x76 falls back to k180. With one, 0x76 uses it,
    // but 0x77 in the same room still gets k180, so the entry decides whether the resource counts.
    const Case cases[] = {{0x110, 0x8e, nullptr, k160}, {0x510, 0x76, nullptr, k180}, {0x510, 0x76, k160, k160},
                          {0x510, 0x77, k160, k180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        area = c.room;
        resource = c.resource;
        ASSERT_EQ(PlayEvent(0, c.number, 0), 1);
        EXPECT_EQ(GetCurrentEventHeap(), c.heap);
        // Frees the foreground, or the next case's start would be refused by the event still
        // running.
        player.StopAll();
    }
    player.Shutdown();
    SetEventSource(nullptr);
    EventSlot::ResetHooks();
    Hw::ShutdownHeaps();
    Hw::DestroyRootHeaps();
    GameFlags::ClearWords(0, GameFlags::kWordCount);
}

} // namespace
