// The player HUD feed on the fixture player: the chain threshold, the slow
// motion hold, the shown object's changed flag, the countdown's mode, the
// popup once per request, the once-a-frame guard, a released shown object
// and no player; the currency and magic changes that show it; the gauge
// layer's fade that follows the shown state.

#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/SlowMotionManager.h"
#include "player/FixturePlayerTest.h"
#include "player/side/hudfeed/PlayerHudFeed.h"
#include "scene/Currency.h"
#include "state/GameProgress.h"
#include "ui/DamageDisplay.h"
#include "ui/HudStatusTimer.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/cHudPlayerGauge.h"
#include "ui/layout/IdWorkManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Drives the HUD feed one frame at a time from a frame counter the tests own. A test sets words on
// the fixture player or calls the feed's setters, lets Run pass some frames, then reads what the
// feed sent from HudFeedRecord and what it keeps from State. The damage display test is the
// exception: it steps the player with PostUpdate instead. Much of the state is global and outlives
// a test, so the fixture resets the shared parts and some tests put back what they changed
// themselves. The counter is not reset between tests; it only grows.
int gFrameNumber = 0;

int TestFrame()
{
    return gFrameNumber;
}

struct PlayerHudFeedTest : player_test::cFixturePlayerTest {
    void SetUp() override
    {
        // The base fixture must come first, because the feed finds its player through gPlayer and
        // p is read from the base here.
        cFixturePlayerTest::SetUp();
        gPlayer = p;
        PlayerHudFeed::SetFrameSource(TestFrame);
        PlayerHudFeed::Init();
        // Counts such as calls and popups build up in the record, so the exact numbers the tests
        // expect need a record that starts empty.
        HudFeedRecordReset();
        HudStatusTimer = 0;
    }
    void TearDown() override
    {
        HudStatusTimer = 0;
        // These are globals that no fixture object owns. A timer or slow motion left running would
        // keep the HUD shown in the next test.
        SlowMotionManager::timedRunning = 0;
        PlayerHudFeed::Shutdown();
        PlayerHudFeed::SetFrameSource(nullptr);
    }
    // Frames of the feed, each in a frame of its own.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // The number must move before Update, since a second Update under the same number does
            // nothing.
            ++gFrameNumber;
            PlayerHudFeed::Update();
        }
    }
    static int Shown() { return HudFeedRecord().shown; }
};

TEST_F(PlayerHudFeedTest, AChainOfThirtyShowsTheHudForItsFramesAndTwentyNineDoesNot)
{
    for (int chain : {29, 30}) {
        PlayerHudFeed::Reset();
        p->mComboCount = chain;
        // At 1.0 a frame, 1.5 lasts one frame: 0.5 is left after the first, and the second ends
        // the chain. The shown timer is therefore set once and not renewed, which makes the frame
        // counts below exact.
        p->mComboTimer = 1.5f;
        Run(1);
        EXPECT_EQ(PlayerHudFeed::State().chainShown, chain >= 30 ? chain : 0) << chain;
        const int shownFrames = chain >= PlayerHudFeed::kChainShown ? PlayerHudFeed::kShownFrames : 0;
        // A chain of 30 sets the timer in the first frame but shows from the next, so these 180
        // frames are the ones shown and the Run after them is the first hidden one. For 29 this
        // runs no frames, and the later Run is its second frame.
        Run(shownFrames);
        EXPECT_EQ(Shown(), shownFrames > 0 ? 1 : 0) << chain;
        Run(1);
        EXPECT_EQ(Shown(), 0) << chain;
        // The chain timer ran out in the second frame.
        EXPECT_EQ(p->mComboCount, 0) << chain;
    }
}

// The currency and the magic gauge set the same timer as the vitality: a
// pickup or a spell shows the HUD.
TEST_F(PlayerHudFeedTest, ACurrencyOrMagicChangeSetsTheStatusTimerAndShowsTheHud)
{
    struct cCase {
        const char* name;
        void (*change)();
    };
    const cCase cases[] = {
        {"currency added", [] { AddCurrency(10); }},
        {"currency added and counted", [] { AddCurrencyShown(10); }},
        {"currency spent", [] { SpendCurrencyShown(1); }},
        {"counter refreshed", [] { RefreshCurrencyCounter(); }},
        {"magic spent", [] { cGameProgress::SpendGauge(10.0f); }},
    };
    for (const cCase& c : cases) {
        // Each case must start hidden, or the frames left over from the case before would make the
        // HUD appear shown whatever the change did.
        PlayerHudFeed::Reset();
        HudStatusTimer = 0;
        Run(1);
        ASSERT_EQ(Shown(), 0) << c.name;
        c.change();
        EXPECT_EQ(HudStatusTimer.load(), kHudStatusShowFrames) << c.name;
        // Unlike a chain, the status timer shows the HUD in the very frame that first sees it.
        Run(1);
        EXPECT_EQ(Shown(), 1) << c.name;
    }
}

TEST_F(PlayerHudFeedTest, TheStatusTimerOfAVitalityChangeKeepsTheHudShownUntilItRunsOut)
{
    struct cCase {
        std::int32_t before, after;
    };
    // Only a positive timer counts down. Zero and negative values stay as they are, so stepping an
    // idle timer can't take it below zero.
    for (const cCase& c : {cCase{3, 2}, cCase{1, 0}, cCase{0, 0}, cCase{-4, -4}}) {
        HudStatusTimer = c.before;
        HudStatusTimerStep();
        EXPECT_EQ(HudStatusTimer.load(), c.after) << c.before;
    }
    Run(1);
    EXPECT_EQ(Shown(), 0);
    p->Heal(1);
    p->ApplyDamage(1, 0);
    ASSERT_EQ(HudStatusTimer.load(), kHudStatusShowFrames) << "a vitality change sets the timer";
    for (int f = 0; f < kHudStatusShowFrames; ++f) {
        Run(1);
        ASSERT_EQ(Shown(), 1) << f;
        // The step comes after the frame, so the feed sees the timer at its full value first and
        // at 1 in the last pass, and the HUD is held for exactly kHudStatusShowFrames frames.
        HudStatusTimerStep();
    }
    EXPECT_EQ(HudStatusShown(), 0);
    // The last frame it held set the feed's 180 and counted the first off.
    Run(PlayerHudFeed::kShownFrames - 1);
    EXPECT_EQ(Shown(), 1) << "the feed's own 180 frames after the last";
    Run(1);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(PlayerHudFeedTest, TheDamageDisplayTakesTheVitalitysDropOrInAHitChallengeTheLowestCountsDrop)
{
    struct cCase {
        bool challenge;
        std::int32_t vitality, lowest;
        std::int64_t reported;
    };
    // In order: each row starts where the row before left.
    const cCase cases[] = {
        {false, 1000, 5, 0}, {false, 900, 5, 100}, {false, 950, 5, 0}, {false, 950, 5, 0},
        {true, 950, 5, 0},   {true, 800, 3, 2},    {true, 800, 3, 0},  {true, 800, 4, 0},
        {true, 800, 1, 3},   {false, 800, 1, 0},   {false, 700, 1, 100},
    };
    p->challenge.SetHitBudget(5);
    for (const cCase& c : cases) {
        p->challenge.mChallengeActive = c.challenge ? 1 : 0;
        p->challenge.mHitCounter[0] = c.lowest;
        p->hp = p->vitality = c.vitality;
        // A copy, because the log keeps running totals and the row is judged by the difference.
        const cDamageDisplayLog before = DamageDisplayLog();
        p->PostUpdate();
        EXPECT_EQ(DamageDisplayLog().total - before.total, c.reported) << c.challenge << " " << c.vitality << " " << c.lowest;
        EXPECT_EQ(DamageDisplayLog().reports - before.reports, c.reported > 0 ? 1 : 0);
    }
    p->challenge.mChallengeActive = p->challenge.mHitCountMode = 0;
}

TEST_F(PlayerHudFeedTest, WorkersSettingTheTargetAndPopupsWhileFramesRunLeaveEachFrameOneWholeSet)
{
    PlayerHudFeed::State().forceShown = 1;
    std::atomic<int> stop{0}, requests{0};
    std::vector<std::thread> workers;
    for (int t = 1; t <= 4; ++t)
        workers.emplace_back([this, t, &stop, &requests] {
            for (int i = 0; stop.load() == 0; ++i) {
                // Each worker has its own range, and the other two words derive from the first.
                // With t = 2 and i = 105 the call is (2005, 20050, 200500), so a set mixed from
                // two different calls breaks the ratios checked below.
                const int a = t * 1000 + i % 100;
                PlayerHudFeed::SetTarget(p, a, a * 10, a * 100);
                if (i % 5 == 0) {
                    PlayerHudFeed::RequestPopup(1.0f, 2.0f, 3.0f);
                    requests.fetch_add(1);
                }
            }
        });
    // The workers have started (a generous cap).
    for (int spins = 0; requests.load() < 8 && spins < 1000000; ++spins)
        std::this_thread::yield();
    int shownFrames = 0;
    for (int f = 0; f < 300; ++f) {
        Run(1);
        const cHudFeedRecord& r = HudFeedRecord();
        shownFrames += r.targetShown;
        if (r.targetShown != 0) {
            // Shown as (A, C, B): the three words of one SetTarget.
            ASSERT_EQ(r.target[1], r.target[0] * 100) << "frame " << f;
            ASSERT_EQ(r.target[2], r.target[0] * 10) << "frame " << f;
        }
    }
    // The workers loop until they see this, so it must be set before the joins.
    stop = 1;
    for (std::thread& w : workers)
        w.join();
    // Compared after the joins because a worker raises its count after making the request;
    // earlier, a popup could be shown before it was counted. Fewer popups than requests is fine,
    // as several requests can fall within one frame.
    EXPECT_LE(HudFeedRecord().popups, requests.load());
    EXPECT_GT(HudFeedRecord().popups, 0);
    EXPECT_GT(shownFrames, 0);
}

TEST_F(PlayerHudFeedTest, SlowMotionHoldsTheChainTimerAndKeepsTheHudShown)
{
    p->mComboCount = 5;
    p->mComboTimer = 2.0f;
    SlowMotionManager::timedRunning = 1;
    // 400 frames is far beyond the 180 a single trigger gives, and a chain of 5 is below the
    // threshold, so only the slow motion can still be showing the HUD.
    Run(400);
    EXPECT_EQ(p->mComboTimer, PlayerHudFeed::kChainHoldFrames);
    EXPECT_EQ(p->mComboCount, 5);
    EXPECT_EQ(Shown(), 1);
    SlowMotionManager::timedRunning = 0;
    p->timeScale = 0.5f;
    Run(1);
    // Once released, the chain timer falls by the player's time scale, here 0.5, and not by a
    // fixed 1.
    EXPECT_FLOAT_EQ(p->mComboTimer, PlayerHudFeed::kChainHoldFrames - 0.5f);
}

TEST_F(PlayerHudFeedTest, TheSameShownObjectTwiceRaisesChangedOnce)
{
    PlayerHudFeed::SetTarget(p, 7, 8, 9);
    // The flag is settled inside SetTarget, before any frame runs; the next Update passes it on to
    // the record.
    EXPECT_EQ(PlayerHudFeed::State().changed, 1);
    p->hudWords.display[0] = 1;
    Run(1);
    // A reference, so the later checks through r read the newest frame.
    const cHudFeedRecord& r = HudFeedRecord();
    EXPECT_EQ(r.targetShown, 1);
    EXPECT_EQ(r.targetChanged, 1);
    // Words A, C and B in that order.
    EXPECT_EQ(r.target[0], 7);
    EXPECT_EQ(r.target[1], 9);
    EXPECT_EQ(r.target[2], 8);
    PlayerHudFeed::SetTarget(p, 7, 8, 9);
    EXPECT_EQ(PlayerHudFeed::State().changed, 0);
    Run(1);
    EXPECT_EQ(r.targetChanged, 0);
    // A null object ends the display even though the player's display word is still 1.
    PlayerHudFeed::SetTarget(nullptr, 0, 0, 0);
    Run(1);
    EXPECT_EQ(r.targetShown, 0);
}

TEST_F(PlayerHudFeedTest, AReleasedShownObjectIsForgotten)
{
    cGameObj* o = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(o, nullptr);
    p->hudWords.display[0] = 1;
    PlayerHudFeed::SetTarget(o, 1, 2, 3);
    Run(1);
    EXPECT_EQ(HudFeedRecord().targetShown, 1);
    o->Release();
    o->Destroy(true);
    // Checked before another frame runs: the stored handle itself stops resolving once the object
    // is destroyed, without help from Update.
    EXPECT_EQ(PlayerHudFeed::State().shown.Get(), nullptr);
    Run(2);
    EXPECT_EQ(HudFeedRecord().targetShown, 0);
}

TEST_F(PlayerHudFeedTest, WithoutAPlayerNothingIsSent)
{
    gPlayer = nullptr;
    PlayerHudFeed::RequestPopup(1.0f, 2.0f, 3.0f);
    Run(3);
    EXPECT_EQ(HudFeedRecord().calls, 0);
    // A request made while there is no player is kept, not dropped or shown.
    EXPECT_EQ(PlayerHudFeed::State().requestPending, 1);
}

TEST_F(PlayerHudFeedTest, TheCountdownShowsWithItsTotalOnlyInSummonModeThree)
{
    p->hudWords.countdown = 50;
    for (int mode : {0, 1, 2, 3}) {
        p->hudWords.summonMode = mode;
        Run(1);
        EXPECT_EQ(HudFeedRecord().countdownShown, mode == 3 ? 1 : 0) << mode;
    }
    EXPECT_EQ(HudFeedRecord().countdown, 50);
    EXPECT_EQ(HudFeedRecord().countdownTotal, PlayerHudFeed::kCountdownTotal);
    // The mode is still 3 from the loop's last pass, so the zero count alone hides the countdown.
    p->hudWords.countdown = 0;
    Run(1);
    EXPECT_EQ(HudFeedRecord().countdownShown, 0);
}

TEST_F(PlayerHudFeedTest, APopupShowsOncePerRequest)
{
    PlayerHudFeed::RequestPopup(1.0f, 2.0f, 3.0f);
    Run(1);
    EXPECT_EQ(HudFeedRecord().popups, 1);
    EXPECT_EQ(HudFeedRecord().popupShown, 1);
    EXPECT_EQ(HudFeedRecord().popup[2], 3.0f);
    Run(2);
    EXPECT_EQ(HudFeedRecord().popups, 1);
    EXPECT_EQ(HudFeedRecord().popupShown, 0);
    PlayerHudFeed::State().requestsEnabled = 0;
    PlayerHudFeed::RequestPopup(4.0f, 5.0f, 6.0f);
    Run(1);
    EXPECT_EQ(HudFeedRecord().popups, 1);
}

TEST_F(PlayerHudFeedTest, ASecondCallInTheSameFrameDoesNothing)
{
    p->mComboCount = 40;
    p->mComboTimer = 10.0f;
    Run(1);
    const int calls = HudFeedRecord().calls;
    const int timer = PlayerHudFeed::State().shownTimer;
    // The frame number has not moved since Run, so neither call may send anything or count a timer
    // down. The chain timer shows it: 10 becomes 9, not 7.
    PlayerHudFeed::Update();
    PlayerHudFeed::Update();
    EXPECT_EQ(HudFeedRecord().calls, calls);
    EXPECT_EQ(PlayerHudFeed::State().shownTimer, timer);
    EXPECT_FLOAT_EQ(p->mComboTimer, 9.0f);
}

TEST_F(PlayerHudFeedTest, TheGaugeTakesTheVitalityAndFlashesOnce)
{
    p->hp = 500;
    // Any flash value is spent at once: 2 gives one flash and is cleared to 0, not counted down
    // over two frames.
    p->hudWords.gaugeFlash = 2;
    Run(1);
    const cHudFeedRecord& r = HudFeedRecord();
    EXPECT_EQ(r.gauge[0], 1000);
    EXPECT_EQ(r.gauge[1], 500);
    EXPECT_EQ(r.gaugeScale, PlayerHudFeed::kGaugeScale);
    EXPECT_EQ(r.flashes, 1);
    EXPECT_EQ(p->hudWords.gaugeFlash, 0);
    // Low vitality needs the global warning gate.
    EXPECT_EQ(r.lowVitality, 0);
    PlayerHudFeed::lowVitalityWarning = 1;
    Run(1);
    EXPECT_EQ(r.lowVitality, 1);
    EXPECT_EQ(r.shown, 1);
    // A static of the feed that the fixture does not restore, so it is cleared here.
    PlayerHudFeed::lowVitalityWarning = 0;
}

// The shown state fades the gauge's layer an eighth a frame; the layer is
// hidden exactly while its alpha is 0, and a disabled HUD hides it too.
TEST_F(PlayerHudFeedTest, TheShownStateFadesTheGaugeLayerInAndOut)
{
    cHudPlayerGauge& gauge = HudPlayerGauge();
    gauge.Start();
    const int layer = cHudPlayerGauge::kLayer;
    Run(1);
    ASSERT_EQ(Shown(), 0);
    EXPECT_EQ(gauge.GetLayerAlpha(), 0.0f);
    EXPECT_EQ(IdWorkManager::IsLayerHidden(layer), 1) << "hidden from the first frame with nothing near";
    p->mComboCount = PlayerHudFeed::kChainShown;
    p->mComboTimer = 1.5f;
    // The chain sets the timer after the gauge step: shown from the next frame.
    Run(1);
    EXPECT_EQ(gauge.GetLayerAlpha(), 0.0f);
    Run(1);
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(gauge.GetLayerAlpha(), 0.125f);
    EXPECT_EQ(IdWorkManager::IsLayerHidden(layer), 0);
    // With the 0.125 step before, these make eight steps of an eighth, reaching exactly 1.0.
    // Eighths are exact in binary floating point, so plain equality works.
    Run(7);
    EXPECT_EQ(gauge.GetLayerAlpha(), 1.0f);
    // The 180 frames run out, then the fade out.
    Run(PlayerHudFeed::kShownFrames - 8);
    EXPECT_EQ(gauge.GetLayerAlpha(), 1.0f);
    Run(1);
    ASSERT_EQ(Shown(), 0);
    EXPECT_EQ(gauge.GetLayerAlpha(), 0.875f);
    // From 0.875, six steps leave 0.125, still visible; the seventh reaches 0 and hides the layer.
    Run(6);
    EXPECT_EQ(IdWorkManager::IsLayerHidden(layer), 0);
    Run(1);
    EXPECT_EQ(gauge.GetLayerAlpha(), 0.0f);
    EXPECT_EQ(IdWorkManager::IsLayerHidden(layer), 1);
    PlayerHudFeed::State().forceShown = 1;
    // Disabling wins over forceShown, which is set at the same time.
    PlayerHudFeed::State().hudEnabled = 0;
    Run(3);
    EXPECT_EQ(IdWorkManager::IsLayerHidden(layer), 1) << "the HUD disabled";
    gauge.Start();
    // The gauge and the layer's hidden flag are shared with other tests, so both are put back.
    IdWorkManager::SetLayerHidden(layer, 0);
}

// The HUD's lock target is the player's shown one: the second target slot
// while the alternative-lock word asks for it, none under the no-lock word.
TEST_F(PlayerHudFeedTest, TheLockTargetFollowsTheSecondSlotWhileTheAlternativeLockWordIsSet)
{
    cGameObj* lock = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    cGameObj* second = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(lock, nullptr);
    ASSERT_NE(second, nullptr);
    p->mLockTarget = lock;
    p->mSecondTarget = second;
    Run(1);
    EXPECT_EQ(PlayerHudFeed::State().lockTarget.Get(), lock);
    p->hudWords.altLock = 1;
    Run(1);
    EXPECT_EQ(PlayerHudFeed::State().lockTarget.Get(), second);
    // altLock is still set here, which shows that noLock takes precedence over it.
    p->hudWords.noLock = 1;
    Run(1);
    EXPECT_EQ(PlayerHudFeed::State().lockTarget.Get(), nullptr);
    p->hudWords.noLock = p->hudWords.altLock = 0;
    p->mLockTarget = p->mSecondTarget = nullptr;
    // One frame with the player's targets cleared lets the feed take up the empty target before
    // the objects are destroyed.
    Run(1);
    lock->Destroy(true);
    second->Destroy(true);
}

} // namespace
