// The sound id list stops what it holds over three frames; the ring of ten
// overwrites its oldest entry; the event and message wrappers; the battle
// and room intro calls of the scenario tasks.

#include "event/EventSystem.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjFlags.h"
#include "scene/BattleEntries.h"
#include "event/EventWrappers.h"
#include "scene/IntRing10.h"
#include "scene/RoomIntro.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/ScenarioManager.h"
#include "obj/SoundIdList.h"
#include "sound/SoundApi.h"
#include "scene/MessFileSync.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SoundIdList, StopAllStopsEachHeldIdOverThreeFramesAndClears)
{
    std::vector<SoundSeCall> calls;
    SoundSeObserver previous = SoundSetSeObserver([&](const SoundSeCall& c) { calls.push_back(c); });
    SoundIdList list;
    list.ids[0] = 7;
    list.ids[4] = 9;
    list.ids[9] = 11;
    list.count = 3;
    list.StopAll();
    SoundSetSeObserver(previous);
    ASSERT_EQ(calls.size(), 3u) << "empty entries are skipped";
    const int ids[] = {7, 9, 11};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].kind, SoundSeCall::kStop);
        EXPECT_EQ(calls[i].id, ids[i]);
        EXPECT_FLOAT_EQ(calls[i].frames, 3.0f);
    }
    for (int id : list.ids)
        EXPECT_EQ(id, 0);
    EXPECT_EQ(list.count, 0);
}

TEST(IntRing10, TheEleventhPushOverwritesTheFirst)
{
    IntRing10 ring;
    for (int i = 1; i <= 11; ++i)
        ring.Push(i * 10);
    EXPECT_EQ(ring.values[0], 110);
    EXPECT_EQ(ring.values[1], 20);
    EXPECT_EQ(ring.values[9], 100);
    EXPECT_EQ(ring.next, 1);
    ring.next = 42;
    ring.Push(5);
    EXPECT_EQ(ring.values[0], 5) << "an index outside the ring starts over";
    EXPECT_EQ(ring.next, 1);
}

TEST(MessageWrappers, SyncTakesTheNextWholeFrameAndReleaseClosesFirst)
{
    struct Row {
        float x;
        int frame;
    };
    const Row rows[] = {{0.0f, 1},       {0.99f, 1},         {1.0f, 2},          {41.5f, 42},
                        {-0.5f, 1},      {-1.5f, 0},         {3e9f, 2147483647}, {-3e9f, -2147483647}};
    cMessFileSync player;
    int source = 0;
    for (const Row& r : rows) {
        MessageSync(player, &source, r.x);
        EXPECT_EQ(player.syncFrame, r.frame) << r.x;
        EXPECT_EQ(player.syncSource, &source);
    }
    MessageSetMode(player, 9);
    EXPECT_EQ(player.mode, 9);
    MessageClearMode(player);
    EXPECT_EQ(player.mode, 0);
    player.Start(0x3123);
    MessageFileRelease(player);
    EXPECT_EQ(player.open, 0);
}

TEST(EventWrappers, PartsAndModulesAndTheCutsceneRows)
{
    cEventPart part;
    part.value = 0x1234;
    part.time = 2.5f;
    std::uint32_t value = 0;
    float time = 0.0f;
    EventPartQuery(part, &value, &time);
    EXPECT_EQ(value, 0x1234u);
    EXPECT_FLOAT_EQ(time, 2.5f);
    EXPECT_EQ(EventPartValue(part), 0x1234u);
    EXPECT_FLOAT_EQ(EventPartTime(part), 2.5f);
    EventPartSetting(part, 0.75f);
    EXPECT_FLOAT_EQ(part.setting, 0.75f);

    SetEventCallbackTable(nullptr, 0);
    EXPECT_EQ(FindEventCallbacks(0x90), nullptr);
    InstallCutsceneCallbacks();
    for (int event : {0x90, 0x91}) {
        const cEventCallbacks* row = FindEventCallbacks(event);
        ASSERT_NE(row, nullptr) << event;
        EXPECT_EQ(row->start, &CutsceneEventStart);
        EXPECT_EQ(row->part, &CutsceneEventPart);
    }
    EXPECT_EQ(FindEventCallbacks(0x92), nullptr);
    SetEventCallbackTable(nullptr, 0);
}

TEST(BattleAndIntro, TheScenarioCallsBeginABattleAndStartAndStopTheIntro)
{
    BattleStateClear();
    RoomIntro::Reset();
    ScenarioManager::StartBattle(3);
    EXPECT_EQ(BattleControlFlags() & kBattleBegun, kBattleBegun);
    EXPECT_EQ(BattleFocusEnemy(), nullptr);

    ScenarioManager::StartRoomIntro();
    const RoomIntro::cRecord& intro = RoomIntro::Record();
    EXPECT_EQ(RoomIntroActive(), 1);
    EXPECT_EQ(intro.state, RoomIntro::kRunning);
    EXPECT_EQ(intro.step, 0);
    EXPECT_EQ(intro.forced, 0);
    EXPECT_FLOAT_EQ(RoomIntro::GetHoldTime(), 900.0f);
    EXPECT_EQ(intro.opening, nullptr);
    EXPECT_EQ(intro.closing, nullptr);
    RoomIntro::Hold();
    ScenarioManager::StopRoomIntro();
    EXPECT_EQ(RoomIntroActive(), 0);
    EXPECT_EQ(intro.state, RoomIntro::kStopping);
    EXPECT_FLOAT_EQ(RoomIntro::GetHoldTime(), 0.0f);
    EXPECT_EQ(intro.flags & RoomIntro::kFlagHold, RoomIntro::kFlagHold) << "stopping leaves the hold flag to Release";
    RoomIntro::Release();
    EXPECT_EQ(intro.flags & RoomIntro::kFlagHold, 0u);
    BattleStateClear();
    RoomIntro::Reset();
}

TEST(BattleAndIntro, ScriptsSetAndEndTheIntroWithItsSequenceOrWithTheActiveFlagAlone)
{
    using namespace RoomIntro;
    const struct {
        int setOn, endOn;
        int stateSet, stateEnded;
        float holdEnded;
    } cases[] = {
        {1, 1, kRunning, kStopping, 0.0f},   // opened and closed by the sequences
        {0, 0, kIdle, kIdle, 900.0f},        // the flag alone, on and off
        {1, 0, kRunning, kRunning, 900.0f},  // the opening goes on; the flag drops
        {0, 1, kIdle, kStopping, 0.0f},      // the closing runs though none opened
    };
    for (const auto& c : cases) {
        Reset();
        SetRoomIntro(c.setOn);
        const cRecord& intro = Record();
        EXPECT_EQ(RoomIntroActive(), 1) << c.setOn;
        EXPECT_TRUE(GameFlags::Test(ObjFlags::kAppWord, ObjFlags::kRoomIntro)) << "the bit the room objects read";
        EXPECT_EQ(intro.flags & RoomIntro::kFlagHold, RoomIntro::kFlagHold) << c.setOn;
        EXPECT_EQ(intro.state, c.stateSet) << c.setOn;
        EXPECT_FLOAT_EQ(GetHoldTime(), 900.0f);

        EndRoomIntro(c.endOn);
        EXPECT_EQ(RoomIntroActive(), 0) << c.setOn << c.endOn;
        EXPECT_EQ(intro.flags & RoomIntro::kFlagHold, 0u) << c.setOn << c.endOn;
        EXPECT_EQ(intro.state, c.stateEnded) << c.setOn << c.endOn;
        EXPECT_FLOAT_EQ(GetHoldTime(), c.holdEnded) << c.setOn << c.endOn;
    }
    Reset();
}

} // namespace
