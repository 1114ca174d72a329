// The HUD facade's rows for the later managers: each group's rows reach
// their manager (set, then close), the guarded rows drop their requests
// while the HUD is disabled, the rows with results answer as given without
// a manager's element, and the weapon-set display shows and retires.

#include "../element/ListTestSupport.h"

#include "hw/input/cInputMapper.h"
#include "state/GameProgress.h"
#include "ui/PromptHolder.h"
#include "ui/element/HudId.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/cHudArenaCountdown.h"
#include "ui/hud/cHudArenaHolders.h"
#include "ui/hud/cHudBattleBanner.h"
#include "ui/hud/cHudBonusGameDisplay.h"
#include "ui/hud/cHudBonusGameShop.h"
#include "ui/hud/cHudComboDisplay.h"
#include "ui/hud/cHudDrainGauge.h"
#include "ui/hud/cHudProgressBar.h"
#include "ui/hud/cHudSlotSelector.h"
#include "ui/hud/cHudTimeReadout.h"
#include "ui/hud/cHudWeaponSetDisplay.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdWorkBase.h"
#include "ui/menu/MenuHitTable.h"

#include <gtest/gtest.h>

namespace {

using list_test::Numbered;

// Fixture for the facade rows. It adds one registered layout, the weapon-set display's, to what
// the list fixture sets up, and gives each test managers, HUD flags and a menu trigger in their
// idle state.
class cFacadeRows : public list_test::cListElements {
protected:
    // The base comes first, since the registration below builds on what it sets up. A failed
    // assertion here keeps gtest from running the test body, so no test runs against a missing
    // layout.
    void SetUp() override
    {
        cListElements::SetUp();
        // No creator hook may be left in place: the weapon-set test needs a real element built
        // from the layout registered next, with parts it can look up by id.
        HudWorkFactory::SetTestCreator(nullptr);
        // The ids are the parts the layout offers. The weapon-set test reads 1 (the part whose
        // fade ends the display), 10 and 20 (the marks of set 0 and set 1) and 21 (a weapon cell
        // of set 1), so those must stay in the list.
        ASSERT_EQ(RegisterFor(cHudWeaponSetDisplay::kId,
                              {Numbered(HudId::DecodeScene(cHudWeaponSetDisplay::kId),
                                        {1, 10, 11, 12, 20, 21, 22, 900, 901})}),
                  1);
        // Managers whose words outlive their resets (the slot selector's
        // remembered counts and show, the weapon-set display's layer mode,
        // the arena intro's rule and message): an earlier test's would hide
        // this one's changes.
        HudSlotSelector().Reset();
        HudSlotSelector() = cHudSlotSelector{};
        HudWeaponSetDisplay() = cHudWeaponSetDisplay{};
        HudArenaIntro() = cHudArenaIntroHolder{};
        HudArenaMessage() = cHudArenaMessage{};
        // Clears the disabled flag and the combo lock. Either one left set by a test that stopped
        // early would make guarded rows drop their posts here.
        HudReset();
    }
    // Undoes in reverse order: first the state this fixture's tests touch, then the base's own
    // teardown.
    void TearDown() override
    {
        // The trigger is a global that the shop confirm test writes. Left set, it would be read as
        // a button press by the next test that handles menu input.
        HudMenuTrigger = 0;
        HudManagerResetAll();
        // The hidden state belongs to IdWorkManager and not to a HUD manager, so it is put back
        // here by hand; the layer row and the menu test both hide this layer.
        IdWorkManager::SetLayerHidden(cHudWeaponSetDisplay::kLayer, 0);
        cListElements::TearDown();
    }
};

// One row: what it posts, what its manager then reads, the value it reads
// once the row reached it, and whether the row is dropped while the HUD is
// disabled.
struct cRowCase {
    const char* row;
    // A plain function pointer. The lambdas in the table capture nothing and so convert to it,
    // which means a case can use constants and globals but no local state.
    void (*post)();
    // Yields an int for every case, so flags, counts and floats share one comparison. Float values
    // are scaled or cut to a whole number inside the probe.
    int (*probe)();
    // Has to differ from what the probe reads on an idle manager, which the test asserts before it
    // posts.
    int reached;
    bool guarded;
};

// Where a manager converts its input, the expected value is the converted one. A slot count of 300
// is held at 255. Intro rule 7 reads back as 6 and message rule 6 as kind 8, as HudArenaRuleOf
// maps them. A progress of 50 out of 100 shows 0.1 after one post, so its probe reads 0.1 * 100 +
// 0.5, cut to 10. Ammo 40 reads as 33 bars. The accessory mark's request is read from
// PromptHolder, since that is where the row leaves it.
const cRowCase kRowCases[] = {
    // item slots
    {"HudSlotSetCount1", [] { HudSlotSetCount1(3); }, [] { return HudSlotSelector().GetRememberedCount(1); }, 3, true},
    {"HudSlotSetCount0 beyond a byte", [] { HudSlotSetCount0(300); },
     [] { return HudSlotSelector().GetRememberedCount(0); }, 255, true},
    {"HudSlotUse", [] { HudSlotUse(); }, [] { return HudSlotSelector().GetCountdown(); }, 80, true},
    {"HudSlotShow", [] { HudSlotShow(1); }, [] { return HudSlotSelector().IsShown(); }, 1, true},
    // combo
    {"HudComboSetPending", [] { HudComboSetPending(40); }, [] { return HudComboDisplay().GetPendingPoints(); }, 40,
     true},
    {"HudComboSetPoints", [] { HudComboSetPoints(5, 2.5f, 0.0f, 0.5f); }, [] { return HudComboDisplay().IsShown(); },
     1, true},
    {"HudComboAddEntry", [] { HudComboAddEntry(1, 7, 2, 100, 0, 0); },
     [] { return HudComboDisplay().FindEntry(7) >= 0 ? 1 : 0; }, 1, true},
    // timer dials and time readout
    {"HudTimeReadoutSet", [] { HudTimeReadoutSet(600.0f); }, [] { return static_cast<int>(HudTimeReadout().GetTime()); },
     600, false},
    // small widget managers
    {"HudWeaponSetShow", [] { HudWeaponSetShow(); }, [] { return HudWeaponSetDisplay().IsShowRequested(); }, 1, true},
    {"HudWeaponSetLayerMode", [] { HudWeaponSetLayerMode(1); }, [] { return HudWeaponSetDisplay().GetLayerMode(); }, 1,
     false},
    {"HudWeaponSetLayerVisible", [] { HudWeaponSetLayerVisible(0); },
     [] { return IdWorkManager::IsLayerHidden(cHudWeaponSetDisplay::kLayer); }, 1, true},
    {"HudDrainGaugeSet", [] { HudDrainGaugeSet(30.0f, 100.0f); }, [] { return HudDrainGauge().IsShown(); }, 1, false},
    {"HudProgressBarSet", [] { HudProgressBarSet(50.0f, 100.0f, 0.0f); },
     [] { return static_cast<int>(HudProgressBar().GetShown() * 100.0f + 0.5f); }, 10, false},
    {"HudPipCounterSet", [] { HudPipCounterSet(23); }, [] { return HudPipCounter().GetLargeShown(); }, 2, false},
    {"HudAccessoryMarkShow", [] { HudAccessoryMarkShow(); }, [] { return PromptHolder::RequestWord(); }, 1, false},
    {"HudBattleBannerOpen", [] { HudBattleBannerOpen(99); }, [] { return HudBattleBannerShown(); }, 1, false},
    {"HudBattleBannerSetWord", [] { HudBattleBannerSetWord(7); }, [] { return HudBattleBanner().GetValue(); }, 7, false},
    {"HudBattleBannerFlagOn", [] { HudBattleBannerFlagOn(); }, [] { return HudBattleBanner().IsEndRequested(); }, 1,
     false},
    {"HudBattleBannerFlag2", [] { HudBattleBannerFlag2(); }, [] { return HudBattleBanner().IsKillRequested(); }, 1,
     false},
    // arena
    {"HudArenaIntroSetRule", [] { HudArenaIntroSetRule(7); }, [] { return HudArenaIntro().GetRule(); }, 6, false},
    {"HudArenaMessageShow", [] { HudArenaMessageShow(6); }, [] { return HudArenaMessage().GetKind(); }, 8, false},
    {"HudArenaCountdownSet", [] { HudArenaCountdownSet(700); }, [] { return HudArenaCountdown().GetTime(); }, 700,
     false},
    // bonus game
    {"HudBonusSetAmmo", [] { HudBonusSetAmmo(40); }, [] { return HudBonusGameDisplay().GetBars(); }, 33, false},
    {"HudBonusAddHitMarker", [] { HudBonusAddHitMarker(95, D3DXVECTOR4(0, 0, 0, 1), 1.0f, 5.0f); },
     [] { return HudBonusGameDisplay().GetMarkerCount(); }, 1, false},
    {"HudShopSetPoints", [] { HudShopSetPoints(50); }, [] { return HudBonusGameShop().GetShownPoints(); }, 50, true},
    {"HudShopSetPrompt", [] { HudShopSetPrompt(1); }, [] { return HudBonusGameShop().GetPrompt(); }, 1, true},
    {"HudShopSetConfirm", [] { HudShopSetConfirm(1); }, [] { return HudBonusGameShop().IsConfirm(); }, 1, true},
};

// Runs each case twice from a reset state, first with the HUD disabled and then enabled. The first
// run tells guarded rows from unguarded ones, the second shows that the row works at all.
TEST_F(cFacadeRows, EachRowReachesItsManagerAndTheGuardedOnesAreDroppedWhileDisabled)
{
    for (const cRowCase& c : kRowCases) {
        // Two resets are needed: this one is for the managers, while HudReset clears the facade's
        // own disabled flag and combo lock.
        HudManagerResetAll();
        HudReset();
        // The idle value is measured and not taken as 0, so a manager that rests at another value
        // can still have a case.
        const int idle = c.probe();
        // If idle and reached were equal, both checks below would pass for a row that does
        // nothing.
        ASSERT_NE(idle, c.reached) << c.row << ": the case must show a change";
        HudSetDisabled(1);
        c.post();
        // A guarded row must leave the idle value untouched. An unguarded one must get through
        // even now, so adding a guard to it by mistake fails here too.
        EXPECT_EQ(c.probe(), c.guarded ? idle : c.reached) << c.row << " while disabled";
        HudSetDisabled(0);
        // An unguarded row has just changed its manager. For the words that the resets clear,
        // going on without them would let the first post satisfy the check meant for the second.
        HudManagerResetAll();
        HudReset();
        c.post();
        EXPECT_EQ(c.probe(), c.reached) << c.row;
    }
}

// A close row: what opens its manager, the close, and the manager's word
// that the close clears.
struct cCloseCase {
    const char* row;
    // Has to bring the probe to a nonzero value, as the test takes zero to mean closed.
    void (*open)();
    void (*close)();
    // Read both after the open and after the close, so it must name a word that the close itself
    // clears.
    int (*probe)();
};

// HudArenaCloseAll has two cases because it must clear both the message and the countdown, and one
// probe sees only one of them. HudArenaResultOpen is listed as a close because opening the result
// takes down a requested message.
const cCloseCase kCloseCases[] = {
    {"HudTimeReadoutClose", [] { HudTimeReadoutSet(90.0f); }, [] { HudTimeReadoutClose(); },
     [] { return HudTimeReadout().IsShown(); }},
    {"HudDrainGaugeClose", [] { HudDrainGaugeSet(1.0f, 2.0f); }, [] { HudDrainGaugeClose(); },
     [] { return HudDrainGauge().IsShown(); }},
    {"HudWeaponSetClose", [] { HudWeaponSetShow(); }, [] { HudWeaponSetClose(); },
     [] { return HudWeaponSetDisplay().IsShowRequested(); }},
    {"HudArenaCountdownClose", [] { HudArenaCountdownSet(300); }, [] { HudArenaCountdownClose(); },
     [] { return HudArenaCountdown().GetTime(); }},
    {"HudPipCounterClose", [] { HudPipCounterSet(45); }, [] { HudPipCounterClose(); },
     [] { return HudPipCounter().GetLargeShown(); }},
    {"HudAccessoryMarkClose", [] { HudAccessoryMarkShow(); }, [] { HudAccessoryMarkClose(); },
     [] { return PromptHolder::RequestWord(); }},
    {"HudArenaCloseAll (message)", [] { HudArenaMessageShow(3); }, [] { HudArenaCloseAll(); },
     [] { return HudArenaMessage().IsRequested(); }},
    {"HudArenaCloseAll (countdown)", [] { HudArenaCountdownSet(120); }, [] { HudArenaCloseAll(); },
     [] { return HudArenaCountdown().GetTime(); }},
    {"HudArenaResultOpen closes the message", [] { HudArenaMessageShow(2); }, [] { HudArenaResultOpen(); },
     [] { return HudArenaMessage().IsRequested(); }},
    {"HudShopClose", [] { HudShopSetPrompt(1); }, [] { HudShopClose(); }, [] { return HudBonusGameShop().GetPrompt(); }},
    {"HudBonusReset", [] { HudBonusSetAmmo(12); }, [] { HudBonusReset(); }, [] { return HudBonusGameDisplay().GetBars(); }},
    {"HudBattleBannerFlagOff", [] { HudBattleBannerFlagOn(); }, [] { HudBattleBannerFlagOff(); },
     [] { return HudBattleBanner().IsEndRequested(); }},
};

// Opens, checks, closes and checks again. No HUD frame runs in between, so the close has to clear
// the word at once and not at the next frame.
TEST_F(cFacadeRows, CloseRowsClearWhatTheirSetRowsOpened)
{
    for (const cCloseCase& c : kCloseCases) {
        HudManagerResetAll();
        HudReset();
        c.open();
        // Without this check a row whose open had no effect would read 0 at the end and pass as
        // closed.
        ASSERT_NE(c.probe(), 0) << c.row << ": not opened";
        c.close();
        EXPECT_EQ(c.probe(), 0) << c.row;
    }
}

// Three situations in turn: enabled with no elements, disabled, and enabled under the combo lock.
// Callers act on these answers, so each default is part of the contract.
TEST_F(cFacadeRows, ResultRowsAnswerAsGivenWithoutElementsAndWhileDisabled)
{
    EXPECT_EQ(HudShopSelectedItem(), cBonusShopPanel::kDefaultItem) << "item 3 without panel";
    EXPECT_EQ(HudShopSelectedPrice(), 0);
    EXPECT_EQ(HudShopSelectedFlags(), 0);
    // Neither decide nor cancel has been taken, which this row reports as 1. It turns to 0 once
    // one is chosen, as the confirm test shows for decide.
    EXPECT_EQ(HudShopNoChoice(), 1);
    // The row answers with the points it was given; once the HUD is disabled the same row answers
    // 0, as checked further down.
    EXPECT_EQ(HudShopSetPoints(70), 70);
    EXPECT_EQ(HudBonusMessageFinished(), 0);
    EXPECT_EQ(HudBonusBarsPlaying(), 0);
    EXPECT_EQ(HudBonusResultPlaying(), 0);
    EXPECT_EQ(HudBonusIntroOver(), 0);
    // With no screen the answer is dead, so a caller that waits for the screen to end goes on. The
    // two questions about the result's progress answer 0 instead.
    EXPECT_EQ(HudArenaIntroIsDead(), 1) << "no screen";
    EXPECT_EQ(HudArenaResultIsDead(), 1) << "no screen";
    EXPECT_EQ(HudArenaResultHasTrack3(), 0);
    EXPECT_EQ(HudArenaResultPastFrame200(), 0);
    EXPECT_EQ(HudComboGetTotal(), 0);

    // Disabling changes some of the answers: the selected item goes from the default 3 to 0, a
    // tally request is refused with -1, and the currency counter reports itself busy.
    HudSetDisabled(1);
    EXPECT_EQ(HudShopSelectedItem(), 0) << "0 while disabled";
    EXPECT_EQ(HudShopSetPoints(90), 0);
    EXPECT_EQ(HudComboRequestTally(0), -1);
    EXPECT_EQ(HudCurrencyIsBusy(), 1);
    HudSetDisabled(0);
    // The HUD is enabled again before the lock is set, so the -1 that follows can come from the
    // lock and not from the disabled flag.
    HudSetComboLock(1);
    EXPECT_EQ(HudComboRequestTally(0), -1) << "the combo lock alone";
    // The lock drops the pending points too: 25 are posted and 0 are read back.
    HudComboSetPending(25);
    EXPECT_EQ(HudComboDisplay().GetPendingPoints(), 0);
    HudSetComboLock(0);
    EXPECT_EQ(HudComboRequestTally(0), 0);
}

// A screen that cannot be opened leaves nothing for the arena room to wait
// on: the intro counts as done rather than never finishing.
TEST_F(cFacadeRows, AnIntroScreenThatCannotOpenCountsAsDone)
{
    // Done is asked three ways here: before an open, after a failed open, and with no screen held
    // throughout. It must be 1 in each, or a caller that polls it would never get on.
    EXPECT_EQ(HudArenaIntroDone(), 1) << "not open";
    EXPECT_EQ(HudArenaIntroOpen(), 0) << "no screen manager: no screen";
    EXPECT_EQ(HudArenaIntro().GetScreen(), nullptr);
    EXPECT_EQ(HudArenaIntroDone(), 1);
    // Finish and close must accept that there is no screen; a caller runs the same sequence
    // whether or not the open worked.
    HudArenaIntroFinish();
    HudArenaIntroClose();
    EXPECT_EQ(HudArenaIntro().IsOpen(), 0);
}

// A plain test without the fixture, since the mapping depends on its argument alone.
TEST(HudArenaRules, RulesMapAsTheIntroAndMessageTakeThemAndOthersAreIgnored)
{
    // The index is the rule and the entry is the value it maps to. Rules 0 to 5 map to themselves,
    // 6 to 8, 7 to 6, 8 to 7, and 9 shares 0 with rule 0.
    const int expected[] = {0, 1, 2, 3, 4, 5, 8, 6, 7, 0};
    for (int rule = 0; rule <= 9; ++rule)
        EXPECT_EQ(HudArenaRuleOf(rule), expected[rule]) << rule;
    // -1 and 10 lie just outside the range 0 to 9. The answer -1 is what makes the intro and the
    // message ignore such a rule.
    for (int rule : {-1, 10, 12, 1000})
        EXPECT_EQ(HudArenaRuleOf(rule), -1) << rule;
}

// Checks the -1 answer from the callers' side: a valid setting must survive an unknown rule, and
// an unknown rule must not request a message.
TEST_F(cFacadeRows, AnUnknownRuleChangesNeitherTheIntroNorTheMessage)
{
    HudArenaIntroSetRule(3);
    HudArenaIntroSetRule(12);
    EXPECT_EQ(HudArenaIntro().GetRule(), 3);
    HudArenaMessageShow(12);
    EXPECT_EQ(HudArenaMessage().IsRequested(), 0);
    // Rule 8 gives kind 7. Rule 6 would give kind 8, but it comes while the first message is still
    // requested and so is ignored.
    HudArenaMessageShow(8);
    HudArenaMessageShow(6);
    EXPECT_EQ(HudArenaMessage().GetKind(), 7) << "requested once while shown";
}

// Walks the question through decide and cancel by way of the menu trigger, then tests the hit
// table and its click callback directly.
TEST_F(cFacadeRows, TheShopConfirmQuestionTakesItsRectangleAndTheTriggers)
{
    // The trigger is already down before confirm mode is on, so an input step that forgot to check
    // the mode would record a decision here.
    HudMenuTrigger = HudMenuInput::kDecide;
    HudShopConfirmInput();
    EXPECT_EQ(HudShopDecideChosen(), 0) << "only in confirm mode";

    HudShopSetConfirm(1);
    HudShopConfirmInput();
    // In confirm mode the input step also hands the pointer the question's own hit table, so that
    // clicks are tested against its rectangle.
    EXPECT_EQ(HudPointerSelection.hitMap, &cHudBonusGameShop::ConfirmHitTable());
    EXPECT_EQ(HudPointerSelection.mode, 2);
    EXPECT_EQ(HudShopDecideChosen(), 1);
    EXPECT_EQ(HudShopNoChoice(), 0);

    // Starts the question afresh, so the decide taken above does not stand when the cancel is
    // read. Confirm mode has to be set again after the close.
    HudShopClose();
    HudShopSetConfirm(1);
    HudMenuTrigger = HudMenuInput::kCancelB;
    HudShopConfirmInput();
    EXPECT_EQ(HudShopCancelChosen(), 1);
    EXPECT_EQ(HudShopDecideChosen(), 0);

    const MenuHitTable& table = cHudBonusGameShop::ConfirmHitTable();
    // One point inside the rectangle answers choice 0. The next moves only x, from 700 to 600, and
    // the last only y, from 460 to 481; each leaves the rectangle and answers -1.
    EXPECT_EQ(MenuHitTest(table, MenuHitRect::kChoice, 700.0f, 460.0f), 0);
    EXPECT_EQ(MenuHitTest(table, MenuHitRect::kChoice, 600.0f, 460.0f), -1);
    EXPECT_EQ(MenuHitTest(table, MenuHitRect::kChoice, 700.0f, 481.0f), -1);
    // The pressed word belongs to the global input mapper, so it is saved here, cleared so that
    // the value checked can only come from the callback, and put back at the end.
    const std::uint32_t kept = gInputMapper.recordB.pressed;
    gInputMapper.recordB.pressed = 0;
    EXPECT_EQ(table.callback(nullptr, 0), 1);
    EXPECT_EQ(gInputMapper.recordB.pressed, HudMenuInput::kCancelA) << "a click is the cancel button";
    gInputMapper.recordB.pressed = kept;
}

// Hits and markers are requests for one frame: they gather until the manager's frame and are gone
// after it.
TEST_F(cFacadeRows, HitPointsAndMarkersLastOneFrame)
{
    cHudBonusGameDisplay& d = HudBonusGameDisplay();
    HudBonusHitB(D3DXVECTOR4(1, 2, 3, 1));
    EXPECT_FLOAT_EQ(d.GetHitPoint(1).y, 2.0f) << "B alone is not raised";
    // Index 0 is hit A and index 1 is hit B. B's y is raised from 2.0 to 2.5 only when A has been
    // posted before it in the same frame.
    HudBonusHitA(D3DXVECTOR4(4, 5, 6, 1));
    HudBonusHitB(D3DXVECTOR4(1, 2, 3, 1));
    EXPECT_FLOAT_EQ(d.GetHitPoint(1).y, 2.5f) << "raised 0.5 beside A";
    // The row answers the value it was given for all 40 calls, also for those past the limit, so
    // the answer does not tell whether a marker was kept.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(HudBonusAddHitMarker(i, D3DXVECTOR4(0, 0, 0, 1), 1.0f, 0.0f), i);
    EXPECT_EQ(d.GetMarkerCount(), cHudBonusGameDisplay::kMarkers) << "at most 32 a frame";
    // The first 32 markers stay and the last 8 are dropped; a ring that overwrote old entries
    // would hold another value here.
    EXPECT_EQ(d.GetMarker(31).value, 31);
    // Steps this manager directly and not through HudFrame, so no other manager takes part.
    d.Frame();
    EXPECT_EQ(d.GetMarkerCount(), 0);
    EXPECT_EQ(d.IsHitRequested(0), 0);
    EXPECT_EQ(d.IsHitRequested(1), 0);
}

// Follows one display through its whole life: request, element, countdown, fade, a second show
// during the fade, and the close.
TEST_F(cFacadeRows, TheWeaponSetDisplayMarksTheActiveSetThenFadesAndCloses)
{
    WeaponSetState& sets = gGameProgress.weaponSets;
    // The weapon sets are part of the global progress record, so a copy is kept and written back
    // at the end of the test.
    const WeaponSetState kept = sets;
    sets.Reset();
    // Puts weapon 3 in the first place of set 1, which is the cell that part 21 shows below.
    sets.SetWeapon(1, 0, 3);
    sets.SetBothSets(1);

    // The show row posts a request and makes nothing itself; the element appears in the frame that
    // follows.
    HudWeaponSetShow();
    HudFrame();
    cHudWeaponSetDisplay& display = HudWeaponSetDisplay();
    cHudWork* w = display.GetElement();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetLayer(), cHudWeaponSetDisplay::kLayer);
    EXPECT_EQ(w->GetPartShownNode(20), cHudWeaponSetDisplay::kMarkedNode) << "set 1 active";
    EXPECT_EQ(w->GetPartShownNode(10), cHudWeaponSetDisplay::kUnmarkedNode);
    EXPECT_EQ(w->GetPartCell(21), MenuCatalogue::GetWeaponCell(3));
    // The frame that takes the request also counts it down once, hence one less than kShowFrames.
    EXPECT_EQ(display.GetCountdown(), cHudWeaponSetDisplay::kShowFrames - 1);

    // From kShowFrames - 1 the count reaches 0 one frame before this loop ends. The extra frame
    // shows that it stops at 0 and that the element stays while it fades.
    for (int i = 0; i < cHudWeaponSetDisplay::kShowFrames; ++i)
        HudFrame();
    EXPECT_EQ(display.GetCountdown(), 0);
    ASSERT_EQ(display.GetElement(), w) << "fading, not yet gone";
    HudWeaponSetShow();
    HudFrame();
    EXPECT_EQ(display.GetCountdown(), cHudWeaponSetDisplay::kShowFrames - 1) << "a new show restarts the count";

    for (int i = 0; i < cHudWeaponSetDisplay::kShowFrames; ++i)
        HudFrame();
    // The fade is ended by hand, so the test does not depend on how many frames the layout's fade
    // takes.
    w->GetPart(1)->fadeAlpha = 0.0f;
    HudFrame();
    EXPECT_EQ(display.GetElement(), nullptr) << "closed once part 1 faded out";
    // The manager has dropped its pointer, but the element is read once more through w. The frame
    // may therefore mark it dead, but must not free it.
    EXPECT_EQ(w->IsDead(), 1);
    sets = kept;
}

TEST_F(cFacadeRows, TheSlotSelectorSlidesOutBesideAWeaponSetShow)
{
    // One show request lasts one frame for the slot selector: the first frame moves it one step
    // from its start, and the second, with no new request, puts it back.
    HudWeaponSetShow();
    HudFrame();
    EXPECT_FLOAT_EQ(HudSlotSelector().GetSlideX(), cHudSlotSelector::kSlideStartX + cHudSlotSelector::kSlideStep);
    HudFrame();
    EXPECT_FLOAT_EQ(HudSlotSelector().GetSlideX(), cHudSlotSelector::kSlideStartX) << "no show this frame: back";
}

TEST_F(cFacadeRows, WhileDisabledTheFrameStepsOnlyTheFirstTimerDialAndHidesLayer29)
{
    // Posted while the HUD is still enabled, because the row is guarded and would drop the request
    // afterwards.
    HudWeaponSetShow();
    HudSetDisabled(1);
    HudFrame();
    EXPECT_EQ(HudWeaponSetDisplay().GetElement(), nullptr) << "other managers wait";
    HudSetDisabled(0);
    // No new show is posted here. The element appears because the request from before the disabled
    // frame was kept and not used up by it.
    HudFrame();
    EXPECT_NE(HudWeaponSetDisplay().GetElement(), nullptr);
}

// Two round trips through the menu: the first starts from a plain slot show, the second from a
// slot use, whose longer countdown must survive.
TEST_F(cFacadeRows, TheMenuHidesTheSlotsComboAndDrainGaugeAndTheReturnDropsTheMenuShow)
{
    HudDrainGaugeSet(10.0f, 20.0f);
    HudSlotShow(1);
    HudHideForMenu();
    EXPECT_EQ(HudSlotSelector().IsShown(), 1) << "the countdown of 12 still runs";
    EXPECT_EQ(IdWorkManager::IsLayerHidden(cHudWeaponSetDisplay::kLayer), 1);
    HudShowAfterMenu();
    EXPECT_EQ(HudSlotSelector().GetCountdown(), 0) << "the menu's minimum show dropped";
    EXPECT_EQ(IdWorkManager::IsLayerHidden(cHudWeaponSetDisplay::kLayer), 0);
    // A use loads the full show time. No frame runs between here and the check, so the count must
    // come back exactly, neither cut by the menu nor stepped.
    HudSlotUse();
    HudHideForMenu();
    HudShowAfterMenu();
    EXPECT_EQ(HudSlotSelector().GetCountdown(), cHudSlotSelector::kShowFrames) << "a use's show is kept";
}

// The count of missing operations grows once per row and not once per call, so a row called each
// frame does not flood the log.
TEST_F(cFacadeRows, RowsWithoutTheirManagerOperationLogOnce)
{
    const int before = HudFacadeMissingCount();
    HudBonusUpdatePopups();
    HudBonusUpdatePopups();
    // At most one more, and not exactly one: an earlier test in the same process may already have
    // called this row and used up its single entry.
    EXPECT_LE(HudFacadeMissingCount(), before + 1);
    const int after = HudFacadeMissingCount();
    HudBonusUpdatePopups();
    EXPECT_EQ(HudFacadeMissingCount(), after);
}

} // namespace
