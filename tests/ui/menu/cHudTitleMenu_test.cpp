// The title menu element in its menu state over the menu panel's fixture
// layout, stepped with menu words: the item skipped without the online
// service, the refused sub-menu B item and the leave flag's wait; the
// developer's scripted choices counted over the start wait.

#include "ui/element/ListTestSupport.h"

#include "esp/EspCallEffect.h"
#include "hw/input/InputPoll.h"
#include "state/GameProgress.h"
#include "scene/TitleSignIn.h"
#include "sound/SoundApi.h"
#include "ui/element/HudFacade.h"
#include "ui/menu/cHudTitleMenu.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/cTitleMenuPanel.h"
#include "ui/layout/cIdWorkBase.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace list_test;

// Steps the title menu through its attract picture, start wait, main menu and two sub-menus, and
// checks the cursor, the leave flag with its result, the sound cues and the pointer table. Tests
// enter either through MainMenu(), which goes straight to the menu state, or through
// AtStartWait(), which shows the picture and steps until the start press is awaited. A decision
// raises the leave flag with a result, and the menu then takes no input until Acknowledge(). The
// script, the online service state, progress flag 1 and the sound observer are shared by all
// menus, so the fixture resets them on both sides of a test.
constexpr std::uint32_t kDown = HudMenuInput::kDown, kUp = HudMenuInput::kUp, kDecide = HudMenuInput::kDecide;

class cTitleMenuTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        // With no test creator set, Create() has to yield the real element, which the casts to
        // cHudTitleMenu below rely on.
        HudWorkFactory::SetTestCreator(nullptr);
        const std::vector<int> parts = {50, 51, 100, 201, 202, 203, 204, 205, 206, 301, 302, 303, 304, 800, 801};
        // The attract picture (scene 100) shares the panel's file.
        ASSERT_EQ(RegisterFor(cTitleMenuPanel::kHudId, {Numbered(15, parts), Numbered(17, parts), Numbered(18, parts),
                                                        Numbered(100, {11, 12, 13, 200, 201, 202})}),
                  1);
        // Records played cues in order and passes over other kinds of sound call. The lambda holds
        // this fixture's pointer, so TearDown must put the previous observer back before the
        // fixture is destroyed.
        previous = SoundSetSeObserver([this](const SoundSeCall& c) {
            if (c.kind == SoundSeCall::kPlay)
                cues.push_back(c.cue);
        });
        cGameProgress::ClearFlagSet1(1);
        TitleSetOnlineServiceReady(1);
        cHudTitleMenu::ResetScript();
    }
    void TearDown() override
    {
        cHudTitleMenu::ResetScript();
        TitleSetOnlineServiceReady(1);
        cGameProgress::ClearFlagSet1(1);
        SoundSetSeObserver(previous);
        // The facade keeps the guide it showed.
        HudSystem::CloseButtonGuide(1);
        cListElements::TearDown();
    }
    // The menu in its main menu, its first item selected, cues cleared.
    cHudTitleMenu* MainMenu(int index)
    {
        // The index is a number of Down presses, not an item number: without the online service
        // item 2 is skipped, so MainMenu(2) would end on item 3.
        auto* menu = dynamic_cast<cHudTitleMenu*>(HudWorkManager::Create(cHudTitleMenu::kHudId, 20, -1));
        EXPECT_NE(menu, nullptr);
        // An ASSERT cannot be used in a function that returns a value, so null goes back and each
        // caller asserts on it.
        if (menu == nullptr)
            return nullptr;
        menu->ChangeState(cHudTitleMenu::kMenus);
        // The first two steps open the list and select item 0; a Down sent during them would not
        // be counted on to move the cursor.
        StepWith(menu);
        StepWith(menu);
        EXPECT_NE(menu->GetMenuList(), nullptr);
        for (int i = 0; i < index; ++i)
            StepWith(menu, 0, kDown);
        cues.clear();
        return menu;
    }

    // A menu shown at its attract picture, stepped until it waits for the
    // start press.
    cHudTitleMenu* AtStartWait()
    {
        auto* menu = dynamic_cast<cHudTitleMenu*>(HudWorkManager::Create(cHudTitleMenu::kHudId, 20, -1));
        EXPECT_NE(menu, nullptr);
        if (menu == nullptr)
            return nullptr;
        menu->ShowAttract();
        // Stops as soon as the wait begins; 200 steps is the limit for a menu that does not get
        // there, which the check below then reports.
        for (int f = 0; f < 200 && menu->IsWaitingForStart() == 0; ++f)
            StepWith(menu);
        EXPECT_EQ(menu->IsWaitingForStart(), 1);
        return menu;
    }

    std::vector<int> cues;
    SoundSeObserver previous;
};

// The attract picture's panes show slices of the resolved scene, and the
// effect of the title room's bank starts as the logo settles.
TEST_F(cTitleMenuTest, TheAttractPanesShowTheSceneAndTheSignInStartsTheRoomEffect)
{
    cHudTitleMenu* menu = AtStartWait();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetAttract(), nullptr);
    // Each row holds four u, v pairs: upper left, upper right, lower left, lower right. All panes
    // are 0.867 wide and 0.6 high, as in 1.137 - 0.27 and 0.57 + 0.03, and each pane lies 0.2 less
    // in u and 0.2 more in v than the one before it.
    const struct {
        int part;
        float uv[8];
    } panes[] = {{200, {0.27f, -0.03f, 1.137f, -0.03f, 0.27f, 0.57f, 1.137f, 0.57f}},
                 {201, {0.07f, 0.17f, 0.937f, 0.17f, 0.07f, 0.77f, 0.937f, 0.77f}},
                 {202, {-0.13f, 0.37f, 0.737f, 0.37f, -0.13f, 0.97f, 0.737f, 0.97f}}};
    for (const auto& p : panes) {
        const cIdWorkBase* o = menu->GetAttract()->GetPart(p.part);
        ASSERT_NE(o, nullptr) << p.part;
        for (int i = 0; i < 8; ++i) {
            EXPECT_FLOAT_EQ(o->customUv[i], p.uv[i]) << p.part << " " << i;
        }
        EXPECT_FLOAT_EQ(menu->GetAttract()->GetPartBaseColor(p.part).x, 1024.0f * 255.0f) << p.part;
    }
    EXPECT_EQ(menu->GetAttract()->GetPart(13)->customUv[0], 0.0f) << "other parts keep their pattern";

    // The press is up for a single step; the state changes in a later one, within the 40 the loop
    // allows.
    gPadState[0].pressed = 0x10;
    StepWith(menu);
    gPadState[0].pressed = 0;
    // Read after the press step, so the one extra call must come from the steps that follow it,
    // not from the press itself.
    const int calls = EspManager::EffectCallCount();
    for (int f = 0; f < 40 && menu->GetState() == cHudTitleMenu::kAttract; ++f)
        StepWith(menu);
    EXPECT_EQ(menu->GetState(), cHudTitleMenu::kMenus);
    ASSERT_EQ(EspManager::EffectCallCount(), calls + 1);
    EXPECT_EQ(EspManager::LastEffectCall().owner, 0xF000);
    EXPECT_EQ(EspManager::LastEffectCall().effect, 1);
    menu->Close();
}

TEST_F(cTitleMenuTest, TheChoiceScriptTakesPairsAndRefusesMalformedText)
{
    // A pair is a choice and the frames of start wait before it is made. In " 0 10  7 20 " the two
    // waits add up to 30, the length of the loop below. Blank text is accepted and makes no
    // choice; a lone number, a negative one or choice 13 is refused. "3 5 y" is refused as a
    // whole, yet the pair read before the bad character still plays, hence ok 0 with one choice.
    const struct {
        const char* text;
        int ok;
        int choices;
    } cases[] = {
        {"0 10", 1, 1}, {" 0 10  7 20 ", 1, 2}, {"", 1, 0}, {"   ", 1, 0}, {"x", 0, 0},
        {"0", 0, 0},      {"-1 5", 0, 0},         {"0 -3", 0, 0}, {"13 5", 0, 0}, {"3 5 y", 0, 1},
    };
    for (const auto& c : cases) {
        cHudTitleMenu::ResetScript();
        EXPECT_EQ(cHudTitleMenu::ScriptText(c.text), c.ok) << c.text;
        cHudTitleMenu* menu = AtStartWait();
        ASSERT_NE(menu, nullptr);
        int decided = 0;
        // Stopping at 3 is one above the largest expected count of 2, so a choice too many still
        // shows in the check.
        for (int f = 0; f < 30 && decided < 3; ++f) {
            StepWith(menu);
            if (menu->GetLeave() != 0) {
                ++decided;
                // The next choice needs the flag taken down and the start wait reached again.
                menu->Acknowledge();
                menu->ShowAttract();
                for (int g = 0; g < 200 && menu->IsWaitingForStart() == 0; ++g)
                    StepWith(menu);
            }
        }
        EXPECT_EQ(decided, c.choices) << c.text;
        menu->Close();
        // Lets the manager run once after Close(), before the next case creates its own menu.
        HudWorkManager::Update();
    }
    // A null text is refused, unlike the empty one, which is a valid script of no choices.
    EXPECT_EQ(cHudTitleMenu::ScriptText(nullptr), 0);
}

TEST_F(cTitleMenuTest, AScriptedChoiceCountsOnlyFramesThatTakeTheStartPress)
{
    // Set before any menu exists: the script belongs to the class, and the menu created next plays
    // it.
    cHudTitleMenu::Script(cHudTitleMenu::kResultOnline, 5);
    auto* menu = dynamic_cast<cHudTitleMenu*>(HudWorkManager::Create(cHudTitleMenu::kHudId, 20, -1));
    ASSERT_NE(menu, nullptr);
    // Without ShowAttract() the menu does not reach the start wait, so these 100 steps must leave
    // the count of 5 untouched.
    for (int f = 0; f < 100; ++f)
        StepWith(menu);
    EXPECT_EQ(menu->GetLeave(), 0) << "loading: no wait";
    menu->ShowAttract();
    for (int f = 0; f < 200 && menu->IsWaitingForStart() == 0; ++f)
        StepWith(menu);
    for (int f = 0; f < 3; ++f)
        StepWith(menu);
    // A held menu still reports the wait but does not take the start press. The ten steps are
    // twice the script's count, so counting them would raise the leave flag.
    menu->Hold();
    for (int f = 0; f < 10; ++f)
        StepWith(menu);
    EXPECT_EQ(menu->IsWaitingForStart(), 1) << "it still reports the wait";
    EXPECT_EQ(menu->GetLeave(), 0) << "held frames do not count";
    // Shown again: the hold is cleared and the wait begins after the
    // attract countdown.
    menu->ShowAttract();
    // The frames counted before the hold must survive ShowAttract(). They are too few for five by
    // themselves, and the rest come from this second wait.
    for (int f = 0; f < 1 + cHudTitleMenu::kAttractFrames; ++f)
        StepWith(menu);
    EXPECT_EQ(menu->GetLeave(), 0);
    StepWith(menu);
    ASSERT_EQ(menu->GetLeave(), 1) << "the fifth frame of the wait in all";
    EXPECT_EQ(menu->GetResult(), cHudTitleMenu::kResultOnline);
    EXPECT_EQ(menu->IsWaitingForStart(), 0);
    EXPECT_EQ(menu->GetAttract(), nullptr);
    EXPECT_EQ(menu->GetState(), cHudTitleMenu::kMenus);
    // The choice also moves the cursor to the item it stands for, here item 2.
    EXPECT_EQ(menu->GetMainIndex(), 2);
    menu->Acknowledge();
    StepWith(menu);
    EXPECT_EQ(menu->GetLeave(), 0) << "the script is spent";
}

TEST_F(cTitleMenuTest, TheScriptedMenuInputIsPolledOnlyInTheMenuState)
{
    // The entries are for the third and fourth poll. The many steps of AtStartWait() must not
    // count as polls, or both would be used up before the list exists.
    ASSERT_EQ(cHudTitleMenu::ScriptInputText("3 0 4, 4 0 4"), 1);
    cHudTitleMenu* menu = AtStartWait();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetMainIndex(), 0) << "the attract state polls nothing";
    menu->ChangeState(cHudTitleMenu::kMenus);
    std::vector<int> moves;
    for (int f = 0; f < 6; ++f) {
        // Called directly, with no menu words passed in, so the moves below can come from the
        // script alone.
        menu->Update();
        moves.push_back(menu->GetMainIndex());
    }
    // Frames 1-2 open the list and select item 0; Down on the third poll
    // (the first that takes input) and the fourth.
    EXPECT_EQ(moves, (std::vector<int>{0, 0, 1, 2, 2, 2}));
    EXPECT_EQ(HudMenuDirection, 0u) << "the last step's bits are taken out";
    EXPECT_EQ(cHudTitleMenu::ScriptInputText("1 x"), 0);
}

TEST_F(cTitleMenuTest, AScriptedChoiceSelectsItsItem)
{
    // Codes 0 and 2 are items of sub-menu A under main item 0 and equal their sub index;
    // kResultSubB1 is item 1 of sub-menu B under main item 3. A sub index of -1 marks a main menu
    // choice, where neither sub-menu is checked.
    const struct {
        int code, menu, mainIndex, subIndex;
    } cases[] = {
        {0, cHudTitleMenu::kSubMenuA, 0, 0},  {2, cHudTitleMenu::kSubMenuA, 0, 2},
        {cHudTitleMenu::kResultLoad, cHudTitleMenu::kMainMenu, 1, -1},
        {cHudTitleMenu::kResultExtra, cHudTitleMenu::kMainMenu, 4, -1},
        {cHudTitleMenu::kResultSubB1, cHudTitleMenu::kSubMenuB, 3, 1},
    };
    for (const auto& c : cases) {
        cHudTitleMenu* menu = AtStartWait();
        ASSERT_NE(menu, nullptr);
        menu->Decide(c.code);
        StepWith(menu);
        EXPECT_EQ(menu->GetLeave(), 1) << c.code;
        EXPECT_EQ(menu->GetResult(), c.code);
        EXPECT_EQ(menu->GetSubState(), c.menu) << c.code;
        EXPECT_EQ(menu->GetMainIndex(), c.mainIndex) << c.code;
        if (c.menu == cHudTitleMenu::kSubMenuA) {
            EXPECT_EQ(menu->GetSubIndexA(), c.subIndex) << c.code;
        }
        if (c.menu == cHudTitleMenu::kSubMenuB) {
            EXPECT_EQ(menu->GetSubIndexB(), c.subIndex) << c.code;
        }
        EXPECT_NE(menu->GetMenuList(), nullptr) << "the list is shown";
        menu->Close();
        HudWorkManager::Update();
    }
}

TEST_F(cTitleMenuTest, WithoutTheOnlineServiceItem2IsSkippedBothWaysAndByThePointer)
{
    TitleSetOnlineServiceReady(0);
    cHudTitleMenu* menu = MainMenu(1);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetMainIndex(), 1);
    StepWith(menu, 0, kDown);
    EXPECT_EQ(menu->GetMainIndex(), 3) << "down from 1 lands on 3";
    StepWith(menu, 0, kUp);
    EXPECT_EQ(menu->GetMainIndex(), 1) << "up from 3 lands on 1";
    // Pointer events of the main menu's rows are twice the item number, so 4 is item 2 and 6 is
    // item 3. The event returns 1 even though the item is disabled and the cursor stays.
    EXPECT_EQ(menu->OnPointer(4), 1);
    EXPECT_EQ(menu->GetMainIndex(), 1) << "the pointer on item 2 is ignored";
    menu->OnPointer(6);
    EXPECT_EQ(menu->GetMainIndex(), 3);
    TitleSetOnlineServiceReady(1);
    // Gives the menu one frame to take up the service's return before the pointer tries the item
    // again.
    StepWith(menu);
    menu->OnPointer(4);
    EXPECT_EQ(menu->GetMainIndex(), 2) << "with the service the pointer selects it";
}

TEST_F(cTitleMenuTest, SubMenuBItem0WithoutProgressFlag1IsRefused)
{
    // Set while the sub-menu opens and cleared just before the decide, so the refusal must come
    // from the flag as it stands at that moment, not as it stood on opening.
    cGameProgress::SetFlagSet1(1);
    auto* menu = dynamic_cast<cHudTitleMenu*>(HudWorkManager::Create(cHudTitleMenu::kHudId, 20, -1));
    ASSERT_NE(menu, nullptr);
    menu->OpenSubMenuB();
    StepWith(menu);
    StepWith(menu);
    ASSERT_EQ(menu->GetSubIndexB(), 0);
    cGameProgress::ClearFlagSet1(1);
    cues.clear();
    StepWith(menu, kDecide);
    EXPECT_EQ(cues, std::vector<int>{cHudWork::kCancelCue});
    EXPECT_EQ(menu->GetLeave(), 0) << "stays";
    EXPECT_EQ(menu->GetSubState(), cHudTitleMenu::kSubMenuB);
}

TEST_F(cTitleMenuTest, TheLeaveFlagHoldsInputUntilAcknowledged)
{
    cHudTitleMenu* menu = MainMenu(1);
    ASSERT_NE(menu, nullptr);
    StepWith(menu, kDecide);
    EXPECT_EQ(menu->GetLeave(), 1);
    EXPECT_EQ(menu->GetResult(), cHudTitleMenu::kResultLoad);
    EXPECT_EQ(cues, std::vector<int>{cHudWork::kDecideCue});
    cues.clear();
    // Neither a move nor a decide may get through while the flag is up, and neither may make a
    // sound.
    StepWith(menu, 0, kDown);
    StepWith(menu, kDecide);
    EXPECT_EQ(menu->GetMainIndex(), 1) << "no move while leaving";
    EXPECT_TRUE(cues.empty());
    menu->Acknowledge();
    EXPECT_EQ(menu->GetLeave(), 0);
    // One press moves from 1 to 2; had the Down sent earlier been kept and replayed, the cursor
    // would be on 3.
    StepWith(menu, 0, kDown);
    EXPECT_EQ(menu->GetMainIndex(), 2);
    EXPECT_EQ(cues, std::vector<int>{cHudWork::kCursorCue});
}

TEST_F(cTitleMenuTest, EachMenuPublishesItsHitMapWhoseRectanglesGiveThePointerEvents)
{
    cHudTitleMenu* menu = MainMenu(0);
    ASSERT_NE(menu, nullptr);
    StepWith(menu);
    // The selection holds the table without its type, so it is cast here and then compared by
    // address with the main menu's own table.
    const auto* table = static_cast<const MenuHitTable*>(HudPointerSelection.hitMap);
    ASSERT_EQ(table, cHudTitleMenu::HitTable(cHudTitleMenu::kMainMenu));
    EXPECT_EQ(HudPointerSelection.owner, menu);
    EXPECT_EQ(HudPointerSelection.mode, 2);
    // The centre of each item's row, and the cancel area.
    const struct {
        int menu;
        float x, y;
        int rect;
    } hits[] = {
        {cHudTitleMenu::kMainMenu, 640, 224, 0},  {cHudTitleMenu::kMainMenu, 640, 224 + 64 * 3, 6},
        {cHudTitleMenu::kMainMenu, 640, 224 + 64 * 5, 10}, {cHudTitleMenu::kMainMenu, 140, 670, 12},
        {cHudTitleMenu::kMainMenu, 640, 100, -1},  {cHudTitleMenu::kSubMenuA, 640, 224 + 64 * 2, 4},
        {cHudTitleMenu::kSubMenuA, 140, 670, 9},   {cHudTitleMenu::kSubMenuA, 640, 224 + 64 * 3, -1},
        {cHudTitleMenu::kSubMenuB, 640, 224 + 64, 2}, {cHudTitleMenu::kSubMenuB, 140, 670, 4},
    };
    for (const auto& h : hits)
        EXPECT_EQ(MenuHitTestActive(*cHudTitleMenu::HitTable(h.menu), h.x, h.y), h.rect)
            << "menu " << h.menu << " at " << h.x << ", " << h.y;
    EXPECT_EQ(cHudTitleMenu::HitTable(0), nullptr);

    // The table's handler is the menu's pointer entry.
    EXPECT_EQ(table->callback(menu, 6), 1);
    EXPECT_EQ(menu->GetMainIndex(), 3);
    // Zeroed first so the cancel bit found below can come from the callback alone, and zeroed
    // after so it does not reach a later step.
    HudMenuTrigger = 0;
    table->callback(menu, 12);
    EXPECT_NE(HudMenuTrigger & HudMenuInput::kCancelA, 0u) << "the cancel area cancels";
    HudMenuTrigger = 0;
    // The handler has to accept a null menu and report the event as not taken.
    EXPECT_EQ(table->callback(nullptr, 0), 0);
}

TEST_F(cTitleMenuTest, ItemBitsFollowTheServices)
{
    // Switched off before the menu is made, so the bits are checked on a menu that has not seen
    // the service.
    TitleSetOnlineServiceReady(0);
    cHudTitleMenu* menu = MainMenu(0);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->HasItemBit(4), 0);
    EXPECT_EQ(menu->HasItemBit(6), 0);
    EXPECT_EQ(menu->HasItemBit(8), 1) << "set by Start, never cleared";
    EXPECT_EQ(menu->GetMenuList()->IsItemEnabled(1), 0) << "list item 1 follows bit 4";
    EXPECT_EQ(menu->GetMenuList()->IsItemEnabled(4), 1) << "list item 4 follows bit 8";
    // Bits are numbered from the top of the word, so bit 0 is the highest one.
    EXPECT_EQ(cHudTitleMenu::ItemBit(0), 0x80000000u);
}

} // namespace
