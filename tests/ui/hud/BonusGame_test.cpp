// The bonus game's display and shop managers: the ammunition bars, the hit
// markers' scale, the shop's points counting down, its rows reading the
// inventory, its info panel, prompt and question.

#include "ActionTestSupport.h"

#include "ui/hud/cHudBonusGameDisplay.h"
#include "scene/ItemInventory.h"
#include "ui/GalleryHud.h"
#include "ui/element/HudMenuInput.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/cHudBonusGameShop.h"
#include "ui/menu/cBonusShopRow.h"

#include <gtest/gtest.h>

namespace {

using action_test::cActionElements;
using action_test::With;
using list_test::Numbered;

// Each test starts with both managers running on the scenes registered here and ends with both
// reset. The managers are reached through global accessors, so the state one test leaves in them
// would otherwise be met by the next.
class cBonusGame : public cActionElements {
protected:
    void SetUp() override
    {
        cActionElements::SetUp();
        // A failed ASSERT leaves SetUp at once, so the managers are not started on scenes that did
        // not register. Scene 7 carries parts 120 to 160, one for each possible ammunition bar.
        ASSERT_EQ(RegisterFor(cHudBonusGameDisplay::kBarId,
                              {Numbered(7, With({1, 110, 300}, 120, 160)), Numbered(1, {1, 11, 12, 13}),
                               Numbered(11, {1, 10, 11, 12}),
                               Numbered(0, {1, 2, 3, 4, 5, 6, 7, 100, 101, 300}),
                               Numbered(12, {1, 2, 3, 10, 11, 12, 13, 100, 200}), Numbered(10, {1}),
                               Numbered(101, {1}), Numbered(102, {1, 2, 3}), Numbered(13, {1, 10, 11, 12, 100}),
                               Numbered(14, {1, 10, 20, 21, 101}), Numbered(22, {1, 10, 11, 12, 20, 21, 22, 23, 24}),
                               Numbered(9, {1, 10, 20, 21, 22, 23}), Numbered(5, {1})}),
                  1);
        ASSERT_EQ(RegisterFor(cHudDigitCounter::kDigitId, {fixtures::NumberedScene(1, {1, 201}, 0, true)}), 1);
        HudBonusGameDisplay().Start();
        HudBonusGameShop().Start();
    }
    void TearDown() override
    {
        // Undone before the base class tears down, the reverse of SetUp, so the managers let go of
        // their elements while the base fixture still stands.
        HudBonusGameDisplay().Reset();
        HudBonusGameShop().Reset();
        cActionElements::TearDown();
    }
};

TEST_F(cBonusGame, ShowingTheBarsClosesTheEndPanel)
{
    cHudBonusGameDisplay& d = HudBonusGameDisplay();
    d.ShowEndPanel();
    // The pointer has to be taken before ShowBars, because GetEndPanel answers null afterwards.
    // The closed panel can still be asked whether it is dead.
    cHudWork* end = d.GetEndPanel();
    ASSERT_NE(end, nullptr);
    d.ShowBars();
    EXPECT_NE(d.GetBarElement(), nullptr);
    EXPECT_EQ(d.GetEndPanel(), nullptr);
    EXPECT_EQ(end->IsDead(), 1);
}

TEST_F(cBonusGame, Ammunition40Shows33BarsCentred)
{
    cHudBonusGameDisplay& d = HudBonusGameDisplay();
    // Only 33 of the 40 shots get a bar. The scene has 41 bar parts, so (41 - 33) / 2 = 4 stay
    // dark on each side and parts 124 to 156 are lit.
    d.SetAmmunition(40);
    EXPECT_EQ(d.GetBars(), 33);
    EXPECT_EQ(d.GetBarOffset(), 4);
    d.ShowBars();
    d.Frame();
    cHudWork* bar = d.GetBarElement();
    ASSERT_NE(bar, nullptr);
    for (int part = 120; part <= 160; ++part)
        EXPECT_EQ(Shown(bar, part), part >= 124 && part <= 156) << part;
    // With fewer shots the row shrinks from its right end and is not centred again: the offset
    // stays 4, so ten bars take parts 124 to 133.
    d.SetAmmunition(10);
    d.Frame();
    EXPECT_EQ(d.GetBarOffset(), 4) << "the highest count seen sets the offset";
    EXPECT_TRUE(Shown(bar, 133));
    EXPECT_FALSE(Shown(bar, 134));
}

TEST_F(cBonusGame, HitMarkersScaleByValueAndFadeWithDistance)
{
    // The rows sit on both sides of the value steps: 91 and up give 3.0, 41 to 90 give 2.5, 40 and
    // below give 2.0. Distance adds to that only past 10, and the rows fit (distance - 10) / 120:
    // 95 at 40 gets 3.0 + 30 / 120 = 3.25, and 30 at 70 gets 2.0 + 60 / 120 = 2.5.
    struct {
        int value;
        float distance, scale;
    } const cases[] = {{95, 0, 3.0f}, {91, 10, 3.0f}, {90, 0, 2.5f}, {41, 0, 2.5f}, {40, 0, 2.0f},
                       {30, 0, 2.0f}, {30, 70, 2.5f}, {95, 40, 3.25f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(cHudBonusGameDisplay::MarkerScale(c.value, c.distance), c.scale)
            << c.value << " at " << c.distance;
    EXPECT_FLOAT_EQ(cHudBonusGameDisplay::MarkerAlpha(1.0f, 40.0f), 0.5f);
    EXPECT_FLOAT_EQ(cHudBonusGameDisplay::MarkerAlpha(1.0f, 100.0f), 0.0f) << "not below 0";
    // The rise also starts at a distance of 10, three units for each one after it: (20 - 10) x 3 =
    // 30.
    EXPECT_FLOAT_EQ(cHudBonusGameDisplay::MarkerRise(20.0f), 30.0f);
}

TEST_F(cBonusGame, ShopPointsCountDownByTwoForThirtyFrames)
{
    cHudBonusGameShop& s = HudBonusGameShop();
    // The first number given to the shop is taken over whole on the next frame. Counting applies
    // only to a later drop.
    s.SetPoints(300);
    s.Frame();
    EXPECT_EQ(s.GetShownPoints(), 300);
    ASSERT_NE(s.GetPanel(), nullptr);
    EXPECT_EQ(s.GetPanel()->GetRowCount(), cHudBonusGameShop::kTableSize);
    EXPECT_EQ(s.GetSelectedItem(), 3);
    // The gap is 60 and each frame takes off 2, which makes 30 frames. The step does not depend on
    // the gap: the gallery test drops by 30 and also sees 298 after one frame.
    s.SetPoints(240);
    int frames = 0;
    // The limit of 100 frames ends the loop if the count never lands on 240; the frame check below
    // then fails instead of the test hanging.
    while (s.GetShownPoints() != 240 && frames < 100) {
        s.Frame();
        ++frames;
        if (frames == 1) {
            EXPECT_EQ(s.GetShownPoints(), 298);
        }
    }
    EXPECT_EQ(frames, 30);
    s.SetPoints(260);
    s.Frame();
    EXPECT_EQ(s.GetShownPoints(), 260) << "a rise shows at once";
}

// The manager set's start (run by HudReset) hands the rows the
// inventory's counts and carry limits.
TEST_F(cBonusGame, AnItemHeldUpToItsCarryLimitIsSoldOut)
{
    // The rows' source is emptied first, so the answers below can come only from what HudReset
    // installs.
    cBonusShopRow::SetSource({});
    HudReset();
    // Each limit is tried at its edge. Item 3 is still for sale at 98 and sold out at 99, while 99
    // of item 12 is far from its limit of 999.
    struct {
        int item, count, soldOut;
    } const cases[] = {{3, 0, 0}, {3, 98, 0}, {3, 99, 1}, {13, 99, 1}, {12, 99, 0}, {12, 999, 1}};
    for (const auto& c : cases) {
        ItemSetCount(c.item, c.count);
        EXPECT_EQ(cBonusShopRow::SoldOutNow(c.item), c.soldOut) << c.item << " at " << c.count;
    }
    EXPECT_EQ(ItemGetLimit(3), 99);
    EXPECT_EQ(ItemGetLimit(12), 999);
    EXPECT_EQ(ItemGetLimit(81), 0) << "an item without a row";
    EXPECT_EQ(ItemGetLimit(-1), 0);
    // The inventory counts are global too and are not covered by this fixture's own TearDown
    // lines, so the test puts them back itself.
    ItemResetInventory();
    HudManagerResetAll();
}

TEST_F(cBonusGame, TheInfoPanelShowsTheHeldCountAndHidesWithTheHintWhileTheQuestionIsAsked)
{
    HudReset();
    cHudBonusGameShop& s = HudBonusGameShop();
    // The count is set before the shop's first frame, so the info panel is built with 7 already
    // held.
    ItemSetCount(3, 7);
    s.SetPoints(120);
    s.Frame();
    ASSERT_NE(s.GetInfo(), nullptr);
    ASSERT_NE(s.GetHint(), nullptr);
    EXPECT_EQ(s.GetSelectedItem(), 3);
    EXPECT_EQ(s.GetInfo()->GetPartCell(12), 7) << "the units of the count held";
    EXPECT_EQ(s.GetInfo()->IsPartVisible(1), 1);
    EXPECT_EQ(s.GetHint()->IsPartVisible(1), 1);
    EXPECT_EQ(s.GetConfirmDialog(), nullptr);

    // Setting the flag changes nothing on screen by itself; the next Frame hides the info panel
    // and the hint and makes the dialog. The dialog's number is the 120 points the player has,
    // since item 3 costs only 30.
    s.SetConfirm(1);
    s.Frame();
    EXPECT_EQ(s.GetInfo()->IsPartVisible(1), 0);
    EXPECT_EQ(s.GetHint()->IsPartVisible(1), 0);
    ASSERT_NE(s.GetConfirmDialog(), nullptr);
    EXPECT_EQ(s.GetConfirmDialog()->GetPartCell(12), 0) << "120: units";
    EXPECT_EQ(s.GetConfirmDialog()->GetPartCell(11), 2) << "120: tens";
    EXPECT_EQ(s.GetConfirmDialog()->GetPartCell(10), 1) << "120: hundreds";

    // The trigger is a global that stands for a key pressed this frame. It is set for the one
    // ConfirmInput call and cleared straight after, so the Frame calls below cannot take it for a
    // second press.
    HudMenuTrigger = HudMenuInput::kDecide;
    s.ConfirmInput();
    HudMenuTrigger = 0;
    EXPECT_EQ(s.IsDecideChosen(), 1);
    s.Frame();
    EXPECT_EQ(s.IsDecideChosen(), 1) << "kept while the question stays";
    // The choice lives as long as the question. Without this clearing, the next question would
    // open with a decision already made.
    s.SetConfirm(0);
    s.Frame();
    EXPECT_EQ(s.GetConfirmDialog(), nullptr);
    EXPECT_EQ(s.IsDecideChosen(), 0) << "cleared once the question is left";
    EXPECT_EQ(s.GetInfo()->IsPartVisible(1), 1);
    ItemResetInventory();
    HudManagerResetAll();
}

TEST_F(cBonusGame, ThePromptWithoutPointsShowsItsOtherPictureAndClosesWhenCleared)
{
    cHudBonusGameShop& s = HudBonusGameShop();
    // With 0 points the prompt hides part 101 and gives part 21 a different pattern and cell, all
    // within the frame that creates it.
    s.SetPoints(0);
    s.SetPrompt(1);
    s.Frame();
    cHudWork* prompt = s.GetPromptElement();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetPriority(), cHudBonusGameShop::kPromptPriority);
    EXPECT_EQ(prompt->IsPartVisible(101), 0);
    EXPECT_EQ(prompt->GetPartPattern(21), cHudBonusGameShop::kNoPointsPattern);
    EXPECT_EQ(prompt->GetPartCell(21), cHudBonusGameShop::kNoPointsCell);
    // Clearing the request only takes effect in the next Frame, which closes the element and drops
    // the manager's pointer. The test's own pointer then shows that it was really closed.
    s.SetPrompt(0);
    s.Frame();
    EXPECT_EQ(s.GetPromptElement(), nullptr);
    EXPECT_EQ(prompt->IsDead(), 1);
}

TEST_F(cBonusGame, TheCountUpShowsZeroThenStepsThenThePoints)
{
    // For 300 points a step is 300 / 20 = 15, and the steps taken are frame - 79. Frame 79 gives
    // 0, frame 80 gives 15 and frame 99 gives 20 x 15 = 300. From frame 100 on the points
    // themselves are shown.
    struct {
        int frame, value;
    } const cases[] = {{0, 0}, {78, 0}, {79, 0}, {80, 15}, {99, 300}, {100, 300}, {500, 300}};
    for (const auto& c : cases)
        EXPECT_EQ(cHudBonusGameShop::CountUpValue(c.frame, 300), c.value) << c.frame;
    // The division comes before the multiplication: 10 / 20 is 0, and eleven steps of 0 stay 0.
    // Multiplying first would give 110 / 20 = 5.
    EXPECT_EQ(cHudBonusGameShop::CountUpValue(90, 10), 0) << "points / 20 in whole numbers";
}

// The shooting gallery's HUD calls reach the bonus game display and shop:
// the shots are the bars, a bonus the hit popup, a score popup a hit
// marker; the prize list is the shop with its panel's selection and its
// confirm question.
TEST_F(cBonusGame, TheGallerysHudCallsReachTheDisplayAndTheShop)
{
    HudReset();
    GalleryHud::Reset();
    cHudBonusGameDisplay& d = HudBonusGameDisplay();
    cHudBonusGameShop& s = HudBonusGameShop();
    // One call has two effects: the display gets the count and cuts it to 33 bars, while the
    // gallery's own state keeps the full 40.
    GalleryHud::SetShots(40);
    EXPECT_EQ(d.GetBars(), 33);
    EXPECT_EQ(GalleryHud::State().shots, 40) << "the test view stays";
    const D3DXVECTOR4 at(1.0f, 2.0f, 3.0f, 1.0f);
    GalleryHud::ShowBonusMarker(at);
    EXPECT_EQ(d.IsHitRequested(0), 1);
    EXPECT_EQ(d.GetHitPoint(0), at);
    // The last argument, the popup's age, arrives as the marker's distance, so the scale, fade and
    // rise by distance really run over time here.
    GalleryHud::AddScorePopup(10, at, 0.5f, 12);
    ASSERT_EQ(d.GetMarkerCount(), 1);
    EXPECT_EQ(d.GetMarker(0).value, 10);
    EXPECT_FLOAT_EQ(d.GetMarker(0).distance, 12.0f) << "the popup's age";
    EXPECT_EQ(GalleryHud::IsTutorialDone(), 1) << "no message panel: done at once";

    // Points given before the list opens do not bring up the shop, but they are kept: its first
    // frame after OpenPrizeList shows 300 without counting.
    GalleryHud::SetPoints(300);
    s.Frame();
    EXPECT_EQ(s.GetPanel(), nullptr) << "no shop before the prize list";
    GalleryHud::OpenPrizeList();
    s.Frame();
    ASSERT_NE(s.GetPanel(), nullptr);
    EXPECT_EQ(s.GetShownPoints(), 300);
    EXPECT_EQ(GalleryHud::SelectedPrizeItem(), 3) << "the shop table's first row";
    EXPECT_EQ(GalleryHud::SelectedPrizeCost(), 30);
    GalleryHud::SetPrizeBlockQuery([](int item) { return item == 3 ? 1 : 0; });
    EXPECT_EQ(GalleryHud::SelectedPrizeBlocked(), 1) << "the flow's query decides";
    // The query would outlive the test, so it is taken out as soon as it has been checked.
    GalleryHud::SetPrizeBlockQuery(nullptr);

    GalleryHud::OpenDialog(GalleryHud::kConfirmDialog);
    EXPECT_EQ(s.IsConfirm(), 1);
    EXPECT_EQ(GalleryHud::DialogAnswer(GalleryHud::kConfirmDialog), GalleryHud::kUnanswered);
    // No Frame or ConfirmInput runs between the trigger and the question, so DialogAnswer itself
    // has to take the key press into account.
    HudMenuTrigger = HudMenuInput::kDecide;
    EXPECT_EQ(GalleryHud::DialogAnswer(GalleryHud::kConfirmDialog), GalleryHud::kYes);
    HudMenuTrigger = 0;
    GalleryHud::CloseDialog(GalleryHud::kConfirmDialog);
    EXPECT_EQ(s.IsConfirm(), 0);
    GalleryHud::SetPoints(270);
    s.Frame();
    EXPECT_EQ(s.GetShownPoints(), 298) << "the shop's points follow the list's";
    // Unlike the prompt, the panel goes within this call and needs no further Frame. The selection
    // then falls back to the default item.
    GalleryHud::ClosePrizeList();
    EXPECT_EQ(s.GetPanel(), nullptr);
    EXPECT_EQ(GalleryHud::SelectedPrizeItem(), GalleryHud::kDefaultPrizeItem);
    GalleryHud::Reset();
    HudManagerResetAll();
}

// The screen place of a world point in these tests: x and y as they are.
int FlatScreen(const D3DXVECTOR4& world, float* x, float* y)
{
    *x = world.x;
    *y = world.y;
    return 1;
}

TEST_F(cBonusGame, HitPopupsRiseOverTheirPointsFadeAt89AndCloseAt180)
{
    cHudBonusGameDisplay& d = HudBonusGameDisplay();
    // The screen source is static and shared by every test, so it is replaced here and removed
    // again at the end. With the flat source the expected places can be worked out by hand.
    cHudBonusGameDisplay::SetScreenSource(FlatScreen);
    // Both hits are asked for in the same frame. A lands at 700 - 640 = 60 and 360 - 300 - 32 =
    // 28; B at 600 - 640 = -40 and 360 - 400 - 32 = -72, less the 0.5 it gets for sharing the
    // frame.
    d.HitA(D3DXVECTOR4(700.0f, 300.0f, 0, 1));
    d.HitB(D3DXVECTOR4(600.0f, 400.0f, 0, 1));
    d.Frame();
    cHudWork* a = d.GetPopup(0);
    cHudWork* b = d.GetPopup(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(d.GetPopup(2), nullptr) << "one popup a request";
    EXPECT_EQ(a->GetPartCell(21), 0) << "10: the units";
    EXPECT_EQ(a->GetPartCell(22), 1);
    EXPECT_EQ(Shown(a, 23), false) << "no leading zero";
    EXPECT_EQ(b->GetPartCell(10), cHudBonusGameDisplay::kPopupBCell);
    EXPECT_EQ(Shown(b, 20), false);
    EXPECT_EQ(a->GetPartBasePosition(1), D3DXVECTOR4(60, 28, 0, 0)) << "x - 640, 360 - y - 32";
    EXPECT_EQ(b->GetPartBasePosition(1), D3DXVECTOR4(-40, -72.5f, 0, 0)) << "B raised 0.5 as A came too";
    d.Frame();
    EXPECT_EQ(d.GetPopup(2), nullptr) << "the requests were cleared";
    // The loop stops one frame short of the closing age. The same element must still be there, and
    // exactly one more Frame closes it.
    while (d.GetPopupAge(0) < cHudBonusGameDisplay::kPopupCloseAge - 1)
        d.Frame();
    EXPECT_EQ(d.GetPopup(0), a);
    d.Frame();
    EXPECT_EQ(d.GetPopup(0), nullptr);
    EXPECT_EQ(a->IsDead(), 1);
    cHudBonusGameDisplay::SetScreenSource(nullptr);
}

TEST_F(cBonusGame, HitMarkersShowTheirValueOverThePointAndGoTwoFramesAfterTheLastPost)
{
    cHudBonusGameDisplay& d = HudBonusGameDisplay();
    cHudBonusGameDisplay::SetScreenSource(FlatScreen);
    // This marker is new, so it has neither risen nor faded, and its point is the screen's centre:
    // x is 0 and y is 360 - 360 - 32 = -32.
    d.AddHitMarker(95, D3DXVECTOR4(640.0f, 360.0f, 0, 1), 1.0f, 0.0f);
    // At age 40 the marker has risen: x is 740 - 640 = 100 and y is 360 - 260 - 32 + 90 = 158.
    d.AddHitMarker(30, D3DXVECTOR4(740.0f, 260.0f, 0, 1), 1.0f, 40.0f);
    d.Frame();
    ASSERT_EQ(d.IsMarkerShown(0), 1);
    const cHudDigitCounter& near = d.GetMarkerDigits(0);
    ASSERT_NE(near.GetDigit(0), nullptr);
    EXPECT_EQ(near.GetShownCell(0), 5);
    EXPECT_EQ(near.GetShownCell(1), 9);
    EXPECT_EQ(near.GetDigit(0)->GetPartBasePosition(cHudDigitCounter::kDigitPart), D3DXVECTOR4(0, -32, 0, 0));
    EXPECT_EQ(near.GetDigit(1)->GetPartBasePosition(cHudDigitCounter::kDigitPart).x, -45.0f)
        << "15 x the scale 3.0 apart";
    const cHudDigitCounter& far = d.GetMarkerDigits(1);
    ASSERT_NE(far.GetDigit(0), nullptr);
    EXPECT_EQ(far.GetDigit(0)->GetPartBasePosition(cHudDigitCounter::kDigitPart), D3DXVECTOR4(100, 158, 0, 0))
        << "risen (40 - 10) x 3";
    EXPECT_FLOAT_EQ(far.GetDigit(0)->GetPartFade(cHudDigitCounter::kDigitPart), 0.5f) << "faded by its age";
    // Only the first marker is posted again. The second then misses this frame and the next, and
    // is removed on the second miss together with its digits.
    d.AddHitMarker(95, D3DXVECTOR4(640.0f, 360.0f, 0, 1), 1.0f, 1.0f);
    d.Frame();
    EXPECT_EQ(d.IsMarkerShown(0), 1);
    EXPECT_EQ(d.IsMarkerShown(1), 1) << "one frame without a post";
    d.Frame();
    EXPECT_EQ(d.IsMarkerShown(1), 0) << "two frames";
    EXPECT_EQ(d.GetMarkerDigits(1).GetDigit(0), nullptr);
    d.Frame();
    EXPECT_EQ(d.IsMarkerShown(0), 0);
    cHudBonusGameDisplay::SetScreenSource(nullptr);
}

} // namespace
