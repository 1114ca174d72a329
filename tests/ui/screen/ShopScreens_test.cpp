// The shop room's screens: the list's scroll bar and row clicks, the
// offer panel's choices by kind, the owned mark, and the description
// restarted on a device switch.

#include "ScreenTest.h"

#include "hw/input/cInputMapper.h"
#include "state/GameProgress.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/element/ListTestSupport.h"
#include "ui/element/cHudItemCursor.h"
#include "ui/menu/MenuHitTable.h"
#include "ui/menu/ShopOffer.h"
#include "ui/ShopRoomScreens.h"
#include "ui/screen/ShopScreens.h"

namespace screen_test {
namespace {

// Track 1 of OfferTimeline shows this element, whose parts come from the layout SetUp registers
// under kind 7.
constexpr std::uint32_t kOfferElement = 0x60007001u;

// These stand at file level because the recording hook is a free function with no fixture to
// reach. SetUp empties the list, so its size is the number of texts started in the current test.
std::vector<std::uint32_t> gOfferTexts;
// The centring flags and priority the last text was started with.
int gOfferCentreH = -1, gOfferCentreV = -1, gOfferPriority = -1;

// Takes the place of the real text start and returns null, so the offer screen runs here without
// any text object.
cMessPlayerHud* RecordOfferText(std::uint32_t id, int, int, int centreH, int centreV, int priority, int)
{
    gOfferTexts.push_back(id);
    gOfferCentreH = centreH, gOfferCentreV = centreV, gOfferPriority = priority;
    return nullptr;
}

fixtures::HtlSpec OfferTimeline()
{
    fixtures::HtlSpec s = Plain(2000);
    // Plain gives its control track id 1; it moves to 0 to leave id 1 for the panel, which the
    // tests fetch with GetTrackWork(1).
    s.tracks[0].id = 0;
    fixtures::HtlTrackSpec panel;
    panel.id = 1;
    panel.elementId = kOfferElement;
    // A key's end is exclusive, so 2001 keeps the panel shown through end frame 2000.
    panel.keys = {{1, 1, 0, 2001}};
    s.tracks.push_back(panel);
    return s;
}

class cShopScreenTest : public cScreenTest {
protected:
    void SetUp() override
    {
        cScreenTest::SetUp();
        cGameProgress::Clear();
        // Ownership decides what an offer shows, so each test starts from the reset weapon sets,
        // in which weapon 0 counts as owned.
        gGameProgress.weaponSets.Reset();
        gOfferTexts.clear();
        HudTextPlayer::cHooks hooks;
        hooks.playAt = RecordOfferText;
        HudTextPlayer::Install(hooks);
        // The tests look at 302, the sold mark, and at 50 to 54, the choice parts added below.
        std::vector<int> parts = {1, 10, 11, 20, 21, 22, 60, 61, 62, 63, 65, 300, 301, 302, 303, 991};
        for (int p = 50; p <= 54; ++p)
            parts.push_back(p);
        ASSERT_EQ(Register(7, {list_test::Numbered(1, parts)}), 1);
        // Starting on device 1 makes a later change to 0 a real switch.
        HudInputDevice = 1;
    }
    void TearDown() override
    {
        HudTextPlayer::Install({});
        HudInputDevice = 0;
        cGameProgress::Clear();
        cScreenTest::TearDown();
    }
    // The step after opening lets the timeline create the panel element. The result is null when
    // the screen did not open as the expected type, so callers assert on it first.
    cHudScreenSubscr506* OpenOffer()
    {
        auto* s = dynamic_cast<cHudScreenSubscr506*>(Open(OfferTimeline(), cHudScreenSubscr506::kScreenId, "subscr506"));
        if (s != nullptr)
            Step();
        return s;
    }
};

TEST(ShopListRules, TheScrollBarAt220ChoosesTheFirstAndAt500TheLast)
{
    struct Case {
        float y;
        int count, index;
    };
    // The bar runs from 220 to 500 and positions outside it are held at its ends. 360 is 140 of
    // those 280 units, half way, and gives index 5 of ten entries. An empty list gives 0, not -1.
    for (const Case& c : {Case{220.0f, 10, 0}, Case{100.0f, 10, 0}, Case{500.0f, 10, 9}, Case{900.0f, 10, 9},
                          Case{360.0f, 10, 5}, Case{300.0f, 0, 0}})
        EXPECT_EQ(cHudScreenSubscr501::ScrollBarIndex(c.y, c.count), c.index) << c.y;
}

TEST_F(cShopScreenTest, RowClicksAndTheScrollBarMoveTheListIndex)
{
    auto* s = dynamic_cast<cHudScreenSubscr501*>(Open(Plain(2000), 0x60502000u, "subscr501"));
    ASSERT_NE(s, nullptr);
    static const int kEntries[] = {3, 4, 5, 6, 7, 8, 9, 10};
    s->Show(2, kEntries, 8);
    EXPECT_EQ(s->GetCount(), 8);
    EXPECT_EQ(s->UpdateList(), 3);
    // Region 6 lies three rows below the cursor's row, so three steps are queued instead of the
    // index jumping. The updates that follow work them off, until the answer is 6, the entry at
    // index 3.
    s->PointerEvent(6, 0.0f);
    EXPECT_EQ(s->GetPending(), 3);
    for (int i = 0; i < 3; ++i)
        s->UpdateList();
    EXPECT_EQ(s->UpdateList(), 6);
    s->PointerEvent(cHudScreenSubscr501::kScrollBar, 500.0f);
    EXPECT_EQ(s->UpdateList(), 10);
    EXPECT_EQ(s->GetTop(), 3);
    // The cursor is at index 7 and the top at 3, so it stands on visible row 4; a click on the
    // first row therefore queues -4.
    s->PointerEvent(cHudScreenSubscr501::kFirstRow, 0.0f);
    EXPECT_EQ(s->GetPending(), -4);
    s->PointerEvent(cHudScreenSubscr501::kScrollBar, 220.0f);
    // The bar sets the index at once: one update answers the first entry although four steps up
    // were still queued.
    EXPECT_EQ(s->UpdateList(), 3);
    // The back region presses game button 27 by the mapper's mask.
    const std::uint32_t saved = gInputMapper.padMask[cHudScreenSubscr501::kCancelButton];
    // The button's mask is replaced with a known bit, so the pressed word shows that the event
    // went through the mapper's table. The mapper is global, hence the restore afterwards.
    gInputMapper.padMask[cHudScreenSubscr501::kCancelButton] = 0x4000000u;
    MenuPress(0);
    s->PointerEvent(cHudScreenSubscr501::kCancelRegion, 0.0f);
    EXPECT_EQ(gInputMapper.recordB.pressed, 0x4000000u);
    gInputMapper.padMask[cHudScreenSubscr501::kCancelButton] = saved;
    MenuPress(0);
    s->Close();
    EXPECT_EQ(s->IsClosed(), 0);
    // IsClosed counts the close down by itself, one frame per call, so polling it is what makes
    // time pass here.
    for (int i = 0; i < 9; ++i)
        s->IsClosed();
    EXPECT_EQ(s->IsClosed(), 1);
}

TEST_F(cShopScreenTest, TheRoomsListCallsAnswerTheEntryUnderTheCursorUntilTheListCloses)
{
    // Both timelines go into one pack because Register drops the previous pack, and the test opens
    // two different screens.
    ASSERT_EQ(pack.Register({{"subscr501", Plain(2000)}, {"subscr500", Plain(2000)}}), 1);
    cHudScreen* screen = HudScreenManager::OpenScreen(0x60503000u);
    ASSERT_NE(screen, nullptr);
    auto* s = dynamic_cast<cHudScreenSubscr501*>(screen);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(ShopList::GetSelected(screen), -1) << "empty";
    static const int kItems[] = {3, 4, 7};
    ShopList::Setup(screen, 2, kItems, 3);
    EXPECT_EQ(ShopList::GetSelected(screen), 3);
    s->PointerEvent(cHudScreenSubscr501::kScrollBar, 900.0f);
    EXPECT_EQ(ShopList::GetSelected(screen), 7) << "held at the list's end";
    s->PointerEvent(8, 0.0f);
    // GetSelected also advances the list, so these calls give the queued row steps time to run
    // out.
    for (int i = 0; i < 6; ++i)
        ShopList::GetSelected(screen);
    EXPECT_EQ(ShopList::GetSelected(screen), 7) << "a row past the entries stays on the last";
    EXPECT_EQ(ShopList::IsClosed(screen), 0);
    ShopList::Close(screen);
    int frames = 0;
    // The limit of 30 keeps a list that never closes from hanging the test.
    while (ShopList::IsClosed(screen) == 0 && frames < 30)
        ++frames;
    EXPECT_EQ(frames, cHudScreenSubscr501::kCloseFrames);
    cHudScreen* other = HudScreenManager::OpenScreen(cHudScreenSubscr500::kScreenId);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(ShopList::GetSelected(other), -1) << "not a list";
    // A screen that is no list counts as closed, so a caller waiting for the close does not wait
    // forever.
    EXPECT_EQ(ShopList::IsClosed(other), 1);
}

TEST_F(cShopScreenTest, TheListRegistersItsPointerTableEachStepAndItsRectanglesAreItsRegions)
{
    auto* s = dynamic_cast<cHudScreenSubscr501*>(Open(Plain(2000), 0x60501000u, "subscr501"));
    ASSERT_NE(s, nullptr);
    static const int kEntries[] = {13, 15, 14, 2, 3, 8, 9};
    s->Show(0, kEntries, 7);
    // Emptied first, so the table found afterwards must have been set by this one update.
    HudPointerSelection = {};
    s->UpdateList();
    const MenuHitTable& table = cHudScreenSubscr501::HitTable();
    EXPECT_EQ(HudPointerSelection.hitMap, &table);
    EXPECT_EQ(HudPointerSelection.mode, 2);
    const struct {
        float x, y;
        int region;
    } points[] = {{300, 230, 0}, {300, 300, 2}, {300, 470, 8}, {620, 400, 13}, {1100, 660, 12}, {800, 100, -1}};
    for (const auto& p : points)
        EXPECT_EQ(MenuHitTestActive(table, p.x, p.y), p.region) << p.x << " " << p.y;
    // The callback is given a region but no position, so it takes the height from MenuPointer. 500
    // is the bar's lower end and picks index 6 of the seven entries, which is 9.
    MenuPointer.y = 500.0f;
    EXPECT_EQ(table.callback(nullptr, cHudScreenSubscr501::kScrollBar), 1);
    EXPECT_EQ(s->UpdateList(), 9) << "the bar's bottom is the last entry";
    MenuPointer = {};
    HudPointerSelection = {};
}

TEST_F(cShopScreenTest, TechniquesOfferThreeChoicesOthersTwoAndOwnedNone)
{
    EXPECT_EQ(cHudScreenSubscr506::ChoiceCount(ShopOffer::kTechnique), 3);
    for (int k : {ShopOffer::kWeapon, ShopOffer::kAccessory, ShopOffer::kItem, ShopOffer::kOther})
        EXPECT_EQ(cHudScreenSubscr506::ChoiceCount(k), 2) << k;
    cHudScreenSubscr506* s = OpenOffer();
    ASSERT_NE(s, nullptr);
    cHudWork* w = s->GetTrackWork(1);
    ASSERT_NE(w, nullptr);
    // Techniques light parts 52 to 54 and the two-choice kinds 50 and 51: separate groups, not the
    // first few of one row.
    s->Show(ShopOffer::kTechnique, 8, 0);
    EXPECT_EQ(s->GetAvailability(), ShopOffer::kOffered);
    for (int p : {52, 53, 54})
        EXPECT_EQ(w->IsPartVisible(p), 1) << p;
    EXPECT_EQ(w->IsPartVisible(302), 0);
    s->Show(ShopOffer::kItem, 14, 0);
    // Text ids are not the item number plus a fixed base: items 14 and 7 are seven apart, but
    // their texts 0x97 and 0x8e are nine apart.
    EXPECT_EQ(s->GetDescription(), 0x4f000097u);
    EXPECT_EQ(w->IsPartVisible(50), 1);
    EXPECT_EQ(w->IsPartVisible(51), 1);
    // The same panel showed a technique just before, so Show has to hide the parts of the previous
    // kind as well as light its own.
    EXPECT_EQ(w->IsPartVisible(52), 0);
    EXPECT_EQ(w->IsPartVisible(54), 0);
    // Weapon 0 is owned: the sold mark and no choices.
    s->Show(ShopOffer::kWeapon, 0, 0);
    EXPECT_EQ(s->GetAvailability(), ShopOffer::kOwned);
    EXPECT_EQ(w->IsPartVisible(302), 1);
    for (int p = 50; p <= 54; ++p)
        EXPECT_EQ(w->IsPartVisible(p), 0) << p;
}

// A confirm puts cursor 0 on the choice's part and stays busy while the
// cursor's confirm flash plays.
TEST_F(cShopScreenTest, AConfirmedChoiceTakesCursorZeroAndIsBusyWhileItFlashes)
{
    cHudScreenSubscr506* s = OpenOffer();
    ASSERT_NE(s, nullptr);
    cHudWork* w = s->GetTrackWork(1);
    ASSERT_NE(w, nullptr);
    // Choice numbers do not follow part numbers: a technique's choice 0 is part 53 and its choice
    // 2 is part 52, while choice 1 of an item is part 50.
    const struct {
        int kind, id, choice, part;
    } cases[] = {{ShopOffer::kTechnique, 8, 0, 53}, {ShopOffer::kTechnique, 8, 2, 52}, {ShopOffer::kItem, 14, 1, 50}};
    for (const auto& c : cases) {
        s->Show(c.kind, c.id, 0);
        s->ConfirmChoice(c.choice);
        EXPECT_EQ(HudCursorPool::GetTarget(cHudScreenSubscr506::kConfirmCursorSlot), w) << c.part;
        EXPECT_EQ(HudCursorPool::GetTargetPart(cHudScreenSubscr506::kConfirmCursorSlot), c.part);
        int frames = 0;
        while (frames < 60 && s->IsConfirmBusy() != 0) {
            // Updating the elements is what advances the cursor's flash; without it the confirm
            // would stay busy until the limit of 60.
            HudSystem::UpdateElements();
            ++frames;
        }
        EXPECT_GE(frames, cHudItemCursor::kFlashFrames - 1) << c.part;
        EXPECT_EQ(s->IsConfirmBusy(), 0) << c.part;
    }
    // Cursor 0 still targets the panel, so the pool is ended before the fixture takes the elements
    // down.
    HudCursorPool::End();
}

TEST_F(cShopScreenTest, ADeviceSwitchRestartsTheDescriptionAndTheTextFadesIn)
{
    cHudScreenSubscr506* s = OpenOffer();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->GetTrackWork(1), nullptr);
    s->Show(ShopOffer::kItem, 7, 0);
    ASSERT_EQ(gOfferTexts.size(), 1u);
    EXPECT_EQ(gOfferTexts[0], 0x4f00008eu);
    // It starts at the anchor: not centred either way.
    EXPECT_EQ(gOfferCentreH, 0);
    EXPECT_EQ(gOfferCentreV, 0);
    EXPECT_EQ(gOfferPriority, 255);
    Step(10);
    // Ten steps bring the text to half strength, and the text count stays at 1 because fading does
    // not start it again.
    EXPECT_NEAR(s->GetTextAlpha(), 0.5f, 1e-4f);
    EXPECT_EQ(gOfferTexts.size(), 1u);
    HudInputDevice = 0;
    // One step is enough to notice the new device and start the text a second time; the 30 steps
    // after it add no third start, and the new fade reaches full strength.
    Step();
    EXPECT_EQ(gOfferTexts.size(), 2u);
    Step(30);
    EXPECT_EQ(gOfferTexts.size(), 2u);
    EXPECT_FLOAT_EQ(s->GetTextAlpha(), 1.0f);
}

} // namespace
} // namespace screen_test
