// Whole scenes over the demo game folder's room packs, with the game's own
// room hooks: the rooms of the area enter with the scene, follow the point
// the rooms follow from sub-room to sub-room, stall the frame in a region
// of a room not loaded yet; and the phase fast-forward of an entry.

#include "SceneTestSupport.h"

#include "demodata/DemoRooms.h"
#include "fixtures/RoomPackWriter.h"
#include "scene/EnvMapSet.h"
#include "scene/RoomLoadSlot.h"
#include "camera/RoomCameraPathTable.h"
#include "scene/RoomPhases.h"
#include "scene/ScenePlayerHooks.h"
#include "scene/RoomTables.h"
#include "scene/SceneClock.h"
#include "scene/SceneFlagStore.h"
#include "scene/StageRoomState.h"
#include "scene/SceneUi.h"
#include "ui/element/UiFlow.h"

#include <string>
#include <vector>

namespace {

using namespace SceneManager;

constexpr unsigned kStalledBit = 2;

struct RoomStreaming : SceneTest {
    void SetUp() override
    {
        SceneTest::SetUp();
        for (int room : demodata::DemoRooms())
            rooms.AddFile(room, demodata::DemoRoomPack(room));
    }
    void TearDown() override
    {
        RoomPhases::SetTable(nullptr);
        RoomTables::Set(nullptr);
        SceneTest::TearDown();
    }
    void StartGame(int room, int phase)
    {
        SetEntryRoom(room, phase);
        ASSERT_NE(tasks.CreateTask(GameTaskMain, nullptr, 0, -1), 0u);
        Frame(); // the scene's first frame: the state of an earlier one goes
        ASSERT_LT(FramesUntil([] { return GetState() == kStatePlay; }), 400);
    }
    void WalkTo(float x) { StageRoomState::SetFollowPoint(D3DXVECTOR3(x, 0, 0)); }
    static bool Loaded(int room) { return StageFlow::GetRoomPack(room) != nullptr; }
    static bool HasCaptureFile(int room)
    {
        bool found = false;
        for (int s = 0; s < EnvMapSet::kSlots; ++s)
            found = found || EnvMapSet::SlotKey(s) == room;
        return found;
    }
};

TEST_F(RoomStreaming, TheRoomsFollowTheWalkAndWhatTheyBroughtGoesWithThem)
{
    WalkTo(0);
    StartGame(demodata::kDemoArea, -1);
    for (int room : {0x100, 0x101, 0x102, 0x103})
        EXPECT_TRUE(Loaded(room)) << std::hex << room;
    EXPECT_EQ(gGameProgress.checkpoint.nextRoom, 0x101) << "the area room starts in its first neighbour";
    EXPECT_EQ(GetRoomId(), 0x100);
    int count = 0;
    EXPECT_NE(SceneFlagStore::RoomAreas(0x101, &count), nullptr);
    EXPECT_NE(RoomCameraPathTable::Find(0x101, 0), nullptr);
    // Without a graphics device the banks are refused, the container taken.
    EXPECT_TRUE(HasCaptureFile(0x101));

    // Into 0x102, which has no link row: the others are released, and
    // dropped with what they brought.
    const float mid102 = (demodata::kBoundary101To102 + 60) / 2;
    WalkTo(mid102);
    Frame();
    EXPECT_EQ(gGameProgress.checkpoint.nextRoom, 0x102);
    const int frames = FramesUntil([] { return !Loaded(0x101); }, 60);
    EXPECT_GE(frames, RoomLoadSlot::kReleaseWaitFrames);
    EXPECT_LT(frames, 60);
    for (int room : {0x100, 0x101, 0x103})
        EXPECT_FALSE(Loaded(room)) << std::hex << room;
    EXPECT_TRUE(Loaded(0x102));
    EXPECT_EQ(SceneFlagStore::RoomAreas(0x101, &count), nullptr);
    EXPECT_EQ(RoomCameraPathTable::Find(0x101, 0), nullptr);
    // The draw preparation unbinds the released capture files.
    EnvMapSet::ProcessReleases();
    EXPECT_FALSE(HasCaptureFile(0x101));
    EXPECT_EQ(SceneFlagStore::Test(demodata::kSceneFlag, SceneFlagStore::kInside, 0x102), SceneFlagStore::kInside)
        << "the point stands in 0x102's scene flag area";

    // And back: the area comes again.
    WalkTo(0);
    EXPECT_LT(FramesUntil([] { return Loaded(0x100) && Loaded(0x101) && Loaded(0x103); }, 60), 60);
    EXPECT_EQ(gGameProgress.checkpoint.nextRoom, 0x101);
}

// Area 0x100's door to the battle room is a trigger area of its common
// room's scene flags: inside at the door, not at the start, and the state
// follows the point walked into it.
TEST_F(RoomStreaming, TheAreasDoorIsATriggerAreaOfItsRoomPack)
{
    WalkTo(0);
    StartGame(demodata::kDemoArea, -1);
    struct cCase {
        D3DXVECTOR3 at;
        int inside;
    };
    const float z = demodata::kGameExitZ, r = demodata::kGameExitRadius;
    const cCase cases[] = {{{0, 0, 0}, 0},         {{0, 0, z}, 1},         {{r - 0.1f, 0, z}, 1},
                           {{r + 0.1f, 0, z}, 0},  {{0, 0, z - r - 0.1f}, 0}, {{0, 0, z + r - 0.1f}, 1}};
    for (const cCase& c : cases)
        EXPECT_EQ(SceneFlagStore::TestAt(c.at, demodata::kGameDoorFlag, demodata::kDemoArea), c.inside)
            << c.at.x << " " << c.at.z;
    EXPECT_EQ(SceneFlagStore::Test(demodata::kGameDoorFlag, SceneFlagStore::kInside, -1), 0);
    StageRoomState::SetFollowPoint(D3DXVECTOR3(0, 0, z));
    Frame();
    EXPECT_EQ(SceneFlagStore::Test(demodata::kGameDoorFlag, SceneFlagStore::kInside, -1), SceneFlagStore::kInside)
        << "the point walked into the door";
}

TEST_F(RoomStreaming, AStallRegionOfARoomNotLoadedHoldsTheFrame)
{
    // 0x102 with a stall region of 0x103 beyond its own region.
    fixtures::RoomPackSpec spec;
    spec.room = 0x102;
    spec.others = {fixtures::RoomMember(
        0x102, "rma",
        fixtures::BuildRma({{0x102, 0, fixtures::TriggerCylinder(D3DXVECTOR3(30, 0, 0), 20, -10, 10)},
                            {0x103, fixtures::kRmaStall, fixtures::TriggerCylinder(D3DXVECTOR3(70, 0, 0), 10, -10, 10)}}))};
    rooms.AddFile(0x102, fixtures::BuildRoomPack(spec));
    WalkTo(0);
    StartGame(demodata::kDemoArea, -1);
    WalkTo(30);
    ASSERT_LT(FramesUntil([] { return !Loaded(0x103); }, 60), 60);
    const int before = SceneClock::Get().updateFrames;
    WalkTo(70);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(StageRoomState::IsStalled(), 1);
    EXPECT_NE(UiFlow::GetBits() & kStalledBit, 0u);
    EXPECT_EQ(SceneClock::Get().updateFrames, before) << "no scene frame runs while stalled";
    EXPECT_EQ(gGameProgress.checkpoint.nextRoom, 0x102);
    WalkTo(30);
    Frame();
    Frame();
    EXPECT_EQ(StageRoomState::IsStalled(), 0);
    EXPECT_EQ(UiFlow::GetBits() & kStalledBit, 0u);
    EXPECT_GT(SceneClock::Get().updateFrames, before);
}

// A phase function of area 0x110: groups 0, 1 and 2 of two flags each.
int gEntryHooks = 0;
void Phases110()
{
    for (int group = 0; group < 3; ++group) {
        SetPhaseGroup(group);
        SceneFlagRegisterName(0x40 + 2 * group, "a");
        SceneFlagRegisterName(0x41 + 2 * group, "b");
    }
}
void EntryHook110()
{
    ++gEntryHooks;
}
const cEntryPlacementRow kPlacements110[] = {
    {2, 0x110, 0x111, {1, 2, 3}, {0, 0, 0}, 0},
    {3, 0x110, 0x111, {1, 2, 3}, {0, 0, 0}, 5},
    {-1, 0, 0, {0, 0, 0}, {0, 0, 0}, 0},
};
const cRoomPhaseRow kPhaseRows[] = {
    {0x110, Phases110, kPlacements110, EntryHook110},
    {-1, nullptr, nullptr, nullptr},
};
// 0x111 belongs to area 0x110.
const cRoomLinkRow kLinks110[] = {{-1, 0x110, 0x110, 0x111, -1}, {-1, 0x111, 0x110, -1, -1}, {-1, -1, -1, -1, -1}};
const cRoomRemapRow kNoRemaps[] = {{-1, -1, -1}};
const cRoomStartRow kNoStarts[] = {{-1, -1}};
const cRoomTables kTables110 = {kLinks110, kNoRemaps, kNoStarts};

TEST_F(RoomStreaming, EnteringAtAPhaseSetsTheFlagsOfTheGroupsBeforeItAndStartsAtItsPlacement)
{
    RoomPhases::SetTable(kPhaseRows);
    RoomTables::Set(&kTables110);
    gEntryHooks = 0;
    StartGame(0x110, 2);
    for (int flag = 0x40; flag < 0x46; ++flag)
        EXPECT_EQ(IsProgressFlagSet(flag), flag < 0x44 ? 1 : 0) << std::hex << flag;
    EXPECT_EQ(gGameProgress.checkpoint.roomPhase, 2);
    EXPECT_EQ(GetTargetPhase(), 2);
    EXPECT_EQ(GetTargetChapter(), 2);
    EXPECT_EQ(gEntryHooks, 1);
    EXPECT_EQ(gGameProgress.checkpoint.nextRoom, 0x111) << "the placement's start room";
    EXPECT_EQ(GetRoomId(), 0x110);
    D3DXVECTOR4 position, rotation;
    ASSERT_EQ(GetEntryPlacement(&position, &rotation), 1);
    EXPECT_EQ(position, D3DXVECTOR4(1, 2, 3, 1));
    bool asked = false;
    for (const std::string& name : rooms.requested)
        asked = asked || name == "st1\\r111.dat";
    EXPECT_TRUE(asked) << "the stage flow loads the placement's room";
}

// A start row naming a position jump starts at that spot of the room; a
// spot the room lacks leaves the row's own position.
bool gJumpSpotThere = true;

TEST_F(RoomStreaming, AStartRowWithAPositionJumpStartsAtItsSpot)
{
    RoomPhases::SetTable(kPhaseRows);
    RoomTables::Set(&kTables110);
    cScenePlayerHooks hooks;
    hooks.jumpSpot = [](int entry, D3DXVECTOR4* position, D3DXVECTOR4* angles) {
        if (entry != 5 || !gJumpSpotThere)
            return 0;
        *position = D3DXVECTOR4(7, 8, 9, 1);
        *angles = D3DXVECTOR4(0, 1.5f, 0, 1);
        return 1;
    };
    SetScenePlayerHooks(hooks);
    StartGame(0x110, 3);
    for (bool there : {true, false}) {
        gJumpSpotThere = there;
        D3DXVECTOR4 position, rotation;
        ASSERT_EQ(GetEntryPlacement(&position, &rotation), 1) << there;
        EXPECT_EQ(position, there ? D3DXVECTOR4(7, 8, 9, 1) : D3DXVECTOR4(1, 2, 3, 1)) << there;
        EXPECT_FLOAT_EQ(rotation.y, there ? 1.5f : 0.0f) << there;
    }
    gJumpSpotThere = true;
    SetScenePlayerHooks(cScenePlayerHooks{});
}

TEST(RoomPhaseCounter, AReachedPhaseMovesTheCounterOnOnlyWhenItStandsThere)
{
    gGameProgress.checkpoint.roomPhase = 3;
    const struct {
        int reached, after;
    } steps[] = {{2, 3}, {4, 3}, {3, 4}, {3, 4}, {4, 5}};
    for (const auto& s : steps) {
        AdvancePhase(s.reached);
        EXPECT_EQ(gGameProgress.checkpoint.roomPhase, s.after) << s.reached;
    }
    gGameProgress.checkpoint.roomPhase = 0;
}

} // namespace
