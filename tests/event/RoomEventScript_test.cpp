// The scripted event player: one frame by default, a script's points and
// skip answer, the rows' hooks by kind and room, the foreground bit and
// counter, the background slot, preloads and the rooms' event rows.

#include "event/EventPlayer.h"
#include "event/EventSystem.h"
#include "event/RoomEventScript.h"
#include "hw/app/GameFlags.h"
#include "scene/GameProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace RES = RoomEventScript;

// Hook calls in the order they happen. The tests compare the whole list, so an extra, missing or
// misplaced call fails.
std::vector<std::string> gHookCalls;

// Gives "what number cut:frame" with the frame cut to a whole number, so event 9 at cut 2, frame
// 10 reads "frame 9 2:10".
std::string At(const char* what, const EventHookArgs& a)
{
    return std::string(what) + " " + std::to_string(a.Number()) + " " + std::to_string(a.GetCutNumber()) + ":" +
           std::to_string(static_cast<int>(a.GetCutTime()));
}
void Start(EventHookArgs& a) { gHookCalls.push_back(At("start", a)); }
void Frame(EventHookArgs& a)
{
    // " due" is added when TestPoint(3, 0) answers yes. The script test expects it at 3:0 and no
    // longer at 3:1, so a point is due once.
    gHookCalls.push_back(At("frame", a) + (a.TestPoint(3, 0) ? " due" : ""));
}
void End(EventHookArgs& a) { gHookCalls.push_back(At("end", a)); }
// This hook receives plain values instead of EventHookArgs, so its entry carries no event number.
void Code(int cut, float frame, int value)
{
    gHookCalls.push_back("code " + std::to_string(cut) + ":" + std::to_string(static_cast<int>(frame)) + " " +
                         std::to_string(value));
}
void Other(EventHookArgs& a) { gHookCalls.push_back(At("other", a)); }

// The number -1 ends a list. The second row for 9 must lose to the first, and an "other" entry for
// event 9 would show that it had won. Row 12 leaves its frame and code hooks null, which the
// player has to skip.
constexpr EventConfigRow kChapter[] = {{9, 0, Start, Frame, Code, End}, {9, 0, Other, nullptr, nullptr, nullptr},
                                       {12, 0, Start, nullptr, nullptr, End}, {-1, 0, nullptr, nullptr, nullptr, nullptr}};
constexpr EventConfigRow kLater[] = {{12, 0, Other, nullptr, nullptr, nullptr},
                                     {-1, 0, nullptr, nullptr, nullptr, nullptr}};
// The same number 9 as in the chapter list, so a lookup that ignored the room or the event kind
// would return the wrong row.
constexpr EventConfigRow kRoom210[] = {{9, 0, Other, nullptr, nullptr, nullptr},
                                       {-1, 0, nullptr, nullptr, nullptr, nullptr}};

struct RoomEventScriptTest : ::testing::Test {
    void SetUp() override
    {
        RES::Reset();
        GameFlags::Store(2, 0);
        EventPlayer::Instance().ClearChannels();
        gHookCalls.clear();
        cGameProgress::Clear();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its hook list.
        ASSERT_EQ(RES::AddHookList(RES::kChapterList, kChapter), 1);
    }
    void TearDown() override
    {
        RES::Reset();
        EventPlayer::Instance().ClearChannels();
        GameFlags::Store(2, 0);
    }
    // The bit that a numbered event raises in flag word 2. Soft events raise 0x400000 instead.
    static bool NumberedBit() { return GameFlags::Test(2, 0x40000000); }
    // Returns how many steps the event took. The limit of 100 makes an event that never ends fail
    // on its count and not hang the run.
    static int StepsUntilDone()
    {
        int n = 0;
        while (RES::IsBusy() && n < 100) {
            RES::Step();
            ++n;
        }
        return n;
    }
};

TEST_F(RoomEventScriptTest, AnEventWithoutAScriptLastsOneFrameWithItsStartFrameAndEndHooks)
{
    // The start is accepted and the bit raised at once, before any step has run.
    EXPECT_EQ(EventPlayerStart(0, 9, 0), 1);
    EXPECT_TRUE(NumberedBit()) << "what the scenario waits test";
    EXPECT_EQ(EventPlayerIsBusy(), 1);
    EXPECT_TRUE(gHookCalls.empty()) << "the hooks run in the player's step";
    EXPECT_EQ(StepsUntilDone(), 1);
    EXPECT_EQ(gHookCalls, (std::vector<std::string>{"start 9 0:0", "frame 9 0:0", "end 9 0:0"}));
    EXPECT_FALSE(NumberedBit());
    EXPECT_EQ(GetEventPlayerCounter(), 0);
}

TEST_F(RoomEventScriptTest, AScriptWalksItsPointsThenGoesOnInTheLastCut)
{
    // Each point is a cut, a frame and an optional code. Only the second has a code, so the code
    // hook is expected once, with 7.
    const RES::cPoint points[] = {{2, 10}, {2, 11, 7}, {3, 0}};
    // Five frames against three points: the first three take the points in order, the other two go
    // on from 3:0 to 3:1 and 3:2.
    ASSERT_EQ(RES::SetScript({0, 9, 5, points, 3, 0}), 1);
    RES::Play(0, 9);
    EXPECT_EQ(StepsUntilDone(), 5);
    // Start runs at 0:0, before the first point is taken, and end runs at the last place reached.
    // On a frame with a code the frame hook comes before the code hook.
    EXPECT_EQ(gHookCalls, (std::vector<std::string>{"start 9 0:0", "frame 9 2:10", "frame 9 2:11", "code 2:11 7",
                                                    "frame 9 3:0 due", "frame 9 3:1", "frame 9 3:2", "end 9 3:2"}));
}

TEST_F(RoomEventScriptTest, ASkippedEventRunsNoFrameHookAndSkipsTheRestOfItsChain)
{
    const RES::cPoint points[] = {{0, 0}};
    // The last 1 is the skip answer. It ends a 30-frame script after a single step.
    RES::SetScript({0, 9, 30, points, 1, 1});
    StartEventPlayerCounter();
    RES::Play(0, 9);
    EXPECT_EQ(StepsUntilDone(), 1);
    EXPECT_EQ(gHookCalls, (std::vector<std::string>{"start 9 0:0", "end 9 0:0"}));
    // The counter reads 1 after a skipped event and 0 after one that has played.
    EXPECT_EQ(GetEventPlayerCounter(), 1);
    gHookCalls.clear();
    // Event 12 has no script and no skip answer of its own. Its row has no frame hook either, so
    // the log reads the same whether it plays or is skipped; the counter is what tells the two
    // apart.
    RES::Play(0, 12);
    StepsUntilDone();
    EXPECT_EQ(gHookCalls, (std::vector<std::string>{"start 12 0:0", "end 12 0:0"})) << "skipped with the chain";
    EXPECT_EQ(GetEventPlayerCounter(), 1);
    // Until this call, events that follow a skipped one are skipped with it.
    EventPlayer::Instance().EndSkipChain();
    gHookCalls.clear();
    RES::Play(0, 12);
    StepsUntilDone();
    EXPECT_EQ(GetEventPlayerCounter(), 0) << "after the chain it plays";
}

TEST_F(RoomEventScriptTest, NumberedEventsTakeTheLaterChapterListSoftEventsTheCurrentRooms)
{
    // This list names only event 12, so event 9 must still be found in the earlier list.
    ASSERT_EQ(RES::AddHookList(RES::kChapterList, kLater), 1);
    ASSERT_EQ(RES::AddHookList(0x210, kRoom210), 1);
    // Addresses are compared: the lookup returns the registered row itself, not a copy. A list
    // therefore has to stay alive for as long as it is registered.
    EXPECT_EQ(RES::FindHooks(0, 9), &kChapter[0]) << "the first row of a list counts";
    EXPECT_EQ(RES::FindHooks(0, 12), &kLater[0]) << "a later list wins";
    EXPECT_EQ(RES::FindHooks(1, 9), nullptr) << "outside a room";
    // A soft event needs both the in-room bit and the matching room key. The lookup above found
    // nothing although the list for 0x210 was already registered.
    GameFlags::SetBits(2, GameFlags::kInRoom);
    gGameProgress.checkpoint.areaRoom = 0x210;
    EXPECT_EQ(RES::FindHooks(1, 9), &kRoom210[0]);
    EXPECT_EQ(RES::FindHooks(2, 9), nullptr);
    // With the later list gone the earlier one answers again. The row is index 2 because the
    // duplicate row for 9 takes index 1.
    RES::RemoveHookList(kLater);
    EXPECT_EQ(RES::FindHooks(0, 12), &kChapter[2]);

    // A soft event raises its own bit, which the soft-event wait tests.
    RES::Play(1, 9);
    EXPECT_TRUE(GameFlags::Test(2, 0x400000));
    EXPECT_FALSE(NumberedBit());
    EXPECT_EQ(IsSoftEventPlaying(1, 9), 1);
    StepsUntilDone();
    EXPECT_EQ(gHookCalls, (std::vector<std::string>{"other 9 0:0"}));
    EXPECT_EQ(IsSoftEventPlaying(1, 9), 0);
}

TEST_F(RoomEventScriptTest, TheSecondModulePlaysBesideTheFirstWithoutItsBitOrCounter)
{
    const RES::cPoint points[] = {{0, 0}};
    // Two frames long, with skip answer 1, so the single Step below is enough to end it.
    RES::SetScript({1, 3, 2, points, 1, 1});
    EXPECT_EQ(StartEventModule(1, 3, 0), 1);
    EXPECT_EQ(StartEventModule(1, 4, 0), 0) << "one second module";
    // The whole flag word is compared, so the second module may raise neither the numbered nor the
    // soft-event bit.
    EXPECT_EQ(GameFlags::Get(2), 0u);
    EXPECT_EQ(EventPlayerIsBusy(), 0);
    EXPECT_EQ(IsEventModulePlaying(1, 3), 1);
    // Accepted while the second module is playing, since the main one is still free. The next
    // start is refused because event 12 now holds it.
    EXPECT_EQ(StartEventNoWait(0, 12, 0), 1);
    EXPECT_EQ(StartEventNoWait(0, 9, 0), 0) << "the main module is taken";
    RES::Step();
    EXPECT_EQ(IsEventModulePlaying(1, 3), 0);
    EXPECT_EQ(GetEventPlayerCounter(), 0) << "a background skip is not the counter's";
}

TEST_F(RoomEventScriptTest, PreloadsMarkTheirEventAndRoomRowsLiveInTheirFlagWindow)
{
    EXPECT_EQ(PreloadEvent(0, 0x33), 1);
    EXPECT_EQ(RES::IsPreloaded(0, 0x33), 1);
    // The same number under another kind is a separate event, so the mark is kept by kind and
    // number together.
    EXPECT_EQ(RES::IsPreloaded(1, 0x33), 0);
    // Number 256 and kind 2 are out of range and are refused with 0, not wrapped to a valid slot.
    EXPECT_EQ(PreloadEvent(0, 256), 0);
    EXPECT_EQ(PreloadEvent(2, 1), 0);
    // The second and third values are the opening and closing flags, with -1 for no such limit.
    // Row 0 is live once 100 is set and until 101 is; row 1 is open from the start.
    const RoomEventRow rows[] = {
        {1, 100, 101, 0, 0, 0x210, {0, 0}, 0},
        {2, -1, 101, 0, 0, 0x210, {0, 0}, 0},
        {3, 102, -1, RoomEventRow::kAlways, 0, 0x210, {0, 0}, 0},
    };
    SetProgressFlag(100);
    EXPECT_EQ(IsRoomEventRowLive(rows[0]), 1);
    EXPECT_EQ(IsRoomEventRowLive(rows[1]), 1);
    EXPECT_EQ(IsRoomEventRowLive(rows[2]), 1) << "always available";
    SetProgressFlag(101);
    EXPECT_EQ(IsRoomEventRowLive(rows[0]), 0);
    EXPECT_EQ(IsRoomEventRowLive(rows[1]), 0);
    // With the flags cleared row 0 is closed again, this time because its opening flag 100 is
    // missing.
    cGameProgress::Clear();
    EXPECT_EQ(IsRoomEventRowLive(rows[0]), 0);
}

TEST_F(RoomEventScriptTest, InstalledEventHooksRaiseTheirBitUntilRemoved)
{
    // Only the running hook is given; the two null hooks must be accepted. The bit goes up with
    // the installation itself, before any step.
    EventHooksInstall(nullptr, [] { return 1; }, nullptr);
    EXPECT_TRUE(NumberedBit());
    ASSERT_NE(InstalledEventHooks().running, nullptr);
    EXPECT_EQ(InstalledEventHooks().running(), 1);
    EventHooksRemove();
    EXPECT_FALSE(NumberedBit());
    EXPECT_EQ(InstalledEventHooks().running, nullptr);
}

} // namespace
