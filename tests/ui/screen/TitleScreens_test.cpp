// The title screens: the title menu's row of items driven by menu words
// over a stand-in item element, and the logo screen's picture show over a
// fixture logo layout (file 0x300 of the title kind).

#include "ScreenTest.h"

#include "hw/app/FirstMovieSwitch.h"
#include "hw/input/InputPoll.h"
#include "hw/input/cInputMapper.h"
#include "hw/os/DevSettings.h"
#include "ui/element/HudId.h"
#include "ui/element/ListTestSupport.h"
#include "ui/layout/IdDataManager.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/mess/TitleHolders.h"
#include "ui/screen/cHudScreenTitle001.h"
#include "ui/screen/cHudScreenTitle900.h"

#include <string>

namespace screen_test {
namespace {

constexpr std::uint32_t kItemElement = 0x60006001u;
constexpr std::uint32_t kTitleDecide = 0x10, kTitleCancel = 0x20, kTitleRight = 0x2;

// Lets the title menu run without the screen manager by handing it an item element directly. While
// items is null the screen behaves as one whose element does not exist yet.
class cTitle001Probe : public cHudScreenTitle001 {
public:
    cHudWork* items = nullptr;

protected:
    cHudWork* ItemWork() const override { return items; }
};

class cTitleScreenTest : public cScreenTest {
protected:
    void SetUp() override
    {
        cScreenTest::SetUp();
        // Each number is a part that a menu item can be drawn with; item 1 of title002, for one,
        // is part 21.
        ASSERT_EQ(Register(6, {list_test::Numbered(1, {10, 21, 30, 33})}), 1);
        HwSetFirstMovieSwitch(0);
    }
    void TearDown() override
    {
        HwSetFirstMovieSwitch(0);
        // The logo test holds a pad button, and a failed assertion could leave it down for the
        // next test.
        for (Hw::cPadState& pad : gPadState)
            pad.pressed = 0;
        cScreenTest::TearDown();
    }
    // A title menu screen of that id over a fresh item element.
    void MakeMenu(cTitle001Probe& screen, std::uint32_t id)
    {
        screen.items = HudWorkManager::Create(kItemElement, 20, -1);
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_NE(screen.items, nullptr);
        screen.SetScreenId(id);
        screen.OnStart();
        screen.EnableInput();
        // No timeline runs for the probe, so the start of its item track is reported by hand.
        screen.OnTrackStart(cHudScreenTitle001::kItemTrack);
    }
    // Drops the sound bank, so that tests can compare plain cue numbers in the order played.
    std::vector<int> Cues() const
    {
        std::vector<int> out;
        for (const auto& c : cues)
            out.push_back(c.second);
        return out;
    }
    // The logo screen open with the logo layout registered.
    cHudScreenTitle900* OpenLogo()
    {
        fixtures::IddSpec spec;
        spec.scenes = {list_test::Numbered(0, {1, 10})};
        // The fixture's list owns the bytes through a pointer, so the address given to the
        // registry stays good when the list grows on a later call.
        files.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
        EXPECT_EQ(IdDataManager::RegisterData(HudId::GetDataKind(cHudScreenTitle900::kLogoId),
                                              HudId::GetFileNumber(cHudScreenTitle900::kLogoId), files.back()->data(),
                                              files.back()->size()),
                  1);
        // Null when the screen did not open or is of another type; callers assert on it before
        // use.
        return dynamic_cast<cHudScreenTitle900*>(Open(Plain(2000), cHudScreenTitle900::kScreenId, "title900"));
    }
};

TEST_F(cTitleScreenTest, Title002MovesRightOnceWithCue31AndStopsAtTheEnd)
{
    cTitle001Probe screen;
    MakeMenu(screen, cHudScreenTitle001::kTitle002);
    ASSERT_EQ(screen.GetCursor(), 0);
    MenuPress(0, kTitleRight);
    EXPECT_EQ(screen.HandleInput(), 0);
    EXPECT_EQ(screen.GetCursor(), 1);
    EXPECT_EQ(screen.GetItemPart(1), 21);
    EXPECT_EQ(screen.GetChoice(), 15);
    EXPECT_EQ(Cues(), std::vector<int>{cHudWork::kCursorCue});
    EXPECT_TRUE(screen.items->GetPart(21)->playState.Has(IdPlayState::kPlaying)) << "the new item plays";
    cues.clear();
    // The menu words still hold right from before. Title002 ends at item 1, so the same input now
    // moves nothing and plays no cue.
    EXPECT_EQ(screen.HandleInput(), 0);
    EXPECT_EQ(screen.GetCursor(), 1) << "reaching past the end is no move";
    EXPECT_TRUE(Cues().empty());
}

TEST_F(cTitleScreenTest, Keys191And192RepeatGameButtons35And36)
{
    const std::uint32_t savedA = gInputMapper.padMask[35], savedB = gInputMapper.padMask[36];
    // Buttons 35 and 36 are the menus' left and right.
    gInputMapper.padMask[35] = 0x1;
    gInputMapper.padMask[36] = 0x2;
    cTitle001Probe screen;
    MakeMenu(screen, cHudScreenTitle001::kTitle001);
    ASSERT_EQ(screen.GetCursor(), 0);
    // From item 0 the cursor goes 1, 2, stays on 2 at the end, and returns to 1; the last step has
    // no key and must not move.
    const struct {
        int key;
        int cursor;
    } steps[] = {{192, 1}, {192, 2}, {192, 2}, {191, 1}, {0, 1}};
    for (const auto& s : steps) {
        // Menu words and keys are both cleared, so a direction from the step before cannot count
        // twice.
        MenuPress(0);
        gKeyState.Clear();
        if (s.key != 0)
            gKeyState.SetPressed(s.key);
        EXPECT_EQ(screen.HandleInput(), 0);
        EXPECT_EQ(screen.GetCursor(), s.cursor) << "key " << s.key;
    }
    gKeyState.Clear();
    gInputMapper.padMask[35] = savedA;
    gInputMapper.padMask[36] = savedB;
}

// Taking input, each title menu screen is the current menu: its items'
// rectangles with the item element as owner, mode 2; rectangle n holds
// item n's centre and no other item's.
TEST_F(cTitleScreenTest, TakingInputPublishesTheItemsRectanglesAsTheCurrentMenu)
{
    for (std::uint32_t id : {cHudScreenTitle001::kTitle001, cHudScreenTitle001::kTitle002,
                             cHudScreenTitle001::kTitle003}) {
        cTitle001Probe screen;
        MakeMenu(screen, id);
        // Cleared for each screen, so a table left by the previous one cannot pass the checks.
        HudPointerSelection = {};
        MenuPress(0);
        EXPECT_EQ(screen.HandleInput(), 0);
        const MenuHitTable& table = cHudScreenTitle001::ItemHitTable(id);
        EXPECT_EQ(HudPointerSelection.hitMap, &table) << std::hex << id;
        EXPECT_EQ(HudPointerSelection.mode, 2);
        EXPECT_EQ(HudPointerSelection.owner, screen.items);
        // An ASSERT, because the loop below indexes the rectangles by item and must not run past
        // the table.
        ASSERT_EQ(table.count, static_cast<std::uint32_t>(screen.GetItemCount()));
        for (int item = 0; item < screen.GetItemCount(); ++item) {
            const MenuHitRect& r = table.rects[item];
            const float x = 0.5f * static_cast<float>(r.left + r.right), y = 0.5f * static_cast<float>(r.top + r.bottom);
            EXPECT_EQ(MenuHitTest(table, MenuHitRect::kItem, x, y), item) << std::hex << id << " item " << item;
        }
        // The next screen creates the same element again, so this one is closed and removed first.
        screen.items->Close();
        HudWorkManager::KillDead();
    }
    // The selection still names the last item element as its owner, and that element is gone.
    HudPointerSelection = {};
}

// The pointer on an item of the open title001 selects it (cue 31); other
// rectangles, other owners and a closed screen are not taken.
TEST_F(cTitleScreenTest, ThePointerOnAnItemOfTheOpenScreenSelectsIt)
{
    // HeldTimeline adds the track number to the base it is given; subtracting kItemTrack here
    // makes the track show exactly kItemElement.
    auto* screen = dynamic_cast<cHudScreenTitle001*>(
        Open(HeldTimeline({cHudScreenTitle001::kItemTrack}, kItemElement - cHudScreenTitle001::kItemTrack),
             cHudScreenTitle001::kTitle001, "title001"));
    ASSERT_NE(screen, nullptr);
    // The timeline needs some steps to create the element; after four without one the assertion
    // below reports it.
    for (int i = 0; i < 4 && screen->GetTrackWork(cHudScreenTitle001::kItemTrack) == nullptr; ++i)
        Step();
    cHudWork* items = screen->GetTrackWork(cHudScreenTitle001::kItemTrack);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(screen->GetCursor(), 0);
    cues.clear();
    // OnPointerItem is static and gets only the element, so it has to find the open screen itself
    // and compare that screen's item element with the one given.
    EXPECT_EQ(cHudScreenTitle001::OnPointerItem(items, 2), 1);
    EXPECT_EQ(screen->GetCursor(), 2);
    EXPECT_EQ(Cues(), std::vector<int>{cHudWork::kCursorCue});
    EXPECT_EQ(cHudScreenTitle001::OnPointerItem(items, 3), 0) << "title001 has three items";
    EXPECT_EQ(cHudScreenTitle001::OnPointerItem(items, -1), 0);
    // Has the same element id as the screen's own, which shows that the match is on the object and
    // not on its id.
    cHudWork* other = HudWorkManager::Create(kItemElement, 20, -1);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(cHudScreenTitle001::OnPointerItem(other, 1), 0) << "not the screen's item element";
    EXPECT_EQ(screen->GetCursor(), 2);
    other->Close();
    HudScreenManager::EndAll();
    Step(2);
    EXPECT_EQ(cHudScreenTitle001::OnPointerItem(items, 1), 0) << "no screen open";
}

TEST_F(cTitleScreenTest, DecideBeatsCancelInTheSameFrame)
{
    cTitle001Probe screen;
    MakeMenu(screen, cHudScreenTitle001::kTitle001);
    MenuPress(kTitleDecide | kTitleCancel);
    // HandleInput returns 1 for a decide and for a cancel alike; IsCancelled tells them apart.
    EXPECT_EQ(screen.HandleInput(), 1);
    EXPECT_EQ(screen.IsCancelled(), 0);
    EXPECT_EQ(Cues(), std::vector<int>{cHudWork::kDecideCue});
    cues.clear();
    MenuPress(kTitleCancel);
    EXPECT_EQ(screen.HandleInput(), 1);
    EXPECT_EQ(screen.IsCancelled(), 1);
    EXPECT_EQ(Cues(), std::vector<int>{cHudWork::kCancelCue});
}

TEST_F(cTitleScreenTest, ChoicesAndCodesByScreen)
{
    // The cursor follows from the code, and the choice from the screen and the cursor together:
    // code 2 selects item 1 on both title001 and title003, but the choice is 0 on the first and 31
    // on the second. On title001 code 3 ends on item 0, as code 0 does, and the call still returns
    // 1.
    const struct {
        std::uint32_t id;
        int code, cursor, choice;
    } cases[] = {{cHudScreenTitle001::kTitle001, 0, 0, 15}, {cHudScreenTitle001::kTitle001, 2, 1, 0},
                 {cHudScreenTitle001::kTitle001, 4, 2, 31}, {cHudScreenTitle001::kTitle001, 3, 0, 15},
                 {cHudScreenTitle001::kTitle003, 2, 1, 31}, {cHudScreenTitle001::kTitle003, 4, 0, 0}};
    for (const auto& c : cases) {
        cTitle001Probe screen;
        MakeMenu(screen, c.id);
        EXPECT_EQ(screen.SetCursorByCode(c.code), 1);
        EXPECT_EQ(screen.GetCursor(), c.cursor) << std::hex << c.id << " code " << c.code;
        EXPECT_EQ(screen.GetChoice(), c.choice) << std::hex << c.id << " code " << c.code;
        screen.items->Close();
    }
    cTitle001Probe none;
    // Without an element the cursor cannot be placed, and the call says so with 0.
    EXPECT_EQ(none.SetCursorByCode(2), 0) << "no item element";
}

TEST_F(cTitleScreenTest, LogoSkipRules)
{
    // In the last column -1 means the picture was still holding after 100 frames with the button
    // down.
    const struct {
        int type, skippable, skippedAfter;
    } cases[] = {{2, 0, -1}, {4, 1, 61}, {5, 1, 61}};
    for (const auto& c : cases) {
        cHudScreenTitle900* screen = OpenLogo();
        ASSERT_NE(screen, nullptr);
        screen->SetLogo(c.type);
        EXPECT_EQ(screen->IsSkippable(), c.skippable) << "type " << c.type;
        EXPECT_EQ(screen->GetPhase(), cHudScreenTitle900::kPictureShow);
        Step();
        ASSERT_NE(screen->GetLogo(), nullptr);
        EXPECT_EQ(screen->GetStep(), 1);
        // The button stays down for the whole loop, so the frame found is the first one at which
        // the screen accepts it: frame 61 of the hold for types 4 and 5. The logo reads the pad
        // state here, not the menu words.
        gPadState[0].pressed = 0x10;
        int left = -1;
        for (int frame = 1; frame <= 100 && left < 0; ++frame) {
            Step();
            if (screen->GetStep() != 1)
                left = frame;
        }
        // Released before the next case, which would otherwise start with the button already down.
        gPadState[0].pressed = 0;
        EXPECT_EQ(left, c.skippedAfter) << "type " << c.type << ": the hold frame a held decide ends it";
        HudScreenManager::EndAll();
        // These steps let the manager finish with the ended screen before the next case opens a
        // new one.
        Step(2);
    }
}

TEST_F(cTitleScreenTest, LogoPictureRunsItsFullCourseAndHidesAtTheEnd)
{
    cHudScreenTitle900* screen = OpenLogo();
    ASSERT_NE(screen, nullptr);
    screen->SetLogo(0);
    int frames = 0;
    // No button is pressed, so the logo ends by itself; 400 only bounds the wait.
    while (screen->IsDone() == 0 && frames < 400) {
        Step();
        ++frames;
    }
    // One frame brings the picture up, the hold follows, one more frame leads to the fade, and
    // then the fade wait runs out.
    EXPECT_EQ(frames, 1 + cHudScreenTitle900::kHoldFrames + 1 + cHudScreenTitle900::kFadeWaitFrames);
    EXPECT_EQ(screen->GetLogo()->GetPartPattern(10), 463);
    // The logo element outlives the show, so its end is seen as a hidden part, while the pattern
    // of type 0 is still set.
    EXPECT_EQ(screen->GetLogo()->IsPartVisible(1), 0);
}

TEST_F(cTitleScreenTest, WithoutTheFirstMovieSwitchType1ShowsPattern461)
{
    cHudScreenTitle900* screen = OpenLogo();
    ASSERT_NE(screen, nullptr);
    screen->SetLogo(1);
    EXPECT_EQ(screen->GetPhase(), cHudScreenTitle900::kPictureShow);
    EXPECT_EQ(screen->IsSkippable(), 0);
    Step();
    ASSERT_NE(screen->GetLogo(), nullptr);
    EXPECT_EQ(screen->GetLogo()->GetPartPattern(10), 461);
    HudScreenManager::EndAll();
    Step(2);
    // Set before SetLogo, because the choice between picture and movie is made in that call.
    HwSetFirstMovieSwitch(1);
    screen = OpenLogo();
    ASSERT_NE(screen, nullptr);
    screen->SetLogo(1);
    EXPECT_EQ(screen->GetPhase(), cHudScreenTitle900::kMovieShow) << "with the switch: movie 8";
    // SetLogo ignores a type it does not know, so the earlier type 1 remains.
    screen->SetLogo(9);
    EXPECT_EQ(screen->GetLogoType(), 1) << "other types change nothing";
}

// A developer start (a start room other than the title, or the skip key)
// shows no logo; the title as start room still does.
TEST_F(cTitleScreenTest, ADeveloperStartRoomSkipsEveryLogo)
{
    // A stage of 1 counts as a developer start even with room 0, and room 20 counts without any
    // stage. Room 0 alone and empty settings both leave the logo on.
    const struct {
        const char* settings;
        int done;
    } cases[] = {{"[INIT_STAGE] 1\n[INIT_ROOM] 0\n", 1}, {"[INIT_ROOM] 20\n", 1}, {"[DEV_LOGO_SKIP] 1\n", 1}, {"[INIT_ROOM] 0\n", 0}, {"", 0}};
    for (const auto& c : cases) {
        // The copy lives until the end of the loop body, so the pointer given to SetText is still
        // good when Parse runs.
        const std::string text = c.settings;
        DevSettings::SetText(text.c_str(), text.size());
        DevSettings::Parse();
        cHudScreenTitle900* screen = OpenLogo();
        ASSERT_NE(screen, nullptr);
        for (int type : {1, 3, 5}) {
            screen->SetLogo(type);
            // Read before any step, so a skipped logo has to be done as soon as SetLogo returns.
            EXPECT_EQ(screen->IsDone(), c.done) << c.settings << "type " << type;
            Step();
        }
        // A skipped logo does not even create its element.
        EXPECT_EQ(screen->GetLogo() != nullptr, c.done == 0) << c.settings;
        HudScreenManager::EndAll();
        Step(2);
    }
    // The settings are global and would turn off the logo in later tests.
    DevSettings::Clear();
}

// Under a developer start the holders open no logo screen at all (the boot
// then goes on at once, its frames as without a logo); the title as start
// room opens it.
TEST_F(cTitleScreenTest, ADeveloperStartOpensNoHeldLogoScreen)
{
    // The skip key counts by its value, not by being present: with 0 the screen still opens.
    const struct {
        const char* settings;
        bool opens;
    } cases[] = {{"[INIT_STAGE] 1\n[INIT_ROOM] 0\n", false}, {"[DEV_LOGO_SKIP] 1\n", false},
                 {"[INIT_ROOM] 0\n", true}, {"[DEV_LOGO_SKIP] 0\n", true}};
    // This first opening also registers the title900 timeline, which OpenTitleScreen needs; the
    // screen itself is ended so the loop starts with none open.
    ASSERT_NE(OpenLogo(), nullptr) << "the logo layout is registered";
    HudScreenManager::EndAll();
    Step(2);
    for (const auto& c : cases) {
        const std::string text = c.settings;
        DevSettings::SetText(text.c_str(), text.size());
        DevSettings::Parse();
        EXPECT_EQ(TitleHolders::OpenTitleScreen() != nullptr, c.opens) << c.settings;
        EXPECT_EQ(TitleHolders::GetTitleScreen() != nullptr, c.opens) << c.settings;
        // The set value reads back as 0 in every case, whether there is no screen to take it or
        // the screen has only just opened.
        TitleHolders::SetTitleScreenValue(1);
        EXPECT_EQ(TitleHolders::GetTitleScreenValue(), 0) << c.settings << "no screen answers no step done";
        TitleHolders::EndTitleScreen();
        Step(2);
    }
    DevSettings::Clear();
}

// The holders' logo screen ended by a reset of the screens (not by the
// boot's close) is forgotten, never called after its end.
TEST_F(cTitleScreenTest, TheHeldLogoScreenEndedElsewhereIsForgotten)
{
    ASSERT_NE(OpenLogo(), nullptr);
    HudScreenManager::EndAll();
    Step(2);
    cHudScreenTitle900* held = TitleHolders::OpenTitleScreen();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(TitleHolders::GetTitleScreen(), held);
    // Ends the screen behind the holders' back: they are not told, so they have to find out for
    // themselves that their screen is gone.
    HudScreenManager::EndAll();
    Step(2);
    EXPECT_EQ(TitleHolders::GetTitleScreen(), nullptr);
    TitleHolders::SetTitleScreenValue(5);
    // With no screen held the 5 goes nowhere, so 0 comes back and not the value just set.
    EXPECT_EQ(TitleHolders::GetTitleScreenValue(), 0);
    EXPECT_EQ(TitleHolders::IsTitleScreenReady(), 0);
    // Ending with nothing held is allowed and does not keep the next open from working.
    TitleHolders::EndTitleScreen();
    EXPECT_NE(TitleHolders::OpenTitleScreen(), nullptr) << "a new screen opens";
    TitleHolders::EndTitleScreen();
    Step(2);
}

TEST(cHudScreenTitle900Patterns, ByLogoType)
{
    // The index is the logo type. -1 marks a type with no picture pattern, here 3 and 6; the 463
    // and 461 seen on part 10 in the logo tests are the entries for types 0 and 1.
    const int expected[] = {463, 461, 464, -1, 462, 460, -1};
    for (int type = 0; type < 7; ++type)
        EXPECT_EQ(cHudScreenTitle900::LogoPattern(type), expected[type]) << "type " << type;
}

} // namespace
} // namespace screen_test
