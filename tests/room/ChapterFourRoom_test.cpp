// Room 0x150: an entry with the start event done starts the battle and
// the boss sequence without the event; the restart forms from points 2
// and 0; restart point 2's order of flags; the colosseum time limit by
// difficulty, the time over, the boss's defeat first and a finisher that
// stops the timer for good; the zone switched by the boss's words. The boss
// is an em0100 made bare (no model): the room reads and calls its own
// words and operations.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "RoomScriptRig.h"
#include "enemy/EnemyClassMakes.h"
#include "enemy/em0100.h"
#include "event/EventHookTables.h"
#include "fixtures/RestartPointWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/arena/gm0138.h"
#include "gimmick/gm0136.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjSpawnInfo.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cR150.h"
#include "save/CheckpointRequests.h"
#include "scene/BattleControl.h"
#include "scene/Checkpoint.h"
#include "state/GameProgress.h"
#include "scene/RegisteredEnemyList.h"
#include "scene/RestartPoints.h"
#include "scene/RoomObjectParams.h"
#include "obj/SlowMotionManager.h"
#include "sound/SoundSituation.h"
#include "ui/HudPanel.h"

#include <algorithm>
#include <list>
#include <map>

namespace {

namespace Pool = ScenarioManager;

// The placements (the posts from the start), what the room creates and
// where the platform was made.
struct cColosseumWorld : roomtest::cPlacements {
    // Stays at the origin until the room creates the kGm0136 object, so a test that reads 150 here
    // knows the platform was really asked for.
    D3DXVECTOR4 platformAt{0, 0, 0, 0};

    // The hook table takes plain function pointers, so this is static and reaches its world
    // through current; the cast holds while the current placements are a cColosseumWorld. A null
    // spawn leaves platformAt as it was, and creation goes on to Create either way.
    static cObj* CreateAt(std::uint32_t id, const ObjSpawnInfo* spawn)
    {
        if (spawn != nullptr && id == cR150::kGm0136)
            static_cast<cColosseumWorld*>(current)->platformAt = spawn->position;
        return Create(id, spawn);
    }
    static constexpr OpeningRooms::cHooks kColosseumHooks = {Find, CreateAt, nullptr, nullptr, nullptr};

    cColosseumWorld() : cPlacementsOf(&kColosseumHooks)
    {
        placedHp = 0;
        anyEntry = false;
        atSpawn = false;
        // Posts are keyed by id and entry number, 0 up to kPosts - 1. A test can erase one key to
        // make that post missing.
        for (int entry = 0; entry < gm0138::kPosts; ++entry)
            Place(cR150::kGm0138, entry);
    }
};

// Keeps one room, one boss and one world for a test. The boss exists from SetUp on but stays out
// of the registered list until BossAppears, so a test decides from which frame the room can find
// it.
struct ChapterFourRoomTest : roomtest::RoomScriptTest {
    ChapterFourRoomTest() { playerHp = 0; }
    void SetUp() override
    {
        RoomScriptTest::SetUp();
        SlowMotionManager::Init();
        SoundResetSituation();
        HudSetPanelVisible(1);
        InstallEnemyClassMakes();
        // 8 << 20 is 8388608 bytes. The assertion leaves SetUp on failure, so NewBoss is not run
        // on a heap that was not made.
        ASSERT_EQ(bossHeap.Create(std::size_t{8} << 20, Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        NewBoss();
        AttachPoints(cR150::kRoom, {{0, cR150::kRoom}, {1, cR150::kRoom}, {2, cR150::kRoom}});
    }
    void TearDown() override
    {
        // The room goes before the boss, since it reads the boss's words and must not outlive it.
        DropRoom();
        DropBoss();
        SlowMotionManager::Stop(0);
        RoomScriptTest::TearDown();
    }
    // A fresh em0100 with 100000 hit points, not yet registered.
    void NewBoss()
    {
        // Dropping first lets a test call this again for a boss without the last one's damage and
        // words; the first call finds null and drops nothing.
        DropBoss();
        cObj* o = ObjFactoryCreate(bossHeap, cR150::kEm0100);
        ASSERT_NE(o, nullptr);
        o->objId = cR150::kEm0100;
        boss = AsEm0100(o);
        ASSERT_NE(boss, nullptr);
        // Full at 100000, so the later values tell the paths apart: 90000 after the boss restart,
        // 50000 after the colosseum set-up with argument 1.
        boss->SetHp(100000, 100000);
    }
    void DropBoss()
    {
        if (boss == nullptr)
            return;
        // Taken off the list before it is destroyed, so that the list keeps no pointer to a dead
        // boss. This is reached for a boss that never appeared as well.
        RegisteredEnemyList::Unregister(boss);
        boss->Destroy(true);
        boss = nullptr;
    }
    void BossAppears() { ASSERT_EQ(RegisteredEnemyList::Register(boss, nullptr), 1); }
    // The flags go in before the room is made, because the room picks its path from them while it
    // starts. An empty list adds nothing and leaves the flags already set in place, which the
    // continue in the restart test depends on.
    cR150* Make(std::initializer_list<int> flags)
    {
        for (int f : flags)
            SetProgressFlag(f);
        MakeRoom(cR150::kRoom, "cR150");
        room->BeginLoad();
        room->Start();
        return static_cast<cR150*>(room);
    }
    // One game frame in a fixed order: the slow-motion clock, then the room, then the scripts in
    // the pool. The frame counts the tests expect are counts of this whole sequence.
    void Frame()
    {
        SlowMotionManager::UpdateFrame();
        room->Update();
        Pool::Update();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // The condition is tested before each frame, so 0 means it already held. A return equal to the
    // limit can mean either success on the last frame or no success, so the caller checks the
    // condition itself afterwards.
    template <typename Done>
    int FramesUntilDone(Done done, int limit)
    {
        int n = 0;
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }

    cObjHeap bossHeap;
    em0100* boss = nullptr;
    cColosseumWorld world;
};

TEST_F(ChapterFourRoomTest, AFreshEntryPlaysTheStartEventThenTheBossStart)
{
    Hw::cDebugCapture log;
    Make({});
    EXPECT_FALSE(log.Contains("[cR150] battle started"));
    // Starting from -1 makes a situation that was not written show up as a failure.
    std::int32_t kind = -1, number = -1;
    SoundGetBgmSituation(&kind, &number);
    EXPECT_EQ(number, 51);
    Frames(500);
    EXPECT_TRUE(log.Contains("[cR150] event 25"));
    for (int f : {cR150::kStartupEvent, cR150::kStartupRelease, cR150::kBattleBegin, cR150::kBossStartDone})
        EXPECT_EQ(IsProgressFlagSet(f), 1) << f;
    EXPECT_EQ(cGameProgress::TestFlagSet2(cR150::kFileBit), 1) << "the pause menu's file 11";
}

TEST_F(ChapterFourRoomTest, EnteringWithTheStartEventDoneStartsTheBattleAndTheBossSequenceWithoutTheEvent)
{
    Hw::cDebugCapture log;
    Make({cR150::kStartupEvent});
    EXPECT_TRUE(log.Contains("[cR150] battle started"));
    // One update is enough for the boss start to be logged; the 80 frames after it let the
    // sequence run out and give control back.
    Frame();
    EXPECT_TRUE(log.Contains("[cR150] boss start"));
    Frames(80);
    EXPECT_EQ(IsProgressFlagSet(cR150::kBattleBegin), 1);
    EXPECT_EQ(IsProgressFlagSet(cR150::kBossStartDone), 1);
    EXPECT_FALSE(log.Contains("[cR150] event 25"));
    EXPECT_FALSE(ScriptControl());
}

TEST_F(ChapterFourRoomTest, RestartPoint2IsSavedWith771SetThen772)
{
    BossAppears();
    Make({cR150::kStartupEvent, cR150::kBattleBegin, cR150::kBossStartDone});
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(cR150::kPoint2Saved), 0) << "boss state not 1";
    // The finisher bit is raised before the message word, so no frame sees the severed head
    // without the finisher. The other order would leave room for an early save.
    GameFlags::SetBits(cR150::kControlWord, cR150::kFinisherBit);
    // The boss's room message word once a head was severed.
    boss->roomMessage = 1;
    Frames(3);
    EXPECT_EQ(IsProgressFlagSet(cR150::kPoint2Saved), 0) << "not during a finisher";
    GameFlags::ClearBits(cR150::kControlWord, cR150::kFinisherBit);
    // With the bit gone the save happens on the very next frame, and both flags are set within it.
    Frame();
    EXPECT_EQ(IsProgressFlagSet(cR150::kPoint2Saved), 1);
    EXPECT_EQ(IsProgressFlagSet(cR150::kPoint2Handled), 1);
    Frames(60);
    EXPECT_EQ(boss->retries, 0) << "no boss restart in the same run";
    // The continue puts back the record of the save: 771 set, 772 clear; the
    // room entered again runs the boss restart.
    room->Release();
    Hw::Delete(room);
    // Cleared by hand because the room was deleted here, outside DropRoom; Make puts a new one in
    // its place.
    room = nullptr;
    RequestContinueRestore();
    ProcessCheckpointRequest();
    // The record was taken between the two flags: 771 was already set and 772 not yet. That gap is
    // how the new room tells a restart from point 2 from the run that made the save.
    EXPECT_EQ(IsProgressFlagSet(cR150::kPoint2Saved), 1);
    EXPECT_EQ(IsProgressFlagSet(cR150::kPoint2Handled), 0);
    // No flags are passed, so what this room sees comes from the restored record.
    Make({});
    Frames(80);
    EXPECT_EQ(boss->retries, 1);
    EXPECT_EQ(boss->hp, em0100::kRetryHp);
    EXPECT_EQ(IsProgressFlagSet(cR150::kPoint2Handled), 1);
}

TEST_F(ChapterFourRoomTest, ARestartFromPoint2RunsTheBossRestartOnceThenTheColosseumEvent)
{
    BossAppears();
    Hw::cDebugCapture log;
    Make({cR150::kStartupEvent, cR150::kBattleBegin, cR150::kBossStartDone, cR150::kPoint2Saved});
    Frame();
    // The flag is up after one frame, before the boss restart has run out, so later frames do not
    // begin the restart again.
    EXPECT_EQ(IsProgressFlagSet(cR150::kPoint2Handled), 1) << "set first";
    Frames(80);
    EXPECT_EQ(boss->retries, 1);
    EXPECT_EQ(boss->hp, 90000);
    // The boss risen away with both heads broken asks for the colosseum.
    boss->riseDone = 1;
    Frames(80);
    EXPECT_EQ(boss->retries, 1) << "once";
    EXPECT_TRUE(log.Contains("[cR150] event 87"));
    for (int f : {cR150::kCanColosseum, cR150::kColosseumEventOver, cR150::kColosseumMode, cR150::kColosseumSetUp})
        EXPECT_EQ(IsProgressFlagSet(f), 1) << f;
    // The number in brackets is the set-up's argument: 0 when the fight leads here through event
    // 87, 1 on a restart from point 0.
    EXPECT_TRUE(log.Contains("colosseum mode (0)"));
    EXPECT_EQ(boss->hp, 90000) << "argument 0 keeps the hit points";
    EXPECT_EQ(boss->finalPhase, 1);
    EXPECT_EQ(boss->action, em0100::kActFinalIdle);
    EXPECT_EQ(em0100::BossState(boss), 4);
    const auto platform = std::find_if(world.made.begin(), world.made.end(),
                                       [](const cGameObj* o) { return o->objId == cR150::kGm0136; });
    ASSERT_NE(platform, world.made.end());
    EXPECT_EQ(boss->anchor.Get(), *platform) << "the platform is its anchor";
}

TEST_F(ChapterFourRoomTest, ARestartFromPoint0RunsTheSetUpWithArgument1WithoutEvent87)
{
    BossAppears();
    Hw::cDebugCapture log;
    // kCanColosseum is set while kColosseumEventOver is not, which sends the room straight to the
    // set-up.
    Make({cR150::kStartupEvent, cR150::kBattleBegin, cR150::kBossStartDone, cR150::kCanColosseum});
    Frames(5);
    EXPECT_FALSE(log.Contains("[cR150] event 87"));
    EXPECT_TRUE(log.Contains("colosseum mode (1)"));
    std::int32_t kind = -1, number = -1;
    SoundGetBgmSituation(&kind, &number);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(number, 105);
    EXPECT_EQ(boss->hp, 50000) << "argument 1 sets 50000";
    EXPECT_EQ(em0100::BossState(boss), 4);
    EXPECT_EQ(IsProgressFlagSet(cR150::kColosseumMode), 1);
    ASSERT_FALSE(world.made.empty());
    EXPECT_FLOAT_EQ(world.platformAt.y, 150.0f);
    EXPECT_FLOAT_EQ(world.platformAt.z, 150.0f);
    EXPECT_EQ(SlowMotionManager::primaryRunning.load(), 1);
    EXPECT_EQ(SlowMotionManager::windowThird, 300);
    EXPECT_FALSE(ScriptControl());
}

TEST_F(ChapterFourRoomTest, TheTimeLimitFollowsTheDifficulty)
{
    const int limits[] = {25200, 21600, 18000, 18000, 14400, 25200, 25200};
    // The last two values lie outside 0 to 4 and get the limit of difficulty 0, 25200.
    // Difficulties 2 and 3 share 18000.
    const int difficulties[] = {0, 1, 2, 3, 4, 5, -1};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(cR150::TimeLimitFor(difficulties[i]), limits[i]) << difficulties[i];
}

struct cTimerCase {
    const char* name;
    int defeatAt;   // frame the boss falls (-1: never)
    int finisherAt; // frame a finisher begins (-1: never)
    // Whether event 65 is expected in the log.
    bool timeOver;
};

TEST_F(ChapterFourRoomTest, OnDifficulty4TimeIsOver14400FramesAfterTheSetUpUnlessTheBossFallsOrAFinisherStopsIt)
{
    // 14000 leaves 400 of the 14400 frames, so the fall and the finisher both come before the
    // limit.
    const cTimerCase cases[] = {
        {"time over", -1, -1, true},
        {"the boss falls first", 14000, -1, false},
        {"a finisher first", -1, 14000, false},
    };
    for (const cTimerCase& c : cases) {
        // A kTimeOver or kDefeated left from the case before would end the counting loop on frame
        // 0. The difficulty is written after the clear and before the room reads it.
        cGameProgress::Clear();
        gGameProgress.difficulty = 4;
        NewBoss();
        BossAppears();
        Hw::cDebugCapture log;
        Make({cR150::kStartupEvent, cR150::kBattleBegin, cR150::kBossStartDone});
        boss->riseDone = 1;
        const int setUp = FramesUntilDone([] { return IsProgressFlagSet(cR150::kColosseumSetUp) != 0; }, 400);
        ASSERT_EQ(IsProgressFlagSet(cR150::kColosseumSetUp), 1) << c.name;
        // The window still holds its full 14400 when the set-up flag is first seen, so the count
        // below can start from 0.
        EXPECT_EQ(SlowMotionManager::windowRemaining, 14400) << c.name << " after " << setUp;
        int frame = 0;
        // The cap lies 100 frames past the limit. The finisher case sets neither flag and runs to
        // the cap.
        while (frame < 14500 && !IsProgressFlagSet(cR150::kTimeOver) && !IsProgressFlagSet(cR150::kDefeated)) {
            // The count starts at 0, so a -1 in the table does not match a frame.
            if (frame == c.defeatAt)
                boss->defeated = 1;
            if (frame == c.finisherAt)
                GameFlags::SetBits(cR150::kControlWord, cR150::kFinisherBit);
            Frame();
            // The bit lasts a single frame. The timer staying stopped afterwards therefore comes
            // from the room and not from the bit still being up.
            GameFlags::ClearBits(cR150::kControlWord, cR150::kFinisherBit);
            ++frame;
        }
        // Gives the event that follows the flag time to start and be logged.
        Frames(200);
        EXPECT_EQ(log.Contains("[cR150] event 65"), c.timeOver) << c.name;
        if (c.timeOver) {
            EXPECT_NEAR(frame, 14400, 2) << c.name;
        }
        if (c.defeatAt >= 0) {
            EXPECT_EQ(IsProgressFlagSet(cR150::kDefeated), 1) << c.name;
            EXPECT_TRUE(log.Contains("[cR150] event 26")) << c.name;
            EXPECT_EQ(SlowMotionManager::primaryRunning.load(), 0) << c.name;
        }
        if (c.finisherAt >= 0) {
            EXPECT_EQ(SlowMotionManager::windowPaused, 1) << c.name;
            EXPECT_EQ(HudIsPanelVisible(), 0) << c.name;
            // From the finisher at frame 14000 this makes 500 + 200 + 1000 = 1700 frames, far more
            // than the 400 that were left.
            Frames(1000);
            EXPECT_FALSE(log.Contains("[cR150] event 65")) << c.name << ": stopped for good";
        }
        // The timer, the panel and the script pool are shared by the whole program, so they are
        // put back by hand between cases; TearDown runs once, after the last one. The room goes
        // first, before the pool is reset.
        room->Release();
        Hw::Delete(room);
        room = nullptr;
        SlowMotionManager::Init();
        HudSetPanelVisible(1);
        Pool::Reset();
        ASSERT_EQ(Pool::Init(), 1);
    }
}

TEST_F(ChapterFourRoomTest, TheBossZoneWordsSwitchTheZoneAndThePosts)
{
    Make({cR150::kStartupEvent, cR150::kBattleBegin, cR150::kBossStartDone});
    // The boss's room signal (its first Update raises it).
    boss->roomSignal = 1;
    // The signal is up but the boss is not registered, so this frame shows that the room takes the
    // word from the registered list.
    Frame();
    auto* r = static_cast<cR150*>(room);
    EXPECT_EQ(r->zoneActive, 0) << "no boss, no zone";
    BossAppears();
    Frame();
    EXPECT_EQ(r->zoneActive, 1);
    for (int i = 0; i < gm0138::kPosts; ++i)
        EXPECT_EQ(gm0138::onWords[i], 1) << i;
    // Its final phase's room message word.
    boss->roomSignal = 0;
    boss->roomMessage = em0100::kColosseumState;
    Frame();
    EXPECT_EQ(r->zoneActive, 0);
    for (int i = 0; i < gm0138::kPosts; ++i)
        EXPECT_EQ(gm0138::onWords[i], 0) << i;
}

// The posts load a few frames after the boss's first update turned the
// zone on: a post made then rises with the others.
TEST_F(ChapterFourRoomTest, APostMadeAfterTheZoneWentOnTakesItsRaiseFlag)
{
    // Without this key the room's search for post 3 finds nothing while the zone comes on.
    world.placed.erase({cR150::kGm0138, 3});
    Make({cR150::kStartupEvent, cR150::kBattleBegin, cR150::kBossStartDone});
    boss->roomSignal = 1;
    BossAppears();
    Frame();
    auto* r = static_cast<cR150*>(room);
    ASSERT_EQ(r->zoneActive, 1);
    // SetUp installs the enemy makes; the factory needs the gimmick makes too before it can build
    // a post.
    InstallGimmickClassMakes();
    cObj* made = ObjFactoryCreate(bossHeap, gm0138::kId);
    ASSERT_NE(made, nullptr);
    made->objId = gm0138::kId;
    gm0138* late = AsGm0138(made);
    ASSERT_NE(late, nullptr);
    late->flags.fetch_or(cObj::kFlagGameObj);
    // Put back under the key erased above, so the room's next search for entry 3 gives this post.
    world.placed[{cR150::kGm0138, 3}] = late;
    Frame();
    EXPECT_EQ(late->raise.load(), 1);
    EXPECT_EQ(gm0138::onWords[3], 1);
    boss->roomSignal = 0;
    boss->roomMessage = em0100::kColosseumState;
    Frame();
    EXPECT_EQ(late->raise.load(), 0) << "the zone's end lowers it";
    // Taken out before the post is destroyed, since the room is still alive until TearDown and
    // could otherwise find a dead post.
    world.placed.erase({cR150::kGm0138, 3});
    late->Destroy(true);
}

} // namespace
