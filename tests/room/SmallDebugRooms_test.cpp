// The small development rooms: the factory's classes, the empty scripts,
// room 0x001's debug effect bank, the battle camera tuning menu, the title
// layout test, the preset counter, the prop test and what the set-up rooms
// make and leave behind.

#include "scene/roomdata/RoomDataRig.h"

#include "ArenaPlayerFixture.h"
#include "camera/BattleCameraWords.h"
#include "debug/DebugPrint.h"
#include "esp/EspBankTable.h"
#include "fixtures/SampleEf2.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/os/DevSettings.h"
#include "room/RoomFactoryTable.h"
#include "room/SmallDebugRooms.h"
#include "scene/AreaPreset.h"
#include "ui/cHudTitleTest.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

namespace Pool = ScenarioManager;

// Fixture for the room tests. The player and the world are members, so they are constructed before
// SetUp and outlive TearDown. That lets gPlayer point at the member for the whole test, and
// TearDown sets it back to null before the object goes. Pad and settings are reset on both sides
// because they are shared state: a press left by one test would otherwise reach the next test's
// first Update.
struct SmallDebugRooms : RoomDataTest {
    void SetUp() override
    {
        RoomDataTest::SetUp();
        InstallRoomFactory();
        gPlayer = &player;
        SetPad(0);
        DevSettings::Clear();
        BattleCameraWords().Reset();
    }
    void TearDown() override
    {
        SetPad(0);
        DevSettings::Clear();
        gPlayer = nullptr;
        Pool::SetRoomFactory(nullptr);
        RoomDataTest::TearDown();
    }
    // Creates the script through the factory that SetUp installed. The caller owns the result: it
    // calls Start, Update and Release itself and ends with Hw::Delete. The check is an EXPECT
    // because gtest's ASSERT macros return without a value, which a function returning a pointer
    // cannot do.
    cRoom* Make(int id)
    {
        cRoom* room = Pool::CreateRoomScript(id);
        EXPECT_NE(room, nullptr) << std::hex << id;
        return room;
    }
    // Replaces the settings text and parses it at once. It must run before the room's Start, which
    // is where a room acts on a setting. The values then hold for later rooms in the same test,
    // until TearDown clears them.
    static void Settings(const std::string& text)
    {
        DevSettings::SetText(text.data(), text.size());
        DevSettings::Parse();
    }
    cArenaTestPlayer player;
    cArenaWorld world;
};

TEST_F(SmallDebugRooms, TheFactoryGivesEachRoomItsClass)
{
    // Rooms may share a class: 0x006, 0x00c, 0x027 and 0x035 all give cR006. A script of that
    // class therefore has to tell its rooms apart by id, as the preset test further down shows for
    // 0x00c and 0x006.
    const std::map<int, std::string> want = {
        {0x001, "cR001"}, {0x002, "cR002"}, {0x004, "cR004"}, {0x005, "cR005"}, {0x006, "cR006"},
        {0x007, "cR007"}, {0x008, "cR008"}, {0x009, "cR009"}, {0x00b, "cR00b"}, {0x00c, "cR006"},
        {0x00d, "cR00d"}, {0x00e, "cR00e"}, {0x00f, "cR00f"}, {0x020, "cR020"}, {0x021, "cR021"},
        {0x026, "cR026"}, {0x027, "cR006"}, {0x030, "cR030"}, {0x035, "cR006"}, {0x052, "cR052"},
        {0x057, "cR057"}, {0x070, "cR070"}, {0x080, "cR080"}, {0x092, "cR092"}, {0x0a0, "cR0a0"}};
    for (const auto& [id, name] : want) {
        cRoom* room = Make(id);
        EXPECT_EQ(room->ClassName(), name) << std::hex << id;
        Hw::Delete(room);
    }
}

TEST_F(SmallDebugRooms, TheEmptyRoomsChangeNothing)
{
    // Both words get a non-zero pattern, so a script that clears bits shows up as well as one that
    // sets them. With zeros here a stray clear would pass unnoticed.
    GameFlags::Store(14, 0x12345678);
    GameFlags::Store(6, 0x50000000);
    // The arguments are the held, newly pressed and repeating buttons, in that order. With all
    // bits on in all three, a script that reacts to any button has its chance to act in the single
    // Update below.
    SetPad(0xffffffff, 0xffffffff, 0xffffffff);
    for (int id : {0x004, 0x008, 0x009, 0x00b, 0x00d, 0x00e, 0x00f, 0x021, 0x057, 0x092}) {
        cRoom* room = Make(id);
        room->BeginLoad();
        EXPECT_EQ(room->IsReady(), 1);
        room->Start();
        room->Update();
        room->Release();
        Hw::Delete(room);
    }
    EXPECT_TRUE(world.made.empty());
    EXPECT_TRUE(player.warps.empty());
    EXPECT_EQ(GameFlags::Get(14), 0x12345678u);
    EXPECT_EQ(GameFlags::Get(6), 0x50000000u);
}

TEST_F(SmallDebugRooms, TheReleasesLeaveWords14And6AsTheRoomsSay)
{
    // Word 6 starts as 0x50000001 in every case. Only room 0x080 changes it: 0x50000000 goes and
    // the low bit stays, which leaves 0x00000001. Rooms 0x001 and 0x080 raise 0x20000000 in word
    // 14 at Start and have it down again after Release; the other two leave word 14 at 0
    // throughout.
    const struct {
        int room;
        std::uint32_t word14AtStart;
        std::uint32_t word14After;
        std::uint32_t word6After;
    } cases[] = {
        {0x001, 0x20000000, 0, 0x50000001},
        {0x080, 0x20000000, 0, 0x00000001},
        {0x070, 0, 0, 0x50000001},
        {0x0a0, 0, 0, 0x50000001},
    };
    for (const auto& c : cases) {
        GameFlags::Store(14, 0);
        GameFlags::Store(6, 0x50000001);
        cRoom* room = Make(c.room);
        room->Start();
        EXPECT_EQ(GameFlags::Get(14), c.word14AtStart) << std::hex << c.room;
        room->Release();
        EXPECT_EQ(GameFlags::Get(14), c.word14After) << std::hex << c.room;
        EXPECT_EQ(GameFlags::Get(6), c.word6After) << std::hex << c.room;
        Hw::Delete(room);
    }
}

// ---- room 0x001

struct Room001 : SmallDebugRooms {
    // The order matters: the heaps come first, then the texture table that is started on one of
    // them, then the effect manager, and last the room class is told which heap to use. The file
    // name carries the process id, so test processes running side by side do not write over each
    // other's bank.
    void SetUp() override
    {
        SmallDebugRooms::SetUp();
        ASSERT_EQ(bankHeap.Create(0x2900000), 1);
        ASSERT_EQ(textures.Create(4 << 20), 1);
        ASSERT_TRUE(TextureBankTable::Startup(&textures));
        EspManager::Init();
        cR001::SetBankHeap(&bankHeap);
        path = (std::filesystem::temp_directory_path() / ("r001-bank-" + std::to_string(getpid()))).string();
    }
    // Undoes SetUp from the far end. The class forgets the bank heap before that heap is
    // destroyed, and the effect manager and texture table let go before their memory does.
    // Removing the file here is also what makes the "missing" case true, since tests in one
    // process share the same path.
    void TearDown() override
    {
        std::remove(path.c_str());
        cR001::SetBankHeap(nullptr);
        EspManager::Shutdown();
        TextureBankTable::ReleaseAll();
        textures.Destroy();
        bankHeap.Destroy();
        SmallDebugRooms::TearDown();
    }
    // Each call replaces the file's content, because "wb" empties it first. A non-zero sparseSize
    // then sets the length with truncate, which extends a file with zeros without writing them
    // out, so a file larger than the bank buffer costs next to nothing. A failed ASSERT leaves
    // only this helper, not the calling test.
    void WriteFile(const fixtures::Bytes& bytes, std::size_t sparseSize = 0)
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        if (sparseSize != 0) {
            ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(sparseSize)), 0);
        }
    }
    // One Start and Release: whether the bank was there in between.
    bool RunRoom()
    {
        cRoom* room = Make(0x001);
        room->Start();
        // Taken between Start and Release, as Release drops the bank. The room's own record and
        // the effect manager must both say it is there. The two checks after Release hold for
        // refused files too, so a bank that failed to load may not leave a buffer behind.
        const bool registered = cR001::BankRegistered() && EspManager::HasBank(cR001::kBankOwner) == 1;
        room->Release();
        EXPECT_EQ(cR001::Buffer(), nullptr) << "Release frees the buffer";
        EXPECT_EQ(EspManager::HasBank(cR001::kBankOwner), 0);
        Hw::Delete(room);
        return registered;
    }
    Hw::cHeapSystem bankHeap;
    Hw::cHeapSystem textures;
    std::string path;
};

TEST_F(Room001, WithoutTheSettingNothingIsAllocated)
{
    // Measured before Start. An unchanged size afterwards shows that no block at all was taken
    // from the bank heap, which the null Buffer alone would not prove.
    const std::size_t before = bankHeap.GetUsedSize();
    cRoom* room = Make(0x001);
    room->Start();
    EXPECT_EQ(cR001::Buffer(), nullptr);
    EXPECT_EQ(bankHeap.GetUsedSize(), before);
    room->Release();
    Hw::Delete(room);
}

TEST_F(Room001, TheNamedBankIsRegisteredAsOwner12AndReleased)
{
    WriteFile(fixtures::BuildEf2(fixtures::SampleEf2Spec()));
    Settings("[DEV_DEBUG_EFFECT_BANK] " + path + "\n");
    EXPECT_TRUE(RunRoom());
}

TEST_F(Room001, AMissingEmptyOrOversizedFileLeavesTheBankUnregistered)
{
    // One setting serves the three cases; only what lies at the path changes between them. The
    // last file begins with the same bytes that register successfully in the test above, so its
    // length, one byte over kBankBytes, is the only thing that can turn it away.
    Settings("[DEV_DEBUG_EFFECT_BANK] " + path + "\n");
    EXPECT_FALSE(RunRoom()) << "missing";
    WriteFile({});
    EXPECT_FALSE(RunRoom()) << "empty";
    WriteFile(fixtures::BuildEf2(fixtures::SampleEf2Spec()), cR001::kBankBytes + 1);
    EXPECT_FALSE(RunRoom()) << "larger than the buffer";
}

// ---- room 0x070

TEST_F(SmallDebugRooms, TheBattleCameraMenuStepsWrapsAndSetsTheWordEveryFrame)
{
    auto* room = static_cast<cR070*>(Make(0x070));
    room->Start();
    EXPECT_EQ(world.Count(0x61000), 1);
    EXPECT_EQ(world.Count(0x61003), 1);
    EXPECT_EQ(room->battleCamera, 1);
    room->Update();
    EXPECT_EQ(BattleCameraWords().battleCamera, 1);

    // Closed: the items do not move.
    SetPad(0, 0, 0x2);
    room->Update();
    EXPECT_FLOAT_EQ(BattleCameraWords().height, cBattleCameraWords::kDefaultHeight);
    // 0x1000 held with 0x2000 newly pressed is the chord that toggles the menu. The earlier repeat
    // of 0x2 came while it was closed, and the height stayed at its default.
    SetPad(0x1000, 0x2000);
    room->Update();
    ASSERT_EQ(room->menuOpen, 1);

    // Each row is one frame, and the rows build on each other: item is the selection after the
    // frame, while height and distance are the changes made by it. The first four rows move the
    // height by 0.1, 1.0, -0.01 and -0.1, 0.99 in all. Reordering rows breaks the item column.
    const struct {
        std::uint32_t held;
        std::uint32_t repeat;
        int item;
        float height;
        float distance;
    } steps[] = {
        {0, 0x2, 0, 0.1f, 0.0f},          // right adds the step
        {0x2000, 0x2, 0, 1.0f, 0.0f},     // x 10 while 0x2000 is held
        {0x400, 0x1, 0, -0.01f, 0.0f},    // x 0.1 while 0x400 is held; left subtracts
        {0x2400, 0x1, 0, -0.1f, 0.0f},    // both held: x 1
        {0, 0x4, 1, 0.0f, 0.0f},          // down to item 1
        {0, 0x2, 1, 0.0f, 0.1f},
        {0, 0x8, 0, 0.0f, 0.0f},          // up to item 0
        {0, 0x8, 3, 0.0f, 0.0f},          // up wraps to item 3
        {0, 0x4, 0, 0.0f, 0.0f},          // down wraps to item 0
    };
    for (const auto& s : steps) {
        const float h = BattleCameraWords().height, d = BattleCameraWords().distance;
        SetPad(s.held, 0, s.repeat);
        room->Update();
        EXPECT_EQ(room->menuItem, s.item);
        EXPECT_NEAR(BattleCameraWords().height - h, s.height, 1e-5f);
        EXPECT_NEAR(BattleCameraWords().distance - d, s.distance, 1e-5f);
    }
    // Item 3: left or right toggles the battle camera; off, the word is left.
    SetPad(0, 0, 0x8);
    room->Update();
    ASSERT_EQ(room->menuItem, 3);
    SetPad(0, 0, 0x1);
    room->Update();
    EXPECT_EQ(room->battleCamera, 0);
    // Cleared by hand to catch a room that still writes the word while its switch is off: the next
    // Update would put 1 back.
    BattleCameraWords().battleCamera = 0;
    // The pad keeps its state until the next SetPad. Without releasing it here, the following
    // Update would see the same repeat and toggle the switch back on.
    SetPad(0);
    room->Update();
    EXPECT_EQ(BattleCameraWords().battleCamera, 0);
    SetPad(0, 0, 0x2);
    room->Update();
    EXPECT_EQ(room->battleCamera, 1);
    EXPECT_EQ(BattleCameraWords().battleCamera, 1);
    // Repeat 0x20 closes the menu; the chord opens and closes it.
    SetPad(0, 0, 0x20);
    room->Update();
    EXPECT_EQ(room->menuOpen, 0);
    SetPad(0x1000, 0x2000);
    room->Update();
    EXPECT_EQ(room->menuOpen, 1);
    // The pad is deliberately left as it was, so the same chord is seen a second time and closes
    // the menu again.
    room->Update();
    EXPECT_EQ(room->menuOpen, 0);
    room->Release();
    Hw::Delete(room);
}

TEST_F(SmallDebugRooms, TheDebugPrintDiscardsItsLinesUnlessTheLogLevelIsTwo)
{
    Hw::cDebugCapture capture;
    DebugPrintSink::ForceLog(0);
    // LineCount is a running total, so only the difference counts. One Update adds six lines even
    // while the log is forced off: the lines are counted but do not reach the captured text. With
    // ForceLog(1) they appear there behind the "[DebugPrint]" prefix.
    const std::uint32_t before = DebugPrintSink::LineCount();
    cRoom* room = Make(0x002);
    room->Update();
    EXPECT_EQ(DebugPrintSink::LineCount() - before, 6u);
    EXPECT_EQ(capture.Text().find("[DebugPrint]"), std::string::npos);
    DebugPrintSink::ForceLog(1);
    room->Update();
    DebugPrintSink::ForceLog(-1);
    EXPECT_NE(capture.Text().find("[DebugPrint] カメラ画角　: "), std::string::npos);
    Hw::Delete(room);
}

// ---- room 0x005

TEST_F(SmallDebugRooms, TheTitleLayoutTestOpensMovesPlaysAndCloses)
{
    cRoom* room = Make(0x005);
    room->Start();
    room->Update();
    EXPECT_EQ(cHudTitleTest::Current(), nullptr);
    // Button 0x1000 opens the layout test. After that 0x2 and 0x20000 both step the selection
    // forward, taking it to 2. The press 0x10001 carries two buttons at once yet steps back only
    // once, from 2 to 1.
    SetPad(0, 0x1000);
    room->Update();
    cHudTitleTest* test = cHudTitleTest::Current();
    ASSERT_NE(test, nullptr);
    SetPad(0, 0x2);
    room->Update();
    SetPad(0, 0x20000);
    room->Update();
    EXPECT_EQ(test->Selection(), 2);
    SetPad(0, 0x10001);
    room->Update();
    EXPECT_EQ(test->Selection(), 1);
    SetPad(0, 0x10);
    room->Update();
    EXPECT_EQ(test->Plays(), 1);
    SetPad(0, 0x8000);
    room->Update();
    EXPECT_EQ(cHudTitleTest::Current(), nullptr);
    // Opened a second time so that Release has something to close. The old pointer is not used
    // again, because the test object it named was closed above.
    SetPad(0, 0x1000);
    room->Update();
    EXPECT_NE(cHudTitleTest::Current(), nullptr);
    room->Release();
    EXPECT_EQ(cHudTitleTest::Current(), nullptr) << "Release closes it";
    Hw::Delete(room);
}

// ---- room 0x00c

TEST_F(SmallDebugRooms, Room00cAppliesThePresetsInTurnWithACounterThatOutlivesTheRoom)
{
    // Each vector names its origin: x is the preset's index and y the slot it belongs in. Reading
    // x from slot 0 tells which preset was applied, and y = 3 in slot 3 shows that the fourth
    // vector arrived too.
    AreaPreset::cPreset presets[5];
    for (int i = 0; i < 5; ++i)
        for (int v = 0; v < 4; ++v)
            presets[i].vectors[v] = D3DXVECTOR4(float(i), float(v), 0.0f, 1.0f);
    AreaPreset::Register(cR006::kPresetKey, presets, 5);
    // The counter is static and outlives rooms and tests, so it needs a known start. Two rooms of
    // four presses make eight steps over five presets: 0 to 4, then 0, 1, 2. That leaves the
    // counter at 3, the value checked at the end.
    cR006::presetCounter = 0;
    std::vector<int> applied;
    for (int instance = 0; instance < 2; ++instance) {
        cRoom* room = Make(0x00c);
        room->Start();
        room->Update();
        for (int i = 0; i < 4; ++i) {
            SetPad(0, 0, 0x20);
            room->Update();
            applied.push_back(static_cast<int>(AreaPreset::Slots()[0].x));
            EXPECT_FLOAT_EQ(AreaPreset::Slots()[3].y, 3.0f);
        }
        SetPad(0);
        room->Release();
        Hw::Delete(room);
    }
    EXPECT_EQ(applied, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2}));
    // The other rooms of the class leave the presets alone.
    cRoom* other = Make(0x006);
    SetPad(0, 0, 0x20);
    other->Update();
    EXPECT_EQ(cR006::presetCounter, 3);
    Hw::Delete(other);
    AreaPreset::Reset();
}

// ---- room 0x052

TEST_F(SmallDebugRooms, ThePropTestStartsTheHoldAndRetiresTheKeptPropWhenItEnds)
{
    auto* room = static_cast<cR052*>(Make(0x052));
    room->Start();
    SetPad(0, 0x20);
    room->Update();
    EXPECT_EQ(player.propHolds, 1);
    ASSERT_EQ(world.Count(0x50500), 1);
    cObj* prop = room->prop.Get();
    ASSERT_EQ(prop, world.made[0].object);
    // Held: a new press starts nothing.
    room->Update();
    EXPECT_EQ(player.propHolds, 1);
    // The button is let go before the hold ends. Otherwise the same Update could see both a
    // finished hold and a press, and start the next hold.
    SetPad(0);
    player.propHold = 0;
    room->Update();
    EXPECT_TRUE(prop->IsRetired());
    EXPECT_EQ(room->prop.Get(), nullptr);
    room->Release();
    Hw::Delete(room);
}

// ---- the set-up rooms

TEST_F(SmallDebugRooms, TheSetUpRoomsMakeTheirObjects)
{
    const struct {
        int room;
        std::map<std::uint32_t, int> counts;
    } cases[] = {
        {0x020, {{0x20010, 1}, {0x50004, 1}, {0x50150, 2}, {0x50061, 1}, {0x50125, 1}}},
        {0x026, {{0x57f09, 5}}},
        {0x0a0, {{0xc000c, 100}}},
    };
    for (const auto& c : cases) {
        // A fresh world for each room hides the fixture's one, so made starts empty and holds just
        // this room's objects. The counts are compared as whole maps: an extra object fails the
        // test as surely as a lacking one.
        cArenaWorld w;
        cRoom* room = Make(c.room);
        room->Start();
        std::map<std::uint32_t, int> counts;
        for (const auto& m : w.made)
            ++counts[m.id];
        EXPECT_EQ(counts, c.counts) << std::hex << c.room;
        if (c.room == 0x0a0) {
            // The two positions fit rows of twenty, with x = 2 * (i % 20) and z = 5 + i / 20.
            // Object 21 gives x = 2, z = 6 and object 99 gives x = 38, z = 9. The check depends on
            // the order in which the room makes them.
            const ObjSpawnInfo& last = w.made.back().spawn;
            EXPECT_FLOAT_EQ(last.position.x, 38.0f);
            EXPECT_FLOAT_EQ(last.position.z, 9.0f);
            EXPECT_FLOAT_EQ(w.made[21].spawn.position.x, 2.0f);
            EXPECT_FLOAT_EQ(w.made[21].spawn.position.z, 6.0f);
        }
        if (c.room == 0x020) {
            EXPECT_EQ(w.made[0].spawn.variant, 3);
            EXPECT_EQ(w.made[3].spawn.variant, 1);
            EXPECT_FALSE(w.made[4].withRecord);
        }
        room->Release();
        Hw::Delete(room);
    }
    // The player is shared by all three cases, so a size of 1 means that exactly one warp happened
    // over the whole loop.
    ASSERT_EQ(player.warps.size(), 1u);
    EXPECT_FLOAT_EQ(player.warps[0].position.x, 12.0f);
    EXPECT_FLOAT_EQ(player.warps[0].angles.y, -3.1241393f);
}

TEST_F(SmallDebugRooms, Room030WarpsThePlayerOnThePress)
{
    cRoom* room = Make(0x030);
    room->Start();
    room->Update();
    EXPECT_TRUE(player.warps.empty());
    SetPad(0, 0x2000);
    room->Update();
    ASSERT_EQ(player.warps.size(), 1u);
    EXPECT_FLOAT_EQ(player.warps[0].position.z, 7.37f);
    // The angle is far beyond one turn and is expected exactly as it stands: the warp hands it on
    // without wrapping it into a single turn.
    EXPECT_FLOAT_EQ(player.warps[0].angles.y, -9797.578f);
    room->Release();
    Hw::Delete(room);
}

} // namespace
