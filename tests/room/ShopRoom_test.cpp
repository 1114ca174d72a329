// Room 0xf00, the shop, driven frame by frame over the shop screens (plain
// timelines: no elements) with scripted menu input: the arrival's events by visit and
// records, the list orders, the purchase dialog's answers, the technique
// trial and the extra-boss fight.

#include "scene/BattleEntries.h"
#include "scene/BattleControl.h"
#include "room/CourseServices.h"
#include "hit/ColGroupSets.h"
#include "render/filter/cFilterManager.h"
#include "scene/roomdata/RoomDataRig.h"

#include "RoomScriptRig.h"
#include "enemy/em0510.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "player/TrialWords.h"
#include "scene/ComboManager.h"
#include "render/FadeManager.h"
#include "render/filter/cFilterManager.h"
#include "room/OpeningRooms.h"
#include "room/RoomFactoryTable.h"
#include "room/cRf00.h"
#include "scene/ItemInventory.h"
#include "state/ProgressPlayer.h"
#include "scene/ShopCatalogue.h"
#include "ui/FrontUi.h"
#include "ui/HudMessageWindow.h"
#include "ui/PlayerHudFront.h"
#include "ui/ShopRoomScreens.h"
#include "ui/UiStandIn.h"
#include "ui/element/HudMenuInput.h"
#include "ui/layout/IdDataManager.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/ScreenTestSupport.h"
#include "ui/screen/ShopScreens.h"
#include "ui/screen/cHudScreenResult010.h"
#include "scene/ChapterRecords.h"

#include <algorithm>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

namespace {

namespace Pool = ScenarioManager;

// Defeat is read straight from hp, so a test kills an enemy or the boss by setting hp to 0. The
// same type stands in for the player, the boss and every object the room creates.
struct cShopObj : cGameObj {
    int IsDefeated() override { return hp <= 0 ? 1 : 0; }
};

// What the room finds and makes.
struct cShopWorld {
    // A list, because Create hands out addresses of its elements and the room keeps adding
    // objects. A vector could move its elements as it grows and leave lastEnemy and the room's own
    // pointers dangling.
    std::list<cShopObj> objects;
    // Points at an object the test owns, or is null while the boss has not appeared. Null is a
    // working state: the room goes on waiting in its battle step until Find returns something.
    cShopObj* boss = nullptr;
    std::vector<ObjSpawnInfo> enemies;
    cShopObj* lastEnemy = nullptr;
    // The hooks are plain functions without a context argument, so they reach the world through
    // this pointer. That allows one live cShopWorld at a time.
    static inline cShopWorld* current = nullptr;

    static cObj* Find(std::uint32_t id, int, int) { return id == cRf00::kEm0510 ? current->boss : nullptr; }
    static cObj* Create(std::uint32_t id, const ObjSpawnInfo* spawn)
    {
        cShopObj& o = current->objects.emplace_back();
        o.objId = id;
        o.hp = 100;
        // Practice enemies are recorded here as copies of their spawn data, taken at creation.
        // Other ids, and calls without spawn data, still get an object but leave the record alone,
        // so enemies.size() counts enemy spawns.
        if (id == cRf00::kEm0000 && spawn != nullptr) {
            current->enemies.push_back(*spawn);
            current->lastEnemy = &o;
        }
        return &o;
    }
    static constexpr OpeningRooms::cHooks kHooks = {Find, Create, nullptr, nullptr, nullptr};
    cShopWorld()
    {
        current = this;
        OpeningRooms::SetHooks(&kHooks);
    }
    ~cShopWorld()
    {
        // The hooks go first: Find and Create dereference current, so clearing it while they are
        // still installed would leave them with a null world.
        OpeningRooms::SetHooks(nullptr);
        current = nullptr;
    }
};

// The world member installs its hooks when the fixture is constructed, before SetUp runs, and
// removes them when it is destroyed, after TearDown. The room therefore has working hooks for its
// whole life.
struct ShopRoom : roomtest::RoomFactoryTestOf<cRf00> {
    Hw::cHeapSystem layoutHeap;
    screen_test::cTimelinePack screens;
    cShopObj player;
    cShopWorld world;

    void SetUp() override
    {
        RoomFactoryTest::SetUp();
        // The layout heap has to exist before IdDataManager starts on it, and TearDown shuts the
        // manager down before destroying the heap.
        ASSERT_EQ(layoutHeap.Create(1 << 20), 1);
        ASSERT_EQ(IdDataManager::Startup(&layoutHeap), 1);
        ASSERT_EQ(cFadeManager::Init(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        screen_test::Timelines timelines;
        for (const char* name : {"subscr500", "subscr501", "subscr506"})
            timelines.push_back({name, screen_test::Plain(2000)});
        ASSERT_EQ(screens.Register(timelines), 1);
        HudScreenManager::Startup();
        UiStandIn::Reset();
        ShopRoomScreens::Reset();
        PlayerHud::Reset();
        PlayerTrial::Reset();
        FrontUiReset();
        HudMenuInputReset();
        // Answer 1 is yes and 2 is no, as the leave test shows. Tests that open the message window
        // get a yes unless they set the other answer first.
        HudSetMessageWindowAnswer(1);
        player.objId = 0x10000;
        player.hp = 500;
        gPlayer = &player;
        // The shop lists change with difficulty. List positions used by the tests, such as items
        // 14 and 16 at places 9 and 10 of the item list, hold for difficulty 2.
        gGameProgress.difficulty = 2;
    }
    void TearDown() override
    {
        // The room is ended first, while the player, the screens, their timelines and the managers
        // it worked with still exist. Screens are then closed before their manager stops, and the
        // timelines are unregistered after that.
        End();
        gPlayer = nullptr;
        HudSystem::CloseMessageWindow();
        HudSetMessageWindowAnswer(2);
        HudMenuInputReset();
        UiStandIn::Reset();
        ShopRoomScreens::Reset();
        HudSystem::CloseAllScreens();
        HudScreenManager::Shutdown();
        screens.Unregister();
        cFadeManager::Shutdown();
        IdDataManager::Shutdown();
        layoutHeap.Destroy();
        RoomFactoryTest::TearDown();
    }
    void Make(int entry = 0)
    {
        // The entry point must be stored before Begin, since the room picks its start state from
        // it: 1 is the boss battle, 2 its start, 3 its end. The default 0 gives the ordinary shop
        // arrival.
        gGameProgress.checkpoint.entryPoint = entry;
        Begin(cRf00::kRoom, "cRf00");
    }
    // Runs one game frame with input that lasts for that frame. The room reads the input first,
    // then the scenario manager, the screens and the fades advance, so they already see what the
    // room did in the same frame.
    void Frame(std::uint32_t trigger = 0, std::uint32_t direction = 0)
    {
        HudMenuTrigger = trigger;
        HudMenuDirection = direction;
        room->Update();
        Pool::Update();
        HudScreenManager::Update();
        cFadeManager::Update();
        // The next Frame sets both words again anyway. Clearing them here matters for code a test
        // runs between frames, such as a direct screen manager update, which would otherwise see
        // the old press.
        HudMenuTrigger = HudMenuDirection = 0;
    }
    int Until(bool (*done)(const cRf00&), int limit = 600)
    {
        // The condition is tested before a frame is run, so the result is the number of frames
        // needed and 0 if it already held. A condition that never holds returns limit, which is
        // why callers compare the result with a bound no larger than the limit. The plain function
        // pointer takes lambdas without captures.
        int n = 0;
        while (!done(*room) && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    // Entered with the arrival already played this visit: the main menu.
    void ToMainMenu()
    {
        // The flag has to be set before the room is made, so that the room starts as one whose
        // arrival has begun. The state is then moved to the menu by hand, and step 2 is the one in
        // which the main menu takes input.
        SetProgressFlag(cRf00::kFlagArrivalStarted);
        Make();
        room->state = cRf00::kStateMenu;
        ASSERT_LT(Until([](const cRf00& r) { return r.menuMode == cRf00::kMainMenu && r.menuStep == 2; }), 50);
    }
    // From the main menu into a list, its cursor on index, into the dialog.
    void OpenDialog(int entry, int index)
    {
        // The cursor starts on row 0, so entry is both the number of presses and the row reached:
        // 0 weapons, 2 items, 3 techniques, 4 extras. Each press takes its own frame and moves one
        // row.
        for (int i = 0; i < entry; ++i)
            Frame(0, HudMenuInput::kDown);
        Frame(HudMenuInput::kDecide);
        // List modes are odd and dialog modes even, which lets this helper serve every category
        // without naming its modes. Step 2 means the list is open.
        ASSERT_LT(Until([](const cRf00& r) { return r.menuMode % 2 == 1 && r.menuStep == 2; }), 100);
        for (int i = 0; i < 12; ++i)
            Frame();
        ChooseEntry(index);
        Frame(HudMenuInput::kDecide);
        ASSERT_EQ(room->menuMode % 2, 0) << "mode " << room->menuMode;
        // Step 0 is the dialog still being set up. It leaves for step 1 when the entry can be
        // answered, or for step 20 when it is already owned, so a caller may check either one
        // right away.
        ASSERT_LT(Until([](const cRf00& r) { return r.menuStep != 0; }), 20);
    }
    // The open list's cursor put on an entry by a click on its scroll bar.
    void ChooseEntry(int index)
    {
        // The cast gives null both for an empty slot and for a screen of another class, so the
        // assertion below catches a list that has not opened as well as a wrong one.
        auto* list = dynamic_cast<cHudScreenSubscr501*>(room->screens[room->menuMode]);
        ASSERT_NE(list, nullptr) << "mode " << room->menuMode;
        ASSERT_LT(index, list->GetCount());
        // The half aims at the middle of the entry's share of the bar, away from the border with
        // its neighbours. With 11 entries, index 0 is clicked at 0.5/11 of the height and index 10
        // at 10.5/11.
        const float y = cHudScreenSubscr501::kBarTop +
                        (static_cast<float>(index) + 0.5f) * cHudScreenSubscr501::kBarHeight / static_cast<float>(list->GetCount());
        list->PointerEvent(cHudScreenSubscr501::kScrollBar, y);
    }
    cHudScreenSubscr506* Offer() const
    {
        return dynamic_cast<cHudScreenSubscr506*>(HudSystem::FindScreen(cHudScreenSubscr506::kScreenId));
    }
    static std::vector<int> Events(const Hw::cDebugCapture& log)
    {
        // Collects the event numbers in the order they were logged. atoi stops at the first
        // character that is not a digit, so whatever follows the number on the line does no harm.
        // The capture must be created before the room runs.
        std::vector<int> events;
        const std::string& text = log.Text();
        const std::string key = "[Rf00] event ";
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
            events.push_back(std::atoi(text.c_str() + at + key.size()));
        return events;
    }
    void Arrive()
    {
        Make();
        // Stops on the first frame in the menu state. Until's default limit is also 600, so an
        // arrival that never ends returns 600 and fails here.
        ASSERT_LT(Until([](const cRf00& r) { return r.state == cRf00::kStateMenu; }), 600);
    }
};

TEST_F(ShopRoom, TheArrivalAnnouncesTheSecondListsUnlocksOnTheNoticeScreenAndWaitsForIt)
{
    // The set is given again in full with result010 added, because the fixture registers no
    // timeline for the notice screen this arrival opens.
    screen_test::Timelines timelines;
    for (const char* name : {"subscr500", "subscr501", "subscr506", "result010"})
        timelines.push_back({name, screen_test::Plain(2000)});
    ASSERT_EQ(screens.Register(timelines), 1);
    // Key 16 of the second list is pending from the start.
    ASSERT_EQ(RewardIsAvailable(16), 1);
    Make();
    int n = 0, shownFrames = 0, pressed = 0;
    // Until cannot be used here, because the input depends on counters that change from frame to
    // frame. The bound of 2000 turns a room that never leaves the notice into a failure instead of
    // an endless loop.
    for (; room->state != cRf00::kStateMenu && n < 2000; ++n) {
        auto* notices = dynamic_cast<cHudScreenResult010*>(HudSystem::FindScreen(ShopRoomIds::kUnlock));
        if (notices != nullptr && notices->IsReady() != 0)
            ++shownFrames;
        // Decide, once the notice's 60 frames have passed.
        const bool press = notices != nullptr && shownFrames > 70 && (n & 1) != 0;
        pressed += press ? 1 : 0;
        // This input goes through MenuPress and not through Frame's arguments. It is sent on odd
        // values of n and released after the frame, so the notice sees separate presses and not
        // one held button.
        screen_test::MenuPress(press ? 0x10u : 0u);
        Frame();
        screen_test::MenuPress(0);
    }
    ASSERT_LT(n, 2000) << "the arrival never reached the menu";
    EXPECT_GT(shownFrames, 60) << "the notice was shown for its 60 frames";
    EXPECT_GT(pressed, 0) << "the room waited for the press";
    EXPECT_EQ(RewardIsAvailable(16), 0) << "the unlock was applied";
    EXPECT_EQ(room->unlockScreen, nullptr);
    // The room drops its pointer first, and the screen itself is gone after one more manager
    // update. The two checks therefore stand on either side of this call.
    HudScreenManager::Update();
    EXPECT_EQ(HudSystem::FindScreen(ShopRoomIds::kUnlock), nullptr) << "closed";
}

TEST_F(ShopRoom, TheGreetingFollowsTheVisitCount)
{
    struct Case {
        int visits;
        int chapter;
        int event;
    };
    // Visits 1 and 5 give events 3 and 7, which is the visit count plus 2, while visit 6 has run
    // past that series and gets 2. On the first visit the chapter decides: 0 in chapter 3, 2 in
    // chapter 18.
    const Case cases[] = {{0, 3, 0}, {0, 18, 2}, {1, 3, 3}, {5, 3, 7}, {6, 3, 2}};
    for (const Case& c : cases) {
        cGameProgress::Clear();
        gGameProgress.ShopVisitCount = static_cast<std::uint16_t>(c.visits);
        gGameProgress.chapter = c.chapter;
        // A new capture for each case, so that events[0] is this arrival's greeting and not one
        // left from the case before.
        Hw::cDebugCapture log;
        Arrive();
        const std::vector<int> events = Events(log);
        ASSERT_GE(events.size(), 2u) << "visit " << c.visits;
        EXPECT_EQ(events[0], c.event) << "visit " << c.visits;
        EXPECT_EQ(events[1], 32) << "the idle talk follows";
        EXPECT_EQ(gGameProgress.ShopVisitCount, c.visits + 1);
        EXPECT_EQ(IsProgressFlagSet(cRf00::kFlagArrivalDone), 1);
        End();
    }
}

TEST_F(ShopRoom, ThreeRecordsAreHandedOverInOneArrival)
{
    gGameProgress.ShopVisitCount = 4;
    gGameProgress.ShopRecordCount = 1;
    for (int item : {18, 22, 39})
        ItemAdd(item, 1);
    Hw::cDebugCapture log;
    Arrive();
    // The event depends on how many records were handed over before: one gives 98, two and three
    // give 100. Here 112 follows each record, and the idle talk 32 comes once, after the last. The
    // count thus goes from 1 to 4.
    const std::vector<int> want = {98, 112, 100, 112, 100, 112, 32};
    EXPECT_EQ(Events(log), want);
    EXPECT_EQ(gGameProgress.ShopRecordCount, 4);
    for (int weapon : {1, 3, 17})
        EXPECT_EQ(gGameProgress.weaponSets.IsWeaponOwned(weapon), 1) << weapon;
    for (int item : {18, 22, 39})
        EXPECT_EQ(ItemGetCount(item), 0) << item;
}

TEST_F(ShopRoom, TheFirstAndTheNinthRecordPlayTheirOwnEvents)
{
    struct Case {
        int visits, records;
        std::vector<int> events;
    };
    // With no earlier record, the first visit plays 9 and a later visit 96. With eight earlier
    // records, the ninth plays 101. None of the three is followed by a greeting from the visit
    // table.
    const Case cases[] = {{0, 0, {9, 32}}, {2, 0, {96, 32}}, {2, 8, {101, 32}}};
    for (const Case& c : cases) {
        cGameProgress::Clear();
        gGameProgress.chapter = 3;
        gGameProgress.ShopVisitCount = static_cast<std::uint16_t>(c.visits);
        gGameProgress.ShopRecordCount = static_cast<std::uint16_t>(c.records);
        ItemAdd(25, 1);
        Hw::cDebugCapture log;
        Arrive();
        EXPECT_EQ(Events(log), c.events) << "records " << c.records;
        EXPECT_EQ(gGameProgress.ShopRecordCount, c.records + 1);
        EXPECT_EQ(gGameProgress.weaponSets.IsWeaponOwned(6), 1);
        End();
    }
}

// Records of weapons 9 and 17 mark them new (0x400, 0x200 of the unlock
// word), the others mark nothing.
TEST_F(ShopRoom, HandingOverWeaponsNineAndSeventeenMarksThemNew)
{
    struct Case {
        int item;
        std::uint32_t mark;
    };
    for (const Case& c : {Case{37, 0x400u}, Case{39, 0x200u}, Case{18, 0u}}) {
        cGameProgress::Clear();
        gGameProgress.chapter = 3;
        gGameProgress.ShopVisitCount = 1;
        // Two earlier records keep these cases away from the special events of the first and the
        // ninth record.
        gGameProgress.ShopRecordCount = 2;
        ItemAdd(c.item, 1);
        Arrive();
        // The mask covers both marks, so a weapon that set the other one's bit would fail too, and
        // not just one that set nothing. Other bits of the word are left out of the comparison.
        EXPECT_EQ(gGameProgress.unlock2 & 0x600u, c.mark) << "record " << c.item;
        End();
    }
}

// Every shop display and gimmick of the shop stands whatever its
// conditions, the last weapon shelf gm0088 with them.
TEST_F(ShopRoom, StartForcesEveryShelfIntoTheShop)
{
    const auto forced = cRf00::ForcedPlacements();
    for (std::uint32_t id = 0x50081; id <= 0x50088; ++id)
        EXPECT_NE(std::find(forced.begin(), forced.end(), id), forced.end()) << std::hex << id;
    for (std::uint32_t id : {0x10049u, 0x10050u, 0x51100u, 0x5f000u, 0xa101du})
        EXPECT_NE(std::find(forced.begin(), forced.end(), id), forced.end()) << std::hex << id;
}

// The shop's effect 10 of bank 0xff00 starts with the room (here without
// the bank, which the call names); after the arrival the shop's filter is
// out of its alternate mode.
TEST_F(ShopRoom, TheShopStartsItsEffectAndTheArrivalPutsItsFilterBack)
{
    // The mode is set to 1 beforehand, so reading 0 afterwards shows that the arrival changed it
    // and not that it was 0 all along.
    FilterManager().SetMode(1);
    Hw::cDebugCapture log;
    Arrive();
    EXPECT_TRUE(log.Contains("(effect 10)")) << log.Text();
    EXPECT_EQ(FilterManager().Mode(), 0);
}

TEST_F(ShopRoom, TheRecordTrackFallsBackToTheFirstRow)
{
    EXPECT_EQ(cRf00::GetRecordTrack(7), 149);
    EXPECT_EQ(cRf00::GetRecordTrack(18), 144);
    EXPECT_EQ(cRf00::GetRecordTrack(-1), 144);
}

TEST_F(ShopRoom, EveryListHasItsOrderByDifficultyAndCostumeClass)
{
    struct Case {
        int category, difficulty, costume;
        std::vector<int> items;
    };
    // The category equals the main menu row. Higher difficulty lengthens lists at the end: weapon
    // 12 is there at 2 but not at 1, items 14 and 16 at 3 but not at 0. The costume class also
    // matters: class 2 adds technique 4 ahead of 3, and cuts the extras down to item 5.
    const Case cases[] = {
        {0, 0, 0, {13, 15, 14}},
        {1, 2, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {1, 1, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {2, 3, 0, {3, 4, 7, 8, 9, 10, 5, 6, 13, 14, 16}},
        {2, 0, 0, {3, 4, 7, 8, 9, 10, 5, 6, 13}},
        {3, 2, 1, {18, 8, 10, 6, 7, 15, 16, 13, 14, 3, 23}},
        {3, 2, 2, {18, 8, 10, 6, 7, 15, 16, 13, 14, 4, 3, 23}},
        {4, 2, 0, {0, 3, 2, 4, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {4, 2, 1, {5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {4, 2, 2, {5}},
        {4, 2, 3, {}},
        {5, 2, 0, {}},
    };
    for (const Case& c : cases) {
        // An empty list may leave this null with a count of 0. Adding 0 to a null pointer is valid
        // in C++, so the vector below simply comes out empty.
        const int* items = nullptr;
        const int n = cRf00::ListItems(c.category, c.difficulty, c.costume, &items);
        EXPECT_EQ(std::vector<int>(items, items + n), c.items)
            << "list " << c.category << " difficulty " << c.difficulty << " class " << c.costume;
    }
}

TEST_F(ShopRoom, MoneyShortPlaysTheRefusalAndKeepsTheDialog)
{
    gGameProgress.currency = 100;
    ToMainMenu();
    OpenDialog(2, 0); // items: item 3
    ASSERT_EQ(room->menuMode, cRf00::kItemDialog);
    Frame(0, HudMenuInput::kLeft);
    EXPECT_EQ(room->answerCursor, cRf00::kBuy);
    Hw::cDebugCapture log;
    Frame(HudMenuInput::kDecide);
    EXPECT_TRUE(log.Contains("[Rf00] cue core 36"));
    EXPECT_EQ(room->menuMode, cRf00::kItemDialog);
    // After a refusal the dialog is back in its answering step with the cursor still on Buy. That
    // is why the second decide further down buys without another move to the left.
    EXPECT_EQ(room->menuStep, 1);
    EXPECT_EQ(gGameProgress.currency, 100);
    EXPECT_EQ(ItemGetCount(3), 0);

    gGameProgress.currency = 5000;
    Frame(HudMenuInput::kDecide);
    EXPECT_TRUE(log.Contains("[Rf00] cue room 577"));
    EXPECT_EQ(gGameProgress.currency, 5000 - ShopPrice(kShopItems, 3));
    EXPECT_EQ(ItemGetCount(3), 1);
    ASSERT_LT(Until([](const cRf00& r) { return r.menuMode == cRf00::kItemList; }), 10);
}

TEST_F(ShopRoom, AnOwnedItemOnlyShowsItsDescription)
{
    gGameProgress.weaponSets.SetWeaponOwned(1);
    // Weapon 13 is the first entry of the weapon list, the one opened below. Its dialog goes to
    // step 20, where decide has no effect and cancel returns to the list.
    gGameProgress.weaponSets.SetWeaponOwned(13);
    gGameProgress.currency = 1000000;
    ToMainMenu();
    OpenDialog(0, 0); // weapons: 13
    EXPECT_EQ(room->menuMode, cRf00::kWeaponDialog);
    EXPECT_EQ(room->menuStep, 20);
    ASSERT_NE(Offer(), nullptr);
    EXPECT_EQ(Offer()->GetAvailability(), -2) << "the offer panel shows it owned";
    Frame(HudMenuInput::kDecide);
    EXPECT_EQ(room->menuStep, 20) << "decide buys nothing";
    Frame(HudMenuInput::kCancelA);
    EXPECT_EQ(room->menuMode, cRf00::kWeaponList);
}

TEST_F(ShopRoom, TheMenuCursorWrapsAndTheListIndexStaysInTheList)
{
    ToMainMenu();
    const struct {
        std::uint32_t direction;
        int cursor;
    } steps[] = {{HudMenuInput::kUp, 5}, {HudMenuInput::kDown, 0}, {HudMenuInput::kDown, 1},
                 {HudMenuInput::kUpRepeat, 0}, {HudMenuInput::kUp, 5}};
    for (const auto& step : steps) {
        Frame(0, step.direction);
        EXPECT_EQ(room->menuCursor, step.cursor) << step.direction;
    }
    Frame(0, HudMenuInput::kDown);
    Frame(0, HudMenuInput::kDown);
    Frame(0, HudMenuInput::kDown);
    ASSERT_EQ(room->menuCursor, 2);
    Frame(HudMenuInput::kDecide);
    ASSERT_LT(Until([](const cRf00& r) { return r.menuMode == cRf00::kItemList && r.menuStep == 2; }), 100);
    auto* list = dynamic_cast<cHudScreenSubscr501*>(room->screens[cRf00::kItemList]);
    ASSERT_NE(list, nullptr) << "the item list is the shop's list screen";
    EXPECT_EQ(list->GetScreenId(), 0x60503000u);
    for (int i = 0; i < 12; ++i)
        Frame();
    const struct {
        int region;
        float y;
        // A click at 900, below the bar, is held to the last entry, 16. The list is then scrolled
        // to its end, so the first visible row is place 6, item 5, and five rows show. Back at the
        // top, region 8 is the fifth row, place 4, item 9. A row click thus depends on the scroll
        // position.
        int item;
    } clicks[] = {{cHudScreenSubscr501::kScrollBar, 900.0f, 16}, {cHudScreenSubscr501::kFirstRow, 0, 5},
                  {cHudScreenSubscr501::kScrollBar, 0.0f, 3}, {8, 0.0f, 9}};
    for (const auto& c : clicks) {
        list->PointerEvent(c.region, c.y);
        for (int i = 0; i < 8; ++i)
            Frame();
        EXPECT_EQ(room->selectedItem, c.item) << "region " << c.region << " y " << c.y;
    }
}

TEST_F(ShopRoom, TheListAnswersDecideWithItsOfferAndBackWithItsClose)
{
    gGameProgress.currency = 1000000;
    ToMainMenu();
    OpenDialog(2, 1); // items: item 4
    ASSERT_EQ(room->menuMode, cRf00::kItemDialog);
    cHudScreenSubscr506* offer = Offer();
    ASSERT_NE(offer, nullptr);
    // The panel found by its screen id must be the very object the room keeps in the slot of its
    // current mode.
    EXPECT_EQ(offer, room->screens[cRf00::kItemDialog]);
    EXPECT_EQ(offer->GetAvailability(), 1) << "item 4 is on offer";
    EXPECT_EQ(offer->GetDescription(), 0x4f000094u);
    Frame(HudMenuInput::kCancelA);
    EXPECT_EQ(room->menuMode, cRf00::kItemList);
    HudScreenManager::Update();
    EXPECT_EQ(Offer(), nullptr) << "the offer panel closes with the dialog";
    // Back in the list, step 2 alone is not waited for: the countdown has to run out as well
    // before the next cancel is sent.
    ASSERT_LT(Until([](const cRf00& r) { return r.menuStep == 2 && r.countdown == 0; }), 30);
    Frame(HudMenuInput::kCancelB);
    EXPECT_EQ(room->menuStep, 3);
    // In step 3 the room stays in the list's mode while the closing plays. Only with the return to
    // the main menu is the slot emptied, and the frame screen stays open throughout.
    const int closing = Until([](const cRf00& r) { return r.menuMode == cRf00::kMainMenu; }, 30);
    EXPECT_GE(closing, 10) << "the list plays its close first";
    EXPECT_EQ(room->screens[cRf00::kItemList], nullptr);
    HudScreenManager::Update();
    EXPECT_EQ(HudSystem::FindScreen(0x60503000u), nullptr);
    EXPECT_NE(HudSystem::FindScreen(cHudScreenSubscr500::kScreenId), nullptr) << "the frame stays";
}

TEST_F(ShopRoom, AListThatCannotOpenKeepsItsStepWaiting)
{
    ToMainMenu();
    std::vector<cHudScreen*> others;
    // Opens screens until the manager returns null, so that none is free when the room asks for
    // its list.
    while (cHudScreen* s = HudSystem::OpenScreen(cHudScreenSubscr500::kScreenId))
        others.push_back(s);
    Frame(HudMenuInput::kDecide);
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_EQ(room->menuMode, cRf00::kWeaponList);
    EXPECT_EQ(room->menuStep, 1) << "waiting for its screen";
    Frame(HudMenuInput::kDecide);
    EXPECT_EQ(room->menuMode, cRf00::kWeaponList) << "no list, no answer";
    // Giving one screen back is enough. The room keeps asking in step 1 and opens the list without
    // any new input; the remaining ones are closed by TearDown.
    HudSystem::CloseScreen(others.back());
    ASSERT_LT(Until([](const cRf00& r) { return r.menuStep == 2; }), 30);
    EXPECT_NE(dynamic_cast<cHudScreenSubscr501*>(room->screens[cRf00::kWeaponList]), nullptr);
}

TEST_F(ShopRoom, ItemsFourteenAndSixteenWaitForTheGrowthDisplay)
{
    for (int item : {14, 16}) {
        gGameProgress.currency = 10000000;
        gGameProgress.difficulty = 2;
        PlayerHud::SetGrowthFrames(20);
        ToMainMenu();
        // Places 9 and 10 of the item list at difficulty 2 hold items 14 and 16, which the next
        // assertion confirms.
        OpenDialog(2, item == 14 ? 9 : 10);
        ASSERT_EQ(room->selectedItem, item);
        Frame(0, HudMenuInput::kLeft);
        Frame(HudMenuInput::kDecide);
        EXPECT_EQ(room->menuStep, 2) << item;
        EXPECT_EQ(PlayerHud::GetFrontMode(), 1);
        // The purchase stays in step 2 with the HUD in front mode 1 for as long as the growth
        // display runs, 20 frames here. Only then does the dialog give way to the list and the
        // front mode return to 0.
        const int waited = Until([](const cRf00& r) { return r.menuMode == cRf00::kItemList; }, 100);
        EXPECT_GE(waited, 20) << item;
        EXPECT_EQ(PlayerHud::GetFrontMode(), 0);
        End();
        // ToMainMenu sets this flag again for the second item, so it is cleared to give both
        // passes the same start.
        ClearProgressFlag(cRf00::kFlagArrivalStarted);
    }
}

TEST_F(ShopRoom, BackOnTheMainMenuGoesToLeaveWithoutLeaving)
{
    ToMainMenu();
    Frame(HudMenuInput::kCancelA);
    EXPECT_EQ(room->menuCursor, 5);
    EXPECT_EQ(room->menuStep, 2);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(room->menuStep, 2) << "still in the menu";
    HudSetMessageWindowAnswer(2);
    Frame(HudMenuInput::kDecide);
    Frame();
    Frame();
    EXPECT_EQ(room->menuStep, 2) << "no in the window returns to the menu";
    HudSetMessageWindowAnswer(1);
    // The capture starts after the refused attempt, so a leave line in it can only come from the
    // accepted one.
    Hw::cDebugCapture log;
    Frame(HudMenuInput::kDecide);
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains("[Rf00] leave"));
}

TEST_F(ShopRoom, PointerRegionsAreByLanguageAndInsideTheUiSpace)
{
    const cRf00::cPointerHookRecord& en = cRf00::ShopPointerHooks(1, cRf00::kHookMainMenu);
    const cRf00::cPointerHookRecord& jp = cRf00::ShopPointerHooks(0, cRf00::kHookMainMenu);
    EXPECT_EQ(en.count, 13);
    EXPECT_EQ(cRf00::ShopPointerHooks(1, cRf00::kHookDialog).count, 7);
    EXPECT_EQ(cRf00::ShopPointerHooks(1, cRf00::kHookTechnique).count, 10);
    EXPECT_EQ(cRf00::RegionAt(en, 1000, 660), -1);
    // The same point is region 12 for language 0 and no region for language 1, so a click has to
    // be looked up in the record of the current language.
    EXPECT_EQ(cRf00::RegionAt(jp, 1000, 660), 12);
    EXPECT_EQ(cRf00::RegionAt(en, 200, 250), 2);
    // Addresses are compared, not contents: these languages, and numbers out of range, share
    // language 1's record.
    for (int language : {3, 4, 5, 6, 99, -1})
        EXPECT_EQ(&cRf00::ShopPointerHooks(language, cRf00::kHookMainMenu), &en) << language;
    EXPECT_EQ(cRf00::RegionAt(en, -5, 200), -1);
    EXPECT_EQ(cRf00::RegionAt(en, 1300, 660), -1);
    EXPECT_EQ(cRf00::PointerHook(nullptr, 0), 0);

    ToMainMenu();
    // The hook only reports that it took region 6. The cursor moves to row 3 in the room's own
    // update, hence the frames before the check. Without a room the hook returns 0.
    EXPECT_EQ(cRf00::PointerHook(room, 6), 1);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(room->menuCursor, 3);
}

// ---- the technique trial ----

struct cShopProgressPlayer : cProgressPlayer {
    // Equal to the hp that SetUp gives the player, so both sources agree on a vitality of 500.
    int Vitality() const override { return 500; }
    bool GaugeBlocked() const override { return false; }
    bool BonusSuppressed() const override { return false; }
    void NoteCounterChanged() override {}
    void ApplyItem(int, int) override {}
};

struct ShopTrial : ShopRoom {
    cShopProgressPlayer progressPlayer;
    void SetUp() override
    {
        ShopRoom::SetUp();
        // The player is registered by address and stays owned by the fixture, so TearDown
        // unregisters it before the fixture is destroyed.
        SetProgressPlayer(&progressPlayer);
        ComboManager::Restore();
    }
    void TearDown() override
    {
        ComboManager::Shutdown();
        SetProgressPlayer(nullptr);
        ShopRoom::TearDown();
    }
    void ToTrial(int technique)
    {
        ToMainMenu();
        // The technique list of costume class 2, used to turn a technique into its place: 7 is at
        // place 4, 16 at place 6. The argument must be one of these numbers, since the search has
        // no other end.
        static const int order[] = {18, 8, 10, 6, 7, 15, 16, 13, 14, 4, 3, 23};
        int index = 0;
        while (order[index] != technique)
            ++index;
        OpenDialog(3, index);
        ASSERT_EQ(room->menuMode, cRf00::kTechniqueDialog);
        Frame(0, HudMenuInput::kRight);
        ASSERT_EQ(room->answerCursor, cRf00::kTry);
        Frame(HudMenuInput::kDecide);
        ASSERT_EQ(room->state, cRf00::kStateTrial);
        // Step 3 is the running trial, where marks are watched and button 9 ends it.
        ASSERT_LT(Until([](const cRf00& r) { return r.stateStep == 3; }), 60);
    }
    void EndTrial()
    {
        Frame(HudMenuInput::kButton9);
        ASSERT_LT(Until([](const cRf00& r) { return r.state == cRf00::kStateMenu; }), 60);
    }
};

TEST_F(ShopTrial, VitalityAndGaugeComeBackAndAGrantedTechniqueGoes)
{
    gGameProgress.gaugeUnits = 10;
    gGameProgress.gauge = 40.0f;
    player.hp = 500;
    ToTrial(16);
    EXPECT_EQ(cGameProgress::TestFlagSet3(16), 1);
    EXPECT_EQ(cGameProgress::TestFlagSet3(17), 1) << "the partner too";
    // The trial fills the gauge: 10 units give 100. The earlier 40 is kept aside and returns at
    // the end, as does the vitality, which is lowered below to show that it is restored and not
    // merely unchanged.
    EXPECT_FLOAT_EQ(gGameProgress.gauge, 100.0f);
    EXPECT_EQ(PlayerTrial::GetSwitch(0), 1);
    player.hp = 120;
    EndTrial();
    EXPECT_EQ(player.hp, 500);
    EXPECT_FLOAT_EQ(gGameProgress.gauge, 40.0f);
    EXPECT_EQ(cGameProgress::TestFlagSet3(16), 0);
    EXPECT_EQ(cGameProgress::TestFlagSet3(17), 0);
    EXPECT_EQ(PlayerTrial::GetSwitch(0), 0);
    EXPECT_EQ(PlayerTrial::GetSwitch(2), 1);
    EXPECT_EQ(room->menuMode, cRf00::kTechniqueDialog) << "back to the open dialog";
}

// The trial turns the screen filter's area mode off.
TEST_F(ShopTrial, TheTrialTurnsTheFilterAreaModeOff)
{
    FilterManager().SetMode(1);
    ToTrial(8);
    EXPECT_EQ(FilterManager().Mode(), 0);
    EndTrial();
}

TEST_F(ShopTrial, ALearnedTechniqueStaysLearned)
{
    // Usable but not bought: the dialog offers it, the trial grants nothing.
    cGameProgress::SetFlagSet3(8);
    cGameProgress::ForgetTechnique(8);
    ToTrial(8);
    // The trial takes back what it granted itself and nothing else. With 0 here, ending it leaves
    // the technique with the player, unlike 16 and 17 in the test above.
    EXPECT_EQ(room->trialGranted, 0);
    EndTrial();
    EXPECT_EQ(cGameProgress::TestFlagSet3(8), 1);
}

TEST_F(ShopTrial, SuccessShowsOnlyForATechniqueWithAMark)
{
    for (int mark = 0; mark < PlayerTrial::kMarks; ++mark)
        PlayerTrial::SetPerformed(mark, 1);
    // Three answers are told apart: -1 for a technique without a mark, even when every mark is
    // set, 0 for a mark not yet performed, and 1 for success.
    EXPECT_EQ(cRf00::TrialSucceeded(5), -1);
    EXPECT_EQ(cRf00::TrialSucceeded(18), 1);
    PlayerTrial::Reset();
    PlayerTrial::SetPerformed(10, 1);
    EXPECT_EQ(cRf00::TrialSucceeded(3), 1) << "mark 9 or 10";
    EXPECT_EQ(cRf00::TrialSucceeded(23), 1);
    EXPECT_EQ(cRf00::TrialSucceeded(4), 0);
    PlayerTrial::Reset();

    Hw::cDebugCapture log;
    ToTrial(7);
    // One frame without the mark shows that the success screen waits for it and does not come up
    // with the trial.
    Frame();
    EXPECT_EQ(UiStandIn::Find(ShopRoomIds::kTrialSuccess), nullptr);
    PlayerTrial::SetPerformed(3, 1);
    Frame();
    EXPECT_NE(UiStandIn::Find(ShopRoomIds::kTrialSuccess), nullptr);
    EXPECT_TRUE(log.Contains("[Rf00] cue room 575"));
}

TEST_F(ShopTrial, ADefeatedPracticeEnemyComesBack130FramesLater)
{
    ToTrial(8);
    Frame();
    ASSERT_EQ(world.enemies.size(), 1u);
    // A reference into a vector that grows with the next spawn, so it is read here, before the
    // enemy comes back.
    const ObjSpawnInfo& spawn = world.enemies[0];
    EXPECT_EQ(spawn.variant, 12);
    EXPECT_EQ(spawn.spawnWordA, 1u);
    EXPECT_EQ(spawn.spawnFlags, 7u);
    world.lastEnemy->hp = 0;
    // The room notices the defeat in this frame, which is not counted. The loop then counts the
    // wait itself, with two frames of leeway above 130.
    Frame();
    int frames = 0;
    while (world.enemies.size() == 1 && frames < 300) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(world.enemies.size(), 2u);
    EXPECT_GE(frames, 130);
    EXPECT_LE(frames, 132);
}

TEST_F(ShopTrial, TechniqueFoursEnemyKeepsItsNormalSettings)
{
    cGameProgress::SetFlagSet3(2);
    ToTrial(4);
    Frame();
    ASSERT_EQ(world.enemies.size(), 1u);
    EXPECT_EQ(world.enemies[0].variant, 12);
    // Compared with a default ObjSpawnInfo and not with fixed numbers. Technique 8's enemy, by
    // contrast, gets flags 7 and word 1.
    EXPECT_EQ(world.enemies[0].spawnFlags, ObjSpawnInfo().spawnFlags);
    EXPECT_EQ(world.enemies[0].spawnWordA, ObjSpawnInfo().spawnWordA);
}

// ---- the extra-boss fight ----

struct ShopFight : ShopRoom {
    // Kept outside the world's object list, so a test decides when the boss can be found and sets
    // its hp directly.
    cShopObj boss;
    void SetUp() override
    {
        ShopRoom::SetUp();
        boss.objId = cRf00::kEm0510;
        boss.hp = 1000;
    }
    void BossAppears() { world.boss = &boss; }
};

TEST_F(ShopFight, EntryPointsPickTheStartState)
{
    Make(1);
    EXPECT_EQ(room->state, cRf00::kStateRodanBattle);
    End();
    Hw::cDebugCapture log;
    Make(2);
    EXPECT_EQ(room->state, cRf00::kStateRodanStart);
    Frame();
    EXPECT_TRUE(log.Contains("[Rf00] event 160"));
    End();
    Make(3);
    EXPECT_EQ(room->state, cRf00::kStateRodanEnd);
}

TEST_F(ShopFight, ADefeatPutsTheDifficultyBackBeforeTheGameOver)
{
    gGameProgress.difficulty = 1;
    Make(1);
    Hw::cDebugCapture log;
    // Without a boss the battle holds at step 10 and logs that it is still waiting; it does not
    // give up.
    for (int i = 0; i < 600; ++i)
        Frame();
    EXPECT_EQ(room->stateStep, 10) << "waits for the boss";
    EXPECT_TRUE(log.Contains("[Rf00] still waiting for the boss to appear after 600 frames"));
    BossAppears();
    Frame();
    // The fight runs at difficulty 4, and the player's own value, 1 here, is kept aside from the
    // moment the boss is found.
    EXPECT_EQ(gGameProgress.difficulty, 4);
    ASSERT_LT(Until([](const cRf00& r) { return r.stateStep == 12; }), 20);
    GameOverBegin(0);
    // The value is back as soon as GameOverBegin returns, with no room frame in between.
    EXPECT_EQ(gGameProgress.difficulty, 1);
}

TEST_F(ShopFight, TwoWinsGiveWeaponEighteenThenItemThirteen)
{
    for (int win = 0; win < 2; ++win) {
        gGameProgress.difficulty = 2;
        // Both fights use the same object, so its hp must be refilled. The progress is not cleared
        // between them: weapon 18 from the first win is what turns the second reward into item 13.
        boss.hp = 1000;
        BossAppears();
        Make(1);
        ASSERT_LT(Until([](const cRf00& r) { return r.stateStep == 12; }), 20);
        boss.hp = 0;
        ASSERT_LT(Until([](const cRf00& r) { return r.state == cRf00::kStateMenu; }), 200);
        EXPECT_EQ(gGameProgress.difficulty, 2);
        End();
    }
    EXPECT_EQ(gGameProgress.weaponSets.IsWeaponOwned(18), 1);
    EXPECT_EQ(ItemGetCount(13), 1);
}

// The fight queries collision group 0x20000, holds the battle's wide-music
// bit from the battle's start until the result is asked for, and starts
// the finish sequence at the boss's defeat.
TEST_F(ShopFight, TheFightSetsItsQueryMaskItsMusicBitAndTheFinishSequence)
{
    BossAppears();
    ColGroupSets::SetQueryMask(0);
    Make(1);
    // The service log outlives a single room, so the finish sequence is checked as an increase
    // over this count.
    const int finishes = gCourseServiceLog.finishSequences;
    ASSERT_LT(Until([](const cRf00& r) { return r.stateStep == 12; }), 20);
    EXPECT_EQ(ColGroupSets::QueryMask(), 0x20000u);
    EXPECT_NE(BattleControlFlags() & BattleState::kWideMusic, 0u);
    boss.hp = 0;
    ASSERT_LT(Until([](const cRf00& r) { return r.stateStep == 15; }), 20);
    EXPECT_EQ(gCourseServiceLog.finishSequences, finishes + 1);
    EXPECT_EQ(BattleControlFlags() & BattleState::kWideMusic, 0u);
    End();
}

TEST_F(ShopFight, BuyingExtraFiveStartsTheFight)
{
    gGameProgress.currency = 10000000;
    // Class 2 leaves item 5 as the sole extra, so it is at index 0. In class 0 the list begins
    // with item 0.
    gGameProgress.variantClass = 2;
    cGameProgress::SetFlagSet2(12);
    ToMainMenu();
    OpenDialog(4, 0);
    ASSERT_EQ(room->selectedItem, 5);
    Frame(0, HudMenuInput::kLeft);
    Frame(HudMenuInput::kDecide);
    ASSERT_LT(Until([](const cRf00& r) { return r.state != cRf00::kStateMenu; }), 10);
    EXPECT_EQ(room->state, cRf00::kStateRodanStart);
}

} // namespace

namespace {

TEST_F(ShopFight, LeavingMidFightPutsTheDifficultyBack)
{
    gGameProgress.difficulty = 0;
    BossAppears();
    Make(1);
    Frame();
    ASSERT_EQ(gGameProgress.difficulty, 4);
    End();
    // Ending the room restores the difficulty too, without a win or a game over. Since 0 is a
    // valid difficulty, the saved value uses -1 to say that nothing is kept aside.
    EXPECT_EQ(gGameProgress.difficulty, 0);
    EXPECT_EQ(cRf00::ShopSavedDifficulty, -1);
}

TEST_F(ShopRoom, TheItemGetScreenShowsEntryThirteenForASecondWeaponEighteen)
{
    Make();
    for (int owned : {0, 1}) {
        if (owned != 0)
            gGameProgress.weaponSets.SetWeaponOwned(18);
        cRf00::ShopRecordWeapon = 18;
        cRf00::ShopEventMessage(12);
        ASSERT_NE(cRf00::ShopGetScreen, nullptr);
        // The screen shows 18 for the first weapon and 13 once it is owned, the same pair of
        // rewards that two won fights give.
        EXPECT_EQ(cRf00::ShopGetScreen->Value(), owned != 0 ? 13 : 18);
        cUiStandIn* screen = cRf00::ShopGetScreen;
        cRf00::ShopEventMessage(12);
        EXPECT_EQ(cRf00::ShopGetScreen, screen) << "opened once";
        Hw::cDebugCapture log;
        // Ending the event closes the screen and clears the shared pointer. Without that, the
        // second pass would keep the first screen and its value 18, because a message does not
        // open a new one over it.
        cRf00::ShopEventEnd();
        EXPECT_EQ(cRf00::ShopGetScreen, nullptr);
        EXPECT_TRUE(log.Contains("[Rf00] cue core 30"));
    }
}

} // namespace
