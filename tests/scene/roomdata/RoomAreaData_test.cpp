/*
 * Builds small room files in memory, attaches them to the room stores and checks the answers for
 * exits, markers, camera paths and routes; the last tests cover spawn groups, the respawn point
 * and the display switch of placed objects. A firing exit takes script control and starts a
 * scenario task or the game over; frames of ScenarioManager::Update then let the task warp the
 * player and give control back. The stores, game flags and FakePlayer are static state, so it is
 * reset between cases that would otherwise affect one another.
 */
#include "RoomDataRig.h"

#include "obj/objset/ObjSetTestSupport.h"

#include "fixtures/RoomAreaWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjSet.h"
#include "obj/RoomDataTable.h"
#include "save/CheckpointRequests.h"
#include "save/ProgressSnapshot.h"
#include "save/SaveRecord.h"
#include "state/CameraSetStore.h"
#include "scene/CheckpointPoint.h"
#include "scene/RoomAreaData.h"
#include "scene/RoomObjectParams.h"
#include "scene/RoomScriptLibrary.h"
#include "scene/cRoom.h"
#include "scene/RouteStore.h"
#include "ui/HudSwitches.h"

#include <cmath>
#include <cstring>

namespace {

using namespace fixtures;
namespace RA = RoomAreaData;

constexpr int kRoom = 0x120;

struct Exits : RoomDataTest {
    void SetUp() override
    {
        RoomDataTest::SetUp();
        RA::Reset();
        RA::SetRuleTable(nullptr);
    }
    void TearDown() override
    {
        RA::Reset();
        RA::SetRuleTable(nullptr);
        RoomDataTest::TearDown();
    }
    void Attach(const Bytes& dea)
    {
        // Callers may pass temporaries, so the bytes are copied into the fixture, where the buffer
        // stays put even as more files are added. A failed ASSERT leaves just this helper, and the
        // calling test runs on.
        std::uint8_t* file = Keep(dea);
        ASSERT_EQ(RA::Attach(kRoom, file, dea.size()), 1);
    }
    // An exit at the origin (radius 5) to marker 7 at (30, 0, 0).
    static Bytes OneExit(DeaExitSpec exit)
    {
        DeaMarkerSpec m;
        m.id = 7;
        m.position = D3DXVECTOR4(30, 0, 0, 1);
        m.yaw = 1.5f;
        exit.target = 7;
        return BuildDea({exit}, {m});
    }
};

TEST_F(Exits, FireUnderTheirSenseAndNeverUnderScriptControlAFatalOneStartsTheGameOver)
{
    // Sense 0 fires inside the radius of 5 and sense 1 outside it, where x = 50 lies. Kind 1 or a
    // vitality of 0 turns a firing exit into a game over, and then no task is started.
    const struct {
        const char* what;
        std::uint8_t sense, kind;
        float x;
        int vitality;
        bool control;
        bool fires, task, gameOver;
    } cases[] = {
        {"inside", 0, 0, 0, 1000, false, true, true, false},
        {"outside, sense 0", 0, 0, 50, 1000, false, false, false, false},
        {"outside, sense 1", 1, 0, 50, 1000, false, true, true, false},
        {"inside, sense 1", 1, 0, 0, 1000, false, false, false, false},
        {"script control", 0, 0, 0, 1000, true, false, false, false},
        {"fatal", 0, 1, 0, 1000, false, true, false, true},
        {"no vitality", 0, 0, 0, 0, false, true, false, true},
    };
    for (const auto& c : cases) {
        RA::Reset();
        GameOverReset();
        // Storing the whole word also drops the control bit that a row leaves set when its exit
        // fires; with it still up, the next exit would stay silent.
        GameFlags::Store(2, c.control ? 0x80000000 : 0);
        DeaExitSpec e;
        e.sense = c.sense;
        e.kind = c.kind;
        Attach(OneExit(e));
        FakePlayer::centre = D3DXVECTOR4(c.x, 0, 0, 1);
        FakePlayer::vitality = c.vitality;
        const int tasks = ScenarioManager::GetTaskCount();
        EXPECT_EQ(RA::CheckExits(), c.fires ? 1 : 0) << c.what;
        EXPECT_EQ(ScenarioManager::GetTaskCount() - tasks, c.task ? 1 : 0) << c.what;
        EXPECT_EQ(GameOverRunning(), c.gameOver) << c.what;
        if (c.fires) {
            EXPECT_TRUE(ScriptControl()) << c.what << ": the exit holds control";
        }
        // The exit's task was never stepped, so the pool is emptied and set up anew to keep it out
        // of the next row.
        ScenarioManager::Reset();
        ASSERT_EQ(ScenarioManager::Init(), 1);
    }
}

TEST_F(Exits, TheTaskWarpsToTheTargetDamagesUnlessQuietAndGivesControlBack)
{
    for (std::uint32_t flags : {0u, RA::kExitQuiet}) {
        RA::Reset();
        FakePlayer::Reset();
        DeaExitSpec e;
        e.flags = flags;
        Attach(OneExit(e));
        D3DXVECTOR4 target;
        ASSERT_EQ(RA::GetExitTargetPosition(kRoom, 0, &target), 1);
        EXPECT_FLOAT_EQ(target.x, 30.0f) << "exit 0 leads to marker 7";
        EXPECT_EQ(RA::GetExitTargetPosition(kRoom, 1, &target), 0);
        ASSERT_EQ(RA::CheckExits(), 1);
        EXPECT_EQ(RA::CheckExits(), 0) << "control stops a second exit";
        // The empty step leaves ScenarioManager::Update as the frame's only work. If control never
        // came back, the count would reach the default limit of 600 and fail the check below.
        const int frames = FramesUntil([] {}, [] { return !ScriptControl(); });
        EXPECT_LT(frames, 5) << "no cover element: no wait";
        // FakePlayer::Reset does not clear warpedTo, so in the second pass the count of 1 is what
        // proves a new warp.
        EXPECT_EQ(FakePlayer::warps, 1);
        EXPECT_FLOAT_EQ(FakePlayer::warpedTo.x, 30.0f);
        EXPECT_EQ(FakePlayer::damage, flags == 0 ? RA::kFallDamage : 0);
        EXPECT_EQ(HudGaugeShowFrames(), flags == 0 ? RA::kFallGauge : 0);
        EXPECT_EQ(ScenarioManager::GetTaskCount(), 0);
        // The gauge is cleared by hand, or frames left over from the first pass could fail the
        // quiet one.
        HudShowGauge(0);
    }
}

TEST_F(Exits, TheTasksPlacementRequestIsGoneWhenItEnds)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(8 << 20), 1);
    ASSERT_EQ(ObjSetStart(&heap), 1);
    // All request points but one in use: the task takes the last one at
    // its target and gives it back.
    int free = 0;
    // A request that finds no point returns ObjSetRequestEnd(), so the loop counts the free points
    // by using them up.
    while (ObjSetAddRequest(D3DXVECTOR4(0, 0, 0, 1), 9, 0) != ObjSetRequestEnd())
        ++free;
    ASSERT_GT(free, 1);
    ObjSetCancelRequests(9, -1);
    for (int i = 0; i + 1 < free; ++i)
        ASSERT_NE(ObjSetAddRequest(D3DXVECTOR4(0, 0, 0, 1), 9, 0), ObjSetRequestEnd());
    Attach(OneExit(DeaExitSpec{}));
    ASSERT_EQ(RA::CheckExits(), 1);
    FramesUntil([] {}, [] { return !ScriptControl(); });
    EXPECT_EQ(FakePlayer::warps, 1);
    EXPECT_NE(ObjSetAddRequest(D3DXVECTOR4(0, 0, 0, 1), 9, 0), ObjSetRequestEnd()) << "the exit's request is cancelled";
    // One add succeeds and the next fails, so exactly one point came back.
    EXPECT_EQ(ObjSetAddRequest(D3DXVECTOR4(0, 0, 0, 1), 9, 0), ObjSetRequestEnd());
    ObjSetShutdown();
    heap.Destroy();
    HudShowGauge(0);
}

TEST_F(Exits, RulesEnableGroupsAndTheLastHoldingTargetRowWins)
{
    cGameProgress::Clear();
    SetProgressFlag(10);
    // Just flag 10 is set. An enable row names a key and the flag it needs, so key 3 waits for
    // flag 11. In a target row the second number must be set and the third clear, with -1 for no
    // condition: for key 4 the rows leading to 8 and 9 hold, the one leading to 12 does not. A row
    // of -1 ends a table.
    const RA::cEnableRow enable[] = {{3, 11, -1}, {4, 10, -1}, {-1, -1, -1}};
    const RA::cTargetRow targets[] = {{4, 10, -1, 8}, {4, -1, 11, 9}, {4, 11, -1, 12}, {-1, -1, -1, -1}};
    const RA::cRoomRules rules[] = {{kRoom, enable, targets}, {-1, nullptr, nullptr}};
    RA::SetRuleTable(rules);
    EXPECT_EQ(RA::IsExitAllowed(kRoom, 3), 0) << "its flag is clear";
    EXPECT_EQ(RA::IsExitAllowed(kRoom, 4), 1);
    EXPECT_EQ(RA::IsExitAllowed(kRoom, 5), 1) << "a key without a row";
    EXPECT_EQ(RA::IsExitAllowed(0x999, 3), 1) << "a room without rules";

    DeaExitSpec e;
    e.key = 4;
    e.target = 7;
    const Bytes dea = BuildDea({e}, {});
    // GetExitTarget takes the exit record itself, which starts right after the header, so this
    // file need not be attached.
    EXPECT_EQ(RA::GetExitTarget(kRoom, dea.data() + RA::kHeaderSize), 9) << "two rows hold: the later one";
    e.key = 6;
    const Bytes other = BuildDea({e}, {});
    EXPECT_EQ(RA::GetExitTarget(kRoom, other.data() + RA::kHeaderSize), 7);
}

TEST_F(Exits, AGroupDisabledInTheRoomsBytesDoesNotFireUntilEnabled)
{
    DeaExitSpec e;
    e.key = 2;
    Attach(OneExit(e));
    RA::DisableExitGroup(2, kRoom);
    EXPECT_EQ(RA::CheckExits(), 0);
    RA::EnableExitGroup(2, kRoom);
    EXPECT_EQ(RA::CheckExits(), 1);
}

TEST_F(Exits, MarkersGivePosesAndCheckpointsAMissingAttachObjectWritesNothing)
{
    DeaMarkerSpec free;
    free.id = 1;
    free.position = D3DXVECTOR4(4, 5, 6, 1);
    free.yaw = 0.5f;
    DeaMarkerSpec attached;
    attached.id = 2;
    attached.attachId = 0x50010;
    Attach(BuildDea({}, {free, attached}));

    RA::cPose pose;
    ASSERT_EQ(RA::GetRoomMarker(1, kRoom, &pose), 1);
    EXPECT_FLOAT_EQ(pose.position.y, 5.0f);
    EXPECT_FLOAT_EQ(pose.direction.y, 0.5f);
    EXPECT_EQ(RA::GetRoomMarker(2, kRoom, &pose), 0) << "its object is gone";
    EXPECT_EQ(RA::GetRoomMarker(3, kRoom, &pose), 0);

    // A written point is captured into the checkpoint copy.
    std::uint8_t* copied = GetCheckpointCopy() + kRecordCheckpointAt;
    // The filler makes the copy differ from the record's point; without it the two might match
    // before any capture.
    std::memset(copied, 0xA5, kBlockPointSize);
    const auto captured = [&] { return std::memcmp(copied, gGameProgress.checkpoint.point, kBlockPointSize) == 0; };
    EXPECT_EQ(RA::SetCheckpointAtMarker(2, kRoom), 0);
    EXPECT_EQ(RA::SetCheckpointAtMarker(1, 0x777), 0);
    EXPECT_FALSE(captured());
    EXPECT_EQ(RA::SetCheckpointAtMarker(1, kRoom), 1);
    EXPECT_TRUE(captured());
    const cCheckpointPoint p = cCheckpointPoint::Load();
    EXPECT_FLOAT_EQ(p.position.x, 4.0f);
    EXPECT_EQ(p.attachId, 0);
}

TEST_F(Exits, ScriptsWarpThePlayerToTheCurrentRoomsMarkersAndThroughOpenGatesOnly)
{
    DeaMarkerSpec m;
    m.id = 4;
    m.position = D3DXVECTOR4(-8, 2, 16, 1);
    m.yaw = 0.25f;
    Attach(BuildDea({}, {m}));
    // The current room needs both the checkpoint's areaRoom and the flag bit; the check after the
    // loop clears just the bit, and the warp fails.
    gGameProgress.checkpoint.areaRoom = kRoom;
    GameFlags::SetBits(2, 0x1000); // in the room
    const struct {
        const char* what;
        int marker;
        int present;
        int moved;
    } cases[] = {
        {"its marker", 4, 1, 1},
        {"no such marker", 5, 1, 0},
        {"no player", 4, 0, 0},
    };
    for (const auto& c : cases) {
        FakePlayer::Reset();
        FakePlayer::present = c.present;
        EXPECT_EQ(WarpPlayerToRoomMarker(c.marker, 1), c.moved) << c.what;
        EXPECT_EQ(FakePlayer::warps, c.moved) << c.what;
        if (c.moved) {
            EXPECT_FLOAT_EQ(FakePlayer::warpedTo.z, 16.0f) << c.what;
        }
    }
    GameFlags::ClearBits(2, 0x1000);
    FakePlayer::Reset();
    EXPECT_EQ(WarpPlayerToRoomMarker(4, 1), 0) << "outside a room there is no current marker";

    struct Room : cRoom {
        void Start() override {}
        void Update() override {}
        void Release() override {}
    } room;
    room.roomId = kRoom;
    // The query calls any gate open, so the two zeros come from gate 90 not being there.
    RoomGate::SetOpenQuery([](cObj*) { return 1; });
    EXPECT_EQ(room.PlacePlayerAtGate(90, D3DXVECTOR4(1, 2, 3, 1), 0.5f), 0) << "no gate placed";
    EXPECT_EQ(room.WarpPlayerViaGate(90, 1), 0);
    RoomGate::SetOpenQuery(nullptr);
    EXPECT_EQ(RoomGate::IsOpen(nullptr), 0);
    EXPECT_EQ(FakePlayer::warps, 0);
}

TEST_F(Exits, BadMembersGiveNoExitsAndNoMarkers)
{
    DeaExitSpec e;
    Bytes dea = OneExit(e);
    // The counts and the marker offset sit in the 32-byte header, and 32 + 8 = 40 is a field of
    // the first exit record behind it. Each row spoils one value in a fresh copy; Attach still
    // takes the file, so the damage has to be caught without its help.
    const struct {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        int width;
    } cases[] = {
        {"exit count", 8, 0xFFFF, 2},
        {"marker count", 10, 0xFFFF, 2},
        {"marker offset", 12, 0xFFFFFFF0u, 4},
        {"volume offset", 32 + 8, 0xFFFFFFFFu, 4},
    };
    for (const auto& c : cases) {
        RA::Reset();
        Bytes bad = dea;
        SetLE(bad, c.at, c.value, c.width);
        Attach(bad);
        RA::cPose pose;
        EXPECT_EQ(RA::CheckExits(), 0) << c.what;
        if (c.at != 32 + 8) {
            EXPECT_EQ(RA::GetRoomMarker(7, kRoom, &pose), 0) << c.what;
        }
    }
    RA::Reset();
    const Bytes shortFile(20, 0);
    Attach(shortFile);
    EXPECT_EQ(RA::CheckExits(), 0);
}

TEST(CameraSets, CodesPathsAndPointsStayInsideTheFile)
{
    CameraSetStore::Reset();
    const Bytes keys = CmsKeyList({{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
    std::vector<CmsTable> tables(17);
    tables[0] = {keys};
    tables[1] = {Bytes{'o', 'p', 0, 0}};
    tables[16 + 0] = {Bytes{'m', 'o', 't', 0}, Bytes{'c', 'a', 'm', 0}};
    const Bytes cms = BuildCms(tables);
    ASSERT_EQ(CameraSetStore::Attach(0x123, cms.data(), cms.size()), 1);
    Bytes wrong = cms;
    wrong[4] = 2;
    EXPECT_EQ(CameraSetStore::Attach(0x124, wrong.data(), wrong.size()), 0) << "version 2";

    // The upper part of a code is the room and the low part picks from table 16: 0x1230001 is room
    // 0x123, entry 1, the 'c' of "cam". Entry 2 is one past the two in the table, and room 0x124
    // was refused above, so both give no data.
    const struct {
        std::uint32_t code;
        char first;
    } codes[] = {{0x1230000, 'm'}, {0x1230001, 'c'}, {0x123000A, 0}, {0x1230A00, 0}, {0x1230002, 0}, {0x1240000, 0}};
    for (const auto& c : codes) {
        const CameraSetStore::cEntry e = CameraSetStore::GetCameraPathByCode(c.code);
        EXPECT_EQ(e.data != nullptr ? char(e.data[0]) : 0, c.first) << std::hex << c.code;
    }
    const CameraSetStore::cEntry path = CameraSetStore::GetPathEntry(0x123, 0);
    EXPECT_EQ(CameraSetStore::GetPathPointCount(path), 2);
    EXPECT_EQ(CameraSetStore::GetPathPointCount({}), 1);
    float p[8];
    // Indexes are clamped to the path: -3 reads key 0 and 9 reads key 1, the last of two.
    for (const auto& [i, x] : std::vector<std::pair<int, float>>{{-3, 1}, {0, 1}, {1, 7}, {9, 7}}) {
        ASSERT_TRUE(CameraSetStore::GetPathPoint(path, i, p));
        EXPECT_FLOAT_EQ(p[0], x) << i;
    }
    std::size_t size = 0;
    EXPECT_EQ(CameraSetStore::KeyList(0x123, 0, &size), path.data);
    EXPECT_TRUE(CameraSetStore::GetIntroEntry(0x123, 0));

    Bytes cut = cms;
    cut.resize(40);
    CameraSetStore::Reset();
    ASSERT_EQ(CameraSetStore::Attach(0x125, cut.data(), cut.size()), 1);
    EXPECT_FALSE(CameraSetStore::GetPathEntry(0x125, 0)) << "its offset list lies past the end";
    // The store was given raw pointers into local buffers, so it is emptied before they go.
    CameraSetStore::Reset();
}

TEST(Routes, NearestPointsOfSegmentsAndAOnePointRouteTestsNothing)
{
    RouteStore::Reset();
    const Bytes rtp = BuildRtp({{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, {{5, 0, 5}}, {}});
    ASSERT_EQ(RouteStore::Attach(0x210, rtp.data(), rtp.size()), 1);
    EXPECT_EQ(RouteStore::Attach(0x211, rtp.data(), rtp.size()), 0) << "one room at a time";
    EXPECT_EQ(RouteStore::GetRoutePointCount(0x210, 0), 3);
    EXPECT_EQ(RouteStore::GetRoutePoints(0x210, 2), nullptr) << "an empty route";

    D3DXVECTOR3 out(-1, -1, -1);
    // The nearest point is (5, 0, 0) on the first segment. The next query, from (13, 0, 4), is 5
    // from the first segment but 3 from (10, 0, 4) on the second.
    EXPECT_FLOAT_EQ(RouteStore::FindNearestOnRoute(&out, D3DXVECTOR3(5, 0, 3), 0x210, 0), 3.0f);
    EXPECT_FLOAT_EQ(out.x, 5.0f);
    EXPECT_FLOAT_EQ(RouteStore::FindNearestOnRoute(&out, D3DXVECTOR3(13, 0, 4), 0x210, 0), 3.0f);
    EXPECT_FLOAT_EQ(out.z, 4.0f);
    out = D3DXVECTOR3(-1, -1, -1);
    // The one point (5, 0, 5) is about 7.07 away, yet a route without a segment gives 10000 and
    // writes no point.
    EXPECT_FLOAT_EQ(RouteStore::FindNearestOnRoute(&out, D3DXVECTOR3(0, 0, 0), 0x210, 1), 10000.0f);
    EXPECT_FLOAT_EQ(out.x, -1.0f) << "left alone";

    Bytes bad = rtp;
    SetLE32(bad, 8, 0x40000000);
    // One room at a time may be attached, so without this reset the next attach would fail for
    // that reason and not for the spoiled value.
    RouteStore::Reset();
    EXPECT_EQ(RouteStore::Attach(0x210, bad.data(), bad.size()), 0);
    bad = rtp;
    // The value at byte 16 is where route 0 starts, and the word there is its point count. Attach
    // still accepts the file, and the route answers with 0 points.
    SetLE32(bad, GetLE32(bad, 16), 0x7FFFFFFF);
    ASSERT_EQ(RouteStore::Attach(0x210, bad.data(), bad.size()), 1);
    EXPECT_EQ(RouteStore::GetRoutePointCount(0x210, 0), 0) << "its points run past the end";
    RouteStore::Reset();
}

} // namespace

#include "scene/RouteSpawnGroup.h"

namespace {

TEST(RouteSpawnGroups, ReadyOnlyOutsideBattlesWithTheirTimersWaitingBetween60And360)
{
    // The definitions are handed over by pointer, so they are static. The triple starting with -1
    // ends the list, which leaves two triples and so two timer slots.
    static const std::int32_t kNoIds[] = {-1};
    static const RouteSpawnGroup::cTriple kTriples[] = {{{1, 0, 2}}, {{3, 0, 0}}, {{-1, 0, 0}}};
    static const RouteSpawnGroup::cDefinition kDefs[RouteSpawnGroup::kDefinitions] = {
        {0x110, kNoIds, kTriples}, {}, {}, {}, {}, {}, {}, {}};
    RouteSpawnGroup::SetDefinitions(kDefs);
    GameFlags::Store(2, 0);
    GameFlags::Store(10, 0);
    {
        RouteSpawnGroup g;
        g.Init(0);
        EXPECT_EQ(g.Room(), 0x110);
        EXPECT_TRUE(g.TestFlag(RouteSpawnGroup::kSetUp));
        g.Update();
        EXPECT_FALSE(g.TestFlag(RouteSpawnGroup::kReady)) << "not yet allowed";
        g.SetMayBeReady(1);
        g.Update();
        ASSERT_TRUE(g.TestFlag(RouteSpawnGroup::kReady));
        // The test holds the starting time to a range, not to one value; from there it falls by 1
        // per Update.
        for (int slot : {0, 1}) {
            EXPECT_GE(g.Timer(slot), 60) << slot;
            EXPECT_LE(g.Timer(slot), 360) << slot;
        }
        EXPECT_EQ(g.Timer(2), 0) << "two triples, two slots";
        const int t = g.Timer(0);
        g.Update();
        EXPECT_EQ(g.Timer(0), t - 1);
        // The top bit of word 10 stands for a running battle: the next Update takes readiness away
        // and sets the timer to 0.
        GameFlags::Store(10, 0x80000000);
        g.Update();
        EXPECT_FALSE(g.TestFlag(RouteSpawnGroup::kReady)) << "a battle runs";
        EXPECT_EQ(g.Timer(0), 0);
        GameFlags::Store(10, 0);
        g.Suspend(1);
        EXPECT_TRUE(g.TestFlag(RouteSpawnGroup::kSuspended));
        g.Suspend(0);
        EXPECT_FALSE(g.TestFlag(RouteSpawnGroup::kSuspended));
        EXPECT_EQ(g.SpawnedCount(), 0);
    }
    RouteSpawnGroup::SetDefinitions(nullptr);
}

} // namespace

namespace {

// A checkpoint on a placement's object follows the object; without the
// object it is the stored point.
TEST(RespawnPoint, AnAttachedPointFollowsItsObjectsBoneWhileTheObjectLives)
{
    objsettest::cObjSetWorld world;
    ASSERT_TRUE(world.ready);
    constexpr std::uint32_t kCarrier = objsettest::kProbe(1);
    world.LoadRoom(0x120, {objsettest::At(kCarrier, 4, 100, 0, 0, 50)});
    ObjSetBeginEntry();
    ObjSetEndEntry();
    world.MovePlayer(100, 0, 0);
    ASSERT_GT(world.RunUntilLive(kCarrier, 4), 0);
    cObj* carrier = ObjSetFindObj(kCarrier, 4, kObjSetCurrentRoom);
    ASSERT_NE(carrier, nullptr);
    D3DXMATRIX turned;
    // The carrier is turned by 1 radian at (100, 20, 0). The local offset (0, 3, 0) lies along the
    // turning axis, so the attached point comes out at (100, 23, 0).
    D3DXMatrixRotationY(&turned, 1.0f);
    turned._41 = 100.0f;
    turned._42 = 20.0f;
    carrier->Root().world = turned;

    const D3DXVECTOR4 stored(7, 8, 9, 1), storedAngles(0, 0.25f, 0, 1);
    // Entry 5 has no object and id 0 no attachment, so both rows fall back to the stored point and
    // yaw 0.25. In the attached row the matrix carries the turn while direction.y stays 0.
    const struct {
        std::uint32_t id;
        int entry;
        D3DXVECTOR4 position;
        float yaw;
        float directionY;
    } cases[] = {
        {kCarrier, 4, D3DXVECTOR4(100, 23, 0, 1), 1.0f, 0.0f},
        {kCarrier, 5, stored, 0.25f, 0.25f},
        {0, 4, stored, 0.25f, 0.25f},
    };
    for (const auto& c : cases) {
        D3DXMATRIX storedMatrix;
        D3DXMatrixRotationY(&storedMatrix, 0.25f);
        cCheckpointPoint p = cCheckpointPoint::Make(&stored, &storedAngles, &storedMatrix);
        p.attachId = static_cast<std::int32_t>(c.id);
        p.attachEntry = c.entry;
        // With bone -1 the point follows Root().world, the matrix set above.
        p.attachBone = -1;
        D3DXMatrixTranslation(&p.local, 0, 3, 0);
        p.Store();
        D3DXVECTOR4 position, direction;
        D3DXMATRIX matrix;
        cGameProgress::GetRespawnPoint(&position, &direction, &matrix);
        EXPECT_NEAR(position.x, c.position.x, 1e-4f) << std::hex << c.id << " " << c.entry;
        EXPECT_NEAR(position.y, c.position.y, 1e-4f) << std::hex << c.id << " " << c.entry;
        EXPECT_NEAR(position.z, c.position.z, 1e-4f) << std::hex << c.id << " " << c.entry;
        EXPECT_NEAR(direction.y, c.directionY, 1e-5f);
        // In a D3DX rotation about Y, _31 is the sine and _33 the cosine of the angle.
        EXPECT_NEAR(matrix._31, std::sin(c.yaw), 1e-4f) << "the matrix turns by the yaw";
        EXPECT_NEAR(matrix._33, std::cos(c.yaw), 1e-4f);
    }
}

} // namespace

namespace {

TEST(RoomObjectDisplay, TheParameterSwitchesTheObjectsOfItsEntryNumberInItsRoom)
{
    objsettest::cObjSetWorld world;
    ASSERT_TRUE(world.ready);
    using objsettest::At;
    using objsettest::kProbe;
    world.LoadRoom(0x120, {At(kProbe(1), 60, 0, 0, 0, 50), At(kProbe(2), 61, 0, 0, 0, 50)});
    ObjSetBeginEntry();
    ObjSetEndEntry();
    world.MovePlayer(0, 0, 0);
    ASSERT_GT(world.RunUntilLive(kProbe(1), 60), 0);
    ASSERT_GT(world.RunUntilLive(kProbe(2), 61), 0);
    cObj* a = ObjSetFindObj(kProbe(1), 60, 0x120);
    cObj* b = ObjSetFindObj(kProbe(2), 61, 0x120);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->Activate();
    b->Activate();
    // The rows build on one another: object a goes off in the first and stays off until the fourth
    // turns it on, and the last switches b off. A row whose room or key does not match leaves both
    // as they were.
    const struct {
        std::int32_t value;
        int key;
        int room;
        int aActive, bActive;
    } steps[] = {
        {0, 60, 0x120, 0, 1},
        {0, 61, 0x121, 0, 1},           // another room's entries
        {0, -1, 0x120, 0, 1},           // all keys: stored, switches nothing
        {1, 60, 0x7F00, 1, 1},          // any room
        {0, 61, 0x120, 1, 0},
    };
    for (const auto& s : steps) {
        SetRoomObjectDisplayParam(s.value, s.key, s.room);
        EXPECT_EQ(a->IsActive(), s.aActive) << s.key << " " << std::hex << s.room;
        EXPECT_EQ(b->IsActive(), s.bActive) << s.key << " " << std::hex << s.room;
    }
}

} // namespace
