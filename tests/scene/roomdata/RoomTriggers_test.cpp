/*
 * Builds small trigger and message area members in memory, hands them to the room stores and
 * drives them frame by frame. A trigger or area that applies starts a scenario task; the tests
 * step that task with ScenarioManager::Update and watch script control, flag word 2 and the task
 * count. Play of an event, a button press and the player's position are imitated by writing the
 * globals that the code polls. The stores are global, so both fixtures reset them before and after
 * each test. The last test sends one pack with five kinds of member through the room hooks and
 * takes it back.
 */
#include "RoomDataRig.h"

#include "file/cDatPack.h"
#include "fixtures/DatWriter.h"
#include "fixtures/RoomAreaWriter.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputPoll.h"
#include "obj/RoomContext.h"
#include "scene/EventTriggers.h"
#include "scene/MessageAreaManager.h"

namespace {

using namespace fixtures;
namespace ET = EventTriggers;
namespace MA = MessageAreaManager;

// The tests set and clear this bit of flag word 2 themselves. The trigger's task keeps control
// while it is set and ends in the pass after it is cleared.
constexpr std::uint32_t kEventZeroPlaying = 0x40000000;

struct Triggers : RoomDataTest {
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so the trigger store is reset
        // while the rig is still up.
        RoomDataTest::SetUp();
        ET::Reset();
        ET::SetTables(nullptr, nullptr);
    }
    void TearDown() override
    {
        ET::Reset();
        ET::SetTables(nullptr, nullptr);
        RoomDataTest::TearDown();
    }
    void Add(int room, const Bytes& eva)
    {
        std::uint8_t* file = Keep(eva);
        // The assertion leaves only this helper when it fails; the calling test carries on with
        // its next statement.
        ASSERT_EQ(ET::AddRoom(room, file, eva.size()), 1);
    }
    // The single command {0, 12, 0, 0} makes a trigger that takes script control. Tests that need
    // one without control replace it with {2, 3, 0, 0}.
    static EvaTriggerSpec Event0(std::uint16_t id, std::int16_t number)
    {
        EvaTriggerSpec t;
        t.id = id;
        t.number = number;
        t.commands = {EvaCommandSpec{0, 12, 0, 0}};
        return t;
    }
    static std::uint32_t Flags(int room, int number)
    {
        const std::uint8_t* r = ET::FindByNumber(number, room);
        // The flag word is put together from bytes 4 to 7 of the record, lowest first, so 01 02 00
        // 00 reads as 0x201 whatever the alignment. The top byte is widened to unsigned before the
        // shift, because a set high bit would not fit in an int. A number without a record gives
        // 0xDEAD.
        return r != nullptr ? std::uint32_t(r[4] | r[5] << 8 | r[6] << 16 | std::uint32_t(r[7]) << 24) : 0xDEAD;
    }
};

TEST_F(Triggers, ATriggerFiresOnceHoldsControlWhileItsEventPlaysAndNotUnderScriptControl)
{
    Add(0x200, BuildEva({Event0(1, 5)}));
    // This bit is script control. An update under it starts nothing and does not use the trigger
    // up, as the next update without it shows.
    GameFlags::SetBits(2, 0x80000000);
    ET::Update();
    EXPECT_EQ(ScenarioManager::GetTaskCount(), 0) << "script control";
    GameFlags::ClearBits(2, 0x80000000);

    ET::Update();
    EXPECT_EQ(ScenarioManager::GetTaskCount(), 1);
    // Control is already taken when the update returns, before the task has had its first pass.
    EXPECT_TRUE(ScriptControl());
    // The bit is set before the task first runs, so the task finds the event playing. Three passes
    // then leave it waiting, with the trigger already marked as fired.
    GameFlags::SetBits(2, kEventZeroPlaying);
    for (int i = 0; i < 3; ++i)
        ScenarioManager::Update();
    EXPECT_EQ(Flags(0x200, 5) & ET::kFired, ET::kFired);
    EXPECT_TRUE(ScriptControl()) << "the event plays";
    GameFlags::ClearBits(2, kEventZeroPlaying);
    ScenarioManager::Update();
    EXPECT_FALSE(ScriptControl());
    EXPECT_EQ(ScenarioManager::GetTaskCount(), 0);
    ET::Update();
    EXPECT_EQ(ScenarioManager::GetTaskCount(), 0) << "fired once";
}

TEST_F(Triggers, ConditionRowsKindsAndDisabledIdsDecide)
{
    cGameProgress::Clear();
    EvaTriggerSpec soft = Event0(6, 1);
    soft.commands = {EvaCommandSpec{2, 3, 0, 0}};
    // The twin shares id 6 and differs only in its number. Conditions and disabling go by id,
    // while FindByNumber tells the two records apart.
    EvaTriggerSpec twin = soft;
    twin.number = 2;
    EvaTriggerSpec kind5 = soft;
    kind5.kind = 5;
    kind5.id = 9;
    kind5.number = 3;
    EvaTriggerSpec object = soft;
    object.kind = 1;
    object.id = 10;
    object.number = 4;
    // No object with this id exists in the test, so the record of kind 1 has nothing to refer to.
    object.objectId = 0xc0022;
    Add(0x110, BuildEva({soft, twin, kind5, object}));
    const std::uint8_t* first = ET::FindByNumber(1, 0x110);
    ASSERT_NE(first, nullptr);

    // The row for id 6 needs flag 0x125 set and flag 0x127 clear, so just the middle case can
    // fire.
    const struct {
        bool required, excluded;
        int canFire;
    } flags[] = {{false, false, 0}, {true, false, 1}, {true, true, 0}};
    for (const auto& f : flags) {
        cGameProgress::Clear();
        if (f.required)
            SetProgressFlag(0x125);
        if (f.excluded)
            SetProgressFlag(0x127);
        EXPECT_EQ(ET::CanFire(0x110, first), f.canFire) << f.required << f.excluded;
    }
    // CanFire answers for the condition row alone. It says 1 for the kind 5 record, yet the
    // updates below do not start it.
    EXPECT_EQ(ET::CanFire(0x110, ET::FindByNumber(3, 0x110)), 1) << "id 9 has no row";

    cGameProgress::Clear();
    SetProgressFlag(0x125);
    ET::Update();
    // Trigger and twin both meet their row at this moment, but one update starts one task. Its run
    // sets 0x127, which then shuts out both records, as they share the row.
    ASSERT_EQ(ScenarioManager::GetTaskCount(), 1);
    EXPECT_FALSE(ScriptControl()) << "a soft event takes no control";
    ScenarioManager::Update();
    EXPECT_EQ(IsProgressFlagSet(0x127), 1) << "firing sets its own excluded flag";
    ET::Update();
    EXPECT_EQ(ScenarioManager::GetTaskCount(), 0) << "trigger 6 never again, its twin neither; kind 5 and a "
                                                     "missing object never fire";

    ET::SetTables(std::vector<ET::cCondition>{{-1, 0, -1, -1, -1}}.data(), nullptr);
    ET::DisableInRoom(6, 0x110);
    EXPECT_EQ(Flags(0x110, 1) & ET::kDisabled, ET::kDisabled);
    EXPECT_EQ(Flags(0x110, 2) & ET::kDisabled, ET::kDisabled) << "every record of the id";
    ET::EnableInRoom(6, 0x110);
    EXPECT_EQ(Flags(0x110, 2) & ET::kDisabled, 0u);
}

TEST_F(Triggers, BadMembersHoldNoTriggers)
{
    Bytes eva = BuildEva({Event0(1, 5)});
    Bytes many = eva;
    // The file holds one record, so a count of 65535 cannot fit. Adding the room still succeeds,
    // and the lookup finds nothing.
    SetLE(many, 4, 0xFFFF, 2);
    Add(0x200, many);
    Bytes commands = eva;
    // The value lies far past the end of the file, and adding 16 to it in 32 bits would wrap to 0.
    // A check made on such a sum would let it through, so the offset has to be compared before
    // adding.
    SetLE32(commands, 16 + 12, 0xFFFFFFF0u);
    Add(0x210, commands);
    ET::Update();
    EXPECT_EQ(ET::FindByNumber(5, 0x200), nullptr);
    // The second room's trigger fires with no commands to run.
    for (int i = 0; i < 3; ++i)
        ScenarioManager::Update();
    EXPECT_EQ(ScenarioManager::GetTaskCount(), 0);
}

struct MessageAreas : RoomDataTest {
    void SetUp() override
    {
        RoomDataTest::SetUp();
        MA::Init();
        MA::SetTables(nullptr, nullptr);
        gActionPromptManager.Update();
    }
    void TearDown() override
    {
        // Init drops the registered rooms while packs_ still owns their bytes; the member is
        // destroyed only after TearDown.
        MA::Init();
        MA::SetTables(nullptr, nullptr);
        // The pad state is a global, and a test that stops between press and release would leave
        // the button down for the next one.
        gPadCombined.pressed = 0;
        RoomDataTest::TearDown();
    }
    void Register(int room, const Bytes& msa)
    {
        // cDatPack is built from a pointer and a size, so the pack bytes are kept in the fixture
        // for as long as the room may be used.
        packs_.push_back(BuildDat({{"a", "msa", msa}}));
        cRoomContext c;
        c.roomId = room;
        c.pack = cDatPack(packs_.back().data(), static_cast<std::uint32_t>(packs_.back().size()));
        MA::RegisterRoom(c);
    }
    std::vector<Bytes> packs_;
};

TEST_F(MessageAreas, TheFirstAreaThePlayerStandsInPromptsConditionsAndCooldownDecide)
{
    MsaAreaSpec a;
    a.keyA = 1;
    a.condition = 4;
    MsaAreaSpec b = a;
    b.keyA = 2;
    b.condition = 5;
    // No tables are set yet, so the conditions 4 and 5 hold nothing back and area 0 wins by its
    // place in the file.
    Register(0x300, BuildMsa({a, b}));
    MA::Update();
    EXPECT_EQ(MA::CurrentArea(0), 0) << "overlapping: the first in file order";

    // Condition 4 asks for flag 77, which is clear, so area 0 drops out. Condition 5 has no row
    // and counts as met, which leaves area 1. The tables are static because TearDown still calls
    // into the manager after the test body has returned.
    static const MA::cCondition kList[] = {{4, 77, -1, -1, nullptr}, {0xFFFF, -1, -1, -1, nullptr}};
    static const MA::cRoomConditions kRooms[] = {{0x300, kList}, {-1, nullptr}};
    MA::SetTables(kRooms, nullptr);
    MA::Init();
    Register(0x300, BuildMsa({a, b}));
    MA::Update();
    EXPECT_EQ(MA::CurrentArea(0), 1) << "area 0's flag is clear; area 1's key has no row";

    MA::StartBusy();
    MA::Init();
    Register(0x300, BuildMsa({a, b}));
    // The cool-down is started after Init and Register, directly before the update that has to
    // hold the prompt back.
    MA::StartBusy();
    MA::Update();
    EXPECT_EQ(MA::CurrentArea(0), -1) << "the cool-down holds the prompt";
    // The player is moved away and 60 updates go by, enough for the cool-down to run out and the
    // manager to report idle.
    FakePlayer::centre = D3DXVECTOR4(50, 0, 0, 1);
    for (int i = 0; i < 60; ++i)
        MA::Update();
    EXPECT_EQ(MA::IsIdle(), 1);
}

TEST_F(MessageAreas, ShowByKeyRunsTheTaskWithOrWithoutAMessageFile)
{
    MsaAreaSpec a;
    a.keyA = 3;
    a.message = 0x00020005; // key B in the upper half: the whole word counts
    a.flags = MA::kShowFlag;
    Register(0x300, BuildMsa({a}));

    MA::ShowByKey(3, 0, 0x301);
    EXPECT_EQ(ScenarioManager::GetTaskCount(), 0) << "a room without a slot";
    MA::ShowByKey(9, 0, 0x300);
    EXPECT_EQ(ScenarioManager::GetTaskCount(), 0) << "no area of the key";

    for (int base : {MA::kNoMessages, 1000}) {
        // The plus turns the lambda into a plain function pointer; without it the conditional has
        // no common type with nullptr.
        MA::SetTables(nullptr, base == 1000 ? +[](int) { return 1000; } : nullptr);
        MA::ShowByKey(3, 0, 0x300);
        // Control and the busy state begin inside ShowByKey, before the task has run at all.
        EXPECT_TRUE(ScriptControl());
        EXPECT_EQ(MA::IsBusy(), 1);
        ScenarioManager::Update();
        ScenarioManager::Update();
        EXPECT_TRUE(GameFlags::Test(2, 0x20)) << "flag 26 while shown";
        if (base != MA::kNoMessages) {
            // The base is added to the whole 32-bit word: 1000 + 131077 = 132077. Using only the
            // lower half would give 1005.
            EXPECT_EQ(MA::Shown().message, 1000u + 0x00020005u);
            EXPECT_EQ(MA::Shown().open, 1);
        }
        EXPECT_EQ(ScenarioManager::GetTaskCount(), 1) << base << ": waits for a button";
        // The button counts as pressed for a single pass, and that pass closes the message and
        // ends the task.
        gPadCombined.pressed = Hw::kPadA;
        ScenarioManager::Update();
        gPadCombined.pressed = 0;
        EXPECT_EQ(ScenarioManager::GetTaskCount(), 0);
        EXPECT_FALSE(ScriptControl());
        EXPECT_FALSE(GameFlags::Test(2, 0x20));
        EXPECT_EQ(MA::IsBusy(), 0);
        // Busy and idle are not opposites: after closing, both read 0 until the cool-down is over.
        // The second round of the loop starts in that state, so ShowByKey is not held back as the
        // prompt is.
        EXPECT_EQ(MA::IsIdle(), 0) << "the cool-down stays";
        EXPECT_EQ(MA::Shown().open, 0);
    }
}

TEST_F(MessageAreas, BadMembersHoldNoAreas)
{
    MsaAreaSpec a;
    a.keyA = 1;
    const Bytes good = BuildMsa({a});
    const struct {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        // The number of bytes to overwrite: 2 for the count at offset 4, 4 for the offset field at
        // 16 + 8 = 24.
        int width;
    } cases[] = {{"area count", 4, 0xFFFF, 2}, {"volume offset", 16 + 8, 0xFFFFFFF0u, 4}};
    for (const auto& c : cases) {
        MA::Init();
        Bytes bad = good;
        SetLE(bad, c.at, c.value, c.width);
        Register(0x300, bad);
        MA::Update();
        EXPECT_EQ(MA::CurrentArea(0), -1) << c.what;
    }
    MA::Init();
    // Eight zero bytes are shorter than the 16 that come before the first area. Key 0 is asked for
    // because areas read out of zeroed memory would match it.
    Register(0x300, Bytes(8, 0));
    MA::Update();
    MA::ShowByKey(0, 0, 0x300);
    EXPECT_EQ(ScenarioManager::GetTaskCount(), 0) << "a short member has no areas";
}

} // namespace

#include "state/CameraSetStore.h"
#include "scene/RoomAreaData.h"
#include "scene/RouteStore.h"
#include "scene/SceneRoomHooks.h"

namespace {

TEST_F(MessageAreas, TheRoomHooksHandEachMemberToItsStoreAndTakeThemBack)
{
    // The fixture resets only the message areas, so the other four stores are emptied here to keep
    // entries of earlier tests out.
    ET::Reset();
    RoomAreaData::Reset();
    CameraSetStore::Reset();
    RouteStore::Reset();
    MsaAreaSpec area;
    area.keyA = 1;
    EvaTriggerSpec trigger;
    trigger.number = 4;
    DeaMarkerSpec marker;
    marker.id = 3;
    std::vector<CmsTable> tables(1);
    tables[0] = {CmsKeyList({{1, 2, 3}})};
    const Bytes pack = BuildDat({{"a", "dea", BuildDea({}, {marker})},
                                 {"b", "cms", BuildCms(tables)},
                                 {"c", "rtp", BuildRtp({{{0, 0, 0}, {1, 0, 0}}})},
                                 {"d", "msa", BuildMsa({area})},
                                 {"e", "eva", BuildEva({trigger})}});
    cRoomContext room;
    room.roomId = 0x140;
    room.pack = cDatPack(pack.data(), static_cast<std::uint32_t>(pack.size()));
    RoomAreaHooks::StartRoom(room);
    RoomAreaData::cPose pose;
    EXPECT_EQ(RoomAreaData::GetRoomMarker(3, 0x140, &pose), 1);
    EXPECT_TRUE(CameraSetStore::GetPathEntry(0x140, 0));
    EXPECT_EQ(RouteStore::GetRoutePointCount(0x140, 0), 2);
    EXPECT_NE(ET::FindByNumber(4, 0x140), nullptr);
    // The msa member has no direct query like the others; a task started for key 1 shows that the
    // area arrived.
    MA::ShowByKey(1, 0, 0x140);
    EXPECT_EQ(ScenarioManager::GetTaskCount(), 1);
    // The message task just started is thrown away and the pool set up again, so that no task is
    // left working on the room when it is released.
    ScenarioManager::Reset();
    ASSERT_EQ(ScenarioManager::Init(), 1);

    // The same lookups as above must now come back empty. This happens while pack is still alive,
    // as the room's data lies in that local buffer.
    RoomAreaHooks::ReleaseRoom(0x140);
    EXPECT_EQ(RoomAreaData::GetRoomMarker(3, 0x140, &pose), 0);
    EXPECT_FALSE(CameraSetStore::GetPathEntry(0x140, 0));
    EXPECT_EQ(RouteStore::GetRoutePointCount(0x140, 0), 0);
    EXPECT_EQ(ET::FindByNumber(4, 0x140), nullptr);
    EXPECT_EQ(RoomMsaTable().Find(0x140).room, MsaTable::kNone);
}

} // namespace
