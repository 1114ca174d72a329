// The factory's rooms without a story: the fallback class, room 0x100's
// plain script and room 0x0f1's, and the host's line naming each class.

#include "scene/roomdata/RoomDataRig.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoRooms.h"
#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"
#include "obj/Player.h"
#include "render/SceneLights.h"
#include "render/filter/cFilterManager.h"
#include "render/shader/cModelShaderLib.h"
#include "room/DemoGameRoom.h"
#include "room/RoomFactoryTable.h"
#include "room/cR0f1.h"
#include "room/cR0ff.h"
#include "room/cR100.h"
#include "scene/BattleControl.h"
#include "scene/ChapterRecords.h"
#include "scene/ComboManager.h"
#include "scene/BattleResults.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"

#include <string>
#include <vector>

namespace {

namespace Pool = ScenarioManager;

// The program's room factory installed over the scene rig.
struct PlainRooms : RoomDataTest {
    void SetUp() override
    {
        RoomDataTest::SetUp();
        InstallRoomFactory();
    }
    void TearDown() override
    {
        Pool::SetRoomFactory(nullptr);
        RoomDataTest::TearDown();
    }
};

std::vector<std::uint32_t> Words()
{
    std::vector<std::uint32_t> words;
    for (int w = 0; w < GameFlags::kWordCount; ++w)
        words.push_back(GameFlags::Get(w));
    return words;
}

TEST_F(PlainRooms, TheFactoryGivesRooms100And0f1TheirClassesAndEveryOtherIdTheFallback)
{
    const struct {
        int room;
        const char* name;
    } cases[] = {{0x100, "cR100"}, {0x0f1, "cR0f1"}, {0x0ff, "cR0ff"}, {0x120, "cR120"},
                 {0x12b, "cR0ff"}, {-11, "cR0ff"},  {0x999, "cR0ff"}, {0x192, "cR0ff"}};
    for (const auto& c : cases) {
        cRoom* script = Pool::CreateRoomScript(c.room);
        ASSERT_NE(script, nullptr) << c.room;
        EXPECT_STREQ(script->ClassName(), c.name) << c.room;
        EXPECT_EQ(script->roomId, c.room);
        Hw::Delete(script);
    }
}

TEST_F(PlainRooms, TheFallbackAndRoom100LoadNothingAreReadyAtOnceAndChangeNothing)
{
    GameFlags::Store(14, 0x80000008);
    for (cRoom* script : {Pool::CreateRoomScript(0x12b), Pool::CreateRoomScript(0x100)}) {
        const std::vector<std::uint32_t> before = Words();
        script->BeginLoad();
        EXPECT_EQ(script->IsReady(), 1) << script->ClassName();
        script->Start();
        script->Update();
        script->Release();
        EXPECT_EQ(Words(), before) << script->ClassName();
        Hw::Delete(script);
    }
}

TEST_F(PlainRooms, Room0f1PutsThePlayerAwayAndRestoresTheWord14BitItFoundWhateverUpdateWrote)
{
    cGameObj player;
    gPlayer = &player;
    SceneLights::Reset();
    FilterManager().SetMode(1);
    cModelShaderLib::ClearModeRequests();
    for (const bool bitAtStart : {false, true}) {
        GameFlags::Store(14, bitAtStart ? 0x80000000 : 0);
        player.flags.store(cObj::kInitialFlags);
        cR0f1* room = static_cast<cR0f1*>(Pool::CreateRoomScript(0x0f1));
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->IsReady(), 1);
        room->Start();
        EXPECT_EQ(room->savedFlag, bitAtStart ? 1 : 0);
        EXPECT_NE(player.flags.load() & cObj::kFlagDisabled, 0u);
        EXPECT_EQ(player.flags.load() & cObj::kFlagBodyPush, 0u);
        EXPECT_TRUE(GameFlags::Test(14, 0x8));
        EXPECT_EQ(FilterManager().Mode(), 0);
        EXPECT_EQ(SceneLights::Get().mode, SceneLights::kDefaultMode);
        EXPECT_EQ(SceneLights::Get().refresh, 1);
        EXPECT_EQ(SceneLights::Get().overrideWord, 1);

        // The model shaders' pending work raises the bit, or it stays up
        // when it was up at the start; under script control Update leaves it.
        cModelShaderLib::SetModeRequestB(1);
        room->Update();
        EXPECT_TRUE(GameFlags::Test(14, 0x80000000));
        cModelShaderLib::ClearModeRequests();
        GameFlags::SetBits(2, 0x80000000);
        room->Update();
        EXPECT_TRUE(GameFlags::Test(14, 0x80000000)) << "script control";
        GameFlags::ClearBits(2, 0x80000000);
        room->Update();
        EXPECT_EQ(GameFlags::Test(14, 0x80000000), bitAtStart);
        GameFlags::SetBits(14, 0x80000000);
        room->Release();
        EXPECT_EQ(GameFlags::Test(14, 0x80000000), bitAtStart);
        EXPECT_FALSE(GameFlags::Test(14, 0x8));
        Hw::Delete(room);
    }
    gPlayer = nullptr;
    FilterManager().SetMode(0);
}

TEST_F(PlainRooms, WhileAnEventPlaysTheLightingKeepsItsModeButTakesTheOverrideWord)
{
    SceneLights::Reset();
    GameFlags::Store(2, 0x400000);
    cRoom* room = Pool::CreateRoomScript(0x0f1);
    room->Start();
    EXPECT_EQ(SceneLights::Get().mode, 0);
    EXPECT_EQ(SceneLights::Get().refresh, 0);
    EXPECT_EQ(SceneLights::Get().overrideWord, 1);
    room->Release();
    Hw::Delete(room);
}

TEST_F(PlainRooms, EveryDemoRoomRunsTheFallbackRoom100sPlainScriptOrTheArenaClass)
{
    std::vector<int> rooms = demodata::DemoRooms();
    rooms.push_back(demodata::kPlayerRoom);
    rooms.push_back(demodata::kBattleRoom);
    for (int room : rooms) {
        cRoom* script = Pool::CreateRoomScript(room);
        ASSERT_NE(script, nullptr) << std::hex << room;
        const std::string name = script->ClassName();
        // The player room of stage 0 is a debug arena.
        EXPECT_TRUE(name == "cR0ff" || (room == 0x100 && name == "cR100") || (room == 0x003 && name == "cR003") ||
                    (room == demodata::kGameRoom && name == "cDemoGameRoom") ||
                    (room == demodata::kBattleRoom && name == "cDemoBattleRoom"))
            << std::hex << room << " runs " << name;
        Hw::Delete(script);
    }
}

// The demo's own room asks for the battle room once, on its exit's message
// alone; a new visit (Start) may ask again.
TEST_F(PlainRooms, TheDemoRoomsExitMessageAsksForTheBattleRoomOnceAVisit)
{
    EXPECT_EQ(demodata::kGameRoom, kDemoGameRoom);
    EXPECT_EQ(demodata::kGameRoomExit, kDemoGameRoomExit);
    EXPECT_EQ(demodata::kBattleRoom, kDemoBattleRoom);
    EXPECT_EQ(FindRoomFactory(kDemoGameRoom).room, kDemoGameRoom);
    EXPECT_EQ(RoomFactoryTable()[kRoomFactoryRows - 1].room, kFallbackRoom);
    cRoom* room = Pool::CreateRoomScript(kDemoGameRoom);
    ASSERT_NE(room, nullptr);
    EXPECT_STREQ(room->ClassName(), "cDemoGameRoom");
    room->Start();
    const int before = SceneManager::GetRequestedRoom();
    ASSERT_NE(before, kDemoBattleRoom);
    Hw::cDebugCapture capture;
    for (const int other : {0, 2, -1})
        room->OnMessage(other, 1);
    room->Update();
    EXPECT_EQ(SceneManager::GetRequestedRoom(), before) << "another exit's message";
    room->OnMessage(kDemoGameRoomExit, 1);
    EXPECT_EQ(SceneManager::GetRequestedRoom(), kDemoBattleRoom);
    room->OnMessage(kDemoGameRoomExit, 1);
    const std::string log = capture.Text();
    const std::string line = "[cDemoGameRoom] exit 1 (marker 1) to area R190";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "asked once: " << log;
    room->Start();
    room->OnMessage(kDemoGameRoomExit, 1);
    EXPECT_NE(log.find(line), capture.Text().rfind(line)) << "asked again after a new start";
    room->Release();
    Hw::Delete(room);
}

// The demo's battle room ends the chapter once, after a verse begun in this
// visit is graded, its result sequence is idle and no battle runs, for
// kEndFrames; a verse graded before the visit, or a battle going on, ends
// nothing.
TEST_F(PlainRooms, TheDemoBattleRoomEndsTheChapterOnceAVerseBegunInItIsGradedAndTheBattleIsOver)
{
    constexpr int kChapterEndRoom = 0xa20;
    EXPECT_EQ(FindRoomFactory(kDemoBattleRoom).room, kDemoBattleRoom);
    cRoom* room = Pool::CreateRoomScript(kDemoBattleRoom);
    ASSERT_NE(room, nullptr);
    EXPECT_STREQ(room->ClassName(), "cDemoBattleRoom");
    // No request or chapter end an earlier test left.
    SceneManager::ResetForTest();
    SequencerInit();
    gGameProgress.chapter = 0;
    ChapterTallyReset();
    // On, as the room's start turns it on in a chapter.
    SetChapterTallyEnabled(1);
    // The chapter's grading commits the combo scoring, made at scene set-up.
    ComboManager::Restore();
    SceneManager::SetStateForTest(SceneManager::kStatePlay, 0);
    const auto runFor = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            room->Update();
        return SceneManager::GetRequestedRoom() == kChapterEndRoom;
    };
    // A verse an earlier visit graded.
    gGameProgress.verseState = 2;
    gGameProgress.verseNumber = 1;
    room->Start();
    Hw::cDebugCapture capture;
    EXPECT_FALSE(runFor(3 * cDemoBattleRoom::kEndFrames)) << "a verse graded before the visit";
    // This visit's verse runs, is graded while the battle goes on, then the
    // battle ends.
    gGameProgress.verseState = 1;
    EXPECT_FALSE(runFor(1));
    GameFlags::SetBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
    gGameProgress.verseState = 2;
    EXPECT_FALSE(runFor(3 * cDemoBattleRoom::kEndFrames)) << "the battle still runs";
    GameFlags::ClearBits(BattleFlags::kBattleWord, BattleFlags::kInProgress);
    EXPECT_FALSE(runFor(cDemoBattleRoom::kEndFrames - 1));
    EXPECT_TRUE(runFor(1)) << "the chapter's end after the battle";
    EXPECT_EQ(SceneManager::IsChapterEnded(), 1);
    EXPECT_EQ(ChapterRecordIsCleared(0, gGameProgress.difficulty), 1);
    // Graded before the results room reads it: a rank of the chapter table
    // (3-8), not the "none" or "abandoned" of an ungraded tally.
    EXPECT_GE(ChapterTallyNow().rank, 3) << "the chapter graded as it ends";
    EXPECT_LE(ChapterTallyNow().rank, 8);
    EXPECT_EQ(IsChapterTallyEnabled(), 0) << "graded once: the tally ended";
    runFor(3 * cDemoBattleRoom::kEndFrames);
    const std::string log = capture.Text();
    const std::string line = "[cDemoBattleRoom] verse 1 over: chapter 0 ends";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "once: " << log;
    SceneManager::ClearChapterEnded();
    gGameProgress.verseState = 0;
    ComboManager::Shutdown();
    room->Release();
    Hw::Delete(room);
}

TEST_F(PlainRooms, TheHostNamesARoomsClassOnceAndEveryRoomsOwnClass)
{
    Hw::cDebugCapture capture;
    Pool::AddRoom(0x0f1);
    Pool::AddRoom(0x10b);
    Pool::ReleaseRoom(0x0f1);
    Pool::AddRoom(0x0f1);
    const std::string log = capture.Text();
    EXPECT_NE(log.find("[ScenarioManager] R0f1 runs cR0f1"), std::string::npos) << log;
    EXPECT_NE(log.find("[ScenarioManager] R10b runs cR0ff"), std::string::npos) << log;
    EXPECT_EQ(log.find("cR0f1"), log.rfind("cR0f1")) << "once: " << log;
}

} // namespace
