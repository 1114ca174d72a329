// The configuration unit inside a Module: options from the hook tables (a
// later global list wins; soft events by the area room) and from the
// settings block, the hooks the room code registers and when they run.

#include "EventFixture.h"
#include "event/EventHookTables.h"
#include "event/Module.h"
#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eventtest;

namespace {

// Plays a four-frame event under different kinds and numbers and checks which options and hooks
// the configuration unit finds for it. Start stops the previous run, plays the event and makes one
// update, so the options are ready and frame 0 has already run when it returns. The hooks are
// plain functions without an object to write to, so they append to this shared list, which SetUp
// empties.
std::vector<std::string> gCalls;

// The number is logged in decimal, so event 0x40 appears as "start 64"; std::to_string prints the
// floats of the other hooks with six decimals.
void StartHook(EventHookContext c) { gCalls.push_back("start " + std::to_string(c.module->GetNumber())); }
void FrameHook(EventHookContext c) { gCalls.push_back("frame " + std::to_string(c.module->Env().GetFrame())); }
void EndHook(EventHookContext) { gCalls.push_back("end"); }
void ParamHook(int cut, float frame, int value)
{
    gCalls.push_back("param " + std::to_string(cut) + " " + std::to_string(frame) + " " + std::to_string(value));
}

class ConfigUnitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        GameFlags::Store(1, 1);
        gCalls.clear();
        Module::SetHooks({[](int) { return 0u; }, [] { return 0u; }, [](std::uint32_t) {},
                          [](std::uint32_t) { return 1; }, [](std::uint32_t) {}, [] { return 0; }, [] { return 0; }});
        // The first two hooks report that no skip is pressed and that the end sequences are idle,
        // so playback runs straight through; the other four do nothing.
        EnvUnit::SetHooks({[] { return 0; }, [] { return 1; }, [] {}, [] {}, [] {}, [] {}});
        SetEventSource(&source);
        module.Attach(&player);
        Load(CutsOfLength({4}));
    }
    void TearDown() override
    {
        module.Stop();
        SetEventHookTables(nullptr, nullptr);
        SetEventSource(nullptr);
        Module::ResetHooks();
        EnvUnit::ResetHooks();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        // InRoom writes this global, and a room left behind would choose the soft-event list of
        // the next test.
        gGameProgress.checkpoint.areaRoom = 0;
    }
    // Can replace the event SetUp loaded, as long as it runs before Start. The bytes stay in a
    // member because data is read from that buffer.
    void Load(const fixtures::EventSpec& spec)
    {
        bytes = fixtures::WriteEvent(spec).bytes;
        data.SetIdentity(0, 1);
        ASSERT_EQ(data.Read(bytes.data(), bytes.size()), 1);
        source.data = &data;
    }
    // Kind 0 plays a numbered event and kind 1 a soft one. The same loaded event serves for all
    // numbers, so differences in options come from the tables.
    void Start(int kind, int number)
    {
        module.Stop();
        ASSERT_EQ(module.PlayForeground(kind, number), 1);
        module.Update();
        ASSERT_EQ(module.GetState(), Module::kPlay);
    }
    // Sets the in-room flag together with the room number.
    static void InRoom(int room)
    {
        GameFlags::SetBits(2, GameFlags::kInRoom);
        gGameProgress.checkpoint.areaRoom = room;
    }

    ScriptedSource source;
    RecordingPlayer player;
    Module module;
    Bytes bytes;
    EventData data;
};

TEST_F(ConfigUnitTest, ANumberedEventTakesTheTablesOptionsAndTheLaterListWins)
{
    Start(0, 0xa9);
    EXPECT_EQ(module.Config().GetOptions(), 0x5u);
    EXPECT_EQ(module.Config().TestFlag(0x4), 1);
    Start(0, 0x7);
    EXPECT_EQ(module.Config().GetOptions(), 0u) << "listed with hooks and no options";
    Start(0, 0x99);
    EXPECT_EQ(module.Config().GetOptions(), 0u) << "in no list";

    // Number -1 ends a list and a null pointer ends the array of lists. Number 0x30 appears twice
    // in the first list and once in the third.
    EventHookEntry first[] = {{0x30, 0x1, EventHookEntry::kStart}, {0x30, 0x8, 0}, {-1, 0, 0}};
    EventHookEntry second[] = {{0x31, 0x2, 0}, {-1, 0, 0}};
    EventHookEntry third[] = {{0x30, 0x40, EventHookEntry::kEnd}, {-1, 0, 0}};
    EventHookEntry* const lists[] = {first, second, third, nullptr};
    SetEventHookTables(lists, nullptr);
    Start(0, 0x30);
    // The options are replaced, not merged: combining the three entries would give 0x1 + 0x8 +
    // 0x40 = 0x49.
    EXPECT_EQ(module.Config().GetOptions(), 0x40u) << "the third list's entry, not the first's";
    // The result counts the entries that took hooks, one in the first list and one in the third.
    // Both functions are offered to both entries, but an entry accepts just those its flags name.
    EXPECT_EQ(RegisterEventHooks(0, -1, 0x30, {StartHook, nullptr, nullptr, EndHook}), 2);
    EXPECT_EQ(first[0].start, StartHook);
    EXPECT_EQ(first[1].start, nullptr) << "only the first entry of a number in a list counts";
    EXPECT_EQ(third[0].end, EndHook);
    EXPECT_EQ(third[0].start, nullptr) << "a hook the entry does not list is left";
}

TEST_F(ConfigUnitTest, SoftEventsOfRoomA00UpTo0x12CannotBeSkipped)
{
    InRoom(0xa00);
    // Runs one number past the list, so 0x13 proves the upper bound: it lacks the no-skip flag and
    // can be skipped.
    for (int n = 0; n <= 0x13; ++n) {
        SCOPED_TRACE(n);
        Start(1, n);
        const bool listed = n <= 0x12;
        EXPECT_EQ(module.Config().TestFlag(ConfigUnit::kNoSkip), listed ? 1 : 0);
        EXPECT_EQ(module.CanSkip(), listed ? 0 : 1);
    }
    InRoom(0x110);
    Start(1, 0x2a);
    EXPECT_EQ(module.Config().GetOptions(), 0x1u) << "room 0x110's own list";
    Start(0, 0x2a);
    EXPECT_EQ(module.Config().GetOptions(), 0u) << "a numbered event of that number is not the soft one";
}

TEST_F(ConfigUnitTest, TheSettingsOptionWordAddsItsBits)
{
    fixtures::EventSpec spec = CutsOfLength({4});
    spec.settings.options = ConfigUnit::kCameraOff;
    Load(spec);
    Start(0, 0x99);
    // The settings word is kept apart from the table options. GetOptions still reads 0 for this
    // unlisted number, while TestFlag sees the settings bit.
    EXPECT_EQ(module.Config().GetOptions(), 0u);
    EXPECT_EQ(module.Config().TestFlag(ConfigUnit::kCameraOff), 1);
    EXPECT_EQ(module.Camera().GetViewCount(), 0) << "the camera unit is off";
    module.Config().AddOptions(ConfigUnit::kNoSkip);
    EXPECT_EQ(module.CanSkip(), 0) << "a function record's no-skip";
    module.Config().RemoveOptions(ConfigUnit::kNoSkip);
    EXPECT_EQ(module.CanSkip(), 1);
}

TEST_F(ConfigUnitTest, TheRegisteredHooksRunAtStartEachMovingFrameAndTheEnd)
{
    EventHookEntry list[] = {{0x40, 0, EventHookEntry::kStart | EventHookEntry::kFrame | EventHookEntry::kParam |
                                           EventHookEntry::kEnd},
                             {-1, 0, 0}};
    EventHookEntry* const lists[] = {list, nullptr};
    SetEventHookTables(lists, nullptr);
    EXPECT_EQ(RegisterEventHooks(0, -1, 0x40, {StartHook, FrameHook, ParamHook, EndHook}), 1);
    Start(0, 0x40);
    // Called directly, between the first frame and the pause, so its line must appear after "frame
    // 0.000000", which Start has already produced.
    module.Config().CallParamHook(2, 1.5f, 7);
    // The two updates under the pause must log nothing; the frame hook goes on with frame 1 once
    // the pause is lifted.
    module.Env().RequestPause(1);
    module.Update();
    module.Update();
    module.Env().RequestPause(0);
    while (module.GetState() == Module::kPlay)
        module.Update();
    const std::vector<std::string> expected = {"start 64", "frame 0.000000", "param 2 1.500000 7", "frame 1.000000",
                                               "frame 2.000000", "frame 3.000000", "end"};
    EXPECT_EQ(gCalls, expected);
    // Takes the functions themselves, not an event number, and clears the entries that hold them.
    UnregisterEventHooks({StartHook, FrameHook, ParamHook, EndHook});
    EXPECT_EQ(list[0].start, nullptr);
    EXPECT_EQ(list[0].param, nullptr);
}

} // namespace
