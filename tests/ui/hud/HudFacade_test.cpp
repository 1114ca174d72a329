// The HUD facade: its guards and their exceptions, the menu hide and show,
// the position slots, the manager orders and requests posted from five
// move workers while HUD frames run.

#include "HudTestSupport.h"

#include "hw/thread/HwThread.h"
#include "hw/thread/JobManager.h"
#include "state/GameProgress.h"
#include "scene/ButtonMashHud.h"
#include "scene/VerseHud.h"
#include "ui/element/HudWorkFactory.h"
#include "ui/element/cHudGauge.h"
#include "ui/hud/HudPositionSlot.h"
#include "ui/hud/cHudBattleBanner.h"
#include "ui/hud/cHudCurrencyCounter.h"
#include "ui/hud/cHudMashGauge.h"
#include "ui/hud/cHudMagicOrb.h"
#include "ui/hud/cHudPlayerGauge.h"
#include "ui/layout/cIdWorkBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using hud_test::cHudElements;

// Looks up slots under each of the three styles. The caller gets a pointer to four floats, or null
// for a slot outside the table, so it must check before reading.
TEST(HudPositionSlotTable, SlotsFollowTheHudStyleAndOutsideTheTableAnswerNull)
{
    // The same slot moves with the style: slot 9 is (0, 50) under style 1 and (1000, -50) under
    // style 2. Slots 0 and 20 are the first and last valid ones.
    struct {
        int style, slot;
        float x, y;
    } const cases[] = {{0, 0, 0, 0},     {0, 20, 0, 0},     {1, 0, 0, -520}, {1, 5, 0, 350}, {1, 9, 0, 50},
                       {1, 20, 0, -300}, {2, 3, 0, 520},    {2, 4, 0, -180}, {2, 9, 1000, -50},
                       {2, 10, -1000, 0}, {2, 11, 0, 0},    {2, 0, 0, 0}};
    for (const auto& c : cases) {
        HudSetStyleWord(c.style);
        const float* o = HudPositionSlot(c.slot);
        ASSERT_NE(o, nullptr) << c.style << " " << c.slot;
        EXPECT_FLOAT_EQ(o[0], c.x) << c.style << " " << c.slot;
        EXPECT_FLOAT_EQ(o[1], c.y) << c.style << " " << c.slot;
        EXPECT_FLOAT_EQ(o[2], 0.0f);
        EXPECT_FLOAT_EQ(o[3], 0.0f);
    }
    // -1 and 21 are the nearest values outside the range 0 to 20. A negative slot must be caught
    // as well, or it would read in front of the table.
    for (int slot : {-1, 21, -2, 1000})
        EXPECT_EQ(HudPositionSlot(slot), nullptr) << slot;
    // 7 is not one of the three styles and reads back as 0. This also leaves the style at 0 for
    // the tests that follow.
    HudSetStyleWord(7);
    EXPECT_EQ(HudStyleWord(), 0) << "other styles count as 0";
}

// The style is the progress record's word: a record loaded with style 1
// moves slot 0; a stored value off the three styles reads as style 0.
TEST(HudPositionSlotTable, TheStyleIsTheProgressRecordsWord)
{
    const std::uint32_t kept = gGameProgress.setting674;
    // Written straight into the record and not through the setter, so a style word cached
    // elsewhere would show up here as a stale value.
    gGameProgress.setting674 = 1;
    EXPECT_EQ(HudStyleWord(), 1);
    ASSERT_NE(HudPositionSlot(0), nullptr);
    EXPECT_FLOAT_EQ(HudPositionSlot(0)[1], -520.0f);
    // The other direction: the setter must write through to the record, or the style would be lost
    // when the record is saved.
    HudSetStyleWord(2);
    EXPECT_EQ(gGameProgress.setting674, 2u);
    // The second value is -1 when taken as a signed int, so a test for too large a style alone
    // would let it through to the table.
    for (std::uint32_t stored : {3u, 0xFFFFFFFFu}) {
        gGameProgress.setting674 = stored;
        EXPECT_EQ(HudStyleWord(), 0) << stored;
        // Slot 9 tells the styles apart here: its x is 1000 under style 2 and 0 under style 0.
        EXPECT_FLOAT_EQ(HudPositionSlot(9)[0], 0.0f) << stored;
    }
    gGameProgress.setting674 = kept;
}

// The set keeps three orders for the same managers. The player gauge, for example, stands at index
// 4 of the rows, 3 of the reset order and 2 of the frame order, so a new manager needs its place
// in each order considered.
TEST(HudManagerOrders, StartResetAndFrameWalkTheTwentySixManagersInTheirOrders)
{
    const HudManagerSet::cRow* rows = HudManagerSet::Rows();
    EXPECT_STREQ(rows[0].name, "HudManager");
    EXPECT_STREQ(rows[4].name, "cHudPlayerGauge");
    EXPECT_STREQ(rows[HudManagerSet::kManagers - 1].name, "cHudStageOverlay");
    // Starts out as nulls, so the loop below can find an entry that the reset order failed to
    // fill.
    const char* names[HudManagerSet::kManagers] = {};
    ASSERT_EQ(HudManagerSet::ResetOrder(names), HudManagerSet::kManagers);
    EXPECT_STREQ(names[3], "cHudPlayerGauge");
    EXPECT_STREQ(names[4], "HudEnemyGaugeManager");
    EXPECT_STREQ(names[25], "cHudArenaCountdown");
    for (const char* n : names)
        EXPECT_NE(n, nullptr);
    // The array is reused. Only the first 23 names belong to the frame order; the last three are
    // left over from the reset order. So three of the 26 managers have no step in the frame.
    const int frames = HudManagerSet::FrameOrder(names);
    EXPECT_EQ(frames, 23);
    EXPECT_STREQ(names[0], "cHudSlotSelector");
    EXPECT_STREQ(names[2], "cHudPlayerGauge");
    EXPECT_STREQ(names[7], "cHudCurrencyCounter");
    // Counts the rows that carry the flag. Adding a manager or changing its flag has to be matched
    // by the 17 here.
    int suspended = 0;
    for (int i = 0; i < HudManagerSet::kManagers; ++i)
        suspended += rows[i].suspended ? 1 : 0;
    EXPECT_EQ(suspended, 17);
}

// Gives the facade tests their own suite name in gtest and a base for the mid-frame fixture
// further down.
class cFacade : public cHudElements {};

// Posts a series of requests to a disabled HUD, then enables it to see which ones were kept.
// Dropped requests must not turn up later.
TEST_F(cFacade, GuardedRequestsAreDroppedWhileDisabledSaveTheirExceptions)
{
    HudSetDisabled(1);
    int marker = 0;
    HudSetTarget(&marker);
    EXPECT_EQ(HudGetTarget(), nullptr) << "the target stays";
    // This row gets through while disabled, but the question below answers 0 until the HUD is
    // enabled. The 1 read after that shows that the timer had been started all along.
    HudVitalityUpTimerLong();
    EXPECT_EQ(HudVitalityUpRunning(), 0) << "0 while disabled even while the timer runs";
    EXPECT_EQ(HudCurrencyIsBusy(), 1) << "busy while disabled";
    EXPECT_EQ(HudCurrencySetTarget(50), 0);
    HudRequestPrompt(1, 0);
    EXPECT_EQ(HudManager::State().mainWanted, 0);

    // The alternate display is switched on both in the gauge and in HudManager's state. The two
    // flags must agree, so the plain post further down has to clear both.
    HudPlayerGaugePostAlt(7, 100, 100, 0, 0.0f);
    EXPECT_EQ(HudPlayerGauge().IsAlternate(), 1) << "switched on in every case";
    EXPECT_EQ(HudManager::State().gaugeAlternate, 1);

    HudSetDisabled(0);
    EXPECT_EQ(HudVitalityUpRunning(), 1);
    EXPECT_EQ(HudComboRequestTally(0), 0);
    // With the HUD enabled, the lock by itself refuses the tally. The plain gauge post after it
    // still works, so the lock does not guard the gauge.
    HudSetComboLock(1);
    EXPECT_EQ(HudComboRequestTally(0), -1) << "-1 under the combo lock";
    HudPlayerGaugePost(0, 100, 100, 0, 0.0f);
    EXPECT_EQ(HudPlayerGauge().IsAlternate(), 0);
    EXPECT_EQ(HudManager::State().gaugeAlternate, 0);
}

TEST_F(cFacade, SuspendZeroOnlyEnablesAndSuspendOneResetsAndDisables)
{
    // Opens the main prompt first, so there is something for the two suspend calls to keep or to
    // lose.
    HudRequestPrompt(1, 0);
    HudFrame();
    ASSERT_NE(HudManager::State().main, nullptr);
    // Disabled by hand and not by a suspend, so that HudSuspend(0) has a flag to clear while the
    // prompt is still open.
    HudSetDisabled(1);
    HudSuspend(0);
    EXPECT_EQ(HudIsDisabled(), 0);
    EXPECT_NE(HudManager::State().main, nullptr) << "no manager touched";
    // Set ahead of the suspend so that HudReset has a lock to clear. The -1 in between does not
    // tell the lock from the disabled flag, as either one gives it.
    HudSetComboLock(1);
    HudSuspend(1);
    EXPECT_EQ(HudIsDisabled(), 1);
    EXPECT_EQ(HudManager::State().main, nullptr);
    EXPECT_EQ(HudManager::State().active, 0);
    EXPECT_EQ(HudComboRequestTally(0), -1);
    HudReset();
    EXPECT_EQ(HudIsDisabled(), 0);
    EXPECT_EQ(HudComboRequestTally(0), 0) << "the reset clears the lock";
}

// Hiding for the menu does not close the gauge: it is moved, scaled to 0.6, raised from priority
// 64 to 128 and put on another layer. Showing it again must undo all four.
TEST_F(cFacade, HideForMenuMovesTheGaugeByTheSlideOrTheAlternateDisplay)
{
    HudHideForMenu();
    cHudPlayerGauge& gauge = HudPlayerGauge();
    EXPECT_EQ(gauge.GetExtraOffset(), D3DXVECTOR4(-20, -528, 0, 0));
    EXPECT_FLOAT_EQ(gauge.GetGaugeScale(), 0.6f);
    EXPECT_EQ(gauge.GetPriority(), 128);
    EXPECT_EQ(gauge.GetLayerOverride(), 1);
    // Hides a second time with no show in between. The offset is set and not added: y becomes
    // 2000, where adding to -528 would give 1472.
    HudSetGaugeSlide(1);
    HudHideForMenu();
    EXPECT_EQ(gauge.GetExtraOffset(), D3DXVECTOR4(-20, 2000, 0, 0));
    HudShowAfterMenu();
    EXPECT_EQ(gauge.GetExtraOffset(), D3DXVECTOR4(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(gauge.GetGaugeScale(), 1.0f);
    EXPECT_EQ(gauge.GetPriority(), 64);
    EXPECT_EQ(gauge.GetLayerOverride(), 0);
}

TEST_F(cFacade, TheFrameSkipsHudManagerWhileBlockedAndClearsTheSkip)
{
    // Posted before the skip, so the frame has a request it could act on; main staying null then
    // shows that the manager was not stepped.
    HudRequestPrompt(1, 0);
    HudSkipManagerFrame();
    EXPECT_EQ(HudIsBlocked(), 1);
    HudFrame();
    EXPECT_EQ(HudManager::State().main, nullptr);
    EXPECT_EQ(HudIsBlocked(), 0) << "the skip lasts one frame";
    // A game flag blocks the manager as well. Unlike the skip it is not ended by a frame here but
    // cleared by the test.
    GameFlags::SetBits(2, 0x200);
    EXPECT_EQ(HudIsBlocked(), 1);
    GameFlags::ClearBits(2, 0x200);
    // Posted anew, so the last check does not depend on whether the skipped frame kept the first
    // request.
    HudRequestPrompt(1, 0);
    HudFrame();
    EXPECT_NE(HudManager::State().main, nullptr);
}

TEST_F(cFacade, ThePlayerGaugeAndCurrencyRunInTheFrame)
{
    // Both amounts are 6000, yet bar 1 reads 0.5. The fill of one bar is its own share of the
    // amount, not the current value over the maximum.
    HudPlayerGaugePost(0, 6000, 6000, 0, 0.0f);
    // The display starts at target less pending, 30 - 30 = 0, and the first frame counts one up,
    // so 1 is shown.
    HudCurrencySetTarget(30);
    HudCurrencyAddPending(30);
    HudCurrencyStartCounting();
    HudFrame();
    EXPECT_NE(HudPlayerGauge().GetFrame(), nullptr);
    EXPECT_FLOAT_EQ(HudPlayerGauge().GetBarFill(1), 0.5f);
    ASSERT_NE(HudCurrencyCounter().GetElement(), nullptr);
    EXPECT_EQ(HudCurrencyCounter().GetElement()->GetOffsetIndex(), cHudCurrencyCounter::kSlot);
    EXPECT_EQ(HudCurrencyCounter().GetDisplayed(), 1);
}

TEST_F(cFacade, ACurrencyAddCountsUpFromTheAmountBeforeToTheStoredOne)
{
    const std::int32_t kept = gGameProgress.currency;
    // The stored amount already includes the 30 when CounterAdd is called. The display therefore
    // starts at 130 - 30 = 100 and reads 101 after one frame.
    gGameProgress.currency = 130;
    ButtonMashHud::CounterAdd(30);
    HudFrame();
    EXPECT_EQ(HudCurrencyCounter().GetDisplayed(), 101) << "30 counted off by 1 a frame from 100";
    // 29 steps are left and 40 frames are run, so this also shows that the count stops at the
    // stored amount.
    for (int f = 0; f < 40; ++f)
        HudFrame();
    EXPECT_EQ(HudCurrencyCounter().GetDisplayed(), 130);
    gGameProgress.currency = 250;
    // A refresh does not count: one frame takes the display from 130 straight to 250.
    ButtonMashHud::CounterRefresh();
    HudFrame();
    EXPECT_EQ(HudCurrencyCounter().GetDisplayed(), 250) << "a refresh shows the stored amount";
    gGameProgress.currency = kept;
}

// The button-mash manager's HUD calls reach the HUD manager's rows: the
// gauge feeds the charge, a score or a fail opens the mash gauge (the
// score with its number), the timing prompt is the action prompt.
TEST_F(cFacade, TheButtonMashCallsReachTheMashGaugeTheChargeAndTheActionPrompt)
{
    // The counts checked near the end are totals since this reset.
    ButtonMashHud::ResetStats();
    // A reference to the one shared state, so it shows the effect of each call below and also of
    // the later HudManager::Reset.
    HudManager::cState& m = HudManager::State();
    ButtonMashHud::Gauge(0, 1.5f, 3);
    EXPECT_FLOAT_EQ(m.mashProgress, 1.5f);
    EXPECT_EQ(m.mashRequired, 3);
    ButtonMashHud::GaugeEnd();
    EXPECT_EQ(m.mashRequired, 0) << "no longer fed";
    // No HUD frame runs in this test, so the score must make its gauge during the call itself.
    ButtonMashHud::Score(1000);
    // The cast gives null both for a missing gauge and for an element of another type, so the
    // assertion after it covers both.
    auto* g = dynamic_cast<cHudMashGauge*>(m.mashGauge);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GetCountA(), 1000);
    EXPECT_EQ(m.mashGaugeNumber, 1);
    // The fail replaces the gauge, so g must not be used from here on and the pointer is fetched
    // from the state again.
    ButtonMashHud::FailDisplay(0);
    ASSERT_NE(m.mashGauge, nullptr);
    EXPECT_EQ(dynamic_cast<cHudMashGauge*>(m.mashGauge)->GetCountA(), 0) << "a fresh gauge for the fail";
    ButtonMashHud::FullGauge(0);
    EXPECT_EQ(m.mainFinish, 1);
    EXPECT_EQ(m.alternateEnd, 1);

    ButtonMashHud::TimingStart(2);
    EXPECT_EQ(m.promptWanted, 1);
    EXPECT_EQ(m.promptType, 2);
    ButtonMashHud::TimingHit();
    EXPECT_EQ(m.promptSuccess, 1);
    ButtonMashHud::TimingSuccess();
    EXPECT_EQ(m.popupWanted, 1);
    ButtonMashHud::TimingClose();
    EXPECT_EQ(m.promptWanted, 0);
    // Starts are counted at the call, so this one brings the total to two although no prompt is
    // wanted after the miss.
    ButtonMashHud::TimingStart(0);
    ButtonMashHud::TimingMiss();
    EXPECT_EQ(m.promptWanted, 0);
    EXPECT_EQ(ButtonMashHud::Stats().timingStarts, 2) << "still counted";
    EXPECT_EQ(ButtonMashHud::Stats().scores, 1);

    // Drops the gauge left by the fail. Without it the null check below could not show that a
    // disabled score makes nothing.
    HudManager::Reset();
    ButtonMashHud::ResetStats();
    // This is the button-mash side's own flag, kept with its statistics. The HUD itself stays
    // enabled, so the calls have to stop before they reach it.
    ButtonMashHud::Stats().disabled = 1;
    ButtonMashHud::Score(50);
    ButtonMashHud::TimingStart(2);
    EXPECT_EQ(m.mashGauge, nullptr) << "nothing while disabled";
    EXPECT_EQ(m.promptWanted, 0);
    ButtonMashHud::ResetStats();
}

TEST_F(cFacade, AVersesNoticeOpensTheBattleBannerWithTheVerseNumber)
{
    VerseHud::ResetStats();
    // The banner is shown with its number as soon as the call returns, with no frame in between,
    // and the notice is counted once.
    VerseHud::StartNotice(3);
    EXPECT_EQ(HudBattleBanner().GetNumber(), 3);
    EXPECT_EQ(HudBattleBanner().IsShown(), 1);
    EXPECT_EQ(VerseHud::Stats().notices, 1);
    VerseHud::ResetStats();
}

// Five move workers post requests while the update thread runs frames.
struct cPosters {
    JobManager move;
    // Shared by the five workers, hence atomic. It holds the number of posts still to hand out in
    // the current frame.
    std::atomic<int> items{0};
    cPosters()
    {
        // Threading has to be up before the job manager starts its five workers. EXPECT is used
        // because gtest's ASSERT cannot return from a constructor.
        EXPECT_EQ(ThreadStartup(kHwThreadCount), 1);
        EXPECT_EQ(move.Startup(5, nullptr, 0, nullptr, "MoveJob"), 1);
    }
    ~cPosters()
    {
        // The reverse order of the start: the workers must have ended before threading is shut
        // down.
        move.Shutdown();
        ThreadShutdown();
    }
};

// Hands out one job per call until the count is used up. The test stores 50, so the calls that see
// 50 down to 1 get a job and later ones get null, which ends the fetching. Workers may push the
// count below zero, which does no harm as the next store overwrites it.
void* FetchPost(void* data)
{
    auto* p = static_cast<cPosters*>(data);
    // The pointer only has to be non-null to mean a job; ProcessPost ignores both of its
    // arguments.
    return p->items.fetch_sub(1) > 0 ? data : nullptr;
}

void ProcessPost(void*, void*)
{
    // Static, so the address stays valid however long the HUD holds it as its target. Each job
    // ends by setting the target to null, so none is left once the workers are done.
    static int object = 0;
    HudRequestPrompt(2, 0);
    HudRequestActionPrompt(4);
    HudHighlightA();
    HudShiftRight();
    HudPlayerGaugePost(0, 5000, 5000, 0, 100.0f);
    HudSetTarget(&object);
    HudSetTarget(nullptr);
    (void)HudIsDisabled();
    JobManager::Beat();
}

TEST_F(cFacade, RequestsPostedFromFiveMoveWorkersReachTheNextFrame)
{
    cPosters posters;
    // Both callbacks are in place before the first kick, since workers call them as soon as they
    // wake.
    posters.move.SetFetch(FetchPost, &posters, -1);
    posters.move.SetProcess(ProcessPost, nullptr, -1);
    for (int frame = 0; frame < 20; ++frame) {
        // The count is filled before the kick, or the workers could find it empty and stop without
        // posting. Over 20 frames this makes 1000 jobs.
        posters.items.store(50);
        // Not waiting here is what lets the frame run beside the posts. The wait after the frame
        // keeps one round's workers from eating into the next round's count.
        posters.move.Kick(5, JobManager::kKickNoWait);
        HudFrame();
        posters.move.Wait();
    }
    // One more frame with the workers idle, for requests that arrived after the last frame had
    // read its own.
    HudFrame();
    EXPECT_NE(HudManager::State().main, nullptr);
    EXPECT_NE(HudManager::State().prompt, nullptr);
    EXPECT_NE(HudPlayerGauge().GetFrame(), nullptr);
    // The workers all post the same amount, so the result does not depend on which post came last.
    EXPECT_EQ(HudPlayerGauge().GetCurrent(), 5000);
}

// Posts made by another thread at the moment the frame makes one element:
// after the frame has read the requests and before it is done with them.
struct cMidFramePost {
    // The id of the element whose making sets off the post; choosing it chooses the point within
    // the frame.
    std::uint32_t at = 0;
    void (*post)() = nullptr;
    // Makes the post happen once. A later frame that makes the same element would otherwise post
    // again and spoil the checks on what was carried over.
    int posted = 0;
};
// A global, because the factory's creator is a plain function that gets the element id and nothing
// else.
cMidFramePost gMidFrame;

cHudWork* PostWhileMaking(std::uint32_t hudId)
{
    if (hudId == gMidFrame.at && gMidFrame.posted == 0) {
        gMidFrame.posted = 1;
        // The post comes from a real second thread but is over before the frame goes on, so its
        // timing is the same on each run. If the frame held a lock that a post needs, the join
        // would never return.
        std::thread(gMidFrame.post).join();
    }
    // Null leaves the making to the factory, so the frame still gets its usual element.
    return nullptr;
}

class cMidFrame : public cFacade {
protected:
    // Arms one post. The record is filled before the creator is installed, and posted starts at 0
    // so that the post can fire.
    void Post(std::uint32_t at, void (*post)())
    {
        gMidFrame = {at, post, 0};
        HudWorkFactory::SetTestCreator(PostWhileMaking);
    }
    void TearDown() override
    {
        // The hook goes before the base is taken down, so no element made later can run a test's
        // post.
        HudWorkFactory::SetTestCreator(nullptr);
        cFacade::TearDown();
    }
};

TEST_F(cMidFrame, PromptRequestsPostedWhileTheFrameRunsReachTheNextFrame)
{
    // The popup is made after every prompt request has been read.
    Post(HudManager::kPopupId, [] {
        // Between them these three requests want the main, sub and alternate prompts, and the
        // shift moves their anchor, so a request lost from any of them shows.
        HudRequestPrompt(2, 0);
        HudRequestPrompt(3, 12);
        HudRequestPrompt(1, 20);
        HudShiftRight();
    });
    // Asks for the popup whose making sets off the posts above.
    HudShowPopup();
    HudFrame();
    // Proves that the post did fire; otherwise the checks below would say nothing about a request
    // that came mid-frame.
    ASSERT_EQ(gMidFrame.posted, 1);
    const HudManager::cState& s = HudManager::State();
    // The running frame had already read its requests, so nothing may be opened from the late ones
    // yet.
    EXPECT_EQ(s.main, nullptr);
    HudFrame();
    EXPECT_NE(s.main, nullptr);
    EXPECT_NE(s.sub, nullptr);
    EXPECT_NE(s.alternate, nullptr);
    EXPECT_EQ(s.anchor, D3DXVECTOR4(250, -126, 0, 1)) << "shifted right";
}

TEST_F(cMidFrame, AnActionPromptDroppedByItsFrameKeepsTheRequestPostedAfterTheFrameRead)
{
    // A one-shot prompt drops its request when made; a request posted as
    // it is made is the next frame's.
    Post(HudManager::kPromptId, [] { HudRequestActionPrompt(HudManager::kOneShotPromptType); });
    // The first of two equal requests. The second comes while the prompt for this one is being
    // made, so dropping the request afterwards would wipe out both.
    HudRequestActionPrompt(HudManager::kOneShotPromptType);
    HudFrame();
    ASSERT_EQ(gMidFrame.posted, 1);
    EXPECT_NE(HudManager::State().prompt, nullptr);
    EXPECT_EQ(HudManager::State().promptWanted, 1);
    // The prompt already stands, so this frame makes none and the later request is not dropped.
    HudFrame();
    EXPECT_NE(HudManager::State().prompt, nullptr) << "kept by the later request";
    EXPECT_EQ(HudManager::State().promptWanted, 1);
}

TEST_F(cMidFrame, ASkipPostedWhileTheManagerStepsSkipsTheNextStep)
{
    // The skip arrives while the manager is being stepped. The frame must therefore clear the old
    // skip before that step; clearing it afterwards would lose this one.
    Post(HudManager::kPromptId, [] { HudSkipManagerFrame(); });
    HudRequestActionPrompt(4);
    HudFrame();
    ASSERT_EQ(gMidFrame.posted, 1);
    EXPECT_EQ(HudIsBlocked(), 1) << "the skip waits for the next frame";
    HudRequestPrompt(2, 0);
    HudFrame();
    EXPECT_EQ(HudManager::State().main, nullptr) << "skipped";
    EXPECT_EQ(HudIsBlocked(), 0);
}

TEST_F(cMidFrame, AGaugePostLandingAfterTheGaugeTookItsPostStaysPending)
{
    // The gauge makes its frame after it took the first post.
    Post(cHudPlayerGauge::kFrameId, [] { HudPlayerGaugePost(0, 3000, 3000, 0, 100.0f); });
    HudPlayerGaugePost(0, 5000, 5000, 0, 100.0f);
    HudFrame();
    ASSERT_EQ(gMidFrame.posted, 1);
    // The pending flag has to be cleared when the gauge takes a post and not at the end of its
    // frame. Otherwise the 3000 posted in between would be marked as done and never shown.
    EXPECT_EQ(HudPlayerGauge().GetPendingFlag(), 1);
    HudFrame();
    EXPECT_EQ(HudPlayerGauge().GetPendingFlag(), 0);
    EXPECT_EQ(HudPlayerGauge().GetCurrent(), 3000);
}

} // namespace

namespace {

// The request sets a latch, and while it is set further requests answer 1 without asking for the
// file again.
TEST_F(cFacade, TheGaugeFile80IsRequestedOnceUntilReleased)
{
    // The first answer is kept and not fixed to a value; what counts is that a request after a
    // release gives the same one.
    const int first = HudRequestGaugeFile80();
    EXPECT_EQ(HudRequestGaugeFile80(), 1) << "latched: nothing requested";
    HudReleaseGaugeFile80();
    EXPECT_EQ(HudIsGaugeFile80Ready(), 0) << "0 without the latch";
    // A second release with no latch set must do nothing harmful, so callers need not track
    // whether they hold it.
    HudReleaseGaugeFile80();
    EXPECT_EQ(HudRequestGaugeFile80(), first) << "requested again after the release";
    HudReleaseGaugeFile80();
}

// With magic off, a post of 1250 leaves orb 0 at 0 filled units. With it on, 1300 gives orb 0 its
// 8 units, so the switch acts on the display and the posts need no change.
TEST_F(cFacade, MagicOffShowsEmptyOrbs)
{
    HudPlayerGaugeShowMagic(0);
    HudPlayerGaugePost(0, 1000, 1000, 0, 1250.0f);
    HudFrame();
    ASSERT_NE(HudPlayerGauge().GetOrb(0), nullptr);
    EXPECT_EQ(HudPlayerGauge().GetOrb(0)->filledUnits, 0);
    HudPlayerGaugeShowMagic(1);
    HudPlayerGaugePost(0, 1000, 1000, 0, 1300.0f);
    HudFrame();
    EXPECT_EQ(HudPlayerGauge().GetOrb(0)->filledUnits, 8);
}

} // namespace

namespace {

// Managers keep plain pointers to elements they do not free themselves. Each pointer has to be
// cleared when its element goes, by the sweep or by the shutdown, or the next frame would use
// freed memory.
TEST_F(cFacade, ElementsFreedByTheSweepOrTheShutdownAreForgotten)
{
    HudPlayerGaugePost(0, 6000, 6000, 0, 0.0f);
    HudCurrencySetTarget(5);
    HudRequestPrompt(1, 0);
    HudFrame();
    ASSERT_NE(HudPlayerGauge().GetFrame(), nullptr);
    ASSERT_NE(HudCurrencyCounter().GetElement(), nullptr);
    ASSERT_NE(HudManager::State().main, nullptr);
    // Close leaves the elements in the list, so walking it by index is sound; KillDead then
    // removes them.
    for (int i = 0; i < HudWorkManager::GetCount(); ++i)
        HudWorkManager::GetAt(i)->Close();
    HudWorkManager::KillDead();
    EXPECT_EQ(HudPlayerGauge().GetFrame(), nullptr);
    EXPECT_EQ(HudPlayerGauge().GetBar(0), nullptr);
    EXPECT_EQ(HudPlayerGauge().GetOrb(2), nullptr);
    EXPECT_EQ(HudCurrencyCounter().GetElement(), nullptr);
    EXPECT_EQ(HudManager::State().main, nullptr);

    // A forgotten element can be made again: the gauge sees null and builds a new frame at the
    // next post.
    HudPlayerGaugePost(0, 6000, 6000, 0, 0.0f);
    HudFrame();
    ASSERT_NE(HudPlayerGauge().GetFrame(), nullptr) << "made again";
    HudWorkManager::Shutdown();
    EXPECT_EQ(HudPlayerGauge().GetFrame(), nullptr) << "dropped with the manager";
    HudManagerResetAll();
    // The work manager is started again because the fixture's teardown and later tests expect it
    // to be running.
    ASSERT_EQ(HudWorkManager::Startup(), 1);
}

} // namespace

namespace {

// A style changed after the player gauge opened: before the restart its
// parts keep the old style's record; after it, with no frame between, the
// root parts of its frame, bars and orbs hold the new style's record of
// slot 0.
TEST_F(cFacade, RestartAllHandsTheGaugesRootsTheNewStylesSlotOffset)
{
    // Parts take their offset from this function as a pointer to a record. It is taken out again
    // at the end, so later tests run without it.
    cIdWorkBase::SetOffsetSource(HudPositionSlot);
    HudSetStyleWord(0);
    cHudPlayerGauge& gauge = HudPlayerGauge();
    // The gauge is posted to and stepped directly, so no other manager's elements are involved.
    gauge.Post(6000, 6000, 0.0f);
    gauge.Frame(0);
    ASSERT_NE(gauge.GetBar(0), nullptr);
    ASSERT_NE(gauge.GetFrame(), nullptr);
    const float* before = HudPositionSlot(0);
    // Compares addresses and not contents: a part holds on to the record it was given, which is
    // why a change of style does not reach it by itself.
    EXPECT_EQ(gauge.GetBar(0)->GetPart(1)->positionOffset, before);
    HudSetStyleWord(1);
    EXPECT_EQ(gauge.GetBar(0)->GetPart(1)->positionOffset, before) << "no restart yet";
    HudManagerRestartAll();
    const float* after = HudPositionSlot(0);
    // The two styles must have separate records for slot 0, or the pointer checks below would pass
    // without a restart.
    ASSERT_NE(after, before);
    EXPECT_FLOAT_EQ(after[1], -520.0f);
    // Gathers the frame, each bar and each orb, since one element missed by the restart would stay
    // at the old style's place.
    std::vector<cHudWork*> works = {gauge.GetFrame()};
    for (int i = 0; i < cHudPlayerGauge::kBars; ++i)
        works.push_back(gauge.GetBar(i));
    for (int i = 0; i < cHudPlayerGauge::kOrbs; ++i)
        works.push_back(gauge.GetOrb(i));
    for (cHudWork* w : works) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->GetPart(1)->positionOffset, after) << std::hex << w->GetHudId();
    }
    HudSetStyleWord(0);
    cIdWorkBase::SetOffsetSource(nullptr);
}

} // namespace
