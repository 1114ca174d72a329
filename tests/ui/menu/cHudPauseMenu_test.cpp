// The pause menu over timeline screens: the close trigger waits 30 frames,
// the tabs wrap, the item page's results (the quick item, the shortcut
// slot), the typed open, the rooms that refuse items, closing undoes the
// hold, and a screen ended under the menu is dropped.

#include "../screen/ScreenTest.h"
#include "../../scene/progress/ShopTestSupport.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/HwOs.h"
#include "scene/Accessory12State.h"
#include "scene/GameFlowRequest.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/ShopCatalogue.h"
#include "sound/bgm/BgmSelectorWord.h"
#include "sound/bgm/SoundState.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudMessageStack.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/menu/cHudPauseMenu.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudPausePage.h"
#include "ui/screen/cHudScreenSubscr040.h"
#include "ui/screen/cHudScreenSubscr050.h"
#include "ui/screen/cHudScreenSubscr052.h"
#include "ui/screen/cHudScreenSubscr053.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

namespace screen_test {
namespace {

// Runs a pause menu and its timeline screens frame by frame and checks what keys, pointer clicks
// and page results do to them. A test opens the menu through HudWorkManager, runs idle frames to
// the state it wants, then feeds keys through the global input words or posts a result straight
// onto a page. It reads the outcome from the menu, the inventory, the progress and the flags. Much
// of that is global, so the fixture saves or resets it around each test. Waits on a state are
// bounded loops, so a stuck menu fails a check instead of hanging the run.
constexpr std::uint32_t kDecide = HudMenuInput::kDecide, kCancel = HudMenuInput::kCancelA;
constexpr std::uint32_t kNext = cHudPauseMenu::kNextPage, kPrev = cHudPauseMenu::kPrevPage;
constexpr std::uint32_t kPause = cHudPauseMenu::kPauseTrigger;

// These two are globals because the service lambdas that use them capture nothing. The menu gets
// its current room from gPauseRoom, and a test changes it before opening the menu.
int gPauseRoom = 0x100;
// The number of the filter that is on, or 0 when it is off.
int gFilterOn = 0;

// The menu's timelines, less those named.
Timelines PauseTimelines(std::initializer_list<std::string> without = {})
{
    Timelines t;
    // A name in `without` is left out, so the screen that needs it cannot open: with one name
    // given, 14 of the 15 timelines are returned.
    for (const char* name : {"subscr080", "subscr085", "subscr086", "subscr087", "subscr088", "subscr089", "subscr035",
                             "subscr036", "subscr037", "subscr038", "subscr040", "subscr050", "subscr051", "subscr052",
                             "subscr053"})
        if (std::find(without.begin(), without.end(), name) == without.end())
            t.push_back({name, Plain(100000)});
    return t;
}


// Holds at most one menu at a time. Open creates it; a test that closes it early sets the pointer
// to null, and TearDown then skips its own Close. The services are installed before a menu exists
// and removed only after it is closed, because closing still calls setFilter to turn the filter
// off.
class cPauseMenuTest : public cScreenTest {
protected:
    void SetUp() override
    {
        // A whole copy, because the tests change items, shortcuts, weapons, accessories and switch
        // bits in the global record.
        savedProgress = std::make_unique<cGameProgress>(gGameProgress);
        cScreenTest::SetUp();
        ASSERT_EQ(pack.Register(PauseTimelines()), 1);
        GameFlags::ClearBits(2, HudPauseBit);
        gPauseRoom = 0x100;
        gFilterOn = 0;
        cHudPauseMenu::cServices services;
        services.currentRoom = [] { return gPauseRoom; };
        cHudPauseMenu::SetServices(services);
        cHudPauseMenuHold::cServices hold;
        // Turning the filter off stores 0 whatever number comes with the call, so one value tells
        // both whether a filter is on and which.
        hold.setFilter = [](int on, int number) { gFilterOn = on != 0 ? number : 0; };
        cHudPauseMenuHold::SetServices(hold);
        // -1 is an empty slot. The shortcut tests compare against it, so all three slots start out
        // empty.
        for (int i = 0; i < 3; ++i)
            ItemSetShortcut(i, -1);
        // A known starting word: the menu replaces it while open, and ClosingUndoesTheHold expects
        // 1 to come back.
        BgmSelectorWord::Set(1);
    }
    void TearDown() override
    {
        if (menu != nullptr)
            menu->Close();
        // Only after Close, which still needs the services to undo the hold.
        cHudPauseMenu::SetServices({});
        cHudPauseMenuHold::SetServices({});
        // A test may end with a game flow request still pending or the hold flag set, above all
        // when an assertion stops it halfway; neither may carry over into the next test.
        GameFlowRequests::Reset();
        HudSystem::ClearHoldFlag();
        HudMenuTrigger = HudMenuDirection = 0;
        HudSystem::CloseButtonGuide(1);
        cScreenTest::TearDown();
        // The items, the slots and the chapter as the next suite expects them.
        gGameProgress = *savedProgress;
        GameFlags::ClearBits(2, HudPauseBit);
    }
    // With -1 the menu opens in its ordinary way, on the equipment tab. Other types are set before
    // the first update: 3 leads to the picture viewer and 4 to the mixing page.
    void Open(int type = -1)
    {
        menu = dynamic_cast<cHudPauseMenu*>(HudWorkManager::Create(cHudPauseMenu::kHudId, cHudPauseMenu::kPriority, -1));
        ASSERT_NE(menu, nullptr);
        if (type != -1)
            menu->SetOpenType(type);
    }
    // One frame: the menu with the input given, then the screens.
    void Frame(std::uint32_t trigger = 0, std::uint32_t direction = 0)
    {
        HudMenuTrigger = trigger;
        HudMenuDirection = direction;
        menu->Update();
        // Cleared before the screens step, so one call is one press for the menu and the next
        // frame starts without input.
        HudMenuTrigger = HudMenuDirection = 0;
        Step();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Runs idle frames until the state is reached (at most 200).
    bool RunTo(int state)
    {
        // If the state is already reached, no frame runs at all. A caller that needs the pages to
        // be open has to run further frames after this.
        for (int i = 0; i < 200 && menu->GetState() != state; ++i)
            Frame();
        return menu->GetState() == state;
    }
    // Gives null both for a row with no screen and for a screen that is not a cHudPausePage, so
    // tests check the result before posting to it.
    cHudPausePage* Page(int row) { return dynamic_cast<cHudPausePage*>(menu->GetScreen(row)); }
    // Decide leads into the state with the cue; then its first step runs.
    void DecideInto(int state, int cue)
    {
        // Earlier cues are dropped, so the last one in the list must come from this press.
        cues.clear();
        Frame(kDecide);
        ASSERT_EQ(menu->GetState(), state);
        ASSERT_FALSE(cues.empty());
        EXPECT_EQ(cues.back().second, cue);
        // Sub-state 0 is the step in which the state still opens its screen; the caller checks how
        // far it got.
        for (int i = 0; i < 20 && menu->GetSubState() == 0; ++i)
            Frame();
    }
    // The items tab with both its pages open.
    void OpenItems()
    {
        Open();
        // The menu lands on the equipment tab first, so the items tab is reached from there with
        // one press of the next key.
        ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
        Frames(3);
        Frame(kNext);
        ASSERT_EQ(menu->GetTab(), 1);
        ASSERT_TRUE(RunTo(cHudPauseMenu::kItems));
        // The tab stays in sub-state 0 until its pages are open, and results can only be posted to
        // pages that exist.
        for (int i = 0; i < 20 && menu->GetSubState() == 0; ++i)
            Frame();
        ASSERT_EQ(menu->GetSubState(), 1);
    }

    cHudPauseMenu* menu = nullptr;
    std::unique_ptr<cGameProgress> savedProgress;
};

TEST_F(cPauseMenuTest, StartHoldsTheGameAndLandsOnTheEquipmentTab)
{
    Open();
    // Checked before any frame has run: creating the menu already holds the game.
    EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
    EXPECT_EQ(menu->GetState(), cHudPauseMenu::kOpen);
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    EXPECT_EQ(menu->GetTab(), 0);
    EXPECT_EQ(gFilterOn, cHudPauseMenuHold::kMenuFilter);
    EXPECT_EQ(menu->GetHold().IsSoundPaused(), 1);
    EXPECT_EQ(menu->GetHold().IsHudHidden(), 1);
    EXPECT_EQ(IdWorkManager::IsLayerHidden(31), 1);
    EXPECT_EQ(BgmSelectorWord::Get(), cHudPauseMenuHold::kBgmMenuWord);
    EXPECT_EQ(menu->IsFinished(), 0);
}

TEST_F(cPauseMenuTest, ThePauseTriggerClosesOnlyAfterThirtyFrames)
{
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    // A precondition of the next press: if reaching the tab took 30 frames or more, the trigger
    // would rightly close the menu and the test would prove nothing.
    ASSERT_LT(menu->GetOpenedFrames(), cHudPauseMenu::kOpenedFrames);
    Frame(kPause);
    EXPECT_NE(menu->GetState(), cHudPauseMenu::kClosing);
    for (int i = 0; i < 60 && menu->GetOpenedFrames() < cHudPauseMenu::kOpenedFrames; ++i)
        Frame();
    Frame(kPause);
    // Both states are accepted, since the menu may already have passed through closing by the time
    // the frame ends.
    EXPECT_TRUE(menu->GetState() == cHudPauseMenu::kClosing || menu->GetState() == cHudPauseMenu::kFinished);
    ASSERT_TRUE(RunTo(cHudPauseMenu::kFinished));
    Frame();
    EXPECT_EQ(menu->IsFinished(), 1);
}

TEST_F(cPauseMenuTest, TabKeysWrapBothWays)
{
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    Frames(3);
    // From tab 0 the previous page is tab 3 (return), from tab 3 the next is 0.
    const struct {
        std::uint32_t key;
        int tab;
        int state;
    } steps[] = {{kPrev, 3, cHudPauseMenu::kReturn}, {kNext, 0, cHudPauseMenu::kEquipment},
                 {kNext, 1, cHudPauseMenu::kItems}, {kPrev, 0, cHudPauseMenu::kEquipment}};
    // The walk is tab 0, back to 3, on to 0, on to 1 and back to 0, so it crosses the wrap once in
    // each direction and then makes one plain step each way.
    for (const auto& s : steps) {
        // The return tab opens no page of its own, so there is no sub-state to wait for on it.
        for (int i = 0; i < 20 && menu->GetSubState() == 0 && menu->GetState() != cHudPauseMenu::kReturn; ++i)
            Frame();
        // Idle frames let the tab-switch delay run out, because the state handlers that take the
        // keys are held during it.
        Frames(10);
        Frame(s.key);
        EXPECT_EQ(menu->GetTab(), s.tab);
        EXPECT_EQ(menu->GetState(), s.state);
    }
}

// The return tab keeps the page left open behind it; the tab after it
// closes that page, not the return tab's nothing.
TEST_F(cPauseMenuTest, ThePageLeftForTheReturnTabClosesOnTheNextTab)
{
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    Frames(3);
    // Rows 1 and 2 hold the two equipment pages, of which row 2 is the accessories.
    ASSERT_NE(menu->GetScreen(1), nullptr);
    Frames(10);
    Frame(kPrev);
    ASSERT_EQ(menu->GetState(), cHudPauseMenu::kReturn);
    EXPECT_NE(menu->GetScreen(1), nullptr) << "the equipment page stays behind the return tab";
    Frames(10);
    // From tab 3 the previous tab is 2, the collection. This switch, not the one onto the return
    // tab, is what closes both equipment pages.
    Frame(kPrev);
    ASSERT_EQ(menu->GetTab(), 2);
    EXPECT_EQ(menu->GetScreen(1), nullptr);
    EXPECT_EQ(menu->GetScreen(2), nullptr);
    ASSERT_TRUE(RunTo(cHudPauseMenu::kCollection));
    for (int i = 0; i < 40 && menu->GetSubState() == 0; ++i)
        Frame();
    EXPECT_NE(menu->GetScreen(5), nullptr);
    // Back through the return tab to the same page: it is kept, not reopened.
    cHudScreen* collection = menu->GetScreen(5);
    Frames(10);
    Frame(kNext);
    ASSERT_EQ(menu->GetTab(), 3);
    Frames(10);
    Frame(kPrev);
    ASSERT_EQ(menu->GetTab(), 2);
    // The same pointer as before the detour shows that the screen was kept open and not replaced
    // by a new one.
    EXPECT_EQ(menu->GetScreen(5), collection);
}

TEST_F(cPauseMenuTest, DecideOnTheReturnTabClosesTheMenu)
{
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    Frames(3);
    Frame(kPrev);
    ASSERT_EQ(menu->GetState(), cHudPauseMenu::kReturn);
    Frames(10);
    Frame(kDecide);
    EXPECT_EQ(menu->GetState(), cHudPauseMenu::kClosing);
}

TEST_F(cPauseMenuTest, TheQuickItemClosesTheMenuAndIsUsedOnlyOffTheShortcutSlots)
{
    // Starting from a count of 2, an item that lies on a shortcut slot stays at 2, while one that
    // is on no slot is used and drops to 1. The menu closes in both cases.
    const struct {
        int onSlot;
        int countAfter;
    } cases[] = {{1, 2}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onSlot);
        ItemSetCount(cHudPauseMenu::kQuickItem, 2);
        ItemSetShortcut(0, c.onSlot != 0 ? cHudPauseMenu::kQuickItem : -1);
        OpenItems();
        ASSERT_NE(Page(3), nullptr);
        // The result is put on the page as if the player had chosen it there; the menu picks it up
        // in its next update. On the item page 3 uses an item, 4 assigns it to a slot, and 5 and 6
        // switch it on and off.
        Page(3)->PostResult(3, cHudPauseMenu::kQuickItem, -1);
        Frame();
        EXPECT_EQ(menu->UsedQuickItem(), 1);
        EXPECT_EQ(menu->GetState(), cHudPauseMenu::kClosing);
        EXPECT_EQ(ItemGetCount(cHudPauseMenu::kQuickItem), c.countAfter) << "used only off the slots";
        menu->Close();
        menu = nullptr;
        // The closed menu and its screens get a step and a manager update to go away before the
        // next case creates a new menu.
        Step();
        HudWorkManager::Update();
    }
}

TEST_F(cPauseMenuTest, AssigningTheSlotsOwnItemClearsIt)
{
    OpenItems();
    cHudPausePage* items = Page(3);
    ASSERT_NE(items, nullptr);
    // Result 4 carries the item and then the slot. The first post puts item 5 on slot 1; the same
    // post again finds it there already and empties the slot to -1.
    items->PostResult(4, 5, 1);
    Frame();
    EXPECT_EQ(ItemGetShortcut(1), 5);
    items->PostResult(4, 5, 1);
    Frame();
    EXPECT_EQ(ItemGetShortcut(1), -1);
    // A slot outside the three changes nothing.
    items->PostResult(4, 5, 3);
    Frame();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ItemGetShortcut(i), -1);
    }
}

TEST_F(cPauseMenuTest, TheSwitchItemsTurnTheirOwnSwitchBitsOnAndOff)
{
    // Clears all 32 bits, so each case starts from an empty word.
    const auto clearAll = [] {
        for (int b = 0; b < 32; ++b)
            cGameProgress::ClearSwitchBit(b);
    };
    // Collects the switch bits into one word with bit 0 at the top: bit 0 is 0x80000000, bit 2 is
    // 0x20000000 and bit 31 is 1. Comparing the whole word also catches a bit that was set by
    // mistake.
    const auto bitsSet = [] {
        std::uint32_t word = 0;
        for (int b = 0; b < 32; ++b)
            word |= cGameProgress::TestSwitchBit(b) != 0 ? 0x80000000u >> b : 0;
        return word;
    };
    clearAll();
    OpenItems();
    cHudPausePage* items = Page(3);
    ASSERT_NE(items, nullptr);
    // Items 69 to 73 own bits 0, 2, 4, 3 and 1, so the bits do not follow the item order. Items 68
    // and 74 lie just outside that range and 11 far from it; they must set nothing.
    const struct {
        int item;
        std::uint32_t word;
    } cases[] = {{69, 0x80000000u}, {70, 0x20000000u}, {71, 0x08000000u}, {72, 0x10000000u},
                 {73, 0x40000000u}, {68, 0},           {74, 0},           {11, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        items->PostResult(5, c.item, -1);
        Frame();
        EXPECT_EQ(bitsSet(), c.word) << "on: only that item's bit";
        // Bit 31 belongs to none of these items. It is set before switching off, so the expected
        // word of 1 proves that only the item's own bit was cleared.
        cGameProgress::SetSwitchBit(31);
        items->PostResult(6, c.item, -1);
        Frame();
        EXPECT_EQ(bitsSet(), 1u) << "off: that item's bit cleared, the others kept";
        clearAll();
        EXPECT_EQ(menu->GetState(), cHudPauseMenu::kItems);
    }
}

TEST_F(cPauseMenuTest, RoomsB00AndF00RefuseTheItemPages)
{
    // Two rooms that lock the item pages and one ordinary room, which shows that the same steps do
    // work when nothing is locked.
    const struct {
        int room;
        int locked;
    } cases[] = {{0xb00, 1}, {0xf00, 1}, {0x100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        gPauseRoom = c.room;
        OpenItems();
        EXPECT_EQ(menu->GetLockedRoom(), c.locked);
        EXPECT_EQ(Page(3)->IsActive(), c.locked != 0 ? 0 : 1);
        // Inactive in every case: in an ordinary room the focus starts on row 3, and in a locked
        // room neither page is active.
        EXPECT_EQ(Page(4)->IsActive(), 0);
        Page(3)->PostResult(4, 5, 0);
        Frame();
        EXPECT_EQ(ItemGetShortcut(0), c.locked != 0 ? -1 : 5) << "a locked page's result is not taken";
        ItemSetShortcut(0, -1);
        if (c.locked != 0) {
            // Even with both pages locked, cancel must still lead back to the tab bar.
            Frame(kCancel);
            EXPECT_EQ(menu->GetState(), cHudPauseMenu::kTabBar);
        }
        menu->Close();
        menu = nullptr;
        Step();
        HudWorkManager::Update();
    }
}

TEST_F(cPauseMenuTest, OpenType4GrantsItemOneAndLandsOnTheMixingPage)
{
    // Starting from none, the 10 found below can only come from the open type. They are counted
    // before any frame runs, so setting the type already grants them.
    ItemSetCount(1, 0);
    Open(4);
    EXPECT_EQ(ItemGetCount(1), 10);
    EXPECT_EQ(menu->GetOpenMode(), 2);
    ASSERT_TRUE(RunTo(cHudPauseMenu::kViewerDetail));
    EXPECT_EQ(menu->GetTab(), 2);
    Frames(40);
    Frame(kCancel);
    // The mixing page belongs to tab 2, but cancel leads to the items tab with the focus on its
    // second pane, so row 4 is active there and not row 3.
    ASSERT_TRUE(RunTo(cHudPauseMenu::kItems));
    for (int i = 0; i < 40 && menu->GetSubState() == 0; ++i)
        Frame();
    EXPECT_EQ(menu->GetTab(), 1);
    EXPECT_EQ(menu->GetFocus(), 1);
    EXPECT_EQ(Page(4)->IsActive(), 1);
    EXPECT_EQ(Page(3)->IsActive(), 0);
}

// The picture viewer's intro grants item 62 once items 40-61 and 63-67
// are all found, never while one of them is missing.
TEST_F(cPauseMenuTest, ThePictureViewerGrantsItem62OnceTheOtherPicturesAreFound)
{
    // -1 leaves nothing out. 50 lies inside the first range and 67 is the last item of the second,
    // so an end bound that is one short would be noticed.
    for (int missing : {-1, 50, 67}) {
        SCOPED_TRACE(missing);
        // Marks from the previous case would hide the missing item, so each case starts again from
        // the saved progress.
        gGameProgress = *savedProgress;
        for (int item = 40; item <= 67; ++item)
            if (item != 62 && item != missing)
                ItemMarkObtained(item);
        ASSERT_EQ(ItemIsUsable(62), 0);
        Open(3);
        ASSERT_TRUE(RunTo(cHudPauseMenu::kViewerDetail));
        EXPECT_EQ(ItemIsUsable(62), missing == -1 ? 1 : 0);
        menu->Close();
        menu = nullptr;
        Step(2);
    }
}

TEST_F(cPauseMenuTest, ClosingWaitsUntilTheGameFlowIsIdle)
{
    // Static, because the listener captures nothing; set to 0 on its own line, since a static
    // keeps its value if the test runs again in the same process.
    static int requests = 0;
    requests = 0;
    // Adds up the kinds instead of counting the calls, so a total of 1 means a single request, and
    // of kind 1.
    ASSERT_EQ(GameFlowRequests::AddListener([](int kind) { requests += kind; }), 1);
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    Frames(3);
    Frame(kPrev);
    Frames(10);
    Frame(kDecide);
    ASSERT_EQ(menu->GetState(), cHudPauseMenu::kClosing);
    // Long enough for the screens to end, yet the menu stays in closing: it finishes only once the
    // request is reported done.
    Frames(40);
    EXPECT_EQ(requests, 1) << "one request of kind 1";
    EXPECT_EQ(menu->GetState(), cHudPauseMenu::kClosing);
    GameFlowRequests::Done();
    Frame();
    Frame();
    EXPECT_EQ(menu->IsFinished(), 1);
}

TEST_F(cPauseMenuTest, Accessory12EquippedAndRemovedSetsItsWord)
{
    // A known start, so that both later values are seen to be written by the menu.
    Accessory12State::Set(Accessory12State::kNone);
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    Frames(3);
    cHudPausePage* accessories = Page(2);
    ASSERT_NE(accessories, nullptr);
    // The accessory must be owned before it can be equipped, and the open page has to be refreshed
    // to take notice of the change.
    gGameProgress.weaponSets.SetAccessoryOwned(12);
    accessories->Refresh();
    // Moves the focus from the equipment list to the accessories pane, whose results are tested
    // next.
    Frame(0, HudMenuInput::kRight);
    ASSERT_EQ(menu->GetFocus(), 1);
    // On this page result 3 carries the accessory and the slot. The first post equips 12 in slot
    // 2; posting the same pair again takes it off, which leaves 0 in the slot.
    accessories->PostResult(3, 12, 2);
    Frame();
    EXPECT_EQ(gGameProgress.weaponSets.GetEquippedAccessory(2), 12);
    EXPECT_EQ(Accessory12State::Get(), Accessory12State::kEquipped);
    EXPECT_EQ(menu->IsEquipmentChanged(), 1);
    accessories->PostResult(3, 12, 2);
    Frame();
    EXPECT_EQ(gGameProgress.weaponSets.GetEquippedAccessory(2), 0);
    EXPECT_EQ(Accessory12State::Get(), Accessory12State::kRemoved);
    // A slot or an accessory outside the record changes nothing.
    accessories->PostResult(3, 13, 0);
    Frame();
    accessories->PostResult(3, 3, 3);
    Frame();
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(gGameProgress.weaponSets.GetEquippedAccessory(slot), 0);
    }
}

TEST_F(cPauseMenuTest, ClosingUndoesTheHold)
{
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    ASSERT_TRUE(SoundState::Test(SoundState::kSubScreen)) << "the in-game sounds paused";
    // Closed straight from an open tab, without the closing state. The flags, filter, layer and
    // music word are checked with no frame in between, so Close itself must undo the hold; only
    // the screens are given a step to end.
    menu->Close();
    menu = nullptr;
    EXPECT_FALSE(SoundState::Test(SoundState::kSubScreen));
    EXPECT_FALSE(GameFlags::Test(2, HudPauseBit));
    EXPECT_FALSE(GameFlags::Test(2, 0x8u));
    EXPECT_FALSE(GameFlags::Test(14, 0x100u));
    EXPECT_EQ(gFilterOn, 0);
    EXPECT_EQ(IdWorkManager::IsLayerHidden(31), 0);
    EXPECT_EQ(BgmSelectorWord::Get(), 1);
    Step();
    EXPECT_EQ(HudSystem::OpenScreenCount(), 0) << "every screen ended";
}

TEST_F(cPauseMenuTest, AScreenEndedUnderTheMenuIsDropped)
{
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    Frames(3);
    cHudScreen* accessories = menu->GetScreen(2);
    ASSERT_NE(accessories, nullptr);
    // Ends the screen without the menu being asked. Its row must read null after the step, or the
    // menu would go on using a screen that is gone.
    HudSystem::CloseScreen(accessories);
    Step();
    EXPECT_EQ(menu->GetScreen(2), nullptr);
    // The tab bar ended too: the menu waits without touching it.
    HudSystem::CloseScreen(menu->GetScreen(0));
    Step();
    // Each of these frames updates the menu without its tab bar, and it must stay on its tab
    // through all of them.
    Frames(5);
    EXPECT_EQ(menu->GetScreen(0), nullptr);
    EXPECT_EQ(menu->GetState(), cHudPauseMenu::kEquipment);
}

TEST_F(cPauseMenuTest, AViewerBannerClosedUnderTheMenuIsDropped)
{
    Open(3);
    ASSERT_TRUE(RunTo(cHudPauseMenu::kViewerDetail));
    // The banner is a work of its own in the manager, not one of the menu's screens, so it can be
    // closed separately.
    cHudWork* banner = HudWorkManager::Find(cHudPauseMenu::kBannerId);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(menu->GetBanner(), banner);
    banner->Close();
    // Removes the closed banner before the menu's next update, which then has to find that its
    // banner no longer exists.
    HudWorkManager::KillDead();
    Frame();
    EXPECT_EQ(menu->GetBanner(), nullptr);
    // Back to the list and out of the viewer: the release does not touch it.
    Frames(40);
    Frame(kCancel);
    ASSERT_TRUE(RunTo(cHudPauseMenu::kViewerList));
    Frame(kCancel);
    ASSERT_TRUE(RunTo(cHudPauseMenu::kCollection));
    EXPECT_EQ(HudWorkManager::Find(cHudPauseMenu::kBannerId), nullptr);
}

TEST_F(cPauseMenuTest, PointerRowsAreRebuiltAndTheTabsTakeClicks)
{
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    Frames(3);
    const MenuHitRect& tab2 = menu->GetHitRow(2);
    EXPECT_EQ(tab2.left, 657);
    EXPECT_EQ(tab2.right, 773);
    EXPECT_EQ(menu->GetHitTable().count, static_cast<std::uint32_t>(cHudPauseMenu::kHitRows));
    EXPECT_EQ(HudPointerSelection.owner, menu);
    // Without an owner the click is refused with 0 and nothing changes.
    EXPECT_EQ(cHudPauseMenu::OnPointer(nullptr, 2), 0);
    // A click on a tab row takes effect inside the call: the tab and the state have changed before
    // another frame runs.
    EXPECT_EQ(cHudPauseMenu::OnPointer(menu, 1), 1);
    EXPECT_EQ(menu->GetTab(), 1);
    EXPECT_EQ(menu->GetState(), cHudPauseMenu::kItems);
}

// The back prompt's row follows the game language, not the platform
// client's own order of languages.
TEST_F(cPauseMenuTest, TheBackPromptRowFollowsTheGameLanguage)
{
    const int saved = GetLanguage();
    const struct {
        int language;
        int left;
    } cases[] = {{0, 995}, {1, 1020}, {3, 955}, {4, 1000}, {5, 980}, {6, 1000}};
    for (const auto& c : cases) {
        // Set before the menu opens, so that the rows of this menu are built for the language
        // under test.
        SetLanguage(c.language);
        Open();
        ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
        Frames(3);
        EXPECT_EQ(menu->GetHitRow(6).left, c.left) << "language " << c.language;
        menu->Close();
        menu = nullptr;
        Step();
    }
    SetLanguage(saved);
}

// After each state handler the player's status is refreshed, once a frame;
// not while the tab-switch delay holds the handlers.
TEST_F(cPauseMenuTest, ThePlayersStatusIsRefreshedAfterEachHandler)
{
    static int refreshes;
    // Starts from the installed services and adds one, because replacing them all would lose the
    // room lookup from SetUp.
    cHudPauseMenu::cServices services = cHudPauseMenu::GetServices();
    services.playerStatusRefresh = [] { ++refreshes; };
    cHudPauseMenu::SetServices(services);
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    Frames(3);
    refreshes = 0;
    Frames(5);
    EXPECT_EQ(refreshes, 5);
    refreshes = 0;
    Frame(kNext);
    // Of these frames only the last runs a handler, since the delay holds the others. With the
    // switching frame itself that makes 2 refreshes, however long the delay is.
    Frames(cHudPauseMenu::kSwitchDelay);
    EXPECT_EQ(refreshes, 2) << "the switching frame and the one after the delay";
}

// Only the two-pane tabs have the pane switch (row 8): the rows follow the
// tab they are shown on, whichever way it was reached.
TEST_F(cPauseMenuTest, ThePaneSwitchRowFollowsTheTab)
{
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    Frames(3);
    // The walk goes up to the collection tab and back down, so both two-pane tabs are also reached
    // from the other side. Key 0 presses nothing and checks the tab the menu opens on.
    const struct {
        std::uint32_t key;
        int state;
        bool paneSwitch;
    } steps[] = {{0, cHudPauseMenu::kEquipment, true},
                 {kNext, cHudPauseMenu::kItems, true},
                 {kNext, cHudPauseMenu::kCollection, false},
                 {kPrev, cHudPauseMenu::kItems, true},
                 {kPrev, cHudPauseMenu::kEquipment, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.state);
        if (s.key != 0)
            Frame(s.key);
        ASSERT_TRUE(RunTo(s.state));
        Frames(20);
        // Without a pane switch the row stays in the table but is no choice and has its left edge
        // at 0, so a row left over from the previous tab would fail here.
        EXPECT_EQ(menu->GetHitRow(8).kind == MenuHitRect::kChoice, s.paneSwitch);
        EXPECT_EQ(menu->GetHitRow(8).left, s.paneSwitch ? 620 : 0);
        EXPECT_EQ(menu->GetHitRow(6).right, 1177) << "the back prompt in every tab";
        EXPECT_EQ(HudPointerSelection.hitMap, &menu->GetHitTable());
    }
}

TEST_F(cPauseMenuTest, TheFacadesHoldTakesTheInputAndGivesItBackAFrameLate)
{
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    Frames(3);
    // The facade's flag, not the menu, takes the input away; the menu sees it in its next update.
    HudSystem::SetHoldFlag();
    Frame();
    EXPECT_EQ(menu->IsInputEnabled(), 0);
    Frames(10);
    Frame(kPrev);
    EXPECT_EQ(menu->GetTab(), 0) << "no tab key while held";
    HudSystem::ClearHoldFlag();
    // The first frame after the release only turns the input back on and its key is lost. The same
    // key on the next frame goes from tab 0 back to tab 3.
    Frame(kPrev);
    EXPECT_EQ(menu->IsInputEnabled(), 1);
    EXPECT_EQ(menu->GetTab(), 0) << "input starts one frame later";
    Frame(kPrev);
    EXPECT_EQ(menu->GetTab(), 3);
}

TEST_F(cPauseMenuTest, TheBackPromptPostsCancelAndThePaneRowSwitchesPanes)
{
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    Frames(3);
    HudMenuTrigger = 0;
    // The back prompt only puts a cancel into the trigger word, for a later update to act on. The
    // word is cleared before and after, so the bit seen is the one from this click.
    EXPECT_EQ(cHudPauseMenu::OnPointer(menu, 6), 1);
    EXPECT_NE(HudMenuTrigger & HudMenuInput::kCancelA, 0u);
    HudMenuTrigger = 0;
    // Unlike the back prompt, the pane row moves the focus at once, with no frame in between.
    EXPECT_EQ(cHudPauseMenu::OnPointer(menu, 8), 1);
    EXPECT_EQ(menu->GetFocus(), 1);
    EXPECT_EQ(cHudPauseMenu::OnPointer(menu, 30), 0);
}

TEST_F(cPauseMenuTest, WithoutATabBarTimelineTheMenuFinishesAtOnce)
{
    // With no timeline registered the tab bar cannot open. The menu then finishes within three
    // frames, unlike a missing page, on which it waits.
    pack.Unregister();
    Open();
    Frames(3);
    EXPECT_EQ(menu->IsFinished(), 1);
}

// A page that never opens: the menu waits on its tab, says so once after
// 600 frames in a row (however many of the tab's pages are missing) and
// keeps waiting.
TEST_F(cPauseMenuTest, AWaitWithoutATimeOutIsLoggedOnceAfter600FramesAndGoesOn)
{
    const std::string line = "[cHudPauseMenu] state 5 waits on a screen that does not open";
    // Either equipment page alone and then both: two missing pages must still give one message,
    // not one each.
    const std::initializer_list<std::string> missing[] = {{"subscr085"}, {"subscr086"}, {"subscr085", "subscr086"}};
    for (const auto& without : missing) {
        SCOPED_TRACE(*without.begin() + " of " + std::to_string(without.size()));
        // Replaces the full set of timelines from SetUp with the one that lacks this case's pages.
        pack.Unregister();
        ASSERT_EQ(pack.Register(PauseTimelines(without)), 1);
        // A new capture for each case, so its count starts at 0.
        Hw::cDebugCapture log;
        Open();
        ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
        // The checks fall at about 590, 610 and 1810 frames of waiting: before the limit, just
        // after it, and long enough for two more waits in which a repeated message would show.
        Frames(cHudPauseMenu::kWatchFrames - 10);
        EXPECT_EQ(CountOf(log.Text(), line), 0) << log.Text();
        Frames(20);
        EXPECT_EQ(CountOf(log.Text(), line), 1) << log.Text();
        Frames(2 * cHudPauseMenu::kWatchFrames);
        EXPECT_EQ(CountOf(log.Text(), line), 1) << "said once";
        EXPECT_EQ(menu->GetState(), cHudPauseMenu::kEquipment);
        EXPECT_EQ(menu->GetSubState(), 0) << "still waiting";
        EXPECT_EQ(menu->IsFinished(), 0);
        menu->Close();
        menu = nullptr;
        Step();
        HudWorkManager::Update();
    }
}

// While its pages are open the menu waits on nothing; once the tab bar has
// ended under it the wait on the bar is said once too.
TEST_F(cPauseMenuTest, AWaitOnAnEndedTabBarIsLoggedOnce)
{
    Hw::cDebugCapture log;
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    Frames(cHudPauseMenu::kWatchFrames - 10);
    // The long idle run must not have counted towards the limit; otherwise the wait on the bar
    // would be reported too early.
    EXPECT_EQ(menu->GetWatch().GetFrames(), 0) << "the open pages wait on nothing";
    HudSystem::CloseScreen(menu->GetScreen(0));
    Step();
    Frames(cHudPauseMenu::kWatchFrames + 10);
    EXPECT_EQ(CountOf(log.Text(), "[cHudPauseMenu] state 5 waits on the tab bar"), 1) << log.Text();
    EXPECT_EQ(menu->GetState(), cHudPauseMenu::kEquipment);
}

TEST_F(cPauseMenuTest, TheCollectionEntryExplainsAnUncollectedEntryAndBackRecountsTheList)
{
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    // Goes straight to the list page instead of through the tabs and the collection menu.
    menu->ChangeState(cHudPauseMenu::kPage050);
    // The selection is negative until the list has answered, and decide needs an entry to act on.
    for (int i = 0; i < 20 && menu->GetCollectionSelection() < 0; ++i)
        Frame();
    ASSERT_EQ(menu->GetCollectionSelection(), 0) << "the list answers its first entry";
    auto* list = dynamic_cast<cHudScreenSubscr050*>(menu->GetScreen(cHudPauseMenu::kCollectionListRow));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetShownCount(2), 0);
    // The asserts in DecideInto return only from that helper; the wrapper ends the test as well
    // when one of them fails.
    ASSERT_NO_FATAL_FAILURE(DecideInto(cHudPauseMenu::kPage051, cHudPauseMenu::kEntryDecideCue));
    ASSERT_EQ(menu->GetSubState(), 1);
    ASSERT_NE(menu->GetScreen(cHudPauseMenu::kEntryDetailRow), nullptr);
    const std::uint32_t text = cHudPauseMenu::kEntryTextBase - cHudScreenSubscr050::kFirstEntries;
    EXPECT_EQ(cHudMessageStack::Top(), text) << "entry 0 is not collected: its explanation shows";
    Frames(3);
    // Collected meanwhile: back pops the text and the list recounts.
    DiscoveryMarkSilent(1);
    Frame(kCancel);
    EXPECT_EQ(menu->GetState(), cHudPauseMenu::kPage050);
    EXPECT_NE(cHudMessageStack::Top(), text);
    EXPECT_EQ(list->GetShownCount(2), 1);
    Step(2);
    EXPECT_EQ(menu->GetScreen(cHudPauseMenu::kEntryDetailRow), nullptr) << "the detail screen is closed";
    // Now collected: decide shows the entry without a text.
    for (int i = 0; i < 5 && menu->GetCollectionSelection() < 0; ++i)
        Frame();
    Frame(kDecide);
    for (int i = 0; i < 20 && menu->GetSubState() == 0; ++i)
        Frame();
    EXPECT_EQ(menu->GetState(), cHudPauseMenu::kPage051);
    EXPECT_NE(cHudMessageStack::Top(), text);
}

TEST_F(cPauseMenuTest, TheViewerListPageRunsItsReloadUnderTheMenu)
{
    // subscr040 with its list, panel and rows elements.
    Timelines timelines = PauseTimelines();
    // The plain timeline lacks the elements that this page's list works on, so their tracks are
    // added before it is registered again.
    for (auto& [name, spec] : timelines)
        if (name == "subscr040") {
            spec.tracks[0].id = 0;
            for (int id : {1, 2, 5}) {
                fixtures::HtlTrackSpec t;
                t.id = id;
                t.elementId = element_test::kElement;
                t.keys = {{1, 1, 0, spec.endFrame + 1}};
                spec.tracks.push_back(t);
            }
        }
    ASSERT_EQ(pack.Register(timelines), 1);
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    menu->ChangeState(cHudPauseMenu::kPage040);
    auto* list = dynamic_cast<cHudScreenSubscr040*>(menu->GetScreen(12));
    // The screen opens some frames after the state change, so the row is read again each frame;
    // the cast gives null until the page is there.
    for (int i = 0; i < 20 && list == nullptr; ++i) {
        Frame();
        list = dynamic_cast<cHudScreenSubscr040*>(menu->GetScreen(12));
    }
    ASSERT_NE(list, nullptr);
    Frames(3);
    list->SetRowCount(30);
    list->Step(44);
    // A precondition: the step must have started a reload, or finding the page idle later would
    // prove nothing.
    ASSERT_NE(list->GetReloadStep(), cHudScreenSubscr040::kIdle);
    // Nothing here calls the page directly, so the reload can only get back to idle if the menu's
    // own updates carry it on.
    Frames(30);
    EXPECT_EQ(list->GetReloadStep(), cHudScreenSubscr040::kIdle) << "the menu steps the page each frame";
}

// The extras view and its entry under the menu: decide opens the chosen
// entry only while the shop has an offer on sale, leaving the entry
// refreshes the view, cancel leaves for the viewer's release.
TEST_F(cPauseMenuTest, TheExtrasViewOpensAnEntryOnlyWhileTheShopHasAnOfferOnSale)
{
    Timelines timelines = PauseTimelines();
    for (auto& [name, spec] : timelines)
        if (name == "subscr052" || name == "subscr053") {
            spec.tracks[0].id = 0;
            fixtures::HtlTrackSpec t;
            t.id = cHudScreenSubscr052::kListTrack;
            t.elementId = element_test::kElement;
            t.keys = {{1, 1, 0, spec.endFrame + 1}};
            spec.tracks.push_back(t);
        }
    ASSERT_EQ(pack.Register(timelines), 1);
    gGameProgress.difficulty = 1;
    Open();
    ASSERT_TRUE(RunTo(cHudPauseMenu::kEquipment));
    menu->ChangeState(cHudPauseMenu::kPage052);
    for (int i = 0; i < 20 && menu->GetExtrasSelection() < 0; ++i)
        Frame();
    ASSERT_EQ(menu->GetExtrasSelection(), 0);
    auto* list = dynamic_cast<cHudScreenSubscr052*>(menu->GetScreen(cHudPauseMenu::kExtrasListRow));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetEntryCount(), 14);
    // The locked cell depends on this weapon, so the test first makes sure that it is not owned.
    ASSERT_EQ(gGameProgress.weaponSets.IsWeaponOwned(3), 0);
    EXPECT_EQ(list->GetShownCell(0), cHudScreenSubscr052::kLocked) << "extra 0 wants weapon 3";
    // Moves from entry 0 to entry 1, so that the entry opened below is seen to be the chosen one
    // and not simply the first.
    MenuPress(0, HudMenuInput::kDown);
    Frame();
    MenuPress(0);
    ASSERT_EQ(menu->GetExtrasSelection(), 1);

    // 1 means that the shop has an offer on sale, the condition for decide to open an entry.
    ASSERT_EQ(ShopAvailability(), 1);
    ASSERT_NO_FATAL_FAILURE(DecideInto(cHudPauseMenu::kPage053, cHudPauseMenu::kExtrasDecideCue));
    auto* entry = dynamic_cast<cHudScreenSubscr053*>(menu->GetScreen(cHudPauseMenu::kExtrasEntryRow));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetEntry(), 1);
    // Extra 0 comes on sale meanwhile: leaving the entry shows it.
    gGameProgress.weaponSets.SetWeaponOwned(3);
    Frame(kCancel);
    EXPECT_EQ(menu->GetState(), cHudPauseMenu::kPage052);
    EXPECT_EQ(list->GetShownCell(0), cHudScreenSubscr052::kOnSale);
    Step(2);
    EXPECT_EQ(menu->GetScreen(cHudPauseMenu::kExtrasEntryRow), nullptr) << "the entry screen is closed";

    // Everything bought: decide on an entry does nothing.
    ShopBuyEverything();
    ASSERT_EQ(ShopAvailability(), 0);
    Frames(2);
    EXPECT_EQ(list->GetShownCell(0), cHudScreenSubscr052::kOnSale) << "shown as of the last refresh";
    Frame(kDecide);
    EXPECT_EQ(menu->GetState(), cHudPauseMenu::kPage052) << "nothing on sale: decide is ignored";
    // Cancel must still work with nothing on sale. It leads to the viewer's release, which closes
    // the list screen over the next steps.
    Frame(kCancel);
    EXPECT_EQ(menu->GetState(), cHudPauseMenu::kViewerRelease);
    Step(2);
    EXPECT_EQ(menu->GetScreen(cHudPauseMenu::kExtrasListRow), nullptr) << "cancel closes the view";
}

} // namespace
} // namespace screen_test
